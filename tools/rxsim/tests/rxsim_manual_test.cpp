// The Manual meter's replies over a real pseudo-terminal: the detector levels at the tuned
// frequency, the faults a test asks for, and the attenuation read-back.
#include "tools/rxsim/tests/manual_reader.h"
#include "tools/rxsim/tests/rxsim_fixture.h"

namespace rxsim::testing {
namespace {

class RxSimManual : public RxSimFixture {
protected:
    void SetUp() override {
        RxSimFixture::SetUp();
        instruct("analyzer floor -90");
        instruct("analyzer peaks 100:-35");
    }

    DetectorReply readDetectors(QByteArrayView query = "#?DET*") {
        const QByteArray line = ask(query);
        const auto reply = readDetectorReply(line);
        EXPECT_TRUE(reply) << line.toStdString();
        return reply.value_or(DetectorReply{});
    }
};

TEST_F(RxSimManual, TunedPeakReadsBackAtItsLevelInDbuv) {
    EXPECT_EQ(ask("#SMAF100000e3*"), "MAF=OK\r\n");
    // -35 dBm is 72 dBuV; each later detector one dB below the one before it.
    EXPECT_EQ(ask("#?DET*"), "DET=72.00;71.00;70.00;69.00;68.00;67.00;\r\n");
    EXPECT_EQ(ask("#?DETA*"), "DETA=72.00;71.00;70.00;69.00;68.00;67.00;\r\n");

    const struct {
        const char* settings;
        double peakDbuv;
    } cases[] = {
        // Half the 3 kHz filter off the peak: 3 dB down.
        {"#SMAF100001.5e3*", 69.0},
        {"#SMAF99998.5e3*", 69.0},
        // The 300 kHz filter shows the same peak 150 kHz away 3 dB down too.
        {"#SRBW1*#SMAF100150e3*", 69.0},
        // Far from every peak: the floor.
        {"#SRBW5*#SMAF50000e3*", -90.0 + 107},
        // The program's kHz text with nine decimals.
        {"#SMAF100000.000000000e3*", 72.0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(port.write(c.settings));
        port.readFor(80);
        const DetectorReply reply = readDetectors();
        ASSERT_EQ(reply.fields.size(), 6) << c.settings;
        for (int detector = 0; detector < 6; ++detector) {
            EXPECT_EQ(fieldLevel(reply.fields[detector]), c.peakDbuv - detector)
                << c.settings << " detector " << detector;
        }
        EXPECT_EQ(reply.tail, QByteArray()) << c.settings;
    }
}

TEST_F(RxSimManual, LevelsAroundZeroAndBelowKeepTheirSign) {
    ask("#SMAF50000e3*");
    instruct("analyzer floor -107.5");
    EXPECT_EQ(ask("#?DET*"), "DET=-0.50;-1.50;-2.50;-3.50;-4.50;-5.50;\r\n");
    instruct("analyzer floor -150");
    EXPECT_EQ(ask("#?DET*"), "DET=-43.00;-44.00;-45.00;-46.00;-47.00;-48.00;\r\n");
    instruct("analyzer floor -106.99");
    EXPECT_EQ(ask("#?DET*"), "DET=0.01;-0.99;-1.99;-2.99;-3.99;-4.99;\r\n");
}

TEST_F(RxSimManual, TuningStartsLowRefusesMalformedFrequenciesAndRestartsWithTheModel) {
    EXPECT_EQ(sim.send("manual tuning"), "manual frequency=150000 bandwidth=3000");
    EXPECT_EQ(readDetectors().fields.value(0), "17.00");

    ask("#SMAF100000e3*");
    for (const char* malformed : {"#SMAF100000*", "#SMAFe3*", "#SMAF-5e3*", "#SMAF0e3*"})
        EXPECT_EQ(ask(malformed), "MAF=ERR\r\n") << malformed;
    EXPECT_EQ(sim.send("manual tuning"), "manual frequency=100000000 bandwidth=3000");
    ask("#SRBW9*");
    EXPECT_EQ(sim.send("manual tuning"), "manual frequency=100000000 bandwidth=1000000");

    instruct("model VR41");
    EXPECT_EQ(sim.send("manual tuning"), "manual frequency=150000 bandwidth=3000");
    instruct("model TQ70");
    // The newer receivers know the same code by their own list: "200 kHz".
    EXPECT_EQ(sim.send("manual tuning"), "manual frequency=150000 bandwidth=200000");
}

TEST_F(RxSimManual, OverRangeAndFieldsWithoutValueOnRequest) {
    ask("#SMAF100000e3*");
    instruct("manual over on");
    // The mark follows the last field, so that every field still reads.
    EXPECT_EQ(ask("#?DET*"), "DET=72.00;71.00;70.00;69.00;68.00;67.00;OVER\r\n");
    EXPECT_EQ(ask("#?DETA*"), "DETA=72.00;71.00;70.00;69.00;68.00;67.00;OVER\r\n");

    instruct("manual blank QN");
    EXPECT_EQ(ask("#?DET*"), "DET=72.00;--.--;70.00;69.00;--.--;67.00;OVER\r\n");
    instruct("manual over off");
    instruct("manual blank all");
    EXPECT_EQ(ask("#?DET*"), "DET=--.--;--.--;--.--;--.--;--.--;--.--;\r\n");
    instruct("manual blank none");
    instruct("manual decimal comma");
    EXPECT_EQ(ask("#?DET*"), "DET=72,00;71,00;70,00;69,00;68,00;67,00;\r\n");
    instruct("manual decimal point");
    EXPECT_EQ(ask("#?DET*"), "DET=72.00;71.00;70.00;69.00;68.00;67.00;\r\n");

    // The choices stay across a model change, like the spectrum.
    instruct("manual over on");
    instruct("model LT52");
    EXPECT_TRUE(ask("#?DET*").endsWith(";OVER\r\n"));

    for (const char* wrong : {"manual over maybe", "manual blank PX", "manual blank",
                              "manual decimal dot", "manual tuning now", "manual"}) {
        EXPECT_TRUE(sim.send(wrong).startsWith("error ")) << wrong;
    }
}

TEST_F(RxSimManual, WobbleSinksAndRaisesTheLevelsReadingByReading) {
    ask("#SMAF100000e3*");
    instruct("manual wobble 4 4");
    // Down to 4 dB below the spectrum halfway through the cycle, back at its end.
    for (const double peak : {72.0, 70.0, 68.0, 70.0, 72.0, 70.0}) {
        const DetectorReply reply = readDetectors();
        ASSERT_EQ(reply.fields.size(), 6);
        EXPECT_EQ(fieldLevel(reply.fields[0]), peak);
        EXPECT_EQ(fieldLevel(reply.fields[5]), peak - 5);
    }
    // Each wobble instruction starts the cycle afresh; 0 holds the levels steady.
    instruct("manual wobble 10");
    EXPECT_EQ(readDetectors().fields.value(0), "72.00");
    instruct("manual wobble 10");
    EXPECT_EQ(readDetectors().fields.value(0), "72.00");
    EXPECT_EQ(readDetectors().fields.value(0), "71.00");
    instruct("manual wobble 0");
    EXPECT_EQ(readDetectors().fields.value(0), "72.00");
    EXPECT_EQ(readDetectors().fields.value(0), "72.00");
    for (const char* wrong : {"manual wobble -1", "manual wobble 3 1", "manual wobble x"})
        EXPECT_TRUE(sim.send(wrong).startsWith("error ")) << wrong;
}

TEST_F(RxSimManual, FaultsAndFixedRepliesReachTheDetectorQuery) {
    // Three time-outs, then the reading comes: the program's silent retries.
    instruct("fault silence times 3");
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_TRUE(port.write("#?DET*"));
        EXPECT_EQ(port.readFor(150), QByteArray()) << "attempt " << attempt;
    }
    EXPECT_TRUE(ask("#?DET*").startsWith("DET="));

    // A reply without its last ";" for a test of the unreadable field.
    instruct("reply ?DET DET=72.00;71.00;70.00;69.00;68.00;67.00");
    EXPECT_EQ(ask("#?DET*"), "DET=72.00;71.00;70.00;69.00;68.00;67.00\r\n");
    instruct("reply ?DET");
    EXPECT_EQ(readDetectors().fields.size(), 6);
}

TEST_F(RxSimManual, AttenuationReadsAsTheIntegerAfterTheFirstSemicolon) {
    const struct {
        const char* model;
        const char* setting;
        const char* reply;
        int attenuationDb;
    } cases[] = {
        {"VR41", nullptr, "MAT=AUTO;10\r\n", 10},   {"VR41", "#SMAT20*", "MAT=MAN;20\r\n", 20},
        {"VR41", "#SMAT0*", "MAT=MAN;0\r\n", 0},    {"VR41", "#SMAT-1*", "MAT=AUTO;10\r\n", 10},
        {"TQ70", "#SMAT55*", "MAT=MAN;55\r\n", 55},
    };
    for (const auto& c : cases) {
        instruct(QStringLiteral("model ") + c.model);
        if (c.setting != nullptr) {
            EXPECT_EQ(ask(c.setting), "MAT=OK\r\n") << c.setting;
        }
        const QByteArray reply = ask("#?MAT*");
        EXPECT_EQ(reply, QByteArray(c.reply)) << c.model << " " << (c.setting ? c.setting : "");
        bool ok = false;
        EXPECT_EQ(reply.mid(reply.indexOf(';') + 1).trimmed().toInt(&ok), c.attenuationDb);
        EXPECT_TRUE(ok);
    }
}

} // namespace
} // namespace rxsim::testing
