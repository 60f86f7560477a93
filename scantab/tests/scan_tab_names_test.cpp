// The scan-table list of the Sweep tab, filled from the files of Panels/.

#include "core/globals.h"
#include "core/testing/registered_window.h"
#include "platform/xp_combo.h"
#include "scantab/scan_tab_names.h"
#include "scantab/tests/combo_items.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using scantab::testing::items;

// Runs CompilaCBXScanTab over a temporary Panels folder and compares its two results: the names in
// ElencoScanTab and the items of the CBXScanTab combo. SetUp builds a registered window holding
// that combo, and write() adds files of a chosen age. Each test prepares folder and combo first,
// calls the function, then reads both lists, which must agree.
class ScanTabNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + "/";
        QDir().mkpath(core::g::DirBase + "Panels");
        list = new XPCombo(&window);
        list->setObjectName("CBXScanTab");
        list->setEditable(true);
        QObject::connect(list, &XPCombo::Change, [this] { ++changes; });
        core::mainwin::Register(&window);
        // A leftover name, so a call that fails to rebuild the names shows up in the comparison.
        scantab::ElencoScanTab = {"Stale"};
    }
    // Runs before the fixture's members are destroyed, so the registration is dropped while the
    // window still exists.
    void TearDown() override { core::mainwin::Register(nullptr); }

    /// A scan-table file written `minutesAgo` minutes ago.
    void write(const QString& name, int minutesAgo = 0) {
        QFile f(core::g::DirBase + "Panels/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(12676, '\0'));
        // Written out first, so that closing the file does not date it again.
        ASSERT_TRUE(f.flush());
        // Explicit ages keep the date order independent of how fast the files are written: 3
        // minutes ago is now minus 180 seconds.
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutesAgo),
                                  QFileDevice::FileModificationTime));
    }

    QTemporaryDir dir;
    core::testing::RegisteredWindow window;
    XPCombo* list = nullptr;
    int changes = 0;
};

TEST_F(ScanTabNamesTest, NamesSortedByNameWithoutExtension) {
    // The ages disagree with the name order: by date My.Table would lead, and a case-sensitive
    // sort would put "a" last.
    write("B.EST", 1);
    write("a.EST", 3);
    write("C.EST", 2);
    write("My.Table.EST");
    write("Untitled.EAM");
    write("Notes.EST.txt");
    // A folder with a matching extension must not be listed as a table.
    QDir().mkpath(core::g::DirBase + "Panels/Folder.EST");
    list->addItems({"Old 1", "Old 2"});
    list->setEditText("Conducted");
    // Preparing the combo may itself raise Change, so counting starts here.
    changes = 0;

    scantab::CompilaCBXScanTab();
    const QStringList expected{"a", "B", "C", "My.Table"};
    EXPECT_EQ(scantab::ElencoScanTab, expected);
    EXPECT_EQ(items(*list), expected);
    EXPECT_EQ(list->currentIndex(), -1) << "nothing is chosen";
    EXPECT_EQ(list->currentText(), "Conducted") << "the text stays";
    EXPECT_EQ(changes, 0);
}

TEST_F(ScanTabNamesTest, SortByDatePutsTheNewestFirst) {
    write("B.EST", 1);
    write("a.EST", 3);
    write("C.EST", 2);
    core::g::ParComuniRec.OrdinaPerData = -1;
    scantab::CompilaCBXScanTab();
    EXPECT_EQ(scantab::ElencoScanTab, (QStringList{"B", "C", "a"}));
    EXPECT_EQ(items(*list), scantab::ElencoScanTab);
}

TEST_F(ScanTabNamesTest, NoFileEmptiesTheListAndTheNames) {
    list->addItems({"Gone"});
    scantab::CompilaCBXScanTab();
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(scantab::ElencoScanTab.isEmpty()) << "the names agree with the empty list";

    QDir(core::g::DirBase + "Panels").removeRecursively();
    scantab::CompilaCBXScanTab();
    EXPECT_EQ(list->count(), 0);
}

} // namespace
