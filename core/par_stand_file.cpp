/*
 * Moves the options record between g::ParStandRec and its file, and builds the default colour
 * block in g::ColoriDefault. A load decodes the file over a record prepared with first-start
 * values, so a short file still yields usable settings. When there is no file, the load fills the
 * globals and passes them to the save routine. Both directions share the g::AwaitingLoad.options
 * flag: the save consults it and the load clears it.
 */
#include "core/par_stand_file.h"

#include "core/globals.h"
#include "core/record_file.h"
#include "core/safe_files.h"
#include "core/startup_loads.h"

namespace core {

namespace {

// Red sits in the lowest byte, so Rgb(0, 0, 170) is 170 * 65536 = 11141120. Arguments must stay
// within 0..255, or they carry into the next channel.
constexpr int32_t Rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

// OLE system colours.
constexpr int32_t SysButtonFace = int32_t(0x8000000F);
constexpr int32_t Sys3DHighlight = int32_t(0x80000014);

} // namespace

// The fields are listed by hand, so a field added to ColoriDefaultRec must be added here too, or
// the record silently keeps its old value. Arrays are copied whole, screen and bitmap entries
// together.
void CopiaColoriDefault(const ColoriDefaultRec& d, ParStandRec& r) {
    r.ColoreInizioPulsanti = d.ColoreInizioPulsanti;
    r.ColoreFinePulsanti = d.ColoreFinePulsanti;
    r.StilePulsanti = d.StilePulsanti;
    r.ColoreInizioEtichette = d.ColoreInizioEtichette;
    r.ColoreFineEtichette = d.ColoreFineEtichette;
    r.StileEtichette = d.StileEtichette;
    r.OpzioneEtichette = d.OpzioneEtichette;
    r.ColoreSfondoMa = d.ColoreSfondoMa;
    r.ColoreEtichetteMa = d.ColoreEtichetteMa;
    r.ColoreBarMeterMa = d.ColoreBarMeterMa;
    r.ColoreMaxHoldAn = d.ColoreMaxHoldAn;
    r.ColoreSfondoGrafico = d.ColoreSfondoGrafico;
    r.ColoreEtichetteGrafico = d.ColoreEtichetteGrafico;
    r.TipoGriglia = d.TipoGriglia;
    r.ColoreGriglia = d.ColoreGriglia;
    r.ColoreSottoGriglia = d.ColoreSottoGriglia;
    r.ColoreGrigliaTratteggiata = d.ColoreGrigliaTratteggiata;
    r.ColoreDetRif = d.ColoreDetRif;
    r.ColoreDetConfronto = d.ColoreDetConfronto;
    r.ColoreLimit = d.ColoreLimit;
}

// When MaySaveRecord refuses, nothing is written and the caller gets no sign of it.
void SalvaFileEPN(const QString& path) {
    if (!MaySaveRecord(g::AwaitingLoad.options, path))
        return;
    // The folder is created under DirBase whatever path says; path is used as given.
    CreaDirSenzaErrori(g::DirBase + "Panels/");
    SalvaRecord(path, ToBytes(g::ParStandRec));
}

void CaricaFileEPN(const QString& path) {
    CreaDirSenzaErrori(g::DirBase + "Panels/");
    if (const auto bytes = CaricaRecord(path)) {
        // A short file only raises a warning; loading goes on and the tail comes from nuovo.
        if (bytes->size() < ParStandFileSize)
            WarnShortRecordFile(path, bytes->size());
        // What a cut file lacks is what a first start writes, not black colours.
        ParStandRec nuovo;
        // The member default is 0, the serial port. LinkTypeRx lies at offset 234, so a file cut
        // there or earlier gets 1 from here.
        nuovo.LinkTypeRx = 1;
        CopiaColoriDefault(ColoriDefaultIniziali(), nuovo);
        g::ParStandRec = ParStandFromBytes(*bytes, nuovo);
        // Passing true matters: false would copy the defaults over the colours just read.
        IniziaColoriDefault(true);
        g::AwaitingLoad.options = false;
        return;
    }
    // Only the link type and the colour and style fields are set on this branch; the others go to
    // the new file as g::ParStandRec already holds them.
    g::ParStandRec.LinkTypeRx = 1;
    IniziaColoriDefault(false);
    // Must come before the save, which hands this flag to MaySaveRecord.
    g::AwaitingLoad.options = false;
    SalvaFileEPN(path);
}

// Builds the block by value and touches no global, so the load can use it before g::ColoriDefault
// has been filled.
ColoriDefaultRec ColoriDefaultIniziali() {
    ColoriDefaultRec d;
    // System colours are negative as int32_t, so checkColour replaces them with the fallback. With
    // this block as the fallback the same value comes back, and these defaults survive the check.
    d.ColoreInizioPulsanti = Sys3DHighlight;
    d.ColoreFinePulsanti = SysButtonFace;
    d.StilePulsanti = 0;
    d.ColoreInizioEtichette = Rgb(192, 192, 192);
    d.ColoreFineEtichette = Rgb(255, 255, 255);
    d.StileEtichette = 1;
    d.OpzioneEtichette = 0;
    d.ColoreSfondoMa = Rgb(192, 192, 192);
    d.ColoreEtichetteMa = Rgb(0, 0, 0);
    d.ColoreBarMeterMa = SysButtonFace;
    d.ColoreMaxHoldAn.fill(Rgb(128, 0, 0));
    d.ColoreSfondoGrafico.fill(Rgb(212, 224, 235));
    d.ColoreEtichetteGrafico.fill(Rgb(0, 0, 170));
    d.TipoGriglia = 0;
    d.ColoreGriglia.fill(Rgb(164, 164, 255));
    d.ColoreSottoGriglia.fill(Rgb(195, 192, 192));
    d.ColoreGrigliaTratteggiata.fill(Rgb(164, 164, 255));
    constexpr std::array<int32_t, 6> detRif = {Rgb(244, 151, 23), Rgb(255, 0, 0), Rgb(0, 251, 0),
                                               Rgb(255, 0, 128),  Rgb(0, 0, 255), Rgb(53, 57, 106)};
    constexpr std::array<int32_t, 6> detConfronto = {Rgb(142, 85, 6), Rgb(140, 0, 0),
                                                     Rgb(0, 125, 0),  Rgb(151, 0, 75),
                                                     Rgb(0, 0, 106),  Rgb(28, 30, 55)};
    constexpr std::array<int32_t, 6> limit = {Rgb(255, 0, 0),   Rgb(255, 255, 0), Rgb(0, 255, 0),
                                              Rgb(0, 255, 255), Rgb(0, 0, 255),   Rgb(255, 0, 255)};
    // Each value goes to the screen set and to its bitmap twin, 6 slots further for detectors and
    // 10 for limits: limit[2] fills slots 2 and 12.
    for (int i = 0; i < 6; ++i) {
        d.ColoreDetRif[i] = d.ColoreDetRif[i + 6] = detRif[i];
        d.ColoreDetConfronto[i] = d.ColoreDetConfronto[i + 6] = detConfronto[i];
        d.ColoreLimit[i] = d.ColoreLimit[i + 10] = limit[i];
    }
    // Limit slots 6-9 and 16-19 stay black.
    return d;
}

void IniziaColoriDefault(bool soloBlocco) {
    g::ColoriDefault = ColoriDefaultIniziali();
    if (!soloBlocco)
        CopiaColoriDefault(g::ColoriDefault, g::ParStandRec);
}

} // namespace core
