/*
 * Turns a measure name into a folder of Sweep/ and clears, removes or makes that folder. A name
 * first passes `NomeCartellaMisura`, then `CartellaMisuraSicura` checks the place on disk;
 * clearing and removal start from that second check and do nothing when it returns an empty path.
 * `PreparaCartellaMisura` uses the name check alone, because it has to deal with a link that the
 * stricter check turns away. A caller about to rewrite a measure therefore prepares the folder
 * first and clears it afterwards.
 */
#include "archive/exchange/measure_folder.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/safe_files.h"
#include "platform/file_names.h"

#include <QFileInfo>

namespace archive {

namespace {

QString cartellaSweep() {
    return core::g::DirBase + QStringLiteral("Sweep");
}

constexpr core::AreaProgramma Sweep = core::AreaProgramma::Sweep;

/// Files of `cartella` whose names end in one of the extensions (any case).
void cancellaTipi(const QString& cartella, const QStringList& estensioni) {
    for (const QString& est : estensioni)
        core::CancellaFileSenzaErrori(Sweep, cartella,
                                      platform::NamePattern::wild(QStringLiteral("*.") + est));
}

QStringList risultatiEPosizioni() {
    QStringList tipi;
    // Gives twenty extensions, RS0, TM0, RS1, TM1 and so on up to TM9.
    for (int n = 0; n <= 9; ++n)
        tipi << QStringLiteral("RS") + QString::number(n)
             << QStringLiteral("TM") + QString::number(n);
    return tipi;
}

} // namespace

QString NomeCartellaMisura(const QString& nome) {
    const QString t = core::Trim(nome);
    // "." would name Sweep/ itself and ".." its parent, so neither may become a path to clear.
    if (t.isEmpty() || t == QLatin1String(".") || t == QLatin1String(".."))
        return {};
    for (const QChar c : t)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.unicode() < 32 || c.unicode() == 127)
            return {};
    // The trimmed form is returned, so " M1 " and "M1" lead to the same folder.
    return t;
}

QString CartellaMisuraSicura(const QString& nome) {
    const QString n = NomeCartellaMisura(nome);
    if (n.isEmpty())
        return {};
    const QString cartella = platform::ChildPath(cartellaSweep(), n);
    if (cartella.isEmpty())
        return {};
    const QFileInfo info(cartella);
    // Tested before `exists()`, which follows links and reports a dangling one as missing.
    if (info.isSymLink())
        return {};
    if (info.exists()) {
        const QString sweep = QFileInfo(cartellaSweep()).canonicalFilePath();
        // With Sweep/ at /d/Sweep, a folder resolving to /d/Sweep/M1 has the parent /d/Sweep and
        // passes; one resolving to /e/M1 is refused. A folder not there yet skips this test.
        if (sweep.isEmpty() || QFileInfo(info.canonicalFilePath()).path() != sweep)
            return {};
    }
    return cartella;
}

void SvuotaCartellaMisura(const QString& nome) {
    const QString cartella = CartellaMisuraSicura(nome);
    if (cartella.isEmpty() || !QFileInfo(cartella).isDir())
        return;
    cancellaTipi(cartella, risultatiEPosizioni() << QStringLiteral("ZEH") << QStringLiteral("FQ7"));
    core::CancellaFileSenzaErrori(Sweep, cartella + QStringLiteral("/Test Comment.TXT"));
    const struct {
        const char* sotto;
        QStringList tipi;
    } sottocartelle[] = {{"Sub_Measure", risultatiEPosizioni()},
                         {"Factors", {QStringLiteral("VSC")}},
                         {"Limits", {QStringLiteral("VSL")}}};
    for (const auto& s : sottocartelle) {
        // A sub-folder that is a link is not followed: the guard refuses the way through it.
        const QString sotto = cartella + QLatin1Char('/') + QLatin1String(s.sotto);
        cancellaTipi(sotto, s.tipi);
        core::CancellaDirSenzaErrori(Sweep, sotto);
    }
}

QString TrovaFile(const QString& cartella, const QString& nome) {
    // The child path is only tested, as a check on `nome`; the path returned comes from the search
    // that ignores case.
    if (platform::ChildPath(cartella, nome).isEmpty())
        return {};
    const QString trovato = platform::FindIgnoringCase(cartella, nome);
    return !trovato.isEmpty() && QFileInfo(trovato).isFile() ? trovato : QString();
}

void RimuoviMisura(const QString& nome) {
    // Clearing comes first because the folder goes only when empty; a foreign file inside keeps it
    // in place.
    SvuotaCartellaMisura(nome);
    const QString cartella = CartellaMisuraSicura(nome);
    if (!cartella.isEmpty())
        core::CancellaDirSenzaErrori(Sweep, cartella);
}

bool PreparaCartellaMisura(const QString& nome, QString& motivo) {
    const QString n = NomeCartellaMisura(nome);
    const QString cartella = n.isEmpty() ? QString() : platform::ChildPath(cartellaSweep(), n);
    if (cartella.isEmpty()) {
        motivo = QStringLiteral("Cannot make the folder ") + nome +
                 QStringLiteral(" (not a folder name)");
        return false;
    }
    const core::EsitoRimozione pronta = core::CartellaRealeInArea(Sweep, cartella);
    // Set on success as well, since a replaced link is reported here; the return value alone tells
    // failure.
    motivo = pronta.motivo;
    return bool(pronta);
}

} // namespace archive
