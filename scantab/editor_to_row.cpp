/*
 * Moves the contents of the closed cell editor page into one scan-table row. The grid column
 * selects which page is read, and the page's texts pass through small conversion functions that
 * trim, bound and scale them before they are stored. Those functions touch neither the window nor
 * the globals, so the limits can be changed or tried apart from the page.
 */
#include "scantab/editor_to_row.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "link/freq_limits.h"
#include "platform/xp_check.h"
#include "platform/xp_combo.h"
#include "platform/xp_option.h"
#include "platform/xp_text.h"
#include "scantab/cell_texts.h"
#include "scantab/rows.h"
#include "scantab/scan_tab_form_window.h"

#include <cmath>

namespace scantab {

namespace {

double numero(const QString& testo) {
    return core::Val(core::Trim(testo));
}

int16_t valore(const XPCheck* box) {
    return box->isChecked() ? 1 : 0;
}

void riportaStep(core::ScanTabRangeRec& r, const ScanTabFormWindow& f) {
    // Stores which step source is chosen as well as the values of both, so the fixed step and the
    // table name are kept whichever option is ticked.
    r.StepDaTabella = IndiceOpzioneStep(f.OPTStep[0]->isChecked(), f.OPTStep[1]->isChecked());
    r.StepAuto = valore(f.CHKAutoStep);
    r.FreqStepRiga = ValoreStep(f.TBStep->text(), FattoreUnitaStep);
    r.NomeTabFreqRiga = TestoRiga(f.CBXFileStep->currentText(), 60);
    r.NumPassiRiga = ValoreNumStepFT(f.TBNumStepFT->text());
}

void riportaDetector(core::ScanTabRangeRec& r, int16_t riga, const ScanTabFormWindow& f) {
    r.SmartDetRiga = valore(f.CHKSmart);
    for (size_t i = 0; i < r.DetectorRiga.size(); ++i)
        r.DetectorRiga[i] = valore(f.OPTDetector[i]);
    r.HoldTimeRiga = ValoreHoldTime(f.TBHoldTime->text(), rxlink::HoldTimeMaxScanTab);
    r.HoldTimePeakRiga = ValoreHoldTime(f.TBHoldTimeSD->text(), rxlink::HoldTimeMaxScanTab);
    r.MargineRiga = ValoreMargine(f.TBMargin->text());
    r.LimitOnRiga = valore(f.CHKLimits);
    r.NomeLimitRiga = TestoRiga(f.ComboBoxLimits->currentText(), 60);
    r.Limit2OnRiga = valore(f.CHKLimitsDSD);
    r.NomeLimit2Riga = TestoRiga(f.ComboBoxLimitsDSD->currentText(), 60);
    // After the page's other fields: the step follows the row's bandwidth.
    if (r.StepAuto == 1)
        r.FreqStepRiga = DetStepAutoRBW(r.IndiceRBWRiga, riga);
}

} // namespace

void RiportaEditorInRigaScanTab(int16_t colonna, int16_t riga, const ScanTabFormWindow& f) {
    // An index outside the table is dropped here, before it is used to address the row array.
    if (riga < 0 || riga >= core::ScanTabRec::Righe)
        return;
    core::ScanTabRangeRec& r = core::g::ScanTabRec.RigheScanTab[size_t(riga)];
    switch (colonna) {
    case 3:
        riportaStep(r, f);
        break;
    // Both columns open the same detector page, so either one stores all of its fields.
    case 4:
    case 5:
        riportaDetector(r, riga, f);
        break;
    case 10:
        r.PromptOnRiga = valore(f.CHKMsgBoxIniziale);
        r.TestoPromptRiga = TestoRiga(f.TBMsgBoxIniziale->text(), 200);
        break;
    case 11:
        // Hidden boxes too: the row keeps what the page last showed for every device.
        for (size_t i = 0; i < r.LineeRiga.size(); ++i)
            r.LineeRiga[i] = valore(f.CHKLineSwitch[i]);
        for (size_t i = 0; i < r.PolarizzazioneRiga.size(); ++i)
            r.PolarizzazioneRiga[i] = valore(f.CHKAntenna[i]);
        break;
    case 12:
        // The row's present value goes in as the fallback for the case where both boxes are
        // ticked.
        r.LinkRiga = ValoreLinkSweep(f.CHKLinkSweep[0]->isChecked(), f.CHKLinkSweep[1]->isChecked(),
                                     r.LinkRiga);
        break;
    default:
        break;
    }
}

int16_t IndiceOpzioneStep(bool fissa, bool tabella) {
    // The fixed option wins when both are ticked.
    if (fissa)
        return 0;
    return tabella ? 1 : 0;
}

double ValoreStep(const QString& testo, double fattoreUnita) {
    // A number beyond the double range is no step: the row takes 0, as for a text without one.
    const double n = numero(testo);
    // The text "2.5" with a factor of 0.001 gives 0.0025.
    return std::isfinite(n) ? n * fattoreUnita : 0;
}

int16_t ValoreNumStepFT(const QString& testo) {
    // The sign is dropped before the limit applies: "-12" gives 12 and "60" gives 49.
    return core::CIntOr(core::MinVar(std::fabs(numero(testo)), 49.0), 49);
}

float ValoreHoldTime(const QString& testo, int32_t massimoMs) {
    // The sign is dropped first, so with a limit of 100 the text "-250" gives 100. The lower bound
    // of 0 matters when the limit itself is negative.
    return core::CSng(core::MaxVar(core::MinVar(std::fabs(numero(testo)), double(massimoMs)), 0.0));
}

float ValoreMargine(const QString& testo) {
    // Unlike the hold time, the margin keeps its sign: "-25" becomes -19.
    return core::CSng(core::MaxVar(core::MinVar(numero(testo), 19.0), -19.0));
}

int16_t ValoreLinkSweep(bool link1, bool link2, int16_t attuale) {
    // The field holds one link number, so two ticks cannot be expressed and the old value stands.
    if (link1 && link2)
        return attuale;
    if (link1)
        return 1;
    return link2 ? 2 : 0;
}

QString TestoRiga(const QString& testo, int lunghezza) {
    // Trimming comes before the cut, so leading blanks do not use up the field's length.
    return core::Trim(testo).left(lunghezza);
}

} // namespace scantab
