#pragma once
// The database of projectitemsquery_testdb.h with the client "C" (no client
// id), its project "P" (state 0) and its billed project "Alt" (state 5).
// Items of P: "Beratung" (Anna, 01.03., 2 h at 100,00, bought at 40,00,
// services), "Lizenz" (Bernd, 04.03., 50 % of 200,00, bought at 100,00,
// material), "Zeitraum März" (Anna, 31.03., a billing period of 150 minutes
// for 237,50, bought at 50,00, services), "Kulanz" (Bernd, 05.03., 1 x
// 100,00 not accountable, bought at 30,00, services) and "Rechnung März"
// (Bernd, 06.03., 1 x 50,00, bought at 10,00, accounted on 10.03., material);
// "Altlast" on the billed project.
//
// As printed: EK 80 / 50 / 50 / 30 / 10 = 220,00; VK 200 / 100 / 237,50 / 0 /
// 50 = 587,50; Gewinn 120 / 50 / 187,50 / -30 / 40 = 367,50.

#include "../projectitemrules/projectitemsquery_testdb.h"

namespace kl::test {

inline const QString kPrC = QStringLiteral("{87000000-0000-4000-8000-0000000000C0}");
inline const QString kPrP = QStringLiteral("{88000000-0000-4000-8000-0000000000C1}");
inline const QString kPrBilled = QStringLiteral("{88000000-0000-4000-8000-0000000000C5}");
inline const QString kPrBillingPeriodCatalogItem = QStringLiteral("{ED4165EA-F4D2-45C3-AA70-1CEB89EB6B47}");
inline QString prItem(int n) { return QStringLiteral("{8A000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
inline const QString kPrBeratung = prItem(1);
inline const QString kPrLizenz = prItem(2);
inline const QString kPrZeitraum = prItem(3);
inline const QString kPrKulanz = prItem(4);
inline const QString kPrRechnung = prItem(5);
inline const QString kPrAltlast = prItem(6);

class ProjectItemsPrintDbTest : public ProjectItemsDbTest {
protected:
    ProjectItemsPrintDbTest() : ProjectItemsDbTest(QStringLiteral("ProjectItemsPrintDbTest")) {}

    bool build() override
    {
        if (!ProjectItemsDbTest::build())
            return false;
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel, "
                            "active) values (?, 'C', 0, 1031, 0, 1)"),
             {kPrC});
        const QString projects = QStringLiteral(
            "insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, projecttype_nr, "
            "subprojectorder, accountmode, timeaccount, securitylevel, lastchange) values (?, ?, ?, ?, ?, ?, 0, 2, "
            "1, 0, :utcnow)");
        exec(projects, {kPrP, kPrP, kPrC, QStringLiteral("P"), 0, kPiEmptyKey});
        exec(projects, {kPrBilled, kPrBilled, kPrC, QStringLiteral("Alt"), 5, kPiEmptyKey});
        printItem(kPrBeratung, kPrP, kPiAnna, QStringLiteral("Beratung"), localAt(2024, 3, 1), kPiHours, kPiServices,
                  2, 100, 40);
        printItem(kPrLizenz, kPrP, kPiBernd, QStringLiteral("Lizenz"), localAt(2024, 3, 4), kPiPercent, kPiMaterial,
                  50, 200, 100);
        printItem(kPrZeitraum, kPrP, kPiAnna, QStringLiteral("Zeitraum März"), localAt(2024, 3, 31), kPiHours,
                  kPiServices, 1, 237.5, 50);
        exec(QStringLiteral("update projectitems set catalogitem_nr = ?, daterange_minutesneeded = 150, "
                            "daterange_from = ?, daterange_till = ? where projectitem_nr = ?"),
             {kPrBillingPeriodCatalogItem, localAt(2024, 3, 1), localAt(2024, 3, 31), kPrZeitraum});
        printItem(kPrKulanz, kPrP, kPiBernd, QStringLiteral("Kulanz"), localAt(2024, 3, 5), kPiHours, kPiServices, 1,
                  100, 30);
        exec(QStringLiteral("update projectitems set accountable = 0 where projectitem_nr = ?"), {kPrKulanz});
        printItem(kPrRechnung, kPrP, kPiBernd, QStringLiteral("Rechnung März"), localAt(2024, 3, 6), kPiHours,
                  kPiMaterial, 1, 50, 10);
        exec(QStringLiteral("update projectitems set date_accounted = ? where projectitem_nr = ?"),
             {localAt(2024, 3, 10), kPrRechnung});
        printItem(kPrAltlast, kPrBilled, kPiAnna, QStringLiteral("Altlast"), localAt(2024, 2, 1), kPiHours,
                  kPiServices, 1, 10, 5);
        return !HasFailure();
    }

    // An item of the base's kind with its own purchase price.
    void printItem(const QString &nr, const QString &project, const QString &user, const QString &name,
                   const QDateTime &date, const QString &unit, const QString &category, double quantity,
                   double sales, double purchase)
    {
        addItem(nr, project, user, name, date, unit, category, quantity, sales);
        exec(QStringLiteral("update projectitems set price_payable = ? where projectitem_nr = ?"), {purchase, nr});
    }
};

} // namespace kl::test
