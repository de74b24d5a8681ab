// The client list's statement run on every test server (the database of
// clients_testdb.h): names with quotes, wildcards, brackets and braces found
// by exactly themselves, the searched words joined by "UND" and "ODER", the
// mixed search read without its condition, the initial letter, the client
// number, the groupings through the nodes, the main contact's join, and bad
// search input that never gives an SQL error.

#include "clients_testdb.h"
#include "clientsnodes.h"

namespace kl::test {
namespace {

using ClientsQueryDb = ClientsDbTest;

TEST_F(ClientsQueryDb, ANameWithQuotesWildcardsBracketsOrBracesFindsExactlyItself)
{
    for (const QString &name : {QStringLiteral("O'Brien"), QStringLiteral("50% Rabatt GmbH"), QStringLiteral("A_B"),
                                QStringLiteral("{x}"), QStringLiteral("x[1]_%")}) {
        TKLClientsFilter f;
        f.FilterText = name;
        EXPECT_EQ(namesOf(f, anna()), QStringList{name}) << name.toStdString();
    }
    // a star stands for any text, case is blind
    TKLClientsFilter star;
    star.FilterText = QStringLiteral("rAB*gmbh");
    EXPECT_EQ(sortedNamesOf(star, anna()), (QStringList{QStringLiteral("50% Rabatt GmbH"), QStringLiteral("500 Rabatt GmbH")}));
    // the contacts' name line is searched too
    TKLClientsFilter line;
    line.FilterText = QStringLiteral("lph");
    EXPECT_EQ(namesOf(line, anna()), (QStringList{QStringLiteral("Alpha")}));
    // the category search takes "%" and "_" as typed, a backslash literally
    const struct {
        QString typed;
        QStringList read;
    } categories[] = {{QStringLiteral("Mes_e"), {QStringLiteral("Alpha")}},
                      {QStringLiteral("%est%"), {QStringLiteral("Alpha"), QStringLiteral("Beta")}},
                      {QStringLiteral("Bestand\\"), {}},
                      {QStringLiteral("Bestand!"), {}}};
    for (const auto &c : categories) {
        TKLClientsFilter f;
        f.FilterSearchField = klsfCategory;
        f.FilterText = c.typed;
        EXPECT_EQ(sortedNamesOf(f, anna()), c.read) << c.typed.toStdString();
    }
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
}

TEST_F(ClientsQueryDb, UndNeedsEveryWordOderOneAndAMixedSearchReadsTheWholeList)
{
    const struct {
        QString typed;
        QStringList read;
    } cases[] = {
        {QStringLiteral("Alpha UND Beta"), {}},
        {QStringLiteral("Rabatt UND 500"), {QStringLiteral("500 Rabatt GmbH")}},
        {QStringLiteral("Alpha ODER Beta"), {QStringLiteral("Alpha"), QStringLiteral("Beta")}},
        {QStringLiteral("' or '1'='1"), {}},
        {QStringLiteral("');delete from clients;--"), {}},
    };
    for (const auto &c : cases) {
        TKLClientsFilter f;
        f.FilterText = c.typed;
        EXPECT_EQ(sortedNamesOf(f, anna()), c.read) << c.typed.toStdString();
    }
    EXPECT_TRUE(notifier->messages.isEmpty());
    TKLClientsFilter mixed;
    mixed.FilterText = QStringLiteral("Meier UND Müller ODER Schulz");
    EXPECT_EQ(sortedNamesOf(mixed, anna()), visibleNames());
    EXPECT_EQ(notifier->texts(), (QStringList{QStringLiteral("Sie können nur entweder mit \"UND\" oder mit \"ODER\" "
                                                             "suchen. Eine gemischte Suche ist nicht möglich.")}));
}

TEST_F(ClientsQueryDb, TheInitialLetterAndTheNoneClient)
{
    const struct {
        int letter;
        QStringList read;
    } cases[] = {
        {1, {QStringLiteral("A_B"), QStringLiteral("Alpha"), QStringLiteral("AxB")}},
        {26, {QStringLiteral("Zeta")}},
        {7, {QStringLiteral("Gamma")}}, // "Geheim" is above Anna's level
    };
    for (const auto &c : cases) {
        TKLClientsFilter f;
        f.FilterAlphabet = c.letter;
        EXPECT_EQ(sortedNamesOf(f, anna()), c.read) << c.letter;
    }
    // the none client is in every database and never listed
    EXPECT_EQ(KLDBOpenSQLParams(QStringLiteral("select count(*) from clients where client_nr = :emptyguid"), {}, false,
                                main)
                  ->Fields(0)
                  .AsInteger(),
              1);
    TKLClientsSession administrator = anna();
    administrator.builtInUser = true;
    QStringList all = visibleNames();
    all << QStringLiteral("Geheim");
    all.sort();
    EXPECT_EQ(sortedNamesOf(TKLClientsFilter(), administrator), all);
}

TEST_F(ClientsQueryDb, AClientNumberOutweighsTheOtherFiltersButNotTheLevel)
{
    const struct {
        QString number;
        QStringList read;
    } cases[] = {
        {QStringLiteral("12a"), {QStringLiteral("Referenz GmbH")}}, // "Geheim" shares it above Anna's level
        {QStringLiteral("2"), {QStringLiteral("Beta")}},
        {QStringLiteral("0"), {}},                                   // the none client has number 0
        {QStringLiteral("{x}"), {}},
    };
    for (const auto &c : cases) {
        TKLClientsFilter f;
        f.FilterClientId = c.number;
        // neither the search, the state, the selection nor the letter apply
        f.FilterText = QStringLiteral("Alpha");
        f.FilterState = klfsclActive;
        f.ClientSelection_Nr = kClBestand;
        f.FilterGUIDS = {clClient(1)};
        f.FilterAlphabet = 1;
        EXPECT_EQ(namesOf(f, anna()), c.read) << c.number.toStdString();
    }
}

TEST_F(ClientsQueryDb, GroupingByCategoryListsAClientUnderEachCategoryAndNoneWithout)
{
    TKLClientsFilter f;
    f.GroupBy = klgbclCategory;
    const TKLClientsSession session = anna();
    const auto q = open(KLBuildClientsSQL(f, session));
    const std::vector<TKLClientRow> rows = KLReadClientRows(*q);
    const TKLClientNodeContext context;
    QStringList tree;
    for (const TKLClientNodeStep &step : KLClientNodeSteps(rows, f, KLClientsEffectiveGroupBy(f.GroupBy, session), context)) {
        if (step.group)
            tree << QStringLiteral("[%1]").arg(step.group->groupbytext);
        tree << step.client.clientname + u'@' + step.client.groupby;
    }
    EXPECT_EQ(tree, (QStringList{QStringLiteral("[Bestand]"), QStringLiteral("Alpha@Bestand"),
                                 QStringLiteral("Beta@Bestand"), QStringLiteral("[Messe]"),
                                 QStringLiteral("Alpha@Messe")}));
}

TEST_F(ClientsQueryDb, GroupingByWorkgroupOutsideTheWorkgroupModeIsNoGrouping)
{
    TKLClientsFilter f;
    f.GroupBy = klgbclWorkgroup;
    TKLClientsSession session = anna();
    session.workgroupModeActive = false;
    session.workgroupMode = klwmMultiWorkgroup;
    const TqvKLTreeClientsGroupBy groupBy = KLClientsEffectiveGroupBy(f.GroupBy, session);
    EXPECT_EQ(groupBy, klgbclNone);
    const auto q = open(KLBuildClientsSQL(f, session));
    const std::vector<TKLClientRow> rows = KLReadClientRows(*q);
    QStringList read;
    for (const TKLClientNodeStep &step : KLClientNodeSteps(rows, f, groupBy, TKLClientNodeContext())) {
        EXPECT_FALSE(step.group.has_value()) << step.client.clientname.toStdString();
        EXPECT_TRUE(step.client.groupby.isEmpty());
        read << step.client.clientname;
    }
    read.sort();
    EXPECT_EQ(read, visibleNames());
}

TEST_F(ClientsQueryDb, WithTheContactColumnAClientWithoutItsMainContactIsNotListed)
{
    TKLClientsFilter f;
    f.VisibleColumns.include(klclContactname);
    const auto q = open(KLBuildClientsSQL(f, anna()));
    QStringList read;
    for (const TKLClientNodeStep &step :
         KLClientNodeSteps(KLReadClientRows(*q), f, klgbclNone, TKLClientNodeContext())) {
        read << step.client.clientname;
        if (step.client.clientname == QStringLiteral("Alpha"))
            EXPECT_EQ(step.client.contactname, QStringLiteral("A. Albers"));
        if (step.client.clientname == QStringLiteral("Beta"))
            EXPECT_EQ(step.client.contactname, QStringLiteral("B. Berger"));
    }
    // Gamma's main contact key names no contact; the others name theirs or the none contact
    read.sort();
    QStringList expected = visibleNames();
    expected.removeAll(QStringLiteral("Gamma"));
    EXPECT_EQ(read, expected);
}

TEST_F(ClientsQueryDb, BadSearchInputInAnyFieldGivesNoSqlError)
{
    const QString nonBmp = QStringLiteral("M\u00fcller \U0001F600");
    const QString texts[] = {QStringLiteral("'"),  QStringLiteral("\""), QStringLiteral("{"),  QStringLiteral("}"),
                             QStringLiteral("{{x}}"), QStringLiteral("%"), QStringLiteral("_"),  QStringLiteral("["),
                             QStringLiteral("]"),  QStringLiteral("!"),  QStringLiteral("\\"), QString(10000, u'\u00e4'),
                             nonBmp,               QStringLiteral("a*b*")};
    const TKLClientsSession session = anna();
    int sent = 0;
    int held = 0;
    for (const QString &text : texts) {
        for (int field = 0; field < EnumCount<TqvKLTreeClientsSearchfield>; ++field) {
            TKLClientsFilter f;
            f.FilterText = text;
            f.FilterSearchField = static_cast<TqvKLTreeClientsSearchfield>(field);
            f.FilterUserField = 3;
            for (const bool asNumber : {false, true}) {
                if (asNumber)
                    f.FilterClientId = text;
                const TKLClientsStatement st = KLBuildClientsSQL(f, session);
                if (!KLClientsStatementSendable(st, session.databaseType)) {
                    // MySQL and MariaDB cannot compare such a text: nothing is sent
                    EXPECT_EQ(session.databaseType, kldbtMySQL);
                    EXPECT_EQ(text, nonBmp);
                    ++held;
                    continue;
                }
                try {
                    const auto q = open(st);
                    for (q->First(); !q->Eof(); q->Next())
                        EXPECT_NE(q->FieldByName(QStringLiteral("clientname")).AsString(), QStringLiteral("Geheim"));
                    ++sent;
                } catch (const std::exception &e) {
                    ADD_FAILURE() << "field " << field << " number " << asNumber << " text "
                                  << text.left(20).toStdString() << ": " << e.what();
                }
            }
        }
    }
    EXPECT_EQ(held, session.databaseType == kldbtMySQL ? 2 * EnumCount<TqvKLTreeClientsSearchfield> : 0);
    EXPECT_EQ(sent + held, int(std::size(texts)) * 2 * EnumCount<TqvKLTreeClientsSearchfield>);
}

} // namespace
} // namespace kl::test
