/*
 * Runs in one straight pass: marks left from the earlier measure are hidden, the selector is
 * refilled and given the new name, and only then is the data shown, the report rebuilt and the
 * options file written. A step reached through a hook is skipped while that hook is unset.
 */
#include "shell/new_measure.h"

#include "core/globals.h"
#include "core/par_stand_file.h"
#include "core/path_names.h"
#include "core/sweep_archive_list.h"
#include "shell/main_controls.h"
#include "shell/mode_calls.h"
#include "shell/sweep_entry.h"

#include <QScrollBar>

namespace shell {

void VisualizzaNuovaMisura(const QString& nome) {
    ModeCalls& calls = modeCalls();
    if (calls.NascondiLineZoomMK)
        calls.NascondiLineZoomMK();
    if (auto* zoom = WindowControl<QScrollBar>("SBZoomSweep"))
        zoom->hide();
    if (sweepEntryHooks().NascondiTTTMK)
        sweepEntryHooks().NascondiTTTMK();
    if (calls.CompilaCBXSweepsArchive)
        calls.CompilaCBXSweepsArchive();

    // A reference into the options record, so the name assigned here, cut of its extension below,
    // is what the final save stores.
    QString& misura = core::g::ParStandRec.NomeMisura;
    misura = nome;
    // Stays at -1 while the selector's text is changed by code and returns to 0 before the data is
    // shown.
    ArchivioInAggiornamento = -1;
    misura = core::DetNomeFileSenzaExt(misura);
    core::ImpostaTestoCBXSweepsArchive(misura);
    ArchivioInAggiornamento = 0;

    if (calls.VisualizzaDatiSweepata)
        calls.VisualizzaDatiSweepata(0, 0, ReportAperto);
    if (calls.RicompilaReport)
        calls.RicompilaReport();
    core::SalvaFileEPN(core::g::DirBase + QStringLiteral("Panels/") + core::g::NomeFileEPN);
}

} // namespace shell
