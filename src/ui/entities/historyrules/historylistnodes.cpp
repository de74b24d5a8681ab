// The nodes of the history list: rows, texts and the one pass.
#include "historylistnodes.h"

#include "configuration.h"
#include "kl_formatsettings.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klrtftext.h"
#include "objectnames.h"
#include "rights.h"
#include "usernames.h"

#include <cmath>

namespace kl {

TKLHistoryListNaming KLHistoryListNamingFor(const TKLHistoryListFilter &f)
{
    TKLHistoryListNaming n;
    n.singleUser = KLIsSingleUser();
    n.filterState = f.FilterState;
    n.userFilterSet = !f.FilterUser_Nr.trimmed().isEmpty();
    n.omitClient = KLHistoryKeySet(f.MasterClient_Nr);
    // Without a configuration the defaults of the struct stay, and neither time nor place is
    // shown.
    if (const TConfiguration *config = KLConfiguration()) {
        n.showTime = config->HistoryShowTime;
        n.showLocation = config->HistoryShowLocation;
    }
    n.anonymise = KLAnonymizeEmployees();
    // Kept as a function, so the name is fetched when a caption needs it and not while the naming
    // is built.
    n.anonymousName = [] { return KLGetAnonymousUsername(); };
    n.timeFormat = FormatSettings().ShortTimeFormat;
    // An AM text in the settings stands for the 12-hour clock; the ampm marker makes
    // FormatDateTime write the time that way.
    if (!FormatSettings().TimeAMString.isEmpty())
        n.timeFormat += QStringLiteral(" ampm");
    return n;
}

// ---- rows

// The query's fields, looked up once (nullptr: the statement has no such column).
struct TKLHistoryListRowReader::Columns {
    // Plain pointers obtained from the query and not owned here, so a reader is of use only while
    // the query and its fields live.
    TKLField *history = nullptr, *project = nullptr, *user = nullptr, *client = nullptr, *text = nullptr,
             *itemdate = nullptr, *location = nullptr, *projectname = nullptr, *mainprojectname = nullptr,
             *projectnumber = nullptr, *mainprojectnumber = nullptr, *clientname = nullptr, *username = nullptr,
             *clientid = nullptr, *icon = nullptr;
};

TKLHistoryListRowReader::TKLHistoryListRowReader(TKLADQuery &query) : m_columns(std::make_unique<Columns>())
{
    const auto at = [&](const char *name) { return query.FindField(QString::fromLatin1(name)); };
    Columns &c = *m_columns;
    c.history = at("history_nr");
    c.project = at("project_nr");
    c.user = at("user_nr");
    c.client = at("client_nr");
    c.text = at("text");
    c.itemdate = at("itemdate");
    c.location = at("location");
    c.projectname = at("projectname");
    c.mainprojectname = at("mainprojectname");
    c.projectnumber = at("projectnumber");
    c.mainprojectnumber = at("mainprojectnumber");
    c.clientname = at("clientname");
    c.username = at("username");
    c.clientid = at("clientid");
    c.icon = at("icon");
}

// Defined here because unique_ptr needs the complete Columns to delete it, and the header only
// declares that type.
TKLHistoryListRowReader::~TKLHistoryListRowReader() = default;

// Sets every field of the row, with an empty text or a default for a missing column, so a row
// object can be reused without leftovers.
void TKLHistoryListRowReader::read(TKLHistoryListRow &row) const
{
    const Columns &c = *m_columns;
    const auto text = [](TKLField *f) { return f ? f->AsString() : QString(); };
    const auto number = [](TKLField *f, int none) { return f && !f->IsNull() ? f->AsInteger() : none; };
    row.history_nr = text(c.history);
    row.project_nr = text(c.project);
    row.user_nr = text(c.user);
    row.client_nr = text(c.client);
    row.text = text(c.text);
    row.itemdate = c.itemdate ? KLDBFieldAsDateTime(c.itemdate) : TDateTime(0);
    row.location = text(c.location);
    row.projectname = text(c.projectname);
    row.mainprojectname = text(c.mainprojectname);
    row.projectnumber = text(c.projectnumber);
    row.mainprojectnumber = text(c.mainprojectnumber);
    row.clientname = text(c.clientname);
    row.username = text(c.username).trimmed();
    row.clientid = number(c.clientid, 0);
    row.icon = number(c.icon, -1);
}

std::vector<TKLHistoryListRow> KLReadHistoryListRows(TKLADQuery &query, const std::function<bool(int rowsRead)> &progress)
{
    std::vector<TKLHistoryListRow> rows;
    const TKLHistoryListRowReader reader(query);
    while (!query.Eof()) {
        rows.emplace_back();
        reader.read(rows.back());
        // The query moves on before progress is asked. If progress stops the loop, the query
        // already stands on the next unread row, and a second call would go on there without
        // repeating one.
        query.Next();
        if (progress && !progress(int(rows.size())))
            break;
    }
    return rows;
}

// ---- texts

QString KLHistoryUserCaption(const TKLHistoryListRow &row, const TKLHistoryListNaming &naming)
{
    // Checked before anonymising, so a list filtered by user shows no name at all. With klfshAll
    // the name is still needed, as the filter may hold several users.
    if (naming.userFilterSet && naming.filterState != klfshAll)
        return QString();
    // The real name is no fallback: without an anonymousName function the caption stays empty.
    if (naming.anonymise)
        return naming.anonymousName ? naming.anonymousName() : QString();
    return row.username;
}

QString KLHistoryProjectCaption(const TKLHistoryListRow &row, const TKLHistoryListNaming &naming)
{
    // With a master client the name is left out, but clientid is still handed over.
    return KLBuildProjectname(naming.omitClient ? QString() : row.clientname, row.mainprojectname, row.projectname,
                              row.projectnumber, row.clientid, row.mainprojectnumber);
}

QString KLHistoryPlainText(const QString &stored)
{
    return KLCommentPlainText(stored);
}

QString KLHistoryEntryText(const TKLHistoryListRow &row, const QString &userCaption, const TKLHistoryListNaming &naming)
{
    const QString text = KLHistoryPlainText(row.text);
    // Time and place do not make an entry by themselves. KLHistoryListAddRow takes the empty
    // result as the sign to skip the row.
    if (text.isEmpty())
        return QString();
    QString result;
    // The fraction of a date-time is its time of day: 45000.375 gives 0.375, which is 09:00.
    // Exactly midnight gives 0 and is shown without a time, which is also how an entry saved with
    // "no time" is stored.
    const double dayPart = double(row.itemdate) - std::floor(double(row.itemdate));
    if (naming.showTime && dayPart > 0)
        result = FormatDateTime(naming.timeFormat, row.itemdate) + QStringLiteral(" - ");
    result += text;
    if (!naming.singleUser && !userCaption.isEmpty() && naming.filterState != klfshOwn)
        result += QStringLiteral(" (") + userCaption + u')';
    const QString place = row.location.trimmed();
    if (naming.showLocation && !place.isEmpty())
        result += QStringLiteral(" (") + place + u')';
    return result;
}

QString KLHistoryDayText(TDateTime itemdate)
{
    return DateToStr(itemdate) + u' ' + FormatDateTime(QStringLiteral("dddd"), itemdate);
}

QString KLHistoryHint(const QString &text)
{
    constexpr qsizetype limit = 1000;
    // A text of 1000 characters stays whole; one of 1001 is cut to 997 plus the three dots, so the
    // result does not exceed the limit.
    return text.size() <= limit ? text : text.left(limit - 3) + QStringLiteral("...");
}

// ---- the one pass

void KLHistoryListAddRow(const TKLHistoryListRow &row, const TKLHistoryListNaming &naming,
                         TKLHistoryGroupingContext &context, std::vector<TKLHistoryListStep> &steps)
{
    // The same caption goes into the entry's text and into Username of the records made below, so
    // an anonymous or empty name holds for both.
    const QString user = KLHistoryUserCaption(row, naming);
    // an entry without text is not shown and opens no day or project
    const QString text = KLHistoryEntryText(row, user, naming);
    if (text.isEmpty())
        return;
    const TDateTime day = DateOf(row.itemdate);
    const auto base = [&](TKLHistoryNodeType type) {
        THistoryRec r;
        r.nodetype = type;
        r.nodeImageIndex = -1;
        r.Project_Nr = row.project_nr;
        r.User_Nr = row.user_nr;
        r.Projectname = row.projectname;
        r.Username = user;
        r.itemdate = row.itemdate;
        return r;
    };
    // Looks at the previous shown row only, so rows must arrive sorted by date; a day that came
    // back later would open a second node. Other negative handles than -1 count as existing nodes.
    const bool newDay = context.dayNode == -1 || double(day) != double(context.lastDate);
    if (newDay) {
        THistoryRec r = base(nthDate);
        r.Text = KLHistoryDayText(row.itemdate);
        context.dayNode = context.nextHandle++;
        // A parent is pushed before its children, so the steps can be carried out from front to
        // back.
        steps.push_back({context.dayNode, -1, std::move(r)});
    }
    // A new day needs its own project node even for the same project, because the former node
    // hangs under the former day. Case is ignored since a GUID text means the same key in either
    // case.
    if (newDay || context.projectNode == -1 || row.project_nr.compare(context.lastProject_Nr, Qt::CaseInsensitive) != 0) {
        THistoryRec r = base(nthProjekt);
        r.Text = KLHistoryProjectCaption(row, naming);
        // An icon of 10 or less is not used: 10 gives -1, 11 gives 11.
        r.nodeImageIndex = row.icon > 10 ? row.icon : -1;
        context.projectNode = context.nextHandle++;
        steps.push_back({context.projectNode, context.dayNode, std::move(r)});
    }
    // Reached only by rows that are shown. A row without text leaves the context as it was, so
    // shown rows of one project before and after it share a node.
    context.lastDate = day;
    context.lastProject_Nr = row.project_nr;
    THistoryRec r = base(nthHistory);
    r.Text = text;
    r.History_Nr = row.history_nr;
    r.clientname = row.clientname;
    r.location = row.location.trimmed();
    steps.push_back({context.nextHandle++, context.projectNode, std::move(r)});
}

std::vector<TKLHistoryListStep> KLHistoryListSteps(const std::vector<TKLHistoryListRow> &rows,
                                                   const TKLHistoryListNaming &naming)
{
    // Two rows of project A and one of project B on one day give day 0, project 1, entries 2 and
    // 3, project 4 under day 0, and entry 5.
    std::vector<TKLHistoryListStep> steps;
    steps.reserve(rows.size() + rows.size() / 2);
    TKLHistoryGroupingContext context;
    for (const TKLHistoryListRow &row : rows)
        KLHistoryListAddRow(row, naming, context, steps);
    return steps;
}

int KLHistoryListCompare(const THistoryRec &a, const THistoryRec &b)
{
    // Truncation goes toward zero: 45002.0 against 45000.5 gives 1, while 45001.2 against 45000.9
    // gives 0 although the calendar days differ.
    return int(std::trunc(double(a.itemdate) - double(b.itemdate)));
}

} // namespace kl
