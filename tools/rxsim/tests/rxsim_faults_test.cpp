// Faults on request, for the program's time-out, retry and bad-input tests.
#include "tools/rxsim/tests/rxsim_fixture.h"

#include <QElapsedTimer>

namespace rxsim::testing {
namespace {

using RxSimFaults = RxSimFixture;

// Each test sets a fault, by a control instruction or at start, then writes commands to the
// terminal and checks the bytes that return, the silence in their place or the time they take. The
// fault stays in force across commands until another instruction replaces it, a count runs out or
// the emulator restarts. Control replies travel apart from the terminal, so "stats" can confirm
// the fault's state even while the terminal is silent or flooded.
constexpr char kIdn[] = "IDN=VR41-FW - 2.13 Rel. 14/03/2016";

// The rows run in order on one emulator, each instruction replacing the fault before it. The half
// line is taken without its CR LF: 34 characters give 17, which ends at "2.1".
TEST_F(RxSimFaults, SpoiledRepliesByteForByte) {
    const struct {
        const char* instruction;
        const char* command;
        QByteArray reply;
    } cases[] = {
        {"fault nocrlf", "#?IDN*", kIdn},
        {"fault partial", "#?IDN*", "IDN=VR41-FW - 2.1"}, // the first half of the line
        {"fault wrongtoken", "#SRBW5*", "XYZ=OK\r\n"},
        {"fault wrongtoken", "#?IDN*", "XYZ=VR41-FW - 2.13 Rel. 14/03/2016\r\n"},
        {"fault extrabyte", "#?IDN*", QByteArray(kIdn) + "\r\n\xFE"},
        {"fault extrabyte 65", "#SRBW5*", "RBW=OK\r\nA"},
        {"fault afderr", "#SAFD 150000000;1000000000;5*", "AFD=ERR 4\r\n"},
        {"fault afderr", "#SRBW5*", "RBW=OK\r\n"}, // only the Analyzer block is refused
        {"fault none", "#?IDN*", QByteArray(kIdn) + "\r\n"},
    };
    for (const auto& c : cases) {
        instruct(c.instruction);
        // Written directly, not through ask(), which would wait up to 3 s for a CR LF that the
        // first two rows never send.
        ASSERT_TRUE(port.write(c.command));
        // The expected bytes, then a quiet spell in which nothing more may come.
        QByteArray got = port.readAtLeast(c.reply.size(), 3000);
        got += port.readFor(50);
        EXPECT_EQ(got, c.reply) << c.instruction << " " << c.command;
    }
}

TEST_F(RxSimFaults, SilenceAnswersNothingButCountsTheCommand) {
    instruct("fault silence");
    for (int send = 0; send < 4; ++send) {
        ASSERT_TRUE(port.write("#SRBW5*"));
        EXPECT_EQ(port.readFor(150), QByteArray()) << "send " << send;
    }
    // With no reply to mark a command as handled, the test waits for the log to reach four before
    // counting.
    ASSERT_TRUE(sim.waitForCommands(4));
    EXPECT_EQ(sim.receivedCommands().count("#SRBW5*"), 4);
}

TEST_F(RxSimFaults, FaultWithACountEndsByItself) {
    instruct("fault silence times 2");
    ASSERT_TRUE(port.write("#?IDN*"));
    EXPECT_EQ(port.readFor(150), QByteArray());
    ASSERT_TRUE(port.write("#?IDN*"));
    EXPECT_EQ(port.readFor(150), QByteArray());
    EXPECT_EQ(ask("#?IDN*"), QByteArray(kIdn) + "\r\n");
    EXPECT_TRUE(sim.send("stats").contains("fault=none"));

    // afderr counts only the blocks it refuses.
    instruct("fault afderr times 1");
    // This setting passes without using the count, so the first block is still refused and the
    // second accepted.
    EXPECT_EQ(ask("#SRBW5*"), "RBW=OK\r\n");
    EXPECT_EQ(ask("#SAFD 1;2;3*"), "AFD=ERR 4\r\n");
    EXPECT_EQ(ask("#SAFD 1;2;3*"), "AFD=OK\r\n");
}

TEST_F(RxSimFaults, AFaultForOneCommandLeavesTheOthersAlone) {
    // The key is matched against the start of the command after "#": "SPLM" catches "#SPLMON*",
    // and "?I" below catches "#?IDN*" but not "#?MIL*". Settings sent in between leave the count
    // of two untouched.
    instruct("fault silence times 2 for SPLM");
    for (int send = 0; send < 2; ++send) {
        EXPECT_EQ(ask("#SRBW5*"), "RBW=OK\r\n") << "send " << send;
        ASSERT_TRUE(port.write("#SPLMON*"));
        EXPECT_EQ(port.readFor(150), QByteArray()) << "send " << send;
    }
    EXPECT_EQ(ask("#SPLMON*"), "PLM=OK\r\n") << "two of its own replies used it up";
    EXPECT_TRUE(sim.send("stats").contains("fault=none"));

    instruct("fault wrongtoken for ?I");
    EXPECT_EQ(ask("#?IDN*"), "XYZ=VR41-FW - 2.13 Rel. 14/03/2016\r\n");
    EXPECT_EQ(ask("#?MIL*"), "MIL=OK\r\n");
    EXPECT_TRUE(sim.send("fault silence for").startsWith("error"));
}

TEST_F(RxSimFaults, DelayHoldsTheReplyBack) {
    instruct("fault delay 400");
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(port.write("#?IDN*"));
    // This window closes well before the 400 ms are up, so a reply sent early would show here.
    EXPECT_EQ(port.readFor(250), QByteArray());
    EXPECT_EQ(port.readUntil("\r\n", 3000), QByteArray(kIdn) + "\r\n");
    EXPECT_GE(clock.elapsed(), 400);
}

TEST_F(RxSimFaults, FaultGivenAtStart) {
    startWith("VR41", {"--fault", "delay=300"});
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(ask("#?IDN*"), QByteArray(kIdn) + "\r\n");
    EXPECT_GE(clock.elapsed(), 300);

    startWith("VR41", {"--fault", "silence"});
    ASSERT_TRUE(port.write("#?IDN*"));
    EXPECT_EQ(port.readFor(200), QByteArray());

    // A process of its own, since startWith() asserts that the start succeeds.
    RxSimProcess bad;
    EXPECT_FALSE(bad.start("VR41", {"--fault", "sometimes"})) << "an unknown fault is refused";
}

TEST_F(RxSimFaults, ChunkedReplyArrivesByteByByte) {
    instruct("fault chunked 20");
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(port.write("#?UPP*"));
    EXPECT_EQ(port.readUntil("\r\n", 3000), "UPP=0\r\n");
    // The reply has 7 bytes, so 6 gaps of 20 ms lie between the first and the last: at least 120
    // ms.
    EXPECT_GE(clock.elapsed(), 6 * 20);
}

TEST_F(RxSimFaults, GarbageHasNoLineEnd) {
    instruct("fault garbage");
    ASSERT_TRUE(port.write("#?IDN*"));
    const QByteArray first = port.readFor(200);
    EXPECT_EQ(first.size(), 48);
    EXPECT_FALSE(first.contains('\n'));
    ASSERT_TRUE(port.write("#?IDN*"));
    EXPECT_NE(port.readFor(200), first) << "each reply is new garbage";
    EXPECT_EQ(sim.stop(), 0) << "quit ends the garbage mode cleanly";
}

TEST_F(RxSimFaults, FloodNeverStopsUntilTold) {
    instruct("fault flood");
    const QByteArray burst = port.readAtLeast(200000, 5000);
    EXPECT_GE(burst.size(), 200000);
    EXPECT_TRUE(burst.contains('\0') && burst.contains('\xFF')) << "every byte value occurs";

    // Commands are still served during a flood, and "fault none" ends it.
    instruct("fault none");
    // Drains flood bytes still on their way, so that the next read tests real quiet.
    port.readFor(200);
    EXPECT_EQ(port.readFor(150), QByteArray());
    EXPECT_EQ(ask("#?IDN*"), QByteArray(kIdn) + "\r\n");
}

TEST_F(RxSimFaults, FloodWithNobodyReadingEndsCleanlyOnQuit) {
    instruct("fault flood");
    port.close(); // the terminal fills up: rxsim must still hear its control channel
    EXPECT_TRUE(sim.send("stats").startsWith("stats "));
    EXPECT_EQ(sim.stop(), 0);
}

TEST_F(RxSimFaults, BadFaultInstructionsAreRefused) {
    // Beside unknown names and missing values, these cover a byte above 255, a count of zero, a
    // number without "times", and a flood, which takes no count.
    for (const char* instruction :
         {"fault", "fault sometimes", "fault delay", "fault delay -5", "fault extrabyte 300",
          "fault silence times", "fault silence times 0", "fault nocrlf 5",
          "fault flood times 2"}) {
        EXPECT_TRUE(sim.send(instruction).startsWith("error")) << instruction;
    }
    EXPECT_TRUE(sim.send("stats").contains("fault=none"));
}

} // namespace
} // namespace rxsim::testing
