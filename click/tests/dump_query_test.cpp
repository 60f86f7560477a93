// The click query and dump size by firmware and receiver kind, and the cut of a current dump
// that holds ten records.
#include "click/dump_query.h"

#include <gtest/gtest.h>

namespace {

using namespace click;

constexpr float Vecchia = 2.091f; // the old-dump threshold as the identity table has it
constexpr float Lunga = 1.94f;

struct Caso {
    const char* nome;
    float fw;
    float sogliaVecchia;
    bool f;
    bool tq70;
    const char* comando;
    int32_t dimensione;
};

TEST(DumpQuery, TheQueryAndSizeFollowTheTableInItsOrder) {
    const Caso casi[] = {
        {"VR41 2.05", 2.05f, Vecchia, false, false, "#?CKR*", 7800},
        {"VR41 2.10", 2.10f, Vecchia, false, false, "#?CKR*", 12600},
        {"VR41 2.091", 2.091f, Vecchia, false, false, "#?CKR*", 12600},
        {"VR41F 2.10", 2.10f, Vecchia, true, false, "#?CKB*", 20160},
        // Below the old-dump threshold but of the F kind from 1.94: the long query, the old
        // size (the table's first row wins).
        {"VR41F 2.00", 2.00f, Vecchia, true, false, "#?CKB*", 7800},
        // The identity clears the threshold of the F receivers it knows: never below it.
        {"VR41F 2.00 cleared", 2.00f, 0.0f, true, false, "#?CKB*", 20160},
        {"VR41F 1.90 cleared", 1.90f, 0.0f, true, false, "#?CKR*", 12600},
        {"TQ70 1.20", 1.20f, 0.0f, true, true, "#?CKB*", 20160},
        {"TQ70 0.50", 0.50f, 0.0f, false, true, "#?CKB*", 20160},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const RichiestaDumpClick r =
            DetRichiestaDumpClick(c.fw, c.sogliaVecchia, Lunga, c.f, c.tq70);
        EXPECT_EQ(r.comando.toStdString(), c.comando);
        EXPECT_EQ(r.dimensione, c.dimensione);
    }
}

TEST(DumpQuery, ACurrentDumpWhoseEleventhRecordIsErasedIsCutToTenRecords) {
    QByteArray buffer(20161, '\0');
    buffer[12600] = char(0xFF);
    QByteArray tagliato = buffer;
    TagliaDumpClick(tagliato, 2.10f, Vecchia);
    EXPECT_EQ(tagliato.size(), 12600);

    QByteArray vecchioFW = buffer;
    TagliaDumpClick(vecchioFW, 2.00f, Vecchia);
    EXPECT_EQ(vecchioFW.size(), 20161);

    QByteArray altroByte = buffer;
    altroByte[12600] = char(0xFE);
    TagliaDumpClick(altroByte, 2.10f, Vecchia);
    EXPECT_EQ(altroByte.size(), 20161);

    // 12,601 bytes (a middle dump and its 0) are not longer than 12,601: never cut.
    QByteArray medio(12601, char(0xFF));
    TagliaDumpClick(medio, 2.10f, Vecchia);
    EXPECT_EQ(medio.size(), 12601);
}

TEST(DumpQuery, ADumpMayTakeItsWireTimeAndThreeSeconds) {
    EXPECT_EQ(DurataMassimaDumpMs(20160), 1750 + 3000);
    EXPECT_EQ(DurataMassimaDumpMs(7800), 677 + 3000);
}

} // namespace
