// A TQ70 measure's two files: the 4,096-byte header (Q7S) made into a measure header, then the
// data file (Q7D) into the frequency axis and result files. The input is the header's bytes
// followed by the data file's; the measure is named by the header.

#include "archive/exchange/tq70/data_conversion.h"
#include "archive/exchange/tq70/header_conversion.h"
#include "core/globals.h"
#include "fuzz/fuzz_support.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

namespace {

QString sweepFolder() {
    return core::g::DirBase + QStringLiteral("Sweep/");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    // An existing measure is written over without a question.
    core::g::ParComuniRec.AvvisoSovrascrittura = 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzz::Input(data, size);
    const QString source = core::g::DirBase + QStringLiteral("Source/");
    QDir(sweepFolder()).removeRecursively();
    QDir(source).removeRecursively();
    QDir().mkpath(sweepFolder());
    QDir().mkpath(source);
    writeFile(source + QStringLiteral("M.Q7S"), input.left(4096));
    writeFile(source + QStringLiteral("M.Q7D"), input.mid(4096));

    int16_t all = 0;
    if (archive::ConvertiHeaderTQ70(all, 0, source, QStringLiteral("M.Q7S"), QString())) {
        // The header names one folder right inside Sweep/.
        const QStringList measures =
            QDir(sweepFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (measures != QStringList{core::g::NomeMisuraTQ70})
            abort();
        archive::ConvertiDatiTQ70(source, QStringLiteral("M.Q7D"), nullptr);
    }
    // The chosen files are only read; nothing lands beside the archive's folders.
    if (QDir(source).entryList(QDir::Files).size() != 2)
        abort();
    if (!QDir(sweepFolder()).entryList(QDir::Files).isEmpty())
        abort();
    return 0;
}
