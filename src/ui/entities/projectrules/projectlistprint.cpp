/*
 * Prepares the printed project list: its options, the SQL restriction, the rows with their sums,
 * the header texts and the file name. KLBuildProjectPrintDataset reads the rows, adding the
 * columns for sums and person names; KLProjectPrintComputeTotals then fills the sums. One walk
 * over the rows keeps running sums and stores them in a map keyed by project, main project, client
 * and group value, and a second step writes them back into the rows. The walk restarts a sum when
 * its key changes, so rows that belong together must be adjacent.
 */
#include "projectlistprint.h"

#include "businessterms.h"
#include "guidkeys.h"
#include "objectnames.h"
#include "projectlistprintcells.h"
#include "sqlbuilders.h"
#include "usercache.h"
#include "usernames.h"

#include <QMetaType>

namespace kl {

namespace {

// Index into both option arrays of TKLReportOptions, captions and values.
// KLProjectPrintReportOptions fills the slots by these numbers and KLProjectPrintSwitchesOf reads
// them back by the same ones.
enum TOptionalParameter { kOnlyMain = 0, kHideUsers = 1, kClientIds = 2, kColors = 3 };

// Columns that KLProjectPrintAddFields creates when the query lacks them, so that the totals have
// a place to be written to. The totals also overwrite minutesestimated, startdate and enddate;
// those are not listed, because the sums read them as input and the query has to deliver them.
const QStringList &totalFields()
{
    static const QStringList fields{
        QStringLiteral("minutesestimatedmaster"), QStringLiteral("minutesneededtotalmaster"),
        QStringLiteral("minutesneededusertotalmaster"), QStringLiteral("minutesneededtotalwithestimatemaster"),
        QStringLiteral("minutesestimatedclient"), QStringLiteral("minutesneededtotalclient"),
        QStringLiteral("minutesneededusertotalclient"), QStringLiteral("minutesneededtotalwithestimateclient"),
        QStringLiteral("minutesestimatedparentproject"), QStringLiteral("minutesneededtotalparentproject"),
        QStringLiteral("minutesneededusertotalparentproject"),
        QStringLiteral("minutesneededtotalwithestimateparentproject"), QStringLiteral("minutesneededtotal"),
        QStringLiteral("minutesneededusertotal"), QStringLiteral("minutesneededtotalwithestimate"),
        QStringLiteral("ismainproject"), QStringLiteral("subprojectcount")};
    return fields;
}

// The name parts of the three persons: prefix of the key column, suffix of the names.
struct TPerson {
    const char *keyColumn;
    const char *suffix;
};
constexpr TPerson kPersons[] = {{"assigneduser_nr", "assigned"}, {"incharge_nr", "incharge"},
                                {"secondincharge_nr", "incharge2"}};
// KLProjectPrintFillNames pairs these with its array of values by position, so a change of order
// or number here must be made there too.
constexpr const char *kNameParts[] = {"firstname", "lastname", "nickname", "title"};

QString namePart(const char *part, const char *suffix)
{
    return QString::fromLatin1(part) + u'_' + QString::fromLatin1(suffix);
}

// The values of a row, read straight from the rows (the totals read every
// row's dozen fields).
int intAt(const TKLExportRows &rows, int row, int column) { return rows.At(row, column).toInt(); }
QString textAt(const TKLExportRows &rows, int row, int column) { return rows.At(row, column).toString(); }
// Gives 0 for an empty cell, which the totals take as "no date". A cell holding a QDateTime is
// converted; any other value is read as the TDateTime number itself.
TDateTime dateAt(const TKLExportRows &rows, int row, int column)
{
    const QVariant &v = rows.At(row, column);
    if (v.isNull() || !v.isValid())
        return 0;
    if (v.metaType().id() == QMetaType::QDateTime)
        return TDateTime::fromQDateTime(v.toDateTime());
    return TDateTime(v.toDouble());
}

} // namespace

// ---- options

TKLReportOptions KLProjectPrintReportOptions(const QString &printTemplate, bool singleUser, bool listShowsUsers,
                                             bool clientsModule)
{
    TKLReportOptions o;
    o.Initialize();
    o.templatename = printTemplate;
    o.reporttitle = KLTranslateBusinessTerms(QStringLiteral("Projektliste"));
    o.showheader = true;
    o.orientation = poLandscape;
    o.canchangefontsize = true;
    o.arrOptionalParameter[kOnlyMain] = QStringLiteral("Nur Hauptprojekte drucken");
    o.arrOptionalParameterValue[kOnlyMain] = TVariant::fromBoolean(false);
    // An option that does not apply gets no caption, yet its value is set in any case, so
    // KLProjectPrintSwitchesOf can read the four values without knowing which were offered.
    if (!singleUser && listShowsUsers)
        o.arrOptionalParameter[kHideUsers] = QStringLiteral("Mitarbeiterebene ausblenden");
    o.arrOptionalParameterValue[kHideUsers] = TVariant::fromBoolean(false);
    if (clientsModule)
        o.arrOptionalParameter[kClientIds] = QStringLiteral("Kundennummern anzeigen");
    o.arrOptionalParameterValue[kClientIds] = TVariant::fromBoolean(true);
    o.arrOptionalParameter[kColors] = QStringLiteral("Kunden-/Projektfarben drucken");
    o.arrOptionalParameterValue[kColors] = TVariant::fromBoolean(true);
    return o;
}

TKLProjectPrintSwitches KLProjectPrintSwitchesOf(const TKLReportOptions &o, bool singleUser, bool listShowsUsers)
{
    TKLProjectPrintSwitches s;
    s.onlyMainProjects = o.arrOptionalParameterValue[kOnlyMain].toBool();
    // The conditional binds weaker than ||, so this reads: false when there is no user level to
    // hide, otherwise the option or onlyMainProjects. Printing main projects only thus hides the
    // users even when their own option is off.
    s.hideUsers = singleUser || !listShowsUsers ? false
                                                : o.arrOptionalParameterValue[kHideUsers].toBool() || s.onlyMainProjects;
    s.showClientIds = o.arrOptionalParameterValue[kClientIds].toBool();
    s.printColors = o.arrOptionalParameterValue[kColors].toBool();
    return s;
}

// ---- which rows

TKLSQLCondition KLProjectPrintRestriction(const QList<TKLProjectPrintSelected> &selected, const QString &key)
{
    TKLSQLCondition result;
    // Collects the keys of selected project nodes; other node types and texts that are no GUID key
    // are passed over.
    QStringList keys;
    for (const TKLProjectPrintSelected &s : selected)
        if ((s.nodeType == ntProject || s.nodeType == ntSubProject || s.nodeType == ntMainProject)
            && KLIsGuidKeyText(s.project_nr.trimmed()))
            keys << s.project_nr.trimmed();
    // Only a selection of two or more projects counts as a restriction of its own; with one or
    // none the key parameter decides. The two lists use different parameter prefixes because both
    // end up in the same statement.
    if (keys.size() > 1) {
        const TKLSQLCondition own = KLKeyListCondition(QStringLiteral("p.project_nr"), keys, QStringLiteral("prsel"));
        const TKLSQLCondition below =
            KLKeyListCondition(QStringLiteral("p.parent_project_nr"), keys, QStringLiteral("prselp"));
        result.condition = u'(' + own.condition + QStringLiteral(" or ") + below.condition + u')';
        result.params = own.params + below.params;
        return result;
    }
    if (key.isEmpty())
        return result;
    // A key that is present but malformed must give an empty list. Returning the empty condition
    // here would print every project instead, since that stands for "no restriction".
    if (!KLIsGuidKeyText(key.trimmed())) {
        result.condition = QStringLiteral("(1 = 0)");
        return result;
    }
    // The caller does not say whether the key is a project's or a client's, so it is compared with
    // both. Matching the parent as well brings in the subprojects of a main project. The statement
    // it is added to must use the aliases p and c.
    result.condition = QStringLiteral("(p.project_nr = :prkey1 or p.parent_project_nr = :prkey2 or "
                                      "c.client_nr = :prkey3)");
    for (int i = 1; i <= 3; ++i)
        result.params.append({QStringLiteral("prkey%1").arg(i), key.trimmed()});
    return result;
}

// Adds the condition to the statement and its values to the parameters together, as one without
// the other would leave names unbound. An empty condition changes neither.
void KLProjectPrintApplyRestriction(QString &sql, TKLBoundValues &params, const TKLSQLCondition &condition)
{
    if (condition.condition.isEmpty())
        return;
    sql = KLDBAddWhereCondition(sql, condition.condition);
    for (const auto &p : condition.params)
        params.append(p);
}

// ---- the print data set

QString KLProjectPrintGroupField(TqvKLTreeProjectsGroupBy groupBy)
{
    switch (groupBy) {
    case klgbprNone: return QString();
    case klgbprProjecttype: return QStringLiteral("typename");
    case klgbprUserInCharge: return QStringLiteral("lastname_incharge");
    case klgbprUser: return QStringLiteral("lastname_assigned");
    case klgbprStatus: return QStringLiteral("state");
    case klgbprProgress: return QStringLiteral("progress");
    case klgbprProgress_target: return QString::fromLatin1(KLProjectPrintProgressGroupField);
    case klgbprStartDate: return QStringLiteral("startdate");
    case klgbprEndDate: return QStringLiteral("enddate");
    case klgbprPriority: return QStringLiteral("priority");
    case klgbprAccountmode: return QStringLiteral("accountmode");
    case klgbprSecuritylevel: return QStringLiteral("securitylevel");
    case klgbprWorkgroup: return QStringLiteral("created_workgroup_nr");
    case klgbprEscalationstate: return QStringLiteral("escalationstate");
    case klgbprPricetable: return QString::fromLatin1(KLProjectPrintPricetableGroupField);
    default: break;
    }
    // Whatever has no case above is taken as a user-defined field, counted from klgbprUserdef1:
    // that value gives userdefined1, the one two above it userdefined3. A new grouping of another
    // kind therefore needs its own case, and the user-defined values must stay consecutive.
    return QStringLiteral("userdefined%1").arg(int(groupBy) - int(klgbprUserdef1) + 1);
}

QStringList KLProjectPrintTotalFields() { return totalFields(); }

void KLProjectPrintAddFields(TKLExportRows &rows)
{
    for (const QString &f : totalFields())
        if (rows.FindField(f) < 0)
            rows.AddField(f, f == QLatin1String("ismainproject") ? QMetaType::Bool : QMetaType::Int);
    // The first name stands for the whole set: if the query delivers firstname_incharge, the other
    // three parts for that person are expected from it too and are not added.
    for (const TPerson &p : kPersons)
        if (rows.FindField(namePart("firstname", p.suffix)) < 0)
            for (const char *part : kNameParts)
                rows.AddField(namePart(part, p.suffix), QMetaType::QString);
}

// Fills the name columns of one row from the user cache. They have to exist already, so
// KLProjectPrintAddFields runs first. Without a valid key or a cached user, the row's name cells
// stay as they are.
void KLProjectPrintFillNames(TKLExportRows &rows, int row, const QString &currentUser_nr)
{
    for (const TPerson &p : kPersons) {
        const int keyColumn = rows.FindField(QString::fromLatin1(p.keyColumn));
        QString user_nr;
        // A list without the column assigneduser_nr belongs to the current user, who is then named
        // as the assigned person. A column that exists but is empty does not lead to this
        // fallback, and the other two persons have none.
        if (keyColumn >= 0)
            user_nr = rows.At(row, keyColumn).toString();
        else if (QLatin1String(p.suffix) == QLatin1String("assigned"))
            user_nr = currentUser_nr;
        TKLCachedUserRec user;
        if (!IsGUIDSet(user_nr) || !KLGetCachedUser(user_nr, user))
            continue;
        const QString values[] = {user.firstname, user.lastname, user.nickname, user.title};
        for (int i = 0; i < 4; ++i)
            rows.SetAt(row, rows.FindField(namePart(kNameParts[i], p.suffix)), values[i]);
    }
}

std::shared_ptr<TKLExportRows> KLBuildProjectPrintDataset(const QString &sql, const TKLBoundValues &params,
                                                          const QString &currentUser_nr, TKLADConnection *adc)
{
    std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(sql, params, false, adc);
    // The fields are added by the first callback and the names filled in row by row by the second.
    // The lambda holds currentUser_nr by reference, so it must not be kept beyond this call.
    return KLExportRowsOfQuery(*query, &KLProjectPrintAddFields, [&currentUser_nr](TKLExportRows &rows, int row) {
        KLProjectPrintFillNames(rows, row, currentUser_nr);
    });
}

// ---- totals

TProjectTotals KLProjectPrintTotals(const TKLExportRows &walk, const TKLProjectPrintTotalsArgs &args)
{
    // Each row adds its minutes to the running sums, which are then stored under the row's
    // project, main project, client and group. A later row with the same key overwrites the entry,
    // so after the walk an entry holds the state at the last row of its key.
    TProjectTotals totals;
    const int cProject = walk.FindField(QStringLiteral("project_nr"));
    const int cParent = walk.FindField(QStringLiteral("parent_project_nr"));
    const int cClient = walk.FindField(QStringLiteral("client_nr"));
    const int cTimeaccount = walk.FindField(QStringLiteral("timeaccount"));
    const int cAccountmode = walk.FindField(QStringLiteral("accountmode"));
    const int cNeeded = walk.FindField(QStringLiteral("minutesneeded"));
    const int cNeededUser = walk.FindField(QStringLiteral("minutesneededuser"));
    const int cEstimated = walk.FindField(QStringLiteral("minutesestimated"));
    const int cStart = walk.FindField(QStringLiteral("startdate"));
    const int cEnd = walk.FindField(QStringLiteral("enddate"));
    const int cAssigned = walk.FindField(QStringLiteral("assigneduser_nr"));
    const bool grouped = !args.groupField.isEmpty();
    const int cGroup = grouped ? walk.FindField(args.groupField) : -1;

    // The first letter gives the level: p project, m main project, c client, g group. All sums the
    // minutes, User those of the current user, Est the minutes of projects that have an estimate,
    // and Estimate the estimates themselves.
    int pAll = 0, pUser = 0, pEst = 0;
    int mAll = 0, mUser = 0, mEst = 0, mEstimate = 0, count = 0;
    TDateTime mStart = 0, mEnd = 0;
    int cAll = 0, cUser = 0, cEst = 0, cEstimate = 0;
    int gAll = 0, gUser = 0, gEst = 0, gEstimate = 0;
    QString curProject, curParent, curClient, curGroup, lastProject;
    bool first = true;
    TProjectTotal t;
    for (int row = 0; row < walk.RecordCount(); ++row) {
        const QString project = textAt(walk, row, cProject);
        const QString parent = textAt(walk, row, cParent);
        const QString client = textAt(walk, row, cClient);
        const QString group = grouped ? textAt(walk, row, cGroup) : QString();
        if (first) {
            curProject = project;
            curParent = parent;
            curClient = client;
            curGroup = group;
            first = false;
        } else {
            // the sums of the levels this row leaves start again
            if (project != curProject) {
                // The project is checked before its parent, so a subproject is counted first and
                // the count is cleared afterwards if the row also opens a new main project. Rows
                // A, A1 and A2, each with parent A, give the counts 0, 1 and 2; a following main
                // project B starts again at 0.
                curProject = project;
                pAll = pUser = pEst = 0;
                if (parent != project)
                    ++count;
            }
            if (parent != curParent) {
                curParent = parent;
                mAll = mUser = mEst = mEstimate = count = 0;
                mStart = mEnd = 0;
            }
            if (client != curClient) {
                curClient = client;
                cAll = cUser = cEst = cEstimate = count = 0;
            }
            if (grouped && group != curGroup) {
                curGroup = group;
                gAll = gUser = gEst = gEstimate = count = 0;
            }
        }
        // Only projects with a time account and an account mode above 0 add to the sums of main
        // project, client and group.
        const bool counting = intAt(walk, row, cTimeaccount) != 0 && intAt(walk, row, cAccountmode) > 0;
        // Without a column for the assigned user no row counts as the current user's own.
        const bool own = cAssigned >= 0 && KLSameKey(textAt(walk, row, cAssigned), args.currentUser_nr);
        const int u = intAt(walk, row, cNeededUser);
        const int estimated = intAt(walk, row, cEstimated);
        if (counting) {
            // With users shown, a project has a row per user and its minutes are the sum of those
            // rows. Without them, the project's minutesneeded is added further down, once per
            // project.
            if (args.usersShown) {
                pAll += u; mAll += u; cAll += u; gAll += u;
                if (estimated > 0) {
                    pEst += u; mEst += u; cEst += u; gEst += u;
                }
            }
            if (own) {
                pUser += u; mUser += u; cUser += u; gUser += u;
            }
        } else {
            pAll += u;
            if (own)
                pUser += u;
        }
        // Runs on the first row of a project only, for values that belong to the project and not
        // to a user. With users shown, an estimate of 120 and two user rows of 30 and 50 minutes
        // give 80 minutes needed, while the estimate enters the upper levels once as 120, not as
        // 240.
        if (project != lastProject) {
            if (!args.usersShown && counting) {
                const int needed = intAt(walk, row, cNeeded);
                pAll += needed; mAll += needed; cAll += needed; gAll += needed;
                if (estimated > 0) {
                    pEst += needed; mEst += needed; cEst += needed; gEst += needed;
                }
            }
            if (counting) {
                mEstimate += estimated; cEstimate += estimated; gEstimate += estimated;
            }
            const TDateTime start = dateAt(walk, row, cStart);
            // The main project spans from the earliest start to the latest end of its projects. 0
            // means no date so far and must not take part in the minimum. Projects that do not
            // count still widen the span.
            if (double(start) > 0)
                mStart = double(mStart) > 0 ? std::min(mStart, start) : start;
            const TDateTime end = dateAt(walk, row, cEnd);
            if (double(end) > 0)
                mEnd = double(mEnd) > 0 ? std::max(mEnd, end) : end;
            lastProject = project;
        }
        // the project
        t.minutesestimated = estimated;
        t.minutesestimatedparentproject = mEstimate;
        t.minutesneededtotal = pAll;
        t.minutesneededusertotal = pUser;
        t.minutesneededtotalparentproject = mAll;
        t.minutesneededusertotalparentproject = mUser;
        t.minutesneededtotalwithestimate = pEst;
        t.minutesneededtotalwithestimateparentproject = mEst;
        t.subprojectcount = 0;
        // Stored before the main project's entry on purpose: for a main project's own row both
        // keys are equal, and the second insert has to win because it carries the subproject
        // count.
        totals.insert(project, t);
        // the main project; its own row, while no subproject of it has
        // come, keeps its own sums (a project that does not count books its
        // minutes on itself only, never on its main project)
        t.minutesestimatedparentproject = mEstimate;
        t.minutesneededtotalwithestimateparentproject = mEst;
        // The second test covers a subproject whose main project has no row in the list: the count
        // is still 0 there, but the parent's entry must take the sums of the main project, not
        // those of this one subproject.
        if (count > 0 || project != parent) {
            t.minutesestimated = mEstimate;
            t.minutesneededtotal = mAll;
            t.minutesneededusertotal = mUser;
            t.minutesneededtotalwithestimate = mEst;
        }
        t.subprojectcount = count;
        t.startdate_parentproject = mStart;
        t.enddate_parentproject = mEnd;
        totals.insert(parent, t);
        // the client
        t.minutesestimatedclient = cEstimate;
        t.minutesneededtotalclient = cAll;
        t.minutesneededusertotalclient = cUser;
        t.minutesneededtotalwithestimateclient = cEst;
        totals.insert(client, t);
        // the group
        t.minutesestimatedmaster = gEstimate;
        t.minutesneededtotalmaster = gAll;
        t.minutesneededusertotalmaster = gUser;
        t.minutesneededtotalwithestimatemaster = gEst;
        // Without grouping the group is an empty text, and this entry is not used for group
        // fields, as KLProjectPrintApplyTotals then finds no group column.
        totals.insert(group, t);
    }
    return totals;
}

namespace {

// The sums of the rows' groups (the four fields of the group level).
void applyGroupTotals(TKLExportRows &rows, const TProjectTotals &totals, const QString &groupField)
{
    auto col = [&rows](const char *name) { return rows.FindField(QString::fromLatin1(name)); };
    const int cGroup = rows.FindField(groupField);
    const int cEstM = col("minutesestimatedmaster"), cTotalM = col("minutesneededtotalmaster"),
              cUserM = col("minutesneededusertotalmaster"), cWithEstM = col("minutesneededtotalwithestimatemaster");
    // The sums are looked up by the text of the group cell, the same form in which
    // KLProjectPrintTotals stored them. A row whose group has no entry keeps its cells.
    for (int r = 0; r < rows.RecordCount(); ++r)
        if (auto it = totals.constFind(rows.At(r, cGroup).toString()); it != totals.cend()) {
            rows.SetAt(r, cEstM, it->minutesestimatedmaster);
            rows.SetAt(r, cTotalM, it->minutesneededtotalmaster);
            rows.SetAt(r, cUserM, it->minutesneededusertotalmaster);
            rows.SetAt(r, cWithEstM, it->minutesneededtotalwithestimatemaster);
        }
}

} // namespace

void KLProjectPrintApplyTotals(TKLExportRows &rows, const TProjectTotals &totals, const QString &groupField)
{
    auto col = [&rows](const char *name) { return rows.FindField(QString::fromLatin1(name)); };
    const int cProject = col("project_nr"), cParent = col("parent_project_nr"), cClient = col("client_nr");
    const int cGroup = groupField.isEmpty() ? -1 : rows.FindField(groupField);
    const int cEstimated = col("minutesestimated"), cTotal = col("minutesneededtotal"),
              cUserTotal = col("minutesneededusertotal"), cWithEst = col("minutesneededtotalwithestimate");
    const int cEstP = col("minutesestimatedparentproject"), cTotalP = col("minutesneededtotalparentproject"),
              cUserP = col("minutesneededusertotalparentproject"),
              cWithEstP = col("minutesneededtotalwithestimateparentproject");
    const int cEstC = col("minutesestimatedclient"), cTotalC = col("minutesneededtotalclient"),
              cUserC = col("minutesneededusertotalclient"), cWithEstC = col("minutesneededtotalwithestimateclient");
    const int cMain = col("ismainproject"), cCount = col("subprojectcount"), cStart = col("startdate"),
              cEnd = col("enddate");
    // Turns the 0 that stands for "no date" into an empty cell, so that it is not printed as a
    // real day.
    auto date = [](TDateTime d) { return double(d) > 0 ? QVariant(d.toQDateTime()) : QVariant(); };
    for (int r = 0; r < rows.RecordCount(); ++r) {
        if (auto it = totals.constFind(rows.At(r, cProject).toString()); it != totals.cend()) {
            const TProjectTotal &t = *it;
            rows.SetAt(r, cEstimated, t.minutesestimated);
            rows.SetAt(r, cTotal, t.minutesneededtotal);
            rows.SetAt(r, cUserTotal, t.minutesneededusertotal);
            rows.SetAt(r, cWithEst, t.minutesneededtotalwithestimate);
            rows.SetAt(r, cEstP, t.minutesestimatedparentproject);
            rows.SetAt(r, cTotalP, t.minutesneededtotalparentproject);
            rows.SetAt(r, cUserP, t.minutesneededusertotalparentproject);
            rows.SetAt(r, cWithEstP, t.minutesneededtotalwithestimateparentproject);
            rows.SetAt(r, cMain, t.subprojectcount > 0);
            rows.SetAt(r, cCount, t.subprojectcount);
            // Only a main project with subprojects gets the dates of the whole span; other rows
            // keep the dates they were read with.
            if (t.subprojectcount > 0) {
                rows.SetAt(r, cStart, date(t.startdate_parentproject));
                rows.SetAt(r, cEnd, date(t.enddate_parentproject));
            }
        }
        // Must follow the project's block, whose entry holds the main project's sums only up to
        // that project's last row. With subprojects of 10 and 20 minutes under a main project
        // without any, the first one's entry says 10 and the parent's says 30; this step puts 30
        // on all three rows.
        if (auto it = totals.constFind(rows.At(r, cParent).toString()); it != totals.cend()) {
            rows.SetAt(r, cEstP, it->minutesestimatedparentproject);
            rows.SetAt(r, cTotalP, it->minutesneededtotalparentproject);
            rows.SetAt(r, cUserP, it->minutesneededusertotalparentproject);
            rows.SetAt(r, cWithEstP, it->minutesneededtotalwithestimateparentproject);
        }
        if (auto it = totals.constFind(rows.At(r, cClient).toString()); it != totals.cend()) {
            rows.SetAt(r, cEstC, it->minutesestimatedclient);
            rows.SetAt(r, cTotalC, it->minutesneededtotalclient);
            rows.SetAt(r, cUserC, it->minutesneededusertotalclient);
            rows.SetAt(r, cWithEstC, it->minutesneededtotalwithestimateclient);
        }
    }
    if (cGroup >= 0)
        applyGroupTotals(rows, totals, groupField);
    rows.First();
}

// Meant for rows as read, once: the totals replace minutesestimated, from which a second run would
// sum again. A main project with 60 and a subproject with 30 get 90 and 30 written, and the next
// run would make 120 of them.
void KLProjectPrintComputeTotals(TKLExportRows &rows, const TKLProjectPrintTotalsArgs &args)
{
    if (args.groupField == QLatin1String(KLProjectPrintPricetableGroupField)
        && rows.FindField(args.groupField) < 0)
        KLProjectPrintAddPricetableGroups(rows);
    if (args.groupField == QLatin1String(KLProjectPrintProgressGroupField)) {
        // The group of a row follows from its project's totals, so those (and
        // the main projects' and clients') are summed in the list's order
        // first; then the rows are ordered by their group (most used first,
        // without estimate last, the list's order kept within a group), and
        // the groups are summed over the rows as read, in that order.
        TKLExportRows read = rows;
        // The copy above has to be taken before this call, which overwrites the estimates and
        // dates in rows; the groups are summed from the untouched copy. The empty group field ends
        // the recursion after one step.
        KLProjectPrintComputeTotals(rows, {QString(), args.usersShown, args.currentUser_nr});
        KLProjectPrintAddProgressGroups(rows);
        const QString field = QString::fromLatin1(KLProjectPrintProgressGroupField);
        if (read.FindField(field) < 0)
            read.AddField(field, QMetaType::Int);
        const int from = rows.FindField(field), to = read.FindField(field);
        // The groups are carried over by row number, which requires both sets in the same order,
        // so this comes before the new order is set.
        for (int r = 0; r < rows.RecordCount(); ++r)
            read.SetAt(r, to, rows.At(r, from));
        const QStringList order{field + QStringLiteral(" DESC")};
        rows.SetActiveIndex(order);
        read.SetActiveIndex(order);
        // Only the group fields are taken from this second walk. Ordered by group, the projects of
        // one main project may lie apart, and its sums would start again in between; the right
        // ones are already in rows from the first pass.
        applyGroupTotals(rows, KLProjectPrintTotals(read, args), field);
        rows.First();
        return;
    }
    // The walk is finished before anything is written, since a row's final sums are known only
    // after the last row of its key, and the writing changes columns that the walk reads.
    const TProjectTotals totals = KLProjectPrintTotals(rows, args);
    KLProjectPrintApplyTotals(rows, totals, args.groupField);
}

// ---- header texts and the file name

namespace {

// Returns the first column of the first row, or an empty text when there is none. The statement
// must name its single parameter :k.
QString firstValue(const QString &sql, const QString &key)
{
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(sql, {{QStringLiteral("k"), key}}, false);
    return q && !q->Eof() ? q->Fields(0).AsString() : QString();
}

} // namespace

TKLProjectPrintHeader KLProjectPrintHeaderTexts(const QString &key, const TKLProjectPrintMasters &m,
                                                bool showClientIds)
{
    TKLProjectPrintHeader h;
    // The key may be a client's or a project's. It is tried as a client first, and an empty client
    // name is taken to mean that it is a project.
    if (KLIsGuidKeyText(key)) {
        h.client = KLGetClientname(key, showClientIds);
        if (!h.client.isEmpty()) {
            h.printClient_nr = key;
        } else {
            h.printProject_nr = key;
            h.project = KLGetProjectname(key);
        }
    }
    // A parent project given by the masters replaces the project and client names found through
    // the key, while printClient_nr and printProject_nr stay as set above. The client is then the
    // one stored with that project; client_nr is used for it only when there is no parent project.
    if (IsGUIDSet(m.parentProject_nr) && KLIsGuidKeyText(m.parentProject_nr)) {
        const QString &p = m.parentProject_nr;
        h.project = firstValue(QStringLiteral("select projectname from projects where project_nr = :k"), p);
        h.client = KLGetClientname(
            firstValue(QStringLiteral("select c.client_nr from clients c,projects p where p.project_nr = :k and "
                                      "c.client_nr = p.client_nr"),
                       p),
            showClientIds);
        h.projectNumber = firstValue(QStringLiteral("select p.projectnumber from projects p where p.project_nr = :k"), p);
        h.mainProjectName =
            firstValue(QStringLiteral("select pp.projectname as mainprojectname from projects p, projects pp where "
                                      "p.project_nr = :k and (p.parent_project_nr = pp.project_nr)"),
                       p);
    } else if (IsGUIDSet(m.client_nr)) {
        h.client = KLGetClientname(m.client_nr, showClientIds);
    }
    if (IsGUIDSet(m.user_nr))
        h.user = KLGetUsername(m.user_nr);
    // Filled from client_nr whichever branch ran above, and without the client's number even when
    // showClientIds is set.
    if (IsGUIDSet(m.client_nr))
        h.masterClientName = KLGetClientname(m.client_nr, false);
    if (IsGUIDSet(m.workgroup_nr))
        h.workgroup = KLGetWorkgroupname(m.workgroup_nr);
    return h;
}

QString KLProjectPrintFileName(const TKLProjectPrintHeader &h)
{
    QString name;
    // Empty parts are left out together with their separator: client "A", no project and user "B"
    // give "A_B_", which the loop below shortens to "A_B".
    for (const QString &part : {h.client, h.project, h.user})
        if (!part.isEmpty())
            name += part + u'_';
    // Removes underscores at the end of the last name as well, not just the added separator. If
    // the three parts are empty, the result is empty.
    while (name.endsWith(u'_'))
        name.chop(1);
    return name;
}

} // namespace kl
