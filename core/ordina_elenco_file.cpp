#include "core/ordina_elenco_file.h"

#include "core/globals.h"
#include "platform/file_names.h"

#include <QFile>
#include <algorithm>
#include <numeric>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace core {

namespace {

/// The name of n's file in folder: Windows drops a trailing dot, so with no extension the
/// name itself. Listings match names ignoring case, so the file is found the same way.
QString fileOf(const QString& folder, const QString& n, const QString& extension) {
    const QString name = extension.isEmpty() ? n : n + u'.' + extension;
    return platform::FindIgnoringCase(folder, name);
}

/// Whole seconds, the resolution of the file dates the order was made for: the modification
/// time in milliseconds, as a file's date reads it, cut to the second. Read straight from the
/// file's status: a date made for the local time zone and turned back costs more than the file.
std::optional<qint64> dateOf(const QString& path) {
    struct stat s {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &s) != 0)
        return std::nullopt;
    const qint64 ms = qint64(s.st_mtim.tv_sec) * 1000 + qint64(s.st_mtim.tv_nsec) / 1000000;
    return ms / 1000;
}

} // namespace

std::vector<int> OrdineDate(const std::vector<std::optional<qint64>>& dates, int firstIndex) {
    const int count = int(dates.size());
    std::vector<int> order(size_t(count), 0);
    std::iota(order.begin(), order.end(), 0);
    // An entry without a date never moves and nothing passes it: each run of dated entries
    // between two of them is sorted on its own, equal dates keeping their order.
    for (int i = std::max(firstIndex, 0); i < count;) {
        if (!dates[size_t(i)]) {
            ++i;
            continue;
        }
        int fine = i;
        while (fine < count && dates[size_t(fine)])
            ++fine;
        std::stable_sort(order.begin() + i, order.begin() + fine,
                         [&](int a, int b) { return *dates[size_t(a)] > *dates[size_t(b)]; });
        i = fine;
    }
    return order;
}

std::vector<int> OrdineNomi(const QStringList& chiavi, int firstIndex) {
    const int count = int(chiavi.size());
    std::vector<int> order(size_t(count), 0);
    std::iota(order.begin(), order.end(), 0);
    if (firstIndex < count)
        std::stable_sort(order.begin() + std::max(firstIndex, 0), order.end(),
                         [&](int a, int b) { return chiavi[a] < chiavi[b]; });
    return order;
}

std::vector<int> OrdineElencoFile(const QStringList& names, const QStringList& dateFiles,
                                  int firstIndex, bool byDate) {
    const int count = int(names.size());
    const int first = std::max(firstIndex, 0);
    if (byDate) {
        std::vector<std::optional<qint64>> dates(static_cast<size_t>(count));
        for (int i = first; i < count; ++i)
            dates[size_t(i)] = dateOf(i < dateFiles.size() ? dateFiles[i] : QString());
        return OrdineDate(dates, first);
    }
    QStringList upper(names);
    for (int i = first; i < count; ++i)
        upper[i] = names[i].toUpper();
    return OrdineNomi(upper, first);
}

void OrdinaElencoFile(QStringList& names, const QString& folder, const QString& extension,
                      int16_t firstIndex, bool perFolder) {
    if (names.isEmpty())
        return;
    const bool byDate = g::ParComuniRec.OrdinaPerData != False;
    QStringList dateFiles;
    if (byDate) {
        dateFiles.reserve(names.size());
        for (int i = 0; i < names.size(); ++i) {
            if (i < firstIndex) {
                dateFiles.append(QString());
                continue;
            }
            const QString& n = names[i];
            if (perFolder) {
                const QString measure = platform::FindIgnoringCase(folder, n);
                dateFiles.append(measure.isEmpty() ? QString() : fileOf(measure, n, extension));
            } else {
                dateFiles.append(fileOf(folder, n, extension));
            }
        }
    }
    const std::vector<int> order = OrdineElencoFile(names, dateFiles, firstIndex, byDate);
    QStringList sorted;
    sorted.reserve(names.size());
    for (const int i : order)
        sorted.append(names[i]);
    names = std::move(sorted);
}

} // namespace core
