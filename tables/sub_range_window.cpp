#include "tables/sub_range_window.h"

#include <QPointer>
#include <QWidget>

namespace tables {

namespace {

QPointer<QWidget>& finestraSR() {
    static QPointer<QWidget> finestra;
    return finestra;
}

} // namespace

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
        finestraSR() = nullptr;
        finestra->close();
    }
}

} // namespace tables
