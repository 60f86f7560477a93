#pragma once

// A COM number stands for one serial device, as on Windows, and keeps it across restarts:
// Panels/COMPORTS.TXT holds lines "n=device path" (the stable /dev/serial/by-id/... path where
// there is one); a port seen for the first time gets the lowest free number. The environment
// variable SPECTRANE_COM<n> overrides entry n.

#include <QList>
#include <QString>

namespace rxlink {

struct PortaSeriale {
    int numero = 0;      ///< the COM number
    QString percorso;    ///< device path
    QString descrizione; ///< as the system describes the device
};

/// The device path of COM n: SPECTRANE_COM<n> when set, else the mapped path; "" when n has
/// none. Ports present now are added to the map first.
QString DevicePathForCom(int n);

/// The serial ports present, each with its COM number (new ones numbered and saved), ordered
/// by number; an overridden entry appears with the override's path.
QList<PortaSeriale> ElencoPorteSeriali();

/// The map with the given present paths added at free numbers and, when it grew, saved. A map
/// that cannot be written or read is logged with the file name: the numbers then hold for this
/// run only, and an unreadable file is never written over.
QList<PortaSeriale> UpdatePortMap(const QStringList& presentPaths);

/// The path a port is kept under: its /dev/serial/by-id/ link when one points to it, else the
/// given path.
QString PercorsoStabile(const QString& devicePath);

/// Pure: the map after adding the paths not in it yet, each at the lowest free number >= 1.
QList<PortaSeriale> AssegnaNumeri(QList<PortaSeriale> mappa, const QStringList& percorsi);
/// Pure: the lines of COMPORTS.TXT read as entries; lines that do not read as "n=path" with n
/// from 1 to 255 are skipped, and a number or path seen before keeps its first line.
QList<PortaSeriale> LeggiMappaPorte(const QString& testo);
QString ScriviMappaPorte(const QList<PortaSeriale>& mappa);

} // namespace rxlink
