// The GL the renderer calls: on the desktop through a loader, in the browser WebGL2, whose
// calls are the ES 3.0 set. Every call the renderer makes exists in both.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
// After gl3.h: the extension's names, which the ES 3.0 header leaves out.
#include <GLES2/gl2ext.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace tessera::gl {

// Whether the context offers the extension, by its GL name ("GL_EXT_...").
bool HasExtension(const char* name);
// The name of what draws: a browser reports the rasteriser under it only through a debug
// extension, its GL_RENDERER being the browser's own name.
std::string RendererName();

}  // namespace tessera::gl
