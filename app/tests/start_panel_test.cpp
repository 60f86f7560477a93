// The program's start with every subsystem's calls installed, as main() installs them: what it
// leaves of the working panel Panels/Untitled.EAM. The panel is written here field by field from
// its byte layout, never through the program's own record code.

#include "app/install_calls.h"
#include "shell/tests/main_window_fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

constexpr int PanelSize = 5098;

/// A panel file built from its layout: numbers little-endian at their offsets, fixed texts
/// padded with blanks, the 85 trailing texts empty.
class PanelBytes {
public:
    PanelBytes() : bytes(PanelSize, '\0') {}

    PanelBytes& i16(int offset, int16_t v) {
        qToLittleEndian(v, bytes.data() + offset);
        return *this;
    }
    PanelBytes& i32(int offset, int32_t v) {
        qToLittleEndian(v, bytes.data() + offset);
        return *this;
    }
    PanelBytes& f32(int offset, float v) {
        qToLittleEndian(v, bytes.data() + offset);
        return *this;
    }
    PanelBytes& f64(int offset, double v) {
        qToLittleEndian(v, bytes.data() + offset);
        return *this;
    }
    PanelBytes& text(int offset, int width, const QByteArray& t) {
        bytes.replace(offset, width, t.leftJustified(width, ' ', true));
        return *this;
    }
    /// Reserved bytes carry a pattern, so that losing them shows.
    PanelBytes& pattern(int offset, int length) {
        for (int i = 0; i < length; ++i)
            bytes[offset + i] = char(0x30 + i % 40);
        return *this;
    }

    QByteArray bytes;
};

/// An operator's working panel: values other than a new panel's, each one the checks of the
/// start accept, and its reserved areas patterned.
QByteArray PannelloOperatore() {
    PanelBytes p;
    p.f64(0, 0.15).f64(8, 30.0);                   // FreqStartAn, FreqStopAn
    p.i16(16, 3);                                  // DetectorAn
    p.f32(18, 50).f32(22, 1).f32(26, 0);           // HoldTimeAn, MarkerAn 0-1
    p.i16(30, 0).i16(32, 0).i16(34, 0).i16(36, 1); // coupled, max hold, hold when done, input
    p.pattern(38, 604);
    p.f64(642, 10.5).f32(650, 0.01f); // FreqMa, StepFreqMa
    p.i16(654, 5).i16(656, 1).i16(662, 2).i16(664, 1).i16(666, 1).i16(668, 1).i16(670, 7);
    p.pattern(672, 194);
    p.f32(866, 200).f32(870, 3000); // HoldTimeMa, MaxHoldTimeMa
    p.pattern(874, 396);
    p.text(1270, 20, "9 kHz-C").i16(1290, 2);              // TestoBWIF, IndiceBWIF
    p.i16(1292, 1).i16(1294, 3).i16(1296, 1).i16(1298, 0); // MinAtt, attenuator, presel, preamp
    p.i16(1300, 0).i16(1302, 1).i16(1304, 0).i16(1306, 0); // Linee
    for (int i = 0; i < 10; ++i)
        p.text(1328 + 60 * i, 60, "");
    p.i16(1928, 0).i16(1930, 1); // Antenna
    p.pattern(1932, 198).pattern(2130, 404);
    p.i16(2534, 1).i16(2536, -1).i16(2538, 90).i16(2540, 1);  // LISN, mark, RefLevel, RF out
    p.f64(2542, -10).i16(2550, 1).f64(2552, 10).i16(2560, 1); // tracking generator, limiter
    for (int i = 0; i < 7; ++i)
        p.text(2562 + 60 * i, 60, "");
    p.i16(2996, 1).i16(2998, 2).i16(3000, 6); // SommaFattori, UnitaMisura, Dinamica
    p.pattern(3002, 200).pattern(3202, 404);
    p.i16(3606, 12).i16(3608, 3).i16(3610, -1).i16(3612, -1).i16(3614, 1).i16(3616, 4);
    p.i16(3618, 2).i16(3620, 0).i16(3622, -1).i16(3624, 30).i16(3626, 0).i16(3628, 2);
    p.i16(3630, 1); // InsertionLoss
    p.i16(3634, 10).i16(3636, 350).i16(3638, 1).i16(3640, 100).i16(3642, 400);
    p.i16(3644, 3).i16(3646, 7).i16(3648, 1).i16(3650, 1).i16(3652, 15).i16(3654, 50);
    p.i16(3656, 1).i16(3658, 1).i16(3660, 8).i16(3662, 4).text(3664, 60, "NONE");
    p.i16(3724, 1);                            // TavolaInversa
    p.i16(3734, 1).i16(3738, 1);               // DetectorPrescan
    p.i16(3748, 12).i16(3750, 1).i16(3752, 1); // IndirizzoSingolo, DetectorSR
    p.i16(3762, 2).i16(3764, 20).i16(3766, 0); // AutoSalvaReport, NumPassiFTSR, SimboliPicchi
    p.pattern(3768, 54);
    p.f32(3822, 3.5f).f32(3826, 6).f32(3834, 1.5f); // InsertionLossDefault, MargineMT, IEC
    p.pattern(3842, 384);
    p.text(4226, 30, "").text(4256, 30, "").text(4286, 10, "").text(4296, 10, "");
    p.i16(4306, 1).text(4308, 12, "");
    p.i16(4326, 1).i16(4328, 1).i16(4332, 1).i16(4334, 2).i16(4336, 2); // ZF27, links
    p.i32(4338, 5000).i16(4342, 192).i16(4344, 168).i16(4346, 1).i16(4348, 20);
    p.i32(4350, 5001).i16(4354, 192).i16(4356, 168).i16(4358, 2).i16(4360, 21);
    p.i16(4362, 1).i16(4364, 1).i16(4368, 1); // BassoRumore, generator, its band
    p.i16(4370, 3).i16(4372, 4).i16(4374, 500).i16(4376, 1).i16(4380, 20);
    p.pattern(4390, 134).pattern(4524, 404);
    return p.bytes;
}

class StartPanelTest : public shell::testing::ProgramStartTest {
protected:
    void SetUp() override {
        ProgramStartTest::SetUp();
        app::InstallCalls();
    }

    QString pannello() const { return dir.path() + "/Panels/Untitled.EAM"; }

    QByteArray leggiPannello() const {
        QFile f(pannello());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void scriviPannello(const QByteArray& bytes) const {
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/Panels"));
        QFile f(pannello());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    /// The program ended and started again on the same folder.
    void riavvia() {
        main.reset();
        splash.reset();
        shell::testing::AzzeraProgramma(dir.path());
        app::InstallCalls();
        avvia();
    }

    static int16_t i16At(const QByteArray& b, int offset) {
        return qFromLittleEndian<int16_t>(b.constData() + offset);
    }
    static float f32At(const QByteArray& b, int offset) {
        return qFromLittleEndian<float>(b.constData() + offset);
    }

    /// The ranges of offsets where two panels differ, for a readable failure.
    static std::string differenze(const QByteArray& prima, const QByteArray& dopo) {
        std::string testo;
        const int n = int(std::min(prima.size(), dopo.size()));
        for (int i = 0; i < n; ++i) {
            if (prima[i] == dopo[i])
                continue;
            int fine = i;
            while (fine + 1 < n && prima[fine + 1] != dopo[fine + 1])
                ++fine;
            testo += std::to_string(i) + (fine > i ? "-" + std::to_string(fine) : "") + " ";
            i = fine;
        }
        return testo;
    }
};

TEST_F(StartPanelTest, AStartKeepsEveryByteOfTheWorkingPanel) {
    const QByteArray scritto = PannelloOperatore();
    ASSERT_NO_FATAL_FAILURE(scriviPannello(scritto));
    ASSERT_NO_FATAL_FAILURE(avvia());
    EXPECT_EQ(core::g::ParComuniRec.UnitaMisura, 2);
    EXPECT_EQ(core::g::ParComuniRec.DetectorAn, 3);
    EXPECT_EQ(core::g::ParComuniRec.FreqStartAn, 0.15);
    EXPECT_EQ(core::g::ParComuniRec.FreqStopAn, 30.0);
    const QByteArray letto = leggiPannello();
    ASSERT_EQ(letto.size(), PanelSize);
    EXPECT_TRUE(letto == scritto) << "changed at offsets " << differenze(scritto, letto);

    ASSERT_NO_FATAL_FAILURE(riavvia());
    const QByteArray dopoDue = leggiPannello();
    EXPECT_TRUE(dopoDue == scritto) << "changed at offsets " << differenze(scritto, dopoDue);
}

TEST_F(StartPanelTest, AFirstStartWritesTheValuesOfANewPanel) {
    ASSERT_NO_FATAL_FAILURE(avvia());
    const QByteArray nuovo = leggiPannello();
    ASSERT_EQ(nuovo.size(), PanelSize);
    EXPECT_EQ(i16At(nuovo, 3610), -1) << "AvvisoSovrascrittura";
    EXPECT_EQ(i16At(nuovo, 16), 1) << "DetectorAn";
    EXPECT_EQ(i16At(nuovo, 2998), 1) << "UnitaMisura";
    EXPECT_EQ(i16At(nuovo, 3616), 1) << "UnitaTabella";
    EXPECT_EQ(i16At(nuovo, 3618), 0) << "PassoScroll";
    EXPECT_EQ(i16At(nuovo, 3620), -1) << "ControlloDimArchivio";
    EXPECT_EQ(f32At(nuovo, 3822), 2.0f) << "InsertionLossDefault";
    EXPECT_EQ(i16At(nuovo, 4332), 0) << "MetodoZF27";
    EXPECT_EQ(i16At(nuovo, 668), 0) << "LogDatiMa";
    EXPECT_EQ(i16At(nuovo, 4362), 0) << "BassoRumore";
    EXPECT_EQ(i16At(nuovo, 4370), 25) << "ParGenImp1";
    EXPECT_EQ(i16At(nuovo, 4372), 100) << "ParGenImp2";
    EXPECT_EQ(i16At(nuovo, 4368), 0) << "BandaGenImp";
    EXPECT_EQ(i16At(nuovo, 4374), 25) << "ParGenImp3";
    EXPECT_EQ(i16At(nuovo, 2536), -1) << "MarcaConversione: the current layout";
    const int16_t dinamica = i16At(nuovo, 3000);

    // The next start takes the panel for what it is: no older layout, the same dynamics.
    ASSERT_NO_FATAL_FAILURE(riavvia());
    EXPECT_EQ(core::g::ParComuniRec.Dinamica, dinamica);
    const QByteArray dopo = leggiPannello();
    EXPECT_TRUE(dopo == nuovo) << "changed at offsets " << differenze(nuovo, dopo);
}

TEST_F(StartPanelTest, TheSweepEntryKeepsTheOperatorsLimitLinesInThePanel) {
    // The tab sets the limit selections aside in memory; the ancillary it applies again and the
    // panel it shows must not write that over the file.
    QByteArray scritto = PannelloOperatore();
    scritto.replace(1308, 2, QByteArray("\x01\x00", 2));                     // LimitOn(0)
    scritto.replace(1328, 60, QByteArray("CISPR_B").leftJustified(60, ' ')); // LimitName(0)
    ASSERT_NO_FATAL_FAILURE(scriviPannello(scritto));
    ASSERT_NO_FATAL_FAILURE(avvia());
    clickTab(shell::testing::Sweep);
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(shell::testing::Sweep); },
                                shell::testing::AttesaMs));
    EXPECT_EQ(core::g::ParComuniRec.LimitOn[0], 0);
    const QByteArray letto = leggiPannello();
    EXPECT_TRUE(letto == scritto) << "changed at offsets " << differenze(scritto, letto);
}

} // namespace
