// The employee picker on every test server: the protocol (one hit taken,
// several open the dialog with the typed text, F3 without it, Enter on an
// empty field clears), bound search values, the filters and the shown name.
// (The tests that make widgets; the headless ones: pickuser_dbtest.cpp.)

#include "pickuser_dbfixture.h"

#include <gtest/gtest.h>

TEST_F(PickUserDbTest, OneHitIsTakenSeveralOpenTheDialogEmptyEnterClears)
{
    // Two employees share the first name, so "Anna" has two hits and needs the dialog, while
    // "Berg" and "#18" have one each.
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
    // Typing over the text did not drop the choice: the dialog is still given the employee found
    // by "#18".
    EXPECT_EQ(fakes.user.calls.at(0).user_nr, userKey(2));
    // The same text as before, but F3 leaves it out, so the dialog opens unsearched.
    type(picker, QStringLiteral("Anna"));
    test::keyClick(&picker, Qt::Key_F3);
    ASSERT_EQ(fakes.user.calls.size(), 2);
    EXPECT_EQ(fakes.user.calls.at(1).searchText, QString());
    EXPECT_EQ(picker.user_nr(), userKey(2));   // both dialogs cancelled
    EXPECT_EQ(events.after, 0);

    picker.clear();
    // Clearing the text alone changes no key; Enter on the empty field does. It counts as a
    // finished selection, so the after-dialog event fires as well, although no dialog was opened.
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
    // Must be in place before the click, since the whole dialog run, choice included, is over when
    // the click returns.
    fakes.user.choose = [](TKLUserPickerArgs &a) { a.user_nr = userKey(2); };
    TKLPickUser picker;
    Events events(picker);
    picker.SetFilterSQL(QStringLiteral("u.persnr > 0"));
    picker.setFilterWorkgroup_Nr(kGroup);
    // An employee key serves as the project here: the test only looks at whether it reaches the
    // dialog unchanged.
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
    // The group has no members in this test, and the choice is taken all the same: the filters are
    // handed to the dialog, but what it returns is not checked against them again.
    EXPECT_EQ(picker.user_nr(), userKey(2));
    EXPECT_EQ(picker.text(), QStringLiteral("Anna Roth"));
    EXPECT_EQ(events.after, 1);
    EXPECT_EQ(picker.Button()->toolTip(), QStringLiteral("Filter auf Mitarbeiter (F3)"));
}

TEST_F(PickUserDbTest, QuotesAndWildcardsAreMatchedLiterally)
{
    // Each text searched below occurs in one row only: the quote in a last name, the percent sign
    // and the underscore in a nickname. Read as a LIKE wildcard, "%" would match all three rows
    // and open the dialog instead of taking employee 2.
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
    // Finds both employees named Ott, so the table outlived the search for a text that reads like
    // a drop statement.
    EXPECT_EQ(found(QStringLiteral("ott")).size(), 2);
}

TEST_F(PickUserDbTest, TheShownNameFollowsTheKey)
{
    addUsers({{1, "Anna", "Berg", nullptr, 17, false}});
    exec(QStringLiteral("insert into users (user_nr, persnr) values (?, 5)"), {userKey(5)});
    TKLPickUser picker;
    picker.setUser_nr(userKey(1));
    EXPECT_EQ(picker.text(), QStringLiteral("Anna Berg"));
    // The none key shows "SYSTEM" unless a text of its own is set, which wins. With neither the
    // text nor the switch, the field stays empty. The text is reread after each of these settings,
    // before it is checked.
    picker.setUser_nr(kNoneKey);
    EXPECT_EQ(picker.text(), QStringLiteral("SYSTEM"));
    picker.setEmptyUserText(QStringLiteral("< ohne >"));
    picker.Reread();
    EXPECT_EQ(picker.text(), QStringLiteral("< ohne >"));
    picker.setEmptyUserText(QString());
    picker.setShowSYSTEMOnEmptyUser(false);
    picker.Reread();
    EXPECT_EQ(picker.text(), QString());
    // A missing employee gives an empty text without any notice, and the key is kept. An empty
    // field therefore does not mean that no employee is chosen.
    picker.setUser_nr(userKey(42));   // names no row
    EXPECT_EQ(picker.text(), QString());
    EXPECT_EQ(picker.user_nr(), userKey(42));
    EXPECT_EQ(KLUserPickerDisplayText(userKey(5), QString(), true), QString());   // "[unbekannt]" counts as empty
    EXPECT_EQ(KLUserPickerDisplayText(QStringLiteral("x' or 1=1 --"), QString(), true), QString());
    EXPECT_EQ(KLUserPickerDisplayText(QString(), QString(), true), QString());
    // The switch is not tied to a picker and would outlast this test. It is put back before the
    // result is checked, so that later tests see real names again.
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
    // The SYSTEM switch is on from the start, yet a new picker shows nothing: the name appears
    // once the none key is set.
    EXPECT_TRUE(picker.text().isEmpty());
}
