// A user's project report template on every server: its query reads the
// selected client's projects through the bound key and date variables (a key
// that is no GUID reads nothing), and the print dialog decides the result;
// the PDF it writes is read back by pdftotext.
#include "kl_projectreportprint.h"

#include "../../model/klentities_testkit.h"
#include "../engine/reportlistfixture.h"
#include "../engine/reportpdftools.h"
#include "configuration.h"
#include "guidtext.h"
#include "kl_frmprint.h"
#include "kl_modalinput.h"
#include "kl_registry.h"
#include "kl_reportengine.h"
#include "kl_reportfile.h"
#include "kl_reporttools.h"
#include "kl_testfixturedb.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "sysconfiguration.h"

#include <QApplication>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::report;

namespace projectreportprinttest {

using kl::test::testKey;

// The client kBau has the projects kHaus and kDach, kAlt has kLager alone. A query that ignored
// the client would show "Lager" among the rows of kBau.
const QString kBau = testKey(801);
const QString kAlt = testKey(802);
const QString kHaus = testKey(811);
const QString kDach = testKey(812);
const QString kLager = testKey(813);

class ProjectReportPrintDb : public kl::test::PinnedFixtureDbTest {
protected:
    // The clock stands at 14 March 2024, 10:00. The expected rows and the printed "ab 14.03.2024"
    // depend on that day.
    ProjectReportPrintDb() : PinnedFixtureDbTest(QStringLiteral("projectreport"), kl::test::localAt(2024, 3, 14, 10)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skipped or failed base SetUp() returns here as if nothing had happened, so it is asked
        // before anything is created.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(folder.isValid());
        QDir().mkpath(reportFolder());
        QDir().mkpath(outFolder());
        // The tests name their templates without a folder, and this is where they are looked up.
        KLSysConfiguration()->ReportPath = reportFolder();
        KLSysConfiguration()->ReportPathNotFound = false;
        // KLConfiguration() is used from here on, so the object must be created first; the report
        // module comes after it and after the parameter store.
        KLConfigurationCreate();
        ASSERT_NE(KLConfiguration(), nullptr);
        scopedStore = std::make_unique<ScopedKLUserParams>(&store);
        KLCreateReportModule();
        KLConfiguration()->OutputMode = omFile;
        // Stands for the target of an earlier print. The dialog must not offer it again but
        // propose a name made from the report's title.
        KLConfiguration()->OutputFile = outFolder() + QStringLiteral("/voriges.pdf");
        KLConfiguration()->OutputShowPDF = false;
        KLConfiguration()->DirectPrint = false;
        notifier->messages.clear();
    }
    void TearDown() override
    {
        // Takes down in the reverse order of SetUp(): the module, then the parameter store, then
        // the configuration. GoogleTest calls this after a skipped SetUp() too; scopedStore is
        // still empty then, and reset() does nothing.
        KLFreeReportModule();
        scopedStore.reset();
        KLConfigurationFree();
        PinnedFixtureDbTest::TearDown();
    }

    // Returns false if the schema or any of the inserts failed, so no test works on half the rows.
    bool build() override
    {
        if (!buildFullSchema())
            return false;
        const QString clients = QStringLiteral("insert into clients (client_nr, clientname) values (?, ?)");
        exec(clients, {kBau, QStringLiteral("Bau GmbH")});
        exec(clients, {kAlt, QStringLiteral("Altbau KG")});
        const QString projects = QStringLiteral("insert into projects (project_nr, projectname, client_nr, "
                                                "parent_project_nr, startdate) values (?, ?, ?, ?, ?)");
        const auto day = [](int month, int d) { return QDateTime(QDate(2024, month, d), QTime(0, 0)); };
        // The start dates lie on both sides of the pinned day: Haus on 1 March before it, Dach on
        // 2 May after it. A project without a parent carries its own key as parent_project_nr, as
        // Haus and Lager do.
        exec(projects, {kHaus, QStringLiteral("Haus"), kBau, kHaus, day(3, 1)});
        exec(projects, {kDach, QStringLiteral("Dach"), kBau, kHaus, day(5, 2)});
        exec(projects, {kLager, QStringLiteral("Lager"), kAlt, kLager, day(3, 2)});
        return !HasFailure();
    }

    QString reportFolder() const { return folder.filePath(QStringLiteral("berichte")); }
    QString outFolder() const { return folder.filePath(QStringLiteral("out")); }

    // A template listing the projects its query reads, with the parameters
    // bound to the named variables.
    QString writeTemplate(const QString &name, const QString &sql, const QMap<QString, QString> &parameters,
                          const QString &mustFill = QString())
    {
        kl::report::test::ListReport list;
        list.report.name = QStringLiteral("Projekte des Kunden");
        // The variables are declared empty, and loading the report for a call fills them. The
        // memos below print two of them.
        for (const QString &variable : {QStringLiteral("user_nr"), QStringLiteral("client_nr"),
                                        QStringLiteral("date_start"), QStringLiteral("date_end"),
                                        QStringLiteral("date_start_text")})
            list.report.SetVariable(variable, QString());
        // The value is an expression, so the name in it needs quotes of its own: 'client_nr'
        // yields the text client_nr. It names the variable without which the report is not to be
        // printed.
        if (!mustFill.isEmpty())
            list.report.SetVariable(QStringLiteral("MustFill"), mustFill, TKLVariableKind::Expression);
        const double cm = kl::report::test::kOneCm;
        kl::report::test::addMemo(list.header, QStringLiteral("memFrom"), QStringLiteral("ab [date_start_text]"), 0, cm,
                                  10 * cm);
        kl::report::test::addMemo(list.columns, QStringLiteral("memUser"), QStringLiteral("MA [user_nr]"), 0, cm,
                                  9 * cm, 10 * cm);
        TKLDataSetDef def;
        def.name = QStringLiteral("sqlquery");
        def.kind = TKLDataSetKind::Query;
        def.sql = sql;
        // Maps each placeholder of the statement to the variable that supplies its value, for
        // example from_day to date_start. The names may differ, and the values are bound rather
        // than written into the SQL.
        def.parameters = parameters;
        list.report.dataSets << def;
        const QString file = QDir(reportFolder()).filePath(name);
        QString error;
        EXPECT_TRUE(KLReportSaveToFile(list.report, file, &error)) << error.toStdString();
        return file;
    }
    QString clientTemplate()
    {
        return writeTemplate(QStringLiteral("Projekte.klr"),
                             QStringLiteral("select p.projectname as text from projects p "
                                            "where p.client_nr = :client_nr order by p.projectname"),
                             {{QStringLiteral("client_nr"), QStringLiteral("client_nr")}},
                             QStringLiteral("'client_nr'"));
    }

    // Declared before scopedStore, which points to it: members are destroyed in reverse order, so
    // the guard goes first. registry and scopedRegistry follow the same rule, and the settings
    // written during a test stay in memory.
    TqvMemIniFile store;
    std::unique_ptr<ScopedKLUserParams> scopedStore;
    std::shared_ptr<MemoryRegistryStore> registry = std::make_shared<MemoryRegistryStore>();
    ScopedRegistryStore scopedRegistry{registry};
    QTemporaryDir folder;
};

} // namespace projectreportprinttest

using namespace projectreportprinttest;

TEST_F(ProjectReportPrintDb, TheTemplatesQueryReadsTheSelectionThroughBoundVariables)
{
    const QString file = writeTemplate(
        QStringLiteral("Zeitraum.klr"),
        QStringLiteral("select p.projectname as text from projects p where p.client_nr = :client_nr "
                       "and p.startdate >= :from_day and p.startdate <= :till_day order by p.projectname"),
        {{QStringLiteral("client_nr"), QStringLiteral("client_nr")},
         {QStringLiteral("from_day"), QStringLiteral("date_start")},
         {QStringLiteral("till_day"), QStringLiteral("date_end")}});
    // A reference date of 1.0 stands for today and 0 for no limit. From 14 March on only Dach
    // remains, in March only Haus, and without dates both. If the odd keys were pasted into the
    // SQL text, their "or" part would let in projects of other clients.
    struct Case {
        QString client;
        TDateTime reference, end;
        QStringList rows;
    } cases[] = {
        // today without an end: from 14.03.2024 on
        {kBau, 1.0, 0, {QStringLiteral("Dach")}},
        {kBau, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {QStringLiteral("Haus")}},
        {kBau, 0, 0, {QStringLiteral("Dach"), QStringLiteral("Haus")}},
        {kAlt, 0, 0, {QStringLiteral("Lager")}},
        // a key that is no GUID is only a value, and counts as none
        {kBau + QStringLiteral("' or '1'='1"), 0, 0, {}},
        {QStringLiteral("x' or '1'='1"), 0, 0, {}},
    };
    for (const Case &c : cases) {
        TKLProjectReportCall call;
        call.templateFile = QStringLiteral("Zeitraum.klr");
        call.client_nr = c.client;
        call.referenceDate = c.reference;
        call.endDate = c.end;
        TKLReport report;
        QString loaded;
        // prrPrinted here only means that the template was found and filled; nothing has been
        // printed yet.
        ASSERT_EQ(KLProjectReportLoad(report, call, &loaded), prrPrinted) << c.client.toStdString();
        EXPECT_EQ(loaded, file);
        TKLReportEngine engine(report);
        QString error;
        ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
        // a report without rows prints no page
        const auto &pages = engine.Prepared().pages;
        // A key that matches nothing gives no page at all, so pages[0] may only be read after this
        // check.
        const QStringList rows = pages.isEmpty() ? QStringList()
                                                 : kl::report::test::bandTexts(pages[0], QStringLiteral("MasterData"));
        EXPECT_EQ(rows, c.rows)
            << c.client.toStdString() << " " << double(c.reference);
    }
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(ProjectReportPrintDb, ThePrintDialogConfirmedWritesTheClientsProjectsAndCancelledPrintsNothing)
{
    if (kl::report::test::tool("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext missing";
    clientTemplate();
    const QString pdf = outFolder() + QStringLiteral("/Projekte.pdf");
    // The cancelled print has to come first. Both cases use the same file, and after the confirmed
    // one it would exist.
    struct Case {
        bool confirm;
        int result;
    } cases[] = {{false, prrCancelled}, {true, prrPrinted}};
    for (const Case &c : cases) {
        QString title, proposed;
        bool shown = false;
        int mode = -1;
        // Set up before the print is started, since PrintProjectReport() does not return while its
        // dialog is open. The handler works inside that call, so its references to the variables
        // above stay valid.
        kl::test::whenModal([&](QWidget *dialog) {
            auto *form = qobject_cast<TFrmPrint *>(dialog);
            ASSERT_NE(form, nullptr) << dialog->objectName().toStdString();
            shown = true;
            title = form->ReportTitle();
            // Read before the name is replaced below, as the proposal is part of what is tested.
            proposed = QFileInfo(form->edFilename->text()).fileName();
            if (!c.confirm) {
                form->btnCancel->click();
                return;
            }
            form->edFilename->setText(pdf);
            if (QAbstractButton *file = form->bgOutput->button(pmFile))
                file->click();
            mode = form->Mode();
            form->btnPrintClick();
        });
        EXPECT_EQ(PrintProjectReport(nullptr, QStringLiteral("Projekte.klr"), true, QString(), kBau, kHaus, kHaus,
                                     1.0, 0, 0, 0),
                  c.result);
        // Without this a print that never opened the dialog would show up only as an empty title.
        EXPECT_TRUE(shown);
        EXPECT_EQ(title, QStringLiteral("Projekte des Kunden"));
        EXPECT_EQ(proposed, QStringLiteral("Projekte des Kunden.pdf"));
        EXPECT_EQ(QFile::exists(pdf), c.confirm);
        if (c.confirm)
            EXPECT_EQ(mode, int(pmFile));
    }
    // The file left by the confirmed case. Haus and Dach belong to the selected client, Lager to
    // the other one, and the reference date 1.0 has become the pinned day.
    const QString text = kl::report::test::pdfPageText(pdf, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Dach"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Haus"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Lager"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ab 14.03.2024"))) << text.toStdString();
    // no employee selected and none required: the empty key
    EXPECT_TRUE(text.contains(QStringLiteral("MA ") + IdToGuidString(0))) << text.toStdString();
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(ProjectReportPrintDb, AMissingFilterOrTemplateStopsBeforeThePrintDialog)
{
    // The template has to exist, so that in the first case only the missing client can stop the
    // print. In the second case the client is given and only the file is missing.
    clientTemplate();
    struct Case {
        QString templateFile, client;
        int result;
        QString caption, text;
    } cases[] = {
        {QStringLiteral("Projekte.klr"), QString(), prrClientMissing, QStringLiteral("Pflichteingabe"),
         QStringLiteral("Bitte wählen Sie erst einen Kunden aus.")},
        {QStringLiteral("Fehlt.klr"), kBau, prrTemplateMissing, QStringLiteral("Reportdruck"),
         QStringLiteral("Report nicht gefunden.\r\n\r\n") + QDir(reportFolder()).filePath(QStringLiteral("Fehlt.klr"))},
    };
    for (const Case &c : cases) {
        notifier->messages.clear();
        // The opposite of the test before: a dialog that opens now is a failure. It is set up anew
        // for each case, before the call it watches.
        kl::test::failWhenModal("the stopped print");
        EXPECT_EQ(PrintProjectReport(nullptr, c.templateFile, true, QString(), c.client, QString(), QString(), 1.0,
                                     0, 0, 0),
                  c.result);
        // Lets pending events run, so that a dialog opened late is still noticed in the case that
        // caused it.
        QApplication::processEvents();
        // Asserted before the first message is read below; the list was cleared at the start of
        // the case.
        ASSERT_EQ(notifier->messages.size(), 1) << c.templateFile.toStdString();
        EXPECT_EQ(notifier->messages[0].caption, c.caption);
        EXPECT_EQ(notifier->messages[0].text, c.text);
    }
    // Neither case may leave a file behind, not even an empty one.
    EXPECT_EQ(QDir(outFolder()).entryList(QDir::Files), QStringList());
}
