/*
 * Builds the database that the item list tests read from and hands them a model already set to its
 * first invoice. The fixture creates the schema, then inserts the client, both invoices and the
 * lines, and adjusts single columns by updates where a line differs from the common pattern. A
 * test then takes a model, sets filter or grouping on it, reads it through the connection and
 * compares the texts and amounts. Rows are found again through fixed keys made from small numbers,
 * and the expected amounts depend on the values inserted here.
 */
#pragma once
// One invoice "R-1" on Thu 14.03.2024 12:00 for the invoice item list, with a
// prepayment of 25,00: the title "Montage" (position 1), "Beratung" 3 x 19,99
// at the default rate -1 with a comment (2), the billing period "Zeitraum" of
// 90 minutes stored as 1,5 x 90,00 = 135,00 without price per hour (3), a
// cancelled line (4), "O'Neil 100%_x" 1 x 100,00 at 7 % (5) and "Wartung
// 1000" 2 x 10,00 on 14.03. 18:00 (6); a second invoice "R-2" with one line.

#include "invoiceitemlist.h"
#include "invoiceitemtotals.h"

#include "kl_testfixturedb.h"
#include "kladconnection.h"

#include <gtest/gtest.h>

namespace kl::test::invoiceitemlistdb {

inline const QString kClient = QStringLiteral("{95A00000-0000-4000-8000-000000000001}");
inline const QString kInvoice = QStringLiteral("{95A00000-0000-4000-8000-000000000010}");
inline const QString kOther = QStringLiteral("{95A00000-0000-4000-8000-000000000011}");
// Adds 100 to n, so line(1) ends in 101 and no line shares its ending with the client or the
// invoices.
inline QString line(int n) { return QStringLiteral("{95A00000-0000-4000-8000-%1}").arg(100 + n, 12, 10, QLatin1Char('0')); }
inline const QString kServices = QStringLiteral("{17902FC4-782B-44D3-B6A7-63168DCD2029}");

inline constexpr Currency cents(double v) { return Currency(v * 10000 + (v < 0 ? -0.5 : 0.5)); }

class InvoiceItemListDb : public PinnedFixtureDbTest {
protected:
    InvoiceItemListDb() : PinnedFixtureDbTest(QStringLiteral("InvoiceItemListDb"), localAt(2024, 3, 14, 12, 0)) {}

    bool build() override
    {
        // Without the schema each insert would fail, so the build stops here.
        if (!buildFullSchema())
            return false;
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel, "
                            "active) values (?, 'Kunde A', 1, 1031, 0, 1)"),
             {kClient});
        // Takes five values for six columns: :utcnow is not in the lists below and is left for
        // exec to fill in.
        const QString inv = QStringLiteral("insert into invoices (invoice_nr, invoicedate, invoicename, client_nr, "
                                           "payment_prepaid, lastchange) values (?, ?, ?, ?, ?, :utcnow)");
        exec(inv, {kInvoice, localAt(2024, 3, 1), QStringLiteral("R-1"), kClient, 25.0});
        exec(inv, {kOther, localAt(2024, 3, 1), QStringLiteral("R-2"), kClient, 0.0});
        // The rate -1 stands for the default, so this line shows whether reading replaces it.
        addLine(1, kInvoice, 2, QStringLiteral("Beratung"), u"{8D949B17-80BF-4C1D-93CC-628B13D9A76F}", 3, 19.99, 59.97, -1,
                localAt(2024, 3, 5));
        exec(QStringLiteral("update invoiceitems set comment = 'Notiz' where invoiceitem_nr = ?"), {line(1)});
        addLine(2, kInvoice, 3, QStringLiteral("Zeitraum"), u"{194A12FC-A93C-4F52-B550-D778ED9C02C8}", 1.5, 90, 135, 19,
                localAt(2024, 3, 10));
        // Turns the line into a billing period of 90 minutes. The price per hour is set to 0 on
        // purpose of the test data, so that reading has to derive it from the amount.
        exec(QStringLiteral("update invoiceitems set catalogitem_nr = '{ED4165EA-F4D2-45C3-AA70-1CEB89EB6B47}', "
                            "daterange_minutesneeded = 90, daterange_priceperhour = 0 where invoiceitem_nr = ?"),
             {line(2)});
        addLine(3, kInvoice, 4, QStringLiteral("Storniert"), u"{8D949B17-80BF-4C1D-93CC-628B13D9A76F}", 1, 500, 500, 19,
                localAt(2024, 3, 6));
        // The line is inserted like the others and differs only in its cancelled date, so nothing
        // else can be the reason when it is left out.
        exec(QStringLiteral("update invoiceitems set storniert = ? where invoiceitem_nr = ?"),
             {localAt(2024, 3, 7), line(3)});
        addLine(4, kOther, 1, QStringLiteral("Fremd"), u"{8D949B17-80BF-4C1D-93CC-628B13D9A76F}", 1, 700, 700, 19,
                localAt(2024, 3, 6));
        addLine(5, kInvoice, 1, QStringLiteral("Montage"), u"{11111111-1111-1111-1111-111111111111}", 0, 0, 0, 19,
                localAt(2024, 3, 1));
        exec(QStringLiteral("update invoiceitems set itemtype = 2 where invoiceitem_nr = ?"), {line(5)});
        addLine(6, kInvoice, 5, QStringLiteral("O'Neil 100%_x"), u"{8D949B17-80BF-4C1D-93CC-628B13D9A76F}", 1, 100, 100, 7,
                localAt(2024, 3, 12));
        // At 18:00 on the fixed day, later than the pinned time of 12:00, which tests whether a
        // filter takes in the whole day.
        addLine(7, kInvoice, 6, QStringLiteral("Wartung 1000"), u"{8D949B17-80BF-4C1D-93CC-628B13D9A76F}", 2, 10, 20, 19,
                localAt(2024, 3, 14, 18, 0));
        // The statements are not checked one by one; a failure recorded by the test framework
        // during any of them makes the build fail.
        return !HasFailure();
    }

    // Writes one live row with plain defaults: no discount, item type 0 and the services category.
    // The rate goes to vatpercentage while the vat column stays 0, and total is bound twice, for
    // total and pricesum. The values must keep the order of the question marks.
    void addLine(int n, const QString &invoice, int pos, const QString &text, const char16_t *unit, double quantity,
                 double price, double total, double vat, const QDateTime &date)
    {
        exec(QStringLiteral("insert into invoiceitems (invoiceitem_nr, itemdate, itemtext, invoice_nr, itemunit_nr, "
                            "projectitem_nr, catalogitem_nr, quantity, price, total, vat, vatpercentage, orderpos, "
                            "itemcategory_nr, itemtype, discountpercentage, discountprice, downpaymentprice, "
                            "downpaymentpercentage, pricesum, lastchange) values (?, ?, ?, ?, ?, "
                            "'{00000000-0000-0000-0000-000000000000}', '{11111111-1111-1111-1111-111111111111}', ?, ?, "
                            "?, 0, ?, ?, ?, 0, 0, 0, -1, -1, ?, :utcnow)"),
             {line(n), date, text, invoice, QString::fromUtf16(unit), quantity, price, total, vat, pos, kServices, total});
    }

    // Returns a model that has not been read yet. The default rate of 19 is what a stored -1 turns
    // into.
    TKLInvoiceItemListModel model()
    {
        TKLInvoiceItemsEnv env;
        env.defaultVAT = 19;
        TKLInvoiceItemListModel m(env);
        m.MasterInvoice_Nr = kInvoice;
        m.MasterClient_Nr = kClient;
        return m;
    }

    // Texts of the top level only: comments sit among the children, and the footer is no item.
    // Under a grouping the items may lie deeper and need a recursive walk.
    static QStringList texts(const TKLInvoiceItemListModel &m)
    {
        QStringList out;
        for (const TKLInvoiceItemLine &l : m.Lines())
            if (l.rec.Nodetype == ntiiInvoiceItem)
                out << l.rec.invoiceitemname;
        return out;
    }
};


} // namespace kl::test::invoiceitemlistdb
