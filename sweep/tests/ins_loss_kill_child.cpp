// The program that the insertion-loss kill test starts and kills while it writes envelopes and
// differences: a measure of ten ranges of 20,000 points with four pass files each in the folder
// given as its argument, its header, then the generator over it again and again. "ready" on
// stdout once the first generation is on disk.

#include "core/globals.h"
#include "core/measure_files.h"
#include "sweep/insloss/ins_loss_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    core::g::DirBase = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    const QString misura = core::g::DirBase + QStringLiteral("Sweep/M/");
    QDir().mkpath(misura + QStringLiteral("Sub_Measure"));
    constexpr int Punti = 20000;
    const char* const passi[] = {"W_01^R-L1", "W_01^R-L2", "W_01^M-L1", "W_01^M-L2"};
    for (int r = 0; r < 10; ++r) {
        core::ScanTabRangeRec& riga = core::g::ScanTabRec.RigheScanTab[size_t(r)];
        riga.FreqStartRiga = 0.15 + r;
        riga.FreqStopRiga = 0.15 + r + 0.0001 * (Punti - 1);
        riga.FreqStepRiga = 0.0001;
        for (int p = 0; p < 4; ++p) {
            QByteArray bytes(Punti * 12, Qt::Uninitialized);
            for (int k = 0; k < Punti * 6; ++k)
                qToLittleEndian(qint16(-4000 - (k * 7 + p * 300 + r) % 2000), bytes.data() + 2 * k);
            QFile f(misura + QStringLiteral("Sub_Measure/") + QLatin1String(passi[p]) +
                    QStringLiteral(".RS") + QString::number(r));
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                return 3;
        }
    }
    core::SalvaHeaderSweep(misura + QStringLiteral("M.ZEH"));
    for (bool primo = true;; primo = false) {
        sweep::GeneraFileDifferenze(misura, QStringLiteral("M"));
        if (primo) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
    }
}
