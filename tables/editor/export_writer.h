#pragma once

// The table of a frequency-table or mast-table export as text lines: title line, captions and
// one line per entry, apart from the window so that it is a function of its values.

#include <QDateTime>
#include <QString>
#include <QVector>
#include <cstdint>

namespace tables {

/// The export arrays: one element per entry with a frequency, in list order. Mast heights and
/// table angles are filled for a mast-table list only.
struct ArrayExportTab {
    QVector<double> Frequenze; ///< MHz
    QVector<int16_t> Livelli;  ///< hundredths of dB
    QVector<int16_t> AltezzeMast;
    QVector<int16_t> AngoliTavola;
};

struct TabellaExportTXT {
    QString Titolo;
    /// The moment of writing, shown as "dd/mm/yyyy" and "hh:mm:ss".
    QDateTime Momento;
    QString Separatore;
    /// The text of the current level unit.
    QString UnitaLivello;
    bool ListaMast = false;
    /// The mast-table captions, from the grid's caption row (columns 3 and 4).
    QString CaptionMast;
    QString CaptionTavola;
    /// The detector named on the second caption line; that line stays empty when false.
    bool RigaDetector = false;
    QString Detector;
    int16_t LivelloVuoto = 0;
};

/// The export arrays of the working list: every entry with a non-zero frequency.
ArrayExportTab ArrayDaFreqTabMT(bool listaMast);

/// The lines after the header: title, an empty line, two caption lines, two empty lines and
/// the entries; every line ended by CR LF, in Windows-1252.
QByteArray TestoTabellaTXT(const TabellaExportTXT& tabella, const ArrayExportTab& dati);

} // namespace tables
