// The employee dialog's "Reports" with the overviews of recorded times: the
// page shows once its slot is filled; it builds the monthly overview of the
// employee for the year, the come/go overview for the month chosen, and the
// employee's entry is in it; "&Drucken", "&Excel" and "&Text" hand the shown
// overview on, and "Lade ..." stands in the preview's place while it builds.
#include "useredit_dbfixture.h"

#include "kl_reportfunctionlibrary.h"
#include "kl_waituntil.h"
#include "sysconfiguration.h"
#include "kl_toolbarvisibility.h"
#include "useredit.h"
#include "userpagerules.h"
#include "userreportsview.h"

#include "kl_inputevents.h"
#include "kl_widgettest.h"
#include "kl_reportengine.h"
#include "kl_reportpreview.h"
#include "kl_testsupport.h"
#include "printoptions.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QTemporaryDir>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

using namespace kl;
using namespace kl::test;

namespace {

// The house is a main project, as its parent is itself; the roof lies below it and carries the
// recorded time.
const QString kHouse = testKey(60);
const QString kRoof = testKey(61);

class UserReportsPageDb : public UserEditDb {
protected:
    // Runs once before the first test of the suite. The functions must be registered before a
    // report that uses them is built.
    static void SetUpTestSuite() { report::KLRegisterReportFunctions(); }

    void SetUp() override
    {
        UserEditDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The hook and the project times switch outlive a single test. Both are read before they
        // are changed below, so that TearDown() can put them back.
        saved = KLUserReportsHook().get();
        cfg = KLSysConfiguration();
        ASSERT_NE(cfg, nullptr);
        projecttime = cfg->GetModuleActiveProjecttimes();
        cfg->SetModuleActiveProjecttimes(true);   // the page belongs to the project times
        // Puts the page's factory into the hook and has to come before a form is created, since
        // the form fills its slot from there.
        KLInstallUserReportsPage();
        addUser(kEditMeier, QStringLiteral("MEIER"), 7);
        // The eight planned hours are what the overtime in the come/go overview is measured
        // against.
        exec(QStringLiteral("update users set hoursday = 8, hoursdayplan = 8, daysweek = 5, billingunit = 60, "
                            "accessmode = 1 where user_nr = ?"),
             {kEditMeier});
        const QString projects = QStringLiteral(
            "insert into projects (project_nr, projectname, parent_project_nr, accountmode) values (?, ?, ?, 1)");
        exec(projects, {kHouse, QStringLiteral("Haus"), kHouse});
        exec(projects, {kRoof, QStringLiteral("Dach"), kHouse});
        // From 07:30 to 17:30 are 600 minutes of presence; less a break of 30 that leaves 570
        // worked. The tests expect these as "10:00 h" present, "9,50  h" worked (570 / 60) and
        // "+1:30 h" above the eight planned hours.
        exec(QStringLiteral("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, tilltime, "
                            "minutesneeded, minutespause) values (?, ?, ?, ?, ?, ?, 570, 30)"),
             {testKey(62), kEditMeier, kRoof, QDateTime(QDate(2026, 3, 2), QTime(0, 0)),
              QDateTime(QDate(2026, 3, 2), QTime(7, 30)), QDateTime(QDate(2026, 3, 2), QTime(17, 30))});
    }
    void TearDown() override
    {
        KLUserReportsHook().set(saved);
        // TearDown() also runs after a SetUp() that stopped early, and then cfg is still null.
        if (cfg)
            cfg->SetModuleActiveProjecttimes(projecttime);
        UserEditDb::TearDown();
    }

    // Gives an empty text as long as no report is built, so it can be asked again and again while
    // a test waits.
    static QString title(const TKLUserReportsOverview &overview)
    {
        const TKLAttendanceReport *r = overview.Report();
        const report::TKLReportVariable *v = r ? r->model.FindVariable(QStringLiteral("reporttitle")) : nullptr;
        return v ? v->value : QString();
    }
    // Collects the printed texts of one report object over all pages, in page order. An empty list
    // can mean that the object printed nothing or that there is no report yet, so a test that
    // expects an empty list must first make sure that the report is there.
    static QStringList texts(const TKLUserReportsOverview &overview, const QString &object)
    {
        QStringList out;
        if (const TKLAttendanceReport *r = overview.Report())
            for (const report::TKLPreparedPage &page : r->engine.Prepared().pages)
                for (const report::TKLPreparedItem &item : page.items)
                    if (item.objectName == object)
                        out << item.text;
        return out;
    }

    TKLUserReportsFactory saved;
    TSysConfiguration *cfg = nullptr;
    bool projecttime = false;
};

TEST_F(UserReportsPageDb, ThePageBuildsTheEmployeesOverviewsAsTheChoicesChange)
{
    TFrmUserEdit form(nullptr);
    ASSERT_TRUE(form.LoadUser(kEditMeier));
    form.DisplayData();
    form.show();
    // The form goes on loading after show(). Changing a choice before NoEvents and klBusy are both
    // off could be ignored or overtaken by the loading.
    ASSERT_TRUE(KLTestWaitUntil([&] { return !form.NoEvents && !form.property("klBusy").toBool(); }));
    ASSERT_TRUE(form.pcUser->isTabVisible(upReports));
    // The cast succeeds only if the hook has put the overview into the form's slot.
    auto *overview = qobject_cast<TKLUserReportsOverview *>(form.paReports);
    ASSERT_NE(overview, nullptr);
    form.pcUser->setCurrentIndex(upReports);
    ASSERT_TRUE(KLTestWaitUntil([&] { return overview->Report() != nullptr; }));
    EXPECT_EQ(title(*overview), QStringLiteral("Erfasste Zeiten 2026"));
    // own times first: the administrator's own are none
    EXPECT_TRUE(texts(*overview, QStringLiteral("MemoTimesGFUser")).isEmpty());
    QToolButton *all = overview->VisibilityToolbar()->Button(kltbAll);
    ASSERT_NE(all, nullptr);
    all->click();
    // The click only starts a new build, so the test waits for the texts instead of reading them
    // at once.
    ASSERT_TRUE(KLTestWaitUntil([&] { return !texts(*overview, QStringLiteral("MemoTimesGFUser")).isEmpty(); }));
    EXPECT_EQ(texts(*overview, QStringLiteral("MemoTimesGFUser")), QStringList{QStringLiteral("9,50  h")});
    // isVisibleTo() asks whether the panel would show inside the form, whatever tab or window is
    // in front. The overview of a whole year has no use for a month.
    EXPECT_FALSE(form.paReportFilterMonth->isVisibleTo(&form));

    form.cbReports->setCurrentIndex(1);   // come/go of the month of the clock
    // The old report keeps its title until the new one is ready, so the title tells when the
    // change is complete.
    ASSERT_TRUE(KLTestWaitUntil([&] { return title(*overview).startsWith(QStringLiteral("Übersicht")); }));
    EXPECT_EQ(title(*overview), QStringLiteral("Übersicht Kommt / Geht -  März 2026"));
    EXPECT_TRUE(form.paReportFilterMonth->isVisibleTo(&form));
    EXPECT_EQ(texts(*overview, QStringLiteral("memInoffice")), QStringList{QStringLiteral("10:00 h")});
    EXPECT_EQ(texts(*overview, QStringLiteral("memMinutesOvertime")), QStringList{QStringLiteral("(+1:30 h) ")});

    // The index equals the number of the month here. The wait is for the title and not for the
    // empty list, because an empty list would also be seen without any report.
    form.cbReportFilterMonth->setCurrentIndex(2);   // February: no entries
    ASSERT_TRUE(KLTestWaitUntil([&] { return title(*overview).contains(QStringLiteral("Februar")); }));
    EXPECT_TRUE(texts(*overview, QStringLiteral("memInoffice")).isEmpty());
    form.close();
}

TEST_F(UserReportsPageDb, PrintExcelAndTextHandTheShownOverviewOn)
{
    TFrmUserEdit form(nullptr);
    ASSERT_TRUE(form.LoadUser(kEditMeier));
    form.DisplayData();
    form.show();
    ASSERT_TRUE(KLTestWaitUntil([&] { return !form.NoEvents && !form.property("klBusy").toBool(); }));
    auto *overview = qobject_cast<TKLUserReportsOverview *>(form.paReports);
    ASSERT_NE(overview, nullptr);
    bool loadingShown = false;
    // "Lade ..." is gone again when the build ends, so its visibility has to be noted while the
    // build is running.
    overview->OnBuilding = [&] { loadingShown = overview->paLoading->isVisible(); };
    form.cbReports->setCurrentIndex(1);   // come/go of March 2026
    form.pcUser->setCurrentIndex(upReports);
    QToolButton *all = overview->VisibilityToolbar()->Button(kltbAll);
    ASSERT_NE(all, nullptr);
    all->click();
    ASSERT_TRUE(KLTestWaitUntil([&] { return !texts(*overview, QStringLiteral("memInoffice")).isEmpty(); }));
    EXPECT_TRUE(loadingShown) << "\"Lade ...\" while the report is built";
    EXPECT_FALSE(overview->paLoading->isVisible());
    EXPECT_TRUE(overview->Preview()->isVisible());
    EXPECT_FALSE(overview->btnExportToText->isVisible()) << "hidden, as the page has it";
    form.resize(1000, 700);
    QApplication::processEvents();
    saveScreenshot(form, QStringLiteral("useredit_reports_buttons"));
    // The proposed file name is made of the overview, the employee and the month. The slash of
    // "Kommt/Geht" cannot be part of a file name and becomes an underscore; the printed title
    // further down keeps it.
    const QString name = QStringLiteral("Übersicht Kommt_Geht_Max Meier_2026-März");

    QString printedTitle, printedFile;
    int pages = 0;
    overview->PrintDialogOpener = [&](QWidget *, report::TKLReportEngine &engine, const TKLPrintOptions &options) {
        printedTitle = options.reporttitle;
        printedFile = options.FileName;
        // Reads the pages the engine has already prepared, without preparing them again: what is
        // printed is the overview on show.
        pages = engine.Prepared().pages.size();
        return true;
    };
    ASSERT_TRUE(overview->btnPrint->isEnabled());
    test::mouseClick(overview->btnPrint, overview->btnPrint->rect().center());
    EXPECT_EQ(printedTitle, QStringLiteral("Übersicht Kommt/Geht"));
    EXPECT_EQ(printedFile, name);
    EXPECT_GE(pages, 1);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList opened;
    // Keeps the names of the files to be opened, so that no other program is started by the test.
    overview->FileOpener = [&opened](const QString &file) {
        opened << file;
        return true;
    };
    const QString sheet = dir.filePath(QStringLiteral("kommtgeht.xlsx"));
    const QString text = dir.filePath(QStringLiteral("kommtgeht.txt"));
    // The names answer the save dialogs in this order, so the Excel export must come first and the
    // text export second.
    notifier->fileNames = {sheet, text};
    test::mouseClick(overview->btnExportToExcel, overview->btnExportToExcel->rect().center());
    ASSERT_EQ(opened, QStringList{sheet});
    EXPECT_GT(QFile(sheet).size(), 0);
    ASSERT_FALSE(notifier->startPaths.isEmpty());
    // The path proposed to the user is checked apart from the one chosen: the dialog starts with
    // the name of the overview, although the test saves under another.
    EXPECT_TRUE(notifier->startPaths.first().endsWith(name + QStringLiteral(".xlsx")))
        << notifier->startPaths.first().toStdString();
    // the text export (its button hidden on the page) writes the rows of texts
    ASSERT_TRUE(overview->ExportToText());
    ASSERT_EQ(opened.size(), 2);
    QFile written(text);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(content.contains(QStringLiteral("10:00 h"))) << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("07:30"))) << content.toStdString();
    form.close();
}

} // namespace

