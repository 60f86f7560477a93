/*
 * Pins the byte layout of the scan table and its rows, and the rules by which ConfrontaScanTab
 * compares two tables. The layout tests write a record to bytes and read single values at fixed
 * offsets, or send random bytes through both directions. The comparison tests start from a common
 * base, change one thing in a copy and check the answer, where true means that the tables differ.
 */
#include "core/record_io.h"
#include "core/scan_tab_rec.h"
#include "core/tests/record_bytes.h"

#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>

namespace {

using core::ScanTabRangeRec;
using core::ScanTabRec;
using core::testing::F32At;
using core::testing::F64At;
using core::testing::I16At;
using core::testing::I32At;

// Writes a single row without the table around it, so that offsets can be counted from the start
// of the row.
QByteArray rowBytes(const ScanTabRangeRec& row) {
    core::RecordWriter out;
    core::WriteScanTabRangeRec(out, row);
    return out.data();
}

// Gives the same bytes for the same generator state, so a failing round can be repeated.
QByteArray randomBytes(int n, QRandomGenerator& rng) {
    QByteArray b(n, '\0');
    for (char& c : b)
        c = char(rng.bounded(256));
    return b;
}

TEST(ScanTabRec, RowFieldsLieAtTheirOffsets) {
    ScanTabRangeRec row;
    row.PreselRiga = 11;
    row.PreampRiga = 2;
    row.FreqStartRiga = 0.15;
    row.FreqStopRiga = 30;
    row.FreqStepRiga = 0.004;
    row.NomeTabFreqRiga = "FREQ";
    row.HoldTimeRiga = 12.5f;
    // Array elements take 2 bytes each. The four lines therefore run from 102 to 108, and the six
    // detectors from 112 to 122; the checks below look at the first and last of each.
    row.LineeRiga = {1, 2, 3, 4};
    row.DetectorRiga = {21, 22, 23, 24, 25, 26};
    row.NomeLimitRiga = "EN55022";
    row.TestoPromptRiga = "Connect the LISN";
    row.IndiceRBWRiga = 7;
    row.PolarizzazioneRiga = {31, 32};
    row.HoldTimePeakRiga = 3.25f;
    row.NomeLimit2Riga = "CISPR";
    row.StepAutoForzato = 0.009;
    row.LinkRiga = 2;

    const QByteArray b = rowBytes(row);
    ASSERT_EQ(b.size(), ScanTabRangeRec::Size);
    EXPECT_EQ(I16At(b, 0), 11);
    EXPECT_EQ(I16At(b, 2), 2);
    EXPECT_EQ(F64At(b, 4), 0.15);
    EXPECT_EQ(F64At(b, 12), 30.0);
    EXPECT_EQ(F64At(b, 24), 0.004);
    EXPECT_EQ(b.mid(32, 60), QByteArray("FREQ").leftJustified(60, ' '));
    EXPECT_EQ(F32At(b, 94), 12.5f);
    EXPECT_EQ(I16At(b, 102), 1);
    EXPECT_EQ(I16At(b, 108), 4);
    EXPECT_EQ(I16At(b, 112), 21);
    EXPECT_EQ(I16At(b, 122), 26);
    EXPECT_EQ(b.mid(328, 60), QByteArray("EN55022").leftJustified(60, ' '));
    EXPECT_EQ(b.mid(390, 200), QByteArray("Connect the LISN").leftJustified(200, ' '));
    EXPECT_EQ(I16At(b, 590), 7);
    EXPECT_EQ(I16At(b, 594), 31);
    EXPECT_EQ(I16At(b, 596), 32);
    EXPECT_EQ(F32At(b, 598), 3.25f);
    EXPECT_EQ(b.mid(604, 60), QByteArray("CISPR").leftJustified(60, ' '));
    EXPECT_EQ(F64At(b, 664), 0.009);
    EXPECT_EQ(I16At(b, 672), 2);
}

TEST(ScanTabRec, TableFieldsLieAtTheirOffsets) {
    ScanTabRec tab;
    // The last row is used because its place depends on the size of all rows before it: 9 * 1200 =
    // 10800, with the start frequency 4 bytes further on. The fields of the table itself follow at
    // 12000.
    tab.RigheScanTab[9].PreselRiga = 0x1234;
    tab.RigheScanTab[9].FreqStartRiga = 1000;
    tab.ModoWorstLine = 2;
    tab.NumWorstLine = 0x01020304;
    tab.NomeTabScan = "Table A";
    tab.RigaGrigliaScanTab = 9;
    tab.RigheGrigliaScanTab = 10;
    // The largest signed 32-bit value, so a field stored in fewer bytes would not return it.
    tab.ValoreRunTab = 2147483647;

    const QByteArray b = ToBytes(tab);
    ASSERT_EQ(b.size(), ScanTabRec::Size);
    EXPECT_EQ(I16At(b, 10800), 0x1234);
    EXPECT_EQ(F64At(b, 10804), 1000.0);
    EXPECT_EQ(I16At(b, 12000), 2);
    EXPECT_EQ(I32At(b, 12002), 0x01020304);
    EXPECT_EQ(b.mid(12006, 60), QByteArray("Table A").leftJustified(60, ' '));
    EXPECT_EQ(I16At(b, 12066), 9);
    EXPECT_EQ(I16At(b, 12068), 10);
    EXPECT_EQ(I32At(b, 12070), 2147483647);
}

TEST(ScanTabRec, EmptyTableIsAllZeroBytes) {
    // Holds for the texts too: a text that was never set is written as zero bytes, not as blanks.
    EXPECT_EQ(ToBytes(ScanTabRec{}), QByteArray(ScanTabRec::Size, '\0'));
}

TEST(ScanTabRec, EveryByteRoundTrips) {
    QRandomGenerator rng(105);
    for (int i = 0; i < 20; ++i) {
        // Random bytes reach the reserved areas and bit patterns that are no ordinary number, so
        // they too must be kept as they are.
        const QByteArray original = randomBytes(ScanTabRec::Size, rng);
        ASSERT_EQ(ToBytes(core::ScanTabRecFromBytes(original)), original) << i;
    }
}

TEST(ScanTabRec, ShortInputReadsZerosAndLongInputIsCut) {
    ScanTabRec tab;
    tab.RigheScanTab[0].FreqStartRiga = 0.15;
    tab.ModoWorstLine = 1;
    const QByteArray full = ToBytes(tab);

    // The first 100 bytes hold the start frequency of row 0 at offset 4 but not ModoWorstLine at
    // 12000, so the one is read and the other is zero.
    const ScanTabRec shortRead = core::ScanTabRecFromBytes(full.left(100));
    EXPECT_EQ(shortRead.RigheScanTab[0].FreqStartRiga, 0.15);
    EXPECT_EQ(shortRead.ModoWorstLine, 0);
    EXPECT_EQ(ToBytes(shortRead).mid(100), QByteArray(ScanTabRec::Size - 100, '\0'));

    // The 500 surplus bytes are ignored, and the record equals the one that was written.
    EXPECT_EQ(core::ScanTabRecFromBytes(full + QByteArray(500, 'x')), tab);
}

using Change = std::function<void(ScanTabRec&)>;

TEST(ConfrontaScanTab, FieldsOutsideTheComparisonCompareEqual) {
    // Near 30, neighbouring single-precision values are about 0.000002 apart, so 30.0000001
    // becomes 30 and counts as equal. The padded name has 4 + 56 = 60 characters, the full width
    // of the field, and matches the short form.
    const struct {
        const char* what;
        Change change;
    } cases[] = {
        {"preselector", [](ScanTabRec& t) { t.RigheScanTab[3].PreselRiga = 1; }},
        {"saved automatic step", [](ScanTabRec& t) { t.RigheScanTab[9].StepAutoForzato = 0.1; }},
        {"start beyond single precision",
         [](ScanTabRec& t) { t.RigheScanTab[0].FreqStartRiga = 30.0000001; }},
        {"row reserved", [](ScanTabRec& t) { t.RigheScanTab[5].Riservato3[7] = 1; }},
        {"table name", [](ScanTabRec& t) { t.NomeTabScan = "Other"; }},
        {"grid row", [](ScanTabRec& t) { t.RigaGrigliaScanTab = 4; }},
        {"grid rows", [](ScanTabRec& t) { t.RigheGrigliaScanTab = 4; }},
        {"run value", [](ScanTabRec& t) { t.ValoreRunTab = 17; }},
        {"table reserved", [](ScanTabRec& t) { t.Riservato2[0] = 1; }},
        {"text padded or not",
         [](ScanTabRec& t) { t.RigheScanTab[2].NomeLimitRiga = "NONE" + QString(56, ' '); }},
    };
    ScanTabRec base;
    base.RigheScanTab[0].FreqStartRiga = 30;
    base.RigheScanTab[2].NomeLimitRiga = "NONE";
    for (const auto& c : cases) {
        ScanTabRec other = base;
        c.change(other);
        // Both orders are tried, since the answer must not depend on which table comes first.
        EXPECT_FALSE(core::ConfrontaScanTab(base, other)) << c.what;
        EXPECT_FALSE(core::ConfrontaScanTab(other, base)) << c.what;
    }
}

TEST(ConfrontaScanTab, ADifferenceInAnyComparedFieldOfTheLastRowIsFound) {
    // Each entry changes one field of a row. Case counts in names, so "none" differs from "NONE".
    // A single blank differs from a name never set, because the first is padded with blanks and
    // the second is all zero bytes.
    const struct {
        const char* what;
        std::function<void(ScanTabRangeRec&)> change;
    } cases[] = {
        {"PreampRiga", [](auto& r) { r.PreampRiga = 2; }},
        {"FreqStartRiga", [](auto& r) { r.FreqStartRiga = 30.01; }},
        {"FreqStopRiga", [](auto& r) { r.FreqStopRiga = 1000; }},
        {"StepDaTabella", [](auto& r) { r.StepDaTabella = 1; }},
        {"StepAuto", [](auto& r) { r.StepAuto = 1; }},
        {"FreqStepRiga", [](auto& r) { r.FreqStepRiga = 0.05; }},
        {"NomeTabFreqRiga case", [](auto& r) { r.NomeTabFreqRiga = "none"; }},
        {"MinAttRiga", [](auto& r) { r.MinAttRiga = 3; }},
        {"HoldTimeRiga", [](auto& r) { r.HoldTimeRiga = 10.5f; }},
        {"HoldTimePeakRiga", [](auto& r) { r.HoldTimePeakRiga = 1; }},
        {"MargineRiga", [](auto& r) { r.MargineRiga = -6; }},
        {"LineeRiga", [](auto& r) { r.LineeRiga[3] = 1; }},
        {"SmartDetRiga", [](auto& r) { r.SmartDetRiga = 1; }},
        {"DetectorRiga", [](auto& r) { r.DetectorRiga[5] = 1; }},
        {"LimitOnRiga", [](auto& r) { r.LimitOnRiga = 1; }},
        {"NomeLimitRiga", [](auto& r) { r.NomeLimitRiga = "B"; }},
        {"Limit2OnRiga", [](auto& r) { r.Limit2OnRiga = 1; }},
        {"NomeLimit2Riga trailing blank vs NUL", [](auto& r) { r.NomeLimit2Riga = " "; }},
        {"PromptOnRiga", [](auto& r) { r.PromptOnRiga = 1; }},
        {"TestoPromptRiga", [](auto& r) { r.TestoPromptRiga = "Turn the antenna"; }},
        {"IndiceRBWRiga", [](auto& r) { r.IndiceRBWRiga = 3; }},
        {"NumPassiRiga", [](auto& r) { r.NumPassiRiga = 5; }},
        {"PolarizzazioneRiga", [](auto& r) { r.PolarizzazioneRiga[1] = 1; }},
        {"LinkRiga", [](auto& r) { r.LinkRiga = 2; }},
    };
    ScanTabRec base;
    // These two values give the entries for FreqStartRiga and NomeTabFreqRiga something to differ
    // from: 30.01 against 30, and the other spelling of the name.
    base.RigheScanTab[9].FreqStartRiga = 30;
    base.RigheScanTab[9].NomeTabFreqRiga = "NONE";
    for (const auto& c : cases) {
        ScanTabRec other = base;
        // The change goes into row 9, so a comparison that stopped before the last row would miss
        // it.
        c.change(other.RigheScanTab[9]);
        EXPECT_TRUE(core::ConfrontaScanTab(base, other)) << c.what;
    }
    // The fields outside the rows are checked one at a time, each on a fresh copy, so that one
    // difference cannot hide a field that is skipped.
    ScanTabRec other = base;
    other.ModoWorstLine = 1;
    EXPECT_TRUE(core::ConfrontaScanTab(base, other));
    other = base;
    other.NumWorstLine = 5;
    EXPECT_TRUE(core::ConfrontaScanTab(base, other));
    // A difference in an early row is not undone by equal later rows.
    other = base;
    // Rows 1 to 9 are equal here, so the result has to be kept once a difference is found and not
    // overwritten by each row.
    other.RigheScanTab[0].PreampRiga = 1;
    EXPECT_TRUE(core::ConfrontaScanTab(base, other));
}

TEST(ConfrontaScanTab, FrequenciesBeyondTheSingleRangeCompareWithoutFault) {
    ScanTabRec a;
    ScanTabRec b;
    // 1e300 is far above the single-precision maximum of about 3.4e38. Two such values must still
    // count as equal, and one of them must differ from 30.
    a.RigheScanTab[0].FreqStartRiga = 1e300;
    b.RigheScanTab[0].FreqStartRiga = 1e300;
    EXPECT_FALSE(core::ConfrontaScanTab(a, b));
    b.RigheScanTab[0].FreqStartRiga = 30;
    EXPECT_TRUE(core::ConfrontaScanTab(a, b));
}

} // namespace
