/*
 * Builds a separate window with a bold title label and four picture boxes, and hands out the first
 * three by grid number. The label and boxes are children of the window, so their pointers are good
 * only while it exists.
 */
#include "click/frm_bmp_click.h"

#include "core/globals.h"

#include <QCloseEvent>
#include <QFont>

namespace click {

FrmBMPClick::FrmBMPClick(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmBMPClick"));
    setAutoFillBackground(true);
    LBTitleClick = new QLabel(this);
    LBTitleClick->setObjectName(QStringLiteral("LBTitleClick"));
    QFont titolo = LBTitleClick->font();
    titolo.setBold(true);
    titolo.setPointSizeF(13.5);
    LBTitleClick->setFont(titolo);
    const auto picture = [this](const char* nome, const char* cosa) {
        auto* p = new platform::PictureBox(this);
        p->setObjectName(QLatin1String(nome));
        p->setAccessibleName(QLatin1String(cosa));
        p->SetAutoRedraw(true);
        // A box starts hidden and without area, so it takes up no room until the code using it
        // sizes it.
        p->resize(0, 0);
        p->hide();
        return p;
    };
    PictWorstLineSearch = picture("PictWorstLineSearch", "Worst Line Search picture");
    PictLqCalculation = picture("PictLqCalculation", "Lq Calculation picture");
    PictFinalTestReport = picture("PictFinalTestReport", "Final Test Report picture");
    PictClickDetails = picture("PictClickDetails", "Click Details picture");
}

platform::PictureBox* FrmBMPClick::Pict(int tabella) const {
    switch (tabella) {
    case 0:
        return PictWorstLineSearch;
    case 1:
        return PictLqCalculation;
    case 2:
        return PictFinalTestReport;
    default:
        // Any other number gives null, 3 included: the Click Details box is reached only through
        // its own member.
        return nullptr;
    }
}

void FrmBMPClick::closeEvent(QCloseEvent* event) {
    // The shared flag is raised before the base class handles the close.
    core::g::FlagChiusuraForm = core::True;
    QWidget::closeEvent(event);
}

} // namespace click
