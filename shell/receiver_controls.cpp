#include "shell/receiver_controls.h"

#include "core/globals.h"
#include "core/panel_files.h"
#include "link/model_config.h"
#include "link/rbw_lists.h"
#include "link/receiver_window.h"
#include "platform/xp_controls.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <array>

namespace shell {

namespace {

constexpr int PaginaAnalyzer = 2;
constexpr int PaginaManual = 3;

template <class T> T* indicizza(T* control, const char* name, int index) {
    control->setObjectName(QString::fromLatin1(name));
    control->setProperty("Index", index);
    return control;
}

template <class T> T* nomina(T* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

/// The main window as the receiver routines see it. A child of the window, so it goes with it.
class ControlliRx final : public QObject, public rxlink::FinestraRx {
public:
    explicit ControlliRx(MainForm& form) : QObject(&form), form_(form) {}
    ~ControlliRx() override { rxlink::RimuoviFinestraRx(this); }

    QWidget* Finestra() override { return &form_; }
    QTabWidget* SSTabMode() override { return form_.SSTabMode(); }
    XPCombo* CBXBWIF() override { return cbxBWIF; }
    XPFrame* FRMBWIF() override { return frmBWIF; }
    XPCombo* CBXAttenuator() override { return cbxAttenuator; }
    XPCombo* CBXMinAtt() override { return cbxMinAtt; }
    XPFrame* FRMAttenuator() override { return frmAttenuator; }
    XPFrame* FRMDetManual() override { return frmDetManual; }
    XPOption* OptDetManual(int i) override { return voce(optDetManual, i); }
    XPText* TBFreqMa() override { return tbFreqMa; }
    XPCheck* CHKLink(int i) override { return voce(chkLink, i); }
    XPButton* CMBFullSpan() override { return cmbFullSpan; }
    XPFrame* FraZF27() override { return fraZF27; }
    QAction* MNUPreAmpTQ70(int i) override { return voce(mnuPreAmpTQ70, i); }
    QAction* MNULowDistNois(int i) override { return voce(mnuLowDistNois, i); }
    XPOption* OptPreAmp() override { return optPreAmp; }
    XPOption* OptPresel() override { return optPresel; }
    QTimer* TimerAggiornaControlli(int i) override { return voce(timerAggiornaControlli, i); }
    XPCheck* ChKCoupled() override { return chkCoupled; }

    XPCombo* cbxBWIF = nullptr;
    XPFrame* frmBWIF = nullptr;
    XPCombo* cbxAttenuator = nullptr;
    XPCombo* cbxMinAtt = nullptr;
    XPFrame* frmAttenuator = nullptr;
    XPFrame* frmDetManual = nullptr;
    std::array<XPOption*, rxlink::NumOptDetManual> optDetManual{};
    XPText* tbFreqMa = nullptr;
    std::array<XPCheck*, rxlink::NumCHKLink> chkLink{};
    XPButton* cmbFullSpan = nullptr;
    XPFrame* fraZF27 = nullptr;
    std::array<QAction*, rxlink::NumMNUPreAmpTQ70> mnuPreAmpTQ70{};
    std::array<QAction*, rxlink::NumMNULowDistNois> mnuLowDistNois{};
    XPOption* optPreAmp = nullptr;
    XPOption* optPresel = nullptr;
    std::array<QTimer*, rxlink::NumTimerAggiornaControlli> timerAggiornaControlli{};
    XPCheck* chkCoupled = nullptr;

private:
    template <class T, size_t N> static T* voce(const std::array<T*, N>& a, int i) {
        return i >= 0 && static_cast<size_t>(i) < N ? a[static_cast<size_t>(i)] : nullptr;
    }

    MainForm& form_;
};

// The bandwidth and attenuator settings go into the common column (shell/main_controls.h),
// in twips; the Full Span button into the Analyzer tab's frame.
void creaAnalyzer(ControlliRx& c, MainForm& form) {
    QWidget* colonna = FindControl(form, "FrmPosCom");
    c.frmBWIF = nomina(new XPFrame(QStringLiteral("BW IF"), colonna), "FRMBWIF");
    twips::Move(c.frmBWIF, 50, 50, 2150, 900);
    c.cbxBWIF = nomina(new XPCombo(c.frmBWIF), "CBXBWIF");
    twips::Move(c.cbxBWIF, 100, 225, 1950, 315);
    c.chkCoupled = nomina(new XPCheck(QStringLiteral("Coupled"), c.frmBWIF), "ChKCoupled");
    twips::Move(c.chkCoupled, 100, 585, 1500, 255);

    c.frmAttenuator = nomina(new XPFrame(QStringLiteral("Att."), colonna), "FRMAttenuator");
    twips::Move(c.frmAttenuator, 2250, 50, 1025, 900);
    c.cbxAttenuator = nomina(new XPCombo(c.frmAttenuator), "CBXAttenuator");
    twips::Move(c.cbxAttenuator, 75, 225, 875, 315);
    c.cbxMinAtt = nomina(new XPCombo(FindControl(form, "FRMMinAtt")), "CBXMinAtt");
    twips::Move(c.cbxMinAtt, 75, 225, 875, 315);

    // Independent switches, not a group of choices.
    QWidget* frontEnd = FindControl(form, "FRMFrontEnd");
    c.optPreAmp = nomina(new XPOption(QStringLiteral("Pre Amplifier"), frontEnd), "OptPreAmp");
    c.optPreAmp->setAutoExclusive(false);
    twips::Move(c.optPreAmp, 100, 300, rxlink::LarghezzaOptNormaleTwips, 255);
    c.optPresel = nomina(new XPOption(QStringLiteral("Pre Selector"), frontEnd), "OptPresel");
    c.optPresel->setAutoExclusive(false);
    twips::Move(c.optPresel, 100, 750, rxlink::LarghezzaOptNormaleTwips, 255);

    QWidget* pagina = FindControl(form, "FrmPosition", PaginaAnalyzer);
    c.cmbFullSpan = nomina(new XPButton(QStringLiteral("Full Span"), pagina), "CMBFullSpan");
    c.cmbFullSpan->setGeometry(196, 68, 120, 40);

    // Shown only with a ZF27/QA9 front end; the column makes it with its two input checks.
    c.fraZF27 = FindControl<XPFrame>(form, "FraZF27");
}

void creaManual(ControlliRx& c, QWidget* pagina) {
    c.tbFreqMa = nomina(new XPText(pagina), "TBFreqMa");
    c.tbFreqMa->setGeometry(8, 8, 140, 24);

    c.frmDetManual = nomina(new XPFrame(QStringLiteral("Detector"), pagina), "FRMDetManual");
    c.frmDetManual->setGeometry(8, 40, 180, 120);
    static const char* const coppie[] = {"Rms-Avg / C-Avg", "Rms / Avg", "Rms-Avg / Rms",
                                         "C-Avg / Avg"};
    for (int i = 0; i < rxlink::NumOptDetManual; ++i) {
        auto* opt = new XPOption(QString::fromLatin1(coppie[i]), c.frmDetManual);
        c.optDetManual[static_cast<size_t>(i)] = indicizza(opt, "OptDetManual", i);
        opt->setGeometry(8, 20 + 24 * i, 164, 20);
    }
}

void creaCHKLink(ControlliRx& c, MainForm& form) {
    for (int i = 0; i < rxlink::NumCHKLink; ++i) {
        QWidget* pagina = FindControl(form, "FrmPosition", i < 2 ? PaginaAnalyzer : PaginaManual);
        const QString caption = QStringLiteral("Link ") + QString(QChar(u'1' + i % 2));
        auto* check = new XPCheck(caption, pagina);
        c.chkLink[static_cast<size_t>(i)] = indicizza(check, "CHKLink", i);
        check->setGeometry(330, 8 + 24 * (i % 2), 90, 20);
    }
}

void creaMenuTQ70(ControlliRx& c, MainForm& form) {
    QMenu* menu = form.MNUOptions()->addMenu(QStringLiteral("Pre Amp TQ70"));
    menu->setObjectName("PreAmpTQ70Menu");

    QMenu* preAmp = new QMenu(QStringLiteral("Pre Amplifier"), menu);
    QAction* voce0 = menu->addMenu(preAmp);
    auto* voce1 = new QAction(menu);
    voce1->setSeparator(true);
    menu->addAction(voce1);
    auto* voce2 = menu->addAction(QStringLiteral("High Dynamic"));
    auto* voce3 = menu->addAction(QStringLiteral("Display TQ70 OFF"));
    const std::array<QAction*, rxlink::NumMNUPreAmpTQ70> voci{voce0, voce1, voce2, voce3};
    for (int i = 0; i < rxlink::NumMNUPreAmpTQ70; ++i) {
        c.mnuPreAmpTQ70[static_cast<size_t>(i)] =
            indicizza(voci[static_cast<size_t>(i)], "MNUPreAmpTQ70", i);
        voci[static_cast<size_t>(i)]->setEnabled(false);
    }
    // Offered only when a TQ70 is connected.
    for (QAction* voce : {voce2, voce3}) {
        voce->setCheckable(true);
        voce->setVisible(false);
        QObject::connect(voce, &QAction::triggered, &form,
                         [] { rxlink::ImpostaCaptionMenuPreSel(); });
    }

    static const char* const bassoRumore[] = {"Low Distortion", "Low Noise"};
    for (int i = 0; i < rxlink::NumMNULowDistNois; ++i) {
        QAction* voce = preAmp->addAction(QString::fromLatin1(bassoRumore[i]));
        c.mnuLowDistNois[static_cast<size_t>(i)] = indicizza(voce, "MNULowDistNois", i);
        voce->setCheckable(true);
        voce->setEnabled(false);
        QObject::connect(voce, &QAction::triggered, &form,
                         [&form, i] { MNULowDistNoisClick(form, int16_t(i)); });
    }
}

void creaTimer(ControlliRx& c, MainForm& form) {
    for (int i = 0; i < rxlink::NumTimerAggiornaControlli; ++i) {
        auto* timer = new QTimer(&form);
        c.timerAggiornaControlli[static_cast<size_t>(i)] =
            indicizza(timer, "TimerAggiornaControlli", i);
    }
    // Their ticks are connected by ConnectDeferredActions (shell/deferred_actions.h).
}

} // namespace

void CreaControlliRx(MainForm& form) {
    auto* c = new ControlliRx(form);
    creaAnalyzer(*c, form);
    creaManual(*c, FindControl(form, "FrmPosition", PaginaManual));
    creaCHKLink(*c, form);
    creaMenuTQ70(*c, form);
    creaTimer(*c, form);
    rxlink::RegistraFinestraRx(c);
}

void MNULowDistNoisClick(MainForm& form, int16_t index) {
    core::g::ParComuniRec.BassoRumore = index;
    core::SalvaFileEAM(core::g::DirBase + "Panels/" + "Untitled" + "." + "EAM");
    if (rxlink::FinestraRx* f = rxlink::finestraRx()) {
        for (int i = 0; i < rxlink::NumMNULowDistNois; ++i) {
            if (QAction* voce = f->MNULowDistNois(i))
                voce->setChecked(i == index);
        }
        const int tab = form.SSTabMode()->currentIndex();
        if (XPOption* preAmp = f->OptPreAmp();
            preAmp && (tab == PaginaAnalyzer || tab == PaginaManual))
            emit preAmp->Click();
    }
    rxlink::ImpostaCaptionMenuPreAmp();
}

} // namespace shell
