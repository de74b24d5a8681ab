#pragma once
// A new database on Thu 14.03.2024 12:00 for the document list, with Dora
// (signed in, security level 2) and Emil, the clients "Alpha GmbH" (101,
// main project "Montage" with the subproject "Service" and the task
// "Abnahme" on Montage) and "Beta AG" (102, project "Neubau"), the filing
// category "Verträge" beside the general one, and these documents (number,
// title, storage type, link, category, creator):
//   D1  1 "Angebot O'Neil 50%"   database   Alpha / Montage          general   Dora, comment, keywords "preis"
//   D2  2 "Plan"                 database   Alpha / Service          Verträge  Emil, file "plan_a.docx"
//   D3  3 "Abnahmeprotokoll"     read-only  Alpha / Montage / task   general   Dora
//   D4  4 "Geheim"               database   Alpha, level 5           general   Dora
//   D5  - "Ohne Kunde"           link       no client                general   Dora, no size, no dates
//   D6  6 "Baugenehmigung"       database   Beta / Neubau            Verträge  Emil
//   D7  7 "Storniert"            cancelled                                     Dora
//   D8  8 "Rechnungsanhang"      database   only an object link of the invoice kDlInvoice
// Dates: D1 created and filed 12.03.2024, D2 13.03.2024, D6 14.03.2023,
// the others 11.03.2024 (D5 none).

#include "documentlistnodes.h"
#include "documentlistquery.h"
#include "documentlisttypes.h"
#include "guidkeys.h"
#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kladquery.h"
#include "klcurrentuser.h"

#include <gtest/gtest.h>

namespace kl::test {

inline QString dlKey(int kind, int n)
{
    return QStringLiteral("{96B") + QString::number(kind) + QStringLiteral("0000-0000-4000-8000-")
           + QStringLiteral("%1}").arg(n, 12, 10, QLatin1Char('0'));
}
inline const QString kDlNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
inline const QString kDlDora = dlKey(0, 1);
inline const QString kDlEmil = dlKey(0, 2);
inline const QString kDlAlpha = dlKey(1, 1);
inline const QString kDlBeta = dlKey(1, 2);
inline const QString kDlMontage = dlKey(2, 1);
inline const QString kDlService = dlKey(2, 2);
inline const QString kDlNeubau = dlKey(2, 3);
inline const QString kDlTask = dlKey(3, 1);
inline const QString kDlVertraege = dlKey(4, 1);
inline const QString kDlInvoice = dlKey(5, 1);
inline QString kDlDoc(int n) { return dlKey(6, n); }
inline QString kDlLink(int n) { return dlKey(7, n); }

// The document rights, with every document of the company visible.
inline void KLGrantDocumentListRights()
{
    namespace r = documentrights;
    KLGrantRightsForTest({r::View, r::Create, r::Edit, r::Delete, r::VisibleAll});
}

class DocumentListDbTest : public PinnedFixtureDbTest {
protected:
    DocumentListDbTest() : PinnedFixtureDbTest(QStringLiteral("DocumentListDbTest"), localAt(2024, 3, 14, 12, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KLSetSingleUser(false);
        signInAs(kDlDora, 2);
        KLGrantDocumentListRights();
        notifier->messages.clear();
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        const QString user = QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, "
                                            "loginmode, accessmode, securitylevel) values (?, ?, ?, ?, 1, 0, 0, 2)");
        exec(user, {kDlDora, QStringLiteral("DORA"), QStringLiteral("Dora"), QStringLiteral("Decker")});
        exec(user, {kDlEmil, QStringLiteral("EMIL"), QStringLiteral("Emil"), QStringLiteral("Ebert")});
        const QString client = QStringLiteral("insert into clients (client_nr, clientname, clientid, securitylevel, "
                                              "active, color, currency_lcid, lastchange) values (?, ?, ?, 0, 1, ?, "
                                              "1031, :utcnow)");
        exec(client, {kDlAlpha, QStringLiteral("Alpha GmbH"), 101, 0x00FF00});
        exec(client, {kDlBeta, QStringLiteral("Beta AG"), 102, 0});
        // the none client's empty name sorts first on every server (a NULL
        // sorts last on PostgreSQL)
        exec(QStringLiteral("update clients set clientname = '' where client_nr = ?"), {kDlNone});
        const QString project = QStringLiteral(
            "insert into projects (project_nr, parent_project_nr, client_nr, projectname, projectnumber, state, "
            "accountmode, timeaccount, billingunit, priceperbillingunit, flatrateprice, getpricefrom, securitylevel, "
            "subprojectorder, minutesneeded, minutesestimated, projecttype_nr, user_nr, lastchange) values (?, ?, ?, ?, "
            "?, 0, 2, 1, 15, 95, 0, 1, 0, 1, 0, 0, ?, ?, :utcnow)");
        exec(project, {kDlMontage, kDlMontage, kDlAlpha, QStringLiteral("Montage"), QStringLiteral("P-1"), kDlNone,
                       kDlDora});
        exec(project, {kDlService, kDlMontage, kDlAlpha, QStringLiteral("Service"), QStringLiteral("P-1.1"), kDlNone,
                       kDlDora});
        exec(project, {kDlNeubau, kDlNeubau, kDlBeta, QStringLiteral("Neubau"), QStringLiteral("P-2"), kDlNone,
                       kDlDora});
        exec(QStringLiteral("insert into todo (todo_nr, project_nr, user_nr, text, todonumber, lastchange) values "
                            "(?, ?, ?, 'Abnahme', 7, :utcnow)"),
             {kDlTask, kDlMontage, kDlDora});
        exec(QStringLiteral("insert into documentfolders (documentfolder_nr, foldername, lastchange) values (?, "
                            "'Verträge', :utcnow)"),
             {kDlVertraege});
        struct Doc {
            int n;
            QVariant number;
            const char16_t *title;
            const char16_t *file;
            int type;
            QString folder, creator;
            QDateTime date;
            int level;
        };
        const QDateTime d11 = localAt(2024, 3, 11, 9, 0);
        const Doc docs[] = {
            {1, 1, u"Angebot O'Neil 50%", u"angebot.pdf", dtDatabase, kDlNone, kDlDora, localAt(2024, 3, 12, 8, 0), 0},
            {2, 2, u"Plan", u"plan_a.docx", dtDatabase, kDlVertraege, kDlEmil, localAt(2024, 3, 13, 9, 0), 0},
            {3, 3, u"Abnahmeprotokoll", u"abnahme.txt", dtDatabaseReadOnly, kDlNone, kDlDora, d11, 0},
            {4, 4, u"Geheim", u"geheim.pdf", dtDatabase, kDlNone, kDlDora, d11, 5},
            {5, QVariant(), u"Ohne Kunde", u"/nirgends/ohne.txt", dtLink, kDlNone, kDlDora, QDateTime(), 0},
            {6, 6, u"Baugenehmigung", u"bau.pdf", dtDatabase, kDlVertraege, kDlEmil, localAt(2023, 3, 14, 9, 0), 0},
            {7, 7, u"Storniert", u"weg.pdf", dtDatabase, kDlNone, kDlDora, d11, 0},
            {8, 8, u"Rechnungsanhang", u"rechnung.pdf", dtDatabase, kDlNone, kDlDora, d11, 0},
        };
        for (const Doc &d : docs) {
            const bool dated = d.date.isValid();
            exec(QStringLiteral("insert into documents (document_nr, originaldocument_nr, title, filename, filesize, "
                                "filedate, state, type, documentfolder_nr, documentnumber, securitylevel, creator_nr, "
                                "date_created, lastchange, lastchangeby_nr) values (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, "
                                "?, ?, :utcnow, ?)"),
                 {kDlDoc(d.n), kDlDoc(d.n), QString::fromUtf16(d.title), QString::fromUtf16(d.file),
                  dated ? QVariant(2048 * d.n) : QVariant(), dated ? QVariant(d.date) : QVariant(), d.type, d.folder,
                  d.number, d.level, d.creator, dated ? QVariant(d.date) : QVariant(), kDlEmil});
        }
        exec(QStringLiteral("update documents set comment = 'Erste Fassung', keywords = 'preis' where document_nr = ?"),
             {kDlDoc(1)});
        exec(QStringLiteral("update documents set storniert = :now where document_nr = ?"), {kDlDoc(7)});
        const auto link = [&](int n, const QString &client_nr, const QString &project_nr, const QString &todo_nr) {
            exec(QStringLiteral("insert into documentprojects (documentproject_nr, document_nr, client_nr, project_nr, "
                                "parent_project_nr, todo_nr, creator_nr, lastchange) values (?, ?, ?, ?, ?, ?, ?, "
                                ":utcnow)"),
                 {kDlLink(n), kDlDoc(n), client_nr, project_nr, kDlNone, todo_nr, kDlDora});
        };
        link(1, kDlAlpha, kDlMontage, kDlNone);
        link(2, kDlAlpha, kDlService, kDlNone);
        link(3, kDlAlpha, kDlMontage, kDlTask);
        link(4, kDlAlpha, kDlNone, kDlNone);
        link(5, kDlNone, kDlNone, kDlNone);
        link(6, kDlBeta, kDlNeubau, kDlNone);
        link(7, kDlAlpha, kDlMontage, kDlNone);
        exec(QStringLiteral("insert into documentlinks (documentlink_nr, document_nr, tablename, object_nr, "
                            "creator_nr, lastchange) values (?, ?, 'invoices', ?, ?, :utcnow)"),
             {kDlLink(8), kDlDoc(8), kDlInvoice, kDlDora});
        return !HasFailure();
    }

    // Dora, who sees every document of the company up to her level.
    static TKLDocumentListSession dora()
    {
        TKLDocumentListSession s = KLCurrentDocumentListSession();
        s.userNr = kDlDora;
        s.securityLevel = 2;
        s.adminUser = false;
        s.visibleAll = true;
        return s;
    }
    static TKLDocumentListFilter allDocuments()
    {
        TKLDocumentListFilter f;
        f.Visibilitymode = klvmAll;
        f.GroupByFolder = false;
        f.OptionsExt = {};
        return f;
    }
    std::vector<TKLDocumentListRow> rowsOf(TKLDocumentListFilter f, const TKLDocumentListSession &s = dora(),
                                           const QString &key = QString())
    {
        KLDocumentListDateRange(f, Today());
        const TKLDocumentListStatement st = KLBuildDocumentListSQL(f, s, key);
        auto q = KLDBOpenSQLParams(st.sql, st.params, false, main);
        q->First();
        return KLReadDocumentListRows(*q, TKLDocumentListNaming{});
    }
    // The numbers of the documents read (D1 .. D8), sorted, joined by " ".
    QString docsOf(const TKLDocumentListFilter &f, const TKLDocumentListSession &s = dora())
    {
        QStringList out;
        for (const TKLDocumentListRow &r : rowsOf(f, s))
            for (int n = 1; n <= 8; ++n)
                if (KLSameKey(r.rec.document_nr, kDlDoc(n)))
                    out << QStringLiteral("D%1").arg(n);
        out.sort();
        return out.join(u' ');
    }
};

} // namespace kl::test
