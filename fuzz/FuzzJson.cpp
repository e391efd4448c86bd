// Fuzz target: the JSON reader and the 32-bit conversions over every value it gives.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/data/JsonReader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const platform::JsonResult r = platform::parseJson(text, "fuzz.json");
    if (!r.ok()) {
        if (!r.value.is_null()) __builtin_trap(); // a failed parse gives no value
        return 0;
    }
    // Walk the value without recursion, converting each number as the loaders would.
    std::vector<const nlohmann::json*> todo{&r.value};
    while (!todo.empty()) {
        const nlohmann::json* v = todo.back();
        todo.pop_back();
        if (v->is_structured())
            for (const auto& child : *v) todo.push_back(&child);
        std::string why;
        (void)platform::toInt32(*v, &why);
        (void)platform::toFloat32(*v, &why);
    }
    // What was accepted is valid JSON and reads back the same.
    const platform::JsonResult again = platform::parseJson(r.value.dump(), "again");
    if (!again.ok() || again.value != r.value) __builtin_trap();
    return 0;
}
