// The list of measures sorted by date: a folder of measure folders, each dated by the
// modification time of its header file, oldest first (the order the listing gives, and the
// worst case of the neighbour exchanges the sort once was). Each date is read once per sort,
// straight from the file's status, and the dates sorted in n log n: the aim is linear, 5,000
// measures in at most 5 times the time of 1,000 and 20,000 in at most 20 times, and a thousand in
// well under a second. The sort itself is a small part: beside the reading of 5,000 dates it does
// not show in a profile, where the system's path lookups (its directory and dentry searches) do,
// and those grow a little faster than the folder, to some 5.5 to 6 times at 5,000. On the
// shared machine under load the medians of three runs land on either side of the aims (4.8 to
// 6.9 at 5,000, 17 to 21 at 20,000): a thousand measures take only 6 ms, so the load moves the
// yardstick as much as the folders do.

#include "core/globals.h"
#include "core/ordina_elenco_file.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace {

/// `count` measure folders, oldest first (the passes' worst case); the names in that order.
QStringList MakeArchive(const QString& folder, int count) {
    const QDateTime base(QDate(2024, 3, 1), QTime(12, 0, 0));
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const QString name = QString("M%1").arg(i, 5, 10, QChar('0'));
        QDir().mkpath(folder + name);
        QFile f(folder + name + "/" + name + ".ZEH");
        if (!f.open(QIODevice::WriteOnly) || f.write("x") != 1 || !f.flush() ||
            !f.setFileTime(base.addSecs(i), QFileDevice::FileModificationTime))
            return {};
        names.append(name);
    }
    return names;
}

void SortByDate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    const QStringList archive = MakeArchive(folder, count);
    if (!dir.isValid() || archive.size() != count) {
        state.SkipWithError("the archive folder could not be made");
        return;
    }
    core::g::ParComuniRec.OrdinaPerData = core::True;
    QStringList names;
    for (auto _ : state) {
        names = archive;
        core::OrdinaElencoFile(names, folder, "ZEH", 0, true);
        benchmark::DoNotOptimize(names);
    }
    if (names.isEmpty() || names.first() != archive.last())
        state.SkipWithError("the newest measure does not come first");
}

BENCHMARK(SortByDate)->Arg(100)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
