// "Load Panels As" and "Save Panels As", with the file-list dialog driven as the operator would.

#include "core/frm_load_save.h"
#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/number_text.h"
#include "core/panel_commands.h"
#include "core/panel_files.h"
#include "core/par_stand_rec.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_controls.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace core {
namespace {

using platform::MsgIcon;
using platform::MsgResult;
using platform::testing::fakeDialogs;

// Runs the two panel commands on a temporary folder. Each test prepares files and the global
// record, lets run() work the modal dialog, and then compares the working copy, the named panels,
// g::ParComuniRec and the panel name stored in the options file.
class PanelCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g::Reset();
        g::LoadSaveRec = {};
        g::StatoScambioLS = 0;
        ASSERT_TRUE(dir.isValid());
        g::DirBase = dir.path() + "/";
        g::NomeFileEPN = "Untitled.EPN";
        g::ParStandRec.NomePannello = "Untitled.EAM";
        // The working copy as the main window leaves it.
        CaricaFileEAM(working());
    }
    void TearDown() override {
        g::LoadSaveRec = {};
        g::Reset();
    }

    QString panels() const { return g::DirBase + "Panels/"; }
    QString working() const { return panels() + "Untitled.EAM"; }

    // An unreadable file gives an empty array, so two missing files would compare equal; a test
    // has to check size or existence where that matters.
    static QByteArray bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    /// A named panel whose settings differ from the working ones in FreqMa.
    void panel(const QString& name, double freqMa, int ageSecs = 0) {
        ParComuniRec r = g::ParComuniRec;
        r.FreqMa = freqMa;
        QFile f(panels() + name + ".EAM");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ToBytes(r));
        f.flush();
        const QDateTime when = QDateTime(QDate(2024, 5, 1), QTime(9, 0)).addSecs(ageSecs);
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
    /// The panel name the options file holds.
    QString storedPanelName() const {
        return Trim(ParStandFromBytes(bytes(panels() + "Untitled.EPN")).NomePannello);
    }

    /// Runs command while drive operates the dialog it shows; a dialog drive leaves open is
    /// closed so that the test never blocks.
    void run(const std::function<void()>& command, const std::function<void(FrmLoadSave&)>& drive) {
        bool shown = false;
        // The command blocks inside the dialog's own event loop, so the timer has to be armed
        // beforehand; it fires once that loop runs. The references it captures stay valid because
        // command() returns before this function does.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<FrmLoadSave*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown = true;
            drive(*dialog);
            // Closing the dialog ends the nested loop and lets command() return, so a forgotten
            // button press shows up as a failure and not as a hanging test.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                dialog->done(0);
            }
        });
        command();
        // Catches a command that returns without having shown a dialog, in which case drive and
        // its checks would not have run.
        EXPECT_TRUE(shown);
    }

    static QStringList entries(FrmLoadSave& d) {
        auto* list = d.findChild<XPList*>("FileList");
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->item(i)->text());
        return texts;
    }
    static void select(FrmLoadSave& d, const QString& title) {
        auto* list = d.findChild<XPList*>("FileList");
        // An exact match is needed, as a title can be part of another; exactly one hit also rules
        // out a panel listed twice.
        const auto found = list->findItems(title, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << title.toStdString();
        // Item views receive mouse events on their viewport, and visualItemRect gives its
        // rectangle in the viewport's coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.first()).center());
    }
    static void press(FrmLoadSave& d, const char* button) {
        QTest::mouseClick(d.findChild<XPButton*>(button), Qt::LeftButton);
    }
    static void type(FrmLoadSave& d, const QString& name) {
        auto* box = d.findChild<XPText*>("TBSave");
        // The suggested name has to go first, or the keys would be added to it.
        box->clear();
        QTest::keyClicks(box, name);
    }

    QTemporaryDir dir;
};

// The data goes from the record to the working copy, from there to Lab.EAM, and back into the
// record by a reload. Lab starts with 50.0 and the record with 123.5, so the value found
// afterwards tells which side won.
TEST_F(PanelCommandsTest, SaveAsksBeforeReplacingWritesThePanelAndReloadsItAsWorkingCopy) {
    panel("Lab", 50.0);
    g::ParComuniRec.FreqMa = 123.5;
    // An older hold time shows that the working copy was read back after the copy.
    g::ParComuniRec.HoldTimeMa = 0;
    g::ParComuniRec.HoldTimeMaVecchio = 300;

    run([] { RiciamafinestraSalva(); },
        [&](FrmLoadSave& d) {
            EXPECT_EQ(d.windowTitle(), "Save Panels As");
            EXPECT_EQ(d.findChild<XPText*>("TBSave")->text(), "Untitled");
            type(d, "Lab");
            fakeDialogs().expectMsgBox("Lab exists already.\rDo you want to replace it?",
                                       MsgResult::No);
            press(d, "CmdSave");
            EXPECT_TRUE(d.isVisible()) << "No keeps the dialog open";
            fakeDialogs().expectMsgBox("Lab exists already.", MsgResult::Yes);
            press(d, "CmdSave");
        });

    const QByteArray named = bytes(panels() + "Lab.EAM");
    // Makes sure that the file was read, as bytes() would give an empty array for both sides of
    // the comparison below.
    ASSERT_EQ(named.size(), ParComuniFileSize);
    EXPECT_EQ(ParComuniFromBytes(named).FreqMa, 123.5);
    EXPECT_EQ(bytes(working()), named);
    // The record had 0 before the save. The value 300 can only come from the load, which takes
    // over the old hold time when the new one is zero.
    EXPECT_EQ(g::ParComuniRec.HoldTimeMa, 300.0f);
    EXPECT_EQ(g::TipoTabellaEditor, -1);
    EXPECT_EQ(g::FlagChiusuraForm, True);
    EXPECT_EQ(Trim(g::ParStandRec.NomePannello), "Lab.EAM");
    // Read from disk, so this shows that the name was saved and not just set in the record.
    EXPECT_EQ(storedPanelName(), "Lab.EAM");
}

TEST_F(PanelCommandsTest, SavingAsUntitledWritesOnlyTheWorkingCopy) {
    g::ParComuniRec.FreqMa = 77.0;
    run([] { RiciamafinestraSalva(); },
        [&](FrmLoadSave& d) {
            fakeDialogs().expectMsgBox("Untitled exists already.", MsgResult::Yes);
            press(d, "CmdSave");
        });
    EXPECT_EQ(ParComuniFromBytes(bytes(working())).FreqMa, 77.0);
    // No second panel file may appear, since the chosen name is that of the working copy itself.
    EXPECT_EQ(QDir(panels()).entryList({"*.EAM"}), QStringList({"Untitled.EAM"}));
    EXPECT_EQ(g::ParComuniRec.FreqMa, 77.0);
    EXPECT_EQ(storedPanelName(), "Untitled.EAM");
}

// The first dialog checks the order by name, in which case is ignored, and leaves without
// choosing. The second checks the order by date and loads a panel.
TEST_F(PanelCommandsTest, LoadListsByNameOrNewestFirstAndCopiesTheChoiceOverTheWorkingCopy) {
    panel("beta", 2.0, 30);
    panel("Alpha", 1.0, 10);
    panel("gamma", 3.0, 20);

    run([] { RichiamafinestraCarica(); },
        [&](FrmLoadSave& d) {
            EXPECT_EQ(d.windowTitle(), "Load Panels As");
            EXPECT_EQ(entries(d), QStringList({"Alpha", "beta", "gamma", "Untitled"}));
            press(d, "CMBExit");
        });
    EXPECT_FALSE(QFile::exists(panels() + "Untitled.EPN")) << "nothing chosen, nothing written";

    g::ParComuniRec.OrdinaPerData = True;
    // Has to come before the file time is set, as saving would renew it.
    SalvaFileEAM(working());
    { // the working copy older than the named panels
        QFile f(working());
        // ReadWrite keeps the content; opening with WriteOnly alone would empty the working copy.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2024, 4, 1), QTime(9, 0)),
                                  QFileDevice::FileModificationTime));
    }
    const QByteArray beta = bytes(panels() + "beta.EAM");
    run([] { RichiamafinestraCarica(); },
        [&](FrmLoadSave& d) {
            // The panels are 30, 20 and 10 seconds past nine on 1 May, and the working copy dates
            // from 1 April, so it comes last.
            EXPECT_EQ(entries(d), QStringList({"beta", "gamma", "Alpha", "Untitled"}));
            select(d, "beta");
            press(d, "CmdLoad");
        });
    EXPECT_EQ(bytes(working()), beta);
    EXPECT_EQ(bytes(panels() + "beta.EAM"), beta) << "a named panel is never changed by loading";
    EXPECT_EQ(g::ParComuniRec.FreqMa, 2.0);
    EXPECT_EQ(Trim(g::ParStandRec.NomePannello), "beta.EAM");
    EXPECT_EQ(storedPanelName(), "beta.EAM");
}

TEST_F(PanelCommandsTest, LoadDeletesAPanelOnlyAfterConfirmation) {
    panel("Old", 5.0);
    panel("Keep", 6.0);
    run([] { RichiamafinestraCarica(); },
        [&](FrmLoadSave& d) {
            select(d, "Old");
            fakeDialogs().expectMsgBox("Are you sure you want to delete Old ?", MsgResult::Cancel);
            press(d, "CMBDelete");
            // Looked at while the dialog is still open, before the second attempt removes the
            // file.
            EXPECT_TRUE(QFile::exists(panels() + "Old.EAM"));
            // Selected again so that the second attempt does not depend on what a refused deletion
            // does to the selection.
            select(d, "Old");
            fakeDialogs().expectMsgBox("Are you sure you want to delete Old ?", MsgResult::OK);
            press(d, "CMBDelete");
            EXPECT_EQ(entries(d), QStringList({"Keep", "Untitled"}));
            press(d, "CMBExit");
        });
    EXPECT_FALSE(QFile::exists(panels() + "Old.EAM"));
    EXPECT_TRUE(QFile::exists(panels() + "Keep.EAM"));
}

TEST_F(PanelCommandsTest, LoadingUntitledRereadsTheWorkingCopyWithoutCopying) {
    panel("Lab", 50.0);
    const QByteArray before = bytes(working());
    const QByteArray lab = bytes(panels() + "Lab.EAM");
    g::ParComuniRec.FreqMa = 999.0; // unsaved: the reload brings the file's value back
    run([] { RichiamafinestraCarica(); },
        [&](FrmLoadSave& d) {
            select(d, "Untitled");
            press(d, "CmdLoad");
        });
    // Source and target would be the same file here, so the bytes must stay as they were while the
    // record is read again.
    EXPECT_EQ(bytes(working()), before);
    EXPECT_EQ(bytes(panels() + "Lab.EAM"), lab);
    EXPECT_EQ(g::ParComuniRec.FreqMa, ParComuniFromBytes(before).FreqMa);
    EXPECT_EQ(storedPanelName(), "Untitled.EAM");
}

TEST_F(PanelCommandsTest, AFailedLoadCopyChangesNothingAndSaysSo) {
    panel("Gone", 50.0);
    // A name other than that of the panel chosen below, so that a wrongly updated name would show.
    g::ParStandRec.NomePannello = "Lab.EAM";
    g::ParComuniRec.FreqMa = 10.0;
    // File and record now agree on 10.0, the state that has to outlast the failure.
    SalvaFileEAM(working());
    const QByteArray before = bytes(working());
    run([] { RichiamafinestraCarica(); },
        [&](FrmLoadSave& d) {
            select(d, "Gone");
            QFile::remove(panels() + "Gone.EAM"); // removed while the list still shows it
            fakeDialogs().expectMsgBox("Cannot copy the panel Gone.EAM", MsgResult::OK);
            press(d, "CmdLoad");
        });
    EXPECT_EQ(fakeDialogs().calls().last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(bytes(working()), before);
    EXPECT_EQ(g::ParComuniRec.FreqMa, 10.0);
    EXPECT_EQ(Trim(g::ParStandRec.NomePannello), "Lab.EAM");
    // The options file did not exist at the start, so its absence proves that the new panel name
    // was not stored.
    EXPECT_FALSE(QFile::exists(panels() + "Untitled.EPN"));
}

TEST_F(PanelCommandsTest, AFailedSaveCopyChangesNothingAndSaysSo) {
    // While a stored measure is shown nothing is written, so the new panel has nothing to copy.
    g::ParComuniRec.FreqMa = 10.0;
    SalvaFileEAM(working());
    const QByteArray before = bytes(working());
    // File and record differ on purpose: 10.0 left in the file shows that nothing was saved, and
    // 88.0 left in the record shows that nothing was reloaded.
    g::ParComuniRec.FreqMa = 88.0;
    g::SospendiSalvaEAM = True;
    run([] { RiciamafinestraSalva(); },
        [&](FrmLoadSave& d) {
            type(d, "Fresh");
            fakeDialogs().expectMsgBox("Cannot copy the panel Fresh.EAM", MsgResult::OK);
            press(d, "CmdSave");
        });
    EXPECT_EQ(bytes(working()), before);
    EXPECT_EQ(g::ParComuniRec.FreqMa, 88.0);
    EXPECT_EQ(Trim(g::ParStandRec.NomePannello), "Untitled.EAM");
    EXPECT_FALSE(QFile::exists(panels() + "Untitled.EPN"));
}

} // namespace
} // namespace core
