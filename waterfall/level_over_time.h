#pragma once

// What the level-over-time view reads of the shown waterfall file, kept so that a frequency
// costs no file read: every trace's time stamp and detector, taken in the pass over the bytes the
// list's check of the shown file makes anyway (or in the first ask), and the file mapped, its
// levels read where they lie in the system's cache, with the recent columns kept. It holds one
// file as that file is on disk (device, inode, size, modification and change times) and is made
// anew when these differ; a file cut short under the map is read as its bytes stand.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace waterfall {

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
/// `descrittore` at `path`, from what is kept, keeping it first when it holds another file or
/// this one as it was. Fewer traces (none at all when the file cannot be kept) where the file
/// holds fewer whole records: the caller reads the rest as the bytes stand.
SerieMemorizzataWF SerieTenutaWF(int descrittore, const QString& path, int32_t ultimoPunto,
                                 int32_t indice, int32_t tracce);

/// Drops what is kept: the window that reads it has closed.
void LiberaLivelliTempoWF();

} // namespace waterfall
