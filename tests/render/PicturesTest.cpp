// The CPU side of the renderer's pictures, without a GL context: the mip levels made on the CPU
// and the PNG files read and written through libpng.
#if TESSERA_HAS_WINDOW

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backends/sdl_gl/GlTextures.h"
#include "platform/backends/sdl_gl/PngFiles.h"

namespace tessera {
namespace {

struct HalveCase {
    const char* name;
    int width, height;
    std::vector<unsigned char> rgba;
    bool srgb;
    int wantWidth, wantHeight;
    std::vector<unsigned char> want;
};

TEST(PicturesTest, EachMipTexelIsTheRoundedMeanOfTheBlockAboveIt) {
    const HalveCase cases[] = {
        {"a 2 × 2 block rounds to nearest",
         2,
         2,
         {0, 10, 255, 1, 1, 11, 255, 2, 1, 10, 255, 2, 0, 11, 255, 2},
         false,
         1,
         1,
         {1, 11, 255, 2}},
        // The texel past an odd width has no partner, as GL's own halving leaves it out.
        {"an odd width drops its last column",
         3,
         1,
         {10, 10, 10, 10, 20, 20, 20, 20, 250, 250, 250, 250},
         false,
         1,
         1,
         {15, 15, 15, 15}},
        {"a column halves down its length",
         1,
         2,
         {0, 0, 0, 0, 200, 100, 50, 255},
         false,
         1,
         1,
         {100, 50, 25, 128}},
        // Black and white average to half the light, which sRGB writes as 188, not 128; alpha
        // is not encoded.
        {"sRGB averages in linear light",
         2,
         1,
         {0, 0, 0, 0, 255, 255, 255, 255},
         true,
         1,
         1,
         {188, 188, 188, 128}},
        {"one sRGB colour stays that colour",
         2,
         2,
         {37, 99, 201, 255, 37, 99, 201, 255, 37, 99, 201, 255, 37, 99, 201, 255},
         true,
         1,
         1,
         {37, 99, 201, 255}},
    };
    for (const HalveCase& c : cases) {
        std::vector<unsigned char> pixels = c.rgba;
        int w = c.width, h = c.height;
        gl::HalveInPlace(pixels.data(), w, h, c.srgb);
        EXPECT_EQ(w, c.wantWidth) << c.name;
        EXPECT_EQ(h, c.wantHeight) << c.name;
        pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        EXPECT_EQ(pixels, c.want) << c.name;
    }
}

// Every pair of sRGB greys, side by side: the mip texel is the byte nearest the mean of their
// light (one step off at most, where that mean falls on the border between two bytes), and a
// grey beside itself stays that grey.
TEST(PicturesTest, SrgbHalvingKeepsTheMeanLightOfEveryPairOfGreys) {
    auto decode = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    auto encode = [](double l) {
        return l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
    };
    int off = 0;
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            const auto ca = static_cast<unsigned char>(a), cb = static_cast<unsigned char>(b);
            unsigned char px[8] = {ca, ca, ca, 255, cb, cb, cb, 255};
            int w = 2, h = 1;
            gl::HalveInPlace(px, w, h, true);
            const double light = (decode(a / 255.0) + decode(b / 255.0)) / 2;
            const long want = std::lround(encode(light) * 255);
            ASSERT_LE(std::abs(px[0] - want), 1) << a << " beside " << b;
            if (a == b) {
                ASSERT_EQ(px[0], a);
            }
            off += px[0] != want;
        }
    EXPECT_LT(off, 256) << "most pairs land on the nearest byte";
}

TEST(PicturesTest, ALargerPictureHalvesInPlaceRowByRow) {
    // 4 × 2 with a distinct value in every byte: an overwrite before a read would show.
    std::vector<unsigned char> pixels(4 * 2 * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 7);
    int w = 4, h = 2;
    gl::HalveInPlace(pixels.data(), w, h, false);
    ASSERT_EQ(w, 2);
    ASSERT_EQ(h, 1);
    for (int x = 0; x < 2; ++x)
        for (int c = 0; c < 4; ++c) {
            const int at = x * 8 + c;  // the block's top left byte in the old rows
            const int sum = (at + (at + 4) + (at + 16) + (at + 20)) * 7;
            EXPECT_EQ(pixels[static_cast<size_t>(x * 4 + c)], (sum + 2) / 4) << x << "," << c;
        }
}

TEST(PicturesTest, APictureWrittenIsReadBackByteForByteAndABrokenFileIsRefused) {
    const std::string dir = testing::TempDir();
    const std::string path = dir + "/pictures-test.png";
    const int w = 5, h = 3;
    std::vector<unsigned char> rgba(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<unsigned char>(i * 37 + 11);
    std::string error;
    ASSERT_TRUE(gl::WritePng(path, rgba.data(), w, h, &error)) << error;
    gl::RgbaImage image;
    ASSERT_TRUE(gl::ReadPng(path, image, &error)) << error;
    EXPECT_EQ(image.width, w);
    EXPECT_EQ(image.height, h);
    EXPECT_EQ(image.pixels, rgba);

    // Handed over in strips, the last one short, as a screenshot is read back.
    struct Source {
        const std::vector<unsigned char>* rgba;
        int width;
        std::vector<int> asked;  // the first row of each strip
    } source{&rgba, w, {}};
    ASSERT_TRUE(gl::WritePng(
        path, w, h, 2,
        [](void* context, int first, int count, unsigned char* rows) {
            auto* s = static_cast<Source*>(context);
            s->asked.push_back(first);
            const size_t row = static_cast<size_t>(s->width) * 4;
            std::memcpy(rows, s->rgba->data() + static_cast<size_t>(first) * row,
                        row * static_cast<size_t>(count));
        },
        &source, &error))
        << error;
    EXPECT_EQ(source.asked, (std::vector<int>{0, 2}));
    ASSERT_TRUE(gl::ReadPng(path, image, &error)) << error;
    EXPECT_EQ(image.pixels, rgba);

    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("not a picture", f);
    std::fclose(f);
    error.clear();
    EXPECT_FALSE(gl::ReadPng(path, image, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_FALSE(gl::ReadPng(dir + "/no-such-picture.png", image, &error));
    unlink(path.c_str());

    EXPECT_FALSE(gl::WritePng(dir + "/no-such-dir/x.png", rgba.data(), w, h, &error));
    EXPECT_FALSE(error.empty());
}

TEST(PicturesTest, APictureIsWrittenOnlyIntoAFileAndWhatItsPathNamedIsNeverRemoved) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::path(testing::TempDir()) / ("pictures-paths-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::vector<unsigned char> rgba(2 * 2 * 4, 200);
    const std::string fifo = (dir / "fifo").string();
    const std::string device = (dir / "device").string();  // a copy of /dev/full's node
    const std::string existing = (dir / "existing.png").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const bool haveDevice = mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0;
    std::ofstream(existing) << std::string(10000, 'x');
    struct Case {
        std::string path;
        const char* refusal;  // nullptr: written
        bool kept;            // the path still names something afterwards
    };
    std::vector<Case> cases = {
        {fifo, "is a FIFO", true},  // no reader: opening it to write would wait for ever
        {dir.string(), "is a directory", true},
        {existing, nullptr, true},  // the picture in place of the old bytes, none of them left
        {(dir / "new.png").string(), nullptr, true},
        {(dir / "no-such-dir" / "x.png").string(), "cannot open", false},
    };
    // Every write to /dev/full fails: a picture written into it would fail and then take the
    // node away with it.
    if (haveDevice) cases.push_back({device, "is a device", true});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        const bool written = gl::WritePng(c.path, rgba.data(), 2, 2, &error);
        EXPECT_EQ(written, c.refusal == nullptr) << error;
        if (c.refusal) {
            EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
        }
        std::error_code ec;
        EXPECT_EQ(fs::exists(fs::symlink_status(c.path, ec)), c.kept);
        if (written) {
            gl::RgbaImage image;
            ASSERT_TRUE(gl::ReadPng(c.path, image, &error)) << error;
            EXPECT_EQ(image.pixels, rgba);
        }
    }
    if (haveDevice) {
        EXPECT_TRUE(fs::is_character_file(device));
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    fs::remove_all(dir);
    if (!haveDevice) GTEST_SKIP() << "no device node can be made here (mknod needs root)";
}

}  // namespace
}  // namespace tessera

#endif
