/*
 * Turns a control's caption into plain text for screen readers and sets it as the accessible name.
 */
#include "platform/accessible_name.h"

#include <QWidget>

namespace platform {

namespace {
QString withoutAccessKey(const QString& caption) {
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            // A doubled "&" stands for a real one: "Save && E&xit" becomes "Save & Exit".
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                plain += caption[++i];
            continue;
        }
        plain += caption[i];
    }
    return plain;
}
} // namespace

QString SpokenCaption(const QString& caption) {
    QString spoken = withoutAccessKey(caption);
    // CR LF pairs go first; otherwise each would become two line breaks.
    spoken.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    spoken.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return spoken.trimmed();
}

void RefreshAccessibleName(QWidget* control, const QString& caption) {
    control->setAccessibleName(SpokenCaption(caption));
}

} // namespace platform
