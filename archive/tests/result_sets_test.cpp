// The result sets of a measure folder and the selection flags over them.

#include "archive/selection/result_sets.h"
#include "archive/tests/stored_files_writer.h"
#include "core/globals.h"
#include "graph/peak_symbols.h"
#include "graph/sweep_markers.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace archive {
namespace {

using testing::Scrivi;

// Builds a measure folder under a temporary DirBase, lists its result sets from the .RSn file
// names, and checks the selection flags kept in core::g. SetUp creates the measure folder but not
// Sub_Measure, which appears with the first call of file(); a test that skips that call covers the
// missing folder. The globals are reset on both sides because the code under test reads its paths
// and flags from them.
class ResultSetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + "/";
        core::g::SelArchivioLockTab.clear();
        core::g::SelArchivioPrecTab.clear();
        ASSERT_TRUE(QDir().mkpath(cartella()));
    }
    void TearDown() override { core::g::Reset(); }
    QString cartella() const { return dir.path() + "/Sweep/M/"; }
    QString sub() const { return cartella() + "Sub_Measure/"; }
    void file(const QString& nome) {
        ASSERT_TRUE(QDir().mkpath(sub()));
        // Twelve zero bytes make one whole result record of six 16-bit levels.
        ASSERT_TRUE(Scrivi(sub() + nome, QByteArray(12, '\0')));
    }
    QTemporaryDir dir;
};

TEST_F(ResultSetsTest, AMastTableMeasureListsItsSetsOnceAfterTheEnvelope) {
    file("MEASMT.RS0");
    file("MEASMT.RS1");
    file("ENVMEASMT.RS0");
    // MEASMT.RS0 and MEASMT.RS1 are two rows of one set, so their title is listed once.
    EXPECT_EQ(CompilaElencoFileRS(true, "M/"), QStringList({"Envelope", "ENVMEASMT", "MEASMT"}));
    // An insertion-loss measure has "Difference" as its leading entry; with the flag false there
    // is no leading entry at all.
    core::g::ParComuniRec.InsertionLoss = 1;
    EXPECT_EQ(CompilaElencoFileRS(true, "M/"), QStringList({"Difference", "ENVMEASMT", "MEASMT"}));
    EXPECT_EQ(CompilaElencoFileRS(false, "M/"), QStringList({"ENVMEASMT", "MEASMT"}));
}

TEST_F(ResultSetsTest, WithoutSubMeasureOnlyTheEnvelopeOrOneEmptyText) {
    EXPECT_EQ(CompilaElencoFileRS(true, "M/"), QStringList({"Envelope"}));
    // The list holds one empty text and is not itself empty, so code that takes its first item
    // finds one.
    EXPECT_EQ(CompilaElencoFileRS(false, "M/"), QStringList({""}));
    EXPECT_EQ(CompilaElencoFileRS(true, "Gone/"), QStringList({"Envelope"}));
}

TEST_F(ResultSetsTest, TheEnvelopeEntryStaysFirstBeforeTitlesThatSortBeforeIt) {
    // "AAA" and "Abc" would sort before "Envelope", which shows that the entry is put in front
    // rather than sorted in.
    file("AAA.RS0");
    file("Zeta.RS0");
    file("Abc.RS2");
    EXPECT_EQ(CompilaElencoFileRS(true, "M/"), QStringList({"Envelope", "AAA", "Abc", "Zeta"}));
    core::g::ParComuniRec.InsertionLoss = 1;
    EXPECT_EQ(CompilaElencoFileRS(true, "M/"), QStringList({"Difference", "AAA", "Abc", "Zeta"}));
}

TEST_F(ResultSetsTest, TitlesDifferingOnlyInCaseAreBothListedSideBySide) {
    // The different row digits keep the two files apart even on a file system that ignores case.
    file("w_01.RS0");
    file("W_01.RS1");
    file("PSM100_PST000.RS0");
    const QStringList elenco = CompilaElencoFileRS(true, "M/");
    ASSERT_EQ(elenco.size(), 4);
    EXPECT_EQ(elenco[0], "Envelope");
    EXPECT_EQ(elenco[1], "PSM100_PST000");
    // Row 0 is met first: its title keeps its place before the row-1 title of equal text.
    EXPECT_EQ(elenco[2], "w_01");
    EXPECT_EQ(elenco[3], "W_01");
}

TEST_F(ResultSetsTest, ExtensionsWithoutARowDigitNameNoSet) {
    file("X.RS");
    file("Y.RSA");
    file("Other.TXT");
    EXPECT_EQ(CompilaElencoFileRS(true, "M/"), QStringList({"Envelope"}));
    file("OnlyRow3.RS3");
    EXPECT_EQ(CompilaElencoFileRS(true, "M/"), QStringList({"Envelope", "OnlyRow3"}));
}

TEST_F(ResultSetsTest, ExactlyOneSelectedEntryIsASingleSelection) {
    // Only the value 1 counts as selected: {0, 2, 1} is a single selection. The graph's check is
    // not the opposite of this one, since both are false for {1, 0, 1} and for an empty table.
    core::g::SelArchivioTab = {1, 0, 1};
    EXPECT_FALSE(ControllaSelUnicaArchivio());
    EXPECT_FALSE(graph::ControllaNoSelMultiplaArchivio());
    core::g::SelArchivioTab = {0, 0};
    EXPECT_FALSE(ControllaSelUnicaArchivio());
    EXPECT_TRUE(graph::ControllaNoSelMultiplaArchivio());
    core::g::SelArchivioTab = {1};
    EXPECT_TRUE(ControllaSelUnicaArchivio());
    core::g::SelArchivioTab = {0, 2, 1};
    EXPECT_TRUE(ControllaSelUnicaArchivio());
    core::g::SelArchivioTab.clear();
    EXPECT_FALSE(ControllaSelUnicaArchivio());
    EXPECT_FALSE(graph::ControllaNoSelMultiplaArchivio());
}

TEST_F(ResultSetsTest, TheLockedSelectionIsMadeOnceAndTheMainOneReset) {
    // An empty table becomes {1}, while one that already has entries is left alone. The main
    // selection is put back to {1} whatever it held.
    InizSelArchivioLock();
    EXPECT_EQ(core::g::SelArchivioLockTab, std::vector<int16_t>({1}));
    core::g::SelArchivioLockTab = {0, 1, 1};
    InizSelArchivioLock();
    EXPECT_EQ(core::g::SelArchivioLockTab, std::vector<int16_t>({0, 1, 1}));
    core::g::SelArchivioTab = {0, 1, 1};
    InizSelMisureArchivio();
    EXPECT_EQ(core::g::SelArchivioTab, std::vector<int16_t>({1}));
    EXPECT_TRUE(QualcheSelezione({0, 0, 1}));
    EXPECT_FALSE(QualcheSelezione({0, 2}));
    EXPECT_FALSE(QualcheSelezione({}));
}

} // namespace
} // namespace archive
