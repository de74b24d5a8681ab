#pragma once
// The database of the single prints on Tue 10.03.2026 10:00: Anna Albers
// (signed in, the creator) and Bert Brandt (nickname "Bertie", the worker),
// the client "Bau & Co" (number 4711) with the main project "Alpha" and its
// sub-project "Alpha Teil" of the project type "Bau", and these tasks in
// "Alpha Teil", all of them with worker, creator and category:
//   #42 "Angebot schreiben"  Bert, "Eingang", priority 2 (high), 90 minutes
//       estimated, 45 needed, 60 % done, state 2, from 02.03.2026, due
//       31.03.2026, a rich-text description
//   #43 "Ohne Termine"       Bert, "< keine >" (no colour), no start, due or
//       done date, no estimate, no description
//   #44 "Verworfen"          cancelled
//   #45 "Ohne Kategorie"     its category row does not exist
// and the note "Telefonat mit Herrn Weiß" of the client, written by Anna on
// 09.03.2026 14:30 with the contact "Herr Weiß" and a rich-text text.

#include "kl_testfixturedb.h"
#include "kladquery.h"
#include "klcurrentuser.h"

#include <gtest/gtest.h>

namespace kl::test {

inline const QString kTpAnna = QStringLiteral("{96000000-0000-4000-8000-00000000000A}");
inline const QString kTpBert = QStringLiteral("{96000000-0000-4000-8000-00000000000B}");
inline const QString kTpClient = QStringLiteral("{97000000-0000-4000-8000-000000000001}");
inline const QString kTpType = QStringLiteral("{99000000-0000-4000-8000-0000000000A1}");
inline const QString kTpAlpha = QStringLiteral("{98000000-0000-4000-8000-000000000001}");
inline const QString kTpAlphaTeil = QStringLiteral("{98000000-0000-4000-8000-000000000002}");
inline const QString kTpNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
inline const QString kTpEingang = QStringLiteral("{52084A3F-EB70-4F76-B80C-F6EA584A15C3}");
inline const QString kTpGone = QStringLiteral("{9C000000-0000-4000-8000-0000000000FF}");
inline const QString kTpAngebot = QStringLiteral("{9A000000-0000-4000-8000-000000000042}");
inline const QString kTpOhneTermine = QStringLiteral("{9A000000-0000-4000-8000-000000000043}");
inline const QString kTpVerworfen = QStringLiteral("{9A000000-0000-4000-8000-000000000044}");
inline const QString kTpOhneKategorie = QStringLiteral("{9A000000-0000-4000-8000-000000000045}");
inline const QString kTpNote = QStringLiteral("{9B000000-0000-4000-8000-000000000001}");

inline const QString kTpAngebotRtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "
                                                    "Bitte das Angebot bis Freitag an den Kunden schicken.\\par}");
inline const QString kTpNoteRtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "
                                                 "R\\u252?ckruf wegen der Lieferung vereinbart.\\par}");

class TaskPrintDbTest : public PinnedFixtureDbTest {
protected:
    TaskPrintDbTest() : PinnedFixtureDbTest(QStringLiteral("TaskPrintDbTest"), localAt(2026, 3, 10, 10, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TKLCurrentUser anna;
        anna.userNr = kTpAnna;
        anna.displayName = QStringLiteral("Anna Albers");
        anna.firstName = QStringLiteral("Anna");
        anna.securityLevel = 2;
        KLSetCurrentUser(anna);
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        const QString users = QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, nickname, "
                                             "active, loginmode, accessmode, securitylevel) "
                                             "values (?, ?, ?, ?, ?, 1, 0, 0, 2)");
        exec(users, {kTpAnna, QStringLiteral("ANNA"), QStringLiteral("Anna"), QStringLiteral("Albers"), QVariant()});
        exec(users, {kTpBert, QStringLiteral("BERT"), QStringLiteral("Bert"), QStringLiteral("Brandt"),
                     QStringLiteral("Bertie")});
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel, "
                            "active) values (?, 'Bau & Co', 4711, 1031, 0, 1)"),
             {kTpClient});
        exec(QStringLiteral("insert into projecttypes (projecttype_nr, typename, icon) values (?, 'Bau', 7)"),
             {kTpType});
        const QString projects = QStringLiteral(
            "insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, priority, "
            "projecttype_nr, minutesneeded, minutesestimated, subprojectorder, accountmode, timeaccount, "
            "securitylevel, lastchange) values (?, ?, ?, ?, 0, 3, ?, 0, 0, ?, 2, 1, 0, :utcnow)");
        exec(projects, {kTpAlpha, kTpAlpha, kTpClient, QStringLiteral("Alpha"), kTpType, 0});
        exec(projects, {kTpAlphaTeil, kTpAlpha, kTpClient, QStringLiteral("Alpha Teil"), kTpType, 1});
        addTask(kTpAngebot, 42, QStringLiteral("Angebot schreiben"), kTpEingang);
        exec(QStringLiteral("update todo set priority = 2, minutesestimated = 90, minutesneeded = 45, progress = 60, "
                            "taskstate = 2, tobedonefrom = ?, tobedonetill = ?, comment = ? where todo_nr = ?"),
             {localAt(2026, 3, 2), localAt(2026, 3, 31), kTpAngebotRtf, kTpAngebot});
        addTask(kTpOhneTermine, 43, QStringLiteral("Ohne Termine"), kTpNone);
        addTask(kTpVerworfen, 44, QStringLiteral("Verworfen"), kTpEingang);
        exec(QStringLiteral("update todo set storniert = :utcnow where todo_nr = ?"), {kTpVerworfen});
        addTask(kTpOhneKategorie, 45, QStringLiteral("Ohne Kategorie"), kTpGone);
        exec(QStringLiteral("insert into notes (note_nr, client_nr, project_nr, subject, text, contactname, "
                            "date_created, creator_nr, lastchange) values (?, ?, ?, ?, ?, ?, ?, ?, :utcnow)"),
             {kTpNote, kTpClient, kTpAlpha, QStringLiteral("Telefonat mit Herrn Weiß"), kTpNoteRtf,
              QStringLiteral("Herr Weiß"), localAt(2026, 3, 9, 14, 30), kTpAnna});
        return !HasFailure();
    }

    void addTask(const QString &nr, int number, const QString &subject, const QString &category)
    {
        exec(QStringLiteral("insert into todo (todo_nr, todonumber, text, user_nr, creator_nr, project_nr, "
                            "todocategory_nr, priority, taskstate, progress, istemplate, minutesneeded, "
                            "minutesestimated, date_created, lastchange) "
                            "values (?, ?, ?, ?, ?, ?, ?, 3, 0, 0, 0, 0, 0, ?, :utcnow)"),
             {nr, number, subject, kTpBert, kTpAnna, kTpAlphaTeil, category, localAt(2026, 3, 1, 9, 0)});
    }

    // Sets one column of a task (the fixture's own statement).
    void setTaskColumn(const QString &todo_nr, const QString &column, const QVariant &value)
    {
        exec(QStringLiteral("update todo set %1 = ? where todo_nr = ?").arg(column), {value, todo_nr});
    }
};

} // namespace kl::test
