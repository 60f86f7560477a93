/*
 * Redraws the Analyzer graph from the stored trace points and supplies what surrounds the trace:
 * limit lines, markers, the clearing and the legend for exported pictures. RidisegnaGraf is the
 * main path: the grid comes first, because it sets the scale and bounds, then the limit lines,
 * then the trace segments, so that each layer lies over the one before. Colours are read through
 * ColourSet, so the same code serves the screen and the export.
 */
#include "graph/analyzer_view.h"

#include "core/globals.h"
#include "graph/analyzer_limit.h"
#include "graph/analyzer_markers.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_traces.h"
#include "graph/graph_colours.h"
#include "graph/grid.h"
#include "graph/main_window_controls.h"
#include "graph/marker_state.h"
#include "graph/scale.h"
#include "graph/segment_plotter.h"
#include "link/vocabulary.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"

namespace graph {

namespace {

int32_t coloreMaxHold() {
    return core::g::ParStandRec.ColoreMaxHoldAn[static_cast<size_t>(ColourSet())];
}

} // namespace

void RidisegnaGraf() {
    // With -1 the function ends before the grid is drawn, and the picture keeps what it showed.
    if (DetStepSweepLoc() == -1)
        return;
    platform::PictureBox* pict = mw::MainPict();
    // GridLabel leaves AutoRedraw off, so the caller's setting is kept here and put back before
    // the traces are drawn.
    const bool autoRedraw = pict && pict->AutoRedraw();
    DrawGrid();
    VisLimAn();
    if (pict)
        pict->SetAutoRedraw(autoRedraw);

    const core::ParComuniRec& par = core::g::ParComuniRec;
    const bool maxHold = par.MaxHoldAn == 1;
    const int32_t coloreMH = coloreMaxHold();
    const int32_t coloreTraccia = DetColoreTracciaDet(par.DetectorAn);
    const bool compressa = StepDisplayAn != -1;
    const auto& punti = core::g::TracceAnalyzer.PuntiTracciaAn;
    const double stop = core::g::ScalaAnRec.FreqStopGraf;
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number on an empty
    // array.
    for (size_t i = 0; i + 1 < punti.size(); ++i) {
        const PuntoTracciaAnRec& a = punti[i];
        const PuntoTracciaAnRec& b = punti[i + 1];
        // A next point at frequency 0 marks the end of the filled part. A segment that starts
        // below the stop but ends past it is still passed on.
        if (a.FreqDisegno >= stop || b.FreqDisegno == 0)
            break;
        const double x1 = DetXGrafDaFreq(a.FreqDisegno);
        const double x2 = DetXGrafDaFreq(b.FreqDisegno);
        // Max hold first, so that the current trace lies on top of it.
        if (maxHold)
            DisegnaSegmentoGraf(x1, compressa ? a.LivMaxHoldComp : a.LivMaxHold, x2,
                                compressa ? b.LivMaxHoldComp : b.LivMaxHold, coloreMH);
        DisegnaSegmentoGraf(x1, compressa ? a.LivComp : a.LivTraccia, x2,
                            compressa ? b.LivComp : b.LivTraccia, coloreTraccia);
    }
}

void PosizionaMarker() {
    const StatoMarkerAnRec& mk = core::g::StatoMarkerAn;
    const auto& attivi = core::g::ParComuniRec.MarkerAn;
    // UltimoMK is the last index, not a count, hence <=; a negative value moves no marker.
    for (int k = 0; k <= mk.UltimoMK && k < int(attivi.size()); ++k)
        if (attivi[static_cast<size_t>(k)] == 1)
            MoveMarkerGlob(static_cast<int16_t>(k), PuntiAnCorrenti);
}

void CancellaGraf() {
    if (platform::PictureBox* pict = mw::MainPict()) {
        pict->SetAutoRedraw(true);
        pict->Cls();
    }
    if (QWidget* traccia = mw::LBFreqTrc())
        traccia->setVisible(false);
    for (int i = 0; i < mw::LBGraf.count(); ++i)
        if (QWidget* label = mw::LBGraf(i))
            label->setVisible(false);
    for (int k = 0; k < mw::Marker.count(); ++k)
        if (QWidget* marker = mw::Marker(k))
            marker->setVisible(false);
}

void VisLimAn() {
    if (settings::ModoAnMaPronto == 0)
        return;
    // The range is loaded anew on each pass, so whatever DetRangeFreqLimite makes of it for limit
    // 0 does not carry over to limit 1.
    for (int16_t limite = 0; limite <= 1; ++limite) {
        double start = core::g::ParComuniRec.FreqStartAn;
        double stop = core::g::ParComuniRec.FreqStopAn;
        const XPCheck* check = settings::mw::ChkLimit(limite);
        if (!check || !check->isChecked())
            continue;
        DetRangeFreqLimite(limite, start, stop);
        VisualizzaLimiteAn(start, stop, limite);
    }
}

int16_t DetSlotColoreDet(int16_t codice) {
    switch (codice) {
    case 1:
        return 3;
    case 2:
        return 2;
    default:
        return 0;
    }
}

int32_t DetColoreTracciaDet(int16_t codice) {
    // The picture colours start six entries after the screen ones: code 1 gives slot 3 on the
    // screen and 3 + 6 = 9 during an export.
    const int slot = DetSlotColoreDet(codice) + (ColourSet() == 1 ? 6 : 0);
    return core::g::ParStandRec.ColoreDetRif[static_cast<size_t>(slot)];
}

void InserisciLegendaAn(float x, float y, float dx, platform::PictureBox& pic) {
    const core::ParComuniRec& par = core::g::ParComuniRec;
    const bool maxHold = par.MaxHoldAn == 1;
    pic.SetCurrentY(y);
    pic.SetCurrentX(x + dx + pic.TextWidth(QStringLiteral("   ")));
    const QString suffisso = maxHold ? QStringLiteral(" (Max Hold)") : QString();
    const QString nome =
        QString(rxlink::TabNomiDet[static_cast<size_t>(DetSlotColoreDet(par.DetectorAn))].Nome);
    pic.Print(nome + suffisso);
    // Measured but not printed: the trailing spaces set the gap between the name and the line
    // sample.
    const QString testo = nome + suffisso + QStringLiteral("     ");
    const double yLinea = pic.TextHeight(QString()) / 2 + y;
    const double x1 = x + dx + pic.TextWidth(testo);
    const double x2 = x1 + pic.TextWidth(QString(10, QLatin1Char(' ')));
    pic.SetDrawWidth(2);
    // One sample stands for the whole legend, so with max hold on it takes that colour and not the
    // detector's.
    pic.Line(x1, yLinea, x2, yLinea,
             maxHold ? coloreMaxHold() : DetColoreTracciaDet(par.DetectorAn));
    pic.SetDrawWidth(1);
}

} // namespace graph
