#pragma once

// The operator at the run's prompt windows: answers each with OK as soon as it shows.

#include "core/frm_msgbox_anc.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

namespace sweep::testing {

class Operatore {
public:
    /// `visto` runs with the prompt's text and whether the window is modal, before OK is
    /// pressed (the moment the operator reconnects the equipment).
    explicit Operatore(std::function<void(const QString& testo, bool modale)> visto)
        : visto_(std::move(visto)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Rispondi(); });
        timer_.start(1);
    }

private:
    void Rispondi() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* finestra = qobject_cast<core::FrmMSGBOXAnc*>(w);
            if (finestra == nullptr || !finestra->isVisible())
                continue;
            visto_(finestra->LbMSGBOXAnc()->accessibleName(), finestra->isModal());
            QTest::mouseClick(finestra->CMBOK(), Qt::LeftButton);
        }
    }

    std::function<void(const QString&, bool)> visto_;
    QTimer timer_;
};

} // namespace sweep::testing
