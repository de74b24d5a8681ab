// The quote list's writes on every test server: each state change from each
// state writes its state, lock and decision dates (accepting and declining
// after their date input, preset today; a cancelled input writes nothing),
// accepting offers the order confirmation; deleting three quotes asks once,
// takes their items and reminders and announces three deletions, and a
// refused item step leaves every row as it was, a refused state change
// writes nothing and shows the error; one quote printed asks nothing, two
// ask first.

#include "quotecommands.h"

#include "dbexec.h"
#include "kl_qstringprint.h"
#include "kl_refusingtrigger.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kladquery.h"
#include "klitemchanged.h"
#include "quotelisttypes.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Pads n with zeros to twelve decimal digits, so key(10) is
// "{93B00000-0000-4000-8000-000000000010}". The letter in it is upper case, so keys that come back
// from a server or a callback go through toUpper() before they are compared.
QString key(int n) { return QStringLiteral("{93B00000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

// The ranges must stay apart: people and client use 1 to 3, the quotes 10 to 14, the items 20 to
// 29 and the reminders 40 to 44. A sixth state would move its items to 30 and 31, still below the
// reminders.
const QString kUser = key(1);
const QString kClient = key(2);
const QString kContact = key(3);
// One quote per state: key(10 + state), number "A-<state>"; each with two
// items (key(20 + 2 state), key(21 + 2 state)) and a reminder key(40 + state).
QString quoteOf(int state) { return key(10 + state); }
const QString kTemplate = key(19);

// A null that still carries the date-time type, so an empty decision date is bound as a missing
// date and not as an untyped value.
QVariant noDate() { return QVariant(QMetaType(QMetaType::QDateTime)); }
TDateTime day(int y, int m, int d) { return TDateTime::fromQDate(QDate(y, m, d)); }

// Holds five quotes, one for each state from 0 to 4, and records what the commands send out of the
// database: item changes in told, quote prints in printed, order confirmations in confirmations.
// The base gets 10 June 2026, 12:00, as its time, and the tests expect that day as the preset of
// the date input. Expected texts follow from the rows written in build(), so a changed row there
// changes them too.
class QuoteCommandsDb : public PinnedFixtureDbTest {
protected:
    QuoteCommandsDb() : PinnedFixtureDbTest(QStringLiteral("QuoteCommandsDb"), localAt(2026, 6, 10, 12, 0)) {}

    // Returns false as soon as the schema or an insert fails. The inserts are joined with &&, so
    // after the first failure the later ones are not run.
    bool build() override
    {
        if (!buildFullSchema())
            return false;
        // User, client and contact come first because the quotes and reminders below refer to
        // their keys.
        bool ok = KLDBExecSQLParams(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, "
                                                   "loginmode, accessmode, securitylevel) values (?, 'ANNA', 'Anna', "
                                                   "'Arndt', 1, 0, 0, 2)"),
                                    {kUser})
                  && KLDBExecSQLParams(QStringLiteral("insert into clients (client_nr, clientname, clientid) values "
                                                      "(?, 'Stadtwerke Ulm', 10043)"),
                                       {kClient})
                  && KLDBExecSQLParams(QStringLiteral("insert into contacts (contact_nr, client_nr, name) values (?, ?, "
                                                      "'Berta Beispiel')"),
                                       {kContact, kClient});
        // the decline of the declined quote and the acceptance of the accepted one are dated
        for (int state = 0; state <= 4; ++state) {
            // States 1, 2 and 3 are locked, 0 and 4 are not. State 1 has the acceptance date 2
            // June, state 2 the decline date 3 June. State 3 has neither, so its row reads
            // "3/1/-/-" in quoteState().
            ok = ok && KLDBExecSQLParams(
                           QStringLiteral("insert into quotes (quote_nr, quotenumber, quotename, client_nr, contact_nr, "
                                          "quotedate, state, isreadonly, date_accepted, date_declined, total, vat, "
                                          "currency_lcid, istemplate) values (?, ?, 'Wartung', ?, ?, ?, ?, ?, ?, ?, "
                                          "100, 19, 1031, 0)"),
                           {quoteOf(state), QStringLiteral("A-%1").arg(state), kClient, kContact, localAt(2026, 6, 1),
                            state, state == 1 || state == 2 || state == 3 ? 1 : 0,
                            state == 1 ? QVariant(localAt(2026, 6, 2)) : noDate(),
                            state == 2 ? QVariant(localAt(2026, 6, 3)) : noDate()});
            // Two items of 50 with 9.5 tax each add up to the quote's total of 100 and tax of 19.
            // For state 2 their keys are key(24) and key(25).
            for (int i = 0; i < 2; ++i)
                ok = ok && KLDBExecSQLParams(
                               QStringLiteral("insert into quoteitems (quoteitem_nr, quote_nr, orderpos, itemtext, "
                                              "itemtype, quantity, price, total, vat, vatpercentage) values (?, ?, ?, "
                                              "'Wartung', 0, 1, 50, 50, 9.5, 19)"),
                               {key(20 + 2 * state + i), quoteOf(state), i + 1});
            // A reminder finds its quote through the table name and object_nr together, not
            // through a quote column of its own. liveRows() counts it by object_nr.
            ok = ok && KLDBExecSQLParams(QStringLiteral("insert into reminders (reminder_nr, tablename, object_nr, "
                                                        "user_nr, date_due, state) values (?, 'quotes', ?, ?, ?, 0)"),
                                         {key(40 + state), quoteOf(state), kUser, localAt(2026, 6, 20)});
        }
        return ok;
    }

    // Opens the fixture first, then signs in, grants rights and puts recorders in place of the
    // printing and notification hooks.
    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skipped server or a failed base setup ends here, before sign-in and the other steps
        // that count on a finished fixture.
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kUser, 2);
        // The full set the commands here need. Tests that check a refusal call this again with
        // View alone.
        KLGrantRightsForTest({quotetreerights::Edit, quotetreerights::Delete, quotetreerights::View,
                              quotetreerights::PricesVisible});
        // The order confirmation hook receives this name as its template, so a recorded
        // confirmation ends in "/KL_AUFTRAG".
        KLSysConfiguration()->OrderConfirmation_Template = QStringLiteral("KL_AUFTRAG");
        // Writes each announcement as "type/state/KEY" in the order of the calls, so one list
        // comparison checks kind, key, order and number together.
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &,
                                  const QString &k, TKLItemChangedState &state) {
            told << QStringLiteral("%1/%2/%3").arg(int(type)).arg(int(state)).arg(k.toUpper());
        });
        // set() hands back the hook that was there before, which TearDown() puts back. The
        // recorder returns true, so the command sees a successful print although nothing is
        // printed.
        savedPrint = KLPrintQuoteReportHook().set([this](QWidget *, const TKLQuotePrintRequest &r) {
            printed << r;
            return true;
        });
        savedConfirmation =
            KLPrintOrderConfirmationReportHook().set([this](QWidget *, const QString &quote, const QString &tmpl) {
                confirmations << quote.toUpper() + u'/' + tmpl;
                return true;
            });
    }

    // The recorders capture this fixture, so they must be gone before it is destroyed. Otherwise a
    // later print or item change would call into a dead object.
    void TearDown() override
    {
        KLPrintQuoteReportHook().set(savedPrint);
        KLPrintOrderConfirmationReportHook().set(savedConfirmation);
        KLSetOnItemChanged({});
        PinnedFixtureDbTest::TearDown();
    }

    // The quote of the state as the fixture has it.
    void restore(int state)
    {
        // Resets the four columns that quoteState() reads, with the same values as build(). The
        // two must be kept in step, or the expected texts of the state change table no longer fit
        // their starting rows.
        exec(QStringLiteral("update quotes set state = ?, isreadonly = ?, date_accepted = ?, date_declined = ? where "
                            "quote_nr = ?"),
             {state, state == 1 || state == 2 || state == 3 ? 1 : 0,
              state == 1 ? QVariant(localAt(2026, 6, 2)) : noDate(),
              state == 2 ? QVariant(localAt(2026, 6, 3)) : noDate(), quoteOf(state)});
    }

    QString value(const QString &sql, const QString &k)
    {
        auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("k"), k}}, true);
        return q->Eof() ? QStringLiteral("<none>") : q->Fields(0).AsString();
    }
    // "state/isreadonly/accepted/declined" of a quote, the dates as dd.MM.
    QString quoteState(const QString &k)
    {
        // Reads the row back from the database, so the tests compare what was written and not what
        // the command reports. The accepted quote of the fixture gives "1/1/02.06./-".
        auto q = KLDBOpenSQLParams(QStringLiteral("select state, isreadonly, date_accepted, date_declined from quotes "
                                                  "where quote_nr = :k"),
                                   {{QStringLiteral("k"), k}}, true);
        if (q->Eof())
            return QStringLiteral("<none>");
        // Inside this method the name day means this lambda and hides the function above. A null
        // date becomes "-", so a date that was cleared can be told from one that was kept.
        const auto day = [&](int field) {
            return q->Fields(field).IsNull() ? QStringLiteral("-")
                                             : q->Fields(field).AsDateTime().toQDate().toString(u"dd.MM.");
        };
        return QStringLiteral("%1/%2/%3/%4").arg(q->Fields(0).AsInteger()).arg(q->Fields(1).AsInteger()).arg(day(2),
                                                                                                            day(3));
    }
    // live rows of the quote: "quote/items/reminders"
    QString liveRows(int state)
    {
        // A deleted row stays in its table with storniert filled, so live means storniert is null.
        // An untouched quote gives "1/2/1", a fully deleted one "0/0/0"; a value in between would
        // show a delete that stopped halfway.
        const QString k = quoteOf(state);
        return value(QStringLiteral("select count(*) from quotes where quote_nr = :k and storniert is null"), k) + u'/'
               + value(QStringLiteral("select count(*) from quoteitems where quote_nr = :k and storniert is null"), k)
               + u'/'
               + value(QStringLiteral("select count(*) from reminders where object_nr = :k and storniert is null"), k);
    }
    // Builds the list's record in memory without reading the database. Number and name repeat
    // those of build(), and the delete question quotes them. The template flag exists just in this
    // record, as the stored quotes have istemplate 0.
    static TQuoteRec rec(int state, bool istemplate = false)
    {
        TQuoteRec r;
        r.Nodetype = ntqQuote;
        r.quote_nr = quoteOf(state);
        r.quotenumber = QStringLiteral("A-%1").arg(state);
        r.quotename = QStringLiteral("Wartung");
        r.state = state;
        r.istemplate = istemplate;
        return r;
    }

    QStringList told;
    QList<TKLQuotePrintRequest> printed;
    QStringList confirmations;
    TKLQuotePrintReport savedPrint;
    TKLOrderConfirmationPrint savedConfirmation;
};

// Each row starts from a fresh fixture state and gives the answers to the dialogs in advance.
// Accepting removes an old decline date and declining an old acceptance date; processing and sent
// clear both and unlock. Finishing keeps the acceptance date, so state 1 with 02.06. becomes
// "3/1/02.06./-".
TEST_F(QuoteCommandsDb, EachStateChangeWritesItsStateLockAndDates)
{
    using C = TKLQuoteStateChange;
    const struct {
        const char *name;
        int from;
        C change;
        QList<TDateTime> dates;   // the date input's answer; none: cancelled
        // Answering no still accepts the quote. The first case expects the state written and zero
        // confirmations.
        QList<int> answers;       // the order-confirmation question
        QString expected;
        QString dateCaption;      // the date input asked, empty: none
        int confirmed = 0;
    } cases[] = {
        {"accept the declined one, no confirmation", 2, C::Accepted, {day(2026, 6, 10)}, {mrNo},
         QStringLiteral("1/1/10.06./-"), QStringLiteral("Angebot angenommen")},
        {"accept the offered one, confirmation", 0, C::Accepted, {day(2026, 6, 8)}, {mrYes},
         QStringLiteral("1/1/08.06./-"), QStringLiteral("Angebot angenommen"), 1},
        {"accept cancelled", 4, C::Accepted, {}, {}, QStringLiteral("4/0/-/-"), QStringLiteral("Angebot angenommen")},
        {"decline the accepted one", 1, C::Declined, {day(2026, 6, 9)}, {}, QStringLiteral("2/1/-/09.06."),
         QStringLiteral("Angebot abgelehnt")},
        {"decline cancelled", 0, C::Declined, {}, {}, QStringLiteral("0/0/-/-"), QStringLiteral("Angebot abgelehnt")},
        {"in processing again", 2, C::Processing, {}, {}, QStringLiteral("4/0/-/-"), QString()},
        {"offered again", 1, C::Sent, {}, {}, QStringLiteral("0/0/-/-"), QString()},
        {"finished", 1, C::Finished, {}, {}, QStringLiteral("3/1/02.06./-"), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases start from the same quote, for example state 1 is declined, offered again
        // and finished. Without this reset each would start from the result of the one before.
        restore(c.from);
        notifier->messages.clear();
        notifier->dateTimeQueries.clear();
        notifier->startDateTimes.clear();
        notifier->dateTimes = c.dates;
        notifier->answers = c.answers;
        confirmations.clear();
        // A case counts as cancelled if it expects a date input but has no date to answer it with.
        // An empty date list alone is not enough, because processing, sent and finished ask for no
        // date.
        const bool cancelled = !c.dateCaption.isEmpty() && c.dates.isEmpty();
        // The return value tells whether the state was written, so cancelling the input gives
        // false.
        EXPECT_EQ(KLQuoteChangeState(nullptr, quoteOf(c.from), c.change), !cancelled);
        EXPECT_EQ(quoteState(quoteOf(c.from)), c.expected);
        if (c.dateCaption.isEmpty()) {
            EXPECT_TRUE(notifier->dateTimeQueries.isEmpty());
        } else {
            // Stops the test here if the count is wrong, since the next lines read element 0.
            ASSERT_EQ(notifier->dateTimeQueries.size(), 1);
            EXPECT_EQ(notifier->dateTimeQueries[0].caption, c.dateCaption);
            EXPECT_EQ(notifier->dateTimeQueries[0].label, c.change == C::Accepted ? u"Angenommen am" : u"Abgelehnt am");
            EXPECT_TRUE(notifier->dateTimeQueries[0].dateOnly);
            // The preset is 10 June even where the answer is another day, as in the case answered
            // with 8 June. The preset and the stored date are thus checked apart.
            EXPECT_EQ(notifier->startDateTimes[0].toQDate(), QDate(2026, 6, 10));
        }
        // The print question belongs to a completed acceptance: a cancelled one, or any other
        // change, must show no message at all.
        const bool asked = c.change == C::Accepted && !cancelled;
        ASSERT_EQ(notifier->messages.size(), asked ? 1 : 0) << notifier->texts().join(u'\n').toStdString();
        if (asked) {
            EXPECT_EQ(notifier->messages[0].text, u"Wollen Sie eine Auftragsbestätigung drucken?");
            EXPECT_EQ(notifier->messages[0].caption, u"Auftragsbestätigung drucken");
            // The question carries a key for its "do not ask again" choice, so the answer is tied
            // to this question.
            EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QString::fromUtf16(kKLAskQuoteOrderConfirmation));
        }
        // The hook runs only after a yes, once, with the key of the accepted quote and the
        // configured template.
        EXPECT_EQ(confirmations.size(), c.confirmed);
        if (c.confirmed)
            EXPECT_EQ(confirmations[0], quoteOf(c.from) + QStringLiteral("/KL_AUFTRAG"));
        // the finished quote, never changed, keeps its state
        EXPECT_EQ(quoteState(quoteOf(3)), u"3/1/-/-");
    }
}

// Refusals come back as false without a write. The key cases run with the full rights from
// SetUp(), so there the key alone is the reason.
TEST_F(QuoteCommandsDb, AStateChangeNeedsTheRightAndAKey)
{
    // Text that is no key, an empty key and a key cut short before its last group are all refused.
    for (const QString &bad : {QStringLiteral("x' or '1'='1"), QString(), QStringLiteral("{93B00000-0000-4000-8000")}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_FALSE(KLQuoteChangeState(nullptr, bad, TKLQuoteStateChange::Finished));
    }
    KLGrantRightsForTest({quotetreerights::View});
    // A date is ready, so without the rights check the acceptance would go through to the write.
    // The empty query list below shows that the check comes before the date input.
    notifier->dateTimes = {day(2026, 6, 10)};
    EXPECT_FALSE(KLQuoteChangeState(nullptr, quoteOf(0), TKLQuoteStateChange::Accepted));
    EXPECT_TRUE(notifier->dateTimeQueries.isEmpty());
    // Reads all five quotes after both kinds of refusal, so a write that hit another row than the
    // one named would show as well.
    for (int state = 0; state <= 4; ++state)
        EXPECT_EQ(value(QStringLiteral("select state from quotes where quote_nr = :k"), quoteOf(state)),
                  QString::number(state));
}

TEST_F(QuoteCommandsDb, ARefusedStateChangeWritesNothingAndShowsTheError)
{
    // Makes the server itself refuse updates of quotes, so the error arises in the write and not
    // in a check before it.
    const TRefusingTrigger trigger{QStringLiteral("kl_refuse_quotes"), QStringLiteral("quotes"),
                                   QStringLiteral("update"), QString()};
    // The helper returns an error text, empty on success. Without the trigger the acceptance would
    // succeed and the test would prove nothing, so it stops here.
    const QString error = SetRefusingTrigger(db(), server(), trigger, true);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // The main connection is opened anew once the trigger is in place. The commands below need it,
    // so a failed open ends the test.
    main->Close();
    ASSERT_NO_THROW(main->Open());

    // The date input is answered, so the false result comes from the refused update and not from a
    // cancelled input.
    notifier->dateTimes = {day(2026, 6, 10)};
    EXPECT_FALSE(KLQuoteChangeState(nullptr, quoteOf(0), TKLQuoteStateChange::Accepted));
    EXPECT_EQ(quoteState(quoteOf(0)), u"0/0/-/-");
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Datenbankfehler"));
    // no order confirmation is offered for a state that was not written
    EXPECT_TRUE(confirmations.isEmpty());
    // The empty confirmation list alone would also fit a question answered with no. Searching the
    // message texts shows that the question was never put.
    for (const QString &text : notifier->texts())
        EXPECT_FALSE(text.contains(QStringLiteral("Auftragsbestätigung")));
}

// Covers the wording of the question, then a no, then a yes on the same three quotes, which
// include two locked ones.
TEST_F(QuoteCommandsDb, DeletingThreeAsksOnceAndTakesTheirItemsAndReminders)
{
    const QList<TQuoteRec> three{rec(0), rec(1), rec(2)};
    const TKLQuoteQuestion q = KLQuoteDeleteQuestion(three);
    EXPECT_EQ(q.text, u"Wollen Sie die 3 Angebote wirklich löschen?");
    EXPECT_EQ(q.caption, u"Angebot löschen");
    // A single quote is named by number and name, several are given by their count.
    EXPECT_EQ(KLQuoteDeleteQuestion({rec(0)}).text, u"Wollen Sie das Angebot\r\n\r\n\"A-0 - Wartung\"\r\n\r\nwirklich löschen?");
    EXPECT_EQ(KLQuoteDeleteQuestion({rec(0, true)}).caption, u"Angebotsvorlage löschen");

    // After a no the result is empty and the rows stay, which the next step needs for its own
    // delete.
    notifier->answers = {mrNo};
    EXPECT_TRUE(KLQuoteDeleteSelected(nullptr, three, true).isEmpty());
    EXPECT_EQ(liveRows(0), u"1/2/1");

    // Drops the question answered with no, so the count of one below belongs to the second call.
    notifier->messages.clear();
    notifier->answers = {mrYes};
    // The result lists the deleted keys in the order of the selection.
    EXPECT_EQ(KLQuoteDeleteSelected(nullptr, three, true), (QStringList{quoteOf(0), quoteOf(1), quoteOf(2)}));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, u"Wollen Sie die 3 Angebote wirklich löschen?");
    EXPECT_EQ(notifier->messages[0].icon, u"icoDelete");
    for (int state = 0; state <= 2; ++state)
        EXPECT_EQ(liveRows(state), u"0/0/0") << state;
    // The two quotes outside the selection keep their items and reminders too.
    for (int state = 3; state <= 4; ++state)
        EXPECT_EQ(liveRows(state), u"1/2/1") << state;
    // The deleted row can still be read and names the signed-in user as the one who deleted it.
    EXPECT_EQ(value(QStringLiteral("select storniertvon_nr from quotes where quote_nr = :k"), quoteOf(1)).toUpper(),
              kUser);
    const QString deleted = QString::number(int(klitQuote)) + u'/' + QString::number(int(klicsDelete)) + u'/';
    // The list is not cleared after the no, so this also shows that the declined delete announced
    // nothing. Items and reminders that go with a quote get no announcement of their own.
    EXPECT_EQ(told, (QStringList{deleted + quoteOf(0), deleted + quoteOf(1), deleted + quoteOf(2)}));
}

TEST_F(QuoteCommandsDb, ARefusedItemStepLeavesEveryRowAsItWas)
{
    // Deleting marks rows by an update, so refusing updates of quoteitems breaks the delete in the
    // middle of its work.
    const TRefusingTrigger trigger{QStringLiteral("kl_refuse_quoteitems"), QStringLiteral("quoteitems"),
                                   QStringLiteral("update"), QString()};
    const QString error = SetRefusingTrigger(db(), server(), trigger, true);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    main->Close();
    ASSERT_NO_THROW(main->Open());

    notifier->answers = {mrYes};
    EXPECT_TRUE(KLQuoteDeleteSelected(nullptr, {rec(0), rec(3), rec(4)}, true).isEmpty());
    // Checks quote, items and reminder of each selected quote: a step that ran before the refused
    // one must be undone with it.
    for (int state : {0, 3, 4})
        EXPECT_EQ(liveRows(state), u"1/2/1") << state;
    // Listeners must not hear of a delete that did not last.
    EXPECT_TRUE(told.isEmpty());
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Datenbankfehler"));
}

TEST_F(QuoteCommandsDb, OneQuotePrintedAsksNothingTwoAskFirst)
{
    // This quote stores its own column settings, one per line. The second quote in the cases has
    // none and falls back to the defaults.
    TQuoteRec own = rec(0);
    own.printcolumns = QStringLiteral("memItemPosCol_Visible=true\r\nmemPriceCol_Visible=false");
    // A group node in the selection is passed over: with one quote beside it nothing is asked and
    // one print goes out.
    TQuoteRec group;
    group.Nodetype = ntqClient;
    const struct {
        const char *name;
        QList<TQuoteRec> selected;
        QList<int> answers;
        int asked;
        int printed;
    } cases[] = {
        {"one", {group, own}, {}, 0, 1},
        {"two, yes", {own, rec(1)}, {mrYes}, 1, 2},
        {"two, no", {own, rec(1)}, {mrNo}, 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        notifier->messages.clear();
        notifier->answers = c.answers;
        printed.clear();
        // The result is true when something was printed, so a no gives false.
        EXPECT_EQ(KLQuotePrintSelected(nullptr, c.selected), c.printed > 0);
        ASSERT_EQ(int(notifier->messages.size()), c.asked);
        if (c.asked) {
            EXPECT_EQ(notifier->messages[0].text, u"Wollen Sie wirklich die 2 Angebote drucken?");
            EXPECT_EQ(notifier->messages[0].caption, u"Angebote drucken");
            EXPECT_EQ(notifier->messages[0].icon, u"icoPrinter");
        }
        ASSERT_EQ(int(printed.size()), c.printed);
        // In both printing cases the quote with its own columns is the first one printed, so
        // element 0 must hold its two lines, split and in order.
        if (c.printed) {
            EXPECT_FALSE(printed[0].preview);
            EXPECT_EQ(printed[0].printColumns,
                      (QStringList{QStringLiteral("memItemPosCol_Visible=true"),
                                   QStringLiteral("memPriceCol_Visible=false")}));
        }
        if (c.printed == 2)
            EXPECT_EQ(printed[1].printColumns, KLQuoteDefaultPrintColumns());
    }
    printed.clear();
    // The preview goes through the same hook as the print and differs by the preview flag. It asks
    // no question first.
    EXPECT_TRUE(KLQuotePreview(nullptr, rec(1)));
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].preview);
    EXPECT_EQ(KLQuoteDefaultPrintColumns().size(), 10);
    // without "Preise sichtbar" nothing goes out
    KLGrantRightsForTest({quotetreerights::View});
    // The preview above left one entry, which would hide whether the two refused calls printed
    // anything.
    printed.clear();
    EXPECT_FALSE(KLQuotePrintSelected(nullptr, {own}));
    EXPECT_FALSE(KLQuotePreview(nullptr, own));
    EXPECT_TRUE(printed.isEmpty());
}

} // namespace
} // namespace kl::test
