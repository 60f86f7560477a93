// The positioner window of the whole program: a new user sets the mast and turntable up for
// the network controller that the positioner emulator plays, saves the preset "Chamber A",
// loads another one, reopens the window, loads "Chamber A" again and, at the next start,
// deletes it. The presets, the panel and the last preset's name are checked byte for byte
// from their published layouts; the emulator, never connected to, has heard nothing.

#include "program_tests/bench_records.h"
#include "program_tests/positioner_panel.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"
#include "tools/possim/testing/possim_process.h"

#include <QFile>
#include <array>
#include <utility>

namespace program_tests {
namespace {

/// The positioner preset, 732 bytes.
namespace dpt {
inline constexpr int Size = 732;
inline constexpr int ModelloMT = 0;
inline constexpr int LimiteTavola1 = 2;
inline constexpr int LimiteTavola2 = 4;
inline constexpr int MastAbilitato = 6;
inline constexpr int LimiteMast1 = 8;
inline constexpr int LimiteMast2 = 10;
inline constexpr int IndirizzoGPIB = 12; // 2
inline constexpr int Polarizzazione = 16;
inline constexpr int PassoTavola = 20;
inline constexpr int PassoMast = 22;
inline constexpr int NumFrequenzeMT = 28;
inline constexpr int NomeLimiteMT = 32; // text 60
inline constexpr int SwingMaxTavola = 94;
inline constexpr int SwingPassoTavola = 96;
inline constexpr int SwingMaxMast = 98;
inline constexpr int SwingPassoMast = 100;
inline constexpr int DetPreScan = 102; // 6
inline constexpr int HoldTimePreScan = 118;
inline constexpr int IndirizzoGPIBSingolo = 122;
inline constexpr int PortaETHTable = 124;
inline constexpr int IPTable = 128; // 4
inline constexpr int PortaETHMast = 136;
inline constexpr int IPMast = 140; // 4
inline constexpr int RiservaDPT = 148;
} // namespace dpt

/// The codes of the positioner models: 150 plus their place in the model list.
constexpr int16_t MaturoMCU = 152;

/// The last positioner preset's name: slot 1 of the last-paths file, 300 characters a slot.
constexpr int LastPresetSlot = 300;
constexpr int SlotLength = 300;

/// "Bench GPIB": a MATURO MCU at GPIB address 7, every field valid.
RecordBytes BenchGpibPreset() {
    RecordBytes p(dpt::Size);
    p.i16(dpt::ModelloMT, MaturoMCU);
    p.i16(dpt::LimiteTavola1, 0);
    p.i16(dpt::LimiteTavola2, 359);
    p.i16(dpt::MastAbilitato, 1);
    p.i16(dpt::LimiteMast1, 100);
    p.i16(dpt::LimiteMast2, 400);
    p.i16(dpt::IndirizzoGPIB, 1);
    p.i16(dpt::IndirizzoGPIB + 2, 2);
    p.i16(dpt::PassoTavola, 15);
    p.i16(dpt::PassoMast, 50);
    p.i16(dpt::NumFrequenzeMT, 10);
    p.text(dpt::NomeLimiteMT, 60, QString());
    p.i16(dpt::SwingMaxTavola, 30);
    p.i16(dpt::SwingPassoTavola, 5);
    p.i16(dpt::SwingMaxMast, 60);
    p.i16(dpt::SwingPassoMast, 10);
    p.i16(dpt::DetPreScan, 1);
    p.f32(dpt::HoldTimePreScan, 100);
    p.i16(dpt::IndirizzoGPIBSingolo, 7);
    p.i32(dpt::PortaETHTable, 200);
    for (const auto& [at, octets] : {std::pair{dpt::IPTable, std::array{192, 168, 1, 200}},
                                     std::pair{dpt::IPMast, std::array{192, 168, 2, 200}}})
        for (int i = 0; i < 4; ++i)
            p.i16(at + 2 * i, int16_t(octets[size_t(i)]));
    p.i32(dpt::PortaETHMast, 200);
    p.pattern(dpt::RiservaDPT, dpt::Size - dpt::RiservaDPT);
    return p;
}

class PositionerPresetsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeBenchFiles();
        writeFile(QStringLiteral("Panels/Bench GPIB.DPT"), BenchGpibPreset().bytes());
        startReceiver();
        ASSERT_TRUE(positioner.start(QStringLiteral("MATURO FCU")))
            << positioner.errorString().toStdString();
    }
    void TearDown() override {
        ProgramTest::TearDown();
        positioner.stop();
    }

    void openPositionerWindow() {
        ask(QStringLiteral("menu MNUMastTableAnMa"));
        // Answered from the window's own loop once the click has opened it.
        settle();
        ASSERT_TRUE(waitForWindow()) << "the positioner window did not open";
        settle();
    }

    /// Waits until the window shows; a failed look ends the wait.
    bool waitForWindow() {
        QString state;
        WaitUntil([&] {
            state = ask(QStringLiteral("state FrmDevice/CMBExitPT"));
            return state.isEmpty() || state.contains(QLatin1String("visible=1"));
        });
        return state.contains(QLatin1String("visible=1"));
    }

    /// OK; the window is gone once the click, run in its own loop, has returned.
    void closeWithOK() {
        ask(QStringLiteral("click FrmDevice/CMBExitPT"));
        settle();
    }

    void type(const QString& box, const QString& text) {
        ask(QStringLiteral("enter FrmDevice/") + box + ' ' + text);
        settle();
    }

    void typeEndpoint(const QString& axis, quint16 port) {
        const QStringList octets{"127", "0", "0", "1"};
        for (int i = 0; i < 4; ++i)
            type(QStringLiteral("TBRemoteHostETH%1:%2").arg(axis).arg(i), octets[i]);
        type(QStringLiteral("TBRemotePortETH") + axis, QString::number(port));
    }

    QString endpointShown(const QString& axis) {
        QStringList octets;
        for (int i = 0; i < 4; ++i)
            octets << text(QStringLiteral("FrmDevice/TBRemoteHostETH%1:%2").arg(axis).arg(i));
        return octets.join('.') + ':' + text(QStringLiteral("FrmDevice/TBRemotePortETH") + axis);
    }

    void choosePreset(const QString& name) {
        ask(QStringLiteral("choose FrmDevice/CBXLoad ") + name);
        settle();
    }

    QString lastPreset() const {
        return QString::fromLatin1(
                   readFile(QStringLiteral("Panels/Untitled.PTH")).mid(LastPresetSlot, SlotLength))
            .trimmed();
    }

    QString endpoint(quint16 port) const { return QStringLiteral("127.0.0.1:%1").arg(port); }

    static void expectEndpoint(const RecordBytes& record, int portAt, int ipAt, quint16 port,
                               const char* what) {
        EXPECT_EQ(record.i32At(portAt), port) << what;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(record.i16At(ipAt + 2 * i), (std::array{127, 0, 0, 1})[size_t(i)])
                << what << " octet " << i;
    }

    possim::testing::PosSimProcess positioner;
};

TEST_F(PositionerPresetsTest, ChamberAIsSavedLoadedAgainAndDeleted) {
    startProgram();
    // Mast - Table is grey in the Sweeps Archive; the Sweep tab has it.
    openTab(Sweep);
    openPositionerWindow();
    EXPECT_EQ(text(QStringLiteral("FrmDevice")), "Table - Mast");
    ask(QStringLiteral("choose FrmDevice/CBXModello MATURO FCU"));
    settle();
    ASSERT_EQ(text(QStringLiteral("FrmDevice/CBXModello")), "MATURO FCU");
    EXPECT_TRUE(ask(QStringLiteral("state FrmDevice/FraEthernetTable")).contains("visible=1"));
    EXPECT_TRUE(ask(QStringLiteral("state FrmDevice/FraAddreaGPIBSingolo")).contains("visible=0"));
    typeEndpoint(QStringLiteral("Table"), positioner.tablePort());
    typeEndpoint(QStringLiteral("Mast"), positioner.mastPort());
    EXPECT_EQ(endpointShown(QStringLiteral("Table")), endpoint(positioner.tablePort()));
    EXPECT_EQ(endpointShown(QStringLiteral("Mast")), endpoint(positioner.mastPort()));
    type(QStringLiteral("TxtSave"), QStringLiteral("Chamber A"));
    EXPECT_EQ(text(QStringLiteral("FrmDevice/TxtSave")), "Chamber A");
    ASSERT_EQ(readFile(QStringLiteral("Panels/Chamber A.DPT")).size(), dpt::Size);

    // Another preset replaces every field shown.
    choosePreset(QStringLiteral("Bench GPIB"));
    EXPECT_EQ(text(QStringLiteral("FrmDevice/CBXModello")), "MATURO MCU");
    EXPECT_EQ(text(QStringLiteral("FrmDevice/TxtAddrSingolo")), "7");
    EXPECT_EQ(text(QStringLiteral("FrmDevice/TxtSave")), "Bench GPIB");
    EXPECT_TRUE(ask(QStringLiteral("state FrmDevice/FraEthernetTable")).contains("visible=0"));
    closeWithOK();

    // Reopened, the window shows the preset last loaded; "Chamber A" brings the endpoints back.
    openPositionerWindow();
    EXPECT_EQ(text(QStringLiteral("FrmDevice/CBXModello")), "MATURO MCU");
    EXPECT_EQ(text(QStringLiteral("FrmDevice/TxtSave")), "Bench GPIB");
    choosePreset(QStringLiteral("Chamber A"));
    EXPECT_EQ(text(QStringLiteral("FrmDevice/CBXModello")), "MATURO FCU");
    EXPECT_EQ(endpointShown(QStringLiteral("Table")), endpoint(positioner.tablePort()));
    EXPECT_EQ(endpointShown(QStringLiteral("Mast")), endpoint(positioner.mastPort()));
    closeWithOK();
    exitProgram();

    const RecordBytes chamber(readFile(QStringLiteral("Panels/Chamber A.DPT")));
    ASSERT_EQ(chamber.bytes().size(), dpt::Size);
    EXPECT_EQ(chamber.i16At(dpt::ModelloMT), MaturoFCU);
    expectEndpoint(chamber, dpt::PortaETHTable, dpt::IPTable, positioner.tablePort(),
                   "Chamber A, table");
    expectEndpoint(chamber, dpt::PortaETHMast, dpt::IPMast, positioner.mastPort(),
                   "Chamber A, mast");
    EXPECT_TRUE(
        SameBytes(BenchGpibPreset().bytes(), readFile(QStringLiteral("Panels/Bench GPIB.DPT"))))
        << "Bench GPIB.DPT, loaded twice, is left as it was";
    const RecordBytes panel(readFile(QStringLiteral("Panels/Untitled.EAM")));
    EXPECT_EQ(panel.i16At(eam::ModelloMT), MaturoFCU);
    expectEndpoint(panel, eam::PortaETHTavola, eam::IPTavola, positioner.tablePort(),
                   "panel, table");
    expectEndpoint(panel, eam::PortaETHMast, eam::IPMast, positioner.mastPort(), "panel, mast");
    EXPECT_EQ(lastPreset(), "Chamber A");
    // The link was never opened: nothing was sent to the controller, not even at the exit.
    EXPECT_EQ(positioner.received(), QList<QByteArray>());
    EXPECT_TRUE(positioner.send(QStringLiteral("stats")).contains(" connections=0 "));

    // The next start: the window names "Chamber A"; deleting it leaves "Bench GPIB".
    startProgram();
    openTab(Sweep);
    openPositionerWindow();
    EXPECT_EQ(text(QStringLiteral("FrmDevice/TxtSave")), "Chamber A");
    ask(QStringLiteral("click FrmDevice/CMBDeleteFileParMT"));
    EXPECT_EQ(waitForBox(), "Are you sure you want to delete Chamber A ?");
    answerBox(QStringLiteral("OK"));
    EXPECT_EQ(text(QStringLiteral("FrmDevice/TxtSave")), "Bench GPIB");
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Panels/Chamber A.DPT"))));
    EXPECT_EQ(lastPreset(), "Bench GPIB");
    choosePreset(QStringLiteral("Bench GPIB"));
    EXPECT_EQ(text(QStringLiteral("FrmDevice/CBXModello")), "MATURO MCU");
    EXPECT_EQ(text(QStringLiteral("FrmDevice/TxtAddrSingolo")), "7");
    closeWithOK();
    exitProgram();
    EXPECT_EQ(RecordBytes(readFile(QStringLiteral("Panels/Untitled.EAM"))).i16At(eam::ModelloMT),
              MaturoMCU);
    EXPECT_EQ(positioner.received(), QList<QByteArray>());
}

} // namespace
} // namespace program_tests
