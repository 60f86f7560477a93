/*
 * Pins the byte layout of ParStandRec and checks how CaricaFileEPN and SalvaFileEPN carry it
 * between disk and memory. The record tests stay in memory and go through ToBytes and
 * ParStandFromBytes. The fixture tests point g::DirBase at a temporary folder, run a load or a
 * save there, and compare the file's bytes or the globals g::ParStandRec and g::ColoriDefault.
 * Those globals are shared by the whole process, so the fixture resets them around each test.
 * Message box answers must be queued before the call that shows the box.
 */
#include "core/globals.h"
#include "core/par_stand_file.h"
#include "core/par_stand_rec.h"
#include "core/tests/file_bytes.h"
#include "core/tests/ole_colours.h"
#include "core/tests/record_bytes.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/program_ended.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace core {
namespace {

using namespace core::testing;
using platform::MsgResult;
using platform::testing::fakeDialogs;
using platform::testing::ProgramEnded;

// The folder must exist already, since QFile creates no parent folders. The destructor closes the
// file, so the bytes are on disk before the code under test opens it. A failed ASSERT leaves only
// this helper, not the calling test.
void writeIntoFolder(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(ParStandRec, DefaultRecordIsZeroBytesOfTheFileSize) {
    const QByteArray bytes = ToBytes(ParStandRec{});
    ASSERT_EQ(bytes.size(), ParStandFileSize);
    EXPECT_EQ(bytes, QByteArray(ParStandFileSize, '\0'));
}

TEST(ParStandRec, FieldsSitAtTheirOffsets) {
    // Values of the same width differ from field to field, so two swapped fields cannot both pass.
    // Multi-byte patterns such as 0x01020304 also show a wrong byte order.
    ParStandRec r;
    r.ColoreInizioPulsanti = 0x01020304;
    r.ColoreFinePulsanti = 0x05060708;
    r.StilePulsanti = 0x090A;
    r.ColoreInizioEtichette = 0x0B0C0D0E;
    r.ColoreFineEtichette = 0x0F101112;
    r.StileEtichette = 0x1314;
    r.OpzioneEtichette = 0x1516;
    r.TabModoCorrente = 0x1234;
    r.LinkTypeRx = 0x2345;
    r.PortaCOM = 0x3456;
    r.NomeScanTab = "Scan";
    r.NomePannello = "Panel";
    r.NomeMisura = "Meas";
    r.QualitaJPG = 0x456789AB;
    r.BandaScanTab = 0x0123;
    r.SeparatoreTXT = 0x0124;
    r.DetectorReport = 0x0125;
    // The three floats are exact in binary, so they can be compared with EXPECT_EQ after the round
    // trip through bytes.
    r.MargineReport = -12.5f;
    r.Detector1ReportDSD = 0x0126;
    r.Detector2ReportDSD = 0x0127;
    r.CentroWF = 33.25f;
    r.SpanWF = 44.5f;
    r.ColoreSfondoMa = 0x00ABCDEF;
    r.ColoreEtichetteMa = 0x11;
    r.ColoreBarMeterMa = 0x22;
    r.ColoreMaxHoldAn = {0x31, 0x32};
    r.ColoreSfondoGrafico = {0x41, 0x42};
    r.ColoreEtichetteGrafico = {0x51, 0x52};
    r.TipoGriglia = 0x6162;
    r.ColoreGriglia = {0x71, 0x72};
    r.ColoreSottoGriglia = {0x81, 0x82};
    r.ColoreGrigliaTratteggiata = {0x91, 0x92};
    // The index is part of the value, so an element's place can be checked: ColoreDetRif[11] holds
    // 0x100B and must lie at 1520 + 4 * 11 = 1564.
    for (int i = 0; i < 12; ++i) {
        r.ColoreDetRif[i] = 0x1000 + i;
        r.ColoreDetConfronto[i] = 0x2000 + i;
    }
    for (int i = 0; i < 20; ++i)
        r.ColoreLimit[i] = 0x3000 + i;
    r.NomeMisuraWF = "WFM";
    // The ä takes two bytes in UTF-8 but one in the file, so the padding must be counted after
    // conversion: 5 text bytes and 195 blanks.
    r.NomeWFAperto = QString::fromUtf8("Wäter");

    const QByteArray b = ToBytes(r);
    ASSERT_EQ(b.size(), ParStandFileSize);

    struct I32Case {
        int offset;
        int32_t value;
    };
    // For the long arrays the first and last elements are enough to fix start and stride:
    // ColoreLimit runs from 1616 to 1616 + 4 * 19 = 1692. Offsets such as 10 and 14 are not
    // multiples of 4, so the fields are packed without alignment gaps and the struct cannot simply
    // be copied in one block.
    for (const auto& c : std::initializer_list<I32Case>{
             {0, 0x01020304},   {4, 0x05060708},    {10, 0x0B0C0D0E}, {14, 0x0F101112},
             {838, 0x456789AB}, {1458, 0x00ABCDEF}, {1462, 0x11},     {1466, 0x22},
             {1470, 0x31},      {1474, 0x32},       {1478, 0x41},     {1486, 0x51},
             {1496, 0x71},      {1504, 0x81},       {1512, 0x91},     {1516, 0x92},
             {1520, 0x1000},    {1564, 0x100B},     {1568, 0x2000},   {1612, 0x200B},
             {1616, 0x3000},    {1692, 0x3013}})
        EXPECT_EQ(I32At(b, c.offset), c.value) << "offset " << c.offset;

    struct I16Case {
        int offset;
        int16_t value;
    };
    for (const auto& c : std::initializer_list<I16Case>{{8, 0x090A},
                                                        {18, 0x1314},
                                                        {20, 0x1516},
                                                        {232, 0x1234},
                                                        {234, 0x2345},
                                                        {236, 0x3456},
                                                        {842, 0x0123},
                                                        {844, 0x0124},
                                                        {846, 0x0125},
                                                        {852, 0x0126},
                                                        {854, 0x0127},
                                                        {1494, 0x6162}})
        EXPECT_EQ(I16At(b, c.offset), c.value) << "offset " << c.offset;

    EXPECT_EQ(F32At(b, 848), -12.5f);
    EXPECT_EQ(F32At(b, 1054), 33.25f);
    EXPECT_EQ(F32At(b, 1058), 44.5f);

    // Fixed texts: Windows-1252 bytes padded with blanks to 200.
    EXPECT_EQ(b.mid(238, 200), QByteArray("Scan").leftJustified(200, ' '));
    EXPECT_EQ(b.mid(438, 200), QByteArray("Panel").leftJustified(200, ' '));
    EXPECT_EQ(b.mid(638, 200), QByteArray("Meas").leftJustified(200, ' '));
    EXPECT_EQ(b.mid(1696, 200), QByteArray("WFM").leftJustified(200, ' '));
    EXPECT_EQ(b.mid(1896, 200), QByteArray("W\xE4ter").leftJustified(200, ' '));
    // The reserved areas stay zero.
    EXPECT_EQ(b.mid(22, 210), QByteArray(210, '\0'));
    // Each reserved area ends exactly where the next field begins: 856 + 198 = 1054 is CentroWF,
    // and 1062 + 396 = 1458 is ColoreSfondoMa.
    EXPECT_EQ(b.mid(856, 198), QByteArray(198, '\0'));
    EXPECT_EQ(b.mid(1062, 396), QByteArray(396, '\0'));
}

TEST(ParStandRec, AnyBytesRoundTripExactly) {
    // The fixed seed makes a failure repeatable. Random input also fills the reserved areas and
    // leaves texts without blank padding, so the record has to carry such bytes through unchanged
    // rather than normalise them.
    std::mt19937 rng(1102);
    for (int i = 0; i < 20; ++i) {
        const QByteArray in = RandomBytes(rng, ParStandFileSize);
        EXPECT_EQ(ToBytes(ParStandFromBytes(in)), in);
    }
}

TEST(ParStandRec, ShortInputLeavesZerosAndLongInputIsCut) {
    std::mt19937 rng(7);
    const QByteArray full = RandomBytes(rng, ParStandFileSize);
    // The cut at 1000 falls inside the reserved area from 856 to 1053, so no field is split. All
    // that follows must come back as zero.
    const QByteArray shortBytes = ToBytes(ParStandFromBytes(full.left(1000)));
    EXPECT_EQ(shortBytes.left(1000), full.left(1000));
    EXPECT_EQ(shortBytes.mid(1000), QByteArray(ParStandFileSize - 1000, '\0'));
    // The four surplus bytes are dropped, so the result equals the input without its tail.
    EXPECT_EQ(ToBytes(ParStandFromBytes(full + "tail")), full);
}

// Gives each test its own base folder and fresh globals. Nothing exists below the folder at first,
// not even Panels, so a test that needs a file must create the folder itself.
class ParStandFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the two assignments below, so that it cannot undo them.
        g::Reset();
        ASSERT_TRUE(dir_.isValid());
        // Paths are built by plain concatenation, so the base folder needs its closing slash.
        g::DirBase = dir_.path() + "/";
        g::NomeFileEPN = "Untitled.EPN";
    }
    // Without this reset, a later test in the same process could still see this test's record and
    // a base folder that has been deleted.
    void TearDown() override { g::Reset(); }

    // Reads g::DirBase at the time of the call, so it is of use only once SetUp has run.
    QString panels() const { return g::DirBase + "Panels/"; }
    QString path() const { return panels() + "Untitled.EPN"; }

    // The destructor deletes the folder with its contents, after TearDown has run.
    QTemporaryDir dir_;
};

TEST_F(ParStandFileTest, FirstStartCreatesTheFileWithUsbAndTheDefaultColours) {
    // Neither the Panels folder nor the file exists here, so the load has to create both.
    CaricaFileEPN(path());

    const QByteArray b = readFile(path());
    ASSERT_EQ(b.size(), ParStandFileSize);
    EXPECT_EQ(I16At(b, 234), 1); // LinkTypeRx: USB
    // The literal does not fit a signed 32-bit integer and is therefore unsigned. The cast makes
    // it comparable with the signed value that I32At returns.
    EXPECT_EQ(I32At(b, 0), int32_t(0x80000014));
    EXPECT_EQ(I32At(b, 4), int32_t(0x8000000F));
    EXPECT_EQ(I16At(b, 8), 0);
    EXPECT_EQ(I32At(b, 10), Rgb(192, 192, 192));
    EXPECT_EQ(I32At(b, 14), Rgb(255, 255, 255));
    EXPECT_EQ(I16At(b, 18), 1);
    EXPECT_EQ(I32At(b, 1458), Rgb(192, 192, 192));
    EXPECT_EQ(I32At(b, 1462), 0);
    EXPECT_EQ(I32At(b, 1466), int32_t(0x8000000F));
    // Offset 1474 is the second element of the pair that starts at 1470. The checks at 1482, 1490,
    // 1500, 1508 and 1516 also look at second elements.
    EXPECT_EQ(I32At(b, 1474), Rgb(128, 0, 0));
    EXPECT_EQ(I32At(b, 1482), Rgb(212, 224, 235));
    EXPECT_EQ(I32At(b, 1490), Rgb(0, 0, 170));
    EXPECT_EQ(I32At(b, 1500), Rgb(164, 164, 255));
    EXPECT_EQ(I32At(b, 1508), Rgb(195, 192, 192));
    EXPECT_EQ(I32At(b, 1516), Rgb(164, 164, 255));
    // Detector colours: the same six for screen and bitmap.
    EXPECT_EQ(I32At(b, 1520), Rgb(244, 151, 23));
    // Slot 11 is the last of the second six and so repeats slot 5.
    EXPECT_EQ(I32At(b, 1520 + 4 * 11), Rgb(53, 57, 106));
    EXPECT_EQ(I32At(b, 1568 + 4 * 6), Rgb(142, 85, 6));
    EXPECT_EQ(I32At(b, 1568 + 4 * 5), Rgb(28, 30, 55));
    // Limit colours: six per set, slots 6-9 black.
    EXPECT_EQ(I32At(b, 1616 + 4 * 2), Rgb(0, 255, 0));
    // The second set starts at slot 10, so slot 15 is its sixth colour. Slots 16 to 19 stay black
    // like 6 to 9.
    EXPECT_EQ(I32At(b, 1616 + 4 * 15), Rgb(255, 0, 255));
    for (int i : {6, 7, 8, 9, 16, 17, 18, 19})
        EXPECT_EQ(I32At(b, 1616 + 4 * i), 0) << i;

    // Everything else is still zero: texts included, as the record was at start.
    ParStandRec expected;
    // The expected record is built field by field and compared as a whole below, so a stray value
    // in a field not named here fails the test. The literal colours checked above are still
    // needed, because this record takes its colours from ColoriDefaultIniziali and would follow a
    // mistake made there.
    expected.LinkTypeRx = 1;
    const ColoriDefaultRec d = ColoriDefaultIniziali();
    expected.ColoreInizioPulsanti = d.ColoreInizioPulsanti;
    expected.ColoreFinePulsanti = d.ColoreFinePulsanti;
    expected.StilePulsanti = d.StilePulsanti;
    expected.ColoreInizioEtichette = d.ColoreInizioEtichette;
    expected.ColoreFineEtichette = d.ColoreFineEtichette;
    expected.StileEtichette = d.StileEtichette;
    expected.OpzioneEtichette = d.OpzioneEtichette;
    expected.ColoreSfondoMa = d.ColoreSfondoMa;
    expected.ColoreEtichetteMa = d.ColoreEtichetteMa;
    expected.ColoreBarMeterMa = d.ColoreBarMeterMa;
    expected.ColoreMaxHoldAn = d.ColoreMaxHoldAn;
    expected.ColoreSfondoGrafico = d.ColoreSfondoGrafico;
    expected.ColoreEtichetteGrafico = d.ColoreEtichetteGrafico;
    expected.TipoGriglia = d.TipoGriglia;
    expected.ColoreGriglia = d.ColoreGriglia;
    expected.ColoreSottoGriglia = d.ColoreSottoGriglia;
    expected.ColoreGrigliaTratteggiata = d.ColoreGrigliaTratteggiata;
    expected.ColoreDetRif = d.ColoreDetRif;
    expected.ColoreDetConfronto = d.ColoreDetConfronto;
    expected.ColoreLimit = d.ColoreLimit;
    EXPECT_EQ(b, ToBytes(expected));
    EXPECT_EQ(g::ColoriDefault, d);
}

TEST_F(ParStandFileTest, ExistingFileIsReadAsItIsAndOnlyTheBlockIsFilled) {
    ParStandRec stored;
    // Zero differs from the 1 that a new file gets, so a load that put its first-start default
    // over a stored value would be noticed.
    stored.LinkTypeRx = 0;
    stored.PortaCOM = 7;
    stored.ColoreSfondoMa = Rgb(1, 2, 3);
    stored.NomePannello = "Lab.EAM";
    QDir().mkpath(panels());
    writeIntoFolder(path(), ToBytes(stored));
    g::ParStandRec.TabModoCorrente = 3; // cleared by the load

    CaricaFileEPN(path());

    // The stored record leaves most colours at zero, and they must still be zero after the load.
    // The defaults go into g::ColoriDefault alone and are not merged into the record.
    EXPECT_EQ(ToBytes(g::ParStandRec), ToBytes(stored));
    EXPECT_EQ(g::ColoriDefault, ColoriDefaultIniziali());
}

TEST_F(ParStandFileTest, SaveKeepsTheBytesBeyondTheRecord) {
    QDir().mkpath(panels());
    // The old content is longer than a record, so a save that truncated the file would lose the
    // last 11 bytes.
    writeIntoFolder(path(), QByteArray(ParStandFileSize, 'x') + "extra bytes");
    g::ParStandRec.PortaCOM = 12;

    SalvaFileEPN(path());

    const QByteArray b = readFile(path());
    ASSERT_EQ(b.size(), ParStandFileSize + 11);
    // The x bytes at offset 236 have given way to PortaCOM, which shows that the record part
    // really was rewritten.
    EXPECT_EQ(I16At(b, 236), 12);
    EXPECT_EQ(b.mid(ParStandFileSize), QByteArray("extra bytes"));
}

TEST_F(ParStandFileTest, SaveCreatesThePanelsFolderForAnyPath) {
    g::ParStandRec.QualitaJPG = 55;
    // This file lies directly in the base folder, not in Panels, yet the save must create Panels
    // all the same.
    const QString colours = g::DirBase + "Blue.COL";
    SalvaFileEPN(colours);
    EXPECT_TRUE(QDir(panels()).exists());
    EXPECT_EQ(I32At(readFile(colours), 838), 55);
}

TEST_F(ParStandFileTest, UnreadableFileAsksAndCancelEndsTheProgram) {
    // A file that exists but whose reading fails, even for root.
    QDir().mkpath(panels());
    // Opening this Linux file succeeds, but reading from its start fails because nothing is mapped
    // at address 0. This reaches the read error without relying on file permissions.
    ASSERT_TRUE(QFile::link("/proc/self/mem", path()));
    // Retry leads to a second attempt, which fails in the same way and asks again. Cancel then
    // ends the program, which the test sees as a ProgramEnded exception.
    fakeDialogs().expectMsgBox("Failed loading", MsgResult::Retry);
    fakeDialogs().expectMsgBox("Failed loading", MsgResult::Cancel);
    EXPECT_THROW(CaricaFileEPN(path()), ProgramEnded);
}

TEST_F(ParStandFileTest, FolderInPlaceOfTheFileCannotBeWrittenAndCancelEnds) {
    // Creates a folder under the file's own name, so the path exists but cannot be opened as a
    // file.
    QDir().mkpath(path());
    fakeDialogs().expectMsgBox("Cannot open file \r" + path(), MsgResult::Cancel);
    EXPECT_THROW(CaricaFileEPN(path()), ProgramEnded);
}

} // namespace
} // namespace core
