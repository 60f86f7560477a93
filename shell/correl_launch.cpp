/*
 * Runs the correlation utility as a separate process and shows the measure it hands back. The menu
 * click closes the reports, waits while LanciaCorrelazione runs the utility and reads the first
 * line of its hand-over file, checks that line with MisuraConsegnata and only then asks for the
 * measure to be displayed. The wait serves events with the main window disabled, so the program
 * stays responsive but takes no input there.
 */
#include "shell/correl_launch.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/name_checks.h"
#include "core/safe_files.h"
#include "platform/dialogs.h"
#include "platform/do_events.h"
#include "platform/file_names.h"
#include "platform/win1252.h"
#include "shell/mode_calls.h"
#include "shell/new_measure.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QWidget>

namespace shell {

namespace {

constexpr int PollMs = 10;
/// More than a line a measure name can fill: the rest of a damaged file is not read.
constexpr qint64 MassimoConsegna = 4096;

QString cartellaSweep() {
    return core::g::DirBase + QStringLiteral("Sweep");
}

QString fileConsegna() {
    return cartellaSweep() + QStringLiteral("/GTEMFILE.OUT");
}

void abilitaFinestra(bool abilita) {
    if (QWidget* finestra = core::mainwin::Window())
        finestra->setEnabled(abilita);
}

} // namespace

QString PercorsoTralmet() {
    if (!CorrelationProgramPath.isEmpty())
        return CorrelationProgramPath;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tralmet");
}

// Stops at the first CR or LF, or at the end when there is none: "ABC" CR LF "X" gives "ABC", and
// empty bytes or a leading line break give an empty name.
QString PrimaRigaConsegna(const QByteArray& bytes) {
    qsizetype fine = 0;
    while (fine < bytes.size() && bytes[fine] != '\r' && bytes[fine] != '\n')
        ++fine;
    return platform::FromAnsi(bytes.left(fine));
}

bool MisuraConsegnata(const QString& nome) {
    if (nome.isEmpty())
        return false;
    for (const QChar c : nome)
        if (c.unicode() < 32 || core::CarNonValidiNomeFile.contains(c))
            return false;
    // The name comes from a file, so its characters are tested before it becomes part of a path;
    // an empty result from ChildPath also counts as no measure.
    const QString cartella = platform::ChildPath(cartellaSweep(), nome);
    return !cartella.isEmpty() && QFileInfo(cartella).isDir();
}

QString LanciaCorrelazione() {
    core::CreaDirSenzaErrori(cartellaSweep());
    const QFileInfo programma(PercorsoTralmet());
    if (!programma.isFile() || !programma.isExecutable()) {
        platform::dialogs().MsgBox(QStringLiteral("     CANNOT find") + QChar('\n') +
                                       QStringLiteral("Correlation utility!"),
                                   platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                   core::g::TitoloProgramma, core::mainwin::Window());
        return {};
    }
    // Only a file this run writes can be read back.
    core::CancellaFileSenzaErrori(core::AreaProgramma::Sweep, fileConsegna());
    platform::DoEvents();

    QProcess processo;
    processo.setProgram(programma.absoluteFilePath());
    // The argument is passed as one list entry, so blanks in the folder name need no quoting here.
    processo.setArguments({QStringLiteral("IintDir=") + cartellaSweep() + QChar('/')});
    processo.setWorkingDirectory(core::g::DirBase);
    // Its messages go where the program's go, instead of a buffer nobody reads.
    processo.setProcessChannelMode(QProcess::ForwardedChannels);
    processo.start();
    platform::DoEvents();
    abilitaFinestra(false);
    if (processo.waitForStarted()) {
        // waitForFinished returns false on a timeout and also when the process has already ended,
        // which DoEvents may have noticed first. The state test covers that second case; without
        // it the loop could go on after the end.
        while (!processo.waitForFinished(PollMs) && processo.state() != QProcess::NotRunning)
            platform::DoEvents();
    } else {
        qWarning("The correlation utility %s did not start: %s",
                 qPrintable(programma.absoluteFilePath()), qPrintable(processo.errorString()));
    }
    // Both branches come through here, so a failed start enables the window again too.
    abilitaFinestra(true);

    QFile consegna(fileConsegna());
    if (!consegna.open(QIODevice::ReadOnly))
        return {};
    return PrimaRigaConsegna(consegna.read(MassimoConsegna));
}

void MNUCorrelClick() {
    if (modeCalls().ChiudiReport)
        modeCalls().ChiudiReport();
    const QString nome = LanciaCorrelazione();
    if (nome.isEmpty())
        return;
    if (!MisuraConsegnata(nome)) {
        qWarning("The hand-over file %s names no measure of the archive; nothing is shown",
                 qPrintable(fileConsegna()));
        return;
    }
    VisualizzaNuovaMisura(nome);
}

} // namespace shell
