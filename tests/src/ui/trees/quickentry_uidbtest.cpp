// The quick-entry fields on every server, clock 10.06.2025 09:00: what one
// typed line creates (task, project, history entry, note, project item), the
// messages of a missing context or right, Ctrl+Enter's auto-start, the
// service-template preview, and lines of bad input.
// (The tests that make widgets; the headless ones: quickentry_dbtest.cpp.)

#include "quickentry_dbfixture.h"

#include <gtest/gtest.h>

TEST_F(QuickEntryDbTest, ATaskLineWithTomorrowAndATimeIsDueThenWithOneReminderFiveMinutesAhead)
{
    grant({KLRightAddTodo});
    TKLQuickTaskEntry entry;
    Added added;
    added.listen(entry);
    entry.Project_Nr = kProjectA;
    entry.SetSearchtext(QStringLiteral("Angebot schreiben morgen um 14:00"));
    keyClick(&entry, Qt::Key_Return);

    ASSERT_EQ(added.keys.size(), 1) << messages().join(u'\n').toStdString();
    const QString task = added.keys.constFirst();
    EXPECT_FALSE(added.autoStarts.constFirst());
    EXPECT_EQ(column(QStringLiteral("todo"), QStringLiteral("todo_nr"), task, QStringLiteral("text")),
              QStringLiteral("Angebot schreiben"));
    EXPECT_EQ(taskTime(task, QStringLiteral("ToBeDoneTill")), june(11, 14));
    EXPECT_EQ(column(QStringLiteral("todo"), QStringLiteral("todo_nr"), task, QStringLiteral("user_nr")), kUserS);
    EXPECT_EQ(taskTime(task, QStringLiteral("ReadDate")), june(10, 9)) << "the signed-in user's own task is read";
    EXPECT_EQ(column(QStringLiteral("todo"), QStringLiteral("todo_nr"), task, QStringLiteral("todocategory_nr")),
              kNoneKey);
    EXPECT_EQ(entry.User_Nr, kUserS);

    ASSERT_EQ(liveReminders(task), 1);
    const TKLBoundValues k{{QStringLiteral("k"), task}};
    EXPECT_EQ(dateTime(QStringLiteral("select date_due from reminders where object_nr = :k"), k), june(11, 14));
    EXPECT_EQ(dateTime(QStringLiteral("select date_remind_again from reminders where object_nr = :k"), k),
              june(11, 13, 55));
    EXPECT_EQ(text(QStringLiteral("select tablename from reminders where object_nr = :k"), k), QStringLiteral("todo"));
    EXPECT_EQ(text(QStringLiteral("select comment from reminders where object_nr = :k"), k),
              QStringLiteral("Aufgabe ist fällig"));
    EXPECT_EQ(entry.selectedText(), entry.text()) << "the line stays selected for the next one";
}

TEST_F(QuickEntryDbTest, ATaskWithoutProjectIsRefusedWithAMessageAndNoRow)
{
    grant({KLRightAddTodo});
    TKLQuickTaskEntry entry;
    int added = 0;
    entry.OnAfterAdd = [&](QObject *, const QString &, bool) { ++added; };
    entry.SetSearchtext(QStringLiteral("Angebot schreiben morgen um 14:00"));
    keyClick(&entry, Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Eingabeprüfung|Sie müssen erst ein Projekt wählen für welches "
                                                     "Sie die Aufgabe anlegen wollen.")});
    EXPECT_EQ(notifier->messages.value(0).icon, QStringLiteral("icoWarning"));
    EXPECT_EQ(rows(QStringLiteral("todo")), 0);
    EXPECT_EQ(rows(QStringLiteral("reminders")), 0);
    EXPECT_EQ(added, 0);
}

TEST_F(QuickEntryDbTest, CtrlEnterStartsTheNewTaskOnlyWithTheStartRight)
{
    struct Case {
        bool startRight;
        Qt::KeyboardModifiers modifiers;
        bool autoStart;
    };
    const Case cases[] = {
        {true, Qt::ControlModifier, true},
        {false, Qt::ControlModifier, false},
        {true, Qt::NoModifier, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(n);
        if (c.startRight)
            grant({KLRightAddTodo, KLRightStartTodo});
        else
            grant({KLRightAddTodo});
        TKLQuickTaskEntry entry;
        Added added;
        added.listen(entry);
        entry.Project_Nr = kProjectA;
        entry.SetSearchtext(QStringLiteral("Aufgabe %1").arg(++n));
        keyClick(&entry, Qt::Key_Return, c.modifiers);
        ASSERT_EQ(added.autoStarts.size(), 1);
        EXPECT_EQ(added.autoStarts.constFirst(), c.autoStart);
        EXPECT_FALSE(entry.AutoStart()) << "the flag is cleared after the creation";
    }
}

TEST_F(QuickEntryDbTest, AFailedTaskWriteGivesNoReminderAndNoOnAfterAdd)
{
    grant({KLRightAddTodo});
    TKLQuickTaskEntry entry;
    int added = 0;
    entry.OnAfterAdd = [&](QObject *, const QString &, bool) { ++added; };
    entry.Project_Nr = kProjectA;
    entry.User_Nr = kNoKey;   // the write refuses a user that is no key
    entry.SetSearchtext(QStringLiteral("Angebot schreiben morgen um 14:00"));
    keyClick(&entry, Qt::Key_Return);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(rows(QStringLiteral("todo")), 0);
    EXPECT_EQ(rows(QStringLiteral("reminders")), 0);
}

// ---- project

TEST_F(QuickEntryDbTest, ASubProjectByAUserHoldingOnlyTheMainProjectRightIsRefused)
{
    grant({KLRightNewProject2});
    const int before = rows(QStringLiteral("projects"));
    TKLQuickProjectEntry entry;
    int added = 0;
    entry.OnAfterAdd = [&](QObject *, const QString &, bool) { ++added; };
    entry.Parent_Project_Nr = kProjectA;
    entry.SetSearchtext(QStringLiteral("Dachgeschoss"));
    keyClick(&entry, Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Rechtesystem|Sie dürfen keine Unterprojekte anlegen.")});
    EXPECT_EQ(notifier->messages.value(0).icon, QStringLiteral("icoShield"));
    EXPECT_EQ(rows(QStringLiteral("projects")), before);
    EXPECT_EQ(added, 0);
}

TEST_F(QuickEntryDbTest, AMainProjectIsCreatedAndStartsOnlyWithTheStartRight)
{
    grant({KLRightNewProject2});
    TKLQuickProjectEntry entry;
    Added added;
    added.listen(entry);
    entry.SetSearchtext(QStringLiteral("Neubau"));
    keyClick(&entry, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(added.keys.size(), 1) << messages().join(u'\n').toStdString();
    EXPECT_FALSE(added.autoStarts.constFirst());
    EXPECT_EQ(projectText(added.keys.constFirst(), QStringLiteral("projectname")), QStringLiteral("Neubau"));

    // The same name again: the uniqueness check speaks, nothing is created.
    grant({KLRightNewProject1, KLRightStartProject});
    keyClick(&entry, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(added.keys.size(), 1);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.constFirst().caption, QStringLiteral("Eingabeprüfung"));

    entry.SetSearchtext(QStringLiteral("Anbau"));
    keyClick(&entry, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(added.keys.size(), 2);
    EXPECT_TRUE(added.autoStarts.at(1));
}

// ---- project item

TEST_F(QuickEntryDbTest, ThreeTimesSupportBooksThreeOfTheTemplateAndIsBroadcast)
{
    grant({KLRightAddProjectItem});
    TKLQuickProjectItemEntry entry;
    QStringList added;
    entry.OnAfterAdd = [&](QObject *, const QString &key) { added << key; };
    entry.Project_Nr = kProjectA;
    focus(entry);
    ASSERT_TRUE(entry.hasFocus());
    keyClicks(&entry, QStringLiteral("3x Support"));
    EXPECT_EQ(entry.PreviewText().split(QStringLiteral("\r\n")).value(0), QStringLiteral("Vorlage: [7] Support-Pauschale"));
    EXPECT_TRUE(entry.PreviewText().contains(QStringLiteral("\r\nAnzahl: 3")));
    EXPECT_NE(entry.PreviewWindow(), nullptr);
    EXPECT_EQ(entry.CatalogItem_Nr, kQuickSupport);
    broadcasts.clear();

    keyClick(&entry, Qt::Key_Return);
    ASSERT_EQ(added.size(), 1) << messages().join(u'\n').toStdString();
    const QString item = added.constFirst();
    EXPECT_EQ(column(QStringLiteral("projectitems"), QStringLiteral("projectitem_nr"), item,
                     QStringLiteral("catalogitem_nr")),
              kQuickSupport);
    EXPECT_EQ(column(QStringLiteral("projectitems"), QStringLiteral("projectitem_nr"), item, QStringLiteral("quantity"))
                  .toDouble(),
              3.0);
    EXPECT_EQ(column(QStringLiteral("projectitems"), QStringLiteral("projectitem_nr"), item,
                     QStringLiteral("projectitemname")),
              QStringLiteral("Support-Pauschale"));
    EXPECT_EQ(dateTime(QStringLiteral("select itemdate from projectitems where projectitem_nr = :k"), {{"k", item}}),
              june(10, 0));
    EXPECT_TRUE(broadcasts.contains(told(klitProjectItem, klicsNew, item))) << broadcasts.join(u' ').toStdString();
    EXPECT_EQ(int(klitProjectItem), 6);
    EXPECT_EQ(int(klicsNew), 1);
    EXPECT_EQ(entry.PreviewWindow(), nullptr) << "a creation frees the preview";
}

TEST_F(QuickEntryDbTest, AFreeItemTakesTheRestOfTheLineAndAFailedWriteIsNotBroadcast)
{
    grant({KLRightAddProjectItem});
    const QString key = KLQuickAddProjectItem(QStringLiteral("2x Fensterputzen morgen"), {kProjectA, QString(), QString()});
    ASSERT_FALSE(key.isEmpty());
    const auto itemColumn = [&](const QString &name) {
        return column(QStringLiteral("projectitems"), QStringLiteral("projectitem_nr"), key, name);
    };
    EXPECT_EQ(itemColumn(QStringLiteral("projectitemname")), QStringLiteral("Fensterputzen"));
    EXPECT_EQ(itemColumn(QStringLiteral("quantity")).toDouble(), 2.0);
    EXPECT_EQ(itemColumn(QStringLiteral("accountable")).toInt(), 1);
    EXPECT_EQ(itemColumn(QStringLiteral("catalogitem_nr")), kNoneKey);
    EXPECT_EQ(dateTime(QStringLiteral("select itemdate from projectitems where projectitem_nr = :k"), {{"k", key}}),
              june(11, 0));

    broadcasts.clear();
    TKLQuickProjectItemEntry entry;
    int added = 0;
    entry.OnAfterAdd = [&](QObject *, const QString &) { ++added; };
    entry.Project_Nr = kNoKey;   // passes the project guard, the write refuses it
    entry.SetSearchtext(QStringLiteral("Fensterputzen"));
    keyClick(&entry, Qt::Key_Return);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(rows(QStringLiteral("projectitems")), 1);
    EXPECT_TRUE(broadcasts.isEmpty()) << broadcasts.join(u' ').toStdString();
}
