#pragma once

// What the status label `LBSweep` shows while a pass runs: the insertion-loss pass and line, the
// worst-line repetition with the polarisation, switch output or line, or the mast-table
// position, each followed by a line break and the date of the pass's file.

#include <QString>
#include <cstdint>

namespace sweep {

/// "Worst: " + repetition + " " in worst-line mode 1 or 2, "" in mode 0.
QString DetCaptionWorst(int32_t ripetizione, int16_t modoWorst);
/// The same in the scan table's worst-line mode.
QString DetCaptionWorst(int32_t ripetizione);

/// What decides the label of a pass.
struct ParEtichettaPasso {
    /// Passes of the range (`DeterminaNumLineTot`).
    int16_t NumPassi = 0;
    bool InsLossAttivo = false;
    /// 0 reference, 1 measure.
    int16_t PassoInsLoss = 0;
    int16_t CodiceAncillare = 0;
    /// The line, switch output or polarisation of the pass.
    int16_t IndiceLinea = 0;
    int32_t Ripetizione = 1;
    int16_t ModoWorst = 0;
    bool TavolaMast = false;
    int16_t AltezzaCm = 0;
    int16_t AngoloGradi = 0;
    int16_t PrioritaMT = 0;
    /// A pass file is open for this pass.
    bool SubMisuraAperta = false;
    /// `core::DetDataOraMisura` of the pass file's base.
    QString Data;
};

struct EtichettaPasso {
    QString Caption;
    bool Visibile = true;
};

/// The label of a pass. A range with passes or a mast-table position always shows it; a range
/// without passes shows it only while a pass file is open, and hidden its caption is empty.
EtichettaPasso DetEtichettaPasso(const ParEtichettaPasso& par);

} // namespace sweep
