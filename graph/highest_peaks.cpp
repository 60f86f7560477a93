/*
 * Keeps the number of highest peaks in step with its entry box and shows a short-lived hint below
 * hovered labels and symbols. A committed count goes into the shared parameters, then
 * ShowHighestPeaks hands the state of the tick to the label update. For the hint, the label or
 * symbol timer checks that its controls are visible and that the target is not the one shown last,
 * then places and paints the box and starts the hide timer. StatoPictMouse carries the last shown
 * indexes from tick to tick. CollegaControlliPicchi has to run before the box and the timers
 * react.
 */
#include "graph/highest_peaks.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/panel_files.h"
#include "core/text_entry.h"
#include "graph/main_window_controls.h"
#include "graph/marker_controls.h"
#include "graph/multi_marker_list.h"
#include "graph/peak_controls.h"
#include "graph/peak_symbol_controls.h"
#include "graph/peak_symbols.h"
#include "graph/peak_table.h"
#include "graph/sweep_markers.h"
#include "graph/sweep_view_controls.h"
#include "platform/do_events.h"
#include "platform/ole_color.h"
#include "settings/controls/controls_helpers.h"
#include "settings/queue/working_panel.h"
#include "shell/mode_calls.h"
#include "tables/editor/editor_window.h"
#include "tables/main_window_controls.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace graph {

namespace {

constexpr int16_t MinPicchi = 1;
constexpr int16_t MaxPicchi = 100;
/// The keypad's plain-number layout: one OK key in place of the unit keys.
constexpr int16_t KeypadNumero = 4;
constexpr int LarghezzaSuggerimento = 100;
constexpr int AltezzaSuggerimento = 62;

void nascondiSuggerimento() {
    if (platform::PictureBox* hint = mw::PictMouse(1))
        hint->hide();
}

void fermaTimer(int i) {
    if (QTimer* t = mw::TimerShowHidePictMouse(i))
        t->stop();
}

/// The hint box under a label or symbol of the picture, painted, and the hide timer armed.
void mostraSotto(const QWidget& sotto) {
    platform::PictureBox* hint = mw::PictMouse(1);
    if (hint == nullptr)
        return;
    const PosizioneSuggerimento p =
        PosizionaSuggerimento(sotto.x(), sotto.y(), sotto.width(), hint->width(), hint->height());
    hint->move(static_cast<int>(std::lround(p.left)), static_cast<int>(std::lround(p.top)));
    PaintPictMouse();
    // Started after the painting, so the display time counts from the finished hint. Starting a
    // QTimer that already runs restarts it, which gives a second hint its full time too.
    if (QTimer* t = mw::TimerShowHidePictMouse(HintTimerHide))
        t->start();
}

/// `CBXDetectorMeasSweep` and `CMBFileTable` follow `CHKShowHighestPeaks`.
void abilitaSceltaDetector() {
    if (QWidget* finestra = core::mainwin::Window())
        AbilitaCBXDetMeasSweep(*finestra);
}

/// The first checks of a show tick: the mode entered and the marks shown.
bool puoMostrare(int timer, const QWidget* primo) {
    // The first label or symbol stands for its whole group: when it is hidden, no hint is shown
    // for the others either. A refused tick also stops its timer, so it does not keep firing.
    if (shell::AttivazioneFatta != 0 && primo != nullptr && primo->isVisible())
        return true;
    nascondiSuggerimento();
    fermaTimer(timer);
    return false;
}

} // namespace

int16_t NumeroPicchiDaTesto(const QString& testo) {
    // "-12.5" becomes 12.5, then 12 by rounding half to even. "250" ends at 100, but "70000" does
    // not fit 16 bits, becomes 0 and ends at 1.
    const int16_t n = core::CIntOr(std::fabs(core::Val(testo)), 0);
    return core::MaxVar(core::MinVar(n, MaxPicchi), MinPicchi);
}

bool NumOFPeaksCambiato(const QString& testo, int16_t numero) {
    // The raw number is compared, without the rounding and limits of a commit: "12.4" against a
    // count of 12 counts as changed, so the commit rewrites the box as 12.
    return core::Val(testo) != static_cast<double>(numero);
}

void CommitTBNumOFPeaks() {
    auto& par = core::g::ParComuniRec;
    XPText* box = mw::TBNumOFPeaks();
    par.NumeroPicchi = NumeroPicchiDaTesto(box != nullptr ? box->text() : QString());
    // Written back because the stored count may differ from what was typed.
    if (box != nullptr)
        box->setText(core::StrInt(par.NumeroPicchi));
    // Ticked before ShowHighestPeaks runs, since that reads the tick to choose between show and
    // hide.
    if (XPCheck* mostra = tables::mw::CHKShowHighestPeaks())
        mostra->setChecked(true);
    abilitaSceltaDetector();
    ShowHighestPeaks();
    // A frequency table open beside the graph follows the new count.
    if (core::g::FlagEditorTabAperto)
        CreaFileFTMDaPicchi(par.NumeroPicchi, TabellaFrequenze, true);
    core::RipristinaParVisDaCopia();
    settings::SalvaPannelloLavoro();
    if (box != nullptr)
        box->setBackColor(settings::ColoreFinestraBox);
}

void ShowHighestPeaks() {
    InizColorLBMultiMK();
    const XPCheck* mostra = tables::mw::CHKShowHighestPeaks();
    const int16_t valore = mostra != nullptr && mostra->isChecked() ? 1 : 0;
    // The entry is empty until InstallCalls has filled the table, hence the test before the call.
    if (const auto& aggiorna = shell::modeCalls().AggiornaLBMultiMK)
        aggiorna(valore);
    // Forgets the last hinted label, so the same index may show its hint again after the update.
    StatoPictMouse.UltimoMKMostrato = -1;
    abilitaSceltaDetector();
}

QImage ImmagineSuggerimento() {
    QImage img(LarghezzaSuggerimento, AltezzaSuggerimento, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    // The mouse at the bottom centre, its two buttons split by a line.
    const QRectF mouse(38, 30, 24, 30);
    p.drawRoundedRect(mouse, 10, 10);
    p.drawLine(QPointF(50, 30), QPointF(50, 42));
    p.drawLine(QPointF(38, 42), QPointF(62, 42));
    // Curved arrows from the left button to the trace icon, from the right one to the bars.
    QPainterPath sinistra(QPointF(43, 31));
    sinistra.quadTo(QPointF(36, 18), QPointF(24, 16));
    QPainterPath destra(QPointF(57, 31));
    destra.quadTo(QPointF(64, 18), QPointF(76, 16));
    p.drawPath(sinistra);
    p.drawPath(destra);
    p.drawLine(QPointF(24, 16), QPointF(28, 13));
    p.drawLine(QPointF(24, 16), QPointF(28, 19));
    p.drawLine(QPointF(76, 16), QPointF(72, 13));
    p.drawLine(QPointF(76, 16), QPointF(72, 19));
    const QPointF traccia[] = {{4, 14}, {8, 10}, {11, 13}, {14, 3}, {17, 12}, {20, 9}};
    p.drawPolyline(traccia, 6);
    // Each bar starts 4 pixels further right and is 3 taller than the one before; top and height
    // always add up to 17, so the bars share one base line.
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRectF(82 + 4 * i, 14 - 3 * i, 3, 3 + 3 * i), Qt::black);
    QFont font = p.font();
    font.setPixelSize(8);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(0, 18, 36, 10), Qt::AlignCenter, QStringLiteral("ANALYZER"));
    p.drawText(QRectF(66, 18, 34, 10), Qt::AlignCenter, QStringLiteral("MANUAL"));
    return img;
}

bool SfondoScuro(int32_t ole) {
    // Red is the low byte, then green, then blue; each comparison adds 0 or 1. 0x800000 has red
    // and green at 0 and counts as dark although blue is 128, while 0xFFFF00 has just red low and
    // counts as light.
    const int bassi =
        ((ole & 0xFF) < 128) + (((ole >> 8) & 0xFF) < 128) + (((ole >> 16) & 0xFF) < 128);
    return bassi >= 2;
}

PosizioneSuggerimento PosizionaSuggerimento(double left, double top, double width, double hintWidth,
                                            double hintHeight) {
    // A label at left 200, top 50 and 40 wide, with a hint of 100 x 62, puts the hint at left 170,
    // top 112.
    return {left + width / 2 - hintWidth / 2, top + hintHeight};
}

void PaintPictMouse() {
    platform::PictureBox* hint = mw::PictMouse(1);
    if (hint == nullptr)
        return;
    // The box is shown and pending events are handled first, so the picture is painted onto a box
    // that is already on display.
    hint->show();
    platform::DoEvents();
    const int32_t sfondo = core::g::ParStandRec.ColoreSfondoGrafico[0];
    hint->SetBackColor(sfondo);
    // Merge-paint turns the dark strokes light on a dark background; AND keeps them dark;
    // the white areas take the background either way.
    const int modo = SfondoScuro(sfondo) ? int(QPainter::RasterOp_NotSourceOrDestination)
                                         : int(QPainter::RasterOp_SourceAndDestination);
    hint->PaintPicture(ImmagineSuggerimento(), 0, 0, -1, -1, modo);
    if (platform::PictureBox* pict = mw::MainPict())
        pict->Refresh();
}

void ShowPictMouseHP() {
    auto& st = StatoPictMouse;
    if (!puoMostrare(HintTimerLabel, mw::LBMultiMK(0)))
        return;
    // A label gets one hint in a row: after label 3 has shown it, another tick on 3 just hides the
    // box. Hovering label 4 in between, or a reset to -1, lets 3 show it again.
    if (MultiMKPuntato == st.UltimoMKMostrato) {
        nascondiSuggerimento();
        fermaTimer(HintTimerLabel);
        return;
    }
    st.UltimoMKMostrato = MultiMKPuntato;
    fermaTimer(HintTimerLabel);
    st.PictMouseVisibile = core::True;
    if (const QWidget* label = mw::LBMultiMK(MultiMKPuntato))
        mostraSotto(*label);
}

void ShowPictMouseSR() {
    auto& st = StatoPictMouse;
    // Kept within 0..5 because it indexes the symbol arrays and both per-detector index lists
    // below.
    const int d = std::clamp<int>(st.DetSimboloMouse, 0, 5);
    if (!puoMostrare(HintTimerSymbol, (*mw::LBSymbol[size_t(d)])(0)))
        return;
    const int16_t picco = st.IndiceSimboloMouse[size_t(d)];
    // The last shown peak is kept per detector, so peak 3 of one detector does not suppress the
    // hint for peak 3 of another.
    if (picco == st.UltimoSimboloMostrato[size_t(d)]) {
        nascondiSuggerimento();
        fermaTimer(HintTimerSymbol);
        return;
    }
    st.UltimoSimboloMostrato[size_t(d)] = picco;
    fermaTimer(HintTimerSymbol);
    st.PictMouseVisibile = core::True;
    // The symbol is found by its PiccoLista property, not by its position among the detector's
    // symbols.
    for (QLabel* s : SimboliDet(d))
        if (s->property("PiccoLista").toInt() == picco) {
            mostraSotto(*s);
            return;
        }
}

void NascondiPictMouse() {
    StatoPictMouse.PictMouseVisibile = 0;
    fermaTimer(HintTimerHide);
    nascondiSuggerimento();
}

void AzzeraSuggerimenti() {
    auto& st = StatoPictMouse;
    // -1 stands for no peak shown, so the next tick on a symbol passes the comparison in
    // ShowPictMouseSR.
    st.UltimoSimboloMostrato.fill(-1);
    st.UltimoMKMostrato = -1;
    nascondiSuggerimento();
    for (int i = 0; i < 3; ++i)
        fermaTimer(i);
    st.PictMouseVisibile = 0;
}

void CollegaControlliPicchi() {
    if (XPText* box = mw::TBNumOFPeaks()) {
        QObject::connect(box, &QLineEdit::returnPressed, box, [] { CommitTBNumOFPeaks(); });
        QObject::connect(box, &XPText::DblClick, box, [box] {
            core::ApriKeyboardTB(*box, KeypadNumero);
            CommitTBNumOFPeaks();
        });
        QObject::connect(box, &XPText::LostFocus, box, [box] {
            // After Enter the box already holds the stored count, so leaving it does not commit a
            // second time.
            if (NumOFPeaksCambiato(box->text(), core::g::ParComuniRec.NumeroPicchi))
                CommitTBNumOFPeaks();
        });
    }
    // The operator's tick shows or hides the labels at once.
    if (XPCheck* mostra = tables::mw::CHKShowHighestPeaks())
        QObject::connect(mostra, &XPCheck::Click, mostra, [] { ShowHighestPeaks(); });
    if (XPButton* tabella = mw::CMBFileTable())
        QObject::connect(tabella, &XPButton::Click, tabella, [] { CMBFileTable_Click(); });
    // The order must match HintTimerHide (0), HintTimerLabel (1) and HintTimerSymbol (2), since
    // the timer index picks the handler.
    const std::array<void (*)(), 3> ticks{NascondiPictMouse, ShowPictMouseHP, ShowPictMouseSR};
    for (int i = 0; i < 3; ++i)
        if (QTimer* t = mw::TimerShowHidePictMouse(i))
            QObject::connect(t, &QTimer::timeout, t, ticks[size_t(i)]);
}

} // namespace graph
