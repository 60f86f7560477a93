/*
 * Loads and saves whole record files, putting a failed load or save to the operator. SalvaRecord
 * first offers its failure to KeepUnsavedRecord, and only when that declines does the question
 * appear. Both loops rely on ChiediRiprovaOTermina coming back for Retry alone. ScriviFileIntero
 * stands apart: it reports failure to its caller and asks nothing.
 */
#include "core/record_file.h"

#include "core/globals.h"
#include "core/startup_loads.h"
#include "platform/atomic_file.h"
#include "platform/dialogs.h"
#include "platform/program_end.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

namespace core {

void ChiediRiprovaOTermina(const QString& text) {
    const auto answer =
        platform::dialogs().MsgBox(text, platform::MsgButtons::RetryCancel,
                                   platform::MsgIcon::Exclamation, g::TitoloProgramma);
    if (answer != platform::MsgResult::Retry)
        platform::EndProgram();
}

bool ScriviFileIntero(const QString& path, const QByteArray& bytes) {
    return bool(platform::WriteWholeFile(path, bytes));
}

QString TestoRecordNonScritto(const QString& path, const platform::WriteResult& esito) {
    // A full disk met on opening takes the other text, which names the cause.
    if (esito.fault == platform::WriteResult::Fault::Open && !esito.diskFull())
        return QStringLiteral("Cannot open file ") + QChar('\r') + path;
    return platform::WriteFailureText(path, esito,
                                      QStringLiteral("Cannot write file ") + QChar('\r'));
}

void SalvaRecord(const QString& path, const QByteArray& record) {
    for (;;) {
        const platform::WriteResult scritto = platform::ReplaceRecordFile(path, record);
        if (scritto) {
            // Takes the path off the unsaved lists, so that a later failure after the start asks
            // again.
            RecordSaved(path);
            return;
        }
        if (KeepUnsavedRecord(path, scritto))
            return;
        ChiediRiprovaOTermina(TestoRecordNonScritto(path, scritto));
    }
}

std::optional<QByteArray> CaricaRecord(const QString& path, qint64 maxBytes) {
    for (;;) {
        // Checked on each round: a file removed while the box was open counts as missing, not as
        // another failure.
        if (!QFileInfo(path).isFile())
            return std::nullopt;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            QByteArray bytes = maxBytes < 0 ? file.readAll() : file.read(maxBytes);
            // A read that broke off has set the error, so its partial bytes are dropped.
            if (file.error() == QFileDevice::NoError)
                return bytes;
        }
        ChiediRiprovaOTermina(QStringLiteral("Failed loading"));
    }
}

void WarnShortRecordFile(const QString& path, qsizetype bytesRead) {
    qWarning("Record file %s ends after %lld bytes, before its record: the fields beyond "
             "its end are not read from it",
             qPrintable(path), static_cast<long long>(bytesRead));
}

} // namespace core
