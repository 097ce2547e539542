// Blended (pass 8): sprites, 3D texts, particles and see-through meshes in sorted order, over
// the opaque meshes and tested against their depth; and the quads that sprites and texts are.
// Reads: the picture's view, blended items after its backdrops, key light and shadow, `dt`.
// Writes: the target's colour, each particle effect's simulation (advanced by `dt`), draw calls
// and particles into `stats`.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/backends/sdl_gl/GlParticles.h"
#include "platform/backends/sdl_gl/GlRendererLocal.h"

namespace tessera::gl {

using namespace render;

// The matrix takes the unit square, corners 0 to 1, to clip space. Blending, depth and culling are
// left as the caller set them: BackdropPass draws with blending off, BlendedPass with it on. A
// texture id of 0 falls back to the white texture, which gives a quad of plain colour.
void GlRenderer::DrawQuad(const Mat4& mvp, const Texture& texture, Color premultiplied,
                          const float uvRect[4], RenderStats& counts) {
    glUseProgram(quadProgram_);
    SetMat4(quadProgram_, "uMvp", mvp);
    glUniform4fv(U(quadProgram_, "uUvRect"), 1, uvRect);
    glUniform4f(U(quadProgram_, "uColor"), premultiplied.r, premultiplied.g, premultiplied.b,
                premultiplied.a);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.id ? texture.id : textures_.White().id);
    glBindVertexArray(quadVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++counts.drawCalls;
}

// The object must have a SpriteRenderer with a sprite set, since both are dereferenced unchecked.
GlRenderer::SpriteQuad GlRenderer::QuadOf(const GameObject& obj, const Mat4& viewProj) {
    auto& sr = *obj.GetComponent<SpriteRenderer>();
    const SpriteResource& s = *sr.sprite;
    SpriteQuad q;
    // Zero or negative pixels per unit would divide by zero or mirror the sprite, so 100 stands
    // in: 256 pixels then make 2.56 units.
    float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100;
    Vec3 size{s.sizePixels.x / ppu, s.sizePixels.y / ppu, 1};
    // Read right to left: the unit square grows to the sprite's size, then moves so that the
    // pivot, a fraction of that size, lands on the object's origin. A 2 × 1 sprite with pivot
    // (0.5, 0.5) shifts by (-1, -0.5) and spans -1 to 1 across.
    q.model = obj.LocalToWorld() * Translation({-s.pivot.x * size.x, -s.pivot.y * size.y, 0}) *
              Scaling(size);
    q.mvp = viewProj * q.model;
    q.premultiplied = Premultiply(sr.color);
    // A picture beside the view (a page slid aside) is neither read nor held until it shows.
    q.offScreen = OffScreen(q.mvp);
    q.texture = q.offScreen ? &textures_.White() : &textures_.Picture(s.texture);
    // An off-screen sprite has no pixels to blend, so it counts as solid and does not by itself
    // end the run that ChooseBackdrops collects.
    q.solid = q.offScreen || (q.texture->opaque && sr.color.a >= 1);
    return q;
}

void GlRenderer::BlendedPass(Picture& picture) {
    Picture& p = picture;
    // Step is called further down, so without a camera the effects also stand still.
    if (!p.hasCamera) return;
    glEnable(GL_BLEND);
    // Colours arrive already multiplied by alpha, hence the source factor of one. An alpha of 0
    // keeps the whole destination and adds to it: 0.3 over 0.4 gives 0.7.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended items must not hide each other through depth; their sorted order settles what lies
    // on top.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Effects next to each other in the order share one draw: their quads gather here.
    std::vector<ParticleQuad> quads;
    auto flushParticles = [&] {
        if (quads.empty()) return;
        p.stats.particles += static_cast<int>(quads.size());
        glUseProgram(particleProgram_);
        SetMat4(particleProgram_, "uView", p.view);
        SetMat4(particleProgram_, "uProj", p.proj);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures_.ParticleSheet().id);
        glBindVertexArray(particleVao_);
        glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
        // Capacity counts quads and at least doubles: from 100, a run of 120 grows it to 200, a
        // run of 500 to 500. The buffer keeps its name, so the attribute pointers in the vertex
        // array stay valid.
        if (quads.size() > particleCapacity_) {
            particleCapacity_ = std::max(quads.size(), particleCapacity_ * 2);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(particleCapacity_ * sizeof(ParticleQuad)), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(quads.size() * sizeof(ParticleQuad)), quads.data());
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(quads.size()));
        ++p.stats.drawCalls;
        quads.clear();
    };
    // The backdrops at the head of the order are drawn already.
    for (auto it = p.blended.begin() + static_cast<std::ptrdiff_t>(p.backdrops.size());
         it != p.blended.end(); ++it) {
        // ChooseBackdrops adds one entry per item and stops at the first that does not qualify, so
        // its count is the index of the first item left: two backdrops skip items 0 and 1.
        const Picture::BlendedItem& item = *it;
        const auto next = it + 1;
        GameObject& obj = *item.object;
        switch (item.kind) {
            case Picture::BlendedItem::Kind::Sprite: {
                SpriteQuad q = QuadOf(obj, p.viewProj);
                if (q.offScreen) break;
                // A backdrop covers the screen: blending it would read every pixel back for
                // nothing.
                if (q.solid) glDisable(GL_BLEND);
                DrawQuad(q.mvp, *q.texture, q.premultiplied, kFlipV, p.stats);
                if (q.solid) glEnable(GL_BLEND);
                break;
            }
            case Picture::BlendedItem::Kind::Text: {
                auto& tm = *obj.GetComponent<TextMesh>();
                TextAlign align = TextAlign::Center;
                if (tm.anchor == TextMesh::Anchor::UpperLeft ||
                    tm.anchor == TextMesh::Anchor::MiddleLeft)
                    align = TextAlign::Left;
                const Texture& tex =
                    texts_->Get(tm.text, std::clamp(tm.fontSize, 4, 256), tm.bold, align);
                // Without this, DrawQuad would put a white rectangle in place of the missing text.
                if (!tex.id) break;
                // Texture pixels to local units: a character size of 0.5 gives 0.05, so 200 pixels
                // become 10 units.
                float k = tm.characterSize * 0.1f;
                float w = static_cast<float>(tex.width) * k, h = static_cast<float>(tex.height) * k;
                // The offset is the quad's lower left corner with the anchor at the origin. For 10
                // × 2 units, UpperCenter gives (-5, -2), so the text hangs below its origin. An
                // anchor without a case keeps (0, 0).
                float x = 0, y = 0;
                switch (tm.anchor) {
                    case TextMesh::Anchor::UpperLeft:
                        x = 0, y = -h;
                        break;
                    case TextMesh::Anchor::UpperCenter:
                        x = -w / 2, y = -h;
                        break;
                    case TextMesh::Anchor::MiddleLeft:
                        x = 0, y = -h / 2;
                        break;
                    case TextMesh::Anchor::MiddleCenter:
                        x = -w / 2, y = -h / 2;
                        break;
                    case TextMesh::Anchor::LowerCenter:
                        x = -w / 2, y = 0;
                        break;
                }
                Mat4 local = Translation({x, y, 0}) * Scaling({w, h, 1});
                DrawQuad(p.viewProj * obj.LocalToWorld() * local, tex, Premultiply(tm.color),
                         kFlipV, p.stats);
                break;
            }
            case Picture::BlendedItem::Kind::Particles: {
                auto& ps = *obj.GetComponent<ParticleSystem>();
                Mat4 toWorld = obj.LocalToWorld();
                ParticleSimulation& sim = SimulationOf(ps);
                // Stepping comes before the quads are taken, so they show this frame's state. Each
                // Draw that reaches this advances the effect by `dt`.
                sim.Step(ps, toWorld, p.dt);
                sim.AppendQuads(ps, toWorld, quads);
                // The end check must come first, as `next` may not be dereferenced there. With two
                // effects and then a sprite, the first only gathers and the second flushes both,
                // before the sprite is drawn over them.
                if (next == p.blended.end() || next->kind != Picture::BlendedItem::Kind::Particles)
                    flushParticles();
                break;
            }
            case Picture::BlendedItem::Kind::Mesh: {
                // Set again for each mesh, because quads and particles drawn in between switch the
                // program and the texture on unit 0.
                MeshUniforms(p, true);
                glEnable(GL_CULL_FACE);
                // A batch of one: merging with other instances of the model would lose the item's
                // place in the far-to-near order.
                std::vector<MeshInstance> one{item.mesh};
                UploadInstances(*item.gpu, one);
                DrawMeshes(*item.gpu, one, MeshPass::Shade, p.stats);
                glDisable(GL_CULL_FACE);
                break;
            }
        }
    }
    // Depth clears obey this mask too, so it is not left off; blending stays on.
    glDepthMask(GL_TRUE);
}

}  // namespace tessera::gl
