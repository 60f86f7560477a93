/*
 * Checks the byte layout of ParComuniRec in both directions. Records with known values are written
 * and looked up at fixed offsets, and raw bytes are read and written back to show that nothing is
 * lost. The fixed part takes the first 4928 bytes; the variable texts follow, each behind its own
 * length, so a record whose texts are empty has exactly the size ParComuniFileSize. The later
 * tests cover records read one after another from a stream, input that ends early and a text
 * length larger than the input.
 */
#include "core/par_comuni_rec.h"
#include "core/record_io.h"
#include "core/tests/record_bytes.h"

#include <gtest/gtest.h>

namespace core {
namespace {

using namespace core::testing;

// Length of the fixed part. With 85 empty texts of two bytes each, the record ends at 4928 + 170 =
// 5098.
constexpr int VarTextsOffset = 4928;

TEST(ParComuniRec, DefaultRecordIsZerosAndEmptyTexts) {
    const QByteArray bytes = ToBytes(ParComuniRec{});
    ASSERT_EQ(bytes.size(), ParComuniFileSize);
    // An empty fixed-width text is written as zero bytes, whereas a text with content is padded
    // with blanks, as the text table in the next test expects.
    EXPECT_EQ(bytes, QByteArray(ParComuniFileSize, '\0'));
}

TEST(ParComuniRec, FieldsSitAtTheirOffsets) {
    ParComuniRec r;
    r.FreqStartAn = 150.5;
    r.FreqStopAn = 30.25;
    // The 16-bit values differ from field to field, so two swapped fields show up. Those like
    // 0x0102 have two different bytes, which also exposes a wrong byte order.
    r.DetectorAn = 0x0102;
    r.HoldTimeAn = 12.5f;
    r.MarkerAn = {1.5f, 2.5f};
    r.IngressoAn = 0x0103;
    r.FreqMa = 99.125;
    r.HoldTimeMaVecchio = 0x0104;
    r.TempoLogDatiMa = 0x0105;
    r.HoldTimeMa = 300.5f;
    r.MaxHoldTimeMa = 1000.25f;
    r.TestoBWIF = "9 kHz";
    r.IndiceBWIF = 0x0106;
    r.Preamplificatore = 0x0107;
    r.Linee = {0x11, 0x12, 0x13, 0x14};
    // Setting the last entry also checks the entries before it: LimitOn[9] lies at 1308 + 9 * 2 =
    // 1326, just before NomeLimit at 1328.
    r.LimitOn[9] = 0x0108;
    r.NomeLimit[0] = "EN55022A";
    r.NomeLimit[9] = "Last";
    r.Antenna = {0x21, 0x22};
    r.Accessorio = 0x0109;
    r.MarcaConversione = -1;
    r.LivelloTG = -20.5;
    r.FreqTG = 123.0;
    r.PulseLimiter = 0x010A;
    r.NomeFattore[0] = "Antenna";
    r.NomeFattore[6] = "Cable";
    r.FattoreOn[6] = 0x010B;
    r.Dinamica = 0x010C;
    r.NumeroPicchi = 0x010D;
    r.InsertionLoss = 0x010E;
    r.ModelloMT = 0x010F;
    r.OpzioneMT = 0x0110;
    r.NomeLimitMT = "MT limit";
    r.DetectorPrescan[5] = 0x0111;
    r.reserved3746 = -32768;
    r.IndirizzoSingolo = 0x0112;
    r.SimboliPicchi = 0x0113;
    r.InsertionLossDefault = 2.0f;
    r.HoldTimeSR = 7.5f;
    r.ReleaseSWMisura = "Rel. SW 2.49";
    r.ReleaseFWMisura = "Rel. FW 1.0";
    r.TestoMisura3 = "x";
    r.ModoInsertionLoss = 0x0114;
    r.LinkMisura = 0x0115;
    r.LinkMa = 0x0116;
    r.LinkAn = 0x0117;
    r.PortaETHTavola = 0x01020304;
    r.IPTavola = {192, 168, 1, 2};
    r.PortaETHMast = 0x05060708;
    r.IPMast[3] = 0x0118;
    r.BassoRumore = 0x0119;
    r.reserved4366 = 0x011A;
    r.ParGenImp2 = 100;
    r.PreAmpTQ70 = 0x011B;
    r.ParGenImp4 = 0x011C;
    r.reserved4382[3] = 0x011D;

    const QByteArray b = ToBytes(r);
    ASSERT_EQ(b.size(), ParComuniFileSize);

    // The floating-point values used here have exact binary forms, so plain equality is enough.
    EXPECT_EQ(F64At(b, 0), 150.5);
    EXPECT_EQ(F64At(b, 8), 30.25);
    EXPECT_EQ(F32At(b, 18), 12.5f);
    EXPECT_EQ(F32At(b, 26), 2.5f);
    EXPECT_EQ(F64At(b, 642), 99.125);
    EXPECT_EQ(F32At(b, 866), 300.5f);
    EXPECT_EQ(F32At(b, 870), 1000.25f);
    EXPECT_EQ(F64At(b, 2542), -20.5);
    EXPECT_EQ(F64At(b, 2552), 123.0);
    EXPECT_EQ(F32At(b, 3822), 2.0f);
    EXPECT_EQ(F32At(b, 3838), 7.5f);
    EXPECT_EQ(I32At(b, 4338), 0x01020304);
    EXPECT_EQ(I32At(b, 4350), 0x05060708);

    struct I16Case {
        int offset;
        int16_t value;
    };
    for (const auto& c : std::initializer_list<I16Case>{
             {16, 0x0102},   {36, 0x0103},   {658, 0x0104},  {670, 0x0105},  {1290, 0x0106},
             {1298, 0x0107}, {1300, 0x11},   {1306, 0x14},   {1326, 0x0108}, {1928, 0x21},
             {1930, 0x22},   {2534, 0x0109}, {2536, -1},     {2560, 0x010A}, {2994, 0x010B},
             {3000, 0x010C}, {3606, 0x010D}, {3630, 0x010E}, {3632, 0x010F}, {3662, 0x0110},
             {3744, 0x0111}, {3746, -32768}, {3748, 0x0112}, {3766, 0x0113}, {4306, 0x0114},
             {4320, 0x0115}, {4334, 0x0116}, {4336, 0x0117}, {4342, 192},    {4348, 2},
             {4360, 0x0118}, {4362, 0x0119}, {4366, 0x011A}, {4372, 100},    {4376, 0x011B},
             {4380, 0x011C}, {4388, 0x011D}})
        EXPECT_EQ(I16At(b, c.offset), c.value) << "offset " << c.offset;

    struct TextCase {
        int offset;
        int width;
        QByteArray text;
    };
    // A name entry takes 60 bytes, so the last limit name starts at 1328 + 540 = 1868 and ends at
    // 1928, where Antenna begins.
    for (const auto& c : std::initializer_list<TextCase>{{1270, 20, "9 kHz"},
                                                         {1328, 60, "EN55022A"},
                                                         {1328 + 9 * 60, 60, "Last"},
                                                         {2562, 60, "Antenna"},
                                                         {2562 + 6 * 60, 60, "Cable"},
                                                         {3664, 60, "MT limit"},
                                                         {4226, 30, "Rel. SW 2.49"},
                                                         {4256, 30, "Rel. FW 1.0"},
                                                         {4308, 12, "x"}})
        EXPECT_EQ(b.mid(c.offset, c.width), c.text.leftJustified(c.width, ' '))
            << "offset " << c.offset;

    // The 85 empty variable texts close the record: two zero bytes each.
    EXPECT_EQ(b.mid(VarTextsOffset), QByteArray(2 * ParComuniVarTexts, '\0'));
}

TEST(ParComuniRec, AnyFixedPartRoundTripsExactly) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(1103);
    for (int i = 0; i < 20; ++i) {
        // The tail stays zero because random bytes there would be taken as text lengths.
        const QByteArray in =
            RandomBytes(rng, VarTextsOffset) + QByteArray(ParComuniFileSize - VarTextsOffset, '\0');
        // Comparing bytes also covers float patterns that are not numbers, which would not compare
        // equal as values.
        EXPECT_EQ(ToBytes(ParComuniFromBytes(in)), in);
    }
}

TEST(ParComuniRec, VariableTextsAreKeptAsRead) {
    std::mt19937 rng(5);
    RecordWriter w;
    w.bytes(RandomBytes(rng, VarTextsOffset));
    // Fills texts 3, 13 and so on up to 83 and leaves the rest empty. A text moves the start of
    // those after it, so one misread length would spoil the later ones.
    for (int i = 0; i < ParComuniVarTexts; ++i)
        w.varText(i % 10 == 3 ? QString::fromUtf8("text %1 é").arg(i) : QString());
    const QByteArray in = w.data();

    const ParComuniRec r = ParComuniFromBytes(in);
    // Stops here on a wrong count, since the lines below index the list.
    ASSERT_EQ(r.varTexts.size(), ParComuniVarTexts);
    EXPECT_EQ(r.varTexts[3], QString::fromUtf8("text 3 é"));
    EXPECT_EQ(r.varTexts[83], QString::fromUtf8("text 83 é"));
    EXPECT_EQ(ToBytes(r), in);
}

TEST(ParComuniRec, ReadsFromTheMiddleOfAStream) {
    ParComuniRec first;
    first.Dinamica = 3;
    ParComuniRec second;
    second.NomeLimit[2] = "second";
    RecordWriter w;
    w.bytes("head");
    WriteParComuni(w, first);
    WriteParComuni(w, second);

    RecordReader in(w.data());
    // Skips "head", so the record does not start at position 0 and a reader using absolute offsets
    // would fail.
    in.bytes(4);
    EXPECT_EQ(ReadParComuni(in).Dinamica, 3);
    // The first read must consume exactly one record, or the second would start at the wrong byte.
    EXPECT_EQ(in.position(), 4 + ParComuniFileSize);
    // Padding is kept on reading: "second" comes back with 54 trailing blanks.
    EXPECT_EQ(ReadParComuni(in).NomeLimit[2], QString("second").leftJustified(60, ' '));
    EXPECT_FALSE(in.wasShort());
}

TEST(ParComuniRec, ShortAndOverlongInputsReadWithoutLoss) {
    std::mt19937 rng(11);
    // The cut at 3000 falls where Dinamica starts, so no field is split.
    const QByteArray head = RandomBytes(rng, 3000);
    const QByteArray shortBytes = ToBytes(ParComuniFromBytes(head));
    EXPECT_EQ(shortBytes.left(3000), head);
    EXPECT_EQ(shortBytes.mid(3000), QByteArray(ParComuniFileSize - 3000, '\0'));

    // A first variable text whose length runs past the end takes what is left.
    QByteArray overlong(VarTextsOffset, '\0');
    PutI16(overlong, 2536, -1);
    // Read low byte first, the length is 32767 while three bytes remain. "abc" needs its own
    // literal, because a, b and c are hex digits and would be taken into the \x7F escape.
    overlong += QByteArray("\xFF\x7F", 2) + "abc";
    const ParComuniRec r = ParComuniFromBytes(overlong);
    EXPECT_EQ(r.MarcaConversione, -1);
    EXPECT_EQ(r.varTexts[0], "abc");
    EXPECT_TRUE(r.varTexts[1].isEmpty());
}

} // namespace
} // namespace core
