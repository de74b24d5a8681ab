#pragma once
// Helpers of desktop tests: pictures of widgets saved for a person to look at.

#include "kl_testlocations.h"

#include <QDir>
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

} // namespace kl::test
