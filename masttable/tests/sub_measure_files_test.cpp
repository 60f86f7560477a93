// The measuring step's files of a three-point row (30, 31, 32 MHz) measured at two positions,
// worked out by hand: the readings per position, the maxima with their positions, and the
// envelope merged with the first step.

#include "masttable/measuring/sub_measure_files.h"

#include "core/globals.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/program_ended.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <initializer_list>

namespace {

using masttable::FileSubMisuraMT;
using masttable::LivelliMT;

constexpr int16_t X = -20000;
constexpr int16_t V = -21999;

QByteArray I16(std::initializer_list<int16_t> valori) {
    QByteArray b;
    for (int16_t v : valori) {
        char x[2];
        qToLittleEndian(v, x);
        b.append(x, 2);
    }
    return b;
}

/// Peak and Avg only, the others without a value.
LivelliMT PA(int16_t peak, int16_t avg) {
    return {peak, X, X, avg, X, X};
}
QByteArray BytesPA(int16_t peak, int16_t avg) {
    return I16({peak, X, X, avg, X, X});
}

class SubMeasureFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + QLatin1Char('/');
        QDir().mkpath(percorso(QStringLiteral("Sub_Measure")));
        // The first step: 30 MHz at mast 100 / table 90, 31 MHz at 200 / 180, 32 MHz empty.
        scrivi(QStringLiteral("M.RS0"),
               BytesPA(-3000, -3500) + BytesPA(-2500, -2600) + BytesPA(X, X));
        scrivi(QStringLiteral("M.TM0"), I16({100, 90, 200, 180, X, X}));
    }
    void TearDown() override {
        platform::testing::fakeDialogs().verifyAllConsumed();
        core::g::Reset();
    }
    QString percorso(const QString& nome) const {
        return dir.path() + QStringLiteral("/Sweep/M/") + nome;
    }
    void scrivi(const QString& nome, const QByteArray& bytes) const {
        QFile f(percorso(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray leggi(const QString& nome) const {
        QFile f(percorso(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
    }
    /// The readings of the two positions at one frequency, A (100 cm, 0 deg) first.
    static void misura(FileSubMisuraMT& file, double f, const LivelliMT& a, const LivelliMT& b) {
        file.AggiornaPunto(f, 30, 1, a, 100, 0, 0);
        file.AggiornaPunto(f, 30, 1, b, 150, 30, 0);
    }

    QTemporaryDir dir;
};

TEST_F(SubMeasureFiles, TwoPositionsOverThreePointsGiveTheHandWorkedFiles) {
    FileSubMisuraMT file(QStringLiteral("M/"), QStringLiteral("M"), 0);
    file.SeminaInviluppo();
    file.Apri(false);
    // 30: B reads higher. 31: B's highest equals A's, so A's position stays. 32: B has no
    // Peak, so its position is not looked at, but its Avg still raises the maximum.
    misura(file, 30, PA(-2800, -3600), PA(-2600, -3300));
    misura(file, 31, PA(-2700, -2650), PA(-2700, -2650));
    misura(file, 32, PA(-4000, X), PA(X, -4100));

    EXPECT_EQ(leggi("Sub_Measure/MEM100_MET000.RS0"),
              BytesPA(-2800, -3600) + BytesPA(-2700, -2650) + BytesPA(-4000, X));
    EXPECT_EQ(leggi("Sub_Measure/MEM150_MET030.RS0"),
              BytesPA(-2600, -3300) + BytesPA(-2700, -2650) + BytesPA(X, -4100));
    EXPECT_EQ(leggi("Sub_Measure/MEASMT.RS0"),
              BytesPA(-2600, -3300) + BytesPA(-2700, -2650) + BytesPA(-4000, -4100));
    EXPECT_EQ(leggi("Sub_Measure/POSMEASMT.TM0"), I16({150, 30, 100, 0, 100, 0}));

    file.UnisciInviluppo();
    // 30: the second step raised both; 31: lower, the first step's levels and position stay;
    // 32: only the second step measured. A detector neither step measured: -21999.
    EXPECT_EQ(leggi("Sub_Measure/ENVMEASMT.RS0"), I16({-2600, V, V, -3300, V, V}) +
                                                      I16({-2500, V, V, -2600, V, V}) +
                                                      I16({-4000, V, V, -4100, V, V}));
    EXPECT_EQ(leggi("Sub_Measure/POSENVMEASMT.TM0"), I16({150, 30, 200, 180, 100, 0}));
    // The first step is left as it was.
    EXPECT_EQ(leggi("M.RS0"), BytesPA(-3000, -3500) + BytesPA(-2500, -2600) + BytesPA(X, X));
}

TEST_F(SubMeasureFiles, AFirstStepLongerThanItsRangeGivesFilesOfTheRangesPointsOnly) {
    // The row: 30 to 32 MHz by 1 MHz, three points and the record beyond the stop. The first
    // step's files run on for ten thousand records more.
    core::ScanTabRangeRec& riga = core::g::ScanTabRec.RigheScanTab[0];
    riga.FreqStartRiga = 30;
    riga.FreqStopRiga = 32;
    riga.FreqStepRiga = 1;
    const QByteArray oltre = BytesPA(-1000, -1000).repeated(10000);
    scrivi(QStringLiteral("M.RS0"), BytesPA(-3000, -3500) + BytesPA(-2500, -2600) + BytesPA(X, X) +
                                        BytesPA(-2000, X) + oltre);
    scrivi(QStringLiteral("M.TM0"),
           I16({100, 90, 200, 180, X, X, 5, 5}) + I16({7, 7}).repeated(10000));
    FileSubMisuraMT file(QStringLiteral("M/"), QStringLiteral("M"), 0);
    file.SeminaInviluppo();
    file.Apri(false);
    misura(file, 30, PA(-2800, -3600), PA(-2600, -3300));
    file.UnisciInviluppo();

    EXPECT_EQ(leggi("Sub_Measure/MEASMT.RS0").size(), 4 * 12);
    EXPECT_EQ(leggi("Sub_Measure/POSMEASMT.TM0").size(), 4 * 4);
    EXPECT_EQ(leggi("Sub_Measure/MEM100_MET000.RS0").size(), 4 * 12);
    EXPECT_EQ(leggi("Sub_Measure/ENVMEASMT.RS0").size(), 4 * 12);
    EXPECT_EQ(leggi("Sub_Measure/POSENVMEASMT.TM0").size(), 4 * 4);
    EXPECT_EQ(leggi("Sub_Measure/ENVMEASMT.RS0").left(12), I16({-2600, V, V, -3300, V, V}));
}

TEST_F(SubMeasureFiles, AMergeOverShortFilesGrowsThePositionsOnlyToThePointsThatRose) {
    // Four points; the first step kept one position, the resumed second step's maxima end in
    // the middle of point 3's record.
    scrivi(QStringLiteral("M.RS0"),
           BytesPA(-3000, -3500) + BytesPA(-2500, -2600) + BytesPA(X, X) + BytesPA(-4000, -4000));
    scrivi(QStringLiteral("M.TM0"), I16({100, 90}));
    scrivi(QStringLiteral("Sub_Measure/MEASMT.RS0"),
           BytesPA(-2000, X) + BytesPA(X, X) + BytesPA(-1000, X) + BytesPA(-100, -100).left(6));
    scrivi(QStringLiteral("Sub_Measure/POSMEASMT.TM0"), I16({150, 30, X, X, 160, 40}));
    FileSubMisuraMT file(QStringLiteral("M/"), QStringLiteral("M"), 0);
    file.SeminaInviluppo();
    file.Apri(true);
    file.UnisciInviluppo();
    // 0: Peak rose, its position replaces the first step's; 1: nothing measured; 2: rose over
    // an empty point, so the positions grow by an empty record to reach it; 3: the cut record
    // counts as not measured.
    EXPECT_EQ(leggi("Sub_Measure/ENVMEASMT.RS0"),
              I16({-2000, V, V, -3500, V, V}) + I16({-2500, V, V, -2600, V, V}) +
                  I16({-1000, V, V, V, V, V}) + I16({-4000, V, V, -4000, V, V}));
    EXPECT_EQ(leggi("Sub_Measure/POSENVMEASMT.TM0"), I16({150, 30, X, X, 160, 40}));
}

TEST_F(SubMeasureFiles, AFrequencyBetweenGridPointsIsStoredAtTheNearest) {
    FileSubMisuraMT file(QStringLiteral("M/"), QStringLiteral("M"), 0);
    file.Apri(false);
    // 31.5 lies halfway: (31.5 - 30) / 1 = 1.5 rounds to the even 2.
    file.AggiornaPunto(30.4, 30, 1, PA(-1000, X), 100, 0, 0);
    file.AggiornaPunto(31.5, 30, 1, PA(-1100, X), 100, 0, 0);
    EXPECT_EQ(leggi("Sub_Measure/MEM100_MET000.RS0"),
              BytesPA(-1000, X) + BytesPA(X, X) + BytesPA(-1100, X));
}

TEST_F(SubMeasureFiles, ARunWithoutPeakNeverTouchesThePositions) {
    FileSubMisuraMT file(QStringLiteral("M/"), QStringLiteral("M"), 0);
    file.Apri(false);
    misura(file, 30, PA(X, -3000), PA(X, -2000));
    EXPECT_EQ(leggi("Sub_Measure/POSMEASMT.TM0"), I16({X, X, X, X, X, X}));
    EXPECT_EQ(leggi("Sub_Measure/MEASMT.RS0").left(12), BytesPA(X, -2000));
}

TEST_F(SubMeasureFiles, AResumedRunKeepsTheEarlierRecordsAndARestartClearsTheReadings) {
    {
        FileSubMisuraMT file(QStringLiteral("M/"), QStringLiteral("M"), 0);
        file.Apri(false);
        misura(file, 30, PA(-2800, X), PA(-2600, X));
        misura(file, 31, PA(-2700, X), PA(-2900, X));
    }
    {
        // Resumed at 31: position A is measured again there.
        FileSubMisuraMT file(QStringLiteral("M/"), QStringLiteral("M"), 0);
        file.PuntiNoti = masttable::DeterminaElencoFilePrec(QStringLiteral("M/"), 0);
        EXPECT_EQ(file.PuntiNoti.size(), 2);
        file.Apri(true);
        file.AggiornaPunto(31, 30, 1, PA(-2750, X), 100, 0, 0);
    }
    EXPECT_EQ(leggi("Sub_Measure/MEM100_MET000.RS0"),
              BytesPA(-2800, X) + BytesPA(-2750, X) + BytesPA(X, X));
    EXPECT_EQ(leggi("Sub_Measure/MEASMT.RS0"),
              BytesPA(-2600, X) + BytesPA(-2700, X) + BytesPA(X, X));

    scrivi(QStringLiteral("ADVMT.AD0"), QByteArray(2548, '\0'));
    FileSubMisuraMT file(QStringLiteral("M/"), QStringLiteral("M"), 0);
    file.SeminaInviluppo();
    file.CancellaPerRipartenza();
    QStringList resta = QDir(percorso(QStringLiteral("Sub_Measure"))).entryList(QDir::Files);
    resta.sort();
    EXPECT_EQ(resta, (QStringList{"ENVMEASMT.RS0", "POSENVMEASMT.TM0"}));
    EXPECT_FALSE(QFile::exists(percorso(QStringLiteral("ADVMT.AD0"))));
}

TEST_F(SubMeasureFiles, ARestartNeverDeletesThroughALinkedSubMeasureFolder) {
    QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    for (const char* nome : {"MEASMT.RS0", "POSMEASMT.TM0", "MEM100_MET000.RS0"}) {
        QFile f(own.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the operator's");
    }
    ASSERT_TRUE(QDir(percorso(QStringLiteral("Sub_Measure"))).removeRecursively());
    ASSERT_TRUE(QFile::link(own.path(), percorso(QStringLiteral("Sub_Measure"))));
    FileSubMisuraMT file(QStringLiteral("M/"), QStringLiteral("M"), 0);
    file.CancellaPerRipartenza();
    EXPECT_EQ(QDir(own.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(SubMeasureFiles, AnEmptyFirstStepInitialisesNothingAndEachWriteExtendsItsFile) {
    scrivi(QStringLiteral("M.RS0"), QByteArray());
    FileSubMisuraMT file(QStringLiteral("M/"), QStringLiteral("M"), 0);
    file.Apri(false);
    EXPECT_EQ(leggi("Sub_Measure/MEASMT.RS0"), QByteArray());
    file.AggiornaPunto(31, 30, 1, PA(-1000, X), 100, 0, 0);
    EXPECT_EQ(leggi("Sub_Measure/MEASMT.RS0").size(), 24);
    EXPECT_EQ(leggi("Sub_Measure/MEASMT.RS0").mid(12), BytesPA(-1000, X));
}

TEST_F(SubMeasureFiles, AFileThatCannotBeOpenedIsNamedAndCancelEndsTheProgram) {
    // A folder where the maxima file should be: it cannot be opened.
    QDir().mkpath(percorso(QStringLiteral("Sub_Measure/MEASMT.RS0")));
    FileSubMisuraMT file(QStringLiteral("M/"), QStringLiteral("M"), 0);
    platform::testing::fakeDialogs().expectMsgBox(
        QStringLiteral("Cannot open file \rM/Sub_Measure/MEASMT.RS0"), platform::MsgResult::Cancel);
    EXPECT_THROW(file.Apri(false), platform::testing::ProgramEnded);
}

} // namespace
