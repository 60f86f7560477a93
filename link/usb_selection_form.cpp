/*
 * Builds the modal window that lets the operator pick a receiver, and stores the pick when it
 * closes. The constructor copies DispositiviUSBRx into the list row by row; closing goes through
 * `done`, where FormUnload uses the selected row as an index back into the same global. That list
 * must therefore keep its order while the window is open.
 */
#include "link/usb_selection_form.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/window_style.h"
#include "link/usb_selection.h"
#include "platform/control_registry.h"
#include "platform/xp_button.h"
#include "platform/xp_list.h"

#include <QLabel>

namespace rxlink {

namespace {

constexpr int DesignWidth = 300;
constexpr int DesignHeight = 230;

} // namespace

FrmSelectUSB::FrmSelectUSB(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmSelectUSB"));
    setWindowTitle(QStringLiteral("Select USB"));
    setFixedSize(DesignWidth, DesignHeight);

    const QString prompt = QStringLiteral("Multiple USB detected") + QLatin1Char('\r') +
                           QStringLiteral("Select the specific USB");
    prompt_ = platform::CreateControl(QStringLiteral("Pro_Holtex.Holtex"), this);
    if (prompt_) {
        prompt_->setProperty("Caption", prompt);
    } else {
        // Without the label control the prompt must still be read.
        auto* plain =
            new QLabel(QString(prompt).replace(QLatin1Char('\r'), QLatin1Char('\n')), this);
        plain->setAlignment(Qt::AlignCenter);
        prompt_ = plain;
    }
    // Named and placed after the branch, so both kinds of label get the same object name and
    // geometry.
    prompt_->setObjectName(QStringLiteral("Holtex1"));
    prompt_->setGeometry(12, 10, DesignWidth - 24, 40);

    list_ = new XPList(this);
    list_->setObjectName(QStringLiteral("XPList1"));
    list_->setAccessibleName(QStringLiteral("USB devices"));
    list_->setGeometry(12, 58, DesignWidth - 24, 120);

    ok_ = new XPButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("CMBExitSR"));
    ok_->setGeometry((DesignWidth - 81) / 2, 190, 81, 25);
    // `accept` calls the virtual `done`, which is how the button reaches FormUnload.
    connect(ok_, &XPButton::Click, this, &QDialog::accept);

    core::ImpostaAspettoForm(this);
    list_->clear();
    for (const QString& d : DispositiviUSBRx)
        list_->addItem(core::Trim(d));
    // Preselecting the first row means that closing the window without a click still yields a
    // choice.
    if (list_->count() > 0)
        list_->setCurrentRow(0);
}

void FrmSelectUSB::done(int result) {
    // The button and the close box both end here.
    FormUnload();
    QDialog::done(result);
}

void FrmSelectUSB::FormUnload() {
    // Bounded by both sizes because the rows are read back from the global. With no row selected,
    // SceltaUSBRx keeps its value.
    for (int i = 0; i < list_->count() && i < DispositiviUSBRx.size(); ++i) {
        if (list_->item(i)->isSelected())
            SceltaUSBRx = core::Trim(DispositiviUSBRx.at(i));
    }
    core::g::FlagChiusuraForm = core::True;
}

} // namespace rxlink
