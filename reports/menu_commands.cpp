/*
 * Ties export menu entries to their handlers. CollegaMenuReport looks up the actions and passes
 * each with its command to Collega, which connects the triggered signal. Nothing here guards
 * against a second call, which would connect the actions again and make one click run its handler
 * twice.
 */
#include "reports/menu_commands.h"

#include "core/main_window.h"
#include "reports/main_window_controls.h"
#include "reports/pictures/graph_report.h"
#include "reports/pictures/picture_commands.h"
#include "reports/text/text_commands.h"
#include "reports/window/report_window_calls.h"
#include "sweep/view/view_controls.h"

#include <QAction>
#include <functional>

namespace reports {

namespace {

void Collega(QAction* voce, std::function<void()> comando) {
    // A null action is skipped and the remaining entries are still connected.
    if (voce)
        QObject::connect(voce, &QAction::triggered, voce, std::move(comando));
}

} // namespace

void CollegaMenuReport() {
    Collega(mw::MNUSaveAs(0), ClickMNUSaveAsTXT);
    Collega(mw::MNUSaveAs(1), [] { ClickMNUSaveAsPDFRTF(QStringLiteral("PDF"), 1); });
    Collega(mw::MNUSaveAs(2), [] { ClickMNUSaveAsPDFRTF(QStringLiteral("RTF"), 2); });
    Collega(mw::MNUSaveImage(), MNUSaveImageClick);
    Collega(mw::MNUSsaveClipboard(), MNUSsaveClipboardClick);
    // The index is captured by value, because the loop variable is gone when the entry is clicked.
    for (int16_t i = 0; i < int16_t(sweep::mw::MNUReport.count()); ++i)
        Collega(sweep::mw::MNUReport(i), [i] { MNUReportClick(i); });
}

} // namespace reports
