#include "frontend/MissionOneSelection.hpp"

#include <cmath>

#include "frontend/NumberText.hpp"
#include "frontend/SceneOrder.hpp"

namespace game {

void MissionOneSelection::describe(platform::FieldVisitor& v) {
    MissionLevelScreen::describe(v);
    v.required("loadingSlider", loadingSlider, "Loading progress bar");
    v.required("loadingText", loadingText, "Loading percentage label");
}

std::string MissionOneSelection::percentText(float barValue) {
    // Halves round away from zero, as the label's number format does.
    return "<size=35>" + std::to_string(std::lround(barValue * 100.0f)) + "%</size>";
}

void MissionOneSelection::LoadScene() { startRoutine(loadSceneRoutine()); }

platform::StepRoutine MissionOneSelection::loadSceneRoutine() {
    co_await platform::nextFrame();
    auto load = scenes().loadAsync(SceneOrder::kLevelScene);
    load->allowSceneActivation = false;
    log("Pro :" + numberText(load->progress()));
    // A cancelled load (another load came first, or the scene is unknown) will never be done.
    while (!load->isDone() && !load->cancelled()) {
        loadingSlider->setValue(loadingSlider->value + clock().deltaTime() * kBarRate);
        loadingText->text = percentText(loadingSlider->value);
        // The bar must be full, exactly: a slider of another range never lets the level in this way.
        if (load->progress() >= 0.9f && loadingSlider->value == 1.0f) load->allowSceneActivation = true;
        co_await platform::nextFrame();
    }
}

} // namespace game

using game::MissionLevelScreen;
using game::MissionOneSelection;
FS_REGISTER_DERIVED_COMPONENT(MissionOneSelection, MissionLevelScreen,
                              "Level screen of mission group 1, with a loading bar",
                              platform::op<&MissionOneSelection::LoadScene>(
                                  "LoadScene", "Loads the level scene in the background, filling the bar"))
