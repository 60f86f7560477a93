// The main window's link controls: the error frame, the hidden mast-table buttons and the
// "Remote" item of the Options menu.

#include "core/globals.h"
#include "core/upper_hooks.h"
#include "link/frm_remote_link.h"
#include "link/transport.h"
#include "link/transport_backend.h"
#include "platform/xp_controls.h"
#include "shell/link_controls.h"
#include "shell/main_form.h"
#include "shell/tests/main_window_fixture.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

/// A link that answers nothing: the dialog closes the link when its type changes.
class SilentLink : public rxlink::TransportBackend {
public:
    bool open(bool) override { return true; }
    void close() override { ++closes; }
    bool write(const QByteArray&) override { return true; }
    int32_t bytesAvailable() override { return 0; }
    QByteArray read(int32_t) override { return {}; }
    void purge() override {}
    int32_t bytesToWrite() override { return 0; }
    int closes = 0;
};

class LinkControlsTest : public shell::testing::MainFormTest {
protected:
    // LinkTypeRx starts at 0, so the 1 that the Remote test reads at its end comes from choosing
    // USB in the dialog. With the silent link registered, calls that go through the transport
    // backend reach no real port.
    void beforeWindow() override {
        core::g::ParStandRec.LinkTypeRx = 0;
        core::g::ParStandRec.PortaCOM = 1;
        rxlink::setTransportBackendForTests(&link);
    }
    // The modal runner goes first because its lambda holds references to a test's locals. The base
    // teardown then runs with the silent link still registered, and the global pointer is cleared
    // last, before the member it points to is destroyed with the fixture.
    void TearDown() override {
        shell::setModalRunnerForTests(nullptr);
        MainFormTest::TearDown();
        rxlink::setTransportBackendForTests(nullptr);
    }

    QAction* remote() const { return form->findChild<QAction*>("MNURemoteLink"); }
    // A menu's own enabled state and that of the action showing it in the menu bar are read
    // separately, so the menu counts as enabled only when both are.
    bool optionsEnabled() const {
        return form->MNUOptions()->isEnabled() && form->MNUOptions()->menuAction()->isEnabled();
    }

    SilentLink link;
};

TEST_F(LinkControlsTest, TheWindowCarriesTheErrorFrameAndTheMastButtons) {
    // isHidden reads the widget's own hidden flag, so it means something although the window has
    // not been shown yet; isVisible would be false here for every child.
    EXPECT_TRUE(form->findChild<QWidget*>("FRMErrore")->isHidden());
    EXPECT_NE(form->findChild<QWidget*>("LBErrore"), nullptr);
    EXPECT_NE(form->findChild<QTimer*>("TimerError"), nullptr);
    for (const char* name : {"CMBStopMT", "CMBPauseMT"}) {
        auto* button = form->findChild<XPButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isHidden()) << name;
    }

    // The error frame's timer reaches the link's display through the registered hook.
    ASSERT_TRUE(core::upperHooks().VisualizzaErroreRx);
    // The check below uses isVisible, which needs all ancestors on screen, so the window has to be
    // shown before the hook runs.
    form->show();
    core::upperHooks().VisualizzaErroreRx(form.get(), "Read IDN", true);
    EXPECT_TRUE(form->findChild<QWidget*>("FRMErrore")->isVisible());
    EXPECT_EQ(form->findChild<QWidget*>("LBErrore")->property("Caption").toString(),
              "Error Read IDN");
}

TEST_F(LinkControlsTest, RemoteItemOpensTheLinkDialogWithTheOptionsMenuDisabled) {
    ASSERT_NE(remote(), nullptr);
    EXPECT_EQ(remote()->text(), "Remote");
    EXPECT_EQ(remote()->property("IconKey").toString(), "s_Key19");
    EXPECT_TRUE(form->MNUOptions()->actions().contains(remote()));

    bool ran = false;
    // The runner stands in for the dialog's modal loop and acts on the open dialog. Its checks
    // count only if it is called, which the ran flag proves once the trigger returns.
    shell::setModalRunnerForTests([&](QDialog& dialog) {
        ran = true;
        EXPECT_NE(qobject_cast<rxlink::FrmRemoteLink*>(&dialog), nullptr);
        EXPECT_EQ(dialog.parentWidget(), form.get());
        EXPECT_FALSE(optionsEnabled());
        EXPECT_EQ(rxlink::FinestraOpzioniAperta, core::True);
        EXPECT_EQ(core::g::FlagChiusuraForm, core::True);
        // Choosing USB marks the menu item with the USB picture at once.
        for (auto* o : dialog.findChildren<XPOption*>("OptLink"))
            if (o->property("Index").toInt() == 1)
                o->click();
        // OK has not been clicked yet, so the new picture must come from the option's click alone
        // and not from accepting the dialog.
        EXPECT_EQ(remote()->property("IconKey").toString(), "s_Key20");
        dialog.findChild<XPButton*>("CMBOK")->click();
    });
    remote()->trigger();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(optionsEnabled()) << "the dialog's closing enables the Options menu";
    EXPECT_EQ(rxlink::FinestraOpzioniAperta, core::False);
    EXPECT_EQ(core::g::ParStandRec.LinkTypeRx, 1);
}

} // namespace
