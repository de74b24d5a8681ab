/*
 * Reads the day work models into a flat list sorted by name and carries out its commands: new,
 * edit, delete, print, filter. Read fills the rows, then sorts, focuses and marks duplicates, in
 * that order. CommandState gathers rights, options, read-only state and focus into one value, and
 * toolbar, context menu and command checks hand it to the same rules, so they agree on what is
 * possible. Header positions and column members are two different numberings, tied together by
 * kColumns; code that takes one must not be given the other.
 */
#include "wtdaymodellist.h"

#include "wtdaymodeldialog.h"
#include "wtstampsui.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "kl_colors.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "kladquery.h"
#include "kluserparams.h"
#include "rights.h"
#include "wtrights.h"

#include <QPainter>

namespace kl {

namespace {

constexpr int kDayImage = 331;

// One header column. The index in kColumns is the header position, `member` is the value kept in
// fColumnsAvailable, and the two differ: "Kurzarbeit" stands at position 3 but has member 10,
// "Kernzeit" at position 5 has member 3.
struct TColumnDef {
    const char16_t *caption;
    int width, minwidth;
    TqvWTTreeWorkmodelDaysColumn member;
};
// In header order (TWTDayListHeaderColumn).
const TColumnDef kColumns[wmdhCount] = {
    {u"Bezeichnung", 150, 80, klcwmdName},          {u"Kürzel", 60, 40, klcwmdShortcut},
    {u"Sollzeit", 60, 40, klcwmdHoursday},          {u"Kurzarbeit", 80, 40, klcwmdShortworkHours},
    {u"Rahmenzeit", 80, 40, klcwmdFrametime},       {u"Kernzeit", 80, 40, klcwmdCoretime},
    {u"Gleitzeit", 80, 40, klcwmdFlextime},         {u"Flexipause", 80, 40, klcwmdFlexibreakHours},
    {u"Pause 1", 80, 80, klcwmdBreak1},             {u"Pause 2", 80, 80, klcwmdBreak2},
    {u"Pause 3", 80, 80, klcwmdBreak3},
};

// Takes a column member, not a header position. Position 7 is "Flexipause", while member 7 is
// klcwmdBreak1, so a position passed here would give the wrong answer.
bool isBreakColumn(int member)
{
    return member == klcwmdBreak1 || member == klcwmdBreak2 || member == klcwmdBreak3;
}

// Duplicate rows: every cell tinted red; the hint names the duplicate.
class TWTDayDelegate : public TKLTreeDelegate {
public:
    // The tree is also the parent of the delegate; m_tree is a plain pointer that the delegate
    // does not own.
    explicit TWTDayDelegate(TqvWTTreeWorkmodelDays *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TWorkmodelDayRec *rec = TqvWTTreeWorkmodelDays::Rec(m_tree->NodeOfIndex(index));
        // The tint goes on before the base class paints the cell, so text and icon lie over the
        // red and stay readable. The flag comes from MarkDuplicates, which runs at the end of
        // Read.
        if (rec && rec->isduplicate)
            BlendColorRect(*painter, option.rect, KLColorToStored(QColor(255, 0, 0)), 45);
        TKLTreeDelegate::paint(painter, option, index);
    }

    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const TWorkmodelDayRec *rec = TqvWTTreeWorkmodelDays::Rec(m_tree->NodeOfIndex(index));
        // A cell without a record has nothing to describe; the hint text itself comes from the
        // same rules unit as the cell texts.
        if (!rec)
            return std::nullopt;
        return WTDayHint(*rec);
    }

private:
    TqvWTTreeWorkmodelDays *m_tree;
};

} // namespace

// Sets the list up to work without a week model: a change of the master key causes no reread, and
// a missing master key does not empty the list. The loop puts each column member into
// fColumnsAvailable and relies on klcwmdName being the first and klcwmdShortworkHours the last
// value of the enum; a member added after it would stay out. The fixed breaks are in the set too,
// and CreateHeader hides them on its own.
TqvWTTreeWorkmodelDays::TqvWTTreeWorkmodelDays(QWidget *parent) : TqvWTCommandList(parent)
{
    SetTreeGUID(QStringLiteral("{3C5B7E1A-2D94-4F68-A0B1-7E2C9D4F8A31}"));
    SetRereadOnMasterChanged(false);
    SetDisplayDataWithoutMaster(true);
    SetObjectname(QStringLiteral("Tagesmodelle"));
    for (int c = klcwmdName; c <= klcwmdShortworkHours; ++c)
        fColumnsAvailable.insert(c);
    setItemDelegate(new TWTDayDelegate(this));
    SetNodeImages(GetGuiIconList(false));
}

PWorkmodelDayRec TqvWTTreeWorkmodelDays::Rec(const TVirtualNode *node)
{
    return WTNodeRecord<TWorkmodelDayRec>(node);
}

// The key is not part of the query that BuildSQL makes; it only decides in Read whether the list
// may be filled. Setting the same key again does nothing, which spares a reread.
void TqvWTTreeWorkmodelDays::SetMasterWorkmodelweek_Nr(const QString &value)
{
    if (value == fMasterWorkmodelweek_Nr)
        return;
    fMasterWorkmodelweek_Nr = value;
    if (RereadOnMasterChanged())
        Read(SelectedWorkmodelday_Nr());
}

// Before initialization the set is just stored, and CreateHeader picks it up later. Afterwards the
// header has to be rebuilt, because column visibility is decided when the columns are added.
void TqvWTTreeWorkmodelDays::SetColumnsAvailable(const TqvWTTreeWorkmodelDaysColumns &value)
{
    if (value == fColumnsAvailable)
        return;
    fColumnsAvailable = value;
    if (IsInitialized())
        CreateHeader();
}

// Follows the focused row, not the selection, which may span several rows; empty when no row is
// focused.
QString TqvWTTreeWorkmodelDays::SelectedWorkmodelday_Nr() const
{
    const PWorkmodelDayRec rec = Rec(FocusedNode());
    return rec ? rec->workmodelday_nr : QString();
}

// Moves focus and selection to the row of the key. currentChanged calls this for the row that has
// just got the focus; the comparison with FocusedNode then skips the block, which ends the
// recursion and leaves a selection of several rows as it is. The signal is sent in any case, even
// for an unknown key.
void TqvWTTreeWorkmodelDays::SetSelectedWorkmodelday_Nr(const QString &key)
{
    if (PVirtualNode node = FindNode(key); node && node != FocusedNode()) {
        SetFocusedNode(node);
        ClearSelection();
        SetSelected(node, true);
    }
    Q_EMIT OnSelectionChanged();
}

PWorkmodelDayRec TqvWTTreeWorkmodelDays::SelectedData() const
{
    return Rec(FocusedNode());
}

// ---- reading

bool TqvWTTreeWorkmodelDays::Read(const QString &)
{
    // The list is emptied only when both hold: the master key is no GUID text and the tree may not
    // show data without a master. The constructor allows the latter, so by default this branch is
    // not taken.
    if (!KLIsGuidKeyText(fMasterWorkmodelweek_Nr) && !DisplayDataWithoutMaster()) {
        Clear();
        return false;
    }
    // After a read the first row by name is focused, whatever was focused before.
    SetFocusedNode(nullptr);
    ClearSelection();
    // The empty key asks for no particular row to be focused again. On failure the method leaves
    // here, so sorting, marking and the status update do not run.
    if (!RunReadCycle(QString()))
        return false;
    // Sorting must come before the focus is set, as GetFirst is to return the first row by name;
    // column 0 is the name.
    SetSortColumn(0);
    Sort();
    if (!FocusedNode() && GetFirst() && !HasOption(klopDontSelectNodeAfterRead)) {
        SetFocusedNode(GetFirst());
        SetSelected(GetFirst(), true);
    }
    // Needs the complete list, since a row is a duplicate only in comparison with the others.
    // DisplayStatus comes last because the buttons depend on the row focused above.
    MarkDuplicates();
    DisplayStatus();
    return true;
}

// Text and parameters come from the same result and belong together: the text is returned, the
// parameters are left in SQL_params. Changing a filter field has no effect on the rows until the
// next Read.
QString TqvWTTreeWorkmodelDays::BuildSQL()
{
    const TWTDayListQuery q = WTDayListSQL(FilterWorkmodelday_Nr, FilterDaymodelname, FilterState);
    SQL_params = q.params;
    return q.sql;
}

// Turns the current query row into a record and a root node. The record feeds the delegate, the
// searches and the commands; the cell texts are made from it once, here, so a later change to the
// record does not alter what the cells show.
PVirtualNode TqvWTTreeWorkmodelDays::AddNodeFromQuery(TKLADQuery &query)
{
    const auto text = [&](const char *c) { return query.FieldByName(QLatin1String(c)).AsString(); };
    const auto num = [&](const char *c) { return query.FieldByName(QLatin1String(c)).Value().toDouble(); };
    const auto time = [&](const char *c) { return query.FieldByName(QLatin1String(c)).AsDateTime(); };
    TWorkmodelDayRec rec;
    // MarkDuplicates, FindByNr, FindByName, printing and the edit and delete commands take only
    // nodes of this type; without it the row would be visible but ignored by them.
    rec.Nodetype = ntwmwDaymodel;
    rec.nodeimageindex = kDayImage;
    rec.noParent = true;
    rec.workmodelday_nr = text("workmodelday_nr");
    rec.guid_nr = rec.workmodelday_nr;
    rec.daymodelname = text("daymodelname");
    rec.nodetext = rec.daymodelname;
    rec.daymodelshortcut = text("daymodelshortcut");
    // Any value other than zero counts as active.
    rec.active = num("active") != 0;
    rec.hoursday = num("hoursday");
    rec.shortworkhoursday = num("shortworkhoursday");
    rec.flexibreakhours = num("flexibreakhours");
    rec.coretime_from = time("coretime_from");
    rec.coretime_till = time("coretime_till");
    rec.frametime_from = time("frametime_from");
    rec.frametime_till = time("frametime_till");
    rec.fixedbreak1_from = time("fixedbreak1_from");
    rec.fixedbreak1_till = time("fixedbreak1_till");
    rec.fixedbreak2_from = time("fixedbreak2_from");
    rec.fixedbreak2_till = time("fixedbreak2_till");
    rec.fixedbreak3_from = time("fixedbreak3_from");
    rec.fixedbreak3_till = time("fixedbreak3_till");
    QStringList texts;
    // Runs over header positions, not members, so that text 3 lands under the column that
    // CreateHeader adds as number 3.
    for (int c = 0; c < wmdhCount; ++c)
        texts << WTDayCellText(rec, c);
    PVirtualNode node = AddNode(nullptr, rec.workmodelday_nr, int(ntwmwDaymodel), texts);
    // Must happen before the record is copied into the node: DeleteByNr takes the node to remove
    // from the stored record, and a copy made earlier would lack it.
    rec.node = node;
    node->data = rec;
    SetNodeImageIndex(node, 0, kDayImage);
    return node;
}

void TqvWTTreeWorkmodelDays::MarkDuplicates()
{
    // Collects pointers to the records held by the nodes, so the flags set by WTMarkDuplicateDays
    // are the ones the delegate reads. The pointers are used only within this method.
    std::vector<TWorkmodelDayRec *> rows;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (PWorkmodelDayRec r = Rec(n); r && r->Nodetype == ntwmwDaymodel)
            rows.push_back(r);
    WTMarkDuplicateDays(rows);
    // The flag changes the painting but no cell text, so the repaint has to be requested.
    viewport()->update();
}

PWorkmodelDayRec TqvWTTreeWorkmodelDays::FindByNr(const QString &key) const
{
    return FindRecord(Rec, [&](const TWorkmodelDayRec &r) {
        return r.Nodetype == ntwmwDaymodel && KLSameKey(r.workmodelday_nr, key);
    });
}

// Compares names exactly, including case. `ignorekey` leaves out the model being edited, so that
// it does not find itself by its own name; its case does not matter. With several matches the
// first in list order is returned.
PWorkmodelDayRec TqvWTTreeWorkmodelDays::FindByName(const QString &name, const QString &ignorekey) const
{
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (PWorkmodelDayRec r = Rec(n); r && r->Nodetype == ntwmwDaymodel && r->daymodelname == name &&
                                         r->workmodelday_nr.compare(ignorekey, Qt::CaseInsensitive) != 0)
            return r;
    return nullptr;
}

// ---- deleting (a cancellation)

bool TqvWTTreeWorkmodelDays::DeleteByNrInDB(const QString &key)
{
    // Changes the database only; the row stays in the tree until DeleteByNr removes it.
    return WTCancelWorkmodelDay(key);
}

// Works only on a model that is in the list; an unknown key returns false without touching the
// database.
bool TqvWTTreeWorkmodelDays::DeleteByNr(const QString &key, bool ask)
{
    const PWorkmodelDayRec rec = FindByNr(key);
    if (!rec)
        return false;
    // Name and node are taken out of the record beforehand, so the record is not read again once
    // the question and the database call have run.
    const QString name = rec->daymodelname;
    PVirtualNode node = rec->node;
    // With `ask` false the condition ends at once, and the week models are not counted either. A
    // refusal leaves row and database unchanged.
    if (ask && !WTStampsUi().askYesNo(window(), WTDayDeleteQuestion(name, CountWeekModelsOfDayModel(key)),
                                      QStringLiteral("Tagesmodell löschen"), QStringLiteral("icoDelete"), QString())) {
        DisplayStatus();
        return false;
    }
    const bool ok = DeleteByNrInDB(key);
    // The row goes only after the database has accepted the deletion; after a failure it stays
    // visible.
    if (ok)
        DeleteNodeFocusSibling(node);
    DisplayStatus();
    return ok;
}

// Deletes the one focused model, even when several rows are selected.
bool TqvWTTreeWorkmodelDays::DeleteSelected(bool ask)
{
    return DeleteByNr(SelectedWorkmodelday_Nr(), ask);
}

// ---- commands

TWTDayListState TqvWTTreeWorkmodelDays::CommandState(const QString &guid_nr) const
{
    TWTDayListState s;
    s.rightCreate = WTHasRight(kWTModelRightCreate);
    s.rightEdit = WTHasRight(kWTModelRightEdit);
    s.rightDelete = WTHasRight(kWTModelRightDelete);
    // The edit right includes viewing, so either of the two is enough.
    s.rightView = KLHasAnyRight({QString::fromUtf16(kWTModelRightView), QString::fromUtf16(kWTModelRightEdit)});
    s.readOnly = ReadOnly();
    s.disabledNew = HasOption(klopActionDisabledNew);
    s.disabledEdit = HasOption(klopActionDisabledEdit);
    s.disabledDelete = HasOption(klopActionDisabledDelete);
    s.disabledPrint = HasOption(klopActionDisabledPrint);
    // The tree counts as enabled only if neither it nor one of the widgets around it is disabled.
    bool enabled = true;
    for (const QWidget *w = this; w; w = w->parentWidget())
        enabled = enabled && w->isEnabled();
    s.treeEnabled = enabled;
    const PWorkmodelDayRec focused = SelectedData();
    // A key passed in or a focused row will do here, whereas focusedIsDay looks at the focus
    // alone, whatever key was passed.
    s.hasKey = !guid_nr.isEmpty() || focused;
    s.focusedIsDay = focused && focused->Nodetype == ntwmwDaymodel;
    s.empty = TotalCount() == 0;
    s.rootsHaveChildren = RootNodesHaveChildren();
    s.someExpanded = AreNodesExpanded();
    return s;
}

bool TqvWTTreeWorkmodelDays::CheckEnabled(int command, const QString &guid_nr) const
{
    return CheckWTDayListEnabled(command, CommandState(guid_nr));
}

// Beyond the shared rules the button must also be allowed in this tree; CheckEnabled does not ask
// for that.
bool TqvWTTreeWorkmodelDays::CheckVisible(int command, const QString &guid_nr) const
{
    return CheckWTDayListVisible(command, CommandState(guid_nr)) && IsButtonAllowed(command);
}

void TqvWTTreeWorkmodelDays::ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result,
                                                     const QString &data)
{
    // A local copy that the command may change: ExecuteActionNew writes the key of the new model
    // into it, and FinishCommand receives that key.
    QString key = KeyOrFocused(guid_nr);
    if (OnBeforeExecuteCommand) {
        bool handled = false;
        OnBeforeExecuteCommand(this, command, key, handled);
        // A host that has handled the command ends it completely: neither the switch nor
        // FinishCommand runs.
        if (handled) {
            result.clear();
            return;
        }
    }
    switch (command) {
    case pmcwmdNewDayModel: ExecuteActionNew(key); break;
    case pmcwmdEdit: ExecuteActionEdit(key); break;
    case pmcwmdDelete: ExecuteActionDelete(key); break;
    case pmcwmdPrint: ExecuteActionPrint(key, data); break;
    case pmcwmdExpandAll: FullExpand(); DisplayStatus(); break;
    case pmcwmdCollapseAll: FullCollapse(); DisplayStatus(); break;
    case pmcwmdFilterOpenPopupmenu:
        if (TToolbuttonExtended *b = GetToolbuttonByTag(Toolbar(), pmcwmdFilterOpenPopupmenu))
            b->showMenu();
        break;
    // The filter commands only store the state; the flag below requests the reread that makes it
    // visible.
    case pmcwmdFilterShowAll: FilterState = klfswmdAll; break;
    case pmcwmdFilterActiveOnly: FilterState = klfswmdActive; break;
    case pmcwmdFilterInactiveOnly: FilterState = klfswmdInactive; break;
    default: break;
    }
    // pmcwmdRefresh has no case of its own in the switch and works through this flag alone. New
    // and edit are not listed, as they call Read themselves on success.
    const bool reread = command == pmcwmdRefresh || command == pmcwmdFilterShowAll ||
                        command == pmcwmdFilterActiveOnly || command == pmcwmdFilterInactiveOnly;
    FinishCommand(command, key, reread, activeconfigid);
}

bool TqvWTTreeWorkmodelDays::ExecuteActionNew(QString &guid_nr)
{
    if (!WTHasRight(kWTModelRightCreate) || HasOption(klopActionDisabledNew) || ReadOnly())
        return false;
    // Coming from the menu, the key is that of the focused row; it is cleared so that the opener
    // starts without an existing model.
    guid_nr.clear();
    bool result = false;
    // A connected host handler comes first, then NewOpener, then the real dialog. `result` starts
    // as false, so a handler that does not set it causes no reread.
    if (OnActionNewClicked) {
        OnActionNewClicked(this, guid_nr, result);
    } else {
        result = NewOpener ? NewOpener(window(), guid_nr) : ShowWorkmodelDayNew(window(), guid_nr);
    }
    if (result)
        Read(guid_nr);
    return result;
}

bool TqvWTTreeWorkmodelDays::ExecuteActionEdit(const QString &guid_nr)
{
    if (!WTHasRight(kWTModelRightEdit) || HasOption(klopActionDisabledEdit) || ReadOnly())
        return false;
    QString key = guid_nr;
    bool result = false;
    // A host handler gets the key as passed, even an empty one, and no reread follows here.
    // Without a handler the key must not be empty, but the focused row decides which model opens.
    if (OnActionEditClicked) {
        OnActionEditClicked(this, key, result);
    } else if (!key.isEmpty() && SelectedData() && SelectedData()->Nodetype == ntwmwDaymodel) {
        key = SelectedWorkmodelday_Nr();
        result = EditOpener ? EditOpener(window(), key) : ShowWorkmodelDayEdit(window(), key);
        if (result)
            Read(key);
    }
    // Sent after a cancelled dialog too, but not when right, option or read-only state stopped the
    // command above.
    Q_EMIT OnAfterExecuteCommand(pmcwmdEdit, key);
    return result;
}

bool TqvWTTreeWorkmodelDays::ExecuteActionDelete(const QString &guid_nr)
{
    if (!WTHasRight(kWTModelRightDelete) || HasOption(klopActionDisabledDelete) || ReadOnly())
        return false;
    bool result = false;
    // If the host takes over the deletion, its result is returned and the tree's own question does
    // not appear.
    if (DeleteThroughHost(guid_nr, result))
        return result;
    if (SelectedData() && SelectedData()->Nodetype == ntwmwDaymodel)
        DeleteSelected(true);
    return false;
}

bool TqvWTTreeWorkmodelDays::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    return PrintThroughHost(pmcwmdPrint, guid_nr, guid_nr);
}

// The list has no print layout of its own.
bool TqvWTTreeWorkmodelDays::Print(const QString &, bool)
{
    // eleven columns of times and hours: the width of a landscape page
    TKLShownColumnsPrint print;
    print.mainColumn = wmdhName;
    // Restricts the printout to day-model rows; a node without a record is passed over.
    print.rowTaken = [](const TVirtualNode *node) {
        const PWorkmodelDayRec rec = Rec(node);
        return rec && rec->Nodetype == ntwmwDaymodel;
    };
    return PrintShownColumns(QStringLiteral("Tagesmodelle"), QStringLiteral("Workmodeldays"), print, poLandscape);
}

// ---- header, toolbar and menus

void TqvWTTreeWorkmodelDays::Initialize(int settingsid)
{
    const TWTDayListState s = CommandState();
    // Collects the buttons that may be offered at all. Refresh, expand, collapse and filter are
    // offered regardless of rights; new, edit and delete also need a list that is not read-only,
    // while printing does not.
    QList<int> tags = {pmcwmdRefresh, pmcwmdExpandAll, pmcwmdCollapseAll, pmcwmdFilterOpenPopupmenu};
    if (!s.readOnly) {
        if (s.rightCreate && !s.disabledNew)
            tags << pmcwmdNewDayModel;
        if (s.rightEdit && !s.disabledEdit)
            tags << pmcwmdEdit;
        if (s.rightDelete && !s.disabledDelete)
            tags << pmcwmdDelete;
    }
    if (s.rightView && !s.disabledPrint)
        tags << pmcwmdPrint;
    for (int tag : tags)
        if (!VisibleButtons.count(tag))
            VisibleButtons[tag] = tag != pmcwmdEdit;
    TqvKLCustomTree::Initialize(settingsid);
}

void TqvWTTreeWorkmodelDays::CreateHeader()
{
    CreatingHeader = true;
    TqvKLCustomTree::CreateHeader();
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAutoScroll(false);
    // The columns are added in the order of kColumns, which keeps their positions equal to those
    // of the cell texts. The break columns are added as well, but hidden; leaving them out would
    // break the match with wmdhCount texts per row.
    for (int c = 0; c < wmdhCount; ++c) {
        const TColumnDef &d = kColumns[c];
        AddColumn(QString::fromUtf16(d.caption), d.width, d.minwidth, -1,
                  fColumnsAvailable.contains(d.member) && !isBreakColumn(d.member));
    }
    SetSortColumn(0);
    CreatingHeader = false;
    DisplayStatus();
}

void TqvWTTreeWorkmodelDays::pmAddHeaderPopupItem(QObject *, int column, TAddPopupItemType &cmd)
{
    // Keeps the fixed breaks out of the header menu, so they cannot be switched on there. The
    // range check protects the array access from a column such as -1.
    if (column >= 0 && column < wmdhCount && isBreakColumn(kColumns[column].member))
        cmd = apHidden;
}

void TqvWTTreeWorkmodelDays::CreateToolbar()
{
    TqvKLCustomTree::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    const auto click = [this](QObject *sender) { ToolbuttonClick(sender); };
    // The filter menu is filled anew by ClearMenu when it opens, so its check mark follows the
    // current FilterState.
    const auto popup = [this](QObject *sender) {
        if (auto *menu = qobject_cast<QMenu *>(sender))
            ClearMenu(menu);
    };
    KLCreateToolbutton(tb, QStringLiteral("Tagesmodelle"), pmcwmdFilterOpenPopupmenu, 169, QStringLiteral("Filter"),
                       true, click, tbsDropDown, popup, nullptr, true, true);
    KLAddToolbarSeparator(tb, QStringLiteral("sepFilter"), true);
    KLAddToolbutton(tb, QStringLiteral("Zu"), pmcwmdCollapseAll, 66, QStringLiteral("Alles zuklappen"), false, click);
    KLAddToolbutton(tb, QStringLiteral("Auf"), pmcwmdExpandAll, 67, QStringLiteral("Alles aufklappen"), false, click);
    KLAddToolbarSeparator(tb, QStringLiteral("sepCollapse"), false);
    if (HasOption(klopShowButtonRefresh)) {
        KLAddToolbutton(tb, QStringLiteral("Aktualisieren"), pmcwmdRefresh, 186, QStringLiteral("Aktualisieren"),
                        true, click);
        KLAddToolbarSeparator(tb, QStringLiteral("sepRefresh"), true);
    }
    KLAddToolbutton(tb, QStringLiteral("Liste drucken"), pmcwmdPrint, 3, QStringLiteral("Drucken"),
                    !HasOption(klopActionDisabledPrint), click);
    KLAddToolbutton(tb, QStringLiteral("Bearbeiten"), pmcwmdEdit, 2, QStringLiteral("Bearbeiten"), false, click);
    KLAddToolbutton(tb, QStringLiteral("Löschen"), pmcwmdDelete, 1, QStringLiteral("Löschen"), true, click);
    KLAddToolbutton(tb, QStringLiteral("Neues Modell"), pmcwmdNewDayModel, 0, QStringLiteral("Neues Modell"), true,
                    click);
    // The visibility passed above is just a starting value; rights and focus are applied here.
    DisplayStatus();
}

void TqvWTTreeWorkmodelDays::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    QToolBar *tb = Toolbar();
    // CreateHeader, among others, calls this when the toolbar may not exist or have buttons yet;
    // there is nothing to update then.
    if (!tb || !IsInitialized() || KLToolbarButtons(tb).empty())
        return;
    const TWTDayListState s = CommandState();
    WTEnableCommandButtons(tb, [&](int c) { return CheckWTDayListEnabled(c, s); }, pmcwmdFilterInactiveOnly);
    if (TToolbuttonExtended *f = GetToolbuttonByTag(tb, pmcwmdFilterOpenPopupmenu)) {
        // Icon and caption show which filter is set, so a filtered list can be recognized without
        // opening the menu.
        f->ImageIndex = FilterState == klfswmdAll ? 35 : 124;
        f->setText(WTDayFilterCaption(FilterState));
    }
    for (int tag : {int(pmcwmdFilterOpenPopupmenu), int(pmcwmdCollapseAll), int(pmcwmdExpandAll),
                    int(pmcwmdNewDayModel), int(pmcwmdEdit), int(pmcwmdDelete), int(pmcwmdPrint)})
        SetToolbuttonVisibleByTag(tb, tag, CheckWTDayListVisible(tag, s));
    // Separators depend on which buttons are shown, so they are handled after the loop that
    // decides it.
    SetSeparatorVisibleForTags(tb, QStringLiteral("sepCollapse"), {pmcwmdCollapseAll, pmcwmdExpandAll});
    TidyToolbarSeparators(tb);
    ApplyVisibleButtons();
}

void TqvWTTreeWorkmodelDays::PopupmenuPopup(QObject *Sender)
{
    TqvKLCustomTree::PopupmenuPopup(Sender);
    auto *menu = qobject_cast<QMenu *>(Sender);
    // The sender need not be a menu; the tree's own context menu is used in that case.
    if (!menu)
        menu = PopupMenu();
    if (!menu)
        return;
    // The menu is rebuilt on each opening, since its entries depend on the focused row and the
    // rights at that moment.
    menu->clear();
    const TWTDayListState s = CommandState();
    const auto add = [&](const QString &caption, int command, int icon, bool visible, bool isDefault = false) {
        return AddPopupMenuItem(menu, nullptr, caption, [this](QObject *sender) { PopupmenuClick(sender); },
                                command, icon, CheckWTDayListEnabled(command, s), visible, isDefault, 0, false);
    };
    if (s.focusedIsDay) {
        const bool edit = (s.rightEdit || s.rightCreate) && !s.readOnly;
        add(QStringLiteral("&Bearbeiten"), pmcwmdEdit, 2, edit, true);
        if (edit)
            AddMenuSeparator(menu, nullptr);
    }
    add(QStringLiteral("Neues Tagesmodell"), pmcwmdNewDayModel, 0, s.rightCreate && !s.readOnly);
    if (s.focusedIsDay)
        add(QStringLiteral("&Löschen"), pmcwmdDelete, 1, s.rightDelete && !s.readOnly);
    if (s.rootsHaveChildren) {
        AddMenuSeparator(menu, nullptr);
        add(QStringLiteral("Alles zuklappen"), pmcwmdCollapseAll, 66, true);
        add(QStringLiteral("Alles aufklappen"), pmcwmdExpandAll, 67, true);
    }
    AddMenuSeparator(menu, nullptr);
    add(QStringLiteral("Liste &drucken"), pmcwmdPrint, 3, s.rightView);
    // The separators above are added without regard to hidden entries, so doubled ones are removed
    // at the end.
    PopupmenuStripDuplicateSeperators(menu);
}

void TqvWTTreeWorkmodelDays::ClearMenu(QMenu *menu)
{
    TqvKLCustomTree::ClearMenu(menu);
    if (!menu)
        return;
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    // Without captions the toolbar button does not say what it is for, so the menu gets a heading,
    // disabled because it is no command.
    if (Toolbar() && !KLToolbarShowsCaptions(Toolbar())) {
        QAction *head = AddPopupMenuItem(menu, nullptr, QStringLiteral("Anzeigefilter"), click, -1, -1, false, true,
                                         true, 0, false);
        head->setEnabled(false);
        AddMenuSeparator(menu, nullptr);
    }
    AddPopupMenuItem(menu, nullptr, WTDayFilterCaption(klfswmdAll), click, pmcwmdFilterShowAll, -1, true, true, false,
                     1, FilterState == klfswmdAll);
    AddMenuSeparator(menu, nullptr);
    AddPopupMenuItem(menu, nullptr, WTDayFilterCaption(klfswmdActive), click, pmcwmdFilterActiveOnly, -1, true, true,
                     false, 1, FilterState == klfswmdActive);
    AddPopupMenuItem(menu, nullptr, WTDayFilterCaption(klfswmdInactive), click, pmcwmdFilterInactiveOnly, -1, true,
                     true, false, 1, FilterState == klfswmdInactive);
}

// ---- settings and focus

bool TqvWTTreeWorkmodelDays::ReadUserparams(int configid)
{
    if (!TqvKLCustomTree::ReadUserparams(configid))
        return false;
    const int state = KLReadUserParam(section, QStringLiteral("FilterState"), TVariant::fromInteger(0)).toInt();
    // A stored number outside the enum falls back to showing all models. The check relies on
    // klfswmdAll being the lowest and klfswmdInactive the highest value.
    FilterState = state >= klfswmdAll && state <= klfswmdInactive ? TqvWTTreeWorkmodelDaysFilterState(state)
                                                                  : klfswmdAll;
    FilterWorkmodelday_Nr =
        KLReadUserParam(section, QStringLiteral("FilterWorkmodelday_Nr"), TVariant::fromUnicodeString(QString()))
            .toString();
    // the fixed breaks are not shown in the list
    for (int c = 0; c < wmdhCount; ++c)
        if (isBreakColumn(kColumns[c].member)) {
            // Two numberings side by side: the set takes the member, HideColumn the header
            // position. For "Pause 1" these are 7 and 8.
            fColumnsAvailable.remove(kColumns[c].member);
            HideColumn(c);
        }
    return true;
}

bool TqvWTTreeWorkmodelDays::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvKLCustomTree::WriteUserparams(settingsname, configid))
        return false;
    KLWriteUserParam(section, QStringLiteral("FilterState"), TVariant::fromInteger(int(FilterState)));
    KLWriteUserParam(section, QStringLiteral("FilterWorkmodelday_Nr"),
                     TVariant::fromUnicodeString(FilterWorkmodelday_Nr));
    return true;
}

void TqvWTTreeWorkmodelDays::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvKLCustomTree::currentChanged(current, previous);
    // While events are held back, neither the signal nor the status update runs; the base class
    // has already handled the change.
    if (NoEvents)
        return;
    const PWorkmodelDayRec rec = Rec(NodeOfIndex(current));
    // SetSelectedWorkmodelday_Nr sends OnSelectionChanged itself, so the signal is sent here only
    // for the remaining cases, such as no current row.
    if (rec && rec->Nodetype == ntwmwDaymodel && !rec->workmodelday_nr.isEmpty())
        SetSelectedWorkmodelday_Nr(rec->workmodelday_nr);
    else
        Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

} // namespace kl
