#pragma once

// Helpers of the writer tests: documents written to a temporary folder, read back whole, and
// checked by the command-line PDF tools.

#include "writers/pdf_creator.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>

namespace writers::testing {

/// The lines, each ended with CR LF.
inline QByteArray Lines(std::initializer_list<QByteArray> lines) {
    QByteArray text;
    for (const QByteArray& line : lines)
        text += line + "\r\n";
    return text;
}

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The creation date's digits replaced by zeros; the zone is left as written.
inline QByteArray WithoutDate(QByteArray pdf) {
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:\\d{14}"));
    const auto match = date.match(QString::fromLatin1(pdf));
    if (match.hasMatch())
        pdf.replace(match.capturedStart() + 17, 14, "00000000000000");
    return pdf;
}

struct ToolRun {
    int exitCode = -1;
    QByteArray output; ///< standard output and standard error
};

inline ToolRun RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(), process.readAll()};
}

/// A document written by body between InitPDFFile and ClosePDFFile, in a folder that lives as
/// long as the object.
class Document {
public:
    using Body = std::function<void(clsPDFCreator&)>;

    explicit Document(const Body& body, const Body& setUp = {}) {
        path_ = folder_.filePath(QStringLiteral("test.pdf"));
        clsPDFCreator pdf;
        if (setUp)
            setUp(pdf);
        QString name = path_;
        EXPECT_TRUE(pdf.InitPDFFile(name)) << pdf.ErrorText().toStdString();
        body(pdf);
        EXPECT_TRUE(pdf.ClosePDFFile()) << pdf.ErrorText().toStdString();
        bytes_ = ReadAll(path_);
    }

    const QString& path() const { return path_; }
    const QByteArray& bytes() const { return bytes_; }
    QString folder() const { return folder_.path(); }

    /// qpdf finds no error and no warning.
    void ExpectValid() const {
        const ToolRun run = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path_});
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    }

    /// The text pdftotext reads from the whole document.
    QString Text() const {
        const ToolRun run = RunTool(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-layout"), path_, QStringLiteral("-")});
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        return QString::fromUtf8(run.output);
    }

private:
    QTemporaryDir folder_;
    QString path_;
    QByteArray bytes_;
};

/// Every cross-reference entry of the file points at the line that starts its object.
inline void ExpectOffsetsPointAtObjects(const QByteArray& pdf) {
    const qsizetype xref = pdf.lastIndexOf("\r\nxref\r\n") + 2;
    ASSERT_GT(xref, 2);
    const qsizetype sizeStart = xref + 7;
    const int count = pdf.mid(sizeStart, pdf.indexOf('\r', sizeStart) - sizeStart).toInt();
    const qsizetype first = pdf.indexOf("0000000000 65535 f\r\n", xref);
    ASSERT_GT(first, 0);
    for (int number = 1; number < count; ++number) {
        const QByteArray entry = pdf.mid(first + 20 * number, 20);
        ASSERT_TRUE(entry.endsWith(" 00000 n\r\n")) << number << ": " << entry.toStdString();
        const qsizetype offset = entry.left(10).toLongLong();
        EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray::number(number) + " 0 obj\r\n"))
            << "object " << number << " at " << offset;
    }
    const qsizetype startxref = pdf.lastIndexOf("startxref\r");
    EXPECT_EQ(
        pdf.mid(startxref + 10, pdf.indexOf('\r', startxref + 10) - startxref - 10).toLongLong(),
        xref);
}

} // namespace writers::testing
