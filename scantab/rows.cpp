#include "scantab/rows.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "link/freq_limits.h"
#include "link/measure_points.h"
#include "link/rbw_names.h"
#include "settings/rules/model_checks.h"
#include "settings/rules/model_texts.h"

#include <QLineEdit>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>

namespace scantab {

namespace {

constexpr int16_t NumRighe = core::ScanTabRec::Righe;

/// A row index from a caller or a file is checked before it indexes the table: outside 0..9
/// nothing is read or written and the caller gets the neutral result.
bool rigaValida(int16_t riga, const char* operazione) {
    if (riga >= 0 && riga < NumRighe)
        return true;
    qWarning("%s: scan-table row %d is outside 0..9", operazione, int(riga));
    return false;
}

core::ScanTabRangeRec& rigaTab(int16_t riga) {
    return core::g::ScanTabRec.RigheScanTab[size_t(riga)];
}

/// What a row move carries: everything but the saved automatic step, which the pre-sweep
/// checks refill, and the reserved words, which stay with their position.
void spostaCampi(core::ScanTabRangeRec& destinazione, const core::ScanTabRangeRec& origine) {
    core::ScanTabRangeRec spostata = origine;
    spostata.StepAutoForzato = destinazione.StepAutoForzato;
    spostata.Riservato1 = destinazione.Riservato1;
    spostata.Riservato2 = destinazione.Riservato2;
    spostata.Riservato3 = destinazione.Riservato3;
    destinazione = spostata;
}

/// The emptied row: every field 0 and every text empty, the saved step and the reserved words
/// kept.
void svuotaRiga(core::ScanTabRangeRec& riga) {
    core::ScanTabRangeRec vuota;
    vuota.NomeTabFreqRiga = QString();
    vuota.NomeLimitRiga = QString();
    vuota.TestoPromptRiga = QString();
    vuota.NomeLimit2Riga = QString();
    spostaCampi(riga, vuota);
}

// Ancillary codes whose default row sets lines or polarisations.
constexpr int16_t AncGeneral = 0;
constexpr int16_t AncLisnL2 = 1;
constexpr int16_t AncLisnL3 = 2;
constexpr int16_t AncAntenna = 3;
constexpr int16_t AncSWB9 = 4;
constexpr int16_t AncLisnL2LT52 = 6;
constexpr int16_t AncLN33 = 7;
constexpr int16_t AncLisnL2TQ = 8;

constexpr int16_t IndiceRBW200HzC = 3;
constexpr double StepFFTMHz = 0.00005;

/// The automatic step (MHz) of the base family by bandwidth index 0..15; 0 for the separators
/// 4 and 11 and for every index beyond (the separator 16 and the TQ list).
constexpr std::array<double, 16> StepAutoBaseMHz = {
    0.25,   0.1,   0.005,   0.0001, 0,      0.1,     0.025,    0.01,
    0.0025, 0.001, 0.00025, 0,      0.0025, 0.00025, 0.000025, 0.0000025};

double stepTabellaRBW(int16_t indiceRBW) {
    return indiceRBW >= 0 && indiceRBW < int16_t(StepAutoBaseMHz.size())
               ? StepAutoBaseMHz[size_t(indiceRBW)]
               : 0;
}

/// |leading number of the trimmed text|.
double numeroAssoluto(const QString& testo) {
    return std::fabs(core::Val(core::Trim(testo)));
}

void scriviNumero(QLineEdit& box, double valore) {
    QString testo = core::CStrDbl(valore);
    box.setText(core::NormalizzaSepDec(testo));
}

} // namespace

bool RigaUsata(int16_t riga) {
    return rigaValida(riga, "RigaUsata") && RigaUsata(rigaTab(riga));
}

bool RigaUsata(const core::ScanTabRangeRec& riga) {
    return riga.FreqStartRiga != 0;
}

int16_t ContaRigheUsate() {
    const auto& righe = core::g::ScanTabRec.RigheScanTab;
    return int16_t(std::count_if(righe.begin(), righe.end(),
                                 [](const core::ScanTabRangeRec& r) { return RigaUsata(r); }));
}

bool CompattaRigheUsate() {
    auto& righe = core::g::ScanTabRec.RigheScanTab;
    const auto usata = [](const core::ScanTabRangeRec& r) { return RigaUsata(r); };
    // Every grid fill asks: a compact table, the usual case, is left untouched.
    if (std::is_partitioned(righe.begin(), righe.end(), usata))
        return false;
    std::stable_partition(righe.begin(), righe.end(), usata);
    return true;
}

void DefaultRigaScanTab(int16_t riga) {
    if (!rigaValida(riga, "DefaultRigaScanTab"))
        return;
    core::ScanTabRangeRec& r = rigaTab(riga);
    r.StepDaTabella = 0;
    r.StepAuto = 1;
    r.NomeTabFreqRiga = QStringLiteral("NONE");
    r.PreselRiga = 1;
    r.PreampRiga = 0;
    r.MinAttRiga = 1;
    r.SmartDetRiga = 0;
    r.DetectorRiga = {1, 0, 0, 0, 0, 0};
    r.HoldTimeRiga = 0;
    r.HoldTimePeakRiga = 0;
    r.MargineRiga = 0;
    r.LimitOnRiga = 0;
    r.NomeLimitRiga = QStringLiteral("NONE");
    r.Limit2OnRiga = 0;
    r.NomeLimit2Riga = QStringLiteral("NONE");
    r.PromptOnRiga = 0;
    r.TestoPromptRiga = QString();
    r.LinkRiga = 0;

    switch (core::g::ParComuniRec.Accessorio) {
    case AncGeneral:
        r.LineeRiga = {0, 0, 0, 0};
        break;
    case AncLisnL2:
    case AncLisnL2LT52:
    case AncLN33:
    case AncLisnL2TQ:
        // The two middle lines; N and L3 off.
        r.LineeRiga = {0, 1, 1, 0};
        break;
    case AncLisnL3:
    case AncSWB9:
        r.LineeRiga = {1, 1, 1, 1};
        break;
    case AncAntenna:
        r.PolarizzazioneRiga = {1, 1};
        break;
    case settings::AncillareTableMast:
        r.LineeRiga = {0, 0, 0, 0};
        r.PolarizzazioneRiga = {0, 0};
        break;
    default:
        break;
    }
}

void AzzeraScanTab() {
    for (core::ScanTabRangeRec& riga : core::g::ScanTabRec.RigheScanTab)
        svuotaRiga(riga);
}

void CancellaRigaScanTab(int16_t riga) {
    if (!rigaValida(riga, "CancellaRigaScanTab"))
        return;
    auto& righe = core::g::ScanTabRec.RigheScanTab;
    for (size_t r = size_t(riga); r + 1 < righe.size(); ++r)
        spostaCampi(righe[r], righe[r + 1]);
    svuotaRiga(righe.back());
}

void SpostaAvantiRecord(int16_t riga) {
    if (!rigaValida(riga, "SpostaAvantiRecord"))
        return;
    auto& righe = core::g::ScanTabRec.RigheScanTab;
    for (size_t r = righe.size() - 1; r > size_t(riga); --r)
        spostaCampi(righe[r], righe[r - 1]);
}

int16_t ContaDetRigaScanTab(int16_t riga) {
    if (!rigaValida(riga, "ContaDetRigaScanTab"))
        return 0;
    const auto& det = rigaTab(riga).DetectorRiga;
    return int16_t(std::count(det.begin(), det.end(), int16_t(1)));
}

bool ControllaDSDRigaScanTab(int16_t riga) {
    if (!rigaValida(riga, "ControllaDSDRigaScanTab"))
        return false;
    const core::ScanTabRangeRec& r = rigaTab(riga);
    return r.SmartDetRiga == 1 && r.DetectorRiga[0] == 1 && r.DetectorRiga[1] != 0 &&
           ContaDetRigaScanTab(riga) == 3;
}

bool ControllaRigaFFT(int16_t indiceRBW, int16_t riga) {
    if (!rigaValida(riga, "ControllaRigaFFT"))
        return false;
    const core::ScanTabRangeRec& r = rigaTab(riga);
    if (r.SmartDetRiga == 0 && std::any_of(r.DetectorRiga.begin() + 1, r.DetectorRiga.end(),
                                           [](int16_t flag) { return flag == 1; }))
        return false;
    if (r.SmartDetRiga != 1 && !(r.HoldTimeRiga < 50))
        return false;
    if (!(r.FreqStopRiga <= 0.15))
        return false;
    if (!(r.FreqStopRiga - r.FreqStartRiga >= 0.005))
        return false;
    return indiceRBW == IndiceRBW200HzC;
}

double DetStepAutoRBW(int16_t indiceRBW, int16_t riga) {
    if (settings::RicevitoreTQ()) {
        if (indiceRBW < 0 || indiceRBW >= rxlink::NumNomiRBW) {
            qWarning("DetStepAutoRBW: bandwidth index %d is outside 0..39", int(indiceRBW));
            return 0;
        }
        const float quarto = rxlink::CalcolaStepDaTestoRBW(rxlink::TabNomiRBW()[size_t(indiceRBW)]);
        return core::RoundDecimals(double(quarto), 7);
    }
    if (!rigaValida(riga, "DetStepAutoRBW"))
        return 0;
    if (ControllaRigaFFT(indiceRBW, riga))
        return StepFFTMHz;
    return stepTabellaRBW(indiceRBW);
}

int16_t DetCodiceBandaFreq(double startMHz, double stopMHz) {
    const double centro = (startMHz + stopMHz) / 2;
    if (centro <= 0.001)
        return 15;
    if (centro <= 0.009)
        return 14;
    if (centro <= 0.15)
        return 3;
    if (centro <= 30)
        return 2;
    if (centro <= 1000)
        return 1;
    return 0;
}

// The count of unticked boxes never changes these results: with all five unticked none of
// a, b, c is ticked either.
int16_t DetHoldTimeDefaultDet(int16_t a, int16_t b, int16_t c, int16_t) {
    return a == 1 || b == 1 || c == 1 ? 2000 : 0;
}

int16_t DetHoldTimeMinDet(int16_t a, int16_t b, int16_t c, int16_t) {
    if (b == 1 || c == 1)
        return 1500;
    return a == 1 ? 1000 : 0;
}

void ControllaTBHoldTime(QLineEdit& box) {
    const int32_t massimo = rxlink::HoldTimeMaxScanTab;
    int16_t posizione = int16_t(std::clamp(box.cursorPosition(), 0, 32767));
    QString testo = box.text();
    box.setText(core::NormalizzaSepDec(testo));
    const double valore = numeroAssoluto(testo);
    // A number beyond the double range is the conversion error of the box: it shows "0".
    if (!std::isfinite(valore)) {
        box.setText(QStringLiteral("0"));
        return;
    }
    scriviNumero(box, core::MinVar(valore, double(massimo)));
    scriviNumero(box, core::MaxVar(numeroAssoluto(box.text()), 0.0));
    core::RipristinaSelStartTB(box, posizione);
}

void ControllaTBNumStep(QLineEdit& box) {
    constexpr double NumStepMax = 49;
    int16_t posizione = int16_t(std::clamp(box.cursorPosition(), 0, 32767));
    QString testo = box.text();
    box.setText(core::NormalizzaSepDec(testo));
    scriviNumero(box, core::MinVar(numeroAssoluto(testo), NumStepMax));
    core::RipristinaSelStartTB(box, posizione);
}

} // namespace scantab
