// The rule lists without widgets: the SELECT and the cancellation, the cell
// texts of both lists, the delete question and the command rules.
#include "wtrulelistmodel.h"

#include "kl_datetime.h"

#include <gtest/gtest.h>

namespace kl::test {

// Runs the same checks on both descriptors. The select start is compared exactly, doubled blanks
// included, while filter, key condition and order are only searched for somewhere in the text.
TEST(WTRuleListSQL, FilterAndKeyAreBoundForBothLists)
{
    // Has the full GUID form; it must come back unchanged as a bound value further down, not as
    // part of the SQL.
    const QString key = QStringLiteral("{0A1B2C3D-0000-4000-8000-000000000001}");
    const struct {
        const TWTRuleListDesc &desc;
        const char *select, *filterColumn, *keyCondition, *order;
    } cases[] = {
        {WTOvertimeRuleListDesc(), "select otr.*  from overtimerules otr  where otr.storniert is null and "
                                   "otr.overtimerule_nr <> :emptyguid",
         "{ucase(otr.ruleshortcut)} like {ucase(:filter)} escape '!'", "otr.overtimerule_nr = :rulekey",
         "otr.rulename desc"},
        {WTBreaktimeRuleListDesc(), "select btr.*  from breaktimerules btr  where btr.storniert is null and "
                                    "btr.breaktimerule_nr <> :emptyguid",
         "{ucase(btr.breakruleshortcut)} like {ucase(:filter)} escape '!'", "btr.breaktimerule_nr = :rulekey",
         "btr.breakrulename desc"},
    };
    for (const auto &c : cases) {
        // With filter and key empty the statement still names :emptyguid, yet params stays empty:
        // the list carries only the values that filter and key add.
        const TWTRuleListSQL plain = WTRuleListBuildSQL(c.desc, QString(), QString(), Qt::DescendingOrder);
        ASSERT_TRUE(plain.valid);
        EXPECT_TRUE(plain.sql.startsWith(QString::fromUtf8(c.select))) << plain.sql.toStdString();
        EXPECT_TRUE(plain.sql.contains(QString::fromUtf8(c.order))) << plain.sql.toStdString();
        EXPECT_TRUE(plain.params.isEmpty());

        // quote, percent and underscore stay literal text in a bound pattern
        const TWTRuleListSQL filtered =
            WTRuleListBuildSQL(c.desc, QStringLiteral("O'Neil 50%_"), key, Qt::AscendingOrder);
        ASSERT_TRUE(filtered.valid);
        EXPECT_TRUE(filtered.sql.contains(QString::fromUtf8(c.filterColumn))) << filtered.sql.toStdString();
        EXPECT_TRUE(filtered.sql.contains(QString::fromUtf8(c.keyCondition))) << filtered.sql.toStdString();
        // The typed name and the key may reach the statement only through params; finding either
        // in the SQL text would mean it had been pasted in.
        EXPECT_FALSE(filtered.sql.contains(QStringLiteral("O'Neil")));
        EXPECT_FALSE(filtered.sql.contains(key));
        ASSERT_EQ(filtered.params.size(), 2);
        // The filter is bound before the key. The text is wrapped in % for a search anywhere in
        // the name, and its own wildcards get the escape sign: 50%_ becomes 50!%!_, while the
        // apostrophe needs no change in a bound value.
        EXPECT_EQ(filtered.params[0].second.toString(), QStringLiteral("%O'Neil 50!%!_%"));
        EXPECT_EQ(filtered.params[1].second.toString(), key);

        // a key that is no GUID builds no query
        for (const QString &bad : {QStringLiteral("x' or '1'='1"), QStringLiteral("{0A1B2C3D}")})
            EXPECT_FALSE(WTRuleListBuildSQL(c.desc, QString(), bad, Qt::AscendingOrder).valid);
        // Cancelling marks the row instead of deleting it. The condition "storniert is null"
        // limits the update to a live rule, so a second cancellation changes no row. The key is
        // the positional ?, the other values are named.
        EXPECT_EQ(WTRuleCancelSQL(c.desc),
                  QStringLiteral("update %1 set storniert = :now , lastchange = :utcnow  , storniertvon_nr = "
                                 ":kluser_nr where %2 = ? and storniert is null")
                      .arg(c.desc.table, c.desc.keyColumn));
        // Matches the twelve cell texts that the two cell tests below expect for each list.
        EXPECT_EQ(c.desc.columns.size(), 12u);
    }
}

TEST(WTRuleListTexts, OvertimeCells)
{
    // Times are fractions of a day added to this date, so day + 20.0 / 24 is 20:00.
    const TDateTime day = EncodeDate(2026, 3, 9);
    TOvertimeRuleRec r;
    r.rulename = QStringLiteral("Standard");
    r.active = true;
    r.compensatedhoursday = 0.5;
    r.cuthours = 10;
    r.cuthoursmode = wtcmMonthly;
    r.notifyhours = 20;
    r.notifyhoursmode = wtnmRed;
    r.factor_saturday = 125;
    r.factor_extracharge50 = 25;
    r.extracharge50_from = day + 20.0 / 24;
    r.extracharge50_till = day + 23.0 / 24;
    r.extracharge100_from = day + 22.0 / 24;   // a percentage of 0 starts with a blank
    // The end lies on the next day, but the cell shows only the clock times: 22:00-06:00.
    r.extracharge100_till = day + 1 + 6.0 / 24;
    // Comparing the whole list fixes the column order as well as the texts. Values left unset,
    // such as the short name, give a single blank, not an empty string.
    EXPECT_EQ(WTOvertimeRuleCells(r),
              (QStringList{QStringLiteral("Standard"), QStringLiteral(" "), QStringLiteral("Ja"),
                           QStringLiteral("0,50 h"), QStringLiteral(" "), QStringLiteral("Monat 10,00 h"),
                           QStringLiteral("Rot markieren bei 20,00 h"), QStringLiteral("125%"), QStringLiteral(" "),
                           QStringLiteral(" "), QStringLiteral("25% 20:00-23:00"), QStringLiteral(" 22:00-06:00")}));
    // the mode off or no hours: a blank; a window without times: "kein"
    TOvertimeRuleRec off = r;
    // The copy keeps all other values, so each blank below has one cause: cuthours is still 10 but
    // its mode is off, and the notify mode is still red but its hours are 0.
    off.active = false;
    off.shortcut = QStringLiteral("ST");
    off.cuthoursmode = wtcmOff;
    off.notifyhours = 0;
    // The factor stays at 25; without a time window the cell reads "kein" and drops the
    // percentage.
    off.extracharge50_from = off.extracharge50_till = TDateTime();
    const QStringList cells = WTOvertimeRuleCells(off);
    EXPECT_EQ(cells[wtotrcShortcut], QStringLiteral("ST"));
    EXPECT_EQ(cells[wtotrcActive], QStringLiteral("Nein"));
    EXPECT_EQ(cells[wtotrcCuthours], QStringLiteral(" "));
    EXPECT_EQ(cells[wtotrcNotifyhours], QStringLiteral(" "));
    EXPECT_EQ(cells[wtotrcExtracharge50], QStringLiteral("kein"));
}

TEST(WTRuleListTexts, BreaktimeCells)
{
    // Only two of the hour and minute pairs are filled, so the last two cells are blanks. A limit
    // of 6 hours with a 30 minute break shows as "6,00 h" and "30 min" in neighbouring cells.
    TBreaktimeRuleRec r;
    r.breakrulename = QStringLiteral("Gesetzlich");
    r.breakruleshortcut = QStringLiteral("G");
    r.active = true;
    r.maximumworkhoursday = 10;
    r.minimumbreakminutes = 15;
    r.rule1_workhours = 6;
    r.rule1_breakminutes = 30;
    r.rule2_workhours = 9;
    r.rule2_breakminutes = 45;
    r.breakrulemode = wtbrmAuto;
    EXPECT_EQ(WTBreaktimeRuleCells(r),
              (QStringList{QStringLiteral("Gesetzlich"), QStringLiteral("G"), QStringLiteral("Ja"),
                           QStringLiteral("Abziehen"), QStringLiteral("10,00 h"), QStringLiteral("15 min"),
                           QStringLiteral("6,00 h"), QStringLiteral("30 min"), QStringLiteral("9,00 h"),
                           QStringLiteral("45 min"), QStringLiteral(" "), QStringLiteral(" ")}));
    // Values outside 0 to 2 on either side give an empty caption, unlike the blank used for unset
    // cells.
    const struct {
        int mode;
        const char *caption;
    } modes[] = {{0, "Aus"}, {1, "Warnung"}, {2, "Abziehen"}, {3, ""}, {-1, ""}};
    for (const auto &m : modes)
        EXPECT_EQ(GetBreakrulemodeCaption(m.mode), QString::fromUtf8(m.caption)) << m.mode;
}

TEST(WTRuleListTexts, DeleteQuestion)
{
    // With more than one rule the question shows the count and ignores the name passed in.
    EXPECT_EQ(WTRuleDeleteQuestion(2, QStringLiteral("egal")),
              QStringLiteral("Wollen Sie die 2 Regelungen wirklich löschen?"));
    EXPECT_EQ(WTRuleDeleteQuestion(1, QStringLiteral("Standard")),
              QStringLiteral("Wollen Sie die Regelung\r\n\r\n\"Standard\"\r\n\r\nwirklich löschen?"));
    // the name is cut to 80 characters
    EXPECT_EQ(WTRuleDeleteQuestion(1, QString(90, u'x')),
              QStringLiteral("Wollen Sie die Regelung\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?").arg(QString(80, u'x')));
}

TEST(WTRuleListCommands, EnabledAndVisibleTable)
{
    // Base state with every right, a key, rows and the refresh option. Fields not set here, such
    // as treeEnabled and readOnly, keep their defaults, and the None case shows that these block
    // nothing.
    TWTRuleCommandState all;
    all.rightView = all.rightCreate = all.rightEdit = all.rightDelete = true;
    all.hasKey = all.sqlRead = true;
    all.nodeCount = 3;
    all.showButtonRefresh = true;

    // A failing case prints its number from this order, counted from 0: 3 is NoEditRight.
    enum Change { None, NoKey, ReadOnly, NoEditRight, NoCreateNoEdit, NoDelete, DisabledPrint, Empty, Hidden,
                  TreeDisabled, NoRefreshOption };
    // enabled / visible for New, Edit, Delete, Print, Refresh, Options
    const struct {
        // Enabled and visible are separate answers: without a key Edit and Delete are switched off
        // ("100111") but their buttons stay, while a read-only list also hides New, Edit and
        // Delete.
        Change change;
        const char *enabled, *visible;
    } cases[] = {
        {None, "111111", "111111"},
        {NoKey, "100111", "111111"},
        {ReadOnly, "000111", "000111"},
        {NoEditRight, "111111", "101111"},      // the create right still opens a rule
        {NoCreateNoEdit, "001111", "001111"},
        {NoDelete, "110111", "110111"},
        {DisabledPrint, "111111", "111011"},    // printing stays enabled, its button hidden
        {Empty, "111011", "111111"},
        {Hidden, "111111", "011111"},           // the user's toolbar hides New
        {TreeDisabled, "000000", "111111"},
        {NoRefreshOption, "111111", "111101"},
    };
    for (const auto &c : cases) {
        // A fresh copy for each case keeps one change from leaking into the next.
        TWTRuleCommandState s = all;
        switch (c.change) {
        case None: break;
        case NoKey: s.hasKey = false; break;
        case ReadOnly: s.readOnly = true; break;
        case NoEditRight: s.rightEdit = false; break;
        case NoCreateNoEdit: s.rightCreate = s.rightEdit = false; break;
        case NoDelete: s.rightDelete = false; break;
        case DisabledPrint: s.disabledPrint = true; break;
        case Empty: s.nodeCount = 0; break;
        case Hidden: s.hiddenButtons = {pmcotrNew}; break;
        case TreeDisabled: s.treeEnabled = false; break;
        case NoRefreshOption: s.showButtonRefresh = false; break;
        }
        QString enabled, visible;
        // Walks the command numbers from New to Options, so position in the strings equals command
        // order. The constants must stay consecutive in that order: a command added in between
        // would lengthen both strings and shift the digits after it.
        for (int cmd = pmcotrNew; cmd <= pmcotrOptionsOpenPopupMenu; ++cmd) {
            enabled += WTRuleCheckEnabled(s, cmd) ? u'1' : u'0';
            visible += WTRuleCheckVisible(s, cmd) ? u'1' : u'0';
        }
        EXPECT_EQ(enabled, QString::fromUtf8(c.enabled)) << int(c.change);
        EXPECT_EQ(visible, QString::fromUtf8(c.visible)) << int(c.change);
    }
    // the toolbar configuration offers print, refresh and options to a viewer
    TWTRuleCommandState viewer;
    // Only the view right is set, with no key and no rows. Print is still offered, because the
    // choice for the toolbar does not depend on what the list currently holds.
    viewer.rightView = true;
    EXPECT_EQ(WTRuleAvailableCommands(viewer), (std::set<int>{pmcotrPrint, pmcotrRefresh, pmcotrOptionsOpenPopupMenu}));
    EXPECT_EQ(WTRuleAvailableCommands(all).size(), 6u);
}

} // namespace kl::test
