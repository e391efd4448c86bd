#include "platform/ui/ObjectSwitch.hpp"

using platform::ObjectSwitch;
using platform::op;
FS_ENGINE_COMPONENT(ObjectSwitch, op<&ObjectSwitch::Toggle>("Toggle"), op<&ObjectSwitch::SwitchOn>("SwitchOn"),
                    op<&ObjectSwitch::SwitchOff>("SwitchOff"))
