// The end of a level: the level's records read at scene start and updated after a win, the end
// panel, the final effect and the panel buttons that leave the scene.
#include <algorithm>
#include <string>

#include "menus/MenuScript.h"
#include "menus/StoreKeys.h"
#include "menus/TimeText.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Store.h"
#include "platform/UI.h"
#include "play/PlayScenePaths.h"
#include "play/PlayScript.h"
#include "shell/Say.h"
#include "shell/StartScript.h"

namespace tessera {

namespace {

constexpr float kShortestRecordedWin = 5;       // s; a faster win changes nothing at all
constexpr float kNoRecordBelow = 2;             // s; a stored time below this counts as none
constexpr std::int64_t kMaxRunAllCount = 9999;  // the total is raised while at most this
constexpr std::int64_t kMaxWinCount = 999998;   // a level's count is raised while at most this
constexpr float kShownRecordSeconds = 5;        // s; a stored time below this shows as no record

}  // namespace

void PlayScript::ReadRecord(int ret, int rel) {
    KeyValueStore& store = gameObject().engine().Store();
    const StoreKeys::LevelRecordKeys keys = StoreKeys::ForLevel(ChallengeMode(), ret, rel);
    RecordTime = store.GetFloat(keys.time);
    RecordTimeFormatted = TimeText(RecordTime);
    RecordCount = ClampToInt(store.GetInt(keys.count));
}

void PlayScript::WriteRecord(int ret, int rel, float val) {
    KeyValueStore& store = gameObject().engine().Store();
    const StoreKeys::LevelRecordKeys keys = StoreKeys::ForLevel(ChallengeMode(), ret, rel);
    // What the end panel says of the best time: the one stored before this win, or this win's
    // own when it is the first; a new best only when a shown best was beaten.
    const float before = store.GetFloat(keys.time);
    const bool hadBest = before >= kShownRecordSeconds;
    const bool recorded = val >= kShortestRecordedWin;
    FinalNewBest = recorded && hadBest && val < before;
    FinalBestFormatted = hadBest ? TimeText(before) : recorded ? TimeText(val) : std::string();
    if (!recorded) return;

    // What the scene shows and the run it opens are decided once, from the values as they read
    // now; the store's unit below only reads and writes the store.
    if (ChallengeMode()) Log::Line("RecordTimeC ", val, " ", before);
    if (before < kNoRecordBelow || val < before) RecordTimeFormatted = TimeText(val);
    // A direct start (not through a menu) leaves RecordRunMax at its class value, above every
    // challenge run: against it no win would ever advance the run. The stored run is then the
    // limit, as the menus would have loaded it.
    int& runMax = MenuScript::RecordRunMax;
    if (ChallengeMode() && (runMax < 0 || runMax > MenuScript::MaxLevelC[0]))
        runMax = ClampToInt(store.GetInt(keys.run));
    const bool opensRun = !(rel + 1 <= runMax && runMax > 0);
    if (opensRun) ++runMax;

    // One win's updates land together: a kill between them would leave a count without its
    // time, or a total that no longer equals the sum of the counts. A store that cannot take
    // them now makes them again later from what it then holds, so each is counted from the
    // store, once.
    store.Apply([keys, val, stars = FinalStars, opensRun, run = rel + 1](KeyValueStore& s) {
        const std::int64_t all = std::max<std::int64_t>(s.GetInt(StoreKeys::kRunAllCount), 0);
        if (all <= kMaxRunAllCount) s.SetInt(StoreKeys::kRunAllCount, all + 1);
        const float best = s.GetFloat(keys.time);
        if (best < kNoRecordBelow || val < best) s.SetFloat(keys.time, val);
        const std::int64_t m = s.GetInt(keys.count);
        if (m <= kMaxWinCount) s.SetInt(keys.count, m + 1);
        if (stars > s.GetInt(keys.stars)) s.SetInt(keys.stars, stars);
        if (opensRun) s.SetInt(keys.run, run);
    });
}

void PlayScript::ShowFinalObjects(bool flag) {
    if (flag && FinalTimeObjText) FinalTimeObjText->text = FinalTimeFormatted;
    if (FinalObjects) FinalObjects->SetActive(flag);
}

void PlayScript::ShowFinalResult() {
    for (size_t i = 0; i < FinalStarImages.size(); ++i)
        if (UIImage* star = FinalStarImages[i].Get())
            star->sprite = Resources::Load<SpriteResource>(static_cast<int>(i) < FinalStars
                                                               ? PlayPaths::kStarOnSprite
                                                               : PlayPaths::kStarOffSprite);
    if (UIText* t = FinalNewBestText.Get()) t->text = FinalNewBest ? Say(TextId::NewBest) : "";
    if (UIText* t = FinalBestText.Get())
        t->text = FinalBestFormatted.empty() ? "" : Say(TextId::BestTime) + FinalBestFormatted;
}

void PlayScript::FinalParticle() {
    Engine& engine = gameObject().engine();
    GameObject* fx = engine.Instantiate(Resources::Load(PlayPaths::kFinalParticle), {0, 0, 0}, {});
    if (!fx) return;
    // The effect travels with the camera, so it stays in view however the board is turned.
    if (Camera* cam = engine.MainCamera()) fx->SetParent(cam->Owner(), false);
    fx->localScale = {2, 2, 2};
    fx->localPosition = {0, 0, 0};
    fx->SetLocalEulerAngles({0, 0, 0});
}

// ---------------------------------------------------------------------------------------------
// Panel buttons. Each locks all of them for 0.75 s, so a double tap loads one scene only.
// ---------------------------------------------------------------------------------------------

void PlayScript::OnButtonNext() {
    if (KeyBusyTime > 0) return;
    Engine& engine = gameObject().engine();
    const int diffCount =
        (SelDiff >= 0 && SelDiff < 5) ? MenuScript::MaxLevel[SelDiff] : MenuScript::MaxLevel[0];
    Log::Line("OnButtonNext  ", MenuScript::SelLevel, " ", diffCount);
    KeyBusyTime = 0.75f;
    MenuScript::SelLevel += 1;
    StartScript::InterstitialShowFlag = true;
    const int count = ChallengeMode() ? MenuScript::MaxLevelC[0] : diffCount;
    if (MenuScript::SelLevel < count) {
        engine.LoadScene(PlayPaths::kMainGame);
        return;
    }
    MenuScript::SelLevel = 0;
    Log::Write("GUI Run to menu");
    engine.LoadScene(ChallengeMode() ? PlayPaths::kLevelChallenge : PlayPaths::kLevel);
}

void PlayScript::OnButtonPlay() {
    if (KeyBusyTime > 0) return;
    Log::Write("GUI Play");
    KeyBusyTime = 0.75f;
    StartScript::InterstitialShowFlag = true;
    Log::Write("Play Again");
    gameObject().engine().LoadScene(PlayPaths::kMainGame);
}

void PlayScript::OnButtonHome() {
    if (KeyBusyTime > 0) return;
    Log::Write("GUI Home");
    KeyBusyTime = 0.75f;
    StartScript::InterstitialShowFlag = true;
    StartScript::BannerViewReloadFlag = true;
    gameObject().engine().LoadScene(PlayPaths::kMenu);
}

}  // namespace tessera
