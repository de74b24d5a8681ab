// The document dialog on a test database: without the right to create
// documents nothing opens, a task brings its project and client, a mail in
// the temporary folder offers only the types that do not link it where it
// lies, an archive on an invoice shows the invoice label and cannot be saved,
// a folder is refused as data safe, save keeps the dialog open with the
// document stored, and save-and-new answers 4.

#include "documentedit.h"

#include "dbexec.h"
#include "documentstore.h"
#include "kl_buttonedits.h"
#include "kl_mrucombobox.h"
#include "kl_modalinput.h"
#include "kl_pickclient.h"
#include "kl_pickproject.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kl_waituntil.h"
#include "kladquery.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "sysconfiguration.h"
#include "sysinfo.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Opens the real document dialog on a database with one client, one project and one task, and
// checks its widgets, its messages and the rows it writes. There are two ways in: shownNew() fills
// and shows a form without blocking, while ShowDocumentEdit and the functions for stored documents
// run modally, so whenModal or failWhenModal has to be armed before the call. SetUp puts the real
// dialog into the shared hook and changes the shared configuration; TearDown undoes both.
// DocumentEditStoredDb builds on this with a document that is already stored.
const QString kDocUser = QStringLiteral("{76000000-0000-4000-8000-0000000000C1}");
const QString kDocClient = QStringLiteral("{7C000000-0000-4000-8000-0000000000C1}");
const QString kDocProject = QStringLiteral("{7B000000-0000-4000-8000-0000000000C1}");
const QString kDocTask = QStringLiteral("{7A000000-0000-4000-8000-0000000000C1}");
// Just a key to attach documents to: build() inserts no invoice under it.
const QString kDocInvoice = QStringLiteral("{7E000000-0000-4000-8000-0000000000C1}");

// Holds what the tests share: the pinned time, the sample rows, a folder for files and the
// settings to put back afterwards.
class DocumentEditDb : public PinnedFixtureDbTest {
protected:
    DocumentEditDb() : PinnedFixtureDbTest(QStringLiteral("DocumentEditDb"), localAt(2024, 3, 14, 12, 0)) {}

    bool build() override
    {
        // The chain stops at the first statement that fails and reports it as false. Client,
        // project and task are inserted in the order in which they refer to each other. The
        // project is its own parent, and the task names its project but no client, so the dialog
        // has to find the client through the project.
        return buildFullSchema()
               && KLDBExecSQLParams(
                   QStringLiteral("insert into clients (client_nr, clientname, clientid, active) values (?, ?, 1, 1)"),
                   {kDocClient, QStringLiteral("ACME")})
               && KLDBExecSQLParams(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, "
                                                   "projectname) values (?, ?, ?, ?)"),
                                    {kDocProject, kDocProject, kDocClient, QStringLiteral("Umbau")})
               && KLDBExecSQLParams(QStringLiteral("insert into todo (todo_nr, project_nr, text, attachmentcount) "
                                                   "values (?, ?, ?, 0)"),
                                    {kDocTask, kDocProject, QStringLiteral("Planung")});
    }
    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The user's parameters are kept in a store in memory for the length of the test.
        params = std::make_unique<ScopedKLUserParams>(&store);
        signInAs(kDocUser, 0);
        KLGrantRightsForTest({documentrights::Create, documentrights::Edit, documentrights::ClientsView,
                              documentrights::TasksView});
        TSysConfiguration *config = KLSysConfiguration();
        ASSERT_NE(config, nullptr);
        // Taken before the first change, in the order of the members of saved, since this is an
        // aggregate assignment by position.
        saved = {config->ModuleActiveClients, config->ModuleActiveTodo, config->DMSTypes, config->DMSIncludeFiles};
        config->ModuleActiveClients = true;
        config->ModuleActiveTodo = true;
        config->DMSTypes = 1 | 2 | 4 | 8 | 64;
        ASSERT_TRUE(files.isValid());
        // Emptying the hook returns its former content for TearDown; the dialog then installs
        // itself into an empty hook.
        previousHook = KLShowDocumentEditHook().set(TKLShowDocumentEdit());
        KLInstallDocumentEditDialog();
    }
    void TearDown() override
    {
        KLShowDocumentEditHook().set(previousHook);
        // The configuration can be missing when SetUp ended early, as TearDown runs in that case
        // too.
        if (TSysConfiguration *config = KLSysConfiguration()) {
            config->ModuleActiveClients = saved.clients;
            config->ModuleActiveTodo = saved.todo;
            config->DMSTypes = saved.types;
            config->DMSIncludeFiles = saved.include;
        }
        KLClearUserRights();
        KLClearCurrentUser();
        // The parameters are released while the database is still there; the base class takes that
        // down last.
        params.reset();
        PinnedFixtureDbTest::TearDown();
    }

    // Creates or overwrites a small file in the test's own folder and returns its full path. The
    // file is closed when the function returns, so the dialog finds the content on disk.
    QString write(const QString &name, const QByteArray &data = "Inhalt")
    {
        const QString path = files.path() + u'/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return path;
    }
    // The first value of the first row, read for a check of the test's own on
    // the main connection; null when there is no row.
    QVariant value(const QString &sql, const TKLBoundValues &values = {})
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(sql, values, false, main);
        return q->Eof() ? QVariant() : q->Fields(0).Value();
    }
    // Counts every row, cancelled ones included, so 0 means that nothing was ever stored.
    int documents() { return value(QStringLiteral("select count(*) from documents")).toInt(); }
    // Shows the form for a new document without blocking, so a test can work its widgets step by
    // step. The links are completed first, in local copies because they are passed by reference.
    // The document key is fixed: two forms in one test carry the same key, so no more than one of
    // them may be saved.
    std::unique_ptr<TfrmDocumentEdit> shownNew(const QString &file, const QString &client,
                                               const QString &table = QString(), const QString &row = QString(),
                                               bool folderMode = false)
    {
        auto form = std::make_unique<TfrmDocumentEdit>(nullptr);
        QString c = client, p, t;
        KLDocumentEditCompleteLinks(c, p, t);
        form->NewDocument(QStringLiteral("{7D000000-0000-4000-8000-0000000000C1}"), file, TKLDocumentEditPresets(),
                          folderMode, c, p, t, table, row);
        form->show();
        // Runs the events queued by showing, so that visibility and enabled states are settled
        // before the test reads them.
        QApplication::processEvents();
        return form;
    }
    static void chooseType(TfrmDocumentEdit &form, TKLDocumentType type)
    {
        // Finds the entry by its type value and not by its caption or position, as the list
        // differs from file to file. Setting the index makes the form react as it does to a user's
        // choice. If the type is not offered, the assertion leaves only this helper.
        const int index = form.cbDocumenttype->findData(int(type));
        ASSERT_GE(index, 0);
        form.cbDocumenttype->setCurrentIndex(index);
    }

    // Declared before params, which points to it, and so destroyed after it.
    TqvMemIniFile store;
    std::unique_ptr<ScopedKLUserParams> params;
    struct {
        bool clients = false;
        bool todo = false;
        int types = 0;
        QString include;
    } saved;
    TKLShowDocumentEdit previousHook;
    QTemporaryDir files;
};

TEST_F(DocumentEditDb, WithoutTheRightToCreateNothingOpens)
{
    KLGrantRightsForTest({documentrights::Edit});
    QString key, client, project, todo;
    // Armed before the call, because a modal dialog would block the test inside ShowDocumentEdit.
    // The answer 2 is the same one that a rejected dialog gives in the next test.
    failWhenModal("the document dialog");
    EXPECT_EQ(ShowDocumentEdit(nullptr, write(QStringLiteral("a.txt")), key, client, project, todo, {}, false,
                               QString(), QString()),
              2);
    // Gives a dialog that was merely queued the chance to appear and fail the test.
    QApplication::processEvents();
    EXPECT_TRUE(key.isEmpty());
    EXPECT_EQ(documents(), 0);
}

TEST_F(DocumentEditDb, ATaskWithoutProjectBringsItsProjectAndClient)
{
    QString key, client, project, todo = kDocTask;
    QString shownClient, shownProject;
    // The callback runs while ShowDocumentEdit is blocking. It copies what the fields show before
    // it closes the form, so the checks below do not touch a form that is gone.
    whenModal([&](QWidget *dialog) {
        auto *form = qobject_cast<TfrmDocumentEdit *>(dialog);
        ASSERT_NE(form, nullptr);
        shownClient = form->cbClient->client_nr();
        shownProject = form->cbProject->project_nr();
        form->reject();
    });
    EXPECT_EQ(ShowDocumentEdit(nullptr, write(QStringLiteral("a.txt")), key, client, project, todo, {}, false,
                               QString(), QString()),
              2);
    EXPECT_EQ(shownClient, kDocClient);
    EXPECT_EQ(shownProject, kDocProject);
    // The completed links come back through the reference arguments even though the dialog was
    // cancelled.
    EXPECT_EQ(client, kDocClient);
    EXPECT_EQ(project, kDocProject);
    // A key is handed out although nothing was stored. Whether a document exists can be told from
    // the answer, not from the key.
    EXPECT_TRUE(KLIsGuidKeyText(key));
    EXPECT_EQ(documents(), 0);
}

TEST_F(DocumentEditDb, AMailInTheTemporaryFolderIsNeitherLinkedWhereItLiesNorChangeable)
{
    // The name is appended without a separator, so GetTempDir() has to end in one.
    const QString mail = GetTempDir() + QStringLiteral("email_Angebot.eml");
    {
        QFile f(mail);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Subject: Angebot\r\n\r\nText");
    }
    auto form = shownNew(mail, kDocClient);
    // The three types left do not depend on the file staying in the temporary folder. The whole
    // list is compared, captions and order included.
    EXPECT_EQ(comboTexts(form->cbDocumenttype),
              (QStringList{QStringLiteral("Datensafe nicht edit."), QStringLiteral("Verknüpfung (zentrale Ablage)"),
                           QStringLiteral("Verknüpfung (Projektstruktur)")}));
    EXPECT_FALSE(form->edFilename->isEnabled());
    EXPECT_TRUE(form->btnOk->isEnabled());
    // The form is destroyed before the mail is deleted, so it never works on a file that has
    // vanished.
    form.reset();
    QFile::remove(mail);

    // The counterpart: an ordinary file is offered all five types that SetUp switched on, and its
    // name can be changed.
    auto other = shownNew(write(QStringLiteral("b.txt")), kDocClient);
    EXPECT_EQ(other->cbDocumenttype->count(), 5);
    EXPECT_TRUE(other->edFilename->isEnabled());
}

TEST_F(DocumentEditDb, AnArchiveOnAnInvoiceShowsTheInvoiceLabelAndCannotBeSaved)
{
    // The general list allows .zip here, so the refusal below must come from the rule for invoices
    // and not from this list. TearDown puts the old value back.
    KLSysConfiguration()->DMSIncludeFiles = QStringLiteral("*.zip;*.pdf");
    auto form = shownNew(write(QStringLiteral("a.zip")), QString(), QStringLiteral("invoices"), kDocInvoice);
    EXPECT_TRUE(form->lbMessageFileExtNotAllowed->isVisible());
    EXPECT_EQ(form->lbMessageFileExtNotAllowed->text(),
              QStringLiteral("Dateien mit der Endung \".zip\" sind als Rechnungsanhang nicht zugelassen."));
    EXPECT_FALSE(form->btnOk->isEnabled());
    EXPECT_FALSE(form->btnSave->isEnabled());
    // The document hangs on the invoice row given by table and key, so the links to client,
    // project and task are not offered.
    EXPECT_FALSE(form->gbLinks->isVisible());

    // The same call with another ending: it shows that the ending alone causes the refusal.
    auto pdf = shownNew(write(QStringLiteral("r.pdf")), QString(), QStringLiteral("invoices"), kDocInvoice);
    EXPECT_FALSE(pdf->lbMessageFileExtNotAllowed->isVisible());
    EXPECT_TRUE(pdf->btnOk->isEnabled());
}

TEST_F(DocumentEditDb, AFolderIsRefusedAsDataSafeAndSaveKeepsTheDialogOpen)
{
    const QString folder = files.path() + QStringLiteral("/Ablage");
    QDir().mkpath(folder);
    auto form = shownNew(folder, kDocClient, QString(), QString(), true);
    EXPECT_EQ(form->lbFilename->text(), QStringLiteral("Ordner"));
    // The data safe can be chosen for a folder; the check comes with the OK button, which then
    // leaves the dialog open and writes nothing.
    chooseType(*form, dtDatabase);
    form->btnOk->click();
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Ordner können nur über den Typ \"Verknüpfung\" hinzugefügt werden."));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Eingabeprüfung"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(documents(), 0);

    // Cleared so that the empty list expected after saving speaks for the letter alone.
    notifier->messages.clear();
    auto letter = shownNew(write(QStringLiteral("Brief.txt")), kDocClient);
    chooseType(*letter, dtDatabase);
    letter->cbKeywords->setEditText(QStringLiteral("Brief"));
    static_cast<QPushButton *>(letter->btnSave)->click();
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    EXPECT_TRUE(letter->isVisible());
    EXPECT_EQ(documents(), 1);
    // The form's record carries a time of change after the save, where TDateTime(0) stands for
    // none.
    EXPECT_NE(letter->Document().fields.lastchange, TDateTime(0));
    EXPECT_FALSE(letter->edFilename->isEnabled());    // stored: the file stays
    EXPECT_FALSE(letter->cbDocumenttype->isEnabled());
    EXPECT_FALSE(letter->btnOk->isEnabled());          // unchanged since the save
    // Once the document is stored there is nothing left to cancel, and the button says so.
    EXPECT_EQ(letter->btnCancel->text(), QStringLiteral("Schließen"));
    EXPECT_EQ(letter->KeptClient(), kDocClient);
}

TEST_F(DocumentEditDb, TheTargetFollowsTheTypeAndTheLinksAndAMissingRootWritesNothing)
{
    TSysConfiguration *config = KLSysConfiguration();
    // These two paths are not among the values that TearDown restores, so the test keeps them and
    // puts them back itself.
    const QString central = config->DMSServerPath, structure = config->DMSServerPathHierarchie;
    const QString root = files.path() + QStringLiteral("/ablage");
    QDir().mkpath(root);
    config->DMSServerPath = root;
    config->DMSServerPathHierarchie = root + QStringLiteral("/struktur");
    auto form = shownNew(write(QStringLiteral("Plan.txt")), QString());
    form->cbProject->setProject_nr(kDocProject);
    form->cbClient->setClient_nr(kDocClient);
    // The type chosen at first copies nothing to a server, so there is no target to show.
    EXPECT_FALSE(form->paFilelink->isVisible());
    chooseType(*form, dtLinkServer);
    EXPECT_TRUE(form->paFilelink->isVisible());
    // The central store takes the bare file name below its root. The project structure adds a
    // folder for the client and one for the project: root, "struktur", "ACME", "Umbau", then
    // "Plan.txt", with the names from build().
    EXPECT_EQ(form->edFilenameFilelink->text(), root + QStringLiteral("/Plan.txt"));
    chooseType(*form, dtLinkServerHierarchic);
    EXPECT_EQ(form->edFilenameFilelink->text(), root + QStringLiteral("/struktur/ACME/Umbau/Plan.txt"));

    // The root is taken away while the form is open. The refusal shows that the path in force when
    // OK is pressed counts, not the one shown before.
    config->DMSServerPath.clear();
    chooseType(*form, dtLinkServer);
    form->btnOk->click();
    ASSERT_EQ(notifier->messages.size(), 1) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Sie müssen erst einen Serverpfad für die zentrale "
                                                         "Dateiablage in der Konfiguration eingeben."));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Kein Serverpfad"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(documents(), 0);
    // Not even the folder "struktur" exists, so showing a target path creates nothing on disk.
    EXPECT_TRUE(QDir(root).isEmpty());
    config->DMSServerPath = central;
    config->DMSServerPathHierarchie = structure;
}

TEST_F(DocumentEditDb, SaveAndNewAnswersFourWithTheDocumentStored)
{
    QString key, client = kDocClient, project, todo;
    whenModal([](QWidget *dialog) {
        auto *form = qobject_cast<TfrmDocumentEdit *>(dialog);
        ASSERT_NE(form, nullptr);
        form->btnSaveAndNew->click();
    });
    TKLDocumentEditPresets presets;
    // A fixed type is preset, so the callback can press the button without choosing anything
    // first.
    presets.type = dtLink;
    presets.fixedType = true;
    EXPECT_EQ(ShowDocumentEdit(nullptr, write(QStringLiteral("Plan.txt")), key, client, project, todo,
                               KLDocumentEditPresetList(presets), false, QString(), QString()),
              kDocumentEditSaveAndNew)
        << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(documents(), 1);
    // The key was filled in by the dialog through the reference argument, so the row can be looked
    // up only after the call.
    const TKLBoundValues row{{QStringLiteral("d"), key}};
    EXPECT_EQ(value(QStringLiteral("select type from documents where document_nr = :d"), row).toInt(), int(dtLink));
    // A link stores the path of the original file; no copy is made elsewhere.
    EXPECT_EQ(value(QStringLiteral("select filename from documents where document_nr = :d"), row).toString(),
              files.path() + QStringLiteral("/Plan.txt"));
}

} // namespace
} // namespace kl::test

namespace kl::test {
namespace {

// Adds a document that exists before the dialog opens, for the ways that edit a stored one.
class DocumentEditStoredDb : public DocumentEditDb {
protected:
    // A stored data-safe document of the task, and its project link.
    QString stored(QString &link, int securitylevel = 0)
    {
        // Only the task is given. The test that opens this document finds client and project
        // filled in, so they are derived from the task.
        const QString key = AddDocumentFromFile(write(QStringLiteral("Vertrag.txt")), QStringLiteral("Vertrag"),
                                                QString(), QString(), kDocTask, QString(), QString(), dtDatabase);
        EXPECT_FALSE(key.isEmpty()) << notifier->texts().join(u'\n').toStdString();
        // The level is written afterwards by a statement, since the call above takes none. With
        // the default 0 the document can be opened.
        exec(QStringLiteral("update documents set securitylevel = ? where document_nr = ?"), {securitylevel, key});
        link = value(QStringLiteral("select documentproject_nr from documentprojects where document_nr = :d"),
                     {{QStringLiteral("d"), key}})
                   .toString();
        return key;
    }
    QString title(const QString &key)
    {
        return value(QStringLiteral("select title from documents where document_nr = :d"),
                     {{QStringLiteral("d"), key}})
            .toString();
    }
};

TEST_F(DocumentEditStoredDb, AStoredDocumentOpensByItsLinkWithTypeFileAndTaskFixed)
{
    QString link;
    const QString key = stored(link);
    ASSERT_TRUE(KLIsGuidKeyText(link));
    // Set inside the callback, so the test can tell that its checks ran and that the dialog was
    // not simply passed over.
    bool checked = false;
    whenModal([&](QWidget *dialog) {
        auto *form = qobject_cast<TfrmDocumentEdit *>(dialog);
        ASSERT_NE(form, nullptr);
        checked = true;
        EXPECT_EQ(form->Document().fields.document_nr, key);
        EXPECT_EQ(form->edTitel->text(), QStringLiteral("Vertrag"));
        EXPECT_FALSE(form->cbDocumenttype->isEnabled());
        EXPECT_FALSE(form->edFilename->isEnabled());
        EXPECT_FALSE(form->paTodo->isEnabled());
        EXPECT_EQ(form->cbClient->client_nr(), kDocClient);
        EXPECT_EQ(form->cbProject->project_nr(), kDocProject);
        EXPECT_FALSE(form->btnOk->isEnabled());
        form->edTitel->setText(QStringLiteral("Vertrag 2024"));
        // the changed state follows the typing after a short pause
        EXPECT_TRUE(KLTestWaitUntil([form] { return form->btnOk->isEnabled(); }));
        // Closes the dialog from within the callback, which lets the blocked
        // ShowDocumentEditByLink return.
        form->btnOk->click();
    });
    EXPECT_TRUE(ShowDocumentEditByLink(nullptr, link));
    EXPECT_TRUE(checked);
    EXPECT_EQ(title(key), QStringLiteral("Vertrag 2024"));
    // Still one row: the title was changed in place and no second document was made.
    EXPECT_EQ(documents(), 1);
}

TEST_F(DocumentEditStoredDb, RightsAndTheSecurityLevelKeepTheDialogShut)
{
    QString link;
    // A level above 0 is enough to keep the dialog shut, although the rights from SetUp would
    // allow editing.
    const QString secret = stored(link, 3);
    failWhenModal("the document dialog");
    EXPECT_FALSE(EditDocument(nullptr, secret, QString(), QString(), QString()));
    // The refusal because of the level is told to the user with one message; this is checked
    // before the other refusals could add theirs.
    EXPECT_EQ(notifier->messages.size(), 1);
    KLGrantRightsForTest({documentrights::Create});
    EXPECT_FALSE(ShowDocumentEditByLink(nullptr, link));
    // A text that is no key is refused as well, without a dialog.
    EXPECT_FALSE(ShowDocumentEditByLink(nullptr, QStringLiteral("abc")));
    QApplication::processEvents();
    EXPECT_EQ(title(secret), QStringLiteral("Vertrag"));
}

} // namespace
} // namespace kl::test
