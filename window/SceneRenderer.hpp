#pragma once
// Draws a scene's 3D world with plain OpenGL (3.3 core or ES 3), seen from the main camera: the
// sky (a gradient from the scene's sky, the sun and its glow), the space backdrop shown, the
// terrain shaded by height, slope and the chosen environment, every renderer as its model or its
// plain shape (or, on objects without one, every solid collider as a shape), fog into the
// distance, and in first person the gun in hand with its recoil and muzzle flash. In air combat
// it adds cannon tracers and the smoke of damaged planes. Shapes and whole models are drawn
// instanced, one call per mesh. It reads the scene and never changes it.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "window/Gl.hpp"
#include "window/ShaderSource.hpp"
#include "window/ViewCamera.hpp"

namespace platform {
class Scene;
class SceneObject;
class Renderer;
class Terrain;
class LogicComponent;
class Collider;
class SpaceScenery;
struct Model;
struct Shape;
} // namespace platform

namespace window {

class SceneRenderer {
  public:
    explicit SceneRenderer(GlslDialect dialect);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders and makes the meshes, with a GL context current. "" or what failed.
    std::string init();

    // Clears the viewport (`framebuffer` pixels) and draws the world as the main camera sees it
    // on a screen of `screen` pixels (the aspect ratio is the screen's).
    void draw(platform::Scene& scene, glm::ivec2 framebuffer, glm::vec2 screen);

    // What draw does on the CPU before OpenGL: the camera, and the walk of the scene for what to
    // draw this frame (the instances). draw calls it; a benchmark may call it alone, with no GL
    // context and before init.
    void gather(platform::Scene& scene, glm::ivec2 framebuffer, glm::vec2 screen);

    // The last draw's camera, for projecting objects to the screen.
    const ViewCamera& view() const { return view_; }
    int lastInstances() const { return lastInstances_; }
    // How many shapes and models the last gather holds to draw (the ground counted once).
    std::size_t gathered() const;
    // The last draw's walk of the scene for what it draws, on the CPU, in milliseconds.
    double lastCollectMs() const { return lastCollectMs_; }
    int lastDrawCalls() const { return lastDrawCalls_; }

  private:
    // Spheres and cylinders come in two levels of detail: a shape a few pixels across is drawn
    // with the coarse one.
    enum MeshKind { Box, Sphere, Cylinder, Plane, CoarseSphere, CoarseCylinder, MeshCount };
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
    };
    struct ModelInstance {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 pose;
    };
    struct Mesh {
        GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
        GLsizei indexCount = 0;
        std::size_t instanceRoom = 0;
    };
    // A library model's meshes (whole, coarser when drawn small, coarsest far off), its bones as
    // uniforms, and this frame's instances.
    struct ModelBatch {
        const platform::Model* model = nullptr;
        Mesh meshes[3];
        float pivots[17 * 3] = {};
        float axes[17 * 4] = {};
        float swings[17 * 4] = {};
        glm::vec3 centre{0.0f}; // of its rest bounds, in its frame
        float radius = 1.0f;
        std::vector<ModelInstance> opaque[3], translucent[3];
    };
    // Something seen to start this frame or earlier, by object, for effects that age.
    struct Seen {
        const void* what = nullptr;
        double since = 0.0;
        int value = 0;
        int frame = 0;
    };

    // A renderer that is on, with what it is drawn from: the model it names (looked up again
    // when the name changes) and the collider a plain shape is drawn around.
    struct RendererOn {
        const platform::Renderer* renderer = nullptr;
        std::string name;
        const platform::Model* model = nullptr;
        const platform::Collider* body = nullptr;
    };

    std::string initModels();
    // What the gather walks, listed again only when the scene switched something on or off (a
    // component joined or left, or an object's or a component's activity changed): the
    // renderers, grounds and solid colliders that are on, in the scene's order, the first space
    // scenery on, and whether the scene flies.
    void listWhatIsOn(platform::Scene& scene);
    void collect(platform::Scene& scene);
    void collectRenderer(RendererOn& on);
    // Whether every unit mesh add() would be given, its centre within `spread` of `centre` and
    // its margin at most `margin`, would lie outside the view (so none is sent).
    bool outOfView(const glm::vec3& centre, float spread, float margin) const;
    void addModel(const platform::Model& model, const platform::SceneObject& object, glm::vec4 color);
    void addModelParts(const platform::Model& model, const platform::SceneObject& object, const glm::vec4& color);
    void addShapeRenderer(const glm::mat4& world, int shape, const glm::vec4& color);
    void addShape(const platform::Shape& shape, const glm::vec4& color);
    void add(MeshKind mesh, const glm::mat4& model, const glm::vec4& color);
    void addGlow(const glm::mat4& model, const glm::vec4& color);
    void addBackdrops(const platform::SpaceScenery& scenery);
    void addFlightEffects(platform::Scene& scene);
    void collectGround(const platform::Terrain& terrain);
    // The ground's mesh for this frame's terrain, made again when that changed.
    void prepareGround();
    // Age in seconds of `what` (first seen now: 0); kept while seen every frame.
    double ageOf(const void* what);
    // Its record, made now with `value` when it is new.
    Seen& remember(const void* what, int value);

    void drawSky(platform::Scene& scene, const glm::vec3& toSun);
    void drawBatches(bool translucent);
    void drawModels(bool translucent);
    void drawGun(platform::Scene& scene);
    // One instanced draw of `list` with `m`, growing its instance buffer when needed.
    template <class T> void drawInstanced(Mesh& m, const std::vector<T>& list);

    GlslDialect dialect_;
    GLuint program_ = 0, modelProgram_ = 0, skyProgram_ = 0, skyVao_ = 0;
    struct Uniforms {
        GLint viewProjection = -1, sunDirection = -1, sunColor = -1, ambient = -1, eye = -1, fogColor = -1,
              fogDensity = -1, ground = -1, unlit = -1, grass = -1, dirt = -1, rock = -1, peak = -1;
        GLint pivots = -1, axes = -1, swings = -1;
    } shapeU_, modelU_;
    GLint skyInverse_ = -1, skyZenith_ = -1, skyHorizon_ = -1, skyBelow_ = -1, skySun_ = -1, skySunColor_ = -1,
          skyStars_ = -1;
    Mesh meshes_[MeshCount];
    std::vector<ModelBatch> models_;
    const platform::Model* puff_ = nullptr; // the models that age: a hit's puff and its mark
    const platform::Model* mark_ = nullptr;
    Mesh ground_;
    const void* groundFor_ = nullptr; // the terrain the ground mesh was built for
    glm::vec4 groundKey_{0.0f};
    const platform::Terrain* groundNow_ = nullptr; // this frame's, and its key
    glm::vec4 groundNowKey_{0.0f};
    // Kept from frame to frame, so a steady frame allocates nothing.
    std::vector<Instance> opaque_[MeshCount];
    std::vector<Instance> translucent_[MeshCount];
    std::vector<Instance> glows_; // unlit spheres: backdrops, flashes, tracers
    std::vector<Instance> grounds_;
    std::vector<const platform::SceneObject*> eyeHolders_;
    const platform::Scene* listedScene_ = nullptr;
    std::uint64_t listedAt_ = 0; // the scene's activity count when it was listed
    std::vector<RendererOn> renderersOn_;
    std::size_t renderersOnCount_ = 0; // renderersOn_ keeps its room
    std::vector<const platform::Terrain*> terrainsOn_;
    // A collider on an object without a renderer, and its parent when that had one as it was
    // listed (the renderers of an object stay while the list does; what it hangs from may not).
    struct ColliderOn {
        const platform::Collider* collider = nullptr;
        const platform::SceneObject* drawnParent = nullptr;
    };
    std::vector<ColliderOn> collidersOn_;
    // The bounds of this frame's view: a point's clip coordinates against each (outOfView).
    struct ViewBounds {
        glm::vec4 planes[5]; // behind the eye, right, left, top, bottom: positive outside
        float slopes[5];     // each plane's change a metre
        void of(const glm::mat4& viewProjection);
    } bounds_;
    const platform::SpaceScenery* sceneryOn_ = nullptr;
    bool flies_ = false; // a flight launcher, on or off
    std::vector<Seen> seen_;
    std::vector<glm::mat4> bones_;
    ViewCamera view_;
    int environment_ = 0;
    double now_ = 0.0;
    int frame_ = 0;
    float pixelsPerUnit_ = 0.0f; // on the screen, for a unit size at a unit distance
    int lastInstances_ = 0;
    int lastDrawCalls_ = 0;
    double lastCollectMs_ = 0.0;
};

} // namespace window
