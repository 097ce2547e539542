// The renderer's own header, included by its files only: the picture that the collect step
// builds and every pass receives, and the small GL and matrix helpers the passes share.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Math.h"
#include "platform/backends/sdl_gl/GlApi.h"
#include "platform/backends/sdl_gl/GlRenderer.h"
#include "platform/backends/sdl_gl/GlTextures.h"

namespace tessera::gl {

// One mesh in the instance stream of its model.
struct GlRenderer::MeshInstance {
    float row[3][4];
    float tint0[4], emission0[4], tint1[4], emission1[4];
    float layers[2];
    float depth;  // along the camera's view; sorts near first (not read by the shader)
};

// A sprite's quad: its corners are those of the unit square under `model`.
struct GlRenderer::SpriteQuad {
    Mat4 model;  // to the world
    Mat4 mvp;    // to the screen, what it is drawn with
    const Texture* texture = nullptr;
    Color premultiplied;
    bool solid = false;  // no pixel of it lets anything behind show through
    // No pixel of it is on the screen: its picture is not read (the white one stands in), it
    // counts as solid, and it is not drawn.
    bool offScreen = false;
};

// Everything one picture is drawn from, in one value. Collect fills the view and the lists;
// the passes after it fill in only the fields marked with their name, so what a pass may rely
// on is what the passes before it wrote.
struct GlRenderer::Picture {
    // The target: a framebuffer of width × height pixels.
    GLuint target = 0;
    int width = 0, height = 0;

    // The main camera. Without one only the canvases show: nothing in the world can be placed
    // on the screen, so the world's lists stay empty.
    bool hasCamera = false;
    Mat4 view, proj, viewProj;
    Vec3 cameraPos;
    Quat cameraRotation;
    Vec3 cameraForward = Vec3::Forward();
    Color background{0.08f, 0.08f, 0.1f, 1};
    float dt = 0;  // s the particle effects advance, the engine's scaled frame time

    // Opaque meshes, one batch per model in the order the models were first seen, each batch
    // holding one instance at least and sorted nearest first: the depth test then rejects most
    // hidden fragments before shading.
    struct MeshBatch {
        GpuMesh* mesh = nullptr;
        std::vector<MeshInstance> instances;
    };
    std::vector<MeshBatch> opaque;
    // Opaque meshes the camera does not see: they still cast shadows onto those it does. Only
    // their rows are filled.
    std::vector<MeshBatch> shadowOnly;

    // Something drawn in the blended pass.
    struct BlendedItem {
        enum class Kind { Sprite, Text, Particles, Mesh } kind;
        int order = 0;
        float depth = 0;  // distance along the camera's view, far first
        GameObject* object = nullptr;
        MeshInstance mesh{};
        GpuMesh* gpu = nullptr;
    };
    // Lower sorting orders first; within one order the farther first, so blending composes.
    std::vector<BlendedItem> blended;

    std::vector<GameObject*> canvases;  // by sorting order, hierarchy order within one

    // A box round the bounding spheres of every mesh drawn (opaque or see-through); only valid
    // when `anyBounds`.
    Vec3 boundsMin, boundsMax;
    bool anyBounds = false;
    // The same round every opaque mesh, seen or not: what the shadow map is fitted to.
    Vec3 castersMin, castersMax;
    bool anyCasters = false;

    // ChooseBackdrops: the head of `blended` that goes before the meshes, and whether the first
    // of it covers the whole screen.
    std::vector<SpriteQuad> backdrops;
    bool coversScreen = false;

    // ShadowPass: the key light the meshes are shaded with (towards it, in the world), and
    // whether the shadow map shows this picture's meshes.
    Vec3 lightDir;
    bool shadowReady = false;

    // Every pass: what it drew. Collect sets `stats.meshes`.
    RenderStats stats;

    // The distance of `p` along the camera's view.
    float DepthOf(Vec3 p) const { return Dot(p - cameraPos, cameraForward); }
};

namespace render {

// The look of the lit world. Colours are linear; the key light is warm and comes from the
// viewer's upper left, so the board reads the same from every side the player turns it to.
constexpr Vec3 kLightInView{-0.64f, 0.62f, -0.40f};
constexpr Vec3 kLightColor{1.38f, 1.22f, 1.00f};
constexpr Vec3 kSkyColor{0.40f, 0.45f, 0.56f};
constexpr Vec3 kGroundColor{0.22f, 0.19f, 0.17f};

// The picture coordinates of a quad: pictures are stored top row first.
constexpr float kFlipV[4] = {0, 1, 1, -1};
constexpr GLsizei kBoxIndices = 36;  // an occluder box: two triangles a side

inline GLint U(GLuint program, const char* name) {
    return glGetUniformLocation(program, name);
}

inline void SetVec3(GLuint program, const char* name, Vec3 v) {
    glUniform3f(U(program, name), v.x, v.y, v.z);
}

inline void SetMat4(GLuint program, const char* name, const Mat4& m) {
    glUniformMatrix4fv(U(program, name), 1, GL_FALSE, m.m);
}

inline Mat4 Translation(Vec3 t) {
    return Mat4::TRS(t, Quat::Identity(), Vec3::One());
}

inline Mat4 Scaling(Vec3 s) {
    return Mat4::TRS({}, Quat::Identity(), s);
}

inline Color Premultiply(Color c) {
    float a = std::clamp(c.a, 0.0f, 1.0f);
    return {c.r * a, c.g * a, c.b * a, a};
}

// True when nothing of the unit square under `mvp` reaches the screen: its four corners lie
// beyond the same side of the view. Tested in clip space, so it holds for corners behind the
// eye too.
inline bool OffScreen(const Mat4& mvp) {
    bool left = true, right = true, below = true, above = true;
    for (int c = 0; c < 4; ++c) {
        float w = 0;
        const Vec3 clip = mvp.TransformPointW({(c & 1) ? 1.0f : 0.0f, (c & 2) ? 1.0f : 0.0f, 0}, w);
        left = left && clip.x < -w, right = right && clip.x > w;
        below = below && clip.y < -w, above = above && clip.y > w;
    }
    return left || right || below || above;
}

// The corner `i` (0 … 7, one bit an axis) of the box from `lo` to `hi`.
inline Vec3 BoxCorner(Vec3 lo, Vec3 hi, int i) {
    return {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
}

}  // namespace render

}  // namespace tessera::gl
