/*
 * Turns the nodes of the notes list into flat print rows and answers what a report needs to lay
 * them out: options, columns, cell texts, group keys and captions. KLNotesPrintRows comes first,
 * since the cell, key and caption functions read only its finished rows and never go back to the
 * nodes. Column numbers tie KLNotesPrintColumns to KLNotesPrintCell, and the grouping passed for
 * the rows should also be the one passed for keys and captions, because it decides the sort order.
 * The functions keep no state between calls.
 */
#include "notereport.h"

#include "kl_sysutils.h"
#include "objectnames.h"
#include "usernames.h"

#include <algorithm>

namespace kl {

namespace {

const QString kNoneKey = QString::fromUtf16(KLNoteNoneKey);

struct FieldWidth {
    const char *field;
    int width;
};
// Maximum lengths in characters, looked up by field name without case. A new text field passed to
// keep() needs an entry here, or it goes through uncut.
constexpr FieldWidth kWidths[] = {
    {"note_nr", 38},      {"subject", 200},           {"text", 200},         {"categoryname", 200},
    {"notecategory_nr", 38}, {"creatorname", 200},    {"contactname", 200},  {"objectname", 200},
    {"client_nr", 38},    {"parent_project_nr", 38},  {"project_nr", 38},    {"todo_nr", 38},
    {"creator_nr", 38},   {"clientname", 200},        {"mainprojectname", 200}, {"projectname", 200},
    {"todosubject", 300},
};

// An unknown field yields width -1, and QString::left returns the whole string for a negative
// length, so a missing entry never empties a value.
QString cut(const QString &value, const char *field)
{
    return value.left(KLNotePrintFieldWidth(QString::fromLatin1(field)));
}

// Positions in both arrOptionalParameter (the label) and arrOptionalParameterValue (the setting).
// KLNotesReportOptions writes them and the two readers below rely on the same numbers.
constexpr int kNewPageParameter = 0;
constexpr int kColorsParameter = 1;

} // namespace

int KLNotePrintFieldWidth(const QString &field)
{
    for (const FieldWidth &w : kWidths)
        if (field.compare(QLatin1String(w.field), Qt::CaseInsensitive) == 0)
            return w.width;
    return -1;
}

std::vector<TKLNotePrintRow> KLNotesPrintRows(const std::vector<TKLNotePrintNode> &nodes, TqvKLTreeNotesGroupBy groupBy,
                                              const QString &filterUserName, bool cutToFieldWidths)
{
    const auto keep = [cutToFieldWidths](const QString &value, const char *field) {
        return cutToFieldWidths ? cut(value, field) : value;
    };
    // The total must be known before the first row is built, because it decides whether the
    // selection counts at all. Selected group nodes are not counted.
    int selectedNotes = 0;
    for (const TKLNotePrintNode &n : nodes)
        if (n.selected && n.rec && n.rec->Nodetype == ntnNote)
            ++selectedNotes;
    std::vector<TKLNotePrintRow> rows;
    for (const TKLNotePrintNode &n : nodes) {
        // Fewer than two selected notes print the whole list: of five notes with one selected,
        // five rows result; with three selected, those three. Nodes without a record and nodes
        // that are no notes drop out in either case.
        if (!n.rec || n.rec->Nodetype != ntnNote || (selectedNotes >= 2 && !n.selected))
            continue;
        const TNoteRec &r = *n.rec;
        TKLNotePrintRow p;
        // A note at the top level uses its own creator, with the filter's user name standing in
        // for an empty name. Below a parent the parent's values win, number and name each falling
        // back to the note's own when empty.
        if (!n.parent) {
            p.creator_nr = r.creator_nr;
            p.creatorname = r.creatorname.isEmpty() && !filterUserName.isEmpty() ? filterUserName : r.creatorname;
        } else {
            p.creator_nr = n.parent->creator_nr.isEmpty() ? r.creator_nr : n.parent->creator_nr;
            p.creatorname = n.parent->creatorname.isEmpty() ? r.creatorname : n.parent->creatorname;
        }
        p.creator_nr = keep(p.creator_nr, "creator_nr");
        p.creatorname = keep(p.creatorname, "creatorname");
        p.note_nr = keep(r.note_nr, "note_nr");
        p.subject = keep(r.subject, "subject");
        p.text = keep(r.text, "text");
        p.notecategory_nr = keep(r.notecategory_nr, "notecategory_nr");
        p.categoryname = keep(r.categoryname, "categoryname");
        p.categorycolor = r.categorycolor;
        p.contactname = keep(r.contactname, "contactname");
        p.objectname = keep(r.objectname, "objectname");
        p.client_nr = keep(r.client_nr, "client_nr");
        p.project_nr = keep(r.project_nr, "project_nr");
        p.parent_project_nr = keep(r.parent_project_nr, "parent_project_nr");
        p.todo_nr = keep(r.todo_nr, "todo_nr");
        p.clientname = keep(r.clientname, "clientname");
        p.projectname = keep(r.projectname, "projectname");
        // Compared before any cutting, so two long names differing only at the end still count as
        // different. When equal, the field stays empty and the project caption does not name the
        // same project twice.
        if (r.mainprojectname != r.projectname)
            p.mainprojectname = keep(r.mainprojectname, "mainprojectname");
        p.todosubject = keep(r.todosubject, "todosubject");
        p.client_color = r.client_color;
        p.project_color = r.project_color;
        p.color = r.nodecolor;
        p.date_created = r.date_created;
        rows.push_back(p);
    }
    // in creation order; by day the days ascending, each keeping the list's
    // order (its categories one after the other)
    if (groupBy == klgbnNone)
        std::stable_sort(rows.begin(), rows.end(), [](const TKLNotePrintRow &a, const TKLNotePrintRow &b) {
            // Stable, so notes with the same time stamp keep the order of the nodes.
            return double(a.date_created) < double(b.date_created);
        });
    else if (groupBy == klgbnDate)
        std::stable_sort(rows.begin(), rows.end(), [](const TKLNotePrintRow &a, const TKLNotePrintRow &b) {
            // DateOf drops the time: notes of 09:00 and 17:00 on one day compare equal and stay in
            // node order.
            return double(DateOf(a.date_created)) < double(DateOf(b.date_created));
        });
    // For the other groupings the rows are still in the order of the nodes.
    return rows;
}

TKLReportOptions KLNotesReportOptions(const QString &printTemplate, bool grouped)
{
    TKLReportOptions o;
    o.Initialize();
    o.reporttitle = QStringLiteral("Notizen");
    o.templatename = printTemplate;
    o.showheader = true;
    o.canchangefontsize = true;
    // An empty label marks the choice as not offered, which KLNotesNewPagePerGroup checks.
    o.arrOptionalParameter[kNewPageParameter] = grouped ? QStringLiteral("Neue Seite pro Gruppe anfangen") : QString();
    o.arrOptionalParameterValue[kNewPageParameter] = false;
    o.arrOptionalParameter[kColorsParameter] = QStringLiteral("Kunden-/Projektfarben drucken");
    o.arrOptionalParameterValue[kColorsParameter] = true;
    return o;
}

// The label is tested as well as the value, so a setting of true has no effect in an ungrouped
// print.
bool KLNotesNewPagePerGroup(const TKLReportOptions &o)
{
    return !o.arrOptionalParameter[kNewPageParameter].isEmpty() && o.arrOptionalParameterValue[kNewPageParameter].toBool();
}

bool KLNotesPrintColors(const TKLReportOptions &o) { return o.arrOptionalParameterValue[kColorsParameter].toBool(); }

// Keeps the order given. The continue statements inside the switch move on to the next column, so
// the category (when it already forms groups), the note text and unknown numbers get no column.
QList<TKLNotePrintColumn> KLNotesPrintColumns(const QList<int> &visibleInOrder, bool groupByCategory)
{
    QList<TKLNotePrintColumn> out;
    for (int column : visibleInOrder) {
        TKLNotePrintColumn c;
        c.column = column;
        switch (column) {
        case klncDate: c.caption = QStringLiteral("Datum"); c.widthCm = 2.5; break;
        case klncSubject:
            c.caption = QStringLiteral("Betreff");
            c.widthCm = 5.5;
            c.mainText = true;
            c.name = QStringLiteral("memSubject");
            break;
        case klncCreator: c.caption = QStringLiteral("Ersteller"); c.widthCm = 3.0; break;
        case klncContactname: c.caption = QStringLiteral("Gesprächspartner"); c.widthCm = 4.0; break;
        case klncCategory:
            if (groupByCategory)
                continue;
            c.caption = QStringLiteral("Kategorie");
            c.widthCm = 4.0;
            c.name = QStringLiteral("memCategory");
            c.categoryMark = true;
            break;
        case klncObjectname: c.caption = QStringLiteral("Verknüpfung"); c.widthCm = 6.0; break;
        default: continue;
        }
        // Numbered by column, not by position: the date is memCol0 and the object name memCol6
        // wherever they stand.
        if (c.name.isEmpty())
            c.name = QStringLiteral("memCol%1").arg(column);
        out << c;
    }
    return out;
}

QString KLNotesPrintCell(const TKLNotePrintRow &row, int column)
{
    switch (column) {
    // An unset date is 0 and prints as an empty cell instead of a day.
    case klncDate: return row.date_created > 0 ? DateToStr(row.date_created) : QString();
    case klncSubject: return row.subject;
    case klncCreator: return row.creatorname;
    case klncContactname: return row.contactname;
    case klncCategory: return row.categoryname;
    case klncObjectname: return row.objectname;
    case klncText: return row.text;
    default: return {};
    }
}

// Rows of one group must give the same text. Without grouping it is a constant, so all rows fall
// together; GUIDs are uppercased so that spelling does not split a group.
QString KLNotesPrintGroupKey(const TKLNotePrintRow &row, TqvKLTreeNotesGroupBy groupBy)
{
    switch (groupBy) {
    case klgbnNone: return QStringLiteral("1=1");
    case klgbnCreator: return row.creatorname;
    case klgbnContactname: return row.contactname;
    case klgbnDate: return QString::number(qint64(DateOf(row.date_created)));
    case klgbnClient: return row.client_nr.toUpper();
    case klgbnProject: return row.project_nr.toUpper();
    case klgbnTodo: return row.todo_nr.toUpper();
    case klgbnMonth: {
        const QDate d = row.date_created.toQDateTime().date();
        // The year is part of the number: March 2024 gives 202403, March 2023 gives 202303.
        return QString::number(d.year() * 100 + d.month());
    }
    }
    return {};
}

QString KLNotesPrintGroupCaption(const TKLNotePrintRow &row, TqvKLTreeNotesGroupBy groupBy,
                                 const TKLNotePrintContext &context)
{
    switch (groupBy) {
    case klgbnNone: return {};
    case klgbnCreator:
        // Tested before the anonymous name, so notes without a creator keep this caption in either
        // mode.
        if (row.creator_nr.compare(kNoneKey, Qt::CaseInsensitive) == 0)
            return QStringLiteral("< ohne Mitarbeiter >");
        return context.anonymousUsers ? KLGetAnonymousUsername(QStringLiteral("Mitarbeiter"), -1) : row.creatorname;
    case klgbnContactname:
        return row.contactname.isEmpty() ? QStringLiteral("< Ohne Gesprächspartner >") : row.contactname;
    case klgbnDate: return DateToStr(row.date_created);
    case klgbnClient: return row.clientname.isEmpty() ? QStringLiteral("< ohne Kunde >") : KLBuildClientname(row.clientname, 0);
    case klgbnProject:
        if (row.projectname.isEmpty())
            return QStringLiteral("< Ohne Projekt >");
        // Client and main project are passed empty when the context already carries the same name,
        // leaving only what differs from it.
        return KLBuildProjectname(row.clientname == context.clientName ? QString() : row.clientname,
                                  row.mainprojectname == context.projectText ? QString() : row.mainprojectname,
                                  row.projectname, QString(), 0, QString());
    case klgbnTodo: return row.todosubject.isEmpty() ? QStringLiteral("< Ohne Aufgabe >") : row.todosubject;
    case klgbnMonth: return FormatDateTime(QStringLiteral("mmmm yyyy"), row.date_created);
    }
    return {};
}

// Decided by the key, not by an empty name, since the none category may carry a name of its own.
QString KLNotesPrintCategoryCaption(const TKLNotePrintRow &row)
{
    return row.notecategory_nr.compare(kNoneKey, Qt::CaseInsensitive) == 0 ? QStringLiteral("< ohne Kategorie >")
                                                                            : row.categoryname;
}

} // namespace kl
