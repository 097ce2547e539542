// What the shipped level sets must be, in numbers: the designer aims at these and the checker
// holds the files to them. Positions are 1-based, as in the layout text.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace levelgen {

// Layouts of 137 tiles or more form the upper band of the tile deal.
inline constexpr int kUpperBandFrom = 137;
inline constexpr int kMostTiles = 204;

struct SetFacts {
    std::string_view name;  // also the file name without ".txt"
    int entries;
    int fewestTiles, mostTiles;  // both reached
    int belowBand, inBand;       // layouts with fewer than 137 tiles / with 137 to 204
    std::vector<std::pair<int, int>> layerCounts;  // (layers, layouts), every layout counted
    int firstPosition, lastPosition;               // columns and rows that hold tiles; both reached
    int shortestText, longestText;                 // characters; both reached
    int withEmptyLayer;                            // layouts with at least one all-"." layer
};

inline const SetFacts kEasy{"easy", 150, 42,  184, 128, 22, {{7, 120}, {8, 1}, {9, 29}},
                            2,      8,   630, 811, 2};
inline const SetFacts kHard{"hard", 200, 60,  204, 107, 93, {{7, 4}, {8, 2}, {9, 179}, {10, 15}},
                            1,      9,   631, 901, 15};
inline const SetFacts kChallenge{
    "challenge", 240, 32,  204, 127, 113, {{6, 2}, {7, 34}, {8, 2}, {9, 181}, {10, 19}, {11, 2}},
    1,           9,   541, 991, 16};

// The shape letters; every other character of a shipped layout is "." or one of the marked
// empty cells below.
inline constexpr std::string_view kShapeLetters = "abcdefghijklorstuvwxy";

// Easy entry 93 has one short row: the ninth (empty) cell is left out.
inline constexpr int kShortRowEntry = 93;
inline constexpr std::string_view kShortRow = ".w.w.w.w";

// Hard entry 157, shipped again as challenge entry 207, marks two empty cells with "#".
inline constexpr int kHashHardEntry = 157;
inline constexpr int kHashChallengeEntry = 207;
inline constexpr int kHashCells = 2;

// Challenge entry 18 marks one empty cell with ",".
inline constexpr int kCommaChallengeEntry = 18;

inline constexpr int kSharedEasyChallenge = 11;
inline constexpr int kSharedHardChallenge = 135;
inline constexpr int kChallengeOnly = 94;
inline constexpr int kDistinctLayouts = 444;

// The challenge set opens with these two, 40 and 48 tiles in six layers.
inline constexpr std::string_view kChallengeOpening[2] = {
    ".........-.........-....w....-....a....-..ta.ae..-....a....-....r....-.........-........./"
    ".........-.........-....a....-....v....-..ac.ba..-....x....-....a....-.........-........./"
    ".........-.........-....x....-.........-..b...c..-.........-....v....-.........-........./"
    ".........-.........-....w....-.........-..t...e..-.........-....r....-.........-........./"
    ".........-.........-....a....-....r....-..ae.ta..-....w....-....a....-.........-........./"
    ".........-.........-....x....-....a....-..ba.ac..-....a....-....v....-.........-........./z",
    ".........-.........-.........-...ywu...-...t.e...-...ori...-.........-.........-........./"
    ".........-.........-.........-...sad...-...a.a...-...gaf...-.........-.........-........./"
    ".........-.........-.........-...hxj...-...b.c...-...lvk...-.........-.........-........./"
    ".........-....r....-.........-.........-.e.....t.-.........-.........-....w....-........./"
    ".........-....x....-....r....-.........-.be...tc.-.........-....w....-....v....-........./"
    ".........-....w....-....a....-....r....-.tae.tae.-....w....-....a....-....r....-........./z",
};

}  // namespace levelgen
