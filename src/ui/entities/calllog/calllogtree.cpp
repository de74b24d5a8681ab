// The call log: construction, header, reading through the headless statement
// and node builder, the refresh of one call, the group sums, the broadcast,
// the expansion state and the face of the cells.
#include "calllogtree.h"

#include "chartcontrols.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "kl_treeitemchanged.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "timetexts.h"
#include "tokens.h"

#include <QLoggingCategory>

namespace kl {

// Shows telephone calls as a tree, flat or under group rows, and keeps it in step with the
// database. A full read turns the filter into a statement, the rows into steps and the steps into
// nodes; a change to one call runs the same statement for its key and inserts, moves or removes
// that one node. The record stored in each node feeds the texts, the sorting, the painting and the
// selection. IsReading keeps painting and selection events away from a half-built tree, NoEvents
// silences selection changes made by the code, and group sums are recalculated after each change
// to the calls.
Q_LOGGING_CATEGORY(klCallLogTreeLog, "kl.calllog.tree")

namespace {

const QString kCallLogTreeGuid = QStringLiteral("{5B2E84A1-7C3D-4E9F-A061-3D8B2C4F7E19}");

// Keys that differ only in the case of their letters name the same call, so lookups do not depend
// on how a sender spells them.
bool sameKey(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// One row of the header: caption, starting width and the limits of the width.
struct TCallLogColumnDef {
    const char *caption;
    int width, minWidth, maxWidth;
};
// The position in this table is the column number: CreateHeader reads row c for column c. A new
// column therefore goes at the place of its enum value. A missing row would still compile and
// leave a column with a null caption and a width of 0.
constexpr TCallLogColumnDef kColumns[KLCallLogColumnCount] = {
    {"Typ", 120, 80, -1},          {"Telefonnummer", 120, 80, -1}, {"Mitarbeiternummer", 120, 80, -1},
    {"Von", 120, 80, -1},          {"Bis", 120, 80, -1},           {"Dauer", 80, 40, -1},
    {"Kommentar", 300, 80, 800},   {"Kunde", 150, 100, 400},       {"Kontakt", 150, 100, 400},
    {"Projekt", 150, 100, 400},    {"Mitarbeiter", 150, 100, 400},
};

} // namespace

// The desktop's slot check calls both accessors by name, so renaming one here also means changing
// kl_desktopslots.cpp.
KL_DEFINE_SLOT(KLCallLogOpenClientHook)

KL_DEFINE_SLOT(KLCallLogOpenUserHook)

// ---- the face of the cells

class TCallLogDelegate : public TKLTreeDelegate {
public:
    explicit TCallLogDelegate(TqvKLTreeCTILog *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    // Returns the plain look for a node without a record and during a read, when the nodes are
    // being replaced.
    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        Q_UNUSED(selected);
        const TCTILogRec *rec = TqvKLTreeCTILog::Rec(m_tree->NodeOfIndex(index));
        TKLCellLook look;
        if (!rec || m_tree->IsReading)
            return look;
        // Bold follows the group text in the record, not the type of the node.
        look.bold = !rec->groupby.isEmpty();
        if ((rec->nodetype == ntctiClient || rec->nodetype == ntctiMastergroup) && m_tree->View.GroupBy == klgbctiClient)
            look.color = QColor(0, 0, 128);
        // Rows that are not calls put their text in the first visible column and let it run across
        // the others. Asking for that column each time keeps the text in view when columns are
        // hidden.
        if (rec->nodetype != ntctiCall && index.column() == m_tree->FirstVisibleColumn()) {
            look.suffix = KLCallLogStaticText(*rec);
            look.spans = true;
        }
        return look;
    }

    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const TCTILogRec *rec = TqvKLTreeCTILog::Rec(m_tree->NodeOfIndex(index));
        if (!rec)
            return std::nullopt;
        // An empty hint is returned as no value, just like a node without a record, so the caller
        // has a single case for \"no hint\".
        const QString hint = KLCallLogHint(*rec);
        return hint.isEmpty() ? std::nullopt : std::optional<QString>(hint);
    }

    // The tints are painted before the base class draws the cell, so they lie beneath text and
    // picture; afterwards they would cover them.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TCTILogRec *rec = TqvKLTreeCTILog::Rec(m_tree->NodeOfIndex(index));
        if (rec && !m_tree->IsReading) {
            // A colour of 0 or less, or exactly 0x1FFFFFFF, leaves the cell without a tint.
            if (index.column() == m_tree->FirstVisibleColumn() && rec->nodecolor > 0 && rec->nodecolor != 0x1FFFFFFF)
                BlendColorRect(*painter, option.rect, TColor(quint32(rec->nodecolor)), 145);
            // The duration column is tinted only while a chart is attached and shows times, which
            // links the column to the figures in the pie.
            if (index.column() == klcolclDuration && m_tree->Chart() && m_tree->ChartMode == klcmShowTimes)
                BlendColorRect(*painter, option.rect, TColor(0xCC66AA), 20);
        }
        TKLTreeDelegate::paint(painter, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        TKLTreeDelegate::initStyleOption(option, index);
        const TCTILogRec *rec = TqvKLTreeCTILog::Rec(m_tree->NodeOfIndex(index));
        const bool picture = rec && !m_tree->IsReading && index.column() == m_tree->FirstVisibleColumn();
        // Called for each cell, also for those without a picture; they pass a null list and -1.
        SetCellImage(option, picture ? GetGuiIconList(false) : nullptr, picture ? rec->nodeImageIndex : -1);
    }

private:
    TqvKLTreeCTILog *m_tree;
};

// ---- construction

TqvKLTreeCTILog::TqvKLTreeCTILog(QWidget *parent) : TqvKLCustomTree(parent)
{
    SetTreeGUID(kCallLogTreeGuid);
    SetObjectname(QStringLiteral("Anrufe"));
    // With this off, the master setters only store their value. A host can set client and project
    // one after the other and then start one read, instead of reading once per setter.
    SetRereadOnMasterChanged(false);
    SetDisplayDataWithoutMaster(true);
    FOptions = TqvKLTreeOptions{klopCreateHeaderPopupmenu, klopCreatePopupmenu};
    m_columnsAvailable = KLCallLogDefaultColumns();
    namespace r = calllogrights;
    VisibilityCheckRightAll = QString::fromUtf16(r::VisibleAll);
    VisibilityCheckRightWorkgroup = QString::fromUtf16(r::VisibleWorkgroup);
    VisibilityCheckRightInChargeOfProject = QString::fromUtf16(r::VisibleInChargeOfProject);
    VisibilityCheckRightInChargeOfWorkgroupUsers = QString::fromUtf16(r::VisibleLeaderUsers);
    VisibilityCheckRightInChargeOfWorkgroupProjects = QString::fromUtf16(r::VisibleLeaderProjects);
    // These values are the starting point of the filter. Column 3 is \"Von\" in the table above.
    // For the statement, StatementFilter replaces both sort fields with what the header shows.
    View.GroupBy = klgbctiCalltype;
    View.SortColumn = 3;
    View.SortDescending = true;
    // A static local runs its initialiser once per process, so the first tree registers the class
    // for change messages and later trees skip it.
    static const bool registered = [] {
        KLRegisterItemChangedTree<TqvKLTreeCTILog>(TKLTreeClass::CTILog);
        return true;
    }();
    Q_UNUSED(registered);
    Model()->cellTextHook = [this](const TVirtualNode *node, int column) { return CellText(node, column); };
    // Gives the ascending order; a negative result puts the first node ahead. Nodes without a
    // record count as equal. Texts are compared in lower case by the rules of the user's language.
    Model()->compareHook = [](const TVirtualNode *a, const TVirtualNode *b, int column, Qt::SortOrder) {
        const TCTILogRec *x = Rec(a);
        const TCTILogRec *y = Rec(b);
        if (!x || !y)
            return 0;
        switch (column) {
        case klcolclCalltype: return x->calltype - y->calltype;
        case klcolclPhonenumber: return QString::localeAwareCompare(x->phonenumber.toLower(), y->phonenumber.toLower());
        case klcolclPhonenumberUser:
            return QString::localeAwareCompare(x->phonenumber_user.toLower(), y->phonenumber_user.toLower());
        case klcolclComment: return QString::localeAwareCompare(x->comment.toLower(), y->comment.toLower());
        case klcolclClientname: return QString::localeAwareCompare(x->clientname.toLower(), y->clientname.toLower());
        case klcolclContactname: return QString::localeAwareCompare(x->contactname.toLower(), y->contactname.toLower());
        case klcolclProjectname: return QString::localeAwareCompare(x->Projectname.toLower(), y->Projectname.toLower());
        case klcolclUsername: return QString::localeAwareCompare(x->Username.toLower(), y->Username.toLower());
        case klcolclDuration: return x->duration - y->duration;
        // Only the sign of the difference is returned. Converting the difference itself to int
        // would turn 0.25 into 0 and make two different times equal.
        case klcolclTilltime: {
            const double d = double(x->tilltime) - double(y->tilltime);
            return d < 0 ? -1 : d > 0 ? 1 : 0;
        }
        // Also serves any column without a case of its own.
        default: {
            // the full start time: calls of one day keep their order of time
            const double d = double(x->fromtime) - double(y->fromtime);
            return d < 0 ? -1 : d > 0 ? 1 : 0;
        }
        }
    };
    // The column is marked editable as a whole in CreateHeader; this decides row by row. Group
    // rows are refused by their type, and calls by the right to edit the comment.
    Model()->canEditHook = [this](const TVirtualNode *node, int column) {
        const TCTILogRec *rec = Rec(node);
        return column == klcolclComment && rec && rec->nodetype == ntctiCall && ColumnVisible(klcolclComment)
               && CheckEnabled(pmcctiEditComment, rec->ctilog_nr);
    };
    // The database gets the full text, the node only its first line: \"Rückruf\" followed by a
    // second line is shown as \"Rückruf\". The node changes only if the update succeeded, so a
    // failed one leaves the old comment on screen.
    Model()->newTextHook = [this](TVirtualNode *node, int column, const QString &text) {
        TCTILogRec *rec = Rec(node);
        if (column != klcolclComment || !rec || rec->ctilog_nr.isEmpty())
            return true;
        if (KLCallLogUpdateComment(rec->ctilog_nr, text)) {
            rec->comment = rec->nodecomment = FirstLineOf(text);
            Model()->nodeChanged(node);
        }
        return true;
    };
    setItemDelegate(new TCallLogDelegate(this));
    // Comes last because it reads the available columns set above. In a constructor the call
    // reaches this class's own version, even for a derived tree.
    CreateHeader();
}

TqvKLTreeCTILog::~TqvKLTreeCTILog() = default;

TqvKLCustomTree *TqvKLTreeCTILog::CreateNewTreeView(QWidget *parentcontrol)
{
    // The new tree starts with the constructor's defaults; filter, masters and chart are not
    // carried over.
    return new TqvKLTreeCTILog(parentcontrol);
}

const TCTILogRec *TqvKLTreeCTILog::Rec(const TVirtualNode *node)
{
    // The pointer form of any_cast gives null instead of throwing when the node holds no call
    // record, which is why callers test the result. The pointer refers into the node and ends with
    // it.
    return node ? std::any_cast<TCTILogRec>(&node->data) : nullptr;
}

TCTILogRec *TqvKLTreeCTILog::Rec(TVirtualNode *node)
{
    return node ? std::any_cast<TCTILogRec>(&node->data) : nullptr;
}

void TqvKLTreeCTILog::CreateHeader()
{
    CreatingHeader = true;
    TqvKLCustomTree::CreateHeader();
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (int c = 0; c < KLCallLogColumnCount; ++c) {
        const TCallLogColumnDef &d = kColumns[c];
        // The comment is the only column that can take the focus, which editing in place needs.
        const int options = c == klcolclComment ? KLDefaultColumnOptions | coAllowFocus : 0;
        AddColumn(QString::fromUtf8(d.caption), d.width, d.minWidth, d.maxWidth,
                  m_columnsAvailable.contains(TqvKLTreeCTILogColumn(c)), Qt::AlignLeft | Qt::AlignVCenter, options);
    }
    // the comment is edited in place (only a call's, with the edit right)
    if (TKLTreeColumn *column = Model()->column(klcolclComment)) {
        column->editable = true;
        Model()->columnChanged(klcolclComment);
    }
    // Each rebuild of the header, also one caused by SetColumnsAvailable, returns the sorting to
    // start time with the newest call first.
    SetSortColumn(klcolclFromTime);
    SetSortDirection(Qt::DescendingOrder);
    CreatingHeader = false;
    DisplayStatus();
}

void TqvKLTreeCTILog::SetColumnsAvailable(const TqvKLTreeCTILogColumns &value)
{
    if (value == m_columnsAvailable)
        return;
    m_columnsAvailable = value;
    CreateHeader();
}

// ---- masters and filters

void TqvKLTreeCTILog::SetMasterClient_Nr(const QString &value)
{
    if (value == View.MasterClient_Nr)
        return;
    View.MasterClient_Nr = value;
    // The selected key is passed along so that the same call is selected again if the new list
    // still has it.
    if (RereadOnMasterChanged())
        Read(SelectedCTILog_Nr());
}

void TqvKLTreeCTILog::SetMasterProject_Nr(const QString &value)
{
    if (value == View.MasterProject_Nr)
        return;
    View.MasterProject_Nr = value;
    if (RereadOnMasterChanged())
        Read(SelectedCTILog_Nr());
}

void TqvKLTreeCTILog::SetMasterParentProject_Nr(const QString &value)
{
    if (value == View.MasterParentProject_Nr)
        return;
    View.MasterParentProject_Nr = value;
    if (RereadOnMasterChanged())
        Read(SelectedCTILog_Nr());
}

void TqvKLTreeCTILog::SetFilterUser_Nr(const QString &value)
{
    if (value == View.FilterUser_Nr)
        return;
    View.FilterUser_Nr = value;
    if (RereadOnMasterChanged())
        Read(SelectedCTILog_Nr());
}

void TqvKLTreeCTILog::SetFilterDate(TqvKLTreeFilterDate value)
{
    if (value == View.FilterDate)
        return;
    View.FilterDate = value;
    // A user-defined range keeps the two dates already stored; every other choice calculates them
    // from today. Unlike the master setters, this one does not start a read.
    if (value != klfdDateUserdefined)
        GetDateRangeFromFilterDate(value, View.FilterDateFrom, View.FilterDateTill, Today());
}

QString TqvKLTreeCTILog::FilterDateText() const
{
    return KLGetFilterDateText(View.FilterDate, View.FilterDateFrom, View.FilterDateTill);
}

bool TqvKLTreeCTILog::MasterKeySet() const
{
    return KLCallLogMasterSet(View.MasterClient_Nr) || KLCallLogMasterSet(View.MasterProject_Nr)
           || KLCallLogMasterSet(View.MasterParentProject_Nr);
}

// ---- the chart

TqvKLChart3D *TqvKLTreeCTILog::Chart() const { return m_chart; }

void TqvKLTreeCTILog::SetChart(TqvKLChart3D *chart) { m_chart = chart; }

// ---- nodes and selection

PVirtualNode TqvKLTreeCTILog::FindNodeByNr(const QString &ctilog_nr) const
{
    // Without this an empty key would match a call record whose key is empty.
    if (ctilog_nr.isEmpty())
        return nullptr;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TCTILogRec *rec = Rec(node); rec && rec->nodetype == ntctiCall && sameKey(rec->ctilog_nr, ctilog_nr))
            return node;
    return nullptr;
}

const TCTILogRec *TqvKLTreeCTILog::FindByNr(const QString &ctilog_nr) const { return Rec(FindNodeByNr(ctilog_nr)); }

PVirtualNode TqvKLTreeCTILog::FindGroupNode(const QString &key) const
{
    // Group keys are compared exactly, unlike call keys.
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TCTILogRec *rec = Rec(node); rec && rec->nodetype == ntctiMastergroup && rec->groupby == key)
            return node;
    return nullptr;
}

const TCTILogRec *TqvKLTreeCTILog::SelectedData() const { return Rec(FocusedNode()); }

QString TqvKLTreeCTILog::SelectedCTILog_Nr() const
{
    const TCTILogRec *rec = SelectedData();
    return rec ? rec->ctilog_nr : QString();
}

void TqvKLTreeCTILog::SetSelectedCTILog_Nr(const QString &ctilog_nr)
{
    PVirtualNode node = FindNodeByNr(ctilog_nr);
    if (node && FocusedNode() != node) {
        // The events are silenced while focus and selection move, so listeners hear of the change
        // once, from the signal at the end. That signal is also sent when the call is not found or
        // already has the focus. The old value is put back rather than false, so an outer silence
        // lasts.
        const bool saved = NoEvents;
        NoEvents = true;
        ClearSelection();
        SetFocusedNode(node);
        SetSelected(node, true);
        scrollTo(IndexOfNode(node));
        NoEvents = saved;
    }
    Q_EMIT OnSelectionChanged();
}

QString TqvKLTreeCTILog::SelectedListCTILog_Nr() const
{
    // Selected group rows are left out; the keys come in tree order, joined by semicolons, and no
    // selected call gives an empty text.
    QStringList keys;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TCTILogRec *rec = Rec(node); rec && rec->nodetype == ntctiCall && Selected(node))
            keys << rec->ctilog_nr;
    return keys.join(u';');
}

QString TqvKLTreeCTILog::SelectedClient_Nr() const
{
    const TCTILogRec *rec = SelectedData();
    return rec ? rec->client_Nr : QString();
}

QString TqvKLTreeCTILog::SelectedProject_Nr() const
{
    const TCTILogRec *rec = SelectedData();
    return rec ? rec->Project_Nr : QString();
}

QString TqvKLTreeCTILog::SelectedUser_Nr() const
{
    const TCTILogRec *rec = SelectedData();
    return rec ? rec->creator_Nr : QString();
}

void TqvKLTreeCTILog::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvKLCustomTree::currentChanged(current, previous);
    if (NoEvents || IsReading)
        return;
    // The signal is for calls only, while the status line below is refreshed for group rows too.
    if (const TCTILogRec *rec = Rec(NodeOfIndex(current)); rec && rec->nodetype == ntctiCall && !rec->ctilog_nr.isEmpty())
        Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

QString TqvKLTreeCTILog::CellText(const TVirtualNode *node, int column) const
{
    const TCTILogRec *rec = Rec(node);
    if (!rec)
        return QString();
    TKLCallLogCellContext context;
    context.groupBy = View.GroupBy;
    context.clientColumnVisible = column < ColumnCount() && ColumnVisible(klcolclClientname);
    context.firstVisibleColumn = FirstVisibleColumn();
    return KLCallLogCellText(*rec, column, context);
}

// ---- the statement

TKLCallLogFilter TqvKLTreeCTILog::StatementFilter() const
{
    // Works on a copy, so the stored view keeps its values. The sorting comes from the header, and
    // a visibility that has not been set yet falls back to the user's own calls.
    TKLCallLogFilter f = View;
    f.LimitRecordCount = LimitRecordCount;
    f.Visibilitymode = Visibilitymode() == klvmNotInitialized ? klvmOwn : Visibilitymode();
    f.SortColumn = SortColumn();
    f.SortDescending = SortDirection() == Qt::DescendingOrder;
    return f;
}

TKLCallLogStatement TqvKLTreeCTILog::Statement(const QString &ctilog_nr) const
{
    // An empty key asks for the whole list, a given key for that one call. A provider, if set,
    // takes the place of the current session.
    return KLBuildCallLogSQL(StatementFilter(), SessionProvider ? SessionProvider() : KLCurrentCallLogSession(),
                             ctilog_nr);
}

// ---- reading

PVirtualNode TqvKLTreeCTILog::AddRecordNode(PVirtualNode parent, TCTILogRec rec)
{
    // The node has to exist first because the record stores a pointer to it; the key is read
    // before the record is moved into the node.
    PVirtualNode node = AddNodeTextsOnDemand(parent, rec.ctilog_nr, int(rec.nodetype));
    rec.node = node;
    node->data = std::move(rec);
    return node;
}

bool TqvKLTreeCTILog::Read(const QString &ctilog_nr)
{
    if (!IsInitialized())
        Initialize(0);
    DoBeforeRead();
    // Selection and expansion are taken before Clear, which removes the nodes they are read from.
    const QString select = ctilog_nr.isEmpty() ? SelectedCTILog_Nr() : ctilog_nr;
    StartLoadingProgress();
    QStringList expanded;
    SaveExpansionState(expanded);
    Clear();
    // Must run before the statement is built. It writes the dates into the view itself, so a
    // relative filter follows the calendar with each read.
    KLCallLogDateRange(View, Today());
    const TKLCallLogStatement statement = Statement();
    SQL_data = statement.sql;
    SQL_params = statement.params;
    bool abortreading = false;
    DoReadProgress(0, 0, abortreading, rpStart);
    DoBeforeOpenSQL();
    std::vector<TKLCallLogRow> rows;
    IsReading = true;
    try {
        // If the query throws, the rows stay empty and the method carries on, so the reading flag,
        // the progress display and the bulk load are still closed properly.
        std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(statement.sql, statement.params, true);
        query->First();
        // The count is used only when all rows are already there; otherwise the total is passed on
        // as 0.
        const int total = query->AllRowsRead() ? query->RecordCount() : 0;
        rows = KLReadCallLogRows(*query, [&](int n) {
            if (n > EscapeCheckRows && n % EscapeCheckRows == 0 && window() != this && EscapeCheckpoint())
                abortreading = true;
            // With a known total of 450 the progress moves every 10 rows, with 5000 every 100. An
            // unknown total of 0 also counts as below 1000.
            if (!abortreading && (n % 100 == 0 || (total < 1000 && n % 10 == 0)))
                DoReadProgress(n, total, abortreading, rpProgress);
            return !abortreading;
        });
    } catch (const std::exception &e) {
        // the database layer has shown its error box
        qCInfo(klCallLogTreeLog) << "calls not read:" << e.what();
    }
    BeginBulkLoad();
    PVirtualNode group = nullptr;
    // A group step has to come before its calls, since the calls hang under the last group made.
    // Without grouping the parent stays null and the calls lie at the top level.
    for (TKLCallLogStep &step : KLCallLogSteps(rows, View.GroupBy)) {
        if (step.group)
            group = AddRecordNode(nullptr, std::move(step.rec));
        else
            AddRecordNode(group, std::move(step.rec));
    }
    EndBulkLoad();
    IsReading = false;
    DoReadProgress(int(rows.size()), int(rows.size()), abortreading, rpFinished);
    Sort();
    RestoreExpansionState(expanded);
    // A single top row or a text filter opens everything, so the matches are visible without a
    // click.
    if (RootNodeCount() == 1 || !View.FilterText.isEmpty())
        FullExpand();
    {
        const bool saved = NoEvents;
        NoEvents = true;
        PVirtualNode node = FindNodeByNr(select);
        // If the earlier call is no longer in the list, the first row is taken, which may be a
        // group.
        if (!node)
            node = GetFirst();
        if (node) {
            ClearSelection();
            SetFocusedNode(node);
            SetSelected(node, true);
            scrollTo(IndexOfNode(node), QAbstractItemView::PositionAtCenter);
        }
        NoEvents = saved;
    }
    RecalcGroupSum();
    // A hidden chart is not filled here, which saves the work.
    if (m_chart && m_chart->isVisible())
        FillChart();
    StopLoadingProgress();
    DisplayStatus();
    DoAfterRead();
    return true;
}

PVirtualNode TqvKLTreeCTILog::AddCTILogEntry(const QString &ctilog_nr, bool ReSort, bool ClearSel, bool SelectItem)
{
    // Refused during a read, because the nodes are being replaced at that time.
    if (!KLIsGuidKeyText(ctilog_nr) || IsReading)
        return nullptr;
    Q_EMIT OnBeforeRead();
    std::vector<TKLCallLogRow> rows;
    try {
        TKLCallLogFilter f = StatementFilter();
        // The dates go into the local copy, not into the stored view as in Read.
        KLCallLogDateRange(f, Today());
        const TKLCallLogStatement statement =
            KLBuildCallLogSQL(f, SessionProvider ? SessionProvider() : KLCurrentCallLogSession(), ctilog_nr);
        std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(statement.sql, statement.params, true);
        query->First();
        rows = KLReadCallLogRows(*query);
    } catch (const std::exception &e) {
        qCInfo(klCallLogTreeLog) << "call not read again:" << e.what();
        return nullptr;
    }
    PVirtualNode node = FindNodeByNr(ctilog_nr);
    // No row means the call is gone or no longer fits the filter; either way its node leaves the
    // tree.
    if (rows.empty()) {
        if (node)
            DeleteNodeAndFocusNext(node, true);
        node = nullptr;
    } else {
        const TKLCallLogRow &row = rows.front();
        PVirtualNode group = nullptr;
        if (View.GroupBy != klgbctiNone) {
            const QString key = KLCallLogGroupKey(row, View.GroupBy);
            group = FindGroupNode(key);
            if (!group)
                group = AddRecordNode(nullptr, KLCallLogGroupRec(row, View.GroupBy));
        }
        if (!node) {
            node = AddRecordNode(group, row.rec);
        } else {
            TCTILogRec rec = row.rec;
            // The fresh record knows nothing of the tree, so its node pointer is set before it
            // replaces the old one.
            rec.node = node;
            *Rec(node) = std::move(rec);
            // The former parent is noted before the move and cleaned up after it. If a call
            // changes from one client to another under grouping by client, it moves to the other
            // group, and the old group goes if this was its last call.
            PVirtualNode former = NodeParent(node);
            if (former != group) {
                MoveNode(node, group);
                if (former)
                    DeleteEmptyParents(former);
            }
            Model()->nodeChanged(node);
        }
    }
    if (ReSort)
        Sort();
    RecalcGroupSum();
    if (ClearSel)
        ClearSelection();
    if (SelectItem && node)
        SetSelectedCTILog_Nr(ctilog_nr);
    DisplayStatus();
    Q_EMIT OnAfterRead();
    return node;
}

void TqvKLTreeCTILog::RecalcGroupSum()
{
    // One pass is enough only because a group is visited before its calls: its sum is reset first,
    // then each call adds itself to its parent and grandparent, either of which may be missing.
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) {
        TCTILogRec *rec = Rec(node);
        if (!rec)
            continue;
        if (rec->nodetype != ntctiCall) {
            KLCallLogResetGroupSum(*rec);
            continue;
        }
        PVirtualNode parent = NodeParent(node);
        PVirtualNode grandparent = parent ? NodeParent(parent) : nullptr;
        KLCallLogAddToGroupSum(*rec, Rec(parent), Rec(grandparent));
    }
    for (PVirtualNode node = GetFirst(); node; node = GetNextSibling(node))
        Model()->nodeChanged(node);
    if (OnAfterRecalcGroupSum)
        OnAfterRecalcGroupSum();
}

// ---- the broadcast and the expansion state

void TqvKLTreeCTILog::ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                                  const QString &, const TKLItemChangedReceiver *)
{
    // A tree that is not visible ignores the message and picks up the change with its next read.
    if (itemtype != klitCTILog || itemstate == klicsHandled || !IsInitialized() || !isVisible())
        return;
    switch (itemstate) {
    case klicsRereadList: Read(); break;
    case klicsGoto:
        ClearSelection();
        SetSelectedCTILog_Nr(guid_nr);
        break;
    case klicsDelete:
        if (PVirtualNode node = FindNodeByNr(guid_nr)) {
            DeleteNodeAndFocusNext(node, true);
            RecalcGroupSum();
        }
        break;
    case klicsDisplayStatus: DisplayStatus(); break;
    default:
        // Handles both new and changed calls. klicsNew clears the selection and selects the call,
        // klicsUpdateAndKeepSelection does neither, and klicsUpdateAndSelect does both; other
        // states only clear it.
        AddCTILogEntry(guid_nr, true, itemstate != klicsUpdateAndKeepSelection,
                       itemstate == klicsNew || itemstate == klicsUpdateAndSelect);
        break;
    }
}

void TqvKLTreeCTILog::SaveExpansionState(QStringList &list)
{
    // The focused call is noted as well, although it is not expanded.
    const PVirtualNode focused = FocusedNode();
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TCTILogRec *rec = Rec(node); rec && (Expanded(node) || (node == focused && rec->nodetype == ntctiCall)))
            if (const QString key = KLCallLogExpansionKey(*rec); !key.isEmpty())
                list << key;
}

void TqvKLTreeCTILog::RestoreExpansionState(const QStringList &list)
{
    // With nothing noted, as on a first read of an empty tree, the stored state is used instead.
    const QStringList keys = list.isEmpty() ? StoredExpansionState() : list;
    if (keys.isEmpty())
        return;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TCTILogRec *rec = Rec(node); rec && ChildCount(node) > 0 && KLCallLogExpandsFor(*rec, keys))
            SetExpanded(node, true);
}

} // namespace kl
