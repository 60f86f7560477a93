// Replies of rxsim over a real pseudo-terminal, checked byte for byte.
#include "tools/rxsim/tests/rxsim_fixture.h"

#include <QThread>

namespace rxsim::testing {
namespace {

using RxSimProtocol = RxSimFixture;

// Each test writes commands to the emulator's terminal and compares the replies byte for byte,
// mostly through ask(), which also catches stray bytes after the line end. The control channel
// sets what the terminal cannot: the model, the user port, fixed replies and the command prefix.
// Receiver state lasts from one command to the next within a test, so the order of rows in several
// tables matters. Naming a model starts that state afresh, even when it is the model already
// running. Where a command has no reply to wait for, the tests use a quiet spell or the command
// log instead.
struct Exchange {
    const char* command;
    const char* reply;
};

TEST_F(RxSimProtocol, EachModelIdentifiesItselfAsTheIdentificationExpects) {
    const struct {
        const char* model;
        const char* reply;
    } cases[] = {
        {"VR41", "IDN=VR41-FW - 2.13 Rel. 14/03/2016\r\n"},
        {"VR41F", "IDN=VR41F-FW - 1.90 Rel. 02/11/2018\r\n"},
        {"VR41/30P", "IDN=VR41/30P - 2.13 Rel. 14/03/2016\r\n"},
        {"LT52", "IDN=LT52-FW - 1.05 Rel. 09/09/2015\r\n"},
        {"LT52/02", "IDN=LT52/02-FW - 1.05 Rel. 09/09/2015\r\n"},
        // The option sits between prefix and firmware: "Opt." + option + " - " + release.
        {"TQ60", "IDN=TQ60-FW - Opt.1 - 1.20 Rel. 04/05/2021\r\n"},
        {"TQ70", "IDN=TQ70-FW - Opt.1 - 1.20 Rel. 04/05/2021\r\n"},
        {"ZF27", "IDN=ZF27-FW - 1.10 Rel. 30/01/2019\r\n"},
        {"ZF27F", "IDN=ZF27F-FW - 1.10 Rel. 30/01/2019\r\n"},
        {"60OEM", "IDN=60 OEM - 1.00 Rel. 01/07/2014\r\n"},
    };
    for (const auto& c : cases) {
        // The model changes while the emulator runs and the terminal stays open, so one process
        // serves the whole table.
        instruct(QStringLiteral("model ") + c.model);
        EXPECT_EQ(ask("#?IDN*"), QByteArray(c.reply)) << c.model;
    }
    EXPECT_TRUE(sim.send("model VR99").startsWith("error")) << "an unknown model is refused";
}

TEST_F(RxSimProtocol, ModelGivenAtStartAnswers) {
    startWith("TQ70");
    EXPECT_EQ(ask("#?IDN*"), "IDN=TQ70-FW - Opt.1 - 1.20 Rel. 04/05/2021\r\n");
    // This query tells the models apart as well: 55 here, 50 on a TQ60, and SERR on the VR41 that
    // the fixture starts with.
    EXPECT_EQ(ask("#?MAA*"), "MAA=55\r\n");
}

TEST_F(RxSimProtocol, StatusQueriesOfTheBaseReceiver) {
    // These are the values before any setting, so no row may change state. The space in "#?RBW *"
    // is part of the command as sent.
    const Exchange cases[] = {
        {"#?BCD*", "BCD=OFF\r\n"},
        {"#?MIL*", "MIL=OK\r\n"},
        {"#?CRA*", "CRA=OK\r\n"},
        {"#?UPP*", "UPP=0\r\n"},
        {"#?UHT*", "UHT=10ms\r\n"},
        {"#?BAT*", "BAT=7.2;0\r\n"},
        {"#?MAT*", "MAT=AUTO;10\r\n"},
        {"#?LNK*", "LNK=N/A\r\n"},
        {"#?RBW *", "RBW=AUTO 05\r\n"},
        {"#?APS*", "APS=OFF\r\n"},
        {"#?3PR*", "3PR=CON\r\n"},
        {"#?CAL*", "CAL=OK\r\n"},
        // What the receiver does not know.
        {"#?MAA*", "SERR\r\n"},
        {"#?ZZZ*", "SERR\r\n"},
        {"#XYZ*", "SERR\r\n"},
    };
    for (const Exchange& c : cases)
        EXPECT_EQ(ask(c.command), QByteArray(c.reply)) << c.command;
}

TEST_F(RxSimProtocol, ModelsDifferWhereTheirFeaturesDo) {
    instruct("model LT52");
    EXPECT_EQ(ask("#?MIL*"), "MIL=N/A\r\n");
    EXPECT_EQ(ask("#?BCD*"), "BCD=OFF 30P\r\n");
    instruct("model VR41F");
    // This reply has two lines. ask() waits for the first CR LF, and its settling read leaves time
    // for the second line.
    EXPECT_EQ(ask("#?LNK*"), "LNK=1;30,6000;(VX26)\r\nLNK=2;UNC\r\n");
    instruct("model TQ60");
    EXPECT_EQ(ask("#?MAA*"), "MAA=50\r\n");
}

TEST_F(RxSimProtocol, NewerReceiverReportsItsBandwidthListOnOneLine) {
    instruct("model TQ70");
    const QByteArray reply = ask("#?BWL*");
    EXPECT_TRUE(reply.startsWith("#TQ&BWL 0; 3 MHz*#TQ&BWL 1; 2 MHz*")) << reply.constData();
    EXPECT_TRUE(reply.contains("#TQ&BWL 22; 10 Hz*"));
    EXPECT_TRUE(reply.endsWith("#TQ&BWL 26; 200 Hz-C*#TQ&BWL END\r\n")) << reply.constData();
    EXPECT_EQ(reply.count("\r\n"), 1);
    // Entries 0 to 26 make 27, and the END mark is the 28th.
    EXPECT_EQ(reply.count("#TQ&BWL "), 28);
}

TEST_F(RxSimProtocol, EverySettingIsAcknowledgedWithItsCodeAndOk) {
    // The code in the reply is the three characters after the leading "S" or "A", so "#S3PRR*"
    // gives 3PR and "#ASBK*" gives SBK. Only the acknowledgement is checked here, not the stored
    // value.
    const Exchange cases[] = {
        {"#SAAT25*", "AAT=OK\r\n"},
        {"#SMAT-1*", "MAT=OK\r\n"},
        {"#SAHT0.5*", "AHT=OK\r\n"},
        {"#SDIS80;100*", "DIS=OK\r\n"},
        {"#SAPAOFF*", "APA=OK\r\n"},
        {"#SSSW OFF;ON;OFF;150000e3*", "SSW=OK\r\n"},
        {"#STGF150e3*", "TGF=OK\r\n"},
        {"#SPWD 1000*", "PWD=OK\r\n"},
        {"#SPRF 5*", "PRF=OK\r\n"},
        {"#S3PRR*", "3PR=OK\r\n"},
        {"#SCO6C*", "CO6=OK\r\n"},
        {"#SAFD 150000000;1000000000;5*", "AFD=OK\r\n"},
        // Limit points as a sweep writes them (hertz, exponent from 10 MHz on) and as the table
        // store writes them (kHz "e3", MHz "e6").
        {"#SLIW0,150000;66.5*", "LIW=OK\r\n"},
        {"#SLIW1,3E+07;-0.5*", "LIW=OK\r\n"},
        {"#SLIW0,150e3;40.5*", "LIW=OK\r\n"},
        {"#SLIW1,2400e6;31*", "LIW=OK\r\n"},
        // A point without index and frequency is refused.
        {"#SLIW1;2;3*", "LIW=ERR\r\n"},
        // A code the tables do not list is still acknowledged.
        {"#SQQQ7*", "QQQ=OK\r\n"},
        // Sweep actions.
        {"#ASBK*", "SBK=OK\r\n"},
    };
    for (const Exchange& c : cases)
        EXPECT_EQ(ask(c.command), QByteArray(c.reply)) << c.command;
}

TEST_F(RxSimProtocol, SettingsAreReadBack) {
    // Rows come in pairs, a setting and then the query that shows it, so their order must stay.
    // Some settings show under another code: MHT is read through UHT, and AAT25 turns the MAT
    // reply from AUTO to MAN;25.
    const Exchange cases[] = {
        {"#SRBW12*", "RBW=OK\r\n"},  {"#?RBW *", "RBW=MAN 12\r\n"},
        {"#SAPSON*", "APS=OK\r\n"},  {"#?APS*", "APS=ON\r\n"},
        {"#SMHT2.5*", "MHT=OK\r\n"}, {"#?UHT*", "UHT=2.5ms\r\n"},
        {"#SUPP3*", "UPP=OK\r\n"},   {"#?UPP*", "UPP=3\r\n"},
        {"#SAAT25*", "AAT=OK\r\n"},  {"#?MAT*", "MAT=MAN;25\r\n"},
        {"#S3PRR*", "3PR=OK\r\n"},   {"#?3PR*", "3PR=RAD;30,3000,(1:)\r\n"},
        {"#S3PRC*", "3PR=OK\r\n"},   {"#?3PR*", "3PR=CON\r\n"},
    };
    for (const Exchange& c : cases)
        EXPECT_EQ(ask(c.command), QByteArray(c.reply)) << c.command;

    instruct("model VR41");
    EXPECT_EQ(ask("#?RBW *"), "RBW=AUTO 05\r\n") << "a model change starts afresh";
}

TEST_F(RxSimProtocol, UserPortInputIsSetFromTheControlChannel) {
    instruct("userport 1");
    EXPECT_EQ(ask("#?UPP*"), "UPP=1\r\n");
    instruct("userport 6");
    EXPECT_EQ(ask("#?UPP*"), "UPP=6\r\n");
    // The terminal and the control channel set the same value, and the later one wins.
    EXPECT_EQ(ask("#SUPP3*"), "UPP=OK\r\n");
    EXPECT_EQ(ask("#?UPP*"), "UPP=3\r\n") << "a setting overrides the instruction";
    for (const char* bad : {"userport", "userport x", "userport 1 2"})
        EXPECT_TRUE(sim.send(bad).startsWith("error")) << bad;
    EXPECT_EQ(ask("#?UPP*"), "UPP=3\r\n") << "a refused instruction keeps the input";
    // Sets the input by instruction once more, so that the zero after the model change shows that
    // such a value is cleared too.
    instruct("userport 1");
    instruct("model VR41");
    EXPECT_EQ(ask("#?UPP*"), "UPP=0\r\n") << "a model change starts afresh";
}

TEST_F(RxSimProtocol, LinkSwitchAndInputOfTheOemModels) {
    instruct("model KP3C");
    // The order matters: the link chosen by "#SLNK2*" appears in the CO6 reply only after
    // "#SCO6R*" selects the radiated input, and "#SLNK1*" then changes that reply directly. SLNK
    // answers with the link's data instead of OK, and a third link is refused.
    const Exchange cases[] = {
        {"#?CO6*", "CO6=CND\r\n"},
        {"#SLNK2*", "LNK=2;6000,18000;(VX28)\r\n"},
        {"#SCO6R*", "CO6=OK\r\n"},
        {"#?CO6*", "CO6=RAD;6000,18000,(2:VX28)\r\n"},
        {"#SLNK1*", "LNK=1;30,6000;(VX26)\r\n"},
        {"#?CO6*", "CO6=RAD;30,6000,(1:VX26)\r\n"},
        {"#SLNK3*", "SERR\r\n"},
    };
    for (const Exchange& c : cases)
        EXPECT_EQ(ask(c.command), QByteArray(c.reply)) << c.command;
}

TEST_F(RxSimProtocol, TheZF27SwitchesBetweenItsOperationMethods) {
    instruct("model ZF27");
    const QByteArray block(320, '\x0F');
    // The block alone, or a block cut short, switches nothing.
    ASSERT_TRUE(port.write(block));
    // No "#SOFF*" came before this block, so its 320 bytes count as junk between commands.
    EXPECT_EQ(port.readFor(200), QByteArray());
    ask("#SOFF*");
    // One byte short of the block. If the "#" of the identity query below were taken as byte 320,
    // the front end would switch and the query would be lost; the swept identity shows that
    // neither happens.
    ASSERT_TRUE(port.write(block.first(319)));
    EXPECT_EQ(port.readFor(200), QByteArray());
    EXPECT_EQ(ask("#?IDN*"), "IDN=ZF27-FW - 1.10 Rel. 30/01/2019\r\n");

    // "#SOFF*" and the whole block, in pieces: the FFT front end reports itself.
    ask("#SOFF*");
    ASSERT_TRUE(port.write(block.first(100)));
    ASSERT_TRUE(port.write(block.sliced(100)));
    // The switch sends this line without being asked. It must be read here, or the next ask()
    // would take it for its own reply.
    EXPECT_EQ(port.readUntil("\r\n", 3000), "IDN=ZF27F-FW - 1.10 Rel. 30/01/2019\r\n");
    EXPECT_EQ(ask("#?IDN*"), "IDN=ZF27F-FW - 1.10 Rel. 30/01/2019\r\n");

    EXPECT_EQ(ask("#CHGS*"), "CHGS=OK\r\n");
    EXPECT_EQ(ask("#?IDN*"), "IDN=ZF27-FW - 1.10 Rel. 30/01/2019\r\n");
    EXPECT_EQ(ask("#CHGS*"), "SERR\r\n") << "the swept front end has nothing to change";

    // A silenced front end switches without a word.
    ask("#SOFF*");
    // Set after "#SOFF*", so that this command cannot use up the single count. The count goes to
    // the report that follows the block, and the identity query is answered again.
    instruct("fault silence times 1");
    ASSERT_TRUE(port.write(block));
    EXPECT_EQ(port.readFor(200), QByteArray());
    EXPECT_EQ(ask("#?IDN*"), "IDN=ZF27F-FW - 1.10 Rel. 30/01/2019\r\n");
}

TEST_F(RxSimProtocol, StopCommandOfTheNewerReceiversIsNotAnswered) {
    ASSERT_TRUE(port.write("#&SAO*"));
    EXPECT_EQ(port.readFor(300), QByteArray());
    // Without a reply, only the log shows that the command has arrived.
    ASSERT_TRUE(sim.waitForCommands(1));
    EXPECT_EQ(sim.receivedCommands(), QList<QByteArray>{"#&SAO*"});
}

TEST_F(RxSimProtocol, CommandsAreCutFromAnyChunking) {
    // Reads by byte count, because ask() waits only for the first CR LF and some writes here bring
    // two replies. The 40 ms afterwards catch a reply to something that should have been dropped.
    const auto replyUntil = [this](qsizetype count) {
        QByteArray bytes = port.readAtLeast(count, 5000);
        return bytes + port.readFor(40);
    };
    ASSERT_TRUE(port.writeBytewise("#?IDN*", 3));
    EXPECT_EQ(port.readUntil("\r\n", 3000), "IDN=VR41-FW - 2.13 Rel. 14/03/2016\r\n");

    // Junk between commands is dropped; two commands in one write get two replies in order.
    ASSERT_TRUE(port.write("noise\r\n#?UPP*xx#?MIL*"));
    // 7 bytes of "UPP=0" and 8 of "MIL=OK", line ends included.
    EXPECT_EQ(replyUntil(15), "UPP=0\r\nMIL=OK\r\n");

    // A command cut off by the next "#" is dropped, and so is one that never ends.
    ASSERT_TRUE(port.write("#?ID#?CRA*"));
    EXPECT_EQ(replyUntil(8), "CRA=OK\r\n");
    // The "*" does come, but only after 70,000 letters. Were the command still accepted, an
    // acknowledgement such as "AAA=OK" would stand before the 7 bytes expected here.
    ASSERT_TRUE(port.write("#S" + QByteArray(70000, 'A') + "*#?UPP*"));
    EXPECT_EQ(replyUntil(7), "UPP=0\r\n");

    const QString stats = sim.send("stats");
    // The five are IDN, UPP, MIL, CRA and the last UPP. The cut-off "#?ID" is not counted.
    EXPECT_TRUE(stats.contains(" queries=5 ")) << stats.toStdString();
}

TEST_F(RxSimProtocol, PortCanBeClosedAndOpenedAgain) {
    // The emulator has to outlive its terminal being closed, and keep the same path, on every
    // round.
    for (int round = 0; round < 5; ++round) {
        port.close();
        ASSERT_TRUE(port.open(sim.devicePath())) << "round " << round;
        EXPECT_EQ(ask("#?IDN*"), "IDN=VR41-FW - 2.13 Rel. 14/03/2016\r\n") << "round " << round;
    }
    EXPECT_TRUE(sim.isRunning());
}

TEST_F(RxSimProtocol, CommandsAreLoggedAndCounted) {
    ask("#?IDN*");
    ask("#SRBW3*");
    ASSERT_TRUE(port.write("#&SAO*"));
    // A control byte and a backslash must come back from the command log unchanged.
    ask("#S\x01\\*");
    ASSERT_TRUE(sim.waitForCommands(4));
    EXPECT_EQ(sim.receivedCommands(),
              (QList<QByteArray>{"#?IDN*", "#SRBW3*", "#&SAO*", "#S\x01\\*"}));
    // The "#&SAO*" command counts as other and gets no reply, hence four commands but three
    // replies. The command with the control byte counts as a setting.
    EXPECT_EQ(sim.send("stats").toStdString(),
              "stats commands=4 queries=1 settings=2 other=1 replies=3 dropped=0 flood=0 "
              "fault=none model=VR41");

    instruct("clear");
    EXPECT_TRUE(sim.receivedCommands().isEmpty());
    ask("#?IDN*");
    EXPECT_EQ(sim.receivedCommands(), QList<QByteArray>{"#?IDN*"});
}

TEST_F(RxSimProtocol, OemPrefixIsRequiredWhenSet) {
    instruct("prefix OE");
    EXPECT_EQ(ask("#OE?IDN*"), "IDN=VR41-FW - 2.13 Rel. 14/03/2016\r\n");
    ASSERT_TRUE(port.write("#?IDN*"));
    EXPECT_EQ(port.readFor(300), QByteArray()) << "a command without the prefix is ignored";
    instruct("prefix");
    EXPECT_EQ(ask("#?IDN*"), "IDN=VR41-FW - 2.13 Rel. 14/03/2016\r\n");
    // The command without the prefix was ignored but is still logged, so the log shows what
    // arrived, not what was served.
    EXPECT_EQ(sim.receivedCommands(), (QList<QByteArray>{"#OE?IDN*", "#?IDN*", "#?IDN*"}));
}

TEST_F(RxSimProtocol, RepliesCanBeFixedAtRunTime) {
    // The first word is the key, matched without the "#", and the rest is the reply, to which the
    // emulator adds CR LF. The doubled backslashes reach it as the escapes \r, \n and \xFE, which
    // it turns into bytes. A key may include an argument, as SLNK2 does.
    instruct("reply ?CAL CAL=MIS");
    instruct("reply ?LNK LNK=1;UNC\\r\\nLNK=2;UNC");
    instruct("reply SAFD AFD=ERR 4");
    instruct("reply SLNK2 LNK=1 \\xFE");
    EXPECT_EQ(ask("#?CAL*"), "CAL=MIS\r\n");
    EXPECT_EQ(ask("#?LNK*"), "LNK=1;UNC\r\nLNK=2;UNC\r\n");
    EXPECT_EQ(ask("#SAFD 1;2;3*"), "AFD=ERR 4\r\n") << "a code key fixes every block";
    EXPECT_EQ(ask("#SLNK2*"), "LNK=1 \xFE\r\n");
    // A key without a text removes the fixed reply, and the receiver's own answer returns.
    instruct("reply ?CAL");
    EXPECT_EQ(ask("#?CAL*"), "CAL=OK\r\n");
    EXPECT_TRUE(sim.send("reply ?CAL bad\\q").startsWith("error"));
    EXPECT_TRUE(sim.send("bogus").startsWith("error"));
}

TEST_F(RxSimProtocol, ExportsItsPortForTheProgram) {
    // Cleared first, so that the value below can only come from the export, and the state to be
    // restored by stop() is "not set".
    qunsetenv("SPECTRANE_COM3");
    sim.exportAsComPort(3);
    EXPECT_EQ(qgetenv("SPECTRANE_COM3"), sim.devicePath().toLocal8Bit());
    EXPECT_EQ(sim.stop(), 0) << "quit ends it normally";
    EXPECT_FALSE(qEnvironmentVariableIsSet("SPECTRANE_COM3")) << "stop restores the environment";
}

} // namespace
} // namespace rxsim::testing
