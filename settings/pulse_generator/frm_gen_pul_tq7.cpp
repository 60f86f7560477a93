/*
 * Builds the generator window, wires its controls to their handlers, and looks after the single
 * instance from creation to closing. MostraFrmGenPulTQ7 finds or creates that instance, has Carica
 * load the stored values, then shows it. An edited frequency or attenuation is only coloured at
 * first; Enter, a focus loss or a pick from the list applies it and restores the window colour.
 * The closing paths meet in Chiudi, which releases the link where needed and lowers the shared
 * open flag.
 */
#include "settings/pulse_generator/frm_gen_pul_tq7.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/text_entry.h"
#include "link/transport.h"
#include "platform/control_registry.h"
#include "platform/dialog_enter.h"
#include "platform/ole_color.h"
#include "platform/xp_controls.h"
#include "settings/main_window_state.h"
#include "settings/pulse_generator/generator_window_detail.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <utility>

namespace settings {

using namespace genpul::detail;

namespace {

/// The keypad's dB layout.
constexpr int16_t KeypadDb = 3;

// A QPointer turns null by itself when the window is destroyed. Since the window deletes itself on
// close, a plain pointer would dangle here; instead the next caller sees null and creates a new
// one.
QPointer<FrmGenPulTQ7>& istanza() {
    static QPointer<FrmGenPulTQ7> finestra;
    return finestra;
}

// Names and places a control and returns it, so creation and placement fit in one expression. An
// index below 0 sets no "Index" property; the two OPTAttTQ options share a name and are told apart
// by index 0 and 1.
template <class T>
T* Posto(T* controllo, const char* nome, int x, int y, int larghezza, int altezza,
         int indice = -1) {
    controllo->setObjectName(nome);
    if (indice >= 0)
        controllo->setProperty("Index", indice);
    controllo->setGeometry(x, y, larghezza, altezza);
    return controllo;
}

} // namespace

namespace genpul::detail {

// The label may be a plain QLabel or a control known only as a QWidget, so its text goes either
// through setText or through a property set by name.
void ImpostaCaptionEtichetta(QWidget* etichetta, const QString& testo) {
    if (auto* semplice = qobject_cast<QLabel*>(etichetta))
        semplice->setText(testo);
    else
        etichetta->setProperty("Caption", testo);
}

} // namespace genpul::detail

// Only builds and connects. The boxes hold no stored values until Carica runs, so a caller that
// shows the window must call it first.
FrmGenPulTQ7::FrmGenPulTQ7(QWidget* owner) : QDialog(owner) {
    setObjectName("FrmGenPulTQ7");
    setWindowTitle("Pulse Generator TQ70");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(320, 290);

    auto* fraGenPulse = Posto(new XPFrame(this), "FraGenPulse", 10, 5, 300, 50);
    optGenPulseTQ_ =
        Posto(new XPCheck("Pulse Generator ON", fraGenPulse), "OptGenPulseTQ", 10, 20, 200, 22);

    auto* frmBand = Posto(new XPFrame("Band", this), "FRMBand", 10, 65, 140, 60);
    cbxBandTQ_ = Posto(new XPCombo(frmBand), "CBXBandTQ", 10, 25, 120, 24);
    cbxBandTQ_->setEditable(true);
    // NoInsert keeps typed text out of the list. The stored band is a list position, so an added
    // entry would have no band to stand for.
    cbxBandTQ_->setInsertPolicy(QComboBox::NoInsert);
    cbxBandTQ_->setCompleter(nullptr);

    auto* fraFreqRip =
        Posto(new XPFrame("Repetition Frequency (Hz)", this), "FraFreqRip", 10, 135, 140, 100);
    cbxFreqRip_ = Posto(new XPCombo(fraFreqRip), "CBXFreqRip", 10, 25, 120, 24);
    cbxFreqRip_->setEditable(true);
    cbxFreqRip_->setInsertPolicy(QComboBox::NoInsert);
    cbxFreqRip_->setCompleter(nullptr); // a typed number stays as typed
    // Enter is looked for on the inner line edit and the focus loss on the combo itself, so both
    // objects need the filter.
    cbxFreqRip_->installEventFilter(this);
    cbxFreqRip_->lineEdit()->installEventFilter(this);
    cmbIsolatePulseTQ_ =
        Posto(new XPButton("Isolated Pulse", fraFreqRip), "CMBIsolatePulseTQ", 10, 60, 120, 28);

    auto* frmAttenuator =
        Posto(new XPFrame("Attenuator dB", this), "FRMAttenuator", 160, 65, 150, 110);
    tbAttenuatorTQ_ = Posto(new XPText(frmAttenuator), "TBAttenuatorTQ", 10, 25, 60, 24);
    // Shown only: the receiver takes its level from the attenuation.
    Posto(new XPOption("Low Level", frmAttenuator), "OPTAttTQ", 10, 55, 130, 20, 0);
    Posto(new XPOption("High Level", frmAttenuator), "OPTAttTQ", 10, 78, 130, 20, 1);

    auto* frsSpecDensity =
        Posto(new XPFrame("Spectral Density", this), "FrsSpecDensity", 160, 185, 150, 50);
    lbSpecDensity_ = platform::CreateControl("Pro_Holtex.Holtex", frsSpecDensity);
    if (lbSpecDensity_ == nullptr)
        lbSpecDensity_ = new QLabel(frsSpecDensity); // the label library is missing
    Posto(lbSpecDensity_, "LBSpecDensity", 10, 20, 130, 22);

    frames_ = {fraGenPulse, frmBand, fraFreqRip, frmAttenuator, frsSpecDensity};

    auto* exit = Posto(new XPButton("Exit", this), "CMBExitSR", 230, 250, 80, 30);
    connect(exit, &XPButton::Click, this, &QWidget::close);
    // Enter sets the box it was typed in: no button of the window takes it.
    platform::EnterStaysInItsBox(*this);

    connect(optGenPulseTQ_, &XPCheck::Change, this, &FrmGenPulTQ7::OptGenPulseTQChange);
    connect(cbxBandTQ_, &XPCombo::Click, this, &FrmGenPulTQ7::CBXBandTQClick);
    connect(cbxBandTQ_, &XPCombo::Change, this, &FrmGenPulTQ7::CBXBandTQChange);
    // textEdited is raised by typing but not by setText or setEditText, so a frequency written by
    // MostraFreqRip is not marked as a pending edit.
    connect(cbxFreqRip_->lineEdit(), &QLineEdit::textEdited, this, [this] {
        freqRipModificata_ = true;
        MostraSfondo(cbxFreqRip_, ColoreModificato);
    });
    connect(cbxFreqRip_, &XPCombo::Click, this, [this] {
        VariazioneFreqRipTQ();
        MostraSfondo(cbxFreqRip_, ColoreFinestra);
    });
    connect(cmbIsolatePulseTQ_, &XPButton::Click, this, &FrmGenPulTQ7::CMBIsolatePulseTQClick);
    connect(tbAttenuatorTQ_, &XPText::Change, this, [this] {
        if (!scritturaAttenuatore_)
            tbAttenuatorTQ_->setBackColor(ColoreModificato);
    });
    // The box's colour doubles as its pending mark. It is reset after the value is applied, so a
    // focus loss following Enter finds the window colour and does not send the same attenuation
    // again.
    const auto applicaAttenuatore = [this] {
        VariazioneAttenuatorTQ();
        tbAttenuatorTQ_->setBackColor(ColoreFinestra);
    };
    connect(tbAttenuatorTQ_, &QLineEdit::returnPressed, this, applicaAttenuatore);
    connect(tbAttenuatorTQ_, &XPText::LostFocus, this, [this, applicaAttenuatore] {
        if (tbAttenuatorTQ_->backColor() != ColoreFinestra)
            applicaAttenuatore();
    });
    // The value is applied as soon as the keypad call returns, whether or not the text was
    // changed.
    connect(tbAttenuatorTQ_, &XPText::DblClick, this, [this, applicaAttenuatore] {
        core::ApriKeyboardTB(*tbAttenuatorTQ_, KeypadDb);
        applicaAttenuatore();
    });
}

void FrmGenPulTQ7::MostraFreqRip(const QString& testo) {
    // A text of the list selects its entry: the combo would otherwise choose it by itself when
    // the operator leaves it, as if picked again.
    cbxFreqRip_->setBlocked(true);
    const int posizione = cbxFreqRip_->findText(testo);
    if (posizione >= 0)
        cbxFreqRip_->setCurrentIndex(posizione);
    // Set after the index, because selecting an entry rewrites the edit text. A frequency missing
    // from the list leaves the earlier index in place and changes only the text.
    cbxFreqRip_->setEditText(testo);
    cbxFreqRip_->setBlocked(false);
}

void FrmGenPulTQ7::ImpostaTestoAttenuatore(const QString& testo) {
    scritturaAttenuatore_ = true;
    tbAttenuatorTQ_->setText(testo);
    scritturaAttenuatore_ = false;
}

void FrmGenPulTQ7::MostraSfondo(XPCombo* combo, int32_t oleColor) {
    QPalette p = combo->palette();
    p.setColor(QPalette::Base, platform::OleColorToQColor(oleColor));
    combo->setPalette(p);
    // The window colour means that nothing is pending, so the mark read by the focus-loss branch
    // is cleared along with it.
    if (oleColor == ColoreFinestra)
        freqRipModificata_ = false;
}

bool FrmGenPulTQ7::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cbxFreqRip_->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main Enter key and Key_Enter the one on the numeric keypad; both apply
        // the value.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Taken here, so that the combo does not also choose the matching entry.
            invioFatto_ = true;
            VariazioneFreqRipTQ();
            MostraSfondo(cbxFreqRip_, ColoreFinestra);
            return true;
        }
    }
    if (watched == cbxFreqRip_ && event->type() == QEvent::FocusOut) {
        if (invioFatto_)
            invioFatto_ = false;
        else if (freqRipModificata_) {
            VariazioneFreqRipTQ();
            MostraSfondo(cbxFreqRip_, ColoreFinestra);
        }
    }
    // The focus loss is only observed, not consumed: the base class and the combo still get it.
    return QDialog::eventFilter(watched, event);
}

void FrmGenPulTQ7::Chiudi() {
    // One closing can arrive here twice: QDialog's closeEvent rejects a visible dialog, which
    // calls done. The exchange lets the first call through and stops the second, so the port is
    // not closed twice. Carica lowers the flag again.
    if (std::exchange(chiusa_, true))
        return;
    const int16_t tab = core::mainwin::CurrentTab();
    // The Sweep tab opened the link for this window; the Sweeps Archive never uses it.
    if (tab == core::mainwin::TabSweep || tab == core::mainwin::TabSweepsArchive)
        rxlink::ChiudiPortaRx();
    core::g::FlagChiusuraForm = core::True;
    FinestraGenPulAperta = core::False;
}

void FrmGenPulTQ7::closeEvent(QCloseEvent* event) {
    Chiudi();
    QDialog::closeEvent(event);
}

// Escape ends a dialog through reject and done, so the closing steps are hooked here as well as in
// closeEvent.
void FrmGenPulTQ7::done(int result) {
    Chiudi();
    QDialog::done(result);
}

void MostraFrmGenPulTQ7(bool modale) {
    FrmGenPulTQ7* finestra = IstanzaFrmGenPulTQ7();
    if (finestra == nullptr) {
        finestra = new FrmGenPulTQ7(core::mainwin::Window());
        istanza() = finestra;
    }
    finestra->Carica();
    if (modale) {
        // Returns once the window is closed. WA_DeleteOnClose has destroyed it by then, so the
        // pointer must not be used after this call.
        finestra->exec();
    } else {
        finestra->setModal(false);
        finestra->show();
    }
}

void AzzeraOptGenPulseTQ() {
    FrmGenPulTQ7* finestra = IstanzaFrmGenPulTQ7();
    if (finestra == nullptr) {
        finestra = new FrmGenPulTQ7(core::mainwin::Window());
        istanza() = finestra;
    }
    // With the flag raised, OptGenPulseTQChange returns at once: neither the stored generator
    // state nor the receiver is touched from here. A window created for this stays hidden, and a
    // later MostraFrmGenPulTQ7 loads and shows that same one.
    SospendiGenPulTQ70 = core::True;
    finestra->OptGenPulseTQ()->setChecked(false);
    SospendiGenPulTQ70 = core::False;
}

int16_t FrmGenPulTQ7Mostrata() {
    const FrmGenPulTQ7* finestra = IstanzaFrmGenPulTQ7();
    // An instance alone is not enough, since AzzeraOptGenPulseTQ can create one that is never
    // shown.
    return finestra != nullptr && finestra->isVisible() ? core::True : core::False;
}

void ChiudiFrmGenPulTQ7() {
    if (FrmGenPulTQ7* finestra = IstanzaFrmGenPulTQ7())
        finestra->close();
}

FrmGenPulTQ7* IstanzaFrmGenPulTQ7() {
    return istanza().data();
}

} // namespace settings
