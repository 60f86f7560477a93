// A waterfall file (Waterfall/<name>.WFA) as the program reads one that comes from outside: the
// import's check, then the waterfall window opened on it (the measure list's checks, the
// spectrogram's traces loaded with the points reduction), its trace and point sliders moved,
// and the level of one frequency over all its traces. The file is only read: it stays as it
// was, and a measure that the list offers shows without a message.
//
// Input: byte 0 bit 0: the trailer put right (as a recording's end writes it), so that the
// mutations reach the readers behind the list's check; bits 1 to 3 the points slider, bits 4 to
// 7 the traces slider (times 7); bytes 1 to 4 the frequency looked up (a float, MHz); then the
// file.

#include "core/globals.h"
#include "core/startup.h"
#include "fuzz/fuzz_support.h"
#include "shell/mode_calls.h"
#include "waterfall/list/measure_list.h"
#include "waterfall/loaded_file.h"
#include "waterfall/wfa_checksum.h"
#include "waterfall/wfa_readers.h"
#include "waterfall/window/frm_waterfall.h"
#include "waterfall/window/window_life.h"

#include <QApplication>
#include <QFile>
#include <QSlider>
#include <QtEndian>
#include <cstdlib>
#include <cstring>

namespace {

const QString Nome = QStringLiteral("F");
/// Passes of the event loop a window may take to load and activate.
constexpr int PassiAttivazione = 200;

QByteArray leggi(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
}

/// The window on the measure, once activated, its sliders moved; then closed.
void mostra(int valoreTracce, int valorePunti) {
    core::g::ParStandRec.NomeWFAperto = Nome;
    waterfall::FrmWaterfall& w = waterfall::MostraFrmWaterfall(nullptr);
    for (int i = 0; i < PassiAttivazione && !w.FinestraWFPronta; ++i)
        QApplication::processEvents();
    if (!w.FinestraWFPronta)
        abort();
    w.SliderNTracce->setValue(valoreTracce);
    w.SliderPuntiTraccia->setValue(valorePunti);
    QApplication::processEvents();
    w.close();
    QApplication::processEvents();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetupApplication();
    core::InizializzaCostanti(core::g::DirBase);
    core::g::NomeFileEPN = QStringLiteral("Untitled.EPN");
    shell::AzzeraStatoModi();
    fuzz::SkipWaits();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5)
        return 0;
    float frequenza = 0;
    memcpy(&frequenza, data + 1, sizeof frequenza);
    frequenza = qFromLittleEndian(frequenza);
    QByteArray file = fuzz::Input(data + 5, size - 5);
    if ((data[0] & 1) != 0 && file.size() >= 4) {
        const int32_t somma = waterfall::SommaChecksumWF(file.left(file.size() - 4));
        qToLittleEndian(somma, file.data() + file.size() - 4);
    }
    const QString path =
        fuzz::WriteInput(QStringLiteral("Waterfall/") + Nome + QStringLiteral(".WFA"),
                         reinterpret_cast<const uint8_t*>(file.constData()), size_t(file.size()));

    waterfall::AzzeraFileCaricatoWF();
    core::g::ParStandRec.CentroWF = -50;
    core::g::ParStandRec.SpanWF = 20;
    (void)fuzz::TakeMessageShown();
    const bool importabile = waterfall::MisuraWFValida(path);
    const bool elencata = waterfall::ElencoMisureValideWF() == QStringList{Nome};
    if (importabile && !elencata)
        abort();

    waterfall::PercorsoMisuraWF = path;
    mostra((data[0] >> 4) * 7, data[0] >> 1 & 7);
    if (elencata && fuzz::TakeMessageShown())
        abort();

    int32_t tracce = 0;
    int32_t ultimo = 0;
    waterfall::PercorsoMisuraWF = path;
    if (waterfall::ControllaFileWF(tracce, ultimo, path, false)) {
        std::vector<float> livelli;
        QStringList tempi;
        std::vector<int16_t> detector;
        waterfall::LeggiSerieTempoWF(frequenza, tracce, livelli, tempi, detector);
        if (livelli.size() != size_t(tracce) || tempi.size() != tracce ||
            detector.size() != size_t(tracce))
            abort();
    }
    if (leggi(path) != file)
        abort();
    return 0;
}
