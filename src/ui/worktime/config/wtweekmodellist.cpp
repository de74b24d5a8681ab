#include "wtweekmodellist.h"

#include "guidkeys.h"
#include "kl_toolbuttons.h"
#include "dbexec.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "klobject.h"
#include "rights.h"
#include "wtdaymodeldialog.h"
#include "wtdefaultdata.h"
#include "wtemploymentcheck.h"
#include "wtstampsui.h"
#include "wtweekmodeldialog.h"

#include <QMenu>
#include <QToolBar>

namespace kl {

namespace {

QString noneKey()
{
    return QString::fromUtf16(kWTEmptyKey);
}

bool hasRight(const char16_t *right)
{
    return KLHasRight(QString::fromUtf16(right));
}

} // namespace

bool WTWeekListCheckEnabled(const TWTWeekListCommandState &s, int command)
{
    const bool editOrCreate = s.rightEdit || s.rightCreate;
    switch (command) {
    case pmcwmwNewWeekModel:
        return editOrCreate && !s.readOnly;
    case pmcwmwNewDayModel:
        return s.rightCreate && !s.readOnly;
    case pmcwmwEdit:
        return s.hasKey && !s.readOnly && editOrCreate && s.focused;
    case pmcwmwDelete:
        return s.hasKey && !s.readOnly && s.rightDelete && s.weekRow;
    case pmcwmwPrint:
        return s.rightView && s.read && !s.empty;
    case pmcwmwExpandAll:
        return !s.empty && s.rootsHaveChildren;
    case pmcwmwCollapseAll:
        return s.anyExpanded && s.rootsHaveChildren;
    case pmcwmwSetDaymodelOpenPopupmenu:
    case pmcwmwSetDaymodel:
        return s.hasKey && !s.readOnly && editOrCreate && s.weekdayRow;
    default:
        return true;
    }
}

TqvWTTreeWorkmodelWeeks::TqvWTTreeWorkmodelWeeks(QWidget *parent) : TqvKLCustomTree(parent)
{
    SetTreeGUID(QStringLiteral("{5B7E2C41-93A6-4F0D-8E25-1C6A7D9B3F40}"));
    SetObjectname(QStringLiteral("Arbeitszeitmodelle"));
    SetDisplayDataWithoutMaster(true);
    SetRereadOnMasterChanged(false);
    SetOption(klopShowButtonRefresh, true);
    for (int tag : {pmcwmwNewWeekModel, pmcwmwEdit, pmcwmwDelete, pmcwmwRefresh, pmcwmwExpandAll, pmcwmwCollapseAll})
        VisibleButtons[tag] = true;
    NewWeekOpener = [](QWidget *o, QString &k) { return ShowWorkmodelWeekNew(o, k); };
    EditWeekOpener = [](QWidget *o, const QString &k) { return ShowWorkmodelWeekEdit(o, k); };
    NewDayOpener = [](QWidget *o, QString &k) { return ShowWorkmodelDayNew(o, k); };
    EditDayOpener = [](QWidget *o, const QString &k) { return ShowWorkmodelDayEdit(o, k); };
}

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
    for (const auto &c : columns)
        AddColumn(QString::fromUtf8(c.caption), c.width, c.minwidth, -1, c.visible);
}

void TqvWTTreeWorkmodelWeeks::CreateToolbar()
{
    TqvKLCustomTree::CreateToolbar();
    QToolBar *toolbar = Toolbar();
    if (!toolbar)
        return;
    const auto run = [this](int command) {
        return [this, command](QObject *) {
            QString result;
            ExecutePopupmenuCommand(command, QString(), result, QString());
        };
    };
    KLAddToolbutton(toolbar, QStringLiteral("Zu"), pmcwmwCollapseAll, 66, QStringLiteral("Alles zuklappen"), true,
                    run(pmcwmwCollapseAll));
    KLAddToolbutton(toolbar, QStringLiteral("Auf"), pmcwmwExpandAll, 67, QStringLiteral("Alles aufklappen"), true,
                    run(pmcwmwExpandAll));
    KLAddToolbarSeparator(toolbar, QStringLiteral("sepCollapse"), true);
    KLAddToolbutton(toolbar, QStringLiteral("Aktualisieren"), pmcwmwRefresh, 186, QStringLiteral("Aktualisieren"),
                    true, run(pmcwmwRefresh));
    KLAddToolbarSeparator(toolbar, QStringLiteral("sepRefresh"), true);
    KLAddToolbutton(toolbar, QStringLiteral("Bearbeiten"), pmcwmwEdit, 2, QStringLiteral("Bearbeiten"), true,
                    run(pmcwmwEdit));
    KLAddToolbutton(toolbar, QStringLiteral("Löschen"), pmcwmwDelete, 1, QStringLiteral("Löschen"), true,
                    run(pmcwmwDelete));
    KLAddToolbutton(toolbar, QStringLiteral("Neues Modell"), pmcwmwNewWeekModel, 0, QStringLiteral("Neues Modell"),
                    true, run(pmcwmwNewWeekModel));
    ApplyVisibleButtons();
    DisplayStatus();
}

void TqvWTTreeWorkmodelWeeks::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    QToolBar *toolbar = Toolbar();
    if (!toolbar)
        return;
    for (int tag : {pmcwmwNewWeekModel, pmcwmwEdit, pmcwmwDelete, pmcwmwExpandAll, pmcwmwCollapseAll})
        if (TToolbuttonExtended *b = GetToolbuttonByTag(toolbar, tag))
            b->setEnabled(CheckEnabled(tag));
}

void TqvWTTreeWorkmodelWeeks::ReadDaymodels()
{
    m_daymodels.clear();
    if (!(OptionsExt & wtoewmwShowDaymodels))
        return;
    const auto q = KLDBOpenSQLWithErrorBox(
        QStringLiteral("select * from workmodeldays where storniert is null order by daymodelname"));
    for (q->First(); !q->Eof(); q->Next()) {
        TWTWorkmodelDayData day;
        KLFillRecordFromRow(q.get(), day);
        m_daymodels.insert(day.workmodelday_nr.toUpper(), day);
    }
}

bool TqvWTTreeWorkmodelWeeks::Read(const QString &Guid_Nr)
{
    ReadDaymodels();
    // The query gives the week models by name; sorting by the first column's
    // text would put the weekdays out of their Monday-to-Sunday order.
    if (!IsInitialized())
        Initialize();
    SetSortColumn(-1);
    return RunReadCycle(Guid_Nr);
}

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
        AddWeekdayNodes(node, rec.week);
        for (const auto &child : node->children) {
            const auto &day = std::any_cast<const TWTWeekListNode &>(child->data);
            rec.TotalHours += day.day.hoursday;
            rec.ShortWorkTotalHours += day.day.shortworkhoursday;
        }
        // the total follows the name
        const QString total = WTWeekStaticText(rec.TotalHours);
        if (!total.isEmpty())
            SetNodeText(node, 0, NodeText(node, 0) + QStringLiteral("  ") + total);
    }
    node->data = rec;
    return node;
}

void TqvWTTreeWorkmodelWeeks::AddWeekdayNodes(PVirtualNode weekNode, const TWTWorkmodelWeekData &week)
{
    const TWTWeekDayKeys keys = WTWeekDayKeys(week);
    for (int weekday = 0; weekday < 7; ++weekday) {
        TWTWeekListNode rec;
        rec.Nodetype = ntwmwDaymodel;
        rec.week = week;
        rec.wmd_weekday = weekday;
        const auto found = m_daymodels.constFind(keys[size_t(weekday)].toUpper());
        rec.dayFound = found != m_daymodels.constEnd();
        if (rec.dayFound)
            rec.day = *found;
        PVirtualNode node = AddNode(weekNode, week.workmodelweek_nr, ntwmwDaymodel,
                                    WTWeekdayRowTexts(week, weekday, rec.dayFound ? &rec.day : nullptr));
        node->data = rec;
    }
}

const TWTWeekListNode *TqvWTTreeWorkmodelWeeks::RecOf(const TVirtualNode *node)
{
    return node ? std::any_cast<TWTWeekListNode>(&node->data) : nullptr;
}

const TWTWeekListNode *TqvWTTreeWorkmodelWeeks::SelectedData() const
{
    return RecOf(FocusedNode());
}

QString TqvWTTreeWorkmodelWeeks::SelectedWorkmodelweek_Nr() const
{
    const TWTWeekListNode *rec = SelectedData();
    return rec ? rec->week.workmodelweek_nr : QString();
}

int TqvWTTreeWorkmodelWeeks::SelectedWeekDay() const
{
    const TWTWeekListNode *rec = SelectedData();
    return rec && rec->Nodetype == ntwmwDaymodel ? rec->wmd_weekday : -1;
}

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
    s.rightCreate = hasRight(kWTModelRightCreate);
    s.rightEdit = hasRight(kWTModelRightEdit);
    s.rightDelete = hasRight(kWTModelRightDelete);
    s.rightView = s.rightEdit || hasRight(kWTModelRightView);
    s.readOnly = GetReadOnly();
    const TWTWeekListNode *rec = SelectedData();
    s.focused = rec != nullptr;
    s.hasKey = rec && IsGUIDSet(rec->week.workmodelweek_nr);
    s.weekRow = rec && rec->Nodetype == ntwmwWeekmodel;
    s.weekdayRow = rec && rec->Nodetype == ntwmwDaymodel;
    s.read = true;
    s.empty = TotalCount() == 0;
    s.rootsHaveChildren = RootNodesHaveChildren();
    for (PVirtualNode n = GetFirst(); n && !s.anyExpanded; n = GetNextSibling(n))
        s.anyExpanded = Expanded(n);
    return s;
}

bool TqvWTTreeWorkmodelWeeks::CheckEnabled(int command) const
{
    return isEnabled() && WTWeekListCheckEnabled(CommandState(), command);
}

void TqvWTTreeWorkmodelWeeks::ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result,
                                                      const QString &data)
{
    const QString key = guid_nr.isEmpty() ? SelectedWorkmodelweek_Nr() : guid_nr;
    if (!CheckEnabled(command))
        return;
    bool reread = false;
    QString rereadKey = key;
    switch (command) {
    case pmcwmwNewWeekModel: {
        QString created;
        ExecuteActionNew(created);
        break;
    }
    case pmcwmwNewDayModel: {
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
        QList<QPair<QString, int>> weekdays;
        for (PVirtualNode node : SelectedNodes())
            if (const TWTWeekListNode *rec = RecOf(node); rec && rec->Nodetype == ntwmwDaymodel)
                weekdays << qMakePair(rec->week.workmodelweek_nr, rec->wmd_weekday);
        if (weekdays.isEmpty() && SelectedWeekDay() >= 0)
            weekdays << qMakePair(key, SelectedWeekDay());
        WTAssignDaymodel(weekdays, data);
        reread = true;
        break;
    }
    case pmcwmwFilterShowAll:
    case pmcwmwFilterActiveOnly:
    case pmcwmwFilterInactiveOnly:
        Filter.state = TqvWTTreeWorkmodelWeeksFilterState(command - pmcwmwFilterShowAll);
        reread = true;
        break;
    case pmcwmwFilterWeekmodelAll:
        Filter.workmodelweek_nr.clear();
        reread = true;
        break;
    case pmcwmwFilterWeekmodelSet:
        Filter.workmodelweek_nr = data;
        reread = true;
        break;
    default:
        break;
    }
    if (reread) {
        const int weekday = SelectedWeekDay();
        Read(rereadKey);
        if (weekday >= 0)
            if (PVirtualNode node = FindByWorkmodelWeekNrAndWeekDay(rereadKey, weekday))
                SetFocusedNode(node);
    }
    result.clear();
    DisplayStatus();
}

bool TqvWTTreeWorkmodelWeeks::ExecuteActionNew(QString &guid_nr)
{
    if (!hasRight(kWTModelRightCreate) || GetReadOnly() || !NewWeekOpener || !NewWeekOpener(window(), guid_nr))
        return false;
    Read(guid_nr);
    return true;
}

bool TqvWTTreeWorkmodelWeeks::ExecuteActionEdit(const QString &guid_nr)
{
    if (!hasRight(kWTModelRightEdit) || GetReadOnly())
        return false;
    const TWTWeekListNode *rec = SelectedData();
    bool saved = false;
    if (rec && rec->Nodetype == ntwmwDaymodel) {
        if (rec->dayFound && IsGUIDSet(rec->day.workmodelday_nr) && EditDayOpener)
            saved = EditDayOpener(window(), rec->day.workmodelday_nr);
    } else if (IsGUIDSet(guid_nr) && EditWeekOpener) {
        saved = EditWeekOpener(window(), guid_nr);
    }
    if (saved)
        Read(guid_nr);
    return saved;
}

bool TqvWTTreeWorkmodelWeeks::ExecuteActionDelete(const QString &guid_nr)
{
    const TWTWeekListNode *rec = SelectedData();
    if (!hasRight(kWTModelRightDelete) || GetReadOnly() || !rec || rec->Nodetype != ntwmwWeekmodel)
        return false;
    const QString question = QStringLiteral("Wollen Sie das Wochenmodell\n\n\"%1\"\n\nwirklich löschen?")
                                 .arg(rec->week.weekmodelname);
    if (!WTStampsUi().askYesNo(window(), question, QStringLiteral("Wochenmodel löschen"), QStringLiteral("icoDelete"),
                               QString()))
        return false;
    if (!DeleteByNrInDB(guid_nr))
        return false;
    PVirtualNode node = FindNode(guid_nr);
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
    if (!KLKeyUsable(guid_nr, u"Wochenmodell löschen", TKLKeyUse::MustBeSet))
        return false;
    // the error box comes with the statement
    return KLDBExecSQLValues(QStringLiteral("update workmodelweeks set storniert = :now, lastchange = :utcnow, "
                                            "storniertvon_nr = :kluser_nr where workmodelweek_nr = ? and storniert "
                                            "is null"),
                             {guid_nr});
}

void TqvWTTreeWorkmodelWeeks::PopupmenuPopup(QObject *Sender)
{
    TqvKLCustomTree::PopupmenuPopup(Sender);
    auto *menu = qobject_cast<QMenu *>(Sender);
    if (!menu)
        menu = PopupMenu();
    if (!menu)
        return;
    const TWTWeekListCommandState s = CommandState();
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
        const QString current = SelectedData() ? SelectedData()->day.workmodelday_nr : QString();
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select workmodelday_nr, daymodelname from workmodeldays where storniert is null and "
                           "(active <> 0 or workmodelday_nr = :nonekey) order by daymodelname"),
            {{QStringLiteral("nonekey"), noneKey()}});
        for (q->First(); !q->Eof(); q->Next()) {
            const QString key = q->Fields(0).AsString();
            const QString name = q->Fields(1).AsString();
            QAction *a = add(sub, IsGUIDEmpty(key) ? QStringLiteral("< kein >") : name, pmcwmwSetDaymodel, key);
            a->setCheckable(true);
            a->setChecked(!current.isEmpty() && key.compare(current, Qt::CaseInsensitive) == 0);
            if (name.isEmpty())
                sub->addSeparator();
        }
    }
    if (s.rootsHaveChildren) {
        menu->addSeparator();
        add(nullptr, QStringLiteral("Alles zuklappen"), pmcwmwCollapseAll);
        add(nullptr, QStringLiteral("Alles aufklappen"), pmcwmwExpandAll);
    }
}

} // namespace kl
