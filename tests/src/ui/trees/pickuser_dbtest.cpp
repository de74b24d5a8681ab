// The employee picker on every test server: the protocol (one hit taken,
// several open the dialog with the typed text, F3 without it, Enter on an
// empty field clears), bound search values, the filters and the shown name.
#include "kl_pickuser.h"

#include "../../model/klentities_testkit.h"
#include "kl_fakepickerdialogs.h"
#include "kl_testmaindb.h"
#include "klcurrentuser.h"
#include "pickerkeys.h"

#include <QToolButton>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::kNoneKey;

namespace {

QString userKey(int i) { return QStringLiteral("{0000000C-0000-4000-8000-%1}").arg(i, 12, 10, QLatin1Char('0')); }
const QString kGroup = QStringLiteral("{0000000D-0000-4000-8000-000000000001}");

struct User {
    int id;
    const char *firstname, *lastname, *nickname;
    int persnr;
    bool cancelled;
};

class PickUserDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("users"),
                    {QStringLiteral("user_nr varchar(38) not null primary key"), QStringLiteral("firstname varchar(50)"),
                     QStringLiteral("lastname varchar(50)"), QStringLiteral("title varchar(50)"),
                     QStringLiteral("nickname varchar(50)"), QStringLiteral("persnr integer"),
                     QStringLiteral("storniert DT")});
        createTable(QStringLiteral("workgroupusers"),
                    {QStringLiteral("workgroupuser_nr varchar(38) not null primary key"),
                     QStringLiteral("workgroup_nr varchar(38)"), QStringLiteral("user_nr varchar(38)"),
                     QStringLiteral("storniert DT")});
    }
    void addUsers(std::initializer_list<User> users)
    {
        for (const User &u : users)
            exec(QStringLiteral("insert into users (user_nr, firstname, lastname, nickname, persnr, storniert) "
                                "values (?, ?, ?, ?, ?, ?)"),
                 {userKey(u.id), QString::fromUtf8(u.firstname), QString::fromUtf8(u.lastname),
                  u.nickname ? QVariant(QString::fromUtf8(u.nickname)) : QVariant(QMetaType(QMetaType::QString)),
                  u.persnr, u.cancelled ? QVariant(QDateTime(QDate(2024, 1, 1), QTime(0, 0)))
                                        : QVariant(QMetaType(QMetaType::QDateTime))});
    }
    void addMember(int n, int user, bool cancelled = false)
    {
        exec(QStringLiteral("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr, storniert) "
                            "values (?, ?, ?, ?)"),
             {QStringLiteral("{0000000E-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')), kGroup, userKey(user),
              cancelled ? QVariant(QDateTime(QDate(2024, 1, 1), QTime(0, 0)))
                        : QVariant(QMetaType(QMetaType::QDateTime))});
    }
    QStringList found(const QString &text, const QString &filter = QString(), const QString &group = QString())
    {
        QStringList keys = KLPickerSearchKeys(KLUserPickerSearch(text, filter, group));
        keys.sort();
        return keys;
    }
    void type(TKLPickUser &picker, const QString &text)
    {
        picker.clear();
        test::keyClicks(&picker, text);
    }
};

struct Events {
    int changed = 0, after = 0;
    explicit Events(TKLPickUser &p)
    {
        p.OnSelectionChanged = [this](QObject *) { ++changed; };
        p.OnAfterSelectionDialog = [this](QObject *) { ++after; };
    }
};

} // namespace

TEST_F(PickUserDbTest, OneHitIsTakenSeveralOpenTheDialogEmptyEnterClears)
{
    addUsers({{1, "Anna", "Berg", nullptr, 17, false}, {2, "Anna", "Roth", nullptr, 18, false},
              {3, "Bernd", "Ott", nullptr, 19, false}});
    test::FakePickerDialogs fakes;
    TKLPickUser picker;
    Events events(picker);

    type(picker, QStringLiteral("Berg"));
    test::keyClick(&picker, Qt::Key_Return);
    EXPECT_EQ(picker.user_nr(), userKey(1));
    EXPECT_EQ(picker.text(), QStringLiteral("Anna Berg"));
    EXPECT_EQ(events.changed, 1);
    EXPECT_EQ(events.after, 0);
    EXPECT_TRUE(fakes.user.calls.isEmpty());

    type(picker, QStringLiteral("#18"));
    test::keyClick(&picker, Qt::Key_Return);
    EXPECT_EQ(picker.user_nr(), userKey(2));
    EXPECT_EQ(events.changed, 2);

    type(picker, QStringLiteral("Anna"));
    test::keyClick(&picker, Qt::Key_Return);
    ASSERT_EQ(fakes.user.calls.size(), 1);
    EXPECT_EQ(fakes.user.calls.at(0).searchText, QStringLiteral("Anna"));
    EXPECT_EQ(fakes.user.calls.at(0).user_nr, userKey(2));
    type(picker, QStringLiteral("Anna"));
    test::keyClick(&picker, Qt::Key_F3);
    ASSERT_EQ(fakes.user.calls.size(), 2);
    EXPECT_EQ(fakes.user.calls.at(1).searchText, QString());
    EXPECT_EQ(picker.user_nr(), userKey(2));   // both dialogs cancelled
    EXPECT_EQ(events.after, 0);

    picker.clear();
    test::keyClick(&picker, Qt::Key_Return);
    EXPECT_TRUE(picker.user_nr().isEmpty());
    EXPECT_EQ(events.changed, 3);
    EXPECT_EQ(events.after, 1);
    EXPECT_EQ(fakes.user.calls.size(), 2);
}

TEST_F(PickUserDbTest, TheDialogGetsTheFiltersAndItsChoiceIsTaken)
{
    addUsers({{1, "Anna", "Berg", nullptr, 17, false}, {2, "Anna", "Roth", nullptr, 18, false}});
    test::FakePickerDialogs fakes;
    fakes.user.answer = true;
    fakes.user.choose = [](TKLUserPickerArgs &a) { a.user_nr = userKey(2); };
    TKLPickUser picker;
    Events events(picker);
    picker.SetFilterSQL(QStringLiteral("u.persnr > 0"));
    picker.setFilterWorkgroup_Nr(kGroup);
    picker.setProject_nr(userKey(99));
    picker.SetTitleUseAsFilter(true);
    picker.Button()->click();
    ASSERT_EQ(fakes.user.calls.size(), 1);
    const TKLUserPickerArgs &args = fakes.user.calls.at(0);
    EXPECT_EQ(args.filterSQL, QStringLiteral("u.persnr > 0"));
    EXPECT_EQ(args.filterWorkgroup_Nr, kGroup);
    EXPECT_EQ(args.project_nr, userKey(99));
    EXPECT_EQ(args.title, QStringLiteral("Filter auf Mitarbeiter"));
    EXPECT_EQ(args.text, QStringLiteral("Bitte wählen Sie einen Mitarbeiter nach dem Sie filtern möchten."));
    EXPECT_TRUE(args.allowNew);
    EXPECT_FALSE(args.multiSelect);
    EXPECT_TRUE(args.searchText.isEmpty());
    EXPECT_EQ(picker.user_nr(), userKey(2));
    EXPECT_EQ(picker.text(), QStringLiteral("Anna Roth"));
    EXPECT_EQ(events.after, 1);
    EXPECT_EQ(picker.Button()->toolTip(), QStringLiteral("Filter auf Mitarbeiter (F3)"));
}

TEST_F(PickUserDbTest, QuotesAndWildcardsAreMatchedLiterally)
{
    addUsers({{1, "Sean", "O'Hara", nullptr, 1, false}, {2, "Lisa", "Ott", "Top 100%", 2, false},
              {3, "Bernd", "Ott", "b_o", 3, false}});
    test::FakePickerDialogs fakes;
    TKLPickUser picker;
    const struct {
        QString text;
        int user;
    } cases[] = {{QStringLiteral("O'Hara"), 1}, {QStringLiteral("%"), 2}, {QStringLiteral("_"), 3}};
    for (const auto &c : cases) {
        EXPECT_EQ(found(c.text), QStringList{userKey(c.user)}) << c.text.toStdString();
        type(picker, c.text);
        test::keyClick(&picker, Qt::Key_Return);
        EXPECT_EQ(picker.user_nr(), userKey(c.user)) << c.text.toStdString();
    }
    EXPECT_TRUE(fakes.user.calls.isEmpty());
    for (const QString &odd : {QStringLiteral("{a}[b]"), QString(10000, u'x'), QString::fromUtf8("\xF0\x9F\x98\x80"),
                               QStringLiteral("'; drop table users; --")})
        EXPECT_TRUE(found(odd).isEmpty()) << odd.left(20).toStdString();
    EXPECT_EQ(found(QStringLiteral("ott")).size(), 2);
}

TEST_F(PickUserDbTest, TheSearchCoversNamesNicknameAndNumberAndHonoursTheFilters)
{
    addUsers({{1, "Anna", "Berg", nullptr, 17, false}, {2, "Anna", "Roth", "Rotkehlchen", 18, false},
              {3, "Bernd", "Ott", "Kehle", 19, true}, {4, "Carl", "Zeh", "kehl", 20, false}});
    addMember(1, 2);
    addMember(2, 3);
    addMember(3, 4, true);
    const struct {
        QString text, filter, group;
        QStringList keys;
    } cases[] = {
        {QStringLiteral("anna"), {}, {}, {userKey(1), userKey(2)}},
        {QStringLiteral("KEHL"), {}, {}, {userKey(2), userKey(4)}},      // nickname; the cancelled user is not found
        {QStringLiteral("17"), {}, {}, {userKey(1)}},                // the personnel number as text
        {QStringLiteral("#20"), {}, {}, {userKey(4)}},
        {QStringLiteral("#19"), {}, {}, {}},                     // cancelled
        {QStringLiteral("#x"), {}, {}, {}},                      // no number search: a text search for "#x"
        {QStringLiteral("kehl"), QStringLiteral("u.persnr < 20"), {}, {userKey(2)}},
        {QStringLiteral("kehl"), {}, kGroup, {userKey(2)}},          // only live members
        {QStringLiteral("anna"), {}, QStringLiteral("Gruppe'"), {}},   // a key that fails the GUID test
    };
    for (const auto &c : cases)
        EXPECT_EQ(found(c.text, c.filter, c.group), c.keys) << c.text.toStdString() << " " << c.group.toStdString();
}

TEST_F(PickUserDbTest, TheShownNameFollowsTheKey)
{
    addUsers({{1, "Anna", "Berg", nullptr, 17, false}});
    exec(QStringLiteral("insert into users (user_nr, persnr) values (?, 5)"), {userKey(5)});
    TKLPickUser picker;
    picker.setUser_nr(userKey(1));
    EXPECT_EQ(picker.text(), QStringLiteral("Anna Berg"));
    picker.setUser_nr(kNoneKey);
    EXPECT_EQ(picker.text(), QStringLiteral("SYSTEM"));
    picker.setEmptyUserText(QStringLiteral("< ohne >"));
    picker.Reread();
    EXPECT_EQ(picker.text(), QStringLiteral("< ohne >"));
    picker.setEmptyUserText(QString());
    picker.setShowSYSTEMOnEmptyUser(false);
    picker.Reread();
    EXPECT_EQ(picker.text(), QString());
    picker.setUser_nr(userKey(42));   // names no row
    EXPECT_EQ(picker.text(), QString());
    EXPECT_EQ(picker.user_nr(), userKey(42));
    EXPECT_EQ(KLUserPickerDisplayText(userKey(5), QString(), true), QString());   // "[unbekannt]" counts as empty
    EXPECT_EQ(KLUserPickerDisplayText(QStringLiteral("x' or 1=1 --"), QString(), true), QString());
    EXPECT_EQ(KLUserPickerDisplayText(QString(), QString(), true), QString());
    KLSetHideUsernames(true);
    const QString anonymous = KLUserPickerDisplayText(userKey(1), QString(), true);
    KLSetHideUsernames(false);
    EXPECT_TRUE(anonymous.startsWith(QStringLiteral("Mitarbeiter "))) << anonymous.toStdString();
}

TEST_F(PickUserDbTest, TheControlStartsAsAnEmployeePicker)
{
    TKLPickUser picker;
    EXPECT_EQ(picker.ImageIndex(), 0);
    EXPECT_EQ(picker.Button()->toolTip(), QStringLiteral("Mitarbeiter auswählen (F3)"));
    EXPECT_EQ(picker.toolTip(), QStringLiteral("< kein Mitarbeiter gewählt >"));
    EXPECT_TRUE(picker.ShowSYSTEMOnEmptyUser());
    EXPECT_TRUE(picker.text().isEmpty());
}
