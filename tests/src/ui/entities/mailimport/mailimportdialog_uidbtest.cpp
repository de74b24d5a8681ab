// The mail import dialog over the Maildir of the import's fixture on a real
// database: its texts, the list and its ticks, the controls of the modes and
// targets, an import as tasks done twice (new, then changed), and the opener
// and its installation behind the document and task lists.

#include "mailimportdialog.h"
#include "mailsourcesdialog.h"

#include "../mailimportrules/mailfixture.h"
#include "../../../model/tasks_testkit.h"

#include "documentcommands.h"
#include "kl_configdialogs.h"
#include "kl_datalistview.h"
#include "kl_daterangeedit.h"
#include "kl_pickdate.h"
#include "kl_pickproject.h"
#include "kl_widgettest.h"
#include "kl_wizardheader.h"
#include "kluserparams.h"
#include "mailftpsettings.h"
#include "projecttotals.h"
#include "qvmeminifile.h"
#include "tasktreeactionstree.h"

#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {

// Each test gets a database with the e-mail document folder, a fresh Maildir as the one source
// "Büro" and its own store of user parameters, so nothing a dialog remembers reaches the next
// test.
class MailImportDialogTest : public TasksDbTest {
protected:
    MailImportDialogTest() { needLevelTables({u"mailimports"_s, u"contacts"_s}); }
    void SetUp() override
    {
        TasksDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(u"insert into documentfolders (documentfolder_nr, foldername) values (?, 'E-Mails')"_s,
             {QString::fromUtf16(KLDocumentFolderEmails)});
        const QString maildir = files.path() + u"/Maildir"_s;
        ASSERT_TRUE(WriteFixtureMaildir(maildir));
        sources = {{TKLMailSourceKind::Maildir, u"Büro"_s, maildir, {}, 0, {}, {}}};
        // The date filter is set to "all" for both import types, which keep their parameters under
        // separate names ending in 0 and 1. The fixture's mails date from March 2024, and a filter
        // relative to today would hide them.
        for (int type = 0; type < 2; ++type)
            KLWriteUserParam(u"frmToDoImportOutlookEmails%1"_s.arg(type), u"cbFilterDateRange"_s, int(klfdDateAll));
        // A folder that is never created, so the central store counts as unreachable in these
        // tests.
        config->DMSServerPath = files.path() + u"/fehlt"_s;
        config->ModuleActiveTodo = true;
    }

    // Shows the dialog and runs the event loop until its list has been read. The ASSERT at the end
    // leaves only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as
    // well.
    void showAndWait(TfrmToDoImportOutlookEmails &form)
    {
        // Has to be set before show, so that the reading it starts finds the headless progress
        // window.
        form.ProgressFactory = [](const QString &) { return std::make_unique<TKLHeadlessProgressWindow>(); };
        form.show();
        const QDeadlineTimer deadline(30000);
        // Both conditions are needed: as long as the startup timer is pending the dialog is not
        // busy yet, and a test of klBusy alone could end the wait before reading has begun. After
        // 30 seconds the loop gives up.
        while ((form.property("klBusy").toBool() || form.StartupTimer->isActive()) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(form.property("klBusy").toBool()) << "the list was not read";
    }
    // One line for each row of the list: the first two columns, "ungelesen" if the row is bold,
    // and " [x]" if it is ticked. An unread, ticked mail would end in "|ungelesen [x]".
    static QStringList rows(const TfrmToDoImportOutlookEmails &form)
    {
        QStringList out;
        for (int i = 0; i < form.lvEmails->RowCount(); ++i) {
            const QTreeWidgetItem *row = form.lvEmails->Row(i);
            out << u"%1|%2|%3%4"_s.arg(row->text(0), row->text(1), row->font(0).bold() ? u"ungelesen"_s : QString(),
                                       form.lvEmails->GetDataitem(i)->Checked() ? u" [x]"_s : QString());
        }
        return out;
    }

    // Declared before the registration that points to it, so it is destroyed after it.
    TqvMemIniFile store;
    ScopedKLUserParams registered{&store};
    QList<TKLMailSourceSettings> sources;
};

TEST_F(MailImportDialogTest, ListsTheFolderAndImportsTheTickedMailsAsTasksTwice)
{
    TfrmToDoImportOutlookEmails form(nullptr, klolitTodo, sources);
    form.Preset(A, QString(), klolamProject);
    ASSERT_NO_FATAL_FAILURE(showAndWait(form));
    EXPECT_EQ(form.windowTitle(), u"E-Mail-Import");
    EXPECT_EQ(form.dialogheader->Titel(), u"E-Mails in Aufgaben importieren");
    EXPECT_EQ(form.cbOutlookFolder->text(), u"Büro » INBOX");
    EXPECT_EQ(form.gbMain->title(), u"E-Mails (4)");
    // Newest first, unseen in bold, nothing ticked in the project mode.
    EXPECT_EQ(rows(form), (QStringList{u"#2031: Wartung|Anna Berg <anna@berg.example>|"_s,
                                       u"Termin morgen|fremd@unbekannt.example|ungelesen"_s,
                                       u"Grüße|Carl Dorn <carl@dorn.example>|"_s, u"Angebot|anna@berg.example|ungelesen"_s}));
    EXPECT_FALSE(form.btnOk->isEnabled());
    // OK follows the ticks: it is off with none set and comes on once all four mails are ticked.
    form.btnSelectAll->click();
    EXPECT_TRUE(form.btnOk->isEnabled());

    notifier->messages.clear();
    form.btnOk->click();
    // Exactly two messages, the question before the import and the result after it.
    ASSERT_EQ(notifier->messages.size(), 2) << str(notifier->texts().join(u'\n'));
    EXPECT_EQ(notifier->messages.at(0).text, u"Wollen Sie wirklich 4 Nachrichten in die Datenbank importieren?");
    EXPECT_EQ(notifier->messages.at(1).text, u"Die Nachrichten wurden importiert.\r\rNeu: 4\rGeändert: 0");
    EXPECT_EQ(count(u"select count(*) from todo where project_nr = :p"_s, {{"p", A}}), 4);
    EXPECT_TRUE(form.isVisible()) << "the dialog stays open";

    notifier->messages.clear();
    // Clicked again without touching the ticks, so they must have survived the first import. The
    // same mails then have to find their tasks instead of making new ones.
    form.btnOk->click();
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages.at(1).text, u"Die Nachrichten wurden importiert.\r\rNeu: 0\rGeändert: 4");
    EXPECT_EQ(count(u"select count(*) from todo"_s), 4);
    // The count runs over both imports and takes new and changed mails alike: 4 + 4.
    EXPECT_EQ(form.ImportedMails(), 8);
    saveScreenshot(form, u"mailimportdialog"_s);
}

TEST_F(MailImportDialogTest, TheModesAndTargetsShowWhatTheyNeed)
{
    // The flags are what the dialog must show or enable in a mode, "ticked" says whether the
    // listed mails start ticked, and "listed" is the number of rows left after the mode's filter.
    struct Case {
        const char *name;
        TKLOutlookImportType type;
        TKLOutlookAssignMode mode;
        bool project, todo, automaticClient, automaticFilter, ticked;
        int listed;
    };
    // The project mode lists all four mails and leaves the ticking to the user. The automatic
    // modes list just the mails they can assign and tick them at once, which leaves one mail for
    // the project and none for the client.
    const Case cases[] = {
        {"task, project", klolitTodo, klolamProject, true, false, false, true, false, 4},
        {"task, automatic project", klolitTodo, klolamAutomaticProject, false, false, false, false, true, 1},
        {"document, project", klolitDocument, klolamProject, true, true, true, true, false, 4},
        {"document, automatic client", klolitDocument, klolamAutomaticClient, false, false, true, false, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TfrmToDoImportOutlookEmails form(nullptr, c.type, sources);
        form.Preset(A, QString(), c.mode);
        // The stored mode is made equal to the preset one, so the case does not depend on which of
        // the two the dialog follows, nor on what the case before it left in the store.
        KLWriteUserParam(u"frmToDoImportOutlookEmails%1"_s.arg(int(c.type)), u"rbAssignMode"_s, int(c.mode));
        ASSERT_NO_FATAL_FAILURE(showAndWait(form));
        EXPECT_EQ(form.AssignMode(), c.mode);
        EXPECT_EQ(form.gbProject->isVisible(), c.project);
        EXPECT_EQ(form.gbTodo->isVisible(), c.todo);
        EXPECT_EQ(form.rbAssignModeAutomaticClient->isVisible(), c.automaticClient);
        EXPECT_EQ(form.cbFilterAutomatic->isEnabled(), c.automaticFilter);
        EXPECT_EQ(form.lvEmails->RowCount(), c.listed);
        EXPECT_EQ(form.lvEmails->CheckCount(), c.ticked ? c.listed : 0);
        // The central store is not there: its target is off and names the folder.
        EXPECT_FALSE(form.rbImportTypeLink->isEnabled());
        EXPECT_TRUE(form.lbMessageInvalidServerpath->isVisible());
        EXPECT_EQ(form.lbMessageInvalidServerpath->text(),
                  u"ungültiger Serverpfad für zentrale Ablage: %1/fehlt"_s.arg(files.path()));
        EXPECT_TRUE(form.rbImportTypeDatabase->isChecked());
        form.close();
    }
}

TEST_F(MailImportDialogTest, TheOpenerNamesTheMissingSettingAndIsInstalledBehindBothLists)
{
    // SetUp builds a source list for the forms but stores none, so the opener finds no configured
    // source and returns false with a message.
    EXPECT_FALSE(ShowImportOutlookEmailsDialog(nullptr, A, QString(), klolamProject, klolitTodo));
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().text, KLNoMailSourceText());
    EXPECT_TRUE(KLNoMailSourceText().contains(u"E-Mail-Quellen"_s)) << str(KLNoMailSourceText());

    // The hooks are global. The import and tree dialogs are copied, while set() hands back the
    // previous sources hook as it empties it; all three are put back at the end.
    const TKLShowImportOutlookEmails savedImport = KLShowImportOutlookEmailsHook().get();
    const TKLTaskTreeExtDialogs savedDialogs = KLTaskTreeExtDialogsHook().get();
    const TKLConfigMailSources savedSources = KLConfigMailSourcesHook().set({});
    EXPECT_TRUE(TfrmConfigEmail().btnMailSources->isHidden()) << "no button without the sources dialog";
    bool clientEdited = false;
    // Only editClient is filled, with a stub that records its call. The installation has to add
    // importMails to this set without replacing it.
    KLTaskTreeExtDialogsHook().set({[&](QWidget *, QString &) { return clientEdited = true; }, {}, {}});
    KLInstallMailImportDialog();
    EXPECT_TRUE(KLShowImportOutlookEmailsHook().get());
    EXPECT_TRUE(KLConfigMailSourcesHook().get());
    {
        // A new form is needed, as the button's visibility was tested above on one built before
        // the installation.
        TfrmConfigEmail settings;
        EXPECT_FALSE(settings.btnMailSources->isHidden()) << "the e-mail settings offer the sources";
        EXPECT_EQ(settings.btnMailSources->text(), u"E-Mail-&Quellen ..."_s);
    }
    const TKLTaskTreeExtDialogs installed = KLTaskTreeExtDialogsHook().get();
    ASSERT_TRUE(installed.importMails);
    ASSERT_TRUE(installed.editClient) << "the other dialogs stay";
    QString client;
    // Calling the hook proves that it is still the stub, not just some function in its place.
    installed.editClient(nullptr, client);
    EXPECT_TRUE(clientEdited);
    // Through the document list's command: still no source, the same message.
    notifier->messages.clear();
    EXPECT_FALSE(ShowImportOutlookEmails(nullptr, A, QString(), klolamProject, klolitDocument));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.last().text, KLNoMailSourceText());
    KLShowImportOutlookEmailsHook().set(savedImport);
    KLTaskTreeExtDialogsHook().set(savedDialogs);
    KLConfigMailSourcesHook().set(savedSources);
}

TEST(MailSourceProblem, NamesWhatIsMissing)
{
    const QList<TKLMailSourceSettings> others = {{TKLMailSourceKind::Maildir, u"Büro"_s, u"/m"_s, {}, 0, {}, {}}};
    struct Case {
        TKLMailSourceSettings source;
        QString problem;
    };
    // A blank name counts as missing, and names are compared without regard to case, so "büro"
    // clashes with "Büro". File sources need a location; an IMAP source needs server and user, but
    // the last row passes without a password.
    const Case cases[] = {
        {{TKLMailSourceKind::Maildir, u"Ablage"_s, u"/a"_s, {}, 0, {}, {}}, QString()},
        {{TKLMailSourceKind::Maildir, u" "_s, u"/a"_s, {}, 0, {}, {}}, u"Bitte geben Sie der E-Mail-Quelle einen Namen."_s},
        {{TKLMailSourceKind::Mbox, u"büro"_s, u"/a"_s, {}, 0, {}, {}}, u"Der Name \"büro\" ist schon vergeben."_s},
        {{TKLMailSourceKind::EmlFolder, u"Ablage"_s, {}, {}, 0, {}, {}},
         u"Bitte geben Sie für \"Ablage\" den Ort der E-Mails an."_s},
        {{TKLMailSourceKind::Imap, u"Post"_s, {}, u"imap.example"_s, 993, {}, {}},
         u"Bitte geben Sie für \"Post\" den IMAP-Server und den Benutzernamen an."_s},
        {{TKLMailSourceKind::Imap, u"Post"_s, {}, u"imap.example"_s, 993, u"anna"_s, {}}, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLMailSourceProblem(c.source, others), c.problem) << str(c.source.name);
}

TEST_F(MailImportDialogTest, TheSourcesDialogStoresTheSourcesWithTheirPasswordScrambled)
{
    {
        TfrmConfigMailSources form(nullptr);
        EXPECT_EQ(form.windowTitle(), u"E-Mail-Quellen");
        EXPECT_FALSE(form.paSource->isEnabled());
        form.AddSource();
        form.cbKind->setCurrentIndex(int(TKLMailSourceKind::Imap));
        // The form is never shown, so isVisible would be false for each child; isVisibleTo asks
        // whether the child would show along with the form.
        EXPECT_FALSE(form.edLocation->isVisibleTo(&form));
        EXPECT_TRUE(form.paImap->isVisibleTo(&form));
        form.edName->setText(u"Büro"_s);
        form.edHost->setText(u"imap.example"_s);
        form.edPort->setValue(143);
        form.edUser->setText(u"anna"_s);
        form.edPassword->setText(u"Geh3im!"_s);
        // Adding a second source must first take the fields over into the first one, whose values
        // are tested after Store, and then empty the password field.
        form.AddSource();
        EXPECT_TRUE(form.edPassword->text().isEmpty()) << "a new source shows no password";
        // Differs from the first source's "Büro" only in case, which Store must refuse.
        form.edName->setText(u"büro"_s);
        form.edLocation->setText(files.path() + u"/Maildir"_s);
        notifier->messages.clear();
        EXPECT_FALSE(form.Store());
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages.last().text, u"Der Name \"Büro\" ist schon vergeben."_s);
        EXPECT_TRUE(KLReadMailSources().isEmpty()) << "nothing stored";
        EXPECT_EQ(form.lbSources->currentRow(), 0) << "the source the message names is shown";
        // The failed Store has moved the selection to row 0, so this renames the first source, the
        // IMAP one, and leaves "büro" as the second. The stored order below follows from that.
        form.edName->setText(u"Post"_s);
        EXPECT_TRUE(form.Store());
    }
    const QList<TKLMailSourceSettings> stored = KLReadMailSources();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].name, u"Post"_s);
    EXPECT_EQ(stored[0].kind, TKLMailSourceKind::Imap);
    EXPECT_EQ(stored[0].port, 143);
    EXPECT_EQ(stored[0].user, u"anna"_s);
    // Reads the raw parameter past KLReadMailSources, to see what really lies in the store:
    // neither the password itself nor a text that contains it.
    const QString kept = KLReadUserParam(u"MailSources"_s, u"Password1"_s, QString()).toString();
    EXPECT_NE(kept, u"Geh3im!"_s);
    EXPECT_FALSE(kept.contains(u"Geh3im"_s));
    EXPECT_EQ(KLUnscramblePassword(stored[0].scrambledPassword), u"Geh3im!"_s);
    EXPECT_EQ(stored[1].name, u"büro"_s);
    // The kind was never chosen for this source, so Maildir is the default of a new one.
    EXPECT_EQ(stored[1].kind, TKLMailSourceKind::Maildir);

    // Opened again: the password is not shown, an empty field keeps it, a
    // removed source is gone.
    TfrmConfigMailSources again(nullptr);
    ASSERT_EQ(again.lbSources->count(), 2);
    EXPECT_TRUE(again.edPassword->text().isEmpty());
    // Row 1 is "büro", so the IMAP source is the one that stays. Its password field was empty
    // throughout, and storing must not take that for a new, empty password.
    again.lbSources->setCurrentRow(1);
    again.RemoveSource();
    EXPECT_TRUE(again.Store());
    const QList<TKLMailSourceSettings> left = KLReadMailSources();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(KLUnscramblePassword(left[0].scrambledPassword), u"Geh3im!"_s);
    saveScreenshot(again, u"mailsourcesdialog"_s);
}

} // namespace
} // namespace kl::test
