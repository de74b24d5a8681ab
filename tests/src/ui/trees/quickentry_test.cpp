// The quick-entry fields without a database: the placeholder, which writes
// fire OnChange, the keys (Enter, Ctrl+Enter, Esc), the rights deciding
// whether a field takes input, the button hints and lengths of the kinds, and
// the recognition of dates and quantities in a line.
#include "kl_quickentry.h"

#include "kl_clock.h"
#include "klcurrentuser.h"
#include "kladconnection.h"
#include "sysconfiguration.h"
#include "pickerkeys.h"

#include <QApplication>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Every right granted (a single-user installation, the main connection
// created but not opened) while it lives.
struct AllRights {
    AllRights()
    {
        KLConfigInitialize();
        KLFuncsDBCoreInitialize();
        KLSetSingleUser(true);
        KLSetProjecttimeAvailable(true);
    }
    ~AllRights()
    {
        KLSetProjecttimeAvailable(false);
        KLSetSingleUser(false);
        KLFuncsDBCoreFinalize();
        KLConfigFinalize();
    }
};

// 10.06.2025 09:00 while it lives.
struct PinnedClock {
    ScopedClock scoped{std::make_shared<FixedClock>(QDateTime(QDate(2025, 6, 10), QTime(9, 0)))};
};

} // namespace

TEST(QuickEntry, ThePlaceholderIsNoTextAndWritingTheTextFiresNoChange)
{
    AllRights rights;
    TKLQuickHistoryEntry entry;
    int changes = 0;
    entry.OnChange = [&](QObject *) { ++changes; };
    EXPECT_EQ(entry.placeholderText(), QStringLiteral("< Schnellerfassung >"));
    EXPECT_EQ(entry.Searchtext(), QString());
    entry.SetSearchtext(QStringLiteral("< Schnellerfassung >"));
    EXPECT_EQ(entry.Searchtext(), QStringLiteral("< Schnellerfassung >")) << "a typed placeholder text is text";
    EXPECT_EQ(changes, 0);
    keyClicks(&entry, QStringLiteral("ab"));
    EXPECT_EQ(changes, 2);
}

TEST(QuickEntry, EnterClicksTheButtonAndCtrlEnterSetsAutoStartUntilTheNextKey)
{
    AllRights rights;
    TKLQuickTaskEntry entry;
    QList<bool> clicks;
    entry.OnButtonClick = [&](QObject *) { clicks << entry.AutoStart(); };
    entry.OnBeforeAdd = [&](QObject *) { clicks << entry.AutoStart(); };
    keyClick(&entry, Qt::Key_Return, Qt::ControlModifier);
    keyClick(&entry, Qt::Key_Enter);
    EXPECT_EQ(clicks, (QList<bool>{true, false})) << "an empty line creates nothing (no OnBeforeAdd)";
    EXPECT_FALSE(entry.AutoStart());
    keyClick(&entry, Qt::Key_Return, Qt::ControlModifier);
    keyClick(&entry, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_FALSE(entry.AutoStart());
}

TEST(QuickEntry, WithoutTheKindsRightTheFieldTakesNoInput)
{
    KLSetSingleUser(false);
    TKLQuickTaskEntry task;
    TKLQuickNoteEntry note;
    for (TKLCustomQuickEntry *entry : {static_cast<TKLCustomQuickEntry *>(&task), static_cast<TKLCustomQuickEntry *>(&note)}) {
        EXPECT_FALSE(entry->isEnabled());
        EXPECT_TRUE(entry->isReadOnly());
        EXPECT_FALSE(entry->Button()->isEnabled());
    }
    AllRights rights;
    TKLQuickProjectItemEntry item;
    EXPECT_TRUE(item.isEnabled());
    EXPECT_FALSE(item.isReadOnly());
}

TEST(QuickEntry, TheKindsHaveTheirButtonHintAndLength)
{
    AllRights rights;
    TKLQuickTaskEntry task;
    TKLQuickProjectEntry project;
    TKLQuickHistoryEntry history;
    TKLQuickNoteEntry note;
    TKLQuickProjectItemEntry item;
    struct Case {
        TKLCustomQuickEntry *entry;
        QString hint;
        int maxLength;
    };
    const Case cases[] = {
        {&task, QStringLiteral("Aufgabe eintragen"), 128},
        {&project, QStringLiteral("Projekt hinzufügen"), 80},
        {&history, QStringLiteral("Historieneintrag erfassen"), 32767},
        {&note, QStringLiteral("Notiz erfassen"), 32767},
        {&item, QStringLiteral("Leistung eintragen"), 32767},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.entry->Button()->toolTip(), c.hint);
        EXPECT_EQ(c.entry->maxLength(), c.maxLength);
        EXPECT_FALSE(c.entry->Button()->icon().isNull());
    }
    EXPECT_EQ(project.Client_Nr, QStringLiteral("{11111111-1111-1111-1111-111111111111}"));
    EXPECT_TRUE(project.Teamproject);
    EXPECT_EQ(task.Priority, klpriNormal);
}

TEST(QuickEntry, TheLineLosesWhatTheItemKindRecognises)
{
    PinnedClock clock;
    struct Case {
        QString line;
        QString rest;
        TDateTime date;
        int quantity;
    };
    const Case cases[] = {
        {QStringLiteral("3x Support"), QStringLiteral("Support"), 0, 3},
        {QStringLiteral("Support 2X morgen"), QStringLiteral("Support"), EncodeDate(2025, 6, 11), 2},
        {QStringLiteral("[7] Wartung heute um 14:00"), QStringLiteral("7 Wartung"), EncodeDateTime(2025, 6, 10, 14, 0, 0), 1},
        {QStringLiteral("99999999999x Support"), QStringLiteral("99999999999x Support"), 0, 1},
        {QStringLiteral("Abnahme 31.02.2025"), QStringLiteral("Abnahme 31.02.2025"), 0, 1},
        {QStringLiteral("0x"), QString(), 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const TKLQuickItemText parsed = KLQuickItemParse(c.line);
        EXPECT_EQ(parsed.rest, c.rest);
        EXPECT_EQ(parsed.date, c.date);
        EXPECT_EQ(parsed.quantity, c.quantity);
    }
}

TEST(QuickEntry, TheTemplateSearchBindsTheTypedText)
{
    const TKLPickerSearch byText = KLQuickItemTemplateSearch(QStringLiteral("100% O'Hara_"));
    EXPECT_FALSE(byText.sql.contains(QStringLiteral("O'Hara")));
    EXPECT_TRUE(byText.sql.contains(QStringLiteral("escape")) || byText.sql.contains(QStringLiteral("ESCAPE")));
    ASSERT_EQ(byText.values.size(), 2);
    EXPECT_EQ(byText.values.at(1).second.toInt(), -1);
    const TKLPickerSearch byNumber = KLQuickItemTemplateSearch(QStringLiteral("#7"));
    EXPECT_EQ(byNumber.sql, QStringLiteral("select catalogitem_nr,itemname,itemnumber from catalogitems where "
                                           "storniert is null and (itemnumber = :p_number) and active <> 0"));
    ASSERT_EQ(byNumber.values.size(), 1);
    EXPECT_EQ(byNumber.values.at(0).second.toInt(), 7);
}

TEST(QuickEntry, TheTaskPreviewDueComesFromDateDueOrTheText)
{
    PinnedClock clock;
    TKLQuickTaskContext context;
    const QString line = QStringLiteral("Angebot schreiben morgen um 14:00");
    EXPECT_EQ(KLQuickTaskPreviewDue(line, context, true), EncodeDateTime(2025, 6, 11, 14, 0, 0));
    EXPECT_EQ(KLQuickTaskPreviewDue(line, context, false), TDateTime(0));
    context.dateDue = EncodeDateTime(2025, 7, 1, 8, 0, 0);
    EXPECT_EQ(KLQuickTaskPreviewDue(line, context, true), context.dateDue);
}

TEST(QuickEntry, TypingPreviewsBelowTheFieldEscFreesThePreviewAndLeavingClearsTheLine)
{
    AllRights rights;
    QWidget form;
    auto *history = new TKLQuickHistoryEntry(&form);
    auto *other = new TKLQuickNoteEntry(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    history->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(history->hasFocus());
    int before = 0;
    history->OnBeforeAdd = [&](QObject *) { ++before; };

    keyClicks(history, QStringLiteral("Telefonat"));
    ASSERT_NE(history->PreviewWindow(), nullptr);
    EXPECT_EQ(history->PreviewWindow()->HintStyle, hsWarning) << "no project: a warning note";
    EXPECT_EQ(history->toolTip(),
              QStringLiteral("\\hsHistorieneintrag hinzufügen:\\heBitte wählen Sie erst ein Projekt"));
    EXPECT_EQ(before, 9) << "OnBeforeAdd before every preview";

    keyClick(history, Qt::Key_Escape);
    EXPECT_EQ(history->PreviewWindow(), nullptr);
    EXPECT_EQ(history->Searchtext(), QStringLiteral("Telefonat"));

    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(history->Searchtext(), QString()) << "leaving the field drops the line";
    EXPECT_EQ(history->PreviewWindow(), nullptr);
}
