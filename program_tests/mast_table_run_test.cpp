// The two-step radiated test of the whole program: Execute on the Sweep tab sweeps row 0 at
// every mast height and turntable angle of the prescan grid, the Sweeps Archive takes the two
// highest peaks as the list, and the Manual tab measures each of them around its best position.
// The positioners are simulated (MOCK) or played by the positioner emulator, an NCD on its
// simulated bus or an FCU on its two TCP endpoints; the files the test leaves are read by their
// layouts alone, the positioners' and the receiver's traffic from the emulators' logs.

#include "program_tests/bench_records.h"
#include "program_tests/positioner_panel.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"
#include "tools/possim/testing/possim_process.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <array>
#include <functional>
#include <tuple>

namespace program_tests {
namespace {

/// The progress file ADVMT.AD0: 13 integers, the list's name, four integers, the reserved
/// blocks, then the counted lists.
namespace advmt {
inline constexpr int TargetMast = 0;
inline constexpr int TargetTable = 2;
inline constexpr int StartMast = 8;
inline constexpr int StartTable = 10;
inline constexpr int StopMast = 12;
inline constexpr int StopTable = 14;
inline constexpr int IndiceLista = 18;
inline constexpr int NomeLista = 26; // 500 characters, space-padded
inline constexpr int NomeListaLength = 500;
inline constexpr int Riservato = 534;
inline constexpr int NumeroFatte = 2546;
inline constexpr int Fatte = 2548;
} // namespace advmt

/// The positioner models' codes: 150 plus their place in the model list.
constexpr int16_t Mock = 150;

/// Row 0 from 0.15 to 1 MHz by 5 kHz: 171 points; the emulator's peaks at 0.5 and 1 MHz are
/// the two highest of the prescan, points 70 and 170.
constexpr int MastPoints = 171;
constexpr std::array<int, 2> PeakPoints = {70, 170};
/// The Manual meter tuned to a peak reads the peak's own level: hundredths of dBm, as every
/// result file holds them.
constexpr std::array<int16_t, 2> PeakLevels = {-5000, -4500};

/// The Manual meter's tunings in their order, each repeat of the last one left out (a change
/// of frequency is sent through the frequency box and the settings queue both).
QList<QByteArray> Tunings(const QList<QByteArray>& commands) {
    QList<QByteArray> tunings;
    for (const QByteArray& c : WithHead(commands, "#SMAF"))
        if (tunings.isEmpty() || tunings.last() != c)
            tunings << c;
    return tunings;
}

/// The prescan grid: the turntable 30..90 by 30 degrees, the mast 100..150 by 50 cm. The
/// measuring window: 20 degrees wide by 10 around the best angle, the mast at its best height.
RecordBytes TwoStepPanel(int16_t model) {
    using namespace eam;
    RecordBytes p = PositionerPanel(model);
    p.i16(Accessorio, 5);
    p.i16(AutoScanMT, 1);
    p.i16(PrioritaMT, 0);
    p.i16(NumFreqLimMT, 0);
    p.i16(NumFrequenzeMT, 2);
    p.i16(OpzioneMT, 0);
    p.i16(SwingMaxTavola, 20);
    p.i16(SwingPassoTavola, 10);
    p.i16(SwingMaxMast, 0);
    p.i16(SwingPassoMast, 0);
    for (int d = 0; d < 6; ++d)
        p.i16(DetectorPrescan + 2 * d, d == 0 ? 1 : 0);
    p.f32(HoldTimeMT, 10);
    p.i16(TriggerSweep, 0);
    return p;
}

/// The bench's scan table with row 0 alone, 0.15 to 1 MHz, Peak and Avg, 10 ms.
RecordBytes TwoStepScanTable() {
    using namespace est;
    RecordBytes t = BenchScanTable(false);
    t.f64(Row(0, FreqStopRiga), 1);
    for (int field : {FreqStartRiga, FreqStopRiga, FreqStepRiga})
        t.f64(Row(1, field), 0);
    t.i16(RigheGrigliaScanTab, 1);
    t.i16(RigaGrigliaScanTab, 1);
    return t;
}

struct Positioner {
    int16_t model;
    /// The emulator's model, none for MOCK.
    const char* possim;
};

const Positioner Simulated{Mock, nullptr};
const Positioner Emulated{MaturoNCD, "MATURO NCD"};
const Positioner OverTcp{MaturoFCU, "MATURO FCU"};

/// The emulator's TCP endpoints on the loopback.
void PointAtEndpoints(RecordBytes& p, quint16 tablePort, quint16 mastPort) {
    using namespace eam;
    for (auto [ip, port, value] : {std::tuple{IPTavola, PortaETHTavola, tablePort},
                                   std::tuple{IPMast, PortaETHMast, mastPort}}) {
        const std::array<int16_t, 4> loopback = {127, 0, 0, 1};
        for (int k = 0; k < 4; ++k)
            p.i16(ip + 2 * k, loopback[size_t(k)]);
        p.i32(port, value);
    }
}

/// Every FCU reply costs 0.5 s of silence: the mast disabled, two turntable angles (30, 60),
/// a measuring window of the best angle alone.
void SmallGrid(RecordBytes& p) {
    using namespace eam;
    p.i16(MastAbilitato, 0);
    p.i16(LimiteTavola2, 60);
    p.i16(SwingMaxTavola, 0);
}

/// The mast at one height (100), the turntable at 30 and 60, a measuring window of the best
/// angle alone.
void OneHeight(RecordBytes& p) {
    using namespace eam;
    p.i16(LimiteMast2, 100);
    p.i16(LimiteTavola2, 60);
    p.i16(SwingMaxTavola, 0);
}

/// The stall prompt of the turntable's targets.
QString StallPrompt(int mast, int table) {
    return QStringLiteral("MAST-TABLE Stuck\nPlease manually move Mast to %1 and Table to %2\n"
                          "Then press OK")
        .arg(mast)
        .arg(table);
}

class MastTableRunTest : public ProgramTest {
protected:
    void TearDown() override {
        ProgramTest::TearDown();
        positioner.stop();
    }

    /// The emulators and the bench's files for `p`, the panel changed by `panel`; the program
    /// is not started yet.
    void prepare(const Positioner& p, const std::function<void(RecordBytes&)>& panel = {}) {
        startReceiver(QStringLiteral("VR41"),
                      {QStringLiteral("sweep stream on"), QStringLiteral("analyzer pace fast"),
                       QStringLiteral("analyzer peaks 0.5:-50 1:-45"),
                       QStringLiteral("reply ?BAT BAT=7.8;0")});
        if (p.possim != nullptr) {
            ASSERT_TRUE(positioner.start(QString::fromLatin1(p.possim)))
                << positioner.errorString().toStdString();
            for (const char* axis : {"table", "mast"})
                positioner.send(QStringLiteral("speed %1 2000").arg(QLatin1String(axis)));
            positioner.exportBus();
        }
        writeFile(QStringLiteral("Panels/Untitled.EPN"), BenchOptions().bytes());
        RecordBytes eam = TwoStepPanel(p.model);
        if (p.model == MaturoFCU)
            PointAtEndpoints(eam, positioner.tablePort(), positioner.mastPort());
        if (panel)
            panel(eam);
        writeFile(QStringLiteral("Panels/Untitled.EAM"), eam.bytes());
        writeFile(QStringLiteral("Panels/Bench.EST"), TwoStepScanTable().bytes());
    }

    /// Execute on the Sweep tab; returns once the prescan has begun.
    void execute() {
        openTab(Sweep);
        ask(QStringLiteral("click MainForm/CMBExecuteSweep"));
    }

    /// The emulators and files for `p`, the program started, and Execute.
    void startTest(const Positioner& p) {
        ASSERT_NO_FATAL_FAILURE(prepare(p));
        startProgram();
        execute();
    }

    /// Waits, failing on a message box, until the test is back in the Sweeps Archive after
    /// its measuring step.
    void waitForArchive(bool afterMeasuring = true) {
        QString box;
        ASSERT_TRUE(WaitUntil(
            [&] {
                box = ask(QStringLiteral("box"));
                return !box.isEmpty() || (tabReady(Archivio) &&
                                          (!afterMeasuring || measuringSeen ||
                                           exists(QStringLiteral("Sub_Measure/ENVMEASMT.RS0"))));
            },
            4 * StepTimeoutMs))
            << "the test did not come back to the archive\n"
            << programOutput().toStdString();
        ASSERT_TRUE(box.isEmpty()) << box.toStdString();
    }

    /// Waits, answering OK to at most `errors` "DEVICE ERROR" boxes, until the run's error exit
    /// gives the Sweep tab back idle, no box left shown.
    void waitForIdleSweepTab(int errors) {
        ASSERT_TRUE(WaitUntil(
            [&] {
                const QString box = ask(QStringLiteral("box"));
                if (box == QLatin1String("DEVICE ERROR") && errors > 0) {
                    --errors;
                    answerBox(QStringLiteral("OK"));
                }
                return box.isEmpty() && tabReady(Sweep) &&
                       text(QStringLiteral("MainForm/CMBExecuteSweep")) == QLatin1String("Execute");
            },
            4 * StepTimeoutMs))
            << ask(QStringLiteral("box")).toStdString() << programOutput().toStdString();
        settle();
        EXPECT_TRUE(ask(QStringLiteral("box")).isEmpty());
    }

    /// Waits until the measuring step has stored its first position.
    void waitForMeasuring() {
        ASSERT_TRUE(WaitUntil([&] { return !pointFiles().isEmpty(); }, 4 * StepTimeoutMs))
            << "the measuring step stored nothing\n"
            << ask(QStringLiteral("box")).toStdString() << programOutput().toStdString();
        measuringSeen = true;
    }

    /// Stop once the measuring step has stored its first position, and the wait for the archive.
    void stopWhenMeasuring() {
        ASSERT_NO_FATAL_FAILURE(waitForMeasuring());
        ask(QStringLiteral("click MainForm/CMBStopMT"));
        ASSERT_NO_FATAL_FAILURE(waitForArchive());
    }

    QString measure(const QString& name) const { return QStringLiteral("Sweep/Bench/") + name; }
    bool exists(const QString& name) const { return QFileInfo::exists(path(measure(name))); }
    QByteArray read(const QString& name) const { return readFile(measure(name)); }

    QStringList subMeasureFiles(const QString& pattern) const {
        return QDir(path(measure(QStringLiteral("Sub_Measure"))))
            .entryList({pattern}, QDir::Files, QDir::Name);
    }
    QStringList pointFiles() const { return subMeasureFiles(QStringLiteral("MEM*")); }

    bool visible(const QString& control) {
        return ask(QStringLiteral("state MainForm/") + control)
            .contains(QLatin1String("visible=1"));
    }

    /// The emulator's targets of one axis in the order they were sent, each repeat of the
    /// last one left out; the NCD's turntable from -180.
    QList<int> targets(const QByteArray& unit) const {
        QList<int> found;
        for (const QByteArray& c : positioner.received()) {
            const QByteArray text = c.trimmed().replace('\0', "");
            if (!text.endsWith(" " + unit + " NP GO"))
                continue;
            const int value = int(text.split(' ').value(1).toDouble());
            if (found.isEmpty() || found.last() != value)
                found << value;
        }
        return found;
    }

    /// The measuring step's results: every point of the frequencies the list took holds the
    /// Manual meter's levels of the measuring detectors, the point files of the window too (the
    /// MOCK axes' window by default).
    void expectMeasured(const QStringList& points = {"MEM100_MET020.RS0", "MEM100_MET030.RS0",
                                                     "MEM100_MET040.RS0"}) {
        const QByteArray results = read(QStringLiteral("Sub_Measure/MEASMT.RS0"));
        ASSERT_EQ(results.size(), MastPoints * LevelRecordSize);
        EXPECT_EQ(read(QStringLiteral("Sub_Measure/POSMEASMT.TM0")).size(),
                  MastPoints * PositionRecordSize);
        for (size_t k = 0; k < PeakPoints.size(); ++k) {
            const RecordBytes r(results.mid(PeakPoints[k] * LevelRecordSize, LevelRecordSize));
            EXPECT_EQ(r.i16At(0), PeakLevels[k]) << "point " << PeakPoints[k];
        }
        // A point the list did not take stays empty.
        const RecordBytes other(results.mid(10 * LevelRecordSize, LevelRecordSize));
        for (int d = 0; d < 6; ++d)
            EXPECT_EQ(other.i16At(2 * d), NoLevel);
        EXPECT_EQ(pointFiles(), points);
        for (const QString& name : pointFiles())
            EXPECT_EQ(read(QStringLiteral("Sub_Measure/") + name).size(),
                      MastPoints * LevelRecordSize);
        EXPECT_EQ(read(QStringLiteral("Sub_Measure/ENVMEASMT.RS0")).size(),
                  MastPoints * LevelRecordSize);
    }

    /// The progress file as a stopped test leaves it: the list's name, the current entry, the
    /// measuring window of the best position (table 20..40, mast 100), the finished list.
    void expectProgress() {
        const RecordBytes p(read(QStringLiteral("ADVMT.AD0")));
        ASSERT_GE(p.bytes().size(), advmt::Fatte);
        EXPECT_EQ(p.textAt(advmt::NomeLista, advmt::NomeListaLength),
                  QByteArray("Table.FTM").leftJustified(advmt::NomeListaLength, ' '));
        EXPECT_EQ(p.i16At(advmt::StartTable), 20);
        EXPECT_EQ(p.i16At(advmt::StopTable), 40);
        EXPECT_EQ(p.i16At(advmt::StartMast), 100);
        EXPECT_EQ(p.i16At(advmt::StopMast), 100);
        EXPECT_GE(p.i16At(advmt::TargetTable), 20);
        EXPECT_LE(p.i16At(advmt::TargetTable), 40);
        EXPECT_EQ(p.i16At(advmt::TargetMast), 100);
        const int16_t entry = p.i16At(advmt::IndiceLista);
        EXPECT_TRUE(entry == 0 || entry == 1) << entry;
        EXPECT_EQ(p.bytes().mid(advmt::Riservato, advmt::NumeroFatte - advmt::Riservato),
                  QByteArray(advmt::NumeroFatte - advmt::Riservato, '\0'));
        // An automatic step: the finished frequencies and nothing after them.
        const int16_t n = p.i16At(advmt::NumeroFatte);
        const int count = n < 0 ? 0 : n;
        EXPECT_EQ(p.bytes().size(), advmt::Fatte + 8 * count);
        EXPECT_EQ(count, entry);
        if (count > 0) {
            EXPECT_EQ(p.f64At(advmt::Fatte), 0.5);
        }
    }

    /// Unfinished Test, answered as `answers`, and the wait for the test's end.
    void unfinishedTest(const QStringList& answers) {
        ASSERT_TRUE(visible(QStringLiteral("CMBMeasInc")));
        ask(QStringLiteral("click MainForm/CMBMeasInc"));
        const QStringList questions = {
            QStringLiteral("        The test was not finished\nWould you like to resume and "
                           "complete it?"),
            QStringLiteral("Would you like to restart it from the beginning?")};
        for (qsizetype i = 0; i < answers.size(); ++i) {
            ASSERT_EQ(waitForBox(), questions[i]);
            answerBox(answers[i]);
        }
    }

    /// The index in the emulator's received commands of the turntable's next busy query after
    /// `from` (a select of the turntable, then "BU"): the polling loop's wait, which no other
    /// step sends; -1 when none came.
    qsizetype tablePoll(qsizetype from) const {
        const QList<QByteArray> sent = positioner.received();
        for (qsizetype k = std::max<qsizetype>(from, 1); k < sent.size(); ++k)
            if (sent[k] == "BU\n" && sent[k - 1] == "LD 1 DV\n")
                return k;
        return -1;
    }

    /// Answers the "DEVICE ERROR" of each failing read (a poll's two reads, or one when the
    /// silence began between them) until another box shows; returns that box.
    QString passDeviceErrors(int* errors) {
        QString box = waitForBox(4 * StepTimeoutMs);
        for (int k = 0; k < 8 && box == QLatin1String("DEVICE ERROR"); ++k) {
            ++*errors;
            answerBox(QStringLiteral("OK"));
            box = waitForBox(4 * StepTimeoutMs);
        }
        return box;
    }

    void expectCompleted() {
        EXPECT_FALSE(exists(QStringLiteral("ADVMT.AD0")));
        EXPECT_FALSE(exists(QStringLiteral("Table.FTM")));
        EXPECT_FALSE(visible(QStringLiteral("CMBMeasInc")));
    }

    possim::testing::PosSimProcess positioner;
    bool measuringSeen = false;
};

TEST_F(MastTableRunTest, ThePrescanTheListAndTheMeasuringStepLeaveTheirFiles) {
    ASSERT_NO_FATAL_FAILURE(startTest(Simulated));
    ASSERT_NO_FATAL_FAILURE(waitForMeasuring());
    ASSERT_NO_FATAL_FAILURE(waitForArchive());

    // The prescan: row 0 swept with Peak alone at every grid position.
    EXPECT_EQ(subMeasureFiles(QStringLiteral("PS*")),
              QStringList({"PSM100_PST030.RS0", "PSM100_PST060.RS0", "PSM100_PST090.RS0",
                           "PSM150_PST030.RS0", "PSM150_PST060.RS0", "PSM150_PST090.RS0"}));
    const QList<QByteArray> sweeps = WithHead(commands(), "#SSFD");
    ASSERT_EQ(sweeps.size(), 6);
    for (const QByteArray& s : sweeps)
        EXPECT_EQ(s, "#SSFD 150000;1000000;5000;P;10;6;10;OFF;ON;0*");
    EXPECT_EQ(read(QStringLiteral("Bench.RS0")).size(), MastPoints * LevelRecordSize);
    // The list of the two highest peaks.
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Mast-Table/Table.FTM"))));
    // The measuring step tuned the meter to each peak in turn, never again per position.
    EXPECT_EQ(Tunings(commands()), (QList<QByteArray>{"#SMAF500e3*", "#SMAF1000e3*"}));
    ASSERT_NO_FATAL_FAILURE(expectMeasured());
    expectCompleted();
    exitProgram();
}

TEST_F(MastTableRunTest, TheEmulatedPositionersVisitThePrescanGridInItsOrder) {
    ASSERT_NO_FATAL_FAILURE(startTest(Emulated));
    ASSERT_NO_FATAL_FAILURE(stopWhenMeasuring());
    // The turntable back and forth at each mast height; the NCD's angles from -180.
    EXPECT_EQ(targets("DG").mid(0, 5), (QList<int>{-150, -120, -90, -120, -150}))
        << testing::PrintToString(positioner.received());
    EXPECT_EQ(targets("CM").mid(0, 2), (QList<int>{100, 150}));
    EXPECT_EQ(subMeasureFiles(QStringLiteral("PS*")).size(), 6);
    EXPECT_EQ(WithHead(commands(), "#SSFD").size(), 6);
    EXPECT_TRUE(exists(QStringLiteral("ADVMT.AD0")));
    EXPECT_TRUE(exists(QStringLiteral("Table.FTM")));
    exitProgram();
}

TEST_F(MastTableRunTest, TheEmulatedPositionersMeasureTheWindowWithinTheConfiguredLimits) {
    ASSERT_NO_FATAL_FAILURE(startTest(Emulated));
    ASSERT_NO_FATAL_FAILURE(waitForMeasuring());
    ASSERT_NO_FATAL_FAILURE(waitForArchive());
    // The NCD's limits are not asked: the configured 30..90 stand for them, so the window
    // 20..40 around the best angle 30 starts at 30 (the MOCK axes' 0..359 keep 20).
    ASSERT_NO_FATAL_FAILURE(
        expectMeasured({QStringLiteral("MEM100_MET030.RS0"), QStringLiteral("MEM100_MET040.RS0")}));
    expectCompleted();
    // The measuring step takes up the state of the first step's save, whose last turntable
    // target is 0: the turntable goes there while the mast moves, then to each position.
    EXPECT_EQ(targets("DG").mid(5), (QList<int>{-180, -150, -140, -150, -140}))
        << testing::PrintToString(positioner.received());
    exitProgram();
}

TEST_F(MastTableRunTest, AStoppedTestIsResumedAfterARestartAndFinished) {
    ASSERT_NO_FATAL_FAILURE(startTest(Simulated));
    ASSERT_NO_FATAL_FAILURE(stopWhenMeasuring());

    // Stopped: the progress and the list's copy stay, Unfinished Test is offered.
    ASSERT_NO_FATAL_FAILURE(expectProgress());
    EXPECT_TRUE(SameBytes(readFile(QStringLiteral("Mast-Table/Table.FTM")),
                          read(QStringLiteral("Table.FTM"))));
    EXPECT_TRUE(visible(QStringLiteral("CMBMeasInc")));
    const QStringList stored = pointFiles();
    EXPECT_FALSE(stored.isEmpty());
    exitProgram();

    startProgram();
    const qsizetype before = commands().size();
    ASSERT_NO_FATAL_FAILURE(unfinishedTest({QStringLiteral("Yes")}));
    ASSERT_NO_FATAL_FAILURE(waitForArchive());
    ASSERT_NO_FATAL_FAILURE(expectMeasured());
    expectCompleted();
    // Resumed, not repeated: no prescan sweep.
    EXPECT_TRUE(WithHead(commandsSince(before), "#SSFD").isEmpty());
    exitProgram();
}

TEST_F(MastTableRunTest, ARestartedTestMeasuresEveryPositionAgain) {
    ASSERT_NO_FATAL_FAILURE(startTest(Simulated));
    ASSERT_NO_FATAL_FAILURE(stopWhenMeasuring());
    ASSERT_TRUE(exists(QStringLiteral("ADVMT.AD0")));

    const qsizetype before = commands().size();
    ASSERT_NO_FATAL_FAILURE(unfinishedTest({QStringLiteral("No"), QStringLiteral("Yes")}));
    ASSERT_NO_FATAL_FAILURE(waitForArchive());
    ASSERT_NO_FATAL_FAILURE(expectMeasured());
    expectCompleted();
    // From the first frequency again.
    EXPECT_EQ(Tunings(commandsSince(before)), (QList<QByteArray>{"#SMAF500e3*", "#SMAF1000e3*"}));
    exitProgram();
}

TEST_F(MastTableRunTest, UnfinishedTestAnsweredNoTwiceChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(startTest(Simulated));
    ASSERT_NO_FATAL_FAILURE(stopWhenMeasuring());
    const QByteArray progress = read(QStringLiteral("ADVMT.AD0"));
    ASSERT_FALSE(progress.isEmpty());
    ASSERT_NO_FATAL_FAILURE(unfinishedTest({QStringLiteral("No"), QStringLiteral("No")}));
    settle();
    EXPECT_TRUE(tabReady(Archivio));
    EXPECT_TRUE(SameBytes(progress, read(QStringLiteral("ADVMT.AD0"))));
    EXPECT_TRUE(visible(QStringLiteral("CMBMeasInc")));
    exitProgram();
}

TEST_F(MastTableRunTest, APausedRunStoresNothingUntilItIsResumed) {
    ASSERT_NO_FATAL_FAILURE(startTest(Simulated));
    ASSERT_NO_FATAL_FAILURE(waitForMeasuring());
    ask(QStringLiteral("click MainForm/CMBPauseMT"));
    ASSERT_TRUE(WaitUntil([&] { return text(QStringLiteral("MainForm/CMBPauseMT")) == "Resume"; }));
    // Taken notice of within one position.
    QThread::msleep(500);
    const QByteArray progress = read(QStringLiteral("ADVMT.AD0"));
    const qsizetype tuned = WithHead(commands(), "#SMAF").size();
    QThread::msleep(500);
    EXPECT_TRUE(SameBytes(progress, read(QStringLiteral("ADVMT.AD0"))));
    EXPECT_EQ(WithHead(commands(), "#SMAF").size(), tuned);
    EXPECT_TRUE(isEnabled(QStringLiteral("MainForm/CMBStopMT")));

    ask(QStringLiteral("click MainForm/CMBPauseMT"));
    ASSERT_NO_FATAL_FAILURE(waitForArchive());
    ASSERT_NO_FATAL_FAILURE(expectMeasured());
    expectCompleted();
    exitProgram();
}

TEST_F(MastTableRunTest, ASilentPositionerEndsThePrescanInTheSweepTabWithNothingToResume) {
    ASSERT_NO_FATAL_FAILURE(startTest(Emulated));
    ASSERT_TRUE(WaitUntil([&] { return !subMeasureFiles(QStringLiteral("PS*")).isEmpty(); }));
    positioner.send(QStringLiteral("fault silence"));
    ASSERT_EQ(waitForBox(4 * StepTimeoutMs), "DEVICE ERROR");
    answerBox(QStringLiteral("OK"));
    // A poll cut between its two reads shows the message once more. Then the run's error
    // exit: the Sweep tab given back idle, not the archive.
    ASSERT_NO_FATAL_FAILURE(waitForIdleSweepTab(1));
    EXPECT_TRUE(isEnabled(QStringLiteral("MainForm/CMBExecuteSweep")));
    // Nothing polls the silent controller after the stop of the axis.
    const QList<QByteArray> sent = positioner.received();
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.last(), QByteArray("ST\n"));
    settle();
    EXPECT_EQ(positioner.received().size(), sent.size());
    // The prescan gave up: no list, no measuring step, nothing to resume.
    EXPECT_LT(subMeasureFiles(QStringLiteral("PS*")).size(), 6);
    EXPECT_TRUE(pointFiles().isEmpty());
    EXPECT_FALSE(exists(QStringLiteral("ADVMT.AD0")));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Mast-Table/Table.FTM"))));
    EXPECT_FALSE(visible(QStringLiteral("CMBMeasInc")));
    exitProgram();
}

TEST_F(MastTableRunTest, ASilentReceiverAbortedLeavesTheTestResumable) {
    ASSERT_NO_FATAL_FAILURE(startTest(Simulated));
    ASSERT_NO_FATAL_FAILURE(waitForMeasuring());
    receiver.send(QStringLiteral("fault silence"));
    ASSERT_TRUE(WaitUntil([&] { return visible(QStringLiteral("CMBAbort")); }, 4 * StepTimeoutMs))
        << programOutput().toStdString();
    ask(QStringLiteral("click MainForm/CMBAbort"));
    receiver.send(QStringLiteral("fault none"));
    ASSERT_TRUE(WaitUntil([&] { return tabReady(Archivio); }, 4 * StepTimeoutMs));
    settle();
    // Ended as stopped: the progress and the list's copy stay.
    ASSERT_NO_FATAL_FAILURE(expectProgress());
    EXPECT_TRUE(exists(QStringLiteral("Table.FTM")));
    EXPECT_EQ(read(QStringLiteral("Sub_Measure/ENVMEASMT.RS0")).size(),
              MastPoints * LevelRecordSize);
    exitProgram();
}

/// A turntable that stops answering inside the polling loop of its first move, the mast's
/// wait before it answered: "DEVICE ERROR", then the stall prompt of the position's targets.
enum class Stall { OkWaitsAgain, CancelStops };

class StallTest : public MastTableRunTest, public ::testing::WithParamInterface<Stall> {
protected:
    /// Up to the first prompt: the first move made slow, silenced once the loop polls it.
    void stallTheFirstMove() {
        ASSERT_NO_FATAL_FAILURE(prepare(Emulated, OneHeight));
        positioner.send(QStringLiteral("speed table 3"));
        startProgram();
        execute();
        ASSERT_TRUE(WaitUntil([&] { return tablePoll(0) >= 0; }, 4 * StepTimeoutMs))
            << testing::PrintToString(positioner.received());
        positioner.send(QStringLiteral("fault silence table"));
        ASSERT_NO_FATAL_FAILURE(expectPrompt());
    }

    void expectPrompt() {
        int errors = 0;
        const QString box = passDeviceErrors(&errors);
        EXPECT_GE(errors, 1);
        EXPECT_LE(errors, 2);
        // The first grid position: mast 100, turntable 30 (the NCD's -150).
        ASSERT_EQ(box, StallPrompt(100, 30)) << testing::PrintToString(positioner.received());
        promptedAt = positioner.received().size();
    }

    qsizetype promptedAt = 0;
};

TEST_P(StallTest, TheStuckTurntableIsWaitedForAgainOrStopped) {
    ASSERT_NO_FATAL_FAILURE(stallTheFirstMove());
    if (GetParam() == Stall::OkWaitsAgain) {
        // Still silent: OK polls the turntable again, which fails again.
        answerBox(QStringLiteral("OK"));
        ASSERT_NO_FATAL_FAILURE(expectPrompt());
        const QList<QByteArray> sent = positioner.received();
        EXPECT_TRUE(sent.contains("CP\n"));
        // Answering again: OK lets the run go on, through the grid and the measuring step.
        positioner.send(QStringLiteral("fault none"));
        positioner.send(QStringLiteral("speed table 2000"));
        const qsizetype before = positioner.received().size();
        answerBox(QStringLiteral("OK"));
        ASSERT_TRUE(WaitUntil([&] { return tablePoll(before) >= 0; }))
            << testing::PrintToString(positioner.received().mid(before));
        ASSERT_NO_FATAL_FAILURE(waitForMeasuring());
        ASSERT_NO_FATAL_FAILURE(waitForArchive());
        EXPECT_EQ(targets("DG").mid(0, 2), (QList<int>{-150, -120}));
        EXPECT_EQ(targets("DG").last(), -150);
        EXPECT_EQ(subMeasureFiles(QStringLiteral("PS*")),
                  QStringList({"PSM100_PST030.RS0", "PSM100_PST060.RS0"}));
        ASSERT_NO_FATAL_FAILURE(expectMeasured({QStringLiteral("MEM100_MET030.RS0")}));
        expectCompleted();
        exitProgram();
        return;
    }
    answerBox(QStringLiteral("Cancel"));
    // The abort path stops the turntable; the fault left raised ends the prescan as a silent
    // positioner does: the Sweep tab idle, no list, nothing to resume.
    ASSERT_NO_FATAL_FAILURE(waitForIdleSweepTab(2));
    const QList<QByteArray> after = positioner.received().mid(promptedAt);
    EXPECT_EQ(after, (QList<QByteArray>{"LD 1 DV\n", "ST\n"}));
    EXPECT_TRUE(subMeasureFiles(QStringLiteral("PS*")).isEmpty());
    EXPECT_FALSE(exists(QStringLiteral("ADVMT.AD0")));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Mast-Table/Table.FTM"))));
    EXPECT_FALSE(visible(QStringLiteral("CMBMeasInc")));
    exitProgram();
}

INSTANTIATE_TEST_SUITE_P(Cases, StallTest,
                         ::testing::Values(Stall::OkWaitsAgain, Stall::CancelStops),
                         [](const auto& info) {
                             return info.param == Stall::OkWaitsAgain ? "OkWaitsAgain"
                                                                      : "CancelStops";
                         });

TEST_F(MastTableRunTest, TheFcuOverTcpVisitsTheGridAndMeasuresTheWindow) {
    ASSERT_NO_FATAL_FAILURE(prepare(OverTcp, SmallGrid));
    startProgram();
    execute();
    ASSERT_NO_FATAL_FAILURE(waitForMeasuring());
    ASSERT_NO_FATAL_FAILURE(waitForArchive());
    EXPECT_EQ(subMeasureFiles(QStringLiteral("PS*")),
              QStringList({"PSM100_PST030.RS0", "PSM100_PST060.RS0"}));
    EXPECT_EQ(WithHead(commands(), "#SSFD").size(), 2);
    ASSERT_NO_FATAL_FAILURE(expectMeasured({QStringLiteral("MEM100_MET030.RS0")}));
    expectCompleted();
    // The prescan's two angles, then the measuring window's one; the FCU's angles from 0.
    const QList<int> angles = targets("DG");
    ASSERT_GE(angles.size(), 3) << testing::PrintToString(positioner.received());
    EXPECT_EQ(angles.mid(0, 2), (QList<int>{30, 60}));
    EXPECT_EQ(angles.last(), 30);
    // Both endpoints connected to; every command and every reply ends with its byte 0.
    for (const QByteArray endpoint : {"tcp:table", "tcp:mast"}) {
        const QList<QByteArray> received = positioner.received(endpoint);
        EXPECT_FALSE(received.isEmpty()) << endpoint.toStdString();
        for (const QByteArray& c : received)
            EXPECT_TRUE(c.endsWith('\0')) << testing::PrintToString(c);
    }
    int connected = 0;
    for (const possim::testing::Traffic& t : positioner.traffic()) {
        if (t.kind == "sent") {
            EXPECT_TRUE(t.bytes.endsWith('\0')) << testing::PrintToString(t.bytes);
        }
        if (t.kind == "note" && t.bytes == "connected")
            ++connected;
    }
    EXPECT_GE(connected, 2);
    EXPECT_TRUE(positioner.received("tcp:mast").contains(QByteArray("UL\0", 3)));
    exitProgram();
}

/// The program killed at a random moment of either step: every result and position file holds
/// whole records, and a progress file left behind reloads and resumes to the end.
class KillTest : public MastTableRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(KillTest, EveryFileLeftHoldsWholeRecordsAndTheTestResumes) {
    ASSERT_NO_FATAL_FAILURE(startTest(Simulated));
    const bool measuring = GetParam() == 1;
    if (measuring)
        ASSERT_NO_FATAL_FAILURE(waitForMeasuring());
    else
        ASSERT_TRUE(WaitUntil([&] { return !subMeasureFiles(QStringLiteral("PS*")).isEmpty(); }));
    const int delayMs = int(QRandomGenerator::global()->bounded(measuring ? 400 : 150));
    SCOPED_TRACE("killed " + std::to_string(delayMs) + " ms later");
    QThread::msleep(ulong(delayMs));
    killProgram();

    QDir sub(path(measure(QStringLiteral("Sub_Measure"))));
    for (const QFileInfo& f : sub.entryInfoList(QDir::Files)) {
        const int record =
            f.suffix().startsWith(QLatin1String("TM")) ? PositionRecordSize : LevelRecordSize;
        EXPECT_EQ(f.size() % record, 0) << f.fileName().toStdString();
    }
    for (const char* name : {"Bench.RS0", "Bench.TM0"})
        if (exists(QString::fromLatin1(name))) {
            EXPECT_EQ(QFileInfo(path(measure(QString::fromLatin1(name)))).size() %
                          (QByteArray(name).endsWith("TM0") ? PositionRecordSize : LevelRecordSize),
                      0)
                << name;
        }
    if (!exists(QStringLiteral("ADVMT.AD0")))
        return; // killed before the list was taken: nothing to resume
    ASSERT_NO_FATAL_FAILURE(expectProgress());
    startProgram();
    ASSERT_NO_FATAL_FAILURE(unfinishedTest({QStringLiteral("Yes")}));
    measuringSeen = true;
    ASSERT_NO_FATAL_FAILURE(waitForArchive());
    ASSERT_NO_FATAL_FAILURE(expectMeasured());
    expectCompleted();
    exitProgram();
}

INSTANTIATE_TEST_SUITE_P(Steps, KillTest, ::testing::Values(0, 1), [](const auto& info) {
    return info.param == 0 ? "Prescan" : "Measuring";
});

} // namespace
} // namespace program_tests
