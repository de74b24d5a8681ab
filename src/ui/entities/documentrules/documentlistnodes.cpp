// The nodes of the document list: rows, linked files, groups, texts and the
// expansion state.
#include "documentlistnodes.h"

#include "datefunc.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "kl_listcollation.h"
#include "klfuncs_text.h"
#include "objectnames.h"
#include "textformat.h"
#include "usernames.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace kl {

namespace {

// Returned by reference, so the static must stay: orBlank and the cell texts use this one space in
// place of an empty string, and callers that need the bare value have to trim it, as
// KLDocumentListHint does.
const QString &blank()
{
    static const QString s = QStringLiteral(" ");
    return s;
}

QString orBlank(const QString &text) { return text.isEmpty() ? blank() : text; }

int compareText(const QString &a, const QString &b) { return KLListCompare(a, b); }

// Compares the difference with zero in its own type instead of casting it to int. A file size
// difference of 4294967296 would become 0 in a 32-bit int, and a difference of half a day would be
// cut to 0.
template <typename T>
int sign(T difference)
{
    return difference < 0 ? -1 : difference > 0 ? 1 : 0;
}

// With the client's name in front, unlike fullprojectname, which the row reader builds without it.
// Serves both as the visible group text and as the key that separates project groups.
QString projectCaption(const TKLDocumentListRow &row)
{
    const TDocumentRec &r = row.rec;
    return KLBuildProjectname(r.clientname, r.mainprojectname, r.projectname, QString(), 0, QString());
}

QString todoCaption(const TKLDocumentListRow &row)
{
    const TDocumentRec &r = row.rec;
    return KLBuildProjectnameWithTodo(r.clientname, r.mainprojectname, r.projectname, r.todosubject, QString(), 0,
                                      QString(), row.todonumber);
}

// Needs the name fields, persnr and creator_nr of the row filled first. A persnr that is empty or
// not a number counts as 0, since toInt answers 0 when it fails.
QString creatorName(const TKLDocumentListRow &row, bool shortFirstname)
{
    return KLBuildUsername(row.firstname, row.lastname, row.user_title, row.nickname, row.persnr.toInt(),
                           row.rec.creator_nr, shortFirstname, false)
        .trimmed();
}

// Rebuilds the timestamp from its date and clock time, so any zone attached to it is dropped
// before the conversion. A file without a valid time gets 0, which the cells, the compare and the
// date filter treat as no date.
TDateTime fileTime(const QFileInfo &info)
{
    const QDateTime modified = info.lastModified();
    return modified.isValid() ? TDateTime::fromQDateTime(QDateTime(modified.date(), modified.time()))
                              : TDateTime(0);
}

// A directory test in a thread of its own, given up after the time: a path
// on a share that does not answer blocks only that thread.
std::optional<bool> timedDirectoryTest(const QString &path, int timeoutMs)
{
    struct Shared {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<bool> answer;
    };
    // Owned jointly by the caller and the thread. After a timeout the caller returns while the
    // thread may still be stuck in isDir, so the mutex and the answer must outlive this function;
    // for the same reason the path is captured by copy.
    auto shared = std::make_shared<Shared>();
    std::thread([shared, path] {
        const bool isDir = QFileInfo(path).isDir();
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->answer = isDir;
        shared->done.notify_one();
    }).detach();
    std::unique_lock<std::mutex> lock(shared->mutex);
    // The predicate covers both an answer that arrives before the wait begins and a spurious
    // wake-up. Once the time is over the answer is still unset, and the empty optional tells the
    // caller "no answer", which differs from false, "not a directory".
    shared->done.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return shared->answer.has_value(); });
    return shared->answer;
}

} // namespace

// ---- linked files

TKLDocumentLinkProbe::TKLDocumentLinkProbe(TKLDirectoryTest directoryTest, int timeoutMs)
    : m_test(directoryTest ? std::move(directoryTest) : TKLDirectoryTest(timedDirectoryTest)), m_timeoutMs(timeoutMs)
{
}

QString TKLDocumentLinkProbe::shareOf(const QString &path)
{
    QString p = path.trimmed();
    p.replace(u'\\', u'/');
    if (p.startsWith(u"smb://", Qt::CaseInsensitive))
        p = QStringLiteral("//") + p.mid(6);
    if (p.startsWith(u"//")) {
        const QStringList parts = p.mid(2).split(u'/', Qt::SkipEmptyParts);
        return QStringLiteral("//") + parts.mid(0, 2).join(u'/').toLower();
    }
    if (!p.startsWith(u'/'))
        return QString();
    const QStringList parts = p.split(u'/', Qt::SkipEmptyParts);
    return u'/' + parts.mid(0, 2).join(u'/');
}

// Costs at most one timeout per share: the first path decides whether the share counts as dead,
// and that verdict holds as long as this probe keeps its map. Every early return hands back the
// default facts.
TKLDocumentFileFacts TKLDocumentLinkProbe::facts(const QString &path)
{
    TKLDocumentFileFacts f;
    if (path.trimmed().isEmpty())
        return f;
    const QString share = shareOf(path);
    // Three cases: no entry means the share has not been asked yet, true means it did not answer
    // in time, false means it answered and may be read without the detour through a thread.
    const auto known = m_deadShares.constFind(share);
    if (known != m_deadShares.constEnd() && known.value())
        return f;
    bool isDir = false;
    if (known == m_deadShares.constEnd()) {
        // the first path of a share is asked within the time; a share that
        // answered is read directly afterwards
        const std::optional<bool> answer = m_test(path, m_timeoutMs);
        if (!answer) {
            ++m_timeouts;
            // Remembered so that the next files on this share are skipped at once. With 200 links
            // on a dead share the list waits for one timeout, not for 200.
            m_deadShares.insert(share, true);
            return f;
        }
        m_deadShares.insert(share, false);
        isDir = *answer;
    } else {
        isDir = QFileInfo(path).isDir();
    }
    f.isFolder = isDir;
    // A folder keeps the default size and date; only a regular file gets them read below.
    if (isDir) {
        f.exists = true;
        return f;
    }
    const QFileInfo info(path);
    // The path is no directory at this point, so whatever is not a regular file counts as missing
    // and its size and date are not asked for.
    f.exists = info.isFile();
    if (f.exists) {
        f.size = qMax<qint64>(0, info.size());
        f.date = fileTime(info);
    }
    return f;
}

// Overwrites the size and date read from the database with those on disk, but only for link types.
// Must run before KLDocumentListKeepsFileDate if the filter is to judge the date on disk.
void KLDocumentListApplyFileFacts(TDocumentRec &rec, bool followLinks, TKLDocumentLinkProbe *probe)
{
    if (!KLDocumentIsLinkType(rec.documenttype)) {
        // These types do not depend on a file at rec.filename, so no disk access is made and the
        // size and date from the row stay.
        rec.FileExists = true;
        return;
    }
    // Without following links the record stays exactly as the caller filled it, FileExists
    // included.
    if (!followLinks || !probe)
        return;
    const TKLDocumentFileFacts f = probe->facts(rec.filename);
    rec.IsFolder = f.isFolder;
    rec.FileExists = f.exists;
    // Zero size and zero date show as blank cells, so a linked folder displays neither.
    rec.filesize = f.isFolder ? 0 : f.size;
    rec.filedate = f.isFolder ? TDateTime(0) : f.date;
}

// ---- rows

struct TKLDocumentListRowReader::Columns {
    // Positions of the fields in the query; -1 stands for a column the statement does not select.
    // The reader turns such a gap into an empty text, 0 or no date, which lets statements with and
    // without the link columns use the same reader.
    int document = -1, title = -1, filename = -1, filesize = -1, filedate = -1, creator = -1, state = -1, type = -1,
        number = -1, created = -1, level = -1, folder = -1, checkedOutBy = -1, comment = -1, checkedOutDate = -1,
        lastchange = -1, lastchangeBy = -1, foldername = -1, folderComment = -1, lastname = -1, firstname = -1,
        userTitle = -1, nickname = -1, persnr = -1, link = -1, clientid = -1, clientname = -1, projectname = -1,
        mainprojectname = -1, clientColor = -1, projectColor = -1, todo = -1, todosubject = -1, todonumber = -1,
        client = -1, project = -1, documentproject = -1;
};

// Resolves the field names once, so that read works with positions and makes no search by name for
// each row. The query must already have its fields here, and the reader must not outlive it or be
// used after its statement changes.
TKLDocumentListRowReader::TKLDocumentListRowReader(TKLADQuery &query, const TKLDocumentListNaming &naming)
    : m_query(query), m_naming(naming), m_columns(std::make_unique<Columns>())
{
    QHash<QString, int> index;
    for (int i = 0; i < query.FieldCount(); ++i) {
        const QString name = query.Fields(i).FieldName().toLower();
        // When a join yields the same name twice, the first field wins, so the order of the select
        // list matters for names such as client_nr.
        if (!index.contains(name))
            index.insert(name, i);
    }
    // Names are matched against lowercased field names, so the literals passed here have to be
    // lower case; an upper-case letter would quietly give -1.
    const auto at = [&](const char *name) { return index.value(QString::fromLatin1(name), -1); };
    Columns &c = *m_columns;
    c.document = at("document_nr");
    c.title = at("title");
    c.filename = at("filename");
    c.filesize = at("filesize");
    c.filedate = at("filedate");
    c.creator = at("creator_nr");
    c.state = at("state");
    c.type = at("type");
    c.number = at("documentnumber");
    c.created = at("date_created");
    c.level = at("securitylevel");
    c.folder = at("documentfolder_nr");
    c.checkedOutBy = at("checkedoutby_nr");
    c.comment = at("comment");
    c.checkedOutDate = at("checkedoutdate");
    c.lastchange = at("lastchange");
    c.lastchangeBy = at("lastchangeby_nr");
    c.foldername = at("foldername");
    c.folderComment = at("documentfoldercomment");
    c.lastname = at("lastname");
    c.firstname = at("firstname");
    c.userTitle = at("user_title");
    c.nickname = at("nickname");
    c.persnr = at("persnr");
    c.link = at("documentlink_nr");
    c.clientid = at("clientid");
    c.clientname = at("clientname");
    c.projectname = at("projectname");
    c.mainprojectname = at("mainprojectname");
    c.clientColor = at("client_color");
    c.projectColor = at("project_color");
    c.todo = at("todo_nr");
    c.todosubject = at("todosubject");
    c.todonumber = at("todonumber");
    c.client = at("client_nr");
    c.project = at("project_nr");
    c.documentproject = at("documentproject_nr");
}

// Defined here because the unique_ptr needs the complete Columns type to delete it, and that type
// is known only in this source file.
TKLDocumentListRowReader::~TKLDocumentListRowReader() = default;

// Fills the row from the query's current record without moving it; the caller advances. Several
// later steps build on fields set earlier, so the order of the assignments matters.
void TKLDocumentListRowReader::read(TKLDocumentListRow &row) const
{
    const Columns &c = *m_columns;
    const auto text = [&](int i) { return i >= 0 ? m_query.Fields(i).AsString() : QString(); };
    const auto number = [&](int i) {
        return i >= 0 && !m_query.Fields(i).IsNull() ? m_query.Fields(i).AsLargeInt() : qint64(0);
    };
    const auto date = [&](int i) {
        return i >= 0 && !m_query.Fields(i).IsNull() ? KLDBFieldAsDateTime(&m_query.Fields(i)) : TDateTime(0);
    };
    TDocumentRec &r = row.rec;
    r.Nodetype = ntdDocument;
    r.nodeimageindex = -1;
    r.document_nr = text(c.document);
    r.title = text(c.title);
    r.filename = text(c.filename);
    r.filesize = number(c.filesize);
    r.filedate = date(c.filedate);
    r.creator_nr = text(c.creator);
    const qint64 state = number(c.state);
    // Stored numbers are checked before the cast: a negative value or one past the last enumerator
    // becomes dsNone here and dtDatabase below, so that later switches and captions see only known
    // values. NULL reads as 0 and is cast like any other 0.
    r.documentstate = state >= 0 && state < EnumCount<TKLDocumentState> ? TKLDocumentState(state) : dsNone;
    const qint64 type = number(c.type);
    r.documenttype = type >= 0 && type < EnumCount<TKLDocumentType> ? TKLDocumentType(type) : dtDatabase;
    r.documentnumber = int(number(c.number));
    r.date_created = date(c.created);
    r.Securitylevel = int(number(c.level));
    r.documentfolder_nr = text(c.folder);
    r.CheckedOutBy_Nr = text(c.checkedOutBy);
    r.nodecomment = text(c.comment);
    r.CheckedOutDate = date(c.checkedOutDate);
    const TDateTime lastchange = date(c.lastchange);
    // The zero test comes before the conversion because shifting 0 by the zone's offset could give
    // a value other than 0, which the hint would then show as a real change date.
    r.LastChange = lastchange != 0 ? UtcToLocalTime(lastchange) : TDateTime(0);
    r.LastChangeBy_Nr = text(c.lastchangeBy);
    r.foldername = text(c.foldername);
    r.documentfoldername = r.foldername;
    row.documentfoldercomment = text(c.folderComment);
    row.lastname = text(c.lastname);
    row.firstname = text(c.firstname);
    row.user_title = text(c.userTitle);
    row.nickname = text(c.nickname);
    row.persnr = text(c.persnr);
    r.documentlink_nr = text(c.link);
    // The presence of the documentproject_nr column, not its value, marks a statement that joins
    // the links. A row whose link is NULL still counts as having the columns.
    row.hasLinkColumns = c.documentproject >= 0;
    row.clientid = int(number(c.clientid));
    r.clientname = text(c.clientname);
    r.projectname = text(c.projectname);
    r.mainprojectname = text(c.mainprojectname);
    row.client_color = TKLNodeColor(number(c.clientColor));
    row.project_color = TKLNodeColor(number(c.projectColor));
    r.todo_nr = text(c.todo);
    r.todosubject = text(c.todosubject);
    row.todonumber = int(number(c.todonumber));
    r.client_Nr = text(c.client);
    r.project_nr = text(c.project);
    r.documentproject_nr = text(c.documentproject);
    // Has to follow the name fields and creator_nr above, which creatorName reads from the row.
    r.creatorname = creatorName(row, true);
    r.fullprojectname =
        row.hasLinkColumns ? KLBuildProjectname(QString(), r.mainprojectname, r.projectname, QString(), 0, QString())
                           : QString();
    // A space is the default, so the status cell and the compare on CheckedOutBy find the same
    // value for every document that is not checked out.
    r.CheckedOutBy = blank();
    // The name is looked up only for a document that is checked out and has a usable key. The
    // anonymous name takes precedence, so userName is not called at all while anonymise is set.
    if (r.documentstate == dsCheckedOut && KLIsGuidKeyText(r.CheckedOutBy_Nr)) {
        if (m_naming.anonymise)
            r.CheckedOutBy = m_naming.anonymousName ? m_naming.anonymousName() : QString();
        else if (m_naming.userName)
            r.CheckedOutBy = m_naming.userName(r.CheckedOutBy_Nr);
    }
}

// Reads from the query's current position to its end. The row is stored and the query moved on
// before progress is called, so a false answer ends the loop with the rows read so far, the
// current one included, and the query standing on the next.
std::vector<TKLDocumentListRow> KLReadDocumentListRows(TKLADQuery &query, const TKLDocumentListNaming &naming,
                                                       const std::function<bool(int rowsRead)> &progress)
{
    std::vector<TKLDocumentListRow> rows;
    const TKLDocumentListRowReader reader(query, naming);
    while (!query.Eof()) {
        rows.emplace_back();
        reader.read(rows.back());
        query.Next();
        if (progress && !progress(int(rows.size())))
            break;
    }
    return rows;
}

// ---- grouping

QString KLDocumentListGroupKey(const TKLDocumentListRow &row, TqvKLTreeDocumentsGroupBy groupBy)
{
    // The key decides only where one group ends and the next begins. Clients, projects and tasks
    // are told apart by their names, so neighbouring rows of two clients with the same name share
    // a group; creators are told apart by creator_nr, so two people with the same name do not.
    const TDocumentRec &r = row.rec;
    switch (groupBy) {
    case klgbdNone: return QString();
    case klgbdClient: return r.clientname;
    case klgbdSecuritylevel: return QString::number(r.Securitylevel);
    case klgbdProject: return projectCaption(row);
    case klgbdTodo: return projectCaption(row) + QStringLiteral("»") + r.todosubject;
    case klgbdCreator: return r.creator_nr;
    }
    return QString();
}

// Builds the group node from the first row of the group; the other rows of that group add nothing
// to it.
TDocumentRec KLDocumentListGroupRec(const TKLDocumentListRow &row, TqvKLTreeDocumentsGroupBy groupBy,
                                    const TKLDocumentListNaming &naming)
{
    const TDocumentRec &r = row.rec;
    TDocumentRec g;
    g.nodeimageindex = -1;
    g.groupby = KLDocumentListGroupKey(row, groupBy);
    switch (groupBy) {
    case klgbdNone: return g;
    case klgbdClient:
        g.Nodetype = ntdClient;
        g.client_Nr = r.client_Nr;
        g.clientname = r.clientname;
        g.groupbytext = IsGUIDEmpty(r.client_Nr) ? QStringLiteral("< ohne Kunde >") : r.clientname;
        g.nodecolor = row.client_color;
        break;
    case klgbdSecuritylevel:
        g.Nodetype = ntdSecuritylevel;
        g.Securitylevel = r.Securitylevel;
        g.groupbytext = KLGetSecuritytext(r.Securitylevel);
        // Replaces the numeric key with the visible text. Detecting a new group is not affected,
        // because KLDocumentListAddRow compares the row's own key and not this field; the
        // documents below keep the number in their groupby.
        g.groupby = g.groupbytext;
        g.nodeimageindex = KLSecuritylevelIndex(r.Securitylevel);
        break;
    case klgbdProject:
    case klgbdTodo: {
        g.clientname = r.clientname;
        g.projectname = r.projectname;
        g.mainprojectname = r.mainprojectname;
        g.fullprojectname = r.fullprojectname;
        g.todosubject = r.todosubject;
        // The node takes the type of the deepest link that is set. Grouped by task, a row with
        // project and task gives ntdTodo, one with only a project gives ntdProject, and one
        // without a project gives ntdClient even if a task is set.
        const bool noProject = !IsGUIDSet(r.project_nr);
        if (groupBy == klgbdProject) {
            g.project_nr = r.project_nr;
            g.groupbytext = projectCaption(row);
            if (g.groupbytext.trimmed().isEmpty())
                g.groupbytext = QStringLiteral("< ohne Projekt >");
            g.Nodetype = noProject ? ntdClient : ntdProject;
        } else {
            g.todo_nr = r.todo_nr;
            g.groupbytext = todoCaption(row);
            if (g.groupbytext.trimmed().isEmpty())
                g.groupbytext = QStringLiteral("< ohne Aufgabe >");
            g.Nodetype = noProject ? ntdClient : !IsGUIDSet(r.todo_nr) ? ntdProject : ntdTodo;
        }
        // The colour follows the same choice: the client's when no project is set, otherwise the
        // project's, also for a task node.
        g.nodecolor = noProject ? row.client_color : row.project_color;
        break;
    }
    case klgbdCreator: {
        g.Nodetype = ntdCreator;
        g.creator_nr = r.creator_nr;
        // Groups pass false for the short first name, while the creator column was filled with
        // true, so the two texts can differ for the same person.
        QString name = naming.anonymise && naming.anonymousName ? naming.anonymousName() : creatorName(row, false);
        if (name.isEmpty())
            name = QStringLiteral("< unbekannt >");
        g.creatorname = name;
        g.groupbytext = name;
        g.groupby = name;
        break;
    }
    }
    return g;
}

TDocumentRec KLDocumentListFolderRec(const TKLDocumentListRow &row)
{
    const TDocumentRec &r = row.rec;
    TDocumentRec f;
    f.Nodetype = ntdDocumentFolder;
    f.nodeimageindex = -1;
    f.documentfolder_nr = r.documentfolder_nr;
    f.documentfoldername = r.foldername;
    f.foldername = r.foldername;
    f.nodecomment = row.documentfoldercomment;
    // The client and project come from the first row of the folder and are set only when the
    // statement delivered them; KLDocumentListExpandsFor later matches on them too.
    if (row.hasLinkColumns) {
        f.client_Nr = r.client_Nr;
        f.project_nr = r.project_nr;
    }
    f.CheckedOutBy = blank();
    return f;
}

// Appends the steps that put one row into the tree, group and folder first when they change.
// Grouped by client and folder with handles from 0, the rows A/F1, A/F1, B/F1 give: group A (0),
// folder F1 (1, below 0), documents 2 and 3 below 1, group B (4), folder F1 (5, below 4), document
// 6 below 5. A parent is therefore listed before its children.
void KLDocumentListAddRow(const TKLDocumentListRow &row, TqvKLTreeDocumentsGroupBy groupBy, bool groupByFolder,
                          const TKLDocumentListNaming &naming, TKLDocumentGroupingContext &ctx,
                          std::vector<TKLDocumentListStep> &steps)
{
    const auto add = [&](int parent, TDocumentRec rec) {
        const int handle = ctx.nextHandle++;
        steps.push_back({handle, parent, std::move(rec)});
        return handle;
    };
    const QString key = KLDocumentListGroupKey(row, groupBy);
    // Only the last key is remembered, so rows must arrive sorted by group; a key that returns
    // later opens a second node. groupKnown is needed because the first key may be empty and would
    // otherwise equal the initial lastGroupKey.
    if (groupBy != klgbdNone && (!ctx.groupKnown || key != ctx.lastGroupKey)) {
        ctx.groupNode = add(-1, KLDocumentListGroupRec(row, groupBy, naming));
        ctx.lastGroupKey = key;
        ctx.groupKnown = true;
        // Forgetting the folder forces a new folder node below the new group, even if the next row
        // lies in the same folder as the last one.
        ctx.folderNode = -1;
        ctx.folderKnown = false;
    }
    const QString &folder = row.rec.documentfolder_nr;
    // Rows must also be sorted by folder within a group. folderKnown lets a first row with an
    // empty folder key still open its node.
    if (groupByFolder && (!ctx.folderKnown || !KLSameKey(folder, ctx.lastFolder_nr))) {
        ctx.folderNode = add(groupBy != klgbdNone ? ctx.groupNode : -1, KLDocumentListFolderRec(row));
        ctx.lastFolder_nr = folder;
        ctx.folderKnown = true;
    }
    TDocumentRec doc = row.rec;
    doc.groupby = key;
    // The document hangs below the innermost level in use: the folder, else the group, else the
    // root, written as -1.
    const int parent = groupByFolder ? ctx.folderNode : groupBy != klgbdNone ? ctx.groupNode : -1;
    add(parent, std::move(doc));
}

// True means the node stays. Group and folder nodes and documents without a file date are never
// dropped here.
bool KLDocumentListKeepsFileDate(const TDocumentRec &rec, const TKLDocumentListFilter &f)
{
    if (rec.Nodetype != ntdDocument || rec.filedate == 0)
        return true;
    // The date range is applied only if the filter is on the file date and its file type is "all"
    // or one of the link types; any other combination keeps the document.
    if (f.FilterDatefield != documentdatefield::klfdfFileDate
        || !(f.FilterFiletype == kldsAll || f.FilterFiletype == kldsLink || f.FilterFiletype == kldsLinkServer
             || f.FilterFiletype == kldsLinkServerHierarchic))
        return true;
    // Whole days are compared and both ends are included: with an upper bound of 15 March a file
    // from 15 March, 17:30, stays. A bound of 0 leaves that side open.
    const double day = DateOf(rec.filedate).days();
    if (f.FilterDateFrom > 0 && day < DateOf(f.FilterDateFrom).days())
        return false;
    if (f.FilterDateTill > 0 && day > DateOf(f.FilterDateTill).days())
        return false;
    return true;
}

// ---- texts

QString KLDocumentListCellText(const TDocumentRec &rec, int column, const TKLDocumentListCellContext &context)
{
    // Group and folder nodes have a single text. It goes into the first visible column, whichever
    // that is, so it does not vanish when the title column is hidden.
    if (rec.Nodetype != ntdDocument) {
        if (column != context.firstVisibleColumn)
            return blank();
        return orBlank(rec.Nodetype == ntdDocumentFolder ? rec.documentfoldername : rec.groupbytext);
    }
    switch (column) {
    case documentcolumns::vtcTitle: return orBlank(rec.title);
    case documentcolumns::vtcDocumentNumber: return rec.documentnumber > 0 ? QString::number(rec.documentnumber) : blank();
    case documentcolumns::vtcDocumenttype: return orBlank(KLGetDocumenttypetext(rec.documenttype));
    // The four leading spaces are part of the cell's text, also when CheckedOutBy is only the
    // default space.
    case documentcolumns::vtcDocumentstate: return QStringLiteral("    ") + rec.CheckedOutBy;
    case documentcolumns::vtcSecuritylevel: return orBlank(KLGetSecuritytext(rec.Securitylevel));
    case documentcolumns::vtcFiledate: return rec.filedate != 0 ? DateToStr(rec.filedate) : blank();
    case documentcolumns::vtcFilesize: return rec.filesize > 0 ? FormatSizeText(rec.filesize) : blank();
    case documentcolumns::vtcFilename: return orBlank(rec.filename);
    case documentcolumns::vtcClientname: return orBlank(rec.clientname);
    case documentcolumns::vtcProjectname: return orBlank(rec.fullprojectname);
    case documentcolumns::vtcFolder: return orBlank(rec.foldername);
    case documentcolumns::vtcCreator: return orBlank(rec.creatorname);
    case documentcolumns::vtcTodo: return orBlank(rec.todosubject);
    case documentcolumns::vtcDateCreated: return rec.date_created != 0 ? DateToStr(rec.date_created) : blank();
    case documentcolumns::vtcComment: {
        // Works on a copy, so the record and the hint keep the real line breaks. "a\r\nb" shows as
        // "a.b"; a lone "\n" is not replaced.
        QString text = rec.nodecomment;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("."));
        text.replace(u'\t', u' ');
        return orBlank(text);
    }
    default: return blank();
    }
}

// The count behind a group's caption, for example "/ 12". It shows totalcount as it stands, so
// that has to be set after the rows have been added.
QString KLDocumentListStaticText(const TDocumentRec &rec)
{
    if (rec.Nodetype == ntdDocument)
        return QString();
    return QStringLiteral("/ %1").arg(rec.totalcount);
}

QString KLDocumentListHint(const TDocumentRec &rec, int column, const QString &lastEditor)
{
    QString hint;
    const QString emptyLine = QStringLiteral("\r\n\r\n");
    if (column == documentcolumns::vtcTitle || column == documentcolumns::vtcComment) {
        if (rec.Nodetype == ntdDocument) {
            hint = QStringLiteral("Dokumentname: ") + rec.title;
            if (KLDocumentIsLinkType(rec.documenttype))
                hint += emptyLine + QStringLiteral("Dateiname: ") + rec.filename;
            if (!rec.nodecomment.isEmpty())
                hint += emptyLine + QStringLiteral("Beschreibung: ") + rec.nodecomment;
        } else if (rec.Nodetype == ntdDocumentFolder && !rec.nodecomment.isEmpty()) {
            hint = QStringLiteral("Ablagekategorie: ") + rec.documentfoldername + emptyLine + rec.nodecomment;
        }
        // The line on the last change goes in front of the text and also stands alone when there
        // is none. It needs both a name from the caller and a change date.
        if (!lastEditor.isEmpty() && rec.LastChange != 0) {
            const QString change =
                QStringLiteral("Letzte Änderung am %1 von %2").arg(DateTimeToStr(rec.LastChange), lastEditor);
            hint = hint.isEmpty() ? change : change + emptyLine + hint;
        }
    } else if (column == documentcolumns::vtcDocumentstate && rec.Nodetype == ntdDocument && rec.documentstate == dsCheckedOut) {
        // Trimmed because CheckedOutBy may hold the single default space.
        hint = QStringLiteral("Ausgecheckt von: ") + rec.CheckedOutBy.trimmed() + QStringLiteral("\r\nam ")
               + DateTimeToStr(rec.CheckedOutDate);
    }
    return ShortenText(hint, 1000);
}

bool KLDocumentListMultiLine(const TqvKLTreeDocumentsOptionsExt &options, bool commentShown)
{
    return commentShown && options.contains(kloedMultiLine);
}

// Heights come measured from the caller. A comment of 30 gives 35; one of 12 or less gives the
// minimum of 17. If the title is shown too, the taller of both wins: with a title of 40 the row
// becomes 45.
int KLDocumentListRowHeight(const TDocumentRec &rec, bool multiLine, bool titleShown, int commentHeight,
                            int titleHeight, int listHeight)
{
    if (rec.Nodetype != ntdDocument || !multiLine)
        return listHeight;
    // The upper bound keeps the addition of 5 within the range of int when a measurement comes
    // back as a huge value.
    int height = commentHeight > 12 && commentHeight < 2147483642 ? commentHeight + 5 : 17;
    if (titleShown)
        height = std::max(height, titleHeight + 5);
    return height;
}

TKLDocumentStateMark KLDocumentListStateMark(const TDocumentRec &rec)
{
    if (rec.Nodetype != ntdDocument)
        return TKLDocumentStateMark::None;
    switch (rec.documentstate) {
    case dsCheckedOut: return TKLDocumentStateMark::CheckedOut;
    case dsCheckedIn: return TKLDocumentStateMark::CheckedIn;
    default: return TKLDocumentStateMark::None;
    }
}

// Answers -1, 0 or 1 for ascending order on numbers and dates. The type is ordered by its enum
// value, not by its caption, and a column without a case leaves the two equal.
int KLDocumentListCompare(const TDocumentRec &a, const TDocumentRec &b, int column)
{
    switch (column) {
    case documentcolumns::vtcTitle: return compareText(a.title, b.title);
    case documentcolumns::vtcDocumentstate: return compareText(a.CheckedOutBy, b.CheckedOutBy);
    case documentcolumns::vtcFilename: return compareText(a.filename, b.filename);
    case documentcolumns::vtcClientname: return compareText(a.clientname, b.clientname);
    case documentcolumns::vtcProjectname: return compareText(a.fullprojectname, b.fullprojectname);
    case documentcolumns::vtcFolder: return compareText(a.foldername, b.foldername);
    case documentcolumns::vtcComment: return compareText(a.nodecomment, b.nodecomment);
    case documentcolumns::vtcDocumentNumber: return sign(a.documentnumber - b.documentnumber);
    case documentcolumns::vtcDocumenttype: return sign(int(a.documenttype) - int(b.documenttype));
    case documentcolumns::vtcSecuritylevel: return sign(a.Securitylevel - b.Securitylevel);
    case documentcolumns::vtcFilesize: return sign(a.filesize - b.filesize);
    // The time of day is cut off, in line with the cells, which show only the date: two files from
    // the same day count as equal.
    case documentcolumns::vtcFiledate: return sign(DateOf(a.filedate).days() - DateOf(b.filedate).days());
    case documentcolumns::vtcDateCreated: return sign(DateOf(a.date_created).days() - DateOf(b.date_created).days());
    default: return 0;
    }
}

// ---- header

std::vector<TKLDocumentListColumnSpec> KLDocumentListColumns(const TqvKLTreeDocumentsColumns &available)
{
    struct Def {
        const char16_t *caption;
        int width, minWidth, maxWidth;
        bool right;
    };
    // The position in this table is the column's index, which the loop passes to
    // KLDocumentListColumnMember and compares with the documentcolumns constants, so the order
    // must match theirs. If the count grows without a new entry, the language fills the rest with
    // zeros, giving a column with no caption and width 0.
    static const Def defs[KLDocumentListColumnCount] = {
        {u"Titel", 250, 100, -1, false},        {u"Dok.Nr.", 60, 40, -1, true},
        {u"Typ", 120, 80, -1, false},           {u"Status", 100, 80, -1, false},
        {u"Sicherheitsst.", 100, 50, -1, false}, {u"Dateidatum", 100, 40, 100, false},
        {u"Größe", 60, 60, -1, true},           {u"Dateiname", 250, 80, -1, false},
        {u"Kunde", 150, 40, -1, false},         {u"Projekt", 150, 40, -1, false},
        {u"Ordner", 150, 40, -1, false},        {u"Ersteller", 150, 40, -1, false},
        {u"Aufgabe", 150, 40, -1, false},       {u"Erstellt", 80, 40, 120, false},
        {u"Beschreibung", 400, 100, -1, false}};
    std::vector<TKLDocumentListColumnSpec> columns;
    columns.reserve(KLDocumentListColumnCount);
    for (int i = 0; i < KLDocumentListColumnCount; ++i) {
        const Def &d = defs[i];
        TKLDocumentListColumnSpec c;
        c.caption = QString::fromUtf16(d.caption);
        c.width = d.width;
        c.minWidth = d.minWidth;
        c.maxWidth = d.maxWidth;
        c.alignRight = d.right;
        c.allowFocus = i == documentcolumns::vtcTitle || i == documentcolumns::vtcComment;
        // Columns not available are still returned, only marked as not shown, so that an index in
        // the result remains the column's index.
        c.shown = available.contains(KLDocumentListColumnMember(i));
        columns.push_back(c);
    }
    return columns;
}

// ---- expansion state

QString KLDocumentListExpansionKey(const TDocumentRec &rec)
{
    // The first key that is set identifies the node when its state is saved. The folder comes
    // first because a folder node may also carry its client and project, whose keys would confuse
    // it with the group above. groupby is the last resort, for nodes without a key such as the
    // security levels.
    for (const QString *key : {&rec.documentfolder_nr, &rec.client_Nr, &rec.project_nr, &rec.creator_nr, &rec.groupby})
        if (!key->isEmpty())
            return *key;
    return QString();
}

// Wider than KLDocumentListExpansionKey: any set key found in the list is enough, regardless of
// case. A folder node that carries client_Nr therefore also expands when only the client's key was
// saved.
bool KLDocumentListExpandsFor(const TDocumentRec &rec, const QStringList &keys)
{
    for (const QString *key : {&rec.documentfolder_nr, &rec.creator_nr, &rec.client_Nr, &rec.project_nr, &rec.groupby})
        if (!key->isEmpty() && keys.contains(*key, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace kl
