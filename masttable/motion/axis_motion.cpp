/*
 * Brings one axis to its target, or only reads it, and keeps the run window in step. Both moves
 * pass the same gates in order: interruption, simulation, no controller, read-only mode; a real
 * motion then sends the other axis ahead, reads the start position, commands the axis if it is
 * outside the tolerance and polls until rest is confirmed. `FermoMast` and `FermoTable` are
 * cleared at the start and set when the axis is done with. The last shown positions are shared, so
 * that each motion can draw the axis it does not drive. An interruption is looked for after each
 * read or wait on the controller, before the result is used.
 */
#include "masttable/motion/axis_motion.h"

#include "core/globals.h"
#include "masttable/driver/commands.h"
#include "masttable/driver/device_models.h"
#include "masttable/driver/gpib_link.h"
#include "masttable/driver/motion_wait.h"
#include "masttable/driver/positioner_state.h"
#include "masttable/driver/reply_numbers.h"
#include "masttable/driver/stop_sequence.h"
#include "masttable/run_window/frm_table_mast.h"
#include "masttable/run_window/motion_display.h"
#include "masttable/run_window/positioner_picture.h"
#include "modes/manual_reading.h"
#include "platform/dialogs.h"
#include "platform/do_events.h"
#include "platform/picture_box.h"
#include "settings/queue/dispatch.h"
#include "settings/queue/pending_queue.h"

#include <algorithm>
#include <cstdlib>

namespace masttable {

namespace {

using core::True;

// Pause between the move command and the first poll; a poll made too soon could find the axis not
// yet started and take it as arrived.
constexpr float AttesaPrimaDelPoll = 0.5f;
constexpr float AttesaStatoSeriale = 1.0f;
constexpr int LunghezzaScarto = 100;
constexpr int16_t ModoAttesa = 2;
constexpr uint8_t BitRispostaPronta = 0x10;
constexpr uint8_t BitRichiestaServizio = 0x40;

bool Interrotto() {
    return DetInterruzioneMT() == True;
}

bool NessunaInterruzione() {
    return DetNessunaInterruzioneMT() == True;
}

int16_t Indirizzo(int16_t asse) {
    return core::g::ParComuniRec.IndirizzoGPIB[size_t(asse)];
}

// The limit is included: for target 100, positions 98 to 102 count as arrived.
bool Arrivato(int16_t posizione, int16_t target) {
    return std::abs(int(target) - int(posizione)) <= TolleranzaMT;
}

/// The axis's position as its controller reports it, in program units; a failed reply has
/// raised `FlagErroreDispositivoMT`, which every caller looks at next.
int16_t LeggiPosizione(int16_t asse) {
    return LeggiPosizioneMT(asse).value_or(0);
}

/// After a move command: a reply the controller announces by its serial-poll byte is read and
/// dropped, so that the next query reads its own reply.
void ScartaRispostaAnnunciata(int16_t asse) {
    // Either bit is enough to start reading: 0x10 and 0x50 do, 0x20 does not. A negative status
    // means there is nothing to read.
    const int16_t stato = AttendiStatoSerialeMT(AttesaStatoSeriale, asse);
    if (stato < 0 || (stato & (BitRispostaPronta | BitRichiestaServizio)) == 0)
        return;
    // Reads again for as long as the status check returns 1, with a fresh buffer each time and the
    // same attempt counter handed on.
    int16_t tentativi = 0;
    do {
        QString buffer(LunghezzaScarto, QLatin1Char(' '));
        LeggiRispostaGpibTcpMT(DetDescrittoreDispositivoMT(asse), asse, buffer);
    } while (ControllaStatoGpibMT(tentativi) == 1);
}

/// One Manual reading during a poll, the pending settings applied first.
void LetturaDuranteMoto(bool impostazioniPrima) {
    // The queue is run only when at least one entry has a non-zero slot. The simulated motion asks
    // for this; the polls of real axes pass false and only take the reading.
    if (impostazioniPrima) {
        const auto& voci = settings::CodaImpRx.Voci;
        if (std::any_of(voci.begin(), voci.end(), [](const auto& v) { return v.Slot != 0; }))
            settings::EseguiImpManual();
    }
    modes::LeggiPQPRA(false);
}

// Gives the position to show for the axis not being driven: its last shown one, or its target
// while none has been shown (-1000).
int16_t MostratoOppure(int16_t mostrato, int16_t nessuno, int16_t altrimenti) {
    return mostrato == nessuno ? altrimenti : mostrato;
}

// The window is tested at every call, here and in the two helpers below, because it can be
// unloaded between two polls.
void Disegna(const MotoMT& m, int16_t mast, int16_t table) {
    if (m.Finestra != nullptr)
        DisegnaPosizioneMT(*m.Finestra, m, mast, table);
}

void Moto(const MotoMT& m, bool asseMast, bool crescente) {
    if (m.Finestra != nullptr)
        VisualizzaMotoMT(asseMast, crescente, *m.Finestra);
}

void Fine(const MotoMT& m, bool asseMast, int16_t mast, int16_t table) {
    if (m.Finestra == nullptr)
        return;
    FineMotoMT(asseMast, *m.Finestra);
    VisualizzaPosizioniMT(*m.Finestra, mast, m.TargetMast, table, m.TargetTable);
}

bool Simulato(bool asseMast) {
    return (asseMast ? SenzaDispositivoMast : SenzaDispositivoTable) == True;
}

/// One simulated axis: a unit a step towards the target, drawn at every step.
void MotoSimulato(MotoMT& m, bool asseMast) {
    // References to the chosen axis's globals let one body serve both axes; every step is
    // therefore visible at once to the rest of the program.
    int16_t& pos = asseMast ? PosSimMast : PosSimTable;
    int16_t& fermo = asseMast ? FermoMast : FermoTable;
    const int16_t target = asseMast ? m.TargetMast : m.TargetTable;
    const auto altro = [&] {
        return asseMast ? MostratoOppure(UltimaPosTable, -1000, m.TargetTable)
                        : MostratoOppure(UltimaPosMast, -1000, m.TargetMast);
    };
    const auto mostra = [&] {
        (asseMast ? UltimaPosMast : UltimaPosTable) = pos;
        if (asseMast)
            Disegna(m, pos, altro());
        else
            Disegna(m, altro(), pos);
    };
    // A read leaves the targets alone and moves nothing. A position still unknown (-1) is taken to
    // be the start of the scan range.
    if (m.Modo != ModoMuovi) {
        if (pos == -1)
            pos = asseMast ? m.InizioMast : m.InizioTable;
        mostra();
        Fine(m, asseMast, asseMast ? pos : altro(), asseMast ? altro() : pos);
        fermo = True;
        return;
    }
    // The reading is taken before the step, so it belongs to the position already drawn. From the
    // unknown position -1 a move to 3 takes four steps. When the axis is already at its target,
    // the loop is skipped and only the final display is done.
    while (pos != target) {
        if (m.Lettura == True)
            LetturaDuranteMoto(true);
        const bool crescente = pos < target;
        pos = int16_t(pos + (crescente ? 1 : -1));
        mostra();
        Moto(m, asseMast, crescente);
        // Lets the window handle its events, so that a stop pressed during the motion is seen by
        // the test that follows.
        platform::DoEvents();
        if (Interrotto()) {
            fermo = True;
            return;
        }
    }
    // `Fine` takes the mast first and the table second, so the two values swap places with the
    // axis.
    Fine(m, asseMast, asseMast ? pos : altro(), asseMast ? altro() : pos);
    fermo = True;
}

/// A read of a real axis: its position drawn and returned in its target.
void LetturaReale(MotoMT& m, bool asseMast) {
    const int16_t asse = asseMast ? AsseMast : AsseTable;
    const int16_t pos = LeggiPosizione(asse);
    int16_t& fermo = asseMast ? FermoMast : FermoTable;
    // Must come before the position is used: a failed reply was turned into 0, which would
    // otherwise be drawn and returned as a real position.
    if (Interrotto()) {
        FermaAsseMT(asse);
        fermo = True;
        return;
    }
    const int16_t mast = asseMast ? pos : MostratoOppure(UltimaPosMast, -1000, m.TargetMast);
    const int16_t table = asseMast ? MostratoOppure(UltimaPosTable, -1000, m.TargetTable) : pos;
    // Drawn before the target is overwritten, so the picture still shows the target that was asked
    // for.
    Disegna(m, mast, table);
    (asseMast ? m.TargetMast : m.TargetTable) = pos;
    fermo = True;
}

/// The stall prompt: OK clears the fault and waits for the turntable again; Cancel stops.
int16_t AttesaTableConSblocco(const MotoMT& m) {
    // Only the fault flag leads to the prompt; a wait that ends without it returns its result at
    // once, at rest or not.
    int16_t rt = AttendiFineMotoMT(ModoAttesa, AsseTable, m.Finestra);
    while (FlagErroreDispositivoMT == True) {
        const QString testo = QStringLiteral("MAST-TABLE Stuck\rPlease manually move Mast to ") +
                              QString::number(m.TargetMast) + QStringLiteral(" and Table to ") +
                              QString::number(m.TargetTable) + QStringLiteral("\rThen press OK");
        const platform::MsgResult r = platform::dialogs().MsgBox(
            testo, platform::MsgButtons::OKCancel, platform::MsgIcon::Exclamation, QString());
        // Any answer but OK counts as a stop. The fault flag stays set, and the caller must test
        // for an interruption before using the result.
        if (r != platform::MsgResult::OK) {
            StopMT = True;
            break;
        }
        // Cleared before waiting again; otherwise the old fault would bring the prompt back even
        // after a good wait.
        FlagErroreDispositivoMT = 0;
        rt = AttendiFineMotoMT(ModoAttesa, AsseTable, m.Finestra);
    }
    return rt;
}

} // namespace

// With -1000 in both display memories the next real motion shows no movement before its first
// poll, and the other axis is drawn at its target.
void AzzeraMemorieMotoMT() {
    PosSimMast = -1;
    PosSimTable = -1;
    UltimaPosMast = -1000;
    UltimaPosTable = -1000;
}

void DisegnaPosizioneMT(FrmTableMast& finestra, const MotoMT& m, int16_t mast, int16_t table) {
    int16_t inferiore = 0;
    int16_t superiore = 0;
    // The range has to be settled first, since the scale of the mast picture is worked out from
    // it.
    DetIntervalloMT(m.InizioMast, m.FineMast, mast, inferiore, superiore);
    float ym = 0;
    float k = 0;
    DetScalaPictMastMT(inferiore, superiore, mast, float(finestra.PictTableMast->ScaleHeight()), ym,
                       k);
    DisegnaPictTableMast(ym, m.TargetTable, m.InizioTable, m.FineTable, table, m.TargetMast,
                         inferiore, superiore, mast, finestra, k);
}

// An interruption already pending returns before `FermoMast` is touched. After that, every exit
// sets it to True except the one that does not wait.
void MoveMast(MotoMT& m) {
    if (Interrotto())
        return;
    FermoMast = core::False;
    if (Simulato(true)) {
        MotoSimulato(m, true);
        return;
    }
    if (ControlloreConfigurato() == Controllore::Nessuno) {
        FermoMast = True;
        return;
    }
    if (m.Modo != ModoMuovi) {
        LetturaReale(m, true);
        return;
    }
    const int16_t target = m.TargetMast;
    const auto table = [&] { return MostratoOppure(UltimaPosTable, -1000, m.TargetTable); };
    // Direction and labels are shown ahead of the first poll only when a previous position is
    // known and differs from the target.
    if (target != UltimaPosMast && UltimaPosMast != -1000 && m.Finestra != nullptr) {
        VisualizzaMotoMT(true, target > UltimaPosMast, *m.Finestra);
        m.Finestra->PictureMastL->hide();
        m.Finestra->PictureMastR->hide();
        VisualizzaPosizioniMT(*m.Finestra, UltimaPosMast, target, table(), m.TargetTable);
    }
    // A turntable that cannot be opened does not hold up the mast; its command is just not sent.
    if (ApriDispositivoMT(Indirizzo(AsseTable), AsseTable) != 0)
        InviaComandoMT(DetComandoMoveTableMT(m.TargetTable), Indirizzo(AsseTable), AsseTable);
    if (ApriDispositivoMT(Indirizzo(AsseMast), AsseMast) == 0) {
        FermoMast = True;
        return;
    }
    const int16_t p0 = LeggiPosizione(AsseMast);
    if (Interrotto()) {
        FermaAsseMT(AsseMast);
        FermoMast = True;
        return;
    }
    // Target 150 and position 148: no command is sent, and the display shows 150 rather than 148.
    const bool daMuovere = !Arrivato(p0, target);
    if (daMuovere) {
        InviaComandoMT(DetComandoMoveMastMT(target), Indirizzo(AsseMast), AsseMast);
        ScartaRispostaAnnunciata(AsseMast);
    }
    AttesaMT(AttesaPrimaDelPoll);
    // The caller that does not wait gets control back with `FermoMast` still False, as the mast
    // may be travelling.
    if (m.Attendi != True)
        return;
    int16_t mostrato = target;
    // The inner loop polls until the wait returns something other than 0; one more wait must then
    // return 1 before the motion counts as finished. Any other result goes back to polling without
    // a new command.
    for (;;) {
        int16_t r = 0;
        do {
            if (m.Lettura == True)
                LetturaDuranteMoto(false);
            r = AttendiFineMotoMT(ModoAttesa, AsseMast, m.Finestra);
            if (Interrotto()) {
                FermaAsseMT(AsseMast);
                FermoMast = True;
                return;
            }
            // The polled position is used only if this call sent a command; otherwise the target
            // stands for it.
            mostrato = daMuovere ? PosLettaMT : target;
            UltimaPosMast = mostrato;
            Disegna(m, mostrato, table());
            // The direction comes from the start position and stays the same through the motion,
            // even if the axis passes its target a little.
            Moto(m, true, p0 <= target);
        } while (NessunaInterruzione() && r == 0);
        Fine(m, true, mostrato, table());
        r = AttendiFineMotoMT(ModoAttesa, AsseMast, m.Finestra);
        if (Interrotto()) {
            FermaAsseMT(AsseMast);
            FermoMast = True;
            return;
        }
        if (r == 1) {
            FermoMast = True;
            return;
        }
    }
}

// Follows the same course as `MoveMast`, but also waits for the mast when it is enabled, offers
// the stall prompt and checks the position again after the axis comes to rest.
void MoveTable(MotoMT& m) {
    if (Interrotto())
        return;
    FermoTable = core::False;
    if (Simulato(false)) {
        MotoSimulato(m, false);
        return;
    }
    if (ControlloreConfigurato() == Controllore::Nessuno) {
        FermoTable = True;
        return;
    }
    if (m.Modo != ModoMuovi) {
        LetturaReale(m, false);
        return;
    }
    const int16_t target = m.TargetTable;
    const bool conMast = core::g::ParComuniRec.MastAbilitato == 1;
    const auto mast = [&] { return MostratoOppure(UltimaPosMast, -1000, m.TargetMast); };
    // Shared by the interrupted exits once the real motion is under way, so that the stop command
    // always goes out before the axis is marked at rest.
    const auto ferma = [] {
        FermaAsseMT(AsseTable);
        FermoTable = True;
    };
    if (target != UltimaPosTable && UltimaPosTable != -1000 && m.Finestra != nullptr) {
        VisualizzaMotoMT(false, target > UltimaPosTable, *m.Finestra);
        m.Finestra->PictureTab->hide();
        VisualizzaPosizioniMT(*m.Finestra, mast(), m.TargetMast, UltimaPosTable, target);
    }
    if (conMast && ApriDispositivoMT(Indirizzo(AsseMast), AsseMast) != 0)
        InviaComandoMT(DetComandoMoveMastMT(m.TargetMast), Indirizzo(AsseMast), AsseMast);
    if (ApriDispositivoMT(Indirizzo(AsseTable), AsseTable) == 0) {
        FermoTable = True;
        return;
    }
    // True makes the next round read the position and, if needed, send the command again; false
    // only resumes polling.
    bool interroga = true;
    bool daMuovere = false;
    int16_t p0 = 0;
    int16_t mostrato = target;
    for (;;) {
        if (interroga) {
            p0 = LeggiPosizione(AsseTable);
            if (Interrotto()) {
                ferma();
                return;
            }
            daMuovere = !Arrivato(p0, target);
            if (daMuovere) {
                InviaComandoMT(DetComandoMoveTableMT(target), Indirizzo(AsseTable), AsseTable);
                ScartaRispostaAnnunciata(AsseTable);
            }
            AttesaMT(AttesaPrimaDelPoll);
            if (m.Attendi != True)
                return;
        }
        int16_t rt = 0;
        int16_t rm = 1;
        do {
            if (m.Lettura == True)
                LetturaDuranteMoto(false);
            // 1 is neutral in the product below, so with the mast disabled the turntable alone
            // decides. With both axes, rt = 1 and rm = 0 give 0 and polling goes on.
            rm = 1;
            if (conMast) {
                rm = AttendiFineMotoMT(ModoAttesa, AsseMast, m.Finestra);
                // Tested before the turntable's wait because a fault left by the mast could
                // otherwise raise the turntable's prompt.
                if (Interrotto()) {
                    ferma();
                    return;
                }
            }
            rt = AttesaTableConSblocco(m);
            if (Interrotto()) {
                ferma();
                return;
            }
            mostrato = daMuovere ? PosLettaMT : target;
            UltimaPosTable = mostrato;
            Disegna(m, mast(), mostrato);
            Moto(m, false, p0 <= target);
        } while (NessunaInterruzione() && rt * rm == 0);
        Fine(m, false, mast(), mostrato);
        // Compared with the position last shown, not with the target, to see whether the table has
        // really settled. Shown 88 and now 92 differ by 4, more than the tolerance, so the round
        // starts over with a new read and, if still off target, a new command.
        const int16_t ora = LeggiPosizione(AsseTable);
        if (Interrotto()) {
            ferma();
            return;
        }
        if (!Arrivato(ora, mostrato)) {
            interroga = true;
            continue;
        }
        interroga = false;
        // The confirming wait does not go through the stall prompt. Only a result of 1 ends the
        // motion; otherwise polling resumes with the command already given.
        const int16_t r = AttendiFineMotoMT(ModoAttesa, AsseTable, m.Finestra);
        if (Interrotto()) {
            ferma();
            return;
        }
        if (r == 1) {
            FermoTable = True;
            return;
        }
    }
}

} // namespace masttable
