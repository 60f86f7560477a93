/*
 * Prepares the sweep picture for a frequency span and fixes the coordinates that later drawing
 * relies on. DisegnaScalaGrafSweep first stores the log-axis coefficients and the level bounds in
 * the shared ScalaGrafRec, then scales the picture, and only then places labels, grids and
 * overlays, because these take their positions from that record. The grid lines come as computed
 * plans and are merely drawn here. Frequency captions go both to label widgets and, as printed
 * text, into the picture itself. Archive limits are drawn near the end, over the finished grid.
 */
#include "graph/sweep_frame.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "graph/difference_scale.h"
#include "graph/graph_border.h"
#include "graph/graph_colours.h"
#include "graph/grid_plan.h"
#include "graph/main_window_controls.h"
#include "graph/picture_labels.h"
#include "graph/scale.h"
#include "graph/sweep_axis_text.h"
#include "graph/sweep_grid_plan.h"
#include "graph/sweep_limits.h"
#include "graph/sweep_points.h"
#include "graph/sweep_view_controls.h"
#include "link/vocabulary.h"
#include "platform/ole_color.h"
#include "platform/picture_box.h"
#include "settings/main_window_controls.h"
#include "settings/rules/model_texts.h"

#include <QDebug>
#include <algorithm>
#include <cmath>

namespace graph {

namespace {

using core::True;

// Index 0 is the start frequency, 1 to 8 serve the decades and the stop frequency, 9 is the
// centred caption and 10 the unit.
constexpr int NumLBFr = 11;
/// The last index a decade or stop label may take: 9 and 10 have their own captions.
constexpr int16_t UltimaEtichettaFreq = 8;
constexpr int16_t EtichettaCentrale = 9;
constexpr int16_t EtichettaUnita = 10;
/// Left of every label until the frame places it: outside the graph.
constexpr double LeftFuori = -999;
/// The print position of a hidden label, outside the graph.
constexpr double XStampaFuori = -100;
constexpr int32_t GradienteInizio = 0xFF;
constexpr int32_t GradienteFine = 0xC0C0FF;

int16_t dinamicaDb() {
    // An index outside the table takes the nearest end: -1 gives the first entry, and one past the
    // end gives the last.
    const int indice =
        std::clamp<int>(core::g::ParComuniRec.Dinamica, 0, int(rxlink::TabDinamicaRx.size()) - 1);
    return rxlink::TabDinamicaRx[size_t(indice)].Valore;
}

// The three colours depend on the colour set s, while the grid type is common to all sets.
GridColours coloriGriglia(size_t s) {
    const core::ParStandRec& p = core::g::ParStandRec;
    return {p.ColoreGriglia[s], p.ColoreSottoGriglia[s], p.ColoreGrigliaTratteggiata[s],
            p.TipoGriglia};
}

void stampa(platform::PictureBox& pict, double x, double y, const QString& testo, int32_t colore) {
    pict.SetCurrentX(x);
    pict.SetCurrentY(y);
    pict.SetForeColor(colore);
    pict.Print(testo);
}

// The style is set for each line because main and sub pens may differ; it stays on the picture
// afterwards, so grigliaLivelli puts it back to solid once the grids are done.
void linea(platform::PictureBox& pict, const GridPen& pen, double x1, double y1, double x2,
           double y2) {
    pict.SetDrawStyle(pen.style);
    pict.Line(x1, y1, x2, y2, pen.colour);
}

// The label is resized with its text so that a width measured afterwards, as in the overlap test
// of etichettaStop, belongs to the new caption.
void didascalia(QLabel* label, const QString& testo) {
    if (!label)
        return;
    label->setText(testo);
    label->adjustSize();
}

/// The insertion-loss difference view starts once per selection at the reference that shows
/// the stored difference.
void forzaRefLevInsLoss() {
    const bool differenza = core::mainwin::CurrentTab() == core::mainwin::TabSweepsArchive &&
                            core::g::ParComuniRec.InsertionLoss == 1 &&
                            settings::VistaDifferenza != 0;
    if (!differenza || RefLevInsLossForzato != 0)
        return;
    const int16_t livello = RefLevInizioDifferenza(MassimoDifferenzaMisura(), dinamicaDb(),
                                                   core::g::ScalaGrafRec.OffsetScala);
    // The level goes into both records so that they agree on the reference. With the flag set
    // below, later frames leave RefLevel alone until AzzeraScalaSweepArchivio or other code clears
    // the flag.
    core::g::ParComuniRec.RefLevel = livello;
    core::g::ParComuniCopia.RefLevel = livello;
    RefLevInsLossForzato = True;
}

// Empties all labels and moves them out of sight before a new grid is labelled. A narrow span uses
// fewer decades than a wide one, and without this step captions of the previous span would stay on
// the axis.
void azzeraEtichette(int32_t sfondo, int32_t testo, float bottom) {
    for (int i = 0; i < NumLBFr; ++i) {
        QLabel* label = mw::LBFr(i);
        if (!label)
            continue;
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, platform::OleColorToQColor(sfondo));
        palette.setColor(QPalette::WindowText, platform::OleColorToQColor(testo));
        label->setPalette(palette);
        didascalia(label, QString());
        SetLabelLeft(label, LeftFuori);
        SetLabelTop(label, std::round(bottom));
        label->setEnabled(true);
    }
}

/// The stop label takes the last index the grid reached; the decade label before it goes
/// when the two overlap.
void etichettaStop(platform::PictureBox& pict, int16_t indice, float fStopHz, double yb,
                   int32_t coloreTesto) {
    // The lower bound keeps the start label at index 0 from being overwritten; the upper one
    // protects the captions at 9 and 10.
    indice = std::clamp<int16_t>(indice, 1, UltimaEtichettaFreq);
    const double left = NPuntiGraf - 10;
    const QString caption = FormattaFreqAsse(FormattaValoreAsse(fStopHz / 1000000, "###.#####"));
    QLabel* stop = mw::LBFr(indice);
    didascalia(stop, caption);
    SetLabelLeft(stop, left);
    if (stop)
        stop->setVisible(true);
    // With index 1 the label before is the start label, which stays visible even when the two
    // overlap.
    if (QLabel* prima = mw::LBFr(indice - 1); prima && indice - 1 > 0) {
        if (LabelLeft(prima) + LabelWidth(prima) > left)
            prima->setVisible(false);
    }
    stampa(pict, left, yb, caption, coloreTesto);
}

void grigliaFreq(platform::PictureBox& pict, float fStartHz, float fStopHz, const GridColours& c,
                 float top, float bottom, int32_t coloreTesto) {
    // The plan reads the current log axis, so LogA and LogB must already belong to this span.
    const PianoFreqSweep piano = PianoGrigliaFreqSweep(fStartHz, fStopHz);
    for (const LineaFreqSweep& l : piano.linee)
        linea(pict, l.principale ? c.mainPen() : c.subPen(), l.x, top, l.x, bottom);
    const double yb = std::round(bottom);
    for (const EtichettaFreqSweep& e : piano.etichette) {
        // Indexes 9 and 10 have captions of their own: further decades get only their lines.
        if (e.indice > UltimaEtichettaFreq)
            continue;
        QLabel* label = mw::LBFr(e.indice);
        didascalia(label, e.caption);
        SetLabelLeft(label, e.x - 10);
        if (label)
            label->setVisible(e.visibile);
        if (e.stampata)
            stampa(pict, e.visibile ? e.x - 10 : XStampaFuori, yb, e.caption, coloreTesto);
    }
    etichettaStop(pict, piano.indiceStop, fStopHz, yb, coloreTesto);
}

void grigliaLivelli(platform::PictureBox& pict, const GridColours& c, int32_t yT, int32_t yB,
                    int16_t dinamica, int32_t coloreTesto) {
    const ScalaGrafRec& s = core::g::ScalaGrafRec;
    // Numbers are raised above their line by a share of the level window, the smaller share for
    // small dynamics: 60 dB gives 6000 / 33, about 182 (1.8 dB), and 20 dB gives 2000 / 66, about
    // 30 (0.3 dB).
    const double alzo = double(yT - yB) / (dinamica >= 40 ? 33 : 66);
    for (const LineaLivSweep& l : PianoGrigliaLivSweep(yT, yB, dinamica)) {
        if (l.etichettata)
            stampa(pict, 1.005 * s.Xmax, l.y + alzo, core::StrNumDbl(l.y / 100.0), coloreTesto);
        linea(pict, l.etichettata ? c.mainPen() : c.subPen(), s.Xmin, l.y, s.Xmax, l.y);
    }
    pict.SetDrawStyle(platform::VbSolid);
}

/// The captions above the graph: the centred label, the trace label and the unit.
void didascalieSopra(platform::PictureBox& pict, float top, int32_t yT, int32_t yB,
                     int32_t coloreTesto) {
    const ScalaGrafRec& s = core::g::ScalaGrafRec;
    // yB - yT is negative, so this lies above the graph by a tenth of the window. At 40 dB it is
    // top + 400, which still fits in the margin of 450 from DetMargineSupGrafSweep.
    const double alto = top - double(yB - yT) / 10;
    QLabel* centrale = mw::LBFr(EtichettaCentrale);
    const double xCentro = (s.Xmax - s.Xmin) / 2;
    const double left = xCentro - pict.TextWidth(centrale ? centrale->text() : QString()) / 2;
    for (QWidget* w : {static_cast<QWidget*>(centrale), static_cast<QWidget*>(mw::LBFreqTrc())}) {
        SetLabelTop(w, alto);
        SetLabelLeft(w, left);
    }
    didascalia(centrale, QString());
    const auto& nomi = core::g::TabNomiUnita;
    const int unita = core::g::ParComuniRec.UnitaMisura;
    const QString nome =
        unita >= 0 && unita < int(nomi.size()) ? core::Trim(nomi[size_t(unita)]) : QString();
    // A known unit name moves the caption left by half its width; an index outside the name table
    // gives an empty name, and the caption then starts at the right edge.
    const double leftUnita = s.Xmax - (nome.isEmpty() ? 0 : pict.TextWidth(nome) / 2);
    const QString testoUnita = settings::DetTestoUnitaLivello();
    QLabel* lbUnita = mw::LBFr(EtichettaUnita);
    didascalia(lbUnita, testoUnita);
    SetLabelTop(lbUnita, alto);
    SetLabelLeft(lbUnita, leftUnita);
    stampa(pict, leftUnita, alto, testoUnita, coloreTesto);
}

void centraInX(QWidget* w) {
    const ScalaGrafRec& s = core::g::ScalaGrafRec;
    SetLabelLeft(w, (s.Xmax - s.Xmin) / 2 - LabelWidth(w) / 2);
}

/// The sweep run's overlays: centred on the frequency axis, the notices and the trigger bar
/// also on the level axis.
void posizionaSovrapposti(const platform::PictureBox& pict, float top, float bottom) {
    for (QWidget* w : {mw::LBDelayCR(0), static_cast<QWidget*>(mw::FrmPBTriggerSweep())}) {
        centraInX(w);
        // Levels grow upwards, so the top edge has to sit half the widget's height above the
        // middle level for the widget to be centred.
        SetLabelTop(w, (top + bottom) / 2 + LabelHeight(w) / 2);
    }
    if (QWidget* misura = mw::CMBMeasInc()) {
        centraInX(misura);
        SetLabelTop(misura, top + 100 + LabelHeight(misura));
    }
    if (QWidget* notizia = mw::LBDelayCR(2)) {
        centraInX(notizia);
        // Reads the position of the unit label, so didascalieSopra has to run first.
        SetLabelTop(notizia, LabelTop(mw::LBFr(EtichettaUnita)) + 100);
        notizia->setProperty("ColorBegin", GradienteInizio);
        notizia->setProperty("ColorEnd", GradienteFine);
        notizia->setProperty("ColoreSfondo", pict.BackColor());
    }
}

void mostraLimitiArchivio() {
    const QWidget* pos = settings::mw::FrmPosCom();
    // isVisibleTo asks whether the panel would show inside its window, so the limits are also
    // drawn while the window itself is not on screen.
    if (core::mainwin::CurrentTab() == core::mainwin::TabSweepsArchive && pos &&
        pos->isVisibleTo(pos->window()))
        VisualizzaLimitiSweep();
}

} // namespace

void AzzeraScalaSweepArchivio() {
    RefLevInsLossForzato = core::False;
}

void DisegnaScalaGrafSweep(float fStartHz, float fStopHz, QWidget* picture) {
    auto* pict = qobject_cast<platform::PictureBox*>(picture);
    if (!pict)
        pict = mw::MainPict();
    if (!pict)
        return;
    // Written as a negation so that a NaN in either frequency is refused too. The logarithms and
    // the division below need a positive start and a ratio above 1.
    if (!(fStartHz > 0 && fStartHz < fStopHz)) {
        qWarning() << "Sweep graph: no frame for the span" << fStartHz << "-" << fStopHz << "Hz";
        return;
    }
    const size_t set = size_t(ColourSet());
    const core::ParStandRec& colori = core::g::ParStandRec;
    const int32_t sfondo = colori.ColoreSfondoGrafico[set];
    const int32_t coloreTesto = colori.ColoreEtichetteGrafico[set];

    pict->SetAutoRedraw(true);
    pict->Cls();
    // Lowered before the point tables are emptied further down, since SelectScanRow searches those
    // tables for measured points.
    ScalaSweepPronta = 0;
    pict->SetBackColor(sfondo);
    ImpOffsetAsseLiv();
    // May replace RefLevel, so it has to come before the top level is computed from it.
    forzaRefLevInsLoss();

    ScalaGrafRec& s = core::g::ScalaGrafRec;
    const int16_t n = std::max<int16_t>(NPuntiGraf, 0);
    s.FMax = double(fStopHz) / 1000000;
    // One entry more than the number of steps, because positions 0 and n are both on the axis. A
    // negative NPuntiGraf counts as 0.
    core::g::PuntiSweep.assign(size_t(n) + 1, SweepPointRec{});
    core::g::PuntiSweep2.assign(size_t(n) + 1, SweepPointRec{});

    // LogA * ln(f) - LogB runs from 0 at the start to n at the stop. For 150 kHz to 30 MHz and n =
    // 1000, LogA is 1000 / ln(200), about 188.7, which puts 1 MHz at about 358. Both must be set
    // before the DetXLogFreq calls below.
    s.LogA = n / std::log(double(fStopHz) / double(fStartHz));
    s.LogB = s.LogA * std::log(double(fStartHz));
    s.Xmin = DetXLogFreq(fStartHz);
    s.Xmax = DetXLogFreq(fStopHz);
    const double margine = 0.05 * (s.Xmax - s.Xmin);
    const int16_t dinamica = dinamicaDb();
    // Reference level and dynamics are in dB, the axis in 1/100 dB. With RefLevel 100, offset 0
    // and 40 dB, top is 10000 and bottom 6000; the margins then make the picture reach from 10450
    // down to 5900.
    const float top = s.OffsetScala + 100.0f * core::g::ParComuniRec.RefLevel;
    const float bottom = top - 100.0f * dinamica;
    // The first border already needs the new level bounds.
    s.Ymax = top;
    s.Ymin = bottom;

    const bool ampia = dinamica >= 60;
    const double sopra = ampia ? 2000 : DetMargineSupGrafSweep();
    const double sotto = ampia ? 1000 : 100;
    pict->Scale(s.Xmin - margine, top + sopra, s.Xmax + margine, bottom - sotto);
    pict->Cls();
    DisegnaCorniceGraf();

    // Has to precede the captions below, as it clears all of them.
    azzeraEtichette(sfondo, coloreTesto, bottom);
    const double yb = std::round(bottom);
    QLabel* start = mw::LBFr(0);
    const QString testoStart =
        FormattaFreqAsse(FormattaValoreAsse(fStartHz / 1000000, "#####.#####"));
    didascalia(start, testoStart);
    SetLabelLeft(start, s.Xmin - 10);
    if (start)
        start->setVisible(true);
    stampa(*pict, s.Xmin - 10, yb, testoStart, coloreTesto);

    const GridColours c = coloriGriglia(set);
    grigliaFreq(*pict, fStartHz, fStopHz, c, top, bottom, coloreTesto);
    // The level plan steps in whole 1/100 dB and finds its first and last line by equality, so
    // both ends are rounded to integers first.
    const auto yT = int32_t(core::RoundHalfEven(top));
    const auto yB = int32_t(core::RoundHalfEven(bottom));
    grigliaLivelli(*pict, c, yT, yB, dinamica, coloreTesto);
    didascalieSopra(*pict, top, yT, yB, coloreTesto);
    posizionaSovrapposti(*pict, top, bottom);

    mostraLimitiArchivio();
    ScalaSweepPronta = True;
    // Drawn again at the end so that the border lies over grid lines and limits that touch it.
    DisegnaCorniceGraf();
}

} // namespace graph
