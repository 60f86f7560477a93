/*
 * Shows the battery state of the receiver and its extension unit, and asks the operator before a
 * run on a low battery. VisualizzaBatteria decides whether a refresh is due, takes a reading,
 * compares it with the texts kept in StatoBatteriaRec and passes each text to
 * VisualizzaBatMacchina, which turns it into caption, bars and colours. ConContBatteria repeats
 * that refresh while a prompt is open. ControllaBatteriaMT empties the indicators, refreshes once
 * and then judges the voltage from the text the indicators show, so those texts serve as data as
 * well as display.
 */
#include "settings/controls/battery.h"

#include "core/frm_msgbox_anc.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "link/error_display.h"
#include "link/status_queries.h"
#include "link/vocabulary.h"
#include "platform/clock.h"
#include "platform/deadline.h"
#include "platform/dialogs.h"
#include "platform/gemlot.h"
#include "platform/xp_frame.h"
#include "settings/controls/controls_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/rules/model_texts.h"

#include <QColor>
#include <chrono>
#include <cmath>

namespace settings {

namespace {

/// Seconds between two refreshes that nothing forces.
constexpr double IntervalloBatteriaS = 5;
constexpr int PeriodoCaricaMs = 300;
// Used both for the red colour and for the low-battery question, so the two agree. It is a float
// like the converted reading, so a text of "7.2" counts as low.
constexpr float LimiteBassaV = 7.2f;
constexpr float LimitePienaV = 7.9f;

const QString TestoCarica = QStringLiteral("***");
const QString MostraCarica = QStringLiteral("Charging");
const QString MostraPiena = QStringLiteral("FULL");

struct ColoriBatteria {
    QColor colore1;
    QColor colore2;
};
const ColoriBatteria ColoriCarica{{255, 255, 128}, {255, 255, 0}};
const ColoriBatteria ColoriBassa{{255, 128, 128}, {255, 0, 0}};
const ColoriBatteria ColoriMedia{{128, 255, 128}, {0, 255, 0}};
const ColoriBatteria ColoriPiena{{0, 0, 192}, {192, 255, 255}};
const ColoriBatteria ColoriGrigi{{64, 64, 64}, {255, 255, 255}};

double Orologio() {
    if (OrologioBatteria)
        return OrologioBatteria();
    return std::chrono::duration<double>(platform::clock().now()).count();
}

bool SenzaBatteria() {
    const auto& id = core::g::IdentitaRxRec;
    return id.ModelloLT52 != 0 || id.OEM60 != 0 || (id.TipoOEM >= 1 && id.TipoOEM <= 3) ||
           id.ModelloTQ60 != 0;
}

/// The caption of the receiver's frame: the front end's name or the receiver's.
QString NomeUnitaRx() {
    const auto& id = core::g::IdentitaRxRec;
    if (id.FrontEnd == 1 || id.FrontEnd == 3)
        return QStringLiteral("ZF27");
    return QStringLiteral("VR41") + (id.VarianteF != 0 ? "F" : "");
}

/// A frame without a window has nothing to show.
bool TitoloMostrato(const XPFrame* frame, const QString& caption) {
    // A null frame counts as a match; otherwise a missing frame would make VisualizzaBatteria
    // treat an unchanged reading as new each time.
    return frame == nullptr || frame->title() == caption;
}

void showFrame(XPFrame* frame, const QString& caption) {
    if (frame != nullptr) {
        frame->setTitle(caption);
        frame->setVisible(true);
    }
}

// Expects a non-null indicator; VisualizzaBatMacchina has tested it before it gets here.
void paintIndicator(Gemlot* indicatore, const ColoriBatteria& stato, bool colore) {
    const ColoriBatteria& c = colore ? stato : ColoriGrigi;
    indicatore->setColor1(c.colore1);
    indicatore->setColor2(c.colore2);
}

void clearIndicator(Gemlot* indicatore) {
    if (indicatore != nullptr) {
        indicatore->setChargingPeriod(0);
        indicatore->setCharging(false);
        indicatore->setDischarging(false);
        indicatore->setText(QString());
        indicatore->setLevel(0);
    }
}

/// The link's reset hides the frames; the readings inside them go too, so that a unit that
/// does not report again is not judged by an old reading.
void NascondiEAzzeraBatteria() {
    rxlink::NascondiBatteriaRx();
    clearIndicator(mw::BAT_VR41());
    clearIndicator(mw::BAT_VX23());
}

/// A unit is low when its indicator shows a voltage of at most 7.2 V; an indicator without a
/// reading says nothing about the battery.
bool isLow(const Gemlot* indicatore) {
    if (indicatore == nullptr)
        return false;
    const QString testo = indicatore->text();
    // These texts hold no voltage, so they must not reach the numeric comparison below.
    if (testo.isEmpty() || testo == MostraPiena || testo == MostraCarica)
        return false;
    return core::CSng(core::Val(testo)) <= LimiteBassaV;
}

// Asks whether the indicator would be visible if the main window were shown, so a hidden window
// alone does not make the unit count as absent, while a hidden frame around the indicator does.
bool isShown(const Gemlot* indicatore) {
    QWidget* finestra = core::mainwin::Window();
    return indicatore != nullptr && finestra != nullptr && indicatore->isVisibleTo(finestra);
}

// At least one flag must be true: with both false the text would name the extension unit.
QString DomandaBatteriaBassa(bool rxBassa, bool estBassa, const QString& nomeEstensione) {
    const QString coda = QStringLiteral(" battery low. Do you want to continue?");
    if (rxBassa && estBassa)
        return QStringLiteral("VR41 ") + QStringLiteral(" & ") + nomeEstensione + coda;
    if (rxBassa)
        return QStringLiteral("VR41") + coda;
    return nomeEstensione + coda;
}

} // namespace

void VisualizzaBatteria(bool colore, bool forza) {
    if (SenzaBatteria()) {
        SetShown(mw::Frmbattery(), false);
        return;
    }
    auto& stato = StatoBatteriaRec;
    // Zero means that no waiting time is running, so the interval test below is passed over.
    if (forza)
        stato.ProssimoAggiornamento = 0;
    const double adesso = Orologio();
    if (stato.ProssimoAggiornamento != 0 &&
        std::abs(stato.ProssimoAggiornamento - adesso) <= IntervalloBatteriaS)
        return;
    // Set before the receiver is asked, so a read that fails or is aborted starts a new waiting
    // time too.
    stato.ProssimoAggiornamento = Orologio() + IntervalloBatteriaS;

    // The TQ70's Analyzer stream carries the receiver's text; an aborted read gives nothing and
    // keeps the texts last shown.
    const std::optional<rxlink::BatteryReading> lettura =
        CurrentTab() == TabAnalyzer && core::g::IdentitaRxRec.ModelloTQ70 != 0
            ? rxlink::BatteryReading{BatteriaStreamTQ70, {}, 0}
            : rxlink::LeggiBatteriaRx(core::mainwin::Window());
    if (!lettura || core::g::AbortRx != 0) {
        SetShown(mw::Frmbattery(), false);
        return;
    }
    const QString& testoRx = lettura->primoValore;
    const QString& testoEstensione = lettura->secondoValore;
    const int16_t statoRx = lettura->stato;
    const QString nomeRx = NomeUnitaRx();
    const QString nomeEstensione = DetNomeModelloRx(false);
    // The same readings of the same units are not drawn again; another receiver or extension
    // unit with the same reading is named at once.
    if (!forza && testoEstensione == stato.TestoEstensione && testoRx == stato.TestoRx &&
        statoRx != 1 && (testoRx.isEmpty() || TitoloMostrato(mw::FrmbatteryVR41(), nomeRx)) &&
        (testoEstensione.isEmpty() || TitoloMostrato(mw::FrmbatteryVX23(), nomeEstensione)))
        return;

    SetShown(mw::Frmbattery(), true);
    // Each text is recorded even when empty, so the next comparison sees it, but an empty text
    // leaves its indicator and frame as they are.
    stato.TestoRx = testoRx;
    VisualizzaBatMacchina(testoRx, mw::BAT_VR41(), colore);
    if (!testoRx.isEmpty())
        showFrame(mw::FrmbatteryVR41(), nomeRx);
    stato.TestoEstensione = testoEstensione;
    VisualizzaBatMacchina(testoEstensione, mw::BAT_VX23(), colore);
    if (!testoEstensione.isEmpty())
        showFrame(mw::FrmbatteryVX23(), nomeEstensione);
}

void VisualizzaBatMacchina(const QString& testo, Gemlot* indicatore, bool colore) {
    if (testo.isEmpty() || indicatore == nullptr)
        return;
    // Tested before the conversion to a number, since this text stands for a state and not for a
    // voltage.
    if (testo == TestoCarica) {
        indicatore->setChargingPeriod(PeriodoCaricaMs);
        indicatore->setCharging(true);
        indicatore->setDischarging(false);
        indicatore->setText(MostraCarica);
        paintIndicator(indicatore, ColoriCarica, colore);
        return;
    }
    // Ends a charging display left by an earlier reading before the voltage is drawn.
    indicatore->setChargingPeriod(0);
    indicatore->setCharging(false);
    indicatore->setDischarging(false);
    const float volt = core::CSng(core::Val(testo));
    if (volt >= LimitePienaV) {
        // The caption replaces the voltage, so isLow has to know this word. The bars go straight
        // to the indicator's maximum instead of through DetLivelloBatteria.
        indicatore->setText(MostraPiena);
        indicatore->setLevel(indicatore->maxLevel());
        paintIndicator(indicatore, ColoriPiena, colore);
        return;
    }
    indicatore->setText(testo);
    // For example, "7.5" keeps its text, gets 6 bars and is green; "7.2" gets 3 bars and is red.
    indicatore->setLevel(DetLivelloBatteria(volt));
    paintIndicator(indicatore, volt <= LimiteBassaV ? ColoriBassa : ColoriMedia, colore);
}

// 7.0 V is one bar and each further tenth of a volt adds one, so 7.6 V gives 7. The scale goes on
// below that: 6.8 V gives -1.
int16_t DetLivelloBatteria(float volt) {
    const float livello = (volt - 7.0f) * 10.0f + 1.0f;
    return core::CIntOr(livello, 0);
}

void ConContBatteria() {
    const float release = rxlink::NumRelFWRx();
    double scadenza = Orologio() + IntervalloBatteriaS;
    do {
        platform::WaitMs(std::chrono::milliseconds(1));
        // The deadline is renewed before the refresh, so the time the refresh takes counts towards
        // the next interval. As the first deadline lies 5 s ahead, a prompt answered sooner causes
        // no refresh.
        if (Orologio() > scadenza) {
            scadenza = Orologio() + IntervalloBatteriaS;
            // The refresh is forced because this loop keeps its own interval. Older firmware is
            // only waited for.
            if (release >= core::g::SoglieFWTab[core::SogliaFWBatteria])
                VisualizzaBatteria(true, true);
        }
    } while (!core::g::TestoMsgBoxAnc.isEmpty());
}

bool ControllaBatteriaMT(float releaseFW) {
    if (core::g::IdentitaRxRec.ModelloTQ60 != 0 ||
        core::g::ParComuniRec.Accessorio != AncillareTableMast)
        return true;
    NascondiEAzzeraBatteria();
    bool rxBassa = false;
    bool estBassa = false;
    if (releaseFW >= core::g::SoglieFWTab[core::SogliaFWBatteria]) {
        // Forced, because the indicators have just been emptied: an unforced call could find the
        // reading equal to the one in StatoBatteriaRec and leave them blank.
        VisualizzaBatteria(true, true);
        rxBassa = isLow(mw::BAT_VR41());
        const auto* estensione = mw::BAT_VX23();
        // The extension unit counts only while its indicator is on show, which needs its frame
        // made visible again after the reset; the receiver is judged by its text alone.
        estBassa = isShown(estensione) && isLow(estensione);
    }
    if (!rxBassa && !estBassa)
        return true;
    const platform::MsgResult risposta =
        platform::dialogs().MsgBox(DomandaBatteriaBassa(rxBassa, estBassa, DetNomeModelloRx(false)),
                                   platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation,
                                   core::g::TitoloProgramma, core::mainwin::Window());
    // Only an explicit No stops the run; a different result lets it continue.
    return risposta != platform::MsgResult::No;
}

} // namespace settings
