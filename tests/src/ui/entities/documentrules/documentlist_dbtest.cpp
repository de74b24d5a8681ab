// The document list's statement and grouping on every test server (the
// database of documentlist_testdb.h): the masters, the searches matching
// literally, the filters, the tree's orders with its masters, the security
// level and the visibility, the object-link list, one document by its key,
// and the one pass that groups the rows the statement sorted.

#include "documentlist_testdb.h"

#include "kl_clock.h"

#include <QHash>

#include <functional>

namespace kl::test {
namespace {

class DocumentListDb : public DocumentListDbTest {
protected:
    // The steps of a grouped read, each as its depth in dots and its caption
    // (group and category nodes) or title (documents).
    QStringList stepsOf(TKLDocumentListFilter f)
    {
        std::vector<TKLDocumentListStep> steps;
        TKLDocumentGroupingContext context;
        for (const TKLDocumentListRow &row : rowsOf(f))
            KLDocumentListAddRow(row, KLDocumentListGrouping(f), f.GroupByFolder, {}, context, steps);
        QHash<int, int> depth;
        QStringList out;
        for (const TKLDocumentListStep &s : steps) {
            const int d = s.parent < 0 ? 0 : depth.value(s.parent) + 1;
            depth.insert(s.handle, d);
            out << QString(d, u'.')
                       + (s.rec.Nodetype == ntdDocument         ? s.rec.title
                          : s.rec.Nodetype == ntdDocumentFolder ? u'(' + s.rec.documentfoldername + u')'
                                                                : u'[' + s.rec.groupbytext + u']');
        }
        return out;
    }
};

TEST_F(DocumentListDb, MastersFiltersAndSearchesNarrowTheList)
{
    const QString all = QStringLiteral("D1 D2 D5 D6");
    struct Case {
        const char *what;
        std::function<void(TKLDocumentListFilter &)> set;
        QString found;
    };
    const Case cases[] = {
        // task documents, a higher level, a cancelled document and a mere object link stay out
        {"nothing", [](TKLDocumentListFilter &) {}, all},
        {"client", [](TKLDocumentListFilter &f) { f.MasterClient_Nr = kDlAlpha; }, QStringLiteral("D1 D2")},
        {"client with task documents", [](TKLDocumentListFilter &f) {
             f.MasterClient_Nr = kDlAlpha;
             f.OptionsExt.include(kloedShowTaskDocuments);
         }, QStringLiteral("D1 D2 D3")},
        {"main project with its subproject", [](TKLDocumentListFilter &f) { f.MasterProject_Nr = kDlMontage; },
         QStringLiteral("D1 D2")},
        {"subproject", [](TKLDocumentListFilter &f) { f.MasterProject_Nr = kDlService; }, QStringLiteral("D2")},
        {"task", [](TKLDocumentListFilter &f) { f.MasterTodo_Nr = kDlTask; }, QStringLiteral("D3")},
        // a master that is no key narrows to nothing instead of widening
        {"client that is no key", [](TKLDocumentListFilter &f) { f.MasterClient_Nr = QStringLiteral("' or 1=1 --"); },
         QString()},
        // a master table reads object links, the clients' too
        {"object links of a client", [](TKLDocumentListFilter &f) {
             f.MasterTablename = QStringLiteral("clients");
             f.MasterObject_Nr = kDlAlpha;
         }, QString()},
        {"object link", [](TKLDocumentListFilter &f) {
             f.MasterTablename = QStringLiteral("invoices");
             f.MasterObject_Nr = kDlInvoice;
         }, QStringLiteral("D8")},
        {"object link of another table", [](TKLDocumentListFilter &f) {
             f.MasterTablename = QStringLiteral("invoices' or ''='");
             f.MasterObject_Nr = kDlInvoice;
         }, QString()},
        {"quote, any case", [](TKLDocumentListFilter &f) { f.FilterText = QStringLiteral("o'neil"); },
         QStringLiteral("D1")},
        {"percent", [](TKLDocumentListFilter &f) { f.FilterText = QStringLiteral("50%"); }, QStringLiteral("D1")},
        {"underscore in the file name", [](TKLDocumentListFilter &f) { f.FilterText = QStringLiteral("_a"); },
         QStringLiteral("D2")},
        {"keywords", [](TKLDocumentListFilter &f) { f.FilterText = QStringLiteral("PREIS"); }, QStringLiteral("D1")},
        {"comment", [](TKLDocumentListFilter &f) { f.FilterText = QStringLiteral("fassung"); }, QStringLiteral("D1")},
        {"file name", [](TKLDocumentListFilter &f) { f.FilterText = QStringLiteral("bau.PDF"); }, QStringLiteral("D6")},
        {"document number", [](TKLDocumentListFilter &f) { f.FilterDocumentnumber = QStringLiteral("2"); },
         QStringLiteral("D2")},
        {"document number that is no number", [](TKLDocumentListFilter &f) { f.FilterDocumentnumber = QStringLiteral("x"); },
         QString()},
        {"storage type link", [](TKLDocumentListFilter &f) { f.FilterFiletype = kldsLink; }, QStringLiteral("D5")},
        {"storage type database", [](TKLDocumentListFilter &f) { f.FilterFiletype = kldsDatabase; },
         QStringLiteral("D1 D2 D6")},
        {"the template filter adds nothing", [](TKLDocumentListFilter &f) { f.FilterFiletype = kldsTemplate; }, all},
        {"created this month", [](TKLDocumentListFilter &f) { f.FilterDate = klfdDateThisMonth; },
         QStringLiteral("D1 D2")},
        {"created on a day", [](TKLDocumentListFilter &f) {
             f.FilterDate = klfdDateUserdefined;
             f.FilterDateFrom = EncodeDate(2024, 3, 13);
             f.FilterDateTill = EncodeDate(2024, 3, 13);
         }, QStringLiteral("D2")},
        // the file date over all types is tested per node, not by the statement
        {"file date, all types", [](TKLDocumentListFilter &f) {
             f.FilterDatefield = documentdatefield::klfdfFileDate;
             f.FilterDate = klfdDateThisMonth;
         }, all},
        {"file date, database type", [](TKLDocumentListFilter &f) {
             f.FilterDatefield = documentdatefield::klfdfFileDate;
             f.FilterFiletype = kldsDatabase;
             f.FilterDate = klfdDateThisMonth;
         }, QStringLiteral("D1 D2")},
        {"creator, with the ones of no creator", [](TKLDocumentListFilter &f) { f.FilterCreator_Nr = kDlEmil; },
         QStringLiteral("D2 D6")},
        {"archived projects only", [](TKLDocumentListFilter &f) { f.OptionsExt.include(kloedShowArchivedProjectsOnly); },
         QString()},
    };
    for (const Case &c : cases) {
        TKLDocumentListFilter f = allDocuments();
        c.set(f);
        EXPECT_EQ(docsOf(f), c.found) << c.what;
    }
}

// The tree's orders (by title, category, client, project) with its masters,
// the task documents shown or not, a search and one document by its key read
// the documents in the order the tree groups them.
TEST_F(DocumentListDb, EachOrderWithTheMastersReadsInTheTreesOrder)
{
    TKLDocumentListSession admin = dora();
    admin.adminUser = true;
    struct Case {
        const char *what;
        std::function<void(TKLDocumentListFilter &)> set;
        QStringList titles;
        QString key{};
        bool asAdmin = false;
    };
    const auto tasks = [](TKLDocumentListFilter &f) { f.OptionsExt.include(kloedShowTaskDocuments); };
    const auto byFolder = [](TKLDocumentListFilter &f) { f.GroupByFolder = true; };
    const auto alphaByFolder = [&](TKLDocumentListFilter &f) {
        f.MasterClient_Nr = kDlAlpha;
        byFolder(f);
    };
    const QString angebot = QStringLiteral("Angebot O'Neil 50%"), plan = QStringLiteral("Plan"),
                  abnahme = QStringLiteral("Abnahmeprotokoll"), ohne = QStringLiteral("Ohne Kunde"),
                  bau = QStringLiteral("Baugenehmigung");
    const Case cases[] = {
        // the general category first, then "Verträge", each by title
        {"all by category", [&](TKLDocumentListFilter &f) { tasks(f); byFolder(f); },
         {abnahme, angebot, ohne, bau, plan}},
        // the empty name of the none client sorts first
        {"all by client", [&](TKLDocumentListFilter &f) { tasks(f); f.GroupBy = klgbdClient; },
         {ohne, abnahme, angebot, plan, bau}},
        {"client by category", alphaByFolder, {angebot, plan}},
        {"client with task documents by category", [&](TKLDocumentListFilter &f) {
             alphaByFolder(f);
             tasks(f);
         }, {abnahme, angebot, plan}},
        {"client with task documents, a search", [&](TKLDocumentListFilter &f) {
             alphaByFolder(f);
             tasks(f);
             f.FilterText = QStringLiteral("PROTOKOLL");
         }, {abnahme}},
        {"main project by project", [&](TKLDocumentListFilter &f) {
             f.MasterProject_Nr = kDlMontage;
             f.GroupBy = klgbdProject;
         }, {angebot, plan}},
        {"main project with task documents", [&](TKLDocumentListFilter &f) {
             f.MasterProject_Nr = kDlMontage;
             tasks(f);
         }, {abnahme, angebot, plan}},
        {"main project with task documents by category", [&](TKLDocumentListFilter &f) {
             f.MasterProject_Nr = kDlMontage;
             tasks(f);
             byFolder(f);
         }, {abnahme, angebot, plan}},
        {"task by category", [&](TKLDocumentListFilter &f) { f.MasterTodo_Nr = kDlTask; byFolder(f); }, {abnahme}},
        // the level hides nothing from an administrator
        {"client as administrator", [&](TKLDocumentListFilter &f) { f.MasterClient_Nr = kDlAlpha; },
         {angebot, QStringLiteral("Geheim"), plan}, QString(), true},
        {"one document of the client by category", alphaByFolder, {plan}, kDlDoc(2)},
        // a task document is read by its key only where the list shows task documents
        {"a task document of the client by category", alphaByFolder, {}, kDlDoc(3)},
        {"a task document of the client with task documents", [&](TKLDocumentListFilter &f) {
             f.MasterClient_Nr = kDlAlpha;
             tasks(f);
         }, {abnahme}, kDlDoc(3)},
    };
    for (const Case &c : cases) {
        TKLDocumentListFilter f = allDocuments();
        c.set(f);
        QStringList titles;
        for (const TKLDocumentListRow &r : rowsOf(f, c.asAdmin ? admin : dora(), c.key))
            titles << r.rec.title;
        EXPECT_EQ(titles, c.titles) << c.what;
    }
}

TEST_F(DocumentListDb, SecurityLevelAndVisibility)
{
    TKLDocumentListSession admin = dora();
    admin.adminUser = true;
    EXPECT_EQ(docsOf(allDocuments(), admin), QStringLiteral("D1 D2 D4 D5 D6"));
    // the object-link list applies the security level too
    exec(QStringLiteral("update documents set securitylevel = 3 where document_nr = ?"), {kDlDoc(8)});
    TKLDocumentListFilter invoice = allDocuments();
    invoice.MasterTablename = QStringLiteral("invoices");
    invoice.MasterObject_Nr = kDlInvoice;
    EXPECT_EQ(docsOf(invoice), QString());
    EXPECT_EQ(docsOf(invoice, admin), QStringLiteral("D8"));
    // without a visibility right a user sees his own documents, those of no
    // creator and those of his projects
    TKLDocumentListSession own = dora();
    own.visibleAll = false;
    TKLDocumentListFilter f = allDocuments();
    f.Visibilitymode = klvmOwn;
    EXPECT_EQ(docsOf(f, own), QStringLiteral("D1 D5"));
    exec(QStringLiteral("insert into userprojects (userproject_nr, user_nr, project_nr, lastchange) values (?, ?, ?, "
                        ":utcnow)"),
         {dlKey(8, 1), kDlDora, kDlNeubau});
    EXPECT_EQ(docsOf(f, own), QStringLiteral("D1 D5 D6"));
    // a project's level hides its documents as the client's does
    exec(QStringLiteral("update projects set securitylevel = 4 where project_nr = ?"), {kDlService});
    EXPECT_EQ(docsOf(allDocuments()), QStringLiteral("D1 D5 D6"));
}

TEST_F(DocumentListDb, OneDocumentByItsKey)
{
    EXPECT_EQ(rowsOf(allDocuments(), dora(), kDlDoc(2)).size(), 1u);
    // a document the list would not show is not read by its key either
    EXPECT_TRUE(rowsOf(allDocuments(), dora(), kDlDoc(3)).empty());
    EXPECT_TRUE(rowsOf(allDocuments(), dora(), kDlDoc(7)).empty());
    EXPECT_TRUE(rowsOf(allDocuments(), dora(), QStringLiteral("' or ''='")).empty());
    // the row's fields as the nodes take them
    const std::vector<TKLDocumentListRow> rows = rowsOf(allDocuments(), dora(), kDlDoc(1));
    ASSERT_EQ(rows.size(), 1u);
    const TDocumentRec &r = rows.front().rec;
    EXPECT_EQ(r.title, QStringLiteral("Angebot O'Neil 50%"));
    EXPECT_EQ(r.documentnumber, 1);
    EXPECT_EQ(r.filesize, 2048);
    EXPECT_EQ(r.documenttype, dtDatabase);
    EXPECT_EQ(r.nodecomment, QStringLiteral("Erste Fassung"));
    EXPECT_EQ(r.clientname, QStringLiteral("Alpha GmbH"));
    EXPECT_EQ(r.fullprojectname, QStringLiteral("Montage"));
    EXPECT_TRUE(KLSameKey(r.documentproject_nr, kDlLink(1)));
    EXPECT_TRUE(KLSameKey(r.LastChangeBy_Nr, kDlEmil));
    EXPECT_EQ(r.creatorname, QStringLiteral("D.Decker"));
    EXPECT_EQ(DateOf(r.date_created), EncodeDate(2024, 3, 12));
    // the change time is stored in UTC and shown in local time
    EXPECT_EQ(r.LastChange.toQDateTime(), localAt(2024, 3, 14, 12, 0));
}

TEST_F(DocumentListDb, RowsGroupInOnePass)
{
    struct Case {
        const char *what;
        TqvKLTreeDocumentsGroupBy groupBy;
        bool byFolder;
        QStringList steps;
    };
    const Case cases[] = {
        {"categories only", klgbdNone, true,
         {QStringLiteral("(Allgemein)"), QStringLiteral(".Angebot O'Neil 50%"), QStringLiteral(".Ohne Kunde"),
          QStringLiteral("(Verträge)"), QStringLiteral(".Baugenehmigung"), QStringLiteral(".Plan")}},
        {"clients and categories", klgbdClient, true,
         {QStringLiteral("[< ohne Kunde >]"), QStringLiteral(".(Allgemein)"), QStringLiteral("..Ohne Kunde"),
          QStringLiteral("[Alpha GmbH]"), QStringLiteral(".(Allgemein)"), QStringLiteral("..Angebot O'Neil 50%"),
          QStringLiteral(".(Verträge)"), QStringLiteral("..Plan"), QStringLiteral("[Beta AG]"),
          QStringLiteral(".(Verträge)"), QStringLiteral("..Baugenehmigung")}},
        {"projects", klgbdProject, false,
         {QStringLiteral("[< ohne Projekt >]"), QStringLiteral(".Ohne Kunde"), QStringLiteral("[Alpha GmbH » Montage]"),
          QStringLiteral(".Angebot O'Neil 50%"), QStringLiteral("[Alpha GmbH » Montage » Service]"),
          QStringLiteral(".Plan"), QStringLiteral("[Beta AG » Neubau]"), QStringLiteral(".Baugenehmigung")}},
        {"creators", klgbdCreator, false,
         {QStringLiteral("[Dora Decker]"), QStringLiteral(".Angebot O'Neil 50%"), QStringLiteral(".Ohne Kunde"),
          QStringLiteral("[Emil Ebert]"), QStringLiteral(".Baugenehmigung"), QStringLiteral(".Plan")}},
    };
    for (const Case &c : cases) {
        TKLDocumentListFilter f = allDocuments();
        f.GroupBy = c.groupBy;
        f.GroupByFolder = c.byFolder;
        EXPECT_EQ(stepsOf(f), c.steps) << c.what;
    }
    // the object-link list has no client to group by
    TKLDocumentListFilter f = allDocuments();
    f.MasterTablename = QStringLiteral("invoices");
    f.MasterObject_Nr = kDlInvoice;
    f.GroupBy = klgbdClient;
    EXPECT_EQ(stepsOf(f), QStringList{QStringLiteral("Rechnungsanhang")});
}

} // namespace
} // namespace kl::test
