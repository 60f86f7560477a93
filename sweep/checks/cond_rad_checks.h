#pragma once

// A plain VR41 measures conducted rows on its own input and radiated rows through an RF
// extension unit, and switching between them needs the operator. `ControllaCondRadScanTab`
// tells whether a scan table mixes the two; `ControlloRigaPerRigaST` runs before each row of
// such a table in a sweep: it says which unit to switch, reopens the link, reads the
// configuration and the correction factors again and judges the row alone.

#include <QString>
#include <cstdint>

namespace core {
struct IdentitaRxRec;
struct ScanTabRec;
} // namespace core

namespace sweep {

/// The input side the row-by-row prompts last prepared: 0 none (each run starts with it),
/// 1 conducted, 2 radiated.
inline int16_t IngressoRigaST = 0;

/// The receiver needs no switching between conducted and radiated rows (combined or 03P unit,
/// 60P, OEM models, LT52, a front end, link commands, a TQ60/TQ70 with option 1).
bool NessunaCommutazione(const core::IdentitaRxRec& id, int16_t opt1TQ);

/// True unless the used rows mix conducted and radiated ones with none across 30 MHz.
bool ScanTabNonMista(const core::ScanTabRec& tab);

/// `notMixed` := True when the receiver needs no switching or the table is not mixed.
void ControllaCondRadScanTab(int16_t& notMixed);

/// Ids of the row-by-row prompts, in the order of their texts.
enum class PromptCondRad { Nessuno, P1, P2, P3, P4 };

/// The prompt for a row from `start` to `stop` MHz, by the attached unit (`presente` its flag,
/// `tipo` its type), and the input side it prepares (0 when the row leaves it unchanged).
/// `comandiLink` with the radiated side already prepared gives no prompt and no side.
struct PreparazioneRiga {
    PromptCondRad prompt = PromptCondRad::Nessuno;
    int16_t ingresso = 0;
    /// The row is taken as ready at once, without the row check.
    bool pronta = false;
};
PreparazioneRiga DetPreparazioneRiga(double start, double stop, int16_t presente, int16_t tipo,
                                     bool comandiLink, int16_t ingressoPrecedente);

/// The text of a prompt; P1 names the unit to switch off with `modello`.
QString TestoPromptCondRad(PromptCondRad prompt, const QString& modello);

/// Before the sweep of row `row` of a mixed table: prompts, link and configuration, factors,
/// and the row's range check with Retry. Sets `AbortRx` when the operator gives up the link or
/// the factors cannot be stored; stops the run through `CMBExecuteSweep` on Cancel or a row
/// outside the receiver's range.
void ControlloRigaPerRigaST(int16_t& row);

} // namespace sweep
