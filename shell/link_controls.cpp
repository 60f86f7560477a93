/*
 * Adds the error frame with its Abort button, two hidden mast-table buttons and the handler that
 * opens the remote-link dialog. The error frame is built by the core, found again by name and
 * moved into the common column. While the dialog is open the Options menu is disabled, and the
 * dialog's Chiusa signal, not the return of exec(), enables it again.
 */
#include "shell/link_controls.h"

#include "core/error_frame.h"
#include "core/globals.h"
#include "link/frm_remote_link.h"
#include "platform/xp_button.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"

#include <QAction>
#include <QBoxLayout>
#include <QMenu>

namespace shell {

namespace {

// One shared runner in a function-local static; an empty one tests false, which makes
// MNURemoteLinkClick use exec().
std::function<void(QDialog&)>& modalRunner() {
    static std::function<void(QDialog&)> runner;
    return runner;
}

void enableOptionsMenu(MainForm& form, bool enabled) {
    form.MNUOptions()->setEnabled(enabled);
    form.MNUOptions()->menuAction()->setEnabled(enabled);
}

/// In the common column under the ZF27 frame, where the Manual layout stacks them (twips).
XPButton* hiddenButton(MainForm& form, const char* name, const char* caption, int left) {
    // Without the column the button becomes a child of the form itself.
    QWidget* column = FindControl(form, "FrmPosCom");
    auto* button = new XPButton(QString::fromLatin1(caption), column ? column : &form);
    button->setObjectName(QString::fromLatin1(name));
    twips::Move(button, left, 6800, 1875, 450);
    button->hide();
    return button;
}

} // namespace

void CreaControlliLink(MainForm& form) {
    core::CreaFrameErrore(&form);
    auto* frame = form.findChild<QWidget*>(QStringLiteral("FRMErrore"));
    if (QWidget* column = FindControl(form, "SSTabComuni"); frame && column) {
        // At the foot of the common column, over the Exit button: the layout sets its Top.
        frame->setParent(column);
        // Placed after setParent, which moves the widget to 0,0 of its new parent; the width
        // leaves 50 twips free on each side.
        twips::Move(frame, 50, 9100, twips::Width(column) - 100, 540);
        frame->hide();
    }
    // Beside the error text: gives up every exchange (its click is the mast-table runs').
    if (frame != nullptr) {
        auto* abort = new XPButton(QStringLiteral("Abort"), frame);
        abort->setObjectName(QStringLiteral("CMBAbort"));
        if (auto* righe = qobject_cast<QBoxLayout*>(frame->layout())) {
            righe->setDirection(QBoxLayout::LeftToRight);
            righe->addWidget(abort);
        }
    }
    hiddenButton(form, "CMBStopMT", "Stop", 50);
    hiddenButton(form, "CMBPauseMT", "Pause", 1975);

    QAction* item = FindControl<QAction>(form, "MNURemoteLink");
    QObject::connect(item, &QAction::triggered, &form, [&form] { MNURemoteLinkClick(form); });
}

void MNURemoteLinkClick(MainForm& form) {
    enableOptionsMenu(form, false);
    rxlink::FinestraOpzioniAperta = core::True;
    core::g::FlagChiusuraForm = core::True;
    rxlink::FrmRemoteLink dialog(&form);
    // Connected before the dialog runs, since the run blocks until closing and the signal would be
    // missed.
    QObject::connect(&dialog, &rxlink::FrmRemoteLink::Chiusa, &form,
                     [&form] { enableOptionsMenu(form, true); });
    if (modalRunner())
        modalRunner()(dialog);
    else
        dialog.exec();
}

void setModalRunnerForTests(std::function<void(QDialog&)> runner) {
    modalRunner() = std::move(runner);
}

} // namespace shell
