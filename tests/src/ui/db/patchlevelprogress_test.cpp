// The patch run's progress window as the driver's progress procedures drive it.

#include "kl_patchlevelprogress.h"
#include "kl_progressbar.h"
#include "kl_widgettest.h"
#include "patchdriver.h"
#include "uidb_modalscript.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Drives the progress window through the driver's free functions, such as PatchlevelBegin and
// PatchlevelEnd, which reach it through the sink the fixture registers. ShowPatchlevelProgress
// makes the window and ClosePatchlevelProgress removes it, so form() and statusColour() are usable
// just between the two. The connection passed is nullptr throughout, so no database is involved.
// Waits are set to 0 percent for each test, and the last test raises them to measure one.
class PatchlevelProgressWindow : public ::testing::Test {
protected:
    void SetUp() override { previousWait = KLSetPatchlevelProgressWaitPercent(0); }
    void TearDown() override
    {
        // The window is closed while the sink that hands it out still exists; the members are
        // destroyed after TearDown.
        ClosePatchlevelProgress();
        KLSetPatchlevelProgressWaitPercent(previousWait);
    }
    TfrmPatchlevelProgress *form() const { return sink.form(); }
    QColor statusColour() const { return form()->lbProgresstext->palette().color(QPalette::WindowText); }

    TKLDesktopPatchProgress sink;
    // Declared after the sink and so destroyed before it, which keeps the registration from
    // outliving the object it points to.
    TKLScopedPatchProgressSink scoped{&sink};
    int previousWait = 100;
};

} // namespace

TEST_F(PatchlevelProgressWindow, CaptionTextAndTitleFollowTheKindOfRun)
{
    struct Case {
        bool creating;
        int startLevel;
        QString caption;
        QString textStart;
        QString title;
    };
    // Caption and introduction follow the creating flag, while the title follows the start level
    // alone. The second row shows the difference: an update starting at 0 has the caption
    // "System-Update" but a title that speaks of creation.
    const Case cases[] = {
        {true, 0, QStringLiteral("Datenbank erstellen"), QStringLiteral("Das Erstellen der Datenbank kann"),
         QStringLiteral("Erstellung Datenbank (Patchlevel 98)")},
        {false, 0, QStringLiteral("System-Update"), QStringLiteral("Die Durchführung des Updates kann"),
         QStringLiteral("Erstellung Datenbank (Patchlevel 98)")},
        {false, 88, QStringLiteral("System-Update"), QStringLiteral("Die Durchführung des Updates kann"),
         QStringLiteral("Durchführung System-Update (von Patchlevel 88 auf 98)")},
    };
    for (const Case &c : cases) {
        ShowPatchlevelProgress(nullptr, c.creating);
        ASSERT_NE(form(), nullptr);
        EXPECT_TRUE(form()->isVisible());
        EXPECT_FALSE(form()->isModal());
        EXPECT_EQ(form()->windowTitle(), c.caption);
        EXPECT_TRUE(form()->lbText1->text().startsWith(c.textStart)) << form()->lbText1->text().toStdString();
        // Before the first level: "Initialisiere", no level, no bar, no cancel button, spinner running.
        EXPECT_EQ(form()->lbProgresstext->text(), QStringLiteral("Initialisiere"));
        // A child of a hidden window also reports itself as not visible, so these checks mean
        // something only because the window was found visible above.
        EXPECT_FALSE(form()->lbPatchlevelInProgress->isVisible());
        EXPECT_FALSE(form()->pbProgressSub->isVisible());
        EXPECT_FALSE(form()->btnCancel->isVisible());
        EXPECT_TRUE(form()->SpinnerRunning());
        PatchlevelProgressShowTitle(c.startLevel);
        EXPECT_EQ(form()->lbTitle->text(), c.title);
        ClosePatchlevelProgress();
        EXPECT_EQ(form(), nullptr);
    }
}

TEST_F(PatchlevelProgressWindow, LevelBarAndStatusLine)
{
    ShowPatchlevelProgress(nullptr, false);
    SetPatchlevelStartLevel(85);
    PatchlevelBegin(nullptr, 86, 3, nullptr);
    EXPECT_EQ(form()->lbPatchlevelInProgress->text(), QStringLiteral("In Bearbeitung: PL 86"));
    EXPECT_TRUE(form()->lbPatchlevelInProgress->isVisible());
    EXPECT_EQ(form()->lbProgresstext->text(), QStringLiteral("Aktualisiere Struktur"));
    EXPECT_EQ(statusColour(), QColor(0, 0, 128));
    EXPECT_TRUE(form()->pbProgressSub->isVisible());
    EXPECT_EQ(form()->pbProgressSub->Max(), 3);
    EXPECT_EQ(form()->pbProgressSub->Position(), 0);
    PatchlevelProgressStep();
    PatchlevelProgressStep();
    // Two of three steps are counted on purpose, so that the jump to 3 below can only come from
    // PatchlevelEnd.
    EXPECT_EQ(form()->pbProgressSub->Position(), 2);
    // An empty status text hides the line.
    PatchlevelProgressText(QString(), TKLPatchTextColour::Default);
    EXPECT_FALSE(form()->lbProgresstext->isVisible());
    // The status line is hidden at this point; the end of the level gives it a new text.
    PatchlevelEnd(nullptr, 86, true, nullptr);
    EXPECT_EQ(form()->pbProgressSub->Position(), 3);
    EXPECT_EQ(form()->lbProgresstext->text(), QStringLiteral("Patchlevel 86 abgeschlossen"));
    EXPECT_EQ(statusColour(), QColor(0, 128, 0));
    // A level without steps hides the bar again.
    PatchlevelProgressSetMax(0);
    EXPECT_FALSE(form()->pbProgressSub->isVisible());
}

TEST_F(PatchlevelProgressWindow, OutcomeOfTheRun)
{
    struct Case {
        int start;
        int final;
        QString text;
        QColor colour;
    };
    // The final level decides between green and red, the start level between the wording for a
    // creation and for an update. For example, 0 to 83 falls short of 98 and gives the red text of
    // a failed creation, and 80 to 98 the green text of an update.
    const Case cases[] = {
        {0, 98, QStringLiteral("Die Datenbank (PL 98) wurde erfolgreich erstellt."), QColor(0, 128, 0)},
        {80, 98, QStringLiteral("Die Datenbank wurde erfolgreich von Patchlevel 80 auf 98 aktualisiert."), QColor(0, 128, 0)},
        {0, 83, QStringLiteral("Die Datenbank konnte nicht vollständig erstellt werden.\nAktueller Patchlevel = 83."),
         QColor(255, 0, 0)},
        {80, 90, QStringLiteral("Das Datenbank-Update konnte nicht erfolgreich eingespielt werden.\nAktueller Patchlevel = 90."),
         QColor(255, 0, 0)},
    };
    for (const Case &c : cases) {
        ShowPatchlevelProgress(nullptr, c.start == 0);
        // At 0 percent the wait after the outcome is skipped, and the window stays open until it
        // is closed below, so its text can still be read.
        PatchlevelProgressFinish(c.start, c.final);
        EXPECT_EQ(form()->lbProgresstext->text(), c.text);
        EXPECT_EQ(statusColour(), c.colour) << c.text.toStdString();
        ClosePatchlevelProgress();
    }
}

TEST_F(PatchlevelProgressWindow, FailedLevelShowsItsErrorListInTheTextWindow)
{
    ShowPatchlevelProgress(nullptr, false);
    QStringList errors{QStringLiteral("FEHLER: no such table: nirgends"), QStringLiteral("KOMMANDO: select * from nirgends")};
    QString caption, label, text;
    int okButtons = 0;
    TModalScript script([&](QWidget *window) {
        caption = window->windowTitle();
        label = window->findChild<QLabel *>(QStringLiteral("lbText"))->text();
        text = window->findChild<QPlainTextEdit *>(QStringLiteral("Memo"))->toPlainText();
        auto *ok = window->findChild<QPushButton *>(QStringLiteral("btnOk"));
        // An assignment and not a sum: 1 means that the button exists and carries exactly this
        // text.
        okButtons = ok && ok->text() == QStringLiteral("&Ok");
        ok->click();
    });
    PatchlevelBegin(nullptr, 87, 1, nullptr);
    // Returns only after the script has clicked OK, so the script has to be in place before. The
    // caption expected below has no sentence about changes being taken back.
    PatchlevelEnd(nullptr, 87, false, &errors);
    EXPECT_EQ(caption, QStringLiteral("Fehler beim Durchführen von Patchlevel 87."));
    EXPECT_EQ(label, QStringLiteral("Fehlerprotokoll"));
    EXPECT_EQ(text, errors.join(QLatin1Char('\n')));
    EXPECT_EQ(okButtons, 1);
    EXPECT_EQ(form()->lbProgresstext->text(), QStringLiteral("Fehler beim Ausführen von Patchlevel 87"));
    EXPECT_EQ(statusColour(), QColor(255, 0, 0));
}

TEST_F(PatchlevelProgressWindow, TheWaitsFollowTheSetting)
{
    ShowPatchlevelProgress(nullptr, true);
    // TearDown restores the value saved in SetUp, so the 10 percent do not reach later tests.
    KLSetPatchlevelProgressWaitPercent(10);
    QElapsedTimer timer;
    timer.start();
    PatchlevelProgressFinish(0, 98);   // 3 s, shortened to 300 ms
    const qint64 elapsed = timer.elapsed();
    // The lower bound leaves 50 ms below the expected 300 ms for timer inaccuracy. The upper one
    // allows for a slow machine but stays under the full 3 s, so an ignored setting would fail.
    EXPECT_GE(elapsed, 250);
    EXPECT_LT(elapsed, 2000);
}
