#pragma once

#include <cstddef>
#include <vector>

namespace levels {

/// A board-sized table indexed [column, row], column 0 on the left and row 0 at the bottom.
template <class T>
class Grid {
public:
    Grid() = default;
    Grid(int columnCount, int rowCount, const T& fill = T{})
        : columns(columnCount > 0 ? columnCount : 0),
          rows(rowCount > 0 ? rowCount : 0),
          cells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), fill) {}

    int Columns() const { return columns; }
    int Rows() const { return rows; }
    bool Contains(int column, int row) const { return column >= 0 && column < columns && row >= 0 && row < rows; }

    /// The caller has checked Contains.
    T& At(int column, int row) { return cells[Index(column, row)]; }
    const T& At(int column, int row) const { return cells[Index(column, row)]; }

    friend bool operator==(const Grid&, const Grid&) = default;

private:
    std::size_t Index(int column, int row) const {
        return static_cast<std::size_t>(column) * static_cast<std::size_t>(rows) + static_cast<std::size_t>(row);
    }

    int columns = 0;
    int rows = 0;
    std::vector<T> cells;
};

using MapGrid = Grid<int>;

}  // namespace levels
