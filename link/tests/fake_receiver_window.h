/*
 * Holds the receiver controls as plain members and hands out their addresses through the
 * FinestraRx accessors, so a test can set a control directly and the routines work on the same
 * object. The constructor fills the tabs and the indexed controls and then registers the object;
 * the destructor withdraws it. The actions and timers are heap objects parented to w, which
 * deletes them.
 */
#pragma once

// A bare window with the receiver controls, registered as the receiver routines' window for
// the life of a test.

#include "link/receiver_window.h"
#include "platform/xp_controls.h"

#include <QAction>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <array>

namespace rxlink::testing {

class FakeFinestraRx : public FinestraRx {
public:
    FakeFinestraRx() {
        tab.addTab(new QWidget, "Sweeps Archive");
        tab.addTab(new QWidget, "Sweep");
        tab.addTab(new QWidget, "Analyzer");
        tab.addTab(new QWidget, "Manual");
        tab.addTab(new QWidget, "Click");
        for (auto& o : opt)
            o = new XPOption(&frmDetManual);
        for (auto& c : chk)
            c = new XPCheck(&w);
        for (auto& a : preAmp)
            a = new QAction(&w);
        // A new QAction is visible and not checkable, so entries 2 and 3 are the ones that differ
        // from the rest.
        preAmp[2]->setCheckable(true);
        preAmp[2]->setVisible(false);
        preAmp[3]->setVisible(false);
        for (auto& a : lowDist)
            a = new QAction(&w);
        for (auto& t : timer)
            t = new QTimer(&w);
        // Last in the body, so the window is registered only once its pointer arrays are filled.
        RegistraFinestraRx(this);
    }
    // The body runs before the members are destroyed, so the window is withdrawn while its
    // controls still exist.
    ~FakeFinestraRx() override { RimuoviFinestraRx(this); }

    QWidget* Finestra() override { return &w; }
    QTabWidget* SSTabMode() override { return &tab; }
    XPCombo* CBXBWIF() override { return &cbxBWIF; }
    XPFrame* FRMBWIF() override { return &frmBWIF; }
    XPCombo* CBXAttenuator() override { return &cbxAtt; }
    XPCombo* CBXMinAtt() override { return &cbxMinAtt; }
    XPFrame* FRMAttenuator() override { return &frmAtt; }
    XPFrame* FRMDetManual() override { return &frmDetManual; }
    // A negative index becomes a very large one in the cast, so at() throws std::out_of_range for
    // it as it does past the end.
    XPOption* OptDetManual(int i) override { return opt.at(static_cast<size_t>(i)); }
    XPText* TBFreqMa() override { return &tbFreqMa; }
    XPCheck* CHKLink(int i) override { return chk.at(static_cast<size_t>(i)); }
    XPButton* CMBFullSpan() override { return &fullSpan; }
    XPFrame* FraZF27() override { return &fraZF27; }
    QAction* MNUPreAmpTQ70(int i) override { return preAmp.at(static_cast<size_t>(i)); }
    QAction* MNULowDistNois(int i) override { return lowDist.at(static_cast<size_t>(i)); }
    XPOption* OptPreAmp() override { return &optPreAmp; }
    XPOption* OptPresel() override { return &optPresel; }
    QTimer* TimerAggiornaControlli(int i) override { return timer.at(static_cast<size_t>(i)); }
    XPCheck* ChKCoupled() override { return &coupled; }

    // Declared first and therefore destroyed last, after the members that follow it.
    QWidget w;
    QTabWidget tab;
    XPCombo cbxBWIF, cbxAtt, cbxMinAtt;
    XPFrame frmBWIF, frmAtt, frmDetManual, fraZF27;
    std::array<XPOption*, NumOptDetManual> opt{};
    XPText tbFreqMa;
    std::array<XPCheck*, NumCHKLink> chk{};
    XPButton fullSpan;
    std::array<QAction*, NumMNUPreAmpTQ70> preAmp{};
    std::array<QAction*, NumMNULowDistNois> lowDist{};
    XPOption optPreAmp, optPresel;
    std::array<QTimer*, NumTimerAggiornaControlli> timer{};
    XPCheck coupled;
};

} // namespace rxlink::testing
