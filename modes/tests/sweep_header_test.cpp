// The base family's sweep header: the block decoded from byte strings as the receiver sends
// them, the plausibility check, the frequency pattern, and the request-and-wait on a scripted
// link.

#include "modes/sweep_header.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "graph/analyzer_state.h"
#include "graph/scale.h"
#include "link/freq_limits.h"
#include "link/ring_buffer.h"
#include "link/testing/scripted_transport.h"
#include "link/traffic_log.h"
#include "link/transport.h"
#include "settings/main_window_state.h"

#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using core::True;

QByteArray single(float v) {
    // Copies the float's four bytes as they lie in memory, the form in which the header carries
    // its frequencies.
    QByteArray b(4, '\0');
    std::memcpy(b.data(), &v, 4);
    return b;
}

/// The 48-byte block: "AGO=OK" CR LF, start, stop and step in Hz, the attenuation in dB.
QByteArray header(float startHz, float stopHz, float stepHz, int16_t attDb) {
    // By offset: marker 0, start 8, stop 12, step 16, filler 20, attenuation 26 (low byte first),
    // filler 28 to 47. The filler is not zero, so a field read from the wrong place shows up as a
    // wrong value.
    QByteArray h = QByteArrayLiteral("AGO=OK\r\n");
    h += single(startHz) + single(stopHz) + single(stepHz);
    h += QByteArray(6, '\x11');
    h += static_cast<char>(attDb & 0xFF);
    h += static_cast<char>((attDb >> 8) & 0xFF);
    h += QByteArray(20, '\x22');
    return h;
}

// The block is accepted only when at least 49 bytes follow from the marker on, that is, the header
// and one byte of the levels.
TEST(HeaderAGODecoding, FindsTheBlockAfterStrayBytesAndNeedsOneByteMore) {
    const QByteArray block = header(9000.0f, 1000000.0f, 5000.0f, 30);
    ASSERT_EQ(block.size(), modes::DimHeaderAGO);
    struct Case {
        const char* what;
        QByteArray bytes;
        bool found;
        int32_t start;
    };
    // In the third case 51 bytes have arrived, but only 48 of them count from the marker. In the
    // last one the length is enough and the CR LF is missing, so "AGO=OK" alone is no marker.
    const Case cases[] = {
        {"the block and one level byte", block + "L", true, 0},
        {"stray bytes before the marker", "xyz" + block + "L", true, 3},
        {"exactly 48 bytes from the marker", "xyz" + block, false, 0},
        {"49 bytes without marker", QByteArray(49, 'A'), false, 0},
        {"a marker without its line end", QByteArray("AGO=OK") + QByteArray(60, '\0'), false, 0},
    };
    for (const Case& c : cases) {
        const auto found =
            modes::DecodificaHeaderAGO(c.bytes, static_cast<int32_t>(c.bytes.size()));
        ASSERT_EQ(found.has_value(), c.found) << c.what;
        // A case that expects no header has no fields to compare.
        if (!found)
            continue;
        EXPECT_EQ(found->inizio, c.start) << c.what;
        EXPECT_FLOAT_EQ(found->header.FreqStartMHz, 0.009f) << c.what;
        EXPECT_FLOAT_EQ(found->header.FreqStopMHz, 1.0f) << c.what;
        EXPECT_NEAR(found->header.StepMHz, 0.005, 1e-9) << c.what;
        EXPECT_EQ(found->header.AttenuazioneDb, 30) << c.what;
    }
}

TEST(HeaderAGODecoding, OnlyTheBytesReceivedCount) {
    // A buffer sized for the sweep holds zeros past what arrived.
    QByteArray bytes = header(9000.0f, 1000000.0f, 5000.0f, 0) + QByteArray(100, '\0');
    // The array holds 148 bytes, yet the count passed in decides: 48 is one too few and 49 is
    // enough.
    EXPECT_FALSE(modes::DecodificaHeaderAGO(bytes, 48).has_value());
    EXPECT_TRUE(modes::DecodificaHeaderAGO(bytes, 49).has_value());
}

TEST(HeaderAGODecoding, APointCountIsRoundedNotCut) {
    // (0.991 + 0.005 / 1.5) / 0.005 = 198.87.
    EXPECT_EQ(modes::NumeroPuntiHeader(0.009f, 1.0f, 0.005), 199);
    // (29.85 + 0.0375 / 1.5) / 0.0375 = 796.67, which gives 797; cutting would lose a point.
    EXPECT_EQ(modes::NumeroPuntiHeader(0.15f, 30.0f, 0.0375), 797);
}

TEST(FormatoFreq, OneZeroPerSignificantDecimal) {
    const std::pair<double, const char*> cases[] = {
        {0.0125, "0.0000"}, {0.1, "0.0"}, {0.000001, "0.000000"}, {1.0, "0."}, {0.005, "0.000"}};
    for (auto [step, pattern] : cases)
        EXPECT_EQ(modes::DeterminaFormatoFreq(step), QString::fromLatin1(pattern)) << step;
}

// SetUp builds a header that passes, so each test can change one value and see the check refuse it
// for that reason.
class ChkDataSweepTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        core::ImpostaRigaComando({});
        rxlink::LimFreqModelloRec& lim = rxlink::LimitiFreqRxTab[0];
        lim.FStartMin = 0.009;
        lim.FStartMax = 30.0;
        lim.FStopMin = 0.01;
        lim.FStopMax = 30.0;
        graph::FreqStartHdrAn = 0.009f;
        graph::FreqStopHdrAn = 1.0f;
        graph::StepHdrAn = 0.005;
        // Hundredths of a dB: 3000 is 30 dB.
        graph::AttHdrAn = 3000;
    }
    void TearDown() override {
        rxlink::LimitiFreqRxTab = {};
        core::ImpostaRigaComando({});
    }
    static bool ok() {
        // Starts as false, so a true result can only come from ChkDataSweep.
        bool risultato = false;
        modes::ChkDataSweep(risultato);
        return risultato;
    }
};

// The refused values are 13, 56 and -5 dB, in hundredths.
TEST_F(ChkDataSweepTest, AttenuationMustBeAStepOfTheAttenuatorWithinItsRange) {
    EXPECT_TRUE(ok());
    for (int32_t att : {1300, 5600, -500}) {
        graph::AttHdrAn = att;
        EXPECT_FALSE(ok()) << att;
    }
    // An LT52 off the conducted input steps by 2 dB.
    core::g::IdentitaRxRec.ModelloLT52 = True;
    core::g::IdentitaRxRec.Ingresso = 2;
    graph::AttHdrAn = 1200;
    EXPECT_TRUE(ok());
    // The same 12 dB is refused once the input is 1, the conducted one, where the 2 dB steps do
    // not apply.
    core::g::IdentitaRxRec.Ingresso = 1;
    EXPECT_FALSE(ok());
}

TEST_F(ChkDataSweepTest, BandLimitsStepAndPointCount) {
    graph::FreqStartHdrAn = 0.005f;
    EXPECT_FALSE(ok()) << "start below the band";
    // Each value is put back before the next is spoiled, so two faults never hide one another.
    graph::FreqStartHdrAn = 0.009f;
    graph::FreqStopHdrAn = 31.0f;
    EXPECT_FALSE(ok()) << "stop above the band";
    graph::FreqStopHdrAn = 0.012f;
    EXPECT_FALSE(ok()) << "less than two steps";
    graph::FreqStopHdrAn = 1.0f;
    graph::StepHdrAn = 0;
    EXPECT_FALSE(ok()) << "a step of 0";
    // 0.991 MHz in steps of 0.0000001 MHz would be almost ten million points.
    graph::StepHdrAn = 0.0000001;
    EXPECT_FALSE(ok()) << "more points than a measure may hold";
    // The extension unit's band is its own record.
    graph::StepHdrAn = 0.005;
    // SetUp fills only record 0 of the limits, so the header that passed before is refused.
    core::g::EstensioneRxRec.EstensionePresente = 1;
    EXPECT_FALSE(ok());
}

// The step of 0, refused in the test above, passes once the command line holds /LOADINPUT.
TEST_F(ChkDataSweepTest, AReplayPassesAnyHeader) {
    graph::StepHdrAn = 0;
    core::ImpostaRigaComando({QStringLiteral("/LOADINPUT")});
    EXPECT_TRUE(ok());
}

// Runs GetVR41Header against a scripted link, on top of the limits and the valid header of the
// base fixture. The result is the point count, -1 for a header that is refused or does not come,
// and 0 when the mode has been left.
class GetVR41HeaderTest : public ChkDataSweepTest {
protected:
    void SetUp() override {
        // Must come first: it resets the globals, and would wipe the settings made below.
        ChkDataSweepTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + "/";
        core::g::ParStandRec.LinkTypeRx = 1;
        rxlink::ResetTrafficLogsForTests();
        // The scripted link is installed before the port is opened, so that opening it acts on the
        // script and not on a real port.
        rxlink::setTransportBackendForTests(&link);
        rxlink::ApriPortaRx(false);
        rxlink::AzzeraRingBufferRx();
        // An F variant takes no pause after each arrival.
        core::g::IdentitaRxRec.VarianteF = True;
        settings::LoopModoAttivo = True;
        graph::AttMostrataAn = 3000;
    }
    void TearDown() override {
        settings::LoopModoAttivo = 0;
        // The backend points to a member of this fixture and must be unhooked before that member
        // is destroyed.
        rxlink::setTransportBackendForTests(nullptr);
        ChkDataSweepTest::TearDown();
    }
    QTemporaryDir dir;
    rxlink::testing::ScriptedTransport link;
};

TEST_F(GetVR41HeaderTest, TheHeaderIsTakenOverAndTheLevelsStayInTheBuffer) {
    // Four stray bytes, the 48-byte block and six bytes of levels arrive as one reply.
    link.reply("junk" + header(150000.0f, 30000000.0f, 37500.0f, 30) + "LEVELS");
    bool invia = true;
    EXPECT_EQ(modes::GetVR41Header(invia), 797);
    EXPECT_EQ(link.written(), (QList<QByteArray>{"#SAGO*"}));
    EXPECT_FLOAT_EQ(graph::FreqStartHdrAn, 0.15f);
    EXPECT_FLOAT_EQ(graph::FreqStopHdrAn, 30.0f);
    EXPECT_EQ(graph::AttHdrAn, 3000);
    EXPECT_EQ(core::g::ScalaAnRec.OffsetAttAn, 3000);
    const auto& ring = rxlink::RingBufferRx;
    // The stray bytes and the header are gone and the levels have moved to the start of the
    // buffer, where the sweep is read from.
    EXPECT_EQ(ring.IndiceScritturaRx, 6);
    EXPECT_EQ(ring.bytes.left(6), QByteArray("LEVELS"));
}

TEST_F(GetVR41HeaderTest, ARefusedHeaderStaysInTheBuffer) {
    // 13 dB is no step of the attenuator, so the block is found and decoded but fails the
    // plausibility check. All 49 bytes must remain.
    const QByteArray risposta = header(150000.0f, 30000000.0f, 37500.0f, 13) + "L";
    link.reply(risposta);
    bool invia = true;
    EXPECT_EQ(modes::GetVR41Header(invia), -1);
    EXPECT_EQ(rxlink::RingBufferRx.IndiceScritturaRx, risposta.size());
}

TEST_F(GetVR41HeaderTest, FortyNineBytesWithoutMarkerFailAtOnce) {
    link.reply(QByteArray(49, 'A'));
    bool invia = true;
    EXPECT_EQ(modes::GetVR41Header(invia), -1);
}

TEST_F(GetVR41HeaderTest, SilenceEndsAtTheDeadline) {
    link.reply({});
    bool invia = true;
    EXPECT_EQ(modes::GetVR41Header(invia), -1);
    // The request goes out once and is not repeated while waiting.
    EXPECT_EQ(link.written().size(), 1);
}

// With `invia` false the header may already be in the link, so nothing is written and nothing
// purged: a purge would throw the answer away.
TEST_F(GetVR41HeaderTest, ARequestSentByTheWaterfallIsNotSentAgain) {
    link.feed(header(150000.0f, 30000000.0f, 37500.0f, 30) + "L");
    bool invia = false;
    EXPECT_EQ(modes::GetVR41Header(invia), 797);
    EXPECT_TRUE(link.written().isEmpty());
    EXPECT_EQ(link.purges(), 0);
}

TEST_F(GetVR41HeaderTest, AModeAlreadyLeftAsksNothing) {
    settings::LoopModoAttivo = 0;
    bool invia = true;
    // 0, not -1, tells the caller that the mode ended and not that the header failed.
    EXPECT_EQ(modes::GetVR41Header(invia), 0);
    EXPECT_TRUE(link.written().isEmpty());
}

} // namespace
