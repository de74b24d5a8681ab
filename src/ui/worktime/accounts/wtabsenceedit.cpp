/*
 * Shows, edits and saves one absence block of an employee. Two entry functions open the dialog on
 * a stored block or on a freshly initialised one, and the record object held in obj is the single
 * working copy. DisplayData copies its fields into the controls, ControlsToObject copies them
 * back, and RefreshModifiedState then works out rights, facts, day count and control state from
 * the result. SaveObject writes the record with the day count left by the last refresh. The flag
 * m_noEvents keeps refreshes out while code rather than the user changes the controls.
 */
#include "wtabsenceedit.h"

#include "wtentrywidgets.h"
#include "wtstampsui.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_baseformrules.h"
#include "kl_controlstate.h"
#include "kl_imagelistbuttons.h"
#include "kl_label.h"
#include "kl_pickdate.h"
#include "kl_pickuser.h"
#include "kl_sqlcombobox.h"
#include "kl_wizardheader.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "qvKLRichViewEdit.h"
#include "rights.h"
#include "wtabsences.h"
#include "wtobjects.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kl {

namespace {

// The width of the labels in front of the fields.
constexpr int kLabelWidth = 110;

} // namespace

bool ShowAbsenceEdit(QWidget *owner, const QString &absenceblock_nr)
{
    return WTShowStoredRecord<TfrmAbsenceEditWT>(owner, kWTRightViewAbsence, absenceblock_nr,
                                                 [&](TfrmAbsenceEditWT &form) {
                                                     form.IsNewBlock = false;
                                                     form.absenceblock_nr = absenceblock_nr;
                                                 });
}

bool ShowAbsenceNew(QWidget *owner, QString &key, const QString &user_nr, TDateTime date_from, TDateTime date_till,
                    const QString &absencetype_nr)
{
    // The key is handed back while the form is being set up, before the block is written, so a
    // filled key does not prove that a block was stored.
    return WTShowNewRecord<TfrmAbsenceEditWT>(owner, kWTRightCreateAbsence, [&](TfrmAbsenceEditWT &form) {
        // The empty first argument makes InitNewObject generate the block's key.
        form.InitNewObject(QString(), user_nr, date_from, date_till, absencetype_nr);
        key = form.absenceblock_nr;
    });
}

TfrmAbsenceEditWT::TfrmAbsenceEditWT(QWidget *owner) : TfrmWTAbsenceRangeEdit(owner, QStringLiteral("frmAbsenceEditWT"))
{
    setWindowTitle(QStringLiteral("Abwesenheit"));
    SetHelpTopic(QStringLiteral("absence_edit.htm"));
    btnSave->show();
    btnSaveAndNew->hide();
    // The record object has to be in place before any code calls objAbsenceblock(), which
    // dereferences obj. ConnectEvents in turn needs the pickers that BuildControls creates.
    SetObject(std::make_unique<TWTObjectAbsenceblockDB>(KLDBMainConnection()));
    BuildControls();
    ConnectEvents();
    resize(520, 430);
    setMinimumSize(460, 380);
}

TWTObjectAbsenceblockDB &TfrmAbsenceEditWT::objAbsenceblock() const
{
    // The cast is unchecked: it relies on the constructor having installed exactly this type, and
    // obj must not be null here.
    return static_cast<TWTObjectAbsenceblockDB &>(*obj);
}

void TfrmAbsenceEditWT::BuildControls()
{
    auto *main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 8, 8, 4);

    const TRangeLayout layout =
        BuildRangeControls(main, kLabelWidth, WTAbsenceTypeChoiceSQL(), QStringLiteral("Arbeitstage"));
    btnEditUser->hide();
    layout.detail->addWidget(lbmsginfo, 4, 0, 1, 5);

    // Substitution and approval come with the vacation requests: kept, not shown.
    paSubstitute = WTDialogPanel(paMain, "paSubstitute");
    auto *substitute = new QHBoxLayout(paSubstitute);
    cbSubstitute = new TKLPickUser(paSubstitute);
    cbSubstitute->setObjectName(QStringLiteral("cbSubstitute"));
    edSubstituteFrom = WTDatePicker(paSubstitute, "edSubstituteFrom", QStringLiteral("Vertretung von"));
    edSubstituteTill = WTDatePicker(paSubstitute, "edSubstituteTill", QStringLiteral("Vertretung bis"));
    substitute->addWidget(WTDialogLabel(paSubstitute, QStringLiteral("&Vertreten durch"), cbSubstitute, kLabelWidth));
    substitute->addWidget(cbSubstitute, 1);
    substitute->addWidget(WTDialogLabel(paSubstitute, QStringLiteral("&Zeitraum"), edSubstituteFrom, 0));
    substitute->addWidget(edSubstituteFrom);
    substitute->addWidget(edSubstituteTill);
    // Hidden, but still part of the data flow: DisplayData fills these pickers and
    // ControlsToObject reads them back. Without the fill, a save would replace a stored substitute
    // with whatever the empty pickers return. The approval panel below works the same way, except
    // for its request date, which is shown but not read back.
    paSubstitute->hide();
    main->addWidget(paSubstitute);
    paApproval = WTDialogPanel(paMain, "paApproval");
    auto *approval = new QHBoxLayout(paApproval);
    edDateRequested = WTDatePicker(paApproval, "edDateRequested");
    edDateApproved = WTDatePicker(paApproval, "edDateApproved");
    cbApprovedBy = new TKLPickUser(paApproval);
    cbApprovedBy->setObjectName(QStringLiteral("cbApprovedBy"));
    approval->addWidget(WTDialogLabel(paApproval, QStringLiteral("&Beantragt am"), edDateRequested, kLabelWidth));
    approval->addWidget(edDateRequested);
    approval->addWidget(WTDialogLabel(paApproval, QStringLiteral("Genehmigt am"), edDateApproved, 0));
    approval->addWidget(edDateApproved);
    approval->addWidget(WTDialogLabel(paApproval, QStringLiteral("Genehmigt von"), cbApprovedBy, 0));
    approval->addWidget(cbApprovedBy, 1);
    paApproval->hide();
    main->addWidget(paApproval);

    BuildRangeComment(main);
    PresetStoredType();
}

void TfrmAbsenceEditWT::ConnectEvents()
{
    ConnectRangeEvents();
    RefreshOnChange({cbSubstitute}, {edSubstituteFrom, edSubstituteTill});
    connect(btnSaveAndNew, &QPushButton::clicked, this, [this] { btnOkClick(btnSaveAndNew); });
}

void TfrmAbsenceEditWT::InitNewObject(const QString &key, const QString &user_nr, TDateTime date_from,
                                      TDateTime date_till, const QString &absencetype_nr)
{
    IsNewBlock = true;
    obj->Clear();
    TWTAbsenceblockData &f = objAbsenceblock().fields;
    f.absenceblock_nr = key.isEmpty() ? NewGuidString() : key;
    f.date_from = DateOf(date_from);
    f.date_till = DateOf(date_till);
    // An employee key is taken only if it is set and also has the form of a key; anything else
    // falls back to the signed-in user. The creator is the signed-in user even when the block
    // belongs to someone else.
    f.user_nr = IsGUIDSet(user_nr) && KLIsGuidKeyText(user_nr) ? user_nr : KLCurrentUserNr();
    f.creator_nr = KLCurrentUserNr();
    const QString stored = cbAbsencetype->GUID_Nr();
    // Three sources in order: the type passed in, the type now chosen in the combo box, the
    // general default. With an empty argument and type X in the combo box, the new block gets X.
    f.absencetype_nr = IsGUIDSet(absencetype_nr) && KLIsGuidKeyText(absencetype_nr) ? absencetype_nr
                       : IsGUIDSet(stored)                                           ? stored
                                                                                     : WTDefaultRangeAbsencetype();
    absenceblock_nr = f.absenceblock_nr;
    // A new block has no stored state: it counts as changed until it is written.
    obj->UnmodifiedData.clear();
    // On a form not yet visible only the record is prepared here; the controls keep their content.
    if (isVisible())
        DisplayData();
}

bool TfrmAbsenceEditWT::LoadObject(const QString &key)
{
    if (!TfrmKLBaseDBObject::LoadObject(key))
        return false;
    // A load that reports success but leaves the record without a key counts as failed, and
    // absenceblock_nr then keeps its previous value.
    if (objAbsenceblock().fields.absenceblock_nr.isEmpty())
        return false;
    absenceblock_nr = objAbsenceblock().fields.absenceblock_nr;
    return true;
}

void TfrmAbsenceEditWT::DisplayData()
{
    // f refers to the live record. A refresh started by the first control filled would run
    // ControlsToObject and overwrite fields not yet displayed, such as the dates, with the old
    // control contents.
    m_noEvents = true;
    IsDisplayingData = true;
    const TWTAbsenceblockData &f = objAbsenceblock().fields;
    ShowRangeRecord(f.user_nr, f.date_from, f.date_till, f.absencetype_nr, f.halfday_begin, f.comment);
    cbSubstitute->setUser_nr(f.substitute_nr);
    WTSetPickDay(edSubstituteFrom, f.date_substitute_from);
    WTSetPickDay(edSubstituteTill, f.date_substitute_till);
    cbApprovedBy->setUser_nr(f.approvedby_nr);
    WTSetPickDay(edDateApproved, f.date_approved);
    WTSetPickDay(edDateRequested, f.date_requested);
    ShowRecordStamps(f.datecreated, f.creator_nr, f.lastchange, f.lastchangeby_nr);
    IsDisplayingData = false;
    m_noEvents = false;
}

bool TfrmAbsenceEditWT::ControlsToObject()
{
    TWTAbsenceblockData &f = objAbsenceblock().fields;
    f.user_nr = cbUser->user_nr();
    f.date_from = DateOf(edDateFrom->Date());
    f.date_till = DateOf(edDateTill->Date());
    f.absencetype_nr = cbAbsencetype->GUID_Nr();
    f.comment = CommentToStore();
    f.substitute_nr = cbSubstitute->user_nr();
    f.date_substitute_from = DateOf(edSubstituteFrom->Date());
    f.date_substitute_till = DateOf(edSubstituteTill->Date());
    f.approvedby_nr = cbApprovedBy->user_nr();
    f.date_approved = DateOf(edDateApproved->Date());
    // date_requested stays as read: a request's date is kept, and a block
    // without one gets its creation day on the write.
    // Kept with the block, so that it opens again with the days it was saved with.
    f.halfday_begin = chkbxHalfdayBegin->isChecked() && IsFullDayVacationAbsenceType(f.absencetype_nr);
    return obj->HasChanged();
}

// Mixes control values with the record's changed state, so ControlsToObject has to run first or
// "changed" describes an earlier input. The half-day flag is the raw tick, not limited by type as
// in the record.
TWTAbsenceEditEntry TfrmAbsenceEditWT::Entry() const
{
    TWTAbsenceEditEntry e;
    e.user_nr = cbUser->user_nr();
    e.absencetype_nr = cbAbsencetype->GUID_Nr();
    e.date_from = edDateFrom->Date();
    e.date_till = edDateTill->Date();
    e.halfdayBegin = chkbxHalfdayBegin->isChecked();
    e.isNew = IsNewBlock;
    e.changed = obj->HasChanged();
    e.storedUser_nr = IsNewBlock ? QString() : QString(objAbsenceblock().fields_unmodified.user_nr);
    return e;
}

void TfrmAbsenceEditWT::RefreshModifiedState()
{
    if (m_noEvents || !obj)
        return;
    ControlsToObject();
    const TWTAbsenceEditRights rights = ReadWTAbsenceEditRights();
    const QString current = KLCurrentUserNr();
    TWTAbsenceEditEntry entry = Entry();
    // without the right to enter for others the employee is the signed-in user
    const QString user = WTAbsenceEffectiveUser(entry, IsSickAbsenceType(entry.absencetype_nr), rights, current);
    // Keys that differ only in letter case name the same employee and must not cause a reset.
    if (user.compare(entry.user_nr, Qt::CaseInsensitive) != 0) {
        // Setting the picker may signal a change, which would enter this method again. The record
        // and the entry are then read anew, so that the facts below are those of the employee
        // actually in effect.
        m_noEvents = true;
        cbUser->setUser_nr(user);
        m_noEvents = false;
        ControlsToObject();
        entry = Entry();
    }
    const TWTAbsenceEditFacts facts = ReadWTAbsenceEditFacts(entry, absenceblock_nr);
    m_state = WTAbsenceEditStateOf(entry, facts, rights, current);
    const TWTAbsenceEditState &s = m_state;

    ShowRangeState(s);
    chkbxHalfdayBegin->setVisible(s.halfdayVisible);
    lbTotalDays->setText(s.daysLabel);
    objAbsenceblock().fields.days = s.days;
}

bool TfrmAbsenceEditWT::SaveObject()
{
    if (!obj)
        return false;
    ControlsToObject();
    // ControlsToObject does not touch the day count, so it is taken from the state of the last
    // refresh.
    objAbsenceblock().fields.days = m_state.days;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = SaveWTAbsenceBlock(this, objAbsenceblock());
    QApplication::restoreOverrideCursor();
    if (ok) {
        const QString stored = objAbsenceblock().fields.comment;
        // The comment becomes a text phrase only after a successful save, with the box ticked, a
        // handler set and some visible text. A comment of three blanks adds nothing; other text is
        // passed on untrimmed.
        if (chkbxAddTextphrase->isChecked() && !stored.trimmed().isEmpty() && TextphraseAdder)
            TextphraseAdder(stored);
        // Has to precede the refresh below, which would otherwise still judge the block as new and
        // without a stored employee.
        IsNewBlock = false;
        m_loadedComment = stored;
        edRichViewText->document()->setModified(false);
    }
    // Runs after a failed save too, so the controls match the record in both cases.
    RefreshModifiedState();
    return ok;
}

void TfrmAbsenceEditWT::PrepareNewObject()
{
    // the next block of the same employee and type, without days
    const QString user = cbUser->user_nr();
    const QString type = cbAbsencetype->GUID_Nr();
    comment.clear();
    InitNewObject(QString(), user, 0, 0, type);
    DisplayData();
    // DisplayData suppresses refreshes while it fills the controls, so the state of the new block
    // is computed explicitly afterwards.
    RefreshModifiedState();
    edDateFrom->setFocus();
}

} // namespace kl
