// The invoice list's writes and batches on every test server: a delete takes
// the invoice, its items, the links of the time entries it booked, its own
// follow-ups, its live payment reminder and that reminder's follow-up in one
// transaction, and a refused step leaves every row as it was; the questions
// before a delete and before a batch; one invoice printed asks nothing, two
// ask once; an XRechnung invoice mailed goes out as its XML file, sent to
// DATEV it goes to the print routine.

#include "invoicecommands.h"

#include "dbexec.h"
#include "dbfactory.h"
#include "einvoiceexport.h"
#include "kl_qstringprint.h"
#include "kl_refusingtrigger.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kladquery.h"
#include "klitemchanged.h"
#include "projectstate.h"
#include "sysconfiguration.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Makes a readable key from a small number: key(40) ends in 000000000040. The number is written in
// decimal and padded to twelve places, so different numbers give different keys.
QString key(int n) { return QStringLiteral("{91B00000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

const QString kUser = key(1);
const QString kClient = key(2);
const QString kContact = key(3);
const QString kInvoice = key(10);     // R-1 with two items and three booked entries
const QString kOther = key(11);       // R-2, untouched by deleting R-1
const QString kTemplate = key(12);
const QString kPlain = key(13);       // R-3 without items
const QString kItem1 = key(20);
const QString kItem2 = key(21);
const QString kOtherItem = key(22);
const QString kPayReminder = key(40); // live payment reminder of R-1
const QString kOldReminder = key(41); // cancelled payment reminder of R-1
const QString kHourUnit = QStringLiteral("{194A12FC-A93C-4F52-B550-D778ED9C02C8}");

// A null that still has the type QDateTime, so the parameter is bound as a date. In storniert it
// marks a row as live.
QVariant noDate() { return QVariant(QMetaType(QMetaType::QDateTime)); }

// Client and contact ready for an XRechnung; R-1 (due 10.06.2026), R-2 and a
// template; R-1's items booked entry 1 (state 2) and 2 (state 0) by item 1 and
// entry 3 (state 1) by item 2; entry 4 (state 2) belongs to R-2. Follow-ups:
// 50 of R-1, 51 of its live payment reminder, 52 of R-2; on 10.06.2026 12:00.
class InvoiceCommandsDb : public PinnedFixtureDbTest {
protected:
    InvoiceCommandsDb() : PinnedFixtureDbTest(QStringLiteral("InvoiceCommandsDb"), localAt(2026, 6, 10, 12, 0)) {}

    // Fills the tables from the referenced row to the referring one: user, client and contact,
    // then invoices, items, time entries and reminders. The results are chained with &&, so after
    // the first refused insert the later ones are not tried and build() returns false.
    bool build() override
    {
        if (!buildFullSchema())
            return false;
        bool ok = KLDBExecSQLParams(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, "
                                                   "loginmode, accessmode, securitylevel) values (?, 'ANNA', 'Anna', "
                                                   "'Arndt', 1, 0, 0, 2)"),
                                    {kUser})
                  && KLDBExecSQLParams(QStringLiteral("insert into clients (client_nr, clientname, clientid, leitwegid) "
                                                   "values (?, 'Stadt Augsburg', 10042, '04011000-12345-03')"),
                                    {kClient})
                  && KLDBExecSQLParams(
                      QStringLiteral("insert into contacts (contact_nr, client_nr, name, address1, zip, city, country, "
                                     "email1, phone1) values (?, ?, 'Berta Beispiel', 'Rathausplatz 1', '86150', "
                                     "'Augsburg', 'Deutschland', 'einkauf@augsburg.de', '0821 3240')"),
                      {kContact, kClient});
        const struct {
            QString key, number;
            int istemplate;
        } invoices[] = {{kInvoice, QStringLiteral("R-1"), 0}, {kOther, QStringLiteral("R-2"), 0},
                        {kTemplate, QString(), 1},
                        {kPlain, QStringLiteral("R-3"), 0}};
        for (const auto &i : invoices)
            ok = ok && KLDBExecSQLParams(
                           QStringLiteral("insert into invoices (invoice_nr, invoicenumber, ordernumber, invoicename, client_nr, "
                                          "contact_nr, invoicedate, date_due, total, vat, currency_lcid, istemplate, "
                                          "xrechnungversion, xrechnungtype) values (?, ?, 'B-77', 'Wartung', ?, ?, ?, ?, 100, "
                                          "19, 1031, ?, 2, 0)"),
                           {i.key, i.number, kClient, kContact, localAt(2026, 6, 1), localAt(2026, 6, 10),
                            i.istemplate});
        const struct {
            QString item, invoice;
        } items[] = {{kItem1, kInvoice}, {kItem2, kInvoice}, {kOtherItem, kOther}};
        // The position runs on across the invoices: R-1 gets 1 and 2, the item of R-2 gets 3.
        int pos = 0;
        for (const auto &it : items)
            ok = ok && KLDBExecSQLParams(
                           QStringLiteral("insert into invoiceitems (invoiceitem_nr, invoice_nr, orderpos, "
                                          "itemposnumber, itemtext, itemtype, quantity, price, total, vat, "
                                          "vatpercentage, itemunit_nr) values (?, ?, ?, ?, 'Wartung', 0, 1, 100, 100, "
                                          "19, 19, ?)"),
                           {it.item, it.invoice, ++pos, QString::number(pos), kHourUnit});
        const struct {
            int n, state;
            QString item;
        } times[] = {{30, 2, kItem1}, {31, 0, kItem1}, {32, 1, kItem2}, {33, 2, kOtherItem}};
        for (const auto &t : times)
            ok = ok && KLDBExecSQLParams(
                           QStringLiteral("insert into times (times_nr, user_nr, fromtime, tilltime, minutesneeded, "
                                          "state, invoiceitem_nr) values (?, ?, ?, ?, 60, ?, ?)"),
                           {key(t.n), kUser, localAt(2026, 5, 4, 8), localAt(2026, 5, 4, 9), t.state, t.item});
        // The two payment reminders differ in storniert: null for the live one, a date for the
        // cancelled one.
        ok = ok
             && KLDBExecSQLParams(QStringLiteral("insert into invoicereminders (invoicereminder_nr, invoice_nr, "
                                                 "reminderlevel, date_sent, storniert) values (?, ?, 0, ?, ?)"),
                                  {kPayReminder, kInvoice, localAt(2026, 6, 2), noDate()})
             && KLDBExecSQLParams(QStringLiteral("insert into invoicereminders (invoicereminder_nr, invoice_nr, "
                                                 "reminderlevel, date_sent, storniert) values (?, ?, 1, ?, ?)"),
                                  {kOldReminder, kInvoice, localAt(2026, 5, 2), localAt(2026, 5, 3)});
        // The three follow-ups carry the same table name 'invoices', number 51 as well, although
        // its object is a payment reminder and not an invoice. They are told apart by object_nr.
        const struct {
            int n;
            QString object;
        } followUps[] = {{50, kInvoice}, {51, kPayReminder}, {52, kOther}};
        for (const auto &f : followUps)
            ok = ok && KLDBExecSQLParams(
                           QStringLiteral("insert into reminders (reminder_nr, tablename, object_nr, user_nr, "
                                          "date_due, state) values (?, 'invoices', ?, ?, ?, 0)"),
                           {key(f.n), f.object, kUser, localAt(2026, 6, 20)});
        return ok;
    }

    // Signs the user in and puts recorders in place of the change notification, the print, the
    // mail and the file opener. The tests then read told, printed, mails and opened instead of
    // reaching a printer or a mail program.
    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kUser, 2);
        // These four rights are the starting point of each test. A later call replaces the set and
        // does not add to it, which the test without the delete right relies on.
        KLGrantRightsForTest({invoicetreerights::Delete, invoicetreerights::View, invoicetreerights::Print,
                              invoicetreerights::PricesVisible});
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &,
                                  const QString &k, TKLItemChangedState &state) {
            // An entry reads "type/state/KEY". The key is put in upper case, so it can be compared
            // with the key constants.
            told << QStringLiteral("%1/%2/%3").arg(int(type)).arg(int(state)).arg(k.toUpper());
        });
        // set() gives back the hook that was there before, which TearDown needs to restore it.
        savedPrint = KLPrintOrExportInvoiceHook().set(
            [this](void *, const QString &invoice, const TKLInvoicePrintOptions &o) {
                // The print columns arrive through a pointer that may be null and may not be valid
                // after the call, so the list itself is copied. Returning true reports the print
                // as done.
                printed << TPrinted{invoice, o, o.slParameters ? *o.slParameters : QStringList()};
                return true;
            });
        savedMail = KLEmailReportHook().set([this](void *, const QString &file, const QString &to, const QString &,
                                                   const QString &, bool, const QString &, const QString &section) {
            // Of the file just the suffix is kept, since its name and folder play no part in the
            // expectations.
            mails << QStringList{QFileInfo(file).suffix(), to, section};
            return true;
        });
        savedOpener = KLInvoiceFileOpenerHook().set([this](const QString &file) { opened << file; });
    }

    // The recorders hold a pointer to this fixture, so they have to be taken out before it is
    // destroyed. Otherwise a later call would write into a dead object.
    void TearDown() override
    {
        KLPrintOrExportInvoiceHook().set(savedPrint);
        KLEmailReportHook().set(savedMail);
        KLInvoiceFileOpenerHook().set(savedOpener);
        KLSetOnItemChanged({});
        PinnedFixtureDbTest::TearDown();
    }

    QString value(const QString &sql, const QString &k)
    {
        auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("k"), k}}, true);
        return q->Eof() ? QStringLiteral("<none>") : q->Fields(0).AsString();
    }
    // True for exactly one row with that key and an empty storniert. A cancelled row and a missing
    // row both give false, so value() has to be used where the difference matters.
    bool live(const QString &table, const QString &column, const QString &k)
    {
        return value(QStringLiteral("select count(*) from %1 where %2 = :k and storniert is null").arg(table, column),
                     k) == u"1";
    }
    // "state/item key" of a time entry.
    QString entry(int n)
    {
        // An entry without an item gives a text that ends in the slash, for example "0/". The item
        // key is put in upper case so that the spelling of the server does not matter.
        return value(QStringLiteral("select state from times where times_nr = :k"), key(n)) + u'/'
               + value(QStringLiteral("select invoiceitem_nr from times where times_nr = :k"), key(n)).toUpper();
    }
    // A picture of the rows a delete may touch, plus those of R-2 that it must leave alone. The
    // defaulted comparison lets a test check them in one go, so an unexpected side effect on one
    // of them shows up as well.
    struct TState {
        bool invoice, item1, item2, followUp, payReminder, payFollowUp, other, otherFollowUp;
        QString e30, e31, e32, e33;
        bool operator==(const TState &) const = default;
    };
    // Reads the picture from the database anew on each call. The values are assigned by position,
    // so their order has to follow the fields of TState, here and in untouched().
    TState state()
    {
        return {live(QStringLiteral("invoices"), QStringLiteral("invoice_nr"), kInvoice),
                live(QStringLiteral("invoiceitems"), QStringLiteral("invoiceitem_nr"), kItem1),
                live(QStringLiteral("invoiceitems"), QStringLiteral("invoiceitem_nr"), kItem2),
                live(QStringLiteral("reminders"), QStringLiteral("reminder_nr"), key(50)),
                live(QStringLiteral("invoicereminders"), QStringLiteral("invoicereminder_nr"), kPayReminder),
                live(QStringLiteral("reminders"), QStringLiteral("reminder_nr"), key(51)),
                live(QStringLiteral("invoices"), QStringLiteral("invoice_nr"), kOther),
                live(QStringLiteral("reminders"), QStringLiteral("reminder_nr"), key(52)),
                entry(30), entry(31), entry(32), entry(33)};
    }
    // What state() gives right after build(). Tests copy it and change the fields they expect to
    // differ. A change to the rows in build() has to be repeated here.
    TState untouched() const
    {
        return {true, true, true, true, true, true, true, true, QStringLiteral("2/") + kItem1,
                QStringLiteral("0/") + kItem1, QStringLiteral("1/") + kItem2, QStringLiteral("2/") + kOtherItem};
    }
    // A record as the invoice list would pass it, made without reading the database. The caller
    // has to give a number and a template flag that fit the key.
    TInvoiceRec rec(const QString &k, const QString &number, bool istemplate = false,
                    TKLInvoiceOutputType output = kliotPrint)
    {
        TInvoiceRec r;
        r.Nodetype = ntivInvoice;
        r.invoice_nr = k;
        r.invoicenumber = number;
        r.invoicename = QStringLiteral("Wartung");
        r.istemplate = istemplate;
        r.invoiceoutputtype = output;
        // The template name is filled on purpose for the print checks, which expect that it does
        // not reach the print options.
        r.templatename = QStringLiteral("KL_INVOICE");
        return r;
    }

    // One call of the print routine. The field columns is the copy to read, as the pointer inside
    // options may no longer be valid.
    struct TPrinted {
        QString invoice;
        TKLInvoicePrintOptions options;
        QStringList columns;
    };
    QStringList told;
    QList<TPrinted> printed;
    QList<QStringList> mails;
    QStringList opened;
    // The hooks found in SetUp, kept for TearDown.
    TKLPrintOrExportInvoice savedPrint;
    TKLEmailReport savedMail;
    TKLInvoiceFileOpener savedOpener;
};

TEST_F(InvoiceCommandsDb, DeletingTakesTheItemsTheEntryLinksAndEveryReminderInOneGo)
{
    // Makes sure of the starting point, so that a difference after the delete really comes from
    // the delete.
    ASSERT_EQ(state(), untouched());
    EXPECT_TRUE(KLInvoiceDeleteInDB(kInvoice));

    TState expected = untouched();
    // R-2, its follow-up and its entry 33 are not mentioned from here on, so they stay at their
    // untouched values and are compared as such.
    expected.invoice = expected.item1 = expected.item2 = false;
    expected.followUp = expected.payReminder = expected.payFollowUp = false;
    expected.e30 = QStringLiteral("0/");   // billed: open again
    expected.e31 = QStringLiteral("0/");
    // The link goes in each of the three entries, but the state changes just for the billed one: 2
    // becomes 0, while 0 and 1 stay.
    expected.e32 = QStringLiteral("1/");
    EXPECT_EQ(state(), expected);
    // The row is still there after the delete. It is marked as cancelled and names the signed-in
    // user.
    EXPECT_EQ(value(QStringLiteral("select storniertvon_nr from invoices where invoice_nr = :k"), kInvoice).toUpper(),
              kUser);
    // a second delete finds nothing live and changes nothing
    EXPECT_TRUE(KLInvoiceDeleteInDB(kInvoice));
    EXPECT_EQ(state(), expected);
}

TEST_F(InvoiceCommandsDb, ARefusedStepLeavesEveryRowAsItWas)
{
    // the fourth statement (the links of the entries in other states) is refused
    const TRefusingTrigger trigger{QStringLiteral("kl_refuse_times_unlink"), QStringLiteral("times"),
                                   QStringLiteral("update"), QStringLiteral("new.state = 1")};
    const QString error = SetRefusingTrigger(db(), server(), trigger, true);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    main->Close();
    ASSERT_NO_THROW(main->Open());

    EXPECT_FALSE(KLInvoiceDeleteInDB(kInvoice));
    // By then the statements before the refused one had gone through, so the rows can look
    // untouched only because the transaction was rolled back.
    EXPECT_EQ(state(), untouched());
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Datenbankfehler"));
    EXPECT_TRUE(notifier->messages.last().text.contains(QStringLiteral("refused")))
        << notifier->messages.last().text.toStdString();

    // the selection flow keeps the node: nothing deleted, nothing announced
    notifier->answers = {mrYes};
    // The user agrees, the write fails, and the empty result tells the caller that there is no
    // node to remove. Without a deletion told stays empty too.
    EXPECT_TRUE(KLInvoiceDeleteSelected(nullptr, {rec(kInvoice, QStringLiteral("R-1"))}, true).isEmpty());
    EXPECT_TRUE(told.isEmpty());
}

// First the wording is checked without any dialog, through KLInvoiceDeleteQuestion, then the whole
// flow with the answers no and yes and finally without the delete right.
TEST_F(InvoiceCommandsDb, TheQuestionNamesTheInvoiceTheTemplateOrTheCount)
{
    const struct {
        const char *name;
        QList<TInvoiceRec> selected;
        const char16_t *text;
        const char16_t *caption;
    } cases[] = {
        {"one", {rec(kInvoice, QStringLiteral("R-1"))},
         u"Wollen Sie die Rechnung\r\n\r\n\"R-1 - Wartung\"\r\n\r\nwirklich löschen?", u"Rechnung löschen"},
        {"template", {rec(kTemplate, QString(), true)},
         u"Wollen Sie die Vorlage\r\n\r\n\"Wartung\"\r\n\r\nwirklich löschen?", u"Rechnungsvorlage löschen"},
        {"three", {rec(kInvoice, QStringLiteral("R-1")), rec(kOther, QStringLiteral("R-2")), rec(kTemplate, QString(), true)},
         u"Wollen Sie die 3 Rechnungen wirklich löschen?", u"Rechnung löschen"},
    };
    // A single record is named with its number and name, and a template without a number by its
    // name alone. From two kinds mixed, as in the third case, the text falls back to the count and
    // speaks of invoices.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TKLInvoiceQuestion q = KLInvoiceDeleteQuestion(c.selected);
        EXPECT_EQ(q.text, QString::fromUtf16(c.text));
        EXPECT_EQ(q.caption, QString::fromUtf16(c.caption));
    }

    // The selection mixes two invoices and a template, and still one question covers the three.
    const QList<TInvoiceRec> three = cases[2].selected;
    notifier->answers = {mrNo};
    EXPECT_TRUE(KLInvoiceDeleteSelected(nullptr, three, true).isEmpty());
    EXPECT_EQ(state(), untouched());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, u"Wollen Sie die 3 Rechnungen wirklich löschen?");
    EXPECT_EQ(notifier->messages[0].icon, u"icoDelete");

    notifier->answers = {mrYes};
    // The keys come back in the order of the selection, and the notifications below follow the
    // same order.
    EXPECT_EQ(KLInvoiceDeleteSelected(nullptr, three, true), (QStringList{kInvoice, kOther, kTemplate}));
    EXPECT_FALSE(live(QStringLiteral("invoices"), QStringLiteral("invoice_nr"), kTemplate));
    // The follow-up of R-2 goes together with its invoice, so the delete for a selection reaches
    // the dependent rows as the single delete does.
    EXPECT_FALSE(live(QStringLiteral("reminders"), QStringLiteral("reminder_nr"), key(52)));
    const QString deleted = QString::number(int(klitInvoice)) + u'/' + QString::number(int(klicsDelete)) + u'/';
    EXPECT_EQ(told, (QStringList{deleted + kInvoice, deleted + kOther, deleted + kTemplate}));

    // without the right nothing is asked or written
    KLGrantRightsForTest({invoicetreerights::View});
    notifier->messages.clear();
    // R-1 is already gone here, and a repeated delete of a gone invoice returns true, as the first
    // test shows. The false therefore comes from the missing right.
    EXPECT_FALSE(KLInvoiceDeleteInDB(kInvoice));
    EXPECT_TRUE(KLInvoiceDeleteSelected(nullptr, three, true).isEmpty());
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(InvoiceCommandsDb, OneInvoicePrintedAsksNothingTwoAskOnce)
{
    // Neither of the two keys used here has items, hence no booked time entries. An invoice with
    // such entries, like R-2, would bring up the question about the time-entry list and spoil the
    // count of messages.
    const QList<TInvoiceRec> one{rec(kPlain, QStringLiteral("R-3"))};
    const QList<TInvoiceRec> two{rec(kPlain, QStringLiteral("R-3")), rec(kTemplate, QString())};
    // The columns asked, printed and direct give the number of questions, the number of print
    // calls and the DirectPrint flag. One invoice is printed without a question and without
    // DirectPrint; two need one yes and then go out directly.
    const struct {
        const char *name;
        QList<TInvoiceRec> selected;
        QList<int> answers;
        int asked;
        int printed;
        bool direct;
    } cases[] = {
        {"one", one, {}, 0, 1, false},
        {"two, yes", two, {mrYes}, 1, 2, true},
        {"two, no", two, {mrNo}, 1, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        notifier->messages.clear();
        notifier->answers = c.answers;
        printed.clear();
        // The batch returns true when something was printed, so the refused one gives false.
        EXPECT_EQ(KLInvoiceRunBatch(nullptr, TKLInvoiceBatch::Print, c.selected), c.printed > 0);
        ASSERT_EQ(int(notifier->messages.size()), c.asked);
        if (c.asked) {
            EXPECT_EQ(notifier->messages[0].text, u"Wollen Sie wirklich die 2 Rechnungen drucken?");
            EXPECT_EQ(notifier->messages[0].caption, u"Rechnungen drucken");
            EXPECT_EQ(notifier->messages[0].icon, u"icoPrinter");
            // The question carries a key under which the user can switch it off for the future.
            EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QString::fromUtf16(kKLAskInvoicesPrint));
        }
        ASSERT_EQ(int(printed.size()), c.printed);
        for (const TPrinted &p : printed) {
            EXPECT_EQ(p.options.DirectPrint, c.direct);
            EXPECT_FALSE(p.options.preview);
            EXPECT_TRUE(p.options.SaveToDMS);
            // no name of the list: the print takes the invoice's own template
            EXPECT_TRUE(p.options.templatename.isEmpty());
            EXPECT_EQ(p.columns, KLInvoiceOutputPrintColumns());
        }
    }
    // a preview of R-2, which booked an entry, asks nothing and keeps the invoice's columns
    notifier->messages.clear();
    printed.clear();
    TKLInvoiceOutputRequest preview;
    preview.preview = true;
    TInvoiceRec r2 = rec(kOther, QStringLiteral("R-2"));
    // The record keeps its print columns as one text with a line break between them. The
    // comparison below shows that it is split into the same list again.
    r2.printcolumns = KLInvoicePreviewPrintColumns().join(QStringLiteral("\r\n"));
    EXPECT_TRUE(KLPrintOrExportInvoice(nullptr, r2, preview));
    EXPECT_TRUE(notifier->messages.isEmpty());
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].options.preview);
    // R-2 has a booked entry, yet the preview neither asks for the time-entry list nor requests
    // it.
    EXPECT_FALSE(printed[0].options.PrintTimestampList);
    EXPECT_EQ(printed[0].columns, KLInvoicePreviewPrintColumns());

    EXPECT_EQ(KLInvoiceOutputPrintColumns().size(), 14);
    EXPECT_EQ(KLInvoiceOutputPrintColumns().last(), u"memTotalSingleCol_Visible=true");
    EXPECT_TRUE(KLInvoicePreviewPrintColumns().contains(u"memTotalPriceCol_Visible=true"));
}

// The list's print takes the discount and down-payment columns the invoice
// prints with into the built-in layout; without columns of its own none.
TEST_F(InvoiceCommandsDb, TheListsPrintTakesTheInvoicesDiscountAndDownPaymentColumns)
{
    // Each group has two columns, and one visible column of a group is enough for its flag: with
    // the discount at false and the discount amount at true, HasDiscount is true. A column missing
    // from the list counts as not shown.
    const struct {
        const char *name;
        QStringList columns;
        bool discount, downpayment;
    } cases[] = {
        {"discount shown", {"memDiscountCol_Visible=true", "memDiscountPriceCol_Visible=false"}, true, false},
        {"discount amount shown", {"memDiscountCol_Visible=false", "memDiscountPriceCol_Visible=true"}, true, false},
        {"down payment shown", {"memDiscountCol_Visible=false", "memDownpaymentPercentageCol_Visible=true"}, false, true},
        {"both hidden", {"memDiscountCol_Visible=false", "memDownpaymentPriceCol_Visible=false"}, false, false},
        {"no columns of its own", {}, false, false},
    };
    // A PDF request without preview takes the route that asks about the time entries, which is why
    // an answer is queued in the loop.
    TKLInvoiceOutputRequest pdf;
    pdf.pdf = true;
    pdf.preview = false;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The record of the case before has to go, as the checks read printed[0] and expect
        // exactly one call.
        printed.clear();
        TInvoiceRec r = rec(kOther, QStringLiteral("R-2"));
        r.printcolumns = c.columns.join(QStringLiteral("\r\n"));
        notifier->answers = {mrNo};   // no time-entry list
        EXPECT_TRUE(KLPrintOrExportInvoice(nullptr, r, pdf));
        ASSERT_EQ(printed.size(), 1);
        EXPECT_EQ(printed[0].options.HasDiscount, c.discount);
        EXPECT_EQ(printed[0].options.HasDownpaymentPrice, c.downpayment);
        EXPECT_TRUE(printed[0].options.PDFExport);
    }
}

// The same XRechnung record takes two ways: mailed, it is exported to an XML file and passed to
// the mail hook; sent to DATEV, it reaches the print hook and no mail leaves from here.
TEST_F(InvoiceCommandsDb, AnXRechnungMailedGoesAsItsFileSentToDatevItIsPrinted)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QByteArray savedTmp = qgetenv("TMPDIR");
    // On Unix, Qt takes the temporary directory from TMPDIR, so files put there land in tmp and
    // are removed with it. The old value is set again at the end of the test.
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    TSysConfiguration *sys = KLSysConfiguration();
    ASSERT_NE(sys, nullptr);
    // an own company with every field an XRechnung needs
    sys->company_name = QStringLiteral("Müller Software GmbH");
    sys->company_address1 = QStringLiteral("Hauptstraße 1");
    sys->company_zip = QStringLiteral("86150");
    sys->company_city = QStringLiteral("Augsburg");
    sys->company_country = QStringLiteral("Deutschland");
    sys->company_vatid = QStringLiteral("DE123456789");
    sys->company_iban = QStringLiteral("DE02120300000000202051");
    sys->company_bic = QStringLiteral("BYLADEM1001");
    sys->company_contactname = QStringLiteral("Anna Müller");
    sys->company_phone = QStringLiteral("0821 123456");
    sys->company_email = QStringLiteral("rechnung@mueller-software.de");
    // Rounding and default VAT are set here because this fixture does not fix them in SetUp.
    sys->invoice_roundmode = klivrmRoundItems;
    sys->invoice_default_vat = 19;
    sys->ModuleActiveDMS = false;
    sys->company_datev_email = QStringLiteral("upload@datev.example");
    // the export reads on a connection of its own
    KLDBSetConnectionParamsText(suiteConnectionParams(params()));

    const TInvoiceRec xr = rec(kOther, QStringLiteral("R-2"), false, kliotXRechnung);
    EXPECT_TRUE(KLInvoiceRunBatch(nullptr, TKLInvoiceBatch::Email, {xr}));
    EXPECT_TRUE(printed.isEmpty());
    // The recipient is the address of the contact of R-2. If the export refuses the invoice, the
    // collected messages are printed, as they tell which entry it missed.
    EXPECT_EQ(mails, (QList<QStringList>{{QStringLiteral("xml"), QStringLiteral("einkauf@augsburg.de"), QString()}}))
        << notifier->texts().join(u'\n').toStdString();
    // The exported file is mailed without being opened for the user as well.
    EXPECT_TRUE(opened.isEmpty());

    // R-2 booked an entry: the print route asks for the list of entries
    mails.clear();
    notifier->messages.clear();
    notifier->answers = {mrYes};
    // For a single invoice there is no question about the batch, so the one message is the one
    // about the time-entry list.
    EXPECT_TRUE(KLInvoiceRunBatch(nullptr, TKLInvoiceBatch::Datev, {xr}));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, u"Wollen Sie die Zeitstempelliste für Rechnung \"R-2\" ebenfalls drucken?");
    EXPECT_EQ(notifier->messages[0].caption, u"Zeitnachweis drucken");
    EXPECT_TRUE(mails.isEmpty());
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].invoice, kOther);
    EXPECT_TRUE(printed[0].options.SendToDATEV);
    // DATEV prints directly even for one invoice, unlike the plain print of a single one, where
    // DirectPrint is false.
    EXPECT_TRUE(printed[0].options.DirectPrint);
    EXPECT_FALSE(printed[0].options.SendByEmail);
    EXPECT_TRUE(printed[0].options.PrintTimestampList);
    // The upload date is written to the invoice although the print hook merely records the call
    // and returns true.
    EXPECT_FALSE(value(QStringLiteral("select date_datev_upload from invoices where invoice_nr = :k"), kOther).isEmpty());

    KLDBSetConnectionParamsText(QString());
    qputenv("TMPDIR", savedTmp);
}

} // namespace
} // namespace kl::test
