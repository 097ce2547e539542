// Backdrops (passes 2 and 5): the solid sprites at the head of the blended order that lie
// behind every mesh, drawn first and with no depth test, or copied in from a kept picture of
// them when they fill the screen; then the target's clear.
// ChooseBackdrops reads the picture's view, blended items and mesh bounds; writes `backdrops`
// and `coversScreen`.
// BackdropPass reads the target, `backdrops`, `coversScreen` and the background; writes the
// target's colour and depth, the kept backdrop picture, and draw calls into `stats`.
#include <algorithm>
#include <cmath>

#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/backends/sdl_gl/GlRendererLocal.h"

namespace tessera::gl {

using render::kFlipV;

void GlRenderer::ChooseBackdrops(Picture& picture) {
    Picture& p = picture;
    p.backdrops.clear();
    p.coversScreen = false;
    if (!p.hasCamera || !settings.backdropsFirst) return;
    // The farthest any mesh reaches: a backdrop wholly beyond it is hidden wherever a mesh is
    // drawn whether it comes first or after, and only what comes first can go without the
    // depth test.
    float meshFar = -1e30f;
    if (p.anyBounds)
        for (int i = 0; i < 8; ++i)
            meshFar = std::max(meshFar, p.DepthOf(render::BoxCorner(p.boundsMin, p.boundsMax, i)));
    for (size_t n = 0;
         n < p.blended.size() && p.blended[n].kind == Picture::BlendedItem::Kind::Sprite; ++n) {
        SpriteQuad q = QuadOf(*p.blended[n].object, p.viewProj);
        if (!q.solid) break;
        Vec2 screen[4];
        bool inFront = true;
        float nearest = 1e30f;
        for (int c = 0; c < 4; ++c) {
            const Vec3 unit{(c == 1 || c == 2) ? 1.0f : 0.0f, c >= 2 ? 1.0f : 0.0f, 0};
            nearest = std::min(nearest, p.DepthOf(q.model.TransformPoint(unit)));
            float w = 0;
            Vec3 clip = q.mvp.TransformPointW(unit, w);
            inFront = inFront && w > 1e-6f;
            if (w > 1e-6f) screen[c] = {clip.x / w, clip.y / w};
        }
        if (nearest <= meshFar) break;
        if (n == 0 && inFront) {
            // The corners run round the quad, so each screen corner must lie on the same side
            // of all four edges.
            p.coversScreen = true;
            float turn = 0;
            for (int c = 0; c < 4; ++c) {
                Vec2 a = screen[c], b = screen[(c + 1) % 4];
                for (Vec2 s : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
                    float side = (b.x - a.x) * (s.y - a.y) - (b.y - a.y) * (s.x - a.x);
                    if (turn == 0) turn = side;
                    if (side * turn <= 0) p.coversScreen = false;
                }
            }
        }
        p.backdrops.push_back(q);
    }
}

void GlRenderer::BackdropPass(Picture& picture) {
    Picture& p = picture;
    glBindFramebuffer(GL_FRAMEBUFFER, p.target);
    // Backdrops that fill the screen usually stay as they are from one picture to the next while
    // the board turns in front of them: they are copied in, a plain copy of memory on a CPU
    // rasteriser where drawing them samples a picture for every pixel.
    const bool copied = p.coversScreen && settings.backdropCopy && CopyBackdrops(p);
    glViewport(0, 0, p.width, p.height);
    glDepthMask(GL_TRUE);
    glClearColor(p.background.r, p.background.g, p.background.b, 1);
    glClear(p.coversScreen ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (p.backdrops.empty() || copied) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    for (const SpriteQuad& q : p.backdrops)
        if (!q.offScreen) DrawQuad(q.mvp, *q.texture, q.premultiplied, kFlipV, p.stats);
    glDepthMask(GL_TRUE);
}

bool GlRenderer::CopyBackdrops(Picture& picture) {
    const std::vector<SpriteQuad>& quads = picture.backdrops;
    const int width = picture.width, height = picture.height;
    // A backdrop that hangs from a still camera comes out of the matrices a few last bits
    // different each frame: that is far below a pixel and must not count as a move.
    auto same = [](const SpriteQuad& a, const DrawnBackdrop& b) {
        if (a.texture->id != b.texture || a.premultiplied != b.premultiplied) return false;
        float scale = 0, change = 0;
        for (int i = 0; i < 16; ++i) {
            scale = std::max(scale, std::abs(a.mvp.m[i]));
            change = std::max(change, std::abs(a.mvp.m[i] - b.mvp.m[i]));
        }
        return change <= scale * 1e-5f;
    };
    bool changed = backdropsSeenWidth_ != width || backdropsSeenHeight_ != height ||
                   quads.size() != backdropsDrawn_.size();
    for (size_t i = 0; !changed && i < quads.size(); ++i)
        changed = !same(quads[i], backdropsDrawn_[i]);
    // Backdrops seen for the first time are drawn in place: the copy pays only from their
    // second picture on, and a picture taken once (a screenshot) never holds one.
    if (changed) {
        backdropsDrawn_.clear();
        for (const SpriteQuad& q : quads)
            backdropsDrawn_.push_back({q.texture->id, q.mvp, q.premultiplied});
        backdropsSeenWidth_ = width, backdropsSeenHeight_ = height;
        backdropCopyHolds_ = false;
        return false;
    }
    if (backdropWidth_ != width || backdropHeight_ != height) {
        if (!backdropFbo_) glGenFramebuffers(1, &backdropFbo_);
        if (backdropColor_) glDeleteRenderbuffers(1, &backdropColor_);
        glGenRenderbuffers(1, &backdropColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, backdropColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, backdropFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  backdropColor_);
        backdropWidth_ = width, backdropHeight_ = height;
        backdropCopyHolds_ = false;
    }
    if (!backdropCopyHolds_) {
        glBindFramebuffer(GL_FRAMEBUFFER, backdropFbo_);
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        for (const SpriteQuad& q : quads)
            if (!q.offScreen) DrawQuad(q.mvp, *q.texture, q.premultiplied, kFlipV, picture.stats);
        backdropCopyHolds_ = true;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, backdropFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, picture.target);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    ++picture.stats.drawCalls;
    glBindFramebuffer(GL_FRAMEBUFFER, picture.target);
    return true;
}

}  // namespace tessera::gl
