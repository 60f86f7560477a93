#include "core/frm_msgbox_anc.h"

#include "core/globals.h"
#include "core/image_list.h"
#include "core/window_style.h"
#include "platform/control_registry.h"
#include "platform/xp_button.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>

namespace core {

namespace {

// The design, in pixels: the label spans the window above the centred button.
constexpr int DesignWidth = 312;
constexpr int DesignHeight = 105;
constexpr int LabelLeft = 12;
constexpr int LabelTop = 16;
constexpr int LabelHeight = 33;
constexpr int ButtonWidth = 81;
constexpr int ButtonHeight = 25;
constexpr int ButtonTop = 64;
/// Room around the text inside the label.
constexpr int LabelPadding = 8;

QFont labelFont(const QWidget* label) {
    const QVariant font = label->property("Font");
    return font.canConvert<QFont>() ? font.value<QFont>() : label->font();
}

void setLabelText(QWidget* label, const QString& text) {
    if (auto* plain = qobject_cast<QLabel*>(label))
        plain->setText(text);
    else
        label->setProperty("Caption", text);
}

} // namespace

FrmMSGBOXAnc::FrmMSGBOXAnc(QWidget* mainWindow) : QDialog(mainWindow), mainWindow_(mainWindow) {
    setObjectName("FrmMSGBOXAnc");
    setFixedSize(DesignWidth, DesignHeight);

    label_ = platform::CreateControl("Pro_Holtex.Holtex", this);
    if (!label_) {
        // Without the label control the message must still be read.
        auto* plain = new QLabel(this);
        plain->setAlignment(Qt::AlignCenter);
        label_ = plain;
    }
    label_->setObjectName("LbMSGBOXAnc");
    label_->setGeometry(LabelLeft, LabelTop, DesignWidth - 2 * LabelLeft, LabelHeight);
    setLabelText(label_, QStringLiteral("---"));

    ok_ = new XPButton(QStringLiteral("OK"), this);
    ok_->setObjectName("CMBOK");
    ok_->setGeometry((DesignWidth - ButtonWidth) / 2, ButtonTop, ButtonWidth, ButtonHeight);
    ok_->setDefault(true);
    connect(ok_, &XPButton::Click, this, &QDialog::accept);

    ImpostaAspettoForm(this);
    g::FlagChiusuraForm = True;
    setWindowTitle(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    setLabelText(label_, g::TestoMsgBoxAnc);
    // The label grows with its text, as an auto-sized label does, and never below its design.
    const int textWidth = QFontMetrics(labelFont(label_)).horizontalAdvance(g::TestoMsgBoxAnc);
    label_->resize(std::max(label_->width(), textWidth + 2 * LabelPadding), LabelHeight);
    setWindowIcon(QIcon(ImageList1Picture(39)));
}

FrmMSGBOXAnc::~FrmMSGBOXAnc() {
    // Destroyed while shown (its owner went away): a waiting caller must not wait for ever.
    if (isVisible())
        g::TestoMsgBoxAnc.clear();
}

void FrmMSGBOXAnc::done(int result) {
    // OK, Enter and the close box all end here.
    g::TestoMsgBoxAnc.clear();
    QDialog::done(result);
}

void FrmMSGBOXAnc::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void FrmMSGBOXAnc::keyPressEvent(QKeyEvent* event) {
    // Only OK, Enter on it and the close box close the window; Esc does not.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmMSGBOXAnc::FormActivate() {
    ok_->setFocus();
    // A label that does not fit between its margins widens the window; both controls are then
    // centred in it.
    if (label_->width() + 2 * LabelLeft > width()) {
        setFixedWidth(label_->width() + 2 * LabelLeft);
        label_->move((width() - label_->width()) / 2, label_->y());
        ok_->move((width() - ok_->width()) / 2, ok_->y());
    }
    if (mainWindow_) {
        const QRect main = mainWindow_->frameGeometry();
        const QRect own = frameGeometry();
        move(main.left() + (main.width() - own.width()) / 2,
             main.top() + (main.height() - own.height()) / 2);
    }
}

} // namespace core
