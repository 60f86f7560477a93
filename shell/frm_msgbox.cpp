/*
 * Shows one frameless notice at a time, with its text, font size and duration read once, when the
 * window is built, so they must be set before ShowFRMMsgBox is called. That function closes the
 * open notice, creates the next and keeps it in a guarded pointer that the unload and query
 * functions use. A click or the timer ends in close(), which stops the timer, empties the pointer
 * and lets Qt delete the window.
 */
#include "shell/frm_msgbox.h"
#include "shell/main_controls.h"

#include "core/number_text.h"
#include "core/window_style.h"
#include "platform/control_registry.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace shell {

namespace {

// The design, in pixels; a longer or larger notice widens and heightens the window to fit.
constexpr int DesignWidth = 300;
constexpr int DesignHeight = 80;
constexpr int TextPadding = 16;

QPointer<FRMMsgBox>& openBox() {
    static QPointer<FRMMsgBox> finestra;
    return finestra;
}

// Returns the text itself with each line break as one LF. CR LF is replaced first; in the other
// order a single CR LF would become two breaks.
QString lineCount(const QString& testo) {
    QString t = testo;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

} // namespace

FRMMsgBox::FRMMsgBox(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), owner_(owner) {
    setObjectName("FRMMsgBox");
    setAttribute(Qt::WA_DeleteOnClose);
    // A notice must not take the keyboard from the running mode.
    setAttribute(Qt::WA_ShowWithoutActivating);

    label_ = platform::CreateControl("Pro_Holtex.Holtex", this);
    if (label_) {
        // The string form of connect resolves names at run time, so this code needs no class
        // declaration for the label control, but LBEticettaMSGBoxClick must stay a declared slot
        // under this name.
        connect(label_, SIGNAL(Click()), this, SLOT(LBEticettaMSGBoxClick()));
    } else {
        // Without the label control the notice must still be read.
        auto* plain = new QLabel(this);
        plain->setAlignment(Qt::AlignCenter);
        label_ = plain;
    }
    label_->setObjectName("LBEticettaMSGBox");

    timer_ = new QTimer(this);
    timer_->setObjectName("TimerMsgbox");
    connect(timer_, &QTimer::timeout, this, &FRMMsgBox::TimerMsgboxTimer);

    FormLoad();
}

void FRMMsgBox::FormLoad() {
    core::ImpostaAspettoForm(this);

    QFont font = label_->property("Font").canConvert<QFont>()
                     ? label_->property("Font").value<QFont>()
                     : label_->font();
    font.setFamily(QStringLiteral("Times New Roman"));
    if (DimCarMsgBox > 0)
        font.setPointSizeF(DimCarMsgBox);
    const QSize testo = QFontMetrics(font).size(0, lineCount(TestoMsgBox));
    // A text 250 wide needs 250 + 32 = 282 and keeps the design width of 300; one 400 wide gives
    // 432.
    resize(std::max(DesignWidth, testo.width() + 2 * TextPadding),
           std::max(DesignHeight, testo.height() + 2 * TextPadding));

    label_->setGeometry(0, 0, width(), height());
    if (auto* plain = qobject_cast<QLabel*>(label_)) {
        plain->setText(lineCount(TestoMsgBox));
        plain->setFont(font);
        plain->setStyleSheet(QStringLiteral("color: black"));
    } else {
        label_->setProperty("Caption", TestoMsgBox);
        label_->setProperty("Font", font);
        label_->setProperty("ColoreCaption", 0);
    }

    if (DurataMsgBox > 0) {
        const int32_t ms = core::CLngOr(DurataMsgBox, std::numeric_limits<int32_t>::max());
        // An interval that rounds to 0 leaves the timer stopped: the notice then stays.
        if (ms > 0) {
            timer_->setInterval(ms);
            timer_->start();
        }
    }
}

void FRMMsgBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The owner's frame is read at show time: an owner at left 100 and 1000 wide puts a 300 wide
    // notice at 100 + 350 = 450. Without an owner the position is left alone.
    if (owner_) {
        const QRect main = owner_->frameGeometry();
        move(main.left() + (main.width() - width()) / 2,
             main.top() + (main.height() - height()) / 2);
    }
}

void FRMMsgBox::closeEvent(QCloseEvent* event) {
    timer_->stop();
    // Qt deletes the window only later, so the pointer is emptied here, or ActiveFRMMsgBox would
    // still return a closed notice. The test keeps a different registered notice in place.
    if (openBox() == this)
        openBox() = nullptr;
    QWidget::closeEvent(event);
}

void FRMMsgBox::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void FRMMsgBox::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // The label control reports its own clicks; a release it passes on is not another one.
    if (qobject_cast<QLabel*>(label_))
        LBEticettaMSGBoxClick();
}

void FRMMsgBox::LBEticettaMSGBoxClick() {
    close();
}

void FRMMsgBox::TimerMsgboxTimer() {
    timer_->stop();
    timer_->setInterval(0);
    close();
}

void ShowFRMMsgBox(QWidget* owner) {
    // The old notice closes first, so its closeEvent has emptied the pointer before the new window
    // is stored there.
    UnloadFRMMsgBox();
    auto* finestra = new FRMMsgBox(owner);
    openBox() = finestra;
    finestra->show();
}

void UnloadFRMMsgBox() {
    if (FRMMsgBox* finestra = openBox())
        finestra->close();
}

FRMMsgBox* ActiveFRMMsgBox() {
    return openBox();
}

} // namespace shell
