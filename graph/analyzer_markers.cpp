/*
 * Keeps the two Analyzer markers in step with the trace. Each marker has a requested frequency,
 * which placing resolves to a trace point before it moves the symbol and rewrites the readouts.
 * Requests and placed values share StatoMarkerAn: the peak search only writes a request, and a
 * later placing call turns it into a position. Placing reads the trace points and the graph's
 * scale, so both must be current by then. The click handlers mostly raise request flags, but with
 * a held trace the peak button searches and places at once.
 */
#include "graph/analyzer_markers.h"

#include "core/globals.h"
#include "core/level_text.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_traces.h"
#include "graph/analyzer_view.h"
#include "graph/main_window_controls.h"
#include "graph/marker_placement.h"
#include "graph/marker_state.h"
#include "graph/pointer_events.h"
#include "graph/scale.h"
#include "settings/controls/controls_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/queue/working_panel.h"
#include "settings/rules/freq_range_rules.h"
#include "settings/rules/model_checks.h"
#include "settings/rules/model_texts.h"
#include "shell/command_switches.h"

#include <QChar>
#include <QDebug>
#include <QLabel>
#include <cmath>

namespace graph {

namespace {

constexpr int16_t True = core::True;

core::ParComuniRec& Par() {
    return core::g::ParComuniRec;
}

/// Markers are 0 and 1; another index is a caller's fault, named in the log and ignored.
bool IndiceValido(int16_t indice, const char* routine) {
    if (indice == 0 || indice == 1)
        return true;
    qWarning("%s: no Analyzer marker %d", routine, int(indice));
    return false;
}

bool MarkerAttivo(int k) {
    return Par().MarkerAn[size_t(k)] == 1;
}

/// A readout label's text: a label of the label library keeps it in "Caption".
void ScriviEtichetta(QWidget* etichetta, const QString& testo) {
    if (auto* label = qobject_cast<QLabel*>(etichetta))
        label->setText(testo);
    else if (etichetta != nullptr)
        etichetta->setProperty("Caption", testo);
}

QString TestoTuneManual(const QString& freq) {
    return QStringLiteral("Tune Manual @") + QChar(13) + freq;
}

/// Moves symbol `k` so that it stands centred on (x, level) of the graph's scale.
void PosaSimbolo(int k, double x, double livello) {
    platform::PictureBox* pict = mw::MainPict();
    QWidget* simbolo = mw::Marker(k);
    if (pict == nullptr || simbolo == nullptr)
        return;
    // The converted size can come out negative when the graph's scale runs against the pixel
    // direction, so only its magnitude is used.
    const double larghezza = std::abs(pict->UserWidth(simbolo->width()));
    const double altezza = std::abs(pict->UserHeight(simbolo->height()));
    // The left edge goes half a width before x. The top edge goes one full symbol height above the
    // level, so the symbol's lower edge rests on it.
    const QPointF alto = pict->ToPixels(x - larghezza / 2, livello + altezza);
    simbolo->move(int(std::lround(alto.x())), int(std::lround(alto.y())));
}

QString TestoFreqMK(const QString& formato) {
    const double freq = core::g::StatoMarkerAn.FreqMK[0];
    if (settings::RicevitoreTQ())
        return core::NormalizzaSepDec(core::CStrDbl(settings::RoundsaFreqTQ60TQ70(freq))) +
               QStringLiteral(" MHz");
    // The pattern is adapted on a copy, because the caller's may be the shared FormatoFreqMK,
    // which must not change with one frequency.
    QString copia = formato;
    AdattaFormatoVal(freq, copia);
    return core::NormalizzaSepDec(core::Format(freq, copia)) + QStringLiteral(" MHz");
}

/// Both readouts come from marker 1, so that its frequency never stands beside marker 2's level.
void ScriviReadoutMK(const QString& formato) {
    const auto& mk = core::g::StatoMarkerAn;
    const auto& punti = core::g::TracceAnalyzer.PuntiTracciaAn;
    const QString freq = TestoFreqMK(formato);
    ScriviEtichetta(mw::LBFreqMK(), freq);
    // A point outside the array leaves the level label as it was, while the frequency label and
    // the button caption still change. A negative index also fails this test, since it becomes
    // huge as a size_t.
    if (size_t(mk.PuntoMK[0]) < punti.size()) {
        const int16_t livello =
            LivelloReadoutMK(punti[size_t(mk.PuntoMK[0])], StepDisplayAn != -1, Par().MaxHoldAn);
        ScriviEtichetta(mw::LBLevelMK(),
                        core::FormattaLivRaw(livello, core::g::ScalaGrafRec.OffsetCampioni,
                                             shell::NoLevelThreshold != 0) +
                            QStringLiteral(" ") + settings::DetTestoUnitaLivello());
    }
    if (XPButton* manual = settings::mw::CMBManual())
        manual->setText(TestoTuneManual(freq));
}

} // namespace

void MoveMarkerGlob(int16_t indice, int32_t numPunti) {
    if (StatoRiposMarkerAn > 0 || (Par().MaxHoldAn != 0 && Par().MaxHoldAn != 1))
        return;
    MoveMarkerTQ(indice, numPunti, core::g::StatoMarkerAn.FormatoFreqMK);
}

void MoveMarkerTQ(int16_t indice, int32_t numPunti, const QString& formato) {
    if (!IndiceValido(indice, "MoveMarkerTQ"))
        return;
    auto& mk = core::g::StatoMarkerAn;
    const auto& punti = core::g::TracceAnalyzer.PuntiTracciaAn;
    const auto& scala = core::g::ScalaGrafRec;
    const size_t i = size_t(indice);

    // Placing starts from the request and not from the last placed frequency, so repeated calls do
    // not drift. If the search finds nothing, PuntoMK keeps its previous index.
    mk.FreqMK[i] = mk.FreqRichiestaMK[i];
    if (const auto trovato =
            CercaPuntoMarker(punti, numPunti, mk.FreqMK[i], mk.MarkerPiazzato != 0)) {
        mk.FreqMK[i] = trovato->freq;
        mk.PuntoMK[i] = trovato->punto;
    }
    // Only the placed frequency is limited to the scale: on a scale from 0.15 to 30, a request for
    // 35 is placed at 30. The request itself stays 35, so a wider scale can still reach it.
    mk.FreqMK[i] =
        core::MinVar(core::MaxVar(mk.FreqMK[i], double(scala.FStart)), double(scala.FStop));
    if (size_t(mk.PuntoMK[i]) < punti.size()) {
        const PuntoTracciaAnRec& p = punti[size_t(mk.PuntoMK[i])];
        PosaSimbolo(indice, DetXGrafDaFreq(p.FreqDisegno),
                    LivelloSimboloMK(p, Par().MaxHoldAn, scala.Ymin, scala.Ymax));
    }
    // FreqMK1 follows marker 1 whichever marker was moved; CMBManualClick reads it as the
    // frequency to tune to.
    mk.FreqMK1 = mk.FreqMK[0];
    ScriviReadoutMK(formato);
}

void DeterminaMaXPeack(int16_t indice, int32_t numPunti, const std::vector<int16_t>& livelli) {
    if (!IndiceValido(indice, "DeterminaMaXPeack"))
        return;
    double& richiesta = core::g::StatoMarkerAn.FreqRichiestaMK[size_t(indice)];
    if (numPunti < 1) {
        richiesta = 0;
        return;
    }
    const int32_t n = PosizionePicco(livelli, numPunti);
    // Position 0 means that no peak was found, and the earlier request then stays in force.
    if (n == 0)
        return;
    const bool tq = settings::RicevitoreTQ();
    const double passo = tq && StepDisplayAn != -1 ? StepDisplayAn : StepHdrAn;
    // The position counts from 1, so the first point is the start itself: with start 0.15, step
    // 0.005 and n = 3 the request is 0.16 MHz.
    richiesta = core::g::ScalaAnRec.FreqStartGraf + (n - 1) * passo;
    const auto& punti = core::g::TracceAnalyzer.PuntiTracciaAn;
    // From the second point on, these receivers take the frequency at which the point is drawn
    // instead of the computed one.
    if (tq && n >= 2 && size_t(n - 1) < punti.size())
        richiesta = punti[size_t(n - 1)].FreqDisegno;
}

void MuoviMarkerHoldWhenDone() {
    if (Par().HoldWhenDone != 1)
        return;
    auto& mk = core::g::StatoMarkerAn;
    // The frequency of the last sample received: start 0.15, step 0.005 and 101 samples give 0.65,
    // and the next sample is due at 0.655.
    const double ultima = core::g::ScalaAnRec.FreqStartGraf + (PuntiRicevutiAn - 1) * StepHdrAn;
    const double prossima = ultima + StepHdrAn;
    // The limit of 1 keeps the index inside the two-marker arrays, whatever UltimoMK holds.
    for (int k = 0; k <= std::min<int>(mk.UltimoMK, 1); ++k) {
        if (!MarkerAttivo(k))
            continue;
        const double richiesta = mk.FreqRichiestaMK[size_t(k)];
        // A request already placed stays where it is unless it lies in the trace's last step.
        const bool fuoriUltimoPasso = richiesta < ultima || richiesta > prossima;
        // With the last step from 0.65 to 0.655, a request for 0.4 is placed once and then
        // skipped, while one for 0.652 is placed again on each call, because the trace is still
        // growing there.
        if (mk.FreqGestitaMK[size_t(k)] == richiesta && fuoriUltimoPasso)
            continue;
        MoveMarkerGlob(int16_t(k), PuntiAnCorrenti);
        mk.FreqGestitaMK[size_t(k)] = richiesta;
    }
}

double DetStepSweepLoc() {
    // Without a separate display step, or with NoCompressioneAn set, the step between samples is
    // used.
    if (shell::NoCompressioneAn != 0 || StepDisplayAn == -1)
        return StepHdrAn;
    return StepDisplayAn;
}

const std::vector<int16_t>* TracciaPerPiccoMK(bool traceHeld) {
    const auto& tracce = core::g::TracceAnalyzer;
    const int16_t maxHold = Par().MaxHoldAn;
    if (settings::RicevitoreTQ()) {
        if (maxHold == 1)
            return &tracce.TracciaMaxHoldTQ;
        // A max-hold value of 2, for example, gives the plain trace while sweeping and null once
        // held.
        return maxHold == 0 || !traceHeld ? &tracce.TracciaTQ : nullptr;
    }
    return maxHold == 1 ? &tracce.TracciaMaxHoldAn : &tracce.TracciaAn;
}

void CHKMarkersClick(int16_t indice) {
    if (!IndiceValido(indice, "CHKMarkersClick"))
        return;
    XPCheck* primo = settings::mw::CHKMarkers(0);
    XPCheck* secondo = settings::mw::CHKMarkers(1);
    // Marker 2 needs marker 1.
    if (settings::IsChecked(secondo) && !settings::IsChecked(primo))
        secondo->setChecked(false);
    // The flag must be written before the steps below, which read it back through MarkerAttivo.
    Par().MarkerAn[size_t(indice)] = settings::IsChecked(settings::mw::CHKMarkers(indice)) ? 1 : 0;
    settings::SalvaPannelloLavoro();

    // The readouts and the two buttons are shared, so they stay visible while either marker is on.
    const bool qualcuno = MarkerAttivo(0) || MarkerAttivo(1);
    for (QWidget* w : {mw::LBFreqMK(), mw::LBLevelMK(), static_cast<QWidget*>(mw::CMBMarkerPeak()),
                       static_cast<QWidget*>(mw::CMBMarkerCenter())})
        if (w != nullptr)
            w->setVisible(qualcuno);

    QWidget* simbolo = mw::Marker(indice);
    if (!MarkerAttivo(indice)) {
        if (simbolo != nullptr)
            simbolo->hide();
        const XPText* centro = settings::mw::TextFreqCenter();
        if (XPButton* manual = settings::mw::CMBManual())
            manual->setText(TestoTuneManual((centro != nullptr ? centro->text() : QString()) +
                                            QStringLiteral(" MHz")));
        return;
    }
    if (simbolo != nullptr)
        simbolo->show();
    core::g::StatoMarkerAn.RichiestaPiccoMK = True;
}

void AzzeraMarkerAn() {
    auto& mk = core::g::StatoMarkerAn;
    mk.MarkerPiazzato = 0;
    mk.RichiestaPiccoMK = 0;
    mk.RichiestaCentroMK = 0;
    // With 1 here the held-trace loop covers both markers, indices 0 and 1.
    mk.UltimoMK = 1;
}

void CMBMarkerCenterClick() {
    core::g::StatoMarkerAn.RichiestaCentroMK = True;
}

void CMBMarkerPeakClick() {
    // As a left-button release at the graph's left edge: marker 1 asks for the start.
    RilascioPulsanteAn(platform::VbLeftButton, 0);
    if (Par().HoldWhenDone != 1) {
        core::g::StatoMarkerAn.RichiestaPiccoMK = True;
        return;
    }
    // The trace is held: no sweep will serve the request, so the search runs at once.
    if (const std::vector<int16_t>* livelli = TracciaPerPiccoMK(true))
        DeterminaMaXPeack(0, PuntiAnCorrenti, *livelli);
    // Placing must follow the search, which only changes the request. It also runs when there was
    // no trace to search.
    PosizionaMarker();
}

} // namespace graph
