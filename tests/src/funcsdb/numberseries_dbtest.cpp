// Invoice and quote number series, their reservation by concurrent clients,
// project and document numbers and the uniqueness checks, on every test server.
#include "numberseries.h"

#include "dbfactory.h"
#include "funcsdb_testkeys.h"
#include "kl_testmaindb.h"
#include "kladquery.h"
#include "sqlmacros.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <latch>
#include <mutex>
#include <thread>

using namespace kl;

namespace {

using kl::test::key;
using kl::test::kNone;

// Row key that storedCounter() reads by default. createSystem() asserts that the main connection
// reports this key, so the functions under test and the direct reads look at the same row.
const QString kSystemRow = key(900);

// Every test builds only the tables it needs with the create helpers, fills them with the add
// helpers and then calls the number functions. Where stored counters matter, createSystem() has to
// come before those calls, because it reconnects the main connection. Results are checked three
// ways: by return value, by reading the counter column directly, and by the messages the notifier
// recorded.
class NumberSeriesDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        // A skip or a fatal failure inside the base SetUp() only returns from that function, so it
        // has to be asked for here. Without this the lines below would work on a fixture that was
        // never finished.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The prefixes and digit counts set here shape all expected numbers: invoice counter 17
        // with four digits gives RE-0017, quote counter 5 with three digits gives AN-005.
        TSysConfiguration *sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        sys->invoice_prefix = QStringLiteral("RE-");
        sys->invoice_leading_zeros = 4;
        sys->quote_prefix = QStringLiteral("AN-");
        sys->quote_leading_zeros = 3;
    }

    // The system table with the row :klsystem_nr names (highest patch level)
    // and an older row whose counters must never be touched; the main
    // connection reconnects to learn the row's key.
    void createSystem(const QVariant &invoiceCounter, const QVariant &quoteCounter)
    {
        // The column order matters, because both inserts below give their values by position.
        createTable(QStringLiteral("{id system}"),
                    {QStringLiteral("system_nr varchar(38) not null primary key"), QStringLiteral("patchlevel integer"),
                     QStringLiteral("invoice_next_number integer"), QStringLiteral("quote_next_number integer")});
        // The counters are variants so that a test can also store NULL, as the reservation test
        // does for the quote counter.
        exec(QStringLiteral("insert into {id system} values (?, 94, ?, ?)"),
             {kSystemRow, invoiceCounter, quoteCounter});
        // The values 500 and 600 lie far from the counters the tests reach. An update that hits
        // this row as well would show at once in storedCounter() with key(901).
        exec(QStringLiteral("insert into {id system} values (?, 10, 500, 600)"), {key(901)});
        main->Close();
        // A failing ASSERT leaves only this helper, and the calling test goes on. If a test
        // reports several failures, the one from here is the first to look at.
        ASSERT_NO_THROW(main->Open());
        ASSERT_EQ(main->SystemNr(), kSystemRow);
    }
    // Reads the column with its own query instead of the KLRead functions, so a test can look at
    // either system row. The column name is pasted into the statement text and has to be a literal
    // from the test; the row key is bound as a parameter.
    int storedCounter(const QString &column, const QString &row = kSystemRow)
    {
        return KLDBOpenSQLParams(QStringLiteral("select %1 from {id system} where system_nr = :p_row").arg(column),
                                 {{QStringLiteral("p_row"), row}})
            ->Fields(0)
            .AsInteger();
    }

    void createInvoices()
    {
        // The upload, print and lastchange columns are not filled by addInvoice(). They stay NULL
        // until the function under test writes them, which is what the DATEV and print checks rely
        // on.
        createTable(QStringLiteral("invoices"),
                    {QStringLiteral("invoice_nr varchar(38) not null primary key"),
                     QStringLiteral("invoicenumber varchar(40)"), QStringLiteral("istemplate integer"),
                     QStringLiteral("predecessor_invoice_nr varchar(38)"), QStringLiteral("invoicedate DT"),
                     QStringLiteral("date_datev_upload DT"), QStringLiteral("date_printed DT"),
                     QStringLiteral("lastchange DT"), QStringLiteral("storniert DT")});
    }
    // By default the invoice is live, no template, without date and without predecessor. A missing
    // predecessor is stored as the none key, neither as NULL nor as an empty string.
    void addInvoice(const QString &k, const QString &number, bool cancelled = false, int istemplate = 0,
                    const QString &predecessor = QString(), TDateTime date = TDateTime())
    {
        // The date and the cancel mark are SQL expressions and therefore go into the statement
        // text, while the other four values are bound in the order of the question marks. A date
        // of zero days becomes NULL.
        exec(QStringLiteral("insert into invoices (invoice_nr, invoicenumber, istemplate, predecessor_invoice_nr, "
                            "invoicedate, storniert) values (?, ?, ?, ?, %1, %2)")
                 .arg(date.days() == 0.0 ? QStringLiteral("NULL") : KLDBDateTimeToSQL(date),
                      cancelled ? QStringLiteral(":now") : QStringLiteral("NULL")),
             {k, number, istemplate, predecessor.isEmpty() ? kNone : predecessor});
    }
    void createQuotes()
    {
        createTable(QStringLiteral("quotes"),
                    {QStringLiteral("quote_nr varchar(38) not null primary key"),
                     QStringLiteral("quotenumber varchar(40)"), QStringLiteral("istemplate integer"),
                     QStringLiteral("storniert DT")});
    }
    void addQuote(const QString &k, const QString &number, bool cancelled = false, int istemplate = 0)
    {
        // Inserted by position, so the values have to follow the column order of createQuotes(). A
        // quote counts as cancelled as soon as storniert holds a time.
        exec(QStringLiteral("insert into quotes values (?, ?, ?, %1)")
                 .arg(cancelled ? QStringLiteral(":now") : QStringLiteral("NULL")),
             {k, number, istemplate});
    }
    void createProjects()
    {
        createTable(QStringLiteral("projects"),
                    {QStringLiteral("project_nr varchar(38) not null primary key"),
                     QStringLiteral("client_nr varchar(38)"), QStringLiteral("parent_project_nr varchar(38)"),
                     QStringLiteral("projectname varchar(80)"), QStringLiteral("projectnumber varchar(25)"),
                     QStringLiteral("archived DT"), QStringLiteral("storniert DT")});
    }
    // parent empty: a main project (its own parent).
    void addProject(const QString &k, const QString &client, const QString &parent, const QString &name,
                    const QVariant &number, bool archived = false, bool cancelled = false)
    {
        // An empty parent is replaced by the project's own key, so addProject(key(1), ...) without
        // a parent stores key(1) in both columns. The number is a variant because NULL and an
        // empty text are different cases for the next project number.
        exec(QStringLiteral("insert into projects values (?, ?, ?, ?, ?, %1, %2)")
                 .arg(archived ? QStringLiteral(":now") : QStringLiteral("NULL"),
                      cancelled ? QStringLiteral(":now") : QStringLiteral("NULL")),
             {k, client, parent.isEmpty() ? k : parent, name, number});
    }
    // Looks through all recorded messages, so a test does not depend on how many boxes came up or
    // in which order.
    bool anyMessage(const QString &caption) const
    {
        for (const TNotification &m : notifier->messages) {
            if (m.caption == caption)
                return true;
        }
        return false;
    }
};

TEST_F(NumberSeriesDbTest, NextInvoiceNumberSkipsLiveNumbersAndWritesNothing)
{
    createSystem(17, 4);
    createInvoices();
    addInvoice(key(1), QStringLiteral("RE-0017"));
    addInvoice(key(2), QStringLiteral("RE-0018"));
    addInvoice(key(3), QStringLiteral("RE-0019"), true);   // cancelled: the number is free
    // The plain read returns the stored counter as it is, even though RE-0017 is already taken.
    EXPECT_EQ(KLReadInvoiceNextNumber(), 17);
    // The search starts at the stored 17: RE-0017 and RE-0018 belong to live invoices, RE-0019
    // only to a cancelled one, so 19 is the first free counter.
    EXPECT_EQ(KLGetNextInvoicenumber(), QStringLiteral("RE-0019"));
    EXPECT_EQ(KLGetNextInvoiceCounter(), 19);
    EXPECT_EQ(KLReadInvoiceNextNumber(), 17) << "looking reserves nothing";
    EXPECT_EQ(storedCounter(QStringLiteral("invoice_next_number"), key(901)), 500);

    // The invoice dialog stores RE-0019 and moves the counter past it.
    addInvoice(key(4), QStringLiteral("RE-0019"));
    // Starting again from 17, the update now also passes the live RE-0019 and stores 20.
    EXPECT_TRUE(KLUpdateInvoiceNextNumber());
    EXPECT_EQ(KLReadInvoiceNextNumber(), 20);
    // The return value tells that the update worked, not that the counter changed: 20 is free and
    // stays, and the result is still true.
    EXPECT_TRUE(KLUpdateInvoiceNextNumber()) << "already at the first free number";
    EXPECT_EQ(KLReadInvoiceNextNumber(), 20);

    // Writing sets the counter directly, without regard to the invoices that exist.
    EXPECT_TRUE(KLWriteInvoiceNextNumber(12345));
    // The digit count is a minimum width. Five digits padded to three stay five digits.
    KLSysConfiguration()->invoice_leading_zeros = 3;
    EXPECT_EQ(KLGetNextInvoicenumber(main), QStringLiteral("RE-12345")) << "a longer counter is not cut";
    EXPECT_EQ(storedCounter(QStringLiteral("invoice_next_number"), key(901)), 500);
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(NumberSeriesDbTest, ReservingMovesTheCounterPastTheNumber)
{
    // A typed null variant, so that the quote counter is bound as an integer NULL.
    createSystem(17, QVariant(QMetaType::fromType<int>()));
    createInvoices();
    createQuotes();
    addInvoice(key(1), QStringLiteral("RE-0017"));
    addInvoice(key(2), QStringLiteral("RE-0018"));
    addInvoice(key(3), QStringLiteral("RE-0019"), true);
    // Starts at a value no series hands out, so the check below proves that the function filled it
    // in.
    int counter = -1;
    // Reserving finds the same number as looking does, but also stores the counter after it: 19 is
    // handed out and 20 is written.
    EXPECT_EQ(KLReserveNextInvoicenumber(&counter), QStringLiteral("RE-0019"));
    EXPECT_EQ(counter, 19);
    EXPECT_EQ(KLReadInvoiceNextNumber(), 20);
    // Nothing was stored under RE-0019, yet the next caller gets another number.
    EXPECT_EQ(KLReserveNextInvoicenumber(&counter, main), QStringLiteral("RE-0020"));
    EXPECT_EQ(counter, 20);
    EXPECT_EQ(KLReadInvoiceNextNumber(), 21);

    // A NULL counter reads as 0.
    EXPECT_EQ(KLReadQuoteNextNumber(), 0);
    // The NULL counter makes the quote series start at 0. AN-000 is live and is skipped, AN-001 is
    // cancelled and therefore free, so the reservation returns 1 and leaves 2 behind.
    addQuote(key(10), QStringLiteral("AN-000"));
    addQuote(key(11), QStringLiteral("AN-001"), true);
    EXPECT_EQ(KLGetNextQuotenumber(), QStringLiteral("AN-001"));
    EXPECT_EQ(KLGetNextQuoteCounter(), 1);
    EXPECT_EQ(KLReserveNextQuotenumber(), QStringLiteral("AN-001"));
    EXPECT_EQ(KLReadQuoteNextNumber(), 2);
    EXPECT_TRUE(KLWriteQuoteNextNumber(7));
    EXPECT_EQ(KLReadQuoteNextNumber(), 7);
    // No quote holds AN-007, so the update has nothing to skip and the written 7 stays.
    EXPECT_TRUE(KLUpdateQuoteNextNumber());
    EXPECT_EQ(KLReadQuoteNextNumber(), 7);
    EXPECT_EQ(storedCounter(QStringLiteral("invoice_next_number"), key(901)), 500);
    EXPECT_EQ(storedCounter(QStringLiteral("quote_next_number"), key(901)), 600);
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(NumberSeriesDbTest, ReservingWithoutSystemRowFailsWithTheErrorBox)
{
    // The table is there but empty. The query itself can run and simply finds no row, which is a
    // different case from a missing table.
    createTable(QStringLiteral("{id system}"), {QStringLiteral("system_nr varchar(38) not null primary key"),
                                                QStringLiteral("patchlevel integer"),
                                                QStringLiteral("invoice_next_number integer"),
                                                QStringLiteral("quote_next_number integer")});
    createInvoices();
    int counter = -1;
    // A failed reservation is recognised by its empty number. The counter keeps the caller's -1,
    // so it must not be used without checking the number first.
    EXPECT_EQ(KLReserveNextInvoicenumber(&counter), QString());
    EXPECT_EQ(counter, -1);
    EXPECT_TRUE(anyMessage(QStringLiteral("Datenbankfehler")));
    // No transaction may stay open after the failure, or later statements on this connection would
    // run inside it.
    EXPECT_FALSE(main->InTransaction());
    // Reading tolerates the missing row that makes the reservation fail, so a 0 from here does not
    // prove that a counter exists.
    EXPECT_EQ(KLReadInvoiceNextNumber(), 0) << "no row reads as 0";
}

TEST_F(NumberSeriesDbTest, NumberExistsTrimsAndLeavesOutTheGivenRecord)
{
    createInvoices();
    createQuotes();
    addInvoice(key(1), QStringLiteral("RE-0017"));
    addInvoice(key(2), QStringLiteral("RE-0019"), true);
    addQuote(key(3), QStringLiteral("AN-005"));
    // Each row is put to both functions, so it also shows that the two kinds are kept apart:
    // RE-0017 is never found among the quotes, nor AN-005 among the invoices.
    const struct {
        const char *number;
        // Key of the record being edited, which may keep its own number. An empty text, the none
        // key, a key without a row and a text that is no key all exclude nothing, so RE-0017 is
        // still reported as taken.
        QString exclude;
        bool invoice;
        bool quote;
    } cases[] = {
        {"RE-0017", QString(), true, false},
        {"  RE-0017 ", QString(), true, false},
        {"RE-0017", key(1), false, false},          // the invoice itself
        {"RE-0017", key(7), true, false},
        {"RE-0017", kNone, true, false},
        {"RE-0017", QStringLiteral("x' or '1'='1"), true, false},   // no key: leaves nothing out
        {"RE-0019", QString(), false, false},       // only cancelled
        {"", QString(), false, false},
        {"   ", QString(), false, false},
        {"AN-005", QString(), false, true},
        {" AN-005", key(3), false, false},
    };
    for (const auto &c : cases) {
        const QString number = QString::fromUtf8(c.number);
        // The invoice check runs without a connection argument and the quote check with an
        // explicit one, so both ways of calling are covered.
        EXPECT_EQ(KLInvoicenumberExists(number, c.exclude), c.invoice) << c.number << " " << c.exclude.toStdString();
        EXPECT_EQ(KLQuotenumberExists(number, c.exclude, main), c.quote) << c.number << " " << c.exclude.toStdString();
    }
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(NumberSeriesDbTest, TemplatesChainsAndDatevDate)
{
    createInvoices();
    createQuotes();
    const TDateTime jan10 = EncodeDate(2026, 1, 10);
    // The time of day is needed for the chain count below, which has to include this invoice when
    // the limit is February 5 at midnight.
    const TDateTime feb5 = EncodeDateTime(2026, 2, 5, 15, 30, 0);
    addInvoice(key(1), QStringLiteral("RE-1"), false, 0, QString(), jan10);
    addInvoice(key(2), QStringLiteral("RE-2"), false, 1, key(1), feb5);
    addInvoice(key(3), QStringLiteral("RE-3"), true, 1, key(1), jan10);   // cancelled
    // The predecessor key(9) has no row of its own, so this invoice is the only member found when
    // asking for key(4).
    addInvoice(key(4), QStringLiteral("RE-4"), false, 0, key(9), jan10);
    addQuote(key(5), QStringLiteral("AN-1"), false, 1);
    addQuote(key(6), QStringLiteral("AN-2"), true, 1);

    EXPECT_FALSE(KLIsInvoiceTemplate(key(1)));
    EXPECT_TRUE(KLIsInvoiceTemplate(key(2)));
    EXPECT_FALSE(KLIsInvoiceTemplate(key(3))) << "cancelled";
    EXPECT_FALSE(KLIsInvoiceTemplate(QString()));
    EXPECT_FALSE(KLIsInvoiceTemplate(kNone));
    EXPECT_TRUE(KLIsQuoteTemplate(key(5)));
    EXPECT_FALSE(KLIsQuoteTemplate(key(6)));

    // The chain is the invoice itself plus the live invoices that name it as predecessor. For
    // key(1) these are key(1) and key(2); key(3) also points to it but is cancelled, so the result
    // is 2.
    EXPECT_EQ(KLCountInvoiceChain(key(1)), 2);
    EXPECT_EQ(KLCountInvoiceChain(key(4)), 1);
    EXPECT_EQ(KLCountInvoiceChain(key(8)), 0);
    EXPECT_EQ(KLCountInvoiceChain(QString()), 0);
    EXPECT_EQ(KLCountInvoiceChainUpTo(key(1), EncodeDate(2026, 2, 5)), 2) << "the day counts, not the time";
    // One day earlier only the invoice of January 10 remains, and with January 9 as the limit none
    // does.
    EXPECT_EQ(KLCountInvoiceChainUpTo(key(1), EncodeDate(2026, 2, 4)), 1);
    EXPECT_EQ(KLCountInvoiceChainUpTo(key(1), EncodeDate(2026, 1, 9)), 0);
    // An empty date as the limit counts nothing; it does not mean "without limit".
    EXPECT_EQ(KLCountInvoiceChainUpTo(key(1), TDateTime()), 0);

    const TDateTime upload = EncodeDateTime(2026, 3, 2, 9, 15, 0);
    const TDateTime printed = EncodeDateTime(2026, 3, 3, 14, 30, 0);
    // The two dates go to different invoices, so the loop below can tell that each call changed
    // its own row and its own column and nothing else.
    EXPECT_TRUE(KLSetInvoiceDatevUploadDate(key(2), upload));
    EXPECT_TRUE(KLInvoiceSetPrinted(key(4), printed));
    auto q = KLDBOpenSQLParams(QStringLiteral("select invoice_nr, date_datev_upload, date_printed, lastchange "
                                              "from invoices order by invoice_nr"),
                               {});
    for (q->First(); !q->Eof(); q->Next()) {
        const QString nr = q->Fields(0).AsString();
        SCOPED_TRACE(nr.toStdString());
        if (nr == key(2))
            EXPECT_EQ(q->Fields(1).AsDateTime().days(), upload.days());
        else
            EXPECT_TRUE(q->Fields(1).IsNull());
        if (nr == key(4)) {
            EXPECT_EQ(q->Fields(2).AsDateTime().toQDateTime(), printed.toQDateTime());
            // Checked only for the printed invoice. Whether setting the upload date also touches
            // lastchange is left open here.
            EXPECT_FALSE(q->Fields(3).IsNull()) << "lastchange is set with the print date";
        } else {
            EXPECT_TRUE(q->Fields(2).IsNull());
        }
    }
    // An empty key is reported through the return value alone; the message list has to stay empty.
    EXPECT_FALSE(KLSetInvoiceDatevUploadDate(QString(), upload));
    EXPECT_FALSE(KLInvoiceSetPrinted(QString(), printed));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(NumberSeriesDbTest, InvalidKeysRunNoQuery)
{
    // No tables at all: a query would fail, show the box or raise.
    const QString bad = QStringLiteral("x' or '1'='1");
    EXPECT_FALSE(KLIsInvoiceTemplate(bad));
    // Braces alone do not make a key; what stands between them is checked as well.
    EXPECT_FALSE(KLIsQuoteTemplate(QStringLiteral("{not-a-key}")));
    EXPECT_EQ(KLCountInvoiceChain(bad), 0);
    EXPECT_EQ(KLCountInvoiceChainUpTo(bad, EncodeDate(2026, 1, 1)), 0);
    EXPECT_FALSE(KLSetInvoiceDatevUploadDate(bad, EncodeDate(2026, 1, 1)));
    EXPECT_FALSE(KLInvoiceSetPrinted(bad, EncodeDate(2026, 1, 1)));
    // The bad text stands in the place of the client here. The last argument asks for messages,
    // yet none may appear, because false means that no duplicate was found.
    EXPECT_FALSE(KLCheckProjectnameUnique(nullptr, QStringLiteral("Umbau"), bad, QString(), QString(), true));
    EXPECT_TRUE(notifier->messages.isEmpty());
    // A valid key does query (and here fails).
    EXPECT_ANY_THROW(KLIsInvoiceTemplate(key(1)));
    // This also shows that the empty message list above comes from the key check and not from a
    // notifier that records nothing.
    EXPECT_TRUE(anyMessage(QStringLiteral("Datenbankfehler")));
}

TEST_F(NumberSeriesDbTest, FailingChecksLetTheCallerGoOnWithoutMessage)
{
    // There are no tables, so each of these four queries fails. Unlike the template check, they
    // keep the error to themselves and return false, so false can mean "free" as well as "could
    // not be checked".
    EXPECT_FALSE(KLInvoicenumberExists(QStringLiteral("RE-1")));
    EXPECT_FALSE(KLQuotenumberExists(QStringLiteral("AN-1")));
    // The final true asks for a message about a duplicate. It does not turn a failed query into a
    // message.
    EXPECT_FALSE(KLCheckProjectnameUnique(nullptr, QStringLiteral("Umbau"), QString(), QString(), QString(), true));
    EXPECT_FALSE(KLCheckProjectnumberUnique(nullptr, QStringLiteral("7"), QString(), true));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(NumberSeriesDbTest, NextProjectNumberIsTheNumericMaximumPlusOne)
{
    createProjects();
    EXPECT_EQ(KLGetNextProjectnumber(), QStringLiteral("1")) << "no projects";
    // None of the next three numbers counts: A-3 is not a whole number, one is empty and one is
    // NULL. The result therefore stays at 1, as without projects.
    addProject(key(1), kNone, QString(), QStringLiteral("A"), QStringLiteral("A-3"));
    addProject(key(2), kNone, QString(), QStringLiteral("B"), QStringLiteral(""));
    addProject(key(3), kNone, QString(), QStringLiteral("C"), QVariant(QMetaType::fromType<QString>()));
    EXPECT_EQ(KLGetNextProjectnumber(), QStringLiteral("1")) << "no numeric project number";
    // Among the live numbers 7, 12, 12b and 12 the largest whole number is 12, so 13 follows. The
    // cancelled 99 is ignored, and the number 12 occurring twice does no harm.
    addProject(key(4), kNone, QString(), QStringLiteral("D"), QStringLiteral("7"));
    addProject(key(5), kNone, QString(), QStringLiteral("E"), QStringLiteral("12"));
    addProject(key(6), kNone, QString(), QStringLiteral("F"), QStringLiteral("99"), false, true);   // cancelled
    addProject(key(7), kNone, QString(), QStringLiteral("G"), QStringLiteral("12b"));
    addProject(key(8), kNone, QString(), QStringLiteral("H"), QStringLiteral("12"));
    EXPECT_EQ(KLGetNextProjectnumber(), QStringLiteral("13"));
    EXPECT_EQ(KLGetNextProjectnumber(main), QStringLiteral("13"));
    // With 22 digits this number does not fit into 64 bits, so adding one must not go through an
    // integer type.
    addProject(key(9), kNone, QString(), QStringLiteral("I"), QStringLiteral("1234567890123456789012"), true);
    EXPECT_EQ(KLGetNextProjectnumber(), QStringLiteral("1234567890123456789013")) << "archived projects count";
}

TEST_F(NumberSeriesDbTest, NextDocumentNumberCountsEveryRow)
{
    createTable(QStringLiteral("documents"),
                {QStringLiteral("document_nr varchar(38) not null primary key"),
                 QStringLiteral("documentnumber integer"), QStringLiteral("storniert DT")});
    EXPECT_EQ(KLGetNextDocumentnumber(), 1);
    // A row without a number behaves like an empty table, and the series still starts at 1.
    exec(QStringLiteral("insert into documents values (?, NULL, NULL)"), {key(1)});
    EXPECT_EQ(KLGetNextDocumentnumber(), 1);
    exec(QStringLiteral("insert into documents values (?, 3, NULL)"), {key(2)});
    // Unlike with projects, a cancelled row keeps its number in use: the maximum is the cancelled
    // 8, so the next number is 9 and not 4.
    exec(QStringLiteral("insert into documents values (?, 8, :now)"), {key(3)});
    EXPECT_EQ(KLGetNextDocumentnumber(main), 9) << "cancelled documents count";
}

TEST_F(NumberSeriesDbTest, ProjectNameIsUniqueAmongSiblings)
{
    createProjects();
    const QString clientA = key(100);
    const QString clientB = key(101);
    const QString m1 = key(1);
    // Umbau and Neubau are main projects of the same client, and Planung lies below Umbau. This
    // allows the same name to be tried on both levels and under different parents.
    addProject(m1, clientA, QString(), QStringLiteral("Umbau"), QStringLiteral("P-10"));
    addProject(key(2), clientA, m1, QStringLiteral("Planung"), QStringLiteral("P-10.2"));
    const QString m6 = key(6);
    addProject(m6, clientA, QString(), QStringLiteral("Neubau"), QStringLiteral("P-20"));
    addProject(key(3), clientA, QString(), QStringLiteral("Alt"), QStringLiteral("P-1"), true);       // archived
    addProject(key(4), clientA, QString(), QStringLiteral("Weg"), QStringLiteral("P-2"), false, true);   // cancelled
    // Stored with the none key as client. The check has to find it both for an empty client and
    // for the none key.
    addProject(key(5), kNone, QString(), QStringLiteral("Intern"), QStringLiteral("P-3"));

    // The columns follow the arguments of the check: name, client, parent and the project being
    // edited, which is left out of the search. The last column tells whether the name is taken.
    const struct {
        const char *name;
        QString client;
        QString parent;
        QString project;
        bool used;
    } cases[] = {
        {"Umbau", clientA, QString(), QString(), true},     // a second main project of the client
        {"Umbau", clientB, QString(), QString(), false},    // another client
        {"Umbau", clientA, m6, QString(), false},           // a sub-project named like a main project
        {"Umbau", clientA, m1, m1, false},                  // the main project itself
        {"Umbau", clientA, key(9), key(9), true},           // parent = project: a main project
        {"Planung", clientA, m1, QString(), true},
        {"Planung", clientA, m1, key(2), false},            // the sub-project itself
        {"Planung", clientA, QString(), QString(), false},  // not among the main projects
        {"Alt", clientA, QString(), QString(), false},
        {"Weg", clientA, QString(), QString(), false},
        {"Intern", QString(), QString(), QString(), true},  // no client: the none key
        {"Intern", kNone, QString(), QString(), true},
        {"umbau'--", clientA, QString(), QString(), false},
    };
    // The final false turns the message off, so even the rows that find a duplicate must leave the
    // notifier empty.
    for (const auto &c : cases) {
        EXPECT_EQ(KLCheckProjectnameUnique(nullptr, QString::fromUtf8(c.name), c.client, c.parent, c.project, false),
                  c.used)
            << c.name << " " << c.client.toStdString() << " " << c.parent.toStdString() << " "
            << c.project.toStdString();
    }
    EXPECT_TRUE(notifier->messages.isEmpty());

    EXPECT_TRUE(KLCheckProjectnameUnique(nullptr, QStringLiteral("Umbau"), clientA, QString(), QString(), true));
    // Stops the test when no message came, because the lines below access the first entry.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).caption, QStringLiteral("Eingabeprüfung"));
    EXPECT_EQ(notifier->messages.at(0).text,
              QStringLiteral("Ein Projekt mit dem Namen \"Umbau\" ist bereits vorhanden."));
    EXPECT_EQ(notifier->messages.at(0).type, TMsgDlgType::mtError);
}

TEST_F(NumberSeriesDbTest, ProjectNumberIsUniqueAmongLiveProjects)
{
    createProjects();
    addProject(key(1), kNone, QString(), QStringLiteral("A"), QStringLiteral("P-10"));
    addProject(key(2), kNone, QString(), QStringLiteral("B"), QStringLiteral("P-11"), true);        // archived
    addProject(key(3), kNone, QString(), QStringLiteral("C"), QStringLiteral("P-12"), false, true);  // cancelled
    // P-1 shows that the whole number is compared and not just its beginning, and an empty number
    // is never taken. The archived P-11 may be used again here, although archived projects do
    // count for the next project number.
    const struct {
        const char *number;
        QString project;
        bool used;
    } cases[] = {
        {"P-10", QString(), true}, {"P-10", key(1), false}, {"P-10", key(5), true}, {"P-11", QString(), false},
        {"P-12", QString(), false}, {"", QString(), false},  {"P-1", QString(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLCheckProjectnumberUnique(nullptr, QString::fromUtf8(c.number), c.project, false, main), c.used)
            << c.number << " " << c.project.toStdString();
    EXPECT_TRUE(notifier->messages.isEmpty());

    EXPECT_TRUE(KLCheckProjectnumberUnique(nullptr, QStringLiteral("P-10"), QString(), true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).caption, QStringLiteral("Eingabeprüfung"));
    EXPECT_EQ(notifier->messages.at(0).text,
              QStringLiteral("Ein Projekt mit der Projektnummer \"P-10\" ist bereits vorhanden."));
}

// Two clients on connections of their own ask for numbers at the same time,
// many times over: every number is handed out once, live numbers are skipped,
// and the counter ends past the last one.
TEST_F(NumberSeriesDbTest, ConcurrentReservationsNeverShareANumber)
{
    createSystem(1, 1);
    createInvoices();
    createQuotes();
    // Live numbers in the way of the series; a cancelled one is free.
    addInvoice(key(1), QStringLiteral("RE-0005"));
    addInvoice(key(2), QStringLiteral("RE-0009"));
    addInvoice(key(3), QStringLiteral("RE-0007"), true);
    addQuote(key(4), QStringLiteral("AN-005"));
    addQuote(key(5), QStringLiteral("AN-009"));

    // The threads open their connections with KLDBCreateConnection() without arguments, so the
    // parameters have to be in place before the first thread starts. They are cleared again at the
    // end of the test.
    KLDBSetConnectionParamsText(test::suiteConnectionParams(params()));
    // Both reservation functions have the same signature, so one loop can run them through a
    // function pointer. Prefix and digits repeat the values from SetUp(), because the expected
    // text is built without the configuration.
    struct Series {
        const char *name;
        QString (*reserve)(int *, TKLADConnection *);
        QString counterColumn;
        QString prefix;
        int digits;
    } const series[] = {
        {"invoices", &KLReserveNextInvoicenumber, QStringLiteral("invoice_next_number"), QStringLiteral("RE-"), 4},
        {"quotes", &KLReserveNextQuotenumber, QStringLiteral("quote_next_number"), QStringLiteral("AN-"), 3},
    };
    constexpr int kClients = 2;
    constexpr int kPerClient = 30;
    for (const Series &s : series) {
        SCOPED_TRACE(s.name);
        // Guards the three lists below, which both threads append to.
        std::mutex mutex;
        QList<int> counters;
        QStringList numbers;
        QStringList failures;
        // Holds each thread until both have tried to connect. Otherwise the first could be
        // finished before the second begins, and the reservations would hardly overlap.
        std::latch start(kClients);
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c) {
            // Capturing by reference works because the threads are joined before the captured
            // variables leave their scope.
            clients.emplace_back([&] {
                std::unique_ptr<TKLADConnection> conn;
                // An exception that left the thread function would end the whole test program, so
                // it is turned into an entry in the failure list.
                try {
                    conn = KLDBCreateConnection();
                } catch (const std::exception &e) {
                    const std::lock_guard lock(mutex);
                    failures << QString::fromUtf8(e.what());
                }
                // Reached after a failed connection too. If that thread returned earlier, the
                // other one would wait at the latch forever.
                start.arrive_and_wait();
                if (!conn)
                    return;
                for (int i = 0; i < kPerClient; ++i) {
                    int counter = -1;
                    // Called before the mutex is taken. Under the lock the two clients would take
                    // turns and never compete in the database.
                    const QString number = s.reserve(&counter, conn.get());
                    const std::lock_guard lock(mutex);
                    if (number.isEmpty()) {
                        failures << QStringLiteral("no number");
                        break;
                    }
                    numbers << number;
                    counters << counter;
                }
                conn.reset();   // closed in the thread that opened it
            });
        }
        // All threads have to be joined before the first ASSERT below, since returning with a
        // running thread would end the program.
        for (std::thread &t : clients)
            t.join();
        ASSERT_TRUE(failures.isEmpty()) << failures.join(QStringLiteral("; ")).toStdString();
        ASSERT_EQ(numbers.size(), kClients * kPerClient);
        // Number and counter were appended under one lock, so equal positions belong together. The
        // sort below breaks this pairing and has to come later.
        for (qsizetype i = 0; i < numbers.size(); ++i)
            EXPECT_EQ(numbers.at(i), KLFormatSeriesNumber(s.prefix, counters.at(i), s.digits));
        // The first free counters from 1 on, each exactly once: 1..62 without 5 and 9.
        QList<int> expected;
        // Builds the 60 expected counters. Counter 7 is among them, because the invoice RE-0007 is
        // cancelled and no quote has that number.
        for (int c = 1; expected.size() < kClients * kPerClient; ++c) {
            if (c != 5 && c != 9)
                expected << c;
        }
        // The order in which the threads got their numbers is not fixed, so only the sorted list
        // can be compared.
        std::sort(counters.begin(), counters.end());
        EXPECT_EQ(counters, expected);
        EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), numbers.size())
            << "a number was handed out twice";
        // The last counter handed out is 62, so 63 has to be stored.
        EXPECT_EQ(storedCounter(s.counterColumn), expected.last() + 1);
        EXPECT_EQ(storedCounter(s.counterColumn, key(901)), s.counterColumn.startsWith(u"invoice") ? 500 : 600);
    }
    KLDBSetConnectionParamsText(QString());
    EXPECT_TRUE(notifier->messages.isEmpty());
}

} // namespace
