/*
 * Builds the printable type name of a field by visiting the variant inside its FieldRef. Plain
 * values have fixed words, component references, records and custom types give the name they
 * carry, and enumerations and arrays compose one. The field's value is not read, so an empty array
 * or unset reference works too.
 */
#include "platform/core/Field.hpp"

namespace platform {

std::string fieldTypeName(const FieldRef& ref) {
    struct Namer {
        std::string operator()(int*) const { return "int"; }
        std::string operator()(float*) const { return "float"; }
        std::string operator()(bool*) const { return "bool"; }
        std::string operator()(std::string*) const { return "text"; }
        std::string operator()(glm::vec2*) const { return "vec2"; }
        std::string operator()(glm::vec3*) const { return "vec3"; }
        std::string operator()(glm::vec4*) const { return "vec4"; }
        std::string operator()(const ObjectRefField&) const { return "object"; }
        std::string operator()(const ComponentRefField& f) const { return std::string(f.typeName); }
        std::string operator()(const AssetField& f) const { return assetKindName(f.kind); }
        std::string operator()(const PrefabField&) const { return "prefab"; }
        // Names easy and hard give enum(easy|hard), and an empty list gives enum().
        std::string operator()(const EnumField& f) const {
            std::string s = "enum(";
            for (std::size_t i = 0; i < f.names.size(); ++i) {
                // Appended piece by piece: "|" + name builds a temporary that GCC 12 at -O3 wrongly
                // reports as an overlapping copy (-Wrestrict).
                if (i) s += '|';
                s += f.names[i];
            }
            return s + ")";
        }
        // A vector of int gives [int]; an element type that typeLabel does not know gives [value].
        std::string operator()(const ArrayField& f) const { return std::string("[") + f.elementType + "]"; }
        std::string operator()(const RecordField& f) const { return f.typeName; }
        std::string operator()(const BindingsField&) const { return "[binding]"; }
        std::string operator()(const CustomField& f) const { return f.typeName; }
    };
    // An alternative added to the slot needs an overload in Namer, or this does not compile.
    return std::visit(Namer{}, ref.slot);
}

} // namespace platform
