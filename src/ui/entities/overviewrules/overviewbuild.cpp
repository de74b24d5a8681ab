/*
 * Turns the data of one client or one project into a single HTML overview page.
 * HtmlOverviewBuildPage wraps what HtmlOverviewBody returns, and that sets up a TOverviewBuild,
 * asks it for a usable key and then collects its sections. A section method tests its
 * configuration switch first, then the rights and module flags it needs, and returns markup or an
 * empty string. The list sections pass through openList, which adds condition, order and
 * visibility filter, and writeList, which writes up to five rows and calls back for cells and
 * footer. The sections share the keys and flags read in the constructor, and mainContact must run
 * before companyAddress, which reads the key it leaves.
 */
#include "overviewbuild.h"

#include "businessterms.h"
#include "contacttexts.h"
#include "currencies.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "objectnames.h"
#include "overviewmarkup.h"
#include "rights.h"
#include "sqlbuilders.h"
#include "states.h"
#include "sysconfiguration.h"
#include "textformat.h"
#include "timetexts.h"
#include "tokens.h"
#include "userfieldcaptions.h"
#include "usernames.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

#include <functional>

namespace kl {

// Switches on all ten sections, but a switch is just the first test: a section still checks its
// rights and modules when the page is built. project_nr is not set here, so a caller that wants a
// project page sets it on the result. A section switch added to the configuration has to be added
// here too.
TKLConfigClientOverview KLOverviewAllSections(TqvKLVisibilityMode mode)
{
    TKLConfigClientOverview c;
    c.Visibilitymode = mode;
    c.ShowProjectInfo = c.ShowAddress = c.ShowRelationstate = c.ShowUserFields = true;
    c.ShowCalls = c.ShowNotes = c.ShowProjects = c.ShowTodos = c.ShowQuotes = c.ShowInvoices = true;
    return c;
}

// Used by calls() for its visibility filter. The strings fill TKLOverviewAreaRights by position,
// so their order matters: swapping two lines still compiles but makes the filter test the wrong
// right.
TKLOverviewAreaRights KLOverviewCallRights()
{
    return {QStringLiteral("{CC7D0B42-0EA0-404D-8ECD-3D4CEE4843AC}"),
            QStringLiteral("{07CE1A3E-E3B1-4B6D-88E6-5C05071570AE}"),
            QStringLiteral("{7DAD3B6F-5359-452B-9E36-C3AB169A52F9}"),
            QStringLiteral("{85EF403D-D74A-43E4-B1D2-65C6C5208531}"),
            QStringLiteral("{ABF20CF3-AD48-4CFF-9585-23F3745B8ECE}")};
}

// Despite the general name, notesOnClient() is the section that uses this set: it decides whose
// notes on the client are listed. As in the other sets, the strings are matched by position.
TKLOverviewAreaRights KLOverviewClientRights()
{
    return {QStringLiteral("{7295AB51-6E7F-4475-9530-99D830C8A10F}"),
            QStringLiteral("{D623E27E-5BA6-47FD-9F90-BAB956B26858}"),
            QStringLiteral("{F58285A4-BA16-475F-AB83-10CE1E652536}"),
            QStringLiteral("{3C6B063F-DBB3-47B4-A92A-21BCD1980743}"),
            QStringLiteral("{708CF960-F7DD-45EF-BD7F-861090A912F0}")};
}

// The set for the notes on projects, used by notesOnProjects(). Notes kept directly on the client
// go by KLOverviewClientRights instead, so a change to note visibility usually concerns both
// functions.
TKLOverviewAreaRights KLOverviewNoteRights()
{
    return {QStringLiteral("{30B35779-E7FF-4E6E-AE42-F893521E2511}"),
            QStringLiteral("{0905586A-E968-49CE-96F7-BD97DC6E3C44}"),
            QStringLiteral("{C98899B0-FE74-486D-865A-23335F62A311}"),
            QStringLiteral("{9A3B3767-D8EA-4B72-9D47-6BD4C9EF18BE}"),
            QStringLiteral("{D9970138-EB61-4684-88FF-DB4A877A4411}")};
}

TKLOverviewAreaRights KLOverviewTodoRights()
{
    return {QStringLiteral("{FF458781-83B3-48EB-9E93-B6057BE6A808}"),
            QStringLiteral("{BAFA82ED-4258-4C37-98C3-DB6AE3ED77B3}"),
            QStringLiteral("{CF9D0FC8-2AB6-40F1-806D-2EE29AF2C02D}"),
            QStringLiteral("{6EF89218-D098-47B6-8271-E4C0ADCC9F53}"),
            QStringLiteral("{95DEC90E-D490-43FF-885A-68C0E677E6B4}")};
}

// Shared by three sections: projects() uses it directly, quotes() and invoices() through
// openCommercial(). A change here therefore alters which quotes and invoices are listed as well.
TKLOverviewAreaRights KLOverviewProjectRights()
{
    return {QStringLiteral("{A7668ECE-1613-4022-9A9C-0018AC108697}"),
            QStringLiteral("{725BEECE-DEFB-46E0-B765-1A60898389C9}"),
            QStringLiteral("{B7D5D86C-64EE-495B-B3C9-06225AC2C998}"),
            QStringLiteral("{3C702241-D40E-49C0-808C-06E535AC7110}"),
            QStringLiteral("{B3F945EF-B288-410B-97D6-41E850E7185B}")};
}

namespace {

// The rows a list shows. The list statements ask for one more with {LIMIT(6)}, and that sixth row
// is how writeList knows that further records exist. Change both together: with 8 here and 6 in
// the statements a list would stop at six rows and its note about further entries would not
// appear.
constexpr int kRowLimit = 5;

// The right constants are zero-terminated char16_t strings, and this converts them for KLHasRight,
// so the section tests stay short.
bool has(const char16_t *right) { return KLHasRight(QString::fromUtf16(right)); }

// A value of the current row as page text.
QString esc(TKLADQuery &q, const QString &column)
{
    // A column the statement does not deliver reads as empty text instead of failing, so a
    // misspelt column name shows up as an empty cell and not as an error.
    const TKLField *f = q.FindField(column);
    return f ? f->AsString().toHtmlEscaped() : QString();
}
// The unescaped value, for keys that go into further queries and for name parts that a builder
// function joins. Whatever is made from it must be escaped once before it enters the page.
// Escaping twice would spoil it: a client "A&B" would then be shown as "A&amp;B".
QString raw(TKLADQuery &q, const QString &column)
{
    const TKLField *f = q.FindField(column);
    return f ? f->AsString() : QString();
}
// A missing column and a null both become 0, so callers cannot tell "not set" from a stored zero.
// The sums rely on this: a row without a value adds nothing.
int integer(TKLADQuery &q, const QString &column)
{
    const TKLField *f = q.FindField(column);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}
// Returns 0 for a missing column or a null. The date texts below treat 0 as "no date" and give an
// empty string, so an unset date leaves its cell blank instead of showing the first day of the
// calendar.
TDateTime dateTime(TKLADQuery &q, const QString &column)
{
    const TKLField *f = q.FindField(column);
    return f && !f->IsNull() ? f->AsDateTime() : TDateTime(0);
}
// Null counts as an amount of 0, which keeps the running sums of quotes() and invoices() defined
// for records without a total.
Currency amount(TKLADQuery &q, const QString &column)
{
    const TKLField *f = q.FindField(column);
    return f && !f->IsNull() ? f->AsCurrency() : Currency(0);
}
// The text of a date-time column (empty for none); a date without time shows no time.
QString dateTimeText(TDateTime value) { return double(value) == 0 ? QString() : DateTimeToStr(value); }
// The day alone, for columns such as "Geändert" where the time would only widen the table. Like
// dateTimeText it returns plain text that the caller has to escape.
QString dateText(TDateTime value) { return double(value) == 0 ? QString() : DateToStr(value); }
// Already escaped, in contrast to the date texts, as is the result of minutes() below. Do not
// escape either a second time at the place of use.
QString money(Currency value) { return FormatCurrencyLCID(0, 2, true, value).toHtmlEscaped(); }
QString minutes(int value) { return KLMinutesToTimeString(value).toHtmlEscaped(); }

// The common way to the database for the lookups and lists here. The count in calls() goes past it
// because it passes false where this passes true, so that a failure there stays silent.
std::unique_ptr<TKLADQuery> open(const QString &sql, const TKLBoundValues &params)
{
    return KLDBOpenSQLParams(sql, params, true);
}

// The first column of the first row; empty when there is none.
QString firstValue(const QString &sql, const TKLBoundValues &params)
{
    // No row, no column and a null value all end in the same empty string. Callers take that as
    // "nothing to show". When several rows match, the first one delivered wins, as the statements
    // given here carry no order.
    const auto q = open(sql, params);
    if (q->IsEmpty() || q->FieldCount() == 0 || q->Fields(0).IsNull())
        return QString();
    return q->Fields(0).AsString();
}

// One list section in the common form; `cells` writes a row's cells and
// may add to the section's sums, `footer` follows the rows.
struct TListSection {
    // The heading text without a number; writeList appends the count of rows shown, so "Letzte
    // Anrufe" with three rows becomes "Letzte Anrufe (3)".
    QString caption;
    QString colgroup;
    // The number of header cells has to agree with the colgroup, with the cells the callback
    // writes and with the footer. Nothing checks this: a column added in one place and not in the
    // others shifts the table.
    QString header;
    // Opens the row but does not close it: the callback adds the cells and writeList writes the
    // closing tag.
    QString rowTemplate; // with %1 for the class of odd rows
    QString more;
    std::function<QString(TKLADQuery &)> cells;
    // May be left unset, as the calls and notes do; writeList tests it before the call. It takes
    // no arguments and works from the sums that the cells callback has collected in variables of
    // the section method.
    std::function<QString()> footer;
};

QString writeList(TKLADQuery &q, const TListSection &s)
{
    // An empty result gives no heading and no table, so body() can tell from the joined text
    // whether any section had something to show.
    if (q.IsEmpty())
        return QString();
    // The heading is written before the rows, so its count is worked out in advance with the same
    // limit as the loop. With six records fetched it says (5), the number of rows that follow and
    // not the number in the database.
    const int shown = std::min(kRowLimit, q.RecordCount());
    QString out = QStringLiteral("<section>")
                  + HtmlOverviewHeading(s.caption + QStringLiteral(" (%1)").arg(shown), false)
                  + QStringLiteral("<table width=\"100%\">") + s.colgroup + s.header;
    int written = 0;
    // Stops at the limit even though a sixth row may be there. That row is not given to the cells
    // callback, so it does not enter the sums: six projects of 60 estimated minutes each give a
    // footer of 300 minutes, not 360.
    for (q.First(); !q.Eof() && written < kRowLimit; q.Next(), ++written) {
        // The template is copied first because replace changes the string it works on and the
        // section is const. Counting from 0, rows 1 and 3 get the class, so the second and fourth
        // visible rows are shaded.
        out += QString(s.rowTemplate).replace(QStringLiteral("%1"),
                                              written % 2 == 1 ? QStringLiteral(" class=\"alt\"") : QString());
        out += s.cells(q);
        out += QStringLiteral("</tr>");
    }
    // Has to come after the loop, since the callback above is what fills the sums the footer
    // prints.
    if (s.footer)
        out += s.footer();
    out += QStringLiteral("</table>");
    // After the loop written is at most 5. Six records give 6 > 5 and the note about further
    // entries; exactly five give none.
    if (q.RecordCount() > written)
        out += HtmlOverviewGreyNote(s.more);
    return out + QStringLiteral("</section>");
}

// Builds one page. The sections are methods with one contract: return complete markup, or an empty
// string when switched off, not permitted or without data, so that body() can join them without
// looking inside. A new section needs a switch in the configuration, a method that keeps this
// contract and a line in body().
class TOverviewBuild {
public:
    TOverviewBuild(const QString &clientNr, const TKLConfigClientOverview &config)
        : c(config), facts(KLOverviewVisibilityFactsNow())
    {
        // Text that is not shaped like a key is dropped here, and every section then sees an empty
        // key. The sections can therefore bind client and project without testing their form
        // again.
        client = KLIsGuidKeyText(clientNr.trimmed()) ? clientNr.trimmed() : QString();
        project = KLIsGuidKeyText(config.project_nr.trimmed()) ? config.project_nr.trimmed() : QString();
        // Decided by whether a project was asked for, not by whether its key is usable. With a
        // malformed project_nr and a valid client the page stays a project page: project is empty,
        // the sections return nothing and the text about no entries for the project appears. It
        // does not turn into the client's page.
        projectPage = !config.project_nr.trimmed().isEmpty();
        // Without a system configuration the flags keep their initial false, so calls, notes,
        // tasks, quotes and invoices are left out and projects() does not join the assignments.
        if (const TSysConfiguration *s = KLSysConfiguration()) {
            sys.ModuleActiveCTI = s->ModuleActiveCTI;
            sys.ModuleActiveNotes = s->ModuleActiveNotes;
            sys.ModuleActiveTodo = s->ModuleActiveTodo;
            sys.ModuleActiveInvoice = s->ModuleActiveInvoice;
            sys.UseProjectAssignments = s->UseProjectAssignments;
        }
        durations = has(overviewright::DurationsVisible);
    }

    // True with either key. It has to be asked before body(), which for two empty keys would still
    // return a text, namely the heading that nothing was found.
    bool anything() const { return !client.isEmpty() || !project.isEmpty(); }

    // Joins the sections in the order in which they appear on the page. The client page starts
    // with contact, company address and relation, the project page with the project's data and its
    // contact; from the user fields on the two share the same methods, which pick their condition
    // by projectPage.
    QString body()
    {
        QString out;
        if (!projectPage) {
            // Must stay ahead of companyAddress(): the last argument makes mainContact keep the
            // contact's key, and companyAddress compares with it so that the same contact is not
            // printed twice.
            out += mainContact(QStringLiteral("select maincontact_nr from clients where client_nr = :ovkey "), client,
                               QStringLiteral("Ansprechpartner"), true);
            out += companyAddress();
            out += relationState();
        } else {
            out += projectData();
            // The project page passes false, as it has no company address that would need the key
            // for comparison.
            out += mainContact(QStringLiteral("select maincontact_nr from projects where project_nr = :ovkey "),
                               project, QStringLiteral("Ansprechpartner für Projekt"), false);
        }
        out += userFields();
        out += calls();
        // Notes kept directly on the client belong to the client page; a project page goes on with
        // the notes of its projects.
        if (!projectPage)
            out += notesOnClient();
        out += notesOnProjects();
        out += projects();
        out += todos();
        out += quotes();
        out += invoices();
        // Reached when all sections came back empty, whether for lack of data, rights or switches.
        // The page then says so instead of staying blank, and the result of body() is not empty.
        if (out.isEmpty())
            out = HtmlOverviewHeading(projectPage ? QStringLiteral("Keine Einträge für das Projekt gefunden.")
                                                  : QStringLiteral("Keine Einträge für den Kunden gefunden."),
                                      false);
        return out;
    }

private:
    // A reference, not a copy: the configuration has to live as long as this object.
    // HtmlOverviewBody meets this by keeping the builder on its stack while the caller's
    // configuration exists.
    const TKLConfigClientOverview &c;
    TKLOverviewVisibilityFacts facts;
    // Copies of the module flags, so that the sections need no test for a missing configuration.
    // False means the section is left out.
    struct {
        bool ModuleActiveCTI = false, ModuleActiveNotes = false, ModuleActiveTodo = false,
             ModuleActiveInvoice = false, UseProjectAssignments = false;
    } sys;
    QString client, project;
    bool projectPage = false;
    bool durations = false;
    // Written by mainContact and read by companyAddress, the one piece of state that passes from
    // section to section. It stays empty on a project page and when the client has no main
    // contact.
    QString mainContactKey;

    // The page's key (client or project) as the one value of a lookup.
    QString pageKey() const { return projectPage ? project : client; }

    // The section's statement: page condition, order, visibility.
    std::unique_ptr<TKLADQuery> openList(const QString &select, const QString &condition, TKLBoundValues params,
                                         const QString &order, const QString &userAlias, const QString &ownerColumn,
                                         const TKLOverviewAreaRights &rights)
    {
        // Starts from a select that already has its own where clause, so the page condition is
        // added to it and not written as a new one. params is this call's own copy; the same copy
        // goes to the filter and then to the open, so that statement and values stay together. The
        // filter receives the statement after condition and order are in place.
        QString sql = KLDBAddWhereCondition(select, condition);
        sql = KLDBSetOrderBy(sql, order);
        sql = AddOverviewVisibilityFilter(sql, userAlias, ownerColumn, c.Visibilitymode, rights, QString(), params,
                                          facts);
        return open(sql, params);
    }

    QString contactParagraph(const QString &key, const QString &text) const
    {
        // text is finished markup and is put in as it is, so callers escape its parts first. Both
        // values go into one arg call on purpose: chained calls would search the inserted text
        // again, and an address containing "%2" would be damaged.
        return QStringLiteral("<p><a %1>%2</a></p>")
            .arg(HtmlOverviewLinkAttribute(QStringLiteral("contacts"), key.toHtmlEscaped()), text);
    }

    QString mainContact(const QString &sql, const QString &key, const QString &heading, bool remember)
    {
        if (!c.ShowAddress || key.isEmpty() || !has(overviewright::ProjectsView)
            || !has(overviewright::ContactsView))
            return QString();
        // The lookup statement comes from the caller and must use the parameter name ovkey. The
        // result is trimmed because it is then compared and bound as a key. A record without a
        // main contact gives an empty string, and the section ends at the next test.
        const QString contact = firstValue(sql, {{QStringLiteral("ovkey"), key}}).trimmed();
        if (!IsGUIDSet(contact) || !KLIsGuidKeyText(contact))
            return QString();
        if (remember)
            mainContactKey = contact;
        // Escaped here, before line breaks are appended. From this point text is markup, which is
        // why address, phones and e-mails are escaped one by one as they are added and the whole
        // is not escaped at the end. Without a name the section is dropped, even if an address
        // exists.
        QString text = KLGetContactname(contact, true, true, true, true).toHtmlEscaped();
        if (text.isEmpty())
            return QString();
        const QString address = GetContactAddress(contact, QStringLiteral("; "), false, false);
        if (!address.isEmpty())
            text += QStringLiteral("<br>Anschrift: ") + address.toHtmlEscaped();
        const QString phones = GetContactPhones(contact);
        if (!phones.isEmpty())
            text += QStringLiteral("<br>Telefon: ") + phones.toHtmlEscaped();
        const QString emails = GetContactEmails(contact);
        if (!emails.isEmpty())
            text += QStringLiteral("<br>E-Mail: ") + emails.toHtmlEscaped();
        return HtmlOverviewHeading(heading, true) + contactParagraph(contact, text);
    }

    QString companyAddress()
    {
        if (!c.ShowAddress || client.isEmpty() || !has(overviewright::ClientsView)
            || !has(overviewright::ContactsView))
            return QString();
        // The key is trimmed like the one in mainContact, otherwise padding from the database
        // would make the comparison below miss the same contact.
        const QString contact =
            firstValue(QStringLiteral("select contact_nr from contacts where client_nr = :ovkey and contacttype = 0"),
                       {{QStringLiteral("ovkey"), client}})
                .trimmed();
        // Leaves the address out when this contact was already shown as the main contact. If there
        // is no such contact record, the second test ends the section.
        if (contact == mainContactKey || !KLIsGuidKeyText(contact))
            return QString();
        const QString text = GetContactAddress(contact, QStringLiteral("; "), false, true).toHtmlEscaped();
        if (text.isEmpty())
            return QString();
        return HtmlOverviewHeading(QStringLiteral("Firmenanschrift"), true) + contactParagraph(contact, text);
    }

    QString relationState()
    {
        if (!c.ShowRelationstate || client.isEmpty() || !has(overviewright::ClientsView))
            return QString();
        // A client whose storniert is set yields no row and so no section.
        const auto q = open(QStringLiteral("select c.client_nr,c.relationstate,c.relationcomment,c.relationstatedate "
                                           " from clients c where  c.client_nr = :ovkey  and c.storniert is null "),
                            {{QStringLiteral("ovkey"), client}});
        if (q->IsEmpty())
            return QString();
        const int state = integer(*q, QStringLiteral("relationstate"));
        const QString comment = esc(*q, QStringLiteral("relationcomment"));
        // Either a state above 0 or a comment is enough. A null state reads as 0: with the comment
        // "Rückruf" the section is shown, with an empty comment it is not.
        if (state <= 0 && comment.isEmpty())
            return QString();
        const QString table = QStringLiteral("clients");
        const QString key = esc(*q, QStringLiteral("client_nr"));
        const TDateTime date = dateTime(*q, QStringLiteral("relationstatedate"));
        // The date cell gets the number behind the date besides its text. An unset date therefore
        // gives an empty text with the value 0.
        return QStringLiteral("<section>") + HtmlOverviewHeading(QStringLiteral("Kundenbeziehung"), true)
               + QStringLiteral("<table width=\"100%\">")
               + QStringLiteral("<colgroup> <col width=\"80\" align=\"left\"> <col width=\"80\" align=\"left\"> "
                                "<col width=\"200\" align=\"left\">  </colgroup>")
               + QStringLiteral("<tr><th>Datum</th><th>Status</th><th>Kommentar</th></tr>") + QStringLiteral("<tr>")
               + HtmlOverviewValueCell(dateTimeText(date).toHtmlEscaped(), table, key, double(date), false, QString())
               + HtmlOverviewCell(KLGetRelationstateText(state).toHtmlEscaped(), table, key, false, QString())
               + HtmlOverviewCell(comment, table, key, false, QString())
               + QStringLiteral("</tr></table></section>");
    }

    QString projectData()
    {
        if (!c.ShowProjectInfo || project.isEmpty() || !has(overviewright::ProjectsView))
            return QString();
        // The project type is joined without an outer join, so a project whose type record is
        // missing returns no row and the whole section is left out, not just the type line.
        const auto q = open(QStringLiteral("select p.*, pt.typename from projects p, projecttypes pt where "
                                           "p.project_nr = :ovkey and pt.projecttype_nr = p.projecttype_nr"),
                            {{QStringLiteral("ovkey"), project}});
        if (q->IsEmpty())
            return QString();
        // Writes one caption and value pair. The value has to arrive escaped, as with esc() or
        // toHtmlEscaped(); it is not escaped again here.
        const auto line = [](const QString &caption, const QString &value) -> QString {
            return QStringLiteral("<b>") + caption + QStringLiteral(":</b>&nbsp;<a>") + value
                   + QStringLiteral("</a><br/>");
        };
        QString out = HtmlOverviewHeading(QStringLiteral("Projektdaten"), false) + QStringLiteral("<p>");
        // Read from the project record and not taken from the client member, so the line names the
        // project's client whatever client number the caller passed.
        const QString clientNr = raw(*q, QStringLiteral("client_nr")).trimmed();
        if (IsGUIDSet(clientNr))
            out += line(KLTranslateBusinessTerms(QStringLiteral("Kunde")),
                        KLGetClientname(clientNr, true).toHtmlEscaped());
        out += line(KLTranslateBusinessTerms(QStringLiteral("Projekt")),
                    KLGetProjectname(project, true, true).toHtmlEscaped());
        const QString type = esc(*q, QStringLiteral("typename"));
        if (!type.isEmpty())
            out += line(QStringLiteral("Projekttyp"), type);
        // Priority 3 gets no line, all other values do. Since a null reads as 0, a project without
        // a priority also gets the line, with the text for 0.
        const int priority = integer(*q, QStringLiteral("priority"));
        if (priority != 3)
            out += line(QStringLiteral("Priorität"), KLGetPrioritytext(priority).toHtmlEscaped());
        const TDateTime start = dateTime(*q, QStringLiteral("startdate"));
        const TDateTime end = dateTime(*q, QStringLiteral("enddate"));
        if (double(start) > 0)
            out += QStringLiteral("<b>Anfang:</b>&nbsp;<a>%1</a>&nbsp;").arg(dateTimeText(start).toHtmlEscaped());
        if (double(end) > 0)
            out += QStringLiteral("/&nbsp;<b>Ende:</b>&nbsp;<a>%1</a>").arg(dateTimeText(end).toHtmlEscaped());
        out += QStringLiteral("</p>");
        const QString comment = esc(*q, QStringLiteral("comment"));
        if (!comment.isEmpty())
            out += QStringLiteral("<p><b>Beschreibung:</b><br><a>%1</a></p>").arg(comment);
        return out;
    }

    // Reads the captions and the ten values separately and pairs them by position: the first
    // caption line belongs to userdefined1, the second to userdefined2. The client page takes
    // captions and values of clients, the project page those of projects; both must come from the
    // same kind, or values would stand under foreign captions.
    QString userFields()
    {
        if (!c.ShowUserFields)
            return QString();
        QString captions;
        std::unique_ptr<TKLADQuery> q;
        if (!projectPage && has(overviewright::ClientsView)) {
            if (client.isEmpty())
                return QString();
            // Fills captions with one caption per line; the text is split further down, after it
            // is known that the record has values.
            KLReadUserfieldsClients(captions);
            q = open(QStringLiteral("select c.client_nr,c.userdefined1,c.userdefined2,c.userdefined3,c.userdefined4,"
                                    "c.userdefined5,c.userdefined6,c.userdefined7,c.userdefined8,c.userdefined9,"
                                    "c.userdefined10 from clients c where  c.client_nr = :ovkey  and c.storniert is "
                                    "null "),
                     {{QStringLiteral("ovkey"), client}});
        } else {
            // a client page without the right has no project: nothing to read
            if (!projectPage || project.isEmpty())
                return QString();
            KLReadUserfieldsProjects(captions);
            q = open(QStringLiteral("select p.project_nr,p.userdefined1,p.userdefined2,p.userdefined3,p.userdefined4,"
                                    "p.userdefined5,p.userdefined6,p.userdefined7,p.userdefined8,p.userdefined9,"
                                    "p.userdefined10 from projects p where  p.project_nr = :ovkey  and p.storniert is "
                                    "null "),
                     {{QStringLiteral("ovkey"), project}});
        }
        if (q->IsEmpty())
            return QString();
        bool any = false;
        // Looks for at least one filled field before any markup is written, so a record without
        // values leaves no empty table behind.
        for (int i = 1; i <= 10; ++i)
            any = any || !raw(*q, QStringLiteral("userdefined%1").arg(i)).isEmpty();
        if (!any)
            return QString();
        QString out = QStringLiteral("<section>") + HtmlOverviewHeading(QStringLiteral("Zusatzfelder"), true)
                      + QStringLiteral("<table width=\"100%\">")
                      + QStringLiteral("<colgroup> <col width=\"150\" align=\"left\"> <col width=\"150\" "
                                       "align=\"left\">  </colgroup>")
                      + QStringLiteral("<tr><th>Feld</th><th>Inhalt</th></tr>");
        // "\r\n" stands first in the pattern so that it counts as one break. As two breaks it
        // would put an empty line between the captions, and the second caption would be paired
        // with userdefined3. Empty lines are kept by split for the same reason: they hold the
        // place of a field without a caption.
        const QStringList lines = captions.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        for (int i = 0; i < lines.size() && i < 10; ++i) {
            const QString caption = lines.at(i);
            // Lines count from 0, columns from 1. With the captions "Farbe", "_intern" and
            // "Größe", the second is skipped for its underscore, and "Größe" still reads
            // userdefined3, because skipping does not move the index.
            const QString value = esc(*q, QStringLiteral("userdefined%1").arg(i + 1));
            if (caption.startsWith(u'_') || value.isEmpty())
                continue;
            out += QStringLiteral("<tr>")
                   + HtmlOverviewCell(RemoveChars(QStringLiteral("_"), caption).toHtmlEscaped(), QString(), QString(),
                                      false, QString())
                   + HtmlOverviewCell(value, QString(), QString(), false, QString()) + QStringLiteral("</tr>");
        }
        return out + QStringLiteral("</table></section>");
    }

    // The page condition of the calls.
    QString callCondition() const
    {
        // Calls are matched by the page's own key alone; on a project page those of its
        // sub-projects are not included.
        return projectPage ? QStringLiteral("cti.project_nr = :ovkey ") : QStringLiteral("cti.client_nr = :ovkey ");
    }

    // Asks twice: a plain count on ctilog first, then the wide joined list if there is something
    // to list. The count knows neither the joins nor the visibility filter, so it can be above 0
    // while the list is empty; writeList then returns nothing and the section is still left out.
    QString calls()
    {
        if (!c.ShowCalls || pageKey().isEmpty() || !sys.ModuleActiveCTI || !has(overviewright::CallsView))
            return QString();
        const TKLBoundValues params{{QStringLiteral("ovkey"), pageKey()}};
        // the count first, silently: a failure counts as no calls
        bool some = false;
        // The guard covers the count alone. An error in the list query further down is not caught
        // in this method and ends the building of the page.
        try {
            const QString count = KLDBAddWhereCondition(
                QStringLiteral("select count(*) from ctilog cti where cti.storniert is null"), callCondition());
            const auto q = KLDBOpenSQLParams(count, params, false);
            some = !q->IsEmpty() && q->FieldCount() > 0 && q->Fields(0).AsInteger() > 0;
        } catch (const std::exception &) {
            some = false;
        }
        if (!some)
            return QString();
        // All tables are joined without outer joins, so a call is listed when its user, client,
        // contact, project and main project records all exist. The select list keeps the names of
        // caller, contact and project apart by aliases such as contact_firstname, which the cells
        // below read by exactly these names.
        const auto q = openList(
            QStringLiteral(
                "select {LIMIT(6)} cti.CTILog_Nr,cti.phonenumber_user,cti.phonenumber,cti.fromtime,cti.tilltime,"
                "cti.duration,cti.lastchange,cti.creator_nr,cti.comment,  u.firstname,u.lastname,u.persnr ,u.title,"
                "u.nickname ,cti.calltype,cti.client_nr,c.clientname,c.clientid,c.color as client_color ,"
                "cti.project_nr,p.projectname,p.projectnumber,p.color as project_color,p.parent_project_nr,"
                "pp.projectname as mainprojectname,pp.projectnumber as mainprojectnumber,cti.contact_nr,"
                "ct.firstname as contact_firstname,ct.name as contact_lastname, ct.salutation as contact_salutation,"
                "ct.title as contact_title,ct.description as contact_description  from ctilog cti, users u, "
                "clients c, contacts ct, projects p, projects pp  where u.user_nr = cti.creator_nr  and "
                "c.client_nr = cti.client_nr  and ct.contact_nr = cti.contact_nr  and p.project_nr = "
                "cti.project_nr  and p.parent_project_nr = pp.project_nr  and cti.storniert is null and "
                "u.storniert is null"),
            callCondition(), params, QStringLiteral("cti.lastchange desc"), QStringLiteral("u"),
            QStringLiteral("cti.creator_nr"), KLOverviewCallRights());
        TListSection s;
        s.caption = QStringLiteral("Letzte Anrufe");
        s.colgroup = QStringLiteral("<colgroup> <col width=\"100\" > <col width=\"80\" > <col width=\"80\" > "
                                    "<col width=\"80\" > <col width=\"80\" > <col width=\"200\" align=\"left\"> "
                                    "<col width=\"200\" align=\"right\"> </colgroup>");
        s.header = KLFormatBusinessTerms(
            QStringLiteral("<tr><th>%s</th><th>%s</th><th>%s</th><th>%s</th><th>%s</th><th>%s</th><th>%s</th></tr>"),
            {QStringLiteral("Datum"), QStringLiteral("Dauer(h)"), QStringLiteral("Typ"), QStringLiteral("Kontakt"),
             QStringLiteral("Mitarbeiter"), QStringLiteral("Kommentar"), QStringLiteral("Projekt")});
        s.rowTemplate = QStringLiteral("<tr%1>");
        s.more = QStringLiteral("Weitere Anrufe vorhanden ...");
        s.cells = [](TKLADQuery &r) -> QString {
            const QString table = QStringLiteral("ctilog");
            // Kept twice on purpose: callNr goes into the lookup below as a bound value, key is
            // the escaped form for the links.
            const QString callNr = raw(r, QStringLiteral("ctilog_nr")).trimmed();
            const QString key = callNr.toHtmlEscaped();
            const auto cell = [&](const QString &text) { return HtmlOverviewCell(text, table, key, false, QString()); };
            const int duration = integer(r, QStringLiteral("duration"));
            // The comment shown comes from the time entry of the call, not from the cti.comment
            // that the list also selects. It costs one more query per shown row, at most five for
            // the section. If several time entries belong to the call, the first one delivered is
            // used.
            QString comment;
            if (KLIsGuidKeyText(callNr))
                comment = firstValue(QStringLiteral("select comment from times where ctilog_nr = :ovcall "),
                                     {{QStringLiteral("ovcall"), callNr}});
            // The seven cells follow the order of the header. The duration cell carries the
            // minutes as a number beside its text, the others text alone.
            return cell(dateTimeText(dateTime(r, QStringLiteral("fromtime"))).toHtmlEscaped())
                   + HtmlOverviewValueCell(minutes(duration), table, key, duration, false, QString())
                   + cell(KLGetCallTypeStringPast(integer(r, QStringLiteral("calltype"))).toHtmlEscaped())
                   + cell(KLBuildContactname(raw(r, QStringLiteral("contact_firstname")),
                                             raw(r, QStringLiteral("contact_lastname")), 0, QString())
                              .toHtmlEscaped())
                   + cell(KLBuildUsername(raw(r, QStringLiteral("firstname")), raw(r, QStringLiteral("lastname")),
                                          raw(r, QStringLiteral("title")), raw(r, QStringLiteral("nickname")),
                                          0, raw(r, QStringLiteral("creator_nr")),
                                          false, false)
                              .toHtmlEscaped())
                   + cell(comment.toHtmlEscaped())
                   + cell(KLBuildProjectname(QString(), raw(r, QStringLiteral("mainprojectname")),
                                             raw(r, QStringLiteral("projectname")), QString(), 0, QString())
                              .toHtmlEscaped());
        };
        return writeList(*q, s);
    }

    QString notesSelect() const
    {
        // Shared by both note lists, which differ in their page condition, visibility rights and
        // columns. It ends inside the where clause, so a condition can be added to it. All joins
        // are inner ones: a note appears when its client, project, project type, category, task
        // and user records exist.
        return QStringLiteral("select {LIMIT(6)} n.note_nr,n.creator_nr,n.lastchange,c.clientid, c.clientname,"
                              "c.client_nr,c.color as client_color, p.projectname,p.parent_project_nr, p.state, "
                              "pp.projectname as mainprojectname, p.color as project_color,pp.projectnumber as "
                              "mainprojectnumber,p.projectnumber, pt.icon, ")
               + KLDBSQLPersonName(QStringLiteral("u.firstname"), QStringLiteral("u.lastname"),
                                   QStringLiteral("u.title"), QStringLiteral("u.nickname"), true)
               + QStringLiteral(
                   " as creatorname ,n.notecategory_nr,nc.categoryname,nc.color as categorycolor ,n.client_nr "
                   ",n.project_nr ,n.todo_nr ,p.projectname ,td.text as todosubject ,n.date_created,n.contactname,"
                   "n.subject,n.Text from notes n, users u, clients c ,notecategory nc ,todo td ,projects p, "
                   "projects pp, projecttypes pt  where n.storniert is null and u.user_nr = n.creator_nr and "
                   "n.client_nr = c.client_nr  and p.project_nr = n.project_nr  and p.parent_project_nr = "
                   "pp.project_nr  and p.projecttype_nr = pt.projecttype_nr  and nc.notecategory_nr = "
                   "n.notecategory_nr  and td.todo_nr = n.todo_nr ");
    }

    static QString creatorName(TKLADQuery &r)
    {
        // Takes leading dots off the name built by the database before it is escaped. Both note
        // lists use it, so creators read the same in each.
        return TrimLeadingChar(raw(r, QStringLiteral("creatorname")), u'.').toHtmlEscaped();
    }

    QString notesOnClient()
    {
        if (!c.ShowNotes || client.isEmpty() || !sys.ModuleActiveNotes || !has(overviewright::NotesView))
            return QString();
        // Requires that the note has neither a project nor a task. This keeps the two note lists
        // apart: a note on a project goes to notesOnProjects(), and one on a task appears in
        // neither list.
        const auto q = openList(notesSelect(),
                                QStringLiteral("n.client_nr = :ovkey and n.project_nr = :emptyguid  and n.todo_nr = "
                                               ":emptyguid"),
                                {{QStringLiteral("ovkey"), client}}, QStringLiteral("n.lastchange desc"),
                                QStringLiteral("u"), QStringLiteral("n.creator_nr"), KLOverviewClientRights());
        TListSection s;
        s.caption = QStringLiteral("Letzte Notizen Kunde");
        s.colgroup = QStringLiteral("<colgroup> <col width=\"80\" align=\"left\"> <col width=\"80\" align=\"left\"> "
                                    "<col width=\"300\" > <col width=\"80\" align=\"right\"> <col width=\"80\" "
                                    "align=\"right\"> </colgroup>");
        s.header = QStringLiteral("<tr><th >Geändert</th><th >Ersteller</th><th >Betreff</th><th "
                                  ">Gesprächspartner</th><th >Kategorie</th></tr>");
        s.rowTemplate = QStringLiteral("<tr%1>");
        s.more = QStringLiteral("Weitere Notizen vorhanden...");
        s.cells = [](TKLADQuery &r) -> QString {
            const QString key = esc(r, QStringLiteral("note_nr"));
            const auto cell = [&](const QString &text) {
                return HtmlOverviewCell(text, QStringLiteral("notes"), key, false, QString());
            };
            return cell(dateText(dateTime(r, QStringLiteral("lastchange"))).toHtmlEscaped()) + cell(creatorName(r))
                   + cell(esc(r, QStringLiteral("subject"))) + cell(esc(r, QStringLiteral("contactname")))
                   + cell(esc(r, QStringLiteral("categoryname")));
        };
        return writeList(*q, s);
    }

    QString notesOnProjects()
    {
        // the notes on projects need the right to see notes, as those on the client do
        if (!c.ShowNotes || pageKey().isEmpty() || !sys.ModuleActiveNotes || !has(overviewright::NotesView))
            return QString();
        // On a client page a note is found through its project, not through its own client number:
        // its project, or that project's main project, must belong to the client and not have
        // storniert set. On a project page the notes of the project itself and of its direct
        // sub-projects count. The key is used in two places under two names, so both have to be
        // bound below.
        const QString condition =
            projectPage ? QStringLiteral("(p.parent_project_nr = :ovkey or p.project_nr = :ovkey2)   and n.todo_nr = "
                                         ":emptyguid")
                        : QStringLiteral("n.todo_nr = :emptyguid and (p.parent_project_nr in (select project_nr from "
                                         "projects where client_nr = :ovkey and storniert is null) or p.project_nr in "
                                         "(select project_nr from projects where client_nr = :ovkey2 and storniert is "
                                         "null))");
        const auto q = openList(notesSelect(), condition,
                                {{QStringLiteral("ovkey"), pageKey()}, {QStringLiteral("ovkey2"), pageKey()}},
                                QStringLiteral("n.lastchange desc"), QStringLiteral("u"),
                                QStringLiteral("n.creator_nr"), KLOverviewNoteRights());
        TListSection s;
        s.caption = QStringLiteral("Letzte Notizen Projekte");
        s.colgroup = QStringLiteral("<colgroup> <col width=\"80\" align=\"left\"> <col width=\"200\" align=\"left\"> "
                                    "<col width=\"80\" align=\"left\"> <col width=\"300\" > <col width=\"80\" "
                                    "align=\"right\"> <col width=\"80\" align=\"right\"> </colgroup>");
        s.header = KLFormatBusinessTerms(QStringLiteral("<tr><th >%s</th><th >%s</th><th >%s</th><th >%s</th><th "
                                                        ">%s</th><th >%s</th></tr>"),
                                         {QStringLiteral("Geändert"), QStringLiteral("Projekt"),
                                          QStringLiteral("Ersteller"), QStringLiteral("Betreff"),
                                          QStringLiteral("Gesprächspartner"), QStringLiteral("Kategorie")});
        s.rowTemplate = QStringLiteral("<tr%1>");
        s.more = QStringLiteral("Weitere Notizen vorhanden...");
        // On a client page projects of different main projects are mixed, so the main project's
        // name is put in front. On a project page the list stays within one project and its
        // sub-projects, and the name would repeat itself.
        const bool withMain = !projectPage;
        s.cells = [withMain](TKLADQuery &r) -> QString {
            const QString key = esc(r, QStringLiteral("note_nr"));
            const auto cell = [&](const QString &text) {
                return HtmlOverviewCell(text, QStringLiteral("notes"), key, false, QString());
            };
            const QString name =
                KLBuildProjectname(QString(), withMain ? raw(r, QStringLiteral("mainprojectname")) : QString(),
                                   raw(r, QStringLiteral("projectname")), QString(), 0, QString());
            return cell(dateText(dateTime(r, QStringLiteral("lastchange"))).toHtmlEscaped())
                   + cell(name.toHtmlEscaped()) + cell(creatorName(r)) + cell(esc(r, QStringLiteral("subject")))
                   + cell(esc(r, QStringLiteral("contactname"))) + cell(esc(r, QStringLiteral("categoryname")));
        };
        return writeList(*q, s);
    }

    // The footer of the hour sums after `empties` empty cells.
    static QString hoursFooter(int empties, int estimated, int needed)
    {
        // No footer when neither sum is above 0. If just one is, both cells are written: 0
        // estimated and 90 needed minutes give a footer with both values.
        if (estimated <= 0 && needed <= 0)
            return QString();
        QString out = QStringLiteral("<tfoot><tr>");
        // The empty cells push the two sums under the last two columns. empties plus 2 must equal
        // the column count: 7 + 2 for the nine columns of the projects, 5 + 2 for the seven of the
        // tasks.
        for (int i = 0; i < empties; ++i)
            out += QStringLiteral("<td></td>");
        return out + HtmlOverviewValueCellRight(minutes(estimated), QString(), QString(), estimated, QString())
               + HtmlOverviewValueCellRight(minutes(needed), QString(), QString(), needed, QString())
               + QStringLiteral("</tr></tfoot>");
    }

    QString projects()
    {
        if (!c.ShowProjects || pageKey().isEmpty() || !has(overviewright::ProjectsView))
            return QString();
        const bool assignments = sys.UseProjectAssignments;
        // DISTINCT is needed because joining users, and with assignments userprojects, brings a
        // project once per matching user. No column of uas or up may enter the select list: a
        // project with three assigned users would then come three times and use up three of the
        // six rows. pp.lastchange is selected although no cell reads it, since many databases
        // require the sort columns in the list of a DISTINCT select.
        const QString select =
            QStringLiteral(
                "SELECT DISTINCT {LIMIT(6)} p.lastchange, p.projectname, p.startdate, p.enddate, p.minutesneeded, "
                "p.minutesestimated, p.state, p.progress, p.project_nr, p.secondincharge_nr, pp.projectname as "
                "mainprojectname, pt.icon, pt.typename,  c.clientname, p.user_nr as incharge_nr,  c.color as "
                "clientcolor, c.clientid, c.active, c.securitylevel as clientsecuritylevel, c.currency_lcid, "
                "p.startdate,p.enddate,pp.lastchange as parentproject_lastchange, uic2.firstname as "
                "firstname_incharge2, uic2.lastname as lastname_incharge2,uic2.title as title_incharge2, "
                "uic2.nickname as nickname_incharge2,  uic.firstname as firstname_incharge, uic.lastname as "
                "lastname_incharge, uic.title as title_incharge, uic.nickname as nickname_incharge  FROM clients "
                "c,projects p, projects pp, projecttypes pt, users uas, ")
            + (assignments ? QStringLiteral("userprojects up, ") : QString())
            + QStringLiteral(" users uic2, users uic  WHERE p.parent_project_nr = pp.project_nr   and c.client_nr = "
                             "p.client_nr ")
            + (assignments ? QStringLiteral(" and (up.user_nr = uas.user_nr) and (up.project_nr = p.project_nr) and "
                                            "(up.storniert is null or up.minutesneeded > 0) ")
                           : QString())
            + QStringLiteral("  and p.user_nr = uic.user_nr   and p.secondincharge_nr = uic2.user_nr   and "
                             "p.projecttype_nr = pt.projecttype_nr   and uas.storniert is null ");
        // a main project is its own parent: the page's project is not one of its sub-projects
        TKLBoundValues params{{QStringLiteral("ovkey"), pageKey()}};
        // Bound just for the project page, because the client condition has no such placeholder
        // and the values have to match the statement.
        if (projectPage)
            params.append({QStringLiteral("ovself"), pageKey()});
        // The visibility filter is tied to the assigned users (uas), not to the person in charge.
        // Without assignments there is no owner column to name, so it is passed empty.
        const auto q = openList(select,
                                projectPage ? QStringLiteral("p.parent_project_nr = :ovkey and p.project_nr <> :ovself ")
                                            : QStringLiteral("p.client_nr = :ovkey "),
                                params,
                                QStringLiteral("p.lastchange desc,pp.lastchange desc"), QStringLiteral("uas"),
                                assignments ? QStringLiteral("up.user_nr") : QString(), KLOverviewProjectRights());
        // The callbacks below change and read these variables by reference. That works because
        // writeList calls them before this method returns; the section must not be kept beyond it.
        int estimatedSum = 0;
        int neededSum = 0;
        TListSection s;
        s.caption = QStringLiteral("Letzte Projekte");
        s.colgroup = QStringLiteral(
            "<colgroup> <col width=\"80\" align=\"left\"> <col width=\"250\" align=\"left\"> <col width=\"80\" "
            "align=\"right\"> <col width=\"80\" align=\"left\"> <col width=\"80\" align=\"right\"> <col "
            "width=\"80\" align=\"right\"> <col width=\"60\" align=\"right\"> <col width=\"60\" align=\"right\" "
            "style=\"text-align:right\"> <col width=\"60\" align=\"right\" > </colgroup>");
        s.header = KLFormatBusinessTerms(
            QStringLiteral("<tr><th >%s</th><th >%s</th><th >%s</th><th >%s</th><th >%s</th><th >%s</th><th "
                           "class=\"alRight\">%s</th><th class=\"alRight\">%s</th><th class=\"alRight\">%s</th></tr>"),
            {QStringLiteral("Geändert"), QStringLiteral("Projekt"), QStringLiteral("Status"),
             QStringLiteral("Verantwortlich"), QStringLiteral("Anfang"), QStringLiteral("Ende"),
             QStringLiteral("Fortschritt"), QStringLiteral("Geschätzt(h)"), QStringLiteral("Benötigt(h)")});
        s.rowTemplate = QStringLiteral("<tr%1>");
        s.more = QStringLiteral("Weitere Projekte vorhanden...");
        const bool withMain = !projectPage;
        const bool sums = durations;
        const double today = double(Today());
        s.cells = [&, withMain, sums, today](TKLADQuery &r) -> QString {
            const QString key = esc(r, QStringLiteral("project_nr"));
            const QString table = QStringLiteral("projects");
            const auto cell = [&](const QString &text, const QString &color = QString()) {
                return HtmlOverviewCell(text, table, key, false, color);
            };
            const int state = integer(r, QStringLiteral("state"));
            const int needed = integer(r, QStringLiteral("minutesneeded"));
            const int estimated = integer(r, QStringLiteral("minutesestimated"));
            const int progress = integer(r, QStringLiteral("progress"));
            QString incharge = KLBuildUsername(raw(r, QStringLiteral("firstname_incharge")),
                                               raw(r, QStringLiteral("lastname_incharge")),
                                               raw(r, QStringLiteral("title_incharge")),
                                               raw(r, QStringLiteral("nickname_incharge")), 0,
                                               raw(r, QStringLiteral("incharge_nr")), false, false);
            // Added after a comma when a second person is set, as in "Meier, Schulz". Without the
            // test the join to uic2 would be evaluated for projects that have no second person.
            if (IsGUIDSet(raw(r, QStringLiteral("secondincharge_nr")).trimmed())) {
                if (!incharge.isEmpty())
                    incharge += QStringLiteral(", ");
                incharge += KLBuildUsername(raw(r, QStringLiteral("firstname_incharge2")),
                                            raw(r, QStringLiteral("lastname_incharge2")),
                                            raw(r, QStringLiteral("title_incharge2")),
                                            raw(r, QStringLiteral("nickname_incharge2")), 0,
                                            raw(r, QStringLiteral("secondincharge_nr")), false, false);
            }
            const TDateTime start = dateTime(r, QStringLiteral("startdate"));
            const TDateTime end = dateTime(r, QStringLiteral("enddate"));
            const bool startRed = std::floor(double(start)) > today && needed == 0;
            const bool openState = state == 0 || state == 1 || state == 4 || (state >= 100 && state <= 109);
            const bool endRed = std::floor(double(end)) > today && openState;
            const QString red = QStringLiteral("red");
            // The estimate is summed for everyone, the needed time just with the right to see
            // durations. Without that right neededSum stays 0, and the footer appears only if
            // there is an estimate.
            estimatedSum += estimated;
            if (sums)
                neededSum += needed;
            return cell(dateText(dateTime(r, QStringLiteral("lastchange"))).toHtmlEscaped())
                   + cell(KLBuildProjectname(QString(), withMain ? raw(r, QStringLiteral("mainprojectname")) : QString(),
                                             raw(r, QStringLiteral("projectname")), QString(), 0, QString())
                              .toHtmlEscaped())
                   + cell(KLGetProjectstateText(quint32(state), false).toHtmlEscaped())
                   + cell(incharge.toHtmlEscaped())
                   + cell(dateTimeText(start).toHtmlEscaped(), startRed ? red : QString())
                   + cell(dateTimeText(end).toHtmlEscaped(), endRed ? red : QString())
                   + HtmlOverviewValueCellRight(QString::number(progress) + u'%', table, key, progress, QString())
                   + HtmlOverviewValueCellRight(minutes(estimated), table, key, estimated, QString())
                   + HtmlOverviewValueCellRight(sums ? minutes(needed) : QString(), table, key, needed,
                                                needed > estimated && estimated > 0 ? red : QString());
        };
        // Called by writeList after the last row, so it reads the finished sums. The 7 stands for
        // the columns from "Geändert" to "Fortschritt".
        s.footer = [&]() -> QString { return hoursFooter(7, estimatedSum, neededSum); };
        return writeList(*q, s);
    }

    QString todos()
    {
        if (!c.ShowTodos || pageKey().isEmpty() || !sys.ModuleActiveTodo || !has(overviewright::TodosView))
            return QString();
        // A task is dropped when its project or its main project has storniert set, not just when
        // the task itself has. The join to users goes through td.user_nr, so the filter's alias
        // and owner column mean the same person.
        const auto q = openList(
            QStringLiteral("select {LIMIT(6)} td.donedate, td.lastchange,td.text,td.project_nr,td.todo_nr,p.client_nr,"
                           "p.parent_project_nr,td.taskstate, td.minutesneeded,td.minutesestimated,p.projectname,"
                           "pp.projectname as mainprojectname, c.clientname,  u.firstname, u.lastname , u.title , "
                           "u.nickname   from todo td, projects p, projects pp, clients c,users u  where c.client_nr = "
                           "p.client_nr   and p.parent_project_nr = pp.project_nr   and p.project_nr = td.project_nr "
                           "  and u.user_nr = td.user_nr   and td.storniert is null and p.storniert is null and "
                           "pp.storniert is null "),
            projectPage ? QStringLiteral("p.parent_project_nr = :ovkey ") : QStringLiteral("p.client_nr = :ovkey "),
            {{QStringLiteral("ovkey"), pageKey()}}, QStringLiteral("td.lastchange desc"), QStringLiteral("u"),
            QStringLiteral("td.user_nr"), KLOverviewTodoRights());
        int estimatedSum = 0;
        int neededSum = 0;
        TListSection s;
        s.caption = QStringLiteral("Letzte Aufgaben");
        s.colgroup = QStringLiteral(
            "<colgroup> <col width=\"80\" align=\"left\"> <col width=\"80\" align=\"left\"> <col width=\"250\" "
            "align=\"left\"> <col width=\"200\" align=\"left\"> <col width=\"80\" align=\"left\"> <col width=\"80\" "
            "align=\"right\"> <col width=\"80\" align=\"right\"> </colgroup>");
        s.header = KLFormatBusinessTerms(
            QStringLiteral("<tr><th>%s</th><th>%s</th><th>%s</th><th>%s</th><th>%s</th><th "
                           "class=\"alRight\">%s</th><th class=\"alRight\">%s</th></tr>"),
            {QStringLiteral("Geändert"), QStringLiteral("Erledigt"), QStringLiteral("Projekt"),
             QStringLiteral("Aufgabe"), QStringLiteral("Status"), QStringLiteral("Geschätzt(h)"),
             QStringLiteral("Benötigt(h)")});
        s.rowTemplate = QStringLiteral("<tr %1>");
        s.more = QStringLiteral("Weitere Aufgaben vorhanden...");
        const bool withMain = !projectPage;
        const bool sums = durations;
        // The two flags are copied, the sums are taken by reference, since the rows add to them
        // and the footer reads them afterwards.
        s.cells = [&, withMain, sums](TKLADQuery &r) -> QString {
            const QString key = esc(r, QStringLiteral("todo_nr"));
            const QString table = QStringLiteral("todo");
            const auto cell = [&](const QString &text) { return HtmlOverviewCell(text, table, key, false, QString()); };
            const int needed = integer(r, QStringLiteral("minutesneeded"));
            const int estimated = integer(r, QStringLiteral("minutesestimated"));
            estimatedSum += estimated;
            if (sums)
                neededSum += needed;
            // The cells of a row do not all lead to the same record: the project name carries the
            // project's key and opens the project, the rest carry the task's key.
            return cell(dateText(dateTime(r, QStringLiteral("lastchange"))).toHtmlEscaped())
                   + cell(dateTimeText(dateTime(r, QStringLiteral("donedate"))).toHtmlEscaped())
                   + HtmlOverviewCell(
                       KLBuildProjectname(QString(), withMain ? raw(r, QStringLiteral("mainprojectname")) : QString(),
                                          raw(r, QStringLiteral("projectname")), QString(), 0, QString())
                           .toHtmlEscaped(),
                       QStringLiteral("projects"), esc(r, QStringLiteral("project_nr")), false, QString())
                   + cell(esc(r, QStringLiteral("text")))
                   + cell(KLGetTaskstateText(integer(r, QStringLiteral("taskstate")), true).toHtmlEscaped())
                   + HtmlOverviewValueCellRight(minutes(estimated), table, key, estimated, QString())
                   + HtmlOverviewValueCellRight(sums ? minutes(needed) : QString(), table, key, needed, QString());
        };
        s.footer = [&]() -> QString { return hoursFooter(5, estimatedSum, neededSum); };
        return writeList(*q, s);
    }

    // Quotes and invoices share their statement (the table and its alias
    // differ) and the linked project cell. The project is joined outer: an
    // invoice or quote of the client without a project is one of its latest
    // too (the conditions a visibility mode puts on the project leave it out).
    std::unique_ptr<TKLADQuery> openCommercial(const QString &table, const QString &alias)
    {
        // Table and alias are filled in by one arg call, which replaces every %2 in the text. The
        // cells read their columns, such as total or quotedate, through the alias with the
        // asterisk. Nothing is selected from p, so project_nr in the result is the one of the
        // quote or invoice itself.
        const QString select =
            QStringLiteral("select {LIMIT(6)} %2.*, c.clientname, c.color as client_color ,c.currency_lcid ,"
                           "u.firstname, u.lastname , u.title , u.nickname   FROM %1 %2 left outer join projects p "
                           "on p.project_nr = %2.project_nr, clients c, users u  where c.client_nr  = %2.client_nr "
                           "  and u.user_nr = %2.creator_nr   and %2.storniert is null")
                .arg(table, alias);
        // The alias is repeated in condition, order and owner column, so these must be built from
        // the same parameter as the select.
        return openList(select, alias + (projectPage ? QStringLiteral(".project_nr = :ovkey ")
                                                     : QStringLiteral(".client_nr = :ovkey ")),
                        {{QStringLiteral("ovkey"), pageKey()}}, alias + QStringLiteral(".lastchange desc"),
                        QStringLiteral("u"), alias + QStringLiteral(".creator_nr"), KLOverviewProjectRights());
    }
    static QString projectCell(TKLADQuery &r)
    {
        // Looks the name up by key, as the statement does not deliver it. The link goes to the
        // project, while the other cells of the row lead to the quote or invoice.
        const QString projectNr = raw(r, QStringLiteral("project_nr")).trimmed();
        return HtmlOverviewCell(KLGetProjectname(projectNr, true, true).toHtmlEscaped(), QStringLiteral("projects"),
                                projectNr.toHtmlEscaped(), false, QString());
    }

    // Needs the right to see prices besides the one for quotes, because the totals are part of the
    // table. Quotes have no module flag of their own here; they follow the one for invoices.
    QString quotes()
    {
        if (!c.ShowQuotes || pageKey().isEmpty() || !sys.ModuleActiveInvoice || !has(overviewright::PricesVisible)
            || !has(overviewright::QuotesView))
            return QString();
        const auto q = openCommercial(QStringLiteral("quotes"), QStringLiteral("q"));
        // Grows with each row the callback writes and is read by the footer. It covers the quotes
        // shown, not all quotes of the client or project.
        Currency sum = 0;
        TListSection s;
        s.caption = QStringLiteral("Letzte Angebote");
        s.colgroup = QStringLiteral("<colgroup> <col width=\"80\" align=\"left\"> <col width=\"80\" align=\"left\"> "
                                    "<col width=\"80\" align=\"left\"> <col width=\"80\" align=\"left\"><col "
                                    "width=\"200\" align=\"left\"><col width=\"200\" align=\"left\"> <col "
                                    "width=\"80\" align=\"right\"> </colgroup>");
        s.header = KLFormatBusinessTerms(
            QStringLiteral("<tr><th>%s</th><th>%s</th><th>%s</th><th>%s</th><th>%s</th><th>%s</th><th "
                           "class=\"alRight\">%s</th></tr>"),
            {QStringLiteral("Geändert"), QStringLiteral("Datum"), QStringLiteral("Angebotsnummer"),
             QStringLiteral("Status"), QStringLiteral("Betreff"), QStringLiteral("Projekt"), QStringLiteral("Summe")});
        s.rowTemplate = QStringLiteral("<tr %1>");
        s.more = QStringLiteral("Weitere Angebote vorhanden...");
        s.cells = [&](TKLADQuery &r) -> QString {
            const QString key = esc(r, QStringLiteral("quote_nr"));
            const QString table = QStringLiteral("quotes");
            const auto cell = [&](const QString &text) { return HtmlOverviewCell(text, table, key, false, QString()); };
            const Currency total = amount(r, QStringLiteral("total"));
            sum += total;
            return cell(dateText(dateTime(r, QStringLiteral("lastchange"))).toHtmlEscaped())
                   + cell(dateText(dateTime(r, QStringLiteral("quotedate"))).toHtmlEscaped())
                   + cell(esc(r, QStringLiteral("quotenumber")))
                   + cell(KLGetQuoteStatetext(integer(r, QStringLiteral("state"))).toHtmlEscaped())
                   + cell(esc(r, QStringLiteral("quotename")))
                   + projectCell(r)
                   + HtmlOverviewCellRight(money(total), table, key);
        };
        // No footer unless the sum is above 0: quotes of 100 and -100 cancel out and leave the
        // table without one. The six empty cells bring the sum under the seventh column.
        s.footer = [&]() -> QString {
            if (sum <= 0)
                return QString();
            return QStringLiteral("<tfoot><tr><td></td><td></td><td></td><td></td><td></td><td></td>")
                   + HtmlOverviewCellRight(money(sum), QString(), QString()) + QStringLiteral("</tr></tfoot>");
        };
        return writeList(*q, s);
    }

    // Built like quotes(), with the amount paid as a second money column. It needs the right to
    // see prices as well as the one for invoices.
    QString invoices()
    {
        if (!c.ShowInvoices || pageKey().isEmpty() || !sys.ModuleActiveInvoice
            || !has(overviewright::PricesVisible) || !has(overviewright::InvoicesView))
            return QString();
        const auto q = openCommercial(QStringLiteral("invoices"), QStringLiteral("iv"));
        // Both sums are collected over the rows shown, in the same callback, so paid and total in
        // the footer refer to the same invoices.
        Currency totalSum = 0;
        Currency paidSum = 0;
        TListSection s;
        s.caption = QStringLiteral("Letzte Rechnungen");
        s.colgroup = QStringLiteral("<colgroup> <col width=\"80\" align=\"left\"> <col width=\"80\" align=\"left\"> "
                                    "<col width=\"80\" align=\"left\"> <col width=\"200\" align=\"left\"><col "
                                    "width=\"200\" align=\"left\"> <col width=\"80\" align=\"right\"> <col "
                                    "width=\"80\" align=\"right\"> </colgroup>");
        s.header = KLFormatBusinessTerms(
            QStringLiteral("<tr><th>%s</th><th>%s</th><th>%s</th><th>%s</th><th>%s</th><th "
                           "class=\"alRight\">%s</th><th class=\"alRight\">%s</th></tr>"),
            {QStringLiteral("Geändert"), QStringLiteral("Datum"), QStringLiteral("Rechungsnummer"),
             QStringLiteral("Betreff"), QStringLiteral("Projekt"), QStringLiteral("Bezahlt"),
             QStringLiteral("Summe")});
        s.rowTemplate = QStringLiteral("<tr %1>");
        s.more = QStringLiteral("Weitere Rechnungen vorhanden...");
        s.cells = [&](TKLADQuery &r) -> QString {
            const QString key = esc(r, QStringLiteral("invoice_nr"));
            const QString table = QStringLiteral("invoices");
            const auto cell = [&](const QString &text) { return HtmlOverviewCell(text, table, key, false, QString()); };
            const Currency total = amount(r, QStringLiteral("total"));
            const Currency paid = amount(r, QStringLiteral("payment_received"));
            totalSum += total;
            paidSum += paid;
            return cell(dateText(dateTime(r, QStringLiteral("lastchange"))).toHtmlEscaped())
                   + cell(dateText(dateTime(r, QStringLiteral("invoicedate"))).toHtmlEscaped())
                   + cell(esc(r, QStringLiteral("invoicenumber"))) + cell(esc(r, QStringLiteral("invoicename")))
                   + projectCell(r)
                   + HtmlOverviewCellRight(money(paid), table, key) + HtmlOverviewCellRight(money(total), table, key);
        };
        // Decided by the total alone; the paid sum has no say. With 200 invoiced and nothing paid
        // the footer shows 0 and 200. Five empty cells and two sums make up the seven columns.
        s.footer = [&]() -> QString {
            if (totalSum <= 0)
                return QString();
            return QStringLiteral("<tfoot><tr><td></td><td></td><td></td><td></td><td></td>")
                   + HtmlOverviewCellRight(money(paidSum), QString(), QString())
                   + HtmlOverviewCellRight(money(totalSum), QString(), QString()) + QStringLiteral("</tr></tfoot>");
        };
        return writeList(*q, s);
    }
};

} // namespace

// Two kinds of "nothing" are kept apart. Without a usable key there is no result at all, so the
// caller can leave its page as it is; with a key but without data the result is a text saying that
// no entries were found. Errors from the queries pass through to the caller.
std::optional<QString> HtmlOverviewBody(const QString &clientNr, const TKLConfigClientOverview &config)
{
    TOverviewBuild build(clientNr, config);
    if (!build.anything())
        return std::nullopt;
    return build.body();
}

// Adds the page frame around the body and passes the missing result on unchanged, so callers test
// it the same way as with HtmlOverviewBody.
std::optional<QString> HtmlOverviewBuildPage(const QString &clientNr, const TKLConfigClientOverview &config)
{
    const std::optional<QString> body = HtmlOverviewBody(clientNr, config);
    if (!body)
        return std::nullopt;
    return HtmlOverviewPage(*body);
}

} // namespace kl
