#pragma once

#include "tools/rxsim/protocol_tables.h"

#include <QByteArrayView>

namespace rxsim {

/// The ZF27 front end's two operation methods, each a model of its own: swept ("ZF27") and
/// FFT ("ZF27F"). "#SOFF*" followed by `kFftBlockBytes` bytes 0x0F turns the swept front end
/// into the FFT one, which then reports its identification line; "#CHGS*" turns the FFT front
/// end into the swept one. Every other model is left as it is.
class FrontEndMethod {
public:
    static constexpr qsizetype kFftBlockBytes = 320;

    /// Notes a command body; for "#CHGS*" on the FFT front end, the model it becomes.
    const ModelEntry* command(const ModelEntry& model, QByteArrayView body);
    /// Notes bytes from the program (commands hold no 0x0F); once the block after "#SOFF*" is
    /// whole, the model the front end becomes.
    const ModelEntry* bytes(QByteArrayView bytes);

private:
    /// The 0x0F bytes since "#SOFF*" on the swept front end; below 0: no switch asked.
    qsizetype blockBytes_ = -1;
};

} // namespace rxsim
