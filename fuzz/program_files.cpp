// The program's own small files that a person or another program may have changed: the
// remembered folders (Panels/Untitled.PTH), the serial-port map (Panels/COMPORTS.TXT), the head
// of a recorded receiver stream replayed under "/LOADINPUT", the setup file whose last line
// is the release (Spectrane.DAT, the utility's Information.dat), the correlation utility's
// hand-over file (Sweep/GTEMFILE.OUT, its first 4 KiB as the launch reads them) and the window
// style the utility takes from the head of the options file (Panels/Untitled.EPN).

#include "core/globals.h"
#include "core/startup.h"
#include "core/ultimi_percorsi.h"
#include "correl/schema_aspetto.h"
#include "fuzz/fuzz_support.h"
#include "link/frm_replay.h"
#include "link/port_map.h"
#include "shell/correl_launch.h"

#include <QDir>
#include <QFileInfo>
#include <cstdlib>

namespace {

constexpr qsizetype LettiConsegna = 4096;

bool senzaFineRiga(const QString& testo) {
    return !testo.contains(QLatin1Char('\r')) && !testo.contains(QLatin1Char('\n'));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    // A measure the hand-over file may name.
    QDir().mkpath(core::g::DirBase + QStringLiteral("Sweep/M"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput(QStringLiteral("Panels/Untitled.PTH"), data, size);
    try {
        core::CaricaFilePTH();
    } catch (const fuzz::ProgramEnded&) {
    }
    (void)core::ToBytes(core::g::UltimiPercorsiRec);

    // A map read back from its own writing is the same map.
    const QList<rxlink::PortaSeriale> mappa =
        rxlink::AssegnaNumeri(rxlink::LeggiMappaPorte(QString::fromUtf8(fuzz::Input(data, size))),
                              {QStringLiteral("/dev/ttyUSB0")});
    const QList<rxlink::PortaSeriale> riletta =
        rxlink::LeggiMappaPorte(rxlink::ScriviMappaPorte(mappa));
    if (riletta.size() != mappa.size())
        abort();

    if (const auto testa = rxlink::CercaTestaReplay(fuzz::Input(data, size)))
        if (testa->posizioneSeguente < 1 || qsizetype(testa->posizioneSeguente) > qsizetype(size))
            abort();

    fuzz::WriteInput(QStringLiteral("Spectrane.DAT"), data, size);
    if (!senzaFineRiga(core::UltimaRigaFileDati(core::g::DirBase, QStringLiteral("spectrane.dat"))))
        abort();

    const QString nome = shell::PrimaRigaConsegna(fuzz::Input(data, size).left(LettiConsegna));
    if (!senzaFineRiga(nome))
        abort();
    // A measure named is a folder right under Sweep/.
    const QString sweep = QDir(core::g::DirBase + QStringLiteral("Sweep")).canonicalPath();
    if (shell::MisuraConsegnata(nome) &&
        QFileInfo(QFileInfo(sweep + QLatin1Char('/') + nome).canonicalFilePath()).path() != sweep)
        abort();

    fuzz::WriteInput(QStringLiteral("Panels/Untitled.EPN"), data, size);
    correl::CaricaSchemaAspetto(core::g::DirBase + QStringLiteral("Panels/Untitled.EPN"));
    return 0;
}
