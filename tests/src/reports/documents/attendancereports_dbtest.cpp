// The two overviews of recorded times on every server: an employee with 8
// target hours, a Monday of two entries (08:00-12:00, 12:30-17:30), a
// Saturday hour, an open entry with 30 minutes set, an entry of a project
// that is not accounted and a cancelled one, and two hours in January. The
// prepared pages are read item by item, the PDF through pdftotext.

#include "kl_attendancereports.h"

#include "../../model/klentities_testkit.h"
#include "kl_testfixturedb.h"
#include "kl_testsupport.h"
#include "../engine/reportpdftools.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_reportoutput.h"
#include "kl_testrights.h"
#include "klcurrentuser.h"
#include "rightsfilters.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace kl;
using namespace kl::report;
using namespace kl::report::test;

namespace attendancereportstest {

using kl::test::testKey;

// Numbers below 700 are used for users and projects; build() counts the keys of the time entries
// from 700 on, so the two ranges do not meet.
const QString kAnna = testKey(601);
const QString kBen = testKey(602);
const QString kMain = testKey(611);
const QString kSub = testKey(612);
const QString kNotAccounted = testKey(613);

// Each test builds one of the two reports and looks into its prepared pages through texts(),
// first() and lines(), which find items by the object name of the report layout. Renaming an
// object there makes these lookups come back empty. The fixture is given 14 March 2024, 10:00, as
// its moment; the reports are asked for explicit years and months.
class AttendanceReportsDb : public kl::test::PinnedFixtureDbTest {
protected:
    AttendanceReportsDb() : PinnedFixtureDbTest(QStringLiteral("attendance"), kl::test::localAt(2024, 3, 14, 10)) {}
    // Done once for the suite, before the first report is built.
    static void SetUpTestSuite() { KLRegisterReportFunctions(); }

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or fatal failure in the base SetUp() ends only that function, not this one, so it
        // has to be checked here before anything relies on the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kAnna, 2);
        kl::test::KLGrantRightsForTest({KLRightAllTimes});
        // Messages from the setup are dropped, so that shown() lists only what came up while the
        // test itself ran.
        notifier->messages.clear();
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        // hoursday is the daily target the overtime is measured against: 8 hours for both
        // employees.
        const QString users = QStringLiteral(
            "insert into users (user_nr, shortcut, firstname, lastname, hoursday, active) values (?, ?, ?, ?, ?, 1)");
        exec(users, {kAnna, QStringLiteral("AA"), QStringLiteral("Anna"), QStringLiteral("Albers"), 8});
        exec(users, {kBen, QStringLiteral("BB"), QStringLiteral("Ben"), QStringLiteral("Brandt"), 8});
        // "Haus" is its own main project, the other two hang below it. The last value is
        // accountmode: 0 for "Intern" is what keeps its entry out of the reports.
        const QString projects = QStringLiteral(
            "insert into projects (project_nr, projectname, parent_project_nr, accountmode) values (?, ?, ?, ?)");
        exec(projects, {kMain, QStringLiteral("Haus"), kMain, 1});
        exec(projects, {kSub, QStringLiteral("Dach"), kMain, 1});
        exec(projects, {kNotAccounted, QStringLiteral("Intern"), kMain, 0});
        int n = 700;
        // A null that still carries the type QDateTime, for binding an empty tilltime or
        // storniert.
        const QVariant none(QMetaType(QMetaType::QDateTime));
        // An invalid till time writes a null end, which makes the entry an open one. A cancelled
        // entry gets a time stamp in storniert, here 20:00 of its day, and is otherwise written
        // like the rest.
        const auto entry = [&](const QString &user, const QString &project, QDate day, QTime from, QTime till,
                               int minutes, int pause, bool cancelled) {
            exec(QStringLiteral("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, tilltime, "
                                "minutesneeded, minutespause, storniert) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {testKey(n++), user, project, QDateTime(day, QTime(0, 0)), QDateTime(day, from),
                  till.isValid() ? QVariant(QDateTime(day, till)) : none, minutes, pause,
                  cancelled ? QVariant(QDateTime(day, QTime(20, 0))) : none});
        };
        // The Monday has 240 + 300 = 540 minutes of work within 08:00-17:30, with the half hour
        // between the entries noted as a pause on the second one.
        entry(kAnna, kSub, QDate(2024, 3, 4), QTime(8, 0), QTime(12, 0), 240, 0, false);
        entry(kAnna, kSub, QDate(2024, 3, 4), QTime(12, 30), QTime(17, 30), 300, 30, false);
        entry(kAnna, kSub, QDate(2024, 3, 9), QTime(10, 0), QTime(11, 0), 60, 0, false);
        entry(kAnna, kSub, QDate(2024, 3, 12), QTime(9, 0), QTime(), 30, 0, false);          // open
        entry(kAnna, kNotAccounted, QDate(2024, 3, 13), QTime(7, 0), QTime(8, 0), 60, 0, false);
        entry(kAnna, kSub, QDate(2024, 3, 14), QTime(7, 0), QTime(8, 0), 60, 0, true);       // cancelled
        entry(kAnna, kSub, QDate(2024, 1, 15), QTime(8, 0), QTime(10, 0), 120, 0, false);
        entry(kBen, kSub, QDate(2024, 3, 5), QTime(9, 0), QTime(13, 0), 240, 0, false);
        // A statement that failed has been recorded as a test failure by then, and the fixture is
        // reported as not built.
        return !HasFailure();
    }

    // Serves as the failure text of the assertions: when a builder returns null, the notifications
    // say why.
    QString shown() const
    {
        QStringList out;
        for (const TNotification &m : notifier->messages)
            out << m.caption + QStringLiteral(": ") + m.text;
        return out.join(u'\n');
    }

    // The prepared texts of one object, page by page in print order.
    static QStringList texts(const TKLAttendanceReport &report, const QString &object)
    {
        QStringList out;
        for (const TKLPreparedPage &page : report.engine.Prepared().pages)
            for (const TKLPreparedItem &item : page.items)
                if (item.kind == TKLPreparedKind::Text && item.objectName == object)
                    out << item.text;
        return out;
    }
    // An empty text matches the first item of that object. The result points into the report's
    // prepared pages, so it is valid only as long as the report is; null means nothing was found.
    static const TKLPreparedItem *first(const TKLAttendanceReport &report, const QString &object,
                                        const QString &text = QString())
    {
        for (const TKLPreparedPage &page : report.engine.Prepared().pages)
            for (const TKLPreparedItem &item : page.items)
                if (item.objectName == object && (text.isEmpty() || item.text == text))
                    return &item;
        return nullptr;
    }
    static int lines(const TKLAttendanceReport &report, const QString &object)
    {
        int n = 0;
        // Adds the condition as 0 or 1, so only line items of the named object are counted, across
        // the pages.
        for (const TKLPreparedPage &page : report.engine.Prepared().pages)
            for (const TKLPreparedItem &item : page.items)
                n += item.kind == TKLPreparedKind::Line && item.objectName == object;
        return n;
    }
};

// March for Anna: the Monday and the Saturday; the open, not accounted and
// cancelled entries are missing; the total is red.
TEST_F(AttendanceReportsDb, ComeGoShowsEachClosedDayWithPresenceAndOverHours)
{
    // Limited to month 3, so the January entry must not appear either.
    const auto report = BuildUserComeGoReport(nullptr, nullptr, kAnna, false, klvmAll, 3, 2024);
    ASSERT_NE(report, nullptr) << shown().toStdString();
    EXPECT_EQ(report->model.FindVariable(QStringLiteral("reporttitle"))->value,
              QStringLiteral("Übersicht Kommt / Geht -  März 2024"));
    // The lists run in parallel: index 0 is the Monday, index 1 the Saturday.
    EXPECT_EQ(texts(*report, QStringLiteral("memDate")), QStringList({"04.03.2024", "09.03.2024"}));
    EXPECT_EQ(texts(*report, QStringLiteral("memWeekday")), QStringList({"Montag", "Samstag"}));
    EXPECT_EQ(texts(*report, QStringLiteral("memFirstStamp")), QStringList({"08:00", "10:00"}));
    EXPECT_EQ(texts(*report, QStringLiteral("memLastStamp")), QStringList({"17:30", "11:00"}));
    // Presence runs from the first to the last stamp, 17:30 - 08:00 = 9:30, and so includes the
    // pause; the worked time below is the sum of minutesneeded, 9:00.
    EXPECT_EQ(texts(*report, QStringLiteral("memInoffice")), QStringList({"9:30 h", "1:00 h"}));
    EXPECT_EQ(texts(*report, QStringLiteral("memMinutes")), QStringList({"9:00 h ", "1:00 h "}));
    // A day without a pause prints a blank instead of 0:00. The blanks at the end of these texts
    // are part of what is printed.
    EXPECT_EQ(texts(*report, QStringLiteral("memMinutesPause")), QStringList({"0:30 h ", " "}));
    // Work minus 8 target hours: 9 - 8 = +1 and 1 - 8 = -7. The Saturday is measured against the
    // full daily target as well.
    EXPECT_EQ(texts(*report, QStringLiteral("memMinutesOvertime")), QStringList({"(+1:00 h) ", "(-7:00 h) "}));
    // Monday under a line, the Saturday in italics
    EXPECT_EQ(lines(*report, QStringLiteral("LineWeekStart")), 1);
    const TKLPreparedItem *monday = first(*report, QStringLiteral("memWeekday"), QStringLiteral("Montag"));
    const TKLPreparedItem *saturday = first(*report, QStringLiteral("memWeekday"), QStringLiteral("Samstag"));
    ASSERT_TRUE(monday && saturday);
    EXPECT_FALSE(monday->font.italic);
    EXPECT_TRUE(saturday->font.italic);
    // the employee's totals: the days' differences make -6 hours, in red
    EXPECT_EQ(texts(*report, QStringLiteral("memMinutesGFUserInoffice")), QStringList{"10:30 h"});
    EXPECT_EQ(texts(*report, QStringLiteral("memMinutesGFUser")), QStringList{"10:00 h"});
    EXPECT_EQ(texts(*report, QStringLiteral("memOvertimeGFUser")), QStringList{"(-6:00 h)"});
    const TKLPreparedItem *total = first(*report, QStringLiteral("memOvertimeGFUser"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->font.color, QColor(Qt::red));
    EXPECT_EQ(texts(*report, QStringLiteral("memDateGFUser")), QStringList{"März"});
    EXPECT_EQ(texts(*report, QStringLiteral("MemoUsernameGHUser")), QStringList{" Albers, Anna"});
}

// The whole year for everyone: "Januar" 2,00 and "März" 10,50 hours for
// Anna (the open entry counts here), 12,50 underlined; Ben's block follows,
// each block closed by the separator.
TEST_F(AttendanceReportsDb, MonthlyOverviewSumsHoursPerMonthAndEmployee)
{
    // An empty user key selects every employee and month 0 the whole year.
    const auto report = BuildUserMonthlyTimesReport(nullptr, nullptr, QString(), klvmAll, 0, 2024);
    ASSERT_NE(report, nullptr) << shown().toStdString();
    EXPECT_EQ(report->model.FindVariable(QStringLiteral("reporttitle"))->value, QStringLiteral("Erfasste Zeiten 2024"));
    EXPECT_EQ(report->model.FindVariable(QStringLiteral("username"))->value, QStringLiteral("Alle Mitarbeiter"));
    EXPECT_EQ(texts(*report, QStringLiteral("MemoUsernameGHUser")), QStringList({"Albers, Anna", "Brandt, Ben"}));
    // The months run on across the employees: the first two belong to Anna, the third to Ben.
    // February has no entries and gets no line.
    EXPECT_EQ(texts(*report, QStringLiteral("MemoMonthGFMonth")), QStringList({"Januar", "März", "März"}));
    // Anna's March is 240 + 300 + 60 + 30 = 630 minutes, so 10,50 hours. The 60 minutes of
    // "Intern" and the 60 cancelled ones are not in it; either would raise the value to 11,50.
    EXPECT_EQ(texts(*report, QStringLiteral("MemoTimesGFMonth")), QStringList({"2,00  h", "10,50  h", "4,00  h"}));
    EXPECT_EQ(texts(*report, QStringLiteral("MemoTimesGFUser")), QStringList({"12,50  h", "4,00  h"}));
    const TKLPreparedItem *total = first(*report, QStringLiteral("MemoTimesGFUser"));
    ASSERT_NE(total, nullptr);
    EXPECT_TRUE(total->font.underline);
    // The separator is a line in a band whose name starts with "Child"; with two employees there
    // must be exactly two.
    int separators = 0;
    for (const TKLPreparedPage &page : report->engine.Prepared().pages)
        for (const TKLPreparedItem &item : page.items)
            separators += item.kind == TKLPreparedKind::Line && item.bandName.startsWith(QStringLiteral("Child"));
    EXPECT_EQ(separators, 2);
}

// Bad input and empty periods: a key that is no GUID reads nothing; a year
// without entries prints title and column header only; one employee gets no
// separator.
TEST_F(AttendanceReportsDb, EmptyPeriodsAndBadKeysPrintNoRows)
{
    // The report must still be built, just without days. Since an empty key stands for everyone, a
    // text that is no key must not end up selecting everyone too.
    const auto none = BuildUserComeGoReport(nullptr, nullptr, QStringLiteral("x' or '1'='1"), false, klvmAll, 3, 2024);
    ASSERT_NE(none, nullptr) << shown().toStdString();
    EXPECT_TRUE(texts(*none, QStringLiteral("memDate")).isEmpty());
    const auto empty = BuildUserMonthlyTimesReport(nullptr, nullptr, QString(), klvmAll, 0, 2023);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(texts(*empty, QStringLiteral("MemoUsernameGHUser")).isEmpty());
    // Checked first because first() must not be called on an empty list.
    ASSERT_FALSE(empty->engine.Prepared().pages.isEmpty());
    bool header = false;
    for (const TKLPreparedItem &item : empty->engine.Prepared().pages.first().items)
        header = header || item.text == u"Summe der Zeitstempel";
    EXPECT_TRUE(header);
    // Ben alone: his block is printed, and no item may come from a child band.
    const auto one = BuildUserMonthlyTimesReport(nullptr, nullptr, kBen, klvmAll, 0, 2024);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(texts(*one, QStringLiteral("MemoUsernameGHUser")), QStringList{"Brandt, Ben"});
    for (const TKLPreparedPage &page : one->engine.Prepared().pages)
        for (const TKLPreparedItem &item : page.items)
            EXPECT_FALSE(item.bandName.startsWith(QStringLiteral("Child"))) << item.bandName.toStdString();
}

// Only own times without the right to see all of them, or when the
// visibility asks for own times.
TEST_F(AttendanceReportsDb, WithoutTheRightOnlyOwnTimes)
{
    // Replaces the right granted in SetUp(). The call below asks for everyone with klvmAll, and
    // the missing right still narrows the result to the signed-in user.
    kl::test::KLGrantRightsForTest({});
    signInAs(kBen, 2);
    const auto report = BuildUserMonthlyTimesReport(nullptr, nullptr, QString(), klvmAll, 0, 2024);
    ASSERT_NE(report, nullptr) << shown().toStdString();
    EXPECT_EQ(texts(*report, QStringLiteral("MemoUsernameGHUser")), QStringList{"Brandt, Ben"});
    // own times chosen: another employee's overview stays empty, the own one is there
    signInAs(kAnna, 2);
    // Now the right is there, so an empty result for Ben can only come from klvmOwn. The second
    // call with Anna's own key shows that this mode does not suppress the signed-in user's times.
    kl::test::KLGrantRightsForTest({KLRightAllTimes});
    const auto other = BuildUserMonthlyTimesReport(nullptr, nullptr, kBen, klvmOwn, 0, 2024);
    ASSERT_NE(other, nullptr) << shown().toStdString();
    EXPECT_TRUE(texts(*other, QStringLiteral("MemoUsernameGHUser")).isEmpty());
    const auto own = BuildUserMonthlyTimesReport(nullptr, nullptr, kAnna, klvmOwn, 0, 2024);
    ASSERT_NE(own, nullptr) << shown().toStdString();
    EXPECT_EQ(texts(*own, QStringLiteral("MemoUsernameGHUser")), QStringList{"Albers, Anna"});
}

// The come/go overview as a PDF, read by pdftotext (the narrow columns take
// their captions on two lines).
TEST_F(AttendanceReportsDb, ComeGoPdfShowsRowsAndTotals)
{
    // pdftotext is an external program; where it is not installed the test is skipped and does not
    // fail.
    if (tool("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext missing";
    const auto report = BuildUserComeGoReport(nullptr, nullptr, kAnna, false, klvmAll, 3, 2024);
    ASSERT_NE(report, nullptr) << shown().toStdString();
    // The directory and the PDF in it are deleted when dir goes out of scope, so the text has to
    // be read before the test ends.
    QTemporaryDir dir;
    TKLPdfExport pdf;
    pdf.fileName = dir.filePath(QStringLiteral("kommtgeht.pdf"));
    QString error;
    ASSERT_TRUE(KLReportExportPdf(report->engine.Prepared(), pdf, &error)) << error.toStdString();
    const QString text = pdfPageText(pdf.fileName, 1);
    // Headings and values are looked up one by one, without regard to their position, because text
    // extraction does not keep the layout's order for certain. "Über-/" and "Unterstunden" are two
    // searches as the caption breaks between them.
    for (const char *expected : {"Übersicht Kommt / Geht", "März 2024", "Erster", "Stempel", "Über-/", "Unterstunden",
                                 "Albers, Anna", "04.03.2024", "Montag", "9:30 h", "(+1:00 h)", "09.03.2024",
                                 "Samstag", "(-7:00 h)", "(-6:00 h)"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The day of the open entry, which has 30 minutes but no end, must be missing in the PDF too.
    EXPECT_FALSE(text.contains(QStringLiteral("12.03.2024")));
}

} // namespace attendancereportstest
