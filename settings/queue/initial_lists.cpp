#include "settings/queue/initial_lists.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "link/rbw_lists.h"
#include "settings/main_window_controls.h"
#include "settings/queue/pending_queue.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace settings {

namespace {

/// Values by slot number, index 0 unused; a slot left without a value is queued as an empty
/// text, which the dispatchers skip.
class ListaIniziale {
public:
    explicit ListaIniziale(int16_t ultimoSlot)
        : valori_(static_cast<size_t>(std::max<int16_t>(ultimoSlot, 0)) + 1) {}

    /// A slot that the mode did not number (0) or numbered beyond the list is ignored.
    void Imposta(int16_t slot, ValoreImp valore) {
        if (slot >= 1 && static_cast<size_t>(slot) < valori_.size())
            valori_[static_cast<size_t>(slot)] = std::move(valore);
    }

    /// Replaces the queue with one entry per slot number, in ascending order.
    void Accoda() const {
        AzzeraCodaImpRx();
        for (size_t n = 1; n < valori_.size(); ++n)
            AccodaImpRx(static_cast<int16_t>(n), valori_[n].value_or(QString()));
    }

private:
    std::vector<std::optional<ValoreImp>> valori_;
};

/// The first item of `scelte` set to 1, or no value.
template <size_t N> std::optional<int16_t> PrimaScelta(const std::array<int16_t, N>& scelte) {
    for (size_t i = 0; i < N; ++i)
        if (scelte[i] == 1)
            return static_cast<int16_t>(i);
    return std::nullopt;
}

/// Line and polarisation by the ancillary; each keeps the mode's default when nothing is
/// chosen.
void ImpostaLineaEPolarizzazione(ListaIniziale& lista, int16_t predefinito) {
    const auto& par = core::g::ParComuniRec;
    const auto& t = TabIDParRx;
    lista.Imposta(t.IDParLineSwitch, predefinito);
    lista.Imposta(t.IDParVHSwitch, predefinito);
    if (par.Accessorio == 3) {
        if (const auto scelta = PrimaScelta(par.Antenna))
            lista.Imposta(t.IDParVHSwitch, *scelta);
    } else if (par.Accessorio == 5) {
        // The mast-table move takes the line slot's own number as its position value.
        lista.Imposta(t.IDParLineSwitch, t.IDParLineSwitch);
    } else if (const auto scelta = PrimaScelta(par.Linee)) {
        lista.Imposta(t.IDParLineSwitch, *scelta);
    }
}

/// Repetition frequency of the pulse generator, for its two slots. A pending isolated-pulse
/// entry at the head of the queue survives the re-initialisation.
std::optional<ValoreImp> FreqRipIniziale() {
    const ImpPendenteRec& testa = CodaImpRx.Voci.front();
    if (testa.Slot >= 1 && testa.Slot == TabIDParRx.IDParFreqRip2TQ70)
        return testa.Valore;
    const auto& par = core::g::ParComuniRec;
    if (par.ParGenImp3 != -1)
        return par.ParGenImp3;
    const int16_t banda = par.BandaGenImp;
    if (banda != 0 && banda != 1)
        return std::nullopt;
    const QStringList& elenco = ListeFreqRipTQ70[static_cast<size_t>(banda)];
    const int16_t indice = banda == 0 ? par.ParGenImp1 : par.ParGenImp2;
    if (indice < 0 || indice >= elenco.size())
        return std::nullopt;
    return core::Val(elenco[indice]);
}

/// The values both modes queue alike.
void ImpostaComuni(ListaIniziale& lista) {
    const auto& par = core::g::ParComuniRec;
    const auto& t = TabIDParRx;
    lista.Imposta(t.IDParAtt, par.Attenuatore);
    lista.Imposta(t.IDParMinAtt, par.MinAtt);
    lista.Imposta(t.IDParDinamica, par.Dinamica);
    lista.Imposta(t.IDParRefLevel, par.RefLevel);
    lista.Imposta(t.IDParPresel, par.Preselettore);
    lista.Imposta(t.IDParPreAmp, par.Preamplificatore);
    lista.Imposta(t.IDParPulseLim, par.PulseLimiter);
    lista.Imposta(t.IDParRFOut, par.UscitaRF);
    lista.Imposta(t.IDParLivello, par.LivelloTG);
    lista.Imposta(t.IDParTracking, par.Tracking);
    lista.Imposta(t.IDParTGFreq, par.FreqTG);
    lista.Imposta(t.IDParUnit, par.UnitaMisura);
    lista.Imposta(t.IDParLimit, int16_t{0});
    lista.Imposta(t.IDParFiltroZF27, par.FiltroZF27);
    lista.Imposta(t.IDParAntennaZF27, par.AntennaZF27);
    lista.Imposta(t.IDParGenPulTQ70, par.GeneratoreImpulsi);
    lista.Imposta(t.IDParBandaTQ70, par.BandaGenImp);
    lista.Imposta(t.IDParAttGenPulTQ70, par.ParGenImp4);
    lista.Imposta(t.IDParDisplayTQ70, par.PreAmpTQ70);
    if (const auto freqRip = FreqRipIniziale()) {
        lista.Imposta(t.IDParFreqRipTQ70, *freqRip);
        lista.Imposta(t.IDParFreqRip2TQ70, *freqRip);
    }
}

/// The Analyzer bandwidth: a newer receiver takes its own code from the list it reported; an
/// index outside that list leaves the slot without a value.
std::optional<int16_t> BWIFInizialeAn() {
    const auto& id = core::g::IdentitaRxRec;
    const int16_t indice = core::g::ParComuniRec.IndiceBWIF;
    if (id.ModelloTQ60 == core::True || id.ModelloTQ70 == core::True) {
        const QList<int16_t>& codici = rxlink::ListaRBWTQ.Codici;
        if (indice < 0 || indice >= codici.size())
            return std::nullopt;
        return codici[indice];
    }
    return rxlink::DetCodiceRBW(indice, CurrentTab());
}

} // namespace

void ImpoInizAn() {
    const auto& par = core::g::ParComuniRec;
    const auto& t = TabIDParRx;
    ListaIniziale lista(t.IDParDisplayTQ70);
    if (const auto bwif = BWIFInizialeAn())
        lista.Imposta(t.IDParBWIF, *bwif);
    ImpostaComuni(lista);
    lista.Imposta(t.IDParFStart, par.FreqStartAn);
    lista.Imposta(t.IDParFStop, par.FreqStopAn);
    lista.Imposta(t.IDParHoldTime, par.HoldTimeAn);
    // The Analyzer detector is queued one above its stored index, as its option queues it.
    lista.Imposta(t.IDParDetectorAn, static_cast<int16_t>(par.DetectorAn + 1));
    lista.Imposta(t.IDParCF, int16_t{0});
    lista.Imposta(t.IDParWaterfall, int16_t{0});
    ImpostaLineaEPolarizzazione(lista, -1);
    lista.Accoda();
}

void ImpoInizMa() {
    const auto& par = core::g::ParComuniRec;
    const auto& t = TabIDParRx;
    ListaIniziale lista(t.IDParDisplayTQ70);
    lista.Imposta(t.IDParFrequenzaMa, par.FreqMa);
    lista.Imposta(t.IDParBWIF, rxlink::DetCodiceRBW(par.IndiceBWIF, CurrentTab()));
    ImpostaComuni(lista);
    lista.Imposta(t.IDParVolume, par.VolumeMa);
    lista.Imposta(t.IDParMaxHoldMa, par.MaxHoldTimeMa);
    lista.Imposta(t.IDParDetectorMa, par.DetectorMa);
    lista.Imposta(t.IDParSwitchDem, par.DemodulatoreMa);
    lista.Imposta(t.IDParFattoreMa, int16_t{0});
    lista.Imposta(t.IDParStepFreqMa, par.StepFreqMa);
    lista.Imposta(t.IDParHoldTime, par.HoldTimeMa);
    lista.Imposta(t.IDParBarreMa, int16_t{0});
    lista.Imposta(t.IDParImmagineMa, int16_t{0});
    lista.Imposta(t.IDParCF, par.SommaFattori);
    lista.Imposta(t.IDParMaxHoldInf, int16_t{0});
    lista.Imposta(t.IDParHighDynTQ70, int16_t{0});
    ImpostaLineaEPolarizzazione(lista, 0);
    lista.Accoda();
}

} // namespace settings
