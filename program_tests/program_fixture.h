#pragma once

// The whole program as a user starts it: the built spectrane in a scratch program folder,
// offscreen, the receiver emulator on a pseudo-terminal as COM1, and the operator's hands
// (driver/operator_driver.cpp, loaded with LD_PRELOAD) reached over a local socket. The program
// runs on its own clock, so every wait here is a bounded poll of real time.

#include "platform/testing/quoted_text.h"
#include "program_tests/record_bytes.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QByteArray>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>

// Bytes as text in the failure messages.
inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << '"' << bytes.toStdString() << '"';
}

namespace program_tests {

inline constexpr int Archivio = 0;
inline constexpr int Sweep = 1;
inline constexpr int Analyzer = 2;
inline constexpr int Manual = 3;
inline constexpr int Click = 4;

/// A generous bound for one step of a scenario: the program's start, a mode entry, a sweep.
inline constexpr int StepTimeoutMs = 15000;

/// Polls `condition` every few milliseconds until it holds or `timeoutMs` of real time pass.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = StepTimeoutMs);

/// The driver's escapes ("\\", "\r", "\n", "\t") undone.
QString DriverUnescaped(const QString& text);

/// The standard output of a tool of the machine (qpdf, pdftotext, unrtf), run in a scratch
/// folder of its own, as unrtf writes the pictures it meets into its working folder; its exit
/// code in `code`, -1 when it crashed or did not end within `timeoutMs`.
QString RunTool(const QString& program, const QStringList& arguments, int& code,
                int timeoutMs = StepTimeoutMs);

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The emulator as `model` with its control instructions; the program reaches it as COM1.
    void startReceiver(const QString& model = QStringLiteral("VR41"),
                       const QStringList& controls = {});

    /// Starts spectrane in the program folder and waits until the Sweeps Archive, its first
    /// mode, is entered and the tabs are the operator's.
    void startProgram();
    /// Exit, OK to its question, and the process's end.
    void exitProgram();
    bool programRunning() const;

    /// Starts the correlation utility tralmet instead, in the program folder with `arguments`,
    /// and waits until its window shows (or it ended, as a refused start does).
    void startTralmet(const QStringList& arguments);
    /// Waits for the started program's end; false when it still runs after `timeoutMs`.
    bool waitForProgramEnd(int timeoutMs = StepTimeoutMs);
    /// Ends the started program at once, as a power cut would.
    void killProgram();
    /// Talks to the driver in `program` ("spectrane", or "tralmet" that spectrane started);
    /// false when that program serves none within `timeoutMs`.
    bool useDriverOf(const QString& program, int timeoutMs = StepTimeoutMs);

    /// One command to the operator driver; the answer without its "ok ", or a test failure.
    QString ask(const QString& command);
    /// The text a control shows, and its state flags.
    QString text(const QString& control) { return ask(QStringLiteral("text ") + control); }
    bool isEnabled(const QString& control);
    bool isChecked(const QString& control);
    /// The test hangs up on the driver and connects again, as a second test would.
    void reconnectDriver();
    /// The operator's click on a mode tab, and the wait until that mode is entered and the
    /// tabs are given back.
    void openTab(int tab);
    bool tabReady(int tab);
    /// The text of the message box on screen, after waiting for one; empty when none came.
    QString waitForBox(int timeoutMs = StepTimeoutMs);
    void answerBox(const QString& button);
    /// Waits until the events queued so far in the program have run.
    void settle();

    /// The Sweep tab's Execute, and the wait for the run's end in the Sweeps Archive; a message
    /// box on the way fails the test with its text.
    void executeSweep();
    void waitForRunEnd();
    /// `act` (a driver command that opens a save dialog), then `name` typed into the dialog;
    /// waits until the file is in Sweep/.
    void saveThroughDialog(const QString& act, const QString& name);
    static QString runTool(const QString& program, const QStringList& arguments, int& code) {
        return RunTool(program, arguments, code);
    }

    /// A file of the program folder ("Panels/Untitled.EAM"), written or read whole.
    void writeFile(const QString& relativePath, const QByteArray& bytes) const;
    /// The bench's options, working panel, scan table and limit line, as the program keeps
    /// them in its folder.
    void writeBenchFiles() const;
    /// The bench's options, the panel that starts a run while the trigger input is high, and
    /// the whole scan table without its limit line.
    void writeTriggeredBench() const;
    /// The bench of the report tests started against the emulator streaming its sweeps: the
    /// panel that asks for the automatic report, the table cut to its first range with its
    /// limit line, a report header; a sweep run then stores a measure to report.
    void startReportBench();
    QByteArray readFile(const QString& relativePath) const;
    QString path(const QString& relativePath) const;

    /// The commands the receiver has received so far, and those after the first `from`.
    QList<QByteArray> commands() const { return receiver.receivedCommands(); }
    QList<QByteArray> commandsSince(qsizetype from) const { return commands().mid(from); }
    /// Waits for a received command that starts with `head`, after the first `from`.
    bool waitForCommand(const QByteArray& head, qsizetype from = 0,
                        int timeoutMs = StepTimeoutMs) const;

    /// What the program wrote to its terminal, for a failure's message.
    QString programOutput() const;

    QTemporaryDir folder;
    rxsim::testing::RxSimProcess receiver;
    /// The screen the program runs on (the offscreen platform's one screen): the bench laptop's
    /// unless a test sets another before the start.
    QSize screen{1024, 768};

private:
    bool connectDriver(const QString& socket, int timeoutMs = StepTimeoutMs);
    QProcessEnvironment programEnvironment() const;
    /// Starts `executable` in the program folder with the driver, its output in program.log.
    bool startProcess(const QString& executable, const QStringList& arguments);
    /// The driver's whole answer line, "ok ..." or "error ..."; nothing when none came.
    std::optional<QString> answerTo(const QString& command);
    QString socketPath() const;

    std::unique_ptr<QProcess> program_;
    std::unique_ptr<QLocalSocket> driver_;
    /// The test's own files beside the program folder: the screen and the window faults.
    QTemporaryDir own_;
};

/// Every command of `commands` that starts with `head`.
QList<QByteArray> WithHead(const QList<QByteArray>& commands, const QByteArray& head);

} // namespace program_tests
