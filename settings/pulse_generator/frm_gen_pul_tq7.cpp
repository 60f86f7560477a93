#include "settings/pulse_generator/frm_gen_pul_tq7.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "core/window_style.h"
#include "link/setting_commands.h"
#include "link/transport.h"
#include "platform/control_registry.h"
#include "platform/ole_color.h"
#include "platform/xp_controls.h"
#include "settings/entry_fields/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/pulse_generator/pulse_generator_values.h"
#include "settings/queue/pending_queue.h"
#include "settings/queue/working_panel.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace settings {

namespace {

using core::mainwin::CurrentTab;

constexpr int32_t ColoreModificato = 0x8080FF;
constexpr int32_t ColoreFinestra = static_cast<int32_t>(0x80000005);
constexpr int32_t ColoreTestoPulsanti = static_cast<int32_t>(0x80000012);
constexpr int32_t ColoreGrigio = 0x808080;
/// The keypad's dB layout.
constexpr int16_t KeypadDb = 3;

QPointer<FrmGenPulTQ7>& istanza() {
    static QPointer<FrmGenPulTQ7> finestra;
    return finestra;
}

bool InAnalyzerOManualTab() {
    const int16_t tab = CurrentTab();
    return tab == core::mainwin::TabAnalyzer || tab == core::mainwin::TabManual;
}

bool InSweepOClickTab() {
    const int16_t tab = CurrentTab();
    return tab == core::mainwin::TabSweep || tab == core::mainwin::TabClick;
}

/// One change of the generator: queued for the running mode, or sent at once.
void Invia(int16_t slot, int16_t valore, void (*imposta)(QWidget*, int16_t)) {
    if (InAnalyzerOManualTab()) {
        AccodaImpRx(slot, valore);
        ConservaTracce = core::True;
    } else if (InSweepOClickTab()) {
        imposta(core::mainwin::Window(), valore);
    }
}

template <class T>
T* Posto(T* controllo, const char* nome, int x, int y, int larghezza, int altezza,
         int indice = -1) {
    controllo->setObjectName(nome);
    if (indice >= 0)
        controllo->setProperty("Index", indice);
    controllo->setGeometry(x, y, larghezza, altezza);
    return controllo;
}

void ImpostaCaptionEtichetta(QWidget* etichetta, const QString& testo) {
    if (auto* semplice = qobject_cast<QLabel*>(etichetta))
        semplice->setText(testo);
    else
        etichetta->setProperty("Caption", testo);
}

void ColoreEtichetta(QWidget* etichetta, int32_t oleColor) {
    if (auto* semplice = qobject_cast<QLabel*>(etichetta)) {
        QPalette p = semplice->palette();
        p.setColor(QPalette::WindowText, platform::OleColorToQColor(oleColor));
        semplice->setPalette(p);
    } else {
        etichetta->setProperty("ColoreCaption", oleColor);
    }
}

} // namespace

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
    cbxBandTQ_->setInsertPolicy(QComboBox::NoInsert);
    cbxBandTQ_->setCompleter(nullptr);

    auto* fraFreqRip =
        Posto(new XPFrame("Repetition Frequency (Hz)", this), "FraFreqRip", 10, 135, 140, 100);
    cbxFreqRip_ = Posto(new XPCombo(fraFreqRip), "CBXFreqRip", 10, 25, 120, 24);
    cbxFreqRip_->setEditable(true);
    cbxFreqRip_->setInsertPolicy(QComboBox::NoInsert);
    cbxFreqRip_->setCompleter(nullptr); // a typed number stays as typed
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

    auto* exit = Posto(new XPButton("Exit", this), "CMBExitSR", 230, 250, 80, 30);
    connect(exit, &XPButton::Click, this, &QWidget::close);

    connect(optGenPulseTQ_, &XPCheck::Change, this, &FrmGenPulTQ7::OptGenPulseTQChange);
    connect(cbxBandTQ_, &XPCombo::Click, this, &FrmGenPulTQ7::CBXBandTQClick);
    connect(cbxBandTQ_, &XPCombo::Change, this, &FrmGenPulTQ7::CBXBandTQChange);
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
    const auto applicaAttenuatore = [this] {
        VariazioneAttenuatorTQ();
        tbAttenuatorTQ_->setBackColor(ColoreFinestra);
    };
    connect(tbAttenuatorTQ_, &QLineEdit::returnPressed, this, applicaAttenuatore);
    connect(tbAttenuatorTQ_, &XPText::LostFocus, this, [this, applicaAttenuatore] {
        if (tbAttenuatorTQ_->backColor() != ColoreFinestra)
            applicaAttenuatore();
    });
    connect(tbAttenuatorTQ_, &XPText::DblClick, this, [this, applicaAttenuatore] {
        core::ApriKeyboardTB(*tbAttenuatorTQ_, KeypadDb);
        applicaAttenuatore();
    });
}

void FrmGenPulTQ7::Carica() {
    chiusa_ = false;
    FinestraGenPulAperta = core::True;
    const auto& par = core::g::ParComuniRec;
    optGenPulseTQ_->setBlocked(true);
    optGenPulseTQ_->setChecked(par.GeneratoreImpulsi != 0);
    optGenPulseTQ_->setBlocked(false);
    if (par.GeneratoreImpulsi == 0)
        OptGenPulseTQChange(); // the receiver is told that the generator is off
    CompilaCBXBandTQ();
    ImpostaTestoAttenuatore(core::StrInt(par.ParGenImp4));
    CompilaCBXFreqRip();
    core::ImpostaAspettoForm(this);
    ColoreEtichetta(lbSpecDensity_, ColoreTestoPulsanti);

    const int16_t tab = CurrentTab();
    if (tab == core::mainwin::TabManual) {
        if (QTimer* lettura = mw::TimerLoopRead(); lettura != nullptr && !lettura->isActive())
            lettura->start();
    } else if (tab == core::mainwin::TabSweepsArchive) {
        for (QWidget* w : findChildren<QWidget*>()) {
            if (w->objectName() != QLatin1String("CMBExitSR") && w->parent() != nullptr &&
                (w->inherits("XPFrame") || w->inherits("XPCheck") || w->inherits("XPCombo") ||
                 w->inherits("XPText") || w == cmbIsolatePulseTQ_))
                w->setEnabled(false);
        }
        ColoreEtichetta(lbSpecDensity_, ColoreGrigio);
    }
}

void FrmGenPulTQ7::OptGenPulseTQChange() {
    if (SospendiGenPulTQ70 != core::False || CurrentTab() == core::mainwin::TabSweepsArchive)
        return;
    auto& par = core::g::ParComuniRec;
    par.GeneratoreImpulsi = optGenPulseTQ_->isChecked() ? 1 : 0;
    SalvaPannelloLavoro();
    const bool acceso = par.GeneratoreImpulsi != 0;
    QWidget* principale = core::mainwin::Window();
    if (InAnalyzerOManualTab()) {
        AccodaImpRx(TabIDParRx.IDParGenPulTQ70, par.GeneratoreImpulsi);
        if (acceso)
            AccodaImpRx(TabIDParRx.IDParAttGenPulTQ70, par.ParGenImp4);
        ConservaTracce = core::True;
    } else if (InSweepOClickTab()) {
        rxlink::ImpostaGenPulPWDTQ70(principale, par.GeneratoreImpulsi);
        rxlink::ImpostaGenPulGOUTQ70(principale, par.GeneratoreImpulsi);
        if (acceso)
            rxlink::ImpostaAttGenPulTQ70(principale, par.ParGenImp4);
    }
    // The generator and the RF output share the receiver's output: one goes off.
    if (XPOption* rfOut = mw::OptRFOut(); acceso && rfOut != nullptr && rfOut->isChecked())
        rfOut->setChecked(false);
}

void FrmGenPulTQ7::CBXBandTQClick() {
    const int indice = cbxBandTQ_->currentIndex();
    if (indice < 0)
        return;
    auto& par = core::g::ParComuniRec;
    const auto banda = int16_t(indice);
    par.BandaGenImp = banda;
    SalvaPannelloLavoro();
    Invia(TabIDParRx.IDParBandaTQ70, banda, rxlink::ImpostaBandaTQ70);
    genpul::ScegliBanda(par, banda);
    CompilaCBXFreqRip();
}

void FrmGenPulTQ7::CBXBandTQChange() {
    if (core::ControllaTextInElenco(cbxBandTQ_->currentText(), genpul::NomiBande))
        return;
    cbxBandTQ_->setCurrentIndex(core::g::ParComuniRec.BandaGenImp);
    if (cbxBandTQ_->currentIndex() < 0)
        cbxBandTQ_->setEditText(QString());
    CompilaCBXFreqRip();
}

void FrmGenPulTQ7::CompilaCBXBandTQ() {
    cbxBandTQ_->setBlocked(true);
    cbxBandTQ_->clear();
    cbxBandTQ_->addItems(genpul::NomiBande);
    const int16_t banda = core::g::ParComuniRec.BandaGenImp;
    if (banda >= 0 && banda < genpul::NomiBande.size())
        cbxBandTQ_->setCurrentIndex(banda);
    else
        cbxBandTQ_->setEditText(QString());
    cbxBandTQ_->setBlocked(false);
}

void FrmGenPulTQ7::CompilaCBXFreqRip() {
    const auto& par = core::g::ParComuniRec;
    cmbIsolatePulseTQ_->setEnabled(false);
    const std::optional<QString> densita = genpul::DensitaSpettrale(par.BandaGenImp);
    if (densita) {
        cbxFreqRip_->setBlocked(true);
        cbxFreqRip_->clear();
        cbxFreqRip_->addItems(genpul::ElencoBanda(par.BandaGenImp));
        cbxFreqRip_->setBlocked(false);
        MostraFreqRip(genpul::TestoFreqRipMostrato(par));
        if (genpul::ImpulsoIsolatoScelto(par))
            cmbIsolatePulseTQ_->setEnabled(true);
        ImpostaCaptionEtichetta(lbSpecDensity_, *densita);
    }
    freqRipModificata_ = false;
    MostraSfondo(cbxFreqRip_, ColoreFinestra);
}

void FrmGenPulTQ7::VariazioneFreqRipTQ() {
    auto& par = core::g::ParComuniRec;
    if (cbxFreqRip_->currentText() == genpul::TestoImpulsoIsolato()) {
        cmbIsolatePulseTQ_->setEnabled(true);
        if (int16_t* indice = genpul::IndiceBanda(par))
            *indice = int16_t(genpul::ElencoBanda(par.BandaGenImp).size() - 1);
        SalvaPannelloLavoro();
        CMBIsolatePulseTQClick();
        return;
    }
    cmbIsolatePulseTQ_->setEnabled(false);
    const int16_t hz = genpul::FreqRipDaTesto(cbxFreqRip_->currentText(), par);
    MostraFreqRip(core::StrInt(hz));
    genpul::ApplicaFreqRip(par, hz);
    SalvaPannelloLavoro();
    Invia(TabIDParRx.IDParFreqRipTQ70, hz, rxlink::ImpostaFreqRipTQ70);
}

void FrmGenPulTQ7::CMBIsolatePulseTQClick() {
    // Repetition frequency 0 is a single pulse.
    Invia(TabIDParRx.IDParFreqRip2TQ70, 0, rxlink::ImpostaFreqRipTQ70);
}

void FrmGenPulTQ7::VariazioneAttenuatorTQ() {
    const int16_t db = genpul::AttenuazioneDaTesto(tbAttenuatorTQ_->text());
    int16_t cursore = int16_t(tbAttenuatorTQ_->cursorPosition());
    ImpostaTestoAttenuatore(core::StrInt(db));
    core::RipristinaSelStartTB(*tbAttenuatorTQ_, cursore);
    core::g::ParComuniRec.ParGenImp4 = db;
    SalvaPannelloLavoro();
    Invia(TabIDParRx.IDParAttGenPulTQ70, db, rxlink::ImpostaAttGenPulTQ70);
}

void FrmGenPulTQ7::MostraFreqRip(const QString& testo) {
    // A text of the list selects its entry: the combo would otherwise choose it by itself when
    // the operator leaves it, as if picked again.
    cbxFreqRip_->setBlocked(true);
    const int posizione = cbxFreqRip_->findText(testo);
    if (posizione >= 0)
        cbxFreqRip_->setCurrentIndex(posizione);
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
    if (oleColor == ColoreFinestra)
        freqRipModificata_ = false;
}

bool FrmGenPulTQ7::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cbxFreqRip_->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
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
    return QDialog::eventFilter(watched, event);
}

void FrmGenPulTQ7::Chiudi() {
    if (std::exchange(chiusa_, true))
        return;
    const int16_t tab = CurrentTab();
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
    SospendiGenPulTQ70 = core::True;
    finestra->OptGenPulseTQ()->setChecked(false);
    SospendiGenPulTQ70 = core::False;
}

int16_t FrmGenPulTQ7Mostrata() {
    const FrmGenPulTQ7* finestra = IstanzaFrmGenPulTQ7();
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
