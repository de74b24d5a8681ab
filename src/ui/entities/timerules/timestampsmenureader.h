#pragma once
// The rows the menus of the time-entry list offer to choose from, read from
// the main connection when the menu opens: project types in use, booking
// archives with entries, the price groups of a price table, the activities
// and the text phrases of comments. A failed read gives no rows.

#include "timestampsmenus.h"

namespace kl {

// The active project types that live projects use, by name.
std::vector<TKLMenuProjecttype> KLReadMenuProjecttypes();
// What the booking archives a menu lists hold: time entries or project items.
enum class TKLMenuBookingArchiveContent : quint8 { Timestamps, ProjectItems };
// The live booking archives holding entries (or items), newest first; with a
// workgroup key (single-workgroup mode) only those of no workgroup or of that one.
std::vector<TKLMenuBookingArchive> KLReadMenuBookingArchives(
    const QString &workgroupNr, TKLMenuBookingArchiveContent content = TKLMenuBookingArchiveContent::Timestamps);
// The active price groups, with a price table key only those with a rate in it.
std::vector<TKLMenuPricegroup> KLReadMenuPricegroups(const QString &pricetableIdNr, const QString &userNr);
// The active activities by name, and the entry's own one (a key) even when inactive.
std::vector<TKLMenuActivity> KLReadMenuActivities(const QString &currentActivityNr);
// The live comment phrases (group 3 or none) of the user or global ones.
std::vector<TKLMenuTextphrase> KLReadMenuTextphrases(const QString &userNr);

} // namespace kl
