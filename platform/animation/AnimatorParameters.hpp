#pragma once
// The parameters of a state-machine animator, by name, each a float, a bool or an int. Scene
// data writes them as {"Speed": {"float": 0.5}, "Open": {"bool": false}, "AnimNum": {"int": 2}}.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

struct AnimatorParameters {
    static constexpr const char* kTypeName = "AnimatorParameters";

    enum class Kind { Float, Bool, Int };
    struct Parameter {
        std::string name;
        Kind kind = Kind::Float;
        float f = 0.0f;
        bool b = false;
        int i = 0;
        int sets = 0; // how often the game set it
    };
    std::vector<Parameter> list;

    Parameter* find(std::string_view name);
    const Parameter* find(std::string_view name) const;
    // Adds one, or changes the kind of the one of that name.
    Parameter& declare(std::string_view name, Kind kind);

    // "" or what is wrong; nothing changes on an error.
    std::string fromJson(const nlohmann::json& j);
    nlohmann::json toJson() const;
};

const char* kindName(AnimatorParameters::Kind kind);

} // namespace platform
