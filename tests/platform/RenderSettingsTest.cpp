// Graphics quality levels: a fixed list, clamped, logged and kept across scene loads.

#include <memory>

#include <gtest/gtest.h>

#include "platform/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderSettings.hpp"

namespace rendertest {

using namespace platform;

// The level read back and the history both hold the value after clamping to 0 to 5, so 9 counts as
// 5 and -1 as 0. The log names the number asked for only when it differs from the level set.
TEST(RenderSettings, QualityLevelIsClampedLoggedAndRecorded) {
    Engine engine;
    auto& render = engine.service<RenderSettings>();
    EXPECT_EQ(render.qualityLevel(), 0);
    render.setQualityLevel(2);
    EXPECT_EQ(engine.log().lines().back(), "graphics quality level 2 (Medium)");
    render.setQualityLevel(9);
    EXPECT_EQ(render.qualityLevel(), 5);
    EXPECT_EQ(engine.log().lines().back(), "graphics quality level 5 (Ultra), asked for 9");
    render.setQualityLevel(-1);
    EXPECT_EQ(render.qualityHistory(), (std::vector<int>{2, 5, 0}));

    render.setQualityLevel(3);
    // The service is looked up again after the scene change, and level 3 shows that it belongs to
    // the engine and not to the scene.
    engine.setScene(std::make_unique<Scene>(engine, "Other", -1));
    EXPECT_EQ(engine.service<RenderSettings>().qualityLevel(), 3);
}

TEST(Camera, MainIsTheEnabledCameraTaggedMainCamera) {
    Engine engine;
    auto scene = std::make_unique<Scene>(engine, "Cams", -1);
    auto plain = std::make_shared<SceneObject>("Plain");
    plain->addComponent<Camera>();
    auto tagged = std::make_shared<SceneObject>("Main");
    tagged->setTag("MainCamera");
    auto* main = tagged->addComponent<Camera>();
    auto taggedNoCamera = std::make_shared<SceneObject>("Speaker");
    taggedNoCamera->setTag("MainCamera");
    // The tagged object without a camera goes in first, so a search that stopped at the first
    // matching tag would come back empty.
    scene->addRoot(taggedNoCamera);
    scene->addRoot(plain);
    SceneObject* mainObject = scene->addRoot(tagged);
    // Moving the unique_ptr leaves the Scene where it is, so this reference stays good once the
    // engine owns it.
    Scene& s = *scene;
    engine.setScene(std::move(scene));
    EXPECT_EQ(Camera::main(s), main) << "found past a tagged object without a camera";
    // With the tagged object inactive, the untagged camera on Plain must not step in for it.
    mainObject->setActive(false);
    EXPECT_EQ(Camera::main(s), nullptr);
}

} // namespace rendertest
