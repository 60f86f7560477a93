#pragma once

// The positioner fields of the general settings record (`DeviceMTRec`): the renumbering of
// stored model codes, the swing accessors and the checks every reader of these fields relies
// on. They work on `core::g::ParComuniRec`.

#include <QLatin1String>
#include <QString>
#include <array>
#include <cstdint>

namespace core {

/// Positioner models in the order of their codes: code = `BaseIndiceDeviceMT` + position.
inline constexpr std::array<QLatin1String, 9> ListaModelliMT = {
    QLatin1String("MOCK"),       QLatin1String("EMCO 2090"),  QLatin1String("MATURO MCU"),
    QLatin1String("MATURO SCU"), QLatin1String("MATURO NCD"), QLatin1String("MATURO FCU"),
    QLatin1String("CO2000"),     QLatin1String("CO3000"),     QLatin1String("FC06_1")};
/// The code of the first model in the current numbering.
inline constexpr int16_t BaseIndiceDeviceMT = 150;

/// Upper travel limits: the turntable in degrees, the mast in cm.
inline constexpr int16_t LimiteMaxTavola = 359;
inline constexpr int16_t LimiteMaxMast = 999;

/// Installation defaults of the two network endpoints (private addresses that differ in the
/// third octet) and their port.
inline constexpr std::array<int16_t, 4> IPTavolaDefault = {192, 168, 1, 200};
inline constexpr std::array<int16_t, 4> IPMastDefault = {192, 168, 2, 200};
inline constexpr int32_t PortaETHDefault = 200;

/// Renumbers a model code of any of the four numberings stored files have used into the
/// current one, clamped to the codes of `ListaModelliMT` (3 -> 156, 53 -> 153, 200 -> 158).
void ConvertiIndiceDeviceMT(int16_t& codice);

/// Swing values by index: 0 table max swing, 1 table swing step, 2 mast max swing, 3 mast
/// swing step. Another index reads 0 and stores nothing.
int16_t LeggiSwingMT(int16_t indice);
void ImpSwingMT(int16_t indice, int16_t valore);

/// Steps of 1 and 2 cannot be driven: 1 becomes 0 and 2 becomes 3.
void CorreggiPassoMT(int16_t& valore);

/// Keeps a swing pair inside its travel: the step at most the max swing, the max swing at
/// most the upper travel limit (`LimiteTavola2` for indexes 0 and 1, `LimiteMast2` for 2 and
/// 3); stores the pair. Another index changes nothing.
void ControllaSwingMT(int16_t indice, int16_t& maxSwing, int16_t& passo);

/// The travel range rule after clamping: an upper limit below the lower one gives the whole
/// range 0..`massimo`; a range of 1 or 2 is widened to 3 (upward when it fits, else
/// downward). A range of 0 stays.
void CorreggiCorsaMT(int16_t& limite1, int16_t& limite2, int16_t massimo);

/// Checks one network endpoint: a port outside 0..65535 (after its absolute value) becomes
/// 200; an octet outside 0..255 takes the default's octet; four octets 0 give the default
/// address and port 200, whatever the port was.
void ControllaEndpointETH(int32_t& porta, std::array<int16_t, 4>& ip,
                          const std::array<int16_t, 4>& ipDefault);

/// The prescan limit name as the record keeps it: the trimmed name when `DirBase` +
/// "Limits/" holds that limit file (name + ".VSL", case ignored), else "NONE"; padded with
/// blanks to the field's 60 characters.
QString ControllaNomeLimitMT(const QString& nome);

} // namespace core
