/*
 * Pins the packed byte layout of the two frequency tables, 202 entries each with no padding, and
 * their conversion to and from bytes. Values placed in entry 1 and in the last entry are read back
 * at computed offsets, then random bytes make the round trip.
 */
#include "core/freq_tab_rec.h"
#include "core/tests/record_bytes.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

using core::testing::F64At;
using core::testing::I16At;

TEST(FreqTabRec, MastTableEntriesAreFourteenBytes) {
    core::FreqTabMTRec list;
    list.Voci[1] = {150.5, -1200, 300, 270};
    list.Voci[201] = {999.25, 7, 8, 9};
    const QByteArray b = ToBytes(list);
    // An entry is an 8-byte double and three 16-bit integers, so 202 * 14 = 2828.
    ASSERT_EQ(b.size(), 2828);
    EXPECT_EQ(F64At(b, 14), 150.5);
    EXPECT_EQ(I16At(b, 22), -1200);
    EXPECT_EQ(I16At(b, 24), 300);
    EXPECT_EQ(I16At(b, 26), 270);
    EXPECT_EQ(F64At(b, 201 * 14), 999.25);
    EXPECT_EQ(I16At(b, 201 * 14 + 12), 9);
}

TEST(FreqTabRec, FrequencyTableEntriesAreTenBytes) {
    core::FreqTabRec table;
    table.Voci[1] = {30.0, 4500};
    table.Voci[201] = {1000.0, -1};
    const QByteArray b = ToBytes(table);
    // One double and one 16-bit integer make 10 bytes, so 202 * 10 = 2020.
    ASSERT_EQ(b.size(), 2020);
    EXPECT_EQ(F64At(b, 10), 30.0);
    EXPECT_EQ(I16At(b, 18), 4500);
    EXPECT_EQ(F64At(b, 2010), 1000.0);
    EXPECT_EQ(I16At(b, 2018), -1);
}

TEST(FreqTabRec, BytesRoundTripAndShortInputsReadZeros) {
    QRandomGenerator rng(116);
    QByteArray mt(core::FreqTabMTRec::Size, '\0');
    QByteArray vsf(core::FreqTabRec::Size, '\0');
    for (char& c : mt)
        c = char(rng.bounded(256));
    for (char& c : vsf)
        c = char(rng.bounded(256));
    EXPECT_EQ(ToBytes(core::FreqTabMTRecFromBytes(mt)), mt);
    EXPECT_EQ(ToBytes(core::FreqTabRecFromBytes(vsf)), vsf);

    // Twenty bytes hold entry 0 and the first 6 bytes of entry 1, so the cut falls inside a
    // frequency; the bytes present are kept and the rest read as zero.
    const core::FreqTabMTRec cut = core::FreqTabMTRecFromBytes(mt.left(20));
    EXPECT_EQ(ToBytes(cut).left(20), mt.left(20));
    EXPECT_EQ(ToBytes(cut).mid(20), QByteArray(core::FreqTabMTRec::Size - 20, '\0'));
    // Bytes beyond the record's size are ignored.
    EXPECT_EQ(core::FreqTabRecFromBytes(vsf + "tail"), core::FreqTabRecFromBytes(vsf));
}

} // namespace
