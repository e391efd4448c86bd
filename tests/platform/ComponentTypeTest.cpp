// Operations by name: a class's own before its base's, the variant that fits whether an argument
// comes, and nothing for a name no table has.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/LogicComponent.hpp"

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

} // namespace
