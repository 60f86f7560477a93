/*
 * Follows the traffic to switch between the ZF27 and ZF27F models: command() arms or cancels a
 * count of 0x0F bytes, and bytes() advances it until the block is whole.
 */
#include "tools/rxsim/front_end_method.h"

namespace rxsim {

namespace {

constexpr char kBlockByte = 0x0F;

bool isModel(const ModelEntry& model, QByteArrayView name) {
    return QByteArrayView(model.name) == name;
}

} // namespace

const ModelEntry* FrontEndMethod::command(const ModelEntry& model, QByteArrayView body) {
    // Any other command body cancels a count in progress.
    blockBytes_ = body == "SOFF" && isModel(model, "ZF27") ? 0 : -1;
    if (body == "CHGS" && isModel(model, "ZF27F"))
        return findModel("ZF27");
    return nullptr;
}

const ModelEntry* FrontEndMethod::bytes(QByteArrayView bytes) {
    if (blockBytes_ < 0)
        return nullptr;
    blockBytes_ += bytes.count(kBlockByte);
    if (blockBytes_ < kFftBlockBytes)
        return nullptr;
    blockBytes_ = -1;
    return findModel("ZF27F");
}

} // namespace rxsim
