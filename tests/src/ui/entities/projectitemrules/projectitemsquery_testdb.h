/*
 * Fills a test database with a small fixed set of users, clients, projects, items and one invoice,
 * and reads the project items list from it. The constructor pins the clock, build() writes the
 * rows and SetUp() signs Anna in. A test then takes a filter from hausList() and a session from
 * anna() or annaSeesAll(), changes what it is about and passes both to keysOf(), which builds the
 * statement, opens it and returns the keys in the order read. The key constants tie rows and
 * expectations together, so a changed row shifts the expected lists of the tests that use this
 * fixture.
 */
#pragma once
// A new database on Thu 14.03.2024 10:00 with Anna (security level 2, signed
// in) and Bernd. The client "Müller KG" has the main project "Haus" (P) with
// its sub-project "Haus Anbau" (S); "Andere GmbH" has "Fremd" (Q). Items:
// "Anfang" (P, Anna, 01.03. 00:00, hours, services), "Ende" (S, Bernd,
// 31.03. 18:00, hours, material), "April" (P, Anna, 01.04. 00:00, services),
// "O'Neil" (P, Anna, 10.03., percent, 50 x 200, in pounds), "Ohne" (P, no
// employee, 05.03.), "Rechnung" (P, Bernd, 06.03., on the invoice of
// 10.03.), "Archiv" (P, Anna, 07.03., booking archived and accounted),
// "Nicht" (P, Anna, 08.03., not accountable), "Fremd" (Q, Anna, 09.03.) and
// the cancelled "Storniert" (P, Anna). For the list's statement on every server.

#include "kl_clock.h"
#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "modelpatchhooks.h"
#include "projectitemsquery.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace kl::test {

// The keys are written in upper case because results are turned to upper case before they are
// compared. Anna's key sorts before Bernd's, which the grouping by employee relies on.
inline const QString kPiAnna = QStringLiteral("{86000000-0000-4000-8000-00000000000A}");
inline const QString kPiBernd = QStringLiteral("{86000000-0000-4000-8000-00000000000B}");
inline const QString kPiMueller = QStringLiteral("{87000000-0000-4000-8000-000000000001}");
inline const QString kPiAndere = QStringLiteral("{87000000-0000-4000-8000-000000000002}");
inline const QString kPiHaus = QStringLiteral("{88000000-0000-4000-8000-000000000001}");
inline const QString kPiAnbau = QStringLiteral("{88000000-0000-4000-8000-000000000002}");
inline const QString kPiFremdProject = QStringLiteral("{88000000-0000-4000-8000-000000000003}");
inline const QString kPiArchive = QStringLiteral("{8B000000-0000-4000-8000-000000000001}");
inline const QString kPiInvoice = QStringLiteral("{8C000000-0000-4000-8000-000000000001}");
// Stands in a row that has no project type, catalogue item or employee; the fields hold this key
// and are not null.
inline const QString kPiEmptyKey = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
// categories and units of the default data
inline const QString kPiServices = QStringLiteral("{17902FC4-782B-44D3-B6A7-63168DCD2029}");
// build() does not insert these categories and units, so they have to be there once the schema is
// built; a test reads their names through the items.
inline const QString kPiMaterial = QStringLiteral("{0F98477D-B8F8-4471-8763-BFB975AB16EC}");
inline const QString kPiHours = QStringLiteral("{194A12FC-A93C-4F52-B550-D778ED9C02C8}");
inline const QString kPiPercent = QStringLiteral("{4D1A1185-E04F-4DE6-91DF-D4644B6A7ACA}");

// The number is written in decimal and filled up to twelve digits: piItem(10) ends in
// 000000000010, not in 00000000000A.
inline QString piItem(int n) { return QStringLiteral("{89000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
// The numbers do not follow the dates: kEnde is 2 but comes after kNicht, 8. A list that came in
// key order instead of date order would therefore be noticed.
inline const QString kAnfang = piItem(1);
inline const QString kEnde = piItem(2);
inline const QString kApril = piItem(3);
inline const QString kONeilItem = piItem(4);
inline const QString kOhne = piItem(5);
inline const QString kRechnung = piItem(6);
inline const QString kArchivItem = piItem(7);
inline const QString kNicht = piItem(8);
inline const QString kFremd = piItem(9);
inline const QString kStorniert = piItem(10);

// Base for tests that read the list from a real server; another fixture can reuse its rows through
// the constructor that takes a name.
class ProjectItemsDbTest : public PinnedFixtureDbTest {
protected:
    ProjectItemsDbTest() : PinnedFixtureDbTest(QStringLiteral("ProjectItemsDbTest"), localAt(2024, 3, 14, 10, 0)) {}
    // A fixture of its own name that builds on these rows.
    explicit ProjectItemsDbTest(QString fixtureName)
        : PinnedFixtureDbTest(std::move(fixtureName), localAt(2024, 3, 14, 10, 0))
    {
    }

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or fatal failure inside the base's SetUp() ends only that function. This return
        // keeps the sign-in from running without a finished database.
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kPiAnna, 2);
        // Drops the messages collected so far, so that a test sees only those it causes itself.
        notifier->messages.clear();
    }

    void TearDown() override
    {
        PinnedFixtureDbTest::TearDown();
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        const QString users = QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, "
                                             "loginmode, accessmode, securitylevel) values (?, ?, ?, ?, 1, 0, 0, 2)");
        exec(users, {kPiAnna, QStringLiteral("ANNA"), QStringLiteral("Anna"), QStringLiteral("Albers")});
        exec(users, {kPiBernd, QStringLiteral("BERND"), QStringLiteral("Bernd"), QStringLiteral("Brandt")});
        const QString clients = QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, "
                                               "securitylevel, active) values (?, ?, ?, 1031, 0, 1)");
        exec(clients, {kPiMueller, QStringLiteral("Müller KG"), 1});
        exec(clients, {kPiAndere, QStringLiteral("Andere GmbH"), 2});
        // A main project carries its own key as parent, a sub-project that of its main project.
        // Reading the parent's name therefore works for both, and a condition on the parent finds
        // the whole family.
        const QString projects = QStringLiteral(
            "insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, projecttype_nr, "
            "subprojectorder, accountmode, timeaccount, securitylevel, lastchange) values (?, ?, ?, ?, 0, ?, 0, 2, "
            "1, 0, :utcnow)");
        exec(projects, {kPiHaus, kPiHaus, kPiMueller, QStringLiteral("Haus"), kPiEmptyKey});
        exec(projects, {kPiAnbau, kPiHaus, kPiMueller, QStringLiteral("Haus Anbau"), kPiEmptyKey});
        exec(projects, {kPiFremdProject, kPiFremdProject, kPiAndere, QStringLiteral("Fremd"), kPiEmptyKey});
        // Lies on the first moment of March, the next two items on the evening of its last day and
        // on the first moment of April: the edges of the period "this month".
        addItem(kAnfang, kPiHaus, kPiAnna, QStringLiteral("Anfang"), localAt(2024, 3, 1), kPiHours, kPiServices);
        addItem(kEnde, kPiAnbau, kPiBernd, QStringLiteral("Ende"), localAt(2024, 3, 31, 18, 0), kPiHours,
                kPiMaterial);
        addItem(kApril, kPiHaus, kPiAnna, QStringLiteral("April"), localAt(2024, 4, 1), kPiHours, kPiServices);
        addItem(kONeilItem, kPiHaus, kPiAnna, QStringLiteral("O'Neil"), localAt(2024, 3, 10), kPiPercent,
                kPiServices, 50, 200, 2057);
        addItem(kOhne, kPiHaus, kPiEmptyKey, QStringLiteral("Ohne"), localAt(2024, 3, 5), kPiHours, kPiServices);
        addItem(kRechnung, kPiHaus, kPiBernd, QStringLiteral("Rechnung"), localAt(2024, 3, 6), kPiHours, kPiServices);
        addItem(kArchivItem, kPiHaus, kPiAnna, QStringLiteral("Archiv"), localAt(2024, 3, 7), kPiHours, kPiServices);
        addItem(kNicht, kPiHaus, kPiAnna, QStringLiteral("Nicht"), localAt(2024, 3, 8), kPiHours, kPiServices);
        addItem(kFremd, kPiFremdProject, kPiAnna, QStringLiteral("Fremd"), localAt(2024, 3, 9), kPiHours,
                kPiServices);
        // Project, employee and date would all put this item in the lists; the cancellation below
        // is the one thing that keeps it out.
        addItem(kStorniert, kPiHaus, kPiAnna, QStringLiteral("Storniert"), localAt(2024, 3, 9), kPiHours,
                kPiServices);
        exec(QStringLiteral("update projectitems set storniert = ? where projectitem_nr = ?"),
             {localAt(2024, 3, 12), kStorniert});
        exec(QStringLiteral("update projectitems set accountable = 0 where projectitem_nr = ?"), {kNicht});
        // The archived item gets an archive and a date of accounting but no invoice line, so it
        // counts as invoiced without appearing among the invoice lines.
        exec(QStringLiteral("update projectitems set bookingarchive_nr = ?, date_accounted = ? where projectitem_nr = ?"),
             {kPiArchive, localAt(2024, 3, 11), kArchivItem});
        exec(QStringLiteral("insert into invoices (invoice_nr, invoicedate, invoicename, client_nr, lastchange) "
                            "values (?, ?, 'R-1', ?, :utcnow)"),
             {kPiInvoice, localAt(2024, 3, 10), kPiMueller});
        exec(QStringLiteral("insert into invoiceitems (invoiceitem_nr, itemdate, invoice_nr, projectitem_nr, quantity, "
                            "price, orderpos, lastchange) values (?, ?, ?, ?, 1, 100, 1, :utcnow)"),
             {QStringLiteral("{8D000000-0000-4000-8000-000000000001}"), localAt(2024, 3, 6), kPiInvoice, kRechnung});
        // The results of the single statements are not looked at; a failure recorded on the way
        // turns the return value to false here.
        return !HasFailure();
    }

    // Items start out accountable, and the payable price is half the accountable one: 100 gives
    // 50, the 200 of "O'Neil" gives 100. The employee is also entered as creator, so kOhne has the
    // empty key in both fields.
    void addItem(const QString &nr, const QString &project, const QString &user, const QString &name,
                 const QDateTime &date, const QString &unit, const QString &category, double quantity = 2,
                 double price = 100, int currency = 1031)
    {
        exec(QStringLiteral("insert into projectitems (projectitem_nr, project_nr, user_nr, catalogitem_nr, itemdate, "
                            "projectitemname, accountable, quantity, price_accountable, price_payable, itemunit_nr, "
                            "itemcategory_nr, currency_lcid, creator_nr, lastchange) values (?, ?, ?, ?, ?, ?, 1, ?, "
                            "?, ?, ?, ?, ?, ?, :utcnow)"),
             {nr, project, user, kPiEmptyKey, date, name, quantity, price, price / 2, unit, category, currency,
              user});
    }

    // Anna's session: no visibility right, several users, no workgroups.
    TKLProjectItemsSession anna()
    {
        // Fields not set below keep what the running program gives, so the statement fits the
        // server under test. The rights are cleared one by one, so they do not depend on what the
        // sign-in grants.
        TKLProjectItemsSession s = KLCurrentProjectItemsSession();
        s.userNr = kPiAnna;
        s.builtInUser = false;
        s.securityLevel = 2;
        s.singleUser = false;
        s.workgroupModeActive = false;
        s.rightAll = s.rightWorkgroup = s.rightInChargeOfProject = false;
        s.rightWorkgroupUsers = s.rightWorkgroupProjects = false;
        return s;
    }
    // The same with the right to see every item.
    TKLProjectItemsSession annaSeesAll()
    {
        TKLProjectItemsSession s = anna();
        s.rightAll = true;
        return s;
    }

    // A list of the master project "Haus" with every item, the option of the
    // items without employee on.
    static TKLProjectItemsFilter hausList()
    {
        TKLProjectItemsFilter f;
        f.MasterProject_Nr = kPiHaus;
        f.GroupBy = klgbpiNone;
        f.GroupByCategory = false;
        // The items of "Haus" have different dates, so sorting by date gives one definite order
        // and whole lists can be compared.
        f.SortColumn = vtcpiItemdate;
        f.OptionsExt = {kloepiShowItemsWithNoUser};
        f.Visibilitymode = klvmAll;
        return f;
    }

    // The keys of the items the statement reads, in their order.
    QStringList keysOf(const TKLProjectItemsFilter &filter, const TKLProjectItemsSession &session,
                       const QString &projectitem_nr = QString())
    {
        const TKLProjectItemsStatement st = KLBuildProjectItemsSQL(filter, session, projectitem_nr);
        const auto q = KLDBOpenSQLParams(st.sql, st.params, false, main);
        QStringList keys;
        // Keys are not made unique: a join that reads an item twice shows up as a key too many.
        for (q->First(); !q->Eof(); q->Next())
            keys << q->FieldByName(QStringLiteral("projectitem_nr")).AsString().toUpper();
        return keys;
    }

};

} // namespace kl::test
