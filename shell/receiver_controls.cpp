/*
 * Builds the main-window controls that depend on the receiver and gathers their pointers in one
 * ReceiverControls. Widgets are created under frames found by name, while the TQ70 menu items and
 * the ZF27 frame are only looked up, so the frames and the menu bar must exist first. The
 * low-distortion handler later works through the handles kept by the form, which must have stored
 * them by then.
 */
#include "shell/receiver_controls.h"

#include "core/globals.h"
#include "core/panel_files.h"
#include "link/model_config.h"
#include "link/rbw_lists.h"
#include "platform/xp_controls.h"
#include "settings/queue/working_panel.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"
#include "shell/menus/menu_hooks.h"

#include "shell/mode_calls.h"
#include <QLabel>

#include <QAction>
#include <QTabWidget>
#include <QTimer>
#include <array>

namespace shell {

namespace {

// These numbers serve both as the Index of the FrmPosition frames and as tab indexes of SSTabMode,
// so the two must stay in step.
constexpr int PageSweep = 1;
constexpr int PageAnalyzer = 2;
constexpr int PageManual = 3;

// The members of an array share one object name, and the Index property tells them apart. The same
// typed pointer comes back, so creating and naming fit in one expression.
template <class T> T* nameItem(T* control, const char* name, int index) {
    control->setObjectName(QString::fromLatin1(name));
    control->setProperty("Index", index);
    return control;
}

template <class T> T* named(T* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// The bandwidth and attenuator settings go into the common column (shell/main_controls.h),
// in twips; the Full Span button into the Analyzer tab's frame.
void createAnalyzerControls(ReceiverControls& c, MainForm& form) {
    QWidget* colonna = FindControl(form, "FrmPosCom");
    c.frmBWIF = named(new XPFrame(QStringLiteral("BW IF"), colonna), "FRMBWIF");
    twips::Move(c.frmBWIF, 50, 50, 1825, 900);
    c.cbxBWIF = named(new XPCombo(c.frmBWIF), "CBXBWIF");
    twips::Move(c.cbxBWIF, 100, 225, 1625, 315);
    c.chkCoupled = named(new XPCheck(QStringLiteral("Coupled"), c.frmBWIF), "ChKCoupled");
    twips::Move(c.chkCoupled, 100, 585, 1500, 255);

    c.frmAttenuator = named(new XPFrame(QStringLiteral("Att."), colonna), "FRMAttenuator");
    // The BW IF frame ends at 50 + 1825 = 1875, which leaves 25 twips between the two.
    twips::Move(c.frmAttenuator, 1900, 50, 975, 900);
    c.cbxAttenuator = named(new XPCombo(c.frmAttenuator), "CBXAttenuator");
    twips::Move(c.cbxAttenuator, 50, 225, 875, 315);
    c.cbxMinAtt = named(new XPCombo(FindControl(form, "FRMMinAtt")), "CBXMinAtt");
    twips::Move(c.cbxMinAtt, 50, 225, 875, 315);

    // Independent switches, not a group of choices.
    QWidget* frontEnd = FindControl(form, "FRMFrontEnd");
    c.optPreAmp = named(new XPOption(QStringLiteral("Pre Amplifier"), frontEnd), "OptPreAmp");
    // Qt lets auto-exclusive buttons under one parent clear each other, so without this switching
    // on the preselector would switch off the preamplifier.
    c.optPreAmp->setAutoExclusive(false);
    twips::Move(c.optPreAmp, 75, 300, rxlink::LarghezzaOptNormaleTwips, 255);
    c.optPresel = named(new XPOption(QStringLiteral("Pre Selector"), frontEnd), "OptPresel");
    c.optPresel->setAutoExclusive(false);
    twips::Move(c.optPresel, 75, 750, rxlink::LarghezzaOptNormaleTwips, 255);

    QWidget* pagina = FindControl(form, "FrmPosition", PageAnalyzer);
    c.cmbFullSpan = named(new XPButton(QStringLiteral("Full Span"), pagina), "CMBFullSpan");
    // Pixels here, unlike the twips of the Move calls above.
    c.cmbFullSpan->setGeometry(196, 68, 120, 40);

    // Shown only with a ZF27/QA9 front end; the column makes it with its two input checks.
    c.fraZF27 = FindControl<XPFrame>(form, "FraZF27");
}

void createManualControls(ReceiverControls& c, QWidget* pagina) {
    // Under its caption and beside the step buttons of the Manual tab's controls
    // (shell/manual_tab_controls.cpp).
    c.tbFreqMa = named(new XPText(pagina), "TBFreqMa");
    twips::Move(c.tbFreqMa, 150, 300, 1900, 300);
    // The buddy link lets a shortcut letter in the caption move the focus to the box; without the
    // caption the box works alone.
    if (auto* caption = FindControl<QLabel>(*pagina, "LBCapMa", 0))
        caption->setBuddy(c.tbFreqMa);

    c.frmDetManual = named(new XPFrame(QStringLiteral("Detector"), pagina), "FRMDetManual");
    twips::Move(c.frmDetManual, 3100, 60, 1900, 1800);
    static const char* const coppie[] = {"Rms-Avg / C-Avg", "Rms / Avg", "Rms-Avg / Rms",
                                         "C-Avg / Avg"};
    // One index picks the text, the array slot and the Index property, so coppie needs an entry
    // for each element of optDetManual.
    for (int i = 0; i < int(c.optDetManual.size()); ++i) {
        auto* opt = new XPOption(QString::fromLatin1(coppie[i]), c.frmDetManual);
        c.optDetManual[static_cast<size_t>(i)] = nameItem(opt, "OptDetManual", i);
        // In pixels: the tops are 20, 44, 68 and 92, so the last option ends at 112, inside the
        // frame's 1800 twips (120 pixels).
        opt->setGeometry(8, 20 + 24 * i, 112, 20);
    }
}

void createLinkChecks(ReceiverControls& c, MainForm& form) {
    for (int i = 0; i < int(c.chkLink.size()); ++i) {
        // Items 0 and 1 go to the Analyzer page, 2 and 3 to the Manual page. The remainder by 2
        // numbers each pair, so item 3 reads "Link 2" and is the lower one on the Manual page.
        QWidget* pagina = FindControl(form, "FrmPosition", i < 2 ? PageAnalyzer : PageManual);
        const QString caption = QStringLiteral("Link ") + QString(QChar(u'1' + i % 2));
        auto* check = new XPCheck(caption, pagina);
        c.chkLink[static_cast<size_t>(i)] = nameItem(check, "CHKLink", i);
        // The Analyzer pair is placed in pixels, at tops 8 and 32; the Manual pair in twips, at
        // 1350 and 1700.
        if (i < 2)
            check->setGeometry(330, 8 + 24 * (i % 2), 90, 20);
        else
            // Under the Manual tab's data log.
            twips::Move(check, 8750, 1350 + 350 * (i % 2), 1350, 300);
    }
}

/// The TQ70 items of the Options menu (built with the menu bar), offered only when a TQ70 is
/// connected.
void findTQ70Menu(ReceiverControls& c, MainForm& form) {
    // The menu bar must already hold each index of both arrays, since every item found is used at
    // once.
    for (int i = 0; i < int(c.mnuPreAmpTQ70.size()); ++i) {
        QAction* voce = FindControl<QAction>(form, "MNUPreAmpTQ70", i);
        c.mnuPreAmpTQ70[static_cast<size_t>(i)] = voce;
        voce->setEnabled(false);
    }
    // Entering the Sweep tab shows item 3 again and keeps item 2 hidden (shell/sweep_entry.cpp).
    for (int i = 2; i <= 3; ++i)
        c.mnuPreAmpTQ70[static_cast<size_t>(i)]->setVisible(false);
    for (int i = 0; i < int(c.mnuLowDistNois.size()); ++i) {
        QAction* voce = FindControl<QAction>(form, "MNULowDistNois", i);
        c.mnuLowDistNois[static_cast<size_t>(i)] = voce;
        voce->setEnabled(false);
        // The index is captured by value because the loop variable is gone when the item is
        // chosen. With the form as context, the connection ends with the form it refers to.
        QObject::connect(voce, &QAction::triggered, &form,
                         [&form, i] { MNULowDistNoisClick(form, int16_t(i)); });
    }
}

// The timers are left stopped, repeating and at Qt's default interval of 0 ms, so an interval has
// to be set before one is started, or it fires on each pass of the event loop. The form owns them.
void createRefreshTimers(ReceiverControls& c, MainForm& form) {
    for (int i = 0; i < int(c.timerAggiornaControlli.size()); ++i) {
        auto* timer = new QTimer(&form);
        c.timerAggiornaControlli[static_cast<size_t>(i)] =
            nameItem(timer, "TimerAggiornaControlli", i);
    }
    // Their ticks are connected by ConnectDeferredActions (shell/deferred_actions.h).
}

} // namespace

// The struct holds plain pointers and owns nothing: the controls belong to their Qt parents, so
// copies of it are cheap and their pointers are valid only while the window lives.
ReceiverControls CreateReceiverControls(MainForm& form) {
    ReceiverControls c;
    createAnalyzerControls(c, form);
    createManualControls(c, FindControl(form, "FrmPosition", PageManual));
    createLinkChecks(c, form);
    findTQ70Menu(c, form);
    createRefreshTimers(c, form);
    return c;
}

void MNULowDistNoisClick(MainForm& form, int16_t index) {
    // Stored before the save, which would otherwise write the earlier choice, and before the
    // handlers run below.
    core::g::ParComuniRec.BassoRumore = index;
    settings::SalvaPannelloLavoro();
    const ReceiverControls& c = form.Receiver();
    // Leaves exactly the chosen item ticked: index 1 clears item 0 and sets item 1.
    // QAction::setChecked does not emit triggered, so this handler is not entered again.
    for (size_t i = 0; i < c.mnuLowDistNois.size(); ++i)
        c.mnuLowDistNois[i]->setChecked(int(i) == index);
    const int tab = form.SSTabMode()->currentIndex();
    // Emitting the signal runs the button's connected handlers without toggling it, so its on or
    // off state is kept. The Sweep tab calls a hook instead, if one is set, and the archive tab
    // does neither.
    if (tab == PageAnalyzer || tab == PageManual)
        emit c.optPreAmp->Click();
    else if (tab == PageSweep && modeCalls().VisIntestPreAmpGrid)
        modeCalls().VisIntestPreAmpGrid();
    rxlink::ImpostaCaptionMenuPreAmp();
    // Comes last, after the preamplifier handlers and the menu caption.
    if (tab == PageManual)
        RiattivaLetturaManuale();
}

} // namespace shell
