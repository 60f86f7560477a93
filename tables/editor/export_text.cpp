/*
 * Turns the working list into text lines and either writes them to the chosen file or hands them,
 * through intermediate files, to the installed report converter. SalvaFreqTableTXTPDFRTF is the
 * way in: it runs the save dialog, builds the arrays and calls SaveAsTextFreqTable. That function
 * gathers titles, units and captions from globals and the window's controls, so that
 * TestoTabellaTXT can format them without knowing the window. The editor then comes back or
 * closes, according to StatoStep2MT.
 */
#include "tables/editor/export_text.h"

#include "core/call_table.h"
#include "core/common_dialog.h"
#include "core/export_failure.h"
#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "core/temporary_folder.h"
#include "core/text_export.h"
#include "platform/flex_grid.h"
#include "settings/main_window_state.h"
#include "settings/rules/model_texts.h"
#include "tables/editor/editor_calls.h"
#include "tables/editor/editor_window.h"
#include "tables/editor/export_writer.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
#include "tables/editor/sweep_levels.h"
#include "tables/main_window_controls.h"

namespace tables {

namespace {

constexpr int16_t FormatoTesto = 0;
constexpr int16_t FormatoPDF = 1;
constexpr int16_t FormatoRTF = 2;

QString Estensione(int16_t formato) {
    return formato == FormatoPDF   ? QStringLiteral("PDF")
           : formato == FormatoRTF ? QStringLiteral("RTF")
                                   : QStringLiteral("TXT");
}

/// The current measure's name as a report title: the plain field without folder and extension.
QString TitoloMisura() {
    // The field may carry NUL characters after the name, so it is cut at the first one before
    // blanks, folder and extension are taken off.
    QString nome = core::g::ParStandRec.NomeMisura;
    const qsizetype nul = nome.indexOf(QChar(0));
    if (nul >= 0)
        nome.truncate(nul);
    return core::DetNomeFileSenzaExt(core::Trim(nome));
}

// Empty when the grid is absent or too narrow: only the mast-table list has columns 3 and 4.
QString CaptionGriglia(const FrmTableLimFacFT& editor, int colonna) {
    const FlexGrid* grid = editor.TabFreqTable;
    return grid != nullptr && grid->Cols() > colonna ? grid->TextMatrix(0, colonna) : QString();
}

} // namespace

void SaveAsTextFreqTable(FrmTableLimFacFT& editor, const QString& target,
                         const ArrayExportTab& dati, int16_t formato, bool header,
                         const QDateTime& momento) {
    const QString titolo = core::DetNomeFileSenzaExt(target);
    const bool archivio = core::mainwin::CurrentTab() == core::mainwin::TabSweepsArchive;

    TabellaExportTXT tabella;
    tabella.Titolo = titolo;
    tabella.Momento = momento;
    tabella.Separatore = core::DetSeparatoreTXT();
    tabella.UnitaLivello = settings::DetTestoUnitaLivello();
    // Must agree with the choice made for ArrayDaFreqTabMT: if the arrays lack heights and angles,
    // TestoTabellaTXT leaves both columns out.
    tabella.ListaMast = core::g::TipoTabellaEditor == 3;
    if (tabella.ListaMast) {
        tabella.CaptionMast = CaptionGriglia(editor, 3);
        tabella.CaptionTavola = CaptionGriglia(editor, 4);
    }
    tabella.RigaDetector = core::g::TipoTabellaEditor == 2 && archivio;
    if (const XPCombo* detector = mw::CBXDetectorMeasSweep())
        tabella.Detector = detector->currentText();
    tabella.LivelloVuoto = LivelloVuotoTab();

    // The header goes in front as finished bytes, so the table's own encoding and line ends do not
    // touch it.
    const QByteArray testo =
        (header ? core::TestoHeaderTXT() : QByteArray()) + TestoTabellaTXT(tabella, dati);
    if (formato == FormatoTesto) {
        if (const platform::WriteResult scritto = platform::WriteWholeFile(target, testo); !scritto)
            core::AvvisoNonScritto(target, scritto);
        return;
    }

    // Stays in scope until the converter call below has returned, since that call still works with
    // the paths obtained here.
    const core::FileIntermedi intermedi;
    const QString uscita = intermedi.percorso(titolo + QStringLiteral(".TPT"));
    platform::WriteResult scritti = intermedi.scrivi(uscita, testo);
    const EditorCalls& calls = editorCalls();
    QString immagine;
    float valoreImmagine = 0;
    // The picture is asked for only once the report text is written; outside the archive tab its
    // path stays empty and the converter gets no picture.
    if (scritti && archivio) {
        immagine = intermedi.percorso(titolo + QStringLiteral(".TPI"));
        scritti = core::CallInstalled("SalvaImmagineReport", calls.SalvaImmagineReport, immagine,
                                      QString(), header, valoreImmagine, int16_t(0), formato);
    }
    // Catches a failure of either the text or the picture, and names the file the operator chose
    // rather than the intermediate one.
    if (!scritti) {
        core::AvvisoNonScritto(target, scritti);
        return;
    }
    core::CallInstalled("SalvaFileReport", calls.SalvaFileReport, target, immagine, uscita,
                        core::g::DirBase + QStringLiteral("Header.TXT"), true, 10.0f, int16_t(0),
                        10.0f, TitoloMisura(), valoreImmagine, true, true);
}

void SalvaFreqTableTXTPDFRTF(FrmTableLimFacFT& editor, int16_t formato, bool header) {
    const int16_t tipo = core::g::TipoTabellaEditor;
    // Limits and factors are not exported here; the format check also keeps the index into titoli
    // within its three elements.
    if ((tipo != 2 && tipo != 3) || formato < FormatoTesto || formato > FormatoRTF)
        return;
    static const char* const titoli[] = {"Save As Text", "Save As PDF", "Save As RTF"};
    // Read before hiding, because a window shown again may be placed elsewhere.
    const QPoint posizione = editor.pos();
    if (formato != FormatoTesto)
        editor.hide();
    const QString ext = Estensione(formato);
    const QString cartella = core::g::DirBase + QStringLiteral("Table/");
    core::CreaDirSenzaErrori(cartella);
    QString proposta = cartella + QStringLiteral("Table.") + ext;
    QString scelto;
    const QString target = core::RichiamaCommonDialog(
        core::CommonDialogSave,
        QStringLiteral("Text File (*.") + ext + QStringLiteral(")|*.") + ext + "|",
        QLatin1String(titoli[formato]), proposta, scelto);
    // A cancelled dialog gives an empty target: nothing is written, but the steps below still run,
    // or a hidden editor would stay hidden.
    if (!target.isEmpty())
        SaveAsTextFreqTable(editor, target, ArrayDaFreqTabMT(tipo == 3), formato, header,
                            QDateTime::currentDateTime());
    // With the step state at 0 or below the editor closes, and the close is marked as the
    // program's own so that it does not count as the close box.
    if (settings::StatoStep2MT > 0) {
        editor.show();
        editor.move(posizione);
    } else {
        ChiudiEditorDaCodice(editor);
    }
}

} // namespace tables
