// The client list's statement as text and values: the initial letter, the
// none client, the name search's LIKE pattern by server type, the client
// number that outweighs the other filters, the mixed search refused with its
// notice, the grouped statements and their order, the keys that fail the GUID
// test, and the texts MySQL cannot hold.

#include "clientsquery.h"
#include "kl_qstringprint.h"
#include "kl_testsupport.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// The keys are written in the braced GUID form that the key filters accept. The tests compare the
// bound values with these constants as exact text, letter case included.
const QString kUser = QStringLiteral("{7D000000-0000-4000-8000-000000000001}");
const QString kCategoryA = QStringLiteral("{7D000000-0000-4000-8000-0000000000A1}");
const QString kSelected = QStringLiteral("{7D000000-0000-4000-8000-0000000000C1}");

// A user of level 2 who sees every client, on the given server type.
TKLClientsSession user(int databaseType = kldbtSQLite)
{
    // Fields not set here keep the defaults of TKLClientsSession; tests that need project
    // assignments, workgroups or restricted visibility change the returned copy. The fixed time
    // keeps the clock out of the results.
    TKLClientsSession s;
    s.userNr = kUser;
    s.securityLevel = 2;
    s.visibleAll = true;
    s.databaseType = databaseType;
    s.now = EncodeDate(2024, 3, 14) + EncodeTime(10, 0, 0, 0);
    return s;
}

// Returns the first value bound under the name. A missing name gives an invalid QVariant, which
// reads as an empty string or as 0, so a check against 0 or empty does not prove that the name was
// bound; compare namesOf for that.
QVariant valueOf(const TKLClientsStatement &st, const QString &name)
{
    for (const auto &p : st.params)
        if (p.first == name)
            return p.second;
    return QVariant();
}

// Keeps the binding order, so a comparison with a full list also fixes the order in which the
// statement adds its conditions.
QStringList namesOf(const TKLClientsStatement &st)
{
    QStringList names;
    for (const auto &p : st.params)
        names << p.first;
    return names;
}

// Every bound value is named in the text.
void expectBoundAsNamed(const TKLClientsStatement &st)
{
    // The check runs from the values to the text only. The other direction would not hold: for a
    // user who sees only his own clients the text names :kluser_nr, which is not among the params.
    for (const auto &p : st.params)
        EXPECT_TRUE(st.sql.contains(u':' + p.first)) << p.first.toStdString();
}

TEST(ClientsQuery, TheInitialLetterTheNoneClientAndTheNameSearchReachTheTextOnlyAsPlaceholders)
{
    const struct {
        const char *what;
        // Counts from 1: 1 gives "A%" and 26 gives "Z%". With 0 no letter is chosen, and the row
        // tests the typed text instead.
        int alphabet;
        QString text;
        int databaseType;
        // The Access row ends in the closing bracket directly after the placeholder, which shows
        // that no escape clause follows there.
        QString condition;   // in the text
        QString parameter;
        // The outer % signs make the name search match anywhere in the name. For the typed
        // "x[1]_%" MS SQL gets !, before [, _ and %; SQLite leaves [ alone because it is no
        // wildcard there; Access puts each of the three in square brackets. A typed * becomes the
        // wildcard %, so "Mei*er_" turns into "%Mei%er!_%". Quotes and braces pass unchanged
        // because they travel as a bound value, not in a text that uses braces itself.
        QString value;
    } cases[] = {
        {"A", 1, {}, kldbtSQLite, QStringLiteral("c.clientname like :cl_alpha"), QStringLiteral("cl_alpha"),
         QStringLiteral("A%")},
        {"Z", 26, {}, kldbtPostgreSQL, QStringLiteral("c.clientname like :cl_alpha"), QStringLiteral("cl_alpha"),
         QStringLiteral("Z%")},
        {"MS SQL", 0, QStringLiteral("x[1]_%"), kldbtMSSQL,
         QStringLiteral("{ucase(c.clientname)} like {ucase(:cl_s1)} escape '!'"), QStringLiteral("cl_s1"),
         QStringLiteral("%x![1]!_!%%")},
        {"Access", 0, QStringLiteral("x[1]_%"), kldbtMSAccess,
         QStringLiteral("{ucase(c.clientname)} like {ucase(:cl_s1)})"), QStringLiteral("cl_s1"),
         QStringLiteral("%x[[]1][_][%]%")},
        {"SQLite", 0, QStringLiteral("x[1]_%"), kldbtSQLite,
         QStringLiteral("{ucase(c.clientname)} like {ucase(:cl_s1)} escape '!'"), QStringLiteral("cl_s1"),
         QStringLiteral("%x[1]!_!%%")},
        {"Firebird", 0, QStringLiteral("O'Brien {x}"), kldbtFirebird,
         QStringLiteral("{ucase(c.clientname)} like {ucase(:cl_s1)} escape '!'"), QStringLiteral("cl_s1"),
         QStringLiteral("%O'Brien {x}%")},
        {"star", 0, QStringLiteral("Mei*er_"), kldbtMySQL,
         QStringLiteral("{ucase(c.clientname)} like {ucase(:cl_s1)} escape '!'"), QStringLiteral("cl_s1"),
         QStringLiteral("%Mei%er!_%")},
    };
    for (const auto &c : cases) {
        TKLClientsFilter f;
        f.FilterAlphabet = c.alphabet;
        f.FilterText = c.text;
        const TKLClientsStatement st = KLBuildClientsSQL(f, user(c.databaseType));
        EXPECT_TRUE(st.sql.contains(c.condition)) << c.what << "\n" << st.sql.toStdString();
        EXPECT_EQ(valueOf(st, c.parameter).toString(), c.value) << c.what;
        // the none client always, the typed text never in the text
        EXPECT_TRUE(st.sql.contains(QStringLiteral("c.client_nr <> :cl_none"))) << c.what;
        EXPECT_EQ(valueOf(st, QStringLiteral("cl_none")).toString(), QStringLiteral("{11111111-1111-1111-1111-111111111111}"));
        if (!c.text.isEmpty()) {
            EXPECT_FALSE(st.sql.contains(c.text)) << c.what;
            // the same words as the reference and in the contacts' name line
            EXPECT_EQ(valueOf(st, QStringLiteral("cl_s2")).toString(), c.text) << c.what;
            EXPECT_EQ(valueOf(st, QStringLiteral("cl_s3")).toString(), c.value) << c.what;
            // The reference is compared for equality, so cl_s2 carries the typed text without
            // wildcards or escaping; an added ! would be looked for literally.
            EXPECT_TRUE(st.sql.contains(QStringLiteral("c.clientreference = :cl_s2"))) << c.what;
            // The clause must go together with the pattern: without it the ! signs would count as
            // ordinary characters. Access needs none, since its brackets do the escaping.
            EXPECT_EQ(st.sql.contains(QStringLiteral(" escape ")), c.databaseType != kldbtMSAccess) << c.what;
        }
        EXPECT_FALSE(st.searchRefused);
        expectBoundAsNamed(st);
    }
}

TEST(ClientsQuery, TheCategorySearchKeepsItsTypedWildcardsAndEscapesOnlyTheEscapeCharacter)
{
    const struct {
        int databaseType;
        // Unlike the name search, no % is added at either end and the typed % and _ stay active.
        // The typed ! is doubled where ! is the escape character, MS SQL also gets ! before [, and
        // Access brackets the [ but leaves the single ! as it is.
        QString value;
        bool escapeClause;
    } cases[] = {
        {kldbtPostgreSQL, QStringLiteral("Me%s_e[1]!!\\"), true},
        {kldbtMSSQL, QStringLiteral("Me%s_e![1]!!\\"), true},
        {kldbtMSAccess, QStringLiteral("Me%s_e[[]1]!\\"), false},
    };
    for (const auto &c : cases) {
        TKLClientsFilter f;
        f.FilterSearchField = klsfCategory;
        f.FilterText = QStringLiteral("Me%s_e[1]!\\");
        const TKLClientsStatement st = KLBuildClientsSQL(f, user(c.databaseType));
        EXPECT_EQ(valueOf(st, QStringLiteral("cl_s1")).toString(), c.value) << c.databaseType;
        EXPECT_EQ(st.sql.contains(QStringLiteral("cc.categoryname like :cl_s1 escape '!'")), c.escapeClause)
            << st.sql.toStdString();
    }
}

TEST(ClientsQuery, AClientNumberLeavesOutSearchStateSelectionAndLetterButNotLevelAndVisibility)
{
    // Each of these filters would add a condition of its own if the client number were empty, so
    // they are all set at once to show that the number displaces them.
    TKLClientsFilter f;
    f.FilterClientId = QStringLiteral("12a");
    f.FilterText = QStringLiteral("Meier");
    f.FilterState = klfsclActive;
    f.FilterProjectAssignments = klfsasProjectsAssigned;
    f.ClientSelection_Nr = kSelected;
    f.FilterGUIDS = {kSelected};
    f.FilterAlphabet = 3;
    // a user who sees only his own clients with project assignments on
    TKLClientsSession s = user();
    s.visibleAll = false;
    s.useProjectAssignments = true;
    const TKLClientsStatement st = KLBuildClientsSQL(f, s);
    EXPECT_TRUE(st.sql.contains(QStringLiteral("(c.clientid = :cl_id) or (c.clientreference = :cl_ref)"))) << st.sql.toStdString();
    // "12a" is no number, so 0 is bound for the id and only the reference can match the typed
    // text. The list of names below proves that cl_id is really bound.
    EXPECT_EQ(valueOf(st, QStringLiteral("cl_id")).toInt(), 0);
    EXPECT_EQ(valueOf(st, QStringLiteral("cl_ref")).toString(), QStringLiteral("12a"));
    // The whole list is compared: a value bound for the search, the state, the selection or the
    // letter would show up here as an extra name.
    EXPECT_EQ(namesOf(st), (QStringList{QStringLiteral("cl_none"), QStringLiteral("cl_id"), QStringLiteral("cl_ref"),
                                        QStringLiteral("cl_level")}));
    // The words must be missing from the entire statement, not only from its conditions. A column
    // c.active added to the select list would also trip this check.
    for (const char *left : {"c.active", "exists (select p.client_nr from projects p where", "like"})
        EXPECT_FALSE(st.sql.contains(QLatin1String(left))) << left << "\n" << st.sql.toStdString();
    EXPECT_TRUE(st.sql.contains(QStringLiteral("c.securitylevel <= :cl_level"))) << st.sql.toStdString();
    EXPECT_TRUE(st.sql.contains(QStringLiteral("(c.creator_nr = :kluser_nr)"))) << st.sql.toStdString();
    // a number is taken as a number
    f.FilterClientId = QStringLiteral(" 12 ");
    // The blanks around the number do not matter: " 12 " binds 12. The variable st still holds the
    // statement for "12a".
    EXPECT_EQ(valueOf(KLBuildClientsSQL(f, s), QStringLiteral("cl_id")).toInt(), 12);
    expectBoundAsNamed(st);
}

TEST(ClientsQuery, AMixedSearchAddsNoConditionAndTellsWhy)
{
    auto notifier = std::make_shared<RecordingNotifier>();
    // Must stand before the statement is built, because the notice is raised during the build.
    ScopedNotifier scoped(notifier);
    TKLClientsFilter f;
    f.FilterText = QStringLiteral("Meier UND Müller ODER Schulz");
    const TKLClientsStatement st = KLBuildClientsSQL(f, user());
    EXPECT_TRUE(st.searchRefused);
    // A refused search leaves the same statement as an empty filter, which lists all clients the
    // user may see. Only searchRefused tells the caller that the typed text was not applied.
    EXPECT_EQ(st.sql, KLBuildClientsSQL(TKLClientsFilter(), user()).sql);
    EXPECT_FALSE(namesOf(st).contains(QStringLiteral("cl_s1")));
    EXPECT_EQ(notifier->texts(), (QStringList{QStringLiteral(
                                     "Sie können nur entweder mit \"UND\" oder mit \"ODER\" suchen. Eine gemischte "
                                     "Suche ist nicht möglich.")}));
    // "UND" needs every word, "ODER" one of them: three bound values per word,
    // each word's conditions closed before the joint
    const struct {
        QString text;
        QString joint;
    } joins[] = {{QStringLiteral("Meier UND Müller"), QStringLiteral(" AND ")},
                 {QStringLiteral("Meier ODER Müller"), QStringLiteral(" OR ")}};
    for (const auto &j : joins) {
        f.FilterText = j.text;
        const TKLClientsStatement words = KLBuildClientsSQL(f, user());
        EXPECT_FALSE(words.searchRefused);
        EXPECT_EQ(valueOf(words, QStringLiteral("cl_s1")).toString(), QStringLiteral("%Meier%"));
        // The numbering runs on across the words: the first takes cl_s1 to cl_s3, the second
        // begins at cl_s4.
        EXPECT_EQ(valueOf(words, QStringLiteral("cl_s4")).toString(), QStringLiteral("%Müller%"));
        // The brackets matter because AND binds tighter than OR in SQL; without them the joint
        // would tie only the neighbouring conditions of two words instead of the words as a whole.
        EXPECT_TRUE(words.sql.contains(QStringLiteral("{ucase(:cl_s3)} escape '!'))) ") + j.joint.trimmed()
                                        + QStringLiteral(" (({ucase(c.clientname)} like {ucase(:cl_s4)}")))
            << words.sql.toStdString();
    }
    // Still the one notice from the mixed search; the two permitted searches added none.
    EXPECT_EQ(notifier->messages.size(), 1);
}

TEST(ClientsQuery, GroupingsChooseTheStatementAndTheOrder)
{
    // With both fields set the workgroup grouping takes effect. The plain user() in the "workgroup
    // off" row shows the fall back to the ungrouped statement.
    TKLClientsSession workgroups = user();
    workgroups.workgroupModeActive = true;
    workgroups.workgroupMode = klwmMultiWorkgroup;
    const struct {
        const char *what;
        TqvKLTreeClientsGroupBy groupBy;
        bool contactColumn;
        const TKLClientsSession session;
        // Each text runs from "from" to "where" and so fixes the complete table list; one more
        // joined table would break the match.
        QString from;
        QString order;
    } cases[] = {
        {"none", klgbclNone, false, user(), QStringLiteral(" from clients c where"), QStringLiteral("c.clientname asc")},
        {"category", klgbclCategory, true, user(),
         QStringLiteral(" from clients c, clientcategory cc, clientclientcategory ccc where"),
         QStringLiteral("cc.categoryname, cc.clientcategory_nr,c.clientname")},
        {"workgroup off", klgbclWorkgroup, false, user(), QStringLiteral(" from clients c where"),
         QStringLiteral("c.clientname asc")},
        {"workgroup on", klgbclWorkgroup, false, workgroups, QStringLiteral(" from clients c, workgroups wg where"),
         QStringLiteral("wg.groupname, c.clientname")},
        {"contact", klgbclRelationState, true, user(), QStringLiteral(" from clients c , contacts ct where"),
         QStringLiteral("c.relationstate,c.clientname asc")},
        {"user field 3", KLClientGroupByUserdef(3), false, user(), QStringLiteral(" from clients c where"),
         QStringLiteral("c.userdefined3,c.clientname asc")},
    };
    for (const auto &c : cases) {
        TKLClientsFilter f;
        f.GroupBy = c.groupBy;
        if (c.contactColumn)
            f.VisibleColumns.include(klclContactname);
        const TKLClientsStatement st = KLBuildClientsSQL(f, c.session);
        EXPECT_TRUE(st.sql.contains(c.from, Qt::CaseInsensitive)) << c.what << "\n" << st.sql.toStdString();
        // The order must end the statement, so a further sort column or clause after it fails the
        // test.
        EXPECT_TRUE(st.sql.trimmed().endsWith(QStringLiteral("order by ") + c.order, Qt::CaseInsensitive))
            << c.what << "\n" << st.sql.toStdString();
        // the main contact is joined only with the contact column and not by category
        EXPECT_EQ(st.sql.contains(QStringLiteral("c.maincontact_nr = ct.contact_nr")),
                  c.contactColumn && c.groupBy != klgbclCategory)
            << c.what;
    }
    // The same choice asked for directly: without workgroups the grouping is reduced to none, with
    // them it is kept.
    EXPECT_EQ(KLClientsEffectiveGroupBy(klgbclWorkgroup, user()), klgbclNone);
    EXPECT_EQ(KLClientsEffectiveGroupBy(klgbclWorkgroup, workgroups), klgbclWorkgroup);
}

TEST(ClientsQuery, KeysThatFailTheGuidTestBindNothingAndAForeignKeyReadsNoRow)
{
    TKLClientsFilter f;
    // Starts with a valid key and goes on with other text. Only the key part is bound, and the
    // rest reaches neither the value nor the statement.
    f.FilterCategory_Nr = kCategoryA + QStringLiteral(";') or 1=1 --;");
    TKLClientsStatement st = KLBuildClientsSQL(f, user());
    EXPECT_EQ(valueOf(st, QStringLiteral("cl_cat0")).toString(), kCategoryA) << namesOf(st).join(u' ').toStdString();
    EXPECT_FALSE(st.sql.contains(QStringLiteral("1=1")));
    f.FilterCategory_Nr = QStringLiteral("kein Schlüssel");
    // A category filter without any key in it is dropped, so the statement equals the unfiltered
    // one.
    EXPECT_EQ(KLBuildClientsSQL(f, user()).sql, KLBuildClientsSQL(TKLClientsFilter(), user()).sql);
    // one client: its key bound, a broken key no row
    st = KLBuildClientsSQL(TKLClientsFilter(), user(), kSelected);
    EXPECT_EQ(valueOf(st, QStringLiteral("cl_key")).toString(), kSelected);
    st = KLBuildClientsSQL(TKLClientsFilter(), user(), QStringLiteral("x' or '1'='1"));
    // Here a broken key must not simply be dropped as with the category: the caller asked for one
    // client, and without the condition the statement would return the whole list.
    EXPECT_TRUE(st.sql.contains(QStringLiteral("(1 = 0)"))) << st.sql.toStdString();
    EXPECT_FALSE(st.sql.contains(QStringLiteral("'1'='1")));
}

TEST(ClientsQuery, OnlyMySqlRefusesASearchBeyondTheBasicPlane)
{
    TKLClientsFilter f;
    // The é lies within the first 65536 code points, the emoji U+1F600 beyond them. It takes four
    // bytes in UTF-8, more than MySQL's three-byte utf8 character set can store.
    f.FilterText = QStringLiteral("Caf\u00e9 \U0001F600");
    for (const int type : {kldbtSQLite, kldbtPostgreSQL, kldbtFirebird, kldbtMySQL}) {
        const TKLClientsStatement st = KLBuildClientsSQL(f, user(type));
        // The statement is built for each server type alike; whether it may be sent is a separate
        // question that the caller has to ask before running it.
        EXPECT_EQ(KLClientsStatementSendable(st, type), type != kldbtMySQL) << type;
    }
    // The counter-check: an accented letter alone does not stop the search on MySQL.
    f.FilterText = QStringLiteral("Caf\u00e9");
    EXPECT_TRUE(KLClientsStatementSendable(KLBuildClientsSQL(f, user(kldbtMySQL)), kldbtMySQL));
}

} // namespace
} // namespace kl::test
