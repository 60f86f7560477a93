// The measure folders of Sweep/ in the archive combo, the tip of a slow refill, and the check
// that the current measure holds results.

#include "archive/list/archive_list.h"
#include "archive/main_window_controls.h"
#include "archive/tests/stored_files_writer.h"
#include "core/globals.h"
#include "core/sweep_archive_list.h"
#include "platform/clock.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/test_clock.h"
#include "platform/xp_combo.h"
#include "shell/mode_calls.h"
#include "shell/tests/main_window_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace archive {
namespace {

using platform::testing::fakeDialogs;
using testing::Leggi;
using testing::Scrivi;

/// The time of the first reading, then `passati` later on every other.
class OrologioRefill : public platform::Clock {
public:
    explicit OrologioRefill(std::chrono::nanoseconds passati) : passati_(passati) {}
    std::chrono::nanoseconds now() override {
        // With `passati` at 2001 ms the readings give 1000 s, then 1002.001 s each time, so the
        // time measured from the first reading is the same however often the code looks at the
        // clock.
        const std::chrono::nanoseconds t = letture_ == 0 ? inizio_ : inizio_ + passati_;
        ++letture_;
        return t;
    }
    // Returns at once: time here moves by readings alone, so a pause has nothing to wait for.
    void pollPause() override {}

private:
    std::chrono::nanoseconds inizio_{std::chrono::seconds(1000)};
    std::chrono::nanoseconds passati_;
    // Not reset anywhere, so one object can time one refill; ricarica() builds a new one for each.
    int letture_ = 0;
};

class ArchiveListTest : public shell::testing::MainFormTest {
protected:
    // The test clock is set once more for a test that left ricarica() early, whose clock was a
    // local object and is gone by now.
    void TearDown() override {
        platform::setClock(&platform::testing::testClock());
        fakeDialogs().verifyAllConsumed();
        MainFormTest::TearDown();
    }
    QString sweep() const { return core::g::DirBase + "Sweep/"; }
    // Folders on the way are made as needed, and mkpath also succeeds on existing ones, so several
    // files can share a measure folder. The listing tests go by names alone, so the default
    // content is just 12 zero bytes.
    void scrivi(const QString& relativo, const QByteArray& bytes = QByteArray(12, '\0')) {
        const QString path = sweep() + relativo;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(Scrivi(path, bytes));
    }
    // Keeps the combo's own order, so comparing the result checks the sorting as well as the
    // names.
    QStringList voci() const {
        QStringList v;
        for (int i = 0; i < mw::CBXSweepsArchive()->count(); ++i)
            v.append(mw::CBXSweepsArchive()->itemText(i));
        return v;
    }
    void ricarica(std::chrono::nanoseconds passati) {
        OrologioRefill orologio(passati);
        // The clock is passed by address and dies with this function, so the test clock has to be
        // back in place before the return.
        platform::setClock(&orologio);
        CompilaCBXSweepsArchive();
        platform::setClock(&platform::testing::testClock());
    }
    void corrente(const QString& nome) { core::g::ParStandRec.NomeMisura = nome + ".EST"; }
};

// The limit itself still counts as fast: 2000 ms gives no tip, 2001 ms does.
constexpr auto Soglia = std::chrono::seconds(2);
constexpr auto Oltre = std::chrono::milliseconds(2001);

TEST_F(ArchiveListTest, TheComboListsTheMeasureFoldersSortedByName) {
    scrivi("b/b.ZEH");
    scrivi("A/A.ZEH");
    scrivi("C/C.ZEH");
    scrivi("E/E.RS0"); // no header: listed
    scrivi("F/f.ZEH"); // its header in another case: listed
    scrivi("D/A.ZEH"); // another measure's header: no measure folder
    scrivi("G.VSH");   // a plain file
    // A leftover entry, to show that the refill replaces the list instead of adding to it.
    mw::CBXSweepsArchive()->addItem("Old");
    ricarica({});
    // Sorted without regard to case: by character codes "b" would come after "F". The files were
    // written in another order, so the order of creation cannot pass for sorting.
    EXPECT_EQ(voci(), QStringList({"A", "b", "C", "E", "F"}));
    EXPECT_EQ(core::g::ElencoSweepArchivio, QStringList({"A", "b", "C", "E", "F"}));
    // The foreign folder stays on disk as it was.
    EXPECT_TRUE(QFileInfo::exists(sweep() + "D/A.ZEH"));
    EXPECT_EQ(Leggi(sweep() + "D/A.ZEH"), QByteArray(12, '\0'));
}

TEST_F(ArchiveListTest, AnEmptyArchiveLeavesTheComboEmpty) {
    mw::CBXSweepsArchive()->addItem("Old");
    ricarica({});
    EXPECT_TRUE(voci().isEmpty());
    EXPECT_TRUE(core::g::ElencoSweepArchivio.isEmpty());
}

TEST_F(ArchiveListTest, ARefillPastTwoSecondsPointsToTheExport) {
    scrivi("A/A.ZEH");
    shell::AttivazioneFatta = core::True;
    core::g::ParComuniRec.ControlloDimArchivio = 1;
    // Drops the calls recorded so far, so the single call counted below belongs to this refill.
    fakeDialogs().clear();
    fakeDialogs().expectMsgBox("slow down tabs switch", platform::MsgResult::OK);
    ricarica(Oltre);
    // Fatal on purpose, since constFirst() needs a list that is not empty.
    ASSERT_EQ(fakeDialogs().calls().size(), 1);
    const platform::testing::DialogCall& tip = fakeDialogs().calls().constFirst();
    EXPECT_EQ(tip.title, "Tip message");
    EXPECT_EQ(tip.text, "            Actual sweep archive size can slow down tabs switch.\r"
                        "Use export function to move previous sweeps and reduce sorting time");
    EXPECT_EQ(tip.buttons, platform::MsgButtons::OK);
    EXPECT_EQ(tip.icon, platform::MsgIcon::Information);
}

// Each refill breaks one of the three conditions for the tip and keeps the other two: time at the
// limit, activation not done, check off.
TEST_F(ArchiveListTest, NoTipAtTwoSecondsWhileLoadingOrWithTheCheckOff) {
    scrivi("A/A.ZEH");
    fakeDialogs().clear();
    core::g::ParComuniRec.ControlloDimArchivio = 1;
    shell::AttivazioneFatta = core::True;
    ricarica(Soglia);
    shell::AttivazioneFatta = core::False;
    ricarica(std::chrono::seconds(30));
    shell::AttivazioneFatta = core::True;
    core::g::ParComuniRec.ControlloDimArchivio = 0;
    ricarica(std::chrono::seconds(30));
    EXPECT_TRUE(fakeDialogs().calls().isEmpty());
    // Leaving out the tip must not leave out the refill.
    EXPECT_EQ(voci(), QStringList({"A"}));
}

TEST_F(ArchiveListTest, AFolderWithMainResultsHoldsResults) {
    scrivi("M/M.ZEH");
    scrivi("M/M.RS0");
    corrente("M");
    EXPECT_TRUE(ControlContenutoDirMeasSweep());
    EXPECT_TRUE(QFileInfo::exists(sweep() + "M/M.RS0"));
}

// Limits/ and Factors/ keep the folder itself alive; the header, the text file and the whole of
// Sub_Measure/ go.
TEST_F(ArchiveListTest, AFolderWithoutResultsIsClearedButItsLimitsAndFactorsStay) {
    scrivi("M/M.ZEH");
    scrivi("M/M.TXT");
    scrivi("M/Sub_Measure/notes.TXT");
    scrivi("M/Limits/L.LIM");
    scrivi("M/Factors/F.FAC");
    corrente("M");
    EXPECT_FALSE(ControlContenutoDirMeasSweep());
    EXPECT_FALSE(QFileInfo::exists(sweep() + "M/M.ZEH"));
    EXPECT_FALSE(QFileInfo::exists(sweep() + "M/M.TXT"));
    EXPECT_FALSE(QFileInfo::exists(sweep() + "M/Sub_Measure"));
    EXPECT_TRUE(QFileInfo::exists(sweep() + "M/Limits/L.LIM"));
    EXPECT_TRUE(QFileInfo::exists(sweep() + "M/Factors/F.FAC"));
}

// With nothing to keep, the folder goes too. The neighbour shows that the clearing stays within
// the current measure.
TEST_F(ArchiveListTest, AFolderWithOnlyAHeaderIsRemoved) {
    scrivi("M/M.ZEH");
    scrivi("Other/Other.RS0");
    corrente("M");
    EXPECT_FALSE(ControlContenutoDirMeasSweep());
    EXPECT_FALSE(QFileInfo::exists(sweep() + "M"));
    EXPECT_TRUE(QFileInfo::exists(sweep() + "Other/Other.RS0"));
}

// The answer is false here although nothing is deleted, so a caller cannot take false to mean that
// the folder was cleared.
TEST_F(ArchiveListTest, ResultsOnlyInSubMeasureAreNoResultsAndStay) {
    scrivi("M/M.ZEH");
    scrivi("M/Sub_Measure/W_01.RS0");
    corrente("M");
    EXPECT_FALSE(ControlContenutoDirMeasSweep());
    EXPECT_TRUE(QFileInfo::exists(sweep() + "M/M.ZEH"));
    EXPECT_TRUE(QFileInfo::exists(sweep() + "M/Sub_Measure/W_01.RS0"));
}

// Both files have contents of their own, so a rewrite would show as well as a deletion.
TEST_F(ArchiveListTest, AFolderHoldingAnotherMeasuresHeaderStaysUntouched) {
    scrivi("B/A.ZEH", QByteArray("header of A"));
    scrivi("B/notes.TXT", QByteArray("kept"));
    corrente("B");
    EXPECT_FALSE(ControlContenutoDirMeasSweep());
    EXPECT_EQ(Leggi(sweep() + "B/A.ZEH"), QByteArray("header of A"));
    EXPECT_EQ(Leggi(sweep() + "B/notes.TXT"), QByteArray("kept"));
}

TEST_F(ArchiveListTest, AfterAnImportTheFirstFolderBecomesCurrent) {
    corrente("Kept");
    // With no measure folder to choose, the current name stays, even though "Kept" has no folder
    // either.
    ControllaEsistenzaMeasIE();
    EXPECT_EQ(core::g::ParStandRec.NomeMisura, "Kept.EST");
    scrivi("zeta/zeta.ZEH");
    scrivi("Beta/Beta.ZEH");
    // Sorts before "Beta" but is a plain file, so it must not be chosen.
    scrivi("Alpha.VSH");
    ControllaEsistenzaMeasIE();
    EXPECT_EQ(core::g::ParStandRec.NomeMisura, "Beta.EST");
}

} // namespace
} // namespace archive
