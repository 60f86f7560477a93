// The limit and factor record, its two file forms and the point count.

#include "core/globals.h"
#include "platform/testing/fake_dialogs.h"
#include "tables/lim_fac_rec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace tables {
namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;

// Gives each test empty table slots and a temporary base folder with "Limits" in it, so that bare
// file names resolve there. "Factors" is made only by the tests that use it.
class LimFacRecTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        core::g::LimFacTab = {};
        // A fatal failure in SetUp keeps the test body from running, so no test writes files
        // without a valid temporary folder.
        ASSERT_TRUE(dir.isValid());
        // The closing slash is part of the value, since folder names are appended directly.
        core::g::DirBase = dir.path() + "/";
        QDir().mkpath(core::g::DirBase + "Limits");
    }
    // A message box that a test announced but the code did not show fails the test here.
    void TearDown() override { fakeDialogs().verifyAllConsumed(); }

    // Returns the full path. The file is closed when f goes out of scope, so the bytes are on disk
    // before the caller loads them.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = core::g::DirBase + "Limits/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QTemporaryDir dir;
};

// The offsets follow from the field sizes: 202 frequencies of 4 bytes end at 808, 202 levels of 2
// bytes end at 1212, and the 50-byte name ends at 1262. The 100-byte comment closes the record at
// 1972. Files already saved depend on this layout.
TEST_F(LimFacRecTest, RecordKeepsItsSizeAndFieldOffsets) {
    LimFacRec rec;
    rec.Freq[0] = 150000.0f;
    rec.Liv[0] = 8700;
    // Filled up to the full 50 bytes of the field, so that the record read back at the end can
    // compare equal.
    rec.Nome = QByteArray("old name").leftJustified(50, '\0');
    rec.Lineare = 1;
    rec.Unita = 4;
    rec.Riservato2[100] = -7;
    rec.Commento[99] = 'z';
    const QByteArray bytes = ScriviLimFacRec(rec);
    ASSERT_EQ(bytes.size(), 1972);
    float f0;
    std::memcpy(&f0, bytes.constData(), 4);
    EXPECT_EQ(f0, 150000.0f);
    // The low byte comes first. 8700 is 0x21FC, and without the unsigned cast the byte 0xFC could
    // become -4 and spoil the combined value.
    EXPECT_EQ(quint8(bytes[808]) | quint8(bytes[809]) << 8, 8700);
    EXPECT_EQ(bytes.mid(1212, 8), "old name");
    EXPECT_EQ(bytes[1262], 1);
    EXPECT_EQ(bytes[1264], 4);
    EXPECT_EQ(qint8(bytes[1870]), -7);
    EXPECT_EQ(bytes[1971], 'z');
    EXPECT_EQ(LeggiLimFacRec(bytes), rec);
}

// The older form is told by its length. Loading it fills the slot and also rewrites the file as a
// 1972-byte record, so a later load finds the present form.
TEST_F(LimFacRecTest, OldFormIsConvertedInPlaceOnce) {
    QByteArray old(LimFacRec::SizeVecchio, '\0');
    const float f = 30.0e6f;
    std::memcpy(old.data(), &f, 4);
    // Frequencies, levels and name sit at the same offsets in both forms.
    old[808] = char(0x10);
    old[1212] = 'N';
    const QString path = write("Old.VSL", old);
    // Leftovers in the slot, which the conversion must replace instead of mixing them into the new
    // record.
    core::g::LimFacTab[1].Lineare = 1;
    core::g::LimFacTab[1].Riservato1[3] = 9;

    LeggiFileLimFac("Old.VSL", 1); // a bare name refers to the limits folder
    const LimFacRec& rec = core::g::LimFacTab[1];
    EXPECT_EQ(QFileInfo(path).size(), 1972);
    EXPECT_EQ(rec.Freq[0], 30.0e6f);
    EXPECT_EQ(rec.Liv[0], 0x10);
    EXPECT_EQ(rec.Nome[0], 'N');
    // The old file here holds only a frequency, a level and a name, so the 1 is supplied by the
    // conversion.
    EXPECT_EQ(rec.Unita, 1);
    EXPECT_EQ(rec.Lineare, 0);
    EXPECT_EQ(rec.Riservato1[3], 0.0f);
    EXPECT_EQ(rec.Commento, QByteArray(100, '\0'));

    // Emptied first, so that the frequency can only come from the rewritten file.
    core::g::LimFacTab[1] = {};
    EXPECT_TRUE(LeggiFileLimFac(path, 1));
    EXPECT_EQ(core::g::LimFacTab[1].Freq[0], 30.0e6f);
}

TEST_F(LimFacRecTest, WrongLengthWarnsAndMissingFileIsQuietBothEmptyTheSlot) {
    LimFacRec earlier;
    earlier.Freq[0] = 150e3f;
    earlier.Liv[5] = 42;
    // An empty file, one byte too short and one byte too long: the length must match exactly.
    for (int size : {0, 1971, 1973}) {
        // Filled again in each round, because the failed load before it emptied the slot.
        core::g::LimFacTab[2] = earlier;
        const QString path = write("Bad.VSL", QByteArray(size, '\x01'));
        fakeDialogs().expectMsgBox("This file is not as expected", MsgResult::OK);
        EXPECT_FALSE(LeggiFileLimFac(path, 2));
        EXPECT_EQ(core::g::LimFacTab[2], LimFacRec{}) << "never the earlier table, " << size;
        // Stops the test before back() is called on an empty list.
        ASSERT_FALSE(fakeDialogs().calls().isEmpty());
        EXPECT_EQ(fakeDialogs().calls().back().title, "Loading " + path);
        EXPECT_EQ(QFileInfo(path).size(), size) << "the file is left as it is";
    }
    // A full path, a bare name and a folder in place of a file all count as missing. No message
    // box is announced for them.
    for (const QString& missing :
         {core::g::DirBase + "Limits/None.VSL", QString("None.VSL"), core::g::DirBase + "Limits"}) {
        core::g::LimFacTab[2] = earlier;
        EXPECT_FALSE(LeggiFileLimFac(missing, 2));
        EXPECT_EQ(core::g::LimFacTab[2], LimFacRec{}) << missing.toStdString();
    }
    // Slots that hold no table are never touched.
    core::g::LimFacTab[0] = earlier;
    // Tables live in slots 1 to 13, so 0, 14 and -1 are refused before anything is emptied.
    EXPECT_FALSE(LeggiFileLimFac("None.VSL", 0));
    EXPECT_FALSE(LeggiFileLimFac("None.VSL", 14));
    EXPECT_FALSE(LeggiFileLimFac("None.VSL", -1));
    EXPECT_EQ(core::g::LimFacTab[0], earlier);
}

// The same file name exists in both folders, and Unita tells which one was read: 1 for "Limits", 7
// for "Factors".
TEST_F(LimFacRecTest, LimitSlotsReadFromLimitsAndFactorSlotsFromFactors) {
    QDir().mkpath(core::g::DirBase + "Factors");
    for (const char* folder : {"Limits", "Factors"}) {
        LimFacRec rec;
        rec.Unita = folder[0] == 'L' ? 1 : 7;
        QFile f(core::g::DirBase + folder + "/Same.TAB");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ScriviLimFacRec(rec));
    }
    struct Case {
        int16_t slot;
        int16_t unita;
    };
    // Slots 3 and 10 are the two ends of the factor range. Their neighbours 2 and 11 must already
    // read from "Limits".
    for (const Case c :
         {Case{1, 1}, Case{2, 1}, Case{3, 7}, Case{10, 7}, Case{11, 1}, Case{12, 1}, Case{13, 1}}) {
        EXPECT_TRUE(LeggiFileLimFac("Same.TAB", c.slot)) << c.slot;
        EXPECT_EQ(core::g::LimFacTab[size_t(c.slot)].Unita, c.unita) << c.slot;
    }
}

// Factor k goes to slot k + 3, so factor 2 fills slot 5 and factor 7 fills slot 10. The outer
// spaces of the name are dropped, the inner one is kept, and the extension VSC is added.
TEST_F(LimFacRecTest, FactorFilesLoadByTrimmedNameIntoTheirSlot) {
    QDir().mkpath(core::g::DirBase + "Factors");
    LimFacRec rec;
    rec.Freq[0] = 1e6f;
    rec.Liv[0] = 250;
    QFile f(core::g::DirBase + "Factors/Antenna 1.VSC");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ScriviLimFacRec(rec));
    // Closing writes out buffered bytes, so the loads below see the whole record.
    f.close();

    EXPECT_TRUE(CaricaFileFac("  Antenna 1 ", 2));
    EXPECT_EQ(core::g::LimFacTab[5], rec);
    EXPECT_TRUE(CaricaFileFac("Antenna 1", 7));
    EXPECT_EQ(core::g::LimFacTab[10], rec);

    // A name that would leave the folder loads nothing and empties the slot, quietly.
    QFile::copy(f.fileName(), core::g::DirBase + "Limits/Antenna 1.VSC");
    // The file does exist where this name points, so the failure comes from the name and not from
    // a missing file.
    EXPECT_FALSE(CaricaFileFac("../Limits/Antenna 1", 2));
    EXPECT_EQ(core::g::LimFacTab[5], LimFacRec{});
    EXPECT_FALSE(CaricaFileFac("NONE", 7));
    EXPECT_EQ(core::g::LimFacTab[10], LimFacRec{});
    // Factor 8 would be a limit slot.
    core::g::LimFacTab[11] = rec;
    EXPECT_FALSE(CaricaFileFac("Antenna 1", 8));
    // Factor -1 would fall on slot 2, another limit slot.
    EXPECT_FALSE(CaricaFileFac("Antenna 1", -1));
    EXPECT_EQ(core::g::LimFacTab[11], rec);
}

// If the old 3000 bytes were not cut off, 1028 would remain behind the record and the next load
// would reject the length.
TEST_F(LimFacRecTest, SavingOverALongerFileLeavesExactlyOneRecord) {
    const QString path = write("Long.VSL", QByteArray(3000, 'x'));
    core::g::LimFacTab[1].Freq[0] = 9000.0f;
    ASSERT_TRUE(SalvaFileLimFac(path, 1));
    EXPECT_EQ(QFileInfo(path).size(), 1972);
    // Emptied so that the value checked below must come from the file.
    core::g::LimFacTab[1] = {};
    LeggiFileLimFac(path, 1);
    EXPECT_EQ(core::g::LimFacTab[1].Freq[0], 9000.0f);
}

// Zero entries are passed over wherever they stand, and a frequency equal to the last one counted
// adds nothing. So 100, 200, 200, 300 gives 3, and 100, 0, 100 gives 1 because the zero does not
// separate the equal pair.
TEST_F(LimFacRecTest, PointCountSkipsZerosAndCountsAStepOnce) {
    struct Case {
        std::array<float, 5> freqs;
        int16_t expected;
    };
    for (const Case& c : {Case{{100, 200, 200, 300, 0}, 3}, Case{{0, 0, 0, 0, 0}, 0},
                          Case{{100, 0, 100, 0, 0}, 1}, Case{{0, 50, 0, 60, 70}, 3}})
        EXPECT_EQ(ContaPuntiFreq(c.freqs), c.expected);
    core::g::LimFacTab[4].Freq[0] = 1;
    // The last entry of the array: the count must run to the end and not stop at the first zero.
    core::g::LimFacTab[4].Freq[201] = 2;
    EXPECT_EQ(ContaPuntiLimFac(4), 2);
    core::g::LimFacTab[13].Freq = {1e6f, 2e6f, 2e6f, 3e6f};
    EXPECT_EQ(ContaPuntiLimFac(13), 3);
    // A slot number past the last table gives 0 points.
    EXPECT_EQ(ContaPuntiLimFac(14), 0);
}

} // namespace
} // namespace tables
