/*
 * Turns the text of a controller's reply into a position, a polarisation or a motion state. The
 * lenient reader gives 0 for text without a number, while the strict one gives nothing, and the
 * position and state readers build on the strict one so that a garbled reply cannot pass as a real
 * 0. The conversions per model come after the reading and work on plain numbers.
 */
#include "masttable/driver/reply_numbers.h"

#include "core/number_text.h"

#include <QtDebug>
#include <cstdlib>

namespace masttable {

int16_t NumeroRispostaMT(const QString& risposta) {
    const std::optional<int16_t> numero = core::CInt(core::Val(risposta));
    if (!numero) {
        qWarning() << "A positioner reply out of range reads as 0:" << risposta.left(60);
        return 0;
    }
    return *numero;
}

std::optional<int16_t> NumeroValidoRispostaMT(const QString& risposta) {
    // This scan only decides whether a number is there; the value comes from the whole text
    // afterwards. For "- .7" it passes the sign, the blank and the point, stops on the 7 and
    // accepts.
    qsizetype i = 0;
    const auto salta = [&] {
        while (i < risposta.size() &&
               (risposta[i] == u' ' || risposta[i] == u'\t' || risposta[i] == u'\n'))
            ++i;
    };
    salta();
    if (i < risposta.size() && (risposta[i] == u'+' || risposta[i] == u'-')) {
        ++i;
        salta();
    }
    if (i < risposta.size() && risposta[i] == u'.') {
        ++i;
        salta();
    }
    if (i >= risposta.size() || risposta[i] < u'0' || risposta[i] > u'9')
        return std::nullopt;
    return core::CInt(core::Val(risposta));
}

std::optional<int16_t> PosizioneRispostaMT(Controllore c, const QString& risposta, int16_t asse) {
    const std::optional<int16_t> numero = NumeroValidoRispostaMT(risposta);
    if (!numero || (asse != 0 && asse != 1))
        return std::nullopt;
    // The range is tested after the conversion, because raw values may be negative: an FC06
    // turntable reply of -180 becomes 0 and passes, one of 180 becomes 360 and gives nothing.
    const int16_t posizione = ConvertiPosizioneMT(c, *numero, asse);
    const int16_t massimo = asse == 0 ? MaxPosizioneTableMT : MaxPosizioneMastMT;
    if (posizione < 0 || posizione > massimo)
        return std::nullopt;
    return posizione;
}

std::optional<int16_t> StatoRispostaMT(const QString& risposta) {
    const std::optional<int16_t> numero = NumeroValidoRispostaMT(risposta);
    if (!numero || (*numero != 0 && *numero != 1))
        return std::nullopt;
    return numero;
}

int16_t ConvertiPosizioneMT(Controllore c, int16_t posizione, int16_t asse) {
    if (c == Controllore::FC06) {
        if (asse == 0)
            return int16_t(posizione + 180);
        // Halves go to the even number: 1245 mm gives 124 cm, 1255 mm gives 126 cm.
        if (asse == 1)
            return int16_t(core::RoundHalfEven(posizione / 10.0));
        return 0;
    }
    if (c == Controllore::MaturoNCD) {
        // Without its own case -360 would become -180, which the range test of a position reply
        // rejects.
        if (asse == 0)
            return posizione == -360 ? int16_t(0) : int16_t(posizione + 180);
        if (asse == 1)
            return posizione;
        return 0;
    }
    return posizione;
}

int16_t PolarizzazioneDaRispostaMT(Controllore c, int16_t numero) {
    switch (c) {
    case Controllore::Emco2090:
        return numero;
    case Controllore::FC06:
        return numero == 0 ? int16_t(1) : int16_t(0);
    default:
        return int16_t(std::abs(numero - 1));
    }
}

int16_t MotoCompletoDaRispostaMT(Controllore c, int16_t numero) {
    switch (c) {
    case Controllore::Nessuno:
        return 0;
    case Controllore::Emco2090:
        return numero;
    default:
        // Swaps the two states: 1 (moving) gives 0, 0 gives 1. Other numbers are not reduced to 0
        // or 1, so the number should have passed `StatoRispostaMT` first.
        return int16_t(std::abs(numero - 1));
    }
}

} // namespace masttable
