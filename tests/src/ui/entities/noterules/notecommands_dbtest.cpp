// The writes of the notes list's commands on every test server: moving notes
// to another day, category or project (only rows whose value differs
// change; a project of another client takes the note to that client), a
// refused write that leaves its note and lets the others go on, cancelling
// a note, and the contacts and categories the menus offer.

#include "notecommands.h"

#include "kl_qstringprint.h"
#include "kl_refusingtrigger.h"
#include "kl_testfixturedb.h"
#include "kladquery.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {

// The kind is one digit and the running number is padded with zeros to twelve: nKey(3, 2) gives
// {95B30000-0000-4000-8000-000000000002}. A kind of two digits would make the GUID's first group
// nine characters long instead of eight.
QString nKey(int kind, int n)
{
    // The zeros after the kind come in through %2, because QString would read %10 as place marker
    // 10 if they stood directly behind %1.
    return QStringLiteral("{95B%1%2-0000-4000-8000-%3}")
        .arg(kind)
        .arg(QStringLiteral("0000"))
        .arg(n, 12, 10, QLatin1Char('0'));
}
const QString kNone = QString::fromUtf16(KLNoteNoneKey);
const QString kDora = nKey(0, 1);
const QString kAlpha = nKey(1, 1);   // contacts: one inactive, one cancelled
const QString kBeta = nKey(1, 2);    // contacts: Frau Anna Albers, Herr Bernd Bach
const QString kWartung = nKey(2, 1); // of Alpha
const QString kSupport = nKey(2, 2); // of Beta
const QString kRot = nKey(3, 1);
const QString kBlau = nKey(3, 2);
const QString kAlt = nKey(3, 3);     // inactive
// build() inserts no task row under this key; note 4 just carries it, which is enough to see
// whether a move keeps the task.
const QString kTask = nKey(4, 1);
QString note(int n) { return nKey(5, n); }

// On Thu 14.03.2024 12:00, Dora signed in. The notes, all Dora's, of Alpha,
// "Wartung":
//   1 12.03.2024 08:00 Rot     2 12.03.2024 10:00 Rot
//   3 13.03.2024 09:30 Blau    4 13.03.2024 11:00 none, on the task
class NoteCommandsDb : public PinnedFixtureDbTest {
protected:
    NoteCommandsDb() : PinnedFixtureDbTest(QStringLiteral("NoteCommandsDb"), localAt(2024, 3, 14, 12, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kDora, 2);
        notifier->messages.clear();
    }

    // Fills the new schema from the top down: user, clients, contacts, projects, categories, and
    // last the notes, whose rows carry the keys of the others. Returns false if the schema could
    // not be built or a failure was recorded on the way.
    bool build() override
    {
        if (!buildFullSchema())
            return false;
        exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, loginmode, accessmode, "
                            "securitylevel) values (?, 'DORA', 'Dora', 'Decker', 1, 0, 0, 2)"),
             {kDora});
        const QString client = QStringLiteral("insert into clients (client_nr, clientname, clientid, securitylevel, "
                                              "active, color, currency_lcid, lastchange) values (?, ?, ?, 0, 1, 0, "
                                              "1031, :utcnow)");
        exec(client, {kAlpha, QStringLiteral("Alpha GmbH"), 101});
        exec(client, {kBeta, QStringLiteral("Beta AG"), 102});
        const QString contact = QStringLiteral(
            "insert into contacts (contact_nr, client_nr, name, firstname, salutation, title, description, contacttype, "
            "active, imported, creator_nr, date_created, lastchange) values (?, ?, ?, ?, ?, '', '', 4, ?, 0, ?, "
            ":utcnow, :utcnow)");
        exec(contact, {nKey(6, 1), kAlpha, QStringLiteral("Inaktiv"), QStringLiteral("Ina"), 3, 0, kDora});
        exec(contact, {nKey(6, 2), kAlpha, QStringLiteral("Storniert"), QStringLiteral("Sven"), 2, 1, kDora});
        // Sven stays active = 1 and is ruled out by storniert alone, while Ina is ruled out by
        // active = 0 alone. An empty contact menu for Alpha therefore needs both conditions to be
        // checked.
        exec(QStringLiteral("update contacts set storniert = :now where contact_nr = ?"), {nKey(6, 2)});
        // Bach goes in before Albers, so the order the menu test expects, Albers first, does not
        // repeat the order of insertion.
        exec(contact, {nKey(6, 3), kBeta, QStringLiteral("Bach"), QStringLiteral("Bernd"), 2, 1, kDora});
        exec(contact, {nKey(6, 4), kBeta, QStringLiteral("Albers"), QStringLiteral("Anna"), 3, 1, kDora});
        // Each project gets its own key as parent_project_nr too. Its client_nr is what a move
        // onto the project has to bring to the note: Beta for Support, Alpha for Wartung.
        const QString project = QStringLiteral(
            "insert into projects (project_nr, parent_project_nr, client_nr, projectname, projectnumber, state, "
            "accountmode, timeaccount, billingunit, priceperbillingunit, flatrateprice, getpricefrom, securitylevel, "
            "subprojectorder, minutesneeded, minutesestimated, projecttype_nr, user_nr, lastchange) values (?, ?, ?, ?, "
            "?, 0, 2, 1, 15, 95, 0, 1, 0, 1, 0, 0, ?, ?, :utcnow)");
        exec(project, {kWartung, kWartung, kAlpha, QStringLiteral("Wartung"), QStringLiteral("P-1"), kNone, kDora});
        exec(project, {kSupport, kSupport, kBeta, QStringLiteral("Support"), QStringLiteral("P-2"), kNone, kDora});
        const QString category = QStringLiteral(
            "insert into notecategory (notecategory_nr, categoryname, color, active) values (?, ?, ?, ?)");
        exec(category, {kRot, QStringLiteral("Rot"), 0x0000FF, 1});
        // active is null, not 1. The menu test expects Blau among the active categories, so null
        // has to count as active and only Alt's 0 as inactive.
        exec(category, {kBlau, QStringLiteral("Blau"), 0xFF0000, QVariant()});
        exec(category, {kAlt, QStringLiteral("Alt"), 0, 0});
        addNotes();
        return !HasFailure();
    }

    void addNotes()
    {
        const auto add = [&](int n, const QDateTime &at, const QString &category_nr, const QString &todo_nr) {
            exec(QStringLiteral("insert into notes (note_nr, creator_nr, client_nr, project_nr, todo_nr, notecategory_nr, "
                                "contactname, subject, text, date_created, lastchange) values (?, ?, ?, ?, ?, ?, '', ?, "
                                "'', ?, ?)"),
                 {note(n), kDora, kAlpha, kWartung, todo_nr, category_nr, QStringLiteral("Notiz %1").arg(n), at,
                  localAt(2024, 1, 1)});
        };
        add(1, localAt(2024, 3, 12, 8, 0), kRot, kNone);
        add(2, localAt(2024, 3, 12, 10, 0), kRot, kNone);
        add(3, localAt(2024, 3, 13, 9, 30), kBlau, kNone);
        add(4, localAt(2024, 3, 13, 11, 0), kNone, kTask);
    }

    // The four notes as the fixture left them.
    void restoreFixture()
    {
        // The old rows have to go first, since addNotes() inserts the same four keys again.
        exec(QStringLiteral("delete from notes where note_nr in (?, ?, ?, ?)"), {note(1), note(2), note(3), note(4)});
        addNotes();
        // HasFailure() covers the whole test so far, so an expectation that failed in an earlier
        // case also stops the test here.
        ASSERT_FALSE(HasFailure());
    }

    // A note's row as "client project task category dd.mm. hh:mm changed|unchanged".
    QString row(int n)
    {
        TKLBoundValues values{{QStringLiteral("p_note"), note(n)}};
        auto q = KLDBOpenSQLParams(QStringLiteral("select client_nr, project_nr, todo_nr, notecategory_nr, date_created, "
                                                  "lastchange, storniert from notes where note_nr = :p_note"),
                                   values, false, main);
        q->First();
        // Letter case is ignored, so the spelling in which a server gives a key back does not
        // matter. A key that is not in the list comes back as it is and shows in the failure text.
        const auto name = [](const QString &key) {
            for (const auto &[k, text] : std::initializer_list<std::pair<QString, const char *>>{
                     {kAlpha, "Alpha"}, {kBeta, "Beta"}, {kWartung, "Wartung"}, {kSupport, "Support"},
                     {kRot, "Rot"}, {kBlau, "Blau"}, {kNone, "-"}, {kTask, "Aufgabe"}})
                if (key.compare(k, Qt::CaseInsensitive) == 0)
                    return QString::fromLatin1(text);
            return key;
        };
        const QDateTime created = q->FieldByName(QStringLiteral("date_created")).AsDateTime().toQDateTime();
        // Just year and month are compared: 01.01.2024 from addNotes() reads as unchanged, the
        // pinned 14.03.2024 as changed.
        const bool changed = q->FieldByName(QStringLiteral("lastchange")).AsDateTime().toQDateTime().date().year() != 2024
                             || q->FieldByName(QStringLiteral("lastchange")).AsDateTime().toQDateTime().date().month() != 1;
        QString text = QStringList{name(q->FieldByName(QStringLiteral("client_nr")).AsString()),
                                   name(q->FieldByName(QStringLiteral("project_nr")).AsString()),
                                   name(q->FieldByName(QStringLiteral("todo_nr")).AsString()),
                                   name(q->FieldByName(QStringLiteral("notecategory_nr")).AsString()),
                                   created.toString(QStringLiteral("dd.MM. HH:mm")),
                                   changed ? QStringLiteral("geändert") : QStringLiteral("unverändert")}
                           .join(u' ');
        // The word goes behind the change mark, so a row that ends in "unverändert" is neither
        // rewritten nor cancelled.
        if (!q->FieldByName(QStringLiteral("storniert")).IsNull())
            text += QStringLiteral(" storniert");
        return text;
    }

    // Sets or removes a trigger by which the server refuses matching writes, then closes and
    // reopens main so that the next statements run on a new connection. A failed assert leaves
    // only this function, which is why the callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void refuseWrites(const TRefusingTrigger &trigger, bool on)
    {
        const QString error = SetRefusingTrigger(db(), server(), trigger, on);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        main->Close();
        ASSERT_NO_THROW(main->Open());
    }
};

// Each case lists all four rows, so a write to a note outside the move would show too. Moving
// notes 2 and 3 to 12.03. 08:00 shows the day rule: note 2 is on that day already and keeps its
// 10:00 and its last change, while note 3 takes over day and time.
TEST_F(NoteCommandsDb, AMoveChangesOnlyTheRowsWhoseValueDiffers)
{
    const struct {
        const char *what;
        TKLNoteMove move;
        QStringList notes;
        QStringList rows;    // notes 1 to 4 afterwards
    } cases[] = {
        {"onto their own day: the times stay",
         {TKLNoteMoveKind::Day, {}, TDateTime::fromQDateTime(localAt(2024, 3, 12, 8, 0))},
         {note(1), note(2)},
         {u"Alpha Wartung - Rot 12.03. 08:00 unverändert"_s, u"Alpha Wartung - Rot 12.03. 10:00 unverändert"_s,
          u"Alpha Wartung - Blau 13.03. 09:30 unverändert"_s, u"Alpha Wartung Aufgabe - 13.03. 11:00 unverändert"_s}},
        {"onto another day: the group's time stamp",
         {TKLNoteMoveKind::Day, {}, TDateTime::fromQDateTime(localAt(2024, 3, 12, 8, 0))},
         {note(2), note(3)},
         {u"Alpha Wartung - Rot 12.03. 08:00 unverändert"_s, u"Alpha Wartung - Rot 12.03. 10:00 unverändert"_s,
          u"Alpha Wartung - Blau 12.03. 08:00 geändert"_s, u"Alpha Wartung Aufgabe - 13.03. 11:00 unverändert"_s}},
        {"onto a category",
         {TKLNoteMoveKind::Category, kBlau, 0},
         {note(1), note(3), note(4)},
         {u"Alpha Wartung - Blau 12.03. 08:00 geändert"_s, u"Alpha Wartung - Rot 12.03. 10:00 unverändert"_s,
          u"Alpha Wartung - Blau 13.03. 09:30 unverändert"_s, u"Alpha Wartung Aufgabe Blau 13.03. 11:00 geändert"_s}},
        {"onto another client's project: that client, the task kept",
         {TKLNoteMoveKind::Project, kSupport, 0},
         {note(3), note(4)},
         {u"Alpha Wartung - Rot 12.03. 08:00 unverändert"_s, u"Alpha Wartung - Rot 12.03. 10:00 unverändert"_s,
          u"Beta Support - Blau 13.03. 09:30 geändert"_s, u"Beta Support Aufgabe - 13.03. 11:00 geändert"_s}},
        {"onto their own project",
         {TKLNoteMoveKind::Project, kWartung, 0},
         {note(1)},
         {u"Alpha Wartung - Rot 12.03. 08:00 unverändert"_s, u"Alpha Wartung - Rot 12.03. 10:00 unverändert"_s,
          u"Alpha Wartung - Blau 13.03. 09:30 unverändert"_s, u"Alpha Wartung Aufgabe - 13.03. 11:00 unverändert"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(restoreFixture());
        // The result names the notes that are at the target afterwards, not the rows written: in
        // the first case notes 1 and 2 are returned though neither row changes.
        EXPECT_EQ(KLNotesExecuteMove(c.move, c.notes), c.notes);
        EXPECT_EQ((QStringList{row(1), row(2), row(3), row(4)}), c.rows);
    }
}

TEST_F(NoteCommandsDb, ARefusedWriteLeavesItsNoteAndTheOthersGoOn)
{
    const TRefusingTrigger refuse{QStringLiteral("kl_refuse_note2"), QStringLiteral("notes"), QStringLiteral("update"),
                                  QStringLiteral("new.note_nr = '%1'").arg(note(2))};
    ASSERT_NO_FATAL_FAILURE(refuseWrites(refuse, true));
    // Note 2 is absent from the result, but note 3 behind it is there, so the refusal does not end
    // the move. Note 3 is Blau already and still counts as done.
    EXPECT_EQ(KLNotesExecuteMove({TKLNoteMoveKind::Category, kBlau, 0}, {note(1), note(2), note(3)}, false),
              (QStringList{note(1), note(3)}));
    EXPECT_EQ(row(1), u"Alpha Wartung - Blau 12.03. 08:00 geändert"_s);
    EXPECT_EQ(row(2), u"Alpha Wartung - Rot 12.03. 10:00 unverändert"_s);
    // A trigger belongs to the database and outlives the connection, so the test takes it away
    // itself.
    ASSERT_NO_FATAL_FAILURE(refuseWrites(refuse, false));
}

TEST_F(NoteCommandsDb, KeysThatAreNoGuidWriteNothing)
{
    // Put into a statement as plain text, this would close the quoted key and add a condition that
    // is true for each row. That is why all four notes are looked at below, not just note 1.
    const QString bad = QStringLiteral("x' or '1'='1");
    EXPECT_TRUE(KLNotesExecuteMove({TKLNoteMoveKind::Category, bad, 0}, {note(1)}, false).isEmpty());
    EXPECT_TRUE(KLNotesExecuteMove({TKLNoteMoveKind::Project, kSupport, 0}, {bad}, false).isEmpty());
    // The none key is normal in a row without task or category, but as the target project of a
    // move it has to be turned down like a malformed key.
    EXPECT_TRUE(KLNotesExecuteMove({TKLNoteMoveKind::Project, kNone, 0}, {note(1)}, false).isEmpty());
    EXPECT_FALSE(KLNotesDeleteInDB(bad));
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(row(n).endsWith(u"unverändert"_s)) << row(n).toStdString();
}

// Deleting keeps the row: it sets storniert and a new lastchange and leaves client, project,
// category and time as they were. Note 2 is the neighbour that must not be touched.
TEST_F(NoteCommandsDb, DeletingCancelsOnlyThatNote)
{
    EXPECT_TRUE(KLNotesDeleteInDB(note(3)));
    EXPECT_EQ(row(3), u"Alpha Wartung - Blau 13.03. 09:30 geändert storniert"_s);
    EXPECT_EQ(row(2), u"Alpha Wartung - Rot 12.03. 10:00 unverändert"_s);
}

// The cases run on the same note without a reset, so their order matters: the third is refused and
// has to find the subject the second one stored.
TEST_F(NoteCommandsDb, TheSubjectInPlaceStoresItsFirstLine)
{
    const auto subject = [&](int n) {
        TKLBoundValues values{{QStringLiteral("p_note"), note(n)}};
        auto q = KLDBOpenSQLParams(QStringLiteral("select subject from notes where note_nr = :p_note"), values, false,
                                   main);
        q->First();
        return q->FieldByName(QStringLiteral("subject")).AsString();
    };
    // Both kinds of line end cut the text, and no carriage return may stay behind. Quote, percent
    // sign, backslash and underscore have to come back unchanged. A text whose first line is empty
    // is refused, even if a second line follows.
    const struct {
        QString text;
        bool stored;
        QString subject;
    } cases[] = {
        {u"Rückruf O'Neil\nzweite Zeile"_s, true, u"Rückruf O'Neil"_s},
        {u"50% \\' _x\r\nmehr"_s, true, u"50% \\' _x"_s},
        {u"\nnur die zweite"_s, false, u"50% \\' _x"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(KLNotesUpdateSubject(note(1), c.text), c.stored);
        EXPECT_EQ(subject(1), c.subject);
    }
    EXPECT_FALSE(KLNotesUpdateSubject(u"kein Schlüssel"_s, u"x"_s));
    EXPECT_EQ(subject(2), u"Notiz 2"_s);
}

TEST_F(NoteCommandsDb, TheMenusOfferActiveContactsAndTheCategories)
{
    EXPECT_TRUE(KLNotesClientContactNames(kAlpha).isEmpty());
    EXPECT_EQ(KLNotesClientContactNames(kBeta), (QStringList{u"A. Albers"_s, u"B. Bach"_s}));
    EXPECT_TRUE(KLNotesClientContactNames(QStringLiteral("kein Schlüssel")).isEmpty());
    const auto names = [](const std::vector<TKLNoteCategoryItem> &items) {
        QStringList out;
        for (const TKLNoteCategoryItem &c : items)
            out << c.categoryname;
        return out;
    };
    // The pattern keeps just the fixture's three names, so further categories in the table would
    // not upset the comparison. Rot, Blau, Alt was the order of insertion, so the alphabetical
    // order has to come from the reading.
    EXPECT_EQ(names(KLNotesReadCategories(false)).filter(QRegularExpression(u"^(Alt|Blau|Rot)$"_s)),
              (QStringList{u"Alt"_s, u"Blau"_s, u"Rot"_s}));
    EXPECT_EQ(names(KLNotesReadCategories(true)).filter(QRegularExpression(u"^(Alt|Blau|Rot)$"_s)),
              (QStringList{u"Blau"_s, u"Rot"_s}));
}

} // namespace
} // namespace kl::test
