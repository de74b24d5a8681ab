// The links of the people, tasks and clients, clicked as a user clicks them
// with the desktop installed: the time-entry dialog's "Mitarbeiter öffnen"
// opens the employee of the entry, the employee dialog's "Erfasste Zeiten"
// lists that employee's entries only, the task dialog's "Notizen" the task's
// notes; the task list's imports open the calendar-file import and the mail
// import on the list's project; the client dialog's "Preisliste bearbeiten"
// opens the client's price list, its terms button the editor of the terms,
// and the telephony page's "Neues Telefonprojekt anlegen" makes a project of
// the client that both call pickers take; the contact dialog's "Kunde
// öffnen" opens the contact's client.

#include "desktoplinks_dbfixture.h"
#include "desktoplinks_trees.h"

#include "clientdialog.h"
#include "contactdialog.h"
#include "guidkeys.h"
#include "kl_inputdialogs.h"
#include "kl_modalinput.h"
#include "kl_pickproject.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "mailfolders.h"
#include "mailimportdialog.h"
#include "pricetabledialog.h"
#include "taskeditdialog.h"
#include "taskimportdialog.h"
#include "tasksfrom.h"
#include "tasktreeactionstree.h"
#include "timestampeditdialog.h"
#include "useredit.h"
#include "usereditentry.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace kl::test {
namespace {

using DesktopPeopleLinks = DesktopLinksDb;

TEST_F(DesktopPeopleLinks, MitarbeiterOeffnenOfTheTimeEntryDialogOpensTheEntrysEmployee)
{
    QString employee;
    bool buttonShown = false;
    whenShows<TfrmTimestampEdit>([&](TfrmTimestampEdit *entry) {
        buttonShown = entry->btnEditUser->isVisible() && entry->btnEditUser->isEnabled();
        if (buttonShown) {
            whenShows<TFrmUserEdit>([&employee](TFrmUserEdit *user) {
                employee = user->edFirstname->text() + u' ' + user->edLastname->text();
                user->reject();
            });
            entry->btnEditUser->click();
        }
        entry->reject();
    });
    ShowTimestampEdit(nullptr, kDlEntry, QString(), true, TKLAutoCommentPos{});
    EXPECT_TRUE(buttonShown);
    EXPECT_EQ(employee, QStringLiteral("Bert Brandt")) << texts().join(u'\n').toStdString();
}

// The texts of the list (or of the list in the pane) of that name on the
// current page (empty when it shows none).
QStringList pageList(QTabWidget *pages, const char *list)
{
    QWidget *named = pages->currentWidget()->findChild<QWidget *>(QString::fromLatin1(list));
    auto *tree = dynamic_cast<TqvKLCustomTree *>(named);
    if (!tree && named)
        tree = named->findChild<TqvKLCustomTree *>();
    return tree ? treeTexts(*tree) : QStringList();
}

TEST_F(DesktopPeopleLinks, TheEmployeeDialogsErfassteZeitenListsTheEmployeesEntries)
{
    QStringList listed;
    bool tab = false;
    whenShows<TFrmUserEdit>([&](TFrmUserEdit *user) {
        tab = clickTab(user->pcUser, QStringLiteral("Erfasste Zeiten"));
        if (!tab) {
            user->reject();
            return;
        }
        whenShows<TFrmUserEdit>(
            [&listed](TFrmUserEdit *shown) {
                listed = pageList(shown->pcUser, "vtvTimes");
                shown->reject();
            },
            [](TFrmUserEdit *shown) { return !pageList(shown->pcUser, "vtvTimes").isEmpty(); });
    });
    ShowUserEdit(nullptr, kDlBert);
    ASSERT_TRUE(tab);
    EXPECT_TRUE(listed.contains(QStringLiteral("Aufmaß"))) << listed.join(u'|').toStdString();
    // Anna's entry on the same project is not Bert's
    EXPECT_FALSE(listed.contains(QStringLiteral("Abnahme"))) << listed.join(u'|').toStdString();
}

TEST_F(DesktopPeopleLinks, TheTaskDialogsNotizenListsTheTasksNotes)
{
    QStringList listed;
    bool tab = false;
    whenShows<TFrmTodoEdit>([&](TFrmTodoEdit *task) {
        tab = clickTab(task->pc, QStringLiteral("Notizen"));
        if (!tab) {
            task->reject();
            return;
        }
        whenShows<TFrmTodoEdit>(
            [&listed](TFrmTodoEdit *shown) {
                listed = pageList(shown->pc, "vtvNotes");
                shown->reject();
            },
            [](TFrmTodoEdit *shown) { return !pageList(shown->pc, "vtvNotes").isEmpty(); });
    }, [](TFrmTodoEdit *task) {
        // the list pages show once the dialog has read its lists, after it is up
        if (task->property("klBusy").toBool())
            return false;
        const QTabBar *bar = task->pc->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i).remove(u'&').startsWith(QStringLiteral("Notizen")) && bar->isTabVisible(i))
                return true;
        return false;
    });
    ShowTodoEditByNr(nullptr, kDlTask, 0);
    ASSERT_TRUE(tab) << texts().join(u'\n').toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("Ziegel zählen"))) << listed.join(u'|').toStdString();
}

// The task list of "Umbau", "Dach prüfen" focused.
struct TaskList : ListWindow<TqvKLTreeTodoExt> {
    TaskList()
    {
        tree->SetMasterProject_Nr(kDlUmbau);
        tree->Initialize(0);
        tree->Read();
        window->show();
        tree->SetSelectedTodo_Nr(kDlTask);
    }
};

struct ImportCase {
    const char *name;
    const char *entry;   // of the task list's menu
    bool calendarFile;   // the task import, else the mail import
};

class DesktopTaskImports : public DesktopLinksDb, public ::testing::WithParamInterface<ImportCase> {
protected:
    void SetUp() override
    {
        DesktopLinksDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // the user's imports: his switch for tasks, a folder of mails as his mail source
        KLSetCurrentUserHasOutlook(true);
        ASSERT_TRUE(mails.isValid());
        TKLMailSourceSettings folder;
        folder.kind = TKLMailSourceKind::EmlFolder;
        folder.name = QStringLiteral("Eingang");
        folder.location = mails.path();
        KLWriteMailSources({folder});
    }
    QTemporaryDir mails;
};

TEST_P(DesktopTaskImports, TheEntryOpensItsImportOnTheListsProject)
{
    const ImportCase c = GetParam();
    TaskList list;
    // the menu of a right click on the task's subject
    QMenu menu;
    list.tree->PopupmenuColumn = todocol::vtcSubject;
    list.tree->PopupmenuPopup(&menu);
    QAction *entry = menuEntry(&menu, QString::fromUtf8(c.entry));
    ASSERT_NE(entry, nullptr) << c.entry;
    ASSERT_TRUE(entry->isVisible() && entry->isEnabled());
    bool seen = false;
    QString project;
    if (c.calendarFile)
        whenShows<TfrmToDoImportOutlook>([&](TfrmToDoImportOutlook *d) {
            seen = true;
            project = d->cbProject->project_nr();
            d->reject();
        });
    else
        whenShows<TfrmToDoImportOutlookEmails>([&](TfrmToDoImportOutlookEmails *d) {
            seen = true;
            project = d->cbProject->project_nr();
            d->reject();
        });
    entry->trigger();
    ASSERT_TRUE(KLTestWaitUntil([&] { return seen; })) << texts().join(u'\n').toStdString();
    EXPECT_EQ(project.toUpper(), kDlUmbau.toUpper());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, DesktopTaskImports,
    ::testing::Values(ImportCase{"CalendarFile", "Aufgaben von Outlook holen", true},
                      ImportCase{"Mails", "E-Mails von Outlook holen", false}),
    [](const ::testing::TestParamInfo<ImportCase> &info) { return std::string(info.param.name); });

// The client dialog of "Bäckerei Korn" with the act run on it once it shows.
void onKorn(const std::function<void(TfrmClientEdit *)> &act)
{
    bool seen = false;
    DesktopLinksDb::whenShows<TfrmClientEdit>([&](TfrmClientEdit *client) {
        seen = true;
        act(client);
        client->reject();
    });
    QString key = kDlKorn;
    ShowClientEdit(nullptr, key, true);
    EXPECT_TRUE(seen);
}

TEST_F(DesktopPeopleLinks, TheClientDialogsPreislisteBearbeitenOpensTheClientsPriceList)
{
    QString opened;
    bool shown = false;
    onKorn([&](TfrmClientEdit *client) {
        clickTab(client->pc, QStringLiteral("Zusatz"));
        shown = client->btnPricetableEdit->isVisible() && client->btnPricetableEdit->isEnabled();
        if (!shown)
            return;
        whenShows<TFrmPricetableEdit>([&opened](TFrmPricetableEdit *prices) {
            opened = prices->windowTitle();
            prices->reject();
        });
        client->btnPricetableEdit->click();
    });
    ASSERT_TRUE(shown);
    EXPECT_FALSE(opened.isEmpty()) << texts().join(u'\n').toStdString();
}

TEST_F(DesktopPeopleLinks, TheClientDialogsTermsButtonOpensTheEditorOfTheTerms)
{
    QString opened;
    bool shown = false;
    onKorn([&](TfrmClientEdit *client) {
        clickTab(client->pc, QStringLiteral("Zusatz"));
        shown = client->btnEditTermsOfPayment->isVisible() && client->btnEditTermsOfPayment->isEnabled();
        if (!shown)
            return;
        whenShows<TFrmKLBaseInputDialog>([&opened](TFrmKLBaseInputDialog *editor) {
            opened = editor->windowTitle();
            editor->reject();
        });
        client->btnEditTermsOfPayment->click();
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(opened, QStringLiteral("Zahlungsbedingungen"));
}

TEST_F(DesktopPeopleLinks, NeuesTelefonprojektAnlegenMakesAProjectOfTheClientForBothPickers)
{
    sys->ModuleActiveCTI = true;
    notifier->textEntries = {QStringLiteral("Hotline Korn")};   // the name the dialog asks for
    QString incoming;
    QString outgoing;
    onKorn([&](TfrmClientEdit *client) {
        if (!clickTab(client->pc, QStringLiteral("Telefonie")))
            return;
        if (!client->chkbxCTIIncomingActive->isChecked())
            client->chkbxCTIIncomingActive->click();
        if (!client->btnCTI_AddNewProjectIncoming->isEnabled())
            return;
        client->btnCTI_AddNewProjectIncoming->click();
        incoming = client->cbCTIIncomingProject_Nr->project_nr();
        outgoing = client->cbCTIOutgoingProject_Nr->project_nr();
    });
    ASSERT_TRUE(KLIsGuidKeyText(incoming)) << texts().join(u'\n').toStdString();
    EXPECT_EQ(outgoing, incoming);
    EXPECT_EQ(firstValue(QStringLiteral("select projectname from projects where project_nr = :k"), {{QStringLiteral("k"), incoming}}),
              QStringLiteral("Hotline Korn"));
    EXPECT_EQ(firstValue(QStringLiteral("select client_nr from projects where project_nr = :k"), {{QStringLiteral("k"), incoming}}).toUpper(),
              kDlKorn.toUpper());
}

// The contact dialog's "Kunde öffnen" asks the desktop for the client's
// dialog, which nothing but the desktop's answer opens.
TEST_F(DesktopPeopleLinks, TheContactDialogsKundeOeffnenOpensTheContactsClient)
{
    // modeless: it answers at once
    OpenContactEdit(nullptr, kDlBuchhaltung);
    TfrmContactEdit *contact = waitForWindow<TfrmContactEdit>();
    ASSERT_NE(contact, nullptr) << texts().join(u'\n').toStdString();
    ASSERT_TRUE(contact->btnClientEdit->isVisible() && contact->btnClientEdit->isEnabled());
    mouseClick(contact->btnClientEdit, contact->btnClientEdit->rect().center());
    TfrmClientEdit *client = waitForWindow<TfrmClientEdit>();
    ASSERT_NE(client, nullptr) << texts().join(u'\n').toStdString();
    EXPECT_EQ(client->Client().fields.client_nr, kDlKorn);
}

} // namespace
} // namespace kl::test
