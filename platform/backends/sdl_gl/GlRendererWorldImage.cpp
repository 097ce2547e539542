// The world image (between 8 and 9): a copy of the world's picture without the canvas, kept
// while the world holds still, so that a picture in which only the canvas changed (the play
// clock's second, a pressed button) is a copy and the canvas pass, not the whole world again.
// It is made at the second picture of a still world, so a world that changes in every picture
// (a turning preview) pays no copy; it is as large as the picture.
// Reads and writes: the picture's colour and the renderer's copy of it.
#include "platform/backends/sdl_gl/GlRendererLocal.h"

namespace tessera::gl {

void GlRenderer::KeepWorldImage(GLuint picture, int width, int height) {
    if (width != worldImageWidth_ || height != worldImageHeight_) FreeWorldImage();
    if (!worldImageFbo_) {
        glGenRenderbuffers(1, &worldImageColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, worldImageColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenFramebuffers(1, &worldImageFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, worldImageFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  worldImageColor_);
        worldImageWidth_ = width, worldImageHeight_ = height;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, worldImageFbo_);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, picture);
    worldImageHolds_ = true;
}

void GlRenderer::RestoreWorldImage(GLuint picture, int width, int height) {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, worldImageFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, picture);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, picture);
}

void GlRenderer::FreeWorldImage() {
    if (worldImageFbo_) glDeleteFramebuffers(1, &worldImageFbo_);
    if (worldImageColor_) glDeleteRenderbuffers(1, &worldImageColor_);
    worldImageFbo_ = worldImageColor_ = 0;
    worldImageWidth_ = worldImageHeight_ = 0;
    worldImageHolds_ = false;
}

}  // namespace tessera::gl
