#include "settings/controls/att_bw_dyn_controls.h"

#include "platform/xp_check.h"
#include "platform/xp_combo.h"
#include "settings/main_window_controls.h"

#include <QAbstractItemModel>
#include <QObject>

namespace settings {

namespace {

/// Counts the changes of a combo's list in progress. Qt moves the selection when the list is
/// refilled (the first entry added to an empty list is selected, the entry before a removed
/// current one takes its place); such a change is the list's, not a choice, so the first
/// event's rules (the span and coupling rules of the bandwidth above all) must not run for it.
class GuardiaLista : public QObject {
public:
    using QObject::QObject;
    int inCorso = 0;
};

void SorvegliaLista(XPCombo* combo, GuardiaLista* guardia) {
    const QAbstractItemModel* modello = combo->model();
    const auto apri = [guardia] { ++guardia->inCorso; };
    const auto chiudi = [guardia] { --guardia->inCorso; };
    // Connected after the combo's own handling of these signals, so the selection it moves
    // is seen while the count is still raised.
    QObject::connect(modello, &QAbstractItemModel::rowsAboutToBeInserted, guardia, apri);
    QObject::connect(modello, &QAbstractItemModel::rowsInserted, guardia, chiudi);
    QObject::connect(modello, &QAbstractItemModel::rowsAboutToBeRemoved, guardia, apri);
    QObject::connect(modello, &QAbstractItemModel::rowsRemoved, guardia, chiudi);
    QObject::connect(modello, &QAbstractItemModel::modelAboutToBeReset, guardia, apri);
    QObject::connect(modello, &QAbstractItemModel::modelReset, guardia, chiudi);
}

void connectCombo(XPCombo* combo, void (*primo)(), void (*secondo)()) {
    if (combo == nullptr)
        return;
    auto* guardia = new GuardiaLista(combo);
    SorvegliaLista(combo, guardia);
    QObject::connect(combo, &XPCombo::Change, guardia, [guardia, primo] {
        if (guardia->inCorso == 0)
            primo();
    });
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
