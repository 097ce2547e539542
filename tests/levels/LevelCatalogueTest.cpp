// The shipped level sets as the game sees them: compiled-in tables, read through the decoder.
// These facts are what the menus, the deal and the preview rely on; they are checked here on the
// tables themselves rather than trusting the generator that wrote the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/LayoutDecoder.h"
#include "levels/LevelSets.h"

namespace tessera {
namespace {

// Six layers with 8, 8, 4, 4, 8 and 8 tiles: the 40 that the decoder is expected to count.
constexpr const char* kChallenge0 =
    ".........-.........-....w....-....a....-..ta.ae..-....a....-....r....-.........-........./"
    ".........-.........-....a....-....v....-..ac.ba..-....x....-....a....-.........-........./"
    ".........-.........-....x....-.........-..b...c..-.........-....v....-.........-........./"
    ".........-.........-....w....-.........-..t...e..-.........-....r....-.........-........./"
    ".........-.........-....a....-....r....-..ae.ta..-....w....-....a....-.........-........./"
    ".........-.........-....x....-....a....-..ba.ac..-....a....-....v....-.........-........./z";
// The layers hold 8, 8, 8, 4, 8 and 12 tiles, 48 in all. The challenge set has two layouts of six
// layers, and they are this one and the one above.
constexpr const char* kChallenge1 =
    ".........-.........-.........-...ywu...-...t.e...-...ori...-.........-.........-........./"
    ".........-.........-.........-...sad...-...a.a...-...gaf...-.........-.........-........./"
    ".........-.........-.........-...hxj...-...b.c...-...lvk...-.........-.........-........./"
    ".........-....r....-.........-.........-.e.....t.-.........-.........-....w....-........./"
    ".........-....x....-....r....-.........-.be...tc.-.........-....w....-....v....-........./"
    ".........-....w....-....a....-....r....-.tae.tae.-....w....-....a....-....r....-........./z";

// For each set the two band counts add up to `entries` (128 + 22 = 150 for the easy set), and so
// do the layer counts (120 + 1 + 29).
struct SetFacts {
    // A reference and not a copy: the first test below tells the easy set by comparing this
    // address with that of kEasySet.
    const LevelSet& set;
    size_t entries;
    int minTiles, maxTiles;
    int belowBand, inBand;      // fewer than 137 tiles / 137 to 204
    std::map<int, int> layers;  // layer count → layouts
    // Characters of the whole text. A full layer takes 9 × 9 cells, 8 "-" and one "/", so 90, and
    // the "z" adds one: 9 layers make 811. The 630 of the easy set is 7 layers, 631, less the one
    // cell of its short row.
    int minLength, maxLength;
    int withEmptyLayer;
    bool centreOnly;  // tiles only in positions and rows 2 … 8
};

const std::vector<SetFacts>& Sets() {
    static const std::vector<SetFacts> sets{
        {kEasySet, 150, 42, 184, 128, 22, {{7, 120}, {8, 1}, {9, 29}}, 630, 811, 2, true},
        {kHardSet,
         200,
         60,
         204,
         107,
         93,
         {{7, 4}, {8, 2}, {9, 179}, {10, 15}},
         631,
         901,
         15,
         false},
        {kChallengeSet,
         240,
         32,
         204,
         127,
         113,
         {{6, 2}, {7, 34}, {8, 2}, {9, 181}, {10, 19}, {11, 2}},
         541,
         991,
         16,
         false},
    };
    return sets;
}

// The shape of a shipped text, layer by layer: 9 rows of 9, "-" between rows, "/" after each
// layer, "z" last. The one permitted short row is reported through `shortRows`.
struct Shape {
    bool ok = true;
    std::string why;
    int layers = 0;
    int shortRows = 0;
    int emptyLayers = 0;
    bool outsideCentre = false;
    std::map<char, int> odd;  // "#" and "," cells
};

// Goes on after a failure, so the counts still cover the rest of the text, except where a layer
// lacks its "/". Only the first reason is kept.
Shape ReadShape(const std::string& text) {
    Shape s;
    auto fail = [&](std::string why) {
        if (s.ok) s.why = std::move(why);
        s.ok = false;
    };
    if (text.size() < 2 || text.back() != 'z' || text[text.size() - 2] != '/')
        fail("no \"/z\" end");
    // For an empty text size() - 1 wraps round to the largest value, and substr then gives an
    // empty body, so the loop does not run.
    const std::string body = text.substr(0, text.size() - 1);
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find('/', start);
        // Without the break a missing "/" would set `start` to npos + 1, which is 0, and the loop
        // would begin again at the first layer.
        if (end == std::string::npos) {
            fail("text after the last layer");
            break;
        }
        const std::string layer = body.substr(start, end - start);
        start = end + 1;
        ++s.layers;
        std::vector<std::string> rows;
        size_t r = 0;
        for (;;) {
            size_t dash = layer.find('-', r);
            rows.push_back(
                layer.substr(r, dash == std::string::npos ? std::string::npos : dash - r));
            if (dash == std::string::npos) break;
            r = dash + 1;
        }
        if (rows.size() != 9) fail("a layer without 9 rows");
        bool empty = true;
        for (size_t y = 0; y < rows.size(); ++y) {
            const std::string& row = rows[y];
            // One cell short is counted and not failed, since the caller knows which entry may
            // have such a row; any other wrong length fails.
            if (row.size() == 8) {
                ++s.shortRows;
            } else if (row.size() != 9) {
                fail("a row of " + std::to_string(row.size()) + " cells");
            }
            for (size_t x = 0; x < row.size(); ++x) {
                const char c = row[x];
                if (c == '.') continue;
                // Passed over before `empty` and the centre are looked at, so a layer with nothing
                // but these still counts as empty.
                if (c == '#' || c == ',') {
                    ++s.odd[c];
                    continue;
                }
                // The letters m, n, p, q and z are not accepted as tiles. A stray character fails
                // the shape but is then handled like a tile.
                if (std::string_view("abcdefghijklorstuvwxy").find(c) == std::string_view::npos)
                    fail(std::string("the character '") + c + "'");
                empty = false;
                // Indices start at 0, so 0 and 8 are the outer ring of the 9 × 9 cells and 1 to 7
                // the centre.
                if (x == 0 || x == 8 || y == 0 || y == 8) s.outsideCentre = true;
            }
        }
        if (empty) ++s.emptyLayers;
    }
    return s;
}

TEST(LevelCatalogueTest, EverySetHasItsSizeShapeTileRangesBandsLayersAndLengths) {
    for (const SetFacts& f : Sets()) {
        SCOPED_TRACE(f.set.name);
        ASSERT_EQ(f.set.table.size(), f.entries);
        int fewest = 1000, most = 0, below = 0, band = 0, withEmpty = 0, shortest = 100000,
            longest = 0;
        std::map<int, int> layers;
        std::set<std::string> seen;
        std::vector<int> tiles;
        for (size_t i = 0; i < f.set.table.size(); ++i) {
            const std::string& text = f.set.table[i];
            SCOPED_TRACE(i);
            EXPECT_TRUE(seen.insert(text).second) << "repeats an earlier entry";
            const Shape s = ReadShape(text);
            EXPECT_TRUE(s.ok) << s.why;
            const bool shortRowAllowed = &f.set == &kEasySet && i == 93;
            EXPECT_EQ(s.shortRows, shortRowAllowed ? 1 : 0);
            if (f.centreOnly) {
                EXPECT_FALSE(s.outsideCentre);
            }
            const DecodedLayout d = LayoutDecoder::Decode(text);
            EXPECT_EQ(LayoutDecoder::Reject(d), "");
            // The extents run past the text: 9 cells a row give 10, and 7 layers give a height of
            // 9.
            EXPECT_EQ(d.DefMaxX, 10);
            EXPECT_EQ(d.DefMaxZ, 10);
            EXPECT_EQ(d.DefMaxY, s.layers + 2);
            EXPECT_EQ(d.tiles % 2, 0);
            tiles.push_back(d.tiles);
            fewest = std::min(fewest, d.tiles);
            most = std::max(most, d.tiles);
            (d.tiles < 137 ? below : band) += 1;
            ++layers[s.layers];
            withEmpty += s.emptyLayers > 0;
            shortest = std::min(shortest, static_cast<int>(text.size()));
            longest = std::max(longest, static_cast<int>(text.size()));
        }
        EXPECT_EQ(fewest, f.minTiles);
        EXPECT_EQ(most, f.maxTiles);
        EXPECT_EQ(below, f.belowBand);
        // The band has no upper test of its own: whatever has 137 tiles or more falls in it, and
        // the largest count, checked against maxTiles, keeps it at 204 or below.
        EXPECT_EQ(band, f.inBand);
        EXPECT_EQ(layers, f.layers);
        EXPECT_EQ(withEmpty, f.withEmptyLayer);
        EXPECT_EQ(shortest, f.minLength);
        EXPECT_EQ(longest, f.maxLength);
        EXPECT_FALSE(std::is_sorted(tiles.begin(), tiles.end())) << "tile counts rise steadily";
    }
}

// The counts fix more than they name. 11 + 135 + 94 = 240, so no challenge layout is in both other
// sets; 150 + 200 + 94 = 444, so easy and hard have none in common.
TEST(LevelCatalogueTest, TheSetsShareExactlyTheLayoutsTheyShould) {
    // A std::set drops repeats, so the counts below rest on each table having none, which the test
    // above checks.
    auto all = [](const LevelTable& t) {
        std::set<std::string> s;
        for (size_t i = 0; i < t.size(); ++i) s.insert(t[i]);
        return s;
    };
    const auto easy = all(kEasySet.table);
    const auto hard = all(kHardSet.table);
    const auto challenge = all(kChallengeSet.table);
    int withEasy = 0, withHard = 0, only = 0;
    for (const std::string& t : challenge) {
        withEasy += easy.count(t) > 0;
        withHard += hard.count(t) > 0;
        only += !easy.count(t) && !hard.count(t);
    }
    EXPECT_EQ(withEasy, 11);
    EXPECT_EQ(withHard, 135);
    EXPECT_EQ(only, 94);
    std::set<std::string> distinct = easy;
    distinct.insert(hard.begin(), hard.end());
    distinct.insert(challenge.begin(), challenge.end());
    EXPECT_EQ(distinct.size(), 444u);
}

TEST(LevelCatalogueTest, TheQuotedAndTheOddEntriesAreWhereTheyBelong) {
    const LevelTable& easy = kEasySet.table;
    const LevelTable& hard = kHardSet.table;
    const LevelTable& challenge = kChallengeSet.table;
    EXPECT_EQ(challenge[0], kChallenge0);
    EXPECT_EQ(challenge[1], kChallenge1);
    EXPECT_EQ(LayoutDecoder::Decode(challenge[0]).tiles, 40);
    EXPECT_EQ(LayoutDecoder::Decode(challenge[1]).tiles, 48);

    EXPECT_EQ(hard[157], challenge[207]);
    EXPECT_NE(easy[93].find(".w.w.w.w-"), std::string::npos);

    // "#" and "," occur exactly where the catalogue keeps them, and decode as empty cells.
    std::map<std::string, std::map<char, int>> odd;
    // An entry gets a key only when ReadShape found an odd character in it, so comparing the two
    // maps also proves that every other layout has none.
    for (const LevelSet* set : kLevelSets)
        for (size_t i = 0; i < set->table.size(); ++i)
            for (const auto& [c, n] : ReadShape(set->table[i]).odd)
                odd[set->name + (" " + std::to_string(i))][c] = n;
    const std::map<std::string, std::map<char, int>> expected{
        {"hard 157", {{'#', 2}}}, {"challenge 207", {{'#', 2}}}, {"challenge 18", {{',', 1}}}};
    EXPECT_EQ(odd, expected);

    // The text of hard 157 stands for challenge 207 too, as the two are equal.
    for (const std::string* text : {&hard[157], &challenge[18]}) {
        std::string cleared = *text;
        std::replace(cleared.begin(), cleared.end(), '#', '.');
        std::replace(cleared.begin(), cleared.end(), ',', '.');
        const DecodedLayout a = LayoutDecoder::Decode(*text);
        const DecodedLayout b = LayoutDecoder::Decode(cleared);
        EXPECT_EQ(a.tiles, b.tiles);
        // Compares the cells and not the pointers; equal counts alone would miss a tile that had
        // moved.
        EXPECT_TRUE(*a.grid == *b.grid);
    }
}

}  // namespace
}  // namespace tessera
