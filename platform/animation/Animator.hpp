#pragma once
// A state-machine animator, headless: its float, bool and int parameters, which the game sets and
// reads. A parameter the scene did not declare, or one of another kind, is logged (once per
// name) and left alone; reading it gives 0 or false.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/LogicComponent.hpp"
#include "platform/animation/AnimatorParameters.hpp"

namespace platform {

class Animator final : public LogicComponent {
    FS_COMPONENT(Animator)
  public:
    AnimatorParameters parameters;

    void describe(FieldVisitor& v) override;

    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;

    // How often the game set that parameter.
    int setCount(std::string_view name) const;

  private:
    AnimatorParameters::Parameter* writable(std::string_view name, AnimatorParameters::Kind kind);
    const AnimatorParameters::Parameter* readable(std::string_view name, AnimatorParameters::Kind kind) const;
    void complain(std::string_view name, AnimatorParameters::Kind kind,
                  const AnimatorParameters::Parameter* found) const;

    // Names already complained about: a plane sets its parameters every few frames.
    mutable std::vector<std::string> reported_;
};

} // namespace platform
