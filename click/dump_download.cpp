#include "click/dump_download.h"

#include "click/dump_query.h"
#include "core/globals.h"
#include "core/menu_icons.h"
#include "link/transport.h"
#include "platform/clock.h"
#include "platform/deadline.h"
#include "platform/do_events.h"

#include <QProgressBar>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <optional>

namespace click {

namespace {

const QString CaptionDownload = QStringLiteral("loadig Click Report");
constexpr std::chrono::milliseconds PausaFlusso{20};
constexpr std::chrono::milliseconds IntervalloBarra{200};

std::chrono::milliseconds ms(int64_t n) {
    return std::chrono::milliseconds{n};
}

} // namespace

DumpRicevuto RiceviDumpClick(QWidget& finestra, int32_t dimensione) {
    const QString captionPrima = finestra.windowTitle();
    DumpRicevuto dump;
    core::AggiornaBarPnl(finestra, CaptionDownload, 0, dimensione);
    const platform::Deadline limite(ms(DurataMassimaDumpMs(dimensione)));
    std::optional<platform::Deadline> silenzio(std::in_place, ms(SilenzioDumpMs));
    auto ultimaBarra = platform::clock().now();
    for (;;) {
        platform::DoEvents();
        if (core::g::AbortRx == core::True) {
            dump.esito = EsitoDump::Interrotto;
            break;
        }
        const int32_t attesi = rxlink::ByteDisponibiliRx();
        if (attesi > 0) {
            // More than the dump still lacks: the count can never come out right.
            if (attesi > dimensione - dump.byte.size())
                break;
            const QByteArray arrivati = rxlink::LeggiByteRx(attesi);
            if (!arrivati.isEmpty()) {
                dump.byte += arrivati;
                silenzio.emplace(ms(SilenzioDumpMs));
                // The bar follows the count five times a second: each drawing of it costs more
                // than the bytes it counts (a dump of two seconds is all but its drawings).
                const auto ora = platform::clock().now();
                if (ora - ultimaBarra >= IntervalloBarra || dump.byte.size() == dimensione) {
                    core::AggiornaBarPnl(finestra, CaptionDownload, int32_t(dump.byte.size()),
                                         dimensione);
                    ultimaBarra = ora;
                }
            }
        }
        if (dump.byte.size() == dimensione) {
            dump.esito = EsitoDump::Completo;
            break;
        }
        if (silenzio->expired() || limite.expired())
            break;
        // While the dump flows the line brings some 230 bytes in 20 ms, which the system holds:
        // taking them in one pass spares the wake-ups of a pass per byte or two. The pause is on
        // the clock in use, as every wait: a test's clock takes it without real time. On a
        // silent line the wait blocks until bytes come or the silence ends.
        if (attesi > 0)
            platform::SleepFor(PausaFlusso);
        else
            rxlink::AttendiByteRx(std::min(silenzio->remaining(), limite.remaining()));
    }
    finestra.setWindowTitle(captionPrima);
    if (auto* bar = finestra.findChild<QProgressBar*>(QStringLiteral("BarPnl")))
        bar->hide();
    return dump;
}

} // namespace click
