// A user's report template printed for the projects tree's selection, up to
// the output: where the file is found, the variables it declares filled from
// the selection at 14.03.2024, the filters its MustFill insists on, and the
// style file of the report folder.
#include "kl_projectreportprint.h"

#include "guidtext.h"
#include "kl_clock.h"
#include "kl_reportfile.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "reporttemplates.h"
#include "sysconfiguration.h"
#include "sysinfo.h"

#include <QDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::report;

namespace {

// The four keys differ only in their last digit, so a key that lands in the wrong variable shows
// up as an unequal string and not as an empty one.
const QString kClient = QStringLiteral("{6A1C0F52-1D55-4C4B-9E0B-6D3B7A0C1001}");
const QString kMain = QStringLiteral("{6A1C0F52-1D55-4C4B-9E0B-6D3B7A0C1002}");
const QString kProject = QStringLiteral("{6A1C0F52-1D55-4C4B-9E0B-6D3B7A0C1003}");
const QString kUser = QStringLiteral("{6A1C0F52-1D55-4C4B-9E0B-6D3B7A0C1004}");

// One test declares all of these and checks each value, another declares none of them and checks
// that they stay absent. The sender line and block are left out because they appear without being
// declared.
const QStringList kAllVariables{
    QStringLiteral("user_nr"),         QStringLiteral("client_nr"),       QStringLiteral("parent_project_nr"),
    QStringLiteral("project_nr"),      QStringLiteral("projecttype_nr"),  QStringLiteral("projectstatus"),
    QStringLiteral("year"),            QStringLiteral("month"),           QStringLiteral("week"),
    QStringLiteral("donestate"),       QStringLiteral("date_start"),      QStringLiteral("date_end"),
    QStringLiteral("date_start_text"), QStringLiteral("date_end_text")};

// Gives each test a home folder of its own with a report folder and a program folder, a clock
// standing still and a notifier that records messages instead of showing them. Members are built
// in the order they are declared: home has to come before program, which takes its path from
// home.root(), and notifier before the scope that installs it.
class ProjectReportPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both folders start out empty, so a test finds only the templates it writes itself.
        // ReportPath is what makes the first one the report folder for the code under test.
        QDir().mkpath(reportFolder());
        QDir().mkpath(programFolder());
        KLSysConfiguration()->ReportPath = reportFolder();
    }

    QString programFolder() const { return home.root() + QStringLiteral("/opt/vantrel"); }
    QString reportFolder() const { return home.root() + QStringLiteral("/berichte"); }

    // A template with one page declaring the variables (empty text values).
    static void writeTemplate(const QString &path, const QStringList &variables, const QString &mustFill = QString())
    {
        // ASSERT_TRUE needs a function returning void, and when it fails it leaves only this
        // helper; the calling test runs on.
        TKLReport report;
        report.name = QStringLiteral("Projektliste");
        report.addPage(QStringLiteral("Page1"));
        for (const QString &name : variables)
            report.SetVariable(name, QString());
        // A null mustFill leaves the variable undeclared, while an empty but non-null string would
        // still declare it. It is stored as an expression, so callers pass the list with its own
        // quotes, as in 'client_nr'.
        if (!mustFill.isNull())
            report.SetVariable(QStringLiteral("MustFill"), mustFill, TKLVariableKind::Expression);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QString error;
        ASSERT_TRUE(KLReportSaveToFile(report, path, &error)) << error.toStdString();
    }
    static QString value(const TKLReport &report, const char *name)
    {
        const TKLReportVariable *v = report.FindVariable(QString::fromLatin1(name));
        return v ? v->value : QStringLiteral("<none>");
    }

    kl::test::TestHome home;
    // The program file lies in programFolder(), which is how that folder becomes the place of the
    // program's own templates. The two paths are spelled out separately and have to stay the same.
    ScopedProgramFilePath program{home.root() + QStringLiteral("/opt/vantrel/vantrel")};
    ScopedKLConfig config;
    // 14.03.2024 is a Thursday in ISO week 11, which gives the year 2024, month 3 and week 11
    // expected for "today".
    ScopedClock clock{std::make_shared<FixedClock>(
        QDateTime(QDate(2024, 3, 14), QTime(10, 0), QTimeZone::systemTimeZone()))};
    std::shared_ptr<kl::test::RecordingNotifier> notifier = std::make_shared<kl::test::RecordingNotifier>();
    ScopedNotifier scopedNotifier{notifier};
};

} // namespace

TEST_F(ProjectReportPrint, TheTemplateIsTheGivenFileElseTheReportFoldersElseTheProgramsCopy)
{
    // Eigene.klr exists both here and in the report folder, so the first case shows that a given
    // path that exists wins over a file of the same name in the report folder.
    const QString elsewhere = home.root() + QStringLiteral("/anderswo");
    writeTemplate(elsewhere + QStringLiteral("/Eigene.klr"), {});
    writeTemplate(reportFolder() + QStringLiteral("/Eigene.klr"), {});
    writeTemplate(reportFolder() + QStringLiteral("/Stunden.klr"), {});
    writeTemplate(programFolder() + QStringLiteral("/Alt.klr"), {});
    // For /nirgends/Stunden.klr the given folder does not exist; only the file name is kept and
    // looked for here, giving the same result as the bare name Stunden.klr.
    const QString R = reportFolder() + u'/';
    struct Case {
        QString given, found, lookedUp;
    } cases[] = {
        {elsewhere + QStringLiteral("/Eigene.klr"), elsewhere + QStringLiteral("/Eigene.klr"), QString()},
        {QStringLiteral("/nirgends/Stunden.klr"), R + QStringLiteral("Stunden.klr"), QString()},
        {QStringLiteral("Stunden.klr"), R + QStringLiteral("Stunden.klr"), QString()},
        // a name given without folder that only the program folder holds
        {QStringLiteral("Alt.klr"), programFolder() + QStringLiteral("/Alt.klr"), QString()},
        {QStringLiteral("/nirgends/Fehlt.klr"), QString(), R + QStringLiteral("Fehlt.klr")},
    };
    for (const Case &c : cases) {
        // Starts with a value no case expects, so the check below also proves that a successful
        // search empties it. Only the last case fills it, with the path in the report folder and
        // not the one in the program folder.
        QString lookedUp = QStringLiteral("x");
        EXPECT_EQ(KLProjectReportTemplateFile(c.given, &lookedUp), c.found) << c.given.toStdString();
        EXPECT_EQ(lookedUp, c.lookedUp) << c.given.toStdString();
    }
}

TEST_F(ProjectReportPrint, AMissingTemplateIsToldWithThePathLookedUp)
{
    TKLProjectReportCall call;
    // Neither the given folder nor the report or program folder holds this name, so the search
    // fails at every step.
    call.templateFile = QStringLiteral("/nirgends/Fehlt.klr");
    TKLReport report;
    EXPECT_EQ(KLProjectReportLoad(report, call), prrTemplateMissing);
    // An assertion and not an expectation, since messages[0] below must not be read from an empty
    // list.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Reportdruck"));
    EXPECT_EQ(notifier->messages[0].type, TMsgDlgType::mtError);
    // The user sees the path in the report folder, not the /nirgends path that was passed in.
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Report nicht gefunden.\r\n\r\n") + reportFolder() + QStringLiteral("/Fehlt.klr"));
}

TEST_F(ProjectReportPrint, DeclaredVariablesAreFilledFromTheSelectionAndTheDates)
{
    // A key that was not selected is filled in as the quoted GUID of id 0, not as an empty string,
    // so a filter in the template always gets a well-formed key.
    const QString none = u'\'' + IdToGuidString(0) + u'\'';
    // A reference of 1.0 stands for today and an end of 0 for open, which becomes 2099-12-31 with
    // an empty text. A reference of 0 is taken literally for year, month and week: day 0 of
    // TDateTime is Saturday 30.12.1899, hence 1899, 12 and 52, while date_start becomes 1900-01-01
    // and its text stays empty.
    struct Case {
        const char *what;
        TDateTime reference, end;
        QString user, year, month, week, dateStart, dateEnd, startText, endText;
    } cases[] = {
        // the projects tree: today, no end, no employee selected
        {"today", 1.0, 0, QString(), QStringLiteral("'2024'"), QStringLiteral("'3'"), QStringLiteral("'11'"),
         QStringLiteral("{d 2024-03-14}"), QStringLiteral("{d 2099-12-31}"), QStringLiteral("'14.03.2024'"),
         QStringLiteral("''")},
        {"a range", EncodeDate(2024, 1, 1), EncodeDate(2024, 2, 29), kUser, QStringLiteral("'2024'"),
         QStringLiteral("'1'"), QStringLiteral("'1'"), QStringLiteral("{d 2024-01-01}"),
         QStringLiteral("{d 2024-02-29}"), QStringLiteral("'01.01.2024'"), QStringLiteral("'29.02.2024'")},
        // the last days of a year may lie in the first week of the next
        {"no start", 0, EncodeDate(2024, 12, 30), kUser, QStringLiteral("'1899'"), QStringLiteral("'12'"),
         QStringLiteral("'52'"), QStringLiteral("{d 1900-01-01}"), QStringLiteral("{d 2024-12-30}"),
         QStringLiteral("''"), QStringLiteral("'30.12.2024'")},
    };
    // The address texts are expected back unquoted and with their line break kept, unlike the
    // filter values, which carry single quotes.
    KLSysConfiguration()->template_Addressline = QStringLiteral("Bau GmbH · Ring 2 · 12345 Stadt");
    KLSysConfiguration()->template_AddressBlock = QStringLiteral("Bau GmbH\nRing 2");
    const QString file = reportFolder() + QStringLiteral("/Alles.klr");
    // Written once for all cases, as only the call differs between them; each round loads it into
    // a fresh report.
    writeTemplate(file, kAllVariables);
    for (const Case &c : cases) {
        TKLProjectReportCall call;
        call.templateFile = file;
        call.user_nr = c.user;
        call.client_nr = kClient;
        call.parent_project_nr = kMain;
        call.project_nr = kProject;
        // Year, month and week follow this date and not the end date: in the second case the range
        // ends in February, yet the month is 1.
        call.referenceDate = c.reference;
        call.endDate = c.end;
        call.donestate = 4;
        call.projectstatus = 2;
        TKLReport report;
        ASSERT_EQ(KLProjectReportLoad(report, call), prrPrinted) << c.what;
        EXPECT_EQ(value(report, "user_nr"), c.user.isEmpty() ? none : u'\'' + c.user + u'\'') << c.what;
        EXPECT_EQ(value(report, "client_nr"), u'\'' + kClient + u'\'') << c.what;
        EXPECT_EQ(value(report, "parent_project_nr"), u'\'' + kMain + u'\'') << c.what;
        EXPECT_EQ(value(report, "project_nr"), u'\'' + kProject + u'\'') << c.what;
        // The call never sets a project type, so this variable shows the value for a missing key
        // in every case.
        EXPECT_EQ(value(report, "projecttype_nr"), none) << c.what;
        EXPECT_EQ(value(report, "projectstatus"), QStringLiteral("'2'")) << c.what;
        EXPECT_EQ(value(report, "donestate"), QStringLiteral("'4'")) << c.what;
        EXPECT_EQ(value(report, "year"), c.year) << c.what;
        EXPECT_EQ(value(report, "month"), c.month) << c.what;
        EXPECT_EQ(value(report, "week"), c.week) << c.what;
        EXPECT_EQ(value(report, "date_start"), c.dateStart) << c.what;
        EXPECT_EQ(value(report, "date_end"), c.dateEnd) << c.what;
        EXPECT_EQ(value(report, "date_start_text"), c.startText) << c.what;
        EXPECT_EQ(value(report, "date_end_text"), c.endText) << c.what;
        // the sender line and block are always there
        EXPECT_EQ(value(report, "addressline"), QStringLiteral("Bau GmbH · Ring 2 · 12345 Stadt")) << c.what;
        EXPECT_EQ(value(report, "addressblock"), QStringLiteral("Bau GmbH\nRing 2")) << c.what;
    }
    // Checked after the loop, because the recorded messages pile up over all three loads; one
    // message from any of them would fail here.
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(ProjectReportPrint, UndeclaredVariablesStayAwayButTheProjectStateIsAlwaysThere)
{
    const QString file = reportFolder() + QStringLiteral("/Nackt.klr");
    writeTemplate(file, {});
    TKLProjectReportCall call;
    call.templateFile = file;
    // The client and the state are set on purpose although the template declares neither:
    // client_nr must not appear, and the 3 must not reach projectstatus.
    call.client_nr = kClient;
    call.projectstatus = 3;
    // the factory sender line carries the hint where to change it
    KLSysConfiguration()->template_Addressline = KLDefaultTemplateAddressline();
    TKLReport report;
    ASSERT_EQ(KLProjectReportLoad(report, call), prrPrinted);
    // Undeclared, the state is added as '0' whatever the call says; the declared one in the test
    // before received the call's 2.
    EXPECT_EQ(value(report, "projectstatus"), QStringLiteral("'0'"));
    // The hint is appended only to the unchanged default line. The custom line of the test before
    // came through without it.
    EXPECT_EQ(value(report, "addressline"),
              KLDefaultTemplateAddressline()
                  + QStringLiteral("    <- Diese Adresszeile können Sie in der Konfiguration in den "
                                   "Systemeinstellungen ändern ->"));
    // projectstatus is skipped as the one name of the list that is added undeclared.
    for (const QString &name : kAllVariables)
        if (name != QStringLiteral("projectstatus"))
            EXPECT_EQ(report.FindVariable(name), nullptr) << name.toStdString();
}

TEST_F(ProjectReportPrint, MustFillStopsAtTheFirstEmptyFilterItNames)
{
    const QString none = u'\'' + IdToGuidString(0) + u'\'';
    // An empty text marks a case that prints. There is no field for the main project, so the
    // call's key stays empty and 'parent_project_nr' fails even with user, client and project
    // filled.
    struct Case {
        const char *mustFill;
        QString user, client, project;
        int result;
        QString text;
    } cases[] = {
        // the client test comes first and passes; names compare without case
        {"'client_nr;PROJECT_NR'", kUser, kClient, QString(), prrProjectMissing,
         QStringLiteral("Bitte wählen Sie erst ein Unterprojekt aus.")},
        {"'client_nr;PROJECT_NR'", kUser, QString(), QString(), prrClientMissing,
         QStringLiteral("Bitte wählen Sie erst einen Kunden aus.")},
        {"'user_nr'", QString(), kClient, kProject, prrUserMissing,
         QStringLiteral("Bitte wählen Sie erst einen Mitarbeiter aus.")},
        {"'parent_project_nr'", kUser, kClient, kProject, prrMainProjectMissing,
         QStringLiteral("Bitte wählen Sie erst ein Hauptprojekt aus.")},
        // a key that is no GUID counts as none
        {"'client_nr'", kUser, QStringLiteral("x' or '1'='1"), kProject, prrClientMissing,
         QStringLiteral("Bitte wählen Sie erst einen Kunden aus.")},
        // no employee, but MustFill does not ask for one: it prints
        {"'client_nr; project_nr'", QString(), kClient, kProject, prrPrinted, QString()},
        {nullptr, QString(), QString(), QString(), prrPrinted, QString()},
    };
    for (const Case &c : cases) {
        // The notifier lives as long as the test, so without this the count of one message would
        // include those of earlier cases.
        notifier->messages.clear();
        const QString file = reportFolder() + QStringLiteral("/Pflicht.klr");
        // The same file is overwritten in each round. A null mustFill is passed on as a null
        // string, so the last template has no MustFill at all and prints with every filter empty.
        writeTemplate(file, {QStringLiteral("user_nr"), QStringLiteral("client_nr"),
                             QStringLiteral("parent_project_nr"), QStringLiteral("project_nr")},
                      c.mustFill ? QString::fromLatin1(c.mustFill) : QString());
        TKLProjectReportCall call;
        call.templateFile = file;
        call.user_nr = c.user;
        call.client_nr = c.client;
        call.project_nr = c.project;
        TKLReport report;
        const char *what = c.mustFill ? c.mustFill : "none";
        EXPECT_EQ(KLProjectReportLoad(report, call), c.result) << what;
        // Printing cases must stay silent, and a missing employee that MustFill does not name is
        // filled with the GUID of id 0 instead of stopping the report.
        if (c.text.isEmpty()) {
            EXPECT_TRUE(notifier->messages.isEmpty()) << what;
            EXPECT_EQ(value(report, "user_nr"), c.user.isEmpty() ? none : u'\'' + c.user + u'\'') << what;
            continue;
        }
        // Exactly one message, even when several named filters are empty: with client and project
        // both missing only the client is asked for, as it comes first in the list.
        ASSERT_EQ(notifier->messages.size(), 1) << what;
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Pflichteingabe")) << what;
        EXPECT_EQ(notifier->messages[0].text, c.text) << what;
        // A missing selection is an information, whereas the missing template is told as an error.
        EXPECT_EQ(notifier->messages[0].type, TMsgDlgType::mtInformation) << what;
    }
}

TEST_F(ProjectReportPrint, TheStyleFileOfTheReportFolderReplacesTheTemplatesStylesOfItsNames)
{
    // Saves a report that has styles but no page. The size 14 and the fill colour make it visible
    // later which file a style came from.
    const auto styleFile = [](const QString &path, const QColor &fill) {
        TKLReport styles;
        TKLReportStyle header;
        header.name = QStringLiteral("Header");
        header.fill = fill;
        header.font.size = 14;
        styles.styles << header;
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(KLReportSaveToFile(styles, path));
    };
    // Asked three times as the files appear: with none the path is empty, then klbase.kls in the
    // report folder is found, and once Styles/klbase.kls exists too, that one takes precedence.
    EXPECT_EQ(KLProjectReportStyleFile(), QString());
    const QString plain = reportFolder() + QStringLiteral("/klbase.kls");
    const QString inStyles = reportFolder() + QStringLiteral("/Styles/klbase.kls");
    styleFile(plain, QColor(Qt::yellow));
    EXPECT_EQ(KLProjectReportStyleFile(), plain);
    styleFile(inStyles, QColor(Qt::green));
    EXPECT_EQ(KLProjectReportStyleFile(), inStyles);

    TKLReport own;
    own.addPage(QStringLiteral("Page1"));
    TKLReportStyle header, data;
    // Lower case on purpose, since the style file calls it "Header". The two must still be
    // matched.
    header.name = QStringLiteral("header");
    data.name = QStringLiteral("Data");
    data.font.size = 9;
    own.styles << header << data;
    const QString file = reportFolder() + QStringLiteral("/Stil.klr");
    ASSERT_TRUE(KLReportSaveToFile(own, file));
    TKLProjectReportCall call;
    call.templateFile = file;
    TKLReport report;
    ASSERT_EQ(KLProjectReportLoad(report, call), prrPrinted);
    // Two and not three: the file's Header takes the place of the template's header instead of
    // being added beside it. Green shows that the file under Styles was used, and Data, which the
    // file does not name, keeps its size 9.
    ASSERT_EQ(report.styles.size(), 2);
    ASSERT_NE(report.FindStyle(QStringLiteral("Header")), nullptr);
    EXPECT_EQ(report.FindStyle(QStringLiteral("Header"))->fill, QColor(Qt::green));
    EXPECT_EQ(report.FindStyle(QStringLiteral("Header"))->font.size, 14);
    EXPECT_EQ(report.FindStyle(QStringLiteral("Data"))->font.size, 9);
}

TEST_F(ProjectReportPrint, TheInstalledHookPrintsThroughTheEntryPoint)
{
    // set returns the printer installed before, kept here to be put back at the end. Emptying the
    // hook first proves that the printer fetched below comes from KLInstallProjectReportPrint.
    const TKLProjectReportPrinter saved = KLProjectReportPrintHook().set({});
    KLInstallProjectReportPrint();
    const TKLProjectReportPrinter print = KLProjectReportPrintHook().get();
    ASSERT_TRUE(print);
    const QString file = reportFolder() + QStringLiteral("/Pflicht.klr");
    // Asks for a client that the call below leaves empty, so this template loads but stops at
    // MustFill.
    writeTemplate(file, {QStringLiteral("client_nr")}, QStringLiteral("'client_nr'"));
    struct Case {
        QString templateFile;
        int result;
        QString caption;
    } cases[] = {
        {QStringLiteral("/nirgends/Fehlt.klr"), prrTemplateMissing, QStringLiteral("Reportdruck")},
        {file, prrClientMissing, QStringLiteral("Pflichteingabe")},
    };
    for (const Case &c : cases) {
        notifier->messages.clear();
        // Both cases stop before any output, so no printer or dialog is needed. The load's result
        // has to come back unchanged through the hook, and the caption tells the two stops apart.
        EXPECT_EQ(print(nullptr, c.templateFile, true, QString(), QString(), QString(), QString(), 1.0, 0, 0, 0),
                  c.result);
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].caption, c.caption);
    }
    KLProjectReportPrintHook().set(saved);
}
