/*
 * Holds three level sets against the numbers in CatalogueFacts.h and collects a line of text for
 * each mismatch. A layout is split into layers of rows, scanned for its characters, tiles and
 * positions, decoded a second time by the board's rules, and encoded again from its cells so that
 * a wrong shape letter shows up. CheckSet gathers counts and extremes while it walks the entries
 * of a set and compares them with the facts after the loop. CheckLevelSets runs it for the three
 * sets, which share one failure list, and then compares the sets with each other.
 */
#include "Checks.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "CatalogueFacts.h"
#include "Volume.h"

namespace levelgen {

namespace {

// '@' counts as a tile although it is not a shape letter. CheckSet still reports it as a wrong
// character, while the tile count and DecodeLayout agree on it because both use this test.
bool IsCellCode(char ch) {
    return ch == '@' || kShapeLetters.find(ch) != std::string_view::npos;
}

// A layout split into layers of rows, with what went wrong if it is not of the shipped shape.
struct Shape {
    // Indexed by layer in text order, then by row. Stays empty when the text lacks its "/z"
    // ending.
    std::vector<std::vector<std::string>> layers;
    std::vector<std::string> problems;
};

// Collects problems instead of stopping at the first one, except that a missing "/z" returns at
// once with no layers. With shortRowAllowed the text must hold kShortRow exactly once, so a
// full-length row in its place is a problem too.
Shape SplitLayout(std::string_view text, bool shortRowAllowed) {
    Shape shape;
    if (text.size() < 2 || text.back() != 'z' || text[text.size() - 2] != '/') {
        shape.problems.push_back("does not end with \"/z\"");
        return shape;
    }
    // Dropping just the "z" keeps the last "/", so each search below finds a slash. For "a-b/z"
    // the body is "a-b/": the slash is at 3, the rows are "a" and "b", and start becomes 4, the
    // body's length, which ends the loop.
    std::string_view body = text.substr(0, text.size() - 1);
    std::size_t start = 0;
    int shortRows = 0;
    while (start < body.size()) {
        const std::size_t slash = body.find('/', start);
        std::string_view layer = body.substr(start, slash - start);
        std::vector<std::string> rows;
        std::size_t rowStart = 0;
        while (true) {
            // For the last row dash is npos, and substr cuts the oversized length down to the rest
            // of the layer. The row must therefore be stored before the break.
            const std::size_t dash = layer.find('-', rowStart);
            rows.emplace_back(layer.substr(rowStart, dash - rowStart));
            if (dash == std::string_view::npos) break;
            rowStart = dash + 1;
        }
        if (rows.size() != kSide)
            shape.problems.push_back("a layer has " + std::to_string(rows.size()) + " rows");
        for (const std::string& row : rows) {
            if (row.size() == kSide) continue;
            if (shortRowAllowed && row == kShortRow) {
                ++shortRows;
                continue;
            }
            shape.problems.push_back("row \"" + row + "\" is not 9 cells long");
        }
        shape.layers.push_back(std::move(rows));
        start = slash + 1;
    }
    if (shortRowAllowed && shortRows != 1)
        shape.problems.push_back("has " + std::to_string(shortRows) + " rows \"" +
                                 std::string(kShortRow) + "\", not one");
    return shape;
}

int CountOf(std::string_view text, char ch) {
    return static_cast<int>(std::count(text.begin(), text.end(), ch));
}

// Can run over the raw text, since separators, empty cells and the closing "z" are not cell codes.
int TileCount(std::string_view text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), IsCellCode));
}

// The layout rebuilt from its cells; marked empty cells and the short row read as ".".
Volume ToVolume(const Shape& shape) {
    Volume volume(static_cast<int>(shape.layers.size()));
    // The limits on r and c drop surplus rows and cells of a malformed layout instead of writing
    // them outside the volume; SplitLayout has already noted them as problems.
    for (std::size_t k = 0; k < shape.layers.size(); ++k)
        for (std::size_t r = 0; r < shape.layers[k].size() && r < kSide; ++r)
            for (std::size_t c = 0; c < shape.layers[k][r].size() && c < kSide; ++c)
                if (IsCellCode(shape.layers[k][r][c]))
                    volume.Put(static_cast<int>(k), static_cast<int>(r), static_cast<int>(c));
    return volume;
}

// Brings the text to the form EncodeLayout is compared with: a short row is padded at its right
// end, and marks such as "#" and "," become ".". The shape letters stay as shipped, so they are
// what the comparison tests.
std::string Normalised(const Shape& shape) {
    std::string text;
    for (const auto& layer : shape.layers)
        for (std::size_t r = 0; r < layer.size(); ++r) {
            std::string row = layer[r];
            row.resize(kSide, '.');
            for (char& ch : row)
                if (!IsCellCode(ch)) ch = '.';
            text += row;
            text += r + 1 < layer.size() ? '-' : '/';
        }
    return text + 'z';
}

class Report {
public:
    // Keeps a reference, so the list must outlive the report.
    explicit Report(std::vector<std::string>& out) : out_(out) {}
    template <class... Parts>
    void Fail(const Parts&... parts) {
        std::ostringstream line;
        (line << ... << parts);
        out_.push_back(line.str());
    }

private:
    std::vector<std::string>& out_;
};

// Adds its findings to the report and goes on after a failure, so one run lists the problems of
// the whole set.
void CheckSet(const SetFacts& facts, const std::vector<std::string>& layouts, Report& report) {
    const std::string_view set = facts.name;
    if (static_cast<int>(layouts.size()) != facts.entries)
        report.Fail(set, ": ", layouts.size(), " layouts, expected ", facts.entries);

    std::map<int, int> layerCounts;
    std::set<char> letters;
    // The starting values lie outside what a layout can give, so the first entry replaces them.
    int fewest = 1 << 30, most = -1, below = 0, inBand = 0, withEmpty = 0;
    int firstPos = kSide + 1, lastPos = 0;
    std::size_t shortest = std::string::npos, longest = 0;
    bool falls = false;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const std::string& text = layouts[i];
        // Entry numbers count from 0, here and in the constants of CatalogueFacts.h, unlike the
        // 1-based cell positions.
        const int entry = static_cast<int>(i);
        const bool isEasy = set == kEasy.name;
        const bool isChallenge = set == kChallenge.name;
        const Shape shape = SplitLayout(text, isEasy && entry == kShortRowEntry);
        for (const std::string& problem : shape.problems)
            report.Fail(set, " entry ", entry, ": ", problem);

        // Characters: shape letters and "."; "#" and "," only where they are shipped.
        const bool hashEntry = (set == kHard.name && entry == kHashHardEntry) ||
                               (isChallenge && entry == kHashChallengeEntry);
        const bool commaEntry = isChallenge && entry == kCommaChallengeEntry;
        // The closing character is left out because "z" is no shape letter; a "z" further inside
        // is reported here.
        for (char ch : std::string_view(text).substr(0, text.empty() ? 0 : text.size() - 1)) {
            if (kShapeLetters.find(ch) != std::string_view::npos) {
                letters.insert(ch);
            } else if (ch != '.' && ch != '-' && ch != '/' && ch != '#' && ch != ',') {
                report.Fail(set, " entry ", entry, ": character '", ch, "'");
            }
        }
        // Entries without the special mark must hold none of it, so a "#" elsewhere fails although
        // the character test above lets it pass.
        if (CountOf(text, '#') != (hashEntry ? kHashCells : 0))
            report.Fail(set, " entry ", entry, ": ", CountOf(text, '#'), " \"#\" cells");
        if (CountOf(text, ',') != (commaEntry ? 1 : 0))
            report.Fail(set, " entry ", entry, ": ", CountOf(text, ','), " \",\" cells");
        if (CountOf(text, 'z') != 1) report.Fail(set, " entry ", entry, ": more than one \"z\"");

        const int tiles = TileCount(text);
        const int layers = static_cast<int>(shape.layers.size());
        if (tiles % 2 != 0) report.Fail(set, " entry ", entry, ": odd tile count ", tiles);
        // One drop anywhere in the set is enough: 60 tiles followed by 48 sets the flag, and the
        // check after the loop demands that it was set.
        if (i > 0 && tiles < TileCount(layouts[i - 1])) falls = true;
        // A layout of 136 tiles counts as below the band and one of 137 or 204 as in it. One of
        // 205 joins neither, so the band totals come out short as well as the maximum being wrong.
        fewest = std::min(fewest, tiles);
        most = std::max(most, tiles);
        (tiles < kUpperBandFrom ? below : inBand) += tiles <= kMostTiles ? 1 : 0;
        ++layerCounts[layers];
        shortest = std::min(shortest, text.size());
        longest = std::max(longest, text.size());

        bool emptyLayer = false;
        for (const auto& layer : shape.layers) {
            // A marked cell makes its layer count as not empty, but it holds no tile and so does
            // not affect the positions.
            bool empty = true;
            for (std::size_t r = 0; r < layer.size(); ++r)
                for (std::size_t c = 0; c < layer[r].size(); ++c) {
                    if (layer[r][c] != '.') empty = false;
                    if (IsCellCode(layer[r][c])) {
                        // Rows and columns share one range: a tile in row 3, column 8 pulls
                        // firstPos down to 3 and lastPos up to 8.
                        firstPos =
                            std::min({firstPos, static_cast<int>(r) + 1, static_cast<int>(c) + 1});
                        lastPos =
                            std::max({lastPos, static_cast<int>(r) + 1, static_cast<int>(c) + 1});
                    }
                }
            emptyLayer = emptyLayer || empty;
        }
        // Adds 1 for the layout however many of its layers are empty.
        withEmpty += emptyLayer;

        // Nine rows of nine cells give 9 + 1 = 10 for DefMaxX and DefMaxZ. The layer counter
        // starts at 1 and rises at each "/", so six layers leave it at 7 and DefMaxY at 8, which
        // is layers + 2.
        const Decoded decoded = DecodeLayout(text);
        if (!decoded.ended || decoded.defMaxX != 10 || decoded.defMaxZ != 10 ||
            decoded.defMaxY != layers + 2 || decoded.tiles != tiles)
            report.Fail(set, " entry ", entry, ": decodes to DefMaxX ", decoded.defMaxX,
                        ", DefMaxY ", decoded.defMaxY, ", DefMaxZ ", decoded.defMaxZ, ", ",
                        decoded.tiles, " tiles");

        // The two quoted opening layouts keep their own lettering.
        const bool quoted = isChallenge && entry < 2;
        // Encoding the bare cells again yields the letters the neighbours call for, and any other
        // lettering makes the texts differ. Layouts with structural problems are skipped, as they
        // are reported already and may not fit the volume.
        if (shape.problems.empty() && !quoted && EncodeLayout(ToVolume(shape)) != Normalised(shape))
            report.Fail(set, " entry ", entry, ": shape letters do not follow the neighbours");
    }

    // The extremes still hold their starting values in an empty set, and the entry count above has
    // already reported it.
    if (layouts.empty()) return;
    if (fewest != facts.fewestTiles || most != facts.mostTiles)
        report.Fail(set, ": tiles range ", fewest, " to ", most, ", expected ", facts.fewestTiles,
                    " to ", facts.mostTiles);
    if (below != facts.belowBand || inBand != facts.inBand)
        report.Fail(set, ": ", below, " layouts below 137 tiles and ", inBand,
                    " from 137 to 204, expected ", facts.belowBand, " and ", facts.inBand);
    // Compares whole maps, so a layer count that is not listed in the facts fails as well as a
    // wrong number for a listed one.
    if (layerCounts != std::map<int, int>(facts.layerCounts.begin(), facts.layerCounts.end())) {
        std::ostringstream got;
        for (auto [layers, count] : layerCounts) got << ' ' << layers << ':' << count;
        report.Fail(set, ": layer counts", got.str());
    }
    if (firstPos != facts.firstPosition || lastPos != facts.lastPosition)
        report.Fail(set, ": tiles at positions ", firstPos, " to ", lastPos, ", expected ",
                    facts.firstPosition, " to ", facts.lastPosition);
    if (static_cast<int>(shortest) != facts.shortestText ||
        static_cast<int>(longest) != facts.longestText)
        report.Fail(set, ": text lengths ", shortest, " to ", longest, ", expected ",
                    facts.shortestText, " to ", facts.longestText);
    if (withEmpty != facts.withEmptyLayer)
        report.Fail(set, ": ", withEmpty, " layouts with an empty layer, expected ",
                    facts.withEmptyLayer);
    if (!falls) report.Fail(set, ": tile counts never fall from one entry to the next");
    // The set takes in nothing but shape letters, so equal sizes mean that each of them occurs.
    if (letters.size() != kShapeLetters.size())
        report.Fail(set, ": uses ", letters.size(), " of the ", kShapeLetters.size(), " letters");
    if (std::set<std::string>(layouts.begin(), layouts.end()).size() != layouts.size())
        report.Fail(set, ": a layout repeats");
}

}  // namespace

// Keeps 1-based counters for the next cell, the current row and the current layer, and reads
// character by character up to the "z".
Decoded DecodeLayout(std::string_view text) {
    Decoded d;
    int column = 1, row = 1, layer = 1, widest = 0, deepest = 0;
    for (std::size_t pos = 0; pos < 5000; ++pos) {
        // The dimensions stay 0 on this way out, but tiles keeps what was counted so far, so
        // callers must look at ended.
        if (pos >= text.size()) return d;  // no "z": an invalid layout, nothing is built
        const char ch = text[pos];
        if (ch == '-') {
            // Column already points past the last cell read, hence the minus 1. Row names the row
            // being read, so the "/" case takes it as it is.
            widest = std::max(widest, column - 1);
            ++row;
            column = 1;
        } else if (ch == '/') {
            deepest = std::max(deepest, row);
            ++layer;
            row = 1;
            column = 1;
        } else if (IsCellCode(ch)) {
            ++d.tiles;
            ++column;
        } else if (ch == 'z') {
            d.ended = true;
            break;
        } else {
            // Other characters, such as ".", "#" and ",", take up a column without a tile.
            ++column;
        }
    }
    // Reached without a "z" when the text runs past the limit; defMaxY then becomes 1.
    if (!d.ended) layer = 0;
    d.defMaxX = widest + 1;
    d.defMaxZ = deepest + 1;
    d.defMaxY = layer + 1;
    return d;
}

std::vector<std::string> CheckLevelSets(const LevelSets& sets) {
    std::vector<std::string> failures;
    Report report(failures);
    CheckSet(kEasy, sets.easy, report);
    CheckSet(kHard, sets.hard, report);
    CheckSet(kChallenge, sets.challenge, report);

    // Sets drop repeats, so the sharing counts below are of distinct layouts.
    const std::set<std::string> easy(sets.easy.begin(), sets.easy.end());
    const std::set<std::string> hard(sets.hard.begin(), sets.hard.end());
    const std::set<std::string> challenge(sets.challenge.begin(), sets.challenge.end());
    int withEasy = 0, withHard = 0, only = 0, easyAndHard = 0;
    for (const std::string& text : challenge) {
        withEasy += easy.count(text) != 0;
        withHard += hard.count(text) != 0;
        only += easy.count(text) == 0 && hard.count(text) == 0;
    }
    for (const std::string& text : easy) easyAndHard += hard.count(text) != 0;
    std::set<std::string> all = easy;
    all.insert(hard.begin(), hard.end());
    all.insert(challenge.begin(), challenge.end());
    // The facts fit together: 11 + 135 + 94 gives the 240 challenge entries, and 150 easy + 200
    // hard + 94 gives the 444 distinct layouts, provided easy and hard share none. Change one of
    // these constants and the others must follow.
    if (withEasy != kSharedEasyChallenge || withHard != kSharedHardChallenge ||
        only != kChallengeOnly || easyAndHard != 0 ||
        static_cast<int>(all.size()) != kDistinctLayouts)
        report.Fail("sharing: challenge has ", withEasy, " easy, ", withHard, " hard and ", only,
                    " own layouts; easy and hard share ", easyAndHard, "; ", all.size(),
                    " distinct in all");

    // The size is tested before the entry is read, so a set that is too short gives a failure line
    // instead of a read past its end.
    for (int i = 0; i < 2; ++i)
        if (static_cast<int>(sets.challenge.size()) <= i ||
            sets.challenge[i] != kChallengeOpening[i])
            report.Fail("challenge entry ", i, ": not the quoted opening layout");
    if (static_cast<int>(sets.hard.size()) <= kHashHardEntry ||
        static_cast<int>(sets.challenge.size()) <= kHashChallengeEntry ||
        sets.hard[kHashHardEntry] != sets.challenge[kHashChallengeEntry])
        report.Fail("hard entry ", kHashHardEntry, " and challenge entry ", kHashChallengeEntry,
                    " differ");
    return failures;
}

}  // namespace levelgen
