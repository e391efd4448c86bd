#pragma once
// A component's callable operations, declared once per class: the same table serves button
// bindings, delayed calls and the scenario runner's `call` step.

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace platform {

class LogicComponent;

enum class ArgType { None, Int, Float, Bool, Text };
const char* argTypeName(ArgType type);

// The argument a binding or a call carries: nothing, or one number, flag or text.
using OpArg = std::variant<std::monostate, int, float, bool, std::string>;

struct Operation {
    std::string_view name;
    ArgType arg = ArgType::None;
    void (*call)(LogicComponent& self, const OpArg& arg) = nullptr;
    bool argIsSceneName = false;       // `fieldstrike check` looks a bound text argument up in the build list
    std::string_view description = {}; // one line for `fieldstrike components`
};

namespace detail {
template <class M> struct MethodTraits;
template <class C> struct MethodTraits<void (C::*)()> {
    using Class = C;
    static constexpr ArgType arg = ArgType::None;
};
template <class C, class A> struct MethodTraits<void (C::*)(A)> {
    using Class = C;
    using Arg = std::remove_cvref_t<A>;
    static constexpr ArgType arg = std::is_same_v<Arg, int>           ? ArgType::Int
                                   : std::is_same_v<Arg, float>       ? ArgType::Float
                                   : std::is_same_v<Arg, bool>        ? ArgType::Bool
                                   : std::is_same_v<Arg, std::string> ? ArgType::Text
                                                                      : ArgType::None;
    static_assert(arg != ArgType::None, "an operation takes no argument or one int, float, bool or std::string");
};

// Converts a stored argument to the one the operation takes; numbers convert between int and float.
template <class A> A argAs(const OpArg& arg) {
    if constexpr (std::is_same_v<A, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) return *s;
        return {};
    } else {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<A>(*i);
        if (auto* f = std::get_if<float>(&arg)) return static_cast<A>(*f);
        if (auto* b = std::get_if<bool>(&arg)) return static_cast<A>(*b);
        return A{};
    }
}
} // namespace detail

// op<&MainMenu::Play>("Play", "opens the mode screen")
template <auto Method> constexpr Operation op(std::string_view name, std::string_view description = {}) {
    using Traits = detail::MethodTraits<decltype(Method)>;
    using C = typename Traits::Class;
    Operation o;
    o.name = name;
    o.arg = Traits::arg;
    o.description = description;
    o.call = [](LogicComponent& self, const OpArg& arg) {
        auto& obj = static_cast<C&>(self);
        if constexpr (Traits::arg == ArgType::None) {
            (void)arg;
            (obj.*Method)();
        } else {
            (obj.*Method)(detail::argAs<typename Traits::Arg>(arg));
        }
    };
    return o;
}

// An operation whose text argument names a scene of the build list:
// sceneOp<&SceneLink::LoadScene>("LoadScene", "loads the named scene")
template <auto Method> constexpr Operation sceneOp(std::string_view name, std::string_view description = {}) {
    static_assert(detail::MethodTraits<decltype(Method)>::arg == ArgType::Text, "a scene is named by a text");
    Operation o = op<Method>(name, description);
    o.argIsSceneName = true;
    return o;
}

} // namespace platform
