#pragma once

// The long-lived records and program-wide values, in one place for the whole run. Every
// subsystem reads and writes them here, never through copies that could go stale.

#include "core/freq_tab_rec.h"
#include "core/identity_rec.h"
#include "core/par_comuni_rec.h"
#include "core/par_stand_rec.h"
#include "core/scan_tab_rec.h"

#include <QString>
#include <array>
#include <cstdint>

namespace core {

constexpr int16_t True = -1;
constexpr int16_t False = 0;

} // namespace core

namespace core::g {

// Set once by the splash window at start-up.
inline QString TitoloProgramma;
inline QString VersioneProgramma;
inline QString CarLF;
inline std::array<QString, 7> TabNomiUnita;
/// The program folder with a trailing "/": every data path is relative to it.
inline QString DirBase;
inline std::array<int32_t, 10> ColoriFissiUI{};
inline QString NomeFileEPN;
inline QString ReleaseSetup;

// Options and colours.
inline core::ParStandRec ParStandRec;
/// The default colour block that `IniziaColoriDefault` fills.
inline core::ColoriDefaultRec ColoriDefault;

// General settings and the panel files.
inline core::ParComuniRec ParComuniRec;
inline core::ParComuniRec ParComuniCopia;
/// True once the archive has taken the operator's settings into `ParComuniCopia` before it
/// loads a stored header. A load that keeps the selections (`ConservaSelCopia`) uses the copy
/// once; a copy never taken holds no selection of the operator's, and the file's stand.
inline bool CopiaOperatorePresa = false;
/// True while `ParComuniRec` holds a stored measure's header; `PannelloOperatore` then keeps
/// the operator's own settings, which the panel saves write instead of the header's.
inline bool HeaderInVisione = false;
inline core::ParComuniRec PannelloOperatore;
inline int16_t SospendiSalvaEAM = False;
inline int16_t ConservaSelCopia = False;
inline int16_t CopiaObsoleta = False;
inline int16_t RichiestaCaricaPannello = False;
inline int16_t RichiestaSalvaPannello = False;
/// Set by every child window when it closes; while it is set the main window's activation
/// does not restart the current mode.
inline int16_t FlagChiusuraForm = False;

// Scan tables, measure headers and frequency lists.
inline core::ScanTabRec ScanTabRec;
inline core::ScanTabRec ScanTabPrec;
inline int16_t UnitaHeaderSweep = 0;
/// Cleared while the archive loads a stored measure; True once the load has finished and
/// whenever the general settings have been displayed.
inline bool CaricamentoFinito = true;
inline core::FreqTabMTRec FreqTabMTRec;

/// Makes every retry loop and every wait for the receiver give up quietly.
inline int16_t AbortRx = False;

// What is known of the connected receiver.
inline core::IdentitaRxRec IdentitaRxRec;
inline core::EstensioneRxRec EstensioneRxRec;
inline std::array<float, 11> SoglieFWTab{};
inline QString ReleaseFWRx;
inline QString RispostaIDNRx;
inline QString IDNExtraTQ;
inline int16_t IdentitaLetta = False;
inline int16_t RileggiConfigRx = False;
inline int16_t StatoFrontEnd = 0;
inline int16_t Opt1TQ = 0;
inline float FreqMinModelloTQ = 0;
inline int16_t AttMaxTQ = 0;
inline int16_t AttMaxTQ10 = 0;

/// Everything back to its state at program start (zero records, empty texts): for tests.
void Reset();

} // namespace core::g
