/*
 * Shows one vacation request in a form, turns the controls back into the record and writes it on
 * saving. DisplayData copies the record into the controls, ControlsToObject copies them back, and
 * RefreshModifiedState runs that copy, has the rules compute a state from it and applies this
 * state to the controls. Approval buttons change the record in memory through the workflow rules;
 * SaveObject passes it on for storing if the state permits. Record, last computed state and the
 * flag m_noEvents are shared by these steps: the flag must be set while controls are filled by
 * code, or half-filled controls would flow back into the record.
 */
#include "wtvacationrequestedit.h"

#include "wtvacationrequestlistrules.h"

#include "wtentrywidgets.h"
#include "wtstampsui.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_baseformrules.h"
#include "kl_clock.h"
#include "kl_controlstate.h"
#include "kl_iconlists.h"
#include "kl_imagelistbuttons.h"
#include "kl_label.h"
#include "kl_notifier.h"
#include "kl_panels.h"
#include "kl_pickdate.h"
#include "kl_pickuser.h"
#include "kl_sqlcombobox.h"
#include "kl_wizardheader.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "qvKLRichViewEdit.h"
#include "sysconfiguration.h"
#include "wtabsences.h"
#include "wtemployments.h"
#include "wtobjects.h"
#include "wtrights.h"
#include "wtvacationrequests.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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

using C = TWTVacationRequestCommand;

// User parameters that carry the chosen people from one dialog to the next: the destructor writes
// them, BuildControls and InitNewObject read them.
const QString kSupervisorSetting = QStringLiteral("supervisor_nr");
const QString kSupervisor2Setting = QStringLiteral("supervisor2_nr");
const QString kSubstituteSetting = QStringLiteral("substitute_nr");

constexpr int kLabelWidth = 200;

TKLPickUser *userField(QWidget *parent, const char *name, const QString &hint = QString())
{
    auto *pick = new TKLPickUser(parent);
    pick->setObjectName(QLatin1String(name));
    pick->setToolTip(hint);
    return pick;
}

// The day of a date field as the record keeps it: the stored moment while
// the field shows its day (the workflow steps store the time of a decision),
// else the field's day.
TDateTime dayOrStored(const TKLPickDate *field, TDateTime stored)
{
    // Without this, merely showing a record would change it: a decision stored as 14:30 on some
    // day comes back from the field as that day without a time. Same day number, so the stored
    // moment with its 14:30 stays; if the field shows another day, the plain day wins.
    const TDateTime day = DateOf(field->Date());
    return DayNumberOf(day) == DayNumberOf(stored) ? stored : day;
}

// A person as the record keeps it: the stored "none" key while the picker
// shows nobody, else the picker's.
QString personOrStored(const TKLPickUser *pick, const QString &stored)
{
    const QString key = pick->user_nr();
    // An empty picker and a stored "none" key mean the same, so the stored spelling is kept and
    // the record does not count as changed. If a real person was stored and the picker is now
    // empty, the empty key is returned and the removal does count.
    return key.isEmpty() && !IsGUIDSet(stored) ? stored : key;
}

TqvKLHeaderPanel *headerPanel(QWidget *parent, const char *name, const QString &caption)
{
    auto *panel = new TqvKLHeaderPanel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->SetCaption(caption);
    return panel;
}

QPushButton *approvalButton(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    // Qt makes push buttons in a dialog auto-default, so Enter could press one of them. Switched
    // off, a decision on a request needs a deliberate press on its button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

bool ShowVacationRequestEdit(QWidget *owner, const QString &vacationrequest_nr)
{
    return WTShowStoredRecord<TfrmVacationrequestEditWT>(owner, kWTRightViewVacationrequest, vacationrequest_nr,
                                                         [&](TfrmVacationrequestEditWT &form) {
                                                             // The flag goes with the key: it later tells the
                                                             // rules and SaveWTVacationRequest that a stored
                                                             // request is being edited, not a new one created.
                                                             form.IsNewRequest = false;
                                                             form.vacationrequest_nr = vacationrequest_nr;
                                                         });
}

bool ShowVacationRequestNew(QWidget *owner, QString &key, const QString &user_nr, TDateTime date_begin,
                            TDateTime date_end, const QString &absencetype_nr)
{
    return WTShowNewRecord<TfrmVacationrequestEditWT>(owner, kWTRightCreateVacationrequest,
                                                      [&](TfrmVacationrequestEditWT &form) {
                                                          form.InitNewObject(QString(), user_nr, date_begin,
                                                                             date_end, absencetype_nr);
                                                          // InitNewObject has just settled the key, so the
                                                          // caller gets it while the dialog is being set up. A
                                                          // filled key is therefore no proof that the request
                                                          // was saved; the return value has to be checked as
                                                          // well.
                                                          key = form.vacationrequest_nr;
                                                      });
}

TfrmVacationrequestEditWT::TfrmVacationrequestEditWT(QWidget *owner)
    : TfrmWTAbsenceRangeEdit(owner, QStringLiteral("frmVacationrequestEditWT"))
{
    RefreshOnShow = true;
    setWindowTitle(QStringLiteral("Urlaubsantrag"));
    SetHelpTopic(QStringLiteral("vacationrequests.htm"));
    btnSave->show();
    btnSaveAndNew->hide();
    // This concrete type is what objVacationrequest() casts to without a check, so another object
    // class must not be set here.
    SetObject(std::make_unique<TWTObjectVacationrequestDB>(KLDBMainConnection()));
    // The controls must exist before ConnectEvents, which connects signals through the member
    // pointers that BuildControls fills.
    BuildControls();
    ConnectEvents();
    resize(640, 720);
    setMinimumSize(560, 600);
}

// The pickers are child widgets, which Qt deletes only in the QWidget destructor, so they can
// still be read here. What they show at the end is kept whether or not the dialog was saved.
TfrmVacationrequestEditWT::~TfrmVacationrequestEditWT()
{
    // who was chosen last is where the next new request starts (the type: the base)
    const QString section = SettingsSection();
    const auto keep = [&section](const QString &name, const QString &value) {
        // A picker showing nobody writes an empty text, which clears the earlier preset instead of
        // leaving it in place.
        KLWriteUserParam(section, name, TVariant(IsGUIDSet(value) ? value : QString()));
    };
    keep(kSupervisorSetting, cbSupervisor->user_nr());
    keep(kSupervisor2Setting, cbSupervisor2->user_nr());
    keep(kSubstituteSetting, cbSubstitute->user_nr());
}

// Dereferences obj without a test. The methods that may run before an object is set, such as
// RefreshModifiedState, check obj first.
TWTObjectVacationrequestDB &TfrmVacationrequestEditWT::objVacationrequest() const
{
    return static_cast<TWTObjectVacationrequestDB &>(*obj);
}

void TfrmVacationrequestEditWT::BuildControls()
{
    auto *main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 8, 8, 4);

    // the types a request may name; their keys are our own constants
    QStringList types;
    // Turns the semicolon-separated key list into quoted SQL literals: A;B becomes 'A', 'B' for
    // the IN clause below. The keys go into the statement as text, which is acceptable only
    // because they are constants; user input must not take this path.
    for (const QString &type : QString::fromUtf16(kWTVacationRequestTypes).split(u';'))
        types << u'\'' + type + u'\'';
    const TRangeLayout layout =
        BuildRangeControls(main, kLabelWidth,
                           QStringLiteral("select absencetypename, absencetype_nr from absencetypes where storniert "
                                          "is null and active = 1 and absencetype_nr <> :emptyguid and "
                                          "absencetype_nr in (%1) order by absencetypename")
                               .arg(types.join(QStringLiteral(", "))),
                           QStringLiteral("Urlaub"));
    edDateRequested = WTDatePicker(paUser, "edDateRequested", QStringLiteral("Datum wählen"));
    // Display only: DisplayData fills it from the creation date of the record.
    edDateRequested->setEnabled(false);
    layout.user->addWidget(WTDialogLabel(paUser, QStringLiteral("&Beantragt am"), edDateRequested, kLabelWidth), 1,
                           0);
    layout.user->addWidget(edDateRequested, 1, 1, Qt::AlignLeft);

    paParticipants = headerPanel(paMain, "paParticipants", QStringLiteral("Beteiligte"));
    auto *people = new QGridLayout(paParticipants);
    people->setContentsMargins(6, 28, 6, 6);
    const QString supervisorHint = QStringLiteral("Der Vorgesetzte des Mitarbeiters der die Genehmigung durchführt");
    cbSupervisor = userField(paParticipants, "cbSupervisor", supervisorHint);
    cbSupervisor2 = userField(paParticipants, "cbSupervisor2", supervisorHint);
    cbSubstitute = userField(paParticipants, "cbSubstitute",
                             QStringLiteral("Der Kollege des Mitarbeiters der die Vertretung übernimmt"));
    people->addWidget(WTDialogLabel(paParticipants, QStringLiteral("Prüfung durch Vorgesetzten"), cbSupervisor,
                                    kLabelWidth),
                      0, 0);
    people->addWidget(cbSupervisor, 0, 1);
    people->addWidget(cbSupervisor2, 1, 1);
    people->addWidget(WTDialogLabel(paParticipants, QStringLiteral("Vertreten durch Kollegen"), cbSubstitute,
                                    kLabelWidth),
                      2, 0);
    people->addWidget(cbSubstitute, 2, 1);
    paApprover = WTDialogPanel(paParticipants, "paApprover");
    auto *approverRow = new QHBoxLayout(paApprover);
    approverRow->setContentsMargins(0, 0, 0, 0);
    cbApprover = userField(paApprover, "cbApprover", QStringLiteral("Erteilt die abschließende Genehmigung"));
    approverRow->addWidget(WTDialogLabel(paApprover, QStringLiteral("Genehmigung durch Vorgesetzen"), cbApprover,
                                         kLabelWidth - 6));
    approverRow->addWidget(cbApprover, 1);
    // Disabled as a whole because the final approver comes from the record or the system
    // configuration and is not picked by the user.
    paApprover->setEnabled(false);
    people->addWidget(paApprover, 3, 0, 1, 2);
    people->setColumnStretch(1, 1);
    main->addWidget(paParticipants);

    paApproval = headerPanel(paMain, "paApproval", QStringLiteral("Genehmigung"));
    auto *approval = new QGridLayout(paApproval);
    approval->setContentsMargins(6, 28, 6, 6);
    cbApprovementstate = new QComboBox(paApproval);
    cbApprovementstate->setObjectName(QStringLiteral("cbApprovementstate"));
    const TKLImageList *icons = GetGuiIconList(false);
    // The order is part of the data format: the position in this list is the number stored as
    // approvementstate. A record with state 2 shows "Abgelehnt", and ControlsToObject writes the
    // index back as 2. New states therefore belong at the end, at the position matching their
    // stored number.
    const struct {
        const char *text;
        int image;
    } states[] = {{"Beantragt", 265}, {"Genehmigt", 262}, {"Abgelehnt", 263},
                  {"Rückfrage", 264}, {"Zurückgenommen", 1}, {"Geprüft", 262}};
    // The icon list may be missing; the entries then appear with an empty icon, but their number
    // and order stay the same.
    for (const auto &s : states)
        cbApprovementstate->addItem(icons ? icons->icon(s.image) : QIcon(), QString::fromUtf8(s.text));
    // The state is not picked by hand. It changes when an approval button alters the record and
    // DisplayData shows the result.
    cbApprovementstate->setEnabled(false);
    approval->addWidget(WTDialogLabel(paApproval, QStringLiteral("Genehmigungsstatus"), cbApprovementstate,
                                      kLabelWidth),
                        0, 0);
    approval->addWidget(cbApprovementstate, 0, 1);
    auto *buttons = new QHBoxLayout;
    btnApprove = approvalButton(paApproval, "btnApprove", QStringLiteral("Genehmigen"), QStringLiteral("Antrag genehmigen"));
    btnCheck = approvalButton(paApproval, "btnCheck", QStringLiteral("Prüfen"), QStringLiteral("Antrag prüfen"));
    btnReject = approvalButton(paApproval, "btnReject", QStringLiteral("Ablehnen"), QStringLiteral("Antrag ablehnen"));
    btnFeedback = approvalButton(paApproval, "btnFeedback", QStringLiteral("Rückfrage"), QStringLiteral("Rückfrage erbeten"));
    btnRetractApprovement = approvalButton(paApproval, "btnRetractApprovement", QStringLiteral("Zurückziehen"),
                                           QStringLiteral("Antragsgenehmigung zurückziehen"));
    for (QPushButton *b : {btnCheck, btnApprove, btnReject, btnFeedback, btnRetractApprovement})
        buttons->addWidget(b);
    buttons->addStretch(1);
    approval->addLayout(buttons, 1, 1);
    // Builds one row "who and when" for a decision. The two pointer parameters are references to
    // members, so the call itself fills for example cbApprovedBy and edDateApproved. The row stays
    // disabled, since the workflow step sets these values and the user just reads them.
    const auto decision = [&](const char *panelName, const char *who, const char *when, TKLPickUser *&user,
                              TKLPickDate *&day, const char *userName, const char *dayName) {
        QFrame *panel = WTDialogPanel(paApproval, panelName);
        auto *row = new QHBoxLayout(panel);
        row->setContentsMargins(0, 0, 0, 0);
        user = userField(panel, userName);
        day = WTDatePicker(panel, dayName, QStringLiteral("Datum wählen"));
        row->addWidget(WTDialogLabel(panel, QString::fromUtf8(who), user, kLabelWidth - 6));
        row->addWidget(user, 1);
        row->addWidget(WTDialogLabel(panel, QString::fromUtf8(when), day, 0));
        row->addWidget(day);
        panel->setEnabled(false);
        return panel;
    };
    paApprovedBy = decision("paApprovedBy", "Genehmigt von", "Genehmigt am", cbApprovedBy, edDateApproved,
                            "cbApprovedBy", "edDateApproved");
    paRejectedBy = decision("paRejectedBy", "Abgelehnt von", "Abgelehnt am", cbRejectedBy, edDateRejected,
                            "cbRejectedBy", "edDateRejected");
    paCheckedBy = decision("paCheckedBy", "Geprüft von", "Geprüft am", cbCheckedBy, edDateChecked, "cbCheckedBy",
                           "edDateChecked");
    approval->addWidget(paApprovedBy, 2, 0, 1, 2);
    approval->addWidget(paRejectedBy, 3, 0, 1, 2);
    approval->addWidget(paCheckedBy, 4, 0, 1, 2);
    edRejectionComment = new QLineEdit(paApproval);
    edRejectionComment->setObjectName(QStringLiteral("edRejectionComment"));
    lbRejectionComment = WTDialogLabel(paApproval, QStringLiteral("Bemerkung"), edRejectionComment, kLabelWidth);
    edRejectionComment->setEnabled(false);
    lbRejectionComment->setEnabled(false);
    approval->addWidget(lbRejectionComment, 5, 0);
    approval->addWidget(edRejectionComment, 5, 1);
    approval->setColumnStretch(1, 1);
    main->addWidget(paApproval);

    BuildRangeComment(main);
    main->addWidget(lbmsginfo);

    // the user's last choices preset the controls (no change events yet)
    m_noEvents = true;
    // These presets matter until a record is displayed; DisplayData then overwrites the people
    // with those of the record.
    PresetStoredType();
    cbSupervisor->setUser_nr(StoredKey(kSupervisorSetting));
    cbSupervisor2->setUser_nr(StoredKey(kSupervisor2Setting));
    cbSubstitute->setUser_nr(StoredKey(kSubstituteSetting));
    m_noEvents = false;
}

void TfrmVacationrequestEditWT::ConnectEvents()
{
    ConnectRangeEvents();
    RefreshOnChange({cbSupervisor, cbSupervisor2, cbSubstitute}, {});
    // The flag is tested because setCurrentIndex emits this signal for changes made by code too,
    // for instance inside DisplayData.
    connect(cbApprovementstate, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_noEvents)
            RefreshModifiedState();
    });
    for (const auto &[button, command] : ApprovalButtons())
        connect(button, &QPushButton::clicked, this, [this, command] { ApplyButton(command); });
}

// The one place that ties buttons to workflow steps; ConnectEvents uses it for the clicks and
// RefreshModifiedState for visibility and enabling. It copies the member pointers, so it is useful
// only after BuildControls. A further button needs a larger array size here and in the
// declaration.
std::array<std::pair<QPushButton *, TWTVacationRequestCommand>, 5> TfrmVacationrequestEditWT::ApprovalButtons() const
{
    return {{{btnApprove, C::Approve},
             {btnCheck, C::Check},
             {btnReject, C::Reject},
             {btnFeedback, C::Feedback},
             {btnRetractApprovement, C::Retract}}};
}

void TfrmVacationrequestEditWT::InitNewObject(const QString &key, const QString &user_nr, TDateTime date_begin,
                                              TDateTime date_end, const QString &absencetype_nr)
{
    IsNewRequest = true;
    obj->Clear();
    TWTVacationRequestData &f = objVacationrequest().fields;
    // The key is generated here and not by the save, so the caller can know it before the request
    // is written.
    f.vacationrequest_nr = key.isEmpty() ? NewGuidString() : key;
    // DateOf drops a time of day; a date of 0, meaning no day chosen, stays 0.
    f.date_begin = DateOf(date_begin);
    f.date_end = DateOf(date_end);
    // another employee's request only with the right to enter it for him
    const bool forOthers = WTHasRight(kWTRightVacationrequestForOthers);
    // The given employee is taken only if the right is there and the text is a well-formed key
    // that is set. Otherwise the request silently falls back to the signed-in user, so callers
    // should not assume that their user_nr was used.
    f.user_nr = forOthers && IsGUIDSet(user_nr) && KLIsGuidKeyText(user_nr) ? user_nr : KLCurrentUserNr();
    f.creator_nr = KLCurrentUserNr();
    const QString storedType = StoredType();
    // First match wins: the type passed in, then the type remembered from the last dialog, then
    // the general default.
    f.absencetype_nr = IsGUIDSet(absencetype_nr) && KLIsGuidKeyText(absencetype_nr) ? absencetype_nr
                       : !storedType.isEmpty()                                       ? storedType
                                                                                     : WTDefaultRangeAbsencetype();
    f.approvementstate = wtasRequested;
    f.supervisor_nr = StoredKey(kSupervisorSetting);
    // The remembered supervisor has priority over the one from the employment. The lookup uses
    // f.user_nr, so the employee must be settled before this point; the supervisor valid today is
    // taken, not the one at the start of the vacation.
    if (f.supervisor_nr.isEmpty())
        f.supervisor_nr = GetSupervisorNrOfUser(f.user_nr, Today());
    f.supervisor2_nr = StoredKey(kSupervisor2Setting);
    f.substitute_nr = StoredKey(kSubstituteSetting);
    vacationrequest_nr = f.vacationrequest_nr;
    // A new request has no stored state: it counts as changed until it is written.
    obj->UnmodifiedData.clear();
    DisplayData();
}

bool TfrmVacationrequestEditWT::LoadObject(const QString &key)
{
    if (!TfrmKLBaseDBObject::LoadObject(key))
        return false;
    // The base call can succeed and still leave a record without a key; that counts as not loaded,
    // so the dialog does not open on an empty request.
    if (objVacationrequest().fields.vacationrequest_nr.isEmpty())
        return false;
    vacationrequest_nr = objVacationrequest().fields.vacationrequest_nr;
    return true;
}

void TfrmVacationrequestEditWT::DisplayData()
{
    // Filling the controls fires change signals. Without the flag the first one would start
    // RefreshModifiedState, and ControlsToObject would overwrite fields that are not displayed yet
    // with the old contents of their controls. As no refresh runs meanwhile, callers that need the
    // state up to date call RefreshModifiedState afterwards.
    m_noEvents = true;
    IsDisplayingData = true;
    const TWTVacationRequestData &f = objVacationrequest().fields;
    ShowRangeRecord(f.user_nr, f.date_begin, f.date_end, f.absencetype_nr, f.halfday_begin, f.comment);
    // The list has six entries, so 0 to 5 select directly; a stored 6 or a negative number shows
    // the first entry instead of none.
    cbApprovementstate->setCurrentIndex(f.approvementstate >= 0 && f.approvementstate < cbApprovementstate->count()
                                            ? f.approvementstate
                                            : 0);
    // the "none" key the rows keep for an empty person shows as nobody
    const auto person = [](const QString &key) { return IsGUIDSet(key) ? key : QString(); };
    cbSupervisor->setUser_nr(person(f.supervisor_nr));
    cbSupervisor2->setUser_nr(person(f.supervisor2_nr));
    cbSubstitute->setUser_nr(person(f.substitute_nr));
    cbApprovedBy->setUser_nr(person(f.approvedby_nr));
    cbRejectedBy->setUser_nr(person(f.rejectedby_nr));
    WTSetPickDay(edDateApproved, f.date_approved);
    WTSetPickDay(edDateRejected, f.date_rejected);
    WTSetPickDay(edDateRequested, f.datecreated);
    edRejectionComment->setText(f.rejectedcomment);
    cbCheckedBy->setUser_nr(person(f.checkedby_nr));
    WTSetPickDay(edDateChecked, f.date_checked);
    const TSysConfiguration *config = KLSysConfiguration();
    // Two-step approval needs both the configured mode and a final approver who is set.
    // ControlsToObject repeats this condition, and the two must stay alike, since it reads back
    // the approver shown here.
    const bool checkAndApprove = config && config->WTVacationRequestApprovementtype == wtvratCheckApprove &&
                                 IsGUIDSet(config->WTVacationRequestFinalApprover_nr);
    // An approver already in the record takes precedence over the configured one, so a later
    // change of the configuration does not alter what an existing request shows.
    cbApprover->setUser_nr(!checkAndApprove            ? QString()
                           : IsGUIDSet(f.approver_nr) ? f.approver_nr
                                                      : config->WTVacationRequestFinalApprover_nr);
    ShowRecordStamps(f.datecreated, f.creator_nr, f.lastchange, f.lastchangeby_nr);
    IsDisplayingData = false;
    m_noEvents = false;
}

// Copies the controls into the record in memory and returns whether it now differs from the stored
// one. Reading back an unchanged display has to give the stored values, hence the helpers that
// compare with fields_unmodified. It writes nothing to the database, so it may run on every
// refresh.
bool TfrmVacationrequestEditWT::ControlsToObject()
{
    TWTVacationRequestData &f = objVacationrequest().fields;
    f.user_nr = cbUser->user_nr();
    f.date_begin = DateOf(edDateFrom->Date());
    f.date_end = DateOf(edDateTill->Date());
    f.halfday_begin = chkbxHalfdayBegin->isChecked();
    // currentIndex() is -1 when nothing is selected; the record then gets 0 instead of a negative
    // state.
    f.approvementstate = std::max(0, cbApprovementstate->currentIndex());
    f.absencetype_nr = cbAbsencetype->GUID_Nr();
    f.comment = CommentToStore();
    const TWTVacationRequestData &stored = objVacationrequest().fields_unmodified;
    f.supervisor_nr = personOrStored(cbSupervisor, stored.supervisor_nr);
    f.supervisor2_nr = personOrStored(cbSupervisor2, stored.supervisor2_nr);
    f.substitute_nr = personOrStored(cbSubstitute, stored.substitute_nr);
    const TSysConfiguration *config = KLSysConfiguration();
    const bool checkAndApprove = config && config->WTVacationRequestApprovementtype == wtvratCheckApprove &&
                                 IsGUIDSet(config->WTVacationRequestFinalApprover_nr);
    // The approver shows, it is not chosen here: a new request takes the
    // final approver the picker shows, a stored one keeps its own; without
    // the two-step approval there is none.
    if (!checkAndApprove)
        f.approver_nr = IsGUIDSet(stored.approver_nr) ? QString() : stored.approver_nr;
    else
        f.approver_nr = f.lastchange.days() == 0 ? cbApprover->user_nr() : stored.approver_nr;
    f.approvedby_nr = personOrStored(cbApprovedBy, stored.approvedby_nr);
    f.rejectedby_nr = personOrStored(cbRejectedBy, stored.rejectedby_nr);
    f.date_approved = dayOrStored(edDateApproved, stored.date_approved);
    f.date_rejected = dayOrStored(edDateRejected, stored.date_rejected);
    f.datecreated = dayOrStored(edDateRequested, stored.datecreated);
    f.rejectedcomment = edRejectionComment->text();
    f.checkedby_nr = personOrStored(cbCheckedBy, stored.checkedby_nr);
    f.date_checked = dayOrStored(edDateChecked, stored.date_checked);
    // This is the count from the last refresh and may lag behind the dates just read.
    // RefreshModifiedState corrects it once the new state is known.
    f.daysneeded = m_state.days;
    return obj->HasChanged();
}

// Mixes two sources: most values come straight from the controls, while the approver, the stored
// mark and the changed mark come from the record. ControlsToObject therefore has to run first, as
// RefreshModifiedState does.
TWTVacationRequestEditEntry TfrmVacationrequestEditWT::Entry() const
{
    const TWTVacationRequestData &f = objVacationrequest().fields;
    TWTVacationRequestEditEntry e;
    e.user_nr = cbUser->user_nr();
    e.absencetype_nr = cbAbsencetype->GUID_Nr();
    e.date_begin = edDateFrom->Date();
    e.date_end = edDateTill->Date();
    e.halfdayBegin = chkbxHalfdayBegin->isChecked();
    e.state = cbApprovementstate->currentIndex();
    e.supervisor_nr = cbSupervisor->user_nr();
    e.supervisor2_nr = cbSupervisor2->user_nr();
    // The approver in the record counts; the picker is the fallback while the record has none.
    e.approver_nr = IsGUIDSet(f.approver_nr) ? f.approver_nr : cbApprover->user_nr();
    e.isNew = IsNewRequest;
    // A lastchange of day 0 marks a record that was never written. This differs from isNew, which
    // says how the dialog was opened and is reset by a successful save.
    e.stored = f.lastchange.days() != 0;
    e.changed = obj->HasChanged();
    return e;
}

void TfrmVacationrequestEditWT::ApplyButton(TWTVacationRequestCommand button)
{
    if (m_noEvents || !obj)
        return;
    // Takes over pending edits first, because DisplayData below refills the controls from the
    // record and would otherwise discard them.
    ControlsToObject();
    TWTVacationRequestData &f = objVacationrequest().fields;
    // A request that was never written has nothing to decide on, so the click just brings the
    // controls up to date.
    if (f.lastchange.days() == 0) {
        RefreshModifiedState();
        return;
    }
    // The existing remark is the starting text of the input dialog. For the steps that ask for no
    // reason it is passed on unchanged.
    QString reason = f.rejectedcomment;
    if (button == C::Feedback || button == C::Reject) {
        const QString caption = button == C::Feedback ? QStringLiteral("Rücksprache") : QStringLiteral("Ablehnen");
        // Cancelling the input ends the step before the rules run, so the state of the request
        // stays as it was.
        if (!InputTextDialog(this, caption, QStringLiteral("Grund"), reason)) {
            RefreshModifiedState();
            return;
        }
    }
    // The step changes the record in memory, and the controls still show the old state. They must
    // be refilled before the next refresh, or ControlsToObject would write the old state back over
    // the decision.
    if (WTVacationRequestApplyButton(f, button, KLCurrentUserNr(), Today(), reason)) {
        // the record's new state into the controls (the edited comment is in
        // the record already; the caller's addition is not added twice)
        const QString addition = comment;
        comment.clear();
        DisplayData();
        comment = addition;
    }
    RefreshModifiedState();
}

// Runs after changes in the controls and before saving. The order is fixed: controls into the
// record, then the entry built from both, then facts and rights, and from these the state that is
// applied below. It does nothing while code fills the controls.
void TfrmVacationrequestEditWT::RefreshModifiedState()
{
    if (m_noEvents || !obj)
        return;
    ControlsToObject();
    const TWTVacationRequestEditEntry entry = Entry();
    const TWTVacationRequestEditFacts facts = ReadWTVacationRequestEditFacts(entry, vacationrequest_nr);
    const TWTVacationRequestEditRights rights = ReadWTVacationRequestEditRights();
    m_state = WTVacationRequestEditStateOf(entry, facts, rights);
    // ControlsToObject above still used the previous count. If a longer period raises the need
    // from 5 to 7 days, the record first gets 5 again and receives the 7 here.
    objVacationrequest().fields.daysneeded = m_state.days;
    const TWTVacationRequestEditState &s = m_state;

    ShowRangeState(s);
    // In Qt a disabled parent disables its children, so with this panel off the approval buttons
    // cannot be pressed, even if they are enabled individually below.
    paApproval->setEnabled(s.approvalPanelEnabled);
    cbSupervisor->setEnabled(s.supervisorsEnabled);
    cbSupervisor2->setEnabled(s.supervisorsEnabled);
    cbSubstitute->setEnabled(s.detailEnabled);
    paApprover->setVisible(s.approverVisible);
    paRejectedBy->setVisible(s.rejectedByVisible);
    paApprovedBy->setVisible(s.approvedByVisible);
    paCheckedBy->setVisible(s.checkedByVisible);
    for (const auto &[button, command] : ApprovalButtons()) {
        button->setVisible(s.buttons.IsVisible(command));
        button->setEnabled(s.buttons.IsEnabled(command));
    }
    SetWTRequiredColour(cbSupervisor, s.supervisorValid);
}

bool TfrmVacationrequestEditWT::SaveObject()
{
    if (!obj)
        return false;
    // Recomputes the state so that okEnabled judges what the controls show now and not an earlier
    // refresh.
    RefreshModifiedState();
    // the controls decide; a blocked save writes nothing
    if (!m_state.okEnabled)
        return false;
    ControlsToObject();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = SaveWTVacationRequest(nullptr, this, objVacationrequest(), IsNewRequest);
    // Qt stacks override cursors, so this must match the call above; a return added between the
    // two would leave the wait cursor on.
    QApplication::restoreOverrideCursor();
    const QString stored = objVacationrequest().fields.comment;
    if (ok) {
        // The text is offered as a phrase only after a successful save, if the box is ticked, the
        // comment is more than blanks and a receiver is set.
        if (chkbxAddTextphrase->isChecked() && !stored.trimmed().isEmpty() && TextphraseAdder)
            TextphraseAdder(stored);
        // From now on the request exists, so another save from the same dialog must treat it as an
        // edit. The pending addition is dropped because it went into the record with this save.
        IsNewRequest = false;
        comment.clear();
    }
    // what is stored now shows
    DisplayData();
    RefreshModifiedState();
    return ok;
}

void TfrmVacationrequestEditWT::PrepareNewObject()
{
    // the next request of the same employee and type, without days
    const QString user = cbUser->user_nr();
    const QString type = cbAbsencetype->GUID_Nr();
    comment.clear();
    InitNewObject(QString(), user, 0, 0, type);
    // InitNewObject suppresses the change events while it displays the record, so the state for
    // the empty dates has to be computed explicitly.
    RefreshModifiedState();
    edDateFrom->setFocus();
}

} // namespace kl
