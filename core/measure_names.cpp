#include "core/measure_names.h"

#include "core/globals.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "platform/dialogs.h"

#include <QDir>
#include <QSet>

namespace core {

namespace {

/// The search gives up after name_997: name_998 is formed but never looked up.
constexpr int kCounterLimit = 999;

/// The names that a new name must not take, upper-cased: every entry of the folder, since a
/// file, a folder or even a broken link of that name blocks the caller's write.
QSet<QString> occupiedNames(const QString& folder) {
    QSet<QString> names;
    const QDir dir(folder);
    const auto all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QString& entry : dir.entryList(all))
        names.insert(entry.toUpper());
    return names;
}

/// A name that can only be one entry of the folder: with a separator, a wildcard, a "." (so
/// neither "." nor "..") or nothing but blanks it could make the caller's path or delete
/// pattern another one, or the whole folder.
bool isUsableName(const QString& name) {
    if (Trim(name).isEmpty())
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 32 || CarNonValidiNomeFile.contains(c))
            return false;
    }
    return true;
}

bool askYes(const QString& text) {
    return platform::dialogs().MsgBox(text, platform::MsgButtons::YesNo,
                                      platform::MsgIcon::Exclamation,
                                      g::TitoloProgramma) == platform::MsgResult::Yes;
}

/// The shared search: wanted, or its first free numbered variant, in folder, where a name is
/// looked up with extension appended; kind opens the rename question ("Sweep ").
QString freeName(const QString& wanted, const QString& folder, const QString& extension,
                 const QString& kind) {
    if (!isUsableName(wanted))
        return {};
    const QSet<QString> occupied = occupiedNames(folder);
    const auto isOccupied = [&](const QString& name) {
        return occupied.contains((name + extension).toUpper());
    };
    // The menu stores True (-1), older files may hold 1: any value but 0 is on.
    const bool warn = g::ParComuniRec.AvvisoSovrascrittura != 0;

    QString candidate = wanted;
    int k = 0;
    bool found = true;
    while (isOccupied(candidate)) {
        candidate = wanted + u'_' + Format(k, QStringLiteral("000"));
        ++k;
        if (k == kCounterLimit) {
            found = false;
            break;
        }
    }
    if (!found) {
        if (!warn)
            return wanted;
        return askYes(wanted + QStringLiteral(" already exists.") + u'\r' +
                      QStringLiteral("Replace it to?"))
                   ? wanted
                   : QString();
    }
    if (candidate.toUpper() == wanted.toUpper() || !warn)
        return wanted;
    if (askYes(kind + wanted + QStringLiteral(" already exists.") + u'\r' +
               QStringLiteral("Rename in ") + candidate + u'?'))
        return candidate;
    return askYes(QStringLiteral("Replace it?")) ? wanted : QString();
}

} // namespace

QString ControlNameMeasTorvick(const QString& wanted) {
    return freeName(DetNomeFileSenzaExt(Trim(wanted)), g::DirBase + QStringLiteral("Sweep/"),
                    QString(), QStringLiteral("Sweep "));
}

QString RedoTorvick(const QString& suffix, const QString& measureName) {
    const QString title = DetNomeFileSenzaExt(Trim(measureName));
    // No measure shown means nothing to redo, whatever the suffix.
    if (!isUsableName(title))
        return {};
    return freeName(title + suffix, g::DirBase + QStringLiteral("Panels/"), QStringLiteral(".EST"),
                    QStringLiteral("Scan Table "));
}

} // namespace core
