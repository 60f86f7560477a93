/*
 * Works out the program's title, version text, fixed display values and setup release at start-up.
 * The title and version functions only return text, while InizializzaCostanti and LeggiDatiSetup
 * store their results in the globals. LeggiDatiSetup looks in DirBase, so InizializzaCostanti has
 * to run before it.
 */
#include "core/startup.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "platform/file_names.h"
#include "platform/win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace core {

namespace {

// Red is in the lowest byte: Rgb(150, 250, 255) is 150 + 64000 + 16711680 = 16775830. Each part
// must be 0 to 255, or it spills into the next.
constexpr int32_t Rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

} // namespace

QString DetTitoloProgramma(const QString& executablePath) {
    // Only the last extension is removed, so "kaloem.exe" matches but "kaloem.2.exe" does not.
    const QString name = QFileInfo(executablePath).completeBaseName().toUpper();
    return name == QLatin1String("KALOEM") ? QStringLiteral("KALOEM") : QStringLiteral("Spectrane");
}

QString DetVersioneProgramma(int major, int minor, int revision) {
    QString version = StrInt(major) + "." + Format(minor, "00");
    // Version 3, 5, 0 starts "3.05", and 3, 5, 2 starts "3.05.02".
    if (revision != 0)
        version += "." + Format(revision, "00");
    return version + " (February 2024)";
}

void InizializzaCostanti(const QString& workingFolder) {
    g::CarLF = QString(QChar(10));
    const QString micro = DetSimboloMicro();
    g::TabNomiUnita = {"dBm   ",
                       "dB" + micro + "V  ",
                       "dB" + micro + "A  ",
                       "dBpW  ",
                       "dB" + micro + "V/m",
                       "dB" + micro + "A/m",
                       QStringLiteral("dBpT")};
    g::DirBase = workingFolder.endsWith('/') ? workingFolder : workingFolder + '/';
    g::ColoriFissiUI = {Rgb(0, 0, 0),       Rgb(0, 0, 255),     Rgb(0, 0, 0),
                        Rgb(255, 255, 255), Rgb(150, 250, 255), Rgb(190, 255, 255),
                        Rgb(224, 224, 224), Rgb(0, 255, 0),     Rgb(255, 0, 255),
                        Rgb(150, 0, 150)};
}

void LeggiDatiSetup() {
    g::ReleaseSetup = UltimaRigaFileDati(g::DirBase, QStringLiteral("Spectrane.DAT"));
}

QString UltimaRigaFileDati(const QString& folder, const QString& name) {
    const QString path = platform::FindIgnoringCase(folder, name);
    if (path.isEmpty())
        return {};
    QFile file(path);
    // A setup file that exists but cannot be read leaves the release empty, like a missing one.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = platform::FromAnsi(file.readAll());
    // Reading line by line, a final line break ends the last line rather than starting one.
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    // Reached by an empty file and by one holding a single line break.
    if (text.isEmpty())
        return {};
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    // Only one final break was dropped, so a file that ends in a blank line gives an empty text,
    // not the line above it.
    return text.split(lineBreak).constLast();
}

} // namespace core
