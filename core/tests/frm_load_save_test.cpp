// The file-list dialog driven through its named controls.

#include "core/frm_load_save.h"
#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/sweep_archive_list.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_controls.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace core {
namespace {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
using platform::testing::fakeDialogs;

// Gives each test its own base folder and a cleared request. The dialog takes its input from
// g::LoadSaveRec and leaves its answer there, so a test fills the record with request(), adjusts
// single fields, and only then calls open().
class FrmLoadSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        g::Reset();
        g::LoadSaveRec = {};
        g::TipoTabellaEditor = -1;
        g::ModoArchivioLS = False;
        g::StatoScambioLS = 0;
        g::ElencoSweepArchivio.clear();
        g::NomeMisuraArchivio.clear();
        ASSERT_TRUE(dir.isValid());
        // Relative paths are appended to DirBase directly, so it has to end in a slash.
        g::DirBase = dir.path() + "/";
    }
    void TearDown() override {
        // The dialog goes first, while the globals it works with still hold the state of the test.
        dialog.reset();
        // The registered selector is a member of the derived fixture and dies after TearDown, so
        // its pointer must not stay behind in the global registration.
        RegistraCBXSweepsArchive(nullptr);
        g::LoadSaveRec = {};
        g::ModoArchivioLS = False;
        g::StatoScambioLS = 0;
        g::Reset();
    }

    // Creates a one-byte file under DirBase. The seconds are added to a fixed time, so a larger
    // ageSecs means a newer file: 30 gives 8:00:30, later than 10 with 8:00:10.
    void file(const QString& relative, int ageSecs = 0) {
        const QString path = g::DirBase + relative;
        // QFile does not create missing folders, so the path has to exist before the open.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write("x");
        // The byte must reach the file before its time is set; a write left in the buffer until
        // closing would move the modification time to the present.
        f.flush();
        const QDateTime when = QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(ageSecs);
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
    bool exists(const QString& relative) const { return QFileInfo::exists(g::DirBase + relative); }

    // Starts from an empty record, so changes to NomeCorrente, NoneVietato or NomeDefault must
    // follow this call. An empty extension asks for folders instead of files.
    void request(int16_t load, const QString& ext = "EAM", const QString& folder = "Panels/") {
        g::LoadSaveRec = {};
        LoadSaveRec& r = g::LoadSaveRec;
        r.Titolo = load == True ? "Load Panels As" : "Save Panels As";
        r.Estensione = ext;
        r.Cartella = folder;
        r.NomeDefault = "Panel";
        r.ModoLoad = load;
        r.SoloCartelle = ext.isEmpty() ? True : False;
        QDir().mkpath(g::DirBase + folder);
    }

    // Shows a new dialog for the current request, replacing an earlier one. The stale answer
    // planted first proves that a name found afterwards came from this showing.
    void open() {
        g::LoadSaveRec.NomeScelto = "stale";
        dialog = std::make_unique<FrmLoadSave>();
        dialog->open();
        // Clicks are aimed at item rectangles, which need a window that is laid out and on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    // Finds a control by object name and type; a control of that name but of another class counts
    // as missing.
    template <typename T> T* control(const char* name) const {
        T* w = dialog->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    XPList* list() const { return control<XPList>("FileList"); }
    XPText* nameBox() const { return control<XPText>("TBSave"); }
    XPButton* button(const char* name) const { return control<XPButton>(name); }

    QStringList entries() const {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i)
            texts.append(list()->item(i)->text());
        return texts;
    }
    void clickEntry(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        XPList* l = list();
        // Item rectangles are in viewport coordinates, so the click goes to the viewport and not
        // to the list itself.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, modifiers,
                          l->visualItemRect(l->item(row)).center());
    }
    void press(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // A dialog that was never shown also counts as closed, so this tells something only after
    // open().
    bool closed() const { return !dialog->isVisible(); }

    QTemporaryDir dir;
    std::unique_ptr<FrmLoadSave> dialog;
};

TEST_F(FrmLoadSaveTest, LoadListsTitlesOfTheExtensionAndAnswersTheChosenTitle) {
    file("Panels/beta.EAM");
    file("Panels/Alpha.EAM");
    file("Panels/gamma.eam");
    file("Panels/Options.EPN");
    // A folder whose name ends in the extension must not be listed among the files.
    QDir().mkpath(g::DirBase + "Panels/Folder.EAM");
    request(True);
    open();
    EXPECT_EQ(dialog->windowTitle(), "Load Panels As");
    // Neither the order nor the extension match looks at case: Alpha stands before beta, and
    // gamma.eam is found for EAM.
    EXPECT_EQ(entries(), QStringList({"Alpha", "beta", "gamma"}));
    EXPECT_FALSE(nameBox()->isVisible());
    EXPECT_FALSE(button("CmdSave")->isVisible());
    EXPECT_FALSE(dialog->windowIcon().isNull());
    EXPECT_EQ(g::LoadSaveRec.NomeScelto, "") << "emptied on opening";

    // Nothing selected: Load is disabled, and Enter in the list does nothing.
    EXPECT_FALSE(button("CmdLoad")->isEnabled());
    EXPECT_FALSE(button("CMBDelete")->isEnabled());
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_FALSE(closed());

    clickEntry(1);
    EXPECT_TRUE(button("CmdLoad")->isEnabled());
    EXPECT_TRUE(button("CMBDelete")->isEnabled());
    press("CmdLoad");
    EXPECT_TRUE(closed());
    // A load answers with the bare title; a save of files adds the extension, as in "Panel.EAM".
    EXPECT_EQ(g::LoadSaveRec.NomeScelto, "beta");
    EXPECT_EQ(g::FlagChiusuraForm, True);
}

TEST_F(FrmLoadSaveTest, ADoubleClickOrEnterLoadsTheEntry) {
    file("Panels/Lab.EAM");
    request(True);
    open();
    // A double click: the press of the first click, then the double-click event.
    clickEntry(0);
    XPList* l = list();
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(0)).center());
    EXPECT_TRUE(closed());
    EXPECT_EQ(g::LoadSaveRec.NomeScelto, "Lab");

    // The same request serves again. open() has overwritten the first answer, so the second "Lab"
    // can only come from the Enter key.
    open();
    clickEntry(0);
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_TRUE(closed());
    EXPECT_EQ(g::LoadSaveRec.NomeScelto, "Lab");
}

TEST_F(FrmLoadSaveTest, SortByDateListsTheNewestFirst) {
    file("Panels/Alpha.EAM", 10);
    file("Panels/beta.EAM", 30);
    file("Panels/gamma.EAM", 20);
    request(True);
    g::ParComuniRec.OrdinaPerData = True;
    open();
    // The times give 30, 20, 10 seconds, an order that differs from the one by name, so a list
    // still sorted by title would fail.
    EXPECT_EQ(entries(), QStringList({"beta", "gamma", "Alpha"}));
}

TEST_F(FrmLoadSaveTest, NoneIsRefusedOnlyWhenTheRequestSaysSo) {
    file("Limits/NONE.VSL");
    request(True, "VSL", "Limits/");
    g::LoadSaveRec.NoneVietato = True;
    open();
    clickEntry(0);
    // The expected box is queued before the press, because the dialog asks while the click is
    // being handled.
    fakeDialogs().expectMsgBox("File name not valid", MsgResult::OK);
    press("CmdLoad");
    EXPECT_FALSE(closed());
    EXPECT_EQ(fakeDialogs().calls().last().icon, MsgIcon::Exclamation);
    dialog->close();

    request(False, "VSL", "Limits/");
    g::LoadSaveRec.NoneVietato = True;
    g::LoadSaveRec.NomeDefault = "Limit";
    open();
    // The file is called NONE and the typed name is none: the refusal ignores case in both modes.
    nameBox()->setText("none");
    fakeDialogs().expectMsgBox("File name not valid", MsgResult::OK);
    press("CmdSave");
    EXPECT_FALSE(closed());
    // A refused name gives way to the request's default, so the box does not keep "none".
    EXPECT_EQ(nameBox()->text(), "Limit");
    dialog->close();

    request(False, "VSL", "Limits/");
    open();
    nameBox()->setText("none");
    // Without NoneVietato the name is ordinary and meets only the question about replacing.
    // NONE.VSL counts as the same file, yet both the question and the answer keep the typed
    // spelling. Giving a part of the message is enough here.
    fakeDialogs().expectMsgBox("none exists already.", MsgResult::Yes);
    press("CmdSave");
    EXPECT_TRUE(closed());
    EXPECT_EQ(g::LoadSaveRec.NomeScelto, "none.VSL");
}

TEST_F(FrmLoadSaveTest, SaveProposesTheCurrentNameAndFallsBackOnTheDefault) {
    request(False);
    g::LoadSaveRec.NomeCorrente = "Current";
    open();
    EXPECT_TRUE(nameBox()->isVisible());
    EXPECT_FALSE(button("CmdLoad")->isVisible());
    EXPECT_EQ(nameBox()->text(), "Current");
    EXPECT_EQ(nameBox()->maxLength(), 196);
    nameBox()->clear();
    // No Panel.EAM exists, so no question is expected on the way to the answer.
    press("CmdSave");
    EXPECT_TRUE(closed());
    EXPECT_EQ(g::LoadSaveRec.NomeScelto, "Panel.EAM") << "an empty box saves under the default";
    EXPECT_EQ(g::LoadSaveRec.NomeCorrente, "Current");
}

TEST_F(FrmLoadSaveTest, SavingOverAnExistingFileAsksFirst) {
    file("Panels/Lab.EAM");
    request(False);
    open();
    clickEntry(0);
    EXPECT_EQ(nameBox()->text(), "Lab") << "a selection proposes its title";
    EXPECT_TRUE(button("CMBDelete")->isEnabled());

    fakeDialogs().expectMsgBox("Lab exists already.\rDo you want to replace it?", MsgResult::No);
    // Enter in the name box acts as CmdSave does. After a No the window stays open with the name
    // intact, so that it can be changed.
    QTest::keyClick(nameBox(), Qt::Key_Return);
    EXPECT_FALSE(closed());
    EXPECT_EQ(fakeDialogs().calls().last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(nameBox()->text(), "Lab");

    nameBox()->setText("lab"); // the same file to a case-blind file system
    fakeDialogs().expectMsgBox("lab exists already.", MsgResult::Yes);
    press("CmdSave");
    EXPECT_TRUE(closed());
    EXPECT_EQ(g::LoadSaveRec.NomeScelto, "lab.EAM");
}

TEST_F(FrmLoadSaveTest, TypedNamesLoseTheCharactersANameMayNotHold) {
    request(False);
    open();
    XPText* box = nameBox();
    box->clear();
    // Of the five keys the dot and the plus are dropped, which leaves three characters and the
    // caret behind the third.
    QTest::keyClicks(box, "a.b+c");
    EXPECT_EQ(box->text(), "abc");
    EXPECT_EQ(box->cursorPosition(), 3);

    box->setText("first");
    // The caret is placed inside the word because rewriting the text would send it to the end,
    // position 5, and typing at the end would hide that.
    box->setCursorPosition(2);
    QTest::keyClicks(box, "?");
    EXPECT_EQ(box->text(), "first");
    EXPECT_EQ(box->cursorPosition(), 2) << "the caret stays where the character was refused";
}

TEST_F(FrmLoadSaveTest, DeleteAsksAndRemovesOnlyThatFile) {
    file("Panels/Keep.EAM");
    file("Panels/Old.EAM");
    file("Panels/Old.EPN");
    request(True);
    open();
    clickEntry(1);
    fakeDialogs().expectMsgBox("Are you sure you want to delete Old ?", MsgResult::Cancel);
    press("CMBDelete");
    EXPECT_TRUE(exists("Panels/Old.EAM"));
    EXPECT_EQ(fakeDialogs().calls().last().buttons, MsgButtons::OKCancel);

    // Selects the entry again, then deletes with the keyboard, which must ask the same question as
    // the button.
    clickEntry(1);
    fakeDialogs().expectMsgBox("Are you sure you want to delete Old ?", MsgResult::OK);
    QTest::keyClick(list(), Qt::Key_Delete);
    EXPECT_FALSE(exists("Panels/Old.EAM"));
    // Old.EPN shares the title but not the extension, so deletion has to work on the full file
    // name.
    EXPECT_TRUE(exists("Panels/Old.EPN"));
    EXPECT_TRUE(exists("Panels/Keep.EAM"));
    EXPECT_EQ(entries(), QStringList({"Keep"}));
    EXPECT_FALSE(button("CmdLoad")->isEnabled()) << "until the next click";
    EXPECT_FALSE(button("CMBDelete")->isEnabled());
    EXPECT_FALSE(closed());
}

TEST_F(FrmLoadSaveTest, TheCloseBoxForgetsTheCurrentNameAndExitDoesNot) {
    request(False);
    g::LoadSaveRec.NomeCorrente = "Current";
    open();
    // Closing the window itself empties both names, while CMBExit below empties only the chosen
    // one and leaves NomeCorrente to the caller.
    dialog->close();
    EXPECT_TRUE(closed());
    EXPECT_EQ(g::LoadSaveRec.NomeScelto, "");
    EXPECT_EQ(g::LoadSaveRec.NomeCorrente, "");

    g::LoadSaveRec.NomeCorrente = "Current";
    open();
    press("CMBExit");
    EXPECT_TRUE(closed());
    EXPECT_EQ(g::LoadSaveRec.NomeScelto, "");
    EXPECT_EQ(g::LoadSaveRec.NomeCorrente, "Current");
}

TEST_F(FrmLoadSaveTest, AnExchangeInProgressKeepsTheWindowOpen) {
    request(True);
    open();
    // While this state is 1, both ways of closing are refused and the exchange is asked to stop
    // through AbortRx. The window can go only once the state is back at 0.
    g::StatoScambioLS = 1;
    dialog->close();
    press("CMBExit");
    EXPECT_FALSE(closed());
    EXPECT_EQ(g::AbortRx, True);
    g::StatoScambioLS = 0;
    press("CMBExit");
    EXPECT_TRUE(closed());
}

TEST_F(FrmLoadSaveTest, AnAbandonedExchangeClosesTheNextShowingAtOnce) {
    request(True);
    g::StatoScambioLS = 2;
    g::LoadSaveRec.NomeScelto = "stale";
    // The fixture's open() is not used, since it waits for the window to appear and this one may
    // be gone before that.
    dialog = std::make_unique<FrmLoadSave>();
    dialog->open();
    // The closing may come only after open() has returned, so the test lets events run for up to
    // two seconds.
    EXPECT_TRUE(QTest::qWaitFor([this] { return closed(); }, 2000));
    EXPECT_EQ(g::StatoScambioLS, 0);
    EXPECT_EQ(g::LoadSaveRec.NomeScelto, "");
}

TEST_F(FrmLoadSaveTest, ButtonsStandInOneColumnBelowTheNameBox) {
    for (const int16_t load : {True, False}) {
        request(load);
        open();
        XPButton* first = button(load == True ? "CmdLoad" : "CmdSave");
        XPButton* del = button("CMBDelete");
        XPButton* exit = button("CMBExit");
        // 100 twips between the controls, 500 below the last, give or take a rounded pixel.
        const auto below = [](QWidget* w) { return w->geometry().bottom() + 1; };
        // 100 / 15 is about 6.67 pixels, so a gap of 6 or 7 passes. When loading, the name box is
        // hidden, but its geometry still sets the top of the column.
        EXPECT_NEAR(first->y(), below(nameBox()) + 100 / 15.0, 1);
        EXPECT_NEAR(del->y(), below(first) + 100 / 15.0, 1);
        EXPECT_NEAR(exit->y(), below(del) + 100 / 15.0, 1);
        // 500 / 15 is about 33.3, so 33 or 34 pixels below the last button pass.
        EXPECT_NEAR(dialog->height(), below(exit) + 500 / 15.0, 1);
        // The receiver area and the error frame are there, hidden.
        EXPECT_FALSE(control<QWidget>("FRMStoreOnVR41")->isVisible());
        EXPECT_FALSE(control<QWidget>("FRMErrore")->isVisible());
        EXPECT_NE(dialog->findChild<QObject*>("TimerError"), nullptr);
        dialog->close();
    }
}

TEST_F(FrmLoadSaveTest, FolderModeNeverAsksAndAnswersWithoutADot) {
    QDir().mkpath(g::DirBase + "Sweep/Run1");
    // With an empty extension, title plus dot would name exactly this file. It must neither appear
    // in the list nor raise the question about replacing, for which no box is queued.
    file("Sweep/Run1.");
    request(False, "", "Sweep/");
    open();
    EXPECT_EQ(entries(), QStringList({"Run1"}));
    nameBox()->setText("Run1");
    press("CmdSave");
    EXPECT_TRUE(closed());
    EXPECT_EQ(g::LoadSaveRec.NomeScelto, "Run1");
}

// Runs the same dialog on measure folders, with a combo box standing in for the main window's
// selector so that the tests can see which measure the dialog makes current.
class ArchiveModeTest : public FrmLoadSaveTest {
protected:
    void SetUp() override {
        // The base has to run first, as it clears the selector's list and switches archive mode
        // off; the lines below would otherwise be undone.
        FrmLoadSaveTest::SetUp();
        RegistraCBXSweepsArchive(&selector);
        // Setting the text of a combo box that is not editable only picks an existing item; an
        // editable one takes any name, even with no items.
        selector.setEditable(true);
        g::ModoArchivioLS = True;
    }
    // Lays out a measure with files at two depths, so that a delete has to clear subfolders as
    // well as the folder's own files.
    void measure(const QString& name, int ageSecs = 0) {
        file("Sweep/" + name + "/" + name + ".ZEH", ageSecs);
        file("Sweep/" + name + "/" + name + ".RS0", ageSecs);
        file("Sweep/" + name + "/Sub_Measure/r.RS0", ageSecs);
        file("Sweep/" + name + "/Limits/l.VSL", ageSecs);
        file("Sweep/" + name + "/Factors/f.VSF", ageSecs);
    }
    int selectedCount() const { return int(list()->selectedItems().size()); }

    QComboBox selector;
};

TEST_F(ArchiveModeTest, DeleteRemovesExactlyTheMeasureBehindTheEntry) {
    measure("A");
    measure("A.B");
    measure("C");
    file("Sweep/A.B.VSH"); // the scan-table copy beside the folder stays
    // The current measure carries the suffix .EST, while the archive list and the selector hold
    // the bare folder name.
    g::ParStandRec.NomeMisura = "A.B.EST";
    CompilaEOrdinaElencoSweepArchivio(); // as the main window keeps it
    request(False, "", "Sweep/");
    open();
    // Titles end at the first dot of A.B, so two rows read "A". The row, not its text, has to lead
    // back to the folder.
    ASSERT_EQ(entries(), QStringList({"A", "A", "C"})) << "both folders show their title";

    clickEntry(1); // the folder A.B
    EXPECT_EQ(selector.currentText(), "A.B");
    fakeDialogs().expectMsgBox("Are you sure you want to delete A.B ?", MsgResult::OK);
    press("CMBDelete");

    EXPECT_FALSE(exists("Sweep/A.B"));
    EXPECT_TRUE(exists("Sweep/A.B.VSH"));
    EXPECT_TRUE(exists("Sweep/A/A.ZEH")) << "the other measure titled A is untouched";
    EXPECT_TRUE(exists("Sweep/A/Sub_Measure/r.RS0"));
    EXPECT_TRUE(exists("Sweep/C/C.ZEH"));
    // The deleted name stays here even though the current measure has moved on.
    EXPECT_EQ(g::NomeMisuraArchivio, "A.B");
    EXPECT_EQ(g::ElencoSweepArchivio, QStringList({"A", "C"}));
    EXPECT_EQ(entries(), QStringList({"A", "C"}));

    // The measure before the deleted one becomes current and selected.
    ASSERT_EQ(selectedCount(), 1);
    // Row 1 was deleted, so row 0 takes over, and the current measure, the selector and the
    // selection all have to follow it to A.
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_EQ(g::ParStandRec.NomeMisura, "A.EST");
    EXPECT_EQ(selector.currentText(), "A");
    EXPECT_TRUE(button("CMBDelete")->isVisible());
    EXPECT_TRUE(button("CMBDelete")->isEnabled());
    EXPECT_EQ(g::LoadSaveRec.NomeScelto, "");
}

TEST_F(ArchiveModeTest, DeleteShowsOnlyForASingleSelection) {
    measure("M1");
    measure("M2");
    request(False, "", "Sweep/");
    open();
    clickEntry(0);
    EXPECT_TRUE(button("CMBDelete")->isVisible());
    EXPECT_EQ(selector.currentText(), "M1");
    // Control adds the second row to the selection instead of replacing the first.
    clickEntry(1, Qt::ControlModifier);
    EXPECT_EQ(selectedCount(), 2);
    EXPECT_FALSE(button("CMBDelete")->isVisible());
    EXPECT_EQ(selector.currentText(), "M1") << "two selections leave the selector alone";
}

TEST_F(ArchiveModeTest, DeletingTheLastMeasureLeavesTheUntitledOne) {
    measure("Only");
    g::ParStandRec.NomeMisura = "Only.EST";
    request(False, "", "Sweep/");
    open();
    clickEntry(0);
    fakeDialogs().expectMsgBox("delete Only ?", MsgResult::OK);
    QTest::keyClick(list(), Qt::Key_Delete);
    EXPECT_FALSE(exists("Sweep/Only"));
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_TRUE(g::ElencoSweepArchivio.isEmpty());
    // With no measure left to step back to, the current name falls back to the untitled one
    // instead of keeping the deleted folder's name.
    EXPECT_EQ(g::ParStandRec.NomeMisura, "Untitled.EST");
}

} // namespace
} // namespace core
