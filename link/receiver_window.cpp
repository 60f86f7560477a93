#include "link/receiver_window.h"

#include "link/error_display.h"
#include "platform/xp_controls.h"

#include <QAction>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>

namespace rxlink {

namespace {

FinestraRx*& registrata() {
    static FinestraRx* finestra = nullptr;
    return finestra;
}

/// Finds the controls by their names on a window that registered nothing.
class FinestraRxPerNome final : public FinestraRx {
public:
    void imposta(QWidget* w) { w_ = w; }

    QWidget* Finestra() override { return w_; }
    QTabWidget* SSTabMode() override { return uno<QTabWidget>("SSTabMode"); }
    XPCombo* CBXBWIF() override { return uno<XPCombo>("CBXBWIF"); }
    XPFrame* FRMBWIF() override { return uno<XPFrame>("FRMBWIF"); }
    XPCombo* CBXAttenuator() override { return uno<XPCombo>("CBXAttenuator"); }
    XPCombo* CBXMinAtt() override { return uno<XPCombo>("CBXMinAtt"); }
    XPFrame* FRMAttenuator() override { return uno<XPFrame>("FRMAttenuator"); }
    XPFrame* FRMDetManual() override { return uno<XPFrame>("FRMDetManual"); }
    XPOption* OptDetManual(int i) override { return voce<XPOption>("OptDetManual", i); }
    XPText* TBFreqMa() override { return uno<XPText>("TBFreqMa"); }
    XPCheck* CHKLink(int i) override { return voce<XPCheck>("CHKLink", i); }
    XPButton* CMBFullSpan() override { return uno<XPButton>("CMBFullSpan"); }
    XPFrame* FraZF27() override { return uno<XPFrame>("FraZF27"); }
    QAction* MNUPreAmpTQ70(int i) override { return voce<QAction>("MNUPreAmpTQ70", i); }
    QAction* MNULowDistNois(int i) override { return voce<QAction>("MNULowDistNois", i); }
    XPOption* OptPreAmp() override { return uno<XPOption>("OptPreAmp"); }
    XPOption* OptPresel() override { return uno<XPOption>("OptPresel"); }
    QTimer* TimerAggiornaControlli(int i) override {
        return voce<QTimer>("TimerAggiornaControlli", i);
    }
    XPCheck* ChKCoupled() override { return uno<XPCheck>("ChKCoupled"); }

private:
    template <class T> T* uno(const char* nome) {
        return w_ ? w_->findChild<T*>(QString::fromLatin1(nome)) : nullptr;
    }
    template <class T> T* voce(const char* nome, int indice) {
        if (!w_)
            return nullptr;
        for (T* c : w_->findChildren<T*>(QString::fromLatin1(nome))) {
            const QVariant v = c->property("Index");
            if (v.isValid() && v.toInt() == indice)
                return c;
        }
        return nullptr;
    }

    QPointer<QWidget> w_;
};

} // namespace

void RegistraFinestraRx(FinestraRx* finestra) {
    registrata() = finestra;
}

void RimuoviFinestraRx(FinestraRx* finestra) {
    if (registrata() == finestra)
        registrata() = nullptr;
}

FinestraRx* finestraRx() {
    if (registrata() != nullptr)
        return registrata();
    static FinestraRxPerNome perNome;
    QWidget* main = FinestraPrincipaleRx();
    if (main == nullptr)
        return nullptr;
    perNome.imposta(main);
    return &perNome;
}

int16_t TabModoRx(FinestraRx& finestra) {
    QTabWidget* tab = finestra.SSTabMode();
    return tab ? static_cast<int16_t>(tab->currentIndex()) : int16_t(-1);
}

} // namespace rxlink
