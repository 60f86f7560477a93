// The main window as an operator sees it: at its smallest size and above, in every tab, no
// caption of a visible label, button, option or check, and no entry of a visible combo, is
// wider than its box, and no control reaches out of its container.

#include "link/model_config.h"
#include "link/vocabulary.h"
#include "shell/main_form.h"
#include "shell/tests/main_window_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace shell::testing;

/// The width the caption needs beyond the text: the indicator and its spacing of a check or
/// option, the margins of a button.
int extraWidth(const QWidget& w) {
    const QStyle* s = w.style();
    if (qobject_cast<const QCheckBox*>(&w))
        return s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &w) +
               s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &w);
    if (qobject_cast<const QRadioButton*>(&w))
        return s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &w) +
               s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &w);
    if (qobject_cast<const QPushButton*>(&w))
        return 4;
    return 0;
}

QString caption(const QWidget& w) {
    if (auto* label = qobject_cast<const QLabel*>(&w))
        return label->wordWrap() ? QString() : label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(&w))
        return button->text();
    return {};
}

/// "name: needs N px, has M" for every entry of a visible combo wider than its text field.
QStringList cutComboEntries(const QWidget& form) {
    QStringList cut;
    for (const QComboBox* combo : form.findChildren<QComboBox*>()) {
        if (!combo->isVisible())
            continue;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        const int has =
            combo->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                .width();
        const QFontMetrics metrics(combo->font());
        for (int i = 0; i < combo->count(); ++i) {
            const int needed = metrics.horizontalAdvance(combo->itemText(i));
            if (needed > has)
                cut << QStringLiteral("%1 \"%2\": needs %3 px, has %4")
                           .arg(combo->objectName(), combo->itemText(i))
                           .arg(needed)
                           .arg(has);
        }
    }
    return cut;
}

/// "name: needs N px, has M" for every visible caption wider than its box.
QStringList cutCaptions(const QWidget& form) {
    QStringList cut;
    for (const QWidget* w : form.findChildren<QWidget*>()) {
        if (!w->isVisible() || qobject_cast<const QTabBar*>(w->parentWidget()))
            continue;
        const QString text = caption(*w);
        if (text.isEmpty() || text.contains('<'))
            continue;
        QString plain = text;
        plain.remove('&');
        const QFontMetrics metrics(w->font());
        int needed = 0;
        for (const QString& line : plain.split('\n'))
            needed = std::max(needed, metrics.horizontalAdvance(line));
        needed += extraWidth(*w);
        const int has = qobject_cast<const QLabel*>(w) ? w->contentsRect().width() : w->width();
        if (needed > has)
            cut << QStringLiteral("%1 \"%2\": needs %3 px, has %4")
                       .arg(w->objectName(), text)
                       .arg(needed)
                       .arg(has);
    }
    return cut;
}

/// "name": every visible named control that reaches out of its container's area.
QStringList controlsOutside(const QWidget& form) {
    QStringList out;
    for (const QWidget* w : form.findChildren<QWidget*>()) {
        const QWidget* parent = w->parentWidget();
        if (!w->isVisible() || w->isWindow() || w->objectName().isEmpty() ||
            w->objectName().startsWith("qt_") || !parent || parent->objectName().startsWith("qt_"))
            continue;
        if (!parent->rect().contains(w->geometry()))
            out << QStringLiteral("%1 in %2").arg(w->objectName(), parent->objectName());
    }
    return out;
}

/// The column's settings reach down into the Exit button at its foot (the error frame above it
/// covers the archive's tree by design, when it shows).
QStringList columnOverlaps(const QWidget& form) {
    QStringList out;
    const QWidget* posCom = form.findChild<QWidget*>("FrmPosCom");
    const QWidget* exit = form.findChild<QWidget*>("CMBExit");
    if (!posCom || !exit || !posCom->isVisible())
        return out;
    for (const QWidget* w : posCom->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isVisible() || w->objectName().isEmpty())
            continue;
        const QRect r = w->geometry().translated(posCom->pos());
        if (r.bottom() >= exit->y())
            out << QStringLiteral("%1 over the Exit button").arg(w->objectName());
    }
    return out;
}

class WindowTextFitTest : public MainFormTest {
protected:
    void showAt(QSize size) {
        form->setWindowState(Qt::WindowNoState);
        form->show();
        form->resize(size);
        QTest::qWait(1);
        // Only the views are looked at: no mode is entered.
        form->TimerTask()->stop();
    }
};

TEST_F(WindowTextFitTest, NoCaptionIsCutInAnyTabAtTheSmallestSizeOrAbove) {
    // The attenuations the receivers offer, as a mode entry fills them in.
    rxlink::CompilaListaAttStep5();
    for (const char* name : {"CBXAttenuator", "CBXMinAtt"})
        if (auto* combo = form->findChild<QComboBox*>(name))
            combo->addItems(rxlink::ListaAttRx.Caption);
    const QSize smallest = form->minimumSize();
    ASSERT_GT(smallest.width(), 0);
    for (const QSize size : {smallest, QSize(1280, 1024), QSize(1920, 1080)}) {
        showAt(size);
        ASSERT_EQ(form->size(), size);
        for (int tab = Archivio; tab <= Click; ++tab) {
            {
                const QSignalBlocker quiet(form->SSTabMode());
                form->SSTabMode()->setCurrentIndex(tab);
            }
            form->VisualizzazioneIniziale();
            QTest::qWait(1);
            const QStringList cut = cutCaptions(*form) + cutComboEntries(*form) +
                                    controlsOutside(*form) + columnOverlaps(*form);
            EXPECT_TRUE(cut.isEmpty())
                << "tab " << tab << " at " << size.width() << "x" << size.height() << ":\n  "
                << cut.join("\n  ").toStdString();
        }
    }
}

TEST_F(WindowTextFitTest, NoFrameTitleLiesOverTheColumnsUnlabelledTab) {
    showAt(QSize(1280, 1024));
    for (int tab = Archivio; tab <= Click; ++tab) {
        {
            const QSignalBlocker quiet(form->SSTabMode());
            form->SSTabMode()->setCurrentIndex(tab);
        }
        form->VisualizzazioneIniziale();
        auto* comuni = form->findChild<QTabWidget*>("SSTabComuni");
        ASSERT_NE(comuni, nullptr);
        const QRect strip = comuni->tabBar()->geometry();
        for (const QPoint p : {strip.topLeft() + QPoint(2, 2), strip.center()}) {
            // What the operator sees there is not the tab.
            QWidget* top = comuni->childAt(p);
            EXPECT_FALSE(top && (top == comuni->tabBar() || comuni->tabBar()->isAncestorOf(top)))
                << "tab " << tab;
        }
    }
}

TEST_F(WindowTextFitTest, TheTQ70sLongerFrontEndCaptionsFit) {
    showAt(form->minimumSize());
    {
        const QSignalBlocker quiet(form->SSTabMode());
        form->SSTabMode()->setCurrentIndex(Manual);
    }
    form->VisualizzazioneIniziale();
    core::g::IdentitaRxRec.ModelloTQ70 = core::True;
    for (const int16_t lowNoise : {0, 1}) {
        core::g::ParComuniRec.BassoRumore = lowNoise;
        rxlink::ImpostaCaptionMenuPreAmp();
        for (QAction* a : form->findChildren<QAction*>("MNUPreAmpTQ70"))
            if (a->property("Index").toInt() == 2)
                a->setChecked(true);
        rxlink::ImpostaCaptionMenuPreSel();
        const QStringList cut = cutCaptions(*form);
        EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
    }
}

} // namespace
