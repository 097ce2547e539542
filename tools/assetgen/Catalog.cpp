// Catalog: assembles the face, sprite and sound lists into one table of outputs.
#include "Catalog.h"

#include "Faces.h"
#include "ShellArt.h"
#include "Sounds.h"
#include "Sprites.h"

namespace assetgen {

namespace {

// Gathers the pictures and sounds of the generator into lists of paint and synth jobs. A face
// definition becomes an image job whose lambda holds its own copy of the definition, since the
// painting happens long after the face list is gone. The scale maps the painters' design units
// onto the output pixels.
ImageAsset FaceAsset(const FaceDef& f, ImageGroup group) {
    return {f.Folder + "/" + f.Name,
            kFaceSizePixels,
            kFaceSizePixels,
            group,
            [f](cairo_t* cr) {
                cairo_scale(cr, kFaceSizePixels / kFaceDesignUnits,
                            kFaceSizePixels / kFaceDesignUnits);
                f.Paint(cr, f.Index);
            },
            std::nullopt};
}

}  // namespace

void AddWorded(std::vector<ImageAsset>& out, const std::string& path, int width, int height,
               const WordedPaint& paint) {
    for (const tessera::Language l : {tessera::Language::English, tessera::Language::Chinese}) {
        // "a/b" yields "a/b" in English and "a/b_zh" in Chinese, both from one painter that is
        // told its language.
        const std::string p = l == tessera::Language::Chinese ? path + kChineseSuffix : path;
        out.push_back(
            {p, width, height, ImageGroup::Sprite, [paint, l](cairo_t* cr) { paint(cr, l); }, l});
    }
}

std::vector<ImageAsset> AllImages() {
    std::vector<ImageAsset> all;
    for (const FaceDef& f : MahjongFaces()) all.push_back(FaceAsset(f, ImageGroup::MahjongFace));
    all.push_back(FaceAsset(MahjongBlank(), ImageGroup::Blank));
    for (const FaceDef& f : PlantFaces()) all.push_back(FaceAsset(f, ImageGroup::PlantFace));
    for (const FaceDef& f : OracleFaces()) all.push_back(FaceAsset(f, ImageGroup::OracleFace));
    // The loop keeps the returned list alive until it ends, so the entries can be moved out.
    for (ImageAsset& s : SpriteAssets()) all.push_back(std::move(s));
    for (ImageAsset& s : ShellAssets()) all.push_back(std::move(s));
    return all;
}

std::vector<SoundAsset> AllSounds() {
    return SoundAssets();
}

}  // namespace assetgen
