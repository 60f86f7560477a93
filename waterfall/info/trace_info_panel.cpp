/*
 * Shows a trace's settings in two places: on the labels of the waterfall window and as a block
 * printed on an export picture. Both look the record up by slot and take texts from the same
 * helpers, so the wording of shared entries agrees. The block is laid out with a moving x and y:
 * settings in the left column, switched-on factors in a framed column to the right, then the test
 * comment. The caller's x and y are references and come back moved.
 */
#include "waterfall/info/trace_info_panel.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "graph/graph_colours.h"
#include "graph/picture_labels.h"
#include "platform/do_events.h"
#include "platform/picture_box.h"
#include "reports/blocks/test_comment.h"
#include "reports/blocks/text_frame.h"
#include "settings/rules/model_texts.h"
#include "waterfall/info/trace_info.h"
#include "waterfall/loaded_file.h"
#include "waterfall/markers/markers.h"
#include "waterfall/spectrogram/painting.h"
#include "waterfall/window/frm_waterfall.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace waterfall {

namespace {

// The pointer refers into InfoTracceWF itself, so it holds only until that list is resized or
// reloaded.
const InfoTracciaWFRec* info(int32_t slot) {
    if (slot < 0 || size_t(slot) >= InfoTracceWF.size())
        return nullptr;
    return &InfoTracceWF[size_t(slot)];
}

QString testoAncillare(const InfoTracciaWFRec& s) {
    return DetTestoAncillareWF(s, settings::DetNomeAncillare(s.Accessorio));
}

/// The text height in pixels, in twips, for the picture's growth.
int32_t passoTwips(const platform::PictureBox& p, double th) {
    // Scale units become pixels, without sign because a scale may run upwards: height 2 on a scale
    // of 100 over 400 pixels is 8. A zero scale gives 0 instead of a division.
    const double pixel =
        p.ScaleHeight() == 0 ? 0 : std::abs(th * double(p.height()) / p.ScaleHeight());
    // Rounded to whole pixels before the conversion to twips, so the growth step is a whole number
    // of pixels.
    return int32_t(core::RoundHalfEven(pixel)) * int32_t(platform::PictureBox::TwipsPerPixel);
}

/// The label's caption in its panel's font, or smaller until it fits the label whole (a
/// release text takes up to 30 characters).
void AdattaCarattere(QWidget& etichetta, const QString& testo) {
    constexpr double Margine = 4;
    constexpr double PuntiMinimi = 6;
    // Begins again from the panel's font on each call. Starting from the label's own font would
    // keep it small after one long text.
    QFont carattere =
        etichetta.parentWidget() ? etichetta.parentWidget()->font() : etichetta.font();
    // Shrinks by half a point down to 6, so from 8 points it takes four steps at most; a text too
    // wide even then stays at 6. A font sized in pixels reports -1 points and is left as it is.
    while (carattere.pointSizeF() > PuntiMinimi &&
           QFontMetricsF(carattere).horizontalAdvance(testo) > etichetta.width() - Margine)
        carattere.setPointSizeF(carattere.pointSizeF() - 0.5);
    // A label with its own "Font" property is set through that, others through the ordinary widget
    // font.
    if (etichetta.property("Font").isValid())
        etichetta.setProperty("Font", carattere);
    else
        etichetta.setFont(carattere);
}

} // namespace

void VisualizzaDatiTracciaWF(FrmWaterfall& w, int32_t slot) {
    const InfoTracciaWFRec* s = info(slot);
    // A slot without a record leaves the panel as it was.
    if (s == nullptr)
        return;
    const auto righe = RigheDatiTracciaWF(TestiFileCaricatoWF(), *s, testoAncillare(*s));
    // Each of the 25 indices appears once; captions 22 to 24 are updated before the factors in 18
    // to 21.
    static constexpr int ordine[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                     13, 14, 15, 16, 17, 22, 23, 24, 18, 19, 20, 21};
    for (int i : ordine) {
        const RigaDatiTracciaWF& r = righe[size_t(i)];
        if (!r.Imposta)
            continue;
        QWidget* etichetta = w.LBDatiTraccia[size_t(i)];
        // A hidden caption keeps its old text, since only its visibility changes.
        if (r.Visibile) {
            AdattaCarattere(*etichetta, r.Testo);
            graph::SetLabelCaption(etichetta, r.Testo);
        }
        etichetta->setVisible(r.Visibile);
    }
}

void StampaParaWFSuImage(FrmWaterfall& w, platform::PictureBox& p, float& x, float& y, int32_t slot,
                         bool blocco, bool graficoTempo) {
    // Kept so that the caller's text colour can be put back on the last line.
    const int32_t colorePrima = p.ForeColor();
    p.SetForeColor(ColoreTestoWF());
    const double th = p.TextHeight(QStringLiteral(" "));
    // The starting corner is needed again: y0 for the top of the second column, x0 for the
    // comment's left edge.
    const float x0 = x;
    const float y0 = y;
    float yMax = y;
    double larghezzaColonna = 0;
    // Prints at the current x and y and records the widest line, which later places the second
    // column. It does not move down; avanza does that.
    auto stampa = [&](const QString& riga) {
        p.SetCurrentX(x);
        p.SetCurrentY(y);
        p.Print(riga);
        larghezzaColonna = std::max(larghezzaColonna, p.TextWidth(riga));
    };
    auto avanza = [&](double passo) {
        y = float(y + passo);
        yMax = std::max(yMax, y);
    };
    const InfoTracciaWFRec* s = info(slot);
    const QString commento = core::g::DirBase + QStringLiteral("Test Comment.TXT");
    int16_t righe = 0;
    // The block needs all three: asked for, marker visible and a record for the slot. Otherwise
    // only the test comment is printed.
    if (blocco && MarkerVisibileWF == 1 && s != nullptr) {
        // The plot covers many traces, so the line naming one is left out there; its row still
        // stays blank because the step below is taken anyway.
        if (!graficoTempo)
            stampa(QStringLiteral("Trace: ") + w.CBXMarker->currentText().left(CifreTracceWF) +
                   QChar(9) + core::Trim(s->TempoTraccia));
        avanza(th);
        stampa(QStringLiteral("Detector: ") + NomeDetectorWF(s->Detector));
        const std::pair<int16_t, const char*> interruttori[] = {
            {s->Preselettore, "Pre Selector ON"},
            {s->Preamplificatore, "Pre Amplifier ON"},
            {s->PulseLimiter, "Pulse Limiter ON"}};
        // A switch that is off takes no row, so those that are on follow each other without gaps.
        for (const auto& [valore, testo] : interruttori)
            if (valore == 1) {
                avanza(th);
                stampa(QLatin1String(testo));
            }
        avanza(2 * th);
        stampa(QStringLiteral("BW IF ") +
               (RBWAccoppiataWF == 1
                    ? QStringLiteral("Coupled (") + TestoRBWWF + QStringLiteral(")")
                    : TestoRBWWF));
        avanza(th);
        stampa(QStringLiteral("Att. ") + core::Trim(s->Attenuatore));
        avanza(th);
        stampa(QStringLiteral("Min Att ") + QString::number(s->MinAtt));
        avanza(th);
        QString ancillare = testoAncillare(*s);
        if (s->Accessorio == 5)
            ancillare += QStringLiteral("   (") + DetTestoPosMTWF(*s) + QStringLiteral(")");
        stampa(ancillare);

        // The frame is at least 40 blanks wide and grows with the title or a longer factor name.
        double c = p.TextWidth(QString(40, QLatin1Char(' ')));
        // The second column goes back to the top and starts five blanks to the right of the widest
        // line in the first.
        y = y0;
        x = float(x + larghezzaColonna + p.TextWidth(QString(5, QLatin1Char(' '))));
        p.SetCurrentX(x);
        p.SetCurrentY(y);
        const QString titolo = QStringLiteral("  Factors:");
        bool primo = true;
        for (size_t k = 0; k < s->FattoreOn.size(); ++k) {
            if (s->FattoreOn[k] != 1)
                continue;
            // The title waits for the first factor that is on, so with none there is neither title
            // nor frame.
            if (primo) {
                platform::DoEvents();
                p.Print(titolo);
                // These rows move y but not yMax. The left column spans at least 6 text heights,
                // while the title and four names take 1.1 + 4 = 5.1.
                y = float(y + 1.1 * th);
                c = std::max(c, p.TextWidth(titolo));
                primo = false;
            }
            platform::DoEvents();
            const QString riga = QStringLiteral("  ") + core::Trim(s->NomeFattore[k]);
            // Set again after pending events were handled, because drawing done in between could
            // have moved the print position.
            p.SetCurrentX(x);
            p.SetCurrentY(y);
            p.Print(riga);
            y = float(y + th);
            c = std::max(c, p.TextWidth(riga));
        }
        if (!primo)
            reports::DisegnaCorniceTesto(p, x, y0, y, float(c), titolo);
        // In the level-versus-time plot (levels grow upwards) the comment goes below the block.
        float yCommento = graficoTempo ? float(y0 - (yMax - y0)) : yMax;
        // Uses x0 since x now stands at the factor column, and passes the row height in twips for
        // growing the picture.
        reports::StampaTestCommentSuPict(yCommento, x0, p, commento, righe, passoTwips(p, th));
        y = yCommento;
    } else {
        // Without the block the comment moves up: for the views starting at h0 + 35 this gives h0
        // - 5, which suits the small band.
        float yCommento = y0 - 40;
        reports::StampaTestCommentSuPict(yCommento, x0, p, commento, righe, passoTwips(p, th));
        y = yCommento;
    }
    p.SetForeColor(colorePrima);
}

} // namespace waterfall
