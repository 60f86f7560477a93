#pragma once

// Helpers of the report tests: fixture files written as the program's callers write them, and
// the documents read back by the command-line tools (qpdf, pdftotext, pdfinfo, pdftoppm, unrtf).

#include "platform/testing/quoted_text.h"
#include "platform/win1252.h"
#include "writers/bmp_writer.h"
#include "writers/dib_section.h"
#include "writers/tests/pdf_files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace reports::testing {

using writers::testing::ReadAll;
using writers::testing::RunTool;
using writers::testing::ToolRun;

/// The lines in Windows-1252, each ended with CR LF, as the callers write a report text.
inline void ScriviRighe(const QString& path, const QStringList& righe) {
    QByteArray bytes;
    for (const QString& r : righe)
        bytes += platform::ToAnsi(r) + "\r\n";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

inline void ScriviByte(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

/// A report picture: red, with a blue band across its upper quarter.
inline QImage ImmagineProva(int w = 400, int h = 200) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 0));
    QPainter p(&img);
    p.fillRect(0, 0, w, h / 4, QColor(0, 0, 255));
    return img;
}

/// The picture as the program writes a .TPI: a 24-bit BMP of our writer.
inline void ScriviTPI(const QString& path, const QImage& img) {
    writers::cDIBSection dib;
    dib.CreateFromPicture(img);
    ASSERT_TRUE(writers::WriteBMPFile(dib, path));
}

/// qpdf --check passes with neither error nor warning.
inline void ControllaPDF(const QString& path) {
    const ToolRun run = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
}

/// The document's text lines in reading order, blank lines dropped, each line's ends trimmed.
inline QStringList RighePDF(const QString& path) {
    const ToolRun run = RunTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    QStringList righe;
    for (const QString& r : QString::fromUtf8(run.output).split(QRegularExpression("[\n\f]")))
        if (!r.trimmed().isEmpty())
            righe << r.trimmed();
    return righe;
}

/// The page texts of the document, one entry a page, blank lines dropped.
inline QList<QStringList> PaginePDF(const QString& path) {
    const ToolRun run = RunTool(QStringLiteral("pdftotext"),
                                {QStringLiteral("-layout"), path, QStringLiteral("-")});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    QList<QStringList> pagine;
    QStringList pagine_testo = QString::fromUtf8(run.output).split(QChar('\f'));
    if (!pagine_testo.isEmpty() && pagine_testo.last().trimmed().isEmpty())
        pagine_testo.removeLast();
    for (const QString& p : pagine_testo) {
        QStringList righe;
        for (const QString& r : p.split('\n'))
            if (!r.trimmed().isEmpty())
                righe << r.trimmed();
        pagine << righe;
    }
    return pagine;
}

/// pdfinfo's page count; -1 when it cannot read the file.
inline int NumeroPagine(const QString& path) {
    const ToolRun run = RunTool(QStringLiteral("pdfinfo"), {path});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(run.output));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

/// Page `pagina` (from 1) rendered at `dpi` by pdftoppm.
inline QImage PaginaPDF(const QString& path, int pagina, int dpi = 72) {
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("p"));
    const ToolRun run =
        RunTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                 QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
                 QString::number(pagina), QStringLiteral("-singlefile"), path, base});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    return QImage(base + QStringLiteral(".png"));
}

/// The pixel at (x, y) centimetres from the page's top-left corner on a page rendered at dpi.
inline QColor PixelCm(const QImage& pagina, double x, double y, int dpi = 72) {
    const double perCm = dpi / 2.54;
    return pagina.pixelColor(int(x * perCm), int(y * perCm));
}

/// unrtf's plain text of the document, its own banner lines dropped. Without --nopict unrtf
/// would store each picture as pict001.png and so on in the working folder.
inline QStringList RigheRTF(const QString& path) {
    const ToolRun run = RunTool(QStringLiteral("unrtf"),
                                {QStringLiteral("--text"), QStringLiteral("--nopict"), path});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    QStringList righe;
    for (const QString& r : QString::fromLatin1(run.output).split('\n')) {
        if (r.startsWith(QStringLiteral("###")) ||
            r.startsWith(QStringLiteral("-----------------")))
            continue;
        righe << r;
    }
    return righe;
}

/// The files of the folder, sorted.
inline QStringList FileIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace reports::testing
