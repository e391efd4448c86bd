/*
 * Registers ObjectSwitch with the engine, along with three named operations, Toggle, SwitchOn and
 * SwitchOff, each bound to the member function of that name.
 */
#include "platform/ui/ObjectSwitch.hpp"

using platform::ObjectSwitch;
using platform::op;
FS_ENGINE_COMPONENT(ObjectSwitch, "Turns its target object on, off or over, from a button",
                    op<&ObjectSwitch::Toggle>("Toggle", "Turns the target on when off, off when on"),
                    op<&ObjectSwitch::SwitchOn>("SwitchOn", "Turns the target on"),
                    op<&ObjectSwitch::SwitchOff>("SwitchOff", "Turns the target off"))
