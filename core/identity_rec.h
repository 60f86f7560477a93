#pragma once

// What is known of the connected receiver. The identification writes these records at every
// configuration read; the rest of the program only reads them. Flags are 16-bit, True = -1.

#include <array>
#include <cstdint>

namespace core {

struct IdentitaRxRec {
    /// The 30P family, with a conducted/radiated input switch (30P, 03P, 60P, 60 OEM, LT52).
    int16_t Famiglia30P = 0;
    /// Current RF input: 1 conducted, 2 radiated, 0 not yet read.
    int16_t Ingresso = 0;
    int16_t Opzione03P = 0;
    /// F-variant or newer receiver: the setting exchange waits before each retry.
    int16_t VarianteF = 0;
    int16_t ModelloLT52 = 0;
    int16_t LT52Var00 = 0;
    int16_t LT52Var01 = 0;
    int16_t LT52Var02 = 0;
    int16_t LT52Var03 = 0;
    int16_t Opzione60P = 0;
    int16_t OEM60 = 0;
    /// 0 none; OEM edition: 1 VR41F, 2 KP3C, 3 JN55F.
    int16_t TipoOEM = 0;
    /// 0 none; 1 ZF27/QA9 by its IDN reply; 2 ZF27/QA9 by "#?BCD*"; 3 ZF27F.
    int16_t FrontEnd = 0;
    int16_t ModelloTQ60 = 0;
    int16_t ModelloTQ70 = 0;
    /// The firmware supports the RF-link commands.
    int16_t ComandiLinkFW = 0;

    bool operator==(const IdentitaRxRec&) const = default;
};

struct EstensioneRxRec {
    /// 0 VX23 (3 GHz), 1 VX26 (6 GHz), 2 VX28 (18 GHz).
    int16_t TipoEstensione = 0;
    /// 1 an extension or 30P-family unit is attached, 0 none.
    int16_t EstensionePresente = 0;
    /// A 6 GHz or 18 GHz unit sits on an RF link.
    int16_t UnitaLink6 = 0;
    int16_t UnitaLink18 = 0;

    bool operator==(const EstensioneRxRec&) const = default;
};

/// Firmware-release thresholds that an IDN parse puts into `SoglieFWTab`, by index: MIL filter,
/// Rms-Avg and hold-time read-back, click data, battery display, sweep run, scan-table check,
/// general-settings display, link commands, (unused), click data, frequency-band limits.
inline constexpr std::array<float, 11> SoglieFWDefault = {
    1.77f, 2.08f, 2.091f, 2.092f, 2.13f, 1.44f, 1.55f, 1.82f, 0.0f, 1.94f, 0.56f};

/// The index of the battery display's threshold, from which a receiver also pauses a sweep and
/// reports its battery during one.
inline constexpr size_t SogliaFWBatteria = 3;

/// Sets thresholds to the values of the table.
inline void ImpostaSoglieFWDefault(std::array<float, 11>& soglie) {
    soglie = SoglieFWDefault;
}

} // namespace core
