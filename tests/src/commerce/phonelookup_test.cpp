// The number forms and the statements of the phone lookup, as text and values.
#include "contactcti.h"
#include "dbparams.h"
#include "phonelookup.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Runs the form functions over one table with own codes 49 and 0821, then checks how own and
// foreign country codes are told apart, and last that empty codes change nothing.
TEST(PhoneNumberForms, EachFormOnATable)
{
    const QString c = QStringLiteral("49");
    const QString a = QStringLiteral("0821");
    struct Case {
        const char *n;
        const char *withArea;
        const char *international;
        const char *noArea;
        const char *noCountry;
        const char *noCountryNoArea;
    };
    // Row two already has its area code, so none is added, and its leading 0 goes in the
    // international form. Row four shows that PhoneToInternational drops both zeros of 0049 and
    // puts +49 in front of the rest, giving +4949...; the 00 is turned into a plus by
    // InternationalPrefixToPlus instead. The foreign +41 number passes through unchanged. The last
    // row is nothing but codes, so stripping both leaves an empty text.
    const Case cases[] = {
        {"12345", "082112345", "+4982112345", "12345", "12345", "12345"},
        {"082112345", "082112345", "+4982112345", "12345", "082112345", "12345"},
        {"+4982112345", "+4982112345", "+4982112345", "+4982112345", "082112345", "12345"},
        {"004982112345", "004982112345", "+494982112345", "004982112345", "082112345", "12345"},
        {"+41441234567", "+41441234567", "+41441234567", "+41441234567", "+41441234567", "+41441234567"},
        {"+490821", "+490821", "+490821", "+490821", "0821", ""},
    };
    for (const Case &k : cases) {
        const QString n = QString::fromLatin1(k.n);
        EXPECT_EQ(PhoneAddAreaCode(n, a), QLatin1String(k.withArea)) << k.n;
        EXPECT_EQ(PhoneToInternational(n, c, a), QLatin1String(k.international)) << k.n;
        EXPECT_EQ(PhoneStripAreaCode(n, a), QLatin1String(k.noArea)) << k.n;
        EXPECT_EQ(PhoneStripCountryCode(n, c), QLatin1String(k.noCountry)) << k.n;
        EXPECT_EQ(PhoneStripCountryAndAreaCode(n, c, a), QLatin1String(k.noCountryNoArea)) << k.n;
    }
    // Both spellings, plus and 00, count as the own country code. An empty own code matches
    // nothing, although "+4912" does begin with a plus and an empty text.
    EXPECT_TRUE(PhoneHasOwnCountryCode(QStringLiteral("+4912"), c));
    EXPECT_TRUE(PhoneHasOwnCountryCode(QStringLiteral("004912"), c));
    EXPECT_FALSE(PhoneHasOwnCountryCode(QStringLiteral("+4112"), c));
    EXPECT_FALSE(PhoneHasOwnCountryCode(QStringLiteral("+4912"), QString()));
    // Two leading zeros become a plus; the single 0 of an area code stays.
    EXPECT_EQ(InternationalPrefixToPlus(QStringLiteral("0041441")), QStringLiteral("+41441"));
    EXPECT_EQ(InternationalPrefixToPlus(QStringLiteral("0821")), QStringLiteral("0821"));
    // Without own codes every form is the number itself.
    for (const QString &n : {QStringLiteral("12345"), QStringLiteral("+4982112345"), QStringLiteral("0821")}) {
        EXPECT_EQ(PhoneAddAreaCode(n, QString()), n);
        // Even 0821 keeps its 0 here: without a country code there is nothing to put in its place.
        EXPECT_EQ(PhoneToInternational(n, QString(), QString()), n);
        EXPECT_EQ(PhoneStripAreaCode(n, QString()), n);
        EXPECT_EQ(PhoneStripCountryCode(n, QString()), n);
    }
}

TEST(PhoneLookupStatements, ColumnExpressionRemovesTheSeparators)
{
    // The calls work from the inside out: null becomes an empty text, then slash, brackets, blank
    // and hyphen go, so "0821 / 123-45" is compared as 082112345. Other characters, such as a dot
    // or a plus, stay in the column text.
    EXPECT_EQ(SQLPhoneColumnExpr(QStringLiteral("phone1")),
              QStringLiteral("REPLACE(REPLACE(REPLACE(REPLACE(REPLACE({IFNULL(phone1, '')}, '/', ''), '(', ''), ')', "
                             "''), ' ', ''), '-', '')"));
}

// Keeps the bound values in their order and drops the parameter names, so a test can compare them
// with a plain list.
QStringList valuesOf(const TPhoneLookupStatement &s)
{
    QStringList out;
    for (const auto &v : s.values)
        out << v.second.toString();
    return out;
}

TEST(PhoneLookupStatements, LongNumberOneReadWithBoundPatterns)
{
    const auto statements = PhoneLookupStatements(QStringLiteral("0821 / 123-45"), QStringLiteral("49"),
                                                  QStringLiteral("0821"), kldbtPostgreSQL);
    // An assertion that stops the test, because first() below needs a list that is not empty.
    ASSERT_EQ(statements.size(), 1);
    const TPhoneLookupStatement &s = statements.first();
    EXPECT_TRUE(s.sql.contains(QStringLiteral("cti_active = 1")));
    EXPECT_TRUE(s.sql.contains(QStringLiteral("clients.storniert is null")));
    // The five forms of 082112345 are three distinct ones: it has its area code in front already.
    EXPECT_EQ(s.sql.count(QStringLiteral(" like :ctinumber")), 6);
    // Three of the six patterns search cti_phone, one for each distinct form; the other three
    // search the phone columns for the cleaned number alone.
    EXPECT_EQ(s.sql.count(QStringLiteral("cti_phone like :")), 3);
    // An empty column is skipped before it is cleaned.
    EXPECT_TRUE(s.sql.contains(QStringLiteral("(mobile is not null and ") + SQLPhoneColumnExpr(QStringLiteral("mobile"))
                               + QStringLiteral(" like :ctinumber3)")));
    EXPECT_FALSE(s.sql.contains(QStringLiteral("12345")));   // the number only as a value
    // The bars inside the last three patterns make a form match a whole stored entry: %|12345|%
    // finds |12345| but not |912345|. The phone columns have no bars, so there the number may
    // stand anywhere.
    EXPECT_EQ(valuesOf(s), (QStringList{QStringLiteral("%082112345%"), QStringLiteral("%082112345%"),
                                        QStringLiteral("%082112345%"), QStringLiteral("%|082112345|%"),
                                        QStringLiteral("%|+4982112345|%"), QStringLiteral("%|12345|%")}));
}

// 12-34 is measured after cleaning: 1234 has four characters, and at that length a contained match
// would hit far too many numbers. The values therefore carry no percent signs, and no longer forms
// are built from the codes.
TEST(PhoneLookupStatements, ShortNumberEqualsThePhoneColumnsOnly)
{
    const auto statements =
        PhoneLookupStatements(QStringLiteral("12-34"), QStringLiteral("49"), QStringLiteral("0821"), kldbtSQLite);
    ASSERT_EQ(statements.size(), 1);
    EXPECT_FALSE(statements.first().sql.contains(QStringLiteral("cti_phone")));
    EXPECT_FALSE(statements.first().sql.contains(QStringLiteral(" like ")));
    EXPECT_EQ(statements.first().sql.count(QStringLiteral(" = :ctinumber")), 3);
    EXPECT_EQ(valuesOf(statements.first()), (QStringList{QStringLiteral("1234"), QStringLiteral("1234"),
                                                         QStringLiteral("1234")}));
}

TEST(PhoneLookupStatements, BadInputBecomesDigitsOrNoRead)
{
    // Letters, quotes and percent signs are dropped before anything reaches a pattern.
    const auto statements = PhoneLookupStatements(QStringLiteral("08'21%x_12\"345' or '1'='1"), QString(),
                                                  QString(), kldbtMySQL);
    ASSERT_EQ(statements.size(), 1);
    // The digits left over are 08, 21, 12, 345, 1 and 1, joined to 08211234511. With empty codes
    // all forms are equal, so one pattern with bars is enough beside that for the phone columns.
    for (const QString &v : valuesOf(statements.first())) {
        EXPECT_TRUE(v == QStringLiteral("%08211234511%") || v == QStringLiteral("%|08211234511|%")) << qPrintable(v);
    }
    EXPECT_FALSE(statements.first().sql.contains(QStringLiteral("1'='1")));
    EXPECT_FALSE(statements.first().sql.contains(QStringLiteral("0821")));
    // None of these holds a digit, so nothing is left to search for and the list of statements
    // stays empty.
    for (const QString &empty : {QString(), QStringLiteral("abc"), QStringLiteral("' % -- /")}) {
        EXPECT_TRUE(PhoneLookupStatements(empty, QStringLiteral("49"), QStringLiteral("0821"), kldbtSQLite).isEmpty())
            << empty.toStdString();
        // No read at all: there is no connection here.
        EXPECT_TRUE(FindContactByPhone(empty, QStringLiteral("49"), QStringLiteral("0821")).isEmpty());
        EXPECT_TRUE(FindClientByPhone(empty, QStringLiteral("49"), QStringLiteral("0821")).isEmpty());
    }
}

// For Access each candidate gets a statement of its own with one value: three for the phone
// columns, then five for the forms in cti_phone. Equal forms are not merged here, and short
// numbers are looked for in cti_phone too.
TEST(PhoneLookupStatements, AccessOneReadACandidateLikeOnlyBeyondFourCharacters)
{
    struct Case {
        const char *number;
        QStringList expected;   // the bound value of each read, "like" reads with "%"
    };
    // The length that decides includes the bars: |123| has five characters and is searched with
    // like, while 123 in a phone column has three and is compared for equality.
    const Case cases[] = {
        // "|12|" has four characters: equal; its longer forms are looked for as contained text.
        {"12", {"12", "12", "12", "|12|", "%|+4982112|%", "%|082112|%", "|12|", "|12|"}},
        {"123", {"123", "123", "123", "%|123|%", "%|+49821123|%", "%|0821123|%", "%|123|%", "%|123|%"}},
        {"12345",
         {"%12345%", "%12345%", "%12345%", "%|12345|%", "%|+4982112345|%", "%|082112345|%", "%|12345|%",
          "%|12345|%"}},
    };
    // Runs parallel to the expected values: entry i names the column that read i must search.
    const char *columns[] = {"phone1", "phone2", "mobile", "cti_phone", "cti_phone", "cti_phone", "cti_phone",
                             "cti_phone"};
    for (const Case &c : cases) {
        const auto statements =
            PhoneLookupStatements(QString::fromLatin1(c.number), QStringLiteral("49"), QStringLiteral("0821"),
                                  kldbtMSAccess);
        ASSERT_EQ(statements.size(), 8) << c.number;
        for (int i = 0; i < 8; ++i) {
            const TPhoneLookupStatement &s = statements.at(i);
            ASSERT_EQ(s.values.size(), 1);
            const QString value = s.values.first().second.toString();
            EXPECT_EQ(value, c.expected.at(i)) << c.number << " read " << i;
            EXPECT_TRUE(s.sql.contains(SQLPhoneColumnExpr(QLatin1String(columns[i])))) << i;
            // Operator and value have to agree: with "=" a percent sign would be compared as a
            // plain character, and "like" without one would not find contained text.
            EXPECT_TRUE(s.sql.contains(value.startsWith(u'%') ? QStringLiteral(" like :ctivalue")
                                                              : QStringLiteral(" = :ctivalue")))
                << c.number << " read " << i;
        }
    }
}

} // namespace
