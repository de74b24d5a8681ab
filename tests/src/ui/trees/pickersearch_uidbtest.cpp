// A typed search run on every test server: values are bound (quotes, LIKE
// wildcards, braces, long and non-BMP text find only what holds them
// literally), a FilterSQL narrows it, and a picker takes a single hit
// without its dialog.
// (The tests that make widgets; the headless ones: pickersearch_dbtest.cpp.)

#include "pickersearch_dbfixture.h"

#include <gtest/gtest.h>

TEST_F(PickerSearchDbTest, ASingleHitIsTakenWithoutDialogSeveralOpenIt)
{
    test::FakePickerDialogs fakes;
    ThingPicker picker;
    int changed = 0, after = 0;
    picker.OnSelectionChanged = [&](QObject *) { ++changed; };
    picker.OnAfterSelectionDialog = [&](QObject *) { ++after; };
    test::keyClicks(&picker, QStringLiteral("O'Hara"));
    test::keyClick(&picker, Qt::Key_Return);
    EXPECT_EQ(picker.Key(), key(1));
    EXPECT_EQ(picker.text(), QStringLiteral("Ding 1"));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(fakes.project.calls.isEmpty());
    picker.clear();
    test::keyClicks(&picker, QStringLiteral("[Bohr]"));
    test::keyClick(&picker, Qt::Key_Return);
    ASSERT_EQ(fakes.project.calls.size(), 1);
    EXPECT_EQ(fakes.project.calls.at(0).searchText, QStringLiteral("Bohr]"));
    EXPECT_EQ(fakes.project.calls.at(0).project_nr, key(1));
    picker.SetFilterSQL(QStringLiteral("t.nr > 5"));
    picker.clear();
    test::keyClicks(&picker, QStringLiteral("Bohr"));
    test::keyClick(&picker, Qt::Key_Return);
    EXPECT_EQ(picker.Key(), key(6));
    EXPECT_EQ(fakes.project.calls.size(), 1);
    EXPECT_EQ(changed, 2);
}

TEST_F(PickerSearchDbTest, AMainProjectsPickerTakesTheParentOfADroppedSubProject)
{
    createTable(QStringLiteral("projects"), {QStringLiteral("project_nr varchar(38) not null primary key"),
                                             QStringLiteral("parent_project_nr varchar(38)")});
    exec(QStringLiteral("insert into projects (project_nr, parent_project_nr) values (?, null)"), {key(20)});
    exec(QStringLiteral("insert into projects (project_nr, parent_project_nr) values (?, ?)"), {key(21), key(20)});
    SearchProjectsTree sub(key(21));
    SearchProjectsTree main(key(20));
    MainProjectPicker picker;
    ASSERT_TRUE(picker.DropFrom(&sub));
    EXPECT_EQ(picker.Key(), key(21));
    picker.SetDropTakesMainProject(true);
    ASSERT_TRUE(picker.DropFrom(&sub));
    EXPECT_EQ(picker.Key(), key(20));
    picker.SetKey(QString());
    ASSERT_TRUE(picker.DropFrom(&main));
    EXPECT_EQ(picker.Key(), key(20));
}
