// Models built in code: a soldier's drawn head and body sit on its hit colliders, its legs swing
// while Run plays, a dead body lies as its children do, a renderer without a model is bounded by
// its plain shape, and a kept box follows what it comes from.

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "platform/Engine.hpp"
#include "platform/animation/Animation.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/render/ModelLibrary.hpp"
#include "platform/render/Renderer.hpp"

namespace modeltest {

using namespace platform;

// Points on the faces count as inside. An empty box contains nothing, whatever its corners hold.
bool inside(const ModelBounds& b, const glm::vec3& p) {
    return !b.empty && glm::all(glm::greaterThanEqual(p, b.min)) && glm::all(glm::lessThanEqual(p, b.max));
}

// Each test gets a fresh engine with one empty scene. The soldier helper also fills the renderer
// and animation pointers, so these refer to the soldier made last.
class ModelLibraryTest : public ::testing::Test {
  protected:
    // A soldier as the scenes make one: feet at its origin, "Body" and "Head" children.
    SceneObject& soldier(const glm::vec3& at, glm::vec3 bodyEuler = {}, glm::vec3 body = {0, 1, 0},
                         glm::vec3 head = {0, 1.85f, 0}) {
        auto root = std::make_shared<SceneObject>("Soldier");
        root->setLocalPosition(at);
        renderer = root->addComponent<Renderer>();
        renderer->model = "soldier";
        anim = root->addComponent<Animation>();
        anim->clips = {"Run", "Idle"};
        // No clip starts by itself, so a soldier stands at rest until a test calls play. The still
        // measurements depend on this.
        anim->playAutomatically = false;
        anim->loop = true;
        auto b = std::make_shared<SceneObject>("Body");
        // Place and turn of the two children are parameters because they decide the pose: the
        // defaults give a standing soldier, other values a fallen one.
        b->setLocalPosition(body);
        b->setLocalEulerAngles(bodyEuler);
        auto h = std::make_shared<SceneObject>("Head");
        h->setLocalPosition(head);
        root->addChild(b);
        root->addChild(h);
        // The scene shares ownership from here on, which keeps the returned reference valid after
        // the local pointer is gone.
        scene->addRoot(root);
        return *root;
    }
    void SetUp() override {
        auto s = std::make_unique<Scene>(engine, "Models", -1);
        // Taken before the move, since the unique pointer is empty once the engine has the scene.
        scene = s.get();
        engine.setScene(std::move(s));
    }

    Engine engine;
    Scene* scene = nullptr;
    Renderer* renderer = nullptr;
    Animation* anim = nullptr;
};

TEST_F(ModelLibraryTest, EveryModelIsBuiltAndBounded) {
    for (const char* name : {"soldier", "officer", "plane", "rock", "tree", "house", "sandbag", "flag", "ramp"}) {
        const Model* m = ModelLibrary::find(name);
        // Stops the test on a missing model, because the checks below read through the pointer.
        ASSERT_NE(m, nullptr) << name;
        EXPECT_FALSE(m->parts.empty()) << name;
        // A model with more bones than this limit would break the library's own bound, so newly
        // added models belong in the list above.
        EXPECT_LE(m->bones.size(), ModelLibrary::kMaxBones) << name;
        EXPECT_EQ(m->restParts.size(), m->parts.size()) << name;
    }
    // Unknown and empty names both give null, so callers have to check the result before using it.
    EXPECT_EQ(ModelLibrary::find("dragon"), nullptr);
    EXPECT_EQ(ModelLibrary::find(""), nullptr);
}

TEST_F(ModelLibraryTest, SoldierIsDrawnOnItsHitCollidersAndSwingsItsLegsWhenRunning) {
    SceneObject& s = soldier({5, 0, 10});
    engine.step();
    const Model& m = *ModelLibrary::find("soldier");
    EXPECT_TRUE(ModelLibrary::childrenAtRest(m, s));
    // Kept as the baseline for the running soldier. The points tested next are the soldier's place
    // plus those of its children, for the head (5, 0 + 1.85, 10).
    const ModelBounds still = ModelLibrary::drawnBounds(*renderer);
    EXPECT_TRUE(inside(still, {5, 1.85f, 10})) << "the head collider's centre";
    EXPECT_TRUE(inside(still, {5, 1.0f, 10})) << "the body collider's centre";
    EXPECT_NEAR(still.min.y, 0.0f, 0.02f) << "standing on its feet";
    // The top may lie between 1.95 and 2.15, which is 0.1 to 0.3 above the head's centre at 1.85.
    EXPECT_NEAR(still.max.y, 2.05f, 0.1f);

    anim->play("Run");
    engine.step(0.25); // a quarter of a stride: the legs are furthest apart
    const ModelPose pose = ModelLibrary::poseOf(s);
    // The weight has to be nearly full after this quarter second; a half-blended run would shorten
    // the stride measured next.
    EXPECT_GT(pose.runWeight, 0.9f);
    const ModelBounds running = ModelLibrary::drawnBounds(*renderer);
    // The soldier is not turned, so its legs swing along z and the stride shows as extra depth.
    // The half unit of margin keeps a slight sway from passing as a run.
    EXPECT_GT(running.max.z - running.min.z, still.max.z - still.min.z + 0.5f) << "a stride is long";
}

TEST_F(ModelLibraryTest, DeadBodyLiesAsItsChildrenLie) {
    // The body is tipped 90 degrees about x and lies at height 0.3, with the head at the same
    // height 0.9 further along z. The root itself stays upright, so the children alone describe
    // the fall.
    SceneObject& s = soldier({0, 0, 0}, {90, 0, 0}, {0, 0.3f, 0}, {0, 0.3f, 0.9f});
    engine.step();
    const Model& m = *ModelLibrary::find("soldier");
    // The children have left their standing places, so the rest pose no longer applies and the
    // bounds must come from where they are now.
    EXPECT_FALSE(ModelLibrary::childrenAtRest(m, s));
    const ModelBounds b = ModelLibrary::drawnBounds(*renderer);
    // A standing soldier reaches about 2.05, so this limit fails if the model ignores its
    // children.
    EXPECT_LT(b.max.y, 0.75f) << "flat on the ground";
    EXPECT_GT(b.max.z - b.min.z, 1.6f) << "at full length";
    EXPECT_TRUE(inside(b, {0, 0.3f, 0.9f})) << "the head where the Head child is";
}

TEST_F(ModelLibraryTest, PlainShapeIsBoundedAroundItsCollider) {
    auto root = std::make_shared<SceneObject>("Post");
    root->setLocalPosition({2, 0, 0});
    auto* r = root->addComponent<Renderer>();
    r->shape = RendererShape::Capsule;
    // Only the centre is set. The checks below then imply a height of 2 and a radius of 0.5 by
    // default: y runs from 1 - 1 = 0 to 1 + 1 = 2, and x starts at 2 - 0.5 = 1.5.
    root->addComponent<CapsuleCollider>()->center = {0, 1, 0};
    scene->addRoot(root);
    engine.step();
    const ModelBounds b = ModelLibrary::drawnBounds(*r);
    EXPECT_NEAR(b.min.y, 0.0f, 1e-4f);
    EXPECT_NEAR(b.max.y, 2.0f, 1e-4f);
    EXPECT_NEAR(b.min.x, 1.5f, 1e-4f);
    // With neither model nor shape nothing is drawn, and the bounds are empty although the
    // collider is still there.
    r->shape = RendererShape::None;
    EXPECT_TRUE(ModelLibrary::drawnBounds(*r).empty);
}

// Compares floats exactly, as a kept box must equal a fresh one and not merely come close. When
// both are empty their corners are left out of the comparison.
bool sameBox(const ModelLibrary::DrawnBox& a, const ModelLibrary::DrawnBox& b) {
    return a.model == b.model && a.frame == b.frame && a.local.empty == b.local.empty &&
           (a.local.empty || (a.local.min == b.local.min && a.local.max == b.local.max));
}

// A kept box is worked out again whenever something it comes from changed, and is then the box
// drawnBox gives; while nothing did, it is kept.
TEST_F(ModelLibraryTest, AKeptBoxFollowsWhatItComesFrom) {
    // The soldier gets a parent so that later cases can move and turn it from above, without
    // touching the soldier's own transform.
    auto squad = std::make_shared<SceneObject>("Squad");
    scene->addRoot(squad);
    SceneObject& s = soldier({1, 0, 4});
    s.setParent(squad.get());
    // Null until the case that adds the collider. The lambdas capture it by reference, so the
    // later cases see the pointer set there and must stay behind it.
    BoxCollider* crate = nullptr;
    // Looked up before the table runs, because one case renames this child and a search for "Body"
    // would then fail.
    SceneObject* body = s.find("Body");
    engine.step();
    ModelLibrary::KeptBox kept;
    // Nothing has been kept yet, so the first call has to work the box out and report true.
    ASSERT_TRUE(ModelLibrary::keep(*renderer, kept));
    // Changes add up from case to case. The shape case, for example, matters only because the one
    // before it cleared the model, and the clip can play on only because it was started just
    // before.
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"the object moves", [&] { s.setLocalPosition(glm::vec3(2, 0, 4)); }},
        {"it turns", [&] { s.setLocalEulerAngles(glm::vec3(0, 40, 0)); }},
        {"its parent moves", [&] { squad->setLocalPosition(glm::vec3(0, 0, 3)); }},
        {"a child its bones follow moves", [&] { body->setLocalEulerAngles(glm::vec3(80, 0, 0)); }},
        {"that child takes another name", [&] { body->setName("Torso"); }},
        {"a clip starts", [&] { anim->play("Run"); }},
        {"the clip plays on", [&] { engine.step(0.1); }},
        {"the animation is switched off", [&] { anim->setEnabled(false); }},
        {"another model", [&] { renderer->model = "officer"; }},
        {"a model of a thing, fitted to no collider", [&] { renderer->model = "crate"; }},
        {"the thing moves", [&] { s.setLocalPosition(glm::vec3(3, 0, 4)); }},
        {"a box collider to fit", [&] { crate = s.addComponent<BoxCollider>(); }},
        {"the box collider grows", [&] { crate->size = glm::vec3(2, 1, 1); }},
        {"no model: the plain shape around the collider", [&] { renderer->model = ""; }},
        {"another shape", [&] { renderer->shape = RendererShape::Sphere; }},
        {"the collider's centre moves", [&] { crate->center = glm::vec3(0, 1, 0); }},
        {"its parent turns", [&] { squad->setLocalEulerAngles(glm::vec3(0, 0, 30)); }},
    };
    for (const auto& c : changes) {
        c.make();
        // True means the box was worked out again. The next check compares it with a freshly
        // computed one, so noticing a change but keeping old values fails too.
        EXPECT_TRUE(ModelLibrary::keep(*renderer, kept)) << c.change;
        EXPECT_TRUE(sameBox(kept.box(), ModelLibrary::drawnBox(*renderer))) << c.change;
        // A second call with nothing changed must report false; otherwise a box rebuilt on every
        // call would pass the two checks above.
        EXPECT_FALSE(ModelLibrary::keep(*renderer, kept)) << c.change << ", then nothing";
    }
}

} // namespace modeltest
