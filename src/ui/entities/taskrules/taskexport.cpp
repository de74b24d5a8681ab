// The task list's rows for printing and export.

#include "taskexport.h"

#include "kl_exportoptions.h"
#include "kl_funcsexport.h"
#include "kl_xmltable.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "projectscolumns.h"
#include "rights.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"
#include "uservisibility.h"
#include "waitcursorscope.h"

#include <QMetaType>

namespace kl {

namespace {

// Turns the records of the task tree into a row set for printing and into export files.
// KLCreateTodoDataset lays out the columns from one field table, fills a row per task and hands
// the set an order made from the grouping and the sort column. KLTodoExportToFile then takes that
// set: Excel writes its rows directly, while CSV and XML take only the task keys from it and read
// the tasks again with the statement of KLTodoExportStatement. So the columns of those two files
// come from the SQL text and not from the field table, and a new column has to be added in both
// places.
enum class TodoFieldType : quint8 { String, DateTime, Integer };

struct TodoDatasetField {
    const char *name;
    TodoFieldType type;
};

// The dataset's fields in their order.
constexpr TodoDatasetField kTodoDatasetFields[] = {
    {"todo_nr", TodoFieldType::String},          {"subject", TodoFieldType::String},
    {"text", TodoFieldType::String},             {"date_created", TodoFieldType::DateTime},
    {"tobedonefrom", TodoFieldType::DateTime},   {"tobedonetill", TodoFieldType::DateTime},
    {"donedate", TodoFieldType::DateTime},       {"lastchange", TodoFieldType::DateTime},
    {"priority", TodoFieldType::Integer},        {"todonumber", TodoFieldType::Integer},
    {"client_nr", TodoFieldType::String},        {"parent_project_nr", TodoFieldType::String},
    {"project_nr", TodoFieldType::String},       {"creator_nr", TodoFieldType::String},
    {"user_nr", TodoFieldType::String},          {"username", TodoFieldType::String},
    {"creatorname", TodoFieldType::String},      {"clientname", TodoFieldType::String},
    {"mainprojectname", TodoFieldType::String},  {"projectname", TodoFieldType::String},
    {"projectnumber", TodoFieldType::String},    {"mainprojectnumber", TodoFieldType::String},
    {"clientnumber", TodoFieldType::Integer},    {"fullprojectname", TodoFieldType::String},
    {"client_color", TodoFieldType::Integer},    {"project_color", TodoFieldType::Integer},
    {"color", TodoFieldType::Integer},           {"categorycolor", TodoFieldType::Integer},
    {"MinutesNeeded", TodoFieldType::Integer},   {"MinutesEstimated", TodoFieldType::Integer},
    {"MinutesLeft", TodoFieldType::Integer},     {"TaskState", TodoFieldType::Integer},
    {"TaskStateComment", TodoFieldType::String}, {"todogroup_nr", TodoFieldType::String},
    {"todogroupname", TodoFieldType::String},    {"todocategory_nr", TodoFieldType::String},
    {"categoryname", TodoFieldType::String},     {"Progress", TodoFieldType::Integer},
    {"Notecount", TodoFieldType::Integer},       {"attachmentcount", TodoFieldType::Integer},
    {"textformat", TodoFieldType::Integer},      {"userdefined1", TodoFieldType::String},
    {"userdefined2", TodoFieldType::String},     {"userdefined3", TodoFieldType::String},
    {"userdefined4", TodoFieldType::String},     {"userdefined5", TodoFieldType::String},
    {"inchargename", TodoFieldType::String},
};

// String leaves the switch by break and shares the last return, so a value outside the enum would
// also give a text column.
int todoMetaType(TodoFieldType type)
{
    switch (type) {
    case TodoFieldType::DateTime: return QMetaType::QDateTime;
    case TodoFieldType::Integer: return QMetaType::Int;
    case TodoFieldType::String: break;
    }
    return QMetaType::QString;
}

// A date of zero or below counts as not set and becomes a null value that still has the type
// QDateTime, so the cell is empty instead of showing the calendar's day zero.
QVariant todoDateValue(TDateTime value)
{
    return value > 0 ? QVariant(value.toQDateTime()) : QVariant(QMetaType(QMetaType::QDateTime));
}

// The values must stand in exactly the order of kTodoDatasetFields, 47 of them at present. Nothing
// checks this at compile time: a value inserted here without its field shifts all the later
// columns by one.
QVariantList todoRowValues(const TTodoRec &r)
{
    // The time left may go negative: 120 minutes estimated and 150 needed give -30. Without an
    // estimate it is 0, so 45 needed minutes on an unestimated task do not show as -45.
    const int left = r.minutesestimated > 0 ? r.minutesestimated - r.minutesneeded : 0;
    return {r.todo_nr, r.subject, r.text, todoDateValue(r.date_created), todoDateValue(r.startdate),
            todoDateValue(r.duedate), todoDateValue(r.donedate), QVariant(r.lastchange.toQDateTime()),
            int(r.priority), r.todonumber, r.client_nr, r.parent_project_nr, r.project_nr, r.creator_nr, r.user_nr,
            r.username, r.creatorname, r.clientnamePrint, r.mainprojectnamePrint, r.projectnamePrint,
            r.projectnumber, r.mainprojectnumber, r.clientid, r.fullprojectname, int(r.client_color),
            int(r.project_color), int(r.color), int(r.categorycolor), r.minutesneeded, r.minutesestimated, left,
            int(r.TaskState), r.TaskStateComment, r.todogroup_nr, r.todogroupname, r.todocategory_nr,
            r.categoryname, r.Progress, r.Notecount, r.attachmentcount, int(r.textformat), r.userdef1, r.userdef2,
            r.userdef3, r.userdef4, r.userdef5, r.inchargename};
}

// An order of the dataset: its field names joined by semicolons, the leading sort field first, and
// the name under which callers know it.
struct TodoGroupIndex {
    const char *fields;
    const char *name;
};

// The main grouping decides first. The category switch counts only when groupBy has no case here,
// and creation date is the last resort, so there is always an order.
TodoGroupIndex todoGroupIndex(const TKLTodoDatasetSource &s)
{
    switch (s.groupBy) {
    case klgbtdUser: return {"username", "idxUsername"};
    // Sorting by client and main project before the project keeps the projects of one main project
    // next to each other.
    case klgbtdProject: return {"clientname;mainprojectname;projectname", "idxProjectname"};
    case klgbtdClient: return {"clientname", "idxClientname"};
    case klgbtdDateCreated: return {"date_created", "idxDateCreated"};
    case klgbtdDateStart: return {"tobedonefrom", "idxTobedonefrom"};
    case klgbtdDateDue: return {"tobedonetill", "idxTobedonetill"};
    case klgbtdDateDone: return {"donedate", "idxDonedate"};
    case klgbtdPriority: return {"priority", "idxPriority"};
    case klgbtdCreator: return {"creatorname", "idxCreatorname"};
    case klgbtdIncharge: return {"inchargename", "idxInchargename"};
    case klgbtdTaskstate: return {"taskstate", "idxTaskstate"};
    case klgbtdCategory: return {"categoryname", "idxCategoryname"};
    case klgbtdTodoGroup: return {"todogroupname", "idxTodogroupname"};
    case klgbtdTaskstateComment: return {"taskstatecomment", "idxTaskstateComment"};
    case klgbtdUserdef1: return {"userdefined1", "idxUserdef1"};
    case klgbtdUserdef2: return {"userdefined2", "idxUserdef2"};
    case klgbtdUserdef3: return {"userdefined3", "idxUserdef3"};
    case klgbtdUserdef4: return {"userdefined4", "idxUserdef4"};
    case klgbtdUserdef5: return {"userdefined5", "idxUserdef5"};
    default: break;
    }
    if (s.groupByCategory)
        return {"categoryname", "idxCategoryname"};
    // This name differs from that of the grouping by creation date only in the case of one letter,
    // so a comparison that respects case tells the two apart.
    return {"date_created", "idxDatecreated"};
}

// A sort column without a case here, such as vtcDateDue, gives an empty string, and the dataset is
// then ordered by its group fields alone.
QString todoSortField(int sortColumn)
{
    switch (sortColumn) {
    case todocol::vtcCategory: return QStringLiteral("categoryname");
    case todocol::vtcUser: return QStringLiteral("username");
    case todocol::vtcCreator: return QStringLiteral("creatorname");
    case todocol::vtcTaskstate: return QStringLiteral("taskstate");
    case todocol::vtcProgress: return QStringLiteral("progress");
    case todocol::vtcPriority: return QStringLiteral("priority");
    case todocol::vtcInCharge: return QStringLiteral("inchargename");
    default: return QString();
    }
}

} // namespace

// Reads the same table KLCreateTodoDataset makes its columns from, so the names given here and the
// real columns cannot drift apart.
QStringList KLTodoDatasetFields()
{
    QStringList names;
    for (const TodoDatasetField &f : kTodoDatasetFields)
        names << QString::fromLatin1(f.name);
    return names;
}

// The name tells the main grouping only. Grouped by user with the category switch on it is still
// "idxUsername", although the fields then begin with the category; the sort column does not show
// in it either.
QString KLTodoDatasetIndexName(const TKLTodoDatasetSource &source)
{
    return QString::fromLatin1(todoGroupIndex(source).name);
}

// Builds the order from the outside in: category, group fields, sort column. Grouped by project
// with the category switch on and sorted by user descending, the list is Categoryname, clientname,
// mainprojectname, projectname, "username DESC". Only the sort column can be descending; the
// groups stay ascending.
QStringList KLTodoDatasetIndexFields(const TKLTodoDatasetSource &source)
{
    QStringList fields;
    if (source.groupByCategory)
        fields << QStringLiteral("Categoryname");
    fields << QString::fromLatin1(todoGroupIndex(source).fields).split(u';');
    const QString sort = todoSortField(source.sortColumn);
    if (!sort.isEmpty())
        fields << (source.sortDescending ? sort + QStringLiteral(" DESC") : sort);
    return fields;
}

// The caller keeps the records alive only for the length of this call, as their values are copied
// into the rows; the returned set belongs to the caller.
std::unique_ptr<TKLExportRows> KLCreateTodoDataset(const TKLTodoDatasetSource &source)
{
    const WaitCursorScope wait;
    auto set = std::make_unique<TKLExportRows>();
    for (const TodoDatasetField &f : kTodoDatasetFields)
        set->AddField(QString::fromLatin1(f.name), todoMetaType(f.type));
    // The size counts all selected nodes, not just tasks. Two selected group nodes therefore
    // choose the selection and, as neither is a task, give a set without rows, which
    // KLTodoExportToFile answers with false.
    const std::vector<const TTodoRec *> &nodes = source.selected.size() < 2 ? source.treeOrder : source.selected;
    // Group nodes such as projects or clients stand in the same lists as the tasks, and a null
    // record is allowed; both are passed over.
    for (const TTodoRec *rec : nodes)
        if (rec && rec->Nodetype == nttdTodo)
            set->AddRow(todoRowValues(*rec));
    set->SetActiveIndex(KLTodoDatasetIndexFields(source));
    return set;
}

QStringList KLTodoDatasetKeys(const TKLExportRows &rows)
{
    QStringList keys;
    const int column = rows.FindField(QStringLiteral("todo_nr"));
    if (column < 0)
        return keys;
    for (int row = 0; row < rows.RecordCount(); ++row)
        keys << rows.At(row, column).toString();
    return keys;
}

// Without a system configuration the client columns stay off. The database type keeps its default,
// which stands for the main connection.
TKLTodoExportEnv KLCurrentTodoExportEnv()
{
    TKLTodoExportEnv env;
    const TSysConfiguration *sys = KLSysConfiguration();
    env.clientsModule = sys && sys->ModuleActiveClients;
    env.singleUser = KLIsSingleUser();
    env.estimatesVisible = KLHasRight(QString::fromUtf16(KLRightProjectEstimatesView));
    return env;
}

// The order of the file is the task number, not the grouping of the dataset. A task whose
// storniert was set after the list was read drops out here, so the file can hold fewer rows than
// the dataset.
TKLTodoExportStatement KLTodoExportStatement(const QStringList &keys, const TKLTodoExportEnv &env)
{
    const int type = env.databaseType;
    QString columns = QStringLiteral(
        "t.DONEDATE,t.TOBEDONEFROM ,t.TOBEDONETILL ,t.DATE_CREATED ,tdc.CATEGORYNAME ,t.TODONUMBER ,t.TASKSTATE "
        ",t.PRIORITY ,t.PROGRESS ,t.MINUTESESTIMATED ,t.MINUTESNEEDED ,t.MINUTESESTIMATED - t.MINUTESNEEDED as "
        "MINUTESLEFT,t.TEXT as SUBJECT,t.COMMENT as DESCRIPTION,t.TASKSTATECOMMENT as TASKSTATECOMMENT,");
    if (env.clientsModule)
        columns += QStringLiteral("c.clientname as CLIENTNAME, ");
    columns += QStringLiteral("p.projectname AS PROJECTNAME, pp.projectname as MAINPROJECTNAME, ");
    if (!env.singleUser) {
        // Joins the name parts of one users alias into a single expression in the dialect of the
        // database; u1 is the creator, u2 the worker.
        const auto person = [type](const char *alias) {
            const QString a = QString::fromLatin1(alias);
            return KLDBSQLPersonName(a + QStringLiteral(".firstname"), a + QStringLiteral(".lastname"),
                                     a + QStringLiteral(".title"), a + QStringLiteral(".nickname"), false, type);
        };
        columns += person("u1") + QStringLiteral(" as CREATORNAME, ") + person("u2") + QStringLiteral(" as USERNAME, ");
    }
    // Each column block ends in a comma and a blank, whichever blocks were added, so the last
    // comma has to go before " from" follows.
    columns = columns.trimmed();
    if (columns.endsWith(u','))
        columns.chop(1);
    // everything hangs off the task: a task without worker (the list shows
    // it), creator, category or project is one of the list's as well
    const QString from = QStringLiteral(
        " from todo t left join users u1 on u1.user_nr = t.creator_nr "
        "left join users u2 on u2.user_nr = t.user_nr "
        "left join todocategory tdc on tdc.todocategory_nr = t.todocategory_nr "
        "left join projects p on p.project_nr = t.project_nr "
        "left join projects pp on pp.project_nr = p.parent_project_nr "
        "left join clients c on c.client_nr = p.client_nr ");
    const TKLSQLCondition listed = KLKeyListCondition(QStringLiteral("t.todo_nr"), keys, QStringLiteral("td_exp"));
    TKLTodoExportStatement st;
    st.sql = QStringLiteral("select ") + columns + from + QStringLiteral("where t.storniert is null and ")
             + listed.condition + QStringLiteral(" order by t.todonumber");
    // The condition in the text refers to these values by name, so text and parameters must always
    // be passed on together.
    st.params = listed.params;
    return st;
}

// Fills the options with the file's defaults and its columns; the dialog may change them
// afterwards.
void KLTodoExcelOptions(TKLExportOptions &options, const QString &treeGuid, const TKLTodoExportEnv &env)
{
    options.exporttitle = QStringLiteral("Aufgaben");
    options.exportfilename = QStringLiteral("Aufgaben");
    options.exportobject = kleoTodos;
    options.exporttype = kletExcel;
    options.SettingsGUID = treeGuid;
    // Takes width, sum and visible in another order than AddColumn does, so the call below swaps
    // them round.
    const auto col = [&options](const char *field, const QString &caption, TKLEXFieldtype type, int width, bool sum,
                                bool visible) {
        options.AddColumn(QString::fromLatin1(field), caption, visible, sum, width, type);
    };
    col("TODONUMBER", QStringLiteral("Nr."), klftInteger, 5, false, true);
    col("SUBJECT", QStringLiteral("Betreff"), klftString, 20, false, true);
    col("DESCRIPTION", QStringLiteral("Text"), klftString, 20, false, false);
    col("DATE_CREATED", QStringLiteral("Erstellt am"), klftDate, 10, false, true);
    col("DONEDATE", QStringLiteral("Erledigt am"), klftDate, 10, false, true);
    col("TOBEDONEFROM", QStringLiteral("Erledigen ab"), klftDatetime, 10, false, true);
    col("TOBEDONETILL", QStringLiteral("Fällig am"), klftDatetime, 10, false, true);
    col("MINUTESNEEDED", QStringLiteral("Benötigt"), klftHoursDecimal, 7, true, true);
    // Without the right the estimate columns are not added at all, whereas the worker and creator
    // columns of a single-user installation are added but switched off.
    if (env.estimatesVisible) {
        col("MINUTESESTIMATED", QStringLiteral("Geschätzt"), klftHoursDecimal, 6, true, true);
        col("MINUTESLEFT", QStringLiteral("Verbleibend"), klftHoursDecimal, 6, true, true);
    }
    col("CATEGORYNAME", QStringLiteral("Kategorie"), klftString, 10, false, true);
    col("PRIORITY", QStringLiteral("Priorität"), klftInteger, 5, false, true);
    col("PROGRESS", QStringLiteral("Fortschritt"), klftPercentage, 5, false, true);
    col("TASKSTATE", QStringLiteral("Status"), klftInteger, 5, false, true);
    col("TASKSTATECOMMENT", QStringLiteral("Kommentar"), klftString, 20, false, true);
    col("USERNAME", QStringLiteral("Bearbeiter"), klftString, 15, false, !env.singleUser);
    col("CREATORNAME", QStringLiteral("Ersteller"), klftString, 15, false, !env.singleUser);
    if (env.clientsModule) {
        col("CLIENTNAME", QStringLiteral("Kunde"), klftString, 20, false, true);
        col("CLIENTNUMBER", QStringLiteral("Kundennummer"), klftString, 10, false, false);
    }
    col("MAINPROJECTNAME", QStringLiteral("Hauptprojekt"), klftString, 20, false, true);
    col("MAINPROJECTNUMBER", QStringLiteral("Hauptprojektnummer"), klftString, 20, false, false);
    col("PROJECTNAME", QStringLiteral("Projekt"), klftString, 20, false, true);
    col("PROJECTNUMBER", QStringLiteral("Projektnummer"), klftString, 20, false, false);
    for (int n = 1; n <= 5; ++n)
        options.AddColumn(QStringLiteral("USERDEFINED%1").arg(n), QStringLiteral("Benutzerdefiniert%1").arg(n), false,
                          false, 20, klftString);
}

// exportKeys matters to the CSV branch only. An unknown mode writes nothing and gives false.
bool KLTodoExportToFile(void *owner, TKLExportmode mode, bool listRead, TKLExportRows &rows, QString &fileName,
                        bool exportKeys, const QString &treeGuid, const TKLTodoExportEnv &env,
                        const TKLTodoExportOptionsOpener &optionsOpener)
{
    if (!listRead || rows.RecordCount() == 0)
        return false;
    if (mode == exExcel) {
        TKLExportOptions options;
        KLTodoExcelOptions(options, treeGuid, env);
        // An empty opener means no dialog: the defaults are then exported as they are.
        if (optionsOpener && !optionsOpener(options))
            return false;
        // The export reads on from the set's current row, so it is put back to the first one.
        rows.First();
        return ExportRowsWithOptions(owner, QStringLiteral("todo"), options, fileName, false, rows);
    }
    const TKLTodoExportStatement st = KLTodoExportStatement(KLTodoDatasetKeys(rows), env);
    // The XML export opens the statement itself, which is why it gets the text and the bound
    // values instead of an open query.
    if (mode == exXML)
        return KLXMLExportTableToFile(owner, QStringLiteral("todos"), st.sql, fileName, false, {}, QString(), true,
                                      false, false, st.params);
    if (mode != exCSV)
        return false;
    std::unique_ptr<TKLADQuery> query;
    // A statement that cannot be opened counts as nothing written. The try covers only the
    // opening; an exception while the CSV is being written reaches the caller.
    try {
        query = KLDBOpenSQLParams(st.sql, st.params, true);
    } catch (const std::exception &) {
        return false;
    }
    return ExportDatasetToCSV(owner, *query, QStringLiteral("todos"), fileName, QStringLiteral(";"), true, exportKeys,
                              false);
}

} // namespace kl
