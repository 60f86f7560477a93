// The Analyzer parameter reply of the newer receivers and the head of a replayed stream.

#include "link/analyzer_param.h"
#include "link/frm_replay.h"

#include <gtest/gtest.h>

namespace rxlink {
namespace {

TEST(AnalyzerParamTest, FifteenFieldsSkipTheFourteenth) {
    const ParAnalyzerTQRec p = DecodificaParAnalyzerTQ(
        "#TQ&ANH 150000;30000000;9000.5;2;1.5;-3;9 kHz;4;QP;2.5;ON;OFF;AUTO;zz;1000");
    EXPECT_EQ(p.FreqStartHz, 150000.0);
    EXPECT_EQ(p.FreqStopHz, 30000000.0);
    EXPECT_EQ(p.Campo3, 9000.5);
    EXPECT_EQ(p.Campo4, 2);
    EXPECT_EQ(p.Campo5, 1.5f);
    EXPECT_EQ(p.Campo6, -3);
    EXPECT_EQ(p.NomeBWIF, QString("9 kHz"));
    EXPECT_EQ(p.Campo8, 4);
    EXPECT_EQ(p.Campo9, QString("QP"));
    EXPECT_EQ(p.Campo10, 2); // 2.5 rounds half to even
    EXPECT_EQ(p.Campo11, QString("ON"));
    EXPECT_EQ(p.Campo12, QString("OFF"));
    EXPECT_EQ(p.Campo13, QString("AUTO"));
    EXPECT_EQ(p.NumeroPunti, 1000);
}

TEST(AnalyzerParamTest, FieldsNeedTheirOwnSeparators) {
    // Three separators: fields 1 to 3 only; the text after the last ";" belongs to no field.
    const ParAnalyzerTQRec p = DecodificaParAnalyzerTQ("#TQ&ANH 1;2;3;4");
    EXPECT_EQ(p.FreqStartHz, 1.0);
    EXPECT_EQ(p.Campo3, 3.0);
    EXPECT_FALSE(p.Campo4);
    EXPECT_FALSE(p.NumeroPunti);
    // No blank: nothing, and the caller's variables keep their values.
    const ParAnalyzerTQRec none = DecodificaParAnalyzerTQ("#TQ&ANH;1;2");
    double start = 7;
    AssegnaSePresente(start, none.FreqStartHz);
    EXPECT_EQ(start, 7);
    // An integer out of range gives no value rather than a wrapped one.
    EXPECT_FALSE(DecodificaParAnalyzerTQ("X 1;2;3;99999;").Campo4);
}

TEST(AnalyzerParamTest, HeadEndsWithTheMarkersFirstByte) {
    const QByteArray file = QByteArray("#TQ&ANH 1;2\r\n") + "\xFE\x3F" + "data";
    const auto head = CercaTestaReplay(file);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->record, QByteArray("#TQ&ANH 1;2\r\n\xFE"));
    EXPECT_EQ(file.at(head->posizioneSeguente - 1), '\x3F');
    EXPECT_FALSE(CercaTestaReplay(QByteArray(10001, '\xFE')));
    EXPECT_EQ(DimRecordStream(1000), 2010);
}

} // namespace
} // namespace rxlink
