/*
 * Shows one overtime booking, new or stored, and carries the user's entries back into the data
 * object. ShowObject fills the controls from the object's fields; each edit then runs
 * RefreshModifiedState, which writes the controls back and derives caption, enabled areas,
 * required marks and buttons from a newly computed state. NoEvents and IsDisplayingData keep that
 * loop quiet while the controls are being filled. What may be edited is decided by the rules
 * functions, which get everything they need through StateInput.
 */
#include "wtovertimebookingdialog.h"

#include "wtovertimeshared.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "wtovertimeforms.h"
#include "kl_controlstate.h"
#include "kl_durationedit.h"
#include "kl_formstyle.h"
#include "kl_pickdate.h"
#include "kl_wizardheader.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "qvKLRichViewEdit.h"
#include "rights.h"
#include "wtentrywidgets.h"
#include "wtobjects.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kl {

bool ShowOvertimeEdit(QWidget *owner, const QString &Overtime_nr)
{
    return WTShowStoredRecord<TfrmOvertimeEditWT>(owner, kWTRightViewOvertime, Overtime_nr,
                                                  [&](TfrmOvertimeEditWT &form) {
                                                      // Goes into the state rules as isNew. The account is
                                                      // not set here, because LoadObject takes it from the
                                                      // stored booking.
                                                      form.IsNewBooking = false;
                                                      form.overtime_nr = Overtime_nr;
                                                  });
}

bool ShowOvertimeNew(QWidget *owner, QString &Overtime_nr, const QString &Overtimeaccount_nr)
{
    // a booking belongs to an account: without one there is nothing to book on
    if (!IsGUIDSet(Overtimeaccount_nr) || !KLIsGuidKeyText(Overtimeaccount_nr))
        return false;
    // The key is made inside the callback, so a call refused above leaves the caller's argument
    // untouched. It names a stored booking only after a save, so use it only when the result is
    // true.
    return WTShowNewRecord<TfrmOvertimeEditWT>(owner, kWTRightCreateOvertime, [&](TfrmOvertimeEditWT &form) {
        Overtime_nr = NewGuidString();
        form.InitNewOvertime(Overtime_nr, Overtimeaccount_nr);
    });
}

TfrmOvertimeEditWT::TfrmOvertimeEditWT(QWidget *owner) : TfrmKLBaseDBObject(owner, QStringLiteral("frmOvertimeEditWT"))
{
    setWindowTitle(QStringLiteral("Überstunden"));
    SetHelpTopic(QStringLiteral("overtime_edit.htm"));
    dialogheader->hide();
    btnSave->show();
    btnSaveAndNew->hide();
    // The object must exist before anything calls objOvertime, and the controls must be built
    // before ConnectEvents connects them.
    SetObject(std::make_unique<TWTObjectOvertimeDB>(KLDBMainConnection()));
    BuildControls();
    ConnectEvents();
    resize(520, 380);
    setMinimumSize(440, 320);
    // Marks the form as busy until showEvent has finished its last step.
    setProperty("klBusy", true);
}

TWTObjectOvertimeDB &TfrmOvertimeEditWT::objOvertime() const
{
    // The cast is unchecked: it relies on the constructor having set this very type, and Object()
    // must not be null. Methods that may run without an object test for that first.
    return *static_cast<TWTObjectOvertimeDB *>(Object());
}

void TfrmOvertimeEditWT::BuildControls()
{
    auto *mainLayout = new QVBoxLayout(paMain);
    mainLayout->setContentsMargins(8, 8, 8, 4);
    mainLayout->setSpacing(4);

    paDetail = WTDialogPanel(paMain, "paDetail");
    auto *detail = new QVBoxLayout(paDetail);
    detail->setContentsMargins(0, 0, 0, 0);
    paHours = WTDialogPanel(paDetail, "paHours");
    {
        auto *hours = new QHBoxLayout(paHours);
        hours->setContentsMargins(0, 0, 0, 0);
        edTotalhours = new TqvKLEditDuration(paHours);
        edTotalhours->setObjectName(QStringLiteral("edTotalhours"));
        edTotalhours->setDisplaymode(klddmTextualHours);
        edTotalhours->setShowEmptyStringWhenZero(false);
        edTotalhours->setFixedWidth(90);
        // Only wraps the edit, which belongs to paHours. As a member it is destroyed before the
        // base class deletes the child widgets, so its pointer does not outlive the edit.
        m_hours = std::make_unique<TWTHoursEditValue>(edTotalhours);
        chkbxManualentry = new QCheckBox(QStringLiteral("Nachtrag"), paHours);
        chkbxManualentry->setObjectName(QStringLiteral("chkbxManualentry"));
        // The box only displays how the booking came about; its value is never read back from the
        // control.
        chkbxManualentry->setEnabled(false);
        hours->addWidget(WTDialogLabel(paHours, QStringLiteral("Überstunden"), edTotalhours, 112));
        hours->addWidget(edTotalhours);
        hours->addSpacing(12);
        hours->addWidget(chkbxManualentry);
        hours->addStretch();
    }
    detail->addWidget(paHours);
    edDateBegin = WTDatePicker(paDetail, "edDateBegin", QStringLiteral("Datum wählen"));
    edDateEnd = WTDatePicker(paDetail, "edDateEnd", QStringLiteral("Datum wählen"));
    {
        auto *period = new QHBoxLayout;
        period->addWidget(WTDialogLabel(paDetail, QStringLiteral("Zeitraum &Anfang"), edDateBegin, 112));
        period->addWidget(edDateBegin);
        period->addSpacing(12);
        period->addWidget(WTDialogLabel(paDetail, QStringLiteral("Zeitraum &Ende"), edDateEnd));
        period->addWidget(edDateEnd);
        period->addStretch();
        detail->addLayout(period);
    }
    mainLayout->addWidget(paDetail);

    // The comment lies outside the detail area: it stays open for every booking.
    // Text phrases come with the phrase views: the mark is kept but does nothing here.
    const TWTPlainComment comment = BuildWTPlainComment(paMain, mainLayout);
    edComment = comment.edit;
    lbComment = comment.label;
    chkbxAddTextphrase = comment.addTextphrase;
}

void TfrmOvertimeEditWT::ConnectEvents()
{
    // Changes made by the program while NoEvents is set are ignored; only later edits reach the
    // refresh.
    const auto refresh = [this] {
        if (!NoEvents)
            RefreshModifiedState();
    };
    // One edit can raise both signals. The second refresh does no harm, as the state is computed
    // from the controls each time.
    connect(edTotalhours, &QComboBox::editTextChanged, this, refresh);
    connect(edTotalhours, &QComboBox::currentTextChanged, this, refresh);
    edDateBegin->OnChange = [refresh](TKLPickDate *) { refresh(); };
    edDateEnd->OnChange = [refresh](TKLPickDate *) { refresh(); };
    connect(edComment, &QTextEdit::textChanged, this, refresh);
}

void TfrmOvertimeEditWT::InitNewOvertime(const QString &key, const QString &account_nr)
{
    IsNewBooking = true;
    overtime_nr = key;
    // NewObject passes this very member as account_nr, so it must not be cleared before this
    // point.
    overtimeaccount_nr = account_nr;
    // Clear has to come before the preparation, or it would wipe the key, account and user just
    // filled in.
    objOvertime().Clear();
    WTPrepareNewOvertimeBooking(objOvertime().fields, key, account_nr, KLCurrentUserNr());
}

void TfrmOvertimeEditWT::NewObject()
{
    // The next booking gets a fresh key but stays on the same account.
    InitNewOvertime(NewGuidString(), overtimeaccount_nr);
    // ShowObject leaves NoEvents false, which the refresh after it needs in order to run at all.
    ShowObject();
    RefreshModifiedState();
    edTotalhours->setFocus();
}

void TfrmOvertimeEditWT::ShowObject()
{
    if (!Object())
        return;
    // The caller may already be displaying, so the former value is restored at the end instead of
    // a plain false.
    const bool wasDisplaying = IsDisplayingData;
    // Both flags must be set before the first control is touched. Otherwise setting the begin date
    // would write the still unfilled controls into the object, and f, a reference to those same
    // fields, would hand the overwritten values to the lines below.
    NoEvents = true;
    IsDisplayingData = true;
    const TWTOvertimeData &f = objOvertime().fields;
    edDateBegin->setDate(DateOf(f.date_begin));
    edDateEnd->setDate(DateOf(f.date_end));
    m_hours->Set(f.totalhours);
    chkbxManualentry->setChecked(f.manualentry);
    edComment->clear();
    edComment->FromStringAnsi(f.comment, true, true);
    edComment->JumpToEndOfText();
    IsDisplayingData = wasDisplaying;
    NoEvents = false;
}

TWTOvertimeBookingDialogInput TfrmOvertimeEditWT::StateInput() const
{
    // The manual mark and period come from the record as loaded, so the user's own edits cannot
    // shift what the rules treat as the stored booking.
    const TWTOvertimeData &loaded = objOvertime().fields_unmodified;
    TWTOvertimeBookingDialogInput in;
    in.isNew = IsNewBooking;
    // Compares the object, not the controls: it is current only once ControlsToObject has run.
    in.changed = objOvertime().HasChanged();
    in.rightEdit = WTHasRight(kWTRightEditOvertime);
    in.rightCreate = WTHasRight(kWTRightCreateOvertime);
    in.mainEnabled = paMain->isEnabled();
    in.loadedManual = loaded.manualentry;
    in.loadedBegin = loaded.date_begin;
    in.loadedEnd = loaded.date_end;
    in.hours = m_hours->Get();
    in.begin = edDateBegin->Date();
    in.end = edDateEnd->Date();
    return in;
}

bool TfrmOvertimeEditWT::ControlsToObject()
{
    if (!Object())
        return false;
    TWTOvertimeBookingEntry entry;
    entry.hours = m_hours->Get();
    entry.begin = edDateBegin->Date();
    entry.end = edDateEnd->Date();
    // An empty editor gives an empty string, because the RTF of an empty document would still be
    // text and could count as a change.
    entry.comment = edComment->IsEmpty() ? QString() : edComment->ToRTFStringAnsi();
    // The state passed in is computed before this write, so its changed flag may lag behind;
    // RefreshModifiedState computes the state again afterwards.
    WTOvertimeBookingEntryToData(entry, WTOvertimeBookingDialogStateOf(StateInput()), objOvertime().fields);
    return objOvertime().HasChanged();
}

void TfrmOvertimeEditWT::RefreshModifiedState()
{
    if (!Object() || NoEvents)
        return;
    // While data is being displayed the object is the source, and writing back would overwrite it
    // with half-filled controls.
    if (!IsDisplayingData)
        ControlsToObject();
    m_state = WTOvertimeBookingDialogStateOf(StateInput());
    setWindowTitle(SetModifiedMark(m_state.caption, m_state.modifiedMark));
    // paHours lies inside paDetail, so hoursEnabled has an effect only while detailEnabled is true
    // as well.
    paDetail->setEnabled(m_state.detailEnabled);
    paHours->setEnabled(m_state.hoursEnabled);
    chkbxManualentry->setEnabled(false);
    SetWTRequiredColour(edTotalhours, m_state.hoursValid);
    SetWTRequiredColour(edDateBegin, m_state.beginValid);
    SetWTRequiredColour(edDateEnd, m_state.endValid);
    WTShowSaveButtons(*this, m_state.saveEnabled, m_state.cancelCaption);
}

bool TfrmOvertimeEditWT::LoadObject(const QString &key)
{
    if (!TfrmKLBaseDBObject::LoadObject(key))
        return false;
    // NewObject needs this account for a further booking. A failed load returns earlier and keeps
    // the previous one.
    overtimeaccount_nr = objOvertime().fields.overtimeaccount_nr;
    return true;
}

bool TfrmOvertimeEditWT::SaveObject()
{
    if (!Object())
        return false;
    // The override cursor is a stack: a return added between here and the restore would leave the
    // wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Takes over the controls once more, so the save does not depend on a change event having
    // arrived.
    ControlsToObject();
    const bool ok = WTSaveOvertimeBooking(this, objOvertime());
    QApplication::restoreOverrideCursor();
    if (ok) {
        // From here on the booking counts as stored. This must precede the refresh, which passes
        // the flag to the state rules.
        IsNewBooking = false;
        overtime_nr = objOvertime().fields.overtime_nr;
    }
    // Runs after a failed save too, so that the caption and buttons match what is still unsaved.
    RefreshModifiedState();
    return ok;
}

bool TfrmOvertimeEditWT::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the hours saves as OK would
    if (event->type() == QEvent::KeyPress && (watched == edTotalhours || watched == edTotalhours->lineEdit())) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            if (btnOk->isEnabled())
                btnOkClick(btnOk);
            // The key is swallowed even when OK is disabled, so Enter with incomplete entries does
            // nothing and is not handled further.
            return true;
        }
    }
    return TfrmKLBaseDBObject::eventFilter(watched, event);
}

void TfrmOvertimeEditWT::showEvent(QShowEvent *event)
{
    TfrmKLBaseDBObject::showEvent(event);
    CenterForm();
    activateWindow();
    // Repeated on showing because the state also depends on whether paMain is enabled, which
    // includes its parents.
    RefreshModifiedState();
    edComment->SpellCheckerInitialize();
    setProperty("klBusy", false);
}

} // namespace kl
