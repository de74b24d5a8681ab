// The note dialog on a test database: a note without owner cannot be saved,
// a client note with a subject saves and tells the lists, "Speichern && &Neu"
// keeps the owners and the day at 00:00 with an empty subject, bold text
// survives the save and the reload, "Drucken" saves before it prints, and
// the category combo shows each category's colour square.

#include "notedialog.h"
#include "dbexec.h"
#include "kl_datetimeedit.h"
#include "kl_inputevents.h"
#include "kl_mainwindowrequests.h"
#include "kl_pickclient.h"
#include "kl_pickdate.h"
#include "kl_sqlcombobox.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kl_testspelling.h"
#include "kl_widgettest.h"
#include "kladquery.h"
#include "klitemchanged.h"
#include "kluserparams.h"
#include "qvKLRichViewEdit.h"
#include "qvmeminifile.h"
#include "sysconfiguration.h"
#include "taskcommands.h"
#include "taskprint.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Drives the real note dialog against a freshly built schema and checks its widgets, the rows it
// writes and the notifications it sends. The fixture seeds one client, one note, one project and
// one task; a test then opens the dialog with presets through shownNew, loads a stored note, or
// goes through the task list's service. Results are read back with SQL rather than from the
// dialog, so a passing check means the value reached the table. Rights, user parameters, the
// item-changed handler and the print opener are shared by the process, so SetUp installs what the
// tests need and TearDown takes it away again.
const QString kNoteDlgUser = QStringLiteral("{76000000-0000-4000-8000-0000000000F9}");
const QString kNoteDlgClient = QStringLiteral("{7C000000-0000-4000-8000-0000000000F9}");
const QString kNoteDlgKey = QStringLiteral("{79000000-0000-4000-8000-0000000000F9}");
const QString kPlainNote = QStringLiteral("{79000000-0000-4000-8000-0000000000FA}");
const QString kNoteDlgProject = QStringLiteral("{7B000000-0000-4000-8000-0000000000F9}");
const QString kNoteDlgTask = QStringLiteral("{7A000000-0000-4000-8000-0000000000F9}");

class NoteDialogDb : public PinnedFixtureDbTest {
protected:
    // The clock stands at 10.06.2026 12:00, which is why a new note shows "12:00" and why
    // comparisons with Now() cannot slip over a day boundary.
    NoteDialogDb() : PinnedFixtureDbTest(QStringLiteral("NoteDialogDb"), localAt(2026, 6, 10, 12, 0)) {}

    // Owners go in before what refers to them: client, then note and project, then task. The &&
    // chain ends at the first insert that fails and build answers false. The task row carries a
    // project but no client, so a client shown for a task's note must have been found by way of
    // the project.
    bool build() override
    {
        return buildFullSchema()
               && KLDBExecSQLParams(QStringLiteral("insert into clients (client_nr, clientname, clientid, active) values (?, ?, 1, 1)"),
                                    {kNoteDlgClient, QStringLiteral("ACME")})
               && KLDBExecSQLParams(QStringLiteral("insert into notes (note_nr, client_nr, subject, Text, date_created) values (?, ?, ?, ?, ?)"),
                                    {kPlainNote, kNoteDlgClient, QStringLiteral("Alt"), QStringLiteral("Bitte {zurück}rufen: 100%"),
                                     QDateTime(QDate(2026, 6, 9), QTime(9, 15))})
               && KLDBExecSQLParams(QStringLiteral("insert into projects (project_nr, client_nr, projectname) values (?, ?, ?)"),
                                    {kNoteDlgProject, kNoteDlgClient, QStringLiteral("Umbau")})
               && KLDBExecSQLParams(QStringLiteral("insert into todo (todo_nr, project_nr, text) values (?, ?, ?)"),
                                    {kNoteDlgTask, kNoteDlgProject, QStringLiteral("Planung")});
    }

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // asked for here before anything touches the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        params = std::make_unique<ScopedKLUserParams>(&store);
        signInAs(kNoteDlgUser, 2);
        // Neither viewing tasks nor editing categories is granted. The task test relies on the
        // first and the category button test grants the second itself.
        KLGrantRightsForTest({noterights::View, noterights::Create});
        ASSERT_NE(KLSysConfiguration(), nullptr);
        // The configuration object outlives the test, so its value is kept here and put back in
        // TearDown.
        savedModule = KLSysConfiguration()->ModuleActiveClients;
        KLSysConfiguration()->ModuleActiveClients = true;
        // Records note changes alone, as "state/KEY" with the key in upper case, so that tests can
        // compare with the constants directly. The handler captures this and must be cleared
        // before the fixture is destroyed.
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &,
                                  const QString &key, TKLItemChangedState &state) {
            if (type == klitNote)
                told << QStringLiteral("%1/%2").arg(int(state)).arg(key.toUpper());
        });
    }

    // GoogleTest runs this even when SetUp returned early, hence the null check on the
    // configuration; resetting an empty params is harmless. The handlers go first, so nothing
    // below can call into a test that has ended, and the base comes last.
    void TearDown() override
    {
        KLClearOnItemChanged();
        KLSinglePrintDialogOpener().set({});
        if (KLSysConfiguration())
            KLSysConfiguration()->ModuleActiveClients = savedModule;
        KLClearUserRights();
        KLClearCurrentUser();
        params.reset();
        PinnedFixtureDbTest::TearDown();
    }

    QString stored(const QString &key, const char *column)
    {
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select %1 from notes where note_nr = :k").arg(QLatin1String(column)),
            {{QStringLiteral("k"), key}}, false, main);
        return q->Eof() ? QStringLiteral("<none>") : q->Fields(0).AsString();
    }
    int notes()
    {
        // An aggregate without grouping returns one row even for an empty table, so no Eof check
        // is needed.
        const auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) from notes"), {}, false, main);
        return q->Fields(0).AsInteger();
    }

    // The form has no parent, so the returned pointer is its sole owner. It is shown and the
    // pending events are run because isVisible() is true only for widgets whose window is shown,
    // and because some checks concern what happens on showing.
    std::unique_ptr<TfrmNoteEdit> shownNew(const TKLNotePresets &presets, TqvKLTreeNotesObject kind = klobjClient)
    {
        auto form = std::make_unique<TfrmNoteEdit>(nullptr, kind);
        form->NewNote(kNoteDlgKey, presets);
        form->show();
        QApplication::processEvents();
        return form;
    }

    // Declared before params, which is given its address: members are destroyed in reverse order,
    // so the store outlives it.
    TqvMemIniFile store;
    std::unique_ptr<ScopedKLUserParams> params;
    bool savedModule = false;
    QStringList told;
};

TEST_F(NoteDialogDb, ANoteWithoutOwnerCannotBeSaved)
{
    auto form = shownNew({}, klobjAll);
    EXPECT_FALSE(form->Rows().client);
    EXPECT_FALSE(form->Rows().project);
    EXPECT_FALSE(form->Rows().task);
    EXPECT_FALSE(form->paClient->isVisible());
    form->edSubject->setText(QStringLiteral("Anruf"));
    EXPECT_FALSE(form->btnOk->isEnabled());
    EXPECT_FALSE(form->btnSaveAndNew->isEnabled());
    EXPECT_FALSE(form->btnPrint->isEnabled());
    // click() does nothing on a disabled button, so the handler is called itself to reach its own
    // check.
    form->btnOkClick(form->btnOk);   // even when asked directly, nothing is written
    EXPECT_EQ(notes(), 1);           // the fixture's note alone
    EXPECT_EQ(stored(kNoteDlgKey, "subject"), QStringLiteral("<none>"));
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(NoteDialogDb, AClientNoteWithASubjectSavesAndTellsTheLists)
{
    TKLNotePresets presets;
    presets.client_nr = kNoteDlgClient;
    auto form = shownNew(presets);
    EXPECT_TRUE(form->paClient->isVisible());
    EXPECT_FALSE(form->btnOk->isEnabled());   // no subject yet
    // The quotes and the percent sign would show up as a changed subject or a failed statement if
    // the text were pasted into SQL.
    form->edSubject->setText(QStringLiteral("Rückruf 'dringend' 100%"));
    ASSERT_TRUE(form->btnOk->isEnabled());
    form->btnOk->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(stored(kNoteDlgKey, "subject"), QStringLiteral("Rückruf 'dringend' 100%"));
    EXPECT_EQ(stored(kNoteDlgKey, "client_nr").toUpper(), kNoteDlgClient);
    // Comparing the whole list also proves that the save told the lists exactly once.
    EXPECT_EQ(told, QStringList{QStringLiteral("%1/%2").arg(int(klicsUpdateAndKeepSelection)).arg(kNoteDlgKey)});
}

TEST_F(NoteDialogDb, SaveAndNewKeepsTheOwnersAndTheDayAtMidnight)
{
    TKLNotePresets presets;
    presets.client_nr = kNoteDlgClient;
    auto form = shownNew(presets);
    EXPECT_EQ(form->edTime->text(), QStringLiteral("12:00"));
    form->edSubject->setText(QStringLiteral("Erste"));
    ASSERT_TRUE(form->btnSaveAndNew->isEnabled());
    form->btnSaveAndNew->click();

    EXPECT_EQ(stored(kNoteDlgKey, "subject"), QStringLiteral("Erste"));
    EXPECT_TRUE(form->edSubject->text().isEmpty());
    EXPECT_EQ(form->cbClient->client_nr().toUpper(), kNoteDlgClient);
    EXPECT_EQ(form->edDate->Date(), DateOf(Now()));
    // Zero is midnight, although the pinned clock still says 12:00: the second note takes the day
    // and not the current time.
    EXPECT_EQ(form->edTime->Time(), TDateTime(0));
    // The dialog made this key itself, so it is copied here for looking up the second row after
    // the save.
    const QString second = form->Note().fields.note_nr;
    EXPECT_NE(second.toUpper(), kNoteDlgKey);
    EXPECT_EQ(form->Note().fields.datecreated, DateOf(Now()));
    form->edSubject->setText(QStringLiteral("Zweite"));
    form->btnOk->click();
    EXPECT_EQ(stored(second, "subject"), QStringLiteral("Zweite"));
    EXPECT_EQ(stored(second, "client_nr").toUpper(), kNoteDlgClient);
}

TEST_F(NoteDialogDb, BoldTextSurvivesSaveAndReload)
{
    TKLNotePresets presets;
    presets.client_nr = kNoteDlgClient;
    presets.subject = QStringLiteral("Fett");
    auto form = shownNew(presets);
    form->edRichViewText->setFocus();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // The format applies to text inserted afterwards, so it has to be set before insertPlainText.
    form->edRichViewText->setCurrentCharFormat(bold);
    form->edRichViewText->insertPlainText(QStringLiteral("wichtig"));
    ASSERT_TRUE(form->btnOk->isEnabled());
    form->btnOk->click();
    ASSERT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(stored(kNoteDlgKey, "Text").startsWith(QStringLiteral("{\\rtf")));

    // A second dialog reads the row afresh, so the bold found below can only have come through the
    // database.
    TfrmNoteEdit again(nullptr, klobjClient);
    ASSERT_TRUE(again.LoadNote(kNoteDlgKey));
    again.show();
    QApplication::processEvents();
    EXPECT_EQ(again.edRichViewText->toPlainText().trimmed(), QStringLiteral("wichtig"));
    QTextCursor c(again.edRichViewText->document());
    // A cursor reports the format of the character before it, so it moves past the first letter
    // before asking.
    c.movePosition(QTextCursor::NextCharacter);
    EXPECT_GE(c.charFormat().fontWeight(), int(QFont::Bold));
    EXPECT_FALSE(again.btnOk->isEnabled());   // loaded as stored: unchanged
}

TEST_F(NoteDialogDb, AStoredPlainTextShowsAsPlainTextAndUnchanged)
{
    TfrmNoteEdit form(nullptr, klobjClient);
    ASSERT_TRUE(form.LoadNote(kPlainNote));
    form.show();
    QApplication::processEvents();
    // The braces could be taken for RTF groups; the text has no RTF header and must come back
    // character for character, hence no trimming here.
    EXPECT_EQ(form.edRichViewText->toPlainText(), QStringLiteral("Bitte {zurück}rufen: 100%"));
    EXPECT_EQ(form.edSubject->text(), QStringLiteral("Alt"));
    EXPECT_EQ(form.edTime->text(), QStringLiteral("09:15"));
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Schließen"));
    EXPECT_TRUE(form.btnPrint->isEnabled());
}

TEST_F(NoteDialogDb, TheTaskListsNewNoteOpensTheDialogForTheTask)
{
    TKLTaskTreeCommandServices &services = KLTaskTreeCommandServices();
    const auto saved = services.NoteEdit;
    // Emptied first, so that the check after the install proves the install filled it.
    services.NoteEdit = {};
    KLInstallNoteEditDialog();
    ASSERT_TRUE(bool(services.NoteEdit));
    QString shownClient, shownProject, key;
    bool taskRow = false;
    // The service call below blocks in the modal dialog's event loop. The timer is queued
    // beforehand and fires inside that loop, where it reads the values while the dialog is open;
    // the click on OK then ends the loop.
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TfrmNoteEdit *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        shownClient = form->cbClient->client_nr();
        shownProject = form->Note().fields.project_nr;
        taskRow = form->Rows().task;
        key = form->Note().fields.note_nr;
        form->edSubject->setText(QStringLiteral("Zur Aufgabe"));
        form->btnOk->click();
    });
    const bool ok = services.NoteEdit(nullptr, QString(), kNoteDlgTask);
    services.NoteEdit = saved;
    EXPECT_TRUE(ok);
    // a task's note takes the task's client and project
    EXPECT_EQ(shownClient.toUpper(), kNoteDlgClient);
    EXPECT_EQ(shownProject.toUpper(), kNoteDlgProject);
    EXPECT_FALSE(taskRow);   // without "Aufgaben ansehen" the task row stays hidden
    EXPECT_EQ(stored(key, "todo_nr").toUpper(), kNoteDlgTask);
    EXPECT_EQ(stored(key, "subject"), QStringLiteral("Zur Aufgabe"));
}

// With the user's spell checking on, the note's text is checked live once shown.
TEST_F(NoteDialogDb, TheTextStartsItsSpelling)
{
    // Declared before the form, so spelling is already on when the dialog is built and stays on
    // until it is gone.
    const ScopedGermanSpelling spelling;
    ASSERT_TRUE(spelling.on());
    TKLNotePresets presets;
    presets.client_nr = kNoteDlgClient;
    auto form = shownNew(presets);
    EXPECT_TRUE(form->edRichViewText->LiveSpellingActive());
}

// A note of a project opens with only its subject selected: the project
// picker shows its name without a selection.
TEST_F(NoteDialogDb, OnlyTheSubjectIsSelectedWhenTheDialogShows)
{
    TKLNotePresets presets;
    presets.project_nr = kNoteDlgProject;
    presets.subject = QStringLiteral("Aufmaß");
    auto form = shownNew(presets, klobjProject);
    ASSERT_TRUE(form->Rows().project);
    const auto *project = form->findChild<QLineEdit *>(QStringLiteral("cbProject"));
    ASSERT_NE(project, nullptr);
    // An empty edit cannot have a selection, so without a name in the picker the loop below would
    // prove nothing about it.
    ASSERT_FALSE(project->text().isEmpty());
    // The search goes through all levels, so line edits nested inside other widgets are checked
    // too.
    for (const QLineEdit *edit : form->findChildren<QLineEdit *>())
        if (edit != form->edSubject)
            EXPECT_FALSE(edit->hasSelectedText()) << edit->objectName().toStdString();
    EXPECT_EQ(form->edSubject->selectedText(), QStringLiteral("Aufmaß"));
}

TEST_F(NoteDialogDb, PrintSavesFirst)
{
    TKLNotePresets presets;
    presets.client_nr = kNoteDlgClient;
    presets.subject = QStringLiteral("Druck");
    auto form = shownNew(presets);
    QString printedSubject;
    KLSinglePrintDialogOpener().set([&](QWidget *, report::TKLReportEngine &, const TKLPrintOptions &) {
        printedSubject = stored(kNoteDlgKey, "subject");
        return true;
    });
    ASSERT_TRUE(form->btnPrint->isEnabled());
    form->btnPrint->click();
    EXPECT_EQ(printedSubject, QStringLiteral("Druck"));   // written before the print asked for it
    EXPECT_FALSE(form->Note().HasChanged());
}

// The colour square in the middle of the combo entry's picture.
QRgb entrySquare(const TqvKLSQLComboBox &combo, const QString &key)
{
    const int index = KLSQLComboIndexOfKey(combo.Entries(), key);
    // Zero has no dominant colour, so a missing entry fails the colour checks as '-'.
    if (index < 0)
        return 0;
    const QImage image = combo.itemIcon(index).pixmap(16, 16).toImage();
    return image.isNull() ? 0 : image.pixel(7, 7);
}

// Every category of the combo shows its own colour, an inactive one among
// them; opening the list reads a category added meanwhile, with its colour.
TEST_F(NoteDialogDb, TheCategoryComboShowsEachCategorysColour)
{
    const QString insert = QStringLiteral("insert into notecategory (notecategory_nr, categoryname, color, active, "
                                          "lastchange) values (?, ?, ?, ?, :utcnow)");
    const QString blue = QStringLiteral("{7D000000-0000-4000-8000-0000000000F1}");
    const QString old = QStringLiteral("{7D000000-0000-4000-8000-0000000000F2}");
    const QString green = QStringLiteral("{7D000000-0000-4000-8000-0000000000F3}");
    // Stored colours have blue in the high byte and red in the low one: 0xFF0000 must appear blue
    // and 0x0000FF red.
    ASSERT_TRUE(KLDBExecSQLParams(insert, {blue, QStringLiteral("Angebot"), 0xFF0000, 1}, main));
    ASSERT_TRUE(KLDBExecSQLParams(insert, {old, QStringLiteral("Abgelegt"), 0x0000FF, 0}, main));
    TKLNotePresets presets;
    presets.client_nr = kNoteDlgClient;
    auto form = shownNew(presets);
    // A channel must lead both others by more than 100, which allows for shading. With 200, 60, 50
    // the answer is 'r'; with 200, 120, 50 it is '-', as 200 is not above 220.
    const auto dominant = [](QRgb rgb) {
        const int r = qRed(rgb), g = qGreen(rgb), b = qBlue(rgb);
        return r > g + 100 && r > b + 100 ? 'r' : g > r + 100 && g > b + 100 ? 'g' : b > r + 100 && b > g + 100 ? 'b' : '-';
    };
    EXPECT_EQ(dominant(entrySquare(*form->cbNoteCategory, blue)), 'b');
    EXPECT_EQ(dominant(entrySquare(*form->cbNoteCategory, old)), 'r') << "the inactive category has its own colour";
    EXPECT_TRUE(form->cbNoteCategory->itemIcon(0).isNull()) << "\"< Keine >\" has no square";
    // a category added while the dialog is open comes with the next opening of the list
    ASSERT_TRUE(KLDBExecSQLParams(insert, {green, QStringLiteral("Besuch"), 0x00FF00, 1}, main));
    // Shows that the list does not yet know the new row, so finding it afterwards is due to
    // showPopup.
    EXPECT_LT(KLSQLComboIndexOfKey(form->cbNoteCategory->Entries(), green), 0);
    form->cbNoteCategory->showPopup();
    EXPECT_EQ(dominant(entrySquare(*form->cbNoteCategory, green)), 'g');
    EXPECT_EQ(dominant(entrySquare(*form->cbNoteCategory, blue)), 'b') << "the squares follow the rows";
    form->cbNoteCategory->hidePopup();
    form->cbNoteCategory->setCurrentIndex(KLSQLComboIndexOfKey(form->cbNoteCategory->Entries(), green));
    saveScreenshot(*form, QStringLiteral("note-dialog-category"));
}

// "Leistungskategorien verwalten" shows only while the desktop answers the
// request: with the right and nobody listening it stays hidden; with a
// listener the click asks for the note categories on behalf of the dialog.
TEST_F(NoteDialogDb, TheCategoryButtonShowsOnlyWhileSomebodyAnswers)
{
    // The new grant replaces the one from SetUp, so viewing and creating are named again.
    KLGrantRightsForTest({noterights::View, noterights::Create, noterights::CategoryEdit});
    TKLNotePresets presets;
    presets.client_nr = kNoteDlgClient;
    ASSERT_FALSE(KLMainWindowRequests().AnswersCategoryManager());
    {
        auto form = shownNew(presets);
        EXPECT_FALSE(form->btnEditCategory->isVisible()) << "a command nobody answers is hidden";
    }
    QList<std::pair<int, QWidget *>> asked;
    // The lambda has no context object to end the connection and refers to a local list, so the
    // handle is kept for disconnecting by hand.
    const QMetaObject::Connection c = QObject::connect(
        &KLMainWindowRequests(), &MainWindowRequests::openCategoryManager,
        [&](int kind, QWidget *dialog) { asked.append({kind, dialog}); });
    auto form = shownNew(presets);
    const bool visible = form->btnEditCategory->isVisible();
    if (visible)
        mouseClick(form->btnEditCategory, form->btnEditCategory->rect().center());
    // Disconnected before the assertions, because a failing ASSERT returns at once and would leave
    // a listener pointing at a dead local.
    QObject::disconnect(c);
    ASSERT_TRUE(visible);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].first, int(klcmNoteCategories));
    EXPECT_EQ(asked[0].second, form.get());
}

} // namespace
} // namespace kl::test
