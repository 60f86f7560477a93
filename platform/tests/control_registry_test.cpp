/*
 * Checks how controls are created by ProgID, where their folders are searched and how numeric
 * property identifiers reach Qt properties. The creation and identifier tests load real controls
 * through the registry, so the control libraries must be found when they run. Values set by
 * identifier are read back both by property name and by identifier, which shows that the two ways
 * lead to the same property.
 */
#include "platform/control_registry.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(ControlRegistry, CreatesEachControlByItsProgId) {
    QWidget window;
    const struct {
        const char* progId;
        const char* className;
    } cases[] = {
        {"Pro_Dravin.Dravin", "Dravin"},
        {"Pro_Holtex.Holtex", "Holtex"},
        {"pro_holtex.HOLTEX", "Holtex"}, // ProgIDs ignore case, as the Windows registry does
    };
    for (const auto& c : cases) {
        // The control is created with the window as parent, so the window deletes it.
        QWidget* control = platform::CreateControl(QLatin1String(c.progId), &window);
        ASSERT_NE(control, nullptr) << c.progId;
        EXPECT_STREQ(control->metaObject()->className(), c.className);
        EXPECT_EQ(control->parentWidget(), &window);
    }
}

TEST(ControlRegistry, UnknownProgIdGivesNoControl) {
    EXPECT_EQ(platform::CreateControl(QStringLiteral("Pro_Nothing.Nothing")), nullptr);
    EXPECT_EQ(platform::CreateControl(QString()), nullptr);
}

TEST(ControlRegistry, SearchesTheEnvironmentFolderFirstAndTheBuildFolderLast) {
    // Set only around the call and removed before the checks, so that a failure cannot leave it
    // behind for other tests.
    qputenv("SPECTRANE_CONTROLS_DIR", "/opt/spectrane-controls");
    const QStringList folders = platform::ControlSearchFolders();
    qunsetenv("SPECTRANE_CONTROLS_DIR");
    ASSERT_GE(folders.size(), 3); // ../controls may be the build's folder itself
    EXPECT_EQ(folders.first(), QStringLiteral("/opt/spectrane-controls"));
    EXPECT_EQ(folders.at(1), QCoreApplication::applicationDirPath());
    EXPECT_TRUE(folders.last().endsWith(QLatin1String("/controls")));
    // With the variable gone the folder must be gone too, which shows that the list is built anew
    // on each call.
    EXPECT_FALSE(
        platform::ControlSearchFolders().contains(QStringLiteral("/opt/spectrane-controls")));
}

// The two classes number their properties from the same base: 0x68030008 is the bar's Style
// and the label's Caption.
TEST(ControlRegistry, DispatchIdentifiersAreBoundPerClass) {
    QWidget window;
    QWidget* bar = platform::CreateControl(QStringLiteral("Pro_Dravin.Dravin"), &window);
    QWidget* label = platform::CreateControl(QStringLiteral("Pro_Holtex.Holtex"), &window);
    ASSERT_TRUE(bar && label);
    // One number, two properties: 3 goes to the bar's Style and the text to the label's Caption,
    // without either disturbing the other.
    constexpr int shared = 0x68030008;

    EXPECT_TRUE(platform::SetPropertyById(bar, shared, 3));
    EXPECT_EQ(bar->property("Style").toInt(), 3);
    EXPECT_TRUE(platform::SetPropertyById(label, shared, QStringLiteral("Read File")));
    EXPECT_EQ(label->property("Caption").toString(), QStringLiteral("Read File"));
    EXPECT_EQ(platform::GetPropertyById(bar, shared).toInt(), 3);
    EXPECT_EQ(platform::GetPropertyById(label, shared).toString(), QStringLiteral("Read File"));

    // The bar's range by identifier, as the correlation utility sets it.
    EXPECT_TRUE(platform::SetPropertyById(bar, 0x68030000, 0));   // ValueMin
    EXPECT_TRUE(platform::SetPropertyById(bar, 0x68030001, 250)); // ValueMax
    EXPECT_TRUE(platform::SetPropertyById(bar, 0x68030002, 100)); // Value
    EXPECT_EQ(bar->property("ValueMax").toFloat(), 250.0f);
    EXPECT_EQ(bar->property("Value").toFloat(), 100.0f);

    // An identifier that the label's class lacks is refused: setting returns false and reading
    // gives an invalid QVariant.
    EXPECT_FALSE(platform::SetPropertyById(label, 0x6803000C, 1)) << "the bar's Caption id";
    EXPECT_FALSE(platform::GetPropertyById(label, 0x6803000C).isValid());
    // A plain QWidget has no identifiers bound, so even the shared number fails on it.
    QWidget plain;
    EXPECT_FALSE(platform::SetPropertyById(&plain, shared, 1));
}

} // namespace
