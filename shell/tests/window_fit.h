#pragma once

// What the operator must be able to see and reach of the main window: the screens it runs on,
// and the checks of every visible control against its container, the window's client area and
// the width of its own caption.

#include "platform/picture_box.h"
#include "platform/xp_button.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTest>
#include <QWidget>
#include <algorithm>

namespace shell::testing {

/// A screen on which the window runs maximised: the work area above the taskbar is the window's
/// outer frame, and a title bar takes the top of it, so the client area is that much lower.
/// The offscreen platform draws no title bar: the layout still sees the whole frame, and only
/// the top `frame.height() - titleBar` pixels of the window's own area count as visible.
struct Screen {
    const char* name;
    QSize frame;
    int titleBar;
};

inline constexpr int TaskbarHeight = 40;
inline constexpr int TitleBarHeight = 30;

/// A 1024 x 768 bench laptop, and two desktop screens.
inline const Screen Screens[] = {
    {"1024x768", QSize(1024, 768 - TaskbarHeight), TitleBarHeight},
    {"1600x1000", QSize(1600, 1000 - TaskbarHeight), TitleBarHeight},
    {"1920x1080", QSize(1920, 1080 - TaskbarHeight), TitleBarHeight},
};

/// Gives the window the outer frame of `screen` (the layout reads the outer size) and lets its
/// resize handling run.
inline bool PlaceOn(QWidget& window, const Screen& screen) {
    window.setWindowState(Qt::WindowNoState);
    const QSize cornice = window.frameGeometry().size() - window.size();
    window.resize(screen.frame - cornice);
    return QTest::qWaitFor([&] { return window.frameGeometry().size() == screen.frame; });
}

/// The part of the window's own area the operator sees on `screen`, also when the window is
/// larger than the screen.
inline QRect VisibleArea(const QWidget& window, const Screen& screen) {
    const QSize cornice = window.frameGeometry().size() - window.size();
    return window.rect().intersected(QRect(0, 0, screen.frame.width() - cornice.width(),
                                           screen.frame.height() - screen.titleBar));
}

/// The width the caption needs beyond the text: the indicator and its spacing of a check or
/// option, the margins of a button.
inline int ExtraCaptionWidth(const QWidget& w) {
    const QStyle* s = w.style();
    if (qobject_cast<const QCheckBox*>(&w))
        return s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &w) +
               s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &w);
    if (qobject_cast<const QRadioButton*>(&w))
        return s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &w) +
               s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &w);
    if (qobject_cast<const QPushButton*>(&w))
        return 4;
    if (auto* frame = qobject_cast<const QGroupBox*>(&w)) {
        // The title starts a little inside the frame's border.
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect title =
            s->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
        return title.left();
    }
    return 0;
}

inline QString CaptionOf(const QWidget& w) {
    if (auto* label = qobject_cast<const QLabel*>(&w))
        return label->wordWrap() ? QString() : label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(&w))
        return button->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(&w))
        return frame->title();
    return {};
}

/// "name: needs N px, has M" for every entry of a visible combo wider than its text field.
inline QStringList CutComboEntries(const QWidget& form) {
    QStringList cut;
    for (const QComboBox* combo : form.findChildren<QComboBox*>()) {
        if (!combo->isVisible())
            continue;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        const int has =
            combo->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                .width();
        const QFontMetrics metrics(combo->font());
        for (int i = 0; i < combo->count(); ++i) {
            const int needed = metrics.horizontalAdvance(combo->itemText(i));
            if (needed > has)
                cut << QStringLiteral("%1 \"%2\": needs %3 px, has %4")
                           .arg(combo->objectName(), combo->itemText(i))
                           .arg(needed)
                           .arg(has);
        }
    }
    return cut;
}

/// "name: needs N px, has M" for every visible caption wider than its box, in the control's own
/// font. A caption breaks into lines at LF, a button's also at CR; elsewhere Qt draws a CR as a
/// blank.
inline QStringList CutCaptions(const QWidget& form) {
    QStringList cut;
    for (const QWidget* w : form.findChildren<QWidget*>()) {
        if (!w->isVisible() || qobject_cast<const QTabBar*>(w->parentWidget()))
            continue;
        const QString text = CaptionOf(*w);
        if (text.isEmpty() || text.contains('<'))
            continue;
        QString plain = text;
        plain.remove('&').replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        plain.replace('\r', qobject_cast<const XPButton*>(w) ? '\n' : ' ');
        const QFontMetrics metrics(w->font());
        int needed = 0;
        for (const QString& line : plain.split('\n'))
            needed = std::max(needed, metrics.horizontalAdvance(line));
        needed += ExtraCaptionWidth(*w);
        const int has = qobject_cast<const QLabel*>(w) ? w->contentsRect().width() : w->width();
        if (needed > has)
            cut << QStringLiteral("%1 \"%2\": needs %3 px, has %4")
                       .arg(w->objectName(), text)
                       .arg(needed)
                       .arg(has);
    }
    return cut;
}

/// A mark that a picture does not show: the pictures park what they leave out beyond their
/// edges (the bar meters' unused scale labels, a max-hold line or a marker symbol whose level
/// lies off the scale). Only marks that take no input; a control is never parked.
inline bool ParkedOutOfView(const QWidget& w) {
    const QWidget* parent = w.parentWidget();
    const bool mark =
        qobject_cast<const QLabel*>(&w) || w.testAttribute(Qt::WA_TransparentForMouseEvents);
    return mark && qobject_cast<const platform::PictureBox*>(parent) &&
           !parent->rect().intersects(w.geometry());
}

/// The visible named controls of the window (not those of the windows it owns), without Qt's
/// own parts and the parked marks.
inline QList<const QWidget*> NamedVisibleControls(const QWidget& form) {
    QList<const QWidget*> controls;
    for (const QWidget* w : form.findChildren<QWidget*>())
        if (w->isVisible() && w->window() == &form && !w->objectName().isEmpty() &&
            !w->objectName().startsWith("qt_") && !ParkedOutOfView(*w))
            controls << w;
    return controls;
}

/// What the control shows, in its parent's coordinates: a label's text on a picture (the
/// graph sizes its labels with a margin beyond the text, which the picture's edge may clip
/// unseen), else the whole control.
inline QRect ShownArea(const QWidget& w) {
    const auto* label = qobject_cast<const QLabel*>(&w);
    if (!label || label->text().isEmpty() ||
        !qobject_cast<const platform::PictureBox*>(w.parentWidget()))
        return w.geometry();
    const QRect text = QStyle::alignedRect(
        label->layoutDirection(), label->alignment(),
        QFontMetrics(label->font()).boundingRect(label->text()).size(), label->contentsRect());
    return text.translated(w.pos()) & w.geometry();
}

/// "name in container": every visible named control that reaches out of its container's area.
inline QStringList ControlsOutside(const QWidget& form) {
    QStringList out;
    for (const QWidget* w : NamedVisibleControls(form)) {
        const QWidget* parent = w->parentWidget();
        if (!parent || parent->objectName().startsWith("qt_"))
            continue;
        const QRect r = ShownArea(*w);
        if (!parent->rect().contains(r))
            out << QStringLiteral("%1 in %2 (%3,%4 %5x%6 in %7x%8)")
                       .arg(w->objectName(), parent->objectName())
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height())
                       .arg(parent->width())
                       .arg(parent->height());
    }
    return out;
}

/// "name off the screen": every visible named control that reaches out of `area` of the window.
inline QStringList ControlsOffScreen(const QWidget& form, const QRect& area) {
    QStringList out;
    for (const QWidget* w : NamedVisibleControls(form)) {
        const QRect r(w->mapTo(&form, QPoint(0, 0)), w->size());
        if (!area.contains(r))
            out << QStringLiteral("%1 off the screen (%2,%3 %4x%5)")
                       .arg(w->objectName())
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height());
    }
    return out;
}

/// The column's settings reach down into the Exit button at its foot (the error frame above it
/// covers the archive's tree by design, when it shows).
inline QStringList ColumnOverlaps(const QWidget& form) {
    QStringList out;
    const QWidget* posCom = form.findChild<QWidget*>("FrmPosCom");
    const QWidget* exit = form.findChild<QWidget*>("CMBExit");
    if (!posCom || !exit || !posCom->isVisible())
        return out;
    for (const QWidget* w : posCom->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isVisible() || w->objectName().isEmpty())
            continue;
        const QRect r = w->geometry().translated(posCom->pos());
        if (r.bottom() >= exit->y())
            out << QStringLiteral("%1 over the Exit button").arg(w->objectName());
    }
    return out;
}

/// Everything the checks above find at the window's current size and tab.
inline QStringList UnreachableOrCut(const QWidget& form, const QRect& area) {
    return CutCaptions(form) + CutComboEntries(form) + ControlsOutside(form) +
           ControlsOffScreen(form, area) + ColumnOverlaps(form);
}

} // namespace shell::testing
