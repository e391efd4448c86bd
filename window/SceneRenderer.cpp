#include "window/SceneRenderer.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Terrain.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Renderer.hpp"
#include "window/Meshes.hpp"
#include "window/Palette.hpp"

namespace window {

namespace {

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

std::string link(GlslDialect dialect, GLuint& program) {
    const GLuint vs = glCreateShader(GL_VERTEX_SHADER), fs = glCreateShader(GL_FRAGMENT_SHADER);
    std::string e = compile(vs, shaderSource(dialect, kShapeVertexShader), "vertex");
    if (e.empty()) e = compile(fs, shaderSource(dialect, kShapeFragmentShader), "fragment");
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
            e = std::string("shaders do not link: ") + log;
        }
    }
    glDeleteShader(vs);
    glDeleteShader(fs);
    return e;
}

// A world matrix: position, rotation and the scale of the object and all its parents.
glm::mat4 worldMatrix(const platform::SceneObject& object) {
    return glm::translate(glm::mat4(1.0f), object.position()) * glm::mat4_cast(object.rotation()) *
           glm::scale(glm::mat4(1.0f), platform::worldScale(object));
}

bool hasRenderer(const platform::SceneObject& object) {
    for (const platform::SceneObject* o = &object; o; o = o->parent())
        if (o->getComponent<platform::Renderer>()) return true;
    return false;
}

// Any unit vector at a right angle to `axis`.
glm::vec3 across(const glm::vec3& axis) {
    const glm::vec3 other = std::fabs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(axis, other));
}

} // namespace

SceneRenderer::~SceneRenderer() {
    if (!program_) return;
    for (Mesh* m : {&meshes_[0], &meshes_[1], &meshes_[2], &meshes_[3], &meshes_[4], &meshes_[5], &ground_}) {
        glDeleteVertexArrays(1, &m->vao);
        const GLuint buffers[] = {m->vertices, m->indices, m->instances};
        glDeleteBuffers(3, buffers);
    }
    glDeleteProgram(program_);
}

std::string SceneRenderer::init() {
    if (std::string e = link(dialect_, program_); !e.empty()) return e;
    uViewProjection_ = glGetUniformLocation(program_, "uViewProjection");
    uSunDirection_ = glGetUniformLocation(program_, "uSunDirection");
    uSunColor_ = glGetUniformLocation(program_, "uSunColor");
    uAmbient_ = glGetUniformLocation(program_, "uAmbient");
    uEye_ = glGetUniformLocation(program_, "uEye");
    uFogColor_ = glGetUniformLocation(program_, "uFogColor");
    uFogDensity_ = glGetUniformLocation(program_, "uFogDensity");
    uGround_ = glGetUniformLocation(program_, "uGround");

    const MeshData data[] = {boxMesh(),        sphereMesh(10, 16), cylinderMesh(16), planeMesh(1),
                             sphereMesh(4, 6), cylinderMesh(6),    planeMesh(48)};
    Mesh* targets[] = {&meshes_[Box],   &meshes_[Sphere],       &meshes_[Cylinder],
                       &meshes_[Plane], &meshes_[CoarseSphere], &meshes_[CoarseCylinder],
                       &ground_};
    for (int i = 0; i < 7; ++i) {
        Mesh& m = *targets[i];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data[i].vertices.size() * sizeof(float)),
                     data[i].vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glGenBuffers(1, &m.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data[i].indices.size() * sizeof(std::uint16_t)),
                     data[i].indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(data[i].indices.size());
        // Per instance: the model matrix's four columns, then the colour.
        glGenBuffers(1, &m.instances);
        glBindBuffer(GL_ARRAY_BUFFER, m.instances);
        for (GLuint a = 0; a < 5; ++a) {
            glEnableVertexAttribArray(2 + a);
            glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(a * sizeof(glm::vec4)));
            glVertexAttribDivisor(2 + a, 1);
        }
        glBindVertexArray(0);
    }
    return {};
}

void SceneRenderer::add(MeshKind mesh, const glm::mat4& model, const glm::vec4& color) {
    // What lies wholly outside the view is not sent at all.
    const glm::vec3 centre(model[3]);
    const float size = std::max(
        {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
    const glm::vec4 clip = view_.viewProjection * glm::vec4(centre, 1.0f);
    const float margin = size * 1.8f; // the unit meshes reach at most this far from their centre, scaled
    if (clip.w < -margin || clip.x > clip.w + margin * 2.0f || clip.x < -clip.w - margin * 2.0f ||
        clip.y > clip.w + margin * 2.0f || clip.y < -clip.w - margin * 2.0f)
        return;
    if (mesh == Sphere || mesh == Cylinder) {
        const float distance = glm::length(centre - view_.eye);
        if (distance > 0.0f && size * pixelsPerUnit_ / distance < 10.0f)
            mesh = mesh == Sphere ? CoarseSphere : CoarseCylinder;
    }
    (color.a < 0.999f ? translucent_ : opaque_)[mesh].push_back({model, color});
}

void SceneRenderer::addRenderer(const platform::SceneObject&, const glm::mat4& world, int shape,
                                const glm::vec4& color) {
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
        if (length < 1e-4f) return;
        add(Sphere, glm::scale(glm::translate(glm::mat4(1.0f), shape.b), sphereScale), color);
        const glm::vec3 y = axis / length, x = across(y), z = glm::cross(x, y);
        glm::mat4 m(1.0f);
        m[0] = glm::vec4(x * shape.radius, 0.0f);
        m[1] = glm::vec4(axis, 0.0f);
        m[2] = glm::vec4(z * shape.radius, 0.0f);
        m[3] = glm::vec4((shape.a + shape.b) * 0.5f, 1.0f);
        add(Cylinder, m, color);
    }
}

void SceneRenderer::collect(platform::Scene& scene) {
    for (int i = 0; i < MeshCount; ++i) {
        opaque_[i].clear();
        translucent_[i].clear();
    }
    grounds_.clear();
    // The eye sits inside whatever carries the main camera (the player's body): that is not drawn.
    eyeHolders_.clear();
    if (view_.camera)
        for (const platform::SceneObject* o = &view_.camera->object(); o; o = o->parent()) eyeHolders_.push_back(o);
    const auto holdsEye = [this](const platform::SceneObject& o) {
        for (const auto* h : eyeHolders_)
            if (h == &o) return true;
        return false;
    };

    for (platform::LogicComponent* c : scene.components()) {
        if (&c->type() == &platform::Renderer::staticType()) {
            const auto* r = static_cast<const platform::Renderer*>(c);
            if (!r->isVisible()) continue;
            glm::vec4 color = r->color;
            if (r->material) {
                color *= r->material->color;
                if (!r->material->mainTexture.empty()) color *= textureColor(r->material->mainTexture);
            }
            // A renderer has no centre of its own: it is drawn around its object's collider (a
            // soldier's body stands on its feet), else around the object.
            glm::mat4 world = worldMatrix(r->object());
            if (const auto* body = r->object().getComponent<platform::Collider>();
                body && &body->type() != &platform::Terrain::staticType())
                world = glm::translate(world, body->center);
            addRenderer(r->object(), world, static_cast<int>(r->shape), color);
        } else if (&c->type() == &platform::Terrain::staticType()) {
            const auto* t = static_cast<const platform::Terrain*>(c);
            if (!t->isActiveAndEnabled()) continue;
            const platform::Shape g = t->worldShape();
            if (!g.field) {
                const glm::vec3 p = t->object().position();
                const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1.0f), {p.x, g.height, p.z}),
                                               glm::vec3(t->size.x, 1.0f, t->size.y));
                grounds_.push_back({m, {0.36f, 0.45f, 0.25f, 1.0f}});
                continue;
            }
            // A relief: one quad a cell (of at most 96 x 96 across the field), each the flat
            // four-sided patch nearest its corners, a little oversized so neighbours close up.
            const platform::HeightField& f = *g.field;
            const int stride = std::max(1, (std::max(f.columns(), f.rows()) + 95) / 96);
            const float cx = f.width() / static_cast<float>(f.columns() - 1);
            const float cz = f.depth() / static_cast<float>(f.rows() - 1);
            const auto corner = [&](int i, int j) {
                i = std::min(i, f.columns() - 1);
                j = std::min(j, f.rows() - 1);
                return glm::vec3(g.minX + cx * static_cast<float>(i), g.base + f.sample(i, j),
                                 g.minZ + cz * static_cast<float>(j));
            };
            for (int j = 0; j + 1 < f.rows(); j += stride)
                for (int i = 0; i + 1 < f.columns(); i += stride) {
                    const glm::vec3 p00 = corner(i, j), p10 = corner(i + stride, j), p01 = corner(i, j + stride),
                                    p11 = corner(i + stride, j + stride);
                    const glm::vec3 u = ((p10 - p00) + (p11 - p01)) * 0.51f, v = ((p01 - p00) + (p11 - p10)) * 0.51f;
                    const glm::vec3 n = glm::normalize(glm::cross(v, u));
                    glm::mat4 m(1.0f);
                    m[0] = glm::vec4(u, 0.0f);
                    m[1] = glm::vec4(n, 0.0f);
                    m[2] = glm::vec4(v, 0.0f);
                    m[3] = glm::vec4((p00 + p10 + p01 + p11) * 0.25f, 1.0f);
                    const float shade = 0.9f + 0.1f * static_cast<float>((i / stride + j / stride) % 2);
                    add(Plane, m, glm::vec4(0.36f * shade, 0.45f * shade, 0.25f * shade, 1.0f));
                }
        }
    }
    for (platform::LogicComponent* c : scene.colliders()) {
        const auto* collider = static_cast<const platform::Collider*>(c);
        if (!collider->isActiveAndEnabled() || collider->isTrigger) continue;
        if (&c->type() == &platform::Terrain::staticType()) continue;
        // An object with a renderer, parts and all, is drawn by its renderer alone.
        const platform::SceneObject& o = collider->object();
        if (hasRenderer(o) || holdsEye(o)) continue;
        addShape(collider->worldShape(), colliderColor(o));
    }
}

void SceneRenderer::drawBatches(bool translucent) {
    for (int i = 0; i < MeshCount; ++i) drawInstanced(meshes_[i], translucent ? translucent_[i] : opaque_[i]);
}

void SceneRenderer::drawInstanced(Mesh& m, const std::vector<Instance>& list) {
    if (list.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, m.instances);
    const std::size_t bytes = list.size() * sizeof(Instance);
    if (bytes > m.instanceRoom) {
        m.instanceRoom = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.instanceRoom), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.data());
    glBindVertexArray(m.vao);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(list.size()));
    lastInstances_ += static_cast<int>(list.size());
    ++lastDrawCalls_;
}

void SceneRenderer::draw(platform::Scene& scene, glm::ivec2 framebuffer, glm::vec2 screen) {
    view_ = ViewCamera::of(scene, screen);
    pixelsPerUnit_ = static_cast<float>(framebuffer.y) * 0.5f * view_.projection[1][1];
    const auto start = std::chrono::steady_clock::now();
    collect(scene);
    lastCollectMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    lastInstances_ = 0;
    lastDrawCalls_ = 0;

    const glm::vec3 sky = skyColor(scene.sky());
    glViewport(0, 0, framebuffer.x, framebuffer.y);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // The flipped z turns the winding round; shapes are closed, so nothing is culled.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);

    glm::vec3 toSun = glm::normalize(glm::vec3(0.4f, 0.8f, -0.3f));
    glm::vec3 sunColor(0.75f);
    for (platform::LogicComponent* c : scene.components())
        if (&c->type() == &platform::Light::staticType() && c->isActiveAndEnabled()) {
            const auto* light = static_cast<const platform::Light*>(c);
            toSun = -light->object().forward();
            sunColor = glm::vec3(light->color) * light->intensity * 0.75f;
            break;
        }

    glUseProgram(program_);
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(view_.viewProjection));
    glUniform3fv(uSunDirection_, 1, glm::value_ptr(toSun));
    glUniform3fv(uSunColor_, 1, glm::value_ptr(sunColor));
    glUniform3f(uAmbient_, 0.25f, 0.25f, 0.28f);
    glUniform3fv(uEye_, 1, glm::value_ptr(view_.eye));
    glUniform3fv(uFogColor_, 1, glm::value_ptr(sky));
    glUniform1f(uFogDensity_, 0.0009f);

    if (!grounds_.empty()) {
        glUniform1i(uGround_, 1);
        drawInstanced(ground_, grounds_);
    }
    glUniform1i(uGround_, 0);
    drawBatches(false);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawBatches(true);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
}

} // namespace window
