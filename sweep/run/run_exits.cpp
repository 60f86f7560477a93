/*
 * Ends a sweep run or readies it for another try, restoring the window and receiver, saving the
 * measure's header and closing the run files in an order that depends on how the run leaves. The
 * endings that keep the program open share RipristinaCondizioniExitSweep for the controls. The
 * detectors go back before the header is saved, since the header records them.
 * ScarigaDatiSweepRestanti empties the link both for a stop and before a range is measured again.
 */
#include "sweep/run/run_exits.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "core/number_text.h"
#include "graph/sweep_zoom.h"
#include "link/error_display.h"
#include "link/identification.h"
#include "link/setting_commands.h"
#include "link/transport.h"
#include "modes/main_window_controls.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/program_end.h"
#include "platform/xp_button.h"
#include "platform/xp_check.h"
#include "scantab/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/hold_time_readback.h"
#include "settings/rules/model_checks.h"
#include "settings/upper_calls.h"
#include "shell/control_lock.h"
#include "shell/main_layout.h"
#include "sweep/checks/mast_table_detectors.h"
#include "sweep/checks/original_hold_times.h"
#include "sweep/main_window_controls.h"
#include "sweep/run/ins_loss_run.h"
#include "sweep/run/pause_resume.h"

#include <QMessageBox>
#include <chrono>

namespace sweep {

namespace {

using core::False;
using core::True;
using namespace std::chrono_literals;

QWidget* Finestra() {
    return core::mainwin::Window();
}

/// The silence that ends the drain.
constexpr std::chrono::milliseconds SilenzioDrenaggio = 50ms;
/// A receiver that never falls silent ends the drain here, and what it sends beyond the bytes
/// kept is dropped: neither the window nor the memory may wait on it.
constexpr std::chrono::milliseconds DurataMaxDrenaggio = 250ms;
constexpr qsizetype MaxByteDrenaggio = 1 << 20;

void NascondiBarraHoldTime() {
    for (int i : {0, 3})
        if (QWidget* barra = modes::mw::PBTimerSweep(i))
            barra->hide();
}

void SbloccaLock() {
    if (XPCheck* lock = scantab::mw::CHKLock())
        lock->setChecked(false);
}

void MostraArchivio() {
    ArchivioDaRicaricare = true;
    if (QTabWidget* modo = core::mainwin::SSTabMode())
        modo->setCurrentIndex(0);
    SweepAppenaFinito = true;
}

void ChiudiFinestraMastTable() {
    if (const auto& chiudi = settings::upperCalls().ControllaChiusuraFrmTableMast)
        chiudi();
}

bool TavolaMastAttiva() {
    int16_t attivo = False;
    DetTableMastAttivo(attivo);
    return attivo == True;
}

void DisplayTQ70Acceso() {
    if (core::g::IdentitaRxRec.ModelloTQ70 != False)
        rxlink::ImpostaDisplayRx(Finestra(), 0);
}

} // namespace

void FineMastTableSweep(bool prescanFinito) {
    RipristinaDetOriginaliMT();
    ChiudiFinestraMastTable();
    // The ancillary is asked for only after a finished prescan; an aborted run gives 0 whatever is
    // selected.
    settings::StatoStep2MT = prescanFinito && TavolaMastAttiva() ? 1 : 0;
}

double OraSweep() {
    // Counted from the clock's own epoch, so a single value means nothing; callers subtract two of
    // them, as FineNormaleSweep does with TempoSerie.
    return std::chrono::duration<double>(platform::clock().now()).count();
}

QString PercorsoHeaderMisura(const StatoRunSweep& run) {
    return core::g::DirBase + QStringLiteral("Sweep/") + run.CartellaMisura + run.TitoloMisura +
           QStringLiteral(".ZEH");
}

void RipristinaCondizioniExitSweep() {
    if (XPButton* esegui = scantab::mw::CMBExecuteSweep())
        esegui->setText(QStringLiteral("Execute"));
    if (QWidget* freq = modes::mw::LBFreqTrc())
        freq->hide();
    if (QWidget* finestra = Finestra())
        shell::AbilitaDisabilitaControlli(*finestra, True, {});
    if (QWidget* stato = mw::LBSweep())
        stato->hide();
    core::g::StatoZoomSweep.FattoreZoom = 1.0f;
    // The width is the one ControlliAvvio saved just before it turned the caption to Stop; a start
    // refused before that point does not come through here.
    NascondiCMBPauseSweep(LarghezzaCMBExecuteSalvata);
    shell::SweepInCorso = False;
}

bool LetturaHTSweepPerFFT(int16_t riga) {
    if (riga < 0 || riga >= core::ScanTabRec::Righe)
        return true;
    const core::ScanTabRangeRec& r = core::g::ScanTabRec.RigheScanTab[size_t(riga)];
    bool soloPeak = true;
    for (size_t k = 1; k < r.DetectorRiga.size(); ++k)
        soloPeak = soloPeak && r.DetectorRiga[k] != 1;
    const bool smart = r.SmartDetRiga != 0 || (soloPeak && r.HoldTimeRiga < 50);
    // Each condition must hold. A smart-detector row from 0.009 to 0.15 with step 0.00005 and RBW
    // index 3 spans 0.141 and gives false; stretched to 0.2 it gives true. The casts to float let
    // a stored step of 0.00005 equal the float constant, which a double would not.
    const bool fft = smart && float(r.FreqStopRiga) <= 0.15f &&
                     float(r.FreqStopRiga - r.FreqStartRiga) >= 0.005f &&
                     float(r.FreqStepRiga) == 0.00005f && r.IndiceRBWRiga == 3;
    return !fft;
}

void ScarigaDatiSweepRestanti(QByteArray& buffer) {
    // Two deadlines run: scadenza moves on with each arrival, fine stays put. Bytes at 0, 40 and
    // 80 ms followed by silence end the drain just after 130 ms; a steady stream ends it just
    // after 250 ms.
    const auto fine = platform::clock().now() + DurataMaxDrenaggio;
    auto scadenza = platform::clock().now() + SilenzioDrenaggio;
    for (;;) {
        const auto adesso = platform::clock().now();
        if (adesso > fine)
            return;
        const int32_t n = rxlink::ByteDisponibiliRx();
        if (n > 0) {
            const QByteArray letti = rxlink::LeggiByteRx(n);
            // Bytes over the limit are still read, which empties the link, but not appended. With
            // 1048000 bytes held and 1000 read, 576 are kept. The max with 0 covers a buffer
            // already over the limit, since first() needs a count that is not negative.
            buffer += letti.first(
                std::min(letti.size(), std::max<qsizetype>(0, MaxByteDrenaggio - buffer.size())));
            scadenza = adesso + SilenzioDrenaggio;
        } else if (adesso > scadenza) {
            return;
        } else {
            platform::PollPause();
        }
    }
}

void FineNormaleSweep(StatoRunSweep& run) {
    DisplayTQ70Acceso();
    NascondiBarraHoldTime();
    SbloccaLock();
    // Outside a mast-table run MisuraRipetizioni has already counted past the last repetition:
    // after three the counter is 4 and 3 is stored.
    core::g::ScanTabRec.ValoreRunTab = run.NumeroRipetizione - 1;
    // The measure's header records the row's own detectors.
    RipristinaDetOriginaliMT();
    core::SalvaHeaderSweep(PercorsoHeaderMisura(run));
    run.File.ChiudiTutti();
    GeneraFileDifMeasInsLos();
    RipristinaCondizioniExitSweep();
    ArchivioDaRicaricare = true;
    // A run that Cancel of a time-out cut short leaves no second step.
    FineMastTableSweep(!run.AbortTimeOut);
    RipristinaHTOriginale();
    run.AbortTimeOut = false;
    MostraArchivio();
    if (core::SwitchPresente(QStringLiteral("/VISTIMESWEEP"))) {
        QString testo = QStringLiteral("Timer 1° Sweep: ") +
                        core::StrSng(float(run.DurataPrimaRipetizione)) + QStringLiteral(" s");
        if (run.RipetizioniVolute == -1 || run.RipetizioniVolute > 0)
            testo += QStringLiteral("\r\rTimer ") + QString::number(run.NumeroRipetizione - 1) +
                     QStringLiteral("° Sweep: ") +
                     core::StrSng(float(OraSweep() - run.TempoSerie)) + QStringLiteral(" s");
        platform::dialogs().MsgBox(testo, platform::MsgButtons::OK, platform::MsgIcon::None,
                                   QString());
    }
}

void FineStopSweep(StatoRunSweep& run, int16_t riga) {
    if (LetturaHTSweepPerFFT(riga)) {
        // The drain goes first so that the answer to the hold-time read-back is not mixed with
        // level bytes still arriving.
        ScarigaDatiSweepRestanti(run.Ricevuti);
        ControllaSweepFinito(run.Ricevuti);
        if (!settings::RicevitoreTQ())
            settings::RileggiHoldTimeSW(riga);
    }
    run.File.ChiudiTutti();
    rxlink::NascondiBatteriaRx();
    RipristinaCondizioniExitSweep();
    SbloccaLock();
    // A stop leaves the two-step test's state as it was: a second step pending stays pending.
    RipristinaDetOriginaliMT();
    ChiudiFinestraMastTable();
    // The repetition in progress counts.
    core::g::ScanTabRec.ValoreRunTab = run.NumeroRipetizione;
    core::SalvaHeaderSweep(PercorsoHeaderMisura(run));
    // The differences are written before the archive is shown, so that it shows them and not
    // the fillers of the run.
    GeneraFileDifMeasInsLos();
    MostraArchivio();
    RipristinaHTOriginale();
    core::SalvaFileScanTab(core::g::DirBase + QStringLiteral("Panels/") +
                           core::g::ParStandRec.NomeScanTab.trimmed());
    rxlink::InviaStopSweepRx();
    NascondiBarraHoldTime();
    DisplayTQ70Acceso();
}

void FineProgrammaErroreFile(StatoRunSweep& run) {
    // Closing first puts the gathered records on disk before the header that describes them;
    // EndProgram does not return, so nothing may be left for after it.
    run.File.ChiudiTutti();
    FineMastTableSweep(false);
    core::g::ScanTabRec.ValoreRunTab = run.NumeroRipetizione;
    core::SalvaHeaderSweep(PercorsoHeaderMisura(run));
    rxlink::ChiudiPortaRx();
    platform::EndProgram();
}

void FermaFlussoPerRiprova(StatoRunSweep& run) {
    // The stop has to go first: a receiver still sweeping would keep the drain busy up to its time
    // limit. The drained bytes go to a local buffer, and the undecoded rest in Ricevuti is cleared
    // too, or the new pass would start decoding with old bytes.
    rxlink::InviaStopSweepRx();
    QByteArray scartati;
    ScarigaDatiSweepRestanti(scartati);
    rxlink::SvuotaBufferRx();
    run.Ricevuti.clear();
}

bool RiprovaGuastoFlusso(StatoRunSweep& run, const QString& causa) {
    FermaFlussoPerRiprova(run);
    QString testo = causa;
    // An empty cause has no first character to raise; the message then shows its title line alone.
    if (!testo.isEmpty())
        testo[0] = testo[0].toUpper();
    const platform::MsgResult risposta = platform::dialogs().MsgBox(
        QStringLiteral("Sweep data error") + QChar(13) + testo, platform::MsgButtons::RetryCancel,
        platform::MsgIcon::Exclamation, QString(), Finestra());
    // An answer other than Retry counts as Cancel.
    return risposta == platform::MsgResult::Retry;
}

void UscitaErroreSweep(StatoRunSweep& run, VarianteUscitaErrore /*variante*/) {
    rxlink::NascondiBatteriaRx();
    RipristinaCondizioniExitSweep();
    FineMastTableSweep(false);
    core::SalvaHeaderSweep(PercorsoHeaderMisura(run));
    if (XPButton* esegui = scantab::mw::CMBExecuteSweep())
        esegui->setEnabled(true);
    run.File.ChiudiTutti();
    RipristinaHTOriginale();
    NascondiBarraHoldTime();
    DisplayTQ70Acceso();
}

} // namespace sweep
