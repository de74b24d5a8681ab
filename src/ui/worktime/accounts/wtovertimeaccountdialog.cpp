/*
 * Runs the window of one overtime account: fills the controls from a database object, carries the
 * user's entries back and leaves the decisions, the save and the recalculation to the rules unit.
 * A change in a control leads to RefreshModifiedState, which copies the enabled controls into the
 * object, derives a state from it and applies that state to the widgets. ShowObject works the
 * other way and raises NoEvents and IsDisplayingData, so that filling controls is not taken for
 * input. IsNewAccount decides whether entries reach the object, and a successful save clears it.
 * The object has to be set before the handlers run.
 */
#include "wtovertimeaccountdialog.h"

#include "wtovertimebookinglist.h"

#include "guidtext.h"
#include "wtovertimeforms.h"
#include "kl_controlstate.h"
#include "kl_durationedit.h"
#include "kl_formstyle.h"
#include "kl_imagelistbuttons.h"
#include "kl_pickdate.h"
#include "kl_pickuser.h"
#include "kl_qvmenu.h"
#include "kl_treetoolbars.h"
#include "kl_wizardheader.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "wtentrywidgets.h"
#include "wtmonthrequests.h"
#include "wtobjects.h"
#include "wtovertimeaccounts.h"
#include "wtpairrecords.h"
#include "wtstampsui.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace kl {

namespace {

// Read-only instead of disabled, so the text can still be selected and copied. ShowObject fills
// these fields; nothing reads them back into the account.
QLineEdit *readOnlyText(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setFixedWidth(90);
    return edit;
}

// A panel of a label and its control (and an optional button after it).
QFrame *row(QWidget *parent, const char *name, const QString &caption, QWidget *control, QWidget *button = nullptr)
{
    QFrame *frame = WTDialogPanel(parent, name);
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    // Callers create the control and the button under another parent. Moved into the frame, they
    // are hidden and disabled together with it, which RefreshModifiedState relies on for paType,
    // paHours and paOpen.
    control->setParent(frame);
    layout->addWidget(WTDialogLabel(frame, caption, control, 112));
    layout->addWidget(control);
    if (button) {
        button->setParent(frame);
        layout->addWidget(button);
    }
    layout->addStretch();
    return frame;
}

} // namespace

bool ShowOvertimeaccountEdit(QWidget *owner, const QString &Overtimeaccount_nr)
{
    return WTShowStoredRecord<TfrmOvertimeaccountEditWT>(owner, kWTRightViewOvertimeaccount, Overtimeaccount_nr,
                                                         [](TfrmOvertimeaccountEditWT &form) {
                                                             // With the flag off, the derived state leaves
                                                             // employee, type, dates and hours disabled, and
                                                             // ControlsToObject copies none of them.
                                                             form.IsNewAccount = false;
                                                         });
}

bool ShowOvertimeaccountNew(QWidget *owner, QString &Overtimeaccount_nr, const QString &User_nr, int accounttype)
{
    return WTShowNewRecord<TfrmOvertimeaccountEditWT>(owner, kWTRightCreateOvertimeaccount,
                                                      [&](TfrmOvertimeaccountEditWT &form) {
                                                          // The key goes into the caller's string while the
                                                          // form is being prepared, before the user has
                                                          // decided anything. After a cancel it can therefore
                                                          // name an account that was never stored, so callers
                                                          // have to go by the return value.
                                                          Overtimeaccount_nr = NewGuidString();
                                                          form.InitNewOvertimeaccount(Overtimeaccount_nr, User_nr,
                                                                                      accounttype);
                                                      });
}

TfrmOvertimeaccountEditWT::TfrmOvertimeaccountEditWT(QWidget *owner)
    : TfrmKLBaseDBObject(owner, QStringLiteral("frmOvertimeaccountEditWT"))
{
    setWindowTitle(kWTOvertimeaccountCaption);
    SetHelpTopic(QStringLiteral("overtimeaccount_edit.htm"));
    dialogheader->SetTitel(kWTOvertimeaccountCaption);
    dialogheader->hide();
    btnSave->show();
    btnSaveAndNew->hide();
    // The base form takes ownership of the object. It is set before ConnectEvents because the
    // tree's OnBeforeRead handler takes the account key straight from it.
    SetObject(std::make_unique<TWTObjectOvertimeaccountDB>(KLDBMainConnection()));
    BuildControls();
    ConnectEvents();
    resize(620, 560);
    setMinimumSize(520, 460);
    // the bookings read while the form shows: not done before the show is
    setProperty("klBusy", true);
}

// The cast holds because the constructor puts in an object of exactly this type. There is no null
// test here, which is why the methods that show, refresh, copy or save ask Object() first.
TWTObjectOvertimeaccountDB &TfrmOvertimeaccountEditWT::objOvertimeaccount() const
{
    return *static_cast<TWTObjectOvertimeaccountDB *>(Object());
}

// Creates the widgets only; no value is filled in and no signal connected here. Panels kept in
// members are those a refresh later shows, hides or disables as a whole.
void TfrmOvertimeaccountEditWT::BuildControls()
{
    auto *mainLayout = new QVBoxLayout(paMain);
    mainLayout->setContentsMargins(8, 8, 8, 4);
    mainLayout->setSpacing(4);

    const TWTUserRow user = BuildWTUserRow(paMain, QStringLiteral("Mitarbeiter"), 112);
    paUser = user.panel;
    cbUser = user.user;
    btnEditUser = user.editUser;
    mainLayout->addWidget(paUser);

    paDetail = WTDialogPanel(paMain, "paDetail");
    auto *detail = new QVBoxLayout(paDetail);
    detail->setContentsMargins(0, 0, 0, 0);
    detail->setSpacing(4);
    edDateLastBooked = WTDatePicker(paDetail, "edDateLastBooked", QStringLiteral("Datum wählen"));
    edDateClosed = WTDatePicker(paDetail, "edDateClosed", QStringLiteral("Datum wählen"));
    btnTransfer = new QPushButton(QStringLiteral("Übertragen"), paDetail);
    btnTransfer->setObjectName(QStringLiteral("btnTransfer"));
    btnTransfer->setToolTip(QStringLiteral("Stunden auf ein anderes Konto übertragen"));
    btnTransfer->setAutoDefault(false);
    btnTransfer->hide();
    {
        auto *dates = new QHBoxLayout;
        dates->addWidget(WTDialogLabel(paDetail, QStringLiteral("Letzte Buchung"), edDateLastBooked, 112));
        dates->addWidget(edDateLastBooked);
        dates->addSpacing(12);
        dates->addWidget(WTDialogLabel(paDetail, QStringLiteral("Geschlossen am"), edDateClosed));
        dates->addWidget(edDateClosed);
        dates->addWidget(btnTransfer);
        dates->addStretch();
        detail->addLayout(dates);
    }

    cbAccounttype = new TqvComboBoxEx(paDetail);
    cbAccounttype->setObjectName(QStringLiteral("cbAccounttype"));
    // all five types: an account of any of them shows its own
    const QStringList types = WTOvertimeAccountTypeItems();
    // The list position doubles as the type's number, as the list starts with type 0 and has no
    // gaps. The number is stored with the item, so ShowObject finds the entry by type and
    // ControlsToObject reads the type back.
    for (int t = 0; t < types.size(); ++t)
        cbAccounttype->AddItemInteger(types[t], t);
    cbAccounttype->setFixedWidth(180);
    paType = row(paDetail, "paType", QStringLiteral("Art des Kontos"), cbAccounttype);
    detail->addWidget(paType);

    edTotalhours = new TqvKLEditDuration(paDetail);
    edTotalhours->setObjectName(QStringLiteral("edTotalhours"));
    edTotalhours->setDisplaymode(klddmTextualHours);
    // A balance of zero is a real value here and has to be told apart from a field left empty.
    edTotalhours->setShowEmptyStringWhenZero(false);
    edTotalhours->setFixedWidth(90);
    // Balance reads and writes go through this wrapper, which points at the edit; it must be
    // created after the edit and before the first ShowObject.
    m_hours = std::make_unique<TWTHoursEditValue>(edTotalhours);
    btnRecalc = WTImageButton(paDetail, "btnRecalc", 186, QStringLiteral("Überstundenkonto neu berechnen"));
    paHours = row(paDetail, "paHours", QStringLiteral("Stunden"), edTotalhours, btnRecalc);
    detail->addWidget(paHours);

    edOpenhours = readOnlyText(paDetail, "edOpenhours");
    btnAccount = WTImageButton(paDetail, "btnAccount", 17, QStringLiteral("Offene Überstunden abrechnen"));
    paOpen = row(paDetail, "paOpen", QStringLiteral("Noch offen"), edOpenhours, btnAccount);
    detail->addWidget(paOpen);
    edTotal = readOnlyText(paDetail, "edTotal");
    // The panel is not kept in a member because no state hides it: the total stays visible even
    // when hoursVisible takes away the balance and the open hours.
    detail->addWidget(row(paDetail, "paTotal", QStringLiteral("Gesamt"), edTotal));
    edUnconfirmed = readOnlyText(paDetail, "edUnconfirmed");
    paUnconfirmed = row(paDetail, "paUnconfirmed", QStringLiteral("Nicht bestätigt"), edUnconfirmed);
    detail->addWidget(paUnconfirmed);
    edUnapproved = readOnlyText(paDetail, "edUnapproved");
    paUnapproved = row(paDetail, "paUnapproved", QStringLiteral("Nicht geprüft"), edUnapproved);
    detail->addWidget(paUnapproved);
    mainLayout->addWidget(paDetail);

    gbBookings = new QGroupBox(QStringLiteral("Buchungen"), paMain);
    gbBookings->setObjectName(QStringLiteral("gbBookings"));
    auto *bookings = new QVBoxLayout(gbBookings);
    bookings->setContentsMargins(4, 4, 4, 4);
    tbBookings = new QToolBar(gbBookings);
    tbBookings->setObjectName(QStringLiteral("tbBookings"));
    KLSetToolbarListStyle(tbBookings, true);
    KLSetToolbarShowCaptions(tbBookings, true);
    bookings->addWidget(tbBookings);
    vtvOvertimes = new TqvWTTreeOvertimes(gbBookings);
    vtvOvertimes->setObjectName(QStringLiteral("vtvOvertimes"));
    vtvOvertimes->SetTreeGUID(QString::fromUtf16(kWTOvertimesTreeGUID));
    vtvOvertimes->SetObjectname(QStringLiteral("Überstundeneinträge"));
    // The options are read, extended and set back, so whatever the tree has switched on by default
    // stays on.
    TqvKLTreeOptions options = vtvOvertimes->Options();
    for (TqvKLTreeOption o : {klopCreateHeaderPopupmenu, klopCreatePopupmenu, klopCreatePopupmenuToolbarConfig,
                              klopActionDisabledPrint, klopAllowEmptySelection})
        options.include(o);
    vtvOvertimes->SetOptions(options);
    vtvOvertimes->OptionsExt = {wtoeotShowGroupBy, wtoeotShowDateFilter};
    vtvOvertimes->GroupBy = wtgbotYear;
    vtvOvertimes->SetColumnsAvailable({wtotcDateRange, wtotcTotalhours, wtotcManualentry, wtotcAccountname,
                                       wtotcDatecreated, wtotcComment});
    vtvOvertimes->SetToolbar(tbBookings);
    bookings->addWidget(vtvOvertimes, 1);
    mainLayout->addWidget(gbBookings, 1);
}

// Wires the controls to one refresh handler and the buttons to their work. Handlers that only need
// to know that something changed ignore the signal's arguments.
void TfrmOvertimeaccountEditWT::ConnectEvents()
{
    // While ShowObject fills the controls their change signals must not start a refresh, as it
    // would work on a half-filled form.
    const auto refresh = [this] {
        if (!NoEvents)
            RefreshModifiedState();
    };
    cbUser->OnSelectionChanged = [refresh](QObject *) { refresh(); };
    edDateLastBooked->OnChange = [refresh](TKLPickDate *) { refresh(); };
    edDateClosed->OnChange = [refresh](TKLPickDate *) { refresh(); };
    connect(cbAccounttype, &QComboBox::currentIndexChanged, this, refresh);
    // Typing in an editable combo box can raise both signals, so one keystroke may refresh twice.
    // That does no harm: the second pass copies the same values and derives the same state.
    connect(edTotalhours, &QComboBox::editTextChanged, this, refresh);
    connect(edTotalhours, &QComboBox::currentTextChanged, this, refresh);
    connect(btnTransfer, &QPushButton::clicked, this, [this] { btnOkClick(btnTransfer); });
    connect(btnRecalc, &QPushButton::clicked, this, [this] { RecalcClick(); });
    connect(btnAccount, &QPushButton::clicked, this, [this] { AccountClick(); });
    ConnectWTUserEdit(this, btnEditUser, cbUser, false);
    // The key is handed over just before each read, not once at setup, because the form can change
    // to another account (NewObject) while the tree stays the same.
    connect(vtvOvertimes, &TqvKLCustomTree::OnBeforeRead, this,
            [this] { vtvOvertimes->SetMasterOvertimeaccount_Nr(objOvertimeaccount().fields.overtimeaccount_nr); });
    // the balance and the open hours follow the bookings
    connect(vtvOvertimes, &TqvKLCustomTree::OnAfterExecuteCommand, this, [this](int command, const QString &) {
        if (command == pmcotNew || command == pmcotEdit || command == pmcotDelete)
            ReloadObject();
    });
}

// Fills the object only. The caller has to show it afterwards, as NewObject does with ShowObject.
void TfrmOvertimeaccountEditWT::InitNewOvertimeaccount(const QString &key, const QString &user_nr, int accounttype)
{
    IsNewAccount = true;
    // Clearing comes first: the preparation sets just key, type, employee and creator, so values
    // of a previous account would otherwise stay in the other fields.
    objOvertimeaccount().Clear();
    WTPrepareNewOvertimeaccount(objOvertimeaccount().fields, key, user_nr, accounttype, KLCurrentUserNr());
}

void TfrmOvertimeaccountEditWT::NewObject()
{
    // The employee is carried over from the picker, read before ShowObject fills it again. The
    // type goes back to wtotOvertime whatever the previous account had.
    const QString user = cbUser->user_nr();
    InitNewOvertimeaccount(NewGuidString(), user, int(wtotOvertime));
    ShowObject();
    RefreshModifiedState();
}

void TfrmOvertimeaccountEditWT::ReloadObject()
{
    // A new account has no stored row to read, and a reload would drop what the user has entered.
    // For a stored account nothing can be lost, since its input controls are disabled. If loading
    // fails, the controls stay as they are.
    if (!IsNewAccount && LoadObject(objOvertimeaccount().fields.overtimeaccount_nr)) {
        ShowObject();
        RefreshModifiedState();
    }
}

// Fills every control from the object, then reads the bookings. The hours below the balance are
// not part of the account; they are determined anew from the employee's month totals on each call.
void TfrmOvertimeaccountEditWT::ShowObject()
{
    if (!Object())
        return;
    // The previous value is put back at the end, so a caller that had already set the flag still
    // finds it set.
    const bool wasDisplaying = IsDisplayingData;
    // Without this, a change signal from the employee picker could refresh at once, and for a new
    // account ControlsToObject would copy the old dates and hours still on screen over the fields
    // about to be shown.
    NoEvents = true;
    IsDisplayingData = true;
    const TWTOvertimeaccountData &f = objOvertimeaccount().fields;
    cbUser->setUser_nr(f.user_nr);
    edDateLastBooked->setDate(DateOf(f.date_lastbooked));
    edDateClosed->setDate(DateOf(f.date_closed));
    // A type that is not in the list leaves the box without a selection, instead of showing the
    // previous account's type.
    if (!cbAccounttype->SetIndexByObject(qint64(f.accounttype)))
        cbAccounttype->setCurrentIndex(-1);
    m_hours->Set(f.totalhours);
    // The state is needed before the hours: unconfirmed and unapproved hours are only read when
    // their panels are going to be visible.
    const TWTOvertimeaccountDialogState state = WTOvertimeaccountDialogStateOf(StateInput());
    const TWTOvertimeaccountOpenHours hours = WTReadOvertimeaccountOpenHours(
        f.user_nr, f.totalhours, state.unconfirmedVisible, state.unapprovedVisible);
    edOpenhours->setText(WTOvertimeaccountOpenText(hours.open));
    edUnconfirmed->setText(WTOvertimeaccountOpenText(hours.unconfirmed));
    edUnapproved->setText(WTOvertimeaccountOpenText(hours.unapproved));
    edTotal->setText(WTOvertimeaccountOpenText(hours.total));
    IsDisplayingData = wasDisplaying;
    NoEvents = false;
    // Read last, with the flags back in place; the OnBeforeRead handler passes the account's key
    // to the tree first.
    vtvOvertimes->Read();
}

// Gathers the facts for the rules from the object, the user's rights and the system configuration.
// Employee and type come from the object, not the controls, so entries have to be copied before
// the state can reflect them.
TWTOvertimeaccountDialogInput TfrmOvertimeaccountEditWT::StateInput() const
{
    const TWTOvertimeaccountData &f = objOvertimeaccount().fields;
    TWTOvertimeaccountDialogInput in;
    in.isNew = IsNewAccount;
    in.changed = objOvertimeaccount().HasChanged();
    in.hasUser = IsGUIDSet(f.user_nr);
    in.accounttype = f.accounttype;
    in.rightEdit = WTHasRight(kWTRightEditOvertimeaccount);
    in.rightCreate = WTHasRight(kWTRightCreateOvertimeaccount);
    in.rightEditUsers = WTHasRight(kWTRightEditUsers);
    in.mainEnabled = paMain->isEnabled();
    in.accounting = WTCurrentOvertimeAccountingInput();
    // Without a system configuration both settings stay false, and the unconfirmed and unapproved
    // panels are hidden.
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        in.userHasToConfirmTimes = sys->WTUserHasToConfirmTimes;
        in.supervisorHasToApproveTimes = sys->WTSupervisorHasToApproveTimes;
    }
    return in;
}

// Collects all controls, enabled or not, and lets the rules pick which may be copied. The state
// can be derived before the copy because its enabled flags depend on IsNewAccount and the rights,
// not on the values being copied. Returns whether the account now differs from its snapshot.
bool TfrmOvertimeaccountEditWT::ControlsToObject()
{
    if (!Object())
        return false;
    TWTOvertimeaccountEntry entry;
    entry.user_nr = cbUser->user_nr();
    entry.accounttype = int(cbAccounttype->GetIntegerObjectOfItemIndex());
    entry.totalhours = m_hours->Get();
    entry.date_lastbooked = edDateLastBooked->Date();
    entry.date_closed = edDateClosed->Date();
    WTOvertimeaccountEntryToData(entry, WTOvertimeaccountDialogStateOf(StateInput()), objOvertimeaccount().fields);
    return objOvertimeaccount().HasChanged();
}

// Brings object and widgets into line after a change. It can be called at any time: without an
// object or while ShowObject is filling the controls it does nothing.
void TfrmOvertimeaccountEditWT::RefreshModifiedState()
{
    if (!Object() || NoEvents)
        return;
    // While data is being displayed the controls may lag behind the object, so only the state is
    // derived and nothing is copied back.
    if (!IsDisplayingData)
        ControlsToObject();
    // Derived after the copy, so the change mark, the missing-input tint and the save buttons
    // already take the latest entry into account.
    m_state = WTOvertimeaccountDialogStateOf(StateInput());
    setWindowTitle(SetModifiedMark(kWTOvertimeaccountCaption, m_state.modifiedMark));
    paUser->setEnabled(m_state.userAreaEnabled);
    for (QWidget *w : {static_cast<QWidget *>(edDateLastBooked), static_cast<QWidget *>(edDateClosed),
                       static_cast<QWidget *>(edTotalhours)})
        w->setEnabled(m_state.detailEnabled);
    paType->setEnabled(m_state.typeEnabled);
    SetWTRequiredColour(cbUser, m_state.userValid);
    SetWTRequiredColour(cbAccounttype, m_state.typeValid);
    btnEditUser->setVisible(m_state.userButtonVisible);
    btnRecalc->setEnabled(m_state.recalcEnabled);
    btnAccount->setVisible(m_state.accountingVisible);
    btnAccount->setEnabled(true);
    paUnconfirmed->setVisible(m_state.unconfirmedVisible);
    paUnapproved->setVisible(m_state.unapprovedVisible);
    paHours->setVisible(m_state.hoursVisible);
    paOpen->setVisible(m_state.hoursVisible);
    WTShowSaveButtons(*this, m_state.saveEnabled, m_state.cancelCaption);
}

// Returns true only when the account was written. On a refusal or an error the entries stay in the
// controls and the object, and the account keeps its new status, so the user can correct it and
// save again.
bool TfrmOvertimeaccountEditWT::SaveObject()
{
    if (!Object())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Copied once more, so that the save does not depend on a change signal having delivered the
    // last entry.
    ControlsToObject();
    const bool ok = WTSaveOvertimeaccount(this, objOvertimeaccount());
    QApplication::restoreOverrideCursor();
    // From here on the account counts as stored: the following refresh disables employee, dates
    // and hours, and ReloadObject begins to work.
    if (ok)
        IsNewAccount = false;
    RefreshModifiedState();
    return ok;
}

// Saves first because the recalculation needs a row in the database. If a new account could not be
// saved, WTRecalcOvertimeaccount finds no row and returns false, and the form stays as it was.
void TfrmOvertimeaccountEditWT::RecalcClick()
{
    // asked before anything is written
    if (!WTStampsUi().askYesNo(this, kWTOvertimeaccountRecalcQuestion, kWTOvertimeaccountRecalcCaption, QString(),
                               QString()))
        return;
    // the save's answer does not stop the recalculation of a stored account
    SaveObject();
    if (WTRecalcOvertimeaccount(objOvertimeaccount())) {
        // The object was read back from the database, so the controls have to be filled before the
        // refresh compares anything.
        ShowObject();
        RefreshModifiedState();
    }
}

void TfrmOvertimeaccountEditWT::AccountClick()
{
    const QString user = objOvertimeaccount().fields.user_nr;
    // Checked again on the click because the button itself is always enabled, and its visibility
    // only reflects the last refresh. An account without an employee has no month totals to
    // account.
    if (!IsGUIDSet(user) || !WTOvertimeAccountingAllowed(WTCurrentOvertimeAccountingInput()))
        return;
    // Accounting can change the balance and the open hours, so the account is read again, though
    // only if the month dialog reports success.
    if (ShowCloseMonthDialog(this, user,
                             wtcmcCurrent | wtcmcPreviousMonth | wtcmcCurrentYear | wtcmcPreviousYear | wtcmcAll))
        ReloadObject();
}

void TfrmOvertimeaccountEditWT::showEvent(QShowEvent *event)
{
    TfrmKLBaseDBObject::showEvent(event);
    CenterForm();
    activateWindow();
    // The first refresh of a form just opened: it applies the enabled and visible states before
    // klBusy, set in the constructor, is taken back as the last step.
    RefreshModifiedState();
    setProperty("klBusy", false);
}

} // namespace kl
