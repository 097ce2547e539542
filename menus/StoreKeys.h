// The one place where the keys of the persistent store are spelt and composed. The keys and the
// forms of their values are a stored format: players' records live under them, so a key is
// never renamed. A composed key is its prefix followed by plain decimal integers ("RecordTime1_12"
// is the best time of hard level 13); challenge keys always carry difficulty digit 0.
//
// Readers and writers: the main menu (settings, challenge records, the total), the level select
// ("SelLevel" + d, easy and hard records), the challenge grid ("SelPageC" + d, challenge records)
// and the play scene (the current level's records after a win).
#pragma once

#include <string>

namespace tessera::StoreKeys {

// ---- settings ----
inline constexpr const char* kSelStyle = "SelStyle";  // int, tile style 0 to 2
inline constexpr const char* kSelSound = "SelSound";  // int, 1 means sound off (sic: inverse)
inline constexpr const char* kSelPage = "SelPage";    // int, page of the menu's challenge grid
inline constexpr const char* kRunAllCount = "RunAllCount";  // int, wins in all sets, at most 10000

// ---- the desktop window (ours): its size when last left, in the units --size takes ----
inline constexpr const char* kWindowWidth = "WindowWidth";    // int
inline constexpr const char* kWindowHeight = "WindowHeight";  // int

// ---- prefixes of the composed keys ----
inline constexpr const char* kSelLevelPrefix = "SelLevel";            // + d
inline constexpr const char* kSelPageCPrefix = "SelPageC";            // + d
inline constexpr const char* kRecordTimePrefix = "RecordTime";        // + d + "_" + n, float
inline constexpr const char* kRecordCountPrefix = "RecordCount";      // + d + "_" + n, int
inline constexpr const char* kRecordTimeCPrefix = "RecordTimeC";      // + 0 + "_" + n, float
inline constexpr const char* kRecordCountCPrefix = "RecordCountC";    // + 0 + "_" + n, int
inline constexpr const char* kRecordRunMaxPrefix = "RecordRunMax";    // + d, int
inline constexpr const char* kRecordRunMaxCPrefix = "RecordRunMaxC";  // + 0, int
// Ours, beside the records above: the most stars a level has earned (1 to 3; absent, 0: none).
inline constexpr const char* kRecordStarsPrefix = "RecordStars";    // + d + "_" + n, int
inline constexpr const char* kRecordStarsCPrefix = "RecordStarsC";  // + 0 + "_" + n, int

// The difficulty digit of every challenge key.
inline constexpr int kChallengeDigit = 0;

inline std::string SelLevel(int d) {
    return kSelLevelPrefix + std::to_string(d);
}
inline std::string SelPageC(int d) {
    return kSelPageCPrefix + std::to_string(d);
}
inline std::string RecordTime(int d, int n) {
    return kRecordTimePrefix + std::to_string(d) + "_" + std::to_string(n);
}
inline std::string RecordCount(int d, int n) {
    return kRecordCountPrefix + std::to_string(d) + "_" + std::to_string(n);
}
inline std::string RecordTimeC(int n) {
    return kRecordTimeCPrefix + std::to_string(kChallengeDigit) + "_" + std::to_string(n);
}
inline std::string RecordCountC(int n) {
    return kRecordCountCPrefix + std::to_string(kChallengeDigit) + "_" + std::to_string(n);
}
inline std::string RecordStars(int d, int n) {
    return kRecordStarsPrefix + std::to_string(d) + "_" + std::to_string(n);
}
inline std::string RecordStarsC(int n) {
    return kRecordStarsCPrefix + std::to_string(kChallengeDigit) + "_" + std::to_string(n);
}
inline std::string RecordRunMax(int d) {
    return kRecordRunMaxPrefix + std::to_string(d);
}
inline std::string RecordRunMaxC() {
    return kRecordRunMaxCPrefix + std::to_string(kChallengeDigit);
}

// The record keys of one level: challenge levels use the challenge keys whatever `d` holds.
struct LevelRecordKeys {
    std::string time;   // float: best time in seconds; below 2 means none
    std::string count;  // int: recorded wins
    std::string run;    // int: how far the set's run has got
    std::string stars;  // int: the most stars earned
};
inline LevelRecordKeys ForLevel(bool challenge, int d, int n) {
    if (challenge) return {RecordTimeC(n), RecordCountC(n), RecordRunMaxC(), RecordStarsC(n)};
    return {RecordTime(d, n), RecordCount(d, n), RecordRunMax(d), RecordStars(d, n)};
}

}  // namespace tessera::StoreKeys
