// Bounded fuzzing of the readers of outside bytes: preset files of any length and content, and
// positioner replies of garbage, without a terminator, or without end. Each must end, keep
// its results in range and leave what was stored.

#include "core/globals.h"
#include "masttable/driver/gpib_link.h"
#include "masttable/driver/reply_numbers.h"
#include "masttable/presets/preset_dpt.h"
#include "masttable/tests/positioner_fixture.h"
#include "platform/gpib_bus.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/fake_gpib_bus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace masttable::testing {
namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;

// Both bounds are included, and n = 0 gives an empty array. The generator is passed by reference,
// so each call carries on the sequence of the one before.
QByteArray casuali(std::mt19937& rng, int n, int minimo = 0, int massimo = 255) {
    std::uniform_int_distribution<int> byte(minimo, massimo);
    QByteArray b(n, '\0');
    for (char& c : b)
        c = char(byte(rng));
    return b;
}

// Each test gets a new fixture object, with its own folder and the generator back at the same
// fixed seed. A failing round can therefore be repeated by running its test again.
class FuzzReadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + "/";
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/Panels"));
    }
    // The file is emptied first, so a short round keeps no tail of a longer one. It closes when f
    // goes out of scope, which puts the bytes on disk before the reader opens it.
    void scrivi(const QByteArray& byte) {
        QFile f(dir.path() + "/Panels/F.DPT");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(byte);
    }
    QTemporaryDir dir;
    std::mt19937 rng{20240611};
};

TEST_F(FuzzReadersTest, AnyPresetFileLoadsOrIsRefusedAndAppliesOnlyValidFields) {
    std::uniform_int_distribution<int> lunghezza(0, 1600);
    for (int giro = 0; giro < 300; ++giro) {
        SCOPED_TRACE(giro);
        // The first three rounds take 731, 732 and 733 bytes, around 148 + 584 = 732, where the
        // block of bytes compared below ends. Random lengths alone could miss that edge.
        const int n = giro < 3 ? 731 + giro : lunghezza(rng);
        const QByteArray byte = casuali(rng, n);
        scrivi(byte);
        core::g::PresetDPTRec = {};
        // A known value is planted so that a refused file can be seen to leave the stored record
        // alone.
        core::g::PresetDPTRec.ModelloMT = 151;
        fakeDialogs().clear();
        if (n < PresetDPTFileSize) {
            fakeDialogs().expectMsgBox("Damaged preset file", MsgResult::OK);
            EXPECT_EQ(CaricaPresetDPT("F.DPT"), EsitoPreset::Danneggiato);
            EXPECT_EQ(core::g::PresetDPTRec.ModelloMT, 151);
            continue;
        }
        ASSERT_EQ(CaricaPresetDPT("F.DPT"), EsitoPreset::Letto);
        // Loading keeps the bytes as they are, even the meaningless ones: the 584 from offset 148
        // come back unchanged. Range checks belong to the later copy into the common parameters.
        EXPECT_EQ(core::g::PresetDPTRec.RiservaDPT, byte.mid(148, 584));
        EXPECT_EQ(ToBytes(core::g::PresetDPTRec).size(), PresetDPTFileSize);
        CopiaDaPresetDPT();
        // These parameters are reset once per test and not per round, so the bounds below must
        // hold for whatever mix of new and kept values the copy leaves.
        const core::ParComuniRec& p = core::g::ParComuniRec;
        EXPECT_GE(p.ModelloMT, 150);
        EXPECT_LE(p.ModelloMT, 158);
        EXPECT_LE(p.LimiteTavola2, 359);
        EXPECT_GE(p.LimiteTavola1, 0);
        EXPECT_LE(p.LimiteMast2, 999);
        EXPECT_NE(p.IndirizzoGPIB[0], p.IndirizzoGPIB[1]);
        // Limits between fields count as well as the range of each one: passo <= max <=
        // LimiteTavola2 <= 359, even when the file holds the three in any order.
        EXPECT_LE(p.SwingPassoTavola, p.SwingMaxTavola);
        EXPECT_LE(p.SwingMaxTavola, p.LimiteTavola2);
        EXPECT_EQ(p.DetectorPrescan[0], 1);
        EXPECT_TRUE(p.HoldTimeMT >= 0) << p.HoldTimeMT;
        for (int32_t porta : {p.PortaETHTavola, p.PortaETHMast}) {
            EXPECT_GE(porta, 0);
            EXPECT_LE(porta, 65535);
        }
        for (const auto& ip : {p.IPTavola, p.IPMast})
            for (int16_t ottetto : ip) {
                EXPECT_GE(ottetto, 0);
                EXPECT_LE(ottetto, 255);
            }
        fakeDialogs().verifyAllConsumed();
    }
}

TEST_F(FuzzReadersTest, AnyReplyTextReadsAsANumberOfSixteenBits) {
    // A value that does not fit gives 0 and is not clamped to the nearest limit. At the lower end
    // -32768.5 still rounds to -32768, the smallest value that fits.
    const struct {
        QString testo;
        int16_t atteso;
    } estremi[] = {
        {QString(100000, QLatin1Char('9')), 0}, // beyond 16 bits
        {QStringLiteral("1e99999"), 0},
        {QStringLiteral("32767.5"), 0}, // rounds to 32768
        {QStringLiteral("-32768.5"), -32768},
        {QStringLiteral("\t\n 12 \n.\n5"), 12},
        {QString(20000, QLatin1Char(' ')) + "7", 7},
        {QString(50, QLatin1Char(' ')), 0},
    };
    for (const auto& e : estremi)
        EXPECT_EQ(NumeroRispostaMT(e.testo), e.atteso) << e.testo.left(20).toStdString();
    for (int giro = 0; giro < 3000; ++giro) {
        std::uniform_int_distribution<int> lunghezza(0, 80);
        // Mostly the characters a number is made of, so that the reader goes deep.
        const QByteArray byte =
            giro % 2 == 0 ? casuali(rng, lunghezza(rng)) : casuali(rng, lunghezza(rng), 9, 57);
        const QString testo = QString::fromLatin1(byte);
        const int16_t n = NumeroRispostaMT(testo);
        // The results are not looked at: the conversion only has to return for any 16-bit number,
        // also for axis 7, which is neither of the two axes.
        for (Controllore c : {Controllore::Emco2090, Controllore::MaturoNCD, Controllore::FC06})
            for (int16_t asse : {int16_t(0), int16_t(1), int16_t(7)})
                ConvertiPosizioneMT(c, n, asse);
        const int16_t pol = PolarizzazioneDaRispostaMT(Controllore::FC06, n);
        EXPECT_TRUE(pol == 0 || pol == 1) << testo.toStdString();
    }
}

TEST_F(FuzzReadersTest, AnyGpibReplyFillsTheBufferAndNoMore) {
    platform::testing::FakeGpibBus bus;
    platform::setGpibBus(&bus);
    AzzeraLinkGpibMT();
    core::g::ParComuniRec.ModelloMT = CodiceModello("EMCO 2090");
    DaAprireGpibMT[0] = core::True;
    bus.device(4);
    ASSERT_EQ(ApriDispositivoMT(4, 0), 1);
    std::uniform_int_distribution<int> lunghezza(0, 400);
    for (int giro = 0; giro < 500; ++giro) {
        const QByteArray risposta = casuali(rng, lunghezza(rng));
        // The whole list is replaced, so a reply left over from the round before cannot be read in
        // this one.
        bus.device(4).replies = {risposta};
        const QString letta = LeggiRispostaMT(0);
        // The text has the length of the buffer whatever arrived, from 0 to 400 bytes. Of the
        // reply itself at most the first 50 bytes are compared: 20 bytes are checked in full, 400
        // only up to the fiftieth.
        ASSERT_EQ(letta.size(), LunghezzaBufferGpib);
        EXPECT_EQ(letta.left(qMin(50, int(risposta.size()))).toLatin1(), risposta.left(50));
    }
    platform::setGpibBus(nullptr);
}

} // namespace
} // namespace masttable::testing
