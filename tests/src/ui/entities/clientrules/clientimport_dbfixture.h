#pragma once
// A new database on Tue 10.03.2026 10:00 with Anna signed in (security level
// 2, the rights to import, create and edit clients), the client "Alt GmbH"
// (number 10, reference "R10") and the client categories "Messe" and
// "Presse"; a folder of the test's own for the files it writes; readers of
// client and contact columns. For both client imports on every server.

#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klentity.h"

#include "clientimportshared.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {

inline const QString kCiAnna = QStringLiteral("{86100000-0000-4000-8000-00000000000A}");
inline const QString kCiAlt = QStringLiteral("{87100000-0000-4000-8000-000000000010}");
inline const QString kCiMesse = QStringLiteral("{85100000-0000-4000-8000-000000000001}");
inline const QString kCiPresse = QStringLiteral("{85100000-0000-4000-8000-000000000002}");

class ClientImportDbTest : public PinnedFixtureDbTest {
protected:
    ClientImportDbTest() : PinnedFixtureDbTest(QStringLiteral("ClientImportDbTest"), localAt(2026, 3, 10, 10, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kCiAnna, 2);
        KLGrantRightsForTest({KLClientImportRightImport, KLClientImportRightCreate, KLClientImportRightEdit});
        notifier->messages.clear();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        KLClearUserRights();
        PinnedFixtureDbTest::TearDown();
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, loginmode, "
                            "accessmode, securitylevel) values (?, 'ANNA', 'Anna', 'Albers', 1, 0, 0, 2)"),
             {kCiAnna});
        addClient(kCiAlt, 10, QStringLiteral("Alt GmbH"), QStringLiteral("R10"));
        const QString category = QStringLiteral("insert into clientcategory (clientcategory_nr, categoryname, "
                                                "active, lastchange) values (?, ?, 1, :utcnow)");
        exec(category, {kCiMesse, QStringLiteral("Messe")});
        exec(category, {kCiPresse, QStringLiteral("Presse")});
        return !HasFailure();
    }

    void addClient(const QString &key, int number, const QString &name, const QString &reference = QString(),
                   int securityLevel = 0)
    {
        exec(QStringLiteral("insert into clients (client_nr, clientid, clientname, clientreference, securitylevel, "
                            "active, currency_lcid) values (?, ?, ?, ?, ?, 1, 1031)"),
             {key, number, name, reference.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(reference),
              securityLevel});
    }

    // Back to "Alt GmbH" (and the none client) alone, for the next case of a table.
    void keepOnlyAlt()
    {
        for (const char *table : {"contacts", "clientclientcategory", "clients"})
            exec(QStringLiteral("delete from %1 where client_nr <> ? and client_nr <> ?").arg(QLatin1String(table)),
                 {kCiAlt, KLNoneKeyText()});
        exec(QStringLiteral("update clients set clientname = 'Alt GmbH', storniert = null where client_nr = ?"),
             {kCiAlt});
    }

    // The file in the test's folder with the bytes.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }

    int countOf(const QString &sql, const TKLBoundValues &values = {})
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(sql, values, false, main);
        return q->Eof() ? 0 : q->Fields(0).AsInteger();
    }
    // The first row's column values joined by "|" ("<null>" for NULL, a date as
    // yyyy-MM-dd); "<none>" without a row.
    QString row(const QString &sql, const TKLBoundValues &values = {})
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(sql, values, false, main);
        if (q->Eof())
            return QStringLiteral("<none>");
        QStringList parts;
        for (int i = 0; i < q->FieldCount(); ++i) {
            const QVariant v = q->Fields(i).Value();
            if (v.isNull())
                parts << QStringLiteral("<null>");
            else if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
                parts << v.toDate().toString(Qt::ISODate);   // the servers agree on one form
            else
                parts << q->Fields(i).AsString();
        }
        return parts.join(u'|');
    }
    // Every live client as "number name" in number order.
    QString clientList()
    {
        const StatementLogSection section("fixture");
        QStringList out;
        auto q = KLDBOpenSQLParams(QStringLiteral("select clientid, clientname from clients where storniert is null "
                                                  "order by clientid"),
                                   {}, false, main);
        for (; !q->Eof(); q->Next())
            out << QStringLiteral("%1 %2").arg(q->Fields(0).AsInteger()).arg(q->Fields(1).AsString());
        return out.join(QStringLiteral(", "));
    }

    QTemporaryDir dir;
};

} // namespace kl::test
