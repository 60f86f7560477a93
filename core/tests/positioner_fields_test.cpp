/*
 * Checks the functions that bring stored positioner settings into a usable state: model codes,
 * swing values, steps, travel ranges, network endpoints and the limit name. Most of them correct
 * their arguments in place through references, so the tests hand over copies and compare these
 * afterwards. The swing functions also write to the global g::ParComuniRec, and the limit name is
 * looked up below g::DirBase, which is why the fixture resets the globals before and after each
 * test.
 */
#include "core/globals.h"
#include "core/positioner_fields.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace core {
namespace {

class PositionerFieldsTest : public ::testing::Test {
protected:
    void SetUp() override { g::Reset(); }
    void TearDown() override { g::Reset(); }
};

TEST_F(PositionerFieldsTest, ModelCodesOfEveryNumberingBecomeCurrent) {
    // The results lie between 150 and 158. The step to 156 comes at a different code in each older
    // numbering: 3, 54 and 105. Codes outside the numberings go to an end of the range, so -5
    // gives 150 and 200 gives 158, while 157 is already current and stays.
    const std::array<std::pair<int16_t, int16_t>, 17> cases = {{{0, 150},
                                                                {2, 152},
                                                                {3, 156},
                                                                {5, 158},
                                                                {49, 150},
                                                                {50, 150},
                                                                {53, 153},
                                                                {54, 156},
                                                                {99, 150},
                                                                {104, 154},
                                                                {105, 156},
                                                                {149, 158},
                                                                {157, 157},
                                                                {200, 158},
                                                                {-5, 150},
                                                                {-32768, 150},
                                                                {32767, 158}}};
    for (const auto& [stored, current] : cases) {
        // The function changes its argument, so it gets a copy and the table keeps the stored code
        // for the message.
        int16_t code = stored;
        ConvertiIndiceDeviceMT(code);
        EXPECT_EQ(code, current) << "stored " << stored;
    }
}

TEST_F(PositionerFieldsTest, SwingAccessorsMapIndexesAndIgnoreOthers) {
    for (int16_t i = 0; i <= 3; ++i)
        ImpSwingMT(i, int16_t(10 + i));
    // A reference to the live global, so the later checks through it see what the calls below have
    // changed.
    const auto& par = g::ParComuniRec;
    EXPECT_EQ(par.SwingMaxTavola, 10);
    EXPECT_EQ(par.SwingPassoTavola, 11);
    EXPECT_EQ(par.SwingMaxMast, 12);
    EXPECT_EQ(par.SwingPassoMast, 13);
    for (int16_t i = 0; i <= 3; ++i)
        EXPECT_EQ(LeggiSwingMT(i), 10 + i);

    // An index outside 0 to 3 writes nothing and reads as 0. The last check looks at index 3, the
    // nearest neighbour of the rejected index 4.
    ImpSwingMT(4, 99);
    ImpSwingMT(-1, 99);
    EXPECT_EQ(LeggiSwingMT(4), 0);
    EXPECT_EQ(LeggiSwingMT(-1), 0);
    EXPECT_EQ(par.SwingPassoMast, 13);
}

TEST_F(PositionerFieldsTest, StepsOfOneAndTwoCannotBeDriven) {
    // A step of 1 falls to 0 and a step of 2 rises to 3. Other values, even -1, pass unchanged.
    const std::array<std::pair<int16_t, int16_t>, 5> cases = {
        {{0, 0}, {1, 0}, {2, 3}, {3, 3}, {-1, -1}}};
    for (const auto& [in, out] : cases) {
        int16_t step = in;
        CorreggiPassoMT(step);
        EXPECT_EQ(step, out) << in;
    }
}

TEST_F(PositionerFieldsTest, SwingPairStaysInsideItsTravel) {
    auto& par = g::ParComuniRec;
    par.LimiteTavola2 = 180;
    par.LimiteMast2 = 400;

    int16_t max = 359;
    // Both values exceed the table limit of 180. The corrected pair must appear in the arguments
    // as well as in the global record.
    int16_t step = 200;
    ControllaSwingMT(0, max, step);
    EXPECT_EQ(max, 180);
    EXPECT_EQ(step, 180);
    EXPECT_EQ(par.SwingMaxTavola, 180);
    EXPECT_EQ(par.SwingPassoTavola, 180);

    max = 300;
    step = 20;
    // Index 3 names the mast step, yet maximum and step are both stored: either index of a pair
    // selects the whole pair. 300 and 20 are within the limit of 400 and stay as they are.
    ControllaSwingMT(3, max, step);
    EXPECT_EQ(par.SwingMaxMast, 300);
    EXPECT_EQ(par.SwingPassoMast, 20);

    max = 999;
    step = 999;
    ControllaSwingMT(2, max, step);
    EXPECT_EQ(par.SwingMaxMast, 400) << "against the upper mast limit, not the range width";
    EXPECT_EQ(par.SwingPassoMast, 400);

    max = 50;
    step = 60;
    // The step of 60 exceeds the maximum of 50, so a correction would show if this index were
    // handled.
    ControllaSwingMT(7, max, step);
    EXPECT_EQ(step, 60) << "another index changes nothing";
    EXPECT_EQ(par.SwingMaxTavola, 180);
}

TEST_F(PositionerFieldsTest, TravelRangeRule) {
    struct Case {
        int16_t lower, upper, max, lowerOut, upperOut;
    };
    // A range narrower than 3 is widened to 3, upwards where there is room: 10..11 becomes 10..13.
    // For 357..358 the upper end would be 360, past 359, so the lower end moves to 355 instead.
    // The range 0..0 is left alone, and a reversed one such as 300..100 becomes the full travel.
    const std::array<Case, 8> cases = {{{10, 11, 359, 10, 13},
                                        {100, 101, 359, 100, 103},
                                        {357, 358, 359, 355, 358},
                                        {358, 359, 359, 356, 359},
                                        {998, 999, 999, 996, 999},
                                        {0, 0, 359, 0, 0},
                                        {300, 100, 359, 0, 359},
                                        {500, 200, 999, 0, 999}}};
    for (const Case& c : cases) {
        int16_t lower = c.lower;
        int16_t upper = c.upper;
        CorreggiCorsaMT(lower, upper, c.max);
        EXPECT_EQ(lower, c.lowerOut) << c.lower << ".." << c.upper;
        EXPECT_EQ(upper, c.upperOut) << c.lower << ".." << c.upper;
    }
}

TEST_F(PositionerFieldsTest, EndpointRepairs) {
    struct Case {
        const char* what;
        // The port is 32 bits wide so that values beyond the valid range, such as 70000, can be
        // held and repaired.
        int32_t port;
        std::array<int16_t, 4> ip;
        int32_t portOut;
        std::array<int16_t, 4> ipOut;
    };
    const std::array<int16_t, 4> def = IPTavolaDefault;
    // A negative number loses its sign, so -80 becomes 80. The most negative value has no positive
    // counterpart in its type and takes the default, as does one that is too large. Octets are
    // repaired one by one: 256 and -32768 are replaced, while 10 and 3 beside them stay.
    const std::array<Case, 7> cases = {{
        {"negative port", -80, {10, 0, 0, 5}, 80, {10, 0, 0, 5}},
        {"port too large", 70000, {10, 0, 0, 5}, 200, {10, 0, 0, 5}},
        {"most negative port", INT32_MIN, {10, 0, 0, 5}, 200, {10, 0, 0, 5}},
        {"negative octet", 300, {-10, 1, 2, 3}, 300, {10, 1, 2, 3}},
        {"octet too large", 300, {10, 256, -32768, 3}, 300, {10, def[1], def[2], 3}},
        {"all zero", 0, {0, 0, 0, 0}, 200, def},
        // Four octets 0 alone give the default endpoint: the port they came with goes too.
        {"zero address, another port", 80, {0, 0, 0, 0}, 200, def},
    }};
    for (const Case& c : cases) {
        int32_t port = c.port;
        std::array<int16_t, 4> ip = c.ip;
        ControllaEndpointETH(port, ip, def);
        EXPECT_EQ(port, c.portOut) << c.what;
        EXPECT_EQ(ip, c.ipOut) << c.what;
    }
    // Table and mast must not share a default address; the third octet keeps them apart.
    EXPECT_NE(IPTavolaDefault[2], IPMastDefault[2]);
}

TEST_F(PositionerFieldsTest, LimitNameMustNameAnExistingLimitFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    g::DirBase = dir.path() + "/";
    // Names are held at a fixed width of 60, so the fallback is compared with its padding.
    const QString none = QString("NONE").leftJustified(60);

    EXPECT_EQ(ControllaNomeLimitMT("EN55022  "), none) << "no limits folder";

    ASSERT_TRUE(QDir(dir.path()).mkdir("Limits"));
    // The file name is in lower case while the name looked up is in capitals, which matters on a
    // file system that distinguishes case.
    QFile file(dir.path() + "/Limits/en55022.vsl");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Has the right extension but is a folder, so a test for mere existence would wrongly accept
    // it.
    ASSERT_TRUE(QDir(dir.path() + "/Limits").mkdir("Folder.VSL"));

    EXPECT_EQ(ControllaNomeLimitMT("  EN55022  "), QString("EN55022").leftJustified(60))
        << "found whatever the case, trimmed";
    EXPECT_EQ(ControllaNomeLimitMT("CISPR"), none) << "deleted or never there";
    EXPECT_EQ(ControllaNomeLimitMT("Folder"), none) << "a folder is no limit file";
    // This path would lead to the file created above, so it has to be refused for its form and not
    // because nothing is found.
    EXPECT_EQ(ControllaNomeLimitMT("../Limits/en55022"), none) << "a path is no name";
    EXPECT_EQ(ControllaNomeLimitMT(g::ParComuniRec.NomeLimitMT), none) << "a new record";
}

} // namespace
} // namespace core
