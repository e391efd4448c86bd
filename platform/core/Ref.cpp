/*
 * Passes word of an empty handle's use to the one hook set for the process, or prints it to stderr
 * while there is none.
 */
#include "platform/core/Ref.hpp"

#include <cstdio>

namespace platform::detail {

namespace {
MissingRefHook g_hook = nullptr;
void* g_context = nullptr;
} // namespace

void setMissingRefHook(MissingRefHook hook, void* context) {
    g_hook = hook;
    g_context = context;
}

void reportMissingRef(const char* typeName) {
    if (g_hook)
        g_hook(g_context, typeName);
    else
        std::fprintf(stderr, "reference to a destroyed or missing %s used\n", typeName);
}

} // namespace platform::detail
