/*
 * Builds a temporary folder from a map of relative paths to bytes and keeps that map as the record
 * of what the folder must still hold. A link to the folder can then be placed elsewhere, and after
 * the program has run the folder is read back into a second map and compared with the first. The
 * read-back goes to the folder itself, not through the link, so it works once the link is gone.
 */
#include "program_tests/link_fixture.h"

#include "program_tests/bench_records.h"
#include "program_tests/record_layouts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace program_tests {

RecordBytes OneRowTable() {
    RecordBytes table = BenchScanTable(false);
    // Both rows are zeroed first, then row 0 alone gets its range back: 1 to 100 by 1, both ends
    // counted, is 100 points.
    for (int row = 0; row < 2; ++row)
        for (int field : {est::FreqStartRiga, est::FreqStopRiga, est::FreqStepRiga})
            table.f64(est::Row(row, field), 0);
    table.f64(est::Row(0, est::FreqStartRiga), 1);
    table.f64(est::Row(0, est::FreqStopRiga), 100);
    table.f64(est::Row(0, est::FreqStepRiga), 1);
    return table;
}

QMap<QString, QByteArray> FilesBelow(const QString& folder) {
    QMap<QString, QByteArray> files;
    // The closing slash is part of the cut-off prefix, so keys come out as "Limits/keep.VSL", the
    // form the expected maps use.
    const QString root = QDir(folder).absolutePath() + QLatin1Char('/');
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile in(path);
        // A file that cannot be opened stays in the map as "?", so a comparison reports it as
        // changed rather than gone.
        files.insert(path.mid(root.size()), in.open(QIODevice::ReadOnly) ? in.readAll() : "?");
    }
    return files;
}

::testing::AssertionResult SameFiles(const QMap<QString, QByteArray>& expected,
                                     const QMap<QString, QByteArray>& actual) {
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        // Asked before value(), which gives an empty array for an absent key and would match an
        // expected empty file.
        if (!actual.contains(it.key()))
            return ::testing::AssertionFailure() << it.key().toStdString() << " is gone";
        if (actual.value(it.key()) != it.value())
            return ::testing::AssertionFailure() << it.key().toStdString() << " changed";
    }
    for (const QString& name : actual.keys())
        if (!expected.contains(name))
            return ::testing::AssertionFailure() << name.toStdString() << " was added";
    return ::testing::AssertionSuccess();
}

OwnFolder::OwnFolder(const QMap<QString, QByteArray>& measure) : files_(measure) {
    files_.insert(QStringLiteral("thesis.doc"), QByteArray("Chapter 1. Conducted emissions\n"));
    files_.insert(QStringLiteral("notes.txt"), QByteArray("call the lab on Monday\r\n"));
    files_.insert(QStringLiteral("Limits/keep.VSL"), QByteArray(808, '\x5a'));
    for (auto it = files_.begin(); it != files_.end(); ++it) {
        const QString path = dir_.filePath(it.key());
        // QFile creates no folders, so Limits has to exist before keep.VSL is opened.
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(it.value());
    }
}

::testing::AssertionResult OwnFolder::linkFrom(const QString& link) const {
    QDir().mkpath(QFileInfo(link).path());
    if (!dir_.isValid() || !QFile::link(dir_.path(), link))
        return ::testing::AssertionFailure() << "no link " << link.toStdString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult OwnFolder::whole() const {
    return SameFiles(files_, FilesBelow(dir_.path()));
}

} // namespace program_tests
