#pragma once
// The OpenGL entry points the renderer uses: OpenGL 3.3 core on the desktop (through libepoxy),
// OpenGL ES 3 in a browser. The renderer sticks to what both have.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
