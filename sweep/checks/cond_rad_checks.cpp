/*
 * Finds out before a sweep whether the scan table mixes ranges on both sides of 30 MHz, and guides
 * the user through the unit switching that a row needs. `ControllaCondRadScanTab` answers for the
 * whole table. `ControlloRigaPerRigaST` takes one row through steps: read the configuration,
 * prompt, reopen the link, test for an abort, check the range. The choice of input and prompt lies
 * in `DetPreparazioneRiga`, which works on its arguments alone. `IngressoRigaST` carries the
 * chosen input from one call to the next, and `AbortRx` is how a failure or a Cancel on the link
 * question ends the run.
 */
#include "sweep/checks/cond_rad_checks.h"

#include "core/globals.h"
#include "core/identity_rec.h"
#include "core/main_window.h"
#include "core/scan_tab_rec.h"
#include "link/identification.h"
#include "platform/dialogs.h"
#include "scantab/main_window_controls.h"
#include "settings/rules/model_texts.h"
#include "sweep/checks/check_messages.h"
#include "sweep/checks/factor_programming.h"
#include "sweep/checks/range_checks.h"

namespace sweep {

namespace {

using core::False;
using core::True;
constexpr double Limite30 = 30;
constexpr double Limite3000 = 3000;
constexpr double Limite6000 = 6000;
constexpr double Limite18000 = 18000;
constexpr int16_t IngressoCondotto = 1;
constexpr int16_t IngressoRadiato = 2;
constexpr int16_t TipoVX23 = 0;
constexpr int16_t TipoVX28 = 2;
// Compared with the result of `ControllaFstartFstopScanTab`, not with the answer of a box shown
// here.
constexpr int16_t RispostaRetry = 4;
constexpr int16_t RispostaCancel = 2;

bool Vero(int16_t flag) {
    return flag != 0;
}

/// Q1: Retry true, Cancel false.
bool ChiediRiprovaLink() {
    return platform::dialogs().MsgBox(QStringLiteral("Cannot find VR41 / VX23") + QChar(13) +
                                          QStringLiteral(" on the USB bus."),
                                      platform::MsgButtons::RetryCancel,
                                      platform::MsgIcon::Exclamation,
                                      QString()) == platform::MsgResult::Retry;
}

void LeggiConfigurazione() {
    core::g::EstensioneRxRec.EstensionePresente = rxlink::LeggiConfigRx(core::mainwin::Window());
}

/// After the link is open again: the configuration and the correction factors; false when the
/// factors could not be stored.
bool RiprendiRicevitore() {
    LeggiConfigurazione();
    // Starts as True, so only a False written by `ImpostaCFSweep` counts as a failure.
    int16_t ok = True;
    ImpostaCFSweep(ok);
    return ok != False;
}

// Goes through the button, so the stop takes the same path as a click by the user.
void FermaSweep() {
    if (XPButton* esegui = scantab::mw::CMBExecuteSweep())
        esegui->click();
}

} // namespace

// One matching mark is enough. The TQ60 and TQ70 models count only together with `opt1TQ` equal to
// 1, and `ComandiLinkFW` must equal True exactly, while the other flags need only be nonzero.
bool NessunaCommutazione(const core::IdentitaRxRec& id, int16_t opt1TQ) {
    return Vero(id.Famiglia30P) || Vero(id.Opzione03P) || Vero(id.Opzione60P) || Vero(id.OEM60) ||
           id.TipoOEM >= 1 || Vero(id.ModelloLT52) || Vero(id.LT52Var00) || Vero(id.LT52Var01) ||
           Vero(id.LT52Var02) || Vero(id.LT52Var03) || id.FrontEnd > 0 ||
           id.ComandiLinkFW == True ||
           ((Vero(id.ModelloTQ60) || Vero(id.ModelloTQ70)) && opt1TQ == 1);
}

// Rows with a start of 0 are unused and skipped. Rows 0.15 to 30 and 30 to 1000 give two used, one
// conducted and one radiated, so the table is mixed. An empty table compares 0 with 0 and counts
// as not mixed.
bool ScanTabNonMista(const core::ScanTabRec& tab) {
    int usate = 0;
    int condotte = 0;
    int radiate = 0;
    int aCavallo = 0;
    for (const core::ScanTabRangeRec& riga : tab.RigheScanTab) {
        if (riga.FreqStartRiga == 0)
            continue;
        const double start = riga.FreqStartRiga;
        const double stop = riga.FreqStopRiga;
        ++usate;
        // The limit belongs to both sides: a row from 30 to 30 is counted as conducted and as
        // radiated, and so fits either kind of table.
        if (start <= Limite30 && stop <= Limite30)
            ++condotte;
        if (start >= Limite30 && stop >= Limite30)
            ++radiate;
        if (start < Limite30 && stop > Limite30)
            ++aCavallo;
    }
    if (condotte == usate || radiate == usate)
        return true;
    // A row across 30 MHz is refused by the range check, which then runs as for an unmixed
    // table; the question would come too early.
    return aCavallo > 0;
}

void ControllaCondRadScanTab(int16_t& notMixed) {
    const bool nonMista = NessunaCommutazione(core::g::IdentitaRxRec, core::g::Opt1TQ) ||
                          ScanTabNonMista(core::g::ScanTabRec);
    notMixed = nonMista ? True : False;
}

// The tests run from the most definite case down. A row 30 to 1000 with no extension gives the
// radiated input and P2; 1000 to 5000 with a VX23 gives P3; 7000 to 18000 with a VX28 gives no
// prompt.
PreparazioneRiga DetPreparazioneRiga(double start, double stop, int16_t presente, int16_t tipo,
                                     bool comandiLink, int16_t ingressoPrecedente) {
    PreparazioneRiga p;
    const bool attaccata = presente != 0;
    if (start <= Limite30 && stop <= Limite30) {
        p.ingresso = IngressoCondotto;
        // Asks for exactly 1, whereas `attaccata` below accepts any nonzero value.
        if (presente == 1)
            p.prompt = PromptCondRad::P1;
        return p;
    }
    const bool banda6000 = start >= Limite30 && stop <= Limite6000;
    const bool banda18000 = start >= Limite6000 && stop <= Limite18000;
    // A row that fits no single band, such as 20 to 100 or 5000 to 7000, comes back without an
    // input or a prompt; the caller then goes on to the range check.
    if (!banda6000 && !banda18000)
        return p;
    // With link commands and the radiated input already in use the row needs nothing more, and the
    // caller skips the range check as well.
    if (comandiLink && ingressoPrecedente == IngressoRadiato) {
        p.pronta = true;
        return p;
    }
    p.ingresso = IngressoRadiato;
    if (banda18000) {
        if (!(attaccata && tipo == TipoVX28))
            p.prompt = PromptCondRad::P4;
        return p;
    }
    // A stop of exactly 3000 still belongs to the lower part and gives P2.
    const PromptCondRad perStop = stop <= Limite3000 ? PromptCondRad::P2 : PromptCondRad::P3;
    if (!attaccata) {
        p.prompt = perStop;
        return p;
    }
    // A VX23 is enough up to 3000. A VX28 gets a prompt over the whole band, and other types get
    // none.
    switch (tipo) {
    case TipoVX23:
        p.prompt = stop <= Limite3000 ? PromptCondRad::Nessuno : PromptCondRad::P3;
        break;
    case TipoVX28:
        p.prompt = perStop;
        break;
    default:
        break;
    }
    return p;
}

// Only P1 uses `modello`; the other prompts share one text and differ in the unit named. `Nessuno`
// gives an empty string.
QString TestoPromptCondRad(PromptCondRad prompt, const QString& modello) {
    const QChar cr(13);
    const auto accendi = [cr](const QString& unita) {
        return QStringLiteral("Switch OFF VR41.") + cr +
               QStringLiteral("Switch ON the extension unit (") + unita + QStringLiteral("),") +
               cr +
               QStringLiteral("wait a couple of seconds, then switch back ON VR41 and click OK.");
    };
    switch (prompt) {
    case PromptCondRad::P1:
        return QStringLiteral("             Switch OFF VR41 and ") + modello + cr +
               QStringLiteral("Then switch back ON VR41 only and click OK.");
    case PromptCondRad::P2:
        return accendi(QStringLiteral("VX23 or VX26"));
    case PromptCondRad::P3:
        return accendi(QStringLiteral("VX26"));
    case PromptCondRad::P4:
        return accendi(QStringLiteral("VX28"));
    case PromptCondRad::Nessuno:
        break;
    }
    return QString();
}

void ControlloRigaPerRigaST(int16_t& row) {
    if (row < 0 || row >= core::ScanTabRec::Righe)
        return;
    const core::ScanTabRangeRec& riga = core::g::ScanTabRec.RigheScanTab[size_t(row)];
    enum class Passo { Tentativo, ApriLink, Abort, ControllaRiga };
    Passo passo = Passo::Tentativo;
    // Remembers whether this attempt asked for a switch; it decides where a Retry goes when the
    // link fails to open.
    bool promptMostrato = false;
    // The link did not open: Retry goes back to it after a prompt, else on to the abort test;
    // false on Cancel, which aborts the run.
    const auto riprovaLink = [&] {
        if (!ChiediRiprovaLink()) {
            core::g::AbortRx = True;
            return false;
        }
        passo = promptMostrato ? Passo::ApriLink : Passo::Abort;
        return true;
    };
    for (;;) {
        switch (passo) {
        case Passo::Tentativo: {
            // Read again at each attempt, because the user may have switched units since the last
            // one.
            LeggiConfigurazione();
            const QString modello = settings::DetNomeModelloRx(false);
            const core::EstensioneRxRec& est = core::g::EstensioneRxRec;
            const PreparazioneRiga p = DetPreparazioneRiga(
                riga.FreqStartRiga, riga.FreqStopRiga, est.EstensionePresente, est.TipoEstensione,
                core::g::IdentitaRxRec.ComandiLinkFW == True, IngressoRigaST);
            if (p.pronta)
                return;
            // 0 means no input was chosen, and the one stored by an earlier row is kept.
            if (p.ingresso != 0)
                IngressoRigaST = p.ingresso;
            promptMostrato = p.prompt != PromptCondRad::Nessuno;
            if (promptMostrato)
                MessaggioControllo(TestoPromptCondRad(p.prompt, modello),
                                   platform::MsgIcon::Information);
            // The prompts have the receiver switched off and on, so the link must be opened again
            // before going on.
            passo = promptMostrato ? Passo::ApriLink : Passo::Abort;
            break;
        }
        case Passo::ApriLink:
            if (rxlink::ApriLinkRx(false)) {
                if (!RiprendiRicevitore()) {
                    core::g::AbortRx = True;
                    return;
                }
                // The link is open and the factors are stored; the abort test still comes before
                // the range check.
                passo = Passo::Abort;
            } else if (!riprovaLink()) {
                return;
            }
            break;
        case Passo::Abort:
            if (core::g::AbortRx != False)
                return;
            passo = Passo::ControllaRiga;
            break;
        case Passo::ControllaRiga: {
            // Local copies limit the check to this one row and keep `row` unchanged, whatever
            // comes back in the arguments.
            int16_t nonMista = True;
            int16_t prima = row;
            int16_t ultima = row;
            int16_t risultato = RangeOk;
            ControllaFstartFstopScanTab(nonMista, prima, ultima, risultato);
            if (risultato == RispostaRetry) {
                // Once the link opens, the row starts again from the configuration. If it does
                // not, `riprovaLink` has already set the next step, or the run is aborted.
                if (rxlink::ApriLinkRx(false))
                    passo = Passo::Tentativo;
                else if (!riprovaLink())
                    return;
                break;
            }
            // Cancel stops the sweep; any result other than Retry ends the work on this row.
            if (risultato == RispostaCancel)
                FermaSweep();
            return;
        }
        }
    }
}

} // namespace sweep
