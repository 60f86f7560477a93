/*
 * Moves the positioner settings between the live general settings, the one shared preset record
 * and the preset files. One list of field pairs serves both copy directions, while the byte layout
 * is written out twice, in the encoder and the decoder, and the two must stay in step. Loading a
 * file fills only the shared record; the live settings change when `CopiaDaPresetDPT` is called
 * afterwards. Saving likewise writes the shared record, so live changes have to be copied into it
 * first.
 */
#include "masttable/presets/preset_dpt.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/record_file.h"
#include "core/record_io.h"
#include "core/safe_files.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "settings/rules/check_par_comuni.h"
#include "settings/rules/check_par_comuni_rules.h"

#include <QFileInfo>
#include <QtDebug>

namespace masttable {

namespace {

const QString CR(QChar(13));

QString cartellaPanels() {
    return core::g::DirBase + QStringLiteral("Panels");
}

// The element count comes from the array type, so resizing an array in the record also changes the
// file layout: two values take 4 bytes, six take 12.
template <size_t N> void scrivi(core::RecordWriter& out, const std::array<int16_t, N>& valori) {
    for (int16_t v : valori)
        out.i16(v);
}
template <size_t N> void leggi(core::RecordReader& in, std::array<int16_t, N>& valori) {
    for (int16_t& v : valori)
        v = in.i16();
}

/// Every positioner field of the general settings with its field in the preset, in the file's
/// order: the one list the copies in both directions walk.
template <class Par, class Preset, class F> void coppieCampi(Par& p, Preset& r, F&& f) {
    // The passed function decides the direction. A field missing from this list is neither saved
    // from the live settings nor applied to them, even if the encoder and decoder handle it.
    f(p.ModelloMT, r.ModelloMT);
    f(p.LimiteTavola1, r.MinTable);
    f(p.LimiteTavola2, r.MaxTable);
    f(p.MastAbilitato, r.MastAbilitato);
    f(p.LimiteMast1, r.MinMast);
    f(p.LimiteMast2, r.MaxMast);
    f(p.IndirizzoGPIB, r.IndirizzoGPIB);
    f(p.Polarizzazione, r.Polarizzazione);
    f(p.AutoScanMT, r.ScanAutomatico);
    f(p.PassoTavola, r.PassoTable);
    f(p.PassoMast, r.PassoMast);
    f(p.PrioritaMT, r.PrioritaMast);
    f(p.NumFreqLimMT, r.FreqSopraLimite);
    f(p.NumFrequenzeMT, r.NumPicchi);
    f(p.OpzioneMT, r.PassoTune);
    f(p.NomeLimitMT, r.NomeLimiteMT);
    f(p.TavolaInversa, r.RevisioneTable);
    f(p.SwingMaxTavola, r.MaxSwingTable);
    f(p.SwingPassoTavola, r.PassoSwingTable);
    f(p.SwingMaxMast, r.MaxSwingMast);
    f(p.SwingPassoMast, r.PassoSwingMast);
    f(p.DetectorPrescan, r.DetPreScan);
    f(p.MargineMT, r.MargineLimite);
    f(p.HoldTimeMT, r.HoldTimePreScan);
    f(p.IndirizzoSingolo, r.IndirizzoGPIBSingolo);
    f(p.PortaETHTavola, r.PortaETHTable);
    f(p.IPTavola, r.IPTable);
    f(p.PortaETHMast, r.PortaETHMast);
    f(p.IPMast, r.IPMast);
}

/// The name as the file holds it: 60 characters, blank-padded.
QString nome60(const QString& nome) {
    // The last argument also cuts longer names, so the result has 60 characters whatever comes in:
    // a name of 7 gets 53 blanks, one of 70 loses its last 10.
    return nome.leftJustified(LunghezzaNomeLimiteMT, QLatin1Char(' '), true);
}

} // namespace

// The order of the calls is the file format and must match `PresetDPTFromBytes` line by line. The
// fields up to `IPMast` take 148 bytes, and the 584 reserved ones bring the record to 732.
QByteArray ToBytes(const PresetDPTRec& r) {
    core::RecordWriter out;
    out.i16(r.ModelloMT);
    out.i16(r.MinTable);
    out.i16(r.MaxTable);
    out.i16(r.MastAbilitato);
    out.i16(r.MinMast);
    out.i16(r.MaxMast);
    scrivi(out, r.IndirizzoGPIB);
    out.i16(r.Polarizzazione);
    out.i16(r.ScanAutomatico);
    out.i16(r.PassoTable);
    out.i16(r.PassoMast);
    out.i16(r.PrioritaMast);
    out.i16(r.FreqSopraLimite);
    out.i16(r.NumPicchi);
    out.i16(r.PassoTune);
    out.text(r.NomeLimiteMT, LunghezzaNomeLimiteMT);
    out.i16(r.RevisioneTable);
    out.i16(r.MaxSwingTable);
    out.i16(r.PassoSwingTable);
    out.i16(r.MaxSwingMast);
    out.i16(r.PassoSwingMast);
    scrivi(out, r.DetPreScan);
    out.f32(r.MargineLimite);
    out.f32(r.HoldTimePreScan);
    out.i16(r.IndirizzoGPIBSingolo);
    out.i32(r.PortaETHTable);
    scrivi(out, r.IPTable);
    out.i32(r.PortaETHMast);
    scrivi(out, r.IPMast);
    // Padded with zero bytes or cut to length, so the record keeps its full size even if the
    // reserved bytes were set shorter or longer.
    out.bytes(r.RiservaDPT.leftJustified(LunghezzaRiservaDPT, '\0', true));
    return out.data();
}

PresetDPTRec PresetDPTFromBytes(const QByteArray& bytes) {
    core::RecordReader in(bytes.left(PresetDPTFileSize));
    PresetDPTRec r;
    r.ModelloMT = in.i16();
    r.MinTable = in.i16();
    r.MaxTable = in.i16();
    r.MastAbilitato = in.i16();
    r.MinMast = in.i16();
    r.MaxMast = in.i16();
    leggi(in, r.IndirizzoGPIB);
    r.Polarizzazione = in.i16();
    r.ScanAutomatico = in.i16();
    r.PassoTable = in.i16();
    r.PassoMast = in.i16();
    r.PrioritaMast = in.i16();
    r.FreqSopraLimite = in.i16();
    r.NumPicchi = in.i16();
    r.PassoTune = in.i16();
    r.NomeLimiteMT = in.text(LunghezzaNomeLimiteMT);
    r.RevisioneTable = in.i16();
    r.MaxSwingTable = in.i16();
    r.PassoSwingTable = in.i16();
    r.MaxSwingMast = in.i16();
    r.PassoSwingMast = in.i16();
    leggi(in, r.DetPreScan);
    r.MargineLimite = in.f32();
    r.HoldTimePreScan = in.f32();
    r.IndirizzoGPIBSingolo = in.i16();
    r.PortaETHTable = in.i32();
    leggi(in, r.IPTable);
    r.PortaETHMast = in.i32();
    leggi(in, r.IPMast);
    r.RiservaDPT = in.bytes(LunghezzaRiservaDPT);
    return r;
}

PresetDPTRec PresetDaParComuni(const core::ParComuniRec& par, const QByteArray& riserva) {
    PresetDPTRec preset;
    coppieCampi(par, preset, [](const auto& campo, auto& copia) { copia = campo; });
    // The live name may be shorter; padding it here makes it look the same as a name read from a
    // file.
    preset.NomeLimiteMT = nome60(preset.NomeLimiteMT);
    preset.RiservaDPT = riserva;
    return preset;
}

void ApplicaPresetAParComuni(const PresetDPTRec& preset, core::ParComuniRec& par) {
    // The name goes over as the preset holds it, so the live field receives the trailing blanks
    // too.
    coppieCampi(par, preset, [](auto& campo, const auto& copia) { campo = copia; });
}

void CopiaCampiDeviceMT(const core::ParComuniRec& da, core::ParComuniRec& a) {
    // A temporary preset carries the values across, so this copy covers the same fields as the
    // presets do. Its name is not padded on the way, which keeps it exactly as `da` has it.
    PresetDPTRec campi;
    coppieCampi(da, campi, [](const auto& campo, auto& copia) { copia = campo; });
    ApplicaPresetAParComuni(campi, a);
}

// Works on copies made alike in what must not count: the reserved bytes are taken from `a`, and
// both names are brought to 60 characters. The record's own `==` then compares the rest, so a
// field added to the record is compared without a change here.
bool StessiCampiDeviceMT(const PresetDPTRec& a, const PresetDPTRec& b) {
    PresetDPTRec senzaRiserva = b;
    senzaRiserva.RiservaDPT = a.RiservaDPT;
    senzaRiserva.NomeLimiteMT = nome60(b.NomeLimiteMT);
    PresetDPTRec primo = a;
    primo.NomeLimiteMT = nome60(a.NomeLimiteMT);
    return primo == senzaRiserva;
}

void CopiaInPresetDPT() {
    // The reserved bytes are handed back in from the record being replaced, so those of a loaded
    // file survive a later save.
    core::g::PresetDPTRec =
        PresetDaParComuni(core::g::ParComuniRec, core::g::PresetDPTRec.RiservaDPT);
}

void CopiaDaPresetDPT() {
    // The checks work on the live record: they run on a copy that holds the preset, and only
    // the positioner fields they leave are taken over.
    const core::ParComuniRec vivo = core::g::ParComuniRec;
    // From here until `vivo` is put back, the live record holds the preset's unchecked values, so
    // nothing else should read it in between.
    ApplicaPresetAParComuni(core::g::PresetDPTRec, core::g::ParComuniRec);
    settings::check::ControllaParPosizionatore();
    settings::ControllaParComETH();
    const core::ParComuniRec controllato = core::g::ParComuniRec;
    // Restoring the whole record drops whatever the checks changed outside the positioner fields.
    core::g::ParComuniRec = vivo;
    CopiaCampiDeviceMT(controllato, core::g::ParComuniRec);
}

QString PercorsoPresetDPT(const QString& nomeFile) {
    const QString cartella = cartellaPanels();
    const QString percorso = platform::ChildPath(cartella, nomeFile);
    // An unusable name stops here, before the folder is searched; callers take the empty path as
    // the sign of it.
    if (percorso.isEmpty())
        return {};
    // File names do not tell case apart: "chamber a" is the preset "Chamber A".
    const QString esistente = platform::FindIgnoringCase(cartella, nomeFile);
    return esistente.isEmpty() ? percorso : esistente;
}

void SalvaPresetDPT(const QString& nomeFile) {
    core::CreaDirSenzaErrori(cartellaPanels());
    const QString percorso = PercorsoPresetDPT(nomeFile);
    if (percorso.isEmpty()) {
        qWarning() << "No preset is saved under" << nomeFile;
        return;
    }
    core::SalvaRecord(percorso, ToBytes(core::g::PresetDPTRec));
}

EsitoPreset CaricaPresetDPT(const QString& nomeFile) {
    core::CreaDirSenzaErrori(cartellaPanels());
    const QString percorso = PercorsoPresetDPT(nomeFile);
    if (percorso.isEmpty()) {
        qWarning() << "No preset is loaded from" << nomeFile;
        return EsitoPreset::Danneggiato;
    }
    if (!QFileInfo(percorso).isFile()) {
        // A missing preset is made from the live settings, so the shared record, the new file and
        // the live fields agree afterwards.
        CopiaInPresetDPT();
        SalvaPresetDPT(nomeFile);
        return EsitoPreset::Creato;
    }
    const std::optional<QByteArray> byte = core::CaricaRecord(percorso, PresetDPTFileSize);
    // Gone between the look and the read: as missing.
    if (!byte) {
        CopiaInPresetDPT();
        SalvaPresetDPT(nomeFile);
        return EsitoPreset::Creato;
    }
    // Must come before the decoding, which does not check the length itself. A file of 700 bytes
    // is refused here and the shared record is not touched.
    if (byte->size() < PresetDPTFileSize) {
        platform::dialogs().MsgBox(
            "Damaged preset file: not loaded" + CR + percorso + CR + "(" +
                core::StrInt(byte->size()) + " bytes of " + core::StrInt(PresetDPTFileSize) + ")",
            platform::MsgButtons::OK, platform::MsgIcon::Exclamation, core::g::TitoloProgramma);
        return EsitoPreset::Danneggiato;
    }
    core::g::PresetDPTRec = PresetDPTFromBytes(*byte);
    return EsitoPreset::Letto;
}

} // namespace masttable
