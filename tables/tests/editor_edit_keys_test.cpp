// The table editor's keys and events with real key and mouse events on the window: the Enter
// sequence (commit, sort, follow the entry, move on), the Shift moves, the loss of focus that
// commits and follows the click, the keypad of the double click, the scroll and the negate
// gesture.

#include "core/globals.h"
#include "core/keypad.h"
#include "core/load_save_rec.h"
#include "platform/flex_grid.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_controls.h"
#include "shell/main_controls.h"
#include "tables/editor/box_placement.h"
#include "tables/editor/edit_keys.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
#include "tables/tests/editor_fixture.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace tables {
namespace {

using platform::testing::fakeDialogs;
using testing::Punto;

/// Records the layout it was opened with and closes without a value.
class KeypadAnnullato : public core::Keypad {
public:
    core::KeypadEntry Show(int16_t layoutCode, QWidget*) override {
        layout = layoutCode;
        unita = core::UnitaTastiera;
        return {};
    }
    int16_t layout = -1;
    QString unita;
};

class EditKeysTest : public testing::EditorTest {
protected:
    void TearDown() override {
        core::setKeypad(nullptr);
        EditorTest::TearDown();
    }

    /// The keys go to the box: the editor opens with the focus in it.
    void apri(int16_t tipo, const std::vector<Punto>& punti, int16_t unita = 1) {
        ASSERT_NO_FATAL_FAILURE(EditorTest::apri(tipo, punti, unita));
        ASSERT_TRUE(box().hasFocus());
    }

    void click(int riga, int colonna, Qt::MouseButton pulsante = Qt::LeftButton,
               Qt::KeyboardModifiers tasti = {}) {
        QTest::mouseClick(grid().viewport(), pulsante, tasti,
                          grid().CellRect(riga, colonna).center());
    }
    /// Clicks the cell, types over the box's text and presses the key.
    void scrivi(int riga, int colonna, const QString& testo, Qt::Key tasto = Qt::Key_Return,
                Qt::KeyboardModifiers modificatori = {}) {
        click(riga, colonna);
        ASSERT_EQ(grid().Row(), riga);
        box().selectAll();
        QTest::keyClicks(&box(), testo);
        QTest::keyClick(&box(), tasto, modificatori);
    }
    void tasto(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(&box(), k, m); }

    std::vector<double> frequenze() const {
        std::vector<double> f;
        for (const auto& v : core::g::FreqTabMTRec.Voci)
            if (v.Frequenza != 0)
                f.push_back(v.Frequenza);
        return f;
    }
    /// The box lies over the cell it edits and shows its text.
    void boxSu(int riga, int colonna) {
        EXPECT_EQ(grid().Row(), riga);
        EXPECT_EQ(grid().Col(), colonna);
        EXPECT_EQ(core::g::RigaTBCella, riga);
        EXPECT_EQ(core::g::ColTBCella, colonna);
        EXPECT_EQ(box().text(), grid().TextMatrix(riga, colonna).trimmed());
    }
};

TEST_F(EditKeysTest, EnterOnANewLimitFrequencyFollowsItToItsSortedRow) {
    apri(0, {{10, 100}, {30, 300}});
    scrivi(3, 1, QStringLiteral("20,5"));
    EXPECT_EQ(frequenze(), (std::vector<double>{10, 20.5, 30}));
    EXPECT_EQ(grid().Rows(), 5);
    EXPECT_TRUE(grid().TextMatrix(4, 1).isEmpty());
    boxSu(2, 2);

    // Level, Enter: on to the frequency of the next row.
    QTest::keyClicks(&box(), QStringLiteral("-12,5"));
    tasto(Qt::Key_Return);
    EXPECT_EQ(voce(1).Livello, -1250);
    boxSu(3, 1);
}

TEST_F(EditKeysTest, EnterOnAFrequencyTableKeepsTheRowAndMovesDown) {
    apri(2, {{10}, {30}});
    scrivi(3, 1, QStringLiteral("20"));
    EXPECT_EQ(frequenze(), (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(grid().Rows(), 5);
    boxSu(4, 1);
}

TEST_F(EditKeysTest, RefusedFrequencyStopsTheSequenceWhereItIs) {
    apri(1, {{10, 100}, {30, 300}});
    fakeDialogs().expectMsgBox(QStringLiteral("Frequency already present"),
                               platform::MsgResult::OK);
    scrivi(2, 1, QStringLiteral("10"));
    EXPECT_EQ(frequenze(), (std::vector<double>{10, 30}));
    EXPECT_EQ(grid().Row(), 2);
    EXPECT_EQ(grid().Col(), 1);
    EXPECT_EQ(box().text(), QStringLiteral("30 "));
    EXPECT_EQ(grid().TextMatrix(2, 1).trimmed(), QStringLiteral("30"));
}

TEST_F(EditKeysTest, ALimitStepIsAPairAndAThirdEqualFrequencyIsRefused) {
    apri(0, {{10, 100}, {30, 300}});
    scrivi(3, 1, QStringLiteral("10"));
    EXPECT_EQ(frequenze(), (std::vector<double>{10, 10, 30}));
    // The second of the pair is the row the box follows.
    boxSu(2, 2);
    EXPECT_EQ(grid().TextMatrix(1, 1), grid().TextMatrix(2, 1));

    fakeDialogs().expectMsgBox(QStringLiteral("No more then two frequencies allowed"),
                               platform::MsgResult::OK);
    scrivi(4, 1, QStringLiteral("10"));
    EXPECT_EQ(frequenze(), (std::vector<double>{10, 10, 30}));
    EXPECT_EQ(grid().Row(), 4);
    EXPECT_EQ(box().text(), QStringLiteral(" "));
}

TEST_F(EditKeysTest, ClearingALevelOrAFrequencyRemovesTheEntry) {
    for (int colonna : {1, 2}) {
        SCOPED_TRACE(colonna);
        apri(1, {{10, 100}, {20, 200}, {30, 300}});
        click(2, colonna);
        box().selectAll();
        tasto(Qt::Key_Delete);
        tasto(Qt::Key_Return);
        EXPECT_EQ(frequenze(), (std::vector<double>{10, 30}));
        EXPECT_EQ(voce(1).Livello, 300);
        // The box lands on the entry that moved up into the row.
        EXPECT_EQ(grid().Row(), 2);
        EXPECT_EQ(box().text(), grid().TextMatrix(2, grid().Col()).trimmed());
        TearDown();
    }
}

TEST_F(EditKeysTest, UnreadableNumberStoresNothingAndMovesNothing) {
    apri(1, {{10, 100}});
    scrivi(1, 1, QStringLiteral("1E400"));
    EXPECT_EQ(voce(0).Frequenza, 10);
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(grid().Col(), 1);
    EXPECT_EQ(box().text(), QStringLiteral("10 "));
}

TEST_F(EditKeysTest, ShiftAndEnterWalkTheCellsBackwards) {
    apri(0, {{10, 100}, {20, 200}});
    // Frequency of row 1: the level of the last row.
    tasto(Qt::Key_Return, Qt::ShiftModifier);
    boxSu(3, 2);
    tasto(Qt::Key_Return, Qt::ShiftModifier);
    boxSu(3, 1);
    // Ctrl and Enter commit and stay.
    click(2, 2);
    box().selectAll();
    QTest::keyClicks(&box(), QStringLiteral("7"));
    tasto(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(voce(1).Livello, 700);
    boxSu(2, 2);
}

TEST_F(EditKeysTest, ShiftMovesWrapAndDropTheTypedText) {
    struct Caso {
        int16_t tipo;
        int riga;
        int colonna;
        Qt::Key tasto;
        Qt::KeyboardModifiers modificatori;
        int rigaDopo;
        int colonnaDopo;
    };
    const auto shift = Qt::ShiftModifier;
    // Five entries: the last row is 6.
    const Caso casi[] = {
        {1, 1, 1, Qt::Key_PageUp, shift, 6, 1},
        {1, 5, 1, Qt::Key_PageUp, shift, 1, 1},
        {1, 6, 2, Qt::Key_PageDown, shift, 1, 2},
        {1, 3, 1, Qt::Key_PageDown, shift, 6, 1},
        {1, 1, 1, Qt::Key_Up, shift, 6, 1},
        {1, 6, 1, Qt::Key_Down, shift, 1, 1},
        {1, 3, 2, Qt::Key_Down, shift, 4, 2},
        {0, 2, 2, Qt::Key_Right, shift, 2, 1},
        {0, 2, 1, Qt::Key_Left, shift, 2, 2},
        {2, 2, 1, Qt::Key_Right, shift, 2, 1},
        {3, 2, 1, Qt::Key_Left, shift, 2, 1},
        // Keys that are not the editor's keep the box's own behaviour.
        {1, 3, 1, Qt::Key_Up, {}, 3, 1},
        {1, 3, 1, Qt::Key_Down, {}, 3, 1},
        {1, 3, 1, Qt::Key_PageDown, {}, 3, 1},
        {1, 3, 1, Qt::Key_Down, Qt::ControlModifier, 3, 1},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(::testing::Message() << caso.tipo << " " << caso.riga << "," << caso.colonna
                                          << " key " << caso.tasto);
        apri(caso.tipo, {{10, 100}, {20, 200}, {30, 300}, {40, 400}, {50, 500}});
        click(caso.riga, caso.colonna);
        const core::FreqTabMTRec prima = core::g::FreqTabMTRec;
        QTest::keyClicks(&box(), QStringLiteral("99"));
        tasto(caso.tasto, caso.modificatori);
        EXPECT_EQ(grid().Row(), caso.rigaDopo);
        EXPECT_EQ(grid().Col(), caso.colonnaDopo);
        EXPECT_EQ(core::g::FreqTabMTRec, prima);
        if (caso.rigaDopo != caso.riga || caso.colonnaDopo != caso.colonna || caso.tipo >= 2)
            boxSu(caso.rigaDopo, caso.colonnaDopo);
        else
            EXPECT_TRUE(box().text().contains(QStringLiteral("99")));
        TearDown();
    }
}

TEST_F(EditKeysTest, ClickElsewhereCommitsFirstAndFollowsTheClickedEntry) {
    apri(0, {{10, 100}, {20, 200}, {30, 300}});
    click(4, 1);
    QTest::keyClicks(&box(), QStringLiteral("5"));
    click(2, 1);
    EXPECT_EQ(frequenze(), (std::vector<double>{5, 10, 20, 30}));
    // The row of 20 is now row 3.
    boxSu(3, 1);
    EXPECT_EQ(box().text(), QStringLiteral("20"));
    EXPECT_TRUE(box().hasFocus());
}

TEST_F(EditKeysTest, LeavingTheBoxByTabCommitsTheCell) {
    apri(1, {{10, 100}, {20, 200}});
    click(1, 2);
    box().selectAll();
    QTest::keyClicks(&box(), QStringLiteral("3,25"));
    tasto(Qt::Key_Tab);
    EXPECT_FALSE(box().hasFocus());
    EXPECT_EQ(voce(0).Livello, 325);
    EXPECT_EQ(grid().TextMatrix(1, 2), QStringLiteral("3.25 "));
    boxSu(1, 2);
}

TEST_F(EditKeysTest, FullListHasNoNewEntryRowAndWrapsFromItsLastRow) {
    std::vector<Punto> punti;
    for (int i = 1; i <= core::FreqTabMTRec::NumVoci; ++i)
        punti.push_back({double(i), int16_t(i)});
    apri(1, punti);
    ASSERT_EQ(grid().Rows(), 203);
    tasto(Qt::Key_PageDown, Qt::ShiftModifier);
    boxSu(202, 1);
    // A frequency above all others stays in the last row.
    box().selectAll();
    QTest::keyClicks(&box(), QStringLiteral("500"));
    tasto(Qt::Key_Return);
    EXPECT_EQ(voce(201).Frequenza, 500);
    boxSu(202, 2);
    tasto(Qt::Key_Return);
    boxSu(1, 1);
}

TEST_F(EditKeysTest, LossOfFocusWithANumberBeyondTheSingleRangeRestoresTheBox) {
    apri(1, {{10, 100}, {20, 200}});
    click(1, 1);
    box().selectAll();
    QTest::keyClicks(&box(), QStringLiteral("1E39"));
    editor->CMBExitFT->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(voce(0).Frequenza, 10);
    EXPECT_EQ(box().text(), QStringLiteral("10 "));
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(grid().Col(), 1);
}

TEST_F(EditKeysTest, ScrollKeepsAnEditInProgressAndSkipsAnUnchangedBox) {
    std::vector<Punto> punti;
    for (int i = 1; i <= 40; ++i)
        punti.push_back({double(i), int16_t(i * 10)});
    apri(1, punti);
    const int visibili = DetNumRigheVisibiliTab(*editor);
    ASSERT_LT(visibili, 40);

    // Unchanged: the box follows its row out of view and the next loss of focus does nothing.
    grid().verticalScrollBar()->setValue(1);
    EXPECT_TRUE(editor->SaltaLostFocusTB);
    EXPECT_FALSE(box().isVisible());
    grid().verticalScrollBar()->setValue(0);
    EXPECT_TRUE(box().isVisible());
    // Twips kept in pixels: within half a pixel.
    EXPECT_NEAR(shell::twips::Top(&box()), shell::twips::Top(&grid()) + grid().RowHeight(1) + 45,
                8);

    // An edit in progress stays in the box through the scroll and is committed on leaving.
    click(2, 2);
    box().selectAll();
    QTest::keyClicks(&box(), QStringLiteral("8"));
    grid().verticalScrollBar()->setValue(1);
    grid().verticalScrollBar()->setValue(0);
    EXPECT_FALSE(editor->SaltaLostFocusTB);
    EXPECT_EQ(box().text(), QStringLiteral("8"));
    ASSERT_TRUE(box().hasFocus());
    editor->CMBExitFT->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(voce(1).Livello, 800);
}

TEST_F(EditKeysTest, DoubleClickOpensTheKeypadOfTheCellThenCommits) {
    struct Caso {
        int16_t tipo;
        int colonna;
        int16_t layout;
        const char* unita;
    };
    const Caso casi[] = {
        {1, 2, 3, ""}, {1, 1, 0, ""}, {0, 2, 5, "dBm"}, {0, 1, 0, ""}, {2, 1, 0, ""},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(::testing::Message() << caso.tipo << " col " << caso.colonna);
        apri(caso.tipo, {{10, 100}, {20, 200}}, 0);
        KeypadAnnullato keypad;
        core::setKeypad(&keypad);
        click(1, caso.colonna);
        QTest::mouseDClick(&box(), Qt::LeftButton);
        EXPECT_EQ(keypad.layout, caso.layout);
        if (caso.layout == 5) {
            EXPECT_EQ(keypad.unita, QString::fromLatin1(caso.unita));
        }
        EXPECT_EQ(frequenze(), (std::vector<double>{10, 20}));
        // The unchanged text is committed and the Enter moves on.
        EXPECT_NE(std::make_pair(grid().Row(), grid().Col()), std::make_pair(1, caso.colonna));
        TearDown();
    }
}

TEST_F(EditKeysTest, NegateGestureChangesTheSignOfEveryLevel) {
    apri(0, {{10, 4000}, {20, -50}, {30, 0}});
    const QPoint caption = grid().CellRect(0, 2).center();
    QTest::mouseClick(grid().horizontalHeader()->viewport(), Qt::RightButton,
                      Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, caption);
    EXPECT_EQ(voce(0).Livello, -4000);
    EXPECT_EQ(voce(1).Livello, 50);
    EXPECT_EQ(voce(2).Livello, 0);
    EXPECT_EQ(grid().TextMatrix(1, 2), QStringLiteral("-40.00 "));
    EXPECT_EQ(frequenze(), (std::vector<double>{10, 20, 30}));

    // Without all three modifiers the press is only a press.
    QTest::mouseClick(grid().horizontalHeader()->viewport(), Qt::RightButton,
                      Qt::ShiftModifier | Qt::ControlModifier, caption);
    EXPECT_EQ(voce(0).Livello, -4000);
}

} // namespace
} // namespace tables
