// The notes tree: construction, settings, header, reading through the
// headless statement and the one-pass grouping, single notes, selection,
// expansion state, status and the face of the cells.
#include "notelisttree.h"

#include "dateranges.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "kl_markcanvas.h"
#include "kl_treeitemchanged.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_misc.h"
#include "kluserparams.h"
#include "rights.h"
#include "timetexts.h"
#include "usernames.h"

#include <QHash>
#include <QLoggingCategory>
#include <QPainter>

namespace kl {

Q_LOGGING_CATEGORY(klNoteListTreeLog, "kl.notes.tree")

namespace {

const QString kNoteListTreeGuid = QStringLiteral("{3F6C1D92-8A47-4B5E-9C20-7E14D5A93B61}");
constexpr TColor kTextMark = 0xACACDD;
constexpr int kNavy = 0x800000;

} // namespace

// ---- the face of the cells

class TNoteListDelegate : public TKLTreeDelegate {
public:
    explicit TNoteListDelegate(TqvKLTreeNotes *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    // While IsReading is set the default look comes back for each row, so a repaint in the middle
    // of a load doesn't count the children of a group that is still being filled.
    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        Q_UNUSED(selected);
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const TNoteRec *rec = TqvKLTreeNotes::Rec(node);
        TKLCellLook look;
        if (!rec || m_tree->IsReading)
            return look;
        if (rec->Nodetype != ntnNote) {
            look.bold = true;
            look.color = KLColorFromStored(kNavy);
            if (index.column() == m_tree->FirstVisibleColumn()) {
                // The suffix is worked out at paint time from the current child count, so it
                // follows added and removed notes without being stored in the record. The
                // const_cast serves the signature of ChildCount; the node is not changed here.
                look.suffix = KLNoteListStaticText(*rec, m_tree->ChildCount(const_cast<TVirtualNode *>(node)));
                look.spans = true;
            }
        }
        return look;
    }

    // Group rows and notes with an empty hint text both give nullopt, so the caller has one form
    // of "no hint" to deal with.
    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const TNoteRec *rec = TqvKLTreeNotes::Rec(node);
        if (!rec || rec->Nodetype != ntnNote)
            return std::nullopt;
        const QString hint = KLNoteListHint(*rec, index.column(), m_tree->CellText(node, index.column()));
        return hint.isEmpty() ? std::nullopt : std::optional<QString>(hint);
    }

    // The order decides what lies on top: the row tint goes down first, the base class then draws
    // the cell over it, and the category square and the corner mark come last so that the text and
    // background do not cover them.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TNoteRec *rec = TqvKLTreeNotes::Rec(m_tree->NodeOfIndex(index));
        const bool first = index.column() == m_tree->FirstVisibleColumn();
        if (rec && !m_tree->IsReading && first && (rec->Nodetype == ntnClient || rec->Nodetype == ntnProject
                                                   || rec->Nodetype == ntnTodo)
            && rec->nodecolor > 0 && rec->nodecolor != 0x1FFFFFFF)
            BlendColorRect(*painter, option.rect, TColor(quint32(rec->nodecolor)), 145);
        TKLTreeDelegate::paint(painter, option, index);
        if (!rec || m_tree->IsReading)
            return;
        // The key is compared without regard to case, so a differently cased spelling of
        // KLNoteNoneKey still counts as no category and gets no square.
        const bool noneCategory = rec->notecategory_nr.compare(QString::fromUtf16(KLNoteNoneKey), Qt::CaseInsensitive) == 0;
        const bool square = rec->categorycolor > 0
                            && ((rec->Nodetype == ntnCategory && first)
                                || (rec->Nodetype == ntnNote && !noneCategory && index.column() == klncCategory));
        if (square) {
            // The square leaves 3 pixels above and below and stops growing at 12. A row 20 high
            // gives side 12, starting 4 below the top and 15 left of the right edge; a row 16 high
            // gives side 10, starting 3 below the top.
            const int side = qMin(option.rect.height() - 6, 12);
            QRect box(option.rect.right() - side - 3, option.rect.top() + (option.rect.height() - side) / 2, side, side);
            TqvKLCustomTree::DrawCheckbox(*painter, box, TColor(quint32(rec->categorycolor)), true);
        }
        if (index.column() == klncSubject && KLNoteListShowsCornerMark(*rec, m_tree->ColumnVisible(klncText))) {
            TKLPainterMarkCanvas canvas(*painter);
            KLDrawCornerMark(&canvas, option.rect, kTextMark);
        }
    }

protected:
    // Rows without a picture hand over nullptr and -1 explicitly. The picture belongs to the first
    // visible column, so it moves along when the user hides or reorders columns.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        TKLTreeDelegate::initStyleOption(option, index);
        const TNoteRec *rec = TqvKLTreeNotes::Rec(m_tree->NodeOfIndex(index));
        const bool picture = rec && !m_tree->IsReading && index.column() == m_tree->FirstVisibleColumn()
                             && rec->nodeimageindex >= 0;
        SetCellImage(option, picture ? GetGuiIconList(false) : nullptr, picture ? rec->nodeimageindex : -1);
    }

private:
    TqvKLTreeNotes *m_tree;
};

// ---- construction

TqvKLTreeNotes::TqvKLTreeNotes(QWidget *parent) : TqvKLCustomTree(parent)
{
    SetTreeGUID(kNoteListTreeGuid);
    SetObjectname(QStringLiteral("Notizen"));
    SetRereadOnMasterChanged(false);
    SetDisplayDataWithoutMaster(false);
    FOptions = TqvKLTreeOptions{klopCreateHeaderPopupmenu, klopCreatePopupmenu};
    namespace r = noterights;
    VisibilityCheckRightAll = QString::fromUtf16(r::VisibleAll);
    VisibilityCheckRightWorkgroup = QString::fromUtf16(r::VisibleWorkgroup);
    VisibilityCheckRightInChargeOfProject = QString::fromUtf16(r::VisibleInChargeOfProject);
    VisibilityCheckRightInChargeOfWorkgroupUsers = QString::fromUtf16(r::VisibleLeaderUsers);
    VisibilityCheckRightInChargeOfWorkgroupProjects = QString::fromUtf16(r::VisibleLeaderProjects);
    // A static local is initialised once per process, so the class is registered with the first
    // tree and later trees skip it.
    static const bool registered = [] {
        KLRegisterItemChangedTree<TqvKLTreeNotes>(TKLTreeClass::Notes);
        return true;
    }();
    Q_UNUSED(registered);
    // The hook holds a plain this pointer, so the model must not call it after the tree is gone.
    Model()->cellTextHook = [this](const TVirtualNode *node, int column) { return CellText(node, column); };
    // The requested sort order is ignored and the result is for ascending order; reversing it is
    // left to the caller. Nodes without a record compare as equal.
    Model()->compareHook = [](const TVirtualNode *a, const TVirtualNode *b, int column, Qt::SortOrder) {
        const TNoteRec *x = Rec(a);
        const TNoteRec *y = Rec(b);
        return x && y ? KLNoteListCompare(*x, *y, column) : 0;
    };
    setItemDelegate(new TNoteListDelegate(this));
    // Inside the constructor the virtual call reaches this class's CreateHeader, not an override
    // in a class derived from it. It builds the columns from the default values of View and
    // AddForObject.
    CreateHeader();
}

TqvKLTreeNotes::~TqvKLTreeNotes() = default;

TqvKLCustomTree *TqvKLTreeNotes::CreateNewTreeView(QWidget *parentcontrol) { return new TqvKLTreeNotes(parentcontrol); }

// The pointer form of any_cast yields nullptr instead of throwing when the node holds no TNoteRec,
// which is why callers test the result. The pointer refers to the node's own data and is dead once
// the node is deleted.
const TNoteRec *TqvKLTreeNotes::Rec(const TVirtualNode *node)
{
    return node ? std::any_cast<TNoteRec>(&node->data) : nullptr;
}

TNoteRec *TqvKLTreeNotes::Rec(TVirtualNode *node) { return node ? std::any_cast<TNoteRec>(&node->data) : nullptr; }

void TqvKLTreeNotes::CreateHeader()
{
    // While this flag is set DisplayStatus stops after its base part, so it does not set a column
    // width on a half-built header. It has to be cleared before the closing DisplayStatus call, or
    // that call would skip the same steps.
    CreatingHeader = true;
    TqvKLCustomTree::CreateHeader();
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // AddForObject is a plain field without a setter. Changing it leaves the existing columns as
    // they are until CreateHeader runs again.
    const std::vector<TKLNoteListColumnSpec> columns = KLNoteListColumns(View.ColumnsAvailable, KLIsSingleUser(), AddForObject);
    // The position in this list becomes the column index, and the rest of the class compares that
    // index with the klnc constants. The sequence must therefore match those constants.
    for (const TKLNoteListColumnSpec &c : columns)
        AddColumn(c.caption, c.width, c.minWidth, c.maxWidth, c.shown, Qt::AlignLeft | Qt::AlignVCenter,
                  c.allowFocus ? KLDefaultColumnOptions | coAllowFocus : 0);
    InstallSubjectEditing();
    SetSortColumn(FirstVisibleColumn());
    SetSortDirection(Qt::AscendingOrder);
    CreatingHeader = false;
    DisplayStatus();
}

void TqvKLTreeNotes::pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd)
{
    TqvKLCustomTree::pmAddHeaderPopupItem(Sender, column, cmd);
    // A column that does not fit the current AddForObject disappears from the header menu. The
    // subject stays listed but disabled, so it cannot be switched off there.
    if (!KLNoteListColumnOffered(column, AddForObject))
        cmd = apHidden;
    else if (column == klncSubject)
        cmd = apDisabled;
}

void TqvKLTreeNotes::SetColumnsAvailable(const TqvKLTreeNotesColumns &value)
{
    if (value == View.ColumnsAvailable)
        return;
    View.ColumnsAvailable = value;
    CreateHeader();
}

// ---- settings

bool TqvKLTreeNotes::ReadUserparams(int configid)
{
    // When the base class reports failure, View and the other settings keep their present values
    // and OnAfterReadUserparams is not sent.
    if (!TqvKLCustomTree::ReadUserparams(configid))
        return false;
    const QString section = UserparamsSection(configid);
    const auto read = [&](const char *key, const TVariant &def) {
        return KLReadUserParam(section, QString::fromLatin1(key), def);
    };
    View.FilterNoteCategory_Nr = read("FilterNoteCategory_Nr", QString()).toString();
    // The stored number is checked before the cast. Valid values run from 0 to EnumCount minus 1;
    // -1 or EnumCount itself, for example, falls back to klgbnNone instead of becoming an
    // enumerator that does not exist.
    const int group = read("GroupBy", 0).toInt();
    View.GroupBy = group >= 0 && group < EnumCount<TqvKLTreeNotesGroupBy> ? TqvKLTreeNotesGroupBy(group) : klgbnNone;
    View.GroupByCategory = read("GroupByCategory", true).toBool();
    const int date = read("FilterDate", 0).toInt();
    // SetFilterDate returns at once when the kind is unchanged, so the kind and limits are reset
    // first. Another stored kind then differs from klfdDateAll and gets its range computed afresh,
    // while klfdDateAll itself leaves both limits at 0.
    View.FilterDate = klfdDateAll;
    View.FilterDateFrom = View.FilterDateTill = 0;
    SetFilterDate(date >= 0 && date < EnumCount<TqvKLTreeFilterDate> ? TqvKLTreeFilterDate(date) : klfdDateAll);
    FilterShowAllProjects = read("FilterShowAllProjects", false).toBool();
    if (read("ShowTaskNotes", false).toBool())
        View.OptionsExt.include(kloenShowTaskNotes);
    else
        View.OptionsExt.exclude(kloenShowTaskNotes);
    // a stored view does not bring back the contact column of a project's or task's list
    if (klncContactname < ColumnCount() && !KLNoteListColumnOffered(klncContactname, AddForObject))
        SetColumnVisible(klncContactname, false);
    Q_EMIT OnAfterReadUserparams();
    return true;
}

bool TqvKLTreeNotes::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvKLCustomTree::WriteUserparams(settingsname, configid))
        return false;
    const QString section = UserparamsSection(configid);
    const auto write = [&](const char *key, const TVariant &v) { KLWriteUserParam(section, QString::fromLatin1(key), v); };
    // The key names must match those in ReadUserparams. GroupBy and FilterDate are stored as plain
    // numbers, so reordering their enumerators would change the meaning of settings already saved.
    write("FilterNoteCategory_Nr", View.FilterNoteCategory_Nr);
    write("GroupBy", int(View.GroupBy));
    write("GroupByCategory", View.GroupByCategory);
    write("FilterDate", int(View.FilterDate));
    write("FilterShowAllProjects", FilterShowAllProjects);
    write("ShowTaskNotes", View.OptionsExt.contains(kloenShowTaskNotes));
    return true;
}

// ---- masters and filters

void TqvKLTreeNotes::SetMasterClient_Nr(const QString &value)
{
    // The texts are compared exactly, so the same key in different case counts as a change. The
    // constructor switches RereadOnMasterChanged off; a host can then set several masters in a row
    // without a read for each, and calls Read itself.
    if (value == View.MasterClient_Nr)
        return;
    View.MasterClient_Nr = value;
    if (RereadOnMasterChanged())
        Read(SelectedNote_Nr());
}

void TqvKLTreeNotes::SetMasterProject_Nr(const QString &value)
{
    if (value == View.MasterProject_Nr)
        return;
    View.MasterProject_Nr = value;
    if (RereadOnMasterChanged())
        Read(SelectedNote_Nr());
}

void TqvKLTreeNotes::SetMasterParentProject_Nr(const QString &value)
{
    if (value == View.MasterParentProject_Nr)
        return;
    View.MasterParentProject_Nr = value;
    if (RereadOnMasterChanged())
        Read(SelectedNote_Nr());
}

void TqvKLTreeNotes::SetMasterTodo_Nr(const QString &value)
{
    if (value == View.MasterTodo_Nr)
        return;
    View.MasterTodo_Nr = value;
    if (RereadOnMasterChanged())
        Read(SelectedNote_Nr());
}

void TqvKLTreeNotes::SetFilterDate(TqvKLTreeFilterDate value)
{
    if (value == View.FilterDate)
        return;
    View.FilterDate = value;
    // For klfdDateUserdefined the limits are left as they stand, because they come from the host
    // and cannot be derived from today's date.
    if (value != klfdDateUserdefined)
        GetDateRangeFromFilterDate(value, View.FilterDateFrom, View.FilterDateTill, Today());
}

QString TqvKLTreeNotes::FilterDateText() const
{
    return KLGetFilterDateText(View.FilterDate, View.FilterDateFrom, View.FilterDateTill);
}

bool TqvKLTreeNotes::MasterKeySet() const { return KLNoteListMasterKeySet(View); }

bool TqvKLTreeNotes::HasFilter() { return KLNoteListHasFilter(View); }

// ---- nodes and selection

int TqvKLTreeNotes::Count() const
{
    int n = 0;
    // Counts by the note key rather than by Nodetype, so rows with an empty note_nr drop out. Each
    // call walks the whole tree.
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TNoteRec *rec = Rec(node); rec && !rec->note_nr.isEmpty())
            ++n;
    return n;
}

int TqvKLTreeNotes::GetSelectedNoteCount() const
{
    int n = 0;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TNoteRec *rec = Rec(node); rec && rec->Nodetype == ntnNote && Selected(node))
            ++n;
    return n;
}

PVirtualNode TqvKLTreeNotes::FindNodeByNr(const QString &note_nr) const
{
    // Without this test an empty key could be compared with note records that have no key yet.
    if (note_nr.isEmpty())
        return nullptr;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TNoteRec *rec = Rec(node); rec && rec->Nodetype == ntnNote && KLSameKey(rec->note_nr, note_nr))
            return node;
    return nullptr;
}

const TNoteRec *TqvKLTreeNotes::FindByNr(const QString &note_nr) const { return Rec(FindNodeByNr(note_nr)); }

bool TqvKLTreeNotes::DeleteNodeByNr(const QString &note_nr)
{
    PVirtualNode node = FindNodeByNr(note_nr);
    if (!node)
        return false;
    DeleteNodeAndFocusNext(node, true);
    return true;
}

// "Selected" here means the focused row, not the set of marked rows. On a group row the record is
// the group's, so the getters built on this may return empty keys; SelectedListNote_Nr and
// GetSelectedNoteCount use the marked rows instead.
const TNoteRec *TqvKLTreeNotes::SelectedData() const { return Rec(FocusedNode()); }

QString TqvKLTreeNotes::SelectedNote_Nr() const
{
    const TNoteRec *rec = SelectedData();
    return rec ? rec->note_nr : QString();
}

void TqvKLTreeNotes::SetSelectedNote_Nr(const QString &note_nr)
{
    PVirtualNode node = note_nr.isEmpty() ? nullptr : FindNodeByNr(note_nr);
    // An empty or unknown key leaves focus and selection alone. An already focused note is skipped
    // as well, so a multiple selection that the user has built around it survives the call from
    // currentChanged.
    if (node && FocusedNode() != node) {
        // Moving the focus runs into currentChanged, which would call this method again; NoEvents
        // stops that. The former value is restored instead of false, so a caller that has set the
        // flag keeps its protection.
        const bool saved = NoEvents;
        NoEvents = true;
        ClearSelection();
        SetFocusedNode(node);
        SetSelected(node, true);
        NoEvents = saved;
    }
    // This is sent even when nothing was moved: currentChanged relies on it to announce a focus
    // change made by the user, including one to a group row, where the key is empty.
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

QString TqvKLTreeNotes::SelectedListNote_Nr() const
{
    QStringList keys;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TNoteRec *rec = Rec(node); rec && rec->Nodetype == ntnNote && Selected(node))
            keys << rec->note_nr;
    return keys.join(u';');
}

QString TqvKLTreeNotes::SelectedClient_Nr() const
{
    const TNoteRec *rec = SelectedData();
    return rec ? rec->client_nr : QString();
}

QString TqvKLTreeNotes::SelectedProject_Nr() const
{
    const TNoteRec *rec = SelectedData();
    return rec ? rec->project_nr : QString();
}

QString TqvKLTreeNotes::SelectedUser_Nr() const
{
    const TNoteRec *rec = SelectedData();
    return rec ? rec->creator_nr : QString();
}

QString TqvKLTreeNotes::SelectedNoteCategory_Nr() const
{
    const TNoteRec *rec = SelectedData();
    return rec ? rec->notecategory_nr : QString();
}

void TqvKLTreeNotes::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvKLCustomTree::currentChanged(current, previous);
    // Focus changes made by the code itself and those during a load are not announced here; the
    // code that causes them calls SetSelectedNote_Nr when the list is in its final state.
    if (NoEvents || IsReading)
        return;
    const TNoteRec *rec = Rec(NodeOfIndex(current));
    SetSelectedNote_Nr(rec ? rec->note_nr : QString());
}

QString TqvKLTreeNotes::CellText(const TVirtualNode *node, int column) const
{
    const TNoteRec *rec = Rec(node);
    if (!rec)
        return QString();
    TKLNoteListCellContext context;
    context.firstVisibleColumn = FirstVisibleColumn();
    return KLNoteListCellText(*rec, column, context);
}

// ---- the statement

TKLNoteListFilter TqvKLTreeNotes::StatementFilter() const
{
    // Works on a copy, so the sort settings of the header and the replacement for an uninitialised
    // visibility mode reach the statement without altering View.
    TKLNoteListFilter f = View;
    f.Visibilitymode = Visibilitymode() == klvmNotInitialized ? klvmOwn : Visibilitymode();
    f.SortColumn = SortColumn();
    f.SortDescending = SortDirection() == Qt::DescendingOrder;
    return f;
}

TKLNoteListStatement TqvKLTreeNotes::Statement(const QString &note_nr) const
{
    TKLNoteListFilter f = StatementFilter();
    // The range is computed on the copy because this method is const and must leave View as it is.
    // Read does the same on View itself before it calls this.
    KLNoteListDateRange(f, Today());
    return KLBuildNoteListSQL(f, SessionProvider ? SessionProvider() : KLCurrentNoteListSession(), note_nr);
}

QString TqvKLTreeNotes::GetSQLSortOrder() const { return KLNoteListSQLSortOrder(StatementFilter()); }

TKLNoteListNaming TqvKLTreeNotes::Naming() const
{
    TKLNoteListNaming naming;
    naming.omitClient = IsGUIDSet(View.MasterClient_Nr);
    naming.omitMainProject = IsGUIDSet(View.MasterProject_Nr);
    naming.anonymise = KLAnonymizeEmployees();
    // The name is passed as a function, so it is fetched when a rule asks for it and not for each
    // Naming call.
    naming.anonymousName = [] { return KLGetAnonymousUsername(); };
    return naming;
}

// ---- reading

PVirtualNode TqvKLTreeNotes::AddRecordNode(PVirtualNode parent, TNoteRec rec)
{
    // The key and the type are read and the back pointer is set before the record is moved into
    // the node; after the move rec holds nothing reliable. From here on Rec finds the record
    // through the node.
    PVirtualNode node = AddNodeTextsOnDemand(parent, rec.note_nr, int(rec.Nodetype));
    rec.node = node;
    node->data = std::move(rec);
    return node;
}

bool TqvKLTreeNotes::Read(const QString &note_nr)
{
    // Without a signed-in user the tree is left untouched: no clearing, no status, no before and
    // after steps.
    if (KLCurrentUserNr().isEmpty())
        return false;
    if (!IsInitialized())
        Initialize(0);
    DoBeforeRead();
    // A list that needs a master and has none is emptied, so notes of the former master do not
    // stay on display. DoAfterRead still runs to close the DoBeforeRead above.
    if (!KLNoteListMasterKeySet(View) && !DisplayDataWithoutMaster()) {
        Clear();
        DisplayStatus();
        DoAfterRead();
        return false;
    }
    // The focused note and the expansion state must be taken before Clear, which removes the nodes
    // they are read from.
    const QString select = note_nr.isEmpty() ? SelectedNote_Nr() : note_nr;
    StartLoadingProgress();
    QStringList expanded;
    SaveExpansionState(expanded);
    Clear();
    KLNoteListDateRange(View, Today());
    const TKLNoteListStatement statement = Statement();
    SQL_data = statement.sql;
    SQL_params = statement.params;
    bool abortreading = false;
    DoReadProgress(0, 0, abortreading, rpStart);
    DoBeforeOpenSQL();
    const TKLNoteListNaming naming = Naming();
    std::vector<TKLNoteListRow> rows;
    // Progress display and the Escape check can let events in. With this flag set, painting,
    // currentChanged, DisplayStatus and AddNoteEntry keep away from the unfinished tree.
    IsReading = true;
    // If the query throws, rows stays empty and the method carries on to the end. That way the
    // flag, the progress display and the after-read step are wound up as usual; the list is then
    // empty and the result is still true.
    try {
        std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(statement.sql, statement.params, true);
        query->First();
        // The number of rows is known once the query has fetched them all; until then progress
        // runs with a total of 0.
        const int total = query->AllRowsRead() ? query->RecordCount() : 0;
        // Returning false ends the reading of rows. The abort flag can be set by the Escape check
        // or, since it is passed by reference, by DoReadProgress; once set, no further progress is
        // reported from here. The Escape check is left out when the tree is itself the window.
        rows = KLReadNoteListRows(*query, naming, [&](int n) {
            if (n % EscapeCheckRows == 0 && window() != this && EscapeCheckpoint())
                abortreading = true;
            if (!abortreading && n % 100 == 0)
                DoReadProgress(n, total, abortreading, rpProgress);
            return !abortreading;
        });
    } catch (const std::exception &e) {
        // the database layer has shown its error box
        qCInfo(klNoteListTreeLog) << "notes not read:" << e.what();
    }
    BeginBulkLoad();
    {
        // Maps the handles used by the grouping rules to real nodes. A step with parent -1 goes to
        // the top level; a step with parent 5 goes under the node stored for handle 5, so a
        // parent's step must come before those of its children.
        QHash<int, PVirtualNode> nodes;
        nodes.reserve(int(rows.size()) * 2);
        // The context lives across all rows because it remembers the group and category last
        // opened. Made anew for each row, it would open a new group for every note.
        TKLNoteGroupingContext context;
        std::vector<TKLNoteListStep> steps;
        for (const TKLNoteListRow &row : rows) {
            steps.clear();
            KLNoteListAddRow(row, View.GroupBy, View.GroupByCategory, naming, context, steps);
            for (TKLNoteListStep &step : steps)
                nodes.insert(step.handle, AddRecordNode(step.parent < 0 ? nullptr : nodes.value(step.parent),
                                                        std::move(step.rec)));
        }
    }
    EndBulkLoad();
    // Must come before sorting and selecting: SetSelectedNote_Nr ends in DisplayStatus, which does
    // nothing of its own while the flag is set.
    IsReading = false;
    DoReadProgress(int(rows.size()), int(rows.size()), abortreading, rpFinished);
    Sort();
    RestoreExpansionState(expanded);
    // One or two top-level rows are opened completely, as are the results of a text filter, whose
    // matches would otherwise be hidden in closed groups. With three or more and no text filter
    // the restored state stands.
    if (RootNodeCount() < 3 || !View.FilterText.isEmpty())
        FullExpand();
    SetSelectedNote_Nr(select);
    // Covers the list with a single note and no earlier focus. NoEvents avoids a second
    // OnSelectionChanged after the one just sent by SetSelectedNote_Nr.
    if (!FocusedNode() && Count() == 1) {
        const bool saved = NoEvents;
        NoEvents = true;
        SetFocusedNode(GetFirst());
        NoEvents = saved;
    }
    // Runs after sorting and expanding, so the position scrolled to is the final one.
    if (PVirtualNode focused = FocusedNode()) {
        const bool saved = NoEvents;
        NoEvents = true;
        SetSelected(focused, true);
        scrollTo(IndexOfNode(focused), QAbstractItemView::PositionAtCenter);
        NoEvents = saved;
    }
    StopLoadingProgress();
    DisplayStatus();
    DoAfterRead();
    return true;
}

PVirtualNode TqvKLTreeNotes::AddNoteEntry(const QString &note_nr, bool ReSort, bool SelectItem, bool ClearSel)
{
    // A text that is not a key is turned away before it reaches a statement. During a load the
    // tree is being rebuilt, so no single node may be added to it.
    if (!KLIsGuidKeyText(note_nr) || IsReading)
        return nullptr;
    Q_EMIT OnBeforeRead();
    const TKLNoteListNaming naming = Naming();
    std::vector<TKLNoteListRow> rows;
    // Nothing in the tree has been changed yet, so a failed query leaves the note's present node
    // as it was.
    try {
        const TKLNoteListStatement statement = Statement(note_nr);
        std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(statement.sql, statement.params, true);
        query->First();
        rows = KLReadNoteListRows(*query, naming);
    } catch (const std::exception &e) {
        qCInfo(klNoteListTreeLog) << "note not read again:" << e.what();
        return nullptr;
    }
    PVirtualNode node = FindNodeByNr(note_nr);
    // No row means the statement no longer yields the note, so its node goes. The method then
    // still updates the status and returns nullptr.
    if (rows.empty()) {
        if (node)
            DeleteNodeAndFocusNext(node, true);
        node = nullptr;
    } else {
        // the grouping context from the tree: the existing group and
        // category nodes under handles of their own
        const TKLNoteListRow &row = rows.front();
        QHash<int, PVirtualNode> nodes;
        TKLNoteGroupingContext context;
        // New handles count up from 1, while nodes already in the tree get -2 for the group, -3
        // for the category and -4 for the main project. The two ranges cannot collide, and -1
        // stays free for the top level.
        context.nextHandle = 1;
        PVirtualNode group = nullptr;
        if (View.GroupBy != klgbnNone) {
            const QString key = KLNoteListGroupKey(row, View.GroupBy);
            for (PVirtualNode n = GetFirst(); n && !group; n = GetNext(n))
                if (const TNoteRec *rec = Rec(n); rec && rec->Nodetype != ntnNote && rec->Nodetype != ntnCategory
                                                  && rec->groupby == key)
                    group = n;
            if (group) {
                // Presents the group found as the one last opened, so that the note is placed in
                // it instead of under a second group with the same key.
                context.groupNode = -2;
                nodes.insert(-2, group);
                context.lastGroupKey = key;
                context.lastProject_nr = row.rec.project_nr;
                // A project that differs from its parent project is a subproject, and its group
                // node sits under the main project's node. A main project's own group has no such
                // node above it.
                if (View.GroupBy == klgbnProject && row.rec.project_nr != row.rec.parent_project_nr) {
                    if (PVirtualNode main = NodeParent(group)) {
                        context.mainProjectNode = -4;
                        nodes.insert(-4, main);
                        context.lastMainProject_nr = row.rec.parent_project_nr;
                    }
                }
            } else if (View.GroupBy == klgbnProject && row.rec.project_nr != row.rec.parent_project_nr) {
                // a subproject joins its main project's node when there is one
                for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
                    if (const TNoteRec *rec = Rec(n); rec && rec->Nodetype == ntnProject
                                                      && rec->groupby == row.rec.parent_project_nr) {
                        context.mainProjectNode = -4;
                        nodes.insert(-4, n);
                        context.lastMainProject_nr = row.rec.parent_project_nr;
                        break;
                    }
            }
        }
        if (View.GroupByCategory) {
            // The same category name can occur in several groups, so its parent is checked. If
            // "General" exists under clients A and B and the note belongs to B, the node under A
            // is passed over.
            for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
                if (const TNoteRec *rec = Rec(n); rec && rec->Nodetype == ntnCategory
                                                  && rec->groupbycategory == row.rec.categoryname
                                                  && (!group || NodeParent(n) == group)) {
                    context.categoryNode = -3;
                    nodes.insert(-3, n);
                    context.lastCategory = row.rec.categoryname;
                    context.categoryKnown = true;
                    break;
                }
        }
        std::vector<TKLNoteListStep> steps;
        KLNoteListAddRow(row, View.GroupBy, View.GroupByCategory, naming, context, steps);
        for (TKLNoteListStep &step : steps) {
            // Here the test is for -1 exactly, unlike the "less than 0" in Read, because -2, -3
            // and -4 stand for existing nodes. Treating them as top level would tear the note out
            // of its group.
            PVirtualNode parent = step.parent == -1 ? nullptr : nodes.value(step.parent);
            if (step.rec.Nodetype != ntnNote) {
                nodes.insert(step.handle, AddRecordNode(parent, std::move(step.rec)));
                continue;
            }
            if (!node) {
                node = AddRecordNode(parent, std::move(step.rec));
                continue;
            }
            // The record is replaced inside the existing node, so the node pointer stays the same
            // for focus and selection. The back pointer has to be set first, since the freshly
            // read record does not carry it.
            step.rec.node = node;
            *Rec(node) = std::move(step.rec);
            // The former parent is noted before the move, as NodeParent gives the new one
            // afterwards. Emptied groups are pruned after the move, when the note no longer counts
            // as their child; a note from the top level has no parent to prune.
            PVirtualNode former = NodeParent(node);
            if (former != parent) {
                MoveNode(node, parent);
                if (former)
                    DeleteEmptyParents(former);
            }
            Model()->nodeChanged(node);
        }
    }
    // Sorting comes before selecting. Without ReSort the note stays where it was inserted, which
    // spares a caller with several notes a sort for each.
    if (ReSort)
        Sort();
    if (ClearSel)
        ClearSelection();
    if (SelectItem && node)
        SetSelectedNote_Nr(note_nr);
    DisplayStatus();
    Q_EMIT OnAfterRead();
    return node;
}

// ---- expansion state and status

void TqvKLTreeNotes::SaveExpansionState(QStringList &list)
{
    const PVirtualNode focused = FocusedNode();
    // A note has no children to expand, so the focused one is recorded separately. The parent's
    // record goes into the key as well, which lets equal categories under different groups be told
    // apart.
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TNoteRec *rec = Rec(node); rec && (Expanded(node) || (node == focused && rec->Nodetype == ntnNote)))
            if (const QString key = KLNoteListExpansionKey(*rec, Rec(NodeParent(node))); !key.isEmpty())
                list << key;
}

void TqvKLTreeNotes::RestoreExpansionState(const QStringList &list)
{
    // An empty list means "use the stored state". This also applies after a Read in which no row
    // was expanded and no note focused, since SaveExpansionState then collects nothing.
    const QStringList keys = list.isEmpty() ? StoredExpansionState() : list;
    if (keys.isEmpty())
        return;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TNoteRec *rec = Rec(node);
            rec && ChildCount(node) > 0 && KLNoteListExpandsFor(*rec, Rec(NodeParent(node)), keys))
            SetExpanded(node, true);
}

void TqvKLTreeNotes::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    // Before Initialize, during a load and while the header is being built, the column and toolbar
    // steps are skipped; Read and CreateHeader call this again once they are done.
    if (!IsInitialized() || IsReading || CreatingHeader)
        return;
    if (klncDate < ColumnCount())
        SetColumnWidth(klncDate, CWF(KLNoteListDateColumnWidth(View.GroupBy, View.GroupByCategory)));
    // Expander signs at the top level make sense when there are groups or categories; a flat list
    // does without them and their indent.
    setRootIsDecorated(View.GroupBy != klgbnNone || View.GroupByCategory);
    DisplayToolbarStatus();
}

} // namespace kl
