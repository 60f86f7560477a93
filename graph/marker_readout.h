#pragma once

// The marker readout box of the sweep view: `PictToolTipText` floating on `MainPict` beside
// the marked point, with the frequency, one line per displayed detector that has a level there
// (bar and leader line in the trace colour), the mast and table positions of a mast-table
// result, and in a comparison two blocks (locked sweep above, compared sweep below).

#include <QString>
#include <cstdint>

namespace graph {

/// Point index last written by the readout (the sweep marker's place).
inline float XMarkerSweep = 0;
/// Point index shown by block 0 and by block 1.
inline float XBloccoTTT[2] = {};
/// MHz: `FreqMis` of the point last written.
inline double FreqPuntoMK = 0;
/// Reference height of the graph picture (twips); 0 until the Sweeps Archive tab is entered.
inline float RefAltezzaGraf = 0;
/// Kept from pass to pass: where the lower block starts (box scale) and how deep below the
/// box's Top the upper block's last leader starts (graph units).
inline double YFineBloccoTTT = 0;
inline double OffsetLineaTTT = 0;
/// Set by the sweep archive: the measure and sweep names the box's tooltip shows, and the kind
/// and sub-kind of the selected mast-table node.
inline QString NomeMisuraVis;
inline QString NomeSweepLock;
inline QString NomeSweepConfr;
inline int16_t TipoNodoMTSel = 0;
inline int16_t SottoTipoNodoMTSel = 0;

/// Detector lines at x of the displayed (or compared) sweep and of the locked sweep.
int16_t ContaDetTTT(float x);
int16_t ContaDetTTTLock(float x);
int16_t ContaRigheTTT(float x, bool singola);
/// Height in graph units, before the ratio, of a block of n detector lines.
float AltezzaBloccoTTT(int16_t n);

/// Sizes the box for position x and places its frame; a negative x that rounds to 0 becomes 0.
void PosizionaTTTMK(float& x, bool singola);
/// The frame and the double line at y (box scale).
void PosizionaLineeMK(double y);
/// Writes one block for position x, seeking a level towards `direzione` (-1 or 1).
void VisualizzaTTTMK(float& x, bool corrente, bool singola, int16_t direzione);
/// The same; `livelloSemplice` writes each level as its plain number and the unit's name, as
/// the box's rewrites after a drop or a colour change do.
void ScriviTTTMK(float& x, bool corrente, bool singola, int16_t direzione, bool livelloSemplice);
/// A level as those rewrites show it: (level - sample offset) / 100 in its shortest text, a
/// blank and the trimmed name of the current unit.
QString TestoLivelloSemplice(int livello);
/// Hides the box and every leader line; the mode tabs take their plain captions back.
void NascondiTTTMK();
/// The framed mast and table lines at the box's print position (mast-table readout only).
void StampaPosMTSuTTT(int16_t mast, int16_t table);
void InizVarDimensioniTTTMK();

/// The whole refresh at x: both blocks in a comparison, else the single one.
void RefreshReadoutAt(float& x, int16_t direzione);
/// The refresh at the marker's own place after a change of the displayed detectors.
void AggiornaTTTMKInXMarker();

/// The number mask with as many decimals as v is written with: 0.005 -> "0.000".
QString DetFormatoVal(double v);

void PictToolTipText_MouseDown();
void PictToolTipText_MouseMove(double y);
/// Connects the box's pointer events.
void CollegaControlliTTTMK();

} // namespace graph
