// The quick-entry fields on every server, clock 10.06.2025 09:00: what one
// typed line creates (task, project, history entry, note, project item), the
// messages of a missing context or right, Ctrl+Enter's auto-start, the
// service-template preview, and lines of bad input.
// (The tests that make widgets: quickentry_uidbtest.cpp.)

#include "quickentry_dbfixture.h"

#include <gtest/gtest.h>

// Covers where a task's category comes from, the entry or the configured default, and that a due
// date in the context wins over a date in the typed line.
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
        // Written for every row, including the empty ones, so a default from the row before can't
        // fill the category.
        KLConfiguration()->TodoDefaultCategory_Nr = c.defaultCategory;
        TKLQuickTaskContext context;
        context.project_nr = kProjectA;
        context.user_nr = kU1;
        context.todocategory_nr = c.entryCategory;
        // With the clock at 10.06.2025, "morgen" would mean 11.06.2025. The word is still taken
        // out of the text, leaving "Rückruf", but the task is due on 01.07.2025 at 08:00.
        context.dateDue = EncodeDateTime(2025, 7, 1, 8, 0, 0);
        const TKLQuickAddResult result = KLQuickAddTask(QStringLiteral("Rückruf morgen"), context, false);
        // The reads below need the key, so an empty one ends the test here.
        ASSERT_FALSE(result.key.isEmpty());
        EXPECT_EQ(taskText(result.key, QStringLiteral("todocategory_nr")), c.stored);
        EXPECT_EQ(taskText(result.key, QStringLiteral("text")), QStringLiteral("Rückruf"));
        EXPECT_EQ(taskTime(result.key, QStringLiteral("ToBeDoneTill")), QDateTime(QDate(2025, 7, 1), QTime(8, 0)));
        // The task goes to kU1 while the current user is kUserS, so it must start as unread.
        EXPECT_EQ(taskText(result.key, QStringLiteral("ReadDate")), QStringLiteral("<null>")) << "another user's task";
    }
}

// The two refusals differ: a closed project tells the user with one message, a missing right stays
// silent.
TEST_F(QuickEntryDbTest, AClosedProjectOrAMissingRightCreatesNoTask)
{
    TKLQuickTaskContext context;
    context.project_nr = kClosed;
    grant({KLRightAddTodo});
    EXPECT_TRUE(KLQuickAddTask(QStringLiteral("Nacharbeit"), context, false).key.isEmpty());
    EXPECT_EQ(notifier->messages.size(), 1);
    // grant replaces the rights given before, so an empty list takes KLRightAddTodo away again.
    // The context then moves to the open project, which leaves the right as the only reason to
    // refuse.
    grant({});
    context.project_nr = kProjectA;
    EXPECT_TRUE(KLQuickAddTask(QStringLiteral("Nacharbeit"), context, false).key.isEmpty());
    EXPECT_EQ(notifier->messages.size(), 1) << "a missing right makes the click do nothing";
    // Checked once at the end for both attempts, as neither may leave a row behind.
    EXPECT_EQ(rows(QStringLiteral("todo")), 0);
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
    // With the clock at 10.06.2025 09:00, a line without a date gets that moment, "gestern um
    // 16:30" becomes 09.06. at 16:30, and a date without a time becomes midnight of that day. The
    // words for the date are cut from the stored text.
    const Case cases[] = {
        {QStringLiteral("Telefonat mit Bauherr"), false, QStringLiteral("Telefonat mit Bauherr"), june(10, 9), kUserS},
        {QStringLiteral("Begehung gestern um 16:30"), true, QStringLiteral("Begehung"), june(9, 16, 30), kU1},
        {QStringLiteral("Abnahme 12.06.2025"), false, QStringLiteral("Abnahme"), june(12, 0), kUserS},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // The context names kU1 in every row. Without KLRightEditHistoryOfOthers the entry is
        // stored for the current user kUserS instead of being refused.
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
    // Both rights are granted, so the missing context is the only thing that can stop the two
    // calls.
    grant({KLRightAddHistory, KLRightAddNote});
    TKLQuickHistoryContext history;
    EXPECT_TRUE(KLQuickAddHistory(QStringLiteral("Telefonat"), history).isEmpty());
    TKLQuickNoteContext note;
    // kNoneKey as client must count as no client; otherwise the note would be written without
    // belonging to anyone.
    note.client_nr = kNoneKey;
    EXPECT_TRUE(KLQuickAddNote(QStringLiteral("Rückruf"), note).isEmpty());
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Schnellerfassung|Bitte wählen Sie erst ein Projekt"),
                                       QStringLiteral("Schnellerfassung|Bitte wählen Sie erst einen Kunden oder ein "
                                                      "Projekt.")}));
    EXPECT_EQ(rows(QStringLiteral("history")), 0);
    EXPECT_EQ(rows(QStringLiteral("notes")), 0);
    // The preview hands back the same sentence that the message showed, so the field can display
    // it while the user is typing.
    EXPECT_EQ(KLQuickHistoryPreview(QStringLiteral("x"), history), QStringLiteral("Bitte wählen Sie erst ein Projekt"));
}

TEST_F(QuickEntryDbTest, ANoteNamingTodayWithoutTimeIsCreatedNowAndAnotherDateAtThatDate)
{
    grant({KLRightAddNote});
    struct Case {
        QString line;
        QDateTime created;
    };
    // "heute" without a time means the present moment, 09:00, and not midnight; a line with no
    // date gives the same. A date with a time is taken as typed: "morgen um 8:15" is 11.06. at
    // 08:15.
    const Case cases[] = {
        {QStringLiteral("Rückruf heute"), june(10, 9)},
        {QStringLiteral("Rückruf"), june(10, 9)},
        {QStringLiteral("Rückruf morgen um 8:15"), june(11, 8, 15)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        TKLQuickNoteContext context;
        // A project alone is enough context for a note; no client is set here.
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

TEST_F(QuickEntryDbTest, TheItemPreviewCountsFurtherTemplatesOrOffersAFreeItem)
{
    // Now two active templates contain "Pauschale", numbers 7 and 9, so the preview of one reports
    // one further hit.
    addSecondTemplate();
    struct Case {
        QString line;
        QString project;
        QString firstLines;
        QString chosen;
    };
    // "#9" and "[7]" pick a template by number. "Support alt" names an inactive template and so
    // becomes a free item, and "3x" is a quantity with no name, which gives no preview at all.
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
        // The context starts with a template already chosen. The rows that expect an empty choice
        // therefore prove that the preview clears an old one, even when it stops for want of a
        // project.
        TKLQuickItemContext context{c.project, QString(), kQuickSupport};
        const QString preview = KLQuickItemPreview(c.line, context, true);
        // A leading blank in the expected text marks it as the second line of the preview; the
        // others are compared with the first line.
        if (c.firstLines.startsWith(u' '))
            EXPECT_EQ(preview.split(QStringLiteral("\r\n")).value(1), c.firstLines);
        else
            EXPECT_EQ(preview.split(QStringLiteral("\r\n")).value(0), c.firstLines);
        // Which of the two matching templates comes first isn't fixed, so either is accepted.
        if (c.chosen == QStringLiteral("set"))
            EXPECT_TRUE(context.catalogitem_nr == kQuickSupport || context.catalogitem_nr == kPauschale);
        else
            EXPECT_EQ(context.catalogitem_nr, c.chosen);
    }
    TKLQuickItemContext context{kProjectA, QString(), QString()};
    // Compares a whole preview: "2x" becomes the quantity, "morgen" the date 11.06.2025, and with
    // no user in the context the current user is named. Lines are separated by \r\n.
    const QString preview = KLQuickItemPreview(QStringLiteral("2x Fensterputzen morgen"), context, true);
    EXPECT_EQ(preview, QStringLiteral("Freie Leistung\r\nAnzahl: 2\r\nam Mittwoch, 11.06.2025\r\nProjekt: ")
                           + KLGetProjectname(kProjectA) + QStringLiteral("\r\nMitarbeiter: ")
                           + KLGetUsername(kUserS));
}

// ---- bad input

TEST_F(QuickEntryDbTest, BadInputRaisesNoSqlErrorAndWritesOnlyWhatWasTyped)
{
    grant({KLRightAddTodo, KLRightAddHistory, KLRightAddNote, KLRightAddProjectItem});
    // The fourth line looks like a quantity and a date but holds neither: the number is far too
    // large and 31 February doesn't exist, so the text must be stored in full.
    QStringList lines{QStringLiteral("O'Hara \"zitiert\""), QStringLiteral("100% _fertig_"),
                      QStringLiteral("{Klammer} [x] }{"), QStringLiteral("Termin 99999999999x 31.02.2025"),
                      QString(10000, u'a')};
    // MariaDB refuses this character with a message, which the next test covers.
    if (server() != TestServer::MariaDB)
        lines << QStringLiteral("Noten \U0001D11E");
    for (const QString &line : std::as_const(lines)) {
        SCOPED_TRACE(line.left(40).toStdString());
        // Messages add up across lines, so they are cleared to tie the check at the end of the
        // loop to this line alone.
        notifier->messages.clear();
        // Items from earlier lines stay in the table, so the count is compared with this starting
        // value and not with zero.
        const int before = rows(QStringLiteral("projectitems"));
        TKLQuickItemContext item{kProjectA, QString(), QString()};
        EXPECT_NO_THROW(KLQuickItemPreview(line, item, true));
        EXPECT_TRUE(item.catalogitem_nr.isEmpty()) << "no template matches";

        TKLQuickTaskContext task;
        task.project_nr = kProjectA;
        // The task gets the first 128 characters, while the history entry below takes the whole
        // line, all 10000 characters in the longest case.
        const QString taskKey = KLQuickAddTask(line.left(128), task, false).key;
        ASSERT_FALSE(taskKey.isEmpty());
        EXPECT_EQ(taskText(taskKey, QStringLiteral("text")), line.left(128).trimmed());

        TKLQuickHistoryContext history{kProjectA, QString(), 0, true};
        const QString historyKey = KLQuickAddHistory(line, history);
        ASSERT_FALSE(historyKey.isEmpty());
        EXPECT_EQ(column(QStringLiteral("history"), QStringLiteral("history_nr"), historyKey, QStringLiteral("text")),
                  line.trimmed());

        const QString itemKey = KLQuickAddProjectItem(line, item);
        // A line may or may not make an item. Whatever happens, the returned key and the table
        // must agree: an empty key means no new row, any other key exactly one.
        EXPECT_EQ(rows(QStringLiteral("projectitems")), before + (itemKey.isEmpty() ? 0 : 1));
        EXPECT_TRUE(notifier->messages.isEmpty()) << messages().join(u'\n').toStdString();
    }
}

// All four kinds of entry must refuse the line with the same message and write nothing, instead of
// failing inside the insert.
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
    // The preview meets the same character but must neither throw nor add a message; the four
    // messages counted below come from the four attempts to add.
    EXPECT_NO_THROW(KLQuickItemPreview(line, item, true));
    EXPECT_TRUE(KLQuickAddProjectItem(line, item).isEmpty());
    EXPECT_EQ(notifier->messages.size(), 4);
    for (const TNotification &m : notifier->messages)
        EXPECT_EQ(m.caption + u'|' + m.text,
                  QStringLiteral("Eingabeprüfung|Der Text enthält Zeichen, die die Datenbank nicht speichern kann."));
    // Row counts can't be negative, so a sum of 0 shows that all four tables are empty.
    EXPECT_EQ(rows(QStringLiteral("todo")) + rows(QStringLiteral("history")) + rows(QStringLiteral("notes"))
                  + rows(QStringLiteral("projectitems")),
              0);
}
