#include "correl/form/correl_form.h"

#include "core/number_text.h"
#include "correl/correl_checks.h"
#include "correl/text_helpers.h"
#include "platform/app_font.h"
#include "platform/xp_controls.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>

namespace correl {

namespace {

constexpr int TwipsPerPixel = 15;
/// The window's caption bar and border, which its design height includes.
constexpr int BordoTwips = 400;

int pixel(double twips) {
    return static_cast<int>(core::RoundHalfEven(twips / TwipsPerPixel));
}

} // namespace

CorrelForm::CorrelForm(const QStringList& argomenti, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CorrelForm"));
    setWindowTitle(QStringLiteral("Correl"));
    // Fixed border, no maximise button; the window stays above the others.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    QFont carattere = platform::NamedFont(QStringLiteral("MS Sans Serif"), 8.25);
    carattere.setBold(true);
    setFont(carattere);
    setFixedSize(pixel(LarghezzaTwips - 120), pixel(AltezzaTwips - BordoTwips));
    CreaControlli();
    CollegaControlli();
    Carica(argomenti);
}

CorrelForm::~CorrelForm() {
    for (QObject* controllo : findChildren<QObject*>()) {
        controllo->disconnect(this);
        controllo->removeEventFilter(this);
    }
}

bool CorrelForm::event(QEvent* evento) {
    if (evento->type() == QEvent::WindowActivate)
        attivato_ = true;
    return QWidget::event(evento);
}

bool CorrelForm::eventFilter(QObject* oggetto, QEvent* evento) {
    switch (evento->type()) {
    case QEvent::MouseMove:
        if (oggetto == frameAntenna_ || oggetto == frameCDist_ || oggetto == panelMain_)
            NascondiScanTab();
        break;
    case QEvent::FocusIn:
        for (int i = 0; i < 3; ++i)
            if (oggetto == cbxSweepsArchive_[size_t(i)])
                ComboGotFocus(i);
        break;
    case QEvent::KeyPress:
        if (oggetto == nameFileTxt_)
            return TastoNomeOut(*static_cast<QKeyEvent*>(evento));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(oggetto, evento);
}

void CorrelForm::closeEvent(QCloseEvent* evento) {
    // Exit and the close box leave no result; the end after a run keeps its hand-over file.
    if (!chiusuraDaProgramma_)
        CancellaFileSeEsiste(GtemOutFile);
    Scarica();
    evento->accept();
}

void CorrelForm::resizeEvent(QResizeEvent* evento) {
    const int altezza = height() * TwipsPerPixel + BordoTwips;
    if (panelMain_ && altezza - BordoTwips > 10)
        panelMain_->resize(width(), pixel(altezza - BordoTwips));
    QWidget::resizeEvent(evento);
}

} // namespace correl
