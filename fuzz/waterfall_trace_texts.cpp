// The texts a waterfall trace's settings become, over a settings record of the file (620
// bytes as the trace reader takes them) and the header's release and bandwidth texts: the
// panel's captions, the ancillary and mast-table texts, and the single-trace table over levels
// taken from the rest of the input.
//
// Input: bytes 0 to 619 the settings record (short inputs read as far as they go), then the
// 16-bit levels of one trace.

#include "fuzz/fuzz_support.h"
#include "waterfall/exports/text_tables.h"
#include "waterfall/info/trace_info.h"
#include "waterfall/wfa_file.h"

#include <QByteArray>
#include <QtEndian>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetupApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t Lunghezza = 620;
    const QByteArray record(reinterpret_cast<const char*>(data),
                            qsizetype(std::min(size, Lunghezza)));
    const waterfall::InfoTracciaWFRec info = waterfall::InfoFromBytes(record);
    const waterfall::TestiFileWF file{QStringLiteral("Rel. FW\r2.13"),
                                      QStringLiteral("Rel. SW"),
                                      0.15,
                                      30.0,
                                      0.005f,
                                      QStringLiteral("9 kHz"),
                                      1};
    const QString ancillare = waterfall::DetTestoAncillareWF(info, QStringLiteral("LISN"));
    const auto righe = waterfall::RigheDatiTracciaWF(file, info, ancillare);
    for (const auto& r : righe)
        if (r.Imposta && r.Visibile && r.Testo.isNull() && &r != &righe[1])
            abort();
    waterfall::DetTestoPosMTWF(info);
    std::vector<int16_t> livelli;
    for (size_t i = Lunghezza; i + 1 < size; i += 2)
        livelli.push_back(qFromLittleEndian<int16_t>(data + i));
    const waterfall::TestataTabellaWF testata{QStringLiteral("WF_Trac_1"),
                                              file.TestoSW,
                                              file.TestoFW,
                                              QStringLiteral("dBm"),
                                              QStringLiteral("\t"),
                                              0,
                                              false};
    const QStringList tabella = waterfall::RigheTabellaTracciaWF(
        testata, info.TempoTraccia, info.Detector, livelli, 0, int32_t(livelli.size()),
        file.FreqStart, file.Passo, file.FreqStop);
    if (tabella.size() < 4)
        abort();
    return 0;
}
