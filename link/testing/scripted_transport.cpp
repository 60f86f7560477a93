/*
 * Plays the receiver from a script held in memory: each write takes the next queued reply, polls
 * let its later pieces arrive, and reads remove bytes from the front.
 */
#include "link/testing/scripted_transport.h"

namespace rxlink::testing {

void ScriptedTransport::reply(const QByteArray& bytes) {
    // An empty reply still takes a place in the queue, so the write that meets it gets silence.
    replies_.push_back(bytes.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{bytes});
}

void ScriptedTransport::replyChunks(const QList<QByteArray>& chunks) {
    replies_.push_back(chunks);
}

// Makes bytes readable at once, without waiting for a write.
void ScriptedTransport::feed(const QByteArray& bytes) {
    available_ += bytes;
}

void ScriptedTransport::clear() {
    replies_.clear();
    arriving_.clear();
    available_.clear();
    flood_.clear();
    written_.clear();
    opens_ = closes_ = purges_ = 0;
    open_ = false;
    openResult_ = true;
    pendingOutput_ = 0;
}

bool ScriptedTransport::open(bool) {
    ++opens_;
    open_ = openResult_;
    return open_;
}

void ScriptedTransport::close() {
    ++closes_;
    open_ = false;
}

bool ScriptedTransport::write(const QByteArray& bytes) {
    written_.append(bytes);
    firstPollAfterWrite_ = true;
    if (replies_.empty())
        return true;
    QList<QByteArray> chunks = replies_.front();
    replies_.pop_front();
    if (!chunks.isEmpty()) {
        // The first piece is readable straight away. Pieces "A" and "B" show 1 byte at the first
        // poll and 2 at the second.
        available_ += chunks.takeFirst();
        for (const QByteArray& chunk : chunks)
            arriving_.push_back(chunk);
    }
    return true;
}

int32_t ScriptedTransport::bytesAvailable() {
    // A reply in pieces grows by one piece at each poll after the first, as a real port fills.
    if (firstPollAfterWrite_) {
        firstPollAfterWrite_ = false;
    } else if (!arriving_.empty()) {
        available_ += arriving_.front();
        arriving_.pop_front();
    }
    // Added at each poll, so a non-empty flood keeps the buffer growing.
    available_ += flood_;
    return static_cast<int32_t>(available_.size());
}

QByteArray ScriptedTransport::read(int32_t n) {
    if (n <= 0)
        return {};
    QByteArray out = available_.left(n);
    available_.remove(0, out.size());
    return out;
}

// Drops what has arrived or is on its way; replies queued for later writes stay.
void ScriptedTransport::purge() {
    ++purges_;
    available_.clear();
    arriving_.clear();
}

int32_t ScriptedTransport::bytesToWrite() {
    return pendingOutput_;
}

} // namespace rxlink::testing
