// SQL literals and macro expansion: number and date literals, the per-server
// time-stamp literal, identifier quoting and the program's macros.
#include "sqlmacros.h"

#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kl_formatsettings.h"
#include "kladconnection.h"
#include "kl_qstringprint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kl;

namespace {

// Pins the clock at a UTC instant (Berlin is one hour ahead in winter).
std::shared_ptr<FixedClock> clockAt(int y, int m, int d, int h = 11, int n = 30, int s = 0)
{
    // The default time of 11:30 UTC is 12:30 in Berlin in winter, which is the time the tests
    // below expect from ":now" when they pass only a date.
    return std::make_shared<FixedClock>(QDateTime(QDate(y, m, d), QTime(h, n, s), Qt::UTC));
}

// Restores the main connection's type and context provider after a test.
class MainContextGuard {
public:
    // Setting an empty provider returns the one that was installed, which is how the old one is
    // obtained. While the guard lives there is therefore no provider until the test sets one; the
    // type is only read and keeps its value.
    MainContextGuard() : m_type(KLDBMainDatabasetype.load()), m_provider(KLDBSetMainSqlContextProvider({})) {}
    ~MainContextGuard()
    {
        // Runs on every way out of the test, a failed assertion included, so later tests do not
        // inherit the type or the provider.
        KLDBMainDatabasetype = m_type;
        KLDBSetMainSqlContextProvider(m_provider);
    }

private:
    int m_type;
    TKLSqlContextProvider m_provider;
};

// What the key macros stand for when the context has no key. The single quotes belong to the
// value, so it is compared as a complete SQL literal.
const QString kNone = QStringLiteral("'{11111111-1111-1111-1111-111111111111}'");

} // namespace

// ---- numbers

TEST(SqlLiterals, FloatToSqlWritesTheGeneralNumberFormWithAPoint)
{
    // The rows sit on the borders of the format. At most 15 significant digits are written:
    // 123456789012345 stays whole, while 1234567890123456 is rounded to 1.23456789012346E15. Small
    // values change to the exponent form between 0.00001 and 0.000001, and negative zero loses its
    // sign.
    struct Case {
        double value;
        const char *expected;
    } cases[] = {
        {1.5, "{e 1.5}"},
        {0.0, "{e 0}"},
        {-0.0, "{e 0}"},
        {1E20, "{e 1E20}"},
        {0.000001, "{e 1E-6}"},
        {1.5E-7, "{e 1.5E-7}"},
        {0.00001, "{e 0.00001}"},
        {-2.25, "{e -2.25}"},
        {100.0, "{e 100}"},
        {123456789012345.0, "{e 123456789012345}"},
        {1234567890123456.0, "{e 1.23456789012346E15}"},
        {1.0 / 3.0, "{e 0.333333333333333}"},
        {12.3456, "{e 12.3456}"},
        {-1E-300, "{e -1E-300}"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLDBFloatToSQL(c.value), QString::fromLatin1(c.expected)) << c.value;
}

// The assertion on the separator is what gives this test its meaning: with a point as the regional
// decimal separator, the checks would pass even if the settings were used.
TEST(SqlLiterals, FloatToSqlIgnoresTheRegionalSettings)
{
    // The pinned settings use ',' as decimal and '.' as thousands separator.
    ASSERT_EQ(FormatSettings().DecimalSeparator, QChar(u','));
    EXPECT_EQ(KLDBFloatToSQL(1.5), QStringLiteral("{e 1.5}"));
    // Large enough to show a thousands separator too: with the regional settings it could read
    // 1.234.567,25.
    EXPECT_EQ(KLDBFloatToSQL(1234567.25), QStringLiteral("{e 1234567.25}"));
}

TEST(SqlLiterals, FloatToSqlRejectsValuesWithoutANumber)
{
    // NaN and infinity have no numeric literal, so the conversion throws instead of putting a word
    // such as "nan" into the statement.
    EXPECT_THROW(KLDBFloatToSQL(std::numeric_limits<double>::quiet_NaN()), EConvertError);
    EXPECT_THROW(KLDBFloatToSQL(std::numeric_limits<double>::infinity()), EConvertError);
}

TEST(SqlLiterals, CurrencyToSqlDividesByTenThousandExactly)
{
    // The integer counts ten-thousandths, so 123456 is 12.3456 and 1 is 0.0001. The two limits
    // have 19 digits, more than a double can hold, so a division in floating point would spoil the
    // last ones. The minimum also has no positive counterpart in qint64, so the sign cannot be
    // split off by a plain negation.
    struct Case {
        Currency value;
        const char *expected;
    } cases[] = {
        {123456, "{e 12.3456}"},
        {0, "{e 0}"},
        {-50000, "{e -5}"},
        {15000, "{e 1.5}"},
        {1, "{e 0.0001}"},
        {std::numeric_limits<qint64>::max(), "{e 922337203685477.5807}"},
        {std::numeric_limits<qint64>::min(), "{e -922337203685477.5808}"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLDBCurrencyToSQL(c.value), QString::fromLatin1(c.expected)) << c.value;
}

// ---- dates

TEST(SqlLiterals, DateAndDateTimeLiteralsUseFixedSeparators)
{
    // The time of day is set on purpose: the date literal has to drop it, while the other one
    // writes it with its zero seconds.
    const TDateTime value = EncodeDateTime(2024, 3, 5, 14, 7, 0);
    EXPECT_EQ(KLDBDateToSQL(value), QStringLiteral("{dt 2024-03-05}"));
    EXPECT_EQ(KLDBDateTimeToSQL(value), QStringLiteral("{dt 2024-03-05 14:07:00}"));
    // The {dt ...} escape is the same for both server types here; it is turned into the server's
    // own form later, as the test of KLDBPrepareSQL shows.
    EXPECT_EQ(KLDBDateToSQLForType(kldbtPostgreSQL, value), QStringLiteral("{dt 2024-03-05}"));
    EXPECT_EQ(KLDBDateTimeToSQLForType(kldbtMSSQL, value), QStringLiteral("{dt 2024-03-05 14:07:00}"));
    EXPECT_EQ(KLDBDateTimeToSQLAdc(TKLSqlContext{}, value), QStringLiteral("{dt 2024-03-05 14:07:00}"));

    // Changes both separators for the rest of the test; the literals must still use '-' and ':'.
    // The first and last year also show that years are padded to four digits, 1 becoming 0001.
    TFormatSettings odd = FormatSettings();
    odd.TimeSeparator = u'.';
    odd.DateSeparator = u'/';
    ScopedFormatSettings scoped(odd);
    EXPECT_EQ(KLDBDateTimeToSQL(EncodeDateTime(1, 1, 1, 0, 0, 0)), QStringLiteral("{dt 0001-01-01 00:00:00}"));
    EXPECT_EQ(KLDBDateTimeToSQL(EncodeDateTime(9999, 12, 31, 23, 59, 59)),
              QStringLiteral("{dt 9999-12-31 23:59:59}"));
}

TEST(SqlLiterals, DateLiteralsRejectValuesOutsideTheCalendar)
{
    EXPECT_THROW(KLDBDateTimeToSQL(std::numeric_limits<double>::quiet_NaN()), EConvertError);
    // A TDateTime counts days, so 1e12 lies far beyond the year 9999 and -1e9 far before the year
    // 1. Such values throw and give no literal.
    EXPECT_THROW(KLDBDateToSQL(1e12), EConvertError);
    EXPECT_THROW(KLDBTimestampToSQLForType(kldbtMySQL, -1e9), EConvertError);
}

TEST(SqlLiterals, TimestampLiteralPerServerType)
{
    // Five milliseconds, so that the fraction has to be padded: .005 and not .5.
    const TDateTime value = EncodeDateTime(2024, 3, 5, 14, 7, 9, 5);
    // Unlike the {dt ...} form, the time stamp depends on the server at once and keeps its
    // milliseconds. An unknown type gives an empty string, and Access gets the bare day number
    // instead of a quoted text.
    struct Case {
        int type;
        QString expected;
    } cases[] = {
        {kldbtMSSQL, QStringLiteral("{ts '2024-03-05 14:07:09.005'}")},
        {kldbtMySQL, QStringLiteral("'2024-03-05 14:07:09.005'")},
        {kldbtSQLite, QStringLiteral("'2024-03-05 14:07:09.005'")},
        {kldbtFirebird, QStringLiteral("'2024-03-05 14:07:09.005'")},
        {kldbtPostgreSQL, QStringLiteral("'2024-03-05 14:07:09.005'")},
        {kldbtOracle, QStringLiteral("TIMESTAMP '2024-03-05 14:07:09.005'")},
        {kldbtUnknown, QString()},
        {kldbtMSAccess, KLDBFloatText(value.days())},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLDBTimestampToSQLForType(c.type, value), c.expected) << c.type;
    // The Access row above takes its expectation from KLDBFloatText, so this check pins the digits
    // independently. 45356 is the day, and 14:07:09.005 is 50829.005 of 86400 seconds, or
    // 0.5882986 of a day. Only the start is compared, which leaves the last digits open.
    EXPECT_TRUE(KLDBTimestampToSQLForType(kldbtMSAccess, value).startsWith(QStringLiteral("45356.5882986")));
    TKLSqlContext mssql;
    mssql.databaseType = kldbtMSSQL;
    EXPECT_EQ(KLDBTimestampToSQLAdc(mssql, value), QStringLiteral("{ts '2024-03-05 14:07:09.005'}"));
}

// ---- identifiers

TEST(SqlLiterals, QuoteIdentifierLeavesPostgreSQLAndConnectionlessNamesBare)
{
    // Needed because the test writes the global KLDBMainDatabasetype further down.
    MainContextGuard guard;
    TKLSqlContext pg, sqlite, mssql;
    pg.databaseType = kldbtPostgreSQL;
    sqlite.databaseType = kldbtSQLite;
    mssql.databaseType = kldbtMSSQL;
    // The casts choose the overload; a bare nullptr would be ambiguous between a context and a
    // connection. In both cases null means that the name stays as it is.
    EXPECT_EQ(KLDBQuoteIdentifier(QStringLiteral("password"), static_cast<const TKLSqlContext *>(nullptr)),
              QStringLiteral("password"));
    EXPECT_EQ(KLDBQuoteIdentifier(QStringLiteral("password"), static_cast<const TKLADConnection *>(nullptr)),
              QStringLiteral("password"));
    // These connections are never opened here: the DriverID in the parameters is enough to tell
    // the server type.
    TKLADConnection pgConnection, sqliteConnection;
    pgConnection.SetParams(QStringLiteral("DriverID=PG\r\n"));
    sqliteConnection.SetParams(QStringLiteral("DriverID=SQLite\r\n"));
    EXPECT_EQ(KLDBQuoteIdentifier(QStringLiteral("password"), &pgConnection), QStringLiteral("password"));
    EXPECT_EQ(KLDBQuoteIdentifier(QStringLiteral("password"), &sqliteConnection), QStringLiteral("{id password}"));
    // The same moment in both forms: the time stamp keeps the .005, the {dt ...} literal ends at
    // whole seconds.
    EXPECT_EQ(KLDBTimestampToSQLAdc(&sqliteConnection, EncodeDateTime(2024, 3, 5, 14, 7, 9, 5)),
              QStringLiteral("'2024-03-05 14:07:09.005'"));
    EXPECT_EQ(KLDBDateTimeToSQLAdc(&sqliteConnection, EncodeDateTime(2024, 3, 5, 14, 7, 9, 5)),
              QStringLiteral("{dt 2024-03-05 14:07:09}"));
    EXPECT_EQ(KLDBQuoteIdentifier(QStringLiteral("password"), &pg), QStringLiteral("password"));
    EXPECT_EQ(KLDBQuoteIdentifier(QStringLiteral("password"), &sqlite), QStringLiteral("{id password}"));
    EXPECT_EQ(KLDBQuoteIdentifier(QStringLiteral("password"), &mssql), QStringLiteral("{id password}"));

    // 255 stands for the main connection's type.
    KLDBMainDatabasetype = kldbtPostgreSQL;
    // An unknown type falls back on the main connection's type, here PostgreSQL, and the name
    // stays bare. If that one is unknown as well, as in the next check, the name is wrapped in {id
    // ...}.
    EXPECT_EQ(KLDBQuoteIdentifierForType(QStringLiteral("password"), kldbtUnknown), QStringLiteral("password"));
    KLDBMainDatabasetype = kldbtUnknown;
    EXPECT_EQ(KLDBQuoteIdentifierForType(QStringLiteral("password"), kldbtUnknown),
              QStringLiteral("{id password}"));
    EXPECT_EQ(KLDBQuoteIdentifierForType(QStringLiteral("year"), kldbtFirebird), QStringLiteral("{id year}"));
}

// ---- macros

TEST(SqlMacros, PeriodMacrosOnSunday10March2024)
{
    ScopedClock pin(clockAt(2024, 3, 10, 12, 0, 0));   // 13:00 in Berlin
    const TKLSqlContext context;
    // The ranges are not all built alike. Weeks start on Monday, so this Sunday still belongs to
    // the week of 4 March. ":lastmonth" is the same day one month back, 10 February, whereas
    // ":lastyear" is 1 January of the year before. ":thisyearend" is 1 January of the next year,
    // so it has to be compared with "<" and not "<=".
    struct Case {
        const char *macro;
        const char *expected;
    } cases[] = {
        {":date", "{dt 2024-03-10 00:00:00}"},
        {":now", "{dt 2024-03-10 13:00:00}"},
        {":utcnow", "{dt 2024-03-10 12:00:00}"},
        {":today", "{dt 2024-03-10 00:00:00}"},
        {":yesterday", "{dt 2024-03-09 00:00:00}"},
        {":lastweek", "{dt 2024-02-26 00:00:00}"},
        {":lastmonth", "{dt 2024-02-10 00:00:00}"},
        {":lastyear", "{dt 2023-01-01 00:00:00}"},
        {":thisweek", "{dt 2024-03-04 00:00:00}"},
        {":thismonth", "{dt 2024-03-01 00:00:00}"},
        {":thisyearbegin", "{dt 2024-01-01 00:00:00}"},
        {":thisyearend", "{dt 2025-01-01 00:00:00}"},
        {":thisyear", "{dt 2024-01-01 00:00:00}"},
        {":emptyguid", "'{11111111-1111-1111-1111-111111111111}'"},
    };
    for (const Case &c : cases) {
        // Text on both sides of the macro shows that only the macro itself is replaced.
        const QString sql = QStringLiteral("select * from t where x >= %1 order by x").arg(QLatin1String(c.macro));
        const QString expected =
            QStringLiteral("select * from t where x >= %1 order by x").arg(QLatin1String(c.expected));
        EXPECT_EQ(KLDBExpandMacros(sql, context), expected) << c.macro;
    }
}

// The values bound instead of ":now" and ":utcnow" are what the macros stand
// for: the injectable clock, local and UTC, to the second.
TEST(SqlMacros, TheClockBoundIsWhatNowAndUtcnowStandFor)
{
    ScopedClock pin(clockAt(2024, 3, 10, 12, 0, 0));   // 13:00 in Berlin
    EXPECT_EQ(KLDBNowValue().toDateTime(), QDateTime(QDate(2024, 3, 10), QTime(13, 0)));
    EXPECT_EQ(KLDBUtcNowValue().toDateTime(), QDateTime(QDate(2024, 3, 10), QTime(12, 0)));
    // Ties the two ways together: the macro's text must equal the bound value formatted to the
    // second, so a statement gives the same result whichever way it uses.
    const QString now = KLDBExpandMacros(QStringLiteral(":now"), TKLSqlContext{});
    EXPECT_EQ(now, QStringLiteral("{dt %1}").arg(KLDBNowValue().toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
    // Replaces the first pin while both are alive. In July Berlin is two hours ahead, so
    // 06:05:04.321 UTC becomes 08:05:04, and the milliseconds are dropped from both values.
    ScopedClock later(std::make_shared<FixedClock>(QDateTime(QDate(2024, 7, 1), QTime(6, 5, 4, 321), Qt::UTC)));
    EXPECT_EQ(KLDBNowValue().toDateTime(), QDateTime(QDate(2024, 7, 1), QTime(8, 5, 4))) << "to the second";
    EXPECT_EQ(KLDBUtcNowValue().toDateTime(), QDateTime(QDate(2024, 7, 1), QTime(6, 5, 4)));
}

TEST(SqlMacros, LastMonthKeepsTheDayOrTakesTheLastDayOfAShorterMonth)
{
    // 31 March has no counterpart in February, so the result is the 29th in the leap year 2024 and
    // the 28th in 2023. 15 January steps back into the year before.
    struct Case {
        int y, m, d;
        const char *expected;
    } cases[] = {
        {2024, 3, 31, "{dt 2024-02-29 00:00:00}"},
        {2023, 3, 31, "{dt 2023-02-28 00:00:00}"},
        {2024, 1, 15, "{dt 2023-12-15 00:00:00}"},
        {2024, 5, 31, "{dt 2024-04-30 00:00:00}"},
    };
    for (const Case &c : cases) {
        // Pinned inside the loop, so each row has its own clock and the pin is released before the
        // next one. 10:00 UTC is late morning or noon in Berlin, so the local date equals the one
        // in the row.
        ScopedClock pin(clockAt(c.y, c.m, c.d, 10, 0));
        EXPECT_EQ(KLDBExpandMacros(QStringLiteral(":lastmonth"), TKLSqlContext{}), QString::fromLatin1(c.expected))
            << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST(SqlMacros, WeeksRunMondayToSunday)
{
    // Monday 4 March 2024: this week starts today; last week on 26 February.
    ScopedClock pin(clockAt(2024, 3, 4, 10, 0));
    // Monday is the edge of the week: a count that is off by one would answer with 26 February for
    // ":thisweek".
    EXPECT_EQ(KLDBExpandMacros(QStringLiteral(":thisweek :lastweek"), TKLSqlContext{}),
              QStringLiteral("{dt 2024-03-04 00:00:00} {dt 2024-02-26 00:00:00}"));
    // Late evening in Berlin is already the next day: the local date counts.
    ScopedClock late(clockAt(2024, 3, 10, 23, 30));   // Monday 11 March 00:30 in Berlin
    // Computed from the UTC date, still Sunday 10 March, the week would wrongly begin on 4 March.
    EXPECT_EQ(KLDBExpandMacros(QStringLiteral(":thisweek"), TKLSqlContext{}),
              QStringLiteral("{dt 2024-03-11 00:00:00}"));
}

TEST(SqlMacros, UserAndSystemKeysComeFromTheContext)
{
    // A context without keys does not leave the macro in the statement: the placeholder key takes
    // its place and the SQL stays complete.
    TKLSqlContext beforeLogin;
    EXPECT_EQ(KLDBExpandMacros(QStringLiteral("select * from t where user_nr = :kluser_nr"), beforeLogin),
              QStringLiteral("select * from t where user_nr = ") + kNone);
    EXPECT_EQ(KLDBExpandMacros(QStringLiteral("system_nr = :klsystem_nr"), beforeLogin),
              QStringLiteral("system_nr = ") + kNone);

    TKLSqlContext loggedIn;
    loggedIn.userNr = QStringLiteral("{A1B2C3D4-0000-0000-0000-000000000001}");
    loggedIn.systemNr = QStringLiteral("{5E5E5E5E-0000-0000-0000-000000000002}");
    // The names are matched without regard to case, and a comma may follow directly. The keys
    // already carry their braces; the expansion adds only the single quotes.
    EXPECT_EQ(KLDBExpandMacros(QStringLiteral(":KLUSER_NR,:klsystem_nr"), loggedIn),
              QStringLiteral("'{A1B2C3D4-0000-0000-0000-000000000001}','{5E5E5E5E-0000-0000-0000-000000000002}'"));
}

TEST(SqlMacros, TheMainConnectionsContextServesTheShortForm)
{
    // The form without a context argument asks the global provider. The guard has just emptied it,
    // which is why the first check gets the placeholder key.
    MainContextGuard guard;
    EXPECT_EQ(KLDBExpandMacros(QStringLiteral("x = :kluser_nr")), QStringLiteral("x = ") + kNone);
    KLDBSetMainSqlContextProvider([] {
        TKLSqlContext c;
        c.userNr = QStringLiteral("{00000000-0000-0000-0000-00000000000A}");
        return c;
    });
    EXPECT_EQ(KLDBExpandMacros(QStringLiteral("x = :kluser_nr")),
              QStringLiteral("x = '{00000000-0000-0000-0000-00000000000A}'"));
}

// Order matters because a macro is matched without looking for the end of a word. If ":thisyear"
// were replaced first, ":thisyearbegin" would end up as a date literal followed by "begin";
// ":nowhere" shows the same effect for ":now".
TEST(SqlMacros, CaseRulesAndReplacementOrder)
{
    ScopedClock pin(clockAt(2024, 3, 10));
    const TKLSqlContext c;
    // Only ":date" is case-sensitive.
    EXPECT_EQ(KLDBExpandMacros(QStringLiteral("a = :DATE"), c), QStringLiteral("a = :DATE"));
    EXPECT_EQ(KLDBExpandMacros(QStringLiteral(":Today :TODAY"), c),
              QStringLiteral("{dt 2024-03-10 00:00:00} {dt 2024-03-10 00:00:00}"));
    // The longer year macros win over ":thisyear".
    EXPECT_EQ(KLDBExpandMacros(QStringLiteral(":thisyearbegin|:thisyearend|:thisyear"), c),
              QStringLiteral("{dt 2024-01-01 00:00:00}|{dt 2025-01-01 00:00:00}|{dt 2024-01-01 00:00:00}"));
    // Inside longer words, as the callers write them.
    EXPECT_EQ(KLDBExpandMacros(QStringLiteral(":nowhere"), c), QStringLiteral("{dt 2024-03-10 12:30:00}here"));
}

TEST(SqlMacros, TextsWithoutMacrosComeBackUnchanged)
{
    const TKLSqlContext c;
    // Covers a null text, lone colons, and beginnings of macro names such as ":kl" that are not
    // complete. QString treats null and empty as equal, so the check does not tell which of the
    // two comes back.
    for (const QString &sql : {QString(), QStringLiteral("select a from t"), QStringLiteral("select ':' from t"),
                               QStringLiteral("a : b :c :kl :"), QStringLiteral(":")})
        EXPECT_EQ(KLDBExpandMacros(sql, c), sql) << sql.toStdString();
}

TEST(SqlMacros, LiteralsQuotedNamesCommentsAndCastsAreLeftAlone)
{
    ScopedClock pin(clockAt(2024, 3, 10));
    const TKLSqlContext c;
    // The rows mix protected and open places, so the scan must find the exact end of each
    // protected part. The doubled quote in 'it''s :now' does not end the literal, and a line
    // comment ends at the line break, after which ":now" is expanded again. In "::date" the second
    // colon must not be taken for the start of ":date".
    struct Case {
        const char *input;
        const char *expected;
    } cases[] = {
        {"update t set note = 'seit :today', d = :today",
         "update t set note = 'seit :today', d = {dt 2024-03-10 00:00:00}"},
        {"select 'it''s :now' || :emptyguid", "select 'it''s :now' || '{11111111-1111-1111-1111-111111111111}'"},
        {"select \":now\" from t", "select \":now\" from t"},
        {"select `:now` from t", "select `:now` from t"},
        {"where {ucase(name)} like {ucase({s %:today%})}", "where {ucase(name)} like {ucase({s %:today%})}"},
        {"select 1 -- :now\nfrom t where d < :now", "select 1 -- :now\nfrom t where d < {dt 2024-03-10 12:30:00}"},
        {"select /* :now */ 1", "select /* :now */ 1"},
        {"select '2024-01-01'::date, x::timestamp", "select '2024-01-01'::date, x::timestamp"},
        {"select ':now", "select ':now"},   // an unterminated literal runs to the end
    };
    for (const Case &cs : cases)
        EXPECT_EQ(KLDBExpandMacros(QString::fromUtf8(cs.input), c), QString::fromUtf8(cs.expected)) << cs.input;
}

// The macros have to go first because they produce {dt ...} escapes themselves. In the opposite
// order those would stay untranslated. ":thisweek" first becomes {dt 2024-03-04 00:00:00}, then a
// plain string for SQLite, a TIMESTAMP literal for PostgreSQL, or a {ts ...} literal for SQL
// Server.
TEST(SqlMacros, PrepareSqlExpandsMacrosThenTheServersEscapes)
{
    ScopedClock pin(clockAt(2024, 3, 10));
    TKLSqlContext c;
    c.databaseType = kldbtSQLite;
    EXPECT_EQ(KLDBPrepareSQL(QStringLiteral("select * from {id system} where d >= :thisweek"), c),
              QStringLiteral("select * from \"system\" where d >= '2024-03-04 00:00:00'"));
    c.databaseType = kldbtPostgreSQL;
    EXPECT_EQ(KLDBPrepareSQL(QStringLiteral("select * from {id system} where d >= :thisweek"), c),
              QStringLiteral("select * from \"system\" where d >= TIMESTAMP '2024-03-04 00:00:00'"));
    c.databaseType = kldbtMSSQL;
    // The key contains braces inside its quotes, and the second step must not mistake them for an
    // escape.
    EXPECT_EQ(KLDBPrepareSQL(QStringLiteral("where u = :kluser_nr and d < :today"), c),
              QStringLiteral("where u = '{11111111-1111-1111-1111-111111111111}' and d < {ts '2024-03-10 00:00:00'}"));
}

TEST(SqlMacros, BadInputNeverCrashes)
{
    ScopedClock pin(clockAt(2024, 3, 10));
    const TKLSqlContext c;
    QString binary;
    // Every code unit from 0 to 255, including the null character, control characters, quotes and
    // braces.
    for (int i = 0; i < 256; ++i)
        binary += QChar(char16_t(i));
    binary += QChar(char16_t(0xD800));   // lone surrogates
    binary += QChar(char16_t(0xDC00));
    const QString emoji = QStringLiteral("select '😀' , :now😀 from t😀");
    const QString longText = QString(100000, u':') + QStringLiteral(":now") + QString(50000, u'\'');
    // 30000 openings without a closing brace, 240000 characters in all. Searching to the end of
    // the text again for each of them would take quadratic time.
    QString openStrings;
    for (int i = 0; i < 30000; ++i)
        openStrings += QStringLiteral("{s :now ");
    const QString manyComments = QStringLiteral("/* :now */ ").repeated(10000) + QStringLiteral("/*");
    for (const QString &input : {binary, emoji, longText, QString(100000, u'x'), QStringLiteral("{s "), openStrings,
                                 manyComments}) {
        const QString out = KLDBExpandMacros(input, c);
        // The bounds catch lost or doubled text without fixing the result. ":now" has 4 characters
        // and its literal 24, so each replacement adds 20; with 30000 of them, openStrings reaches
        // the upper bound exactly.
        EXPECT_GE(out.size(), input.size() - 16) << input.left(40).toStdString();
        EXPECT_LE(out.size(), input.size() + 30000 * 20) << input.left(40).toStdString();
    }
    // Unclosed string escapes are no escapes: their macros are replaced.
    EXPECT_EQ(KLDBExpandMacros(openStrings, c).count(QStringLiteral("{dt 2024-03-10 12:30:00}")), 30000);
    EXPECT_EQ(KLDBExpandMacros(manyComments, c), manyComments);
    // The macro ends right before a character made of two code units, which must follow the
    // literal undamaged.
    EXPECT_TRUE(KLDBExpandMacros(emoji, c).contains(QStringLiteral("{dt 2024-03-10 12:30:00}😀")));
}
