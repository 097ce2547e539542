// The edge smoothing pass. The shader keeps to the dialect rules at the top of GlShaders.cpp.
#include "platform/backends/sdl_gl/GlAntialias.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace tessera::gl {

bool IsSoftwareRasteriser(const char* renderer) {
    if (!renderer) return false;
    std::string text(renderer);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view name : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer"})
        if (text.find(name) != std::string::npos) return true;
    return false;
}

// One triangle twice the screen's size, so the screen is covered with no diagonal seam and
// no vertex buffer: (-1, -1), (3, -1), (-1, 3).
const char* const kEdgeSmoothVertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Per pixel, seven whole-pixel fetches: a rasteriser on the CPU runs every branch for every
// pixel, pays for each fetch (a filtered one about four times over), and a full-screen copy alone
// costs it about 2 ms at 1080 × 1920; so the code is short, straight and unfiltered.
//  1. The luma of the pixel and its four neighbours. Where their range is below a share of the
//     brightest (relative) or below a floor (dark areas), the pixel is copied: flat areas and
//     the soft inner lines of text and sprites stay as drawn.
//  2. The second differences across rows and across columns say which way the edge runs, and
//     the steeper neighbour across it which side of the pixel it lies on.
//  3. One pixel along the edge each way, the mean of the pixel pair on either side of it is
//     compared with its mean at the pixel: where it leaves by a quarter of the step, the edge
//     ends there. An end not found counts as kFarEnd pixels away: staircase steps of edges near
//     a row or a column are long, and searching further costs two fetches a pixel per step.
//  4. The pixel is blended with its neighbour across the edge by how near it is to the nearer
//     end, when that end bends the way the pixel does (that is the side of a staircase step
//     that needs it). A small share of the local contrast is blended too, for details a pixel
//     thin, kept low so that small text is not smeared.
const char* const kEdgeSmoothFragment = R"(
precision highp float;
precision highp int;
precision highp sampler2D;

uniform sampler2D uPicture;   // the pixels copied, from uOrigin on
uniform ivec2 uOrigin;        // the first pixel copied, in the target
uniform ivec4 uBounds;        // the first and the last pixel of the copy

layout(location = 0) out vec4 oColor;

const float kRelativeThreshold = 0.166;
const float kAbsoluteThreshold = 0.0625;
const float kSubpixelShare = 0.5;
const float kFarEnd = 3.0;

float Luma(vec4 c) { return dot(c.rgb, vec3(0.299, 0.587, 0.114)); }
vec4 At(ivec2 p) { return texelFetch(uPicture, clamp(p, uBounds.xy, uBounds.zw), 0); }
float LumaAt(ivec2 p) { return Luma(At(p)); }

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy) - uOrigin;
    vec4 cM = texelFetch(uPicture, p, 0);
    vec4 cN = At(p + ivec2(0, 1)), cS = At(p - ivec2(0, 1));
    vec4 cE = At(p + ivec2(1, 0)), cW = At(p - ivec2(1, 0));
    float lM = Luma(cM), lN = Luma(cN), lS = Luma(cS), lE = Luma(cE), lW = Luma(cW);
    float lMax = max(max(lM, lN), max(max(lS, lE), lW));
    float lMin = min(min(lM, lN), min(min(lS, lE), lW));
    float range = lMax - lMin;
    if (range < max(kAbsoluteThreshold, lMax * kRelativeThreshold)) {
        oColor = cM;
        return;
    }

    // A horizontal edge: luma changes from row to row.
    bool horizontal = abs(lN + lS - 2.0 * lM) >= abs(lE + lW - 2.0 * lM);
    ivec2 across = horizontal ? ivec2(0, 1) : ivec2(1, 0);
    ivec2 along = horizontal ? ivec2(1, 0) : ivec2(0, 1);
    float lBefore = horizontal ? lS : lW, lAfter = horizontal ? lN : lE;
    bool before = abs(lBefore - lM) >= abs(lAfter - lM);
    if (before) across = -across;
    float lOther = before ? lBefore : lAfter;
    vec4 cOther = horizontal ? (before ? cS : cN) : (before ? cW : cE);
    float edgeLuma = 0.5 * (lM + lOther);
    float endStep = 0.25 * abs(lOther - lM);

    // Each pair shares a pixel with the neighbours fetched above.
    float lA = horizontal ? lW : lS, lB = horizontal ? lE : lN;
    float dA = 0.5 * (lA + LumaAt(p - along + across)) - edgeLuma;
    float dB = 0.5 * (lB + LumaAt(p + along + across)) - edgeLuma;
    float distA = abs(dA) >= endStep ? 1.0 : kFarEnd;
    float distB = abs(dB) >= endStep ? 1.0 : kFarEnd;
    bool nearerA = distA < distB;
    float edgeBlend = 0.5 - min(distA, distB) / (distA + distB);
    if (((nearerA ? dA : dB) < 0.0) == (lM < edgeLuma)) edgeBlend = 0.0;

    float contrast = clamp(abs(0.25 * (lN + lS + lE + lW) - lM) / range, 0.0, 1.0);
    contrast = contrast * contrast * (3.0 - 2.0 * contrast);
    float subpixelBlend = contrast * contrast * kSubpixelShare;

    oColor = mix(cM, cOther, max(edgeBlend, subpixelBlend));
}
)";

EdgeSmoother::~EdgeSmoother() {
    if (program_) glDeleteProgram(program_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (copy_) glDeleteTextures(1, &copy_);
}

bool EdgeSmoother::Init(Dialect dialect, std::string* error) {
    program_ = BuildProgram(kEdgeSmoothVertex, kEdgeSmoothFragment, dialect, error);
    if (!program_) return false;
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uPicture"), 0);
    boundsAt_ = glGetUniformLocation(program_, "uBounds");
    originAt_ = glGetUniformLocation(program_, "uOrigin");
    glUseProgram(0);
    // A core context draws nothing without a vertex array, even one with no attributes.
    glGenVertexArrays(1, &vao_);
    return true;
}

void EdgeSmoother::Apply(GLuint target, PixelRect rect, int width, int height) {
    // Only the rectangle is copied and drawn: on a rasteriser on the CPU a full-screen pass
    // costs milliseconds, and outside the meshes there are no hard edges to smooth.
    const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.x + rect.width, width),
              y1 = std::min(rect.y + rect.height, height);
    if (x1 <= x0 || y1 <= y0) return;
    const int w = x1 - x0, h = y1 - y0;
    glActiveTexture(GL_TEXTURE0);
    // The copy holds only the rectangle, and grows to the largest one yet: the board turning
    // changes it a little every frame, and making the texture again each time would cost more
    // than the pixels it saves.
    if (!copy_ || w > copyWidth_ || h > copyHeight_) {
        if (copy_) glDeleteTextures(1, &copy_);
        copyWidth_ = std::max(w, copyWidth_), copyHeight_ = std::max(h, copyHeight_);
        glGenTextures(1, &copy_);
        glBindTexture(GL_TEXTURE_2D, copy_);
        // One level with a filter that needs no more: the texture is complete for the pass.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, copyWidth_, copyHeight_, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, copy_);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    if (target == 0) glReadBuffer(GL_BACK);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x0, y0, w, h);

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glUseProgram(program_);
    glUniform2i(originAt_, x0, y0);
    glUniform4i(boundsAt_, 0, 0, w - 1, h - 1);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

}  // namespace tessera::gl
