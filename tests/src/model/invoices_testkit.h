#pragma once
// Fixture of the invoice and quote procedures on every test server: the
// tables of invoices, quotes and their items as a new database has them, the
// system row with the number counters (invoices "RE-", quotes "AN-"), the
// clock pinned to 20.03.2025 10:00, and small writers and readers of rows.

#include "klentities_testkit.h"

#include "sysconfiguration.h"

#include <QDateTime>
#include <QTimeZone>

namespace kl::test {

// The system row that :klsystem_nr names.
inline const QString kSystemRow = testKey(990);

class InvoiceDbTest : public EntityDbTest {
protected:
    InvoiceDbTest()
    {
        needLevelTables({QStringLiteral("invoices"), QStringLiteral("invoiceitems"), QStringLiteral("quotes"),
                         QStringLiteral("quoteitems")});
    }
    void SetUp() override
    {
        EntityDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        clock->set(at(2025, 3, 20, 10));
        TSysConfiguration *sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        sys->invoice_prefix = QStringLiteral("RE-");
        sys->invoice_leading_zeros = 2;
        sys->quote_prefix = QStringLiteral("AN-");
        sys->quote_leading_zeros = 2;
        createTable(QStringLiteral("{id system}"),
                    {QStringLiteral("system_nr varchar(38) not null primary key"), QStringLiteral("patchlevel integer"),
                     QStringLiteral("invoice_next_number integer"), QStringLiteral("quote_next_number integer")});
        exec(QStringLiteral("insert into {id system} values (?, 94, 11, 5)"), {kSystemRow});
        // The main connection learns the system row when it connects.
        main->Close();
        ASSERT_NO_THROW(main->Open());
        ASSERT_EQ(main->SystemNr(), kSystemRow);
    }

    // Local wall-clock moment.
    static QDateTime at(int year, int month, int day, int hour = 0)
    {
        return QDateTime(QDate(year, month, day), QTime(hour, 0), QTimeZone::systemTimeZone());
    }
    static QVariant date(int year, int month, int day) { return QDateTime(QDate(year, month, day), QTime(0, 0)); }
    static QVariant noDate() { return QVariant(QMetaType::fromType<QDateTime>()); }

    // An invoice of client 1 with the number, name, invoice type, first invoice
    // of its chain (none: empty) and position in it.
    void addInvoice(const QString &key, const QString &number, const QVariant &invoicedate, const QVariant &due,
                    int invoicetype = 0, const QString &first = QString(), int orderpos = 0,
                    const QString &name = QStringLiteral("Rohbau"))
    {
        exec(QStringLiteral("insert into invoices (invoice_nr, invoicenumber, invoicename, client_nr, project_nr, "
                            "invoicedate, date_due, invoicetype, predecessor_invoice_nr, predecessor_orderpos, "
                            "istemplate) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
             {key, number, name, testKey(1), testKey(2), invoicedate, due, invoicetype,
              first.isEmpty() ? kNoneKey : first, orderpos});
    }

    // The column of the row of the key ("<null>" for NULL, "<no row>" without row).
    QString column(const QString &table, const QString &column, const QString &keyColumn, const QString &key)
    {
        return text(QStringLiteral("select %1 from %2 where %3 = :k").arg(column, table, keyColumn),
                    {{QStringLiteral("k"), key}});
    }
    QString invoice(const QString &key, const QString &name)
    {
        return column(QStringLiteral("invoices"), name, QStringLiteral("invoice_nr"), key);
    }
    QDateTime invoiceDate(const QString &key, const QString &name)
    {
        return dateTime(QStringLiteral("select %1 from invoices where invoice_nr = :k").arg(name),
                        {{QStringLiteral("k"), key}});
    }
    int storedCounter(const QString &name)
    {
        return count(QStringLiteral("select %1 from {id system} where system_nr = :k").arg(name),
                     {{QStringLiteral("k"), kSystemRow}});
    }
};

} // namespace kl::test
