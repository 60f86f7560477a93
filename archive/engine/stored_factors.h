#pragma once

// The limits and factors a stored sweep is redrawn with: the measure's own limit lines for its
// report rows, the factors the main window selects added to the stored levels under
// "/SETFCSWEEP", and under "/SAVESETFCSWEEP" as well the corrected result files and header
// mirrored below DirBase + "COPYFC/", the measure itself left untouched.

#include "archive/engine/point_stores.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace archive {

/// The factors the main window selects (`ComboFact`(i) not "NONE" and `ChkFact`(i) ticked),
/// each loaded once into its slot i + 3 when the selection is taken: a call reads the files
/// once, not at every point, and the slots end up holding the same tables.
class FattoriSelezionati {
public:
    /// With "/SETFCSWEEP": the selection of the main window's factor rows, and their tables
    /// loaded. Without it nothing is selected.
    static FattoriSelezionati DallaFinestra();
    /// The selection of factor indexes given, loaded (for the tests and the bench).
    static FattoriSelezionati Di(const std::vector<int16_t>& indici,
                                 const std::vector<QString>& nomi);

    /// Adds each selected factor's own value at f (MHz) once to every present level, clamped
    /// to the 16-bit range after each factor; -20000 stays.
    void Applica(LivelliDet& liv, double f) const;
    bool Vuota() const { return indici_.empty(); }

private:
    std::vector<int16_t> indici_;
};

/// The mirror of one result file below COPYFC/: its points gathered as they are read and
/// written whole, atomically, when the file is closed.
class SpecchioCOPYFC {
public:
    /// With both switches: the mirror of base + ext (ext ".RS" and the range digit), empty
    /// from the start. Without them no mirror.
    static std::optional<SpecchioCOPYFC> Apri(const QString& base, const QString& ext);

    void Aggiungi(const LivelliDet& liv);
    /// Creates the mirror's folder and replaces the file with the points gathered; false
    /// when it could not be written.
    bool Chiudi();
    const QString& Percorso() const { return percorso_; }

private:
    QString percorso_;
    QByteArray punti_;
};

/// Both factor switches are on the command line.
bool SpecchioCOPYFCAttivo();
/// The mirror path of a path below DirBase: DirBase + "COPYFC/" + the rest of it.
QString PercorsoCOPYFC(const QString& path);
/// With both switches: the header base + ".ZEH" copied into the mirror tree, replacing an old
/// copy; every error is ignored.
void CopiaHeaderCOPYFC(const QString& base);

/// Loads the enabled limit lines 1 and 2 of the shown measure's settings (their names trimmed
/// in the record too) into slots 1 and 2; slots of disabled limits keep their tables.
void CaricaLimitiSweepArchivio();

} // namespace archive
