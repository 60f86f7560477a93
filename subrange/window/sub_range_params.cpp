/*
 * Shows the shared measurement parameters in the Sub Range window and decides whether Execute is
 * visible. `VisualizzaParaSR` does the full refresh; it also writes to `ParComuniRec`, clearing
 * detectors that are not available, before it applies `ControllaVisCMBExecuteSR` to the same
 * record and saves the panel.
 */
#include "subrange/window/sub_range_params.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "graph/marker_controls.h"
#include "link/vocabulary.h"
#include "platform/xp_controls.h"
#include "settings/queue/working_panel.h"
#include "subrange/window/frm_grid_sr.h"
#include "tables/main_window_controls.h"

#include <QLabel>

namespace subrange {

namespace {

void Testo(QWidget* etichetta, const QString& testo) {
    if (auto* l = qobject_cast<QLabel*>(etichetta))
        l->setText(testo);
    else if (etichetta != nullptr)
        etichetta->setProperty("Caption", testo);
}

} // namespace

bool ModelloVeloce(int16_t modello) {
    return modello == 7 || modello == 25 || modello == 26;
}

void ControllaVisCMBExecuteSR(FrmGridSR& f) {
    const auto& par = core::g::ParComuniRec;
    if (!ModelloVeloce(par.ModelloMisura))
        return;
    bool lento = false;
    // Starts at 1, so detector 0 alone does not count: with only index 0 chosen Execute is hidden,
    // with 0 and 2 it shows.
    for (size_t k = 1; k < 6; ++k)
        lento = lento || par.DetectorSR[k] == 1;
    f.CMBExecuteSR->setVisible(lento);
}

void VisualizzaParaSR(FrmGridSR& f) {
    auto& par = core::g::ParComuniRec;
    const bool veloce = ModelloVeloce(par.ModelloMisura);
    for (size_t i = 0; i < 6; ++i) {
        XPCheck* box = f.CHKDetectorSR[i];
        box->setText(QString(rxlink::TabNomiDet[i].Nome));
        const XPCheck* principale = graph::mw::CHKDetector(int(i));
        // On a fast model a detector is offered only if its box in the main window exists and is
        // enabled; otherwise its choice is cleared too, so none stays chosen behind a disabled
        // box.
        const bool disponibile = !veloce || (principale != nullptr && principale->isEnabled());
        if (!disponibile)
            par.DetectorSR[i] = 0;
        // Blocked just while the state is copied from the record.
        box->setBlocked(true);
        box->setChecked(par.DetectorSR[i] == 1);
        box->setBlocked(false);
        box->setEnabled(disponibile);
    }
    f.FraLimitSR->setVisible(par.LimitOn[0] == 1);
    Testo(f.LBLimSR, core::Trim(par.NomeLimit[0]));
    const XPCombo* det = tables::mw::CBXDetectorMeasSweep();
    Testo(f.LBHighestPeaksSR, det != nullptr ? det->currentText() : QString());
    f.TBHoldTimeSR->setText(core::NormalizzaSepDec(core::CStrSng(par.HoldTimeSR)));
    f.TBNumStepFTSR->setText(core::StrInt(par.NumPassiFTSR));
    // Reads the detector choices, so it must follow the loop that may clear them.
    ControllaVisCMBExecuteSR(f);
    f.CMBExecuteSR->setText(veloce ? QStringLiteral("Report Measure") : QStringLiteral("Execute"));
    f.FraHoldTimeSR->setVisible(!veloce);
    // Last, so that the detectors cleared above are already in the record.
    settings::SalvaPannelloLavoro();
}

} // namespace subrange
