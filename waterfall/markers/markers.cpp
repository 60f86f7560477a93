/*
 * Turns a pointer position, a key or a pick in the trace list into one marked point, and shows its
 * level, its frequency and the settings of its trace. The row comes from CBXMarker and the column
 * from the last x, so a view can redo its marker without new input. Row changes go through
 * CBXMarkerClick, which places the marker of the view in use and brings the time view along.
 * PosizionaMarkerWF2D works only while MarkerAttivoWF is set, so callers raise the flag around it.
 */
#include "waterfall/markers/markers.h"

#include "core/globals.h"
#include "core/level_text.h"
#include "core/number_text.h"
#include "graph/marker_placement.h"
#include "graph/picture_labels.h"
#include "platform/do_events.h"
#include "platform/key_codes.h"
#include "platform/picture_box.h"
#include "shell/command_switches.h"
#include "waterfall/info/trace_info_panel.h"
#include "waterfall/loaded_file.h"
#include "waterfall/spectrogram/navigation.h"
#include "waterfall/spectrogram/painting.h"
#include "waterfall/spectrogram/preparation.h"
#include "waterfall/timeview/frm_wf_time.h"
#include "waterfall/view3d/draw3d.h"
#include "waterfall/view3d/model3d.h"
#include "waterfall/view_state.h"
#include "waterfall/window/control_lock.h"
#include "waterfall/window/frm_waterfall.h"

#include <QKeyEvent>
#include <algorithm>

namespace waterfall {

namespace {

constexpr int LarghezzaFraWaterfall = 130;

// Clamped before the cast, because converting a double outside the 16-bit range is undefined:
// 40000 gives 32767.
int16_t N16(double x) {
    return int16_t(std::clamp<double>(core::RoundHalfEven(x), INT16_MIN, INT16_MAX));
}

int32_t N32(double x) {
    return int32_t(std::clamp<double>(core::RoundHalfEven(x), INT32_MIN, INT32_MAX));
}

QString testoLivello(size_t indice) {
    const int16_t v = indice < LivTracceIntWF.size() ? LivTracceIntWF[indice] : int16_t(-32000);
    return QStringLiteral("Lev. = ") +
           core::FormattaLivRaw(v, OffsetUnitaWF, shell::NoLevelThreshold != 0);
}

QString testoFrequenza(float f) {
    QString formato = FormatoFreqWF;
    graph::AdattaFormatoVal(double(f), formato);
    return core::FormatSng(f, formato);
}

/// The readouts, `FreqMarkerWF`, and the time view following the marked trace.
void scriviFrequenza(FrmWaterfall& w, float f, const QString& prima, const QString& dopo) {
    const QString t = testoFrequenza(f);
    FreqMarkerWF = f;
    graph::SetLabelCaption(w.LBFreq, QStringLiteral("Freq. = ") + t + QStringLiteral(" MHz"));
    w.CMBSaveFreqWF->setText(prima + QChar(13) + t + dopo);
}

void seguiTempo(float f, int32_t traccia) {
    if (VistaTempoWF != 1)
        return;
    FrmWFTime* t = FinestraWFTime();
    if (t == nullptr)
        return;
    // A move to another row at the same frequency skips the redraw of the graph and only shifts
    // its marker.
    if (f != FreqGraficoWFTime) {
        FreqGraficoWFTime = f;
        DisegnaGraficoWFTime(*t);
    }
    MarkerTempoAttivoWF = core::True;
    float x = 0;
    PosizionaMarkerWFTime(*t, x, traccia);
    MarkerTempoAttivoWF = core::False;
}

void mostraInfo2D(FrmWaterfall& w) {
    // Trace slots run opposite to the rows: with 11 traces shown, row 0 is slot 10.
    VisualizzaDatiTracciaWF(w, VistaWF.TracceMostrate - 1 - DetIndiceRigaMarkerWF(w));
}

// Places the cross again at its last x; PosXMarkerWF2D goes by reference, so a value outside the
// margins is corrected in place.
void piazza2D(FrmWaterfall& w) {
    MarkerAttivoWF = core::True;
    PosizionaMarkerWF2D(w, PosXMarkerWF2D, 0);
    MarkerAttivoWF = core::False;
}

void fuocoPicture(FrmWaterfall& w) {
    if (w.PictWF3D->isVisible())
        w.PictWF3D->setFocus();
    else if (w.PictWF2D->isVisible())
        w.PictWF2D->setFocus();
}

/// Row r selected as the program does: the list's click runs.
void selezionaRiga(FrmWaterfall& w, int r) {
    w.CBXMarker->setCurrentIndex(r);
    CBXMarkerClick(w);
}

void selezionaRiga2D(FrmWaterfall& w, int r) {
    selezionaRiga(w, r);
    w.CBXMarker->show();
    piazza2D(w);
    mostraInfo2D(w);
    w.PictWF2D->setFocus();
}

/// Paging past the list's end: `verso` -1 to newer traces, +1 to older ones; the marker row
/// afterwards is the same row on a page, else the row at the new edge.
void paginaMarker(FrmWaterfall& w, int verso, bool pagina, platform::PictureBox& picture,
                  void (*seleziona)(FrmWaterfall&, int)) {
    if (!DisabControlWFDuranteDisegno(w))
        return;
    const int32_t n = VistaWF.TracceMostrate;
    // One full page, held inside the bar's range: with 11 traces shown, scroll 25 goes to 14 for
    // newer traces and towards 36 for older ones.
    const int32_t s = verso < 0 ? std::max(w.ScrollWF->value() - n, w.ScrollWF->minimum())
                                : std::min(w.ScrollWF->value() + n, w.ScrollWF->maximum());
    w.CBXMarker->hide();
    VistaWF.ScrollDaProgramma = true;
    w.ScrollWF->setValue(s);
    VistaWF.ScrollDaProgramma = false;
    EseguiScorBarWF(w);
    // On the newest page (scroll 0) or the oldest one no row is chosen here: the list comes back
    // and the picture gets the focus.
    const bool estremo = verso < 0 ? s == 0 : s == VistaWF.TotaleTracce - n;
    if (estremo) {
        w.CBXMarker->show();
        AbControlWFDuranteDisegno(w);
        picture.setFocus();
        return;
    }
    // A single step to newer traces enters the new page at its bottom row and one to older traces
    // at row 0, next to the row it left.
    const int32_t r = pagina ? DetIndiceRigaMarkerWF(w) : verso < 0 ? n - 1 : 0;
    AbControlWFDuranteDisegno(w);
    seleziona(w, r);
}

/// The list's key-down: its arrow keys pass to the picture, the list handles the rest.
class TastiCBXMarker : public QObject {
public:
    explicit TastiCBXMarker(FrmWaterfall& w) : QObject(w.CBXMarker), w_(w) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress)
            CBXMarkerKeyDown(
                w_, static_cast<QKeyEvent*>(e)->key() == Qt::Key_Left    ? platform::KeyArrowLeft
                    : static_cast<QKeyEvent*>(e)->key() == Qt::Key_Right ? platform::KeyArrowRight
                                                                         : 0);
        return false;
    }

private:
    FrmWaterfall& w_;
};

} // namespace

int32_t NumeroTracciaMarkerWF(FrmWaterfall& w) {
    // The number is padded to CifreTracceWF digits: at width 3, a text starting with 047 gives 47.
    return int32_t(core::Val(w.CBXMarker->currentText().left(CifreTracceWF)));
}

int32_t DetIndiceRigaMarkerWF(FrmWaterfall& w) {
    // Numbers fall as rows go down, and the scroll counts the newer traces above the page: of 200
    // traces at scroll 20, trace 175 is in row 5.
    return (VistaWF.TotaleTracce - NumeroTracciaMarkerWF(w)) - w.ScrollWF->value();
}

int32_t DetNumeroRigaMarkerWF(FrmWaterfall& w) {
    return DetIndiceRigaMarkerWF(w) + 1;
}

// Snaps x to a point of the zoomed span and puts the cross there. With direction -1 or +1, x moves
// pixel by pixel until the column differs from ColonnaMarkerWF or an edge is met, since one point
// may be several pixels wide.
void PosizionaMarkerWF2D(FrmWaterfall& w, float& x, int16_t direzione) {
    if (MarkerAttivoWF == core::False)
        return;
    const int indice = w.CBXMarker->currentIndex();
    const int m = w.SliderNTracce->value();
    // With a single trace the row spacing below would divide by m - 1 = 0.
    if (indice < 0 || m <= 1)
        return;
    const StatoVistaWFRec& v = VistaWF;
    const float larghezza = float(w.PictWF2D->width());
    const float altezza = float(w.PictWF2D->height());
    const float utile = larghezza - float(MargineSinistroWF + MargineDestroWF);
    const float destra = larghezza - float(MargineDestroWF);
    int32_t c = 0;
    for (;;) {
        x = std::min(std::max(x, float(MargineSinistroWF)), destra);
        PosXMarkerWF2D = x;
        // With 500 usable pixels, a span of 100 and a first point of 40, x 250 pixels past the
        // margin gives 50 + 40 = 90.
        c = N16(double(x - float(MargineSinistroWF)) / double(utile) * double(v.SpanZoom)) +
            v.PrimoPuntoZoom;
        if (direzione == 0 || c != ColonnaMarkerWF)
            break;
        if (direzione == -1) {
            if (c == v.PrimoPuntoZoom)
                break;
            x -= 1;
        } else if (direzione == 1) {
            if (c == v.UltimoPuntoZoom)
                break;
            x += 1;
            // Needed to end the loop: the clamp at its top would bring x back to the same edge and
            // the same column.
            if (x > destra)
                break;
        } else {
            break;
        }
    }
    ColonnaMarkerWF = std::min(std::max(c, 0), v.UltimoPunto);
    // Counted from the bottom, so the last list item gives 0; in a picture 440 high with the
    // slider at 11, rows are 400 / 10 = 40 pixels apart.
    const int32_t b = (w.CBXMarker->count() - 1) - indice;
    // A zoom window of one point has no scale: the cross stands at the left margin.
    const double colonna = v.SpanZoom == 0 ? 0.0
                                           : double(ColonnaMarkerWF - v.PrimoPuntoZoom) *
                                                 double(utile) / double(v.SpanZoom);
    w.MarkerWF2D->move(
        int(core::RoundHalfEven(MargineSinistroWF + colonna - w.MarkerWF2D->width() / 2.0)),
        int(core::RoundHalfEven(double(altezza) -
                                (MargineAltoWF + double(b) * double(altezza - 40) / double(m - 1) +
                                 w.MarkerWF2D->height() / 2.0))));
    // Levels are read row after row in list order: with 501 points per trace, row 2 and column 10
    // give element 1012.
    graph::SetLabelCaption(w.LBLev, testoLivello(size_t(v.UltimoPunto + 1) * size_t(indice) +
                                                 size_t(ColonnaMarkerWF)));
    const float f = float(double(PassoVisWF) * ColonnaMarkerWF + FreqStartWF);
    scriviFrequenza(w, f, QStringLiteral("Save Freq. "), QStringLiteral(" MHz vs. Time"));
    // The trace is passed counted from 0 at the oldest, that is the marked number less one.
    seguiTempo(f, v.TotaleTracce - 1 - indice - w.ScrollWF->value());
}

void PosizionaMarkerWF3D(FrmWaterfall& w, float x) {
    PosXMarkerWF3D = x;
    const int32_t r = DetNumeroRigaMarkerWF(w);
    const int32_t p = VistaWF.UltimoPunto;
    // The row's first element and that of the next row: with p = 500, row 3 starts at 1002 and row
    // 4 at 1503.
    const int32_t basso = (p + 1) * (r - 1);
    const int32_t alto = (p + 1) * r;
    // The factor turns file points into displayed ones: with a file last point of 1000, factor 2,
    // p = 500 and width 800, x = 200 gives 125.25, so point 125.
    const int32_t fattore = FattorePuntiWF(w.SliderPuntiTraccia->value());
    const double larghezza = double(w.PictWF3D->width());
    // One point per trace, or no picture: the marker stays on the trace's first point.
    const int32_t c = p == 0 || larghezza <= 0
                          ? 0
                          : N32(double(p + 1) / larghezza * double(UltimoPuntoFileWF) / double(p) *
                                double(x) / double(fattore));
    const int32_t v = c + basso;
    // This may reach alto, one past the row, and the frequency starts from it; vi stops at the
    // row's last element because it indexes the arrays.
    VerticeMarkerWF3D = std::clamp(v, basso, std::max(alto, basso));
    const int32_t vi = std::clamp(v, basso, std::max(alto - 1, basso));
    const auto& punti = ModelloWF3D.PuntiSchermoWF3D;
    if (vi >= 0 && size_t(vi) < punti.size()) {
        const PuntoSchermoWF3D& s = punti[size_t(vi)];
        w.MarkerWF3D->move(int(core::RoundHalfEven(s.X - w.MarkerWF3D->width() / 2.0)),
                           int(core::RoundHalfEven(s.Y - w.MarkerWF3D->height())));
    }
    const size_t ultimo = LivTracceIntWF.empty() ? 0 : LivTracceIntWF.size() - 1;
    graph::SetLabelCaption(w.LBLev, testoLivello(std::min(size_t(std::max(vi, 0)), ultimo)));
    const int32_t q = VerticeMarkerWF3D - basso;
    float f = float(double(PassoVisWF) * q + FreqStartWF);
    // With reduction on, a point past the stop frequency falls back one step: from 88 MHz in steps
    // of 0.5 with the stop at 108, q = 41 gives 108.5, then 108.
    if (w.SliderPuntiTraccia->value() > 0 && float(FreqStopWF) < f)
        f = float(double(PassoVisWF) * (q - 1) + FreqStartWF);
    f = float(std::min(double(f), FreqStopWF));
    scriviFrequenza(w, f, QStringLiteral("Save Freq. "), QStringLiteral(" MHz  vs. Time"));
    VisualizzaDatiTracciaWF(w, VistaWF.TracceMostrate - r);
    seguiTempo(f, VistaWF.TotaleTracce - r - w.ScrollWF->value());
}

void PosizionaMarkerInFeInT(FrmWaterfall& w, float y) {
    if (MarkerAttivoWF == core::False)
        return;
    const int m = w.SliderNTracce->value();
    if (m < 2 || w.CBXMarker->currentIndex() < 0)
        return;
    const double passo = double(w.PictWF2D->height() - 20 - 20) / double(m - 1);
    // With rows 40 pixels apart, y = 130 gives 3.25 and so row 3; a y beyond the list is held to
    // its first or last row.
    int r = passo == 0 ? 0 : N16(double(y) / passo);
    r = std::max(std::min(r, w.CBXMarker->count() - 1), 0);
    selezionaRiga(w, r);
    // Set again because in the 2-D view the selection runs piazza2D, which clears the flag and
    // would stop the marker following the pointer.
    MarkerAttivoWF = core::True;
}

void ColoraMarkerWF(platform::PictureBox& p, int16_t tipo) {
    p.SetBackColor(ColoreSfondoWF());
    p.Cls();
    const double larghezza = p.ScaleWidth();
    const double altezza = p.ScaleHeight();
    // A triangle pointing down: each line lies 2 lower and loses 1 at both ends, so a height of 20
    // takes 11 lines.
    if (tipo == 0) {
        const int16_t h = N16(altezza / 2);
        for (int i = 0; i <= h; ++i)
            p.Line(i, 2 * i, larghezza - i, 2 * i, ColoreMarkerWF);
        return;
    }
    p.SetDrawWidth(3);
    p.Line(larghezza / 2, 0, larghezza / 2, altezza, ColoreMarkerWF);
    p.Line(0, altezza / 2, larghezza, altezza / 2, ColoreMarkerWF);
    p.SetDrawWidth(1);
}

void RigheMarkerWF(FrmWaterfall& w, int tasto, platform::PictureBox& picture,
                   void (*seleziona)(FrmWaterfall&, int)) {
    // The list is hidden while the marker is off and while paginaMarker changes the page; row keys
    // do nothing then.
    if (w.CBXMarker->isHidden())
        return;
    const bool su = tasto == platform::KeyArrowUp || tasto == platform::KeyPageUp;
    const bool pagina = tasto == platform::KeyPageUp || tasto == platform::KeyPageDown;
    const int32_t passo = pagina ? VistaWF.TracceMostrate : 1;
    const int32_t i = w.CBXMarker->currentIndex();
    if (su) {
        // With 11 traces shown, Up from row 4 marks row 3, while Page Up would give -7 and so
        // pages to newer traces.
        if (i - passo >= 0)
            seleziona(w, i - passo);
        else
            paginaMarker(w, -1, pagina, picture, seleziona);
    } else if (i + passo <= w.CBXMarker->count() - 1) {
        seleziona(w, i + passo);
    } else if (VistaWF.TracceMostrate != VistaWF.TotaleTracce) {
        paginaMarker(w, 1, pagina, picture, seleziona);
    }
}

void CaptionSalvaTracciaWF(FrmWaterfall& w) {
    w.CMBSaveTracWF->setText(QStringLiteral("Save Trace ") +
                             QString::number(NumeroTracciaMarkerWF(w)));
}

void CBXMarkerClick(FrmWaterfall& w) {
    // Nothing is drawn while the program fills the list or the marker is off.
    if (VistaWF.ListaDaProgramma || MarkerVisibileWF == 0)
        return;
    if (w.Opt_2d->isChecked()) {
        piazza2D(w);
        mostraInfo2D(w);
    } else {
        VisualizzaWF3D(w, false);
        PosizionaMarkerWF3D(w, PosXMarkerWF3D);
    }
    CaptionSalvaTracciaWF(w);
}

void CBXMarkerKeyDown(FrmWaterfall& w, int tasto) {
    if (tasto != platform::KeyArrowLeft && tasto != platform::KeyArrowRight)
        return;
    fuocoPicture(w);
    if (!DisabControlWFDuranteDisegno(w))
        return;
    // The list still receives this key after the filter and may move its own row, so the text
    // before the key is kept; the timer fires once the event loop runs again.
    w.TagClickCBXMK = w.CBXMarker->currentText();
    w.TimerClickCBXMK->start(1);
}

void CHKMarkerChange(FrmWaterfall& w) {
    BloccoDisegnoWF blocco(w);
    if (!blocco.ottenuto())
        return;
    MarkerVisibileWF = w.CHKMarker->isChecked() ? 1 : 0;
    const bool acceso = MarkerVisibileWF == 1;
    w.FraWaterfall->resize(LarghezzaFraWaterfall, w.FraWaterfall->height());
    if (acceso) {
        w.ChkWFTime->show();
    } else {
        // The time view follows the marked point, so it closes with the marker; VistaTempoWF at 0
        // stops seguiTempo.
        w.ChkWFTime->hide();
        w.ChkWFTime->setChecked(false);
        ChiudiFrmWFTime();
        VistaTempoWF = 0;
    }
    if (w.Opt_3d->isChecked()) {
        VisualizzaWF3D(w, false);
        PosizionaMarkerWF3D(w, PosXMarkerWF3D);
    } else if (acceso) {
        piazza2D(w);
        mostraInfo2D(w);
    }
    for (QWidget* c : std::initializer_list<QWidget*>{
             w.MarkerWF3D, w.MarkerWF2D, w.LBFreq, w.LBLev, w.CBXMarker, w.CBXUnitaDiMisura,
             w.FrmFactorsWF, w.FrmDatiSingolaTraccia, w.CMBSaveTracWF, w.CMBSaveFreqWF})
        c->setVisible(acceso);
    if (acceso)
        CaptionSalvaTracciaWF(w);
    blocco.rilascia();
    fuocoPicture(w);
}

void TastiMarkerWF2D(FrmWaterfall& w, int tasto) {
    // The custom pointer shape tells zoom mode; in it the up, down and page keys go to the zoom
    // instead of the rows.
    const bool zoom = w.PictWF2D->MousePointer() == platform::VbCustomPointer;
    if (tasto == platform::KeyArrowLeft || tasto == platform::KeyArrowRight) {
        float x = PosXMarkerWF2D + (tasto == platform::KeyArrowLeft ? -1.0f : 1.0f);
        MarkerAttivoWF = core::True;
        PosizionaMarkerWF2D(w, x, tasto == platform::KeyArrowLeft ? int16_t(-1) : int16_t(1));
        MarkerAttivoWF = core::False;
        mostraInfo2D(w);
    } else if (tasto == platform::KeyArrowUp || tasto == platform::KeyArrowDown ||
               tasto == platform::KeyPageUp || tasto == platform::KeyPageDown) {
        if (zoom) {
            BloccoDisegnoWF blocco(w);
            if (blocco.ottenuto())
                EseguiZoomWF2D(w, int16_t(tasto));
        } else {
            RigheMarkerWF(w, tasto, *w.PictWF2D, selezionaRiga2D);
            return;
        }
    }
    w.PictWF2D->setFocus();
}

void CollegaMarkerWF(FrmWaterfall& w) {
    FrmWaterfall* f = &w;
    // The window is the context object, so these connections end with it and the captured pointer
    // is not used afterwards.
    QObject::connect(w.CBXMarker, &XPCombo::Click, f, [f] { CBXMarkerClick(*f); });
    QObject::connect(w.CHKMarker, &XPCheck::Change, f, [f] { CHKMarkerChange(*f); });
    w.CBXMarker->installEventFilter(new TastiCBXMarker(w));
}

} // namespace waterfall
