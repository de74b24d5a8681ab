// The desktop answers the broadcast "open the edit dialog of this item"
// (KLOpenItemEditByTable, the telephony's "Kunde öffnen"): the suite has no
// main window that would hear it, so without this answer the buttons that
// send it would do nothing.

#include "kl_desktoplinks.h"

#include "clientdialog.h"
#include "contactdialog.h"
#include "guidkeys.h"
#include "invoiceedit.h"
#include "invoicereminderdialog.h"
#include "klitemchanged.h"
#include "notedialog.h"
#include "projecteditdialog.h"
#include "projectitemeditdialog.h"
#include "quotedialog.h"
#include "tasksfrom.h"
#include "timestampeditdialog.h"
#include "usereditentry.h"
#include "wtvacationrequestedit.h"

#include <QApplication>
#include <QWidget>

namespace kl {

namespace {

// Opens the edit dialog of the item; false for an item type without one.
bool openItemEdit(TKLItemType itemtype, const QString &guid_nr)
{
    QWidget *owner = QApplication::activeWindow();
    QString key = guid_nr;
    switch (itemtype) {
    case klitProject: OpenProjectEdit(owner, key); return true;
    case klitTodo: ShowTodoEditByNr(owner, key, 0); return true;
    case klitTimestamp: ShowTimestampEdit(owner, key, QString(), true, acpNone); return true;
    case klitUser: ShowUserEdit(owner, key); return true;
    case klitClient: ShowClientEdit(owner, key); return true;
    case klitContact: ShowContactEdit(owner, key, QString(), QString()); return true;
    case klitProjectItem:
        ShowProjectItemEdit(owner, key, QString(), QString(), QString(), TDateTime(0.0), TDateTime(0.0), TDateTime(0.0),
                            false);
        return true;
    case klitInvoice: ShowInvoiceEdit(owner, key); return true;
    case klitInvoiceReminder: ShowInvoiceReminderEdit(owner, key, QString()); return true;
    case klitQuote: ShowQuoteEdit(owner, key); return true;
    case klitNote: ShowNoteEdit(owner, klobjAll, key); return true;
    case klitVacationRequest: ShowVacationRequestEdit(owner, key); return true;
    default: return false;
    }
}

} // namespace

void KLInstallDesktopItemEditOpener()
{
    KLSetOnItemChanged([](TKLItemType itemtype, const TKLItemChangedReceiver *, const QString &, const QString &guid_nr,
                          TKLItemChangedState &itemstate) {
        // only a key that passes the GUID test opens anything
        if (itemstate != klicsOpenDialogEdit || !IsGUIDSet(guid_nr) || !KLIsGuidKeyText(guid_nr))
            return;
        if (openItemEdit(itemtype, guid_nr))
            itemstate = klicsHandled;
    });
}

} // namespace kl
