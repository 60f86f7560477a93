/*
 * Checks how the working panel file Panels/Untitled.EAM is read into g::ParComuniRec and written
 * back, including first creation, older layouts, short or overlong files and failures. Most tests
 * put bytes on disk with store(), call CaricaFileEAM or SalvaFileEAM, and compare the record or
 * the file byte for byte. A second set covers g::ParComuniCopia, the copy of the operator's
 * settings kept while a stored measure is shown, from which selected fields are put back. The
 * record, the copy and the flags that steer them are globals, so the fixture resets them before
 * and after each test.
 */
#include "core/globals.h"
#include "core/measure_files.h"
#include "core/panel_files.h"
#include "core/record_io.h"
#include "core/tests/file_bytes.h"
#include "core/tests/record_bytes.h"
#include "core/upper_hooks.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/program_ended.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace core {
namespace {

using namespace core::testing;
using platform::MsgResult;
using platform::testing::fakeDialogs;
using platform::testing::ProgramEnded;

class PanelFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        g::Reset();
        // The hooks are global too. Cleared here and in TearDown, a lambda that refers to a
        // finished test's locals cannot be called by the next one.
        upperHooks() = {};
        ASSERT_TRUE(dir_.isValid());
        g::DirBase = dir_.path() + "/";
    }
    void TearDown() override {
        upperHooks() = {};
        g::Reset();
    }

    QString path() const { return g::DirBase + "Panels/Untitled.EAM"; }

    void store(const ParComuniRec& r) { store(ToBytes(r)); }
    void store(const QByteArray& bytes) {
        QDir().mkpath(g::DirBase + "Panels");
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A record marked as having the current layout. Without the mark -1 a load would treat it as
    // an older one and replace Dinamica.
    static ParComuniRec current() {
        ParComuniRec r;
        r.MarcaConversione = -1;
        return r;
    }

    QTemporaryDir dir_;
};

// With no file present, the load fills in defaults over the current record and writes the result.
// Record and file must then agree, and the detectors are selected once. The menu captions are not
// set on this path, unlike when an existing file is loaded.
TEST_F(PanelFilesTest, FirstStartCreatesTheWorkingPanel) {
    int detectorsSelected = 0;
    int captionsSet = 0;
    upperHooks().SelTuttiDetSweep = [&] { ++detectorsSelected; };
    upperHooks().ImpostaCaptionMenuPreAmp = [&] { ++captionsSet; };
    g::ParComuniRec.FreqMa = 100; // kept: a new panel starts from the current record

    CaricaFileEAM(path());

    const QByteArray b = readFile(path());
    ASSERT_EQ(b.size(), ParComuniFileSize);
    ParComuniRec expected;
    expected.FreqMa = 100;
    expected.AvvisoSovrascrittura = -1;
    expected.DetectorAn = 1;
    expected.UnitaMisura = 1;
    expected.UnitaTabella = 1;
    expected.ControlloDimArchivio = -1;
    expected.InsertionLossDefault = 2.0f;
    expected.ParGenImp1 = 25;
    expected.ParGenImp2 = 100;
    expected.ParGenImp3 = 25;
    expected.MarcaConversione = -1;
    EXPECT_EQ(b, ToBytes(expected));
    EXPECT_EQ(ToBytes(g::ParComuniRec), b);
    // Read at fixed offsets, so that a shift of the layout is noticed even if ToBytes and the load
    // shift alike.
    EXPECT_EQ(I16At(b, 2536), -1);
    EXPECT_EQ(F32At(b, 3822), 2.0f);
    EXPECT_EQ(detectorsSelected, 1);
    EXPECT_EQ(captionsSet, 0);
}

// The new file must already carry the mark -1. With a mark of 0 the second load would convert it
// and give 4 in place of 7.
TEST_F(PanelFilesTest, ANewPanelReloadsWithItsDynamics) {
    g::ParComuniRec.Dinamica = 7;
    CaricaFileEAM(path());
    g::ParComuniRec.Dinamica = 0;

    CaricaFileEAM(path());

    EXPECT_EQ(g::ParComuniRec.Dinamica, 7);
    EXPECT_EQ(g::ParComuniRec.MarcaConversione, -1);
}

TEST_F(PanelFilesTest, LoadReadsTheFileIntoAClearedRecord) {
    ParComuniRec stored = current();
    stored.FreqStartAn = 30;
    stored.NomeLimit[4] = "EN55011B";
    // Reserved bytes have to come through a load unchanged, so they get a value other than zero.
    stored.reserved2130.fill('\x5A');
    store(stored);
    // The stored record leaves this field at its default, so any trace of 50 would mean that the
    // record was not cleared before reading.
    g::ParComuniRec.VolumeMa = 50;
    int captionsSet = 0;
    upperHooks().ImpostaCaptionMenuPreAmp = [&] { ++captionsSet; };

    CaricaFileEAM(path());

    EXPECT_EQ(ToBytes(g::ParComuniRec), ToBytes(stored));
    EXPECT_EQ(captionsSet, 1);
}

// A mark other than -1 makes the load set Dinamica to the mark plus 4, whatever the file's own
// Dinamica says: 2 gives 6 and -5 gives -1. The highest mark that works is 32763, which gives
// 32767, the top of a 16-bit integer. The file keeps its old mark, so each later load converts it
// anew.
TEST_F(PanelFilesTest, OlderLayoutsAreConvertedButNotRewritten) {
    struct Case {
        int16_t mark;
        int16_t dinamica;
    };
    for (const Case c : {Case{2, 6}, Case{0, 4}, Case{-5, -1}, Case{32763, 32767}}) {
        ParComuniRec stored;
        stored.MarcaConversione = c.mark;
        stored.Dinamica = 1;
        store(stored);

        CaricaFileEAM(path());

        EXPECT_EQ(g::ParComuniRec.Dinamica, c.dinamica) << c.mark;
        EXPECT_EQ(g::ParComuniRec.MarcaConversione, -1) << c.mark;
        EXPECT_EQ(readFile(path()), ToBytes(stored)) << c.mark;
    }
}

TEST_F(PanelFilesTest, DynamicsThatDoesNotFitFailsTheLoad) {
    ParComuniRec stored;
    // 32764 + 4 is 32768, one more than a 16-bit integer holds.
    stored.MarcaConversione = 32764;
    store(stored);
    g::ParComuniRec.Dinamica = 3;
    // The file does not change between the attempts, so Retry leads to the same message, and
    // Cancel then ends the program, which the test sees as an exception.
    fakeDialogs().expectMsgBox("Failed loading", MsgResult::Retry);
    fakeDialogs().expectMsgBox("Failed loading", MsgResult::Cancel);

    EXPECT_THROW(CaricaFileEAM(path()), ProgramEnded);
    // The failed conversion must leave the earlier record alone, though the file itself could be
    // read.
    EXPECT_EQ(g::ParComuniRec.Dinamica, 3);
}

/// Answers Retry to every message and mends the panel file while the message is shown.
class MendingDialogs : public platform::testing::FakeDialogs {
public:
    std::function<void()> mend;
    QStringList texts;
    MsgResult MsgBox(const QString& text, platform::MsgButtons, platform::MsgIcon, const QString&,
                     QWidget*) override {
        texts << text;
        // Runs before the answer is returned, so that the next attempt already finds the mended
        // file. A mend function must be set before the first message; calling an empty
        // std::function throws.
        mend();
        return MsgResult::Retry;
    }
};

TEST_F(PanelFilesTest, RetryAfterAFailedConversionReadsTheFileAgain) {
    ParComuniRec bad;
    bad.MarcaConversione = 32767;
    store(bad);
    ParComuniRec good = current();
    good.Dinamica = 5;
    MendingDialogs dialogs;
    dialogs.mend = [&] { store(good); };
    platform::setDialogs(&dialogs);
    // Puts the usual dialogs back however the test ends. Declared after the local dialogs object,
    // it is destroyed first, so the global pointer does not outlive its target.
    struct Restore {
        ~Restore() { platform::setDialogs(&fakeDialogs()); }
    } restore;

    CaricaFileEAM(path());

    // A single message shows that the second attempt succeeded.
    EXPECT_EQ(dialogs.texts, QStringList{"Failed loading"});
    EXPECT_EQ(g::ParComuniRec.Dinamica, 5);
}

// Zero counts as not set. Negative zero compares equal to zero, so the old value -7 is taken over,
// while a hold time of 50 wins over an old 300. The old field itself stays as stored.
TEST_F(PanelFilesTest, OldHoldTimeIsTakenOverOnlyWhenTheNewOneIsZero) {
    struct Case {
        float holdTime;
        int16_t old;
        float expected;
    };
    for (const Case c :
         {Case{0, 300, 300}, Case{0, 0, 0}, Case{-0.0f, -7, -7}, Case{50, 300, 50}}) {
        ParComuniRec stored = current();
        stored.HoldTimeMa = c.holdTime;
        stored.HoldTimeMaVecchio = c.old;
        store(stored);

        CaricaFileEAM(path());

        EXPECT_EQ(g::ParComuniRec.HoldTimeMa, c.expected) << c.holdTime << " " << c.old;
        EXPECT_EQ(g::ParComuniRec.HoldTimeMaVecchio, c.old);
    }
}

// With the flag set, the load takes the noise floor, limit and factor selections from the copy and
// the rest from the file: Dinamica becomes 2, not the copy's 9. The flag is cleared by that load,
// so the second one gives the file's selections.
TEST_F(PanelFilesTest, ConservaSelCopiaTakesTheSelectionsFromTheCopyOnce) {
    ParComuniRec stored = current();
    stored.BassoRumore = 0;
    stored.LimitOn[1] = 0;
    stored.NomeLimit[1] = "file limit";
    stored.NomeFattore[2] = "file factor";
    stored.FattoreOn[2] = 0;
    stored.Dinamica = 2;
    store(stored);
    g::ParComuniCopia.BassoRumore = 1;
    g::ParComuniCopia.LimitOn[1] = 1;
    g::ParComuniCopia.NomeLimit[1] = "copy limit";
    g::ParComuniCopia.NomeFattore[2] = "copy factor";
    g::ParComuniCopia.FattoreOn[2] = 1;
    g::ParComuniCopia.Dinamica = 9;
    // Needed as well as ConservaSelCopia: a copy not marked as taken is ignored, as the next test
    // shows.
    g::CopiaOperatorePresa = true;
    g::ConservaSelCopia = True;

    CaricaFileEAM(path());

    EXPECT_EQ(g::ConservaSelCopia, False);
    EXPECT_FALSE(g::CopiaOperatorePresa);
    EXPECT_EQ(g::ParComuniRec.BassoRumore, 1);
    EXPECT_EQ(g::ParComuniRec.LimitOn[1], 1);
    EXPECT_EQ(g::ParComuniRec.NomeLimit[1], "copy limit");
    EXPECT_EQ(g::ParComuniRec.NomeFattore[2], "copy factor");
    EXPECT_EQ(g::ParComuniRec.FattoreOn[2], 1);
    EXPECT_EQ(g::ParComuniRec.Dinamica, 2);

    CaricaFileEAM(path());
    // Text read from the file has the fixed width of 60, filled with spaces, whereas the name
    // taken from the copy above was compared as it was assigned.
    EXPECT_EQ(g::ParComuniRec.NomeLimit[1], QString("file limit").leftJustified(60, ' '));
    EXPECT_EQ(g::ParComuniRec.BassoRumore, 0);
}

TEST_F(PanelFilesTest, ACopyNeverTakenLeavesTheFilesSelections) {
    // No stored measure was shown since the start: the copy holds nothing of the operator's.
    ParComuniRec stored = current();
    stored.LimitOn[0] = 1;
    stored.NomeLimit[0] = "file limit";
    store(stored);
    g::ConservaSelCopia = True;

    CaricaFileEAM(path());

    EXPECT_EQ(g::ConservaSelCopia, False);
    EXPECT_EQ(g::ParComuniRec.LimitOn[0], 1);
    EXPECT_EQ(g::ParComuniRec.NomeLimit[0], QString("file limit").leftJustified(60, ' '));
}

// The file is six bytes longer than a record. Saving replaces the record part and must neither cut
// off nor alter the remainder.
TEST_F(PanelFilesTest, SaveWritesTheRecordAndKeepsBytesBeyondIt) {
    store(QByteArray(ParComuniFileSize + 6, 'x'));
    g::ParComuniRec.RefLevel = 80;

    SalvaFileEAM(path());

    const QByteArray b = readFile(path());
    ASSERT_EQ(b.size(), ParComuniFileSize + 6);
    EXPECT_EQ(b.left(ParComuniFileSize), ToBytes(g::ParComuniRec));
    EXPECT_EQ(b.mid(ParComuniFileSize), QByteArray(6, 'x'));
}

TEST_F(PanelFilesTest, SospendiSalvaEAMWritesNothing) {
    g::SospendiSalvaEAM = True;
    SalvaFileEAM(path());
    // Not even the folder may be created, so the save has to stop before it touches the disk.
    EXPECT_FALSE(QDir(g::DirBase + "Panels").exists());

    store(current());
    g::ParComuniRec.RefLevel = 80;
    SalvaFileEAM(path());
    EXPECT_EQ(readFile(path()), ToBytes(current()));
}

TEST_F(PanelFilesTest, FailedSaveAsksAndCancelEnds) {
    // A folder with the file's own name makes opening it for writing fail.
    QDir().mkpath(path());
    fakeDialogs().expectMsgBox("Cannot open file \r" + path(), MsgResult::Cancel);
    EXPECT_THROW(SalvaFileEAM(path()), ProgramEnded);
}

TEST_F(PanelFilesTest, VariableTextLongerThanTheFileLoadsAndSavesWithoutLoss) {
    // The part of fixed length ends at 4928; the texts of variable length follow, each led by its
    // length.
    QByteArray bytes = ToBytes(current()).left(4928);
    // The two length bytes announce far more than the four characters that follow: 61440 if the
    // low byte comes first. The load has to settle for what is there.
    bytes += QByteArray("\x00\xF0", 2) + "tail";
    store(bytes);

    CaricaFileEAM(path());

    EXPECT_EQ(g::ParComuniRec.MarcaConversione, -1);
    EXPECT_EQ(g::ParComuniRec.varTexts[0], "tail");
    SalvaFileEAM(path());
    const QByteArray saved = readFile(path());
    EXPECT_EQ(saved.left(4928), bytes.left(4928));
    // Reading the saved bytes again shows that the text survives a full round trip; the length
    // written may differ from the one in the first file.
    EXPECT_EQ(ParComuniFromBytes(saved).varTexts[0], "tail");
}

// The file ends right after UnitaMisura, whose two bytes lie at 2998 and 2999. Fields beyond the
// cut must be empty and not keep values of the previous record: NumeroPicchi falls from 9 to 0,
// and the text consists of NUL characters, not spaces.
TEST_F(PanelFilesTest, ShortPanelLoadsWhatItHoldsAndNothingOfTheRecordBefore) {
    QByteArray bytes = ToBytes(current()).left(3000);
    PutI16(bytes, 2998, 3); // UnitaMisura
    store(bytes);
    g::ParComuniRec.NumeroPicchi = 9;

    CaricaFileEAM(path());

    EXPECT_EQ(g::ParComuniRec.UnitaMisura, 3);
    EXPECT_EQ(g::ParComuniRec.NumeroPicchi, 0);
    EXPECT_EQ(g::ParComuniRec.NomeLimitMT, NulText(60));
}

/// A copy whose every field differs from an empty record.
ParComuniRec filledCopy() {
    // The seed is fixed and the bytes run from 1 to 100. As no byte is zero, no number in the
    // fixed part can be zero, and a field that was not copied stands out against an empty record.
    std::mt19937 rng(104);
    RecordWriter w;
    for (int i = 0; i < 4928; ++i)
        w.bytes(QByteArray(1, char(1 + rng() % 100)));
    for (int i = 0; i < ParComuniVarTexts; ++i)
        w.varText(QString());
    return ParComuniFromBytes(w.data());
}

// The target starts empty, so equality with the copy means copied, and a zero or NUL text means
// left alone. A field added to the function belongs in one of the two groups below.
TEST_F(PanelFilesTest, RipristinaParVisDaCopiaCopiesTheDisplayFields) {
    g::ParComuniCopia = filledCopy();
    const ParComuniRec& c = g::ParComuniCopia;
    RipristinaParVisDaCopia();
    const ParComuniRec& r = g::ParComuniRec;

    EXPECT_EQ(r.Linee, c.Linee);
    EXPECT_EQ(r.Antenna, c.Antenna);
    EXPECT_EQ(r.LivelloTG, c.LivelloTG);
    EXPECT_EQ(r.FreqTG, c.FreqTG);
    EXPECT_EQ(r.NomeFattore, c.NomeFattore);
    EXPECT_EQ(r.FattoreOn, c.FattoreOn);
    EXPECT_EQ(r.InsertionLossDefault, c.InsertionLossDefault);
    EXPECT_EQ(r.reserved4366, c.reserved4366);
    EXPECT_EQ(r.ParGenImp4, c.ParGenImp4);
    EXPECT_EQ(r.PreAmpTQ70, c.PreAmpTQ70);
    EXPECT_EQ(r.LinkAn, c.LinkAn);
    // The set-up itself and the limit selections stay.
    EXPECT_EQ(r.FreqStartAn, 0);
    EXPECT_EQ(r.Dinamica, 0);
    EXPECT_EQ(r.LimitOn, (std::array<int16_t, 10>{}));
    EXPECT_EQ(r.NomeLimit[0], NulText(60));
    EXPECT_EQ(r.BassoRumore, 0);
    EXPECT_EQ(r.reserved4378, 0);
}

// The copy is filled, so a single field taken from it would show in the byte comparison with an
// empty record.
TEST_F(PanelFilesTest, RipristinaParVisDaCopiaDoesNothingWithAnObsoleteCopy) {
    g::ParComuniCopia = filledCopy();
    g::CopiaObsoleta = True;
    RipristinaParVisDaCopia();
    EXPECT_EQ(ToBytes(g::ParComuniRec), ToBytes(ParComuniRec{}));
}

TEST_F(PanelFilesTest, RipristinaParComDaCopiaCopiesTheSetUp) {
    g::ParComuniCopia = filledCopy();
    const ParComuniRec& c = g::ParComuniCopia;
    const ParComuniRec& r = g::ParComuniRec;
    for (bool tutto : {false, true}) {
        // Emptied for each pass, or fields copied in the first would hide their absence in the
        // second. The reference above still names the same global object.
        g::ParComuniRec = {};
        RipristinaParComDaCopia(tutto);

        EXPECT_EQ(r.FreqStartAn, c.FreqStartAn);
        EXPECT_EQ(r.MarkerAn, c.MarkerAn);
        EXPECT_EQ(r.IngressoAn, c.IngressoAn);
        EXPECT_EQ(r.FreqMa, c.FreqMa);
        EXPECT_EQ(r.HoldTimeMa, c.HoldTimeMa);
        EXPECT_EQ(r.TempoLogDatiMa, c.TempoLogDatiMa);
        EXPECT_EQ(r.TestoBWIF, c.TestoBWIF);
        EXPECT_EQ(r.Preamplificatore, c.Preamplificatore);
        EXPECT_EQ(r.NomeLimit, c.NomeLimit);
        EXPECT_EQ(r.DetectorSR, c.DetectorSR);
        EXPECT_EQ(r.HoldTimeSR, c.HoldTimeSR);
        EXPECT_EQ(r.reserved4366, c.reserved4366);
        EXPECT_EQ(r.LinkAn, c.LinkAn);
        // Dynamics, reference level and unit only with tutto.
        EXPECT_EQ(r.Dinamica, tutto ? c.Dinamica : 0) << tutto;
        EXPECT_EQ(r.RefLevel, tutto ? c.RefLevel : 0) << tutto;
        EXPECT_EQ(r.UnitaMisura, tutto ? c.UnitaMisura : 0) << tutto;
        // Neither the old hold times, the factors nor the link and generator outputs.
        EXPECT_EQ(r.HoldTimeMaVecchio, 0);
        EXPECT_EQ(r.NomeFattore[0], NulText(60));
        EXPECT_EQ(r.UscitaRF, 0);
        EXPECT_EQ(r.InsertionLossDefault, 0);
        EXPECT_EQ(r.PreAmpTQ70, 0);
        EXPECT_EQ(r.BassoRumore, 0);
    }
    // No file is written.
    EXPECT_FALSE(QFile::exists(path()));
}

// The operator's panel (hold 500, ancillary 7) and a stored measure whose header carries
// other values: while the measure is shown, a save keeps the operator's, with what the
// operator set over it (a limit ticked, a table unit).
class ShownMeasureTest : public PanelFilesTest {
protected:
    void SetUp() override {
        // The base fixture has to run first, because it sets the folder that the paths below are
        // built from.
        PanelFilesTest::SetUp();
        ParComuniRec operatore = current();
        operatore.HoldTimeMT = 500;
        operatore.Accessorio = 7;
        store(operatore);
        ParComuniRec header = current();
        header.HoldTimeMT = 0;
        header.Accessorio = 2;
        header.LimitOn[0] = 0;
        QDir().mkpath(g::DirBase + "Sweep/M");
        QFile f(headerPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A header file is a scan table block followed by a panel record; the block is left at
        // zero because these tests look at the panel part alone.
        f.write(QByteArray(ScanTabRec::Size, '\0') + ToBytes(header));
    }
    QString headerPath() const { return g::DirBase + "Sweep/M/M.ZEH"; }

    // The order matters. The panel is loaded, then copied, and only then does the header replace
    // the record; a copy taken later would hold the measure's values. The last check confirms that
    // the header's hold time is in force although the copy has 500.
    void showMeasure() {
        CaricaFileEAM(path());
        PrendiCopiaParComuni();
        ASSERT_TRUE(CaricaHeaderSweep(headerPath()));
        RipristinaParComDaCopia(true);
        ASSERT_EQ(g::ParComuniRec.HoldTimeMT, 0.0f);
    }
    void setOverMeasure() {
        g::ParComuniRec.LimitOn[0] = 1;
        g::ParComuniRec.UnitaTabella = 3;
    }
};

TEST_F(ShownMeasureTest, SaveWritesTheOperatorsPanelWithWhatWasSetOverTheMeasure) {
    showMeasure();
    setOverMeasure();
    SalvaFileEAM(path());
    // Saving twice shows that the first save leaves the state as it was: the second must still
    // merge the operator's panel with the later settings.
    SalvaFileEAM(path());

    const QByteArray b = readFile(path());
    ASSERT_EQ(b.size(), ParComuniFileSize);
    const ParComuniRec salvato = ParComuniFromBytes(b);
    EXPECT_EQ(salvato.HoldTimeMT, 500.0f);
    EXPECT_EQ(salvato.Accessorio, 7);
    EXPECT_EQ(salvato.LimitOn[0], 1);
    EXPECT_EQ(salvato.UnitaTabella, 3);
    // The record keeps showing the measure.
    EXPECT_EQ(g::ParComuniRec.HoldTimeMT, 0.0f);
    EXPECT_EQ(g::ParComuniRec.Accessorio, 2);
}

// Leaving brings back the operator's 500 and 7 but keeps the limit and the table unit set while
// the measure was shown.
TEST_F(ShownMeasureTest, LeavingTheMeasureGivesTheRecordTheOperatorsPanelBack) {
    showMeasure();
    setOverMeasure();
    RipristinaPannelloOperatore();
    EXPECT_EQ(g::ParComuniRec.HoldTimeMT, 500.0f);
    EXPECT_EQ(g::ParComuniRec.Accessorio, 7);
    EXPECT_EQ(g::ParComuniRec.LimitOn[0], 1);
    EXPECT_EQ(g::ParComuniRec.UnitaTabella, 3);

    // The record is the operator's again: a save writes it whole, and a second way out
    // changes nothing.
    g::ParComuniRec.HoldTimeMT = 300;
    RipristinaPannelloOperatore();
    SalvaFileEAM(path());
    EXPECT_EQ(readFile(path()), ToBytes(g::ParComuniRec));
}

// With the copy marked obsolete there is nothing to merge from, so a save writes the shown record
// as it stands. Leaving the measure then changes nothing in the record either, and a further save
// gives the same result.
TEST_F(ShownMeasureTest, AStaleCopyMakesTheShownHeaderThePanel) {
    showMeasure();
    g::CopiaObsoleta = True;
    SalvaFileEAM(path());
    EXPECT_EQ(readFile(path()), ToBytes(g::ParComuniRec));
    RipristinaPannelloOperatore();
    EXPECT_EQ(g::ParComuniRec.HoldTimeMT, 0.0f);
    EXPECT_EQ(g::ParComuniRec.Accessorio, 2);
    SalvaFileEAM(path());
    EXPECT_EQ(readFile(path()), ToBytes(g::ParComuniRec));
}

TEST_F(ShownMeasureTest, LoadingThePanelEndsTheShownMeasure) {
    showMeasure();
    CaricaFileEAM(path());
    // If the measure still counted as shown, the save would write the operator's 500 and not this
    // 300.
    g::ParComuniRec.HoldTimeMT = 300;
    SalvaFileEAM(path());
    EXPECT_EQ(readFile(path()), ToBytes(g::ParComuniRec));
}

} // namespace
} // namespace core
