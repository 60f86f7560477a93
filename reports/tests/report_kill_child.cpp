// The program that the kill test starts and kills while it writes an output: it prepares the
// private temporary folder as the start does, writes the first version of the target once, says
// "ready", then writes the second version over it again and again, saying "wrote" after each,
// until it is killed. Around it the report window's options are saved into
// Panels/Untitled.EPN, as a detector or margin change does before a rebuild.
//
// Arguments: the kind (PDF, RTF, BMP, JPG, TXT; REP the report window's text, FTM Continue's
// Mast-Table/Table.FTM, VSF a frequency table) and the target's path. Every output goes through
// the program's own writer of that kind.

#include "core/globals.h"
#include "core/measure_files.h"
#include "core/par_stand_file.h"
#include "core/temporary_folder.h"
#include "platform/app_font.h"
#include "platform/win1252.h"
#include "reports/converter/report_converter.h"
#include "reports/pictures/jpeg_writer.h"
#include "reports/pictures/picture_files.h"
#include "reports/text/text_commands.h"
#include "reports/window/report_lists.h"
#include "reports/window/report_save.h"
#include "reports/window/report_text.h"
#include "reports/window/report_window.h"
#include "shell/colours/options_restore.h"
#include "writers/dib_section.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <vector>

namespace {

void Riferisci(const char* riga) {
    std::fputs(riga, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

/// The report text the callers leave among their intermediate files.
void ScriviSorgenti(const QString& tpt, const QString& parola, int righe) {
    QByteArray testo;
    for (int i = 0; i < righe; ++i)
        testo +=
            platform::ToAnsi(parola + QStringLiteral(" line %1\t%2").arg(i).arg(i * 0.5)) + "\r\n";
    QFile file(tpt);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(testo);
}

QImage Immagine(int versione) {
    QImage img(1200, 900, QImage::Format_RGB32);
    img.fill(versione == 1 ? QColor(200, 20, 20) : QColor(20, 20, 200));
    QPainter p(&img);
    for (int x = 0; x < img.width(); x += 7)
        p.fillRect(x, (x * 13) % img.height(), 5, 40, QColor((x * 3) & 255, 128, 255 - (x & 255)));
    return img;
}

/// Version 1 or 2 of the target.
void Scrivi(const QString& tipo, const QString& target, int versione) {
    const QString parola = versione == 1 ? QStringLiteral("OLD") : QStringLiteral("NEW");
    const int righe = versione == 1 ? 50 : 6000;
    if (tipo == QLatin1String("PDF") || tipo == QLatin1String("RTF")) {
        const core::FileIntermedi intermedi;
        const QString tpt = intermedi.percorso(QStringLiteral("Out.TPT"));
        ScriviSorgenti(tpt, parola, righe);
        reports::SalvaFileReport(target, {}, tpt, core::g::DirBase + QStringLiteral("Header.TXT"),
                                 true, 10, 0, 10, parola, 1);
    } else if (tipo == QLatin1String("BMP")) {
        reports::SalvaImmagineBMP(Immagine(versione), target);
    } else if (tipo == QLatin1String("JPG")) {
        writers::cDIBSection dib;
        dib.CreateFromPicture(Immagine(versione));
        reports::SalvaJPG(dib, target);
    } else if (tipo == QLatin1String("REP")) {
        std::vector<archive::RigaReportRec> righe(versione == 1 ? 10 : 100000);
        for (size_t i = 0; i < righe.size(); ++i) {
            righe[i].Frequenza = 0.15 + 0.001 * double(i);
            righe[i].Livello = float(versione * 10);
            righe[i].Limite[0] = 66;
        }
        reports::ImpostazioniColonne colonne;
        colonne.limite = {true, false};
        colonne.nomeLimite[0] = parola;
        reports::ImpostazioniCelle celle;
        celle.riferimentoFreq = 1000;
        reports::TestaReport testa;
        testa.titolo = parola;
        int fattori = 0;
        reports::ScriviTestoReport(
            target, true, reports::TestoReport(testa, colonne, celle, ";", righe, fattori));
    } else if (tipo == QLatin1String("FTM") || tipo == QLatin1String("VSF")) {
        for (int i = 0; i < core::FreqTabMTRec::NumVoci; ++i)
            core::g::FreqTabMTRec.Voci[size_t(i)] = {double(versione * 1000 + i), int16_t(versione),
                                                     int16_t(i), 7};
        if (tipo == QLatin1String("FTM"))
            reports::ConsegnaListaMT();
        else
            core::SalvaFileVSF(target);
    } else if (tipo == QLatin1String("TXT")) {
        core::g::ParComuniRec.FreqStartAn = 0.15;
        core::g::ParComuniRec.FreqStopAn = versione == 1 ? 1 : 3000;
        std::vector<int16_t> traccia(versione == 1 ? 20 : 200000, int16_t(versione * 1000));
        reports::SaveAsTextAnalyzer(target, traccia, false);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::InstallApplicationFont(app);
    if (argc < 3)
        return 2;
    const QString tipo = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[2]);
    core::g::DirBase = target.left(target.lastIndexOf(QChar('/')) + 1);
    // Continue writes its list below the program folder, in Mast-Table/ or Table/.
    if (tipo == QLatin1String("FTM") || tipo == QLatin1String("VSF"))
        core::g::DirBase = core::g::DirBase.chopped(1).left(
            core::g::DirBase.chopped(1).lastIndexOf(QChar('/')) + 1);
    // The private folder and the options as the start prepares and loads them, then the report
    // window's choices.
    core::PreparaCartellaTemporanea();
    core::g::NomeFileEPN = QStringLiteral("Untitled.EPN");
    core::CaricaFileEPN(shell::FileOpzioni());
    core::ParStandRec& opzioni = core::g::ParStandRec;
    opzioni.QualitaJPG = 90;
    opzioni.MargineReport = 4.5f;
    opzioni.DetectorReport = 3;
    opzioni.Detector1ReportDSD = 1;
    opzioni.Detector2ReportDSD = 2;
    reports::SalvaOpzioniReport();
    core::g::ParComuniRec.DetectorAn = 0;
    Scrivi(tipo, target, 1);
    Riferisci("ready");
    for (;;) {
        reports::SalvaOpzioniReport();
        Scrivi(tipo, target, 2);
        Riferisci("wrote");
    }
}
