/*
 * Stands in for the main window, so link code that looks up controls by name can run without the
 * real form. The constructor gives each control the name the link code uses, adds an "Index"
 * property to the members of arrays, and registers the window last, once everything can be found.
 * Tests then set or read the public members directly, and the destructor unregisters the window.
 */
#pragma once

// A bare main window with the receiver controls under their names (arrays with "Index"),
// registered as the main window for the life of a test.

#include "core/main_window.h"
#include "core/testing/registered_window.h"
#include "link/main_window_controls.h"
#include "platform/xp_controls.h"

#include <QAction>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <array>

namespace rxlink::testing {

class ReceiverTestWindow {
public:
    ReceiverTestWindow() {
        // Page order matters: it puts Analyzer at index 2 and Manual at index 3.
        tab.addTab(new QWidget, "Sweeps Archive");
        tab.addTab(new QWidget, "Sweep");
        tab.addTab(new QWidget, "Analyzer");
        tab.addTab(new QWidget, "Manual");
        tab.addTab(new QWidget, "Click");
        name(tab, core::mainwin::SSTabMode.name());
        name(cbxBWIF, mw::CBXBWIF.name());
        name(frmBWIF, mw::FRMBWIF.name());
        name(cbxAtt, mw::CBXAttenuator.name());
        name(cbxMinAtt, mw::CBXMinAtt.name());
        name(frmAtt, mw::FRMAttenuator.name());
        name(frmDetManual, mw::FRMDetManual.name());
        name(tbFreqMa, mw::TBFreqMa.name());
        name(fullSpan, mw::CMBFullSpan.name());
        name(fraZF27, mw::FraZF27.name());
        name(optPreAmp, mw::OptPreAmp.name());
        name(optPresel, mw::OptPresel.name());
        name(coupled, mw::ChKCoupled.name());
        for (size_t i = 0; i < opt.size(); ++i)
            opt[i] = item(new XPOption(&frmDetManual), mw::OptDetManual.name(), i);
        for (size_t i = 0; i < chk.size(); ++i)
            chk[i] = item(new XPCheck(&w), mw::CHKLink.name(), i);
        for (size_t i = 0; i < preAmp.size(); ++i)
            preAmp[i] = item(new QAction(&w), mw::MNUPreAmpTQ70.name(), i);
        // Entry 2 can be checked and, like entry 3, starts hidden, so a test can see when the code
        // under test shows it.
        preAmp[2]->setCheckable(true);
        preAmp[2]->setVisible(false);
        preAmp[3]->setVisible(false);
        for (size_t i = 0; i < lowDist.size(); ++i)
            lowDist[i] = item(new QAction(&w), mw::MNULowDistNois.name(), i);
        for (size_t i = 0; i < timer.size(); ++i)
            timer[i] = item(new QTimer(&w), mw::TimerAggiornaControlli.name(), i);
        core::mainwin::Register(&w);
    }
    // Runs before any member is destroyed, so the registered window still has its controls when it
    // is withdrawn.
    ~ReceiverTestWindow() { core::mainwin::Unregister(&w); }
    // A copy would not be the registered window, and its controls would have the wrong parent.
    ReceiverTestWindow(const ReceiverTestWindow&) = delete;
    ReceiverTestWindow& operator=(const ReceiverTestWindow&) = delete;

    // Must stay the first member. The controls below are its Qt children held by value, and
    // members are destroyed in reverse order, so they detach before the window goes. Otherwise the
    // window would delete them too.
    core::testing::RegisteredWindow w;
    QTabWidget tab{&w};
    XPCombo cbxBWIF{&w}, cbxAtt{&w}, cbxMinAtt{&w};
    XPFrame frmBWIF{&w}, frmAtt{&w}, frmDetManual{&w}, fraZF27{&w};
    // The array elements are created with new and owned by their parent.
    std::array<XPOption*, 4> opt{};
    XPText tbFreqMa{&w};
    std::array<XPCheck*, 4> chk{};
    XPButton fullSpan{&w};
    std::array<QAction*, 4> preAmp{};
    std::array<QAction*, 2> lowDist{};
    XPOption optPreAmp{&w}, optPresel{&w};
    std::array<QTimer*, 8> timer{};
    XPCheck coupled{&w};

private:
    static void name(QObject& o, const char* n) { o.setObjectName(QString::fromLatin1(n)); }
    template <class T> static T* item(T* o, const char* n, size_t index) {
        o->setObjectName(QString::fromLatin1(n));
        o->setProperty("Index", static_cast<int>(index));
        return o;
    }
};

} // namespace rxlink::testing
