// The tile style's background: the play scene shows one picture per style, and the screens
// around the levels (the level select and the challenge grid) show the same one, so that
// moving between them never changes the backdrop.
#include <gtest/gtest.h>

#include <string>

#include "menus/LevelChallengeNames.h"
#include "menus/LevelNames.h"
#include "platform/Render.h"
#include "tests/play/PlayFixture.h"

namespace tessera {
namespace {

class StyleBackgroundTest : public PlayFixture {
protected:
    // The picture the scene shows behind everything, after its first frame; "" for none.
    std::string Background(const char* scene, const std::string& object) {
        if (!driver.Load(scene)) return "no scene " + std::string(scene);
        driver.Step(1);
        GameObject* o = engine().Find(object);
        if (!o) return "no object " + object;
        std::shared_ptr<const SpriteResource> sprite;
        if (auto* sr = o->GetComponent<SpriteRenderer>()) sprite = sr->sprite;
        if (auto* image = o->GetComponent<UIImage>()) sprite = image->sprite;
        return sprite ? sprite->path : "";
    }
};

TEST_F(StyleBackgroundTest, ThePlaySceneAndTheScreensAroundItShowTheStylesOwnPicture) {
    const struct {
        int style;
        const char* picture;
    } cases[] = {{0, "Main/play_back02"}, {1, "Main/play_back03"}, {2, "Main/play_back01"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        MenuScript::SelStyle = c.style;
        EXPECT_EQ(Background(PlayPaths::kMainGame, PlayPaths::kBackground), c.picture);
        EXPECT_EQ(Background(PlayPaths::kLevel, LevelNames::kBackground), c.picture);
        EXPECT_EQ(Background(PlayPaths::kLevelChallenge, LevelChallengeNames::kBackground),
                  c.picture);
    }
    // A stored style outside the three: the play scene keeps the one it was built with, the
    // mahjong picture, and so do the others.
    MenuScript::SelStyle = 7;
    EXPECT_EQ(Background(PlayPaths::kMainGame, PlayPaths::kBackground), "Main/play_back02");
    EXPECT_EQ(Background(PlayPaths::kLevel, LevelNames::kBackground), "Main/play_back02");
}

}  // namespace
}  // namespace tessera
