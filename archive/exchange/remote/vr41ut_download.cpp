/*
 * Loads one stored sweep from a VR41UT into a measure folder. `LoadSweepVR41UT` settles the name
 * and the overwrite question, then `ScaricaSweepVR41UT` fetches the scan table, a four-byte length
 * and the data, which pass through a scratch file into the conversion. Bytes that arrive together
 * with the length wait in `RingBufferRx.bytes`, where `RiceviFileRx` picks them up, so nothing may
 * empty that buffer between the two. A broken data transfer is repeated from the scan table on, up
 * to three attempts in all.
 */
#include "archive/exchange/remote/vr41ut_download.h"

#include "archive/exchange/measure_folder.h"
#include "archive/exchange/notice.h"
#include "archive/exchange/overwrite_check.h"
#include "archive/exchange/progress_bar.h"
#include "archive/exchange/receiver_values.h"
#include "archive/exchange/remote/frm_loadswp_remote.h"
#include "archive/exchange/remote/vr41ut_sweep.h"
#include "core/frm_load_save.h"
#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "core/temporary_folder.h"
#include "link/error_display.h"
#include "link/exchange.h"
#include "link/ring_buffer.h"
#include "link/traffic_log.h"
#include "link/transport.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/deadline.h"
#include "platform/do_events.h"
#include "shell/menus/exchange_calls.h"

#include <QFile>
#include <QFileInfo>
#include <QtDebug>
#include <chrono>

namespace archive {

namespace {

using namespace std::chrono_literals;
// The whole time allowed for the length to arrive; bytes coming in do not extend it.
constexpr auto AttesaConteggio = 1000ms;
// The longest gap between two blocks of data; each block starts it again.
constexpr auto SilenzioDati = 200ms;
constexpr auto PausaFlusso = 10ms;
constexpr int ByteConteggio = 4;
// A shorter announced length is not downloaded at all.
constexpr qint64 MinimoDati = 1024;
constexpr int Tentativi = 3;
// Scan table requests repeated silently before the error is displayed: failures one to three show
// nothing, the fourth does.
constexpr int RipetizioniRapide = 3;

QString cartellaSweep() {
    return core::g::DirBase + QStringLiteral("Sweep/");
}

/// "#?" + code + n as Str$ writes it, one blank before the digits.
QString comando(const QString& codice, int n) {
    // Code FSS and n = 3 give "#?FSS 3*".
    return QStringLiteral("#?") + codice + core::StrNumInt(n) + QLatin1Char('*');
}

/// The received bytes written at the end of the file; false when the write failed.
bool accoda(QFile& file, const QByteArray& bytes) {
    // Comparing with the full size makes a partial write count as a failure too.
    return file.write(bytes) == bytes.size();
}

} // namespace

// Returns the first `m` bytes received, or an empty array after a notice when they do not arrive
// in time. With `svuota` true the input is emptied first, which is right only while no awaited
// reply can have begun.
QByteArray LeggiByteAttesiRx(bool svuota, int m) {
    if (svuota)
        rxlink::SvuotaBufferRx();
    const platform::Deadline scadenza(AttesaConteggio);
    for (;;) {
        const int32_t n = rxlink::ByteDisponibiliRx();
        if (n >= m) {
            // Everything available is taken and the surplus stays in the ring buffer: of 60 bytes
            // with `m` 4, 4 are returned and 56 are left for `RiceviFileRx`.
            rxlink::RingBufferRx.bytes = rxlink::LeggiByteRx(n);
            const QByteArray primi = rxlink::RingBufferRx.bytes.left(m);
            rxlink::RingBufferRx.bytes.remove(0, m);
            return primi;
        }
        if (scadenza.expired())
            break;
        // Waits no longer than what remains of the deadline, so the loop cannot overrun it by a
        // full wait.
        rxlink::AttendiByteSenzaEventiRx(scadenza.remaining());
    }
    AvvisoScambio(QStringLiteral("VR41 does not RESPOND"));
    return {};
}

void ScaricaScanTableVR41UT(int n, QWidget* window, core::ScanTabRangeRec& riga0,
                            core::ParComuniRec& par) {
    const QString richiesta = comando(QStringLiteral("FSS"), n);
    // The loop has two ways out: a complete table, or `AbortRx`, which the window raises when the
    // operator tries to close it while busy.
    for (int prova = 0;; ++prova) {
        const QByteArray risposta =
            rxlink::InviaComandoBinRx(window, int16_t(ByteScanTableFSS), richiesta);
        const QString testo = rxlink::ByteInStringa(risposta);
        // A short reply is refused here, before `CampiDaFSS` takes its fields from it.
        if (!testo.isEmpty() && testo != rxlink::RispostaErroreRx &&
            risposta.size() >= ByteScanTableFSS) {
            rxlink::VisualizzaErroreRx(window, QString(), false);
            CampiDaFSS(risposta, riga0, par);
            return;
        }
        // On an abort `riga0` and `par` keep the values the caller gave them.
        if (core::g::AbortRx != 0) {
            rxlink::VisualizzaErroreRx(window, QString(), false);
            return;
        }
        if (prova >= RipetizioniRapide)
            rxlink::VisualizzaErroreRx(window, QStringLiteral("Download data scan table"), true);
    }
}

// Returns the bytes written, which may exceed `count`, or 0 for a transfer cut short or a failed
// write. `tentativiRimasti` only decides whether the operator is told.
qint64 RiceviFileRx(qint64 count, QFile& file, const QString& nome, int tentativiRimasti,
                    FrmLoadswpRemote& finestra) {
    finestra.setWindowTitle(QStringLiteral("Remote Load: Loading ") + nome);
    QWidget* barra = finestra.ProgresBar();
    PreparaBarra(barra, double(count));
    if (barra)
        barra->setVisible(true);
    platform::DoEvents();

    file.resize(0);
    file.seek(0);
    qint64 scritti = 0;
    bool guasto = false;
    // The bytes that came with the count are written at once: a reply already whole would
    // otherwise wait for a chunk that never comes.
    QByteArray blocco = rxlink::RingBufferRx.bytes;
    // Started only now, so preparing the bar and the file does not use up the time allowed for
    // silence.
    std::optional<platform::Deadline> scadenza(std::in_place, SilenzioDati);
    for (;;) {
        if (blocco.isEmpty()) {
            const int32_t n = rxlink::ByteDisponibiliRx();
            if (n > 0)
                blocco = rxlink::LeggiByteRx(n);
        }
        if (!blocco.isEmpty()) {
            // After one failed write nothing more is written, but the bytes are still received and
            // counted, so the line is drained before the attempt is given up.
            guasto = guasto || !accoda(file, blocco);
            scritti += blocco.size();
            // Limited to `count`, the bar's maximum, since the last block may carry more.
            ValoreBarra(barra, double(std::min(scritti, count)));
            // `blocco` is a separate value, so emptying the ring cannot alter it; leaving the
            // first bytes there would keep data that is already in the file.
            rxlink::AzzeraRingBufferRx();
            rxlink::AzzeraSincSweep();
            blocco.clear();
            scadenza.emplace(SilenzioDati);
            // Tested before the pause, so a complete transfer ends without a further wait.
            if (scritti >= count)
                break;
            // While the data flows the line brings some 115 bytes in 10 ms: taking them in one
            // pass spares a pass for every byte or two.
            platform::SleepFor(PausaFlusso);
        } else if (scadenza->expired()) {
            break;
        } else {
            rxlink::AttendiByteSenzaEventiRx(scadenza->remaining());
        }
    }
    // The flush matters because the caller maps the file: bytes still in QFile's own buffer would
    // be absent from the mapping.
    if (scritti >= count && !guasto && file.flush()) {
        platform::DoEvents();
        return scritti;
    }
    if (guasto)
        qWarning().noquote() << "Stored sweep not written to" << file.fileName() << ":"
                             << file.errorString();
    // The caller passes 2, 1 and 0 for its three attempts, so the notice appears once, after the
    // last.
    if (tentativiRimasti <= 0)
        AvvisoScambio(QStringLiteral("VR41UT does not RESPOND"), QStringLiteral("COMM PORT"));
    file.resize(0);
    platform::DoEvents();
    return 0;
}

// Gives 0 after the conversion, 1 when the receiver or the scratch file failed and the window was
// closed, and -1 when the announced length is too small, with the window left open.
int16_t ScaricaSweepVR41UT(const QString& nome, int n, FrmLoadswpRemote& finestra) {
    for (int tentativo = 1;; ++tentativo) {
        // New records for each attempt, so no field of a failed one reaches the conversion.
        core::ScanTabRec scan;
        core::ParComuniRec par;
        ScaricaScanTableVR41UT(n, &finestra, scan.RigheScanTab[0], par);

        // Emptied before the request is sent, hence `false` in the call below: emptying afterwards
        // could discard the start of the reply.
        rxlink::SvuotaBufferRx();
        QString richiesta = comando(QStringLiteral("FSF"), n);
        rxlink::ScriviComandoRx(richiesta);
        const QByteArray testa = LeggiByteAttesiRx(false, ByteConteggio);
        // No length means no further attempt; `LeggiByteAttesiRx` has already told the operator.
        if (testa.isEmpty()) {
            finestra.Chiudi();
            return 1;
        }
        // Bytes 00 10 00 00 give 16 * 256 = 4096. The 64-bit type keeps a length above 2^31
        // positive.
        const qint64 count = ConvertiByteInLong(testa, ByteConteggio);
        if (count < MinimoDati)
            return -1;

        // The scratch file lies in the program's private temporary folder, outside the
        // archive, and goes with its folder.
        const core::FileIntermedi intermedi;
        // Declared after `intermedi` and so destroyed before it: the file is closed by the time
        // its folder is dropped.
        QFile temporaneo(intermedi.percorso(QStringLiteral("tmp.$$$")));
        const bool aperto =
            intermedi.pronti() && temporaneo.open(QIODevice::ReadWrite | QIODevice::Truncate);
        // A scratch file that did not open counts as a failed attempt with 0 bytes.
        const qint64 ricevuti =
            aperto ? RiceviFileRx(count, temporaneo, nome, Tentativi - tentativo, finestra) : 0;
        if (ricevuti > 0) {
            // A long reply is read straight from the file, not copied into memory.
            const uchar* mappa = temporaneo.map(0, ricevuti);
            // Declared outside the branch because `dati` only points into it; it has to live until
            // the conversion is done.
            QByteArray letti;
            if (!mappa) {
                temporaneo.seek(0);
                letti = temporaneo.read(ricevuti);
            }
            const QByteArrayView dati =
                mappa ? QByteArrayView(reinterpret_cast<const char*>(mappa), ricevuti)
                      : QByteArrayView(letti);
            ConvertiSweepVR41UT(dati, nome, scan, par, finestra.ProgresBar());
            if (QWidget* barra = finestra.ProgresBar())
                barra->setVisible(true);
            return 0;
        }
        if (!aperto)
            qWarning().noquote() << "No scratch file for the stored sweep:"
                                 << (intermedi.pronti()
                                         ? temporaneo.errorString()
                                         : platform::WriteFailureText(core::CartellaTemporanea(),
                                                                      intermedi.esito()));
        if (tentativo >= Tentativi) {
            finestra.Chiudi();
            return 1;
        }
    }
}

// False only when the save dialog ended without a name. Failures return true as well, so the
// caller's OK handler closes the window after them.
bool LoadSweepVR41UT(FrmLoadswpRemote& finestra, int16_t p, int16_t modo) {
    if (p < 0) {
        AvvisoScambio(QStringLiteral("No File selected"), QStringLiteral("VR41UT for windows"));
        return true;
    }
    // Rows count from 0, while the name and the receiver's requests use `p + 1`.
    const QString proposto = QStringLiteral("Auto") + core::Format(p + 1, QStringLiteral("_00"));
    QString nome;
    core::CreaDirSenzaErrori(cartellaSweep());
    // In a batch the proposed name is taken without asking; only a single load opens the save
    // dialog.
    if (modo != 0) {
        nome = core::DetNomeSenzaExt(proposto);
    } else {
        finestra.hide();
        core::LoadSaveRec& r = core::g::LoadSaveRec;
        r.Titolo = QStringLiteral("Save VR41 Sweep Files");
        r.Estensione.clear();
        r.Cartella = QStringLiteral("Sweep/");
        r.NomeDefault = proposto;
        r.NomeCorrente.clear();
        r.NomeScelto.clear();
        r.ModoLoad = core::False;
        r.NoneVietato = core::False;
        r.SoloCartelle = core::True;
        core::g::FlagChiusuraForm = core::True;
        // The `show()` below queues another activation; without the skip it would open the link
        // and list the sweeps again in the middle of this load.
        SaltaActivateRemote = core::True;
        // A global mode meant for this dialog alone: it is set back once the dialog has been
        // destroyed at the end of the block.
        core::g::ModoArchivioLS = core::True;
        {
            core::FrmLoadSave dialogo(finestra.parentWidget());
            dialogo.exec();
        }
        core::g::ModoArchivioLS = core::False;
        platform::DoEvents();
        finestra.show();
        if (r.NomeScelto.isEmpty())
            return false;
        nome = core::DetNomeFileSenzaExt(r.NomeScelto);
    }
    // A link of that name is the overwrite check's to replace, as a folder would be.
    nome = NomeCartellaMisura(nome);
    // Tested after `NomeCartellaMisura`, since that call can turn a typed name into an empty one.
    if (nome.isEmpty()) {
        AvvisoScambio(QStringLiteral("Invalid Measure name"));
        return true;
    }
    // Entry 0 holds the VR41UT downloads' overwrite-all answer, kept in the window from one row of
    // the batch to the next.
    if (!ControllaSovrascritturaMisura(modo, finestra.RispostaSovrascriviTutti[0], nome))
        return true;

    finestra.ABDisABCMButtomRet(false);
    finestra.setCursor(Qt::WaitCursor);
    // No return may be added between here and `occupata(false)`: the busy state is undone by hand,
    // and a window left busy would refuse to close on Esc.
    finestra.occupata(true);
    const int16_t esito = ScaricaSweepVR41UT(nome, p + 1, finestra);
    finestra.occupata(false);
    finestra.setWindowTitle(QStringLiteral("Remote Load"));
    finestra.unsetCursor();
    // After a failed load the folder is removed only if it has no .ZEH file; a measure whose
    // header is there is kept.
    if (esito != 0 &&
        !QFileInfo(CartellaMisuraSicura(nome) + QLatin1Char('/') + nome + QStringLiteral(".ZEH"))
             .isFile())
        RimuoviMisura(nome);
    if (esito == 0 || esito == 1) {
        core::CreaDirSenzaErrori(cartellaSweep());
        // A single load (0) and the last of a batch (-1) close the window; 1 leaves it open for
        // the next row, and a result of -1 does not get here.
        if (modo < 1)
            finestra.Chiudi();
    }
    finestra.ABDisABCMButtomRet(true);
    shell::NomeMisuraRemota = nome;
    return true;
}

} // namespace archive
