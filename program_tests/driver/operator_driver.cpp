// The operator's hands for the tests of the whole program: loaded into the real spectrane with
// LD_PRELOAD, it serves a local socket (path in SPECTRANE_OPERATOR_SOCKET) and acts on the
// windows through real input events, as an operator would. The program knows nothing of it.
//
// One command a line, one answer a line ("ok ..." or "error ..."); texts in answers escape
// "\", CR and LF. A control is NAME, NAME:INDEX (the "Index" property of a control array) or
// WINDOW/NAME[:INDEX] (WINDOW the object name of its top-level window).
//
//   text CONTROL              the text a control shows (box, button, label, combo, tab title)
//   state CONTROL             "visible=V enabled=E checked=C index=I" (index: combo, tabs)
//   shown CONTROL             "1" when the control is there and visible, else "0"
//   place CONTROL             "X Y W H", where the control is on the screen (a window: its
//                             frame)
//   caption CONTROL           the Caption property of a control loaded by its ProgID
//   geometry CONTROL          "X Y WIDTH HEIGHT STATE" of the control in its parent (a window on
//                             the screen), STATE normal, maximized or minimized
//   cell GRID LINE COL        the text of a grid cell (line 0 and column 0 are the headers)
//   lines LIST                the entries of a list (or of the list inside a control), one a
//                             line
//   tree TREE                 the tree's nodes top to bottom, tab-separated, each
//                             "DEPTH BACKGROUND TEXT" (BACKGROUND #rrggbb, or - for none)
//   box                       the text of the message box on screen, empty when none
//   grab CONTROL PATH         what the screen shows where the control lies (on the offscreen
//                             platform its window's backing store, which only painting
//                             changes), saved to PATH as PNG; answers its size "WxH"
//   accessible CONTROL        "NAME\tSTATE" as assistive technology reads the control:
//                             its accessible name and "shown" or "invisible"
//   item ITEM                 "visible=V enabled=E checked=C" of a menu item (the object name
//                             of its action, ITEM:INDEX in an array) or of a menu
//   idle                      answers once the acts and events queued before it have run
// and the operator's acts, answered at once and done in order, each as soon as its control is
// enabled (an act may open a modal window, whose loop then serves the next commands):
//   click CONTROL             a left click on the control (a check box or option on its box)
//   tab CONTROL INDEX         a click on tab INDEX of a tab control
//   enter CONTROL TEXT        a click in the box, Ctrl+A, TEXT typed, Enter
//   choose CONTROL TEXT       the combo's list opened by a click, the arrow keys to the entry
//                             TEXT, Enter
//   clickcell GRID LINE COL [right]
//                             a click on a grid cell, "right" with the right button
//   row LIST N                a click on entry N (from 0) of a list
//   menu ITEM[:INDEX] [MS]    a click on the menu bar's title, then the arrow keys through each
//                             submenu to the item (the object name of its action), Enter
//                             (lost when it or a menu above it is disabled); with MS, Enter
//                             MS ms after the item was reached, the menu open meanwhile, as
//                             the system's menu keeps it while the program waits
//   answer BUTTON             a click on the message box's button of that caption
//   close WINDOW              the window's close box (WINDOW the object name of a window)
//   clicknode TREE N [MOD]    a click on the tree's Nth node (1-based, top to bottom with the
//                             collapsed ones counted), MOD "ctrl" for a Ctrl-click or "right"
//                             for the right button
//   key CONTROL KEY           the key (Up, Down, Left, Right, Delete) pressed and released on the
//                             control, which gets the focus first
// for the file dialogs (open and save):
//   filedialog                the title of the file dialog on screen, empty when none
//   filename TEXT             TEXT typed as the file dialog's file name, Enter; no TEXT:
//                             Escape, the dialog cancelled
// for the random operator, what it can reach and more of an operator's acts:
//   screen                    what the operator can reach now, one entry a line: "window NAME"
//                             for each window that takes input (only the modal one while one is
//                             open), "menu ITEM[:INDEX]" each shown and enabled item of its menu
//                             bar, "popup ITEM[:INDEX]" each of an open popup menu, "msgbox
//                             CAPTION" each button of the message box, "push CAPTION" each
//                             unnamed button of a dialog, "filedialog save|open DIR" the file
//                             dialog's kind and folder, "filefilter PATTERN ..." its filters'
//                             patterns and "proposed NAME" its file name, and "KIND CONTROL ..." each shown and enabled control:
//                             button, check, option, box, combo COUNT, tabs INDEX,INDEX..,
//                             grid LINES COLS, tree NODES, list ENTRIES, slider, widget
//   clickat CONTROL FX FY [right|double]
//                             a click at FX, FY thousandths of the control's width and height
//   cellclick GRID LINE COL double
//                             a double click on a grid cell
//   nodeclick TREE N double   a double click on the tree's Nth node
//   typein CONTROL KEY TEXT   a click in the box, Ctrl+A, TEXT typed, then KEY (Return, Tab or
//                             none)
//   press KEY                 KEY (as for "key", and Return, Escape, Tab, Home, End, PageUp,
//                             PageDown, Backspace, Space) on the focus of the window taking input
//   popup ITEM[:INDEX]        the item of the open popup menu, by the arrow keys and Enter
//   push CAPTION              a click on the button of that caption in the window taking input
//   resize WIDTH HEIGHT       the main window resized, as its frame dragged would resize it
//
// Another program started with the driver (the correlation utility that spectrane starts)
// serves the socket path with "." and its program name added.
//
// Every window the program shows is looked at as an operator and a screen reader find it
// (platform/testing/window_checks.h): when it shows, and each time a test speaks to the
// driver. Each fault found is appended once, as a line "WINDOW: fault", to the file named by
// SPECTRANE_WINDOW_FAULTS.

#include "platform/testing/window_checks.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <deque>
#include <functional>
#include <optional>

namespace {

/// How long an act waits for its disabled control before it goes ahead (and is lost, as an
/// operator's click on a grey control would be).
constexpr int WaitForControlMs = 10000;
constexpr int PollMs = 10;

QString escaped(QString text) {
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return text;
}

QString withoutAccelerator(QString caption) {
    return caption.remove(QLatin1Char('&'));
}

/// NAME, NAME:INDEX or WINDOW/NAME[:INDEX]; a visible match is preferred to a hidden one.
QWidget* findControl(const QString& spec) {
    QString window;
    QString name = spec;
    if (const qsizetype slash = name.indexOf(QLatin1Char('/')); slash >= 0) {
        window = name.left(slash);
        name = name.mid(slash + 1);
    }
    int index = -1;
    if (const qsizetype colon = name.indexOf(QLatin1Char(':')); colon >= 0) {
        index = name.mid(colon + 1).toInt();
        name = name.left(colon);
    }
    QWidget* hidden = nullptr;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() != name)
            continue;
        if (index >= 0 && widget->property("Index") != QVariant(index))
            continue;
        if (!window.isEmpty() && widget->window()->objectName() != window)
            continue;
        if (widget->isVisible())
            return widget;
        if (hidden == nullptr)
            hidden = widget;
    }
    return hidden;
}

/// A menu, as the item of the menu or bar above it.
QAction* findMenu(const QString& name) {
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->objectName() == name)
            return menu->menuAction();
    return nullptr;
}

QMessageBox* messageBox() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

QFileDialog* fileDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

QString textOf(QWidget* widget) {
    if (auto* box = qobject_cast<QLineEdit*>(widget))
        return box->text();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* tabs = qobject_cast<QTabWidget*>(widget))
        return tabs->tabText(tabs->currentIndex());
    return widget->windowTitle();
}

QString stateOf(QWidget* widget) {
    int index = -1;
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        index = combo->currentIndex();
    if (auto* tabs = qobject_cast<QTabWidget*>(widget))
        index = tabs->currentIndex();
    auto* button = qobject_cast<QAbstractButton*>(widget);
    return QStringLiteral("visible=%1 enabled=%2 checked=%3 index=%4")
        .arg(int(widget->isVisible()))
        .arg(int(widget->isEnabled()))
        .arg(int(button != nullptr && button->isChecked()))
        .arg(index);
}

QString geometryOf(const QWidget* widget) {
    const QRect g = widget->geometry();
    const QString state = widget->isMinimized()   ? QStringLiteral("minimized")
                          : widget->isMaximized() ? QStringLiteral("maximized")
                                                  : QStringLiteral("normal");
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height())
        .arg(state);
}

/// The nodes of a tree top to bottom, the collapsed ones too.
QList<QTreeWidgetItem*> treeNodes(QTreeWidget* tree) {
    QList<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        nodes.push_back(*it);
    return nodes;
}

QString treeOf(QTreeWidget* tree) {
    QStringList lines;
    for (QTreeWidgetItem* node : treeNodes(tree)) {
        int depth = 0;
        for (QTreeWidgetItem* p = node->parent(); p; p = p->parent())
            ++depth;
        const QBrush back = node->background(0);
        const QString colour =
            back.style() == Qt::NoBrush ? QStringLiteral("-") : back.color().name();
        lines << escaped(QStringLiteral("%1 %2 %3").arg(depth).arg(colour, node->text(0)));
    }
    return lines.join(QLatin1Char('\t'));
}

/// A grid line and column in the FlexGrid sense: the data cells start at line 1 and column 1.
QModelIndex gridCell(QTableWidget* grid, int line, int col) {
    return grid->model()->index(line - 1, col - 1);
}

void clickIn(QWidget* widget, QPoint point) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, point);
}

/// Where an operator clicks a control: a check box or an option on its indicator (the rest of
/// a wide one is no target), anything else in its middle.
QPoint target(QWidget* widget) {
    const bool check = qobject_cast<QCheckBox*>(widget) != nullptr;
    if (check || qobject_cast<QRadioButton*>(widget)) {
        const int indicator = widget->style()->pixelMetric(
            check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr,
            widget);
        return {indicator / 2 + 1, widget->height() / 2};
    }
    return widget->rect().center();
}

void chooseEntry(QComboBox* combo, const QString& entry) {
    // An editable combo opens its list on its arrow, the rest of it is a text box.
    QPoint opener = combo->rect().center();
    if (combo->isEditable()) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = true;
        opener = combo->style()
                     ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo)
                     .center();
    }
    clickIn(combo, opener);
    QAbstractItemView* list = combo->view();
    const int row = combo->findText(entry);
    if (row < 0 || !list->isVisible()) {
        qWarning("operator driver: no entry \"%s\" in %s", qPrintable(entry),
                 qPrintable(combo->objectName()));
        combo->hidePopup();
        return;
    }
    // Through the open list with the arrow keys, and Enter on the entry.
    for (int step = 0; step < combo->count() && list->currentIndex().row() != row; ++step)
        QTest::keyClick(list, list->currentIndex().row() < row ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
}

/// The action of a menu item, NAME or NAME:INDEX, in any top-level window.
QAction* findAction(const QString& spec) {
    QString name = spec;
    int index = -1;
    if (const qsizetype colon = name.indexOf(QLatin1Char(':')); colon >= 0) {
        index = name.mid(colon + 1).toInt();
        name = name.left(colon);
    }
    for (QWidget* window : QApplication::topLevelWidgets())
        for (QAction* action : window->findChildren<QAction*>())
            if (action->objectName() == name &&
                (index < 0 || action->property("Index") == QVariant(index)))
                return action;
    return nullptr;
}

/// The menu that holds `action` as one of its items.
QMenu* menuOf(QAction* action) {
    for (QObject* holder : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder); menu && menu->menuAction() != action)
            return menu;
    return nullptr;
}

QMenuBar* menuBarOf(QAction* action) {
    for (QObject* holder : action->associatedObjects())
        if (auto* bar = qobject_cast<QMenuBar*>(holder))
            return bar;
    return nullptr;
}

/// A click on the menu's title in the bar, then through each menu with the arrow keys to the
/// next submenu (opened with the right arrow) or to the item (Enter, `pauseMs` after the item
/// was reached).
void pickMenuItem(QMenuBar* bar, const QList<QMenu*>& chain, QAction* item, int pauseMs = 0) {
    clickIn(bar, bar->actionGeometry(chain.first()->menuAction()).center());
    for (qsizetype level = 0; level < chain.size(); ++level) {
        QMenu* menu = chain[level];
        QDeadlineTimer shown(WaitForControlMs);
        while (!menu->isVisible() && !shown.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, PollMs);
        if (!menu->isVisible()) {
            qWarning("operator driver: the menu %s did not open", qPrintable(menu->objectName()));
            return;
        }
        QAction* next = level + 1 < chain.size() ? chain[level + 1]->menuAction() : item;
        for (qsizetype step = 0; step <= menu->actions().size() && menu->activeAction() != next;
             ++step)
            QTest::keyClick(menu, Qt::Key_Down);
        if (menu->activeAction() != next) {
            // A grey item is passed over, as the keys pass it over for an operator.
            qWarning("operator driver: no way to %s in the menu %s", qPrintable(next->objectName()),
                     qPrintable(menu->objectName()));
            menu->close();
            return;
        }
        if (level + 1 < chain.size()) {
            QTest::keyClick(menu, Qt::Key_Right);
            continue;
        }
        // The program's own events run meanwhile, its loops held where they yielded.
        for (QDeadlineTimer pause(pauseMs); !pause.hasExpired();)
            QCoreApplication::processEvents(QEventLoop::AllEvents, PollMs);
        QTest::keyClick(menu, Qt::Key_Return);
    }
}

/// The windows' faults, each written once to the faults file.
class WindowLook : public QObject {
public:
    explicit WindowLook(QString file) : QObject(qApp), file_(std::move(file)) {
        qApp->installEventFilter(this);
    }

    /// Every shown window as it stands now.
    void lookAtAll() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                lookAt(*window);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Once the events its showing queued have run: the program lays a window out as it
        // opens.
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            QTimer::singleShot(0, this, [this, window = QPointer(static_cast<QWidget*>(watched))] {
                if (window && window->isVisible())
                    lookAt(*window);
            });
        return false;
    }

private:
    void lookAt(const QWidget& window) {
        const QStringList faults = window_checks::WindowOffScreen(window) +
                                   window_checks::CutCaptions(window) +
                                   window_checks::AccessibleNameFaults(window);
        const QString name =
            window.objectName().isEmpty() ? window.windowTitle() : window.objectName();
        QStringList fresh;
        for (const QString& fault : faults) {
            const QString line = name + QStringLiteral(": ") + fault;
            if (!seen_.contains(line)) {
                seen_.insert(line);
                fresh << line;
            }
        }
        if (fresh.isEmpty())
            return;
        QFile out(file_);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            qWarning("operator driver: cannot write %s", qPrintable(file_));
            return;
        }
        out.write((fresh.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }

    QString file_;
    QSet<QString> seen_;
};

WindowLook* windowLook = nullptr;
// What the random operator can reach: the windows that take input and their shown, enabled
// controls, menu items and buttons.

/// An open popup, else the modal window on top, else every shown top-level window.
QList<QWidget*> inputWindows() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return {popup};
    if (QWidget* modal = QApplication::activeModalWidget())
        return {modal};
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !window->isMinimized() && !qobject_cast<QMenu*>(window) &&
            window->windowType() != Qt::ToolTip)
            windows << window;
    return windows;
}

/// The name an act finds `widget` by, WINDOW/NAME[:INDEX]; empty when it has none or another
/// control answers to it first.
QString controlSpec(QWidget* widget) {
    const QString name = widget->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
        return {};
    QString spec = name;
    if (const QVariant index = widget->property("Index"); index.isValid())
        spec += QLatin1Char(':') + QString::number(index.toInt());
    if (!widget->window()->objectName().isEmpty())
        spec = widget->window()->objectName() + QLatin1Char('/') + spec;
    return findControl(spec) == widget ? spec : QString();
}

/// Shown, enabled and not wholly clipped away by its parents.
bool reachable(QWidget* widget) {
    return widget->isVisible() && widget->isEnabled() && !widget->visibleRegion().isEmpty();
}

bool hasNamedChildren(QWidget* widget) {
    for (QWidget* child : widget->findChildren<QWidget*>())
        if (!child->objectName().isEmpty() && !child->objectName().startsWith(QLatin1String("qt_")))
            return true;
    return false;
}

/// "KIND SPEC ..." for one control, empty for none the operator acts on.
QString controlEntry(QWidget* widget, const QString& spec) {
    auto entry = [&spec](const char* kind, const QString& extra = {}) {
        return QLatin1String(kind) + QLatin1Char(' ') + spec +
               (extra.isEmpty() ? QString() : QLatin1Char(' ') + extra);
    };
    if (qobject_cast<QCheckBox*>(widget))
        return entry("check");
    if (qobject_cast<QRadioButton*>(widget))
        return entry("option");
    if (qobject_cast<QAbstractButton*>(widget))
        return entry("button");
    if (auto* box = qobject_cast<QLineEdit*>(widget))
        return box->isReadOnly() ? QString() : entry("box");
    if (qobject_cast<QAbstractSpinBox*>(widget))
        return entry("box");
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return entry("combo", QString::number(combo->count()));
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        QStringList enabled;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabEnabled(i) && tabs->tabBar()->isTabVisible(i))
                enabled << QString::number(i);
        return entry("tabs", enabled.join(QLatin1Char(',')));
    }
    if (auto* grid = qobject_cast<QTableWidget*>(widget))
        return entry("grid", QStringLiteral("%1 %2").arg(grid->rowCount()).arg(grid->columnCount()));
    if (auto* tree = qobject_cast<QTreeWidget*>(widget))
        return entry("tree", QString::number(treeNodes(tree).size()));
    if (auto* view = qobject_cast<QAbstractItemView*>(widget))
        return view->model() ? entry("list", QString::number(view->model()->rowCount(view->rootIndex())))
                             : QString();
    if (qobject_cast<QAbstractSlider*>(widget))
        return entry("slider");
    if (qobject_cast<QMenuBar*>(widget) || qobject_cast<QTabBar*>(widget) || hasNamedChildren(widget))
        return {};
    return entry("widget");
}

/// The shown, enabled leaves of a menu and of its submenus, "menu ITEM[:INDEX]".
void menuEntries(QMenu* menu, QStringList& entries) {
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible() || !action->isEnabled())
            continue;
        if (action->menu()) {
            menuEntries(action->menu(), entries);
            continue;
        }
        QString spec = action->objectName();
        if (spec.isEmpty())
            continue;
        if (const QVariant index = action->property("Index"); index.isValid())
            spec += QLatin1Char(':') + QString::number(index.toInt());
        if (findAction(spec) == action)
            entries << QStringLiteral("menu ") + spec;
    }
}

QString actionSpec(QAction* action) {
    QString spec = action->objectName();
    if (const QVariant index = action->property("Index"); !spec.isEmpty() && index.isValid())
        spec += QLatin1Char(':') + QString::number(index.toInt());
    return spec;
}

QStringList screenEntries() {
    QStringList entries;
    for (QWidget* window : inputWindows()) {
        if (auto* popup = qobject_cast<QMenu*>(window)) {
            for (QAction* action : popup->actions())
                if (!action->isSeparator() && action->isVisible() && action->isEnabled() &&
                    !actionSpec(action).isEmpty())
                    entries << QStringLiteral("popup ") + actionSpec(action);
            continue;
        }
        entries << QStringLiteral("window ") + window->objectName();
        if (auto* box = qobject_cast<QMessageBox*>(window)) {
            for (QAbstractButton* button : box->buttons())
                if (reachable(button))
                    entries << QStringLiteral("msgbox ") + withoutAccelerator(button->text());
            continue;
        }
        if (auto* dialog = qobject_cast<QFileDialog*>(window)) {
            entries << QStringLiteral("filedialog %1 %2")
                           .arg(dialog->acceptMode() == QFileDialog::AcceptSave
                                    ? QStringLiteral("save")
                                    : QStringLiteral("open"),
                                dialog->directory().absolutePath());
            QStringList patterns;
            for (const QString& filter : dialog->nameFilters())
                patterns << filter.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
            entries << QStringLiteral("filefilter ") + patterns.join(QLatin1Char(' '));
            if (const QStringList chosen = dialog->selectedFiles(); !chosen.isEmpty())
                entries << QStringLiteral("proposed ") + QFileInfo(chosen.first()).fileName();
            continue;
        }
        for (QMenuBar* bar : window->findChildren<QMenuBar*>())
            if (bar->window() == window && bar->isVisible())
                for (QAction* top : bar->actions())
                    if (top->menu() && top->isVisible() && top->isEnabled())
                        menuEntries(top->menu(), entries);
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget->window() != window || !reachable(widget))
                continue;
            if (const QString spec = controlSpec(widget); !spec.isEmpty()) {
                if (const QString entry = controlEntry(widget, spec); !entry.isEmpty())
                    entries << entry;
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget);
                       button && widget->objectName().isEmpty() && !button->text().isEmpty() &&
                       qobject_cast<QDialog*>(window)) {
                entries << QStringLiteral("push ") + withoutAccelerator(button->text());
            }
        }
    }
    return entries;
}

/// The widget that takes a pressed key: the focus inside the window taking input, else that
/// window.
QWidget* keyTarget() {
    const QList<QWidget*> windows = inputWindows();
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* window : windows)
        if (focus && focus->window() == window)
            return focus;
    return windows.isEmpty() ? nullptr : windows.first();
}

/// A button of that caption in a window taking input.
QAbstractButton* buttonCaptioned(const QString& caption) {
    for (QWidget* window : inputWindows())
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (button->window() == window && reachable(button) &&
                withoutAccelerator(button->text()) == caption)
                return button;
    return nullptr;
}

/// `text` typed key by key; a character with no key of its own (non-ASCII) comes as a key
/// event carrying it, as an input method gives it.
void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

/// The keys "press" knows.
std::optional<Qt::Key> namedKey(const QString& name) {
    static const QMap<QString, Qt::Key> keys = {
        {QStringLiteral("Up"), Qt::Key_Up},         {QStringLiteral("Down"), Qt::Key_Down},
        {QStringLiteral("Left"), Qt::Key_Left},     {QStringLiteral("Right"), Qt::Key_Right},
        {QStringLiteral("Delete"), Qt::Key_Delete}, {QStringLiteral("Return"), Qt::Key_Return},
        {QStringLiteral("Escape"), Qt::Key_Escape}, {QStringLiteral("Tab"), Qt::Key_Tab},
        {QStringLiteral("Home"), Qt::Key_Home},     {QStringLiteral("End"), Qt::Key_End},
        {QStringLiteral("PageUp"), Qt::Key_PageUp}, {QStringLiteral("PageDown"), Qt::Key_PageDown},
        {QStringLiteral("Backspace"), Qt::Key_Backspace},
        {QStringLiteral("Space"), Qt::Key_Space}};
    if (!keys.contains(name))
        return std::nullopt;
    return keys.value(name);
}

/// One test's connection; it lives as long as its socket.
class Session : public QObject {
public:
    explicit Session(QLocalSocket* socket) : QObject(socket), socket_(socket) {
        connect(socket_, &QLocalSocket::readyRead, this, [this] { serve(); });
        connect(socket_, &QLocalSocket::disconnected, socket_, &QObject::deleteLater);
    }

private:
    void serve() {
        if (windowLook)
            windowLook->lookAtAll();
        while (socket_->canReadLine()) {
            const QString line = QString::fromUtf8(socket_->readLine()).trimmed();
            if (const QString reply = run(line); !reply.isEmpty())
                answer(reply);
        }
    }

    void answer(const QString& text) {
        socket_->write(text.toUtf8() + '\n');
        socket_->flush();
    }

    /// Queues an act on `target`, run after the answer has gone, in order, each once its control
    /// can be used: an operator waits while the program greys its window out.
    static bool blockedByModal(QWidget* target) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return false;
        for (QWidget* w = target; w; w = w->parentWidget())
            if (w == modal)
                return false;
        return true;
    }

    QString later(QWidget* target, std::function<void()> act) {
        acts_.push_back({target, std::move(act), QDeadlineTimer(WaitForControlMs)});
        QTimer::singleShot(0, this, [this] { pump(); });
        return QStringLiteral("ok");
    }

    void pump() {
        while (!acts_.empty()) {
            Act& next = acts_.front();
            if (next.target && !next.target->isEnabled() && !next.deadline.hasExpired()) {
                QTimer::singleShot(PollMs, this, [this] { pump(); });
                return;
            }
            // Taken off first: the act may open a modal window, whose loop runs the next acts.
            Act act = std::move(next);
            acts_.pop_front();
            // A window behind a modal one that opened meanwhile takes no act, as the window
            // system would keep the operator's click from it.
            if (act.target && blockedByModal(act.target))
                continue;
            // A test that closed its connection during the act's loop (to talk to a program
            // the act started) has ended this session meanwhile.
            const QPointer<Session> self(this);
            if (act.target)
                act.run();
            if (!self)
                return;
        }
        for (; idleWaiters_ > 0; --idleWaiters_)
            answer(QStringLiteral("ok"));
    }

    QString run(const QString& line) {
        const QString verb = line.section(QLatin1Char(' '), 0, 0);
        const QString rest = line.section(QLatin1Char(' '), 1);
        if (verb == QLatin1String("idle")) {
            // Answered from the loop once the acts queued before it have run.
            ++idleWaiters_;
            QTimer::singleShot(0, this, [this] { pump(); });
            return {};
        }
        if (verb == QLatin1String("box")) {
            QMessageBox* box = messageBox();
            return QStringLiteral("ok ") + (box ? escaped(box->text()) : QString());
        }
        if (verb == QLatin1String("answer"))
            return answerBox(rest);
        if (verb == QLatin1String("menu"))
            return onMenu(rest);
        if (verb == QLatin1String("item"))
            return onItem(rest);
        if (verb == QLatin1String("filedialog")) {
            QFileDialog* dialog = fileDialog();
            return QStringLiteral("ok ") + (dialog ? escaped(dialog->windowTitle()) : QString());
        }
        if (verb == QLatin1String("filename"))
            return fileName(rest);
        if (std::optional<QString> reply = onOperator(verb, rest))
            return *reply;
        const QString name = rest.section(QLatin1Char(' '), 0, 0);
        const QString argument = rest.section(QLatin1Char(' '), 1);
        QPointer<QWidget> widget = findControl(name);
        if (verb == QLatin1String("shown"))
            return QStringLiteral("ok ") + QString::number(int(widget && widget->isVisible()));
        if (!widget)
            return QStringLiteral("error no control ") + name;
        if (verb == QLatin1String("text"))
            return QStringLiteral("ok ") + escaped(textOf(widget));
        if (verb == QLatin1String("place")) {
            const QRect r = widget->isWindow()
                                ? widget->frameGeometry()
                                : QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
            return QStringLiteral("ok %1 %2 %3 %4")
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height());
        }
        if (verb == QLatin1String("state"))
            return QStringLiteral("ok ") + stateOf(widget);
        if (verb == QLatin1String("caption"))
            return QStringLiteral("ok ") + escaped(widget->property("Caption").toString());
        if (verb == QLatin1String("grab"))
            return onGrab(widget, argument);
        if (verb == QLatin1String("accessible"))
            return onAccessible(widget);
        if (verb == QLatin1String("geometry"))
            return QStringLiteral("ok ") + geometryOf(widget);
        if (verb == QLatin1String("click"))
            return later(widget, [widget] { clickIn(widget, target(widget)); });
        if (verb == QLatin1String("tab"))
            return clickTab(widget, argument.toInt());
        if (verb == QLatin1String("close")) {
            if (!widget->isWindow())
                return QStringLiteral("error not a window ") + name;
            return later(widget, [widget] { widget->close(); });
        }
        if (verb == QLatin1String("enter"))
            return later(widget, [widget, argument] {
                clickIn(widget, widget->rect().center());
                QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(widget, argument);
                QTest::keyClick(widget, Qt::Key_Return);
            });
        if (verb == QLatin1String("choose")) {
            QPointer<QComboBox> combo = qobject_cast<QComboBox*>(widget);
            if (!combo)
                return QStringLiteral("error not a combo ") + name;
            return later(combo, [combo, argument] { chooseEntry(combo, argument); });
        }
        if (verb == QLatin1String("cell") || verb == QLatin1String("clickcell"))
            return onCell(verb, qobject_cast<QTableWidget*>(widget), argument);
        if (verb == QLatin1String("lines") || verb == QLatin1String("row"))
            return onList(verb, widget, argument);
        if (verb == QLatin1String("tree") || verb == QLatin1String("clicknode")) {
            QPointer<QTreeWidget> tree = qobject_cast<QTreeWidget*>(widget);
            if (!tree)
                return QStringLiteral("error not a tree ") + name;
            if (verb == QLatin1String("tree"))
                return QStringLiteral("ok ") + treeOf(tree);
            return onNode(tree, argument);
        }
        if (verb == QLatin1String("key"))
            return onKey(widget, argument);
        return QStringLiteral("error unknown command ") + verb;
    }

    /// A list's entries, one a line ("lines"), or the operator's click on entry N from 0
    /// ("row"); the list is the control or the item view inside it.
    QString onList(const QString& verb, QWidget* widget, const QString& place) {
        // A combo's entries, whether or not its list was ever opened (the list is made then).
        if (auto* combo = qobject_cast<QComboBox*>(widget); combo && verb == QLatin1String("lines")) {
            QStringList lines;
            for (int r = 0; r < combo->count(); ++r)
                lines << combo->itemText(r);
            return QStringLiteral("ok ") + escaped(lines.join(QLatin1Char('\n')));
        }
        QPointer<QAbstractItemView> view = qobject_cast<QAbstractItemView*>(widget);
        if (!view)
            view = widget->findChild<QAbstractItemView*>();
        if (!view || !view->model())
            return QStringLiteral("error not a list");
        const QModelIndex root = view->rootIndex();
        if (verb == QLatin1String("lines")) {
            QStringList lines;
            for (int r = 0; r < view->model()->rowCount(root); ++r)
                lines << view->model()->index(r, 0, root).data().toString();
            return QStringLiteral("ok ") + escaped(lines.join(QLatin1Char('\n')));
        }
        const QModelIndex entry = view->model()->index(place.toInt(), 0, root);
        if (!entry.isValid())
            return QStringLiteral("error no entry ") + place;
        return later(view, [view, entry] {
            // A list filled a moment ago may not be laid out yet.
            view->doItemsLayout();
            view->scrollTo(entry);
            clickIn(view->viewport(), view->visualRect(entry).center());
        });
    }

    QString clickTab(QWidget* widget, int index) {
        auto* tabs = qobject_cast<QTabWidget*>(widget);
        QPointer<QTabBar> bar = tabs ? tabs->findChild<QTabBar*>() : nullptr;
        if (!bar || index < 0 || index >= bar->count())
            return QStringLiteral("error no tab %1").arg(index);
        return later(bar, [bar, index] { clickIn(bar, bar->tabRect(index).center()); });
    }

    QString onCell(const QString& verb, QTableWidget* grid, const QString& place) {
        if (!grid)
            return QStringLiteral("error not a grid");
        const int line = place.section(QLatin1Char(' '), 0, 0).toInt();
        const int col = place.section(QLatin1Char(' '), 1, 1).toInt();
        if (line < 1 || col < 1) {
            if (line == 0 && col >= 1 && grid->horizontalHeaderItem(col - 1))
                return QStringLiteral("ok ") + escaped(grid->horizontalHeaderItem(col - 1)->text());
            return QStringLiteral("error no data cell ") + place;
        }
        const QModelIndex cell = gridCell(grid, line, col);
        if (!cell.isValid())
            return QStringLiteral("error no cell ") + place;
        if (verb == QLatin1String("cell"))
            return QStringLiteral("ok ") + escaped(cell.data().toString());
        const Qt::MouseButton button =
            place.section(QLatin1Char(' '), 2, 2) == QLatin1String("right") ? Qt::RightButton
                                                                            : Qt::LeftButton;
        QPointer<QTableWidget> target = grid;
        return later(grid, [target, cell, button] {
            target->scrollTo(cell);
            QTest::mouseClick(target->viewport(), button, Qt::NoModifier,
                              target->visualRect(cell).center());
        });
    }

    QString onNode(QPointer<QTreeWidget> tree, const QString& place) {
        const int n = place.section(QLatin1Char(' '), 0, 0).toInt();
        const QString how = place.section(QLatin1Char(' '), 1, 1);
        const QList<QTreeWidgetItem*> nodes = treeNodes(tree);
        if (n < 1 || n > nodes.size())
            return QStringLiteral("error no node ") + place;
        const Qt::MouseButton button =
            how == QLatin1String("right") ? Qt::RightButton : Qt::LeftButton;
        const Qt::KeyboardModifiers modifiers =
            how == QLatin1String("ctrl") ? Qt::ControlModifier : Qt::NoModifier;
        QTreeWidgetItem* node = nodes[n - 1];
        return later(tree, [tree, node, button, modifiers] {
            tree->scrollToItem(node);
            const QRect row = tree->visualItemRect(node);
            if (row.isEmpty()) {
                qWarning("operator driver: the node %s is not shown", qPrintable(node->text(0)));
                return;
            }
            QTest::mouseClick(tree->viewport(), button, modifiers, row.center());
        });
    }

    QString onKey(QPointer<QWidget> widget, const QString& key) {
        static const QMap<QString, Qt::Key> keys = {{QStringLiteral("Up"), Qt::Key_Up},
                                                    {QStringLiteral("Down"), Qt::Key_Down},
                                                    {QStringLiteral("Left"), Qt::Key_Left},
                                                    {QStringLiteral("Right"), Qt::Key_Right},
                                                    {QStringLiteral("Delete"), Qt::Key_Delete}};
        if (!keys.contains(key))
            return QStringLiteral("error unknown key ") + key;
        const Qt::Key k = keys.value(key);
        return later(widget, [widget, k] {
            widget->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(widget, k);
        });
    }

    QString onGrab(QWidget* widget, const QString& path) {
        QWidget* window = widget->window();
        QScreen* screen = window->screen();
        if (!screen || !window->windowHandle())
            return QStringLiteral("error no screen");
        const QPoint at = widget->mapTo(window, QPoint(0, 0));
        const QPixmap shown =
            screen->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height());
        if (shown.isNull() || !shown.save(path, "PNG"))
            return QStringLiteral("error cannot grab ") + widget->objectName();
        return QStringLiteral("ok %1x%2").arg(shown.width()).arg(shown.height());
    }

    QString onAccessible(QWidget* widget) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        if (!face)
            return QStringLiteral("error not accessible ") + widget->objectName();
        const bool invisible = face->state().invisible;
        return QStringLiteral("ok ") + escaped(face->text(QAccessible::Name)) +
               QStringLiteral("\t") +
               (invisible ? QStringLiteral("invisible") : QStringLiteral("shown"));
    }

    QString onItem(const QString& spec) {
        QAction* item = findAction(spec);
        if (!item)
            item = findMenu(spec);
        if (!item)
            return QStringLiteral("error no menu item ") + spec;
        return QStringLiteral("ok visible=%1 enabled=%2 checked=%3")
            .arg(int(item->isVisible()))
            .arg(int(item->isEnabled()))
            .arg(int(item->isChecked()));
    }

    QString onMenu(const QString& command) {
        const QString spec = command.section(QLatin1Char(' '), 0, 0);
        const int pauseMs = command.section(QLatin1Char(' '), 1, 1).toInt();
        QPointer<QAction> item = findAction(spec);
        if (!item)
            return QStringLiteral("error no menu item ") + spec;
        QList<QMenu*> chain;
        // Up to the menu on the bar (a bar too narrow for its menus also keeps them in a popup).
        for (QMenu* menu = menuOf(item); menu != nullptr; menu = menuOf(menu->menuAction())) {
            chain.prepend(menu);
            if (menuBarOf(menu->menuAction()) != nullptr)
                break;
        }
        QPointer<QMenuBar> bar = chain.isEmpty() ? nullptr : menuBarOf(chain.first()->menuAction());
        if (!bar)
            return QStringLiteral("error not in a menu bar ") + spec;
        return later(bar, [bar, chain, item, pauseMs] {
            if (bar && item)
                pickMenuItem(bar, chain, item, pauseMs);
        });
    }

    QString fileName(const QString& name) {
        QFileDialog* dialog = fileDialog();
        QPointer<QLineEdit> box =
            dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!box)
            return QStringLiteral("error no file dialog");
        return later(box, [box, name] {
            if (name.isEmpty()) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            clickIn(box, box->rect().center());
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, name);
            QTest::keyClick(box, Qt::Key_Return);
        });
    }

    QString answerBox(const QString& caption) {
        QMessageBox* box = messageBox();
        if (!box)
            return QStringLiteral("error no message box");
        for (QAbstractButton* button : box->buttons()) {
            if (withoutAccelerator(button->text()) != caption)
                continue;
            QPointer<QAbstractButton> target = button;
            return later(button, [target] { clickIn(target, target->rect().center()); });
        }
        return QStringLiteral("error no button ") + caption;
    }

    /// The random operator's commands; nothing when `verb` is none of them.
    std::optional<QString> onOperator(const QString& verb, const QString& rest) {
        if (verb == QLatin1String("screen"))
            return QStringLiteral("ok ") + escaped(screenEntries().join(QLatin1Char('\n')));
        if (verb == QLatin1String("press")) {
            const std::optional<Qt::Key> key = namedKey(rest);
            QPointer<QWidget> widget = keyTarget();
            if (!key || !widget)
                return QStringLiteral("error no key or no window for ") + rest;
            return later(widget, [widget, key] { QTest::keyClick(widget, *key); });
        }
        if (verb == QLatin1String("popup"))
            return onPopup(rest);
        if (verb == QLatin1String("push")) {
            QPointer<QAbstractButton> button = buttonCaptioned(rest);
            if (!button)
                return QStringLiteral("error no button ") + rest;
            return later(button, [button] { clickIn(button, button->rect().center()); });
        }
        if (verb == QLatin1String("resize")) {
            QPointer<QWidget> main = findControl(QStringLiteral("MainForm"));
            const QSize size(rest.section(QLatin1Char(' '), 0, 0).toInt(),
                             rest.section(QLatin1Char(' '), 1, 1).toInt());
            if (!main || size.isEmpty())
                return QStringLiteral("error no main window or no size ") + rest;
            return later(main, [main, size] {
                main->setWindowState(Qt::WindowNoState);
                main->resize(size);
            });
        }
        if (verb != QLatin1String("clickat") && verb != QLatin1String("cellclick") &&
            verb != QLatin1String("nodeclick") && verb != QLatin1String("typein"))
            return std::nullopt;
        const QString name = rest.section(QLatin1Char(' '), 0, 0);
        QPointer<QWidget> widget = findControl(name);
        if (!widget)
            return QStringLiteral("error no control ") + name;
        const QStringList words = rest.split(QLatin1Char(' '));
        if (verb == QLatin1String("typein")) {
            const std::optional<Qt::Key> key = namedKey(words.value(1));
            const QString text = rest.section(QLatin1Char(' '), 2);
            return later(widget, [widget, key, text] {
                clickIn(widget, widget->rect().center());
                QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
                typeText(widget, text);
                if (key)
                    QTest::keyClick(widget, *key);
            });
        }
        if (verb == QLatin1String("clickat")) {
            const QString how = words.value(3);
            return later(widget, [widget, words, how] {
                const QPoint at(widget->width() * words.value(1).toInt() / 1000,
                                widget->height() * words.value(2).toInt() / 1000);
                pressAt(widget, at, how);
            });
        }
        if (verb == QLatin1String("cellclick")) {
            QPointer<QTableWidget> grid = qobject_cast<QTableWidget*>(widget);
            const QModelIndex cell =
                grid ? gridCell(grid, words.value(1).toInt(), words.value(2).toInt()) : QModelIndex();
            if (!cell.isValid())
                return QStringLiteral("error no cell ") + rest;
            return later(grid, [grid, cell] {
                grid->scrollTo(cell);
                pressAt(grid->viewport(), grid->visualRect(cell).center(), QStringLiteral("double"));
            });
        }
        QPointer<QTreeWidget> tree = qobject_cast<QTreeWidget*>(widget);
        const QList<QTreeWidgetItem*> nodes = tree ? treeNodes(tree) : QList<QTreeWidgetItem*>();
        const int n = words.value(1).toInt();
        if (n < 1 || n > nodes.size())
            return QStringLiteral("error no node ") + rest;
        QTreeWidgetItem* node = nodes[n - 1];
        return later(tree, [tree, node] {
            tree->scrollToItem(node);
            const QRect row = tree->visualItemRect(node);
            if (!row.isEmpty())
                pressAt(tree->viewport(), row.center(), QStringLiteral("double"));
        });
    }

    static void pressAt(QWidget* widget, QPoint at, const QString& how) {
        if (how == QLatin1String("double"))
            QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
        else
            QTest::mouseClick(widget,
                              how == QLatin1String("right") ? Qt::RightButton : Qt::LeftButton,
                              Qt::NoModifier, at);
    }

    QString onPopup(const QString& spec) {
        QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return QStringLiteral("error no popup menu");
        QPointer<QAction> item;
        for (QAction* action : menu->actions())
            if (actionSpec(action) == spec)
                item = action;
        if (!item)
            return QStringLiteral("error no popup item ") + spec;
        return later(menu, [menu, item] {
            for (qsizetype step = 0; step <= menu->actions().size() && item &&
                                     menu->activeAction() != item;
                 ++step)
                QTest::keyClick(menu, Qt::Key_Down);
            if (menu && item && menu->activeAction() == item)
                QTest::keyClick(menu, Qt::Key_Return);
            else if (menu)
                menu->close();
        });
    }

    struct Act {
        QPointer<QWidget> target;
        std::function<void()> run;
        QDeadlineTimer deadline;
    };

    QLocalSocket* socket_;
    std::deque<Act> acts_;
    int idleWaiters_ = 0;
};

void startDriver() {
    QString path = qEnvironmentVariable("SPECTRANE_OPERATOR_SOCKET");
    if (path.isEmpty())
        return;
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (program != QLatin1String("spectrane"))
        path += QLatin1Char('.') + program;
    // Once the application is whole: the first turn of its event loop.
    QMetaObject::invokeMethod(
        qApp,
        [path] {
            if (const QString faults = qEnvironmentVariable("SPECTRANE_WINDOW_FAULTS");
                !faults.isEmpty())
                windowLook = new WindowLook(faults);
            auto* server = new QLocalServer(qApp);
            QLocalServer::removeServer(path);
            if (!server->listen(path)) {
                qWarning("operator driver: cannot listen on %s: %s", qPrintable(path),
                         qPrintable(server->errorString()));
                return;
            }
            QObject::connect(server, &QLocalServer::newConnection, server, [server] {
                while (QLocalSocket* socket = server->nextPendingConnection())
                    new Session(socket);
            });
        },
        Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)
