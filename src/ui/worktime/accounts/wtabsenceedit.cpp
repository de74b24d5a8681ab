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

const QString kTypeSetting = QStringLiteral("cbAbsencetype");

QString defaultType()
{
    return kWTAbsencetypeVacation.toString();
}

// The width of the labels in front of the fields.
constexpr int kLabelWidth = 110;

TKLPickDate *dateField(QWidget *parent, const char *name)
{
    auto *edit = new TKLPickDate(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMinDate(KLPickDateMinDate());
    edit->setMaxDate(KLPickDateMaxDate());
    edit->setFixedWidth(110);
    return edit;
}

QLineEdit *shownValue(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setEnabled(false);
    edit->setFixedWidth(110);
    return edit;
}

// A date set from the record: days outside the field's range stay empty.
void setDay(TKLPickDate *field, TDateTime value)
{
    try {
        field->setDate(DateOf(value));
    } catch (const std::exception &) {
        field->setDate(0);
    }
}

} // namespace

bool ShowAbsenceEdit(QWidget *owner, const QString &absenceblock_nr)
{
    if (!KLHasRight(QString::fromUtf16(kWTRightViewAbsence)) || absenceblock_nr.trimmed().isEmpty() ||
        !KLIsGuidKeyText(absenceblock_nr))
        return false;
    TfrmAbsenceEditWT form(KLDialogOwner(owner));
    form.IsNewBlock = false;
    form.absenceblock_nr = absenceblock_nr;
    if (!form.LoadObject(absenceblock_nr))
        return false;
    return form.exec() != QDialog::Rejected;
}

bool ShowAbsenceNew(QWidget *owner, QString &key, const QString &user_nr, TDateTime date_from, TDateTime date_till,
                    const QString &absencetype_nr)
{
    if (!KLHasRight(QString::fromUtf16(kWTRightCreateAbsence)))
        return false;
    TfrmAbsenceEditWT form(KLDialogOwner(owner));
    form.InitNewObject(QString(), user_nr, date_from, date_till, absencetype_nr);
    key = form.absenceblock_nr;
    return form.exec() != QDialog::Rejected;
}

TfrmAbsenceEditWT::TfrmAbsenceEditWT(QWidget *owner) : TfrmKLBaseDBObject(owner, QStringLiteral("frmAbsenceEditWT"))
{
    setWindowTitle(QStringLiteral("Abwesenheit"));
    SetHelpTopic(QStringLiteral("absence_edit.htm"));
    btnSave->show();
    btnSaveAndNew->hide();
    SetObject(std::make_unique<TWTObjectAbsenceblockDB>(KLDBMainConnection()));
    BuildControls();
    ConnectEvents();
    TextphraseAdder = [this](const QString &rtf) { edRichViewText->AddTextphrase(rtf); };
    resize(520, 430);
    setMinimumSize(460, 380);
}

TfrmAbsenceEditWT::~TfrmAbsenceEditWT()
{
    // the type chosen last is where the next new absence starts
    if (IsGUIDSet(cbAbsencetype->GUID_Nr()))
        KLWriteUserParam(SettingsSection(), kTypeSetting, TVariant(cbAbsencetype->GUID_Nr()));
}

TWTObjectAbsenceblockDB &TfrmAbsenceEditWT::objAbsenceblock() const
{
    return static_cast<TWTObjectAbsenceblockDB &>(*obj);
}

QString TfrmAbsenceEditWT::SettingsSection() const
{
    return objectName();
}

void TfrmAbsenceEditWT::BuildControls()
{
    auto *main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 8, 8, 4);

    paUser = WTDialogPanel(paMain, "paUser");
    auto *userRow = new QHBoxLayout(paUser);
    userRow->setContentsMargins(0, 0, 0, 0);
    cbUser = new TKLPickUser(paUser);
    cbUser->setObjectName(QStringLiteral("cbUser"));
    cbUser->setReadOnly(true);
    auto *editUser = new TqvKLButtonImagelist(paUser);
    editUser->SetImageindex(2);
    editUser->setFixedSize(24, 24);
    editUser->setAutoDefault(false);
    btnEditUser = editUser;
    btnEditUser->setObjectName(QStringLiteral("btnEditUser"));
    btnEditUser->setToolTip(QStringLiteral("Mitarbeiter öffnen"));
    btnEditUser->hide();
    userRow->addWidget(WTDialogLabel(paUser, QStringLiteral("Mitarbeiter"), cbUser, kLabelWidth));
    userRow->addWidget(cbUser, 1);
    userRow->addWidget(btnEditUser);
    main->addWidget(paUser);

    paDetail = WTDialogPanel(paMain, "paDetail");
    auto *grid = new QGridLayout(paDetail);
    grid->setContentsMargins(0, 4, 0, 0);
    cbAbsencetype = new TqvKLSQLComboBox(paDetail);
    cbAbsencetype->setObjectName(QStringLiteral("cbAbsencetype"));
    cbAbsencetype->SetSQL({QStringLiteral("select absencetypename, absencetype_nr from absencetypes where storniert is "
                                          "null and active = 1 and absencetype_nr <> :emptyguid order by "
                                          "absencetypename")});
    cbAbsencetype->SetDisplayFieldname(QStringLiteral("absencetypename"));
    cbAbsencetype->SetKeyFieldname(QStringLiteral("absencetype_nr"));
    cbAbsencetype->SetEmptyText(QStringLiteral("< keine >"));
    cbAbsencetype->SetEmptyGUID(kNoneGuid.toString());
    grid->addWidget(WTDialogLabel(paDetail, QStringLiteral("Abwesenheitsart"), cbAbsencetype, kLabelWidth), 0, 0);
    grid->addWidget(cbAbsencetype, 0, 1, 1, 4);

    edDateFrom = dateField(paDetail, "edDateFrom");
    edDateTill = dateField(paDetail, "edDateTill");
    for (TKLPickDate *d : {edDateFrom, edDateTill})
        d->setToolTip(QStringLiteral("Datum wählen"));
    chkbxHalfdayBegin = new QCheckBox(QStringLiteral("Halber Tag am Anfang"), paDetail);
    chkbxHalfdayBegin->setObjectName(QStringLiteral("chkbxHalfdayBegin"));
    grid->addWidget(WTDialogLabel(paDetail, QStringLiteral("&Anfang"), edDateFrom, kLabelWidth), 1, 0);
    grid->addWidget(edDateFrom, 1, 1);
    grid->addWidget(WTDialogLabel(paDetail, QStringLiteral("&Ende"), edDateTill, 0), 1, 2);
    grid->addWidget(edDateTill, 1, 3);
    grid->addWidget(chkbxHalfdayBegin, 2, 1, 1, 3);

    edTotalDays = shownValue(paDetail, "edTotalDays");
    lbTotalDays = WTDialogLabel(paDetail, QStringLiteral("Arbeitstage"), edTotalDays, kLabelWidth);
    lbTotalDays->setObjectName(QStringLiteral("lbTotalDays"));
    edTotalDaysLeft = shownValue(paDetail, "edTotalDaysLeft");
    lbTotalDaysLeft = WTDialogLabel(paDetail, QStringLiteral("Verbleibend"), edTotalDaysLeft, 0);
    grid->addWidget(lbTotalDays, 3, 0);
    grid->addWidget(edTotalDays, 3, 1);
    grid->addWidget(lbTotalDaysLeft, 3, 2);
    grid->addWidget(edTotalDaysLeft, 3, 3);
    grid->setColumnStretch(4, 1);

    lbmsginfo = new TqvKLLabelMessage(paDetail);
    lbmsginfo->setObjectName(QStringLiteral("lbmsginfo"));
    lbmsginfo->SetMessageType(kllbmtInfoSmall);
    lbmsginfo->setWordWrap(true);
    lbmsginfo->hide();
    grid->addWidget(lbmsginfo, 4, 0, 1, 5);
    main->addWidget(paDetail);

    // Substitution and approval come with the vacation requests: kept, not shown.
    paSubstitute = WTDialogPanel(paMain, "paSubstitute");
    auto *substitute = new QHBoxLayout(paSubstitute);
    cbSubstitute = new TKLPickUser(paSubstitute);
    cbSubstitute->setObjectName(QStringLiteral("cbSubstitute"));
    edSubstituteFrom = dateField(paSubstitute, "edSubstituteFrom");
    edSubstituteFrom->setToolTip(QStringLiteral("Vertretung von"));
    edSubstituteTill = dateField(paSubstitute, "edSubstituteTill");
    edSubstituteTill->setToolTip(QStringLiteral("Vertretung bis"));
    substitute->addWidget(WTDialogLabel(paSubstitute, QStringLiteral("&Vertreten durch"), cbSubstitute, kLabelWidth));
    substitute->addWidget(cbSubstitute, 1);
    substitute->addWidget(WTDialogLabel(paSubstitute, QStringLiteral("&Zeitraum"), edSubstituteFrom, 0));
    substitute->addWidget(edSubstituteFrom);
    substitute->addWidget(edSubstituteTill);
    paSubstitute->hide();
    main->addWidget(paSubstitute);
    paApproval = WTDialogPanel(paMain, "paApproval");
    auto *approval = new QHBoxLayout(paApproval);
    edDateRequested = dateField(paApproval, "edDateRequested");
    edDateApproved = dateField(paApproval, "edDateApproved");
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

    const TWTCommentPanel commentPanel = BuildWTCommentPanel(paMain, this);
    paComment = commentPanel.panel;
    edRichViewText = commentPanel.edit;
    chkbxAddTextphrase = commentPanel.addTextphrase;
    main->addWidget(paComment, 1);

    cbAbsencetype->Open();
    const QString stored =
        KLReadUserParam(SettingsSection(), kTypeSetting, TVariant(defaultType())).toString();
    cbAbsencetype->SetGUID_Nr(IsGUIDSet(stored) && KLIsGuidKeyText(stored) ? stored : defaultType());
}

void TfrmAbsenceEditWT::ConnectEvents()
{
    const auto refresh = [this] {
        if (!m_noEvents)
            RefreshModifiedState();
    };
    cbUser->OnSelectionChanged = [refresh](QObject *) { refresh(); };
    cbSubstitute->OnSelectionChanged = [refresh](QObject *) { refresh(); };
    for (TKLPickDate *d : {edDateFrom, edDateTill, edSubstituteFrom, edSubstituteTill})
        d->OnChange = [refresh](TKLPickDate *) { refresh(); };
    connect(cbAbsencetype, &TqvKLSQLComboBoxCustom::OnChange, this, refresh);
    connect(chkbxHalfdayBegin, &QCheckBox::toggled, this, refresh);
    connect(edRichViewText, &QTextEdit::textChanged, this, refresh);
    connect(btnEditUser, &QPushButton::clicked, this, [this] {
        WTStampsUi().showUserEdit(this, cbUser->user_nr());
        cbUser->Reread();
        RefreshModifiedState();
    });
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
    f.user_nr = IsGUIDSet(user_nr) && KLIsGuidKeyText(user_nr) ? user_nr : KLCurrentUserNr();
    f.creator_nr = KLCurrentUserNr();
    const QString stored = cbAbsencetype->GUID_Nr();
    f.absencetype_nr = IsGUIDSet(absencetype_nr) && KLIsGuidKeyText(absencetype_nr) ? absencetype_nr
                       : IsGUIDSet(stored)                                           ? stored
                                                                                     : defaultType();
    absenceblock_nr = f.absenceblock_nr;
    // A new block has no stored state: it counts as changed until it is written.
    obj->UnmodifiedData.clear();
    if (isVisible())
        DisplayData();
}

bool TfrmAbsenceEditWT::LoadObject(const QString &key)
{
    if (!TfrmKLBaseDBObject::LoadObject(key))
        return false;
    if (objAbsenceblock().fields.absenceblock_nr.isEmpty())
        return false;
    absenceblock_nr = objAbsenceblock().fields.absenceblock_nr;
    return true;
}

void TfrmAbsenceEditWT::DisplayData()
{
    m_noEvents = true;
    IsDisplayingData = true;
    const TWTAbsenceblockData &f = objAbsenceblock().fields;
    cbUser->setUser_nr(f.user_nr);
    setDay(edDateFrom, f.date_from);
    setDay(edDateTill, f.date_till);
    cbAbsencetype->SetGUID_Nr(IsGUIDSet(f.absencetype_nr) ? f.absencetype_nr : kNoneGuid.toString());
    cbSubstitute->setUser_nr(f.substitute_nr);
    setDay(edSubstituteFrom, f.date_substitute_from);
    setDay(edSubstituteTill, f.date_substitute_till);
    cbApprovedBy->setUser_nr(f.approvedby_nr);
    setDay(edDateApproved, f.date_approved);
    setDay(edDateRequested, f.date_requested);
    chkbxHalfdayBegin->setChecked(f.halfday_begin);
    m_loadedComment = f.comment;
    WTShowComment(edRichViewText, f.comment, comment);
    if (auto *header = dynamic_cast<TqvKLWizardHeader *>(dialogheader))
        header->AssignValues(f.datecreated, f.creator_nr, f.lastchange, f.lastchangeby_nr);
    IsDisplayingData = false;
    m_noEvents = false;
}

QString TfrmAbsenceEditWT::CommentToStore() const
{
    return WTCommentToStore(edRichViewText, m_loadedComment);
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
    if (user.compare(entry.user_nr, Qt::CaseInsensitive) != 0) {
        m_noEvents = true;
        cbUser->setUser_nr(user);
        m_noEvents = false;
        ControlsToObject();
        entry = Entry();
    }
    const TWTAbsenceEditFacts facts = ReadWTAbsenceEditFacts(entry, absenceblock_nr);
    m_state = WTAbsenceEditStateOf(entry, facts, rights, current);
    const TWTAbsenceEditState &s = m_state;

    dialogheader->SetTitel(KLObjectFormState(s.caption, s.markModified).title);
    paDetail->setEnabled(s.detailEnabled);
    paUser->setEnabled(s.userEnabled);
    btnEditUser->setEnabled(s.editUserEnabled);
    SetWTRequiredColour(cbUser, s.userValid);
    SetWTRequiredColour(edDateFrom, s.fromValid);
    SetWTRequiredColour(edDateTill, s.tillValid);
    SetWTRequiredColour(cbAbsencetype, s.typeValid);
    edDateTill->setMinDate(DayNumberOf(s.tillMinDate) > 0 ? s.tillMinDate : KLPickDateMinDate());
    SetWTMessageLine(lbmsginfo, s.message);
    chkbxHalfdayBegin->setVisible(s.halfdayVisible);
    paComment->setEnabled(true);
    edRichViewText->setEnabled(true);
    WTShowSaveButtons(*this, s.okEnabled, s.cancelCaption);
    lbTotalDays->setText(s.daysLabel);
    edTotalDays->setText(s.daysText);
    lbTotalDaysLeft->setVisible(s.remainingVisible);
    edTotalDaysLeft->setVisible(s.remainingVisible);
    edTotalDaysLeft->setText(s.remainingText);
    objAbsenceblock().fields.days = s.days;
}

bool TfrmAbsenceEditWT::SaveObject()
{
    if (!obj)
        return false;
    ControlsToObject();
    objAbsenceblock().fields.days = m_state.days;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = SaveWTAbsenceBlock(this, objAbsenceblock());
    QApplication::restoreOverrideCursor();
    if (ok) {
        const QString stored = objAbsenceblock().fields.comment;
        if (chkbxAddTextphrase->isChecked() && !stored.trimmed().isEmpty() && TextphraseAdder)
            TextphraseAdder(stored);
        IsNewBlock = false;
        m_loadedComment = stored;
        edRichViewText->document()->setModified(false);
    }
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
    RefreshModifiedState();
    edDateFrom->setFocus();
}

void TfrmAbsenceEditWT::showEvent(QShowEvent *event)
{
    TfrmKLBaseDBObject::showEvent(event);
    CenterForm();
    raise();
    activateWindow();
    WTFocusCommentEnd(edRichViewText, !IsNewBlock);
    QTimer::singleShot(0, this, [this] { m_entered = true; });
}

bool TfrmAbsenceEditWT::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edRichViewText && WTCommentFieldEvent(edRichViewText, event, btnCancel, m_entered))
        return true;
    return TfrmKLBaseDBObject::eventFilter(watched, event);
}

} // namespace kl
