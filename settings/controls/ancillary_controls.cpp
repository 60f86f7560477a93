/*
 * Follows the ancillary combo: a text that is not offered is replaced, an operator's choice is
 * applied in the way the current tab needs, and the LISN-out check is shown or hidden to match.
 * Both combo events end in VisulizzaCHKLisnout, so the check is judged on the final text. The
 * connection of these and the other check boxes passes over any control the window lacks.
 */
#include "settings/controls/ancillary_controls.h"

#include "core/globals.h"
#include "core/name_checks.h"
#include "platform/xp_check.h"
#include "platform/xp_combo.h"
#include "settings/controls/controls_helpers.h"
#include "settings/controls/line_controls.h"
#include "settings/controls/lisn_choice.h"
#include "settings/controls/lisn_helpers.h"
#include "settings/controls/zf27_link_controls.h"
#include "settings/main_window_controls.h"
#include "settings/rules/model_texts.h"

namespace settings {

namespace {

/// The list position whose entry `CHKLisnout` goes with, whatever ancillary the family puts
/// there.
constexpr int PosizioneLisnOut = 4;
constexpr int16_t NumLinee = 4;

/// Connects every item of a check array to its two handlers.
void connectArray(const core::mainwin::ControlArray<XPCheck>& checks, void (*change)(int16_t),
                  void (*click)(int16_t)) {
    // The lambdas copy i, so each check keeps passing its own index after the loop has ended.
    for (int16_t i = 0; i < checks.count(); ++i) {
        auto* check = checks(i);
        if (check == nullptr)
            continue;
        QObject::connect(check, &XPCheck::Change, check, [change, i] { change(i); });
        QObject::connect(check, &XPCheck::Click, check, [click, i] { click(i); });
    }
}

void connectCheck(XPCheck* check, void (*change)(), void (*click)()) {
    if (check == nullptr)
        return;
    // The first handler may be absent, as for CHKLisnout; the second is connected untested and
    // must be given.
    if (change != nullptr)
        QObject::connect(check, &XPCheck::Change, check, change);
    QObject::connect(check, &XPCheck::Click, check, click);
}

} // namespace

void VisulizzaCHKLisnout() {
    auto* lisnOut = mw::CHKLisnout();
    if (lisnOut == nullptr)
        return;
    if (!InAnalyzerOrManualTab()) {
        // Only hidden here: the tick stays until a call in the Analyzer or Manual tab finds
        // another ancillary.
        lisnOut->setVisible(false);
        return;
    }
    const auto* lisn = mw::CBXLisn();
    // The size test comes before the index because a list of four entries or fewer has no position
    // 4 to read; the check then stays hidden.
    const bool mostra = lisn != nullptr && ListaAncillariRx.size() > PosizioneLisnOut &&
                        lisn->currentText() == ListaAncillariRx[PosizioneLisnOut];
    lisnOut->setVisible(mostra);
    if (!mostra)
        lisnOut->setChecked(false);
}

void CBXLisnChange() {
    auto* lisn = mw::CBXLisn();
    if (lisn != nullptr && !core::ControllaTextInElenco(lisn->currentText(), ListaAncillariRx))
        lisn->setCurrentText(DetNomeAncillare(core::g::ParComuniRec.Accessorio));
    VisulizzaCHKLisnout();
}

void CBXLisnClick() {
    switch (CurrentTab()) {
    case TabSweep:
        // The Sweep tab works with ancillary codes, so the list position is converted first.
        if (const auto* lisn = mw::CBXLisn())
            ClickLisn(DetCodiceAncillare(static_cast<int16_t>(lisn->currentIndex())));
        break;
    case TabAnalyzer:
    case TabManual:
        VisualizzaLisn();
        break;
    default:
        break;
    }
    VisulizzaCHKLisnout();
}

void CHKLisnoutClick() {
    // Runs the line's own click handler for each checked line, so with none checked nothing
    // happens.
    for (int16_t i = 0; i < NumLinee; ++i) {
        const auto* linea = mw::CHKLineSwitch(i);
        if (linea != nullptr && linea->isChecked())
            CHKLineSwitchClick(i);
    }
}

void CollegaControlliAncillari() {
    if (auto* lisn = mw::CBXLisn()) {
        QObject::connect(lisn, &XPCombo::Change, lisn, CBXLisnChange);
        QObject::connect(lisn, &XPCombo::Click, lisn, CBXLisnClick);
    }
    connectCheck(mw::CHKLisnout(), nullptr, CHKLisnoutClick);
    connectArray(mw::CHKLineSwitch, CHKLineSwitchChange, CHKLineSwitchClick);
    connectArray(mw::CHKAntenna, CHKAntennaChange, CHKAntennaClick);
    connectCheck(mw::CHKAntennaZF27(), CHKAntennaZF27Change, CHKAntennaZF27Click);
    connectCheck(mw::CHKFiltroZF27(), CHKFiltroZF27Change, CHKFiltroZF27Click);
    connectArray(mw::CHKLink, CHKLinkChange, CHKLinkClick);
}

} // namespace settings
