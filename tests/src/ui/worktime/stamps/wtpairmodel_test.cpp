// The rules of the stamp-pair list without windows: groups, sums over a node
// tree, cell and suffix texts, tints, fonts, hints and the comparison that
// keeps the totals row last.
#include "wtpairmodel.h"

#include "klcustomtree.h"
#include "wtstamplist.h"

#include "kl_datetime.h"
#include "kl_formatsettings.h"

#include <gtest/gtest.h>

namespace kl::test {

namespace {

// The fixed "now" of these tests, a Tuesday at 10:00. Passing it in keeps results such as running
// durations independent of the real clock.
const TDateTime kNow = EncodeDateTime(2026, 3, 10, 10, 0, 0);

// Builds a pair on a day of March 2026 from hours and minutes. A negative hour leaves that stamp
// out: fh -1 gives a go without come, th -1 a come without go.
TWorktimestampPairRec pairRec(int day, int fh, int fm, int th, int tm, TWTStampMode mode = wtsmWorktime)
{
    TWorktimestampPairRec r;
    r.Nodetype = ntwtspWorktimestamp;
    // The key is built from day and start and padded to twelve digits: the 9th at 08:00 gives
    // 90800, so it ends in 000000090800. Two pairs with the same day and start would share a key.
    r.worktimestamp_pair_nr = QStringLiteral("{P0000000-0000-4000-8000-%1}").arg(day * 10000 + fh * 100 + fm, 12, 10, QChar(u'0'));
    r.itemdate = EncodeDate(2026, 3, day);
    r.fromtime = fh < 0 ? TDateTime(0) : EncodeDateTime(2026, 3, day, fh, fm, 0);
    r.tilltime = th < 0 ? TDateTime(0) : EncodeDateTime(2026, 3, day, th, tm, 0);
    r.stampmode = mode;
    r.stampmodename = mode == wtsmPause ? QStringLiteral("Pause") : QString();
    // Only a pair with both stamps gets a duration, in hours: 08:00 to 12:00 is (720 - 480) / 60 =
    // 4. Otherwise the record keeps its default.
    if (fh >= 0 && th >= 0)
        r.duration = ((th * 60 + tm) - (fh * 60 + fm)) / 60.0;
    r.workplacename = QStringLiteral("Werkbank");
    r.comment = QStringLiteral("Notiz");
    r.nodecomment = r.comment;
    r.username = QStringLiteral("Muster, Erika");
    return r;
}

// Appends a record as the parent's last child. The parent owns the node; the returned pointer is
// only a reference to it.
TVirtualNode *addNode(TVirtualNode *parent, TWorktimestampPairRec rec)
{
    auto node = std::make_unique<TVirtualNode>();
    node->parent = parent;
    node->data = std::move(rec);
    // The children are held by unique pointers, so nodes returned earlier stay where they are when
    // this list grows.
    parent->children.push_back(std::move(node));
    return parent->children.back().get();
}

} // namespace

TEST(WTPairModel, GroupKeysAndCaptionsPerGrouping)
{
    // Weekday and month names and the date form of the captions depend on these settings, which
    // hold for the rest of the test.
    ScopedFormatSettings german(TFormatSettings::German());
    TWorktimestampPairRec p = pairRec(9, 8, 0, 12, 0);
    p.itemdate = EncodeDate(2025, 12, 29);   // Monday of ISO week 1 of 2026
    struct Case {
        TqvWTTreeWorktimestampPairsGroupBy groupby;
        QString key, caption;
        TWTWorktimestampPairNodeType kind;
    };
    // Key and caption are separate texts: the day key 20251229 and the month key 202512 put the
    // year first, while the captions are made for reading. For employee and workplace the name
    // serves as both.
    const Case cases[] = {
        {wtgbwtspDay, QStringLiteral("20251229"), QStringLiteral("Mo, 29.12.2025"), ntwtspMasterGroup},
        {wtgbwtspWeek, QStringLiteral("1/2025"), QStringLiteral("KW 1/2025"), ntwtspMasterGroup},
        {wtgbwtspMonth, QStringLiteral("202512"), QStringLiteral("Dezember 2025"), ntwtspMasterGroup},
        {wtgbwtspYear, QStringLiteral("2025"), QStringLiteral("2025"), ntwtspMasterGroup},
        {wtgbwtspUser, QStringLiteral("Muster, Erika"), QStringLiteral("Muster, Erika"), ntwtspUser},
        {wtgbwtspWorkplace, QStringLiteral("Werkbank"), QStringLiteral("Werkbank"), ntwtspWorkplace},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.groupby));
        const TWTPairGroup g = WTPairGroupOf(c.groupby, p);
        EXPECT_FALSE(g.none);
        EXPECT_EQ(g.key, c.key);
        EXPECT_EQ(g.caption, c.caption);
        EXPECT_EQ(g.kind, c.kind);
    }
    // Without grouping the result is marked as none, so its key and caption are not to be used.
    EXPECT_TRUE(WTPairGroupOf(wtgbwtspNone, p).none);
    // Pairs without a name still need a group to stand in, so a placeholder text takes the place
    // of the empty key.
    p.username.clear();
    p.workplacename.clear();
    EXPECT_EQ(WTPairGroupOf(wtgbwtspUser, p).key, QStringLiteral("< ohne Mitarbeiter >"));
    EXPECT_EQ(WTPairGroupOf(wtgbwtspWorkplace, p).key, QStringLiteral("< ohne Arbeitsplatz >"));
}

// The stamp list may hand over minutes up to now for a come without go: an
// open pair of an earlier day counts nothing until its go is entered.
TEST(WTPairModel, OpenPairHasNoDurationButTheRunningPairHas)
{
    TWTWorktimestampPair open;
    open.worktimestamp_pair_nr = QStringLiteral("{A0000000-0000-4000-8000-000000000001}");
    open.itemdate = EncodeDate(2026, 3, 6);
    open.fromtime = EncodeDateTime(2026, 3, 6, 8, 0, 0);
    // Ten hours of minutes on a pair without go, which the conversion must ignore.
    open.minutes = 600;
    EXPECT_EQ(WTPairRecOf(open, QString(), QString()).duration, 0.0);
    // Starts as a copy of the open pair, so only the fields set below make the difference. The
    // conversion gets no clock; the pair itself has to say that it is running.
    TWTWorktimestampPair running = open;
    running.tilltime = EncodeDateTime(2026, 3, 6, 10, 0, 0);
    running.isvirtual_till = true;
    running.iscurrenttimestamp = true;
    running.minutes = 120;
    const TWorktimestampPairRec rec = WTPairRecOf(running, QStringLiteral("Muster, Erika"), QString());
    // 120 minutes become 2.0 hours, the unit of the duration in the list.
    EXPECT_EQ(rec.duration, 2.0);
    EXPECT_EQ(rec.nodeimageindex, 14);
}

TEST(WTPairModel, StoredGroupingAndEffectiveGrouping)
{
    // Settings are stored as text. "9" lies above the last grouping and is brought down to it,
    // while a negative number, other text and an empty value all read as no grouping.
    const std::pair<QString, TqvWTTreeWorktimestampPairsGroupBy> stored[] = {
        {QStringLiteral("2"), wtgbwtspDay}, {QStringLiteral("9"), wtgbwtspWorkplace},
        {QStringLiteral("abc"), wtgbwtspNone}, {QStringLiteral("-1"), wtgbwtspNone}, {QString(), wtgbwtspNone}};
    for (const auto &[value, expected] : stored)
        EXPECT_EQ(WTPairGroupByFromSetting(value), expected) << value.toStdString();
    const QString e = QStringLiteral("{E1000000-0000-4000-8000-000000000001}");
    const QString f = QStringLiteral("{E1000000-0000-4000-8000-000000000002}");
    EXPECT_EQ(WTPairEffectiveGroupBy(wtgbwtspDay, e), wtgbwtspDay);
    // Two keys override the chosen grouping by day.
    EXPECT_EQ(WTPairEffectiveGroupBy(wtgbwtspDay, e + u';' + f), wtgbwtspUser);
    // Empty parts between or after semicolons are no employees: one key with a trailing semicolon
    // is still a single master, so the chosen grouping holds.
    EXPECT_EQ(WTPairEffectiveGroupBy(wtgbwtspNone, e + u';'), wtgbwtspNone);
    EXPECT_EQ(WTPairEffectiveGroupBy(wtgbwtspDay, u";" + e + u";;"), wtgbwtspDay);
    EXPECT_EQ(WTPairGroupByText(wtgbwtspDay), QStringLiteral("Tag"));
    EXPECT_EQ(WTPairGroupByText(wtgbwtspNone), QString());
}

// A day group with a work pair, a pause and a running pair of today, and the footer:
// the pause counts in no sum, the running pair grows to now.
TEST(WTPairModel, GroupSumsSkipPausesAndRestartOnEveryRecalculation)
{
    // The root carries no record; groups and totals row are its children, and the pairs hang below
    // the group.
    TVirtualNode root;
    TWorktimestampPairRec g;
    g.Nodetype = ntwtspMasterGroup;
    g.groupby = QStringLiteral("20260310");
    TVirtualNode *group = addNode(&root, g);
    addNode(group, pairRec(10, 6, 0, 8, 0));
    TVirtualNode *pause = addNode(group, pairRec(10, 8, 0, 8, 30, wtsmPause));
    // The running pair starts with equal times and a duration of 0, so the 1.5 hours expected
    // below can only come from the recalculation.
    TWorktimestampPairRec running = pairRec(10, 8, 30, 8, 30);
    running.iscurrenttimestamp = true;
    running.isvirtual_till = true;
    running.duration = 0;
    TVirtualNode *run = addNode(group, running);
    addNode(&root, WTPairFooterRec());

    // The second pass must give the same numbers as the first. Sums that were added to the old
    // ones would show 7 instead of 3.5.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_DOUBLE_EQ(WTRecalcGroupSum(&root, kNow), 3.5);   // 2 h + 1.5 h running to 10:00
        EXPECT_EQ(WTPairRecOfNode(group)->totalcount, 2);
        EXPECT_DOUBLE_EQ(WTPairRecOfNode(group)->duration, 3.5);
        // The total of a row is the running sum up to it. The pause leaves it at the 2 hours
        // before it, and the running pair takes it to 3.5.
        EXPECT_DOUBLE_EQ(WTPairRecOfNode(pause)->total, 2.0);
        EXPECT_DOUBLE_EQ(WTPairRecOfNode(run)->duration, 1.5);
        EXPECT_DOUBLE_EQ(WTPairRecOfNode(run)->total, 3.5);
    }
    // One twenty-fourth of a day later it is 11:00: the running pair has grown to 2.5 hours, and 2
    // + 2.5 = 4.5.
    EXPECT_DOUBLE_EQ(WTRecalcGroupSum(&root, kNow + 1.0 / 24), 4.5);
}

TEST(WTPairModel, CellTextsOfPairGroupAndFooter)
{
    ScopedFormatSettings german(TFormatSettings::German());
    TWTPairDisplayContext ctx;
    // Decides whether a missing go belongs to today or to an earlier day.
    ctx.now = kNow;
    const TWorktimestampPairRec work = pairRec(9, 8, 0, 12, 0);
    const TWorktimestampPairRec pause = pairRec(9, 12, 0, 12, 30, wtsmPause);
    // The same come without go on two days, the 6th and the 10th; only the day tells a forgotten
    // go from a pair still open.
    const TWorktimestampPairRec openEarlier = pairRec(6, 8, 0, -1, 0);
    const TWorktimestampPairRec openToday = pairRec(10, 8, 0, -1, 0);
    const TWorktimestampPairRec noCome = pairRec(9, -1, 0, 17, 0);
    TWorktimestampPairRec group;
    group.Nodetype = ntwtspMasterGroup;
    group.groupbytext = QStringLiteral("Mo, 09.03.2026");
    group.duration = 8;
    TWorktimestampPairRec footer = WTPairFooterRec();
    footer.duration = 7.5;
    // Points to the records above, which therefore have to outlive the table.
    struct Case {
        const TWorktimestampPairRec *rec;
        int column;
        bool decimal;
        QString text;
    };
    // A cell with nothing to show gives a single space, not an empty text. A missing go on the 6th
    // reads "Fehlt", on the 10th, which is today, just the space; a missing come reads "Fehlt" on
    // the 9th. The same 4 hours appear as "4:00" or, in decimals, "4,00".
    const Case cases[] = {
        {&work, wtwtspDate, false, QStringLiteral("09.03.2026")},
        {&work, wtwtspFromTime, false, QStringLiteral("08:00")},
        {&work, wtwtspTillTime, false, QStringLiteral("12:00")},
        {&work, wtwtspDuration, false, QStringLiteral("4:00")},
        {&work, wtwtspDuration, true, QStringLiteral("4,00")},
        {&work, wtwtspWorkplace, false, QStringLiteral("Werkbank")},
        {&work, wtwtspComment, false, QStringLiteral("Notiz")},
        {&pause, wtwtspStampMode, false, QStringLiteral("Pause")},
        {&pause, wtwtspDuration, false, QStringLiteral("0:30")},
        {&pause, wtwtspWorkplace, false, QStringLiteral(" ")},
        {&pause, wtwtspComment, false, QStringLiteral(" ")},
        {&openEarlier, wtwtspTillTime, false, QStringLiteral("Fehlt")},
        {&openEarlier, wtwtspDuration, false, QStringLiteral(" ")},
        {&openToday, wtwtspTillTime, false, QStringLiteral(" ")},
        {&noCome, wtwtspFromTime, false, QStringLiteral("Fehlt")},
        {&group, wtwtspDate, false, QStringLiteral("Mo, 09.03.2026")},
        {&group, wtwtspDuration, false, QStringLiteral("8:00")},
        {&group, wtwtspComment, false, QStringLiteral(" ")},
        {&footer, wtwtspDate, false, QStringLiteral("Gesamt:")},
        {&footer, wtwtspDuration, true, QStringLiteral("7,50")},
        {&footer, wtwtspStampMode, false, QStringLiteral(" ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The context is shared by all rows, so this has to be set each time, or the decimal form
        // would carry over to the next row.
        ctx.decimal = c.decimal;
        EXPECT_EQ(WTPairCellText(*c.rec, c.column, ctx), c.text);
    }
    // the caption moves to the first visible column
    ctx.firstvisiblecolumn = wtwtspFromTime;
    EXPECT_EQ(WTPairCellText(footer, wtwtspFromTime, ctx), QStringLiteral("Gesamt:"));
    // The caption appears once only: when the date column is no longer the first visible one, its
    // cell goes blank.
    EXPECT_EQ(WTPairCellText(footer, wtwtspDate, ctx), QStringLiteral(" "));
}

TEST(WTPairModel, SuffixTintsFontsAndHints)
{
    TWorktimestampPairRec group;
    group.Nodetype = ntwtspMasterGroup;
    group.totalcount = 2;
    // The count stands behind the caption of a day group, the "h" behind any duration. The totals
    // row has the unit but no count.
    EXPECT_EQ(WTPairSuffixText(group, wtwtspDate, 0), QStringLiteral("/ 2"));
    EXPECT_EQ(WTPairSuffixText(group, wtwtspDuration, 0), QStringLiteral("h"));
    EXPECT_EQ(WTPairSuffixText(WTPairFooterRec(), wtwtspDuration, 0), QStringLiteral("h"));
    EXPECT_EQ(WTPairSuffixText(WTPairFooterRec(), wtwtspDate, 0), QString());
    // The same record as a workplace group: the count is still 2, but it is not shown for this
    // kind.
    group.Nodetype = ntwtspWorkplace;
    EXPECT_EQ(WTPairSuffixText(group, wtwtspDate, 0), QString());

    const TWorktimestampPairRec pause = pairRec(9, 12, 0, 12, 15, wtsmPause);
    const TWorktimestampPairRec openEarlier = pairRec(6, 8, 0, -1, 0);
    const QColor lightgrey(241, 241, 241), red(255, 0, 0), silver(192, 192, 192), grey(128, 128, 128);
    // A tint is a colour with a number. The pause and the forgotten go each get exactly one, while
    // an open pair of today gets none.
    EXPECT_EQ(WTPairCellTints(pause, kNow), (std::vector<TWTPairTint>{{lightgrey, 45}}));
    EXPECT_EQ(WTPairCellTints(openEarlier, kNow), (std::vector<TWTPairTint>{{red, 45}}));
    EXPECT_TRUE(WTPairCellTints(pairRec(10, 8, 0, -1, 0), kNow).empty());

    // With a smallest pause of 30 minutes the 15-minute pause above falls short, which turns its
    // duration red and adds a line to its hint.
    const TWTPairBreakRule rule{30, true};
    EXPECT_TRUE(WTPairCellFont(pause, wtwtspDate, false, kNow, rule).italic);
    EXPECT_EQ(WTPairCellFont(pause, wtwtspDuration, false, kNow, rule).color, red);
    EXPECT_EQ(WTPairCellFont(openEarlier, wtwtspTillTime, false, kNow, std::nullopt).color, grey);
    TWorktimestampPairRec running = pairRec(10, 8, 0, 10, 0);
    running.iscurrenttimestamp = true;
    EXPECT_EQ(WTPairCellFont(running, wtwtspTillTime, false, kNow, std::nullopt).color, silver);
    // The same cell as in the line before; only the flag differs, and it turns silver into grey.
    EXPECT_EQ(WTPairCellFont(running, wtwtspTillTime, true, kNow, std::nullopt).color, grey);
    const TWTPairFont footerDuration = WTPairCellFont(WTPairFooterRec(), wtwtspDuration, false, kNow, std::nullopt);
    EXPECT_TRUE(footerDuration.bold && footerDuration.underline);

    // The parts of a hint are separated by a blank line. With an empty base text the hint starts
    // directly with the first part, without leading blank lines.
    EXPECT_EQ(WTPairHint(pause, wtwtspDuration, QString(), kNow, rule),
              QStringLiteral("Minimale Pauseneinheit unterschritten\n\nKommentar: Notiz"));
    // The base text comes first, then the warning, then the comment.
    EXPECT_EQ(WTPairHint(openEarlier, wtwtspDate, QStringLiteral("Basis"), kNow, std::nullopt),
              QStringLiteral("Basis\n\nZeitstempel wurde nicht abgeschlossen\n\nKommentar: Notiz"));
    TWorktimestampPairRec longComment = pairRec(9, 8, 0, 9, 0);
    // Longer than a hint may be: it is cut so that the text together with the three dots has 1000
    // characters.
    longComment.comment = QString(2000, u'x');
    const QString hint = WTPairHint(longComment, wtwtspComment, QString(), kNow, std::nullopt);
    EXPECT_EQ(hint.size(), 1000);
    EXPECT_TRUE(hint.endsWith(QStringLiteral("...")));
    EXPECT_TRUE(WTPairHasCornerMark(pairRec(9, 8, 0, 9, 0), wtwtspComment));

    running.nodeimageindex = 14;
    running.nodeblinking = true;
    // A blinking row changes its icon with the time passed in: 175 at 500, its own 14 at 1000. Any
    // column but the first gives -1, no icon, and so does the totals row.
    EXPECT_EQ(WTPairIcon(running, 0, 0, 500), 175);
    EXPECT_EQ(WTPairIcon(running, 0, 0, 1000), 14);
    EXPECT_EQ(WTPairIcon(running, 1, 0, 500), -1);
    EXPECT_EQ(WTPairIcon(WTPairFooterRec(), 0, 0, 0), -1);
}

TEST(WTPairModel, ComparisonKeepsFooterLastAndOrdersByTime)
{
    const TWorktimestampPairRec footer = WTPairFooterRec();
    const TWorktimestampPairRec early = pairRec(9, 8, 0, 12, 0);
    TWorktimestampPairRec late = pairRec(9, 12, 30, 16, 30);
    // Gives the later pair the comment that sorts first, so sorting by comment and sorting by time
    // lead to opposite orders.
    late.comment = QStringLiteral("aaa");
    // Without a come there is no start time to compare, so the pair is placed by its go at 10:00.
    const TWorktimestampPairRec goOnly = pairRec(9, -1, 0, 10, 0);
    for (bool ascending : {true, false}) {
        for (int column : {int(wtwtspDate), int(wtwtspComment), int(wtwtspDuration)}) {
            // Both argument orders are checked, because a sort may ask either way and
            // contradicting answers would break it. The sign has to depend on the direction: a
            // caller that reverses the result for descending order would otherwise move the totals
            // row to the top.
            const int a = WTPairCompare(footer, early, column, ascending);
            const int b = WTPairCompare(early, footer, column, ascending);
            // after the direction is applied, the footer always sorts after
            EXPECT_TRUE(ascending ? a > 0 : a < 0);
            EXPECT_TRUE(ascending ? b < 0 : b > 0);
        }
    }
    EXPECT_LT(WTPairCompare(early, late, wtwtspDate, true), 0);
    EXPECT_LT(WTPairCompare(late, early, wtwtspComment, true), 0);   // "aaa" before "Notiz"
    EXPECT_GT(WTPairCompare(goOnly, early, wtwtspDate, true), 0);     // go 10:00 after come 08:00
    // Go 10:00 lies before come 12:30, so the pair stands between the two others.
    EXPECT_LT(WTPairCompare(goOnly, late, wtwtspDate, true), 0);
}

} // namespace kl::test
