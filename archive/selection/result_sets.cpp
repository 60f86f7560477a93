/*
 * Builds the list of result sets from the files in a measure's Sub_Measure folder and keeps the
 * flags that select among them. A flag counts as selected only when it is exactly 1.
 */
#include "archive/selection/result_sets.h"

#include "core/globals.h"
#include "core/path_names.h"
#include "graph/peak_symbols.h"
#include "link/vocabulary.h"
#include "platform/file_names.h"

#include <algorithm>

namespace archive {

namespace {

constexpr int16_t TipoDifferenza = 2;

QString cartellaSubMeasure(const QString& cartella) {
    return core::g::DirBase + QStringLiteral("Sweep/") + cartella + QStringLiteral("Sub_Measure");
}

} // namespace

QStringList CompilaElencoFileRS(bool inviluppo, const QString& cartella) {
    QStringList elenco;
    const QString sub = cartellaSubMeasure(cartella);
    // The row numbers in the order they are first met, 0 first; an extension without a
    // final digit names no row.
    QList<QChar> righe{QLatin1Char('0')};
    for (const QString& nome :
         platform::ListFiles(sub, platform::NamePattern::wild(QStringLiteral("*.RS*")))) {
        const QString ext = core::DetEstensione(nome);
        // Only the last character of the extension is used, and each digit is kept once.
        if (ext.isEmpty() || !ext.back().isDigit() || righe.contains(ext.back()))
            continue;
        righe.append(ext.back());
    }
    for (const QChar cifra : righe) {
        const platform::NamePattern file =
            platform::NamePattern::wild(QStringLiteral("*.RS") + cifra);
        for (const QString& nome : platform::ListFiles(sub, file)) {
            const QString titolo = core::DetNomeSenzaExt(nome);
            // A set stored for several rows, such as W_1.RS0 and W_1.RS1, is listed once. Titles
            // differing only in case remain separate entries.
            if (!elenco.contains(titolo, Qt::CaseSensitive))
                elenco.append(titolo);
        }
    }
    // Text order, not number order: "W_10" comes before "W_2".
    std::stable_sort(elenco.begin(), elenco.end(),
                     [](const QString& a, const QString& b) { return a.toUpper() < b.toUpper(); });
    // Added after the sort so that it stays entry 0, whatever the other titles are.
    if (inviluppo) {
        const bool differenza = core::g::ParComuniRec.InsertionLoss == 1;
        elenco.prepend(differenza
                           ? QString(rxlink::TipoRisultatoTab[size_t(TipoDifferenza)].NomeLungo)
                           : QStringLiteral("Envelope"));
    }
    if (elenco.isEmpty())
        elenco.append(QString());
    return elenco;
}

void InizSelMisureArchivio() {
    core::g::SelArchivioTab = {1};
}

void InizSelArchivioLock() {
    // An existing selection is kept, even when none of its entries is 1.
    if (core::g::SelArchivioLockTab.empty())
        core::g::SelArchivioLockTab = {1};
}

bool ControllaSelUnicaArchivio() {
    const auto& sel = core::g::SelArchivioTab;
    // No selected entry gives false, just as two or more do.
    return std::count(sel.begin(), sel.end(), int16_t(1)) == 1;
}

// An empty selection gives false.
bool QualcheSelezione(const std::vector<int16_t>& selezione) {
    return std::find(selezione.begin(), selezione.end(), int16_t(1)) != selezione.end();
}

} // namespace archive
