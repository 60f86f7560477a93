// Every main-window control that a lower layer declares exists on the real window with its
// type (every item of an array), except those a later subsystem creates: they stand on the
// list below, each with the work that adds it, and the test fails once one of them exists, so
// the list only shrinks.

#include "archive/main_window_controls.h"
#include "click/main_window_controls.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "graph/main_window_controls.h"
#include "graph/marker_controls.h"
#include "graph/peak_symbol_controls.h"
#include "graph/sweep_event_controls.h"
#include "graph/sweep_view_controls.h"
#include "graph/zoom_controls.h"
#include "link/main_window_controls.h"
#include "modes/main_window_controls.h"
#include "reports/main_window_controls.h"
#include "scantab/main_window_controls.h"
#include "settings/main_window_controls.h"
#include "shell/main_form.h"
#include "shell/tests/main_window_fixture.h"
#include "sweep/main_window_controls.h"
#include "sweep/view/view_controls.h"
#include "tables/main_window_controls.h"
#include "waterfall/main_window_controls.h"

#include <QSet>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>
#include <span>

namespace {

/// A control that a layer declares but that a later subsystem creates, with the work that
/// adds it.
struct PendingControl {
    const char* name;
    const char* issue;
};

std::vector<PendingControl> pendingControls() {
    return {};
}

/// The window's objects named `name`, of any type, with their "Index" (-1 for none).
struct Found {
    const QObject* object;
    int index;
};
std::vector<Found> named(const QWidget& window, const char* name) {
    std::vector<Found> found;
    for (const QObject* o : window.findChildren<QObject*>(QString::fromLatin1(name))) {
        const QVariant v = o->property("Index");
        found.push_back({o, v.isValid() ? v.toInt() : -1});
    }
    return found;
}

/// What is wrong with one declaration on the window: empty when it is there with its type.
QString check(const QWidget& window, const core::mainwin::Declaration& d) {
    const std::vector<Found> found = named(window, d.name);
    const auto has = [&](int index) {
        for (const Found& f : found) {
            if (f.object->inherits(d.type->className()) && (index < 0 || f.index == index))
                return true;
        }
        return false;
    };
    const QString what = QString::fromLatin1(d.name) + " (" + d.type->className() + ")";
    if (found.empty())
        return what + " is missing";
    if (d.count == 0)
        return has(-1) ? QString() : what + " exists with another type";
    QStringList missing;
    for (int i = d.first; i < d.first + d.count; ++i) {
        if (!has(i))
            missing << QString::number(i);
    }
    return missing.isEmpty() ? QString() : what + " lacks items " + missing.join(", ");
}

class MainWindowControlsTest : public shell::testing::MainFormTest {};

TEST_F(MainWindowControlsTest, TheWindowRegistersItselfAndUnregistersWhenItGoes) {
    EXPECT_EQ(core::mainwin::Window(), form.get());
    form->SSTabMode()->setCurrentIndex(core::mainwin::TabManual);
    EXPECT_EQ(core::mainwin::CurrentTab(), core::mainwin::TabManual);

    form.reset();
    EXPECT_EQ(core::mainwin::Window(), nullptr);
    EXPECT_EQ(core::mainwin::CurrentTab(), -1);

    // A window is found only by registering: a name alone is not enough.
    QWidget stranger;
    stranger.setObjectName("MainForm");
    stranger.show();
    EXPECT_EQ(core::mainwin::Window(), nullptr);
    EXPECT_EQ(core::mainwin::SSTabMode(), nullptr);
}

TEST_F(MainWindowControlsTest, EveryDeclaredControlExistsWithItsType) {
    QSet<QString> pending;
    for (const PendingControl& p : pendingControls())
        pending.insert(QString::fromLatin1(p.name));

    QSet<QString> declared;
    for (const core::mainwin::Declaration* d : core::mainwin::Declarations()) {
        declared.insert(QString::fromLatin1(d->name));
        if (pending.contains(QString::fromLatin1(d->name)))
            continue;
        const QString fault = check(*form, *d);
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    }
    EXPECT_TRUE(declared.contains("SSTabMode"));
    EXPECT_TRUE(declared.contains("CBXBWIF"));
    EXPECT_TRUE(declared.contains("TimerTask"));
}

TEST_F(MainWindowControlsTest, EveryPendingControlIsDeclaredAndStillAbsent) {
    QSet<QString> declared;
    for (const core::mainwin::Declaration* d : core::mainwin::Declarations())
        declared.insert(QString::fromLatin1(d->name));
    QSet<QString> seen;
    for (const PendingControl& p : pendingControls()) {
        SCOPED_TRACE(p.name);
        EXPECT_FALSE(seen.contains(p.name)) << "listed twice";
        seen.insert(p.name);
        EXPECT_TRUE(declared.contains(p.name)) << "no layer declares it: drop it from the list";
        EXPECT_TRUE(named(*form, p.name).empty())
            << "the window now creates it: drop it from the list (" << p.issue << ")";
        EXPECT_NE(std::string(p.issue), "");
    }
}

} // namespace
