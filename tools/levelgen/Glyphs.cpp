/*
 * Serves fixed pictures, drawn as rows of text, from tables held in function-local statics. A
 * table is built on the first call of its getter, and later calls return that same object, so no
 * order of calls is needed and the references stay good until static objects are destroyed at
 * program exit. The tables are const, so a caller that wants to change a picture works on a copy.
 * Nothing here checks the drawings: equal row widths rest on the literals alone.
 */
#include "Glyphs.h"

namespace levelgen {

// The entries run in alphabetical order without gaps, so a capital's index is its distance from
// 'A': 'C' is entry 2 and 'Z' is entry 25.
const std::vector<Picture>& Letters() {
    // Narrow shapes are padded with dots to five columns, as in I, which fills only columns 1 to
    // 3; without the dots the shape would shift left or its rows differ in length. Every row has
    // at least one X.
    static const std::vector<Picture> letters{
        {"A", {".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"}},
        {"B", {"XXXX.", "X...X", "X...X", "XXXX.", "X...X", "X...X", "XXXX."}},
        {"C", {".XXX.", "X...X", "X....", "X....", "X....", "X...X", ".XXX."}},
        {"D", {"XXXX.", "X...X", "X...X", "X...X", "X...X", "X...X", "XXXX."}},
        {"E", {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"}},
        {"F", {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "X...."}},
        {"G", {".XXX.", "X...X", "X....", "X.XXX", "X...X", "X...X", ".XXXX"}},
        {"H", {"X...X", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"}},
        {"I", {".XXX.", "..X..", "..X..", "..X..", "..X..", "..X..", ".XXX."}},
        {"J", {"..XXX", "...X.", "...X.", "...X.", "...X.", "X..X.", ".XX.."}},
        {"K", {"X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"}},
        {"L", {"X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"}},
        {"M", {"X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"}},
        {"N", {"X...X", "X...X", "XX..X", "X.X.X", "X..XX", "X...X", "X...X"}},
        {"O", {".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."}},
        {"P", {"XXXX.", "X...X", "X...X", "XXXX.", "X....", "X....", "X...."}},
        {"Q", {".XXX.", "X...X", "X...X", "X...X", "X.X.X", "X..X.", ".XX.X"}},
        {"R", {"XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"}},
        {"S", {".XXXX", "X....", "X....", ".XXX.", "....X", "....X", "XXXX."}},
        {"T", {"XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "..X.."}},
        {"U", {"X...X", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."}},
        {"V", {"X...X", "X...X", "X...X", "X...X", "X...X", ".X.X.", "..X.."}},
        {"W", {"X...X", "X...X", "X...X", "X.X.X", "X.X.X", "X.X.X", ".X.X."}},
        {"X", {"X...X", "X...X", ".X.X.", "..X..", ".X.X.", "X...X", "X...X"}},
        {"Y", {"X...X", "X...X", ".X.X.", "..X..", "..X..", "..X..", "..X.."}},
        {"Z", {"XXXXX", "....X", "...X.", "..X..", ".X...", "X....", "XXXXX"}},
    };
    return letters;
}

// A digit's value is its index, because the list starts at 0 and runs upward.
const std::vector<Picture>& Numerals() {
    // The slanted stroke inside 0 is what tells it from the letter O: rows 2 to 4 read X..XX,
    // X.X.X and XX..X where O has X...X.
    static const std::vector<Picture> numerals{
        {"0", {".XXX.", "X...X", "X..XX", "X.X.X", "XX..X", "X...X", ".XXX."}},
        {"1", {"..X..", ".XX..", "..X..", "..X..", "..X..", "..X..", ".XXX."}},
        {"2", {".XXX.", "X...X", "....X", "...X.", "..X..", ".X...", "XXXXX"}},
        {"3", {"XXXXX", "...X.", "..X..", "...X.", "....X", "X...X", ".XXX."}},
        {"4", {"...X.", "..XX.", ".X.X.", "X..X.", "XXXXX", "...X.", "...X."}},
        {"5", {"XXXXX", "X....", "XXXX.", "....X", "....X", "X...X", ".XXX."}},
        {"6", {"..XX.", ".X...", "X....", "XXXX.", "X...X", "X...X", ".XXX."}},
        {"7", {"XXXXX", "....X", "...X.", "..X..", ".X...", ".X...", ".X..."}},
        {"8", {".XXX.", "X...X", "X...X", ".XXX.", "X...X", "X...X", ".XXX."}},
        {"9", {".XXX.", "X...X", "X...X", ".XXXX", "....X", "...X.", ".XX.."}},
    };
    return numerals;
}

// The blank rows lie strictly inside each picture, so filled parts remain above and below the gap.
// Counting from 0, exclamation and question leave row 5 blank, the small letters row 1, and colon
// and equals rows 2 to 4.
const std::vector<Picture>& GapGlyphs() {
    static const std::vector<Picture> glyphs{
        {"exclamation", {".XXX.", ".XXX.", "..X..", "..X..", "..X..", ".....", "..X.."}},
        {"question", {".XXX.", "X...X", "....X", "...X.", "..X..", ".....", "..X.."}},
        {"small i", {"..X..", ".....", ".XX..", "..X..", "..X..", "..X..", ".XXX."}},
        {"small j", {"...X.", ".....", "..XX.", "...X.", "...X.", "X..X.", ".XX.."}},
        {"colon", {".XXX.", ".XXX.", ".....", ".....", ".....", ".XXX.", ".XXX."}},
        {"equals", {"XXXXX", "XXXXX", ".....", ".....", ".....", "XXXXX", "XXXXX"}},
    };
    return glyphs;
}

// Heights differ: fish has 7 rows, duck 8 and the others 9, so code that places a picture must
// take its height from rows.size().
const std::vector<Picture>& AnimalFaces() {
    // Fish and duck differ from their left-right mirror image; the other seven read the same from
    // both ends.
    static const std::vector<Picture> animals{
        {"cat",
         {"X.......X", "XX.....XX", "XXX...XXX", "XXXXXXXXX", "XX.XXX.XX", "XXXXXXXXX", "XXXX.XXXX",
          ".XXXXXXX.", "..XXXXX.."}},
        {"owl",
         {".X.....X.", ".XX...XX.", ".XXXXXXX.", "XX.XXX.XX", "XXXX.XXXX", ".XXXXXXX.", ".XXXXXXX.",
          "..XXXXX..", "..X...X.."}},
        {"rabbit",
         {".XX...XX.", ".XX...XX.", ".XX...XX.", ".XXXXXXX.", "XXXXXXXXX", "XX.XXX.XX", "XXXXXXXXX",
          ".XXX.XXX.", "..XXXXX.."}},
        {"bear",
         {"XX.....XX", "XXXXXXXXX", ".XXXXXXX.", "XX.XXX.XX", "XXXXXXXXX", "XXX...XXX", "XXXX.XXXX",
          ".XXXXXXX.", "..XXXXX.."}},
        {"frog",
         {".XX...XX.", "X..X.X..X", ".XXXXXXX.", "XXXXXXXXX", "X.XXXXX.X", "XXXXXXXXX", ".XXXXXXX.",
          "XX.XXX.XX", "X.......X"}},
        {"butterfly",
         {"XXX...XXX", "XXXX.XXXX", "XXXXXXXXX", ".XXXXXXX.", "..XXXXX..", "...XXX...", "..XXXXX..",
          ".XXX.XXX.", ".XX...XX."}},
        {"fish",
         {"......X..", "X...XXXX.", "XX.XXXXXX", "XXXXXXX.X", "XX.XXXXXX", "X...XXXX.",
          "......X.."}},
        {"duck",
         {"..XX.....", ".XXXX....", "XX.XX....", "..XXX....", "..XXXXXXX", ".XXXXXXXX", ".XXXXXXX.",
          "..XXXXX.."}},
        {"elephant",
         {"..XXXXX..", ".XXXXXXX.", "XXX.X.XXX", "XXXXXXXXX", "XX.XXX.XX", "...XXX...", "...XXX...",
          "...X.X...", "..XX.XX.."}},
    };
    return animals;
}

// The odd width gives a middle column, 3, about which every row is symmetric.
const Picture& Crown() {
    static const Picture crown{
        "crown", {"X.X.X.X", "XXXXXXX", "XXXXXXX", "XX.X.XX", "XXXXXXX", ".XXXXX.", ".XXXXX."}};
    return crown;
}

}  // namespace levelgen
