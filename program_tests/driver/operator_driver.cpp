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
//   caption CONTROL           the Caption property of a control loaded by its ProgID
//   cell GRID LINE COL        the text of a grid cell (line 0 and column 0 are the headers)
//   lines LIST                the entries of a list (or of the list inside a control), one a
//                             line
//   tree TREE                 the tree's nodes top to bottom, tab-separated, each
//                             "DEPTH BACKGROUND TEXT" (BACKGROUND #rrggbb, or - for none)
//   box                       the text of the message box on screen, empty when none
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
//   menu ITEM[:INDEX]         a click on the menu bar's title, then the arrow keys through each
//                             submenu to the item (the object name of its action), Enter
//                             (lost when it or a menu above it is disabled)
//   answer BUTTON             a click on the message box's button of that caption
//   clicknode TREE N [MOD]    a click on the tree's Nth node (1-based, top to bottom with the
//                             collapsed ones counted), MOD "ctrl" for a Ctrl-click or "right"
//                             for the right button
//   key CONTROL KEY           the key (Up, Down, Left, Right, Delete) pressed and released on the
//                             control, which gets the focus first
// for the file dialogs (open and save):
//   filedialog                the title of the file dialog on screen, empty when none
//   filename TEXT             TEXT typed as the file dialog's file name, Enter; no TEXT:
//                             Escape, the dialog cancelled
// and, for a test only, a stand-in for a subsystem not built yet:
//   enableitem ITEM           enables the menu item, as that subsystem would
//
// Another program started with the driver (the correlation utility that spectrane starts)
// serves the socket path with "." and its program name added.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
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
#include <QPointer>
#include <QRadioButton>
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

/// An item of a menu, or a menu itself as the item of the menu or bar above it.
QAction* findMenuItem(const QString& name) {
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* menu = qobject_cast<QMenu*>(widget);
        if (!menu)
            continue;
        if (menu->objectName() == name)
            return menu->menuAction();
        for (QAction* action : menu->actions())
            if (action->objectName() == name)
                return action;
    }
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
/// next submenu (opened with the right arrow) or to the item (Enter).
void pickMenuItem(QMenuBar* bar, const QList<QMenu*>& chain, QAction* item) {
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
        QTest::keyClick(menu, level + 1 < chain.size() ? Qt::Key_Right : Qt::Key_Return);
    }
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
        if (verb == QLatin1String("enableitem"))
            return onEnableItem(rest);
        if (verb == QLatin1String("filedialog")) {
            QFileDialog* dialog = fileDialog();
            return QStringLiteral("ok ") + (dialog ? escaped(dialog->windowTitle()) : QString());
        }
        if (verb == QLatin1String("filename"))
            return fileName(rest);
        const QString name = rest.section(QLatin1Char(' '), 0, 0);
        const QString argument = rest.section(QLatin1Char(' '), 1);
        QPointer<QWidget> widget = findControl(name);
        if (verb == QLatin1String("shown"))
            return QStringLiteral("ok ") + QString::number(int(widget && widget->isVisible()));
        if (!widget)
            return QStringLiteral("error no control ") + name;
        if (verb == QLatin1String("text"))
            return QStringLiteral("ok ") + escaped(textOf(widget));
        if (verb == QLatin1String("state"))
            return QStringLiteral("ok ") + stateOf(widget);
        if (verb == QLatin1String("caption"))
            return QStringLiteral("ok ") + escaped(widget->property("Caption").toString());
        if (verb == QLatin1String("click"))
            return later(widget, [widget] { clickIn(widget, target(widget)); });
        if (verb == QLatin1String("tab"))
            return clickTab(widget, argument.toInt());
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

    /// A test's stand-in for what a later part of the program enables.
    QString onEnableItem(const QString& name) {
        QAction* item = findMenuItem(name);
        if (!item)
            return QStringLiteral("error no menu item ") + name;
        item->setEnabled(true);
        return QStringLiteral("ok");
    }

    QString onMenu(const QString& spec) {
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
        return later(bar, [bar, chain, item] {
            if (bar && item)
                pickMenuItem(bar, chain, item);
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
