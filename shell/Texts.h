// Every word the game shows, in one table per language: the texts the scenes write at run time
// and the words the asset generator paints into pictures (buttons, ribbons, the help page, the
// house adverts). Nothing else spells a shown word; numbers, times and level labels (1-5, C-12)
// are the only text composed without this table.
//
// The header stands alone (no engine types), so that tools/assetgen paints from the same table;
// the game reads it through Say() (shell/Say.h), in the language decided at start-up.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tessera {

enum class Language { English, Chinese };

enum class TextId {
    // ---- the game's name ----
    GameName,       // the title
    GameNameLatin,  // the name in Latin letters, under the Chinese title
    // ---- main menu buttons (pictures) ----
    Easy,
    Hard,
    Challenge,
    Adventure,  // the level select's set title
    // ---- help page (picture) ----
    HelpTitle,
    HelpTurn,
    HelpMatch,
    HelpAids,
    HelpGoal,
    HelpControlsTitle,
    HelpMouse,
    HelpTouch,
    HelpKeys,
    HelpStarsTitle,
    HelpStars,
    // ---- play scene ----
    TapToStart,  // picture
    HudLevel,    // the HUD's captions
    HudTiles,
    HudTime,
    HudBest,
    LevelBanner,  // followed by the level label: "Level 1-5"
    LevelClear,   // the end panel's ribbon (picture)
    SetCleared,   // the ribbon after a set's last level (picture)
    WellDone,     // the falling text (picture)
    NewBest,      // the end panel's line when the time beats the stored best
    BestTime,     // before the best time beside the time on the end panel
    Paused,       // the pause panel's ribbon (picture)
    PauseResume,  // the names under the pause panel's buttons (picture)
    PauseRestart,
    PauseHome,
    // ---- level select ----
    LevelLine,  // followed by the level label
    LevelBest,  // followed by the best time
    LevelWins,  // followed by the win count
    // ---- house adverts (pictures) ----
    AdBadge,
    AdPlay,
    AdPlantHeadline,
    AdPlantLine,
    AdOracleHeadline,
    AdOracleLine,
    AdHardHeadline,
    AdHardLine,
    AdChallengeHeadline,
    AdChallengeLine,
    Count
};

inline constexpr std::size_t kTextCount = static_cast<std::size_t>(TextId::Count);

struct TextEntry {
    TextId Id;
    const char* Text;
};
using TextTable = std::array<TextEntry, kTextCount>;

// In the order of TextId; Texts::Valid checks the order at compile time.
inline constexpr TextTable kEnglishTexts{{
    {TextId::GameName, "Tessera"},
    {TextId::GameNameLatin, "TESSERA"},
    {TextId::Easy, "Easy"},
    {TextId::Hard, "Hard"},
    {TextId::Challenge, "Challenge"},
    {TextId::Adventure, "Adventure"},
    {TextId::HelpTitle, "How to play"},
    {TextId::HelpTurn, "Drag to turn the board. Pinch or scroll to zoom."},
    {TextId::HelpMatch,
     "Tap two cubes with the same face to clear them. Only the cubes you can see can be tapped."},
    {TextId::HelpAids, "Stuck? Hint shows a pair. Reshuffle deals the faces anew."},
    {TextId::HelpGoal, "Clear every cube to win the level."},
    {TextId::HelpControlsTitle, "Controls"},
    {TextId::HelpMouse, "Mouse: click a cube, drag to turn, wheel to zoom."},
    {TextId::HelpTouch, "Touch: tap a cube, drag to turn, pinch to zoom."},
    {TextId::HelpKeys,
     "Keys: Page Up / Page Down zoom, Escape goes back, F11 or Alt+Enter full screen."},
    {TextId::HelpStarsTitle, "Stars"},
    {TextId::HelpStars,
     "Three stars, less one for each hint or reshuffle you ask for and one when the clock "
     "passes three seconds a tile; never fewer than one."},
    {TextId::TapToStart, "Tap to start"},
    {TextId::HudLevel, "LEVEL"},
    {TextId::HudTiles, "TILES"},
    {TextId::HudTime, "TIME"},
    {TextId::HudBest, "BEST"},
    {TextId::LevelBanner, "Level "},
    {TextId::LevelClear, "Level Clear!"},
    {TextId::SetCleared, "Congratulations!"},
    {TextId::WellDone, "Well Done!"},
    {TextId::NewBest, "New best!"},
    {TextId::BestTime, "Best "},
    {TextId::Paused, "Paused"},
    {TextId::PauseResume, "Resume"},
    {TextId::PauseRestart, "Restart"},
    {TextId::PauseHome, "Home"},
    {TextId::LevelLine, "Level: "},
    {TextId::LevelBest, "Best:"},
    {TextId::LevelWins, "Wins:"},
    {TextId::AdBadge, "Ad"},
    {TextId::AdPlay, "Play"},
    {TextId::AdPlantHeadline, "Plant tiles"},
    {TextId::AdPlantLine, "Leaves, flowers and fruit on every cube. Pick the style in the menu."},
    {TextId::AdOracleHeadline, "Oracle tiles"},
    {TextId::AdOracleLine, "Ancient bone script on every cube. Pick the style in the menu."},
    {TextId::AdHardHeadline, "200 hard levels"},
    {TextId::AdHardLine, "Taller boards, deeper cubes. Choose Hard in the menu."},
    {TextId::AdChallengeHeadline, "240 challenges"},
    {TextId::AdChallengeLine, "Win one to open the next. Choose Challenge in the menu."},
}};

inline constexpr TextTable kChineseTexts{{
    {TextId::GameName, "方块连连"},
    {TextId::GameNameLatin, "TESSERA"},
    {TextId::Easy, "简单"},
    {TextId::Hard, "困难"},
    {TextId::Challenge, "挑战"},
    {TextId::Adventure, "闯关"},
    {TextId::HelpTitle, "玩法说明"},
    {TextId::HelpTurn, "拖动旋转棋盘，双指或滚轮缩放。"},
    {TextId::HelpMatch, "点击两个图案相同的方块即可消除。只能点击看得见的方块。"},
    {TextId::HelpAids, "找不到？提示会标出一对方块，洗牌会重新发放图案。"},
    {TextId::HelpGoal, "消除所有方块即可过关。"},
    {TextId::HelpControlsTitle, "操作"},
    {TextId::HelpMouse, "鼠标：单击方块，拖动旋转，滚轮缩放。"},
    {TextId::HelpTouch, "触屏：点击方块，拖动旋转，双指缩放。"},
    {TextId::HelpKeys, "按键：Page Up / Page Down 缩放，Esc 返回，F11 或 Alt+Enter 全屏。"},
    {TextId::HelpStarsTitle, "星级"},
    {TextId::HelpStars,
     "满分三颗星：每使用一次提示或洗牌少一颗，用时超过每块三秒再少一颗；过关至少保留一颗。"},
    {TextId::TapToStart, "点击开始"},
    {TextId::HudLevel, "关卡"},
    {TextId::HudTiles, "方块"},
    {TextId::HudTime, "时间"},
    {TextId::HudBest, "最佳"},
    {TextId::LevelBanner, "关卡 "},
    {TextId::LevelClear, "过关！"},
    {TextId::SetCleared, "恭喜通关！"},
    {TextId::WellDone, "干得漂亮！"},
    {TextId::NewBest, "新纪录！"},
    {TextId::BestTime, "最佳 "},
    {TextId::Paused, "暂停"},
    {TextId::PauseResume, "继续"},
    {TextId::PauseRestart, "重新开始"},
    {TextId::PauseHome, "主页"},
    {TextId::LevelLine, "关卡："},
    {TextId::LevelBest, "最佳："},
    {TextId::LevelWins, "胜场："},
    {TextId::AdBadge, "广告"},
    {TextId::AdPlay, "去玩"},
    {TextId::AdPlantHeadline, "花草图案"},
    {TextId::AdPlantLine, "每个方块上都是叶、花与果。在菜单里选择图案。"},
    {TextId::AdOracleHeadline, "甲骨图案"},
    {TextId::AdOracleLine, "每个方块上都是古老的甲骨文。在菜单里选择图案。"},
    {TextId::AdHardHeadline, "200 个困难关卡"},
    {TextId::AdHardLine, "更高的棋盘，更深的方块。在菜单里选择“困难”。"},
    {TextId::AdChallengeHeadline, "240 个挑战"},
    {TextId::AdChallengeLine, "赢下一关，开启下一关。在菜单里选择“挑战”。"},
}};

namespace Texts {

constexpr bool Valid(const TextTable& table) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (static_cast<std::size_t>(table[i].Id) != i || table[i].Text == nullptr) return false;
    return true;
}
static_assert(Valid(kEnglishTexts) && Valid(kChineseTexts),
              "each text table holds every TextId once, in the enum's order");

constexpr const TextTable& Table(Language language) {
    return language == Language::Chinese ? kChineseTexts : kEnglishTexts;
}

// The text of `id` in `language`.
constexpr const char* Of(TextId id, Language language) {
    return Table(language)[static_cast<std::size_t>(id)].Text;
}

// True when `text` is one of the table's texts of `language`.
constexpr bool Contains(std::string_view text, Language language) {
    for (const TextEntry& e : Table(language))
        if (text == e.Text) return true;
    return false;
}

}  // namespace Texts

}  // namespace tessera
