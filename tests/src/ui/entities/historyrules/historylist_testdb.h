/*
 * Sets up a small, fixed set of users, clients, projects and entries and runs the history list's
 * own statement on it. build() writes the rows, and SetUp() signs Dora in and grants her the
 * history rights. A test takes the filter from alphaAll() and the session from dora(), changes
 * what its case needs and passes both to rowsOf(), or to entriesOf() when the numbers are enough.
 * All keys of users, clients, projects and entries come from hlKey(), and entriesOf() relies on
 * that when it turns a key back into its number. The tests compare with literal lists of these
 * numbers, so a changed or added entry here changes their expected results.
 */
#pragma once
// A new database on Thu 14.03.2024 10:00 for the history list, with Dora
// (signed in, security level 2) and Emil, the clients "Alpha GmbH" (101,
// main project "Montage" with the sub-project "Service", the project
// "Tresor" at security level 4 and the archived project "Archiv") and
// "Geheim KG" (102, security level 3, project "Safe"), and these entries:
//   H1  Dora, Montage, 12.03.2024 08:15, "Anruf O'Neil", place "Büro"
//   H2  Emil, Service, 12.03.2024 09:00, "Lieferung 100_a"
//   H3  Dora, Montage, 12.03.2024 10:00, "50% Rabatt"
//   H4  Emil, Montage, 13.03.2024 09:00, RTF "Fett gedruckt"
//   H5  Dora, Montage, 13.03.2024 11:00, only blanks and line breaks
//   H6  Emil, Tresor, 13.03.2024 12:00, "Geheim"
//   H7  Dora, Montage, 14.03.2024 00:00, "Mitternacht"
//   H8  Dora, Montage, 14.03.2024 09:30, "Code \' drin"
//   H9  Dora, Montage, 15.03.2024 00:00, "Morgen"
//   H10 Dora, Archiv, 11.03.2024 10:00, "Alt"
//   H11 Dora, Montage, 12.03.2024 11:00, cancelled
//   H12 Dora, Safe, 13.03.2024 08:00, "Kundengeheimnis"

#include "historylistnodes.h"
#include "historylistquery.h"
#include "historylisttypes.h"
#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kladquery.h"
#include "klcurrentuser.h"

#include <gtest/gtest.h>

namespace kl::test {

// The kind completes the first group and n fills the last one with twelve decimal digits: hlKey(5,
// 12) gives "{7A150000-0000-4000-8000-000000000012}". The kind must be a single digit, or the
// first group grows beyond eight characters and the result is no GUID. The kinds in use are 0 for
// users, 1 for clients, 2 for projects and 5 for entries; a new kind needs a digit of its own to
// keep the keys apart.
inline QString hlKey(int kind, int n)
{
    return QStringLiteral("{7A1") + QString::number(kind) + QStringLiteral("0000-0000-4000-8000-")
           + QStringLiteral("%1}").arg(n, 12, 10, QLatin1Char('0'));
}
// Used as the project type of every project below. It does not follow the pattern of hlKey(), so
// it cannot be mistaken for one of the other keys.
inline const QString kHlNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
inline const QString kHlDora = hlKey(0, 1);
inline const QString kHlEmil = hlKey(0, 2);
inline const QString kHlAlpha = hlKey(1, 1);
inline const QString kHlGeheim = hlKey(1, 2);
inline const QString kHlMontage = hlKey(2, 1);
inline const QString kHlService = hlKey(2, 2);
inline const QString kHlTresor = hlKey(2, 3);
inline const QString kHlArchiv = hlKey(2, 4);
inline const QString kHlSafe = hlKey(2, 5);
inline QString kHlEntry(int n) { return hlKey(5, n); }

inline const QString kHlRtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 Fett {\\b gedruckt}\\par\r\n}");

class HistoryListDbTest : public PinnedFixtureDbTest {
protected:
    // The fixed day decides what the relative date filters find, because rowsOf() works them out
    // from Today(): "today" is H7 and H8, "yesterday" H4 and H5.
    HistoryListDbTest() : PinnedFixtureDbTest(QStringLiteral("HistoryListDbTest"), localAt(2024, 3, 14, 10, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or a fatal failure in the base class only leaves the base's SetUp(), not this
        // one. Without the check the sign-in would go on without a usable database. Derived
        // fixtures need the same check after calling this method.
        if (IsSkipped() || HasFatalFailure())
            return;
        KLSetSingleUser(false);
        signInAs(kHlDora, 2);
        namespace r = historyrights;
        KLGrantRightsForTest({r::Create, r::Edit, r::Delete, r::View, r::ViewOthers});
        // Drops what was reported during the setup, so that a test sees only its own messages.
        notifier->messages.clear();
    }

    // The order follows the keys: projects name a client and a user, entries name a project and a
    // user, and the updates need the row they change to exist.
    bool build() override
    {
        if (!buildFullSchema())
            return false;
        const QString user = QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, "
                                            "loginmode, accessmode, securitylevel) values (?, ?, ?, ?, 1, 0, 0, 2)");
        exec(user, {kHlDora, QStringLiteral("DORA"), QStringLiteral("Dora"), QStringLiteral("Decker")});
        exec(user, {kHlEmil, QStringLiteral("EMIL"), QStringLiteral("Emil"), QStringLiteral("Ebert")});
        // The four values of each call fill the question marks in order: key, name, number,
        // security level. The mark :utcnow takes none of them.
        const QString client = QStringLiteral("insert into clients (client_nr, clientname, clientid, securitylevel, "
                                              "active, color, currency_lcid, lastchange) values (?, ?, ?, ?, 1, 0, "
                                              "1031, :utcnow)");
        exec(client, {kHlAlpha, QStringLiteral("Alpha GmbH"), 101, 0});
        exec(client, {kHlGeheim, QStringLiteral("Geheim KG"), 102, 3});
        const QString project = QStringLiteral(
            "insert into projects (project_nr, parent_project_nr, client_nr, projectname, projectnumber, state, "
            "accountmode, timeaccount, billingunit, priceperbillingunit, flatrateprice, getpricefrom, securitylevel, "
            "subprojectorder, minutesneeded, minutesestimated, projecttype_nr, user_nr, lastchange) values (?, ?, ?, ?, "
            "?, 0, 2, 1, 15, 95, 0, 1, ?, 1, 0, 0, ?, ?, :utcnow)");
        // A main project names itself as its parent, while "Service" names "Montage". A filter on
        // "Montage" therefore also finds H2, which belongs to "Service".
        exec(project, {kHlMontage, kHlMontage, kHlAlpha, QStringLiteral("Montage"), QStringLiteral("P-1"), 0, kHlNone,
                       kHlDora});
        exec(project, {kHlService, kHlMontage, kHlAlpha, QStringLiteral("Service"), QStringLiteral("P-1.1"), 0,
                       kHlNone, kHlDora});
        // The client's level is 0, so it is the project's level 4 alone that hides H6 from Dora at
        // level 2.
        exec(project, {kHlTresor, kHlTresor, kHlAlpha, QStringLiteral("Tresor"), QStringLiteral("P-3"), 4, kHlNone,
                       kHlDora});
        exec(project, {kHlArchiv, kHlArchiv, kHlAlpha, QStringLiteral("Archiv"), QStringLiteral("P-4"), 0, kHlNone,
                       kHlDora});
        // Here it is the other way round: the project has level 0 and its client level 3. H12
        // stays hidden from Dora at level 2 although it is her own entry.
        exec(project, {kHlSafe, kHlSafe, kHlGeheim, QStringLiteral("Safe"), QStringLiteral("P-5"), 0, kHlNone,
                       kHlDora});
        exec(QStringLiteral("update projects set archived = :now where project_nr = ?"), {kHlArchiv});
        entry(1, kHlDora, kHlMontage, localAt(2024, 3, 12, 8, 15), QStringLiteral("Anruf O'Neil"),
              QStringLiteral("Büro"));
        // H2 is the only entry with an underscore and H3 the only one with a percent sign. A
        // search that took either as a LIKE wildcard would find many more entries than the one
        // expected.
        entry(2, kHlEmil, kHlService, localAt(2024, 3, 12, 9, 0), QStringLiteral("Lieferung 100_a"));
        entry(3, kHlDora, kHlMontage, localAt(2024, 3, 12, 10, 0), QStringLiteral("50% Rabatt"));
        entry(4, kHlEmil, kHlMontage, localAt(2024, 3, 13, 9, 0), kHlRtf);
        entry(5, kHlDora, kHlMontage, localAt(2024, 3, 13, 11, 0), QStringLiteral("  \r\n \r\n"));
        entry(6, kHlEmil, kHlTresor, localAt(2024, 3, 13, 12, 0), QStringLiteral("Geheim"));
        entry(7, kHlDora, kHlMontage, localAt(2024, 3, 14, 0, 0), QStringLiteral("Mitternacht"));
        entry(8, kHlDora, kHlMontage, localAt(2024, 3, 14, 9, 30), QStringLiteral("Code \\' drin"));
        entry(9, kHlDora, kHlMontage, localAt(2024, 3, 15, 0, 0), QStringLiteral("Morgen"));
        entry(10, kHlDora, kHlArchiv, localAt(2024, 3, 11, 10, 0), QStringLiteral("Alt"));
        entry(11, kHlDora, kHlMontage, localAt(2024, 3, 12, 11, 0), QStringLiteral("storniert"));
        // H11 shares user, project and day with H3, so only this mark keeps it out of the list.
        exec(QStringLiteral("update history set storniert = :now where history_nr = ?"), {kHlEntry(11)});
        entry(12, kHlDora, kHlSafe, localAt(2024, 3, 13, 8, 0), QStringLiteral("Kundengeheimnis"));
        // Also turns a non-fatal failure from one of the inserts into a failed build.
        return !HasFailure();
    }

    void entry(int n, const QString &user, const QString &project, const QDateTime &at, const QString &text,
               const QString &location = QString())
    {
        // The user is written twice, as the entry's user and as its creator. An empty place is
        // stored as null and not as an empty string; of the entries here only H1 has one.
        exec(QStringLiteral("insert into history (history_nr, project_nr, user_nr, itemdate, text, location, "
                            "date_created, creator_nr, lastchange) values (?, ?, ?, ?, ?, ?, :now, ?, :utcnow)"),
             {kHlEntry(n), project, user, at, text, location.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : location,
              user});
    }

    // Dora, who may see the others' entries.
    static TKLHistoryListSession dora()
    {
        // Starts from the signed-in session, so the fields not set below keep its values. The
        // tests get a copy and may change it freely.
        TKLHistoryListSession s = KLCurrentHistoryListSession();
        s.userNr = kHlDora;
        s.isAdmin = false;
        s.securityLevel = 2;
        s.mayViewOthers = true;
        s.workgroupModeActive = false;
        s.maxFilterProjects = 50;
        s.clientsModule = true;
        return s;
    }
    // Every user's entries of the client Alpha GmbH.
    static TKLHistoryListFilter alphaAll()
    {
        TKLHistoryListFilter f;
        f.MasterClient_Nr = kHlAlpha;
        f.FilterState = klfshAll;
        return f;
    }
    // The filter is a copy because the date range is written into it, which has to happen before
    // the statement is built from it. An empty key reads the whole list, a key only that entry.
    std::vector<TKLHistoryListRow> rowsOf(TKLHistoryListFilter f, const TKLHistoryListSession &s = dora(),
                                          const QString &key = QString())
    {
        KLHistoryListDateRange(f, Today());
        const TKLHistoryListStatement st = KLBuildHistoryListSQL(f, s, key);
        auto q = KLDBOpenSQLParams(st.sql, st.params, false, main);
        q->First();
        return KLReadHistoryListRows(*q);
    }
    // The entry numbers read, in the statement's order.
    QString entriesOf(const TKLHistoryListFilter &f, const TKLHistoryListSession &s = dora())
    {
        QStringList out;
        // Takes the three digits before the closing brace: "...000000000012}" gives "012" and so
        // 12. This holds up to entry 999. The order is kept, so comparing the result also checks
        // the sorting, and no rows give an empty string.
        for (const TKLHistoryListRow &r : rowsOf(f, s))
            out << QString::number(r.history_nr.mid(r.history_nr.size() - 4, 3).toInt());
        return out.join(u' ');
    }
};

} // namespace kl::test
