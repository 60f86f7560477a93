// The handles on the registered main window: found by name, type and "Index" on that window
// only, null without one, and a window that goes unregisters itself.

#include "core/main_window.h"
#include "core/testing/registered_window.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace core::mainwin {
namespace {

// Declaring a handle at namespace scope is enough to list it in Declarations(), where the first
// test finds TestItems. Calling it searches the window registered at that moment.
const Control<QPushButton> TestButton{"TestButton", Layer::Core};
const ControlArray<QAction> TestItems{"TestItems", 3, Layer::Core};

TEST(MainWindowHandlesTest, DeclarationsCarryTheirNameCountTypeAndLayer) {
    const Declaration* items = nullptr;
    for (const Declaration* d : Declarations()) {
        if (QLatin1String(d->name) == QLatin1String("TestItems"))
            items = d;
    }
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->count, 3);
    EXPECT_STREQ(items->type->className(), "QAction");
    EXPECT_EQ(items->layer, Layer::Core);
}

TEST(MainWindowHandlesTest, ControlsAreFoundByNameTypeAndIndexOnTheRegisteredWindowOnly) {
    auto window = std::make_unique<testing::RegisteredWindow>();
    // A control of another type under the same name is not the declared one.
    auto* impostor = new QTimer(window.get());
    // Made before the button, so a search by name alone could return the timer.
    impostor->setObjectName("TestButton");
    auto* button = new QPushButton(window.get());
    button->setObjectName("TestButton");
    QAction* items[3];
    for (int i = 0; i < 3; ++i) {
        items[i] = new QAction(window.get());
        items[i]->setObjectName("TestItems");
        // The indexes run against the order of creation: items[0] gets 2 and items[2] gets 0. A
        // lookup by position would therefore return the wrong action.
        items[i]->setProperty("Index", 2 - i);
    }
    auto* tabs = new QTabWidget(window.get());
    tabs->setObjectName("SSTabMode");
    for (int i = 0; i < 5; ++i)
        tabs->addTab(new QWidget, QString::number(i));

    // The controls exist by now, but without a registered window the handles must not find them.
    EXPECT_EQ(TestButton(), nullptr) << "nothing is registered";
    EXPECT_EQ(CurrentTab(), -1);

    Register(window.get());
    EXPECT_EQ(Window(), window.get());
    EXPECT_EQ(TestButton(), button);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(TestItems(2 - i), items[i]);
    // Three items allow the indexes 0 to 2; one step outside on either side gives null.
    EXPECT_EQ(TestItems(-1), nullptr);
    EXPECT_EQ(TestItems(3), nullptr);
    tabs->setCurrentIndex(TabManual);
    EXPECT_EQ(CurrentTab(), TabManual);

    // Another window's unregistering leaves this one registered.
    testing::RegisteredWindow other;
    Unregister(&other);
    EXPECT_EQ(Window(), window.get());

    // Destroying the window unregisters it, and the handle must not keep a pointer to the button
    // deleted with it.
    window.reset();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(TestButton(), nullptr);
    EXPECT_EQ(CurrentTab(), -1);
}

TEST(MainWindowHandlesTest, AMissingControlIsNullAndTheWindowStaysUsable) {
    testing::RegisteredWindow window;
    Register(&window);
    EXPECT_EQ(TestButton(), nullptr);
    // A failed search must not be remembered, or the button made below would stay unseen.
    EXPECT_EQ(TestButton(), nullptr) << "asked again, still null";
    auto* button = new QPushButton(&window);
    button->setObjectName("TestButton");
    EXPECT_EQ(TestButton(), button) << "a control made later is found";
    Unregister(&window);
    EXPECT_EQ(Window(), nullptr);
}

} // namespace
} // namespace core::mainwin
