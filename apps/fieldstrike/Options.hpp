#pragma once
// A subcommand's options, written `--name VALUE` or `--name=VALUE`, each at most once.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Options {
  public:
    // Reads `args`, accepting only the option names in `known` (without the dashes). Returns "" or
    // what is wrong, naming the option: "unknown option --sead", "--seed needs a value".
    std::string parse(const std::vector<std::string>& args, std::initializer_list<std::string_view> known);

    // The option's value, or null when it was not given.
    const std::string* find(std::string_view name) const;

  private:
    std::vector<std::pair<std::string, std::string>> values_;
};
