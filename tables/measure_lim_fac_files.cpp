#include "tables/measure_lim_fac_files.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/record_file.h"
#include "core/safe_files.h"
#include "platform/file_names.h"
#include "tables/lim_fac_rec.h"

#include <QDebug>
#include <QFile>
#include <QStringList>
#include <algorithm>

namespace tables {

namespace {

/// The measure's copy folder (subfolder "Limits" or "Factors"), emptied and created again; empty
/// when the measure name could not be a folder of "Sweep" or the folder cannot be a real one
/// (a link in its place goes alone: the copies are never written where it leads).
QString svuotaCartellaCopie(const QString& measure, const QString& sottocartella) {
    QString nome = measure;
    while (nome.endsWith(QLatin1Char('/')) || nome.endsWith(QLatin1Char('\\')))
        nome.chop(1);
    const QString misura = platform::ChildPath(core::g::DirBase + QStringLiteral("Sweep"), nome);
    if (misura.isEmpty())
        return {};
    const QString cartella = misura + QLatin1Char('/') + sottocartella;
    const core::AreaProgramma sweep = core::AreaProgramma::Sweep;
    core::CancellaFileSenzaErrori(sweep, cartella,
                                  platform::NamePattern::wild(QStringLiteral("*.*")));
    core::CancellaDirSenzaErrori(sweep, cartella);
    const core::EsitoRimozione pronta = core::CartellaRealeInArea(sweep, cartella);
    if (!pronta) {
        qWarning().noquote() << pronta.motivo;
        return {};
    }
    return cartella;
}

/// Copies sottocartella/nome.ext of DirBase into the copy folder. Only a file whose name on disk
/// is exactly the name asked for is copied, letter case included, as the listing of a folder
/// that ignores case would confirm it. False only when a found file could not be copied.
bool copiaFile(const QString& copie, const QString& sottocartella, const QString& nome,
               const QString& estensione) {
    const QString file = nome + QLatin1Char('.') + estensione;
    const QString cartella = core::g::DirBase + sottocartella;
    const QString sorgente = platform::ChildPath(cartella, file);
    if (sorgente.isEmpty() ||
        !platform::ListFiles(cartella, platform::NamePattern::literal(file)).contains(file))
        return true;
    QFile in(sorgente);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // A table's record and one byte more: a longer file is no table, and its copy is none
    // either, without reading it whole.
    const QByteArray bytes =
        in.read(std::max(tables::LimFacRec::Size, tables::LimFacRec::SizeVecchio) + 1);
    // Written beside the target and renamed over it: a full disk leaves no cut copy.
    return core::ScriviFileIntero(platform::ChildPath(copie, file), bytes);
}

bool copiaTutti(const QString& measure, const QString& sottocartella, const QString& estensione,
                const QStringList& nomi) {
    const QString copie = svuotaCartellaCopie(measure, sottocartella);
    if (copie.isEmpty())
        return false;
    bool riuscito = true;
    for (const QString& nome : nomi)
        riuscito = copiaFile(copie, sottocartella, nome, estensione) && riuscito;
    return riuscito;
}

} // namespace

bool CopiaFileLimSweep(const QString& measure) {
    QStringList nomi;
    for (core::ScanTabRangeRec& riga : core::g::ScanTabRec.RigheScanTab) {
        if (riga.FreqStartRiga == 0)
            continue;
        if (riga.LimitOnRiga == 1)
            nomi << core::Trim(riga.NomeLimitRiga);
        if (riga.Limit2OnRiga == 1)
            nomi << core::Trim(riga.NomeLimit2Riga);
    }
    nomi.removeDuplicates();
    return copiaTutti(measure, QStringLiteral("Limits"), QStringLiteral("VSL"), nomi);
}

bool CopiaFileFacSweep(const QString& measure) {
    const core::ParComuniRec& par = core::g::ParComuniRec;
    QStringList nomi;
    for (size_t k = 0; k < par.FattoreOn.size(); ++k) {
        if (par.FattoreOn[k] == 1)
            nomi << core::Trim(par.NomeFattore[k]);
    }
    nomi.removeDuplicates();
    return copiaTutti(measure, QStringLiteral("Factors"), QStringLiteral("VSC"), nomi);
}

} // namespace tables
