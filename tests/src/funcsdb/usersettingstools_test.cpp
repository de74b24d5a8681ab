// The default places and sizes of the main windows after a layout reset.
#include "usersettingstools.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Builds the input for one window. The monitor is 40 pixels taller than the work area, and the
// rectangles of the task list and project manager stay unset, which stands for those windows being
// closed.
TKLMainWindowLayoutInput on(const QString &cls, int w, int h, bool small, QSize current = QSize(300, 200))
{
    TKLMainWindowLayoutInput in;
    in.className = cls;
    in.workArea = QRect(0, 0, w, h);
    in.primaryMonitor = QRect(0, 0, w, h + 40);
    in.current = current;
    in.smallScreen = small;
    return in;
}

TEST(MainWindowLayout, ManagersAreSizedToTheWorkAreaAndCentred)
{
    // Centring is (work area - size) / 2: the client manager on 1920 x 1040 gets (1920 - 1340) / 2
    // = 290 and (1040 - 750) / 2 = 145. The project manager instead keeps 15 pixels on each side,
    // 1366 - 30 = 1336. Small screens fix the height at 500, so the top is (600 - 500) / 2 = 50.
    struct Case {
        const char *cls;
        int w, h;
        bool small;
        QRect expected;
    } cases[] = {
        {"TfrmProjectmanager", 1366, 768, false, QRect(15, 15, 1336, 738)},
        {"TfrmProjectmanager", 1024, 600, true, QRect(15, 50, 994, 500)},
        {"TfrmClientmanager", 1920, 1040, false, QRect(290, 145, 1340, 750)},
        {"TfrmInvoicemanager", 1920, 1040, false, QRect(448, 145, 1024, 750)},
        {"TfrmReporting", 1920, 1040, false, QRect(448, 120, 1024, 800)},
        {"TfrmReporting", 1024, 600, true, QRect(0, 50, 1024, 500)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cls);
        EXPECT_EQ(KLMainWindowDefaultGeometry(on(QString::fromLatin1(c.cls), c.w, c.h, c.small)), c.expected);
    }
}

TEST(MainWindowLayout, SidePanelsGoToTheRightEdgeAndTheReportFollowsTheProjectManager)
{
    const QSize size(300, 200);
    // Right edge: 1366 - 300 = 1066, with the current size kept.
    EXPECT_EQ(KLMainWindowDefaultGeometry(on(QStringLiteral("TfrmToDoList"), 1366, 768, false)),
              QRect(1066, 0, 300, 200));
    // With the task list closed the favourites go to the top of the primary monitor.
    EXPECT_EQ(KLMainWindowDefaultGeometry(on(QStringLiteral("TfrmFavorites"), 1366, 768, false)),
              QRect(1066, 0, 300, 200));
    TKLMainWindowLayoutInput fav = on(QStringLiteral("TfrmFavorites"), 1366, 768, false);
    // An open task list pushes the favourites below it, to 0 + 400.
    fav.taskList = QRect(1066, 0, 300, 400);
    EXPECT_EQ(KLMainWindowDefaultGeometry(fav), QRect(1066, 400, 300, 200));
    // The time panel is centred at the top, (1366 - 300) / 2 = 533.
    EXPECT_EQ(KLMainWindowDefaultGeometry(on(QStringLiteral("TfrmTimepanel"), 1366, 768, false, size)),
              QRect(533, 0, 300, 200));
    TKLMainWindowLayoutInput report = on(QStringLiteral("TfrmReporting"), 1366, 768, false);
    // With the project manager open the report is no longer centred but placed 20 pixels right of
    // and below its corner, 15 + 20 = 35.
    report.projectManager = QRect(15, 15, 1336, 738);
    EXPECT_EQ(KLMainWindowDefaultGeometry(report), QRect(35, 35, 1024, 800));
    // A class without a default place yields an invalid rectangle, so callers must test isValid()
    // before using it.
    EXPECT_FALSE(KLMainWindowDefaultGeometry(on(QStringLiteral("TfrmOther"), 1366, 768, false)).isValid());
}

} // namespace
