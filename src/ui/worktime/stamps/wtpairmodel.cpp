/*
 * Turns stamp pairs into list records, arranges them in groups, sums their hours and answers how
 * each cell looks. A pair becomes a record in WTPairRecOf, WTPairGroupOf names its group, and
 * WTPairGroupRec makes the record of a new group node. WTRecalcGroupSum then writes hours, running
 * totals and counts into the records held by the nodes, so it has to run before the texts and
 * suffixes of groups and footer are read. The display functions work from a record and the
 * arguments alone and change nothing. The current time is passed in as an argument, so one pass
 * over the list can use a single moment throughout.
 */
#include "wtpairmodel.h"

#include "wtstamplist.h"
#include "wtstampbooking.h"

#include "dateranges.h"
#include "datefunc.h"
#include "guidkeys.h"
#include "kl_formatsettings.h"
#include "kl_sysutils.h"
#include "klcustomtree.h"
#include "textformat.h"

#include <QCollator>
#include <QDate>

#include <cmath>

namespace kl {

// Order and duplicates are kept: "a; ;b;a" gives a, b, a.
QStringList WTMasterUserKeys(const QString &masteruser_nr)
{
    QStringList users;
    for (const QString &item : masteruser_nr.split(u';', Qt::SkipEmptyParts))
        if (!item.trimmed().isEmpty())
            users.append(item.trimmed());
    return users;
}

namespace {

const QColor kLightGrey(241, 241, 241);
const QColor kRed(255, 0, 0);
const QColor kSilver(192, 192, 192);
const QColor kGrey(128, 128, 128);
const QColor kNavy(0, 0, 128);

// The empty-GUID employee (a system row) has its own group icon.
const QString kEmptyGuid = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// The footer is not a group: the sums, texts and fonts handle it separately.
bool isGroup(const TWorktimestampPairRec &rec)
{
    return rec.Nodetype == ntwtspMasterGroup || rec.Nodetype == ntwtspUser || rec.Nodetype == ntwtspWorkplace;
}

bool isPair(const TWorktimestampPairRec &rec) { return rec.Nodetype == ntwtspWorktimestamp; }

TDateTime today(TDateTime now) { return DateOf(now); }

// Open go of an earlier day (a running pair of today has its virtual go).
bool missingGoBeforeToday(const TWorktimestampPairRec &rec, TDateTime now)
{
    // Whole days are compared, so a go missing since this morning does not count yet. A record
    // without a day (itemdate 0) is not reported, although 0 would lie before today.
    return rec.tilltime == 0 && rec.itemdate > 0 && DateOf(rec.itemdate) < today(now);
}

template <typename T> int compareValues(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

} // namespace

// ---- grouping -----------------------------------------------------------------

TqvWTTreeWorktimestampPairsGroupBy WTPairEffectiveGroupBy(TqvWTTreeWorktimestampPairsGroupBy stored,
                                                          const QString &masteruser_nr)
{
    // two or more non-empty items (asked for every added pair: no splitting)
    int items = 0;
    // True while inside an item, so that its further characters do not count again. "a;;b" reaches
    // two at b, while "a;" stays at one and leaves the stored grouping in force.
    bool initem = false;
    for (const QChar c : masteruser_nr) {
        if (c == u';') {
            initem = false;
        } else if (!initem) {
            initem = true;
            if (++items >= 2)
                return wtgbwtspUser;
        }
    }
    return stored;
}

TqvWTTreeWorktimestampPairsGroupBy WTPairGroupByFromSetting(const QString &value)
{
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    if (!ok || n < 0)
        return wtgbwtspNone;
    // Capping before the cast keeps a larger stored number from reaching the switches over the
    // grouping as a value they do not know.
    return TqvWTTreeWorktimestampPairsGroupBy(std::min(n, int(wtgbwtspWorkplace)));
}

QString WTPairGroupByText(TqvWTTreeWorktimestampPairsGroupBy groupby)
{
    switch (groupby) {
    case wtgbwtspUser: return QStringLiteral("Mitarbeiter");
    case wtgbwtspDay: return QStringLiteral("Tag");
    case wtgbwtspWeek: return QStringLiteral("Woche");
    case wtgbwtspMonth: return QStringLiteral("Monat");
    case wtgbwtspYear: return QStringLiteral("Jahr");
    case wtgbwtspWorkplace: return QStringLiteral("Arbeitsplatz");
    case wtgbwtspNone: break;
    }
    return QString();
}

// The key decides which pairs share a group, the caption is what the user reads. Date groups keep
// the default kind ntwtspMasterGroup and reuse = false, so they rely on the pairs arriving sorted
// by date; otherwise one day could open several nodes.
TWTPairGroup WTPairGroupOf(TqvWTTreeWorktimestampPairsGroupBy groupby, const TWorktimestampPairRec &pair)
{
    TWTPairGroup g;
    const TDateTime day = pair.itemdate;
    switch (groupby) {
    case wtgbwtspNone:
        // Leaves before none is cleared at the end, which is how the caller learns that the pair
        // gets no group node.
        return g;
    case wtgbwtspUser:
        g.key = pair.username.isEmpty() ? kWTPairNoUser : pair.username;
        g.caption = g.key;
        g.kind = ntwtspUser;
        g.reuse = true;
        break;
    case wtgbwtspDay:
        // Year first and fixed width: 5 March 2024 gives "20240305". The key is independent of how
        // the caption writes the date.
        g.key = FormatDateTime(QStringLiteral("yyyymmdd"), day);
        g.caption = FormatDateTime(QStringLiteral("ddd"), day) + QStringLiteral(", ") + DateToStr(day);
        break;
    case wtgbwtspWeek: {
        // the ISO week, with the year of the week's Monday
        const QDate date = day.toQDate();
        // Qt counts Monday as 1, so Thursday 5 June 2025 (day 4) goes back three days to 2 June,
        // and the key is "23/2025". Taking the year from Monday gives all seven days the same key,
        // even when the week runs across New Year.
        const TDateTime monday = DateOf(day) - (date.dayOfWeek() - 1);
        g.key = QStringLiteral("%1/%2").arg(IsoWeekOfDate(day)).arg(monday.toQDate().year());
        g.caption = QStringLiteral("KW ") + g.key;
        break;
    }
    case wtgbwtspMonth:
        g.key = FormatDateTime(QStringLiteral("yyyymm"), day);
        g.caption = FormatDateTime(QStringLiteral("mmmm yyyy"), day);
        break;
    case wtgbwtspYear:
        g.key = FormatDateTime(QStringLiteral("yyyy"), day);
        g.caption = g.key;
        break;
    case wtgbwtspWorkplace:
        g.key = pair.workplacename.isEmpty() ? kWTPairNoWorkplace : pair.workplacename;
        g.caption = g.key;
        g.kind = ntwtspWorkplace;
        g.reuse = true;
        break;
    }
    g.none = false;
    return g;
}

// The pair is the one that opens the group. Its employee, workplace or day is copied to the group
// record, while the sums are left to WTRecalcGroupSum.
TWorktimestampPairRec WTPairGroupRec(const TWTPairGroup &group, const TWorktimestampPairRec &pair)
{
    TWorktimestampPairRec r;
    r.Nodetype = group.kind;
    r.groupby = group.key;
    r.groupbytext = group.caption;
    r.nodeimageindex = -1;
    if (group.kind == ntwtspUser) {
        // The || binds tighter than the ?:, so a set key and the system row's key both keep the
        // group's name, and other keys get the placeholder.
        r.username = IsGUIDSet(pair.user_nr) || pair.user_nr == kEmptyGuid ? group.key : kWTPairNoUser;
        if (pair.user_nr.isEmpty())
            r.username = kWTPairNoUser;
        r.user_nr = pair.user_nr;
        r.nodeimageindex = pair.user_nr == kEmptyGuid ? 100 : 28;
    } else if (group.kind == ntwtspWorkplace) {
        r.workplacename = IsGUIDSet(pair.workplace_nr) ? group.key : kWTPairNoWorkplace;
        r.workplace_nr = pair.workplace_nr;
    } else {
        // A week, month or year group carries the day of the pair that opened it, which need not
        // be the first day of that period.
        r.itemdate = pair.itemdate;
    }
    return r;
}

TWorktimestampPairRec WTPairRecOf(const TWTWorktimestampPair &pair, const QString &username,
                                  const QString &workplacename)
{
    TWorktimestampPairRec r;
    r.Nodetype = ntwtspWorktimestamp;
    r.worktimestamp_pair_nr = pair.worktimestamp_pair_nr;
    r.worktimestamp_from_Nr = pair.worktimestamp_comes_nr;
    r.worktimestamp_till_Nr = pair.worktimestamp_leaves_nr;
    r.itemdate = pair.itemdate;
    r.fromtime = pair.fromtime;
    r.tilltime = pair.tilltime;
    r.stampmode = pair.stampmode;
    r.stampdevice = pair.stampdevice;
    r.workplace_nr = pair.workplace_nr;
    r.ismanualentry = pair.hasmanualentries;
    r.isvirtual_from = pair.isvirtual_from;
    r.isvirtual_till = pair.isvirtual_till;
    r.hasnoemployment = pair.hasnoemployment;
    r.iscurrenttimestamp = pair.iscurrenttimestamp;
    r.comment = pair.comment;
    // The comment is held twice: WTPairHasCornerMark and the print rows read nodecomment, the cell
    // text and the hint read comment. Code that changes one has to change the other.
    r.nodecomment = pair.comment;
    r.stampmodename = GetStampmodeText(pair.stampmode);
    r.workplacename = workplacename;
    // an open pair (no go, real or virtual) has no duration yet
    r.duration = pair.tilltime == 0 ? 0.0 : pair.minutes / 60.0;
    // The running total depends on the pairs before this one, so it is filled in by
    // WTRecalcGroupSum once the node is in the tree.
    r.total = 0;
    r.user_nr = pair.user_nr;
    // A name without an employee key is dropped. The empty name leads to the "no employee" group
    // and, in the print rows, to the master employee's name.
    r.username = pair.user_nr.isEmpty() ? QString() : username;
    r.nodeimageindex = pair.iscurrenttimestamp ? 14 : -1;
    return r;
}

TWorktimestampPairRec WTPairFooterRec()
{
    TWorktimestampPairRec r;
    r.Nodetype = ntwtspFooter;
    r.nodetext = QStringLiteral("Gesamt:");
    r.nodeimageindex = -1;
    return r;
}

// ---- sums -------------------------------------------------------------------------

TWorktimestampPairRec *WTPairRecOfNode(const TVirtualNode *node)
{
    if (!node)
        return nullptr;
    // The pointer form of std::any_cast answers null instead of throwing when the node holds
    // something else, so callers must test the result. The pointer leads into the node's own data
    // and is valid no longer than that data; writing through it changes the list.
    return const_cast<TWorktimestampPairRec *>(std::any_cast<TWorktimestampPairRec>(&node->data));
}

namespace {

// Looks at the direct children of the root only; a footer placed inside a group would not be
// found.
TVirtualNode *firstFooter(TVirtualNode *root)
{
    for (auto &c : root->children)
        if (const auto *r = WTPairRecOfNode(c.get()); r && r->Nodetype == ntwtspFooter)
            return c.get();
    return nullptr;
}

// Walks the tree depth first, each node before its children. A group with pairs of 8 h, a pause of
// 0.5 h and 4 h ends with the running totals 8, 8 and 12, a duration of 12 and a count of 2; the
// footer gains 12 as well. The running total goes on from group to group and does not restart.
struct SumWalk {
    TDateTime now;
    TWorktimestampPairRec *footer = nullptr;
    double running = 0;

    void walk(TVirtualNode *node)
    {
        for (auto &child : node->children) {
            TWorktimestampPairRec *r = WTPairRecOfNode(child.get());
            if (r) {
                if (isGroup(*r)) {
                    // The reset must happen before the children are walked further down, since
                    // they add to this record. Without it every new calculation would add to the
                    // previous sums.
                    r->duration = 0;
                    r->total = 0;
                    r->totalcount = 0;
                } else if (isPair(*r)) {
                    // The running pair grows with the clock, so its stored hours are replaced on
                    // each walk before they enter the sums.
                    if (r->iscurrenttimestamp && r->isvirtual_till && r->fromtime > 0)
                        r->duration = GetDurationMinutes(0, r->fromtime, now) / 60.0;
                    const bool counts = r->stampmode != wtsmPause;
                    if (counts)
                        running += r->duration;
                    // A pause is given the total too: it shows the sum reached so far without
                    // raising it.
                    r->total = running;
                    if (counts) {
                        // The hours go to the direct parent alone; a group inside another group
                        // does not pass its sum upwards. Pairs at root level have no group to add
                        // to, but still count for the running total and the footer.
                        if (TWorktimestampPairRec *parent = WTPairRecOfNode(node); parent && isGroup(*parent)) {
                            parent->duration += r->duration;
                            ++parent->totalcount;
                        }
                        if (footer)
                            footer->duration += r->duration;
                    }
                }
            }
            walk(child.get());
        }
    }
};

} // namespace

double WTRecalcGroupSum(TVirtualNode *root, TDateTime now)
{
    if (!root)
        return 0;
    SumWalk w;
    w.now = now;
    // The footer is cleared here because the walk resets groups but not the footer. It must be
    // found before the walk starts, as pairs add to it wherever it stands among the children.
    if (TVirtualNode *f = firstFooter(root)) {
        w.footer = WTPairRecOfNode(f);
        w.footer->duration = 0;
        w.footer->total = 0;
    }
    w.walk(root);
    return w.footer ? w.footer->duration : 0;
}

// ---- display -----------------------------------------------------------------------

QString WTPairDurationText(double hours, bool decimal)
{
    return FormatDurationHours(decimal, true, true, 4, hours);
}

// Moves the go and leaves the duration alone; that follows with the next WTRecalcGroupSum.
// 14:37:52 becomes 14:37:00 of the same day.
void WTPairRefreshRunningGo(TWorktimestampPairRec &rec, TDateTime now)
{
    if (!rec.iscurrenttimestamp)
        return;
    const TTimeParts t = DecodeTime(now);
    rec.tilltime = DateOf(now) + EncodeTime(t.hour, t.minute, 0);
}

QString WTPairCellText(const TWorktimestampPairRec &rec, int column, const TWTPairDisplayContext &ctx)
{
    QString text;
    // For groups and the footer, the label appears in whichever text column stands first, so it
    // moves along when columns are hidden or reordered.
    const bool caption = column == ctx.firstvisiblecolumn;
    if (isPair(rec)) {
        switch (column) {
        case wtwtspDate: text = DateToStr(rec.itemdate); break;
        case wtwtspFromTime:
            // A time of 0 means that the stamp is missing, not midnight: a real stamp carries its
            // date as well.
            text = rec.fromtime == 0 ? QStringLiteral("Fehlt") : FormatTimeOfDay(false, false, rec.fromtime);
            break;
        case wtwtspTillTime:
            // The day of the come decides here, not itemdate. A pair opened yesterday at 22:00
            // shows "Fehlt", one opened today stays blank because the go may still follow.
            if (rec.tilltime != 0)
                text = FormatTimeOfDay(false, false, rec.tilltime);
            else if (DateOf(rec.fromtime) < today(ctx.now))
                text = QStringLiteral("Fehlt");
            break;
        case wtwtspDuration:
            if (rec.tilltime != 0 && rec.duration != 0)
                text = WTPairDurationText(rec.duration, ctx.decimal);
            break;
        case wtwtspStampMode: text = rec.stampmodename; break;
        case wtwtspManualEntry: text = rec.ismanualentry ? QStringLiteral("J") : QString(); break;
        case wtwtspUsername: text = rec.username; break;
        // Pauses show neither workplace nor comment in their cells, though WTPairHint still gives
        // the comment.
        case wtwtspWorkplace: text = rec.stampmode == wtsmPause ? QString() : rec.workplacename; break;
        case wtwtspComment: text = rec.stampmode == wtsmPause ? QString() : rec.comment; break;
        case wtwtspStampDevice: text = GetStampdeviceText(rec.stampdevice); break;
        default: break;
        }
    } else {
        const QString label = isGroup(rec) ? rec.groupbytext : rec.nodetext;
        switch (column) {
        case wtwtspFromTime:
        case wtwtspTillTime:
            if (isGroup(rec) && !caption)
                break;
            [[fallthrough]];
        case wtwtspDate:
        case wtwtspManualEntry:
        case wtwtspUsername:
        case wtwtspWorkplace:
        case wtwtspComment:
            text = caption ? label : QString();
            break;
        // The sum takes precedence over the label: if the duration is the first visible column,
        // the cell shows the hours.
        case wtwtspDuration: text = WTPairDurationText(rec.duration, ctx.decimal); break;
        default: break;
        }
    }
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

QStringList WTPairCellTexts(const TWorktimestampPairRec &rec, const TWTPairDisplayContext &ctx)
{
    QStringList texts;
    texts.reserve(10);
    // The index in the result equals the column number, hidden columns included, so callers can
    // look up a text by its column.
    for (int c = 0; c <= int(wtwtspStampDevice); ++c)
        texts.append(WTPairCellText(rec, c, ctx));
    return texts;
}

QString WTPairSuffixText(const TWorktimestampPairRec &rec, int column, int firstvisiblecolumn)
{
    if (rec.Nodetype == ntwtspMasterGroup || rec.Nodetype == ntwtspUser) {
        // Tested before the first visible column, so a leading duration column gets "h" and not
        // the count.
        if (column == wtwtspDuration)
            return QStringLiteral("h");
        if (column == firstvisiblecolumn)
            return QStringLiteral("/ %1").arg(rec.totalcount);
    } else if (rec.Nodetype == ntwtspFooter && column == wtwtspDuration) {
        return QStringLiteral("h");
    }
    return QString();
}

bool WTPairPauseTooShort(const TWorktimestampPairRec &rec, const std::optional<TWTPairBreakRule> &rule)
{
    // With a minimum of 30 minutes the limit is 0.5 h: a pause of 0.25 h is too short, one of
    // exactly 0.5 h is not. A duration of 0, no rule or a minimum of 0 gives false.
    return isPair(rec) && rec.stampmode == wtsmPause && rec.duration > 0 && rule &&
           rule->minimumbreakminutes > 0 && rec.duration < rule->minimumbreakminutes / 60.0;
}

QString WTPairHint(const TWorktimestampPairRec &rec, int column, const QString &basehint, TDateTime now,
                   const std::optional<TWTPairBreakRule> &rule)
{
    QString hint = basehint;
    // The empty line is put between parts only, so a hint without a base text does not start with
    // blank lines.
    auto add = [&hint](const QString &part) {
        if (!hint.isEmpty())
            hint += QStringLiteral("\n\n");
        hint += part;
    };
    if (isPair(rec)) {
        if (missingGoBeforeToday(rec, now))
            add(QStringLiteral("Zeitstempel wurde nicht abgeschlossen"));
        if (rec.hasnoemployment)
            add(QStringLiteral("Keine Beschäftigung vorhanden"));
        if (column == wtwtspDuration && WTPairPauseTooShort(rec, rule))
            add(QStringLiteral("Minimale Pauseneinheit unterschritten"));
    }
    if (!rec.comment.trimmed().isEmpty())
        add(QStringLiteral("Kommentar: ") + rec.comment);
    return ShortenText(hint, 1000);
}

// The tints are independent and can add up: a pause without a come gets light grey and then red.
// The order in the vector is part of the answer, because blending depends on it.
std::vector<TWTPairTint> WTPairCellTints(const TWorktimestampPairRec &rec, TDateTime now)
{
    std::vector<TWTPairTint> tints;
    if (!isPair(rec))
        return tints;
    if (rec.stampmode == wtsmPause)
        tints.push_back({kLightGrey, 45});
    if (rec.fromtime == 0 || missingGoBeforeToday(rec, now))
        tints.push_back({kRed, 45});
    if (rec.hasnoemployment)
        tints.push_back({kSilver, 20});
    return tints;
}

bool WTPairHasCornerMark(const TWorktimestampPairRec &rec, int column)
{
    return column == wtwtspComment && !rec.nodecomment.isEmpty();
}

TWTPairFont WTPairCellFont(const TWorktimestampPairRec &rec, int column, bool selected, TDateTime,
                           const std::optional<TWTPairBreakRule> &rule)
{
    TWTPairFont f;
    if (isGroup(rec)) {
        f.bold = true;
        f.color = column == wtwtspDuration ? kGrey : kNavy;
        return f;
    }
    if (rec.Nodetype == ntwtspFooter) {
        f.bold = true;
        f.underline = column == wtwtspDuration;
        return f;
    }
    // From here on a later colour replaces an earlier one, so the order of the tests is their
    // priority. A virtual go turns silver, a missing employment makes it grey, and a pause that is
    // too short ends red in the duration column.
    if ((column == wtwtspFromTime && rec.isvirtual_from) ||
        (column == wtwtspTillTime && (rec.isvirtual_till || rec.iscurrenttimestamp)))
        f.color = kSilver;
    if (rec.hasnoemployment)
        f.color = kGrey;
    if (rec.stampmode == wtsmPause)
        f.italic = true;
    if ((column == wtwtspFromTime && rec.fromtime == 0) || (column == wtwtspTillTime && rec.tilltime == 0))
        f.color = kGrey;
    // The rule is read only after WTPairPauseTooShort was true, which implies that there is a
    // rule. Swapping the two tests would dereference an empty optional.
    if (column == wtwtspDuration && WTPairPauseTooShort(rec, rule) && rule->minimumbreakshowhint)
        f.color = kRed;
    // Has to stay last, as it looks at the colour the earlier tests settled on: silver text on a
    // selected row becomes grey, other colours stay.
    if (selected && f.color == kSilver)
        f.color = kGrey;
    return f;
}

int WTPairIcon(const TWorktimestampPairRec &rec, int column, int firstvisiblecolumn, qint64 tickcount)
{
    if (column != firstvisiblecolumn)
        return -1;
    switch (rec.Nodetype) {
    case ntwtspMasterGroup:
    case ntwtspUser:
        return rec.nodeimageindex;
    case ntwtspWorktimestamp:
        // Tick 1200 gives 1200 / 500 = 2, even, so icon 14; tick 1700 gives 3, odd, so icon 175.
        // The picture changes only if the cell is painted again.
        if (rec.iscurrenttimestamp && rec.nodeblinking)
            return (tickcount / 500) % 2 ? 175 : 14;
        return rec.nodeimageindex;
    default:
        return -1;
    }
}

int WTCompareTextLocale(const QString &a, const QString &b)
{
    // Built once per thread on its first comparison: a sort does not set up a collator for each
    // pair of texts, and threads do not share one.
    static thread_local QCollator collator = [] {
        QCollator c(QLocale(QLocale::German, QLocale::Germany));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a, b);
}

int WTPairCompare(const TWorktimestampPairRec &a, const TWorktimestampPairRec &b, int column, bool ascending)
{
    // Other results ignore the direction, so the caller has to reverse them for a descending sort.
    // The footer's answer is already turned round for that: -1 reversed places it last again.
    if (a.Nodetype == ntwtspFooter)
        return ascending ? 1 : -1;
    if (b.Nodetype == ntwtspFooter)
        return ascending ? -1 : 1;
    int r = 0;
    switch (column) {
    case wtwtspDuration: r = compareValues(a.duration, b.duration); break;
    case wtwtspStampMode: r = compareValues(int(a.stampmode), int(b.stampmode)); break;
    case wtwtspUsername: r = WTCompareTextLocale(a.username, b.username); break;
    case wtwtspWorkplace: r = WTCompareTextLocale(a.workplacename, b.workplacename); break;
    case wtwtspComment: r = WTCompareTextLocale(a.comment, b.comment); break;
    case wtwtspStampDevice: r = compareValues(int(a.stampdevice), int(b.stampdevice)); break;
    // Columns without a case, such as the date and the two times, leave r at 0 and are ordered by
    // the stamp times below.
    default: break;
    }
    if (r != 0)
        return r;
    if (a.fromtime > 0 && b.fromtime > 0)
        return compareValues(a.fromtime.days(), b.fromtime.days());
    // A pair without a come is placed by its go: with a go at 12:00 it stands before a pair that
    // comes at 13:00. The test after this one mirrors it, so that swapping a and b swaps the sign.
    if (a.fromtime == 0 && a.tilltime > 0 && b.fromtime > 0)
        return compareValues(a.tilltime.days(), b.fromtime.days());
    if (b.fromtime == 0 && b.tilltime > 0 && a.fromtime > 0)
        return compareValues(a.fromtime.days(), b.tilltime.days());
    // Reached when both pairs lack a come, or when one lacks both times; they count as equal.
    return 0;
}

} // namespace kl
