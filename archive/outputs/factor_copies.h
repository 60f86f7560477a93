#pragma once

// The factor copies a measure keeps in its own Factors folder, as the report rows and the text
// export read them: the span of a table, and the tables read once per run of the engine (the
// original read them at every point; the rows come out the same).

#include "tables/lim_fac_rec.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace archive {

/// The first frequency of a table and the last before its first zero frequency (Hz); both 0
/// for an empty table.
struct EstremiFattore {
    float primo = 0;
    float ultimo = 0;
    bool Contiene(float hz) const { return primo <= hz && hz <= ultimo; }
};
EstremiFattore DetEstremiFattore(const tables::LimFacRec& t);

/// DirBase + "Sweep/" + the shown measure's folder + "Factors/".
QString CartellaFattoriMisura();

/// The copies "*.VSC" of the measure's Factors folder in listing order, each loaded once into
/// slot 3 (the slot of factor 0, which keeps the last one; a file of the wrong length warns and
/// leaves it empty) and kept.
struct CopiaFattore {
    QString titolo;
    tables::LimFacRec tabella;
    EstremiFattore estremi;
    int16_t segmento = 0;
};
std::vector<CopiaFattore> LeggiCopieFattori();

} // namespace archive
