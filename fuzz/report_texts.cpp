// A report text and a header text as the converter reads them: their lines, the header's
// pieces at the report width, a test comment's pieces on a picture, the RTF text of each line,
// and the PDF made of them.

#include "fuzz/fuzz_support.h"
#include "platform/win1252.h"
#include "reports/blocks/test_comment.h"
#include "reports/converter/line_split.h"
#include "reports/converter/pdf_report.h"
#include "reports/converter/report_files.h"
#include "reports/converter/rtf_writer.h"

#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <cstdlib>

namespace {

/// The text without its blanks: what every cut keeps, in order.
QString SenzaSpazi(const QString& testo) {
    QString out;
    for (const QChar c : testo)
        if (!c.isSpace())
            out += c;
    return out;
}

void ControllaPezzi(const QString& riga, const QStringList& pezzi) {
    if (SenzaSpazi(pezzi.join(QString())) != SenzaSpazi(riga))
        abort();
}

/// The RTF text read back: the escapes undone; a control word would stop the reading.
QString LeggiRTF(const QByteArray& rtf) {
    QByteArray bytes;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (uint8_t(c) < 32 || uint8_t(c) >= 128)
            abort();
        if (c == '{' || c == '}')
            abort();
        if (c != '\\') {
            bytes += c;
            continue;
        }
        const QByteArray resto = rtf.mid(i + 1);
        if (resto.startsWith("\\") || resto.startsWith("{") || resto.startsWith("}")) {
            bytes += resto[0];
            i += 1;
        } else if (resto.startsWith("tab ")) {
            bytes += '\t';
            i += 4;
        } else if (resto.startsWith("'") && resto.size() >= 3) {
            bytes += char(resto.mid(1, 2).toInt(nullptr, 16));
            i += 3;
        } else {
            abort();
        }
    }
    return platform::FromAnsi(bytes);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte is the header's length; the rest after it is the report text.
    const uint8_t* corpo = size == 0 ? data : data + 1;
    const size_t resto = size == 0 ? 0 : size - 1;
    const size_t taglio = size == 0 ? 0 : std::min<size_t>(data[0], resto);
    const QString header = fuzz::WriteInput(QStringLiteral("Header.TXT"), corpo, taglio);
    const QString testo =
        fuzz::WriteInput(QStringLiteral("Report.TPT"), corpo + taglio, resto - taglio);

    const QStringList righe = reports::RigheTesto(fuzz::Input(data, size));
    for (const QString& riga : righe) {
        ControllaPezzi(riga, reports::SpezzaRiga(riga, 90));
        for (const double spazio : {0.0, 3.0, 12.0, 90.0})
            ControllaPezzi(riga, reports::SpezzaRigaSuSpazio(riga, spazio, [](const QString& t) {
                               return double(t.size());
                           }));
        if (LeggiRTF(reports::TestoRTF(riga)) != riga)
            abort();
    }

    reports::RichiestaReportPDF richiesta;
    richiesta.testo = testo;
    richiesta.header = header;
    richiesta.carta = size % 2 == 0 ? 0 : 4;
    const QString pdf = QFileInfo(testo).path() + QStringLiteral("/Report.PDF");
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QString errore;
    platform::WriteResult scritto;
    if (!reports::CreaReportPDF(richiesta, pdf, logo, errore, scritto) && errore.isEmpty())
        abort();
    return 0;
}
