#pragma once
// Draws a scene's 3D world with plain OpenGL (3.3 core or ES 3): the sky's colour, terrain as a
// shaded ground, and every renderer (or, on objects without one, every solid collider) as lit,
// flat-coloured boxes, spheres, capsules and planes, seen from the main camera. Shapes are drawn
// instanced, one call per unit mesh. It reads the scene and never changes it.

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
struct Shape;
} // namespace platform

namespace window {

class SceneRenderer {
  public:
    explicit SceneRenderer(GlslDialect dialect) : dialect_(dialect) {}
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders and makes the meshes, with a GL context current. "" or what failed.
    std::string init();

    // Clears the viewport (`framebuffer` pixels) to the sky and draws the world as the main camera
    // sees it on a screen of `screen` pixels (the aspect ratio is the screen's).
    void draw(platform::Scene& scene, glm::ivec2 framebuffer, glm::vec2 screen);

    // The last draw's camera, for projecting objects to the screen.
    const ViewCamera& view() const { return view_; }
    int lastInstances() const { return lastInstances_; }
    // The last draw's walk of the scene for its shapes, on the CPU, in milliseconds.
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
    struct Mesh {
        GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
        GLsizei indexCount = 0;
        std::size_t instanceRoom = 0;
    };

    void collect(platform::Scene& scene);
    void addRenderer(const platform::SceneObject& object, const glm::mat4& world, int shape, const glm::vec4& color);
    void addShape(const platform::Shape& shape, const glm::vec4& color);
    void add(MeshKind mesh, const glm::mat4& model, const glm::vec4& color);
    void drawBatches(bool translucent);
    // One instanced draw of `list` with `m`, growing its instance buffer when needed.
    void drawInstanced(Mesh& m, const std::vector<Instance>& list);

    GlslDialect dialect_;
    GLuint program_ = 0;
    GLint uViewProjection_ = -1, uSunDirection_ = -1, uSunColor_ = -1, uAmbient_ = -1, uEye_ = -1, uFogColor_ = -1,
          uFogDensity_ = -1, uGround_ = -1;
    Mesh meshes_[MeshCount];
    Mesh ground_;
    // Kept from frame to frame, so a steady frame allocates nothing.
    std::vector<Instance> opaque_[MeshCount];
    std::vector<Instance> translucent_[MeshCount];
    std::vector<Instance> grounds_;
    std::vector<const platform::SceneObject*> eyeHolders_;
    ViewCamera view_;
    float pixelsPerUnit_ = 0.0f; // on the screen, for a unit size at a unit distance
    int lastInstances_ = 0;
    int lastDrawCalls_ = 0;
    double lastCollectMs_ = 0.0;
};

} // namespace window
