// The history list's statement on every test server (the database of
// historylist_testdb.h): whose entries a user sees, the date filter's day
// bounds, the literal text search, security levels, archived projects, the
// masters, the one pass over the sorted rows, and the export's rows.

#include "historylist_testdb.h"

#include "kl_clock.h"

#include <QHash>

#include <functional>

namespace kl::test {
namespace {

class HistoryListDb : public HistoryListDbTest {
protected:
    // The export's statement for the list of the filter: the entry numbers it reads.
    QString exportedOf(TKLHistoryListFilter f)
    {
        KLHistoryListDateRange(f, Today());
        const TKLHistoryListStatement list = KLBuildHistoryListSQL(f, dora());
        const TKLHistoryListStatement ex = KLHistoryExportSQL(list, dora());
        auto q = KLDBOpenSQLParams(ex.sql, ex.params, false, main);
        q->First();
        QStringList out;
        for (; !q->Eof(); q->Next()) {
            const QString key = q->FieldByName(QStringLiteral("history_nr")).AsString();
            out << QString::number(key.mid(key.size() - 4, 3).toInt());
            EXPECT_FALSE(q->FieldByName(QStringLiteral("username")).AsString().isEmpty());
            EXPECT_EQ(q->FieldByName(QStringLiteral("clientname")).AsString(), QStringLiteral("Alpha GmbH"));
        }
        return out.join(u' ');
    }
};

// Alpha GmbH's live entries of live, unarchived projects in time order;
// H5 (blank) is read but opens no node; H6 is in Tresor (level 4).
const QString kAlphaSeen = QStringLiteral("1 2 3 4 5 7 8 9");

TEST_F(HistoryListDb, WhoseEntriesTheUserSees)
{
    struct Case {
        const char *what;
        bool mayViewOthers;
        TqvKLTreeHistoryFilterState state;
        QString filterUser;
        TqvKLVisibilityMode mode;
        QString found;
    };
    const QString dorasOwn = QStringLiteral("1 3 5 7 8 9");
    const Case cases[] = {
        // without the right only the own entries, whatever the filters say
        {"no right, all, Emil asked for", false, klfshAll, kHlEmil, klvmOwn, dorasOwn},
        {"no right, all, nobody asked for", false, klfshAll, QString(), klvmAll, dorasOwn},
        {"no right, own", false, klfshOwn, QString(), klvmOwn, dorasOwn},
        {"right, own", true, klfshOwn, kHlEmil, klvmOwn, dorasOwn},
        {"right, all", true, klfshAll, QString(), klvmOwn, kAlphaSeen},
        {"right, all, Emil", true, klfshAll, kHlEmil, klvmOwn, QStringLiteral("2 4")},
        {"right, all, a list of two", true, klfshAll, kHlEmil + u';' + kHlDora, klvmOwn, kAlphaSeen},
        // a user filter that is no key narrows to nothing
        {"right, all, no key", true, klfshAll, QStringLiteral("' or 1=1 --"), klvmOwn, QString()},
    };
    for (const Case &c : cases) {
        TKLHistoryListSession s = dora();
        s.mayViewOthers = c.mayViewOthers;
        TKLHistoryListFilter f = alphaAll();
        f.FilterState = c.state;
        f.FilterUser_Nr = c.filterUser;
        f.Visibilitymode = c.mode;
        EXPECT_EQ(entriesOf(f, s), c.found) << c.what;
    }
}

// The visibility modes: all of the company with its right, own entries
// without one, the projects in the user's charge (Tresor is Emil's).
TEST_F(HistoryListDb, VisibilityModes)
{
    exec(QStringLiteral("update projects set user_nr = ? where project_nr = ?"), {kHlEmil, kHlTresor});
    struct Case {
        const char *what;
        bool workgroupMode;
        TqvKLVisibilityMode mode;
        bool right;
        bool mayViewOthers;
        QString found;
    };
    const QString withTresor = QStringLiteral("1 2 3 4 5 6 7 8 9");
    const Case cases[] = {
        {"workgroups, all with the right", true, klvmAll, true, true, withTresor},
        {"workgroups, all without the right", true, klvmAll, false, false, QStringLiteral("1 3 5 7 8 9")},
        {"in charge of projects", false, klvmInChargeOfProject, true, true, kAlphaSeen},
        {"in charge of projects, workgroups", true, klvmInChargeOfProject, true, true, kAlphaSeen},
        {"in charge of projects without the right", false, klvmInChargeOfProject, false, true, withTresor},
    };
    for (const Case &c : cases) {
        TKLHistoryListSession s = dora();
        s.securityLevel = 4;
        s.workgroupModeActive = c.workgroupMode;
        s.workgroupMode = c.workgroupMode ? klwmMultiWorkgroup : klwmOff;
        s.mayViewOthers = c.mayViewOthers;
        s.visibleAll = c.mode == klvmAll && c.right;
        s.visibleInChargeOfProject = c.mode == klvmInChargeOfProject && c.right;
        TKLHistoryListFilter f = alphaAll();
        f.Visibilitymode = c.mode;
        EXPECT_EQ(entriesOf(f, s), c.found) << c.what;
    }
}

TEST_F(HistoryListDb, SecurityLevelsAndArchivedProjects)
{
    struct Case {
        const char *what;
        int level;
        bool admin;
        bool archivedOnly;
        QString master;
        QString found;
    };
    const Case cases[] = {
        {"level 2", 2, false, false, kHlAlpha, kAlphaSeen},
        {"level 4 sees the project Tresor", 4, false, false, kHlAlpha, QStringLiteral("1 2 3 4 5 6 7 8 9")},
        {"the administrator sees everything", 0, true, false, kHlAlpha, QStringLiteral("1 2 3 4 5 6 7 8 9")},
        {"a client above the level", 2, false, false, kHlGeheim, QString()},
        {"the client at the level", 3, false, false, kHlGeheim, QStringLiteral("12")},
        {"archived projects only", 2, false, true, kHlAlpha, QStringLiteral("10")},
    };
    for (const Case &c : cases) {
        TKLHistoryListSession s = dora();
        s.securityLevel = c.level;
        s.isAdmin = c.admin;
        TKLHistoryListFilter f = alphaAll();
        f.MasterClient_Nr = c.master;
        if (c.archivedOnly)
            f.OptionsExt.include(klhtShowArchivedProjectsOnly);
        EXPECT_EQ(entriesOf(f, s), c.found) << c.what;
    }
}

TEST_F(HistoryListDb, DatesSearchesAndMasters)
{
    struct Case {
        const char *what;
        std::function<void(TKLHistoryListFilter &)> set;
        QString found;
    };
    const Case cases[] = {
        // today: from 14.03. 00:00 up to, not including, 15.03. 00:00
        {"today", [](TKLHistoryListFilter &f) { f.FilterDate = klfdDateToday; }, QStringLiteral("7 8")},
        {"yesterday", [](TKLHistoryListFilter &f) { f.FilterDate = klfdDateYesterday; }, QStringLiteral("4 5")},
        {"user defined day", [](TKLHistoryListFilter &f) {
             f.FilterDate = klfdDateUserdefined;
             f.FilterDateFrom = EncodeDate(2024, 3, 15);
             f.FilterDateTill = EncodeDate(2024, 3, 15);
         }, QStringLiteral("9")},
        // the search matches literally and without case
        {"quote", [](TKLHistoryListFilter &f) { f.FilterText = QStringLiteral("o'neil"); }, QStringLiteral("1")},
        {"percent", [](TKLHistoryListFilter &f) { f.FilterText = QStringLiteral("50%"); }, QStringLiteral("3")},
        {"percent alone", [](TKLHistoryListFilter &f) { f.FilterText = QStringLiteral("%"); }, QStringLiteral("3")},
        {"underscore", [](TKLHistoryListFilter &f) { f.FilterText = QStringLiteral("0_A"); }, QStringLiteral("2")},
        {"underscore alone", [](TKLHistoryListFilter &f) { f.FilterText = QStringLiteral("_"); }, QStringLiteral("2")},
        {"backslash quote", [](TKLHistoryListFilter &f) { f.FilterText = QStringLiteral("\\'"); }, QStringLiteral("8")},
        // the stored RTF of H4 holds backslashes of its own
        {"backslash", [](TKLHistoryListFilter &f) { f.FilterText = QStringLiteral("\\"); }, QStringLiteral("4 8")},
        {"escape character", [](TKLHistoryListFilter &f) { f.FilterText = QStringLiteral("!"); }, QString()},
        {"umlaut", [](TKLHistoryListFilter &f) { f.FilterText = QStringLiteral("MITTERNACHT"); }, QStringLiteral("7")},
        {"search and user", [](TKLHistoryListFilter &f) {
             f.FilterText = QStringLiteral("LIEFERUNG");
             f.FilterUser_Nr = kHlEmil;
         }, QStringLiteral("2")},
        {"search of another user's text", [](TKLHistoryListFilter &f) {
             f.FilterText = QStringLiteral("Anruf");
             f.FilterUser_Nr = kHlEmil;
         }, QString()},
        // a project with its sub-projects, a sub-project alone
        {"main project", [](TKLHistoryListFilter &f) {
             f.MasterClient_Nr.clear();
             f.MasterProject_Nr = kHlMontage;
         }, kAlphaSeen},
        {"sub-project", [](TKLHistoryListFilter &f) {
             f.MasterClient_Nr.clear();
             f.MasterProject_Nr = kHlService;
         }, QStringLiteral("2")},
        {"master that is no key", [](TKLHistoryListFilter &f) {
             f.MasterClient_Nr = QStringLiteral("x') or ('1'='1");
         }, QString()},
        {"project list instead of the master", [](TKLHistoryListFilter &f) {
             f.MasterClient_Nr.clear();
             f.FilterProjectGUIDS = {kHlService, QStringLiteral("kein Schlüssel")};
         }, QStringLiteral("2")},
        {"ignored master client", [](TKLHistoryListFilter &f) {
             f.MasterClient_Nr = kHlGeheim;
             f.IgnoreMaster.include(klimClient);
         }, kAlphaSeen},
    };
    for (const Case &c : cases) {
        TKLHistoryListFilter f = alphaAll();
        c.set(f);
        EXPECT_EQ(entriesOf(f), c.found) << c.what;
    }
    // one entry by its key keeps the other conditions; a key that is no GUID reads nothing
    EXPECT_EQ(rowsOf(alphaAll(), dora(), kHlEntry(3)).size(), 1u);
    EXPECT_TRUE(rowsOf(alphaAll(), dora(), kHlEntry(10)).empty());
    EXPECT_TRUE(rowsOf(alphaAll(), dora(), QStringLiteral("' or ''='")).empty());
    // by its key within the date filter: only when the entry falls in its days
    TKLHistoryListFilter today = alphaAll();
    today.FilterDate = klfdDateToday;
    EXPECT_EQ(rowsOf(today, dora(), kHlEntry(8)).size(), 1u);
    EXPECT_TRUE(rowsOf(today, dora(), kHlEntry(3)).empty());
}

// The rows come by their full date-time: a day whose projects alternate in
// time gets a project node for each run; blank entries open nothing; the
// RTF entry shows its plain text.
TEST_F(HistoryListDb, RowsMakeDaysProjectsAndEntries)
{
    TKLHistoryListNaming naming;
    naming.filterState = klfshAll;
    naming.omitClient = true;
    QHash<int, int> depth;
    QStringList out;
    for (const TKLHistoryListStep &s : KLHistoryListSteps(rowsOf(alphaAll()), naming)) {
        const int d = s.parent < 0 ? 0 : depth.value(s.parent) + 1;
        depth.insert(s.handle, d);
        out << QString(d, u'.') + s.rec.Text;
    }
    const QStringList expected = {
        QStringLiteral("12.03.2024 Dienstag"),
        QStringLiteral(".[P-1] Montage"),
        QStringLiteral("..Anruf O'Neil (Dora Decker)"),
        QStringLiteral(".[P-1] Montage » [P-1.1] Service"),
        QStringLiteral("..Lieferung 100_a (Emil Ebert)"),
        QStringLiteral(".[P-1] Montage"),
        QStringLiteral("..50% Rabatt (Dora Decker)"),
        QStringLiteral("13.03.2024 Mittwoch"),
        QStringLiteral(".[P-1] Montage"),
        QStringLiteral("..Fett gedruckt (Emil Ebert)"),
        QStringLiteral("14.03.2024 Donnerstag"),
        QStringLiteral(".[P-1] Montage"),
        QStringLiteral("..Mitternacht (Dora Decker)"),
        QStringLiteral("..Code \\' drin (Dora Decker)"),
        QStringLiteral("15.03.2024 Freitag"),
        QStringLiteral(".[P-1] Montage"),
        QStringLiteral("..Morgen (Dora Decker)"),
    };
    EXPECT_EQ(out, expected);
}

// The export takes exactly the list's rows: none for a list filtered to nothing.
TEST_F(HistoryListDb, ExportTakesTheListsRows)
{
    TKLHistoryListFilter none = alphaAll();
    none.FilterText = QStringLiteral("gibt es nicht");
    EXPECT_EQ(exportedOf(none), QString());
    TKLHistoryListFilter two = alphaAll();
    two.FilterDate = klfdDateToday;
    EXPECT_EQ(exportedOf(two), QStringLiteral("7 8"));
    TKLHistoryListFilter searched = alphaAll();
    searched.FilterText = QStringLiteral("50%");
    EXPECT_EQ(exportedOf(searched), QStringLiteral("3"));
    // a list without a statement exports no row
    const TKLHistoryListStatement ex = KLHistoryExportSQL({}, dora());
    auto q = KLDBOpenSQLParams(ex.sql, ex.params, false, main);
    q->First();
    EXPECT_TRUE(q->Eof());
}

} // namespace
} // namespace kl::test
