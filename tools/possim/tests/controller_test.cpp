// The emulator's controllers, in process: each model's commands, replies, units and refusals.
#include "tools/possim/controller.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

namespace possim {
namespace {

// Calls a controller as if it were a function, on behalf of one addressed device. The 2090 tests
// give an axis as the device; the models that select an axis by command are given nullopt. The
// controller is held by reference and must outlive the exchange.
struct Exchange {
    Controller& controller;
    std::optional<Unit> device;
    QByteArray refused;

    std::optional<QByteArray> operator()(const QByteArray& command) {
        // Cleared before each command, so that refused speaks only of the latest one and an empty
        // value means it was accepted.
        refused.clear();
        return controller.handle(command, device, &refused);
    }
};

// Keeps "no reply" apart from an empty reply, and makes a failed comparison readable.
std::string text(const std::optional<QByteArray>& reply) {
    return reply ? reply->toStdString() : std::string("(none)");
}

TEST(PosSimController, NamesFullShortAndAnyCase) {
    EXPECT_EQ(findModel("MATURO FCU"), Model::MaturoFCU);
    EXPECT_EQ(findModel("fcu"), Model::MaturoFCU);
    EXPECT_EQ(findModel(" emco 2090 "), Model::Emco2090);
    EXPECT_EQ(findModel("fc06_1"), Model::FC06);
    // Half a name is not matched to one of the Maturo models; it yields nothing.
    EXPECT_EQ(findModel("MATURO"), std::nullopt);
    EXPECT_EQ(models().size(), 8);
    EXPECT_TRUE(onTcp(Model::MaturoFCU));
    EXPECT_FALSE(onTcp(Model::MaturoMCU));
    EXPECT_TRUE(perAxisDevices(Model::Emco2090));
}

// Two exchanges share one controller, and the device alone decides which axis a command reaches.
// No select command is needed, and moving the table leaves the mast at 100.
TEST(PosSimController, Emco2090AnswersEachAxisAtItsOwnAddress) {
    Controller c(Model::Emco2090);
    Exchange table{c, Unit::Table, {}};
    Exchange mast{c, Unit::Mast, {}};
    EXPECT_EQ(text(table("CP?")), "0");
    EXPECT_EQ(text(mast("CP?")), "100");
    EXPECT_EQ(text(table("LL?")), "0");
    EXPECT_EQ(text(table("UL?")), "359");
    EXPECT_EQ(text(mast("UL?")), "400");
    EXPECT_EQ(text(table("*OPC?")), "1");
    EXPECT_EQ(text(mast("P?")), "0");
    EXPECT_EQ(text(mast("PH")), "(none)");
    EXPECT_EQ(text(mast("P?")), "1");
    // The turntable has no polarisation.
    EXPECT_EQ(text(table("P?")), "(none)");
    EXPECT_EQ(table.refused, "unknown command");
    // A move: busy until it arrives.
    c.axis(Unit::Table).setSpeed(2000);
    EXPECT_EQ(text(table("TG 90; SK;*OPC")), "(none)");
    EXPECT_TRUE(table.refused.isEmpty());
    EXPECT_EQ(text(mast("CP?")), "100");
    QElapsedTimer clock;
    clock.start();
    // Ends on arrival or after 2 seconds, whichever is first; the checks below tell the two apart.
    while (table("*OPC?") == QByteArray("0") && clock.elapsed() < 2000)
        QThread::msleep(5);
    EXPECT_EQ(text(table("*OPC?")), "1");
    EXPECT_EQ(text(table("CP?")), "90");
    // A refusal is silent on the wire: there is no reply, and only the refusal text shows that the
    // target was not understood.
    EXPECT_EQ(text(table("TG x; SK;*OPC")), "(none)");
    EXPECT_EQ(table.refused, "bad target");
}

// One controller serves both axes, and "LD n DV" decides which of them CP, LL, UL and BU speak of:
// 0 the mast, 1 the table.
TEST(PosSimController, MaturoMoveNeedsItsAxisSelected) {
    Controller c(Model::MaturoMCU);
    Exchange bus{c, std::nullopt, {}};
    EXPECT_EQ(text(bus("LD 0 DV")), "(none)"); // the mast
    // DG gives a target for the table while the mast is selected, so the move is refused and the
    // selection stays, as the mast's 100 below shows.
    EXPECT_EQ(text(bus("LD 45 DG NP GO")), "(none)");
    EXPECT_EQ(bus.refused, "the other axis is selected");
    EXPECT_EQ(text(bus("CP")), "100");
    EXPECT_EQ(text(bus("LL")), "100");
    EXPECT_EQ(text(bus("LD 1 DV")), "(none)");
    EXPECT_EQ(text(bus("CP")), "0");
    EXPECT_EQ(text(bus("UL")), "359");
    // Slow enough that the table is still on its way to 45 when BU is asked, so that ST has a move
    // to stop.
    c.axis(Unit::Table).setSpeed(1);
    EXPECT_EQ(text(bus("LD 45 DG NP GO")), "(none)");
    EXPECT_EQ(text(bus("BU")), "1");
    EXPECT_EQ(text(bus("ST")), "(none)");
    EXPECT_EQ(text(bus("BU")), "0");
    // The Maturo polarisation reads 1 for vertical.
    EXPECT_EQ(text(bus("P?")), "1");
    EXPECT_EQ(text(bus("PH")), "(none)");
    EXPECT_EQ(text(bus("P?")), "0");
    EXPECT_EQ(text(bus("LD 2 DV")), "(none)");
    EXPECT_EQ(bus.refused, "unknown device");
}

TEST(PosSimController, ScuHasNoPolarisationAndNcdCountsFromMinus180) {
    Controller scu(Model::MaturoSCU);
    Exchange s{scu, std::nullopt, {}};
    EXPECT_EQ(text(s("P?")), "(none)");
    EXPECT_EQ(s.refused, "unknown command");

    Controller ncd(Model::MaturoNCD);
    Exchange n{ncd, std::nullopt, {}};
    EXPECT_EQ(text(n("LD 1 DV")), "(none)");
    // The NCD's figures are the emulator's own less 180: position 0 reads -180 and the upper limit
    // 359 reads 179.
    EXPECT_EQ(text(n("CP")), "-180");
    EXPECT_EQ(text(n("LL")), "-180");
    EXPECT_EQ(text(n("UL")), "179");
    ncd.axis(Unit::Table).setSpeed(5000);
    EXPECT_EQ(text(n("LD 0 DG NP GO")), "(none)");
    QElapsedTimer clock;
    clock.start();
    while (n("BU") == QByteArray("1") && clock.elapsed() < 2000)
        QThread::msleep(5);
    EXPECT_EQ(text(n("CP")), "0");
    // The same shift the other way: target 0 on the wire is 0 + 180 = 180 on the axis itself.
    EXPECT_EQ(ncd.axis(Unit::Table).position(), 180);
}

// Unlike the Maturo models, these answer a select with "OK". With the table selected the CO2000
// gives its limits through CL and WL and refuses to answer LL, which the CO3000 answers for the
// mast.
TEST(PosSimController, CoControllersAnswerTheSelectAndTheirOwnTableLimits) {
    Controller co2(Model::CO2000);
    Exchange a{co2, std::nullopt, {}};
    EXPECT_EQ(text(a("LD 1 DV")), "OK");
    EXPECT_EQ(text(a("CL")), "0");
    EXPECT_EQ(text(a("WL")), "359");
    EXPECT_EQ(text(a("LL")), "(none)");
    co2.missingMast = true;
    EXPECT_EQ(text(a("LD 0 DV")), "E - D");
    // The failed select leaves the table selected.
    EXPECT_EQ(text(a("CP")), "0");

    Controller co3(Model::CO3000);
    Exchange b{co3, std::nullopt, {}};
    EXPECT_EQ(text(b("LD MA1 DV")), "OK");
    EXPECT_EQ(text(b("LL")), "100");
    // The CO3000 selects by name, MA1 or DT1; the bare number that the CO2000 takes is an unknown
    // device here.
    EXPECT_EQ(text(b("LD 0 DV")), "(none)");
    EXPECT_EQ(b.refused, "unknown device");
    EXPECT_EQ(text(b("LD DT1 DV")), "OK");
}

TEST(PosSimController, FcuAnswersItsIdentity) {
    Controller c(Model::MaturoFCU);
    Exchange e{c, std::nullopt, {}};
    EXPECT_EQ(text(e("*IDN?")), "POSSIM,MATURO FCU,0,1.0");
    Controller mcu(Model::MaturoMCU);
    Exchange m{mcu, std::nullopt, {}};
    EXPECT_EQ(text(m("*IDN?")), "(none)");
}

// Queries name their axis and are answered whichever is selected, but a move needs its own axis
// selected. Angles are shifted by -180, and heights are in millimetres, so the mast's 100 cm reads
// 1000.
TEST(PosSimController, Fc06SpeaksAnglesFromMinus180AndMillimetres) {
    Controller c(Model::FC06);
    Exchange e{c, std::nullopt, {}};
    EXPECT_EQ(text(e("INST:SEL TTAB")), "(none)");
    EXPECT_EQ(text(e("POS:ANGL?")), "-180");
    EXPECT_EQ(text(e("POS?")), "1000");
    EXPECT_EQ(text(e("POS:ANGL:LIM:LOW?")), "-180");
    EXPECT_EQ(text(e("POS:ANGL:LIM:HIGH?")), "179");
    EXPECT_EQ(text(e("POS:LIM1:LOW?")), "1000");
    EXPECT_EQ(text(e("POS:LIM1:HIGH?")), "4000");
    EXPECT_EQ(text(e("POS 2000")), "(none)");
    EXPECT_EQ(e.refused, "the other axis is selected");
    EXPECT_EQ(text(e("INST:SEL ANT")), "(none)");
    c.axis(Unit::Mast).setSpeed(1);
    EXPECT_EQ(text(e("POS 2000")), "(none)");
    EXPECT_EQ(text(e("*BUSY?")), "1");
    EXPECT_EQ(text(e("ABOR")), "(none)");
    EXPECT_EQ(text(e("*BUSY?")), "0");
    EXPECT_EQ(text(e("POL?")), "90");
    EXPECT_EQ(text(e("POL 0")), "(none)");
    EXPECT_EQ(text(e("POL?")), "0");
    // "POL 0" leaves 1 in the controller, the same figure the 2090 gives for P? after PH; the
    // angle on the wire is not what is stored.
    EXPECT_EQ(c.polarization, 1);
}

// A target past the limit is shortened, not refused: 900 becomes 400, the mast's upper limit, and
// the move ends there normally.
TEST(PosSimController, TargetsBeyondTheLimitsStopAtTheLimit) {
    Controller c(Model::MaturoMCU);
    Exchange e{c, std::nullopt, {}};
    c.axis(Unit::Mast).setSpeed(100000);
    EXPECT_EQ(text(e("LD 0 DV")), "(none)");
    EXPECT_EQ(text(e("LD 900 CM NP GO")), "(none)");
    QElapsedTimer clock;
    clock.start();
    while (e("BU") == QByteArray("1") && clock.elapsed() < 2000)
        QThread::msleep(5);
    EXPECT_EQ(text(e("CP")), "400");
    // A stuck axis neither moves nor arrives.
    c.axis(Unit::Mast).setStuck(true);
    EXPECT_EQ(text(e("LD 200 CM NP GO")), "(none)");
    // Gives the axis time to move at this high speed, so that an unchanged 400 with BU still at 1
    // comes from being stuck and not from asking too early.
    QThread::msleep(30);
    EXPECT_EQ(text(e("BU")), "1");
    EXPECT_EQ(text(e("CP")), "400");
}

} // namespace
} // namespace possim
