// The common step of the setting procedures, the value texts of their commands and the
// preamplifier helpers.

#include "link/exchange.h"
#include "link/setting_commands.h"
#include "link/setting_commands_detail.h"
#include "link/vocabulary.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"

#include <QWidget>
#include <QtDebug>

namespace rxlink {

QString TestoInteroRx(int16_t n) {
    return core::StrInt(n);
}

QString TestoDecimaleRx(double x) {
    return core::CStrDbl(x);
}

QString TestoDecimaleSngRx(float x) {
    return core::CStrSng(x);
}

// TestoDecimaleRx limits the product to 15 significant digits, which keeps binary rounding noise
// from the multiplication out of the command.
QString TestoFreqRx(double freqMHz) {
    return TestoDecimaleRx(freqMHz * 1000.0) + QStringLiteral("e3");
}

// The range test comes before the table access, so a negative index never reaches TabOnOff.
std::optional<QString> ParolaOnOffRx(int16_t indice) {
    if (indice < 0 || indice >= static_cast<int16_t>(TabOnOff.size()))
        return std::nullopt;
    return QString(TabOnOff[indice]);
}

// An empty result means a bad index, which ImpostaPreAmpRx relies on to refuse the request. Low
// noise replaces only "ON": index 0 gives "OFF" whatever BassoRumore holds.
QString DetValorePreAmp(int16_t indice) {
    const std::optional<QString> parola = ParolaOnOffRx(indice);
    if (!parola)
        return {};
    const bool bassoRumoreTQ70 =
        core::g::IdentitaRxRec.ModelloTQ70 != core::False && core::g::ParComuniRec.BassoRumore != 0;
    if (bassoRumoreTQ70 && parola->toUpper() == QLatin1String("ON"))
        return QStringLiteral("LN");
    return *parola;
}

// The model test reads ModelloMisura, the model being measured, whereas DetValorePreAmp reads the
// identified receiver; the caption and the command word can therefore follow different models.
QString DetCaptionLowNoise(int16_t corto, int16_t sempre) {
    const auto& par = core::g::ParComuniRec;
    if (sempre != 1 && par.ModelloMisura != ModelloMisuraTQ70)
        return {};
    if (par.BassoRumore != 0)
        return corto != 0 ? QStringLiteral("L. Noise") : QStringLiteral("Low Noise");
    return corto != 0 ? QStringLiteral("L. Dist.") : QStringLiteral("Low Distortion");
}

namespace detail {

void InviaImpostazione(QWidget* form, const QString& comando, const QString& etichetta,
                       const QString& token0, const QString& token1, bool svuotaPrima) {
    InviaComandoSetRx(Finestra(form), comando, etichetta, {token0, token1}, svuotaPrima);
}

// Returns void so that a procedure can log and leave in one return statement.
void ValoreFuoriTabella(const char* procedura, long long valore) {
    qWarning("%s: value %lld is outside its table; nothing sent", procedura, valore);
}

QWidget* Finestra(QWidget* form) {
    return form != nullptr ? form : core::mainwin::Window();
}

bool RxTQ() {
    const auto& id = core::g::IdentitaRxRec;
    return id.ModelloTQ60 != core::False || id.ModelloTQ70 != core::False;
}

bool RxOEM() {
    return core::g::IdentitaRxRec.TipoOEM >= 1;
}

bool RxLT52() {
    return core::g::IdentitaRxRec.ModelloLT52 != core::False;
}

// True means the caller must store its value in ParSweepTQ instead of sending it, as
// ImpostaPulseLimRx does.
bool TQInTabSweep(int16_t tab) {
    return RxTQ() && tab == core::mainwin::TabSweep;
}

} // namespace detail
} // namespace rxlink
