// The copies of the limit and factor files a measure keeps.

#include "core/globals.h"
#include "tables/measure_lim_fac_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tables {
namespace {

// Sources are written under the temporary base folder, the scan rows or factor settings are filled
// in, and the copies are then looked up under "Sweep/Meas".
class MeasureLimFacFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + "/";
    }

    /// A file of its own bytes, so that a copy of the wrong file shows.
    QByteArray write(const QString& relative) {
        QDir().mkpath(QFileInfo(core::g::DirBase + relative).path());
        QFile f(core::g::DirBase + relative);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray bytes = relative.toUtf8().repeated(40) + QByteArray(7, '\0');
        f.write(bytes);
        return bytes;
    }

    // A file that cannot be opened gives no bytes. The sources written here are not empty, so a
    // missing copy fails the comparison.
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Sets both limits of one scan row. The second is off unless given, and a start frequency of 0
    // marks the row as unused.
    static void row(int i, double start, int16_t on1, const QString& name1, int16_t on2 = 0,
                    const QString& name2 = "NONE") {
        core::ScanTabRangeRec& r = core::g::ScanTabRec.RigheScanTab[size_t(i)];
        r.FreqStartRiga = start;
        r.LimitOnRiga = on1;
        r.NomeLimitRiga = name1;
        r.Limit2OnRiga = on2;
        r.NomeLimit2Riga = name2;
    }

    QString measure(const QString& sub) const { return core::g::DirBase + "Sweep/Meas/" + sub; }
    // Sorted by name, so the expected lists do not depend on the order on disk. A folder that does
    // not exist also gives an empty list.
    QStringList copies(const QString& sub) const {
        return QDir(measure(sub)).entryList(QDir::Files, QDir::Name);
    }

    QTemporaryDir dir;
};

// A limit is copied when its row has a start frequency, its switch is on and its file is found.
// Names are trimmed first, so "A  " and " A" are one file.
TEST_F(MeasureLimFacFilesTest, CopiesTheSwitchedOnLimitsOfUsedRowsByteForByte) {
    const QByteArray a = write("Limits/A.VSL");
    const QByteArray b = write("Limits/B.VSL");
    write("Limits/Off.VSL");
    write("Limits/Empty.VSL");
    write("Limits/c.VSL");
    row(0, 0.15, 1, "A  ");
    row(1, 30, 1, " A", 1, "B"); // a double smart detector row, and A again
    row(2, 300, 0, "Off", 0, "Off");
    row(3, 0, 1, "Empty", 1, "Empty");
    row(4, 1000, 1, "C"); // on disk only as "c.VSL"
    // A limit file that is not there is left out, and the call still returns true.
    row(5, 2000, 1, "Gone");
    row(6, 3000, 1, "NONE");

    EXPECT_TRUE(CopiaFileLimSweep("Meas/"));
    EXPECT_EQ(copies("Limits"), (QStringList{"A.VSL", "B.VSL"}));
    EXPECT_EQ(read(measure("Limits/A.VSL")), a);
    EXPECT_EQ(read(measure("Limits/B.VSL")), b);
}

// Only Antenna.VSC qualifies: Cable is switched off, NONE has only a .bak file, factor 3 repeats
// the first name and "antenna" differs in case.
TEST_F(MeasureLimFacFilesTest, CopiesTheEnabledFactors) {
    const QByteArray ant = write("Factors/Antenna.VSC");
    write("Factors/Cable.VSC");
    write("Factors/NONE.VSC.bak");
    auto& par = core::g::ParComuniRec;
    par.FattoreOn = {1, 0, 1, 1, 0, 0, 1};
    par.NomeFattore = {"Antenna ", "Cable", "NONE", "Antenna", "", "", "antenna"};

    EXPECT_TRUE(CopiaFileFacSweep("Meas/"));
    EXPECT_EQ(copies("Factors"), QStringList{"Antenna.VSC"});
    EXPECT_EQ(read(measure("Factors/Antenna.VSC")), ant);
}

// The copy folder is emptied before each sweep's files go in. Otherwise First.VSL would remain and
// look like a limit of the second sweep.
TEST_F(MeasureLimFacFilesTest, ASecondSweepLeavesOnlyItsOwnCopies) {
    write("Limits/First.VSL");
    const QByteArray second = write("Limits/Second.VSL");
    write("Factors/F1.VSC");
    auto& par = core::g::ParComuniRec;
    row(0, 0.15, 1, "First");
    par.FattoreOn[0] = 1;
    par.NomeFattore[0] = "F1";
    ASSERT_TRUE(CopiaFileLimSweep("Meas/"));
    ASSERT_TRUE(CopiaFileFacSweep("Meas/"));
    ASSERT_EQ(copies("Limits"), QStringList{"First.VSL"});
    // Something of the operator's own in the copy folder goes as well.
    QFile stray(measure("Limits/notes.txt"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();

    row(0, 0.15, 1, "Second");
    // With no factor enabled, the call must still clear out the F1 copy.
    par.FattoreOn[0] = 0;
    EXPECT_TRUE(CopiaFileLimSweep("Meas/"));
    EXPECT_TRUE(CopiaFileFacSweep("Meas/"));
    EXPECT_EQ(copies("Limits"), QStringList{"Second.VSL"});
    EXPECT_EQ(read(measure("Limits/Second.VSL")), second);
    EXPECT_TRUE(copies("Factors").isEmpty());
    // Needed beside the check above, since an absent folder would list as empty too.
    EXPECT_TRUE(QFileInfo(measure("Factors")).isDir());
}

TEST_F(MeasureLimFacFilesTest, NamesThatAreNoPlainFileNamesCopyNothing) {
    // Both files exist where the names point, so an empty copy folder shows that the names were
    // refused. Refused names still count as success.
    write("Secret.VSL");
    write("Limits/Sub/X.VSL");
    row(0, 0.15, 1, "../Secret", 1, "Sub/X");
    EXPECT_TRUE(CopiaFileLimSweep("Meas/"));
    EXPECT_TRUE(copies("Limits").isEmpty());
    // A measure name that is no folder of "Sweep" touches nothing: here the copy folder would
    // be the limits folder itself, emptied.
    row(0, 0.15, 1, "Sub");
    const QByteArray sub = write("Limits/Sub.VSL");
    // From "Sweep", this name leads back to the base folder, and its "Limits" is the source
    // folder. The call must fail before it empties anything.
    EXPECT_FALSE(CopiaFileLimSweep("../"));
    EXPECT_FALSE(CopiaFileLimSweep("/"));
    EXPECT_EQ(read(core::g::DirBase + "Limits/Sub.VSL"), sub);
}

} // namespace
} // namespace tables
