/*
 * Turns the Click tab's grids into report text and puts it where the export kind needs it. A save
 * request asks for a name; then the grids that are not hidden are read into plain copies, the
 * column widths are worked out over them, and the laid-out lines are joined into bytes. PDF and
 * RTF exports go on from an intermediate .TPT file, which is handed to the installed report
 * converter. The click details come from globals, not from the grids, so both must belong to the
 * same report.
 */
#include "click/text_export.h"

#include "click/click_file.h"
#include "click/click_state.h"
#include "click/main_window_controls.h"
#include "click/text_report.h"
#include "core/call_table.h"
#include "core/common_dialog.h"
#include "core/export_failure.h"
#include "core/globals.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "core/text_export.h"
#include "platform/atomic_file.h"
#include "platform/win1252.h"
#include "tables/editor/editor_calls.h"

#include <array>

namespace click {

namespace {

// A report line that is itself a lone CR therefore reaches the file as CR CR LF.
const QByteArray FineRiga("\r\n");

// The position in this array becomes the table number in GrigliaTXT::tabella. RigheDettagliTXT
// treats number 2, the final test, apart from the others, so the order must stay.
std::array<FlexGrid*, NumTabelle> tabelle() {
    return {mw::MSFLGWorstLineSearch(), mw::MSFLGLqCalculation(), mw::MSFLGFinalTestReport()};
}

// Calling an empty std::function throws, hence the test before the call.
QDateTime momentoReport() {
    return OrologioReport ? OrologioReport() : QDateTime::currentDateTime();
}

/// The whole text of the visible grids: the header (when wanted) and every table, CR LF after
/// each line, in the single-byte code page.
QByteArray TestoReport(const QString& uscita, bool conHeader) {
    // isHidden() is true just for a grid that was itself hidden, so a grid whose parent is not on
    // show is still exported; isVisible() would drop it.
    QList<GrigliaTXT> griglie;
    for (int t = 0; t < NumTabelle; ++t)
        if (const FlexGrid* grid = tabelle()[size_t(t)]; grid && !grid->isHidden())
            griglie << LeggiGrigliaTXT(*grid, t);

    // The widths are shared by the tables. All the grids must be measured before the first is
    // written, because a later one can still widen a column.
    LarghezzeTXT larghezze;
    for (int i = 0; i < griglie.size(); ++i)
        CalcolaLarghezzaColMax(griglie[i], i == 0, larghezze);

    DettagliTXT dettagli;
    const XPCheck* includi = mw::CHKIncludeCD();
    dettagli.includi = includi && includi->isChecked();
    dettagli.conTempo = DettagliConTempo;
    dettagli.intestazioni = IntestDettagli;
    dettagli.records = &core::g::ClickFreqTab;
    dettagli.freqLqMHz = FreqLqMHz;
    dettagli.tempoLqSec = TempoLqSec;

    // With no grid to export the header is left out too, and the text stays empty.
    QByteArray testo = conHeader && !griglie.isEmpty() ? core::TestoHeaderTXT() : QByteArray();
    const QString titolo =
        TitoloReportTXT(core::DetNomeFileSenzaExt(uscita), momentoReport(), larghezze.tabella);
    for (int i = 0; i < griglie.size(); ++i)
        for (const QString& riga : RigheTabTXT(griglie[i], larghezze, i == 0, titolo, dettagli))
            testo += platform::ToAnsi(riga) + FineRiga;
    return testo;
}

} // namespace

// Row 0 gives the title, row 1 the headings, and the data starts at row 2. The last column is
// copied as well: RigheDettagliTXT reads the record index from it.
GrigliaTXT LeggiGrigliaTXT(const FlexGrid& grid, int tabella) {
    GrigliaTXT g;
    g.tabella = tabella;
    g.titolo = grid.TextMatrix(0, 0);
    for (int c = 0; c < grid.Cols(); ++c)
        g.intestazioni << grid.TextMatrix(1, c);
    for (int r = 2; r < grid.Rows(); ++r) {
        QStringList celle;
        for (int c = 0; c < grid.Cols(); ++c)
            celle << grid.TextMatrix(r, c);
        g.righe << celle;
    }
    return g;
}

QString SalvaClickTXT(const QString& tipo, bool conHeader, const core::FileIntermedi& intermedi) {
    static const QString titoli[] = {QStringLiteral("Save As Text"), QStringLiteral("Save As PDF"),
                                     QStringLiteral("Save As RTF")};
    const QString kind = tipo.toUpper();
    const int n = kind == QLatin1String("PDF") ? 1 : kind == QLatin1String("RTF") ? 2 : 0;
    const QString cartella = core::g::DirBase + QStringLiteral("Click/");
    core::CreaDirSenzaErrori(cartella);
    QString proposta = cartella + NomeClickCorrente + QChar('.') + kind;
    QString scelto;
    const QString target = core::RichiamaCommonDialog(
        core::CommonDialogSave,
        QStringLiteral("VR41 Click  (*.") + kind + QStringLiteral(")|*.") + kind + QChar('|'),
        titoli[n], proposta, scelto);
    if (target.isEmpty())
        return {};

    const QString estensione = core::DetEstensioneUCase(target);
    const QString titolo = core::DetNomeFileSenzaExt(target);
    QString uscita;
    if (estensione == QLatin1String("TXT"))
        uscita = target;
    else if (estensione == QLatin1String("PDF") || estensione == QLatin1String("RTF"))
        uscita = intermedi.percorso(titolo + QStringLiteral(".TPT"));
    else
        return {};

    // Written whole or not at all: a failure keeps the old file, and no conversion starts.
    const QByteArray testo = TestoReport(uscita, conHeader);
    const platform::WriteResult scritto = uscita == target ? platform::WriteWholeFile(target, testo)
                                                           : intermedi.scrivi(uscita, testo);
    if (!scritto) {
        core::AvvisoNonScritto(target, scritto);
        return {};
    }
    return kind == QLatin1String("TXT")
               ? target
               : core::DetDirDaPercorso(target) + titolo + QChar('.') + kind;
}

void SalvaClickPDFRTF(const QString& tipo) {
    // The writer and the converter must build the .TPT path from this one object. The default
    // argument of SalvaClickTXT would be another one, gone as soon as that call ended.
    const core::FileIntermedi intermedi;
    const QString target = SalvaClickTXT(tipo, false, intermedi);
    if (target.isEmpty())
        return;
    // The .TPT name is worked out again from the returned path: Report.PDF gives Report.TPT. The
    // header was left out of the text, and the path of Header.TXT goes to the converter instead.
    core::CallInstalled(
        "SalvaFileReport", tables::editorCalls().SalvaFileReport, target, QString(),
        intermedi.percorso(core::DetNomeFileSenzaExt(target) + QStringLiteral(".TPT")),
        core::g::DirBase + QStringLiteral("Header.TXT"), true, 8.0F, int16_t(0), 7.5F,
        NomeClickCorrente, 0.0F, true, true);
}

void CMBSaveClickAsClick(int indice) {
    switch (indice) {
    case 0:
        SalvaClickTXT(QStringLiteral("TXT"), true);
        break;
    case 1:
        SalvaClickPDFRTF(QStringLiteral("PDF"));
        break;
    case 2:
        SalvaClickPDFRTF(QStringLiteral("RTF"));
        break;
    default:
        break;
    }
}

} // namespace click
