/*
 * Carries out the measuring step: for the listed frequencies still to do, it moves mast and
 * turntable through their measuring positions, dwells at each and stores the levels. `Esegui`
 * starts afresh or from a saved progress record, the frequency walk calls `Frequenza` to lay out
 * the scan, `Posizioni` loops over moves and readings, and `Fine` keeps or deletes the record.
 * Pause, stop and link abort arrive through the globals `PausaMT`, `StopMT` and `AbortRx`, which
 * the loops poll between steps while events are processed. A record is saved after each stored
 * point, so a stopped test can be taken up at that position.
 */
#include "masttable/two_step/measuring_run.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "link/main_window_controls.h"
#include "link/setting_displays.h"
#include "link/traffic_log.h"
#include "link/vocabulary.h"
#include "masttable/driver/device_models.h"
#include "masttable/driver/motion_wait.h"
#include "masttable/driver/positioner_state.h"
#include "masttable/measuring/frequency_list.h"
#include "masttable/measuring/sub_measure_files.h"
#include "masttable/measuring/sub_measure_records.h"
#include "masttable/motion/axis_motion.h"
#include "masttable/motion/run_helpers.h"
#include "masttable/progress/progress_file.h"
#include "masttable/run_window/frm_table_mast.h"
#include "masttable/run_window/run_window_state.h"
#include "masttable/two_step/second_step.h"
#include "modes/main_window_controls.h"
#include "modes/manual_bars.h"
#include "modes/manual_reading.h"
#include "modes/manual_reading_state.h"
#include "platform/clock.h"
#include "platform/do_events.h"
#include "platform/file_names.h"
#include "platform/picture_box.h"
#include "platform/xp_button.h"
#include "platform/xp_option.h"
#include "platform/xp_text.h"
#include "settings/controls/battery.h"
#include "settings/controls/common_panel_controls.h"
#include "settings/controls/option_handlers.h"
#include "settings/main_window_controls.h"
#include "settings/queue/dispatch.h"
#include "settings/queue/pending_queue.h"
#include "shell/control_lock.h"
#include "shell/main_controls.h"
#include "sweep/checks/input_switching.h"
#include "sweep/checks/mast_table_detectors.h"
#include "tables/mast_test_state.h"

#include <QLabel>
#include <chrono>

namespace masttable {

namespace {

using core::False;
using core::True;

/// The controls a running measuring step leaves usable.
const QStringList ControlliAttiviMT = {
    QStringLiteral("CMBExit"),   QStringLiteral("SSTabComuni"), QStringLiteral("FrmPosCom"),
    QStringLiteral("FRMErrore"), QStringLiteral("CMBAbort"),    QStringLiteral("TimerTask"),
    QStringLiteral("ScalePict"), QStringLiteral("PCTTacche"),   QStringLiteral("BarLimS"),
    QStringLiteral("BarMeter"),  QStringLiteral("BarLimD"),     QStringLiteral("LineMax"),
    QStringLiteral("LbManual"),  QStringLiteral("CMBPauseMT"),  QStringLiteral("CMBStopMT")};

// Seconds between two looks at the size of the meter scale while the run is paused.
constexpr double IntervalloControlloScala = 0.2;

double Ora() {
    return std::chrono::duration<double>(platform::clock().now()).count();
}

// A link abort counts as a stop throughout the run. A pause does not: `ControllaPausaMT` deals
// with it between the move and the reading.
bool Fermato() {
    return StopMT == True || core::g::AbortRx == True;
}

QString TestoFreq(double f) {
    return core::NormalizzaSepDec(core::StrDbl(f));
}

void AbilitaPausaStop(bool on) {
    for (QWidget* b : {rxlink::mw::CMBPauseMT(), rxlink::mw::CMBStopMT()})
        if (b != nullptr)
            b->setEnabled(on);
}

// Decided by comparing the firmware release with the battery threshold of the table, not by asking
// the receiver for a reading.
bool ConBatteria() {
    return rxlink::NumRelFWRx() >= core::g::SoglieFWTab[core::SogliaFWBatteria];
}

/// Pause and Stop side by side on the common column, under the battery frame when the
/// receiver reports it, else under the ZF27 frame.
void MostraPausaStop() {
    QWidget* colonna = settings::mw::FrmPosCom();
    QWidget* stop = rxlink::mw::CMBStopMT();
    QWidget* pausa = rxlink::mw::CMBPauseMT();
    if (colonna == nullptr || stop == nullptr || pausa == nullptr)
        return;
    using namespace shell::twips;
    // Measures are in twips. With a column 3000 wide each button gets 1450: Stop covers 25 to 1475
    // and Pause starts at 3000 - 1450 - 75 = 1475, so they touch without overlapping.
    const double larghezza = Width(colonna) / 2.0 - 50;
    const bool batteria = ConBatteria();
    if (batteria)
        settings::VisualizzaBatteria(false, false);
    const QWidget* sopra =
        batteria ? static_cast<QWidget*>(rxlink::mw::Frmbattery()) : rxlink::mw::FraZF27();
    // With no frame above to measure from, Stop keeps its present top and Pause is aligned to it.
    const double top = sopra != nullptr ? Top(sopra) + Height(sopra) + 50 : Top(stop);
    Move(stop, 25, top, larghezza, 375);
    Move(pausa, Width(colonna) - larghezza - 75, top, larghezza, 375);
    stop->show();
    pausa->show();
    SetHeight(colonna, Top(stop) + Height(stop) + 50);
}

// `fatte` includes the frequency under way, since `Frequenza` counts it before measuring: the
// first of five shows "1 / 5". The window may be null or have no bar, and then nothing is done.
void ImpostaProgresso(FrmTableMast* finestra, int32_t fatte, int32_t totale, double f) {
    if (finestra == nullptr || finestra->PBMastTable == nullptr)
        return;
    QWidget* barra = finestra->PBMastTable;
    barra->setProperty("ValueMin", 0.0f);
    barra->setProperty("ValueMax", float(totale));
    barra->setProperty("Value", float(fatte));
    barra->setProperty("Caption", QStringLiteral("Frequency: ") + TestoFreq(f) +
                                      QStringLiteral(" MHz ") + QString::number(fatte) +
                                      QStringLiteral(" / ") + QString::number(totale));
}

/// The receiver to `f`: the box as the operator would type it and Enter, the input for the
/// frequency, and the frequency queued and applied.
void ImpostaFrequenza(double f) {
    settings::EseguiImpManual();
    if (XPText* box = rxlink::mw::TBFreqMa()) {
        box->setText(core::NormalizzaSepDec(rxlink::FormattaFreqMa(f)));
        emit box->returnPressed();
    }
    // The call gets a copy, so whatever it does to its argument, the value queued below is still
    // `f`.
    double frequenza = f;
    sweep::SettaCondRad30PManual(frequenza);
    settings::AccodaImpRx(settings::TabIDParRx.IDParFrequenzaMa, f);
    settings::EseguiImpManual();
    // What is left belongs to settings already sent; dead entries would hold back every later
    // Manual setting (the reading drains only a queue whose first entry holds a slot).
    settings::AzzeraCodaImpRx();
}

/// One Manual reading at the position, with the position in the log label.
void Lettura(double f, const sweep::ScansioneMT& s) {
    rxlink::ImpostaEtichettaLogRx(QStringLiteral(" Freq = ") + TestoFreq(f) +
                                  QStringLiteral(" MHz   Mast = ") + QString::number(s.TargetMast) +
                                  QStringLiteral(" Table = ") + QString::number(s.TargetTable));
    modes::LeggiPQPRA(true);
}

/// The dwell: readings for twice the hold time and 0.1 s, then the one that is stored. False
/// when a stop came meanwhile.
bool Sosta(double f, const sweep::ScansioneMT& s) {
    const double hold = core::g::ScanTabRec.RigheScanTab[0].HoldTimeRiga;
    // The hold time is in milliseconds, the clock in seconds: a hold of 10 gives 2 * 0.01 + 0.1 =
    // 0.12 s. The body runs before the deadline is tested, so even a zero hold takes a reading in
    // the loop and then the one to be stored.
    const double scadenza = Ora() + 2 * (hold / 1000) + 0.1;
    do {
        Lettura(f, s);
        platform::DoEvents();
        if (Fermato())
            return false;
    } while (Ora() <= scadenza);
    // No stop check follows this reading: the caller stores the point and its progress first, then
    // looks for a stop.
    Lettura(f, s);
    return true;
}

// The scale size the bars were last laid out for, and the time of the next comparison.
struct StatoScaleMT {
    int larghezza = 0;
    int altezza = 0;
    double prossimoControllo = 0;
};

// Kept outside the run object because `ControllaPausaMT`, a free function, compares against the
// size that `Esegui` memorised at the start.
StatoScaleMT& ScalaManuale() {
    static StatoScaleMT stato;
    return stato;
}

void MemorizzaScala() {
    StatoScaleMT& s = ScalaManuale();
    if (const QWidget* scala = modes::mw::ScalePict()) {
        s.larghezza = scala->width();
        s.altezza = scala->height();
    }
    // Due at once, so the first turn of a pause already compares the sizes.
    s.prossimoControllo = Ora();
}

/// The measuring run, with its state in one place.
class MisuraMT {
public:
    void Esegui();

private:
    void Fine();
    bool Frequenza(const PassoVisitaMT& passo);
    /// The position loop of one frequency; false when the run ends.
    bool Posizioni(double f, int16_t k, int16_t indice);
    void Muovi();
    AvvMTRec Record(int16_t k, int16_t indice) const;

    QString cartella_;
    QString titolo_;
    // Empty until `Esegui` knows the folder and title; the other methods use it without a check
    // and so must run after that.
    std::optional<FileSubMisuraMT> file_;
    ParFreqMT par_;
    // Meaningful while `ripresa_` is true. `Esegui` takes the list position and frequency lists
    // from it, `Frequenza` the position and the sectors.
    AvvMTRec caricato_;
    // True from the loading of a usable record until the first measured frequency has taken its
    // position from it; later frequencies start from their list entry.
    bool ripresa_ = false;
    // Frequencies to be passed over: the walk in `Esegui` skips whatever is found here, and the
    // set travels in the progress record.
    ElencoFreqMT fatte_ = ElencoFreqVuoto();
    ElencoFreqMT totale_ = ElencoFreqVuoto();
    int16_t indice_ = 0;
    int16_t primo_ = 0;
    int16_t ultimo_ = 0;
    // Total shown by the progress bar, worked out once before the walk begins; `contate_` starts
    // from 0 even in a resumed run.
    int32_t annunciate_ = 0;
    int32_t contate_ = 0;
    bool primaFrequenza_ = true;
    int16_t modello_ = 0;
    LimitiLettiMT limiti_;
    sweep::ScansioneMT s_;
    SettoriMT settori_;
    int16_t riservato_ = 0;
    // The frequency last tuned, -1 for none. It makes the receiver be retuned once per frequency
    // instead of at each position.
    double ultimaFreq_ = -1;
    // False just for the resumed frequency, whose `PrimoPasso` must stay as the record had it.
    bool nuova_ = true;
    // Set when the scan jumps to the other sector and cleared after the next move, where it makes
    // the mast move carry the new turntable target.
    bool cambioSettore_ = false;
    /// The tune step and list entry under way.
    int16_t kCorrente_ = 0;
    int16_t indiceCorrente_ = 0;
};

// A snapshot of all that a resumed run needs. `Esegui` and `Frequenza` read these fields back, so
// a field added here has no effect until one of them restores it.
AvvMTRec MisuraMT::Record(int16_t k, int16_t indice) const {
    AvvMTRec r;
    r.TargetMast = s_.TargetMast;
    r.TargetTable = s_.TargetTable;
    r.PosMast = s_.PosMast;
    r.PosTable = s_.PosTable;
    r.StartMast = s_.StartMast;
    r.StartTable = s_.StartTable;
    r.StopMast = s_.StopMast;
    r.StopTable = s_.StopTable;
    r.PassoTune = k;
    r.IndiceLista = indice;
    r.Riservato = riservato_;
    r.DirTable = s_.DirTable;
    r.DirMast = s_.DirMast;
    r.NomeLista = core::Trim(core::g::NomeFileFTMCorrente);
    r.InizioSecondoSettore = settori_.InizioSecondo;
    r.FinePrimoSettore = settori_.FinePrimo;
    r.FaseSettore = settori_.Fase;
    r.PrimoPasso = s_.PrimoPasso ? True : False;
    r.Fatte = fatte_;
    r.Totale = totale_;
    return r;
}

// The mast goes first, then the turntable, with Pause disabled until both calls have returned.
void MisuraMT::Muovi() {
    FrmTableMast* finestra = FinestraTableMast();
    AbDisabPausaMastTable(False);
    InizDispositivoMT(modello_, finestra);
    MotoMT m{finestra,     True,        s_.StartTable, s_.StopTable, s_.TargetTable,
             s_.StartMast, s_.StopMast, s_.TargetMast, True,         ModoMuovi};
    if (core::g::ParComuniRec.MastAbilitato == 1) {
        // While the mast moves the turntable has not yet turned, so the move is given the previous
        // turntable target: going from 30 to 60 degrees, `MoveMast` gets 30 and `MoveTable` 60.
        // The new target is used at once when it is unchanged, when there is no previous one
        // (-1000) or after a change of sector.
        const bool nuovoTarget =
            UltimoTargetTable == s_.TargetTable || UltimoTargetTable == -1000 || cambioSettore_;
        m.TargetTable = nuovoTarget ? s_.TargetTable : UltimoTargetTable;
        MoveMast(m);
        UltimoTargetTable = s_.TargetTable;
    }
    // The window is looked up again instead of trusting the pointer from before the mast move, and
    // both targets are set again because `m` may still hold the previous turntable target.
    m.Finestra = FinestraTableMast();
    m.TargetTable = s_.TargetTable;
    m.TargetMast = s_.TargetMast;
    MoveTable(m);
    AbDisabPausaMastTable(True);
}

// One turn of the outer loop is one measured position. True means the frequency is finished and
// the walk goes on; false ends the whole run, through a stop, an abort or the operator's choice in
// manual mode.
bool MisuraMT::Posizioni(double f, int16_t k, int16_t indice) {
    const core::ParComuniRec& par = core::g::ParComuniRec;
    const bool manuale = par.AutoScanMT == 0;
    for (;;) {
        sweep::ControllaMaxMastTable(s_);
        // The move is repeated after a pause that ended in a resume, so the reading is taken with
        // the axes sent to their targets again. A stop during the pause also leaves this loop, and
        // `Sosta` then returns false.
        for (;;) {
            Muovi();
            // Holds until the receiver is tuned to `f` further down, hence for the first position
            // of a new frequency.
            if (f != ultimaFreq_ && nuova_)
                s_.PrimoPasso = true;
            if (Fermato())
                return false;
            cambioSettore_ = false;
            if (!ControllaPausaMT())
                break;
            // Makes the previous target equal to the present one, so the repeated mast move
            // carries the present turntable target.
            UltimoTargetTable = s_.TargetTable;
        }
        FrmTableMast* finestra = FinestraTableMast();
        if (manuale && finestra != nullptr) {
            const double prossima = DeterminaFreqSucMTMan(k, indice, fatte_, totale_, par_);
            finestra->CMBNextFreq->setText(prossima == -1
                                               ? QStringLiteral("Done")
                                               : QStringLiteral("Next Frequency\r") +
                                                     TestoFreq(prossima) + QStringLiteral(" MHz"));
        }
        ImpostaProgresso(finestra, contate_, annunciate_, f);
        if (f != ultimaFreq_) {
            ultimaFreq_ = f;
            ImpostaFrequenza(f);
        }
        MostraPausaStop();
        if (!Sosta(f, s_))
            return false;
        // The point is stored before the progress is saved. The record names the position just
        // measured, so a resumed test goes back to it and not past it.
        file_->AggiornaPunto(f, par_.Start, par_.Step, modes::LivelliMisuraMT, s_.TargetMast,
                             s_.TargetTable, par.PrioritaMT);
        SalvaAvvMastTable(Record(k, indice), 0);
        if (Fermato())
            return false;
        if (manuale) {
            platform::DoEvents();
            if (FrmTableMast* w = FinestraTableMast())
                w->CMBNextFreq->setEnabled(true);
            platform::DoEvents();
            // In manual mode the operator decides the next position: 0 goes round again on the
            // same frequency, 2 finishes it, anything else stops the run. `StopMT` is set in that
            // last case so that `Fine` keeps the test resumable.
            const int16_t esito = ControllaVariazioniMTMan(s_.PosMast, s_.PosTable);
            if (esito == 0)
                continue;
            if (esito == 2)
                return true;
            StopMT = True;
            return false;
        }
        // Tried before the ordinary step: at the end of the first sector the scan jumps to the
        // second, and stepping first would move it away from the end that the check looks for.
        if (ControllaDoppioSettore(s_, settori_, limiti_.MaxTableLetto, par.PrioritaMT)) {
            cambioSettore_ = true;
            continue;
        }
        if (!sweep::ControllaPassiMisuraMastTable(s_, par.SwingPassoMast, par.SwingPassoTavola,
                                                  par.PrioritaMT))
            return true;
        // Looked at after a step has been taken, and effective with `PrioritaMT` 0 alone: it sends
        // the turntable back to the first sector when the second is at its end.
        if (ControllaDoppioSettorePST(s_, settori_, limiti_.MinTableLetto, limiti_.MaxTableLetto,
                                      par.PrioritaMT))
            cambioSettore_ = true;
    }
}

bool MisuraMT::Frequenza(const PassoVisitaMT& passo) {
    // The window is opened and the limits are read at the first frequency really to be measured,
    // so a run whose frequencies are all skipped never opens it here.
    if (primaFrequenza_) {
        primaFrequenza_ = false;
        FrmTableMast& finestra = MostraFrmTableMast();
        RichiestaTableMast = 0;
        if (finestra.PBMastTable != nullptr)
            finestra.PBMastTable->show();
        ImpostaProgresso(&finestra, 0, annunciate_, passo.Freq);
        modello_ = DetModelloMT();
        const auto& par = core::g::ParComuniRec;
        // The configured limits fill both sets of the structure before it is handed over for
        // reading, so it never goes in blank.
        limiti_ = {par.LimiteTavola1, par.LimiteTavola2, par.LimiteTavola1, par.LimiteTavola2,
                   par.LimiteMast1,   par.LimiteMast2,   par.LimiteMast1,   par.LimiteMast2};
        LeggiLimitiMastTable(limiti_);
        UltimaPosMast = -1000;
        UltimaPosTable = -1000;
    }
    ++contate_;
    kCorrente_ = passo.K;
    indiceCorrente_ = passo.Indice;
    for (int i = 0; i < modes::mw::LineMax.count(); ++i)
        if (QLabel* linea = modes::mw::LineMax(i))
            linea->hide();
    settori_ = {};
    nuova_ = true;
    const sweep::LimitiMT letti{limiti_.MinTableLetto, limiti_.MaxTableLetto, limiti_.MinMastLetto,
                                limiti_.MaxMastLetto};
    // Lays out the scan from the list entry. On a resume the positions, bounds and directions set
    // here are overwritten by the record just below.
    sweep::InizMastTableManual(s_, letti, core::g::FreqTabMTRec.Voci[size_t(passo.Indice)],
                               sweep::CampiPosizioniMT::DaParComuni());
    if (ripresa_) {
        ripresa_ = false;
        nuova_ = false;
        const AvvMTRec& r = caricato_;
        s_.TargetMast = r.TargetMast;
        s_.TargetTable = r.TargetTable;
        s_.PosMast = r.PosMast;
        s_.PosTable = r.PosTable;
        s_.StartMast = r.StartMast;
        s_.StartTable = r.StartTable;
        s_.StopMast = r.StopMast;
        s_.StopTable = r.StopTable;
        // Zero, not the "no previous target" mark of -1000: resuming at 90 degrees, the first mast
        // move is given turntable 0 and the turntable is then sent to 90.
        UltimoTargetTable = 0;
        // A second sector starting above the end of the first, such as 330 against 30, marks a
        // split window. Otherwise the fresh sector values stay.
        if (r.InizioSecondoSettore > r.FinePrimoSettore) {
            settori_.InizioSecondo = r.InizioSecondoSettore;
            settori_.FinePrimo = r.FinePrimoSettore;
        }
        settori_.Fase = r.FaseSettore;
        s_.DirTable = r.DirTable;
        s_.DirMast = r.DirMast;
        s_.PrimoPasso = r.PrimoPasso != 0;
        riservato_ = r.TargetTable != 0 ? True : False;
        file_->PuntiNoti = DeterminaElencoFilePrec(cartella_, 0);
        PosSimMast = -1;
        PosSimTable = -1;
    } else if (s_.StartTable > s_.StopTable) {
        // A start above the stop means a window through 0 degrees. With 330..30 and limits 0..359
        // the first sector becomes 0..30, the stop being already 30, and 330 is kept as the start
        // of the second. Phase 1 says that the second is still to come.
        settori_.InizioSecondo = s_.StartTable;
        settori_.FinePrimo = s_.StopTable;
        s_.StartTable = limiti_.MinTableLetto;
        s_.PosTable = limiti_.MinTableLetto;
        s_.TargetTable = limiti_.MinTableLetto;
        settori_.Fase = 1;
    }
    PosDigitateDaScansione(s_);
    return Posizioni(passo.Freq, passo.K, passo.Indice);
}

// Prepares the whole run, walks the frequencies and always ends in `Fine`, which undoes the
// locking of the controls. The order matters: the files need folder and title, the record must be
// read before they are opened, and the walk needs the list position that comes from one or the
// other.
void MisuraMT::Esegui() {
    StopMT = False;
    PausaMT = False;
    if (QWidget* finestra = core::mainwin::Window())
        shell::AbilitaDisabilitaControlli(*finestra, False, ControlliAttiviMT);
    cartella_ = core::DetDirMeasSweep();
    int16_t attivo = False;
    sweep::DetTableMastAttivo(attivo);
    core::g::ParStandRec.NomeMisura = core::Trim(core::g::ParStandRec.NomeMisura);
    titolo_ = core::DetNomeFileSenzaExt(core::g::ParStandRec.NomeMisura);
    file_.emplace(cartella_, titolo_, 0);
    if (attivo == True)
        file_->SeminaInviluppo();
    const core::ScanTabRangeRec& riga = core::g::ScanTabRec.RigheScanTab[0];
    const core::ParComuniRec& par = core::g::ParComuniRec;
    par_ = {&core::g::FreqTabMTRec, riga.FreqStartRiga, riga.FreqStopRiga,
            riga.FreqStepRiga,      par.OpzioneMT,      par.AutoScanMT == 0};
    ripresa_ = CaricaAvvMastTable(caricato_, 0) == EsitoAvvMT::Letto;
    // A restart keeps just the list name of the old record. It is taken before the flag is dropped
    // and the old files are deleted, and from there the run goes on as a new one.
    if (RipartiDaInizioMT == True) {
        if (ripresa_)
            core::g::NomeFileFTMCorrente = core::Trim(caricato_.NomeLista);
        ripresa_ = false;
        file_->CancellaPerRipartenza();
    }
    file_->Apri(ripresa_);
    if (ripresa_)
        core::g::NomeFileFTMCorrente = core::Trim(caricato_.NomeLista);
    MemorizzaScala();
    UltimoTargetTable = -1000;
    ultimaFreq_ = -1;
    SelezionaDetMaMT();
    if (!ripresa_) {
        // A new run lets this call find the first and last tune step; the resumed branch passes
        // the saved step instead, after putting back the list entry it belongs to.
        DetStepFMTInizFin(false, 0, par_.N, primo_, ultimo_, indice_);
        totale_ = ElencoFreqVuoto();
        if (par_.Manuale)
            DetElencoFreqTot(indice_, totale_, primo_, par_);
        fatte_ = ElencoFreqVuoto();
    } else {
        indice_ = caricato_.IndiceLista;
        fatte_ = caricato_.Fatte;
        totale_ = caricato_.Totale;
        DetStepFMTInizFin(true, caricato_.PassoTune, par_.N, primo_, ultimo_, indice_);
    }
    // Set before the walk, so that `Fine` has a valid place to record even if a stop comes before
    // any frequency is begun.
    kCorrente_ = primo_;
    indiceCorrente_ = indice_;
    annunciate_ = DeterminaNFreqTotMT(indice_, primo_, fatte_, par_);
    contate_ = 0;
    modes::SistemaBarreEdEtichette();
    modes::PosizionaLBETaccheProrogressBar();

    // Returning true moves on to the next frequency, with or without a measurement; false ends the
    // walk. Skipped frequencies do not reach `Frequenza` and so are not counted.
    PercorriFreqMT(indice_, primo_, par_, [this](const PassoVisitaMT& passo) {
        if (ControllaFreqMTGiaPresente(passo.Freq, fatte_))
            return true;
        if (!FreqNellaRiga(passo.Freq, par_))
            return true;
        return Frequenza(passo);
    });
    Fine();
}

// Closes the run for both outcomes. The list name is copied first because the global is cleared
// further down, and `StopMT` is reset after it has chosen the branch.
void MisuraMT::Fine() {
    for (QWidget* b : {rxlink::mw::CMBPauseMT(), rxlink::mw::CMBStopMT()})
        if (b != nullptr) {
            b->setEnabled(true);
            b->hide();
        }
    const QString nome = core::Trim(core::g::NomeFileFTMCorrente);
    // A link abort ends the run as a stop does: the test can be resumed or restarted.
    if (StopMT == True || core::g::AbortRx == True) {
        // The position under way stays in the record: a resumed test measures it first.
        SalvaAvvMastTable(Record(kCorrente_, indiceCorrente_), 0);
        core::CreaDirSenzaErrori(core::g::DirBase + QStringLiteral("Mast-Table/"));
        core::CreaDirSenzaErrori(core::g::DirBase + QStringLiteral("Sweep/"));
        core::CreaDirSenzaErrori(CartellaMisuraCompleta());
        CopiaListaInMisura(nome, QStringLiteral("Error copy file "));
    } else {
        // A completed test leaves nothing to resume: the progress record and the copy of the list
        // go. An empty path from `ChildPath` means no list copy is deleted.
        core::CancellaFileSenzaErrori(core::AreaProgramma::Sweep, PercorsoAvvMT(0));
        if (const QString copia = platform::ChildPath(CartellaMisuraCompleta(), nome);
            !copia.isEmpty())
            core::CancellaFileSenzaErrori(core::AreaProgramma::Sweep, copia);
    }
    core::g::NomeFileFTMCorrente.clear();
    StopMT = False;
    file_->UnisciInviluppo();
    ControllaChiusuraFrmTableMast();
    if (QWidget* finestra = core::mainwin::Window())
        shell::AbilitaDisabilitaControlli(*finestra, True, ControlliAttiviMT);
}

} // namespace

// Chooses the Manual detector option from the flags at 2 to 5; the first two are not looked at.
// The order of the tests decides: with flags 2, 4 and 5 set the answer is 0, not 2. A pair without
// an option of its own, such as 2 and 5, falls through to the single tests and gives 1. With none
// of the four there is no value, and the caller leaves the selection alone.
std::optional<int16_t> CoppiaDetMaMT(const int16_t (&det)[6]) {
    const bool rms = det[2] == 1;
    const bool avg = det[3] == 1;
    const bool rmsAvg = det[4] == 1;
    const bool cAvg = det[5] == 1;
    if (rmsAvg && cAvg)
        return 0;
    if (rms && avg)
        return 1;
    if (rms && rmsAvg)
        return 2;
    if (avg && cAvg)
        return 3;
    if (rms || avg)
        return 1;
    if (rmsAvg || cAvg)
        return 0;
    return std::nullopt;
}

void SelezionaDetMaMT() {
    int16_t det[6];
    std::copy(modes::DetSelMT.begin(), modes::DetSelMT.end(), det);
    const std::optional<int16_t> coppia = CoppiaDetMaMT(det);
    if (!coppia)
        return;
    // The option is selected and its click handler then called explicitly, so the setting does not
    // depend on the selection raising a click.
    settings::panel::SelectOption(rxlink::mw::OptDetManual, *coppia);
    settings::OptDetManualClick(*coppia);
}

// True just when a pause took place and was resumed, which tells `Posizioni` to repeat the move.
// No pause, a stop or an abort all give false, so the caller must test for a stop itself.
bool ControllaPausaMT() {
    if (PausaMT != True) {
        AbilitaPausaStop(true);
        return false;
    }
    AbilitaPausaStop(true);
    const bool batteria = ConBatteria();
    StatoScaleMT& scala = ScalaManuale();
    // Events are processed inside the loop because the clicks that end the pause come through
    // them; without that it would never see the flags change.
    while (PausaMT == True && StopMT != True && core::g::AbortRx != True) {
        platform::DoEvents();
        platform::PollPause();
        if (batteria)
            settings::VisualizzaBatteria(false, false);
        if (Ora() < scala.prossimoControllo)
            continue;
        scala.prossimoControllo = Ora() + IntervalloControlloScala;
        const QWidget* pict = modes::mw::ScalePict();
        // If the scale was resized during the pause, the bars and tick marks are laid out again;
        // the new size is stored first so this happens once per change.
        if (pict != nullptr &&
            (pict->width() != scala.larghezza || pict->height() != scala.altezza)) {
            scala.larghezza = pict->width();
            scala.altezza = pict->height();
            modes::SistemaBarreEdEtichette();
            modes::PosizionaLBETaccheProrogressBar();
        }
    }
    AbilitaPausaStop(true);
    return PausaMT != True && StopMT != True && core::g::AbortRx != True;
}

// Passes from the first sector to the second. With sectors 0..30 and 330..359, a turntable target
// of 30 in phase 1 gives a scan of 330..359 starting at 330, and phase 0. Nothing happens if the
// second sector would start at or above the upper limit, or, with a non-zero priority, while the
// mast target is not its start.
bool ControllaDoppioSettore(sweep::ScansioneMT& s, SettoriMT& settori, int16_t limiteSup,
                            int16_t prioritaMast) {
    if (s.TargetTable != s.StopTable || settori.Fase != 1 || settori.InizioSecondo >= limiteSup)
        return false;
    if (prioritaMast != 0 && s.TargetMast != s.StartMast)
        return false;
    s.StartTable = settori.InizioSecondo;
    s.StopTable = limiteSup;
    s.PosTable = settori.InizioSecondo;
    s.TargetTable = settori.InizioSecondo;
    settori.Fase = 0;
    if (prioritaMast != 0)
        s.PrimoPasso = true;
    return true;
}

// The way back, for priority 0: in phase 0 with the target at the stop, the scan returns to the
// first sector, 0..30 in the example of 330..30. Both tests on `InizioSecondo` are needed, since
// an unsplit window is also in phase 0 and must not be sent back.
bool ControllaDoppioSettorePST(sweep::ScansioneMT& s, SettoriMT& settori, int16_t limiteInf,
                               int16_t limiteSup, int16_t prioritaMast) {
    if (prioritaMast != 0 || s.TargetTable != s.StopTable || settori.Fase != 0 ||
        settori.InizioSecondo <= settori.FinePrimo || settori.InizioSecondo >= limiteSup)
        return false;
    s.StartTable = limiteInf;
    s.StopTable = settori.FinePrimo;
    s.PosTable = limiteInf;
    s.TargetTable = limiteInf;
    settori.Fase = 1;
    s.PrimoPasso = true;
    return true;
}

// A new object for each run, so positions, sectors and lists never carry over from the one before;
// what does survive is in the globals and the files.
void EseguiMisuraManualMastTable() {
    MisuraMT().Esegui();
}

} // namespace masttable
