// The receiver's click dump as the report's fetch takes it after its query: the raw records read
// from the link in pieces until the dump is whole, silent, too long or too slow; a whole dump
// kept with its 0 byte, cut to ten records where the eleventh starts with 255, stored as the
// temporary click file and loaded from it. What is stored is the buffer byte for byte, and its
// load reads it in the form its length gives.
//
// Input: byte 0 the receiver (bits 0 and 1: firmware 2.05, 2.10, an F kind at 2.10, a TQ70 at
// 1.00; bit 2: the identity cleared the old-dump threshold), byte 1 the piece size less one
// (in 64-byte units), then the bytes the receiver sends.

#include "click/click_file.h"
#include "click/click_records.h"
#include "click/dump_download.h"
#include "click/dump_query.h"
#include "core/globals.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/link_pieces.h"
#include "link/ring_buffer.h"
#include "link/transport.h"

#include <QFile>
#include <QProgressBar>
#include <QWidget>
#include <cstdlib>
#include <memory>

namespace {

constexpr float SogliaDumpVecchio = 2.091f;
constexpr float SogliaDumpLungo = 1.94f;

struct Ricevitore {
    float fw;
    bool varianteF;
    bool tq70;
};
constexpr Ricevitore Ricevitori[] = {
    {2.05f, false, false}, {2.10f, false, false}, {2.10f, true, false}, {1.00f, false, true}};

/// The window whose bar counts the bytes.
struct Environment {
    Environment() {
        window = std::make_unique<QWidget>();
        (new QProgressBar(window.get()))->setObjectName("BarPnl");
        rxlink::setTransportBackendForTests(&link);
        rxlink::ApriPortaRx(false);
        fuzz::SkipWaits();
    }
    std::unique_ptr<QWidget> window;
    fuzz::LinkPieces link;
};

Environment* env = nullptr;

QByteArray leggi(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetupApplication();
    env = new Environment;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const Ricevitore rx = Ricevitori[data[0] & 3];
    const float soglia = (data[0] & 4) != 0 ? 0.0f : SogliaDumpVecchio;
    const click::RichiestaDumpClick richiesta =
        click::DetRichiestaDumpClick(rx.fw, soglia, SogliaDumpLungo, rx.varianteF, rx.tq70);
    rxlink::AzzeraRingBufferRx();
    env->link.Load(fuzz::Input(data + 2, size - 2), (qsizetype(data[1]) + 1) * 64);
    core::g::AbortRx = core::False;
    const click::DumpRicevuto dump = click::RiceviDumpClick(*env->window, richiesta.dimensione);
    // Never more than the dump holds; whole exactly when complete.
    if (dump.byte.size() > richiesta.dimensione ||
        (dump.esito == click::EsitoDump::Completo) != (dump.byte.size() == richiesta.dimensione))
        abort();
    if (dump.esito != click::EsitoDump::Completo)
        return 0;

    QByteArray buffer = dump.byte;
    buffer.append('\0');
    click::TagliaDumpClick(buffer, rx.fw, soglia);
    click::StrClickFile = buffer;
    const QString temporaneo = core::g::DirBase + QStringLiteral("ClickTMP.STR");
    click::SalvaStrClick(temporaneo);
    (void)fuzz::TakeMessageShown();
    if (!click::CaricaStrClick(temporaneo) || fuzz::TakeMessageShown() ||
        leggi(temporaneo) != buffer || click::LunghezzaFileClick != buffer.size() ||
        click::DettagliConTempo !=
            (click::FormaDaLunghezza(buffer.size()) != click::FormaClick::Vecchia))
        abort();
    return 0;
}
