// The price table dialog's save and its lists' writes on every test server:
// the first save's standard rate and the engine's re-read, the name checks,
// the standard rate that cannot be added, the day rules and rates written
// cell by cell with their change stamps, the rights asked at the write, and
// the status filter of both lists.

#include "dbexec.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kladquery.h"
#include "klitemchanged.h"
#include "pricegrouprates.h"
#include "pricetabledays.h"
#include "pricetableedit.h"
#include "pricetablerights.h"
#include "pricetables.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// This is the user the fixture signs in. The tests compare it with the creator_nr of a new session
// and the lastchangeby_nr stamps read back, so it has to match the user passed to signInAs.
const QString kPtUser = QStringLiteral("{76000000-0000-4000-8000-0000000000D1}");
const QString kPtNewKey = QStringLiteral("{7E000000-0000-4000-8000-000000000001}");
const QString kPtOtherKey = QStringLiteral("{7E000000-0000-4000-8000-000000000002}");
const QString kPtGroupBeratung = QStringLiteral("{7E000000-0000-4000-8000-0000000000A1}");
// The tests compare this with key text they first turn to upper case, so they rely on the constant
// itself being in upper case.
const QString kPtStandard = QString::fromUtf16(KLStandardPricegroupNr);

// Pads n with zeros to twelve decimal digits, so ptKey(5) ends in 000000000005. ptKey(1) and
// ptKey(2) give the same text as kPtNewKey and kPtOtherKey, so use those two numbers only for rows
// of another database table.
QString ptKey(int n)
{
    return QStringLiteral("{7E000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// A new database on Wed 10.06.2026 12:00 with the price group "Beratung" beside "Standard".
class PricetableDb : public PinnedFixtureDbTest {
protected:
    // the price engine joins the process-wide caches the fixture's start-up makes
    PricetableDb() : PinnedFixtureDbTest(QStringLiteral("PricetableDb"), localAt(2026, 6, 10, 12, 0))
    {
        // GoogleTest builds the fixture before it calls SetUp, so this has run by the time the
        // base SetUp starts.
        KLInstallPricetables();
    }

    bool build() override
    {
        // The schema comes first because the insert below needs the pricegroups table. A false
        // result from either step is passed on to the caller.
        if (!buildFullSchema())
            return false;
        return KLDBExecSQLParams(QStringLiteral("insert into pricegroups (pricegroup_nr, pricegroupname, "
                                                "pricegroupid, active) values (?, ?, 7, 1)"),
                                 {kPtGroupBeratung, QStringLiteral("Beratung")});
    }

    // The base SetUp comes first. The user, the rights and the change hook are then set for each
    // test anew, because TearDown clears all three.
    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or a fatal failure inside the base SetUp ends only that function, not this one.
        // Without this check the set-up would go on after a start that failed.
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kPtUser, 2);
        // Each later call replaces the whole set of rights and does not add to it. A test takes a
        // right away by granting a list without it.
        KLGrantRightsForTest({pricetablerights::Create, pricetablerights::Edit, pricetablerights::Delete,
                              pricetablerights::View});
        // The hook captures this, so it must not outlive the fixture object; TearDown removes it.
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &,
                                  const QString &key, TKLItemChangedState &state) {
            // One entry reads type/state/KEY. The key is turned to upper case so that a test can
            // compare whole entries with its own upper-case constants.
            told << QStringLiteral("%1/%2/%3").arg(int(type)).arg(int(state)).arg(key.toUpper());
        });
    }

    // GoogleTest calls TearDown even when SetUp skipped or failed, so the clearing calls can run
    // with no hook, rights or user set. The base TearDown comes last, mirroring SetUp.
    void TearDown() override
    {
        KLClearOnItemChanged();
        KLClearUserRights();
        KLClearCurrentUser();
        PinnedFixtureDbTest::TearDown();
    }

    // A stored table row; validity and cancellation as given (invalid: open).
    void addTable(const QString &key, const QString &name, const QDateTime &from, const QDateTime &to,
                  const QDateTime &cancelled = QDateTime())
    {
        // An invalid date becomes a null variant that still carries the QDateTime type, so the
        // statement binds SQL null and not some default date.
        const auto orNull = [](const QDateTime &d) {
            return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDateTime>());
        };
        // One key fills both pricetable_nr and pricetable_id_nr, unlike a table made by a session,
        // whose identity differs from its row key. A failed ASSERT leaves only this helper; the
        // calling test goes on.
        ASSERT_TRUE(KLDBExecSQLParams(
            QStringLiteral("insert into pricetables (pricetable_nr, pricetable_id_nr, pricetablename, active, "
                           "date_valid_from, date_valid_to, storniert, lastchange) values (?, ?, ?, 1, ?, ?, ?, ?)"),
            {key, key, name, orNull(from), orNull(to), orNull(cancelled),
             QDateTime(QDate(2026, 1, 2), QTime(8, 0), QTimeZone::utc())}));
    }

    // Reads the first column of the first row, so the statement must return a row even when
    // nothing matches, as select count(*) does.
    int count(const QString &sql, const TKLBoundValues &values)
    {
        const auto q = KLDBOpenSQLParams(sql, values, false, main);
        return q->Fields(0).AsInteger();
    }

    // Cancelled rates stay in the database with storniert set, hence the extra condition.
    int ratesOf(const QString &table)
    {
        return count(QStringLiteral("select count(*) from pricegrouprates where pricetable_nr = :t and storniert is null"),
                     {{QStringLiteral("t"), table}});
    }

    // Supplies the least a save here needs: a name, a currency and a start on 01.01.2026, which
    // lies before the pinned day. With no end set, the table is valid on 10.06.2026.
    TKLPricetableEditValues named(const QString &name)
    {
        TKLPricetableEditValues v;
        v.pricetablename = name;
        v.currency_lcid = 1031;
        v.date_valid_from = TDateTime::fromQDate(QDate(2026, 1, 1));
        return v;
    }

    // Grows with every notification during a test. A test that saves in a loop has to clear it
    // before the save it wants to look at.
    QStringList told;
};

// Follows one session through two saves. The first inserts the table together with its standard
// rate, the second updates the same row and must not add another rate.
TEST_F(PricetableDb, TheFirstSaveAddsTheStandardRateOnceAndTheEngineRereads)
{
    TKLPricetableEditSession session(main);
    session.SetNewDefaults(kPtNewKey);
    EXPECT_TRUE(session.IsNew());
    EXPECT_TRUE(session.Table().active);
    EXPECT_FALSE(session.Table().dayfactorsactive);
    EXPECT_EQ(session.Table().creator_nr, kPtUser);
    // The identity is a key of its own beside the row key. The name lookup and the print subtitle
    // further down take the identity, not kPtNewKey.
    const QString identity = session.Table().pricetable_id_nr;
    EXPECT_NE(identity.toUpper(), kPtNewKey);

    const TKLPricetableSaveResult first = KLPricetableEditSave(session, named(QStringLiteral("Service 2026")));
    ASSERT_TRUE(first.ok) << first.check.message.toStdString();
    EXPECT_TRUE(first.standardRateAdded);
    // The save itself moves the session from new to stored, which is why the second save below is
    // an update.
    EXPECT_FALSE(session.IsNew());
    ASSERT_EQ(ratesOf(kPtNewKey), 1);
    const auto rate = KLDBOpenSQLParams(QStringLiteral("select pricegroup_nr, priceperunit, billingunit, priceperday "
                                                       "from pricegrouprates where pricetable_nr = :t"),
                                        {{QStringLiteral("t"), kPtNewKey}}, false, main);
    // The rate starts at price 0 with a billing unit of 60 and day price 0, so the amounts are
    // left for the user to fill in.
    EXPECT_EQ(rate->Fields(0).AsString().toUpper(), kPtStandard);
    EXPECT_EQ(rate->Fields(1).AsCurrency(), 0);
    EXPECT_EQ(rate->Fields(2).AsInteger(), 60);
    EXPECT_EQ(rate->Fields(3).AsCurrency(), 0);
    // Comparing the whole list shows that the save sends exactly one message, for the table; the
    // added rate sends none of its own through this hook.
    EXPECT_EQ(told, QStringList{QStringLiteral("%1/%2/%3").arg(int(klitPricetable)).arg(int(klicsNew)).arg(kPtNewKey)});

    // Closing the dialog makes the price engine read its tables again. The lookups after it depend
    // on this, since they ask the engine for a table that was stored a moment ago.
    ASSERT_TRUE(KLPricetableEditClosed(main));
    QString name;
    GetPricetableName(identity, false, name, Today());
    EXPECT_EQ(name, QStringLiteral("Service 2026"));
    // With a start but no end the subtitle shows the currency sign and "ab" with the start date.
    EXPECT_EQ(KLPricetableDayPrintSubtitle(identity), QStringLiteral("Service 2026 [€,ab 01.01.2026]"));

    // The name stays the same on purpose. The table is valid today and bears that name itself, so
    // the name check must leave out the row being saved.
    TKLPricetableEditValues again = named(QStringLiteral("Service 2026"));
    again.comment = QStringLiteral("Zweite Fassung");
    const TKLPricetableSaveResult second = KLPricetableEditSave(session, again);
    ASSERT_TRUE(second.ok);
    EXPECT_FALSE(second.standardRateAdded);
    EXPECT_EQ(ratesOf(kPtNewKey), 1);
}

// Each case stores one table named "Service 2026" and then tries to save a second one under the
// same name. Only validity and cancellation of the first decide the result.
TEST_F(PricetableDb, TheNameOfATableValidTodayIsRefusedOthersAreTaken)
{
    const QDateTime open;
    struct Case {
        const char *what;
        QDateTime from, to, cancelled;
        bool refused;
    };
    // The limits are counted from the pinned day, 10.06.2026: an end on 09.06. still blocks the
    // name, one on 08.06. frees it, and a start on 11.06. does not block it yet.
    const QList<Case> cases = {
        {"open validity", open, open, open, true},
        {"valid since January, ends yesterday", localAt(2026, 1, 1), localAt(2026, 6, 9), open, true},
        {"cancelled", open, open, localAt(2026, 5, 1), false},
        {"ended before yesterday", localAt(2025, 1, 1), localAt(2026, 6, 8), open, false},
        {"starts after today", localAt(2026, 6, 11), open, open, false},
    };
    int n = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Deleting by name removes the row added by the previous case and, where its save was
        // taken, the saved one too. A leftover would block the name for the next case.
        ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("delete from pricetables where pricetablename = ?"),
                                      {QStringLiteral("Service 2026")}));
        // Every case uses up two numbers, one for the stored table and one for the new one: 11 and
        // 12 in the first case, 19 and 20 in the last.
        addTable(ptKey(++n), QStringLiteral("Service 2026"), c.from, c.to, c.cancelled);
        const QString key = ptKey(++n);
        TKLPricetableEditSession session(main);
        session.SetNewDefaults(key);
        // Without this the messages of an earlier accepted save would still be in the list when a
        // refused one is checked for silence.
        told.clear();
        const TKLPricetableSaveResult saved = KLPricetableEditSave(session, named(QStringLiteral("Service 2026")));
        const int written = count(QStringLiteral("select count(*) from pricetables where pricetable_nr = :k"),
                                  {{QStringLiteral("k"), key}});
        if (c.refused) {
            EXPECT_FALSE(saved.ok);
            EXPECT_EQ(saved.failure, TKLPricetableSaveFailure::Check);
            EXPECT_EQ(saved.check.message,
                      QStringLiteral("Eine Preisliste mit dem Namen \"Service 2026\" existiert bereits."));
            EXPECT_EQ(saved.check.caption, QStringLiteral("Eingabeprüfung"));
            // A refusal must leave no trace: no table, no rate, no message, and a session that is
            // still new, so the user can correct the name and save again.
            EXPECT_EQ(written, 0);
            EXPECT_EQ(ratesOf(key), 0);
            EXPECT_TRUE(told.isEmpty());
            EXPECT_TRUE(session.IsNew());
        } else {
            EXPECT_TRUE(saved.ok);
            EXPECT_EQ(written, 1);
        }
    }
}

TEST_F(PricetableDb, RefusedSavesWriteNothingAndTypedTextsAreStoredAsTyped)
{
    TKLPricetableEditSession blank(main);
    blank.SetNewDefaults(kPtNewKey);
    // Spaces alone count as no name. The failure is Check, as for a duplicate name, and the
    // caption tells the two apart.
    const TKLPricetableSaveResult noName = KLPricetableEditSave(blank, named(QStringLiteral("   ")));
    EXPECT_EQ(noName.failure, TKLPricetableSaveFailure::Check);
    EXPECT_EQ(noName.check.caption, QStringLiteral("Pflichteingabe"));

    // The Edit right alone is not enough here because the session is still new, and a first save
    // asks for Create.
    KLGrantRightsForTest({pricetablerights::Edit});
    const TKLPricetableSaveResult noRight = KLPricetableEditSave(blank, named(QStringLiteral("Neu")));
    EXPECT_EQ(noRight.failure, TKLPricetableSaveFailure::NoRight);
    EXPECT_EQ(count(QStringLiteral("select count(*) from pricetables where pricetable_nr = :k"),
                    {{QStringLiteral("k"), kPtNewKey}}),
              0);

    KLGrantRightsForTest({pricetablerights::Create});
    // Quotes, braces, a percent sign and apostrophes would be damaged if the text were pasted into
    // a statement or a format string. Reading back the same text shows that none of them is
    // interpreted.
    const QString odd = QStringLiteral("Tarif \"A\" {x} 50% 'neu'");
    TKLPricetableEditValues values = named(odd);
    values.comment = QString(10000, u'k');
    values.discountpercentage = 150;
    // The same session has been refused twice by now. It still holds kPtNewKey and still counts as
    // new, so this save inserts the row that the next lines load.
    ASSERT_TRUE(KLPricetableEditSave(blank, values).ok);
    TKLPricetableEditSession back(main);
    ASSERT_TRUE(back.Load(kPtNewKey));
    EXPECT_EQ(back.Table().pricetablename, odd);
    EXPECT_EQ(back.Table().comment.size(), 10000);
    // The typed 150 was cut to 100 on the way to the database, without refusing the save.
    EXPECT_EQ(back.Table().discountpercentage, 100.0);
    // A freshly loaded session must not look edited.
    EXPECT_FALSE(back.Changed());

    TKLPricetableEditSession longName(main);
    longName.SetNewDefaults(kPtOtherKey);
    ASSERT_TRUE(KLPricetableEditSave(longName, named(QString(10000, u'n'))).ok);
    ASSERT_TRUE(back.Load(kPtOtherKey));
    // A name that is too long is shortened to the limit and not refused, whereas the comment above
    // keeps all its 10000 characters.
    EXPECT_EQ(back.Table().pricetablename.size(), kPricetableNameMaxLength);
    EXPECT_FALSE(back.Load(QStringLiteral("kein Schlüssel")));
}

TEST_F(PricetableDb, AStandardRateThatCannotBeAddedLeavesTheTableSavedAndUsable)
{
    // a rate of the standard group under the key every insert takes makes the insert fail
    ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("update pricegroups set pricegroup_nr = ? where pricegroup_nr = ?"),
                                  {ptKey(99), kPtStandard}));
    ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("delete from pricegroups where pricegroup_nr = ?"), {ptKey(99)}));
    // With the table gone, inserting the rate ends in a database error, while the row in
    // pricetables can still be written.
    ASSERT_TRUE(KLDBExecSQLDirect(QStringLiteral("drop table pricegrouprates")));
    TKLPricetableEditSession session(main);
    session.SetNewDefaults(kPtNewKey);
    const TKLPricetableSaveResult saved = KLPricetableEditSave(session, named(QStringLiteral("Ohne Satz")));
    // The table and its rate are reported separately: ok speaks for the table alone, and the
    // database's message for the rate arrives in standardRateError.
    EXPECT_TRUE(saved.ok);
    EXPECT_FALSE(saved.standardRateAdded);
    EXPECT_TRUE(saved.standardRateError.contains(QStringLiteral("FEHLER"))) << saved.standardRateError.toStdString();
    EXPECT_FALSE(session.IsNew());
    EXPECT_EQ(count(QStringLiteral("select count(*) from pricetables where pricetable_nr = :k"),
                    {{QStringLiteral("k"), kPtNewKey}}),
              1);
    // The table's own message goes out although its rate failed.
    EXPECT_EQ(told.size(), 1);
}

// Each edit takes the same path as in the list: the typed text becomes a step, the step is written
// to one column, and the rows are read again for the shown text.
TEST_F(PricetableDb, DayRulesAreWrittenCellByCellWithTheirStamp)
{
    // The row is inserted directly and not through a session, since the day rules need only the
    // table's key.
    addTable(kPtNewKey, QStringLiteral("Service 2026"), localAt(2026, 1, 1), QDateTime());
    const QString rule = ptKey(1);
    ASSERT_TRUE(KLPricetableDayInsertNew(rule, kPtNewKey, main));
    QList<TPricetableDayRec> rows = KLReadPricetableDays(kPtNewKey, main);
    ASSERT_EQ(rows.size(), 1);
    // A new rule covers Monday to Friday, the whole day, with factor 1, so it leaves prices
    // unchanged until someone edits it.
    const QStringList fresh{KLPricetableDayCellText(rows[0], ptdcWeekdayStart),
                            KLPricetableDayCellText(rows[0], ptdcWeekdayEnd),
                            KLPricetableDayCellText(rows[0], ptdcFromTime),
                            KLPricetableDayCellText(rows[0], ptdcTillTime),
                            KLPricetableDayCellText(rows[0], ptdcFactor),
                            KLPricetableDayCellText(rows[0], ptdcActive)};
    EXPECT_EQ(fresh, (QStringList{"Mo.", "Fr.", "00:00", "24:00", "1,00", "J"}));
    EXPECT_FALSE(rows[0].isoverlapping);

    struct Edit {
        int column;
        const char *typed;
        const char *shown;
    };
    // The edits build on each other, since each is checked against the row as last read. At the
    // end the rule runs Mo. to Sa., 08:00 to 24:00, with factor 1.5, and is inactive.
    for (const Edit &e : {Edit{ptdcFactor, "1,5", "1,50"}, Edit{ptdcFromTime, "08:00", "08:00"},
                          Edit{ptdcTillTime, "18:30", "18:30"}, Edit{ptdcTillTime, "24:00", "24:00"},
                          Edit{ptdcWeekdayEnd, "Sa.", "Sa."}, Edit{ptdcActive, "n", "N"}}) {
        SCOPED_TRACE(e.typed);
        // Empties the stamp before each edit. The count of one after the write then proves that
        // this very step set the user again.
        ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("update pricetabledays set lastchangeby_nr = null"), {}));
        const TKLPriceEditStep step = KLPricetableDayEditText(rows[0], e.column, QString::fromUtf8(e.typed));
        ASSERT_EQ(step.action, TKLPriceEditAction::Write);
        ASSERT_TRUE(KLPricetableDayWriteStep(rule, e.column, step, main));
        rows = KLReadPricetableDays(kPtNewKey, main);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(KLPricetableDayCellText(rows[0], e.column), QString::fromUtf8(e.shown));
        EXPECT_EQ(count(QStringLiteral("select count(*) from pricetabledays where lastchangeby_nr = :u"),
                        {{QStringLiteral("u"), kPtUser}}),
                  1);
    }
    const auto stored = KLDBOpenSQLParams(QStringLiteral("select factor, date_tilltime from pricetabledays where "
                                                         "pricetableday_nr = :k"),
                                          {{QStringLiteral("k"), rule}}, false, main);
    EXPECT_DOUBLE_EQ(stored->Fields(0).AsFloat(), 1.5);
    // A date-time counts days, with the time of day as the fraction. Subtracting the floor drops
    // the date: 18:30 would leave about 0.7708, midnight leaves 0.
    const double till = stored->Fields(1).AsDateTime();
    EXPECT_DOUBLE_EQ(till - std::floor(till), 0.0);   // 24:00 is stored as 00:00

    // a second rule inside the first: both overlap
    ASSERT_TRUE(KLPricetableDayInsertNew(ptKey(2), kPtNewKey, main));
    // The first rule is inactive by now and still takes part: both rules share Monday to Friday
    // from 08:00 to 24:00, so both rows are marked.
    rows = KLReadPricetableDays(kPtNewKey, main);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].isoverlapping);
    EXPECT_TRUE(rows[1].isoverlapping);

    // without the edit right nothing is written; deleting needs its own right
    KLGrantRightsForTest({pricetablerights::View});
    // Turning the text into a step needs no right. The right is asked when the step is written, so
    // a prepared step is still refused there.
    EXPECT_FALSE(KLPricetableDayWriteStep(rule, ptdcFactor, KLPricetableDayEditText(rows[0], ptdcFactor, "3"), main));
    EXPECT_FALSE(KLPricetableDayCancel(ptKey(2), main));
    EXPECT_FALSE(KLPricetableDayInsertNew(ptKey(3), kPtNewKey, main));
    KLGrantRightsForTest({pricetablerights::Delete});
    ASSERT_TRUE(KLPricetableDayCancel(ptKey(2), main));
    EXPECT_EQ(KLReadPricetableDays(kPtNewKey, main).size(), 1);
    // Cancelling sets storniert and keeps the row. The reader leaves it out, which is why the list
    // above has one rule while the table still has two.
    EXPECT_EQ(count(QStringLiteral("select count(*) from pricetabledays where storniert is not null"), {}), 1);
    EXPECT_FALSE(KLPricetableDayInsertNew(QStringLiteral("x' or '1'='1"), kPtNewKey, main));
}

TEST_F(PricetableDb, RatesAreAddedPerGroupAndWrittenCellByCell)
{
    TKLPricetableEditSession session(main);
    session.SetNewDefaults(kPtNewKey);
    // Saving through a session adds the standard rate, so the table has one rate before the test
    // adds its own.
    ASSERT_TRUE(KLPricetableEditSave(session, named(QStringLiteral("Service 2026"))).ok);
    // the active groups of the new database and "Beratung", but not the standard group with its rate
    const auto offeredKeys = [this] {
        QStringList keys;
        for (const auto &[key, name] : KLPricegroupsWithoutRate(kPtNewKey, main))
            keys << key.toUpper();
        return keys;
    };
    const QStringList offered = offeredKeys();
    EXPECT_TRUE(offered.contains(kPtGroupBeratung));
    EXPECT_FALSE(offered.contains(kPtStandard));
    // The expected size is counted from the database, so the test does not depend on how many
    // groups a new one holds. One is taken off for the standard group, which already has its rate.
    EXPECT_EQ(int(offered.size()),
              count(QStringLiteral("select count(*) from pricegroups where storniert is null and active = 1"), {}) - 1);

    const QString rate = ptKey(5);
    ASSERT_TRUE(KLPricegroupRateInsertNew(rate, kPtNewKey, kPtGroupBeratung, main));
    EXPECT_FALSE(offeredKeys().contains(kPtGroupBeratung));
    EXPECT_EQ(offeredKeys().size(), offered.size() - 1);
    // A group key that does not exist in pricegroups is refused.
    EXPECT_FALSE(KLPricegroupRateInsertNew(ptKey(6), kPtNewKey, QStringLiteral("{11111111-1111-1111-1111-111111111111}"), main));

    QList<TPricegroupRateRec> rows = KLReadPricegroupRates(kPtNewKey, main);
    ASSERT_EQ(rows.size(), 2);
    // The rows come sorted by group name, and the rest of the test relies on rows[0] being
    // "Beratung".
    EXPECT_EQ(rows[0].pricegroupname, QStringLiteral("Beratung"));
    EXPECT_EQ(rows[1].pricegroupname, QStringLiteral("Standard"));
    EXPECT_TRUE(KLPricegroupRateBold(rows[1]));
    const QStringList fresh{KLPricegroupRateCellText(rows[0], pgrcPricePerUnit),
                            KLPricegroupRateCellText(rows[0], pgrcBillingUnit),
                            KLPricegroupRateCellText(rows[0], pgrcFulltimestampmode),
                            KLPricegroupRateCellText(rows[0], pgrcFulltimestampthreshold),
                            KLPricegroupRateCellText(rows[0], pgrcPricePerDayThreshold)};
    // The new rate's price is compared with the standard rate's text, as both start at 0 in the
    // same table.
    EXPECT_EQ(fresh, (QStringList{KLPricegroupRateCellText(rows[1], pgrcPricePerUnit), "60 min", "Aus", "0 min", "Aus"}));

    struct Edit {
        int column;
        const char *typed;
        const char *stored;   // the column's stored value as text
        const char *name;
    };
    // The stored value can differ from the typed text: "95,5" is read with a decimal comma, and
    // the caption "Volle 15 Minuten" is stored as 4. rows[0] is not read again, so every step
    // starts from the fresh record.
    for (const Edit &e : {Edit{pgrcPricePerUnit, "95,5", "95.5", "priceperunit"},
                          Edit{pgrcBillingUnit, "15", "15", "billingunit"},
                          Edit{pgrcFulltimestampmode, "Volle 15 Minuten", "4", "fulltimestampmode"},
                          Edit{pgrcFulltimestampthreshold, "60", "60", "fulltimestampthreshold"},
                          Edit{pgrcPricePerDay, "0", "0", "priceperday"},
                          Edit{pgrcPricePerDayThreshold, "7,5", "7.5", "priceperdaythreshold"}}) {
        SCOPED_TRACE(e.name);
        const TKLPriceEditStep step = KLPricegroupRateEditText(rows[0], e.column, QString::fromUtf8(e.typed));
        ASSERT_EQ(step.action, TKLPriceEditAction::Write);
        ASSERT_TRUE(KLPricegroupRateWriteStep(rate, e.column, step, main));
        // A column name cannot be bound as a parameter, so it is set into the text. It comes from
        // the fixed list above, while the key stays bound.
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select %1, lastchangeby_nr from pricegrouprates where pricegrouprate_nr = :k")
                .arg(QLatin1String(e.name)),
            {{QStringLiteral("k"), rate}}, false, main);
        // Comparing as double lets one check serve whole numbers, amounts and hours alike.
        EXPECT_DOUBLE_EQ(q->Fields(0).AsFloat(), QString::fromLatin1(e.stored).toDouble());
        EXPECT_EQ(q->Fields(1).AsString().toUpper(), kPtUser);
    }

    KLGrantRightsForTest({pricetablerights::Edit});
    EXPECT_FALSE(KLPricegroupRateCancel(rate, main));
    KLGrantRightsForTest({pricetablerights::Delete});
    // Cancelling needs the Delete right, and Edit does not include it. Afterwards only the
    // standard rate is listed and the group is offered again.
    ASSERT_TRUE(KLPricegroupRateCancel(rate, main));
    EXPECT_EQ(KLReadPricegroupRates(kPtNewKey, main).size(), 1);
    EXPECT_TRUE(offeredKeys().contains(kPtGroupBeratung));
}

// "Nur Aktive" and "Nur Inaktive": the rules by their own flag, the rates by
// the flag of their price group.
TEST_F(PricetableDb, TheStatusFilterListsActiveOrInactiveRowsOnly)
{
    // Inserted without a session, the table gets no standard rate, so the expected lists below
    // name only the two rates added here.
    addTable(kPtNewKey, QStringLiteral("Service"), QDateTime(), QDateTime());
    ASSERT_TRUE(KLPricetableDayInsertNew(ptKey(11), kPtNewKey, main));
    ASSERT_TRUE(KLPricetableDayInsertNew(ptKey(12), kPtNewKey, main));
    ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("update pricetabledays set active = 0 where pricetableday_nr = ?"),
                                  {ptKey(12)}));
    const QString inactiveGroup = ptKey(13);
    ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("insert into pricegroups (pricegroup_nr, pricegroupname, "
                                                 "pricegroupid, active) values (?, 'Alt', 8, 0)"),
                                  {inactiveGroup}));
    ASSERT_TRUE(KLPricegroupRateInsertNew(ptKey(14), kPtNewKey, kPtGroupBeratung, main));
    // A rate can be added for an inactive group; it is the filter that later hides or shows it.
    ASSERT_TRUE(KLPricegroupRateInsertNew(ptKey(15), kPtNewKey, inactiveGroup, main));
    struct Case {
        TKLPricetableFilterStatus filter;
        QStringList days, rates;
    };
    const Case cases[] = {
        {klfspgAll, {ptKey(11), ptKey(12)}, {QStringLiteral("Alt"), QStringLiteral("Beratung")}},
        {klfspgActiveOnly, {ptKey(11)}, {QStringLiteral("Beratung")}},
        {klfspgInactiveOnly, {ptKey(12)}, {QStringLiteral("Alt")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.filter));
        QStringList days, rates;
        for (const TPricetableDayRec &r : KLReadPricetableDays(kPtNewKey, main, c.filter))
            days << r.Pricetableday_Nr.toUpper();
        // The rules are sorted by key here because the test leaves their order open. The rates are
        // not sorted, so "Alt" before "Beratung" is part of what is checked.
        days.sort();
        for (const TPricegroupRateRec &r : KLReadPricegroupRates(kPtNewKey, main, c.filter))
            rates << r.pricegroupname;
        EXPECT_EQ(days, c.days);
        EXPECT_EQ(rates, c.rates);
    }
}

} // namespace
} // namespace kl::test

