// A VR41UT stored sweep as its two replies give it: the FSS scan table's fields, then the FSF
// data block (head, band records, levels) converted into a measure folder. The input is the
// FSS reply's first 6,512 bytes followed by the FSF data.

#include "archive/exchange/remote/vr41ut_sweep.h"
#include "core/globals.h"
#include "fuzz/fuzz_support.h"

#include <QDir>
#include <QFileInfo>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    QDir().mkpath(core::g::DirBase + QStringLiteral("Sweep"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzz::Input(data, size);
    const QByteArray fss = input.left(archive::ByteScanTableFSS);
    const QByteArray fsf = input.mid(archive::ByteScanTableFSS);
    core::ScanTabRec scan{};
    core::ParComuniRec par{};
    archive::CampiDaFSS(fss, scan.RigheScanTab[0], par);

    const QString folder = core::g::DirBase + QStringLiteral("Sweep/Meas");
    QDir(folder).removeRecursively();
    QString fault;
    const std::optional<archive::SweepVR41UT> sweep = archive::LeggiSweepVR41UT(fsf, fault);
    qint64 points = 0;
    if (sweep)
        for (const archive::BandaVR41UT& b : sweep->bande)
            points += b.punti;
    // Bands of a million points each are sound but slow to write; the reading is what is
    // fuzzed here.
    if (points > 200'000)
        return 0;
    const bool converted =
        archive::ConvertiSweepVR41UT(fsf, QStringLiteral("Meas"), scan, par, nullptr);
    // Data that fail their checks write nothing; converted ones leave their header.
    if (converted != sweep.has_value())
        abort();
    if (converted != QFileInfo::exists(folder + QStringLiteral("/Meas.ZEH")))
        abort();
    return 0;
}
