// A batch's progress window served by the real progress window: what the
// batch writes reaches the window, and the window's Cancel and Pause reach
// the batch.
#include "kl_progresswindowadapter.h"

#include "kl_funcsexport.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace kl;

namespace {

TEST(ProgressWindowAdapter, TheBatchWritesReachTheWindow)
{
    TQVKLProgress progress;
    progress.DelayBeforeClose = 0;
    TKLProgressWindowAdapter adapter(progress);
    TKLProgressWindow &batch = adapter;
    progress.Show(false);
    batch.SetCaption(QStringLiteral("Projektsummenabgleich"));
    batch.SetMax(40);
    batch.SetText(QStringLiteral("Projekt 3"));
    batch.SetText2(QStringLiteral("Kunde Nord"));
    batch.SetPosition(3);
    batch.AddDetail(QStringLiteral("Projekt 1: 120 -> 135"));
    batch.ProcessMessages();

    EXPECT_EQ(progress.Form()->windowTitle(), QStringLiteral("Projektsummenabgleich"));
    EXPECT_EQ(progress.Form()->pb->Max(), 40);
    EXPECT_EQ(progress.Form()->pb->Position(), 3);
    EXPECT_EQ(progress.Form()->lbStatus->text(), QStringLiteral("Projekt 3"));
    EXPECT_EQ(progress.Form()->lbStatus2->text(), QStringLiteral("Kunde Nord"));
    EXPECT_EQ(progress.GetDetail(0), QStringLiteral("Projekt 1: 120 -> 135"));
    EXPECT_FALSE(progress.GetDetailCheckstate(0));
}

TEST(ProgressWindowAdapter, TheWindowsPauseAndCancelReachTheBatch)
{
    TQVKLProgress progress;
    progress.DelayBeforeClose = 0;
    progress.SetPauseButton(true);
    TKLProgressWindowAdapter adapter(progress);
    const TKLProgressWindow &batch = adapter;
    progress.Show(false);
    EXPECT_FALSE(batch.Canceled());
    progress.Form()->btnPause->click();
    EXPECT_TRUE(batch.Paused());
    progress.Form()->btnCancel->click();
    EXPECT_TRUE(batch.Canceled());
    EXPECT_FALSE(batch.Paused());   // a cancel ends the pause
}

} // namespace

// The export's progress comes from the installed desktop window: shown over
// the owner while the export holds it, closed when the export lets it go.
TEST(ProgressWindowAdapter, ExportProgressIsTheDesktopWindowOverItsOwner)
{
    QWidget owner;
    owner.show();
    KLInstallExportProgressWindow();
    auto visibleExportWindows = [] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += w->isVisible() && w->windowTitle() == QStringLiteral("Export");
        return n;
    };
    {
        std::unique_ptr<TKLProgressWindow> progress = CreateExportProgress(&owner);
        ASSERT_NE(progress, nullptr);
        progress->SetCaption(QStringLiteral("Export"));
        progress->SetMax(10);
        progress->SetPosition(4);
        progress->ProcessMessages();
        EXPECT_EQ(visibleExportWindows(), 1);
        EXPECT_FALSE(progress->Canceled());
    }
    EXPECT_EQ(visibleExportWindows(), 0);
    // Without an owner the export runs without a window.
    EXPECT_EQ(CreateExportProgress(nullptr), nullptr);
    SetExportProgressFactory(nullptr);
}
