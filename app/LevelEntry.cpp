/*
 * Turns a level named on the command line, by set and index or by a label such as 2-120, into a
 * LevelChoice, and then writes that choice into the static fields of MenuScript and StartScript.
 * Both ways of naming a level end in ParseLevelChoice, which alone fills a LevelChoice. EnterLevel
 * only reads the engine's store, so the player's store has to be attached before the call for its
 * records and settings to count.
 */
#include "app/LevelEntry.h"

#include <algorithm>
#include <cstdio>

#include "levels/LevelSets.h"
#include "menus/MenuScript.h"
#include "menus/StoreKeys.h"
#include "platform/Engine.h"
#include "platform/Store.h"
#include "shell/StartScript.h"

namespace tessera {

namespace {
// The level select opens every easy and hard level and sets this limit, above both sets.
constexpr int kLevelSelectRunMax = 500;
}  // namespace

std::optional<LevelChoice> ParseLevelChoice(const std::string& set, int index) {
    const LevelSet* found = FindLevelSet(set);
    if (!found) {
        std::fprintf(stderr, "tessera: unknown level set \"%s\" (%s)\n", set.c_str(),
                     LevelSetNames().c_str());
        return std::nullopt;
    }
    LevelChoice c;
    c.set = found->name;
    c.diff = found->diff;
    c.challenge = found->challengeMode != 0;
    c.index = index;
    c.count = found->Count();
    if (index < 0 || index >= c.count) {
        std::fprintf(stderr, "tessera: the %s set has levels 0 to %d, not %d\n", set.c_str(),
                     c.count - 1, index);
        return std::nullopt;
    }
    return c;
}

namespace {
// The set a label's prefix names, and the number after it; nothing when `text` is no label.
struct ShownParts {
    const LevelSet* set;
    // A view into the caller's text, valid only as long as that text is.
    std::string_view number;
};
std::optional<ShownParts> SplitShownLevel(std::string_view text) {
    // Three characters at least: this makes text[1] readable and refuses a bare "1-", whose empty
    // number would pass the digit test below.
    if (text.size() < 3 || text[1] != '-') return std::nullopt;
    const char c = text[0];
    const LevelSet* set = c == '1'               ? &kEasySet
                          : c == '2'             ? &kHardSet
                          : c == 'C' || c == 'c' ? &kChallengeSet
                                                 : nullptr;
    const std::string_view number = text.substr(2);
    // At most six digits, leading zeros included, keep the number within 999999, so
    // ParseShownLevel can add it up in an int without overflow.
    if (!set || number.size() > 6 ||
        !std::all_of(number.begin(), number.end(), [](char d) { return d >= '0' && d <= '9'; }))
        return std::nullopt;
    return ShownParts{set, number};
}
}  // namespace

bool IsShownLevel(std::string_view text) {
    return SplitShownLevel(text).has_value();
}

std::optional<LevelChoice> ParseShownLevel(std::string_view text) {
    const auto parts = SplitShownLevel(text);
    if (!parts) return std::nullopt;
    int n = 0;
    // For "2-120" n goes 1, 12, 120, and the level asked for below is index 119.
    for (char d : parts->number) n = n * 10 + (d - '0');
    const int count = parts->set->Count();
    // Checked here, ahead of ParseLevelChoice, so that the message counts from 1 as the label
    // does; "1-0" ends here too.
    if (n < 1 || n > count) {
        const std::string prefix(text.substr(0, 2));
        std::fprintf(stderr, "tessera: the %s set's levels are %s1 to %s%d, not %.*s\n",
                     parts->set->name, prefix.c_str(), prefix.c_str(), count,
                     static_cast<int>(text.size()), text.data());
        return std::nullopt;
    }
    return ParseLevelChoice(parts->set->name, n - 1);
}

bool EnterLevel(Engine& engine, const LevelChoice& level, int style, std::string* why) {
    KeyValueStore& store = engine.Store();
    int runMax = kLevelSelectRunMax;
    if (level.challenge) {
        // As the challenge grid: the stored run, and only the levels it has opened.
        runMax = ClampToInt(std::max<std::int64_t>(store.GetInt(StoreKeys::RecordRunMaxC()), 0));
        if (level.index > runMax) {
            if (why)
                *why = "challenge level " + std::to_string(level.index) +
                       " is locked: won in order, the challenge run has opened levels 0 to " +
                       std::to_string(runMax);
            return false;
        }
    }
    // The main menu's stored settings: a style outside 0 to 2 is the first; 1 means sound off.
    const std::int64_t storedStyle = store.GetInt(StoreKeys::kSelStyle);
    // The stored value is compared while still 64 bits wide, so the cast only sees 0 to 2.
    MenuScript::SelStyle =
        style >= 0 ? style
                   : (storedStyle < 0 || storedStyle > 2 ? 0 : static_cast<int>(storedStyle));
    MenuScript::SelSound = store.GetInt(StoreKeys::kSelSound) != 1;
    if (!level.challenge) MenuScript::SelDiff = level.diff;  // the challenge set keeps it
    MenuScript::SelChallengeMode = level.challenge ? 1 : 0;
    MenuScript::SelLevel = level.index;
    MenuScript::RecordRunMax = runMax;
    StartScript::InterstitialShowFlag = true;
    return true;
}

}  // namespace tessera
