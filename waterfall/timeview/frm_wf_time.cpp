/*
 * Shows the level at the marker's frequency against time in its own window, with a marker that the
 * mouse drags from trace to trace. ChkWFTimeChange opens or closes the window; on opening,
 * DisegnaGraficoWFTime fills the shared GraficoWFTime with the series and its scale, and
 * PosizionaMarkerWFTime then reads that record, so the drawing has to come first. Mouse events on
 * the picture lead to the same placement function, gated by MarkerTempoAttivoWF. The open window
 * is tracked by one QPointer, which is cleared before the window goes away.
 */
#include "waterfall/timeview/frm_wf_time.h"

#include "core/globals.h"
#include "core/level_text.h"
#include "core/number_text.h"
#include "core/window_style.h"
#include "graph/graph_colours.h"
#include "graph/picture_labels.h"
#include "platform/clock.h"
#include "platform/control_registry.h"
#include "shell/command_switches.h"
#include "shell/main_controls.h"
#include "waterfall/loaded_file.h"
#include "waterfall/markers/markers.h"
#include "waterfall/spectrogram/painting.h"
#include "waterfall/timeview/time_scale.h"
#include "waterfall/view3d/draw3d.h"
#include "waterfall/view_state.h"
#include "waterfall/wfa_readers.h"
#include "waterfall/window/control_lock.h"
#include "waterfall/window/frm_waterfall.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace waterfall {

namespace {

// Returned by reference so that callers can assign it; the QPointer also turns null by itself once
// Qt destroys the widget.
QPointer<FrmWFTime>& finestra() {
    static QPointer<FrmWFTime> f;
    return f;
}

// Rounds halves to the even neighbour (2.5 gives 2) and saturates, because converting an
// out-of-range double to int32_t is undefined.
int32_t N32(double x) {
    return int32_t(std::clamp<double>(core::RoundHalfEven(x), INT32_MIN, INT32_MAX));
}

// Falls back to a plain QLabel when CreateControl returns null, so callers get a widget either
// way.
QWidget* etichetta(QWidget* contenitore, const char* nome) {
    QWidget* l = platform::CreateControl(QStringLiteral("Pro_Holtex.Holtex"), contenitore);
    if (l == nullptr)
        l = new QLabel(contenitore);
    shell::NameControl(l, nome);
    l->setGeometry(8, 18, 164, 24);
    graph::SetLabelCaption(l, QStringLiteral("---"));
    return l;
}

int32_t griglia(int k) {
    const auto& c = core::g::ParStandRec;
    const size_t s = size_t(graph::ColourSet());
    return k == 1   ? c.ColoreGriglia[s]
           : k == 2 ? c.ColoreSottoGriglia[s]
                    : c.ColoreGrigliaTratteggiata[s];
}

double secondiOra() {
    return std::chrono::duration<double>(platform::clock().now()).count();
}

/// Plot units of a pixel size.
double unitaX(const platform::PictureBox& p, int pixel) {
    return p.width() == 0 ? 0 : double(pixel) * p.ScaleWidth() / double(p.width());
}
// The plot puts larger levels at the top, which makes ScaleHeight negative; the absolute value
// turns the result into a size.
double unitaY(const platform::PictureBox& p, int pixel) {
    return p.height() == 0 ? 0 : std::abs(double(pixel) * p.ScaleHeight() / double(p.height()));
}

} // namespace

FrmWFTime::FrmWFTime(FrmWaterfall& owner) : QWidget(&owner, Qt::Window), owner_(owner) {
    setObjectName(QStringLiteral("FrmWFTime"));
    // Qt deletes the widget after an accepted close, so a pointer to it must not be kept past
    // close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Waterfall"));
    setFixedSize(700, 470);
    PictWFTime = shell::NameControl(new platform::PictureBox(this), "PictWFTime");
    PictWFTime->setAccessibleName(QStringLiteral("Level over time"));
    PictWFTime->setGeometry(10, 10, 680, 390);
    PictWFTime->SetAutoRedraw(true);
    // A child of the picture, not of the window, so move() takes pixels relative to PictWFTime.
    MarkerWFTime = shell::NameControl(new platform::PictureBox(PictWFTime), "MarkerWFTime");
    MarkerWFTime->setAccessibleName(QStringLiteral("Marker"));
    MarkerWFTime->setGeometry(0, 0, 11, 11);
    MarkerWFTime->Scale(0, 0, 11, 11);
    MarkerWFTime->SetAutoRedraw(true);
    // Lets the picture beneath receive presses and moves over the marker; otherwise the marker
    // would interrupt its own dragging.
    MarkerWFTime->setAttribute(Qt::WA_TransparentForMouseEvents);
    FraTimeWFTime = shell::NameControl(new XPFrame(QStringLiteral("Time"), this), "FraTimeWFTime");
    FraTimeWFTime->setGeometry(10, 406, 180, 50);
    LBTimeWFTime = etichetta(FraTimeWFTime, "LBTimeWFTime");
    FraLevelWFTime =
        shell::NameControl(new XPFrame(QStringLiteral("Level"), this), "FraLevelWFTime");
    FraLevelWFTime->setGeometry(200, 406, 180, 50);
    LBLevelWFTime = etichetta(FraLevelWFTime, "LBLevelWFTime");
    CMBExitWF = shell::NameControl(new XPButton(QStringLiteral("Exit"), this), "CMBExitWF");
    CMBExitWF->setGeometry(590, 420, 100, 26);
    QObject::connect(CMBExitWF, &QPushButton::clicked, this, [this] { close(); });
    FrmWFTime* t = this;
    // The press raises the flag before placing, since PosizionaMarkerWFTime returns at once
    // without it; moves then take effect until the release lowers it. The local copy is needed
    // because the function writes the limited x back.
    QObject::connect(PictWFTime, &platform::PictureBox::MouseDown, this,
                     [t](int, int, double x, double) {
                         MarkerTempoAttivoWF = core::True;
                         float posizione = float(x);
                         PosizionaMarkerWFTime(*t, posizione, -1);
                     });
    QObject::connect(PictWFTime, &platform::PictureBox::MouseMove, this,
                     [t](int, int, double x, double) {
                         float posizione = float(x);
                         PosizionaMarkerWFTime(*t, posizione, -1);
                     });
    QObject::connect(PictWFTime, &platform::PictureBox::MouseUp, this,
                     [] { MarkerTempoAttivoWF = core::False; });
    core::ImpostaAspettoForm(this);
}

// The pointer is cleared before the box is unticked, so if that leads on to ChiudiFrmWFTime, it
// finds no window and does not call close() again from inside this event.
void FrmWFTime::closeEvent(QCloseEvent* event) {
    if (finestra() == this)
        finestra() = nullptr;
    // The close box ends the view as unticking "Time" does.
    if (owner_.ChkWFTime->isChecked())
        owner_.ChkWFTime->setChecked(false);
    event->accept();
}

FrmWFTime* FinestraWFTime() {
    return finestra();
}

// An open window is reused and keeps the owner it was built with.
FrmWFTime& MostraFrmWFTime(FrmWaterfall& owner) {
    if (finestra() == nullptr)
        finestra() = new FrmWFTime(owner);
    finestra()->show();
    return *finestra();
}

void ChiudiFrmWFTime() {
    if (FrmWFTime* t = finestra()) {
        finestra() = nullptr;
        t->close();
    }
}

// Horizontal units are hundredths of a second since the first trace, vertical ones hundredths of a
// level unit, so -87.5 is drawn at -8750. Without traces the grid and frame still appear.
void DisegnaGraficoWFTime(FrmWFTime& t) {
    GraficoWFTimeRec& g = GraficoWFTime;
    const int32_t totale = std::max(VistaWF.TotaleTracce, 0);
    std::vector<int16_t> detector;
    LeggiSerieTempoWF(FreqMarkerWF, totale, g.LivelliWFTime, g.OrariWFTime, detector);
    g.CentesimiWFTime = CentesimiSerieWF(g.OrariWFTime);
    // The shorter list bounds the indexing below, so a missing level or time cannot cause a read
    // past the end.
    const int32_t n = int32_t(std::min<size_t>(g.CentesimiWFTime.size(), g.LivelliWFTime.size()));
    const int32_t t0 = n > 0 ? g.CentesimiWFTime[0] : 0;
    const int32_t d = n > 0 ? g.CentesimiWFTime[size_t(n - 1)] - t0 : 0;
    g.DurataWFTime = d;
    const ScalaLivelliWFTime scala =
        ScalaLivelliFileWFTime(LivMinFileWF, LivMaxFileWF, OffsetUnitaWF);
    const int32_t lo = scala.Minimo;
    const int32_t hi = scala.Massimo;
    g.LivMinScalaWFTime = lo;
    g.LivMaxScalaWFTime = hi;

    platform::PictureBox& p = *t.PictWFTime;
    // A span of 0 (one trace, or every trace at one time) still gets an axis of a second.
    const double dx = d > 0 ? double(d) : 100.0;
    // The first pair is the top left corner, so larger levels lie higher. The margins around the
    // grid leave room for the texts.
    p.Scale(-dx / 20, hi + 1000, dx + dx / 10, lo - 1500);
    p.SetBackColor(ColoreSfondoWF());
    p.SetForeColor(ColoreTestoWF());
    p.Cls();
    const bool stile0 = core::g::ParStandRec.TipoGriglia == 0;
    const QString blank = QStringLiteral(" ");
    // From -12000 to -4000 this draws 17 lines, labelled -120, -100, -80, -60 and -40. The two
    // ends get a label even when they are no multiple of 2000.
    for (int32_t l = lo; l <= hi; l += 500) {
        const bool venti = l % 2000 == 0;
        p.SetDrawStyle(venti || stile0 ? platform::VbSolid : platform::VbDot);
        const int32_t colore = venti ? griglia(stile0 ? 1 : 3) : griglia(stile0 ? 2 : 3);
        p.Line(0, l, dx, l, colore);
        if (venti || l == lo || l == hi) {
            const QString testo = QString::number(l / 100);
            p.SetCurrentX(dx + p.TextWidth(blank));
            p.SetCurrentY(l - p.TextHeight(testo) / 2);
            p.Print(testo);
        }
    }
    p.SetDrawStyle(stile0 ? platform::VbSolid : platform::VbDot);
    // A span of 1234 gives steps of 123, with the last line at 1230. A span of 5 gives 0.5, which
    // rounds to 0; the test on passo then skips a loop that would never advance.
    const int32_t passo = N32(double(d) / 10);
    if (d > 0 && passo > 0)
        for (int32_t x = 0; x <= d; x += passo)
            p.Line(x, lo, x, hi, griglia(stile0 ? 2 : 3));
    p.SetDrawStyle(platform::VbSolid);
    for (int32_t i = 0; i + 1 < n; ++i)
        p.Line(g.CentesimiWFTime[size_t(i)] - t0, double(g.LivelliWFTime[size_t(i)]) * 100,
               g.CentesimiWFTime[size_t(i + 1)] - t0, double(g.LivelliWFTime[size_t(i + 1)]) * 100,
               RgbWF(0, 0, 255));
    p.SetDrawWidth(2);
    const int32_t cornice = griglia(stile0 ? 1 : 3);
    p.Line(0, hi, dx, hi, cornice);
    p.Line(0, lo, dx, lo, cornice);
    p.Line(0, hi, 0, lo, cornice);
    p.Line(dx, hi, dx, lo, cornice);
    if (n > 0) {
        const QString f0 = OraDaTimeStamp(g.OrariWFTime[0]);
        const QString f1 = OraDaTimeStamp(g.OrariWFTime[n - 1]);
        p.SetCurrentX(0);
        p.SetCurrentY(lo + p.TextHeight(f0));
        p.Print(f0);
        p.SetCurrentX(dx - p.TextWidth(f1));
        p.SetCurrentY(lo + p.TextHeight(f1));
        p.Print(f1);
    }
    t.FraLevelWFTime->setTitle(QStringLiteral("Level ") + NomeUnitaWF);
    p.SetCurrentX(dx - p.TextWidth(NomeUnitaWF) / 2);
    p.SetCurrentY(hi - 1.5 * p.TextHeight(NomeUnitaWF));
    p.Print(NomeUnitaWF);
    // A tenth of the span in seconds: 6000 hundredths give 6 s per division.
    const QString divisione =
        core::FormatSng(float(float(d) / 10.0f) / 100.0f, QStringLiteral("0.00")) +
        QStringLiteral(" s/Div");
    p.SetCurrentX(0);
    p.SetCurrentY(hi - 1.5 * p.TextHeight(divisione));
    p.Print(divisione);
    // The next drawing starts with the grid and curve without setting a width, so the frame's 2
    // must not remain.
    p.SetDrawWidth(1);
}

// Does nothing until a drawing has filled GraficoWFTime with at least one trace. The caller's x
// comes back limited to the plotted span.
void PosizionaMarkerWFTime(FrmWFTime& t, float& x, int32_t traccia) {
    if (MarkerTempoAttivoWF == core::False)
        return;
    const GraficoWFTimeRec& g = GraficoWFTime;
    const int32_t n = int32_t(std::min<size_t>(g.CentesimiWFTime.size(), g.LivelliWFTime.size()));
    if (n == 0)
        return;
    x = std::min(std::max(x, 0.0f), float(g.DurataWFTime));
    int32_t i = traccia;
    // Picks the trace by its share of the span: with 101 traces over 5000 hundredths, x = 1250
    // gives 100 / 5000 * 1250 = 25. A span of 0 takes trace 0 instead of dividing by it.
    if (i == -1)
        i = g.DurataWFTime <= 0 ? 0 : N32(double(n - 1) / double(g.DurataWFTime) * double(x));
    i = std::clamp(i, 0, n - 1);
    platform::PictureBox& p = *t.PictWFTime;
    platform::PictureBox& m = *t.MarkerWFTime;
    // Half a marker width to the left centres the marker on the trace's own time.
    const double sx =
        double(g.CentesimiWFTime[size_t(i)] - g.CentesimiWFTime[0]) - unitaX(p, m.width()) / 2;
    // Since y grows upwards, the top edge goes one marker height above the level and the lower
    // edge touches the curve.
    const double sy = double(g.LivelliWFTime[size_t(i)]) * 100 + unitaY(p, m.height());
    const double px = p.ScaleWidth() == 0 ? 0 : (sx - p.ScaleLeft()) * p.width() / p.ScaleWidth();
    const double py = p.ScaleHeight() == 0 ? 0 : (sy - p.ScaleTop()) * p.height() / p.ScaleHeight();
    m.move(int(core::RoundHalfEven(px)), int(core::RoundHalfEven(py)));
    m.show();
    graph::SetLabelCaption(t.LBTimeWFTime, OraDaTimeStamp(g.OrariWFTime[i]));
    graph::SetLabelCaption(
        t.LBLevelWFTime,
        core::FormattaLivRaw(int16_t(std::clamp<double>(
                                 core::RoundHalfEven(double(g.LivelliWFTime[size_t(i)]) * 100),
                                 INT16_MIN, INT16_MAX)),
                             OffsetUnitaWF, shell::NoLevelThreshold != 0));
    // Limits the picture's repaint requests to one per 0.2 s during a drag; the marker and
    // readouts still change on each call.
    const double ora = secondiOra();
    if (ora > GraficoWFTime.ProssimoRefreshWFTime) {
        GraficoWFTime.ProssimoRefreshWFTime = ora + 0.2;
        p.update();
    }
}

// Without the lock it returns before VistaTempoWF changes.
void ChkWFTimeChange(FrmWaterfall& w) {
    BloccoDisegnoWF blocco(w);
    if (!blocco.ottenuto())
        return;
    VistaTempoWF = w.ChkWFTime->isChecked() ? 1 : 0;
    if (VistaTempoWF == 1) {
        FreqGraficoWFTime = -1;
        FrmWFTime& t = MostraFrmWFTime(w);
        ColoraMarkerWF(*t.MarkerWFTime, 0);
        DisegnaGraficoWFTime(t);
        // Raised for this one placement only, so that later mouse moves do not drag the marker
        // before a press.
        MarkerTempoAttivoWF = core::True;
        const int32_t r =
            w.Opt_2d->isChecked() ? w.CBXMarker->currentIndex() + 1 : DetNumeroRigaMarkerWF(w);
        float x = 0;
        // Rows count back from the end of the series: with 100 traces, r = 1 and scroll 0 give
        // trace 99, and scroll 10 gives 89. An index outside the series is limited by the callee.
        PosizionaMarkerWFTime(t, x, VistaWF.TotaleTracce - r - w.ScrollWF->value());
        MarkerTempoAttivoWF = core::False;
    } else {
        ChiudiFrmWFTime();
    }
}

} // namespace waterfall
