/*
 * Builds the SELECTs that find keys for a typed text, and turns a chosen key back into display
 * text. The searches, except the template one, start in numberOrTextSearch, which picks a number
 * or a text statement and binds its values; filters are added afterwards, and a condition with a
 * placeholder must bring its value along. They are returned to the caller, not run here. In the
 * other direction openByKey checks the key and opens its row, and null from it becomes an empty
 * text or, for projects, a marker text. Task texts come from KLGetTodoText instead.
 */
#include "kl_projectpickerqueries.h"

#include "dbparams.h"
#include "kladconnection.h"
#include "guidkeys.h"
#include "klcurrentuser.h"
#include "kl_sysutils.h"
#include "objectnames.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"

#include <algorithm>

namespace kl {

namespace {

const QString kSearchParam = QStringLiteral("p_search");
const QString kNumberParam = QStringLiteral("p_number");

// The row of a key, or none: a text that is no key sends no query.
std::unique_ptr<TKLADQuery> openByKey(const QString &sql, const QString &key)
{
    if (!KLIsGuidKeyText(key))
        return nullptr;
    auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("p_key"), key}});
    // A failed query and an empty result both end as null, so a caller cannot tell them apart. A
    // non-null result stands on its first row, ready to read.
    if (!q || !q->Active() || q->Eof())
        return nullptr;
    return q;
}

// The search of a kind that looks for a number or a text: `numberSql` (with
// ":p_number") for "#n", else `textSql` (with ":p_search" and, when it compares
// numbers too, ":p_number": the text's own number or -1). `numberOf` is the
// text the "#" test runs on.
TKLPickerSearch numberOrTextSearch(const QString &numberOf, const QString &cleaned, const QString &numberSql,
                                   const QString &textSql, bool numberAsText)
{
    // Binds the number in the type it is compared in: 12 goes out as the text "12" for invoice
    // numbers and for project numbers, which may look like "P-10.2", and as the integer 12 for
    // tasks and catalog items.
    const auto numberValue = [numberAsText](int n) { return numberAsText ? QVariant(QString::number(n)) : QVariant(n); };
    TKLPickerSearch search;
    if (KLPickerIsNumberSearch(numberOf)) {
        search.sql = numberSql;
        search.values = {{kNumberParam, numberValue(KLPickerSearchNumber(numberOf))}};
    } else {
        search.sql = textSql;
        search.values = {{kSearchParam, KLDBLikeContainsPattern(cleaned)}};
        // The statement itself decides whether the number is bound, so no value goes out without
        // its placeholder. In the project search "12" binds the pattern and "12", while "Umbau"
        // binds the pattern and "-1". The invoice text statement has ":p_invoicenumber", which
        // does not contain ":p_number", so nothing is added for it.
        if (textSql.contains(u':' + kNumberParam))
            search.values.append({kNumberParam, numberValue(KLPickerTextAsNumber(cleaned))});
    }
    return search;
}

QString likeSearch(const QString &column) { return KLDBLikeCondition(column, kSearchParam); }

} // namespace

// ---- project picker

TKLPickerSearch KLProjectPickerSearch(const QString &searchText, const TKLProjectSearchFilter &filter)
{
    static const QString head = QStringLiteral("select project_nr from projects p where storniert is null and "
                                               "archived is null and ");
    // Both range ends count: 100 and 109 pass, 99 and 110 do not. The outer brackets keep the "or"
    // from loosening the conditions joined before and after it.
    static const QString states = QStringLiteral(" and ((state = 0) or ((state >= 100) and (state <= 109)))");
    TKLPickerSearch search = numberOrTextSearch(
        searchText, KLPickerRemoveSquareBrackets(searchText),
        head + QStringLiteral("(projectnumber = :p_number)") + states,
        head + u'(' + likeSearch(QStringLiteral("projectname")) + QStringLiteral(" or projectnumber = :p_number)")
            + states,
        true);

    search.addCondition(filter.filterSQL);
    const TSysConfiguration *config = KLSysConfiguration();
    if (IsGUIDSet(filter.user_nr) && !filter.displayOptions.contains(dopShowProjectsOfAllUsers) && config
        && config->UseProjectAssignments) {
        // KLBindKey stands left of && so that it runs even when the search is already invalid,
        // since the condition below names :p_user. An earlier false in valid also survives a
        // successful bind.
        search.valid = KLBindKey(search.values, QStringLiteral("p_user"), filter.user_nr, u"Projektsuche")
                       && search.valid;
        // An exists test keeps a project to one result row even with several assignments, where a
        // join would repeat it. The prefix in p.project_nr is needed: without it the name would
        // mean the column of userprojects, compared with itself.
        search.addCondition(QStringLiteral("exists (select project_nr from userprojects where project_nr = "
                                           "p.project_nr and user_nr = :p_user and storniert is null) "));
    }
    if (IsGUIDSet(filter.client_nr) && filter.displayOptions.contains(dopFilterByClient))
        search.addKeyCondition(QStringLiteral("p.client_nr"), QStringLiteral("p_client"), filter.client_nr);
    // A main project is stored as its own parent.
    if (filter.displayOptions.contains(dopMainprojectsOnly))
        search.addCondition(QStringLiteral("p.project_nr = p.parent_project_nr "));
    search.addCondition(QStringLiteral("p.storniert is null "));
    // A null level has to be admitted explicitly, since a comparison with null is not true in SQL.
    // For a user of level 3, projects with level 1, 3 or null pass and one with level 4 does not.
    search.addCondition(QStringLiteral("(p.securitylevel <= :p_level or p.securitylevel is null) "));
    search.values.append({QStringLiteral("p_level"), KLCurrentUserSecuritylevel()});
    return search;
}

TKLPickerLookup KLReadProjectPickerNames(const QString &project_nr, TKLProjectPickerNames &names)
{
    if (!IsGUIDSet(project_nr))
        return TKLPickerLookup::NoKey;
    // These are inner joins, so a project whose parent or client row does not exist reads as
    // Missing. A main project joins to itself through pp and gets its own name as
    // parent_projectname. Only the project's own storniert is tested, not that of the parent or
    // client.
    static const QString sql = KLDBAddWhereCondition(
        QStringLiteral("select p.projectname,pp.projectname as parent_projectname,c.clientname,p.projectnumber,"
                       "p.client_nr,p.parent_project_nr,p.project_nr FROM projects p, projects pp, clients c "
                       "WHERE p.project_nr = :p_key and p.parent_project_nr = pp.project_nr and "
                       "p.client_nr = c.client_nr"),
        QStringLiteral("p.storniert is null "));
    auto q = openByKey(sql, project_nr);
    if (!q)
        return TKLPickerLookup::Missing;
    const QString client = KLFieldText(*q, QStringLiteral("client_nr"));
    names.client_nr = IsGUIDEmpty(client) ? QString() : client;
    names.parent_project_nr = KLFieldText(*q, QStringLiteral("parent_project_nr"));
    names.clientname = KLFieldText(*q, QStringLiteral("clientname"));
    names.projectname = KLFieldText(*q, QStringLiteral("projectname"));
    names.parent_projectname = KLFieldText(*q, QStringLiteral("parent_projectname"));
    names.projectnumber = KLFieldText(*q, QStringLiteral("projectnumber"));
    return TKLPickerLookup::Found;
}

namespace {

// "[number] name", the number as the options ask.
QString numberedProjectname(const TKLProjectPickerNames &names, TKLPickerProjectDisplayOptions options)
{
    QString text;
    if (!names.projectnumber.isEmpty() && options.contains(dopShowProjectnumber))
        text += u'[' + names.projectnumber + QStringLiteral("] ");
    return text + names.projectname;
}

} // namespace

QString KLProjectPickerCaption(const QString &project_nr, const TKLProjectPickerNames &names,
                               TKLPickerProjectDisplayOptions options)
{
    QString text;
    if (!names.clientname.isEmpty() && options.contains(dopShowClientname))
        text += names.clientname + KLCaptionPartSeparator;
    // A main project has its own key as parent and drops this part. The comparison is exact, so
    // both keys need the same spelling, including upper and lower case.
    if (names.parent_project_nr != project_nr && options.contains(dopShowParentProjectname))
        text += names.parent_projectname + KLCaptionPartSeparator;
    return text + numberedProjectname(names, options);
}

QString KLProjectPickerNameOnly(const TKLProjectPickerNames &names, TKLPickerProjectDisplayOptions options)
{
    QString text;
    // No project key is at hand here, so the names decide: a sub-project "Umbau" below a parent
    // "Umbau" loses the parent part, while the caption above would show it.
    if (names.parent_projectname != names.projectname && options.contains(dopShowParentProjectname))
        text += names.parent_projectname + KLCaptionPartSeparator;
    return text + numberedProjectname(names, options);
}

QString KLProjectPickerDisplayText(const QString &project_nr, TKLPickerProjectDisplayOptions options,
                                   TKLProjectPickerNames *names)
{
    // Reading into a local leaves the caller's names untouched unless the project was found.
    TKLProjectPickerNames read;
    switch (KLReadProjectPickerNames(project_nr, read)) {
    case TKLPickerLookup::NoKey:
        return QString();
    case TKLPickerLookup::Missing:
        return QStringLiteral("< ungültiges Projekt >");
    case TKLPickerLookup::Found:
        break;
    }
    if (names)
        *names = read;
    return KLProjectPickerCaption(project_nr, read, options);
}

// ---- task and task-template pickers

TKLPickerSearch KLTodoPickerSearch(const QString &searchText, const QString &filterSQL)
{
    const QString cleaned = KLPickerRemoveSquareBrackets(searchText);
    // The "#" test runs on the text after bracket removal here, while the project, invoice and
    // catalog-item searches test the text as typed.
    TKLPickerSearch search = numberOrTextSearch(
        cleaned, cleaned,
        QStringLiteral("select todo_nr from todo where storniert is null and istemplate <> 1 and "
                       "(todonumber = :p_number) and DoneDate is null"),
        QStringLiteral("select todo_nr from todo where storniert is null and istemplate <> 1 and ((") +
            likeSearch(QStringLiteral("text")) +
            QStringLiteral(") or (todonumber = :p_number) ) and DoneDate is null"),
        false);
    search.addCondition(filterSQL);
    return search;
}

TKLPickerSearch KLTodoTemplatePickerSearch(const QString &searchText, const QString &filterSQL)
{
    TKLPickerSearch search;
    // There is no number branch: "#5" is looked for as text in the templates.
    search.sql = KLDBAddWhereCondition(
        QStringLiteral("select todo_nr from todo where storniert is null and istemplate = 1 and ((") +
            likeSearch(QStringLiteral("text")) + QStringLiteral(")) and DoneDate is null"),
        filterSQL);
    search.values = {{kSearchParam, KLDBLikeContainsPattern(KLPickerRemoveSquareBrackets(searchText))}};
    return search;
}

QString KLTodoPickerDisplayText(const QString &todo_nr)
{
    if (!IsGUIDSet(todo_nr))
        return QString();
    const QString text = KLGetTodoText(todo_nr, true);
    return text.isEmpty() ? QStringLiteral("< ungültige Aufgabe >") : text;
}

QString KLTodoTemplatePickerDisplayText(const QString &todo_nr)
{
    return todo_nr.isEmpty() ? QString() : KLGetTodoText(todo_nr, false);
}

// ---- invoice picker

TKLPickerSearch KLInvoicePickerSearch(const QString &searchText, const QString &filterSQL)
{
    const QString cleaned = KLPickerRemoveSquareBrackets(searchText);
    // The typed text is compared with the invoice number as a whole, both in upper case, so
    // "re-17" finds "RE-17".
    TKLPickerSearch search = numberOrTextSearch(
        searchText, cleaned,
        QStringLiteral("select invoice_nr from invoices iv where storniert is null and (invoicenumber = :p_number)"),
        QStringLiteral("select invoice_nr from invoices iv where storniert is null and ((") +
            likeSearch(QStringLiteral("invoicename")) +
            QStringLiteral(") or ({ucase(invoicenumber)} = {ucase(:p_invoicenumber)})) "),
        true);
    // The placeholder tells which branch was taken: "#17" leads to the number statement, which has
    // no place for this value. The test comes before filterSQL is added, so it sees nothing but
    // the statements above.
    if (search.sql.contains(QStringLiteral(":p_invoicenumber")))
        search.values.append({QStringLiteral("p_invoicenumber"), cleaned});
    search.addCondition(filterSQL);
    return search;
}

QString KLInvoicePickerDisplayText(const QString &invoice_nr, bool titleUseAsFilter)
{
    if (invoice_nr.isEmpty())
        return QString();
    // An unpaid invoice has no payment date.
    auto q = openByKey(QStringLiteral("select invoicename,invoicedate,invoicenumber from invoices where "
                                      "invoice_nr = :p_key ") +
                           (titleUseAsFilter ? QStringLiteral(" and date_payed is not null") : QString()),
                       invoice_nr);
    if (!q)
        return QString();
    const TKLField &date = q->FieldByName(QStringLiteral("invoicedate"));
    const QString dateText = date.IsNull() ? QString() : DateTimeToStr(KLDBFieldAsDateTime(&date));
    return dateText + u' ' + KLFieldText(*q, QStringLiteral("invoicenumber")) + u' ' +
           KLFieldText(*q, QStringLiteral("invoicename"));
}

// ---- catalog-item picker

TKLPickerSearch KLCatalogItemPickerSearch(const QString &searchText, const QString &filterSQL)
{
    TKLPickerSearch search = numberOrTextSearch(
        searchText, KLPickerRemoveSquareBrackets(searchText),
        QStringLiteral("select catalogitem_nr from catalogitems where storniert is null and "
                       "(itemnumber = :p_number) and active <> 0"),
        QStringLiteral("select catalogitem_nr from catalogitems where storniert is null and ((") +
            likeSearch(QStringLiteral("itemname")) + QStringLiteral(") or (itemnumber = :p_number) ) and active <> 0"),
        false);
    search.addCondition(filterSQL);
    return search;
}

QString KLCatalogItemPickerDisplayText(const QString &catalogitem_nr, bool titleUseAsFilter)
{
    if (catalogitem_nr.isEmpty())
        return QString();
    auto q = openByKey(QStringLiteral("select itemname, itemnumber from catalogitems where catalogitem_nr = :p_key ") +
                           (titleUseAsFilter ? QStringLiteral(" and active <> 0") : QString()),
                       catalogitem_nr);
    if (!q)
        return QString();
    const int number = KLFieldInt(*q, QStringLiteral("itemnumber"));
    const QString name = KLFieldText(*q, QStringLiteral("itemname"));
    // The name is appended after arg() has run, so a "%1" inside a name stays as it is. Number 7
    // puts "[7] " before the name, 0 puts nothing.
    return number > 0 ? QStringLiteral("[%1] ").arg(number) + name : name;
}

} // namespace kl
