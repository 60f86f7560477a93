// The time-stamp texts of a waterfall's traces as the level-versus-time view reads them: each
// line of the input (Windows-1252) is one trace's time stamp, converted alone and as a series.
// The series must never decrease, whatever the texts hold.

#include "fuzz/fuzz_support.h"
#include "platform/win1252.h"
#include "waterfall/timeview/time_scale.h"

#include <QByteArray>
#include <QStringList>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetupApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList orari;
    for (const QByteArray& riga : bytes.split('\n')) {
        orari << platform::FromAnsi(riga);
        waterfall::ConvertiOraInCentesimi(waterfall::OraDaTimeStamp(orari.back()));
    }
    const std::vector<int32_t> serie = waterfall::CentesimiSerieWF(orari);
    if (serie.size() != size_t(orari.size()))
        abort();
    for (size_t i = 1; i < serie.size(); ++i)
        if (serie[i] < serie[i - 1])
            abort();
    return 0;
}
