/*
 * Builds the filter controls above a project assignment list and turns their state into the list's
 * filters. A user's change of a control ends in Read, which makes sure the boxes are filled, lets
 * the host form put its own settings in place through OnBeforeRead, copies the panel's values into
 * the list and makes it read. ReadSettings and WriteSettings carry the same values to and from the
 * user's parameters. NoEvents is shared by these paths: while it is set, Read does nothing, so
 * controls can be filled without a query for each change.
 */
#include "projectassignfilter.h"

#include "projectsassigntree.h"

#include "kl_pickclient.h"
#include "kl_searchpicker.h"
#include "kl_sqlcombobox.h"
#include "kl_statecombos.h"
#include "kl_toolbarvisibility.h"
#include "kluserparams.h"
#include "states.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace kl {

namespace {

// The buddy makes the "&" shortcut in the caption work: Alt with the marked letter moves the focus
// to the control, which a plain QLabel can't take itself. The control therefore has to exist
// before its label is made.
QLabel *projectAssignFilterLabel(const QString &caption, const QString &name, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

} // namespace

TKLProjectAssignFilterPanel::TKLProjectAssignFilterPanel(TqvKLTreeProjectsAssign *list, TProjectAssignPanelHost host,
                                                         QWidget *parent)
    : QWidget(parent), m_list(list), m_host(host)
{
    setObjectName(QStringLiteral("paProjectFilter"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);

    cbFilterProjektTyp = new TqvKLSQLComboBox(this);
    cbFilterProjektTyp->setObjectName(QStringLiteral("cbFilterProjektTyp"));
    cbFilterProjektTyp->SetSQL(ProjectAssignTypeComboSQL());
    cbFilterProjektTyp->SetKeyFieldname(QStringLiteral("projecttype_nr"));
    cbFilterProjektTyp->SetDisplayFieldname(QStringLiteral("typename"));
    cbFilterProjektTyp->SetEmptyText(kProjectAssignAllText);
    lbFilterProjektTyp = projectAssignFilterLabel(QStringLiteral("Projekt&typ"), QStringLiteral("lbFilterProjektTyp"),
                                                  cbFilterProjektTyp, this);

    cbFilterStatus = new QComboBox(this);
    cbFilterStatus->setObjectName(QStringLiteral("cbFilterStatus"));
    lbFilterStatus =
        projectAssignFilterLabel(QStringLiteral("&Status"), QStringLiteral("lbFilterStatus"), cbFilterStatus, this);

    chkbxTeam = new QCheckBox(QStringLiteral("&Nur Team"), this);
    chkbxTeam->setObjectName(QStringLiteral("chkbxTeam"));
    chkbxTeam->setToolTip(QStringLiteral("Nur Teamprojekte anzeigen"));

    edFilterProjectname = new TKLSearchEdit(this);
    edFilterProjectname->setObjectName(QStringLiteral("edFilterProjectname"));
    edFilterProjectname->setToolTip(QStringLiteral("Suchen nach Text als Teil des Projektnamens oder der Projektnummer"));
    edFilterProjectname->SetEmptyText(QStringLiteral("Projektname / Nr."));
    lbFilterProjectname = projectAssignFilterLabel(QStringLiteral("&Projektname"), QStringLiteral("lbFilterProjectname"),
                                                   edFilterProjectname, this);

    cbFilterDisplayMode = new QComboBox(this);
    cbFilterDisplayMode->setObjectName(QStringLiteral("cbFilterDisplayMode"));
    cbFilterDisplayMode->setToolTip(QStringLiteral("Nur Zugeordnete/Nicht Zugordnete"));
    cbFilterDisplayMode->addItems({kProjectAssignAllText, QStringLiteral("Zugeordnete"), QStringLiteral("Nicht Zugeordnete")});
    // Filling an empty QComboBox selects entry 0, so "Zugeordnete" is chosen explicitly. Values
    // passes this index on as displayMode, so the order of the three entries carries meaning: 0
    // all, 1 assigned, 2 not assigned.
    cbFilterDisplayMode->setCurrentIndex(1);
    lbFilterDisplayMode = projectAssignFilterLabel(QStringLiteral("&Zuordnung"), QStringLiteral("lbFilterDisplayMode"),
                                                   cbFilterDisplayMode, this);

    cbFilterClient = new TKLPickClient(this);
    cbFilterClient->setObjectName(QStringLiteral("cbFilterClient"));
    cbFilterClient->setToolTip(QStringLiteral("Suche nach Kunde"));
    cbFilterClient->SetTitle(QStringLiteral("Filter auf Kunde"));
    cbFilterClient->SetTitletext({QStringLiteral("Bitte wählen Sie einen Kunden aus nach dem Sie filtern möchten.")});
    lbFilterClient =
        projectAssignFilterLabel(QStringLiteral("&Kunde"), QStringLiteral("lbFilterClient"), cbFilterClient, this);

    tbVisibility = new TqvKLToolbarVisibility(this);
    tbVisibility->setObjectName(QStringLiteral("tbVisibilityProjects"));
    tbVisibility->SetSettingsGUID(kProjectAssignProjectsSettingsGuid);
    tbVisibility->SetShowButtons({kltbWorkgroup, kltbAll, kltbInChargeOfProject, kltbInChargeOfWorkgroup});
    tbVisibility->SetObjectType(klotProject);

    grid->addWidget(lbFilterProjektTyp, 0, 0);
    grid->addWidget(cbFilterProjektTyp, 0, 1);
    grid->addWidget(lbFilterStatus, 0, 2);
    grid->addWidget(cbFilterStatus, 0, 3);
    grid->addWidget(chkbxTeam, 0, 4);
    grid->addWidget(lbFilterProjectname, 1, 0);
    grid->addWidget(edFilterProjectname, 1, 1);
    grid->addWidget(lbFilterDisplayMode, 1, 2);
    grid->addWidget(cbFilterDisplayMode, 1, 3);
    grid->addWidget(lbFilterClient, 2, 0);
    grid->addWidget(cbFilterClient, 2, 1);
    // The toolbar spans columns 2 to 4 of the last row, below the state box, the assignment box
    // and the team check box.
    grid->addWidget(tbVisibility, 2, 2, 1, 3, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    connect(cbFilterProjektTyp, &TqvKLSQLComboBoxCustom::OnChange, this, [this] { Read(); });
    // QComboBox::activated and QCheckBox::clicked come from the user's actions only, not from
    // setCurrentIndex or setChecked. Filling these controls from code therefore starts no read,
    // even without NoEvents.
    connect(cbFilterStatus, &QComboBox::activated, this, [this] { Read(); });
    connect(cbFilterDisplayMode, &QComboBox::activated, this, [this] { Read(); });
    connect(chkbxTeam, &QCheckBox::clicked, this, [this] { Read(); });
    edFilterProjectname->OnButtonClick = [this](QObject *) { Read(); };
    cbFilterClient->OnSelectionChanged = [this](QObject *) { Read(); };
    tbVisibility->OnButtonClick = [this](QObject *) { Read(); };
    // Comes last because SetHost shows and hides controls, so they must all have been created.
    SetHost(host);
}

// Changes visibility and the stored host only; it starts no read. It may be called again at any
// time, as the workgroup list does before each of its reads, and ApplyToList then follows the new
// host.
void TKLProjectAssignFilterPanel::SetHost(TProjectAssignPanelHost host)
{
    m_host = host;
    chkbxTeam->setVisible(host == klpaphEmployee);
    const bool assignmentFilter = host != klpaphWorkgroupSingle;
    lbFilterDisplayMode->setVisible(assignmentFilter);
    cbFilterDisplayMode->setVisible(assignmentFilter);
    if (assignmentFilter)
        tbVisibility->CheckIsVisible(true);
    else
        tbVisibility->setVisible(false);
}

// Filling the boxes is put off until the first Read or ReadSettings, so creating the panel alone
// doesn't open the project types. Later calls return at once unless forced.
void TKLProjectAssignFilterPanel::Open(bool force)
{
    if (m_opened && !force)
        return;
    m_opened = true;
    // The old value is put back at the end instead of false: ReadSettings calls this with NoEvents
    // already set and needs it to stay set for its own changes.
    const bool saved = NoEvents;
    NoEvents = true;
    // The chosen type is remembered by its key and set again after the box was opened, so a forced
    // reopening keeps the user's choice.
    const QString type = cbFilterProjektTyp->GUID_Nr();
    cbFilterProjektTyp->Open();
    cbFilterProjektTyp->SetGUID_Nr(type);
    KLProjectStatusFilterReadToCombobox(cbFilterStatus);
    // a box without a choice lists all states
    if (cbFilterStatus->currentIndex() < 0)
        cbFilterStatus->setCurrentIndex(cbFilterStatus->findData(int(klpsFilterAll)));
    NoEvents = saved;
}

// Takes a snapshot of the controls without changing them. ApplyToList and WriteSettings both start
// from it, so the list and the stored settings see the same choices.
TProjectAssignPanelValues TKLProjectAssignFilterPanel::Values() const
{
    TProjectAssignPanelValues v;
    v.projecttype_nr = cbFilterProjektTyp->GUID_Nr();
    // Without a current entry currentData is an invalid QVariant, and the state becomes 0. That is
    // the case before Open has filled the box.
    const QVariant state = cbFilterStatus->currentData();
    v.status = state.isValid() ? state.toInt() : 0;
    v.teamOnly = chkbxTeam->isChecked();
    v.searchText = KLRemoveSearchForbiddenChars(edFilterProjectname->Searchtext());
    v.displayMode = cbFilterDisplayMode->currentIndex();
    v.client_nr = cbFilterClient->client_nr();
    v.visibility = tbVisibility->VisibilityMode();
    return v;
}

// Does not read. The list is held by a QPointer, so once it is destroyed the pointer is null and
// the call has no effect.
void TKLProjectAssignFilterPanel::ApplyToList()
{
    if (!m_list)
        return;
    const TProjectAssignListFilters filters = ProjectAssignPanelFilters(Values(), m_host);
    ProjectAssignApplyFilters(filters, m_list->View, m_list->FilterMode);
    // With the single-workgroup host the toolbar is hidden, so its mode is not passed on and the
    // list keeps the one it has.
    if (m_host != klpaphWorkgroupSingle)
        m_list->SetVisibilitymode(filters.Visibilitymode);
}

void TKLProjectAssignFilterPanel::Read()
{
    if (NoEvents || !m_list)
        return;
    Open();
    // Must run before ApplyToList: the handler may call SetHost, and both the mapping of the
    // values and the visibility mode depend on the host.
    if (OnBeforeRead)
        OnBeforeRead();
    ApplyToList();
    m_list->Read();
}

void TKLProjectAssignFilterPanel::ReadSettings(const QString &section)
{
    const bool saved = NoEvents;
    NoEvents = true;
    // The boxes must have their entries before the stored values are looked up. In an empty state
    // box findData would give -1, and the stored choice would be lost.
    Open();
    cbFilterProjektTyp->SetGUID_Nr(
        KLReadUserParam(section, QStringLiteral("projecttyp"), TVariant::fromUnicodeString(QString())).toString());
    const int state = KLReadUserParam(section, QStringLiteral("projectstatus"), TVariant::fromInteger(0)).toInt();
    cbFilterStatus->setCurrentIndex(cbFilterStatus->findData(state));
    const int mode = KLReadUserParam(section, QStringLiteral("displaymode"), TVariant::fromInteger(1)).toInt();
    // A stored index outside the box falls back to 1, the default of a new panel. With three
    // entries 2 is taken as it is, while 3 or -1 becomes 1.
    cbFilterDisplayMode->setCurrentIndex(mode >= 0 && mode < cbFilterDisplayMode->count() ? mode : 1);
    cbFilterClient->setClient_nr(
        KLReadUserParam(section, QStringLiteral("cbFilterClient"), TVariant::fromUnicodeString(QString())).toString());
    edFilterProjectname->SetSearchtext(
        KLReadUserParam(section, QStringLiteral("edFilterProjectname"), TVariant::fromUnicodeString(QString())).toString());
    // "&Nur Team" belongs to the employee dialog; the workgroup dialog lists team projects only
    if (m_host == klpaphEmployee)
        chkbxTeam->setChecked(
            KLReadUserParam(section, QStringLiteral("chkbxTeam"), TVariant::fromBoolean(false)).toBool());
    // No read follows the restored values; the caller starts one when the host is ready.
    NoEvents = saved;
}

void TKLProjectAssignFilterPanel::WriteSettings(const QString &section) const
{
    const TProjectAssignPanelValues v = Values();
    KLWriteUserParam(section, QStringLiteral("projecttyp"), TVariant::fromUnicodeString(v.projecttype_nr));
    KLWriteUserParam(section, QStringLiteral("projectstatus"), TVariant::fromInteger(v.status));
    KLWriteUserParam(section, QStringLiteral("displaymode"), TVariant::fromInteger(v.displayMode));
    KLWriteUserParam(section, QStringLiteral("cbFilterClient"), TVariant::fromUnicodeString(v.client_nr));
    // The text is stored as typed, not as v.searchText, from which the forbidden characters were
    // removed. The user thus finds the same input again.
    KLWriteUserParam(section, QStringLiteral("edFilterProjectname"),
                     TVariant::fromUnicodeString(edFilterProjectname->Searchtext()));
    // Under the other hosts the check box is hidden, so its value is neither written nor read
    // back.
    if (m_host == klpaphEmployee)
        KLWriteUserParam(section, QStringLiteral("chkbxTeam"), TVariant::fromBoolean(v.teamOnly));
}

} // namespace kl
