// The renderer's shaders and the helpers that build programs from them. Each source is written
// once, in the common subset of GLSL 3.30 core and GLSL ES 3.00: only the version line that
// WithVersion puts in front differs, so the phone build compiles the very same text.
#pragma once

#include <string>

#include "platform/backends/sdl_gl/GlApi.h"

namespace tessera::gl {

enum class Dialect { Core330, Es300 };

// Pixels of a framebuffer, counted from the bottom left as GL counts them.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
};

// The source with its version line.
std::string WithVersion(const char* body, Dialect dialect);

// Compiles and links a program; 0 and the compiler's log in `log` on failure.
GLuint BuildProgram(const char* vertex, const char* fragment, Dialect dialect, std::string* log);

struct ShaderPair {
    const char* name;
    const char* vertex;
    const char* fragment;
};
// Every program of the renderer, for building and for the dialect check of the tests.
const ShaderPair* AllShaders(int* count);

// Attribute locations shared by the mesh and shadow programs (see the mesh shader).
namespace loc {
constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kSlot = 3;
constexpr GLuint kRow0 = 4, kRow1 = 5, kRow2 = 6;
constexpr GLuint kTint0 = 8, kEmission0 = 9, kTint1 = 10, kEmission1 = 11, kLayers = 12;
}  // namespace loc

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

}  // namespace tessera::gl
