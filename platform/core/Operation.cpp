/*
 * Gives each argument type a fixed label for printing; a value outside the enumeration yields "?"
 * instead of null.
 */
#include "platform/core/Operation.hpp"

namespace platform {

const char* argTypeName(ArgType type) {
    switch (type) {
    case ArgType::None:
        return "none";
    case ArgType::Int:
        return "int";
    case ArgType::Float:
        return "float";
    case ArgType::Bool:
        return "bool";
    case ArgType::Text:
        return "text";
    }
    return "?";
}

} // namespace platform
