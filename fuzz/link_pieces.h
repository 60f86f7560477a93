#pragma once

// The receiver's link handing a fuzz input over in pieces of a chosen size, as a serial line
// brings a stream a read at a time.

#include "link/transport_backend.h"

#include <QByteArray>
#include <algorithm>
#include <utility>

namespace fuzz {

class LinkPieces final : public rxlink::TransportBackend {
public:
    void Load(QByteArray data, qsizetype piece) {
        data_ = std::move(data);
        piece_ = piece;
        pos_ = 0;
    }
    bool open(bool) override { return true; }
    void close() override {}
    bool write(const QByteArray&) override { return true; }
    int32_t bytesAvailable() override {
        return int32_t(std::min<qsizetype>(piece_, data_.size() - pos_));
    }
    QByteArray read(int32_t n) override {
        const qsizetype count = std::min<qsizetype>({n, piece_, data_.size() - pos_});
        QByteArray out = data_.mid(pos_, count);
        pos_ += count;
        return out;
    }
    void purge() override { pos_ = data_.size(); }
    int32_t bytesToWrite() override { return 0; }

private:
    QByteArray data_;
    qsizetype piece_ = 1;
    qsizetype pos_ = 0;
};

} // namespace fuzz
