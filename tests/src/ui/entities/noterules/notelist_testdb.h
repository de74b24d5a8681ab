/*
 * Fills a small database and reads it back through the notes list's own statement builder and row
 * reader. build() supplies the schema and the rows, and SetUp() then signs Dora in and grants her
 * the rights. A test takes the filter from allNotes(), changes the fields it is about and hands it
 * to rowsOf() for the statement's order or to subjectsOf() for a sorted list of subjects. Inserted
 * rows and expectations share the key constants, so changing a note here changes the results that
 * tests expect.
 */
#pragma once
// A new database on Thu 14.03.2024 12:00 for the notes list, with Dora
// (signed in) and Emil, two clients of the same name "Alpha GmbH" (101,
// main project "Montage" with the subproject "Service"; 102 without
// projects) and "Beta AG" (103, main project "Neubau", which has no notes,
// with the subproject "Technik"), the categories "Angebot" (blue) and
// "Wichtig" (green), and these notes:
//   N1 Dora, Angebot, 12.03.2024 08:00, Montage, "Anruf O'Neil" / "Rückruf erbeten", contact "Herr Meier"
//   N2 Dora, none-category, 12.03.2024 10:00, Montage, "50% Rabatt" / "Code \' drin"
//   N3 Emil, Wichtig, 13.03.2024 09:00, Service, "500 Stück" / "Lieferung"
//   N4 Emil, Angebot, 13.03.2024 11:00, Technik, "a_b" / "Plan"
//   N5 Dora, Wichtig, 14.03.2023 09:00, the second Alpha GmbH without project, "axb" / no text
//   N6 Dora, cancelled
//   N7 Dora, Angebot, 11.03.2024, Montage, on a task "Abnahme"

#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "notelistnodes.h"
#include "notelistquery.h"
#include "notelisttypes.h"

#include <gtest/gtest.h>

namespace kl::test {

// Builds a GUID from a kind and a running number padded to twelve digits: nlKey(5, 3) gives
// {95B50000-0000-4000-8000-000000000003}. The kind must be a single digit, or the first block
// grows beyond eight characters and the text is no GUID any more. Each table below has its own
// kind, so equal numbers do not collide.
inline QString nlKey(int kind, int n)
{
    return QStringLiteral("{95B") + QString::number(kind) + QStringLiteral("0000-0000-4000-8000-")
           + QStringLiteral("%1}").arg(n, 12, 10, QLatin1Char('0'));
}
// Stands for "none" in several columns: the category of N2, the project of N5 and the type of the
// projects.
inline const QString kNlNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
inline const QString kNlDora = nlKey(0, 1);
inline const QString kNlEmil = nlKey(0, 2);
inline const QString kNlAlpha1 = nlKey(1, 1);
inline const QString kNlAlpha2 = nlKey(1, 2);
inline const QString kNlBeta = nlKey(1, 3);
inline const QString kNlMontage = nlKey(2, 1);
inline const QString kNlService = nlKey(2, 2);
inline const QString kNlNeubau = nlKey(2, 3);
inline const QString kNlTechnik = nlKey(2, 4);
inline const QString kNlAngebot = nlKey(3, 1);
inline const QString kNlWichtig = nlKey(3, 2);
inline const QString kNlTask = nlKey(4, 1);
inline QString kNlNote(int n) { return nlKey(5, n); }

// The note rights, with every note of the company visible.
inline void KLGrantNoteListRights()
{
    namespace r = noterights;
    KLGrantRightsForTest({r::Create, r::Edit, r::Delete, r::View, r::VisibleAll});
}

class NoteListDbTest : public PinnedFixtureDbTest {
protected:
    // The pinned time decides what relative date filters find: "this month" is March 2024, which
    // covers N1 to N4 but not N5.
    NoteListDbTest() : PinnedFixtureDbTest(QStringLiteral("NoteListDbTest"), localAt(2024, 3, 14, 12, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or fatal failure in the base only leaves the base's SetUp(), so it has to be
        // asked for here before the steps that need a working database.
        if (IsSkipped() || HasFatalFailure())
            return;
        KLSetSingleUser(false);
        signInAs(kNlDora, 2);
        KLGrantNoteListRights();
        // Comes last, so that messages raised during the set-up are not taken for those of a test.
        notifier->messages.clear();
    }

    // Inserts referenced rows before the rows that name them: users and clients, then projects,
    // categories and the task, then the notes.
    bool build() override
    {
        if (!buildFullSchema())
            return false;
        const QString user = QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, "
                                            "loginmode, accessmode, securitylevel) values (?, ?, ?, ?, 1, 0, 0, 2)");
        exec(user, {kNlDora, QStringLiteral("DORA"), QStringLiteral("Dora"), QStringLiteral("Decker")});
        exec(user, {kNlEmil, QStringLiteral("EMIL"), QStringLiteral("Emil"), QStringLiteral("Ebert")});
        // :utcnow has no entry in the value lists. Each list matches the question marks alone, in
        // their order: four here, eight for a project.
        const QString client = QStringLiteral("insert into clients (client_nr, clientname, clientid, securitylevel, "
                                              "active, color, currency_lcid, lastchange) values (?, ?, ?, 0, 1, ?, "
                                              "1031, :utcnow)");
        exec(client, {kNlAlpha1, QStringLiteral("Alpha GmbH"), 101, 0x00FF00});
        exec(client, {kNlAlpha2, QStringLiteral("Alpha GmbH"), 102, 0});
        exec(client, {kNlBeta, QStringLiteral("Beta AG"), 103, 0});
        const QString project = QStringLiteral(
            "insert into projects (project_nr, parent_project_nr, client_nr, projectname, projectnumber, state, "
            "accountmode, timeaccount, billingunit, priceperbillingunit, flatrateprice, getpricefrom, securitylevel, "
            "subprojectorder, minutesneeded, minutesestimated, projecttype_nr, user_nr, lastchange) values (?, ?, ?, ?, "
            "?, 0, 2, 1, 15, 95, 0, 1, 0, ?, 0, 0, ?, ?, :utcnow)");
        // A main project names itself as its parent, while a subproject names the main project.
        // Neubau and Technik thus share one parent key, and a search by main project Neubau
        // reaches N4 on Technik.
        exec(project, {kNlMontage, kNlMontage, kNlAlpha1, QStringLiteral("Montage"), QStringLiteral("P-1"), 1, kNlNone,
                       kNlDora});
        exec(project, {kNlService, kNlMontage, kNlAlpha1, QStringLiteral("Service"), QStringLiteral("P-1.1"), 1,
                       kNlNone, kNlDora});
        exec(project, {kNlNeubau, kNlNeubau, kNlBeta, QStringLiteral("Neubau"), QStringLiteral("P-2"), 1, kNlNone,
                       kNlDora});
        exec(project, {kNlTechnik, kNlNeubau, kNlBeta, QStringLiteral("Technik"), QStringLiteral("P-2.1"), 1, kNlNone,
                       kNlDora});
        const QString category = QStringLiteral("insert into notecategory (notecategory_nr, categoryname, color, "
                                                "active, lastchange) values (?, ?, ?, 1, :utcnow)");
        exec(category, {kNlAngebot, QStringLiteral("Angebot"), 0xFF0000});
        exec(category, {kNlWichtig, QStringLiteral("Wichtig"), 0x00FF00});
        exec(QStringLiteral("insert into todo (todo_nr, project_nr, user_nr, text, lastchange) values (?, ?, ?, "
                            "'Abnahme', :utcnow)"),
             {kNlTask, kNlMontage, kNlDora});
        // The parameters follow the reading order of the calls, not the order of the columns, so
        // the value list rearranges them. Each note starts without a task through :emptyguid.
        const auto note = [&](int n, const QString &creator, const QString &cat, const QDateTime &created,
                              const QString &client_nr, const QString &project_nr, const QString &subject,
                              const QString &text, const QString &contact) {
            exec(QStringLiteral("insert into notes (note_nr, client_nr, project_nr, todo_nr, notecategory_nr, "
                                "creator_nr, subject, text, contactname, date_created, lastchange) values (?, ?, ?, "
                                ":emptyguid, ?, ?, ?, ?, ?, ?, :utcnow)"),
                 {kNlNote(n), client_nr, project_nr, cat, creator, subject, text, contact, created});
        };
        note(1, kNlDora, kNlAngebot, localAt(2024, 3, 12, 8, 0), kNlAlpha1, kNlMontage, QStringLiteral("Anruf O'Neil"),
             QStringLiteral("Rückruf erbeten"), QStringLiteral("Herr Meier"));
        // The C++ literal stores a backslash followed by a quote, two characters that a search
        // must find as they stand. The subject pairs with N3: "50%" as an unescaped pattern would
        // match "500 Stück" too.
        note(2, kNlDora, kNlNone, localAt(2024, 3, 12, 10, 0), kNlAlpha1, kNlMontage, QStringLiteral("50% Rabatt"),
             QStringLiteral("Code \\' drin"), QString());
        note(3, kNlEmil, kNlWichtig, localAt(2024, 3, 13, 9, 0), kNlAlpha1, kNlService, QStringLiteral("500 Stück"),
             QStringLiteral("Lieferung"), QString());
        note(4, kNlEmil, kNlAngebot, localAt(2024, 3, 13, 11, 0), kNlBeta, kNlTechnik, QStringLiteral("a_b"),
             QStringLiteral("Plan"), QString());
        // Differs from "a_b" only where an unescaped underscore would match any character. Its
        // date is the pinned day one year earlier, so grouping by month has to tell März 2023 from
        // März 2024.
        note(5, kNlDora, kNlWichtig, localAt(2023, 3, 14, 9, 0), kNlAlpha2, kNlNone, QStringLiteral("axb"), QString(),
             QString());
        // Shares creator, category, client, project and day with N1, so only the cancellation set
        // below keeps it out of the list.
        note(6, kNlDora, kNlAngebot, localAt(2024, 3, 12, 9, 0), kNlAlpha1, kNlMontage, QStringLiteral("storniert"),
             QString(), QString());
        exec(QStringLiteral("update notes set storniert = :now where note_nr = ?"), {kNlNote(6)});
        // Belongs to Alpha GmbH and to this month like N1 to N3, so it is the task set below that
        // keeps it out until task notes are asked for.
        note(7, kNlDora, kNlAngebot, localAt(2024, 3, 11, 9, 0), kNlAlpha1, kNlMontage, QStringLiteral("Abnahme"),
             QString(), QString());
        exec(QStringLiteral("update notes set todo_nr = ? where note_nr = ?"), {kNlTask, kNlNote(7)});
        // The inserts are not checked one by one; any failure recorded so far makes the build
        // count as failed.
        return !HasFailure();
    }

    // Dora, who sees every note.
    static TKLNoteListSession dora()
    {
        // Starts from the current session and then fixes the values the results depend on, so they
        // hold whatever the sign-in left there.
        TKLNoteListSession s = KLCurrentNoteListSession();
        s.userNr = kNlDora;
        s.visibleAll = true;
        s.maxFilterProjects = 50;
        return s;
    }
    // Sets no master and no search, which yields N1 to N5: the cancelled N6 and the task note N7
    // stay out even so.
    static TKLNoteListFilter allNotes()
    {
        TKLNoteListFilter f;
        f.Visibilitymode = klvmAll;
        f.GroupByCategory = false;
        f.ColumnsAvailable = KLNoteListDefaultColumns();
        f.ColumnsAvailable.include(klncCategory);
        f.ColumnsAvailable.include(klncObjectname);
        return f;
    }
    // Takes the filter by value, so the date range worked out for it does not reach the caller's
    // copy. An empty key reads the whole list; a note's key narrows it to that note, still within
    // the filter's master.
    std::vector<TKLNoteListRow> rowsOf(TKLNoteListFilter f, const QString &key = QString())
    {
        // Has to run before the statement is built, which reads the dates from the filter.
        KLNoteListDateRange(f, Today());
        const TKLNoteListStatement st = KLBuildNoteListSQL(f, dora(), key);
        auto q = KLDBOpenSQLParams(st.sql, st.params, false, main);
        q->First();
        return KLReadNoteListRows(*q, TKLNoteListNaming{});
    }
    // The subjects read, sorted.
    QStringList subjectsOf(const TKLNoteListFilter &f)
    {
        QStringList out;
        for (const TKLNoteListRow &r : rowsOf(f))
            out << r.rec.subject;
        // Sorts by character code, and expected lists must be written that way: "50% Rabatt"
        // before "500 Stück", and "Anruf O'Neil" before "a_b" before "axb". The statement's own
        // order is lost here.
        out.sort();
        return out;
    }
};

} // namespace kl::test
