// Flat pictures the designer stands upright and gives depth: a 5 x 7 font of capitals and
// numerals, a few glyphs with a gap in them, animal faces and figures, and the crown.
#pragma once

#include <string>
#include <vector>

namespace levelgen {

// Rows top first; 'X' is filled, anything else empty. All rows of a picture have one width.
struct Picture {
    std::string name;
    std::vector<std::string> rows;
};

const std::vector<Picture>& Letters();      // A to Z, 5 wide, 7 tall
const std::vector<Picture>& Numerals();     // 0 to 9, 5 wide, 7 tall
const std::vector<Picture>& GapGlyphs();    // glyphs with an empty row across their width
const std::vector<Picture>& AnimalFaces();  // 9 wide, 9 tall or less
const Picture& Crown();                     // 7 wide, top row X.X.X.X

}  // namespace levelgen
