// The acknowledgement of "#SSFD ...*" and the block the F-variants send after it.

#include "tools/rxsim/tests/rxsim_fixture.h"

#include <cstring>

namespace rxsim::testing {
namespace {

// The third field, 4000, is the step expected back in the block; the fifth, 100, is the hold time
// read back as 100ms.
const QByteArray Definition = "#SSFD 150000;30000000;4000;PQA;100;6;10;OFF;ON;0*";

// Reads the first four bytes as a little-endian float, so the block must have at least four.
// 4000.0f arrives as 00 00 7A 45. The cast through quint8 keeps a byte above 0x7F from being
// sign-extended over the higher bits.
float StepOf(const QByteArray& block) {
    quint32 bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= quint32(quint8(block[i])) << (8 * i);
    float step = 0;
    std::memcpy(&step, &bits, sizeof step);
    return step;
}

class RxSimSweepDefinitionTest : public RxSimFixture {};

TEST_F(RxSimSweepDefinitionTest, BaseFamilyAcknowledgesWithTheLineAlone) {
    EXPECT_EQ(ask(Definition), QByteArray("SFD=OK\r\n"));
}

TEST_F(RxSimSweepDefinitionTest, FVariantsFollowTheLineWithTheStepBlock) {
    for (const char* model : {"VR41F", "KP3C", "ZF27F", "TQ70"}) {
        startWith(model);
        const QByteArray reply = ask(Definition);
        // Must stop the test on a short reply, since StepOf indexes the block without a length
        // check. The line takes 8 bytes, the step 4 and the zeros 28.
        ASSERT_EQ(reply.size(), 8 + 32) << model;
        EXPECT_TRUE(reply.startsWith("SFD=OK\r\n")) << model;
        EXPECT_EQ(StepOf(reply.mid(8)), 4000.0f) << model;
        EXPECT_EQ(reply.mid(12), QByteArray(28, '\0')) << model;
    }
    // The receiver's own step when the command leaves it to the receiver.
    EXPECT_EQ(StepOf(ask("#SSFDS 150000;30000000;4000;PQA;100;6;10;OFF;ON;0*").mid(8)), 2500.0f);
}

TEST_F(RxSimSweepDefinitionTest, TheDefinitionsHoldTimeIsTheOneInUse) {
    EXPECT_EQ(ask("#?UHT*"), QByteArray("UHT=10ms\r\n"));
    ask(Definition);
    EXPECT_EQ(ask("#?UHT*"), QByteArray("UHT=100ms\r\n"));
    ask("#SMHT 25*");
    EXPECT_EQ(ask("#?UHT*"), QByteArray("UHT=25ms\r\n"));
}

TEST_F(RxSimSweepDefinitionTest, TheBlockIsSpoiledOnRequest) {
    startWith("VR41F");
    instruct("sweep step -12.5");
    instruct("sweep data 3");
    QByteArray reply = ask(Definition);
    ASSERT_EQ(reply.size(), 8 + 32 + 3);
    EXPECT_EQ(StepOf(reply.mid(8)), -12.5f);
    EXPECT_EQ(reply.right(3), QByteArray(3, char(0xA5)));

    instruct("sweep header cut 10");
    // The three extra bytes set earlier would still follow the shortened block, so they are
    // switched off before the size is checked.
    instruct("sweep data 0");
    EXPECT_EQ(ask(Definition).size(), 8 + 10);

    // A refusal or a spoiled line carries no block.
    instruct("reply SSFD SFD=ERR 5");
    EXPECT_EQ(ask(Definition), QByteArray("SFD=ERR 5\r\n"));
    EXPECT_EQ(sim.send("sweep step many").toStdString(), "error bad step");
    // 33 is one more than the 32 bytes of the block.
    EXPECT_EQ(sim.send("sweep header cut 33").toStdString(), "error bad byte count");
}

} // namespace
} // namespace rxsim::testing
