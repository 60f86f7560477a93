/*
 * Turns the model code of the general settings into a Controllore value and sorts the models by
 * how they are reached. The code becomes a list entry, and the entry's text is searched for a
 * known substring. Only DetModelloMT changes shared state, the two SenzaDispositivo flags.
 */
#include "masttable/driver/device_models.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/positioner_fields.h"
#include "masttable/driver/positioner_state.h"

#include <array>
#include <utility>

namespace masttable {

// The match is case-sensitive, and an empty testo is contained in any entry, so it would give
// index 0 on a non-empty list.
int16_t DetIndiceInLista(const QString& testo, const QStringList& lista) {
    for (qsizetype i = 0; i < lista.size(); ++i)
        if (lista[i].contains(testo))
            return int16_t(i);
    return -1;
}

Controllore ControlloreDaNome(const QString& nome) {
    static const std::array<std::pair<QLatin1String, Controllore>, 8> sottotesti = {{
        {QLatin1String("2090"), Controllore::Emco2090},
        {QLatin1String("MCU"), Controllore::MaturoMCU},
        {QLatin1String("SCU"), Controllore::MaturoSCU},
        {QLatin1String("NCD"), Controllore::MaturoNCD},
        {QLatin1String("FCU"), Controllore::MaturoFCU},
        {QLatin1String("CO2000"), Controllore::CO2000},
        {QLatin1String("CO3000"), Controllore::CO3000},
        {QLatin1String("FC06_1"), Controllore::FC06},
    }};
    const QString trimmed = core::Trim(nome);
    // The first substring found wins, so a new entry that contains an older one must be placed
    // before it.
    for (const auto& [sottotesto, controllore] : sottotesti)
        if (trimmed.contains(sottotesto))
            return controllore;
    return Controllore::Nessuno;
}

QString NomeModelloConfigurato() {
    const int indice = core::g::ParComuniRec.ModelloMT - core::BaseIndiceDeviceMT;
    if (indice < 0 || indice >= int(core::ListaModelliMT.size()))
        return {};
    return core::Trim(QString(core::ListaModelliMT[size_t(indice)]));
}

Controllore ControlloreConfigurato() {
    return ControlloreDaNome(NomeModelloConfigurato());
}

int16_t DetModelloMT() {
    QStringList lista;
    for (const QLatin1String& nome : core::ListaModelliMT)
        lista << QString(nome);
    const QString nome = NomeModelloConfigurato();
    // The empty name is caught here because the search would otherwise report the first entry for
    // it.
    const int16_t indice = nome.isEmpty() ? int16_t(-1) : DetIndiceInLista(nome, lista);
    // Index 0 counts as simulated just like -1, so MOCK has to stay first in the list.
    const int16_t simulato = indice > 0 ? core::False : core::True;
    SenzaDispositivoTable = simulato;
    SenzaDispositivoMast = simulato;
    return indice;
}

bool MaturoGpib(Controllore c) {
    return c == Controllore::MaturoMCU || c == Controllore::MaturoSCU ||
           c == Controllore::MaturoNCD;
}

bool ControlloreCO(Controllore c) {
    return c == Controllore::CO2000 || c == Controllore::CO3000;
}

// Emco2090 and MaturoFCU are left out: their commands keep the axis the caller passes.
bool ControlloreSingolo(Controllore c) {
    return MaturoGpib(c) || ControlloreCO(c) || c == Controllore::FC06;
}

} // namespace masttable
