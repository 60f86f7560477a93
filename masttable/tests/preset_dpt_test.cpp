// The positioner preset file: its 732 bytes worked out from the layout by hand, a preset saved
// and loaded again under another panel, longer, shorter and missing files, and the checks that
// run on a loaded preset before it is applied.

#include "core/globals.h"
#include "core/positioner_fields.h"
#include "masttable/presets/preset_dpt.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/program_ended.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace masttable::testing {
namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;

/// Little-endian bytes written by hand, field by field.
class Byte {
public:
    // Keeps the low 16 bits of v, low byte first: 350 (0x015E) becomes 5E 01. Returning the object
    // lets a whole record be written as one chain.
    Byte& i16(int v) {
        b.append(char(v & 0xFF));
        b.append(char((v >> 8) & 0xFF));
        return *this;
    }
    // Shifts the value as unsigned, so a negative number gives its two's-complement bytes; 4001
    // (0x0FA1) becomes A1 0F 00 00.
    Byte& i32(qint32 v) {
        for (int i = 0; i < 4; ++i)
            b.append(char((quint32(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    // Copies the bit pattern of the float, not its value, and writes it as an integer: -2.5 is
    // 0xC0200000 and becomes 00 00 20 C0.
    Byte& f32(float v) {
        quint32 u = 0;
        std::memcpy(&u, &v, 4);
        return i32(qint32(u));
    }
    Byte& raw(const QByteArray& r) {
        b += r;
        return *this;
    }
    QByteArray b;
};

/// The settings of a MATURO FCU in chamber A, every field valid so that the checks keep it.
void chamberA(core::ParComuniRec& p) {
    p.ModelloMT = 155;
    p.LimiteTavola1 = 10;
    p.LimiteTavola2 = 350;
    p.MastAbilitato = 1;
    p.LimiteMast1 = 100;
    p.LimiteMast2 = 400;
    p.IndirizzoGPIB = {3, 4};
    p.Polarizzazione = 1;
    p.AutoScanMT = 1;
    p.PassoTavola = 15;
    p.PassoMast = 50;
    p.PrioritaMT = 1;
    p.NumFreqLimMT = 1;
    p.NumFrequenzeMT = 12;
    p.OpzioneMT = 4;
    p.NomeLimitMT = QString::fromUtf8("Classe é");
    p.TavolaInversa = 1;
    p.SwingMaxTavola = 30;
    p.SwingPassoTavola = 5;
    p.SwingMaxMast = 60;
    p.SwingPassoMast = 10;
    p.DetectorPrescan = {1, 1, 0, 1, 0, 0};
    p.MargineMT = -2.5f;
    p.HoldTimeMT = 500.0f;
    p.IndirizzoSingolo = 9;
    p.PortaETHTavola = 4001;
    p.IPTavola = {127, 0, 0, 1};
    p.PortaETHMast = 4002;
    p.IPMast = {10, 1, 2, 3};
}

/// Chamber A's preset file as the layout gives it.
QByteArray chamberAFile(const QByteArray& riserva = QByteArray(584, '\0')) {
    // Eight Latin-1 characters, filled with 52 blanks to the fixed width of 60. The accent is the
    // single byte E9, not the two bytes of UTF-8.
    QByteArray nome = "Classe \xE9";
    nome.append(QByteArray(60 - nome.size(), ' '));
    // The order of the calls is the file format. 16 integers take 32 bytes, the name 60, 11 more
    // integers 22, the two floats 8, and the addresses and ports 26, which makes 148; the 584
    // reserved bytes bring it to 732. A field added or moved in the layout must be followed here
    // by hand.
    return Byte()
        .i16(155)
        .i16(10)
        .i16(350)
        .i16(1)
        .i16(100)
        .i16(400)
        .i16(3)
        .i16(4)
        .i16(1)
        .i16(1)
        .i16(15)
        .i16(50)
        .i16(1)
        .i16(1)
        .i16(12)
        .i16(4)
        .raw(nome)
        .i16(1)
        .i16(30)
        .i16(5)
        .i16(60)
        .i16(10)
        .i16(1)
        .i16(1)
        .i16(0)
        .i16(1)
        .i16(0)
        .i16(0)
        .f32(-2.5f)
        .f32(500.0f)
        .i16(9)
        .i32(4001)
        .i16(127)
        .i16(0)
        .i16(0)
        .i16(1)
        .i32(4002)
        .i16(10)
        .i16(1)
        .i16(2)
        .i16(3)
        .raw(riserva)
        .b;
}

class PresetDPTTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The globals outlive a test, so they are reset before the folder is set; the other order
        // would leave DirBase to whatever the reset makes of it.
        core::g::Reset();
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + "/";
        core::g::PresetDPTRec = {};
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/Limits"));
        // The limit file named by chamberA must exist, or the checks made when a preset is applied
        // would replace the name by NONE, as they do with "Gone" further down.
        scrivi("Limits/Classe \xC3\xA9.VSL", QByteArray(10, '\0'));
    }
    void TearDown() override { fakeDialogs().verifyAllConsumed(); }

    QString percorso(const QString& relativo) const { return dir.path() + '/' + relativo; }
    void scrivi(const QString& relativo, const QByteArray& byte) {
        QDir().mkpath(QFileInfo(percorso(relativo)).path());
        QFile f(percorso(relativo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(byte);
    }
    // A file that cannot be opened gives a marker text instead of empty bytes, so that a missing
    // file and an empty one differ in a comparison.
    QByteArray leggi(const QString& relativo) const {
        QFile f(percorso(relativo));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }

    QTemporaryDir dir;
};

TEST_F(PresetDPTTest, TheLiveFieldsSavedAreTheLayoutsBytes) {
    chamberA(core::g::ParComuniRec);
    CopiaInPresetDPT();
    SalvaPresetDPT("Chamber A.DPT");
    const QByteArray byte = leggi("Panels/Chamber A.DPT");
    EXPECT_EQ(byte.size(), 732);
    EXPECT_EQ(byte, chamberAFile());
}

TEST_F(PresetDPTTest, TheLayoutsBytesLoadIntoTheRecordAndTheReserveIsCarried) {
    QByteArray riserva(584, '\0');
    // The factor 7 is odd, so 256 successive bytes all differ (byte 37 is 259, wrapped to 3), and
    // reserved bytes that are shifted or cut show up in the comparison.
    for (int i = 0; i < riserva.size(); ++i)
        riserva[i] = char(i * 7);
    scrivi("Panels/Chamber A.DPT", chamberAFile(riserva));
    ASSERT_EQ(CaricaPresetDPT("Chamber A.DPT"), EsitoPreset::Letto);
    const PresetDPTRec& r = core::g::PresetDPTRec;
    EXPECT_EQ(r.ModelloMT, 155);
    EXPECT_EQ(r.MaxTable, 350);
    EXPECT_EQ(r.IndirizzoGPIB, (std::array<int16_t, 2>{3, 4}));
    EXPECT_EQ(r.NomeLimiteMT, QString::fromUtf8("Classe é").leftJustified(60, ' '));
    EXPECT_EQ(r.DetPreScan, (std::array<int16_t, 6>{1, 1, 0, 1, 0, 0}));
    EXPECT_FLOAT_EQ(r.MargineLimite, -2.5f);
    EXPECT_FLOAT_EQ(r.HoldTimePreScan, 500.0f);
    EXPECT_EQ(r.IndirizzoGPIBSingolo, 9);
    EXPECT_EQ(r.PortaETHMast, 4002);
    EXPECT_EQ(r.IPMast, (std::array<int16_t, 4>{10, 1, 2, 3}));
    EXPECT_EQ(r.RiservaDPT, riserva);

    // Saved again, the reserved bytes go back as they came.
    SalvaPresetDPT("Chamber A.DPT");
    EXPECT_EQ(leggi("Panels/Chamber A.DPT"), chamberAFile(riserva));
}

TEST_F(PresetDPTTest, APresetSavedComesBackWholeUnderAnotherPanel) {
    chamberA(core::g::ParComuniRec);
    CopiaInPresetDPT();
    SalvaPresetDPT("Chamber A.DPT");
    const core::ParComuniRec attesa = core::g::ParComuniRec;

    // Another panel: other positioner settings, and a field of another subsystem.
    core::g::Reset();
    core::g::DirBase = dir.path() + "/";
    core::g::ParComuniRec.ModelloMT = 151;
    core::g::ParComuniRec.IPMast = {1, 1, 1, 1};
    core::g::ParComuniRec.FreqMa = 123.5;
    core::g::PresetDPTRec = {};
    // Saved as "Chamber A.DPT": the file has to be found whatever the case of its name, also where
    // the file system tells cases apart.
    ASSERT_EQ(CaricaPresetDPT("chamber a.DPT"), EsitoPreset::Letto);
    CopiaDaPresetDPT();

    const PresetDPTRec dopo = PresetDaParComuni(core::g::ParComuniRec, {});
    EXPECT_TRUE(StessiCampiDeviceMT(dopo, PresetDaParComuni(attesa, {})));
    // A fixed string of 60: trimmed by the checks, blank-padded as it is held.
    EXPECT_EQ(core::g::ParComuniRec.NomeLimitMT, QString::fromUtf8("Classe é").leftJustified(60));
    EXPECT_EQ(core::g::ParComuniRec.IPMast, (std::array<int16_t, 4>{10, 1, 2, 3}));
    EXPECT_EQ(core::g::ParComuniRec.PortaETHTavola, 4001);
    EXPECT_EQ(core::g::ParComuniRec.FreqMa, 123.5) << "only the positioner fields are taken";
}

TEST_F(PresetDPTTest, ALongerFileGivesItsFirstRecordAndKeepsItsTail) {
    const QByteArray coda(100, 'Z');
    // The file has 832 bytes: the first 732 fill the record, and a save must overwrite those and
    // leave the 100 after them.
    scrivi("Panels/Long.DPT", chamberAFile() + coda);
    ASSERT_EQ(CaricaPresetDPT("Long.DPT"), EsitoPreset::Letto);
    EXPECT_EQ(core::g::PresetDPTRec.PortaETHMast, 4002);
    core::g::PresetDPTRec.ModelloMT = 152;
    SalvaPresetDPT("Long.DPT");
    QByteArray attesi = chamberAFile() + coda;
    // 155 and 152 both fit the low byte, so the new model changes only the first byte of the file.
    attesi[0] = char(152);
    EXPECT_EQ(leggi("Panels/Long.DPT"), attesi);
}

TEST_F(PresetDPTTest, AShortFileIsNotLoadedAndSaysSo) {
    // Nothing at all, a cut in the middle of the fields, and one byte too few.
    for (int lunghezza : {0, 100, 731}) {
        SCOPED_TRACE(lunghezza);
        const QByteArray corto = chamberAFile().left(lunghezza);
        scrivi("Panels/Short.DPT", corto);
        core::g::PresetDPTRec = {};
        // A mark that would vanish if the load touched the record before it knew the length.
        core::g::PresetDPTRec.ModelloMT = 157;
        // The dialogs are emptied on each pass, since the count and calls()[0] below refer to this
        // length alone.
        fakeDialogs().clear();
        fakeDialogs().expectMsgBox("Damaged preset file: not loaded", MsgResult::OK);
        EXPECT_EQ(CaricaPresetDPT("Short.DPT"), EsitoPreset::Danneggiato);
        ASSERT_EQ(fakeDialogs().calls().size(), 1);
        EXPECT_EQ(fakeDialogs().calls()[0].text, "Damaged preset file: not loaded\r" +
                                                     percorso("Panels/Short.DPT") + "\r(" +
                                                     QString::number(lunghezza) + " bytes of 732)");
        EXPECT_EQ(core::g::PresetDPTRec.ModelloMT, 157) << "the record stays";
        EXPECT_EQ(leggi("Panels/Short.DPT"), corto) << "the file stays";
    }
}

TEST_F(PresetDPTTest, AMissingPresetIsCreatedFromTheLiveFields) {
    chamberA(core::g::ParComuniRec);
    EXPECT_EQ(CaricaPresetDPT("Untitled.DPT"), EsitoPreset::Creato);
    // SetUp left the record empty, so the reserve of the new file is all zeros.
    EXPECT_EQ(leggi("Panels/Untitled.DPT"), chamberAFile());
    EXPECT_TRUE(
        StessiCampiDeviceMT(core::g::PresetDPTRec, PresetDaParComuni(core::g::ParComuniRec, {})));
}

TEST_F(PresetDPTTest, ALoadedPresetIsCheckedBeforeItIsApplied) {
    // An older or damaged preset: every field out of its range.
    PresetDPTRec& r = core::g::PresetDPTRec;
    r = {};
    r.ModelloMT = 3; // the first numbering's CO2000
    // Limits too close together are spread to a distance of 3. The table's upper one rises from 11
    // to 13; the mast's already stands at 999, so its lower one falls from 998 to 996.
    r.MinTable = 10;
    r.MaxTable = 11;
    r.MinMast = 998;
    r.MaxMast = 999;
    // Two equal addresses cannot stand: both are replaced, by 0 and 10.
    r.IndirizzoGPIB = {7, 7};
    r.Polarizzazione = 5;
    r.PassoTable = 2;
    r.PassoMast = 1500;
    r.NumPicchi = 0;
    r.PassoTune = 60;
    r.NomeLimiteMT = QStringLiteral("Gone");
    // Capped at 13, the corrected upper limit, and not at the 11 of the preset, so the limits have
    // to be settled before the swing is checked.
    r.MaxSwingTable = 400;
    r.PassoSwingTable = 1;
    r.DetPreScan = {0, 5, 1, 0, 0, 0};
    r.MargineLimite = 1500;
    r.HoldTimePreScan = -3;
    r.IndirizzoGPIBSingolo = 2000;
    // A port out of range is not moved to the nearest bound: -80 here and 70000 below both come
    // out as 200.
    r.PortaETHTable = -80;
    r.IPTable = {0, 0, 0, 0};
    r.PortaETHMast = 70000;
    // Checked number by number: 300 gives way to the default's second number, while -3 only loses
    // its sign.
    r.IPMast = {10, 300, 2, -3};
    CopiaDaPresetDPT();
    const core::ParComuniRec& p = core::g::ParComuniRec;
    EXPECT_EQ(p.ModelloMT, 156);
    EXPECT_EQ(p.LimiteTavola1, 10);
    EXPECT_EQ(p.LimiteTavola2, 13);
    EXPECT_EQ(p.LimiteMast1, 996);
    EXPECT_EQ(p.LimiteMast2, 999);
    EXPECT_EQ(p.IndirizzoGPIB, (std::array<int16_t, 2>{0, 10}));
    EXPECT_EQ(p.Polarizzazione, 0);
    EXPECT_EQ(p.PassoTavola, 3);
    EXPECT_EQ(p.PassoMast, 1000);
    EXPECT_EQ(p.NumFrequenzeMT, 1);
    EXPECT_EQ(p.OpzioneMT, 49);
    EXPECT_EQ(p.NomeLimitMT, QString("NONE").leftJustified(60));
    EXPECT_EQ(p.SwingMaxTavola, 13) << "not above the table's upper limit";
    EXPECT_EQ(p.SwingPassoTavola, 0);
    EXPECT_EQ(p.DetectorPrescan, (std::array<int16_t, 6>{1, 0, 1, 0, 0, 0}));
    EXPECT_FLOAT_EQ(p.MargineMT, 999);
    EXPECT_FLOAT_EQ(p.HoldTimeMT, 0);
    EXPECT_EQ(p.IndirizzoSingolo, 1024);
    EXPECT_EQ(p.PortaETHTavola, 200);
    EXPECT_EQ(p.IPTavola, core::IPTavolaDefault);
    EXPECT_EQ(p.PortaETHMast, 200);
    EXPECT_EQ(p.IPMast, (std::array<int16_t, 4>{10, core::IPMastDefault[1], 2, 3}));
}

TEST_F(PresetDPTTest, ASaveThatCannotWriteAsksAndCancelEnds) {
    // Panels cannot be made: a file holds its name.
    scrivi("Panels", "x");
    fakeDialogs().expectMsgBox("Cannot open file \r" + percorso("Panels/X.DPT"), MsgResult::Cancel);
    // Cancel ends the program, which the tests see as an exception instead of a real exit.
    EXPECT_THROW(SalvaPresetDPT("X.DPT"), platform::testing::ProgramEnded);
}

} // namespace
} // namespace masttable::testing
