// The quick-entry fields on every server, clock 10.06.2025 09:00: what one
// typed line creates (task, project, history entry, note, project item), the
// messages of a missing context or right, Ctrl+Enter's auto-start, the
// service-template preview, and lines of bad input.
#include "kl_quickentry.h"

#include "configuration.h"
#include "objectnames.h"
#include "pickerkeys.h"
#include "projectops.h"
#include "usernames.h"

#include "../../model/projects_testkit.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

const QString kProjectA = testKey(1);
const QString kClosed = testKey(2);
const QString kQuickSupport = testKey(50);
const QString kPauschale = testKey(51);
const QString kInactive = testKey(52);
const QString kCategory = testKey(70);
const QString kU1 = testKey(5);
const QString kNoKey = QStringLiteral("kein Schlüssel");

QDateTime june(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2025, 6, day), QTime(hour, minute));
}

class QuickEntryDbTest : public ProjectsDbTest {
protected:
    QuickEntryDbTest()
    {
        needLevelTables({QStringLiteral("catalogitems"), QStringLiteral("todocategory")});
    }
    void SetUp() override
    {
        ProjectsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        clock->set(june(10, 9));
        KLSysConfiguration()->ModuleActiveReminders = true;
        addUser(kUserS, QStringLiteral("Susi"), QStringLiteral("Sorglos"));
        addUser(kU1, QStringLiteral("Uwe"), QStringLiteral("Uhrig"));
        addProjectRow(kProjectA, QStringLiteral("Altbau"));
        addProjectRow(kClosed, QStringLiteral("Erledigt"), QString(), {{QStringLiteral("state"), 3}});
        const QString item = QStringLiteral("insert into catalogitems (catalogitem_nr, itemname, itemnumber, active, "
                                            "quantity, accountable) values (?, ?, ?, ?, 1, 1)");
        exec(item, {kQuickSupport, QStringLiteral("Support-Pauschale"), 7, 1});
        exec(item, {kInactive, QStringLiteral("Support alt"), 8, 0});
        exec(QStringLiteral("insert into todocategory (todocategory_nr, categoryname) values (?, 'Vertrieb')"),
             {kCategory});
    }

    void addSecondTemplate()
    {
        exec(QStringLiteral("insert into catalogitems (catalogitem_nr, itemname, itemnumber, active, quantity, "
                            "accountable) values (?, 'Wartungs-Pauschale', 9, 1, 1, 1)"),
             {kPauschale});
    }

    int rows(const QString &table) { return count(QStringLiteral("select count(*) from %1").arg(table)); }
    int liveReminders(const QString &object)
    {
        return count(QStringLiteral("select count(*) from reminders where storniert is null and object_nr = :k"),
                     {{"k", object}});
    }
    QString column(const QString &table, const QString &keyColumn, const QString &key, const QString &column)
    {
        return text(QStringLiteral("select %1 from %2 where %3 = :k").arg(column, table, keyColumn), {{"k", key}});
    }
    QStringList messages() const
    {
        QStringList result;
        for (const TNotification &m : notifier->messages)
            result << m.caption + u'|' + m.text;
        return result;
    }

    // A field shown in a window with the focus, so typing previews.
    template <typename Entry>
    void focus(Entry &entry)
    {
        entry.show();
        QApplication::setActiveWindow(&entry);
        entry.setFocus();
        QApplication::processEvents();
    }
};

// What the OnAfterAdd of a task or project entry saw.
struct Added {
    QStringList keys;
    QList<bool> autoStarts;
    template <typename Entry>
    void listen(Entry &entry)
    {
        entry.OnAfterAdd = [this](QObject *, const QString &key, bool autoStart) {
            keys << key;
            autoStarts << autoStart;
        };
    }
};

} // namespace

// ---- task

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

TEST_F(QuickEntryDbTest, TheTaskTakesACategoryOnlyWhenItIsLiveAndDateDueOverridesTheText)
{
    grant({KLRightAddTodo});
    struct Case {
        QString entryCategory;
        QString defaultCategory;
        QString stored;
    };
    const Case cases[] = {
        {kCategory, QString(), kCategory},
        {QString(), kCategory, kCategory},
        {testKey(71), QString(), kNoneKey},
        {QString(), QStringLiteral("{' or 1=1 --}"), kNoneKey},
    };
    for (const Case &c : cases) {
        KLConfiguration()->TodoDefaultCategory_Nr = c.defaultCategory;
        TKLQuickTaskContext context;
        context.project_nr = kProjectA;
        context.user_nr = kU1;
        context.todocategory_nr = c.entryCategory;
        context.dateDue = EncodeDateTime(2025, 7, 1, 8, 0, 0);
        const TKLQuickAddResult result = KLQuickAddTask(QStringLiteral("Rückruf morgen"), context, false);
        ASSERT_FALSE(result.key.isEmpty());
        EXPECT_EQ(taskText(result.key, QStringLiteral("todocategory_nr")), c.stored);
        EXPECT_EQ(taskText(result.key, QStringLiteral("text")), QStringLiteral("Rückruf"));
        EXPECT_EQ(taskTime(result.key, QStringLiteral("ToBeDoneTill")), QDateTime(QDate(2025, 7, 1), QTime(8, 0)));
        EXPECT_EQ(taskText(result.key, QStringLiteral("ReadDate")), QStringLiteral("<null>")) << "another user's task";
    }
}

TEST_F(QuickEntryDbTest, AClosedProjectOrAMissingRightCreatesNoTask)
{
    TKLQuickTaskContext context;
    context.project_nr = kClosed;
    grant({KLRightAddTodo});
    EXPECT_TRUE(KLQuickAddTask(QStringLiteral("Nacharbeit"), context, false).key.isEmpty());
    EXPECT_EQ(notifier->messages.size(), 1);
    grant({});
    context.project_nr = kProjectA;
    EXPECT_TRUE(KLQuickAddTask(QStringLiteral("Nacharbeit"), context, false).key.isEmpty());
    EXPECT_EQ(notifier->messages.size(), 1) << "a missing right makes the click do nothing";
    EXPECT_EQ(rows(QStringLiteral("todo")), 0);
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

// ---- history and note

TEST_F(QuickEntryDbTest, AHistoryLineIsStoredAtItsDateOrNowAndForTheRightUser)
{
    struct Case {
        QString line;
        bool othersRight;
        QString storedText;
        QDateTime stored;
        QString user;
    };
    const Case cases[] = {
        {QStringLiteral("Telefonat mit Bauherr"), false, QStringLiteral("Telefonat mit Bauherr"), june(10, 9), kUserS},
        {QStringLiteral("Begehung gestern um 16:30"), true, QStringLiteral("Begehung"), june(9, 16, 30), kU1},
        {QStringLiteral("Abnahme 12.06.2025"), false, QStringLiteral("Abnahme"), june(12, 0), kUserS},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        if (c.othersRight)
            grant({KLRightAddHistory, KLRightEditHistoryOfOthers});
        else
            grant({KLRightAddHistory});
        TKLQuickHistoryContext context{kProjectA, kU1, 0, true};
        const QString key = KLQuickAddHistory(c.line, context);
        ASSERT_FALSE(key.isEmpty());
        EXPECT_EQ(column(QStringLiteral("history"), QStringLiteral("history_nr"), key, QStringLiteral("text")),
                  c.storedText);
        EXPECT_EQ(dateTime(QStringLiteral("select itemdate from history where history_nr = :k"), {{"k", key}}),
                  c.stored);
        EXPECT_EQ(column(QStringLiteral("history"), QStringLiteral("history_nr"), key, QStringLiteral("user_nr")),
                  c.user);
    }
}

TEST_F(QuickEntryDbTest, HistoryAndNoteWithoutContextShowTheirMessageAndWriteNothing)
{
    grant({KLRightAddHistory, KLRightAddNote});
    TKLQuickHistoryContext history;
    EXPECT_TRUE(KLQuickAddHistory(QStringLiteral("Telefonat"), history).isEmpty());
    TKLQuickNoteContext note;
    note.client_nr = kNoneKey;
    EXPECT_TRUE(KLQuickAddNote(QStringLiteral("Rückruf"), note).isEmpty());
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Schnellerfassung|Bitte wählen Sie erst ein Projekt"),
                                       QStringLiteral("Schnellerfassung|Bitte wählen Sie erst einen Kunden oder ein "
                                                      "Projekt.")}));
    EXPECT_EQ(rows(QStringLiteral("history")), 0);
    EXPECT_EQ(rows(QStringLiteral("notes")), 0);
    EXPECT_EQ(KLQuickHistoryPreview(QStringLiteral("x"), history), QStringLiteral("Bitte wählen Sie erst ein Projekt"));
}

TEST_F(QuickEntryDbTest, ANoteNamingTodayWithoutTimeIsCreatedNowAndAnotherDateAtThatDate)
{
    grant({KLRightAddNote});
    struct Case {
        QString line;
        QDateTime created;
    };
    const Case cases[] = {
        {QStringLiteral("Rückruf heute"), june(10, 9)},
        {QStringLiteral("Rückruf"), june(10, 9)},
        {QStringLiteral("Rückruf morgen um 8:15"), june(11, 8, 15)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        TKLQuickNoteContext context;
        context.project_nr = kProjectA;
        const QString key = KLQuickAddNote(c.line, context);
        ASSERT_FALSE(key.isEmpty());
        EXPECT_EQ(column(QStringLiteral("notes"), QStringLiteral("note_nr"), key, QStringLiteral("subject")),
                  QStringLiteral("Rückruf"));
        EXPECT_EQ(dateTime(QStringLiteral("select date_created from notes where note_nr = :k"), {{"k", key}}),
                  c.created);
        EXPECT_EQ(column(QStringLiteral("notes"), QStringLiteral("note_nr"), key, QStringLiteral("project_nr")),
                  kProjectA);
    }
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

TEST_F(QuickEntryDbTest, TheItemPreviewCountsFurtherTemplatesOrOffersAFreeItem)
{
    addSecondTemplate();
    struct Case {
        QString line;
        QString project;
        QString firstLines;
        QString chosen;
    };
    const Case cases[] = {
        {QStringLiteral("Pauschale"), kProjectA,
         QStringLiteral("  (1 weitere Vorlagen gefunden für \"*Pauschale*\")"), QStringLiteral("set")},
        {QStringLiteral("#9"), kProjectA, QStringLiteral("Vorlage: [9] Wartungs-Pauschale"), kPauschale},
        {QStringLiteral("[7]"), kProjectA, QStringLiteral("Vorlage: [7] Support-Pauschale"), kQuickSupport},
        {QStringLiteral("2x Fensterputzen morgen"), kProjectA, QStringLiteral("Freie Leistung"), QString()},
        {QStringLiteral("Support alt"), kProjectA, QStringLiteral("Freie Leistung"), QString()},
        {QStringLiteral("3x"), kProjectA, QString(), QString()},
        {QStringLiteral("Support"), QString(), QStringLiteral("Bitte wählen Sie erst ein Projekt"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        TKLQuickItemContext context{c.project, QString(), kQuickSupport};
        const QString preview = KLQuickItemPreview(c.line, context, true);
        if (c.firstLines.startsWith(u' '))
            EXPECT_EQ(preview.split(QStringLiteral("\r\n")).value(1), c.firstLines);
        else
            EXPECT_EQ(preview.split(QStringLiteral("\r\n")).value(0), c.firstLines);
        if (c.chosen == QStringLiteral("set"))
            EXPECT_TRUE(context.catalogitem_nr == kQuickSupport || context.catalogitem_nr == kPauschale);
        else
            EXPECT_EQ(context.catalogitem_nr, c.chosen);
    }
    TKLQuickItemContext context{kProjectA, QString(), QString()};
    const QString preview = KLQuickItemPreview(QStringLiteral("2x Fensterputzen morgen"), context, true);
    EXPECT_EQ(preview, QStringLiteral("Freie Leistung\r\nAnzahl: 2\r\nam Mittwoch, 11.06.2025\r\nProjekt: ")
                           + KLGetProjectname(kProjectA) + QStringLiteral("\r\nMitarbeiter: ")
                           + KLGetUsername(kUserS));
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

// ---- bad input

TEST_F(QuickEntryDbTest, BadInputRaisesNoSqlErrorAndWritesOnlyWhatWasTyped)
{
    grant({KLRightAddTodo, KLRightAddHistory, KLRightAddNote, KLRightAddProjectItem});
    QStringList lines{QStringLiteral("O'Hara \"zitiert\""), QStringLiteral("100% _fertig_"),
                      QStringLiteral("{Klammer} [x] }{"), QStringLiteral("Termin 99999999999x 31.02.2025"),
                      QString(10000, u'a')};
    if (server() != TestServer::MariaDB)
        lines << QStringLiteral("Noten \U0001D11E");
    for (const QString &line : std::as_const(lines)) {
        SCOPED_TRACE(line.left(40).toStdString());
        notifier->messages.clear();
        const int before = rows(QStringLiteral("projectitems"));
        TKLQuickItemContext item{kProjectA, QString(), QString()};
        EXPECT_NO_THROW(KLQuickItemPreview(line, item, true));
        EXPECT_TRUE(item.catalogitem_nr.isEmpty()) << "no template matches";

        TKLQuickTaskContext task;
        task.project_nr = kProjectA;
        const QString taskKey = KLQuickAddTask(line.left(128), task, false).key;
        ASSERT_FALSE(taskKey.isEmpty());
        EXPECT_EQ(taskText(taskKey, QStringLiteral("text")), line.left(128).trimmed());

        TKLQuickHistoryContext history{kProjectA, QString(), 0, true};
        const QString historyKey = KLQuickAddHistory(line, history);
        ASSERT_FALSE(historyKey.isEmpty());
        EXPECT_EQ(column(QStringLiteral("history"), QStringLiteral("history_nr"), historyKey, QStringLiteral("text")),
                  line.trimmed());

        const QString itemKey = KLQuickAddProjectItem(line, item);
        EXPECT_EQ(rows(QStringLiteral("projectitems")), before + (itemKey.isEmpty() ? 0 : 1));
        EXPECT_TRUE(notifier->messages.isEmpty()) << messages().join(u'\n').toStdString();
    }
}

TEST_F(QuickEntryDbTest, ALineTheServerCannotHoldIsRefusedBeforeAnyWrite)
{
    if (server() != TestServer::MariaDB)
        GTEST_SKIP() << "only MariaDB keeps no character beyond the BMP";
    grant({KLRightAddTodo, KLRightAddHistory, KLRightAddNote, KLRightAddProjectItem});
    const QString line = QStringLiteral("Noten \U0001D11E");
    TKLQuickTaskContext task;
    task.project_nr = kProjectA;
    EXPECT_TRUE(KLQuickAddTask(line, task, false).key.isEmpty());
    TKLQuickHistoryContext history{kProjectA, QString(), 0, true};
    EXPECT_TRUE(KLQuickAddHistory(line, history).isEmpty());
    TKLQuickNoteContext note;
    note.project_nr = kProjectA;
    EXPECT_TRUE(KLQuickAddNote(line, note).isEmpty());
    TKLQuickItemContext item{kProjectA, QString(), QString()};
    EXPECT_NO_THROW(KLQuickItemPreview(line, item, true));
    EXPECT_TRUE(KLQuickAddProjectItem(line, item).isEmpty());
    EXPECT_EQ(notifier->messages.size(), 4);
    for (const TNotification &m : notifier->messages)
        EXPECT_EQ(m.caption + u'|' + m.text,
                  QStringLiteral("Eingabeprüfung|Der Text enthält Zeichen, die die Datenbank nicht speichern kann."));
    EXPECT_EQ(rows(QStringLiteral("todo")) + rows(QStringLiteral("history")) + rows(QStringLiteral("notes"))
                  + rows(QStringLiteral("projectitems")),
              0);
}
