// A waterfall file (Waterfall/<name>.WFA) as the program reads one that comes from outside: the
// import's check, the measure list's checks, the spectrogram's traces loaded as the waterfall
// window's 2-D view loads them (all its shown traces, then again with the points reduction the
// input's slider asks for), and the level of one frequency over all its traces. The window is
// built once and never shown; no event loop runs per input, so the fuzzer runs hundreds of
// inputs a second through the program's own readers. The file is only read: it stays as it
// was, and a measure that the list offers loads without a message.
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
#include "waterfall/spectrogram/preparation.h"
#include "waterfall/wfa_checksum.h"
#include "waterfall/wfa_readers.h"
#include "waterfall/window/frm_waterfall.h"

#include <QFile>
#include <QSignalBlocker>
#include <QSlider>
#include <QtEndian>
#include <cstdlib>
#include <cstring>

namespace {

const QString Nome = QStringLiteral("F");

QByteArray leggi(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
}

/// The window whose sliders the 2-D view's load reads; kept to the end of the process, past the
/// registries its destruction would reach.
waterfall::FrmWaterfall* finestra = nullptr;

/// A slider set as the operator leaves it, without its handler's reload.
void imposta(QSlider& slider, int valore) {
    const QSignalBlocker blocco(slider);
    slider.setValue(valore);
}

/// The 2-D view's traces: all shown ones, then with the points reduction of `valorePunti`.
void caricaTracce(int valoreTracce, int valorePunti) {
    waterfall::FrmWaterfall& w = *finestra;
    imposta(*w.SliderNTracce, valoreTracce);
    waterfall::PreparaTracceWF2D(w, true, waterfall::ModoCaricoWF::Completo);
    imposta(*w.SliderPuntiTraccia, valorePunti);
    waterfall::PreparaTracceWF2D(w, false, waterfall::ModoCaricoWF::Completo);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetupApplication();
    core::InizializzaCostanti(core::g::DirBase);
    core::g::NomeFileEPN = QStringLiteral("Untitled.EPN");
    shell::AzzeraStatoModi();
    fuzz::SkipWaits();
    finestra = new waterfall::FrmWaterfall(nullptr);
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

    core::g::ParStandRec.NomeWFAperto = Nome;
    waterfall::PercorsoMisuraWF = path;
    if (elencata) {
        caricaTracce((data[0] >> 4) * 7, data[0] >> 1 & 7);
        if (fuzz::TakeMessageShown())
            abort();
    }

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
