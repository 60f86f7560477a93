#include "shell/link_controls.h"

#include "core/error_frame.h"
#include "core/globals.h"
#include "core/menu_icons.h"
#include "link/frm_remote_link.h"
#include "platform/xp_button.h"
#include "shell/main_form.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace shell {

namespace {

std::function<void(QDialog&)>& modalRunner() {
    static std::function<void(QDialog&)> runner;
    return runner;
}

void abilitaMNUOptions(MainForm& form, bool enabled) {
    form.MNUOptions()->setEnabled(enabled);
    form.MNUOptions()->menuAction()->setEnabled(enabled);
}

XPButton* pulsanteNascosto(MainForm& form, const char* name, const char* caption) {
    auto* button = new XPButton(QString::fromLatin1(caption), &form);
    button->setObjectName(QString::fromLatin1(name));
    button->hide();
    return button;
}

} // namespace

void CreaControlliLink(MainForm& form) {
    core::CreaFrameErrore(&form);
    if (auto* frame = form.findChild<QWidget*>(QStringLiteral("FRMErrore"))) {
        // Over the top of the tabs, where the operator sees it from every mode.
        frame->setGeometry(8, form.menuBar()->sizeHint().height() + 4, 420, 36);
        frame->raise();
    }
    pulsanteNascosto(form, "CMBStopMT", "Stop");
    pulsanteNascosto(form, "CMBPauseMT", "Pause");

    auto* item = new QAction(form.MNUOptions());
    item->setObjectName("MNURemoteLink");
    core::SettaIconaMNURemote(*item);
    form.MNUOptions()->addAction(item);
    QObject::connect(item, &QAction::triggered, &form, [&form] { MNURemoteLinkClick(form); });
}

void MNURemoteLinkClick(MainForm& form) {
    abilitaMNUOptions(form, false);
    rxlink::FinestraOpzioniAperta = core::True;
    core::g::FlagChiusuraForm = core::True;
    rxlink::FrmRemoteLink dialog(&form);
    QObject::connect(&dialog, &rxlink::FrmRemoteLink::Chiusa, &form,
                     [&form] { abilitaMNUOptions(form, true); });
    if (modalRunner())
        modalRunner()(dialog);
    else
        dialog.exec();
}

void setModalRunnerForTests(std::function<void(QDialog&)> runner) {
    modalRunner() = std::move(runner);
}

} // namespace shell
