// The challenge grid of the main menu: 16 cells a page, each won, current or locked by the
// challenge run (level n is open when n <= RecordRunMax, and n == RecordRunMax is the next to
// win).
#include <charconv>

#include "menus/MenuNames.h"
#include "menus/MenuScript.h"
#include "menus/TimeText.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Render.h"

namespace tessera {

namespace {

constexpr Color kOpenNumber{0.866f, 0.866f, 0.866f, 1};
constexpr Color kCurrentNumber{0.866f, 0.54f, 0.1f, 1};
constexpr Color kLockedNumber{0.87f, 0.87f, 0.87f, 1};
// Below this a stored time is no record and the cell shows none.
constexpr float kShownRecordSeconds = 5;

void SetText(const ComponentRef<TextMesh>& t, std::string s) {
    if (TextMesh* tm = t.Get()) tm->text = std::move(s);
}

void SetColor(const ComponentRef<TextMesh>& t, Color c) {
    if (TextMesh* tm = t.Get()) tm->color = c;
}

}  // namespace

int MenuScript::GridPageCount(int levelsPerPage) {
    if (levelsPerPage <= 0) return 1;
    return (MaxLevelC[0] + levelsPerPage - 1) / levelsPerPage;
}

// Only "Cell" and one or two digits name a cell of the grid: any other name that a tap may hit
// (a part of a cell, decoration) must never turn into a level index outside the set.
std::optional<int> MenuScript::CellNumber(std::string_view name) {
    const std::string_view prefix = MenuPaths::kCellPrefix;
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 2) return std::nullopt;
    if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    if (digits.size() == 2 && digits[0] == '0') return std::nullopt;  // "Cell05" is no cell
    int n = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    if (n < 0 || n >= kCells) return std::nullopt;
    return n;
}

void MenuScript::InitLevelObject() {
    Engine& engine = gameObject().engine();
    SelPageMax = GridPageCount(FrameMax);
    for (int i = 0; i < LevelObjMax && i < kCells; ++i) {
        const size_t k = static_cast<size_t>(i);
        const std::string cell =
            std::string(MenuPaths::kCellsList) + "/" + MenuPaths::kCellPrefix + std::to_string(i);
        LevelObj[k] = engine.Find(cell);
        if (!LevelObj[k]) {
            Log::Error("MenuScript: no grid cell \"" + cell + "\"; that cell stays blank");
            continue;
        }
        auto part = [&](const char* name) { return engine.Find(cell + "/" + name); };
        auto text = [&](const char* name) -> TextMesh* {
            GameObject* o = part(name);
            return o ? o->GetComponent<TextMesh>() : nullptr;
        };
        LevelFrameObj[k] = part(MenuPaths::kCellFrame);
        LevelLockObj[k] = part(MenuPaths::kCellLock);
        LevelName0[k] = text(MenuPaths::kCellName0);
        LevelName1[k] = text(MenuPaths::kCellName1);
        LevelVal[k] = text(MenuPaths::kCellVal);
        if (LevelLockObj[k]) LevelLockObj[k]->SetActive(false);
        SetText(LevelName0[k], "");
        SetText(LevelName1[k], "");
        SetText(LevelVal[k], "");
    }
}

void MenuScript::SetLevelObjStatus() {
    const int first = FrameMax * SelPage;
    for (int i = 0; i < LevelObjMax && i < kCells; ++i) {
        const size_t k = static_cast<size_t>(i);
        const int e = first + i;
        const std::string label = std::to_string(e + 1);
        SetColor(LevelName1[k], kOpenNumber);
        GameObject* lock = LevelLockObj[k].Get();
        if (e == RecordRunMax) {
            if (lock) lock->SetActive(false);
            SetText(LevelName0[k], "");
            SetText(LevelName1[k], label);
            SetText(LevelVal[k], "");
            SetColor(LevelName1[k], kCurrentNumber);
            ChangeSpriteRender(LevelFrameObj[k].Get(), MenuPaths::kCellCurrentSprite);
        } else if (e < RecordRunMax) {
            if (lock) lock->SetActive(false);
            SetText(LevelName0[k], "");
            SetText(LevelName1[k], label);
            // Only the records that were read: a page beyond them shows the number alone.
            const float time = e >= 0 && e < static_cast<int>(RecordTime.size())
                                   ? RecordTime[static_cast<size_t>(e)]
                                   : 0.0f;
            SetText(LevelVal[k], time < kShownRecordSeconds ? "" : TimeText(time));
            ChangeSpriteRender(LevelFrameObj[k].Get(), MenuPaths::kCellWonSprite);
        } else {
            if (lock) lock->SetActive(true);
            SetText(LevelName0[k], label);
            SetText(LevelName1[k], "");
            SetText(LevelVal[k], "");
            SetColor(LevelName0[k], kLockedNumber);
            ChangeSpriteRender(LevelFrameObj[k].Get(), MenuPaths::kCellLockedSprite);
        }
    }
}

}  // namespace tessera
