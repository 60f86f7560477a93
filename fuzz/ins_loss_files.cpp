// A set of insertion-loss pass files (Sweep/<measure>/Sub_Measure/W_01^R-L1.RS0 ...) as the
// L1/L2 reference check and the envelope and difference generator read them: the input's first
// byte chooses which of the four pass files and ranges exist, the rest is split among them.

#include "sweep/insloss/ins_loss_files.h"
#include "core/globals.h"
#include "fuzz/fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>

namespace {

const char* const Nomi[] = {"W_01^R-L1.RS", "W_01^R-L2.RS", "W_01^M-L1.RS", "W_01^M-L2.RS"};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const QString misura = core::g::DirBase + QStringLiteral("Sweep/M/");
    QDir(misura).removeRecursively();
    QDir().mkpath(misura + QStringLiteral("Sub_Measure"));
    const uint8_t scelta = data[0];
    const QByteArray resto(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const qsizetype pezzo = resto.size() / 8 + 1;
    core::ScanTabRec tab;
    for (int i = 0; i < 8; ++i) {
        const int range = i / 4 * 5; // ranges 0 and 5, a gap between
        tab.RigheScanTab[size_t(range)].FreqStartRiga = 1;
        tab.RigheScanTab[size_t(range)].FreqStepRiga = 0.01;
        tab.RigheScanTab[size_t(range)].DetectorRiga = {1, 1, 1, 1, 1, 1};
        if (!(scelta & (1u << i)))
            continue;
        QFile f(misura + QStringLiteral("Sub_Measure/") + QLatin1String(Nomi[i % 4]) +
                QString::number(range));
        if (f.open(QIODevice::WriteOnly))
            f.write(resto.mid(i * pezzo, pezzo));
    }
    sweep::ControllaRiferimentiMisura(misura + QStringLiteral("Sub_Measure/"), tab, 2.0f);
    sweep::GeneraFileDifferenze(misura, QStringLiteral("M"));
    // Every file written holds whole records.
    for (const QString& nome : QDir(misura).entryList(QDir::Files))
        if (QFileInfo(misura + nome).size() % 12 != 0)
            abort();
    return 0;
}
