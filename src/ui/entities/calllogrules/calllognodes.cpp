/*
 * Turns the rows of an open call-log query into call records and those into a flat list of steps
 * from which a tree with groups can be built. The row reader finds the column positions once and
 * fills one row per record; key, caption, picture and colour of a group are then taken from the
 * row that opens it. Grouping compares each row only with the one before it, so the rows have to
 * arrive sorted by the group key. The texts, sums and expansion keys work on finished records and
 * share no state between calls.
 */
#include "calllognodes.h"

#include "dateranges.h"
#include "enumcaptions.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "objectnames.h"
#include "textformat.h"
#include "timetexts.h"
#include "usernames.h"

#include <QHash>

namespace kl {

namespace {

const QString kNoClient = QStringLiteral("< ohne Kunde >");
const QString kNoProject = QStringLiteral("< ohne Projekt >");
const QString kNoContact = QStringLiteral("< ohne Kontakt >");

// Letter case is ignored, so a none key written in other case is still recognised.
bool isNoneKey(const QString &key) { return key.compare(QString::fromUtf16(KLCallLogNoneKey), Qt::CaseInsensitive) == 0; }

// The group images of the suite's icon list.
constexpr int kImageIncoming = 227;
constexpr int kImageOutgoing = 228;
constexpr int kImageUser = 28;
constexpr int kImageClient = 29;
constexpr int kImageProject = 7;
constexpr int kImageContact = 31;

// Only 0 counts as incoming; any other value, a negative one included, gets the outgoing picture.
int callImage(int calltype) { return calltype == 0 ? kImageIncoming : kImageOutgoing; }

} // namespace

// ---- reading

struct TKLCallLogRowReader::Columns {
    // A position of -1 means the statement does not return the column; read() then delivers an
    // empty or zero value without touching the query.
    int ctilog = -1, phoneUser = -1, phone = -1, from = -1, till = -1, creator = -1, comment = -1, first = -1,
        last = -1, persnr = -1, title = -1, nick = -1, calltype = -1, client = -1, clientname = -1, clientid = -1,
        clientColor = -1, project = -1, projectname = -1, projectColor = -1, mainprojectname = -1, contact = -1,
        ctFirst = -1, ctLast = -1, ctSalutation = -1, ctTitle = -1, ctDescription = -1;
};

// Only a reference to the query is kept, so the query must outlive the reader. Its fields must
// already exist here, because the positions are never looked up again.
TKLCallLogRowReader::TKLCallLogRowReader(TKLADQuery &query) : m_query(query), m_columns(new Columns)
{
    QHash<QString, int> index;
    for (int i = 0; i < query.FieldCount(); ++i) {
        const QString name = query.Fields(i).FieldName().toLower();
        // With duplicate column names the first one wins: a "comment" at positions 3 and 9 is read
        // from 3.
        if (!index.contains(name))
            index.insert(name, i);
    }
    // The names passed in must be lower case, as the index holds lower-cased names.
    const auto at = [&](const char *name) { return index.value(QString::fromLatin1(name), -1); };
    Columns &c = *m_columns;
    c.ctilog = at("ctilog_nr");
    c.phoneUser = at("phonenumber_user");
    c.phone = at("phonenumber");
    c.from = at("fromtime");
    c.till = at("tilltime");
    c.creator = at("creator_nr");
    c.comment = at("comment");
    c.first = at("firstname");
    c.last = at("lastname");
    c.persnr = at("persnr");
    c.title = at("title");
    c.nick = at("nickname");
    c.calltype = at("calltype");
    c.client = at("client_nr");
    c.clientname = at("clientname");
    c.clientid = at("clientid");
    c.clientColor = at("client_color");
    c.project = at("project_nr");
    c.projectname = at("projectname");
    c.projectColor = at("project_color");
    c.mainprojectname = at("mainprojectname");
    c.contact = at("contact_nr");
    c.ctFirst = at("contact_firstname");
    c.ctLast = at("contact_lastname");
    c.ctSalutation = at("contact_salutation");
    c.ctTitle = at("contact_title");
    c.ctDescription = at("contact_description");
}

// Defined here because Columns is complete only in this file, and unique_ptr needs the complete
// type to delete it.
TKLCallLogRowReader::~TKLCallLogRowReader() = default;

// Reads the query's current row and does not move on. Group fields such as groupbytext and
// totalcount are not set, so a reused row keeps its old values there.
void TKLCallLogRowReader::read(TKLCallLogRow &row) const
{
    const Columns &c = *m_columns;
    const auto text = [&](int i) { return i >= 0 ? m_query.Fields(i).AsString() : QString(); };
    const auto number = [&](int i) { return i >= 0 ? m_query.Fields(i).AsInteger() : 0; };
    const auto moment = [&](int i) { return i >= 0 ? KLDBFieldAsDateTime(&m_query.Fields(i)) : TDateTime(0); };
    // A null colour gives 0, the same as a missing column.
    const auto large = [&](int i) { return i >= 0 && !m_query.Fields(i).IsNull() ? m_query.Fields(i).AsLargeInt() : 0; };
    TCTILogRec &r = row.rec;
    r.nodetype = ntctiCall;
    r.ctilog_nr = text(c.ctilog);
    r.phonenumber = text(c.phone);
    r.phonenumber_user = text(c.phoneUser);
    r.fromtime = moment(c.from);
    r.tilltime = moment(c.till);
    r.creator_Nr = text(c.creator);
    r.comment = text(c.comment);
    r.nodecomment = r.comment;
    r.calltype = number(c.calltype);
    r.nodeImageIndex = callImage(r.calltype);
    r.client_Nr = text(c.client);
    r.contact_Nr = text(c.contact);
    // Emptying the key here lets later code test for "no project" with isEmpty(); the client and
    // contact keys stay as read.
    r.Project_Nr = KLCallLogProjectKey(text(c.project));
    row.clientnameRaw = text(c.clientname);
    row.projectnameRaw = text(c.projectname);
    row.clientid = number(c.clientid);
    row.clientColor = large(c.clientColor);
    row.projectColor = large(c.projectColor);
    const QString mainproject = text(c.mainprojectname);
    // Both forms of the project name are built now, so that the cell can choose with or without
    // the client without needing the raw columns again.
    r.Projectname = KLBuildProjectname(row.clientnameRaw, mainproject, row.projectnameRaw, QString(), 0, QString());
    r.projectnamewithoutclientname = KLBuildProjectname(QString(), mainproject, row.projectnameRaw, QString(), 0, QString());
    r.clientname = KLBuildClientname(row.clientnameRaw, row.clientid);
    r.contactname = KLBuildContactname(text(c.ctFirst), text(c.ctLast), number(c.ctSalutation), text(c.ctTitle),
                                       QString(), -1, text(c.ctDescription));
    const QString first = text(c.first), last = text(c.last), title = text(c.title), nick = text(c.nick);
    const int persnr = number(c.persnr);
    // The two names differ only in the seventh argument. The record keeps the one the cells show,
    // the row the full one that serves as key and caption of the employee group.
    r.Username = KLBuildUsername(first, last, title, nick, persnr, r.creator_Nr, true, false);
    row.userFullname = KLBuildUsername(first, last, title, nick, persnr, r.creator_Nr, false, false);
    // Computed from the two times, so it has to come after both are read.
    r.duration = KLCallLogDuration(r.fromtime, r.tilltime);
}

// Each row is created in the list first and filled in place. The query is moved on before progress
// is called, so when that returns false the query already stands on the next unread row, and the
// rows returned include the one just reported.
std::vector<TKLCallLogRow> KLReadCallLogRows(TKLADQuery &query, const std::function<bool(int rowsRead)> &progress)
{
    std::vector<TKLCallLogRow> rows;
    const TKLCallLogRowReader reader(query);
    while (!query.Eof()) {
        rows.emplace_back();
        reader.read(rows.back());
        query.Next();
        if (progress && !progress(int(rows.size())))
            break;
    }
    return rows;
}

int KLCallLogDuration(TDateTime fromtime, TDateTime tilltime)
{
    // A statement without a tilltime column also ends here, because read() then delivers 0.
    if (double(tilltime) == 0)
        return 0;
    return GetDurationMinutes(0, fromtime, tilltime);
}

QString KLCallLogProjectKey(const QString &project_nr)
{
    if (isNoneKey(project_nr) || project_nr.compare(QString::fromUtf16(KLCallLogZeroKey), Qt::CaseInsensitive) == 0)
        return QString();
    return project_nr;
}

// ---- groups

namespace {

// Falls back step by step: a contact whose composed name is blank is shown by the phone number of
// the row that opens the group, and only without a number as having no contact.
QString contactCaption(const TKLCallLogRow &row)
{
    if (isNoneKey(row.rec.contact_Nr))
        return kNoContact;
    if (!row.rec.contactname.trimmed().isEmpty())
        return row.rec.contactname;
    if (!row.rec.phonenumber.isEmpty())
        return row.rec.phonenumber;
    return kNoContact;
}

QString projectCaption(const TKLCallLogRow &row)
{
    // The raw name is tested because the composed one is also built from the client name and so
    // does not tell whether there is a project.
    return row.projectnameRaw.isEmpty() ? kNoProject : row.rec.Projectname;
}

} // namespace

// Must give equal keys for rows of one group, as KLCallLogSteps opens a new group at each
// difference. Employees are keyed by the composed full name, not by creator_Nr.
QString KLCallLogGroupKey(const TKLCallLogRow &row, TqvKLTreeCTILogGroupBy groupBy)
{
    switch (groupBy) {
    case klgbctiNone: return QString();
    case klgbctiUser: return row.userFullname;
    case klgbctiClient: return row.rec.client_Nr;
    case klgbctiCalltype: return QString::number(row.rec.calltype);
    // Turns the key emptied by KLCallLogProjectKey back into the none key, so rows with the none
    // key and rows with the all-zero key fall into the same group.
    case klgbctiProject: return row.rec.Project_Nr.isEmpty() ? QString::fromUtf16(KLCallLogNoneKey) : row.rec.Project_Nr;
    case klgbctiContact: return row.rec.contact_Nr;
    }
    return QString();
}

// Sets only the link of its own grouping. A client group therefore carries client_Nr but no
// project or creator, which is what lets KLCallLogExpansionKey find the right key.
TCTILogRec KLCallLogGroupRec(const TKLCallLogRow &row, TqvKLTreeCTILogGroupBy groupBy)
{
    TCTILogRec g;
    g.nodetype = ntctiMastergroup;
    g.groupby = KLCallLogGroupKey(row, groupBy);
    switch (groupBy) {
    case klgbctiNone: break;
    case klgbctiUser:
        g.groupbytext = row.userFullname;
        g.Username = row.userFullname;
        g.creator_Nr = row.rec.creator_Nr;
        g.nodeImageIndex = kImageUser;
        break;
    case klgbctiClient:
        g.groupbytext = row.clientnameRaw.isEmpty() ? kNoClient : row.clientnameRaw;
        g.clientname = g.groupbytext;
        g.client_Nr = row.rec.client_Nr;
        g.nodecolor = TKLNodeColor(row.clientColor);
        g.nodeImageIndex = kImageClient;
        break;
    case klgbctiCalltype:
        g.groupbytext = KLGetCallTypeStringPast(row.rec.calltype);
        g.calltype = row.rec.calltype;
        g.nodeImageIndex = callImage(row.rec.calltype);
        break;
    case klgbctiProject:
        g.groupbytext = projectCaption(row);
        g.Projectname = g.groupbytext;
        g.Project_Nr = row.rec.Project_Nr;
        g.nodecolor = TKLNodeColor(row.projectColor);
        g.nodeImageIndex = kImageProject;
        break;
    case klgbctiContact:
        g.groupbytext = contactCaption(row);
        g.contactname = g.groupbytext;
        g.contact_Nr = row.rec.contact_Nr;
        g.nodeImageIndex = kImageContact;
        break;
    }
    // Since 0 means incoming, another value is needed for "no direction"; -1 fails the >= 0 tests
    // of the expansion functions.
    if (groupBy != klgbctiCalltype)
        g.calltype = -1;   // only the direction groups carry a direction
    return g;
}

// Rows with the keys A, A, B give group A, call, call, group B, call. Unsorted keys A, B, A would
// open group A twice.
std::vector<TKLCallLogStep> KLCallLogSteps(const std::vector<TKLCallLogRow> &rows, TqvKLTreeCTILogGroupBy groupBy)
{
    std::vector<TKLCallLogStep> steps;
    // The 16 is only spare room for group steps; more groups make the vector grow.
    steps.reserve(rows.size() + (groupBy == klgbctiNone ? 0 : 16));
    QString current;
    bool first = true;
    for (const TKLCallLogRow &row : rows) {
        if (groupBy != klgbctiNone) {
            const QString key = KLCallLogGroupKey(row, groupBy);
            // The flag is needed because the first key may be empty and so equal the initial value
            // of current; without it those calls would get no group.
            if (first || key != current) {
                current = key;
                steps.push_back({true, KLCallLogGroupRec(row, groupBy)});
            }
            first = false;
        }
        steps.push_back({false, row.rec});
    }
    return steps;
}

// Has to run before a recount, since KLCallLogAddToGroupSum only adds and the old counts would
// otherwise be included again.
void KLCallLogResetGroupSum(TCTILogRec &group)
{
    group.totalcount = 0;
    group.duration = 0;
}

void KLCallLogAddToGroupSum(const TCTILogRec &call, TCTILogRec *parent, TCTILogRec *grandparent)
{
    // A call of 5 minutes raises each given record by one call and 5 minutes; a running call is
    // counted but adds 0 minutes.
    for (TCTILogRec *g : {parent, grandparent})
        if (g) {
            ++g->totalcount;
            g->duration += call.duration;
        }
}

// ---- texts

QString KLCallLogGroupByText(TqvKLTreeCTILogGroupBy groupBy)
{
    switch (groupBy) {
    case klgbctiNone: return QString();
    case klgbctiUser: return QStringLiteral("Mitarbeiter");
    case klgbctiClient: return QStringLiteral("Kunde");
    case klgbctiCalltype: return QStringLiteral("Typ");
    case klgbctiProject: return QStringLiteral("Projekt");
    case klgbctiContact: return QStringLiteral("Kontakt");
    }
    return QString();
}

QString KLCallLogDateTimeText(TDateTime value)
{
    return double(value) == 0 ? QString() : DateTimeToStr(value);
}

QString KLCallLogCellText(const TCTILogRec &rec, int column, const TKLCallLogCellContext &context)
{
    if (rec.nodetype != ntctiCall) {
        // A group has one caption, shown in the first visible column, so the context must follow
        // the columns when they are moved or hidden.
        if (column != context.firstVisibleColumn)
            return QString();
        switch (rec.nodetype) {
        case ntctiClient: return rec.clientname;
        case ntctiUser: return rec.Username;
        case ntctiMastergroup: return rec.groupbytext;
        default: return QString();
        }
    }
    const bool running = double(rec.tilltime) == 0;
    switch (column) {
    case klcolclCalltype: return KLGetCallTypeStringPast(rec.calltype);
    case klcolclPhonenumber: return rec.phonenumber;
    case klcolclPhonenumberUser: return rec.phonenumber_user;
    case klcolclFromTime: return KLCallLogDateTimeText(rec.fromtime);
    // A running call gives one blank, not an empty string, so a caller testing isEmpty() sees text
    // here. The duration does the same, also for ended calls of 0 minutes.
    case klcolclTilltime: return running ? QStringLiteral(" ") : KLCallLogDateTimeText(rec.tilltime);
    case klcolclDuration:
        return running || rec.duration == 0 ? QStringLiteral(" ") : KLMinutesToDurationText(rec.duration, true, true);
    case klcolclComment: return rec.comment;
    case klcolclClientname: return rec.clientname;
    case klcolclContactname: return rec.contactname;
    case klcolclProjectname:
        // The client is left out of the project name where the group or the client column already
        // shows it.
        return context.groupBy == klgbctiClient || context.clientColumnVisible ? rec.projectnamewithoutclientname
                                                                               : rec.Projectname;
    case klcolclUsername: return rec.Username;
    default: return QString();
    }
}

QString KLCallLogStaticText(const TCTILogRec &rec)
{
    if (rec.nodetype == ntctiCall || rec.totalcount == 0)
        return QString();
    // The count goes in first; being a number, it cannot bring in a placeholder for the second
    // arg().
    return QStringLiteral("/ %1 Anrufe / Dauer: %2").arg(rec.totalcount).arg(KLMinutesToDurationText(rec.duration, true, true));
}

QString KLCallLogHint(const TCTILogRec &rec)
{
    return rec.nodecomment.isEmpty() ? QString() : ShortenText(rec.nodecomment, 1000);
}

// The order matters: a call also carries client, project and creator, so its own number must come
// first, or calls of the same client would share a key.
QString KLCallLogExpansionKey(const TCTILogRec &rec)
{
    if (!rec.ctilog_nr.isEmpty())
        return rec.ctilog_nr;
    if (!rec.client_Nr.isEmpty())
        return rec.client_Nr;
    if (!rec.Project_Nr.isEmpty())
        return rec.Project_Nr;
    if (!rec.creator_Nr.isEmpty())
        return rec.creator_Nr;
    if (rec.calltype >= 0)
        return QString::number(rec.calltype);
    return QString();
}

// Must test the fields in the same order as KLCallLogExpansionKey. The first filled one decides
// alone: a call whose number is not saved stays collapsed even if its client's key is in the list.
bool KLCallLogExpandsFor(const TCTILogRec &rec, const QStringList &keys)
{
    for (const QString *key : {&rec.ctilog_nr, &rec.client_Nr, &rec.Project_Nr, &rec.creator_Nr})
        if (!key->isEmpty())
            return keys.contains(*key, Qt::CaseInsensitive);
    return rec.calltype >= 0 && keys.contains(QString::number(rec.calltype));
}

// For one selected node the number and time come from the focused record, so that must be the
// selected one. Any other count, 0 included, gives the question with the count. The two-text form
// of arg() fills both places in one pass, so a percent sign in the phone number stays plain text.
QString KLCallLogDeleteQuestion(const TCTILogRec &focused, int selectedCount)
{
    if (selectedCount == 1)
        return QStringLiteral("Wollen Sie wirklich den Anruf von %1 um %2 löschen?")
            .arg(focused.phonenumber, KLCallLogDateTimeText(focused.fromtime));
    return QStringLiteral("Wollen Sie die %1 Anrufe wirklich löschen?").arg(selectedCount);
}

} // namespace kl
