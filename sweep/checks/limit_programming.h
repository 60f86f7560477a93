#pragma once

// The custom limit and margin the receiver's smart detector judges a scan-table row against:
// which limit a row uses, the merge of a double-smart-detector row's two limits into one list
// carrying both levels, sending them ("#SLIW" or "#SLDW" points, "#SLIE" name, "#SLIM" margin)
// and the pre-sweep check that they fit the receiver (16 points at most, two frequencies at
// least, two limits that can be combined). Limit files are loaded through slot 1 of
// `core::g::LimFacTab`, which holds whatever was loaded last afterwards.

#include <QString>
#include <cstdint>
#include <vector>

class FlexGrid;
class QWidget;

namespace sweep {

/// The most points a custom limit or merged list may hold in the receiver.
inline constexpr int16_t MaxPuntiLimSD = 16;

/// What the receiver was last given in this run; set back at each start of a run (and of the
/// measuring pass of an insertion loss). Recorded only after a send was acknowledged, so a
/// row is never judged against a limit that did not arrive.
struct LimitiProgrammatiSweep {
    /// 0 nothing sent yet, 1 a single limit ("#SLIW"), 2 a merged list ("#SLDW").
    int16_t TipoLimite = 0;
    QString NomeLimite;
    /// The second limit of a merged list; empty for a single limit.
    QString NomeLimite2;
    /// dB; -1 so that the first smart-detector row always sends its margin.
    float Margine = -1;
};

/// The merged list of a double-smart-detector row: ascending Hz, a frequency twice where either
/// limit has a step; levels in hundredths of dB.
struct ElencoFreqLimDSD {
    std::vector<float> Freq;
    std::vector<int16_t> Liv1;
    std::vector<int16_t> Liv2;
};

/// The limit the row is drawn and programmed with: the row's own, or with the mast-table
/// ancillary the positioner configuration's ("NONE", off, while its limit option is off).
void DeterminaLimSelSweep(int16_t modoMastTable, int16_t riga, QString& nome, int16_t& on);

/// True when `nuovoNome` names a limit ("NONE" and "" do not) other than `ultimoNome`; exact,
/// case-sensitive. The caller records the name once the send was acknowledged.
bool DetImpostazioneLimite(const QString& ultimoNome, const QString& nuovoNome);

/// True when the row has the smart detector on and its margin differs from `ultimoMargine`.
bool DetImpostazioneMargine(float ultimoMargine, float nuovoMargine, int16_t riga);

/// Sends the row's custom limit (or its merged list) and its name, limit 1's. True (-1) when
/// all was acknowledged or the row sends nothing; False after "Cannot combine the limit" or an
/// abort of the operator, which clears the error frame.
void ImpostaLimitiSweep(QWidget* form, int16_t riga, int16_t& ok);

/// Sends the row's margin where it has a smart-detector limit; ok as `ImpostaLimitiSweep`.
void ImpostaMargineSweep(QWidget* form, int16_t riga, int16_t& ok);

/// Merges the row's two limits; ok False (and the list not to be used) when their first or
/// last frequencies differ or either has fewer than two different frequencies.
void CreaElencoFreqLimDSD(int16_t riga, ElencoFreqLimDSD& elenco, int16_t& ok);

/// Pre-sweep check: ok True when every used smart-detector row's limit fits the receiver;
/// otherwise the Detector cells of the failing rows are marked on `grid` (when there is one)
/// and one refusal names the first kind of fault.
void ControlloNMaxPuntiLimSD(int16_t& ok, FlexGrid* grid);
/// The same on the main window's `GridScanTab`.
void ControlloNMaxPuntiLimSD(int16_t& ok);

/// The run's step for a used row and pass, after which it sends the sweep definition: chooses
/// the row's limit (`nome`, `on` also go to the graph) and sends the limit and the margin that
/// differ from what the receiver holds. False (0) when the run must end.
int16_t ProgrammaLimitiSweep(QWidget* form, int16_t modoMastTable, int16_t riga,
                             LimitiProgrammatiSweep& stato, QString& nome, int16_t& on);

} // namespace sweep
