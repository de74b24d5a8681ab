// The printed document list's options, columns, cells and group captions.
#include "documentreport.h"

#include "enumcaptions.h"
#include "guidkeys.h"
#include "kladquery.h"
#include "kl_sysutils.h"
#include "objectnames.h"
#include "usernames.h"

namespace kl {

// Landscape goes with the widths in KLDocumentsPrintColumns: title and file name alone take 17 cm.
TKLReportOptions KLDocumentsReportOptions(const QString &printTemplate)
{
    TKLReportOptions o;
    o.Initialize();
    o.reporttitle = QStringLiteral("Dokumentenliste");
    o.templatename = printTemplate;
    o.showheader = true;
    o.orientation = poLandscape;
    o.canchangefontsize = true;
    return o;
}

// The numbers are header indexes (vtc...), not set members (kld...), and their order is the print
// order. Title, client and file size (0, 8, 6) grouped by client give the title alone: the client
// is in the group caption and the size is never printed.
QList<TKLDocumentListPrintColumn> KLDocumentsPrintColumns(const QList<int> &visibleInOrder,
                                                      TqvKLTreeDocumentsGroupBy groupBy, bool hasLinkColumns)
{
    QList<TKLDocumentListPrintColumn> out;
    for (int column : visibleInOrder) {
        TKLDocumentListPrintColumn c;
        c.column = column;
        switch (column) {
        case documentcolumns::vtcTitle: c.caption = QStringLiteral("Bezeichnung"); c.widthCm = 7.5; c.mainText = true; break;
        case documentcolumns::vtcDocumentNumber: c.caption = QStringLiteral("Dok.Nr."); c.widthCm = 2.0; c.alignRight = true; break;
        case documentcolumns::vtcFilename: c.caption = QStringLiteral("Dateiname"); c.widthCm = 9.5; break;
        case documentcolumns::vtcFiledate: c.caption = QStringLiteral("Letzte Änderung"); c.widthCm = 3.0; break;
        case documentcolumns::vtcDateCreated: c.caption = QStringLiteral("Erstellt"); c.widthCm = 2.4; break;
        case documentcolumns::vtcClientname:
            // `continue` goes on with the next column of the loop and skips the append below,
            // while `break` leads to it. Client, project and task are left out when the list is
            // grouped by them or has no link columns; creator and security level stay even when
            // grouped by.
            if (groupBy == klgbdClient || !hasLinkColumns)
                continue;
            c.caption = QStringLiteral("Kunde");
            c.widthCm = 3.0;
            break;
        case documentcolumns::vtcProjectname:
            if (groupBy == klgbdProject || !hasLinkColumns)
                continue;
            c.caption = QStringLiteral("Projekt");
            c.widthCm = 3.0;
            break;
        case documentcolumns::vtcTodo:
            if (groupBy == klgbdTodo || !hasLinkColumns)
                continue;
            c.caption = QStringLiteral("Aufgabe");
            c.widthCm = 8.0;
            break;
        case documentcolumns::vtcCreator: c.caption = QStringLiteral("Ersteller"); c.widthCm = 2.2; break;
        case documentcolumns::vtcSecuritylevel: c.caption = QStringLiteral("Sicherheitsst."); c.widthCm = 2.3; break;
        case documentcolumns::vtcDocumenttype: c.caption = QStringLiteral("Typ"); c.widthCm = 3.0; break;
        default: continue; // state, size, category and comment
        }
        out << c;
    }
    return out;
}

// Each column KLDocumentsPrintColumns lets through has a case here, so a column added there needs
// one here too, or its cells stay empty.
QString KLDocumentsPrintCell(const TKLDocumentListRow &row, int column)
{
    const TDocumentRec &r = row.rec;
    switch (column) {
    case documentcolumns::vtcTitle: return r.title;
    // A document without a number prints an empty cell instead of 0.
    case documentcolumns::vtcDocumentNumber: return r.documentnumber > 0 ? QString::number(r.documentnumber) : QString();
    case documentcolumns::vtcFilename: return r.filename;
    // 0 stands for no date and must not reach DateToStr, which would print it as a day.
    case documentcolumns::vtcFiledate: return r.LastChange != 0 ? DateToStr(r.LastChange) : QString();
    case documentcolumns::vtcDateCreated: return r.date_created != 0 ? DateToStr(r.date_created) : QString();
    case documentcolumns::vtcClientname: return r.clientname;
    case documentcolumns::vtcProjectname: return r.projectname;
    case documentcolumns::vtcTodo: return r.todosubject;
    case documentcolumns::vtcCreator:
        return KLBuildUsername(row.firstname, row.lastname, row.user_title, row.nickname, 0, r.creator_nr, true, false)
            .trimmed();
    // as the list shows it: "keine" for no level rather than an empty cell
    case documentcolumns::vtcSecuritylevel: return KLGetSecuritytext(r.Securitylevel, false);
    case documentcolumns::vtcDocumenttype: return KLGetDocumenttypetext(r.documenttype);
    default: return QString();
    }
}

// The key, not the caption, tells groups apart: two clients of the same name stay separate, and
// upper case keeps one GUID in two spellings together. The security level is its own key, such as
// "2".
QString KLDocumentsPrintGroupKey(const TKLDocumentListRow &row, TqvKLTreeDocumentsGroupBy groupBy)
{
    const TDocumentRec &r = row.rec;
    switch (groupBy) {
    case klgbdNone: return QString();
    case klgbdClient: return KLGuidKeyUpper(r.client_Nr);
    case klgbdSecuritylevel: return QString::number(r.Securitylevel);
    case klgbdProject: return KLGuidKeyUpper(r.project_nr);
    case klgbdTodo: return KLGuidKeyUpper(r.todo_nr);
    case klgbdCreator: return KLGuidKeyUpper(r.creator_nr);
    }
    // Reached only by a value outside the enumeration, as each member returns above.
    return QString();
}

// Cases must match those of KLDocumentsPrintGroupKey, so that each key has a caption of its own
// kind. The text comes from the one row passed in, which stands for its whole group.
QString KLDocumentsPrintGroupCaption(const TKLDocumentListRow &row, TqvKLTreeDocumentsGroupBy groupBy,
                                     const TKLDocumentListPrintContext &context)
{
    const TDocumentRec &r = row.rec;
    switch (groupBy) {
    case klgbdNone: return QString();
    case klgbdClient:
        return IsGUIDEmpty(r.client_Nr) ? QStringLiteral("< ohne Kunde >") : KLBuildClientname(r.clientname, row.clientid);
    case klgbdSecuritylevel: return KLGetSecuritytext(r.Securitylevel, false);
    case klgbdProject:
        if (IsGUIDEmpty(r.project_nr))
            return QStringLiteral("< ohne Projekt >");
        // Names the context already gives are left out: with "Meier" as the context's client, a
        // project of Meier is captioned without the client, one of another client with it. The
        // main project is compared in the same way.
        return KLBuildProjectname(r.clientname == context.clientName ? QString() : r.clientname,
                                  r.mainprojectname == context.projectText ? QString() : r.mainprojectname,
                                  r.projectname, QString(), 0, QString());
    // The task is judged by its number, not by its key as client and project are. The subject is
    // cut to 120 characters.
    case klgbdTodo: return row.todonumber == 0 ? QStringLiteral("< ohne Aufgabe >") : r.todosubject.left(120);
    case klgbdCreator:
        if (IsGUIDEmpty(r.creator_nr))
            return QStringLiteral("< ohne Mitarbeiter >");
        // Tested after the empty key, so documents without a creator keep their own caption.
        // Nothing of the row goes into the anonymous name, while the group keys still differ by
        // creator.
        if (context.anonymousUsers)
            return KLGetAnonymousUsername(QStringLiteral("Mitarbeiter"), -1);
        return KLBuildUsername(row.firstname, row.lastname, row.user_title, row.nickname, 0, r.creator_nr, false, false)
            .trimmed();
    }
    return QString();
}

// The text is dropped only when both hold, no header and grouping by project; with a header it
// comes back unchanged whatever the grouping.
QString KLDocumentsHeaderProjectText(const QString &projectText, bool showHeader, TqvKLTreeDocumentsGroupBy groupBy)
{
    return !showHeader && groupBy == klgbdProject ? QString() : projectText;
}

// A project master wins over a client master: the client is then read from the project and
// MasterClient_Nr is ignored, so the two texts cannot contradict each other.
TKLDocumentsPrintHeader KLDocumentsPrintHeaderTexts(const TKLDocumentListFilter &filter)
{
    TKLDocumentsPrintHeader t;
    if (KLDocumentKeySet(filter.MasterProject_Nr)) {
        t.projectText = KLGetProjectname(filter.MasterProject_Nr, false, true);
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
            QStringLiteral("select c.client_nr from clients c, projects p where p.project_nr = :project and "
                           "c.client_nr = p.client_nr"),
            {{QStringLiteral("project"), filter.MasterProject_Nr}}, false);
        q->First();
        // A project that has no row or no matching client leaves the key empty, and the client
        // texts below stay empty too.
        if (!q->Eof())
            t.client_nr = q->Fields(0).AsString();
    } else if (KLDocumentKeySet(filter.MasterClient_Nr)) {
        t.client_nr = filter.MasterClient_Nr;
    }
    // Tested again because the key may come from the project, where it can be the none key; that
    // one gets no client text.
    if (KLDocumentKeySet(t.client_nr)) {
        t.clientText = KLGetClientname(t.client_nr, true);
        t.clientName = KLGetClientname(t.client_nr, false);
    }
    // Independent of the masters, so the creator's name appears with a project, with a client or
    // with neither.
    if (KLDocumentKeySet(filter.FilterCreator_Nr))
        t.creatorText = KLGetUsername(filter.FilterCreator_Nr);
    return t;
}

} // namespace kl
