// Canvas (pass 9): screen-space images, texts and buttons over everything, in screen pixels
// with the origin bottom left, laid out by UI::ComputeRect; in hierarchy order, canvas after
// canvas by sorting order.
// Reads: the picture's target, size and canvases. Writes: the target's colour, draw calls into
// `stats`.
#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/backends/sdl_gl/GlRendererLocal.h"

namespace tessera::gl {

using namespace render;

void GlRenderer::DrawCanvasNode(const GameObject& obj, Vec2 screen, const Mat4& ortho,
                                RenderStats& counts) {
    if (!obj.activeSelf()) return;
    if (obj.GetComponent<UIRect>()) {
        ScreenRect r = UI::ComputeRect(obj, screen);
        if (auto* img = obj.GetComponent<UIImage>(); img && img->enabled) {
            ScreenRect d = r;
            if (img->preserveAspect && img->sprite && img->sprite->sizePixels.y > 0 && r.h > 0) {
                float aspect = img->sprite->sizePixels.x / img->sprite->sizePixels.y;
                if (r.w / r.h > aspect) {
                    d.w = r.h * aspect;
                    d.x = r.x + (r.w - d.w) * 0.5f;
                } else {
                    d.h = r.w / aspect;
                    d.y = r.y + (r.h - d.h) * 0.5f;
                }
            }
            const Mat4 mvp = ortho * Translation({d.x, d.y, 0}) * Scaling({d.w, d.h, 1});
            // A picture beside the screen (a page slid aside) is neither read nor held until
            // it shows.
            if (!OffScreen(mvp))
                DrawQuad(mvp,
                         img->sprite ? textures_.Picture(img->sprite->texture) : textures_.White(),
                         Premultiply(img->color), kFlipV, counts);
        }
        if (auto* txt = obj.GetComponent<UIText>(); txt && txt->enabled && !txt->text.empty()) {
            float k = UI::ScaleFactor(screen);
            int px = std::clamp(
                static_cast<int>(std::lround(static_cast<float>(txt->fontSize) * k)), 4, 512);
            TextAlign align = txt->align == UIText::Align::Left    ? TextAlign::Left
                              : txt->align == UIText::Align::Right ? TextAlign::Right
                                                                   : TextAlign::Center;
            const Texture& tex = texts_->Get(txt->text, px, txt->bold, align);
            if (tex.id) {
                float w = static_cast<float>(tex.width), h = static_cast<float>(tex.height);
                float x = align == TextAlign::Left    ? r.x
                          : align == TextAlign::Right ? r.x + r.w - w
                                                      : r.x + (r.w - w) * 0.5f;
                float y = r.y + (r.h - h) * 0.5f;
                // Whole pixels keep small text crisp.
                x = std::round(x), y = std::round(y);
                DrawQuad(ortho * Translation({x, y, 0}) * Scaling({w, h, 1}), tex,
                         Premultiply(txt->color), kFlipV, counts);
            }
        }
    }
    for (const GameObject* child : obj.children()) DrawCanvasNode(*child, screen, ortho, counts);
}

void GlRenderer::CanvasPass(Picture& picture) {
    Picture& p = picture;
    if (p.canvases.empty()) return;
    Vec2 screen{static_cast<float>(p.width), static_cast<float>(p.height)};
    Mat4 ortho = Mat4::OrthoLH(0, screen.x, 0, screen.y, -1, 1);
    // The world's picture may have been resolved or smoothed into the target since the world's
    // passes bound it.
    glBindFramebuffer(GL_FRAMEBUFFER, p.target);
    glViewport(0, 0, p.width, p.height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const GameObject* c : p.canvases) DrawCanvasNode(*c, screen, ortho, p.stats);
}

}  // namespace tessera::gl
