#include "timestampstree.h"

#include "chartcontrols.h"
#include "timestampschart.h"
#include "timestampshints.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_colors.h"
#include "kl_exceptions.h"
#include "kl_toolbuttons.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kl_treelistreportof.h"
#include "rights.h"
#include "rightsfilters.h"
#include "runningentry.h"
#include "sysconfiguration.h"

#include <QKeyEvent>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <optional>

namespace kl {

Q_LOGGING_CATEGORY(klTimesLog, "kl.times")

TKLTimestampsExecutor &KLTimestampsExecutorHook()
{
    static TKLTimestampsExecutor hook;
    return hook;
}

namespace {

const QString kTimestampsTreeGuid = QStringLiteral("{5E3C7A10-4B2D-4F8E-9C61-2A7D0B9E4F13}");
const QLatin1StringView kRightPricesVisible{"{084168FD-9BE3-4138-B8CF-E8C984B9F658}"};
const QLatin1StringView kRightViewPricetables{"{E84BD909-669E-4A9C-9B26-3638EFC531FC}"};
const QLatin1StringView kRightViewTasks{"{E5573A42-083E-4E4E-9ACA-2C1F97982384}"};

// The 22 columns in index order: caption, width, minimum, maximum (-1: none),
// alignment, whether the cell takes the focus for editing, the column of
// ColumnsAvailable that shows it.
struct TTimestampsColumnDef {
    const char *caption;
    int width, minw, maxw;
    Qt::Alignment align;
    bool focus;
    TqvKLTreeTimestampsColumn available;
};
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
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

TqvKLTreeTimestamps::TqvKLTreeTimestamps(QWidget *parent) : TqvKLCustomTree(parent)
{
    SessionProvider = [] { return KLCurrentTimestampsSession(); };
    ReportOpener = [](QWidget *owner, const TKLTreeListReport &list) { return BuildTreeListReport(owner, list); };
    const bool single = KLIsSingleUser();
    Filter().GroupByUser = !single;
    fColumnsAvailable = KLDefaultTimestampsColumns(single);
    SetTreeGUID(kTimestampsTreeGuid);
    SetObjectname(QStringLiteral("Zeitstempel"));
    SetDisplayDataWithoutMaster(true);
    VisibilityCheckRightAll = QStringLiteral("{2B9A3674-79DB-4292-8AB6-E76B36D0FF5B}");
    VisibilityCheckRightWorkgroup = QStringLiteral("{1DB4BDCD-AD9A-4736-9F10-390AD11443B9}");
    VisibilityCheckRightInChargeOfProject = QStringLiteral("{530BA599-4406-4B51-9CBB-F9B3BEAEC79E}");
    VisibilityCheckRightInChargeOfWorkgroupUsers = QStringLiteral("{67EC9708-9AFC-4851-B348-FE2F0A55D85F}");
    VisibilityCheckRightInChargeOfWorkgroupProjects = QStringLiteral("{A923689F-87B6-4985-B0B4-4E4AA9055239}");
    InstallDisplay();
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    SetupDragAndDrop();
    Model()->cellTextHook = [this](const TVirtualNode *node, int column) { return CellText(node, column); };
    Model()->canEditHook = [this](const TVirtualNode *node, int column) {
        const TTimestampRec *rec = Rec(node);
        return rec && rec->nodetype == nttsTimestamp && column == kltciComment && !ReadOnly()
               && !IsGUIDSet(rec->bookingarchive_nr);
    };
    Model()->newTextHook = [this](TVirtualNode *node, int column, const QString &text) {
        const TTimestampRec *rec = Rec(node);
        if (!rec || column != kltciComment || rec->times_nr.isEmpty())
            return true;
        const QString line = text.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
        TKLTimestampsExecutor &hook = KLTimestampsExecutorHook();
        if (!hook.WriteComment) {
            qCInfo(klTimesLog) << "comment of" << rec->times_nr << "not written: no executor";
            return true;
        }
        if (hook.WriteComment(*this, rec->times_nr, line)) {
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

void TqvKLTreeTimestamps::SetChart(TqvKLChart3D *chart)
{
    fchart = chart;
}

// ---- the records

const TTimestampRec *TqvKLTreeTimestamps::Rec(const TVirtualNode *node) const
{
    if (!node)
        return nullptr;
    const int *index = std::any_cast<int>(&node->data);
    if (!index || *index < 0 || size_t(*index) >= m_list.nodes.nodes.size())
        return nullptr;
    return &m_list.nodes[*index];
}

PVirtualNode TqvKLTreeTimestamps::FindByNr(const QString &times_nr) const
{
    const int index = m_list.nodes.findByNr(times_nr);
    return index >= 0 && size_t(index) < m_treeNodeOf.size() ? m_treeNodeOf[size_t(index)] : nullptr;
}

QString TqvKLTreeTimestamps::SelectedTimes_Nr() const
{
    const TTimestampRec *rec = Rec(FocusedNode());
    return rec && rec->nodetype == nttsTimestamp ? rec->times_nr : QString();
}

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

void TqvKLTreeTimestamps::Initialize(int settingsid)
{
    TqvKLCustomTree::Initialize(settingsid);
}

bool TqvKLTreeTimestamps::Read(const QString &times_nr)
{
    if (KLCurrentUserNr().isEmpty() || IsReading)
        return false;
    if (!IsInitialized())
        Initialize(0);
    DoBeforeRead();
    Q_EMIT OnBeforeRead();
    if (!DisplayDataWithoutMaster() && !MasterKeySet()) {
        Clear();
        m_list = TKLTimestampsList();
        m_treeNodeOf.clear();
        DisplayStatus();
        DoAfterRead();
        LastRead = QDateTime::currentDateTime();
        return false;
    }
    const bool allExpanded = AreAllNodesExpanded();
    const QString key = times_nr.isEmpty() ? SelectedTimes_Nr() : times_nr;
    const TKLTimestampsSession session = SessionProvider ? SessionProvider() : KLCurrentTimestampsSession();
    Filter().LimitRecordCount = LimitRecordCount;
    Filter().SortDescending = SortDirection() == Qt::DescendingOrder;
    Filter().Visibilitymode = Visibilitymode() == klvmNotInitialized ? klvmAll : Visibilitymode();
    m_pricesVisible = pricesVisible();
    const TKLTimestampsStatement statement = KLBuildTimestampsSQL(Filter(), session);
    SQL_data = statement.sql;
    Filter().FilterDateFrom = statement.dateFrom;
    Filter().FilterDateTill = statement.dateTill;
    IsReading = true;
    std::vector<TKLTimestampRow> rows;
    bool ok = true;
    const bool noUserFilter = !session.singleUser && Filter().has(kltsOptionEmptyWhenNoUserFilter)
                              && !IsGUIDSet(Filter().FilterUser_Nr.section(u';', 0, 0))
                              && !IsGUIDSet(Filter().MasterClient_Nr) && !IsGUIDSet(Filter().MasterWorkgroup_Nr);
    if (!noUserFilter) {
        try {
            rows = KLReadTimestamps(statement, true);
        } catch (const std::exception &) {
            // the database layer has shown the error; the list stays empty
            ok = false;
        }
    }
    m_list = TKLTimestampsList();
    KLFillTimestampList(m_list, rows, Filter(), session, ColumnShown(kltciComment));
    IsReading = false;
    MirrorNodes();
    SetSelectedTimes_Nr(key);
    ExpandAfterRead(allExpanded);
    if (!FocusedNode())
        SelectFirstNode();
    CalcChart();
    ReadBookingArchiveAvailable();
    DisplayStatus();
    DoAfterRead();
    Q_EMIT OnAfterRead();
    LastRead = QDateTime::currentDateTime();
    return ok;
}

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
    if (SortColumn() >= 0)
        Model()->sortNodes(SortColumn(), SortDirection());
    EndBulkLoad();
}

PVirtualNode TqvKLTreeTimestamps::AddMirrorNode(PVirtualNode parent, int index)
{
    const TTimestampRec &rec = m_list.nodes[index];
    const QString key = rec.nodetype == nttsTimestamp ? rec.times_nr : rec.groupbytext;
    PVirtualNode node = AddNodeTextsOnDemand(parent, key, int(rec.nodetype));
    node->data = index;
    if (rec.nodeimageindex >= 0)
        SetNodeImageIndex(node, kltciDate, rec.nodeimageindex);
    if (size_t(index) >= m_treeNodeOf.size())
        m_treeNodeOf.resize(size_t(index) + 1, nullptr);
    m_treeNodeOf[size_t(index)] = node;
    return node;
}

void TqvKLTreeTimestamps::ExpandAfterRead(bool allExpandedBefore)
{
    const int roots = RootNodeCount();
    const TKLTimestampsFilter &f = Filter();
    const bool searched = !f.FilterText.trimmed().isEmpty();
    if (allExpandedBefore || roots < 2 || searched || (roots <= 2 && f.has(kltsShowFooter))
        || f.GroupBy == klgbtsDate || !IsGUIDSet(f.FilterUser_Nr.section(u';', 0, 0)))
        FullExpand();
}

PVirtualNode TqvKLTreeTimestamps::AddTimeStamp(const QString &times_nr, bool ReSort, bool ClearSel, bool SelectItem)
{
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
        const int parentBefore = existing >= 0 ? m_list.nodes.parentOf(existing) : -2;
        TKLTimestampNodeBuilder builder(m_list.nodes, Filter(), session);
        builder.commentColumnVisible = ColumnShown(kltciComment);
        const int index = builder.AddItemSingle(rows.front());
        m_list.totals = KLRecalcGroupSum(m_list.nodes);
        if (existing >= 0 && index == existing && m_list.nodes.parentOf(index) == parentBefore
            && m_treeNodeOf[size_t(index)]) {
            // same group: the row and its groups are only repainted
            result = m_treeNodeOf[size_t(index)];
            for (PVirtualNode n = result; n; n = NodeParent(n))
                Model()->nodeChanged(n);
        } else {
            MirrorNodes();
            FullExpand();
            result = FindByNr(times_nr);
        }
        if (ClearSel)
            ClearSelection();
    } else if (existing >= 0) {
        PVirtualNode node = m_treeNodeOf[size_t(existing)];
        const int parent = m_list.nodes.parentOf(existing);
        m_list.nodes.remove(existing);
        m_list.nodes.removeEmptyParents(parent);
        m_list.totals = KLRecalcGroupSum(m_list.nodes);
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
    if (SelectItem && result)
        SetSelectedTimes_Nr(times_nr);
    DisplayStatus();
    DoAfterRead();
    return result;
}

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
    return column < ColumnCount() && ColumnVisible(column);
}

TKLTimestampCellContext TqvKLTreeTimestamps::CellContext() const
{
    TKLTimestampCellContext c;
    c.options = Filter().OptionsExt;
    c.roundMode = Filter().RoundMode;
    c.groupBy = Filter().GroupBy;
    c.pricesVisible = m_pricesVisible;
    c.firstVisibleColumn = std::max(0, FirstVisibleColumn());
    c.pauseColumnVisible = ColumnShown(kltciMinutesPause);
    c.internColumnVisible = ColumnShown(kltciPriceIntern);
    c.externColumnVisible = ColumnShown(kltciPriceExtern);
    c.commentColumnVisible = ColumnShown(kltciComment);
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

QString TqvKLTreeTimestamps::Hint(const TVirtualNode *node, int column) const
{
    const TTimestampRec *rec = Rec(node);
    if (!rec || IsReading || rec->nodetype != nttsTimestamp)
        return QString();
    const bool mayViewPricetables = !KLUserRightsLoaded() || KLHasRight(QString(kRightViewPricetables));
    return KLTimestampFullHint(*rec, column, CellContext(), mayViewPricetables);
}

void TqvKLTreeTimestamps::CalcChart()
{
    if (!fchart || View.ChartMode == klcmNone)
        return;
    const bool money = View.ChartMode == klcmShowMoney && m_pricesVisible;
    fchart->BeginUpdate();
    fchart->SetTitle(QString());
    fchart->ClearSeries();
    fchart->SetSeriesCaption(money ? QStringLiteral("Preis") : QStringLiteral("Zeit benötigt"));
    fchart->SetValueFormat(money ? QStringLiteral("%0.2m") : QStringLiteral("%0.2fh"));
    const TKLTimestampsSession session = SessionProvider ? SessionProvider() : KLCurrentTimestampsSession();
    for (const TKLTimestampChartValue &v :
         KLTimestampChartValues(m_list.nodes, KLTimestampsCanGroupByUser(Filter(), session),
                                KLTimestampsCanGroupByTicketnumber(Filter()) && !KLTimestampsCanGroupByUser(Filter(), session),
                                money))
        fchart->AddChartValue(v.value, v.caption, 0);
    fchart->StripChartValues(2, 10);
    fchart->SortChartValues(20);
    fchart->SetStyle(View.ChartOptions);
    fchart->SetColors();
    fchart->EndUpdate();
}

// ---- the tree

void TqvKLTreeTimestamps::CreateHeader()
{
    CreatingHeader = true;
    TqvKLCustomTree::CreateHeader();
    const bool single = KLIsSingleUser();
    const bool prices = pricesVisible();
    const bool tasks = !KLUserRightsLoaded() || KLHasRight(QString(kRightViewTasks));
    const bool pricetables = IsPricetablesActive();
    const TSysConfiguration *sys = KLSysConfiguration();
    const bool workareas = sys && sys->ModuleActiveWorkareas;
    const bool tickets = sys && sys->UseExternalTicketsystem;
    for (int c = 0; c < kltciCount; ++c) {
        const TTimestampsColumnDef &d = kTimestampsColumns[c];
        bool visible = fColumnsAvailable.contains(d.available);
        switch (c) {
        case kltciDate:
            visible = fColumnsAvailable.contains(kltsFrom) || fColumnsAvailable.contains(kltsDate);
            break;
        case kltciPriceIntern:
        case kltciPriceExtern:
        case kltciPricePerUnitExtern:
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
    if (TKLTreeColumn *hours = Model()->column(kltciMinutes))
        hours->alignment = ColumnVisible(kltciDate) ? kRight : kLeft;
    CreatingHeader = false;
}

bool TqvKLTreeTimestamps::ReadUserparams(int configid)
{
    const bool ok = TqvKLCustomTree::ReadUserparams(configid);
    if (!ok)
        return false;
    KLReadTimestampsViewSettings(UserparamsSection(configid), View, KLIsSingleUser());
    LimitRecordCount = Filter().LimitRecordCount;
    if (!pricesVisible())
        for (TqvKLTreeTimestampsColumn c : {kltsPriceIntern, kltsPriceExtern, kltsPricePerUnitExtern})
            fColumnsAvailable.exclude(c);
    for (int c = 0; c < ColumnCount() && c < kltciCount; ++c)
        if (!fColumnsAvailable.contains(kTimestampsColumns[c].available) && c != kltciDate)
            HideColumn(c);
    SetColumnCaption(kltciDate, Filter().has(kltsShowDateOnly) ? QStringLiteral("Datum") : QStringLiteral("Von / Bis"));
    if (TKLTreeColumn *hours = Model()->column(kltciMinutes))
        hours->alignment = ColumnVisible(kltciDate) ? kRight : kLeft;
    Q_EMIT OnAfterReadUserparams();
    return ok;
}

bool TqvKLTreeTimestamps::WriteUserparams(const QString &settingsname, int configid)
{
    const bool ok = TqvKLCustomTree::WriteUserparams(settingsname, configid);
    if (!ok)
        return false;
    Filter().LimitRecordCount = LimitRecordCount;
    KLWriteTimestampsViewSettings(UserparamsSection(configid), View);
    return ok;
}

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

void TqvKLTreeTimestamps::CreateToolbar()
{
    TqvKLCustomTree::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    QToolBar *ftb = ToolbarFilter() ? ToolbarFilter() : tb;
    const auto click = [this](QObject *sender) { ToolbuttonClick(sender); };
    // a drop-down menu is filled anew each time it opens (ClearMenu)
    const TKLNotifyEvent popup = [this](QObject *sender) { ClearMenu(qobject_cast<QMenu *>(sender)); };
    const auto add = [&](QToolBar *bar, const char *caption, TqvKLTreeTimestampsPopupmenuCommand command, int image,
                         const char *hint, int style) {
        KLCreateToolbutton(bar, QString::fromUtf8(caption), int(command), image, QString::fromUtf8(hint), true, click,
                           style, style == tbsDropDown ? popup : TKLNotifyEvent(), nullptr, true, true);
    };
    add(ftb, "Datumsfilter", pmctsFilterDateOpenPopupmenu, 16, "Filter auf Datumsbereich", tbsDropDown);
    add(ftb, "&Zeitst.status", pmctsFilterStatusOpenPopupmenu, 35, "Abrechnungsstatusfilter ändern", tbsDropDown);
    add(ftb, "Gruppierung", pmctsGroupByOpenPopupmenu, 65, "Gruppierung ändern", tbsDropDown);
    add(tb, "Zu", pmctsCollapseAll, 66, "Alles zuklappen", tbsButton);
    add(tb, "Auf", pmctsExpandAll, 67, "Alles aufklappen", tbsButton);
    KLAddToolbarSeparator(tb, QStringLiteral("sepCollapse"), true);
    add(tb, "Chart", pmctsShowChartOpenPopupmenu, 238, "Kuchendiagramm anzeigen", tbsDropDown);
    add(tb, "Runden", pmctsRoundModeToggle, 324,
        "Jeden Zeitstempel bei Anzeige auf volle Abrechnungseinheit aufrunden", tbsButton);
    KLAddToolbarSeparator(tb, QStringLiteral("sepRoundMode"), true);
    add(tb, "&Drucken", pmctsPrint, 3, "Zeitstempelliste drucken", tbsButton);
    if (!ReadOnly()) {
        add(tb, "&Bearbeiten", pmctsEdit, 2, "Zeitstempel bearbeiten", tbsButton);
        add(tb, "&Löschen", pmctsDelete, 1, "Zeitstempel löschen", tbsButton);
        add(tb, "&Nachtrag", pmctsNew, 0, "Zeitstempel nachtragen", tbsButton);
    }
    DisplayStatus();
}

void TqvKLTreeTimestamps::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    if (!IsInitialized())
        return;
    const TKLTimestampsSession session = SessionProvider ? SessionProvider() : KLCurrentTimestampsSession();
    const bool grouped = Filter().GroupBy != klgbtsNone || KLTimestampsCanGroupByUser(Filter(), session)
                         || KLTimestampsCanGroupByTicketnumber(Filter());
    setRootIsDecorated(grouped);
    if (fchart)
        fchart->setVisible(View.ChartMode != klcmNone);
    if (QToolBar *ftb = ToolbarFilter() ? ToolbarFilter() : Toolbar()) {
        const QString groupCaption = grouped ? QStringLiteral("G:") + KLTimestampsGroupByText(Filter(), session)
                                             : QStringLiteral("Gruppierung");
        SetToolbuttonCaption(ftb, int(pmctsGroupByOpenPopupmenu), groupCaption, QStringLiteral("Gruppierung ändern"));
    }
}

void TqvKLTreeTimestamps::ToolbuttonClick(QObject *Sender)
{
    auto *button = dynamic_cast<TToolbuttonExtended *>(Sender);
    if (!button || button->Tag < 0 || button->Tag >= EnumCount<TqvKLTreeTimestampsPopupmenuCommand>) {
        TqvKLCustomTree::ToolbuttonClick(Sender);
        return;
    }
    ExecutePopupmenuCommand(TqvKLTreeTimestampsPopupmenuCommand(button->Tag), SelectedTimes_Nr());
}

bool TqvKLTreeTimestamps::ExecutePopupmenuCommand(TqvKLTreeTimestampsPopupmenuCommand command,
                                                  const QString &times_nr)
{
    // what the list does by itself; the rest is the executor's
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
        break;
    }
    TKLTimestampsExecutor &hook = KLTimestampsExecutorHook();
    if (!hook.ExecuteCommand) {
        qCInfo(klTimesLog) << "command" << int(command) << "not run: no executor";
        return false;
    }
    const bool ran = hook.ExecuteCommand(*this, command, times_nr);
    WriteUserparams(QString(), activeconfigid);
    Q_EMIT OnAfterExecuteCommand(int(command), times_nr);
    return ran;
}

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
    if (event->key() == Qt::Key_F2 && focused && state() != QAbstractItemView::EditingState) {
        edit(IndexOfNode(FocusedNode(), kltciComment));
        event->accept();
        return;
    }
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
        ExecutePopupmenuCommand(*command, QString());
        event->accept();
        return;
    }
    TqvKLCustomTree::keyReleaseEvent(event);
}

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

// ---- printing

TKLTreeListReport TqvKLTreeTimestamps::PrintList() const
{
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

bool TqvKLTreeTimestamps::ExecuteActionPrint(const QString &, const QString &)
{
    return ReportOpener && ReportOpener(window(), PrintList());
}

} // namespace kl
