// Shader sources. Rules that keep them valid in both dialects: float literals always carry a
// decimal point (ES has no implicit int-to-float conversion), every sampler type used in a
// fragment shader has a precision statement, attributes and outputs use layout locations.
#include "platform/backends/sdl_gl/GlShaders.h"

#include <vector>

namespace tessera::gl {

// Shader bodies carry no #version line of their own, so one text serves both dialects and this is
// the step that makes it a complete source. Passing a body to the compiler without it would select
// the language's default version, which knows neither layout locations nor in and out variables.
std::string WithVersion(const char* body, Dialect dialect) {
    // The directive has to precede all other code, and ES 3.00 accepts it on the very first line
    // only, so it is put in front rather than written in the body. Its newline ends the directive;
    // the bodies open with a line break too, which leaves just a blank second line.
    return std::string(dialect == Dialect::Es300 ? "#version 300 es\n" : "#version 330 core\n") +
           body;
}

namespace {

// Returns a shader the caller must delete, or 0 on failure with nothing left to delete. The log is
// written only on failure, so on success the caller's string keeps whatever it held.
GLuint Compile(GLenum type, const std::string& source, std::string* log) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    // A null length array means the text is read up to its terminating zero. GL copies the text
    // during this call, so `source` may be a temporary, as it is in BuildProgram.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // glCompileShader reports nothing itself: a bad source only shows in this status.
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // GL's length counts the terminating zero and is 0 when the driver has no message. At
        // least one zeroed char is kept, so an empty log still reads as an empty string instead of
        // running past the buffer.
        std::vector<char> text2(static_cast<size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, text2.data());
        // A null log is allowed and drops the message. The prefix tells the stages apart, since
        // both write to the same string; BuildProgram asks for these two types only.
        if (log)
            *log = std::string(type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + text2.data();
        // The message belongs to the shader object, so it is read before the shader is deleted.
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Compiles both stages, links them and returns a program the caller owns, or 0 with the reason in
// `log`. Every path out releases the shader objects made on the way. It needs a current GL
// context, and the dialect has to match that context.
GLuint BuildProgram(const char* vertex, const char* fragment, Dialect dialect, std::string* log) {
    GLuint vs = Compile(GL_VERTEX_SHADER, WithVersion(vertex, dialect), log);
    // The first failure ends the build, so the log describes one stage and a broken fragment
    // shader goes unreported until the vertex shader compiles.
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, WithVersion(fragment, dialect), log);
    if (!fs) {
        // The vertex shader compiled and is not attached to anything yet, so returning without
        // this would leak it.
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute locations are fixed by the layouts in the sources, so none have to be bound before
    // linking. A name or type mismatch between a vertex output and the fragment input that reads
    // it shows up here, not at compilation.
    glLinkProgram(program);
    // Deleting an attached shader only marks it: GL keeps it until the program goes. Doing so
    // before the status is checked covers success and failure alike.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
        glGetProgramInfoLog(program, length, nullptr, text.data());
        if (log) *log = std::string("link: ") + text.data();
        // This also frees the two shaders marked above, which were still attached.
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// ---------------------------------------------------------------------------------------------
// Meshes: instanced, lit by a warm key light with a shadow map and a sky/ground ambient.
// Instances carry their transform rows and both slots' material parameters (tints already in
// linear space with the renderer's colour multiplied in); the face pictures of every material
// are layers of one texture array, so one draw covers every cube of a model whatever its
// faces. Emission is added after lighting, in display space.
// ---------------------------------------------------------------------------------------------
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aSlot;
layout(location = 4) in vec4 iRow0;
layout(location = 5) in vec4 iRow1;
layout(location = 6) in vec4 iRow2;
layout(location = 8) in vec4 iTint0;
layout(location = 9) in vec4 iEmission0;
layout(location = 10) in vec4 iTint1;
layout(location = 11) in vec4 iEmission1;
layout(location = 12) in vec2 iLayers;

uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vTint;
flat out vec4 vEmission;
out vec3 vShadow;
flat out float vLayer;

void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    // Not normalised here: across a bevel the model's normals vary linearly with their
    // lengths, and only normalising after interpolation shades the bevel as a smooth turn.
    vec3 n = vec3(dot(iRow0.xyz, aNormal), dot(iRow1.xyz, aNormal), dot(iRow2.xyz, aNormal));
    bool second = aSlot > 0.5;
    vTint = second ? iTint1 : iTint0;
    vEmission = second ? iEmission1 : iEmission0;
    vLayer = second ? iLayers.y : iLayers.x;
    vWorld = world;
    vNormal = n;
    vUv = aUv;
    vShadow = (uShadowMatrix * vec4(world + normalize(n) * uShadowNormalOffset, 1.0)).xyz;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Layer -1 means no picture: layer 0 is sampled but ignored. Outside the shadow map `direct` stays
// 1, fully lit. Facing the light the bias is uShadowKernel.y; at 45 degrees the tilt is 1 and adds
// uShadowKernel.z once, at most six times. Shoulder must run before ToDisplay, whose fit holds
// only up to 1: a lit value of 1 gives t = 1, e = 2.667 and 0.7 + 0.3 × 0.625 = 0.8875. The two
// samplers differ in type, so they need separate texture units; MeshUniforms binds the pictures on
// 0 and the shadow map on 1.
const char* const kMeshFragment = R"(
precision highp float;
precision highp sampler2DArray;
precision highp sampler2DShadow;

in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vTint;
flat in vec4 vEmission;
in vec3 vShadow;
flat in float vLayer;

uniform sampler2DArray uFaces;
uniform sampler2DShadow uShadowMap;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uCameraPos;
uniform float uShadowOn;
// One texel of the map in map units; the depth bias for a surface facing the light and what a
// surface's tilt from the light adds to it, in depth units.
uniform vec3 uShadowKernel;
uniform float uPremultiply;

layout(location = 0) out vec4 fragColor;

const vec2 kDiag[4] = vec2[4](vec2(0.707, 0.707), vec2(-0.707, 0.707), vec2(-0.707, -0.707),
                              vec2(0.707, -0.707));

float Tap(vec2 offset, float bias) {
    return texture(uShadowMap, vec3(vShadow.xy + offset, vShadow.z - bias));
}

// A shoulder above 0.7 instead of a hard clip, so lit highlights keep their shape: 1 - e^-t
// with e^t cut after its cubic term, which is as close as a display shows and needs no exp.
vec3 Shoulder(vec3 c) {
    vec3 t = max(c - vec3(0.7), vec3(0.0)) / 0.3;
    vec3 e = vec3(1.0) + t * (vec3(1.0) + t * (vec3(0.5) + t / 6.0));
    return min(c, vec3(0.7)) + 0.3 * (vec3(1.0) - vec3(1.0) / e);
}

// x^(1 / 2.2) on [0, 1] from a square root, within two steps of an 8-bit channel.
vec3 ToDisplay(vec3 x) {
    vec3 s = sqrt(x);
    return s * (vec3(1.2491) + s * -0.48543 + x * 0.24366);
}

void main() {
    vec4 albedo = vTint;
    // Sampled outside the branch: a 2 x 2 block of pixels may span two instances, and
    // derivatives taken where only some of them sample are undefined.
    vec4 picture = texture(uFaces, vec3(vUv, max(vLayer, 0.0)));
    if (vLayer >= 0.0) albedo *= picture;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos - vWorld);

    float direct = 1.0;
    bool inMap = all(greaterThan(vShadow, vec3(0.0))) && all(lessThan(vShadow, vec3(1.0)));
    if (uShadowOn > 0.5 && inMap) {
        // Four compare taps three quarters of a texel off diagonally, each blending 2 x 2
        // texels: a tent over about 3 x 3 texels, so an edge is a soft ramp, not the map's
        // steps. Across the kernel a surface tilted from the light lies nearer to it by the
        // offset times the tilt's tangent, so the bias grows with it (capped, for surfaces
        // turned away, which the light does not reach anyway).
        float c = dot(n, uLightDir);
        float tilt = min(sqrt(max(1.0 - c * c, 0.0)) / max(c, 0.05), 6.0);
        float bias = uShadowKernel.y + uShadowKernel.z * tilt;
        float w = 0.0;
        for (int i = 0; i < 4; ++i) w += Tap(kDiag[i] * (uShadowKernel.x * 1.06), bias);
        direct = w * 0.25;
    }

    float ndl = max(dot(n, uLightDir), 0.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    vec3 h = normalize(uLightDir + v);
    // x^56 as (1 - 7(1 - x))^8 by three squarings, and x^4 by two: the same highlight and rim
    // without the exp and log a pow costs per pixel.
    float g = max(1.0 - 7.0 * (1.0 - max(dot(n, h), 0.0)), 0.0);
    g *= g;
    g *= g;
    g *= g;
    float gloss = g * 0.22 * direct * ndl;
    float r = 1.0 - max(dot(n, v), 0.0);
    r *= r;
    float rim = r * r * 0.12;
    vec3 lit = albedo.rgb * (ambient + uLightColor * ndl * direct) +
               uLightColor * gloss + uSkyColor * rim;

    vec3 display = ToDisplay(Shoulder(lit)) + vEmission.rgb * vEmission.a;
    float a = albedo.a;
    fragColor = vec4(display * mix(1.0, a, uPremultiply), a);
}
)";

// ---------------------------------------------------------------------------------------------
// Shadow map: depth only, from the key light.
// ---------------------------------------------------------------------------------------------
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iRow0;
layout(location = 5) in vec4 iRow1;
layout(location = 6) in vec4 iRow2;
uniform mat4 uLightViewProj;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    gl_Position = uLightViewProj * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
}
)";

// Depth comes from the rasteriser, so main has nothing to do, but ES still needs a fragment stage
// to link. DepthPass also uses this program, with the camera's matrix in uLightViewProj, on a
// target that has colour; it masks colour writes there because a shader without outputs leaves the
// colour undefined.
const char* const kShadowFragment = R"(
precision highp float;
void main() {}
)";

// ---------------------------------------------------------------------------------------------
// Textured quads: world sprites, 3D text and the canvas. Textures hold premultiplied alpha and
// uColor is premultiplied, so one blend mode (one, one minus source alpha) serves all of them.
// ---------------------------------------------------------------------------------------------
const char* const kQuadVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform mat4 uMvp;
uniform vec4 uUvRect;
out vec2 vUv;
void main() {
    vUv = uUvRect.xy + aCorner * uUvRect.zw;
    gl_Position = uMvp * vec4(aCorner, 0.0, 1.0);
}
)";

// The product of two premultiplied colours is premultiplied again: a half-covered white texel
// (0.5, 0.5, 0.5, 0.5) times half-opaque red (0.5, 0, 0, 0.5) gives (0.25, 0, 0, 0.25). To fade a
// quad, all four channels of uColor must therefore be scaled, not the alpha alone.
const char* const kQuadFragment = R"(
precision highp float;
precision highp sampler2D;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * uColor;
}
)";

// ---------------------------------------------------------------------------------------------
// Particles: one instanced quad per particle, turned to face the camera in view space. A
// particle with a stretch follows its velocity on screen (sparks). Colours are premultiplied
// and additive particles carry alpha 0, so additive and blended particles share one draw.
// ---------------------------------------------------------------------------------------------
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCenterSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec4 iAxisStretch;
layout(location = 4) in vec2 iSpinTile;
uniform mat4 uView;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 center = uView * vec4(iCenterSize.xyz, 1.0);
    float half_ = iCenterSize.w * 0.5;
    vec2 offset;
    if (iAxisStretch.w > 0.0) {
        vec2 d = (uView * vec4(iAxisStretch.xyz, 0.0)).xy;
        float l = length(d);
        d = l > 1e-5 ? d / l : vec2(1.0, 0.0);
        vec2 side = vec2(-d.y, d.x);
        offset = d * aCorner.x * half_ * (1.0 + iAxisStretch.w) + side * aCorner.y * half_ * 0.45;
    } else {
        float c = cos(iSpinTile.x);
        float s = sin(iSpinTile.x);
        offset = mat2(c, s, -s, c) * aCorner * half_;
    }
    float tile = iSpinTile.y;
    vec2 origin = vec2(mod(tile, 2.0), floor(tile / 2.0)) * 0.5;
    vUv = origin + (aCorner * 0.5 + 0.5) * 0.5;
    vColor = iColor;
    gl_Position = uProj * vec4(center.xy + offset, center.z, 1.0);
}
)";

// Only the atlas's alpha is read, as a shape that scales all four channels, so a colour with alpha
// 0 stays at alpha 0 and simply adds to what is behind it. The vertex stage picks one of 2 x 2
// tiles: tile 3 starts at (0.5, 0.5). Its corners have to run from -1 to 1 to span exactly one
// tile, unlike the quad shader's, which run from 0 to 1.
const char* const kParticleFragment = R"(
precision highp float;
precision highp sampler2D;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uAtlas, vUv).a;
}
)";

// Lists every pair by name for callers that go through them all. The sources are bodies without a
// version line, so they have to pass through WithVersion, as BuildProgram does. `count` is written
// unconditionally and must not be null.
const ShaderPair* AllShaders(int* count) {
    // Static, so the returned pointer stays valid after the call and the caller must not free it.
    // The count is taken from the array's size, so a new row needs no other change here.
    static const ShaderPair kAll[] = {
        {"mesh", kMeshVertex, kMeshFragment},
        {"shadow", kShadowVertex, kShadowFragment},
        {"quad", kQuadVertex, kQuadFragment},
        {"particle", kParticleVertex, kParticleFragment},
    };
    *count = static_cast<int>(sizeof(kAll) / sizeof(kAll[0]));
    // The array turns into a plain pointer here and loses its length, which is why the count is
    // handed back separately.
    return kAll;
}

}  // namespace tessera::gl
