#pragma once

// The columns of a row's points start + step * k for k rising, as `DetXLogFreq` gives them. A
// row has far more points than the graph has columns, so a column is computed once and the
// points that share it are found by a search: a dense row costs a few logarithms per column
// instead of one per point. The column of every k is exactly `DetXLogFreq`'s.

#include <cstdint>

namespace archive {

class ColonneRiga {
public:
    ColonneRiga(double start, double step);

    /// The column of point k: `DetXLogFreq`((start + step * k) * 1,000,000 as a single).
    int16_t Colonna(int64_t k) { return k >= kInizio_ && k <= kFine_ ? colonna_ : cerca(k); }
    /// The last point of the column the last `Colonna` gave (a column 0 or a falling row: that
    /// point itself).
    int64_t FineColonna() const { return kFine_; }

private:
    /// The column of k and the points that share it.
    int16_t cerca(int64_t k);
    int16_t calcola(int64_t k) const;

    double start_;
    double step_;
    /// The points rise in frequency, so their columns never fall.
    bool crescente_;
    int64_t kInizio_ = 0;
    int64_t kFine_ = -1;
    int16_t colonna_ = 0;
};

} // namespace archive
