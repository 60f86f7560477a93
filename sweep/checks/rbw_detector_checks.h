#pragma once

// The pre-sweep check of each row's IF bandwidth and of its pairing with the slow detectors,
// for the base family and for the TQ60/TQ70, and the classifier of a row's input band that the
// LISN and attenuation checks share.

#include <QString>
#include <cstdint>

class FlexGrid;

namespace core {
struct ScanTabRangeRec;
}

namespace sweep {

/// 0 when start is 0; conductedId when both ends lie between 0.00001 and 30 MHz inclusive;
/// radiatedId when both, as singles, lie inside the connected configuration's radiated range
/// (`DeterminaLMinFStartLMaxFStop`); 0 otherwise.
void DetIDMacLocRBWScanTab(double start, double stop, int16_t conductedId, int16_t radiatedId,
                           int16_t& result);

/// What the base-family bandwidth rules know of the connected receiver.
struct ConfigRBWBase {
    bool lt52 = false;
    bool lt52Var01 = false;
    bool lt52Var02 = false;
    bool lt52Var03 = false;
    bool varianteF = false;
    /// 0 none, 1 and 2 a ZF27/QA9 front end, 3 the ZF27F.
    int16_t frontEnd = 0;
    bool milDisponibile = false;
    /// "/NOCMILFRFAST" stands in the command line.
    bool noCmilFrFast = false;
};
/// The configuration of the connected receiver and the command line.
ConfigRBWBase ConfigRBWBaseRx();

/// A refusal of the base-family rules: 0 passes; 1 marks the RBW cell; 2 to 6 mark the
/// detector column too. `messaggio` is the text shown for it.
struct EsitoRBW {
    int16_t codice = 0;
    QString messaggio;
};
/// The base-family rules of one row in its band (1 conducted, 2 radiated, 0 neither), first
/// fault wins. An index outside the name table is refused as not available.
EsitoRBW RegolaRBWRigaBase(const core::ScanTabRangeRec& riga, int16_t banda,
                           const ConfigRBWBase& cfg);

/// The TQ60/TQ70 detector rule of a row against its RBW name. `nomeDet` is the detector the
/// rule judged ("Qpeak", "Rms-Avg" or "C-Avg"), empty when none of them is selected;
/// `qpeakOltre1000` marks the QPeak span from 1000 MHz up, which no RBW fits.
struct EsitoDetTQ {
    bool superata = true;
    bool qpeakOltre1000 = false;
    QString nomeDet;
};
EsitoDetTQ RegolaDetRBWTQ(const core::ScanTabRangeRec& riga, const QString& nomeRBW);

/// Judges every used row of `core::g::ScanTabRec` on `grid`: result 0 passes, above 0 refused
/// after its message (1 RBW not available, 2 not suitable for the average detectors, 3 to 6
/// a detector that does not fit). Index mappings and MIL replacements stay in the table even
/// when it refuses. The grid's current cell is restored before any message.
void ControllaRBWScanTab(int16_t& result, FlexGrid& grid);
/// The same on the main window's `GridScanTab`; without it the result is 1 and nothing shown.
void ControllaRBWScanTab(int16_t& result);

} // namespace sweep
