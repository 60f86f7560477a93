#pragma once

// Our own small RTF writer, in the rich-text box's place: one Courier New paragraph per line at
// the report's point size, and one picture at its own size where the text says.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringView>

namespace reports {

/// The text of a paragraph as RTF: Windows-1252 bytes, "\", "{" and "}" escaped, TAB as
/// "\tab", every other byte below 32 and every byte from 128 as "\'hh", so that no text of the
/// report can become a control word or a group.
QByteArray TestoRTF(QStringView testo);

/// A document of the box's text, whose CR (13) characters end paragraphs, in Courier New at
/// `punti` points, with `immagine` (when not null) as a PNG picture of its own size (15 twips a
/// pixel) inserted before the character at `posizioneImmagine`.
QByteArray DocumentoRTF(const QString& testo, float punti, const QImage& immagine,
                        qsizetype posizioneImmagine);

} // namespace reports
