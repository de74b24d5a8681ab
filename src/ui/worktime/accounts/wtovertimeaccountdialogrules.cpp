/*
 * Holds the decisions and database steps behind the overtime-account dialog. The state function
 * turns a set of facts into flags without touching a window or the database, and the copy function
 * obeys those flags when entries are moved into the account. Saving and recalculating work on the
 * caller's object, announce the change to the lists and renew the object's snapshot, which is what
 * later change tests compare against.
 */
#include "wtovertimeaccountdialogrules.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kladquery.h"
#include "klitemchanged.h"
#include "usernames.h"
#include "wtemploymentcheck.h"
#include "wtobjects.h"
#include "wtovertimeaccounts.h"
#include "wtstampbooking.h"
#include "wtstampsui.h"
#include "wtworkmodels.h"

#include <exception>

namespace kl {

namespace {

// Both ends belong to the range: 0 and 4 count as chosen, -1 and 5 do not.
bool typeChosen(int accounttype)
{
    return accounttype >= int(wtotOvertime) && accounttype <= int(wtotLebensarbeitszeit);
}

// Text that is not a key is turned away before the query. A count delivers a row even when nothing
// matches, so the number decides, not the presence of a row.
bool accountStored(const QString &key)
{
    if (!KLIsGuidKeyText(key))
        return false;
    const auto q = KLDBOpenSQLParams(
        QStringLiteral("select count(*) from overtimeaccounts where overtimeaccount_nr = :okey"),
        {{QStringLiteral("okey"), key}});
    q->First();
    return !q->Eof() && q->Fields(0).AsInteger() > 0;
}

} // namespace

QStringList WTOvertimeAccountTypeItems()
{
    QStringList items;
    // The dialog uses the position in this list as the type's number, so the loop must neither
    // skip a type nor change the order.
    for (int t = int(wtotOvertime); t <= int(wtotLebensarbeitszeit); ++t)
        items << GetOvertimeAccounttypeText(t);
    return items;
}

// The result depends on the input alone. Example: a new, changed account of type 0 without an
// employee gets userValid false and saveEnabled false; once an employee is chosen, both turn true
// as long as the main area is enabled.
TWTOvertimeaccountDialogState WTOvertimeaccountDialogStateOf(const TWTOvertimeaccountDialogInput &in)
{
    TWTOvertimeaccountDialogState s;
    s.modifiedMark = in.changed && in.rightEdit;
    s.userAreaEnabled = in.isNew;
    // a new account needs its values from someone who may create it, not only
    // from someone who may change existing ones
    s.detailEnabled = in.isNew && (in.rightEdit || in.rightCreate);
    s.typeEnabled = false;
    s.userValid = in.hasUser;
    s.typeValid = typeChosen(in.accounttype);
    // Uses userAreaEnabled from above, so that line has to come first; for a stored account the
    // button is never shown.
    s.userButtonVisible = in.rightEditUsers && in.hasUser && s.userAreaEnabled;
    s.saveEnabled = in.mainEnabled && s.typeValid && in.hasUser && in.changed;
    s.recalcEnabled = true;
    s.accountingVisible = WTOvertimeAccountingAllowed(in.accounting);
    s.unconfirmedVisible = in.userHasToConfirmTimes && in.accounting.approvalWorkflow;
    s.unapprovedVisible = in.supervisorHasToApproveTimes && in.accounting.approvalWorkflow;
    s.hoursVisible = in.accounting.closingOn;
    s.cancelCaption = in.changed ? QStringLiteral("Abbruch") : QStringLiteral("Schließen");
    return s;
}

// For a stored account all three flags are false and the fields stay untouched, so merely
// displaying it cannot make it count as changed.
void WTOvertimeaccountEntryToData(const TWTOvertimeaccountEntry &entry, const TWTOvertimeaccountDialogState &state,
                                  TWTOvertimeaccountData &fields)
{
    if (state.userAreaEnabled)
        fields.user_nr = entry.user_nr;
    if (state.typeEnabled && typeChosen(entry.accounttype))
        fields.accounttype = entry.accounttype;
    if (state.detailEnabled) {
        fields.totalhours = entry.totalhours;
        fields.date_lastbooked = DateOf(entry.date_lastbooked);
        fields.date_closed = DateOf(entry.date_closed);
    }
}

// Sets four fields and leaves the rest alone, so the caller has to clear the record beforehand.
void WTPrepareNewOvertimeaccount(TWTOvertimeaccountData &fields, const QString &key, const QString &user_nr,
                                 int accounttype, const QString &creator_nr)
{
    fields.overtimeaccount_nr = key;
    fields.accounttype = accounttype;
    fields.user_nr = user_nr;
    fields.creator_nr = creator_nr;
}

TWTOvertimeaccountOpenHours WTReadOvertimeaccountOpenHours(const QString &user_nr, double totalhours,
                                                            bool unconfirmedShown, bool unapprovedShown)
{
    // Everything starts at zero; without a valid employee only the balance remains, and it becomes
    // the total.
    TWTOvertimeaccountOpenHours h;
    if (IsGUIDSet(user_nr) && KLIsGuidKeyText(user_nr)) {
        h.open = GetUnaccountedOvertimeHours(user_nr, 0, 0);
        h.unconfirmed = unconfirmedShown ? GetUnconfirmedOvertimeHours(user_nr, 0, 0) : 0;
        h.unapproved = unapprovedShown ? GetUnapprovedOvertimeHours(user_nr, 0, 0) : 0;
        // a model counting by month owes its month hours before any hour is open
        if (const TWTWorkmodelweek *model = GetUserWorkmodelWeek(user_nr, Today());
            model && model->hoursmode == wthmMonthTotal)
            h.open -= model->hoursmonth;
    }
    h.total = h.open + totalhours;
    return h;
}

QString WTOvertimeaccountOpenText(double hours)
{
    return WTOvertimeHoursText(hours) + u'h';
}

QString WTOvertimeaccountExistsText(int accounttype, const QString &username)
{
    // Both values go into one arg call, so a "%1" inside a user name is not taken for a
    // placeholder.
    return QStringLiteral("Es besteht bereits ein Überstundenkonto vom Typ \"%1\" für den Mitarbeiter \"%2\".")
        .arg(GetOvertimeAccounttypeText(accounttype), username);
}

bool WTSaveOvertimeaccount(QWidget *owner, TWTObjectOvertimeaccountDB &object)
{
    const TWTOvertimeaccountData &f = object.fields;
    // an incomplete account is never stored (the save buttons wait for both)
    if (!IsGUIDSet(f.user_nr) || !KLIsGuidKeyText(f.user_nr) || !typeChosen(f.accounttype))
        return false;
    // The account's own key is passed along so that saving it again does not count it as its own
    // duplicate.
    if (OtherOvertimeAccountExists(f.user_nr, TWTOvertimeAccounttype(f.accounttype), f.overtimeaccount_nr)) {
        WTStampsUi().showInfo(owner, WTOvertimeaccountExistsText(f.accounttype, KLGetUsername(f.user_nr)),
                              kWTOvertimeaccountCaption);
        return false;
    }
    int result = -1;
    try {
        result = object.WriteToDB(true);
    } catch (const std::exception &e) {
        WTStampsUi().showError(owner, QString::fromUtf8(e.what()), QStringLiteral("Fehler beim Speichern"));
        return false;
    }
    if (result != KLObjResultOk)
        return false;
    WTItemChanged(klitOvertimeaccount, klicsUpdateAndKeepSelection, f.overtimeaccount_nr);
    WTItemChanged(klitWorktimesummary, klicsRereadList, QString());
    // Taken only after a successful write: HasChanged then reports false and the save buttons go
    // off, while after a failure the account still counts as changed.
    object.TakeSnapshot();
    return true;
}

bool WTRecalcOvertimeaccount(TWTObjectOvertimeaccountDB &object)
{
    // A copy, not a reference, because ReadFromDB refills the very fields the key comes from.
    const QString key = object.fields.overtimeaccount_nr;
    if (!accountStored(key) || !RecalculateOvertimeAccount(key))
        return false;
    // The recalculation works in the database under the key, so the object still has the old
    // balance until it is read again. Entries not yet saved are replaced by the stored values.
    if (object.ReadFromDB(key) != KLObjResultOk)
        return false;
    object.TakeSnapshot();
    // the lists show the new balance also when the dialog is closed without saving
    WTItemChanged(klitOvertimeaccount, klicsUpdateAndKeepSelection, key);
    return true;
}

} // namespace kl
