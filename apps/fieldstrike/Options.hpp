#pragma once
// A subcommand's options, written `--name VALUE` or `--name=VALUE`, each at most once; flags are
// written `--name` alone.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Options {
  public:
    // Reads `args`, accepting only the option names in `known` (without the dashes). Returns "" or
    // what is wrong, naming the option: "unknown option --sead", "--seed needs a value".
    // `flags` are the names that take no value.
    std::string parse(const std::vector<std::string>& args, std::initializer_list<std::string_view> known,
                      std::initializer_list<std::string_view> flags = {});

    // The option's value, or null when it was not given ("" for a flag that was).
    const std::string* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }

  private:
    std::vector<std::pair<std::string, std::string>> values_;
};
