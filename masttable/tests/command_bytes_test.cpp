// Every command of each model, with its select, terminator and number forms, as the positioner
// emulator receives it: on its simulated GPIB bus, or over TCP for the MATURO FCU.

#include "core/globals.h"
#include "masttable/driver/commands.h"
#include "masttable/driver/gpib_link.h"
#include "masttable/tests/positioner_fixture.h"

#include <QLocale>
#include <functional>

namespace masttable::testing {
namespace {

// Sends driver commands to an emulated positioner and compares the messages that arrive, byte for
// byte. Except for the MOCK test, each test hands esegui a model name and a list of cases; esegui
// starts the emulator, opens the GPIB devices where the model has them and runs the cases in order
// on that one session. A case builds its text with the driver's DetComando functions and sends it
// through invia or chiedi. The builders follow the model in ParComuniRec, so the texts are built
// inside the case actions, after the model is set, and not while the list is made.
struct Messaggio {
    QByteArray canale;
    QByteArray byte;
    // The list comparison in esegui rests on this: two messages match when the channel and all the
    // bytes agree, terminators included.
    bool operator==(const Messaggio&) const = default;
};

// GoogleTest finds this through argument-dependent lookup when a comparison fails, so a mismatch
// reads as channel and bytes.
void PrintTo(const Messaggio& m, std::ostream* os) {
    *os << m.canale.toStdString() << ' ';
    ::PrintTo(m.byte, os);
}

// One row of a test. The name just labels failures; the expected list is everything the emulator
// should receive for the action, in order, selects and polls included.
struct Caso {
    const char* nome;
    std::function<void()> atto;
    QList<Messaggio> attesi;
};

/// Sends a built text to the axis, as the callers do.
void invia(const QString& testo, int16_t asse) {
    // The axis, 0 for the turntable and 1 for the mast, picks the configured address and is passed
    // on as well, because the select sent ahead of a command differs by axis.
    InviaComandoMT(testo, core::g::ParComuniRec.IndirizzoGPIB[size_t(asse)], asse);
}
/// Sends it and reads its reply.
void chiedi(const QString& testo, int16_t asse) {
    invia(testo, asse);
    // The reply's content is not looked at here; a failed exchange would show in the error flag
    // that esegui checks after the case.
    LeggiRispostaMT(asse);
}

class CommandBytesTest : public PositionerTest {
protected:
    void esegui(const char* modello, const QList<Caso>& casi) {
        // Comes first, since the branch below and the command builders read the model code from
        // the record.
        avvia(modello);
        // The FCU talks over TCP and has no GPIB device to open. The other models all get the same
        // two calls, even those whose traffic is expected on gpib:7.
        if (core::g::ParComuniRec.ModelloMT != CodiceModello("MATURO FCU")) {
            // A failed ASSERT leaves esegui but not the calling test, so no case runs while the
            // caller's own clean-up lines still do, as the locale test needs.
            ASSERT_EQ(ApriDispositivoMT(4, 0), 1);
            ASSERT_EQ(ApriDispositivoMT(5, 1), 1);
        }
        for (const Caso& caso : casi) {
            // Drops the messages of the start, the opens and the previous case, so that the log
            // holds this case alone.
            azzeraTraffico();
            caso.atto();
            // Reading the log straight after the send could find it incomplete. The result of the
            // wait is not used: a shortfall shows up in the list comparison.
            sim.waitForReceived(caso.attesi.size(), {}, 2000);
            QList<Messaggio> visti;
            // Keeps the messages in the order logged, so a select arriving after its command fails
            // just as a missing one does.
            for (const possim::testing::Traffic& t : sim.traffic())
                if (t.kind == "received")
                    visti.append({t.channel, t.bytes});
            // EXPECT rather than ASSERT, so one failing case does not hide the results of those
            // after it.
            EXPECT_EQ(visti, caso.attesi) << modello << ": " << caso.nome;
            // Matching bytes do not prove that the driver was content with the exchange, so its
            // error flag must be 0 as well.
            EXPECT_EQ(FlagErroreDispositivoMT, 0) << modello << ": " << caso.nome;
        }
    }
};

const QByteArray T4 = "gpib:4";
const QByteArray T5 = "gpib:5";
// Both axes of a single-address model share this channel, so the select message is what tells them
// apart.
const QByteArray G7 = "gpib:7";

// With one address per axis there is no select: each case is a single message without terminator,
// and the channel alone shows which axis received it.
TEST_F(CommandBytesTest, Emco2090) {
    esegui(
        "EMCO 2090",
        {
            {"stop table", [] { invia(DetComandoStopMT(0), 0); }, {{T4, "ST"}}},
            {"stop mast", [] { invia(DetComandoStopMT(1), 1); }, {{T5, "ST"}}},
            // S(45) keeps a blank for the sign: two blanks after TG.
            {"table to 45", [] { invia(DetComandoMoveTableMT(45), 0); }, {{T4, "TG  45; SK;*OPC"}}},
            {"mast to 150",
             [] { invia(DetComandoMoveMastMT(150), 1); },
             {{T5, "TG  150; SK;*OPC"}}},
            {"position", [] { chiedi(DetComandoPosizioneMT(0), 0); }, {{T4, "CP?"}}},
            {"polarisation", [] { chiedi(DetComandoLeggiPolMT(), 1); }, {{T5, "P?"}}},
            {"vertical", [] { invia(DetComandoPolVertMT(), 1); }, {{T5, "PV"}}},
            {"horizontal", [] { invia(DetComandoPolOrizMT(), 1); }, {{T5, "PH"}}},
            {"busy", [] { chiedi(DetComandoBusyMT(1), 1); }, {{T5, "*OPC?"}}},
            {"lower", [] { chiedi(DetComandoLimiteInfMT(0), 0); }, {{T4, "LL?"}}},
            {"upper", [] { chiedi(DetComandoLimiteSupMT(1), 1); }, {{T5, "UL?"}}},
        });
}

// Cases common to the GPIB models MCU, SCU and NCD: a select, then the command, each ending in a
// line feed. The digit in the select runs opposite to the axis index: axis 0 gives LD 1 DV and
// axis 1 gives LD 0 DV. Turntable moves are left to the tests because the NCD writes angles
// differently from the MCU.
QList<Caso> casiMaturoGpib() {
    return {
        {"stop table", [] { invia(DetComandoStopMT(0), 0); }, {{G7, "LD 1 DV\n"}, {G7, "ST\n"}}},
        {"stop mast", [] { invia(DetComandoStopMT(1), 1); }, {{G7, "LD 0 DV\n"}, {G7, "ST\n"}}},
        {"mast to 150",
         [] { invia(DetComandoMoveMastMT(150), 1); },
         {{G7, "LD 0 DV\n"}, {G7, "LD 150.0 CM NP GO\n"}}},
        {"position",
         [] { chiedi(DetComandoPosizioneMT(1), 1); },
         {{G7, "LD 0 DV\n"}, {G7, "CP\n"}}},
        {"busy", [] { chiedi(DetComandoBusyMT(0), 0); }, {{G7, "LD 1 DV\n"}, {G7, "BU\n"}}},
        {"lower", [] { chiedi(DetComandoLimiteInfMT(0), 0); }, {{G7, "LD 1 DV\n"}, {G7, "LL\n"}}},
        {"upper", [] { chiedi(DetComandoLimiteSupMT(1), 1); }, {{G7, "LD 0 DV\n"}, {G7, "UL\n"}}},
    };
}

// Kept apart from the common cases because the SCU gives empty texts here. All three address axis
// 1, so the mast is selected first.
QList<Caso> casiPolarizzazioneMaturo() {
    return {
        {"polarisation",
         [] { chiedi(DetComandoLeggiPolMT(), 1); },
         {{G7, "LD 0 DV\n"}, {G7, "P?\n"}}},
        {"vertical", [] { invia(DetComandoPolVertMT(), 1); }, {{G7, "LD 0 DV\n"}, {G7, "PV\n"}}},
        {"horizontal", [] { invia(DetComandoPolOrizMT(), 1); }, {{G7, "LD 0 DV\n"}, {G7, "PH\n"}}},
    };
}

TEST_F(CommandBytesTest, MaturoMCU) {
    QList<Caso> casi = casiMaturoGpib() + casiPolarizzazioneMaturo();
    // The angle goes out unshifted, padded to three digits with one decimal: 90 becomes 090.0.
    casi.append({"table to 90",
                 [] { invia(DetComandoMoveTableMT(90), 0); },
                 {{G7, "LD 1 DV\n"}, {G7, "LD 090.0 DG NP GO\n"}}});
    esegui("MATURO MCU", casi);
}

// The polarisation case uses invia and not chiedi, since an empty text asks for no reply.
TEST_F(CommandBytesTest, MaturoSCUHasNoPolarisation) {
    // The empty text still goes out; nothing is selected for it.
    esegui("MATURO SCU",
           casiMaturoGpib() +
               QList<Caso>{
                   {"polarisation", [] { invia(DetComandoLeggiPolMT(), 1); }, {{G7, ""}}},
                   {"vertical", [] { invia(DetComandoPolVertMT(), 1); }, {{G7, ""}}},
                   {"horizontal", [] { invia(DetComandoPolOrizMT(), 1); }, {{G7, ""}}},
               });
}

// The angle sent is the target less 180: 0 gives -180.0 and 270 gives 090.0, the same bytes the
// MCU gets for 90. The padding to three digits does not count the sign.
TEST_F(CommandBytesTest, MaturoNCDTakesAnglesFromMinus180) {
    esegui("MATURO NCD", casiMaturoGpib() + casiPolarizzazioneMaturo() +
                             QList<Caso>{
                                 {"table to 0",
                                  [] { invia(DetComandoMoveTableMT(0), 0); },
                                  {{G7, "LD 1 DV\n"}, {G7, "LD -180.0 DG NP GO\n"}}},
                                 {"table to 270",
                                  [] { invia(DetComandoMoveTableMT(270), 0); },
                                  {{G7, "LD 1 DV\n"}, {G7, "LD 090.0 DG NP GO\n"}}},
                             });
}

// Each command is three messages, each literal ending in a NUL where the GPIB models have a line
// feed. The lists hold a single *IDN? per command, so the emulator has to answer the first poll.
// The select is still sent although the connection already tells the axis.
TEST_F(CommandBytesTest, MaturoFCUOverTheAxissConnection) {
    const QByteArray T = "tcp:table";
    const QByteArray M = "tcp:mast";
    // The select goes over the axis's own connection and polls "*IDN?" until it answers.
    esegui("MATURO FCU",
           {
               {"stop table",
                [] { invia(DetComandoStopMT(0), 0); },
                {{T, B("LD 1 DV\0")}, {T, B("*IDN?\0")}, {T, B("ST\0")}}},
               {"mast to 150",
                [] { invia(DetComandoMoveMastMT(150), 1); },
                {{M, B("LD 0 DV\0")}, {M, B("*IDN?\0")}, {M, B("LD 150.0 CM NP GO\0")}}},
               {"table to 90",
                [] { invia(DetComandoMoveTableMT(90), 0); },
                {{T, B("LD 1 DV\0")}, {T, B("*IDN?\0")}, {T, B("LD 090.0 DG NP GO\0")}}},
               {"position",
                [] { chiedi(DetComandoPosizioneMT(0), 0); },
                {{T, B("LD 1 DV\0")}, {T, B("*IDN?\0")}, {T, B("CP\0")}}},
               {"polarisation",
                [] { chiedi(DetComandoLeggiPolMT(), 1); },
                {{M, B("LD 0 DV\0")}, {M, B("*IDN?\0")}, {M, B("P?\0")}}},
               {"vertical",
                [] { invia(DetComandoPolVertMT(), 1); },
                {{M, B("LD 0 DV\0")}, {M, B("*IDN?\0")}, {M, B("PV\0")}}},
               {"horizontal",
                [] { invia(DetComandoPolOrizMT(), 1); },
                {{M, B("LD 0 DV\0")}, {M, B("*IDN?\0")}, {M, B("PH\0")}}},
               {"busy",
                [] { chiedi(DetComandoBusyMT(1), 1); },
                {{M, B("LD 0 DV\0")}, {M, B("*IDN?\0")}, {M, B("BU\0")}}},
               {"lower",
                [] { chiedi(DetComandoLimiteInfMT(1), 1); },
                {{M, B("LD 0 DV\0")}, {M, B("*IDN?\0")}, {M, B("LL\0")}}},
               {"upper",
                [] { chiedi(DetComandoLimiteSupMT(0), 0); },
                {{T, B("LD 1 DV\0")}, {T, B("*IDN?\0")}, {T, B("UL\0")}}},
           });
}

// The two CO models differ just in their select messages, so these are the parameters; the
// commands and their line feeds are shared.
QList<Caso> casiCO(const QByteArray& tavola, const QByteArray& mast) {
    return {
        {"stop table", [] { invia(DetComandoStopMT(0), 0); }, {{G7, tavola}, {G7, "ST\n"}}},
        {"table to 90",
         [] { invia(DetComandoMoveTableMT(90), 0); },
         {{G7, tavola}, {G7, "LD 090.0 DG NP GO\n"}}},
        {"mast to 150",
         [] { invia(DetComandoMoveMastMT(150), 1); },
         {{G7, mast}, {G7, "LD 150.0 CM NP GO\n"}}},
        {"position", [] { chiedi(DetComandoPosizioneMT(1), 1); }, {{G7, mast}, {G7, "CP\n"}}},
        {"polarisation", [] { chiedi(DetComandoLeggiPolMT(), 1); }, {{G7, mast}, {G7, "P?\n"}}},
        {"vertical", [] { invia(DetComandoPolVertMT(), 1); }, {{G7, mast}, {G7, "PV\n"}}},
        {"horizontal", [] { invia(DetComandoPolOrizMT(), 1); }, {{G7, mast}, {G7, "PH\n"}}},
        {"busy", [] { chiedi(DetComandoBusyMT(0), 0); }, {{G7, tavola}, {G7, "BU\n"}}},
        // The turntable's limits are CL and WL.
        {"table lower", [] { chiedi(DetComandoLimiteInfMT(0), 0); }, {{G7, tavola}, {G7, "CL\n"}}},
        {"table upper", [] { chiedi(DetComandoLimiteSupMT(0), 0); }, {{G7, tavola}, {G7, "WL\n"}}},
        {"mast lower", [] { chiedi(DetComandoLimiteInfMT(1), 1); }, {{G7, mast}, {G7, "LL\n"}}},
        {"mast upper", [] { chiedi(DetComandoLimiteSupMT(1), 1); }, {{G7, mast}, {G7, "UL\n"}}},
    };
}

TEST_F(CommandBytesTest, CO2000) {
    esegui("CO2000", casiCO("LD 1 DV\n", "LD 0 DV\n"));
}

// Selects by the names DT1 and MA1, where the CO2000 uses the digits 1 and 0.
TEST_F(CommandBytesTest, CO3000) {
    esegui("CO3000", casiCO("LD DT1 DV\n", "LD MA1 DV\n"));
}

// The mast height goes out in tenths of a centimetre, 150 as 1500, and the turntable angle less
// 180, 0 as -180. Of all these messages, only the mast select ends in a line feed.
TEST_F(CommandBytesTest, FC06) {
    const QByteArray tt = "INST:SEL TTAB"; // no terminator
    const QByteArray ant = "INST:SEL ANT\n";
    // Makes the action for a mast limit query, which depends on the polarisation: 0 (vertical)
    // asks LIM2 and 1 (horizontal) asks LIM1. The inner lambda captures by value because it runs
    // after limiti has returned.
    const auto limiti = [](int16_t polarizzazione, bool inferiore) {
        return [=] {
            // Set before the text is built, since the builder reads the field at that moment.
            core::g::ParComuniRec.Polarizzazione = polarizzazione;
            chiedi(inferiore ? DetComandoLimiteInfMT(1) : DetComandoLimiteSupMT(1), 1);
        };
    };
    esegui(
        "FC06_1",
        {
            {"stop table", [] { invia(DetComandoStopMT(0), 0); }, {{G7, tt}, {G7, "ABOR"}}},
            {"table to 0",
             [] { invia(DetComandoMoveTableMT(0), 0); },
             {{G7, tt}, {G7, "POS:ANGL -180"}}},
            {"mast to 150",
             [] { invia(DetComandoMoveMastMT(150), 1); },
             {{G7, ant}, {G7, "POS 1500"}}},
            {"table position",
             [] { chiedi(DetComandoPosizioneMT(0), 0); },
             {{G7, tt}, {G7, "POS:ANGL?"}}},
            {"mast position",
             [] { chiedi(DetComandoPosizioneMT(1), 1); },
             {{G7, ant}, {G7, "POS?"}}},
            {"polarisation", [] { chiedi(DetComandoLeggiPolMT(), 1); }, {{G7, ant}, {G7, "POL?"}}},
            {"vertical", [] { invia(DetComandoPolVertMT(), 1); }, {{G7, ant}, {G7, "POL 90"}}},
            {"horizontal", [] { invia(DetComandoPolOrizMT(), 1); }, {{G7, ant}, {G7, "POL 0"}}},
            {"busy", [] { chiedi(DetComandoBusyMT(0), 0); }, {{G7, tt}, {G7, "*BUSY?"}}},
            {"table lower",
             [] { chiedi(DetComandoLimiteInfMT(0), 0); },
             {{G7, tt}, {G7, "POS:ANGL:LIM:LOW?"}}},
            {"table upper",
             [] { chiedi(DetComandoLimiteSupMT(0), 0); },
             {{G7, tt}, {G7, "POS:ANGL:LIM:HIGH?"}}},
            {"mast lower vertical", limiti(0, true), {{G7, ant}, {G7, "POS:LIM2:LOW?"}}},
            {"mast upper vertical", limiti(0, false), {{G7, ant}, {G7, "POS:LIM2:HIGH?"}}},
            {"mast lower horizontal", limiti(1, true), {{G7, ant}, {G7, "POS:LIM1:LOW?"}}},
            {"mast upper horizontal", limiti(1, false), {{G7, ant}, {G7, "POS:LIM1:HIGH?"}}},
        });
}

TEST_F(CommandBytesTest, TheNumbersCarryAPointUnderACommaLocale) {
    // A default-constructed QLocale is the current default, kept here to be put back at the end.
    const QLocale prima;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The C library has a numeric locale of its own besides Qt's. A number formatted through
    // either could come out as 150,0 and the device would get a comma.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    esegui("MATURO MCU", {{"mast to 150",
                           [] { invia(DetComandoMoveMastMT(150), 1); },
                           {{G7, "LD 0 DV\n"}, {G7, "LD 150.0 CM NP GO\n"}}},
                          {"table to 359",
                           [] { invia(DetComandoMoveTableMT(359), 0); },
                           {{G7, "LD 1 DV\n"}, {G7, "LD 359.0 DG NP GO\n"}}}});
    // Both settings hold for the whole process and would reach the tests that run later.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(prima);
}

TEST_F(CommandBytesTest, MockSendsEmptyTextsAndSelectsNothing) {
    // Written straight into the record, with no emulator started: this test looks at the builders'
    // texts alone. It must precede the list, which is built for the model then set.
    core::g::ParComuniRec.ModelloMT = CodiceModello("MOCK");
    for (const QString& testo :
         {DetComandoStopMT(0), DetComandoMoveTableMT(10), DetComandoMoveMastMT(100),
          DetComandoPosizioneMT(1), DetComandoLeggiPolMT(), DetComandoPolVertMT(),
          DetComandoPolOrizMT(), DetComandoBusyMT(0), DetComandoLimiteInfMT(1),
          DetComandoLimiteSupMT(0)})
        EXPECT_TRUE(testo.isEmpty());
}

} // namespace
} // namespace masttable::testing
