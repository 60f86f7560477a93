/*
 * Copies the labels lying over the sweep graph into the graph's own drawing, and switches large
 * sets of peak symbols on or off around a redraw. Both print routines return early unless the
 * picture colour set is active and the graph exists. They then save the pen, take the labels' font
 * and a trace colour, and print each visible label's text at its pixel place. The saved pen is put
 * back when the routine ends.
 */
#include "archive/outputs/picture_prints.h"

#include "core/globals.h"
#include "graph/graph_colours.h"
#include "graph/main_window_controls.h"
#include "graph/marker_controls.h"
#include "graph/multi_marker_tab.h"
#include "graph/peak_symbol_controls.h"
#include "graph/peak_symbols.h"
#include "platform/do_events.h"
#include "platform/picture_box.h"
#include "settings/rules/sweep_detectors.h"

#include <QLabel>

namespace archive {

namespace {

/// Above this highest index an array's symbols are hidden during a redraw.
constexpr size_t IndiceMassimoVisibile = 100;
constexpr int SpessoreStampa = 3;
/// The multi-marker label's symbol: the diamond of its symbol font.
constexpr char16_t Rombo = 0x2666;

bool coloriImmagine() {
    return graph::ColourSet() != 0;
}

// The picture colours start six entries into the array: detector 0 reads entry 6 and detector 5
// entry 11.
int32_t coloreTracciaImmagine(int16_t d) {
    return core::g::ParStandRec.ColoreDetRif[size_t(d) + 6];
}

/// The graph's pen and font, put back when the prints are done.
class PennaSalvata {
public:
    // Width, font and colour are read here, so the object must be made before the first change to
    // the pen. The current print position is not saved.
    explicit PennaSalvata(platform::PictureBox& pict)
        : pict_(pict), spessore_(pict.DrawWidth()), font_(pict.font()), colore_(pict.ForeColor()) {}
    ~PennaSalvata() {
        pict_.SetDrawWidth(spessore_);
        pict_.setFont(font_);
        pict_.SetForeColor(colore_);
    }
    PennaSalvata(const PennaSalvata&) = delete;
    PennaSalvata& operator=(const PennaSalvata&) = delete;

private:
    platform::PictureBox& pict_;
    int spessore_;
    QFont font_;
    int32_t colore_;
};

/// Prints `testo` at the pixel place `pixel` of the graph, without moving the pen otherwise.
void stampaA(platform::PictureBox& pict, QPointF pixel, const QString& testo) {
    const QPointF utente = pict.ToUser(pixel);
    pict.SetCurrentX(utente.x());
    pict.SetCurrentY(utente.y());
    pict.Print(testo, false);
}

} // namespace

void MostraSimboliPicchi(bool visibili) {
    for (int d = 0; d < 6; ++d) {
        const std::vector<QLabel*> simboli = graph::SimboliDet(d);
        if (simboli.size() <= IndiceMassimoVisibile + 1)
            continue;
        for (QLabel* s : simboli)
            s->setVisible(visibili);
    }
    platform::DoEvents();
}

void StampaSimboliDet(int16_t d) {
    platform::PictureBox* pict = graph::mw::MainPict();
    if (!pict || d < 0 || d > 5)
        return;
    // isVisibleTo asks whether the label would show once the graph does, so the test does not
    // depend on the graph being on screen.
    for (QLabel* s : graph::SimboliDet(d))
        if (s->isVisibleTo(pict))
            stampaA(*pict, s->pos(), s->text());
}

void StampaSimboliSuGrafico() {
    if (!coloriImmagine())
        return;
    platform::PictureBox* pict = graph::mw::MainPict();
    if (!pict)
        return;
    bool qualcuno = false;
    // Only the first symbol of each array is looked at. If none is visible, the pen is left
    // untouched.
    for (const auto* array : graph::mw::LBSymbol) {
        const QLabel* primo = (*array)(0);
        qualcuno = qualcuno || (primo && primo->isVisibleTo(pict));
    }
    if (!qualcuno)
        return;
    const PennaSalvata salvata(*pict);
    pict->SetDrawWidth(SpessoreStampa);
    if (const QLabel* modello = graph::mw::LBSymbolP(0))
        pict->setFont(modello->font());
    // Going down to detector 0 leaves its symbols on top where several overlap.
    for (int16_t d = int16_t(settings::DetVisSweep.size()) - 1; d >= 0; --d) {
        if (settings::DetVisSweep[size_t(d)] != 1)
            continue;
        pict->SetForeColor(coloreTracciaImmagine(d));
        StampaSimboliDet(d);
    }
}

void StampaMultiMKSuGrafico() {
    if (!coloriImmagine())
        return;
    platform::PictureBox* pict = graph::mw::MainPict();
    if (!pict)
        return;
    const PennaSalvata salvata(*pict);
    pict->SetDrawWidth(SpessoreStampa);
    if (const QWidget* modello = graph::mw::LBMultiMK(0))
        pict->setFont(modello->font());
    pict->SetForeColor(coloreTracciaImmagine(graph::ColonnaDetMultiMKTab()));
    for (int i = 0; i < graph::NumLBMultiMK; ++i) {
        const QWidget* mk = graph::mw::LBMultiMK(i);
        if (!mk || !mk->isVisibleTo(pict))
            continue;
        // A label at (100, 200), 20 wide and 40 high, gets its diamond at (105, 190) and its
        // number at (105, 220).
        const double x = mk->x() + mk->width() / 4.0;
        stampaA(*pict, QPointF(x, mk->y() - mk->height() / 4.0), QString(QChar(Rombo)));
        stampaA(*pict, QPointF(x, mk->y() + mk->height() / 2.0), QString::number(i + 1));
    }
}

} // namespace archive
