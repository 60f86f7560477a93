#include "platform/file_names.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace platform {

namespace {

// A leading "." hides nothing on Windows. Sockets, FIFOs and devices are no record files.
constexpr QDir::Filters kVisible = QDir::Hidden | QDir::NoDotAndDotDot;

QStringList listMatching(const QString& folder, QDir::Filters kind, const NamePattern& pattern) {
    QStringList names;
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return names;
    for (const QString& name : dir.entryList(kind | kVisible)) {
        if (pattern.matches(name))
            names.append(name);
    }
    // Ignoring case, with the exact comparison as tie-break so that the order is stable.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

} // namespace

QStringList ListFiles(const QString& folder, const NamePattern& pattern) {
    return listMatching(folder, QDir::Files, pattern);
}

QStringList ListFolders(const QString& folder, const NamePattern& pattern) {
    return listMatching(folder, QDir::Dirs, pattern);
}

QString FindIgnoringCase(const QString& folder, const QString& name) {
    const QString exact = ChildPath(folder, name);
    if (exact.isEmpty())
        return {};
    if (QFileInfo::exists(exact))
        return exact;
    const QDir dir(folder);
    QStringList candidates;
    for (const QString& entry : dir.entryList(QDir::AllEntries | kVisible)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            candidates.append(entry);
    }
    if (candidates.isEmpty())
        return {};
    // Several names that differ only in case: take the first in the exact order, every time.
    std::sort(candidates.begin(), candidates.end());
    return ChildPath(folder, candidates.constFirst());
}

QString ChildPath(const QString& folder, const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    // "\" is an ordinary character here, but a Windows-style name must not smuggle in a path.
    for (const QChar ch : name) {
        if (ch == QLatin1Char('/') || ch == QLatin1Char('\\') || ch.unicode() == 0)
            return {};
    }
    if (folder.isEmpty())
        return name; // relative to the working folder
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

std::optional<QDateTime> ModificationTime(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    const QDateTime time = info.lastModified();
    if (!time.isValid())
        return std::nullopt;
    return time;
}

} // namespace platform
