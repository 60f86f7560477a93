/*
 * Chooses the click query and dump size for a receiver, bounds the download time and trims a dump
 * that holds ten records.
 */
#include "click/dump_query.h"

#include "click/click_records.h"

namespace click {

namespace {

constexpr double ByteLineaAlSecondo = 11520.0;
constexpr int64_t MargineDumpMs = 3000;

} // namespace

RichiestaDumpClick DetRichiestaDumpClick(float fw, float sogliaVecchia, float sogliaLunga,
                                         bool varianteF, bool tq70) {
    const bool lungo = (fw >= sogliaLunga && varianteF) || tq70;
    RichiestaDumpClick r;
    r.comando = lungo ? QStringLiteral("#?CKB*") : QStringLiteral("#?CKR*");
    // The size tests the old threshold first, so a TQ70 below it gets "#?CKB*" with 7,800 bytes.
    if (fw < sogliaVecchia)
        r.dimensione = DimensioneDumpVecchio;
    else if (lungo)
        r.dimensione = DimensioneDumpCorrente;
    else
        r.dimensione = DimensioneDumpMedio;
    return r;
}

void TagliaDumpClick(QByteArray& buffer, float fw, float sogliaVecchia) {
    constexpr qsizetype DieciRecord = qsizetype(NumRecordClickVecchio) * DimensioneRecordClick;
    // The size test must precede at(); the cast is needed because a signed char would read 255 as
    // -1.
    if (fw >= sogliaVecchia && buffer.size() > DieciRecord + 1 &&
        static_cast<uint8_t>(buffer.at(DieciRecord)) == 255)
        buffer.truncate(DieciRecord);
}

int64_t DurataMassimaDumpMs(int32_t dimensione) {
    // For 20,160 bytes: 1,750 ms on the line + 3,000 = 4,750 ms.
    return int64_t(double(dimensione) * 1000.0 / ByteLineaAlSecondo) + MargineDumpMs;
}

} // namespace click
