/*
 * Shows the stored figure F beside a drawn formula, with a pass or fail label below. The menu
 * handler first has the archive's first node clicked, which loads that measure's settings, and
 * only then builds the dialog, because the constructor reads F from `ParComuniRec` once and
 * derives the texts, the colours and the layout from it. The layout is chained from left to right
 * in twips, and the window's width follows from the last label.
 */
#include "sweep/iec/frm_msgbox_iec.h"

#include "core/globals.h"
#include "core/image_list.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/window_style.h"
#include "platform/control_registry.h"
#include "platform/xp_button.h"
#include "shell/main_controls.h"
#include "sweep/iec_calls.h"
#include "sweep/main_window_controls.h"
#include "sweep/run/iec62493.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QTreeWidget>

namespace sweep {

namespace {

namespace tw = shell::twips;

// The picture's size in pixels, used both for the drawing and for the label that holds it.
constexpr int ImmagineW = 113;
constexpr int ImmagineH = 52;
constexpr int PictureInformazione = 39;

// Falls back to a plain `QLabel` when the registry supplies no control, so the caller gets a
// widget either way; `Caption` then picks the matching way to set the text.
QWidget* EtichettaHoltex(QWidget* padre, const char* nome) {
    QWidget* e = platform::CreateControl("Pro_Holtex.Holtex", padre);
    if (e)
        e->setProperty("Caption", QStringLiteral("---"));
    else
        e = new QLabel(QStringLiteral("---"), padre);
    return shell::NameControl(e, nome);
}

void Caption(QWidget* e, const QString& testo) {
    if (auto* l = qobject_cast<QLabel*>(e))
        l->setText(testo);
    else
        e->setProperty("Caption", testo);
}

} // namespace

// The limit itself is included in the pass. A NaN fails the comparison and so ends as "Fail". The
// texts spell the limit out, so they have to change together with `LimitePassIEC62493`. The
// colours hold red in the lowest byte: 0xFF00 is green, 0xFF red.
VerdettoIEC DetVerdettoIEC(float f) {
    if (f <= LimitePassIEC62493)
        return {QStringLiteral("F <= 0.85"), QStringLiteral("Pass"), 0xFF00, 0xFFFFFF, 0xFF00};
    return {QStringLiteral("F > 0.85"), QStringLiteral("Fail"), 0xFF, 0xFFFFFF, 0xFF};
}

QImage ImmagineFormulaIEC() {
    QImage immagine(ImmagineW, ImmagineH, QImage::Format_RGB888);
    // A new `QImage` has undefined contents, so the background is filled before anything is drawn.
    immagine.fill(Qt::white);
    QPainter p(&immagine);
    p.setPen(Qt::black);
    QFont piccolo(QStringLiteral("Liberation Sans"));
    // Sizes in pixels keep the text within the fixed rectangles whatever the screen's resolution.
    piccolo.setPixelSize(8);
    QFont sigma = piccolo;
    sigma.setPixelSize(26);
    QFont testo = piccolo;
    testo.setPixelSize(10);
    // The sum's limits stand in a column as wide as the lower one needs, the fraction beside it.
    const int colonna = QFontMetrics(piccolo).horizontalAdvance(QStringLiteral("f = 20 kHz")) + 4;
    const int frazione = colonna + 2;
    p.setFont(piccolo);
    p.drawText(QRect(0, 0, colonna, 10), Qt::AlignCenter, QStringLiteral("10 MHz"));
    p.drawText(QRect(0, 42, colonna, 10), Qt::AlignCenter, QStringLiteral("f = 20 kHz"));
    p.setFont(sigma);
    p.drawText(QRect(0, 9, colonna, 33), Qt::AlignCenter, QString(QChar(0x03A3)));
    p.setFont(testo);
    p.drawText(QRect(frazione, 8, ImmagineW - frazione, 16), Qt::AlignCenter,
               QStringLiteral("J_Cap(f_n)"));
    p.drawLine(frazione + 2, 26, ImmagineW - 2, 26);
    p.drawText(QRect(frazione, 28, ImmagineW - frazione, 16), Qt::AlignCenter,
               QStringLiteral("J_Lim(f_n)"));
    return immagine;
}

FrmMSGBOXIEC::FrmMSGBOXIEC(QWidget* owner) : QDialog(owner) {
    setObjectName("FrmMSGBOXIEC");
    setWindowTitle(QStringLiteral("IEC 62493 Annex E"));
    core::ImpostaAspettoForm(this);
    lbF_ = shell::Placed(new QLabel(QStringLiteral("F ="), this), "LbF", 100, 350, 400, 255);
    pictIEC_ = shell::Placed(new QLabel(this), "PictIEC", 0, 100, ImmagineW * tw::PerPixel,
                             ImmagineH * tw::PerPixel);
    pictIEC_->setPixmap(QPixmap::fromImage(ImmagineFormulaIEC()));
    pictIEC_->setAccessibleName(
        QStringLiteral("Sum from f = 20 kHz to 10 MHz of J_Cap(f_n) / J_Lim(f_n)"));
    lbValIEC_ = shell::Placed(new QLabel(this), "LbValIEC", 0, 350, 1300, 255);
    lbLimIEC_ = EtichettaHoltex(this, "LbLimIEC");
    lbIECPF_ = EtichettaHoltex(this, "LbIECPF");
    ok_ = shell::Placed(new XPButton(QStringLiteral("OK"), this), "CMBOK", 0, 2250, 1200, 375);
    connect(ok_, &XPButton::Click, this, &QDialog::accept);

    // F is read only here; a change to the record while the box is open does not show.
    const float f = core::g::ParComuniRec.FattoreIEC62493;
    lbValIEC_->setText(QStringLiteral(" = ") + core::CStrSng(f));
    // The picture and the value were placed at left 0 for the time being. Each now starts 100
    // twips after its left neighbour, so this order matters: the picture goes to about 100 + 400 +
    // 100 = 600, and the value follows from there.
    tw::SetLeft(pictIEC_, tw::Left(lbF_) + tw::Width(lbF_) + 100);
    tw::SetLeft(lbValIEC_, tw::Left(pictIEC_) + tw::Width(pictIEC_) + 100);
    const int larghezza = tw::Left(lbValIEC_) + tw::Width(lbValIEC_) + 200;
    tw::Move(lbLimIEC_, tw::Left(lbF_), 1050, larghezza - 300, 375);

    const VerdettoIEC v = DetVerdettoIEC(f);
    Caption(lbLimIEC_, v.Limite);
    Caption(lbIECPF_, v.Esito);
    // On the fallback `QLabel` these are mere dynamic properties without effect, and the text
    // alone gives the verdict.
    lbIECPF_->setProperty("ColorBegin", v.ColorBegin);
    lbIECPF_->setProperty("ColorEnd", v.ColorEnd);
    lbIECPF_->setProperty("ColoreEtichetta", v.ColoreEtichetta);

    // OK is centred first because the verdict label takes over its left edge and width.
    tw::SetLeft(ok_, (larghezza - tw::Width(ok_)) / 2);
    tw::Move(lbIECPF_, tw::Left(ok_), 1600, tw::Width(ok_), 375);
    setFixedSize(tw::ToPixels(larghezza), tw::ToPixels(2850));
    setWindowIcon(QIcon(core::ImageList1Picture(PictureInformazione)));
}

// Accepting, Escape and the close box all pass through here, so the flag is set however the box is
// closed.
void FrmMSGBOXIEC::done(int result) {
    core::g::FlagChiusuraForm = core::True;
    QDialog::done(result);
}

void MNUIECClick() {
    // Without a tree, a first node or an installed handler the click is skipped, and the box shows
    // the F already in the record.
    if (QTreeWidget* albero = mw::TreeViewFileSweep())
        if (QTreeWidgetItem* primo = albero->topLevelItem(0)) {
            albero->setCurrentItem(primo);
            primo->setSelected(true);
            if (const auto& click = iecCalls().ClickTreeViewFileSweep)
                click(true, true);
        }
    FrmMSGBOXIEC finestra(core::mainwin::Window());
    finestra.exec();
}

} // namespace sweep
