// The history tree: construction, settings, header, masters and filters,
// reading through the headless statement and the one pass, single entries,
// selection, status, the face of the cells and the broadcast.
#include "historylisttree.h"

#include "dateranges.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_iconlists.h"
#include "kl_treeitemchanged.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "timetexts.h"
#include "waitcursorscope.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QHash>
#include <QLoggingCategory>
#include <QPainter>

namespace kl {

// Reads history entries from the database and shows them as a tree of groups with the entries
// below, one text column wide. Masters, filters and settings collect in View; Statement turns a
// copy of it into SQL, and Read rebuilds the whole tree from the rows. AddHistoryEntry runs the
// same statement for one key and fits the result into the existing tree, which is how ItemChanged
// answers most broadcasts. Each node holds a THistoryRec, from which the delegate draws. IsReading
// and NoEvents keep half-built trees and selection changes made by code from acting like user
// input.
Q_LOGGING_CATEGORY(klHistoryListTreeLog, "kl.history.tree")

namespace {

const QString kHistoryListTreeGuid = QStringLiteral("{6B0F3C51-2E7A-4D49-9A1C-5F83B2D0E417}");
constexpr int kNavy = 0x800000;
constexpr int kSingleLineHeight = 22;

} // namespace

// ---- the face of the cells

class THistoryListDelegate : public TKLTreeDelegate {
public:
    explicit THistoryListDelegate(TqvKLTreeHistory *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        Q_UNUSED(selected);
        TVirtualNode *node = const_cast<TVirtualNode *>(m_tree->NodeOfIndex(index));
        TKLCellLook look;
        // While a read runs, child counts are not final, so rows keep the plain look until it
        // ends.
        if (!node || m_tree->IsReading || m_tree->ChildCount(node) == 0)
            return look;
        look.bold = true;
        // a day: its first child has children of its own
        PVirtualNode first = m_tree->GetFirstChild(node);
        // In a branch of day, project and entry, the day's first child is a project that has
        // children, so the day turns navy. The project's first child is an entry with none, so the
        // project stays black.
        look.color = first && m_tree->ChildCount(first) > 0 ? KLColorFromStored(kNavy) : QColor(Qt::black);
        return look;
    }

    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const THistoryRec *rec = TqvKLTreeHistory::Rec(m_tree->NodeOfIndex(index));
        if (!rec || rec->Text.isEmpty())
            return std::nullopt;
        return KLHistoryHint(rec->Text);
    }

    // Group rows get the fixed height; an entry gets the height its wrapped text needs.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = TKLTreeDelegate::sizeHint(option, index);
        const THistoryRec *rec = TqvKLTreeHistory::Rec(m_tree->NodeOfIndex(index));
        if (!rec || rec->nodetype != nthHistory) {
            size.setHeight(kSingleLineHeight);
            return size;
        }
        // The width left for text is estimated by taking off three indent steps and a small
        // margin. With a column of 400 and an indent of 20 that is 400 - 60 - 8 = 332. The floor
        // of 50 keeps a very narrow column from giving a zero or negative width.
        const int width = qMax(50, m_tree->columnWidth(index.column()) - m_tree->indentation() * 3 - 8);
        const QFontMetrics metrics(m_tree->font());
        // The rectangle is far taller than a text needs, so that only the width forces line
        // breaks. Three lines measuring 48 in all give a row of 52; one line of 16 gives 20 and is
        // raised to 22.
        const QRect bounds = metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, rec->Text);
        size.setHeight(qMax(kSingleLineHeight, bounds.height() + 4));
        return size;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const THistoryRec *rec = TqvKLTreeHistory::Rec(m_tree->NodeOfIndex(index));
        // Text without a line break goes to the base class, even when it is long enough to wrap.
        if (!rec || rec->nodetype != nthHistory || !rec->Text.contains(u'\n')) {
            TKLTreeDelegate::paint(painter, option, index);
            return;
        }
        // an entry of several lines: the background as the base draws it, the lines wrapped
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString text = o.text;
        // With the text taken out, the style draws background, selection and focus only; otherwise
        // the text would appear twice, one copy over the other.
        o.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
        // The view uses one painter for many cells, so the pen must be put back after each.
        painter->save();
        painter->setPen(o.state.testFlag(QStyle::State_Selected) ? o.palette.highlightedText().color()
                                                                 : o.palette.text().color());
        painter->drawText(o.rect.adjusted(3, 2, -2, -2), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->restore();
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        TKLTreeDelegate::initStyleOption(option, index);
        TVirtualNode *node = const_cast<TVirtualNode *>(m_tree->NodeOfIndex(index));
        const THistoryRec *rec = TqvKLTreeHistory::Rec(node);
        // Only a node with children shows a picture, so entries have none even if their record
        // names an index. Otherwise null and -1 are passed on.
        const bool picture = rec && !m_tree->IsReading && m_tree->ChildCount(node) > 0 && rec->nodeImageIndex >= 0;
        SetCellImage(option, picture ? GetProjectTreeIconList() : nullptr, picture ? rec->nodeImageIndex : -1);
    }

private:
    TqvKLTreeHistory *m_tree;
};

// ---- construction

TqvKLTreeHistory::TqvKLTreeHistory(QWidget *parent) : TqvKLCustomTree(parent)
{
    SetTreeGUID(kHistoryListTreeGuid);
    SetObjectname(QStringLiteral("Einträge"));
    // Setting a master just stores it. The host sets all masters and filters first and then calls
    // Read once.
    SetRereadOnMasterChanged(false);
    // With no master key set, Read empties the list instead of querying for everything.
    SetDisplayDataWithoutMaster(false);
    FOptions = TqvKLTreeOptions{klopCreateHeaderPopupmenu, klopCreatePopupmenu};
    namespace r = historyrights;
    VisibilityCheckRightAll = QString::fromUtf16(r::VisibleAll);
    VisibilityCheckRightWorkgroup = QString::fromUtf16(r::VisibleWorkgroup);
    VisibilityCheckRightInChargeOfProject = QString::fromUtf16(r::VisibleInChargeOfProject);
    VisibilityCheckRightInChargeOfWorkgroupUsers = QString::fromUtf16(r::VisibleLeaderUsers);
    VisibilityCheckRightInChargeOfWorkgroupProjects = QString::fromUtf16(r::VisibleLeaderProjects);
    // A static local is initialised once per process, so the class is registered with the first
    // tree and not again for later ones.
    static const bool registered = [] {
        KLRegisterItemChangedTree<TqvKLTreeHistory>(TKLTreeClass::History);
        return true;
    }();
    Q_UNUSED(registered);
    // Nodes are added without texts, so the model asks here whenever it needs one. A changed
    // record therefore needs just a nodeChanged to be seen.
    Model()->cellTextHook = [this](const TVirtualNode *node, int column) { return CellText(node, column); };
    // The sort order argument is not used: the comparison itself does not depend on the direction.
    // Nodes without a record, and other columns, count as equal.
    Model()->compareHook = [](const TVirtualNode *a, const TVirtualNode *b, int column, Qt::SortOrder) {
        const THistoryRec *x = Rec(a);
        const THistoryRec *y = Rec(b);
        return x && y && column == 0 ? KLHistoryListCompare(*x, *y) : 0;
    };
    setItemDelegate(new THistoryListDelegate(this));
    auto *copy = new QAction(this);
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut works while the tree itself has the focus, so a cell editor keeps its own copy
    // command.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, [this] { CopyFocusedText(); });
    addAction(copy);
    // Entries differ in height, and with uniform rows Qt would take the first row's height for all
    // of them.
    setUniformRowHeights(false);
    setWordWrap(true);
    CreateHeader();
}

TqvKLTreeHistory::~TqvKLTreeHistory() = default;

TqvKLCustomTree *TqvKLTreeHistory::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvKLTreeHistory(parentcontrol);
}

const THistoryRec *TqvKLTreeHistory::Rec(const TVirtualNode *node)
{
    // The pointer form of any_cast gives null for a node that holds no such record, where the
    // reference form would throw. Callers rely on this and test the result.
    return node ? std::any_cast<THistoryRec>(&node->data) : nullptr;
}

THistoryRec *TqvKLTreeHistory::Rec(TVirtualNode *node)
{
    return node ? std::any_cast<THistoryRec>(&node->data) : nullptr;
}

void TqvKLTreeHistory::CreateHeader()
{
    // Holds back the toolbar status in DisplayStatus while the columns are in flux; the call at
    // the end makes up for it.
    CreatingHeader = true;
    TqvKLCustomTree::CreateHeader();
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    AddColumn(QStringLiteral("Tätigkeit"), CWF(400), 0, -1, true, Qt::AlignLeft | Qt::AlignVCenter, 0);
    SetAutoSizeIndex(0);
    SetSortColumn(0);
    SetSortDirection(Qt::AscendingOrder);
    CreatingHeader = false;
    DisplayStatus();
}

void TqvKLTreeHistory::SetColumnsAvailable(const TqvKLTreeHistoryColumns &value)
{
    if (value == View.ColumnsAvailable)
        return;
    View.ColumnsAvailable = value;
    CreateHeader();
}

bool TqvKLTreeHistory::GetReadOnly() const
{
    // A view of archived projects is read-only whatever the base setting says.
    return TqvKLCustomTree::GetReadOnly() || View.OptionsExt.contains(klhtShowArchivedProjectsOnly);
}

// ---- settings

bool TqvKLTreeHistory::ReadUserparams(int configid)
{
    if (!TqvKLCustomTree::ReadUserparams(configid))
        return false;
    const QString section = UserparamsSection(configid);
    const auto read = [&](const char *key, const TVariant &def) {
        return KLReadUserParam(section, QString::fromLatin1(key), def);
    };
    const int group = read("GroupBy", 0).toInt();
    // A stored number outside the enumeration falls back to no grouping, so the cast never yields
    // an undefined value.
    View.GroupBy = group >= 0 && group < EnumCount<TqvKLTreeHistoryGroupBy> ? TqvKLTreeHistoryGroupBy(group) : klgbhNone;
    const int date = read("FilterDate", 0).toInt();
    // The reset comes first because SetFilterDate returns early on an equal value and would then
    // keep old bounds. Starting from "all" with zero bounds, any other stored kind goes through
    // the setter, and a fixed range is worked out afresh for today.
    View.FilterDate = klfdDateAll;
    View.FilterDateFrom = View.FilterDateTill = 0;
    SetFilterDate(date >= 0 && date < EnumCount<TqvKLTreeFilterDate> ? TqvKLTreeFilterDate(date) : klfdDateAll);
    const int state = read("FilterState", 0).toInt();
    // Anything but the stored value for "all" becomes "own", including numbers that are not known
    // here.
    View.FilterState = state == int(klfshAll) ? klfshAll : klfshOwn;
    View.FilterText = read("FilterText", QString()).toString();
    View.FilterShowAllProjects = read("FilterShowAllProjects", false).toBool();
    Q_EMIT OnAfterReadUserparams();
    return true;
}

bool TqvKLTreeHistory::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvKLCustomTree::WriteUserparams(settingsname, configid))
        return false;
    const QString section = UserparamsSection(configid);
    const auto write = [&](const char *key, const TVariant &v) { KLWriteUserParam(section, QString::fromLatin1(key), v); };
    write("GroupBy", int(View.GroupBy));
    write("FilterDate", int(View.FilterDate));
    write("FilterState", int(View.FilterState));
    write("FilterText", View.FilterText);
    write("FilterShowAllProjects", View.FilterShowAllProjects);
    return true;
}

// ---- masters and filters

void TqvKLTreeHistory::SetMasterClient_Nr(const QString &value)
{
    if (value == View.MasterClient_Nr)
        return;
    View.MasterClient_Nr = value;
    if (RereadOnMasterChanged())
        Read(SelectedHistory_Nr());
}

void TqvKLTreeHistory::SetMasterProject_Nr(const QString &value)
{
    if (value == View.MasterProject_Nr)
        return;
    View.MasterProject_Nr = value;
    if (RereadOnMasterChanged())
        Read(SelectedHistory_Nr());
}

void TqvKLTreeHistory::SetFilterDate(TqvKLTreeFilterDate value)
{
    if (value == View.FilterDate)
        return;
    View.FilterDate = value;
    // A user-defined range has no rule to derive it from, so its bounds stay as they are and the
    // caller sets them. The setter does not read the list again.
    if (value != klfdDateUserdefined)
        GetDateRangeFromFilterDate(value, View.FilterDateFrom, View.FilterDateTill, Today());
}

QString TqvKLTreeHistory::FilterDateText() const
{
    return KLGetFilterDateText(View.FilterDate, View.FilterDateFrom, View.FilterDateTill);
}

bool TqvKLTreeHistory::MasterKeySet() const { return KLHistoryListMasterKeySet(View); }

bool TqvKLTreeHistory::HasFilter()
{
    return !View.FilterText.isEmpty() || View.FilterDate != klfdDateAll || View.FilterDateFrom > 0
           || View.FilterDateTill > 0;
}

// ---- nodes and selection

int TqvKLTreeHistory::Count() const
{
    // Counts group nodes too, unlike SelectedItemsCount, which takes entries alone.
    int n = 0;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        ++n;
    return n;
}

int TqvKLTreeHistory::SelectedItemsCount() const
{
    int n = 0;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const THistoryRec *rec = Rec(node); rec && rec->nodetype == nthHistory && Selected(node))
            ++n;
    return n;
}

PVirtualNode TqvKLTreeHistory::FindNodeByNr(const QString &history_nr) const
{
    if (history_nr.isEmpty())
        return nullptr;
    // A linear walk over the whole tree, so each lookup costs as much as the list is long. Group
    // nodes are passed over, whatever key they carry.
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const THistoryRec *rec = Rec(node);
            rec && rec->nodetype == nthHistory && KLSameKey(rec->History_Nr, history_nr))
            return node;
    return nullptr;
}

const THistoryRec *TqvKLTreeHistory::FindByNr(const QString &history_nr) const { return Rec(FindNodeByNr(history_nr)); }

bool TqvKLTreeHistory::DeleteNodeByNr(const QString &history_nr)
{
    PVirtualNode node = FindNodeByNr(history_nr);
    if (!node)
        return false;
    DeleteNodeAndFocusNext(node, true);
    return true;
}

bool TqvKLTreeHistory::DeleteNodeByProjectNr(const QString &project_nr)
{
    if (project_nr.isEmpty())
        return false;
    // from the last node backwards; pruning takes only emptied parents
    std::vector<PVirtualNode> entries;
    // The nodes are collected before the first is deleted, since the walk needs a live node to
    // step on from.
    for (PVirtualNode node = GetLast(); node; node = GetPrevious(node))
        if (const THistoryRec *rec = Rec(node);
            rec && rec->nodetype == nthHistory && KLSameKey(rec->Project_Nr, project_nr))
            entries.push_back(node);
    for (PVirtualNode node : entries)
        DeleteNodeAndFocusNext(node, true);
    const bool any = !entries.empty();
    return any;
}

const THistoryRec *TqvKLTreeHistory::SelectedData() const { return Rec(FocusedNode()); }

QString TqvKLTreeHistory::SelectedHistory_Nr() const
{
    // The focused row decides here, not the selection; several rows may be selected while one has
    // the focus.
    const THistoryRec *rec = SelectedData();
    return rec ? rec->History_Nr : QString();
}

void TqvKLTreeHistory::SetSelectedHistory_Nr(const QString &history_nr)
{
    PVirtualNode node = history_nr.isEmpty() ? nullptr : FindNodeByNr(history_nr);
    // A key that is not in the tree leaves focus and selection as they were. The status and the
    // signal below follow in either case.
    if (node && FocusedNode() != node) {
        const bool saved = NoEvents;
        // SetFocusedNode leads to currentChanged, which would call back into this method and
        // signal a second time.
        NoEvents = true;
        ClearSelection();
        SetFocusedNode(node);
        SetSelected(node, true);
        NoEvents = saved;
    }
    DisplayStatus();
    Q_EMIT OnSelectionChanged();
}

QString TqvKLTreeHistory::SelectedListHistory_Nr() const
{
    QStringList keys;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const THistoryRec *rec = Rec(node); rec && rec->nodetype == nthHistory && Selected(node))
            keys << rec->History_Nr;
    return keys.join(u';');
}

QString TqvKLTreeHistory::SelectedProject_Nr() const
{
    const THistoryRec *rec = SelectedData();
    return rec ? rec->Project_Nr : QString();
}

QString TqvKLTreeHistory::SelectedUser_Nr() const
{
    const THistoryRec *rec = SelectedData();
    return rec ? rec->User_Nr : QString();
}

void TqvKLTreeHistory::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvKLCustomTree::currentChanged(current, previous);
    // Changes of focus made by code pass through here as well; those that set NoEvents do their
    // own reporting.
    if (NoEvents || IsReading)
        return;
    const THistoryRec *rec = Rec(NodeOfIndex(current));
    // An entry goes on to SetSelectedHistory_Nr, which signals the change. A row without an entry
    // key refreshes the status and sends no signal from here.
    if (rec && !rec->History_Nr.isEmpty()) {
        const bool saved = NoEvents;
        NoEvents = true;
        SetSelectedHistory_Nr(rec->History_Nr);
        NoEvents = saved;
    } else {
        DisplayStatus();
    }
}

QString TqvKLTreeHistory::CellText(const TVirtualNode *node, int column) const
{
    const THistoryRec *rec = Rec(node);
    return rec && column == 0 ? rec->Text : QString();
}

bool TqvKLTreeHistory::CopyFocusedText()
{
    const THistoryRec *rec = SelectedData();
    // Works on the focused row of any kind, so a group's caption can be copied too.
    if (!rec || state() == QAbstractItemView::EditingState)
        return false;
    const WaitCursorScope wait;
    QGuiApplication::clipboard()->setText(rec->Text);
    return true;
}

// ---- the statement

TKLHistoryListFilter TqvKLTreeHistory::StatementFilter() const
{
    TKLHistoryListFilter f = View;
    // Before the base has settled a visibility mode, the statement is limited to the user's own
    // entries.
    f.Visibilitymode = Visibilitymode() == klvmNotInitialized ? klvmOwn : Visibilitymode();
    f.SortDescending = SortDirection() == Qt::DescendingOrder;
    return f;
}

TKLHistoryListSession TqvKLTreeHistory::Session() const
{
    // A host can supply the session through the provider; without one the current user's session
    // is used.
    return SessionProvider ? SessionProvider() : KLCurrentHistoryListSession();
}

TKLHistoryListStatement TqvKLTreeHistory::Statement(const QString &history_nr) const
{
    TKLHistoryListFilter f = StatementFilter();
    // The range is applied to a copy, so asking for the statement does not change View.
    KLHistoryListDateRange(f, Today());
    return KLBuildHistoryListSQL(f, Session(), history_nr);
}

TKLHistoryListNaming TqvKLTreeHistory::Naming() const { return KLHistoryListNamingFor(View); }

// ---- reading

PVirtualNode TqvKLTreeHistory::AddRecordNode(PVirtualNode parent, THistoryRec rec)
{
    PVirtualNode node = AddNodeTextsOnDemand(parent, rec.History_Nr, int(rec.nodetype));
    // The node has to exist before the record can point back to it, and its key and type are read
    // before the record is moved away.
    rec.node = node;
    node->data = std::move(rec);
    return node;
}

// Returns false without a user, without a needed master key or after a database error. In the last
// two cases the tree ends up empty; without a user it is not touched.
bool TqvKLTreeHistory::Read(const QString &history_nr)
{
    if (KLCurrentUserNr().isEmpty())
        return false;
    if (!IsInitialized())
        Initialize(0);
    DoBeforeRead();
    if (!KLHistoryListMasterKeySet(View) && !DisplayDataWithoutMaster()) {
        Clear();
        SQL_data.clear();
        SQL_params.clear();
        DisplayStatus();
        DoAfterRead();
        return false;
    }
    // Taken before Clear, which removes the focused node that names the entry.
    const QString select = history_nr.isEmpty() ? SelectedHistory_Nr() : history_nr;
    StartLoadingProgress();
    Clear();
    KLHistoryListDateRange(View, Today());
    const TKLHistoryListStatement statement = Statement();
    SQL_data = statement.sql;
    SQL_params = statement.params;
    bool abortreading = false;
    DoReadProgress(0, 0, abortreading, rpStart);
    DoBeforeOpenSQL();
    const TKLHistoryListNaming naming = Naming();
    std::vector<TKLHistoryListRow> rows;
    bool opened = true;
    IsReading = true;
    try {
        std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(statement.sql, statement.params, true);
        query->First();
        const int total = query->AllRowsRead() ? query->RecordCount() : 0;
        // Lists of known size below 1000 report every 10 rows, so 250 rows give 25 steps. Larger
        // ones, and those whose total is not known and stands as 0, report every 100.
        const int every = total > 0 && total < 1000 ? 10 : 100;
        rows = KLReadHistoryListRows(*query, [&](int n) {
            // The first check for Escape falls on row 200, then on each further hundred. A tree
            // that is a window of its own is not checked.
            if (n > 100 && n % 100 == 0 && window() != this && EscapeCheckpoint())
                abortreading = true;
            if (!abortreading && n % every == 0)
                DoReadProgress(n, total, abortreading, rpProgress);
            return !abortreading;
        });
    } catch (const std::exception &e) {
        // the database layer has shown its error box
        opened = false;
        qCInfo(klHistoryListTreeLog) << "history not read:" << e.what();
    }
    // The query went out of scope with the try block, so the nodes are built from the copied rows
    // alone. After an error there are no rows, and the steps below still run to close the read
    // properly.
    BeginBulkLoad();
    {
        QHash<int, PVirtualNode> nodes;
        nodes.reserve(int(rows.size()) * 2);
        // Lives across all rows and remembers the last day and project with their nodes, so
        // neighbouring rows share a group. The grouping thus depends on the order in which the
        // statement delivers the rows.
        TKLHistoryGroupingContext context;
        std::vector<TKLHistoryListStep> steps;
        for (const TKLHistoryListRow &row : rows) {
            steps.clear();
            KLHistoryListAddRow(row, naming, context, steps);
            // A step names its parent by handle, and a negative handle means the top level. The
            // parent's step has to come first: a handle not yet in the hash gives null, and the
            // node would land at the top.
            for (TKLHistoryListStep &step : steps)
                nodes.insert(step.handle, AddRecordNode(step.parent < 0 ? nullptr : nodes.value(step.parent),
                                                        std::move(step.rec)));
        }
    }
    EndBulkLoad();
    // Must be reset before the selection is restored, because DisplayStatus leaves out the toolbar
    // while it is set.
    IsReading = false;
    DoReadProgress(int(rows.size()), int(rows.size()), abortreading, rpFinished);
    if (opened) {
        FullExpand();
        SetSelectedHistory_Nr(select);
        // If the former entry is gone or filtered out, the first row takes the focus, so a list
        // with rows is not left without one.
        if (!FocusedNode() && GetFirst()) {
            const bool saved = NoEvents;
            NoEvents = true;
            SetFocusedNode(GetFirst());
            NoEvents = saved;
        }
        if (PVirtualNode focused = FocusedNode()) {
            const bool saved = NoEvents;
            NoEvents = true;
            SetSelected(focused, true);
            scrollTo(IndexOfNode(focused), QAbstractItemView::PositionAtCenter);
            NoEvents = saved;
        }
    }
    StopLoadingProgress();
    DisplayStatus();
    DoAfterRead();
    return opened;
}

PVirtualNode TqvKLTreeHistory::AddHistoryEntry(const QString &history_nr, bool ReSort, bool SelectItem, bool ClearSel)
{
    // A read in progress rebuilds all nodes, so a single entry must not be fitted in meanwhile.
    if (!KLIsGuidKeyText(history_nr) || IsReading)
        return nullptr;
    Q_EMIT OnBeforeRead();
    std::vector<TKLHistoryListRow> rows;
    try {
        // The list's own filters apply here too, so an entry that was changed may no longer match
        // them.
        const TKLHistoryListStatement statement = Statement(history_nr);
        std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(statement.sql, statement.params, true);
        query->First();
        rows = KLReadHistoryListRows(*query);
    } catch (const std::exception &e) {
        qCInfo(klHistoryListTreeLog) << "history entry not read again:" << e.what();
        return nullptr;
    }
    PVirtualNode node = FindNodeByNr(history_nr);
    // No row means that the entry is deleted or outside the filters; either way it has no place in
    // the list, and a node still showing it goes.
    if (rows.empty()) {
        if (node)
            DeleteNodeAndFocusNext(node, true);
        node = nullptr;
    } else {
        const TKLHistoryListRow &row = rows.front();
        const TKLHistoryListNaming naming = Naming();
        // the project node of the row's day and project: the parent of the
        // first entry of both; else new day and project nodes at the top
        const double day = double(DateOf(row.itemdate));
        PVirtualNode projectNode = nullptr;
        // The entry's own node is left out of the search. An entry alone in its project thus finds
        // no group, gets new nodes, and its emptied old ones are removed after the move.
        for (PVirtualNode n = GetFirst(); n && !projectNode; n = GetNext(n))
            if (const THistoryRec *rec = Rec(n); rec && rec->nodetype == nthHistory && n != node
                                               && double(DateOf(rec->itemdate)) == day
                                               && KLSameKey(rec->Project_Nr, row.project_nr))
                projectNode = NodeParent(n);
        QHash<int, PVirtualNode> nodes;
        TKLHistoryGroupingContext context;
        // Handles for new nodes count up from 1, so they cannot meet the negative ones given to
        // the existing nodes below.
        context.nextHandle = 1;
        if (projectNode) {
            // Sets the context as if the row before had been of the same day and project, so that
            // the entry joins the existing nodes instead of opening new ones.
            context.lastDate = TDateTime(day);
            context.lastProject_Nr = row.project_nr;
            context.projectNode = -3;
            context.dayNode = -2;
            nodes.insert(-3, projectNode);
            nodes.insert(-2, NodeParent(projectNode));
        }
        std::vector<TKLHistoryListStep> steps;
        KLHistoryListAddRow(row, naming, context, steps);
        if (steps.empty())
            return nullptr;   // no text: an existing node stays as it is
        for (TKLHistoryListStep &step : steps) {
            // Only -1 means the top level here, unlike in Read, since -2 and -3 stand for the
            // existing day and project nodes.
            PVirtualNode parent = step.parent == -1 ? nullptr : nodes.value(step.parent);
            if (step.rec.nodetype != nthHistory) {
                nodes.insert(step.handle, AddRecordNode(parent, std::move(step.rec)));
                continue;
            }
            if (!node) {
                node = AddRecordNode(parent, std::move(step.rec));
                continue;
            }
            // The whole record is replaced in the next statement, so the link to the node is set
            // beforehand or it would be lost.
            step.rec.node = node;
            *Rec(node) = std::move(step.rec);
            PVirtualNode former = NodeParent(node);
            if (former != parent) {
                // The move comes before the clean-up, since the former parent still counts the
                // entry as a child until then.
                MoveNode(node, parent);
                if (former)
                    DeleteEmptyParents(former);
            }
            Model()->nodeChanged(node);
        }
        // Opens each level above the entry, so that it is in view even under nodes just created.
        for (PVirtualNode p = NodeParent(node); p; p = NodeParent(p))
            SetExpanded(p, true);
    }
    // A new node is simply added to its parent; sorting brings it and any new group into place.
    if (ReSort)
        Sort();
    if (ClearSel)
        ClearSelection();
    // Follows ClearSelection, which would otherwise undo it.
    if (SelectItem && node)
        SetSelectedHistory_Nr(history_nr);
    DisplayStatus();
    DoAfterRead();
    return node;
}

// ---- status and the broadcast

void TqvKLTreeHistory::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    if (!IsInitialized() || IsReading || CreatingHeader)
        return;
    DisplayToolbarStatus();
}

void TqvKLTreeHistory::ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                                   const QString &Data, const TKLItemChangedReceiver *SelfControl)
{
    TqvKLCustomTree::ItemChanged(itemtype, itemstate, guid_nr, Data, SelfControl);
    // A hidden tree ignores the broadcast and keeps its old rows, so it needs a Read to catch up
    // when it is shown again.
    if (itemstate == klicsHandled || !IsInitialized() || !isVisible())
        return;
    // Of all changes to a project only its deletion matters here; the others leave the entries as
    // they stand.
    if (itemtype == klitProject) {
        if (itemstate == klicsDelete)
            DeleteNodeByProjectNr(guid_nr);
        return;
    }
    if (itemtype != klitHistory)
        return;
    switch (itemstate) {
    case klicsRereadList: Read(); break;
    case klicsGoto:
        ClearSelection();
        SetSelectedHistory_Nr(guid_nr);
        break;
    case klicsDelete: DeleteNodeByNr(guid_nr); break;
    case klicsDisplayStatus: DisplayStatus(); break;
    default:
        // New and changed entries take the same path, as AddHistoryEntry finds out itself whether
        // a node exists. klicsUpdateAndSelect clears the selection and selects the entry,
        // klicsUpdateAndKeepSelection does neither, and other states clear without selecting.
        AddHistoryEntry(guid_nr, true, itemstate == klicsUpdateAndSelect, itemstate != klicsUpdateAndKeepSelection);
        break;
    }
}

} // namespace kl
