#pragma once

// The nine positioner controller models: which one the configuration names, found by substring
// of its list entry, and how each is reached.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace masttable {

/// The controller models by their command sets; `Nessuno` is MOCK or a name the list lacks.
enum class Controllore {
    Nessuno,
    Emco2090,
    MaturoMCU,
    MaturoSCU,
    MaturoNCD,
    MaturoFCU,
    CO2000,
    CO3000,
    FC06,
};

/// The index of the first entry of `lista` that contains `testo`; -1 when none does.
int16_t DetIndiceInLista(const QString& testo, const QStringList& lista);

/// The model a list entry names, by the substrings "2090", "MCU", "SCU", "NCD", "FCU",
/// "CO2000", "CO3000" and "FC06_1" of the trimmed name, in that order.
Controllore ControlloreDaNome(const QString& nome);
/// The entry of `ListaModelliMT` that `ModelloMT` of the general settings names, trimmed;
/// empty for a code outside the list.
QString NomeModelloConfigurato();
/// The configured model.
Controllore ControlloreConfigurato();

/// The model's list index (0..8, -1 when the entry is not in the list); also sets
/// `SenzaDispositivoTable` and `SenzaDispositivoMast`: cleared for a real model, True for MOCK
/// and for an index of -1.
int16_t DetModelloMT();

/// One controller at `IndirizzoSingolo` drives both axes: MCU, SCU, NCD, CO2000, CO3000, FC06_1.
bool ControlloreSingolo(Controllore c);
/// The MATURO MCU, SCU and NCD on GPIB.
bool MaturoGpib(Controllore c);
bool ControlloreCO(Controllore c);

} // namespace masttable
