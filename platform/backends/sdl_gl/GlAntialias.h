// Edge smoothing after drawing: the anti-aliasing of the sdl_gl backend where multisampling is
// too dear (a rasteriser running on the CPU pays for every sample). SdlGlBackend draws the
// picture single-sampled into a texture and, at the end of frame phase 8, runs one full-screen
// triangle that blends each pixel on a luma edge with its neighbour across the edge, by how near
// the pixel lies to the edge's ends. Flat areas and faint edges are copied as they are.
#pragma once

#include <epoxy/gl.h>

#include <string>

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
    // Filters `picture` (an RGBA texture of `width` × `height` pixels, one level) into the
    // colour of framebuffer `target` of the same size (0: the window's), which must not be
    // `picture`'s.
    // Leaves depth test, blending, culling and scissor off, and no program, VAO or texture bound.
    void Apply(GLuint picture, GLuint target, int width, int height);

private:
    GLuint program_ = 0, vao_ = 0;
};

}  // namespace tessera::gl
