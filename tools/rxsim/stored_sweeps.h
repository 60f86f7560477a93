#pragma once

#include "tools/rxsim/faults.h"
#include "tools/rxsim/spectrum.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

namespace rxsim {

/// How the transfers of the stored-sweep memory go wrong on request ("stored fault ...").
struct StoredFault {
    enum class Kind {
        None,
        FssShort, ///< the scan table cut after `value` bytes
        FssError, ///< "Error" in place of the scan table
        FsfHead,  ///< only `value` bytes of the byte count, then nothing
        FsfCount, ///< the byte count says `value`, the data stay as they are
        FsfWhole, ///< the count and the data in one write
        FsfPause, ///< `pauseMs` of silence before data byte `value`
        Q7sShort, ///< the header cut after `value` bytes
        Q7sError, ///< "Error" in place of the header
        Q7dExtra, ///< `value` bytes more than the data
        Q7dShort, ///< the data cut after `value` bytes
        Q7dPause, ///< `pauseMs` of silence before data byte `value`
    };
    Kind kind = Kind::None;
    long long value = 0;
    int pauseMs = 0;
};

/// Reads "none", "fss short N", "fss error", "fsf head N", "fsf count N", "fsf whole",
/// "fsf pause AT MS", "q7s short N", "q7s error", "q7d extra N", "q7d short N",
/// "q7d pause AT MS"; nothing for anything else.
std::optional<StoredFault> parseStoredFault(const QList<QByteArray>& words);

/// The sweeps a VR41 with the UT option and a TQ70 keep in their own memory, and the replies
/// that list and transfer them. Until a memory is set the lists answer "FSA=N/A" and
/// "Q7M=SERR".
class StoredSweeps {
public:
    /// The memory is there and empty ("FSA=00:", "Q7M=-1,;").
    void clear();
    /// No memory: the lists are not available again.
    void unset();

    /// A VR41UT sweep from its 6,512-byte scan table and its data (the bytes after the count).
    /// Its list entry is "bands,detectors": a bit per band (at most five) and the detector bits
    /// of the sweep's word (its high byte for a smart-detector word). False when the scan table
    /// is not 6,512 bytes or the data have no head.
    bool addVr41(const QByteArray& scanTable, const QByteArray& data);
    /// A VR41UT sweep made here: bands "startHz:stopHz:stepHz:word", each point's first level
    /// the spectrum's through a filter of the band's step, its second 1 dB below (or -20000
    /// when the band's word has no second detector); hold time 0.0125 s, minimum attenuation
    /// 10 dB. False for a band that is not of that form.
    bool addVr41FromSpectrum(const QList<QByteArray>& bands, const Spectrum& spectrum);
    /// A TQ70 measure under its memory index, with its 4,096-byte header and its data.
    void addTq70(long long index, const QByteArray& description, const QByteArray& header,
                 const QByteArray& data);

    void setFault(const StoredFault& fault) { fault_ = fault; }

    qsizetype vr41Count() const { return vr41_.size(); }
    qsizetype tq70Count() const { return tq70_.size(); }

    /// The reply to a query of the memory ("?FSA", "?FSS 1", "?FSF 1", "?Q7M", "?Q7S 3",
    /// "?Q7D 3"), already in the pieces it is written in; nothing for any other body. The two
    /// lists come as one piece ending CR LF; `line` says so.
    std::optional<QList<ReplyPiece>> reply(QByteArrayView body, bool* line) const;

private:
    struct Vr41Sweep {
        QByteArray scanTable;
        QByteArray data;
        QByteArray entry;
    };
    struct Tq70Measure {
        long long index = 0;
        QByteArray description;
        QByteArray header;
        QByteArray data;
    };

    QByteArray fsaLine() const;
    QByteArray q7mLine() const;
    QList<ReplyPiece> scanTableReply(long long number) const;
    QList<ReplyPiece> dataReply(long long number) const;
    QList<ReplyPiece> headerReply(long long index) const;
    QList<ReplyPiece> measureDataReply(long long index) const;
    const Tq70Measure* findTq70(long long index) const;

    bool set_ = false;
    QList<Vr41Sweep> vr41_;
    QList<Tq70Measure> tq70_;
    StoredFault fault_;
};

/// Bytes of the scan table "#?FSS n*" returns, and of the head of the FSF data before the
/// band levels.
inline constexpr qsizetype kFssBytes = 6512;
inline constexpr qsizetype kFsfHeadBytes = 1024;
inline constexpr qsizetype kQ7sBytes = 4096;
/// The data go out in writes of this many bytes.
inline constexpr qsizetype kStoredChunkBytes = 1024;

} // namespace rxsim
