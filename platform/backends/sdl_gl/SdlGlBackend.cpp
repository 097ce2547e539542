#include "platform/backends/sdl_gl/SdlGlBackend.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/backends/sdl_gl/PngFiles.h"
#include "platform/backends/sdl_gl/SdlDisplay.h"

namespace tessera {

namespace {

// Contexts to try, best first. ES 3.0 is what phones and browsers offer; its shaders are the
// same text with another version line.
struct ContextKind {
    int profile, major, minor;
    gl::Dialect dialect;
};
// A browser's WebGL2 is ES 3.0 whatever the profile asked for.
constexpr ContextKind kContexts[] = {
#if !defined(__EMSCRIPTEN__)
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, gl::Dialect::Core330},
#endif
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, gl::Dialect::Es300}};

// Samples per pixel when the backend chooses multisampling itself (on a GPU).
constexpr int kChosenSamples = 4;

// Mesa unloads its driver when the last GL display goes, and what the driver keeps for the life
// of the process then looks to LeakSanitizer like leaks from an unknown module. Under the
// sanitizers the driver libraries stay loaded, which keeps that memory reachable; leaks in our
// own code are still reported.
void PinGlDriversUnderSanitizers() {
#if defined(__SANITIZE_ADDRESS__)
    static const bool pinned = [] {
        for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
            dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        return true;
    }();
    (void)pinned;
#endif
}

// With DISPLAY set and no session bus, the first D-Bus call (SDL asks for an input method and
// for the screensaver) makes libdbus launch a bus for the X display, and that daemon outlives
// the game, one more after every run on a new display. Without a session bus there is nobody
// for those calls to reach anyway, so the address is set to one that fails at once, before
// SDL starts. A bus that exists (in the environment or at XDG_RUNTIME_DIR/bus) is used as ever.
void KeepDbusFromLaunchingABus() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        struct stat st {};
        const std::string bus = std::string(runtime) + "/bus";
        if (stat(bus.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

}  // namespace

std::string LanguageName(const char* language, const char* country) {
    if (!language) return "Unknown";
    std::string lang(language);
    std::transform(lang.begin(), lang.end(), lang.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    std::string where = country ? country : "";
    std::transform(where.begin(), where.end(), where.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    if (lang == "zh") {
        // Taiwan, Hong Kong and Macau write traditional characters; SDL may also pass the
        // script ("Hant") where the country would be.
        if (where == "TW" || where == "HK" || where == "MO" || where == "HANT")
            return "ChineseTraditional";
        return "ChineseSimplified";
    }
    static constexpr struct {
        const char* code;
        const char* name;
    } kNames[] = {
        {"en", "English"},    {"fr", "French"},     {"de", "German"},   {"es", "Spanish"},
        {"it", "Italian"},    {"pt", "Portuguese"}, {"ru", "Russian"},  {"ja", "Japanese"},
        {"ko", "Korean"},     {"nl", "Dutch"},      {"sv", "Swedish"},  {"pl", "Polish"},
        {"tr", "Turkish"},    {"ar", "Arabic"},     {"th", "Thai"},     {"vi", "Vietnamese"},
        {"id", "Indonesian"}, {"uk", "Ukrainian"},  {"cs", "Czech"},    {"da", "Danish"},
        {"fi", "Finnish"},    {"el", "Greek"},      {"he", "Hebrew"},   {"hu", "Hungarian"},
        {"no", "Norwegian"},  {"nb", "Norwegian"},  {"ro", "Romanian"}, {"sk", "Slovak"}};
    for (const auto& n : kNames)
        if (lang == n.code) return n.name;
    return "Unknown";
}

std::unique_ptr<SdlGlBackend> SdlGlBackend::Create(const SdlGlOptions& options,
                                                   std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    std::unique_ptr<SdlGlBackend> b(new SdlGlBackend());
    b->options_ = options;
    if (options.offscreen && !std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    else if (!options.offscreen)
        sdl::LeaveOutUnreachableWayland();
    // Offscreen runs are stopped like any batch job: SDL's handlers would turn a SIGTERM into
    // a quit event that a picture loop does not wait for. A window catches the signals itself,
    // so that a run can say it was stopped rather than closed.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Mouse-as-touch is ours (MapMouseAsTouch, only without a touch screen); a finger still
    // moves the mouse too, since canvas buttons and picks read the primary pointer as a phone's
    // engine reports it.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    PinGlDriversUnderSanitizers();
    KeepDbusFromLaunchingABus();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("no video driver (") + SDL_GetError() +
                    "); without a display use --screenshot or SDL_VIDEODRIVER=offscreen");
    b->sdlStarted_ = true;
    // Without a display SDL falls back to a driver that shows nothing, and the game would run
    // unseen until killed.
    if (!options.offscreen) {
        if (std::string unseen = sdl::InvisibleDriverReason(); !unseen.empty()) return fail(unseen);
        sdl::CatchStopSignals();
        b->catchesSignals_ = true;
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.offscreen)
        flags |= SDL_WINDOW_HIDDEN;
    else if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    // An offscreen window only carries the context; the picture has a framebuffer of its own.
    int ww = options.offscreen ? 64 : options.width, wh = options.offscreen ? 64 : options.height;
    std::string why;
    const sdl::XErrorTrap trap;
    for (const ContextKind& k : kContexts) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, k.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, k.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, k.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        b->window_ = SDL_CreateWindow("Tessera", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww,
                                      wh, flags);
        if (!b->window_) {
            why = SDL_GetError();
            continue;
        }
        b->context_ = SDL_GL_CreateContext(b->window_);
        if (b->context_) {
            b->dialect_ = k.dialect;
            break;
        }
        why = SDL_GetError();
        SDL_DestroyWindow(b->window_);
        b->window_ = nullptr;
    }
    if (trap.Caught() && why.empty()) why = trap.What();
    if (!b->context_) return fail(sdl::NoGlAdvice(why));
    // The icon is drawn with the other art; without the file the window keeps the system's.
    if (gl::RgbaImage icon;
        !options.offscreen &&
        gl::ReadPng(Resources::AssetDirectory() + "/App/icon.png", icon, nullptr))
        if (SDL_Surface* s =
                SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                   icon.width * 4, SDL_PIXELFORMAT_RGBA32)) {
            SDL_SetWindowIcon(b->window_, s);
            SDL_FreeSurface(s);
        }
    SDL_GL_MakeCurrent(b->window_, b->context_);
    if (!options.offscreen) SDL_GL_SetSwapInterval(1);

    b->renderer_ = std::make_unique<gl::GlRenderer>();
    if (!b->renderer_->Init(b->dialect_, &why)) return fail("the renderer does not start: " + why);
    b->softwareRasteriser_ = gl::IsSoftwareRasteriser(gl::RendererName().c_str());
    b->renderer_->settings.flushMidway = b->softwareRasteriser_;
    b->ChooseAntialiasing(true);
    // Nobody listens to a picture made offscreen: no device, and no audio thread to start at
    // the beginning or to wait for at the end, unless SDL_AUDIODRIVER asks for one.
    if (options.openAudio && options.offscreen && !std::getenv("SDL_AUDIODRIVER"))
        b->audio_.OpenSilent();
    else if (options.openAudio)
        (void)b->audio_.Open();  // silent when it cannot; logged there
    b->lastCounter_ = SDL_GetPerformanceCounter();
    b->displayRate_ = b->DisplayRate();
    Log::Line("Renderer: ", b->GlVersion());
    if (!options.offscreen) Log::Line("Display: ", b->displayRate_, " frames a second");
    return b;
}

SdlGlBackend::~SdlGlBackend() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        renderer_.reset();
        smoother_.reset();
        FreeTargets();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    if (catchesSignals_) sdl::RestoreStopSignals();
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string SdlGlBackend::GlVersion() const {
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const std::string r = gl::RendererName();
    return std::string(v ? v : "?") + " on " + (r.empty() ? "?" : r);
}

SdlInputMapper::Screen SdlGlBackend::CurrentScreen() const {
    SdlInputMapper::Screen s;
    Vec2 px = ScreenSize();
    s.pixels = px;
    if (options_.offscreen) {
        s.windowPoints = px;
    } else {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        s.windowPoints = {static_cast<float>(w), static_cast<float>(h)};
    }
    return s;
}

Vec2 SdlGlBackend::ScreenSize() const {
    if (options_.offscreen)
        return {static_cast<float>(options_.width), static_cast<float>(options_.height)};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
}

void SdlGlBackend::Resize(int width, int height) {
    if (options_.offscreen) {
        options_.width = width;
        options_.height = height;
        return;
    }
    SDL_SetWindowSize(window_, width, height);
}

std::string SdlGlBackend::SystemLanguage() const {
    std::string name = "English";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) name = LanguageName(locales[0].language, locales[0].country);
        SDL_free(locales);
    }
    return name;
}

// The desktop's full screen: the window covers its display at the display's own resolution, and
// the next frame draws at the new size like after any resize.
void SdlGlBackend::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Error(std::string("Window: full screen does not switch (") + SDL_GetError() + ")");
}

Vec2 SdlGlBackend::WindowSize() const {
    if (!window_ || options_.offscreen) return {};
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlGlBackend::Fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

float SdlGlBackend::BeginFrame(InputState& input) {
    input_.BeginFrame(input);
    SdlInputMapper::Screen screen = CurrentScreen();
    SDL_Event e;
    while (SDL_PollEvent(&e)) input_.Handle(e, input, screen);
    input_.EndFrame(input, SDL_GetNumTouchDevices() > 0);
    if (input_.TakeFullscreenToggle() && window_ && !options_.offscreen) ToggleFullscreen();
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(static_cast<double>(now - lastCounter_) /
                                  static_cast<double>(SDL_GetPerformanceFrequency()));
    lastCounter_ = now;
    frameStart_ = now;
    CountSecond(now);
    ++thisSecond_.run;
    // No timer may fire and the clock may not run while the player is away.
    if (input_.InBackground() && !options_.offscreen) return 0;
    if (options_.fixedFrameSeconds > 0) return options_.fixedFrameSeconds;
    // A stall (a dragged window, a debugger) must not throw every timer forward at once.
    return std::clamp(dt, 0.0f, 0.1f);
}

int SdlGlBackend::DisplayRate() const {
    SDL_DisplayMode mode{};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

void SdlGlBackend::CountSecond(Uint64 now) {
    if (options_.offscreen) return;  // its frames are steps, not moments
    const Uint64 second = SDL_GetPerformanceFrequency();
    if (secondStart_ == 0) secondStart_ = now;
    if (now - secondStart_ < second) return;
    lastSecond_ = thisSecond_;
    thisSecond_ = {};
    secondStart_ = now - (now - secondStart_) % second;
    // The window may have moved to another display.
    displayRate_ = DisplayRate();
    if (options_.reportFps) {
        std::printf("fps %d drawn, %d run\n", lastSecond_.drawn, lastSecond_.run);
        std::fflush(stdout);
    }
    Log::Line("Frames: ", lastSecond_.drawn, " drawn, ", lastSecond_.run, " run in a second");
}

void SdlGlBackend::WaitForNextFrame() {
    if (options_.offscreen) return;
    if (input_.InBackground()) {
        // Time stands still, so only input can change what shows; the wait still ends now and
        // then, so that work handed to the main thread (the adverts' replies) is not held up.
        SDL_WaitEventTimeout(nullptr, 250);
        return;
    }
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    const Uint64 period = ticksPerSecond / static_cast<Uint64>(std::max(displayRate_, 1));
    // Frames are due on a grid of periods, so that rounding the wait up to whole milliseconds
    // does not lose frames; a frame late by more than a period starts the grid afresh.
    if (nextDue_ == 0 || frameStart_ > nextDue_ + period) nextDue_ = frameStart_;
    nextDue_ += period;
    const Uint64 due = nextDue_;
    // Rounded up; 0 for a moment that has passed (the counters are unsigned: a difference the
    // wrong way round would be a wait of months).
    auto millisecondsTo = [&](Uint64 when, Uint64 now) {
        return when <= now ? 0 : static_cast<int>((when - now) * 1000 / ticksPerSecond) + 1;
    };
    for (Uint64 now = SDL_GetPerformanceCounter(); now < due; now = SDL_GetPerformanceCounter()) {
        if (SDL_WaitEventTimeout(nullptr, millisecondsTo(due, now)) != 1) continue;
        // Input: its frame runs at once, unless that would show more pictures than the display
        // does; then it waits for the display's next one. The event stays queued for BeginFrame.
        now = SDL_GetPerformanceCounter();
        const Uint64 showable = std::min(lastShown_ + period, due);
        if (const int ms = millisecondsTo(showable, now); ms > 0)
            SDL_Delay(static_cast<Uint32>(ms));
        return;
    }
}

// A rasteriser on the CPU pays for every sample: multisampling there costs about as much as
// drawing the picture again, where edge smoothing after drawing costs one cheap pass. A GPU
// multisamples nearly for free and smooths inner edges too, so it keeps multisampling.
void SdlGlBackend::ChooseAntialiasing(bool multisamplingWorks) {
    const bool chosenHere = options_.samples < 0;
    antialias_ = Antialiasing::None;
    samples_ = 0;
    if (multisamplingWorks && (options_.samples >= 2 || (chosenHere && !softwareRasteriser_))) {
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        samples_ =
            std::min(chosenHere ? kChosenSamples : options_.samples, static_cast<int>(maxSamples));
        if (samples_ >= 2) {
            antialias_ = Antialiasing::Multisample;
            return;
        }
        samples_ = 0;
    }
    // Asked for explicitly, no multisampling means none; left to the backend, the next best.
    if (!chosenHere) return;
    if (!smoother_) {
        smoother_ = std::make_unique<gl::EdgeSmoother>();
        std::string why;
        if (!smoother_->Init(dialect_, &why)) {
            Log::Error("Renderer: the edge smoothing pass does not build (" + why +
                       "); drawing without anti-aliasing");
            smoother_.reset();
            return;
        }
    }
    antialias_ = Antialiasing::EdgeSmoothing;
}

void SdlGlBackend::FreeTargets() {
    GLuint fbos[] = {drawFbo_, resolveFbo_};
    GLuint rbs[] = {drawColor_, drawDepth_, resolveColor_, resolveDepth_};
    for (GLuint f : fbos)
        if (f) glDeleteFramebuffers(1, &f);
    for (GLuint r : rbs)
        if (r) glDeleteRenderbuffers(1, &r);
    drawFbo_ = resolveFbo_ = drawColor_ = drawDepth_ = 0;
    resolveColor_ = resolveDepth_ = 0;
    targetWidth_ = targetHeight_ = 0;
}

bool SdlGlBackend::EnsureTargets(int width, int height) {
    if (width == targetWidth_ && height == targetHeight_) return false;
    FreeTargets();
    targetWidth_ = width;
    targetHeight_ = height;
    auto renderbuffer = [&](GLenum format, int samples) {
        GLuint rb = 0;
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        if (samples > 0)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        return rb;
    };
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    resolveColor_ = renderbuffer(GL_RGBA8, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
    // A multisampled target cannot take the renderer's copy of the backdrops.
    renderer_->settings.backdropCopy = antialias_ != Antialiasing::Multisample;
    if (antialias_ != Antialiasing::Multisample) {
        // Without multisampling the picture is drawn straight into the resolve target, and
        // smoothed there.
        resolveDepth_ = renderbuffer(GL_DEPTH_COMPONENT24, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  resolveDepth_);
    } else {
        glGenFramebuffers(1, &drawFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
        drawColor_ = renderbuffer(GL_RGBA8, samples_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  drawColor_);
        drawDepth_ = renderbuffer(GL_DEPTH_COMPONENT24, samples_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, drawDepth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            FreeTargets();
            Log::Error("Renderer: no multisampled framebuffer here; drawing without multisampling");
            ChooseAntialiasing(false);
            EnsureTargets(width, height);
            return true;
        }
    }
    if (!antialiasLogged_) {
        antialiasLogged_ = true;
        std::string what = "no anti-aliasing";
        if (antialias_ == Antialiasing::Multisample)
            what = std::to_string(samples_) + "x multisampling";
        if (antialias_ == Antialiasing::EdgeSmoothing) what = "edge smoothing after drawing";
        Log::Line("Renderer: ", softwareRasteriser_ ? "software rasteriser" : "GPU", "; ", what);
    }
    return true;
}

void SdlGlBackend::Render(Engine& engine) {
    if (input_.Minimised() && !options_.offscreen) return;  // nobody can see it
    Vec2 size = ScreenSize();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    const bool fresh = EnsureTargets(w, h);
    // A window that lost what it showed gets the kept picture again, drawn or not.
    const bool lost = input_.TakePictureLost() && !options_.offscreen;
    gl::GlRenderer::DrawTargets targets;
    targets.world = drawFbo_ ? drawFbo_ : resolveFbo_;
    targets.picture = resolveFbo_;
    targets.width = w, targets.height = h;
    // The world's picture is made smooth before the canvas goes over it, so that the canvas's
    // own pictures and texts, already smooth, are not filtered again, and so that a kept world
    // picture needs no smoothing when only the canvas changes.
    targets.worldDone = [this, w, h] {
        switch (antialias_) {
            case Antialiasing::Multisample:
                glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
                glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
                break;
            case Antialiasing::EdgeSmoothing:
                smoother_->Apply(resolveFbo_, renderer_->stats.meshes, w, h);
                break;
            case Antialiasing::None:
                break;
        }
    };
    if (renderer_->Draw(engine, targets, fresh)) {
        hasPicture_ = true;
        ++picturesDrawn_;
    } else if (!lost) {
        return;  // the window shows this picture already
    }
    if (!options_.offscreen) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        SDL_GL_SwapWindow(window_);
        lastShown_ = SDL_GetPerformanceCounter();
        ++thisSecond_.drawn;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SdlGlBackend::ReadRows(int first, int count, unsigned char* rows) {
    const int width = targetWidth_, height = targetHeight_;
    const size_t row = static_cast<size_t>(width) * 4;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, height - first - count, width, count, GL_RGBA, GL_UNSIGNED_BYTE, rows);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads bottom row first; pictures are stored top row first. Turned over in place.
    for (int top = 0, bottom = count - 1; top < bottom; ++top, --bottom) {
        unsigned char* up = rows + static_cast<size_t>(top) * row;
        std::swap_ranges(up, up + row, rows + static_cast<size_t>(bottom) * row);
    }
    const size_t bytes = row * static_cast<size_t>(count);
    for (size_t i = 3; i < bytes; i += 4) rows[i] = 255;
}

bool SdlGlBackend::ReadPicture(std::vector<unsigned char>& rgba, int& width, int& height) {
    if (!hasPicture_) return false;
    width = targetWidth_;
    height = targetHeight_;
    rgba.resize(static_cast<size_t>(width) * 4 * static_cast<size_t>(height));
    ReadRows(0, height, rgba.data());
    return true;
}

bool SdlGlBackend::SavePicture(const std::string& path, std::string* error) {
    if (!hasPicture_) {
        if (error) *error = "no frame has been drawn";
        return false;
    }
    // Read back and written a strip at a time: a whole copy of the picture would be the largest
    // allocation of a screenshot run, made at its end, when everything else is held too.
    constexpr int kStripRows = 32;
    return gl::WritePng(
        path, targetWidth_, targetHeight_, kStripRows,
        [](void* self, int first, int count, unsigned char* rows) {
            static_cast<SdlGlBackend*>(self)->ReadRows(first, count, rows);
        },
        this, error);
}

}  // namespace tessera
