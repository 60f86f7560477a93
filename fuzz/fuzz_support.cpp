/*
 * Runs the program's readers unattended: a temporary folder stands in as the program's base
 * folder, dialogs answer themselves, and the end of the program becomes an exception. Setup has to
 * come first, since the file helpers build their paths on the base folder it sets;
 * SetupApplication includes it and adds a QApplication for targets with widgets. Answers pass
 * through file-level variables that targets set or take and the dialogs read. Raw input is split
 * by Files, written by WriteFiles and read back by FolderBytes, so a target can compare a folder
 * before and after.
 */
#include "fuzz/fuzz_support.h"

#include "core/globals.h"
#include "platform/dialogs.h"
#include "platform/program_end.h"
#include "platform/testing/test_clock.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace fuzz {
namespace {

// Stays set from one input to the next until TakeMessageShown clears it, so a target discards an
// old value before the step it checks.
bool messageShown = false;
bool answerYes = false;
std::optional<QString> nextOpenFile;

/// OK where there is only OK, Cancel wherever a box offers it: a fuzz input must never make
/// a reader wait or retry for ever.
class AnsweringDialogs : public platform::Dialogs {
public:
    platform::MsgResult MsgBox(const QString&, platform::MsgButtons buttons, platform::MsgIcon,
                               const QString&, QWidget*) override {
        messageShown = true;
        switch (buttons) {
        case platform::MsgButtons::OK:
            return platform::MsgResult::OK;
        case platform::MsgButtons::YesNo:
        case platform::MsgButtons::YesNoDefaultNo:
        case platform::MsgButtons::YesNoCancel:
            return answerYes ? platform::MsgResult::Yes : platform::MsgResult::No;
        case platform::MsgButtons::AbortRetryIgnore:
            return platform::MsgResult::Abort;
        default:
            return platform::MsgResult::Cancel;
        }
    }
    std::optional<QString> OpenFile(const platform::FileDialogRequest&, QWidget*) override {
        // The path serves one request: a second one gets nullopt unless AnswerNextOpenFile is
        // called again.
        return std::exchange(nextOpenFile, std::nullopt);
    }
    std::optional<QString> SaveFile(const platform::FileDialogRequest&, QWidget*) override {
        return std::nullopt;
    }
    std::optional<QString> BrowseFolder(const QString&, const QString&, QWidget*) override {
        return std::nullopt;
    }
    std::optional<QColor> ChooseColor(const QString&, const QColor&, QWidget*) override {
        return std::nullopt;
    }
};

void quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        fprintf(stderr, "%s\n", qPrintable(message));
        abort();
    }
}

} // namespace

void Setup() {
    qInstallMessageHandler(quiet);
    static AnsweringDialogs dialogs;
    platform::setDialogs(&dialogs);
    // Throwing unwinds out of the program's code to the target's catch, so one input that ends the
    // program doesn't end the fuzzing process.
    platform::setEndProgramHandler([] { throw ProgramEnded(); });
    // Static because QTemporaryDir deletes its folder when destroyed.
    static QTemporaryDir scratch;
    if (!scratch.isValid())
        abort();
    core::g::DirBase = scratch.path() + QLatin1Char('/');
    QDir().mkpath(core::g::DirBase + QStringLiteral("Panels"));
}

void SetupApplication() {
    // Qt reads these while the QApplication is constructed, so they must be set before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_NO_GLIB", "1");
    Setup();
    // QApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process: Qt's own end takes the application down last.
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
}

void SkipWaits() {
    platform::testing::testClock().setGrace(std::chrono::milliseconds(0));
    platform::setClock(&platform::testing::testClock());
}

QByteArray Input(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

QString WriteInput(const QString& relative, const uint8_t* data, size_t size) {
    const QString path = core::g::DirBase + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A short write aborts too, or the target would test bytes other than its input.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        abort();
    return path;
}

void AnswerNextOpenFile(const QString& path) {
    nextOpenFile = path;
}

bool TakeMessageShown() {
    const bool shown = messageShown;
    messageShown = false;
    return shown;
}

void AnswerYes(bool yes) {
    answerYes = yes;
}

// Each marker starts a file: its name runs to the first newline, its bytes to the next marker. A
// piece "M.ZEH\nabc" gives the name "M.ZEH" and bytes "abc"; a piece without a newline is dropped.
// With no marker, the whole input is the head and the list is empty.
std::vector<File> Files(const uint8_t* data, size_t size, QByteArray* head) {
    // memmem, so that libFuzzer's hook on it teaches the fuzzer the marker.
    const size_t marker = sizeof FileMarker - 1;
    const auto next = [&](size_t from) -> size_t {
        if (from >= size)
            return size;
        const void* found = memmem(data + from, size - from, FileMarker, marker);
        return found ? size_t(static_cast<const uint8_t*>(found) - data) : size;
    };
    std::vector<File> files;
    size_t at = next(0);
    if (head)
        *head = Input(data, at);
    while (at < size) {
        const size_t start = at + marker;
        const size_t end = next(start);
        const QByteArray piece = Input(data + start, end - start);
        const qsizetype line = piece.indexOf('\n');
        if (line >= 0)
            files.push_back({QString::fromLatin1(piece.left(line)), piece.mid(line + 1)});
        at = end;
    }
    return files;
}

void WriteFiles(const QString& relative, const std::vector<File>& files) {
    // One folder level at most and no leading dots: "X/X.ZEH" passes, while "../M" and "a/b/c" are
    // skipped, so names can't lead out of the folder.
    static const QRegularExpression plain(
        QStringLiteral("^([A-Za-z0-9_]+/)?[A-Za-z0-9_]+(\\.[A-Za-z0-9_]+)?$"));
    const QString folder = core::g::DirBase + relative;
    // Files left by the previous input would otherwise mix with this one's.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (const File& file : files)
        if (plain.match(file.name).hasMatch())
            WriteInput(relative + QLatin1Char('/') + file.name,
                       reinterpret_cast<const uint8_t*>(file.bytes.constData()),
                       size_t(file.bytes.size()));
}

std::map<QString, QByteArray> FolderBytes(const QString& relative) {
    std::map<QString, QByteArray> bytes;
    QDirIterator it(core::g::DirBase + relative, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        bytes[path] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
    }
    return bytes;
}

} // namespace fuzz
