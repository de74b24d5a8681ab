// The note dialog's note on every test server: a note without client,
// project and task is not written; with a client and a subject it is, as
// typed, and the lists hear of it; a task note takes the task's client and
// project; the partner list reads the client's live contacts.

#include "notedialogrules.h"
#include "dbexec.h"
#include "kl_testfixturedb.h"
#include "kl_clock.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// The tests fill a note with KLNoteInitNew from presets, save it with KLNoteSave and read the
// `notes` row back through `column`, while `told` collects the broadcasts. Two further tests leave
// saving aside: one checks how a note's client and project are derived from its task or project,
// the other how category keys turn into coloured squares. NoteSaveDb supplies one chain of client,
// project and task, which those derivations walk upwards. All saved notes use the one key kNote,
// so a loop deletes that row before it saves again.
const QString kNoteUser = QStringLiteral("{76000000-0000-4000-8000-0000000000E1}");
const QString kClient = QStringLiteral("{7C000000-0000-4000-8000-0000000000E1}");
const QString kProject = QStringLiteral("{7B000000-0000-4000-8000-0000000000E1}");
const QString kTask = QStringLiteral("{7A000000-0000-4000-8000-0000000000E1}");
const QString kContact = QStringLiteral("{7E000000-0000-4000-8000-0000000000E1}");
const QString kGoneContact = QStringLiteral("{7E000000-0000-4000-8000-0000000000E2}");
const QString kNote = QStringLiteral("{79000000-0000-4000-8000-0000000000E1}");

// A client with a project, a task of it and two contacts (one cancelled), on 10.06.2026 12:00.
class NoteSaveDb : public PinnedFixtureDbTest {
protected:
    NoteSaveDb() : PinnedFixtureDbTest(QStringLiteral("NoteSaveDb"), localAt(2026, 6, 10, 12, 0)) {}

    // Parents are inserted before the rows that refer to them. The task row holds its project but
    // no client, so a task's client can be found only by way of the project.
    bool build() override
    {
        return buildFullSchema()
               && KLDBExecSQLParams(QStringLiteral("insert into clients (client_nr, clientname, clientid) values (?, ?, 1)"),
                                    {kClient, QStringLiteral("ACME")})
               && KLDBExecSQLParams(QStringLiteral("insert into projects (project_nr, client_nr, projectname) values (?, ?, ?)"),
                                    {kProject, kClient, QStringLiteral("Umbau")})
               && KLDBExecSQLParams(QStringLiteral("insert into todo (todo_nr, project_nr, text) values (?, ?, ?)"),
                                    {kTask, kProject, QStringLiteral("Planung")})
               && KLDBExecSQLParams(QStringLiteral("insert into contacts (contact_nr, client_nr, name, contacttype) values (?, ?, ?, 4)"),
                                    {kContact, kClient, QStringLiteral("Meier")})
               && KLDBExecSQLParams(QStringLiteral("insert into contacts (contact_nr, client_nr, name, contacttype, storniert) values (?, ?, ?, 4, ?)"),
                                    {kGoneContact, kClient, QStringLiteral("Alt"), QDateTime(QDate(2026, 1, 2), QTime(8, 0))});
    }

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // The base may have skipped or failed, and its return alone would not stop this function.
        // The sign-in and the callback wait until the database is ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kNoteUser, 2);
        // Each broadcast is kept as "type/state/KEY"; the key is upper-cased to match the
        // constants.
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &,
                                  const QString &key, TKLItemChangedState &state) {
            told << QStringLiteral("%1/%2/%3").arg(int(type)).arg(int(state)).arg(key.toUpper());
        });
    }

    void TearDown() override
    {
        // Cleared first because the callback holds a pointer to this fixture, which GoogleTest
        // destroys after each test.
        KLClearOnItemChanged();
        KLClearCurrentUser();
        PinnedFixtureDbTest::TearDown();
    }

    int notes()
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) from notes"), {}, false, main);
        return q->Fields(0).AsInteger();
    }
    QString column(const char *name)
    {
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select %1 from notes where note_nr = :k").arg(QLatin1String(name)), {{QStringLiteral("k"), kNote}},
            false, main);
        return q->Eof() ? QStringLiteral("<none>") : q->Fields(0).AsString();
    }

    // Broadcasts in order of arrival; an empty list shows that no list was told of anything.
    QStringList told;
};

// The subject is filled, so the missing owner is the reason for the refusal.
TEST_F(NoteSaveDb, ANoteWithoutOwnerIsNotWritten)
{
    TKLObjectNoteDB note(main);
    note.Clear();
    TKLNotePresets presets;
    presets.subject = QStringLiteral("Anruf");
    KLNoteInitNew(note.fields, kNote, klobjAll, presets);
    const TKLNoteSaveResult saved = KLNoteSave(note);
    EXPECT_FALSE(saved.ok);
    // `refused` tells a note that the rules turn away from one whose write failed; `ok` is false
    // in both.
    EXPECT_TRUE(saved.refused);
    EXPECT_EQ(notes(), 0);
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(NoteSaveDb, ANoteOfAClientWithASubjectIsWrittenAsTypedAndBroadcast)
{
    // Quotes, braces, a percent sign and, in the rich text, backslashes must reach the columns
    // unchanged.
    const QString subject = QStringLiteral("Rückruf 'dringend' {100%} \"x\"");
    const QString rtf = QStringLiteral("{\\rtf1\\ansi {\\b fett} normal}");
    TKLObjectNoteDB note(main);
    note.Clear();
    TKLNotePresets presets;
    presets.client_nr = kClient;
    presets.contact_nr = kContact;
    KLNoteInitNew(note.fields, kNote, klobjClient, presets);
    // Equality holds because the fixture pins the clock; with a running one the two readings could
    // differ.
    EXPECT_EQ(note.fields.datecreated, Now());   // the pinned 10.06.2026 12:00
    // The preset gives only the contact's key, so KLNoteInitNew has looked the name up. `contains`
    // leaves the exact form of the display name open.
    EXPECT_TRUE(note.fields.contactname.contains(QStringLiteral("Meier")));
    // The client alone is not enough. Once the subject is set below, the same note is accepted by
    // KLNoteSave.
    EXPECT_FALSE(KLNoteMaySave(note.fields));   // no subject yet
    note.fields.subject = subject;
    note.fields.Text = rtf;

    const TKLNoteSaveResult saved = KLNoteSave(note);

    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(column("subject"), subject);
    EXPECT_EQ(column("Text"), rtf);
    EXPECT_EQ(column("client_nr").toUpper(), kClient);
    EXPECT_EQ(column("creator_nr").toUpper(), kNoteUser);
    // A new note has its creator as last changer too; both are the user signed in by SetUp.
    EXPECT_EQ(column("lastchangeby_nr").toUpper(), kNoteUser);
    EXPECT_FALSE(note.HasChanged());
    // One broadcast for the note itself; its client is not announced.
    EXPECT_EQ(told, QStringList{QStringLiteral("%1/%2/%3").arg(int(klitNote)).arg(int(klicsUpdateAndKeepSelection)).arg(kNote)});

    // A second object reads the row, so the texts are checked through the object's own reading as
    // well as through plain SQL.
    TKLObjectNoteDB back(main);
    ASSERT_EQ(back.ReadFromDB(kNote), 0);
    EXPECT_EQ(back.fields.Text, rtf);
    EXPECT_EQ(back.fields.subject, subject);
}

// The rich text is optional: a client and a subject are enough to write the note.
TEST_F(NoteSaveDb, AClientNoteIsWrittenWithWhatItHolds)
{
    struct Case {
        const char *what;
        QString text;
    };
    const QList<Case> cases = {
        {"a subject only", QString()},
        {"a subject and rich text", QStringLiteral("{\\rtf1\\ansi {\\b wichtig}}")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("delete from notes where note_nr = ?"), {kNote}));
        TKLObjectNoteDB note(main);
        note.Clear();
        TKLNotePresets presets;
        presets.client_nr = kClient;
        presets.subject = QStringLiteral("Anruf");
        presets.date = DateOf(Now());   // as "Speichern && &Neu" gives it: the day at 00:00
        KLNoteInitNew(note.fields, kNote, klobjClient, presets);
        note.fields.Text = c.text;
        ASSERT_TRUE(KLNoteSave(note).ok);
        EXPECT_EQ(column("subject"), QStringLiteral("Anruf"));
        EXPECT_EQ(column("Text"), c.text);
        // no project, task or category: the none key
        EXPECT_EQ(column("project_nr"), QStringLiteral("{11111111-1111-1111-1111-111111111111}"));
        EXPECT_EQ(column("todo_nr"), QStringLiteral("{11111111-1111-1111-1111-111111111111}"));
    }
}

// KLNoteTakeOwners fills in what the kind of note implies. The notes here exist only in memory and
// are not saved.
TEST_F(NoteSaveDb, TheOwnersFollowTheTaskAndTheProject)
{
    struct Case {
        const char *what;
        TqvKLTreeNotesObject kind;
        QString client, project, task;
        QString expectedClient, expectedProject;
    };
    // For the task the path is kTask to kProject to kClient. The last row has a project whose
    // client could be found, but for klobjAll the client stays empty.
    const QList<Case> cases = {
        {"a task note takes the task's client and project", klobjTodo, {}, {}, kTask, kClient, kProject},
        {"a project note without client takes the project's", klobjProject, {}, kProject, {}, kClient, kProject},
        {"a note of any owner keeps what it has", klobjAll, {}, kProject, {}, {}, kProject},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TKLNoteData n;
        n.client_nr = c.client;
        n.project_nr = c.project;
        n.todo_nr = c.task;
        KLNoteTakeOwners(n, c.kind, main);
        EXPECT_EQ(n.client_nr.toUpper(), c.expectedClient);
        EXPECT_EQ(n.project_nr.toUpper(), c.expectedProject);
        // the partner list is the client's, found through the project or the task
        TKLNoteData asStored;
        // Built again from the case's input, since `n` has had its owners filled in by now.
        // KLNoteContactClient must find the client by itself, also in the third case, where `n`
        // got none.
        asStored.client_nr = c.client;
        asStored.project_nr = c.project;
        asStored.todo_nr = c.task;
        EXPECT_EQ(KLNoteContactClient(asStored, main).toUpper(), kClient);
    }
    // Both contacts belong to kClient, but "Alt" has a date in `storniert`, so the list holds
    // "Meier" alone.
    const auto q = KLDBOpenSQLParams(KLNoteContactsSQL(), {{QStringLiteral("p_client"), kClient}}, false, main);
    QStringList names;
    for (; !q->Eof(); q->Next())
        names << q->FieldByName(QStringLiteral("name")).AsString();
    EXPECT_EQ(names, QStringList{QStringLiteral("Meier")});
    // The rows do not matter here; opening the query shows that the server accepts its SQL.
    EXPECT_NO_THROW(KLDBOpenSQLParams(KLNoteCategorySQL(), {}, false, main));
}

// The combo's squares: in the order of the keys given, each in its
// category's colour (also an inactive one's, and a colour stored as a
// negative number), the default colour for a key that is not there.
TEST_F(NoteSaveDb, TheCategorySquaresFollowTheKeysAndTheirColours)
{
    const QString red = QStringLiteral("{7D000000-0000-4000-8000-0000000000E1}");
    const QString old = QStringLiteral("{7D000000-0000-4000-8000-0000000000E2}");
    const QString system = QStringLiteral("{7D000000-0000-4000-8000-0000000000E3}");
    // The four question marks take the four values given with each call; `:utcnow` is not among
    // them and needs no value from the caller.
    const QString insert = QStringLiteral("insert into notecategory (notecategory_nr, categoryname, color, active, "
                                          "lastchange) values (?, ?, ?, ?, :utcnow)");
    ASSERT_TRUE(KLDBExecSQLParams(insert, {red, QStringLiteral("Rot"), 0x0000FF, 1}, main));
    ASSERT_TRUE(KLDBExecSQLParams(insert, {old, QStringLiteral("Alt"), 0x00FF00, 0}, main));
    // The cast makes the colour negative: 0xFF000005 as a signed 32-bit number is -16777211. It
    // has to come back as the same bit pattern below.
    ASSERT_TRUE(KLDBExecSQLParams(insert, {system, QStringLiteral("System"), qint32(0xFF000005), 1}, main));
    const QString missing = QStringLiteral("{7D000000-0000-4000-8000-0000000000EF}");
    // The order asked for differs from the order of the inserts, so squares in table order would
    // fail. The lower-case key tests the comparison of keys.
    const TKLCategoryImageList images = KLNoteCategoryImagesFor({old, red.toLower(), missing, system});
    // The unknown key keeps its place with a default square. If it were dropped, the squares after
    // it would no longer line up with their keys.
    ASSERT_EQ(images.size(), 4);
    EXPECT_EQ(images[0].key, old);
    EXPECT_EQ(images[0].color, TColor(0x00FF00));
    EXPECT_EQ(images[1].color, TColor(0x0000FF)) << "keys are compared without regard to case";
    EXPECT_EQ(images[2].color, KLColorDefault);
    EXPECT_FALSE(images[2].gradient);
    EXPECT_EQ(images[3].color, TColor(0xFF000005));
    // No keys give no squares, not a single default one.
    EXPECT_TRUE(KLNoteCategoryImagesFor({}).isEmpty());
}

} // namespace
} // namespace kl::test
