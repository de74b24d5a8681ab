// The phrase list without a database: its statement and bound values, the
// cells, the in-place edit steps, the enabling of its commands, its toolbar
// and menu descriptions.
#include "textphraseedit.h"
#include "textphraselist.h"
#include "textphrasepickerrules.h"

#include "dbparams.h"
#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// The first pair with the name wins. A name that was not bound gives an invalid QVariant, which
// reads as an empty string or as 0, so callers first look for the placeholder in the SQL.
QVariant tpBoundValue(const TKLTextphraseStatement &st, const QString &name)
{
    for (const auto &p : st.params)
        if (p.first == name)
            return p.second;
    return QVariant();
}

// Each record gets the same key, so two of them differ only in the fields passed in. Groupname
// stays unset; a test that needs the group caption sets it itself.
TTextphraseRec tpPhraseRec(const QString &shortcut, const QString &text, int group = 0, bool global = false,
                         bool active = true)
{
    TTextphraseRec rec;
    rec.nodetype = nttpTextphrase;
    rec.textphrase_nr = QStringLiteral("{00000001-0000-4000-8000-000000000000}");
    rec.shortcut = shortcut;
    rec.text = text;
    rec.groupid = KLTextphraseGroupID(group);
    rec.IsGlobal = global;
    rec.Active = active;
    return rec;
}

} // namespace

TEST(TextphraseList, TheStatementLimitsGroupUserAndTextWithBoundValuesOnly)
{
    struct Case {
        const char *name;
        bool byGroup;
        int group;
        bool globalOnly;
        const char *filterUser;
        const char *text;
        const char *fragments;   // "|"-separated parts the text holds
        const char *absent;      // "|"-separated parts it must not hold
    };
    // Two rows drop the group condition in different ways: the id for all groups, and byGroup
    // switched off, where the 8 left in groupId must have no effect. "global only" must drop the
    // user condition altogether. In the search row the typed text may not turn up in the SQL,
    // which shows that it travels as a bound value.
    const Case cases[] = {
        {"one group, signed-in user", true, 8, false, "", "",
         "tp.storniert is null and tp.active <> 0|(groupid = :tpgroup)|creator_nr = :tpuser|order by "
         "{SUBSTRING(tp.textphrase,1,80)}",
         "groupid = 0|like"},
        {"every group", true, kTextphraseAllGroups, false, "", "", "creator_nr = :tpuser", "groupid"},
        {"group filter off", false, 8, false, "", "", "creator_nr = :tpuser", "groupid"},
        {"global only", true, 0, true, "", "", "(isglobal = 1)|(groupid = :tpgroup)", "tpuser"},
        {"another user", true, 0, false, "{00000777-0000-4000-8000-000000000000}", "", "creator_nr = :tpuser", ""},
        {"a search text", true, 0, false, "", "50% 'x' {y}_",
         "{ucase(tp.textphrase)} like {ucase(:tptext1)} escape '!'|{ucase(tp.shortcut)} like {ucase(:tptext2)}",
         "50%|'x'"},
    };
    for (const Case &c : cases) {
        TKLTextphraseListFilter f;
        f.byGroup = c.byGroup;
        f.groupId = c.group;
        f.globalOnly = c.globalOnly;
        f.filterUserNr = QString::fromUtf8(c.filterUser);
        // The signed-in user is set in every case, so the row with another user proves that a
        // filled filterUserNr takes precedence over it.
        f.currentUserNr = QStringLiteral("{00000900-0000-4000-8000-000000000000}");
        f.text = QString::fromUtf8(c.text);
        const TKLTextphraseStatement st = KLTextphraseListSQL(f);
        // ASSERT leaves the whole test at the first invalid statement, since the checks below
        // would only report follow-up errors on its SQL.
        ASSERT_TRUE(st.valid) << c.name;
        // SkipEmptyParts matters here: an empty cell then yields no parts and checks nothing.
        // Without it the empty part would count as contained in any SQL, and the loop over the
        // absent parts would fail.
        for (const QString &part : QString::fromUtf8(c.fragments).split(u'|', Qt::SkipEmptyParts))
            EXPECT_TRUE(st.sql.contains(part)) << c.name << ": " << st.sql.toStdString() << " lacks " << part.toStdString();
        for (const QString &part : QString::fromUtf8(c.absent).split(u'|', Qt::SkipEmptyParts))
            EXPECT_FALSE(st.sql.contains(part)) << c.name << ": " << st.sql.toStdString() << " holds " << part.toStdString();
        // The value is compared only where the placeholder stands, because "global only" has none.
        // Whether it must stand there is settled by the fragments above.
        if (st.sql.contains(QStringLiteral(":tpuser")))
            EXPECT_EQ(tpBoundValue(st, QStringLiteral("tpuser")).toString(),
                      f.filterUserNr.isEmpty() ? f.currentUserNr : f.filterUserNr)
                << c.name;
        if (st.sql.contains(QStringLiteral(":tpgroup")))
            EXPECT_EQ(tpBoundValue(st, QStringLiteral("tpgroup")).toInt(), c.group) << c.name;
    }
    TKLTextphraseListFilter search;
    search.text = QStringLiteral("50% 'x' {y}_");
    const TKLTextphraseStatement st = KLTextphraseListSQL(search);
    // The typed text is wrapped in % to match anywhere. Its own % and _ get the escape sign named
    // in the SQL, so "50%" becomes "50!%" and matches a literal percent sign. Quotes and braces
    // pass unchanged, as a bound value needs no quoting.
    EXPECT_EQ(tpBoundValue(st, QStringLiteral("tptext1")).toString(), QStringLiteral("%50!% 'x' {y}!_%"));
    EXPECT_EQ(tpBoundValue(st, QStringLiteral("tptext2")).toString(), QStringLiteral("%50!% 'x' {y}!_%"));
    // Firebird reads the memo as text for the case-blind search.
    search.databaseType = kldbtFirebird;
    EXPECT_TRUE(KLTextphraseListSQL(search).sql.contains(QStringLiteral("cast(tp.textphrase as blob sub_type text")));
    // A key is bound after the GUID test; anything else reads nothing.
    const QString key = QStringLiteral("{00000005-0000-4000-8000-000000000000}");
    // With a key the default filter is enough: the statement then looks for this one phrase.
    const TKLTextphraseStatement one = KLTextphraseListSQL({}, key);
    EXPECT_TRUE(one.sql.contains(QStringLiteral("tp.textphrase_nr = :tpkey")));
    EXPECT_EQ(tpBoundValue(one, QStringLiteral("tpkey")).toString(), key);
    EXPECT_FALSE(KLTextphraseListSQL({}, QStringLiteral("x' or '1'='1")).valid);
}

TEST(TextphraseList, CellsShowCaptionsBlanksAndYesNo)
{
    // One record covers several cells: both texts empty, global set, active cleared. The look
    // checks below use it too, and there inactive outweighs global for the colour.
    const TTextphraseRec rec = tpPhraseRec(QString(), QString(), 8, true, false);
    TTextphraseRec named = rec;
    named.Groupname = QStringLiteral("Rechnung");
    EXPECT_EQ(KLTextphraseCellText(named, tpcGroup), QStringLiteral("Rechnung"));
    // An empty text is shown as one space, not as an empty string.
    EXPECT_EQ(KLTextphraseCellText(rec, tpcShortcut), QStringLiteral(" "));
    EXPECT_EQ(KLTextphraseCellText(rec, tpcText), QStringLiteral(" "));
    EXPECT_EQ(KLTextphraseCellText(rec, tpcIsGlobal), QStringLiteral("J"));
    EXPECT_EQ(KLTextphraseCellText(rec, tpcActive), QStringLiteral("N"));
    // The hint is cut: 2000 characters in, 1000 out.
    EXPECT_EQ(KLTextphraseHint(tpPhraseRec(QString(), QString(2000, u'x'))).size(), 1000);
    // inactive: silver and bold (grey while selected); global: bold
    EXPECT_EQ(KLTextphraseLookOf(rec, false).rgb, 0xC0C0C0);
    EXPECT_EQ(KLTextphraseLookOf(rec, true).rgb, 0x808080);
    EXPECT_TRUE(KLTextphraseLookOf(rec, false).bold);
    const TKLTextphraseLook global = KLTextphraseLookOf(tpPhraseRec(QString(), QString(), 0, true), false);
    EXPECT_TRUE(global.bold);
    // -1 lies outside the colour range, so it cannot be mistaken for black, which is 0.
    EXPECT_EQ(global.rgb, -1);
    EXPECT_FALSE(KLTextphraseLookOf(tpPhraseRec(QString(), QString()), false).bold);
    // The order ignores case. By plain character codes "B" (66) would come before "a" (97) and the
    // result would be positive.
    EXPECT_LT(KLCompareTextphrases(tpPhraseRec(QString(), QStringLiteral("apfel")), tpPhraseRec(QString(), QStringLiteral("Birne")),
                                   tpcText),
              0);
}

TEST(TextphraseList, AGroupRowShowsItsCaptionAndItsCount)
{
    TTextphraseRec group;
    group.nodetype = nttpGroup;
    group.Groupname = QStringLiteral("Rechnung");
    const TTextphraseRec phrase = tpPhraseRec(QString(), QStringLiteral("Danke"));
    struct Case {
        const TTextphraseRec *rec;
        int column, children;
        const char *caption, *count;
    };
    // The count belongs to the text column of a group row, and an empty group still shows "/ 0".
    // In the shortcut column a group row gives a truly empty string, unlike a phrase, whose empty
    // shortcut gives a space.
    const Case cases[] = {
        {&group, tpcText, 3, "Rechnung", "/ 3"},
        {&group, tpcText, 0, "Rechnung", "/ 0"},
        {&group, tpcShortcut, 3, "", ""},
        {&phrase, tpcText, 0, "Danke", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(KLTextphraseCellText(*c.rec, c.column), QString::fromUtf8(c.caption)) << c.column;
        EXPECT_EQ(KLTextphraseGroupCountText(*c.rec, c.column, c.children), QString::fromUtf8(c.count)) << c.column;
    }
    // grey and bold
    EXPECT_EQ(KLTextphraseLookOf(group, false).rgb, 0x808080);
    EXPECT_TRUE(KLTextphraseLookOf(group, false).bold);
}

TEST(TextphraseEdit, TypedTextsStoreRefuseOrLeaveTheRow)
{
    struct Case {
        int column;
        const char *typed;
        TKLTextphraseEditAction action;
        QVariant value;
        const char *message;
    };
    const QString tooLong = kTextphraseShortcutTooLong;
    // Each row is typed into the same stored phrase. Five characters are the longest shortcut
    // taken. Trailing line breaks and spaces are dropped before comparing, so "MFG\r\n " equals
    // the stored "MFG". An empty shortcut is written, an empty text is refused. An unknown group
    // name leaves the row alone. In the yes/no columns only a single j or J means 1, so "Ja"
    // writes 0, and it is written although the row already holds that value.
    const Case cases[] = {
        {tpcShortcut, "ABCDEF", TKLTextphraseEditAction::Refused, {}, "Das Kürzel darf maximal 5 Zeichen lang sein."},
        {tpcShortcut, "ABCDE", TKLTextphraseEditAction::Write, QStringLiteral("ABCDE"), ""},
        {tpcShortcut, "%_'{", TKLTextphraseEditAction::Write, QStringLiteral("%_'{"), ""},
        {tpcShortcut, "MFG\r\n ", TKLTextphraseEditAction::Unchanged, {}, ""},
        {tpcShortcut, "", TKLTextphraseEditAction::Write, QString(), ""},
        {tpcText, "  \r\n", TKLTextphraseEditAction::Refused, {}, "Bitte geben Sie eine Bezeichnung ein."},
        {tpcText, "Mit freundlichen Grüßen", TKLTextphraseEditAction::Unchanged, {}, ""},
        {tpcText, "Neu \"100 %\"\r\n", TKLTextphraseEditAction::Write, QStringLiteral("Neu \"100 %\""), ""},
        {tpcGroup, "Rechnung", TKLTextphraseEditAction::Write, 8, ""},
        {tpcGroup, "< Allgemein >", TKLTextphraseEditAction::Unchanged, {}, ""},
        {tpcGroup, "Unbekannt", TKLTextphraseEditAction::Unchanged, {}, ""},
        {tpcIsGlobal, "j", TKLTextphraseEditAction::Write, 1, ""},
        {tpcIsGlobal, "J", TKLTextphraseEditAction::Write, 1, ""},
        {tpcIsGlobal, "Ja", TKLTextphraseEditAction::Write, 0, ""},
        {tpcActive, "N", TKLTextphraseEditAction::Write, 0, ""},
    };
    // Group 0, not global and active: the Unchanged rows of the table depend on these stored
    // values.
    const TTextphraseRec rec = tpPhraseRec(QStringLiteral("MFG"), QStringLiteral("Mit freundlichen Grüßen"));
    for (const Case &c : cases) {
        const TKLTextphraseEditStep step = KLTextphraseEditText(rec, c.column, QString::fromUtf8(c.typed));
        // The enum is compared as int so that a failure prints a readable number.
        EXPECT_EQ(int(step.action), int(c.action)) << c.typed;
        EXPECT_EQ(step.message, QString::fromUtf8(c.message)) << c.typed;
        // A step that is refused or changes nothing has no value to store, so only Write is
        // compared.
        if (c.action == TKLTextphraseEditAction::Write)
            EXPECT_EQ(step.value, c.value) << c.typed;
    }
    EXPECT_EQ(KLTextphraseEditText(rec, tpcShortcut, QString(10000, u'x')).message, tooLong);
    // Applying the step must set the id and the caption together. The group cell is drawn from
    // Groupname, so a row with only the new id would go on showing the old group.
    TTextphraseRec changed = rec;
    KLTextphraseApplyStep(changed, tpcGroup, KLTextphraseEditText(rec, tpcGroup, QStringLiteral("Rechnung")));
    EXPECT_EQ(int(changed.groupid), 8);
    EXPECT_EQ(changed.Groupname, QStringLiteral("Rechnung"));
}

TEST(TextphraseEdit, CellsOpenOnlyWithTheEditRightOnPhrasesAndNeverTheTextColumn)
{
    TTextphraseRec phrase = tpPhraseRec(QStringLiteral("A"), QStringLiteral("a"));
    // A copy that differs only in its node type, so a refusal can come from nothing else.
    TTextphraseRec group = phrase;
    group.nodetype = nttpGroup;
    struct Case {
        const TTextphraseRec *rec;
        int column;
        bool readOnly;
        bool right;
        bool cell;
        bool textDialog;
    };
    // The text column is the one place where the two answers differ: its cell stays shut while the
    // text dialog may open. The dialog does not depend on the column. A null record, meaning no
    // row, is a valid argument and gives false for both.
    const Case cases[] = {
        {&phrase, tpcShortcut, false, true, true, true},   {&phrase, tpcGroup, false, true, true, true},
        {&phrase, tpcActive, false, true, true, true},     {&phrase, tpcText, false, true, false, true},
        {&phrase, tpcShortcut, false, false, false, false}, {&phrase, tpcShortcut, true, true, false, false},
        {&group, tpcShortcut, false, true, false, false},  {nullptr, tpcShortcut, false, true, false, false},
    };
    for (const Case &c : cases) {
        // Both members are bool, so swapping them would still compile; read-only comes first, then
        // the right.
        const TKLTextphraseEditEnv env{c.readOnly, c.right};
        EXPECT_EQ(KLTextphraseCellEditable(c.rec, c.column, env), c.cell) << c.column << c.readOnly << c.right;
        EXPECT_EQ(KLTextphraseTextEditable(c.rec, env), c.textDialog) << c.column << c.readOnly << c.right;
    }
}

TEST(TextphraseList, CommandsFollowRightsSelectionAndRows)
{
    // The starting state allows new, delete and print. Each case below spoils a single condition,
    // which ties the refusal to that condition.
    TKLTextphraseCommandState s;
    s.rightCreate = s.rightDelete = s.rightView = true;
    s.hasKey = s.focusedIsPhrase = s.hasSQL = true;
    s.nodeCount = 3;
    EXPECT_TRUE(KLTextphraseCheckEnabled(s, pmctpNew));
    EXPECT_TRUE(KLTextphraseCheckEnabled(s, pmctpDelete));
    EXPECT_TRUE(KLTextphraseCheckEnabled(s, pmctpPrint));
    EXPECT_FALSE(KLTextphraseCheckEnabled(s, pmctpExpandAll));   // no top-level node has children
    struct Case {
        const char *name;
        // A lambda without captures converts to this plain function pointer, which keeps the table
        // a simple array.
        void (*change)(TKLTextphraseCommandState &);
        int command;
    };
    const Case off[] = {
        {"no create right", [](TKLTextphraseCommandState &x) { x.rightCreate = false; }, pmctpNew},
        {"read-only new", [](TKLTextphraseCommandState &x) { x.readOnly = true; }, pmctpNew},
        {"new disabled", [](TKLTextphraseCommandState &x) { x.disabledNew = true; }, pmctpNew},
        {"no delete right", [](TKLTextphraseCommandState &x) { x.rightDelete = false; }, pmctpDelete},
        {"no phrase focused", [](TKLTextphraseCommandState &x) { x.focusedIsPhrase = false; }, pmctpDelete},
        {"no key", [](TKLTextphraseCommandState &x) { x.hasKey = false; }, pmctpDelete},
        {"no rows", [](TKLTextphraseCommandState &x) { x.nodeCount = 0; }, pmctpPrint},
        {"never read", [](TKLTextphraseCommandState &x) { x.hasSQL = false; }, pmctpPrint},
        {"tree disabled", [](TKLTextphraseCommandState &x) { x.treeEnabled = false; }, pmctpPrint},
    };
    for (const Case &c : off) {
        // The change goes into a fresh copy; otherwise the conditions would pile up and later
        // cases would fail for an earlier reason.
        TKLTextphraseCommandState t = s;
        c.change(t);
        EXPECT_FALSE(KLTextphraseCheckEnabled(t, c.command)) << c.name;
    }
    // The initial set holds expand-all, although the check above refuses it for the same state.
    // Which buttons exist is thus decided apart from whether they are enabled.
    EXPECT_EQ(KLTextphraseInitialButtons(s), (std::set<int>{pmctpNew, pmctpDelete, pmctpPrint, pmctpExpandAll,
                                                           pmctpCollapseAll}));
    // A picker is the same state set to read-only. It loses new and delete even though both rights
    // are still granted.
    TKLTextphraseCommandState picker = s;
    picker.readOnly = true;
    EXPECT_EQ(KLTextphraseInitialButtons(picker), (std::set<int>{pmctpPrint, pmctpExpandAll, pmctpCollapseAll}));
    // created from the right end: the new button last, so it stands first
    const auto buttons = KLTextphraseToolbuttons(s, false);
    ASSERT_FALSE(buttons.empty());
    EXPECT_EQ(buttons.back().caption, QStringLiteral("Neuer Textbaustein"));
    EXPECT_EQ(buttons.front().caption, QStringLiteral("&Drucken"));
    EXPECT_EQ(KLTextphraseToolbuttons(picker, false).size(), 4u);
    EXPECT_EQ(KLTreeMenuShownCaptions(KLTextphrasePopupMenu(s)),
              (QStringList{QStringLiteral("Neuer Textbaustein"), QStringLiteral("&Löschen"), QStringLiteral("-"),
                           QStringLiteral("Liste &drucken")}));
    // With new and delete gone the separator must go too, or the menu would start with a line.
    EXPECT_EQ(KLTreeMenuShownCaptions(KLTextphrasePopupMenu(picker)), QStringList{QStringLiteral("Liste &drucken")});
    // The question quotes only the first 20 characters of the phrase: "Mit freundlichen Grü" ends
    // in the middle of a word, with no dots added.
    EXPECT_EQ(KLTextphraseDeleteQuestion(QStringLiteral("Mit freundlichen Grüßen, Ihr Team")),
              QStringLiteral("Wollen Sie den Textbaustein\r\n\r\n\"Mit freundlichen Grü\"\r\n\r\nwirklich löschen?"));
}

TEST(TextphrasePicker, GroupsAndTheGroupOfANewPhrase)
{
    const auto groups = KLTextphrasePickerGroups();
    ASSERT_EQ(groups.size(), 17);
    EXPECT_EQ(groups.front().caption, QStringLiteral("< Alle >"));
    EXPECT_EQ(groups.front().value, 100);
    // The entry for all groups takes position 0, so the group with value 8 stands at position 9.
    // Callers must use the value, not the position.
    EXPECT_EQ(groups.at(9).caption, QStringLiteral("Rechnung"));
    EXPECT_EQ(groups.at(9).value, 8);
    // 100 selects all groups in the filter and is no group to store a phrase in, so a new phrase
    // falls back to group 0. A real group such as 8 is kept.
    EXPECT_EQ(KLTextphrasePickerNewGroup(100), 0);
    EXPECT_EQ(KLTextphrasePickerNewGroup(8), 8);
}

} // namespace kl::test
