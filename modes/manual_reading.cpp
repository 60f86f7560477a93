#include "modes/manual_reading.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "link/error_display.h"
#include "link/exchange.h"
#include "link/identification.h"
#include "link/main_window_controls.h"
#include "link/rbw_lists.h"
#include "link/rbw_names.h"
#include "link/setting_commands.h"
#include "link/status_queries.h"
#include "link/transport.h"
#include "link/vocabulary.h"
#include "link/waits.h"
#include "modes/main_window_controls.h"
#include "modes/manual_bars.h"
#include "modes/manual_data_log.h"
#include "modes/manual_filter.h"
#include "modes/manual_hold_history.h"
#include "modes/manual_max_hold.h"
#include "modes/manual_reading_state.h"
#include "modes/manual_reply.h"
#include "modes/panel_requests.h"
#include "modes/stream_input.h"
#include "settings/main_window_state.h"
#include "settings/queue/dispatch.h"
#include "settings/queue/initial_lists.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/model_checks.h"
#include "shell/colours/redraw_requests.h"
#include "shell/command_switches.h"
#include "shell/main_visibility.h"
#include "shell/mode_calls.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace modes {

namespace {

using core::False;
using core::True;

const QString EtichettaLettura = QStringLiteral("Read Detector");
/// Tries of a reading that fail quietly before the error frame shows.
constexpr int16_t RitentativiSilenziosi = 3;
/// Measurement readings refused in a row after which the plausibility check is skipped.
constexpr int16_t RifiutiMassimi = 10;
/// The detector reply comes 0.3 s after the query, plus what a slow IF filter adds.
constexpr float AttesaRispostaS = 0.3f;
/// Readings a changed receiver setting is kept for.
constexpr int16_t LettureDopoImp = 2;
/// Colour-cycling interval of "OVER RANGE", ms.
constexpr int CicloSovraScalaMs = 20;

QWidget* finestra() {
    return core::mainwin::Window();
}

bool abortito() {
    return core::g::AbortRx != False;
}

bool attivo(int16_t flag) {
    return flag != False;
}

/// The models whose switched input is sent again with the whole setting list.
bool ingressoDaReinviare() {
    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    return attivo(id.ModelloLT52) || (id.TipoOEM >= 1 && id.TipoOEM <= 3) ||
           settings::RicevitoreTQ();
}

rxlink::SecondiRx attesaRisposta() {
    const int indice = core::g::ParComuniRec.IndiceBWIF;
    const rxlink::SecondiRx extra = indice >= 0 && indice < rxlink::ListaRBWRx.size()
                                        ? rxlink::DetTimeOutExtraRBW(rxlink::ListaRBWRx.at(indice))
                                        : rxlink::SecondiRx{0};
    return extra + rxlink::SecondiRx{AttesaRispostaS};
}

QString interrogazione() {
    return shell::UsaQueryDETA > 0 ? QStringLiteral("#?DETA*") : QStringLiteral("#?DET*");
}

QString testoFrequenza() {
    const XPText* box = rxlink::mw::TBFreqMa();
    return box ? box->text() : QString();
}

/// The level span of the bars and the level at their foot, dB.
struct ScalaBarre {
    int16_t span = 0;
    int16_t base = 0;
};

ScalaBarre scalaBarre() {
    const auto& par = core::g::ParComuniRec;
    const auto& dinamiche = rxlink::TabDinamicaRx;
    const auto indice = static_cast<size_t>(
        std::clamp<int>(par.Dinamica, 0, static_cast<int>(dinamiche.size()) - 1));
    ScalaBarre s;
    s.span = static_cast<int16_t>(dinamiche[indice].Valore + 2);
    s.base = core::CIntOr(static_cast<float>(par.RefLevel) - static_cast<float>(s.span % 5) / 2,
                          par.RefLevel);
    return s;
}

/// "OVER RANGE" over the bars: shown, cycling its colours from the first reading that reports
/// over-range, and brought to the front; hidden and still otherwise.
void mostraSovraScala(bool sovra) {
    StatoLetturaMaRec& stato = StatoLetturaMa;
    QWidget* etichetta = mw::LBOverRange();
    if (sovra) {
        if (etichetta)
            etichetta->show();
        if (!attivo(stato.SovraScalaMostrata)) {
            stato.SovraScalaMostrata = True;
            if (etichetta)
                etichetta->setProperty("TimerColore", CicloSovraScalaMs);
        }
        if (etichetta)
            etichetta->raise();
        return;
    }
    if (etichetta)
        etichetta->hide();
    stato.SovraScalaMostrata = False;
    if (etichetta)
        etichetta->setProperty("TimerColore", 0);
}

/// A new frequency or new columns start the next record with the heading line.
void intestazioneLog() {
    const QString frequenza = testoFrequenza();
    if (frequenza != shell::UltimaFreqLogMa || shell::IntestLogMa != shell::LoggedHeadingMa) {
        shell::LoggedHeadingMa = shell::IntestLogMa;
        shell::UltimaFreqLogMa = frequenza;
        shell::ScriviIntestLogMa = True;
    }
    shell::RigaLogMa.clear();
}

/// A record on request, then one of the timed log when it is due.
void registroDati() {
    if (attivo(shell::LogDataOraMa)) {
        shell::LogDataOraMa = False;
        SalvaFileLogDataManual();
    }
    const auto& par = core::g::ParComuniRec;
    if (par.LogDatiMa != 1)
        return;
    const double adesso = ClockSeconds();
    if (adesso <= shell::ProssimoLogMa)
        return;
    if (shell::ProssimoLogMa == -1)
        shell::ScriviIntestLogMa = True;
    shell::ProssimoLogMa = adesso + par.TempoLogDatiMa;
    SalvaFileLogDataManual();
}

/// The chosen detectors' levels of a measurement reading; the others stay without a value.
void livelliMisuraMT(const QString& risposta) {
    for (int16_t i = 0; i < NumDetMa; ++i) {
        const auto k = static_cast<size_t>(i);
        if (DetSelMT[k] == 1)
            LivelliMisuraMT[k] = LivelloMisuraMT(
                TestoCampoDet(static_cast<int16_t>(i + 1), risposta), settings::ValoreFactMa);
    }
}

/// A receiver setting changed: the bars keep their picture for two readings.
void contaLettureDopoImp() {
    if (!attivo(settings::ConservaTracce))
        return;
    if (++settings::ContaLettDopoImp >= LettureDopoImp) {
        settings::ConservaTracce = False;
        settings::ContaLettDopoImp = 0;
    }
}

/// One call of `LeggiPQPRA`: its tries, which start again from the re-initialisation with the
/// retry count kept.
class LetturaManuale {
public:
    explicit LetturaManuale(bool misura)
        : misura_(misura), geometria_(GeometriaMaxHold(core::g::ParComuniRec.MaxHoldTimeMa)) {}

    void esegui() {
        while (tentativo() == Esito::Ritenta) {
        }
    }

private:
    enum class Esito { Fine, Ritenta };

    Esito tentativo();
    Esito fallito();
    void reinizializza();
    bool applicaImpostazioni();
    bool leggiCampi(const QString& risposta, int16_t modoFiltro, const std::vector<int16_t>& ids,
                    const ScalaBarre& scala, int16_t att, bool ridisegna, bool impulso,
                    Esito& esito);
    float valoreMaxHold(int16_t det, float livello);

    const bool misura_;
    const GeometriaMaxHoldRec geometria_;
    int16_t tentativi_ = 0;
};

LetturaManuale::Esito LetturaManuale::fallito() {
    if (tentativi_ < RitentativiSilenziosi && !abortito()) {
        ++tentativi_;
        return Esito::Ritenta;
    }
    rxlink::VisualizzaErroreRx(finestra(), EtichettaLettura, true);
    if (abortito()) {
        rxlink::VisualizzaErroreRx(finestra(), EtichettaLettura, false);
        return Esito::Fine;
    }
    return Esito::Ritenta;
}

void LetturaManuale::reinizializza() {
    if (!attivo(settings::RichiestaImpIniziale))
        return;
    const int16_t ingresso = core::g::IdentitaRxRec.Ingresso;
    if (ingressoDaReinviare() && (ingresso == 1 || ingresso == 2)) {
        rxlink::InviaStopSweepRx();
        rxlink::Delay(0.1f);
        rxlink::SvuotaBufferRx();
        rxlink::ImpostaCondRadRx(finestra(), ingresso == 2 ? 1 : 0);
    }
    settings::ImpoInizMa();
    settings::RichiestaImpIniziale = False;
}

/// Steps 2 to 4 of a try: the pending settings, a new layout of the bars, a panel load or save.
/// True when the bars are to be drawn afresh.
bool LetturaManuale::applicaImpostazioni() {
    bool ridisegna = false;
    if (attivo(shell::PrimaLetturaMa)) {
        shell::PrimaLetturaMa = False;
        ridisegna = true;
        SvuotaStoriaMaxHold(StatoLetturaMa);
    } else if (settings::CodaImpRx.Voci.front().Slot > 0) {
        ridisegna = true;
        settings::EseguiImpManual();
        rxlink::Delay(0.05f);
    }
    // A dispatch run elsewhere (the mast-table moves) asks for the redraw this way.
    if (attivo(settings::RidisegnaBarMeter)) {
        settings::RidisegnaBarMeter = False;
        ridisegna = true;
    }
    if (attivo(shell::RichiestaRiordinoMa)) {
        shell::RichiestaRiordinoMa = False;
        SistemaBarreEdEtichette();
        PosizionaLBETaccheProrogressBar();
        ridisegna = true;
    }
    CheckLoadMa();
    CheckSaveMa();
    return ridisegna;
}

float LetturaManuale::valoreMaxHold(int16_t det, float livello) {
    if (core::g::ParComuniRec.ModoMisuraMa == 1)
        return MaxHoldInfValori[static_cast<size_t>(det)];
    if (geometria_.LettureSlot != 0)
        return AggiornaStoriaMaxHold(StatoLetturaMa, geometria_, det, livello);
    return livello;
}

/// Each detector read in bar order: its text into the log line, its level and max hold to its
/// bar. False when the reading ends here, with `esito` saying whether it starts again.
bool LetturaManuale::leggiCampi(const QString& risposta, int16_t modoFiltro,
                                const std::vector<int16_t>& ids, const ScalaBarre& scala,
                                int16_t att, bool ridisegna, bool impulso, Esito& esito) {
    StatoLetturaMaRec& stato = StatoLetturaMa;
    for (int16_t det : ids) {
        if (det < 0 || det >= NumDetMa || !DetLettoNelModo(modoFiltro, det))
            continue;
        const QString testo = TestoCampoDet(static_cast<int16_t>(det + 1), risposta);
        shell::RigaLogMa += QLatin1Char('\t') + testo;
        if (testo == rxlink::RispostaErroreRx) {
            settings::RichiestaImpIniziale = True;
            esito = fallito();
            return false;
        }
        const float livello = LivelloCampoDet(testo);
        rxlink::VisualizzaErroreRx(finestra(), EtichettaLettura, false);
        // A detector option clicked meanwhile: the bars of this reading are no longer the ones
        // shown.
        if (attivo(settings::CambioDetMaPendente)) {
            esito = Esito::Fine;
            return false;
        }
        const auto k = static_cast<size_t>(det);
        float& valore = stato.ValoreMaxHoldMa[k];
        valore = valoreMaxHold(det, livello);
        DisegnaProrogressBar(valore, stato.ValorePrecMa[k], livello, det, scala.span, scala.base,
                             att, ridisegna, impulso);
        stato.ValorePrecMa[k] = valore;
    }
    return true;
}

LetturaManuale::Esito LetturaManuale::tentativo() {
    reinizializza();
    bool ridisegna = applicaImpostazioni();

    const QString risposta =
        rxlink::InviaComandoRx(finestra(), attesaRisposta(), interrogazione(), true);
    AggiornaPBGrandiHTMa(risposta);
    if (risposta == rxlink::RispostaErroreRx)
        return fallito();
    rxlink::VisualizzaErroreRx(finestra(), EtichettaLettura, false);
    mostraSovraScala(risposta.contains(QLatin1String("OVER")));
    const ScalaBarre scala = scalaBarre();

    StatoLetturaMaRec& stato = StatoLetturaMa;
    const std::optional<int16_t> letta = rxlink::LeggiAttRx(finestra());
    if (abortito() || !letta) {
        rxlink::VisualizzaErroreRx(finestra(), EtichettaLettura, false);
        return Esito::Fine;
    }
    const int16_t att = *letta;
    if (att != stato.AttPrecMa) {
        ridisegna = true;
        stato.AttPrecMa = att;
        PosizionaLBETaccheProrogressBar();
    }

    ++stato.LettureInSlot;
    bool impulso = false;
    AggiornaBarreTemp(impulso);
    LivelliMisuraMT.fill(LivelloMTVuoto);
    const int16_t modoFiltro = FiltroRead();
    std::vector<int16_t> ids;
    DeterminaIDDetSelMa(ids, modoFiltro);

    if (misura_ && settings::TentativiDetMa <= RifiutiMassimi) {
        if (!ControllaDetUguali(risposta)) {
            ++settings::TentativiDetMa;
            rxlink::Delay(core::g::ParComuniRec.HoldTimeMa / 1000 * 1.1f);
            return Esito::Ritenta;
        }
        settings::TentativiDetMa = 0;
    }

    intestazioneLog();
    Esito esito = Esito::Fine;
    if (!leggiCampi(risposta, modoFiltro, ids, scala, att, ridisegna, impulso, esito))
        return esito;

    registroDati();
    if (misura_ && settings::StatoStep2MT > 0)
        livelliMisuraMT(risposta);
    AvanzaSlotMaxHold(stato, geometria_, ids);
    contaLettureDopoImp();
    return Esito::Fine;
}

} // namespace

void LeggiPQPRA(bool misura) {
    LetturaManuale(misura).esegui();
}

void AggiornaBarreTemp(bool& impulso) {
    const double adesso = ClockSeconds();
    if (adesso < ProssimoImpulsoBarre)
        return;
    ProssimoImpulsoBarre = adesso + 1;
    impulso = true;
}

} // namespace modes
