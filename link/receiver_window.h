#pragma once

// The main-window controls that the receiver routines set: the IF-bandwidth, attenuator and
// Manual detector displays, the link check boxes, the Full Span button, the ZF27 frame, the
// TQ70 menus and the control-refresh timers, for the settings layer until it reaches them
// through the declared handles (link/main_window_controls.h) as the link does.

#include <QString>
#include <cstdint>

class QAction;
class QTabWidget;
class QTimer;
class QWidget;
class XPButton;
class XPCheck;
class XPCombo;
class XPFrame;
class XPOption;
class XPText;

namespace rxlink {

/// Sizes of the control arrays; an index outside them gives null.
inline constexpr int NumOptDetManual = 4;
inline constexpr int NumCHKLink = 4;
inline constexpr int NumMNUPreAmpTQ70 = 4;
inline constexpr int NumMNULowDistNois = 2;
inline constexpr int NumTimerAggiornaControlli = 8;

/// Items of `MNUPreAmpTQ70` the receiver routines address.
inline constexpr int VoceHighDynamicTQ70 = 2;
inline constexpr int VoceDisplayTQ70 = 3;

/// Entries of `TimerAggiornaControlli` armed by the read-back displays.
inline constexpr int TimerVerificaBWIF = 1;
inline constexpr int TimerVerificaAtt = 2;

class FinestraRx {
public:
    virtual ~FinestraRx() = default;

    /// The window itself: the exchanges show link errors in its error frame.
    virtual QWidget* Finestra() = 0;
    virtual QTabWidget* SSTabMode() = 0;

    virtual XPCombo* CBXBWIF() = 0;
    virtual XPFrame* FRMBWIF() = 0;
    virtual XPCombo* CBXAttenuator() = 0;
    virtual XPCombo* CBXMinAtt() = 0;
    virtual XPFrame* FRMAttenuator() = 0;
    virtual XPFrame* FRMDetManual() = 0;
    /// 0 Rms-Avg and C-Avg, 1 Rms and Avg, 2 Rms-Avg and Rms, 3 C-Avg and Avg.
    virtual XPOption* OptDetManual(int i) = 0;
    virtual XPText* TBFreqMa() = 0;
    /// 0 and 1 Analyzer link 1 and 2, 2 and 3 Manual link 1 and 2.
    virtual XPCheck* CHKLink(int i) = 0;
    virtual XPButton* CMBFullSpan() = 0;
    virtual XPFrame* FraZF27() = 0;
    /// 2 "High Dynamic", 3 "Display TQ70 OFF".
    virtual QAction* MNUPreAmpTQ70(int i) = 0;
    /// 0 low distortion, 1 low noise.
    virtual QAction* MNULowDistNois(int i) = 0;
    virtual XPOption* OptPreAmp() = 0;
    virtual XPOption* OptPresel() = 0;
    virtual QTimer* TimerAggiornaControlli(int i) = 0;
    virtual XPCheck* ChKCoupled() = 0;
};

/// What the settings layer still reaches through this interface: the registered main window
/// (core::mainwin), its controls through the link's declared handles.
FinestraRx* finestraRx();

/// The registered main window; a window named "MainForm" that registered nothing (the
/// settings' own test window) is registered on first use.
QWidget* FinestraPrincipaleRx();

void ConfiguraControlliRx(FinestraRx& finestra, int16_t tabModo);
void RileggiVisRBW(FinestraRx& finestra, int16_t tabModo);
void AbilitaDisabilitaDetMa(FinestraRx& finestra, int16_t codice);

} // namespace rxlink
