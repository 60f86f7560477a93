/*
 * Brings the main window's ancillary, line, bandwidth and attenuation controls back into agreement
 * with lists that were rebuilt. The displayed text is looked up in the current list; where it is
 * gone, a replacement is chosen, and the ordinary handler then runs through ClickLisn or an
 * emitted Click, so the change takes the path of an operator's choice. Line captions depend on the
 * ancillary stored in ParComuniRec, which must therefore be current before they are set. The tab
 * decides how a stored or displayed choice is read.
 */
#include "settings/controls/lisn_helpers.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "link/rbw_lists.h"
#include "link/vocabulary.h"
#include "platform/xp_check.h"
#include "platform/xp_combo.h"
#include "settings/controls/ancillary_controls.h"
#include "settings/controls/controls_helpers.h"
#include "settings/controls/lisn_choice.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/rules/model_texts.h"
#include "settings/upper_calls.h"

#include <QTabWidget>
#include <array>
#include <initializer_list>

namespace settings {

namespace {

/// Number of the line check boxes `CHKLineSwitch` (N, L1, L2, L3).
constexpr int NumLineSwitch = 4;

void showFirstEntry(XPCombo* combo) {
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

} // namespace

int16_t GetLisnCode(int16_t codiceAncillare, int16_t linea) {
    if (linea < 0 || linea >= NumLineSwitch) {
        const bool lisnRx = codiceAncillare == AncillareL2LT52 || codiceAncillare == AncillareL2TQ;
        return lisnRx ? 0 : -1;
    }
    switch (codiceAncillare) {
    case AncillareL3Zorvik:
    case AncillareSWB9:
        return linea;
    case AncillareL2Zorvik: {
        constexpr std::array<int16_t, NumLineSwitch> codici = {-1, 0, 4, -1};
        return codici[linea];
    }
    case AncillareL2LT52:
    case AncillareL2TQ: {
        constexpr std::array<int16_t, NumLineSwitch> codici = {0, 1, 2, 0};
        return codici[linea];
    }
    case AncillareLN33: {
        constexpr std::array<int16_t, NumLineSwitch> codici = {-1, 1, 2, -1};
        return codici[linea];
    }
    default:
        return -1;
    }
}

void VisualizzaLisn() {
    auto& par = core::g::ParComuniRec;
    if (!InAnalyzerOrManualTab()) {
        ClickLisn(par.Accessorio);
        return;
    }
    // In these tabs the ancillary choice is a position of the current list.
    auto* lisn = mw::CBXLisn();
    // The text is searched rather than the combo index, because what ClickLisn needs here is the
    // position in ListaAncillariRx. A missing combo counts as a device not found.
    const int posizione =
        lisn ? static_cast<int>(ListaAncillariRx.indexOf(lisn->currentText())) : -1;
    if (posizione >= 0) {
        ClickLisn(static_cast<int16_t>(posizione));
        return;
    }
    // The record takes the General code directly before position 0 is applied, so the device that
    // was lost is no longer stored when the following calls run.
    par.Accessorio = AncillareGeneral;
    if (lisn && lisn->count() > 0)
        lisn->setCurrentIndex(0);
    VisulizzaCHKLisnout();
    ClickLisn(0);
}

void ImpostaCaptionLineSwitch(QWidget* finestra) {
    const int16_t codice = core::g::ParComuniRec.Accessorio;
    if (codice == AncillareAntenna || codice == AncillareTableMast)
        return;
    const bool swb9 = codice == AncillareSWB9;
    const auto caption = [swb9](int i) {
        return swb9 ? QString(rxlink::TabNomiUsciteSWB9[i]) : QString(rxlink::TabNomiLinee[i]);
    };
    if (finestra == nullptr || finestra == core::mainwin::Window()) {
        for (int i = 0; i < mw::CHKLineSwitch.count(); ++i)
            if (XPCheck* check = mw::CHKLineSwitch(i))
                check->setText(caption(i));
        return;
    }
    // Another form with line checks of its own.
    for (XPCheck* check : finestra->findChildren<XPCheck*>(QStringLiteral("CHKLineSwitch"))) {
        // A check without an Index cannot be matched to a line and keeps its text. Indices outside
        // 0-3 are skipped too, so the caption tables are read for the four lines only.
        const QVariant indice = check->property("Index");
        if (!indice.isValid())
            continue;
        const int i = indice.toInt();
        if (i >= 0 && i < NumLineSwitch)
            check->setText(caption(i));
    }
}

bool ControllaTextSingolaCBX(const QString& testo, const QStringList& lista) {
    return testo.isEmpty() || lista.contains(testo);
}

void ControllaTextCBX() {
    // The combos' own handlers are what their operator events run.
    auto* coupled = mw::ChKCoupled();
    // Read before the check is set further down; afterwards it would show as coupled in every case
    // and the message would never appear.
    const bool eraDisaccoppiato = coupled && !coupled->isChecked();

    if (auto* bwif = mw::CBXBWIF()) {
        const int16_t tab = CurrentTab();
        // An empty text passes as well, so the handler runs even with nothing shown. Outside
        // Manual, and in the Analyzer when the coupling check is missing, a lost bandwidth leaves
        // the combo as it is.
        if (ControllaTextSingolaCBX(bwif->currentText(), rxlink::ListaRBWRx)) {
            emit bwif->Click();
        } else if (tab == TabManual) {
            showFirstEntry(bwif);
            emit bwif->Click();
        } else if (tab == TabAnalyzer && coupled) {
            coupled->setChecked(true);
            emit coupled->Click();
            if (eraDisaccoppiato) {
                core::CallInstalled("MostraMsgBox", upperCalls().MostraMsgBox,
                                    QStringLiteral("BW IF Coupled"), 1500, int16_t(20));
                core::g::FlagChiusuraForm = core::True;
            }
        }
    }

    if (auto* att = mw::CBXAttenuator()) {
        if (!ControllaTextSingolaCBX(att->currentText(), rxlink::ListaAttRx.Caption))
            showFirstEntry(att);
        emit att->Click();
    }

    if (auto* minAtt = mw::CBXMinAtt()) {
        // The table holds numbers but the comparison is by text, so they are converted first.
        QStringList passi;
        for (int16_t db : rxlink::TabMinAttRx)
            passi << core::StrInt(db);
        if (!ControllaTextSingolaCBX(minAtt->currentText(), passi))
            showFirstEntry(minAtt);
        emit minAtt->Click();
    }
}

void DisabControlFrameGen() {
    for (QWidget* control :
         std::initializer_list<QWidget*>{mw::OptRFOut(), mw::OptTracking(), mw::FRMLevelgen(),
                                         mw::TBLevel(), mw::FRMFrequencygen(), mw::TBTGFreq()})
        SetEnabled(control, false);
}

void ControllaClickFreq30P(int16_t tab, const QString& captionSemplice) {
    auto* schede = mw::SSTabMode();
    const bool catturata = schede && schede->tabText(tab) != captionSemplice;
    // A capture overrides any earlier origin, while a multi-marker origin survives an ordinary
    // entry. With the plain caption and no resumed test, a leftover 1 returns to 0 but a 2 stays
    // 2.
    if (catturata || StatoStep2MT == 2)
        OrigineCattura = OrigineFreqCatturata;
    else if (OrigineCattura != OrigineMultiMarker)
        OrigineCattura = OrigineNormale;
}

} // namespace settings
