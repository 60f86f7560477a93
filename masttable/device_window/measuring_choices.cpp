// The choices of `FrmDevice`'s measuring groups: the option pairs, the prescan detectors with
// the hold time they bring, and where the second step's frequencies come from (the highest
// peaks, or the peaks above a limit with its margin).

#include "masttable/device_window/frm_device.h"

#include "core/globals.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/ordina_elenco_file.h"
#include "core/positioner_fields.h"
#include "core/window_style.h"
#include "link/freq_limits.h"
#include "masttable/device_window/window_parts.h"
#include "platform/dialogs.h"
#include "platform/xp_controls.h"
#include "tables/limit_list.h"

#include <QTimer>

namespace masttable {

namespace {

// Turns the operator's choices into fields of `ParComuniRec` and calls `ControllaVarDatiOriginali`
// once a field has changed. `collegaScelte` joins the controls to the handlers. Where a handler
// sets a check, an option or the limit list itself, it does so between two `setBlocked` calls, so
// that its own change does not start a handler again. Choosing "NONE" as the limit leads, through
// a short timer, back to the highest peaks.
constexpr int IntervalloLimitsNoneMs = 50;
const QString Nessuno = QStringLiteral("NONE");

// Marks the option without raising its events: the click handlers call this on the very option
// that was clicked, and would otherwise be entered again.
void seleziona(XPOption* option) {
    option->setBlocked(true);
    option->setChecked(true);
    option->setBlocked(false);
}

/// `ElencoLimiti` afresh, "NONE" first and the limit names in the list order.
void compilaElencoOrdinato() {
    tables::CompilaElencoLimiti();
    core::OrdinaElencoFile(core::g::ElencoLimiti, core::g::DirBase + "Limits/",
                           QStringLiteral("VSL"), 1, false);
}

void spunta(XPCheck* check, bool valore) {
    check->setBlocked(true);
    check->setChecked(valore);
    check->setBlocked(false);
}

} // namespace

// Works out the hold time afresh from all the ticks at each change of detectors 1 to 5. The tests
// run in order and the last match wins: 1 and 4 together give 1500, not 1000. Detectors 2 and 3
// alone leave the time as it is, and no tick among 1 to 5 gives 0. A time typed by hand is thus
// replaced at the next change while 1, 4 or 5 is ticked.
void FrmDevice::OPTDetectorClick(int16_t i) {
    if (i == 0) {
        // Detector 0 cannot be switched off: its tick is put back at once, and neither the hold
        // time nor `DetectorPrescan` is touched.
        spunta(OPTDetector[0], true);
        return;
    }
    const auto spuntato = [this](int k) { return OPTDetector[size_t(k)]->isChecked(); };
    const auto tempo = [this](const char* testo) {
        TBHoldTime->setText(QString::fromLatin1(testo));
        ControllaTBSingle(*TBHoldTime, core::g::ParComuniRec.HoldTimeMT, 0,
                          rxlink::HoldTimeMaxScanTab);
    };
    if (spuntato(1))
        tempo("1000");
    if (spuntato(4))
        tempo("1500");
    if (spuntato(5))
        tempo("1500");
    if (!spuntato(1) && !spuntato(2) && !spuntato(3) && !spuntato(4) && !spuntato(5))
        tempo("0");
    core::g::ParComuniRec.DetectorPrescan[size_t(i)] = spuntato(i) ? 1 : 0;
    ControllaVarDatiOriginali();
}

// `k` is 0 for the highest peaks and 1 for the peaks above a limit. The method marks the option
// itself because `TimerLimitsNoneTimer` also calls it, without any click on the option.
void FrmDevice::OptNumFreqLimClick(int16_t k) {
    auto& par = core::g::ParComuniRec;
    seleziona(OptNumFreqLim[size_t(k)]);
    const bool sopraLimite = k == 1;
    if (sopraLimite) {
        compilaElencoOrdinato();
        const QStringList& elenco = core::g::ElencoLimiti;
        // Entry 0 is "NONE", so entry 1 is the first real limit; it replaces a stored "NONE",
        // which would make no sense with this choice. A list of one entry or less holds no limit,
        // and the operator is told.
        if (core::Trim(par.NomeLimitMT) == Nessuno && elenco.size() > 1)
            par.NomeLimitMT = elenco[1];
        if (elenco.size() <= 1)
            platform::dialogs().MsgBox(QStringLiteral("   Limits") + QChar(13) + "not found",
                                       platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                       QString(), this);
        CompilaCBXlimitsTableMast();
    }
    FraNumberOfFrequencies->setEnabled(!sopraLimite);
    TBNumberOfFrequencies->setEnabled(!sopraLimite);
    CBXLimits->setEnabled(sopraLimite);
    TBMargin->setEnabled(sopraLimite);
    // The captions take their colour from this call and not from the enabled state, so both have
    // to change together with the boxes.
    core::ImpostaColoreCaption(LBMargin, sopraLimite ? ColoreTestoPulsanti : ColoreGrigio);
    core::ImpostaColoreCaption(LBHighestPeaks, sopraLimite ? ColoreGrigio : ColoreTestoPulsanti);
    par.NumFreqLimMT = k;
    ControllaVarDatiOriginali();
}

void FrmDevice::CompilaCBXlimitsTableMast() {
    compilaElencoOrdinato();
    // Clearing and filling the list changes its selection, which must not be taken for a choice by
    // the operator.
    CBXLimits->setBlocked(true);
    CBXLimits->clear();
    for (const QString& nome : core::g::ElencoLimiti)
        CBXLimits->addItem(core::Trim(nome));
    // The stored name when its file is there, else "NONE"; the field is not changed here.
    const QString mostrato =
        core::Trim(core::ControllaNomeLimitMT(core::g::ParComuniRec.NomeLimitMT));
    CBXLimits->setCurrentIndex(CBXLimits->findText(mostrato));
    CBXLimits->setBlocked(false);
}

void FrmDevice::CBXLimitsClick() {
    auto& par = core::g::ParComuniRec;
    const QString testo = CBXLimits->currentText();
    if (core::ControllaTextInElenco(testo, core::g::ElencoLimiti)) {
        if (!core::Trim(testo).isEmpty()) {
            // The field holds the name filled with blanks to 60 characters, so a name of 10 gets
            // 50 of them. Compare it only after `Trim`.
            par.NomeLimitMT = core::Trim(testo).leftJustified(60, QLatin1Char(' '));
            ControllaVarDatiOriginali();
        }
    } else {
        // The text is not in the list: the selection goes back to the stored name and the field
        // stays as it was.
        CBXLimits->setBlocked(true);
        CBXLimits->setCurrentIndex(CBXLimits->findText(core::Trim(par.NomeLimitMT)));
        CBXLimits->setBlocked(false);
    }
    // The switch waits for the timer because `OptNumFreqLimClick` disables this same combo, which
    // is still handling its click here.
    if (CBXLimits->currentText() == Nessuno)
        TimerLimitsNone->start(IntervalloLimitsNoneMs);
}

// `NomeLimitMT` keeps "NONE" after this, so the next choice of "Above Limits" starts from the
// first real limit.
void FrmDevice::TimerLimitsNoneTimer() {
    TimerLimitsNone->stop();
    OptNumFreqLimClick(0);
}

void FrmDevice::collegaScelte() {
    auto& par = core::g::ParComuniRec;
    // The handlers keep references to `opzioni` and `campo` after this method ends. That holds
    // because callers pass member arrays and fields of the global record, never local variables.
    const auto coppia = [this](const std::array<XPOption*, 2>& opzioni, int16_t& campo) {
        for (int16_t k = 0; k < 2; ++k)
            connect(opzioni[size_t(k)], &XPOption::Click, this, [this, &opzioni, &campo, k] {
                seleziona(opzioni[size_t(k)]);
                campo = k;
                ControllaVarDatiOriginali();
            });
    };
    coppia(OptPolarity, par.Polarizzazione);
    coppia(OptPriority, par.PrioritaMT);
    coppia(OptAutoScan, par.AutoScanMT);
    // This pair does not go through `coppia`, because its choice also fills the limit list and
    // enables or disables boxes.
    for (int16_t k = 0; k < 2; ++k)
        connect(OptNumFreqLim[size_t(k)], &XPOption::Click, this,
                [this, k] { OptNumFreqLimClick(k); });
    for (int16_t i = 0; i < 6; ++i) {
        // A click and a change of value both run the rule: the click raises a change first.
        connect(OPTDetector[size_t(i)], &XPCheck::Change, this, [this, i] { OPTDetectorClick(i); });
    }
    connect(CBXLimits, &XPCombo::Click, this, &FrmDevice::CBXLimitsClick);
    connect(TimerLimitsNone, &QTimer::timeout, this, &FrmDevice::TimerLimitsNoneTimer);
}

} // namespace masttable
