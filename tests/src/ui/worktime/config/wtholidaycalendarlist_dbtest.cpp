// The holiday-calendar list's statements on every test server, year 2026,
// calendar K: the calendars, templates and assignment rows the list reads
// under its filters; a holiday's box written (a row inserted, cancelled and
// revived); K deleted with its rows in one transaction, or kept whole when the
// write fails; a new and a renamed calendar; the copy into a further year.
#include "wtholidaycalendarlist_dbfixture.h"

#include "wtholidaycalendarrules.h"

namespace kl::test {

namespace {

using WTHolidayCalendarRulesDb = WTHolidayCalendarListDb;

} // namespace

TEST_F(WTHolidayCalendarRulesDb, TheListReadsCalendarsTemplatesAndRowsUnderItsFilters)
{
    addRow(kAugsburg, 2026);
    addRow(kOstersonntag, 2027);
    const auto keys = [this](const TWTHolidaySQL &sql, const char *column) {
        EXPECT_TRUE(sql.valid);
        return keysRead(sql.sql, sql.params, QString::fromLatin1(column));
    };
    const QString k = kK.toUpper();
    // the calendars of the country, all or the one of the filter key
    const QStringList german = keys(WTHolidayCalendarListSQL(QString(), QString(), QStringLiteral("DE"), wtfshdcAll),
                                    "holidaycalendar_nr");
    EXPECT_TRUE(german.contains(k));
    EXPECT_TRUE(german.contains(kNordrheinWestfalen.toUpper()));
    EXPECT_EQ(keys(WTHolidayCalendarListSQL(kK, QString(), QStringLiteral("DE"), wtfshdcAll), "holidaycalendar_nr"),
              QStringList{k});
    EXPECT_FALSE(WTHolidayCalendarListSQL(QStringLiteral("x' or '1'='1"), QString(), QStringLiteral("DE"),
                                          wtfshdcAll)
                     .valid);
    // K without a country is listed under Switzerland; the German calendars are not
    exec(QStringLiteral("update holidaycalendars set countrycode = null where HolidayCalendar_Nr = ?"), {kK});
    const QStringList swiss = keys(WTHolidayCalendarListSQL(QString(), QString(), QStringLiteral("CH"), wtfshdcAll),
                                   "holidaycalendar_nr");
    EXPECT_TRUE(swiss.contains(k));
    EXPECT_FALSE(swiss.contains(kNordrheinWestfalen.toUpper()));
    // the templates of a country
    const QStringList templates = keys(WTHolidayTemplateListSQL(QStringLiteral("CH"), QString()), "holidaytemplate_nr");
    EXPECT_TRUE(templates.contains(kVorTagDerArbeit.toUpper()));
    EXPECT_FALSE(templates.contains(kAugsburg.toUpper()));
    // the rows of a year, of every calendar: K's one of 2026
    const TWTHolidaySQL rows2026 = WTHolidayAssignmentSQL(2026);
    ASSERT_TRUE(rows2026.valid);
    QStringList ofK;
    const auto q = KLDBOpenSQLParams(rows2026.sql, rows2026.params, false, main);
    for (q->First(); !q->Eof(); q->Next())
        if (KLSameKey(q->FieldByName(QStringLiteral("holidaycalendar_nr")).AsString().trimmed(), kK))
            ofK << q->FieldByName(QStringLiteral("holidaytemplate_nr")).AsString().trimmed().toUpper();
    EXPECT_EQ(ofK, QStringList{kAugsburg.toUpper()});
}

TEST_F(WTHolidayCalendarRulesDb, ABoxWritesOneRowThatUncheckingCancelsAndCheckingRevives)
{
    QString holiday;
    ASSERT_TRUE(WTHolidayWriteCheck(kK, kAugsburg, 2026, holiday, true));
    EXPECT_TRUE(KLIsGuidKeyText(holiday));
    EXPECT_EQ(rows(kAugsburg, 2026, false), 1);
    EXPECT_EQ(rows(kAugsburg, 2026, true), 1);
    ASSERT_TRUE(WTHolidayWriteCheck(kK, kAugsburg, 2026, holiday, false));
    EXPECT_EQ(rows(kAugsburg, 2026, false), 1);
    EXPECT_EQ(rows(kAugsburg, 2026, true), 0);
    // checked again from a list read before the row was there: the row is found and revived
    QString unknown;
    ASSERT_TRUE(WTHolidayWriteCheck(kK, kAugsburg, 2026, unknown, true));
    EXPECT_EQ(unknown, holiday);
    EXPECT_EQ(rows(kAugsburg, 2026, false), 1);
    EXPECT_EQ(rows(kAugsburg, 2026, true), 1);
    ASSERT_TRUE(WTHolidayCancelRow(holiday));
    EXPECT_EQ(rows(kAugsburg, 2026, true), 0);
    // unchecking a box without a row writes nothing
    QString none;
    EXPECT_TRUE(WTHolidayWriteCheck(kK, kOstersonntag, 2026, none, false));
    EXPECT_EQ(rows(kOstersonntag, 2026, false), 0);
    // keys that are no GUID write nothing
    QString bad = QStringLiteral("x' or '1'='1");
    EXPECT_FALSE(WTHolidayWriteCheck(kK, kAugsburg, 2026, bad, true));
    EXPECT_FALSE(WTHolidayWriteCheck(QStringLiteral("K"), kAugsburg, 2026, none, true));
    EXPECT_FALSE(WTHolidayCancelRow(bad));
    EXPECT_EQ(rows(kAugsburg, 2026, true), 0);
}

TEST_F(WTHolidayCalendarRulesDb, DeletingKCancelsItsRowsAndK)
{
    addRow(kAugsburg, 2026);
    addRow(kOstersonntag, 2027);
    EXPECT_FALSE(WTHolidayCalendarCancel(QStringLiteral("x' or '1'='1")));
    EXPECT_EQ(rowsOfYear(2026) + rowsOfYear(2027), 2);
    ASSERT_TRUE(WTHolidayCalendarCancel(kK));
    EXPECT_EQ(rowsOfYear(2026) + rowsOfYear(2027), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from holidaycalendars where HolidayCalendar_Nr = '%1' and "
                                   "storniert is not null and storniertvon_nr = '%2'")
                        .arg(kK, kE)),
              1);
}

TEST_F(WTHolidayCalendarRulesDb, AFailedCancellationOfTheCalendarKeepsItsHolidaysLive)
{
    addRow(kAugsburg, 2026);
    WTRefuseWritesTo(QStringLiteral("holidaycalendars"), main);
    EXPECT_FALSE(WTHolidayCalendarCancel(kK));
    EXPECT_EQ(rows(kAugsburg, 2026, true), 1);
}

TEST_F(WTHolidayCalendarRulesDb, ANewCalendarAndARenameWriteTheNamesAsGiven)
{
    const QString key = WTHolidayCalendarInsert(QStringLiteral("O'Brien & Co"), QStringLiteral("DE"));
    ASSERT_TRUE(KLIsGuidKeyText(key));
    EXPECT_EQ(count(QStringLiteral("select count(*) from holidaycalendars where HolidayCalendar_Nr = '%1' and "
                                   "calendarname = 'O''Brien & Co' and countrycode = 'DE' and creator_nr = '%2' and "
                                   "active = 1")
                        .arg(key, kE)),
              1);
    ASSERT_TRUE(WTHolidayCalendarRename(key, QStringLiteral("Neu")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from holidaycalendars where calendarname = 'Neu'")), 1);
    EXPECT_FALSE(WTHolidayCalendarRename(QStringLiteral("x' or '1'='1"), QStringLiteral("Weg")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from holidaycalendars where calendarname = 'Weg'")), 0);
}

TEST_F(WTHolidayCalendarListDb, TheCopyRunsInTheWorkTimeLayerOnlyForAValidYearAndKey)
{
    addRow(kAugsburg, 2026);
    EXPECT_FALSE(CopyHolidaysToYear(kK, 2019));
    EXPECT_FALSE(CopyHolidaysToYear(QStringLiteral("x' or '1'='1"), 2027));
    EXPECT_FALSE(CopyHolidaysToYear(kK, 2026));   // the year has holidays already
    EXPECT_TRUE(CopyHolidaysToYear(kK, 2027));
    EXPECT_EQ(rowsOfYear(2027), 1);
    // the source is never before the current year: 2025 is copied from 2026
    EXPECT_TRUE(CopyHolidaysToYear(kK, 2025));
    EXPECT_EQ(rowsOfYear(2025), 1);
}

} // namespace kl::test
