// The archive tree on the running program: measure folders with Sub_Measure sets written byte by
// byte, the tree the Sweeps Archive shows for them, and the operator's clicks, Ctrl-clicks,
// arrows, wheel turns and right-clicks on it, each checked by the marks, the selection and the
// sets the graph draws. Every set has a flat Peak level of its own, so the levels drawn name the
// sets drawn.

#include "archive/selection/result_sets.h"
#include "archive/tests/archive_mode_fixture.h"
#include "archive/tree/display_measure.h"
#include "archive/tree/tree_clicks.h"
#include "archive/tree/tree_state.h"
#include "graph/marker_readout.h"
#include "graph/peak_symbols.h"
#include "graph/scale.h"
#include "graph/sweep_markers.h"
#include "platform/tree_view.h"
#include "scantab/detector_selections.h"
#include "settings/rules/model_texts.h"

#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <set>

namespace archive::testing {
namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;

/// The Peak levels of the segments drawn, as stored.
class LivelliDisegnati final : public TracciatoreArchivio {
public:
    // Counts the levels of both ends of a segment and then passes it on, so the graph is still
    // drawn as it would be without the recorder. Segments in colours other than entries 0 and 6 of
    // ColoreDetRif are drawn but not counted.
    void Segmento(double x1, int16_t l1, double x2, int16_t l2, int32_t colore) override {
        // The levels arrive with OffsetCampioni taken off. Adding it back gives the number written
        // in the set's file, so a set written at -7000 is recorded as -7000 and the tests can
        // compare the two directly.
        const auto offset = int(core::g::ScalaGrafRec.OffsetCampioni);
        if (colore == core::g::ParStandRec.ColoreDetRif[0] ||
            colore == core::g::ParStandRec.ColoreDetRif[6]) {
            // The floor a mast-table group drops to is no set's level.
            for (const int l : {l1 + offset, l2 + offset})
                if (l > No)
                    livelli.insert(l);
        }
        TracciatoreGraficoArchivio().Segmento(x1, l1, x2, l2, colore);
    }
    // It grows until a caller clears it. Being a set, it keeps one entry for a flat trace however
    // many segments it takes, and says nothing about the order of drawing.
    std::set<int> livelli;
};

/// One row 1 to 10 MHz.
Header UnaRiga(const std::function<void(Header&)>& modifica = {}) {
    Header h({{1, 10, 1}});
    // An empty std::function would throw if called. The change runs after the row is in place, so
    // it can set fields of the scan and par blocks.
    if (modifica)
        modifica(h);
    return h;
}

/// Ten points 1 to 10 MHz at one Peak level.
std::vector<Livelli> Piatto(int16_t livello) {
    // One point for each of the frequencies 1, 2 ... 10 of UnaRiga(). The first level is filled
    // and the other five hold No, so a set can be told by a single number.
    return std::vector<Livelli>(10, Livelli{livello, No, No, No, No, No});
}

// A test writes its measure with misuraConSet(), shows it with mostra(), then acts through
// click(), tasto(), rotella() or tastoGrafico(). These four go through disegnato(), so the levels
// they return belong to that one action.
class ArchiveTreeWindowTest : public ArchiveModeTest {
protected:
    void TearDown() override {
        // A test may end, or fail, with the Display Measure window still open; it is closed before
        // the base class takes the rest down. The pointer is null when no window is open.
        if (QWidget* f = FrmSelectNode())
            f->close();
        ArchiveModeTest::TearDown();
    }

    /// A measure of one row 1 to 10 MHz: its main sets at `principale`, and each Sub_Measure
    /// set of `sub` at its own level.
    void misuraConSet(const QString& nome, Header header, int16_t principale,
                      const std::vector<std::pair<QString, int16_t>>& sub) {
        // A failed ASSERT leaves just the function it stands in. The wrapper makes a failure
        // inside misura() end this helper too, before it writes sets for a measure that is not
        // there.
        ASSERT_NO_FATAL_FAILURE(misura(nome, header, {Piatto(principale)}));
        for (const auto& [titolo, livello] : sub)
            ASSERT_TRUE(Scrivi(sweep() + nome + "/Sub_Measure/" + titolo + ".RS0",
                               RecordRS(Piatto(livello))));
    }
    /// The program started, the 80 dB window picked, the measure shown.
    void mostra(const QString& nome) {
        // The recorder goes in once the program has started and before the measure is picked, so
        // the drawing of the measure passes through it.
        ASSERT_NO_FATAL_FAILURE(entra());
        ImpostaTracciatoreArchivio(&disegnati);
        ASSERT_NO_FATAL_FAILURE(ScegliDinamica("80"));
        // Forgets what was drawn while the 80 dB window was picked; from here on the recorder
        // holds what showing the measure draws.
        disegnati.livelli.clear();
        ASSERT_NO_FATAL_FAILURE(scegli(nome));
        ASSERT_TRUE(albero()->isVisible());
    }

    QTreeWidget* albero() const { return mw::TreeViewFileSweep(); }
    // The view numbers its nodes from 1 in the order of creation, groups included; 0 stands for no
    // node.
    platform::TreeView& tv() const { return platform::TreeView::Of(*albero()); }
    std::vector<std::string> testi() const {
        std::vector<std::string> t;
        for (int i = 1; i <= tv().Count(); ++i)
            t.push_back(tv().Text(i).toStdString());
        return t;
    }
    // The marked nodes in rising order. Both colours must match, so a node with the blue ground
    // but another text colour is not counted. The control's own selected item plays no part here.
    std::vector<int> marcati() const {
        std::vector<int> m;
        for (int i = 1; i <= tv().Count(); ++i)
            if (tv().BackColor(i) == BluMarcato && tv().ForeColor(i) == BiancoNodo)
                m.push_back(i);
        return m;
    }
    // The point is in the coordinates of the viewport, where the clicks are sent. A node inside a
    // folded parent has an empty rectangle, which is reported as a failure. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value.
    QPoint centro(int i) const {
        const QRect r = tv().ItemRect(i);
        EXPECT_FALSE(r.isEmpty()) << "node " << i << " is not shown";
        return r.center();
    }
    /// The levels the next action draws.
    std::set<int> disegnato(const std::function<void()>& azione) {
        // Clearing first keeps the levels of earlier actions out. Assesta() runs before the set is
        // read, so what is drawn while it runs still counts as drawn by the action.
        disegnati.livelli.clear();
        azione();
        Assesta();
        return disegnati.livelli;
    }
    std::set<int> click(int i, Qt::KeyboardModifiers mod = {}) {
        // Qt item views take their mouse events on the viewport, not on the widget around it, and
        // centro() gives its point in the same coordinates.
        return disegnato(
            [&] { QTest::mouseClick(albero()->viewport(), Qt::LeftButton, mod, centro(i)); });
    }
    std::set<int> tasto(Qt::Key k) {
        // The focus is set before disegnato() clears the levels, so a redraw caused at once by the
        // focus change is not taken for the key's.
        albero()->setFocus();
        return disegnato([&] { QTest::keyClick(albero(), k); });
    }
    /// One wheel notch over the graph (+120: away from the operator, the next set).
    std::set<int> rotella(int delta) {
        platform::PictureBox* pict = graph::mw::MainPict();
        const QPoint at = pict->rect().center();
        return disegnato([&] {
            // The turn is given as an angle of `delta` with no pixel distance, as a plain notched
            // wheel reports it, and the pointer lies at the middle of the graph.
            QWheelEvent evento(at, pict->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta),
                               Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // Qt handles wheel events from the window system apart from those a program sends. The
            // flag makes this one count as the former, and notify() then delivers it before
            // returning.
            QSpontaneKeyEvent::setSpontaneous(&evento);
            QApplication::instance()->notify(pict, &evento);
        });
    }
    // The same keys as tasto(), but with the focus on the graph, so they reach the picture's
    // handler and not the tree's.
    std::set<int> tastoGrafico(Qt::Key k) {
        platform::PictureBox* pict = graph::mw::MainPict();
        pict->setFocus();
        return disegnato([&] { QTest::keyClick(pict, k); });
    }
    // A copy of the selection, by place in ElencoFileArchivio and not by node: {0, 1, 0, 1} means
    // that entries 1 and 3 are selected, W_01-L1 and W_02-L1 in the LISN measure.
    std::vector<int16_t> selezione() const { return core::g::SelArchivioTab; }

    // The program is handed its address, so it is a member of the fixture, which outlasts the test
    // body and TearDown().
    LivelliDisegnati disegnati;
};

const std::vector<std::pair<QString, int16_t>> PassiLISN = {
    {"W_01-L1", -7000}, {"W_01-N", -6900}, {"W_02-L1", -6800}, {"W_02-N", -6700}};

// The header has to agree with PassiLISN: worst-line mode on, and two worst lines for the titles
// W_01 and W_02.
Header WorstLine() {
    return UnaRiga([](Header& h) {
        h.scan.i16(program_tests::est::ModoWorstLine, 1);
        h.scan.i16(program_tests::est::NumWorstLine, 2);
    });
}

// The clicks form one sequence: each starts from the marks the one before has left, so a step
// cannot be moved or dropped without changing what the next ones expect.
TEST_F(ArchiveTreeWindowTest,
       AWorstLineMeasureGroupsItsLinePassesAndClicksDrawThemAloneOrTogether) {
    misuraConSet("Lisn", WorstLine(), -8000, PassiLISN);
    ASSERT_NO_FATAL_FAILURE(mostra("Lisn"));
    // The group texts end in a blank, which is part of the text compared.
    EXPECT_EQ(testi(), (std::vector<std::string>{"Envelope", "Worst: 1 ", "L1", "N", "Worst: 2 ",
                                                 "L1", "N"}));
    // The list holds sets and no groups, so places and nodes differ: W_02-L1 is entry 3 here but
    // node 6 in the tree.
    EXPECT_EQ(scantab::ElencoFileArchivio,
              QStringList({"Envelope", "W_01-L1", "W_01-N", "W_02-L1", "W_02-N"}));
    EXPECT_EQ(tv().SelectedItem(), 0) << "the marks show through";
    EXPECT_EQ(marcati(), std::vector<int>{1});

    EXPECT_EQ(click(3), std::set<int>{-7000});
    EXPECT_EQ(marcati(), std::vector<int>{3});
    // Node 3 is W_01-L1, entry 1 of the list; entry 0, the envelope, is no longer selected.
    EXPECT_EQ(selezione(), (std::vector<int16_t>{0, 1}));
    // Two blanks stand between the group and the line, here as in the text of the Erase button.
    EXPECT_EQ(CaptionNodoSel, "Worst: 1  L1");

    // A Ctrl-click adds a pass: only the new one is drawn over the graph, both stay selected.
    EXPECT_EQ(click(6, Qt::ControlModifier), std::set<int>{-6800});
    EXPECT_EQ(marcati(), (std::vector<int>{3, 6}));
    EXPECT_EQ(selezione(), (std::vector<int16_t>{0, 1, 0, 1}));
    // Taking one away draws what is left afresh.
    EXPECT_EQ(click(3, Qt::ControlModifier), std::set<int>{-6800});
    EXPECT_EQ(marcati(), std::vector<int>{6});
    // Taking away the last one shows the next node as a plain click does.
    EXPECT_EQ(click(6, Qt::ControlModifier), std::set<int>{-6700});
    EXPECT_EQ(marcati(), std::vector<int>{7});

    // A click on a worst group shows its first member.
    EXPECT_EQ(click(2), std::set<int>{-7000});
    EXPECT_EQ(marcati(), std::vector<int>{3});
}

// marcati() reads the colours stored for a node, but the selected node is painted by the style
// with its selection colours. The pixels on screen are therefore counted here.
TEST_F(ArchiveTreeWindowTest, TheSelectedNodeShowsTheMarkColoursFocusedOrNot) {
    misuraConSet("Lisn", WorstLine(), -8000, PassiLISN);
    ASSERT_NO_FATAL_FAILURE(mostra("Lisn"));
    click(3);
    ASSERT_EQ(marcati(), std::vector<int>{3});
    // Node 3 must be the control's selected item as well as marked, or the pixels would show a
    // plain marked node and prove nothing about the selection.
    ASSERT_EQ(tv().SelectedItem(), 3);
    // Blue behind white text, as the marks are, whether the tree has the focus or not.
    for (const bool fuoco : {true, false}) {
        SCOPED_TRACE(fuoco ? "focused" : "unfocused");
        if (fuoco)
            albero()->setFocus();
        else
            graph::mw::MainPict()->setFocus();
        // Lets the focus change and the repaint it asks for be handled before the row is grabbed.
        QApplication::processEvents();
        const QImage riga = albero()->viewport()->grab(tv().ItemRect(3)).toImage();
        int blu = 0;
        int bianchi = 0;
        for (int y = 0; y < riga.height(); ++y)
            for (int x = 0; x < riga.width(); ++x) {
                // The style may shade its selection a little.
                const QColor c = riga.pixelColor(x, y);
                // Each comparison adds 0 or 1. A pixel of (0, 0, 255) counts as blue and one of
                // (255, 255, 255) as white; a blended edge of the text such as (128, 128, 255)
                // counts as neither.
                blu += c.blue() > 200 && c.red() < 60 && c.green() < 60;
                bianchi += c.blue() > 200 && c.red() > 200 && c.green() > 200;
            }
        // The ground must fill more than half of the row, which leaves room for the text: a row of
        // 100 by 20 pixels needs over 1000 blue ones.
        EXPECT_GT(blu, riga.width() * riga.height() / 2);
        EXPECT_GT(bianchi, 0) << "the node's text";
    }
}

// Starts at node 4, the last member of the first group, so the first step already has to cross a
// group node, number 5.
TEST_F(ArchiveTreeWindowTest, ArrowsWheelAndGraphKeysStepThroughThePassesOverTheGroups) {
    misuraConSet("Lisn", WorstLine(), -8000, PassiLISN);
    ASSERT_NO_FATAL_FAILURE(mostra("Lisn"));
    ASSERT_EQ(click(4), std::set<int>{-6900});

    // Node 5 follows node 4 but has no set of its own, so Down goes on to its first member, node
    // 6. Up from 6 meets node 5 again and goes back to node 4, not into the group just left.
    EXPECT_EQ(tasto(Qt::Key_Down), std::set<int>{-6800}) << "over the group of worst line 2";
    EXPECT_EQ(marcati(), std::vector<int>{6});
    EXPECT_EQ(tasto(Qt::Key_Up), std::set<int>{-6900}) << "the last member of the group above";
    EXPECT_EQ(marcati(), std::vector<int>{4});

    EXPECT_EQ(rotella(120), std::set<int>{-6800});
    EXPECT_EQ(marcati(), std::vector<int>{6});
    // The index counts places in ElencoFileArchivio from 0: node 6 is W_02-L1, entry 3.
    EXPECT_EQ(IndiceFileSel, 3);
    EXPECT_EQ(selezione(), (std::vector<int16_t>{0, 0, 0, 1}));
    EXPECT_EQ(tastoGrafico(Qt::Key_Down), std::set<int>{-6700});
    EXPECT_EQ(marcati(), std::vector<int>{7});
    // At the last node a further step leaves it where it is.
    EXPECT_TRUE(tastoGrafico(Qt::Key_Down).empty() || marcati() == std::vector<int>{7});
    // Whether the last set is drawn again is left open; the mark must not move from node 7.
    EXPECT_EQ(marcati(), std::vector<int>{7});
    // Four notches back lead from node 7 to 6, 4, 3 and 1. Groups 5 and 2 are passed over, and
    // before the first group there is just the root.
    EXPECT_EQ(rotella(-120), std::set<int>{-6800});
    EXPECT_EQ(rotella(-120), std::set<int>{-6900});
    EXPECT_EQ(rotella(-120), std::set<int>{-7000});
    EXPECT_EQ(rotella(-120), std::set<int>{-8000}) << "the root's main sets";
    EXPECT_EQ(marcati(), std::vector<int>{1});
}

// Press, small move and release count as one action, so a draw of another node on the way would
// show up in the levels compared.
TEST_F(ArchiveTreeWindowTest, TheReleaseActsOnTheNodeUnderThePointerWhateverTheMoveUnselected) {
    misuraConSet("Lisn", WorstLine(), -8000, PassiLISN);
    ASSERT_NO_FATAL_FAILURE(mostra("Lisn"));
    // Another node is shown first, so the level and the mark of node 6 can come from the press and
    // release alone.
    ASSERT_EQ(click(3), std::set<int>{-7000});
    const QPoint p = centro(6);
    const std::set<int> livelli = disegnato([&] {
        QTest::mousePress(albero()->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseMove(albero()->viewport(), p + QPoint(2, 1));
        QTest::mouseRelease(albero()->viewport(), Qt::LeftButton, {}, p + QPoint(2, 1));
    });
    EXPECT_EQ(livelli, std::set<int>{-6800});
    EXPECT_EQ(marcati(), std::vector<int>{6});
}

TEST_F(ArchiveTreeWindowTest, ARightClickOpensDisplayMeasureAndEraseRemovesOnlyThatPass) {
    misuraConSet("Lisn", WorstLine(), -8000, PassiLISN);
    // RS1 is a second result file of the same pass and has to go with RS0. It has the same level,
    // so one level still names one set.
    ASSERT_TRUE(Scrivi(sweep() + "Lisn/Sub_Measure/W_01-L1.RS1", RecordRS(Piatto(-7000))));
    // Same base name as the pass but not a result file: it shows that the erase goes by the
    // extension too.
    ASSERT_TRUE(Scrivi(sweep() + "Lisn/Sub_Measure/W_01-L1.TXT", "note"));
    ASSERT_NO_FATAL_FAILURE(mostra("Lisn"));
    // Node 6 is shown first, so the right-click on node 3 has to move the selection as well as
    // open the window.
    ASSERT_EQ(click(6), std::set<int>{-6800});

    const std::set<int> livelli =
        disegnato([&] { QTest::mouseClick(albero()->viewport(), Qt::RightButton, {}, centro(3)); });
    EXPECT_EQ(livelli, std::set<int>{-7000});
    EXPECT_EQ(marcati(), std::vector<int>{3});
    QWidget* finestra = FrmSelectNode();
    ASSERT_NE(finestra, nullptr);
    EXPECT_EQ(finestra->windowTitle(), "Display Measure");
    // This is the title of the set, from which its file names are made, while the button shows the
    // caption.
    EXPECT_EQ(FileNodoSel, "W_01-L1");
    auto* erase = finestra->findChild<QPushButton*>("CMBErase");
    ASSERT_NE(erase, nullptr);
    EXPECT_EQ(erase->text(), "Erase Worst: 1  L1");

    // Cancel keeps everything; OK takes the pass's result files and nothing else.
    fakeDialogs().expectMsgBox("Are you sure you want to delete Worst: 1  L1 ?", MsgResult::Cancel);
    // The box is answered during the click, so the expected text and the reply are queued before
    // it.
    QTest::mouseClick(erase, Qt::LeftButton);
    Assesta();
    EXPECT_TRUE(QFileInfo::exists(sweep() + "Lisn/Sub_Measure/W_01-L1.RS0"));
    fakeDialogs().expectMsgBox("Are you sure you want to delete Worst: 1  L1 ?", MsgResult::OK);
    // The same button is pressed again, which relies on Cancel having left the window open.
    QTest::mouseClick(erase, Qt::LeftButton);
    Assesta();
    EXPECT_FALSE(QFileInfo::exists(sweep() + "Lisn/Sub_Measure/W_01-L1.RS0"));
    EXPECT_FALSE(QFileInfo::exists(sweep() + "Lisn/Sub_Measure/W_01-L1.RS1"));
    EXPECT_TRUE(QFileInfo::exists(sweep() + "Lisn/Sub_Measure/W_01-L1.TXT"));
    EXPECT_TRUE(QFileInfo::exists(sweep() + "Lisn/Sub_Measure/W_01-N.RS0"));
    // The tree is built anew without the pass. Its group stays, as N is still in it, and the nodes
    // after it move up by one.
    EXPECT_EQ(testi(),
              (std::vector<std::string>{"Envelope", "Worst: 1 ", "N", "Worst: 2 ", "L1", "N"}));
}

TEST_F(ArchiveTreeWindowTest, DisplayMeasureSelectsAndUnselectsEveryTraceAndClosesOnFocusLoss) {
    misuraConSet("Lisn", WorstLine(), -8000, PassiLISN);
    ASSERT_NO_FATAL_FAILURE(mostra("Lisn"));
    // Opens the window on a node and returns it, or null if none opened. The pointer has to be
    // fetched again after a command, since the window closes with it.
    const auto apri = [&](int nodo) {
        disegnato(
            [&] { QTest::mouseClick(albero()->viewport(), Qt::RightButton, {}, centro(nodo)); });
        return FrmSelectNode();
    };
    QWidget* finestra = apri(4);
    ASSERT_NE(finestra, nullptr);
    const std::set<int> tutti = disegnato([&] {
        QTest::mouseClick(finestra->findChild<QPushButton*>("CMBSelAllTrace"), Qt::LeftButton);
    });
    EXPECT_EQ(tutti, (std::set<int>{-8000, -7000, -6900, -6800, -6700}));
    // The two groups are marked as well, though they add no level: seven marks stand for five
    // sets.
    EXPECT_EQ(marcati(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(FrmSelectNode(), nullptr) << "it closes after the command";

    finestra = apri(4);
    ASSERT_NE(finestra, nullptr);
    EXPECT_EQ(disegnato([&] {
                  QTest::mouseClick(finestra->findChild<QPushButton*>("CMBUnselectAllTrace"),
                                    Qt::LeftButton);
              }),
              std::set<int>{-8000});
    // The selection is never left empty: with every trace taken away the root and its main sets
    // come back.
    EXPECT_EQ(marcati(), std::vector<int>{1});

    finestra = apri(4);
    ASSERT_NE(finestra, nullptr);
    QTest::mouseClick(finestra->findChild<QPushButton*>("CMBCollapse"), Qt::LeftButton);
    Assesta();
    for (int i = 1; i <= tv().Count(); ++i)
        EXPECT_FALSE(tv().Expanded(i)) << i;
    // After the fold the root is the one node still on screen. A right-click on another would fail
    // in centro(), so the window is opened from node 1.
    finestra = apri(1);
    ASSERT_NE(finestra, nullptr);
    QTest::mouseClick(finestra->findChild<QPushButton*>("CMBExpand"), Qt::LeftButton);
    Assesta();
    EXPECT_TRUE(tv().Expanded(1));
    EXPECT_TRUE(tv().Expanded(3)) << "a worst group";

    finestra = apri(3);
    ASSERT_NE(finestra, nullptr);
    core::mainwin::Window()->activateWindow();
    QEvent deattiva(QEvent::WindowDeactivate);
    // Sent straight to the window, so the check does not depend on the window system really
    // changing the active window.
    QApplication::sendEvent(finestra, &deattiva);
    Assesta();
    EXPECT_EQ(FrmSelectNode(), nullptr);
}

// The nodes with main sets at -8000: 1 ENVMEASMT, 2 MEASMT, 3 the prescan root with the main sets,
// 4 group of mast 100 with leaves 5 and 6, 7 group of mast 150 with leaves 8 and 9.
const std::vector<std::pair<QString, int16_t>> MastFirst = {
    {"ENVMEASMT", -7500},     {"MEASMT", -7400},        {"PSM100_PST000", -7000},
    {"PSM100_PST090", -6900}, {"PSM150_PST000", -6800}, {"PSM150_PST090", -6700}};

// Accessory 5 makes it a mast-table measure. Priority 0 groups the positions by mast and 1 by
// table, and the titles of the sets must be written in the same order.
Header MastTable(int16_t priorita) {
    return UnaRiga([priorita](Header& h) {
        h.par.i16(program_tests::eam::Accessorio, 5);
        h.par.i16(program_tests::eam::PrioritaMT, priorita);
    });
}

TEST_F(ArchiveTreeWindowTest, AMastTableMeasureShowsItsTwoResultsAndItsPositionsMastFirst) {
    misuraConSet("Mt", MastTable(0), -8000, MastFirst);
    // One position file for each result of the measuring step, with one mast and table pair per
    // point, ten as in the level files.
    for (const char* pos : {"POSENVMEASMT.TM0", "POSMEASMT.TM0"})
        ASSERT_TRUE(Scrivi(sweep() + "Mt/Sub_Measure/" + pos,
                           RecordTM(std::vector<Posizione>(10, {100, 90}))));
    ASSERT_NO_FATAL_FAILURE(entra());
    ImpostaTracciatoreArchivio(&disegnati);
    ASSERT_NO_FATAL_FAILURE(ScegliDinamica("80"));
    disegnati.livelli.clear();
    ASSERT_NO_FATAL_FAILURE(scegli("Mt"));
    EXPECT_EQ(testi(), (std::vector<std::string>{"Envelope Measure", "Measure", "Envelope Pre Scan",
                                                 "Mast: 100", "T. 000", "T. 090", "Mast: 150",
                                                 "T. 000", "T. 090"}));
    // The load shows both results of the measuring step, marked together.
    EXPECT_EQ(marcati(), (std::vector<int>{1, 2}));
    // Asks that both levels are there, without ruling out others.
    EXPECT_TRUE(disegnati.livelli.count(-7500) && disegnati.livelli.count(-7400));
    // Entries 1 and 2 are ENVMEASMT and MEASMT. Entry 0, the envelope, belongs to node 3 here and
    // not to node 1.
    EXPECT_EQ(selezione(), (std::vector<int16_t>{0, 1, 1}));
    EXPECT_EQ(graph::CoppiaMTSelezionata, core::True);

    // A click on a mast group shows its first position.
    EXPECT_EQ(click(7), std::set<int>{-6800});
    EXPECT_EQ(marcati(), std::vector<int>{8});
    EXPECT_EQ(CaptionNodoSel, "Mast: 150 Table: 000");
    // Prescan nodes give type 1, the Measure node type 2. The subtype tells the order of the
    // positions: 1 for mast first here, 2 in the table-first measure below.
    EXPECT_EQ(graph::TipoNodoMTSel, 1);
    EXPECT_EQ(graph::SottoTipoNodoMTSel, 1);
    // The pair flag falls as soon as a single node is clicked.
    EXPECT_EQ(graph::CoppiaMTSelezionata, core::False);
    EXPECT_EQ(click(2), std::set<int>{-7400});
    EXPECT_EQ(graph::TipoNodoMTSel, 2);
    EXPECT_EQ(tasto(Qt::Key_Down), std::set<int>{-8000}) << "the prescan envelope";
    EXPECT_EQ(graph::TipoNodoMTSel, 1);
}

// The titles name the table before the mast, so the same positions come out as table groups with
// mast leaves.
TEST_F(ArchiveTreeWindowTest, TheSameMeasureRecordedTableFirstGroupsByTable) {
    misuraConSet("Mt", MastTable(1), -8000,
                 {{"ENVMEASMT", -7500},
                  {"MEASMT", -7400},
                  {"PST000_PSM100", -7000},
                  {"PST000_PSM150", -6900},
                  {"PST090_PSM100", -6800},
                  {"PST090_PSM150", -6700}});
    ASSERT_NO_FATAL_FAILURE(mostra("Mt"));
    EXPECT_EQ(testi(), (std::vector<std::string>{"Envelope Measure", "Measure", "Envelope Pre Scan",
                                                 "Table: 000", "M. 100", "M. 150", "Table: 090",
                                                 "M. 100", "M. 150"}));
    // Node 7 is the group of table 090; its first member, node 8, is PST090_PSM100 at -6800.
    EXPECT_EQ(click(7), std::set<int>{-6800});
    EXPECT_EQ(CaptionNodoSel, "Table: 090 Mast: 100");
    EXPECT_EQ(graph::SottoTipoNodoMTSel, 2);
}

TEST_F(ArchiveTreeWindowTest, AnInsertionLossMeasureShowsItsDifferenceAndACtrlClickOnItActsAlone) {
    misuraConSet("Il", UnaRiga([](Header& h) { h.par.i16(program_tests::eam::InsertionLoss, 1); }),
                 -8000, {{"W_01^R", -7000}, {"W_01^M", -6900}});
    ASSERT_NO_FATAL_FAILURE(mostra("Il"));
    // The tree has ^M at node 2 and ^R at node 3, the reverse of the order in which the files were
    // written.
    EXPECT_EQ(testi(), (std::vector<std::string>{"Difference", "Meas.", "Ref."}));
    EXPECT_EQ(tv().Image(1), 8);
    EXPECT_EQ(click(3), std::set<int>{-7000});
    EXPECT_EQ(click(2, Qt::ControlModifier), std::set<int>{-6900});
    EXPECT_EQ(marcati(), (std::vector<int>{2, 3}));
    // The levels of the difference are not compared; the mark, the view flag and the caption show
    // that it acted alone.
    click(1, Qt::ControlModifier);
    EXPECT_EQ(marcati(), std::vector<int>{1}) << "as a plain click";
    EXPECT_EQ(settings::VistaDifferenza, core::True);
    EXPECT_EQ(CaptionNodoSel, "");
}

// Titles with a missing number, no text around the mark or a line that is no LISN line. What they
// draw is not checked: the actions have to end and leave a node marked.
TEST_F(ArchiveTreeWindowTest, StrayTitlesInSubMeasureNeverStopTheTree) {
    misuraConSet("Odd", WorstLine(), -8000,
                 {{"W_", -7000}, {"PSM1", -6900}, {"-", -6800}, {"^", -6700}, {"W_9-Z", -6600}});
    ASSERT_NO_FATAL_FAILURE(mostra("Odd"));
    ASSERT_GE(tv().Count(), 2);
    for (int i = 1; i <= tv().Count(); ++i) {
        // Nodes in a folded parent cannot be clicked. The rectangle is asked for again at each
        // turn, since the actions before may have opened or folded a parent.
        if (tv().ItemRect(i).isEmpty())
            continue;
        click(i);
        tasto(Qt::Key_Down);
        tasto(Qt::Key_Up);
        rotella(120);
    }
    EXPECT_FALSE(marcati().empty());
}

} // namespace
} // namespace archive::testing
