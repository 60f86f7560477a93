/*
 * Collects record files that could not be written during the start and reports them together at
 * its end. AwaitStartupLoads opens that phase, KeepUnsavedRecord gathers paths in untold, and
 * EndStartup moves them to kept and shows one message. After that, failures of kept paths are only
 * logged until RecordSaved removes them.
 */
#include "core/startup_loads.h"

#include "core/globals.h"
#include "platform/dialogs.h"

#include <QDebug>

namespace core {

void AwaitStartupLoads() {
    g::AwaitingLoad = {true, true, true};
    g::UnsavedRecords = {};
    g::UnsavedRecords.starting = true;
}

bool MaySaveRecord(bool awaitingLoad, const QString& path) {
    if (awaitingLoad)
        qWarning().noquote() << "Not saved, as its record has not been loaded yet:" << path;
    return !awaitingLoad;
}

bool KeepUnsavedRecord(const QString& path, const platform::WriteResult& result) {
    g::UnsavedRecordsRec& r = g::UnsavedRecords;
    if (r.starting) {
        if (!r.untold.contains(path))
            r.untold << path;
        // The first cause stays and stands for all the listed files.
        if (r.cause.isEmpty())
            r.cause = result.cause();
    } else if (!r.kept.contains(path)) {
        return false;
    }
    qWarning().noquote() << "Not saved, kept in memory:" << path << "-" << result.cause();
    return true;
}

void RecordSaved(const QString& path) {
    g::UnsavedRecords.untold.removeAll(path);
    g::UnsavedRecords.kept.removeAll(path);
}

void EndStartup() {
    g::UnsavedRecordsRec& r = g::UnsavedRecords;
    // A second call, or one without AwaitStartupLoads before it, does nothing.
    if (!r.starting)
        return;
    r.starting = false;
    if (r.untold.isEmpty())
        return;
    // Done before the box opens, so that a save failing while it is up already finds its path in
    // kept.
    r.kept << r.untold;
    const QString testo = QStringLiteral("Cannot write file \r") + r.untold.join(QChar('\r')) +
                          QChar('\r') + r.cause +
                          QStringLiteral("\r\rThe program goes on with these settings in memory "
                                         "and saves them at their next change.");
    r.untold.clear();
    platform::dialogs().MsgBox(testo, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                               g::TitoloProgramma);
}

} // namespace core
