// The employee list's statements on every test server (the database of
// usertree_dbfixture.h): what each filter, the checked keys, the host's
// condition, the grouping by workgroup, the sort by personnel number and the
// visibility of a user without rights read; and the export statements, as
// rows and as the XML writer's text.

#include "usertree_dbfixture.h"

#include "kl_xmltable.h"
#include "sysconfiguration.h"
#include "usercommands.h"
#include "usertreerules.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace kl::test {
namespace {

// Runs the built statements against the fixture's employees and compares keys in reading order, so
// a wrong order or a doubled row fails just as a wrong filter does.
class UserTreeStatementsDb : public UserTreeDb {
protected:
    // The session of the list: every employee visible, or (all = false) a
    // user without visibility rights.
    static TUserTreeSession session(bool all)
    {
        TUserTreeSession s;
        s.visibility.mode = klvmAll;
        s.visibility.signedIn = true;
        // The mode stays at klvmAll for both kinds of session, so the right alone decides between
        // everybody and the signed-in user.
        s.visibility.rightAll = all;
        s.today = Now().toQDate();
        // Both dates come from one reading of the clock, so they cannot fall on two sides of
        // midnight.
        s.visibility.today = s.today;
        return s;
    }
    // Every state, no sort column (by last and first name), and the columns
    // the list shows at first: all but the price group and the main workgroup.
    static TUserTreeFilter allStates()
    {
        TUserTreeFilter f;
        f.state = klfsuAll;
        // No header column has the index -1, so the order falls back to last and first name.
        f.sortColumn = -1;
        for (int c = 0; c < kUserHeaderColumnCount; ++c)
            if (c != uhcPricegroup && c != uhcMainWorkgroup)
                f.columns.include(UserColumnOfHeader(c));
        return f;
    }
    // The employees the statement reads, in order (an employee twice when read twice).
    QStringList read(const TUserTreeFilter &f, const TUserTreeSession &s) { return read(UsersBuildSQL(f, s)); }
    // Binds the parameters that the builder returned with its text; the two belong together and
    // must come from the same call.
    QStringList read(const TUserTreeSQL &sql)
    {
        QStringList keys;
        const auto q = KLDBOpenSQLParams(sql.sql, sql.params, false, main);
        // Keys are trimmed and put in upper case, so padding or letter case in what a server
        // returns does not affect the comparison.
        for (q->First(); !q->Eof(); q->Next())
            keys << q->FieldByName(QStringLiteral("user_nr")).AsString().trimmed().toUpper();
        return keys;
    }
};

TEST_F(UserTreeStatementsDb, EachFilterReadsItsEmployeesWithoutTheBuiltInAdministrator)
{
    // Each case starts from a fresh allStates() and changes only what it names, so no setting
    // leaks from one case into the next.
    const auto with = [](const std::function<void(TUserTreeFilter &)> &set) {
        TUserTreeFilter f = allStates();
        set(f);
        return f;
    };
    // The personnel numbers are Roth 3, Meier 7 and Albers 12, which is the reverse of the order
    // by name. A sort that is ignored therefore shows up at once. With the key filter switched on,
    // an empty list reads nobody instead of everybody, and a token that is no key is dropped while
    // the valid ones still count.
    const struct {
        const char *what;
        TUserTreeFilter filter;
        QStringList keys;
    } cases[] = {
        {"by name", allStates(), {kUtAnna, kUtMeier, kUtRoth}},
        {"by personnel number", with([](TUserTreeFilter &f) { f.sortColumn = uhcPersnr; }), {kUtRoth, kUtMeier, kUtAnna}},
        {"a personnel number", with([](TUserTreeFilter &f) { f.persnr = 12; }), {kUtAnna}},
        {"a text", with([](TUserTreeFilter &f) { f.text = QStringLiteral("mei"); }), {kUtMeier}},
        {"a text, by personnel number", with([](TUserTreeFilter &f) {
             f.text = QStringLiteral("Meier");
             f.sortColumn = uhcPersnr;
         }),
         {kUtMeier}},
        {"checked keys, one no key", with([](TUserTreeFilter &f) {
             f.optionsExt.include(kloeuUseFilterGUIDS);
             f.filterGUIDS = {kUtAnna, QStringLiteral("x"), kUtRoth};
         }),
         {kUtAnna, kUtRoth}},
        {"no checked key", with([](TUserTreeFilter &f) { f.optionsExt.include(kloeuUseFilterGUIDS); }), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(read(c.filter, session(true)), c.keys);
    }
    // the host's own condition holds in every visibility mode
    exec(QStringLiteral("update users set active = 0 where user_nr = ?"), {kUtRoth});
    // The state filter still admits every state, so only the host's condition can take out the
    // employee made inactive above.
    EXPECT_EQ(read(with([](TUserTreeFilter &f) { f.filterSQL = QStringLiteral("u.active = 1"); }), session(true)),
              (QStringList{kUtAnna, kUtMeier}));
}

TEST_F(UserTreeStatementsDb, SeveralSelectedEmployeesPrintAloneWithinTheListsFilterAndOrder)
{
    // "r" finds all three (Albers, Meier, Roth), ordered by personnel number
    TUserTreeFilter f = allStates();
    f.text = QStringLiteral("r");
    f.sortColumn = uhcPersnr;
    const QString admin = QString::fromUtf16(KLAdminUserNr);
    // A selection narrows the print only from two tokens on; a single one is taken as the mere
    // focus and prints all three. The tokens are counted as passed: Meier plus an invalid token
    // prints Meier alone, not the whole list. The administrator stays out even when selected,
    // because the list's own conditions are kept.
    const struct {
        const char *what;
        QStringList selected;
        QStringList keys;
    } cases[] = {
        {"none selected", {}, {kUtRoth, kUtMeier, kUtAnna}},
        {"one selected: the whole list", {kUtRoth}, {kUtRoth, kUtMeier, kUtAnna}},
        {"two selected, in the list's order", {kUtAnna, kUtRoth}, {kUtRoth, kUtAnna}},
        {"a token that is no key is left out", {kUtMeier, QStringLiteral("x' or '1'='1")}, {kUtMeier}},
        {"the list's own conditions still hold", {kUtAnna, admin}, {kUtAnna}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(read(UsersPrintSQL(f, session(true), c.selected)), c.keys);
    }
    // the name filter narrows the selection too
    f.text = QStringLiteral("roth");
    // Both are selected, but Albers does not match "roth", so the text and the selection are
    // joined by "and".
    EXPECT_EQ(read(UsersPrintSQL(f, session(true), {kUtAnna, kUtRoth})), QStringList{kUtRoth});
}

TEST_F(UserTreeStatementsDb, GroupedByWorkgroupAnEmployeeOfTwoIsReadTwice)
{
    TUserTreeFilter f = allStates();
    f.groupBy = klgbuWorkgroup;
    TUserTreeSession s = session(true);
    // In this mode the grouping goes through the memberships, not the main workgroup. Three
    // employees with four memberships give four rows, and Meier appears once under each group.
    s.visibility.workgroupMode = klwmMultiWorkgroup;
    // "Entwicklung": Albers, Meier; "Vertrieb": Meier, Roth
    EXPECT_EQ(read(f, s), (QStringList{kUtAnna, kUtMeier, kUtMeier, kUtRoth}));
}

TEST_F(UserTreeStatementsDb, GroupedByTheMainWorkgroupEachEmployeeIsReadOnce)
{
    // The session keeps its default workgroup mode here, in contrast to the multi-workgroup case
    // above.
    TUserTreeFilter f = allStates();
    f.groupBy = klgbuWorkgroup;
    const QStringList keys = read(f, session(true));
    // The size together with a count of one for each key rules out both a missing and a doubled
    // employee, without fixing the order of the groups.
    EXPECT_EQ(keys.size(), 3);
    for (const QString &key : {kUtAnna, kUtMeier, kUtRoth})
        EXPECT_EQ(keys.count(key), 1) << key.toStdString();
}

TEST_F(UserTreeStatementsDb, AUserWithoutVisibilityRightsReadsHimselfOnly)
{
    // The session built here carries rights but no user key, so the employee who may be read comes
    // from this sign-in.
    signIn(kUtMeier, false);
    TUserTreeFilter f = allStates();
    EXPECT_EQ(read(f, session(false)), QStringList{kUtMeier});
    // The restriction must hold under a sort column too, as the statement is then put together
    // with another order.
    f.sortColumn = uhcPersnr;
    EXPECT_EQ(read(f, session(false)), QStringList{kUtMeier});
}

TEST_F(UserTreeStatementsDb, TheExportReadsTheListedEmployeesAlsoAsTheXmlWritersText)
{
    // Meier belongs to two workgroups, yet the export gives one row, with "Vertrieb" as the group
    // name.
    const TUserTreeSQL rows = UsersExportSQL({kUtMeier});
    const auto q = KLDBOpenSQLParams(rows.sql, rows.params, false, main);
    QStringList names;
    for (q->First(); !q->Eof(); q->Next())
        names << q->FieldByName(QStringLiteral("lastname")).AsString() + u'/'
                     + q->FieldByName(QStringLiteral("groupname")).AsString();
    EXPECT_EQ(names, QStringList{QStringLiteral("Meier/Vertrieb")});

    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("users.xml"));
    // The XML writer takes one statement text without parameters, so the keys stand in the text
    // itself. The last token holds quotes and would break the statement if it were not dropped.
    ASSERT_TRUE(KLXMLExportTableToFile(nullptr, QStringLiteral("users"),
                                       UsersExportXMLText({kUtAnna, kUtMeier, kUtRoth, QStringLiteral("x' or '1'='1")}),
                                       file, false, {}, QString(), false, false, false));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    for (const char *name : {"Albers", "Meier", "Roth"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(name))) << name;
}

TEST_F(UserTreeStatementsDb, TheWorkgroupsNameIsReadWhateverTheMode)
{
    EXPECT_EQ(UsersWorkgroupName(kUtWgSales), QStringLiteral("Vertrieb"));
    // A well-formed key without a workgroup gives an empty name, not an error.
    EXPECT_EQ(UsersWorkgroupName(QStringLiteral("{B1000000-0000-4000-8000-0000000000FF}")), QString());
    // A token that is no key is turned away before the database is asked: the counter around the
    // call must stay at 0.
    EXPECT_EQ(statementsOf([] { EXPECT_EQ(UsersWorkgroupName(QStringLiteral("x' or '1'='1")), QString()); }), 0);
}

// Walks through check, correction and second check. The correction works on the findings handed to
// it, so they must be read before it runs.
TEST_F(UserTreeStatementsDb, TheAssignmentCheckFindsProjectsOutsideTheWorkgroupsAndLedProjectsAndTheCorrectionMendsThem)
{
    TSysConfiguration *sys = KLSysConfiguration();
    ASSERT_NE(sys, nullptr);
    // The configuration object is shared by the whole process, so both values are put back at the
    // end. The checks in between are EXPECTs, which do not leave the function and so let the
    // restoring lines run.
    const bool moduleBefore = sys->ModuleActiveWorkgroups;
    const TKLWorkgroupMode modeBefore = sys->WorkgroupMode;
    sys->ModuleActiveWorkgroups = true;
    sys->WorkgroupMode = klwmMultiWorkgroup;
    const AssignmentCheckRows rows = addAssignmentCheckRows();
    const TUserProjectFindings f = UsersCheckProjectAssignment(kUtAnna);
    // The two kinds of finding are kept apart: an assignment to a project outside the workgroups
    // is named by its userproject key, a led project by its project key.
    EXPECT_EQ(f.invisibleAssignmentNrs, QStringList{rows.outside});
    EXPECT_EQ(f.ledProjectNrs, QStringList{rows.led});
    EXPECT_TRUE(UsersCheckProjectAssignment(kUtRoth).clean());
    EXPECT_TRUE(UsersCorrectProjectAssignment(kUtAnna, f));
    EXPECT_TRUE(UsersCheckProjectAssignment(kUtAnna).clean());
    // The correction cancels the assignment instead of deleting it: the row is still there, with
    // storniert filled.
    EXPECT_EQ(count(QStringLiteral("select count(*) from userprojects where userproject_nr = :p0 and storniert is not "
                                   "null"),
                    {rows.outside}),
              1);
    sys->ModuleActiveWorkgroups = moduleBefore;
    sys->WorkgroupMode = modeBefore;
}

} // namespace
} // namespace kl::test
