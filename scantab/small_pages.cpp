// The Prompt start, Ancillary and Link pages: the prompt before the range, the LISN lines or
// antenna polarisations the range is measured on, and its optical link. Their handlers keep
// each page's boxes consistent; the row is written when the window closes.

#include "core/globals.h"
#include "core/number_text.h"
#include "platform/xp_controls.h"
#include "scantab/cell_editors.h"
#include "scantab/cell_texts.h"
#include "scantab/scan_tab_form_window.h"
#include "settings/controls/lisn_helpers.h"
#include "shell/main_controls.h"

namespace scantab {

namespace {

/// A box set from the row, without the handlers an operator's change runs.
void imposta(XPCheck& box, bool spuntato) {
    box.setBlocked(true);
    box.setChecked(spuntato);
    box.setBlocked(false);
}

/// The two-line LISNs (L2 `Zorvik`, L2 `LT52`, `LN33`, L2 `TQ`): they lack N and L3.
bool lisnDueLinee(int16_t codice) {
    return codice == 1 || codice == 6 || codice == 7 || codice == 8;
}

constexpr int16_t AncillareAntenna = 3;

} // namespace

void ScanTabFormWindow::collegaPaginePiccole() {
    // Typing a text switches the prompt on; without a text it cannot be on.
    connect(TBMsgBoxIniziale, &XPText::Change, this, [this] {
        CHKMsgBoxIniziale->setChecked(!core::Trim(TBMsgBoxIniziale->text()).isEmpty());
    });
    connect(CHKMsgBoxIniziale, &XPCheck::Change, this, [this] {
        if (CHKMsgBoxIniziale->isChecked() && core::Trim(TBMsgBoxIniziale->text()).isEmpty())
            CHKMsgBoxIniziale->setChecked(false);
    });
    for (int i = 0; i < int(CHKLineSwitch.size()); ++i)
        connect(CHKLineSwitch[size_t(i)], &XPCheck::Click, this, [this, i] {
            // A line the device lacks can be cleared once, never set again.
            if (lisnDueLinee(core::g::ParComuniRec.Accessorio) && (i == 0 || i == 3))
                CHKLineSwitch[size_t(i)]->setEnabled(false);
        });
    for (int i = 0; i < int(CHKAntenna.size()); ++i)
        connect(CHKAntenna[size_t(i)], &XPCheck::Click, this, [this, i] {
            // At least one polarisation stays measured.
            if (!CHKAntenna[0]->isChecked() && !CHKAntenna[1]->isChecked())
                CHKAntenna[size_t(i + 1 > 1 ? 0 : i + 1)]->setChecked(true);
        });
    for (int i = 0; i < int(CHKLinkSweep.size()); ++i)
        connect(CHKLinkSweep[size_t(i)], &XPCheck::Change, this, [this, i] {
            XPCheck* altro = CHKLinkSweep[size_t(1 - i)];
            if (CHKLinkSweep[size_t(i)]->isChecked() && altro->isChecked())
                altro->setChecked(false);
        });
}

void ScanTabFormWindow::compilaPaginaPrompt() {
    impostaPagina(*FRMMsgBoxIniziale);
    const core::ScanTabRangeRec& r = Riga();
    imposta(*CHKMsgBoxIniziale, r.PromptOnRiga == 1);
    TBMsgBoxIniziale->setBlocked(true);
    TBMsgBoxIniziale->setText(NomeFisso(r.TestoPromptRiga));
    TBMsgBoxIniziale->setBlocked(false);
}

void ScanTabFormWindow::compilaPaginaAncillary() {
    settings::ImpostaCaptionLineSwitch(this);
    impostaPagina(*FRMAncillary);
    for (XPCheck* box : CHKLineSwitch)
        box->setVisible(true);
    for (XPCheck* box : CHKAntenna)
        box->setVisible(false);
    core::ScanTabRangeRec& r = Riga();
    // Every box, shown or not, holds this row's flag: the close stores all six, and a box the
    // device does not show must give the row back its own flag, not the previous cell's.
    for (size_t i = 0; i < CHKLineSwitch.size(); ++i)
        imposta(*CHKLineSwitch[i], r.LineeRiga[i] == 1);
    const int16_t codice = core::g::ParComuniRec.Accessorio;
    if (lisnDueLinee(codice)) {
        for (size_t i = 0; i < CHKLineSwitch.size(); ++i) {
            // N and L3 only so that a row that has them can clear them.
            const bool lineaPresente = i == 1 || i == 2;
            CHKLineSwitch[i]->setEnabled(lineaPresente || r.LineeRiga[i] != 0);
        }
    } else if (codice == 2 || codice == 4) {
        for (XPCheck* box : CHKLineSwitch)
            box->setEnabled(true);
    } else if (codice == AncillareAntenna) {
        for (XPCheck* box : CHKLineSwitch)
            box->setVisible(false);
        // A row measures at least one polarisation; a view changes nothing.
        if (FrmCellaDaGrid && r.PolarizzazioneRiga[0] == 0 && r.PolarizzazioneRiga[1] == 0)
            r.PolarizzazioneRiga = {1, 1};
        for (size_t i = 0; i < CHKAntenna.size(); ++i) {
            CHKAntenna[i]->setVisible(true);
            shell::twips::SetTop(CHKAntenna[i], shell::twips::Top(CHKLineSwitch[i]));
            shell::twips::SetLeft(CHKAntenna[i], shell::twips::Left(CHKLineSwitch[i]));
        }
    }
    for (size_t i = 0; i < CHKAntenna.size(); ++i)
        imposta(*CHKAntenna[i], r.PolarizzazioneRiga[i] == 1);
}

void ScanTabFormWindow::compilaPaginaLink() {
    impostaPagina(*FRMLink);
    switch (Riga().LinkRiga) {
    case 0:
        imposta(*CHKLinkSweep[0], false);
        imposta(*CHKLinkSweep[1], false);
        break;
    case 1:
        imposta(*CHKLinkSweep[0], true);
        imposta(*CHKLinkSweep[1], false);
        break;
    case 2:
        imposta(*CHKLinkSweep[0], false);
        imposta(*CHKLinkSweep[1], true);
        break;
    default:
        break;
    }
}

} // namespace scantab
