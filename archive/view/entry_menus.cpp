/*
 * Sets the menu items of the archive mode for its two entries, empty archive and loaded measure.
 * The small helpers skip an item that does not exist, so the lists can be applied whole. The
 * loaded case takes the receiver model and the current selection into account, so it has to run
 * after the load; AbilitaMenuReport is shared with the combo and the compare box, which call it
 * once their own change is done.
 */
#include "archive/view/entry_menus.h"

#include "archive/main_window_controls.h"
#include "archive/selection/result_sets.h"
#include "core/globals.h"
#include "graph/sweep_markers.h"
#include "link/main_window_controls.h"
#include "modes/main_window_controls.h"
#include "settings/main_window_controls.h"
#include "shell/mode_calls.h"
#include "sweep/view/view_controls.h"

namespace archive {

namespace {

constexpr int16_t ModelloTQ70 = 26;

void abilita(QAction* voce, bool abilitata) {
    if (voce)
        voce->setEnabled(abilitata);
}

void mostra(QAction* voce, bool visibile) {
    if (voce)
        voce->setVisible(visibile);
}

template <class Array> void abilitaTutti(const Array& voci, bool abilitata) {
    for (int i = 0; i < voci.count(); ++i)
        abilita(voci(i), abilitata);
}

/// Whether the report of that kind can be made; until the reports are built, a single
/// selected set allows both.
bool reportConsentito(bool dsd) {
    // Each kind of report has its own check; when one is set it alone decides, and any nonzero
    // result, such as the 16-bit True of -1, means yes.
    const auto& controlla =
        dsd ? shell::modeCalls().ControllaFrmReportDSD : shell::modeCalls().ControllaFrmReport;
    return controlla ? controlla() != 0 : ControllaSelUnicaArchivio();
}

} // namespace

void AbilitaMenuReport() {
    abilita(sweep::mw::MNUReport(0), reportConsentito(false));
    // Items 1 and 2 share the DSD check; item 0 has the other.
    for (int i = 1; i <= 2; ++i)
        abilita(sweep::mw::MNUReport(i), reportConsentito(true));
}

void ImpostaMenuArchivioVuoto() {
    abilita(modes::mw::MNUSaveImage(), true);
    abilita(modes::mw::MNUSsaveClipboard(), true);
    abilitaTutti(modes::mw::MNUSaveAs, false);
    abilita(mw::MNUImportExport(0), true);
    abilita(mw::MNUImportExport(1), false);
    abilita(mw::MNUImportExport(2), true);
    abilitaTutti(sweep::mw::MNUReport, false);
    abilita(mw::mnuHeaderTitle(), true);
    abilita(mw::mnuTestComment(), true);
    abilita(mw::MNURetrieve(), true);
    abilita(mw::MNUCorrel(), true);
    abilita(mw::MNUMastTableAnMa(), false);
    abilita(mw::MNUIEC(), false);
    abilita(mw::MNUInsertionLoss(), false);
    abilita(mw::mnuScrollSize(), false);
    abilitaTutti(settings::mw::MNUZoomMode, false);
    abilita(settings::mw::MNUOverwriteWarning(), true);
    abilita(settings::mw::MNUorderForDate(), false);
    abilita(settings::mw::MNUCheckSweepArchiveSize(), true);
    abilita(mw::MNUZF27OpMet(), true);
    abilitaTutti(rxlink::mw::MNUPreAmpTQ70, false);
    // Item 1 is left out: it is disabled above, but its visibility is not touched.
    for (int i : {0, 2, 3})
        mostra(rxlink::mw::MNUPreAmpTQ70(i), false);
    if (QAction* alta = rxlink::mw::MNUPreAmpTQ70(2))
        alta->setChecked(false);
}

void ImpostaMenuConMisura() {
    abilita(modes::mw::MNUSaveImage(), true);
    abilita(modes::mw::MNUSsaveClipboard(), true);
    const bool unica = ControllaSelUnicaArchivio();
    // Saving needs a single selected set; a selected mast-table pair is accepted as well.
    abilitaTutti(modes::mw::MNUSaveAs, graph::CoppiaMTSelezionata != 0 || unica);
    abilitaTutti(mw::MNUImportExport, true);
    AbilitaMenuReport();
    abilita(mw::MNURetrieve(), true);
    abilita(mw::MNUCorrel(), true);
    abilita(settings::mw::MNUOverwriteWarning(), true);
    abilita(settings::mw::MNUorderForDate(), true);
    abilita(mw::MNUZF27OpMet(), true);

    const bool tq70 = core::g::ParComuniRec.ModelloMisura == ModelloTQ70;
    // For model 26 item 0 is left as it was; for the others it is disabled.
    if (!tq70)
        abilita(rxlink::mw::MNUPreAmpTQ70(0), false);
    abilita(rxlink::mw::MNUPreAmpTQ70(1), tq70);
    if (QAction* alta = rxlink::mw::MNUPreAmpTQ70(2)) {
        alta->setEnabled(false);
        alta->setVisible(false);
        alta->setChecked(false);
    }
    abilita(rxlink::mw::MNUPreAmpTQ70(3), false);
    // Visible but disabled for that model, hidden for the rest.
    mostra(rxlink::mw::MNUPreAmpTQ70(3), tq70);
    if (tq70)
        abilitaTutti(rxlink::mw::MNULowDistNois, false);
}

} // namespace archive
