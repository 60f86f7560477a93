/*
 * Moves click dumps between disk and the shared click state. Loading reads the needed start of a
 * file, decodes it into `ClickFreqTab` and sets the details headings to suit; saving writes the
 * raw bytes in `StrClickFile`. Loading does not touch `StrClickFile`, so after opening a file it
 * still holds the last received dump.
 */
#include "click/click_file.h"

#include "core/globals.h"
#include "core/record_file.h"
#include "platform/dialogs.h"

#include <QFile>

namespace click {

namespace {

struct ColonnaDettagli {
    const char* intestazione;
    int32_t larghezzaConTempo;
    int32_t larghezzaSenzaTempo;
};

// The heading lines are broken by CR, which the grid shows as a line break.
constexpr ColonnaDettagli ColonneDettagli[] = {
    {"", 450, 800},
    {"Duration\rms", 700, 800},
    {"Interval\rms", 650, 800},
    {"Delta Level\rdB", 900, 1000},
    {"Time\rs", 700, 0},
};

QString messaggioFile(const QString& path) {
    return QStringLiteral("Cannot open file ") + QChar('\r') + path;
}

} // namespace

// Clears the lists first, so repeated calls do not pile up columns. Without times the loop stops
// before the last entry, and the others take their wider widths.
void ImpostaIntestazioniDettagli(bool conTempo) {
    TitoloDettagli.clear();
    IntestDettagli.clear();
    LarghDettagli.clear();
    const int colonne = conTempo ? 5 : 4;
    for (int c = 0; c < colonne; ++c) {
        const ColonnaDettagli& colonna = ColonneDettagli[c];
        TitoloDettagli << QString();
        IntestDettagli << QString::fromLatin1(colonna.intestazione);
        LarghDettagli << (conTempo ? colonna.larghezzaConTempo : colonna.larghezzaSenzaTempo);
    }
}

// Shared state changes only after a complete read, which is why a failure leaves the shown report
// intact.
bool CaricaStrClick(const QString& path) {
    QFile file(path);
    QByteArray inizio;
    int64_t lunghezza = 0;
    bool letto = file.open(QIODevice::ReadOnly);
    if (letto) {
        lunghezza = file.size();
        // Only the records the form reads: the bytes past them are never needed.
        const int64_t daLeggere = ByteDaLeggere(lunghezza);
        inizio = file.read(daLeggere);
        // A short read counts as a failure, even when the device reports no error.
        letto = file.error() == QFileDevice::NoError && inizio.size() == daLeggere;
    }
    if (!letto) {
        qWarning("Click file %s cannot be read: %s", qPrintable(path),
                 qPrintable(file.errorString()));
        platform::dialogs().MsgBox(messaggioFile(path), platform::MsgButtons::OK,
                                   platform::MsgIcon::Exclamation, core::g::TitoloProgramma);
        return false;
    }
    const ContenutoClick contenuto = DecodificaClick(inizio, lunghezza);
    core::g::ClickFreqTab = contenuto.records;
    DettagliConTempo = contenuto.conTempo;
    ImpostaIntestazioniDettagli(DettagliConTempo);
    // Clamped, as the field has 32 bits.
    LunghezzaFileClick = int32_t(std::min<int64_t>(lunghezza, INT32_MAX));
    return true;
}

// Leaves the loop only once the file is written.
void SalvaStrClick(const QString& path) {
    while (!core::ScriviFileIntero(path, StrClickFile))
        core::ChiediRiprovaOTermina(messaggioFile(path));
}

void AzzeraFileClick() {
    core::g::ClickFreqTab = {};
    StrClickFile.clear();
    DettagliConTempo = true;
    TitoloDettagli.clear();
    IntestDettagli.clear();
    LarghDettagli.clear();
    LunghezzaFileClick = 0;
}

} // namespace click
