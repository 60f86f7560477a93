/*
 * Checks the demo in two ways: in process, by building the window and counting its controls and
 * their styles, and from outside, by running the demo program for a screenshot. The first finds
 * controls by meta-object class name, so it too needs no control header.
 */
#include "controls/demo/controls_demo_window.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

int CountOfClass(const QWidget& window, const char* className) {
    int n = 0;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (qstrcmp(w->metaObject()->className(), className) == 0)
            ++n;
    }
    return n;
}

TEST(ControlsDemo, CreatesEveryStyleByProgId) {
    QStringList missing;
    std::unique_ptr<QWidget> window(controls_demo::BuildDemoWindow(&missing));
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
    // Nine styles plus the cycling and the plain caption label make 11; four bar styles plus the
    // peak and level bars make 6.
    EXPECT_EQ(CountOfClass(*window, "Holtex"), 11);
    EXPECT_EQ(CountOfClass(*window, "Dravin"), 6);
    QList<int> labelStyles, barStyles;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        const int style = w->property("Style").toInt();
        // The class is tested first because a widget without a Style property also reads as 0.
        // Repeated styles are kept once.
        if (qstrcmp(w->metaObject()->className(), "Holtex") == 0 && !labelStyles.contains(style))
            labelStyles << style;
        if (qstrcmp(w->metaObject()->className(), "Dravin") == 0 && !barStyles.contains(style))
            barStyles << style;
    }
    for (int style = 0; style <= 8; ++style)
        EXPECT_TRUE(labelStyles.contains(style)) << "label style " << style;
    for (int style = 0; style <= 3; ++style)
        EXPECT_TRUE(barStyles.contains(style)) << "bar style " << style;
}

TEST(ControlsDemo, SavesAScreenshot) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("demo.png"));
    QProcess demo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the demo run on a machine without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    demo.setProcessEnvironment(env);
    demo.start(QStringLiteral(CONTROLS_DEMO_PATH), {QStringLiteral("--screenshot"), file});
    ASSERT_TRUE(demo.waitForFinished(30000));
    // The demo returns 1 when a control is missing or the picture cannot be written.
    EXPECT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    const QImage shot(file);
    // An unreadable file gives a null image of size 0 x 0, so this also proves that the picture
    // loads.
    EXPECT_EQ(shot.size(), QSize(760, 470));
}

} // namespace
