// Clients, invoices, quotes, the reporting trees and the call log: the
// dialogs their commands open.

#include "kl_desktoplinks.h"

#include "calllogtree.h"
#include "clientdialog.h"
#include "guidtext.h"
#include "invoiceedit.h"
#include "kl_clock.h"
#include "pricetabledialog.h"
#include "pricetables.h"
#include "projecteditdialog.h"
#include "reportingcommands.h"
#include "usereditentry.h"
#include "workgroupedit.h"

namespace kl {

namespace {

// The dialogs the reporting trees' open and new commands reach.
void installReportingDialogs()
{
    KLReportingOpenClientHook().set([](QWidget *owner, const QString &client_nr) { return OpenClientEdit(owner, client_nr); });
    KLReportingOpenProjectHook().set([](QWidget *owner, const QString &key) {
        QString project_nr = key;
        return OpenProjectEdit(owner, project_nr);
    });
    KLReportingOpenWorkgroupHook().set([](QWidget *owner, const QString &key) {
        QString workgroup_nr = key;
        return ShowWorkgroupEdit(owner, workgroup_nr);
    });
    KLReportingNewInvoiceHook().set([](QWidget *owner, const QString &client_nr, const QString &project_nr) {
        QString invoice_nr;
        return ShowInvoiceEdit(owner, invoice_nr, client_nr, project_nr, false, false, QString(), false, true);
    });
}

} // namespace

void KLInstallDesktopCommerceLinks()
{
    installReportingDialogs();
    // "Preisliste bearbeiten" of the client dialog: the table's version valid
    // today, else a new table
    KLClientDialogPricetableEditHook().set([](QWidget *owner, const QString &pricetable_id_nr) {
        QString pricetable_nr;
        if (IsGUIDSet(pricetable_id_nr))
            GetValidPricetableNr(pricetable_id_nr, pricetable_nr, Today());
        return ShowPricetableEdit(owner, pricetable_nr);
    });
    // the call log's client and employee buttons
    KLCallLogOpenClientHook().set([](QWidget *owner, const QString &client_nr) { return OpenClientEdit(owner, client_nr); });
    KLCallLogOpenUserHook().set([](QWidget *owner, const QString &user_nr) { return ShowUserEdit(owner, user_nr); });
}

} // namespace kl
