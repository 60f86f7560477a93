#pragma once

// A fake link for unit tests: each command written gets the next queued reply, and every write
// is recorded. Install it with rxlink::setTransportBackendForTests(&scripted).

#include "link/transport_backend.h"

#include <QByteArray>
#include <QList>
#include <deque>

namespace rxlink::testing {

class ScriptedTransport : public TransportBackend {
public:
    /// Bytes that become available after the next write that has no reply queued before it.
    /// An empty array queues silence for that write.
    void reply(const QByteArray& bytes);
    /// A reply that arrives in pieces: after the write the first chunk is available, and each
    /// later poll of the bytes waiting adds the next one.
    void replyChunks(const QList<QByteArray>& chunks);
    /// Bytes available at once, without a write (a stream that is running).
    void feed(const QByteArray& bytes);
    /// A receiver that floods: from now on every poll of the bytes waiting finds `block` more,
    /// purged or not, however loaded the machine; an empty block ends the flood.
    void flood(const QByteArray& block) { flood_ = block; }

    /// Every write, in order, as the bytes that went out.
    const QList<QByteArray>& written() const { return written_; }
    int opens() const { return opens_; }
    int closes() const { return closes_; }
    int purges() const { return purges_; }
    bool isOpen() const { return open_; }
    /// What the next opens answer (true by default).
    void setOpenResult(bool ok) { openResult_ = ok; }
    /// Bytes the output queue reports as not yet sent (0 by default).
    void setPendingOutput(int32_t n) { pendingOutput_ = n; }
    /// Replies still queued for writes to come.
    int pendingReplies() const { return static_cast<int>(replies_.size()); }
    /// Drops the queued replies, the waiting bytes, the record and the counters.
    void clear();

    bool open(bool mostraMessaggi) override;
    void close() override;
    bool write(const QByteArray& bytes) override;
    int32_t bytesAvailable() override;
    QByteArray read(int32_t n) override;
    void purge() override;
    int32_t bytesToWrite() override;

private:
    std::deque<QList<QByteArray>> replies_;
    std::deque<QByteArray> arriving_;
    QByteArray available_;
    QByteArray flood_;
    QList<QByteArray> written_;
    int opens_ = 0;
    int closes_ = 0;
    int purges_ = 0;
    bool open_ = false;
    bool firstPollAfterWrite_ = false;
    bool openResult_ = true;
    int32_t pendingOutput_ = 0;
};

} // namespace rxlink::testing
