// The replies of each model read back into program units against the positioner emulator,
// and the reading of a reply's number and of the positions as pure rules.

#include "core/globals.h"
#include "masttable/driver/commands.h"
#include "masttable/driver/gpib_link.h"
#include "masttable/driver/motion_wait.h"
#include "masttable/driver/reply_numbers.h"
#include "masttable/tests/positioner_fixture.h"

#include "platform/testing/test_clock.h"

#include <QWidget>

namespace masttable::testing {
namespace {

// Drives the driver's command and reply calls against an emulated positioner, once per model name
// in this list, and then checks the reply rules alone on fixed text. The fixture starts the
// emulator with the test's parameter and opens the axes, axis 0 being the table and axis 1 the
// mast. Tests give the emulator orders in its own words, ask through the driver, and compare the
// result with the globals PosLettaMT and FlagErroreDispositivoMT. The ReplyNumbers tests use no
// fixture and pass the model as an argument.
const char* const Modelli[] = {"EMCO 2090",  "MATURO MCU", "MATURO SCU", "MATURO NCD",
                               "MATURO FCU", "CO2000",     "CO3000",     "FC06_1"};

class RepliesTest : public PositionerTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The MATURO FCU goes without the two opens. For the other models both must return 1,
    // otherwise the test body does not run. Comparing with QLatin1String compares the text, where
    // two plain char pointers would compare addresses.
    void SetUp() override {
        PositionerTest::SetUp();
        avvia(GetParam());
        if (GetParam() != QLatin1String("MATURO FCU")) {
            ASSERT_EQ(ApriDispositivoMT(4, 0), 1);
            ASSERT_EQ(ApriDispositivoMT(5, 1), 1);
        }
    }
    // Sends an order straight to the emulator, past the driver. ASSERT leaves just this helper, so
    // after a refused order the calling test records the failure and runs on.
    void ordina(const QString& istruzione) {
        ASSERT_TRUE(sim.send(istruzione).startsWith("ok")) << istruzione.toStdString();
    }
    // Takes a limit the whole way round: command text, send, reply, number, program units. The
    // axis also indexes IndirizzoGPIB, so it has to be a valid index there.
    int16_t limite(bool inferiore, int16_t asse) {
        const QString testo = inferiore ? DetComandoLimiteInfMT(asse) : DetComandoLimiteSupMT(asse);
        InviaComandoMT(testo, core::g::ParComuniRec.IndirizzoGPIB[size_t(asse)], asse);
        return ConvertiPosizioneMT(NumeroRispostaMT(LeggiRispostaMT(asse)), asse);
    }
};

TEST_P(RepliesTest, PositionsLimitsAndMotionInProgramUnits) {
    ordina("position table 90");
    ordina("position mast 123");
    EXPECT_EQ(AttendiFineMotoMT(2, 0, nullptr), 1) << "standing still";
    // AttendiFineMotoMT leaves the position it read in PosLettaMT, which both axes share, so the
    // value must be checked before the next call.
    EXPECT_EQ(PosLettaMT, 90);
    EXPECT_EQ(AttendiFineMotoMT(2, 1, nullptr), 1);
    EXPECT_EQ(PosLettaMT, 123);

    ordina("limits table 10 350");
    ordina("limits mast 150 380");
    // Four different values, so that an exchanged axis or an exchanged lower and upper limit shows
    // up.
    EXPECT_EQ(limite(true, 0), 10);
    EXPECT_EQ(limite(false, 0), 350);
    EXPECT_EQ(limite(true, 1), 150);
    EXPECT_EQ(limite(false, 1), 380);

    // A slow axis sent far is still on its way at the next look.
    ordina("speed table 1");
    InviaComandoMT(DetComandoMoveTableMT(300), core::g::ParComuniRec.IndirizzoGPIB[0], 0);
    EXPECT_EQ(AttendiFineMotoMT(2, 0, nullptr), 0);
    // 90 itself is allowed, because the slow table may not have covered a whole degree by the time
    // it is read.
    EXPECT_GE(PosLettaMT, 90);
    EXPECT_LT(PosLettaMT, 300);
    // Without the stop the table would still be travelling to 300 and the next look could not
    // report 1.
    InviaComandoMT(DetComandoStopMT(0), core::g::ParComuniRec.IndirizzoGPIB[0], 0);
    EXPECT_EQ(AttendiFineMotoMT(2, 0, nullptr), 1);
    EXPECT_EQ(FlagErroreDispositivoMT, 0);
}

TEST_P(RepliesTest, TheInitialisationBringsTheAntennaToTheConfiguredPolarisation) {
    QWidget finestra;
    if (GetParam() == QLatin1String("MATURO SCU")) {
        // Its configuration keeps the mast disabled: nothing goes to the mast, the icon is set.
        core::g::ParComuniRec.MastAbilitato = 0;
        // The mast counts as present here, so that MastAbilitato = 0 alone has to keep commands
        // away from it.
        SenzaDispositivoMast = core::False;
        // Forgets what the opens in SetUp sent, so that the empty list below speaks for the
        // initialisation alone.
        azzeraTraffico();
        InizDispositivoMT(0, &finestra);
        EXPECT_EQ(ricevuti(), QList<QByteArray>{});
        EXPECT_FALSE(finestra.windowIcon().isNull());
        return;
    }
    core::g::ParComuniRec.Polarizzazione = 1;
    // Starts from the opposite of the configured polarisation, so that the initialisation has a
    // change to make.
    ordina("polarization vertical");
    SenzaDispositivoMast = core::False;
    platform::testing::ClockWatch watch;
    InizDispositivoMT(0, &finestra);
    EXPECT_TRUE(sim.send("stats").contains("polarization=horizontal"))
        << sim.send("stats").toStdString();
    // 0.5 s before the query and 2 s after the change.
    EXPECT_GE(watch.elapsedMs(), 2500);
    EXPECT_FALSE(finestra.windowIcon().isNull());

    // Already right: queried, nothing changed.
    azzeraTraffico();
    InizDispositivoMT(0, &finestra);
    const QList<QByteArray> comandi = ricevuti();
    // Just the commands that set a polarisation are ruled out, by their prefixes in the models'
    // dialects; a query may still appear in the traffic.
    for (const QByteArray& c : comandi)
        EXPECT_FALSE(c.startsWith("PH") || c.startsWith("PV") || c.startsWith("POL 0") ||
                     c.startsWith("POL 90"))
            << c.toStdString();
    EXPECT_EQ(FlagErroreDispositivoMT, 0);
}

// GoogleTest accepts letters, digits and underscores in these names, so the blanks must go:
// "MATURO MCU" becomes MATUROMCU and "FC06_1" becomes FC061. The results must also stay distinct
// from one another.
INSTANTIATE_TEST_SUITE_P(Models, RepliesTest, ::testing::ValuesIn(Modelli),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             QString nome = QString::fromLatin1(info.param);
                             nome.remove(QLatin1Char(' '));
                             nome.remove(QLatin1Char('_'));
                             return nome.toStdString();
                         });

// Blanks, tabs and line ends are skipped even between digits, so "1\t2\n3" reads as 123. Reading
// ends at the first character that cannot belong to a number: "0,5" gives 0. No number at the
// start, or one too large for 16 bits such as 99999999, also gives 0.
TEST(ReplyNumbers, TheNumberAtTheStartRoundedHalvesToEven) {
    const struct {
        const char* risposta;
        int16_t numero;
    } casi[] = {
        {"123\n", 123}, {"  -45  ", -45},    {"1\t2\n3", 123}, {"12.5", 12},
        {"13.5", 14},   {"E - D", 0},        {"", 0},          {"99999999", 0},
        {"1e3", 1000},  {"90\r\n     ", 90}, {"0,5", 0},       {"abc12", 0},
    };
    for (const auto& c : casi)
        EXPECT_EQ(NumeroRispostaMT(QString::fromLatin1(c.risposta)), c.numero) << c.risposta;
}

// The MaturoNCD table counts from -180, so 179 + 180 = 359, and -360 and -180 both give 0. The
// FC06 mast answers in tenths with halves going to even: 1235 is 123.5 and gives 124, 1225 is
// 122.5 and gives 122. These two models give 0 for an axis other than 0 and 1, while the MaturoMCU
// row passes its number through.
TEST(ReplyNumbers, PositionsInProgramUnits) {
    const struct {
        Controllore modello;
        int16_t letta;
        int16_t asse;
        int16_t posizione;
    } casi[] = {
        {Controllore::MaturoNCD, -360, 0, 0},  {Controllore::MaturoNCD, -180, 0, 0},
        {Controllore::MaturoNCD, 179, 0, 359}, {Controllore::MaturoNCD, 250, 1, 250},
        {Controllore::MaturoNCD, 5, 2, 0},     {Controllore::FC06, -180, 0, 0},
        {Controllore::FC06, 1234, 1, 123},     {Controllore::FC06, 1235, 1, 124},
        {Controllore::FC06, 1225, 1, 122},     {Controllore::FC06, 7, 3, 0},
        {Controllore::Emco2090, 45, 0, 45},    {Controllore::MaturoMCU, 7, 5, 7},
    };
    for (const auto& c : casi)
        EXPECT_EQ(ConvertiPosizioneMT(c.modello, c.letta, c.asse), c.posizione)
            << int(c.modello) << " " << c.letta << " axis " << c.asse;
}

// The same digit has opposite meanings: 1 means finished for the Emco2090 and still moving for the
// MaturoMCU. With no model chosen, a 1 is not taken as finished.
TEST(ReplyNumbers, BusyAndPolarisationMeanWhatEachModelSays) {
    EXPECT_EQ(MotoCompletoDaRispostaMT(Controllore::Emco2090, 1), 1);
    EXPECT_EQ(MotoCompletoDaRispostaMT(Controllore::MaturoMCU, 1), 0);
    EXPECT_EQ(MotoCompletoDaRispostaMT(Controllore::MaturoMCU, 0), 1);
    EXPECT_EQ(MotoCompletoDaRispostaMT(Controllore::FC06, 0), 1);
    EXPECT_EQ(MotoCompletoDaRispostaMT(Controllore::Nessuno, 1), 0);
    EXPECT_EQ(PolarizzazioneDaRispostaMT(Controllore::MaturoMCU, 1), 0);
    EXPECT_EQ(PolarizzazioneDaRispostaMT(Controllore::CO2000, 0), 1);
    EXPECT_EQ(PolarizzazioneDaRispostaMT(Controllore::Emco2090, 1), 1);
    EXPECT_EQ(PolarizzazioneDaRispostaMT(Controllore::FC06, 90), 0);
    EXPECT_EQ(PolarizzazioneDaRispostaMT(Controllore::FC06, 0), 1);
}

// Here a bad reply gives no value, where NumeroRispostaMT would give a 0 that looks like a real
// position. The range is checked after conversion and rounding, 0 to 359 for the table and 0 to
// 999 for the mast: FC06's 9996 is 999.6, rounds to 1000 and is refused.
TEST(ReplyNumbers, APositionOrStateIsANumberOfTheAxissRangeAndNothingElse) {
    const QString vuoto;
    const struct {
        QString risposta;
        Controllore c;
        int16_t asse;
        std::optional<int16_t> posizione;
        // The state is read without the model and accepts 0 or 1 after rounding, so ".6" is state
        // 1 while "2" is a position but no state.
        std::optional<int16_t> stato;
    } casi[] = {
        {QStringLiteral("90\n") + QString(47, QLatin1Char(' ')), Controllore::MaturoMCU, 0, 90, {}},
        {QStringLiteral("1\n"), Controllore::MaturoMCU, 0, 1, 1},
        {QStringLiteral(" \t0"), Controllore::Emco2090, 1, 0, 0},
        {QStringLiteral("359"), Controllore::Emco2090, 0, 359, {}},
        {QStringLiteral("360"), Controllore::Emco2090, 0, {}, {}},
        {QStringLiteral("999"), Controllore::Emco2090, 1, 999, {}},
        {QStringLiteral("1000"), Controllore::Emco2090, 1, {}, {}},
        {QStringLiteral("-1"), Controllore::Emco2090, 1, {}, {}},
        {QStringLiteral("+12.4"), Controllore::Emco2090, 1, 12, {}},
        {QStringLiteral(".6"), Controllore::Emco2090, 1, 1, 1},
        {QStringLiteral("-180"), Controllore::MaturoNCD, 0, 0, {}},
        {QStringLiteral("179"), Controllore::MaturoNCD, 0, 359, {}},
        {QStringLiteral("-360"), Controllore::MaturoNCD, 0, 0, {}},
        {QStringLiteral("-181"), Controllore::MaturoNCD, 0, {}, {}},
        {QStringLiteral("4000"), Controllore::FC06, 1, 400, {}},
        {QStringLiteral("9996"), Controllore::FC06, 1, {}, {}},
        {QString(300, QLatin1Char('7')), Controllore::MaturoFCU, 0, {}, {}},
        {QStringLiteral("32768"), Controllore::MaturoFCU, 1, {}, {}},
        {QStringLiteral("1e9"), Controllore::MaturoFCU, 1, {}, {}},
        {vuoto, Controllore::MaturoFCU, 0, {}, {}},
        {QString(50, QLatin1Char(' ')), Controllore::Emco2090, 0, {}, {}},
        {QStringLiteral("OK"), Controllore::CO2000, 0, {}, {}},
        {QStringLiteral("E - D"), Controllore::CO2000, 1, {}, {}},
        {QStringLiteral("-"), Controllore::Emco2090, 1, {}, {}},
        {QStringLiteral("2"), Controllore::MaturoMCU, 1, 2, {}},
    };
    for (const auto& c : casi) {
        // Cut to 20 characters because one of the replies is 300 digits long.
        SCOPED_TRACE(c.risposta.left(20).toStdString());
        EXPECT_EQ(PosizioneRispostaMT(c.c, c.risposta, c.asse), c.posizione);
        EXPECT_EQ(StatoRispostaMT(c.risposta), c.stato);
    }
    EXPECT_EQ(PosizioneRispostaMT(Controllore::Emco2090, QStringLiteral("5"), 2), std::nullopt)
        << "no third axis";
}

} // namespace
} // namespace masttable::testing
