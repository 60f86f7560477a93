/*
 * Lists the sweeps stored in the connected receiver and starts their loading into the archive.
 * Showing the window queues `Attiva`, which opens the link, identifies the receiver and fills the
 * list from the reply left in `RingBufferRx`. `ListaTQ70`, settled while listing, later decides
 * how the selection is read and which family's loader runs. `elencati_` gates the two load
 * buttons, `occupata_` turns a close request into an abort, and `chiusa_` stops the batch loop and
 * a queued activation.
 */
#include "archive/exchange/remote/frm_loadswp_remote.h"

#include "archive/exchange/remote/remote_lists.h"
#include "archive/exchange/remote/tq70_download.h"
#include "archive/exchange/remote/vr41ut_download.h"
#include "core/globals.h"
#include "core/name_checks.h"
#include "core/window_style.h"
#include "link/attendi_risposta_usb.h"
#include "link/identification.h"
#include "link/lt52_replies.h"
#include "link/ring_buffer.h"
#include "link/transport.h"
#include "platform/control_registry.h"
#include "platform/do_events.h"
#include "platform/xp_button.h"
#include "platform/xp_list.h"

#include <QLabel>
#include <QShowEvent>
#include <QTimer>

namespace archive {

namespace {

constexpr int Larghezza = 420;
constexpr int Altezza = 330;
constexpr int Margine = 12;
constexpr int AltezzaPulsante = 27;
constexpr int LarghezzaPulsante = 120;

XPButton* pulsante(QWidget* parent, const char* nome, const QString& testo) {
    auto* b = new XPButton(testo, parent);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

FrmLoadswpRemote::FrmLoadswpRemote(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmLoadswpRemote"));
    setWindowTitle(QStringLiteral("Remote Load"));
    setFixedSize(Larghezza, Altezza);

    // Without the control library a plain label takes the panel's place, so `pnlid_` is never null
    // after this.
    pnlid_ = platform::CreateControl(QStringLiteral("Pro_Holtex.Holtex"), this);
    if (!pnlid_)
        pnlid_ = new QLabel(this);
    pnlid_->setObjectName(QStringLiteral("Pnlid"));
    pnlid_->setGeometry(Margine, Margine, Larghezza - 2 * Margine, 40);

    listSwpFile_ = new XPList(this);
    listSwpFile_->setObjectName(QStringLiteral("ListSwpFile"));
    listSwpFile_->setAccessibleName(QStringLiteral("Stored sweeps"));
    listSwpFile_->setGeometry(Margine, 60, Larghezza - 2 * Margine, 170);

    // The bar has no substitute and may stay null, so what uses `ProgresBar()` has to allow for
    // that.
    progresBar_ = platform::CreateControl(QStringLiteral("Pro_Dravin.Dravin"), this);
    if (progresBar_) {
        progresBar_->setObjectName(QStringLiteral("ProgresBar"));
        progresBar_->setGeometry(Margine, 238, Larghezza - 2 * Margine, 20);
        progresBar_->hide();
    }

    const int y = Altezza - Margine - AltezzaPulsante;
    // The step between the left edges of the three buttons: (420 - 24 - 120) / 2 = 138, so they
    // stand at 12, 150 and 288 and the last ends at 408, one margin from the right.
    const int passo = (Larghezza - 2 * Margine - LarghezzaPulsante) / 2;
    cmdOK_ = pulsante(this, "CmdOK", QStringLiteral("OK"));
    cmdOK_->setGeometry(Margine, y, LarghezzaPulsante, AltezzaPulsante);
    cmdLoadAllSweeps_ = pulsante(this, "CmdLoadAllSweeps", QStringLiteral("Load All Sweeps"));
    cmdLoadAllSweeps_->setGeometry(Margine + passo, y, LarghezzaPulsante, AltezzaPulsante);
    cmdCancel_ = pulsante(this, "CmdCancel", QStringLiteral("Cancel"));
    cmdCancel_->setGeometry(Margine + 2 * passo, y, LarghezzaPulsante, AltezzaPulsante);
    connect(cmdOK_, &XPButton::Click, this, &FrmLoadswpRemote::CmdOKClick);
    connect(cmdLoadAllSweeps_, &XPButton::Click, this, &FrmLoadswpRemote::CmdLoadAllSweepsClick);
    connect(cmdCancel_, &XPButton::Click, this, &FrmLoadswpRemote::Chiudi);
    // Has to follow the creation of the three buttons, which it reaches through their pointers;
    // loading stays disabled until a list arrives.
    abilitaCaricamento(false);

    core::ImpostaAspettoForm(this);
}

void FrmLoadswpRemote::ABDisABCMButtomRet(bool abilita) {
    // `elencati_` is combined here, so a load that re-enables the buttons at its end cannot enable
    // OK over a list that holds only a message. Cancel depends on `abilita` alone.
    cmdOK_->setEnabled(abilita && elencati_);
    cmdLoadAllSweeps_->setEnabled(abilita && elencati_);
    cmdCancel_->setEnabled(abilita);
}

void FrmLoadswpRemote::abilitaCaricamento(bool elencati) {
    elencati_ = elencati;
    ABDisABCMButtomRet(true);
}

void FrmLoadswpRemote::Chiudi() {
    // A second call is harmless: a loader may already have closed the window when the batch
    // handler calls this at its end.
    if (chiusa_)
        return;
    chiusa_ = true;
    done(QDialog::Rejected);
}

void FrmLoadswpRemote::reject() {
    // Esc or the close box while the receiver is talked to: the exchange gives up first.
    if (occupata_) {
        core::g::AbortRx = core::True;
        return;
    }
    Chiudi();
}

void FrmLoadswpRemote::done(int result) {
    chiusa_ = true;
    core::g::FlagChiusuraForm = core::True;
    // Once closed, the queued activation no longer runs to clear the skip; left set in this
    // global, it would make the next window skip its listing.
    SaltaActivateRemote = core::False;
    QDialog::done(result);
}

void FrmLoadswpRemote::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Once the window is up, so that the messages of the link stand over it; a window shown
    // again after the save dialog only clears the skip.
    QTimer::singleShot(0, this, [this] {
        if (!chiusa_ && isVisible())
            Attiva();
    });
}

void FrmLoadswpRemote::Attiva() {
    if (SaltaActivateRemote != 0) {
        SaltaActivateRemote = core::False;
        return;
    }
    core::ParStandRec& s = core::g::ParStandRec;
    if (s.PortaCOM == 0)
        s.PortaCOM = 1;
    repaint();
    // On the fallback label "Caption" is just a dynamic property that draws nothing, hence the
    // copy into the label's text that follows.
    pnlid_->setProperty("Caption", s.LinkTypeRx == 0 ? QStringLiteral("Opening Comm Port ") +
                                                           QString::number(s.PortaCOM)
                                                     : QStringLiteral("Opening USB Port"));
    if (auto* label = qobject_cast<QLabel*>(pnlid_))
        label->setText(pnlid_->property("Caption").toString());
    // While the listing runs, `reject` only raises `AbortRx`; the window is closed below, after
    // `elenca` has returned false.
    occupata(true);
    const bool elencata = elenca();
    occupata(false);
    if (!elencata)
        Chiudi();
}

bool FrmLoadswpRemote::elenca() {
    if (!rxlink::ApriLinkRx(true))
        return false;
    QString risposta;
    if (!rxlink::ControllaFunzioneDisponibile(risposta, QStringLiteral("Retrieve")))
        return false;
    core::SostituisciConSpazi(risposta, QStringLiteral("\r"));
    core::SostituisciConSpazi(risposta, QStringLiteral("\n"));
    pnlid_->setProperty("Caption", risposta);
    if (auto* label = qobject_cast<QLabel*>(pnlid_))
        label->setText(risposta);

    // One request and its reply. The buffer is emptied before sending because the list parsers
    // read from the reply's first byte; false means that no reply came.
    const auto chiedi = [](const QString& testo) {
        rxlink::SvuotaBufferRx();
        QString comando = testo;
        rxlink::ScriviComandoRx(comando);
        return rxlink::AttendiRispostaUSB(false) > 0;
    };
    ListaTQ70 = risposta.contains(QLatin1String("TQ70"));
    if (ListaTQ70) {
        if (!chiedi(QStringLiteral("#?IFW*")))
            return false;
        // Only a TQ70 whose "#?IFW*" reply holds this text is asked for the Q7M list. Another one
        // falls through to "#?FSA*" with `ListaTQ70` cleared, so its loads take the VR41UT way
        // too.
        if (rxlink::TrovaSequenza(rxlink::RingBufferRx.bytes, QStringLiteral("IFW=TQ70_INT - FW")) >
            0) {
            if (!chiedi(QStringLiteral("#?Q7M*")))
                return false;
            FillFileBoxTQ70();
            return true;
        }
        ListaTQ70 = false;
    }
    if (!chiedi(QStringLiteral("#?FSA*")))
        return false;
    FillFileBoxVR41UT();
    return true;
}

void FrmLoadswpRemote::mostraElenco(const ElencoSweepRemoti& elenco) {
    listSwpFile_->clear();
    platform::DoEvents();
    repaint();
    listSwpFile_->addItems(elenco.righe);
    // A message such as "*** NO Sweeps Available ***" is also a line of the list box; the flag
    // keeps it from being loaded as a sweep.
    abilitaCaricamento(!elenco.messaggio && !elenco.righe.isEmpty());
}

void FrmLoadswpRemote::FillFileBoxTQ70() {
    const ElencoSweepRemoti elenco = ElencoDaQ7M(rxlink::RingBufferRx.bytes);
    // Indices and descriptions run parallel to the rows: row 2 of the box is loaded by the memory
    // index at position 2.
    IndiciSweepRx = elenco.indici;
    DescrizioniSweepRx = elenco.descrizioni;
    mostraElenco(elenco);
}

void FrmLoadswpRemote::FillFileBoxVR41UT() {
    // The VR41UT is asked by row number, so no indices of an earlier TQ70 list may remain.
    IndiciSweepRx.clear();
    DescrizioniSweepRx.clear();
    mostraElenco(ElencoDaFSA(rxlink::RingBufferRx.bytes));
}

bool FrmLoadswpRemote::carica(int16_t posizione, int16_t modo) {
    if (ListaTQ70) {
        LoadSweepTQ70(*this, posizione, modo);
        return true;
    }
    return LoadSweepVR41UT(*this, posizione, modo);
}

void FrmLoadswpRemote::CmdOKClick() {
    if (!elencati_)
        return;
    // Stays -1 when nothing is selected; the loaders answer a negative position with "No File
    // selected".
    int16_t posizione = -1;
    if (ListaTQ70) {
        // Set once for each press of the button; the first TQ70 load clears it.
        LeggiLimitiRxPrima = core::True;
        for (int i = 0; i < listSwpFile_->count(); ++i)
            if (listSwpFile_->item(i)->isSelected()) {
                posizione = int16_t(i);
                break;
            }
    } else {
        posizione = int16_t(listSwpFile_->currentRow());
    }
    // False comes only from a save dialog left without a name: the window then stays open for
    // another choice.
    if (carica(posizione, 0))
        Chiudi();
}

void FrmLoadswpRemote::CmdLoadAllSweepsClick() {
    if (!elencati_)
        return;
    if (ListaTQ70)
        LeggiLimitiRxPrima = core::True;
    const int righe = listSwpFile_->count();
    // `chiusa_` is tested before each row because a VR41UT load that gets no answer closes the
    // window, which ends the batch.
    for (int i = 0; i < righe && !chiusa_; ++i) {
        listSwpFile_->setCurrentRow(i);
        // Three rows are loaded with `modo` 1, 1 and -1; a single row gets -1 at once. No save
        // dialog opens, as that belongs to `modo` 0.
        carica(int16_t(i), int16_t(i == righe - 1 ? -1 : 1));
    }
    Chiudi();
}

} // namespace archive
