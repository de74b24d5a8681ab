#include "workgroupedit.h"
#include "workgroupeditrules.h"
#include "workgrouptree.h"

#include "usertreeext.h"
#include "userpicker.h"
#include "userrights.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_formstyle.h"
#include "kl_notifier.h"
#include "kl_pickuser.h"
#include "kl_searchpicker.h"
#include "kl_wizardheader.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "klitemchanged.h"
#include "kluserparams.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "timeentrywidgets.h"
#include "workgroupprojects.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kl {

KL_DEFINE_SLOT(KLWorkgroupProjectsListHook)

namespace {

const QString kWorkgroupUsersTreeGuid = QStringLiteral("{6CA577A1-8827-433A-BA81-42AE3490C681}");

QLabel *workgroupEditLabel(const QString &caption, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    return label;
}

QDateEdit *workgroupEditDate(QWidget *parent, const QString &name, const QString &hint)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setToolTip(hint);
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setMinimumDate(QDate(1900, 1, 1));
    return edit;
}

TDateTime workgroupEditDateValue(const QDateEdit *edit)
{
    return edit->date() == edit->minimumDate() ? TDateTime() : TDateTime::fromQDate(edit->date());
}

void workgroupEditShowDate(QDateEdit *edit, TDateTime value)
{
    edit->setDate(value.days() == 0.0 ? edit->minimumDate() : value.toQDate());
}

} // namespace

TFrmWorkgroupEdit::TFrmWorkgroupEdit(QWidget *owner) : TfrmKLBaseDBObject(owner, QStringLiteral("TFrmWorkgroupEdit"))
{
    setWindowTitle(QStringLiteral("Arbeitsgruppe"));
    dialogheader->SetTitel(QStringLiteral("Arbeitsgruppe"));
    SetHelpTopic(QStringLiteral("workgroup_edit.htm"));
    btnSave->show();
    SetObject(std::make_unique<TKLObjectWorkgroupDB>(KLDBMainConnection()));
    const TSysConfiguration *cfg = KLSysConfiguration();
    const TKLWorkgroupMode mode = cfg ? cfg->WorkgroupMode : klwmOff;
    m_multiWorkgroup = mode == klwmMultiWorkgroup;

    auto *layout = new QVBoxLayout(paMain);
    layout->setContentsMargins(6, 6, 0, 0);
    auto *top = new QGridLayout;
    edGroupname = new QLineEdit(paMain);
    edGroupname->setObjectName(QStringLiteral("edGroupname"));
    edShortcut = new QLineEdit(paMain);
    edShortcut->setObjectName(QStringLiteral("edShortcut"));
    edShortcut->setMaximumWidth(120);
    chkbxIsDefault = new QCheckBox(QStringLiteral("Standard"), paMain);
    chkbxIsDefault->setObjectName(QStringLiteral("chkbxIsDefault"));
    chkbxIsDefault->setToolTip(
        QStringLiteral("Diese Arbeitsgruppe wird für alle neu angelegten Mitarbeiter automatisch vergeben."));
    top->addWidget(workgroupEditLabel(QStringLiteral("&Arbeitsgruppenname"), edGroupname, paMain), 0, 0);
    top->addWidget(edGroupname, 0, 1);
    top->addWidget(chkbxIsDefault, 0, 2);
    top->addWidget(workgroupEditLabel(QStringLiteral("&Kürzel"), edShortcut, paMain), 1, 0);
    top->addWidget(edShortcut, 1, 1, Qt::AlignLeft);
    top->setColumnStretch(1, 1);
    layout->addLayout(top);

    pcMain = new QTabWidget(paMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain, 1);
    buildDetailsPage();
    buildUsersPage();
    buildProjectsPage();
    pcMain->setCurrentIndex(0);

    for (QLineEdit *edit : {edGroupname, edShortcut, edCostCenter})
        connect(edit, &QLineEdit::textChanged, this, [this] { RefreshModifiedState(); });
    connect(memText, &QPlainTextEdit::textChanged, this, [this] { RefreshModifiedState(); });
    for (QDateEdit *edit : {edSecondInChargeActiveFrom, edSecondInChargeActiveTill})
        connect(edit, &QDateEdit::dateChanged, this, [this] { RefreshModifiedState(); });
    for (TKLPickUser *picker : {cbIncharge, cbSecondIncharge})
        picker->OnSelectionChanged = [this](QObject *) { RefreshModifiedState(); };
    connect(chkbxSecondInchargeActive, &QCheckBox::clicked, this, [this] { RefreshModifiedState(); });
    connect(chkbxIsDefault, &QCheckBox::clicked, this, [this] {
        RefreshModifiedState();
        if (pcMain->currentWidget() == tsUsers)
            ReadMembers();
    });
    connect(btnSaveAndNew, &QPushButton::clicked, this, [this] { btnOkClick(btnSaveAndNew); });
    connect(pcMain, &QTabWidget::currentChanged, this, [this](int index) { pageChanging(index); });
    resize(640, 520);
    readWorkgroupEditSettings();
}

TFrmWorkgroupEdit::~TFrmWorkgroupEdit()
{
    writeWorkgroupEditSettings();
}

// The check boxes and the last page, per user, under the form's name.
void TFrmWorkgroupEdit::readWorkgroupEditSettings()
{
    const QString section = objectName();
    const auto readBox = [&section](QCheckBox *box) {
        if (box)
            box->setChecked(KLReadUserParam(section, box->objectName(), TVariant::fromBoolean(false)).toBool());
    };
    readBox(chkbxNotifyUserWorkgroup);
    readBox(chkbxWorkgroupAssignProjectToUser);
    readBox(chkbxNotifyUsersProjects);
    readBox(chkbxWorkgroupAssignProjectToAllUsers);
    if (projectsList.readSettings)
        projectsList.readSettings(section);
    m_rememberedPage = KLReadUserParam(section, QStringLiteral("pcMainActivePage"), TVariant::fromInteger(0)).toInt();
}

void TFrmWorkgroupEdit::writeWorkgroupEditSettings() const
{
    const QString section = objectName();
    for (QCheckBox *box : {chkbxNotifyUserWorkgroup, chkbxWorkgroupAssignProjectToUser, chkbxNotifyUsersProjects,
                           chkbxWorkgroupAssignProjectToAllUsers})
        if (box)
            KLWriteUserParam(section, box->objectName(), TVariant::fromBoolean(box->isChecked()));
    if (projectsList.writeSettings)
        projectsList.writeSettings(section);
    KLWriteUserParam(section, QStringLiteral("pcMainActivePage"), TVariant::fromInteger(pcMain->currentIndex()));
}

TKLObjectWorkgroupDB &TFrmWorkgroupEdit::Workgroup() const
{
    return static_cast<TKLObjectWorkgroupDB &>(*Object());
}

void TFrmWorkgroupEdit::buildDetailsPage()
{
    tsDetails = new QWidget(pcMain);
    tsDetails->setObjectName(QStringLiteral("tsDetails"));
    pcMain->addTab(tsDetails, QStringLiteral("Details"));
    auto *grid = new QGridLayout(tsDetails);
    paIncharge = new QWidget(tsDetails);
    paIncharge->setObjectName(QStringLiteral("paIncharge"));
    auto *incharge = new QGridLayout(paIncharge);
    incharge->setContentsMargins(0, 0, 0, 0);
    cbIncharge = new TKLPickUser(paIncharge);
    cbIncharge->setObjectName(QStringLiteral("cbIncharge"));
    cbSecondIncharge = new TKLPickUser(paIncharge);
    cbSecondIncharge->setObjectName(QStringLiteral("cbSecondIncharge"));
    chkbxSecondInchargeActive = new QCheckBox(QStringLiteral("Aktiv"), paIncharge);
    chkbxSecondInchargeActive->setObjectName(QStringLiteral("chkbxSecondInchargeActive"));
    edSecondInChargeActiveFrom = workgroupEditDate(paIncharge, QStringLiteral("edSecondInChargeActiveFrom"),
                                                   QStringLiteral("Vertretung von"));
    edSecondInChargeActiveTill = workgroupEditDate(paIncharge, QStringLiteral("edSecondInChargeActiveTill"),
                                                   QStringLiteral("Vertretung bis"));
    lbSecondInchargePeriod = workgroupEditLabel(QStringLiteral("&Zeitraum"), edSecondInChargeActiveFrom, paIncharge);
    lbSecondInchargeTill = new QLabel(QStringLiteral("-"), paIncharge);
    incharge->addWidget(workgroupEditLabel(QStringLiteral("&Leiter"), cbIncharge, paIncharge), 0, 0);
    incharge->addWidget(cbIncharge, 0, 1, 1, 4);
    incharge->addWidget(workgroupEditLabel(QStringLiteral("Ver&tretung"), cbSecondIncharge, paIncharge), 1, 0);
    incharge->addWidget(cbSecondIncharge, 1, 1, 1, 3);
    incharge->addWidget(chkbxSecondInchargeActive, 1, 4);
    incharge->addWidget(lbSecondInchargePeriod, 2, 0);
    incharge->addWidget(edSecondInChargeActiveFrom, 2, 1);
    incharge->addWidget(lbSecondInchargeTill, 2, 2);
    incharge->addWidget(edSecondInChargeActiveTill, 2, 3);
    incharge->setColumnStretch(1, 1);
    incharge->setColumnStretch(3, 1);
    paIncharge->setVisible(!KLIsSingleUser());
    grid->addWidget(paIncharge, 0, 0, 1, 2);
    edCostCenter = new QLineEdit(tsDetails);
    edCostCenter->setObjectName(QStringLiteral("edCostCenter"));
    grid->addWidget(workgroupEditLabel(QStringLiteral("K&ostenstelle"), edCostCenter, tsDetails), 1, 0);
    grid->addWidget(edCostCenter, 1, 1);
    memText = new QPlainTextEdit(tsDetails);
    memText->setObjectName(QStringLiteral("memText"));
    grid->addWidget(workgroupEditLabel(QStringLiteral("&Beschreibung"), memText, tsDetails), 2, 0, Qt::AlignTop);
    grid->addWidget(memText, 2, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
}

void TFrmWorkgroupEdit::buildUsersPage()
{
    tsUsers = new QWidget(pcMain);
    tsUsers->setObjectName(QStringLiteral("tsUsers"));
    pcMain->addTab(tsUsers, QStringLiteral("Mitarbeiter"));
    auto *layout = new QVBoxLayout(tsUsers);
    chkbxNotifyUserWorkgroup = new QCheckBox(QStringLiteral("Mitarbeiter &benachrichtigen"), tsUsers);
    chkbxNotifyUserWorkgroup->setObjectName(QStringLiteral("chkbxNotifyUserWorkgroup"));
    chkbxNotifyUserWorkgroup->setToolTip(QStringLiteral("Mitarbeiter über neue Projektzuweisung informieren?"));
    chkbxWorkgroupAssignProjectToUser = new QCheckBox(
        QStringLiteral("Projekte allen Mitarbeitern der Arbeitsgruppe autom. zuordnen/entnehmen"), tsUsers);
    chkbxWorkgroupAssignProjectToUser->setObjectName(QStringLiteral("chkbxWorkgroupAssignProjectToUser"));
    chkbxWorkgroupAssignProjectToUser->setToolTip(QStringLiteral(
        "Sollen die Arbeitsgruppenprojekte gleich allen Mitgliedern der Arbeitsgruppe zugeordnet werden?"));
    chkbxWorkgroupsOnlyActiveUsers = new QCheckBox(QStringLiteral("Nur aktive Mitarbeiter anzeigen"), tsUsers);
    chkbxWorkgroupsOnlyActiveUsers->setObjectName(QStringLiteral("chkbxWorkgroupsOnlyActiveUsers"));
    layout->addWidget(chkbxWorkgroupAssignProjectToUser);
    layout->addWidget(chkbxNotifyUserWorkgroup);
    auto *bar = new QHBoxLayout;
    edFilterUsersWorkgroup = new TKLSearchEdit(tsUsers);
    edFilterUsersWorkgroup->setObjectName(QStringLiteral("edFilterUsersWorkgroup"));
    edFilterUsersWorkgroup->setToolTip(QStringLiteral("Mitarbeitersuche"));
    edFilterUsersWorkgroup->SetEmptyText(QStringLiteral("Suche nach Nr./Name/Vorname"));
    btnAddUser = new QPushButton(QStringLiteral("Hinzufügen"), tsUsers);
    btnAddUser->setObjectName(QStringLiteral("btnAddUser"));
    btnAddUser->setToolTip(QStringLiteral("Mitarbeiter zur Arbeitsgruppe hinzufügen"));
    btnRemoveUser = new QPushButton(QStringLiteral("Entfernen"), tsUsers);
    btnRemoveUser->setObjectName(QStringLiteral("btnRemoveUser"));
    btnRemoveUser->setToolTip(QStringLiteral("Mitarbeiter aus Arbeitsgruppe entfernen"));
    bar->addWidget(edFilterUsersWorkgroup, 1);
    bar->addWidget(chkbxWorkgroupsOnlyActiveUsers);
    bar->addWidget(btnAddUser);
    bar->addWidget(btnRemoveUser);
    layout->addLayout(bar);
    vtvWorkgroupUsers = new TqvKLTreeUsersExt(tsUsers);
    vtvWorkgroupUsers->setObjectName(QStringLiteral("vtvWorkgroupUsers"));
    vtvWorkgroupUsers->SetTreeGUID(kWorkgroupUsersTreeGuid);
    vtvWorkgroupUsers->SetObjectname(QStringLiteral("Mitarbeiter"));
    vtvWorkgroupUsers->SetOptionExt(kloeuMultiSelect, true);
    vtvWorkgroupUsers->setRootIsDecorated(false);
    layout->addWidget(vtvWorkgroupUsers, 1);
    lbUserCount = new QLabel(tsUsers);
    lbUserCount->setObjectName(QStringLiteral("lbUserCount"));
    layout->addWidget(lbUserCount);

    connect(chkbxWorkgroupsOnlyActiveUsers, &QCheckBox::clicked, this, [this] { ReadMembers(); });
    connect(edFilterUsersWorkgroup, &QLineEdit::textChanged, this, [this] { ReadMembers(); });
    edFilterUsersWorkgroup->setOnButtonClick([this](TMFCustomButtonEdit *) { ReadMembers(); });
    connect(vtvWorkgroupUsers, &TqvKLCustomTree::OnSelectionChanged, this, [this] { RefreshModifiedState(); });
    connect(btnAddUser, &QPushButton::clicked, this, [this] { addMembers(); });
    connect(btnRemoveUser, &QPushButton::clicked, this, [this] { removeMember(); });
    connect(chkbxWorkgroupAssignProjectToUser, &QCheckBox::clicked, this,
            [this] { warnAssignToAll(chkbxWorkgroupAssignProjectToUser); });
    connect(chkbxNotifyUserWorkgroup, &QCheckBox::clicked, this, [this] { RefreshModifiedState(); });
}

void TFrmWorkgroupEdit::buildProjectsPage()
{
    const TSysConfiguration *cfg = KLSysConfiguration();
    const bool workgroupsOn = cfg && cfg->ModuleActiveWorkgroups && cfg->WorkgroupMode != klwmOff;
    const TKLWorkgroupProjectsListFactory factory = KLWorkgroupProjectsListHook().get();
    // the page exists only with the workgroup module and a list to show
    if (!workgroupsOn || !factory)
        return;
    tsProjects = new QWidget(pcMain);
    tsProjects->setObjectName(QStringLiteral("tsProjects"));
    auto *layout = new QVBoxLayout(tsProjects);
    chkbxWorkgroupAssignProjectToAllUsers = new QCheckBox(
        QStringLiteral("Projekte allen Mitarbeitern der Arbeitsgruppe autom. zuordnen/entnehmen"), tsProjects);
    chkbxWorkgroupAssignProjectToAllUsers->setObjectName(QStringLiteral("chkbxWorkgroupAssignProjectToAllUsers"));
    chkbxWorkgroupAssignProjectToAllUsers->setToolTip(QStringLiteral(
        "Sollen die Arbeitsgruppenprojekte gleich allen Mitgliedern der Arbeitsgruppe zugeordnet werden?"));
    chkbxNotifyUsersProjects = new QCheckBox(QStringLiteral("Mitarbeiter &benachrichtigen"), tsProjects);
    chkbxNotifyUsersProjects->setObjectName(QStringLiteral("chkbxNotifyUsersProjects"));
    chkbxNotifyUsersProjects->setToolTip(QStringLiteral("Mitarbeiter über neue Projektzuweisung informieren?"));
    chkbxWorkgroupAssignProjectToAllUsers->setVisible(m_multiWorkgroup);
    chkbxNotifyUsersProjects->setVisible(m_multiWorkgroup);
    layout->addWidget(chkbxWorkgroupAssignProjectToAllUsers);
    layout->addWidget(chkbxNotifyUsersProjects);
    projectsList = factory(tsProjects);
    if (projectsList.widget)
        layout->addWidget(projectsList.widget, 1);
    lbProjectCount = new QLabel(tsProjects);
    lbProjectCount->setObjectName(QStringLiteral("lbProjectCount"));
    lbProjectCount->setVisible(m_multiWorkgroup);
    layout->addWidget(lbProjectCount);
    if (projectsList.setCountLabel)
        projectsList.setCountLabel(lbProjectCount);
    pcMain->addTab(tsProjects, QStringLiteral("Projekte"));
    connect(chkbxWorkgroupAssignProjectToAllUsers, &QCheckBox::clicked, this,
            [this] { warnAssignToAll(chkbxWorkgroupAssignProjectToAllUsers); });
    connect(chkbxNotifyUsersProjects, &QCheckBox::clicked, this, [this] { RefreshModifiedState(); });
}

bool TFrmWorkgroupEdit::LoadWorkgroup(const QString &workgroup_nr)
{
    if (!KLIsGuidKeyText(workgroup_nr) || Workgroup().ReadFromDB(workgroup_nr) != 0)
        return false;
    Workgroup().TakeSnapshot();
    return true;
}

void TFrmWorkgroupEdit::NewWorkgroup(const QString &workgroup_nr)
{
    WorkgroupEditPrepareNew(Workgroup(), workgroup_nr);
}

void TFrmWorkgroupEdit::DisplayData()
{
    IsDisplayingData = true;
    const TKLWorkgroupData &r = Workgroup().fields;
    edGroupname->setText(r.groupname);
    edShortcut->setText(r.shortcut);
    chkbxIsDefault->setChecked(r.isDefault);
    cbIncharge->setUser_nr(r.incharge_nr);
    cbSecondIncharge->setUser_nr(r.secondincharge_nr);
    chkbxSecondInchargeActive->setChecked(r.secondinchargeactive);
    workgroupEditShowDate(edSecondInChargeActiveFrom, r.date_secondinchargeactive_from);
    workgroupEditShowDate(edSecondInChargeActiveTill, r.date_secondinchargeactive_till);
    edCostCenter->setText(r.costcenter);
    memText->setPlainText(r.description);
    if (auto *header = qobject_cast<TqvKLWizardHeader *>(dialogheader))
        header->AssignValues(r.datecreated, r.creator_nr, r.lastchange, r.lastchangeby_nr);
    const bool isNew = WorkgroupEditIsNew(Workgroup());
    setWindowTitle(isNew ? QStringLiteral("Arbeitsgruppe anlegen") : QStringLiteral("Arbeitsgruppe bearbeiten"));
    IsDisplayingData = false;
    // read-only for whoever may not change it (neither the right nor in charge)
    m_readOnly = !WorkgroupEditMayChange(Workgroup());
    for (QWidget *child : paMain->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->setEnabled(!m_readOnly);
    RefreshModifiedState();
    // a stored workgroup opens on the page asked for, else on the one used last
    if (!isNew && m_requestedPage < 0 && m_rememberedPage > 0) {
        m_requestedPage = m_rememberedPage;
        m_rememberedPage = -1;
    }
    if (!isNew && m_requestedPage > 0 && m_requestedPage < pcMain->count()) {
        // once the dialog is up, so the lists are set up before they read
        const int page = m_requestedPage;
        m_requestedPage = -1;
        // busy until that page has read its list (hosts wait for it before they look)
        setProperty("klBusy", true);
        QTimer::singleShot(0, this, [this, page] {
            pcMain->setCurrentIndex(page);
            setProperty("klBusy", false);
        });
    }
    edGroupname->setFocus();
}

void TFrmWorkgroupEdit::PrepareNewObject()
{
    NewWorkgroup(QString());
    m_switchingBack = true;
    pcMain->setCurrentIndex(0);
    m_switchingBack = false;
    m_page = 0;
    DisplayData();
    memText->setFocus();
}

bool TFrmWorkgroupEdit::ControlsToObject()
{
    TKLWorkgroupData &r = Workgroup().fields;
    r.groupname = edGroupname->text();
    r.shortcut = edShortcut->text();
    r.costcenter = edCostCenter->text();
    r.description = memText->toPlainText();
    r.incharge_nr = cbIncharge->user_nr();
    r.secondincharge_nr = cbSecondIncharge->user_nr();
    r.secondinchargeactive = chkbxSecondInchargeActive->isChecked();
    r.date_secondinchargeactive_from = workgroupEditDateValue(edSecondInChargeActiveFrom);
    r.date_secondinchargeactive_till = workgroupEditDateValue(edSecondInChargeActiveTill);
    r.isDefault = chkbxIsDefault->isChecked();
    return Workgroup().HasChanged();
}

bool TFrmWorkgroupEdit::SaveObject()
{
    ControlsToObject();
    const bool saved = WorkgroupEditSave(this, Workgroup());
    if (!saved && Workgroup().fields.groupname.trimmed().isEmpty())
        edGroupname->setFocus();
    RefreshModifiedState();
    return saved;
}

void TFrmWorkgroupEdit::RefreshModifiedState()
{
    if (IsDisplayingData || !edGroupname)
        return;
    TfrmKLBaseDBObject::RefreshModifiedState();
    const bool changed = Workgroup().HasChanged();
    const bool named = !edGroupname->text().trimmed().isEmpty();
    const bool mayChange = !m_readOnly;
    btnOk->setEnabled(mayChange && named && changed);
    btnSave->setEnabled(btnOk->isEnabled());
    btnSaveAndNew->setEnabled(btnOk->isEnabled());
    btnCancel->setText(GetCancelCloseCaption(changed));
    timeentrywidgets::paintMissing(edGroupname, !named);
    const bool second = chkbxSecondInchargeActive->isChecked() && mayChange;
    for (QWidget *w : std::initializer_list<QWidget *>{cbSecondIncharge, edSecondInChargeActiveFrom,
                                                        edSecondInChargeActiveTill, lbSecondInchargePeriod,
                                                        lbSecondInchargeTill})
        w->setEnabled(second);
    chkbxNotifyUserWorkgroup->setEnabled(chkbxWorkgroupAssignProjectToUser->isChecked());
    if (chkbxNotifyUsersProjects)
        chkbxNotifyUsersProjects->setEnabled(chkbxWorkgroupAssignProjectToAllUsers->isChecked());
    const bool mayAssign = KLHasRight(QString(kUserRightAssignWorkgroups));
    btnAddUser->setEnabled(mayAssign);
    btnRemoveUser->setEnabled(mayAssign && vtvWorkgroupUsers->SelectedUsersCount() > 0);
}

void TFrmWorkgroupEdit::pageChanging(int index)
{
    if (m_switchingBack)
        return;
    if (index != 0 && !WorkgroupEditMayChangePage(this, Workgroup())) {
        m_switchingBack = true;
        pcMain->setCurrentIndex(m_page);
        m_switchingBack = false;
        if (Workgroup().fields.groupname.trimmed().isEmpty())
            edGroupname->setFocus();
        return;
    }
    m_page = index;
    RefreshModifiedState();
    if (pcMain->widget(index) == tsUsers)
        ReadMembers();
    else if (tsProjects && pcMain->widget(index) == tsProjects)
        ReadProjects();
}

void TFrmWorkgroupEdit::ReadMembers(const QString &select_nr)
{
    if (WorkgroupEditIsNew(Workgroup()))
        return;
    if (!vtvWorkgroupUsers->IsInitialized())
        vtvWorkgroupUsers->Initialize();
    // the members by their keys (bound), whatever the visibility mode
    vtvWorkgroupUsers->SetFilterWorkgroup_Nr(Workgroup().fields.workgroup_nr);
    vtvWorkgroupUsers->SetOptionExt(kloeuUseFilterGUIDS, true);
    vtvWorkgroupUsers->SetFilterGUIDS(WorkgroupEditMemberNrs(Workgroup().fields.workgroup_nr));
    const QString search = edFilterUsersWorkgroup->text().trimmed();
    bool numeric = false;
    const int persnr = search.toInt(&numeric);
    vtvWorkgroupUsers->SetFilterPersnr(numeric ? persnr : 0);
    vtvWorkgroupUsers->SetFilterText(numeric ? QString() : search);
    vtvWorkgroupUsers->SetFilterState(chkbxWorkgroupsOnlyActiveUsers->isChecked() ? klfsuActive : klfsuAll);
    vtvWorkgroupUsers->Read(select_nr);
    lbUserCount->setText(WorkgroupEditUserCountText(vtvWorkgroupUsers->Count(), vtvWorkgroupUsers->SelectedUsersCount()));
    RefreshModifiedState();
}

void TFrmWorkgroupEdit::ReadProjects()
{
    if (!projectsList.read || WorkgroupEditIsNew(Workgroup()))
        return;
    TKLWorkgroupProjectsListSettings settings;
    settings.workgroup_nr = Workgroup().fields.workgroup_nr;
    settings.multiWorkgroup = m_multiWorkgroup;
    settings.notifyUsers = chkbxNotifyUsersProjects->isChecked();
    settings.assignToAllUsers = chkbxWorkgroupAssignProjectToAllUsers->isChecked();
    projectsList.read(settings);
}

void TFrmWorkgroupEdit::addMembers()
{
    // the right counts when the command runs, not only when the button was enabled
    if (!KLHasRight(QString(kUserRightAssignWorkgroups)) || WorkgroupEditIsNew(Workgroup()))
        return;
    TKLUserPickerOptions options;
    options.MultiSelect = true;
    options.Title = QStringLiteral("Mitarbeiter auswählen");
    options.HeaderText = QStringLiteral("Bitte wählen Sie den Mitarbeiter den Sie der Arbeitsgruppe hinzufügen wollen.");
    QString chosen;
    if (!ShowUserPickerEx(this, chosen, options))
        return;
    const QString workgroup_nr = Workgroup().fields.workgroup_nr;
    QStringList added;
    for (const QString &user : chosen.split(u';', Qt::SkipEmptyParts)) {
        if (!KLIsGuidKeyText(user.trimmed()))
            continue;
        const QString membership =
            AssignUserToWorkgroup(user.trimmed(), workgroup_nr, chkbxNotifyUserWorkgroup->isChecked(),
                                  chkbxWorkgroupAssignProjectToUser->isChecked());
        if (membership.isEmpty())
            continue;
        added << user.trimmed();
        KLItemChanged(klitWorkgroupUser, klicsNew, membership);
    }
    ReadMembers(added.join(u';'));
    KLItemChanged(klitWorkgroup, klicsRereadList, QString());
}

void TFrmWorkgroupEdit::removeMember()
{
    if (!KLHasRight(QString(kUserRightAssignWorkgroups)))
        return;
    const PUserRec member = vtvWorkgroupUsers->SelectedData();
    if (!member)
        return;
    const QString name = QString(member->firstname + QLatin1Char(u' ') + member->lastname).trimmed();
    if (!AskYesNo(this, QStringLiteral("Mitarbeiter \"%1\" wirklich aus der Arbeitsgruppe entfernen?").arg(name),
                  QStringLiteral("Mitarbeiter löschen"), QStringLiteral("{2C8A680E-114A-4433-AB48-9A5FE9E89831}")))
        return;
    const QString user_nr = member->user_nr;
    const QString workgroup_nr = Workgroup().fields.workgroup_nr;
    const QString membership = WorkgroupEditMembershipNr(workgroup_nr, user_nr);
    if (!RemoveUserFromWorkgroup(user_nr, workgroup_nr, chkbxWorkgroupAssignProjectToUser->isChecked(), membership))
        return;
    if (!membership.isEmpty())
        KLItemChanged(klitWorkgroupUser, klicsDelete, membership);
    ReadMembers();
}

void TFrmWorkgroupEdit::warnAssignToAll(QCheckBox *box)
{
    RefreshModifiedState();
    if (!isVisible() || !box->isChecked())
        return;
    const bool members = box == chkbxWorkgroupAssignProjectToUser;
    ShowMessageOwner(this,
                     members ? QStringLiteral("Durch das Setzen dieser Option werden einem Mitarbeiter alle Projekte "
                                              "der Arbeitsgruppe automatisch zugeordnet, sobald er der Arbeitsgruppe "
                                              "hinzugefügt wird.")
                             : QStringLiteral("Durch das Setzen dieser Option wird allen Mitarbeiter der Arbeitsgruppe "
                                              "das Projekt automatisch zugeordnet, sobald es der Arbeitsgruppe "
                                              "hinzugefügt wird."),
                     QStringLiteral("ACHTUNG"), TMsgDlgType::mtWarning, QStringLiteral("icoWarning"),
                     members ? QStringLiteral("{3EF74749-A4E6-4ECE-9523-552DC95ED58C}")
                             : QStringLiteral("{9ED12659-50BE-46FB-A932-A7A7EBF6AD21}"));
}

bool ShowWorkgroupEdit(QWidget *owner, QString &workgroup_nr, int page)
{
    if (!WorkgroupEditMayOpen())
        return false;
    if (!workgroup_nr.isEmpty() && !KLIsGuidKeyText(workgroup_nr))
        return false;
    QWidget *parent = owner ? owner : QApplication::activeWindow();
    if (IsDialogOpen(QStringLiteral("TFrmWorkgroupEdit"), true, QStringLiteral("Arbeitsgruppe"), parent))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TFrmWorkgroupEdit form(parent);
    if (workgroup_nr.isEmpty()) {
        workgroup_nr = NewGuidString();
        form.NewWorkgroup(workgroup_nr);
    } else if (!form.LoadWorkgroup(workgroup_nr)) {
        QApplication::restoreOverrideCursor();
        return false;
    }
    form.SetRequestedPage(page);
    QApplication::restoreOverrideCursor();
    return form.exec() == QDialog::Accepted;
}

void KLInstallWorkgroupEdit()
{
    KLWorkgroupEditHook().set([](QWidget *owner, QString &workgroup_nr) { return ShowWorkgroupEdit(owner, workgroup_nr); });
}

} // namespace kl
