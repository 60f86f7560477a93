/*
 * Makes a PDF or RTF report by borrowing the archive's own drawing state. The current selection,
 * limit slots and sweep flag are saved, then replaced by the reference traces and the scan table's
 * limits; the installed picture call draws from these, and the converter call runs only if the
 * picture was written. A guard object puts the saved values back when the function ends.
 */
#include "sweep/insloss/rep_ins_loss_pdf_rtf.h"

#include "core/call_table.h"
#include "core/export_failure.h"
#include "core/globals.h"
#include "core/measure_files.h"
#include "core/path_names.h"
#include "graph/peak_symbols.h"
#include "link/vocabulary.h"
#include "scantab/detector_selections.h"
#include "shell/colours/colour_calls.h"
#include "shell/main_layout.h"
#include "sweep/iec_calls.h"
#include "sweep/insloss/frm_rep_ins_loss.h"
#include "tables/editor/editor_calls.h"
#include "tables/scan_tab_limits.h"

#include <array>

namespace sweep {

namespace {

constexpr size_t TipoRiferimento = 0;

/// The archive's trace selection and the first two limit slots, put back on leaving.
class SelezioneSalvata {
public:
    // Takes copies, not references, because the originals are overwritten while the object lives.
    SelezioneSalvata()
        : selezione_(core::g::SelArchivioTab), nomi_{core::g::ParComuniRec.NomeLimit[0],
                                                     core::g::ParComuniRec.NomeLimit[1]},
          accesi_{core::g::ParComuniRec.LimitOn[0], core::g::ParComuniRec.LimitOn[1]},
          inCorso_(shell::SweepInCorso) {}
    // Runs on every way out of the scope, an exception included, so no exit path has to restore
    // anything itself.
    ~SelezioneSalvata() {
        core::g::SelArchivioTab = selezione_;
        for (size_t i = 0; i < 2; ++i) {
            core::g::ParComuniRec.NomeLimit[i] = nomi_[i];
            core::g::ParComuniRec.LimitOn[i] = accesi_[i];
        }
        shell::SweepInCorso = inCorso_;
    }
    // A copy would restore the same state a second time, at the end of its own life.
    SelezioneSalvata(const SelezioneSalvata&) = delete;
    SelezioneSalvata& operator=(const SelezioneSalvata&) = delete;

private:
    std::vector<int16_t> selezione_;
    std::array<QString, 2> nomi_;
    std::array<int16_t, 2> accesi_;
    int16_t inCorso_;
};

/// The reference-pass entries of the measure's result sets selected, nothing else.
void SelezionaRiferimenti() {
    // This refers to the shared list, so compiling it here replaces its contents for everyone.
    // With no compile call installed, the list is used as it stands.
    QStringList& elenco = scantab::ElencoFileArchivio;
    if (const auto& compila = iecCalls().CompilaElencoFileRS)
        elenco = compila(true, core::DetDirMeasSweep());
    const QString codice = QString(rxlink::TipoRisultatoTab[TipoRiferimento].CodiceFile);
    std::vector<int16_t>& sel = core::g::SelArchivioTab;
    // One flag per list entry, at the same index. An empty list still gets one element, set to 0,
    // so the selection always has an element 0.
    sel.assign(size_t(std::max<qsizetype>(elenco.size(), 1)), 0);
    for (qsizetype k = 0; k < elenco.size(); ++k)
        sel[size_t(k)] = elenco[k].contains(codice) ? 1 : 0;
}

/// The scan table's first two limits into the slots of limit 1 and limit 2, switched on.
void LimitiDaScanTab() {
    QStringList limiti;
    tables::CompilaElencoLimitiScanTab(limiti);
    // Takes at most two limits and ignores the rest. With one limit, only the first slot changes
    // and the second keeps its name and state; with none, both stay as they were.
    for (qsizetype i = 0; i < std::min<qsizetype>(limiti.size(), 2); ++i) {
        core::g::ParComuniRec.NomeLimit[size_t(i)] = limiti[i];
        core::g::ParComuniRec.LimitOn[size_t(i)] = 1;
    }
}

} // namespace

void SalvaReportInsLossPDFRTF(const QString& target, const QString& testo, const QString& immagine,
                              int16_t formato) {
    // Must come before the first change below, and must have a name: an unnamed temporary would be
    // destroyed at once and restore nothing later.
    const SelezioneSalvata salvata;
    core::g::SelArchivioTab.clear();
    SelezionaRiferimenti();
    LimitiDaScanTab();
    shell::SweepInCorso = core::False;
    const tables::EditorCalls& calls = tables::editorCalls();
    float rapporto = 0;
    // The picture must come first, since the file call takes its path. The write result decides
    // the branch: on failure the converter is skipped and the notice names the file the user
    // chose, not the intermediate picture.
    if (const platform::WriteResult scritta =
            core::CallInstalled("SalvaImmagineReport", calls.SalvaImmagineReport, immagine,
                                QString(), false, rapporto, int16_t(0), formato);
        !scritta)
        core::AvvisoNonScritto(target, scritta);
    else
        core::CallInstalled("SalvaFileReport", calls.SalvaFileReport, target, immagine, testo,
                            core::g::DirBase + QStringLiteral("Header.TXT"), true, 10.0f,
                            int16_t(0), 10.0f, TitoloMisuraInsLoss(), rapporto, true, true);
    // Runs after success and failure alike, provided a redraw call is installed.
    if (const auto& ridisegna = shell::colourRefreshCalls().RidisegnaSweepArchivio)
        ridisegna(core::False, QString(), core::False, core::True);
}

} // namespace sweep
