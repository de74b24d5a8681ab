/*
 * Fills a tree with one root row per week model and, with wtoewmwShowDaymodels set, seven weekday
 * rows beneath each, and carries out the commands of its toolbar and menus. Read loads the day
 * models first, runs the read cycle, in which BuildSQL gives the query and AddNodeFromQuery makes
 * the rows, and then sorts. Each row keeps a TWTWeekListNode in its node, which drawing, sorting,
 * selection and commands get back through RecOf. Commands meet in ExecutePopupmenuCommand;
 * CommandState gathers rights, options and focus for the rules that enable or show them. Filter is
 * shared by the query, the menus, the toolbar captions and the stored user parameters.
 */
#include "wtweekmodellist.h"

#include "wtconfigkeys.h"
#include "guidkeys.h"
#include "kl_colors.h"
#include "kl_iconlists.h"
#include "kl_toolbuttons.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "kluserparams.h"
#include "wtlistshared.h"
#include "wtworkmodels.h"
#include "dbexec.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "klobject.h"
#include "wtdaymodeldialog.h"
#include "wtdefaultdata.h"
#include "wtemploymentcheck.h"
#include "wtrights.h"
#include "wtstampsui.h"
#include "wtweekmodeldialog.h"

#include <QMenu>
#include <QPainter>
#include <QToolBar>

namespace kl {

namespace {

// Week rows navy (bold with the weekday rows), weekday rows grey or silver
// where the week has the feature off; the week's total drawn after its name.
class TWTWeekDelegate : public TKLTreeDelegate {
public:
    explicit TWTWeekDelegate(TqvWTTreeWorkmodelWeeks *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        // The look comes from the row's record, not from the cell text. An index without such a
        // record gets the default look.
        const TWTWeekListNode *rec = TqvWTTreeWorkmodelWeeks::RecOf(m_tree->NodeOfIndex(index));
        if (!rec)
            return {};
        TKLCellLook look =
            WTCellLook(WTWeekListCellFont(*rec, index.column(), selected, m_tree->OptionsExt & wtoewmwShowDaymodels));
        // The total is only a drawn suffix, so the cell text stays what WTWeekRowText gave.
        // Weekday rows are left out because only the week's record has its totals summed.
        if (rec->Nodetype == ntwmwWeekmodel)
            look.suffix = WTFirstColumnSuffix(*m_tree, index, WTWeekStaticText(rec->TotalHours));
        return look;
    }

    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const TWTWeekListNode *rec = TqvWTTreeWorkmodelWeeks::RecOf(m_tree->NodeOfIndex(index));
        if (!rec)
            return std::nullopt;
        return WTWeekListHint(*rec);
    }

private:
    TqvWTTreeWorkmodelWeeks *m_tree;
};

} // namespace

TqvWTTreeWorkmodelWeeks::TqvWTTreeWorkmodelWeeks(QWidget *parent) : TqvWTCommandList(parent)
{
    SetTreeGUID(QStringLiteral("{5B7E2C41-93A6-4F0D-8E25-1C6A7D9B3F40}"));
    SetObjectname(QStringLiteral("Arbeitszeitmodelle"));
    SetDisplayDataWithoutMaster(true);
    SetRereadOnMasterChanged(false);
    SetOption(klopShowButtonRefresh, true);
    setItemDelegate(new TWTWeekDelegate(this));
    // open and close follow the rows' expansion
    connect(this, &QTreeView::expanded, this, [this] { DisplayStatus(); });
    connect(this, &QTreeView::collapsed, this, [this] { DisplayStatus(); });
    SetNodeImages(GetGuiIconList(false));
    // The dialogs are called through replaceable members, so the actions below test an opener for
    // being set before they call it. The two for new models take the key by non-const reference
    // and hand the created key back through it.
    NewWeekOpener = [](QWidget *o, QString &k) { return ShowWorkmodelWeekNew(o, k); };
    EditWeekOpener = [](QWidget *o, const QString &k) { return ShowWorkmodelWeekEdit(o, k); };
    NewDayOpener = [](QWidget *o, QString &k) { return ShowWorkmodelDayNew(o, k); };
    EditDayOpener = [](QWidget *o, const QString &k) { return ShowWorkmodelDayEdit(o, k); };
}

// The order of the entries fixes the column numbers that the delegate, the sort and the row texts
// work with, so a column moved or inserted here has to be followed there. The three Pause columns
// start hidden.
void TqvWTTreeWorkmodelWeeks::CreateHeader()
{
    TqvKLCustomTree::CreateHeader();
    const struct {
        const char *caption;
        int width, minwidth;
        bool visible;
    } columns[] = {{"Tag", 260, 80, true},        {"Kürzel", 60, 40, true},     {"Sollzeit", 60, 40, true},
                   {"Kurzarbeit", 80, 40, true},  {"Rahmenzeit", 80, 40, true}, {"Kernzeit", 80, 40, true},
                   {"Gleitzeit", 80, 40, true},   {"Flexipause", 80, 40, true}, {"Pause 1", 80, 80, false},
                   {"Pause 2", 80, 80, false},    {"Pause 3", 80, 80, false}};
    // The captions are plain char literals with umlauts, hence fromUtf8.
    for (const auto &c : columns)
        AddColumn(QString::fromUtf8(c.caption), c.width, c.minwidth, -1, c.visible);
    SetSortColumn(0);
}

// Seeds VisibleButtons with the commands that rights, read-only state and options allow at this
// moment. An entry already present is kept, so a choice made before the first call survives. A
// repeated call can add a command that has since become allowed, but it takes none out.
void TqvWTTreeWorkmodelWeeks::Initialize(int settingsid)
{
    const TWTWeekListCommandState s = CommandState();
    QList<int> tags = {pmcwmwRefresh, pmcwmwExpandAll, pmcwmwCollapseAll, pmcwmwFilterOpenPopupmenu,
                       pmcwmwFilterWeekmodelOpenPopupmenu, pmcwmwDuplicate};
    if (!s.readOnly) {
        if (s.rightCreate && !s.disabledNew)
            tags << pmcwmwNewWeekModel << pmcwmwNewDayModel;
        if (s.rightEdit && !s.disabledEdit)
            tags << pmcwmwEdit;
        if (s.rightDelete && !s.disabledDelete)
            tags << pmcwmwDelete;
    }
    if (s.rightView && !s.disabledPrint)
        tags << pmcwmwPrint;
    if (!s.disabledEdit)
        tags << pmcwmwRecreateWorkmodels;
    // the edit button starts hidden
    for (int tag : tags)
        if (!VisibleButtons.count(tag))
            VisibleButtons[tag] = tag != pmcwmwEdit;
    TqvKLCustomTree::Initialize(settingsid);
}

void TqvWTTreeWorkmodelWeeks::CreateToolbar()
{
    TqvKLCustomTree::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    const auto click = [this](QObject *sender) { ToolbuttonClick(sender); };
    // Refills the drop-down through ClearMenu whenever the handler runs, so the check marks show
    // the current Filter and not the one from when the toolbar was built.
    const auto popup = [this](QObject *sender) {
        if (auto *menu = qobject_cast<QMenu *>(sender))
            ClearMenu(menu);
    };
    if (HasOption(klopShowButtonHelp)) {
        KLAddToolbutton(tb, QStringLiteral("Hilfe"), kWTWeekListHelpTag, 94, QStringLiteral("Hilfe aufrufen"), true,
                        click);
        KLAddToolbarSeparator(tb, QStringLiteral("sepHelp"), true);
    }
    KLCreateToolbutton(tb, QStringLiteral("Arbeitszeitmodell"), pmcwmwFilterWeekmodelOpenPopupmenu, 169,
                       QStringLiteral("Arbeitszeitmodell filtern"), true, click, tbsDropDown, popup, nullptr, true,
                       true);
    KLCreateToolbutton(tb, QStringLiteral("Anzeigefilter"), pmcwmwFilterOpenPopupmenu, 35,
                       QStringLiteral("Modelle filtern"), OptionsExt & wtoewmwShowDaymodels, click, tbsDropDown,
                       popup, nullptr, true, true);
    KLAddToolbarSeparator(tb, QStringLiteral("sepFilter"), true);
    // Collapse, expand and their separator are created switched off; whether they show depends on
    // the rows, which DisplayStatus evaluates.
    KLAddToolbutton(tb, QStringLiteral("Zu"), pmcwmwCollapseAll, 66, QStringLiteral("Alles zuklappen"), false, click);
    KLAddToolbutton(tb, QStringLiteral("Auf"), pmcwmwExpandAll, 67, QStringLiteral("Alles aufklappen"), false, click);
    KLAddToolbarSeparator(tb, QStringLiteral("sepCollapse"), false);
    if (HasOption(klopShowButtonRefresh)) {
        KLAddToolbutton(tb, QStringLiteral("Aktualisieren"), pmcwmwRefresh, 186, QStringLiteral("Aktualisieren"),
                        true, click);
        KLAddToolbarSeparator(tb, QStringLiteral("sepRefresh"), true);
    }
    if (!HasOption(klopActionDisabledPrint))
        KLAddToolbutton(tb, QStringLiteral("Liste drucken"), pmcwmwPrint, 3, QStringLiteral("Drucken"), true, click);
    KLAddToolbutton(tb, QStringLiteral("Bearbeiten"), pmcwmwEdit, 2, QStringLiteral("Bearbeiten"), false, click);
    KLAddToolbutton(tb, QStringLiteral("Löschen"), pmcwmwDelete, 1, QStringLiteral("Löschen"), true, click);
    KLAddToolbutton(tb, QStringLiteral("Neues Modell"), pmcwmwNewWeekModel, 0, QStringLiteral("Neues Modell"), true,
                    click);
    // Has an effect only if the tree is already initialized, as DisplayStatus returns early before
    // that.
    DisplayStatus();
}

// Brings the toolbar in line with focus, rights, rows and Filter. It is run again after a command,
// and when a row opens or closes, because the state includes whether anything is expanded.
void TqvWTTreeWorkmodelWeeks::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    QToolBar *tb = Toolbar();
    if (!tb || !IsInitialized() || KLToolbarButtons(tb).empty())
        return;
    // One snapshot serves all the checks below, so the buttons are judged by the same state.
    const TWTWeekListCommandState s = CommandState();
    WTEnableCommandButtons(tb, [&](int c) { return WTWeekListCheckEnabled(s, c); }, pmcwmwRecreateWorkmodels);
    if (TToolbuttonExtended *f = GetToolbuttonByTag(tb, pmcwmwFilterOpenPopupmenu)) {
        // Image 35 is the one CreateToolbar gave the button; 124 shows that the list is narrowed
        // to active or inactive models.
        f->ImageIndex = Filter.state == wtfswmwAll ? 35 : 124;
        // The caption function belongs to the day list, so the state is cast by number. Both
        // filter enums must keep the same order of values, or the caption would name the wrong
        // filter.
        f->setText(WTDayFilterCaption(TqvWTTreeWorkmodelDaysFilterState(int(Filter.state))));
    }
    if (TToolbuttonExtended *m = GetToolbuttonByTag(tb, pmcwmwFilterWeekmodelOpenPopupmenu)) {
        const QString caption = WTWeekModelFilterCaption(
            Filter.workmodelweek_nr, [](const QString &key) { return GetWorkmodelWeekName(key, true); });
        m->setText(caption);
        // The tooltip repeats the model's name because the toolbar may be shown without captions.
        m->setToolTip(caption);
    }
    for (int tag : {int(pmcwmwFilterOpenPopupmenu), int(pmcwmwCollapseAll), int(pmcwmwExpandAll),
                    int(pmcwmwNewWeekModel), int(pmcwmwEdit), int(pmcwmwDelete), int(pmcwmwPrint)})
        SetToolbuttonVisibleByTag(tb, tag, WTWeekListCheckVisible(s, tag));
    // Separators come after the buttons, since whether one is needed depends on which of its
    // buttons are visible.
    SetSeparatorVisibleForTags(tb, QStringLiteral("sepCollapse"), {pmcwmwCollapseAll, pmcwmwExpandAll});
    TidyToolbarSeparators(tb);
    // Comes last, so what it sets stands over the visibility the rules gave above.
    ApplyVisibleButtons();
}

// Refills the lookup that AddWeekdayNodes uses. Clearing first keeps day models from an earlier
// read out, and with the option off the lookup stays empty because no weekday rows are built.
void TqvWTTreeWorkmodelWeeks::ReadDaymodels()
{
    m_daymodels.clear();
    if (OptionsExt & wtoewmwShowDaymodels)
        m_daymodels = WTReadWeekListDaymodels();
}

bool TqvWTTreeWorkmodelWeeks::Read(const QString &Guid_Nr)
{
    // Has to come before the read cycle: the weekday rows are built while the weeks are read, and
    // with an old or empty lookup they would show outdated day models or none.
    ReadDaymodels();
    if (!IsInitialized())
        Initialize();
    // The result is held back so that the rows are sorted before it is returned.
    const bool read = RunReadCycle(Guid_Nr);
    // the base sorts by the cells' texts, which would put the weekdays out of order
    SortRows();
    return read;
}

void TqvWTTreeWorkmodelWeeks::SortRows()
{
    const int column = SortColumn();
    const bool ascending = SortDirection() == Qt::AscendingOrder;
    // The direction goes both to the level sorter and to the comparison, so a change in how one of
    // them uses it must take the other into account.
    WTSortTreeLevels(*this, ascending, [column, ascending](const TVirtualNode *a, const TVirtualNode *b) {
        const TWTWeekListNode *ra = RecOf(a);
        const TWTWeekListNode *rb = RecOf(b);
        // A row without a record compares as equal to any other.
        return ra && rb ? WTWeekListCompare(*ra, *rb, column, ascending) : 0;
    });
}

void TqvWTTreeWorkmodelWeeks::HeaderClick(int column)
{
    // The base goes first, because SortRows takes column and direction from the tree and then
    // replaces the base's order by text with its own.
    TqvKLCustomTree::HeaderClick(column);
    SortRows();
}

// Returns the text and leaves the matching values in SQL_params; the two belong together and must
// come from the same call. A changed Filter therefore shows only after the next read.
QString TqvWTTreeWorkmodelWeeks::BuildSQL()
{
    TWTSqlWithValues sql = BuildWorkmodelWeeksSQL(Filter);
    SQL_params = sql.values;
    return sql.sql;
}

PVirtualNode TqvWTTreeWorkmodelWeeks::AddNodeFromQuery(TKLADQuery &query)
{
    TWTWeekListNode rec;
    KLFillRecordFromRow(&query, rec.week);
    PVirtualNode node = AddNode(nullptr, rec.week.workmodelweek_nr, ntwmwWeekmodel, {WTWeekRowText(rec.week)});
    SetNodeImageIndex(node, 0, 331);
    if (OptionsExt & wtoewmwShowDaymodels) {
        // The weekday rows must exist before the sum, which reads the hours from their records.
        // Five days of 8 hours and two of 0 give a total of 40. With the option off there is no
        // sum and the totals keep their initial value.
        AddWeekdayNodes(node, rec.week);
        for (const auto &child : node->children) {
            // The reference form of any_cast throws if the child holds another type, so
            // AddWeekdayNodes has to store a TWTWeekListNode in each row it adds.
            const auto &day = std::any_cast<const TWTWeekListNode &>(child->data);
            rec.TotalHours += day.day.hoursday;
            rec.ShortWorkTotalHours += day.day.shortworkhoursday;
        }
    }
    // The node gets a copy, so the record is stored only once the totals are complete; later
    // changes to rec would not reach the row.
    node->data = rec;
    return node;
}

void TqvWTTreeWorkmodelWeeks::AddWeekdayNodes(PVirtualNode weekNode, const TWTWorkmodelWeekData &week)
{
    const TWTWeekDayKeys keys = WTWeekDayKeys(week);
    // Seven rows are added for each week, also for weekdays whose day model is not found.
    for (int weekday = 0; weekday < 7; ++weekday) {
        TWTWeekListNode rec;
        rec.Nodetype = ntwmwDaymodel;
        rec.week = week;
        rec.wmd_weekday = weekday;
        // The lookup is case-sensitive, so the key is upper-cased here and the entries in
        // m_daymodels must be keyed in upper case too.
        const auto found = m_daymodels.constFind(keys[size_t(weekday)].toUpper());
        rec.dayFound = found != m_daymodels.constEnd();
        if (rec.dayFound)
            rec.day = *found;
        // Weekday rows carry the key of their week, not of their day model. A search by that key
        // can thus meet the week row and its seven weekday rows; FindByWorkmodelWeekNrAndWeekDay
        // tells them apart.
        PVirtualNode node = AddNode(weekNode, week.workmodelweek_nr, ntwmwDaymodel,
                                    WTWeekdayRowTexts(week, weekday, rec.dayFound ? &rec.day : nullptr));
        node->data = rec;
    }
}

// The pointer form of any_cast gives null for a node that holds no record or another type, without
// throwing. The result points into the node, so it must not be kept across a Read or a deletion of
// the row.
const TWTWeekListNode *TqvWTTreeWorkmodelWeeks::RecOf(const TVirtualNode *node)
{
    return node ? std::any_cast<TWTWeekListNode>(&node->data) : nullptr;
}

// Goes by the focused row, not by the whole selection; only assigning a day model looks at all the
// selected rows.
const TWTWeekListNode *TqvWTTreeWorkmodelWeeks::SelectedData() const
{
    return RecOf(FocusedNode());
}

// On a weekday row this is the key of the week it belongs to; without a focused row it is empty.
QString TqvWTTreeWorkmodelWeeks::SelectedWorkmodelweek_Nr() const
{
    const TWTWeekListNode *rec = SelectedData();
    return rec ? rec->week.workmodelweek_nr : QString();
}

// Gives 0 to 6 on a weekday row and -1 on a week row or without focus, so callers test for a value
// of at least 0.
int TqvWTTreeWorkmodelWeeks::SelectedWeekDay() const
{
    const TWTWeekListNode *rec = SelectedData();
    return rec && rec->Nodetype == ntwmwDaymodel ? rec->wmd_weekday : -1;
}

// Goes through all nodes with the week's key and passes over the week row. Null if the week is not
// listed or the weekday rows are switched off.
PVirtualNode TqvWTTreeWorkmodelWeeks::FindByWorkmodelWeekNrAndWeekDay(const QString &key, int weekday) const
{
    for (PVirtualNode node = FindNode(key); node; node = FindNode(key, node)) {
        const TWTWeekListNode *rec = RecOf(node);
        if (rec && rec->Nodetype == ntwmwDaymodel && rec->wmd_weekday == weekday)
            return node;
    }
    return nullptr;
}

TWTWeekListCommandState TqvWTTreeWorkmodelWeeks::CommandState() const
{
    TWTWeekListCommandState s;
    s.rightCreate = WTHasRight(kWTModelRightCreate);
    s.rightEdit = WTHasRight(kWTModelRightEdit);
    s.rightDelete = WTHasRight(kWTModelRightDelete);
    // The right to edit includes the right to view.
    s.rightView = s.rightEdit || WTHasRight(kWTModelRightView);
    s.readOnly = GetReadOnly();
    s.disabledNew = HasOption(klopActionDisabledNew);
    s.disabledEdit = HasOption(klopActionDisabledEdit);
    s.disabledDelete = HasOption(klopActionDisabledDelete);
    s.disabledPrint = HasOption(klopActionDisabledPrint);
    s.treeEnabled = isEnabled();
    s.showDaymodels = OptionsExt & wtoewmwShowDaymodels;
    const TWTWeekListNode *rec = SelectedData();
    s.focused = rec != nullptr;
    s.hasKey = rec && IsGUIDSet(rec->week.workmodelweek_nr);
    s.weekRow = rec && rec->Nodetype == ntwmwWeekmodel;
    s.weekdayRow = rec && rec->Nodetype == ntwmwDaymodel;
    s.read = true;
    s.empty = TotalCount() == 0;
    s.rootsHaveChildren = RootNodesHaveChildren();
    s.anyExpanded = AreNodesExpanded();
    return s;
}

bool TqvWTTreeWorkmodelWeeks::CheckEnabled(int command, const QString &) const
{
    return WTWeekListCheckEnabled(CommandState(), command);
}

bool TqvWTTreeWorkmodelWeeks::CheckVisible(int command, const QString &) const
{
    // A button can be hidden by the rules or by IsButtonAllowed; both have to agree before it
    // counts as visible.
    return WTWeekListCheckVisible(CommandState(), command) && IsButtonAllowed(command);
}

// The one place where toolbar and menu commands are carried out. The hook may take a command over
// first; otherwise it must be enabled, runs in the switch, and the settings, the rows and the
// toolbar are then brought up to date.
void TqvWTTreeWorkmodelWeeks::ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result,
                                                      const QString &data)
{
    const QString key = KeyOrFocused(guid_nr);
    if (OnBeforeExecuteCommand) {
        bool handled = false;
        QString k = key;
        // The hook gets a copy of the key, so changing it does not redirect the command. If it
        // reports the command as handled, nothing further happens here: no settings are written
        // and no signal is sent.
        OnBeforeExecuteCommand(this, command, k, handled);
        if (handled) {
            result.clear();
            return;
        }
    }
    if (!CheckEnabled(command))
        return;
    // Set by commands that leave the rereading to the end. The actions for new, edit and delete
    // update the tree themselves, so their cases leave it false.
    bool reread = false;
    QString rereadKey = key;
    switch (command) {
    case pmcwmwNewWeekModel: {
        QString created;
        ExecuteActionNew(created);
        break;
    }
    case pmcwmwNewDayModel: {
        if (!WTHasRight(kWTModelRightCreate) || HasOption(klopActionDisabledNew) || GetReadOnly())
            break;
        // Without a focused weekday row SelectedWeekDay gives -1, which becomes 0, the first
        // weekday.
        const int weekday = qMax(0, SelectedWeekDay());
        reread = WTNewDaymodelForWeekday(window(), NewDayOpener, SelectedWorkmodelweek_Nr(), weekday);
        break;
    }
    case pmcwmwEdit:
        ExecuteActionEdit(key);
        break;
    case pmcwmwDelete:
        ExecuteActionDelete(key);
        break;
    case pmcwmwRefresh:
        reread = true;
        break;
    case pmcwmwExpandAll:
        FullExpand();
        break;
    case pmcwmwCollapseAll:
        FullCollapse();
        break;
    case pmcwmwSetDaymodel: {
        // The selection may span several weeks, so each weekday is paired with the key of its own
        // week. Selected week rows are passed over.
        QList<QPair<QString, int>> weekdays;
        for (PVirtualNode node : SelectedNodes())
            if (const TWTWeekListNode *rec = RecOf(node); rec && rec->Nodetype == ntwmwDaymodel)
                weekdays << qMakePair(rec->week.workmodelweek_nr, rec->wmd_weekday);
        // With no weekday row in the selection, the focused one is used.
        if (weekdays.isEmpty() && SelectedWeekDay() >= 0)
            weekdays << qMakePair(key, SelectedWeekDay());
        WTAssignDaymodel(weekdays, data);
        reread = true;
        break;
    }
    case pmcwmwFilterShowAll:
    case pmcwmwFilterActiveOnly:
    case pmcwmwFilterInactiveOnly:
        // The state is the distance from the first filter command. The three command ids must
        // therefore follow each other without gaps, in the order of the states, and the first
        // state must be 0.
        Filter.state = TqvWTTreeWorkmodelWeeksFilterState(command - pmcwmwFilterShowAll);
        reread = true;
        break;
    case pmcwmwFilterWeekmodelAll:
        Filter.workmodelweek_nr.clear();
        reread = true;
        break;
    case pmcwmwFilterWeekmodelSet:
        Filter.workmodelweek_nr = data;
        if (!data.isEmpty()) {
            // Reads here and not through the flag, because ExpandFirstNode needs the new rows and
            // a later reread would replace them.
            Read(key);
            ExpandFirstNode();
        }
        break;
    case pmcwmwPrint:
        ExecuteActionPrint(key, data);
        break;
    case pmcwmwFilterOpenPopupmenu:
    case pmcwmwFilterWeekmodelOpenPopupmenu:
        if (TToolbuttonExtended *b = GetToolbuttonByTag(Toolbar(), command))
            b->showMenu();
        break;
    default:
        break;
    }
    // Written after the switch, so a filter changed by this command is stored with its new value.
    WriteUserparams(QString(), activeconfigid);
    if (reread) {
        // The weekday must be noted before Read replaces the rows. The week's key alone does not
        // identify a weekday row, so the focus is put back by key and weekday.
        const int weekday = SelectedWeekDay();
        Read(rereadKey);
        if (weekday >= 0)
            if (PVirtualNode node = FindByWorkmodelWeekNrAndWeekDay(rereadKey, weekday))
                SetFocusedNode(node);
    }
    result.clear();
    DisplayStatus();
    // Sent for each command that got past the checks, also when the user cancelled a dialog or
    // answered no, so it does not prove a change. The key is the one the command started with, not
    // that of a model it created.
    Q_EMIT OnAfterExecuteCommand(command, key);
}

void TqvWTTreeWorkmodelWeeks::ClearMenu(QMenu *menu)
{
    TqvKLCustomTree::ClearMenu(menu);
    // Only the two filter drop-downs of the toolbar are filled here; any other menu stays as the
    // base left it.
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown)
        return;
    const int tag = dropdown->Tag;
    if (tag != pmcwmwFilterOpenPopupmenu && tag != pmcwmwFilterWeekmodelOpenPopupmenu)
        return;
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    // When the toolbar shows icons only, a heading entry that cannot be clicked names the filter.
    if (Toolbar() && !KLToolbarShowsCaptions(Toolbar())) {
        const QString header = tag == pmcwmwFilterOpenPopupmenu ? QStringLiteral("Anzeigefilter")
                                                                : QStringLiteral("Arbeitszeitmodell filtern");
        AddPopupMenuItem(menu, nullptr, header, click, -1, -1, false, true, true, 0, false);
        AddMenuSeparator(menu, nullptr);
    }
    if (tag == pmcwmwFilterWeekmodelOpenPopupmenu) {
        FillWeekmodelFilterMenu(menu);
        return;
    }
    const auto entry = [&](int command, TqvWTTreeWorkmodelWeeksFilterState state) {
        AddPopupMenuItem(menu, nullptr, WTDayFilterCaption(TqvWTTreeWorkmodelDaysFilterState(int(state))), click,
                         command, -1, true, true, false, 1, Filter.state == state);
    };
    entry(pmcwmwFilterShowAll, wtfswmwAll);
    AddMenuSeparator(menu, nullptr);
    entry(pmcwmwFilterActiveOnly, wtfswmwActive);
    entry(pmcwmwFilterInactiveOnly, wtfswmwInactive);
}

// Each entry hands its week key over as the command's data, which the case
// pmcwmwFilterWeekmodelSet takes into Filter. The entry for all is checked while no key is set.
void TqvWTTreeWorkmodelWeeks::FillWeekmodelFilterMenu(QMenu *menu)
{
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    AddPopupMenuItem(menu, nullptr, QStringLiteral("Alle Anzeigen"), click, pmcwmwFilterWeekmodelAll, -1, true, true,
                     false, 1, Filter.workmodelweek_nr.isEmpty());
    AddMenuSeparator(menu, nullptr);
    for (const auto &[key, name] : WTWeekModelFilterEntries())
        AddPopupMenuItem(menu, nullptr, name, click, pmcwmwFilterWeekmodelSet, 331, true, true, false, 1,
                         KLSameKey(key, Filter.workmodelweek_nr), key);
}

bool TqvWTTreeWorkmodelWeeks::ReadUserparams(int configid)
{
    if (!TqvKLCustomTree::ReadUserparams(configid))
        return false;
    const int state = KLReadUserParam(section, QStringLiteral("FilterState"), TVariant::fromInteger(0)).toInt();
    // A stored number outside the known states falls back to showing all, so the cast cannot yield
    // a state that the query and the captions do not know.
    Filter.state = state >= wtfswmwAll && state <= wtfswmwInactive ? TqvWTTreeWorkmodelWeeksFilterState(state)
                                                                   : wtfswmwAll;
    Filter.workmodelweek_nr =
        KLReadUserParam(section, QStringLiteral("FilterWorkmodelweek_Nr"), TVariant::fromUnicodeString(QString()))
            .toString();
    return true;
}

// The parameter names and the number form of the state must match ReadUserparams, or the filter is
// lost between sessions. Renumbering the states would change the meaning of values already stored.
bool TqvWTTreeWorkmodelWeeks::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvKLCustomTree::WriteUserparams(settingsname, configid))
        return false;
    KLWriteUserParam(section, QStringLiteral("FilterState"), TVariant::fromInteger(int(Filter.state)));
    KLWriteUserParam(section, QStringLiteral("FilterWorkmodelweek_Nr"),
                     TVariant::fromUnicodeString(Filter.workmodelweek_nr));
    return true;
}

bool TqvWTTreeWorkmodelWeeks::ExecuteActionNew(QString &guid_nr)
{
    // The order matters: the dialog opens only after right, read-only state and opener have been
    // checked. It fills guid_nr, which the read then uses; after a cancel the tree stays
    // untouched.
    if (!WTHasRight(kWTModelRightCreate) || GetReadOnly() || !NewWeekOpener || !NewWeekOpener(window(), guid_nr))
        return false;
    Read(guid_nr);
    return true;
}

// What opens depends on the focused row: a weekday row opens its day model, any other case the
// week model of guid_nr. A weekday without a found day model opens nothing and gives false.
bool TqvWTTreeWorkmodelWeeks::ExecuteActionEdit(const QString &guid_nr)
{
    if (!WTHasRight(kWTModelRightEdit) || GetReadOnly())
        return false;
    const TWTWeekListNode *rec = SelectedData();
    bool saved = false;
    if (rec && rec->Nodetype == ntwmwDaymodel) {
        if (rec->dayFound && IsGUIDSet(rec->day.workmodelday_nr) && EditDayOpener)
            saved = EditDayOpener(window(), rec->day.workmodelday_nr);
    } else if (IsGUIDSet(guid_nr) && EditWeekOpener) {
        saved = EditWeekOpener(window(), guid_nr);
    }
    // Also after editing a day model the read goes by the week's key. The whole list is read again
    // because the same day model can be used by several weekdays and weeks, whose hours and totals
    // change with it.
    if (saved)
        Read(guid_nr);
    return saved;
}

// Works on a focused week row only. The row leaves the tree after the database call has succeeded,
// so a refusal or a failure keeps the list as it was.
bool TqvWTTreeWorkmodelWeeks::ExecuteActionDelete(const QString &guid_nr)
{
    const TWTWeekListNode *rec = SelectedData();
    if (!WTHasRight(kWTModelRightDelete) || GetReadOnly() || !rec || rec->Nodetype != ntwmwWeekmodel)
        return false;
    const QString question = QStringLiteral("Wollen Sie das Wochenmodell\n\n\"%1\"\n\nwirklich löschen?")
                                 .arg(rec->week.weekmodelname);
    if (!WTStampsUi().askYesNo(window(), question, QStringLiteral("Wochenmodel löschen"), QStringLiteral("icoDelete"),
                               QString()))
        return false;
    if (!DeleteByNrInDB(guid_nr))
        return false;
    PVirtualNode node = FindNode(guid_nr);
    // The neighbour is looked up before the node is deleted, since afterwards it could no longer
    // be reached from there. The next row is preferred, then the previous one; if the row was the
    // only one, no focus is set.
    PVirtualNode next = node ? GetNextSibling(node) : nullptr;
    if (!next && node)
        next = GetPreviousSibling(node);
    DeleteNode(node);
    if (next)
        SetFocusedNode(next);
    WTItemChanged(klitWorkmodelWeek, klicsDelete, guid_nr);
    return true;
}

bool TqvWTTreeWorkmodelWeeks::DeleteByNrInDB(const QString &guid_nr)
{
    return WTCancelWorkmodelWeek(guid_nr);
}

void TqvWTTreeWorkmodelWeeks::PopupmenuPopup(QObject *Sender)
{
    TqvKLCustomTree::PopupmenuPopup(Sender);
    auto *menu = qobject_cast<QMenu *>(Sender);
    // A sender that is no menu means the tree's own popup menu.
    if (!menu)
        menu = PopupMenu();
    if (!menu)
        return;
    const TWTWeekListCommandState s = CommandState();
    // Adds to the given submenu, or to the main menu if it is null. Command and data are captured
    // by value because the action fires after this method has returned. The key is passed empty,
    // so ExecutePopupmenuCommand settles it through KeyOrFocused.
    const auto add = [this, menu](QMenu *into, const QString &caption, int command, const QString &data = {}) {
        QAction *a = (into ? into : menu)->addAction(caption);
        connect(a, &QAction::triggered, this, [this, command, data] {
            QString result;
            ExecutePopupmenuCommand(command, QString(), result, data);
        });
        a->setEnabled(CheckEnabled(command));
        return a;
    };
    if (s.focused && (s.rightEdit || s.rightCreate) && !s.readOnly) {
        QFont bold = add(nullptr, QStringLiteral("&Bearbeiten"), pmcwmwEdit)->font();
        // Bold marks the default entry. The font goes to the last action, so this line has to
        // follow the add of the edit entry directly.
        menu->actions().last()->setFont((bold.setBold(true), bold));
        menu->addSeparator();
    }
    if (s.rightCreate && !s.readOnly)
        add(nullptr, QStringLiteral("Neues Modell"), pmcwmwNewWeekModel);
    if (s.weekRow && s.rightDelete && !s.readOnly)
        add(nullptr, QStringLiteral("&Löschen"), pmcwmwDelete);
    if (s.rightCreate && !s.readOnly)
        add(nullptr, QStringLiteral("Neues Tagesmodell"), pmcwmwNewDayModel);
    if (s.weekdayRow) {
        menu->addSeparator();
        QMenu *sub = menu->addMenu(QStringLiteral("Tagesmodell zuweisen"));
        sub->setEnabled(CheckEnabled(pmcwmwSetDaymodel));
        // Empty when the weekday has no day model; then no entry below is checked.
        const QString current = SelectedData() ? SelectedData()->day.workmodelday_nr : QString();
        // Offers the active day models that are not cancelled. The row with the none key is let in
        // even if inactive, so that a weekday can be set back to no model.
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select workmodelday_nr, daymodelname from workmodeldays where storniert is null and "
                           "(active <> 0 or workmodelday_nr = :nonekey) order by daymodelname"),
            {{QStringLiteral("nonekey"), WTNoneKey()}});
        for (q->First(); !q->Eof(); q->Next()) {
            const QString key = q->Fields(0).AsString();
            const QString name = q->Fields(1).AsString();
            QAction *a = add(sub, IsGUIDEmpty(key) ? QStringLiteral("< kein >") : name, pmcwmwSetDaymodel, key);
            a->setCheckable(true);
            a->setChecked(!current.isEmpty() && KLSameKey(key, current));
            // An empty name sorts before the others, so the separator sets that entry apart from
            // the real day models.
            if (name.isEmpty())
                sub->addSeparator();
        }
    }
    if (s.rootsHaveChildren) {
        menu->addSeparator();
        add(nullptr, QStringLiteral("Alles zuklappen"), pmcwmwCollapseAll);
        add(nullptr, QStringLiteral("Alles aufklappen"), pmcwmwExpandAll);
    }
    if (s.rightView) {
        menu->addSeparator();
        add(nullptr, QStringLiteral("Liste &drucken"), pmcwmwPrint);
    }
}

// The list has no print layout of its own.
bool TqvWTTreeWorkmodelWeeks::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    return PrintThroughHost(pmcwmwPrint, guid_nr, guid_nr);
}

bool TqvWTTreeWorkmodelWeeks::Print(const QString &, bool)
{
    // the weekday rows under their week model, on a landscape page
    TKLShownColumnsPrint print;
    // Week rows are not printed as rows of their own but come in as group captions. With the
    // weekday rows switched off, no row is taken.
    print.rowTaken = [this](const TVirtualNode *node) { return node->kind == ntwmwDaymodel && NodeParent(node); };
    print.groupCaption = [this](const TVirtualNode *node) { return ParentCaption(node); };
    return PrintShownColumns(QStringLiteral("Wochenmodelle"), QStringLiteral("Workmodelweeks"), print, poLandscape);
}

} // namespace kl
