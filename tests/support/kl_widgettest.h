#pragma once
// Helpers of desktop tests: pictures of widgets saved for a person to look at,
// and whether a window fits a small screen.

#include "kl_testlocations.h"

#include <QCoreApplication>
#include <QDir>
#include <QSize>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace kl::test {

// The folder of the saved pictures: KL_SCREENSHOT_DIR, else "screenshots" in
// the build's tests folder, wherever the test program is started from.
inline QString screenshotDir()
{
    const QString dir = qEnvironmentVariableIsSet("KL_SCREENSHOT_DIR") ? qEnvironmentVariable("KL_SCREENSHOT_DIR")
                                                                       : QDir(::kl::test::testsBinaryPath()).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(dir);
    return dir;
}

// Saves the widget as <name>.png in the screenshot folder; a failure fails the test.
inline void saveScreenshot(QWidget &widget, const QString &name)
{
    const QString file = QDir(screenshotDir()).filePath(name + QStringLiteral(".png"));
    if (!widget.grab().save(file))
        ADD_FAILURE() << "cannot save " << file.toStdString();
}

// The room a window has on a screen of 1024 x 768, less its frame and a task bar.
inline constexpr QSize kSmallScreenRoom(1000, 700);

// The shown window needs no more than that room, and sized to it it takes it.
inline void expectFitsASmallScreen(QWidget &window)
{
    const QSize smallest = window.minimumSizeHint().expandedTo(window.minimumSize());
    EXPECT_LE(smallest.width(), kSmallScreenRoom.width()) << smallest.width();
    EXPECT_LE(smallest.height(), kSmallScreenRoom.height()) << smallest.height();
    window.resize(kSmallScreenRoom);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.size(), kSmallScreenRoom);
}

} // namespace kl::test
