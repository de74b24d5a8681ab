// Open times on every test server, summed by the SQL stand-in and posted as
// items: the open entries of a project and its sub-projects, the grand total
// posted as one item that takes all its entries, the answer to "Zeitstempel
// markieren" deciding only their state, a failed posting that leaves neither
// item nor links, and the entries linked in statements of at most 50 keys.

#include "projectitemwrites_testdb.h"

#include "kl_faultpoint.h"
#include "projectitemposting.h"
#include "projectitemsums.h"

#include <stdexcept>

namespace kl::test {
namespace {

class ProjectItemPostingDb : public ProjectItemWritesDbTest {
protected:
    void SetUp() override
    {
        ProjectItemWritesDbTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function only, so the
        // derived one has to check for it before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Posting without this right returns false before any dialog appears, so the tests that
        // expect an item depend on this line.
        KLLoadUserRights({{QString::fromUtf16(projectitemrights::ItemNew), 1}});
    }
    TKLOpenTimesEnv env() const
    {
        TKLOpenTimesEnv e;
        // A fixed format makes the posted name predictable: the 12th to the 13th gives "12.03.2024
        // - 13.03.2024", the text expected after "Abrechnungszeitraum: ".
        e.rangeText = [](TDateTime from, TDateTime till) -> QString {
            return from.toQDate().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ")
                   + till.toQDate().toString(QStringLiteral("dd.MM.yyyy"));
        };
        return e;
    }
    TKLOpenTimesQuery alpha() const
    {
        TKLOpenTimesQuery q;
        q.MasterProject_Nr = kPwAlpha;
        return q;
    }
    // Fills the fixture's tree and returns the node of the grand total, whose children are the
    // rows. Null means that nothing is open, which the posting tests use as proof that linked
    // entries have dropped out.
    PVirtualNode readOpenTimes()
    {
        TKLOpenTimesSQLStandIn source(main);
        return KLProjectItemsReadOpenTimes(tree, alpha(), source, env());
    }
    // Names the same project and uses the same range text as readOpenTimes, so the context fits
    // the rows already in the tree.
    TKLOpenTimesPostContext context() const
    {
        TKLOpenTimesPostContext c;
        c.showTimestamps = true;
        c.MasterProject_Nr = kPwAlpha;
        c.env = env();
        c.adc = main;
        return c;
    }
    // Turns each child of the grand total into one line: name, minutes, purchase/sales amount in
    // ten-thousandths and the entry keys. The keys are put in upper case so that letter case
    // cannot make a comparison fail.
    QStringList rowsOf(PVirtualNode grand)
    {
        QStringList texts;
        for (const auto &child : grand->children) {
            const TProjectItemRec &r = *KLProjectItemRecOf(child.get());
            texts << QStringLiteral("%1 %2 min %3/%4 [%5]")
                         .arg(r.nodetext)
                         .arg(r.daterange_minutesneeded)
                         .arg(r.PricePayable.value)
                         .arg(r.PriceAccountable.value)
                         .arg(r.included_timestamps.toUpper());
        }
        return texts;
    }

    // Filled by readOpenTimes and posted through its root; a test that posts without reading first
    // would have no rows to post.
    TKLProjectItemNodeTree tree;
};

// The 90 minutes of the main project cost 1.5 x 20,00 = 30,00 and sell for 1.5 x 60,00 = 90,00.
// The 45 minutes of the sub-project cost 0.75 x 20,00 = 15,00 and sell for 0.75 x 90,00 = 67,50.
TEST_F(ProjectItemPostingDb, TheStandInSumsTheOpenEntriesOfTheProjectAndItsSubProjects)
{
    PVirtualNode grand = readOpenTimes();
    ASSERT_NE(grand, nullptr);
    // 60,00 per hour, 45,00 per half hour; Anna's internal rate 20,00 per hour
    EXPECT_EQ(rowsOf(grand),
              (QStringList{QStringLiteral("Alpha 90 min 300000/900000 [%1;%2]").arg(pwTime('a'), pwTime('b')),
                           QStringLiteral("Alpha Teil 45 min 150000/675000 [%1]").arg(pwTime('c'))}));
    const TProjectItemRec &a = *KLProjectItemRecOf(grand->children[0].get());
    // The range of a row runs from the day of its first entry to the day of its last, here over
    // the two entries a and b.
    EXPECT_EQ(a.daterange_from, TDateTime::fromQDate(QDate(2024, 3, 12)));
    EXPECT_EQ(a.daterange_till, TDateTime::fromQDate(QDate(2024, 3, 13)));
    EXPECT_EQ(a.currency_lcid, 1031);
    EXPECT_EQ(a.daterange_priceperhour_extern.value, 600000);
    EXPECT_EQ(a.daterange_priceperhour_intern.value, 200000);
    const TProjectItemRec &c = *KLProjectItemRecOf(grand->children[1].get());
    // A price of 45,00 per half hour is brought to the hour: 2 x 450000 = 900000.
    EXPECT_EQ(c.daterange_priceperhour_extern.value, 900000);

    // the client sees the same; a period without entries none
    TKLOpenTimesSQLStandIn source(main);
    TKLOpenTimesQuery byClient;
    byClient.MasterClient_Nr = kPwClient;
    std::vector<TKLOpenTimeRow> rows;
    ASSERT_TRUE(source.Read(byClient, rows));
    EXPECT_EQ(rows.size(), 2u) << "the entry of the project not billed is not open";
    TKLOpenTimesQuery later = alpha();
    // From and till on the same day take in that whole day. Entry a of the 12th falls out of the
    // first row, which keeps b alone, while the sub-project's row stays.
    later.FilterDateFrom = TDateTime::fromQDate(QDate(2024, 3, 13));
    later.FilterDateTill = TDateTime::fromQDate(QDate(2024, 3, 13));
    ASSERT_TRUE(source.Read(later, rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].times_nr, QStringList{pwTime('b')});
}

TEST_F(ProjectItemPostingDb, TheGrandTotalOfTwoRowsBecomesOneItemWithAllThreeEntries)
{
    ASSERT_NE(readOpenTimes(), nullptr);
    // The answers are used up in the order of the dialogs: first the button of the choice, then
    // the reply to the marking question. The codes 100, 101 and 102 follow the order of the button
    // captions checked below.
    notifier->answers = {100 /* Gesamtsumme */, mrYes};
    // With null as the last argument no single row is singled out, so button 100 stands for the
    // grand total.
    EXPECT_TRUE(KLProjectItemsPostOpenTimes(*tree.root(), context(), QStringLiteral("Offene Zeiten"), nullptr));
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Offene Zeiten übernehmen"));
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Offene Zeiten\r\n\r\nWas wollen Sie tun?"));
    EXPECT_EQ(notifier->messages[0].buttonCaptions,
              (QStringList{QStringLiteral("Gesamtsumme als Leistung übernehmen"),
                           QStringLiteral("Einzelsummen als Leistungen übernehmen"), QStringLiteral("Abbruch")}));
    EXPECT_EQ(notifier->messages[1].caption, QStringLiteral("Zeitstempel markieren"));
    EXPECT_EQ(notifier->messages[1].dontAskAgainKey, QStringLiteral("{14ECF79E-7C51-4C62-99CB-14C4F455FAA8}"));

    const QStringList items = liveItems();
    ASSERT_EQ(items.size(), 1);
    // liveItems gives the key and the name separated by a blank; the name may hold blanks itself,
    // so everything after the first one belongs to it.
    const QString item = items[0].section(u' ', 0, 0);
    EXPECT_EQ(items[0].section(u' ', 1), QStringLiteral("Abrechnungszeitraum: 12.03.2024 - 13.03.2024"));
    for (char e : {'a', 'b', 'c'}) {
        EXPECT_EQ(timeItem(e), item) << e;
        EXPECT_EQ(timeState(e), 2) << e;
    }
    // Entries d, e and f are not among the keys of the rows read, so posting has to leave their
    // state and links alone.
    EXPECT_EQ(timeState('d'), 1);
    EXPECT_EQ(timeItem('e'), kPwOtherItem.toUpper());
    EXPECT_EQ(timeItem('f'), QStringLiteral(""));
    // 135 minutes at 1.575,00 and 450,00 in all
    const auto q = KLDBOpenSQLParams(QStringLiteral("select quantity, price_accountable, price_payable, project_nr, "
                                                    "user_nr, itemcategory_nr, itemunit_nr, comment from projectitems "
                                                    "where projectitem_nr = :i"),
                                     {{QStringLiteral("i"), item}}, false, main);
    ASSERT_FALSE(q->Eof());
    // 90 + 45 minutes are 135, and 135 / 60 = 2.25 hours.
    EXPECT_DOUBLE_EQ(q->Fields(0).AsFloat(), 2.25);
    // The item stores a price per hour, not the sum. Two rows with different rates give an
    // average: (900000 + 675000) / 2.25 = 700000, and on the purchase side (300000 + 150000) /
    // 2.25 = 200000.
    EXPECT_EQ(q->Fields(1).AsCurrency(), 700000);
    EXPECT_EQ(q->Fields(2).AsCurrency(), 200000);
    EXPECT_EQ(q->Fields(3).AsString().toUpper(), kPwAlpha.toUpper());
    EXPECT_EQ(q->Fields(4).AsString().toUpper(), kPwAnna.toUpper()) << "no employee in the row: the current user";
    EXPECT_EQ(q->Fields(5).AsString().toUpper(), QString::fromUtf16(KLItemCategoryTimes));
    EXPECT_EQ(q->Fields(6).AsString().toUpper(), QString::fromUtf16(KLItemUnitHours));
    EXPECT_EQ(q->Fields(7).AsString(), QStringLiteral("Abrechnungszeitraum: 12.03.2024 - 13.03.2024"));
    // Comparing the whole list also proves that one item is announced once, although three entries
    // changed with it.
    EXPECT_EQ(told, QStringList{QStringLiteral("6/1/") + item});

    EXPECT_EQ(readOpenTimes(), nullptr) << "the posted entries are open no more";
}

TEST_F(ProjectItemPostingDb, AnsweringNoStillLinksTheEntriesAndLeavesTheirState)
{
    ASSERT_NE(readOpenTimes(), nullptr);
    notifier->answers = {100 /* Gesamtsumme */, mrNo};
    EXPECT_TRUE(KLProjectItemsPostOpenTimes(*tree.root(), context(), QString(), nullptr));
    const QStringList items = liveItems();
    ASSERT_EQ(items.size(), 1);
    const QString item = items[0].section(u' ', 0, 0);
    for (char e : {'a', 'b', 'c'}) {
        EXPECT_EQ(timeItem(e), item) << e;
        // State 0 together with a link is the result of "No"; after "Yes" the same entries have
        // state 2.
        EXPECT_EQ(timeState(e), 0) << e;
    }
    // The state is still 0 here, so it must be the link that takes the entries out of the open
    // ones.
    EXPECT_EQ(readOpenTimes(), nullptr) << "linked entries are not billed twice";
}

TEST_F(ProjectItemPostingDb, EveryRowBecomesAnItemOfItsOwnProjectAfterOneQuestion)
{
    ASSERT_NE(readOpenTimes(), nullptr);
    notifier->answers = {101 /* Einzelsummen */, mrYes};
    EXPECT_TRUE(KLProjectItemsPostOpenTimes(*tree.root(), context(), QString(), nullptr));
    EXPECT_EQ(notifier->messages.size(), 2) << "the marking is asked once";
    const QStringList items = liveItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].section(u' ', 1), QStringLiteral("Alpha"));
    EXPECT_EQ(items[1].section(u' ', 1), QStringLiteral("Alpha Teil"));
    EXPECT_EQ(timeItem('a'), items[0].section(u' ', 0, 0));
    EXPECT_EQ(timeItem('b'), items[0].section(u' ', 0, 0));
    // The sub-project's entry goes to the second item, so the keys stay with their own row and are
    // not pooled as for the grand total.
    EXPECT_EQ(timeItem('c'), items[1].section(u' ', 0, 0));
    const auto q = KLDBOpenSQLParams(QStringLiteral("select project_nr, price_accountable, quantity from projectitems "
                                                    "where projectitem_nr = :i"),
                                     {{QStringLiteral("i"), items[1].section(u' ', 0, 0)}}, false, main);
    EXPECT_EQ(q->Fields(0).AsString().toUpper(), kPwAlphaTeil.toUpper());
    // The row's sum is 675000; divided by 0.75 hours it gives the 900000 stored here.
    EXPECT_EQ(q->Fields(1).AsCurrency(), 900000) << "the rate per hour";
    EXPECT_DOUBLE_EQ(q->Fields(2).AsFloat(), 0.75);
}

TEST_F(ProjectItemPostingDb, CancellingOrLackingTheRightWritesNothing)
{
    ASSERT_NE(readOpenTimes(), nullptr);
    notifier->answers = {102 /* Abbruch */};
    EXPECT_FALSE(KLProjectItemsPostOpenTimes(*tree.root(), context(), QString(), nullptr));
    EXPECT_TRUE(liveItems().isEmpty());
    EXPECT_EQ(timeItem('a'), QString());
    // without "Projektleistung anlegen" nothing is asked either
    KLClearUserRights();
    notifier->messages.clear();
    // These answers would post the grand total if a dialog did open, so a missing check of the
    // right would show up as an item and not just as a message.
    notifier->answers = {100, mrYes};
    EXPECT_FALSE(KLProjectItemsPostOpenTimes(*tree.root(), context(), QString(), nullptr));
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_TRUE(liveItems().isEmpty());
}

void failAfterLinking(const char *point)
{
    // QByteArray compares the text and not the pointer. Other fault points pass without effect, so
    // the posting gets as far as this one before it breaks off.
    if (QByteArray(point) == "projectitem-posted-linked")
        throw std::runtime_error("Verbindung verloren");
}

TEST_F(ProjectItemPostingDb, AFailedPostingWritesNeitherItemNorLinks)
{
    PVirtualNode grand = readOpenTimes();
    ASSERT_NE(grand, nullptr);
    // Since a row is passed below, button 100 now means the sum of that row, which holds the
    // entries a and b.
    notifier->answers = {100 /* Einzelsumme */, mrYes};
    KLSetFaultHandler(&failAfterLinking);
    const bool posted = KLProjectItemsPostOpenTimes(*tree.root(), context(), QString(), grand->children[0].get());
    // The handler stays installed until it is replaced, so it is taken out before the first check.
    // The result is kept in a variable for that reason, and the posting has to catch the exception
    // itself.
    KLSetFaultHandler(nullptr);
    EXPECT_FALSE(posted);
    EXPECT_TRUE(liveItems().isEmpty());
    for (char e : {'a', 'b'}) {
        EXPECT_EQ(timeItem(e), QString()) << e;
        EXPECT_EQ(timeState(e), 0) << e;
    }
    // A change that was rolled back must not be announced to others.
    EXPECT_TRUE(told.isEmpty());
    EXPECT_NE(readOpenTimes(), nullptr) << "the entries are still open";

    // a project that takes no more items: refused before anything is written
    TKLPostedItem refused;
    refused.project_nr = kPwBeta;
    refused.projectitemname = QStringLiteral("Beta");
    refused.quantity = 1;
    refused.times_nr = {pwTime('a')};
    // The function returns the key of the new item, and an empty string when it refuses or fails.
    EXPECT_TRUE(KLProjectItemsWritePostedItem(nullptr, refused, true, nullptr, main).isEmpty());
    EXPECT_TRUE(liveItems().isEmpty());
    EXPECT_EQ(timeItem('a'), QString());
}

TEST_F(ProjectItemPostingDb, EntriesAreLinkedInStatementsOfAtMostFiftyKeys)
{
    TKLPostedItem item;
    item.project_nr = kPwAlpha;
    item.projectitemname = QStringLiteral("Viele");
    item.quantity = 1;
    // 51 is one more than fits into a statement, the smallest number that forces a second one.
    for (int i = 0; i < 51; ++i) {
        // The counter is padded with zeros to twelve digits to fill the last block of the key, so
        // the 51 keys are well formed and distinct.
        const QString key = QStringLiteral("{7D000000-0000-4000-8000-%1}").arg(i, 12, 10, QLatin1Char('0'));
        exec(QStringLiteral("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, tilltime, "
                            "minutesneeded, minutespause, state, manualentry, lastchange) "
                            "values (?, ?, ?, ?, ?, ?, 1, 0, 0, 0, :utcnow)"),
             {key, kPwAnna, kPwAlpha, localAt(2024, 3, 12), localAt(2024, 3, 12, 8, 0), localAt(2024, 3, 12, 8, 1)});
        item.times_nr << key;
    }
    // Not a valid key: it has to be dropped before the entries are split up, or the second
    // statement would carry two keys.
    item.times_nr << QStringLiteral("kein Schlüssel");
    QStringList updates;
    // The observer writes into a local list by reference, so it has to be removed before that list
    // goes out of scope.
    main->SetStatementObserver([&updates](const QString &sql) {
        if (sql.startsWith(QStringLiteral("update times"), Qt::CaseInsensitive))
            updates << sql;
    });
    const QString key = KLProjectItemsWritePostedItem(nullptr, item, true, nullptr, main);
    main->SetStatementObserver({});
    ASSERT_FALSE(key.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    ASSERT_EQ(updates.size(), 2);
    // Two placeholders in the statement do not belong to keys: 52 - 2 = 50 here and 3 - 2 = 1 in
    // the second statement.
    EXPECT_EQ(updates[0].count(u'?') - 2, 50);
    EXPECT_EQ(updates[1].count(u'?') - 2, 1);
    const auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) from times where projectitem_nr = :i and state = 2"),
                                     {{QStringLiteral("i"), key}}, false, main);
    EXPECT_EQ(q->Fields(0).AsInteger(), 51);
}

} // namespace
} // namespace kl::test
