/*
 * Sets a measure's files aside while the final sweep writes its own, then joins the two. The
 * caller must create the TMP/ copy before the sweep, merge from it afterwards and only then delete
 * it. `CopiaMisuraFTDaFast` stands apart and duplicates a whole measure inside Sweep/ under a new
 * name. Names passed in by callers are reduced to a single path component before they become
 * folders, and each copy or deletion states the program area it belongs to.
 */
#include "subrange/run/measure_copies.h"

#include "core/bounded_reads.h"
#include "core/globals.h"
#include "core/measure_files.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "core/record_file.h"
#include "core/safe_files.h"
#include "platform/atomic_file.h"
#include "platform/file_names.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace subrange {

namespace {

// One record is a measured point: six little-endian 16-bit levels, one per detector column, 6 * 2
// = 12 bytes.
constexpr int RecordLivelliSize = 12;
constexpr int16_t LivelloAssente = -20000;
constexpr int16_t LivelloSenzaFinale = -21999;

QString cartellaBase(const char* sotto) {
    return core::g::DirBase + QString::fromLatin1(sotto);
}

/// The name without a closing "/", when it is one path component; empty otherwise.
QString UnaCartella(QString nome) {
    if (nome.endsWith(QLatin1Char('/')))
        nome.chop(1);
    // Only whether `ChildPath` refuses the name matters here; the path built under "x" is thrown
    // away.
    return platform::ChildPath(QStringLiteral("x"), nome).isEmpty() ? QString() : nome;
}

/// The plain files of a folder, links left out.
QStringList FileDi(const QString& cartella) {
    return QDir(cartella).entryList(QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
}

/// `a`, in the area, replaced by a copy of `da` (a link in its place goes as the link).
void CopiaFile(core::AreaProgramma area, const QString& da, const QString& a) {
    // `QFile::copy` does not overwrite an existing file, so the old one has to go first.
    core::CancellaFileSenzaErrori(area, a);
    QFile::copy(da, a);
}

/// `cartella` made a real folder of the area to copy into; false (logged) when it cannot be.
bool CartellaPerCopie(core::AreaProgramma area, const QString& cartella) {
    const core::EsitoRimozione pronta = core::CartellaRealeInArea(area, cartella);
    if (!pronta)
        qWarning().noquote() << pronta.motivo;
    return bool(pronta);
}

/// Every file of `da` copied under its own name into `a` (created), when `da` holds one.
void CopiaCartella(core::AreaProgramma area, const QString& da, const QString& a) {
    const QStringList file = FileDi(da);
    if (file.isEmpty() || !CartellaPerCopie(area, a))
        return;
    for (const QString& f : file)
        CopiaFile(area, da + f, a + f);
}

/// The result files of range `r`, the copy's records completing the target's: each read as far
/// as the range holds, whatever its length.
void CompletaFile(const QString& copia, const QString& target, int r) {
    if (!QFileInfo(copia).isFile() || !QFileInfo(target).isFile())
        return;
    const core::ScanTabRangeRec& riga = core::g::ScanTabRec.RigheScanTab[size_t(r)];
    // The byte count follows from the row's number of points: 1001 points make 1001 * 12 = 12012
    // bytes. It caps both reads.
    const int64_t byte =
        core::RecordRange(riga.FreqStartRiga, riga.FreqStopRiga, riga.FreqStepRiga) *
        RecordLivelliSize;
    // Each Retry reads both files again, since either read or the write may have failed. The loop
    // ends only with a successful write or when the user ends the program.
    for (;;) {
        const std::optional<QByteArray> a = core::LeggiInizioFile(copia, byte);
        const std::optional<QByteArray> b = core::LeggiInizioFile(target, byte);
        if (a && b && platform::WriteWholeFile(target, CompletaRecordSR(*a, *b)))
            return;
        core::ChiediRiprovaOTermina(QStringLiteral("Failed loading"));
    }
}

int16_t livello(const char* p) {
    return qFromLittleEndian<int16_t>(p);
}

void scrivi(char* p, int16_t v) {
    qToLittleEndian<int16_t>(v, p);
}

} // namespace

bool FileProprioMisura(const QString& nome) {
    const QString e = core::DetEstensione(nome).toUpper();
    return e == QStringLiteral("ZEH") || e.startsWith(QStringLiteral("RS")) ||
           e.startsWith(QStringLiteral("TM")) || e.startsWith(QStringLiteral("AD"));
}

// The folder and file names are joined directly, so `DetDirMeasSweep` has to end in "/". Only the
// measure's own files are taken from its folder, but all plain files from Sub_Measure.
void CreaCopiaTMPPerSR() {
    const QString m = core::DetDirMeasSweep();
    const QString da = cartellaBase("Sweep/") + m;
    const QString a = cartellaBase("TMP/") + m;
    const core::AreaProgramma tmp = core::AreaProgramma::Tmp;
    if (!CartellaPerCopie(tmp, a))
        return;
    for (const QString& f : FileDi(da))
        if (FileProprioMisura(f))
            CopiaFile(tmp, da + f, a + f);
    CopiaCartella(tmp, da + QStringLiteral("Sub_Measure/"), a + QStringLiteral("Sub_Measure/"));
}

void CancellaCopiaTMPPerSR(const QString& cartella) {
    const QString m = UnaCartella(cartella);
    // An empty name must stop here: the paths below would otherwise point at TMP/ itself instead
    // of one measure's folder.
    if (m.isEmpty())
        return;
    const QString tmp = cartellaBase("TMP/");
    const QString copia = tmp + m + QLatin1Char('/');
    const QString sotto = copia + QStringLiteral("Sub_Measure/");
    // The guard enters no link in place of either folder.
    const core::AreaProgramma area = core::AreaProgramma::Tmp;
    for (const QString& f : FileDi(copia))
        if (FileProprioMisura(f))
            core::CancellaFileSenzaErrori(area, copia + f);
    // Contents go before their folders, and the inner folder before the outer ones.
    core::CancellaFileSenzaErrori(area, sotto, platform::NamePattern::wild(QStringLiteral("*")));
    core::CancellaDirSenzaErrori(area, sotto);
    core::CancellaDirSenzaErrori(area, copia);
    core::CancellaDirSenzaErrori(area, tmp);
}

bool CopiaMisuraFTDaFast(const QString& sorgente, const QString& destinazione) {
    const QString s = UnaCartella(sorgente);
    const QString d = UnaCartella(destinazione);
    if (s.isEmpty() || d.isEmpty())
        return false;
    // Set before `DetDirMeasSweep` is called, because the target folder is derived from the
    // current measure name.
    core::g::ParStandRec.NomeMisura = d;
    const QString da = cartellaBase("Sweep/") + s + QLatin1Char('/');
    const QString a = cartellaBase("Sweep/") + core::DetDirMeasSweep();
    // The copy is the new measure, written in the archive: a link of its name goes alone.
    const core::AreaProgramma sweep = core::AreaProgramma::Sweep;
    if (!CartellaPerCopie(sweep, a))
        return false;
    for (const QString& f : FileDi(da)) {
        // The measure's own files take the new name and keep their extension: copying to "New"
        // turns Old.RS0 into New.RS0. The others keep their full name.
        if (FileProprioMisura(f))
            CopiaFile(sweep, da + f, a + d + QLatin1Char('.') + core::DetEstensione(f));
        else
            CopiaFile(sweep, da + f, a + f);
    }
    for (const char* sotto : {"Sub_Measure/", "Factors/", "Limits/"})
        CopiaCartella(sweep, da + QString::fromLatin1(sotto), a + QString::fromLatin1(sotto));
    return true;
}

// Joins two level files point by point. Column 0 comes from the copy only where the target has no
// level, so a newly measured value wins. Columns 1 to 5 are never taken from the copy; where
// absent they are marked -21999. Target records past the end of the copy stay unchanged.
QByteArray CompletaRecordSR(const QByteArray& copia, const QByteArray& target) {
    QByteArray out = target;
    // The division drops an incomplete last record: 30 bytes count as 2 records.
    const qsizetype record = copia.size() / RecordLivelliSize;
    if (out.size() < record * RecordLivelliSize)
        out.resize(record * RecordLivelliSize);
    for (qsizetype q = 0; q < record; ++q) {
        const qsizetype pos = q * RecordLivelliSize;
        const char* a = copia.constData() + pos;
        char* b = out.data() + pos;
        // Compares with the target's original size, since `out` has already grown. With a 36-byte
        // copy and a 24-byte target, records 0 and 1 are merged, while record 2 ends at 36 > 24
        // and is built new from the copy's first level.
        if (pos + RecordLivelliSize > target.size()) {
            scrivi(b, livello(a));
            for (int d = 1; d < 6; ++d)
                scrivi(b + 2 * d, LivelloSenzaFinale);
            continue;
        }
        if (livello(b) == LivelloAssente)
            scrivi(b, livello(a));
        for (int d = 1; d < 6; ++d)
            if (livello(b + 2 * d) == LivelloAssente)
                scrivi(b + 2 * d, LivelloSenzaFinale);
    }
    return out;
}

// Merges the TMP/ copy of `nomeCopiato` into the current measure's files. The two names may
// differ, so source and target paths are built separately.
void CopiaPiccoInSubRange(const QString& nomeCopiato, const QStringList& elenco) {
    const QString t = UnaCartella(core::DetDirDaNomeFile(nomeCopiato));
    if (t.isEmpty())
        return;
    const QString nuova = core::DetDirMeasSweep();
    const QString titolo = core::DetNomeFileSenzaExt(core::Trim(core::g::ParStandRec.NomeMisura));
    const QString tmp = cartellaBase("TMP/") + t + QLatin1Char('/');
    const QString sweep = cartellaBase("Sweep/") + nuova;
    // Index 0 stands for the measure's own files whatever the list holds there, so an empty list
    // still gets one pass. Entries from 1 on are Sub_Measure sets.
    const qsizetype voci = std::max<qsizetype>(elenco.size(), 1);
    for (qsizetype i = 0; i < voci; ++i) {
        QString copia = tmp + t;
        QString target = sweep + titolo;
        if (i >= 1) {
            const QString set = elenco.value(i);
            if (platform::ChildPath(QStringLiteral("x"), set).isEmpty())
                continue;
            copia = tmp + QStringLiteral("Sub_Measure/") + set;
            target = sweep + QStringLiteral("Sub_Measure/") + set;
        }
        // The row index is also the file number, so gaps must be skipped without renumbering: with
        // rows 0 and 2 used, .RS0 and .RS2 are merged.
        for (int r = 0; r < core::ScanTabRec::Righe; ++r) {
            if (core::g::ScanTabRec.RigheScanTab[size_t(r)].FreqStartRiga == 0)
                continue;
            const QString est = QStringLiteral(".RS") + QString::number(r);
            CompletaFile(copia + est, target + est, r);
        }
    }
}

} // namespace subrange
