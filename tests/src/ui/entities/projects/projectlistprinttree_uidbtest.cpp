// The project tree's printed list on a test database (the database of
// projects_testdb.h, Anna signed in): the options dialog under "Projects",
// the selection or a key narrowing the printed projects, the no-data message
// of an empty print and a cancelled dialog.

#include "projectstreeactions_dbfixture.h"

#include "kl_reportengine.h"

#include <QFile>
#include <QFileInfo>

namespace kl::test {
namespace {

class ProjectListPrintTree : public ProjectsTreeActionsDb {
protected:
    // The names the print's project lines show; `printed` whether the print dialog was reached.
    QStringList printedNames(const QString &key, bool *printed = nullptr)
    {
        QStringList names;
        bool reached = false;
        tree->ReportOptionsOpener = [](QWidget *, const QString &name, TKLReportOptions &o) {
            EXPECT_EQ(o.reporttitle, QStringLiteral("Projektliste"));
            return name == QLatin1String("Projects");
        };
        tree->PrintDialogOpener = [&](QWidget *, report::TKLReportEngine &engine, const TKLPrintOptions &options) {
            reached = true;
            EXPECT_EQ(options.reporttitle, QStringLiteral("Projektliste"));
            QString error;
            EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
            for (const report::TKLPreparedPage &page : engine.Prepared().pages)
                for (const report::TKLPreparedItem &item : page.items)
                    if (item.objectName == QLatin1String("memProjectname"))
                        names << item.text;
            return true;
        };
        const bool ok = tree->Print(key, false);
        EXPECT_EQ(ok, reached);
        if (printed)
            *printed = reached;
        return names;
    }
};

TEST_F(ProjectListPrintTree, SeveralSelectedProjectsPrintWithTheirSubprojects)
{
    PVirtualNode alpha = addNode(nullptr, kAlphaBau, ntMainProject);
    PVirtualNode co = addNode(alpha, kAlphaCo, ntSubProject);
    PVirtualNode oneil = addNode(nullptr, kONeil, ntProject);
    PVirtualNode beta = addNode(nullptr, kBeta, ntProject);
    const struct {
        std::vector<PVirtualNode> selected;
        QString key;
        QStringList printed;
    } cases[] = {
        {{alpha, beta}, QString(), {QStringLiteral("Alpha Bau"), QStringLiteral("Alpha Co Teil"), QStringLiteral("Beta")}},
        {{co, oneil}, QString(), {QStringLiteral("Alpha Co Teil"), QStringLiteral("O'Neil {x}")}},
        // one project selected: the key decides, a client's key its projects
        {{oneil}, kPrZeta, {QStringLiteral("Beta")}},
        {{oneil}, kAlphaBau, {QStringLiteral("Alpha Bau"), QStringLiteral("Alpha Co Teil")}},
        {{}, QString(), {QStringLiteral("Alpha Bau"), QStringLiteral("Alpha Co Teil"), QStringLiteral("O'Neil {x}"),
                         QStringLiteral("Beta")}},
    };
    for (const auto &c : cases) {
        tree->ClearSelection();
        for (PVirtualNode n : c.selected)
            tree->SetSelected(n, true);
        tree->SetFocusedNode(c.selected.empty() ? nullptr : c.selected.front());
        EXPECT_EQ(printedNames(c.key), c.printed) << c.key.toStdString();
    }
}

TEST_F(ProjectListPrintTree, NothingToPrintShowsTheMessageAndACancelledDialogPrintsNothing)
{
    bool printed = true;
    // a key that is no GUID matches nothing: the toolkit's message, no print dialog
    EXPECT_TRUE(printedNames(kBeta + QStringLiteral("' or '1'='1"), &printed).isEmpty());
    EXPECT_FALSE(printed);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Keine Datenmenge für Druck vorhanden."));
    tree->ReportOptionsOpener = [](QWidget *, const QString &, TKLReportOptions &) { return false; };
    bool reached = false;
    tree->PrintDialogOpener = [&](QWidget *, report::TKLReportEngine &, const TKLPrintOptions &) {
        reached = true;
        return true;
    };
    EXPECT_FALSE(tree->Print(QString(), false));
    EXPECT_FALSE(reached);
}

TEST_F(ProjectListPrintTree, TheEmailModeHandsTheListAsAPdfOfTheOwnerToTheEmailReport)
{
    tree->ReportOptionsOpener = [](QWidget *, const QString &, TKLReportOptions &) { return true; };
    bool dialog = false;
    tree->PrintDialogOpener = [&](QWidget *, report::TKLReportEngine &, const TKLPrintOptions &) {
        dialog = true;
        return true;
    };
    TKLPrintOptions sent;
    QByteArray head;
    QFile::Permissions permissions;
    tree->EmailReportOpener = [&](QWidget *, TKLPrintOptions &options) {
        sent = options;
        QFile file(options.FileName);
        if (file.open(QIODevice::ReadOnly))
            head = file.read(5);
        permissions = QFileInfo(options.FileName).permissions();
        return true;
    };
    // the status report of a client: the file is named after the client
    EXPECT_TRUE(tree->SendEmailReport(kPrZeta));
    EXPECT_FALSE(dialog);
    EXPECT_EQ(sent.client_nr, kPrZeta);
    EXPECT_TRUE(QFileInfo(sent.FileName).fileName().startsWith(QStringLiteral("Zeta GmbH"))) << sent.FileName.toStdString();
    EXPECT_EQ(head, QByteArray("%PDF-"));
    EXPECT_FALSE(permissions & (QFileDevice::ReadOther | QFileDevice::ReadGroup));
    QFile::remove(sent.FileName);
    EXPECT_EQ(tree->printmode, klpmStandard);
}

} // namespace
} // namespace kl::test
