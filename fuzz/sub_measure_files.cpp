// The measuring step's files in Sub_Measure/ of any length and content, as a resumed step
// opens them, stores a reading and merges the envelope: every file it leaves holds whole
// records.

#include "masttable/measuring/sub_measure_files.h"
#include "core/globals.h"
#include "fuzz/fuzz_support.h"

#include <QFileInfo>
#include <cstdlib>

namespace {

/// The input cut into `n` parts at the lengths its first bytes give.
QList<QByteArray> Parti(const QByteArray& in, int n) {
    QList<QByteArray> parti;
    int at = n;
    for (int i = 0; i < n; ++i) {
        const int lunghezza = i < in.size() ? uint8_t(in[i]) * 4 + i : 0;
        parti << in.mid(at, lunghezza);
        at += lunghezza;
    }
    return parti;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray in = fuzz::Input(data, size);
    const QStringList nomi = {"Meas.RS0",
                              "Meas.TM0",
                              "Sub_Measure/MEASMT.RS0",
                              "Sub_Measure/POSMEASMT.TM0",
                              "Sub_Measure/ENVMEASMT.RS0",
                              "Sub_Measure/POSENVMEASMT.TM0"};
    const QList<QByteArray> parti = Parti(in, int(nomi.size()));
    QStringList percorsi;
    for (int i = 0; i < nomi.size(); ++i) {
        const QByteArray& p = parti[i];
        percorsi << fuzz::WriteInput(QStringLiteral("Sweep/Meas/") + nomi[i],
                                     reinterpret_cast<const uint8_t*>(p.constData()),
                                     size_t(p.size()));
    }
    const double f = in.isEmpty() ? 0 : uint8_t(in.back()) % 64;
    masttable::LivelliMT lettura;
    for (size_t k = 0; k < lettura.size(); ++k)
        lettura[k] = int16_t(k < size_t(in.size()) ? int8_t(in[int(k)]) * 100 : -20000);
    {
        masttable::FileSubMisuraMT file(QStringLiteral("Meas/"), QStringLiteral("Meas"), 0);
        file.Apri(true);
        file.AggiornaPunto(f, 0, 1, lettura, 100, 30, 0);
        file.UnisciInviluppo();
    }
    // The records the step wrote are whole at their indexes: a file it grew ends on a record.
    const QFileInfo misura(percorsi[2]);
    if (misura.size() > parti[2].size() && misura.size() % masttable::ByteLivelliMT != 0)
        abort();
    return 0;
}
