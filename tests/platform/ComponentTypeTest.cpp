// Operations by name: a class's own before its base's, the variant that fits whether an argument
// comes, and nothing for a name no table has. Components by type: a final class, a base class,
// and a final class that keeps its base's type.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/LogicComponent.hpp"
#include "platform/core/SceneObject.hpp"

namespace {

using namespace platform;

class Switchboard : public LogicComponent {
    FS_COMPONENT(Switchboard)
  public:
    std::string last;
    void Reset() { last = "Reset"; }
    void BaseReset() { last = "BaseReset"; }
    void BaseOnly() { last = "BaseOnly"; }
    void Set() { last = "Set"; }
    void SetTo(int v) { last = "SetTo " + std::to_string(v); }
};
FS_ENGINE_COMPONENT(Switchboard)

TEST(ComponentTypeTest, OperationsAreFoundOwnFirstAndByWhetherAnArgumentComes) {
    const ComponentType base{
        "Base", nullptr, {op<&Switchboard::BaseReset>("Reset"), op<&Switchboard::BaseOnly>("BaseOnly")}};
    const ComponentType derived{
        "Derived",
        nullptr,
        {op<&Switchboard::Set>("Set"), op<&Switchboard::SetTo>("Set"), op<&Switchboard::Reset>("Reset")},
        &base};
    struct Case {
        const char* name;
        std::optional<bool> withArg; // none: the plain look-up
        const char* ran;             // what the found operation does with 7, or null for none found
    };
    const Case cases[] = {
        {"Reset", std::nullopt, "Reset"}, {"Reset", true, "Reset"},
        {"Set", std::nullopt, "Set"},     {"Set", false, "Set"},
        {"Set", true, "SetTo 7"},         {"BaseOnly", std::nullopt, "BaseOnly"},
        {"BaseOnly", true, "BaseOnly"},   {"Nope", std::nullopt, nullptr},
        {"Nope", true, nullptr},          {"", std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.withArg ? (*c.withArg ? " with arg" : " bare") : ""));
        const Operation* found = c.withArg ? derived.findOperation(c.name, *c.withArg) : derived.findOperation(c.name);
        if (!c.ran) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        Switchboard board;
        found->call(board, OpArg{7});
        EXPECT_EQ(board.last, c.ran);
    }
    EXPECT_EQ(base.findOperation("Set"), nullptr) << "a base does not see what derives from it";
}

class Plain : public LogicComponent {
    FS_COMPONENT(Plain)
};
FS_ENGINE_COMPONENT(Plain)

class Sealed final : public LogicComponent {
    FS_COMPONENT(Sealed)
};
FS_ENGINE_COMPONENT(Sealed)

// Declares no type of its own: it is a Plain to scene files, but still a class of its own here.
class PlainMark final : public Plain {};

TEST(ComponentTypeTest, ComponentsAreFoundByTheirClassTheirBaseAndNotByAKin) {
    SceneObject o("Holder");
    auto* plain = o.addComponent<Plain>();
    auto* mark = o.addComponent<PlainMark>();
    auto* sealed = o.addComponent<Sealed>();
    EXPECT_EQ(o.getComponent<Sealed>(), sealed);
    EXPECT_EQ(o.getComponent<PlainMark>(), mark) << "the first Plain is no PlainMark";
    EXPECT_EQ(o.getComponent<Plain>(), plain);
    EXPECT_EQ(o.getComponents<Plain>(), (std::vector<Plain*>{plain, mark}));
    EXPECT_EQ(o.getComponent<Switchboard>(), nullptr);
}

} // namespace
