#pragma once
// Every process-wide static of the game, by dotted name ("GlobalScripts.CurrLevelIndex"): read,
// written and reset to its process-start value, so a test or scenario starts from a fresh
// process state without starting a process.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Ref.hpp"

namespace platform {

class StaticsRegistry {
  public:
    static StaticsRegistry& instance();

    template <class T> bool add(std::string name, T& variable);

    bool has(std::string_view name) const;
    // The value as JSON: numbers, flags, texts; a reference reads as true while its target exists.
    nlohmann::json read(std::string_view name) const;
    // "" or what is wrong (unknown name, a value of the wrong type).
    std::string write(std::string_view name, const nlohmann::json& value);
    void resetAll();
    std::vector<std::string> names() const;
    // The variable of a whole-number static, for code that may not name its class; null when no
    // such static is registered.
    int* intVariable(std::string_view name) const;

  private:
    struct Entry {
        std::function<nlohmann::json()> read;
        std::function<std::string(const nlohmann::json&)> write;
        std::function<void()> reset;
        int* intAddress = nullptr;
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

template <class T> bool StaticsRegistry::add(std::string name, T& variable) {
    Entry e;
    T start = variable;
    e.reset = [&variable, start] { variable = start; };
    if constexpr (std::is_same_v<T, bool>) {
        e.read = [&variable] { return nlohmann::json(variable); };
        e.write = [&variable](const nlohmann::json& v) -> std::string {
            if (!v.is_boolean()) return "expects true or false";
            variable = v.get<bool>();
            return {};
        };
    } else if constexpr (std::is_same_v<T, int>) {
        e.intAddress = &variable;
        e.read = [&variable] { return nlohmann::json(variable); };
        e.write = [&variable](const nlohmann::json& v) -> std::string {
            if (!v.is_number_integer() || v.get<long long>() < INT32_MIN || v.get<long long>() > INT32_MAX)
                return "expects a 32-bit whole number";
            variable = v.get<int>();
            return {};
        };
    } else if constexpr (std::is_same_v<T, float>) {
        e.read = [&variable] { return nlohmann::json(variable); };
        e.write = [&variable](const nlohmann::json& v) -> std::string {
            if (!v.is_number()) return "expects a number";
            variable = v.get<float>();
            return {};
        };
    } else if constexpr (std::is_same_v<T, std::string>) {
        e.read = [&variable] { return nlohmann::json(variable); };
        e.write = [&variable](const nlohmann::json& v) -> std::string {
            if (!v.is_string()) return "expects a text";
            variable = v.get<std::string>();
            return {};
        };
    } else {
        // References (single-instance statics): readable as set or not, only clearable.
        e.read = [&variable] { return nlohmann::json(variable.exists()); };
        e.write = [&variable](const nlohmann::json& v) -> std::string {
            if (!v.is_null()) return "a reference can only be set to null";
            variable.reset();
            return {};
        };
    }
    entries_[std::move(name)] = std::move(e);
    return true;
}

} // namespace platform

// In a game source file: FS_REGISTER_STATIC(GlobalScripts, CurrLevelIndex)
#define FS_REGISTER_STATIC(CLASS, MEMBER)                                                                              \
    [[maybe_unused]] static const bool fs_static_##CLASS##_##MEMBER =                                                  \
        ::platform::StaticsRegistry::instance().add(#CLASS "." #MEMBER, CLASS::MEMBER);
