#include "core/ultimi_percorsi.h"

#include "core/globals.h"
#include "core/record_file.h"
#include "core/record_io.h"
#include "core/safe_files.h"
#include "platform/atomic_file.h"

namespace core {

UltimiPercorsiRec::UltimiPercorsiRec() {
    Percorso.fill(QString(UltimiPercorsiSlotLength, QLatin1Char(' ')));
}

QByteArray ToBytes(const UltimiPercorsiRec& rec) {
    RecordWriter out;
    for (const QString& slot : rec.Percorso)
        out.text(slot, UltimiPercorsiSlotLength);
    return out.data();
}

UltimiPercorsiRec UltimiPercorsiFromBytes(const QByteArray& bytes) {
    QByteArray whole = bytes.left(UltimiPercorsiFileSize);
    // What the file does not cover is blank, not NUL.
    whole.append(UltimiPercorsiFileSize - whole.size(), ' ');
    RecordReader in(whole);
    UltimiPercorsiRec rec;
    for (QString& slot : rec.Percorso)
        slot = in.text(UltimiPercorsiSlotLength);
    return rec;
}

QString UltimiPercorsiFile() {
    return g::DirBase + "Panels/" + "Untitled" + "." + "PTH";
}

void CaricaFilePTH() {
    CreaDirSenzaErrori(g::DirBase + "Panels/");
    if (const auto bytes = CaricaRecord(UltimiPercorsiFile())) {
        if (bytes->size() < UltimiPercorsiFileSize)
            WarnShortRecordFile(UltimiPercorsiFile(), bytes->size());
        g::UltimiPercorsiRec = UltimiPercorsiFromBytes(*bytes);
        return;
    }
    g::UltimiPercorsiRec = UltimiPercorsiRec();
    SalvaFilePTH();
}

void SalvaFilePTH() {
    CreaDirSenzaErrori(g::DirBase + "Panels/");
    const QString path = UltimiPercorsiFile();
    while (!platform::ReplaceRecordFile(path, ToBytes(g::UltimiPercorsiRec)))
        ChiediRiprovaOTermina(QStringLiteral("Cannot save file ") + path);
}

} // namespace core
