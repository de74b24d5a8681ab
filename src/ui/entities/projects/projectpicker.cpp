// The project picker dialog over the project list.
#include "projectpicker.h"

#include "projectstree.h"

#include "guidkeys.h"
#include "kl_formplacement.h"
#include "kl_pickclient.h"
#include "kl_pickuser.h"
#include "kl_searchpicker.h"
#include "kl_sqlcombobox.h"
#include "kl_toolbarvisibility.h"
#include "klcurrentuser.h"
#include "klformpositions.h"
#include "klitemchanged.h"
#include "projectops.h"
#include "rights.h"
#include "states.h"
#include "sysconfiguration.h"
#include "usernames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>

namespace kl {

// Builds the widgets and wires their events; the opener's values follow in Preset and the filter
// values in FirstRead. The filter callbacks all lead to ReadList, which does nothing while
// NoEvents is set.
TFrmQVKLPickerProject::TFrmQVKLPickerProject(QWidget *owner) : TFrmQVKLPickerBase(owner, klpdProject)
{
    m_okAndHelpKeys = true;
    resize(width(), 500);
    setWindowTitle(KLAppendUserWorkgroups(QStringLiteral("Auswahl")));

    cbFilterClient = AddClientFilterRow(&lbFilterClient, [this] { ReadList(); });
    cbFilterClient->SetEmptyText(QStringLiteral("Suchen"));

    cbFilterUser = new TKLPickUser(paContainer);
    cbFilterUser->setObjectName(QStringLiteral("cbFilterUser"));
    cbFilterUser->SetEmptyText(QStringLiteral("Suchen"));
    lbFilterUser = AddFilterRow(QStringLiteral("&Mitarbeiter"), cbFilterUser);
    lbFilterUser->setObjectName(QStringLiteral("lbFilterUser"));
    cbFilterUser->OnSelectionChanged = [this](QObject *) { ReadList(); };

    paFilter = new QWidget(paContainer);
    paFilter->setObjectName(QStringLiteral("paFilter"));
    auto *filters = new QHBoxLayout(paFilter);
    filters->setContentsMargins(0, 0, 0, 0);
    cbFilterProjektTyp = new TqvKLSQLComboBox(paFilter);
    cbFilterProjektTyp->setObjectName(QStringLiteral("cbFilterProjektTyp"));
    // Only the statement is given here; FirstRead opens the combo box and then selects the stored
    // type, which needs the entries to be there.
    cbFilterProjektTyp->SetSQL(KLProjectPickerTypeComboSQL());
    cbFilterProjektTyp->SetDisplayFieldname(QStringLiteral("typename"));
    cbFilterProjektTyp->SetKeyFieldname(QStringLiteral("projecttype_nr"));
    cbFilterProjektTyp->SetEmptyText(QStringLiteral("< Alle >"));
    auto *lbTyp = new QLabel(QStringLiteral("&Projekttyp"), paFilter);
    lbTyp->setObjectName(QStringLiteral("lbFilterProjektTyp"));
    lbTyp->setBuddy(cbFilterProjektTyp);
    cbFilterStatus = new QComboBox(paFilter);
    cbFilterStatus->setObjectName(QStringLiteral("cbFilterStatus"));
    auto *lbStatus = new QLabel(QStringLiteral("&Status"), paFilter);
    lbStatus->setObjectName(QStringLiteral("lbFilterStatus"));
    lbStatus->setBuddy(cbFilterStatus);
    chkTeam = new QCheckBox(QStringLiteral("&Team"), paFilter);
    chkTeam->setObjectName(QStringLiteral("chkTeam"));
    chkTeam->setToolTip(QStringLiteral("Nur Teamprojekte anzeigen"));
    filters->addWidget(lbTyp);
    filters->addWidget(cbFilterProjektTyp, 1);
    filters->addWidget(lbStatus);
    filters->addWidget(cbFilterStatus, 1);
    filters->addWidget(chkTeam);
    AddFilterWidget(paFilter);
    // QComboBox::activated and QCheckBox::clicked come from the user's actions, not from
    // setCurrentIndex or setChecked, so presetting the state and team filters does not arrive
    // here. NoEvents covers the controls whose own signals or callbacks may also answer a change
    // made by code.
    connect(cbFilterProjektTyp, &TqvKLSQLComboBoxCustom::OnChange, this, [this] { FilterChanged(); });
    connect(cbFilterStatus, &QComboBox::activated, this, [this] { FilterChanged(); });
    connect(chkTeam, &QCheckBox::clicked, this, [this] { FilterChanged(); });

    // Unlike the other filters in this dialog's lower row, a change of visibility leaves the
    // search text unselected, as it does not go through FilterChanged.
    tbVisibility = AddVisibilityBar(QString::fromUtf16(KLProjectPickerVisibilitySettings), klotProject, [this] {
        ReadList();
        AfterSelection();
    });

    vtvProjects = new TqvKLTreeProjects(paContainer);
    vtvProjects->setObjectName(QStringLiteral("vtvProjects"));
    vtvProjects->SetObjectname(QStringLiteral("Projekte"));
    vtvProjects->SetReadOnly(true);
    vtvProjects->SetDisplayDataWithoutMaster(true);
    vtvProjects->setSelectionMode(QAbstractItemView::SingleSelection);
    // Options() hands out a copy, so the changes below count only once SetOptions writes them
    // back.
    TqvKLTreeOptions options = vtvProjects->Options();
    for (TqvKLTreeOption o :
         {klopCreateHeaderPopupmenu, klopCreatePopupmenu, klopCreatePopupmenuToolbarConfig, klopCreateToolbar,
          klopUseContextPopupmenu, klopActionDisabledNew, klopActionDisabledEdit, klopActionDisabledDelete,
          klopActionDisabledPrint, klopActionDisabledExport, klopDisableEditOnKeyPress, klopAlternatingColors,
          klopCanBlinkIcon})
        options.include(o);
    // TqvKLTreeProjects::ReadUserparams looks at the tree's options when it decides whether to
    // create the preset views. The options therefore have to be in place before Preset calls
    // Initialize.
    options.exclude(klopCreatePresetConfigs);
    vtvProjects->SetOptions(options);
    SetUpTree(vtvProjects);

    edSearch->OnButtonClick = [this](QObject *) { FilterChanged(); };
}

// The filter widgets are child objects, deleted by the Qt base class after this body has run, so
// their values can still be read here. The filters are stored however the dialog was closed, with
// OK or without. A dialog that was constructed but never got through FirstRead must not write, or
// its empty controls would replace the stored filters.
TFrmQVKLPickerProject::~TFrmQVKLPickerProject()
{
    // Only filters the dialog has shown are the user's.
    if (m_filtersShown && KLProjectPickerStoresFilters(myDisplayOptions))
        KLWriteProjectPickerSettings({cbFilterProjektTyp->GUID_Nr(), StateFilterValue(), chkTeam->isChecked()});
}

// Has to run before FirstRead, which takes the user, the client and the display options from the
// members set here.
void TFrmQVKLPickerProject::Preset(const TKLProjectPickerArgs &args)
{
    const TKLProjectPickerHeader header = KLProjectPickerHeader(args.displayOptions, args.title, args.text);
    SetHeader(header.title, header.text);
    myproject_nr = args.project_nr;
    myuser_nr = args.user_nr;
    myclient_nr = args.client_nr;
    myfiltersql = args.filterSQL;
    myDisplayOptions = args.displayOptions;

    const TKLProjectPickerList list = KLProjectPickerList(myDisplayOptions);
    // The order matters: ReadUserparams checks the tree GUID during initialisation, and
    // SetColumnsAvailable rebuilds the header using the extended options, so both are set before
    // the step that reads them.
    vtvProjects->SetTreeGUID(list.treeGuid);
    vtvProjects->SetOptionsExt(list.options);
    vtvProjects->View.Displaymode = list.displaymode;
    vtvProjects->SetColumnsAvailable(list.columns);
    vtvProjects->Initialize(0);
    // The sort comes after Initialize because building the header puts the sort on the first
    // visible column. A negative sortColumn keeps whatever sort the initialisation has left.
    if (list.sortColumn >= 0) {
        vtvProjects->SetSortColumn(list.sortColumn);
        vtvProjects->SetSortDirection(list.sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    }

    // Setting the search text must not start a read: the filters are still unfilled until
    // FirstRead, which does the first read itself.
    NoEvents = true;
    if (!args.searchText.isEmpty())
        edSearch->SetSearchtext(args.searchText);
    NoEvents = false;
}

// The client is the one the opener passed in, even if the user has since picked another in the
// client filter. The project comes from the focused row and not from myproject_nr, because
// ReadList may keep a key there that the list no longer shows.
void TFrmQVKLPickerProject::TakeResult(TKLProjectPickerArgs &args) const
{
    args.client_nr = myclient_nr;
    args.user_nr = cbFilterUser->user_nr();
    args.project_nr = KLProjectPickerFocusedProject(vtvProjects->TreeState().focused);
}

TqvKLCustomTree *TFrmQVKLPickerProject::Tree() const { return vtvProjects; }

int TFrmQVKLPickerProject::CountedRows() const { return vtvProjects->TotalProjectCount; }

QString TFrmQVKLPickerProject::CountText(int count) const { return KLProjectPickerCountText(count); }

QString TFrmQVKLPickerProject::HelpPage() const { return KLProjectPickerHelpPage(myDisplayOptions); }

// The rule gets both the number of selected projects and the focused row, as what counts as a
// choice depends on the display options.
bool TFrmQVKLPickerProject::ChoiceMade() const
{
    const TKLProjectsTreeState state = vtvProjects->TreeState();
    return KLProjectPickerOkEnabled(myDisplayOptions, state.selectedProjectCount, state.focused);
}

// A set FactsProvider replaces all the facts, including the keys and options of this dialog, so it
// has to fill the whole structure.
TKLProjectPickerFacts TFrmQVKLPickerProject::CurrentFacts() const
{
    if (FactsProvider)
        return FactsProvider();
    TKLProjectPickerFacts f;
    f.options = myDisplayOptions;
    f.user_nr = myuser_nr;
    f.client_nr = myclient_nr;
    f.currentUser_nr = KLCurrentUserNr();
    f.multiUser = !KLIsSingleUser();
    // Without a system configuration both module facts are false, as if the modules were switched
    // off.
    const TSysConfiguration *sys = KLSysConfiguration();
    f.clientsModule = sys && sys->ModuleActiveClients;
    f.useProjectAssignments = sys && sys->UseProjectAssignments;
    f.mayShowClients = KLHasRight(QString::fromUtf16(KLRightShowClients));
    // One of the three rights is enough.
    f.mayCreateProjects = KLHasAnyRight({QString::fromUtf16(KLRightNewProject1), QString::fromUtf16(KLRightNewProject2),
                                         QString::fromUtf16(KLRightNewProject3)});
    return f;
}

// Each entry carries its state as item data. The other two state methods go by that data and never
// by the row, so the order of the entries can change without affecting stored filters.
void TFrmQVKLPickerProject::FillStateFilter()
{
    cbFilterStatus->clear();
    for (int state : KLProjectStatusFilterStates())
        cbFilterStatus->addItem(KLGetProjectstateFilterText(state), state);
}

// With no current entry, for instance before FillStateFilter has run, currentData() is invalid and
// the filter counts as klpsFilterAll.
int TFrmQVKLPickerProject::StateFilterValue() const
{
    const QVariant value = cbFilterStatus->currentData();
    return value.isValid() ? value.toInt() : int(klpsFilterAll);
}

// A stored state that is no longer offered falls back to the entry for klpsFilterAll. If that is
// missing too, findData gives -1, the box shows no entry, and StateFilterValue still answers
// klpsFilterAll.
void TFrmQVKLPickerProject::SelectStateFilterValue(int state)
{
    const int index = cbFilterStatus->findData(state);
    cbFilterStatus->setCurrentIndex(index >= 0 ? index : cbFilterStatus->findData(int(klpsFilterAll)));
}

// Sets up the filters from the facts, the opener's values and the stored settings, then reads the
// list once.
void TFrmQVKLPickerProject::FirstRead()
{
    setWindowTitle(KLAppendUserWorkgroups(QStringLiteral("Auswahl")));
    m_controls = KLProjectPickerControls(CurrentFacts());
    ShowNewButton(KLPickerNewButtonVisible(m_controls.newAllowed, KLPickerRunningProgram()));

    // Held until all filters are set; otherwise each one could start a read with the others still
    // unset.
    NoEvents = true;
    cbFilterProjektTyp->Open();
    FillStateFilter();
    // The user is set even when the filter is hidden or disabled, because BeforeRead takes the
    // value from the control regardless. The same holds for the client below.
    cbFilterUser->setUser_nr(myuser_nr);
    cbFilterUser->setVisible(m_controls.userFilterShown);
    lbFilterUser->setVisible(m_controls.userFilterShown);
    cbFilterUser->setEnabled(m_controls.userFilterEnabled);
    lbFilterUser->setEnabled(m_controls.userFilterEnabled);
    cbFilterClient->setVisible(m_controls.clientFilterShown);
    lbFilterClient->setVisible(m_controls.clientFilterShown);
    cbFilterClient->setClient_nr(myclient_nr);
    cbFilterClient->setEnabled(m_controls.clientFilterEnabled);
    lbFilterClient->setEnabled(m_controls.clientFilterEnabled);
    chkTeam->setVisible(m_controls.teamShown);
    // ShowButtons() gives a copy too, so the reduced set is written back.
    if (!m_controls.visibilityOwnButton) {
        TqvKLShowVisibilityButtons buttons = tbVisibility->ShowButtons();
        buttons.remove(kltbOwn);
        tbVisibility->SetShowButtons(buttons);
    }
    // The stored filters pass through the rule for the display options, which decides what this
    // kind of dialog starts with.
    const TKLProjectPickerSettings settings =
        KLProjectPickerStartFilters(myDisplayOptions, KLReadProjectPickerSettings());
    cbFilterProjektTyp->SetGUID_Nr(settings.projecttype_nr);
    chkTeam->setChecked(settings.team);
    SelectStateFilterValue(settings.state);
    // From here on the controls hold real values, so the destructor may store them.
    m_filtersShown = true;
    // Must be cleared before ReadList below, which would otherwise return without reading.
    NoEvents = false;

    edSearch->setFocus();
    ReadList();
}

// Copies the controls into the tree's view settings. The user key follows the filter, while
// myclient_nr is left alone so that TakeResult can return the client as passed in.
void TFrmQVKLPickerProject::BeforeRead()
{
    myuser_nr = cbFilterUser->user_nr();
    const TqvKLVisibilityMode visibility = tbVisibility->VisibilityMode();
    // The tree needs the mode itself: its StatementFilter overwrites the mode in View with the
    // tree's own, so setting it through the filters alone would have no effect on the statement.
    vtvProjects->SetVisibilitymode(visibility);
    TKLProjectPickerFilters in;
    in.visibility = visibility;
    in.user_nr = myuser_nr;
    in.client_nr = cbFilterClient->client_nr();
    in.searchText = KLRemoveSearchForbiddenChars(edSearch->Searchtext());
    in.projecttype_nr = cbFilterProjektTyp->GUID_Nr();
    in.state = StateFilterValue();
    in.teamOnly = chkTeam->isChecked();
    in.filterSQL = myfiltersql;
    KLApplyProjectPickerFilters(vtvProjects->View, in);
}

// Applies the filters, reads, and brings the chosen key, the count and the OK button up to date.
void TFrmQVKLPickerProject::ReadList()
{
    if (NoEvents)
        return;
    // The filters go to the list here as well as in its before-read event:
    // the list builds its statement from them.
    BeforeRead();
    const QString keep = myproject_nr;
    NoEvents = true;   // the read's own selection is no choice of the user
    vtvProjects->Read(keep);
    NoEvents = false;
    // If no project has the focus after the read, the earlier key is kept. A project "A" that a
    // filter hides thus stays in myproject_nr and is handed to the next read, so it is not
    // forgotten when the filter is lifted.
    myproject_nr = KLProjectPickerFocusedProject(vtvProjects->TreeState().focused);
    if (myproject_nr.isEmpty())
        myproject_nr = keep;
    // Comes after NoEvents is cleared, since AfterSelection does nothing while it is set.
    AfterSelection();
}

// Selecting the search text lets the next typing replace it.
void TFrmQVKLPickerProject::FilterChanged()
{
    if (NoEvents)
        return;
    ReadList();
    edSearch->selectAll();
}

// Takes the focused project even when there is none, unlike ReadList, so a choice the user has
// given up is not brought back by the next read.
void TFrmQVKLPickerProject::SelectionChanged()
{
    if (NoEvents)
        return;
    myproject_nr = KLProjectPickerFocusedProject(vtvProjects->TreeState().focused);
    AfterSelection();
}

// Common end of a read and of a selection by the user; both change what the OK button depends on.
void TFrmQVKLPickerProject::AfterSelection()
{
    if (NoEvents)
        return;
    tbVisibility->CheckIsVisible(true);
    UpdateCountAndOk();
}

// Passes on the client now in the filter, not the one the dialog was opened with.
void TFrmQVKLPickerProject::NewClicked()
{
    // The new-project dialog belongs to the main window and the other lists:
    // this picker's own list is the sender, so it does not answer itself.
    KLItemChanged(klitProject, klicsOpenDialogNew, QString(), cbFilterClient->client_nr(), vtvProjects);
}

// Forms that KLTodoPickerTakesOwner turns down by class name are dropped, and the dialog then runs
// without an owner. The args are both input and result.
bool KLShowProjectPickerDialog(TKLProjectPickerArgs &args)
{
    QWidget *owner = KLPickerOwnerForm(args.owner);
    if (owner && !KLTodoPickerTakesOwner(KLFormClassName(owner)))
        owner = nullptr;
    return KLRunPickerDialog<TFrmQVKLPickerProject>(owner, args);
}

// The slot holds a plain function address, so registering again just sets the same value.
void KLRegisterProjectPicker()
{
    KLPickerDialogs().ShowProjectPicker = &KLShowProjectPickerDialog;
}

} // namespace kl
