/*
 * Keeps one guarded pointer to the window and one pick callback in function-local statics, so
 * callers can query, show or close the window without knowing its class.
 */
#include "tables/sub_range_window.h"

#include <QPointer>
#include <QWidget>

namespace tables {

namespace {

QPointer<QWidget>& finestraSR() {
    static QPointer<QWidget> finestra;
    return finestra;
}

std::function<void()>& pickSR() {
    static std::function<void()> pick;
    return pick;
}

} // namespace

void RegistraPickFrmGridSR(std::function<void()> pick) {
    pickSR() = std::move(pick);
}

void PickFrmGridSR() {
    if (pickSR())
        pickSR()();
}

void RegistraFrmGridSR(QWidget* finestra) {
    finestraSR() = finestra;
}

bool FrmGridSRAperta() {
    return !finestraSR().isNull();
}

void MostraFrmGridSR() {
    if (QWidget* finestra = finestraSR())
        finestra->show();
}

void ChiudiFrmGridSR() {
    if (QWidget* finestra = finestraSR()) {
        // Cleared before close(), so code that runs during the close already finds no open window.
        finestraSR() = nullptr;
        finestra->close();
    }
}

} // namespace tables
