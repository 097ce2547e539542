// The end panel's meaning: stars earned by the play (aids asked for, time against the level's
// tiles), a "New best!" line only when a stored best was beaten, the best time beside the time,
// and the most stars a level earned kept in the store with the win's other records.
#include <gtest/gtest.h>

#include "menus/StoreKeys.h"
#include "platform/Render.h"
#include "platform/Store.h"
#include "play/Stars.h"
#include "shell/Say.h"
#include "tests/play/PlayFixture.h"

namespace tessera {
namespace {

// The rows pin a result of three, less the aids, less one more once the seconds pass three times
// the tiles, held between 1 and 3. One aid and 400 s on 52 tiles give 3 - 1 - 1 = 1.
TEST(Stars, ThreeLessOneForEachAidAskedForAndOneForASlowClockNeverBelowOne) {
    struct Case {
        int aids;
        float seconds;
        int tiles, want;
    } cases[] = {
        {0, 60, 52, 3},  {1, 60, 52, 2},  {2, 60, 52, 1},
        {5, 60, 52, 1},  {0, 156, 52, 3},                   // exactly the allowance of 3 s a tile
        {0, 157, 52, 2}, {1, 400, 52, 1}, {0, 9999, 0, 3},  // no tiles known: no time star
        {-2, 60, 52, 3},                                    // never more than three
    };
    for (const Case& c : cases)
        EXPECT_EQ(Stars::Earned(c.aids, c.seconds, c.tiles), c.want)
            << c.aids << " aids, " << c.seconds << " s, " << c.tiles << " tiles";
}

class EndPanelTest : public PlayFixture {
protected:
    // Gives "?" when the object or its text is missing, so a wrong path also fails a check that
    // expects an empty line.
    std::string Text(const char* name) {
        GameObject* o = engine().Find(std::string(PlayPaths::kFinalPanel) + "/Canvas/" + name);
        return o && o->GetComponent<UIText>() ? o->GetComponent<UIText>()->text : "?";
    }
    // The path of the sprite star i shows now, which tells a lit star from an unlit one; "?" when
    // there is none.
    std::string Star(int i) {
        GameObject* o = engine().Find(std::string(PlayPaths::kFinalPanel) + "/Canvas/" +
                                      PlayPaths::kFinalStarPrefix + std::to_string(i));
        auto* img = o ? o->GetComponent<UIImage>() : nullptr;
        return img && img->sprite ? img->sprite->path : "?";
    }
};

TEST_F(EndPanelTest, AHintAskedForCostsAStarAndABeatenBestSaysSo) {
    MemoryStore store;
    engine().SetStore(&store);
    const auto keys = StoreKeys::ForLevel(false, 0, 4);
    store.SetFloat(keys.time, 100);
    Open(0, 4);
    StartPlay();
    // Clears the lock between button presses, or the hint tap could be ignored.
    play->KeyBusyTime = 0;
    TapButton(PlayPaths::kHintButton);
    // 360 frames are six seconds, which takes the win past the 5 s below which nothing is
    // recorded.
    driver.Step(60 * 6);
    // Declares the win without matching the pairs.
    MakeCube::FinalFlag = true;
    driver.Step(3);
    ASSERT_GE(play->RunStep, 10000);
    EXPECT_EQ(Star(0), PlayPaths::kStarOnSprite);
    EXPECT_EQ(Star(1), PlayPaths::kStarOnSprite);
    EXPECT_EQ(Star(2), PlayPaths::kStarOffSprite);
    EXPECT_EQ(Text(PlayPaths::kFinalNewBestText), Say(TextId::NewBest));
    // The panel shows the best that was beaten, 100 s as 01:40, while the store already holds the
    // new one.
    EXPECT_EQ(Text(PlayPaths::kFinalBestText), std::string(Say(TextId::BestTime)) + "01:40");
    EXPECT_EQ(store.GetInt(keys.stars), 2);
    EXPECT_LT(store.GetFloat(keys.time), 100);
    // The engine keeps a pointer to the local store, so it is detached before the store goes out
    // of scope.
    engine().SetStore(nullptr);
}

TEST_F(EndPanelTest, TheLinesAndTheKeptStarsFollowWhatWasStoredBeforeTheWin) {
    struct Case {
        const char* what;
        float storedTime;
        // 0 leaves the key out of the store.
        int storedStars;
        float win;
        int earned;
        bool newBest;
        const char* best;  // the time beside the time; "" none
        // The larger of the stored and earned stars, except that a win under 5 s leaves the stored
        // value alone.
        int wantStars;
    } cases[] = {
        {"first win", 0, 0, 80, 2, false, "01:20", 2},
        {"slower than the best", 60, 2, 80, 3, false, "01:00", 3},
        {"faster than the best", 60, 3, 50, 1, true, "01:00", 3},
        {"a stored 3 s is no best", 3, 0, 50, 2, false, "00:50", 2},
        {"a win under 5 s records nothing", 60, 1, 4.9f, 3, false, "01:00", 1},
        {"under 5 s and no best", 0, 0, 4, 3, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetPlayStatics();
        MemoryStore store;
        engine().SetStore(&store);
        const auto keys = StoreKeys::ForLevel(false, 0, 4);
        store.SetFloat(keys.time, c.storedTime);
        if (c.storedStars) store.SetInt(keys.stars, c.storedStars);
        Open(0, 4);
        // Set by hand before the record is written, so that the store and the panel both work from
        // c.earned.
        play->FinalStars = c.earned;
        play->WriteRecord(0, 4, c.win);
        play->ShowFinalResult();
        EXPECT_EQ(Text(PlayPaths::kFinalNewBestText), c.newBest ? Say(TextId::NewBest) : "");
        EXPECT_EQ(Text(PlayPaths::kFinalBestText),
                  *c.best ? std::string(Say(TextId::BestTime)) + c.best : "");
        EXPECT_EQ(store.GetInt(keys.stars), c.wantStars);
        // The panel lights the stars of this win, not the most ever kept: the third case lights
        // one while the store holds 3.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Star(i), i < c.earned ? PlayPaths::kStarOnSprite : PlayPaths::kStarOffSprite);
        engine().SetStore(nullptr);
    }
}

}  // namespace
}  // namespace tessera
