// Waterfall recordings on the running program against the receiver emulator (a VR41 over its
// pseudo-terminal): the file a recording leaves, compared with one built here from the file
// format and the emulator's stated spectrum (a floor, one peak, the peak rising by a stated
// rule from sweep to sweep), time stamps aside; the recording's ends (the size guard, the
// window closed, the tab left, a settings change, the time-out question), the replace question
// and a start given up when the Analyzer is left before the first trace.

#include "app/install_calls.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "graph/analyzer_traces.h"
#include "link/rbw_lists.h"
#include "link/vocabulary.h"
#include "platform/testing/fake_dialogs.h"
#include "shell/mode_calls.h"
#include "shell/tests/rxsim_start_fixture.h"
#include "waterfall/loaded_file.h"
#include "waterfall/main_window_controls.h"
#include "waterfall/recorder.h"
#include "waterfall/tests/analyzer_span.h"
#include "waterfall/tests/file_words.h"
#include "waterfall/window/frm_waterfall.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace waterfall {
namespace {

using core::False;
using core::True;
using platform::MsgResult;
using platform::testing::fakeDialogs;
using namespace shell::testing;

// The emulator's spectrum for the recordings: a floor and one peak at 10 MHz, the peak of
// sweep n standing 2 * (n mod 10) dB above its level. The Analyzer sweeps 9.95 to 10.05 MHz
// with the 10 kHz filter, which the emulator steps by 2.5 kHz: 41 points, the peak on point
// 20, each point k steps away 12 * (k * 2.5 / 10)^2 = 0.75 k^2 dB below it.
constexpr double FondoDbm = -80;
constexpr double PiccoDbm = -20;
constexpr int PassoVarDb = 2;
constexpr double StartMHz = 9.95;
constexpr double StopMHz = 10.05;
constexpr double PassoHz = 2500;
constexpr double BandaHz = 10000;
constexpr int PuntiSpan = 41;
constexpr int PuntoPicco = 20;
constexpr int64_t STraccia = 2 * PuntiSpan + 620;
using waterfall::testing::letto32;
using waterfall::testing::Modulo;

/// Hundredths of dBm of point `j` of a sweep whose peak stands `spostamento` dB up.
int16_t livelloAtteso(int j, int spostamento) {
    const double offset = (j - PuntoPicco) * PassoHz;
    const double picco = PiccoDbm + spostamento;
    const double livello =
        j == PuntoPicco ? picco : std::max(FondoDbm, picco - 12 * std::pow(offset / BandaHz, 2));
    return int16_t(std::lround(livello * 100));
}

// The file format, written out here on its own.
void i16(QByteArray& b, int16_t v) {
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}
void i32(QByteArray& b, int32_t v) {
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}
void f32(QByteArray& b, float v) {
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}
void f64(QByteArray& b, double v) {
    char c[8];
    qToLittleEndian(v, c);
    b.append(c, 8);
}
void testo(QByteArray& b, const QString& t, int w) {
    b.append(t.toLatin1().left(w).leftJustified(w, ' '));
}
int16_t letto16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<int16_t>(b.constData() + at);
}

int32_t somma(const QByteArray& b, qsizetype lunghezza) {
    int64_t s = 0;
    for (qsizetype i = 0; i < lunghezza; ++i)
        s = (s + uint8_t(b[i])) % Modulo;
    return int32_t(s);
}

/// A file of `tracce` whole records with its trailer.
void attendiFileIntero(const QByteArray& file, int32_t tracce) {
    ASSERT_GE(file.size(), 8);
    const int32_t n = letto32(file, 0);
    ASSERT_EQ(letto32(file, 4), tracce);
    const int64_t s = 2 * (int64_t(n) + 1) + 620;
    ASSERT_EQ(file.size(), (tracce == 1 ? 674 + s : 1000 + tracce * s) + 4);
    EXPECT_EQ(letto32(file, file.size() - 4), somma(file, file.size() - 4)) << "the trailer";
}

class RecordingRxSimTest : public RxSimStartTest {
protected:
    void SetUp() override {
        RxSimStartTest::SetUp();
        app::InstallCalls();
        ArmaGuardia(2 * AttesaMs);
    }

    void TearDown() override {
        LunghezzaFileWF = LunghezzaFileReale;
        RxSimStartTest::TearDown();
        fakeDialogs().verifyAllConsumed();
    }

    /// The program started on the emulator with the spectrum above, the Analyzer's range and
    /// filter in the working panel and `nome` in the name box of the next recording.
    void avviaConSpettro(const QString& nome) {
        ASSERT_NO_FATAL_FAILURE(avvia("VR41"));
        for (const char* istruzione : {"analyzer pace fast", "analyzer floor -80",
                                       "analyzer peaks 10:-20", "analyzer vary 2"})
            ASSERT_TRUE(sim.send(istruzione).startsWith("ok")) << istruzione;
        testing::SpanAnalyzer10kHz(StartMHz, StopMHz);
        core::g::ParStandRec.NomeMisuraWF = nome;
        nome_ = nome;
    }

    QString percorso() const { return core::g::DirBase + "Waterfall/" + nome_ + ".WFA"; }
    QByteArray file() const {
        QFile f(percorso());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    /// The trace count of the recording's header; -1 without a file.
    int32_t tracceNelFile() const {
        QFile f(percorso());
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray testa = f.read(8);
        return testa.size() == 8 ? letto32(testa, 4) : -1;
    }

    bool analyzerConTraccia() const {
        const std::vector<int16_t>& t = core::g::TracceAnalyzer.TracciaAn;
        return tabs()->currentIndex() == Analyzer && settings::LoopModoAttivo == True &&
               !t.empty() && t.front() != PuntoVuotoWF && mw::MNUWaterfall() &&
               mw::MNUWaterfall()->isEnabled();
    }

    /// "Start Waterfall" in the Tools menu, once the Analyzer shows a trace.
    void avviaRegistrazioneQuandoPronta() {
        quando([this] { return analyzerConTraccia(); },
               [this] {
                   richiesta_ = true;
                   mw::MNUWaterfall()->trigger();
               },
               0);
    }

    /// The recording ended by itself; then the Sweeps Archive.
    void lasciaQuandoFinita() {
        quando([this] { return richiesta_ && FlagRegistraWF == False && !avvioInCorso(); },
               [this] { clickTab(Archivio); });
    }

    bool avvioInCorso() const { return AvvioRegistrazioneInCodaWF; }

    void attendiArchivio() {
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return richiesta_ && tabAttivo(Archivio); }, 2 * AttesaMs));
    }

    int doppi() {
        const QString risposta = sim.send("analyzer count");
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("doubled=(\\d+)")).match(risposta);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    bool menuAbilitati() const {
        for (const auto* m : {&mw::MNUFile, &mw::MNUOptions, &mw::MNUTools})
            if (!(*m)()->isEnabled() || !(*m)()->menuAction()->isEnabled())
                return false;
        return true;
    }

    QString nome_;
    bool richiesta_ = false;
};

/// The file a recording of `tracce` traces leaves, the first from the emulator's sweep of
/// phase `fase` (its n mod 10), with blanks where the time stamps are.
QByteArray fileAtteso(int32_t tracce, int fase) {
    const core::ParComuniRec& par = core::g::ParComuniRec;
    std::vector<std::vector<int16_t>> livelli;
    int16_t minimo = INT16_MAX;
    int16_t massimo = INT16_MIN;
    for (int k = 0; k < tracce; ++k) {
        std::vector<int16_t> t;
        for (int j = 0; j < PuntiSpan; ++j) {
            t.push_back(livelloAtteso(j, PassoVarDb * ((fase + k) % 10)));
            minimo = std::min(minimo, t.back());
            massimo = std::max(massimo, t.back());
        }
        livelli.push_back(t);
    }
    QByteArray b;
    i32(b, PuntiSpan - 1);
    i32(b, tracce);
    f64(b, StartMHz);
    f64(b, StopMHz);
    f32(b, float(PassoHz / 1e6));
    i16(b, par.RBWAccoppiata);
    testo(b, "10 kHz", 20);
    // The VR41's firmware text as the emulator states it.
    testo(b, "Rel. FW 2.13 Rel. 14/03/2016", 30);
    testo(b, "Rel. SW " + core::g::VersioneProgramma, 30);
    testo(b, "VR41-FW", 30);
    testo(b, shell::NomeRxWaterfall, 30);
    i16(b, minimo);
    i16(b, massimo);
    b.append(QByteArray(500, '\0'));
    for (int k = 0; k < tracce; ++k) {
        if (k == 1)
            b = b.leftJustified(1000 + STraccia, '\0');
        for (int16_t v : livelli[size_t(k)])
            i16(b, v);
        b.append(QByteArray(30, ' '));
        i16(b, par.DetectorAn);
        f32(b, par.HoldTimeAn);
        i16(b, par.UscitaRF);
        i16(b, par.Tracking);
        f64(b, par.LivelloTG);
        f64(b, par.FreqTG);
        i16(b, par.Preselettore);
        i16(b, par.Preamplificatore);
        i16(b, par.PulseLimiter);
        testo(b, rxlink::ListaAttRx.Caption.value(par.Attenuatore), 10);
        i16(b, rxlink::TabMinAttRx.at(size_t(par.MinAtt)));
        i16(b, par.Accessorio);
        i16(b, -1); // the general ancillary has no line
        for (size_t i = 0; i < 7; ++i) {
            testo(b, par.NomeFattore[i], 60);
            i16(b, par.FattoreOn[i]);
        }
        i16(b, 0);
        i16(b, 0);
        i16(b, 0);
        i16(b, 0);
        b.append(char(0));
        b.append(char(0));
        b.append(QByteArray(98, '\0'));
    }
    return b;
}

/// `file` without its trailer, its time stamps blanked (each checked to be one), and the
/// bytes after trace 0 that no reader looks at given back as the reference has them.
QByteArray senzaTempi(QByteArray file, const QByteArray& atteso) {
    const int32_t tracce = letto32(file, 4);
    file.chop(4);
    const QRegularExpression forma(
        QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d\\.\\d\\d *$"));
    for (int32_t k = 0; k < tracce; ++k) {
        const qsizetype at = (k == 0 ? 674 : 1000 + k * STraccia) + 2 * PuntiSpan;
        const QString tempo = QString::fromLatin1(file.mid(at, 30));
        EXPECT_TRUE(forma.match(tempo).hasMatch()) << k << ": " << tempo.toStdString();
        EXPECT_EQ(tempo.left(10), QDate::currentDate().toString("dd/MM/yyyy"));
        file.replace(at, 30, QByteArray(30, ' '));
    }
    if (tracce > 1 && file.size() >= 1000 + STraccia)
        file.replace(674 + STraccia, 326, atteso.mid(674 + STraccia, 326));
    return file;
}

TEST_F(RecordingRxSimTest, TheSizeGuardEndsARecordingOfTheStatedSpectrum) {
    ASSERT_NO_FATAL_FAILURE(avviaConSpettro("REC1"));
    // A length faked so that the fifth trace's growth would take the file to 2^31 - 1 bytes:
    // the recording stops with five traces.
    LunghezzaFileWF = [](const QString& path) {
        return LunghezzaFileReale(path) + (int64_t(2147483647) + 1 - 1000 - 6 * STraccia);
    };
    bool menuChiusi = false;
    quando([] { return FlagRegistraWF == True; },
           [&menuChiusi] { menuChiusi = !mw::MNUTools()->isEnabled(); });
    avviaRegistrazioneQuandoPronta();
    lasciaQuandoFinita();
    clickTab(Analyzer);
    ASSERT_NO_FATAL_FAILURE(attendiArchivio());

    const QList<QByteArray> comandi = sim.receivedCommands();
    ASSERT_TRUE(comandi.contains("#SRBW4*")) << "the 10 kHz filter";
    EXPECT_TRUE(menuChiusi) << "the menus are disabled while recording";
    EXPECT_TRUE(menuAbilitati());
    EXPECT_EQ(FinestraWF(), nullptr) << "the guard closes the window";
    EXPECT_EQ(shell::RegistrazioneWFAttiva, False);

    const QByteArray registrato = file();
    ASSERT_NO_FATAL_FAILURE(attendiFileIntero(registrato, 5));
    // The first trace tells which of the emulator's sweeps it was; the others follow it.
    const int16_t picco0 = letto16(registrato, 674 + 2 * PuntoPicco);
    const int fase = (picco0 / 100 - int(PiccoDbm)) / PassoVarDb;
    ASSERT_EQ(livelloAtteso(PuntoPicco, PassoVarDb * fase), picco0);
    const QByteArray atteso = fileAtteso(5, fase);
    const QByteArray confrontato = senzaTempi(registrato, atteso);
    ASSERT_EQ(confrontato.size(), atteso.size());
    for (qsizetype i = 0; i < 674; ++i)
        EXPECT_EQ(int(uint8_t(confrontato[i])), int(uint8_t(atteso[i]))) << "header byte " << i;
    for (int k = 0; k < 5; ++k) {
        const qsizetype at = k == 0 ? 674 : 1000 + k * STraccia;
        EXPECT_EQ(confrontato.mid(at, STraccia).toHex().toStdString(),
                  atteso.mid(at, STraccia).toHex().toStdString())
            << "trace " << k;
    }
    // The window was not open at the first trace: nothing stands where no reader looks.
    EXPECT_EQ(registrato.mid(674 + STraccia, 326), QByteArray(326, '\0'));
    EXPECT_EQ(doppi(), 0) << "one sweep request a pass";
}

TEST_F(RecordingRxSimTest, ClosingTheWindowEndsTheRecordingWithOneTrailer) {
    ASSERT_NO_FATAL_FAILURE(avviaConSpettro("REC2"));
    QString titolo;
    int tracceMostrate = 0;
    int32_t alla = 0;
    avviaRegistrazioneQuandoPronta();
    quando([this] { return tracceNelFile() >= 12 && FinestraWF() != nullptr; },
           [&] {
               alla = tracceNelFile();
               titolo = FinestraWF()->windowTitle();
               tracceMostrate = FinestraWF()->SliderNTracce->value();
               FinestraWF()->close();
           });
    lasciaQuandoFinita();
    clickTab(Analyzer);
    ASSERT_NO_FATAL_FAILURE(attendiArchivio());

    EXPECT_EQ(titolo, QStringLiteral("Track %1 / 30000").arg(alla));
    EXPECT_EQ(tracceMostrate, 11) << "the strip climbs to 11 traces";
    const QByteArray registrato = file();
    ASSERT_NO_FATAL_FAILURE(attendiFileIntero(registrato, alla)) << "nothing after the close";
    EXPECT_TRUE(menuAbilitati());
    EXPECT_EQ(doppi(), 0);
}

TEST_F(RecordingRxSimTest, LeavingTheAnalyzerClosesTheWindowAndEndsTheRecording) {
    ASSERT_NO_FATAL_FAILURE(avviaConSpettro("REC3"));
    avviaRegistrazioneQuandoPronta();
    quando([this] { return tracceNelFile() >= 3 && FinestraWF() != nullptr; },
           [this] { clickTab(Archivio); });
    clickTab(Analyzer);
    ASSERT_NO_FATAL_FAILURE(attendiArchivio());
    EXPECT_EQ(FinestraWF(), nullptr);
    EXPECT_EQ(shell::WaterfallAperta, False);
    EXPECT_EQ(FlagRegistraWF, False);
    EXPECT_TRUE(menuAbilitati());
    const QByteArray registrato = file();
    ASSERT_NO_FATAL_FAILURE(attendiFileIntero(registrato, letto32(registrato, 4)));
    EXPECT_GE(letto32(registrato, 4), 3);
}

TEST_F(RecordingRxSimTest, ASettingsChangeEndsARecordingOfTwoTracesOrMoreAsItsLimitDoes) {
    ASSERT_NO_FATAL_FAILURE(avviaConSpettro("REC4"));
    int32_t prima = 0;
    avviaRegistrazioneQuandoPronta();
    // Another stop frequency: the next trace no longer fits the file.
    quando([this] { return tracceNelFile() >= 3 && FinestraWF() != nullptr; },
           [&] {
               prima = tracceNelFile();
               core::g::ParComuniRec.FreqStopAn = 10.04;
           },
           0);
    lasciaQuandoFinita();
    clickTab(Analyzer);
    ASSERT_NO_FATAL_FAILURE(attendiArchivio());
    EXPECT_EQ(FinestraWF(), nullptr);
    const QByteArray registrato = file();
    ASSERT_NO_FATAL_FAILURE(attendiFileIntero(registrato, prima)) << "kept whole, not begun anew";
    EXPECT_EQ(doppi(), 0);
}

TEST_F(RecordingRxSimTest, ASettingsChangeAfterTheFirstTraceBeginsTheFileAnew) {
    ASSERT_NO_FATAL_FAILURE(avviaConSpettro("REC7"));
    avviaRegistrazioneQuandoPronta();
    // The first trace written, the stop frequency changes: the second no longer fits.
    bool cambiato = false;
    quando([this] { return tracceNelFile() == 1 && FinestraWF() != nullptr; },
           [&] {
               cambiato = true;
               core::g::ParComuniRec.FreqStopAn = 10.04;
           },
           0);
    // The file begun anew: its second trace, then the window closed.
    quando(
        [&, this] {
            QFile f(percorso());
            return cambiato && f.open(QIODevice::ReadOnly) && f.size() > 8 &&
                   letto32(f.read(8), 4) >= 2 && FinestraWF() != nullptr;
        },
        [] { FinestraWF()->close(); });
    lasciaQuandoFinita();
    clickTab(Analyzer);
    ASSERT_NO_FATAL_FAILURE(attendiArchivio());
    const QByteArray registrato = file();
    ASSERT_NO_FATAL_FAILURE(attendiFileIntero(registrato, letto32(registrato, 4)));
    EXPECT_EQ(qFromLittleEndian<double>(registrato.constData() + 16), 10.04)
        << "the file of the new settings";
    EXPECT_EQ(doppi(), 0);
}

TEST_F(RecordingRxSimTest, StartWaterfallChosenWhileTheOpenMenuHoldsTheDisplayRecords) {
    ASSERT_NO_FATAL_FAILURE(avviaConSpettro("REC9"));
    // The Tools menu opened: its hook asked for the hold and the hold's tick came; Start
    // Waterfall is chosen before the Analyzer's held pass ran.
    quando([this] { return analyzerConTraccia(); },
           [this] {
               shell::HoldDaMenuAn = 1;
               mw::ChkHoldWhenDone()->setChecked(true);
               richiesta_ = true;
               mw::MNUWaterfall()->trigger();
           },
           0);
    quando([this] { return tracceNelFile() >= 3 && FinestraWF() != nullptr; },
           [] { FinestraWF()->close(); });
    lasciaQuandoFinita();
    clickTab(Analyzer);
    ASSERT_NO_FATAL_FAILURE(attendiArchivio());
    const QByteArray registrato = file();
    ASSERT_NO_FATAL_FAILURE(attendiFileIntero(registrato, letto32(registrato, 4)));
    EXPECT_GE(letto32(registrato, 4), 3);
    EXPECT_TRUE(menuAbilitati());
    EXPECT_EQ(shell::HoldDaMenuAn, 0);
    EXPECT_EQ(doppi(), 0);
}

/// The stage of the recording at which a pass is cut short: before its first trace, or after
/// its third.
class CutSweepRxSimTest : public RecordingRxSimTest, public ::testing::WithParamInterface<int> {};

TEST_P(CutSweepRxSimTest, ASweepCutShortIsNotRecordedAndEveryRecordIsOneWholeSweep) {
    const int dopo = GetParam();
    ASSERT_NO_FATAL_FAILURE(avviaConSpettro("REC8"));
    avviaRegistrazioneQuandoPronta();
    // The next sweep stops after 20 of its 41 levels: the pass ends without the rest.
    bool tagliato = false;
    quando([&, this] { return FlagRegistraWF == True && std::max(tracceNelFile(), 0) == dopo; },
           [&, this] { tagliato = sim.send(QStringLiteral("stream stall 20")).startsWith("ok"); },
           0);
    quando([&, this] { return tagliato && tracceNelFile() >= dopo + 3 && FinestraWF() != nullptr; },
           [] { FinestraWF()->close(); });
    lasciaQuandoFinita();
    clickTab(Analyzer);
    ASSERT_NO_FATAL_FAILURE(attendiArchivio());
    ASSERT_TRUE(tagliato);

    const QByteArray registrato = file();
    ASSERT_NO_FATAL_FAILURE(attendiFileIntero(registrato, letto32(registrato, 4)));
    EXPECT_EQ(letto32(registrato, 0), PuntiSpan - 1) << "the first trace whole";
    // Each record is one of the emulator's sweeps from its first point to its last.
    for (int32_t k = 0; k < letto32(registrato, 4); ++k) {
        const qsizetype at = k == 0 ? 674 : 1000 + k * STraccia;
        const int spostamento = letto16(registrato, at + 2 * PuntoPicco) / 100 - int(PiccoDbm);
        for (int j = 0; j < PuntiSpan; ++j)
            ASSERT_EQ(letto16(registrato, at + 2 * j), livelloAtteso(j, spostamento))
                << "trace " << k << " point " << j;
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, CutSweepRxSimTest, ::testing::Values(0, 3), [](const auto& info) {
    return info.param == 0 ? "BeforeTheFirstTrace" : "AfterTheThird";
});

class ReplaceRxSimTest : public RecordingRxSimTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReplaceRxSimTest, AnExistingMeasureIsReplacedOnlyWhenTheOperatorAgrees) {
    const bool si = GetParam();
    ASSERT_NO_FATAL_FAILURE(avviaConSpettro("Old"));
    QDir().mkpath(core::g::DirBase + "Waterfall");
    // Another case than the name box: the lookup ignores it.
    const QString vecchio = core::g::DirBase + "Waterfall/OLD.WFA";
    {
        QFile f(vecchio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(5000, 'x'));
    }
    fakeDialogs().expectMsgBox("Already exists.", si ? MsgResult::Yes : MsgResult::No);
    avviaRegistrazioneQuandoPronta();
    // Read by the waits below after this block has run: it lives as long as the test.
    qsizetype richieste = 0;
    if (si) {
        quando([this] { return FinestraWF() != nullptr && tracceNelFile() >= 2; },
               [] { FinestraWF()->close(); });
        lasciaQuandoFinita();
    } else {
        // Five sweeps after the answer nothing has started.
        quando([this] { return richiesta_; },
               [this, &richieste] {
                   richieste = sim.receivedCommands().count("#SAGO*");
                   quando(
                       [this, &richieste] {
                           return sim.receivedCommands().count("#SAGO*") >= richieste + 5;
                       },
                       [this] { clickTab(Archivio); });
               });
    }
    clickTab(Analyzer);
    ASSERT_NO_FATAL_FAILURE(attendiArchivio());
    const QList<platform::testing::DialogCall>& dialoghi = fakeDialogs().calls();
    ASSERT_FALSE(dialoghi.isEmpty());
    EXPECT_EQ(dialoghi.front().text, "Old\rAlready exists.\rReplace it to?");
    EXPECT_EQ(core::Trim(core::g::ParStandRec.NomeWFAperto), "Old") << "after either answer";
    EXPECT_TRUE(menuAbilitati());
    if (si) {
        QFile f(core::g::DirBase + "Waterfall/Old.WFA");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray nuovo = f.readAll();
        ASSERT_NO_FATAL_FAILURE(attendiFileIntero(nuovo, letto32(nuovo, 4)));
        EXPECT_FALSE(QFile::exists(vecchio)) << "the old file of that name is gone";
    } else {
        EXPECT_EQ(FlagRegistraWF, False);
        EXPECT_EQ(FinestraWF(), nullptr);
        QFile f(vecchio);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray(5000, 'x')) << "untouched";
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ReplaceRxSimTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Yes" : "No"; });

class TimeOutRxSimTest : public RecordingRxSimTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TimeOutRxSimTest, AfterTheReceiverTimeOutTheRecordingIsBegunAnewOrEnded) {
    const bool si = GetParam();
    ASSERT_NO_FATAL_FAILURE(avviaConSpettro("REC5"));
    fakeDialogs().expectMsgBox("Did not respond", MsgResult::Retry);
    fakeDialogs().expectMsgBox("Already exists.", si ? MsgResult::Yes : MsgResult::No);
    avviaRegistrazioneQuandoPronta();
    // Ten sweep requests without an answer: the Analyzer's time-out question.
    quando([this] { return tracceNelFile() >= 4 && FinestraWF() != nullptr; },
           [this] { sim.send("stream nostart times 10"); });
    bool menuChiusi = true;
    int32_t nuove = 0;
    if (si) {
        // The new file's first trace, then its second: the window is closed at once.
        quando([this] { return fakeDialogs().calls().size() == 2 && tracceNelFile() == 1; },
               [&, this] {
                   quando([this] { return tracceNelFile() >= 2 && FinestraWF() != nullptr; },
                          [&, this] {
                              menuChiusi =
                                  !mw::MNUTools()->isEnabled() && !mw::MNUFile()->isEnabled();
                              nuove = tracceNelFile();
                              FinestraWF()->close();
                          },
                          0);
               },
               0);
    }
    lasciaQuandoFinita();
    clickTab(Analyzer);
    ASSERT_NO_FATAL_FAILURE(attendiArchivio());
    ASSERT_EQ(fakeDialogs().calls().size(), 2);
    EXPECT_EQ(fakeDialogs().calls()[1].text, "REC5\rAlready exists.\rReplace it to?");
    EXPECT_EQ(FinestraWF(), nullptr);
    EXPECT_TRUE(menuAbilitati());
    const QByteArray registrato = file();
    if (si) {
        EXPECT_TRUE(menuChiusi) << "the window shown anew leaves the menus to the recording";
        ASSERT_NO_FATAL_FAILURE(attendiFileIntero(registrato, nuove))
            << "only the new traces, nothing of the old behind them";
    } else {
        ASSERT_NO_FATAL_FAILURE(attendiFileIntero(registrato, letto32(registrato, 4)));
        EXPECT_GE(letto32(registrato, 4), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, TimeOutRxSimTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Yes" : "No"; });

TEST_F(RecordingRxSimTest, AStartGivenUpByLeavingTheAnalyzerDoesNotComeBack) {
    ASSERT_NO_FATAL_FAILURE(avviaConSpettro("REC6"));
    bool senzaFinestra = false;
    avviaRegistrazioneQuandoPronta();
    // The start applied, the first trace not written yet: the operator leaves.
    quando([] { return FlagRegistraWF == True; },
           [&, this] {
               senzaFinestra = FinestraWF() == nullptr;
               clickTab(Archivio);
           },
           0);
    clickTab(Analyzer);
    ASSERT_NO_FATAL_FAILURE(attendiArchivio());
    ASSERT_TRUE(senzaFinestra);
    EXPECT_EQ(FlagRegistraWF, False);
    EXPECT_EQ(shell::RegistrazioneWFAttiva, False);
    EXPECT_TRUE(menuAbilitati());

    // Back in the Analyzer for a few sweeps: no recording starts by itself.
    bool finestraVista = false;
    qsizetype richieste = -1;
    quando([this] { return analyzerConTraccia(); },
           [&, this] {
               richieste = sim.receivedCommands().count("#SAGO*");
               quando(
                   [&, this] {
                       finestraVista = finestraVista || FinestraWF() != nullptr;
                       return sim.receivedCommands().count("#SAGO*") >= richieste + 5;
                   },
                   [this] { clickTab(Archivio); });
           });
    clickTab(Analyzer);
    ASSERT_TRUE(
        QTest::qWaitFor([&, this] { return richieste >= 0 && tabAttivo(Archivio); }, 2 * AttesaMs));
    EXPECT_FALSE(finestraVista);
    EXPECT_EQ(FlagRegistraWF, False);
    EXPECT_FALSE(QFile::exists(percorso()) && tracceNelFile() > 0);
}

} // namespace
} // namespace waterfall
