#include "settings/controls/att_bw_dyn_controls.h"

#include "platform/xp_check.h"
#include "platform/xp_combo.h"
#include "settings/main_window_controls.h"

#include <QObject>

namespace settings {

namespace {

// The combos raise no Change while their lists are refilled (platform/xp_combo.h), so the first
// event's rules (the span and coupling rules of the bandwidth above all) run only for a choice.
void connectCombo(XPCombo* combo, void (*primo)(), void (*secondo)()) {
    if (combo == nullptr)
        return;
    QObject::connect(combo, &XPCombo::Change, combo, primo);
    QObject::connect(combo, &XPCombo::Click, combo, secondo);
}

} // namespace

void CollegaControlliAttBWDin() {
    connectCombo(mw::CBXAttenuator(), CBXAttenuatorChange, CBXAttenuatorClick);
    connectCombo(mw::CBXMinAtt(), CBXMinAttChange, CBXMinAttClick);
    connectCombo(mw::CBXDinamica(), CBXDinamicaChange, CBXDinamicaClick);
    connectCombo(mw::CBXBWIF(), CBXBWIFChange, CBXBWIFClick);
    if (XPCheck* coupled = mw::ChKCoupled()) {
        QObject::connect(coupled, &XPCheck::Change, coupled, ChKCoupledChange);
        QObject::connect(coupled, &XPCheck::Click, coupled, ChKCoupledClick);
    }
}

} // namespace settings
