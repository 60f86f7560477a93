#include "tables/lim_fac_rec.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/record_file.h"
#include "core/record_io.h"
#include "core/safe_files.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace tables {

namespace {

bool isValidSlot(int16_t slot) {
    return slot >= 0 && slot < int16_t(core::g::LimFacTab.size());
}

bool isFactorSlot(int16_t slot) {
    return slot >= PrimoSlotFattore && slot <= UltimoSlotFattore;
}

// No table in the slot, and no segment remembered of the one it held.
void svuotaSlot(int16_t slot) {
    core::g::LimFacTab[size_t(slot)] = {};
    core::g::SegmentoLimFacTab[size_t(slot)] = 0;
}

QString slotFolder(int16_t slot) {
    return core::g::DirBase +
           (isFactorSlot(slot) ? QStringLiteral("Factors/") : QStringLiteral("Limits/"));
}

// A relative path names a file of the table's folder, as the working folder made it.
QString pathInFolder(const QString& cartella, const QString& path) {
    return QFileInfo(path).isRelative() ? QDir(cartella).filePath(path) : path;
}

/// The file's first bytes, one more than the larger form of a table holds: a longer file is
/// no table and is read no further.
QByteArray leggiTutto(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(std::max(LimFacRec::Size, LimFacRec::SizeVecchio) + 1);
}

// The frequencies, levels and name that both forms begin with.
void leggiPuntiENome(core::RecordReader& r, LimFacRec& rec) {
    for (float& f : rec.Freq)
        f = r.f32();
    for (int16_t& l : rec.Liv)
        l = r.i16();
    rec.Nome = r.bytes(LimFacRec::DimNome);
}

// An older-form file (frequencies, levels and the name) is rewritten in the current form with
// the values the older form implied; the converted table, or none for a file of another size.
std::optional<LimFacRec> convertiFileVecchio(const QString& path) {
    const QByteArray old = leggiTutto(path);
    if (old.size() != LimFacRec::SizeVecchio)
        return std::nullopt;
    core::RecordReader r(old);
    LimFacRec rec;
    leggiPuntiENome(r, rec);
    rec.Lineare = 0;
    rec.Unita = 1;
    core::ScriviFileIntero(path, ScriviLimFacRec(rec));
    return rec;
}

} // namespace

QByteArray ScriviLimFacRec(const LimFacRec& rec) {
    core::RecordWriter w;
    for (float f : rec.Freq)
        w.f32(f);
    for (int16_t l : rec.Liv)
        w.i16(l);
    w.bytes(rec.Nome.leftJustified(LimFacRec::DimNome, '\0', true));
    w.i16(rec.Lineare);
    w.i16(rec.Unita);
    for (float f : rec.Riservato1)
        w.f32(f);
    for (int16_t r : rec.Riservato2)
        w.i16(r);
    w.bytes(rec.Commento.leftJustified(LimFacRec::DimCommento, '\0', true));
    return w.data();
}

LimFacRec LeggiLimFacRec(const QByteArray& bytes) {
    core::RecordReader r(bytes);
    LimFacRec rec;
    leggiPuntiENome(r, rec);
    rec.Lineare = r.i16();
    rec.Unita = r.i16();
    for (float& f : rec.Riservato1)
        f = r.f32();
    for (int16_t& x : rec.Riservato2)
        x = r.i16();
    rec.Commento = r.bytes(LimFacRec::DimCommento);
    return rec;
}

bool ControllaLunghezzaFileLimFac(const QString& path, int32_t expected) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (file.size() != expected) {
        platform::dialogs().MsgBox(QStringLiteral("This file is not as expected"),
                                   platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                   QStringLiteral("Loading ") + path);
        return false;
    }
    return true;
}

bool LeggiTabellaLimFac(const QString& path, LimFacRec& tabella) {
    if (QFileInfo(path).isFile() && QFileInfo(path).size() == LimFacRec::SizeVecchio)
        convertiFileVecchio(path);
    if (!ControllaLunghezzaFileLimFac(path, LimFacRec::Size))
        return false;
    const QByteArray bytes = leggiTutto(path);
    // The file may have changed between the check and the read: take only a whole record.
    if (bytes.size() != LimFacRec::Size)
        return false;
    tabella = LeggiLimFacRec(bytes);
    return true;
}

bool LeggiFileLimFac(const QString& path, int16_t slot) {
    if (!isValidSlot(slot) || slot == 0)
        return false;
    const QString cartella = slotFolder(slot);
    core::CreaDirSenzaErrori(cartella);
    core::g::SegmentoLimFacTab[size_t(slot)] = 0;
    if (LeggiTabellaLimFac(pathInFolder(cartella, path), core::g::LimFacTab[size_t(slot)]))
        return true;
    svuotaSlot(slot);
    return false;
}

bool CaricaFileFac(const QString& nome, int16_t k) {
    const auto slot = int16_t(k + PrimoSlotFattore);
    if (!isFactorSlot(slot))
        return false;
    const QString path = platform::ChildPath(core::g::DirBase + QStringLiteral("Factors"),
                                             core::Trim(nome) + QStringLiteral(".VSC"));
    if (path.isEmpty()) {
        svuotaSlot(slot);
        return false;
    }
    return LeggiFileLimFac(path, slot);
}

bool SalvaFileLimFac(const QString& path, int16_t slot) {
    if (!isValidSlot(slot))
        return false;
    return core::ScriviFileIntero(path, ScriviLimFacRec(core::g::LimFacTab[size_t(slot)]));
}

int16_t ContaPuntiLimFac(int16_t slot) {
    if (!isValidSlot(slot))
        return 0;
    return ContaPuntiFreq(core::g::LimFacTab[size_t(slot)].Freq);
}

} // namespace tables
