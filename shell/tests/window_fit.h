#pragma once

// What the operator must be able to see and reach of the main window: the screens it runs on,
// and the checks of every visible control against its container, the window's client area and
// its own caption's box (platform/testing/window_checks.h).

#include "platform/testing/window_checks.h"

#include <QStringList>
#include <QTest>
#include <QWidget>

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

using window_checks::ControlsOutside;
using window_checks::CutCaptions;
using window_checks::CutComboEntries;
using window_checks::NamedVisibleControls;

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
