#pragma once
// The web build's GL: WebGL 2 through Emscripten's GLES 3.0 headers, under libepoxy's name
// so that the desktop renderer compiles unchanged. The renderer keeps to the GLES 3.0 subset.
#include <GLES3/gl3.h>
