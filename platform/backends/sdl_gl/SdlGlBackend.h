// The window backend: an SDL2 window with an OpenGL 3.3 core context (OpenGL ES 3.0 where core
// is not offered), SDL input, sound on SDL's audio device and the system language from SDL's
// preferred locales. Every frame is drawn into a framebuffer object of the screen's pixel size and
// made smooth (multisampled and resolved, or, where the rasteriser runs on the CPU, filtered along
// its edges after drawing); a visible window then shows it, an offscreen one keeps it for reading,
// so a screenshot is the same picture with or without a display.
//
// With no display, use the offscreen mode: it chooses SDL's "offscreen" video driver (EGL on
// Mesa) unless SDL_VIDEODRIVER says otherwise, because SDL's own fallback would try X first.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/backends/sdl_gl/GlAntialias.h"
#include "platform/backends/sdl_gl/GlApi.h"
#include "platform/backends/sdl_gl/GlRenderer.h"
#include "platform/backends/sdl_gl/SdlAudio.h"
#include "platform/backends/sdl_gl/SdlDisplay.h"
#include "platform/backends/sdl_gl/SdlInput.h"

namespace tessera {

// How the picture is smoothed; chosen once when the backend is made (see SdlGlOptions::samples).
enum class Antialiasing {
    None,           // drawn single-sampled straight into the picture
    Multisample,    // drawn multisampled and resolved into the picture
    EdgeSmoothing,  // drawn single-sampled, then filtered in place where the meshes are
};

struct SdlGlOptions {
    int width = 540, height = 960;  // window points, or picture pixels when offscreen
    bool offscreen = false;         // a hidden window: frames are only read back
    bool resizable = true;
    float fixedFrameSeconds = 0;  // above 0: every frame lasts exactly this (screenshots, bench)
    // Anti-aliasing of the picture: N >= 2 multisamples N times (as far as the GL allows), 0 or 1
    // draws none, below 0 chooses: 4 samples on a GPU, edge smoothing on a software rasteriser.
    int samples = -1;
    bool openAudio = true;
    // Once a second, one line on stdout with the frames drawn and the frames run in it.
    bool reportFps = false;
};

// What one second of a window's frames did, for --fps and the log.
struct FrameCounts {
    int drawn = 0;  // pictures that reached the window
    int run = 0;    // frames the engine ran, drawn or not
};

class SdlGlBackend : public Backend {
public:
    // Opens the window and the GL context and builds the renderer; nullptr with the reason in
    // `error` when there is no video driver, no GL 3.3 / ES 3.0 context or a shader fails.
    [[nodiscard]] static std::unique_ptr<SdlGlBackend> Create(const SdlGlOptions& options,
                                                              std::string* error);
    ~SdlGlBackend() override;
    SdlGlBackend(const SdlGlBackend&) = delete;
    SdlGlBackend& operator=(const SdlGlBackend&) = delete;

    float BeginFrame(InputState& input) override;
    // Draws only when the picture would differ from the one shown (see GlRenderer::Draw), and
    // shows the kept picture again when the window lost it; a minimised or hidden window draws
    // nothing.
    void Render(Engine& engine) override;
    // Waits out the rest of the display's frame period, on a grid of periods from the frames,
    // on SDL's event wait, which input ends at once: a frame then runs at once, unless a
    // picture was shown less than a period ago. Where the swap waited for the display already,
    // little is left to wait. A minimised or background window, whose time stands still,
    // waits for its events alone (and a quarter of a second at most). Offscreen: at once.
    void WaitForNextFrame() override;
    Vec2 ScreenSize() const override;
    std::string SystemLanguage() const override;
    AudioOutput& Audio() override { return audio_; }
    bool QuitRequested() const override {
        return quit_ || input_.QuitRequested() || StopSignal() != 0;
    }
    int StopSignal() const override { return catchesSignals_ ? sdl::StopSignal() : 0; }
    void RequestQuit() override { quit_ = true; }

    gl::GlRenderer& Renderer() { return *renderer_; }
    gl::Dialect ShaderDialect() const { return dialect_; }
    std::string GlVersion() const;
    // True when GL_RENDERER names a rasteriser on the CPU (read once, after the context is made).
    bool SoftwareRasteriser() const { return softwareRasteriser_; }
    // The anti-aliasing the pictures get, and the samples per pixel when multisampled (else 0).
    // Valid from Create on; a framebuffer that turns out unusable at the first frame may change
    // it, with a log line.
    Antialiasing AntialiasMode() const { return antialias_; }
    int Samples() const { return antialias_ == Antialiasing::Multisample ? samples_ : 0; }
    // Makes the window (or the offscreen picture) `width` × `height`; the next frame draws at
    // that size.
    void Resize(int width, int height);
    // The display's refresh rate in frames per second (60 where it is not known).
    int DisplayRate() const;
    // Pictures drawn since the backend was made: frames whose picture changed.
    long PicturesDrawn() const { return picturesDrawn_; }
    // The last whole second's counts (zero before the first second is over).
    FrameCounts LastSecond() const { return lastSecond_; }
    // F11 and Alt+Enter switch the window to full screen and back (BeginFrame takes them).
    void ToggleFullscreen();
    bool Fullscreen() const;
    // The window's size in the desktop's units (those of --size); 0 × 0 offscreen.
    Vec2 WindowSize() const;
    // Waits until the GPU has finished the frame (for timing).
    void Finish() { glFinish(); }
    // The last picture as RGBA bytes, top row first, alpha 255; false before the first frame.
    [[nodiscard]] bool ReadPicture(std::vector<unsigned char>& rgba, int& width, int& height);
    // Writes the last picture as a PNG; false (and the reason in `error`) when it cannot.
    [[nodiscard]] bool SavePicture(const std::string& path, std::string* error);

private:
    SdlGlBackend() = default;
    void ChooseAntialiasing(bool multisamplingWorks);
    // True when the targets were made anew (at the first frame, after a resize): empty.
    bool EnsureTargets(int width, int height);
    void FreeTargets();
    // Picture rows `first` … first + count − 1 (top row first), alpha 255, packed into `rows`.
    void ReadRows(int first, int count, unsigned char* rows);
    SdlInputMapper::Screen CurrentScreen() const;

    SdlGlOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool sdlStarted_ = false;
    gl::Dialect dialect_ = gl::Dialect::Core330;
    std::unique_ptr<gl::GlRenderer> renderer_;
    SdlAudio audio_;
    SdlInputMapper input_;
    bool quit_ = false;
    bool catchesSignals_ = false;  // a window: SIGINT and SIGTERM end it (see SdlDisplay.h)
    Uint64 lastCounter_ = 0;

    // Pacing: when the running frame began and when a picture was last shown (performance
    // counter ticks); the counts of the running second.
    Uint64 frameStart_ = 0, lastShown_ = 0, secondStart_ = 0, nextDue_ = 0;
    int displayRate_ = 60;
    long picturesDrawn_ = 0;
    FrameCounts thisSecond_, lastSecond_;
    void CountSecond(Uint64 now);

    bool softwareRasteriser_ = false;
    Antialiasing antialias_ = Antialiasing::None;
    bool antialiasLogged_ = false;  // the mode's log line is written once, not on every resize
    std::unique_ptr<gl::EdgeSmoother>
        smoother_;  // only for EdgeSmoothing; freed before the context

    // Where Draw draws with multisampling: the multisampled colour and depth renderbuffers.
    GLuint drawFbo_ = 0, drawColor_ = 0, drawDepth_ = 0;
    // The picture that is shown, saved and read back; its depth only without multisampling,
    // when it is drawn (and smoothed) in place.
    GLuint resolveFbo_ = 0, resolveColor_ = 0, resolveDepth_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0, samples_ = 0;
    bool hasPicture_ = false;
};

// The engine's name of a language given as an ISO 639 code and an ISO 3166 country (may be
// null or empty): "ChineseSimplified" / "ChineseTraditional" for zh by country or script,
// "English", "French", … for the common ones, "Unknown" for the rest.
std::string LanguageName(const char* language, const char* country);

}  // namespace tessera
