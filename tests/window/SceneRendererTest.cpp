// The renderer's gather of what to draw, which needs no GL context: it keeps its list of what is
// on from frame to frame, and follows what the scene switches, renames, moves and hangs elsewhere.

#include "window/SceneRenderer.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Platform.hpp"
#include "platform/data/SceneFile.hpp"
#include "platform/render/Renderer.hpp"

namespace {

// A camera at the origin looking along +z; a capsule drawn as three meshes, a rock drawn from its
// collider alone, and a crate whose renderer draws the collider under it.
constexpr const char* kScene = R"({"scene": "Gather", "objects": [
    {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera"}]},
    {"name": "Post", "position": [0, 0, 10], "components": [{"type": "Renderer", "fields": {"shape": "capsule"}}]},
    {"name": "Rock", "position": [3, 0, 10], "components": [{"type": "BoxCollider"}]},
    {"name": "Crate", "position": [-3, 0, 10], "components": [{"type": "Renderer"}],
     "children": [{"name": "Lid", "components": [{"type": "BoxCollider"}]}]}]})";

TEST(SceneRendererTest, TheGatherFollowsWhatTheSceneSwitchesRenamesAndMoves) {
    platform::Engine engine;
    std::vector<std::string> errors;
    auto loaded = platform::SceneFile::loadText(engine, kScene, "gather.json", "Gather", 0, errors);
    ASSERT_TRUE(loaded) << ::testing::PrintToString(errors);
    platform::Scene& scene = *loaded;
    engine.setScene(std::move(loaded));
    window::SceneRenderer renderer(window::GlslDialect::Desktop330);
    const auto gather = [&] {
        renderer.gather(scene, {1280, 720}, {1280, 720});
        return renderer.gathered();
    };
    auto* post = scene.find("Post")->getComponent<platform::Renderer>();
    EXPECT_EQ(gather(), 5u) << "the capsule's three meshes, the rock, the crate";
    EXPECT_EQ(gather(), 5u) << "the same again";
    post->setEnabled(false);
    EXPECT_EQ(gather(), 2u) << "the capsule switched off";
    post->setEnabled(true);
    post->model = "rock";
    EXPECT_EQ(gather(), 3u) << "drawn as a model, one instance";
    post->model = "";
    EXPECT_EQ(gather(), 5u) << "its plain shape again";
    scene.find("Rock")->setParent(scene.find("Crate"));
    EXPECT_EQ(gather(), 4u) << "the rock hangs under the crate, whose renderer draws it";
    scene.find("Crate/Lid")->setParent(nullptr);
    EXPECT_EQ(gather(), 5u) << "the lid taken off the crate is drawn from its collider";
    scene.find("Post")->setLocalPosition({0, 0, -20});
    EXPECT_EQ(gather(), 2u) << "the capsule behind the eye";
}

} // namespace
