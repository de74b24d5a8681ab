// The payment reminder of an invoice on every test server: a new reminder
// after live reminders of levels 0 and 1 (a cancelled "Letzte Mahnung" does
// not count) proposes "2.Mahnung" with the fee and days of that level, today
// as print date and the invoice's currency; the save writes the reminder and
// names it in the invoice row in one transaction, an empty due date writes
// nothing, and a refused invoice row takes the reminder back with it. A
// stored reminder saved again keeps its row and takes the changes.

#include "invoicereminderedit.h"

#include "invoicereminderfixture.h"

#include "dbexec.h"
#include "kl_clock.h"
#include "kl_refusingtrigger.h"
#include "kl_testfixturedb.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Takes payment reminders through proposing, saving and reading back on a real database, and
// checks the rows with queries of its own and not through the object that was saved. build()
// inserts the invoices and reminders that the tests count on, and SetUp() signs in the user, loads
// the reminder settings and collects change messages in told. A new reminder goes from
// newReminder() to KLInvoiceReminderValuesOf(), which gives the values a user can edit, and on to
// KLInvoiceReminderSave() together with the object. The pinned clock makes the print and due dates
// predictable.
const QString kIrUser = QStringLiteral("{76000000-0000-4000-8000-0000000000F1}");
// The keys are written in upper case because several tests turn a key read from the database to
// upper case before they compare it.
const QString kIrClient = QStringLiteral("{7C000000-0000-4000-8000-0000000000F1}");
const QString kIrInvoice = QStringLiteral("{7D000000-0000-4000-8000-0000000000F1}");
const QString kIrBare = QStringLiteral("{7D000000-0000-4000-8000-0000000000F2}");
// build() inserts no reminder with this key, so a count of 0 after a failed save shows that
// nothing was left behind.
const QString kIrNew = QStringLiteral("{7F000000-0000-4000-8000-0000000000F9}");
const QString kIrStoredInvoice = QStringLiteral("{7D000000-0000-4000-8000-0000000000F3}");
const QString kIrStored = QStringLiteral("{7F000000-0000-4000-8000-0000000000F8}");
const QString kIrStoredToo = QStringLiteral("{7F000000-0000-4000-8000-0000000000F7}");

// n must be a single digit, or the key gets too long. 1 to 3 are used by build(), and 7 to 9 would
// collide with the constants above.
QString reminderKey(int n) { return QStringLiteral("{7F000000-0000-4000-8000-0000000000F%1}").arg(n); }

// Invoice R-1001 of 100,00 + 19,00 VAT, 50,00 paid, due 20.05.2026, in euros,
// with reminders of levels 0 and 1 and a cancelled level 3; an invoice without
// reminders in Swiss francs; on 10.06.2026 12:00.
class InvoiceReminderDb : public PinnedFixtureDbTest {
protected:
    InvoiceReminderDb() : PinnedFixtureDbTest(QStringLiteral("InvoiceReminderDb"), localAt(2026, 6, 10, 12, 0)) {}

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        // The inserts are joined by &&, so the first one that fails skips the rest and build()
        // returns false. Amounts are written as plain decimals here and come back as
        // ten-thousandths: 50.0 is read as 500'000. The invoices get no invoicereminder_nr and no
        // date_reminder, which the tests of failed saves expect to find still empty.
        bool ok = KLDBExecSQLParams(
                      QStringLiteral("insert into clients (client_nr, clientname, clientid) values (?, ?, 1)"),
                      {kIrClient, QStringLiteral("Müller & Söhne")})
                  && KLDBExecSQLParams(
                      QStringLiteral("insert into invoices (invoice_nr, invoicenumber, client_nr, total, vat, "
                                     "payment_received, date_due, currency_lcid) values (?, ?, ?, ?, ?, ?, ?, 1031)"),
                      {kIrInvoice, QStringLiteral("R-1001"), kIrClient, 100.0, 19.0, 50.0, localAt(2026, 5, 20)})
                  && KLDBExecSQLParams(
                      QStringLiteral("insert into invoices (invoice_nr, invoicenumber, client_nr, total, vat, "
                                     "payment_received, currency_lcid) values (?, ?, ?, 10, 0, 0, 2055)"),
                      {kIrBare, QStringLiteral("R-1002"), kIrClient})
                  && KLDBExecSQLParams(
                      QStringLiteral("insert into invoices (invoice_nr, invoicenumber, client_nr, total, vat, "
                                     "payment_received, currency_lcid) values (?, ?, ?, 10, 0, 0, 1031)"),
                      {kIrStoredInvoice, QStringLiteral("R-1003"), kIrClient})
                  && KLDBExecSQLRepeatedParams(
                      QStringLiteral("insert into invoicereminders (invoicereminder_nr, invoice_nr, reminderlevel, "
                                     "reminderfee, date_due, templatename, currency_lcid, lastchange) "
                                     "values (?, ?, 0, 0, ?, ?, 1031, ?)"),
                      {{kIrStored, kIrStoredInvoice, localAt(2026, 6, 30), QStringLiteral("KL_REMINDER"),
                        localAt(2026, 6, 2, 9, 0)},
                       {kIrStoredToo, kIrStoredInvoice, localAt(2026, 6, 30), QStringLiteral("KL_REMINDER"),
                        localAt(2026, 6, 2, 9, 0)}});
        // Two live reminders and a cancelled one for the same invoice. The cancelled one has the
        // highest level, so a proposal that counted it would not come out at 2.
        const struct {
            int n, level;
            bool cancelled;
        } reminders[] = {{1, 0, false}, {2, 1, false}, {3, 3, true}};
        // A live reminder gets a null that still has the date type, so the parameter keeps its
        // type on each server. Once ok is false, the remaining inserts are skipped.
        for (const auto &r : reminders)
            ok = ok && KLDBExecSQLParams(
                           QStringLiteral("insert into invoicereminders (invoicereminder_nr, invoice_nr, reminderlevel, "
                                          "date_sent, storniert) values (?, ?, ?, ?, ?)"),
                           {reminderKey(r.n), kIrInvoice, r.level, localAt(2026, 4, r.n),
                            r.cancelled ? QVariant(localAt(2026, 5, 1)) : QVariant(QMetaType(QMetaType::QDateTime))});
        return ok;
    }

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp() just returns from that method, so it has
        // to be asked for here before anything uses the connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        // New reminders are expected to name this user as their creator, so signing in comes
        // before any test makes one.
        signInAs(kIrUser, 2);
        TSysConfiguration *sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        SetInvoiceReminderTestSettings(*sys);
        // Notes each change as "type/state/key" with the key in upper case, so a test can compare
        // the whole message or check that there was none.
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &,
                                  const QString &key, TKLItemChangedState &state) {
            told << QStringLiteral("%1/%2/%3").arg(int(type)).arg(int(state)).arg(key.toUpper());
        });
    }

    void TearDown() override
    {
        // The callback holds a pointer to this fixture and has to be gone before the object is
        // destroyed, or a later change would write into a dead list.
        KLClearOnItemChanged();
        KLClearCurrentUser();
        PinnedFixtureDbTest::TearDown();
    }

    QString invoiceColumn(const QString &invoice, const char *column)
    {
        // The column name becomes part of the statement's text, because a parameter can't stand
        // for a name; pass literals here. The key is bound as a parameter.
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select %1 from invoices where invoice_nr = :k").arg(QLatin1String(column)),
            {{QStringLiteral("k"), invoice}}, false, main);
        // A missing row and a null column both give an empty string, so a test that expects one
        // can't tell the two apart.
        return q->Eof() || q->Fields(0).IsNull() ? QString() : q->Fields(0).AsString();
    }
    int reminders(const QString &key)
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) from invoicereminders where invoicereminder_nr = :k"),
                                         {{QStringLiteral("k"), key}}, false, main);
        // A count always returns exactly one row, so there is no need to ask for the end first.
        return q->Fields(0).AsInteger();
    }

    // A new reminder for the invoice as the dialog starts it.
    std::unique_ptr<TKLObjectInvoiceReminderDB> newReminder(const QString &invoice)
    {
        // The caller owns the object, and nothing is written until it is saved. Tests can
        // therefore make several reminders with the same key kIrNew.
        auto reminder = std::make_unique<TKLObjectInvoiceReminderDB>(main);
        reminder->Clear();
        KLInvoiceReminderInitNew(reminder->fields, kIrNew, invoice, *KLSysConfiguration(), main);
        return reminder;
    }
    QDate reminderDate(const QString &invoice)
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select date_reminder from invoices where invoice_nr = :k"),
                                         {{QStringLiteral("k"), invoice}}, false, main);
        // As in invoiceColumn(), a missing row or a null gives the empty value, here an invalid
        // QDate.
        return q->Eof() || q->Fields(0).IsNull() ? QDate() : q->Fields(0).AsDateTime().toQDate();
    }

    // GoogleTest makes a new fixture object for each test, so the list starts out empty.
    QStringList told;
};

TEST_F(InvoiceReminderDb, ANewReminderProposesTheNextLiveLevelWithItsSettings)
{
    struct Case {
        const char *what;
        QString invoice;
        int level;
        QString caption;
        Currency fee;
        QDate due;
        int currency;
    };
    // From 10.06.2026 the due date is 14 days ahead for level 2 and 7 days for level 0, which
    // gives the 24th and the 17th. The fee of 75'000 is 7.50. Without an invoice the currency
    // stays 0.
    const QList<Case> cases = {
        {"after levels 0 and 1, the cancelled level 3 not counted", kIrInvoice, 2, QStringLiteral("2.Mahnung"), 75'000,
         QDate(2026, 6, 24), 1031},
        {"an invoice without reminders", kIrBare, 0, QStringLiteral("Zahlungserinnerung"), 0, QDate(2026, 6, 17), 2055},
        {"no invoice", QString(), 0, QStringLiteral("Zahlungserinnerung"), 0, QDate(2026, 6, 17), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The reminder is not saved, so the cases don't influence each other's level.
        const auto reminder = newReminder(c.invoice);
        const TKLInvoiceReminderData &r = reminder->fields;
        EXPECT_EQ(r.invoicereminder_nr, kIrNew);
        EXPECT_EQ(r.invoice_nr, c.invoice);
        EXPECT_EQ(r.reminderlevel, c.level);
        // value() gives an empty caption for a level outside the list, so a wrong level fails the
        // comparison and doesn't end the program.
        EXPECT_EQ(KLInvoiceReminderLevelCaptions().value(r.reminderlevel), c.caption);
        EXPECT_EQ(r.reminderfee.value, c.fee);
        EXPECT_EQ(r.date_due.toQDate(), c.due);
        EXPECT_EQ(r.date_sent.toQDate(), QDate(2026, 6, 10));
        EXPECT_EQ(r.templatename, QStringLiteral("KL_REMINDER"));
        EXPECT_EQ(r.currency_lcid, c.currency);
        EXPECT_EQ(r.creator_nr, kIrUser);
    }
}

TEST_F(InvoiceReminderDb, TheInvoiceFiguresComeFromItsRow)
{
    const TKLInvoiceReminderInvoice invoice = KLInvoiceReminderReadInvoice(kIrInvoice, main);
    ASSERT_TRUE(invoice.found);
    EXPECT_EQ(invoice.client_nr.toUpper(), kIrClient);
    // 100.00 and 19.00 VAT make 119.00; less the 50.00 paid, 69.00 is left.
    EXPECT_EQ(invoice.invoiceTotal, 1'190'000);
    EXPECT_EQ(invoice.paymentReceived, 500'000);
    EXPECT_EQ(invoice.paymentLeft, 690'000);
    EXPECT_EQ(invoice.date_due.toQDate(), QDate(2026, 5, 20));
    EXPECT_EQ(invoice.currency_lcid, 1031);
    // The quotes must be treated as part of the key. If the text were joined into the statement,
    // its condition would be true for every row and an invoice would be found.
    EXPECT_FALSE(KLInvoiceReminderReadInvoice(QStringLiteral("x' or '1'='1"), main).found);
}

TEST_F(InvoiceReminderDb, SavingWritesTheReminderAndNamesItInTheInvoiceRow)
{
    const auto made = newReminder(kIrInvoice);
    TKLObjectInvoiceReminderDB &reminder = *made;
    TKLInvoiceReminderEditValues v = KLInvoiceReminderValuesOf(reminder.fields);
    // The apostrophes have to survive the save, while the blank lines and spaces at the end are
    // expected to be cut off.
    v.comment = QStringLiteral("Bitte 'sofort' zahlen.\r\n\r\n  ");
    // 9.99 replaces the proposed 7.50, so the fee read back shows that the edited values were
    // written and not the proposal.
    v.reminderfee = 99'900;

    const TKLInvoiceReminderSaveResult saved = KLInvoiceReminderSave(reminder, v);

    ASSERT_TRUE(saved.ok);
    // After a successful save the object counts as unchanged again.
    EXPECT_FALSE(reminder.HasChanged());
    EXPECT_EQ(invoiceColumn(kIrInvoice, "invoicereminder_nr").toUpper(), kIrNew);
    EXPECT_EQ(reminderDate(kIrInvoice), QDate(2026, 6, 10));
    // A second object reads the row afresh, so the checks see what the database holds;
    // ReadFromDB() returns 0 when it succeeds.
    TKLObjectInvoiceReminderDB back(main);
    ASSERT_EQ(back.ReadFromDB(kIrNew), 0);
    EXPECT_EQ(back.fields.comment, QStringLiteral("Bitte 'sofort' zahlen."));
    EXPECT_EQ(back.fields.reminderlevel, 2);
    EXPECT_EQ(back.fields.reminderfee.value, 99'900);
    EXPECT_EQ(back.fields.date_due.toQDate(), QDate(2026, 6, 24));
    // The whole list is compared, so a second message for the same save would fail as well.
    EXPECT_EQ(told, QStringList{QStringLiteral("%1/%2/%3")
                                    .arg(int(klitInvoiceReminder))
                                    .arg(int(klicsUpdateAndKeepSelection))
                                    .arg(kIrNew)});
    // the next proposal counts the new one
    EXPECT_EQ(newReminder(kIrInvoice)->fields.reminderlevel, 3);
}

TEST_F(InvoiceReminderDb, SavingAStoredReminderWritesItsChangesInPlace)
{
    // each save writes what changed; the first one also who made the row
    struct Case {
        const char *what;
        QString key;
        QString comment;
        QDate date_sent;
    };
    // The order matters: the third case saves the row of the first one again and moves its print
    // date from the 10th to the 11th. An invalid date_sent stands for no print date.
    const QList<Case> cases = {
        {"today as print date", kIrStored, QString(), QDate(2026, 6, 10)},
        {"a changed comment", kIrStoredToo, QStringLiteral("Dritte Bitte"), QDate()},
        {"a later print date", kIrStored, QString(), QDate(2026, 6, 11)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TKLObjectInvoiceReminderDB reminder(main);
        ASSERT_EQ(reminder.ReadFromDB(c.key), 0);
        TKLInvoiceReminderEditValues v = KLInvoiceReminderValuesOf(reminder.fields);
        v.comment = c.comment;
        // The empty date has to be passed as 0, which is also what the check below expects to read
        // back.
        v.date_sent = c.date_sent.isValid() ? TDateTime::fromQDateTime(c.date_sent.startOfDay()) : TDateTime(0);
        told.clear();

        const TKLInvoiceReminderSaveResult saved = KLInvoiceReminderSave(reminder, v);

        ASSERT_TRUE(saved.ok);
        EXPECT_FALSE(reminder.HasChanged());
        TKLObjectInvoiceReminderDB back(main);
        ASSERT_EQ(back.ReadFromDB(c.key), 0);
        EXPECT_EQ(back.fields.comment, c.comment);
        if (c.date_sent.isValid())
            EXPECT_EQ(back.fields.date_sent.toQDate(), c.date_sent);
        else
            EXPECT_EQ(double(back.fields.date_sent), 0.0);
        EXPECT_EQ(back.fields.reminderlevel, 0);
        // The due date, template and level were not edited and must still have the values from
        // build().
        EXPECT_EQ(back.fields.date_due.toQDate(), QDate(2026, 6, 30));
        EXPECT_EQ(back.fields.templatename, QStringLiteral("KL_REMINDER"));
        // build() leaves the creator empty, so the name found here comes from the first save and
        // must outlast the later one.
        EXPECT_EQ(back.fields.creator_nr.toUpper(), kIrUser);
        EXPECT_EQ(reminders(c.key), 1);
    }
}

TEST_F(InvoiceReminderDb, AnEmptyDueDateWritesNothing)
{
    const auto made = newReminder(kIrInvoice);
    TKLObjectInvoiceReminderDB &reminder = *made;
    TKLInvoiceReminderEditValues v = KLInvoiceReminderValuesOf(reminder.fields);
    v.date_due = 0;
    const TKLInvoiceReminderSaveResult saved = KLInvoiceReminderSave(reminder, v);
    EXPECT_FALSE(saved.ok);
    // refused tells a save stopped by the check of the input, which brings a message and caption,
    // from one that failed in the database, where it stays false.
    EXPECT_TRUE(saved.refused);
    EXPECT_EQ(saved.check.message, QStringLiteral("Bitte geben Sie erst noch ein Fälligkeitsdatum ein."));
    EXPECT_EQ(saved.check.caption, QStringLiteral("Pflichteingabe"));
    EXPECT_EQ(reminders(kIrNew), 0);
    EXPECT_EQ(invoiceColumn(kIrInvoice, "invoicereminder_nr"), QString());
    EXPECT_FALSE(reminderDate(kIrInvoice).isValid());
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(InvoiceReminderDb, ARefusedInvoiceRowTakesTheReminderBackWithIt)
{
    // Makes the server reject updates of the invoices table, so the save fails at the invoice row
    // while the reminders table itself accepts writes.
    const TRefusingTrigger trigger{QStringLiteral("kl_refuse_invoice_reminder"), QStringLiteral("invoices"),
                                   QStringLiteral("update"), QString()};
    const QString error = SetRefusingTrigger(db(), server(), trigger, true);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    main->Close();
    ASSERT_NO_THROW(main->Open());

    const auto made = newReminder(kIrInvoice);
    TKLObjectInvoiceReminderDB &reminder = *made;
    const TKLInvoiceReminderSaveResult saved = KLInvoiceReminderSave(reminder, KLInvoiceReminderValuesOf(reminder.fields));

    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(saved.refused);
    EXPECT_TRUE(reminder.HasChanged());   // the snapshot stays as it was
    // If the reminder were written outside the transaction of the invoice row, it would still be
    // counted here.
    EXPECT_EQ(reminders(kIrNew), 0);
    EXPECT_EQ(invoiceColumn(kIrInvoice, "invoicereminder_nr"), QString());
    EXPECT_TRUE(told.isEmpty());
    // the server's refusal is told after the transaction
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Datenbankfehler"));
    EXPECT_TRUE(notifier->messages.last().text.contains(QStringLiteral("refused"))) << notifier->messages.last().text.toStdString();
}

} // namespace
} // namespace kl::test
