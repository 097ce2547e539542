// Edge smoothing after drawing: the anti-aliasing of the sdl_gl backend where multisampling is
// too dear (a rasteriser running on the CPU pays for every sample). SdlGlBackend draws the
// picture single-sampled and, at the end of frame phase 8, copies the part where meshes are into
// a texture of that part's size and draws it back through a filter that blends each pixel on a luma
// edge with its neighbour across the edge, by how near the pixel lies to the edge's ends. Flat
// areas and faint edges stay as they are.
#pragma once

#include <string>

#include "platform/backends/sdl_gl/GlApi.h"
#include "platform/backends/sdl_gl/GlShaders.h"

namespace tessera::gl {

// True when `renderer` (GL_RENDERER's text; null is false) names a rasteriser that runs on the
// CPU: "llvmpipe", "softpipe", "SwiftShader" or a "software rasterizer", in any case.
bool IsSoftwareRasteriser(const char* renderer);

// The pass's program, in the common subset of both dialects (see GlShaders.h).
extern const char* const kEdgeSmoothVertex;
extern const char* const kEdgeSmoothFragment;

class EdgeSmoother {
public:
    EdgeSmoother() = default;
    ~EdgeSmoother();  // needs the context current, like every GL object's owner here
    EdgeSmoother(const EdgeSmoother&) = delete;
    EdgeSmoother& operator=(const EdgeSmoother&) = delete;

    // Builds the program; false with the compiler's log in `error`.
    [[nodiscard]] bool Init(Dialect dialect, std::string* error);
    // Filters the pixels `rect` of the RGBA colour of framebuffer `target` (0: the window's
    // back buffer), `width` × `height` pixels in all, in place; the rest stays as it is. Pixels
    // at the rectangle's border see it as the picture's end.
    // Leaves depth test, blending, culling and scissor off, and no program, VAO or texture bound.
    void Apply(GLuint target, PixelRect rect, int width, int height);

private:
    GLuint program_ = 0, vao_ = 0;
    // What the filter reads, the rectangle's pixels: the target cannot be read while drawn into.
    GLuint copy_ = 0;
    int copyWidth_ = 0, copyHeight_ = 0;
    GLint boundsAt_ = -1, originAt_ = -1;
};

}  // namespace tessera::gl
