// The IDN parse for every prefix, the firmware text, and the configuration read's unit and
// calibration checks against a scripted link.

#include "core/command_line.h"
#include "core/globals.h"
#include "link/freq_limits.h"
#include "link/identification.h"
#include "link/status_queries.h"
#include "link/tests/model_flags.h"
#include "link/tests/receiver_test_window.h"
#include "link/tests/transport_fixture.h"
#include "platform/testing/captured_warnings.h"
#include "platform/testing/fake_dialogs.h"

#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using core::True;
using rxlink::testing::T;

// One row of the parse table. reply, oem and switches go in; the other members say what
// DeterminaModelloRx must return or leave in the globals.
struct ParseCase {
    const char* name;
    const char* reply;
    bool oem;
    const char* switches;
    // Zero-based index where the firmware text begins, or 0 when no prefix is recognised. In
    // "IDN=VR41-FW - 2.13" the 2 stands at 14. In the TQ70 rows 21 is the blank before 1.20, one
    // short of the digit, so a reader of the text still has to drop leading blanks.
    int16_t position;
    // Edits a default-constructed record, so a row names only what differs from the defaults.
    std::function<void(core::IdentitaRxRec&)> identity;
    // True when the first five entries of SoglieFWTab must be 0 instead of their defaults.
    bool thresholdsZeroed;
    int16_t opt1;
};

class IdentificationParseTest : public rxlink::testing::TransportFixture {};

// Rows come in pairs where the same reply must parse differently: KP3C by edition, TQ70 by the
// /FORZACONDTQ switch. The QA9 row holds two prefixes; the ZF27 one starts at 15 and wins, which
// gives 15 + 14 = 29.
TEST_F(IdentificationParseTest, EveryPrefixSetsItsIdentityPositionAndThresholds) {
    const ParseCase cases[] = {
        {"base", "IDN=VR41-FW - 2.13\r\n", false, "", 14, [](auto&) {}, false, 0},
        {"30P keeps the family to BCD", "IDN=VR41/30P - 2.13\r\n", false, "", 15, [](auto&) {},
         false, 0},
        {"03P", "IDN=VR41/03P - 2.13\r\n", false, "", 15, [](auto& id) { id.Opzione03P = T; },
         false, 0},
        {"F-variant", "IDN=VR41F-FW - 1.90\r\n", false, "", 15, [](auto& id) { id.VarianteF = T; },
         true, 0},
        // Only the KP3C prefix: the normal edition counts from position 0 + 14.
        {"KP3C normal edition", "IDN=KP3C-FW - 1.50\r\n", false, "", 14,
         [](auto& id) { id.VarianteF = T; }, true, 0},
        {"KP3C OEM after FW -", "IDN=KP3C-FW - 1.50\r\n", true, "", 14,
         [](auto& id) { id.VarianteF = T, id.TipoOEM = 2; }, true, 0},
        {"JN55F OEM", "IDN=JN55F-FW - 1.50\r\n", true, "", 15,
         [](auto& id) { id.VarianteF = T, id.TipoOEM = 3; }, true, 0},
        {"LT52/02", "IDN=LT52/02-FW - 1.05\r\n", false, "", 17,
         [](auto& id) { id.ModelloLT52 = T, id.Famiglia30P = T, id.LT52Var02 = T; }, true, 0},
        {"60P", "IDN=VR41/60P - 2.13\r\n", false, "", 15,
         [](auto& id) { id.Famiglia30P = T, id.Opzione60P = T; }, true, 0},
        {"60 OEM", "IDN=60 OEM - 1.00\r\n", true, "", 13,
         [](auto& id) { id.Famiglia30P = T, id.OEM60 = T; }, true, 0},
        {"OEM edition still takes the base", "IDN=VR41-FW - 2.13\r\n", true, "", 14, [](auto&) {},
         false, 0},
        {"OEM edition knows no ZF27", "IDN=ZF27-FW - 1.10\r\n", true, "", 0, [](auto&) {}, false,
         0},
        {"ZF27 before QA9", "IDN=QA9-FW - 1 IDN=ZF27-FW - 1.10\r\n", false, "", 29,
         [](auto& id) { id.FrontEnd = 1; }, true, 0},
        {"ZF27F", "IDN=ZF27F-FW - 1.10\r\n", false, "", 15,
         [](auto& id) { id.VarianteF = T, id.FrontEnd = 3; }, true, 0},
        {"TQ70 Opt.1", "IDN=TQ70-FW - Opt.1 - 1.20\r\n", false, "", 21,
         [](auto& id) { id.ModelloTQ70 = T, id.VarianteF = T; }, true, 1},
        {"TQ70 forced conducted", "IDN=TQ70-FW - Opt.1 - 1.20\r\n", false, "/FORZACONDTQ", 21,
         [](auto& id) { id.ModelloTQ70 = T, id.VarianteF = T; }, true, 0},
        {"unknown", "IDN=XY12-FW - 1.00\r\n", false, "", 0, [](auto&) {}, false, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the identity and thresholds left by the row before. The edition and the switches
        // are then given anew for each row, so the order of the rows does not matter.
        core::g::Reset();
        rxlink::setEditionOemForTests(c.oem);
        switches(c.switches);
        EXPECT_EQ(rxlink::DeterminaModelloRx(c.reply), c.position);
        core::IdentitaRxRec expected;
        c.identity(expected);
        // The whole record is compared, so a flag set by mistake fails the row just as a missing
        // one does.
        EXPECT_EQ(core::g::IdentitaRxRec, expected);
        EXPECT_EQ(core::g::Opt1TQ, c.opt1);
        // This is a copy, so zeroing its first five entries leaves SoglieFWDefault intact for the
        // next rows. Entries past the fifth must keep their defaults in either case.
        auto thresholds = core::SoglieFWDefault;
        if (c.thresholdsZeroed)
            std::fill_n(thresholds.begin(), 5, 0.0f);
        EXPECT_EQ(core::g::SoglieFWTab, thresholds);
    }
}

// The prefix parse itself sets FrontEnd to 1 or 3, as the table above shows, while 2 comes from
// the unit reply. The last parse must therefore drop what the ZF27F and TQ60 replies set, Opt1TQ
// included, yet leave the 2 alone.
TEST_F(IdentificationParseTest, ANewReplyClearsTheFlagsOfThePreviousModel) {
    rxlink::DeterminaModelloRx("IDN=ZF27F-FW - 1.10\r\n");
    core::g::IdentitaRxRec.FrontEnd = 2; // as "#?BCD*" reports a front end
    rxlink::DeterminaModelloRx("IDN=TQ60-FW - Opt.1 - 1.20\r\n");
    rxlink::DeterminaModelloRx("IDN=VR41-FW - 2.13\r\n");
    core::IdentitaRxRec expected;
    expected.FrontEnd = 2;
    EXPECT_EQ(core::g::IdentitaRxRec, expected);
    EXPECT_EQ(core::g::Opt1TQ, 0);
}

// Blanks before the text and the line end go, but the two blanks after the year stay.
// RispostaIDNRx keeps the reply unchanged, line end included. A single write shows that a
// recognised reply is not asked for again.
TEST_F(IdentificationParseTest, FirmwareTextIsTheTrimmedLineAfterThePrefix) {
    link.reply("IDN=VR41-FW -   2.13 Rel. 14/03/2016  \r\n");
    EXPECT_EQ(rxlink::LeggiIDNRx(nullptr), "2.13 Rel. 14/03/2016  ");
    EXPECT_EQ(core::g::RispostaIDNRx, "IDN=VR41-FW -   2.13 Rel. 14/03/2016  \r\n");
    EXPECT_EQ(link.written().size(), 1);
}

TEST_F(IdentificationParseTest, AnUnrecognisedReplyIsTriedThreeTimesThenGivesDashes) {
    // One reply for each attempt, so that every attempt is answered and still not recognised.
    for (int i = 0; i < 3; ++i)
        link.reply("IDN=XY12-FW - 1.00\r\n");
    // Started before the call because LeggiIDNRx holds this thread until it returns; the timer can
    // fire only while events are processed inside it. All three attempts must have gone out by the
    // time AbortRx is raised, or the count below would be short.
    QTimer::singleShot(300, [] { core::g::AbortRx = True; });
    EXPECT_EQ(rxlink::LeggiIDNRx(nullptr), "---");
    EXPECT_EQ(link.written().size(), 3);
    // An unknown prefix must leave no identity behind, not even a partial one.
    EXPECT_EQ(core::g::IdentitaRxRec, core::IdentitaRxRec{});
}

class ConfigReadTest : public rxlink::testing::TransportFixture {
protected:
    // The request is raised after the base set-up, so nothing done there can undo it. With it
    // raised LeggiConfigRx queries the receiver; ShortPathAsksNothing lowers it again to get the
    // stored value.
    void SetUp() override {
        TransportFixture::SetUp();
        core::g::RileggiConfigRx = True;
    }
    QList<QByteArray> sent() const { return link.written(); }
};

// The ZF27 prefix already gives FrontEnd 1, so the calibration query follows the identification
// directly. The result is 0 here and also when the calibration is present, so AbortRx is what
// tells a caller that the mode must not start.
TEST_F(ConfigReadTest, MissingCalibrationOfAFrontEndEndsTheModeStart) {
    link.reply("IDN=ZF27-FW - 1.10 Rel. 30/01/2019\r\n");
    link.reply("CAL=MIS\r\n");
    // Announced before the call, because the box opens while LeggiConfigRx is running.
    // verifyAllConsumed at the end then proves that it was shown.
    platform::testing::fakeDialogs().expectMsgBox(
        "No calibration present or calibration out-of-date", platform::MsgResult::OK);
    EXPECT_EQ(rxlink::LeggiConfigRx(nullptr), 0);
    EXPECT_EQ(core::g::AbortRx, True);
    EXPECT_EQ(core::g::IdentitaRxRec.FrontEnd, 1);
    EXPECT_EQ(sent(), (QList<QByteArray>{"#?IDN*", "#?CAL*"})) << "a front end skips #?BCD*";
    platform::testing::fakeDialogs().verifyAllConsumed();
}

TEST_F(ConfigReadTest, PresentCalibrationLetsTheModeStart) {
    link.reply("IDN=QA9-FW - 1.10 Rel. 30/01/2019\r\n");
    link.reply("CAL=OK\r\n");
    EXPECT_EQ(rxlink::LeggiConfigRx(nullptr), 0);
    EXPECT_EQ(core::g::AbortRx, core::False);
    EXPECT_EQ(core::g::ReleaseFWRx, "1.10 Rel. 30/01/2019");
}

// Each row runs a complete read of identification, unit and, for a front end, calibration.
// RileggiConfigRx is raised only in SetUp, so LeggiConfigRx must leave it raised for the later
// rows to send their queries. EstensioneRxRec is not reset between rows: the type 1 left by HX06
// has to be overwritten with 0 by VX23.
TEST_F(ConfigReadTest, UnitReplyDecidesExtensionFamilyOrFrontEnd) {
    struct Case {
        const char* bcd;
        // Equals presente in every row. A 30P counts as an extension when ON, whereas QA9 is
        // recorded only as FrontEnd 2 and gives 0 although its reply says ON.
        int16_t result;
        int16_t presente;
        int16_t tipo;
        int16_t famiglia30P;
        int16_t ingresso;
        int16_t frontEnd;
    };
    const Case cases[] = {
        {"BCD=OFF VX28\r\n", 0, 0, 0, 0, 0, 0}, // "OFF" wins over the unit's name
        {"BCD=ON VX28\r\n", 1, 1, 2, 0, 0, 0},  {"BCD=ON HX06\r\n", 1, 1, 1, 0, 0, 0},
        {"BCD=ON VX23\r\n", 1, 1, 0, 0, 0, 0},  {"BCD=ON 30P\r\n", 1, 1, 0, T, 2, 0},
        {"BCD=OFF 60P\r\n", 0, 0, 0, T, 1, 0},  {"BCD=ON QA9\r\n", 0, 0, 0, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bcd);
        core::g::IdentitaRxRec = {};
        // Set beforehand so that the rows expecting 0 prove that the read clears it, and not
        // merely that it was never set.
        core::g::IdentitaRxRec.Famiglia30P = T;
        // Empties the list of sent commands, so the count of unit queries below belongs to this
        // row alone.
        link.clear();
        link.reply("IDN=VR41-FW - 2.13 Rel. 14/03/2016\r\n");
        link.reply("BCD=?\r\n"); // neither word: another try
        link.reply(c.bcd);
        // A unit reply that names a front end is followed by the calibration query, which needs an
        // answer of its own.
        if (c.frontEnd != 0)
            link.reply("CAL=OK\r\n");
        EXPECT_EQ(rxlink::LeggiConfigRx(nullptr), c.result);
        const auto& est = core::g::EstensioneRxRec;
        const auto& id = core::g::IdentitaRxRec;
        EXPECT_EQ(est.EstensionePresente, c.presente);
        EXPECT_EQ(est.TipoEstensione, c.tipo);
        EXPECT_EQ(id.Famiglia30P, c.famiglia30P);
        EXPECT_EQ(id.Ingresso, c.ingresso);
        EXPECT_EQ(id.FrontEnd, c.frontEnd);
        // One query was answered with "BCD=?" and the second with the row's reply; a decisive
        // reply ends the tries.
        EXPECT_EQ(sent().count("#?BCD*"), 2);
    }
}

TEST_F(ConfigReadTest, LT52VariantTwoIsClampedToConducted) {
    auto& par = core::g::ParComuniRec;
    link.reply("IDN=LT52/02-FW - 1.05 Rel. 09/09/2015\r\n");
    // No main window: not the Analyzer or Manual tab, so the input is read.
    link.reply("3PR=CON\r\n");
    // The stored choice asks for input 2, but the read must end with Ingresso at 1. The commands
    // sent also show that this model is asked for neither unit nor calibration.
    par.IngressoAn = 2;
    EXPECT_EQ(rxlink::LeggiConfigRx(nullptr), 0);
    EXPECT_EQ(core::g::IdentitaRxRec.Ingresso, 1);
    EXPECT_EQ(sent(), (QList<QByteArray>{"#?IDN*", "#?3PR*"}));
}

// Without a request the result is the stored EstensionePresente, and the link is not touched.
TEST_F(ConfigReadTest, ShortPathAsksNothing) {
    core::g::RileggiConfigRx = core::False;
    core::g::EstensioneRxRec.EstensionePresente = 1;
    EXPECT_EQ(rxlink::LeggiConfigRx(nullptr), 1);
    EXPECT_TRUE(sent().isEmpty());
}

// The reply carries the lower limit, the upper limit and then link number and unit in brackets:
// 30, 6000, link 2, VX28. The result 2 stands for the radiated input.
TEST_F(ConfigReadTest, RadiatedInputReadsRangeLinkAndUnit) {
    core::g::IdentitaRxRec.TipoOEM = 1;
    link.reply("CO6=RAD;30,6000,(2:VX28)\r\n");
    EXPECT_EQ(rxlink::LeggiCondRadRx(nullptr), 2);
    EXPECT_EQ(rxlink::IngressoFMin, 30);
    EXPECT_EQ(rxlink::IngressoFMax, 6000);
    EXPECT_EQ(rxlink::g::LinkRFRec.LinkCorrente, 2);
    EXPECT_EQ(core::g::EstensioneRxRec.UnitaLink18, True);
    EXPECT_EQ(rxlink::FreqMaxIngressoRx, 6000.0f);

    // "/SIMVX28": a 6 GHz unit stands in for the 18 GHz one.
    switches("/SIMVX28");
    // Same range, but the lower limit now becomes 3000 instead of the reported 30, and a
    // correction of -1 is set.
    link.reply("CO6=RAD;30,6000,(1:VX26)\r\n");
    EXPECT_EQ(rxlink::LeggiCondRadRx(nullptr), 2);
    EXPECT_EQ(rxlink::IngressoFMin, 3000);
    EXPECT_EQ(rxlink::CorrezioneSimVX28, -1.0f);
}

// The replies break off at successive places: no list, no upper limit, an empty upper limit, and
// words where numbers belong. The input still counts as radiated, so the result stays 2 and only
// the range falls back.
TEST_F(ConfigReadTest, ARadiatedReplyWithoutItsRangeTakesTheDefaultRangeAndSaysSo) {
    core::g::IdentitaRxRec.TipoOEM = 1;
    for (const char* reply :
         {"CO6=RAD\r\n", "CO6=RAD;30\r\n", "CO6=RAD;30,\r\n", "CO6=RAD;x,y,(1:)\r\n"}) {
        SCOPED_TRACE(reply);
        // What the input before reported, an 18 GHz link.
        rxlink::IngressoFMin = 6000.001;
        // Differs from the expected outcome on purpose; limits simply left alone would fail the
        // checks below.
        rxlink::IngressoFMax = 18000;
        link.reply(reply);
        // Created anew for each reply, so a warning caught for an earlier one cannot satisfy this
        // check.
        platform::testing::CapturedWarnings warnings;
        EXPECT_EQ(rxlink::LeggiCondRadRx(nullptr), 2);
        EXPECT_EQ(rxlink::IngressoFMin, rxlink::FreqMinIngressoDefault);
        EXPECT_EQ(rxlink::IngressoFMax, rxlink::FreqMaxIngressoDefault);
        EXPECT_EQ(rxlink::FreqMinIngressoRx, rxlink::FreqMinIngressoDefault);
        EXPECT_EQ(rxlink::FreqMaxIngressoRx, rxlink::FreqMaxIngressoDefault);
        EXPECT_TRUE(warnings.any({QString(reply).trimmed(), "no frequency range"}))
            << warnings.all().join('\n').toStdString();
    }
}

/// Raises `AbortRx` as the given command goes out, as the operator's click during its
/// exchange would.
class AbortingTransport : public rxlink::testing::ScriptedTransport {
public:
    // Only a write equal to this whole command raises the flag; other commands pass through
    // unchanged.
    explicit AbortingTransport(QByteArray command) : command_(std::move(command)) {}
    bool write(const QByteArray& bytes) override {
        if (bytes == command_)
            core::g::AbortRx = True;
        // The flag is already up when the command is recorded and sent, so the caller finds it
        // raised as soon as it waits for the reply.
        return ScriptedTransport::write(bytes);
    }

private:
    QByteArray command_;
};

// IDNExtraTQ holds the reply for which the maximum attenuation was last read. It differs from
// RispostaIDNRx here, so the query goes out. After the abort it must keep the old text: if it took
// the new one, the next start would see no difference and go on using 50 without asking.
TEST_F(ConfigReadTest, AnAbortedMaximumAttenuationKeepsTheValueAndIsAskedAtTheNextStart) {
    rxlink::testing::ReceiverTestWindow window;
    // The Sweep tab: a newer receiver is not asked for its unit.
    window.tab.setCurrentIndex(1);
    AbortingTransport aborting("#?MAA*");
    rxlink::setTransportBackendForTests(&aborting);
    auto& id = core::g::IdentitaRxRec;
    id.ModelloTQ70 = True;
    id.VarianteF = True;
    // A newer receiver whose firmware reply changed since the last read.
    core::g::IDNExtraTQ = "IDN=TQ70-FW - Opt.1 - 1.10\r\n";
    core::g::RispostaIDNRx = "IDN=TQ70-FW - Opt.1 - 1.20\r\n";
    core::g::AttMaxTQ = 50;
    core::g::AttMaxTQ10 = 50;
    // No number follows MAA, so the reply offers no value that could replace the 50.
    aborting.reply("MAA\r\n");

    rxlink::LeggiConfigRx(nullptr);

    EXPECT_EQ(aborting.written(), QList<QByteArray>{"#?MAA*"});
    EXPECT_EQ(core::g::AttMaxTQ, 50);
    EXPECT_EQ(core::g::AttMaxTQ10, 50);
    EXPECT_EQ(core::g::IDNExtraTQ, "IDN=TQ70-FW - Opt.1 - 1.10\r\n");
    // Puts the fixture's link back before the local transport is destroyed, since the backend was
    // set by pointer. The checks above are EXPECTs, which carry on after a failure; an ASSERT
    // would return early and skip this line.
    rxlink::setTransportBackendForTests(&link);
}

} // namespace
