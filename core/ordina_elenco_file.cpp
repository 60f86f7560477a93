#include "core/ordina_elenco_file.h"

#include "core/globals.h"
#include "platform/file_names.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

namespace core {

namespace {

/// The name of n's file in folder: Windows drops a trailing dot, so with no extension the
/// name itself. Listings match names ignoring case, so the file is found the same way.
QString fileOf(const QString& folder, const QString& n, const QString& extension) {
    const QString name = extension.isEmpty() ? n : n + u'.' + extension;
    return platform::FindIgnoringCase(folder, name);
}

/// Whole seconds, the resolution of the file dates the order was made for.
std::optional<qint64> dateOf(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    const auto time = platform::ModificationTime(path);
    if (!time)
        return std::nullopt;
    return time->toSecsSinceEpoch();
}

/// Repeats passes of neighbour exchanges until one pass exchanges nothing; outOfOrder(i) tells
/// whether the elements now at i and i + 1 must change places, swap(i) exchanges them.
template <typename OutOfOrder, typename Swap>
void exchangePasses(int first, int last, OutOfOrder outOfOrder, Swap swap) {
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int i = first; i < last; ++i) {
            if (outOfOrder(i)) {
                swap(i);
                exchanged = true;
            }
        }
    }
}

} // namespace

std::vector<int> OrdineElencoFile(const QStringList& names, const QStringList& dateFiles,
                                  int firstIndex, bool byDate) {
    const int count = int(names.size());
    std::vector<int> order(size_t(count), 0);
    std::iota(order.begin(), order.end(), 0);
    if (count == 0)
        return order;
    const int first = std::max(firstIndex, 0);
    const int last = count - 1;

    if (byDate) {
        std::vector<std::optional<qint64>> dates(static_cast<size_t>(count));
        for (int i = first; i < count; ++i)
            dates[size_t(i)] = dateOf(i < dateFiles.size() ? dateFiles[i] : QString());
        exchangePasses(
            first, last,
            [&](int i) {
                const auto& a = dates[size_t(i)];
                const auto& b = dates[size_t(i) + 1];
                return a && b && *a < *b;
            },
            [&](int i) {
                std::swap(dates[size_t(i)], dates[size_t(i) + 1]);
                std::swap(order[size_t(i)], order[size_t(i) + 1]);
            });
    } else {
        QStringList upper(names);
        for (int i = first; i < count; ++i)
            upper[i] = names[i].toUpper();
        exchangePasses(
            first, last, [&](int i) { return upper[i] > upper[i + 1]; },
            [&](int i) {
                upper.swapItemsAt(i, i + 1);
                std::swap(order[size_t(i)], order[size_t(i) + 1]);
            });
    }
    return order;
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
