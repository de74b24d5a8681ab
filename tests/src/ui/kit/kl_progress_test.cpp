// The progress bar and the two progress windows: what the bar draws, the
// controller's positions, texts, duration line, Cancel and Pause, the details
// list, the disabling of the other windows and the general routines' window.
#include "kl_clock.h"
#include "kl_colors.h"
#include "kl_formplacement.h"
#include "kl_progress.h"
#include "kl_progressbar.h"
#include "klformpositions.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kl;

namespace {

// ---------------------------------------------------------------- the bar

TEST(ProgressBarText, PercentageIsTruncatedAndNeedsAPositiveMax)
{
    // Each row pins one rule of the text. The quotient is cut, not rounded, so 2 of 3 gives 66%
    // although the exact value is 66.67. A max of 0 suppresses a plain text as well as a
    // percentage, which also keeps the division from being attempted. The last row needs 64-bit
    // arithmetic: both values exceed a 32-bit integer, yet the result must still be 50%.
    const struct {
        qint64 position, max;
        bool percentage;
        const char *text, *expected;
    } cases[] = {
        {2, 3, true, "", "66%"},
        {1, 3, true, "", "33%"},
        {3, 3, true, "", "100%"},
        {0, 5, true, "", "0%"},
        {5, 0, true, "", ""},          // no range: no text at all
        {5, 0, false, "Kopieren", ""},
        {1, 2, false, "Kopieren", "Kopieren"},
        {1, 2, false, "", ""},
        {4'000'000'000LL, 8'000'000'000LL, true, "", "50%"},   // beyond 32 bits
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLProgressBarText(c.position, c.max, c.percentage, QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.expected))
            << c.position << "/" << c.max;
}

TEST(ProgressBar, TwoOfThreeShowsSixtySixPercentAndFillsTwoThirds)
{
    TqvProgressbar bar;
    bar.resize(154, 20);   // inner rectangle 2..152
    bar.SetMax(3);
    bar.SetPosition(2);
    EXPECT_EQ(bar.ShownText(), QStringLiteral("66%"));
    EXPECT_EQ(bar.FilledRect().left(), 2);
    // QRect::right() is the last pixel inside, hence the + 1 to get the edge behind the fill. The
    // share is taken of the inner right edge 152, not of the inner width 150: 2 / 3 * 152 =
    // 101.33, cut to 101. The fill therefore covers pixels 2 to 100.
    EXPECT_EQ(bar.FilledRect().right() + 1, 101);   // trunc(2 / 3 * 152)
}

TEST(ProgressBar, MaxZeroDrawsNoFillAndNoText)
{
    TqvProgressbar bar;
    // The position is set first so that SetMax(0) finds a stored value above the new range and has
    // to pull it down to 0.
    bar.SetPosition(50);
    bar.SetMax(0);
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_TRUE(bar.FilledRect().isEmpty());
    EXPECT_TRUE(bar.ShownText().isEmpty());
}

TEST(ProgressBar, NegativeRangeBecomesZeroAndPositionIsClamped)
{
    // The order matters, as each write is checked against the limits in force at that moment. With
    // Max 10, 15 becomes 10; with Min 4, 1 becomes 4. Steps of 3 then give 7, 10 and 13, and the
    // last one is held at 10.
    TqvProgressbar bar;
    bar.SetMax(-5);
    EXPECT_EQ(bar.Max(), 0);
    bar.SetMax(10);
    bar.SetMin(-3);
    EXPECT_EQ(bar.Min(), 0);
    bar.SetPosition(15);
    EXPECT_EQ(bar.Position(), 10);
    bar.SetMin(4);
    bar.SetPosition(1);
    EXPECT_EQ(bar.Position(), 4);
    bar.SetStep(3);
    bar.StepIt();
    EXPECT_EQ(bar.Position(), 7);
    bar.StepIt();
    bar.StepIt();
    EXPECT_EQ(bar.Position(), 10);   // StepIt clamps like a write
}

// ---------------------------------------------------------------- the controller

// A controller that closes without waiting and counts the waits it was asked for.
struct QuickProgress {
    TQVKLProgress progress;
    QList<int> waits;
    QuickProgress()
    {
        // Close hands its delay in milliseconds to Waiter, so recording the number here replaces
        // the real pause and lets a test check it. The lambda captures this, so a QuickProgress
        // has to stay where it was constructed; a copy would still write to the list of the first
        // one.
        progress.Waiter = [this](int ms) {
            waits << ms;
            return true;
        };
    }
};

TEST(ProgressController, PositionAboveMaxBecomesMaxAndReachesTheBar)
{
    QuickProgress q;
    q.progress.SetMax(100);
    q.progress.SetPosition(150);
    EXPECT_EQ(q.progress.Position(), 100);
    // The controller and the bar in its window each hold a position, so the clamped value is
    // checked in both places.
    EXPECT_EQ(q.progress.Form()->pb->Position(), 100);
    q.progress.NextStep();   // 101 is above Max again
    EXPECT_EQ(q.progress.Position(), 100);
}

TEST(ProgressDuration, MinutesBelowAnHourHoursFromAnHourOn)
{
    // The rows sit on both sides of the format change at 3600 seconds: 3599 is 59 minutes and 59
    // seconds, 3600 is the first value with an hour part. Hours carry no leading zero, while
    // minutes and seconds keep two digits: 36061 is 10 hours, 1 minute and 1 second. A negative
    // number means there is no duration to show and gives a dash.
    const struct {
        qint64 seconds;
        const char *expected;
    } cases[] = {
        {0, "Dauer: 00:00"}, {59, "Dauer: 00:59"}, {3599, "Dauer: 59:59"},
        {3600, "Dauer: 1:00:00"}, {3605, "Dauer: 1:00:05"}, {36000 + 61, "Dauer: 10:01:01"}, {-1, "Dauer: -"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLProgressDurationText(c.seconds), QString::fromUtf8(c.expected)) << c.seconds;
}

TEST(ProgressController, DurationLineRunsOnTheInjectedClock)
{
    auto clock = std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC));
    // The clock is replaced before the controller exists, so the start time and later readings
    // come from the same fixed clock. Time then moves only through advanceMSecs, and the expected
    // texts are exact.
    ScopedClock scoped(clock);
    QuickProgress q;
    EXPECT_TRUE(q.progress.ShowDuration());   // reads true, line still hidden
    // The window is not shown yet, so isVisible would be false for any child. isVisibleTo tells
    // whether the label would appear together with its window.
    EXPECT_FALSE(q.progress.Form()->lbDuration->isVisibleTo(q.progress.Form()));
    // The property already reads true here, yet this call must still show the line and start the
    // timer. A setter that returned early on an equal value would leave the line hidden.
    q.progress.SetShowDuration(true);
    EXPECT_EQ(q.progress.Form()->lbDuration->text(), QStringLiteral("Dauer: -"));   // not shown yet
    EXPECT_TRUE(q.progress.Form()->TimerDuration.isActive());

    q.progress.Show(false);
    clock->advanceMSecs(3599 * 1000);
    q.progress.SetPosition(1);   // a position change refreshes the line
    EXPECT_EQ(q.progress.Form()->lbDuration->text(), QStringLiteral("Dauer: 59:59"));
    clock->advanceMSecs(6 * 1000);
    // Called directly, so the test needs no event loop and no real second to pass. The clock now
    // stands 3599 + 6 = 3605 seconds after Show, which is 1:00:05.
    q.progress.Form()->RefreshDuration();   // the timer's work
    EXPECT_EQ(q.progress.Form()->lbDuration->text(), QStringLiteral("Dauer: 1:00:05"));
    // The reset takes the current clock time as the new start and rewrites the line itself,
    // without waiting for the timer or a position change.
    q.progress.ResetDuration();
    EXPECT_EQ(q.progress.Form()->lbDuration->text(), QStringLiteral("Dauer: 00:00"));
}

TEST(ProgressController, NotCanceledBeforeShowSoALoopCheckingFirstRuns)
{
    QuickProgress q;
    EXPECT_FALSE(q.progress.Canceled());
    // A cancel made before Show does not survive it, so code that wants to stop early has to check
    // the flag before showing the window.
    q.progress.Cancel();
    EXPECT_TRUE(q.progress.Canceled());
    q.progress.Show(false);   // showing clears the flag
    EXPECT_FALSE(q.progress.Canceled());
}

TEST(ProgressController, CancelButtonSetsTheFlagEndsThePauseAndSaysSo)
{
    QuickProgress q;
    q.progress.SetPauseButton(true);
    q.progress.SetDetailsButton(true);
    q.progress.Show(false);
    // QAbstractButton::click() does nothing on a disabled button, so the pause has to be pressed
    // before Cancel, which disables all three buttons.
    q.progress.Form()->btnPause->click();
    EXPECT_TRUE(q.progress.IsPausing());
    EXPECT_EQ(q.progress.Form()->btnPause->text(), QStringLiteral("&Fortsetzen"));

    q.progress.Form()->btnCancel->click();
    EXPECT_TRUE(q.progress.Canceled());
    EXPECT_FALSE(q.progress.IsPausing());
    EXPECT_EQ(q.progress.Form()->lbStatus2->text(), QStringLiteral("Abbruch läuft ..."));
    // The second line is hidden while it has no text; the cancel message has to bring it into view
    // as well as fill it.
    EXPECT_TRUE(q.progress.Form()->lbStatus2->isVisible());
    // The casts give the list one element type, since the buttons are not all declared with the
    // same class.
    for (QWidget *b : {static_cast<QWidget *>(q.progress.Form()->btnCancel),
                       static_cast<QWidget *>(q.progress.Form()->btnPause),
                       static_cast<QWidget *>(q.progress.Form()->btnDetails)})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

TEST(ProgressController, CancelWithTheSubBarShownSaysSoInTheSubLine)
{
    QuickProgress q;
    // With the sub bar visible the message moves to the second line of the sub part, and the main
    // second line keeps what it had.
    q.progress.SetSubVisible(true);
    q.progress.Show(false);
    q.progress.Form()->btnCancel->click();
    EXPECT_EQ(q.progress.Form()->lbStatusSub2->text(), QStringLiteral("Abbruch läuft ..."));
    EXPECT_NE(q.progress.Form()->lbStatus2->text(), QStringLiteral("Abbruch läuft ..."));
}

TEST(ProgressController, EscapePressesCancel)
{
    QuickProgress q;
    q.progress.Show(false);
    // QDialog turns the Escape key into reject(), so calling it stands for the key press. The
    // normal reject would hide the dialog; here it sets the flag and leaves the window open, so
    // the running loop can notice the cancel and clean up first.
    q.progress.Form()->reject();
    EXPECT_TRUE(q.progress.Canceled());
    EXPECT_TRUE(q.progress.Form()->isVisible());   // the caller closes it
}

TEST(ProgressController, AddDetailOfADuplicateReturnsAndChecksTheEarlierLine)
{
    QuickProgress q;
    EXPECT_EQ(q.progress.AddDetail(QStringLiteral("Projekt A\tkopiert"), false), 0);
    EXPECT_EQ(q.progress.AddDetail(QStringLiteral("Projekt B"), false), 1);
    // The duplicate is still appended as row 2, which makes the count 3, but the call returns row
    // 0. The check mark and the selection go to row 0 too, so a caller must not take the returned
    // index for the new line.
    EXPECT_EQ(q.progress.AddDetail(QStringLiteral("Projekt A\tkopiert"), true), 0);
    EXPECT_EQ(q.progress.Form()->lbxDetails->count(), 3);
    EXPECT_TRUE(q.progress.GetDetailCheckstate(0));
    EXPECT_FALSE(q.progress.GetDetailCheckstate(2));
    EXPECT_EQ(q.progress.Form()->lbxDetails->currentRow(), 0);
    EXPECT_EQ(q.progress.GetDetail(0), QStringLiteral("Projekt A\tkopiert"));
}

TEST(ProgressController, DetailIndexesOutOfRangeAreIgnored)
{
    QuickProgress q;
    q.progress.AddDetail(QStringLiteral("eins"), false);
    q.progress.AddDetail(QStringLiteral("zwei"), false);
    // Reading outside the list yields an empty text or false, and changing or removing there
    // leaves the list as it was. Callers may therefore pass an index that is no longer valid.
    EXPECT_EQ(q.progress.GetDetail(5), QString());
    EXPECT_EQ(q.progress.GetDetail(-1), QString());
    EXPECT_FALSE(q.progress.GetDetailCheckstate(7));
    q.progress.RemoveDetail(9);
    q.progress.ChangeDetail(9, QStringLiteral("neun"));
    q.progress.ChangeDetailCheckstate(9, true);
    EXPECT_EQ(q.progress.Form()->lbxDetails->count(), 2);
    // The overloads without an index work on the last line, here row 1. RemoveDetail() then takes
    // that row away and leaves one.
    q.progress.ChangeDetail(QStringLiteral("zwei!"));   // the last line
    q.progress.ChangeDetailCheckstate(true);
    EXPECT_EQ(q.progress.GetDetail(1), QStringLiteral("zwei!"));
    EXPECT_TRUE(q.progress.GetDetailCheckstate(1));
    q.progress.RemoveDetail();
    EXPECT_EQ(q.progress.Form()->lbxDetails->count(), 1);
    q.progress.ClearDetails();
    EXPECT_EQ(q.progress.Form()->lbxDetails->count(), 0);
}

TEST(ProgressController, ShowingBlanksTheLinesButKeepsTheStoredTexts)
{
    QuickProgress q;
    // The stored text and the label are two separate things. Show(false) empties the label only,
    // and SetText compares with the stored text. Repeating the old text after showing therefore
    // changes nothing on screen until a different one is set.
    q.progress.SetText(QStringLiteral("Kopiere Projekt 1"));
    q.progress.Show(false);
    EXPECT_EQ(q.progress.Text(), QStringLiteral("Kopiere Projekt 1"));
    EXPECT_TRUE(q.progress.Form()->lbStatus->text().isEmpty());
    q.progress.SetText(QStringLiteral("Kopiere Projekt 1"));   // equal: ignored, the line stays blank
    EXPECT_TRUE(q.progress.Form()->lbStatus->text().isEmpty());
    q.progress.SetText(QStringLiteral("Kopiere Projekt 2"));
    EXPECT_EQ(q.progress.Form()->lbStatus->text(), QStringLiteral("Kopiere Projekt 2"));
}

TEST(ProgressController, ShowWithCleartextEmptiesTextAndText2)
{
    QuickProgress q;
    q.progress.SetText(QStringLiteral("a"));
    q.progress.SetText2(QStringLiteral("b"));
    // With true the stored texts go as well, unlike Show(false), so the same text set afterwards
    // counts as new and reaches the label.
    q.progress.Show(true);
    EXPECT_TRUE(q.progress.Text().isEmpty());
    EXPECT_TRUE(q.progress.Text2().isEmpty());
}

TEST(ProgressController, SecondLineShowsOnlyWithText)
{
    QuickProgress q;
    q.progress.SetSubVisible(true);
    // A text in the sub part must not bring up the second line of the main part; each line depends
    // on its own text.
    q.progress.SetSubText(QStringLiteral("Teilschritt"));
    q.progress.Show(false);
    EXPECT_FALSE(q.progress.Form()->lbStatus2->isVisible());
    q.progress.SetText2(QStringLiteral("Datei 3 von 7"));
    EXPECT_TRUE(q.progress.Form()->lbStatus2->isVisible());
    // The height is taken while the second line is visible, so the later comparison proves that
    // the window gives the space back at once.
    const int withSecondLine = q.progress.Form()->height();
    q.progress.SetText2(QString());
    EXPECT_FALSE(q.progress.Form()->lbStatus2->isVisible());
    EXPECT_LT(q.progress.Form()->height(), withSecondLine);
}

TEST(ProgressController, CloseSetsTheBarsToTheirEndAndBlanksTheTexts)
{
    QuickProgress q;
    q.progress.SetMax(10);
    q.progress.SetSubVisible(true);
    q.progress.Show(false);
    q.progress.SetPosition(3);
    q.progress.SetText(QStringLiteral("läuft"));
    // Closing moves position 3 to the maximum of 10, so the bar is full during the wait, and hides
    // the sub bar. The texts become a single blank, not an empty string. As that differs from the
    // old text, setting "läuft" again in a later run is not dropped as equal.
    q.progress.Close();
    EXPECT_FALSE(q.progress.Form()->isVisible());
    EXPECT_EQ(q.progress.Position(), 10);
    EXPECT_EQ(q.progress.SubPosition(), 100);
    EXPECT_FALSE(q.progress.SubVisible());
    EXPECT_EQ(q.progress.Text(), QStringLiteral(" "));
    EXPECT_EQ(q.progress.SubText2(), QStringLiteral(" "));
    EXPECT_EQ(q.waits, QList<int>{500});
}

TEST(ProgressController, ADelayGivenToCloseStaysForLaterCloses)
{
    QuickProgress q;
    q.progress.Show(false);
    // The argument is written to DelayBeforeClose, so it also governs the Close() without an
    // argument below.
    q.progress.Close(2000);
    q.progress.Show(false);
    q.progress.Close();
    // The parentheses keep the preprocessor from splitting the macro argument at the comma inside
    // the braces.
    EXPECT_EQ(q.waits, (QList<int>{2000, 2000}));
    EXPECT_EQ(q.progress.DelayBeforeClose, 2000);
}

TEST(ProgressController, CloseOnAHiddenWindowReturnsAtOnce)
{
    QuickProgress q;
    // The return comes before the delay is stored, so the 2000 is dropped and the default of 500
    // stays in force.
    q.progress.Close(2000);
    EXPECT_TRUE(q.waits.isEmpty());
    EXPECT_EQ(q.progress.DelayBeforeClose, 500);
}

TEST(ProgressController, HeaderShowsWithShowHeaderAndAText)
{
    // All four combinations are tried: neither the switch nor the text alone shows the header. The
    // text is set after the switch, so SetHeader has to decide the visibility anew.
    const struct {
        bool showHeader;
        const char *header;
        bool visible;
    } cases[] = {{false, "", false}, {false, "Export", false}, {true, "", false}, {true, "Export", true}};
    for (const auto &c : cases) {
        QuickProgress q;
        q.progress.SetShowHeader(c.showHeader);
        q.progress.SetHeader(QString::fromUtf8(c.header));
        EXPECT_EQ(q.progress.Form()->lbHeader->isVisibleTo(q.progress.Form()), c.visible)
            << c.showHeader << " " << c.header;
    }
}

TEST(ProgressController, SetProgressTextWritesTheSecondLineOfItsBar)
{
    QuickProgress q;
    q.progress.SetSubVisible(true);
    q.progress.Show(false);
    // The flag picks the line: true for the main part, false for the sub part. The colour is
    // stored with red in the lowest byte, so 0x0000FF is red, not blue. Green sits in the middle
    // byte and would look the same in either order; the first call is the one that reveals a swap.
    q.progress.SetProgressText(QStringLiteral("Datei 2 von 9"), true, 0x0000FF);
    q.progress.SetProgressText(QStringLiteral("Block 7"), false, 0x008000);
    EXPECT_EQ(q.progress.Text2(), QStringLiteral("Datei 2 von 9"));
    EXPECT_EQ(q.progress.SubText2(), QStringLiteral("Block 7"));
    EXPECT_EQ(q.progress.Form()->lbStatus2->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
    EXPECT_EQ(q.progress.Form()->lbStatusSub2->palette().color(QPalette::WindowText), QColor(0, 0x80, 0));
}

TEST(ProgressController, MinimisingIsUndoneByClose)
{
    QWidget manager;
    // The controller is never given this window. The minimise button has to reach it by itself,
    // and the form class name set here is what marks it.
    KLSetFormClassName(&manager, QStringLiteral("TfrmProjectManager"));
    manager.show();
    QuickProgress q;
    q.progress.SetMinimizeButton(true);
    q.progress.Show(false);
    q.progress.Form()->btnMinimize->click();
    EXPECT_TRUE(q.progress.Form()->MinimizeFlag);
    EXPECT_TRUE(manager.isMinimized());
    // Close must both restore the manager and reset the flag; a flag left set would carry over
    // into the next run.
    q.progress.Close();
    EXPECT_FALSE(manager.isMinimized());
    EXPECT_FALSE(q.progress.Form()->MinimizeFlag);
}

TEST(ProgressController, PicturesKeepTheirFifteenIndexes)
{
    QuickProgress q;
    q.progress.SetProgressIcon(piGears);
    EXPECT_TRUE(q.progress.IconVisible());
    EXPECT_FALSE(q.progress.Form()->imgIcon->pixmap().isNull());
    // The progress area starts after a margin of 5, the picture of 32 and a gap of 10, so at 47.
    // Without a picture it moves back to 15.
    EXPECT_EQ(q.progress.Form()->paProgress->x(), 5 + 32 + 10);
    q.progress.SetProgressIcon(piNone);
    EXPECT_FALSE(q.progress.IconVisible());
    EXPECT_EQ(q.progress.Form()->paProgress->x(), 15);

    for (const bool modern : {false, true}) {
        // A new list for each look, so pictures must differ within one look but may be shared
        // between the two.
        QList<QImage> pictures;
        for (int i = piTransferNetwork; i <= piServerToClient; ++i) {
            const QImage picture = KLProgressPicture(TProgressIcon(i), modern);
            EXPECT_EQ(picture.size(), QSize(32, 32)) << i;
            EXPECT_FALSE(pictures.contains(picture)) << "picture " << i << " repeats an earlier one";
            pictures << picture;
        }
    }
    EXPECT_TRUE(KLProgressPicture(piNone, false).isNull());
}

TEST(ProgressController, ServesTheTransfersProgress)
{
    QuickProgress q;
    // The calls go through the interface and the results are read from the controller, which shows
    // that both work on the same state. setRange takes the position first and the maximum second:
    // 250 of 1000.
    IKLProgress &transfer = q.progress;
    transfer.setCaption(QStringLiteral("FTP-Upload"));
    transfer.setStatus(QStringLiteral("Verbinde mit FTP-Server ..."));
    transfer.setRange(250, 1000);
    EXPECT_EQ(q.progress.Form()->windowTitle(), QStringLiteral("FTP-Upload"));
    EXPECT_EQ(q.progress.Text(), QStringLiteral("Verbinde mit FTP-Server ..."));
    EXPECT_EQ(q.progress.Max(), 1000);
    EXPECT_EQ(q.progress.Position(), 250);
    q.progress.Show(false);
    EXPECT_FALSE(transfer.cancelled());
    q.progress.Form()->btnCancel->click();
    EXPECT_TRUE(transfer.cancelled());
}

// ---------------------------------------------------------------- the other windows

struct TwoWindows {
    QWidget enabledWindow, disabledWindow;
    TwoWindows()
    {
        enabledWindow.setWindowTitle(QStringLiteral("Hauptfenster"));
        disabledWindow.setWindowTitle(QStringLiteral("Gesperrt"));
        enabledWindow.show();
        disabledWindow.show();
        // Disabled by the test before any controller runs, so nothing the controller does later
        // may enable it.
        disabledWindow.setEnabled(false);
    }
};

TEST(ProgressModality, ShowDisablesTheOthersAndCloseEnablesOnlyThose)
{
    // Declared before the controller, so it is destroyed after it. The controller keeps pointers
    // to the windows it disabled, and those must still exist when it gives them back.
    TwoWindows windows;
    QuickProgress q;
    q.progress.Show(false);
    EXPECT_FALSE(windows.enabledWindow.isEnabled());
    EXPECT_FALSE(windows.disabledWindow.isEnabled());
    EXPECT_TRUE(q.progress.Form()->isEnabled());
    // Only windows that were enabled at Show are remembered. Close works from this list, so a
    // window that was already disabled stays so.
    EXPECT_EQ(q.progress.DisabledWindows(), QList<QWidget *>{&windows.enabledWindow});

    q.progress.Close();
    EXPECT_TRUE(windows.enabledWindow.isEnabled());
    EXPECT_FALSE(windows.disabledWindow.isEnabled());
    EXPECT_TRUE(q.progress.DisabledWindows().isEmpty());
}

TEST(ProgressModality, AControllerDyingInAnExceptionEnablesTheWindowsAgain)
{
    TwoWindows windows;
    try {
        // The controller lives inside the try block, so unwinding destroys it before the handler
        // is entered. No Close is called; giving the windows back is the destructor's work alone.
        QuickProgress q;
        q.progress.Show(false);
        ASSERT_FALSE(windows.enabledWindow.isEnabled());
        throw std::runtime_error("Kopieren fehlgeschlagen");
    } catch (const std::runtime_error &) {
    }
    EXPECT_TRUE(windows.enabledWindow.isEnabled());
    EXPECT_FALSE(windows.disabledWindow.isEnabled());
}

TEST(ProgressModality, AFailingCloseStillEnablesTheWindowsAgain)
{
    TwoWindows windows;
    TQVKLProgress progress;
    // The exception comes out of the wait in the middle of Close. The windows must be enabled
    // again on that path too, while the exception still reaches the caller.
    progress.Waiter = [](int) -> bool { throw std::runtime_error("Warten gestört"); };
    progress.Show(false);
    EXPECT_THROW(progress.Close(), std::runtime_error);
    EXPECT_TRUE(windows.enabledWindow.isEnabled());
    EXPECT_FALSE(windows.disabledWindow.isEnabled());
    // Removed before the controller is destroyed, so its destructor cannot run into the throwing
    // function. An exception leaving a destructor would end the program.
    progress.Waiter = nullptr;
}

TEST(ProgressModality, TheOwnerIsDisabledAndGivenBack)
{
    QWidget owner;
    owner.show();
    // The owner given to the controller is a child widget, not a window. Qt reports a child as
    // disabled while its window is, so the button reads enabled after Close only if both have been
    // given back.
    QWidget *button = new QPushButton(&owner);
    TQVKLProgress progress(button);
    // No Waiter is installed here, so the delay is set to 0 to spare the test the default 500
    // milliseconds.
    progress.DelayBeforeClose = 0;
    progress.Show(false);
    EXPECT_FALSE(button->isEnabled());
    progress.Close();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(owner.isEnabled());
}

TEST(ProgressFactory, FixedWidthDecidesTheWindowWidth)
{
    // The width alone has no effect: 700 without a fixed width still gives 400. A fixed width
    // above 0 wins in both rows that have one.
    const struct {
        int width, fixedWidth, expected;
    } cases[] = {{0, 0, 400}, {700, 0, 400}, {0, 520, 520}, {700, 520, 520}};
    for (const auto &c : cases) {
        auto progress = CreateQVKLProgress(QStringLiteral("Fortschritt"), piGears, 12, c.width, false, nullptr,
                                           false, c.fixedWidth);
        EXPECT_EQ(progress->Form()->width(), c.expected) << c.width << "/" << c.fixedWidth;
        EXPECT_EQ(progress->Max(), 12);
        EXPECT_TRUE(progress->Form()->lbStatus->font().bold());
    }
}

TEST(ProgressFactory, ShownAtOnceWithTheTexts)
{
    auto progress = CreateQVKLProgressEx(QStringLiteral("Fortschritt"), piExport, QStringLiteral("Exportiere"),
                                         QStringLiteral("Zeile 1"), 3, 0, true, nullptr, true, 0);
    progress->DelayBeforeClose = 0;
    EXPECT_TRUE(progress->Form()->isVisible());
    EXPECT_EQ(progress->Form()->windowTitle(), QStringLiteral("Fortschritt"));
    // Showing blanks the lines, so the factory has to write the texts after it has shown the
    // window; texts set earlier would be missing from the labels.
    EXPECT_EQ(progress->Form()->lbStatus->text(), QStringLiteral("Exportiere"));
    EXPECT_EQ(progress->Form()->lbStatus2->text(), QStringLiteral("Zeile 1"));
}

// ---------------------------------------------------------------- the general routines' window

TEST(GeneralProgress, ShowClearsTextAndSubTextButNotTheSecondLines)
{
    TQVProgress progress;
    progress.DelayBeforeClose = 0;
    progress.SetText(QStringLiteral("Kopiere"));
    progress.SetText2(QStringLiteral("Datei 1"));
    progress.SetSubText(QStringLiteral("Teil"));
    progress.SetSubText2(QStringLiteral("Block 4"));
    // This window treats its texts differently from the controller above: Show takes no argument
    // and empties the stored first lines of both parts, while both second lines survive.
    progress.Show();
    EXPECT_TRUE(progress.Text().isEmpty());
    EXPECT_TRUE(progress.SubText().isEmpty());
    EXPECT_EQ(progress.Text2(), QStringLiteral("Datei 1"));
    EXPECT_EQ(progress.SubText2(), QStringLiteral("Block 4"));
}

std::shared_ptr<TKLScreen> screenAt(int dpi)
{
    // The monitor and the screen as a whole get the same DPI, so the width does not depend on
    // which of the two is asked. The work area is 40 pixels lower than the monitor.
    const TKLMonitor monitor{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), dpi};
    auto screen = std::make_shared<TKLMonitorScreen>(QList<TKLMonitor>{monitor});
    screen->setScreenDpi(dpi);
    return screen;
}

TEST(GeneralProgress, DefaultWidthScalesOnlyAbove120Dpi)
{
    // At 144 DPI the width is 400 * 144 / 96 = 600. The same formula would give 500 at 120 DPI,
    // but up to and including that value the width stays 400.
    const struct {
        int dpi, width;
    } cases[] = {{96, 400}, {120, 400}, {144, 600}};
    for (const auto &c : cases) {
        ScopedKLScreen scoped(screenAt(c.dpi));
        QWidget owner;
        owner.setGeometry(100, 100, 300, 200);
        TQVProgress withoutOwner;
        EXPECT_EQ(withoutOwner.Width(), c.width) << c.dpi;
        TQVProgress progress(&owner);
        EXPECT_EQ(progress.Width(), c.width) << c.dpi;
        EXPECT_EQ(progress.FixedWidth(), c.width) << c.dpi;
        EXPECT_EQ(progress.Form()->width(), c.width) << c.dpi;
        // A fixed width of 0 means the default again, and that is the scaled one: at 144 DPI the
        // window stays 600 wide.
        progress.SetFixedWidth(0);
        EXPECT_EQ(progress.Form()->width(), c.width) << c.dpi;
    }
}

TEST(GeneralProgress, ShowGivesTheWindowTheOwnersColourEvenWhenVisible)
{
    QWidget owner;
    QPalette p = owner.palette();
    p.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    owner.setPalette(p);
    TQVProgress progress(&owner);
    progress.DelayBeforeClose = 0;
    EXPECT_EQ(progress.FormColor(), clBtnFace);
    progress.Show();
    // The stored colour has red in the lowest byte, so the parts 12, 34 and 56 appear in reverse
    // order as 0x563412.
    EXPECT_EQ(progress.FormColor(), 0x563412u);
    progress.SetFormColor(0x0000FFu);
    progress.Show();   // visible: only the colour changes
    EXPECT_EQ(progress.FormColor(), 0x563412u);
    EXPECT_EQ(progress.Form()->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
}

TEST(GeneralProgress, FactoryShowsTheWindowAlways)
{
    auto progress = CreateQVProgressEx(QStringLiteral("Dateien kopieren"), piTransferNetwork, QStringLiteral("a.txt"),
                                       QString(), 5, 0, false, nullptr);
    progress->DelayBeforeClose = 0;
    EXPECT_TRUE(progress->Form()->isVisible());
    EXPECT_EQ(progress->Form()->pb->height(), 18);
    // Show empties Text in this window, so finding the text here means the factory set it after
    // showing.
    EXPECT_EQ(progress->Text(), QStringLiteral("a.txt"));
}

} // namespace
