#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace platform::testing {

/// Collects the warnings logged while it lives, instead of printing them, so that a test can
/// see that a failure was reported. One at a time.
class CapturedWarnings {
public:
    CapturedWarnings() : previous_(qInstallMessageHandler(&CapturedWarnings::collect)) {
        messages().clear();
    }
    ~CapturedWarnings() { qInstallMessageHandler(previous_); }
    CapturedWarnings(const CapturedWarnings&) = delete;
    CapturedWarnings& operator=(const CapturedWarnings&) = delete;

    const QStringList& all() const { return messages(); }
    /// True when a warning contains every one of the texts.
    bool any(const QStringList& texts) const {
        for (const QString& message : messages()) {
            bool all = true;
            for (const QString& text : texts)
                all = all && message.contains(text);
            if (all)
                return true;
        }
        return false;
    }

private:
    static QStringList& messages() {
        static QStringList list;
        return list;
    }
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtWarningMsg)
            messages().append(message);
    }

    QtMessageHandler previous_;
};

} // namespace platform::testing
