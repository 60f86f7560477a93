/*
 * Turns a clock time into two texts for a new document: a PDF date with its zone, and a file name
 * that packs day and time into one hexadecimal number.
 */
#include "writers/pdf_info.h"

#include <cstdlib>

namespace writers {

QByteArray CreationDateText(const QDateTime& local) {
    QByteArray text = "D:" + local.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    const int offsetSeconds = local.offsetFromUtc();
    if (offsetSeconds == 0)
        return text + 'Z';
    // An offset of -12600 seconds is 210 minutes and gives "-03'30'".
    const int minutes = std::abs(offsetSeconds) / 60;
    text += offsetSeconds < 0 ? '-' : '+';
    text += QByteArray::number(minutes / 60).rightJustified(2, '0') + '\'' +
            QByteArray::number(minutes % 60).rightJustified(2, '0') + '\'';
    return text;
}

QString GeneratedPdfFileName(const QString& folder, const QDateTime& local, int digit) {
    // Day 5, 14:30:07 and digit 2 make 51430072, so the name is "~310C2B8.pdf".
    const QString digits = QString::number(local.date().day()) +
                           local.toString(QStringLiteral("HHmmss")) + QString::number(digit);
    return folder + QStringLiteral("/~") + QString::number(digits.toULongLong(), 16).toUpper() +
           QStringLiteral(".pdf");
}

} // namespace writers
