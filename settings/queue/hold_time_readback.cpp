/*
 * Asks the receiver which hold time it really uses and brings the stored settings and the screen
 * into line with it. Manual, Analyzer and sweep each have their own function: Manual may send its
 * value again before giving in, Analyzer can use a value already reported, and sweep updates a row
 * of the scan table and saves the header. Manual and Analyzer share LeggiHoldTimeMs, while sweep
 * parses the reply itself by stricter rules. The last two functions turn the chosen detector into
 * its letter and mask.
 */
#include "settings/queue/hold_time_readback.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "link/freq_limits.h"
#include "link/setting_commands.h"
#include "link/setting_displays.h"
#include "link/status_queries.h"
#include "link/vocabulary.h"
#include "link/waits.h"
#include "platform/xp_option.h"
#include "platform/xp_text.h"
#include "settings/controls/controls_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/queue/manual_appliers.h"
#include "settings/queue/working_panel.h"
#include "settings/rules/model_checks.h"
#include "settings/upper_calls.h"

#include <QVariant>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace settings {

namespace {

/// The grid column of the hold time in `GridScanTab`; its row 0 holds the titles.
constexpr int16_t kColonnaHoldTimeGrid = 5;
// Three readings leave room for two repeats of the setting.
constexpr int kLettureMaxMa = 3;

QWidget* Form() {
    return core::mainwin::Window();
}

/// The band record of the receiver's own range or of its extension unit.
const rxlink::LimFreqModelloRec& RecordBanda() {
    const int indice = core::g::EstensioneRxRec.EstensionePresente == 1 ? 1 : 0;
    return rxlink::LimitiFreqRxTab[indice];
}

/// The hold time in use as the receiver reports it, ms. No value when it has none to report
/// ("-"), and none either after an abort or for a reply without a number, so that a silent or
/// garbled receiver never overwrites the stored hold time.
std::optional<float> LeggiHoldTimeMs() {
    const std::optional<QString> letta = rxlink::LeggiHoldTimeRx(Form());
    if (!letta)
        return std::nullopt;
    const QString& risposta = *letta;
    if (risposta.contains(QLatin1Char('-')))
        return std::nullopt;
    // The first character must be a digit or a point: "200 ms" and ".5 s" pass, "ERR" does not.
    const QString numero = core::Trim(risposta);
    if (numero.isEmpty() || !(numero[0].isDigit() || numero[0] == QLatin1Char('.')))
        return std::nullopt;
    return DetHoldTimeNum(risposta);
}

// The one text form used both to fill the boxes and to compare with them; a different format in
// either place would make equal times look changed.
QString TestoHoldTime(float ms) {
    return core::NormalizzaSepDec(core::CStrSng(ms));
}

struct LetteraDetTQ {
    QLatin1String Lettera;
    int16_t Maschera;
};
/// By detector number 1-3: Peak, Avg, Rms.
constexpr std::array<LetteraDetTQ, 3> kLettereDetTQ = {{
    {QLatin1String("P"), 1},
    {QLatin1String("A"), 2},
    {QLatin1String("R"), 4},
}};

/// A text that is one finite number and nothing else ("0.5", " 200 ", not "" or "abc").
bool Numerico(const QString& testo) {
    bool ok = false;
    const double x = core::NormalizzaSepDec(core::Trim(testo)).toDouble(&ok);
    return ok && std::isfinite(x);
}

} // namespace

bool FirmwareRileggeHoldTime() {
    return rxlink::NumRelFWRx() >= core::g::SoglieFWTab[1];
}

// A reply without "ms" is taken as seconds: "0.2 s" gives 200 and "200 ms" stays 200.
float DetHoldTimeNum(const QString& risposta) {
    const double fattore = risposta.contains(QStringLiteral("ms")) ? 1.0 : 1000.0;
    return static_cast<float>(core::Val(risposta) * fattore);
}

// Compares the receiver's time with the stored one and sends the stored one again while they
// differ. After the last reading the receiver's value is accepted. A reading without a usable
// number ends the function with the stored value unchanged.
void RileggiHoldTimeMA() {
    if (!FirmwareRileggeHoldTime())
        return;
    auto& par = core::g::ParComuniRec;
    float valore = 0;
    for (int letture = 1;; ++letture) {
        const std::optional<float> letto = LeggiHoldTimeMs();
        if (!letto)
            return;
        // Whole milliseconds, halves up.
        valore = static_cast<float>(std::floor(static_cast<double>(*letto) + 0.5));
        // With 100 stored and the receiver staying at 80, the setting is repeated after the first
        // and second readings, and the third is accepted as 80.
        if (valore == par.HoldTimeMa || letture == kLettureMaxMa)
            break;
        rxlink::Delay(0.1f);
        ImpLocaliHoldTimeMa(par.HoldTimeMa);
    }

    auto* box = mw::TBHoldTimeMa();
    // The reading is compared before the band limits are applied; when the box already shows it,
    // nothing is stored and no hook is called.
    if (box != nullptr && box->text() == TestoHoldTime(valore))
        return;
    const auto& banda = RecordBanda();
    valore = std::max(std::min(valore, static_cast<float>(banda.HoldTimeMaMax)),
                      static_cast<float>(banda.HoldTimeMaMin));
    // Stored before the hooks run, so one that reads ParComuniRec finds the new time.
    par.HoldTimeMa = valore;
    if (box != nullptr)
        box->setText(TestoHoldTime(valore));
    const UpperCalls& u = upperCalls();
    core::CallInstalled("ControllaTimeLoopDataLogManual", u.ControllaTimeLoopDataLogManual, valore);
    if (u.VariazioneMaxHoldMaRiLetHT)
        u.VariazioneMaxHoldMaRiLetHT();
    MarkApplied(box);
    MarkApplied(mw::TBMaxHoldMa());
    rxlink::AbilitaDisabilitaDetMa(rxlink::UltimoCodiceRBWRx);
}

void RileggiHoldTimeAN() {
    auto* box = mw::TBHoldTimeAn();
    float valore = 0;
    if (RicevitoreTQ()) {
        // The newer receivers report their hold time in their Analyzer data.
        valore = HoldTimeRiportatoTQ * 1000.0f;
    } else {
        if (!FirmwareRileggeHoldTime())
            return;
        const std::optional<float> letto = LeggiHoldTimeMs();
        if (!letto)
            return;
        valore = *letto;
        // Only the queried value can end here; a reported one goes on to the display and the save
        // even when it is unchanged.
        if (box != nullptr && box->text() == TestoHoldTime(valore))
            return;
    }

    auto& par = core::g::ParComuniRec;
    const auto& banda = RecordBanda();
    valore = std::max(std::min(valore, banda.HoldTimeAnMax), banda.HoldTimeAnMin);
    const UpperCalls& u = upperCalls();
    // A longer hold time in use is only shown: the operator's value stays.
    const bool piuLungo = valore > par.HoldTimeAn;
    if (u.VisualizzaHTAn)
        u.VisualizzaHTAn(piuLungo ? core::True : core::False, valore);
    if (!piuLungo)
        par.HoldTimeAn = valore;
    if (box != nullptr) {
        // The box gets the stored time, not the reading: with 20 stored, a reading of 50 goes to
        // the hook and the box shows 20, while a reading of 10 is stored and shown.
        box->setText(TestoHoldTime(par.HoldTimeAn));
        MarkApplied(box);
    }
    SalvaPannelloLavoro();
}

// `riga` counts from 0; a row outside the table or too old a firmware ends the call before
// anything is sent.
void RileggiHoldTimeSW(int16_t riga) {
    if (riga < 0 || riga >= core::ScanTabRec::Righe || !FirmwareRileggeHoldTime())
        return;
    rxlink::Delay(0.1f);
    const std::optional<QString> letta = rxlink::LeggiHoldTimeRx(Form());
    if (!letta || letta->contains(QLatin1Char('-')))
        return;
    const QString& risposta = *letta;
    // "ms" is looked for first, because the search for "s" would also hit the end of "ms" and
    // apply the factor for seconds.
    qsizetype posUnita = risposta.indexOf(QStringLiteral("ms"));
    float fattore = 1;
    if (posUnita < 0) {
        posUnita = risposta.indexOf(QLatin1Char('s'));
        fattore = 1000;
    }
    // Everything before the unit must be a number: "0.5 s" gives 500, while a reply without a unit
    // is refused here, unlike in DetHoldTimeNum.
    if (posUnita < 0 || !Numerico(risposta.left(posUnita)))
        return;
    const float valore = static_cast<float>(core::Val(risposta) * fattore);

    auto& righe = core::g::ScanTabRec.RigheScanTab;
    // The second table is kept in step: each row time written to one is written to the other.
    auto& copie = core::g::ScanTabPrec.RigheScanTab;
    core::ScanTabRangeRec& r = righe[riga];
    core::ScanTabRangeRec& copia = copie[riga];
    if (valore != r.HoldTimeRiga) {
        if (r.SmartDetRiga != 1) {
            // Code 5 is the mast table in dispatch_rows.cpp. Its time has its own field and the
            // row keeps the one it had, though the grid cell still shows the reading.
            if (core::g::ParComuniRec.Accessorio == 5) {
                core::g::ParComuniRec.HoldTimeMT = valore;
            } else {
                r.HoldTimeRiga = valore;
                copia.HoldTimeRiga = valore;
            }
            if (const UpperCalls& u = upperCalls(); u.ScriviCellaGridScanTab)
                u.ScriviCellaGridScanTab(static_cast<int16_t>(riga + 1), kColonnaHoldTimeGrid,
                                         TestoHoldTime(valore));
        } else {
            // The smart detector's peak scan runs with the hold time read; the row's own hold
            // time is never shorter than that.
            r.HoldTimePeakRiga = valore;
            copia.HoldTimePeakRiga = valore;
            // A row time of 100 with a peak time of 150 is raised to 150; a row time of 200 stays.
            if (r.HoldTimeRiga < r.HoldTimePeakRiga) {
                r.HoldTimeRiga = r.HoldTimePeakRiga;
                copia.HoldTimeRiga = r.HoldTimePeakRiga;
            }
        }
    }
    // Reached after each valid reading, so the header is saved even when the time had not changed.
    const QString cartella = core::DetDirMeasSweep();
    const QString titolo = core::DetNomeFileSenzaExt(core::Trim(core::g::ParStandRec.NomeMisura));
    core::SalvaHeaderSweep(core::g::DirBase + "Sweep/" + cartella + titolo + ".ZEH");
}

// A letter already set is kept. Otherwise the first checked option decides; with none checked the
// number stays 0, and SettaParaDetTQ leaves letter and mask alone.
void ControllaStDetTQ(QString& lettera) {
    if (!lettera.isEmpty())
        return;
    int16_t numero = 0;
    int indiceScelto = -1;
    for (int i = 0; i < mw::OPTDetector.count() && indiceScelto < 0; ++i)
        if (IsChecked(mw::OPTDetector(i)))
            indiceScelto = i;
    if (indiceScelto >= 0) {
        // The stored detector counts from 0 and the table from 1: the third option stores 2,
        // passes 3 and gets letter "R" with mask 4.
        core::g::ParComuniRec.DetectorAn = static_cast<int16_t>(indiceScelto);
        numero = static_cast<int16_t>(indiceScelto + 1);
    }
    SettaParaDetTQ(lettera, numero);
}

void SettaParaDetTQ(QString& lettera, int16_t numero) {
    // Guards the table access below; a number outside 1 to 3 changes nothing.
    if (numero < 1 || numero > static_cast<int16_t>(kLettereDetTQ.size()))
        return;
    lettera = kLettereDetTQ[numero - 1].Lettera;
    MascheraDetTQ = kLettereDetTQ[numero - 1].Maschera;
}

} // namespace settings
