/*
 * Keeps the main window's archive combo in step with the measure folders and checks whether the
 * current measure has results. The folder list is built by core and left in ElencoSweepArchivio,
 * from which the combo is filled. The results check also deletes: it clears a measure folder that
 * has no results.
 */
#include "archive/list/archive_list.h"

#include "archive/main_window_controls.h"
#include "core/globals.h"
#include "core/measure_files.h"
#include "core/safe_files.h"
#include "core/sweep_archive_list.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/xp_combo.h"
#include "shell/mode_calls.h"

#include <chrono>

namespace archive {

namespace {

constexpr double SogliaSuggerimentoS = 2.0;

double ora() {
    return std::chrono::duration<double>(platform::clock().now()).count();
}

QString cartellaSweep() {
    return core::g::DirBase + QStringLiteral("Sweep/");
}

bool haRisultati(const QString& cartella) {
    return !platform::ListFiles(cartella, platform::NamePattern::wild(QStringLiteral("*.RS*")))
                .isEmpty();
}

} // namespace

void CompilaCBXSweepsArchive() {
    const double inizio = ora();
    XPCombo* combo = mw::CBXSweepsArchive();
    if (combo) {
        // The combo is blocked while its entries change, here and during the refill, and released
        // in between while the list is rebuilt.
        combo->setBlocked(true);
        // Runs from the last entry down, so a removal does not shift the indices still to come.
        for (int i = combo->count() - 1; i >= 0; --i)
            combo->removeItem(i);
        combo->setBlocked(false);
    }
    // Outside the combo checks on purpose: the list is rebuilt even when there is no combo.
    core::CompilaEOrdinaElencoSweepArchivio();
    if (combo) {
        combo->setBlocked(true);
        combo->addItems(core::g::ElencoSweepArchivio);
        combo->setBlocked(false);
    }
    // The time covers emptying, listing, sorting and refilling, and must exceed 2.0 seconds.
    if (shell::AttivazioneFatta != 0 && core::g::ParComuniRec.ControlloDimArchivio != 0 &&
        ora() - inizio > SogliaSuggerimentoS)
        platform::dialogs().MsgBox(
            QStringLiteral("            Actual sweep archive size can slow down tabs switch.\r"
                           "Use export function to move previous sweeps and reduce sorting time"),
            platform::MsgButtons::OK, platform::MsgIcon::Information,
            QStringLiteral("Tip message"));
}

void ControllaEsistenzaMeasIE() {
    const QStringList cartelle = core::CartelleSweep();
    if (!cartelle.isEmpty())
        core::g::ParStandRec.NomeMisura = cartelle.constFirst() + QStringLiteral(".EST");
}

bool ControlContenutoDirMeasSweep() {
    // Drops the last character of the directory name, as the plain name is needed for the header
    // check; the separator is added again for the path.
    const QString nome = core::DetDirMeasSweep().chopped(1);
    const QString cartella = cartellaSweep() + nome + QStringLiteral("/");
    // A folder that holds another measure's header is no measure of its own: left as it is.
    if (core::HeaderDiAltraMisura(nome))
        return false;
    if (haRisultati(cartella))
        return true;
    const QString sub = cartella + QStringLiteral("Sub_Measure");
    // Results found only in Sub_Measure still give false, but they must stop the deletion below.
    if (haRisultati(sub))
        return false;
    const platform::NamePattern tutti = platform::NamePattern::wild(QStringLiteral("*.*"));
    const core::AreaProgramma sweep = core::AreaProgramma::Sweep;
    // Files go before folders and the inner folder before the outer, because a folder that still
    // holds something is not removed.
    core::CancellaFileSenzaErrori(sweep, cartella, tutti);
    core::CancellaFileSenzaErrori(sweep, sub, tutti);
    core::CancellaDirSenzaErrori(sweep, sub);
    core::CancellaDirSenzaErrori(sweep, cartella);
    return false;
}

} // namespace archive
