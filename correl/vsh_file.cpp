/*
 * Reads the scan-table files of the three positions into global slots and compares their scan
 * counts. A path is built, the file's first record is decoded, and the slot is replaced only after
 * the decoding succeeds. The comparison looks at the slots alone, so the files must be loaded
 * before it.
 */
#include "correl/vsh_file.h"

#include "core/globals.h"
#include "core/record_io.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"

#include <QFile>
#include <QFileInfo>

namespace correl {

std::optional<ScanVSHRec> ScanVSHFromBytes(const QByteArray& bytes) {
    if (bytes.size() < ScanVSHRec::Size)
        return std::nullopt;
    // The reads follow the file's layout, so their order matters: 8 + 2 + 2 + 600 = 612 bytes,
    // with the scan count at offset 8.
    core::RecordReader in(bytes.left(ScanVSHRec::Size));
    ScanVSHRec rec;
    rec.Riservato1 = in.bytes(8);
    rec.NumeroScan = in.i16();
    rec.Riservato2 = in.bytes(2);
    rec.Testi = in.bytes(600);
    return rec;
}

QString PercorsoVSH(const QString& cartella, const QString& nome) {
    return nome.isEmpty() ? QString()
                          : platform::ChildPath(cartella, nome + QStringLiteral(".VSH"));
}

bool LeggiRecordVSH(const QString& path, int16_t slot) {
    // Checked before the cast below, where a negative slot would turn into a huge index.
    if (slot < 0 || slot >= int16_t(g::TabScanVSH.size()) || path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const std::optional<ScanVSHRec> rec = ScanVSHFromBytes(file.read(ScanVSHRec::Size));
    if (!rec) {
        qWarning("The scan-table file %s is shorter than its %d bytes; it is not read",
                 qPrintable(path), ScanVSHRec::Size);
        return false;
    }
    g::TabScanVSH[size_t(slot)] = *rec;
    return true;
}

bool CaricaFileVSH(const QString& path, int16_t slot) {
    // A folder of that name is refused as well. The file is optional, so its absence logs nothing.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    return LeggiRecordVSH(path, slot);
}

bool ControllaScanXYZ() {
    // Slots that were not loaded still hold 0, so three of them agree; one whose load failed takes
    // part with its earlier count.
    const auto& t = g::TabScanVSH;
    if (t[0].NumeroScan == t[1].NumeroScan && t[0].NumeroScan == t[2].NumeroScan)
        return true;
    platform::dialogs().MsgBox(QStringLiteral("# of Scans different."), platform::MsgButtons::OK,
                               platform::MsgIcon::Critical, core::g::TitoloProgramma);
    return false;
}

} // namespace correl
