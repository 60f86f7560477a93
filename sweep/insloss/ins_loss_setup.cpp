/*
 * Keeps the main window in step with the insertion-loss settings. InizializzaInsLoss turns the
 * stored InsertionLoss flag into ModoInsertionLoss and shows or hides the indicator;
 * ControllaCBXUDiMInsLoss reads that mode to decide whether the unit combo gives way to a fixed
 * label. UnitaPrimaInsLoss carries the replaced unit from entering that view to leaving it, and
 * the label's own visibility records whether the view is on.
 */
#include "sweep/insloss/ins_loss_setup.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "graph/gradient_panel.h"
#include "link/vocabulary.h"
#include "platform/xp_combo.h"
#include "settings/controls/common_panel_controls.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/upper_calls.h"
#include "sweep/iec/frm_msgbox_iec.h"
#include "sweep/insloss/frm_insertion_loss.h"
#include "sweep/main_window_controls.h"

namespace sweep {

namespace {

// A negative index gives the first name and one past the end gives the last. The table must hold
// at least one name, since the clamp needs an upper bound of 0 or more.
QString NomeUnita(int16_t unita) {
    const auto& nomi = core::g::TabNomiUnita;
    return nomi[size_t(std::clamp<int>(unita, 0, int(nomi.size()) - 1))];
}

/// The combo's text without raising its change: the view changes no setting.
void MostraTestoUnita(XPCombo* combo, int16_t unita) {
    settings::BloccoCBXUnitaDiMisura = core::True;
    settings::panel::ShowComboText(combo, NomeUnita(unita));
    settings::BloccoCBXUnitaDiMisura = 0;
}

} // namespace

QString TestoTolleranzaInsLoss(float toleranceDb) {
    return core::NormalizzaSepDec(core::CStrSng(toleranceDb));
}

QString TooltipInsLoss(float toleranceDb) {
    return QStringLiteral("Insertion Loss (Tolerance: ") + TestoTolleranzaInsLoss(toleranceDb) +
           QStringLiteral(" dB)");
}

void InizializzaInsLoss() {
    core::ParComuniRec& par = core::g::ParComuniRec;
    platform::PictureBox* pict = mw::PictInsLosSweep();
    // Only the value 1 switches the mode on. ModoInsertionLoss is written before the control is
    // used, so it is right even when the indicator does not exist.
    if (par.InsertionLoss != 1) {
        par.ModoInsertionLoss = 0;
        if (pict)
            pict->hide();
        return;
    }
    par.ModoInsertionLoss = 1;
    if (!pict)
        return;
    pict->show();
    graph::GradConcentrica(10, 10, true, *pict, QStringLiteral("Insertion Loss"));
    pict->setToolTip(TooltipInsLoss(par.InsertionLossDefault));
}

void ControllaCBXUDiMInsLoss() {
    XPCombo* combo = settings::mw::CBXUnitaDiMisura();
    QWidget* etichetta = mw::LbUMInsLoss();
    if (!combo || !etichetta)
        return;
    const core::ParComuniRec& par = core::g::ParComuniRec;
    // The label's own Visible flag: the tab that holds it may be out of sight.
    const bool etichettaMostrata = !etichetta->isHidden();
    const bool vista = core::mainwin::CurrentTab() == core::mainwin::TabSweepsArchive &&
                       core::g::CaricamentoFinito && par.ModoInsertionLoss == 1;
    if (vista) {
        // The unit is remembered only on entering. A later call with the label already up must not
        // replace it with the view's own unit 0.
        if (!etichettaMostrata)
            UnitaPrimaInsLoss = par.UnitaMisura;
        MostraTestoUnita(combo, 0);
        rxlink::ImpostaUnitaCorrente(0);
        combo->hide();
        etichetta->move(etichetta->x(), combo->y());
        etichetta->show();
        return;
    }
    // The unit goes back only when the view was on and the combo shows another name. If unit 0 was
    // current before, the texts already agree and nothing is set.
    if (etichettaMostrata &&
        core::Trim(combo->currentText()) != core::Trim(NomeUnita(UnitaPrimaInsLoss))) {
        MostraTestoUnita(combo, UnitaPrimaInsLoss);
        rxlink::ImpostaUnitaCorrente(UnitaPrimaInsLoss);
    }
    combo->show();
    etichetta->hide();
}

void CollegaControlliInsLoss() {
    // Each control is also the context of its connection, which therefore ends with it. Running
    // this twice on the same controls would open the set-up twice for one click.
    if (QAction* menu = mw::MNUInsertionLoss())
        QObject::connect(menu, &QAction::triggered, menu, [] { ApriSetupInsLoss(); });
    if (platform::PictureBox* pict = mw::PictInsLosSweep())
        QObject::connect(pict, &platform::PictureBox::DblClick, pict, [] { ApriSetupInsLoss(); });
    if (QAction* iec = mw::MNUIEC())
        QObject::connect(iec, &QAction::triggered, iec, [] { MNUIECClick(); });
}

void ApriSetupInsLoss() {
    MostraFrmInsertionLoss();
    if (const auto& worst = settings::upperCalls().ControllaAbDisabWorstInsLoss)
        worst();
    InizializzaInsLoss();
}

} // namespace sweep
