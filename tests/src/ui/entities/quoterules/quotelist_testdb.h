/*
 * Sets up the database that the quote list's database tests share and gives them short ways to
 * read it. build() creates the schema, users, clients and quotes, and SetUp() then signs in and
 * empties the message log. Small numbers stand for keys through qlClient(), qlQuote() and their
 * siblings, so a test can name a row without looking it up. namesOf() and listOf() run the list's
 * own statement for a filter and a session, while value() runs a test's own SQL. footerOf(),
 * groupsOf() and quoteOf() return pointers into the caller's steps.
 */
#pragma once
// A new database on Wed 10.06.2026 12:00 with Anna (security level 2, signed
// in), Bert, and the quotes of the quote list's tests on every server: the
// clients "Alpha" (1), a second "Alpha" (2), "Beta" (3) and "Geheim" (4,
// level 4), one contact each, and Anna's quotes:
//   1 "Wartung März"    Alpha   A-2023-1  03.03.2026  state 0  1000.00 + 190.00
//   2 "Umbau"           Alpha 2 A-2023-2  28.03.2026  state 1   500.00 +  95.00
//   3 "Beratung"        Beta    A-3       02.06.2026  state 2   200.00 +  38.00
//   4 "Vorlage Wartung" Alpha   (template)             state 4   100.00 +  19.00
//   5 "Geheim"          Geheim  A-5       01.06.2026  state 0   300.00 +  57.00
// The discount cases insert quotes of their own.

#include "quotelistnodes.h"
#include "quotelistquery.h"
#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "kladquery.h"
#include "klcurrentuser.h"

#include <gtest/gtest.h>

namespace kl::test {

inline const QString kQlAnna = QStringLiteral("{93A00000-0000-4000-8000-00000000000A}");
inline const QString kQlBert = QStringLiteral("{93A00000-0000-4000-8000-00000000000B}");
// The number is padded with zeros to the 12 digits of the last GUID group, so 2 ends in
// 000000000002. Keys are upper case; tests convert keys they receive before comparing.
inline QString qlClient(int n) { return QStringLiteral("{93A10000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
inline QString qlContact(int n) { return QStringLiteral("{93A20000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
inline QString qlQuote(int n) { return QStringLiteral("{93A30000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
inline QString qlProject(int n) { return QStringLiteral("{93A40000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

// One quote row to insert (amounts in cents; dates null when invalid;
// totalbeforediscount -1: NULL).
struct TestQuote {
    // Rows are written with designated initialisers, which C++ accepts only in declaration order,
    // so reordering these fields breaks the callers.
    int n = 0;
    int client = 1;
    QString name{};
    QString number{};
    // Quotes 4 and 5 of the fixture set no date and take this one.
    QDate quotedate = QDate(2026, 6, 1);
    int state = 0;
    qint64 total = 0, vat = 0;
    int istemplate = 0;
    QString creator = kQlAnna;
    int currency = 1031;
    // The default 0 is stored as a real zero; only a negative number is written as NULL.
    qint64 totalbeforediscount = 0;
    double discountpercentage = 0;
    QDate printed{}, accepted{};
    // This default matches no qlProject() key, so a test that wants a quote inside a project has
    // to set it.
    QString project = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
};

class QuoteListDbTest : public PinnedFixtureDbTest {
protected:
    // The base class receives a fixed local time, so the quotes of March lie in an earlier month
    // and quote 3 in the current one.
    QuoteListDbTest() : PinnedFixtureDbTest(QStringLiteral("QuoteListDbTest"), localAt(2026, 6, 10, 12, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or fatal failure in the base only leaves the base's own SetUp(), so it has to be
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Level 2 is below the level 4 of client 4, which keeps quote 5 out of what this user may
        // see.
        signInAs(kQlAnna, 2);
        // Messages from the setup are dropped, so a test can count its own from zero.
        notifier->messages.clear();
    }

    // An invalid date becomes a null that still has the date-time type, so it is bound as NULL. A
    // valid one means midnight in local time.
    static QVariant day(const QDate &d)
    {
        return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0), QTimeZone::systemTimeZone()))
                           : QVariant(QMetaType(QMetaType::QDateTime));
    }
    static double money(qint64 cents) { return double(cents) / 100.0; }

    void insertQuote(const TestQuote &q)
    {
        // Values are bound by position: 19 columns but 18 placeholders, because isreadonly is the
        // literal 0. The contact takes the client's number, and the creation date repeats the
        // quote date.
        exec(QStringLiteral("insert into quotes (quote_nr, client_nr, contact_nr, project_nr, quotename, quotenumber, "
                            "quotedate, state, total, vat, istemplate, isreadonly, creator_nr, currency_lcid, "
                            "totalbeforediscount, discountpercentage, date_printed, date_accepted, date_created) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?)"),
             {qlQuote(q.n), qlClient(q.client), qlContact(q.client), q.project, q.name, q.number, day(q.quotedate),
              q.state, money(q.total), money(q.vat), q.istemplate, q.creator, q.currency,
              q.totalbeforediscount < 0 ? QVariant(QMetaType(QMetaType::Double)) : QVariant(money(q.totalbeforediscount)),
              q.discountpercentage, day(q.printed), day(q.accepted), day(q.quotedate)});
    }

    // Also inserts the contact with the same number, which insertQuote() relies on. The colour is
    // derived from the number, so client 3 gets 3000.
    void insertClient(int n, const QString &name, int level = 0)
    {
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel, "
                            "active, color) values (?, ?, ?, 1031, ?, 1, ?)"),
             {qlClient(n), name, n, level, n * 1000});
        exec(QStringLiteral("insert into contacts (contact_nr, client_nr, name, firstname, salutation, imported, "
                            "active) values (?, ?, ?, 'Eva', 1, 0, 1)"),
             {qlContact(n), qlClient(n), name});
    }

    // Runs before the sign-in. Clients go in before the quotes that refer to them.
    bool build() override
    {
        if (!buildFullSchema())
            return false;
        const QString user = QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, "
                                            "loginmode, accessmode, securitylevel) values (?, ?, ?, ?, 1, 0, 0, 2)");
        exec(user, {kQlAnna, QStringLiteral("ANNA"), QStringLiteral("Anna"), QStringLiteral("Albers")});
        exec(user, {kQlBert, QStringLiteral("BERT"), QStringLiteral("Bert"), QStringLiteral("Berger")});
        insertClient(1, QStringLiteral("Alpha"));
        // Shares its name with client 1 on purpose of the key: the two can be told apart only by
        // client_nr.
        insertClient(2, QStringLiteral("Alpha"));
        insertClient(3, QStringLiteral("Beta"));
        insertClient(4, QStringLiteral("Geheim"), 4);
        insertQuote({.n = 1, .client = 1, .name = QStringLiteral("Wartung März"), .number = QStringLiteral("A-2023-1"),
                     .quotedate = QDate(2026, 3, 3), .state = 0, .total = 100000, .vat = 19000});
        insertQuote({.n = 2, .client = 2, .name = QStringLiteral("Umbau"), .number = QStringLiteral("A-2023-2"),
                     .quotedate = QDate(2026, 3, 28), .state = 1, .total = 50000, .vat = 9500});
        insertQuote({.n = 3, .client = 3, .name = QStringLiteral("Beratung"), .number = QStringLiteral("A-3"),
                     .quotedate = QDate(2026, 6, 2), .state = 2, .total = 20000, .vat = 3800});
        insertQuote({.n = 4, .client = 1, .name = QStringLiteral("Vorlage Wartung"), .state = 4, .total = 10000,
                     .vat = 1900, .istemplate = 1});
        insertQuote({.n = 5, .client = 4, .name = QStringLiteral("Geheim"), .number = QStringLiteral("A-5"),
                     .state = 0, .total = 30000, .vat = 5700});
        // A failure recorded during the inserts makes the whole build count as failed.
        return !HasFailure();
    }

    // Anna, who may see every quote of her level.
    TKLQuotesSession anna()
    {
        // Starts from the current session and then fixes user, level and visibility, so the result
        // does not depend on the rights a test has granted.
        TKLQuotesSession s = KLCurrentQuotesSession();
        s.userNr = kQlAnna;
        s.builtInUser = false;
        s.securityLevel = 2;
        s.visibleAll = true;
        s.databaseType = main->GetDatabasetype();
        return s;
    }

    // The first value of the first row, read for a check of the test's own on
    // the main connection; null when there is no row.
    QVariant value(const QString &sql, const TKLBoundValues &values = {})
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(sql, values, false, main);
        // With no row the result is an invalid variant, and toInt() on it gives 0. Callers that
        // must tell the two apart check isValid().
        return q->Eof() ? QVariant() : q->Fields(0).Value();
    }

    std::unique_ptr<TKLADQuery> open(const TKLQuotesStatement &st)
    {
        return KLDBOpenSQLParams(st.sql, st.params, false, main);
    }

    // The quote names the statement reads, in its order and sorted.
    QStringList namesOf(const TKLQuotesFilter &filter, const TKLQuotesSession &session, const QString &key = {})
    {
        const auto q = open(KLBuildQuotesSQL(filter, session, key));
        QStringList read;
        for (q->First(); !q->Eof(); q->Next())
            read << q->FieldByName(QStringLiteral("quotename")).AsString();
        return read;
    }
    QStringList sortedNamesOf(const TKLQuotesFilter &filter, const TKLQuotesSession &session)
    {
        // Sorting here lets a test compare which quotes were read without depending on the ORDER
        // BY.
        QStringList read = namesOf(filter, session);
        read.sort();
        return read;
    }

    // The records of a whole read, in tree order, with the group sums.
    std::vector<TKLQuoteNodeStep> listOf(const TKLQuotesFilter &filter, const TKLQuotesSession &session,
                                         const TKLQuoteNodeContext &context = {})
    {
        const auto q = open(KLBuildQuotesSQL(filter, session));
        // The sums are computed only after every step exists, because a group stands before the
        // quotes that add to it.
        std::vector<TKLQuoteNodeStep> steps = KLQuoteListSteps(*q, filter, context);
        KLQuoteRecalcStepSums(steps);
        return steps;
    }
    // The pointer is valid only while the caller's vector lives unchanged. Without a footer the
    // result is null.
    static const TQuoteRec *footerOf(const std::vector<TKLQuoteNodeStep> &steps)
    {
        for (const TKLQuoteNodeStep &s : steps)
            if (s.rec.Nodetype == ntqFooter)
                return &s.rec;
        return nullptr;
    }
    static std::vector<const TQuoteRec *> groupsOf(const std::vector<TKLQuoteNodeStep> &steps)
    {
        std::vector<const TQuoteRec *> groups;
        // Template sections count as groups here, and the tree order is kept.
        for (const TKLQuoteNodeStep &s : steps)
            if (s.rec.Nodetype != ntqQuote && s.rec.Nodetype != ntqFooter)
                groups.push_back(&s.rec);
        return groups;
    }
    // Returns the first quote of that name and skips groups and the footer.
    static const TQuoteRec *quoteOf(const std::vector<TKLQuoteNodeStep> &steps, const QString &name)
    {
        for (const TKLQuoteNodeStep &s : steps)
            if (s.rec.Nodetype == ntqQuote && s.rec.quotename == name)
                return &s.rec;
        return nullptr;
    }
};

} // namespace kl::test
