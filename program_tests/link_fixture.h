#pragma once

// A folder of the operator's own outside the program folder, with documents of theirs beside a
// measure's files, that a link inside the archive leads to; the files of a folder read back
// whole, to see that nothing in it changed or was added; and the scan table of a stored
// measure.

#include "program_tests/record_bytes.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace program_tests {

/// The bench's scan table cut to one row, 1 to 100 MHz by 1 MHz: 100 points.
RecordBytes OneRowTable();

/// Every file below `folder` (hidden ones too, links not followed), by its path below it.
QMap<QString, QByteArray> FilesBelow(const QString& folder);

/// `actual` holds exactly the files of `expected`, byte for byte: none changed, gone or added.
::testing::AssertionResult SameFiles(const QMap<QString, QByteArray>& expected,
                                     const QMap<QString, QByteArray>& actual);

class OwnFolder {
public:
    /// The operator's thesis.doc, notes.txt and Limits/keep.VSL, beside the measure files
    /// `measure` (by their paths below the folder).
    explicit OwnFolder(const QMap<QString, QByteArray>& measure);

    QString path() const { return dir_.path(); }
    /// Makes `link` (a path) a link to this folder.
    ::testing::AssertionResult linkFrom(const QString& link) const;
    /// Everything in it as it was written: nothing deleted, changed or added.
    ::testing::AssertionResult whole() const;

private:
    QTemporaryDir dir_;
    QMap<QString, QByteArray> files_;
};

} // namespace program_tests
