// Catalog: every file the asset generator writes, with its resource path and size.
// The one list that both generation and the gallery walk, so the contact sheet can never
// miss an asset the game loads. Paths are resource paths; files add ".png" or ".wav".
#pragma once

#include <cairo.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/Texts.h"

namespace assetgen {

constexpr int kFaceSizePixels = 256;  // faces are square; 256 keeps one style's set near 9 MB of
                                      // texture (with mipmaps) on a phone

enum class ImageGroup { MahjongFace, PlantFace, OracleFace, Blank, Sprite, Background };

// Full-screen backgrounds are painted at a phone's size and stored this many times smaller each
// way: they are soft by design, so the screen shows the same picture magnified, and the game
// decodes, holds and uploads a quarter of the pixels on its first frame.
constexpr int kBackgroundStoreDivisor = 2;

struct ImageAsset {
    std::string Path;           // resource path, e.g. "Faces/Plant/plant_mat_01"
    int Width = 0, Height = 0;  // painted size; a Background's file is smaller (see above)
    ImageGroup Group = ImageGroup::Sprite;
    std::function<void(cairo_t*)> Paint;  // draws into a cleared Width x Height surface
    // The language of the words it paints; none for a picture without words (WordCheck).
    std::optional<tessera::Language> Words;
};

// A picture with words: one asset a language, "<path>" in English and "<path>_zh" in Chinese,
// which the game loads in place of the first when it speaks Chinese. The painter takes its
// words from the text table in the language it is given.
constexpr const char* kChineseSuffix = "_zh";
using WordedPaint = std::function<void(cairo_t*, tessera::Language)>;
void AddWorded(std::vector<ImageAsset>& out, const std::string& path, int width, int height,
               const WordedPaint& paint);
// A word of the table, as the painters spell it.
inline const char* Word(tessera::TextId id, tessera::Language language) {
    return tessera::Texts::Of(id, language);
}

struct SoundAsset {
    std::string Path;                           // e.g. "Sounds/paired"
    std::function<std::vector<float>()> Synth;  // mono samples at kSampleRate, in [-1, 1]
};

std::vector<ImageAsset> AllImages();
std::vector<SoundAsset> AllSounds();

}  // namespace assetgen
