/*
 * Tries out how a wanted measure name becomes one that can be used: ControlNameMeasTorvick looks
 * among the entries of Sweep/, RedoTorvick among the .EST entries of Panels/. A test plants files
 * and folders under a temporary base folder, queues the operator's answers in fakeDialogs(), then
 * compares the returned name with the message boxes recorded. An empty result stands for a
 * refusal, by the operator or because of the name itself. The globals in g are shared with the
 * code under test, so they must be set before the call.
 */
#include "core/globals.h"
#include "core/measure_names.h"
#include "platform/testing/fake_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;
namespace g = core::g;

const QString kTitle = QStringLiteral("Spectrane");

class MeasureNames : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Reset comes first, so that it cannot undo the settings assigned after it.
        g::Reset();
        // The closing slash is needed: path() joins the two parts as plain text.
        g::DirBase = dir.path() + "/";
        g::TitoloProgramma = kTitle;
        // The warning is on by default here; tests of the silent behaviour turn it off themselves.
        g::ParComuniRec.AvvisoSovrascrittura = core::True;
    }

    QString path(const QString& rest) const { return g::DirBase + rest; }
    void folder(const QString& rest) const { ASSERT_TRUE(QDir().mkpath(path(rest))); }
    // Makes an empty file. Its parent folders come first, since opening a QFile for writing does
    // not create them.
    void file(const QString& rest) const {
        QDir().mkpath(QFileInfo(path(rest)).path());
        QFile f(path(rest));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // QDir sorts by name unless told otherwise, which lets the tests compare with a list in fixed
    // order.
    QStringList sweepEntries() const {
        return QDir(path("Sweep")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
};

// A missing Sweep/ counts as free, and a neighbour such as EN55022_000 does not occupy EN55022.
TEST_F(MeasureNames, FreeNameIsTakenAsItIsWithoutQuestionAndNothingIsCreated) {
    EXPECT_EQ(core::ControlNameMeasTorvick("EN55022"), "EN55022"); // no Sweep/ at all
    folder("Sweep/Other");
    file("Sweep/EN55022_000");
    EXPECT_EQ(core::ControlNameMeasTorvick("EN55022"), "EN55022");
    EXPECT_EQ(sweepEntries(), QStringList({"EN55022_000", "Other"}));
    EXPECT_TRUE(fakeDialogs().calls().isEmpty());
}

TEST_F(MeasureNames, OccupiedNameOffersTheVariantThenTheReplacement) {
    struct Case {
        std::vector<MsgResult> answers;
        QString result;
    };
    // Yes to the first question takes the variant; No leads to the second, where Yes keeps the
    // occupied name and No gives the empty result.
    const Case cases[] = {
        {{MsgResult::Yes}, "A_000"},
        {{MsgResult::No, MsgResult::Yes}, "A"},
        {{MsgResult::No, MsgResult::No}, ""},
    };
    folder("Sweep/A");
    const QStringList texts = {"Sweep A already exists.\rRename in A_000?", "Replace it?"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result.toStdString());
        fakeDialogs().clear();
        // Queues one box for the first case and two for the others, so a question too many or too
        // few shows up.
        for (std::size_t i = 0; i < c.answers.size(); ++i)
            fakeDialogs().expectMsgBox(texts[qsizetype(i)], c.answers[i]);
        EXPECT_EQ(core::ControlNameMeasTorvick("A"), c.result);
        fakeDialogs().verifyAllConsumed();
        // Has to stop the test on a mismatch, as the loop below indexes texts by call and there
        // are just two of them.
        ASSERT_EQ(fakeDialogs().calls().size(), qsizetype(c.answers.size()));
        for (qsizetype i = 0; i < fakeDialogs().calls().size(); ++i) {
            const auto& call = fakeDialogs().calls()[i];
            EXPECT_EQ(call.text, texts[i]);
            EXPECT_EQ(call.buttons, platform::MsgButtons::YesNo);
            EXPECT_EQ(call.icon, platform::MsgIcon::Exclamation);
            EXPECT_EQ(call.title, kTitle);
        }
    }
    // Accepting the variant or the replacement only returns a name: A is still there and A_000 was
    // not made.
    EXPECT_EQ(sweepEntries(), QStringList({"A"}));
}

// The menu stores True (-1); a value of 1 from an older panel file is on as well.
TEST_F(MeasureNames, WarningOptionDecidesWhetherToAsk) {
    folder("Sweep/A");
    for (const int16_t on : {core::True, int16_t(1)}) {
        g::ParComuniRec.AvvisoSovrascrittura = on;
        fakeDialogs().expectMsgBox("Rename in A_000?", MsgResult::Yes);
        EXPECT_EQ(core::ControlNameMeasTorvick("A"), "A_000") << on;
    }
    // With the warning off the occupied name comes back unchanged, and no box is queued because
    // none may appear.
    g::ParComuniRec.AvvisoSovrascrittura = 0;
    EXPECT_EQ(core::ControlNameMeasTorvick("A"), "A");
}

// The lookup ignores case and the kind of entry. With a, A_000, a_001 and A_002 present, A is
// occupied and the first free variant is A_003.
TEST_F(MeasureNames, EveryKindOfEntryInAnyCaseOccupiesTheName) {
    folder("Sweep/a");   // lower-case folder
    file("Sweep/A_000"); // a file, not a folder
    folder("Sweep/a_001");
    // An existence test that follows links reports a broken one as absent, yet its name is taken
    // in the folder.
    ASSERT_TRUE(QFile::link(path("nowhere"), path("Sweep/A_002"))); // broken link
    fakeDialogs().expectMsgBox("Sweep A already exists.\rRename in A_003?", MsgResult::Yes);
    EXPECT_EQ(core::ControlNameMeasTorvick("A"), "A_003");

    // The variant keeps the case the caller asked for.
    fakeDialogs().expectMsgBox("Sweep a already exists.\rRename in a_003?", MsgResult::Yes);
    EXPECT_EQ(core::ControlNameMeasTorvick("a"), "a_003");
}

// A and the 997 variants A_000 to A_996 are taken, so A_997 is the last one offered. Once that is
// taken too, only the replacement is left to ask about.
TEST_F(MeasureNames, SearchStopsAfterTheLastVariantLookedUp) {
    folder("Sweep/A");
    // Pads the number to three digits: 7 gives A_007.
    for (int k = 0; k <= 996; ++k)
        file(QStringLiteral("Sweep/A_%1").arg(k, 3, 10, QLatin1Char('0')));
    fakeDialogs().expectMsgBox("Rename in A_997?", MsgResult::Yes);
    EXPECT_EQ(core::ControlNameMeasTorvick("A"), "A_997");

    // A_998 is formed but never looked up: its being free changes nothing.
    file("Sweep/A_997");
    fakeDialogs().expectMsgBox("A already exists.\rReplace it to?", MsgResult::Yes);
    EXPECT_EQ(core::ControlNameMeasTorvick("A"), "A");
    EXPECT_EQ(fakeDialogs().calls().last().text, "A already exists.\rReplace it to?");
    fakeDialogs().expectMsgBox("Replace it to?", MsgResult::No);
    EXPECT_EQ(core::ControlNameMeasTorvick("A"), "");

    // With the warning off, even a used-up numbering raises no question.
    g::ParComuniRec.AvvisoSovrascrittura = 0;
    EXPECT_EQ(core::ControlNameMeasTorvick("A"), "A");
}

// Outer blanks, folders with either kind of slash, a drive prefix and the extension are cut before
// the lookup, so all these forms ask about Scan.
TEST_F(MeasureNames, OnlyTheFileTitleOfTheTrimmedNameIsWanted) {
    folder("Sweep/Scan");
    for (const char* wanted : {"  /opt/spectrane/Panels/Scan.EST ", "C:\\v2.49\\Panels\\Scan.EST",
                               "Panels\\Scan", "D:Scan.EST"}) {
        fakeDialogs().expectMsgBox("Sweep Scan already exists.\rRename in Scan_000?",
                                   MsgResult::Yes);
        EXPECT_EQ(core::ControlNameMeasTorvick(wanted), "Scan_000") << wanted;
    }
}

// Such a name could make the caller's folder path or delete pattern reach beyond one measure
// folder, or start a run on a blank name: refused at once, even with the warning off.
TEST_F(MeasureNames, UnusableTitleIsRefusedWithoutQuestion) {
    folder("Sweep/A");
    // This entry makes "A.B.EST" telling: its title A.B is occupied, so a lookup would bring up a
    // question. The empty answer without a box shows that the dot is refused beforehand.
    file("Sweep/A.B");
    for (const int16_t warning : {core::True, core::False}) {
        g::ParComuniRec.AvvisoSovrascrittura = warning;
        // The first names are empty once blanks, folder and extension are gone; the others hold
        // dots, wildcards, separators or control characters. "Scan\n" shows that a line break at
        // the end is not trimmed like a blank.
        for (const char* wanted : {"",      "   ",    "Panels/", "Panels/   .EST",
                                   ".EST",  "..",     "A.B.EST", "*",
                                   "A?",    "A*.EST", "A,B",     "A+B",
                                   "A[1]",  "A=B",    "A;B",     "A|B",
                                   "A<B>",  "A\"B",   "A^B",     "Tab\tName",
                                   "Scan\n"}) {
            EXPECT_EQ(core::ControlNameMeasTorvick(wanted), "") << wanted;
        }
    }
    EXPECT_TRUE(fakeDialogs().calls().isEmpty());
    EXPECT_EQ(sweepEntries(), QStringList({"A", "A.B"}));
}

// The name is the measure's title plus the suffix, looked up with .EST in Panels/: " Sweep/M.EST "
// and "_SR" give M_SR.
TEST_F(MeasureNames, RedoLooksUpTheScanTableOfTheMeasureTitleAndSuffix) {
    folder("Sweep/M_SR"); // measure folders do not matter here
    file("Panels/M_SR");  // nor a file without the extension
    EXPECT_EQ(core::RedoTorvick("_SR", " Sweep/M.EST "), "M_SR");
    EXPECT_EQ(core::RedoTorvick("", "M.EST"), "M");
    EXPECT_TRUE(fakeDialogs().calls().isEmpty());

    // Occupies M_SR despite its lower case; with the folder below taking M_SR_000, the variant
    // offered is M_SR_001.
    file("Panels/m_sr.est");
    folder("Panels/M_SR_000.EST"); // a folder of that name blocks the file as well
    fakeDialogs().expectMsgBox("Scan Table M_SR already exists.\rRename in M_SR_001?",
                               MsgResult::No);
    fakeDialogs().expectMsgBox("Replace it?", MsgResult::Yes);
    EXPECT_EQ(core::RedoTorvick("_SR", "M.EST"), "M_SR");
    EXPECT_EQ(fakeDialogs().calls().first().title, kTitle);
}

TEST_F(MeasureNames, RedoRefusesWithoutAUsableMeasureOrSuffix) {
    // Without a measure title the name would be just "_SR", which this file occupies. That no box
    // appears shows the refusal comes before the lookup.
    file("Panels/_SR.EST");
    for (const auto& [suffix, measure] : std::vector<std::pair<QString, QString>>{
             {"_SR", ""}, {"_SR", "  "}, {"_SR", "Sweep/.EST"}, {"/../x", "M.EST"}, {".", "M"}}) {
        EXPECT_EQ(core::RedoTorvick(suffix, measure), "")
            << suffix.toStdString() << " " << measure.toStdString();
    }
    EXPECT_TRUE(fakeDialogs().calls().isEmpty());
}

} // namespace
