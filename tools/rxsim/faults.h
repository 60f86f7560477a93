#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace rxsim {

/// The ways the emulator misbehaves on request, for the program's time-out, retry and
/// bad-input tests.
enum class FaultKind {
    None,
    Silence,    ///< no reply at all
    NoCrLf,     ///< the reply line without its CR LF
    Delay,      ///< the reply after value ms
    WrongToken, ///< the reply with another key ("XYZ") in place of its own
    ExtraByte,  ///< the reply followed by one more byte (value, 0xFE by default: a frame start)
    AfdError,   ///< "AFD=ERR 4" to the Analyzer parameter block "#SAFD ...*"
    Garbage,    ///< pseudo-random bytes in place of the reply, never an LF
    Partial,    ///< the first half of the reply line, no line end
    Chunked,    ///< the reply one byte at a time, value ms apart (10 by default)
    Flood,      ///< a ceaseless stream of pseudo-random bytes while the fault lasts
};

struct Fault {
    FaultKind kind = FaultKind::None;
    int value = 0;
    /// Replies still to spoil before the fault ends by itself; -1: until changed.
    int remaining = -1;
    /// Only the replies to commands whose body starts with this are spoiled; empty: all.
    QByteArray only;

    /// The fault spoils the reply to this command body.
    bool appliesTo(QByteArrayView body) const { return only.isEmpty() || body.startsWith(only); }
};

/// Reads a fault from its words: name [value] [times n] [for BODY], e.g. {"delay", "1500"} or
/// {"silence", "times", "3", "for", "SPLM"}; the error text when the words are not a fault.
std::optional<Fault> parseFault(const QList<QByteArray>& words, QString* error);

/// The fault's name as the control channel spells it.
QByteArray faultName(FaultKind kind);

/// One piece of a reply, written delayMs after the piece before it (the first after the
/// command arrived).
struct ReplyPiece {
    int delayMs = 0;
    QByteArray bytes;
};

struct ShapedReply {
    QList<ReplyPiece> pieces; ///< empty: nothing is sent
    bool spoiled = false;     ///< the fault changed this reply (counts against `remaining`)
};

/// Small deterministic generator for garbage and flood bytes.
class ByteNoise {
public:
    explicit ByteNoise(quint32 seed = 0x2545F491u) : state_(seed) {}
    char next();

private:
    quint32 state_;
};

/// The bytes sent for one reply line (without its CR LF) to the command with this body.
ShapedReply shapeReply(const Fault& fault, QByteArrayView body, const QByteArray& line,
                       ByteNoise& noise);

inline constexpr char kLineEnd[] = "\r\n";
inline constexpr char kAfdRefusal[] = "AFD=ERR 4";
inline constexpr qsizetype kGarbageBytes = 48;
inline constexpr int kDefaultChunkGapMs = 10;
inline constexpr unsigned char kDefaultExtraByte = 0xFE;

} // namespace rxsim
