// The layout reset moves the open main windows to their defaults on the
// primary screen's work area and leaves other windows alone.
#include "kl_mainwindowslayout.h"

#include "klfuncs_startup.h"
#include "usersettingstools.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kl;

TEST(MainWindowsLayoutReset, ManagersAreCentredAndOtherWindowsStay)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget manager;
    manager.setObjectName(QStringLiteral("TfrmProjectmanager"));
    manager.setGeometry(5, 5, 200, 100);
    manager.show();
    QWidget other;
    other.setObjectName(QStringLiteral("frmSomethingElse"));
    other.setGeometry(7, 7, 210, 110);
    other.show();

    KLInstallMainWindowsLayoutReset();
    KLResetMainWindowsLayout();
    KLSetMainWindowsLayoutReset({});

    TKLMainWindowLayoutInput in;
    in.className = QStringLiteral("TfrmProjectmanager");
    in.workArea = area;
    in.smallScreen = KLSmallScreen;
    const QRect expected = KLMainWindowDefaultGeometry(in);
    EXPECT_EQ(manager.size(), expected.size());
    EXPECT_EQ(manager.pos(), expected.topLeft());
    EXPECT_EQ(other.size(), QSize(210, 110));
}
