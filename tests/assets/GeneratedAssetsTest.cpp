// Checks the output of tools/assetgen in the build's asset folder (TESSERA_ASSET_DIR): every
// picture and sound the game loads by path exists, decodes and has its size; faces of one style
// are never confusable copies; sound cues are clean. Decodes PNGs with libpng (link libpng).
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/assets/AssetNames.h"

#ifndef TESSERA_ASSET_DIR
#error "TESSERA_ASSET_DIR must name the generated asset folder"
#endif

using namespace tessera::assetnames;

namespace {

const std::string kAssetDir = TESSERA_ASSET_DIR;
// A face is square with this edge. The 32-cell reduction further down divides it evenly, 256 / 32
// = 8 pixels per cell; an edge that is no multiple of 32 would leave its last columns and rows out
// of the comparison.
constexpr int kFace = 256;

// Rgba holds four bytes per pixel, row after row without padding, so pixel (x, y) starts at (y *
// Width + x) * 4 and its alpha is the byte at offset 3.
struct Image {
    int Width = 0, Height = 0;
    bool FileHasAlpha = false;
    std::vector<std::uint8_t> Rgba;
};

// Gives nothing both when the file can't be opened or its header read and when the pixel data
// turns out broken, so callers must test the result before using it.
std::optional<Image> DecodePng(const std::string& resource) {
    const std::string file = kAssetDir + "/" + resource + ".png";
    png_image png;
    // libpng's simplified reader expects a zeroed struct with the version filled in before the
    // first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) return std::nullopt;
    Image img;
    img.Width = static_cast<int>(png.width);
    img.Height = static_cast<int>(png.height);
    // Read before the format is overwritten below: at this point it still describes the file,
    // afterwards it is the requested RGBA, which would report alpha for every picture.
    img.FileHasAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png.format = PNG_FORMAT_RGBA;
    // The size macro works from the requested format, so this must follow the assignment above: a
    // 256 × 256 face needs 256 * 256 * 4 = 262144 bytes.
    img.Rgba.resize(PNG_IMAGE_SIZE(png));
    // The row stride of 0 asks for rows packed without gaps, which the pixel indexing in the tests
    // relies on. No background colour is needed because alpha is kept.
    if (!png_image_finish_read(&png, nullptr, img.Rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    return img;
}

// Gives 3 * 9 + 7 = 34 names. The extra picture mjpng_xx is not among them; callers that need it
// add it themselves.
std::vector<std::string> MahjongFaces() {
    std::vector<std::string> names;
    for (const char suit : {'w', 'c', 't'})
        for (int rank = 1; rank <= 9; ++rank)
            names.push_back(std::string("Faces/Mahjong/mjpng_") + suit + std::to_string(rank));
    for (const char* honour : {"ee", "ss", "ww", "nn", "cc", "ff", "bb"})
        names.push_back(std::string("Faces/Mahjong/mjpng_") + honour);
    return names;
}

std::vector<std::string> PlantFaces() {  // the numbers 24 and 33 do not exist
    std::vector<std::string> names;
    for (int n = 1; n <= 36; ++n) {
        if (n == 24 || n == 33) continue;
        char name[64];
        // Plant numbers are padded to two digits (plant_mat_01), while the oracle names below are
        // not (Orpng_c1).
        std::snprintf(name, sizeof name, "Faces/Plant/plant_mat_%02d", n);
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> OracleFaces() {
    std::vector<std::string> names;
    for (int n = 1; n <= 36; ++n) names.push_back("Faces/Oracle/Orpng_c" + std::to_string(n));
    return names;
}

// Everything that must cover its whole rectangle: faces wrap a cube face edge to edge, the
// backgrounds fill the screen.
std::vector<Picture> OpaquePictures() {
    std::vector<Picture> all;
    for (const std::vector<std::string>& style : {MahjongFaces(), PlantFaces(), OracleFaces()})
        for (const std::string& f : style) all.push_back({f, kFace, kFace});
    all.push_back({"Faces/Mahjong/mjpng_xx", kFace, kFace});
    for (const std::string& b : kBackgrounds)
        all.push_back({b, kBackgroundWidth, kBackgroundHeight});
    return all;
}

// A picture that doesn't decode ends the test at once, since its size can't be read; a wrong size
// or missing alpha is only recorded and the loop goes on to the next picture.
TEST(GeneratedAssets, EveryPictureDecodesAtItsSizeWithAlpha) {
    std::vector<Picture> all = OpaquePictures();
    all.insert(all.end(), Sprites().begin(), Sprites().end());
    for (const Picture& p : all) {
        SCOPED_TRACE(p.Path);
        const std::optional<Image> img = DecodePng(p.Path);
        ASSERT_TRUE(img.has_value()) << "missing or not a PNG";
        EXPECT_EQ(img->Width, p.Width);
        EXPECT_EQ(img->Height, p.Height);
        EXPECT_TRUE(img->FileHasAlpha);
    }
}

TEST(GeneratedAssets, FacesAndBackgroundsAreOpaqueToTheEdge) {
    for (const Picture& p : OpaquePictures()) {
        SCOPED_TRACE(p.Path);
        const std::optional<Image> img = DecodePng(p.Path);
        ASSERT_TRUE(img.has_value());
        size_t seeThrough = 0;
        // Starting at 3 and stepping by 4 visits just the alpha bytes; each comparison adds 0 or
        // 1, so the sum is a count of pixels.
        for (size_t i = 3; i < img->Rgba.size(); i += 4) seeThrough += img->Rgba[i] != 255;
        EXPECT_EQ(seeThrough, 0u);
    }
}

TEST(GeneratedAssets, SpritesHaveVisibleContentAndTransparentMargins) {
    for (const Picture& p : Sprites()) {
        SCOPED_TRACE(p.Path);
        const std::optional<Image> img = DecodePng(p.Path);
        ASSERT_TRUE(img.has_value());
        size_t visible = 0;
        for (size_t i = 3; i < img->Rgba.size(); i += 4) visible += img->Rgba[i] > 0;
        const size_t pixels = img->Rgba.size() / 4;
        // Any alpha above 0 counts as visible, however faint. A 1000 × 360 title has 360000 pixels
        // and needs more than 36000 of them.
        EXPECT_GT(visible, pixels / 10) << "almost empty";
        EXPECT_EQ(img->Rgba[3], 0) << "top-left corner should be transparent";
    }
}

// Two faces of one style count as alike when fewer than 1% of their pixels differ clearly (by
// more than 48 in some channel): that catches copies and near-copies (a recoloured duplicate,
// a glyph drawn twice in one place), not just byte-identical files. The closest honest pair,
// the one- and two-characters, differs in about 2%.
TEST(GeneratedAssets, NoTwoFacesOfAStyleAreAlike) {
    std::vector<std::string> mahjong = MahjongFaces();
    mahjong.push_back("Faces/Mahjong/mjpng_xx");
    for (const std::vector<std::string>& style : {mahjong, PlantFaces(), OracleFaces()}) {
        std::vector<Image> faces;
        for (const std::string& f : style) {
            std::optional<Image> img = DecodePng(f);
            ASSERT_TRUE(img.has_value()) << f;
            faces.push_back(std::move(*img));
        }
        for (size_t a = 0; a < faces.size(); ++a)
            for (size_t b = a + 1; b < faces.size(); ++b) {
                // The loop below indexes both faces with one counter, so unequal buffers have to
                // stop the test before it starts.
                ASSERT_EQ(faces[a].Rgba.size(), faces[b].Rgba.size());
                size_t differing = 0;
                for (size_t i = 0; i < faces[a].Rgba.size(); i += 4) {
                    // The largest difference over red, green and blue; alpha is left out. A pixel
                    // going from (10, 10, 10) to (10, 59, 10) gives 49 and counts, a step of 48
                    // does not.
                    int d = 0;
                    for (size_t c = 0; c < 3; ++c)
                        d = std::max(
                            d, std::abs(int(faces[a].Rgba[i + c]) - int(faces[b].Rgba[i + c])));
                    differing += d > 48;
                }
                // Integer division: 65536 pixels / 100 gives 655, so a pair of 256 × 256 faces
                // passes from 656 differing pixels on.
                EXPECT_GT(differing, faces[a].Rgba.size() / 4 / 100)
                    << style[a] << " and " << style[b] << " are too alike";
            }
    }
}

// At a glance on a small cube a face is a few dozen pixels, and a colour-blind player sees
// little more than its lightness: reduced to 32 x 32 grey levels, every two faces of a style
// must still differ clearly (RMS over 0.08 of full scale; the closest honest pair, the five- and
// six-bamboo, sits near 0.10). A recoloured copy of a shape fails this.
TEST(GeneratedAssets, FacesOfAStyleDifferInShapeAtAGlance) {
    constexpr int kSmall = 32;
    std::vector<std::string> mahjong = MahjongFaces();
    mahjong.push_back("Faces/Mahjong/mjpng_xx");
    for (const std::vector<std::string>& style : {mahjong, PlantFaces(), OracleFaces()}) {
        std::vector<std::vector<double>> small;
        for (const std::string& f : style) {
            const std::optional<Image> img = DecodePng(f);
            ASSERT_TRUE(img.has_value()) << f;
            // One block size serves both directions, which relies on the faces being square.
            const int block = img->Width / kSmall;
            std::vector<double> grey(kSmall * kSmall, 0.0);
            for (int y = 0; y < kSmall * block; ++y)
                for (int x = 0; x < kSmall * block; ++x) {
                    const std::uint8_t* p =
                        &img->Rgba[(static_cast<size_t>(y) * img->Width + x) * 4];
                    // Each pixel adds its share of the cell's mean. The three weights sum to 1, so
                    // with 8 × 8 blocks a white pixel adds 1/64 and a wholly white block ends at
                    // 1.0, up to rounding.
                    grey[static_cast<size_t>((y / block) * kSmall + x / block)] +=
                        (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255.0 / (block * block);
                }
            small.push_back(std::move(grey));
        }
        for (size_t a = 0; a < small.size(); ++a)
            for (size_t b = a + 1; b < small.size(); ++b) {
                // With 1024 cells the sum of squares must exceed 0.08 * 0.08 * 1024, about 6.55:
                // two faces that differ by 0.5 in 27 cells pass (6.75), in 26 they don't (6.5).
                double sum = 0;
                for (size_t i = 0; i < small[a].size(); ++i)
                    sum += (small[a][i] - small[b][i]) * (small[a][i] - small[b][i]);
                EXPECT_GT(std::sqrt(sum / static_cast<double>(small[a].size())), 0.08)
                    << style[a] << " and " << style[b] << " look alike at a glance";
            }
    }
}

struct Wav {
    int Channels = 0, Rate = 0, Bits = 0, Format = 0;
    std::vector<std::int16_t> Samples;
};

// Walks the chunks of a RIFF file and keeps the format fields and the samples. It gives nothing
// for a missing file, a wrong header, a chunk that runs past the end, or when either the format or
// the data chunk is absent. Whether the format suits the game is left to the test.
std::optional<Wav> ReadWav(const std::string& resource) {
    std::ifstream f(kAssetDir + "/" + resource + ".wav", std::ios::binary);
    if (!f) return std::nullopt;
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Little-endian, highest byte first into the shift: 44 AC 00 00 reads as 44100. The cast to
    // unsigned keeps bytes from 0x80 up from spreading their sign. Neither reader checks bounds,
    // so callers must know the bytes exist.
    auto u32 = [&](size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(bytes[at + i]);
        return v;
    };
    auto u16 = [&](size_t at) {
        return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                          (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
    };
    // The length test comes first so that the comparisons never read past a shorter file.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    Wav w;
    bool haveFormat = false, haveData = false;
    // The first chunk follows the 12-byte file header. The condition guarantees the 8 bytes of id
    // and size that each step reads before it looks at the contents.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = u32(at + 4);
        if (at + 8 + size > bytes.size()) return std::nullopt;
        // The last field read here ends 16 bytes into the chunk, hence the minimum size. Longer
        // format chunks are accepted and their remaining bytes ignored.
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            w.Format = u16(at + 8);
            w.Channels = u16(at + 10);
            w.Rate = static_cast<int>(u32(at + 12));
            w.Bits = u16(at + 22);
            haveFormat = true;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // Samples are taken as 16-bit whatever the format chunk says; the test checks the bit
            // depth separately. An odd last byte is dropped.
            for (size_t i = 0; i + 1 < size; i += 2)
                w.Samples.push_back(static_cast<std::int16_t>(u16(at + 8 + i)));
            haveData = true;
        }
        // Chunks start at even offsets, so an odd size is followed by one padding byte: size 5
        // advances by 8 + 5 + 1 = 14. Chunks of other kinds are skipped the same way.
        at += 8 + size + (size & 1);
    }
    if (!haveFormat || !haveData) return std::nullopt;
    return w;
}

TEST(GeneratedAssets, SoundCuesAreShortAudibleUnclippedAndClickFree) {
    // These names repeat kSoundCues without the folder; a cue added there is checked here only
    // once it is added to this list too.
    for (const char* cue :
         {"start", "paired", "final", "hint", "reshuffle", "clicked", "error", "ohoh", "good"}) {
        const std::string path = std::string("Sounds/") + cue;
        SCOPED_TRACE(path);
        const std::optional<Wav> w = ReadWav(path);
        ASSERT_TRUE(w.has_value()) << "missing or not a RIFF/WAVE file";
        EXPECT_EQ(w->Format, 1) << "PCM";
        EXPECT_EQ(w->Channels, 1);
        EXPECT_EQ(w->Rate, 44100);
        EXPECT_EQ(w->Bits, 16);
        // Samples divided by rate is the duration only for one channel at 44100 Hz, as expected
        // just above. The limits then mean 4410 to 88200 samples.
        const double seconds = double(w->Samples.size()) / 44100.0;
        EXPECT_GE(seconds, 0.1);
        EXPECT_LE(seconds, 2.0);
        // An empty data chunk must stop the test here: the mean below divides by the count, and
        // front() and back() need an element.
        ASSERT_FALSE(w->Samples.empty());
        double peak = 0, energy = 0;
        for (const std::int16_t s : w->Samples) {
            const double v = s / 32768.0;
            peak = std::max(peak, std::fabs(v));
            energy += v * v;
        }
        // Full scale is 1.0, so the loudest sample may reach 29491 of 32768, which leaves headroom
        // below clipping.
        EXPECT_LE(peak, 0.9);
        EXPECT_GT(std::sqrt(energy / w->Samples.size()), 0.02) << "nearly silent";
        // The first and last samples must lie within 327 steps of zero, because a jump from or to
        // silence is heard as a click.
        EXPECT_LT(std::abs(w->Samples.front()) / 32768.0, 0.01) << "starts with a click";
        EXPECT_LT(std::abs(w->Samples.back()) / 32768.0, 0.01) << "ends with a click";
    }
}

}  // namespace
