// The quote list's statement, nodes and sums run on every test server (the
// database of quotelist_testdb.h): the groups with their captions, counts and
// sums, two currencies in one group, the footer, the discount amount, the
// state, date and template filters, the client's security level and the
// record visibility, the masters and one quote by key, a client's own list in
// the own visibility, the picker's search, and bad search input that never gives an SQL error.

#include "quotelist_testdb.h"

#include "currencies.h"
#include "itemcopies.h"
#include "quotetemplatepickerrules.h"

namespace kl::test {
namespace {

using QuoteListDb = QuoteListDbTest;

QStringList captionsOf(const std::vector<const TQuoteRec *> &groups)
{
    QStringList captions;
    for (const TQuoteRec *g : groups)
        captions << g->groupbytext;
    return captions;
}

TEST_F(QuoteListDb, EachGroupingMakesItsGroupsWithCountsAndSums)
{
    exec(QStringLiteral("update quotes set userdefined3 = 'Nord' where quote_nr = ?"), {qlQuote(3)});
    TKLQuoteNodeContext context;
    context.userfieldCaptions = QStringList{QString(), QString(), QStringLiteral("Region")};
    const struct {
        TqvKLTreeQuoteGroupBy groupBy;
        QStringList groups;              // caption: quotes, total in cents
    } cases[] = {
        // 3 and 28 March make one group
        {klgbqMonthQuote, {"Juni 2026: 1, 20000", "März 2026: 2, 150000"}},
        // the two clients named "Alpha" share one group
        {klgbqClient, {"Alpha: 2, 150000", "Beta: 1, 20000"}},
        {klgbqState, {"Abgelehnt: 1, 20000", "Angeboten: 1, 100000", "Angenommen: 1, 50000"}},
        // an empty user field (NULL or blank) is "< ohne Inhalt >" after the field's caption
        {klgbqUserdef3, {"Region: < ohne Inhalt >: 2, 150000", "Region: Nord: 1, 20000"}},
        {klgbqNone, {}},
    };
    exec(QStringLiteral("update quotes set userdefined3 = '  ' where quote_nr = ?"), {qlQuote(2)});
    for (const auto &c : cases) {
        TKLQuotesFilter f;
        f.GroupBy = c.groupBy;
        // the list outlives the loop: the groups point into its steps
        const auto list = listOf(f, anna(), context);
        QStringList groups;
        for (const TQuoteRec *g : groupsOf(list)) {
            groups << QStringLiteral("%1: %2, %3").arg(g->groupbytext).arg(g->totalcount).arg(g->total.value / 100);
            EXPECT_TRUE(g->issamecurrency);
        }
        groups.sort();
        EXPECT_EQ(groups, c.groups) << int(c.groupBy);
        // the footer sums the whole list
        ASSERT_NE(footerOf(list), nullptr) << int(c.groupBy);
        EXPECT_EQ(footerOf(list)->total.value, 17'000'000); // 1700.00
        EXPECT_EQ(footerOf(list)->vat.value, 3'230'000);
        EXPECT_EQ(footerOf(list)->nodetext, QStringLiteral("Summe:"));
        EXPECT_EQ(list.back().rec.Nodetype, ntqFooter);
    }
    TKLQuotesFilter byMonth;
    byMonth.GroupBy = klgbqMonthQuote;
    // the offered quote counts as due in its group
    const auto months = listOf(byMonth, anna());
    ASSERT_EQ(groupsOf(months).size(), 2u);
    EXPECT_EQ(groupsOf(months).front()->groupby, QStringLiteral("202603"));
    EXPECT_EQ(groupsOf(months).front()->duecount, 1);
    EXPECT_EQ(groupsOf(months).back()->duecount, 0);
}

TEST_F(QuoteListDb, TwoCurrenciesInOneGroupStopTheGroupAndTheFooter)
{
    exec(QStringLiteral("update quotes set currency_lcid = 2057 where quote_nr = ?"), {qlQuote(2)});
    TKLQuotesFilter f;
    f.GroupBy = klgbqMonthQuote;
    const auto list = listOf(f, anna());
    const auto groups = groupsOf(list);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_FALSE(groups[0]->issamecurrency); // März: euros and pounds
    EXPECT_TRUE(groups[1]->issamecurrency);
    ASSERT_NE(footerOf(list), nullptr);
    EXPECT_FALSE(footerOf(list)->issamecurrency);
    // the footer took the first quote and stopped at the pounds
    EXPECT_EQ(footerOf(list)->total.value, 10'000'000);
}

TEST_F(QuoteListDb, AnEmptyListAndATemplatesOnlyListHaveNoFooter)
{
    TKLQuotesFilter none;
    none.FilterText = QStringLiteral("gibt es nicht");
    none.GroupBy = klgbqClient;
    EXPECT_TRUE(listOf(none, anna()).empty());

    TKLQuotesFilter templates;
    templates.FilterTemplate = klftOnlytemplates;
    const auto list = listOf(templates, anna());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].rec.quotename, QStringLiteral("Vorlage Wartung"));
    EXPECT_TRUE(list[0].rec.istemplate);
    EXPECT_EQ(footerOf(list), nullptr);
    // grouped by a user field the template sits in its group, still without footer
    templates.GroupBy = klgbqUserdef10;
    const auto grouped = listOf(templates, anna());
    ASSERT_EQ(groupsOf(grouped).size(), 1u);
    EXPECT_EQ(groupsOf(grouped)[0]->totalcount, 1);
    ASSERT_NE(quoteOf(grouped, QStringLiteral("Vorlage Wartung")), nullptr);
    EXPECT_EQ(footerOf(grouped), nullptr);

    // templates and quotes: each group holds a section of each kind, which
    // carries the sums of its quotes
    TKLQuotesFilter all;
    all.FilterTemplate = klftAllEntries;
    all.GroupBy = klgbqClient;
    const auto mixed = listOf(all, anna());
    QStringList shape;
    for (const TKLQuoteNodeStep &s : mixed)
        if (s.rec.Nodetype == ntqTemplate)
            shape << QStringLiteral("%1/%2").arg(s.parent >= 0 ? QStringLiteral("G") : QStringLiteral("-"),
                                                 s.rec.groupbyTemplate);
    shape.sort();
    EXPECT_EQ(shape, (QStringList{"G/0", "G/0", "G/1"}));
    for (const TQuoteRec *g : groupsOf(mixed))
        if (g->Nodetype == ntqClient) {
            EXPECT_EQ(g->totalcount, 0) << g->groupbytext.toStdString(); // the sums stay in the sections
        }
}

TEST_F(QuoteListDb, TheDiscountIsWhatTheTotalBeforeTheDiscountExceedsTheTotal)
{
    exec(QStringLiteral("delete from quotes"));
    const struct {
        int n;
        qint64 before;        // -1: NULL
        double rate;
        qint64 total;
        qint64 discount;      // cents
    } cases[] = {
        {20, 100000, 10, 90000, 10000},
        // no total before the discount stored: the rate of the total
        {21, -1, 10, 90000, 9000},
        {22, 0, 10, 90000, 9000},
        {23, 9999, 12.5, 8750, 1249},
        {24, 0, 0, 5000, 0},
    };
    for (const auto &c : cases)
        insertQuote({.n = c.n, .client = 1, .name = QStringLiteral("Rabatt %1").arg(c.n), .number = QString::number(c.n),
                     .total = c.total, .totalbeforediscount = c.before, .discountpercentage = c.rate});
    const auto list = listOf(TKLQuotesFilter(), anna());
    for (const auto &c : cases) {
        const TQuoteRec *rec = quoteOf(list, QStringLiteral("Rabatt %1").arg(c.n));
        ASSERT_NE(rec, nullptr) << c.n;
        EXPECT_EQ(rec->discount.value, c.discount * 100) << c.n;
    }
    EXPECT_EQ(FormatCurrencyLCID(1031, 2, true, quoteOf(list, QStringLiteral("Rabatt 20"))->discount.value),
              FormatCurrencyLCID(1031, 2, true, 1'000'000));
    EXPECT_TRUE(FormatCurrencyLCID(1031, 2, true, quoteOf(list, QStringLiteral("Rabatt 21"))->discount.value)
                    .startsWith(QStringLiteral("90,00")));
    ASSERT_NE(footerOf(list), nullptr);
    EXPECT_EQ(footerOf(list)->discount.value, (10000 + 9000 + 9000 + 1249) * 100);
}

TEST_F(QuoteListDb, EachStateDateAndTemplateFilterListsItsQuotes)
{
    exec(QStringLiteral("update quotes set date_printed = ?, date_accepted = ? where quote_nr = ?"),
         {day(QDate(2026, 6, 3)), day(QDate(2026, 6, 4)), qlQuote(2)});
    using enum TqvKLTreeQuoteFilterDatefield;
    const struct {
        TqvKLTreeQuoteFilterState state;
        TqvKLTreeFilterTemplate templates;
        TqvKLTreeFilterDate date = klfdDateAll;
        TqvKLTreeQuoteFilterDatefield field = klfdfCreated;
        QStringList read;
    } cases[] = {
        {klqfsAll, klftNoTemplates, klfdDateAll, klfdfCreated, {"Beratung", "Umbau", "Wartung März"}},
        {klqfsSent, klftNoTemplates, klfdDateAll, klfdfCreated, {"Wartung März"}},
        {klqfsAccepted, klftNoTemplates, klfdDateAll, klfdfCreated, {"Umbau"}},
        {klqfsDeclined, klftNoTemplates, klfdDateAll, klfdfCreated, {"Beratung"}},
        {klqfsFinished, klftNoTemplates, klfdDateAll, klfdfCreated, {}},
        {klqfsProcessing, klftAllEntries, klfdDateAll, klfdfCreated, {"Vorlage Wartung"}},
        {klqfsPrinted, klftNoTemplates, klfdDateAll, klfdfCreated, {"Umbau"}},
        {klqfsUnprinted, klftNoTemplates, klfdDateAll, klfdfCreated, {"Beratung", "Wartung März"}},
        {klqfsAll, klftOnlytemplates, klfdDateAll, klfdfCreated, {"Vorlage Wartung"}},
        {klqfsAll, klftAllEntries, klfdDateAll, klfdfCreated, {"Beratung", "Umbau", "Vorlage Wartung", "Wartung März"}},
        // this month on the quote, print and acceptance date
        {klqfsAll, klftNoTemplates, klfdDateThisMonth, klfdfQuoted, {"Beratung"}},
        {klqfsAll, klftNoTemplates, klfdDateThisMonth, klfdfPrinted, {"Umbau"}},
        {klqfsAll, klftNoTemplates, klfdDateThisMonth, klfdfAccepted, {"Umbau"}},
        {klqfsAll, klftNoTemplates, klfdDateThisYear, klfdfCreated, {"Beratung", "Umbau", "Wartung März"}},
        {klqfsAll, klftNoTemplates, klfdDateLastYear, klfdfCreated, {}},
    };
    for (const auto &c : cases) {
        TKLQuotesFilter f;
        f.FilterQuoteState = c.state;
        f.FilterTemplate = c.templates;
        f.FilterDate = c.date;
        f.FilterDatefield = c.field;
        EXPECT_EQ(sortedNamesOf(f, anna()), c.read) << int(c.state) << " " << int(c.templates) << " " << int(c.date);
    }
}

TEST_F(QuoteListDb, TheClientsSecurityLevelAndTheVisibilityModeNarrowTheList)
{
    insertQuote({.n = 8, .client = 3, .name = QStringLiteral("Von Bert"), .number = QStringLiteral("A-8"),
                 .total = 100, .creator = kQlBert});
    TKLQuotesFilter f;
    TKLQuotesSession administrator = anna();
    administrator.builtInUser = true;
    const QStringList annas{"Beratung", "Umbau", "Wartung März"};
    const QStringList all{"Beratung", "Umbau", "Von Bert", "Wartung März"};
    EXPECT_EQ(sortedNamesOf(f, anna()), all);
    EXPECT_EQ(sortedNamesOf(f, administrator), (QStringList{"Beratung", "Geheim", "Umbau", "Von Bert", "Wartung März"}));
    const struct {
        TqvKLVisibilityMode mode;
        bool rightAll;
        QStringList read;
    } cases[] = {
        {klvmAll, true, all},
        {klvmAll, false, annas},
        {klvmOwn, true, annas},
    };
    for (const auto &c : cases) {
        TKLQuotesSession s = anna();
        s.visibleAll = c.rightAll;
        f.Visibilitymode = c.mode;
        EXPECT_EQ(sortedNamesOf(f, s), c.read) << int(c.mode) << c.rightAll;
    }
}

TEST_F(QuoteListDb, MastersAndOneQuoteByKey)
{
    exec(QStringLiteral("insert into projects (project_nr, parent_project_nr, projectname, client_nr) values (?, ?, "
                        "'Haupt', ?)"),
         {qlProject(1), QStringLiteral("{00000000-0000-0000-0000-000000000000}"), qlClient(1)});
    exec(QStringLiteral("insert into projects (project_nr, parent_project_nr, projectname, client_nr) values (?, ?, "
                        "'Teil', ?)"),
         {qlProject(2), qlProject(1), qlClient(1)});
    exec(QStringLiteral("update quotes set project_nr = ? where quote_nr = ?"), {qlProject(1), qlQuote(1)});
    exec(QStringLiteral("update quotes set project_nr = ? where quote_nr = ?"), {qlProject(2), qlQuote(2)});
    const struct {
        QString client, project, parent, key;
        QStringList read;
    } cases[] = {
        {qlClient(1), {}, {}, {}, {"Wartung März"}},
        {qlClient(2), {}, {}, {}, {"Umbau"}},
        {QStringLiteral("kein Schlüssel"), {}, {}, {}, {}},
        {{}, qlProject(2), {}, {}, {"Umbau"}},
        // the main project: its own quotes and those of its sub-projects, before the project
        {{}, qlProject(2), qlProject(1), {}, {"Umbau", "Wartung März"}},
        {{}, {}, {}, qlQuote(3), {"Beratung"}},
        // the key keeps the other conditions: the template is not a quote of this list
        {{}, {}, {}, qlQuote(4), {}},
        {{}, {}, {}, QStringLiteral("' or 1=1 --"), {}},
    };
    for (const auto &c : cases) {
        TKLQuotesFilter f;
        f.MasterClient_Nr = c.client;
        f.MasterProject_Nr = c.project;
        f.MasterParentProject_Nr = c.parent;
        QStringList read = namesOf(f, anna(), c.key);
        read.sort();
        EXPECT_EQ(read, c.read) << c.client.toStdString() << c.project.toStdString() << c.key.toStdString();
    }
    // one quote read again into the list grouped by client: the templates stay out
    TKLQuotesFilter byClient;
    byClient.GroupBy = klgbqClient;
    EXPECT_EQ(namesOf(byClient, anna(), qlQuote(3)), QStringList{"Beratung"});
    EXPECT_EQ(namesOf(byClient, anna(), qlQuote(4)), QStringList{});
    // the none key of a quote without project reads as no project
    const auto list = listOf(TKLQuotesFilter(), anna());
    EXPECT_EQ(quoteOf(list, QStringLiteral("Beratung"))->project_nr, QString());
    EXPECT_EQ(quoteOf(list, QStringLiteral("Umbau"))->project_nr, qlProject(2));
}

TEST_F(QuoteListDb, CopiesAreQuotesInProcessingWithTheNextNumberAndATemplateBelongsToNobody)
{
    const struct {
        const char *name;
        QString source, newName;
        bool asTemplate;
        QString copyName;
    } cases[] = {
        {"a quote", qlQuote(3), QString(), false, QStringLiteral("Beratung - Kopie")},
        {"a quote from the template", qlQuote(4), QString(), false, QStringLiteral("Vorlage Wartung - Kopie")},
        {"a template from a quote", qlQuote(1), QStringLiteral("Wartung jährlich"), true,
         QStringLiteral("Wartung jährlich")},
    };
    QStringList numbers{QStringLiteral("A-2023-1"), QStringLiteral("A-2023-2"), QStringLiteral("A-3"),
                        QStringLiteral("A-5")};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString copy = CopyQuote(c.source, c.newName, c.asTemplate);
        ASSERT_FALSE(copy.isEmpty()) << notifier->texts().join(u'\n').toStdString();
        ASSERT_NE(copy.toUpper(), c.source.toUpper());
        const auto column = [&](const char *name) {
            return value(QStringLiteral("select %1 from quotes where quote_nr = :k").arg(QLatin1String(name)),
                         {{QStringLiteral("k"), copy}});
        };
        EXPECT_EQ(column("quotename").toString(), c.copyName);
        EXPECT_EQ(column("state").toInt(), 4);
        EXPECT_EQ(column("istemplate").toInt(), c.asTemplate ? 1 : 0);
        const QString number = column("quotenumber").toString();
        if (c.asTemplate) {
            EXPECT_TRUE(number.isEmpty()) << number.toStdString();
            EXPECT_NE(column("client_nr").toString().toUpper(), qlClient(1));
            continue;
        }
        EXPECT_FALSE(number.isEmpty());
        EXPECT_FALSE(numbers.contains(number)) << number.toStdString();
        numbers << number;
        // the list reads the copy as one of its quotes
        EXPECT_EQ(namesOf(TKLQuotesFilter(), anna(), copy), QStringList{c.copyName});
    }
}

TEST_F(QuoteListDb, ThePickerSearchesNumbersForDigitsAndNamesForText)
{
    insertQuote({.n = 30, .client = 1, .name = QStringLiteral("Heizung"), .number = QStringLiteral("V-2023"),
                 .istemplate = 1});
    insertQuote({.n = 31, .client = 3, .name = QStringLiteral("Wartungsvertrag"), .number = QStringLiteral("V-7"),
                 .state = 1, .istemplate = 1});
    const struct {
        QString search;
        QStringList read;
    } cases[] = {
        // digits: the quote numbers containing them (the quotes A-2023-* are no templates)
        {QStringLiteral("2023"), {"Heizung"}},
        // text: the names containing it, or the number as a whole
        {QStringLiteral("Wartung"), {"Vorlage Wartung", "Wartungsvertrag"}},
        {QStringLiteral("v-7"), {"Wartungsvertrag"}},
        {QString(), {"Heizung", "Vorlage Wartung", "Wartungsvertrag"}},
    };
    for (const auto &c : cases) {
        TKLQuotesFilter f;
        f.FilterTemplate = klftNoTemplates;          // a stored setting the picker overrides
        f.FilterQuoteState = klqfsAccepted;
        f.SortColumn = quotecol::Quotename;          // the picker's first column
        KLApplyQuoteTemplatePickerFilters(f, c.search);
        EXPECT_EQ(namesOf(f, anna()), c.read) << c.search.toStdString();
    }
    // grouped by state: a group for each of the templates' three states (0, 1 and 4)
    TKLQuotesFilter byState;
    byState.GroupBy = klgbqState;
    byState.SortColumn = quotecol::Quotename;
    KLApplyQuoteTemplatePickerFilters(byState, QString());
    const auto list = listOf(byState, anna());
    QStringList captions = captionsOf(groupsOf(list));
    EXPECT_EQ(captions.size(), 3) << captions.join(u',').toStdString();
    captions.removeDuplicates();
    EXPECT_EQ(captions.size(), 3) << captions.join(u',').toStdString();
    EXPECT_EQ(footerOf(list), nullptr);
}

TEST_F(QuoteListDb, SearchTextsAndNumbersAreMatchedLiterallyWithoutSqlErrors)
{
    const QString names[] = {QStringLiteral("O'Brien & Co"), QStringLiteral("50% Rabatt"), QStringLiteral("A_B"),
                             QStringLiteral("{x}"), QStringLiteral("500 Rabatt"), QStringLiteral("AxB")};
    int n = 40;
    for (const QString &name : names) {
        insertQuote({.n = n, .client = 3, .name = name, .number = QStringLiteral("N%1'").arg(n), .total = 100});
        ++n;
    }
    const QString huge(10'000, u'x');
    const struct {
        QString text;
        QString number;
        QStringList read;
    } cases[] = {
        {QStringLiteral("O'Brien"), QString(), {"O'Brien & Co"}},
        {QStringLiteral("0% Rab"), QString(), {"50% Rabatt"}},
        {QStringLiteral("A_B"), QString(), {"A_B"}},
        {QStringLiteral("{x}"), QString(), {"{x}"}},
        {QStringLiteral("' or '1'='1"), QString(), {}},
        {huge, QString(), {}},
        {QStringLiteral("a-3"), QString(), {"Beratung"}},
        {QString(), QStringLiteral("40'"), {"O'Brien & Co"}},
        {QString(), QStringLiteral("%"), {}},
        {QString(), QStringLiteral("_"), {}},
        {QString(), huge, {}},
    };
    for (const auto &c : cases) {
        TKLQuotesFilter f;
        f.FilterText = c.text;
        f.FilterQuotenumber = c.number;
        const TKLQuotesStatement st = KLBuildQuotesSQL(f, anna());
        if (!c.text.isEmpty()) {
            EXPECT_FALSE(st.sql.contains(c.text)) << c.text.left(40).toStdString();
        }
        EXPECT_EQ(sortedNamesOf(f, anna()), c.read) << c.text.left(40).toStdString() << c.number.left(40).toStdString();
    }
    // the user-field search of the state filter takes the search text too
    exec(QStringLiteral("update quotes set userdefined10 = 'Lager 50%' where quote_nr = ?"), {qlQuote(41)});
    exec(QStringLiteral("update quotes set userdefined10 = '500' where quote_nr = ?"), {qlQuote(44)});
    TKLQuotesFilter userdef;
    userdef.FilterQuoteState = klqfsUserdef;
    userdef.FilterUserField = 10;
    userdef.FilterText = QStringLiteral("50%");
    EXPECT_EQ(namesOf(userdef, anna()), (QStringList{"50% Rabatt"}));
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
}

// A client's own list (quotes and templates, as on the client's page) in the
// own visibility holds only the quotes the user made.
TEST_F(QuoteListDb, AClientsOwnListInTheOwnVisibilityHoldsTheOwnQuotes)
{
    insertQuote({.n = 8, .client = 1, .name = QStringLiteral("Von Bert"), .number = QStringLiteral("A-8"),
                 .total = 100, .creator = kQlBert});
    const struct {
        int client;
        TqvKLVisibilityMode mode;
        QStringList read;
    } cases[] = {
        {1, klvmOwn, {"Vorlage Wartung", "Wartung März"}},
        {1, klvmAll, {"Von Bert", "Vorlage Wartung", "Wartung März"}},
        {3, klvmOwn, {"Beratung"}},
    };
    for (const auto &c : cases) {
        TKLQuotesFilter f;
        f.MasterClient_Nr = qlClient(c.client);
        f.FilterTemplate = klftAllEntries;
        f.Visibilitymode = c.mode;
        EXPECT_EQ(sortedNamesOf(f, anna()), c.read) << c.client << " " << int(c.mode);
    }
}

} // namespace
} // namespace kl::test
