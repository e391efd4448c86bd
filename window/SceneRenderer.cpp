/*
 * Draws a scene with OpenGL in two halves. gather() sets up the view, lists what is switched on
 * and sorts visible shapes, models, glows and the ground into instance lists. draw() calls it,
 * then sends the lists with instanced calls: solid world, sky, glows, translucent things, and the
 * gun in hand last. The constructor prepares what gathering needs without a GL context; init()
 * must succeed before draw(). The instance lists are refilled every frame, while seen_ carries
 * ages and counts across frames and the ground mesh stays until its terrain changes.
 */
#include "window/SceneRenderer.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Scene.hpp"
#include "platform/packages/FlightDamage.hpp"
#include "platform/packages/FlightLauncher.hpp"
#include "platform/packages/SniperGun.hpp"
#include "platform/packages/SniperRig.hpp"
#include "platform/packages/SpaceScenery.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Terrain.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/ModelLibrary.hpp"
#include "platform/render/Renderer.hpp"
#include "window/Meshes.hpp"
#include "window/Palette.hpp"

namespace window {

namespace {

using platform::ModelLibrary;

// Returns an empty string on success, else `what` and the driver's log, cut at 2047 characters.
// link() and init() pass the same convention on.
std::string compile(GLuint shader, const std::string& source, const char* what) {
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return {};
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    return std::string(what) + " shader does not compile: " + log;
}

// Stops at the first error. `program` is set as soon as linking is tried, even if that fails, so
// the destructor still finds the object to delete.
std::string link(GlslDialect dialect, const char* vertex, const char* fragment, const char* what, GLuint& program) {
    const GLuint vs = glCreateShader(GL_VERTEX_SHADER), fs = glCreateShader(GL_FRAGMENT_SHADER);
    std::string e = compile(vs, shaderSource(dialect, vertex), what);
    if (e.empty()) e = compile(fs, shaderSource(dialect, fragment), what);
    if (e.empty()) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(program, sizeof log, nullptr, log);
            e = std::string(what) + " shaders do not link: " + log;
        }
    }
    glDeleteShader(vs);
    glDeleteShader(fs);
    return e;
}

// Searches the parents too, so a collider on a limb counts as drawn when its body has a renderer.
bool hasRenderer(const platform::SceneObject& object) {
    for (const platform::SceneObject* o = &object; o; o = o->parent())
        if (o->getComponent<platform::Renderer>()) return true;
    return false;
}

// Any unit vector at a right angle to `axis`.
glm::vec3 across(const glm::vec3& axis) {
    // The helper must not be nearly parallel to `axis`, or the cross product would shrink towards
    // zero and could not be normalized.
    const glm::vec3 other = std::fabs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(axis, other));
}

// A unit part (the unit cube's box, sphere or cylinder) as the unit mesh it is drawn with.
glm::mat4 fitUnit(platform::ModelPartShape shape, const glm::mat4& m) {
    // The sphere and cylinder meshes have radius 1, so their round directions are halved to fit
    // one unit across; the cylinder's height is already 1.
    if (shape == platform::ModelPartShape::Sphere) return glm::scale(m, glm::vec3(0.5f));
    if (shape == platform::ModelPartShape::Cylinder) return glm::scale(m, glm::vec3(0.5f, 1.0f, 0.5f));
    return m;
}

// The ground's height under a point: its relief's, where it has one.
float groundHeight(const platform::Terrain& terrain, float x, float z) { return terrain.heightAt(x, z); }

// A matrix stretching a unit box from `a` to `b`, `width` across.
glm::mat4 streak(const glm::vec3& a, const glm::vec3& b, float width) {
    // Local z = -0.5 lands on a and +0.5 on b: from (0, 0, 0) to (0, 0, 4) the third column is (0,
    // 0, 4) and the centre (0, 0, 2). Ends that coincide give no direction to divide out, hence
    // the early return.
    const glm::vec3 axis = b - a;
    const float length = glm::length(axis);
    if (length < 1e-4f) return glm::scale(glm::translate(glm::mat4(1.0f), a), glm::vec3(width));
    const glm::vec3 z = axis / length, x = across(z), y = glm::cross(z, x);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(x * width, 0.0f);
    m[1] = glm::vec4(y * width, 0.0f);
    m[2] = glm::vec4(axis, 0.0f);
    m[3] = glm::vec4((a + b) * 0.5f, 1.0f);
    return m;
}

// Locations 2 to 7 are left free for the instance data that bindInstanceLayout sets, so the extra
// model floats go to 8 and 9. Pointers refer to the buffer bound to GL_ARRAY_BUFFER at the call,
// so the vertex buffer must be bound first.
void bindVertexLayout(GLsizei stride, bool modelVertices) {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    if (!modelVertices) return;
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(10 * sizeof(float)));
}

// Per instance: the matrix's four columns, the colour, and for models the pose.
void bindInstanceLayout(GLsizei stride, int vec4s) {
    for (GLuint a = 0; a < static_cast<GLuint>(vec4s); ++a) {
        glEnableVertexAttribArray(2 + a);
        glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(a * sizeof(glm::vec4)));
        // Advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(2 + a, 1);
    }
}

// The vertex array records the index buffer and the buffer behind each attribute, so it stays
// bound throughout, and the instance buffer is bound before its layout is set. That buffer gets no
// storage here; drawInstanced allocates it on demand. Handles passed in are overwritten, so old
// ones must be released first.
template <class Vertices>
void upload(GLuint& vao, GLuint& vbo, GLuint& ibo, GLuint& instances, const Vertices& v,
            const std::vector<std::uint16_t>& indices, GLsizei stride, bool modelVertices, GLsizei instanceStride,
            int instanceVec4s) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    bindVertexLayout(stride, modelVertices);
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &instances);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    bindInstanceLayout(instanceStride, instanceVec4s);
    glBindVertexArray(0);
}

// GL ignores name 0, and the handles end at 0, so a mesh that was not built, or was already
// released, does no harm here. The GL context must be current.
void release(GLuint& vao, GLuint& vbo, GLuint& ibo, GLuint& instances) {
    if (vao) glDeleteVertexArrays(1, &vao);
    const GLuint buffers[] = {vbo, ibo, instances};
    glDeleteBuffers(3, buffers);
    vao = vbo = ibo = instances = 0;
}

// Serves both the shape and the model program: a name a program lacks gives location -1, and
// glUniform calls on -1 are ignored.
void uniformsOf(GLuint program, auto& u) {
    u.viewProjection = glGetUniformLocation(program, "uViewProjection");
    u.sunDirection = glGetUniformLocation(program, "uSunDirection");
    u.sunColor = glGetUniformLocation(program, "uSunColor");
    u.ambient = glGetUniformLocation(program, "uAmbient");
    u.eye = glGetUniformLocation(program, "uEye");
    u.fogColor = glGetUniformLocation(program, "uFogColor");
    u.fogDensity = glGetUniformLocation(program, "uFogDensity");
    u.ground = glGetUniformLocation(program, "uGround");
    u.unlit = glGetUniformLocation(program, "uUnlit");
    u.grass = glGetUniformLocation(program, "uGrass");
    u.dirt = glGetUniformLocation(program, "uDirt");
    u.rock = glGetUniformLocation(program, "uRock");
    u.peak = glGetUniformLocation(program, "uPeak");
    u.pivots = glGetUniformLocation(program, "uBonePivot");
    u.axes = glGetUniformLocation(program, "uBoneAxis");
    u.swings = glGetUniformLocation(program, "uBoneSwing");
}

// The gun in hand: by the gun object's name, else a bolt-action gun is the sniper's.
const char* gunModelName(const platform::SniperGun& gun) {
    // The words must be lower case, as the name's letters alone are lowered. Order decides mixed
    // names: "Sniper Rifle" gives sniper because that is tested before rifle.
    const std::string& name = gun.object().name();
    const auto has = [&](std::string_view word) {
        return std::search(name.begin(), name.end(), word.begin(), word.end(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               }) != name.end();
    };
    if (has("pistol")) return "pistol";
    if (has("sniper")) return "sniper";
    if (has("rifle")) return "rifle";
    return gun.mode == platform::FireMode::BoltAction ? "sniper" : "rifle";
}

} // namespace

// models_ runs parallel to ModelLibrary::all(). addModel and drawGun find a batch by the model's
// offset in that array, so the order here must stay the same.
SceneRenderer::SceneRenderer(GlslDialect dialect) : dialect_(dialect) {
    // What the gather reads of each model (the rest of a batch, its meshes and bones, is made by
    // init with a GL context).
    const auto all = ModelLibrary::all();
    puff_ = ModelLibrary::find("puff");
    mark_ = ModelLibrary::find("mark");
    models_.resize(all.size());
    for (std::size_t k = 0; k < all.size(); ++k) {
        ModelBatch& b = models_[k];
        b.model = &all[k];
        platform::ModelBounds bounds;
        // A part is a unit cube under its rest matrix. The three bits of i choose a corner's
        // signs: i = 5 is (0.5, -0.5, 0.5). The bounds of these corners give addModel its culling
        // sphere.
        for (const glm::mat4& m : all[k].restParts)
            for (int i = 0; i < 8; ++i)
                bounds.add(glm::vec3(
                    m * glm::vec4((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f, 1)));
        b.centre = bounds.centre();
        // Limbs swing out a little past their rest bounds.
        b.radius = glm::length(bounds.max - bounds.min) * 0.5f + 0.3f;
    }
}

// The shape program is the first GL object init keeps, so without it there is nothing to free.
// Otherwise the context must still be current.
SceneRenderer::~SceneRenderer() {
    if (!program_) return;
    for (Mesh& m : meshes_) release(m.vao, m.vertices, m.indices, m.instances);
    for (ModelBatch& b : models_)
        for (Mesh& m : b.meshes) release(m.vao, m.vertices, m.indices, m.instances);
    release(ground_.vao, ground_.vertices, ground_.indices, ground_.instances);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    for (GLuint p : {program_, modelProgram_, skyProgram_})
        if (p) glDeleteProgram(p);
}

std::string SceneRenderer::init() {
    if (std::string e = link(dialect_, kShapeVertexShader, kShapeFragmentShader, "shape", program_); !e.empty())
        return e;
    if (std::string e = link(dialect_, kModelVertexShader, kShapeFragmentShader, "model", modelProgram_); !e.empty())
        return e;
    if (std::string e = link(dialect_, kSkyVertexShader, kSkyFragmentShader, "sky", skyProgram_); !e.empty()) return e;
    uniformsOf(program_, shapeU_);
    uniformsOf(modelProgram_, modelU_);
    skyInverse_ = glGetUniformLocation(skyProgram_, "uInverseViewProjection");
    skyZenith_ = glGetUniformLocation(skyProgram_, "uZenith");
    skyHorizon_ = glGetUniformLocation(skyProgram_, "uHorizon");
    skyBelow_ = glGetUniformLocation(skyProgram_, "uBelow");
    skySun_ = glGetUniformLocation(skyProgram_, "uSunDirection");
    skySunColor_ = glGetUniformLocation(skyProgram_, "uSunColor");
    skyStars_ = glGetUniformLocation(skyProgram_, "uStars");
    // The sky has no vertex data, but a core profile needs some vertex array bound to draw, so it
    // gets an empty one.
    glGenVertexArrays(1, &skyVao_);

    // Entry i becomes meshes_[i], so this list must keep MeshKind's order. The last two are the
    // coarse sphere and cylinder that add() swaps in.
    const MeshData data[] = {boxMesh(),    sphereMesh(10, 16), cylinderMesh(16),
                             planeMesh(1), sphereMesh(4, 6),   cylinderMesh(6)};
    for (int i = 0; i < MeshCount; ++i) {
        Mesh& m = meshes_[i];
        upload(m.vao, m.vertices, m.indices, m.instances, data[i].vertices, data[i].indices, 6 * sizeof(float), false,
               sizeof(Instance), 5);
        m.indexCount = static_cast<GLsizei>(data[i].indices.size());
    }
    return initModels();
}

// Makes three levels of detail per model and the bone tables for the model program. An error
// leaves the models after it unbuilt.
std::string SceneRenderer::initModels() {
    for (ModelBatch& b : models_) {
        const platform::Model& model = *b.model;
        // The bone tables have 17 slots: the root and up to 16 bones.
        if (model.bones.size() > 16) return "model " + model.name + " has more bones than the renderer takes";
        for (int level = 0; level < 3; ++level) {
            const ModelMeshData data = modelMesh(model, level);
            // Indices are 16 bits wide, so they could not address a larger mesh.
            if (data.vertices.size() / ModelMeshData::kFloats > 65535)
                return "model " + model.name + " has too many vertices";
            Mesh& m = b.meshes[level];
            upload(m.vao, m.vertices, m.indices, m.instances, data.vertices, data.indices,
                   ModelMeshData::kFloats * sizeof(float), true, sizeof(ModelInstance), 6);
            m.indexCount = static_cast<GLsizei>(data.indices.size());
        }
        // Bone slot 0 is the root; a bone's rest place includes its parents'.
        std::array<glm::vec3, 17> rest{};
        for (std::size_t i = 0; i < model.bones.size(); ++i) {
            const platform::ModelBone& bone = model.bones[i];
            // Parents must stand before their children in model.bones, or their rest place would
            // still be zero here. A bone at (0, 1, 0) with a child pivot of (0, 0.5, 0) puts the
            // child at (0, 1.5, 0).
            rest[i + 1] =
                (bone.parent < 0 ? glm::vec3(0.0f) : rest[static_cast<std::size_t>(bone.parent) + 1]) + bone.pivot;
            const glm::vec3 axis = glm::normalize(bone.axis);
            for (int c = 0; c < 3; ++c) {
                b.pivots[(i + 1) * 3 + static_cast<std::size_t>(c)] = rest[i + 1][c];
                b.axes[(i + 1) * 4 + static_cast<std::size_t>(c)] = axis[c];
            }
            // The phase is a fraction of a turn: 0.25 becomes cosine 0 and sine 1. addModel sends
            // the clips' phases as sines and cosines too.
            const float phase = 2.0f * std::numbers::pi_v<float> * bone.phase;
            b.swings[(i + 1) * 4] = std::cos(phase);
            b.swings[(i + 1) * 4 + 1] = std::sin(phase);
            b.swings[(i + 1) * 4 + 2] = glm::radians(bone.runSwing);
            b.swings[(i + 1) * 4 + 3] = glm::radians(bone.idleSwing);
        }
        b.axes[0] = 1.0f;
    }
    return {};
}

void SceneRenderer::add(MeshKind mesh, const glm::mat4& model, const glm::vec4& color) {
    // What lies wholly outside the view is not sent at all.
    const glm::vec3 centre(model[3]);
    // The longest column is the greatest stretch. A size of 2 gives a margin of 3.6, and 7.2 at
    // the sides, in clip units. There is no test against the far plane.
    const float size = std::max(
        {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
    const glm::vec4 clip = view_.viewProjection * glm::vec4(centre, 1.0f);
    const float margin = size * 1.8f; // the unit meshes reach at most this far from their centre, scaled
    if (clip.w < -margin || clip.x > clip.w + margin * 2.0f || clip.x < -clip.w - margin * 2.0f ||
        clip.y > clip.w + margin * 2.0f || clip.y < -clip.w - margin * 2.0f)
        return;
    if (mesh == Sphere || mesh == Cylinder) {
        // Size over distance roughly gives the radius in pixels. With pixelsPerUnit_ at 900, a
        // sphere of radius 1 is 9 pixels at distance 100 and turns coarse, but 18 at distance 50
        // and stays fine.
        const float distance = glm::length(centre - view_.eye);
        if (distance > 0.0f && size * pixelsPerUnit_ / distance < 10.0f)
            mesh = mesh == Sphere ? CoarseSphere : CoarseCylinder;
    }
    (color.a < 0.999f ? translucent_ : opaque_)[mesh].push_back({model, color});
}

// Not culled. draw() sends these unlit and without blending on the sphere mesh of radius 1, so the
// matrix must size that mesh.
void SceneRenderer::addGlow(const glm::mat4& model, const glm::vec4& color) { glows_.push_back({model, color}); }

void SceneRenderer::addShapeRenderer(const glm::mat4& world, int shape, const glm::vec4& color) {
    using platform::RendererShape;
    switch (static_cast<RendererShape>(shape)) {
    case RendererShape::Box:
        add(Box, world, color);
        break;
    case RendererShape::Sphere:
        add(Sphere, glm::scale(world, glm::vec3(0.5f)), color);
        break;
    case RendererShape::Capsule:
        // Two metres from end to end, half a metre round, along the object's y.
        add(Cylinder, glm::scale(world, glm::vec3(0.5f, 1.0f, 0.5f)), color);
        add(Sphere, glm::scale(glm::translate(world, glm::vec3(0, 0.5f, 0)), glm::vec3(0.5f)), color);
        add(Sphere, glm::scale(glm::translate(world, glm::vec3(0, -0.5f, 0)), glm::vec3(0.5f)), color);
        break;
    case RendererShape::Plane:
        add(Plane, world, color);
        break;
    case RendererShape::None:
        break;
    }
}

void SceneRenderer::addShape(const platform::Shape& shape, const glm::vec4& color) {
    using Kind = platform::Shape::Kind;
    if (shape.kind == Kind::Box) {
        glm::mat4 m(1.0f);
        for (int i = 0; i < 3; ++i) m[i] = glm::vec4(shape.axes[i] * (shape.half[i] * 2.0f), 0.0f);
        m[3] = glm::vec4(shape.a, 1.0f);
        add(Box, m, color);
    } else if (shape.kind == Kind::Capsule) {
        const glm::vec3 sphereScale(shape.radius);
        add(Sphere, glm::scale(glm::translate(glm::mat4(1.0f), shape.a), sphereScale), color);
        const glm::vec3 axis = shape.b - shape.a;
        const float length = glm::length(axis);
        // The ends coincide: the sphere already added is the whole shape, and there is no axis to
        // normalize.
        if (length < 1e-4f) return;
        add(Sphere, glm::scale(glm::translate(glm::mat4(1.0f), shape.b), sphereScale), color);
        const glm::vec3 y = axis / length, x = across(y), z = glm::cross(x, y);
        glm::mat4 m(1.0f);
        m[0] = glm::vec4(x * shape.radius, 0.0f);
        // Keeps the full axis, unlike x and z, because the cylinder mesh is 1 high about its
        // middle.
        m[1] = glm::vec4(axis, 0.0f);
        m[2] = glm::vec4(z * shape.radius, 0.0f);
        m[3] = glm::vec4((shape.a + shape.b) * 0.5f, 1.0f);
        add(Cylinder, m, color);
    }
}

// Finds or starts the record for an address and marks it seen, which keeps collect() from dropping
// it. `value` is stored for a new record alone; a known one keeps its old value so the caller can
// compare and update it. Use the reference before the next call, as push_back may move the
// records.
SceneRenderer::Seen& SceneRenderer::remember(const void* what, int value) {
    for (Seen& s : seen_)
        if (s.what == what) {
            s.frame = frame_;
            return s;
        }
    seen_.push_back({what, now_, value, frame_});
    return seen_.back();
}

// Returns 0 on the first call for an address, so an age counts from the first frame that gathers
// the effect.
double SceneRenderer::ageOf(const void* what) { return now_ - remember(what, 0).since; }

// The path for a model whose children are not at rest: the pose is worked out here and the parts
// go to add() one by one, to be culled and batched with the other shapes.
void SceneRenderer::addModelParts(const platform::Model& model, const platform::SceneObject& object,
                                  const glm::vec4& color) {
    bones_.resize(platform::ModelLibrary::kMaxBones);
    ModelLibrary::boneMatrices(model, object, ModelLibrary::poseOf(object), bones_);
    const glm::mat4 frame = ModelLibrary::modelFrame(model, object);
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        const platform::ModelPart& p = model.parts[i];
        // tint says how far a part takes the object's colour: at 0.5, an object red of 0.4
        // multiplies the part's red by 0.7.
        const glm::vec4 c(p.color * glm::mix(glm::vec3(1.0f), glm::vec3(color), p.tint), color.a);
        const MeshKind mesh = p.shape == platform::ModelPartShape::Box      ? Box
                              : p.shape == platform::ModelPartShape::Sphere ? Sphere
                                                                            : Cylinder;
        add(mesh, fitUnit(p.shape, ModelLibrary::partMatrix(model, i, bones_, frame)), c);
    }
}

void SceneRenderer::addModel(const platform::Model& model, const platform::SceneObject& object, glm::vec4 color) {
    // A hit's puff swells and fades within a second and a half; a mark fades over a few.
    glm::mat4 frame = ModelLibrary::modelFrame(model, object);
    if (&model == puff_ || &model == mark_) {
        // Asked before the culling below, so an effect out of view keeps ageing and does not start
        // again when it comes back.
        const float age = static_cast<float>(ageOf(&object));
        if (&model == puff_) {
            // After 1 second the puff is 2.5 times as large with its alpha scaled by 0.25; by
            // about 1.4 seconds the 0.01 test below drops it.
            frame = glm::scale(frame, glm::vec3(1.0f + age * 1.5f));
            color.a *= std::max(0.0f, 0.85f - age * 0.6f);
        } else {
            // The floor is reached after about 4.7 seconds; from then on the mark stays that
            // faint.
            color.a *= std::max(0.25f, 0.95f - age * 0.15f);
        }
        if (color.a <= 0.01f) return;
    }
    if (!ModelLibrary::childrenAtRest(model, object)) return addModelParts(model, object, color);
    const std::size_t index = static_cast<std::size_t>(&model - ModelLibrary::all().data());
    ModelBatch& b = models_[index];
    const glm::vec3 centre = glm::vec3(frame * glm::vec4(b.centre, 1.0f));
    const float scale = std::max(
        {glm::length(glm::vec3(frame[0])), glm::length(glm::vec3(frame[1])), glm::length(glm::vec3(frame[2]))});
    // Taking the largest stretch keeps the model inside its sphere under uneven scale. The test
    // below is add()'s, with this radius as the margin.
    const float radius = b.radius * scale;
    const glm::vec4 clip = view_.viewProjection * glm::vec4(centre, 1.0f);
    if (clip.w < -radius || clip.x > clip.w + radius * 2.0f || clip.x < -clip.w - radius * 2.0f ||
        clip.y > clip.w + radius * 2.0f || clip.y < -clip.w - radius * 2.0f)
        return;
    // w stands for the depth, and the floor keeps the division away from zero and negatives. A
    // radius of 1.2 with pixelsPerUnit_ at 900 and depth 30 is 36 pixels, which picks level 1.
    const float distance = std::max(clip.w, 0.01f);
    const float pixels = radius * pixelsPerUnit_ / distance;
    const int level = pixels > 70.0f ? 0 : pixels > 20.0f ? 1 : 2;
    const platform::ModelPose pose = ModelLibrary::poseOf(object);
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    // Sine and cosine of the run phase, then of the idle phase, scaled by the clips' weights. With
    // no weight the trigonometry is skipped.
    const glm::vec4 clips = pose.runWeight > 0.0f || pose.idleWeight > 0.0f
                                ? glm::vec4(std::sin(kTurn * pose.runPhase), std::cos(kTurn * pose.runPhase),
                                            std::sin(kTurn * pose.idlePhase), std::cos(kTurn * pose.idlePhase)) *
                                      glm::vec4(pose.runWeight, pose.runWeight, pose.idleWeight, pose.idleWeight)
                                : glm::vec4(0.0f);
    (color.a < 0.999f ? b.translucent : b.opaque)[level].push_back({frame, color, clips});
}

void SceneRenderer::ViewBounds::of(const glm::mat4& viewProjection) {
    // A point's clip coordinates are its dot products with the rows of the projection; each bound
    // of the view is a sum of them.
    const auto row = [&viewProjection](int k) {
        return glm::vec4(viewProjection[0][k], viewProjection[1][k], viewProjection[2][k], viewProjection[3][k]);
    };
    const glm::vec4 x = row(0), y = row(1), w = row(3);
    // Signs are set so that positive means outside: add() rejects clip.x > clip.w + 2 * margin,
    // which is x - w > 2 * margin. The first bound is for what lies behind the eye.
    planes[0] = -w;
    planes[1] = x - w;
    planes[2] = -x - w;
    planes[3] = y - w;
    planes[4] = -y - w;
    // A plane's value changes by at most the length of its normal per unit moved in the world.
    for (int i = 0; i < 5; ++i) slopes[i] = glm::length(glm::vec3(planes[i]));
}

// Must not reject anything add() would keep, or shapes would vanish at the screen's edge.
bool SceneRenderer::outOfView(const glm::vec3& centre, float spread, float margin) const {
    // add() culls a centre past a bound of the view by its margin (twice it at the sides); a
    // centre `spread` from this one is at most the bound's slope times that nearer it. The
    // margin and spread are padded well past rounding.
    const float reach = spread * 1.01f, widened = margin * 1.01f + 0.01f;
    for (int i = 0; i < 5; ++i) {
        const glm::vec4& plane = bounds_.planes[i];
        // Say a side plane gives 10, with slope 1.5, spread 0.5 and margin 1.8: 10 - 1.5 * 0.505
        // is about 9.24, more than twice 1.828, so even the nearest mesh is outside.
        if (glm::dot(glm::vec3(plane), centre) + plane.w - bounds_.slopes[i] * reach >
            (i == 0 ? widened : widened * 2.0f))
            return true;
    }
    return false;
}

// Draws one listed renderer: its model if the name finds one, else its plain shape. Colour, shape
// and model name are read afresh, so changes show without a new listing.
void SceneRenderer::collectRenderer(RendererOn& on) {
    const platform::Renderer& r = *on.renderer;
    if (r.shape == platform::RendererShape::None) return; // the rest of isVisible holds while listed
    glm::vec4 color = r.color;
    if (r.material) {
        color *= r.material->color;
        if (!r.material->mainTexture.empty()) color *= textureColor(r.material->mainTexture);
    }
    // Looks the name up again just when it differs from the last one; a failed search is
    // remembered too, as a null model.
    if (r.model != on.name) {
        on.name = r.model;
        on.model = ModelLibrary::find(r.model);
    }
    if (on.model) return addModel(*on.model, r.object(), color);
    // A renderer has no centre of its own: it is drawn around its object's collider (a soldier's
    // body stands on its feet), else around the object.
    glm::mat4 world = ModelLibrary::worldMatrix(r.object());
    if (on.body) world = glm::translate(world, on.body->center);
    // Every mesh of the shape lies within its largest axis of its middle (a capsule's ends half
    // its y axis off): all of it off the view is not looked at mesh by mesh.
    const float largest = std::max(
        {glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2]))});
    // A capsule's end spheres may be nearer the view than its middle; the other shapes have one
    // centre, so no spread.
    const float spread = r.shape == platform::RendererShape::Capsule ? 0.5f * glm::length(glm::vec3(world[1])) : 0.0f;
    if (outOfView(glm::vec3(world[3]), spread, largest * 1.8f)) return;
    addShapeRenderer(world, static_cast<int>(r.shape), color);
}

// Makes no GL calls: it notes the terrain and a key of its place, size and height for
// prepareGround to compare. The instance matrix is the identity because the grid's vertices are
// already in world space.
void SceneRenderer::collectGround(const platform::Terrain& t) {
    const glm::vec3 p = t.object().position();
    groundNow_ = &t;
    groundNowKey_ = glm::vec4(p.x + p.z * 7.0f, t.size.x, t.size.y, t.surfaceHeight());
    grounds_.push_back({glm::mat4(1.0f), {1, 1, 1, 1}});
}

// Rebuilds the mesh when the terrain or its key differs from what it was made for. It needs the GL
// context, and collect() must have run first.
void SceneRenderer::prepareGround() {
    if (!groundNow_) return;
    const platform::Terrain& t = *groundNow_;
    if (groundFor_ == &t && groundKey_ == groundNowKey_ && ground_.vao) return;
    groundFor_ = &t;
    groundKey_ = groundNowKey_;
    const glm::vec3 p = t.object().position();
    // A grid over the terrain's rectangle, its heights and normals from the terrain.
    constexpr int kCells = 96;
    const float x0 = p.x - t.size.x * 0.5f, z0 = p.z - t.size.y * 0.5f;
    const float dx = t.size.x / kCells, dz = t.size.y / kCells;
    std::vector<float> v;
    std::vector<std::uint16_t> indices;
    // 97 * 97 corners make 9409 vertices. With 16-bit indices, kCells can be 255 at most.
    v.reserve((kCells + 1) * (kCells + 1) * 6);
    for (int i = 0; i <= kCells; ++i)
        for (int j = 0; j <= kCells; ++j) {
            const float x = x0 + dx * static_cast<float>(j), z = z0 + dz * static_cast<float>(i);
            const float h = groundHeight(t, x, z);
            // Heights one cell to either side tilt the normal downhill; on flat ground both
            // differences are 0 and it points straight up. At the rim this asks for heights one
            // cell outside the rectangle.
            const glm::vec3 n = glm::normalize(glm::vec3(groundHeight(t, x - dx, z) - groundHeight(t, x + dx, z),
                                                         2.0f * std::max(dx, dz) * 0.5f,
                                                         groundHeight(t, x, z - dz) - groundHeight(t, x, z + dz)));
            v.insert(v.end(), {x, h, z, n.x, n.y, n.z});
        }
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
            // b is the corner one row beyond a. For i = 1, j = 2, a is 99 and b 196, giving
            // triangles 99, 196, 197 and 99, 197, 100.
            const auto a = static_cast<std::uint16_t>(i * (kCells + 1) + j),
                       b = static_cast<std::uint16_t>(a + kCells + 1);
            indices.insert(indices.end(), {a, b, static_cast<std::uint16_t>(b + 1), a,
                                           static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(a + 1)});
        }
    release(ground_.vao, ground_.vertices, ground_.indices, ground_.instances);
    upload(ground_.vao, ground_.vertices, ground_.indices, ground_.instances, v, indices, 6 * sizeof(float), false,
           sizeof(Instance), 5);
    ground_.indexCount = static_cast<GLsizei>(indices.size());
    // The new instance buffer has no storage yet; with the old size kept, drawInstanced could skip
    // allocating it.
    ground_.instanceRoom = 0;
}

void SceneRenderer::addBackdrops(const platform::SpaceScenery& scenery) {
    // A space backdrop hangs far off in the sky: drawn glowing, past the fog, at the edge of the
    // view's depth in its own direction. Which one shows says which environment was chosen.
    for (std::size_t i = 0; i < scenery.backdrops.size(); ++i) {
        const platform::SceneObject* o = scenery.backdrops[i].object.get();
        if (!o || !o->activeInHierarchy()) continue;
        // Set before the renderer is looked at, so an active backdrop counts even if it is not
        // drawn. With several active the last wins; index 6 gives environment 2.
        environment_ = static_cast<int>(i % 4);
        const auto* r = o->getComponent<platform::Renderer>();
        if (!r || !r->isActiveAndEnabled()) continue;
        const glm::vec3 offset = o->position() - view_.eye;
        const float distance = glm::length(offset);
        if (distance < 1.0f) continue;
        // Place and size shrink by the same factor, so it looks as large as before. Were kFar
        // 1000, a backdrop 8500 away would get 0.1 and be drawn 850 away at a tenth of its size.
        const float pull = std::min(1.0f, ViewCamera::kFar * 0.85f / distance);
        const glm::vec3 at = view_.eye + offset * pull;
        const glm::vec3 size = platform::worldScale(*o) * pull;
        addGlow(glm::scale(glm::translate(glm::mat4(1.0f), at), size * 0.5f), r->color);
        // A ringed planet's ring, flat about it.
        if (o->name().find("Ring") != std::string::npos)
            addGlow(glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(size.x, size.y * 0.01f, size.z)) *
                        glm::mat4_cast(glm::quat(glm::radians(glm::vec3(0, 0, 12)))),
                    {r->color.r * 0.8f, r->color.g * 0.75f, r->color.b * 0.7f, 1.0f});
    }
}

// Adds tracers and smoke from changes that remember() tracks between frames. Types are matched
// exactly, by the address of their static type.
void SceneRenderer::addFlightEffects(platform::Scene& scene) {
    for (platform::LogicComponent* c : scene.components()) {
        if (&c->type() == &platform::FlightLauncher::staticType() && c->isActiveAndEnabled()) {
            // Cannon fire: a bright streak racing out from the launcher for a moment after a shot.
            const auto& l = *static_cast<const platform::FlightLauncher*>(c);
            Seen& s = remember(&l, l.shots);
            if (l.shots != s.value) {
                s.value = l.shots;
                s.since = now_;
            }
            const float age = static_cast<float>(now_ - s.since);
            // A launcher that has not fired also has a fresh record; the shots test keeps it from
            // showing a streak.
            if (l.shots == 0 || age > 0.35f) continue;
            const platform::SceneObject& o = l.object();
            const glm::vec3 from = o.position(), ahead = o.forward();
            // Both ends move out at 700 units a second and stop at the range. With range 100,
            // after 0.1 seconds they are at 70 and 100.
            const float near = std::min(l.range, age * 700.0f), far = std::min(l.range, near + 40.0f);
            addGlow(streak(from + ahead * near, from + ahead * far, 0.25f), {1.0f, 0.85f, 0.4f, 1.0f});
        } else if (&c->type() == &platform::FlightDamage::staticType() && c->isActiveAndEnabled()) {
            // A plane that has lost much of its strength trails smoke.
            const auto& d = *static_cast<const platform::FlightDamage*>(c);
            Seen& s = remember(&d, d.hitPoints);
            // The highest count seen so far stands for full strength.
            s.value = std::max(s.value, d.hitPoints);
            // 70 percent in whole numbers: with a best of 100, 70 gives 700 >= 700 and no smoke,
            // while 69 gives 690 and smoke.
            if (d.hitPoints * 10 >= s.value * 7 || d.dead()) continue;
            const platform::SceneObject& o = d.object();
            const glm::vec3 back = -o.forward();
            // Puffs get larger and fainter towards the back: the last, k = 5, is 22.5 units behind
            // at scale 3.5 and alpha 0.2. Adding k to the sine's angle keeps them from swaying in
            // step.
            for (int i = 0; i < 6; ++i) {
                const float k = static_cast<float>(i);
                const float wobble = std::sin(static_cast<float>(now_) * 3.0f + k) * 0.6f;
                const glm::vec3 at = o.position() + back * (5.0f + k * 3.5f) + glm::vec3(wobble, k * 0.4f, 0);
                add(Sphere, glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(1.0f + k * 0.5f)),
                    {0.25f, 0.24f, 0.23f, 0.6f - k * 0.08f});
            }
        }
    }
}

// Walks the components again just when the scene or its activityChanges() count differs from the
// last listing. The lists hold plain pointers, so this relies on the count moving whenever
// something listed is removed or switched.
void SceneRenderer::listWhatIsOn(platform::Scene& scene) {
    if (&scene == listedScene_ && scene.activityChanges() == listedAt_) return;
    listedScene_ = &scene;
    listedAt_ = scene.activityChanges();
    // Entries stay in renderersOn_ for reuse; the count says how many are current, and those past
    // it must not be read.
    renderersOnCount_ = 0;
    terrainsOn_.clear();
    collidersOn_.clear();
    sceneryOn_ = nullptr;
    flies_ = false;
    const platform::ComponentType *rendererType = &platform::Renderer::staticType(),
                                  *terrainType = &platform::Terrain::staticType(),
                                  *launcherType = &platform::FlightLauncher::staticType(),
                                  *sceneryType = &platform::SpaceScenery::staticType();
    for (platform::LogicComponent* c : scene.components()) {
        const platform::ComponentType* type = &c->type();
        // Asked before the activity test: a launcher that is off still makes collect() call
        // addFlightEffects, which checks activity itself.
        if (type == launcherType) flies_ = true;
        if (!c->isActiveAndEnabled()) continue;
        if (type == rendererType) {
            if (renderersOnCount_ == renderersOn_.size()) renderersOn_.emplace_back();
            RendererOn& on = renderersOn_[renderersOnCount_++];
            on.renderer = static_cast<const platform::Renderer*>(c);
            on.name = on.renderer->model;
            on.model = ModelLibrary::find(on.name);
            on.body = on.renderer->object().getComponent<platform::Collider>();
            if (on.body && &on.body->type() == terrainType) on.body = nullptr;
        } else if (type == terrainType) {
            terrainsOn_.push_back(static_cast<const platform::Terrain*>(c));
        } else if (type == sceneryType && !sceneryOn_) {
            sceneryOn_ = static_cast<const platform::SpaceScenery*>(c);
        }
    }
    for (platform::LogicComponent* c : scene.colliders()) {
        const auto* collider = static_cast<const platform::Collider*>(c);
        if (!collider->isActiveAndEnabled() || &c->type() == terrainType) continue;
        const platform::SceneObject& o = collider->object();
        if (o.getComponent<platform::Renderer>()) continue;
        const platform::SceneObject* parent = o.parent();
        // Noting a parent that has a renderer itself lets collect() pass over the collider without
        // searching the ancestors.
        collidersOn_.push_back({collider, parent && parent->getComponent<platform::Renderer>() ? parent : nullptr});
    }
}

// Refills the lists from the scene; clear() keeps their capacity, so a steady scene stops
// allocating. view_, bounds_, pixelsPerUnit_, now_ and frame_ must already be set, as gather()
// does.
void SceneRenderer::collect(platform::Scene& scene) {
    for (int i = 0; i < MeshCount; ++i) {
        opaque_[i].clear();
        translucent_[i].clear();
    }
    for (ModelBatch& b : models_)
        for (int i = 0; i < 3; ++i) {
            b.opaque[i].clear();
            b.translucent[i].clear();
        }
    glows_.clear();
    grounds_.clear();
    groundNow_ = nullptr;
    // The eye sits inside whatever carries the main camera (the player's body): that is not drawn.
    eyeHolders_.clear();
    if (view_.camera)
        for (const platform::SceneObject* o = &view_.camera->object(); o; o = o->parent()) eyeHolders_.push_back(o);
    const auto holdsEye = [this](const platform::SceneObject& o) {
        for (const auto* h : eyeHolders_)
            if (h == &o) return true;
        return false;
    };

    listWhatIsOn(scene);
    for (std::size_t i = 0; i < renderersOnCount_; ++i) collectRenderer(renderersOn_[i]);
    // One ground is drawn: a level's relief before the flat lowland under it.
    const platform::Terrain* ground = nullptr;
    // The first terrain with relief wins, else the first listed: of flat, relief A and relief B,
    // it takes A.
    for (const platform::Terrain* t : terrainsOn_)
        if (!ground || (!ground->relief() && t->relief())) ground = t;
    if (ground) collectGround(*ground);
    // A soldier's colliders come one after the other: what its parent holds is asked once.
    const platform::SceneObject* lastParent = nullptr;
    bool parentDrawn = false;
    for (const ColliderOn& on : collidersOn_) {
        const platform::Collider* collider = on.collider;
        if (collider->isTrigger) continue;
        // An object with a renderer, parts and all, is drawn by its renderer alone.
        const platform::SceneObject& o = collider->object();
        // The parent is compared again in case the object has been given another one since the
        // listing.
        if (o.parent() && o.parent() == on.drawnParent) continue;
        if (o.parent() != lastParent) {
            lastParent = o.parent();
            parentDrawn = lastParent && hasRenderer(*lastParent);
        }
        if (parentDrawn || holdsEye(o)) continue;
        addShape(collider->worldShape(), colliderColor(o));
    }
    // Reset first, so that with no backdrop showing draw() takes the ground of environment 0.
    environment_ = 0;
    if (sceneryOn_) addBackdrops(*sceneryOn_);
    if (flies_) addFlightEffects(scene);
    // Forget what was not seen lately (effects gone, launchers removed)
    // (the gun in hand is looked at after this, so last frame's sightings stay too).
    std::erase_if(seen_, [this](const Seen& s) { return s.frame < frame_ - 1; });
}

// Sends a list in one call. The caller must have set the program and its uniforms, and T must
// match the layout the mesh was uploaded with: Instance for shapes and ground, ModelInstance for
// models.
template <class T> void SceneRenderer::drawInstanced(Mesh& m, const std::vector<T>& list) {
    if (list.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, m.instances);
    const std::size_t bytes = list.size() * sizeof(T);
    // Room is counted in bytes and set to twice the need: 100 instances of 80 bytes take 16000, so
    // up to 200 fit before the next allocation.
    if (bytes > m.instanceRoom) {
        m.instanceRoom = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.instanceRoom), nullptr, GL_DYNAMIC_DRAW);
    }
    // A mesh may be sent several times a frame, as the sphere is. GL keeps commands in order, so
    // earlier draws still use the data they were given.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.data());
    glBindVertexArray(m.vao);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(list.size()));
    lastInstances_ += static_cast<int>(list.size());
    ++lastDrawCalls_;
}

void SceneRenderer::drawBatches(bool translucent) {
    for (int i = 0; i < MeshCount; ++i) drawInstanced(meshes_[i], translucent ? translucent_[i] : opaque_[i]);
}

// glUniform writes to the program in use, so modelProgram_ must be current. The bone tables differ
// by model and are sent again for each list with something in it.
void SceneRenderer::drawModels(bool translucent) {
    for (ModelBatch& b : models_)
        for (int level = 0; level < 3; ++level) {
            const auto& list = translucent ? b.translucent[level] : b.opaque[level];
            if (list.empty()) continue;
            glUniform3fv(modelU_.pivots, 17, b.pivots);
            glUniform4fv(modelU_.axes, 17, b.axes);
            glUniform4fv(modelU_.swings, 17, b.swings);
            drawInstanced(b.meshes[level], list);
        }
}

void SceneRenderer::drawSky(platform::Scene& scene, const glm::vec3& toSun) {
    // Drawn after the solid world, at the far plane: only where nothing else is.
    const SkyLook look = skyLook(scene.sky());
    // Keeps the world's depth, so glows and translucent things drawn later are still hidden by
    // what is nearer.
    glDepthMask(GL_FALSE);
    glUseProgram(skyProgram_);
    const glm::mat4 inverse = glm::inverse(view_.viewProjection);
    glUniformMatrix4fv(skyInverse_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(skyZenith_, 1, glm::value_ptr(look.zenith));
    glUniform3fv(skyHorizon_, 1, glm::value_ptr(look.horizon));
    glUniform3fv(skyBelow_, 1, glm::value_ptr(look.below));
    glUniform3fv(skySun_, 1, glm::value_ptr(toSun));
    glUniform3fv(skySunColor_, 1, glm::value_ptr(look.sun));
    glUniform1f(skyStars_, look.stars);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++lastDrawCalls_;
    glDepthMask(GL_TRUE);
}

// Reuses lists draw() has already sent, a model batch and glows_, and clears the depth, so it must
// come last in the frame.
void SceneRenderer::drawGun(platform::Scene& scene) {
    if (!view_.camera) return;
    platform::SniperRig* rig = platform::SniperRig::find(scene);
    platform::SniperGunHandle* handle = rig ? rig->gunHandle() : nullptr;
    platform::SniperGun* gun = handle ? handle->currentGun() : nullptr;
    if (!gun || !rig->gunDisplay() || !handle->gunDisplay() || handle->zoomed()) return;
    // Only the camera the rig shoots through carries the gun.
    const platform::SceneObject* eye = &view_.camera->object();
    bool held = false;
    for (const platform::SceneObject* o = eye; o; o = o->parent()) held = held || o == &rig->object();
    if (!held) return;
    const platform::Model* model = ModelLibrary::find(gunModelName(*gun));
    if (!model) return;

    Seen& s = remember(gun, gun->shots());
    if (gun->shots() != s.value) {
        s.value = gun->shots();
        s.since = now_;
    }
    // A gun that has not fired counts as 10 seconds past a shot, which makes the kick vanish and
    // rules out the flash.
    const float sinceShot = gun->shots() > 0 ? static_cast<float>(now_ - s.since) : 10.0f;
    // After 0.1 seconds this is about 0.41, which puts the gun 0.02 back and tips it 2.4 degrees.
    const float kick = std::exp(-sinceShot * 9.0f);
    // Low on the right, kicked back and up by a shot.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), eye->position()) * glm::mat4_cast(eye->rotation());
    const glm::mat4 hold = glm::rotate(glm::translate(pose, glm::vec3(0.17f, -0.19f, 0.4f - kick * 0.05f)),
                                       glm::radians(-kick * 6.0f), glm::vec3(1, 0, 0)) *
                           glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    const float aspect = view_.projection[1][1] / std::max(view_.projection[0][0], 1e-6f);
    // A projection of its own: the gun keeps its size whatever the camera's angle of view, and the
    // near plane at 0.01 lets it sit close to the eye.
    const glm::mat4 near = glm::perspective(glm::radians(55.0f), aspect, 0.01f, 10.0f) * view_.view;

    // Otherwise a wall nearer than the gun would hide it.
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(modelProgram_);
    glUniformMatrix4fv(modelU_.viewProjection, 1, GL_FALSE, glm::value_ptr(near));
    glUniform1f(modelU_.fogDensity, 0.0f);
    ModelBatch& b = models_[static_cast<std::size_t>(model - ModelLibrary::all().data())];
    b.opaque[0].clear();
    // Zero clips mean no run or idle swing.
    b.opaque[0].push_back({hold, {1, 1, 1, 1}, {0, 0, 0, 0}});
    glUniform3fv(modelU_.pivots, 17, b.pivots);
    glUniform4fv(modelU_.axes, 17, b.axes);
    glUniform4fv(modelU_.swings, 17, b.swings);
    drawInstanced(b.meshes[0], b.opaque[0]);
    if (sinceShot < 0.07f) {
        // The muzzle flash: a bright core in a wider orange bloom.
        const glm::vec3 tip = glm::vec3(hold * glm::vec4(model->muzzle, 1.0f));
        glows_.clear();
        glows_.push_back(
            {glm::scale(glm::translate(glm::mat4(1.0f), tip), glm::vec3(0.018f)), {1.0f, 0.95f, 0.7f, 1.0f}});
        glows_.push_back({glm::scale(glm::translate(glm::mat4(1.0f), tip + glm::vec3(pose[2]) * 0.03f),
                                     glm::vec3(0.035f, 0.035f, 0.05f)),
                          {1.0f, 0.6f, 0.2f, 0.7f}});
        glUseProgram(program_);
        glUniformMatrix4fv(shapeU_.viewProjection, 1, GL_FALSE, glm::value_ptr(near));
        glUniform1i(shapeU_.unlit, 1);
        glEnable(GL_BLEND);
        // Adds light to what is already there, so core and bloom brighten where they overlap.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        drawInstanced(meshes_[Sphere], glows_);
        glDisable(GL_BLEND);
        glUniform1i(shapeU_.unlit, 0);
    }
}

// Counts the instances in the lists, culled ones left out. Ask between gather() and drawGun, which
// rewrites some of the lists.
std::size_t SceneRenderer::gathered() const {
    std::size_t n = glows_.size() + grounds_.size();
    for (int i = 0; i < MeshCount; ++i) n += opaque_[i].size() + translucent_[i].size();
    for (const ModelBatch& b : models_)
        for (int level = 0; level < 3; ++level) n += b.opaque[level].size() + b.translucent[level].size();
    return n;
}

// The CPU half of a frame. Order matters: bounds_ and pixelsPerUnit_ come from view_, and
// collect() reads them together with now_ and frame_.
void SceneRenderer::gather(platform::Scene& scene, glm::ivec2 framebuffer, glm::vec2 screen) {
    const auto start = std::chrono::steady_clock::now();
    view_ = ViewCamera::of(scene, screen);
    bounds_.of(view_.viewProjection);
    // Pixels one unit covers at distance 1. For 1080 rows and a 60 degree view, 540 * 1.73 is
    // about 935, so at distance 10 a unit spans about 93.
    pixelsPerUnit_ = static_cast<float>(framebuffer.y) * 0.5f * view_.projection[1][1];
    now_ = scene.engine().clock().time();
    ++frame_;
    collect(scene);
    lastCollectMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Solid things write depth first, the sky fills what is left, then glows and blended things test
// depth without writing it, and the gun goes over the result.
void SceneRenderer::draw(platform::Scene& scene, glm::ivec2 framebuffer, glm::vec2 screen) {
    gather(scene, framebuffer, screen);
    prepareGround();
    lastInstances_ = 0;
    lastDrawCalls_ = 0;

    glm::vec3 toSun = glm::normalize(glm::vec3(0.4f, 0.55f, -0.3f));
    glm::vec3 sunColor(0.85f);
    // The first active light becomes the sun and the others are ignored; without one the defaults
    // above hold.
    for (platform::LogicComponent* c : scene.components())
        if (&c->type() == &platform::Light::staticType() && c->isActiveAndEnabled()) {
            const auto* light = static_cast<const platform::Light*>(c);
            toSun = -light->object().forward();
            sunColor = glm::vec3(light->color) * light->intensity * 0.85f;
            break;
        }
    const SkyLook sky = skyLook(scene.sky());
    const GroundLook ground = groundLook(environment_);

    glViewport(0, 0, framebuffer.x, framebuffer.y);
    glClearColor(sky.horizon.r, sky.horizon.g, sky.horizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE); // the flipped z turns the winding round; shapes are closed
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    // The sky lies on the far plane, where the cleared depth has the same value; a strict
    // less-than would drop it.
    glDepthFunc(GL_LEQUAL);

    for (auto [program, u] : {std::pair{program_, &shapeU_}, std::pair{modelProgram_, &modelU_}}) {
        glUseProgram(program);
        glUniformMatrix4fv(u->viewProjection, 1, GL_FALSE, glm::value_ptr(view_.viewProjection));
        glUniform3fv(u->sunDirection, 1, glm::value_ptr(toSun));
        glUniform3fv(u->sunColor, 1, glm::value_ptr(sunColor));
        glUniform3f(u->ambient, 0.3f, 0.3f, 0.34f);
        glUniform3fv(u->eye, 1, glm::value_ptr(view_.eye));
        // Fog in the horizon's colour lets distant ground fade into the sky.
        glUniform3fv(u->fogColor, 1, glm::value_ptr(sky.horizon));
        glUniform1f(u->fogDensity, sky.fogDensity);
        glUniform1i(u->ground, 0);
        glUniform1i(u->unlit, 0);
        glUniform3fv(u->grass, 1, glm::value_ptr(ground.grass));
        glUniform3fv(u->dirt, 1, glm::value_ptr(ground.dirt));
        glUniform3fv(u->rock, 1, glm::value_ptr(ground.rock));
        glUniform3fv(u->peak, 1, glm::value_ptr(ground.peak));
    }

    glUseProgram(program_);
    if (!grounds_.empty()) {
        glUniform1i(shapeU_.ground, 1);
        drawInstanced(ground_, grounds_);
        // Left on, it would mark the shapes drawn next as ground too.
        glUniform1i(shapeU_.ground, 0);
    }
    drawBatches(false);
    // Models are closed and wound outwards, so their far sides need not be drawn (the flipped z
    // turns the winding round on the screen).
    glUseProgram(modelProgram_);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    drawModels(false);
    glDisable(GL_CULL_FACE);

    drawSky(scene, toSun);
    // Backdrops and tracers glow over the sky, behind whatever is nearer, leaving the depth be.
    glUseProgram(program_);
    if (!glows_.empty()) {
        glDepthMask(GL_FALSE);
        glUniform1i(shapeU_.unlit, 1);
        drawInstanced(meshes_[Sphere], glows_);
        glUniform1i(shapeU_.unlit, 0);
        glDepthMask(GL_TRUE);
    }

    // Blending needs the finished colours behind, hence after the sky. These lists are not sorted
    // by distance; with depth writes off they do not hide one another.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawModels(true);
    glUseProgram(program_);
    drawBatches(true);
    // Must be on again before drawGun, because glClear leaves the depth alone while the mask is
    // off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    drawGun(scene);
    glBindVertexArray(0);
    glUseProgram(0);
}

} // namespace window
