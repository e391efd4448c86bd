#pragma once
// `fieldstrike components [TYPE...]`: the reference for writing scene files — every registered
// component type with its one-line description, its fields (name, type, default, kind,
// description) and its operations (signature, description).

#include <ostream>
#include <string>
#include <vector>

// `args` are the words after `components`: none for every type, or the types to show.
// Exit status 0, or 1 when a named type is not registered, 2 on an option it does not know.
int runComponents(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
