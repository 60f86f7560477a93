/*
 * Runs the receiver area of a save dialog: it is built for a VR41, then laid out again with a list
 * once the dialog is up and a TQ70 has answered. A store copies the editor's list into a work
 * table, stops the sweep, sends the points one by one and the name last. Reading the factors and
 * deleting repeat their command until it succeeds or `AbortRx` is set. `StatoScambioLS` ties these
 * parts together: 1 while an exchange runs, 0 when it ended well, and a 1 left behind by an abort
 * makes the caller set 2 and close the dialog.
 */
#include "tables/store_on_receiver.h"

#include "core/freq_tab_rec.h"
#include "core/frm_load_save.h"
#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/number_text.h"
#include "link/attendi_risposta_usb.h"
#include "link/command_names.h"
#include "link/error_display.h"
#include "link/exchange.h"
#include "link/identification.h"
#include "link/lt52_replies.h"
#include "link/ring_buffer.h"
#include "link/transport.h"
#include "platform/control_registry.h"
#include "platform/dialogs.h"
#include "platform/do_events.h"
#include "platform/xp_controls.h"
#include "tables/lim_fac_rec.h"
#include "tables/receiver_limits.h"
#include "tables/receiver_points.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>

namespace tables {

namespace {

constexpr int TwipsPerPixel = 15;
// Rounds to the nearest pixel: 315 twips give (315 + 7) / 15 = 21. Meant for values of 0 and
// above, as integer division cuts toward zero.
constexpr int px(int twips) {
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}
void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(px(left), px(top), px(width), px(height));
}

// Measures in twips down to the button height. Slot i starts at 120 + 420 * i, so the fourth runs
// from 1380 to 1740.
constexpr int AltezzaArea = 1500;
constexpr int CrescitaTQ70 = 2000;
constexpr int Intervallo = 100;
constexpr int SinistraSlot = 120;
constexpr int PassoSlot = 420;
constexpr int LatoSlot = 360;
constexpr int TopSlot = 300;
constexpr int LarghezzaInterna = 1560;
constexpr int AltezzaNomeFrame = 600;
constexpr int AltezzaPulsante = 450;
// Characters, not twips: the longest name proposed for a VR41 key, and the length above which the
// user is warned.
constexpr int LunghezzaNomeVR41 = 10;
/// The TQ70's own limits stand at positions 0..13 of its list; user limits are numbered from
/// 1 behind them.
constexpr int LimitiFissiTQ70 = 14;
// Entries at which the list counts as full; the store button is hidden from this number on.
constexpr int MaxVociTQ70 = 18;
// Index in `LimFacTab` of the table that is filled from the editor and sent. It is overwritten at
// each store, so nothing else may be kept there during one.
constexpr int SlotLavoro = 3;

// In a QDialog, push buttons are auto-default, and Enter would press one of them. Both flags are
// cleared so that Enter in the name field cannot start a store or a delete.
XPButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new XPButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

void showMessage(const QString& testo, platform::MsgIcon icona, QWidget* parent) {
    platform::dialogs().MsgBox(testo, platform::MsgButtons::OK, icona, core::g::TitoloProgramma,
                               parent);
}

// Both parts must occur in the reply before a delete counts as acknowledged.
const std::array<QString, 2> TokenCLI = {QStringLiteral("CLI"), QStringLiteral("OK")};
const std::array<QString, 2> TokenCCF = {QStringLiteral("CCF"), QStringLiteral("OK")};

} // namespace

// Walks the reply with a cursor p that moves behind the "*" of each complete entry. In "TQ&CFL
// 3;ABC*" the marker is at 0, ";" at 8 and "*" at 12, which gives number "3" and name "ABC", and
// the search goes on at 13. Names and numbers are appended in pairs, so both lists keep the same
// length.
void DeterminaElencoFacTQ(const QString& risposta) {
    core::g::ElencoFattoriRx = {};
    const QString marcatore = QStringLiteral("TQ&CFL");
    const qsizetype inizio = risposta.indexOf(marcatore);
    if (inizio < 0)
        return;
    const QString t = risposta.mid(inizio);
    qsizetype p = 0;
    qsizetype ultimo = -1000;
    for (;;) {
        platform::DoEvents();
        const qsizetype m = t.indexOf(marcatore, p);
        // Finding the same marker twice means that the last entry had no "*" behind its ";" and p
        // stayed put. Without this test a reply cut off in mid-entry would loop forever.
        if (m == ultimo)
            break;
        ultimo = m;
        const qsizetype s = t.indexOf(QLatin1Char(';'), p);
        if (m < 0 || s <= m)
            break;
        // The marker, one separator character, then the slot number up to ";".
        const QString numero = t.mid(m + marcatore.size() + 1, s - (m + marcatore.size() + 1));
        const qsizetype e = t.indexOf(QLatin1Char('*'), p);
        if (e > s) {
            const QString nome = t.mid(s + 1, e - s - 1);
            // An empty slot is not listed, but the cursor still moves past it.
            if (nome != QStringLiteral("---")) {
                core::g::ElencoFattoriRx.nomi.append(nome);
                core::g::ElencoFattoriRx.numeri.append(
                    core::CIntOr(core::RoundHalfEven(core::Val(numero)), 0));
            }
            p = e + 1;
        }
    }
}

// Creates every control of both layouts at once and keeps those for the TQ70 hidden until
// detection asks for them. The pointers to the dialog's own controls may be null, which is why
// they are tested wherever they are used.
FRMStoreOnVR41::FRMStoreOnVR41(QDialog* dialog)
    : XPFrame(QStringLiteral("Store On VR41"), dialog), dialog_(dialog) {
    setObjectName("FRMStoreOnVR41");
    fileList_ = dialog->findChild<QWidget*>("FileList");
    tbSave_ = dialog->findChild<QWidget*>("TBSave");
    cmdSave_ = dialog->findChild<QWidget*>("CmdSave");
    cmbExit_ = dialog->findChild<QWidget*>("CMBExit");

    for (int i = 0; i < 4; ++i) {
        XPButton* slot = makeButton(this, "StoreFacLim", QString(QChar(u'1' + i)));
        slot->setProperty("Index", i);
        place(slot, SinistraSlot + i * PassoSlot, TopSlot, LatoSlot, LatoSlot);
        // The index is captured by value, because the loop variable is gone when the click
        // arrives.
        connect(slot, &XPButton::Click, this, [this, i] { StoreFacLimClick(i); });
        storeFacLim_[size_t(i)] = slot;
    }
    lstFacTQ70_ = new XPList(this);
    lstFacTQ70_->setObjectName("LstFacTQ70");
    lstFacTQ70_->installEventFilter(this);
    lstFacTQ70_->hide();
    connect(lstFacTQ70_, &XPList::Click, this, &FRMStoreOnVR41::LstFacTQ70Click);
    frmNameStoreFactor_ = new XPFrame(QStringLiteral("Name on key"), this);
    frmNameStoreFactor_->setObjectName("FRMNameStoreFactor");
    place(frmNameStoreFactor_, SinistraSlot, 760, LarghezzaInterna, AltezzaNomeFrame);
    tbNameStoreCFL_ = new XPText(frmNameStoreFactor_);
    tbNameStoreCFL_->setObjectName("TBNameStoreCFL");
    place(tbNameStoreCFL_, 120, 240, 1320, 315);
    cmbSaveTQ70_ = makeButton(this, "CMBSaveTQ70", QStringLiteral("Store On TQ70"));
    cmbSaveTQ70_->hide();
    connect(cmbSaveTQ70_, &XPButton::Click, this, &FRMStoreOnVR41::CMBSaveTQ70Click);
    cmbDeleteTQ70_ = makeButton(this, "CMBDeleteTQ70", QStringLiteral("Delete From TQ70"));
    cmbDeleteTQ70_->setEnabled(false);
    cmbDeleteTQ70_->hide();
    connect(cmbDeleteTQ70_, &XPButton::Click, this, &FRMStoreOnVR41::CMBDeleteTQ70Click);

    // The bar takes the place of the file name field during a store. If the control cannot be
    // created the pointer stays null and storing works without a progress display.
    if (QWidget* bar = platform::CreateControl(QStringLiteral("Pro_Dravin.Dravin"), dialog)) {
        bar->setObjectName("PBStoreCFLOnVR41");
        if (tbSave_)
            bar->setGeometry(tbSave_->geometry());
        bar->hide();
        pbStoreCFLOnVR41_ = bar;
    }
    // Abort sits inside the error frame, so it can be reached only while an error is on display.
    if (QWidget* errore = dialog->findChild<QWidget*>("FRMErrore")) {
        cmbAbort_ = makeButton(errore, "CMBAbort", QStringLiteral("Abort"));
        cmbAbort_->move(errore->width() - cmbAbort_->sizeHint().width() - 4, 4);
        connect(cmbAbort_, &XPButton::Click, this, &FRMStoreOnVR41::CMBAbortClick);
    }

    hide();
    setProperty("AltezzaTwips", AltezzaArea);
    setProperty("Disposta", false);
    const core::LoadSaveRec& r = core::g::LoadSaveRec;
    // A limit interpolated linearly is not offered: the receivers keep no interpolation mode
    // and would draw it in log frequency.
    const bool lineare = !isFactor() && core::g::LimFacTab[1].Lineare == 1;
    if (!lineare) {
        setProperty("Disposta", true);
        // Filtered before it is cut, so that characters the filter drops do not use up the 10
        // places.
        tbNameStoreCFL_->setText(
            rxlink::FiltraNomeComandoRx(r.NomeDefault).left(LunghezzaNomeVR41));
        // A limit shows the slots at once, whereas a factor stays hidden until the detection has
        // decided on the layout.
        if (!isFactor())
            show();
        // This filter is what starts the detection. For a linear limit it is not installed, so the
        // area stays hidden and the receiver is not asked.
        dialog->installEventFilter(this);
    }
}

bool FRMStoreOnVR41::isFactor() const {
    return core::g::TipoTabellaEditor == 1;
}

// Watches two objects: the first Show of the dialog starts the detection, and Delete in the list
// acts as the delete button. `shown_` keeps a later Show from detecting again.
bool FRMStoreOnVR41::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dialog_ && event->type() == QEvent::Show && !shown_) {
        shown_ = true;
        // After the window is up, so that the messages of the detection stand over it.
        QTimer::singleShot(0, this, &FRMStoreOnVR41::detectReceiver);
    }
    if (watched == lstFacTQ70_ && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
            !lstFacTQ70_->selectedItems().isEmpty())
            CMBDeleteTQ70Click();
        // Delete is consumed even with nothing selected; other keys go on to the list.
        return static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete;
    }
    return XPFrame::eventFilter(watched, event);
}

// A `FrmLoadSave` has its own way of being closed by code; any other dialog simply ends as
// accepted.
void FRMStoreOnVR41::closeDialog() {
    if (auto* dialogo = qobject_cast<core::FrmLoadSave*>(dialog_))
        dialogo->chiudiDaCodice();
    else
        dialog_->done(QDialog::Accepted);
}

// Chooses between the two layouts. A factor needs just the TQ70 identification, while a limit also
// needs the right answer about the firmware; failing either, the VR41 slots are shown.
void FRMStoreOnVR41::detectReceiver() {
    // The call comes from a timer, so the user may have closed the dialog in the meantime.
    if (!dialog_->isVisible())
        return;
    rxlink::ApriPortaRx(false);
    QString risposta;
    const bool tq70 = rxlink::ControllaIDNTQ70Store(risposta, dialog_);
    bool impostaTQ = tq70;
    if (tq70 && !isFactor()) {
        // Old bytes are dropped first, since the search below runs over the whole ring buffer and
        // could match an earlier reply.
        rxlink::SvuotaBufferRx();
        QString comando = QStringLiteral("#?IFW*");
        rxlink::ScriviComandoRx(comando);
        if (rxlink::AttendiRispostaUSB(false) == 0) {
            closeDialog();
            return;
        }
        impostaTQ = rxlink::TrovaSequenza(rxlink::RingBufferRx.bytes,
                                          QStringLiteral("IFW=TQ70_INT - FW")) > 0;
    }
    if (!impostaTQ) {
        setTitle(QStringLiteral("Store On VR41"));
        show();
        rxlink::ChiudiPortaRx();
        return;
    }
    layOutForTQ70();
    // Still 1 here means that reading the factors was aborted; a limit read has set it back to 0
    // by now.
    if (core::g::StatoScambioLS == 1) {
        core::g::StatoScambioLS = 2;
        rxlink::ChiudiPortaRx();
        closeDialog();
        return;
    }
    show();
    rxlink::ChiudiPortaRx();
}

// Stacks list, name frame and buttons in the enlarged area and then fills the list from the
// receiver. The name proposed is the current one or, if that is empty, the default.
void FRMStoreOnVR41::layOutForTQ70() {
    const core::LoadSaveRec& r = core::g::LoadSaveRec;
    const QString proposta = r.NomeCorrente.isEmpty() ? r.NomeDefault : r.NomeCorrente;
    tbNameStoreCFL_->setText(rxlink::NomeComandoRx(proposta));
    setTitle(QStringLiteral("Store On TQ70"));
    const int altezza = AltezzaArea + CrescitaTQ70;
    setProperty("AltezzaTwips", altezza);
    if (auto* dialogo = qobject_cast<core::FrmLoadSave*>(dialog_))
        dialogo->disponiColonna();
    for (XPButton* slot : storeFacLim_)
        slot->hide();
    frmNameStoreFactor_->show();
    // The list gets what the other parts leave: 3500 - 450 - 600 - 600 = 1850 twips. The name
    // frame then starts at 2250 and the buttons at 2950, ending at 3400, 100 above the bottom
    // edge.
    const int altezzaLista = altezza - AltezzaPulsante - AltezzaNomeFrame - 2 * TopSlot;
    place(lstFacTQ70_, SinistraSlot, TopSlot, LarghezzaInterna, altezzaLista);
    const int topNome = TopSlot + altezzaLista + Intervallo;
    place(frmNameStoreFactor_, SinistraSlot, topNome, LarghezzaInterna, AltezzaNomeFrame);
    const int topPulsanti = topNome + AltezzaNomeFrame + Intervallo;
    place(cmbSaveTQ70_, SinistraSlot, topPulsanti, 2 * PassoSlot - 60, AltezzaPulsante);
    place(cmbDeleteTQ70_, SinistraSlot + 2 * PassoSlot, topPulsanti, 2 * PassoSlot - 60,
          AltezzaPulsante);
    if (QWidget* errore = dialog_->findChild<QWidget*>("FRMErrore"); errore && cmdSave_)
        errore->move(errore->x(), cmdSave_->y());
    readAndShowList();
}

// Locks the file controls during an exchange: events run while a reply is awaited, so the user
// could otherwise save or leave in the middle of it.
void FRMStoreOnVR41::enableFileSide(bool abilitato) {
    for (QWidget* w : {fileList_, tbSave_, cmdSave_, cmbExit_})
        if (w)
            w->setEnabled(abilitato);
}

// The factor branch leaves locking and state to `LeggiFactorTQ`; the limit branch does both here,
// around the read.
void FRMStoreOnVR41::readAndShowList() {
    if (isFactor()) {
        LeggiFactorTQ();
        VisualizzaFactroTQ();
        return;
    }
    enableFileSide(false);
    core::g::StatoScambioLS = 1;
    // The result is not needed: after Cancel the global list is unchanged, and the names last read
    // are shown.
    LeggiElencoLimitiRx(dialog_);
    core::g::StatoScambioLS = 0;
    VisualizzaLimitTQ();
    enableFileSide(true);
}

// Refilling the list loses the selection, so the delete button is disabled until the next click.
void FRMStoreOnVR41::VisualizzaLimitTQ() {
    lstFacTQ70_->clear();
    cmbDeleteTQ70_->setEnabled(false);
    lstFacTQ70_->addItems(core::g::ElencoLimitiRx.nomi);
    lstFacTQ70_->show();
    // True up to 17 entries. With 18 the button disappears, which rules out overwriting as well as
    // adding.
    cmbSaveTQ70_->setVisible(lstFacTQ70_->count() - 1 < 17);
    cmbDeleteTQ70_->show();
}

void FRMStoreOnVR41::VisualizzaFactroTQ() {
    lstFacTQ70_->clear();
    cmbDeleteTQ70_->setEnabled(false);
    lstFacTQ70_->addItems(core::g::ElencoFattoriRx.nomi);
    lstFacTQ70_->show();
    cmbSaveTQ70_->setVisible(lstFacTQ70_->count() - 1 < MaxVociTQ70 - 1);
    cmbDeleteTQ70_->show();
}

// Any click on a factor allows deleting. For a limit the selection must include position 14 or
// higher, behind the fixed ones.
void FRMStoreOnVR41::LstFacTQ70Click() {
    if (isFactor()) {
        cmbDeleteTQ70_->setEnabled(true);
        return;
    }
    bool offerto = false;
    for (int i = LimitiFissiTQ70; i < lstFacTQ70_->count(); ++i)
        offerto = offerto || lstFacTQ70_->item(i)->isSelected();
    cmbDeleteTQ70_->setEnabled(offerto);
}

// Sets the flag and nothing more. The retry loops look at it after each failed exchange, so an
// abort takes effect when the current one returns.
void FRMStoreOnVR41::CMBAbortClick() {
    core::g::AbortRx = core::True;
}

void FRMStoreOnVR41::VisualizzaErroreLoc(const QString& testo, bool mostra) {
    rxlink::VisualizzaErroreRx(dialog_, testo, mostra);
    // Abort and the close box must stay usable while a store keeps failing.
    if (mostra)
        dialog_->setEnabled(true);
}

// On success the dialog is left disabled, and the caller must enable it again on every path;
// `sendPointsAndName` does so on each of its returns. On 0 it has already been enabled.
int16_t FRMStoreOnVR41::prepareStore() {
    dialog_->setEnabled(false);
    const int16_t punti = preparePoints();
    if (punti == 0)
        return 0;
    if (!FermaSweepRx()) {
        dialog_->setEnabled(true);
        return 0;
    }
    return punti;
}

// Fills the work table first, because the points are counted from it, and then pads it. Of the
// faults only too few points is reported here, before the receiver is touched; the others are
// reported just before sending.
int16_t FRMStoreOnVR41::preparePoints() {
    LimFacRec& rec = core::g::LimFacTab[SlotLavoro];
    for (int j = 0; j < LimFacRec::NumPunti; ++j) {
        const core::FreqTabMTEntry& voce = core::g::FreqTabMTRec.Voci[size_t(j)];
        // The editor holds MHz and the work table Hz in single precision: 30.5 becomes 30500000.
        rec.Freq[size_t(j)] = core::CSng(voce.Frequenza * 1.0e6);
        rec.Liv[size_t(j)] = voce.Livello;
    }
    const int16_t punti = PadTwoPointTable(rec, ContaPuntiLimFac(SlotLavoro));
    if (CheckReceiverPoints(rec, punti, isFactor()) == ReceiverPointsFault::TooFew) {
        showMessage(QStringLiteral("Too few factor frequencies") + QLatin1Char('\r') +
                        QStringLiteral("Min 2 frequencies"),
                    platform::MsgIcon::Exclamation, dialog_);
        dialog_->setEnabled(true);
        return 0;
    }
    return punti;
}

// Sends a prepared table and then its name and number, which turn the points sent into a stored
// table. The first point that fails ends the store before the name is sent. Each return leaves the
// dialog enabled.
bool FRMStoreOnVR41::sendPointsAndName(int16_t punti, int16_t numero, const QString& nome) {
    const LimFacRec& rec = core::g::LimFacTab[SlotLavoro];
    switch (CheckReceiverPoints(rec, punti, isFactor())) {
    case ReceiverPointsFault::SameFirstTwo:
        showMessage(QStringLiteral("First two frequencies must be different"),
                    platform::MsgIcon::Information, dialog_);
        dialog_->setEnabled(true);
        return false;
    case ReceiverPointsFault::TooMany: {
        const int16_t massimo = isFactor() ? MaxReceiverFactorPoints : MaxReceiverLimitPoints;
        showMessage(QStringLiteral("Too many frequencies") + QLatin1Char('\r') +
                        QStringLiteral("Max ") + core::StrInt(massimo) +
                        QStringLiteral(" frequencies"),
                    platform::MsgIcon::Exclamation, dialog_);
        dialog_->setEnabled(true);
        return false;
    }
    case ReceiverPointsFault::TooFew:
    case ReceiverPointsFault::None:
        break;
    }
    // A local copy for the lambda, which must run on both the failing and the normal way out.
    QWidget* bar = pbStoreCFLOnVR41_;
    auto nascondiBarra = [bar] {
        if (bar) {
            bar->hide();
            bar->setProperty("Caption", QString());
        }
    };
    if (bar) {
        bar->setProperty("Style", 2); // Left_To_Right
        if (tbSave_)
            bar->move(bar->x(), tbSave_->y());
        bar->setProperty("ValueMin", 0.0f);
        // The value shown is the number of points already sent, so the last of 3 points is sent at
        // 2, the full bar.
        bar->setProperty("ValueMax", float(punti - 1));
        bar->setProperty("Caption", isFactor() ? QStringLiteral("Store Conv Factor")
                                               : QStringLiteral("Store Limit"));
        bar->show();
        bar->raise();
    }
    int inviati = 0;
    // Goes through the whole table rather than the first `punti` entries, since entries with
    // frequency 0 can lie between used ones.
    for (int j = 0; j < LimFacRec::NumPunti; ++j) {
        if (rec.Freq[size_t(j)] == 0)
            continue;
        if (bar)
            bar->setProperty("Value", float(inviati));
        // The index is the entry's place in the table, so skipped entries leave gaps.
        const QString punto = TestoPuntoLimFac(j, rec.Freq[size_t(j)], rec.Liv[size_t(j)]);
        const bool ok = isFactor() ? InviaPuntoFacRx(punto, false) : InviaPuntoLimRx(punto, false);
        if (!ok) {
            nascondiBarra();
            dialog_->setEnabled(true);
            return false;
        }
        ++inviati;
    }
    // The points were sent without messages; this last step is the one that reports the result.
    const bool ok =
        isFactor() ? InviaNomeFacRx(numero, nome, true) : InviaNomeLimRx(numero, nome, true);
    nascondiBarra();
    dialog_->setEnabled(true);
    return ok;
}

void FRMStoreOnVR41::warnNameTooLong() {
    showMessage(QStringLiteral("Warning") + QLatin1Char('\r') +
                    QStringLiteral("The name is too long!") + QLatin1Char('\r') +
                    QStringLiteral("And it could be shortened on VR41"),
                platform::MsgIcon::Information, dialog_);
}

// Stores in one of the four VR41 slots. Index 0 to 3 becomes memory number 1 to 4, and the slot is
// written without asking whether it is in use.
void FRMStoreOnVR41::StoreFacLimClick(int index) {
    if (!rxlink::ApriLinkRx(true)) {
        dialog_->setEnabled(true);
        return;
    }
    QString risposta;
    if (!rxlink::ControllaFunzioneDisponibile(risposta, core::g::LoadSaveRec.NomeDefault)) {
        closeDialog();
        return;
    }
    const int16_t punti = prepareStore();
    if (punti == 0)
        return;
    const QString nome = rxlink::FiltraNomeComandoRx(tbNameStoreCFL_->text());
    // A long name only causes a warning; it is not cut here.
    if (nome.size() > LunghezzaNomeVR41)
        warnNameTooLong();
    sendPointsAndName(punti, int16_t(index + 1), nome);
}

// Looks the name up in the list shown to decide between overwriting and adding, so the list must
// match the receiver. The dialog is locked from `prepareStore` on, hence each early return has to
// enable it.
void FRMStoreOnVR41::CMBSaveTQ70Click() {
    if (!rxlink::ApriLinkRx(true)) {
        dialog_->setEnabled(true);
        return;
    }
    const int16_t punti = prepareStore();
    if (punti == 0)
        return;
    // Filtered and cut as the receiver will keep it, so that the comparison sees that name.
    const QString filtrato = rxlink::FiltraNomeComandoRx(tbNameStoreCFL_->text());
    const QString nome = rxlink::NomeComandoRx(filtrato);
    // Without a match `base` stays at the count, the place behind the last entry, and the table is
    // added there.
    int base = lstFacTQ70_->count();
    for (int i = 0; i < lstFacTQ70_->count(); ++i) {
        if (lstFacTQ70_->item(i)->text() == nome) {
            base = i;
            break;
        }
    }
    // The fixed limits ahead of the user limits can never be written: a number of 0 or below
    // would overwrite one of them or be refused by the receiver.
    if (!isFactor() && base < LimitiFissiTQ70) {
        const QString motivo =
            base < lstFacTQ70_->count()
                ? nome + QLatin1Char('\r') + QStringLiteral("is a fixed limit of the TQ70.")
                : QStringLiteral("The limit list of the TQ70 is incomplete.");
        showMessage(motivo + QLatin1Char('\r') + QStringLiteral("The limit has not been stored."),
                    platform::MsgIcon::Exclamation, dialog_);
        dialog_->setEnabled(true);
        return;
    }
    if (base < lstFacTQ70_->count()) {
        const platform::MsgResult risposta = platform::dialogs().MsgBox(
            nome + QLatin1Char('\r') + QStringLiteral("Already exists.") + QLatin1Char('\r') +
                QStringLiteral("OverWrite it?"),
            platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation, core::g::TitoloProgramma,
            dialog_);
        if (risposta != platform::MsgResult::Yes) {
            dialog_->setEnabled(true);
            return;
        }
    }
    // Measured on the filtered text, as `nome` is already cut and could never be too long.
    if (filtrato.size() > rxlink::LunghezzaNomeComandoRx)
        warnNameTooLong();
    // User limits count from 1 behind the 14 fixed ones: position 14 gives 1, and a new limit in a
    // list of 16 gives 16 + 1 - 14 = 3.
    const int16_t numero = int16_t(isFactor() ? base + 1 : base + 1 - LimitiFissiTQ70);
    // After a store the list is read again, so that the next name comparison sees the new entry.
    if (sendPointsAndName(punti, numero, nome)) {
        readAndShowList();
        // The new read was aborted; a limit never gets here with 1.
        if (isFactor() && core::g::StatoScambioLS == 1) {
            core::g::StatoScambioLS = 2;
            closeDialog();
            return;
        }
    }
    if (pbStoreCFLOnVR41_) {
        pbStoreCFLOnVR41_->hide();
        pbStoreCFLOnVR41_->setProperty("Caption", QString());
    }
    dialog_->setEnabled(true);
}

// Deletes the first selected entry after asking. Cancel leaves the list untouched, while a call
// with nothing selected just reads it again.
void FRMStoreOnVR41::CMBDeleteTQ70Click() {
    int posizione = -1;
    for (int i = 0; i < lstFacTQ70_->count() && posizione < 0; ++i)
        if (lstFacTQ70_->item(i)->isSelected())
            posizione = i;
    if (posizione >= 0) {
        const QString voce = lstFacTQ70_->item(posizione)->text();
        if (platform::dialogs().MsgBox(
                QStringLiteral("Are you sure you want to delete ") + voce + QStringLiteral(" ?"),
                platform::MsgButtons::OKCancel, platform::MsgIcon::Exclamation,
                core::g::TitoloProgramma, dialog_) != platform::MsgResult::OK)
            return;
        if (isFactor())
            CancellaFactorTQ(int16_t(posizione));
        else
            CancellaLimitTQ(int16_t(posizione));
    }
    // An aborted delete has left the file controls locked and the state at 1, so the dialog is
    // closed rather than used further.
    if (core::g::AbortRx == core::True) {
        core::g::StatoScambioLS = 2;
        closeDialog();
        return;
    }
    readAndShowList();
    if (isFactor() && core::g::StatoScambioLS == 1) {
        core::g::StatoScambioLS = 2;
        closeDialog();
    }
}

// Repeats the command until both tokens come back or the user aborts; there is no upper limit to
// the attempts. After an abort the file controls stay locked and `StatoScambioLS` stays 1, which
// the caller has to deal with.
void FRMStoreOnVR41::deleteEntry(const QString& comando, const std::array<QString, 2>& token,
                                 const QString& etichetta) {
    core::g::StatoScambioLS = 1;
    enableFileSide(false);
    int tentativi = 0;
    for (;;) {
        const QString risposta =
            rxlink::InviaComandoRx(dialog_, rxlink::TimeOutStandardRx, comando, true);
        const bool accettata = risposta != rxlink::RispostaErroreRx &&
                               risposta.contains(token[0]) && risposta.contains(token[1]);
        if (accettata) {
            enableFileSide(true);
            VisualizzaErroreLoc(QString(), false);
            core::g::StatoScambioLS = 0;
            return;
        }
        // Looked at after the reply, so a delete that was acknowledged counts as done even if
        // Abort was pressed meanwhile.
        if (core::g::AbortRx == core::True) {
            VisualizzaErroreLoc(QString(), false);
            return;
        }
        // Three failures pass silently; from the fourth on the error is displayed, and with it the
        // Abort button.
        if (tentativi < 3)
            ++tentativi;
        else
            VisualizzaErroreLoc(etichetta, true);
    }
}

void FRMStoreOnVR41::CancellaLimitTQ(int16_t posizione) {
    deleteEntry(QStringLiteral("#SCLI") + core::StrInt(posizione + 1) + QLatin1Char('*'), TokenCLI,
                QStringLiteral("Delete Limit TQ"));
}

void FRMStoreOnVR41::CancellaFactorTQ(int16_t posizione) {
    deleteEntry(QStringLiteral("#SCCF") + core::StrInt(posizione + 1) + QLatin1Char('*'), TokenCCF,
                QStringLiteral("Delete Factor TQ"));
}

// Same retry scheme as `deleteEntry`, but any reply other than the error text ends it. One without
// a factor marker therefore empties the list.
void FRMStoreOnVR41::LeggiFactorTQ() {
    core::g::StatoScambioLS = 1;
    enableFileSide(false);
    int tentativi = 0;
    for (;;) {
        const QString risposta = rxlink::InviaComandoRx(dialog_, rxlink::TimeOutStandardRx,
                                                        QStringLiteral("#?CFL*"), true);
        if (risposta != rxlink::RispostaErroreRx) {
            enableFileSide(true);
            VisualizzaErroreLoc(QString(), false);
            DeterminaElencoFacTQ(risposta);
            core::g::StatoScambioLS = 0;
            return;
        }
        // Returns with the state still 1 and the previous factor list in place; that 1 is how the
        // callers learn of the abort.
        if (core::g::AbortRx == core::True) {
            VisualizzaErroreLoc(QString(), false);
            return;
        }
        if (tentativi < 3)
            ++tentativi;
        else
            VisualizzaErroreLoc(QStringLiteral("Read Factor TQ"), true);
    }
}

} // namespace tables
