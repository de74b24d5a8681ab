/*
 * The code fills a tree of time entries: it turns the filter and session into a statement, reads
 * the rows, builds a flat record list in m_list and mirrors that list as tree nodes. Each mirrored
 * node carries the index of its record, and m_treeNodeOf leads back from index to node, so list
 * and tree must be rebuilt or changed together. Cell texts, hints, the chart and the selection sum
 * are drawn from m_list on demand. Initialize has to run before toolbar and status are refreshed,
 * and Read calls it if that has not happened. Commands from buttons, keys and double clicks meet
 * in ExecutePopupmenuCommand, which prefers an installed executor and otherwise runs a handful of
 * them itself. While IsReading is set, a second read, selection updates and key commands are
 * turned away.
 */
#include "timestampstree.h"
#include "kl_hook.h"

#include "chartcontrols.h"
#include "timestampschart.h"
#include "timestampshints.h"
#include "timestampstreeextrules.h"

#include "configuration.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_colors.h"
#include "kl_exceptions.h"
#include "kl_hintwindow.h"
#include "kl_toolbuttons.h"
#include "kldialogsext.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kl_treelistreportof.h"
#include "rights.h"
#include "rightsfilters.h"
#include "runningentry.h"
#include "sysconfiguration.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>

#include <optional>

namespace kl {

Q_LOGGING_CATEGORY(klTimesLog, "kl.times")

KL_DEFINE_SLOT(KLTimestampsExecutorHook)

KL_DEFINE_SLOT(KLTimestampsCommandChecksHook)

KL_DEFINE_SLOT(KLTimestampsToolbarMenuHook)

namespace {

const QString kTimestampsTreeGuid = QStringLiteral("{5E3C7A10-4B2D-4F8E-9C61-2A7D0B9E4F13}");
const QLatin1StringView kRightPricesVisible{"{084168FD-9BE3-4138-B8CF-E8C984B9F658}"};
const QLatin1StringView kRightViewPricetables{"{E84BD909-669E-4A9C-9B26-3638EFC531FC}"};
const QLatin1StringView kRightViewTasks{"{E5573A42-083E-4E4E-9ACA-2C1F97982384}"};
const QLatin1StringView kRightTimesNew{"{CC4EDA02-CF0F-4AFF-9AAA-C9622CF5A187}"};
const QLatin1StringView kRightTimesEdit{"{C0065FAC-336C-4BC3-B332-0142E7CA2825}"};
const QLatin1StringView kRightTimesDelete{"{68EBCEC7-E92B-4BAF-9730-D43FBB64E437}"};
const QLatin1StringView kRightProjectItemNew{"{8EE421EE-4802-4445-A4BF-BA4AD059E068}"};
const QLatin1StringView kRightStartProject{"{B7408842-1B9D-4E3D-B95F-A0AE60D9201F}"};
const QLatin1StringView kRightStartTodo{"{503FA8A4-3F72-4405-8B7E-94D843537C08}"};
const QLatin1StringView kRightTimesView{"{D05DD8A7-E73B-45F4-AE0D-598EB8E72A5E}"};
const QLatin1StringView kRightExport{"{5C12D380-E4BA-4354-8DB3-C527E5FD8308}"};
const QLatin1StringView kRightViewBookingArchive{"{442A6524-A6CE-4B2D-B552-71E269142FAE}"};

// A right of the user; every right counts as held while no rights are loaded.
bool holdsRight(QLatin1StringView right)
{
    // With rights not loaded the first operand already decides, so KLHasRight is not asked. Once
    // they are loaded, a missing right gives false.
    return !KLUserRightsLoaded() || KLHasRight(QString(right));
}

// The 22 columns in index order: caption, width, minimum, maximum (-1: none),
// alignment, whether the cell takes the focus for editing, the column of
// ColumnsAvailable that shows it.
struct TTimestampsColumnDef {
    // Stored as UTF-8 bytes; CreateHeader decodes it with fromUtf8, which the umlauts need.
    const char *caption;
    int width, minw, maxw;
    Qt::Alignment align;
    // Set for several columns, but CreateHeader makes a column editable only if it is also the
    // comment column.
    bool focus;
    TqvKLTreeTimestampsColumn available;
};
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
// CreateHeader and ReadUserparams index this table with the kltci number, so a row's place is its
// column number. A new column must be inserted at the position of its kltci value, or captions,
// widths and availability shift for the columns behind it.
const TTimestampsColumnDef kTimestampsColumns[kltciCount] = {
    {"Von / Bis", 190, 80, -1, kLeft, false, kltsFrom},
    {"Pause", 55, 10, -1, kRight, false, kltsMinutesPause},
    {"Stunden", 60, 10, -1, kRight, false, kltsMinutes},
    {"Intern", 80, 10, -1, kRight, false, kltsPriceIntern},
    {"Preis", 80, 10, -1, kRight, false, kltsPriceExtern},
    {"Status", 80, 0, -1, kLeft, false, kltsTimestampState},
    {"Bearbeiter", 100, 50, 200, kLeft, false, kltsUsername},
    {"Projektname", 200, 50, 800, kLeft, false, kltsProjectname},
    {"Aufgabe", 200, 50, 800, kLeft, false, kltsTodoSubject},
    {"Pr./Einheit", 80, 0, -1, kRight, false, kltsPricePerUnitExtern},
    {"Abr.einheit", 70, 10, -1, kRight, false, kltsBillingUnit},
    {"Kommentar", 300, 80, 800, kLeft, true, kltsComment},
    {"Ort", 150, 80, 800, kLeft, true, kltsLocation},
    {"Tät.", 35, 30, 80, kCentre, true, kltsActivity},
    {"Preisliste", 200, 80, -1, kLeft, true, kltsPricetablename},
    {"Preisgruppe", 200, 80, -1, kLeft, true, kltsPricegroupname},
    {"Projektnr.", 200, 80, -1, kLeft, true, kltsProjectnumber},
    {"Letzte Änderung", 120, 20, -1, kLeft, false, kltsLastChange},
    {"Ticket", 150, 80, -1, kLeft, true, kltsTicketnumber},
    {"Arbeitsbereich", 150, 80, -1, kLeft, true, kltsWorkarea},
    {"Arbeitsgang", 150, 80, -1, kLeft, true, kltsWorkprocess},
    {"Start/Stopp", 24, 24, 24, kLeft, false, kltsActions},
};

bool pricesVisible()
{
    return !KLUserRightsLoaded() || KLHasRight(QString(kRightPricesVisible));
}

} // namespace

// Filter defaults and fColumnsAvailable are set before CreateHeader at the end, because the header
// reads both to decide which columns are visible.
TqvKLTreeTimestamps::TqvKLTreeTimestamps(QWidget *parent) : TqvKLCustomTree(parent)
{
    // Session and report are reached through replaceable functions, so a caller can substitute its
    // own; the places that need a session fall back to KLCurrentTimestampsSession when
    // SessionProvider is emptied.
    SessionProvider = [] { return KLCurrentTimestampsSession(); };
    ReportOpener = [](QWidget *owner, const TKLTreeListReport &list) { return BuildTreeListReport(owner, list); };
    const bool single = KLIsSingleUser();
    // With a single user a grouping by user would give one group around everything, so it starts
    // switched off there.
    Filter().GroupByUser = !single;
    fColumnsAvailable = KLDefaultTimestampsColumns(single);
    SetTreeGUID(kTimestampsTreeGuid);
    SetObjectname(QStringLiteral("Zeitstempel"));
    SetDisplayDataWithoutMaster(true);
    // the rows are read on a worker thread with a connection of its own
    IsThread = true;
    VisibilityCheckRightAll = QStringLiteral("{2B9A3674-79DB-4292-8AB6-E76B36D0FF5B}");
    VisibilityCheckRightWorkgroup = QStringLiteral("{1DB4BDCD-AD9A-4736-9F10-390AD11443B9}");
    VisibilityCheckRightInChargeOfProject = QStringLiteral("{530BA599-4406-4B51-9CBB-F9B3BEAEC79E}");
    VisibilityCheckRightInChargeOfWorkgroupUsers = QStringLiteral("{67EC9708-9AFC-4851-B348-FE2F0A55D85F}");
    VisibilityCheckRightInChargeOfWorkgroupProjects = QStringLiteral("{A923689F-87B6-4985-B0B4-4E4AA9055239}");
    InstallDisplay();
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    SetupDragAndDrop();
    // Nodes are created without texts and ask for them here, so a changed record shows its new
    // text after a repaint of its node.
    Model()->cellTextHook = [this](const TVirtualNode *node, int column) { return CellText(node, column); };
    // Only the comment of a real entry can be edited in place, and not in a read-only tree or once
    // the entry carries a booking archive number. Group rows fail the nodetype test. F2 relies on
    // this check as well, since it opens the editor without testing these conditions itself.
    Model()->canEditHook = [this](const TVirtualNode *node, int column) {
        const TTimestampRec *rec = Rec(node);
        return rec && rec->nodetype == nttsTimestamp && column == kltciComment && !ReadOnly()
               && !IsGUIDSet(rec->bookingarchive_nr);
    };
    // Takes the text of a finished edit. Every path returns true, also when nothing was written;
    // the stored comment in m_list is changed only after WriteComment reports success, so a failed
    // write leaves the old text on display.
    Model()->newTextHook = [this](TVirtualNode *node, int column, const QString &text) {
        const TTimestampRec *rec = Rec(node);
        if (!rec || column != kltciComment || rec->times_nr.isEmpty())
            return true;
        // Keeps the text up to the first line break: "Call\r\nMail" becomes "Call", and a text
        // that begins with a break becomes empty.
        const QString line = text.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
        TKLTimestampsExecutor &hook = KLTimestampsExecutorHook();
        if (!hook.WriteComment) {
            qCInfo(klTimesLog) << "comment of" << rec->times_nr << "not written: no executor";
            return true;
        }
        if (hook.WriteComment(*this, rec->times_nr, line)) {
            // The throwing form of any_cast is sufficient here because Rec has already found an
            // int with a valid index in this node.
            const int index = std::any_cast<int>(node->data);
            m_list.nodes[index].nodecomment = line;
            Model()->nodeChanged(node);
        }
        return true;
    };
    CreateHeader();
}

TqvKLTreeTimestamps::~TqvKLTreeTimestamps() = default;

TqvKLCustomTree *TqvKLTreeTimestamps::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvKLTreeTimestamps(parentcontrol);
}

// An unchanged set returns early, since CreateHeader builds all columns anew.
void TqvKLTreeTimestamps::SetColumnsAvailable(const TqvKLTreeTimestampsColumns &value)
{
    if (value == fColumnsAvailable)
        return;
    fColumnsAvailable = value;
    CreateHeader();
}

TqvKLChart3D *TqvKLTreeTimestamps::Chart() const
{
    return fchart;
}

// Assigning a chart draws nothing by itself. CalcChart fills it during the next read and
// DisplayStatus shows or hides it; both accept that there is no chart.
void TqvKLTreeTimestamps::SetChart(TqvKLChart3D *chart)
{
    fchart = chart;
}

// ---- the records

const TTimestampRec *TqvKLTreeTimestamps::Rec(const TVirtualNode *node) const
{
    // Resolves a node to its record through the index in node->data. A null node, data of another
    // type and an index outside the list all give null, so callers test the result once. The
    // pointer reaches into m_list, which Read replaces, so it must not be kept across a read.
    if (!node)
        return nullptr;
    // The pointer form of any_cast yields null for a node without an int instead of throwing.
    const int *index = std::any_cast<int>(&node->data);
    if (!index || *index < 0 || size_t(*index) >= m_list.nodes.nodes.size())
        return nullptr;
    return &m_list.nodes[*index];
}

PVirtualNode TqvKLTreeTimestamps::FindByNr(const QString &times_nr) const
{
    // Gives null for an unknown number, and also for a record whose node was deleted, because
    // AddTimeStamp clears the slot in m_treeNodeOf.
    const int index = m_list.nodes.findByNr(times_nr);
    return index >= 0 && size_t(index) < m_treeNodeOf.size() ? m_treeNodeOf[size_t(index)] : nullptr;
}

// Empty when nothing is focused or when the focus is on a group row, so callers can treat both as
// "no entry".
QString TqvKLTreeTimestamps::SelectedTimes_Nr() const
{
    const TTimestampRec *rec = Rec(FocusedNode());
    return rec && rec->nodetype == nttsTimestamp ? rec->times_nr : QString();
}

// An unknown number leaves selection and focus as they are, because the node is looked up before
// anything is cleared. The parents are expanded first so that the focused row can be seen.
void TqvKLTreeTimestamps::SetSelectedTimes_Nr(const QString &times_nr)
{
    PVirtualNode node = FindByNr(times_nr);
    if (!node)
        return;
    ClearSelection();
    ExpandParents(node);
    SetFocusedNode(node);
    SetSelected(node, true);
}

// Tells whether the tree hangs on a master record. A key may be a list separated by semicolons, of
// which the first part decides: for "A;B" that is "A". It must be set and also have the form of a
// key, so arbitrary text does not count as a master.
bool TqvKLTreeTimestamps::MasterKeySet() const
{
    const TKLTimestampsFilter &f = Filter();
    for (const QString *key : {&f.MasterParent_Project_Nr, &f.MasterProject_Nr, &f.MasterClient_Nr,
                               &f.MasterWorkgroup_Nr, &f.MasterTodo_Nr})
        if (IsGUIDSet(key->section(u';', 0, 0)) && KLIsGuidKeyText(key->section(u';', 0, 0)))
            return true;
    return false;
}

// ---- reading

TKLTimestampsToolbarInput TqvKLTreeTimestamps::ToolbarInput() const
{
    // Gathers rights, disabling options and active modules as plain values, so the choice of
    // commands is made from this snapshot without asking the tree again. Without a system
    // configuration or user configuration the related fields keep their defaults.
    TKLTimestampsToolbarInput in;
    in.readOnly = ReadOnly();
    in.mayNew = holdsRight(kRightTimesNew);
    in.mayEdit = holdsRight(kRightTimesEdit);
    in.mayDelete = holdsRight(kRightTimesDelete);
    in.mayCreateProjectItem = holdsRight(kRightProjectItemNew);
    in.mayStartProject = holdsRight(kRightStartProject);
    in.mayStartTodo = holdsRight(kRightStartTodo);
    in.mayView = holdsRight(kRightTimesView);
    in.mayExport = holdsRight(kRightExport);
    in.mayViewBookingArchive = holdsRight(kRightViewBookingArchive);
    in.disabledNew = HasOption(klopActionDisabledNew);
    in.disabledEdit = HasOption(klopActionDisabledEdit);
    in.disabledDelete = HasOption(klopActionDisabledDelete);
    in.disabledPrint = HasOption(klopActionDisabledPrint);
    in.disabledExport = HasOption(klopActionDisabledExport);
    in.options = Filter().OptionsExt;
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        in.moduleProjectItems = sys->ModuleActiveProjectItems;
        in.moduleBookingArchive = sys->ModuleActiveBookingArchive;
    }
    if (const TConfiguration *config = KLConfiguration())
        in.useExcel = config->UseExcel;
    in.chartAssigned = fchart != nullptr;
    return in;
}

// The commands are worked out before the base class runs, because VisibleButtons is seeded from
// them and DisplayToolbarStatus shows a button only if its command is in the set. The set is a
// snapshot: rights or options changed later take effect here after another call.
void TqvKLTreeTimestamps::Initialize(int settingsid)
{
    FAvailableToolbarCommands = KLTimestampsAvailableToolbarCommands(ToolbarInput());
    KLSeedTimestampsVisibleButtons(VisibleButtons, FAvailableToolbarCommands);
    TqvKLCustomTree::Initialize(settingsid);
}

// Rereads the whole list and selects times_nr, or the entry selected before if it is empty. The
// result is false without a current user, during another read, without a required master or after
// a failed read. A read stopped by the user still gives true and shows the rows fetched so far.
bool TqvKLTreeTimestamps::Read(const QString &times_nr)
{
    // The wait for the worker runs an event loop, so a timer or signal may call Read again while
    // the first call is still inside; IsReading stops that nesting.
    if (KLCurrentUserNr().isEmpty() || IsReading)
        return false;
    if (!IsInitialized())
        Initialize(0);
    DoBeforeRead();   // tells OnBeforeRead
    // A tree that needs a master and has none is emptied. List, node map and tree are cleared
    // together so that no node refers to a missing record, and the after-read notification still
    // matches the one sent before.
    if (!DisplayDataWithoutMaster() && !MasterKeySet()) {
        Clear();
        m_list = TKLTimestampsList();
        m_treeNodeOf.clear();
        DisplayStatus();
        DoAfterRead();
        LastRead = CurrentLocalDateTime();
        return false;
    }
    // Expansion state and selected key must be taken now: both come from the present nodes, which
    // MirrorNodes throws away.
    const bool allExpanded = AreAllNodesExpanded();
    const QString key = times_nr.isEmpty() ? SelectedTimes_Nr() : times_nr;
    const TKLTimestampsSession session = SessionProvider ? SessionProvider() : KLCurrentTimestampsSession();
    // The statement is built from filter and session alone, so limit, sort direction and
    // visibility held by the tree are copied into the filter first. A visibility that was not
    // initialized counts as klvmAll.
    Filter().LimitRecordCount = LimitRecordCount;
    Filter().SortDescending = SortDirection() == Qt::DescendingOrder;
    Filter().Visibilitymode = Visibilitymode() == klvmNotInitialized ? klvmAll : Visibilitymode();
    // Kept for the life of this read result, so cells, chart and selection hint agree on showing
    // prices. The header asks for the right anew instead.
    m_pricesVisible = pricesVisible();
    const TKLTimestampsStatement statement = KLBuildTimestampsSQL(Filter(), session);
    SQL_data = statement.sql;
    // The date range worked out while building the statement goes back into the filter, so code
    // that looks at the filter later sees the range actually read.
    Filter().FilterDateFrom = statement.dateFrom;
    Filter().FilterDateTill = statement.dateTill;
    IsReading = true;
    TimeStart = CurrentUtcDateTime();
    std::vector<TKLTimestampRow> rows;
    bool ok = true;
    // With kltsOptionEmptyWhenNoUserFilter set, several users and no user, client or workgroup
    // key, the query is skipped. The list then becomes empty and ok stays true, as this is a
    // chosen result and not a failure.
    const bool noUserFilter = !session.singleUser && Filter().has(kltsOptionEmptyWhenNoUserFilter)
                              && !IsGUIDSet(Filter().FilterUser_Nr.section(u';', 0, 0))
                              && !IsGUIDSet(Filter().MasterClient_Nr) && !IsGUIDSet(Filter().MasterWorkgroup_Nr);
    if (!noUserFilter)
        ok = ReadRows(statement, rows);
    // Replaced only after the rows are in. Until then the old nodes still match the old records,
    // which matters because the tree can be repainted while the worker is running.
    m_list = TKLTimestampsList();
    KLFillTimestampList(m_list, rows, Filter(), session, ColumnShown(kltciComment));
    // Has to be reset before the selection is restored: selectionChanged returns early during a
    // read, and the sum of the selected entries would stay that of the old list.
    IsReading = false;
    MirrorNodes();
    SetSelectedTimes_Nr(key);
    ExpandAfterRead(allExpanded);
    // The former entry may be missing from the new rows, in which case SetSelectedTimes_Nr did
    // nothing and the first node takes the focus.
    if (!FocusedNode())
        SelectFirstNode();
    CalcChart();
    ReadBookingArchiveAvailable();
    DisplayStatus();
    // Measured from TimeStart, so building the list, mirroring it and filling the chart count
    // towards the duration as well as the query.
    ShowSlowReadHint(TimeStart.secsTo(CurrentUtcDateTime()), statement);
    DoAfterRead();   // tells OnAfterRead
    LastRead = CurrentLocalDateTime();
    return ok;
}

// Fills rows and returns false only on an error, not on a stop by the user. There are two ways:
// directly in this thread, with progress and Escape handled in the row callback, or on a worker
// thread watched by a timer.
bool TqvKLTreeTimestamps::ReadRows(const TKLTimestampsStatement &statement, std::vector<TKLTimestampRow> &rows)
{
    bool abortreading = false;
    if (!IsThread) {
        DoReadProgress(0, 0, abortreading, rpStart);
        DoBeforeOpenSQL();
        try {
            rows = KLReadTimestamps(statement, true, nullptr, [&](int n) {
                // The key check is costly enough to run only now and then. The count must exceed
                // EscapeCheckRows and be a multiple of it, so the first check falls at twice that
                // number.
                if (n > EscapeCheckRows && n % EscapeCheckRows == 0 && EscapeCheckpoint())
                    abortreading = true;
                // Progress comes at every 10th row below 1000 and every 100th after that: 990,
                // 1000, 1100, but not 1010.
                if (n % 100 == 0 || (n < 1000 && n % 10 == 0))
                    DoReadProgress(n, 0, abortreading, rpProgress);
                // Returning false ends the read; the rows read up to then are kept.
                return !abortreading;
            });
        } catch (const std::exception &) {
            // the database layer has shown the error; the list stays empty
            return false;
        }
        DoReadProgress(int(rows.size()), int(rows.size()), abortreading, rpFinished);
        return true;
    }
    // The rows come from a worker thread with its own connection; the tree
    // waits in an event loop of its own, disabled, the input to its window
    // swallowed by the read's filter, which records an Escape.
    const bool wasEnabled = isEnabled();
    // The event loop below keeps handling events, so the tree is disabled against use in the
    // meantime. The state before is remembered, as a tree that was already disabled must remain
    // so.
    setEnabled(false);
    DoReadProgress(0, 0, abortreading, rpStart);
    DoBeforeOpenSQL();
    TKLTimestampsReadThread thread(statement);
    // The start notification can already ask for a stop. The request is made before the thread
    // starts, so it is not lost.
    if (abortreading)
        thread.requestAbort();
    StartLoadingProgress();
    QEventLoop loop;
    QTimer poll;
    // Every 50 ms, at most 20 times a second, this thread looks at the worker's row count.
    // Progress handlers thus run in the thread of the tree and not in the worker.
    poll.setInterval(50);
    int reported = 0;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (EscapePressedDuringRead())
            abortreading = true;
        // Reports only a changed count, so a query still waiting for its first row does not send
        // the same progress again and again.
        if (const int n = thread.rowsRead(); n != reported) {
            reported = n;
            DoReadProgress(n, 0, abortreading, rpProgress);
        }
        // Tested after both sources of a stop, the Escape key and the progress handler, so either
        // one reaches the worker in the same tick.
        if (abortreading)
            thread.requestAbort();
    });
    // Queued, because a very short read can finish before exec has begun. The quit then waits in
    // the event queue and ends the loop as soon as it runs; a direct call at that moment would
    // have no effect and the loop would go on waiting.
    QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread.start();
    poll.start();
    loop.exec();
    poll.stop();
    // The finished signal is sent shortly before the thread has really ended. Waiting here makes
    // sure that the result is complete and that the thread object is not destroyed while running.
    thread.wait();
    TKLTimestampsReadResult result = thread.takeResult();
    if (result.ok) {
        rows = std::move(result.rows);
        DoReadProgress(int(rows.size()), int(rows.size()), abortreading, rpFinished);
    }
    StopLoadingProgress();
    // Runs before the error message, so the tree is usable again on both the good and the failed
    // path.
    setEnabled(wasEnabled);
    if (!result.ok) {
        KLShowTimestampsReadError(result);
        return false;
    }
    if (result.aborted)
        qCInfo(klTimesLog) << "read stopped after" << rows.size() << "rows";
    return true;
}

// Collects the circumstances of the read as plain values; KLTimestampsSlowReadHint decides from
// them, and an empty text means that no message is shown.
void TqvKLTreeTimestamps::ShowSlowReadHint(qint64 seconds, const TKLTimestampsStatement &statement)
{
    TKLTimestampsSlowRead read;
    // Limited before the conversion to int: 5000000000 seconds, as after a clock change, would not
    // fit into 32 bits and becomes 1000000.
    read.seconds = int(std::min<qint64>(seconds, 1000000));
    read.rows = TotalCount();
    read.treeVisible = isVisible();
    read.dateRangeSet = statement.dateFrom != 0 || statement.dateTill != 0;
    read.recordLimit = LimitRecordCount;
    read.filterDate = Filter().FilterDate;
    read.visibilityOwn = Visibilitymode() == klvmOwn;
    read.singleUser = KLIsSingleUser();
    const QString text = KLTimestampsSlowReadHint(read);
    if (!text.isEmpty())
        ShowInfoMessageOwner(window(), text, QStringLiteral("Leistungsprüfung"), KLTimestampsSlowReadHintKey(),
                             QStringLiteral("icoInfo"));
}

// Rebuilds the tree from m_list. Clear invalidates the former node pointers, so the map is reset
// to null at once and filled again while nodes are added. Children are added depth first under
// their parent; index 0 with children 1 and 2 gives one node with two below it.
void TqvKLTreeTimestamps::MirrorNodes()
{
    BeginBulkLoad();
    Clear();
    m_treeNodeOf.assign(m_list.nodes.nodes.size(), nullptr);
    std::function<void(PVirtualNode, int)> add = [&](PVirtualNode parent, int index) {
        PVirtualNode node = AddMirrorNode(parent, index);
        for (int child : m_list.nodes.childrenOf(index))
            add(node, child);
    };
    for (int root : m_list.nodes.roots)
        add(nullptr, root);
    m_blinker.Reset();
    ApplyRowHeights();
    // A negative sort column means that no sorting was chosen, and the order of the list is kept.
    if (SortColumn() >= 0)
        Model()->sortNodes(SortColumn(), SortDirection());
    EndBulkLoad();
}

// Entries are keyed by their number and group rows by their group text. The node gets the record
// index as its data, which is all that Rec needs, and the map gets the node for the way back.
PVirtualNode TqvKLTreeTimestamps::AddMirrorNode(PVirtualNode parent, int index)
{
    const TTimestampRec &rec = m_list.nodes[index];
    const QString key = rec.nodetype == nttsTimestamp ? rec.times_nr : rec.groupbytext;
    PVirtualNode node = AddNodeTextsOnDemand(parent, key, int(rec.nodetype));
    node->data = index;
    if (rec.nodeimageindex >= 0)
        SetNodeImageIndex(node, kltciDate, rec.nodeimageindex);
    // Grows the map when the index lies beyond it, filling the gap with null: with size 5 and
    // index 7 it becomes 8 long, and slots 5 and 6 stay empty.
    if (size_t(index) >= m_treeNodeOf.size())
        m_treeNodeOf.resize(size_t(index) + 1, nullptr);
    m_treeNodeOf[size_t(index)] = node;
    return node;
}

// Opens the whole tree when little would be hidden or the user wants to see hits: everything was
// open before, fewer than two roots, a search text, grouping by date or no user filter. Two roots
// still count as few with the footer on. Three closed groups with a user filter, no search and
// another grouping stay closed.
void TqvKLTreeTimestamps::ExpandAfterRead(bool allExpandedBefore)
{
    const int roots = RootNodeCount();
    const TKLTimestampsFilter &f = Filter();
    const bool searched = !f.FilterText.trimmed().isEmpty();
    if (allExpandedBefore || roots < 2 || searched || (roots <= 2 && f.has(kltsShowFooter))
        || f.GroupBy == klgbtsDate || !IsGUIDSet(f.FilterUser_Nr.section(u';', 0, 0)))
        FullExpand();
}

// Brings one entry up to date without reading the whole list. The entry is queried with the
// current filter: a row found means add or update, no row means that it was deleted or no longer
// fits and has to go. Returns the node, or null after a removal, an error or a call during a read.
PVirtualNode TqvKLTreeTimestamps::AddTimeStamp(const QString &times_nr, bool ReSort, bool ClearSel, bool SelectItem)
{
    if (IsReading)
        return nullptr;
    Q_EMIT OnBeforeRead();
    const TKLTimestampsSession session = SessionProvider ? SessionProvider() : KLCurrentTimestampsSession();
    std::vector<TKLTimestampRow> rows;
    try {
        rows = KLReadTimestamps(KLBuildTimestampsSQL(Filter(), session, times_nr), true);
    } catch (const std::exception &) {
        return nullptr;
    }
    PVirtualNode result = nullptr;
    const int existing = m_list.nodes.findByNr(times_nr);
    if (!rows.empty()) {
        // The parent is noted before AddItemSingle may move the record to another group. The -2
        // stands for a new entry and is not compared, since the test below first requires an
        // existing index.
        const int parentBefore = existing >= 0 ? m_list.nodes.parentOf(existing) : -2;
        TKLTimestampNodeBuilder builder(m_list.nodes, Filter(), session);
        builder.commentColumnVisible = ColumnShown(kltciComment);
        const int index = builder.AddItemSingle(rows.front());
        // The totals are computed anew from the whole list, because the change may affect several
        // group levels.
        m_list.totals = KLRecalcGroupSum(m_list.nodes);
        // The short way needs the same index, the same parent and a node that is still there. An
        // entry whose date moves it to another day's group fails the parent test and takes the
        // rebuild.
        if (existing >= 0 && index == existing && m_list.nodes.parentOf(index) == parentBefore
            && m_treeNodeOf[size_t(index)]) {
            // same group: the row and its groups are only repainted
            result = m_treeNodeOf[size_t(index)];
            // Walks from the entry up to its root, since each group above shows a sum that may
            // have changed.
            for (PVirtualNode n = result; n; n = NodeParent(n))
                Model()->nodeChanged(n);
        } else {
            // A new or moved entry can create and empty groups, so the tree is rebuilt from the
            // list. The old nodes and their open or closed state are lost, hence the full
            // expansion, and the result has to be looked up again.
            MirrorNodes();
            FullExpand();
            result = FindByNr(times_nr);
        }
        if (ClearSel)
            ClearSelection();
    } else if (existing >= 0) {
        PVirtualNode node = m_treeNodeOf[size_t(existing)];
        // Read before the removal, because the emptied groups are searched upwards from this
        // parent.
        const int parent = m_list.nodes.parentOf(existing);
        m_list.nodes.remove(existing);
        m_list.nodes.removeEmptyParents(parent);
        m_list.totals = KLRecalcGroupSum(m_list.nodes);
        // The slot is cleared while the pointer lives on in the local variable, so the loop below
        // does not delete the same node a second time.
        m_treeNodeOf[size_t(existing)] = nullptr;
        if (node)
            DeleteNodeAndFocusNext(node, true);
        for (size_t i = 0; i < m_treeNodeOf.size(); ++i)
            if (m_treeNodeOf[i] && m_list.nodes.nodes[i].removed) {
                DeleteNode(m_treeNodeOf[i]);
                m_treeNodeOf[i] = nullptr;
            }
    }
    if (ReSort)
        Sort();
    if (ClearSel)
        ClearSelection();
    // Selected last, because sorting and clearing would otherwise come after it. Without ClearSel
    // an existing entry still replaces the selection, as SetSelectedTimes_Nr clears it itself.
    if (SelectItem && result)
        SetSelectedTimes_Nr(times_nr);
    DisplayStatus();
    DoAfterRead();
    return result;
}

// Notes whether there is at least one archive that was not cancelled; the count itself is not
// kept. A failing query counts as none, so a list that was read well is still displayed.
void TqvKLTreeTimestamps::ReadBookingArchiveAvailable()
{
    try {
        m_bookingArchiveAvailable =
            KLDBOpenSQLValue(QStringLiteral("select count(*) from bookingarchives where storniert is null "), 0,
                             false)
                .toInt()
            > 0;
    } catch (const std::exception &) {
        m_bookingArchiveAvailable = false;
    }
}

// ---- display

bool TqvKLTreeTimestamps::ColumnShown(int column) const
{
    // The count is tested first, so a column not yet created is simply not shown and ColumnVisible
    // is not asked about it.
    return column < ColumnCount() && ColumnVisible(column);
}

// Bundles what a cell text depends on besides its record: options, rights and the columns now
// visible. It is built anew for each text, so a column hidden or resized since is taken into
// account without a read.
TKLTimestampCellContext TqvKLTreeTimestamps::CellContext() const
{
    TKLTimestampCellContext c;
    c.options = Filter().OptionsExt;
    c.roundMode = Filter().RoundMode;
    c.groupBy = Filter().GroupBy;
    c.pricesVisible = m_pricesVisible;
    // Raised to 0 if no visible column is reported by a negative number, so it can still be used
    // as a column index.
    c.firstVisibleColumn = std::max(0, FirstVisibleColumn());
    c.pauseColumnVisible = ColumnShown(kltciMinutesPause);
    c.internColumnVisible = ColumnShown(kltciPriceIntern);
    c.externColumnVisible = ColumnShown(kltciPriceExtern);
    c.commentColumnVisible = ColumnShown(kltciComment);
    // The 120 for a hidden column is the default width of "Letzte Änderung" in the column table.
    c.lastChangeColumnWidth = ColumnShown(kltciLastChange) ? ColumnWidth(kltciLastChange) : 120;
    if (const TSysConfiguration *sys = KLSysConfiguration())
        c.systemCurrencyLcid = sys->currency_lcid;
    c.now = Now();
    return c;
}

QString TqvKLTreeTimestamps::CellText(const TVirtualNode *node, int column) const
{
    const TTimestampRec *rec = Rec(node);
    return rec ? KLTimestampCellText(*rec, column, CellContext()) : QString();
}

QString TqvKLTreeTimestamps::StaticText(const TVirtualNode *node, int column) const
{
    const TTimestampRec *rec = Rec(node);
    return rec ? KLTimestampStaticText(*rec, column, CellContext()) : QString();
}

// Group rows have no hint, and none is made during a read. The right to see price tables is passed
// on, because the hint can tell more than the visible cells.
QString TqvKLTreeTimestamps::Hint(const TVirtualNode *node, int column) const
{
    const TTimestampRec *rec = Rec(node);
    if (!rec || IsReading || rec->nodetype != nttsTimestamp)
        return QString();
    const bool mayViewPricetables = !KLUserRightsLoaded() || KLHasRight(QString(kRightViewPricetables));
    return KLTimestampFullHint(*rec, column, CellContext(), mayViewPricetables);
}

// Redraws the chart from the records already read, without a query of its own. Without the right
// to see prices a chart set to money shows hours instead.
void TqvKLTreeTimestamps::CalcChart()
{
    if (!fchart || View.ChartMode == klcmNone)
        return;
    const bool money = View.ChartMode == klcmShowMoney && m_pricesVisible;
    // The changes up to EndUpdate form one step, so there must be no return between the two calls.
    fchart->BeginUpdate();
    fchart->SetTitle(QString());
    fchart->ClearSeries();
    fchart->SetSeriesCaption(money ? QStringLiteral("Preis") : QStringLiteral("Zeit benötigt"));
    fchart->SetValueFormat(money ? QStringLiteral("%0.2m") : QStringLiteral("%0.2fh"));
    const TKLTimestampsSession session = SessionProvider ? SessionProvider() : KLCurrentTimestampsSession();
    // Grouping by user goes before grouping by ticket: if both are possible, the second flag is
    // false.
    for (const TKLTimestampChartValue &v :
         KLTimestampChartValues(m_list.nodes, KLTimestampsCanGroupByUser(Filter(), session),
                                KLTimestampsCanGroupByTicketnumber(Filter()) && !KLTimestampsCanGroupByUser(Filter(), session),
                                money))
        fchart->AddChartValue(v.value, v.caption, 0, v.currency);
    fchart->StripChartValues(2, 10);
    fchart->SortChartValues(20);
    fchart->SetStyle(View.ChartOptions);
    fchart->SetColors();
    fchart->EndUpdate();
}

// ---- the tree

void TqvKLTreeTimestamps::CreateHeader()
{
    // While this flag is set HeaderColumnChange returns at once, so building the columns does not
    // count as the user showing or hiding them. It must be reset at the end, or later changes
    // would be ignored.
    CreatingHeader = true;
    TqvKLCustomTree::CreateHeader();
    const bool single = KLIsSingleUser();
    const bool prices = pricesVisible();
    const bool tasks = !KLUserRightsLoaded() || KLHasRight(QString(kRightViewTasks));
    const bool pricetables = IsPricetablesActive();
    const TSysConfiguration *sys = KLSysConfiguration();
    const bool workareas = sys && sys->ModuleActiveWorkareas;
    const bool tickets = sys && sys->UseExternalTicketsystem;
    // Hidden columns are added too. Leaving one out would shift the numbers of the following
    // columns, and the kltci constants would then point at the wrong ones.
    for (int c = 0; c < kltciCount; ++c) {
        const TTimestampsColumnDef &d = kTimestampsColumns[c];
        bool visible = fColumnsAvailable.contains(d.available);
        switch (c) {
        case kltciDate:
            // Start and date share this column, so either of the two settings shows it, while the
            // others depend on the one setting in the table.
            visible = fColumnsAvailable.contains(kltsFrom) || fColumnsAvailable.contains(kltsDate);
            break;
        case kltciPriceIntern:
        case kltciPriceExtern:
        case kltciPricePerUnitExtern:
            // A column the user asked for is still withheld without the right, here and in the
            // cases below; a right or module alone does not show a column that was not chosen.
            visible = visible && prices;
            break;
        case kltciUsername:
            visible = visible && !single;
            break;
        case kltciTodoSubject:
            visible = visible && tasks;
            break;
        case kltciPricetablename:
        case kltciPricegroupname:
            visible = visible && pricetables;
            break;
        case kltciTicketnumber:
            visible = visible && tickets;
            break;
        case kltciWorkarea:
        case kltciWorkprocess:
            visible = visible && workareas;
            break;
        case kltciActions:
            visible = visible && Filter().has(kltsCanStartStopProject);
            break;
        default:
            break;
        }
        const int column = AddColumn(QString::fromUtf8(d.caption), d.width, d.minw, d.maxw, visible, d.align);
        if (TKLTreeColumn *col = Model()->column(column))
            col->editable = d.focus && c == kltciComment;
    }
    SetColumnCaption(kltciDate, Filter().has(kltsShowDateOnly) ? QStringLiteral("Datum") : QStringLiteral("Von / Bis"));
    // the start/stop column right after "Stunden"
    SetColumnPosition(kltciActions, ColumnPosition(kltciMinutes) + 1);
    // Without the date column the hours come to stand at the left and take its alignment.
    if (TKLTreeColumn *hours = Model()->column(kltciMinutes))
        hours->alignment = ColumnVisible(kltciDate) ? kRight : kLeft;
    CreatingHeader = false;
}

// The base class restores the columns first; this code then takes away what may not be shown. On
// failure nothing of its own is read and OnAfterReadUserparams is not sent.
bool TqvKLTreeTimestamps::ReadUserparams(int configid)
{
    const bool ok = TqvKLCustomTree::ReadUserparams(configid);
    if (!ok)
        return false;
    KLReadTimestampsViewSettings(UserparamsSection(configid), View, KLIsSingleUser());
    // The tree's limit is the one in force, as Read copies it into the filter. Without this line
    // the next read would overwrite the loaded value with the old one.
    LimitRecordCount = Filter().LimitRecordCount;
    // Saved settings may come from a time when prices could be seen, so the right is applied again
    // after loading.
    if (!pricesVisible())
        for (TqvKLTreeTimestampsColumn c : {kltsPriceIntern, kltsPriceExtern, kltsPricePerUnitExtern})
            fColumnsAvailable.exclude(c);
    // This loop only hides columns and does not show any. The date column is left out because
    // kltsDate can show it too, and its table entry names kltsFrom alone.
    for (int c = 0; c < ColumnCount() && c < kltciCount; ++c)
        if (!fColumnsAvailable.contains(kTimestampsColumns[c].available) && c != kltciDate)
            HideColumn(c);
    // Repeated from CreateHeader, since the loaded settings can change the date option and the
    // visibility of the date column.
    SetColumnCaption(kltciDate, Filter().has(kltsShowDateOnly) ? QStringLiteral("Datum") : QStringLiteral("Von / Bis"));
    if (TKLTreeColumn *hours = Model()->column(kltciMinutes))
        hours->alignment = ColumnVisible(kltciDate) ? kRight : kLeft;
    Q_EMIT OnAfterReadUserparams();
    return ok;
}

// The limit is copied back into the filter before the view settings are written, the reverse of
// the step in ReadUserparams.
bool TqvKLTreeTimestamps::WriteUserparams(const QString &settingsname, int configid)
{
    const bool ok = TqvKLCustomTree::WriteUserparams(settingsname, configid);
    if (!ok)
        return false;
    Filter().LimitRecordCount = LimitRecordCount;
    KLWriteTimestampsViewSettings(UserparamsSection(configid), View);
    return ok;
}

// Keeps columns that may not be shown out of the header menu, where the user could otherwise
// switch them on past the checks in CreateHeader. Numbers outside the table are left alone.
void TqvKLTreeTimestamps::pmAddHeaderPopupItem(QObject *, int column, TAddPopupItemType &cmd)
{
    if (column < 0 || column >= kltciCount)
        return;
    const bool hidden =
        ((column == kltciPriceIntern || column == kltciPriceExtern || column == kltciPricePerUnitExtern)
         && !pricesVisible())
        || (column == kltciUsername && KLIsSingleUser())
        || ((column == kltciPricetablename || column == kltciPricegroupname) && !IsPricetablesActive())
        || (column == kltciActions && !Filter().has(kltsCanStartStopProject));
    if (hidden)
        cmd = apHidden;
}

// The base class has to create the toolbar first; if it made none there is nothing to fill.
// DisplayStatus then sets the state of the new buttons.
void TqvKLTreeTimestamps::CreateToolbar()
{
    TqvKLCustomTree::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    AddToolbuttons(tb, GetToolbarFilter(false));
    DisplayStatus();
}

// The layout function decides from plain flags which buttons exist and on which side. Both sides
// may end in the same bar when filter and main are one.
void TqvKLTreeTimestamps::AddToolbuttons(QToolBar *main, QToolBar *filter)
{
    TKLTimestampsToolbarLayoutInput in;
    QToolBar *views = GetToolbarViews(true);
    in.viewsToolbarShown = views && views != main;
    in.filterToolbarIsMain = filter == main;
    in.mayViewBookingArchive = holdsRight(kRightViewBookingArchive);
    if (const TSysConfiguration *sys = KLSysConfiguration())
        in.moduleBookingArchive = sys->ModuleActiveBookingArchive;
    in.canStartStop = Filter().has(kltsCanStartStopProject);
    in.showButtonRefresh = HasOption(klopShowButtonRefresh);
    const auto popup = [this](QObject *sender) { ToolbarMenuPopup(sender); };
    for (const TKLTimestampsToolbutton &b : KLTimestampsToolbuttons(in)) {
        QToolBar *bar = b.side == TKLTimestampsToolbarSide::Filter ? filter : main;
        AddTableToolbutton(bar, b.kind, b.caption, b.tag, b.image, b.hint, popup);
    }
}

// The menu is filled when it opens, so it reflects the state of that moment. Shared menus are
// tried first; after that the tag must lie in the command range before it is cast, as other
// buttons use tags outside it.
void TqvKLTreeTimestamps::ToolbarMenuPopup(QObject *sender)
{
    auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender);
    if (!menu)
        return;
    if (SharedToolbarMenuPopup(menu, menu->Tag, int(pmctsPrint)))
        return;
    menu->clear();
    if (menu->Tag < 0 || menu->Tag >= EnumCount<TqvKLTreeTimestampsPopupmenuCommand>)
        return;
    const auto command = TqvKLTreeTimestampsPopupmenuCommand(menu->Tag);
    if (const TKLTimestampsToolbarMenuFiller fill = KLTimestampsToolbarMenuHook().get())
        fill(*this, command, menu);
    else
        ClearMenu(menu); // the list's own drop-down menu of the button's command
}

// Fetches a new check function per call. Code that tests many commands should take EnablingNow
// once and reuse it, as DisplayToolbarStatus does.
bool TqvKLTreeTimestamps::CheckEnabled(TqvKLTreeTimestampsPopupmenuCommand command, const QString &times_nr) const
{
    return EnablingNow()(command, times_nr);
}

bool TqvKLTreeTimestamps::CheckVisible(TqvKLTreeTimestampsPopupmenuCommand command, const QString &times_nr) const
{
    return VisibilityNow()(command, times_nr);
}

// Returns a function for the present moment: during a read it refuses each command, otherwise the
// installed checks answer, and without them everything is enabled. The result should not be
// stored, because a read may have begun or ended since.
TKLTimestampsCommandEnabled TqvKLTreeTimestamps::EnablingNow() const
{
    if (IsReading)
        return [](TqvKLTreeTimestampsPopupmenuCommand, const QString &) { return false; };
    if (const TKLTimestampsCommandChecks checks = KLTimestampsCommandChecksHook().get(); checks.EnablingOf)
        return checks.EnablingOf(*this);
    return [](TqvKLTreeTimestampsPopupmenuCommand, const QString &) { return true; };
}

// Unlike the enabling, visibility does not depend on IsReading, so buttons turn grey during a read
// but do not vanish.
TKLTimestampsCommandEnabled TqvKLTreeTimestamps::VisibilityNow() const
{
    if (const TKLTimestampsCommandChecks checks = KLTimestampsCommandChecksHook().get(); checks.VisibilityOf)
        return checks.VisibilityOf(*this);
    return [](TqvKLTreeTimestampsPopupmenuCommand, const QString &) { return true; };
}

// Changes made while the header is built or before initialization are not passed to the base class
// either.
void TqvKLTreeTimestamps::HeaderColumnChange(QObject *Sender, int column, bool visible)
{
    if (CreatingHeader || !IsInitialized())
        return;
    TqvKLCustomTree::HeaderColumnChange(Sender, column, visible);
    // the start buttons show only while the start/stop column is hidden
    if (column == kltciActions)
        DisplayStatus();
}

// Brings the look of the tree into line with filter and options. It is called after reads and
// toolbar or column changes, so it must give the same result when called repeatedly.
void TqvKLTreeTimestamps::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    if (!IsInitialized())
        return;
    DisplaySelectionHint();
    const TKLTimestampsSession session = SessionProvider ? SessionProvider() : KLCurrentTimestampsSession();
    const bool grouped = Filter().GroupBy != klgbtsNone || KLTimestampsCanGroupByUser(Filter(), session)
                         || KLTimestampsCanGroupByTicketnumber(Filter());
    // A width of 0 or less means that the present width is kept.
    if (const int width = KLTimestampsDateColumnWidth(Filter(), RootNodesHaveChildren());
        width > 0 && ColumnCount() > kltciDate)
        SetColumnWidth(kltciDate, CWF(width));
    setRootIsDecorated(grouped);
    if (KLIsSingleUser() && ColumnCount() > kltciUsername)
        SetColumnVisible(kltciUsername, false);
    if (fchart)
        fchart->setVisible(View.ChartMode != klcmNone);
    DisplayToolbarStatus();
}

// Sets enabled state, captions, images and visibility of the buttons in one pass, and needs bars
// that already have buttons. Filter and main may be the same bar, which the code below has to
// allow for.
void TqvKLTreeTimestamps::DisplayToolbarStatus()
{
    QToolBar *tb = Toolbar();
    if (!tb || KLToolbarButtons(tb).empty())
        return;
    QToolBar *ftb = GetToolbarFilter(false);
    const TKLTimestampsSession session = SessionProvider ? SessionProvider() : KLCurrentTimestampsSession();
    const bool grouped = Filter().GroupBy != klgbtsNone || KLTimestampsCanGroupByUser(Filter(), session)
                         || KLTimestampsCanGroupByTicketnumber(Filter());
    const auto commandOf = [](int tag) { return TqvKLTreeTimestampsPopupmenuCommand(tag); };
    // Taken once for all buttons, so the checks share one state and are not prepared anew per
    // button.
    const TKLTimestampsCommandEnabled enabled = EnablingNow();
    const TKLTimestampsCommandEnabled visible = VisibilityNow();
    for (QToolBar *bar : {tb, ftb}) {
        for (TToolbuttonExtended *b : KLToolbarButtons(bar))
            if (b->Tag >= 0 && b->Tag < EnumCount<TqvKLTreeTimestampsPopupmenuCommand>)
                b->setEnabled(enabled(commandOf(b->Tag), QString()));
        // With a common bar the second round would only repeat the first.
        if (ftb == tb)
            break;
    }
    SetToolbuttonCaption(ftb, int(pmctsGroupByOpenPopupmenu), KLTimestampsGroupByButtonCaption(Filter(), session),
                         QStringLiteral("Gruppierung ändern"));
    SetToolbuttonCaption(ftb, int(pmctsFilterRecordLimitOpenPopupMenu), KLTimestampsRecordLimitCaption(LimitRecordCount),
                         QStringLiteral("Anzahl einzulesender Zeitstempel"));
    for (TqvKLTreeTimestampsPopupmenuCommand c :
         {pmctsGroupByOpenPopupmenu, pmctsFilterStatusOpenPopupmenu, pmctsFilterDateOpenPopupmenu,
          pmctsFilterAccountmodeOpenPopupMenu, pmctsFilterBookingArchiveOpenPopupMenu,
          pmctsFilterProjecttypeOpenPopupMenu, pmctsFilterRecordLimitOpenPopupMenu})
        if (TToolbuttonExtended *b = GetToolbuttonByTag(ftb, int(c))) {
            b->ImageIndex = KLTimestampsFilterButtonImage(c, Filter(), grouped, LimitRecordCount);
            SetToolbuttonImageIndex(ftb, int(c), b->ImageIndex);
        }
    if (TToolbuttonExtended *round = GetToolbuttonByTag(tb, int(pmctsRoundModeToggle)))
        round->setChecked(Filter().RoundMode == rtsmTimestamp);
    const bool visibility = IsVisibilityFilterButtonVisible();
    SetToolbuttonVisibleByTag(ftb, kKLTreeVisibilityButtonTag, visibility);
    SetSeparatorVisible(ftb, QStringLiteral("sepVisibility"), visibility);
    TKLTimestampsToolbarLayoutInput all;
    all.filterToolbarIsMain = ftb == tb;
    // The conditional buttons are switched on here so that the layout names them as well. Whether
    // a button is really shown is decided below by its command and the visibility check; one left
    // out of this list would keep its old state.
    all.moduleBookingArchive = all.canStartStop = all.showButtonRefresh = true;
    for (const TKLTimestampsToolbutton &b : KLTimestampsToolbuttons(all)) {
        QToolBar *bar = b.side == TKLTimestampsToolbarSide::Filter ? ftb : tb;
        if (b.kind == TKLTimestampsButtonKind::Separator) {
            // These two do not follow the visibility of command buttons; "sepVisibility" was
            // already set above together with its own button.
            if (b.caption != QLatin1String("sepVisibility") && b.caption != QLatin1String("sepConfigs"))
                SetSeparatorVisibleForTags(bar, b.caption, QList<int>(b.shownWith.begin(), b.shownWith.end()));
        } else if (b.tag >= 0 && b.tag < EnumCount<TqvKLTreeTimestampsPopupmenuCommand>) {
            // Both must agree: the command was made available at initialization and is visible in
            // the present state.
            SetToolbuttonVisibleByTag(bar, b.tag,
                                      FAvailableToolbarCommands.contains(commandOf(b.tag)) && visible(commandOf(b.tag), QString()));
        }
    }
    // Comes after the loop, because which separators are superfluous depends on the buttons now
    // visible.
    TidyToolbarSeparators(tb);
    if (ftb != tb)
        TidyToolbarSeparators(ftb);
    ApplyVisibleButtons();
}

// Turns the selected nodes into record indices, sorted so that the sum works in list order and not
// in the order of clicking. Nodes without an index are skipped.
void TqvKLTreeTimestamps::ReCalcSumSelected()
{
    std::vector<int> selected;
    for (PVirtualNode node : SelectedNodes())
        if (const int *index = std::any_cast<int>(&node->data))
            selected.push_back(*index);
    std::sort(selected.begin(), selected.end());
    m_sumSelected = KLReCalcSumSelected(m_list.nodes, selected);
}

TqvHintwindow *TqvKLTreeTimestamps::SelectionHintWindow() const
{
    return hwSumSelected;
}

// Shows the sum from two selected entries on, as for one the row says it all. The former window is
// released on both paths, so a changed selection replaces it instead of leaving a second one.
void TqvKLTreeTimestamps::DisplaySelectionHint()
{
    const QString text = m_sumSelected.count > 1 && isVisible() && !IsReading
                             ? KLTimestampSelectionHint(m_sumSelected, m_pricesVisible)
                             : QString();
    if (text.isEmpty()) {
        FreeHintwindow(hwSumSelected, false);
        return;
    }
    FreeHintwindow(hwSumSelected, false);
    // Starts 80 pixels left of the right edge: in a tree 500 wide at x 420, converted to screen
    // coordinates.
    const QPoint at = mapToGlobal(QPoint(width() - 80, 0));
    hwSumSelected = ShowHintwindowAt(at.x(), at.y(), text, 0, hsNone, 150, window());
}

// The sum is recomputed before the hint that displays it. During a read it is left alone, because
// nodes and records are being exchanged.
void TqvKLTreeTimestamps::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    TqvKLCustomTree::selectionChanged(selected, deselected);
    if (IsReading || NoEvents)
        return;
    ReCalcSumSelected();
    if (IsInitialized())
        DisplaySelectionHint();
}

// Brings back the hint that leaveEvent removed; the sum is still held in m_sumSelected and need
// not be computed again.
void TqvKLTreeTimestamps::enterEvent(QEnterEvent *event)
{
    TqvKLCustomTree::enterEvent(event);
    if (IsInitialized() && !IsReading)
        DisplaySelectionHint();
}

void TqvKLTreeTimestamps::leaveEvent(QEvent *event)
{
    SetHotIndex(QModelIndex()); // no hand cursor over a start/stop cell left behind
    TqvKLCustomTree::leaveEvent(event);
    FreeHintwindow(hwSumSelected, false);
}

// Buttons with a tag outside the command range, such as the visibility button, belong to the base
// class.
void TqvKLTreeTimestamps::ToolbuttonClick(QObject *Sender)
{
    auto *button = dynamic_cast<TToolbuttonExtended *>(Sender);
    if (!button || button->Tag < 0 || button->Tag >= EnumCount<TqvKLTreeTimestampsPopupmenuCommand>) {
        TqvKLCustomTree::ToolbuttonClick(Sender);
        return;
    }
    ExecutePopupmenuCommand(TqvKLTreeTimestampsPopupmenuCommand(button->Tag), SelectedTimes_Nr());
}

// An installed executor gets every command and its answer is final; there is no second attempt by
// the switch below when it returns false. The result tells whether the command was run.
bool TqvKLTreeTimestamps::ExecutePopupmenuCommand(TqvKLTreeTimestampsPopupmenuCommand command,
                                                  const QString &times_nr, const QString &data)
{
    TKLTimestampsExecutor &hook = KLTimestampsExecutorHook();
    if (hook.ExecuteCommand)
        return hook.ExecuteCommand(*this, command, times_nr, data);
    // without an executor the list still does what it can by itself
    switch (command) {
    case pmctsCollapseAll:
        FullCollapse();
        return true;
    case pmctsExpandAll:
        FullExpand();
        return true;
    case pmctsPrint:
        return ExecuteActionPrint(times_nr, QString());
    case pmctsRefresh:
        return Read(times_nr);
    case pmctsMultilineOn:
    case pmctsMultilineOff:
        SetMultiline(command == pmctsMultilineOn);
        return true;
    default:
        qCInfo(klTimesLog) << "command" << int(command) << "not run: no executor";
        return false;
    }
}

// F2 and Space act on the focused node and do nothing special without one. The Ctrl commands with
// a writable test fall through to the base class in a read-only tree.
void TqvKLTreeTimestamps::keyReleaseEvent(QKeyEvent *event)
{
    if (IsReading) {
        event->accept();
        return;
    }
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    const bool writable = !ReadOnly();
    const TTimestampRec *focused = Rec(FocusedNode());
    std::optional<TqvKLTreeTimestampsPopupmenuCommand> command;
    // F2 does not open a second editor while one is active. Whether the cell may be edited is left
    // to canEditHook.
    if (event->key() == Qt::Key_F2 && focused && state() != QAbstractItemView::EditingState) {
        edit(IndexOfNode(FocusedNode(), kltciComment));
        event->accept();
        return;
    }
    // Space works as a switch: it stops the project of the focused row if that is active and
    // starts it otherwise.
    if (event->key() == Qt::Key_Space && focused && Filter().has(kltsCanStartStopProject))
        command = IsActiveProject(focused->project_nr) ? pmctsStopProject : pmctsStartProject;
    else if (ctrl && event->key() == Qt::Key_P && writable)
        command = pmctsPrint;
    else if (ctrl && event->key() == Qt::Key_R && writable)
        command = pmctsReminderAdd;
    else if (ctrl && event->key() == Qt::Key_T && writable)
        command = pmctsNew;
    else if (ctrl && event->key() == Qt::Key_D && writable)
        command = pmctsDuplicate;
    else if (ctrl && event->key() == Qt::Key_S && writable)
        command = pmctsTimestampSplit;
    else if (ctrl && event->key() == Qt::Key_C) {
        // the lines of the selected entries replace the comment the key press copied
        if (const TKLTimestampsCopyToClipboardHook copy = KLTimestampsCopyToClipboardHook().get())
            copy(*this);
        else
            qCInfo(klTimesLog) << "selected entries not copied: no copy hook";
        event->accept();
        return;
    }
    if (command) {
        // The number is passed empty, so finding the entry meant is left to the receiver of the
        // command.
        ExecutePopupmenuCommand(*command, QString());
        event->accept();
        return;
    }
    TqvKLCustomTree::keyReleaseEvent(event);
}

// The kind of row selects which object is opened. Only a click beside the rows reaches the base
// class; rows without a command of their own accept the event and do nothing.
void TqvKLTreeTimestamps::mouseDoubleClickEvent(QMouseEvent *event)
{
    const TTimestampRec *rec = Rec(NodeOfIndex(indexAt(event->position().toPoint())));
    if (!rec) {
        TqvKLCustomTree::mouseDoubleClickEvent(event);
        return;
    }
    std::optional<TqvKLTreeTimestampsPopupmenuCommand> command;
    switch (rec->nodetype) {
    case nttsTimestamp: command = pmctsEdit; break;
    case nttsClient: command = pmctsEditClient; break;
    case nttsProjekt:
    case nttsTeilprojekt: command = pmctsEditProject; break;
    case nttsTodo: command = pmctsEditTodo; break;
    case nttsUser: command = pmctsEditUser; break;
    case nttsProjectItem: command = pmctsEditProjectitem; break;
    case nttsInvoiceItem: command = pmctsEditInvoiceitem; break;
    default: break;
    }
    if (command)
        ExecutePopupmenuCommand(*command, QString());
    event->accept();
}

// Without a focused row a null record is passed on. Project numbers are included if the option is
// set, or if the options button is not offered.
QString TqvKLTreeTimestamps::SelectedObjecttext() const
{
    return KLTimestampsObjecttext(Rec(FocusedNode()), Filter().has(kltsOptionShowProjectNumbers)
                                                          || !Filter().has(kltsShowOptionsButton));
}

// ---- printing

TKLTreeListReport TqvKLTreeTimestamps::PrintList() const
{
    // The lambda tells entries from group rows, so that the report can treat the two differently.
    TKLTreeListReport list = KLTreeShownColumnsListReport(
        *this, QStringLiteral("Zeitstempel"), kltciComment,
        [this](const TVirtualNode *n) {
            const TTimestampRec *r = Rec(n);
            return r && r->nodetype == nttsTimestamp;
        },
        kltciActions);
    // the list's many columns need the width of a landscape page
    list.options.orientation = poLandscape;
    return list;
}

// Tries the ways of printing in a fixed order: a handler of the owner, then the report opener,
// then the built-in print. The first one present decides the result, so false from the handler
// does not lead on to the report.
bool TqvKLTreeTimestamps::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    if (!CheckEnabled(pmctsPrint, guid_nr)) {
        qCInfo(klTimesLog) << "print not run: not allowed now";
        return false;
    }
    if (OnActionPrintClicked) {
        // The handler gets a variable of its own with the selected entry filled in for an empty
        // number. The result starts as false, so a handler that does not set it counts as not
        // having printed.
        QString key = guid_nr.isEmpty() ? SelectedTimes_Nr() : guid_nr;
        bool result = false;
        OnActionPrintClicked(this, key, result);
        return result;
    }
    if (ReportOpener)
        return ReportOpener(window(), PrintList());
    return Print(guid_nr, true);
}

} // namespace kl
