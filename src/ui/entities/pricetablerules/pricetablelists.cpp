/*
 * Holds the rules shared by the two price table lists, day factors and group rates: which commands
 * exist, when they are enabled, what the popup menu shows and how rows sort. Commands and numeric
 * tags are tied together by one table with a column per list, searched in both directions. The
 * popup menu takes its tags from that table and its enabled states from KLPricetableCheckEnabled.
 * Nothing is kept between calls; the state of the list comes in as an argument.
 */
#include "pricetablelists.h"

#include "pricegrouprates.h"

#include <QString>

namespace kl {

namespace {

using C = TKLPricetableCommand;

struct TTagged {
    C command;
    int days;
    int rates;
};
// Tags are unique within a column, apart from -1 for a command the list lacks, but differ between
// the lists: 4 is FilterOpenPopupmenu for days and Print for rates. 0 is a valid tag.
constexpr TTagged kTags[] = {
    {C::New, 0, 0},
    {C::NewFromPricegroup, -1, 1},
    {C::Edit, 1, 2},
    {C::Delete, 2, 3},
    {C::Print, 3, 4},
    {C::NewOpenPopupmenu, -1, 5},
    {C::FilterOpenPopupmenu, 4, 6},
    {C::FilterAll, 5, 7},
    {C::FilterActiveOnly, 6, 8},
    {C::FilterInactiveOnly, 7, 9},
};

// Built from comparisons rather than a difference, because a difference of 0.5 days cast to int
// would be 0.
template <typename T>
int signOf(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareText(const QString &a, const QString &b)
{
    return signOf(QString::localeAwareCompare(a.toLower(), b.toLower()), 0);
}

} // namespace

int KLPricetableCommandTag(TKLPricetableList list, TKLPricetableCommand command)
{
    for (const TTagged &t : kTags)
        if (t.command == command)
            return list == TKLPricetableList::Days ? t.days : t.rates;
    return -1;
}

std::optional<TKLPricetableCommand> KLPricetableCommandOfTag(TKLPricetableList list, int tag)
{
    // Needed because -1 stands in the table: without this test a search for -1 in the day list
    // would find NewFromPricegroup.
    if (tag < 0)
        return std::nullopt;
    for (const TTagged &t : kTags)
        if ((list == TKLPricetableList::Days ? t.days : t.rates) == tag)
            return t.command;
    return std::nullopt;
}

std::optional<TKLPricetableFilterStatus> KLPricetableFilterOf(TKLPricetableCommand command)
{
    switch (command) {
    case C::FilterAll: return klfspgAll;
    case C::FilterActiveOnly: return klfspgActiveOnly;
    case C::FilterInactiveOnly: return klfspgInactiveOnly;
    default: return std::nullopt;
    }
}

bool KLPricetableCheckEnabled(TKLPricetableList list, const TKLPricetableListState &s, TKLPricetableCommand command)
{
    if (!s.treeEnabled || KLPricetableCommandTag(list, command) < 0)
        return false;
    switch (command) {
    case C::New:
    case C::NewFromPricegroup:
    case C::NewOpenPopupmenu: return s.rightCreate && !s.disabledNew && !s.readOnly;
    // The create right alone is enough for editing, but a focused row is needed as well. Printing
    // below ignores readOnly and wants rows that have been read.
    case C::Edit: return (s.rightCreate || s.rightEdit) && !s.disabledEdit && s.focusedRow && !s.readOnly;
    case C::Delete: return s.rightDelete && !s.disabledDelete && s.focusedRow && !s.readOnly;
    case C::Print: return (s.rightView || s.rightCreate || s.rightEdit) && s.read && s.rowCount > 0;
    default: return true;
    }
}

TKLTreeMenu KLPricetablePopupMenu(TKLPricetableList list, const TKLPricetableListState &s)
{
    // Visibility and enabling are separate: with the delete right but no focused row, the delete
    // entry is shown yet disabled.
    const auto entry = [&](C command, const char *caption, int image, bool shown) {
        return KLTreeMenuShown(KLTreeMenuEntry(QString::fromUtf8(caption), KLPricetableCommandTag(list, command),
                                               image, QString(), KLPricetableCheckEnabled(list, s, command)),
                               shown);
    };
    TKLTreeMenu menu;
    if (list == TKLPricetableList::Days) {
        menu.push_back(KLTreeMenuBold(entry(C::Edit, "&Bearbeiten", 2, (s.rightCreate || s.rightEdit) && !s.readOnly)));
        menu.push_back(KLTreeMenuSeparator());
        menu.push_back(entry(C::New, "Neuer Tagesfaktor", 0, s.rightCreate && !s.readOnly));
    }
    menu.push_back(entry(C::Delete, "&Löschen", 1, s.rightDelete && !s.readOnly));
    // The filter submenu appears only without a toolbar; the entry whose filter equals s.filter is
    // checked and bold.
    if (!s.hasToolbar) {
        const auto radio = [&](C command, const char *caption) {
            TKLTreeMenuItem item = entry(command, caption, -1, true);
            item.radioGroup = 1;
            item.checked = KLPricetableFilterOf(command) == s.filter;
            item.bold = item.checked;
            return item;
        };
        menu.push_back(KLTreeMenuSeparator());
        menu.push_back(KLTreeMenuSubmenu(QStringLiteral("Statusfilter"), 35,
                                         {radio(C::FilterAll, "Alle anzeigen"), KLTreeMenuSeparator(),
                                          radio(C::FilterActiveOnly, "Nur Aktive"),
                                          radio(C::FilterInactiveOnly, "Nur Inaktive")}));
    }
    menu.push_back(KLTreeMenuSeparator());
    menu.push_back(entry(C::Print, "Liste &drucken", 3, s.prints && s.rightView && !s.disabledPrint));
    // Hidden entries are added too, with the separators around them, so tidying has to wait until
    // the last entry is in.
    KLTidyTreeMenu(menu);
    return menu;
}

int KLPricetableFilterImage(TKLPricetableFilterStatus filter)
{
    switch (filter) {
    case klfspgActiveOnly: return 110;
    case klfspgInactiveOnly: return 124;
    case klfspgAll: break;
    }
    return 35;
}

int KLComparePricetableDays(const TPricetableDayRec &a, const TPricetableDayRec &b, int column)
{
    switch (column) {
    // Only this column breaks ties: of two rules from Monday 08:00, one till 12:00 (0.5) and one
    // till 18:00 (0.75), the third key puts the shorter first. Weekday 0 sorts before Monday.
    case 0:
        if (const int c = signOf(a.weekday_start, b.weekday_start))
            return c;
        if (const int c = signOf(a.date_fromtime.days(), b.date_fromtime.days()))
            return c;
        return signOf(a.date_tilltime.days(), b.date_tilltime.days());
    case 1: return signOf(a.weekday_end, b.weekday_end);
    case 2: return signOf(a.date_fromtime.days(), b.date_fromtime.days());
    // 24:00 is held as 1.0 and so sorts after 23:59.
    case 3: return signOf(a.date_tilltime.days(), b.date_tilltime.days());
    case 4: return signOf(a.factor, b.factor);
    case 5: return signOf(int(a.active), int(b.active));
    case 6: return signOf(a.date_created.days(), b.date_created.days());
    default: return signOf(a.weekday_start, b.weekday_start);
    }
}

int KLComparePricegroupRates(const TPricegroupRateRec &a, const TPricegroupRateRec &b, int column)
{
    switch (column) {
    case pgrcActive: return signOf(int(a.active), int(b.active));
    case pgrcPricePerUnit: return signOf(a.priceperunit.value, b.priceperunit.value);
    case pgrcBillingUnit: return signOf(a.billingunit, b.billingunit);
    case pgrcFulltimestampmode: return signOf(int(a.fulltimestampmode), int(b.fulltimestampmode));
    case pgrcFulltimestampthreshold: return signOf(a.fulltimestampthreshold, b.fulltimestampthreshold);
    case pgrcPricePerDay: return signOf(a.priceperday.value, b.priceperday.value);
    case pgrcPricePerDayThreshold: return signOf(a.priceperdaythreshold, b.priceperdaythreshold);
    case pgrcDateCreated: return signOf(a.date_created.days(), b.date_created.days());
    case pgrcCreatorname: return compareText(a.creatorname, b.creatorname);
    case pgrcComment: return compareText(a.nodecomment, b.nodecomment);
    // The group name and any unknown column sort by name, without regard to case.
    default: return compareText(a.pricegroupname, b.pricegroupname);
    }
}

bool KLPricetableColumnFixed(TKLPricetableList list, int column)
{
    return list == TKLPricetableList::Days ? column == 0 || column == 1 : column == pgrcPricegroupname;
}

bool KLPricegroupRateCommentMark(const TPricegroupRateRec &rec, int column, int firstVisibleColumn,
                                 bool commentShown)
{
    // At most one cell of a row matches, and none when the comment is empty or already shown.
    return !commentShown && !rec.nodecomment.isEmpty() && column == firstVisibleColumn;
}

QString KLPricegroupRateHint(const TPricegroupRateRec &rec, bool commentShown)
{
    // While the comment is hidden, up to 1000 characters of it become the hint; a shorter comment
    // comes back whole.
    return commentShown ? QString() : rec.nodecomment.left(1000);
}

} // namespace kl
