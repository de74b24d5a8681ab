// The printed document list's header texts on every test server (the
// database of documentlist_testdb.h): a master project brings its client, a
// master client its own name, the creator filter its user, and a master that
// is missing or no key leaves its texts empty.

#include "documentlist_testdb.h"

#include "documentreport.h"

namespace kl::test {
namespace {

class DocumentReportDb : public DocumentListDbTest {};

TEST_F(DocumentReportDb, TheHeaderNamesTheMastersAndTheCreator)
{
    struct Case {
        const char *what;
        QString project, client, creator;
        TKLDocumentsPrintHeader header;
    };
    const QString alpha = QStringLiteral("Alpha GmbH"), alphaNumbered = QStringLiteral("Alpha GmbH [101]");
    const Case cases[] = {
        {"no master", {}, {}, {}, {}},
        {"main project", kDlMontage, {}, {},
         {kDlAlpha, alphaNumbered, alpha, QStringLiteral("[P-1] Montage"), {}}},
        {"subproject", kDlService, {}, {},
         {kDlAlpha, alphaNumbered, alpha, QStringLiteral("[P-1] Montage » [P-1.1] Service"), {}}},
        // the project decides over a client master too
        {"project of another client", kDlNeubau, kDlAlpha, {},
         {kDlBeta, QStringLiteral("Beta AG [102]"), QStringLiteral("Beta AG"), QStringLiteral("[P-2] Neubau"), {}}},
        {"client", {}, kDlBeta, {}, {kDlBeta, QStringLiteral("Beta AG [102]"), QStringLiteral("Beta AG"), {}, {}}},
        {"creator", {}, {}, kDlEmil, {{}, {}, {}, {}, QStringLiteral("Emil Ebert")}},
        // a project that is not there names no client
        {"missing project", dlKey(2, 9), {}, {}, {}},
        {"no key", QStringLiteral("' or ''='"), QStringLiteral("x"), {}, {}},
    };
    for (const Case &c : cases) {
        TKLDocumentListFilter f = allDocuments();
        f.MasterProject_Nr = c.project;
        f.MasterClient_Nr = c.client;
        f.FilterCreator_Nr = c.creator;
        const TKLDocumentsPrintHeader h = KLDocumentsPrintHeaderTexts(f);
        EXPECT_TRUE(c.header.client_nr.isEmpty() ? h.client_nr.isEmpty() : KLSameKey(h.client_nr, c.header.client_nr))
            << c.what << ": " << h.client_nr.toStdString();
        EXPECT_EQ(h.clientText, c.header.clientText) << c.what;
        EXPECT_EQ(h.clientName, c.header.clientName) << c.what;
        EXPECT_EQ(h.projectText, c.header.projectText) << c.what;
        EXPECT_EQ(h.creatorText, c.header.creatorText) << c.what;
    }
}

} // namespace
} // namespace kl::test
