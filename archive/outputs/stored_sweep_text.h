#pragma once

// The text export of a stored trace (report-file mode of the engine): one line per point of the
// plot with the frequency, the level of every displayed detector, the mast and table positions
// of a mast-table view and the value of every factor copy stored with the measure, under a block
// of heading lines written once. Cells are 11 characters, the frequency left-aligned and every
// other cell right-aligned after the export separator; lines end in CR LF. A run of points
// without a level leaves one empty line between the lines around it. The data line is built as
// the bytes it is written as (its texts are all ASCII), in one buffer kept from point to point.

#include "archive/engine/point_stores.h"
#include "archive/outputs/factor_copies.h"
#include "archive/outputs/factor_cursor.h"
#include "archive/outputs/level_cells.h"
#include "core/decimal_digits.h"

#include "platform/atomic_file.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace archive {

/// The two heading lines: column names, then units.
using IntestazioniTXT = std::array<QString, 2>;
/// The data line of a point, as the bytes it is written as.
using RigaTXT = core::NumberBytes;

/// The highest detector index (0 to 5) whose display flag is 1; 0 when none is.
int16_t DetUltimoDetVisibile();
/// The view shows a whole mast-table result: the mast-table ancillary, a mast-table node kind
/// and no position leaf.
bool VistaMastTableTXT();

/// The headings started anew and the line with the frequency cell aligned on `riferimento`
/// (MHz); the data flag cleared.
void IniziaRigaTXTSweep(IntestazioniTXT& intestazioni, RigaTXT& riga, double f, bool& dati,
                        float riferimento);
/// Detector d's cell (when it is displayed) from the point's stored level, through the
/// export's level cells, and after the last displayed detector of a mast-table view the mast
/// and table cells; the headings get their columns at the range's first point.
void AggiungiColonnaDetTXT(int16_t d, int32_t punto, IntestazioniTXT& intestazioni, RigaTXT& riga,
                           bool& dati, const LivelliDet& livelli, const PosMTRec& pos,
                           CelleLivelloTXT& celle);
/// A cell per factor copy: its value at f through the copy's cursor (one each, made as needed)
/// and the export's factor cells, or "---" outside its table.
void AggiungiColonneFacTXT(int32_t punto, IntestazioniTXT& intestazioni, RigaTXT& riga, double f,
                           std::vector<CopiaFattore>& copie, std::vector<CursoreFattore>& cursori,
                           CelleLivelloTXT& celle);
/// The caption line: the measure's title, the tree node's caption in brackets, the date.
QString DetTitoloTXTSweep(const QString& dataOra);
/// The heading block at the first point of the export, the point's line when it has a level,
/// and an empty line before each gap, appended to `uscita`.
void ScriviRigaTXTSweep(bool dati, bool intestazione, int32_t punto, QByteArray& uscita,
                        const IntestazioniTXT& intestazioni, const RigaTXT& riga,
                        const QString& caption);

/// The progress bar `PBTimerSweep`(0) shown for a range: its points from 0.
void ImpostaPBTimerSweepTXT(double start, double stop, double step);

/// One export, from the opening of its file to its end, written whole through the program's one
/// writer: the file takes its place only at `Chiudi`, and an export that fails leaves the old
/// file as it was. The caller tells the operator what `Esito` says.
class EsportazioneTXT {
public:
    /// Starts the file's new content with the report header when `conHeader`; the factor
    /// copies are read once. False when the file cannot be made.
    bool Apri(const QString& percorso, bool conHeader, const QString& dataOra);
    /// The start of a range of the set.
    void IniziaRange(double start, double stop, double step);
    /// A point of the plot, after its factors.
    void Punto(const LivelliDet& livelli, const PosMTRec& pos, double f, float riferimento);
    /// Writes what is left and puts the file in place (an export that wrote nothing leaves the
    /// old file); false when it could not be written whole.
    bool Chiudi();
    platform::WriteResult Esito() const;

private:
    void scarica();

    std::optional<platform::WholeFile> file_;
    bool scritto_ = false;
    QByteArray uscita_;
    IntestazioniTXT intestazioni_;
    RigaTXT riga_;
    CelleLivelloTXT celleDet_;
    CelleLivelloTXT celleFattori_;
    QString caption_;
    std::vector<CopiaFattore> copie_;
    std::vector<CursoreFattore> cursori_;
    bool intestazione_ = true;
    int32_t punto_ = 0;
    double prossimoProgresso_ = 0;
};

} // namespace archive
