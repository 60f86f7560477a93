#pragma once

// The waterfall window's life: its load, its first activation and its close; the layouts of a
// recording and of viewing; the view controls enabled or not; the full redraw; the Default and
// Display restore buttons and the focus timers.

#include <QString>
#include <cstdint>

class QWidget;

namespace waterfall {

class FrmWaterfall;

/// `FinestraWFCaricata`: from the end of the load to the close.
inline int16_t FinestraWFCaricata = 0;

/// The window shown, modeless: owned by `owner` (the main window while recording), or with no
/// owner. A window already open is closed first, so that the new one loads afresh.
FrmWaterfall& MostraFrmWaterfall(QWidget* owner);
/// Closes the window when it is open (its close does the rest).
void ChiudiFrmWaterfall();

void FormLoad(FrmWaterfall& w);
void FormActivate(FrmWaterfall& w);
void FormUnload(FrmWaterfall& w);
/// Connects the window's own buttons and timers.
void CollegaControlliWF(FrmWaterfall& w);

void ControllaTipoWF(FrmWaterfall& w);
void VisualizzaControlliWF(FrmWaterfall& w);
void AbilitaControlliWF(FrmWaterfall& w);
void DisabilitaControlliWF(FrmWaterfall& w);
void RidisegnaWFTotale(FrmWaterfall& w);

/// Whether the shown measure's file is there: a listing of its folder finds the name, case
/// aside.
bool MisuraMostrataEsiste();
/// "Waterfall/" + the trimmed name of the shown measure + ".WFA".
QString PercorsoMisuraMostrata();

/// The controls of the views not built yet ("3D", "Marker", the Save buttons) disabled.
void LeastFormsDisabilitati(FrmWaterfall& w);

void CMBDefaultWFClick(FrmWaterfall& w);
void CMBCancelClick(FrmWaterfall& w);
void TimerSetFocusPictTimer(FrmWaterfall& w);
void TimerFocusCBXMeasWFTimer(FrmWaterfall& w);

} // namespace waterfall
