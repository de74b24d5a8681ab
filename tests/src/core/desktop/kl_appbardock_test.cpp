// A widget docked where no window manager reserves a strip (offscreen): it
// becomes a frameless window that stays on top, sits on the work area's
// right edge with its own width, and gets its flags back when undocked. On
// an X11 display (run under Xvfb with QT_QPA_PLATFORM=xcb) the window is a
// dock window with its strut, and loses both when undocked.

#include "kl_appbardock.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

#include <gtest/gtest.h>

namespace kl {

TEST(AppBarDock, WithoutX11TheBarIsAFramelessStayOnTopWindowOnTheWorkArea)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        const std::unique_ptr<TKLAppBarShell> shell = KLCreateAppBarShell();
        EXPECT_NE(dynamic_cast<TKLWindowAppBarShell *>(shell.get()), nullptr);
    }
    QWidget form;
    form.resize(300, 200);
    const Qt::WindowFlags before = form.windowFlags();
    {
        AppBarDock dock(&form, std::make_unique<TKLWindowAppBarShell>());
        ASSERT_TRUE(dock.Register());
        EXPECT_TRUE(dock.Registered());
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_FALSE(dock.Form().screenSnap());
        EXPECT_FALSE(dock.Register());

        dock.SetEdge(kabeRight);
        const QRect area = form.screen()->availableGeometry();
        EXPECT_EQ(form.geometry(), QRect(area.right() + 1 - 300, area.top(), 300, area.height()));
        // the bar's thickness is the form's size when it is positioned
        form.resize(300, 200);
        dock.SetEdge(kabeBottom);
        EXPECT_EQ(form.geometry(), QRect(area.left(), area.bottom() + 1 - 200, area.width(), 200));

        dock.Remove();
        EXPECT_FALSE(dock.Registered());
        EXPECT_EQ(form.windowFlags(), before);
        EXPECT_TRUE(dock.Form().screenSnap());
        dock.Register();
    }
    // the dock that goes undocks its form
    EXPECT_EQ(form.windowFlags(), before);
}

namespace {

QString xprop(WId window)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                      QStringLiteral("_NET_WM_WINDOW_TYPE"), QStringLiteral("_NET_WM_STRUT_PARTIAL")});
    p.waitForFinished(5000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

} // namespace

TEST(AppBarDock, OnX11TheWindowIsADockWithItsStrut)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
        GTEST_SKIP() << "no X11 display";
    QWidget form;
    form.resize(300, 200);
    AppBarDock dock(&form);
    ASSERT_TRUE(dock.Register());
    dock.SetEdge(kabeRight);
    const QRect area = form.screen()->availableGeometry();
    const QString docked = xprop(form.winId());
    EXPECT_TRUE(docked.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_DOCK"))) << docked.toStdString();
    const QString strut = QStringLiteral("_NET_WM_STRUT_PARTIAL(CARDINAL) = 0, %1, 0, 0, 0, 0, %2, %3, 0, 0, 0, 0")
                              .arg(300)
                              .arg(area.top())
                              .arg(area.bottom());
    EXPECT_TRUE(docked.contains(strut)) << docked.toStdString();
    dock.Remove();
    const QString undocked = xprop(form.winId());
    EXPECT_TRUE(undocked.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL"))) << undocked.toStdString();
    EXPECT_FALSE(undocked.contains(QStringLiteral("_NET_WM_STRUT_PARTIAL(CARDINAL)"))) << undocked.toStdString();
}

} // namespace kl
