/*
 * Fills the function slots of the table editor, click, settings and shell subsystems with report
 * functions, so that those subsystems can call them through the slots. One slot goes the other
 * way: the reports' own DisegnaMarkerSweep is filled from graph. A slot holds its function only
 * after InstallCalls has run, and running it again assigns the same functions.
 */
#include "reports/install_calls.h"

#include "click/click_calls.h"
#include "core/globals.h"
#include "graph/marker_sweep_print.h"
#include "reports/converter/report_converter.h"
#include "reports/export/frm_export.h"
#include "reports/menu_commands.h"
#include "reports/pictures/graph_report.h"
#include "reports/pictures/jpeg_writer.h"
#include "reports/pictures/manual_picture.h"
#include "reports/report_calls.h"
#include "reports/window/frm_report.h"
#include "reports/window/report_window_calls.h"
#include "settings/upper_calls.h"
#include "shell/mode_calls.h"
#include "tables/editor/editor_calls.h"

namespace reports {

void InstallCalls() {
    tables::EditorCalls& editor = tables::editorCalls();
    // The editor's landed signatures: its `header` is the redraw option, `opzione` the limits
    // flag; the converter's two trailing flags change nothing.
    editor.SalvaImmagineReport = [](const QString& percorso, const QString& testo, bool header,
                                    float& rapporto, int16_t opzione, int16_t formato) {
        // Adapts the flag types: the editor's bool becomes core::True or core::False, and its
        // integer opzione becomes a bool, with 0 as false and other values as true. Within the
        // lambda, rapporto refers to the caller's own variable.
        return SalvaImmagineReport(percorso, testo, header ? core::True : core::False, rapporto,
                                   opzione != 0, formato);
    };
    editor.SalvaFileReport = [](const QString& target, const QString& immagine,
                                const QString& testo, const QString& header, bool titolo,
                                float dimensionePDF, int16_t carta, float dimensioneRTF,
                                const QString& nome, float rapporto, bool, bool) {
        // The two unnamed flags are dropped and the other arguments keep their order; rapporto is
        // a plain value here, unlike in the call above.
        SalvaFileReport(target, immagine, testo, header, titolo, dimensionePDF, carta,
                        dimensioneRTF, nome, rapporto);
    };
    // From here on the functions are assigned without an adapter, so a changed parameter list must
    // be checked against the slot it fills.
    reportCalls().DisegnaMarkerSweep = graph::DisegnaMarkerSweep;
    click::clickCalls().SalvaJPG = SalvaJPG;
    click::clickCalls().DetFiltroImmagine = DetFiltroImmagine;
    settings::upperCalls().SalvaImmagineManual = SalvaImmagineManual;
    shell::modeCalls().CollegaControlliReport = CollegaMenuReport;
    shell::modeCalls().MostraFRMExport = MostraFRMExport;
    shell::modeCalls().ControllaFrmReport = ControllaFrmReport;
    shell::modeCalls().ControllaFrmReportDSD = ControllaFrmReportDSD;
    shell::modeCalls().RicompilaReport = RicompilaReport;
    shell::modeCalls().ChiudiReport = ChiudiReport;
    shell::modeCalls().MostraFrmReportMastTable = MostraFrmReportMastTable;
}

} // namespace reports
