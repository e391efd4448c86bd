#pragma once
// What the engine knows of a component class: its name, how to make one, its operations.
// Every class registers one with FS_REGISTER_COMPONENT in its source file.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Operation.hpp"

namespace platform {

class LogicComponent;

struct ComponentType {
    std::string_view name;
    std::shared_ptr<LogicComponent> (*create)() = nullptr;
    std::vector<Operation> operations;
    const ComponentType* base = nullptr; // operations of a shared base class
    bool drawsGui = false;               // has an onDrawGui moment
    bool ticks = true;                   // has an onTick moment
    bool lateTicks = true;               // has an onLateTick moment
    std::string_view description = {};   // one line for `fieldstrike components`

    // By name, through a hashed index of this type's and its bases' operations (a delayed call
    // names its operation every time it is scheduled, so no walk of the tables).
    const Operation* findOperation(std::string_view opName) const;
    // Where a class has two operations of one name (one bare, one taking an argument), the one
    // that fits whether the caller has an argument; otherwise the first of that name.
    const Operation* findOperation(std::string_view opName, bool withArg) const;

    struct OperationIndex;
    // Built at the first look-up; the tables never change after that.
    mutable std::shared_ptr<const OperationIndex> operationIndex = {};

  private:
    const OperationIndex& index() const;
};

// Every registered component type, by name: the engine's, the packages' and the game's.
class ComponentRegistry {
  public:
    static ComponentRegistry& instance();
    bool add(const ComponentType& type);
    const ComponentType* find(std::string_view name) const;
    std::vector<const ComponentType*> all() const; // sorted by name

  private:
    ComponentRegistry();
    std::map<std::string, const ComponentType*, std::less<>> types_;
};

namespace detail {
// A registration's arguments after the class: its description (a string) and its operations.
struct TypeParts {
    std::string_view description;
    std::vector<Operation> operations;
};
inline void addTypePart(TypeParts& parts, std::string_view description) { parts.description = description; }
inline void addTypePart(TypeParts& parts, const Operation& operation) { parts.operations.push_back(operation); }
template <class... A> TypeParts typeParts(const A&... args) {
    TypeParts parts;
    (addTypePart(parts, args), ...);
    return parts;
}
} // namespace detail

// Lists the engine's and the packages' own types; they live in a static library, where
// self-registration from a source file nothing names would be dropped by the linker.
void registerEngineTypes(ComponentRegistry& registry);

} // namespace platform

// Inside a component class: declares its type descriptor.
#define FS_COMPONENT(T)                                                                                                \
  public:                                                                                                              \
    static const ::platform::ComponentType& staticType();                                                              \
    const ::platform::ComponentType& type() const override { return staticType(); }                                    \
                                                                                                                       \
  private:

#define FS_DEFINE_COMPONENT_TYPE(T, BASE_TYPE, ...)                                                                    \
    const ::platform::ComponentType& T::staticType() {                                                                 \
        static const ::platform::detail::TypeParts parts = ::platform::detail::typeParts(__VA_ARGS__);                 \
        static const ::platform::ComponentType type{                                                                   \
            #T,                                                                                                        \
            []() -> std::shared_ptr<::platform::LogicComponent> { return std::make_shared<T>(); },                     \
            parts.operations,                                                                                          \
            BASE_TYPE,                                                                                                 \
            !std::is_same_v<decltype(&T::onDrawGui), void (::platform::LogicComponent::*)()>,                          \
            !std::is_same_v<decltype(&T::onTick), void (::platform::LogicComponent::*)()>,                             \
            !std::is_same_v<decltype(&T::onLateTick), void (::platform::LogicComponent::*)()>,                         \
            parts.description};                                                                                        \
        return type;                                                                                                   \
    }

// In a game source file: defines the descriptor with its one-line description and its operations,
// and registers it.
//   FS_REGISTER_COMPONENT(MainMenu, "The main menu's buttons.", op<&MainMenu::Play>("Play", "..."), ...)
#define FS_REGISTER_COMPONENT(T, ...)                                                                                  \
    FS_DEFINE_COMPONENT_TYPE(T, nullptr __VA_OPT__(, ) __VA_ARGS__)                                                    \
    [[maybe_unused]] static const bool fs_registered_##T =                                                             \
        ::platform::ComponentRegistry::instance().add(T::staticType());

// The same for a class whose operations extend those of a registered base class.
#define FS_REGISTER_DERIVED_COMPONENT(T, BASE, ...)                                                                    \
    FS_DEFINE_COMPONENT_TYPE(T, &BASE::staticType() __VA_OPT__(, ) __VA_ARGS__)                                        \
    [[maybe_unused]] static const bool fs_registered_##T =                                                             \
        ::platform::ComponentRegistry::instance().add(T::staticType());

// For the engine's own types, listed in registerEngineTypes instead.
#define FS_ENGINE_COMPONENT(T, ...) FS_DEFINE_COMPONENT_TYPE(T, nullptr __VA_OPT__(, ) __VA_ARGS__)
