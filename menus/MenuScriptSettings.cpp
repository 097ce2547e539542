// The menu's stored settings and challenge records, the title and help pictures, and the tile
// style and sound buttons. Every key comes from StoreKeys; the values keep their stored forms
// ("SelSound" 1 means sound off).
#include <algorithm>

#include "menus/MenuNames.h"
#include "menus/MenuScript.h"
#include "menus/StoreKeys.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Store.h"
#include "platform/UI.h"

namespace tessera {

namespace {

// The challenge records the challenge screens read (the set has 240; the keys go to 299).
constexpr int kChallengeRecords = 300;
constexpr int kShownCountLimit = 999;  // a count of 1000 or more is read as this

}  // namespace

// ---------------------------------------------------------------------------------------------
// Store
// ---------------------------------------------------------------------------------------------

void MenuScript::CheckRunAllCount() {
    RunAllCount = ClampToInt(gameObject().engine().Store().GetInt(StoreKeys::kRunAllCount));
}

void MenuScript::ReadRecord() {
    KeyValueStore& store = gameObject().engine().Store();
    RecordRunMax = ClampToInt(store.GetInt(StoreKeys::RecordRunMaxC()));
    for (int n = 0; n < kChallengeRecords && n < static_cast<int>(RecordTime.size()); ++n) {
        const size_t k = static_cast<size_t>(n);
        const float time = store.GetFloat(StoreKeys::RecordTimeC(n));
        const std::int64_t count = store.GetInt(StoreKeys::RecordCountC(n));
        // Written so that a time that is not a number is no record too.
        RecordTime[k] = time > 0 ? time : 0.0f;
        RecordCount[k] = ClampToInt(std::clamp<std::int64_t>(count, 0, kShownCountLimit));
    }
    if (RecordRunMax < 0) RecordRunMax = 0;
}

void MenuScript::ReadSetting() {
    KeyValueStore& store = gameObject().engine().Store();
    // The grid shows pages 0 to 14 only: a page from a damaged store would make cells of levels
    // outside the set, with records read from outside the record arrays.
    const std::int64_t page = store.GetInt(StoreKeys::kSelPage);
    SelPage = page < 0 || page >= GridPageCount(FrameMax) ? 0 : static_cast<int>(page);
    const std::int64_t style = store.GetInt(StoreKeys::kSelStyle);
    SelStyle = style < 0 || style > 2 ? 0 : static_cast<int>(style);
    SelSound = store.GetInt(StoreKeys::kSelSound) != 1;
    Log::Line("ReadSetting ", SelStyle);
}

void MenuScript::WriteSetting() {
    KeyValueStore& store = gameObject().engine().Store();
    store.SetInt(StoreKeys::kSelPage, SelPage);
    if (!SettingChangeFlag) return;
    store.SetInt(StoreKeys::kSelStyle, SelStyle);
    store.SetInt(StoreKeys::kSelSound, SelSound ? 0 : 1);
    Log::Line("WriteSetting ", SelStyle);
}

// ---------------------------------------------------------------------------------------------
// Pictures and buttons
// ---------------------------------------------------------------------------------------------

void MenuScript::InitGuiPanel() {
    Engine& engine = gameObject().engine();
    if (LangZhFlag) ChangeSpriteImage(engine.Find(MenuPaths::kTitle), MenuPaths::kTitleZhSprite);
    HelpDialogObject = engine.Find(MenuPaths::kHelp);
    if (LangZhFlag) ChangeSpriteRender(HelpDialogObject.Get(), MenuPaths::kHelpZhSprite);
    PbStyle = engine.Find(MenuPaths::kPbStyle);
    PbSound = engine.Find(MenuPaths::kPbSound);
}

void MenuScript::SetStyleStatus() {
    if (SelStyle < 0 || SelStyle > 2) return;
    ChangeSpriteRender(PbStyle.Get(), MenuPaths::kPatternSprites[SelStyle]);
}

void MenuScript::SetSoundStatus() {
    ChangeSpriteRender(PbSound.Get(),
                       SelSound ? MenuPaths::kSoundOnSprite : MenuPaths::kSoundOffSprite);
}

void MenuScript::ChangeSpriteImage(GameObject* gobj, const std::string& str) {
    auto sprite = Resources::Load<SpriteResource>(str);
    Log::Line("ChangeSpriteImage ", sprite ? sprite->path : "null " + str);
    if (!gobj || !sprite) return;
    if (auto* img = gobj->GetComponent<UIImage>()) img->sprite = sprite;
}

void MenuScript::ChangeSpriteRender(GameObject* gobj, const std::string& str) {
    auto sprite = Resources::Load<SpriteResource>(str);
    Log::Line("ChangeSpriteRender ", sprite ? sprite->path : "null " + str);
    if (!gobj || !sprite) return;
    if (auto* sr = gobj->GetComponent<SpriteRenderer>()) sr->sprite = sprite;
}

}  // namespace tessera
