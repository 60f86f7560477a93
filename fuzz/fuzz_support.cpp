#include "fuzz/fuzz_support.h"

#include "core/globals.h"
#include "platform/dialogs.h"
#include "platform/program_end.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdlib>
#include <optional>
#include <utility>

namespace fuzz {
namespace {

bool messageShown = false;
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
        case platform::MsgButtons::YesNoCancel:
            return platform::MsgResult::No;
        case platform::MsgButtons::AbortRetryIgnore:
            return platform::MsgResult::Abort;
        default:
            return platform::MsgResult::Cancel;
        }
    }
    std::optional<QString> OpenFile(const platform::FileDialogRequest&, QWidget*) override {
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
    platform::setEndProgramHandler([] { throw ProgramEnded(); });
    static QTemporaryDir scratch;
    if (!scratch.isValid())
        abort();
    core::g::DirBase = scratch.path() + QLatin1Char('/');
    QDir().mkpath(core::g::DirBase + QStringLiteral("Panels"));
}

QByteArray Input(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

QString WriteInput(const QString& relative, const uint8_t* data, size_t size) {
    const QString path = core::g::DirBase + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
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

} // namespace fuzz
