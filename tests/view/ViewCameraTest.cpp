#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/Platform.hpp"
#include "platform/render/Camera.hpp"
#include "view/ViewCamera.hpp"

// What the window draws at a pixel is what a tap there points at: projecting a point along the
// engine's ray through a pixel lands back on that pixel, for a turned and zoomed camera.
TEST(ViewCamera, ProjectsOntoThePixelWhoseRayPointsThere) {
    platform::Engine engine;
    auto scene = std::make_unique<platform::Scene>(engine, "View", 0);
    auto eye = std::make_shared<platform::SceneObject>("Eye");
    eye->setTag("MainCamera");
    eye->setLocalPosition({3, 2, -7});
    eye->setLocalEulerAngles({12, 130, 0});
    auto* camera = scene->addRoot(eye)->addComponent<platform::Camera>();
    camera->fieldOfView = 23.0f;
    platform::Scene& s = *scene;
    engine.setScene(std::move(scene));

    const glm::vec2 screen{1280, 720};
    const view::ViewCamera view = view::ViewCamera::of(s, screen);
    ASSERT_EQ(view.camera, camera);
    for (glm::vec2 pixel : {glm::vec2(640, 360), glm::vec2(10, 700), glm::vec2(1200, 40), glm::vec2(300, 500)}) {
        const glm::vec3 point = eye->position() + camera->screenDirection(pixel, screen) * 40.0f;
        const auto drawn = view.project(point, screen);
        ASSERT_TRUE(drawn.has_value());
        EXPECT_NEAR(drawn->x, pixel.x, 0.05f);
        EXPECT_NEAR(drawn->y, pixel.y, 0.05f);
    }
    EXPECT_FALSE(view.project(eye->position() - eye->forward() * 5.0f, screen).has_value()) << "behind the eye";
}

TEST(ViewCamera, ASceneWithoutACameraIsSeenFromTheOriginAlongZ) {
    platform::Engine engine;
    auto scene = std::make_unique<platform::Scene>(engine, "Menu", 0);
    platform::Scene& s = *scene;
    engine.setScene(std::move(scene));
    const view::ViewCamera view = view::ViewCamera::of(s, {800, 600});
    EXPECT_EQ(view.camera, nullptr);
    const auto centre = view.project({0, 0, 30}, {800, 600});
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, 400.0f, 1e-3f);
    EXPECT_NEAR(centre->y, 300.0f, 1e-3f);
    // +x is to the right on the screen, +y up.
    EXPECT_GT(view.project({5, 5, 30}, {800, 600})->x, 400.0f);
    EXPECT_GT(view.project({5, 5, 30}, {800, 600})->y, 300.0f);
}
