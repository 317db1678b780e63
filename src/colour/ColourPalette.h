#pragma once

#include "common/Colour.h"

#include <array>

namespace orbelin::palette {

// The colour window's palette: 48 boxes in 8 columns and 6 rows. Each column is one hue from
// light (top) to dark (bottom); the boxes are numbered down each column, from the rightmost
// column to the leftmost, so box 0 is the top of the rightmost column.
inline constexpr int kColumns = 8;
inline constexpr int kRows = 6;
inline constexpr int kCount = kColumns * kRows;

// Column and row of a box, both counted from 1 (column 1 at the left, row 1 at the top).
struct Cell {
    int column = 0;
    int row = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// The index of the box in `column` and `row`: (8 - column) x 6 + (row - 1).
constexpr int indexAt(int column, int row) {
    return (kColumns - column) * kRows + (row - 1);
}

// Where box `index` (0..47) stands.
constexpr Cell cellOf(int index) {
    return {kColumns - index / kRows, index % kRows + 1};
}

// The box a selection moves to from box `index` by `columns` across (positive to the right) and
// `rows` down (positive downwards), stopping at the palette's edges.
constexpr int moved(int index, int columns, int rows) {
    const Cell from = cellOf(index);
    const int column = from.column + columns;
    const int row = from.row + rows;
    return indexAt(column < 1          ? 1
                   : column > kColumns ? kColumns
                                       : column,
                   row < 1       ? 1
                   : row > kRows ? kRows
                                 : row);
}

// The colour of box `index` (0..47).
ColorValue colorOf(int index);

} // namespace orbelin::palette
