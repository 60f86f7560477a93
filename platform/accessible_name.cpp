#include "platform/accessible_name.h"

#include <QWidget>

namespace platform {

namespace {
QString withoutAccessKey(const QString& caption) {
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                plain += caption[++i];
            continue;
        }
        plain += caption[i];
    }
    return plain;
}
} // namespace

void RefreshAccessibleName(QWidget* control, const QString& caption) {
    control->setAccessibleName(withoutAccessKey(caption).trimmed());
}

} // namespace platform
