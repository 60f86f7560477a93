#include "link/settings_readback.h"

#include "link/error_display.h"
#include "link/exchange.h"
#include "link/setting_commands.h"
#include "link/status_queries.h"
#include "link/transport.h"
#include "link/waits.h"

#include "core/globals.h"
#include "core/number_text.h"

#include <QtEndian>
#include <array>
#include <cstring>

namespace rxlink {

namespace {

/// Failed tries before the error frame shows.
constexpr int16_t RitentativiSilenziosi = 3;

bool Abortito() {
    return core::g::AbortRx != core::False;
}

} // namespace

QString LeggiPreselettoreRx(QWidget* form) {
    const QString chiave = QStringLiteral("APS=");
    InterrogazioneRx query;
    query.comando = QStringLiteral("#?APS*");
    query.etichetta = QStringLiteral("Read Preselector");
    query.accetta = [&chiave](const QString& r) { return !r.isEmpty() && r.contains(chiave); };
    const std::optional<QString> risposta = InterrogaRx(form, query);
    if (!risposta)
        return {};
    const qsizetype pos = risposta->indexOf(chiave);
    return core::Trim(risposta->mid(pos + chiave.size())).toUpper();
}

std::optional<int16_t> DecodificaRBWRx(const QString& risposta) {
    const QString chiave = risposta.contains(QLatin1String("AUTO")) ? QStringLiteral("RBW=AUTO")
                                                                    : QStringLiteral("RBW=MAN");
    // 1-based position of the key, 0 when absent: without it the code is read at position
    // length(key) + 1, one character before where a key at the start would put it.
    const qsizetype pos = risposta.indexOf(chiave) + 1;
    const QString testo = core::Trim(risposta.mid(pos + chiave.size(), 2));
    bool ok = false;
    const short codice = testo.toShort(&ok);
    if (!ok)
        return std::nullopt;
    return codice;
}

int16_t LeggiRBWRx(QWidget* form) {
    if (RBWInviato == core::False)
        return UltimoCodiceRBWRx;
    const QString etichetta = QStringLiteral("Read RBW");
    int16_t tentativi = 0;
    // A read that needed a retry may have met a receiver that lost its settings.
    bool travagliata = false;
    for (;;) {
        const QString risposta = InviaComandoRx(form, TimeOutStandardRx, "#?RBW *", true);
        const bool errore = risposta == RispostaErroreRx;
        if (!errore) {
            VisualizzaErroreRx(form, etichetta, false);
            if (const std::optional<int16_t> codice = DecodificaRBWRx(risposta)) {
                if (travagliata)
                    core::CallInstalled("AlzaRichiestaImpIniziale",
                                        statusHooks().AlzaRichiestaImpIniziale);
                return *codice;
            }
        }
        travagliata = true;
        if (tentativi < RitentativiSilenziosi && !Abortito()) {
            ++tentativi;
        } else if (Abortito()) {
            VisualizzaErroreRx(form, etichetta, false);
            return 0;
        } else {
            VisualizzaErroreRx(form, etichetta, true);
        }
        // A reply without a readable code leaves the rest of it in the input: drop it.
        if (!errore) {
            Delay(0.1f);
            SvuotaBufferRx();
        }
    }
}

int16_t ConvertiByteInInt(uint8_t basso, uint8_t alto) {
    return static_cast<int16_t>(static_cast<uint16_t>(alto << 8 | basso));
}

float ConvertiByteInSingle(const QByteArray& dati) {
    std::array<uchar, 4> byte{};
    std::memcpy(byte.data(), dati.constData(), std::min<size_t>(dati.size(), byte.size()));
    return qFromLittleEndian<float>(byte.data());
}

float Str2Flt(const QByteArray& dati) {
    // The same four bytes: no scratch file is needed to reinterpret them.
    return ConvertiByteInSingle(dati);
}

} // namespace rxlink
