// The stamp-card list's statements on every test server: a new card with the
// next ID, the cells' updates and the number check, the live cards by status
// and name filter, and the cancellation that clears the employees' number.
#include "wtstampcardlist_dbfixture.h"

#include "wtstampcardrules.h"

namespace kl::test {

namespace {

using WTStampcardRulesDb = WTStampcardListDb;

TEST_F(WTStampcardRulesDb, ANewCardIsNamedNeuAndTakesTheHighestLiveIdPlusOne)
{
    // The fixture adds no cards, so numbering starts at 1 on an empty table.
    EXPECT_EQ(WTStampcardNextCardId(), 1);
    const QString first = NewGuidString();
    ASSERT_TRUE(WTStampcardInsertNew(first));
    EXPECT_EQ(cardColumn(first, "cardid"), QStringLiteral("1"));
    EXPECT_EQ(cardColumn(first, "stampcardname"), kWTStampcardNewName);
    EXPECT_EQ(cardColumn(first, "active"), QStringLiteral("1"));
    // The cancelled card has the highest ID of all, 40, to show that it does not count.
    addCard(kCardGone, 40, QStringLiteral("GONE"), QStringLiteral("alt"), 1);
    exec(QStringLiteral("update stampcards set storniert = ? where stampcard_nr = ?"), {wtLocal(2026, 3, 1), kCardGone});
    addCard(kCardA, 5, QStringLiteral("0A0A"), QStringLiteral("A"), 1);
    // The live IDs are 1 and 5, so the next is 6, not 41.
    EXPECT_EQ(WTStampcardNextCardId(), 6);
    // A key that is no GUID is refused and no card is inserted.
    EXPECT_FALSE(WTStampcardInsertNew(QStringLiteral("x' or 1=1 --")));
}

TEST_F(WTStampcardRulesDb, EachCellsValueIsStoredAndATakenNumberIsFound)
{
    addCard(kCardA, 1, QStringLiteral("04A1B2"), QStringLiteral("Karte A"), 1);
    addCard(kCardB, 2, QStringLiteral("0B0B"), QStringLiteral("Karte B"), 1);
    // The second argument is the card being edited, which is left out of the search: the same
    // number is taken for card B but free for card A, which holds it.
    EXPECT_TRUE(WTStampcardNumberTaken(QStringLiteral("04A1B2"), kCardB));
    EXPECT_FALSE(WTStampcardNumberTaken(QStringLiteral("04A1B2"), kCardA)) << "the card's own number";
    EXPECT_FALSE(WTStampcardNumberTaken(QStringLiteral("0C0C"), kCardB));
    const struct {
        int column;
        QVariant value;
        const char *dbcolumn, *stored;
    } edits[] = {
        {klscCardnumber, QStringLiteral("0C0C"), "cardnumber", "0C0C"},
        {klscCardname, QStringLiteral("Ersatzkarte"), "stampcardname", "Ersatzkarte"},
        {klscComment, QStringLiteral("im Tresor"), "comment", "im Tresor"},
        {klscActive, 0, "active", "0"},
    };
    // The steps are filled by hand, so only the writing is tested, not the decision that leads to
    // it. All edits go to card B one after another, each checked in its own column.
    for (const auto &e : edits) {
        SCOPED_TRACE(e.dbcolumn);
        TWTStampcardEditStep step;
        step.action = TWTStampcardEditAction::Write;
        step.value = e.value;
        ASSERT_TRUE(WTStampcardWriteStep(kCardB, e.column, step));
        EXPECT_EQ(cardColumn(kCardB, e.dbcolumn), QString::fromUtf8(e.stored));
    }
    // addCard leaves lastchange out, so a value here comes from the writes.
    EXPECT_NE(cardColumn(kCardB, "lastchange"), QString());
    // Card A must keep its number, which shows that the update is limited to the given key.
    EXPECT_EQ(cardColumn(kCardA, "cardnumber"), QStringLiteral("04A1B2"));
}

TEST_F(WTStampcardRulesDb, TheListReadsTheLiveCardsByStatusAndName)
{
    addCard(kCardA, 1, QStringLiteral("0A0A"), QStringLiteral("LAGER"), 1);
    addCard(kCardB, 2, QStringLiteral("0B0B"), QStringLiteral("Büro 50%"), 0);
    addCard(kCardGone, 3, QStringLiteral("GONE"), QStringLiteral("alt"), 1);
    exec(QStringLiteral("update stampcards set storniert = ? where stampcard_nr = ?"), {wtLocal(2026, 3, 1), kCardGone});
    // An empty key leaves the list unrestricted; the rows come sorted by card number, so A (0A0A)
    // stands before B (0B0B).
    const auto read = [this](const QString &filter, TqvWTTreeStampcardsFilterStatus status) {
        const TWTStampcardListSQL sql = WTStampcardListSQL(filter, status, QString(), klscCardnumber, Qt::AscendingOrder);
        EXPECT_TRUE(sql.valid);
        return keysRead(sql.sql, sql.params, QStringLiteral("stampcard_nr"));
    };
    const QString a = kCardA.toUpper(), b = kCardB.toUpper();
    EXPECT_EQ(read(QString(), klfsscAll), (QStringList{a, b})) << "by number";
    EXPECT_EQ(read(QString(), klfsscActiveOnly), QStringList{a});
    EXPECT_EQ(read(QString(), klfsscInactiveOnly), QStringList{b});
    // "lager" finds "LAGER" because case is ignored. "%" finds only the name that contains a
    // percent sign, and "_" finds nothing; as wildcards both would match every live card.
    const struct {
        const char *filter;
        QStringList keys;
    } filters[] = {{"lager", {a}}, {"50%", {b}}, {"%", {b}}, {"_", {}}, {"' or 1=1 --", {}}};
    for (const auto &f : filters)
        EXPECT_EQ(read(QString::fromUtf8(f.filter), klfsscAll), f.keys) << f.filter;
}

TEST_F(WTStampcardRulesDb, ACancelledCardClearsTheEmployeesNumberOnce)
{
    addCard(kCardA, 1, QStringLiteral("04A1B2"), QStringLiteral("Karte A"), 1);
    // The employee is tied to the card by the number alone, so cancelling has to find the user
    // through the card's number.
    exec(QStringLiteral("update users set cardnumber = ? where user_nr = ?"), {QStringLiteral("04A1B2"), kP});
    ASSERT_TRUE(WTStampcardCancel(kCardA));
    // The row stays in the table and is marked as cancelled.
    EXPECT_NE(cardColumn(kCardA, "storniert"), QString());
    EXPECT_EQ(cardOf(kP), QString());
    // The card is no longer live, so a second cancellation reports false, as does a key that is no
    // GUID.
    EXPECT_FALSE(WTStampcardCancel(kCardA));
    EXPECT_FALSE(WTStampcardCancel(QStringLiteral("x' or 1=1 --")));
}

} // namespace
} // namespace kl::test
