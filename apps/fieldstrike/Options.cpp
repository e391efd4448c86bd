/*
 * Turns the words into name and value pairs, stopping at the first mistake. `parse` looks names up
 * with `find` in the very list it is filling, which is how a repeat is caught.
 */
#include "Options.hpp"

std::string Options::parse(const std::vector<std::string>& args, std::initializer_list<std::string_view> known,
                           std::initializer_list<std::string_view> flags) {
    values_.clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!arg.starts_with("--") || arg.size() == 2) return "unexpected argument \"" + arg + "\"";
        std::string name = arg.substr(2);
        std::string value;
        bool inlineValue = false;
        // Splits at the first `=`, so `--log=a=b` gives the name `log` and the value `a=b`.
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
            inlineValue = true;
        }
        bool isKnown = false, isFlag = false;
        for (std::string_view k : known) isKnown = isKnown || k == name;
        for (std::string_view f : flags) isFlag = isFlag || f == name;
        if (!isKnown && !isFlag) return "unknown option --" + name;
        if (find(name)) return "--" + name + " is given twice";
        if (isFlag) {
            if (inlineValue) return "--" + name + " takes no value";
            values_.emplace_back(std::move(name), std::string());
            continue;
        }
        if (!inlineValue) {
            // A following option is not a value: "--save --seed 3" forgot the file.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return "--" + name + " needs a value";
            // Steps over the value, so the loop does not read it as an option.
            value = args[++i];
        }
        // Catches `--seed=` as well as an empty word; only flags are stored with an empty value.
        if (value.empty()) return "--" + name + " needs a value";
        values_.emplace_back(std::move(name), std::move(value));
    }
    return {};
}

// The pointer leads into `values_`, so the next `parse` makes it invalid.
const std::string* Options::find(std::string_view name) const {
    for (const auto& [n, v] : values_)
        if (n == name) return &v;
    return nullptr;
}
