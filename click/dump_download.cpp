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
#include <chrono>
#include <optional>

namespace click {

namespace {

const QString CaptionDownload = QStringLiteral("loadig Click Report");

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
                core::AggiornaBarPnl(finestra, CaptionDownload, int32_t(dump.byte.size()),
                                     dimensione);
            }
        }
        if (dump.byte.size() == dimensione) {
            dump.esito = EsitoDump::Completo;
            break;
        }
        if (silenzio->expired() || limite.expired())
            break;
        if (attesi <= 0)
            platform::PollPause();
    }
    finestra.setWindowTitle(captionPrima);
    if (auto* bar = finestra.findChild<QProgressBar*>(QStringLiteral("BarPnl")))
        bar->hide();
    return dump;
}

} // namespace click
