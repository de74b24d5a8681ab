/*
 * Fills a fresh database with fixed rows and gives the tests ready-made keys, a session and a
 * reader for time entries. The set-up of the base class runs first, then Anna is signed in. Rows
 * are written in order of reference: users, clients and project type, then projects, project
 * items, the invoice with its lines, and last the time entries. The add helpers insert plain open
 * rows, and separate updates turn some of them into billed, cancelled or excluded ones. Tests
 * reach the rows through the shared key constants, so a changed key or amount affects the tests
 * that rely on it.
 */
#pragma once
// A new database on Wed 10.06.2026 12:00 for the item sources of an invoice.
// Anna (signed in) and Bernd; the client "Kunde A" with the main project
// "Haupt" (M, billed at 60,00 per hour) and its sub-project "Haupt Unter"
// (S); "Kunde B" with "Fremd" (F).
//
// Project items of Anna: "Beratung" (M, 02.05.), "Auf Rechnung" (M, on a live
// invoice item), "Storno-Rechnung" (M, only on a cancelled invoice item),
// "Abgerechnet" (M, accounting date), "Nicht abrechenbar" (M, not
// accountable), "Unterprojekt" (S), "Monatsende" (M, 31.05. 23:59), "Juni"
// (M, 01.06. 00:00), "Fremd" (F), "Zeitraum" (M, a billing period of 90
// minutes, purchase price 150,00), "O'Neil 100%_{x}" (M); "Bernds Posten"
// (M) of Bernd.
//
// Time entries of Anna on S: t1 01.05. 09:00 (60 min), t2 15.05. 10:00 (30
// min), t3 31.05. 23:59 (1 min), t4 01.06. 09:00 (60 min), all open; t5
// 20.05. billed on the live invoice item "Andere", t6 21.05. "nicht
// verrechnen", t7 22.05. billed on a cancelled invoice item.

#include "kl_clock.h"
#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "modelpatchhooks.h"
#include "projectitemsquery.h"
#include "projectitemtypes.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace kl::test {

// Inline variables give the including source files one shared object. The keys are written in
// upper case, which is the form that timeLine returns.
inline const QString kIsAnna = QStringLiteral("{96000000-0000-4000-8000-00000000000A}");
inline const QString kIsBernd = QStringLiteral("{96000000-0000-4000-8000-00000000000B}");
inline const QString kIsClientA = QStringLiteral("{97000000-0000-4000-8000-000000000001}");
inline const QString kIsClientB = QStringLiteral("{97000000-0000-4000-8000-000000000002}");
inline const QString kIsType = QStringLiteral("{99000000-0000-4000-8000-0000000000A1}");
inline const QString kIsMain = QStringLiteral("{98000000-0000-4000-8000-000000000001}");
inline const QString kIsSub = QStringLiteral("{98000000-0000-4000-8000-000000000002}");
inline const QString kIsForeign = QStringLiteral("{98000000-0000-4000-8000-000000000003}");
inline const QString kIsInvoice = QStringLiteral("{9B000000-0000-4000-8000-000000000001}");
inline const QString kIsLiveLine = QStringLiteral("{9C000000-0000-4000-8000-000000000001}");
inline const QString kIsCancelledLine = QStringLiteral("{9C000000-0000-4000-8000-000000000002}");
inline const QString kIsOtherLine = QStringLiteral("{9C000000-0000-4000-8000-000000000003}");
// No row with this key is inserted below, so a test can use it for an invoice item that does not
// exist yet.
inline const QString kIsNewLine = QStringLiteral("{9C000000-0000-4000-8000-0000000000AA}");
// Serves as the catalog item of ordinary project items; "Zeitraum" gets a different one
// afterwards.
inline const QString kIsNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
inline const QString kIsServices = QStringLiteral("{17902FC4-782B-44D3-B6A7-63168DCD2029}");

// Pads the number to twelve decimal digits, so isItem(12) ends in 000000000012. The function uses
// nothing but literals, so the constants below can be initialised from it before main runs.
inline QString isItem(int n) { return QStringLiteral("{9A000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
// Has a different first block from isItem, so project item 1 and time entry 1 have distinct keys.
inline QString isTime(int n) { return QStringLiteral("{9D000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
inline const QString kBeratung = isItem(1);
inline const QString kAufRechnung = isItem(2);
inline const QString kStornoRechnung = isItem(3);
inline const QString kAbgerechnet = isItem(4);
inline const QString kNichtAbrechenbar = isItem(5);
inline const QString kUnterprojekt = isItem(6);
inline const QString kMonatsende = isItem(7);
inline const QString kJuni = isItem(8);
inline const QString kFremdItem = isItem(9);
inline const QString kZeitraum = isItem(10);
inline const QString kONeil = isItem(11);
inline const QString kBernds = isItem(12);

// Base for database tests on these rows. Expected values in tests depend on the dates, amounts and
// states written in build, so new cases are better added as further rows than by changing existing
// ones.
class InvoiceItemSourcesDbTest : public PinnedFixtureDbTest {
protected:
    // The moment handed to the base lies in June, so the May rows belong to the previous month and
    // "Juni" to the current one.
    InvoiceItemSourcesDbTest()
        : PinnedFixtureDbTest(QStringLiteral("InvoiceItemSourcesDbTest"), localAt(2026, 6, 10, 12, 0))
    {
    }

    void SetUp() override
    {
        // Has to come first, since signing in needs the users that build inserts.
        PinnedFixtureDbTest::SetUp();
        // A skip or a fatal failure in the base ends only the base function. Without this check
        // the sign-in would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kIsAnna, 2);
        // Drops messages that came up during set-up and sign-in, so a test finds just its own.
        notifier->messages.clear();
    }

    bool build() override
    {
        // Without the tables each insert below would fail as well, so the build stops here.
        if (!buildFullSchema())
            return false;
        // The price of 60 applies to a billing unit of 60 minutes, which makes 60.00 per hour; the
        // internal price is 20.
        const QString users = QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, "
                                             "loginmode, accessmode, securitylevel, billingunit, priceperbillingunit, "
                                             "priceperbillingunitinternal) values (?, ?, ?, ?, 1, 0, 0, 2, 60, 60, 20)");
        exec(users, {kIsAnna, QStringLiteral("ANNA"), QStringLiteral("Anna"), QStringLiteral("Albers")});
        exec(users, {kIsBernd, QStringLiteral("BERND"), QStringLiteral("Bernd"), QStringLiteral("Brandt")});
        const QString clients = QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, "
                                               "securitylevel, active) values (?, ?, ?, 1031, 0, 1)");
        exec(clients, {kIsClientA, QStringLiteral("Kunde A"), 1});
        exec(clients, {kIsClientB, QStringLiteral("Kunde B"), 2});
        exec(QStringLiteral("insert into projecttypes (projecttype_nr, typename, icon) values (?, 'Bau', 0)"), {kIsType});
        // A main project names itself as its parent. Looking for parent kIsMain therefore finds
        // both "Haupt" and "Haupt Unter", but not "Fremd".
        addProject(kIsMain, kIsMain, kIsClientA, QStringLiteral("Haupt"));
        addProject(kIsSub, kIsMain, kIsClientA, QStringLiteral("Haupt Unter"));
        addProject(kIsForeign, kIsForeign, kIsClientB, QStringLiteral("Fremd"));

        addItem(kBeratung, kIsMain, kIsAnna, QStringLiteral("Beratung"), localAt(2026, 5, 2, 9, 0));
        addItem(kAufRechnung, kIsMain, kIsAnna, QStringLiteral("Auf Rechnung"), localAt(2026, 5, 3));
        addItem(kStornoRechnung, kIsMain, kIsAnna, QStringLiteral("Storno-Rechnung"), localAt(2026, 5, 4));
        addItem(kAbgerechnet, kIsMain, kIsAnna, QStringLiteral("Abgerechnet"), localAt(2026, 5, 5));
        // addItem has no parameter for the accounting date, so it is set afterwards.
        exec(QStringLiteral("update projectitems set date_accounted = ? where projectitem_nr = ?"),
             {localAt(2026, 5, 20), kAbgerechnet});
        addItem(kNichtAbrechenbar, kIsMain, kIsAnna, QStringLiteral("Nicht abrechenbar"), localAt(2026, 5, 6));
        // addItem writes accountable as 1, so the exception needs its own update.
        exec(QStringLiteral("update projectitems set accountable = 0 where projectitem_nr = ?"), {kNichtAbrechenbar});
        addItem(kUnterprojekt, kIsSub, kIsAnna, QStringLiteral("Unterprojekt"), localAt(2026, 5, 7));
        // Lies in the last minute of May. A range up to 31.05. that stopped at the midnight
        // starting that day would lose this item.
        addItem(kMonatsende, kIsMain, kIsAnna, QStringLiteral("Monatsende"), localAt(2026, 5, 31, 23, 59));
        // The first moment after May: a range that reached one step too far would take it in.
        addItem(kJuni, kIsMain, kIsAnna, QStringLiteral("Juni"), localAt(2026, 6, 1));
        addItem(kFremdItem, kIsForeign, kIsAnna, QStringLiteral("Fremd"), localAt(2026, 5, 8));
        // Quantity 1 with a sales price of 200 and a purchase price of 150, unlike the defaults of
        // 2, 100 and 50, so these amounts can be told apart from those of the other items.
        addItem(kZeitraum, kIsMain, kIsAnna, QStringLiteral("Zeitraum"), localAt(2026, 5, 9), 1, 200, 150);
        // The catalog item is what marks the row as a billing period; its 90 minutes and its range
        // from 01.05. to 09.05. are stored along with it.
        exec(QStringLiteral("update projectitems set catalogitem_nr = ?, daterange_minutesneeded = 90, "
                            "daterange_from = ?, daterange_till = ? where projectitem_nr = ?"),
             {QString::fromUtf16(KLCatalogItemBillingPeriod), localAt(2026, 5, 1), localAt(2026, 5, 9), kZeitraum});
        // The quote ends a string in SQL, and % and _ are wildcards in LIKE. A search for this
        // name works only if the text is treated literally.
        addItem(kONeil, kIsMain, kIsAnna, QStringLiteral("O'Neil 100%_{x}"), localAt(2026, 5, 10));
        // Same project as Anna's items but another user, for checks on whose items a session may
        // see.
        addItem(kBernds, kIsMain, kIsBernd, QStringLiteral("Bernds Posten"), localAt(2026, 5, 11));

        exec(QStringLiteral("insert into invoices (invoice_nr, invoicedate, invoicename, client_nr, lastchange) "
                            "values (?, ?, 'R-1', ?, :utcnow)"),
             {kIsInvoice, localAt(2026, 6, 1), kIsClientA});
        // Shared by the three lines below. The values fill the question marks in order, while
        // :utcnow is not part of the list.
        const QString line = QStringLiteral("insert into invoiceitems (invoiceitem_nr, itemdate, invoice_nr, "
                                            "projectitem_nr, itemtext, quantity, price, orderpos, lastchange) values "
                                            "(?, ?, ?, ?, ?, 1, 100, 1, :utcnow)");
        exec(line, {kIsLiveLine, localAt(2026, 6, 1), kIsInvoice, kAufRechnung, QStringLiteral("Auf Rechnung")});
        exec(line, {kIsCancelledLine, localAt(2026, 6, 1), kIsInvoice, kStornoRechnung, QStringLiteral("Storno")});
        // The cancelled line keeps its link to the project item, so a query that looks only at the
        // link would still take the item as billed.
        exec(QStringLiteral("update invoiceitems set storniert = ? where invoiceitem_nr = ?"),
             {localAt(2026, 6, 2), kIsCancelledLine});
        // A null typed as a string: this line belongs to no project item and is used for billing
        // time entry 5.
        exec(line, {kIsOtherLine, localAt(2026, 6, 1), kIsInvoice, QVariant(QMetaType(QMetaType::QString)),
                    QStringLiteral("Andere")});

        // Entries 1 to 3 make 60 + 30 + 1 = 91 open minutes in May; the fourth brings the open
        // ones to 151 and lies just past the month.
        addTime(1, localAt(2026, 5, 1, 9, 0), 60);
        addTime(2, localAt(2026, 5, 15, 10, 0), 30);
        addTime(3, localAt(2026, 5, 31, 23, 59), 1);
        addTime(4, localAt(2026, 6, 1, 9, 0), 60);
        addTime(5, localAt(2026, 5, 20, 9, 0), 60);
        // addTime stores state 0 and no invoice item, so the billed and excluded entries are
        // changed after their insert.
        exec(QStringLiteral("update times set state = 2, invoiceitem_nr = ? where times_nr = ?"), {kIsOtherLine, isTime(5)});
        addTime(6, localAt(2026, 5, 21, 9, 0), 60);
        exec(QStringLiteral("update times set state = 1 where times_nr = ?"), {isTime(6)});
        addTime(7, localAt(2026, 5, 22, 9, 0), 60);
        // Same state as entry 5, but the line is a cancelled one, so the state alone does not tell
        // the two apart.
        exec(QStringLiteral("update times set state = 2, invoiceitem_nr = ? where times_nr = ?"),
             {kIsCancelledLine, isTime(7)});
        // Counts non-fatal failures too, so a failed check during the inserts makes the build
        // fail.
        return !HasFailure();
    }

    void addProject(const QString &nr, const QString &parent, const QString &client, const QString &name)
    {
        // The project type is the last value bound although further fixed columns follow it in the
        // statement. Billing unit 60 and price 60 give the hourly rate of 60.00.
        exec(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, "
                            "priority, projecttype_nr, minutesneeded, minutesestimated, subprojectorder, accountmode, "
                            "getpricefrom, billingunit, priceperbillingunit, roundmode, flatrateprice, timeaccount, "
                            "securitylevel, lastchange) values (?, ?, ?, ?, 0, 0, ?, 0, 0, 0, 2, 0, 60, 60, 0, 0, 1, "
                            "0, :utcnow)"),
             {nr, parent, client, name, kIsType});
    }

    // With the defaults an item is worth 2 × 100 = 200 in sales and 2 × 50 = 100 in purchase. The
    // sales price goes to price_accountable and the purchase price to price_payable; the user is
    // also stored as creator.
    void addItem(const QString &nr, const QString &project, const QString &user, const QString &name,
                 const QDateTime &date, double quantity = 2, double sales = 100, double purchase = 50)
    {
        exec(QStringLiteral("insert into projectitems (projectitem_nr, project_nr, user_nr, catalogitem_nr, itemdate, "
                            "projectitemname, accountable, quantity, price_accountable, price_payable, itemunit_nr, "
                            "itemcategory_nr, currency_lcid, daterange_minutesneeded, creator_nr, lastchange) values "
                            "(?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, 1031, 0, ?, :utcnow)"),
             {nr, project, user, kIsNone, date, name, quantity, sales, purchase,
              QString::fromUtf16(KLItemUnitHours), kIsServices, user});
    }

    void addTime(int n, const QDateTime &from, int minutes)
    {
        // The item date is midnight of the starting day in the same time zone as the start. Entry
        // 3 starts on 31.05. at 23:59 and ends on 01.06. at 00:00, yet keeps 31.05. as its date.
        exec(QStringLiteral("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, tilltime, "
                            "minutesneeded, minutespause, comment, state, manualentry, lastchange) "
                            "values (?, ?, ?, ?, ?, ?, ?, 0, 'x', 0, 0, :utcnow)"),
             {isTime(n), kIsAnna, kIsSub, QDateTime(from.date(), QTime(0, 0), from.timeZone()), from,
              from.addSecs(minutes * 60), minutes});
    }

    // Anna's session: no visibility right, several users, no workgroups.
    TKLProjectItemsSession anna()
    {
        // Starts from the session of the signed-in user, so values not set below follow the
        // sign-in made in SetUp.
        TKLProjectItemsSession s = KLCurrentProjectItemsSession();
        s.userNr = kIsAnna;
        s.builtInUser = false;
        s.securityLevel = 2;
        s.singleUser = false;
        s.workgroupModeActive = false;
        s.rightAll = s.rightWorkgroup = s.rightInChargeOfProject = false;
        s.rightWorkgroupUsers = s.rightWorkgroupProjects = false;
        return s;
    }

    // The invoice item and state of a time entry ("<none>" without row).
    QString timeLine(int n)
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select invoiceitem_nr, state from times where times_nr = :t"),
                                         {{QStringLiteral("t"), isTime(n)}}, false, main);
        if (q->Eof())
            return QStringLiteral("<none>");
        // Upper case lets the result be compared with the key constants whatever case the database
        // returns.
        const QString line = q->Fields(0).AsString().toUpper();
        // Joins key and state with a slash, with "-" for an empty key: entry 6 reads "-/1", and
        // entry 5 gives the key of the line "Andere" followed by "/2".
        return (line.isEmpty() ? QStringLiteral("-") : line) + u'/' + QString::number(q->Fields(1).AsInteger());
    }
};

} // namespace kl::test
