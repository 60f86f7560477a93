#pragma once

// The band grid of the Sub Range window as values: the cells of rows 0 to `last` (four text
// cells each, the error colour as a flag), the row state of the ten rows, the focused cell and
// the focus the last operation asks for. The window shows the model and hands it the texts the
// operator typed; the model's operations are the checks, the commit, the sorting and the
// removal of rows, and they keep `SubRangeRec` in step.

#include "subrange/grid/cell_rules.h"
#include "sweep/sub_range_table.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace subrange {

/// The grid never holds more than ten rows: a tenth committed row has no blank row after it.
inline constexpr int MaxRigheSR = 10;

struct CellaSR {
    QString testo;
    /// The error colour &H8080FF; else the normal one (Margin disabled: the button face).
    bool errore = false;
    bool operator==(const CellaSR&) const = default;
};

using RigaSR = std::array<CellaSR, NumColonneSR>;

struct StatoRigaSR {
    bool RecordPresente = false;
    bool ErroreStartStop = false;
    bool ErroreOverlap = false;
    /// `ModificaFStart`, `ModificaFStop`, `ModificaNPicchi`, `ModificaMargin`.
    std::array<bool, NumColonneSR> Modifica{};
};

struct PosizioneCella {
    int riga = 0;
    int colonna = 0;
    bool operator==(const PosizioneCella&) const = default;
};

struct GrigliaSR {
    /// Rows 0 to `last`; never empty, never more than ten.
    std::vector<RigaSR> righe{RigaSR{}};
    std::array<StatoRigaSR, MaxRigheSR> stato{};
    /// The Margin cells are enabled while the first limit line is switched on.
    bool marginAbilitato = true;
    int RigaCorrente = 0;
    int ColonnaCorrente = 0;
    /// False while a confirmation runs because the cell lost the focus.
    bool SpostaFocus = true;
    bool AvvisoPicchiMostrato = false;
    /// Save As, Edit Frequencies Table and Execute.
    bool pulsantiTabella = false;
    /// The F.Start the blank last row was pre-filled with, while the operator has not confirmed
    /// that cell; empty otherwise.
    QString startPrecompilato;
    /// Where the focus goes after the operation; empty: it stays.
    std::optional<PosizioneCella> focus;

    int last() const { return int(righe.size()) - 1; }
    bool vuota(int riga, int colonna) const {
        return righe[size_t(riga)][size_t(colonna)].testo.isEmpty();
    }
};

/// `CreaGridSRVuota` and `CancellaRecordSR`: row 0 alone, empty, with every row flag cleared.
void CreaGridSRVuota(GrigliaSR& g);
/// `CreaRecordSR`(r, pre-fill): an empty row r+1 appended (not past the tenth row); with
/// pre-fill its F.Start shows `FStop` of item r, and follows the stop of the row above it
/// while the operator leaves that cell alone.
void CreaRecordSR(GrigliaSR& g, int r, bool preRiempi);

/// `OridinaFrequenze`: the used items sorted by `FStart` (equal starts keep their order), the
/// cells refreshed (`CompilaTabSubRange`) and the bands drawn again.
void OridinaFrequenze(GrigliaSR& g, bool forza);
void CompilaTabSubRange(GrigliaSR& g, bool forza);
/// Start/stop and overlap of every row from the cell texts, each message once, then
/// `ControllaRecordValido`.
void ControllaStatStopFreqEOverlapFreq(GrigliaSR& g);
/// Peak total (at most 100, the message once), N of Peak colours and the table buttons.
void ControllaRecordValido(GrigliaSR& g);
/// A committed row whose cells were all cleared is removed; true when it was.
bool ControllaRecordVuoto(GrigliaSR& g, int riga);
/// A complete row committed into `SubRangeRec`, sorted and checked; a blank row appended or the
/// focus moved on.
void ControllaAggiuntaRecord(GrigliaSR& g, int riga, int colonna);
/// The Remove row button on `RigaCorrente`.
void RimuoviRigaCorrente(GrigliaSR& g);
/// The caption of the Remove button while the cell of `riga` has the focus.
QString CaptionRemoveRow(int riga);

/// Confirming cell (riga, colonna) with the text typed into it (Enter, focus loss, keypad).
void ConfermaCella(GrigliaSR& g, int riga, int colonna, const QString& digitato);

/// The cell the arrow key `tasto` (37-40) moves to from (riga, colonna), given the caret at
/// `cursore` in a text of `lunghezza` characters; empty when the key does not move.
std::optional<PosizioneCella> CellaFreccia(const GrigliaSR& g, int riga, int colonna, int tasto,
                                           int cursore, int lunghezza);

/// After `LoadSubRange` read the table: rows rebuilt from `SubRangeRec`, sorted and checked,
/// the focus on F.Start of row 0.
void RigheDaTabella(GrigliaSR& g);

} // namespace subrange
