// A sweep run whose result file stops growing in the middle of the stream, as on a full disk,
// against the receiver emulator streaming at the line rate over its pseudo-terminal: what the
// operator is told, what the files keep, and what Retry and Cancel do.

#include "core/globals.h"
#include "core/measure_files.h"
#include "core/scan_tab_rec.h"
#include "core/testing/file_size_limit.h"
#include "link/transport.h"
#include "platform/testing/program_ended.h"
#include "platform/xp_button.h"
#include "scantab/main_window_controls.h"
#include "sweep/run/execute_click.h"
#include "sweep/tests/sweep_run_faults_fixture.h"

#include <QFile>
#include <memory>

namespace sweep {
namespace {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
using testing::DalRicevitore;
using testing::PuntiGriglia;

/// Records on disk when the disk fills, and the records that fit on it then.
constexpr qint64 RecordPrimaDelLimite = 200;
constexpr qint64 RecordNelLimite = 1200;
const QString MessaggioScrittura = QStringLiteral("Cannot write file \rMotor/Motor.RS0");

class SweepRunWriteErrorsRxSimTest : public testing::SweepRunFaultsTest {
protected:
    void TearDown() override {
        limite.reset();
        SweepRunFaultsTest::TearDown();
    }

    /// A run of one range whose files cannot grow beyond `RecordNelLimite` records and five
    /// bytes once the stream is under way; the header is taken away then, so that only the
    /// run's end can write it again. At the message box the disk has room again, and what the
    /// result file held then is in `allErrore`.
    void preparaDiscoPieno() {
        ASSERT_NO_FATAL_FAILURE(entraInSweepAlRitmoDiLinea("VR41"));
        riga(0, 0.15, 30, 0.005);
        mostra();
        quando([] { return dimensione("Motor/Motor.RS0") >= RecordPrimaDelLimite * 12; },
               [this] {
                   QFile::remove(core::g::DirBase + QStringLiteral("Sweep/Motor/Motor.ZEH"));
                   limite =
                       std::make_unique<core::testing::FileSizeLimit>(RecordNelLimite * 12 + 5);
                   limiteImposto = limite->ok();
               });
        dialogs.alMessaggio = [this](const QString& testo) {
            if (testo != MessaggioScrittura)
                return;
            allErrore = records("Motor/Motor.RS0");
            byteAllErrore = dimensione("Motor/Motor.RS0");
            comandiAllErrore = sim.receivedCommands().size();
            limite.reset();
        };
    }

    /// What the result file held when the message box showed: the whole records that
    /// reached the disk, each as the receiver measured it.
    void recordInteriAllErrore() const {
        EXPECT_TRUE(limiteImposto);
        EXPECT_EQ(byteAllErrore, RecordNelLimite * 12);
        EXPECT_EQ(allErrore.size(), RecordNelLimite);
        for (const auto& r : allErrore)
            ASSERT_TRUE(DalRicevitore(r));
        const platform::testing::DialogCall& c = mostrati().first();
        EXPECT_EQ(c.buttons, MsgButtons::RetryCancel);
        EXPECT_EQ(c.icon, MsgIcon::Exclamation);
    }

    std::unique_ptr<core::testing::FileSizeLimit> limite;
    bool limiteImposto = false;
    QList<std::array<int16_t, 6>> allErrore;
    qint64 byteAllErrore = -1;
    qsizetype comandiAllErrore = -1;
};

TEST_F(SweepRunWriteErrorsRxSimTest, RetryStopsTheStreamDrainsItAndMeasuresTheRangeAgain) {
    ASSERT_NO_FATAL_FAILURE(preparaDiscoPieno());
    attendi(MessaggioScrittura, MsgResult::Retry);
    ASSERT_NO_FATAL_FAILURE(esegui());

    ASSERT_EQ(mostrati().size(), 1);
    recordInteriAllErrore();
    // The receiver was still streaming when the write failed: its sweep is stopped before
    // the range is defined again, and the new definition's acknowledgement and points are
    // read from a quiet link.
    sim.send(QStringLiteral("stats"));
    const QList<QByteArray> comandi = sim.receivedCommands();
    ASSERT_GE(comandiAllErrore, 0);
    const QList<QByteArray> dopoErrore = comandi.mid(comandiAllErrore);
    const qsizetype stop = dopoErrore.indexOf("#SSTP*");
    ASSERT_GE(stop, 0);
    qsizetype definizione = -1;
    for (qsizetype i = 0; i < dopoErrore.size() && definizione < 0; ++i)
        if (dopoErrore[i].startsWith("#SSFD"))
            definizione = i;
    EXPECT_GT(definizione, stop);
    EXPECT_EQ(conta("#SSFD"), 2);
    const auto risultato = records("Motor/Motor.RS0");
    EXPECT_EQ(dimensione("Motor/Motor.RS0"), PuntiGriglia * 12);
    for (const auto& r : risultato)
        ASSERT_TRUE(DalRicevitore(r));
    EXPECT_EQ(dimensione("Motor/Motor.ZEH"), core::SweepHeaderSize);
    EXPECT_EQ(scantab::mw::CMBExecuteSweep()->text(), QStringLiteral("Execute"));
    EXPECT_EQ(core::mainwin::CurrentTab(), 0);
}

TEST_F(SweepRunWriteErrorsRxSimTest, CancelEndsTheProgramWithTheHeaderSaved) {
    ASSERT_NO_FATAL_FAILURE(preparaDiscoPieno());
    attendi(MessaggioScrittura, MsgResult::Cancel);
    XPButton* esegui = scantab::mw::CMBExecuteSweep();
    ASSERT_TRUE(esegui->isEnabled());
    // The press's handler itself: the end of the program must not unwind through Qt's signal
    // dispatch, which is not exception safe.
    EXPECT_THROW(CMBExecuteSweepClick(), platform::testing::ProgramEnded);

    ASSERT_EQ(mostrati().size(), 1);
    recordInteriAllErrore();
    EXPECT_EQ(dimensione("Motor/Motor.RS0"), RecordNelLimite * 12);
    // The archive reads the measure: its header, with the repetition in progress counted.
    ASSERT_EQ(dimensione("Motor/Motor.ZEH"), core::SweepHeaderSize);
    const core::ScanTabRec letto = core::ScanTabRecFromBytes(leggi("Motor/Motor.ZEH"));
    EXPECT_EQ(letto.ValoreRunTab, 1);
    EXPECT_EQ(letto.RigheScanTab[0].FreqStopRiga, 30);
    EXPECT_TRUE(rxlink::LinkClosedByProgram());
}

} // namespace
} // namespace sweep
