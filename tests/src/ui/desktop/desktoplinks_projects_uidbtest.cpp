// The links of the project side, clicked as a user clicks them with the
// desktop installed: the project items list's "Abrechnen" opens the invoice
// dialog of the items' client and project (so does the project dialog's
// "Leistungen" page), its "Kunde öffnen" the client dialog and an open-time
// row's time entries the time-entry list; the project dialog's pages "Aufgaben", "Rechnungen", "Angebote"
// and "Mitarbeiter" list the project's records, "Mitarbeiter zuordnen" opens
// the employee picker, "Abrechnung" shows the profit and loss and opens the
// price list; the project list's Ctrl+R opens the reminder dialog on the
// project and its "Reports" offer the group's reports only when there are some.

#include "desktoplinks_dbfixture.h"
#include "desktoplinks_trees.h"

#include "clientdialog.h"
#include "invoiceedit.h"
#include "kl_pickercombos.h"
#include "kl_modalinput.h"
#include "kl_reminderdialog.h"
#include "pricetabledialog.h"
#include "projecteditdialog.h"
#include "projecteditpages.h"
#include "projectitemstree.h"
#include "projectstreeext.h"
#include "reportingtree.h"
#include "timestampslist.h"
#include "userpicker.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <memory>

namespace kl::test {
namespace {

using DesktopProjectLinks = DesktopLinksDb;

TEST_F(DesktopProjectLinks, TheItemsListsAbrechnenOpensTheInvoiceDialogOfTheItemsClientAndProject)
{
    ListWindow<TqvKLTreeProjectItems> list;
    list.tree->SetMasterClient_Nr(kDlKorn);
    list.tree->SetMasterProject_Nr(kDlUmbau);
    list.tree->Initialize(0);
    ASSERT_TRUE(list.tree->Read());
    list.window->show();
    TToolbuttonExtended *bill = toolButton(list.toolbar, pmcpiInvoice);
    ASSERT_NE(bill, nullptr);
    list.tree->DisplayStatus();
    ASSERT_TRUE(bill->isVisible() && bill->isEnabled()) << texts().join(u'\n').toStdString();
    bill->click();
    TfrmInvoiceEdit *invoice = waitForWindow<TfrmInvoiceEdit>();
    ASSERT_NE(invoice, nullptr) << texts().join(u'\n').toStdString();
    EXPECT_EQ(invoice->Invoice().fields.client_nr, kDlKorn);
    EXPECT_EQ(invoice->Invoice().fields.project_nr, kDlUmbau);
    EXPECT_EQ(invoice->cbRecepient->Contact_Nr(), kDlBuchhaltung);
}

// The items list of Korn's "Umbau" with its open times shown, the open-time
// row of Bert's entry selected (nullptr when the row does not show).
PVirtualNode selectOpenTimeRow(ListWindow<TqvKLTreeProjectItems> &list)
{
    list.tree->SetMasterClient_Nr(kDlKorn);
    list.tree->SetMasterProject_Nr(kDlUmbau);
    list.tree->Initialize(0);
    list.tree->SetOptionsExt(list.tree->OptionsExt() + TqvKLTreeProjectItemsOptionsExt{kloepiShowTimestamps});
    if (!list.tree->Read())
        return nullptr;
    list.window->show();
    // the open time of Bert's entry is a row of its own
    PVirtualNode open = nullptr;
    KLTestWaitUntil([&] {
        for (PVirtualNode node = list.tree->GetFirst(); node && !open; node = list.tree->GetNext(node))
            if (const TProjectItemRec *rec = list.tree->Rec(node);
                rec && rec->Nodetype == ntpiTimestampTotal && rec->user_nr == kDlBert)
                open = node;
        return open != nullptr;
    });
    if (open) {
        list.tree->ClearSelection();
        list.tree->SetFocusedNode(open);
        list.tree->SetSelected(open, true);
    }
    return open;
}

TEST_F(DesktopProjectLinks, TheItemsListsKundeOeffnenOnTheOpenTimesOpensTheClientDialog)
{
    ListWindow<TqvKLTreeProjectItems> list;
    ASSERT_NE(selectOpenTimeRow(list), nullptr) << treeTexts(*list.tree).join(u'|').toStdString();
    QMenu *menu = list.tree->PopupMenu();
    ASSERT_NE(menu, nullptr);
    list.tree->PopupmenuPopup(menu);
    QAction *client = menuEntry(menu, QStringLiteral("Kunde öffnen"));
    ASSERT_NE(client, nullptr);
    ASSERT_TRUE(client->isVisible() && client->isEnabled());
    client->trigger();
    TfrmClientEdit *dialog = waitForWindow<TfrmClientEdit>();
    ASSERT_NE(dialog, nullptr) << texts().join(u'\n').toStdString();
    EXPECT_EQ(dialog->Client().fields.client_nr, kDlKorn);
    EXPECT_EQ(dialog->edClientname->text(), QStringLiteral("Bäckerei Korn"));
}

// No menu or button of the items list offers the time entries of an open-time
// row: the command runs as the list's callers run it, through the desktop's slot.
TEST_F(DesktopProjectLinks, TheTimeEntriesOfAnOpenTimeRowOpenInTheTimeEntryList)
{
    ListWindow<TqvKLTreeProjectItems> list;
    ASSERT_NE(selectOpenTimeRow(list), nullptr) << treeTexts(*list.tree).join(u'|').toStdString();
    QStringList listed;
    whenShows<TfrmTimestamps>(
        [&](TfrmTimestamps *window) {
            listed = treeTexts(*window->vtvTimes);
            window->reject();
        },
        [](TfrmTimestamps *window) { return window->vtvTimes->GetFirst() != nullptr; });
    list.tree->ExecutePopupmenuCommand(pmcpiShowIncludedTimesOpenTimes);
    ASSERT_TRUE(KLTestWaitUntil([&] { return !listed.isEmpty(); })) << texts().join(u'\n').toStdString();
    // Bert's entry of the row's day, not Anna's of the day after
    EXPECT_TRUE(listed.contains(QStringLiteral("Aufmaß"))) << listed.join(u'|').toStdString();
    EXPECT_FALSE(listed.contains(QStringLiteral("Abnahme"))) << listed.join(u'|').toStdString();
}

// The project dialog's "Leistungen" page bills as the items list does.
TEST_F(DesktopProjectLinks, TheLeistungenPagesAbrechnenOpensTheInvoiceDialogOfTheProject)
{
    QString key = kDlUmbau;
    OpenProjectEdit(nullptr, key);
    TfrmProjectEdit *dialog = waitForWindow<TfrmProjectEdit>();
    ASSERT_NE(dialog, nullptr) << texts().join(u'\n').toStdString();
    ASSERT_TRUE(clickTab(dialog->pc, QStringLiteral("Leistungen")));
    TqvKLTreeProjectItems *items = dialog->Pages()->ProjectItemsTree();
    ASSERT_NE(items, nullptr);
    ASSERT_TRUE(KLTestWaitUntil([&] { return treeTexts(*items).contains(QStringLiteral("Montage")); }))
        << treeTexts(*items).join(u'|').toStdString();
    items->DisplayStatus();
    TToolbuttonExtended *bill = toolButton(items->Toolbar(), pmcpiInvoice);
    ASSERT_NE(bill, nullptr);
    ASSERT_TRUE(bill->isVisible() && bill->isEnabled()) << texts().join(u'\n').toStdString();
    bill->click();
    TfrmInvoiceEdit *invoice = waitForWindow<TfrmInvoiceEdit>();
    ASSERT_NE(invoice, nullptr) << texts().join(u'\n').toStdString();
    EXPECT_EQ(invoice->Invoice().fields.client_nr, kDlKorn);
    EXPECT_EQ(invoice->Invoice().fields.project_nr, kDlUmbau);
}

// The project dialog of "Umbau", opened as the project list opens it.
TfrmProjectEdit *openUmbau()
{
    QString key = kDlUmbau;
    OpenProjectEdit(nullptr, key);
    return DesktopLinksDb::waitForWindow<TfrmProjectEdit>();
}

struct PageCase {
    const char *name;
    const char *caption;   // the tab
    const char *list;      // the list's object name on the page
    const char *shown;     // a text the list shows of the project's record
};

class DesktopProjectPages : public DesktopLinksDb, public ::testing::WithParamInterface<PageCase> {};

TEST_P(DesktopProjectPages, TheTabShowsTheListOfTheProjectsRecords)
{
    const PageCase c = GetParam();
    TfrmProjectEdit *dialog = openUmbau();
    ASSERT_NE(dialog, nullptr) << texts().join(u'\n').toStdString();
    ASSERT_TRUE(clickTab(dialog->pc, QString::fromUtf8(c.caption))) << c.caption;
    TqvKLCustomTree *list = nullptr;
    ASSERT_TRUE(KLTestWaitUntil([&] {
        list = dialog->pc->currentWidget()->findChild<TqvKLCustomTree *>(QString::fromLatin1(c.list));
        return list && treeTexts(*list).join(u'|').contains(QString::fromUtf8(c.shown));
    })) << (list ? treeTexts(*list).join(u'|').toStdString() : std::string("no list ") + c.list);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, DesktopProjectPages,
    ::testing::Values(PageCase{"Tasks", "Aufgaben", "vtvTodos", "Dach prüfen"},
                      PageCase{"Invoices", "Rechnungen", "vtvInvoices", "R-2024-001"},
                      PageCase{"Quotes", "Angebote", "vtvQuotes", "A-001"},
                      PageCase{"Employees", "Mitarbeiter", "vtvUserprojects", "Brandt"}),
    [](const ::testing::TestParamInfo<PageCase> &info) { return std::string(info.param.name); });

TEST_F(DesktopProjectLinks, TheEmployeesPagesMitarbeiterZuordnenOpensTheEmployeePicker)
{
    TfrmProjectEdit *dialog = openUmbau();
    ASSERT_NE(dialog, nullptr) << texts().join(u'\n').toStdString();
    ASSERT_TRUE(clickTab(dialog->pc, QStringLiteral("Mitarbeiter")));
    TqvKLCustomTree *users = nullptr;
    ASSERT_TRUE(KLTestWaitUntil([&] {
        users = dialog->pc->currentWidget()->findChild<TqvKLCustomTree *>(QStringLiteral("vtvUserprojects"));
        return users && users->Toolbar() && !KLToolbarButtons(users->Toolbar()).empty();
    }));
    TToolbuttonExtended *assign = nullptr;
    for (TToolbuttonExtended *b : KLToolbarButtons(users->Toolbar()))
        if (b->text().remove(u'&') == QStringLiteral("Mitarbeiter zuordnen"))
            assign = b;
    ASSERT_NE(assign, nullptr);
    ASSERT_TRUE(assign->isEnabled());
    QString picker;
    whenModal([&picker](QWidget *w) {
        picker = dynamic_cast<TFrmQVKLPickerUser *>(w) ? QStringLiteral("TFrmQVKLPickerUser") : w->objectName();
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    });
    assign->click();
    EXPECT_EQ(picker, QStringLiteral("TFrmQVKLPickerUser"));
}

TEST_F(DesktopProjectLinks, TheBillingPageShowsProfitAndLossAndOpensThePriceList)
{
    TfrmProjectEdit *dialog = openUmbau();
    ASSERT_NE(dialog, nullptr) << texts().join(u'\n').toStdString();
    ASSERT_TRUE(clickTab(dialog->pc, QStringLiteral("Abrechnung")));
    auto *box = dialog->pc->currentWidget()->findChild<QGroupBox *>(QStringLiteral("gbProfitLoss"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(KLTestWaitUntil([&] { return box->isVisible() && box->findChild<TqvKLTreeReportingAnalytics *>(); }));
    auto *edit = dialog->pc->currentWidget()->findChild<QToolButton *>(QStringLiteral("btnPricetableEdit"));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible() && edit->isEnabled());
    QString opened;
    whenModal([&opened](QWidget *w) {
        opened = dynamic_cast<TFrmPricetableEdit *>(w) ? QStringLiteral("TFrmPricetableEdit") : w->objectName();
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    });
    edit->click();
    EXPECT_EQ(opened, QStringLiteral("TFrmPricetableEdit"));
}

// The project list of every project, its first project focused.
struct ProjectList : ListWindow<TqvKLTreeProjectsExt> {
    ProjectList()
    {
        tree->SetDisplayDataWithoutMaster(true);
        tree->Initialize(0);
        tree->Read();
        window->show();
        for (PVirtualNode node = tree->GetFirst(); node; node = tree->GetNext(node))
            if (const TProjectRec *rec = tree->Rec(node); rec && rec->project_nr == kDlUmbau) {
                tree->ClearSelection();
                tree->SetFocusedNode(node);
                tree->SetSelected(node, true);
                break;
            }
    }
};

TEST_F(DesktopProjectLinks, CtrlROnTheProjectListOpensTheReminderDialogOnTheProject)
{
    ProjectList list;
    ASSERT_NE(list.tree->Rec(list.tree->FocusedNode()), nullptr) << treeTexts(*list.tree).join(u'|').toStdString();
    QString opened;
    whenModal([&opened](QWidget *w) {
        opened = dynamic_cast<TFrmReminderEdit *>(w) ? QStringLiteral("TFrmReminderEdit") : w->objectName();
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    });
    keyClick(list.tree, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(opened, QStringLiteral("TFrmReminderEdit")) << texts().join(u'\n').toStdString();
}

TEST_F(DesktopProjectLinks, TheProjectListsReportsOfferTheGroupsReportsOnlyWhenThereAreSome)
{
    QTemporaryDir reports;
    ASSERT_TRUE(reports.isValid());
    sys->ReportPath = reports.path();
    ProjectList list;
    const auto reportsMenu = [&list]() -> QAction * {
        QMenu *menu = list.tree->PopupMenu();
        list.tree->PopupmenuPopup(menu);
        QAction *entry = menuEntry(menu, QStringLiteral("Reports"));
        return entry && entry->isVisible() ? entry : nullptr;
    };
    EXPECT_EQ(reportsMenu(), nullptr);
    // a report of the group "Projekte" whose file is in the report folder
    exec(QStringLiteral("insert into reportgroups (reportgroup_nr, groupname) values (?, 'Projekte')"),
         {desktopLinksKey(13, 1)});
    exec(QStringLiteral("insert into reports (report_nr, reportname, filename) values (?, 'Projektliste.klr', "
                        "'projektliste.klr')"),
         {desktopLinksKey(13, 2)});
    exec(QStringLiteral("insert into reportreportgroups (reportreportgroup_nr, report_nr, reportgroup_nr, visible) "
                        "values (?, ?, ?, 1)"),
         {desktopLinksKey(13, 3), desktopLinksKey(13, 2), desktopLinksKey(13, 1)});
    QFile file(QDir(reports.path()).filePath(QStringLiteral("projektliste.klr")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<klreport/>");
    file.close();
    QAction *entry = reportsMenu();
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->menu(), nullptr);
    QStringList captions;
    for (QAction *a : entry->menu()->actions())
        captions << a->text();
    EXPECT_EQ(captions, QStringList{QStringLiteral("Projektliste")});
}

} // namespace
} // namespace kl::test
