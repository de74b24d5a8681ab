/*
 * Builds the controls two range dialogs share, fills them from a record and shows a computed state
 * in them. A derived dialog calls BuildRangeControls and BuildRangeComment before
 * ConnectRangeEvents, because connecting dereferences controls made by both. From then on a change
 * by the user runs through RefreshUnlessFilling into RefreshModifiedState, and ShowRangeState
 * carries a finished state back to the controls. m_noEvents mutes that path while a dialog fills
 * its fields. The chosen type outlives the dialog in the per-user settings: the destructor writes
 * it and PresetStoredType reads it.
 */
#include "wtabsencerangeedit.h"

#include "wtentrywidgets.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_baseformrules.h"
#include "kl_label.h"
#include "kl_pickdate.h"
#include "kl_pickuser.h"
#include "kl_sqlcombobox.h"
#include "kl_wizardheader.h"
#include "kluserparams.h"
#include "qvKLRichViewEdit.h"
#include "wtabsences.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kl {

namespace {

// Written by the destructor and read by StoredType; with another text, choices stored so far would
// no longer be found.
const QString kTypeSetting = QStringLiteral("cbAbsencetype");

} // namespace

QString WTDefaultRangeAbsencetype()
{
    return kWTAbsencetypeVacation.toString();
}

TfrmWTAbsenceRangeEdit::TfrmWTAbsenceRangeEdit(QWidget *owner, const QString &name) : TfrmKLBaseDBObject(owner, name)
{
}

// Runs however the dialog was closed, so the type is kept without a save. The combo is null if the
// controls were never built, and an unset type leaves the earlier stored one in place. The combo
// can still be read here because Qt deletes child widgets only in the QWidget destructor, after
// this body.
TfrmWTAbsenceRangeEdit::~TfrmWTAbsenceRangeEdit()
{
    // the type chosen last is where the next new record starts
    if (cbAbsencetype && IsGUIDSet(cbAbsencetype->GUID_Nr()))
        KLWriteUserParam(SettingsSection(), kTypeSetting, TVariant(cbAbsencetype->GUID_Nr()));
}

QString TfrmWTAbsenceRangeEdit::SettingsSection() const
{
    // The object name separates the stored types of different dialogs; changing it later makes
    // reads and writes go to another section.
    return objectName();
}

QString TfrmWTAbsenceRangeEdit::StoredKey(const QString &name) const
{
    const QString value = KLReadUserParam(SettingsSection(), name, TVariant(QString())).toString();
    // Text that is no GUID key counts as nothing stored, so callers need only test for empty.
    return IsGUIDSet(value) && KLIsGuidKeyText(value) ? value : QString();
}

QString TfrmWTAbsenceRangeEdit::StoredType() const
{
    return StoredKey(kTypeSetting);
}

// Needs paMain to exist. The returned grids let the derived dialog append its own rows, and
// `typeSql` has to deliver the columns absencetypename and absencetype_nr.
TfrmWTAbsenceRangeEdit::TRangeLayout TfrmWTAbsenceRangeEdit::BuildRangeControls(QVBoxLayout *main, int labelWidth,
                                                                                 const QString &typeSql,
                                                                                 const QString &daysCaption)
{
    TRangeLayout layout;
    const TWTUserRow user = BuildWTUserRow(paMain, QStringLiteral("Mitarbeiter"), labelWidth);
    paUser = user.panel;
    cbUser = user.user;
    btnEditUser = user.editUser;
    layout.user = user.grid;
    main->addWidget(paUser);

    paDetail = WTDialogPanel(paMain, "paDetail");
    auto *grid = new QGridLayout(paDetail);
    layout.detail = grid;
    grid->setContentsMargins(0, 4, 0, 0);
    cbAbsencetype = WTLookupCombo(paDetail, "cbAbsencetype", typeSql, QStringLiteral("absencetypename"),
                                  QStringLiteral("absencetype_nr"), QStringLiteral("< keine >"));
    grid->addWidget(WTDialogLabel(paDetail, QStringLiteral("Abwesenheitsart"), cbAbsencetype, labelWidth), 0, 0);
    grid->addWidget(cbAbsencetype, 0, 1, 1, 4);

    // Both dates and the check box are created before the grid is filled: Qt's default tab order
    // follows creation, not grid position.
    edDateFrom = WTDatePicker(paDetail, "edDateFrom", QStringLiteral("Datum wählen"));
    edDateTill = WTDatePicker(paDetail, "edDateTill", QStringLiteral("Datum wählen"));
    chkbxHalfdayBegin = new QCheckBox(QStringLiteral("Halber Tag am Anfang"), paDetail);
    chkbxHalfdayBegin->setObjectName(QStringLiteral("chkbxHalfdayBegin"));
    grid->addWidget(WTDialogLabel(paDetail, QStringLiteral("&Anfang"), edDateFrom, labelWidth), 1, 0);
    grid->addWidget(edDateFrom, 1, 1);
    grid->addWidget(WTDialogLabel(paDetail, QStringLiteral("&Ende"), edDateTill, 0), 1, 2);
    grid->addWidget(edDateTill, 1, 3);
    grid->addWidget(chkbxHalfdayBegin, 2, 1, 1, 3);

    edTotalDays = WTShownValue(paDetail, "edTotalDays");
    lbTotalDays = WTDialogLabel(paDetail, daysCaption, edTotalDays, labelWidth);
    lbTotalDays->setObjectName(QStringLiteral("lbTotalDays"));
    edTotalDaysLeft = WTShownValue(paDetail, "edTotalDaysLeft");
    lbTotalDaysLeft = WTDialogLabel(paDetail, QStringLiteral("Verbleibend"), edTotalDaysLeft, 0);
    grid->addWidget(lbTotalDays, 3, 0);
    grid->addWidget(edTotalDays, 3, 1);
    grid->addWidget(lbTotalDaysLeft, 3, 2);
    grid->addWidget(edTotalDaysLeft, 3, 3);
    // Only the type combo reaches into column 4, so spare width goes there and the date and day
    // fields stay compact.
    grid->setColumnStretch(4, 1);

    lbmsginfo = WTMessageLine(paDetail, "lbmsginfo", kllbmtInfoSmall);
    main->addWidget(paDetail);
    return layout;
}

void TfrmWTAbsenceRangeEdit::BuildRangeComment(QVBoxLayout *main)
{
    const TWTCommentPanel commentPanel = BuildWTCommentPanel(paMain, this);
    paComment = commentPanel.panel;
    edRichViewText = commentPanel.edit;
    chkbxAddTextphrase = commentPanel.addTextphrase;
    main->addWidget(paComment, 1);
    // Overwrites an adder set earlier, so a caller with its own has to assign it after this call.
    TextphraseAdder = [this](const QString &rtf) { edRichViewText->AddTextphrase(rtf); };
}

// Does not set m_noEvents itself; a caller that has already connected the events has to do so if
// the preset must not count as a change.
void TfrmWTAbsenceRangeEdit::PresetStoredType()
{
    cbAbsencetype->Open();
    const QString type = StoredType();
    cbAbsencetype->SetGUID_Nr(type.isEmpty() ? WTDefaultRangeAbsencetype() : type);
}

// The gate for the handlers connected here: a refresh in the middle of filling would see some
// fields of the new record and some of the old.
void TfrmWTAbsenceRangeEdit::RefreshUnlessFilling()
{
    if (!m_noEvents)
        RefreshModifiedState();
}

// Each picker holds one handler, so this replaces one assigned before, and a later assignment
// drops the refresh.
void TfrmWTAbsenceRangeEdit::RefreshOnChange(std::initializer_list<TKLPickUser *> pickers,
                                             std::initializer_list<TKLPickDate *> dates)
{
    for (TKLPickUser *pick : pickers)
        pick->OnSelectionChanged = [this](QObject *) { RefreshUnlessFilling(); };
    for (TKLPickDate *d : dates)
        d->OnChange = [this](TKLPickDate *) { RefreshUnlessFilling(); };
}

// Call it once: the connect() calls add up, and a second run would refresh twice per change.
void TfrmWTAbsenceRangeEdit::ConnectRangeEvents()
{
    RefreshOnChange({cbUser}, {edDateFrom, edDateTill});
    const auto refresh = [this] { RefreshUnlessFilling(); };
    connect(cbAbsencetype, &TqvKLSQLComboBoxCustom::OnChange, this, refresh);
    connect(chkbxHalfdayBegin, &QCheckBox::toggled, this, refresh);
    connect(edRichViewText, &QTextEdit::textChanged, this, refresh);
    ConnectWTUserEdit(this, btnEditUser, cbUser, true);
}

QString TfrmWTAbsenceRangeEdit::CommentToStore() const
{
    return WTCommentToStore(edRichViewText, m_loadedComment);
}

void TfrmWTAbsenceRangeEdit::ShowRangeRecord(const QString &user_nr, TDateTime from, TDateTime till,
                                             const QString &absencetype_nr, bool halfdayBegin,
                                             const QString &storedComment)
{
    cbUser->setUser_nr(user_nr);
    WTSetPickDay(edDateFrom, from);
    WTSetPickDay(edDateTill, till);
    cbAbsencetype->SetGUID_Nr(IsGUIDSet(absencetype_nr) ? absencetype_nr : kNoneGuid.toString());
    chkbxHalfdayBegin->setChecked(halfdayBegin);
    // Kept without the caller's addition, so CommentToStore can hand over the comment as it was
    // stored.
    m_loadedComment = storedComment;
    WTShowComment(edRichViewText, storedComment, comment);
}

void TfrmWTAbsenceRangeEdit::ShowRecordStamps(TDateTime datecreated, const QString &creator_nr, TDateTime lastchange,
                                              const QString &lastchangeby_nr)
{
    // A header of another kind, or none, simply shows no stamps.
    if (auto *header = dynamic_cast<TqvKLWizardHeader *>(dialogheader))
        header->AssignValues(datecreated, creator_nr, lastchange, lastchangeby_nr);
}

void TfrmWTAbsenceRangeEdit::ShowRangeState(const TWTAbsenceRangeState &s)
{
    dialogheader->SetTitel(KLObjectFormState(s.caption, s.markModified).title);
    paUser->setEnabled(s.userEnabled);
    paDetail->setEnabled(s.detailEnabled);
    btnEditUser->setEnabled(s.editUserEnabled);
    SetWTRequiredColour(cbUser, s.userValid);
    SetWTRequiredColour(edDateFrom, s.fromValid);
    SetWTRequiredColour(edDateTill, s.tillValid);
    SetWTRequiredColour(cbAbsencetype, s.typeValid);
    // Without a lower limit (day number 0) the picker's general minimum is set again; otherwise
    // the limit of an earlier state would remain.
    edDateTill->setMinDate(DayNumberOf(s.tillMinDate) > 0 ? s.tillMinDate : KLPickDateMinDate());
    SetWTMessageLine(lbmsginfo, s.message);
    edTotalDays->setText(s.daysText);
    lbTotalDaysLeft->setVisible(s.remainingVisible);
    edTotalDaysLeft->setVisible(s.remainingVisible);
    edTotalDaysLeft->setText(s.remainingText);
    // Stays open even when the employee row and the detail panel are locked, so the comment can
    // still be edited then.
    paComment->setEnabled(true);
    edRichViewText->setEnabled(true);
    WTShowSaveButtons(*this, s.okEnabled, s.cancelCaption);
}

void TfrmWTAbsenceRangeEdit::showEvent(QShowEvent *event)
{
    TfrmKLBaseDBObject::showEvent(event);
    CenterForm();
    raise();
    activateWindow();
    if (RefreshOnShow)
        RefreshModifiedState();
    WTFocusCommentEnd(edRichViewText, !IsNewRecord());
    // The zero timer fires only once control is back in the event loop, so focus set during
    // showing does not yet count as entering the comment. With `this` as context it is dropped if
    // the dialog is destroyed first.
    QTimer::singleShot(0, this, [this] { m_entered = true; });
}

bool TfrmWTAbsenceRangeEdit::eventFilter(QObject *watched, QEvent *event)
{
    // Until the comment panel is built the editor pointer is null and matches no watched object,
    // so events go on to the base class.
    if (watched == edRichViewText && WTCommentFieldEvent(edRichViewText, event, btnCancel, m_entered))
        return true;
    return TfrmKLBaseDBObject::eventFilter(watched, event);
}

} // namespace kl
