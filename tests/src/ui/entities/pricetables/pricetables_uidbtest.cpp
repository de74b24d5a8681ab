// The price table dialog and its lists on a test database: the day-factor
// list of "Service 2026" printed through the print dialog's PDF output and
// read back with pdftotext, a new rule's row and its overlap mark, the
// dialog's first save with the rates page then listing the standard rate,
// the page a stored table opens on, the day list's context menu (status
// filter, editing), its order by the factors and its column chooser, and the
// rates list's "Drucken" printing its shown columns.

#include "../../../reports/engine/reportpdftools.h"

#include "dbexec.h"
#include "kladquery.h"
#include "reportoptions.h"
#include "cachereload.h"
#include "kl_printrules.h"
#include "kl_reporttools.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kl_inputevents.h"
#include "kl_sendkeys.h"
#include "kl_toolbuttons.h"
#include "kl_waituntil.h"
#include "kluserparams.h"
#include "pricetabledialog.h"
#include "pricetablelists.h"
#include "pricetablerights.h"
#include "pricetables.h"
#include "pricetabletrees.h"
#include "printoptions.h"
#include "qvmeminifile.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QTabBar>
#include <QLineEdit>
#include <QSpinBox>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// The table row's key and its identity are two different ids, and a list filled by hand is given
// both. The keys the tests make up end in 210 to 232, so they cannot meet 201 and 202 in the same
// table.
const QString kPtUiUser = QStringLiteral("{76000000-0000-4000-8000-0000000000D2}");
const QString kPtUiTable = QStringLiteral("{7E000000-0000-4000-8000-000000000201}");
const QString kPtUiIdentity = QStringLiteral("{7E000000-0000-4000-8000-000000000202}");

// "Service 2026" in euros from 01.01.2026, open-ended, no discount, on Wed 10.06.2026.
class PricetablesUiDb : public PinnedFixtureDbTest {
protected:
    // The clock stands at noon on 10.06.2026, which is why a printed creation date can be compared
    // with a fixed text. The constructor body runs before build(), since an override cannot be
    // reached from the base constructor.
    PricetablesUiDb() : PinnedFixtureDbTest(QStringLiteral("PricetablesUiDb"), localAt(2026, 6, 10, 12, 0))
    {
        KLInstallPricetables();
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        // The five question marks are filled in the order of the list below. dayfactorsactive is 1
        // because the page test needs the day page open and later switches it off itself. The
        // start date and currency come back in the caption "Service 2026 [€,ab 01.01.2026]".
        return KLDBExecSQLParams(
            QStringLiteral("insert into pricetables (pricetable_nr, pricetable_id_nr, pricetablename, active, "
                           "dayfactorsactive, currency_lcid, date_valid_from, discountpercentage, lastchange) "
                           "values (?, ?, ?, 1, 1, 1031, ?, 0, ?)"),
            {kPtUiTable, kPtUiIdentity, QStringLiteral("Service 2026"), localAt(2026, 1, 1),
             QDateTime(QDate(2026, 3, 1), QTime(9, 0), QTimeZone::utc())});
    }

    void SetUp() override
    {
        // A fatal failure inside the base method only ends that method, so it has to be asked for
        // here. TearDown() still runs after this early return, and params is then empty, which
        // reset() accepts.
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The user parameters live in memory, and gtest builds a new fixture for each test, so no
        // test sees a page or setting another one left behind.
        params = std::make_unique<ScopedKLUserParams>(&store);
        signInAs(kPtUiUser, 2);
        KLGrantRightsForTest({pricetablerights::Create, pricetablerights::Edit, pricetablerights::Delete,
                              pricetablerights::View});
        // Comes after build() has written its row by plain SQL. If reading fails, SetUp() ends
        // here, before the report module is made, and the test body does not run.
        ASSERT_TRUE(KLReadPricetables());
        // the report module as the desktop makes it: its PDF output writes the file
        report::KLCreateReportModule();
    }

    void TearDown() override
    {
        // Undoes SetUp() in reverse: report module, rights, user, parameters, and the database
        // fixture last.
        report::KLFreeReportModule();
        KLClearUserRights();
        KLClearCurrentUser();
        params.reset();
        PinnedFixtureDbTest::TearDown();
    }

    // Declared before params, which is given its address: members are destroyed in reverse order,
    // so the store outlives its user even if TearDown() did not reset params.
    TqvMemIniFile store;
    std::unique_ptr<ScopedKLUserParams> params;
};

TEST_F(PricetablesUiDb, TheDayFactorListPrintsToPdfWithTitleSubtitleAndTheNewRule)
{
    // The list stands alone here, so the test sets the master key and the identity that tie it to
    // its table.
    TqvKLTreePricetableDays days;
    days.SetMasterPricetable_Nr(kPtUiTable);
    days.MasterPricetable_id_nr = kPtUiIdentity;
    days.Initialize(0);
    EXPECT_FALSE(days.Print(QString(), true));   // no rows: nothing prints
    // The new rule is also the selected one, which is how it is found again below. Its defaults
    // are the ones the printed row shows later: weekdays 1 to 5 as "Mo." and "Fr.", from 00:00 to
    // 24:00, factor 1,00.
    ASSERT_TRUE(days.NewRule());
    ASSERT_EQ(days.Count(), 1);
    const TPricetableDayRec *rule = days.FindByNr(days.SelectedKey());
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->weekday_start, 1);
    EXPECT_EQ(rule->weekday_end, 5);
    EXPECT_FALSE(rule->isoverlapping);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("tagesfaktoren.pdf"));
    TKLPrintOptions asked;
    QString reportname;
    // Captured by reference below: changing it between two Print() calls turns a cancelled options
    // dialog into a confirmed one without a second opener.
    bool cancelOptions = true;
    // Stands in for the options dialog. The list hands over its options already filled, so title
    // and orientation can be checked here, and the return value decides whether printing goes on.
    days.ReportOptionsOpener = [&](QWidget *, const QString &name, TKLReportOptions &options) {
        reportname = name;
        EXPECT_EQ(options.reporttitle, QStringLiteral("Tagesfaktoren"));
        EXPECT_EQ(options.orientation, poLandscape);
        return !cancelOptions;
    };
    // Stands in for the print dialog and sends the real report straight to a file. The options are
    // copied to look at them after Print() has returned. EXPECT is used because an ASSERT returns
    // without a value, which a lambda returning bool cannot do.
    days.PrintDialogOpener = [&](QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options) {
        asked = options;
        TKLPrintRequest request;
        request.mode = pmFile;
        request.outputFile = file;
        request.title = options.reporttitle;
        const TKLPrintResult result = KLRunPrintOutput(owner, engine, request);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        return result.ok;
    };
    // The name being set while the file is missing shows that Print() got as far as the options
    // and stopped there.
    EXPECT_FALSE(days.Print(QString(), true));   // the options cancelled: nothing prints
    EXPECT_EQ(reportname, QStringLiteral("PricetableDays"));
    EXPECT_FALSE(QFile::exists(file));
    cancelOptions = false;
    ASSERT_TRUE(days.Print(QString(), true));
    EXPECT_EQ(asked.reporttitle, QStringLiteral("Tagesfaktoren"));
    EXPECT_EQ(asked.FileName, QStringLiteral("Service 2026 [€,ab 01.01.2026]"));
    const QString text = report::test::pdfPageText(file, 1, true);
    EXPECT_TRUE(text.contains(QStringLiteral("Tagesfaktoren"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Service 2026 [€,ab 01.01.2026]"))) << text.toStdString();
    // The gaps between the columns are matched as any run of white space, so the check holds the
    // order and the values of the cells but not their distance.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Mo\\.\\s+Fr\\.\\s+00:00\\s+24:00\\s+J\\s+1,00"))))
        << text.toStdString();

    // a second new rule lies inside the first: both are marked
    ASSERT_TRUE(days.NewRule());
    // Both rules carry the same defaults and so cover the same hours. The first one was unmarked
    // above, so adding the second must also renew the mark of a row that was already there.
    ASSERT_EQ(days.Count(), 2);
    for (const TPricetableDayRec &row : days.Rows())
        EXPECT_TRUE(row.isoverlapping);
}

TEST_F(PricetablesUiDb, TheFirstSaveOpensTheRatesPageWithTheStandardRate)
{
    const QString key = QStringLiteral("{7E000000-0000-4000-8000-000000000210}");
    TFrmPricetableEdit form(nullptr);
    form.NewTable(key);
    form.show();
    form.edPricetablename->setText(QStringLiteral("Wartung 2026"));
    EXPECT_TRUE(form.Session().IsNew());
    // Until this save a change of page would first ask to save. Afterwards the session is no
    // longer new, and ActivatePage(1) goes through without a question.
    ASSERT_TRUE(form.SaveObject());
    EXPECT_TRUE(form.LastSave().standardRateAdded);
    EXPECT_FALSE(form.Session().IsNew());
    ASSERT_TRUE(form.ActivatePage(1));
    EXPECT_EQ(form.pcMain->currentIndex(), 1);
    ASSERT_EQ(form.vtvPricegroupRates->Count(), 1);
    const TPricegroupRateRec *rate = TqvKLTreePricegroupRates::Rec(form.vtvPricegroupRates->GetFirst());
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->pricegroupname, QStringLiteral("Standard"));
    EXPECT_EQ(rate->billingunit, 60);
    // without the day-factor switch the day page stays closed
    EXPECT_FALSE(form.pcMain->isTabEnabled(2));
    form.close();
}

TEST_F(PricetablesUiDb, TheRatesListsDruckenPrintsTheShownColumnsOfTheRates)
{
    // the standard rate of "Service 2026"
    ASSERT_TRUE(KLPricegroupRateInsertNew(QStringLiteral("{7E000000-0000-4000-8000-000000000212}"), kPtUiTable,
                                          QString::fromUtf16(KLStandardPricegroupNr), main));
    TFrmPricetableEdit form(nullptr);
    ASSERT_TRUE(form.LoadTable(kPtUiTable));
    form.show();
    ASSERT_TRUE(form.ActivatePage(1));
    TqvKLTreePricegroupRates *rates = form.vtvPricegroupRates;
    ASSERT_EQ(rates->Count(), 1);
    rates->DisplayStatus();
    const int printTag = KLPricetableCommandTag(TKLPricetableList::Rates, TKLPricetableCommand::Print);
    // Without a toolbar the pointer stays null and the next check reports it, rather than the test
    // crashing on the lookup.
    TToolbuttonExtended *print = rates->Toolbar() ? GetToolbuttonByTag(rates->Toolbar(), printTag) : nullptr;
    ASSERT_NE(print, nullptr);
    // A disabled Qt button ignores click(), and the checks on name, title and file would then fail
    // without showing the cause.
    ASSERT_TRUE(print->isVisible() && print->isEnabled());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("abrechnungssaetze.pdf"));
    QString reportname;
    QString title;
    rates->ReportOptionsOpener = [&](QWidget *, const QString &name, TKLReportOptions &options) {
        reportname = name;
        title = options.reporttitle;
        return true;
    };
    rates->PrintDialogOpener = [&](QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options) {
        TKLPrintRequest request;
        request.mode = pmFile;
        request.outputFile = file;
        request.title = options.reporttitle;
        const TKLPrintResult result = KLRunPrintOutput(owner, engine, request);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        return result.ok;
    };
    // Options, print dialog and output all run inside this click, as both openers answer at once.
    // The captured name, title and file can therefore be checked on the next lines.
    print->click();
    EXPECT_EQ(reportname, QStringLiteral("PricegroupRates"));
    EXPECT_EQ(title, QStringLiteral("Abrechnungssätze"));
    ASSERT_TRUE(QFile::exists(file));
    const QString text = report::test::pdfPageText(file, 1, true);
    EXPECT_TRUE(text.contains(QStringLiteral("Service 2026 [€,ab 01.01.2026]"))) << text.toStdString();
    // the shown columns in the header's order, the longer captions wrapped in
    // their columns over three lines; "Aktiv", "Tagessatz" and "Kommentar" are hidden
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(
        "Preis pro\\s+Runden bei\\s*\\n\\s*Bezeichnung\\s+Einheit\\s+Runden ab\\s+Erstellt am\\s+Erstellt von\\s*\\n"
        "\\s*Einheit\\s+Erfassen"))))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Tagessatz"))) << text.toStdString();
    // The row of the untouched standard rate: price 0,00 €, unit 60 min, and as creation date the
    // day the fixture pins.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Standard\\s+0,00 €\\s+60 min\\s+Aus\\s+0 min\\s+10\\.06\\.2026"))))
        << text.toStdString();
    form.close();
}

TEST_F(PricetablesUiDb, WithoutTheViewRightTheOpenerOpensNothing)
{
    // no price-list right at all (the edit and create rights imply the view right)
    KLGrantRightsForTest({u"{7E000000-0000-4000-8000-0000000000FF}"});
    // A precondition: the four rights from SetUp() must be gone, or the refusals below would prove
    // nothing.
    ASSERT_FALSE(KLPricetableRightView());
    // The key goes in and out. Empty asks for a new table, filled for a stored one, and both ways
    // must be refused with the key left as it was.
    QString key;
    EXPECT_FALSE(ShowPricetableEdit(nullptr, key));
    EXPECT_TRUE(key.isEmpty());   // no new key either: nothing was opened
    key = kPtUiTable;
    EXPECT_FALSE(ShowPricetableEdit(nullptr, key));
    EXPECT_EQ(key, kPtUiTable);
}

TEST_F(PricetablesUiDb, TheDialogTellsItsChecksAndCutsTheDiscount)
{
    const QString key = QStringLiteral("{7E000000-0000-4000-8000-000000000211}");
    TFrmPricetableEdit form(nullptr);
    form.NewTable(key);
    form.show();

    // a new table asks to be saved before its lists; "No" stays on "Details"
    form.edPricetablename->setText(QStringLiteral("Service 2026 neu"));
    // The question is asked inside ActivatePage(), so its answer has to be laid ready first.
    notifier->answers = {mrNo};
    EXPECT_FALSE(form.ActivatePage(1));
    EXPECT_EQ(form.pcMain->currentIndex(), 0);
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Änderungen speichern"));
    EXPECT_TRUE(form.Session().IsNew());

    struct Case {
        const char *name;
        const char *caption;
        const char *text;
    };
    // Three blanks count as no name, and the second name is the one build() has stored. The texts
    // hold umlauts and arrive as plain char pointers, hence fromUtf8() in the checks.
    for (const Case &c : {Case{"   ", "Pflichteingabe", "Bitte geben Sie erst eine Bezeichnung ein."},
                          Case{"Service 2026", "Eingabeprüfung",
                               "Eine Preisliste mit dem Namen \"Service 2026\" existiert bereits."}}) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that a size of 1 means this save alone gave exactly one
        // message.
        notifier->messages.clear();
        form.edPricetablename->setText(QString::fromUtf8(c.name));
        EXPECT_FALSE(form.SaveObject());
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(notifier->messages[0].text, QString::fromUtf8(c.text));
        EXPECT_TRUE(form.Session().IsNew());
    }
    // Asks the database itself: neither the "No" nor the two refused saves may have left a row. A
    // count gives one row even when nothing matches, so the field can be read directly.
    const auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) from pricetables where pricetable_nr = :k"),
                                     {{QStringLiteral("k"), key}}, false, main);
    EXPECT_EQ(q->Fields(0).AsInteger(), 0);

    form.edDiscountPercentage->setValue(150);
    // Called directly because the test does not move the focus out of the field. Afterwards 150
    // must read 100 in the field and in the dialog's values alike.
    form.edDiscountPercentageExit();
    EXPECT_EQ(form.edDiscountPercentage->value(), 100);
    EXPECT_EQ(form.Values().discountpercentage, 100.0);
    form.close();
}

// The dialog keeps the page it was left on and a stored table opens there;
// a page closed meanwhile gives the first page.
TEST_F(PricetablesUiDb, AStoredTableOpensOnThePageUsedLast)
{
    // The one rule that the day list must show when its page opens by itself further down.
    ASSERT_TRUE(KLPricetableDayInsertNew(QStringLiteral("{7E000000-0000-4000-8000-000000000220}"), kPtUiTable, main));
    // Opening goes on in the event loop after show(). The loop runs at least once, then as long as
    // "klBusy" is true, for about five seconds at most. Running out of time is no failure here;
    // the checks after the call would show it.
    const auto openAndWait = [](TFrmPricetableEdit &form) {
        form.show();
        QElapsedTimer waited;
        waited.start();
        do
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        while (form.property("klBusy").toBool() && waited.elapsed() < 5000);
    };
    {
        // The block ends this dialog's life before the next one is built, so the page can only
        // travel through what was stored.
        TFrmPricetableEdit form(nullptr);
        ASSERT_TRUE(form.LoadTable(kPtUiTable));
        openAndWait(form);
        EXPECT_EQ(form.pcMain->currentIndex(), 0) << "nothing stored yet";
        QTabBar *tabs = form.pcMain->tabBar();
        // Clicked as a user would. tabRect() counts from the tab bar's own corner, so the click
        // goes to the bar and not to the tab widget.
        test::mouseClick(tabs, tabs->tabRect(2).center());
        ASSERT_EQ(form.pcMain->currentIndex(), 2);
        form.close();
    }
    {
        TFrmPricetableEdit form(nullptr);
        ASSERT_TRUE(form.LoadTable(kPtUiTable));
        openAndWait(form);
        // No tab was clicked in this dialog, so index 2 can only be the remembered page.
        EXPECT_EQ(form.pcMain->currentIndex(), 2);
        EXPECT_EQ(form.vtvPricetableDays->Count(), 1) << "the page's list has read";
        form.close();
    }
    // without day factors their page is closed: the dialog opens on "Details"
    ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("update pricetables set dayfactorsactive = 0 where pricetable_nr = ?"),
                                  {kPtUiTable}));
    TFrmPricetableEdit form(nullptr);
    ASSERT_TRUE(form.LoadTable(kPtUiTable));
    openAndWait(form);
    EXPECT_EQ(form.pcMain->currentIndex(), 0);
    // a new table always starts on "Details"
    form.close();
    TFrmPricetableEdit fresh(nullptr);
    fresh.NewTable(QStringLiteral("{7E000000-0000-4000-8000-000000000221}"));
    openAndWait(fresh);
    EXPECT_EQ(fresh.pcMain->currentIndex(), 0);
}

// The day list without a toolbar: a right click offers the status filter,
// whose "Nur Aktive" leaves the active rules; "&Bearbeiten" opens the cell;
// a click on "Faktor" orders the rules by their factors; the weekdays cannot
// be switched off.
TEST_F(PricetablesUiDb, TheDayListsMenuFiltersAndEditsAndItsHeaderSortsByValue)
{
    // The values make the two orders differ. The third rule keeps Monday and factor 1 and is
    // inactive, "ten" gets Tuesday and 10, "nine" Wednesday and 9: by weekday off, ten, nine; by
    // factor off, nine, ten.
    const QString nine = QStringLiteral("{7E000000-0000-4000-8000-000000000230}");
    const QString ten = QStringLiteral("{7E000000-0000-4000-8000-000000000231}");
    const QString off = QStringLiteral("{7E000000-0000-4000-8000-000000000232}");
    for (const QString &key : {nine, ten, off})
        ASSERT_TRUE(KLPricetableDayInsertNew(key, kPtUiTable, main));
    ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("update pricetabledays set factor = 9, weekday_start = 3 where "
                                                 "pricetableday_nr = ?"),
                                  {nine}));
    ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("update pricetabledays set factor = 10, weekday_start = 2 where "
                                                 "pricetableday_nr = ?"),
                                  {ten}));
    ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("update pricetabledays set active = 0 where pricetableday_nr = ?"),
                                  {off}));
    TqvKLTreePricetableDays days;
    days.SetOption(klopCreatePopupmenu, true);
    days.SetOption(klopCreateHeaderPopupmenu, true);
    days.SetMasterPricetable_Nr(kPtUiTable);
    days.Initialize(0);
    // The list needs a size and must be shown, since the clicks below are aimed at positions taken
    // from its header and cells.
    days.resize(700, 300);
    days.show();
    ASSERT_TRUE(days.Read());
    ASSERT_EQ(days.Count(), 3);
    QApplication::processEvents();

    // Reads the rows in their present order at each call. Upper case makes the keys comparable
    // with the constants, as QString compares case-sensitively.
    const auto keys = [&days] {
        QStringList out;
        for (PVirtualNode n = days.GetFirst(); n; n = days.GetNext(n))
            out << days.NodeKey(n).toUpper();
        return out;
    };
    // by the weekday first: Monday (the inactive rule), Tuesday, Wednesday
    EXPECT_EQ(keys(), (QStringList{off, ten, nine}));
    // a click on "Faktor": 1, 9, 10 by value (as texts "10,00" would come before "9,00")
    QHeaderView *header = days.header();
    // The middle of the "Faktor" section, counted in the header's viewport, which is also where
    // the click is sent.
    const QPoint factor(header->sectionViewportPosition(ptdcFactor) + header->sectionSize(ptdcFactor) / 2,
                        header->height() / 2);
    test::mouseClick(header->viewport(), factor);
    ASSERT_EQ(days.SortColumn(), ptdcFactor);
    EXPECT_EQ(keys(), (QStringList{off, nine, ten}));

    // the column chooser keeps "Tag von" and "Tag bis"
    std::unique_ptr<QMenu> chooser(days.CreateHeaderPopupmenu(&days));
    ASSERT_NE(chooser, nullptr);
    QStringList fixed;
    for (QAction *a : chooser->actions())
        if (!a->isSeparator() && !a->isEnabled())
            fixed << a->text();
    EXPECT_EQ(fixed, (QStringList{QStringLiteral("Tag von"), QStringLiteral("Tag bis")}));

    // the right click on a rule, then "Statusfilter" / "Nur Aktive"
    PVirtualNode first = days.GetFirst();
    // By factor the order is off, nine, ten, so the node after the first is "nine".
    const QRect cell = days.visualRect(days.IndexOfNode(days.GetNext(first), ptdcFactor));
    // A plain click first puts the focus on the cell, because the context menu event sent next
    // carries no mouse press.
    test::mouseClick(days.viewport(), cell.center());
    QContextMenuEvent context(QContextMenuEvent::Mouse, cell.center(), days.viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(days.viewport(), &context);
    QMenu *menu = days.PopupMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isVisible());
    QAction *filter = nullptr;
    QAction *edit = nullptr;
    for (QAction *a : menu->actions()) {
        if (a->text() == QStringLiteral("Statusfilter"))
            filter = a;
        if (a->text() == QStringLiteral("&Bearbeiten"))
            edit = a;
    }
    ASSERT_TRUE(filter && filter->menu());
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isEnabled());
    // onto the entry, then the arrow key opens its sub-menu
    test::sendMouse(menu, QEvent::MouseMove, menu->actionGeometry(filter).center(), Qt::NoButton, Qt::NoButton);
    menu->setActiveAction(filter);
    test::keyClick(menu, Qt::Key_Right);
    QMenu *sub = filter->menu();
    QApplication::processEvents();
    QAction *activeOnly = nullptr;
    for (QAction *a : sub->actions())
        if (a->text() == QStringLiteral("Nur Aktive"))
            activeOnly = a;
    ASSERT_NE(activeOnly, nullptr);
    // The click below is aimed at the entry's place in the sub-menu, which only means something
    // while that menu is open.
    ASSERT_TRUE(sub->isVisible());
    test::mouseClick(sub, sub->actionGeometry(activeOnly).center());
    EXPECT_EQ(days.FilterStatus, klfspgActiveOnly);
    // The inactive rule drops out, and the order by factor survives the filter.
    EXPECT_EQ(keys(), (QStringList{nine, ten}));

    // "&Bearbeiten" opens the focused cell's editor
    QContextMenuEvent again(QContextMenuEvent::Mouse, cell.center(), days.viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(days.viewport(), &again);
    // Menu and entry are looked up anew, so that no action from the first right click is used by
    // mistake.
    menu = days.PopupMenu();
    edit = nullptr;
    for (QAction *a : menu->actions())
        if (a->text() == QStringLiteral("&Bearbeiten"))
            edit = a;
    ASSERT_NE(edit, nullptr);
    test::mouseClick(menu, menu->actionGeometry(edit).center());
    QApplication::processEvents();
    // The editor may appear only after the click has returned, so the check waits for it. It asks
    // whether the list is editing at all, not in which row.
    EXPECT_TRUE(test::KLTestWaitUntil([&days] { return KLViewIsEditing(&days); })) << "an editor stands in the cell";
}

} // namespace
} // namespace kl::test

