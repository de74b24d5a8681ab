/*
 * Seeds a catalog database for tests and gives them short ways to run the list statement and look
 * at its result. build() writes the rows, while SetUp() signs a user in, fixes the default VAT at
 * 19 and starts without any right. A test picks its rights with rights(), fills a filter and calls
 * namesOf() or rowsOf(), which go through KLBuildCatalogItemsSQL(), one forward query and the row
 * reader. stampsOf() asks for a row by key alone, so it also reports items that a filter leaves
 * out. Rights, project time flag and default VAT are program-wide, which is why TearDown() touches
 * them again.
 */
#pragma once
// A new database on Thu 14.03.2024 10:00 for the catalog items list on every
// test server: besides the default items (billing period and project
// flat-rate price in "SYSTEM", the day rate, "Fahrtkosten" ...) the
// categories "Bau" (red) and "Büro" (green), the items "Montage" (20, Bau,
// 2 hours at 40,00 / 65,50, euro), "Wartung" (21, Büro, VAT stored -1),
// "Altgerät" (22, inactive), "Rabatt" (23, unit "Prozent", 50 of 200,00, no
// currency), "Lizenz UK" (24, no category, pounds), an item whose name holds
// quotes, "%", "_" and braces (25), and "Freie Leistung" on the empty key,
// live. A client "Bau & Co" with the project "Alpha".

#include "kl_qstringprint.h"
#include "catalognodes.h"
#include "catalogsquery.h"
#include "kl_testfixturedb.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

namespace kl::test {

// The number is padded with zeros to the twelve digits of the last GUID group: ciItem(3) gives
// {5A000000-0000-4000-8000-000000000003}.
inline QString ciItem(int n) { return QStringLiteral("{5A000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
inline const QString kCiBau = QStringLiteral("{5C000000-0000-4000-8000-000000000001}");
inline const QString kCiBuero = QStringLiteral("{5C000000-0000-4000-8000-000000000002}");
inline const QString kCiAnna = QStringLiteral("{5D000000-0000-4000-8000-00000000000A}");
inline const QString kCiClient = QStringLiteral("{5E000000-0000-4000-8000-000000000001}");
inline const QString kCiProject = QStringLiteral("{5F000000-0000-4000-8000-000000000001}");
// Stands for "none" in key columns that are filled rather than null: the category of "Lizenz UK",
// the parent of "Alpha". It is also the real key of the row "Freie Leistung".
inline const QString kCiNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
inline const QString kCiPeriod = QStringLiteral("{ED4165EA-F4D2-45C3-AA70-1CEB89EB6B47}");
inline const QString kCiFlat = QStringLiteral("{E54D1902-77EE-4194-A794-3EA2795810EC}");
inline const QString kCiDay = QStringLiteral("{DEF3E035-482C-4034-96F0-DE760BCCAC6D}");
inline const QString kCiSystem = QStringLiteral("{EE77ABA0-8BB7-4167-BC0A-4A40C84FCE4A}");
inline const QString kCiOddName = QStringLiteral("Fenster 50% 'Spezial'_{x} \"neu\"");

class CatalogItemsDbTest : public PinnedFixtureDbTest {
protected:
    CatalogItemsDbTest() : PinnedFixtureDbTest(QStringLiteral("CatalogItemsDbTest"), localAt(2024, 3, 14, 10, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A return here leaves only this SetUp(), so a skipped or failed base must be checked
        // before the sign-in uses it.
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kCiAnna, 2);
        KLSetProjecttimeAvailable(true);
        savedVat = KLSysConfiguration()->invoice_default_vat;
        // rowsOf() hands the same 19.0 to the row reader; change both together, or rows and
        // configuration disagree about the default.
        KLSysConfiguration()->invoice_default_vat = 19.0;
        rights({});
    }

    void TearDown() override
    {
        KLSysConfiguration()->invoice_default_vat = savedVat;
        KLClearUserRights();
        // Switched off outright, not put back to a remembered value.
        KLSetProjecttimeAvailable(false);
        PinnedFixtureDbTest::TearDown();
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, loginmode, accessmode, "
                            "securitylevel) values (?, 'ANNA', 'Anna', 'Albers', 1, 0, 0, 2)"),
             {kCiAnna});
        // The question marks take the listed values in order. :utcnow has no value in the list, so
        // exec() has to fill it.
        const QString category = QStringLiteral("insert into itemcategory (itemcategory_nr, itemcategoryname, color, "
                                                "lastchange) values (?, ?, ?, :utcnow)");
        // Red is the low byte of the colour: 255 is 0x0000FF, and 65280 below is 0x00FF00, green.
        exec(category, {kCiBau, QStringLiteral("Bau"), 255});
        exec(category, {kCiBuero, QStringLiteral("Büro"), 65280});
        const QString hours = QStringLiteral("{194A12FC-A93C-4F52-B550-D778ED9C02C8}");
        const QString pieces = QStringLiteral("{8D949B17-80BF-4C1D-93CC-628B13D9A76F}");
        const QString percent = QStringLiteral("{4D1A1185-E04F-4DE6-91DF-D4644B6A7ACA}");
        // accountable is the literal 1 in the middle of the marks, so the eighth value of each
        // list below is active, followed by payable price, accountable price, quantity and
        // currency.
        const QString item = QStringLiteral(
            "insert into catalogitems (catalogitem_nr, itemname, itemnumber, comment, vatpercentage, itemunit_nr, "
            "itemcategory_nr, accountable, active, price_payable, price_accountable, quantity, currency_lcid, "
            "lastchange) values (?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, :utcnow)");
        exec(item, {ciItem(1), QStringLiteral("Montage"), 20, QStringLiteral("vor Ort"), 19.0, hours, kCiBau, 1, 40.0,
                    65.5, 2.0, 1031});
        exec(item, {ciItem(2), QStringLiteral("Wartung"), 21, QString(), -1.0, pieces, kCiBuero, 1, 10.0, 15.0, 1.0,
                    1031});
        exec(item, {ciItem(3), QStringLiteral("Altgerät"), 22, QString(), 7.0, pieces, kCiBau, 0, 1.0, 2.0, 1.0, 1031});
        // The currency is 0 and not null, so the later update of null currencies leaves this item
        // without one.
        exec(item, {ciItem(4), QStringLiteral("Rabatt"), 23, QString(), 19.0, percent, kCiBuero, 1, 200.0, 200.0, 50.0,
                    0});
        exec(item, {ciItem(5), QStringLiteral("Lizenz UK"), 24, QString(), 20.0, pieces, kCiNone, 1, 100.0, 150.0, 1.0,
                    2057});
        exec(item, {ciItem(6), kCiOddName, 25, QString(), 19.0, pieces, kCiBau, 1, 1.0, 2.0, 1.0, 1031});
        // An update, not an insert: the row with the empty key has to exist once the schema is
        // built. Clearing storniert makes it live.
        exec(QStringLiteral("update catalogitems set itemname = 'Freie Leistung', itemnumber = 0, storniert = null, "
                            "active = 1, accountable = 1, itemunit_nr = ?, itemcategory_nr = ?, quantity = 1, "
                            "vatpercentage = -1, price_payable = 0, price_accountable = 0, currency_lcid = 1031 "
                            "where catalogitem_nr = ?"),
             {kCiNone, kCiNone, kCiNone});
        // Reaches rows that came with the schema; the items inserted above all carry a currency
        // value.
        exec(QStringLiteral("update catalogitems set currency_lcid = 1031 where currency_lcid is null"));
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel, "
                            "active) values (?, 'Bau & Co', 7, 1031, 0, 1)"),
             {kCiClient});
        exec(QStringLiteral("insert into projects (project_nr, projectname, client_nr, parent_project_nr, state, "
                            "securitylevel) values (?, 'Alpha', ?, ?, 0, 0)"),
             {kCiProject, kCiClient, kCiNone});
        // The exec() calls are not checked one by one. HasFailure() also counts non-fatal
        // failures, so one recorded on the way makes the build fail.
        return !HasFailure();
    }

    static void rights(std::initializer_list<const char16_t *> held)
    {
        // Holds just the rights passed in, each with the value 1; an empty list loads an empty
        // map.
        QHash<QString, int> r;
        for (const char16_t *right : held)
            r.insert(QString::fromUtf16(right), 1);
        KLLoadUserRights(r);
    }

    // The items the statement reads, as their names in the order they come.
    QStringList namesOf(const TKLCatalogItemsFilter &filter, const QString &key = QString())
    {
        QStringList names;
        for (const TKLCatalogNodeRec &r : rowsOf(filter, key))
            names << r.itemname;
        return names;
    }
    std::vector<TKLCatalogNodeRec> rowsOf(const TKLCatalogItemsFilter &filter, const QString &key = QString())
    {
        const TKLCatalogStatement st = KLBuildCatalogItemsSQL(filter, key);
        std::vector<TKLCatalogNodeRec> rows;
        // Forward only: the rows can be walked once, which is why they are copied into a vector.
        const auto q = KLDBOpenSQLForward(st.sql, st.params, false, main);
        const TKLCatalogRowReader reader(*q, 19.0);
        for (q->First(); !q->Eof(); q->Next()) {
            // A new record for each row, so no field can carry over from the row before.
            TKLCatalogNodeRec r;
            reader.read(r);
            rows.push_back(r);
        }
        return rows;
    }
    // "storniert lastchange" of an item: whether each is set.
    QString stampsOf(const QString &key)
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select storniert, lastchange, itemcategory_nr from catalogitems "
                                                        "where catalogitem_nr = :k"),
                                         {{QStringLiteral("k"), key}}, false, main);
        // Tells a row that is gone from one that is still there but marked "cancelled".
        if (q->Eof())
            return QStringLiteral("missing");
        // ISODate prints whole seconds, so two writes within the same second look alike here.
        return QStringLiteral("%1 %2").arg(q->Fields(0).IsNull() ? QStringLiteral("live") : QStringLiteral("cancelled"),
                                           q->Fields(1).AsDateTime().toQDateTime().toString(Qt::ISODate));
    }

    double savedVat = 0;
};

} // namespace kl::test
