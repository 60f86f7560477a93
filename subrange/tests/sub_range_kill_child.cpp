// The program that the kill test starts and kills while it writes sub-range files, until it is
// killed, saying "writing" on stdout once the first write is on disk:
//   fsr <path>        two tables saved over the same FSR file in turn;
//   merge <DirBase>   the result file of Sweep/New put back to its run's records and completed
//                     from TMP/Old in turn, the header written after each completion.

#include "core/globals.h"
#include "core/measure_files.h"
#include "platform/atomic_file.h"
#include "subrange/records/sub_range_file.h"
#include "subrange/run/measure_copies.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

void scritto(long n) {
    if (n == 0) {
        std::fputs("writing\n", stdout);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString modo = QString::fromLatin1(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    if (modo == QStringLiteral("fsr")) {
        sweep::SubRangeTabRec tabelle[2]{};
        tabelle[0][0] = {10, 20, 5, 6};
        for (size_t i = 0; i < 10; ++i)
            tabelle[1][i] = {100.0 + 10 * double(i), 105.0 + 10 * double(i), 1, -3};
        for (long n = 0;; ++n) {
            core::g::SubRangeRec = tabelle[n % 2];
            subrange::SalvaFreqSubRange(path);
            scritto(n);
        }
    }
    if (modo != QStringLiteral("merge"))
        return 2;
    core::g::DirBase = path + QLatin1Char('/');
    core::g::ScanTabRec.RigheScanTab[0].FreqStartRiga = 1;
    core::g::ParStandRec.NomeMisura = QStringLiteral("New.ZEH");
    const QString target = core::g::DirBase + QStringLiteral("Sweep/New/New.RS0");
    QFile f(target);
    if (!f.open(QIODevice::ReadOnly))
        return 3;
    const QByteArray corsa = f.readAll();
    f.close();
    for (long n = 0;; ++n) {
        if (!platform::WriteWholeFile(target, corsa))
            return 4;
        subrange::CopiaPiccoInSubRange(QStringLiteral("Old.ZEH"), {QStringLiteral("Envelope")});
        core::SalvaHeaderSweep(core::g::DirBase + QStringLiteral("Sweep/New/New.ZEH"));
        scritto(n);
    }
}
