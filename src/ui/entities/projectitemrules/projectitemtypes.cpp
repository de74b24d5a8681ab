/*
 * Gathers the facts the list's rules decide on and takes over the filters of a hosting dialog.
 * KLCurrentProjectItemsEnv reads installation, modules, user setting and rights into one record by
 * value, a snapshot that does not follow later changes. KLBindHostedItemsFilter overwrites just
 * the masters and filters a host controls and leaves grouping, options and chart alone.
 */
#include "projectitemtypes.h"

#include <algorithm>

#include "configuration.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "userfieldcaptions.h"

namespace kl {

TKLProjectItemsEnv KLCurrentProjectItemsEnv()
{
    TKLProjectItemsEnv env;
    env.singleUser = KLIsSingleUser();
    env.anonymousNames = KLAnonymizeEmployees();
    // Without a system configuration the module flags stay false and the company currency stays 0,
    // the defaults of the record.
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        env.invoiceModule = sys->ModuleActiveInvoice;
        env.clientModule = sys->ModuleActiveClients;
        env.reminderModule = sys->ModuleActiveReminders;
        env.bookingArchiveModule = sys->ModuleActiveBookingArchive;
        env.todoModule = sys->ModuleActiveTodo;
        env.companyCurrency = sys->currency_lcid;
    }
    if (const TConfiguration *user = KLConfiguration())
        env.useExcel = user->UseExcel;
    const auto has = [](const char16_t *right) { return KLHasRight(QString::fromUtf16(right)); };
    namespace r = projectitemrights;
    env.pricesVisible = has(r::PricesVisible);
    env.itemNew = has(r::ItemNew);
    env.itemEdit = has(r::ItemEdit);
    env.itemDelete = has(r::ItemDelete);
    env.itemsView = has(r::ItemsView);
    env.othersEdit = has(r::OthersEdit);
    env.othersDelete = has(r::OthersDelete);
    env.invoiceNew = has(r::InvoiceNew);
    env.dataExport = has(r::DataExport);
    env.timestampsView = has(r::TimestampsView);
    env.clientsView = has(r::ClientsView);
    env.projectView = has(r::ProjectView);
    env.usersView = has(r::UsersView);
    env.reminderNew = has(r::ReminderNew);
    env.bookingArchiveView = has(r::BookingArchiveView);
    QString text;
    // If the captions cannot be read, the list kept for this kind of user field is used instead.
    env.userfieldCaptions = KLReadUserfieldsProjectitems(text) ? KLUserfieldsSplit(text)
                                                              : KLUserfieldCaptionList(TKLUserfieldKind::Projectitems);
    return env;
}

void KLBindHostedItemsFilter(TKLProjectItemsFilter &f, const TKLHostedListBinding &b)
{
    f.FilterUser_Nr = b.FilterUser_Nr;
    // The number is cut to 0..3 before the cast: 7 becomes klfspiNotAccountable and -1 becomes
    // klfspiAll.
    f.FilterStatus = TqvKLTreeProjectItemsFilterStatus(std::clamp(b.StatusFilter, 0, int(klfspiNotAccountable)));
    f.FilterText = b.SearchText;
    f.FilterDateFrom = b.DateFrom;
    f.FilterDateTill = b.DateTill;
    // The kind is worked out from the host's days. Going through KLSetProjectItemsFilterDate would
    // run the other way and could replace those days.
    f.FilterDate = GetFilterDateFromRange(f.FilterDate, true, b.DateFrom, b.DateTill);
    f.MasterClient_Nr = b.MasterClient_Nr;
    f.MasterProject_Nr = b.MasterProject_Nr;
}

} // namespace kl
