/*
 * Shows report text in a read-only window with a progress bar under it, and tells the operator's
 * close from the program's through one flag that `Scarica` sets and `closeEvent` reads.
 */
#include "reports/converter/frm_control_rtf.h"

#include "platform/app_font.h"
#include "platform/control_registry.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace reports {

FrmControlRTF::FrmControlRTF(QWidget* owner, const QString& caption, float punti)
    : QWidget(owner, Qt::Window) {
    setObjectName("FrmControlRTF");
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    box_ = new QPlainTextEdit(this);
    box_->setObjectName("RichTextBoxRep");
    box_->setAccessibleName(QStringLiteral("Report text"));
    box_->setReadOnly(true);
    box_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A size of 0 or less falls back to 10 points.
    box_->setFont(platform::NamedFont(QStringLiteral("Courier New"), punti > 0 ? punti : 10));
    layout->addWidget(box_);
    bar_ = platform::CreateControl("Pro_Dravin.Dravin", this);
    if (bar_) {
        bar_->setObjectName("PBCreateRepRTF");
        bar_->setMinimumHeight(20);
        bar_->hide();
        layout->addWidget(bar_);
    }
    resize(600, 400);
    show();
}

void FrmControlRTF::Scarica() {
    // The flag has to be set first: `close` calls `closeEvent` at once, which would otherwise
    // ignore the event and minimise the window.
    scaricata_ = true;
    close();
    deleteLater();
}

void FrmControlRTF::closeEvent(QCloseEvent* event) {
    if (scaricata_) {
        event->accept();
        return;
    }
    event->ignore();
    showMinimized();
}

} // namespace reports
