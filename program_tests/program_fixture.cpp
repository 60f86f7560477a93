/*
 * Runs a program in a scratch folder and operates it as a user would, through a local socket that
 * carries one text line per command and one per answer. startProcess launches it with the
 * environment that preloads the operator driver, connectDriver attaches to the socket, and the
 * tab, box and sweep helpers send their commands through ask or answerTo. ask turns a missing or
 * refused answer into a test failure, while answerTo leaves that to its caller. The receiver has
 * to be running before the program starts, because its device path is handed over in the
 * environment.
 */
#include "program_tests/program_fixture.h"

#include "program_tests/bench_records.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <iostream>

namespace program_tests {

namespace {

constexpr int AnswerTimeoutMs = 10000;
// Both the sleep between two looks in WaitUntil and the longest single wait for socket data in
// answerTo.
constexpr int PollMs = 10;
/// Where the operator driver writes what it finds wrong in the windows shown.
const QString WindowFaultsFile = QStringLiteral("window-faults.txt");
/// The offscreen platform's screen, as its configuration file gives it.
const QString ScreenFile = QStringLiteral("screen.json");

} // namespace

// The condition is tested before the deadline, so it runs at least once, and a condition that
// comes true during the last sleep still counts.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(PollMs);
    }
    return true;
}

QList<QByteArray> WithHead(const QList<QByteArray>& commands, const QByteArray& head) {
    QList<QByteArray> found;
    for (const QByteArray& command : commands)
        if (command.startsWith(head))
            found << command;
    return found;
}

void ProgramTest::SetUp() {
    ASSERT_TRUE(folder.isValid());
    // For a look at the files and the logs after a failure.
    if (qEnvironmentVariableIsSet("PROGRAM_TESTS_KEEP")) {
        folder.setAutoRemove(false);
        std::cout << "scratch program folder: " << folder.path().toStdString() << std::endl;
    }
}

void ProgramTest::TearDown() {
    // The connection goes first, then the program, then the receiver, so the program does not lose
    // its serial device while it is still running.
    driver_.reset();
    if (program_ && program_->state() != QProcess::NotRunning) {
        // A test that has already failed often stops before its exit step, so the running program
        // is reported only when nothing else went wrong.
        if (!HasFailure())
            ADD_FAILURE() << "the program was still running:\n" << programOutput().toStdString();
        program_->kill();
        program_->waitForFinished(5000);
    }
    program_.reset();
    receiver.stop();
    // What the operator driver found in the windows the program showed.
    QFile faultsFile(own_.filePath(WindowFaultsFile));
    // A faults file that does not exist reads as empty and counts as no faults.
    const QByteArray faults =
        faultsFile.open(QIODevice::ReadOnly) ? faultsFile.readAll() : QByteArray();
    EXPECT_TRUE(faults.isEmpty()) << "faults in the windows shown:\n" << faults.toStdString();
}

void ProgramTest::startReceiver(const QString& model, const QStringList& controls) {
    QStringList arguments;
    // Each control stays one argument even with spaces in it: "sweep stream on" is passed as
    // --control followed by that whole text.
    for (const QString& control : controls)
        arguments << QStringLiteral("--control") << control;
    ASSERT_TRUE(receiver.start(model, arguments)) << receiver.errorString().toStdString();
}

QString ProgramTest::socketPath() const {
    return folder.filePath(QStringLiteral("operator.socket"));
}

QString ProgramTest::path(const QString& relativePath) const {
    return folder.filePath(relativePath);
}

QProcessEnvironment ProgramTest::programEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("offscreen:configfile=") + own_.filePath(ScreenFile));
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(OPERATOR_DRIVER));
    environment.insert(QStringLiteral("SPECTRANE_OPERATOR_SOCKET"), socketPath());
    environment.insert(QStringLiteral("SPECTRANE_WINDOW_FAULTS"), own_.filePath(WindowFaultsFile));
    // A sanitizer build checks that its run time comes first; the driver is loaded before it.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":verify_asan_link_order=0"));
    // Without a receiver the variable is removed, so that a value in the test runner's own
    // environment does not reach the program.
    if (receiver.isRunning())
        environment.insert(QStringLiteral("SPECTRANE_COM1"), receiver.devicePath());
    else
        environment.remove(QStringLiteral("SPECTRANE_COM1"));
    return environment;
}

// Replaces the previous process object, so callers first make sure that no program is running. The
// screen file is written anew at each start and follows the current value of `screen`.
bool ProgramTest::startProcess(const QString& executable, const QStringList& arguments) {
    program_ = std::make_unique<QProcess>();
    // Without window frames: the window system of a maximised window is not there to fit it.
    QFile screenFile(own_.filePath(ScreenFile));
    if (!screenFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    screenFile.write(QStringLiteral(R"({"windowFrameMargins": false, )"
                                    R"("screens": [{"name": "Screen", "x": 0, "y": 0, )"
                                    R"("width": %1, "height": %2, "logicalDpi": 96, )"
                                    R"("logicalBaseDpi": 96, "dpr": 1}]})")
                         .arg(screen.width())
                         .arg(screen.height())
                         .toUtf8());
    screenFile.close();
    program_->setProcessEnvironment(programEnvironment());
    program_->setWorkingDirectory(folder.path());
    program_->setProcessChannelMode(QProcess::MergedChannels);
    // Appended, so a second start in the same test keeps the log of the first.
    program_->setStandardOutputFile(path(QStringLiteral("program.log")), QIODevice::Append);
    program_->start(executable, arguments);
    return program_->waitForStarted(StepTimeoutMs);
}

void ProgramTest::startProgram() {
    ASSERT_FALSE(programRunning());
    ASSERT_TRUE(startProcess(QStringLiteral(SPECTRANE_EXECUTABLE), {}))
        << program_->errorString().toStdString();
    ASSERT_TRUE(connectDriver(socketPath())) << "no operator driver:\n"
                                             << programOutput().toStdString();
    // The driver can answer while the splash window still shows, so a connection alone is not
    // enough; the start is complete once the Archive tab is enabled and current.
    ASSERT_TRUE(WaitUntil([this] { return tabReady(Archivio); }))
        << "the Sweeps Archive was not entered:\n"
        << programOutput().toStdString();
}

void ProgramTest::startTralmet(const QStringList& arguments) {
    ASSERT_FALSE(programRunning());
    ASSERT_TRUE(startProcess(QStringLiteral(TRALMET_EXECUTABLE), arguments))
        << program_->errorString().toStdString();
    if (!connectDriver(socketPath() + QStringLiteral(".tralmet")))
        return; // it ended before its window showed
    // Its window, or the message of a refused start ("ok " and the text).
    WaitUntil([this] {
        if (!programRunning())
            return true;
        // answerTo rather than ask, because a command that is refused before the window exists is
        // expected here and must not fail the test.
        const QString window = answerTo(QStringLiteral("state CorrelForm")).value_or(QString());
        const QString box = answerTo(QStringLiteral("box")).value_or(QString());
        return window.contains(QLatin1String("visible=1")) || box.size() > 3;
    });
}

// True also when no program was ever started. The driver connection is dropped only after the end,
// so after a timeout the test can go on sending commands.
bool ProgramTest::waitForProgramEnd(int timeoutMs) {
    if (!program_)
        return true;
    const bool ended =
        program_->state() == QProcess::NotRunning || program_->waitForFinished(timeoutMs);
    if (ended)
        driver_.reset();
    return ended;
}

// The finished process object is kept, so TearDown sees a program that is not running and reports
// nothing.
void ProgramTest::killProgram() {
    driver_.reset();
    if (program_ && program_->state() != QProcess::NotRunning) {
        program_->kill();
        program_->waitForFinished(StepTimeoutMs);
    }
}

// The spectrane listens on operator.socket itself, another program on that path plus its name, as
// in operator.socket.tralmet.
bool ProgramTest::useDriverOf(const QString& program, int timeoutMs) {
    return connectDriver(program == QLatin1String("spectrane")
                             ? socketPath()
                             : socketPath() + QLatin1Char('.') + program,
                         timeoutMs);
}

bool ProgramTest::connectDriver(const QString& socket, int timeoutMs) {
    driver_ = std::make_unique<QLocalSocket>();
    return WaitUntil(
               [&] {
                   // An ended program stops the wait at once instead of using up the timeout; the
                   // checks after the wait then turn this into a false result.
                   if (!programRunning())
                       return true;
                   // Tried again on each round, since the socket appears only some time after the
                   // process has started.
                   driver_->connectToServer(socket);
                   return driver_->waitForConnected(100);
               },
               timeoutMs) &&
           programRunning() && driver_->state() == QLocalSocket::ConnectedState;
}

void ProgramTest::reconnectDriver() {
    driver_.reset();
    ASSERT_TRUE(connectDriver(socketPath())) << "no operator driver:\n"
                                             << programOutput().toStdString();
}

bool ProgramTest::programRunning() const {
    return program_ && program_->state() == QProcess::Running;
}

// Gives the raw answer line, still escaped and with its "ok" prefix, or nothing when there is no
// connection, the connection breaks or the time runs out.
std::optional<QString> ProgramTest::answerTo(const QString& command) {
    if (!driver_ || driver_->state() != QLocalSocket::ConnectedState)
        return std::nullopt;
    driver_->write(command.toUtf8() + '\n');
    driver_->flush();
    QDeadlineTimer deadline(AnswerTimeoutMs);
    while (!driver_->canReadLine()) {
        if (deadline.hasExpired() || driver_->state() != QLocalSocket::ConnectedState)
            return std::nullopt;
        driver_->waitForReadyRead(PollMs);
    }
    // Drops the newline that ended the line.
    return QString::fromUtf8(driver_->readLine()).chopped(1);
}

QString ProgramTest::ask(const QString& command) {
    const std::optional<QString> answer = answerTo(command);
    if (!answer) {
        ADD_FAILURE() << "no answer to " << command.toStdString();
        return {};
    }
    if (!answer->startsWith(QLatin1String("ok"))) {
        ADD_FAILURE() << command.toStdString() << ": " << answer->toStdString();
        return {};
    }
    // Skips "ok" and the space after it: "ok 25" gives "25", and a bare "ok" gives an empty
    // string.
    return DriverUnescaped(answer->mid(3));
}

bool ProgramTest::isEnabled(const QString& control) {
    return ask(QStringLiteral("state ") + control).contains(QLatin1String("enabled=1"));
}

bool ProgramTest::isChecked(const QString& control) {
    return ask(QStringLiteral("state ") + control).contains(QLatin1String("checked=1"));
}

// The index is compared at the end of the answer, so asking for tab 1 does not match "index=10".
bool ProgramTest::tabReady(int tab) {
    if (!programRunning())
        return false;
    // The main window does not exist yet while the splash window shows.
    const QString state = answerTo(QStringLiteral("state MainForm/SSTabMode")).value_or(QString());
    return state.contains(QLatin1String("enabled=1")) &&
           state.endsWith(QStringLiteral("index=%1").arg(tab));
}

void ProgramTest::openTab(int tab) {
    ask(QStringLiteral("tab MainForm/SSTabMode %1").arg(tab));
    settle();
    ASSERT_TRUE(WaitUntil([this, tab] { return tabReady(tab); }))
        << "tab " << tab << " was not entered:\n"
        << programOutput().toStdString();
}

QString ProgramTest::waitForBox(int timeoutMs) {
    QString box;
    WaitUntil(
        [&] {
            // An ended program is not asked, since the missing answer would count as a failure of
            // its own. The result is empty when no box came in time.
            box = programRunning() ? ask(QStringLiteral("box")) : QString();
            return !box.isEmpty() || !programRunning();
        },
        timeoutMs);
    return box;
}

void ProgramTest::answerBox(const QString& button) {
    ask(QStringLiteral("answer ") + button);
    settle();
}

void ProgramTest::executeSweep() {
    openTab(Sweep);
    ask(QStringLiteral("click MainForm/CMBExecuteSweep"));
    settle();
    waitForRunEnd();
}

// A run ends either with the return to the Archive tab or with a message box. The box stops the
// wait early and then fails the test with its text.
void ProgramTest::waitForRunEnd() {
    QString box;
    ASSERT_TRUE(WaitUntil([&] {
        box = ask(QStringLiteral("box"));
        return !box.isEmpty() || tabReady(Archivio);
    })) << "the run did not end; the last commands: "
        << ::testing::PrintToString(commands().mid(qMax(0, commands().size() - 6))) << "\n"
        << programOutput().toStdString();
    ASSERT_TRUE(box.isEmpty()) << box.toStdString();
}

void ProgramTest::saveThroughDialog(const QString& act, const QString& name) {
    ask(act);
    ASSERT_TRUE(WaitUntil([&] { return !ask(QStringLiteral("filedialog")).isEmpty(); }))
        << act.toStdString() << " opened no dialog";
    ask(QStringLiteral("filename ") + name);
    // Waits for content, not just for the file to exist. The name has to be new in the Sweep
    // folder, because an older file with content would end the wait at once.
    ASSERT_TRUE(WaitUntil([&] { return readFile(QStringLiteral("Sweep/") + name).size(); }))
        << act.toStdString() << " wrote no " << name.toStdString();
    settle();
}

// A backslash and the character after it are consumed together: backslash n becomes a newline,
// while two backslashes and an n become one backslash and an n. A lone backslash at the end is
// kept.
QString DriverUnescaped(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\\') || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const QChar next = text[++i];
        out += next == QLatin1Char('r')   ? QChar(u'\r')
               : next == QLatin1Char('n') ? QChar(u'\n')
               : next == QLatin1Char('t') ? QChar(u'\t')
                                          : next;
    }
    return out;
}

// `code` is -1 when the tool did not start, crashed or ran out of time, which keeps these cases
// apart from a normal exit with 0. Only standard output is returned.
QString RunTool(const QString& program, const QStringList& arguments, int& code, int timeoutMs) {
    QTemporaryDir scratch;
    QProcess run;
    run.setWorkingDirectory(scratch.path());
    run.start(program, arguments);
    if (!run.waitForFinished(timeoutMs)) {
        run.kill();
        run.waitForFinished();
        code = -1;
        return {};
    }
    code = run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
    return QString::fromUtf8(run.readAllStandardOutput());
}

void ProgramTest::settle() {
    ask(QStringLiteral("idle"));
}

void ProgramTest::exitProgram() {
    ask(QStringLiteral("click MainForm/CMBExit"));
    ASSERT_EQ(waitForBox(), "Are You Sure You Want To Exit?");
    // Sent without answerBox, whose settle would then ask a program that is already ending.
    ask(QStringLiteral("answer OK"));
    ASSERT_TRUE(program_->waitForFinished(StepTimeoutMs)) << "the program did not end:\n"
                                                          << programOutput().toStdString();
    driver_.reset();
}

// Creates the folders on the way and replaces an existing file, so a test can write the common
// bench first and then its own variant of one file.
void ProgramTest::writeFile(const QString& relativePath, const QByteArray& bytes) const {
    const QString file = path(relativePath);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
    ASSERT_EQ(out.write(bytes), bytes.size());
}

void ProgramTest::writeBenchFiles() const {
    writeFile(QStringLiteral("Panels/Untitled.EPN"), BenchOptions().bytes());
    writeFile(QStringLiteral("Panels/Untitled.EAM"), BenchPanel().bytes());
    writeFile(QStringLiteral("Panels/Bench.EST"), BenchScanTable().bytes());
    writeFile(QStringLiteral("Limits/CISPR_B.VSL"), BenchLimitLine().bytes());
}

void ProgramTest::writeTriggeredBench() const {
    writeFile(QStringLiteral("Panels/Untitled.EPN"), BenchOptions().bytes());
    writeFile(QStringLiteral("Panels/Untitled.EAM"), BenchPanel(true).bytes());
    writeFile(QStringLiteral("Panels/Bench.EST"), BenchScanTable(false).bytes());
}

// The order matters: the common files come first because two of them are overwritten here, and the
// receiver starts before the program, which gets its device path at the start.
void ProgramTest::startReportBench() {
    writeBenchFiles();
    writeFile(QStringLiteral("Panels/Untitled.EAM"), BenchPanel(true).bytes());
    writeFile(QStringLiteral("Panels/Bench.EST"), BenchFirstRangeTable().bytes());
    writeFile(QStringLiteral("Header.TXT"), "Operator : Ada\r\n");
    startReceiver(QStringLiteral("VR41"),
                  {QStringLiteral("sweep stream on"), QStringLiteral("analyzer pace fast"),
                   QStringLiteral("userport 1")});
    startProgram();
}

// A missing file and an empty one both give an empty result, which lets callers poll for a file
// that is yet to be written.
QByteArray ProgramTest::readFile(const QString& relativePath) const {
    QFile in(path(relativePath));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// `from` is the number of commands counted before an act, so an earlier command with the same head
// does not satisfy the wait.
bool ProgramTest::waitForCommand(const QByteArray& head, qsizetype from, int timeoutMs) const {
    return WaitUntil([&] { return !WithHead(commandsSince(from), head).isEmpty(); }, timeoutMs);
}

QString ProgramTest::programOutput() const {
    // Only the last 4000 bytes, to keep failure messages readable.
    return QString::fromLocal8Bit(readFile(QStringLiteral("program.log")).right(4000));
}

} // namespace program_tests
