/*
 * Fetches one measure from a TQ70's memory and turns it into a measure folder. `LoadSweepTQ70`
 * runs the steps in a fixed order: limits if asked for, header download, header conversion, data
 * download, data conversion. The header conversion has to precede the data, since the expected
 * size is taken from `core::g::HeaderTQ70`. Both downloads go through files in Sweep/ and are
 * repeated for as long as the operator answers Retry.
 */
#include "archive/exchange/remote/tq70_download.h"

#include "archive/exchange/measure_folder.h"
#include "archive/exchange/notice.h"
#include "archive/exchange/progress_bar.h"
#include "archive/exchange/remote/frm_loadswp_remote.h"
#include "archive/exchange/tq70/data_conversion.h"
#include "archive/exchange/tq70/header_conversion.h"
#include "archive/exchange/whole_file.h"
#include "core/globals.h"
#include "core/record_file.h"
#include "core/safe_files.h"
#include "link/exchange.h"
#include "link/rbw_lists.h"
#include "link/ring_buffer.h"
#include "link/traffic_log.h"
#include "link/transport.h"
#include "platform/clock.h"
#include "platform/deadline.h"
#include "platform/dialogs.h"
#include "platform/do_events.h"
#include "settings/rules/model_texts.h"
#include "shell/menus/exchange_calls.h"
#include "tables/receiver_limits.h"

#include <QtDebug>
#include <algorithm>
#include <chrono>
#include <optional>

namespace archive {

namespace {

using namespace std::chrono_literals;
// The longest silence accepted between two blocks, not a limit on the whole transfer.
constexpr auto SilenzioDati = 1000ms;
// The bar is redrawn at most once in this time, however fast the blocks arrive.
constexpr auto IntervalloBarra = 100ms;
const QString FileHeader = QStringLiteral("TQ70.Q7S");
const QString FileDati = QStringLiteral("TQ70.Q7D");

const ColoriBarra ColoriDownload = {Rgb(0, 0, 255), Rgb(192, 192, 255), Rgb(192, 192, 255),
                                    Rgb(192, 192, 255), Rgb(0, 0, 255)};

QString cartellaSweep() {
    return core::g::DirBase + QStringLiteral("Sweep/");
}

// True only for Retry; Cancel ends the calling loop.
bool riprova(const QString& testo) {
    return platform::dialogs().MsgBox(QStringLiteral("VR41 does not RESPOND ") + testo,
                                      platform::MsgButtons::RetryCancel,
                                      platform::MsgIcon::Exclamation,
                                      core::g::TitoloProgramma) == platform::MsgResult::Retry;
}

// The memory index as text, which need not equal the row: with indices 3 and 7, row 1 gives "7"
// and the request "#?Q7S 7*". `p` must not be negative; both callers check that first.
QString indice(const FrmLoadswpRemote& finestra, int16_t p) {
    return p < finestra.IndiciSweepRx.size() ? QString::number(finestra.IndiciSweepRx[p])
                                             : QString();
}

/// The buttons enabled and the pointer normal again on every way out of a load.
class Occupata {
public:
    // Built once the load is sure to start. From here on a close request raises `AbortRx` instead
    // of closing the window under the running load.
    explicit Occupata(FrmLoadswpRemote& finestra) : finestra_(finestra) {
        finestra_.ABDisABCMButtomRet(false);
        finestra_.setCursor(Qt::WaitCursor);
        finestra_.occupata(true);
    }
    // Runs on each early return of the load as well. The buttons come back only as far as the
    // window's own list allows.
    ~Occupata() {
        finestra_.occupata(false);
        finestra_.unsetCursor();
        finestra_.ABDisABCMButtomRet(true);
    }
    // A copy would restore the window a second time, while the load is still running.
    Occupata(const Occupata&) = delete;
    Occupata& operator=(const Occupata&) = delete;

private:
    // Held by reference: the window must outlive the load.
    FrmLoadswpRemote& finestra_;
};

} // namespace

bool ScaricaScanTableTQ70(FrmLoadswpRemote& finestra, int16_t p) {
    if (p < 0 || p >= finestra.IndiciSweepRx.size()) {
        AvvisoScambio(QStringLiteral("No File selected"));
        return false;
    }
    const QString richiesta = QStringLiteral("#?Q7S ") + indice(finestra, p) + QLatin1Char('*');
    for (;;) {
        const QByteArray risposta =
            rxlink::InviaComandoBinRx(&finestra, int16_t(DimensioneHeaderTQ70), richiesta);
        const QString testo = rxlink::ByteInStringa(risposta);
        // A reply counts only when it is neither empty nor the error text and holds at least a
        // whole header; bytes beyond `DimensioneHeaderTQ70` are cut off on writing.
        if (!testo.isEmpty() && testo != rxlink::RispostaErroreRx &&
            risposta.size() >= DimensioneHeaderTQ70) {
            core::CreaDirSenzaErrori(cartellaSweep());
            // The header of an earlier load goes first, so a failed write cannot leave it to be
            // converted as the new one.
            core::CancellaFileSenzaErrori(core::AreaProgramma::Sweep, cartellaSweep() + FileHeader);
            if (core::ScriviFileIntero(cartellaSweep() + FileHeader,
                                       risposta.left(DimensioneHeaderTQ70)))
                return true;
            // A failed write ends the download without offering Retry, which only repeats the
            // exchange with the receiver.
            AvvisoScambio(QStringLiteral("Cannot write ") + cartellaSweep() + FileHeader);
            return false;
        }
        if (!riprova(QStringLiteral("(Error Download scan table TQ70)")))
            return false;
    }
}

bool ScaricaDatiTQ70(FrmLoadswpRemote& finestra, int16_t p) {
    if (p < 0 || p >= finestra.IndiciSweepRx.size()) {
        AvvisoScambio(QStringLiteral("No File selected"));
        return false;
    }
    // Valid only after `ConvertiHeaderTQ70` has handled this same measure; otherwise it is the
    // size of another one.
    const qint64 atteso = core::g::HeaderTQ70.DimensioneDati;
    QWidget* barra = finestra.ProgresBar();
    // Each Retry starts over with a new file, a new request and a count of 0; nothing of a broken
    // transfer is continued.
    for (;;) {
        core::CreaDirSenzaErrori(cartellaSweep());
        core::CancellaFileSenzaErrori(core::AreaProgramma::Sweep, cartellaSweep() + FileDati);
        // Under its name only once whole: a transfer cut short leaves no data file.
        FileIntero file(cartellaSweep() + FileDati);
        // Once false, `scrive` stays false, but the receiver's bytes are still taken to the end
        // and the failure is reported afterwards.
        bool scrive = file.apri();
        platform::DoEvents();
        PreparaBarra(barra, 100, &ColoriDownload);
        if (barra)
            barra->setVisible(true);
        QString richiesta = QStringLiteral("#?Q7D ") + indice(finestra, p) + QLatin1Char('*');
        rxlink::ScriviComandoRx(richiesta);

        // Kept in an optional so that `emplace` can restart it with every block received.
        std::optional<platform::Deadline> scadenza(std::in_place, SilenzioDati);
        platform::Deadline barraPronta(IntervalloBarra);
        qint64 ricevuti = 0;
        for (;;) {
            platform::DoEvents();
            const int32_t n = rxlink::ByteDisponibiliRx();
            if (n > 0) {
                const QByteArray blocco = rxlink::LeggiByteRx(n);
                ricevuti += blocco.size();
                scadenza.emplace(SilenzioDati);
                scrive = scrive && file.scrivi(blocco);
                if (barraPronta.expired()) {
                    platform::DoEvents();
                    // 5,000 of 20,000 bytes show 25. The divisor is at least 1 for a header
                    // announcing no data, and the clamp holds the bar at 100 when more bytes
                    // arrive than announced.
                    ValoreBarra(barra, double(std::clamp<qint64>(
                                           ricevuti * 100 / std::max<qint64>(1, atteso), 0, 100)));
                    barraPronta = platform::Deadline(IntervalloBarra);
                }
                rxlink::AccodaLogRispostaRx(blocco);
            }
            // The count is tested first, so a transfer completed just as the silence runs out is
            // still accepted below.
            if (ricevuti >= atteso || scadenza->expired())
                break;
            // The pause is taken only when nothing was waiting; while data flows the next block is
            // read at once.
            if (n <= 0)
                platform::PollPause();
        }
        if (barra)
            barra->setVisible(false);
        if (ricevuti >= atteso) {
            // `completa` is called only after every block was written, so a file with a gap never
            // gets its final name.
            if (scrive && file.completa())
                return true;
            qWarning().noquote() << "TQ70 data not written:" << file.errore();
            AvvisoScambio(QStringLiteral("Cannot write ") + cartellaSweep() + FileDati);
            return false;
        }
        if (!riprova(QStringLiteral("(Error Download data TQ70)")))
            return false;
    }
}

void LoadSweepTQ70(FrmLoadswpRemote& finestra, int16_t p, int16_t modo) {
    // Type 0 is the serial link. The refusal comes before `Occupata` exists, so buttons and
    // pointer are not touched.
    if (core::g::ParStandRec.LinkTypeRx == 0) {
        AvvisoScambio(settings::DetNomeModelloRx(false) + QStringLiteral(" connected") + QChar(13) +
                      QStringLiteral("RS232 not available in remote load"));
        return;
    }
    const Occupata occupata(finestra);
    // Cleared before the reading, so a batch reads the limits for its first row only.
    if (finestra.LeggiLimitiRxPrima != 0) {
        finestra.LeggiLimitiRxPrima = 0;
        if (!tables::LeggiElencoLimitiRx(&finestra))
            return;
    }
    if (!ScaricaScanTableTQ70(finestra, p))
        return;
    // Entry 1 belongs to the TQ70 loads. It lives in the window, so it lasts from one row of a
    // batch to the next.
    if (!ConvertiHeaderTQ70(finestra.RispostaSovrascriviTutti[1], modo, cartellaSweep(), FileHeader,
                            QString()))
        return;
    if (!ScaricaDatiTQ70(finestra, p)) {
        // A header without its results is no measure.
        RimuoviMisura(core::g::NomeMisuraTQ70);
        return;
    }
    // The name is passed to the shell only after a successful conversion; in a batch, the last
    // measure converted remains.
    if (ConvertiDatiTQ70(cartellaSweep(), FileDati, finestra.ProgresBar()))
        shell::NomeMisuraTQ70Remota = core::g::NomeMisuraTQ70;
}

bool LeggiBWIFTQRetrieve(QWidget* window) {
    for (;;) {
        const QString risposta = rxlink::InviaComandoRx(window, rxlink::TimeOutStandardRx,
                                                        QStringLiteral("#?BWL*"), true);
        // Any reply other than the error text is decoded as the list; only the error text leads to
        // the question.
        if (risposta != rxlink::RispostaErroreRx) {
            rxlink::DecodificaListaRBWTQ(risposta);
            return true;
        }
        if (!riprova(QStringLiteral("Read RBW TQ")))
            return false;
    }
}

} // namespace archive
