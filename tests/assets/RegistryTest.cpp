// RegisterAssets over the generated asset folder: every path the game loads resolves to a
// resource of the kind its caller casts to, backed by a file that exists; the three looks of a
// face differ; the effect templates end within the time their callers give them; the opening
// path lands where it started from.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/Assets.h"
#include "board/BoardNames.h"
#include "board/MakeCube.h"
#include "platform/Resources.h"
#include "play/PlayScenePaths.h"
#include "tests/assets/AssetNames.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;

class AssetRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        previousDir_ = Resources::AssetDirectory();
        Resources::Clear();
        Resources::SetAssetDirectory(TESSERA_ASSET_DIR);
        RegisterAssets();
    }
    void TearDown() override {
        Resources::Clear();
        Resources::SetAssetDirectory(previousDir_);
    }
    std::string previousDir_;

    static bool FileExists(const std::string& relative) {
        return fs::is_regular_file(fs::path(TESSERA_ASSET_DIR) / relative);
    }
};

std::vector<std::string> FaceMaterialPaths(CubeLook look) {
    std::vector<std::string> paths{BoardNames::BlankMaterialPath(look)};
    for (const char* n : MakeCube::TabMahjongMats)
        paths.push_back(BoardNames::FaceMaterialPath(look, 0, n));
    for (const char* n : MakeCube::TabPlantMats)
        paths.push_back(BoardNames::FaceMaterialPath(look, 1, n));
    for (const char* n : MakeCube::TabOracleMats)
        paths.push_back(BoardNames::FaceMaterialPath(look, 2, n));
    return paths;
}

TEST_F(AssetRegistry, EveryFaceOfTheBoardsTablesHasItsThreeLooks) {
    const std::vector<std::string> normal = FaceMaterialPaths(CubeLook::Normal);
    const std::vector<std::string> mask = FaceMaterialPaths(CubeLook::Selected);
    const std::vector<std::string> hint = FaceMaterialPaths(CubeLook::Hinted);
    ASSERT_EQ(normal.size(), 1u + 34 + 34 + 36);
    for (size_t i = 0; i < normal.size(); ++i) {
        SCOPED_TRACE(normal[i]);
        auto n = Resources::Load<MaterialResource>(normal[i]);
        auto m = Resources::Load<MaterialResource>(mask[i]);
        auto h = Resources::Load<MaterialResource>(hint[i]);
        ASSERT_TRUE(n && m && h) << "a look is missing or not a material";
        EXPECT_TRUE(FileExists(n->texture)) << n->texture;
        // One picture per face; the looks differ by tint and glow alone.
        EXPECT_EQ(m->texture, n->texture);
        EXPECT_EQ(h->texture, n->texture);
        auto distance = [](const MaterialResource& a, const MaterialResource& b) {
            return std::fabs(a.tint.r - b.tint.r) + std::fabs(a.tint.g - b.tint.g) +
                   std::fabs(a.tint.b - b.tint.b) +
                   std::fabs(a.emission.r * a.emission.a - b.emission.r * b.emission.a) +
                   std::fabs(a.emission.g * a.emission.a - b.emission.g * b.emission.a) +
                   std::fabs(a.emission.b * a.emission.a - b.emission.b * b.emission.a);
        };
        EXPECT_GT(distance(*n, *m), 0.3f) << "selected look too close to normal";
        EXPECT_GT(distance(*n, *h), 0.3f) << "hinted look too close to normal";
        EXPECT_GT(distance(*m, *h), 0.3f) << "selected and hinted looks too close";
    }
}

TEST_F(AssetRegistry, CubeModelsHaveMeshesWithTwoSlots) {
    for (const char* model :
         {"CubeTriSa0", "CubeTriQa0", "CubeTriQa1", "CubeTriQa2", "CubeTriTa0", "CubeTriTa1"}) {
        SCOPED_TRACE(model);
        auto m = Resources::Load<ModelResource>(BoardNames::ModelPath(model));
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->mesh, nullptr);
        EXPECT_EQ(m->slotCount, 2);
        EXPECT_EQ(m->mesh->slots.size(), 2u);
        EXPECT_NEAR(m->colliderSize.x, 0.76f, 1e-6f);
    }
}

TEST_F(AssetRegistry, SpritesAndBackgroundsResolveWithTheirPictureSizes) {
    std::vector<assetnames::Picture> all = assetnames::Sprites();
    for (const std::string& b : assetnames::kBackgrounds)
        all.push_back({b, assetnames::kBackgroundWidth, assetnames::kBackgroundHeight});
    for (const assetnames::Picture& p : all) {
        SCOPED_TRACE(p.Path);
        auto s = Resources::Load<SpriteResource>(p.Path);
        ASSERT_NE(s, nullptr) << "missing or not a sprite";
        EXPECT_TRUE(FileExists(s->texture)) << s->texture;
        EXPECT_EQ(s->sizePixels.x, static_cast<float>(p.Width));
        EXPECT_EQ(s->sizePixels.y, static_cast<float>(p.Height));
    }
    // Faces are materials only, and the contact sheet is not game art.
    EXPECT_FALSE(Resources::Exists("Faces/Mahjong/mjpng_w1"));
    EXPECT_FALSE(Resources::Exists("gallery"));
}

TEST_F(AssetRegistry, SoundCuesResolveToClipFiles) {
    for (const std::string& path : assetnames::kSoundCues) {
        SCOPED_TRACE(path);
        auto s = Resources::Load<SoundResource>(path);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(FileExists(s->file)) << s->file;
    }
}

// The latest moment an emitter still shows a particle, from the instance's creation.
float LastParticleEnds(const ParticleParams& p) {
    const float emitting = p.rateOverTime > 0 ? p.duration : 0;
    return p.startDelay + emitting + p.startLifetime * (1 + p.lifetimeJitter);
}

TEST_F(AssetRegistry, EffectsEndBeforeTheirInstancesAreDestroyed) {
    struct Case {
        const char* path;
        float destroyedAfter;  // seconds; 0 when nothing destroys the instance
    };
    const Case cases[] = {
        {BoardNames::kEliminateParticle, 1.0f},  // removal of a pair
        {BoardNames::kPathParticle, 2.5f},       // the opening's trails
        {BoardNames::kShockwave, 0},             // replaced by the next tap
        {PlayPaths::kStartParticle, 0},
        {PlayPaths::kFinalParticle, 0},
        {PlayPaths::kFireEffect, -1},  // destroyed after its first emitter's particle lifetime
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto e = Resources::Load<EffectResource>(c.path);
        ASSERT_NE(e, nullptr);
        ASSERT_FALSE(e->emitters.empty());
        const float limit =
            c.destroyedAfter < 0 ? e->emitters.front().startLifetime : c.destroyedAfter;
        for (const ParticleParams& p : e->emitters) {
            // Nothing ever stops an instance, so none may run for ever.
            EXPECT_FALSE(p.looping);
            EXPECT_GT(p.burstCount + p.rateOverTime, 0) << "an emitter that emits nothing";
            const float alive =
                p.burstCount + p.rateOverTime * p.startLifetime * (1 + p.lifetimeJitter);
            EXPECT_GE(static_cast<float>(p.maxParticles), alive)
                << "the cap would cut the emission short";
            if (limit > 0) {
                EXPECT_LE(LastParticleEnds(p), limit + 1e-4f) << "particles cut off";
            }
        }
    }
}

TEST_F(AssetRegistry, OpeningPathFallsFromHighAboveOntoItsOrigin) {
    auto c = Resources::Load<CurveResource>(BoardNames::kPathAsset);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->curve, nullptr);
    const Vec3 end = c->curve->PointAt(c->curve->Length());
    EXPECT_NEAR(end.x, 0, 1e-5f);
    EXPECT_NEAR(end.y, 0, 1e-5f);
    EXPECT_NEAR(end.z, 0, 1e-5f);
    EXPECT_GT(c->curve->Start().y, 6.0f);
    // It comes down all the way: no point of it dips below its end.
    for (float d = 0; d < c->curve->Length(); d += 0.05f) EXPECT_GT(c->curve->PointAt(d).y, -0.01f);
}

// The folder may be named with a trailing slash or through "..": every file still registers
// under the same path, and a sprite still names its file relative to the folder.
TEST(AssetRegistryFolderSpelling, TheSamePathsHoweverTheFolderIsWritten) {
    const std::string previousDir = Resources::AssetDirectory();
    const fs::path dir(TESSERA_ASSET_DIR);
    std::vector<std::vector<std::string>> seen;
    std::vector<std::string> textures;
    for (const std::string& spelling :
         {dir.string(), dir.string() + "/", (dir / ".." / dir.filename()).string()}) {
        SCOPED_TRACE(spelling);
        Resources::Clear();
        Resources::SetAssetDirectory(spelling);
        RegisterAssets();
        seen.push_back(Resources::Paths());
        auto title = Resources::Load<SpriteResource>("Menu/title");
        ASSERT_NE(title, nullptr);
        textures.push_back(title->texture);
    }
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[2], seen[0]);
    EXPECT_EQ(textures, std::vector<std::string>(3, "Menu/title.png"));
    Resources::Clear();
    Resources::SetAssetDirectory(previousDir);
}

// A tree built without the generators has no picture or sound files; what is made in code must
// still be there, and the missing files must not turn into resources of the wrong kind.
TEST(AssetRegistryWithoutFiles, CodeMadeAssetsStillRegister) {
    const std::string previousDir = Resources::AssetDirectory();
    Resources::Clear();
    Resources::SetAssetDirectory((fs::temp_directory_path() / "tessera-no-assets-here").string());
    RegisterAssets();
    EXPECT_NE(Resources::Load<ModelResource>(BoardNames::ModelPath("CubeTriQa0")), nullptr);
    EXPECT_NE(Resources::Load<EffectResource>(BoardNames::kEliminateParticle), nullptr);
    EXPECT_NE(Resources::Load<CurveResource>(BoardNames::kPathAsset), nullptr);
    EXPECT_FALSE(Resources::Exists(BoardNames::FaceMaterialPath(CubeLook::Normal, 0, "mjpng_w1")));
    EXPECT_FALSE(Resources::Exists("Menu/pb_sound_on"));
    Resources::Clear();
    Resources::SetAssetDirectory(previousDir);
}

}  // namespace
}  // namespace tessera
