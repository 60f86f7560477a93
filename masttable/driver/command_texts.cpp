/*
 * Builds the text of one positioner command without sending anything. `TestoComandoMT` picks the
 * model's family, and that family's function turns the command into text with its own number form,
 * units and terminator. An empty result means that there is nothing to send for that model or
 * axis. `AsseSelezionato` names the axis that has to be selected first, since most texts do not
 * carry it themselves.
 */
#include "masttable/driver/command_texts.h"

#include "core/number_text.h"

namespace masttable {

namespace {

const QString LF(QChar(10));
// A string of one character, not an empty one: code that stops at the first NUL would lose this
// terminator.
const QString NUL(QChar(0));

/// The terminator of the Maturo and CO commands; the 2090 and the FC06_1 have none.
QString terminatore(Controllore c) {
    if (c == Controllore::MaturoFCU)
        return NUL;
    return LF;
}

QString testo2090(ComandoMT comando, int16_t valore) {
    switch (comando) {
    case ComandoMT::Stop:
        return QStringLiteral("ST");
    case ComandoMT::MuoviTable:
    case ComandoMT::MuoviMast:
        // `TestoS` brings its own sign blank, so 90 gives "TG  90; SK;*OPC" with two blanks after
        // TG. The closing *OPC is what the `Busy` query *OPC? refers to.
        return "TG " + TestoS(valore) + "; SK;*OPC";
    case ComandoMT::Posizione:
        return QStringLiteral("CP?");
    case ComandoMT::LeggiPol:
        return QStringLiteral("P?");
    case ComandoMT::PolVert:
        return QStringLiteral("PV");
    case ComandoMT::PolOriz:
        return QStringLiteral("PH");
    case ComandoMT::Busy:
        return QStringLiteral("*OPC?");
    case ComandoMT::LimiteInf:
        return QStringLiteral("LL?");
    case ComandoMT::LimiteSup:
        return QStringLiteral("UL?");
    }
    return {};
}

/// The Maturo texts (MCU, SCU, NCD, FCU) and the CO's, which share them but for the turntable
/// limits.
QString testoMaturoCO(Controllore c, ComandoMT comando, int16_t valore, int16_t asse) {
    const QString fine = terminatore(c);
    switch (comando) {
    case ComandoMT::Stop:
        return "ST" + fine;
    case ComandoMT::MuoviTable:
        // The NCD takes angles of -180..+179.
        return "LD " + TestoF(c == Controllore::MaturoNCD ? valore - 180 : valore) + " DG NP GO" +
               fine;
    case ComandoMT::MuoviMast:
        return "LD " + TestoF(valore) + " CM NP GO" + fine;
    case ComandoMT::Posizione:
        return "CP" + fine;
    case ComandoMT::LeggiPol:
        return c == Controllore::MaturoSCU ? QString() : "P?" + fine;
    case ComandoMT::PolVert:
        return c == Controllore::MaturoSCU ? QString() : "PV" + fine;
    case ComandoMT::PolOriz:
        return c == Controllore::MaturoSCU ? QString() : "PH" + fine;
    case ComandoMT::Busy:
        return "BU" + fine;
    case ComandoMT::LimiteInf:
    case ComandoMT::LimiteSup: {
        const bool inf = comando == ComandoMT::LimiteInf;
        // The other models use LL and UL for both axes and depend on the axis selected beforehand.
        // The CO has its own pair for the turntable, CL and WL, and keeps LL and UL for the mast.
        if (!ControlloreCO(c))
            return (inf ? "LL" : "UL") + fine;
        if (asse == 0)
            return (inf ? "CL" : "WL") + fine;
        if (asse == 1)
            return (inf ? "LL" : "UL") + fine;
        return {};
    }
    }
    return {};
}

QString testoFC06(ComandoMT comando, int16_t valore, int16_t asse, int16_t polarizzazione) {
    // Only the mast's limit queries use this prefix: polarisation 0 asks for LIM2, any other value
    // for LIM1.
    const QString limite = polarizzazione == 0 ? QStringLiteral("POS:LIM2:") : "POS:LIM1:";
    switch (comando) {
    case ComandoMT::Stop:
        return QStringLiteral("ABOR");
    case ComandoMT::MuoviTable:
        // The angle is shifted by half a turn here too: 90 gives "POS:ANGL -90" and 270 gives
        // "POS:ANGL 90".
        return "POS:ANGL " + TestoI(valore - 180);
    case ComandoMT::MuoviMast:
        // The FC06_1 takes heights in mm.
        return "POS " + TestoI(valore * 10);
    case ComandoMT::Posizione:
        // Position and limit queries name the axis in their own text, so an axis other than 0 or 1
        // has no query and gives an empty string.
        return asse == 0 ? QStringLiteral("POS:ANGL?") : asse == 1 ? "POS?" : QString();
    case ComandoMT::LeggiPol:
        return QStringLiteral("POL?");
    case ComandoMT::PolVert:
        return QStringLiteral("POL 90");
    case ComandoMT::PolOriz:
        return QStringLiteral("POL 0");
    case ComandoMT::Busy:
        return QStringLiteral("*BUSY?");
    case ComandoMT::LimiteInf:
        return asse == 0   ? QStringLiteral("POS:ANGL:LIM:LOW?")
               : asse == 1 ? limite + "LOW?"
                           : QString();
    case ComandoMT::LimiteSup:
        return asse == 0   ? QStringLiteral("POS:ANGL:LIM:HIGH?")
               : asse == 1 ? limite + "HIGH?"
                           : QString();
    }
    return {};
}

} // namespace

QString TestoS(int valore) {
    return core::StrNumInt(valore);
}

QString TestoF(int valore) {
    return core::NormalizzaSepDec(core::Format(valore, QStringLiteral("000.0")));
}

QString TestoI(int valore) {
    return core::StrInt(valore);
}

QString TestoComandoMT(Controllore c, ComandoMT comando, int16_t valore, int16_t asse,
                       int16_t polarizzazione) {
    switch (c) {
    case Controllore::Nessuno:
        return {};
    case Controllore::Emco2090:
        return testo2090(comando, valore);
    case Controllore::FC06:
        return testoFC06(comando, valore, asse, polarizzazione);
    // Takes the Maturo models and the CO together; a model added to `Controllore` would also land
    // here unless it gets its own case.
    default:
        return testoMaturoCO(c, comando, valore, asse);
    }
}

int16_t AsseSelezionato(ComandoMT comando, int16_t asse) {
    switch (comando) {
    case ComandoMT::MuoviTable:
        return 0;
    case ComandoMT::MuoviMast:
    case ComandoMT::LeggiPol:
    case ComandoMT::PolVert:
    case ComandoMT::PolOriz:
        return 1;
    default:
        return asse;
    }
}

} // namespace masttable
