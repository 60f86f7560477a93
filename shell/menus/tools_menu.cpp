/*
 * Connects the Tools menu's commands and builds the texts they show or write. Header Title and
 * Test Comment share one path: TrovaOCrea finds the file or writes a first version, and the result
 * is opened as a document. Info only composes a message from the release strings and two receiver
 * options. Mast - Table opens the positioner window through the modeCalls() table and trades flags
 * with it in the shared main-window fields, which are set before the call and read after it.
 */
#include "shell/menus/tools_menu.h"

#include "core/call_table.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "core/text_entry.h"
#include "link/rbw_lists.h"
#include "link/status_queries.h"
#include "platform/atomic_file.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/open_document.h"
#include "platform/win1252.h"
#include "platform/xp_check.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/model_texts.h"
#include "shell/correl_launch.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"
#include "shell/menus/menu_hooks.h"
#include "shell/mode_calls.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QtDebug>

namespace shell {

namespace {

// Message texts break lines with a bare CR, two in a row leaving an empty line; the text files
// written by TrovaOCrea use CR LF.
constexpr QChar CR(13);

/// A file the operator fills in, found in its folder ignoring case (a "header.txt" copied from
/// elsewhere is the same file); written once when missing, never over an existing one. Gives the
/// path to open.
QString TrovaOCrea(const QString& path, const QStringList& righe) {
    const QFileInfo info(path);
    // The path returned carries the name as it is on disk, which may differ in case from the one
    // asked for.
    const QString trovato = platform::FindIgnoringCase(info.path(), info.fileName());
    if (!trovato.isEmpty())
        return trovato;
    QString testo;
    // Each line gets its ending, the last one too: the single line NOTES: becomes 8 characters.
    for (const QString& riga : righe)
        testo += riga + "\r\n";
    // A failed write is only logged, and the caller still receives the path.
    if (!platform::ReplaceRecordFile(path, platform::ToAnsi(testo)))
        qWarning() << "Cannot write" << path;
    return path;
}

void mnuHeaderTitleClick() {
    RiattivaLetturaManuale();
    // DirBase is joined without a separator, so it must already end with one.
    platform::OpenDocument(
        TrovaOCrea(core::g::DirBase + "Header.TXT", RigheHeaderTitle(core::DetSimboloGradi())));
}

void mnuTestCommentClick() {
    // The tab decides which file is meant: the current measure's own comment in the archive, the
    // common one in DirBase for Manual and Analyzer. On the remaining tabs the command does
    // nothing.
    switch (core::mainwin::CurrentTab()) {
    case core::mainwin::TabSweepsArchive: {
        // cleanPath drops a trailing separator, so the link test below looks at the folder's own
        // entry and the file name is appended after exactly one slash.
        const QString cartella =
            QDir::cleanPath(core::g::DirBase + "Sweep/" + core::DetDirMeasSweep());
        const QString commento = cartella + QStringLiteral("/Test Comment.TXT");
        // A measure folder that is a link leads to the operator's own files: the program
        // writes no new file there.
        if (QFileInfo(cartella).isSymLink() &&
            platform::FindIgnoringCase(cartella, QStringLiteral("Test Comment.TXT")).isEmpty()) {
            // Reached only when the file is missing; a comment already present in a linked folder
            // is opened as usual below.
            platform::dialogs().MsgBox(QStringLiteral("Not written: ") +
                                           QDir::toNativeSeparators(commento) +
                                           QStringLiteral(" (a link to another folder)"),
                                       platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                       core::g::TitoloProgramma, core::mainwin::Window());
            break;
        }
        ApriFileTestComment(commento);
        break;
    }
    case core::mainwin::TabManual:
        RiattivaLetturaManuale();
        [[fallthrough]];
    case core::mainwin::TabAnalyzer:
        ApriFileTestComment(core::g::DirBase + "Test Comment.TXT");
        break;
    default:
        break;
    }
}

void MNUInfoClick() {
    platform::dialogs().MsgBox(TestoInfo(core::g::ReleaseSetup, core::g::ReleaseFWRx,
                                         rxlink::DisponibileRmsAvg != 0,
                                         rxlink::DisponibileMIL != 0),
                               platform::MsgButtons::OK, platform::MsgIcon::Information,
                               core::g::TitoloProgramma, core::mainwin::Window());
}

/// The line checks of the mast-table ancillary's window.
constexpr int LineeSwitch = 4;

void MNUMastTableAnMaClick(MainForm& form) {
    const int16_t tab = core::mainwin::CurrentTab();
    const bool anMa = tab == core::mainwin::TabAnalyzer || tab == core::mainwin::TabManual;
    // Both flags are set before the window opens: the first tells it which form to take, the
    // second is cleared so that only a change made in this opening counts. The test after the call
    // relies on the window being modal, with its outcome known on return.
    DeviceMTRidotto = anMa ? core::True : core::False;
    VariatoPresetMT = core::False;
    core::CallInstalled("MostraFrmDevice", modeCalls().MostraFrmDevice, form);
    // A new configuration in a live mode: the positioners are placed again at the line the
    // operator has ticked.
    if (core::g::ParComuniRec.Accessorio == settings::AncillareTableMast &&
        VariatoPresetMT == core::True && anMa) {
        // The first ticked check wins: with only number 2 ticked, the loop passes 0 and 1, stops,
        // and 2 is queued. A missing check counts as unticked, and with none ticked linea ends at
        // LineeSwitch, 4.
        int16_t linea = 0;
        while (linea < LineeSwitch) {
            const auto* check = FindControl<XPCheck>(form, "CHKLineSwitch", linea);
            if (check != nullptr && check->isChecked())
                break;
            ++linea;
        }
        settings::AccodaImpRx(settings::TabIDParRx.IDParLineSwitch, linea);
        RichiestaReinizMT = core::True;
    }
    // Cleared again so that the change flag does not outlast this command.
    VariatoPresetMT = core::False;
    RiattivaLetturaManuale();
}

} // namespace

QStringList RigheHeaderTitle(const QString& gradi) {
    const QString vuota;
    const QString trattino = QStringLiteral("-----------------");
    // The receiver and the ancillary blocks use these same four lines, so an edit here changes
    // both.
    const QStringList dettagli = {"Model               :", "Brand               :",
                                  "S/N                 :", "Last Calibration    :"};
    QStringList r = {vuota,
                     vuota,
                     "   ************  Header Text ***************",
                     vuota,
                     "Report issuing date : --/--/----  (dd/mm/yyyy)",
                     vuota,
                     "Temperature         : --- " + gradi + "C",
                     "Humidity            : ---  %",
                     vuota,
                     vuota,
                     "EUT",
                     trattino,
                     "Manufacturer        :",
                     "Model               :",
                     "S/N                 :",
                     "Notes               :",
                     vuota,
                     vuota,
                     "Testing Company",
                     trattino,
                     "Address             :",
                     "Tel./Fax            :",
                     "E-mail              :",
                     "Web site            :",
                     vuota,
                     "Operator            :",
                     vuota,
                     vuota,
                     "Receiver Details",
                     trattino};
    // Adds 14 lines to the 30 above, which gives the 44 the header promises; a line added or
    // removed changes that count.
    r << dettagli << vuota << vuota << "Ancillary Details" << trattino << dettagli << vuota
      << "   ************  End of Header ***************";
    return r;
}

// The option lines appear only when the firmware release is known. With setup A, firmware B,
// rmsAvg true and mil false the text is Setup Release: A, FW Release: B, Rms-Avg ON and Enabling
// Filtres MIL OFF, with an empty line between each. With both releases empty only the FW Release
// label remains.
QString TestoInfo(const QString& releaseSetup, const QString& firmwareRx, bool rmsAvg, bool mil) {
    QString testo;
    if (!releaseSetup.isEmpty()) {
        testo = "Setup Release: " + releaseSetup;
        // The first CR is turned into a QString so that the plus signs join text; two QChar values
        // would not form a string.
        if (!firmwareRx.isEmpty())
            testo += QString(CR) + CR + "FW Release: " + firmwareRx;
    } else {
        testo = "FW Release: " + firmwareRx;
    }
    if (!firmwareRx.isEmpty()) {
        testo += QString(CR) + CR + (rmsAvg ? "Rms-Avg ON" : "Rms-Avg OFF");
        testo += QString(CR) + CR + (mil ? "Enabling Filtres MIL ON" : "Enabling Filtres MIL OFF");
    }
    return testo;
}

void ApriFileTestComment(const QString& path) {
    platform::OpenDocument(TrovaOCrea(path, {QStringLiteral("NOTES:")}));
}

void CollegaMenuStrumenti(MainForm& form) {
    // Takes plain function pointers, so a command that needs the form or a hook is connected
    // separately below.
    const auto collega = [&form](const char* nome, void (*comando)()) {
        if (QAction* voce = FindControl<QAction>(form, nome))
            QObject::connect(voce, &QAction::triggered, &form, comando);
    };
    collega("mnuHeaderTitle", mnuHeaderTitleClick);
    collega("mnuTestComment", mnuTestCommentClick);
    collega("MNUInfo", MNUInfoClick);
    collega("MNUCorrel", MNUCorrelClick);
    if (QAction* voce = FindControl<QAction>(form, "MNUMakeTabSubRange"))
        QObject::connect(voce, &QAction::triggered, &form, [] {
            // The hook is read at the click, not at connection time, so it may be installed after
            // this wiring.
            core::CallInstalled("MNUMakeTabSubRangeClick", modeCalls().MNUMakeTabSubRangeClick);
        });
    if (QAction* voce = FindControl<QAction>(form, "MNUMastTableAnMa"))
        QObject::connect(voce, &QAction::triggered, &form,
                         [&form] { MNUMastTableAnMaClick(form); });
}

} // namespace shell
