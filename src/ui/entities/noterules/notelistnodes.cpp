// The nodes of the notes list: rows, groups, texts and the expansion state.
#include "notelistnodes.h"
#include "klrtftext.h"

#include "guidkeys.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "objectnames.h"
#include "textformat.h"

#include <QHash>

#include <cmath>

namespace kl {

namespace {

// Compared without case, so the none-key is recognised in whichever case the database returns it.
bool isNone(const QString &key) { return key.compare(QString::fromUtf16(KLNoteNoneKey), Qt::CaseInsensitive) == 0; }

// A name without leading blanks and dots (names sorted in front of others).
QString trimLeading(const QString &name)
{
    // " ..Meier" becomes "Meier". A name made up only of blanks and dots becomes empty, which the
    // creator grouping then treats as no name.
    qsizetype i = 0;
    while (i < name.size() && (name.at(i) == u' ' || name.at(i) == u'.'))
        ++i;
    return name.mid(i);
}

// Serves both as group key and as caption, so a group without a creator name still has a non-empty
// key.
const QString &noCreator()
{
    static const QString s = QStringLiteral("< ohne Mitarbeiter >");
    return s;
}

const QString &noContact()
{
    static const QString s = QStringLiteral("< Ohne Gesprächspartner >");
    return s;
}

QString projectCaption(const TKLNoteListRow &row, const TKLNoteListNaming &naming)
{
    // Parts left out are passed as empty strings, so the composing itself stays with
    // KLBuildProjectname.
    return KLBuildProjectname(naming.omitClient ? QString() : row.clientnameRaw,
                              naming.omitMainProject ? QString() : row.mainprojectnameRaw, row.projectnameRaw,
                              row.projectnumber, 0, row.mainprojectnumber);
}

QString todoCaption(const TKLNoteListRow &row, const TKLNoteListNaming &naming)
{
    return KLBuildProjectnameWithTodo(naming.omitClient ? QString() : row.clientnameRaw,
                                      naming.omitMainProject ? QString() : row.mainprojectnameRaw, row.projectnameRaw,
                                      row.todotextRaw, row.projectnumber, 0, row.mainprojectnumber, 0);
}

// The links and colours a group node takes from the row that opens it.
TNoteRec groupBase(const TKLNoteListRow &row, TKLNoteNodeType type)
{
    // Links and colours come from the first row of the group only; later rows of the same group do
    // not change them.
    TNoteRec g;
    g.Nodetype = type;
    g.nodeimageindex = -1;
    g.client_nr = row.rec.client_nr;
    g.project_nr = row.rec.project_nr;
    g.parent_project_nr = row.rec.parent_project_nr;
    g.todo_nr = row.rec.todo_nr;
    g.client_color = row.rec.client_color;
    g.project_color = row.rec.project_color;
    return g;
}

QString anonymous(const TKLNoteListNaming &naming)
{
    // Calling an empty std::function would throw, so a naming without the callback yields an empty
    // name.
    return naming.anonymousName ? naming.anonymousName() : QString();
}

int compareText(const QString &a, const QString &b) { return QString::localeAwareCompare(a.toLower(), b.toLower()); }

} // namespace

// ---- rows

struct TKLNoteListRowReader::Columns {
    // -1 means that the statement did not select the column. That is a normal case: the query
    // leaves out date, contact, subject or text when the list does not offer them.
    int note = -1, creator = -1, clientid = -1, clientname = -1, clientColor = -1, projectname = -1, parent = -1,
        mainprojectname = -1, projectColor = -1, mainprojectnumber = -1, projectnumber = -1, icon = -1,
        creatorname = -1, category = -1, categoryname = -1, categoryColor = -1, client = -1, project = -1, todo = -1,
        todosubject = -1, date = -1, contact = -1, subject = -1, text = -1;
};

// Keeps a reference to the query, which must outlive the reader, and column positions that hold
// only for the statement open now. After another statement is opened a new reader is needed.
TKLNoteListRowReader::TKLNoteListRowReader(TKLADQuery &query, const TKLNoteListNaming &naming)
    : m_query(query), m_naming(naming), m_columns(std::make_unique<Columns>())
{
    // Names are lowered so that the lookup does not depend on the case the driver reports. When a
    // name occurs twice, the first column wins.
    QHash<QString, int> index;
    for (int i = 0; i < query.FieldCount(); ++i) {
        const QString name = query.Fields(i).FieldName().toLower();
        if (!index.contains(name))
            index.insert(name, i);
    }
    const auto at = [&](const char *name) { return index.value(QString::fromLatin1(name), -1); };
    Columns &c = *m_columns;
    c.note = at("note_nr");
    c.creator = at("creator_nr");
    c.clientid = at("clientid");
    c.clientname = at("clientname");
    c.clientColor = at("client_color");
    c.projectname = at("projectname");
    c.parent = at("parent_project_nr");
    c.mainprojectname = at("mainprojectname");
    c.projectColor = at("project_color");
    c.mainprojectnumber = at("mainprojectnumber");
    c.projectnumber = at("projectnumber");
    c.icon = at("icon");
    c.creatorname = at("creatorname");
    c.category = at("notecategory_nr");
    c.categoryname = at("categoryname");
    c.categoryColor = at("categorycolor");
    c.client = at("client_nr");
    c.project = at("project_nr");
    c.todo = at("todo_nr");
    c.todosubject = at("todosubject");
    c.date = at("date_created");
    c.contact = at("contactname");
    c.subject = at("subject");
    c.text = at("text");
}

// Defined here because Columns is complete only in this file; the unique_ptr could not delete it
// from the header.
TKLNoteListRowReader::~TKLNoteListRowReader() = default;

// Expects a fresh row. The date and the client, project and task names are assigned only under
// conditions, so a reused row would keep those of the note before.
void TKLNoteListRowReader::read(TKLNoteListRow &row) const
{
    const Columns &c = *m_columns;
    const auto text = [&](int i) { return i >= 0 ? m_query.Fields(i).AsString() : QString(); };
    // Null and a missing column both read as 0.
    const auto number = [&](int i) { return i >= 0 && !m_query.Fields(i).IsNull() ? m_query.Fields(i).AsInteger() : 0; };
    const auto color = [&](int i) {
        return i >= 0 && !m_query.Fields(i).IsNull() ? TKLNodeColor(m_query.Fields(i).AsLargeInt()) : TKLNodeColor(0);
    };
    TNoteRec &r = row.rec;
    r.Nodetype = ntnNote;
    r.note_nr = text(c.note);
    r.creator_nr = text(c.creator);
    row.creatornameRaw = text(c.creatorname);
    r.creatorname = trimLeading(row.creatornameRaw);
    row.clientid = number(c.clientid);
    row.clientnameRaw = text(c.clientname);
    row.projectnameRaw = text(c.projectname);
    row.mainprojectnameRaw = text(c.mainprojectname);
    row.mainprojectnumber = text(c.mainprojectnumber);
    row.projectnumber = text(c.projectnumber);
    row.todotextRaw = text(c.todosubject);
    // number() would turn null into 0, so null is tested first to keep "no icon" (-1) apart from
    // image 0.
    row.icon = c.icon >= 0 && !m_query.Fields(c.icon).IsNull() ? number(c.icon) : -1;
    r.client_color = color(c.clientColor);
    r.project_color = color(c.projectColor);
    r.notecategory_nr = text(c.category);
    r.categoryname = text(c.categoryname);
    r.categorycolor = color(c.categoryColor);
    r.client_nr = text(c.client);
    r.project_nr = text(c.project);
    r.parent_project_nr = text(c.parent);
    r.todo_nr = text(c.todo);
    if (c.date >= 0)
        r.date_created = KLDBFieldAsDateTime(&m_query.Fields(c.date));
    r.contactname = text(c.contact);
    r.subject = text(c.subject);
    // a note typed as rich text shows (and prints) as its text
    r.text = KLCommentPlainText(text(c.text));
    r.nodecomment = r.text;
    r.nodeimageindex = -1;
    // The statement reaches clients, projects and tasks through inner joins, so a joined row
    // exists even for a note without the link. The key therefore decides whether a name is taken,
    // not the name column.
    if (IsGUIDSet(r.client_nr))
        r.clientname = row.clientnameRaw;
    if (IsGUIDSet(r.project_nr))
        r.projectname = projectCaption(row, m_naming);
    if (IsGUIDSet(r.todo_nr))
        r.todosubject = todoCaption(row, m_naming);
    r.mainprojectname = row.mainprojectnameRaw;
    // The closest link wins: the task, then the project, then the client. It uses the names
    // composed just above and so has to follow them.
    r.objectname = IsGUIDSet(r.todo_nr) ? r.todosubject : IsGUIDSet(r.project_nr) ? r.projectname : r.clientname;
}

std::vector<TKLNoteListRow> KLReadNoteListRows(TKLADQuery &query, const TKLNoteListNaming &naming,
                                               const std::function<bool(int rowsRead)> &progress)
{
    std::vector<TKLNoteListRow> rows;
    const TKLNoteListRowReader reader(query, naming);
    // Starts at the current row without going back to the first. When progress returns false, the
    // row just read stays in the result and the query already stands on the next one.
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

QString KLNoteListGroupKey(const TKLNoteListRow &row, TqvKLTreeNotesGroupBy groupBy)
{
    // Two neighbouring rows belong to the same group exactly when this text is equal. It also ends
    // up in the group record, where the count and the expansion state use it.
    const TNoteRec &r = row.rec;
    switch (groupBy) {
    case klgbnNone: return QString();
    // Grouped by the trimmed name, so ". Meier" and "Meier" give the same key. An empty name is
    // replaced because an empty key would suppress the group's count and its saved expansion.
    case klgbnCreator: {
        const QString name = trimLeading(row.creatornameRaw);
        return name.isEmpty() ? noCreator() : name;
    }
    case klgbnContactname: return r.contactname.isEmpty() ? noContact() : r.contactname;
    // The time is left out: notes of 5 March at 08:00 and at 17:00 both get a key ending in 0305.
    // The month key of the same notes ends in 03.
    case klgbnDate: return FormatDateTime(QStringLiteral("yyyymmdd"), r.date_created);
    case klgbnClient: return row.clientnameRaw;
    case klgbnProject: return r.project_nr;
    case klgbnTodo: return r.todo_nr;
    case klgbnMonth: return FormatDateTime(QStringLiteral("yyyymm"), r.date_created);
    }
    return QString();
}

TNoteRec KLNoteListGroupRec(const TKLNoteListRow &row, TqvKLTreeNotesGroupBy groupBy, const TKLNoteListNaming &naming)
{
    // Each grouping starts from groupBase and adds its own caption field, copied to groupbytext
    // for display. The caption may be anonymous or a fallback text; the key in groupby always
    // comes from KLNoteListGroupKey, so groups stay apart even when their captions read alike.
    const TNoteRec &r = row.rec;
    TNoteRec g;
    switch (groupBy) {
    case klgbnNone: return g;
    case klgbnCreator:
        g = groupBase(row, ntnCreator);
        // The missing creator is tested first, so such a group keeps its own caption while names
        // are anonymised. The contact group below follows the same order.
        g.creatorname = !IsGUIDSet(r.creator_nr) ? noCreator()
                        : naming.anonymise       ? anonymous(naming)
                                                 : KLNoteListGroupKey(row, groupBy);
        g.creator_nr = r.creator_nr;
        g.groupbytext = g.creatorname;
        break;
    case klgbnContactname:
        g = groupBase(row, ntnContactname);
        g.contactname = r.contactname.isEmpty() ? noContact() : naming.anonymise ? anonymous(naming) : r.contactname;
        g.groupbytext = g.contactname;
        break;
    case klgbnDate:
        g = groupBase(row, ntnDate);
        g.date_created = r.date_created;
        g.groupbytext = DateToStr(r.date_created);
        break;
    case klgbnClient:
        g = groupBase(row, ntnClient);
        g.clientname = row.clientnameRaw;
        g.groupbytext = g.clientname;
        g.nodecolor = r.client_color;
        break;
    case klgbnProject:
    case klgbnTodo: {
        g = groupBase(row, groupBy == klgbnProject ? ntnProject : ntnTodo);
        g.nodeimageindex = row.icon;
        g.nodecolor = r.project_color;
        QString caption = groupBy == klgbnProject ? projectCaption(row, naming) : todoCaption(row, naming);
        // Without a project name the group shows the client's name in the client's colour, and
        // without a client the fixed text. The client name is taken raw, so this works even when
        // omitClient kept it out of the composed caption. Trimmed, because a composed name can
        // consist of blanks only.
        if (groupBy == klgbnProject && caption.trimmed().isEmpty()) {
            caption = row.clientnameRaw;
            g.nodecolor = r.client_color;
            if (caption.isEmpty())
                caption = QStringLiteral("< Ohne Projekt >");
        }
        if (groupBy == klgbnTodo && caption.trimmed().isEmpty())
            caption = QStringLiteral("< Ohne Aufgabe >");
        if (groupBy == klgbnProject)
            g.projectname = caption;
        else
            g.todosubject = caption;
        g.groupbytext = caption;
        break;
    }
    case klgbnMonth:
        g = groupBase(row, ntnMonth);
        g.date_created = r.date_created;
        g.groupbytext = FormatDateTime(QStringLiteral("mmmm yyyy"), r.date_created);
        break;
    }
    // Set after the switch because each case replaces the whole record with the one from
    // groupBase.
    g.groupby = KLNoteListGroupKey(row, groupBy);
    return g;
}

TNoteRec KLNoteListCategoryRec(const TKLNoteListRow &row)
{
    const TNoteRec &r = row.rec;
    // groupby stays empty, so a category node shows no count, and its expansion key is built from
    // the parent's group key instead.
    TNoteRec c;
    c.Nodetype = ntnCategory;
    c.nodeimageindex = -1;
    c.project_nr = r.project_nr;
    c.parent_project_nr = r.parent_project_nr;
    c.notecategory_nr = r.notecategory_nr;
    c.categoryname = r.categoryname;
    c.categorycolor = r.categorycolor;
    c.groupbycategory = r.categoryname;
    c.groupbytext = r.categoryname;
    return c;
}

// Compares only with the row before, so rows must arrive sorted by group and then by category. A
// key that comes back after another one opens a second node for the same group. The context must
// be passed on unchanged from row to row.
void KLNoteListAddRow(const TKLNoteListRow &row, TqvKLTreeNotesGroupBy groupBy, bool groupByCategory,
                      const TKLNoteListNaming &naming, TKLNoteGroupingContext &ctx, std::vector<TKLNoteListStep> &steps)
{
    // Steps are appended as nodes are made, so a parent made in this pass precedes its children
    // and the steps can be carried out from front to back.
    const auto add = [&](int parent, TNoteRec rec) {
        const int handle = ctx.nextHandle++;
        steps.push_back({handle, parent, std::move(rec)});
        return handle;
    };
    const TNoteRec &r = row.rec;
    if (groupBy == klgbnProject) {
        // The test for -1 opens a node for the first row even when its key is empty and so equals
        // the initial lastProject_nr.
        if (ctx.groupNode == -1 || r.project_nr != ctx.lastProject_nr) {
            // A main project is stored as its own parent. With one note each in main project A,
            // its subproject A1, and B1 whose main project B has no row, the handles are A 0, note
            // 1, A1 2 below 0, note 3, B1 4 at the root, note 5.
            const bool sub = r.project_nr != r.parent_project_nr;
            const int parent = sub && ctx.mainProjectNode != -1 && r.parent_project_nr == ctx.lastMainProject_nr
                                   ? ctx.mainProjectNode
                                   : -1;
            ctx.groupNode = add(parent, KLNoteListGroupRec(row, groupBy, naming));
            // The same category in a new group needs a node of its own below that group.
            ctx.categoryNode = -1;
            ctx.lastProject_nr = r.project_nr;
            ctx.lastGroupKey = r.project_nr;
            // Subprojects leave mainProjectNode alone, so the next subproject of the same main
            // project still hangs below it and not below its sibling.
            if (!sub) {
                ctx.mainProjectNode = ctx.groupNode;
                ctx.lastMainProject_nr = r.project_nr;
            }
        }
    } else if (groupBy != klgbnNone) {
        const QString key = KLNoteListGroupKey(row, groupBy);
        if (ctx.groupNode == -1 || key != ctx.lastGroupKey) {
            // Only the project branch sets mainProjectNode. In a run of KLNoteListSteps by task it
            // therefore stays -1 and the groups go to the root; a caller with its own context can
            // enter a node there.
            ctx.groupNode = add(groupBy == klgbnTodo ? ctx.mainProjectNode : -1, KLNoteListGroupRec(row, groupBy, naming));
            ctx.categoryNode = -1;
            ctx.lastGroupKey = key;
        }
    }
    const bool withCategory = groupByCategory && !isNone(r.notecategory_nr);
    // categoryKnown tells a category with an empty name from no category seen yet, as lastCategory
    // is empty in both cases. Names are compared, matching the sort by nc.categoryname.
    if (withCategory && (ctx.categoryNode == -1 || !ctx.categoryKnown || r.categoryname != ctx.lastCategory)) {
        ctx.categoryNode = add(ctx.groupNode, KLNoteListCategoryRec(row));
        ctx.lastCategory = r.categoryname;
        ctx.categoryKnown = true;
    }
    // A note of the none-category goes directly below the group, or to the root without grouping.
    // categoryNode is kept meanwhile, so a following row of the earlier category joins its node
    // again.
    add(withCategory ? ctx.categoryNode : ctx.groupNode, r);
}

std::vector<TKLNoteListStep> KLNoteListSteps(const std::vector<TKLNoteListRow> &rows, TqvKLTreeNotesGroupBy groupBy,
                                             bool groupByCategory, const TKLNoteListNaming &naming)
{
    std::vector<TKLNoteListStep> steps;
    // An estimate, not a limit: a row that opens both a group and a category takes three steps.
    steps.reserve(rows.size() * 2);
    TKLNoteGroupingContext ctx;
    for (const TKLNoteListRow &row : rows)
        KLNoteListAddRow(row, groupBy, groupByCategory, naming, ctx, steps);
    return steps;
}

// ---- texts

QString KLNoteListGroupByText(TqvKLTreeNotesGroupBy groupBy, bool groupByCategory)
{
    QString group;
    switch (groupBy) {
    case klgbnCreator: group = QStringLiteral("Mitarbeiter"); break;
    case klgbnContactname: group = QStringLiteral("Gesprächspartner"); break;
    case klgbnDate: group = QStringLiteral("Datum"); break;
    case klgbnClient: group = QStringLiteral("Kunde"); break;
    case klgbnProject: group = QStringLiteral("Projekt"); break;
    case klgbnTodo: group = QStringLiteral("Aufgabe"); break;
    case klgbnMonth: group = QStringLiteral("Monat"); break;
    case klgbnNone: break;
    }
    if (!groupByCategory)
        return group;
    return group.isEmpty() ? QStringLiteral("Kategorie") : QStringLiteral("Kategorie/") + group;
}

QString KLNoteListCellText(const TNoteRec &rec, int column, const TKLNoteListCellContext &context)
{
    // Group and category nodes have a single text, placed in whichever column is visible first, so
    // it does not vanish when the date column is hidden.
    if (rec.Nodetype != ntnNote)
        return column == context.firstVisibleColumn ? rec.groupbytext : QString();
    switch (column) {
    case klncDate: {
        if (double(rec.date_created) == 0)
            return QString();
        QString s = DateToStr(rec.date_created);
        const double day = std::floor(double(rec.date_created));
        // The fraction of a day is the time, shown only when there is one: 45000.5 gives the date
        // and noon, 45000.0 the date alone. The tolerance of 1e-9 days, under a tenth of a
        // millisecond, absorbs rounding.
        if (double(rec.date_created) - day > 1e-9)
            s += u' ' + FormatDateTime(QStringLiteral("t"), rec.date_created);
        return s;
    }
    case klncCreator: return rec.creatorname;
    case klncContactname: return rec.contactname.isEmpty() ? QStringLiteral(" ") : rec.contactname;
    case klncSubject: return rec.subject;
    case klncText: {
        // Works on a copy because replace changes the string in place. "a\r\nb" becomes "a.b",
        // which fits on one line.
        QString t = rec.text;
        return t.replace(QStringLiteral("\r\n"), QStringLiteral("."));
    }
    case klncCategory: return rec.categoryname.isEmpty() ? QStringLiteral(" ") : rec.categoryname;
    case klncObjectname: return rec.objectname;
    default: return QString();
    }
}

QString KLNoteListStaticText(const TNoteRec &rec, int childCount)
{
    // A category node has an empty groupby and so gets no count, however many notes it holds.
    if (rec.groupby.isEmpty() || childCount <= 0)
        return QString();
    return QStringLiteral("(%1)").arg(childCount);
}

QString KLNoteListHint(const TNoteRec &rec, int column, const QString &cellText)
{
    QString hint;
    if (column == klncContactname || column == klncSubject || column == klncObjectname)
        hint = cellText.trimmed().isEmpty() ? QString() : cellText;
    if (!rec.text.isEmpty())
        hint = hint.isEmpty() ? rec.text : hint + QStringLiteral("\r\n") + rec.text;
    return ShortenText(hint, 1000);
}

int KLNoteListCompare(const TNoteRec &a, const TNoteRec &b, int column)
{
    switch (column) {
    case klncDate: {
        const double days = std::trunc(double(a.date_created) - double(b.date_created));
        return days < 0 ? -1 : days > 0 ? 1 : 0;
    }
    case klncCreator: return compareText(a.creatorname, b.creatorname);
    case klncContactname: return compareText(a.contactname, b.contactname);
    case klncSubject: return compareText(a.subject, b.subject);
    case klncText: return compareText(a.text, b.text);
    case klncObjectname: return compareText(a.objectname, b.objectname);
    // Columns without a case, such as klncCategory, compare as equal.
    default: return 0;
    }
}

bool KLNoteListShowsCornerMark(const TNoteRec &rec, bool textColumnVisible)
{
    // Needed only while the text column is hidden, since otherwise the text is in view.
    return rec.Nodetype == ntnNote && !textColumnVisible && !rec.text.isEmpty();
}

int KLNoteListDateColumnWidth(TqvKLTreeNotesGroupBy groupBy, bool groupByCategory)
{
    // With grouping the notes are indented and captions may stand in this column, hence the larger
    // width.
    return groupBy != klgbnNone || groupByCategory ? 160 : 100;
}

// ---- header

std::vector<TKLNoteListColumnSpec> KLNoteListColumns(const TqvKLTreeNotesColumns &available, bool singleUser,
                                                     TqvKLTreeNotesObject addForObject)
{
    const auto has = [&](TqvKLTreeNotesColumn c) { return available.contains(c); };
    // The position in the list is the column number, with the date as 0 and the link as 6, the
    // numbering that columnOrder in the notes query also follows. Reordering entries would break
    // that match. Each entry gives caption, width, minimum, maximum, allowFocus and shown.
    return {
        {QStringLiteral("Datum"), 80, 80, 400, false, has(klncDate)},
        {QStringLiteral("Ersteller"), 100, 50, 300, false, has(klncCreator) && !singleUser},
        {QStringLiteral("Gesprächspartner"), 150, 50, 200, false,
         has(klncContactname) && (addForObject == klobjAll || addForObject == klobjClient)},
        {QStringLiteral("Betreff"), 200, 100, -1, true, has(klncSubject)},
        {QStringLiteral("Text"), 400, 100, -1, true, has(klncText)},
        {QStringLiteral("Kategorie"), 100, 40, 400, false, has(klncCategory)},
        {QStringLiteral("Verknüpfung"), 200, 40, -1, false, has(klncObjectname)},
    };
}

bool KLNoteListColumnOffered(int column, TqvKLTreeNotesObject addForObject)
{
    // Names the lists that refuse the column, while KLNoteListColumns names those that show it
    // from the start.
    return !(column == klncContactname && (addForObject == klobjProject || addForObject == klobjTodo));
}

// ---- expansion state

QString KLNoteListExpansionKey(const TNoteRec &rec, const TNoteRec *parent)
{
    switch (rec.Nodetype) {
    case ntnNote: return rec.note_nr;
    case ntnCategory:
        // Category K in group G1 gives "G1|K", and "|K" at the root. The same category thus opens
        // and closes separately in each group.
        return (parent ? parent->groupby : QString()) + u'|' + rec.notecategory_nr;
    default: return rec.groupby;
    }
}

bool KLNoteListExpandsFor(const TNoteRec &rec, const TNoteRec *parent, const QStringList &keys)
{
    const QString key = KLNoteListExpansionKey(rec, parent);
    // A node without a key stays collapsed even if the saved list contains an empty entry.
    return !key.isEmpty() && keys.contains(key);
}

} // namespace kl
