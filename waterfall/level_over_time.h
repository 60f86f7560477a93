#pragma once

// What the level-over-time view reads of the shown waterfall file, kept in memory so that a
// frequency costs no file read: the traces' time stamps and detectors, and the whole level
// matrix while it fits the budget; above the budget, bands of neighbouring points read in one
// pass each, the recent ones kept. The list's check of the shown file fills it in the pass it
// makes over the bytes anyway, or the first ask does in one pass of its own. It holds one file
// as that file is on disk (device, inode, size, modification and change times) and is refilled
// when these differ.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace waterfall {

/// Bytes the kept levels and stamps may take at most.
inline constexpr int64_t BudgetLivelliTempoWF = int64_t(1) << 30;

/// `TrailerValidoWF` for the file the window is about to show (N `ultimoPunto`, `tracce`
/// traces as its header counts them): the one pass over its bytes also keeps what the time
/// view reads, unless that is kept already.
bool TrailerValidoTenendoLivelliWF(const QString& path, int32_t tracce, int32_t ultimoPunto);

/// The stored values (hundredths of dBm as the file holds them) at point `indice` of the first
/// traces of a file, with the trimmed time stamps and detector codes of those traces.
struct SerieMemorizzataWF {
    std::vector<int16_t> livelli;
    QStringList tempi;
    std::vector<int16_t> detector;
};

/// The series at `indice` (0 .. `ultimoPunto`) of at most `tracce` traces of the file open on
/// `descrittore` at `path`, from what is kept, filling it first when it holds another file or
/// this one as it was. Fewer traces (none at all when the file cannot be kept) where the file
/// holds fewer whole records: the caller reads the rest as the bytes stand.
SerieMemorizzataWF SerieTenutaWF(int descrittore, const QString& path, int32_t ultimoPunto,
                                 int32_t indice, int32_t tracce);

/// Drops what is kept: the window that reads it has closed.
void LiberaLivelliTempoWF();

/// The budget in use (`BudgetLivelliTempoWF` unless a test set another).
int64_t BudgetLivelliTempoInUsoWF();
/// Tests: another budget, so that a small file takes the path of a large one; 0 restores it.
void ImpostaBudgetLivelliTempoWF(int64_t byte);

} // namespace waterfall
