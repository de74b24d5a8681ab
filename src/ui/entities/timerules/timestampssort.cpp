/*
 * Compares two nodes of the list for sorting. The footer is settled first, then the group text for
 * three of the groupings, then the chosen column and last the start time. Each step decides only
 * when those before it found a tie. Results are -1, 0 or 1 in ascending sense; the direction
 * matters for the footer alone.
 */
#include "timestampssort.h"

#include "timestampscells.h"

#include <QCollator>
#include <QLocale>

#include <cmath>

namespace kl {

namespace {

// The fixed German locale keeps the order the same whatever the system's language is. The collator
// is costly to build, so each thread makes its own once and shares it with no other.
int compareTexts(const QString &a, const QString &b)
{
    // locale order without regard to case, as every list compares its texts
    static thread_local const QCollator collator = [] {
        QCollator c{QLocale(QLocale::German, QLocale::Germany)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int r = collator.compare(a, b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

template <typename T>
int compareValues(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Compares whole milliseconds, so that tiny differences in the floating-point day number do not
// count: 0.5 days becomes 43200000, and so does a value a billionth of a millisecond away.
int compareTimes(TDateTime a, TDateTime b)
{
    return compareValues(std::llround(a.days() * 86400000.0), std::llround(b.days() * 86400000.0));
}

// A column not listed here yields 0, which leaves the order to the start time.
int compareColumn(const TTimestampRec &a, const TTimestampRec &b, int column)
{
    switch (column) {
    case kltciDate: return compareTimes(a.FromTime, b.FromTime);
    case kltciMinutesPause: return compareValues(a.MinutesPause, b.MinutesPause);
    case kltciMinutes: return compareValues(a.MinutesNeeded, b.MinutesNeeded);
    case kltciPriceIntern: return compareValues(a.PriceIntern.value, b.PriceIntern.value);
    case kltciPriceExtern: return compareValues(a.PriceExtern.value, b.PriceExtern.value);
    case kltciTimestampState: return compareValues(int(a.timestampstate), int(b.timestampstate));
    case kltciUsername: return compareTexts(a.username, b.username);
    case kltciProjectname: return compareTexts(a.fullprojectname, b.fullprojectname);
    case kltciTodoSubject: return compareTexts(a.todosubject, b.todosubject);
    case kltciPricePerUnitExtern:
        return compareValues(a.PricePerBillingUnitExtern.value, b.PricePerBillingUnitExtern.value);
    case kltciBillingUnit: return compareValues(a.BillingUnit, b.BillingUnit);
    case kltciComment: return compareTexts(a.nodecomment, b.nodecomment);
    case kltciLocation: return compareTexts(a.location, b.location);
    case kltciActivity: return compareTexts(a.Activityname, b.Activityname);
    case kltciPricetablename: return compareTexts(a.Pricetablename, b.Pricetablename);
    case kltciPricegroupname: return compareTexts(a.Pricegroupname, b.Pricegroupname);
    case kltciProjectnumber: return compareTexts(a.projectnumber, b.projectnumber);
    case kltciLastChange: return compareTimes(a.LastChange, b.LastChange);
    case kltciTicketnumber: return compareTexts(a.ticketnumber, b.ticketnumber);
    case kltciWorkarea: return compareTexts(a.workareaname, b.workareaname);
    case kltciWorkprocess: return compareTexts(a.workprocessname, b.workprocessname);
    default: return 0;
    }
}

} // namespace

int KLTimestampCompareNodes(const TTimestampRec &a, const TTimestampRec &b, int column, bool descending,
                            TqvKLTreeTimestampsGroupBy groupBy)
{
    const bool aFooter = a.nodetype == nttsTimestampTotal;
    const bool bFooter = b.nodetype == nttsTimestampTotal;
    if (aFooter != bFooter) {
        // With descending the sign is turned, so that a caller who reverses the result still finds
        // the footer last: -1 reversed is 1.
        const int footerAfter = descending ? -1 : 1;
        return aFooter ? footerAfter : -footerAfter;
    }
    int r = 0;
    // Keeps groups together by name: "Alpha" with price 10 stays before "Beta" with price 5 even
    // when sorting by price.
    if (groupBy == klgbtsProject || groupBy == klgbtsParentProject || groupBy == klgbtsClient)
        r = compareTexts(a.groupbytext, b.groupbytext);
    if (r == 0)
        r = compareColumn(a, b, column);
    // Of two entries with 30 minutes each, the one from 08:00 comes before the one from 09:00.
    if (r == 0)
        r = compareTimes(a.FromTime, b.FromTime);
    return r;
}

} // namespace kl
