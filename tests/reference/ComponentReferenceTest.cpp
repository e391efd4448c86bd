// `fieldstrike components` is the scene writer's reference: every type the game binary registers
// says what it is, what each field holds and what each operation does. This program links exactly
// what the game binary links, so the test components of the other tests are not in its registry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

#include "fieldstrike/ComponentsCommand.hpp"
#include "platform/core/ComponentType.hpp"
#include "platform/core/LogicComponent.hpp"
#include "platform/data/FieldJson.hpp"

namespace {

// Records (an objective, a weapon) describe their own fields; they are printed under the field.
void collectUndescribed(const std::vector<platform::NamedField>& fields, const std::string& owner, int depth,
                        std::vector<std::string>& missing) {
    for (const auto& f : fields) {
        const std::string name = owner + "." + f.name;
        if (f.description.empty()) missing.push_back(name);
        const platform::RecordField* record = std::get_if<platform::RecordField>(&f.ref.slot);
        platform::FieldRef element;
        if (const auto* array = std::get_if<platform::ArrayField>(&f.ref.slot)) {
            if (array->size(array->vec) == 0) array->resize(array->vec, 1);
            element = array->at(array->vec, 0);
            record = std::get_if<platform::RecordField>(&element.slot);
        }
        if (record && depth < 4) collectUndescribed(platform::listFields(*record), name, depth + 1, missing);
    }
}

TEST(ComponentReference, EveryTypeFieldAndOperationIsDescribed) {
    const auto types = platform::ComponentRegistry::instance().all();
    ASSERT_GT(types.size(), 50u); // the engine's, the packages' and the game's
    std::vector<std::string> missing;
    for (const platform::ComponentType* type : types) {
        const std::string name(type->name);
        if (type->description.empty()) missing.push_back(name);
        for (const platform::ComponentType* t = type; t; t = t->base)
            for (const auto& op : t->operations)
                if (op.description.empty()) missing.push_back(std::string(t->name) + "." + std::string(op.name) + "()");
        auto fresh = type->create();
        collectUndescribed(platform::listFields(*fresh), name, 0, missing);
    }
    EXPECT_THAT(missing, testing::IsEmpty());
}

TEST(ComponentReference, PrintsTypeFieldsAndOperationsWithTheirDescriptions) {
    std::ostringstream out, err;
    ASSERT_EQ(runComponents({"SceneLink", "MissionTwoSelection"}, out, err), 0);
    const std::string text = out.str();
    EXPECT_THAT(text, testing::StartsWith(
                          "SceneLink -- Loads a scene of the build list, or goes back, from a button\n"
                          "  fields\n"
                          "    clip      clip  null  scene  Clip played before the load\n"
                          "    fallback  text  \"\"    scene  Scene Back loads when there is no scene to go back to\n"
                          "  operations\n"
                          "    LoadScene(text)      Loads the scene of this name\n"
                          "    LoadSceneIndex(int)  Loads the scene at this build index\n"
                          "    Back()               Goes back to the scene the player came from\n"
                          "\n"
                          "MissionTwoSelection : MissionLevelScreen -- Level screen of mission group 2\n"));
    // Fields of every kind line up, and an inherited operation names the class it comes from.
    EXPECT_THAT(text,
                testing::HasSubstr("    levelOpen      int       0     runtime   Levels of this group unlocked\n"));
    EXPECT_THAT(text,
                testing::HasSubstr("    OnBtnLevel10()  Starts level 10 of the group (from MissionLevelScreen)\n"));
}

// The example in docs/scene-file.md is what the command prints.
TEST(ComponentReference, TheSceneFilePageShowsTheRealOutput) {
    std::ifstream page(std::filesystem::path(FS_SOURCE_DIR) / "docs" / "scene-file.md");
    std::string line, block;
    bool inside = false;
    while (std::getline(page, line)) {
        if (line == "```text" && block.empty())
            inside = true;
        else if (inside && line == "```")
            break;
        else if (inside)
            block += line + "\n";
    }
    std::ostringstream out, err;
    ASSERT_EQ(runComponents({"SceneLink"}, out, err), 0);
    EXPECT_EQ(block, out.str());
}

} // namespace
