#pragma once

// `CreaReportRTF`: the RTF route of the report converter. The box's text is the header block,
// the picture's place and the report text; the document is written by our own RTF writer.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace reports {

struct RichiestaReportRTF {
    QString immagine; ///< the report picture (BMP); empty for none
    QString testo;    ///< the report text
    QString header;   ///< the header text; left out when missing
    QString target;
    QString caption; ///< the RTF window's caption, the waiting message
    float punti = 10;
    QString nome;
    bool titolo = true;
};

/// The box's text (CR ends a line) and where the picture goes in it.
struct TestoBoxRTF {
    QString testo;
    qsizetype posizioneImmagine = -1;
};

/// With a header, its block ("ZORVIK VESKOR REPORT: " & name and an empty line first when
/// `titolo`), then two empty lines; the picture's place; two more line ends; the text's
/// lines. `avanzamento` is told the share (0..100) of the text's lines taken so far.
TestoBoxRTF ComponiTestoRTF(const QStringList* header, bool titolo, const QString& nome,
                            bool immagine, const QStringList& testo,
                            const std::function<void(float)>& avanzamento = {});

/// Shows `FrmControlRTF` over `owner` while it builds and writes the document; a target that
/// cannot be written is told in one box naming it. False when nothing was written.
bool CreaReportRTF(const RichiestaReportRTF& richiesta, QWidget* owner);

} // namespace reports
