// `CorrelForm` offscreen: its start-up steps in order with and without "IintDir=", the
// parameter file, the measure combos and their preview, the height and OUT boxes, each check
// of Start with its message, the replace question, the run with its bar, and the ends.

#include "controls/dravin/dravin_dispids.h"
#include "core/globals.h"
#include "correl/correl_param_rec.h"
#include "correl/form/correl_form.h"
#include "correl/tests/measure_bytes.h"
#include "correl/vsh_file.h"
#include "platform/control_registry.h"
#include "platform/flex_grid.h"
#include "platform/named_children.h"
#include "platform/picture_box.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/paint_counter.h"
#include "platform/testing/program_ended.h"
#include "platform/xp_controls.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace correl {
namespace {

using namespace correl_testing;
using platform::MsgResult;
using platform::testing::fakeDialogs;

// Gives each test its own temporary folder with an empty Sweep inside. The form works on the
// process's current folder and on global records, so both are set before a test and the folder is
// put back after it.
class CorrelFormTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Must be read before the change of folder below, as TearDown returns to it.
        precedente = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        sweep = dir.path() + "/Sweep";
        ASSERT_TRUE(QDir().mkpath(sweep));
        // The records outlive a test: without this, heights or scan numbers set by one test would
        // be the starting values of the next.
        g::CorrelParamRec = {};
        g::TabScanVSH = {};
        core::g::TitoloProgramma = "Tralmet";
    }
    void TearDown() override {
        // The form goes first, while its folder is still the current one; the return to the old
        // folder then leaves the temporary one free to be deleted with the fixture.
        form.reset();
        QDir::setCurrent(precedente);
    }

    /// X, Y and Z of one table: a range of 5 points and one of 3.
    void misureXYZ(const QStringList& nomi = {"Pos X", "Pos Y", "Pos Z"}) {
        // The first range, 30 to 31 in steps of 0.25, has exactly the 5 points written below. The
        // second, 100 to 130 in steps of 10, would have 4.
        header = Header({{30, 31, 0.25, {1, 0, 1, 0, 0, 0}}, {100, 130, 10, {1, 0, 0, 0, 0, 0}}});
        for (int i = 0; i < nomi.size(); ++i) {
            std::vector<Livelli> p0, p1;
            for (int k = 0; k < 5; ++k)
                p0.push_back({int16_t(3000 + 100 * i + k), 0, int16_t(2000 + k), 0, 0, 0});
            // One record fewer than the second range has points: the files hold 100, 110 and 120
            // but not the stop at 130. The sizes expected of OUT and the bar's maximum depend on
            // this.
            for (int k = 0; k < 3; ++k)
                p1.push_back({int16_t(4000 - 50 * i), 0, 0, 0, 0, 0});
            WriteMeasure(sweep, nomi[i], header.bytes(), {{0, Points(p0)}, {1, Points(p1)}});
        }
    }

    // The new form is built before the old one is released, so a test that opens several in turn
    // resets `form` itself between them.
    void apri(const QStringList& argomenti = {"IintDir=" + QString()}) {
        form = std::make_unique<CorrelForm>(argomenti);
    }
    void apriSuSweep() { apri({"IintDir=" + sweep + "/"}); }
    // Needed by the tests that rely on focus or typed keys, which want an active window. The
    // ASSERT leaves only this helper; the calling test goes on after a failure.
    void mostra() {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Finds a control by name and, for a numbered group, by index; -1 is passed for a control
    // without one. A failed lookup is reported with name and index but still returns null, which
    // the callers use unchecked.
    template <class T> T* c(const char* nome, int indice = -1) {
        auto* trovato =
            static_cast<T*>(platform::FindNamedChild(*form, nome, indice, &T::staticMetaObject));
        EXPECT_NE(trovato, nullptr) << nome << ":" << indice;
        return trovato;
    }
    XPCombo* combo(int i) { return c<XPCombo>("CBXSweepsArchive", i); }
    XPText* out() { return c<XPText>("NameFileTxt"); }
    void start() { c<XPButton>("ButtonStart")->click(); }

    /// A recorded mouse move over a control.
    void passaSopra(QWidget* w, QPoint p = {2, 2}) {
        // The event is sent straight to the widget and handled before the call returns, so the
        // real mouse pointer plays no part.
        QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    // Declared before `form`, so it is destroyed after it: members go in reverse order.
    QTemporaryDir dir;
    QString precedente;
    QString sweep;
    Bytes header{HeaderSize};
    std::unique_ptr<CorrelForm> form;
};

TEST_F(CorrelFormTest, TheStartUpEntersTheIintDirFolderAndFillsTheWindowFromTheDefaults) {
    misureXYZ();
    // The second line of this file is the release text that the window title must end with.
    WriteFile(dir.path() + "/information.DAT", "1.0\r\n2.3 b\r\n");
    apriSuSweep();
    EXPECT_EQ(QDir::currentPath(), sweep);
    // The base folder is the parent of the one given in the argument, with its closing slash.
    EXPECT_EQ(core::g::DirBase, dir.path() + "/");
    EXPECT_EQ(form->windowTitle(),
              "VX23 GTEM correlation Rel. 1.08 (12 / 2021)   Setup Release: 2.3 b");
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    // No remembered measure: each combo takes the first folder.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(combo(i)->count(), 3);
        EXPECT_EQ(combo(i)->itemText(2), "Pos Z");
        EXPECT_EQ(combo(i)->currentText(), "Pos X");
    }
    EXPECT_EQ(out()->text(), "correlated");
    EXPECT_EQ(c<XPText>("DistanceTxt", 0)->text(), "0.8 m");
    EXPECT_EQ(c<XPText>("DistanceTxt", 1)->text(), "1 m");
    EXPECT_TRUE(c<XPOption>("OptionAntenna", 0)->isChecked());
    EXPECT_TRUE(c<XPOption>("OptionCdist", 0)->isChecked());
    EXPECT_FALSE(c<QWidget>("BarPnl")->isVisibleTo(form.get()));
    EXPECT_FALSE(c<QWidget>("GridArchiveScanTab")->isVisibleTo(form.get()));
    // Nothing is written before the end, and Spectrane's options file is not made.
    EXPECT_FALSE(QFileInfo::exists(sweep + "/DEFAULT.PCR"));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/Panels"));

    // The parameter file is written on the way out and lands in the current folder, which is now
    // Sweep and no longer the start folder.
    c<XPButton>("ButtonExit")->click();
    EXPECT_TRUE(QFileInfo::exists(sweep + "/DEFAULT.PCR"));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/DEFAULT.PCR"));
}

TEST_F(CorrelFormTest, WithoutIintDirTheFilesLieInTheStartFolder) {
    misureXYZ();
    // An argument that does not begin with "IintDir=" must not move the program to another folder.
    apri({"/other"});
    EXPECT_EQ(QDir::currentPath(), dir.path());
    EXPECT_EQ(form->windowTitle(), "VX23 GTEM correlation Rel. 1.08 (12 / 2021)");
    form->close();
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "/DEFAULT.PCR"));
    const QByteArray pcr = ReadFile(dir.path() + "/DEFAULT.PCR");
    // Four bytes past 1288, where the last height starts; the test of the remembered measures
    // writes the same layout.
    EXPECT_EQ(pcr.size(), 1292);
    // No scan table was shown: the folder is still the default, the start folder.
    EXPECT_EQ(QString::fromLatin1(pcr.mid(0, 400).trimmed()), dir.path());
    EXPECT_EQ(pcr.mid(400, 200).trimmed(), "Pos X");
}

// The end comes inside the form's constructor, so `form` stays null. The message shows the path
// without the closing slash of the argument.
TEST_F(CorrelFormTest, AnIintDirThatNamesNoFolderEndsTheProgramBeforeAnythingIsWritten) {
    fakeDialogs().expectMsgBox("CANNOT FIND the Path of\r" + dir.path() + "/Gone", MsgResult::OK);
    EXPECT_THROW(apri({"IintDir=" + dir.path() + "/Gone/"}), platform::testing::ProgramEnded);
    EXPECT_EQ(QDir::currentPath(), dir.path());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"Sweep"});
}

TEST_F(CorrelFormTest, TheRememberedMeasuresComeBackAndOneWithoutAFolderGivesTheFirst) {
    misureXYZ();
    // The record as bytes: the folder in 400, the names X, Y, Z and OUT in 200 each, then from
    // 1280 two 16-bit options and two floats. 1288 + 4 gives the length of 1292.
    Bytes pcr(1292);
    pcr.text(0, 400, sweep.toLatin1());
    pcr.text(400, 200, "Pos Z");
    pcr.text(600, 200, "Gone");
    pcr.text(800, 200, "Pos Y");
    pcr.text(1000, 200, "Open site");
    pcr.i16(1280, 1);
    pcr.i16(1282, 2);
    // Both heights are exact in binary, so their texts come back without rounding digits.
    pcr.f32(1284, 0.25f);
    pcr.f32(1288, 0.75f);
    WriteFile(sweep + "/DEFAULT.PCR", pcr.bytes());
    apriSuSweep();
    EXPECT_EQ(combo(0)->currentText(), "Pos Z");
    EXPECT_EQ(combo(1)->currentText(), "Pos X");
    EXPECT_EQ(combo(2)->currentText(), "Pos Y");
    EXPECT_EQ(out()->text(), "Open site");
    EXPECT_EQ(c<XPText>("DistanceTxt", 0)->text(), "0.25 m");
    EXPECT_EQ(c<XPText>("DistanceTxt", 1)->text(), "0.75 m");
    EXPECT_TRUE(c<XPOption>("OptionAntenna", 1)->isChecked());
    EXPECT_TRUE(c<XPOption>("OptionCdist", 2)->isChecked());
}

// 100 bytes cannot be a record of 1292. After the answer No the start goes on, and nothing of the
// file's content may reach the window.
TEST_F(CorrelFormTest, AParameterFileOfAnotherLengthAsksAndNoKeepsTheDefaults) {
    misureXYZ();
    WriteFile(sweep + "/DEFAULT.PCR", QByteArray(100, 'q'));
    fakeDialogs().expectMsgBox("This file is not as expected", MsgResult::No);
    apriSuSweep();
    EXPECT_EQ(out()->text(), "correlated");
    EXPECT_EQ(c<XPText>("DistanceTxt", 0)->text(), "0.8 m");
}

TEST_F(CorrelFormTest, AComboWithTheFocusShowsItsScanTableOnceTheWindowIsActive) {
    misureXYZ();
    // Only Pos Y gets this table of three ranges, so a grid of 4 rows, the titles and three
    // ranges, proves that the preview reads the measure chosen in the focused combo.
    Bytes ampio = Header({{30, 31, 0.25}, {100, 130, 10}, {200, 300, 0.0005}});
    ampio.i16(row::Margine + 0, 0);
    ampio.f32(row::Margine, 4.5f);
    WriteFile(sweep + "/Pos Y/Pos Y.ZEH", ampio.bytes());
    apriSuSweep();
    auto* grid = c<FlexGrid>("GridArchiveScanTab");
    auto* picture = c<QWidget>("PictureGTEM");
    mostra();
    combo(1)->setCurrentIndex(1);
    combo(1)->setFocus();
    // Lets the pending focus and window events run; the grid is looked at only after them.
    QApplication::processEvents();
    ASSERT_TRUE(grid->isVisible());
    EXPECT_FALSE(picture->isVisible());
    EXPECT_EQ(grid->Rows(), 4);
    // Row 3 is the third range: its step of 0.0005 MHz is shown in the unit that suits it, 500 Hz.
    EXPECT_EQ(grid->TextMatrix(3, 3), "500 Hz");
    EXPECT_EQ(combo(1)->palette().color(QPalette::Base), QColor(Qt::white));

    // The tooltip of the cell under the mouse.
    const QRect cella = grid->CellRect(1, 4);
    passaSopra(grid->viewport(), cella.center());
    EXPECT_EQ(grid->ToolTipText(), "Margin = 4.5 dB.");

    // The mouse over the antenna frame hides the preview and gives Start the focus.
    passaSopra(c<QWidget>("FrameAntenna"));
    EXPECT_FALSE(grid->isVisible());
    EXPECT_TRUE(picture->isVisible());
    EXPECT_TRUE(c<XPButton>("ButtonStart")->hasFocus());
    EXPECT_NE(combo(1)->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(CorrelFormTest, TheOutBoxDropsTheCharactersNoNameHoldsAndTakesAtMost36) {
    misureXYZ();
    apriSuSweep();
    mostra();
    out()->setFocus();
    out()->clear();
    // The keys arrive one by one, so the filter acts while typing: the point and the colon vanish,
    // the other seven characters stay.
    QTest::keyClicks(out(), "Run.20:21");
    EXPECT_EQ(out()->text(), "Run2021");
    out()->clear();
    QTest::keyClicks(out(), QString(40, 'a'));
    EXPECT_EQ(out()->text(), QString(36, 'a'));
    // Backspace must pass the filter even when the box is full: 36 characters become 35.
    QTest::keyClick(out(), Qt::Key_Backspace);
    EXPECT_EQ(out()->text().size(), 35);
    // A text the program puts in the box is filtered the same way.
    out()->setText("a/b\\c");
    EXPECT_EQ(out()->text(), "abc");
}

TEST_F(CorrelFormTest, TheHeightBoxesShowTheirValueAndKeepTheOldOneForAText) {
    misureXYZ();
    apriSuSweep();
    mostra();
    XPText* eut = c<XPText>("DistanceTxt", 0);
    // The comma counts as a decimal point and the words after the number are ignored; the box then
    // shows the value in its own form.
    eut->setText("0,45 metres");
    QTest::keyClick(eut, Qt::Key_Return);
    EXPECT_EQ(eut->text(), "0.45 m");
    // An exact comparison works here because both sides are the float nearest to 0.45. Return has
    // already stored the value in the record.
    EXPECT_EQ(g::CorrelParamRec.AltezzaEUT, 0.45f);
    eut->setText("high");
    QTest::keyClick(eut, Qt::Key_Return);
    EXPECT_EQ(eut->text(), "0.45 m");
}

// Each case starts from a set-up that would run, then `prepara` spoils one thing after the window
// is open. The message must match, no output may appear, and the window must stay usable for a
// correction.
TEST_F(CorrelFormTest, EachCheckOfStartShowsItsMessageAndRunsNothing) {
    struct Caso {
        const char* messaggio;
        std::function<void(CorrelFormTest&)> prepara;
    };
    const std::vector<Caso> casi = {
        {"One input file name is missing",
         [](CorrelFormTest& t) {
             // As when the Sweep folder holds no measure: the combo shows nothing.
             t.combo(2)->setBlocked(true);
             t.combo(2)->setCurrentIndex(-1);
             t.combo(2)->setBlocked(false);
         }},
        {"Sweeps must have same settings",
         [](CorrelFormTest& t) {
             // One differing stop, 32 instead of 31, together with the lost second range makes Z
             // unlike X and Y.
             WriteFile(t.sweep + "/Pos Z/Pos Z.ZEH", Header({{30, 32, 0.25}}).bytes());
         }},
        {"The header file of Pos Y is missing or incomplete",
         [](CorrelFormTest& t) { QFile::remove(t.sweep + "/Pos Y/Pos Y.ZEH"); }},
        {"The header file of Pos Y is missing or incomplete",
         [](CorrelFormTest& t) {
             // A single missing byte is enough to make the header incomplete.
             WriteFile(t.sweep + "/Pos Y/Pos Y.ZEH", t.header.bytes().left(HeaderSize - 1));
         }},
        // Three alike, but no range to correlate: the run would make no measure.
        {"The header file of Pos X has no frequency range",
         [](CorrelFormTest& t) {
             for (const char* nome : {"Pos X", "Pos Y", "Pos Z"})
                 WriteFile(t.sweep + "/" + nome + "/" + nome + ".ZEH", Header({}).bytes());
         }},
        {"EUT height must be lower than septum height",
         [](CorrelFormTest& t) { t.c<XPText>("DistanceTxt", 0)->setText("1 m"); }},
        {"EUT height must be lower than septum height",
         [](CorrelFormTest& t) {
             // Here the EUT is lower than the septum, -1 against 0, and is still refused. The
             // model divides by the septum height, so 0 must not reach it.
             t.c<XPText>("DistanceTxt", 0)->setText("-1 m");
             t.c<XPText>("DistanceTxt", 1)->setText("0 m");
         }},
        {"OUT file name is missing", [](CorrelFormTest& t) { t.out()->setText("   "); }},
        {"OUT must differ from X, Y and Z", [](CorrelFormTest& t) { t.out()->setText("pos y"); }},
        {"# of Scans different.", [](CorrelFormTest&) { g::TabScanVSH[1].NumeroScan = 1; }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.messaggio);
        // Each start enters Sweep: leave it before it is made again.
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        // Removes the headers that the previous case changed or deleted; misureXYZ then writes
        // whole ones.
        QDir(sweep).removeRecursively();
        misureXYZ();
        g::CorrelParamRec = {};
        g::TabScanVSH = {};
        apriSuSweep();
        // All three combos open on Pos X, so Y and Z must be chosen to have three different
        // measures.
        combo(1)->setCurrentIndex(1);
        combo(2)->setCurrentIndex(2);
        caso.prepara(*this);
        // Set before the click, since start() returns only when the message has been answered.
        fakeDialogs().expectMsgBox(caso.messaggio, MsgResult::OK);
        start();
        // Checked inside the loop, so a message that did not come is reported with its own case.
        fakeDialogs().verifyAllConsumed();
        EXPECT_FALSE(QFileInfo::exists(sweep + "/correlated"));
        EXPECT_FALSE(QFileInfo::exists(sweep + "/GTEMFILE.OUT"));
        EXPECT_TRUE(c<XPButton>("ButtonStart")->isEnabled());
        EXPECT_TRUE(c<QWidget>("FrameFile")->isEnabled());
        EXPECT_TRUE(form->isVisible() || !form->testAttribute(Qt::WA_WState_Hidden) ||
                    !QFileInfo::exists(sweep + "/DEFAULT.PCR"));
        // Closes this case's window before the next pass clears the folder and opens another.
        form.reset();
    }
}

TEST_F(CorrelFormTest, StartRunsTheCorrelationWithTheBarPaintedAndLeavesTheHandOverFile) {
    misureXYZ();
    apriSuSweep();
    mostra();
    combo(1)->setCurrentIndex(1);
    combo(2)->setCurrentIndex(2);
    // Counts the paint events that reach the bar. It is installed just before the run, so what it
    // counts belongs to the run.
    platform::testing::PaintCounter conta;
    QWidget* barra = c<QWidget>("BarPnl");
    barra->installEventFilter(&conta);
    fakeDialogs().clear();
    start();

    // The run does not yield: only the bar's own redraws paint it meanwhile.
    EXPECT_GE(conta.count, 3);
    // The records of X in both ranges: 5 + 3.
    EXPECT_EQ(platform::GetPropertyById(barra, dravin::dispid::ValueMax).toFloat(), 8.0f);
    EXPECT_FALSE(barra->isVisibleTo(form.get()));
    EXPECT_EQ(ReadFile(sweep + "/GTEMFILE.OUT"), "correlated\r\n");
    // Four of the five points, at six 16-bit levels or 12 bytes each: the one at the stop, 31, is
    // read but not written.
    EXPECT_EQ(ReadFile(sweep + "/correlated/correlated.RS0").size(), 4 * 12);
    // All three points are written, as 120 is still below the stop of 130.
    EXPECT_EQ(ReadFile(sweep + "/correlated/correlated.RS1").size(), 3 * 12);
    EXPECT_EQ(ReadFile(sweep + "/correlated/correlated.ZEH"), header.bytes());
    EXPECT_FALSE(form->isVisible());
    const QByteArray pcr = ReadFile(sweep + "/DEFAULT.PCR");
    EXPECT_EQ(pcr.mid(400, 200).trimmed(), "Pos X");
    EXPECT_EQ(pcr.mid(600, 200).trimmed(), "Pos Y");
    EXPECT_EQ(pcr.mid(800, 200).trimmed(), "Pos Z");
    EXPECT_EQ(pcr.mid(1000, 200).trimmed(), "correlated");
}

// OUT is typed as "correlated" by default while the folder is "Correlated". The test follows the
// question through No and Yes on the same window, so a refusal must leave the form ready for a
// second Start.
TEST_F(CorrelFormTest, AnExistingOutIsReplacedOnlyOnYesAndOnlyItsOwnFilesGo) {
    misureXYZ();
    // RS9 belongs to no row of the header, so a new run would not overwrite it. It shows whether
    // the old measure's files are deleted and not just written over.
    WriteMeasure(sweep, "Correlated", header.bytes(),
                 {{0, QByteArray(24, 'o')}, {9, QByteArray(12, 'o')}});
    WriteFile(sweep + "/Correlated/Test Comment.TXT", "NOTES:\r\n");
    apriSuSweep();
    // The extra folder sorts first and shifts the others by one, hence the i + 1 below.
    ASSERT_EQ(combo(0)->itemText(0), "Correlated");
    for (int i = 0; i < 3; ++i)
        combo(i)->setCurrentIndex(i + 1);
    // The name differs from the folder's only in letter case: the question names the folder.
    fakeDialogs().expectMsgBox("Replace existing Correlated?", MsgResult::No);
    start();
    ASSERT_EQ(fakeDialogs().calls().size(), 1);
    EXPECT_EQ(fakeDialogs().calls()[0].title, "WIN CORREL");
    EXPECT_EQ(fakeDialogs().calls()[0].buttons, platform::MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(ReadFile(sweep + "/Correlated/Correlated.RS0"), QByteArray(24, 'o'));
    EXPECT_TRUE(c<XPButton>("ButtonStart")->isEnabled());

    fakeDialogs().expectMsgBox("Replace existing Correlated?", MsgResult::Yes);
    start();
    EXPECT_EQ(ReadFile(sweep + "/Correlated/Correlated.RS0").size(), 4 * 12);
    EXPECT_FALSE(QFileInfo::exists(sweep + "/Correlated/Correlated.RS9"));
    // A file that is not part of the measure's data survives the replacement.
    EXPECT_EQ(ReadFile(sweep + "/Correlated/Test Comment.TXT"), "NOTES:\r\n");
    // The run keeps the existing folder and its spelling. This check needs a file system that
    // tells upper from lower case.
    EXPECT_FALSE(QFileInfo::exists(sweep + "/correlated"));
    EXPECT_EQ(ReadFile(sweep + "/GTEMFILE.OUT"), "Correlated\r\n");
}

// Both ways out without a run must delete a hand-over file left from earlier, since its old name
// would pass for a new result. The parameters are saved all the same.
TEST_F(CorrelFormTest, ExitAndTheCloseBoxLeaveNoHandOverFile) {
    misureXYZ();
    // The second pass starts with the DEFAULT.PCR of the first in place, so it also covers reading
    // back a file the program wrote itself.
    for (const bool esci : {true, false}) {
        WriteFile(sweep + "/GTEMFILE.OUT", "old\r\n");
        apriSuSweep();
        if (esci)
            c<XPButton>("ButtonExit")->click();
        else
            form->close();
        EXPECT_FALSE(QFileInfo::exists(sweep + "/GTEMFILE.OUT"));
        EXPECT_EQ(ReadFile(sweep + "/DEFAULT.PCR").size(), 1292);
        form.reset();
    }
}

} // namespace
} // namespace correl
