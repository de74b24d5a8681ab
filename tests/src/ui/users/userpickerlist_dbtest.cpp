// The employee picker's list statements on every test server (the database
// of userpicker_dbfixture.h): its five columns with the number searched as
// the personnel number, a text in the names, the caller's condition, the
// employees left out by key and the workgroup, by personnel number or by
// name; never the built-in administrator.

#include "userpicker_dbfixture.h"

#include "usertreerules.h"

#include <functional>

namespace kl::test {
namespace {

// Checks the SQL behind the picker's list without opening a dialog. A case starts from the filter
// of pickerList(), changes at most one condition, and read() has UsersBuildSQL turn it into a
// statement with parameters, runs it and returns the employee keys in row order. That order
// matters, because several cases check the sorting as well as the selection. The cases share one
// set of rows prepared at the start and only read them.
class UserPickerListDb : public UserPickerDb {
protected:
    // The picker's list: its columns, every state, the built-in administrator left out.
    static TUserTreeFilter pickerList(int sortColumn)
    {
        TUserTreeFilter f;
        f.state = klfsuAll;
        f.columns = {klcoluPersnr, klcoluUsername, klcoluFirstname, klcoluLastname, klcoluEmail};
        f.optionsExt = {kloeuNoKLADMIN};
        f.sortColumn = sortColumn;
        return f;
    }
    // Every employee visible, as for the signed-in administrator.
    static TUserTreeSession everyone()
    {
        TUserTreeSession s;
        s.visibility.mode = klvmAll;
        s.visibility.signedIn = true;
        s.visibility.rightAll = true;
        // Both dates come from a single call of Now(), so the filter and the visibility rule
        // cannot fall on different days at midnight.
        s.today = Now().toQDate();
        s.visibility.today = s.today;
        return s;
    }
    // Trims the keys and turns them into upper case before they are compared with the constants,
    // so padding or lower-case letters from a server make no difference.
    QStringList read(const TUserTreeFilter &f)
    {
        const TUserTreeSQL sql = UsersBuildSQL(f, everyone());
        QStringList keys;
        const auto q = KLDBOpenSQLParams(sql.sql, sql.params, false, main);
        for (q->First(); !q->Eof(); q->Next())
            keys << q->FieldByName(QStringLiteral("user_nr")).AsString().trimmed().toUpper();
        return keys;
    }
};

TEST_F(UserPickerListDb, EachFilterOfThePickerReadsItsEmployees)
{
    const QString vertrieb = QStringLiteral("{0D200000-0000-4000-8000-000000000001}");
    exec(QStringLiteral("insert into workgroups (workgroup_nr, groupname, shortcut) values (?, 'Vertrieb', 'VT')"),
         {vertrieb});
    exec(QStringLiteral("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (?, ?, ?)"),
         {QStringLiteral("{0D300000-0000-4000-8000-000000000001}"), vertrieb, kPickAnna});
    // Paul is inactive from here on, and the cases without a condition on the state still expect
    // him, since the list covers every state.
    exec(QStringLiteral("update users set active = 0 where user_nr = ?"), {kPickPohl});
    // First everybody gets 0, then Meier gets 1; in the opposite order his value would be lost.
    // Nobody is left with NULL, which a comparison with <> would drop.
    exec(QStringLiteral("update users set loginmode = 0"));
    exec(QStringLiteral("update users set loginmode = 1 where user_nr = ?"), {kPickMeier});
    // Builds a case from the picker's filter plus one change. The sort column -1 orders by name,
    // uhcPersnr by personnel number.
    const auto with = [](int sortColumn, const std::function<void(TUserTreeFilter &)> &set) {
        TUserTreeFilter f = pickerList(sortColumn);
        set(f);
        return f;
    };
    const auto only = [](const QStringList &keys) { return keys; };
    const struct {
        const char *what;
        TUserTreeFilter filter;
        std::function<void(const QStringList &)> check;
    } cases[] = {
        {"a personnel number", with(-1, [](TUserTreeFilter &f) { f.persnr = 12; }),
         [&](const QStringList &keys) { EXPECT_EQ(keys, only({kPickAnna})); }},
        {"a text by name", with(-1, [](TUserTreeFilter &f) { f.text = QStringLiteral("12a"); }),
         [&](const QStringList &keys) { EXPECT_EQ(keys, only({kPickPohl})); }},
        {"a text by number", with(uhcPersnr, [](TUserTreeFilter &f) { f.text = QStringLiteral("e"); }),
         [&](const QStringList &keys) {
             EXPECT_LT(keys.indexOf(kPickMeier), keys.indexOf(kPickAnna));
             // Needed beside the comparison above: indexOf gives -1 for a missing key, which would
             // count as coming before Anna.
             EXPECT_GE(keys.indexOf(kPickMeier), 0);
         }},
        {"everyone by name", pickerList(-1),
         [&](const QStringList &keys) {
             // The lower bound on the first key is enough, as the next two must lie strictly
             // behind it: Adler, Meier, Pohl.
             EXPECT_GE(keys.indexOf(kPickAnna), 0);
             EXPECT_LT(keys.indexOf(kPickAnna), keys.indexOf(kPickMeier));
             EXPECT_LT(keys.indexOf(kPickMeier), keys.indexOf(kPickPohl));
             EXPECT_FALSE(keys.contains(QString::fromUtf16(KLAdminUserNr)));
         }},
        {"everyone by number", pickerList(uhcPersnr),
         [&](const QStringList &keys) {
             EXPECT_GE(keys.indexOf(kPickMeier), 0);
             // The numbers sort by value, 7, 12, 120; sorted as text, 7 would come last.
             EXPECT_LT(keys.indexOf(kPickMeier), keys.indexOf(kPickAnna));
             EXPECT_LT(keys.indexOf(kPickAnna), keys.indexOf(kPickPohl));
             EXPECT_FALSE(keys.contains(QString::fromUtf16(KLAdminUserNr)));
         }},
        {"the caller's condition", with(uhcPersnr, [](TUserTreeFilter &f) { f.filterSQL = QStringLiteral("u.active = 1"); }),
         [&](const QStringList &keys) {
             EXPECT_TRUE(keys.contains(kPickMeier));
             EXPECT_FALSE(keys.contains(kPickPohl));
         }},
        {"the notifier's condition", with(uhcPersnr, [](TUserTreeFilter &f) { f.filterSQL = QStringLiteral("loginmode <> 0"); }),
         [&](const QStringList &keys) { EXPECT_EQ(keys, only({kPickMeier})); }},
        {"employees left out by key", with(uhcPersnr, [](TUserTreeFilter &f) {
             f.filterSQL = QStringLiteral("u.user_nr not in ('%1','%2')").arg(kPickAnna, kPickMeier);
         }),
         [&](const QStringList &keys) {
             EXPECT_TRUE(keys.contains(kPickPohl));
             EXPECT_FALSE(keys.contains(kPickAnna));
             EXPECT_FALSE(keys.contains(kPickMeier));
         }},
        {"a workgroup", with(uhcPersnr, [&](TUserTreeFilter &f) { f.workgroup_nr = vertrieb; }),
         [&](const QStringList &keys) { EXPECT_EQ(keys, only({kPickAnna})); }},
    };
    for (const auto &c : cases) {
        // Names the case in a failure message, as all cases share the same check call.
        SCOPED_TRACE(c.what);
        c.check(read(c.filter));
    }
}

} // namespace
} // namespace kl::test
