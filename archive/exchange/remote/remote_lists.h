#pragma once

// The two lists of the sweeps a receiver keeps in its memory, each one reply line: the TQ70's
// "Q7M=" index "," description ";" ..., and the VR41UT's "FSA=" count ":" band mask ","
// detector mask ";" .... Parsed from the reply's first byte, as the Remote Load window shows
// them.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace archive {

/// What the list box shows for a reply.
struct ElencoSweepRemoti {
    /// "# 1" TAB text, ... or one message line.
    QStringList righe;
    /// TQ70: the memory index and the description of each line.
    QList<int16_t> indici;
    QStringList descrizioni;
    /// The lines are one of the messages "*** Sweeps not available ***",
    /// "*** LOADING ERROR ***", "*** NO Sweeps Available ***": no sweep is listed.
    bool messaggio = false;
};

/// `FillFileBoxTQ70`'s list of an `ElencoSweepRxQ7M` reply.
ElencoSweepRemoti ElencoDaQ7M(const QByteArray& risposta);

/// `FillFileBoxVR41UT`'s list of an `ElencoSweepRxFSA` reply. An entry without its closing
/// ";" ends the list.
ElencoSweepRemoti ElencoDaFSA(const QByteArray& risposta);

/// `DetTestoSweepVR41UT`: the text of one FSA entry, band mask "," detector mask:
/// '3,1' gives 'Band A + Band B ,Peak'.
QString DetTestoSweepVR41UT(const QString& voce);

} // namespace archive
