/*
 * Holds which dialogs the program uses and reads file filter texts. A filter is first split into
 * its patterns; from these come the extensions it offers, which then choose the filter for a
 * proposed name or complete a name typed without one. The filter functions work on text alone and
 * touch no disk.
 */
#include "platform/dialogs.h"

#include "platform/qt_dialogs.h"

#include <algorithm>

#include <QRegularExpression>

namespace platform {

namespace {
Dialogs*& installed() {
    static Dialogs* current = nullptr;
    return current;
}
} // namespace

Dialogs& dialogs() {
    if (installed())
        return *installed();
    static QtDialogs qtDialogs;
    return qtDialogs;
}

// Takes no ownership: the object must outlive its use here, and null brings the Qt dialogs back.
void setDialogs(Dialogs* newDialogs) {
    installed() = newDialogs;
}

namespace {

/// The patterns in the last brackets of a filter, "*.BMP" and "*.JPG" for "Pictures (*.BMP
/// *.JPG)"; the whole text when it has no brackets.
QStringList filterPatterns(const QString& filter) {
    QString patterns = filter;
    // The last brackets count: "Scans (old) (*.TIF)" gives "*.TIF".
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = filter.lastIndexOf(QLatin1Char(')'));
    if (open >= 0 && close > open)
        patterns = filter.mid(open + 1, close - open - 1);
    static const QRegularExpression separators(QStringLiteral("[\\s;]+"));
    return patterns.split(separators, Qt::SkipEmptyParts);
}

bool takesAnyName(const QString& pattern) {
    return pattern == QLatin1String("*") || pattern == QLatin1String("*.*");
}

} // namespace

QStringList FilterExtensions(const QString& filter) {
    QStringList extensions;
    for (const QString& pattern : filterPatterns(filter)) {
        // One such pattern empties the whole list, even after extensions were found.
        if (takesAnyName(pattern))
            return {};
        if (pattern.startsWith(QLatin1String("*.")) && pattern.size() > 2)
            extensions.append(pattern.mid(2));
    }
    return extensions;
}

bool FiltersTakeAnyName(const QStringList& filters) {
    for (const QString& filter : filters) {
        const QStringList patterns = filterPatterns(filter);
        if (std::any_of(patterns.begin(), patterns.end(), takesAnyName))
            return true;
    }
    return false;
}

QString NameExtension(const QString& path) {
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

// A filter for every name offers no extensions, so it is never matched here: "a.txt" against "All
// (*.*)" and "Text (*.TXT)" gives 1. An empty list gives 0.
int FilterForName(const QStringList& filters, const QString& fileName) {
    const QString extension = NameExtension(fileName);
    if (!extension.isEmpty()) {
        for (qsizetype i = 0; i < filters.size(); ++i)
            if (FilterExtensions(filters[i]).contains(extension, Qt::CaseInsensitive))
                return int(i);
    }
    return 0;
}

QString WithFilterExtension(const QString& path, const QString& filter) {
    const QStringList extensions = FilterExtensions(filter);
    // A name like "v1.2" stays as it is, since "2" counts as an extension.
    if (path.isEmpty() || extensions.isEmpty() || !NameExtension(path).isEmpty())
        return path;
    // "Report." has a dot but no extension yet.
    return path + (path.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")) +
           extensions.constFirst();
}

} // namespace platform
