/*
 * Prints the reference from the live component registry. All the words are resolved to types
 * first, so an unknown name ends the command before a type is printed. For each type a throwaway
 * instance is made, its fields are flattened into rows of text, and the rows are printed in
 * aligned columns, followed by the operations of the type and its bases.
 */
#include "ComponentsCommand.hpp"

#include <algorithm>
#include <memory>
#include <variant>

#include "platform/core/ComponentType.hpp"
#include "platform/core/LogicComponent.hpp"
#include "platform/data/FieldJson.hpp"

namespace {

// Text as wide as the column or wider comes back whole, never cut.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// One field's line as finished text, gathered before printing because the column widths depend on
// all the rows.
struct Row {
    std::string indent, name, type, value, kind, description;
};

// A record's fields go under the field that holds it, so a scene writer sees their names.
void addRows(const std::vector<platform::NamedField>& fields, const std::string& indent, std::vector<Row>& rows) {
    // Each level of nesting adds two spaces and the descent stops at an indent of 8, so the
    // deepest rows lie four levels below the component's own fields.
    for (const auto& f : fields) {
        rows.push_back({indent, f.name, platform::fieldTypeName(f.ref), platform::fieldToJson(f.ref).dump(),
                        platform::fieldKindName(f.kind), std::string(f.description)});
        const platform::RecordField* record = std::get_if<platform::RecordField>(&f.ref.slot);
        // Declared out here because `record` may point into it until the recursive call below.
        platform::FieldRef element;
        // The array's own row is already made, so its value column shows the true default even
        // when an element is added here.
        if (const auto* array = std::get_if<platform::ArrayField>(&f.ref.slot)) {
            // An element made on the throwaway instance shows the record's defaults.
            if (array->size(array->vec) == 0) array->resize(array->vec, 1);
            element = array->at(array->vec, 0);
            record = std::get_if<platform::RecordField>(&element.slot);
        }
        // A record that holds records of its own kind would go on for ever.
        if (record && indent.size() < 8) addRows(platform::listFields(*record), indent + "  ", rows);
    }
}

// Measures each column over all rows, nested ones included, before printing. The indent counts
// towards the name's width, which keeps the later columns straight: a name of 5 letters at indent
// 2 takes 7.
void printFields(const std::vector<Row>& rows, std::ostream& out) {
    std::size_t nameWidth = 0, typeWidth = 0, valueWidth = 0, kindWidth = 0;
    for (const auto& r : rows) {
        nameWidth = std::max(nameWidth, r.indent.size() + r.name.size());
        typeWidth = std::max(typeWidth, r.type.size());
        valueWidth = std::max(valueWidth, r.value.size());
        kindWidth = std::max(kindWidth, r.kind.size());
    }
    out << "  fields\n";
    for (const auto& r : rows)
        out << "    " << padded(r.indent + r.name, nameWidth + 2) << padded(r.type, typeWidth + 2)
            << padded(r.value, valueWidth + 2) << padded(r.kind, kindWidth + 2) << r.description << "\n";
}

// Climbs from the type through its bases, so its own operations come first and inherited ones are
// marked with the type that declares them.
void printOperations(const platform::ComponentType& type, std::ostream& out) {
    std::vector<std::pair<std::string, std::string>> rows; // signature, description
    for (const platform::ComponentType* t = &type; t; t = t->base)
        for (const auto& op : t->operations) {
            std::string description(op.description);
            if (t != &type)
                description += std::string(description.empty() ? "" : " ") + "(from " + std::string(t->name) + ")";
            // An operation without an argument is shown with empty parentheses.
            rows.emplace_back(std::string(op.name) + "(" +
                                  (op.arg == platform::ArgType::None ? "" : platform::argTypeName(op.arg)) + ")",
                              description);
        }
    if (rows.empty()) return;
    std::size_t width = 0;
    for (const auto& [signature, description] : rows) width = std::max(width, signature.size());
    out << "  operations\n";
    for (const auto& [signature, description] : rows)
        out << "    " << padded(signature, width + 2) << description << "\n";
}

void printType(const platform::ComponentType& type, std::ostream& out) {
    out << type.name;
    if (type.base) out << " : " << type.base->name;
    if (!type.description.empty()) out << " -- " << type.description;
    out << "\n";
    // Defaults are read from a fresh instance, so they are what a scene gets when it sets nothing.
    std::shared_ptr<platform::LogicComponent> fresh = type.create();
    std::vector<Row> rows;
    addRows(platform::listFields(*fresh), "", rows);
    if (!rows.empty()) printFields(rows, out);
    printOperations(type, out);
}

} // namespace

int runComponents(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto& registry = platform::ComponentRegistry::instance();
    std::vector<const platform::ComponentType*> types;
    // Words are handled in order and the first that settles the matter wins: `--help` after an
    // unknown name is not reached.
    for (const auto& arg : args) {
        if (arg == "--help" || arg == "-h") {
            out << "usage: fieldstrike components [TYPE...]\n";
            return 0;
        }
        if (arg.starts_with("-")) {
            err << "fieldstrike components: unknown option " << arg << "\nusage: fieldstrike components [TYPE...]\n";
            return 2;
        }
        const platform::ComponentType* type = registry.find(arg);
        if (!type) {
            err << "fieldstrike components: no component type named \"" << arg << "\"\n";
            return 1;
        }
        types.push_back(type);
    }
    // Named types keep the order they were given in, repeats included; without names the order is
    // the registry's.
    if (args.empty()) types = registry.all();
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (i) out << "\n";
        printType(*types[i], out);
    }
    return 0;
}
