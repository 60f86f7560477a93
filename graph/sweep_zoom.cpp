/*
 * Lets two vertical lines with frequency labels select a range on the sweep graph, then applies or
 * undoes it as the graph's limits. ZoomFStartFstopMD places or grabs a line, and ZoomFStartFstopMM
 * drags it and reads both frequencies. OKZoomMK then writes them to the graph's limits and
 * redraws, while CancelZoomMK drops either the lines or the zoom. StatoZoomSweep carries the line
 * positions, the line being moved and the number of zooms applied between these calls. Redraws and
 * readout changes go through shell hooks, which are skipped when unset.
 */
#include "graph/sweep_zoom.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "graph/main_window_controls.h"
#include "graph/picture_labels.h"
#include "graph/scale.h"
#include "graph/sweep_points.h"
#include "graph/zoom_controls.h"
#include "graph/zoom_scroll.h"
#include "graph/zoom_window.h"
#include "platform/ole_color.h"
#include "settings/main_window_state.h"
#include "shell/colours/colour_calls.h"
#include "shell/mode_calls.h"
#include "shell/sweep_entry.h"
#include "tables/main_window_controls.h"

#include <algorithm>
#include <cmath>

namespace graph {

namespace {

constexpr int16_t True = -1;
constexpr int16_t False = 0;
const QString CaptionVuota = QStringLiteral("---");

/// The line's ends live in the picture's scale; the widget follows them.
void PiazzaLinea(QFrame* linea) {
    platform::PictureBox* pict = mw::MainPict();
    if (!linea || !pict)
        return;
    const double x = linea->property("X1").toDouble();
    const QPointF a = pict->ToPixels(x, linea->property("Y1").toDouble());
    const QPointF b = pict->ToPixels(x, linea->property("Y2").toDouble());
    // The ends are sorted in pixels, since a higher level lies on a smaller pixel row.
    const int top = static_cast<int>(std::lround(std::min(a.y(), b.y())));
    const int bottom = static_cast<int>(std::lround(std::max(a.y(), b.y())));
    linea->setGeometry(static_cast<int>(std::lround(a.x())), top, 1, std::max(bottom - top, 1));
}

double X1(int i) {
    const QFrame* linea = mw::LineZoom(i);
    return linea ? linea->property("X1").toDouble() : 0;
}

// Moves the line and centres its label on it: x 500 with a label 80 wide gives a left edge of 460.
// The vertical ends stay as DimLinea last set them.
void PosXLinea(int i, float x) {
    if (QFrame* linea = mw::LineZoom(i)) {
        linea->setProperty("X1", x);
        linea->setProperty("X2", x);
        PiazzaLinea(linea);
    }
    QWidget* lb = mw::LBZoom(i);
    SetLabelLeft(lb, x - LabelWidth(lb) / 2);
}

// The line runs from the plot's bottom to its label's top, so this has to run again whenever the
// label moves vertically.
void DimLinea(int i) {
    QFrame* linea = mw::LineZoom(i);
    if (!linea)
        return;
    linea->setProperty("Y1", core::g::ScalaGrafRec.Ymin);
    linea->setProperty("Y2", LabelTop(mw::LBZoom(i)));
    PiazzaLinea(linea);
}

RigaEtichetta Riga(const QWidget* lb) {
    return {LabelLeft(lb), LabelWidth(lb), LabelTop(lb), LabelHeight(lb)};
}

void PosYLinee(bool iniz) {
    QWidget* lb0 = mw::LBZoom(0);
    QWidget* lb1 = mw::LBZoom(1);
    if (!lb0 || !lb1)
        return;
    RigaEtichetta e0 = Riga(lb0);
    RigaEtichetta e1 = Riga(lb1);
    const double ymax = core::g::ScalaGrafRec.Ymax;
    const LineeDaAllungare l =
        iniz ? RigheDopoEtichettaIniz(e0, e1, ymax) : RigheDopoEtichettaFin(e0, e1, ymax);
    // The new tops must reach the widgets before the lines are measured, because DimLinea reads
    // them from there.
    SetLabelTop(lb0, e0.top);
    SetLabelTop(lb1, e1.top);
    if (l.iniz)
        DimLineLBZoomIniz();
    if (l.fin)
        DimLineLBZoomFin();
}

bool Visibile(const QWidget* w) {
    return w && !w->isHidden();
}

void MostraCursoreZoom(bool zoom) {
    if (platform::PictureBox* pict = mw::MainPict())
        pict->SetMousePointer(zoom ? platform::VbCustomPointer : platform::VbArrow);
}

void NascondiTTTMK() {
    if (shell::sweepEntryHooks().NascondiTTTMK)
        shell::sweepEntryHooks().NascondiTTTMK();
}

void NascondiBarra() {
    if (QScrollBar* barra = mw::SBZoomSweep())
        barra->hide();
}

/// The frequency of the nearest point at or left of x that has a Peak level; point 0 when
/// none has one.
double FreqLinea(double x) {
    const auto& punti = core::g::PuntiSweep;
    if (punti.empty())
        return 0;
    // Rounded half to even and clamped, so a position beyond the table still reads a valid point.
    const auto indice = [&](double k) {
        return static_cast<size_t>(
            std::clamp(core::RoundHalfEven(k), 0.0, static_cast<double>(punti.size() - 1)));
    };
    double k = x;
    // With x 12.4 and no level at points 12 and 11, k goes to 11.4 and 10.4, and point 10 supplies
    // the frequency.
    while (core::RoundHalfEven(k) >= 1 && punti[indice(k)].LivDet[0] == LivelloAssente)
        k -= 1;
    return punti[indice(k)].FreqMis;
}

} // namespace

// The result tells whether a report was open; OKZoomMK then leaves out its own redraw.
bool ChiudiReportSeAperto() {
    if (shell::ReportAperto != 1 && shell::ReportAperto != 2)
        return false;
    if (shell::modeCalls().ChiudiReport)
        shell::modeCalls().ChiudiReport();
    return true;
}

void RidisegnaSweepZoom() {
    if (shell::colourRefreshCalls().RidisegnaSweepArchivio)
        shell::colourRefreshCalls().RidisegnaSweepArchivio(False, QString(), False, True);
}

void AggiornaMultiMarkerZoom() {
    const XPCheck* picchi = tables::mw::CHKShowHighestPeaks();
    if (shell::modeCalls().AggiornaLBMultiMK)
        shell::modeCalls().AggiornaLBMultiMK(picchi && picchi->isChecked() ? 1 : 0);
}

// Mode A judges by the zoom factor, mode B by the number of zooms applied. A factor of 0 counts as
// not zoomed and is set to 1. The cursor follows the result.
void DeterminaSeMisuraZoomata() {
    auto& z = core::g::StatoZoomSweep;
    bool zoomata = false;
    if (core::g::ParComuniRec.ModoZoom == False) {
        zoomata = z.FattoreZoom != 1 && z.FattoreZoom != 0;
        if (!zoomata)
            z.FattoreZoom = 1;
    } else {
        zoomata = z.NumZoomB != 0;
    }
    z.MisuraZoomata = zoomata ? True : False;
    MostraCursoreZoom(zoomata);
}

void PosXLineLBINIZ(float x) {
    PosXLinea(0, x);
}
void PosXLineLBFIN(float x) {
    PosXLinea(1, x);
}
void DimLineLBZoomIniz() {
    DimLinea(0);
}
void DimLineLBZoomFin() {
    DimLinea(1);
}
void PosYLineLBINIZ() {
    PosYLinee(true);
}
void PosYLineLBFIN() {
    PosYLinee(false);
}

void ZoomFStartFstopMD(float x) {
    ChiudiReportSeAperto();
    auto& z = core::g::StatoZoomSweep;
    const auto& s = core::g::ScalaGrafRec;
    const float xc = std::min(std::max(x, s.Xmin), s.Xmax);
    // With lines already up, the press grabs the nearer one, and a tie goes to the start line. For
    // lines at 200 and 400, a press at 290 moves the start line (90 against 110) and one at 310
    // the end line.
    if (Visibile(mw::LineZoom(0)) || Visibile(mw::LineZoom(1))) {
        const double d0 = std::abs(X1(0) - x);
        const double d1 = std::abs(X1(1) - x);
        if (d1 < d0) {
            PosXLineLBFIN(xc);
            DimLineLBZoomFin();
            z.XLineaZoomFin = xc;
            z.MuoviLineaIniz = False;
        } else {
            PosXLineLBINIZ(xc);
            DimLineLBZoomIniz();
            z.XLineaZoomIniz = xc;
            z.MuoviLineaIniz = True;
        }
        return;
    }
    // The zoom always takes the screen colours.
    const int32_t griglia = core::g::ParStandRec.ColoreGriglia[0];
    const int32_t etichette = core::g::ParStandRec.ColoreEtichetteGrafico[0];
    platform::PictureBox* pict = mw::MainPict();
    for (int i = 0; i < 2; ++i) {
        QFrame* linea = mw::LineZoom(i);
        QWidget* lb = mw::LBZoom(i);
        if (linea) {
            QPalette p = linea->palette();
            p.setColor(QPalette::Window, platform::OleColorToQColor(griglia));
            linea->setPalette(p);
        }
        PosXLinea(i, xc);
        if (lb) {
            lb->setProperty("ColoreBordo", griglia);
            lb->setProperty("ColoreCaption", etichette);
            lb->setProperty("ColoreSfondo", pict ? pict->BackColor() : 0);
        }
        PosYLinee(i == 0);
        DimLinea(i);
    }
    // Only the start line and its label appear on the press; the end pair is shown by the first
    // move.
    if (QFrame* linea = mw::LineZoom(0))
        linea->show();
    if (QWidget* lb = mw::LBZoom(0))
        lb->show();
    z.XLineaZoomIniz = xc;
    z.XLineaZoomFin = xc;
    // Both lines begin at the pressed position and the drag that follows pulls the end line away.
    z.MuoviLineaIniz = False;
}

void ZoomFStartFstopMM(float x) {
    auto& z = core::g::StatoZoomSweep;
    const auto& s = core::g::ScalaGrafRec;
    QWidget* lb0 = mw::LBZoom(0);
    QWidget* lb1 = mw::LBZoom(1);
    if (platform::PictureBox* pict = mw::MainPict()) {
        // Both labels share one width, taken from the span's upper limit and the step, so they
        // keep their size while the dragged frequency changes.
        const QString testo =
            QLatin1Char(' ') + core::StrDbl(settings::FreqGrafSweep.SpanMaxMHz) + QLatin1Char(' ') +
            core::StrDbl(core::g::SweepDisegnato.PassoMinSweep) + QStringLiteral("   ");
        const double w = 2 * pict->TextWidth(testo);
        SetLabelWidth(lb0, w);
        SetLabelWidth(lb1, w);
    }
    const double w = LabelWidth(lb0);
    const float xc = std::min(std::max(x, s.Xmin), s.Xmax);
    if (z.MuoviLineaIniz != False) {
        PosXLineLBINIZ(xc);
        DimLineLBZoomIniz();
        // The width may just have changed, so the label of the resting line is centred again;
        // PosXLinea has already centred the moved one.
        SetLabelLeft(lb1, X1(1) - w / 2);
        z.XLineaZoomIniz = xc;
    } else {
        PosXLineLBFIN(xc);
        DimLineLBZoomFin();
        SetLabelLeft(lb0, X1(0) - w / 2);
        z.XLineaZoomFin = xc;
    }
    double f0 = FreqLinea(X1(0));
    double f1 = FreqLinea(X1(1));
    // The lines may cross during a drag. The limits are sorted here, while each label keeps the
    // frequency of its own line.
    z.FreqZoomMin = static_cast<float>(std::min(f0, f1));
    z.FreqZoomMax = static_cast<float>(std::max(f0, f1));
    for (int i = 0; i < 2; ++i) {
        if (QFrame* linea = mw::LineZoom(i))
            linea->show();
        if (QWidget* lb = mw::LBZoom(i))
            lb->show();
    }
    const QString t0 = core::FormattaFreqMHzkHz(f0);
    // A text that reads as 0 comes from a position without a measured frequency; the label then
    // keeps its previous caption.
    if (core::Val(t0) != 0)
        SetLabelCaption(lb0, t0);
    const QString t1 = core::FormattaFreqMHzkHz(f1);
    if (core::Val(t1) != 0)
        SetLabelCaption(lb1, t1);
    PosYLinee(z.MuoviLineaIniz != False);
    // When the lines coincide and the end label has no frequency yet, it takes the start label's
    // text, so the release computes a width of 0 and drops the selection.
    if (LabelCaption(lb1) == CaptionVuota && X1(0) == X1(1))
        SetLabelCaption(lb1, LabelCaption(lb0));
}

void OKZoomMK() {
    // Label 0 being shown is the sign that a selection is pending.
    if (!Visibile(mw::LBZoom(0)))
        return;
    auto& z = core::g::StatoZoomSweep;
    // Both lines on the same frequency leave no range to show.
    if (z.FreqZoomMin == z.FreqZoomMax) {
        NascondiLineZoomMK();
        return;
    }
    settings::FreqGrafSweep.MinMHz = z.FreqZoomMin;
    settings::FreqGrafSweep.MaxMHz = z.FreqZoomMax;
    NascondiTTTMK();
    // Counted before the redraw, so anything the redraw runs already finds the sweep zoomed.
    ++z.NumZoomB;
    if (!ChiudiReportSeAperto())
        RidisegnaSweepZoom();
    AggiornaMultiMarkerZoom();
    PosizionaSBZoomSweep();
    NascondiLineZoomMK();
}

void CancelZoomMK() {
    auto& z = core::g::StatoZoomSweep;
    // Undoes the zoom only when no lines are up, and in one go: after three zooms a single call
    // restores the full span and sets the count to 0.
    if (z.NumZoomB > 0 && !Visibile(mw::LBZoom(0))) {
        settings::FreqGrafSweep.MaxMHz = settings::FreqGrafSweep.SpanMaxMHz;
        settings::FreqGrafSweep.MinMHz = settings::FreqGrafSweep.SpanMinMHz;
        ChiudiReportSeAperto();
        RidisegnaSweepZoom();
        NascondiTTTMK();
        z.NumZoomB = 0;
        NascondiBarra();
    }
    NascondiLineZoomMK();
    // Dropping the lines over a sweep that is still zoomed keeps the scroll bar and the zoom
    // cursor.
    if (z.NumZoomB == 0) {
        NascondiBarra();
        platform::PictureBox* pict = mw::MainPict();
        if (pict && pict->MousePointer() == platform::VbCustomPointer)
            pict->SetMousePointer(platform::VbArrow);
    }
}

void NascondiLineZoomMK() {
    for (int i = 0; i < 2; ++i) {
        if (QFrame* linea = mw::LineZoom(i))
            linea->hide();
        if (QWidget* lb = mw::LBZoom(i))
            lb->hide();
    }
}

void ZoomModeAB() {
    auto& z = core::g::StatoZoomSweep;
    auto& f = settings::FreqGrafSweep;
    z.FattoreZoom = 1;
    z.NumZoomB = 0;
    NascondiLineZoomMK();
    NascondiBarra();
    MostraCursoreZoom(false);
    // The state above is reset in any case; a graph already on its full span needs no redraw.
    if (f.MinMHz == f.SpanMinMHz && f.MaxMHz == f.SpanMaxMHz)
        return;
    f.MinMHz = f.SpanMinMHz;
    f.MaxMHz = f.SpanMaxMHz;
    ChiudiReportSeAperto();
    RidisegnaSweepZoom();
    NascondiTTTMK();
}

} // namespace graph
