// What the week work-model list and dialog decide without a window.
#include "wtweekmodelrules.h"

#include "kl_datetime.h"
#include "wtdefaultdata.h"
#include "wtincludes.h"

#include <gtest/gtest.h>

#include <QHash>

namespace kl::test {

namespace {

// The names of the keys tell their hours in hoursOf: k8 has 8, k4 has 4, k0 has 0 and k7333 has
// 7.333. kNone is the placeholder stored for a weekday without a day model.
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
const QString k8 = QStringLiteral("{A0000000-0000-4000-8000-000000000008}");
const QString k4 = QStringLiteral("{A0000000-0000-4000-8000-000000000004}");
const QString k0 = QStringLiteral("{A0000000-0000-4000-8000-000000000000}");
const QString k7333 = QStringLiteral("{A0000000-0000-4000-8000-000000007333}");

// Stands in for the day model lookup, so the week calculation runs without a database. An unknown
// key gives 0 hours, which covers both kNone and the empty key.
double hoursOf(const QString &key)
{
    static const QHash<QString, double> hours{{k8, 8}, {k4, 4}, {k0, 0}, {k7333, 7.333}};
    return hours.value(key, 0.0);
}

} // namespace

// Hours are simply added up, but working days follow two rules. Monday counts with any day model,
// even one of 0 hours, while Saturday and Sunday count only when their model has hours. The first
// case gives 5 x 8 + 4 = 44 hours on 6 days.
TEST(WTWeekModelRules, WeekHoursAndWorkingDays)
{
    const struct {
        const char *what;
        TWTWeekDayKeys days;
        double hours;
        int workingdays;
    } cases[] = {
        {"Mon-Fri 8 h, Sat 4 h, Sun none", {k8, k8, k8, k8, k8, k4, kNone}, 44, 6},
        {"Sat on a 0-hour model", {k8, k8, k8, k8, k8, k0, kNone}, 40, 5},
        {"Sun on a 0-hour model", {k8, k8, k8, k8, k8, kNone, k0}, 40, 5},
        {"Mon on a 0-hour model still works", {k0, k8, k8, k8, k8, kNone, kNone}, 32, 5},
        {"an empty choice is no working day", {QString(), k8, k8, k8, k8, kNone, kNone}, 32, 4},
        {"three days of 7.333 h, 21.999 rounded", {k7333, k7333, k7333, kNone, kNone, kNone, kNone}, 22, 3},
        {"no day model at all", {kNone, kNone, kNone, kNone, kNone, kNone, kNone}, 0, 0},
    };
    for (const auto &c : cases) {
        // The lookup is handed over as a function, so CalcWeekHours need not know where the hours
        // come from. Three times 7.333 gives 21.999, which has to come back as 22 and not as a raw
        // sum.
        const TWTWeekHours week = CalcWeekHours(c.days, hoursOf);
        EXPECT_DOUBLE_EQ(week.hoursweek, c.hours) << c.what;
        EXPECT_EQ(week.workingdays, c.workingdays) << c.what;
    }
}

// Sends seven keys through the set and get helpers and back. The empty Sunday has to become the
// none key while the real keys stay as they are, and an index off by one would show at day 6 or
// day 7.
TEST(WTWeekModelRules, AWeekdayWithoutModelStoresTheNoneKey)
{
    TWTWorkmodelWeekData week;
    WTSetWeekDayKeys(week, {k8, k8, k8, k8, k8, k4, QString()});
    // This is a copy of the seven keys, so replacing the empty ones in the loop does not touch the
    // week until WTSetWeekDayKeys writes them back.
    TWTWeekDayKeys stored = WTWeekDayKeys(week);
    for (QString &key : stored)
        key = DaymodelKeyOrNone(key);
    WTSetWeekDayKeys(week, stored);
    EXPECT_EQ(week.workmodelday7_nr, kNone);
    EXPECT_EQ(week.workmodelday6_nr, k4);
    EXPECT_EQ(week.workmodelday1_nr, k8);
    // The function returns a reference into the week, which is why it can stand on the left of an
    // assignment. It counts weekdays from 0 while the fields count from 1, so index 6 sets
    // isfixedworkday7.
    WTIsFixedWorkday(week, 6) = true;
    EXPECT_TRUE(week.isfixedworkday7);
    EXPECT_FALSE(week.isfixedworkday1);
}

TEST(WTWeekModelRules, FixedBreaksAreOfferedOnlyToAModelStoredWithThem)
{
    const QStringList two{QStringLiteral("Aus"), QStringLiteral("Flexible Pausen")};
    EXPECT_EQ(WTWeekBreakModeItems(wtbmOff), two);
    EXPECT_EQ(WTWeekBreakModeItems(wtbmFlexiBreak), two);
    // The third entry is added at the end, so "Aus" and "Flexible Pausen" keep their indexes
    // whether or not it is there. The dialog relies on this because it uses the index as the break
    // mode.
    EXPECT_EQ(WTWeekBreakModeItems(wtbmFixBreak), two + QStringList{QStringLiteral("Feste Pausen")});
}

TEST(WTWeekModelRules, UseQuestion)
{
    // The text is compared in full, since the user decides by it whether past time stamps change.
    // The number is the count passed in, and the caption is kept as a separate constant.
    EXPECT_EQ(WTWeekUseQuestion(3),
              QStringLiteral("Dieses Wochenmodell wurde bereits 3 mal zum Stempeln verwendet.\nÄnderungen werden sich "
                             "rückwirkend auf alle Zeitstempel auswirken.\n\nSind sie sicher das Sie die Änderungen "
                             "übernehmen wollen?"));
    EXPECT_EQ(kWTWeekUseCaption.toString(), QStringLiteral("Wochenmodell wird bereits verwendet"));
}

// Saving needs a change, the edit right and valid fields together. The modified mark needs only
// the change and the right, so it also shows while a field is still invalid. The cancel caption
// depends on the change alone and reads "Abbruch" even for a user who may not edit.
TEST(WTWeekModelRules, DialogState)
{
    TWTWorkmodelWeekData filled;
    filled.weekmodelname = QStringLiteral("40 Stunden");
    filled.weekmodelshortcut = QStringLiteral("40");
    filled.hoursweek = 40;
    // Each variant is a copy of a valid one with a small difference, so a wrong result points to
    // that difference. This one switches to monthly mode and leaves the month hours and the
    // vacation value at 0, which makes it invalid.
    TWTWorkmodelWeekData monthly = filled;
    monthly.hoursmode = wthmMonthTotal;
    TWTWorkmodelWeekData monthlyFilled = monthly;
    monthlyFilled.hoursmonth = 160;
    monthlyFilled.vacationvalue = 7.7;
    TWTWorkmodelWeekData noName = filled;
    // Two blanks and not an empty string, because a name made of blanks has to be refused as well.
    noName.weekmodelname = QStringLiteral("  ");
    TWTWorkmodelWeekData noShortcut = filled;
    noShortcut.weekmodelshortcut.clear();
    const struct {
        const char *what;
        TWTWorkmodelWeekData fields;
        bool changed, canEdit;
        bool save, mark, monthlyMode;
        const char *cancel;
    } cases[] = {
        {"unchanged", filled, false, true, false, false, false, "Schließen"},
        {"changed", filled, true, true, true, true, false, "Abbruch"},
        {"changed without the edit right", filled, true, false, false, false, false, "Abbruch"},
        {"empty name", noName, true, true, false, true, false, "Abbruch"},
        {"empty shortcut", noShortcut, true, true, false, true, false, "Abbruch"},
        {"monthly with month hours 0", monthly, true, true, false, true, true, "Abbruch"},
        {"monthly with 160 h and 7.7 h a vacation day", monthlyFilled, true, true, true, true, true, "Abbruch"},
    };
    for (const auto &c : cases) {
        // The state is worked out from the fields and two flags without any window, so the dialog
        // only has to apply the result to its controls.
        const TWTWeekDialogState s = RefreshWTWeekDialogState(c.fields, c.changed, c.canEdit);
        EXPECT_EQ(s.saveEnabled, c.save) << c.what;
        EXPECT_EQ(s.modifiedMark, c.mark) << c.what;
        EXPECT_EQ(s.monthly, c.monthlyMode) << c.what;
        EXPECT_EQ(s.readOnly, !c.canEdit) << c.what;
        // The expected captions are UTF-8 literals, and the conversion matters for the "ß" in
        // "Schließen".
        EXPECT_EQ(s.cancelCaption, QString::fromUtf8(c.cancel)) << c.what;
        EXPECT_EQ(s.dayPanelCaption, c.monthlyMode ? QStringLiteral("<B>Arbeitstage zur Berechnung des Urlaubs</B>")
                                                   : QStringLiteral("<B>Tagesmodelle</B>"))
            << c.what;
    }
    // The validity flags tell the dialog which field to mark, while saveEnabled only says that
    // something is wrong. An invalid name or vacation value must show up in its own flag.
    EXPECT_FALSE(RefreshWTWeekDialogState(noName, true, true).nameValid);
    EXPECT_FALSE(RefreshWTWeekDialogState(monthly, true, true).vacationValid);
    EXPECT_TRUE(RefreshWTWeekDialogState(filled, true, true).vacationValid);  // only checked monthly
}

// "Tagesmodell öffnen" of a weekday: only with a day model chosen and only in
// week-hours mode.
TEST(WTWeekModelRules, OpenDaymodelFollowsTheWeekdayAndTheHoursMode)
{
    const QString model = QStringLiteral("{A9C4D009-0C15-4F0E-93D8-2637D55DE77E}");
    const QString none = QString::fromUtf16(kWTEmptyKey);
    TWTWorkmodelWeekData week;
    // Wednesday is empty, and the weekend holds the none key. Both spellings of "no day model"
    // have to disable the button, the one from an unset choice and the one from a stored row.
    WTSetWeekDayKeys(week, {model, model, QString(), model, model, none, none});
    using Days = std::array<bool, 7>;
    const struct {
        int hoursmode;
        Days enabled;
    } cases[] = {
        {wthmDayTotal, {true, true, false, true, true, false, false}},
        {wthmMonthTotal, {false, false, false, false, false, false, false}},
    };
    for (const auto &c : cases) {
        week.hoursmode = c.hoursmode;
        // The week is passed as unchanged, since opening a day model does not depend on an edit to
        // the week. In monthly mode the same keys give false for all seven days.
        EXPECT_EQ(RefreshWTWeekDialogState(week, false, true).openDaymodelEnabled, c.enabled) << c.hoursmode;
    }
}

// Compares the complete statement for each filter and counts the bound values. A filter on the key
// or the name adds a condition and a value together; the two states add a fixed condition and no
// value.
TEST(WTWeekModelRules, ListSqlBindsTheFilters)
{
    const QString week = QStringLiteral("{DB74F1CA-A4AA-4DB9-BFC6-1E4969BD1702}");
    const struct {
        const char *what;
        TWTWeekListFilter filter;
        const char *where;
        // The count starts at 1 because the none key is bound in every query. For a key that is no
        // GUID it stays at 1, so the text is neither bound nor put into the SQL.
        int values;
    } cases[] = {
        {"no filter", {}, "", 1},
        {"one model", {week, {}, wtfswmwAll}, " and wmw.workmodelweek_nr = :weekkey", 2},
        {"a key that is no GUID is left out", {QStringLiteral("x' or 1=1 --"), {}, wtfswmwAll}, "", 1},
        {"name part", {{}, QStringLiteral("50%_o'k"), wtfswmwAll},
         " and upper(wmw.weekmodelname) like :namefilter escape '!'", 2},
        {"active", {{}, {}, wtfswmwActive}, " and wmw.active = 1", 1},
        {"inactive", {{}, {}, wtfswmwInactive}, " and wmw.active = 0", 1},
    };
    // This part is the same for every filter: cancelled rows are left out, and so is the
    // placeholder row under the none key, which would otherwise be listed like a real week model.
    const QString head = QStringLiteral("select wmw.* from workmodelweeks wmw where wmw.storniert is null and "
                                        "wmw.workmodelweek_nr <> :nonekey");
    for (const auto &c : cases) {
        const TWTSqlWithValues sql = BuildWorkmodelWeeksSQL(c.filter);
        EXPECT_EQ(sql.sql, head + QString::fromUtf8(c.where) + QStringLiteral(" order by wmw.weekmodelname"))
            << c.what;
        EXPECT_EQ(sql.values.size(), c.values) << c.what;
        EXPECT_EQ(sql.values.first().second.toString(), kNone) << c.what;
    }
    // Shows how the name part is bound. "50%_o'k" becomes "50!%!_O'K" with a percent sign at each
    // end: the wildcards are escaped with "!" so that they match as plain characters, the letters
    // are raised to match upper() in the SQL, and the quote stays single because the value is
    // bound.
    const TWTSqlWithValues named = BuildWorkmodelWeeksSQL({{}, QStringLiteral("50%_o'k"), wtfswmwAll});
    EXPECT_EQ(named.values.last().second.toString(), QStringLiteral("%50!%!_O'K%"));
}

TEST(WTWeekModelRules, ListTexts)
{
    TWTWorkmodelWeekData week;
    week.weekmodelname = QStringLiteral("Vollzeit");
    week.weekmodelshortcut = QStringLiteral("VZ");
    EXPECT_EQ(WTWeekRowText(week), QStringLiteral("Vollzeit (VZ)"));
    week.hoursmode = wthmMonthTotal;
    week.hoursmonth = 160;
    EXPECT_EQ(WTWeekRowText(week), QStringLiteral("Vollzeit (VZ) (Monatsstunden 160,00 h)"));
    // Without a shortcut its brackets go too, so no empty "()" is left between the name and the
    // month hours.
    week.weekmodelshortcut.clear();
    EXPECT_EQ(WTWeekRowText(week), QStringLiteral("Vollzeit (Monatsstunden 160,00 h)"));
    EXPECT_EQ(WTWeekStaticText(40), QStringLiteral("(40,00h)"));
    // Zero hours give an empty text and not "(0,00h)", so nothing is drawn after the name of such
    // a week.
    EXPECT_EQ(WTWeekStaticText(0), QString());

    TWTWorkmodelDayData placeholder;
    // A day model record that carries the none key stands for a weekday on which nothing is
    // assigned. That differs from a null pointer, which means that the assigned model was not
    // found.
    placeholder.workmodelday_nr = kNone;
    TWTWorkmodelWeekData weekly;
    TWTWorkmodelWeekData monthly;
    monthly.hoursmode = wthmMonthTotal;
    monthly.isfixedworkday6 = true;
    // Weekday 5 is Saturday and matches isfixedworkday6, as the fields count from 1. In monthly
    // mode the flag turns the placeholder's text into "Urlaub notwendig" or "Optional", but a
    // model that was not found reads "Kein Arbeitstag" even on that fixed day.
    const struct {
        const char *what;
        const TWTWorkmodelWeekData *week;
        int weekday;
        const TWTWorkmodelDayData *day;
        const char *first, *second;
    } cases[] = {
        {"placeholder, week hours", &weekly, 5, &placeholder, "Sa.", "Kein Arbeitstag"},
        {"placeholder, monthly, fixed working day", &monthly, 5, &placeholder, "Sa.", "Urlaub notwendig"},
        {"placeholder, monthly, not fixed", &monthly, 6, &placeholder, "So.", "Optional"},
        {"day model not found", &monthly, 5, nullptr, "Sa.", "Kein Arbeitstag"},
    };
    for (const auto &c : cases) {
        const QStringList texts = WTWeekdayRowTexts(*c.week, c.weekday, c.day);
        // One text for each of the 11 columns, also for a row without a day model. The assertion
        // comes first because the lines below read by index.
        ASSERT_EQ(texts.size(), 11) << c.what;
        EXPECT_EQ(texts[0], QString::fromUtf8(c.first)) << c.what;
        EXPECT_EQ(texts[1], QString::fromUtf8(c.second)) << c.what;
        EXPECT_TRUE(texts[2].isEmpty()) << c.what;
    }

    TWTWorkmodelDayData early;
    early.workmodelday_nr = k8;
    early.daymodelshortcut = QStringLiteral("F");
    early.hoursday = 7.5;
    early.shortworkhoursday = 2;
    early.flexibreakhours = 0.5;
    const TDateTime day = EncodeDate(2026, 3, 9);
    // A TDateTime counts in days, so hours are added as fractions of 24: 7.0 / 24 is 07:00 and
    // 16.5 / 24 is 16:30.
    early.frametime_from = day + 7.0 / 24;
    early.frametime_till = day + 16.5 / 24;
    early.coretime_from = day + 9.0 / 24;
    early.coretime_till = day + 15.0 / 24;
    weekly.shortworkactive = true;
    // Two columns are less obvious. The seventh repeats 09:00-15:00 although only frame and core
    // times are set, so it is drawn from the core time. The eighth shows the 0.5 hours of flexible
    // break as 30 minutes. Columns with nothing to show hold one blank here, not an empty text.
    EXPECT_EQ(WTWeekdayRowTexts(weekly, 0, &early),
              (QStringList{QStringLiteral("Mo."), QStringLiteral("F"), QStringLiteral("7,500 h"),
                           QStringLiteral("2,000 h"), QStringLiteral("07:00-16:30"), QStringLiteral("09:00-15:00"),
                           QStringLiteral("09:00-15:00"), QStringLiteral("30 min"), QStringLiteral(" "),
                           QStringLiteral(" "), QStringLiteral(" ")}));
    // The day model still has its 2 hours of short work. The switch in the week model decides
    // whether they are shown, so the column goes blank.
    weekly.shortworkactive = false;
    EXPECT_EQ(WTWeekdayRowTexts(weekly, 0, &early)[3], QStringLiteral(" ")) << "short work off in the week";
}

// Tests when a command can run and, further down, when its button is shown at all. The two answers
// differ on purpose in the tables, for example for the edit command of a user who may only create.
TEST(WTWeekModelList, CommandRules)
{
    // The starting point has every right, a focused weekday row and a filled list with nothing
    // expanded yet. The cases change only what they are about.
    TWTWeekListCommandState all;
    all.rightCreate = all.rightEdit = all.rightDelete = all.rightView = true;
    all.hasKey = all.focused = all.weekdayRow = true;
    all.read = true;
    all.empty = false;
    all.rootsHaveChildren = true;
    // Copies the starting state, applies the change to the copy and returns it, so no case can
    // affect another one.
    const auto with = [&](auto change) {
        TWTWeekListCommandState s = all;
        change(s);
        return s;
    };
    // A row is either a week or a weekday, so both flags are switched together. Setting only
    // weekRow would describe a row that is both.
    const auto weekRow = [](TWTWeekListCommandState &s) { s.weekdayRow = false, s.weekRow = true; };
    const struct {
        const char *what;
        TWTWeekListCommandState s;
        // Delete needs a week row and assign a weekday row, so the two are not enabled together in
        // this table. The create right alone is enough for edit on a focused row. Print needs the
        // view right and a list that is read and not empty, and it stays enabled in a read-only
        // list. Collapse also needs something expanded.
        bool neu, edit, del, print, assign, expand, collapse;
    } cases[] = {
        {"all rights, a weekday row", all, true, true, false, true, true, true, false},
        {"all rights, a week row, expanded", with([&](auto &s) { weekRow(s), s.anyExpanded = true; }), true, true,
         true, true, false, true, true},
        {"create only", with([](auto &s) { s.rightEdit = s.rightDelete = s.rightView = false; }), true, true, false,
         false, true, true, false},
        {"view only, a week row",
         with([&](auto &s) { weekRow(s), s.rightCreate = s.rightEdit = s.rightDelete = false; }), false, false,
         false, true, false, true, false},
        {"read-only list, a week row", with([&](auto &s) { weekRow(s), s.readOnly = true; }), false, false, false,
         true, false, true, false},
        {"no focused row", with([](auto &s) { s.hasKey = s.focused = s.weekdayRow = false; }), true, false, false,
         true, false, true, false},
        {"not read yet", with([](auto &s) { s.read = false; }), true, true, false, false, true, true, false},
        {"empty list",
         with([](auto &s) { s.empty = true, s.rootsHaveChildren = s.hasKey = s.focused = s.weekdayRow = false; }),
         true, false, false, false, false, false, false},
        {"flat list, expanded", with([](auto &s) { s.rootsHaveChildren = false, s.anyExpanded = true; }), true,
         true, false, true, true, false, false},
        {"options switch actions off, a week row",
         with([&](auto &s) { weekRow(s), s.disabledNew = s.disabledEdit = s.disabledDelete = true; }), false, false,
         false, true, false, true, false},
        {"tree disabled", with([](auto &s) { s.treeEnabled = false; }), false, false, false, false, false, false,
         false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(WTWeekListCheckEnabled(c.s, pmcwmwNewWeekModel), c.neu) << c.what;
        EXPECT_EQ(WTWeekListCheckEnabled(c.s, pmcwmwEdit), c.edit) << c.what;
        EXPECT_EQ(WTWeekListCheckEnabled(c.s, pmcwmwDelete), c.del) << c.what;
        EXPECT_EQ(WTWeekListCheckEnabled(c.s, pmcwmwPrint), c.print) << c.what;
        EXPECT_EQ(WTWeekListCheckEnabled(c.s, pmcwmwSetDaymodel), c.assign) << c.what;
        // Opening the menu of day models follows the same rule as the assignment itself, so the
        // menu cannot open on a row where its entries would do nothing.
        EXPECT_EQ(WTWeekListCheckEnabled(c.s, pmcwmwSetDaymodelOpenPopupmenu), c.assign) << c.what;
        EXPECT_EQ(WTWeekListCheckEnabled(c.s, pmcwmwExpandAll), c.expand) << c.what;
        EXPECT_EQ(WTWeekListCheckEnabled(c.s, pmcwmwCollapseAll), c.collapse) << c.what;
        // the filters, refresh and a new day model (which checks its right when run)
        for (int always : {pmcwmwNewDayModel, pmcwmwRefresh, pmcwmwFilterOpenPopupmenu, pmcwmwFilterActiveOnly,
                           pmcwmwFilterWeekmodelOpenPopupmenu, pmcwmwFilterWeekmodelSet})
            EXPECT_EQ(WTWeekListCheckEnabled(c.s, always), c.s.treeEnabled) << c.what << " " << always;
    }

    // buttons: the state filter only with the weekday rows; new, edit, delete,
    // print by right and option; open and close with children
    const struct {
        const char *what;
        TWTWeekListCommandState s;
        // Visibility looks at rights and options and not at the focused row. That is why delete is
        // shown in the first case although the focused row is a weekday, on which it is disabled.
        bool state, models, neu, edit, del, print, expand;
    } shown[] = {
        {"all rights", all, true, true, true, true, true, true, true},
        {"flat list", with([](auto &s) { s.showDaymodels = false, s.rootsHaveChildren = false; }), false, true, true,
         true, true, true, false},
        {"create only", with([](auto &s) { s.rightEdit = s.rightDelete = s.rightView = false; }), true, true, true,
         false, false, false, true},
        {"read-only", with([](auto &s) { s.readOnly = true; }), true, true, false, false, false, true, true},
        {"actions switched off",
         with([](auto &s) { s.disabledNew = s.disabledEdit = s.disabledDelete = s.disabledPrint = true; }), true,
         true, false, false, false, false, true},
    };
    // With the create right alone, new stays visible while edit is hidden, although the edit
    // command itself is enabled for that user in the table above.
    for (const auto &c : shown) {
        EXPECT_EQ(WTWeekListCheckVisible(c.s, pmcwmwFilterOpenPopupmenu), c.state) << c.what;
        EXPECT_EQ(WTWeekListCheckVisible(c.s, pmcwmwFilterWeekmodelOpenPopupmenu), c.models) << c.what;
        EXPECT_EQ(WTWeekListCheckVisible(c.s, pmcwmwNewWeekModel), c.neu) << c.what;
        EXPECT_EQ(WTWeekListCheckVisible(c.s, pmcwmwEdit), c.edit) << c.what;
        EXPECT_EQ(WTWeekListCheckVisible(c.s, pmcwmwDelete), c.del) << c.what;
        EXPECT_EQ(WTWeekListCheckVisible(c.s, pmcwmwPrint), c.print) << c.what;
        EXPECT_EQ(WTWeekListCheckVisible(c.s, pmcwmwExpandAll), c.expand) << c.what;
        // Both tree buttons are shown together as soon as there are children. Collapse is thus
        // visible even while nothing is expanded and the command is disabled.
        EXPECT_EQ(WTWeekListCheckVisible(c.s, pmcwmwCollapseAll), c.expand) << c.what;
    }
}

TEST(WTWeekModelList, FilterCaptionAndHints)
{
    // Stands in for the name lookup. It knows one key and answers "[unbekannt]" to any other, so
    // this text in the caption comes from the lookup and not from the caption function.
    const auto name = [](const QString &key) { return key == k8 ? QStringLiteral("Vollzeit") : QStringLiteral("[unbekannt]"); };
    EXPECT_EQ(WTWeekModelFilterCaption(QString(), name), QStringLiteral("< Alle Modelle >"));
    // The name of a model is passed where a key belongs. It is treated like no filter, which fits
    // the SQL, where a key that is no GUID adds no condition.
    EXPECT_EQ(WTWeekModelFilterCaption(QStringLiteral("Vollzeit"), name), QStringLiteral("< Alle Modelle >"))
        << "not a key";
    EXPECT_EQ(WTWeekModelFilterCaption(k8, name), QStringLiteral("Vollzeit"));
    EXPECT_EQ(WTWeekModelFilterCaption(k4, name), QStringLiteral("[unbekannt]"));

    TWTWeekListNode week;
    week.week.weekmodelname = QString(1200, u'W');
    week.day.daymodelname = QStringLiteral("Früh");
    EXPECT_EQ(WTWeekListHint(week), QString(1000, u'W')) << "cut to 1000 characters";
    // The copy keeps the 1200 characters of the week name, so the hint "Früh" proves that the node
    // type chooses which name is shown.
    TWTWeekListNode weekday = week;
    weekday.Nodetype = ntwmwDaymodel;
    EXPECT_EQ(WTWeekListHint(weekday), QStringLiteral("Früh"));
}

TEST(WTWeekModelList, RowColours)
{
    // The last colour is default constructed and therefore invalid, which stands for "no colour of
    // its own". QColor does not treat it as equal to black, so a row painted explicitly black
    // would fail the check.
    const QColor navy(0, 0, 128), grey(128, 128, 128), silver(192, 192, 192), none;
    TWTWeekListNode week;
    TWTWeekListNode worked;
    worked.Nodetype = ntwmwDaymodel;
    worked.day.hoursday = 8;
    worked.week.frametimeactive = worked.week.coretimeactive = worked.week.flextimeactive = true;
    worked.week.breakmode = wtbmFixBreak;
    // Differs from the worked day only in its 0 hours, which alone turn the row grey.
    TWTWeekListNode free = worked;
    free.day.hoursday = 0;
    // The hours stay at 8, so the row as a whole keeps its normal colour. Only the columns of
    // features that the week switches off turn silver: 4 for the frame time, 5 for the core time,
    // 6 for the flex time, and the break columns when the mode is not fixed.
    TWTWeekListNode plain = worked;  // every feature off
    plain.week.frametimeactive = plain.week.coretimeactive = plain.week.flextimeactive = false;
    plain.week.breakmode = wtbmFlexiBreak;
    const struct {
        const char *what;
        const TWTWeekListNode *rec;
        int column;
        // The selection matters because silver is hard to read on a highlighted row, so it becomes
        // grey there. The second flag tells whether weekday rows are shown, and only then is the
        // week row bold to stand out from them.
        bool selected, showDaymodels;
        QColor color;
        bool bold;
    } cases[] = {
        {"week row with weekdays", &week, 0, false, true, navy, true},
        {"week row, flat list", &week, 3, false, false, navy, false},
        {"weekday with hours, features on", &worked, 2, false, true, none, false},
        {"weekday with hours, fixed break on", &worked, 8, false, true, none, false},
        {"weekday without hours", &free, 0, false, true, grey, false},
        {"frame time off", &plain, 4, false, true, silver, false},
        {"core time off", &plain, 5, false, true, silver, false},
        {"flex time off", &plain, 6, false, true, silver, false},
        {"no fixed breaks: flexible break column", &plain, 7, false, true, silver, false},
        {"no fixed breaks: third break", &plain, 10, false, true, silver, false},
        {"short work is not a feature column", &plain, 3, false, true, none, false},
        {"silver turns grey when selected", &plain, 5, true, true, grey, false},
    };
    for (const auto &c : cases) {
        const TWTPairFont f = WTWeekListCellFont(*c.rec, c.column, c.selected, c.showDaymodels);
        EXPECT_EQ(f.color, c.color) << c.what;
        EXPECT_EQ(f.bold, c.bold) << c.what;
    }
}

TEST(WTWeekModelList, WeekRowsSortByNameWeekdaysStayMondayToSunday)
{
    TWTWeekListNode a, b;
    a.week.weekmodelname = QStringLiteral("früh");
    b.week.weekmodelname = QStringLiteral("Spät");
    EXPECT_LT(WTWeekListCompare(a, b, 0, true), 0);
    // The rows are swapped and the direction is descending, yet the result still says that "Spät"
    // comes after "früh". For week rows the function ignores the direction, and the caller turns
    // the sign.
    EXPECT_GT(WTWeekListCompare(b, a, 0, false), 0) << "the direction is the caller's";
    b.week.weekmodelname = QStringLiteral("FRÜH");
    EXPECT_EQ(WTWeekListCompare(a, b, 0, true), 0) << "any case";
    b.week.weekmodelname = QStringLiteral("Spät");
    // Equal means that sorting by another column gives week rows no order of their own; only
    // column 0 compares their names.
    EXPECT_EQ(WTWeekListCompare(a, b, 2, true), 0) << "other columns leave week rows as they are";

    TWTWeekListNode mon, sun;
    mon.Nodetype = sun.Nodetype = ntwmwDaymodel;
    mon.wmd_weekday = 0;
    sun.wmd_weekday = 6;
    sun.day.daymodelname = QStringLiteral("A");  // names and texts do not count
    for (int column : {0, 2})
        for (bool ascending : {true, false}) {
            // Weekday rows have to cancel out the caller's turn. Descending, Monday against Sunday
            // gives a positive number, the caller reverses it to a negative one, and Monday is
            // first again. Returning the plain difference for both directions would put Sunday on
            // top.
            const int r = WTWeekListCompare(mon, sun, column, ascending);
            // in the caller's direction Monday always comes first
            EXPECT_TRUE(ascending ? r < 0 : r > 0) << column << ascending;
        }
}

} // namespace kl::test
