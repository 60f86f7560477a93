/*
 * Turns the displayed measure back into an editable set-up in three stages: agree a free name, fit
 * the scan table to the zoom, then save the live records as panel files. The refusals come first,
 * so a false return leaves the records and files here untouched. AdattaScanTabAZoom edits the live
 * scan table in place, so it has to run before the saves that write that table out.
 */
#include "archive/view/redo.h"

#include "archive/view/archive_state.h"
#include "core/globals.h"
#include "core/measure_files.h"
#include "core/measure_names.h"
#include "core/number_text.h"
#include "core/panel_files.h"
#include "core/par_stand_file.h"
#include "graph/main_window_controls.h"
#include "graph/marker_readout.h"
#include "graph/sweep_zoom.h"
#include "scantab/rows.h"
#include "settings/main_window_state.h"

#include <algorithm>

namespace archive {

namespace {

constexpr int NumRighe = 10;

bool zoomata() {
    const graph::StatoZoomSweepRec& z = core::g::StatoZoomSweep;
    return z.FattoreZoom >= 2.0f || z.NumZoomB >= 1;
}

/// The value written with the decimals its row's step shows.
double arrotonda(double valore, double step) {
    return core::Val(core::NormalizzaSepDec(core::Format(valore, graph::DetFormatoVal(step))));
}

} // namespace

void AdattaScanTabAZoom(float fMin, float fMax) {
    std::array<core::ScanTabRangeRec, NumRighe>& righe = core::g::ScanTabRec.RigheScanTab;
    int r = 0;
    while (r < NumRighe) {
        core::ScanTabRangeRec& riga = righe[size_t(r)];
        if (riga.FreqStartRiga == 0) {
            ++r;
            continue;
        }
        // Edges count as outside: with a window of 100 to 200, a row from 30 to 100 is deleted,
        // because 100 > 100 is false.
        if (!(float(riga.FreqStopRiga) > fMin && float(riga.FreqStartRiga) < fMax)) {
            scantab::CancellaRigaScanTab(int16_t(r));
            // The scan restarts from the first row after a deletion, so rows the deletion may have
            // moved are examined again.
            r = 0;
            continue;
        }
        // With a window of 88 to 108, a row from 30 to 1000 becomes 88 to 108, while one already
        // inside keeps its limits apart from the rounding.
        riga.FreqStartRiga =
            arrotonda(std::max(double(fMin), riga.FreqStartRiga), riga.FreqStepRiga);
        riga.FreqStopRiga = arrotonda(std::min(double(fMax), riga.FreqStopRiga), riga.FreqStepRiga);
        ++r;
    }
}

bool RedoDaMeasureAScanTab(const QString& suffisso) {
    if (CBXArchivioOccupato != 0) {
        if (QWidget* pict = graph::mw::MainPict())
            pict->setFocus();
        // The refusal also clears the flag, so a later call goes ahead unless it has been set
        // again.
        CBXArchivioOccupato = core::False;
        return false;
    }
    core::ParStandRec& stand = core::g::ParStandRec;
    const QString nome = core::RedoTorvick(suffisso, core::Trim(stand.NomeMisura));
    if (nome.isEmpty())
        return false;
    if (zoomata())
        AdattaScanTabAZoom(settings::FreqGrafSweep.MinMHz, settings::FreqGrafSweep.MaxMHz);
    core::g::CopiaObsoleta = core::True;
    core::ParComuniRec& par = core::g::ParComuniRec;
    par.InsertionLoss = par.InsertionLoss == 1 ? 1 : 0;
    const QString pannelli = core::g::DirBase + QStringLiteral("Panels/");
    // Set before the saves, because the scan table's path below is built from this field.
    stand.NomeScanTab = nome + QStringLiteral(".EST");
    core::SalvaFileEPN(pannelli + core::g::NomeFileEPN);
    core::SalvaFileScanTab(pannelli + core::Trim(stand.NomeScanTab));
    core::SalvaFileEAM(pannelli + QStringLiteral("Untitled.EAM"));
    if (QTabWidget* tabs = core::mainwin::SSTabMode())
        tabs->setCurrentIndex(core::mainwin::TabSweep);
    return true;
}

} // namespace archive
