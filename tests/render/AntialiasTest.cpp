// Anti-aliasing of the sdl_gl backend: which kind the backend picks, and the edge smoothing pass
// on pictures made up here pixel by pixel (so that what is hard, flat or thin is known exactly)
// and on a drawn cube.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/Assets.h"
#include "board/BoardNames.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/backends/sdl_gl/GlAntialias.h"
#include "platform/backends/sdl_gl/SdlGlBackend.h"
#include "tests/render/TestMaterials.h"

namespace tessera {
namespace {

using Rgba = std::array<unsigned char, 4>;

// A picture; row 0 at the bottom for the made-up ones (GL's order), at the top for the read-back.
struct Picture {
    int width = 0, height = 0;
    std::vector<Rgba> pixels;
    Rgba& At(int x, int y) { return pixels[static_cast<size_t>(y * width + x)]; }
    const Rgba& At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

int Distance(const Rgba& a, const Rgba& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

std::unique_ptr<SdlGlBackend> OpenBackend(int samples, int width = 64, int height = 64,
                                          bool window = false) {
    SdlGlOptions o;
    o.width = width;
    o.height = height;
    o.offscreen = !window;  // a window of SDL's offscreen driver when not
    o.fixedFrameSeconds = 1.0f / 60;
    o.samples = samples;
    o.openAudio = false;
    std::string error;
    auto backend = SdlGlBackend::Create(o, &error);
    EXPECT_TRUE(backend) << error;
    return backend;
}

bool RendererIsSoftware() {
    return gl::IsSoftwareRasteriser(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

TEST(SoftwareRasteriserTest, RasterisersOnTheCpuAreKnownByTheirRendererNameInAnyCase) {
    struct Case {
        const char* renderer;
        bool software;
    } cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
                 {"softpipe", true},
                 {"Google SwiftShader", true},
                 {"SWIFTSHADER Device (Subzero)", true},
                 {"Software Rasterizer", true},
                 {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                 {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false},
                 {"Apple M1", false},
                 {"", false},
                 {nullptr, false}};
    for (const Case& c : cases)
        EXPECT_EQ(gl::IsSoftwareRasteriser(c.renderer), c.software)
            << (c.renderer ? c.renderer : "null");
}

TEST(AntialiasModeTest, LeftToItselfTheBackendSmoothsEdgesOnASoftwareRasteriserOnly) {
    struct Case {
        int samples;
        Antialiasing onCpu, onGpu;
        const char* logged;  // on the CPU
    } cases[] = {{-1, Antialiasing::EdgeSmoothing, Antialiasing::Multisample,
                  "Renderer: software rasteriser; edge smoothing after drawing"},
                 {0, Antialiasing::None, Antialiasing::None,
                  "Renderer: software rasteriser; no anti-aliasing"},
                 {1, Antialiasing::None, Antialiasing::None,
                  "Renderer: software rasteriser; no anti-aliasing"},
                 {4, Antialiasing::Multisample, Antialiasing::Multisample,
                  "Renderer: software rasteriser; 4x multisampling"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.samples);
        LogCapture log;
        auto backend = OpenBackend(c.samples);
        ASSERT_TRUE(backend);
        const bool software = RendererIsSoftware();
        EXPECT_EQ(backend->SoftwareRasteriser(), software);
        EXPECT_EQ(backend->AntialiasMode(), software ? c.onCpu : c.onGpu);
        EXPECT_EQ(backend->Samples() > 1, backend->AntialiasMode() == Antialiasing::Multisample);
        // The targets, and with them the log line, are made by the first frame.
        Engine engine(*backend);
        engine.RunFrame();
        if (software) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        std::vector<unsigned char> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(backend->ReadPicture(rgba, w, h));
        EXPECT_EQ(w, 64);
        EXPECT_EQ(h, 64);
    }
}

// ---- the pass on pictures made up here ----

class EdgeSmootherTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend_ = OpenBackend(0);  // only for its context
        ASSERT_TRUE(backend_);
        smoother_ = std::make_unique<gl::EdgeSmoother>();
        std::string log;
        ASSERT_TRUE(smoother_->Init(backend_->ShaderDialect(), &log)) << log;
    }
    void TearDown() override {
        smoother_.reset();  // while the context is there
        backend_.reset();
    }

    // Runs the pass on `in` (over `rect`; the whole picture when empty) and reads the result.
    Picture Smooth(const Picture& in, gl::PixelRect rect = {}) {
        GLuint texture = 0, fbo = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, in.width, in.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     in.pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        if (rect.Empty()) rect = {0, 0, in.width, in.height};
        smoother_->Apply(fbo, rect, in.width, in.height);
        Picture out{in.width, in.height, std::vector<Rgba>(in.pixels.size())};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, in.width, in.height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &texture);
        return out;
    }

    static Picture Make(int width, int height, const std::function<Rgba(int, int)>& paint) {
        Picture p{width, height, std::vector<Rgba>(static_cast<size_t>(width * height))};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) p.At(x, y) = paint(x, y);
        return p;
    }

    std::unique_ptr<SdlGlBackend> backend_;
    std::unique_ptr<gl::EdgeSmoother> smoother_;
};

constexpr Rgba kDark{26, 26, 31, 255}, kRed{230, 60, 50, 255}, kIvory{235, 225, 200, 255};

TEST_F(EdgeSmootherTest, TheProgramBuildsAsDesktopAndAsEmbeddedGlsl) {
    for (gl::Dialect d : {gl::Dialect::Core330, gl::Dialect::Es300}) {
        std::string log;
        GLuint p = gl::BuildProgram(gl::kEdgeSmoothVertex, gl::kEdgeSmoothFragment, d, &log);
        EXPECT_NE(p, 0u) << (d == gl::Dialect::Es300 ? "ES 3.00: " : "3.30: ") << log;
        if (p) glDeleteProgram(p);
    }
}

// A red half-plane on dark, its border steep and shallow: x > 20 + 0.4 y, and y > 44 + 0.15 x.
TEST_F(EdgeSmootherTest, AHardSlantedEdgeGetsInBetweenColoursAndFlatAreasStayAsTheyWere) {
    auto inside = [](float x, float y) { return x > 20 + 0.4f * y || y > 44 + 0.15f * x; };
    Picture in = Make(64, 64, [&](int x, int y) {
        return inside(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) ? kRed : kDark;
    });
    Picture out = Smooth(in);

    int edgePixels = 0, blended = 0, changedAwayFromEdges = 0;
    for (int y = 1; y < 63; ++y)
        for (int x = 1; x < 63; ++x) {
            const Rgba& was = in.At(x, y);
            bool edge = false;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                edge = edge || in.At(x + dx, y + dy) != was;
            const Rgba& now = out.At(x, y);
            if (!edge) {
                changedAwayFromEdges += now != was;
                continue;
            }
            ++edgePixels;
            // Strictly between the two colours: a mix, not a third colour.
            const int toDark = Distance(now, kDark), toRed = Distance(now, kRed);
            const int span = Distance(kDark, kRed);
            if (toDark > span / 16 && toRed > span / 16) {
                ++blended;
                EXPECT_LE(toDark + toRed, span + 6) << x << "," << y;
            }
        }
    EXPECT_EQ(changedAwayFromEdges, 0);
    EXPECT_GT(edgePixels, 100);
    EXPECT_GT(blended, edgePixels / 4) << "of " << edgePixels << " edge pixels";

    // Over a part of the picture: inside it as over the whole, outside it untouched, and its
    // border taken for the picture's end rather than read past.
    const gl::PixelRect part{8, 4, 40, 30};
    Picture partly = Smooth(in, part);
    Picture ended =
        Make(part.width, part.height, [&](int x, int y) { return in.At(part.x + x, part.y + y); });
    Picture alone = Smooth(ended);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool within =
                x >= part.x && x < part.x + part.width && y >= part.y && y < part.y + part.height;
            const Rgba& expected = within ? alone.At(x - part.x, y - part.y) : in.At(x, y);
            ASSERT_EQ(partly.At(x, y), expected) << x << "," << y;
        }
    // The copy the pass reads is only as large as the parts it has smoothed: a larger part
    // after a smaller one needs it grown, not read past its end.
    EXPECT_EQ(Smooth(in).pixels, out.pixels) << "the whole picture after a part of it";
}

TEST_F(EdgeSmootherTest, FaintEdgesAxisAlignedEdgesAndOnePixelLinesKeepTheirLook) {
    // Faint: ivory against ivory a few steps darker, below the relative threshold.
    const Rgba shade{222, 212, 189, 255};
    Picture faint = Make(32, 32, [&](int x, int y) { return x > 10 + 0.5f * y ? shade : kIvory; });
    Picture out = Smooth(faint);
    EXPECT_EQ(out.pixels, faint.pixels) << "a faint edge is left alone";

    // A rectangle on the pixel grid has no staircase to smooth: its sides stay sharp, and only
    // its corners round off a little.
    const int x0 = 8, x1 = 23, y0 = 6, y1 = 19;
    Picture box = Make(32, 32, [&](int x, int y) {
        return x >= x0 && x <= x1 && y >= y0 && y <= y1 ? kIvory : kDark;
    });
    out = Smooth(box);
    const int contrast = Distance(kIvory, kDark);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool corner = (x == x0 || x == x1) && (y == y0 || y == y1);
            EXPECT_LE(Distance(out.At(x, y), box.At(x, y)),
                      corner ? contrast / 4 + 3 : contrast / 16)
                << x << "," << y;
        }

    // Text strokes: a one-pixel line, upright and lying, keeps most of its contrast and
    // spreads little into its neighbours.
    for (bool upright : {true, false}) {
        Picture line =
            Make(32, 32, [&](int x, int y) { return (upright ? x : y) == 15 ? kIvory : kDark; });
        out = Smooth(line);
        for (int i = 0; i < 32; ++i) {
            const Rgba& on = upright ? out.At(15, i) : out.At(i, 15);
            const Rgba& beside = upright ? out.At(14, i) : out.At(i, 14);
            EXPECT_LT(Distance(on, kIvory), contrast / 4) << (upright ? "upright " : "lying ") << i;
            EXPECT_LT(Distance(beside, kDark), contrast / 8)
                << (upright ? "upright " : "lying ") << i;
        }
    }
}

// ---- on a drawn board ----

class AntialiasPictureTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterAssetsAndTestMaterials(); }
    void TearDown() override { Resources::Clear(); }

    // One red cube turned about the view axis, so its outline is slanted, on a flat background;
    // `mode` is what the backend chose. A `window` shows the picture; it is read back all the same.
    static Picture Draw(int samples, Antialiasing* mode, bool window = false) {
        auto backend = OpenBackend(samples, 160, 160, window);
        if (!backend) return {};
        *mode = backend->AntialiasMode();
        Engine engine(*backend);
        GameObject* cam = engine.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        auto& camera = cam->AddComponent<Camera>();
        camera.backgroundColor = {0.1f, 0.1f, 0.12f, 1};
        cam->localPosition = {0, 0, -5};
        GameObject* cube =
            engine.Instantiate(Resources::Load(BoardNames::ModelPath("CubeTriSa0")), {0, 0, 0},
                               Quat::Euler(0, 0, 25) * Quat::Euler(270, 0, 0));
        auto* mr = cube->GetComponent<MeshRenderer>();
        auto red = Resources::Load<MaterialResource>("Test/Red");
        mr->sharedMaterials = {red, red};
        engine.RunFrames(2);
        std::vector<unsigned char> rgba;
        Picture p;
        if (!backend->ReadPicture(rgba, p.width, p.height)) return {};
        p.pixels.resize(rgba.size() / 4);
        std::memcpy(p.pixels.data(), rgba.data(), rgba.size());
        return p;
    }
};

TEST_F(AntialiasPictureTest, TheDefaultPictureOfACubeHasSoftOutlinesWhereTheUnsmoothedHasSteps) {
    Antialiasing hardMode{}, softMode{};
    const Picture hard = Draw(0, &hardMode), soft = Draw(-1, &softMode);
    ASSERT_EQ(hardMode, Antialiasing::None);
    ASSERT_NE(softMode, Antialiasing::None);
    ASSERT_FALSE(hard.pixels.empty());
    ASSERT_EQ(soft.pixels.size(), hard.pixels.size());
    const Rgba background = hard.At(0, 0);
    int outline = 0, lifted = 0, flat = 0, flatChanged = 0;
    for (int y = 1; y < hard.height - 1; ++y)
        for (int x = 1; x < hard.width - 1; ++x) {
            const Rgba& was = hard.At(x, y);
            bool uniform = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    uniform = uniform && hard.At(x + dx, y + dy) == was;
            if (uniform) {
                ++flat;
                flatChanged += soft.At(x, y) != was;
                continue;
            }
            // Unsmoothed, the background beside the cube is the background: nothing between.
            if (was != background) continue;
            bool touchesCube = false;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                touchesCube = touchesCube || Distance(hard.At(x + dx, y + dy), background) > 150;
            if (!touchesCube) continue;
            ++outline;
            lifted += Distance(soft.At(x, y), background) > 12;
        }
    EXPECT_GT(flat, hard.width * hard.height / 2);
    EXPECT_EQ(flatChanged, 0) << "of " << flat << " pixels in flat areas";
    EXPECT_GT(outline, 40);
    EXPECT_GT(lifted, outline / 5) << "of " << outline << " background pixels along the outline";
}

// A window is smoothed into directly, and the picture read back is filtered only when asked for.
TEST_F(AntialiasPictureTest, AWindowShowsTheSamePictureThatIsReadBack) {
    Antialiasing offscreenMode{}, windowMode{};
    const Picture offscreen = Draw(-1, &offscreenMode), window = Draw(-1, &windowMode, true);
    EXPECT_EQ(windowMode, offscreenMode);
    ASSERT_FALSE(window.pixels.empty());
    EXPECT_TRUE(window.pixels == offscreen.pixels);
}

}  // namespace
}  // namespace tessera
