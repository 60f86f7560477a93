/*
 * Repairs the positioner settings read from storage: model codes, swings, travel limits, network
 * endpoints and the limit name. Most routines correct values through reference arguments and leave
 * storing to the caller, while the swing routines work directly on g::ParComuniRec. The swing
 * check reads the upper travel limits from that record as they stand, so those should be corrected
 * first.
 */
#include "core/positioner_fields.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "platform/file_names.h"

#include <QFileInfo>
#include <cstdlib>
#include <limits>

namespace core {

namespace {

constexpr int LunghezzaNomeLimitMT = 60;
constexpr int32_t PortaMax = 65535;
constexpr int16_t OttettoMax = 255;

// Points into the global record, so a write through the result changes the settings at once. Both
// swing accessors use it and must handle nullptr for an unknown index.
int16_t* campoSwing(int16_t indice) {
    auto& par = g::ParComuniRec;
    switch (indice) {
    case 0:
        return &par.SwingMaxTavola;
    case 1:
        return &par.SwingPassoTavola;
    case 2:
        return &par.SwingMaxMast;
    case 3:
        return &par.SwingPassoMast;
    default:
        return nullptr;
    }
}

/// One renumbering: the codes of the older numbering below `sopra` keep their position, those
/// behind the inserted model move up by one; then the numbering base moves up by 50.
int shiftNumbering(int codice, int limite, int sopra) {
    // A code at or above limite already belongs to a later numbering and passes through.
    if (codice >= limite)
        return codice;
    if (codice > sopra)
        ++codice;
    return codice + 50;
}

} // namespace

// The steps run from the oldest numbering to the newest, each taking the result of the one before.
// Code 3 becomes 54, then 105, then 156; code 53 skips the first step and becomes 103, then 153.
void ConvertiIndiceDeviceMT(int16_t& codice) {
    int c = codice;
    c = shiftNumbering(c, 50, 2);
    c = shiftNumbering(c, 100, 53);
    c = shiftNumbering(c, 150, 104);
    // With nine models the last code is 150 + 9 - 1 = 158.
    const int ultimo = BaseIndiceDeviceMT + int(ListaModelliMT.size()) - 1;
    codice = static_cast<int16_t>(MaxVar(MinVar(c, ultimo), int(BaseIndiceDeviceMT)));
}

int16_t LeggiSwingMT(int16_t indice) {
    const int16_t* campo = campoSwing(indice);
    return campo ? *campo : int16_t(0);
}

// Stores the value unchecked; the limits are applied by ControllaSwingMT.
void ImpSwingMT(int16_t indice, int16_t valore) {
    if (int16_t* campo = campoSwing(indice))
        *campo = valore;
}

void CorreggiPassoMT(int16_t& valore) {
    if (valore == 1)
        valore = 0;
    else if (valore == 2)
        valore = 3;
}

void ControllaSwingMT(int16_t indice, int16_t& maxSwing, int16_t& passo) {
    // Returns before the arguments or the record are touched.
    if (indice < 0 || indice > 3)
        return;
    auto& par = g::ParComuniRec;
    if (passo > maxSwing)
        passo = maxSwing;
    const bool tavola = indice <= 1;
    const int16_t corsaMax = tavola ? par.LimiteTavola2 : par.LimiteMast2;
    if (maxSwing > corsaMax)
        maxSwing = corsaMax;
    // Repeated because the travel limit may just have lowered the swing: with a limit of 180,
    // swing 300 and step 250 both end at 180.
    if (passo > maxSwing)
        passo = maxSwing;
    if (tavola) {
        par.SwingMaxTavola = maxSwing;
        par.SwingPassoTavola = passo;
    } else {
        par.SwingMaxMast = maxSwing;
        par.SwingPassoMast = passo;
    }
}

void CorreggiCorsaMT(int16_t& limite1, int16_t& limite2, int16_t massimo) {
    // Only reversed limits are reset; equal ones pass through with width 0.
    if (limite2 < limite1) {
        limite1 = 0;
        limite2 = massimo;
        return;
    }
    const int ampiezza = limite2 - limite1;
    if (ampiezza == 1 || ampiezza == 2) {
        // Expects limits already within 0..massimo. With massimo 359, 10..11 becomes 10..13, while
        // 357..358 has no room above and becomes 355..358.
        if (limite1 + 3 <= massimo)
            limite2 = static_cast<int16_t>(limite1 + 3);
        else
            limite1 = static_cast<int16_t>(limite2 - 3);
    }
}

// A wrong sign is dropped rather than rejected: port -4001 becomes 4001, while 70000 becomes 200.
// Octets are repaired one by one, so a single bad octet leaves the other three as they were.
void ControllaEndpointETH(int32_t& porta, std::array<int16_t, 4>& ip,
                          const std::array<int16_t, 4>& ipDefault) {
    // The most negative value has no absolute value in its width.
    if (porta == std::numeric_limits<int32_t>::min() || std::abs(porta) > PortaMax)
        porta = PortaETHDefault;
    else
        porta = std::abs(porta);
    for (size_t i = 0; i < ip.size(); ++i) {
        if (ip[i] == std::numeric_limits<int16_t>::min() || std::abs(ip[i]) > OttettoMax)
            ip[i] = ipDefault[i];
        else
            ip[i] = static_cast<int16_t>(std::abs(ip[i]));
    }
    // Runs after both repairs because it looks at the corrected octets and overrides a port that
    // was valid by itself.
    if (ip == std::array<int16_t, 4>{0, 0, 0, 0}) {
        ip = ipDefault;
        porta = PortaETHDefault;
    }
}

QString ControllaNomeLimitMT(const QString& nome) {
    const QString nomeFile = Trim(nome) + QLatin1String(".VSL");
    const QString trovato =
        platform::FindIgnoringCase(g::DirBase + QLatin1String("Limits"), nomeFile);
    // isFile() keeps a folder of that name from counting as a limit. The result keeps the caller's
    // spelling, not the letter case found on disk.
    const QString risultato =
        (!trovato.isEmpty() && QFileInfo(trovato).isFile()) ? Trim(nome) : QStringLiteral("NONE");
    // The true argument also cuts longer names, so the result is exactly 60 characters, "NONE"
    // included.
    return risultato.leftJustified(LunghezzaNomeLimitMT, QLatin1Char(' '), true);
}

} // namespace core
