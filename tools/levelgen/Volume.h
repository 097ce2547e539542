// The level designer's model of one board: a stack of 9 x 9 layers of occupied cells, and its
// conversion to the layout text the game reads (shape letters, "-" between rows, "/" after
// every layer, "z" at the end).
//
// Two ways to address a layer: `layer` in text order (0 is the top of the board, as the text
// lists it) and `height` in building order (0 is the bottom). Forms are built bottom-up, the
// text is written top-down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

constexpr int kSide = 9;  // rows per layer and cells per row
constexpr int kMid = 4;   // index of the centre row and the centre column

enum class Mirror { Columns, Rows };  // Columns: col <-> 8 - col; Rows: row <-> 8 - row

class Volume {
public:
    explicit Volume(int layers = 0);

    int Layers() const { return layers_; }

    // Text order. Outside the grid a cell reads as empty and writes are dropped.
    bool Has(int layer, int row, int col) const;
    void Put(int layer, int row, int col, bool on = true);

    // Building order, centred offsets: dx = col - 4, dz = row - 4, height 0 at the bottom.
    bool HasAt(int height, int dz, int dx) const {
        return Has(layers_ - 1 - height, dz + kMid, dx + kMid);
    }
    void PutAt(int height, int dz, int dx, bool on = true) {
        Put(layers_ - 1 - height, dz + kMid, dx + kMid, on);
    }

    int Count() const;
    int LayerCount(int layer) const;
    bool HasEmptyLayer() const;
    bool IsSymmetric(Mirror mirror) const;

    // Drops every cell whose row or column lies outside [lo, hi].
    void ClipTo(int lo, int hi);
    // Keeps only the cells at most `thickness` steps (face to face) from an empty cell, which
    // hollows a solid form without changing how it looks from outside.
    void KeepShell(int thickness);

    bool operator==(const Volume& other) const = default;

private:
    int Index(int layer, int row, int col) const { return (layer * kSide + row) * kSide + col; }

    int layers_;
    std::vector<std::uint8_t> cells_;
};

// The shape letter a tile cell gets from its neighbours. In-layer neighbours (an enclosed hole
// of the layer counts as filled, so rings and hollow walls round off on their outside) decide
// between interior, row or column end, and outline corner; the cells directly above and below
// decide which model of that family is used. Precondition: the cell is occupied.
char ShapeLetter(const Volume& volume, int layer, int row, int col);

// The layout text of the volume: one shape letter per tile, "." for empty cells.
std::string EncodeLayout(const Volume& volume);

}  // namespace levelgen
