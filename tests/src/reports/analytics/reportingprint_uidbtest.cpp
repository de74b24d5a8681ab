// The printed evaluation of the time-entry tree on the database of
// reporting_testdb.h with two more clients: "A'B GmbH" (euro, project
// "Beta", an entry of Bernd) and "Müller GmbH" (Swiss francs, project
// "Gamma", an entry of Anna). Printed through the report options and the
// print and output dialog set to write PDF files at once, read back with
// pdftotext; the footers' visibility, colours and font sizes are read on
// the prepared pages. The project analysis prints rows put into its tree
// (flat-rate, hourly and loss-making projects of two clients, one row of
// mixed currencies).

#include "reportingprint.h"
#include "reportingtree.h"

#include "../analyticsrules/reporting_testdb.h"
#include "../../reports/engine/reportpdftools.h"

#include "configuration.h"
#include "conversions.h"
#include "currencies.h"
#include "timetexts.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_inputevents.h"
#include "kl_listreport.h"
#include "kl_testsupport.h"
#include "kl_mrucombobox.h"
#include "kl_reportoptionsdialog.h"
#include "kl_reportprepared.h"
#include "kl_reporttools.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "smallservices.h"
#include "sysconfiguration.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QApplication>
#include <QWidget>

#include <optional>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Fixed ids let rows put into the trees by hand name the same clients and projects as the database
// rows. A project added here is passed as its own parent as well.
const QString kAB = QStringLiteral("{82000000-0000-4000-8000-000000000002}");
const QString kMueller = QStringLiteral("{82000000-0000-4000-8000-000000000003}");
const QString kBeta = QStringLiteral("{83000000-0000-4000-8000-000000000003}");
const QString kGamma = QStringLiteral("{83000000-0000-4000-8000-000000000004}");
// Currencies are told apart by locale id, the value kept in currency_lcid. A row that merges
// several currencies carries -1 there instead of one of these.
constexpr int kEuro = 1031;
constexpr int kFranc = 2055;

// Fixture with two ways to look at a print. print() runs the whole path to a PDF file, which
// printedText() reads back as text. prepare() stops at the prepared pages, where single items can
// be asked for by object name, with their colours and font sizes. Both trees exist in each test,
// so a derived fixture can use the second one.
class ReportingPrint : public ReportingDbTest {
protected:
    // Runs once per test suite, before its first test. AnalyticsPrint inherits it, so a run of
    // both suites registers the functions twice in one process.
    static void SetUpTestSuite() { report::KLRegisterReportFunctions(); }

    // The database comes first, then the stored parameters and the report module, and last the
    // widgets that read from them. TearDown() takes them apart again.
    void SetUp() override
    {
        ReportingDbTest::SetUp();
        // A skip or fatal failure in the base only leaves the base's own SetUp(), so it has to be
        // asked for here. Without this the statements below would run on a database that was never
        // set up. TearDown() still runs after this return; tree and analytics are null then, which
        // delete accepts.
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString clients = QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, "
                                               "securitylevel) values (?, ?, 0, ?, 0)");
        // The name with an apostrophe is there on purpose: it would end a quoted string early if
        // it were pasted into an expression or a statement. Tests below expect it in print exactly
        // as written here.
        exec(clients, {kAB, QStringLiteral("A'B GmbH"), kEuro});
        exec(clients, {kMueller, QStringLiteral("Müller GmbH"), kFranc});
        const QString projects = QStringLiteral(
            "insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, accountmode, "
            "billingunit, priceperbillingunit, getpricefrom, securitylevel, lastchange) "
            "values (?, ?, ?, ?, 0, 2, 15, 100, 0, 0, :utcnow)");
        // The project's id fills both project_nr and parent_project_nr, which makes the project
        // the root of its own tree.
        exec(projects, {kBeta, kBeta, kAB, QStringLiteral("Beta")});
        exec(projects, {kGamma, kGamma, kMueller, QStringLiteral("Gamma")});
        // Both entries lie in March 2024, the month that the "this month" filter set below covers;
        // the file name test expects that period as 01032024-31032024.
        addEntry(20, kRpBernd, kBeta, rpAt(2024, 3, 5, 11, 0));
        addEntry(21, kRpAnna, kGamma, rpAt(2024, 3, 7, 11, 0));

        // the settings of the print dialog live in the user's parameters
        scopedStore.emplace(&store);
        // the output of the print dialog goes through the report module
        report::KLCreateReportModule();
        // Each test has its own temporary folder, so a PDF found in it can only come from that
        // test.
        out = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(out);

        form.resize(900, 500);
        // The form is the Qt parent, but TearDown() deletes the tree itself. A deleted child takes
        // itself off its parent's list, so the form does not delete it a second time.
        tree = new TqvKLTreeReporting(&form);
        tree->LookProvider = [] {
            TKLReportingLook look;
            // The rights and modules come from this provider and not from a logged-in user, so the
            // columns a test sees do not depend on user data.
            look.rights = {QString::fromUtf16(reportingrights::PricesVisible),
                           QString::fromUtf16(reportingrights::ReportPrint),
                           QString::fromUtf16(reportingrights::TimestampsView)};
            look.moduleClients = true;
            return look;
        };
        tree->resize(900, 500);
        tree->Initialize(0);
        // Visibility and account mode are opened up fully, so that only the period narrows what
        // Read() brings in. Tests that need a currency or client filter set it themselves.
        tree->SetVisibilitymode(klvmAll);
        tree->View.FilterAccountMode = klfamAll;
        tree->SetFilterDate(klfdDateThisMonth);
        analytics = new TqvKLTreeReportingAnalytics(&form);
        analytics->LookProvider = [] {
            TKLReportingLook look;
            // Beyond the rights of the first tree this one gets estimates and project items, since
            // the tests of the project analysis print those columns too.
            for (const char16_t *right : {reportingrights::PricesVisible, reportingrights::ReportPrint,
                                          reportingrights::TimestampsView, reportingrights::EstimatesVisible,
                                          reportingrights::ProjectItemsView})
                look.rights.insert(QString::fromUtf16(right));
            look.moduleClients = look.moduleProjectItems = true;
            return look;
        };
        analytics->resize(900, 500);
        analytics->Initialize(0);
        // Takes the place of the options dialog: it records which report asked and what was
        // offered, then lets the print go on, or stops it when cancelOptions is set. An empty
        // offeredName therefore proves that the print never got as far as the options.
        analytics->ReportOptionsOpener = [this](QWidget *, const QString &name, TKLReportOptions &options) {
            offeredName = name;
            offered = options;
            return !cancelOptions;
        };
        // The same recorder for the time-entry tree. Both trees write to the same two fields, so a
        // test that prints from both has to clear offeredName in between.
        tree->ReportOptionsOpener = [this](QWidget *, const QString &name, TKLReportOptions &options) {
            offeredName = name;
            offered = options;
            return !cancelOptions;
        };
        // the print dialog writes at once; a window that shows fails the test
        failOnWindow();
    }
    void TearDown() override
    {
        // Ends the window watch first: the timer still pending finds its token expired and returns
        // before it touches any member of the fixture.
        watching.reset();
        delete tree;
        delete analytics;
        report::KLFreeReportModule();
        // Released before the base is torn down and while the store it points to still lives,
        // since store is a member and outlasts this function.
        scopedStore.reset();
        ReportingDbTest::TearDown();
    }

    // Watches for windows while this test runs (the watch ends with it): the
    // options dialog answers "Abbrechen" when asked to, any other window fails
    // the test and is closed.
    void failOnWindow()
    {
        // A zero timer runs on the next pass of whatever event loop is active, also the nested
        // loop of a modal dialog. That is how this code gets control while the test itself is
        // blocked inside the dialog. The timer has no receiver object to cancel it, so the weak
        // pointer has to tell whether the fixture is still in use.
        QTimer::singleShot(0, [this, alive = std::weak_ptr<bool>(watching)] {
            if (alive.expired())
                return;
            if (QWidget *d = QApplication::activeModalWidget()) {
                // Both conditions are needed: the options dialog is expected only in a test that
                // set cancelInDialog. In any other test it is a failure like every other modal
                // window.
                if (auto *options = qobject_cast<TfrmReportOptions *>(d); options && cancelInDialog) {
                    // The title is read before reject(), because the dialog may be gone once its
                    // event loop returns.
                    optionsShown = options->cbReporttitle->currentText();
                    options->reject();
                } else {
                    // Adds a failure without throwing or leaving the test; closing the window then
                    // ends its event loop, so the run reports the class name instead of hanging.
                    ADD_FAILURE() << "a window showed: " << d->metaObject()->className();
                    d->close();
                }
            }
            // A single shot fires once, so each pass arms the next one. The chain ends at the
            // expired check above.
            failOnWindow();
        });
    }
    // The print dialog set to write PDF files into the folder at once.
    bool print() { return fileMode() && tree->Print(QString(), true); }
    // Returns true in all cases, so that it can stand in front of the print call with && and the
    // settings are in place before the print starts.
    bool fileMode()
    {
        // The configuration is shared by the whole process. It is created only if nobody did so
        // before, and the output settings below are written anew for each print.
        if (!KLConfiguration())
            KLConfigurationCreate();
        TConfiguration *c = KLConfiguration();
        c->DirectPrint = true;
        c->OutputMode = omFile;
        // For the tests only the folder of this path matters, because written() lists every PDF in
        // it whatever its name.
        c->OutputFile = out + QStringLiteral("/voriges.pdf");
        c->OutputShowPDF = false;
        return true;
    }
    // The project tree's print the same way.
    bool printAnalytics()
    {
        return fileMode() && analytics->Print(QString(), true);
    }
    // The PDFs the print dialog wrote into the folder.
    QStringList written() const { return QDir(out).entryList({QStringLiteral("*.pdf")}, QDir::Files); }
    // The text of the only PDF written, removed after reading.
    QString printedText()
    {
        // The checks here are EXPECT and not ASSERT, since ASSERT returns without a value and so
        // cannot be used in a function that returns a string. With no file or several, the caller
        // gets an empty text and its own searches fail as well.
        const QStringList files = written();
        EXPECT_EQ(files.size(), 1) << files.join(u',').toStdString();
        if (files.size() != 1)
            return QString();
        const QString file = QDir(out).filePath(files.first());
        // Only page 1 is read, so what a test looks for has to fit on the first page.
        const QString text = report::test::pdfPageText(file, 1, true);
        // Removing the file lets a test print again and still find exactly one PDF the next time.
        QFile::remove(file);
        return text;
    }
    static int count(const QString &text, const QString &word) { return int(text.count(word)); }

    // The report of the tree for the options it offers, prepared.
    const report::TKLPreparedReport &prepare() { return prepareOf(*tree); }
    template <typename Tree>
    const report::TKLPreparedReport &prepareOf(Tree &t)
    {
        // Uses the options just as the tree offers them, the same start that the options dialog
        // gets. Tests that want to change an option first call prepareWith() with their own copy.
        return prepareWith(t, t.PrintOptions());
    }
    // The same for the options given.
    template <typename Tree>
    const report::TKLPreparedReport &prepareWith(Tree &t, const TKLReportOptions &options)
    {
        // The old engine refers to the old report, so it has to go before the report is replaced.
        // The reference returned below belongs to the new engine and dies with the next prepare
        // call; a test must finish with one result before it asks for another.
        engine.reset();
        report = std::make_unique<report::TKLReport>();
        engine = std::make_unique<report::TKLReportEngine>(*report);
        QString error;
        // KLBuildReportingReport fills the report from the tree's input, Prepare() then lays it
        // out into pages. A failure in either is noted with its message, and the test goes on.
        EXPECT_TRUE(KLBuildReportingReport(*engine, t.PrintInput(options), &error)) << error.toStdString();
        EXPECT_TRUE(engine->Prepare(&error)) << error.toStdString();
        return engine->Prepared();
    }
    // The items drawn from the objects of that name on every page.
    QList<report::TKLPreparedItem> items(const report::TKLPreparedReport &prepared, const QString &object) const
    {
        // Goes through the pages in order and through the items in their order on the page, so the
        // index in the result follows the printed order: items(...)[1] is the second row's cell.
        QList<report::TKLPreparedItem> found;
        for (const report::TKLPreparedPage &page : prepared.pages)
            for (const report::TKLPreparedItem &item : page.items)
                if (item.kind == report::TKLPreparedKind::Text && item.objectName == object)
                    found << item;
        return found;
    }
    // The texts drawn from the objects of that name on every page.
    QStringList drawn(const report::TKLPreparedReport &prepared, const QString &object) const
    {
        // Same walk as items(), but the texts alone. A cell that prints nothing still adds an
        // empty string, so the list keeps one element per row.
        QStringList texts;
        for (const report::TKLPreparedPage &page : prepared.pages)
            for (const report::TKLPreparedItem &item : page.items)
                if (item.kind == report::TKLPreparedKind::Text && item.objectName == object)
                    texts << item.text;
        return texts;
    }

    QWidget form;
    TqvKLTreeReporting *tree = nullptr;
    TqvKLTreeReportingAnalytics *analytics = nullptr;
    QTemporaryDir dir;
    QString out;
    // Declared before scopedStore, which holds a pointer to it and is therefore destroyed first.
    TqvMemIniFile store;
    // Optional because the redirection must start only after the base has been set up and end
    // before it is torn down, not with the fixture's own construction and destruction.
    std::optional<ScopedKLUserParams> scopedStore;
    TKLReportOptions offered;
    QString offeredName;
    bool cancelOptions = false;
    // The real options dialog answers "Abbrechen"; the title it showed.
    bool cancelInDialog = false;
    // Only the lifetime counts, the value is never read: while this pointer holds the bool, the
    // timer chain of failOnWindow() goes on.
    std::shared_ptr<bool> watching = std::make_shared<bool>(true);
    QString optionsShown;
    std::unique_ptr<report::TKLReport> report;
    // Declared after report, so that it is destroyed before the report it refers to.
    std::unique_ptr<report::TKLReportEngine> engine;
};

TEST_F(ReportingPrint, GroupedByClientThePdfHoldsOneCaptionAndSubtotalPerClientAndTheTotalSaysWhereCurrenciesDiffer)
{
    // Needed only to read the PDF back, so its absence skips the test. The tests that look at
    // prepared pages run without it.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    tree->SetGroupBy(klgbrpClient);
    tree->SetSumUpMode(klsurpProject);
    ASSERT_TRUE(tree->Read());
    ASSERT_TRUE(print());
    EXPECT_EQ(offeredName, QStringLiteral("Reporttotals"));
    QString text = printedText();
    EXPECT_TRUE(text.contains(QStringLiteral("Reportsummen"))) << text.toStdString();
    // the captions in the tree's order, the apostrophe as typed
    const qsizetype ab = text.indexOf(QStringLiteral("A'B GmbH")), beta = text.indexOf(QStringLiteral("Beta")),
                    kunde = text.indexOf(QStringLiteral("Kunde [1]")), alpha = text.indexOf(QStringLiteral("Alpha")),
                    mueller = text.indexOf(QStringLiteral("Müller GmbH")), gamma = text.indexOf(QStringLiteral("Gamma"));
    // Checking only the first position against 0 is enough. A missing text gives -1, and as each
    // position must be greater than the one before, none of the later ones can be -1 either.
    EXPECT_TRUE(ab >= 0 && ab < beta && beta < kunde && kunde < alpha && alpha < mueller && mueller < gamma)
        << text.toStdString();
    // One subtotal per client: A'B GmbH, Kunde and Müller GmbH.
    EXPECT_EQ(count(text, QStringLiteral("Summe:")), 3) << text.toStdString();
    // euro and francs: the grand total of the minutes, no sum of the prices
    QString mixed;
    // The text keeps the columns apart with runs of blanks; simplified() reduces them to one, so
    // the amounts can be searched for within the line.
    for (const QString &line : text.split(u'\n'))
        if (line.contains(QStringLiteral("Gesamt:")))
            mixed = line.simplified();
    // Compared with the tree's own total and not with a fixed number, so print and screen have to
    // agree whatever entries the database holds.
    EXPECT_TRUE(mixed.contains(KLMinutesToTimeStringDecimal(tree->Totals.TotalMinutesNeeded, false, 2, 2)))
        << mixed.toStdString();
    EXPECT_TRUE(mixed.contains(QStringLiteral("Untersch.Währungen"))) << mixed.toStdString();

    // the euro rows alone: the total of every client's minutes
    tree->View.FilterCurrency = kEuro;
    // The filter takes effect only on reading, so the tree is read again before the second print.
    ASSERT_TRUE(tree->Read());
    ASSERT_TRUE(print());
    text = printedText();
    EXPECT_FALSE(text.contains(QStringLiteral("Gamma"))) << text.toStdString();
    // Müller GmbH had only the entry in francs and drops out, which leaves two groups with a
    // subtotal.
    EXPECT_EQ(count(text, QStringLiteral("Summe:")), 2) << text.toStdString();
    QString total;
    for (const QString &line : text.split(u'\n'))
        if (line.contains(QStringLiteral("Gesamt:")))
            total = line.simplified();
    // the minutes of the tree's footer, the euro amounts of its totals
    EXPECT_TRUE(total.contains(KLMinutesToTimeStringDecimal(tree->Totals.TotalMinutesNeeded, false, 2, 2))) << total.toStdString();
    EXPECT_TRUE(total.contains(FormatCurrencyLCID(kEuro, 2, true, tree->Totals.TotalPriceExtern.value)))
        << total.toStdString();
}

TEST_F(ReportingPrint, AMixedCurrencyRowLeavesItsGroupsAndTheTotalPriceToTheTextAndSumsTheMinutes)
{
    // rows grouped by employee: Anna's second row merges euro and francs
    // (currency -1), the others are in euro
    tree->SetGroupBy(klgbrpUser);
    tree->SetSumUpMode(klsurpUser);
    // Without the decimal option the minutes print as hours and minutes, the form that
    // KLMinutesToHourMinuteText gives in the checks below.
    tree->View.OptionsExt.exclude(kloerpDisplayTimesDecimal);
    // Makes row n with 30 * n minutes and a price of 50 * n, so each sum shows which rows went
    // into it. Row 2 has 60 minutes and 100, row 4 has 120 minutes and 200.
    const auto row = [this](int n, const QString &user, const QString &name, int currency) {
        TReportItemRec rec;
        rec.Nodetype = ntrpReportItem;
        rec.reportItem_nr = rpEntry(100 + n);
        rec.reportitemname = name;
        rec.user_nr = user;
        rec.username = name;
        rec.currency_lcid = currency;
        rec.TotalMinutesNeeded = 30 * n;
        // Amounts are held as whole numbers scaled by CurrencyScale, hence the factor here and in
        // the expected texts.
        rec.TotalPriceExtern = TKLCurrency{50 * n * CurrencyScale};
        return tree->AddItem(rec);
    };
    row(1, kRpAnna, QStringLiteral("Anna"), kEuro);
    PVirtualNode mixed = row(2, kRpAnna, QStringLiteral("Anna"), -1);
    row(3, kRpBernd, QStringLiteral("Bernd"), kEuro);
    row(4, kRpCarla, QStringLiteral("Carla"), kEuro);
    const report::TKLPreparedReport &prepared = prepare();
    EXPECT_EQ(drawn(prepared, QStringLiteral("memGroup")),
              (QStringList{QStringLiteral("Anna"), QStringLiteral("Bernd"), QStringLiteral("Carla")}));
    // every group sums its minutes; Anna's prices are in two currencies
    EXPECT_EQ(drawn(prepared, QStringLiteral("memGFFillerLeft")).size(), 3);
    // Anna has rows 1 and 2, 30 + 60 = 90 minutes: minutes have no currency, so the mixed row
    // counts here although it spoils her price. Bernd's row 3 also gives 90, Carla's row 4 gives
    // 120.
    EXPECT_EQ(drawn(prepared, QStringLiteral("memSubTotalMinutesNeeded")),
              (QStringList{KLMinutesToHourMinuteText(30 + 60), KLMinutesToHourMinuteText(90),
                           KLMinutesToHourMinuteText(120)}));
    // Only Anna's group loses its price. Bernd and Carla keep 50 * 3 = 150 and 50 * 4 = 200.
    EXPECT_EQ(drawn(prepared, QStringLiteral("memSubTotalExtern")),
              (QStringList{QStringLiteral("Untersch.Währungen"), FormatCurrencyLCID(kEuro, 2, true, 150 * CurrencyScale),
                           FormatCurrencyLCID(kEuro, 2, true, 200 * CurrencyScale)}));
    EXPECT_EQ(drawn(prepared, QStringLiteral("memFooterFillerLeft")), QStringList{QStringLiteral("Gesamt:")});
    EXPECT_EQ(drawn(prepared, QStringLiteral("memFooterTotalMinutesNeeded")),
              QStringList{KLMinutesToHourMinuteText(30 + 60 + 90 + 120)});
    EXPECT_EQ(drawn(prepared, QStringLiteral("memFooterTotalExtern")), QStringList{QStringLiteral("Untersch.Währungen")});

    // without that row every group and the whole evaluation have one currency
    tree->DeleteNode(mixed);
    // Replaces the engine, so the reference prepared from above must not be used from here on.
    const report::TKLPreparedReport &euro = prepare();
    EXPECT_EQ(drawn(euro, QStringLiteral("memGFFillerLeft")).size(), 3);
    EXPECT_EQ(drawn(euro, QStringLiteral("memFooterFillerLeft")), QStringList{QStringLiteral("Gesamt:")});
    // Rows 1, 3 and 4 remain: 30 + 90 + 120 = 240 minutes and, below, 50 + 150 + 200 = 400 in
    // euro.
    EXPECT_EQ(drawn(euro, QStringLiteral("memFooterTotalMinutesNeeded")),
              QStringList{KLMinutesToHourMinuteText(30 + 90 + 120)});
    EXPECT_EQ(drawn(euro, QStringLiteral("memFooterTotalExtern")),
              QStringList{FormatCurrencyLCID(kEuro, 2, true, (50 + 150 + 200) * CurrencyScale)});
}

TEST_F(ReportingPrint, GroupCaptionsFollowTheGrouping)
{
    // two rows of 12.03.2024 (week 11): one of the client "A'B GmbH" on
    // "Beta" with user field 1 "Nord", one without client or user field
    const auto rows = [this] {
        TReportItemRec a;
        a.Nodetype = ntrpReportItem;
        a.reportItem_nr = rpEntry(201);
        a.reportitemname = QStringLiteral("Zeile A");
        a.client_nr = kAB;
        a.clientname = QStringLiteral("A'B GmbH");
        a.project_nr = a.parent_project_nr = kBeta;
        a.projectname = a.mainprojectname = QStringLiteral("Beta");
        a.itemdate = TDateTime::fromQDateTime(rpAt(2024, 3, 12, 9, 0));
        a.userdefined[0] = QStringLiteral("Nord");
        a.location = QStringLiteral("Berlin");
        a.currency_lcid = kEuro;
        // Starts as a copy, so both rows share project, date and currency. Grouping by project,
        // month or week must thus give one caption, grouping by client, user field or place two.
        TReportItemRec b = a;
        b.reportItem_nr = rpEntry(202);
        b.reportitemname = QStringLiteral("Zeile B");
        // An id that belongs to no client of the database, together with the empty name: such a
        // row goes under the caption for rows without a client.
        b.client_nr = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
        b.clientname.clear();
        b.userdefined[0].clear();
        b.location.clear();
        tree->AddItem(a);
        tree->AddItem(b);
    };
    rows();
    // With numbers off the project caption is the bare name that the table below compares with.
    tree->View.OptionsExt.exclude(kloerpShowProjectNumbers);
    const struct {
        TqvKLTreeReportingGroupBy groupBy;
        QString masterClient;
        QStringList captions;
    } cases[] = {
        {klgbrpClient, QString(), {QStringLiteral("< ohne Kunde >"), QStringLiteral("A'B GmbH")}},
        // the client of the header is left out of the captions
        {klgbrpProject, kAB, {QStringLiteral("Beta")}},
        {klgbrpMonth, QString(), {QStringLiteral("März 2024")}},
        {klgbrpWeek, QString(), {QStringLiteral("KW11/2024")}},
        {klgbrpUserdef1, QString(), {QStringLiteral("< ohne Inhalt >"), QStringLiteral("Nord")}},
        {klgbrpLocation, QString(), {QStringLiteral("< Ohne Ort >"), QStringLiteral("Berlin")}},
        {klgbrpNone, QString(), {}},
    };
    for (const auto &c : cases) {
        // Names the grouping by its enum value in a failure message, since all cases share the
        // same check.
        SCOPED_TRACE(int(c.groupBy));
        tree->SetGroupBy(c.groupBy);
        tree->View.MasterClient_Nr = c.masterClient;
        const report::TKLPreparedReport &prepared = prepare();
        QStringList captions = drawn(prepared, QStringLiteral("memGroup"));
        // The check is about which captions come and in what order, not about how often each one
        // is drawn.
        captions.removeDuplicates();
        EXPECT_EQ(captions, c.captions);
    }
}

TEST_F(ReportingPrint, ColoursAndTheMunicipalCostCentrePrintWhenChosen)
{
    // grouped and summed up by project; a project in red (stored BGR 0x0000FF)
    // whose user field 2 holds the cost centre
    tree->SetGroupBy(klgbrpProject);
    tree->SetSumUpMode(klsurpProject);
    tree->View.OptionsExt.include(kloerpShowColorsGroupBy);
    tree->View.OptionsExt.include(kloerpShowColorsSumBy);
    TReportItemRec rec;
    rec.Nodetype = ntrpReportItem;
    rec.reportItem_nr = rpEntry(210);
    rec.reportitemname = rec.projectname = QStringLiteral("Beta");
    rec.project_nr = rec.parent_project_nr = kBeta;
    rec.client_nr = kAB;
    rec.clientname = QStringLiteral("A'B GmbH");
    rec.currency_lcid = kEuro;
    rec.project_color = 0x0000FF;
    // The array starts at 0, so index 1 is user field 2.
    rec.userdefined[1] = QStringLiteral("KST 4711");
    tree->AddItem(rec);

    KLSetCustomerVariant(1, true);
    TKLReportOptions options = tree->PrintOptions();
    // Parameter 0 holds the colours and is offered switched on, because the tree itself shows
    // colours here. Parameter 1 holds the cost centre and has a caption only under the customer
    // variant set above.
    EXPECT_TRUE(options.arrOptionalParameterValue[0].toBool());
    ASSERT_EQ(options.arrOptionalParameter[1], QStringLiteral("Kostenstelle der Gemeinde drucken"));
    prepareWith(*tree, options);
    // The variant is a global switch, so it is turned off again once the report is prepared;
    // otherwise later tests would see the second option as well.
    KLSetCustomerVariant(1, false);
    EXPECT_EQ(drawn(engine->Prepared(), QStringLiteral("memGroupUserdefined")), QStringList{QStringLiteral("KST 4711")});
    const QList<report::TKLPreparedItem> group = items(engine->Prepared(), QStringLiteral("memGroup"));
    // The size is asserted before the element is read, since an index outside the list is not
    // allowed.
    ASSERT_EQ(group.size(), 1);
    EXPECT_EQ(group[0].fill, QColor(Qt::red));
    const QList<report::TKLPreparedItem> name = items(engine->Prepared(), QStringLiteral("memItemname"));
    ASSERT_EQ(name.size(), 1);
    EXPECT_EQ(name[0].fill, QColor(Qt::red));

    // colours switched off in the options: the rows keep their shading
    options.arrOptionalParameterValue[0] = TVariant(false);
    // Switches off the cost centre too, so its text must be gone from the group header while the
    // colour of the row goes back to normal.
    options.arrOptionalParameterValue[1] = TVariant(false);
    prepareWith(*tree, options);
    EXPECT_TRUE(drawn(engine->Prepared(), QStringLiteral("memGroupUserdefined")).isEmpty());
    EXPECT_NE(items(engine->Prepared(), QStringLiteral("memItemname")).value(0).fill, QColor(Qt::red));
}

TEST_F(ReportingPrint, TheSmallFontPrintsHeadersRowsAndSumsInSixPoints)
{
    tree->SetGroupBy(klgbrpClient);
    ASSERT_TRUE(tree->Read());
    // The same report is prepared in both sizes, so the normal run shows that the six points come
    // from the option and not from the template.
    for (const TKLFRReportFontsize size : {rpfsNormal, rpfsSmall}) {
        SCOPED_TRACE(int(size));
        TKLReportOptions options = tree->PrintOptions();
        options.fontsize = size;
        prepareWith(*tree, options);
        // normal: the sizes of the template's column styles; small: 6 points
        const TKLColumnFontSizes sizes = ReportGetColumnFontSizes(*report, rpfsNormal);
        // Pairs a printed object with the size its column style has in the normal run; the small
        // run ignores that number. Header style applies to captions and subtotals, data style to
        // cells of the rows.
        const struct {
            const char *object;
            double normal;
        } texts[] = {{"memLabelItemname", sizes.header},
                     {"memSubTotalMinutesNeeded", sizes.header},
                     {"memItemname", sizes.data},
                     {"memTotalMinutesNeeded", sizes.data}};
        for (const auto &t : texts) {
            const QList<report::TKLPreparedItem> found = items(engine->Prepared(), QString::fromLatin1(t.object));
            ASSERT_FALSE(found.isEmpty()) << t.object;
            EXPECT_DOUBLE_EQ(found.first().font.size, size == rpfsSmall ? 6.0 : t.normal) << t.object;
        }
    }
}

TEST_F(ReportingPrint, TheFileNameNamesTheMasterClientAndThePeriodAndIsEmptyWithoutFilters)
{
    // With client numbers on, the number could become part of the client's text; without them the
    // file name holds the name alone.
    tree->View.OptionsExt.exclude(kloerpShowClientNumbers);
    tree->SetMasterClient_Nr(kMueller);
    tree->SetGroupBy(klgbrpProject);
    ASSERT_TRUE(tree->Read());
    offered = tree->PrintOptions();
    const TKLReportingPrintInput input = tree->PrintInput(offered);
    // Client, underscore, then first and last day of the period as day, month and year without
    // dots: 01.03.2024 to 31.03.2024 gives 01032024-31032024.
    EXPECT_EQ(KLReportingPrintFileName(input.header), QStringLiteral("Müller GmbH_01032024-31032024"));
    EXPECT_EQ(input.header.client_nr, kMueller);
    // what the options offered: the client and the period, no employee or project line
    EXPECT_EQ(offered.reporttitle, QStringLiteral("Reportsummen"));
    EXPECT_EQ(offered.orientation, poLandscape);
    EXPECT_TRUE(offered.canchangefontsize);
    EXPECT_FALSE(offered.hideshowheaderclientname);
    // True hides the choice for a header line. Neither an employee nor a project is filtered, so
    // there is nothing to print in those two lines.
    EXPECT_TRUE(offered.hideshowheaderusername);
    EXPECT_TRUE(offered.hideshowheaderprojectname);
    EXPECT_FALSE(offered.hideshowheaderdaterange);
    EXPECT_EQ(offered.arrOptionalParameter[0], QStringLiteral("Kunden-/Projektfarben drucken"));
    // The second option belongs to the customer variant, which is off here, so its caption stays
    // empty.
    EXPECT_TRUE(offered.arrOptionalParameter[1].isEmpty());

    tree->SetMasterClient_Nr(QString());
    tree->SetFilterDate(klfdDateAll);
    ASSERT_TRUE(tree->Read());
    // With neither client nor period the header has nothing to name the file after, and the result
    // is empty rather than a lone separator.
    EXPECT_TRUE(KLReportingPrintFileName(tree->PrintInput(tree->PrintOptions()).header).isEmpty());
}

TEST_F(ReportingPrint, NoRowsShowNothingAndCancelledOptionsPrintNothing)
{
    // nothing read yet: no options dialog either
    EXPECT_FALSE(print());
    EXPECT_TRUE(offeredName.isEmpty());
    // From here on the tree has rows, so the next print reaches the options and stops only because
    // they are cancelled.
    ASSERT_TRUE(tree->Read());
    cancelOptions = true;
    EXPECT_FALSE(print());
    EXPECT_EQ(offeredName, QStringLiteral("Reporttotals"));
    EXPECT_TRUE(written().isEmpty());
    // the options dialog itself, cancelled
    tree->ReportOptionsOpener = nullptr;
    // With no opener set, the tree shows its real dialog, which blocks in print(). The window
    // watch then reads the title and rejects it, so this flag has to be set before the call.
    cancelInDialog = true;
    EXPECT_FALSE(print());
    EXPECT_EQ(optionsShown, QStringLiteral("Reportsummen"));
    EXPECT_TRUE(written().isEmpty());
}

TEST_F(ReportingPrint, CtrlPInEitherTreePrintsItsEvaluationUnlessReadOnly)
{
    // Both trees need rows, because an empty one stops before the options and offeredName would
    // stay empty for the wrong reason.
    ASSERT_TRUE(tree->Read());
    ASSERT_TRUE(analytics->Read());
    // Sets the output once without printing; the key presses below call the print themselves and
    // not through print().
    ASSERT_TRUE(fileMode());
    const struct {
        TqvKLCustomTree *list;
        const char *reportName;
    } cases[] = {{tree, "Reporttotals"}, {analytics, "ProjectAnalytics"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reportName);
        // Ctrl+P alone prints; P and Ctrl+Shift+P do nothing
        offeredName.clear();
        // The two wrong key combinations come first, while offeredName is empty, so that anything
        // they started would show.
        keyClick(c.list, Qt::Key_P);
        keyClick(c.list, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(offeredName.isEmpty());
        keyClick(c.list, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(offeredName, QString::fromLatin1(c.reportName));
        EXPECT_EQ(written().size(), 1);
        // The next case counts the files again and expects one, so this case has to leave the
        // folder empty.
        for (const QString &f : written())
            QFile::remove(QDir(out).filePath(f));
        // a read-only tree takes no Ctrl+P
        offeredName.clear();
        // Set after the successful print on the same tree, so the missing print can come only from
        // the read-only state.
        c.list->SetReadOnly(true);
        keyClick(c.list, Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(offeredName.isEmpty());
        EXPECT_TRUE(written().isEmpty());
        c.list->SetReadOnly(false);
    }
}

// ---- the project analysis

// A row of the project analysis in the system's currency (amounts in whole units).
TReportItemAnalyticsRec analyticsRow(int n, const QString &client_nr, const QString &client, const QString &name,
                                     int flatrate, int intern, int profit, int currency)
{
    TReportItemAnalyticsRec r;
    r.Nodetype = ntrpaReportItem;
    // Entry ids start at 300 and project ids at 400, so rows with different n never share an id
    // and do not merge into one project.
    r.reportitem_nr = rpEntry(300 + n);
    r.reportitemname = name;
    r.project_nr = r.parent_project_nr = rpEntry(400 + n);
    r.projectname = name;
    r.client_nr = client_nr;
    r.clientname = client;
    // Both currency fields and both flags start out equal. A test for mixed currencies changes
    // just the flag or field it is about.
    r.currency_lcid = r.currency_lcid_projectitems = currency;
    r.issamecurrency = r.issamecurrency_projectitems = true;
    r.FlatratePrice = TKLCurrency{flatrate * CurrencyScale};
    r.TotalPriceIntern = TKLCurrency{intern * CurrencyScale};
    // The price to the client is cost plus profit, so a loss lowers it: 900 and -800 give 100.
    r.TotalPriceExtern = TKLCurrency{(intern + profit) * CurrencyScale};
    r.TotalPriceProfit = TKLCurrency{profit * CurrencyScale};
    // Profit in percent of the client's price, in whole numbers: 700 of 1000 is 70, 200 of 300 is
    // 66 with the rest cut off, and -800 of 100 is -800. A price of 0 would divide by zero and
    // counts as 0 percent.
    r.TotalPriceProfitPercentage = intern + profit != 0 ? profit * 100 / (intern + profit) : 0;
    r.TotalMinutesNeeded = 60 * n;
    return r;
}

// Uses the second tree of ReportingPrint with rows made by analyticsRow() and no reading from the
// database, so every printed sum can be worked out from the numbers in SetUp().
class AnalyticsPrint : public ReportingPrint {
protected:
    void SetUp() override
    {
        ReportingPrint::SetUp();
        // The check in the parent only left the parent's SetUp(). Without this one the code below
        // would use a null analytics pointer.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The rows are to be in the system's own currency; the euro stands in when no system
        // configuration is loaded.
        const int euro = KLSysConfiguration() ? KLSysConfiguration()->currency_lcid : kEuro;
        analytics->SetGroupBy(klgbrpaClient);
        analytics->SetSumUpMode(klrpasuProject);
        // A'B GmbH: a flat-rate project at a profit and an hourly one at a
        // loss that turns the client's sum negative; Kunde: one project at a profit
        analytics->AddItem(analyticsRow(1, kAB, QStringLiteral("A'B GmbH"), QStringLiteral("Pauschalprojekt"), 1000,
                                        300, 700, euro));
        // Cost 900 and profit -800, which outweighs the 700 of the first row: the client's profit
        // is -100.
        analytics->AddItem(analyticsRow(2, kAB, QStringLiteral("A'B GmbH"), QStringLiteral("Stundenprojekt"), 0, 900,
                                        -800, euro));
        analytics->AddItem(analyticsRow(3, kRpKunde, QStringLiteral("Kunde"), QStringLiteral("Alpha"), 0, 100, 200,
                                        euro));
        // The tree's total row, put in by hand like the others because nothing is read. Both flags
        // say that the totals are in one currency.
        TReportItemAnalyticsRec footer;
        footer.Nodetype = ntrpaFooter;
        footer.issamecurrency = footer.issamecurrency_projectitems = true;
        analytics->AddItem(footer);
        // the columns of a page's width
        for (int c = 0; c < analytics->ColumnCount(); ++c)
            analytics->SetColumnVisible(c, true);
        // All columns were just made visible; these three are taken out again to fit the page.
        // Tests that need one of them call show() themselves.
        show(klrpaTotalPriceProjectItems, false);
        show(klrpaMinutesEstimated, false);
        show(klrpaProgress, false);
    }
    void show(TqvKLTreeReportingAnalysisColumn column, bool visible)
    {
        // The enum names a column by meaning, the tree wants its position, so the index has to be
        // looked up.
        analytics->SetColumnVisible(KLReportingAnalyticsColumnIndex(column), visible);
    }
};

TEST_F(AnalyticsPrint, ThePdfHoldsTheTitleACaptionPerClientTheRowsInTreeOrderAndTheTotal)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_TRUE(printAnalytics());
    EXPECT_EQ(offeredName, QStringLiteral("ProjectAnalytics"));
    EXPECT_EQ(offered.reporttitle, QStringLiteral("Gewinn/Verlust"));
    EXPECT_TRUE(offered.arrOptionalParameterValue[0].toBool());
    const QString text = printedText();
    EXPECT_TRUE(text.contains(QStringLiteral("Gewinn/Verlust"))) << text.toStdString();
    // The client is searched for with the line break after it, so that only a line ending in
    // "Kunde" counts as the caption and not the word in the middle of some other line.
    const qsizetype ab = text.indexOf(QStringLiteral("A'B GmbH")), flat = text.indexOf(QStringLiteral("Pauschalprojekt")),
                    hourly = text.indexOf(QStringLiteral("Stundenprojekt")),
                    kunde = text.indexOf(QStringLiteral("Kunde\n")), alpha = text.indexOf(QStringLiteral("Alpha"));
    EXPECT_TRUE(ab >= 0 && ab < flat && flat < hourly && hourly < kunde && kunde < alpha) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Summe:")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Gesamt:")), 1) << text.toStdString();
    // The caption of the estimates is printed in its short form.
    EXPECT_TRUE(text.contains(QStringLiteral("Preisschätz."))) << text.toStdString();
}

TEST_F(AnalyticsPrint, ANegativeProfitAndANegativeGroupSubtotalAreMaroonAndAZeroFlatRateIsEmpty)
{
    const report::TKLPreparedReport &prepared = prepareOf(*analytics);
    const QColor maroon(0x80, 0x00, 0x00);
    const QList<report::TKLPreparedItem> profits = items(prepared, QStringLiteral("memTotalPriceProfit"));
    // One item per row in tree order: 700, -800 and 200, so only the middle one is a loss.
    ASSERT_EQ(profits.size(), 3);
    EXPECT_EQ(profits[0].font.color, QColor(Qt::black));
    EXPECT_EQ(profits[1].font.color, maroon) << profits[1].text.toStdString();
    EXPECT_EQ(profits[2].font.color, QColor(Qt::black));
    const QList<report::TKLPreparedItem> percent = items(prepared, QStringLiteral("memProfitPercentage"));
    ASSERT_EQ(percent.size(), 3);
    EXPECT_EQ(percent[1].font.color, maroon);
    // A'B GmbH: 700 - 800 = -100; Kunde: 200
    const QList<report::TKLPreparedItem> subtotals = items(prepared, QStringLiteral("memSubTotalPriceProfit"));
    ASSERT_EQ(subtotals.size(), 2);
    EXPECT_EQ(subtotals[0].font.color, maroon) << subtotals[0].text.toStdString();
    // The amount is checked as well as the colour, to show that the subtotal really adds both
    // projects: 700 - 800.
    EXPECT_TRUE(subtotals[0].text.contains(QStringLiteral("-100,00"))) << subtotals[0].text.toStdString();
    EXPECT_EQ(subtotals[1].font.color, QColor(Qt::black));
    // the flat rate of 0 prints nothing
    const QStringList flat = drawn(prepared, QStringLiteral("memTotalPriceFlatrate"));
    // Three items for three rows: the cell without a flat rate is still there, only with an empty
    // text.
    ASSERT_EQ(flat.size(), 3);
    EXPECT_TRUE(flat[0].contains(QStringLiteral("1.000,00"))) << flat[0].toStdString();
    EXPECT_TRUE(flat[1].isEmpty()) << flat[1].toStdString();
    // the caption of the apostrophe client as typed
    EXPECT_EQ(drawn(prepared, QStringLiteral("memGroup")),
              (QStringList{QStringLiteral("A'B GmbH"), QStringLiteral("Kunde")}));
}

TEST_F(AnalyticsPrint, MixedCurrenciesOfARowShowTheTextInItsCellsAndInTheSumsOfThoseCurrencies)
{
    TReportItemAnalyticsRec mixed = analyticsRow(4, kMueller, QStringLiteral("Müller GmbH"), QStringLiteral("Gamma"),
                                                 0, 100, 50, kEuro);
    // Only the project items are in another currency. The profit depends on them and loses its
    // amount too, while the employees' cost keeps its sum.
    mixed.issamecurrency_projectitems = false;
    // Added after the footer row of SetUp(), yet it prints with the other rows, as the last one;
    // the checks below rely on last().
    analytics->AddItem(mixed);
    // Trades the estimates for the project items, so the number of printed columns stays the same.
    show(klrpaTotalPriceEstimated, false);
    show(klrpaTotalPriceProjectItems, true);
    const report::TKLPreparedReport &prepared = prepareOf(*analytics);
    const QStringList profits = drawn(prepared, QStringLiteral("memTotalPriceProfit"));
    ASSERT_EQ(profits.size(), 4);
    EXPECT_EQ(profits.last(), QStringLiteral("Untersch.Währungen"));
    EXPECT_EQ(drawn(prepared, QStringLiteral("memProfitPercentage")).last(), QStringLiteral("Untersch.Währungen"));
    EXPECT_EQ(drawn(prepared, QStringLiteral("memTotalPriceProjectItems")).last(), QStringLiteral("Untersch.Währungen"));
    // every group sums: Müller's project items and profit are in several
    // currencies, its employees' cost in the system's one
    EXPECT_EQ(drawn(prepared, QStringLiteral("memGFFillerLeft")).size(), 3);
    // This local list hides the fixture's items() for the rest of the test, so only drawn() is
    // used after it.
    const QStringList items = drawn(prepared, QStringLiteral("memSubTotalPriceProjectItems"));
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.last(), QStringLiteral("Untersch.Währungen"));
    EXPECT_EQ(drawn(prepared, QStringLiteral("memSubTotalPriceProfit")).last(), QStringLiteral("Untersch.Währungen"));
    EXPECT_EQ(drawn(prepared, QStringLiteral("memSubTotalIntern")).last(), FormatCurrencyLCID(kEuro, 2, true, 100 * CurrencyScale));
    // and so does the total over all of them
    EXPECT_EQ(drawn(prepared, QStringLiteral("memFooterTotalPriceProfit")), QStringList{QStringLiteral("Untersch.Währungen")});
    // The costs of all four rows, 300 + 900 + 100 + 100 = 1400, with the mixed row included.
    EXPECT_EQ(drawn(prepared, QStringLiteral("memFooterTotalIntern")),
              QStringList{FormatCurrencyLCID(kEuro, 2, true, (300 + 900 + 100 + 100) * CurrencyScale)});
}

TEST_F(AnalyticsPrint, ARowOfEntriesInEuroAndFrancsPrintsNoAmountOfItsOwnAsEuros)
{
    // the entries of one project in two currencies: the row's currency is -1
    TReportItemAnalyticsRec both = analyticsRow(5, kMueller, QStringLiteral("Müller GmbH"), QStringLiteral("Delta"),
                                                0, 100, 50, kEuro);
    both.currency_lcid = -1;
    both.issamecurrency = false;
    // The estimate gets an amount of its own, because an empty cell would not show whether the
    // mixed currency is respected.
    both.TotalPriceEstimated = both.TotalPriceEstimatedTask = TKLCurrency{90 * CurrencyScale};
    analytics->AddItem(both);
    const report::TKLPreparedReport &prepared = prepareOf(*analytics);
    // All three cells depend on the currency of the entries, so the text has to stand in each
    // instead of a number such as 150 in euro.
    for (const char *object : {"memTotalPriceExtern", "memTotalPriceEstimated", "memTotalPriceProfit"}) {
        const QStringList texts = drawn(prepared, QString::fromLatin1(object));
        ASSERT_FALSE(texts.isEmpty()) << object;
        EXPECT_EQ(texts.last(), QStringLiteral("Untersch.Währungen")) << object;
    }
    // its employees' cost is in the system's currency
    EXPECT_EQ(drawn(prepared, QStringLiteral("memTotalPriceIntern")).last(),
              FormatCurrencyLCID(kEuro, 2, true, 100 * CurrencyScale));
}

// Every column of the project analysis on the landscape page: the name
// column stays readable (never narrower than 4 cm), no caption passes the
// page or turns red, no warning comes, and the subtotals and the total print.
TEST_F(AnalyticsPrint, WithEveryColumnTheNameStaysReadableAndEveryColumnAndSumIsOnThePage)
{
    // Brings back the three columns that SetUp() hid, which makes this the widest table the tree
    // can ask for.
    for (int c = 0; c < analytics->ColumnCount(); ++c)
        analytics->SetColumnVisible(c, true);
    // Takes the messages that would otherwise go to the user, so the test can check at the end
    // that none came.
    auto notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped(notifier);
    const report::TKLPreparedReport &prepared = prepareOf(*analytics);
    ASSERT_FALSE(prepared.pages.isEmpty());
    // Positions and widths are measured on the report's own page, not on the prepared ones: the
    // column layout is fixed there before any row is printed.
    const report::TKLPage *page = ReportFindPage1(*report);
    ASSERT_NE(page, nullptr);
    const double right = page->PrintableSize().width();
    const report::TKLReportObject *name = report->FindObject(QStringLiteral("memItemname"));
    ASSERT_NE(name, nullptr);
    // The width is divided by the units of one centimetre; the small allowance covers rounding.
    EXPECT_GE(name->width / KLReportCm, 4.0 - 0.01);
    int labels = 0;
    for (const auto &band : page->bands())
        if (band->type() == report::TKLBandType::ColumnHeader)
            for (const auto &object : band->objects()) {
                ++labels;
                // The right edge has an allowance of half a unit, since the widths are fractions
                // that are added up from left to right.
                EXPECT_LE(object->left + object->width, right + 0.5) << object->name.toStdString();
                EXPECT_GE(object->left, 0) << object->name.toStdString();
            }
    // One caption for each column of the tree, so no column was dropped to make the others fit.
    EXPECT_EQ(labels, analytics->ColumnCount());
    for (const report::TKLPreparedPage &p : prepared.pages)
        for (const report::TKLPreparedItem &item : p.items)
            if (item.objectName.startsWith(QStringLiteral("memLabel")))
                EXPECT_NE(item.font.color, QColor(Qt::red)) << item.objectName.toStdString();
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_EQ(drawn(prepared, QStringLiteral("memGFFillerLeft")).size(), 2);
    EXPECT_EQ(drawn(prepared, QStringLiteral("memFooterFillerLeft")), QStringList{QStringLiteral("Gesamt:")});
    EXPECT_EQ(drawn(prepared, QStringLiteral("memFooterTotalMinutesNeeded")).size(), 1);
}

TEST_F(AnalyticsPrint, NoRowsShowNothingAndCancelledOptionsPrintNothing)
{
    // The rows of SetUp() are there, so this part shows cancelling; only after Clear() below does
    // the same call stop for want of rows.
    cancelOptions = true;
    EXPECT_FALSE(printAnalytics());
    EXPECT_EQ(offeredName, QStringLiteral("ProjectAnalytics"));
    EXPECT_TRUE(written().isEmpty());
    // Emptied so that the last check can tell that the options were not offered a second time.
    offeredName.clear();
    analytics->Clear();
    cancelOptions = false;
    EXPECT_FALSE(printAnalytics());
    EXPECT_TRUE(offeredName.isEmpty());
    EXPECT_TRUE(written().isEmpty());
}

} // namespace
} // namespace kl::test
