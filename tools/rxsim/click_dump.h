#pragma once

// The receiver's click report: "#?CKR*" and "#?CKB*" are answered by the raw records, no reply
// line. The records are encoded here from the record layout (little-endian, packed), with
// contents that follow from the record's index so that a test can work out every cell; a test
// changes fields, clicks and the form, and spoils the dump with the faults below.

#include "tools/rxsim/analyzer_stream.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QPair>
#include <QSet>

#include <optional>

namespace rxsim {

/// The three record forms: old (10 records of 780 bytes, no click times), middle (10 of 1,260,
/// times empty) and current (16 of 1,260).
enum class ClickForm { Old, Middle, Current };

inline constexpr int kClickRecordsCurrent = 16;
inline constexpr int kClickRecordsOlder = 10;
inline constexpr int kClickRecordBytes = 1260;
inline constexpr int kClickOldRecordBytes = 780;
inline constexpr int kClicksPerRecord = 120;

/// One click entry as a test sets it.
struct ClickEntry {
    int time = 0; ///< tenths of a second (not sent in the old form)
    int duration = 0;
    int interval = 0;
    int deltaLevel = 0;
};

/// What the dump holds and how it goes out.
struct ClickDumpSpec {
    /// Empty: by the query and the firmware (see the README).
    std::optional<ClickForm> form;
    /// The records that hold a result; the others are erased (every byte 0xFF).
    QSet<int> validRecords;
    /// Header fields by record and name, replacing the defaults.
    QMap<QPair<int, QByteArray>, double> fields;
    /// The number of clicks of a record, replacing the default (index + 1).
    QMap<int, int> clickCounts;
    /// Single entries by record and entry index, replacing the defaults.
    QMap<QPair<int, int>, ClickEntry> entries;
    /// The release the identity reports, replacing the model's ("2.05").
    QByteArray firmware;

    // Faults.
    bool silent = false;                ///< the query gets nothing
    std::optional<qsizetype> cutBytes;  ///< the dump stops after this many bytes
    std::optional<qsizetype> sizeBytes; ///< the dump is this long whatever was asked
    bool endless = false;               ///< bytes keep coming after the dump, until a command

    ClickDumpSpec();
};

/// Whether a header field name is one of the layout's.
bool isClickField(QByteArrayView name);

/// The form a query gets: "#?CKB*" the current form; "#?CKR*" the old form from a base-family
/// receiver whose release is below 2.091, else the middle form.
ClickForm clickFormFor(QByteArrayView query, QByteArrayView idnReply);

/// The records of `form` as the receiver sends them.
QByteArray clickDumpBytes(const ClickDumpSpec& spec, ClickForm form);

/// The dump as the faults shape it: sized, then cut.
QByteArray shapedClickDump(const ClickDumpSpec& spec, ClickForm form);

/// The IDN reply with its release replaced: the word after the last " - ".
QByteArray withFirmware(QByteArrayView idnReply, QByteArrayView release);

/// The dump being sent; replies to commands that come meanwhile go between any two bytes.
class ClickStream : public ByteStream {
public:
    void start(const QByteArray& bytes, bool endless);
    void stop();

    bool active() const override { return active_; }
    bool atBoundary() const override { return true; }
    QByteArray take(qsizetype maxBytes, bool toBoundary) override;

    /// The bytes sent since the last start.
    const QByteArray& sent() const { return sent_; }

private:
    QByteArray bytes_;
    qsizetype next_ = 0;
    QByteArray sent_;
    bool endless_ = false;
    bool active_ = false;
};

} // namespace rxsim
