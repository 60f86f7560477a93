#pragma once

// The waterfall window's control lock: a handler that redraws takes it first, and a handler
// that finds it taken does nothing, so that events arriving while a drawing yields cannot start
// a second one. Taking it disables the 28 controls of its table and keeps their enabled states;
// releasing it gives them back. While a recording runs the lock is never taken.

#include <QPointer>
#include <array>
#include <cstdint>

namespace waterfall {

class FrmWaterfall;

/// `BloccoControlliWFLibero`: the lock is free.
inline int16_t BloccoControlliWFLibero = 1;
/// `StatoControlliWF`: the enabled states kept when the lock was taken (12 to 14 unused).
inline std::array<int16_t, 28> StatoControlliWF{};
/// The entry of "Display restore".
inline constexpr int VoceCMBCancel = 7;

/// `DisabControlWFDuranteDisegno`: true when the lock was taken (always while recording).
bool DisabControlWFDuranteDisegno(FrmWaterfall& w);
/// `AbControlWFDuranteDisegno`: gives the controls their states back (unless recording) and the
/// focus to the picture of the chosen view. It does not ask whether the lock was taken.
void AbControlWFDuranteDisegno(FrmWaterfall& w);

/// The lock for one handler: taken when built, released when it goes, if it was taken.
class BloccoDisegnoWF {
public:
    explicit BloccoDisegnoWF(FrmWaterfall& w);
    ~BloccoDisegnoWF();
    BloccoDisegnoWF(const BloccoDisegnoWF&) = delete;
    BloccoDisegnoWF& operator=(const BloccoDisegnoWF&) = delete;
    bool ottenuto() const { return ottenuto_; }
    /// Releases it now.
    void rilascia();

private:
    /// Null once the window is gone (closed while a drawing yielded).
    QPointer<FrmWaterfall> w_;
    bool ottenuto_;
};

} // namespace waterfall
