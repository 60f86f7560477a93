#pragma once

// The texts of the insertion-loss report: the cells of one row for the chosen detector, and
// the text file a save writes (one byte per character, CR LF line ends, 15-character fields
// separated by TAB).

#include "sweep/insloss/ins_loss_files.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace sweep {

/// The width of every field of the text file.
inline constexpr int LarghezzaCampoInsLoss = 15;

/// The cells of a report row after its running number.
struct CelleRigaInsLoss {
    QString Frequenza;
    QString L1;
    QString L2;
    QString Delta;
};

/// The cells of a row for detector `det`, nothing when either line has no value there. Levels
/// read (level - offset) / 100 in the current unit with the graph's sample offset; the Delta is
/// |L1 - L2| / 100 dB through the same formatter; the frequency is aligned to `riferimentoMHz`.
std::optional<CelleRigaInsLoss> CelleInsLoss(const InsLossRowRec& riga, int16_t det,
                                             float offsetCampioni, float riferimentoMHz,
                                             bool senzaSoglia);

/// The text followed by blanks up to `larghezza` characters (a longer text stays whole).
QString FormStrInsLosTXT(int larghezza, const QString& testo);

/// What the text file says besides the Header.TXT lines.
struct ReportInsLossTXT {
    /// Measure title + " " + its date and time.
    QString Titolo;
    QString ReleaseSW;
    QString ReleaseFW;
    QString Modello;
    QString Seriale;
    QString Detector;
    /// "[" + unit + "]".
    QString Unita;
    /// The grid's row count, heading included: the number field is one wider than its digits.
    int RigheGrid = 1;
    QList<CelleRigaInsLoss> Righe;
};

/// The lines of the text file after the header, Windows-1252, each ended by CR LF.
QByteArray TestoFileInsLoss(const ReportInsLossTXT& report);

} // namespace sweep
