#include "web/WebSaves.hpp"

#include <cstdlib>

#include <emscripten.h>

namespace web {

namespace {

// The page's side is JavaScript, which clang-format would take for C++.
// clang-format off
// The page's state lives in Module.fsSaves: {ready, error, busy, again}.
EM_JS(void, savesMount, (const char* folder), {
    const path = UTF8ToString(folder);
    const saves = Module.fsSaves = {ready: false, error: "", busy: false, again: false};
    try {
        FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        saves.error = "cannot mount " + path + ": " + e;
        saves.ready = true;
        return;
    }
    FS.syncfs(true, function(err) {
        if (err) saves.error = "cannot read the saves kept in this browser: " + err;
        saves.ready = true;
    });
});

EM_JS(int, savesReady, (), { return Module.fsSaves && Module.fsSaves.ready ? 1 : 0; });

EM_JS(char*, savesError, (), {
    const text = Module.fsSaves ? Module.fsSaves.error : "";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// One write at a time; a save made during a write is written when it is done.
EM_JS(void, savesWriteBack, (), {
    const saves = Module.fsSaves;
    if (!saves) return;
    if (saves.busy) {
        saves.again = true;
        return;
    }
    const write = function() {
        saves.busy = true;
        saves.again = false;
        FS.syncfs(false, function(err) {
            saves.busy = false;
            const say = Module.logLine || console.log;
            say(err ? "save: cannot keep the save in this browser: " + err : "save: kept in this browser");
            if (saves.again) write();
        });
    };
    write();
});
// clang-format on

} // namespace

void WebSaves::start() { savesMount(kFolder); }

bool WebSaves::ready() const { return savesReady() != 0; }

std::string WebSaves::readError() const {
    char* text = savesError();
    std::string error = text;
    std::free(text);
    return error;
}

void WebSaves::writeBack() { savesWriteBack(); }

} // namespace web
