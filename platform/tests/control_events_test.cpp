// The events of the control stand-ins: a control raises an event only where the original one
// would. Filling a list, adding a tab, setting a caption or filling a grid raises nothing; a
// value set by the program raises the first event (Change) only; the second (Click) is the
// operator's.

#include "platform/flex_grid.h"
#include "platform/ss_tab.h"
#include "platform/xp_controls.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// The expected states depend on this order: index 1 is "10" and index 2 is "20". Moving an entry
// would change the strings expected from entry().
const QStringList Voci = {"AUTO", "10", "20"};

/// One of each control on a shown window, every event written into one log as
/// "control:Event", in the order the events come.
struct Banco {
    // Must stay the first member. The control pointers below are initialised in declaration order,
    // and add() parents each control to this window, which therefore has to be constructed
    // already.
    QWidget window;
    std::string log;
    // The window owns the controls through Qt's parent link, so the raw pointers are not deleted
    // here. The second argument is the top edge in pixels; the tops leave room between the 25
    // pixel high controls, so a click meant for one does not land on another.
    XPCombo* combo = add<XPCombo>("combo", 10);
    XPCombo* edit = add<XPCombo>("edit", 40);
    XPList* list = add<XPList>("list", 70);
    XPText* text = add<XPText>("text", 150);
    XPCheck* check = add<XPCheck>("check", 180);
    XPOption* opt0 = add<XPOption>("opt0", 210);
    XPOption* opt1 = add<XPOption>("opt1", 240);
    XPButton* button = add<XPButton>("button", 270);
    SSTab* tabs = add<SSTab>("tabs", 300);
    FlexGrid* grid = add<FlexGrid>("grid", 400);

    // Heights and the editable mode are set before the signals are connected, so nothing raised by
    // this set-up reaches the log. The window is shown last, with its layout complete.
    Banco() {
        window.resize(400, 600);
        edit->setEditable(true);
        // Replaces the 25 pixels given by add(). The list then ends at 140, above the text box at
        // 150; likewise the tabs end at 390, above the grid at 400.
        list->setFixedHeight(70);
        tabs->setFixedHeight(90);
        grid->setFixedHeight(150);
        for (XPCombo* c : {combo, edit})
            note(c, &XPCombo::Change, "Change"), note(c, &XPCombo::Click, "Click");
        note(list, &XPList::Change, "Change"), note(list, &XPList::Click, "Click");
        note(text, &XPText::Change, "Change"), note(text, &XPText::Click, "Click");
        note(check, &XPCheck::Change, "Change"), note(check, &XPCheck::Click, "Click");
        for (XPOption* o : {opt0, opt1})
            note(o, &XPOption::Change, "Change"), note(o, &XPOption::Click, "Click");
        note(button, &XPButton::Click, "Click");
        // SSTab passes the index of the tab that was left, and it is written straight after the
        // event name: going from tab 0 to tab 2 logs "tabs:Click0 ", not the new index.
        QObject::connect(tabs, &SSTab::Click, [this](int previous) {
            log += "tabs:Click" + std::to_string(previous) + " ";
        });
        note(grid, &FlexGrid::Click, "Click"), note(grid, &FlexGrid::DblClick, "DblClick");
        // The signal carries the key as int&, so a slot could change it. This one leaves it as it
        // is and only logs the event.
        QObject::connect(grid, &FlexGrid::KeyPress, [this](int&) { log += "grid:KeyPress "; });
        window.show();
    }

    // Runs from the member initialisers, so it may use only members declared before the controls.
    // The object name set here is what note() later writes before the colon.
    template <typename C> C* add(const char* name, int top) {
        auto* c = new C(&window);
        c->setObjectName(name);
        c->setGeometry(10, top, 300, 25);
        return c;
    }
    // The name is read once, at connection time, and copied into the slot, so the control must
    // already have its name. The trailing space separates entries and is therefore part of the
    // expected strings.
    template <typename C, typename Signal> void note(C* c, Signal signal, const char* event) {
        const std::string name = c->objectName().toStdString();
        QObject::connect(c, signal, [this, name, event] { log += name + ":" + event + " "; });
    }
    // Captions are the indexes as text: n = 3 gives "0", "1" and "2". Tab 0 is then the selected
    // one, which the SSTab cases take as their start.
    void tabsNamed(int n) {
        for (int i = 0; i < n; ++i)
            tabs->addTab(new QWidget, QString::number(i));
    }
    // Big enough for the cells that the grid cases address: (1,1), (2,3) and (3,2).
    void grid5x4() {
        grid->SetRows(5);
        grid->SetCols(4);
    }
};

// Shows index and text together, because they can disagree in an editable combo: "-1 '30'" is a
// typed text with no entry chosen, while "-1 ''" is nothing at all.
std::string entry(const QComboBox* c) {
    return std::to_string(c->currentIndex()) + " '" + c->currentText().toStdString() + "'";
}

std::string row(const XPList* l) {
    return std::to_string(l->currentRow());
}

// One row of the table. The test runs prima, empties the log, runs azione, then compares the log
// with eventi and the result of stato with statoAtteso.
struct Caso {
    const char* nome;
    std::function<void(Banco&)> prima; // the state before, its events not counted
    std::function<void(Banco&)> azione;
    // The whole log, in order and with the space after each event. An empty string demands that
    // the action raise nothing.
    std::string eventi;
    // A case that gives no state function yields an empty string here, which equals the default
    // statoAtteso, so its state check passes without saying anything about the control.
    std::function<std::string(Banco&)> stato = [](Banco&) { return std::string(); };
    std::string statoAtteso = std::string();
};

// Each case gets a fresh Banco, so the order of the rows has no influence on the results and a new
// case can go anywhere in its group.
const std::vector<Caso> casi = {
    // XPCombo
    {"a list filled has no entry chosen", [](Banco&) {}, [](Banco& b) { b.combo->addItems(Voci); },
     "", [](Banco& b) { return entry(b.combo); }, "-1 ''"},
    {"a list refilled after a choice has none",
     [](Banco& b) {
         b.combo->addItems(Voci);
         b.combo->setCurrentIndex(1);
     },
     [](Banco& b) {
         // A plain QComboBox that is not editable selects entry 0 when entries are added to an
         // empty list. The expected "-1 ''" requires that this does not happen, neither by index
         // nor by text.
         b.combo->clear();
         b.combo->addItems(Voci);
     },
     "", [](Banco& b) { return entry(b.combo); }, "-1 ''"},
    {"an entry added before the chosen one keeps the choice",
     [](Banco& b) {
         b.combo->addItems(Voci);
         // "10" is chosen at index 1. Inserting "5" at 0 pushes it to index 2, and this shift of
         // the index must not count as a Change.
         b.combo->setCurrentIndex(1);
     },
     [](Banco& b) { b.combo->insertItem(0, "5"); }, "", [](Banco& b) { return entry(b.combo); },
     "2 '10'"},
    {"removing the chosen entry leaves none",
     [](Banco& b) {
         b.combo->addItems(Voci);
         b.combo->setCurrentIndex(1);
     },
     [](Banco& b) { b.combo->removeItem(1); }, "", [](Banco& b) { return entry(b.combo); },
     "-1 ''"},
    {"ListIndex set by the program", [](Banco& b) { b.combo->addItems(Voci); },
     [](Banco& b) { b.combo->setCurrentIndex(2); }, "combo:Change ",
     [](Banco& b) { return entry(b.combo); }, "2 '20'"},
    {"ListIndex set while blocked",
     [](Banco& b) {
         b.combo->addItems(Voci);
         // Blocking silences the Change that the same call raises in the case above. No state is
         // given, so this row checks the events only.
         b.combo->setBlocked(true);
     },
     [](Banco& b) { b.combo->setCurrentIndex(2); }, ""},
    {"the operator's arrow key on a combo",
     [](Banco& b) {
         b.combo->addItems(Voci);
         b.combo->setCurrentIndex(1);
         // Gives the combo the keyboard focus before the key is sent. Down then moves from index 1
         // to 2, and the log must show Change before Click.
         b.combo->setFocus();
     },
     [](Banco& b) { QTest::keyClick(b.combo, Qt::Key_Down); }, "combo:Change combo:Click ",
     [](Banco& b) { return entry(b.combo); }, "2 '20'"},
    {"an editable combo filled keeps its text", [](Banco& b) { b.edit->setEditText("30"); },
     [](Banco& b) { b.edit->addItems(Voci); }, "", [](Banco& b) { return entry(b.edit); },
     "-1 '30'"},
    {"an editable combo emptied empties its text",
     [](Banco& b) {
         b.edit->addItems(Voci);
         // Selecting entry 0 puts "AUTO" into the edit field, so the case can show that clear()
         // removes the text as well as the entries.
         b.edit->setCurrentIndex(0);
     },
     [](Banco& b) { b.edit->clear(); }, "", [](Banco& b) { return entry(b.edit); }, "-1 ''"},
    {"a new selection of an editable combo raises one Change",
     [](Banco& b) { b.edit->addItems(Voci); }, [](Banco& b) { b.edit->setCurrentIndex(1); },
     "edit:Change "},
    {"typing into an editable combo", [](Banco& b) { b.edit->addItems(Voci); },
     [](Banco& b) { QTest::keyClicks(b.edit->lineEdit(), "30"); }, "edit:Change edit:Change ",
     [](Banco& b) { return entry(b.edit); }, "-1 '30'"},
    {"a listed name typed and the focus gone elsewhere",
     [](Banco& b) {
         b.edit->addItems(Voci);
         b.edit->setFocus();
         // The two Changes from typing come before the log is cleared. The text now equals entry
         // 1, yet leaving the box must neither select that entry nor raise an event: the index
         // stays -1.
         QTest::keyClicks(b.edit->lineEdit(), "10");
     },
     [](Banco& b) { b.text->setFocus(); }, "", [](Banco& b) { return entry(b.edit); },
     "-1 '10'"},

    // XPList
    {"a list box filled has no current entry", [](Banco&) {},
     [](Banco& b) { b.list->addItems(Voci); }, "", [](Banco& b) { return row(b.list); }, "-1"},
    {"the focus coming to a list box picks no entry", [](Banco& b) { b.list->addItems(Voci); },
     [](Banco& b) { b.list->setFocus(Qt::TabFocusReason); }, "",
     [](Banco& b) { return row(b.list); }, "-1"},
    {"a list box row set by the program", [](Banco& b) { b.list->addItems(Voci); },
     [](Banco& b) { b.list->setCurrentRow(1); }, "list:Change "},
    {"a list box row set while blocked",
     [](Banco& b) {
         b.list->addItems(Voci);
         b.list->setBlocked(true);
     },
     [](Banco& b) { b.list->setCurrentRow(1); }, ""},
    {"removing the current row leaves none",
     [](Banco& b) {
         b.list->addItems(Voci);
         // Row 1 is current when it is taken out, and the expected -1 means that the selection
         // does not pass to a neighbour. takeItem() hands the item over to the caller, hence the
         // delete in the action.
         b.list->setCurrentRow(1);
     },
     [](Banco& b) { delete b.list->takeItem(1); }, "", [](Banco& b) { return row(b.list); }, "-1"},
    {"emptying a list box",
     [](Banco& b) {
         b.list->addItems(Voci);
         b.list->setCurrentRow(1);
     },
     [](Banco& b) { b.list->clear(); }, "", [](Banco& b) { return row(b.list); }, "-1"},
    {"the operator's press on an entry", [](Banco& b) { b.list->addItems(Voci); },
     [](Banco& b) {
         // An item view receives its mouse events on the viewport, and visualItemRect() is in
         // viewport coordinates, so both must refer to the same widget. Item 2 is "20".
         QTest::mouseClick(b.list->viewport(), Qt::LeftButton, {},
                           b.list->visualItemRect(b.list->item(2)).center());
     },
     "list:Change list:Click ", [](Banco& b) { return row(b.list); }, "2"},
    {"the operator's arrow key on a list box",
     [](Banco& b) {
         b.list->addItems(Voci);
         // Starts on the last row so that Up has a row to go to, from 2 to 1. At row 0 the key
         // would change nothing.
         b.list->setCurrentRow(2);
         b.list->setFocus();
     },
     [](Banco& b) { QTest::keyClick(b.list, Qt::Key_Up); }, "list:Change list:Click "},

    // XPText
    {"a text set by the program", [](Banco&) {}, [](Banco& b) { b.text->setText("100"); },
     "text:Change "},
    {"a text set while blocked", [](Banco& b) { b.text->setBlocked(true); },
     [](Banco& b) { b.text->setText("100"); }, ""},
    {"the operator's typing", [](Banco& b) { b.text->setFocus(); },
     [](Banco& b) { QTest::keyClicks(b.text, "5"); }, "text:Change text:Click "},

    {"a text set by the program after the operator typed",
     [](Banco& b) {
         b.text->setFocus();
         // Leaves the box already edited by the operator. The later setText() must still count as
         // the program's, so a Change without a Click is expected.
         QTest::keyClicks(b.text, "5");
     },
     [](Banco& b) { b.text->setText("1"); }, "text:Change "},

    // XPCheck and XPOption
    {"a caption set on a check box", [](Banco&) {}, [](Banco& b) { b.check->setText("Coupled"); },
     ""},
    {"a check box set by the program", [](Banco&) {}, [](Banco& b) { b.check->setChecked(true); },
     "check:Change "},
    {"the operator's click on a check box",
     [](Banco& b) {
         b.check->setText("Coupled");
         // Shrinks the check box from the 300 pixels of add() to the size of its caption, so that
         // the centre of its rectangle falls on the part that takes clicks.
         b.check->adjustSize();
     },
     [](Banco& b) { QTest::mouseClick(b.check, Qt::LeftButton, {}, b.check->rect().center()); },
     "check:Change check:Click "},
    {"a check box set while blocked", [](Banco& b) { b.check->setBlocked(true); },
     [](Banco& b) { b.check->setChecked(true); }, ""},
    {"the operator's space on a check box", [](Banco& b) { b.check->setFocus(); },
     [](Banco& b) { QTest::keyClick(b.check, Qt::Key_Space); }, "check:Change check:Click "},
    {"the operator's space on a blocked check box",
     [](Banco& b) {
         // Blocking holds back the Change only. The operator's Click still comes, unlike in the
         // case where the program sets the value and nothing is logged.
         b.check->setBlocked(true);
         b.check->setFocus();
     },
     [](Banco& b) { QTest::keyClick(b.check, Qt::Key_Space); }, "check:Click "},
    {"a caption set on an option", [](Banco&) {}, [](Banco& b) { b.opt0->setText("ON"); }, ""},
    {"an option set by the program", [](Banco& b) { b.opt1->setChecked(true); },
     [](Banco& b) { b.opt0->setChecked(true); }, "opt1:Change opt0:Change "},
    {"the operator's choice of an option",
     [](Banco& b) {
         // With opt1 on, choosing opt0 also switches opt1 off. Both report a Change, opt1 first,
         // but only the option that was pressed reports a Click.
         b.opt1->setChecked(true);
         b.opt0->setText("ON");
         b.opt0->adjustSize();
     },
     [](Banco& b) { QTest::mouseClick(b.opt0, Qt::LeftButton, {}, b.opt0->rect().center()); },
     "opt1:Change opt0:Change opt0:Click "},

    // XPButton
    {"a caption set on a button", [](Banco&) {}, [](Banco& b) { b.button->setText("OK"); }, ""},
    {"the operator's press of a button", [](Banco& b) { b.button->setText("OK"); },
     [](Banco& b) { QTest::mouseClick(b.button, Qt::LeftButton); }, "button:Click "},

    // SSTab
    {"tabs added", [](Banco&) {}, [](Banco& b) { b.tabsNamed(3); }, "",
     [](Banco& b) { return std::to_string(b.tabs->currentIndex()); }, "0"},
    {"a tab caption set", [](Banco& b) { b.tabsNamed(3); },
     [](Banco& b) { b.tabs->setTabText(1, "Sweep"); }, ""},
    {"another tab set by the program", [](Banco& b) { b.tabsNamed(3); },
     [](Banco& b) { b.tabs->setCurrentIndex(2); }, "tabs:Click0 "},
    {"the tab already selected set again", [](Banco& b) { b.tabsNamed(3); },
     [](Banco& b) { b.tabs->setCurrentIndex(0); }, ""},
    {"the selected tab removed",
     [](Banco& b) {
         b.tabsNamed(3);
         // The Click raised by this selection is dropped with the log. Removing tab 1 then forces
         // the selection elsewhere, and that move must stay silent.
         b.tabs->setCurrentIndex(1);
     },
     [](Banco& b) { b.tabs->removeTab(1); }, ""},
    {"the operator's click on a tab", [](Banco& b) { b.tabsNamed(3); },
     [](Banco& b) {
         // The click goes to the tab bar, since tabRect() is in the bar's own coordinates. Tab 1
         // is pressed; the 0 in the expected event is the tab left behind.
         QTabBar* bar = b.tabs->tabBar();
         QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
     },
     "tabs:Click0 "},

    // FlexGrid
    {"a grid filled and its cell moved", [](Banco&) {},
     [](Banco& b) {
         // Sizing the grid is part of the action here, not of the preparation, so its silence is
         // checked along with that of the cell calls below.
         b.grid5x4();
         b.grid->SetTextMatrix(1, 1, "150");
         b.grid->SetRow(2);
         b.grid->SetCol(3);
         b.grid->SetText("x");
         b.grid->Clear();
     },
     ""},
    {"the operator's click on a cell", [](Banco& b) { b.grid5x4(); },
     [](Banco& b) {
         // CellRect() takes the row first and then the column, and its rectangle is used in
         // viewport coordinates. The click must make row 3, column 2 the current cell, read back
         // as "3,2".
         QTest::mouseClick(b.grid->viewport(), Qt::LeftButton, {}, b.grid->CellRect(3, 2).center());
     },
     "grid:Click ",
     [](Banco& b) { return std::to_string(b.grid->Row()) + "," + std::to_string(b.grid->Col()); },
     "3,2"},
};

// The two EXPECT checks let the remaining cases run after a failure, and the trace names the case
// concerned.
TEST(ControlEvents, RaisedOnlyWhereTheOriginalControlRaisesThem) {
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Banco b;
        // Mouse and key events need a window that is really on screen. If it does not appear, the
        // ASSERT ends the whole table, not just this case.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.window));
        c.prima(b);
        // Drops what prima raised, so that eventi describes the action alone.
        b.log.clear();
        c.azione(b);
        EXPECT_EQ(b.log, c.eventi);
        EXPECT_EQ(c.stato(b), c.statoAtteso);
    }
}

} // namespace
