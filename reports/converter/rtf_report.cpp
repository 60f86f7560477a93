/*
 * Builds a report as one string whose lines end in CR, shows it in a window and writes the same
 * string as an RTF document. CreaReportRTF gathers the header and text lines, ComponiTestoRTF
 * joins them and notes where the picture belongs, and DocumentoRTF turns the result into bytes.
 * The noted position counts characters of that string, so the string must reach the writer
 * unchanged.
 */
#include "reports/converter/rtf_report.h"

#include "core/export_failure.h"
#include "platform/atomic_file.h"
#include "reports/converter/frm_control_rtf.h"
#include "reports/converter/report_files.h"
#include "reports/converter/rtf_writer.h"

#include <QPlainTextEdit>
#include <QtDebug>

namespace reports {

namespace {

constexpr QChar CR(13);

void ImpostaBarra(QWidget* barra, float valore) {
    if (barra)
        barra->setProperty("Value", valore);
}

} // namespace

TestoBoxRTF ComponiTestoRTF(const QStringList* header, bool titolo, const QString& nome,
                            bool immagine, const QStringList& testo,
                            const std::function<void(float)>& avanzamento) {
    TestoBoxRTF box;
    if (header) {
        QString blocco;
        if (titolo)
            blocco = QStringLiteral("ZORVIK VESKOR REPORT: ") + nome + CR + CR;
        for (const QString& riga : *header)
            blocco += riga + CR;
        box.testo = blocco + CR + CR;
    }
    // Taken before the two line ends below are added, so the picture stands ahead of them. A
    // header of the single line "AB" without title gives 3 + 2 characters and position 5; without
    // a header it is 0.
    if (immagine)
        box.posizioneImmagine = box.testo.size();
    box.testo += QString(CR) + CR;
    const qsizetype conteggio = testo.size();
    QString blocco;
    for (qsizetype i = 0; i < conteggio; ++i) {
        blocco += testo.at(i) + CR;
        // The share is that of the lines before this one: four lines report 0, 25, 50 and 75, and
        // 100 is not reached.
        if (avanzamento)
            avanzamento(float(i) / float(conteggio) * 100);
    }
    box.testo += blocco;
    return box;
}

bool CreaReportRTF(const RichiestaReportRTF& r, QWidget* owner) {
    auto* finestra = new FrmControlRTF(owner, r.caption, r.punti);
    finestra->RichTextBoxRep()->clear();
    std::optional<QStringList> header;
    if (const QString trovato = TrovaHeader(r.header); !trovato.isEmpty())
        header = LeggiRigheTesto(trovato);
    // A text that cannot be read counts as no lines, and the document is still written.
    const QStringList testo = LeggiRigheTesto(r.testo).value_or(QStringList());
    QWidget* barra = finestra->PBCreateRepRTF();
    if (barra) {
        barra->setProperty("ValueMin", 0.0f);
        barra->setProperty("ValueMax", 100.0f);
        ImpostaBarra(barra, 0);
        barra->show();
    }
    const TestoBoxRTF box =
        ComponiTestoRTF(header ? &*header : nullptr, r.titolo, r.nome, !r.immagine.isEmpty(), testo,
                        [barra](float valore) { ImpostaBarra(barra, valore); });
    if (barra)
        barra->hide();
    QString mostrato = box.testo;
    // Only the copy for the box gets LF; the writer looks for CR to end its paragraphs.
    mostrato.replace(CR, QChar('\n'));
    finestra->RichTextBoxRep()->setPlainText(mostrato);
    const QImage immagine = r.immagine.isEmpty() ? QImage() : LeggiImmagineBMP(r.immagine);
    const platform::WriteResult scritto = platform::WriteWholeFile(
        r.target, DocumentoRTF(box.testo, r.punti, immagine, box.posizioneImmagine));
    if (!scritto)
        core::AvvisoNonScritto(r.target, scritto, owner);
    finestra->Scarica();
    return bool(scritto);
}

} // namespace reports
