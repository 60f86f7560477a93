/*
 * Repairs the settings record in place, one stage after another, with the small clamp and default
 * helpers; the mode tab passed in selects the stages. The general stage runs before the receiver
 * stage because the LISN lines are judged by the accessory index that it has just repaired. The
 * Analyzer or Manual stage then works on fields whose limits depend on the receiver's input. The
 * display, positioner and network stages end the run in whatever tab.
 */
#include "settings/rules/check_par_comuni.h"

#include "core/globals.h"
#include "link/model_config.h"
#include "link/rbw_lists.h"
#include "link/setting_displays.h"
#include "link/vocabulary.h"
#include "settings/main_window_controls.h"
#include "settings/queue/initial_lists.h"
#include "settings/rules/check_par_comuni_rules.h"
#include "settings/rules/model_texts.h"
#include "settings/rules/sweep_detectors.h"
#include "settings/upper_calls.h"

#include <algorithm>

namespace settings {

namespace check {

namespace {

constexpr int16_t UltimoIndiceDinamica = int16_t(rxlink::TabDinamicaRx.size() - 1);
constexpr int16_t UltimoAncillare = 8;
constexpr int LunghezzaTestoBWIF = 20;

/// The last index of the level-unit names: a unit outside them, or one with no absolute
/// value, becomes dBµV.
void ControllaUnita(int16_t& unita) {
    constexpr int16_t UltimaUnita = int16_t(std::tuple_size_v<decltype(core::g::TabNomiUnita)> - 1);
    // The sign is dropped before the range test, so -1 becomes 1, while -32768, which has no
    // positive counterpart, takes the default 1.
    Assoluto(unita, int16_t(1));
    if (unita > UltimaUnita || unita < 0)
        unita = 1;
}

/// The LISN lines by model: a device can only switch the lines it has.
void ControllaLinee(std::array<int16_t, 4>& linee, int16_t accessorio) {
    enum { N, L1, L2, L3 };
    switch (accessorio) {
    case AncillareGeneral:
    case AncillareTableMast:
        linee.fill(0);
        break;
    case AncillareL2Zorvik:
    case AncillareL2LT52:
    case AncillareLN33:
    case AncillareL2TQ:
        // With two lines to choose from, exactly one must be on. Both off or both on falls back to
        // L1, so {0, 1, 1, 0} becomes {0, 1, 0, 0}.
        if (linee[L1] == linee[L2]) {
            linee[L1] = 1;
            linee[L2] = 0;
        }
        if (linee[N] == 1 || linee[L3] == 1)
            linee[N] = linee[L3] = 0;
        break;
    case AncillareL3Zorvik:
    case AncillareSWB9:
        // Exactly one of the four lines may be on; none, or two and more, falls back to N.
        if (std::count(linee.begin(), linee.end(), int16_t(1)) != 1) {
            linee.fill(0);
            linee[N] = 1;
        }
        break;
    default: // the antenna keeps its selections
        break;
    }
}

} // namespace

void ControllaParGenerali() {
    auto& par = core::g::ParComuniRec;
    Scelta(par.Dinamica, UltimoIndiceDinamica);
    // The hook is optional: while none is installed the reference level is left alone.
    if (upperCalls().LimitaRefLevel)
        upperCalls().LimitaRefLevel();
    Flag01(par.UscitaRF);
    // Has to come before the clamp below, which reads the generator's level limits.
    ImpLimitiLivGen(false);
    // Without a mode tab the limits were never set: nothing to clamp against.
    if (LivMinGenRx != 0 || LivMaxGenRx != 0)
        Limita(par.LivelloTG, LivMinGenRx, LivMaxGenRx);
    Flag01(par.Tracking);
    Limita(par.FreqTG, 0.00001, 50.0);
    Flag01(par.PulseLimiter);
    // Only the first four flags may be on; the rest of the array is forced to 0 whatever was
    // stored. The limit flags below follow the same scheme with six.
    for (size_t i = 0; i < par.FattoreOn.size(); ++i) {
        if (i <= 3)
            Flag01(par.FattoreOn[i]);
        else
            par.FattoreOn[i] = 0;
    }
    for (size_t i = 0; i < par.LimitOn.size(); ++i) {
        if (i <= 5)
            Flag01(par.LimitOn[i]);
        else
            par.LimitOn[i] = 0;
    }
    Scelta(par.Accessorio, UltimoAncillare);
    Flag01(par.Antenna[0]);
    Flag01(par.Antenna[1]);
    // At least one of the two antenna flags must stay on, so both off selects the first.
    if (par.Antenna[0] == 0 && par.Antenna[1] == 0)
        par.Antenna[0] = 1;
    ControllaUnita(par.UnitaMisura);
}

void ControllaParRicevitore() {
    auto& par = core::g::ParComuniRec;
    // An empty list means the receiver's bandwidths are not known: nothing to check against.
    if (!rxlink::ListaRBWRx.isEmpty() &&
        (par.IndiceBWIF < 0 || par.IndiceBWIF > rxlink::UltimoIdxRBW)) {
        // Index and text are replaced together so that they name the same bandwidth; the text is
        // cut or padded to exactly 20 characters.
        par.IndiceBWIF = 0;
        par.TestoBWIF = rxlink::ListaRBWRx.constFirst()
                            .left(LunghezzaTestoBWIF)
                            .leftJustified(LunghezzaTestoBWIF, QLatin1Char(' '));
    }
    Scelta(par.MinAtt, rxlink::UltimoIdxMinAtt);
    Scelta(par.Attenuatore, rxlink::UltimoIdxAttCombo);
    Flag01(par.Preselettore);
    Flag01(par.Preamplificatore);
    for (int16_t& linea : par.Linee)
        Flag01(linea);
    // Must follow the loop above: the line rules compare and count the flags as 0 or 1.
    ControllaLinee(par.Linee, par.Accessorio);
}

void ControllaParArchivio(bool sweepLockTicked) {
    auto& par = core::g::ParComuniRec;
    Limita(par.NumeroPicchi, 1, 100);
    Scelta(par.ColonnaDetMultiMK, 5);
    for (int16_t k = 0; k < int16_t(DetVisSweep.size()); ++k) {
        // Only an element that had to be repaired is passed on to the lock alignment; valid ones
        // cause no call.
        if (DetVisSweep[k] != 0 && DetVisSweep[k] != 1) {
            DetVisSweep[k] = 1;
            AllineaDetLock(k, sweepLockTicked);
        }
    }
    // One detector left alone selects them all; so does none, since every sweep view needs
    // at least one displayed detector.
    const auto spenti = std::count(DetVisSweep.begin(), DetVisSweep.end(), int16_t(0));
    if (spenti >= int(DetVisSweep.size()) - 1)
        SelTuttiDetSweep(sweepLockTicked);
}

void ControllaParVisualizzazione() {
    auto& par = core::g::ParComuniRec;
    // In the Click tab this is the accessory's only check: -3 becomes 3 and 12 becomes 8, whereas
    // the general stage, run first in the other tabs, turns both into 0.
    Assoluto(par.Accessorio, int16_t(0));
    Limita(par.Accessorio, 0, UltimoAncillare);
    // These flags hold True as -1, unlike the 0 or 1 flags below. A stored 1 becomes -1 in the
    // first two but 0 in the third, which accepts nothing except 0 and -1.
    VeroSeNonZero(par.SimboliPicchi);
    VeroSeNonZero(par.AvvisoSovrascrittura);
    ZeroSeNonVero(par.OrdinaPerData);
    Flag01(par.CancellaImpExp);
    Flag01(par.MetodoZF27);
    Flag01(par.BassoRumore);
    Flag01(par.GeneratoreImpulsi);
    Flag01(par.reserved4366);
    Flag01(par.BandaGenImp);
    Assoluto(par.ParGenImp4, int16_t(0));
    Limita(par.ParGenImp4, 0, rxlink::UltimoIndiceAttGenImp);
    // The default depends on the band flag repaired just above, and serves only for -32768. Other
    // values lose their sign and are clamped, so 0 becomes 1.
    Assoluto(par.ParGenImp3, int16_t(par.BandaGenImp == 0 ? 25 : 100));
    Limita(par.ParGenImp3, 1, 10000);
    Limita(par.ParGenImp1, 0, ListeFreqRipTQ70[0].size() - 1);
    Limita(par.ParGenImp2, 0, ListeFreqRipTQ70[1].size() - 1);
    // In the Manual tab the link has already been set from this field by now, with anything but 2
    // taken as link 1, so this repair agrees with what was sent.
    if (par.LinkMa != 1 && par.LinkMa != 2)
        par.LinkMa = 1;
    if (par.LinkAn != 1 && par.LinkAn != 2)
        par.LinkAn = 1;
    Flag01(par.PreAmpTQ70);
    ControllaUnita(par.UnitaTabella);
    Assoluto(par.PassoScroll, int16_t(0));
    Scelta(par.PassoScroll, 2);
    VeroSeNonZero(par.ControlloDimArchivio);
    ZeroSeNonVero(par.ModoZoom);
    Flag01(par.TimerSweep);
    Scelta(par.TriggerSweep, 2);
    // A timed start and a triggered start exclude each other.
    if (par.TimerSweep == 1 && par.TriggerSweep != 0)
        par.TimerSweep = par.TriggerSweep = 0;
    Limita(par.TempoTimerSweep, 1, 1800);
    Flag01(par.InsertionLoss);
    Limita(par.InsertionLossDefault, 0.0f, 100.0f);
}

} // namespace check

void ControllaParComuni(int16_t tab, bool sweepLockTicked) {
    // The tests are independent of each other: Click runs only the last three stages, and a tab
    // without a stage of its own gets the general one as well.
    if (tab != TabClick)
        check::ControllaParGenerali();
    if (tab == TabAnalyzer || tab == TabManual)
        check::ControllaParRicevitore();
    if (tab == TabAnalyzer)
        check::ControllaParAnalyzer();
    if (tab == TabManual)
        check::ControllaParManual();
    if (tab == TabSweepsArchive)
        check::ControllaParArchivio(sweepLockTicked);
    check::ControllaParVisualizzazione();
    check::ControllaParPosizionatore();
    ControllaParComETH();
}

} // namespace settings
