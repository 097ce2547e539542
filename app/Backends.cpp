/*
 * Picks, opens and then drives the backend a command runs on. Open stores the choice first, then
 * either builds the headless backend itself or leaves the work to OpenGl, which reads that stored
 * choice. The backend is owned once, by backend_; headless_ and gl_ are plain pointers to the same
 * object, at most one of them set, and later calls test them to see what they can do.
 * TESSERA_HAS_WINDOW selects one of two sets of definitions for the GL-dependent methods, so a
 * member added to one set is needed in the other too.
 */
#include "app/Backends.h"

#include <cstdio>

#include "platform/backends/headless/HeadlessBackend.h"

#if TESSERA_HAS_WINDOW
#include "app/WindowSizeMemory.h"
#include "platform/backends/sdl_gl/SdlGlBackend.h"
#endif

namespace tessera {

BackendChoice ChooseBackend(const Options& o, BackendUse use) {
    using K = BackendKind;
    switch (use) {
        case BackendUse::Screen:
            // One flag decides both fields: --headless gives fixed frames, a window gives the
            // game's pace.
            return {o.headless ? K::Headless : K::Window, o.headless};
        case BackendUse::Picture:
            return {K::Offscreen, true};
        case BackendUse::Headless:
            return {K::Headless, true};
        case BackendUse::Bot:
            // Tested before the screenshot, so --window together with --screenshot still opens a
            // window, at the game's pace.
            if (o.window) return {K::Window, false};
            return {o.screenshot.empty() ? K::Headless : K::Offscreen, true};
        case BackendUse::Script:
            // Unlike the bot's window, a script's window keeps fixed frames.
            return {o.window ? K::Window : K::Headless, true};
        case BackendUse::ScriptWithPictures:
            return {o.window ? K::Window : K::Offscreen, true};
    }
    // Reached only by a value outside the enumerators; the defaults give headless with fixed
    // frames.
    return {};
}

std::unique_ptr<OpenedBackend> OpenedBackend::Open(const Options& o, BackendUse use) {
    // Uses new directly because the constructor is private and std::make_unique could not call it.
    std::unique_ptr<OpenedBackend> opened(new OpenedBackend);
    opened->choice_ = ChooseBackend(o, use);
    if (opened->choice_.kind == BackendKind::Headless) {
        auto headless = std::make_unique<HeadlessBackend>();
        headless->screen = {static_cast<float>(o.width), static_cast<float>(o.height)};
        // Taken before the move on the next line, which leaves the local pointer null.
        opened->headless_ = headless.get();
        opened->backend_ = std::move(headless);
        return opened;
    }
    // On failure the partly filled object is destroyed here and the caller sees only nullptr.
    if (!opened->OpenGl(o)) return nullptr;
    return opened;
}

// ---- the GL backend: the only part that knows whether this build has one ----

#if TESSERA_HAS_WINDOW

OpenedBackend::~OpenedBackend() = default;

namespace {
constexpr float kFixedFrameSeconds = 1.0f / 60.0f;  // offscreen: every frame lasts this
}  // namespace

bool OpenedBackend::OpenGl(const Options& o) {
    SdlGlOptions options;
    options.width = o.width;
    options.height = o.height;
    options.samples = o.samples;
    options.reportFps = o.fps;
    // Fixed frames: what a picture or a script's frame shows does not depend on how fast the
    // machine draws. No one hears a picture made offscreen.
    if (choice_.fixedFrames) options.fixedFrameSeconds = kFixedFrameSeconds;
    // Window runs skip this block and keep the defaults of SdlGlOptions for both fields.
    if (choice_.kind == BackendKind::Offscreen) {
        options.offscreen = true;
        options.openAudio = false;
    }
    std::string error;
    auto gl = SdlGlBackend::Create(options, &error);
    if (!gl) {
        std::fprintf(stderr, "tessera: cannot open the %s: %s\n",
                     choice_.kind == BackendKind::Window ? "window" : "renderer", error.c_str());
        return false;
    }
    gl_ = gl.get();
    backend_ = std::move(gl);
    return true;
}

bool OpenedBackend::SavePicture(const std::string& path, std::string* error) {
    if (gl_) return gl_->SavePicture(path, error);
    // The caller may pass a null error; the false result still reports the failure.
    if (error) *error = "the headless backend draws no picture";
    return false;
}

void OpenedBackend::Finish() {
    if (gl_) gl_->Finish();
}

void OpenedBackend::SetInstancing(bool on) {
    if (gl_) gl_->Renderer().settings.instancing = on;
}

void OpenedBackend::Resize(int width, int height) {
    if (headless_) headless_->screen = {static_cast<float>(width), static_cast<float>(height)};
    if (gl_) gl_->Resize(width, height);
}

OpenedBackend::RenderFigures OpenedBackend::LastFigures() const {
    if (!gl_) return {};
    const gl::RenderStats& st = gl_->Renderer().stats;
    return {st.drawCalls, st.meshInstances, st.particles, st.meshes.width, st.meshes.height};
}

std::string OpenedBackend::GlVersion() const {
    return gl_ ? gl_->GlVersion() : std::string();
}

void OpenedBackend::RememberWindowSize(KeyValueStore& store, bool restore) {
    if (!gl_ || choice_.kind != BackendKind::Window) return;
    // size_ is declared after backend_ and so destroyed before it, while the backend handed over
    // here still exists. The store belongs to the caller.
    size_ = std::make_unique<WindowSizeMemory>(*gl_, store);
    if (restore) size_->Restore();
}

void OpenedBackend::AfterFrame() {
    // size_ stays null until RememberWindowSize has accepted a window, so calling this after every
    // frame is harmless for the other kinds.
    if (size_) size_->Frame();
}

#else

class WindowSizeMemory {};
OpenedBackend::~OpenedBackend() = default;

// Any choice other than Headless ends here, so Open returns nullptr and gl_ is never set in this
// build.
bool OpenedBackend::OpenGl(const Options&) {
    std::fprintf(stderr, "tessera: this build has no window backend; use --headless\n");
    return false;
}

bool OpenedBackend::SavePicture(const std::string&, std::string* error) {
    if (error) *error = "the headless backend draws no picture";
    return false;
}

void OpenedBackend::Finish() {}
void OpenedBackend::SetInstancing(bool) {}
void OpenedBackend::Resize(int width, int height) {
    // Resizing still works here, since the headless screen is just a pair of floats.
    if (headless_) headless_->screen = {static_cast<float>(width), static_cast<float>(height)};
}
OpenedBackend::RenderFigures OpenedBackend::LastFigures() const {
    return {};
}
std::string OpenedBackend::GlVersion() const {
    return {};
}
void OpenedBackend::RememberWindowSize(KeyValueStore&, bool) {}
void OpenedBackend::AfterFrame() {}

#endif

}  // namespace tessera
