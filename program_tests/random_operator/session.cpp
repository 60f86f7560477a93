/*
 * Plays one random or replayed session against the whole program and judges it after each action.
 * run() seeds a scratch folder, starts two emulators and the program, then repeats the same round:
 * read the screen, choose an action, act(), settle() until the program is idle, check() the files,
 * the commands sent and the promised outputs. The first Failure stops the loop and is carried back
 * in the SessionResult. The flags and claims that act() records are what check() later judges by,
 * so the three steps have to keep their order.
 */
#include "program_tests/random_operator/session.h"

#include "program_tests/program_fixture.h"
#include "program_tests/random_operator/action_table.h"
#include "program_tests/random_operator/emulator_process.h"
#include "program_tests/random_operator/invariants.h"
#include "program_tests/random_operator/program_folder.h"
#include "program_tests/random_operator/program_process.h"
#include "program_tests/random_operator/screen.h"
#include "program_tests/record_bytes.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <iostream>

namespace random_operator {

using program_tests::DriverUnescaped;

namespace {

/// The bounds of one step, multiplied by the plan's slowness: the answer to an act, the
/// events it set going, a start, an output that has not come.
constexpr int AnswerMs = 10000;
constexpr int IdleMs = 40000;
constexpr int StartMs = 40000;
constexpr int OutputMs = 25000;
constexpr int ExitMs = 20000;

// Compared letter by letter with the box that follows a click on Exit; with another text
// restartProgram() leaves the program running.
const QString ExitQuestion = QStringLiteral("Are You Sure You Want To Exit?");
const QString ModeTabs = QStringLiteral("MainForm/SSTabMode");
const QString ArchiveCombo = QStringLiteral("MainForm/CBXSweepsArchive");

/// The marks of a sanitizer's report in the program's output.
const QStringList SanitizerMarks = {QStringLiteral("ERROR: AddressSanitizer"),
                                    QStringLiteral("ERROR: LeakSanitizer"),
                                    QStringLiteral("runtime error:"),
                                    QStringLiteral("SUMMARY: UndefinedBehaviorSanitizer")};

/// A text whose number, as the program's conversions read it, is 0: a leading number of
/// zeros, or none at all.
bool readsAsZero(const QString& text) {
    // Each part of the pattern is optional, so it matches whatever the text is. "0,5" gives the
    // digits "05", which hold a 5: not zero. "-0.0" gives "00" and "abc" gives none: both read as
    // zero.
    static const QRegularExpression leading(QStringLiteral("^\\s*[+-]?(\\d*)(?:[.,](\\d*))?"));
    const QRegularExpressionMatch m = leading.match(text);
    const QString digits = m.captured(1) + m.captured(2);
    return !digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
}

// A broken invariant by its short name, with what was seen. The steps return it as an optional; an
// empty one means nothing was found and the session goes on.
struct Failure {
    QString invariant;
    QString message;
};

// One session, run once. The members' order matters at the end: they are destroyed in reverse, so
// `program_` kills its process before the scratch folders declared above it are removed.
class Session {
public:
    explicit Session(const SessionPlan& plan) : plan_(plan) {}
    SessionResult run();

private:
    // Stretches the session's own time limits on a slow build. The "wait" actions are not
    // stretched.
    int ms(int bound) const { return bound * plan_.slowness; }
    std::optional<Failure> setUp();
    std::optional<Failure> startProgram(bool restart);
    std::optional<Failure> act(const QString& action, const Screen& before);
    std::optional<Failure> settle();
    std::optional<Failure> check();
    std::optional<Failure> checkOutputs(const Screen& now);
    std::optional<Failure> restartProgram(bool kill);
    std::optional<Failure> endOfSession();
    std::optional<Failure> sanitizerReport();
    std::optional<QString> ask(const QString& command);
    QStringList entriesOf(const QString& control);
    Screen screen();
    bool tralmetUp();
    Screen tralmetScreen();
    QString nextAction(ActionTable& table, const Screen& now, bool inTralmet);
    void note(const QString& text);
    QStringList reached();
    std::optional<QString> strayFiles() const;

    SessionPlan plan_;
    QTemporaryDir root_;
    QTemporaryDir outside_;
    QString folder_;
    EmulatorProcess receiver_;
    EmulatorProcess positioner_;
    std::unique_ptr<ProgramProcess> program_;
    /// The correlation utility's driver, while the program has it running.
    DriverLink tralmet_;
    std::unique_ptr<FileInvariants> files_;
    std::unique_ptr<WatchedFolder> watched_;
    std::optional<AxisLimits> limits_;
    // Saves the operator has named and whose files are still awaited. A claim goes when its file
    // is found good, when a box or file dialog is open at the check, or when the program ends or
    // is restarted.
    QList<OutputClaim> claims_;
    /// The windows that took input at the last moment no dialog was open.
    QStringList windowsBefore_;
    // run() appends an action before act() carries it out, so inside act() the last entry is the
    // current one.
    QStringList actions_;
    // Once set it stays set to the session's end, as a hold time of 0 may be sent long after it
    // was asked for.
    bool zeroHoldAsked_ = false;
    /// The receiver's user port line as the session last set it.
    bool userPort_ = false;
    /// The Analyzer's range as last sent, and a "Tune Manual @" whose Manual frequency is due.
    std::optional<std::pair<double, double>> analyzerRange_;
    bool tuneAsked_ = false;
    // The moment the seeding was complete; reached() takes a waterfall file changed after it as
    // the program's work.
    QDateTime seeded_;
    // How much of the program's log sanitizerReport() has already read, in bytes.
    qint64 outputRead_ = 0;
    int starts_ = 0;
    int exchanges_ = 0;
    QStringList longRuns_;
};

// Nothing when the program is not running or does not answer in time. An "error ..." answer is
// returned like any other, so callers test for "ok" themselves.
std::optional<QString> Session::ask(const QString& command) {
    if (!program_ || !program_->running())
        return std::nullopt;
    return program_->ask(command, ms(AnswerMs));
}

// An empty list stands both for a control without entries and for a failed question.
QStringList Session::entriesOf(const QString& control) {
    const std::optional<QString> answer = ask(QStringLiteral("lines ") + control);
    if (!answer || !answer->startsWith(QLatin1String("ok ")))
        return {};
    return DriverUnescaped(answer->mid(3)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A bare "ok" is accepted too: mid(3) of it is empty and gives an empty Screen. So does a failed
// question, and such a Screen is not modal.
Screen Session::screen() {
    const std::optional<QString> answer = ask(QStringLiteral("screen"));
    if (!answer || !answer->startsWith(QLatin1String("ok")))
        return {};
    return ParseScreen(DriverUnescaped(answer->mid(3)));
}

// Connects on demand, so it is asked afresh at each step. The file test spares the wait when there
// is no socket; the file alone proves nothing, since it can outlast the process that made it, so
// the connection decides.
bool Session::tralmetUp() {
    if (tralmet_.connected())
        return true;
    const QString socket = root_.filePath(QStringLiteral("operator.socket.tralmet"));
    return QFileInfo::exists(socket) && tralmet_.connect(socket, 200);
}

Screen Session::tralmetScreen() {
    const std::optional<QString> answer = tralmet_.ask(QStringLiteral("screen"), ms(AnswerMs));
    if (!answer || !answer->startsWith(QLatin1String("ok")))
        return {};
    return ParseScreen(DriverUnescaped(answer->mid(3)));
}

// Chooses the next action of a session that is not replayed. `actions_` holds the earlier actions
// only, so while a sweep waits for its trigger, a count of 4 or 5 flips the user port line and a
// count of 6 leaves the choice to the table. act() notes the new level, which makes the next flip
// go the other way.
QString Session::nextAction(ActionTable& table, const Screen& now, bool inTralmet) {
    // A sweep that waits for the receiver's trigger line mostly gets it: the line goes the
    // other way, which one of the two trigger modes waits for.
    if (!inTralmet && !now.modal() &&
        ask(QStringLiteral("shown MainForm/FrmPBTriggerSweep")) == QLatin1String("ok 1") &&
        actions_.size() % 3 != 0)
        return QStringLiteral("rxsim userport %1").arg(userPort_ ? 0 : 1);
    if (!inTralmet)
        return table.next(now);
    // The correlation utility in front: its window takes the operator's acts, now and then
    // its Exit, and the program, which waits for it, is not killed meanwhile.
    if (table.next(now).startsWith(QLatin1String("kill")) || (now.fileDialog == std::nullopt &&
                                                              now.messageButtons.isEmpty() &&
                                                              actions_.size() % 9 == 0))
        return QStringLiteral("tralmet click CorrelForm/ButtonExit");
    QString action = table.next(now);
    // Only the first two letters are replaced: "do click X" becomes "tralmet click X", which act()
    // sends to the utility's driver.
    if (action.startsWith(QLatin1String("do ")))
        action.replace(0, 2, QStringLiteral("tralmet"));
    // A restart goes through the main window's Exit, so with the utility in front it becomes a
    // short pause.
    return action == QLatin1String("restart") ? QStringLiteral("wait 500") : action;
}

void Session::note(const QString& text) {
    if (plan_.verbose)
        std::cout << "  " << text.toStdString() << std::endl;
}

// Builds the session's surroundings and makes the first start. The order is fixed: files first,
// then the snapshots they are compared with, and the emulators before the program, whose
// environment names their connections.
std::optional<Failure> Session::setUp() {
    if (!root_.isValid() || !outside_.isValid())
        return Failure{QStringLiteral("set-up"), QStringLiteral("no scratch folder")};
    // The folder has to outlive a failure so that it can be looked into; run() turns the removal
    // on again after a session without one.
    root_.setAutoRemove(false);
    folder_ = root_.filePath(QStringLiteral("program"));
    // Four seeds in a row cover the four combinations: 0 and 1 give the variants 0 and 1 with the
    // archive on an ordinary measure, 2 and 3 the same variants with it on the linked one.
    SeedProgramFolder(folder_, int(plan_.seed % 2), plan_.seed % 4 >= 2);

    // The operator's own folder outside, a measure link inside Sweep/ to it.
    const QMap<QString, QByteArray> own = OperatorFiles();
    for (auto it = own.begin(); it != own.end(); ++it) {
        QFile out(outside_.filePath(it.key()));
        if (out.open(QIODevice::WriteOnly))
            out.write(it.value());
    }
    // Two documents that belong to no measure, so that an act on the linked measure that reaches
    // beyond the measure's own files shows as well.
    for (const auto& [name, bytes] :
         {std::pair{QStringLiteral("thesis.doc"), QByteArray("Chapter 1. Conducted emissions\n")},
          std::pair{QStringLiteral("notes.txt"), QByteArray("call the lab on Monday\r\n")}}) {
        QFile out(outside_.filePath(name));
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
    }
    // The existing folder comes first and the link's name second: the entry in Sweep/ leads out of
    // the program folder.
    QFile::link(outside_.path(), folder_ + QStringLiteral("/Sweep/") + LinkedMeasure);
    // Taken once the outside folder is complete; taken earlier, the session's own writes would
    // count as changes.
    watched_ = std::make_unique<WatchedFolder>(outside_.path());
    watched_->snapshot();

    // A document the program opens goes nowhere: xdg-open only notes it.
    const QString bin = root_.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    QFile opener(bin + QStringLiteral("/xdg-open"));
    if (opener.open(QIODevice::WriteOnly)) {
        // The script appends its arguments to opened.txt beside itself. That lies inside bin,
        // which strayFiles() knows by name, so it is not taken for a stray file.
        opener.write("#!/bin/sh\necho \"$@\" >> \"$(dirname \"$0\")/opened.txt\"\n");
        opener.close();
        // Without the execute right the search along PATH would pass over the script and find the
        // machine's own xdg-open.
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QDir().mkpath(root_.filePath(QStringLiteral("home")));
    if (!receiver_.start(QStringLiteral(RXSIM_EXECUTABLE),
                         {QStringLiteral("--model"), QStringLiteral("VR41"),
                          QStringLiteral("--control"), QStringLiteral("sweep stream on"),
                          QStringLiteral("--control"), QStringLiteral("analyzer pace fast"),
                          QStringLiteral("--control"),
                          QStringLiteral("stored vr41 spectrum 150000:30000000:5000:9"),
                          QStringLiteral("--control"),
                          QStringLiteral("stored vr41 spectrum 150000:30000000:5000:1 "
                                         "30000000:1000000000:50000:1")},
                         root_.filePath(QStringLiteral("rxsim.log"))))
        return Failure{QStringLiteral("set-up"), receiver_.error()};
    // The emulator and the program, through SPECTRANE_GPIB_BUS below, have to be given this same
    // path to meet on one bus.
    const QString bus = root_.filePath(QStringLiteral("possim.bus"));
    if (!positioner_.start(QStringLiteral(POSSIM_EXECUTABLE),
                           {QStringLiteral("--model"), QStringLiteral("MATURO NCD"),
                            QStringLiteral("--bus"), bus, QStringLiteral("--control"),
                            QStringLiteral("speed table 2000"), QStringLiteral("--control"),
                            QStringLiteral("speed mast 2000")},
                           root_.filePath(QStringLiteral("possim.log"))))
        return Failure{QStringLiteral("set-up"), positioner_.error()};

    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(OPERATOR_DRIVER));
    // Known only from the running emulator, so the receiver has to be started before the
    // environment is put together.
    environment.insert(QStringLiteral("SPECTRANE_COM1"), receiver_.firstLine());
    environment.insert(QStringLiteral("SPECTRANE_GPIB_BUS"), bus);
    environment.insert(QStringLiteral("HOME"), root_.filePath(QStringLiteral("home")));
    // The scratch bin comes first, so its xdg-open is found before the machine's.
    environment.insert(QStringLiteral("PATH"),
                       bin + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    // A sanitizer build checks that its run time comes first; the driver is loaded before it.
    // A sanitizer's symbolizer would load the driver too, without the sanitizers' run time: the
    // stacks come as module and offset, symbolized here (Symbolized).
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       qEnvironmentVariable("ASAN_OPTIONS") +
                           QStringLiteral(":verify_asan_link_order=0:symbolize=0"));
    // Appended, so the caller's own options are kept. If the variable is unset the value begins
    // with a colon, which the sanitizers read as a mere separator.
    environment.insert(QStringLiteral("UBSAN_OPTIONS"),
                       qEnvironmentVariable("UBSAN_OPTIONS") + QStringLiteral(":symbolize=0"));
    program_ = std::make_unique<ProgramProcess>(
        folder_, root_.filePath(QStringLiteral("program.log")),
        root_.filePath(QStringLiteral("operator.socket")), environment);

    // The snapshot shows the folder as seeded, before the first start can write to it.
    files_ = std::make_unique<FileInvariants>(folder_);
    files_->snapshot();
    // Taken after the last seeded file is written, so none of them counts as changed later.
    seeded_ = QDateTime::currentDateTime();
    return startProgram(false);
}

// Starts the program and waits until its mode tabs are enabled and stand on the first one, the
// Sweeps Archive. A box that comes up before that is a failure, and so is a listing that does not
// match the stored files. With `restart` the working panel must also come through the start byte
// for byte.
std::optional<Failure> Session::startProgram(bool restart) {
    ++starts_;
    // Read before the launch, as the program could rewrite the file while it starts. A file that
    // cannot be read counts as empty, so one missing both before and after is no difference.
    const QByteArray panelBefore = [this] {
        QFile in(folder_ + QStringLiteral("/Panels/Untitled.EAM"));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }();
    if (!program_->start(ms(StartMs)))
        return Failure{QStringLiteral("alive"),
                       QStringLiteral("the program did not start (%1)").arg(program_->endText())};
    QDeadlineTimer deadline(ms(StartMs));
    QString box;
    bool ready = false;
    while (!deadline.hasExpired() && program_->running()) {
        const QString state = ask(QStringLiteral("state ") + ModeTabs).value_or(QString());
        if (state.contains(QLatin1String("enabled=1")) && state.endsWith(QLatin1String("index=0"))) {
            ready = true;
            break;
        }
        // mid(3) cuts off "ok ". A missing answer and an answer without text both leave `box`
        // empty, and the loop goes on.
        box = DriverUnescaped(ask(QStringLiteral("box")).value_or(QString()).mid(3));
        if (!box.isEmpty())
            break;
        QThread::msleep(100);
    }
    // Tested ahead of `ready`, which is also false here, so that the failure names the question
    // and not merely a start that came to nothing.
    if (!box.isEmpty())
        return Failure{QStringLiteral("restart"),
                       QStringLiteral("the start asks \"%1\" before the Sweeps Archive").arg(box)};
    if (!ready)
        return Failure{QStringLiteral("alive"),
                       QStringLiteral("the start did not reach the Sweeps Archive (%1)")
                           .arg(program_->endText())};
    // Everything stored is listed again.
    if (std::optional<QString> fault = ListingFault(entriesOf(ArchiveCombo), folder_))
        return Failure{QStringLiteral("restart"), *fault};
    if (restart) {
        QFile in(folder_ + QStringLiteral("/Panels/Untitled.EAM"));
        const QByteArray panelAfter = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        if (panelBefore != panelAfter)
            return Failure{QStringLiteral("restart"),
                           QStringLiteral("the start changed the working panel it loaded: ") +
                               program_tests::Differences(panelBefore, panelAfter)};
    }
    return std::nullopt;
}

/// A sanitizer's report with each frame "(MODULE+0xOFFSET)" followed by its function and line.
QString Symbolized(const QString& report) {
    // From "#1 0x55 (/tmp/app+0x1a2b)" it takes the module "/tmp/app" and the offset "0x1a2b", the
    // two arguments the symbolizer needs.
    static const QRegularExpression frame(QStringLiteral("\\((/[^()+]+)\\+(0x[0-9a-f]+)\\)"));
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("llvm-symbolizer")).isEmpty()
                             ? QStringLiteral("llvm-symbolizer-14")
                             : QStringLiteral("llvm-symbolizer");
    QStringList lines;
    for (const QString& line : report.split(QLatin1Char('\n'))) {
        lines << line;
        const QRegularExpressionMatch m = frame.match(line);
        // Each lookup is a process of its own, so frames in the system's libraries are left as
        // they are.
        if (!m.hasMatch() || m.captured(1).contains(QLatin1String("/lib/x86_64-linux-gnu/")))
            continue;
        QProcess run;
        run.start(tool, {QStringLiteral("--obj=") + m.captured(1), m.captured(2)});
        // The symbolizer prints the function and its place on separate lines; joined they read
        // "function at file:line". If the tool is missing or too slow, the frame stays without a
        // name.
        if (run.waitForFinished(10000))
            lines << QStringLiteral("        ") +
                         QString::fromLocal8Bit(run.readAllStandardOutput()).trimmed().replace(
                             QLatin1Char('\n'), QStringLiteral(" at "));
    }
    return lines.join(QLatin1Char('\n'));
}

// Looks through the part of the program's log that is new since the last call. A log that cannot
// be opened counts as no report.
std::optional<Failure> Session::sanitizerReport() {
    QFile log(root_.filePath(QStringLiteral("program.log")));
    // Going back 200 bytes finds a mark that was only half written at the last reading, since each
    // mark is shorter than that. With 5000 bytes read it starts at 4800; at the first call the
    // lower bound keeps it at 0.
    if (!log.open(QIODevice::ReadOnly) || !log.seek(qMax<qint64>(0, outputRead_ - 200)))
        return std::nullopt;
    const QString text = QString::fromLocal8Bit(log.readAll());
    outputRead_ = log.size();
    for (const QString& mark : SanitizerMarks)
        if (const qsizetype at = text.indexOf(mark); at >= 0)
            return Failure{QStringLiteral("sanitizer"),
                           Symbolized(text.mid(qMax<qsizetype>(0, at - 200), 4000))};
    return std::nullopt;
}

// Waits until the program has worked off the events of the last act, so that check() sees a state
// at rest. If the program ended meanwhile, a normal end leads to a new start and another end is a
// failure.
std::optional<Failure> Session::settle() {
    if (tralmet_.connected() && !tralmet_.ask(QStringLiteral("idle"), ms(IdleMs)) &&
        tralmet_.connected())
        return Failure{QStringLiteral("alive"),
                       QStringLiteral("the correlation utility did not answer within %1 s")
                           .arg(ms(IdleMs) / 1000)};
    if (program_->running()) {
        const std::optional<QString> idle = program_->ask(QStringLiteral("idle"), ms(IdleMs));
        // No answer from a program on its way out is its end, judged below.
        if (!idle && !program_->waitForEnd(ms(3000)))
            return Failure{QStringLiteral("alive"),
                           QStringLiteral("the program did not answer within %1 s")
                               .arg(ms(IdleMs) / 1000)};
    }
    // Comes before the exit is judged: a sanitizer that stops the program also spoils its exit
    // code, and the report says far more than the code.
    if (std::optional<Failure> report = sanitizerReport())
        return report;
    if (program_->running())
        return std::nullopt;
    // The process is already gone; this closes the link to its driver before the new start.
    program_->waitForEnd(ms(ExitMs));
    if (!program_->endedNormally())
        return Failure{QStringLiteral("alive"),
                       QStringLiteral("the program ended: ") + program_->endText()};
    // An end the operator chose (Exit, or Cancel to a question whose Cancel ends it): a new
    // start, which must bring back what was saved.
    note(QStringLiteral("the program ended; started again"));
    // The program may have ended before it could finish a save, so the new run does not answer for
    // it.
    claims_.clear();
    return startProgram(true);
}

// Ends the program, by a kill or through its Exit, judges the files it left and starts it again.
// An empty result does not prove a restart: if Exit is out of reach or its question does not come,
// the old program simply goes on.
std::optional<Failure> Session::restartProgram(bool kill) {
    claims_.clear();
    if (kill) {
        program_->kill();
    } else {
        const Screen now = screen();
        // With a box or dialog open, or without the Exit button, the operator could not click it
        // either; the action is passed over.
        if (!now.shows(QStringLiteral("MainForm/CMBExit")) || now.modal())
            return std::nullopt;
        ask(QStringLiteral("click MainForm/CMBExit"));
        QDeadlineTimer deadline(ms(ExitMs));
        QString box;
        // Also ends when the program does. `box` is then empty, the comparison below returns
        // without a fault, and settle() judges that end.
        while (!deadline.hasExpired() && program_->running()) {
            box = DriverUnescaped(ask(QStringLiteral("box")).value_or(QString()).mid(3));
            if (!box.isEmpty())
                break;
            QThread::msleep(100);
        }
        if (box != ExitQuestion)
            return std::nullopt; // the click was lost, or another question came: go on
        ask(QStringLiteral("answer OK"));
        // A dialog that an act just before opened late (a menu pick the driver delivered
        // within the mode's exchange) holds the exit until it is closed: the operator cancels
        // it, as they would to see the program end.
        QDeadlineTimer end(ms(ExitMs));
        // Each round gives the program half a second to end before it looks for a dialog in the
        // way, so Escape goes only to a program that still runs and shows one.
        while (!end.hasExpired() && !program_->waitForEnd(500))
            if (screen().modal())
                ask(QStringLiteral("press Escape"));
        if (program_->running())
            return Failure{QStringLiteral("alive"),
                           QStringLiteral("OK to \"%1\" did not end the program").arg(ExitQuestion)};
        if (std::optional<Failure> report = sanitizerReport())
            return report;
        if (!program_->endedNormally())
            return Failure{QStringLiteral("alive"),
                           QStringLiteral("the exit ended the program with ") + program_->endText()};
    }
    // What was left is judged before the next start reads it.
    QThread::msleep(1200);
    if (std::optional<QString> fault = files_->check())
        return Failure{QStringLiteral("record"), *fault};
    return startProgram(true);
}

// Carries out one action line, whose first word names who gets it: an emulator, the session
// itself, the utility or the program. `before` is the screen as it was ahead of the act. What the
// act did is judged later, by settle() and check(); here only an unknown action, a failed restart
// or a silent driver is a failure.
std::optional<Failure> Session::act(const QString& action, const Screen& before) {
    const QString kind = action.section(QLatin1Char(' '), 0, 0);
    const QString rest = action.section(QLatin1Char(' '), 1);
    if (kind == QLatin1String("rxsim")) {
        // Noted for replayed lines as well: "userport 1" sets it, "userport 0" clears it, and
        // nextAction() flips from there.
        if (rest.startsWith(QLatin1String("userport ")))
            userPort_ = rest.section(QLatin1Char(' '), 1, 1).toInt() != 0;
        note(receiver_.send(rest));
        return std::nullopt;
    }
    if (kind == QLatin1String("possim")) {
        note(positioner_.send(rest));
        return std::nullopt;
    }
    if (kind == QLatin1String("wait")) {
        // Taken as plain milliseconds, and cut short when the program ends.
        QDeadlineTimer deadline(rest.toInt());
        while (!deadline.hasExpired() && program_->running())
            QThread::msleep(50);
        return std::nullopt;
    }
    if (kind == QLatin1String("restart") || kind == QLatin1String("kill"))
        return restartProgram(kind == QLatin1String("kill"));
    const bool toTralmet = kind == QLatin1String("tralmet");
    // Reported rather than skipped, since a mistyped word in a replay list would otherwise make
    // the replay pass without doing its work.
    if (kind != QLatin1String("do") && !toTralmet)
        return Failure{QStringLiteral("set-up"), QStringLiteral("no such action: ") + action};
    if (toTralmet && !tralmetUp()) {
        note(QStringLiteral("no correlation utility running"));
        return std::nullopt;
    }

    // In "do typein MainForm/TextFreqSpan Return ;" the verb is "typein", the target
    // "MainForm/TextFreqSpan", and the typed text starts at the fourth word, here ";".
    const QString verb = rest.section(QLatin1Char(' '), 0, 0);
    // A hold time of 0 the operator asked for: typed into a hold-time box, chosen as
    // "Lowest", or given by a band of the band builder.
    const QString target = rest.section(QLatin1Char(' '), 1, 1);
    if (verb == QLatin1String("typein") && target.contains(QLatin1String("HoldTime")) &&
        readsAsZero(rest.section(QLatin1Char(' '), 3)))
        zeroHoldAsked_ = true;
    if (verb == QLatin1String("choose") &&
        (rest.contains(QLatin1String("Lowest")) || target.contains(QLatin1String("Band"))))
        zeroHoldAsked_ = true;
    // check() clears this at the next #SMAF command the receiver gets, the one the click is judged
    // by.
    if (verb == QLatin1String("click") && target == QLatin1String("MainForm/CMBManual"))
        tuneAsked_ = true;
    if (verb == QLatin1String("menu") && rest.startsWith(QLatin1String("menu MNUImportExport")))
        ++exchanges_;
    // A name given to a save dialog is a promise that a file will appear. An empty name makes no
    // claim, nor does one with a slash, for which the dialog's folder and the name would not give
    // the path.
    if (verb == QLatin1String("filename") && before.fileDialog && before.fileDialog->save) {
        const QString name = rest.section(QLatin1Char(' '), 1);
        if (!name.isEmpty() && !name.contains(QLatin1Char('/'))) {
            OutputClaim claim;
            claim.asked = QDateTime::currentDateTime();
            // Counted from 0, the current action being the last entry; checkOutputs() adds the 1
            // back for its message.
            claim.action = int(actions_.size()) - 1;
            const QString base = before.fileDialog->folder + QLatin1Char('/') + name;
            claim.paths << base;
            // The file may also be stored with the filter's extension added. "Op2.RTF" under the
            // pattern "*.RTF" is looked for as "Op2.RTF", "Op2.RTF.RTF" and "Op2.RTF.rtf".
            for (const QString& pattern : before.fileDialog->patterns)
                if (pattern.startsWith(QLatin1String("*.")))
                    claim.paths << base + pattern.mid(1) << base + pattern.mid(1).toLower();
            const QString tab = ask(QStringLiteral("state ") + ModeTabs).value_or(QString());
            // The archive's own outputs: those of the waterfall, the table and the other
            // windows over it name their own contents.
            const bool archiveOnly = std::all_of(
                windowsBefore_.begin(), windowsBefore_.end(), [](const QString& window) {
                    // A window of another kind among them means the output may be that window's
                    // own, and then no measure is claimed.
                    return window == QLatin1String("MainForm") ||
                           window.startsWith(QLatin1String("FrmReport"));
                });
            // Only a save made from the archive tab is tied to the measure its combo shows at this
            // moment; the operator may choose another before the file is done.
            if (!toTralmet && archiveOnly && tab.endsWith(QLatin1String("index=0")))
                claim.measure =
                    DriverUnescaped(ask(QStringLiteral("text ") + ArchiveCombo).value_or(QString()).mid(3));
            claims_ << claim;
        }
    }
    if (toTralmet) {
        // Its end closes the connection: the program then goes on.
        if (const std::optional<QString> answer = tralmet_.ask(rest, ms(AnswerMs));
            answer && !answer->startsWith(QLatin1String("ok")))
            note(*answer);
        return std::nullopt;
    }
    // The question answered, for a reader of the session's steps.
    if (plan_.verbose && !before.messageButtons.isEmpty())
        note(QStringLiteral("the box asks: ") +
             DriverUnescaped(ask(QStringLiteral("box")).value_or(QString()).mid(3)));
    // An "error ..." answer is noted and no failure: the control may have gone since the screen
    // was read. No answer at all is accepted only if the program ends shortly, which settle() then
    // judges.
    const std::optional<QString> answer = ask(rest);
    if (!answer && !program_->waitForEnd(ms(3000)))
        return Failure{QStringLiteral("alive"),
                       QStringLiteral("the driver did not answer ") + rest};
    if (answer)
        note(*answer);
    return std::nullopt;
}

// Goes through the open claims once the program is idle. OutputFault() returns nothing for a good
// file, "pending" for one still to come, and otherwise the fault itself. A pending claim stays for
// the checks after later actions until its time is up.
std::optional<Failure> Session::checkOutputs(const Screen& now) {
    if (now.fileDialog) {
        claims_.clear(); // the dialog is still (or again) open: nothing was asked yet
        return std::nullopt;
    }
    if (!now.messageButtons.isEmpty()) {
        claims_.clear(); // the program says something about it
        return std::nullopt;
    }
    // The index moves on only past a claim that stays; a removal brings the next one to the same
    // place.
    for (qsizetype i = 0; i < claims_.size();) {
        const std::optional<QString> fault = OutputFault(claims_[i]);
        if (!fault) {
            claims_.removeAt(i);
            continue;
        }
        if (*fault != QLatin1String("pending")) {
            const OutputClaim claim = claims_.takeAt(i);
            return Failure{QStringLiteral("output"),
                           QStringLiteral("action %1 saved %2").arg(claim.action + 1).arg(*fault)};
        }
        // Counted from the moment the name was given: 25 seconds at slowness 1, 50 at slowness 2.
        // It is noticed at the first check after that, not at the very moment.
        if (claims_[i].asked.msecsTo(QDateTime::currentDateTime()) > ms(OutputMs)) {
            const OutputClaim claim = claims_.takeAt(i);
            return Failure{QStringLiteral("output"),
                           QStringLiteral("action %1 saved %2: no such file, and no message")
                               .arg(claim.action + 1)
                               .arg(claim.paths.value(0))};
        }
        ++i;
    }
    return std::nullopt;
}

// Returns the first file that lies where the session did not put it, or nothing.
std::optional<QString> Session::strayFiles() const {
    // Beside the program folder only what the session made, the emulators' files and, in
    // the home folder, Qt's own cache and the file dialog's settings.
    static const QStringList made = {
        QStringLiteral("program"),    QStringLiteral("bin"),         QStringLiteral("home"),
        QStringLiteral("rxsim.log"),  QStringLiteral("possim.log"),  QStringLiteral("possim.bus"),
        QStringLiteral("program.log"), QStringLiteral("operator.socket"),
        QStringLiteral("operator.socket.tralmet")};
    // Compares names at the top level only, hidden ones included. Whatever the session newly
    // places beside the program folder has to be added to `made`, or each session fails here.
    for (const QString& entry :
         QDir(root_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        if (!made.contains(entry))
            return root_.filePath(entry) + QStringLiteral(" appeared beside the program folder");
    const QString home = root_.filePath(QStringLiteral("home"));
    // Looks at files only, so an empty folder the program makes in its home is no fault.
    QDirIterator it(home, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(home).relativeFilePath(it.next());
        if (!relative.startsWith(QLatin1String(".cache/")) &&
            relative != QLatin1String(".config/QtProject.conf"))
            return it.filePath() + QStringLiteral(" appeared in the home folder");
    }
    return std::nullopt;
}

// Judges the state after an action: first the files outside, then the program folder's, then what
// the instruments were sent, last the outputs. The first fault is returned and the rest is left
// unjudged, so a step with several faults shows one.
std::optional<Failure> Session::check() {
    if (std::optional<QString> changed = watched_->changed())
        return Failure{QStringLiteral("outside"), QStringLiteral("outside the program folder: ") + *changed};
    if (std::optional<QString> stray = strayFiles())
        return Failure{QStringLiteral("outside"), *stray};
    if (std::optional<QString> fault = files_->check())
        return Failure{QStringLiteral("record"), *fault};
    // Taken in the order they were sent, so a range sent ahead of a #SMAF in the same batch
    // already counts when that command is judged.
    for (const QByteArray& command : receiver_.newCommands()) {
        if (std::optional<QString> fault = ReceiverCommandFault(command, zeroHoldAsked_))
            return Failure{QStringLiteral("receiver"), *fault};
        if (const auto range = AnalyzerRangeOf(command))
            analyzerRange_ = range;
        // Only the first #SMAF after the click is judged, and only if a range has been sent by
        // then; without one there is nothing to compare with, and the flag is cleared all the
        // same.
        if (tuneAsked_ && command.startsWith("#SMAF")) {
            tuneAsked_ = false;
            if (analyzerRange_)
                if (std::optional<QString> fault = TuneFault(command, *analyzerRange_))
                    return Failure{QStringLiteral("receiver"), *fault};
        }
    }
    // Brought up to date from the folder and the former limits before the commands are judged, as
    // the last action may have changed what the operator allows.
    limits_ = WidenedLimits(folder_, limits_);
    for (const QByteArray& command : positioner_.newCommands())
        if (std::optional<QString> fault = PositionerCommandFault(command, *limits_))
            return Failure{QStringLiteral("positioner"), *fault};
    // With the utility up its screen decides, so a box or file dialog of its own clears the
    // claims. After the program's end there is no screen to ask and the claims are left alone.
    if (program_->running())
        return checkOutputs(tralmetUp() ? tralmetScreen() : screen());
    return std::nullopt;
}

// Ends the session by Exit if it can. That also starts the program once more, so the state it
// saved has to load again; in either case a program still running is then killed, and the files it
// leaves are judged.
std::optional<Failure> Session::endOfSession() {
    if (std::optional<Failure> exit = restartProgram(false); exit || program_->running()) {
        if (exit)
            return exit;
        // No Exit within reach (a window left open): the end as a power cut.
        program_->kill();
    }
    QThread::msleep(1200);
    if (std::optional<QString> fault = files_->check())
        return Failure{QStringLiteral("record"), *fault};
    // The program is gone now, so this covers the outside folder, the files and the last commands,
    // but no outputs.
    return check();
}

// Counts what the session really set going, from the emulators' notes and the files rather than
// from the actions tried. It fills `longRuns_` on the way.
QStringList Session::reached() {
    // A sweep whose definition the receiver answered with its points, a fetch the receiver
    // answered with its dump, a download it answered at all.
    int sweeps = 0;
    int definitions = 0;
    int fetches = 0;
    int downloads = 0;
    const QList<QByteArray> notes = receiver_.allLines();
    for (const QByteArray& line : notes) {
        definitions += line.startsWith("> #SSFD");
        sweeps += line.startsWith("! sweep stream ");
        fetches += line.startsWith("! click dump ") && !line.contains("silent");
    }
    // A request counts only if the very next note is an answer. The bound i + 1 keeps the last
    // note from being paired with one past the end, and an empty list gives no round.
    for (qsizetype i = 0; i + 1 < notes.size(); ++i)
        downloads += notes[i].startsWith("> #?FSS") && notes[i + 1].startsWith("< ");
    int moves = 0;
    for (const QByteArray& c : positioner_.allCommands())
        moves += c.contains(" NP GO");
    // A recording may replace the seeded file of the same name; it counts once it holds a
    // trace.
    int recordings = 0;
    for (const QFileInfo& file : QDir(folder_ + QStringLiteral("/Waterfall"))
                                     .entryInfoList({QStringLiteral("*.WFA")}, QDir::Files)) {
        // Eight bytes are enough for the number at offset 4. The size is tested before it is read,
        // so a file cut short counts as none instead of being read past its end.
        QFile in(file.filePath());
        const QByteArray head = in.open(QIODevice::ReadOnly) ? in.read(8) : QByteArray();
        recordings += file.lastModified() > seeded_ && head.size() == 8 &&
                      program_tests::RecordBytes(head).i32At(4) >= 1;
    }
    // The numbers 0 to 3 are places in LongRuns, so the pairs have to keep its order. With 2
    // sweeps, no recording and 5 moves, the entries 0 and 2 are listed.
    longRuns_.clear();
    for (const auto& [run, count] : {std::pair{0, sweeps}, std::pair{1, recordings},
                                     std::pair{2, moves}, std::pair{3, fetches + downloads}})
        if (count > 0)
            longRuns_ << LongRuns[run];
    return {QStringLiteral("sweep definitions %1, streamed %2").arg(definitions).arg(sweeps),
            QStringLiteral("waterfall files with new traces %1").arg(recordings),
            QStringLiteral("positioner moves %1").arg(moves),
            QStringLiteral("exchange menu picks %1").arg(exchanges_),
            QStringLiteral("click fetches %1, downloads %2").arg(fetches).arg(downloads),
            QStringLiteral("starts %1").arg(starts_)};
}

// Drives the session and gathers its result. A failure in the set-up skips the loop and the
// ending, so the result then holds no actions.
SessionResult Session::run() {
    SessionResult result;
    QElapsedTimer clock;
    clock.start();
    // The table reads a control's entries from the running program through this callback, so it
    // must not outlive the session.
    ActionTable table(plan_.seed, [this](const QString& control) { return entriesOf(control); });
    std::optional<Failure> failure = setUp();
    const int count = plan_.replay ? int(plan_.replay->size()) : plan_.actions;
    for (int i = 0; !failure && i < count; ++i) {
        // Looked at between actions only, so a long action can overrun it. The set-up is included,
        // as the clock starts before it, and 0 or less means no limit.
        if (plan_.seconds > 0 && clock.elapsed() > plan_.seconds * 1000LL)
            break;
        const bool inTralmet = tralmetUp();
        const Screen now = inTralmet ? tralmetScreen() : screen();
        if (!now.modal())
            windowsBefore_ = now.windows;
        if (qEnvironmentVariableIsSet("RANDOM_OPERATOR_SCREENS"))
            std::cout << DriverUnescaped(ask(QStringLiteral("screen")).value_or(QString())).toStdString()
                      << std::endl;
        const QString action = plan_.replay ? plan_.replay->at(i) : nextAction(table, now, inTralmet);
        // Appended before act(), which takes the last entry as the current action; a failure's
        // number is then simply the length of the list.
        actions_ << action;
        if (plan_.verbose)
            std::cout << plan_.seed << " " << i + 1 << ": " << action.toStdString() << std::endl;
        // check() has to wait for settle(): before the program is idle, a file still being written
        // would look like a damaged record.
        failure = act(action, now);
        if (!failure)
            failure = settle();
        if (!failure)
            failure = check();
    }
    if (!failure)
        failure = endOfSession();
    program_->kill();
    result.seconds = clock.elapsed() / 1000.0;
    result.actions = actions_;
    result.folder = root_.path();
    // Has to come before the next line, as reached() fills `longRuns_`.
    result.reached = reached();
    result.longRuns = longRuns_;
    if (failure) {
        result.failed = true;
        result.invariant = failure->invariant;
        result.message = failure->message;
        result.output = program_->output();
    } else if (!plan_.keep) {
        // Reached only without a failure and without `keep`; the folder is then deleted with the
        // session.
        root_.setAutoRemove(true);
    }
    return result;
}

} // namespace

// The session ends with this call, so after one without a failure `result.folder` names a folder
// that is already gone unless the plan keeps it.
SessionResult RunSession(const SessionPlan& plan) {
    Session session(plan);
    return session.run();
}

QString FailureText(const SessionPlan& plan, const SessionResult& result) {
    // The invariant and the message go in with one call: put in one after the other, a "%5" inside
    // the first text would be taken for a place to fill.
    QString text = QStringLiteral("random operator: seed %1, action %2 of %3: %4: %5\n")
                       .arg(plan.seed)
                       .arg(result.actions.size())
                       .arg(plan.replay ? plan.replay->size() : plan.actions)
                       .arg(result.invariant, result.message);
    text += QStringLiteral("actions so far:\n");
    for (int i = 0; i < result.actions.size(); ++i)
        text += QStringLiteral("%1 %2\n").arg(i + 1, 4).arg(result.actions[i]);
    text += QStringLiteral("scratch folder: %1\n").arg(result.folder);
    // Added with + and not through arg(), so percent signs in the program's output stay as they
    // are.
    text += QStringLiteral("the program's last output:\n") + result.output.right(3000);
    return text;
}

} // namespace random_operator
