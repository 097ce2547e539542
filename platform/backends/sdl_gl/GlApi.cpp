/*
 * Answers two questions about the current GL context, whether it offers an extension and what
 * draws for it, once for the browser and once for the desktop. The browser half walks the
 * extension list by index and asks JavaScript for the renderer's name first, while the desktop
 * half asks the loader and GL directly.
 */
#include "platform/backends/sdl_gl/GlApi.h"

#include <cstring>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <stdlib.h>
#endif

namespace tessera::gl {

#if defined(__EMSCRIPTEN__)

namespace {
// The unmasked renderer of the current WebGL context, or an empty string; malloc'ed.
EM_JS(char*, WebGlRendererName, (), {
    var name = "";
    try {
        var ext = GLctx.getExtension("WEBGL_debug_renderer_info");
        if (ext) name = String(GLctx.getParameter(ext.UNMASKED_RENDERER_WEBGL));
    } catch (e) {
    }
    var size = lengthBytesUTF8(name) + 1;
    var text = _malloc(size);
    stringToUTF8(name, text, size);
    return text;
});
}  // namespace

bool HasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* e =
            reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (e && std::strcmp(e, name) == 0) return true;
    }
    return false;
}

std::string RendererName() {
    char* unmasked = WebGlRendererName();
    std::string name = unmasked ? unmasked : "";
    free(unmasked);
    // An empty name, as when the debug extension is not offered or the script threw, falls through
    // to GL_RENDERER.
    if (!name.empty()) return name;
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return r ? r : "";
}

#else

bool HasExtension(const char* name) {
    return epoxy_has_gl_extension(name);
}

std::string RendererName() {
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return r ? r : "";
}

#endif

}  // namespace tessera::gl
