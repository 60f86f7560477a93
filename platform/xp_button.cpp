/*
 * Draws a push button in one of two looks and describes it to screen readers. The setters store a
 * value and schedule a repaint; paintEvent() then leaves the drawing to the Qt style unless the
 * colour scheme is 1, when it paints gradient, icon, caption and focus frame itself. The stored
 * caption keeps its carriage returns, and a converted copy is what gets drawn or spoken. The first
 * button constructed installs the factory for the accessible interface.
 */
#include "platform/xp_button.h"

#include "platform/accessible_name.h"
#include "platform/ole_color.h"

#include <QAccessibleWidget>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <qdrawutil.h>
#include <utility>

namespace {

/// The Windows button breaks its caption at a CR, alone or before an LF; Qt's painter would
/// draw a CR as a blank.
QString shownCaption(const QString& caption) {
    QString shown = caption;
    // The pair has to go first: replacing single CRs first would turn CR LF into two line breaks,
    // with an empty line between.
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
}

/// The button as a screen reader meets it: Qt's own button says its text with the CR that
/// the button draws as a line break; this one says the caption as shown.
class AccessibleXPButton : public QAccessibleWidget {
public:
    explicit AccessibleXPButton(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QString text(QAccessible::Text t) const override {
        // A name set with setAccessibleName wins; otherwise the caption is read at each query, so
        // it follows a later setText.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return platform::SpokenCaption(button()->text());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (button()->isCheckable()) {
            s.checkable = true;
            s.checked = button()->isChecked();
        }
        s.pressed = button()->isDown();
        s.defaultButton = button()->isDefault();
        return s;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled())
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (!widget()->isEnabled())
            return;
        // click() emits clicked, which the constructor forwards to Click, so a screen reader's
        // press runs the same handlers as the mouse.
        if (action == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
};

QAccessibleInterface* AccessibleButton(const QString& className, QObject* object) {
    // Qt asks with the object's class name and then with those of its base classes, so a subclass
    // of XPButton gets this interface too. Null leaves other objects to other factories.
    if (className == QLatin1String("XPButton") && object && object->isWidgetType())
        return new AccessibleXPButton(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

XPButton::XPButton(QWidget* parent) : XPButton(QString(), parent) {}

XPButton::XPButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    // The static initialiser runs once, so later buttons do not install the factory again.
    static const bool accessible = [] {
        QAccessible::installFactory(AccessibleButton);
        return true;
    }();
    Q_UNUSED(accessible);
    connect(this, &QAbstractButton::clicked, this, &XPButton::Click);
}

void XPButton::setColorScheme(int scheme) {
    colorScheme_ = scheme;
    update();
}

void XPButton::setXpStyle(int style) {
    style_ = style;
    update();
}

void XPButton::setColorBegin(int oleColor) {
    colorBegin_ = oleColor;
    update();
}

void XPButton::setColorEnd(int oleColor) {
    colorEnd_ = oleColor;
    update();
}

void XPButton::paintEvent(QPaintEvent*) {
    if (colorScheme_ != 1) {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text = shownCaption(text());
        painter.drawControl(QStyle::CE_PushButton, option);
        return;
    }
    QPainter painter(this);
    const QRect area = rect();
    QColor top = platform::OleColorToQColor(colorBegin_);
    QColor bottom = platform::OleColorToQColor(colorEnd_);
    // A pressed button shows the gradient upside down.
    if (isDown())
        std::swap(top, bottom);
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);

    if (style_ == 1) {
        painter.fillRect(area, gradient);
        qDrawShadePanel(&painter, area, palette(), isDown(), 1);
    } else {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(palette().color(QPalette::Dark));
        painter.setBrush(gradient);
        // The half-pixel inset centres the one-pixel pen on whole pixels, so the widget's edge
        // does not cut the outline.
        painter.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }

    QRect content = area.adjusted(4, 2, -4, -2);
    if (!icon().isNull()) {
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        const QPixmap pixmap = icon().pixmap(iconSize(), devicePixelRatio(), mode);
        const QSize size = pixmap.deviceIndependentSize().toSize();
        // An icon alone is centred; with a caption it sits at the left and the text is centred in
        // the rest. A 16-pixel icon starts at 4 and the text area at 4 + 16 + 4 = 24.
        const int left =
            text().isEmpty() ? content.center().x() - size.width() / 2 : content.left();
        painter.drawPixmap(left, content.center().y() - size.height() / 2, pixmap);
        if (!text().isEmpty())
            content.setLeft(left + size.width() + 4);
    }
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.setPen(palette().color(group, QPalette::ButtonText));
    // Without the single-line flag, drawText breaks at line feeds; the mnemonic flag hides the
    // ampersand and underlines the letter after it.
    painter.drawText(content, Qt::AlignCenter | Qt::TextShowMnemonic, shownCaption(text()));

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = area.adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
