#pragma once

// The grid's current cell kept across a check that walks the rows: the grid looks as the user
// left it once the check is over.

class FlexGrid;

namespace sweep {

/// Remembers the grid's current line and column and puts them back when it goes out of scope;
/// does nothing without a grid.
class CellaCorrenteGrid {
public:
    explicit CellaCorrenteGrid(FlexGrid* grid);
    explicit CellaCorrenteGrid(FlexGrid& grid) : CellaCorrenteGrid(&grid) {}
    ~CellaCorrenteGrid();
    CellaCorrenteGrid(const CellaCorrenteGrid&) = delete;
    CellaCorrenteGrid& operator=(const CellaCorrenteGrid&) = delete;

    /// Puts the cell back now, before a message the user reads over the grid.
    void Ripristina() const;
    /// Leaves the cell where the check stopped, on the line of a fault it shows.
    void Lascia() { grid_ = nullptr; }

private:
    FlexGrid* grid_;
    int row_;
    int col_;
};

} // namespace sweep
