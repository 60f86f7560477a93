/*
 * Lists the measure's "*.VSC" files and loads them one after another through a single shared slot,
 * copying each table out with its span before the next load overwrites it.
 */
#include "archive/outputs/factor_copies.h"

#include "core/globals.h"
#include "core/measure_files.h"
#include "core/path_names.h"
#include "platform/file_names.h"

namespace archive {

namespace {

constexpr int16_t SlotFattore0 = 3;

} // namespace

EstremiFattore DetEstremiFattore(const tables::LimFacRec& t) {
    EstremiFattore e;
    e.primo = t.Freq[0];
    // Frequencies 30, 200, 1000, 0 give a span of 30 to 1000. With a zero in first place the loop
    // stops at once and both ends stay 0.
    for (float f : t.Freq) {
        if (f == 0)
            break;
        e.ultimo = f;
    }
    return e;
}

QString CartellaFattoriMisura() {
    return core::g::DirBase + QStringLiteral("Sweep/") + core::DetDirMeasSweep() +
           QStringLiteral("Factors/");
}

std::vector<CopiaFattore> LeggiCopieFattori() {
    std::vector<CopiaFattore> copie;
    const QString cartella = CartellaFattoriMisura();
    for (const QString& nome :
         platform::ListFiles(cartella, platform::NamePattern::wild(QStringLiteral("*.VSC")))) {
        tables::LeggiFileLimFac(cartella + nome, SlotFattore0);
        CopiaFattore c;
        c.titolo = core::DetNomeFileSenzaExt(nome);
        c.tabella = core::g::LimFacTab[size_t(SlotFattore0)];
        c.estremi = DetEstremiFattore(c.tabella);
        copie.push_back(std::move(c));
    }
    return copie;
}

} // namespace archive
