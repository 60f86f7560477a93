/*
 * Paints the margins around the bands and writes the two axes into them, so it has to run after
 * the bands are drawn. The trace axis is worked out first as a plain list of rows and texts, then
 * each entry is drawn as a tick and a number on the picture, with a QLabel laid over the number to
 * carry the tooltip. Those labels belong to the window and are used again from one pass to the
 * next.
 */
#include "waterfall/spectrogram/frame_axes.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "graph/marker_placement.h"
#include "platform/ole_color.h"
#include "platform/picture_box.h"
#include "shell/mode_calls.h"
#include "waterfall/loaded_file.h"
#include "waterfall/spectrogram/painting.h"
#include "waterfall/view_state.h"
#include "waterfall/window/frm_waterfall.h"

#include <QLabel>
#include <QPalette>

namespace waterfall {

namespace {

constexpr int32_t TracceSenzaEtichetteRegistrando = 10;
constexpr int InizioTacca = 2;
constexpr int FineTacca = 33;

// Leading zeros bring the number to CifreTracceWF digits; a longer number is not cut.
QString numero(int32_t n) {
    return QString::number(n).rightJustified(CifreTracceWF, QLatin1Char('0'));
}

} // namespace

PassoEtichetteWF DetPassoEtichetteWF(int32_t mostrate) {
    if (mostrate <= 11)
        return {1, 0};
    if (mostrate <= 50)
        return {5, 3};
    return {10, 4};
}

// Row 0, at the top, has the highest number. With 30 rows, 100 traces and scroll 0 the step is 5
// and the rows 0, 5 .. 25 read 100, 95 .. 75; the last row, 29, is added after the loop and reads
// 71. A scroll of 20 lowers each number by 20.
std::vector<EtichettaTracciaWF> EtichetteAsseTracceWF(int32_t n, int32_t totale, int32_t scroll,
                                                      bool registrando) {
    std::vector<EtichettaTracciaWF> etichette;
    const PassoEtichetteWF passo = DetPassoEtichetteWF(std::min(n, totale));
    if (registrando) {
        // While recording the scroll position plays no part, and up to 10 traces the list stays
        // empty, which makes the caller hide the old labels.
        if (totale <= TracceSenzaEtichetteRegistrando)
            return etichette;
        for (int32_t i = 0; i <= n - 1; i += passo.passo)
            etichette.push_back({i, numero(totale - i)});
        return etichette;
    }
    for (int32_t i = 0; i <= n - 1 && i <= n - passo.righeLibere; i += passo.passo)
        etichette.push_back({i, numero(totale - scroll - i)});
    etichette.push_back({n - 1, numero(totale - scroll - n + 1)});
    return etichette;
}

QString EtichettaFreqWF(int32_t punto) {
    const float f = PassoVisWF * float(punto) + float(FreqStartWF);
    // A copy of the mask, so widening it for one frequency leaves the shared mask as it was.
    QString formato = FormatoFreqWF;
    graph::AdattaFormatoVal(double(f), formato);
    return core::NormalizzaSepDec(core::Format(double(f), formato)) + QStringLiteral(" M");
}

void DisegnaCorniceWF2D(FrmWaterfall& w) {
    platform::PictureBox& p = *w.PictWF2D;
    const int W = p.width();
    const int H = p.height();
    const int32_t sfondo = ColoreSfondoWF();
    // Only the margins are filled, so the bands stay. This also wipes the old axis texts that
    // moved along when the picture was shifted, and the one pixel by which bands drawn lower reach
    // into the bottom margin.
    p.Box(0, 0, W, MargineAltoWF, sfondo, true);
    p.Box(0, H - MargineBassoWF, W, H, sfondo, true);
    p.Box(0, 0, MargineSinistroWF, H, sfondo, true);
    p.Box(W - MargineDestroWF, 0, W, H, sfondo, true);
    DisegnaAsseFreqWF2D(w);
    DisegnaAsseTracceWF2D(w);
    p.Refresh();
}

void DisegnaAsseFreqWF2D(FrmWaterfall& w) {
    platform::PictureBox& p = *w.PictWF2D;
    p.SetForeColor(ColoreTestoWF());
    const QString sinistra = EtichettaFreqWF(VistaWF.PrimoPuntoZoom);
    // The text starts 1/2.5 of its width left of the plot's edge: 20 pixels for a text 50 wide.
    // The right-hand text instead ends exactly on the plot's edge.
    p.SetCurrentX(MargineSinistroWF - p.TextWidth(sinistra) / 2.5);
    p.SetCurrentY(p.height() - MargineBassoWF);
    p.Print(sinistra);
    const QString destra = EtichettaFreqWF(VistaWF.UltimoPuntoZoom);
    p.SetCurrentX(p.width() - MargineDestroWF - p.TextWidth(destra));
    p.SetCurrentY(p.height() - MargineBassoWF);
    p.Print(destra);
}

void DisegnaAsseTracceWF2D(FrmWaterfall& w) {
    const bool registrando = shell::RegistrazioneWFAttiva != core::False;
    const std::vector<EtichettaTracciaWF> etichette = EtichetteAsseTracceWF(
        w.SliderNTracce->value(), VistaWF.TotaleTracce, w.ScrollWF->value(), registrando);
    int32_t indice = 0;
    for (const EtichettaTracciaWF& e : etichette)
        DisegnaEtichettaTracciaWF2D(w, e.riga, e.testo, indice++);
    // A pass that draws no label still takes away those of the last one.
    if (etichette.empty())
        for (QLabel* label : w.LbWaterfall2D)
            label->hide();
}

void DisegnaEtichettaTracciaWF2D(FrmWaterfall& w, int32_t riga, const QString& testo,
                                 int32_t indice) {
    platform::PictureBox& p = *w.PictWF2D;
    const int32_t n = w.SliderNTracce->value();
    // The n rows lie on the edges of n - 1 bands: 30 rows on a plot 290 pixels high are 10 apart,
    // and row 29 falls on its lower edge. The maximum avoids a division by zero with a single row.
    const float ys = float(p.height() - MargineAltoWF - MargineBassoWF) / float(std::max(n - 1, 1));
    const float y = float(riga) * ys + float(MargineAltoWF);
    p.Line(InizioTacca, y, FineTacca, y, ColoreGrigliaWF());
    p.SetForeColor(ColoreTestoWF());
    const double altezza = p.TextHeight(testo);
    p.SetCurrentX(InizioTacca);
    p.SetCurrentY(y - altezza);
    p.Print(testo);

    // A label still visible is left from the previous pass, so it and all after it are hidden. The
    // later labels of this pass then find theirs hidden already, and a pass with fewer labels
    // leaves no old ones behind.
    if (indice >= w.LbWaterfall2D.size()) {
        w.CaricaLbWaterfall2D(indice);
    } else if (!w.LbWaterfall2D[indice]->isHidden()) {
        for (qsizetype k = indice; k < w.LbWaterfall2D.size(); ++k)
            w.LbWaterfall2D[k]->hide();
    }
    QLabel& label = *w.LbWaterfall2D[indice];
    label.setText(testo);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, platform::OleColorToQColor(p.BackColor()));
    palette.setColor(QPalette::WindowText, platform::OleColorToQColor(ColoreTestoWF()));
    label.setPalette(palette);
    label.setAutoFillBackground(true);
    // Over the printed number, as high as it: a label one pixel to its right left the number's
    // first column showing beside its own, and a taller one hid the tick.
    label.setGeometry(InizioTacca, int(y - altezza), label.sizeHint().width(), int(altezza));
    label.show();
    // Row 0 takes the last entry of the list: with 30 entries row 0 reads slot 29 and row 29 slot
    // 0. The test keeps the index from going below 0.
    const int32_t ultimoSlot = int32_t(InfoTracceWF.size()) - 1;
    if (riga <= ultimoSlot)
        label.setToolTip(core::Trim(InfoTracceWF[size_t(ultimoSlot - riga)].TempoTraccia));
}

} // namespace waterfall
