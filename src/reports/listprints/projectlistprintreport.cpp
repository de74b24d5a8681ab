/*
 * Lays out the project list as bands and text objects, and fills them row by row while the report
 * prints. KLBuildProjectListReport creates the report, picks the font sizes, adds bands and
 * columns, settles their positions and registers the handlers last. The text objects hold
 * bracketed variable names, and the handlers set those variables from the current row. A
 * TProjectListModel shared by the handlers carries rows, columns and switches from the build to
 * the print. A column's index in the input list ties together its variables, its placed objects
 * and its sums.
 */
#include "projectlistprintreport.h"

#include "kl_listreport.h"
#include "kl_listreportparts.h"
#include "kl_reportrows.h"
#include "guidkeys.h"
#include "timetexts.h"
#include "usernames.h"

#include <QColor>
#include <QHash>

namespace kl {

using namespace report;

namespace {

// The number put into kCell and kSum is the column's position in the input list, not its enum
// value, so the builder and the handlers must count over the same list.
const QString kCell = QStringLiteral("PLCell%1");
const QString kSum = QStringLiteral("PLSum%1");
const QString kGroupCaption = QStringLiteral("PLGroupCaption");
const QString kClientCaption = QStringLiteral("PLClientCaption");
const QString kUserName = QStringLiteral("PLUserName");
const QString kUserMinutes = QStringLiteral("PLUserMinutes");
const QString kNoKey = QStringLiteral("{00000000-0000-0000-0000-000000000000}");

// The bracketed form lets a text object refer to a variable, so a handler changes what is printed
// by setting the variable and need not touch the object.
QString variableText(const QString &name) { return u'[' + name + u']'; }

// A negative value means no colour and gives an invalid QColor; any other value is read as red,
// green and blue, with the alpha part ignored.
QColor colorOf(qint64 rgb) { return rgb < 0 ? QColor() : QColor::fromRgb(QRgb(rgb)); }

// Decides which columns have a sum in the outer group. The builder creates the sum texts and the
// handlers fill their variables by this same test, so both stay in step. A column added here also
// needs its own case in sumName.
bool minuteColumn(TqvKLTreeProjectsHeaderColumn c)
{
    return c == vtcProgress_target || c == vtcMinutesEstimated || c == vtcMinutesNeededTotal || c == vtcMinutesNeededUser;
}

// The names of the sum texts under a minute column, in the group and the client header.
QString sumName(TqvKLTreeProjectsHeaderColumn c, bool client)
{
    // The default case serves vtcMinutesNeededUser, so this may only be called for columns that
    // pass minuteColumn; another column would get the name of the user's minutes.
    switch (c) {
    case vtcProgress_target: return client ? QStringLiteral("memClientProgressTarget") : QStringLiteral("memMasterProgressTarget");
    case vtcMinutesEstimated:
        return client ? QStringLiteral("memClientMinutesEstimated") : QStringLiteral("memMasterMinutesEstimated");
    case vtcMinutesNeededTotal:
        return client ? QStringLiteral("memClientMinutesneeded") : QStringLiteral("memMasterMinutesneeded");
    default: return client ? QStringLiteral("memClientMinutesNeededUser") : QStringLiteral("memMasterMinutesneededUser");
    }
}

// What the handlers need while the report prints.
struct TProjectListModel {
    // The handlers run after the builder has returned. They hold the model by shared pointer, and
    // the model holds the rows the same way, so both live as long as a handler does.
    std::shared_ptr<TKLExportRows> rows;
    TKLProjectPrintCellContext cells;
    TKLProjectPrintSwitches switches;
    QList<TKLProjectPrintColumn> columns;
    // Lets the one handler for all cell texts find out which column the text it was called for
    // belongs to.
    QHash<QString, int> columnOfName;   // data text name -> column index
    bool usersLines = false;            // users shown and not hidden
    bool grouped = false;
    QString currentUser_nr;
    QColor alternate;
};

QString groupCondition(TqvKLTreeProjectsGroupBy groupBy)
{
    return QStringLiteral("<sqlquery.\"%1\">").arg(KLProjectPrintGroupField(groupBy));
}

// Publishes the keys and the billing values as report variables. A key that is not set is replaced
// by kNoKey.
void setVariables(TKLReport &report, const TKLProjectListReportInput &in)
{
    auto keyOr = [](const QString &key) { return IsGUIDSet(key) ? key : kNoKey; };
    report.SetVariable(QStringLiteral("user_nr"), keyOr(in.masters.user_nr));
    QString client = keyOr(in.header.printClient_nr);
    // The client chosen in the masters wins over the client of the print header, which is only the
    // fallback.
    if (IsGUIDSet(in.masters.client_nr))
        client = in.masters.client_nr;
    report.SetVariable(QStringLiteral("client_nr"), client);
    report.SetVariable(QStringLiteral("project_nr"), keyOr(in.header.printProject_nr));
    report.SetVariable(QStringLiteral("parent_project_nr"), keyOr(in.masters.parentProject_nr));
    // Billing values belong to one user. Without a single user the unit is 60 and the price 0.00;
    // with one, a price of 12.5 is written as "12.50", with a point whatever the system's locale.
    report.SetVariable(QStringLiteral("BillingUnitUser"),
                       QString::number(in.cells.singleUser ? in.cells.userBillingUnit : 60));
    report.SetVariable(QStringLiteral("PricePerBillingUnitUser"),
                       QString::number(in.cells.singleUser ? in.cells.userPricePerBillingUnit : 0.0, 'f', 2));
}

// Binds the handler names that the builder enters in the bands' and texts' events to their code.
// Bands and objects are reused from row to row, so a handler has to set a visibility, colour or
// font in both directions; a value set only in one case would stay for the following rows.
void registerHandlers(TKLReportEngine &engine, const std::shared_ptr<TProjectListModel> &model)
{
    // the outer group: its caption and sums
    engine.RegisterHandler(QStringLiteral("ghMasterOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &, QString *) {
                               const TKLProjectPrintRow row(*model->rows, ReportCurrentRow(e));
                               TKLReport &r = e.Report();
                               r.SetVariable(kGroupCaption, KLProjectPrintGroupCaption(row, model->cells));
                               // The flag false asks for the sums of the tree's grouping; the
                               // client handler below passes true. Both write to the same kSum
                               // variables, which works because the builder creates only one of
                               // the two outer groups.
                               for (int i = 0; i < model->columns.size(); ++i)
                                   if (minuteColumn(model->columns[i].column))
                                       r.SetVariable(kSum.arg(i), KLProjectPrintSumCell(row, model->columns[i].column, false));
                               // With main projects only, the alternating shade runs on across the
                               // groups; otherwise each group begins with the same shade.
                               if (!model->switches.onlyMainProjects)
                                   ReportRestartRowShading(e);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    // the client: caption, colour and sums; no line for a project without client name
    engine.RegisterHandler(QStringLiteral("ghClientOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &sender, QString *) {
                               const TKLProjectPrintRow row(*model->rows, ReportCurrentRow(e));
                               TKLReport &r = e.Report();
                               r.SetVariable(kClientCaption, KLProjectPrintClientCaption(row, model->switches.showClientIds));
                               for (int i = 0; i < model->columns.size(); ++i)
                                   if (minuteColumn(model->columns[i].column))
                                       r.SetVariable(kSum.arg(i), KLProjectPrintSumCell(row, model->columns[i].column, true));
                               // The colour 0 stands for a client without colour. White is set
                               // explicitly then, or the name would keep the colour of the client
                               // printed before.
                               if (TKLReportObject *name = r.FindObject(QStringLiteral("memClientname"))) {
                                   const qint64 color = row.integer("clientcolor");
                                   name->fill = model->switches.printColors && color != 0
                                                    ? colorOf(KLProjectPrintStoredColor(color))
                                                    : QColor(Qt::white);
                               }
                               if (TKLBand *band = r.FindBand(sender))
                                   band->visible = !row.text("clientname").isEmpty();
                               ReportRestartRowShading(e);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    // the project's line
    engine.RegisterHandler(QStringLiteral("GroupHeaderOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &sender, QString *) {
                               const TKLProjectPrintRow row(*model->rows, ReportCurrentRow(e));
                               TKLReport &r = e.Report();
                               // A main project is recognised by being its own parent: its
                               // project_nr equals its parent_project_nr.
                               const bool mainRow = row.text("project_nr") == row.text("parent_project_nr");
                               if (TKLBand *band = r.FindBand(sender))
                                   band->visible = !model->switches.onlyMainProjects || mainRow;
                               // With users' lines the project line restarts the shading and the
                               // lines below it alternate. Without them the project lines
                               // alternate among themselves, and a hidden subproject must not turn
                               // the shade: in the order main, hidden sub, main, the extra turn
                               // would give both visible lines the same shade.
                               if (model->usersLines)
                                   ReportRestartRowShading(e);
                               else if (!model->switches.onlyMainProjects || mainRow)
                                   ReportTurnRowShading(e);
                               // The cells are set for a hidden line as well, so the variables
                               // belong to the current row in either case.
                               for (int i = 0; i < model->columns.size(); ++i)
                                   r.SetVariable(kCell.arg(i), KLProjectPrintCell(row, model->columns[i].column, model->cells));
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    // a text of the project's line: the row's shade, then its own look
    engine.RegisterHandler(QStringLiteral("MyMemoOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &, QString *) {
                               TKLReportObject *object = e.SenderObject();
                               if (!object)
                                   return true;
                               // The shade has to come before the cell's own fill, which replaces
                               // it. A negative look.fill leaves the shade standing.
                               ReportShadeAlternateRow(e.Report(), object, model->alternate);
                               object->font.color = Qt::black;
                               // A text that is not a column's data text stops here with the row's
                               // shade and a black font.
                               const auto it = model->columnOfName.constFind(object->name);
                               if (it == model->columnOfName.cend())
                                   return true;
                               const TKLProjectPrintColumn &c = model->columns[*it];
                               const TKLProjectPrintRow row(*model->rows, ReportCurrentRow(e));
                               const TKLProjectPrintLook look = KLProjectPrintCellLook(row, c.column, model->cells);
                               object->font.color = colorOf(look.font);
                               if (look.fill >= 0)
                                   object->fill = colorOf(look.fill);
                               if (c.column == vtcProjectname) {
                                   object->font.bold = look.bold;
                                   // In the client grouping a project name that is not bold is set
                                   // in by 15 instead of 5, so it stands to the right of the bold
                                   // names. Under a tree grouping all names use 5.
                                   if (auto *memo = dynamic_cast<TKLMemo *>(object))
                                       memo->gapX = look.bold || model->grouped ? 5 : 15;
                               }
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    // the line of an assigned user below a project (a main project's own
    // employees too, as the list shows them)
    engine.RegisterHandler(QStringLiteral("MasterDataOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &sender, QString *) {
                               const TKLProjectPrintRow row(*model->rows, ReportCurrentRow(e));
                               TKLReport &r = e.Report();
                               TKLBand *band = r.FindBand(sender);
                               // A line needs three things: users are to be printed, the row's
                               // timeaccount is 1, and the row really names a user. A project row
                               // without an assigned user therefore leaves no blank line.
                               const bool shown = model->usersLines && row.integer("timeaccount") == 1
                                                  && IsGUIDSet(row.text("assigneduser_nr"));
                               if (band)
                                   band->visible = shown;
                               // Returning before the shade is turned keeps the visible users'
                               // lines strictly alternating.
                               if (!shown)
                                   return true;
                               ReportTurnRowShading(e);
                               r.SetVariable(kUserName, KLBuildUsername(row.text("firstname_assigned"),
                                                                        row.text("lastname_assigned"),
                                                                        row.text("title_assigned"),
                                                                        row.text("nickname_assigned"), 0,
                                                                        row.text("assigneduser_nr"), true, false));
                               r.SetVariable(kUserMinutes, KLMinutesToTimeString(row.integer("minutesneededuser")));
                               // The column of the user's own minutes is filled only on the line
                               // of the current user, while the total column shows the minutes on
                               // each user's line. Both texts read kUserMinutes, so the difference
                               // can only be made by visibility. The object is absent when that
                               // column is not printed.
                               if (TKLReportObject *own = r.FindObject(QStringLiteral("memUserMinutesneeded")))
                                   own->visible = KLSameKey(row.text("assigneduser_nr"), model->currentUser_nr);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
}

} // namespace

// Works in a fixed order: complete the rows, fill the model, create the report, choose sizes,
// create bands and columns, lay them out, then place what hangs on the columns. The handlers find
// objects by the names given here, so renaming one means changing both sides.
bool KLBuildProjectListReport(TKLReportEngine &engine, const TKLProjectListReportInput &in, QString *error)
{
    // A missing row set and an empty one are treated alike. The message is written only if the
    // caller passed a place for it.
    if (!in.rows || in.rows->RecordCount() == 0) {
        if (error)
            *error = QStringLiteral("Keine Datenmenge für Druck vorhanden.");
        return false;
    }
    const bool grouped = in.cells.groupBy != klgbprNone;
    // Grouping by progress or price table needs an extra field in the rows. It is added only if
    // missing, so building again with the same rows does not add it twice. The rows are shared
    // with the caller, who sees the new field too, and they must be complete before the data set
    // is made from them.
    if (in.cells.groupBy == klgbprProgress_target
        && in.rows->FindField(QString::fromLatin1(KLProjectPrintProgressGroupField)) < 0)
        KLProjectPrintAddProgressGroups(*in.rows);
    if (in.cells.groupBy == klgbprPricetable
        && in.rows->FindField(QString::fromLatin1(KLProjectPrintPricetableGroupField)) < 0)
        KLProjectPrintAddPricetableGroups(*in.rows);
    auto model = std::make_shared<TProjectListModel>();
    model->rows = in.rows;
    model->cells = in.cells;
    // These three values overwrite whatever the caller's cell context held, so the cells agree
    // with the grouping and the switches of this print.
    model->cells.grouped = grouped;
    model->cells.printColors = in.switches.printColors;
    model->cells.showClientIds = in.switches.showClientIds;
    model->switches = in.switches;
    model->columns = in.columns;
    model->usersLines = in.listShowsUsers && !in.switches.hideUsers;
    model->grouped = grouped;
    model->currentUser_nr = in.currentUser_nr;

    TKLReport &report = engine.Report();
    const TKLReportOptions &o = in.options;
    // The data set and the model are made from the same rows, which is why the number from
    // ReportCurrentRow can be used as an index into model->rows.
    const std::shared_ptr<TKLReportDataSet> data = KLReportDataSetOfRows(in.rows);
    // A header name that is switched off is passed as an empty text; the workgroup and the project
    // number have no switch here.
    if (!CreateTreeReport(engine, data, o.reporttitle, o.templatename, o.showheaderclientname ? in.header.client : QString(),
                          o.showheaderprojectname ? in.header.project : QString(),
                          o.showheaderusername ? in.header.user : QString(), in.header.workgroup, QString(), QString(),
                          o.showheader, o.orientation, o.showsignaturefield, in.header.projectNumber, QString(),
                          QString(), QString(), QString(), error))
        return false;
    TKLPage *page = ReportListPage1(report, error);
    if (!page)
        return false;
    report.doublePass = true;
    setVariables(report, in);
    const double printable = page->PrintableSize().width();
    QList<std::pair<double, bool>> widths;
    // The wanted widths are collected first because the font size depends on how they fit the
    // printable width, and the header height and the columns created below depend on that size.
    for (const TKLProjectPrintColumn &c : in.columns)
        widths.append({c.widthCm, c.main});
    const TKLFRReportFontsize fontsize = ReportListColumnsFontSize(o, widths, printable);
    const TKLColumnFontSizes sizes = ReportGetColumnFontSizes(report, fontsize);
    // All variables exist with an empty text before the first object refers to them. The sum
    // variables are created for each column, though only minute columns use theirs.
    for (const QString &v : {kGroupCaption, kClientCaption, kUserName, kUserMinutes})
        report.SetVariable(v, QString());
    for (int i = 0; i < in.columns.size(); ++i) {
        report.SetVariable(kCell.arg(i), QString());
        report.SetVariable(kSum.arg(i), QString());
    }

    TKLBand *columnHeader = ReportCreateColumnHeader(*page, 1.2 * sizes.widthFactor);
    // the outer group: the tree's grouping, else the clients
    TKLBand *outer = nullptr;
    TKLReportObject *outerCaption = nullptr;
    // Exactly one outer group is created, and the choice decides which handler runs and whether
    // the sums get the "memMaster" or the "memClient" names.
    if (grouped) {
        outer = ReportCreateGroupHeader(*page, groupCondition(in.cells.groupBy), true, 0.7, 7.1);
        outer->name = QStringLiteral("ghMaster");
        outer->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("ghMasterOnBeforePrint"));
        TKLMemo *caption = ReportCreateMemo(report, *outer, variableText(kGroupCaption), TKLHAlign::Left, 0, 0.05, 0,
                                            TKLBandAlign::Width, 11, QString(), TFontStyles{fsBold}, 10, true);
        caption->name = QStringLiteral("memGHMaster");
        caption->styleName = QStringLiteral("groupheader");
        caption->vAlign = TKLVAlign::Center;
        caption->height = 0.6 * KLReportCm;
        outerCaption = caption;
    } else {
        outer = ReportCreateGroupHeader(*page, QStringLiteral("<sqlquery.\"clientname\">"), true, 0.7, 7.1);
        outer->name = QStringLiteral("ghClient");
        outer->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("ghClientOnBeforePrint"));
        // The empty box carries the group header style over the whole band, and the name is a
        // separate text so that the client's colour fills only the caption's own width.
        TKLMemo *box = ReportCreateMemo(report, *outer, QString(), TKLHAlign::Left, 0, 0.05, 0, TKLBandAlign::Width, 2,
                                        QString(), TFontStyles{}, 0, false);
        box->name = QStringLiteral("memoGHClient");
        box->styleName = QStringLiteral("groupheader");
        box->height = 0.6 * KLReportCm;
        TKLMemo *name = ReportCreateMemo(report, *outer, variableText(kClientCaption), TKLHAlign::Left, 15, 0.05, 0,
                                         TKLBandAlign::None, 4, QString(), TFontStyles{fsBold}, 10, false);
        name->name = QStringLiteral("memClientname");
        name->vAlign = TKLVAlign::Center;
        name->height = 0.6 * KLReportCm;
        outerCaption = name;
    }
    outer->keepTogether = true;
    // The rows may hold a project once per assigned user. Grouping by project_nr prints the
    // project's line once, and the master band below takes the single rows for the users.
    TKLBand *project = ReportCreateGroupHeader(*page, QStringLiteral("<sqlquery.\"project_nr\">"), true, 0.55, 8.5);
    project->name = QStringLiteral("ghProject");
    project->stretch = true;
    project->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("GroupHeaderOnBeforePrint"));
    TKLBand *master = ReportAddMasterData(engine, *page, QString::fromUtf16(KLReportDataSetName), data, QString(),
                                          QString::fromUtf16(KLReportMasterData), 9.5, 0.5);
    master->stretch = true;
    master->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("MasterDataOnBeforePrint"));

    // a column per printed tree column
    QList<TKLReportPlacedColumn> placed;
    double left = 0;
    // Creates header and data text of each column side by side. The left edge grows by the width
    // of the column just placed and is provisional until ReportLayoutColumns has run.
    for (int i = 0; i < in.columns.size(); ++i) {
        const TKLProjectPrintColumn &c = in.columns[i];
        TKLListReportColumnDef def;
        def.caption = c.caption;
        def.name = c.name;
        def.text = variableText(kCell.arg(i));
        // Alignment 2 means right and 1 centred; any other value keeps what ReportAddListColumn
        // sets.
        def.rightAligned = c.align == 2;
        def.widthCm = c.widthCm;
        def.main = c.main;
        const TKLReportPlacedColumn column = ReportAddListColumn(report, *columnHeader, *project, def, left, i == 0, sizes);
        if (c.align == 1)
            column.header->hAlign = column.data->hAlign = TKLHAlign::Center;
        if (i > 0 && (c.column == vtcPricePerBillingUnit || c.column == vtcBillingUnit || c.caption.isEmpty()))
            column.header->styleName = QStringLiteral("colheader");
        // The description is printed two points smaller than the other cells. Only its header gets
        // a new name; the data text must keep c.name for the lookup in MyMemoOnBeforePrint.
        if (c.column == vtcDescription) {
            column.header->name = QStringLiteral("memLabelDescription");
            column.data->styleName.clear();
            column.data->font.size = sizes.data - 2;
        }
        column.data->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("MyMemoOnBeforePrint"));
        // The event and this entry belong together, as the handler finds its column by the text's
        // name. Names must be unique in the list: a second column of the same name would replace
        // the index of the first.
        model->columnOfName.insert(c.name, i);
        placed.append(column);
        left += column.data->width;
    }
    // the users' lines and the sums of the outer group under their columns
    TKLMemo *userName = nullptr;
    // Remembers each text that must stand under a column, with that column's index, because the
    // columns have no final position yet.
    QList<std::pair<TKLReportObject *, int>> underColumn;
    if (model->usersLines) {
        userName = ReportCreateMemo(report, *master, variableText(kUserName), TKLHAlign::Left, 15, 0, 0,
                                    TKLBandAlign::None, 25, QString(), TFontStyles{}, sizes.data, false);
        userName->name = QStringLiteral("memUsername");
        userName->height = 0.5 * KLReportCm;
    }
    for (int i = 0; i < in.columns.size(); ++i) {
        const TqvKLTreeProjectsHeaderColumn c = in.columns[i].column;
        if (minuteColumn(c)) {
            TKLMemo *sum = ReportCreateMemo(report, *outer, variableText(kSum.arg(i)),
                                            c == vtcProgress_target ? TKLHAlign::Center : TKLHAlign::Right,
                                            in.columns[i].widthCm, 0.05, 0, TKLBandAlign::None, 4, QString(),
                                            TFontStyles{fsBold}, 11, false);
            sum->name = sumName(c, !grouped);
            sum->vAlign = TKLVAlign::Center;
            sum->height = 0.6 * KLReportCm;
            underColumn.append({sum, i});
        }
        // Both minute columns get a text on the users' lines; their names differ so that
        // MasterDataOnBeforePrint can hide the one for the user's own minutes.
        if (model->usersLines && (c == vtcMinutesNeededUser || c == vtcMinutesNeededTotal)) {
            TKLMemo *minutes = ReportCreateMemo(report, *master, variableText(kUserMinutes), TKLHAlign::Right,
                                                in.columns[i].widthCm, 0, 0, TKLBandAlign::None, 2, QString(),
                                                TFontStyles{}, sizes.data, false);
            minutes->name = c == vtcMinutesNeededUser ? QStringLiteral("memUserMinutesneeded")
                                                      : QStringLiteral("memUserMinutesneededTotal");
            minutes->height = 0.5 * KLReportCm;
            underColumn.append({minutes, i});
        }
    }
    ReportSetBandFrames(report, fontsize, 1);
    // Widening to the captions has to come before the layout, which distributes the resulting
    // widths over the printable width. Positions read earlier would be out of date.
    ReportWidenColumnsToCaptions(placed);
    ReportLayoutColumns(placed, printable);
    // The loop above appended one entry to placed per input column, so the stored index fits both
    // lists.
    for (const auto &[object, i] : underColumn) {
        object->left = placed[i].header->left;
        object->width = placed[i].header->width;
    }
    // the client's caption ends where its first sum begins; the user's name
    // stands under the project's name
    if (!grouped) {
        // Only sums in the outer band limit the caption, not the minutes on the users' lines. With
        // the first sum at 400 and the caption at 15 the width is 385; without any sum it reaches
        // to the printable edge. Two centimetres are kept as the least width.
        double end = printable;
        for (const auto &[object, i] : underColumn)
            if (object->band == outer)
                end = std::min(end, object->left);
        outerCaption->width = std::max(2 * KLReportCm, end - outerCaption->left);
    }
    // If the project name is not among the printed columns, the user's name stays where it was
    // created.
    if (userName)
        for (int i = 0; i < in.columns.size(); ++i)
            if (in.columns[i].column == vtcProjectname) {
                userName->left = placed[i].data->left;
                userName->width = placed[i].data->width;
            }
    // The same shade goes into the model for the handlers and into the script, so both paint
    // alternate rows alike.
    model->alternate = ReportGetAlternateRowColor(report);
    report.script = ReportBuildColumnAlignScript(engine, QString(), model->alternate, report.script);
    // Registered only after all the early returns, so a build that fails leaves no handler of this
    // report behind.
    registerHandlers(engine, model);
    return true;
}

} // namespace kl
