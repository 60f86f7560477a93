// The window style read from the head of Spectrane's options file and applied by control kind.

#include "controls/holtex/holtex_dispids.h"
#include "correl/schema_aspetto.h"
#include "correl/tests/measure_bytes.h"
#include "platform/control_registry.h"
#include "platform/xp_controls.h"

#include <QTemporaryDir>

namespace correl {
namespace {

using correl_testing::Bytes;
using correl_testing::WriteFile;

// The first two values do not fit a signed 32-bit integer, and a braced list refuses such
// narrowing without the casts.
const SchemaAspettoRec Predefinito{static_cast<int32_t>(0x80000014),
                                   static_cast<int32_t>(0x8000000F),
                                   0,
                                   0xC0C0C0,
                                   0xFFFFFF,
                                   1,
                                   0};

TEST(SchemaAspetto, AMissingOptionsFileKeepsTheDefaultsAndIsNotWritten) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Panels/Untitled.EPN";
    // Seven values unlike the defaults, so the test passes only if the load itself puts the
    // defaults back.
    g::SchemaAspetto = {1, 2, 3, 4, 5, 6, 7};
    CaricaSchemaAspetto(path);
    EXPECT_EQ(g::SchemaAspetto, Predefinito);
    EXPECT_EQ(g::SchemaDefault, Predefinito);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/Panels"));
}

TEST(SchemaAspetto, TheHeadOfTheOptionsFileIsTheWorkingCopy) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Panels/Untitled.EPN";
    // The head is packed without padding: the 16-bit field at 8 is followed directly by a 32-bit
    // one at 10, and the seven fields end at byte 22.
    Bytes epn(2096);
    epn.i32(0, 0x112233);
    epn.i32(4, 0x445566);
    epn.i16(8, 1);
    epn.i32(10, 0x778899);
    epn.i32(14, 0xAABBCC);
    epn.i16(18, 7);
    epn.i16(20, 2);
    WriteFile(path, epn.bytes());
    CaricaSchemaAspetto(path);
    EXPECT_EQ(g::SchemaAspetto,
              (SchemaAspettoRec{0x112233, 0x445566, 1, 0x778899, 0xAABBCC, 7, 2}));
    // Loading a file changes the working copy and leaves the defaults as they are.
    EXPECT_EQ(g::SchemaDefault, Predefinito);
    // A file cut inside the head keeps the defaults beyond its end.
    WriteFile(path, epn.bytes().left(8));
    // Eight bytes hold just the first two fields. The other five must come from the defaults and
    // not from the load before, which left 0x778899 where 0xC0C0C0 is now expected.
    CaricaSchemaAspetto(path);
    EXPECT_EQ(g::SchemaAspetto,
              (SchemaAspettoRec{0x112233, 0x445566, 0, 0xC0C0C0, 0xFFFFFF, 1, 0}));
}

TEST(SchemaAspetto, EachKindOfControlTakesItsPartOfTheScheme) {
    QWidget form;
    auto* button = new XPButton("Start", &form);
    auto* option = new XPOption("3 m.", &form);
    auto* text = new XPText(&form);
    auto* frame = new XPFrame("X", &form);
    QWidget* label = platform::CreateControl("Pro_Holtex.Holtex", &form);
    QWidget* errore = platform::CreateControl("Pro_Holtex.Holtex", &form);
    ASSERT_TRUE(label && errore);
    // The object name is what sets this label apart; its control type is the same as that of
    // `label`.
    errore->setObjectName("LBErrore");

    // Apart from the third field, no value here is 1, so a style of 1 found on a control below can
    // be traced to that field.
    g::SchemaAspetto = {0x102030, 0x405060, 1, 0x708090, 0xA0B0C0, 3, 0};
    ApplicaSchemaForm(form);
    EXPECT_EQ(button->colorScheme(), 1);
    EXPECT_EQ(button->xpStyle(), 1);
    EXPECT_EQ(button->colorBegin(), 0x102030);
    EXPECT_EQ(button->colorEnd(), 0x405060);
    EXPECT_EQ(option->xpStyle(), 1);
    EXPECT_EQ(text->xpStyle(), 1);
    EXPECT_EQ(frame->xpStyle(), 1);
    using namespace holtex::dispid;
    // The ordinary label takes the sixth field as its style and the fourth and fifth as its two
    // colours.
    EXPECT_EQ(platform::GetPropertyById(label, Style).toInt(), 3);
    EXPECT_EQ(platform::GetPropertyById(label, ColorBegin).toInt(), 0x708090);
    EXPECT_EQ(platform::GetPropertyById(label, ColorEnd).toInt(), 0xA0B0C0);
    // The error label keeps fixed colours, 255 and 12632319 (0xC0C0FF), whatever the scheme holds.
    EXPECT_EQ(platform::GetPropertyById(errore, ColorBegin).toInt(), 255);
    EXPECT_EQ(platform::GetPropertyById(errore, ColorEnd).toInt(), 12632319);

    // Styles 0, 7 and 8 colour the label plainly.
    g::SchemaAspetto.LabelStyle = 8;
    // Applied a second time to the same controls. The ordinary label now shows the scheme's second
    // label colour, the error label its own fixed 255.
    ApplicaSchemaForm(form);
    EXPECT_EQ(platform::GetPropertyById(label, ColoreEtichetta).toInt(), 0xA0B0C0);
    EXPECT_EQ(platform::GetPropertyById(errore, ColoreEtichetta).toInt(), 255);
}

} // namespace
} // namespace correl
