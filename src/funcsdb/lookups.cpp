/*
 * Answers small questions about a record from its key. Names of activities, work areas, work
 * processes and workgroups come from the shared caches; nearly everything else is one query with
 * the key bound, run only after the key has passed KLIsValidLookupKey. A lookup that finds nothing
 * answers with a neutral value (empty text, 0, false or the print output type) instead of
 * reporting the miss. The currency lookups build on each other: a document asks its project or
 * else its client, and price tables are reached through hooks installed from outside.
 */
#include "lookups.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kl_sysutils.h"
#include "klincludes.h"
#include "sysconfiguration.h"
#include "textformat.h"
#include "usercache.h"
#include "workgroupmode.h"
#include "timesbilling.h"

#include <QSet>

namespace kl {

namespace {

// The SQL texts spell the placeholder out as :p_key, so this name and theirs must change together.
const QString kKeyParam = QStringLiteral("p_key");

// The query with the key bound to :p_key, opened with the error box on; an
// inactive query when there is no connection.
std::unique_ptr<TKLADQuery> openByKey(const QString &sql, const QString &key, TKLADConnection *adc = nullptr)
{
    return KLDBOpenSQLParams(sql, {{kKeyParam, key}}, true, adc);
}

// Covers a missing query, one that did not open and one without rows. The order matters: Eof is
// asked only of an active query.
bool hasRow(const std::unique_ptr<TKLADQuery> &q)
{
    return q && q->Active() && !q->Eof();
}

// The first column of the first row as text; empty without row.
QString firstText(const QString &sql, const QString &key, TKLADConnection *adc = nullptr)
{
    auto q = openByKey(sql, key, adc);
    return hasRow(q) ? q->Fields(0).AsString() : QString();
}

// The lookups with a connection argument: a valid key only.
QString textForValidKey(const QString &sql, const QString &key, TKLADConnection *adc)
{
    return KLIsValidLookupKey(key) ? firstText(sql, key, adc) : QString();
}

// The client, contact and project lookups on the main connection: a set (and
// valid) key only.
QString textForSetKey(const QString &sql, const QString &key)
{
    return IsGUIDSet(key) && KLIsValidLookupKey(key) ? firstText(sql, key) : QString();
}

// A whole number of the field; 0 for NULL or a missing field.
int wholeOf(TKLADQuery &q, const QString &name)
{
    // A stored 0 and NULL look the same to callers; documentCurrency relies on that and reads 0 as
    // "no currency of its own".
    TKLField *f = q.FindField(name);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

QString textOf(TKLADQuery &q, const QString &name)
{
    TKLField *f = q.FindField(name);
    return f ? f->AsString() : QString();
}

// 0 when no configuration is loaded, which callers cannot tell from a configuration whose currency
// is 0.
int systemCurrency()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    return sys ? sys->currency_lcid : 0;
}

// Without a configuration the module counts as off, so the currency lookups take their short way
// out.
bool clientsModuleOn()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    return sys && sys->ModuleActiveClients;
}

bool pricetablesModuleOn()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    return sys && sys->ModuleActivePricetables;
}

// -1 means that no hook is installed. The client and project lookups pass it on unchanged, so
// their callers can receive -1 as well as 0.
int pricetableCurrency(const QString &pricetableNr)
{
    const TKLPricetableLookupHooks hooks = KLPricetableLookupHooks().get();
    return hooks.pricetableCurrency ? hooks.pricetableCurrency(pricetableNr) : -1;
}

// Without a hook the text is empty, and KLGetProjectCurrencyLcid goes on with the currency of the
// client.
QString pricetableNrOfProject(const QString &projectNr)
{
    const TKLPricetableLookupHooks hooks = KLPricetableLookupHooks().get();
    return hooks.pricetableNrOfProject ? hooks.pricetableNrOfProject(projectNr, true) : QString();
}

// The name of a cached record; "< word >" (or empty) for a record without key.
QString recordText(const QString &key, const QString &name, bool emptyWhenNone, const QString &noneWord)
{
    // The key decides, not the name: a record without key and with the word "Ohne Arbeitsgang"
    // gives "< Ohne Arbeitsgang >" even if its name is filled.
    if (IsGUIDEmpty(key))
        return emptyWhenNone ? QString() : QStringLiteral("< ") + noneWord + QStringLiteral(" >");
    return name;
}

// The member pointer selects the hash, so one search serves the three record caches; the record
// type follows from it.
template <typename Rec>
bool cachedRecord(const QHash<QString, Rec> TKLCaches::*member, const QString &key, Rec &rec)
{
    bool found = false;
    KLReadLookupCaches([&](const TKLCaches &caches) {
        const QHash<QString, Rec> &cache = caches.*member;
        const auto it = cache.constFind(key);
        if (it != cache.cend()) {
            // Copied inside the callback, so that no reference into the cache is used after
            // KLReadLookupCaches has returned.
            rec = *it;
            found = true;
        }
    });
    return found;
}

// The invoice and quote currencies (same rule, different table).
int documentCurrency(const QString &sql, const QString &key, TKLADConnection *adc)
{
    // Here an invalid key or a switched-off clients module gives 0, whereas
    // KLGetClientCurrencyLcid answers both with the system currency.
    if (!KLIsValidLookupKey(key) || !clientsModuleOn())
        return 0;
    auto q = openByKey(sql, key, adc);
    if (!hasRow(q))
        return 0;
    const int own = wholeOf(*q, QStringLiteral("currency_lcid"));
    if (own != 0)
        return own;
    // A set project decides alone: its answer is returned even when it is 0, and the document's
    // client is asked only when there is no project.
    const QString projectNr = textOf(*q, QStringLiteral("project_nr"));
    if (IsGUIDSet(projectNr))
        return KLGetProjectCurrencyLcid(projectNr, adc);
    return KLGetClientCurrencyLcid(textOf(*q, QStringLiteral("client_nr")), adc);
}

} // namespace

// The gate before the database: each statement in this code runs only with a key that passed this
// test, so a malformed key costs no query and shows no error box.
bool KLIsValidLookupKey(const QString &key)
{
    return IsValidGUID(key, false);
}

// ---- cache lookups

QString KLGetWorkgroupnameCached(const QString &workgroupNr)
{
    // Empty text has several causes: workgroup mode off, a single-user installation, no number
    // given, or a number the cache does not hold.
    if (!IsWorkgroupModeActive() || KLIsSingleUser() || workgroupNr.isEmpty())
        return QString();
    QString name;
    KLReadLookupCaches([&](const TKLCaches &caches) { name = caches.WorkgroupNames.value(workgroupNr); });
    return name;
}

// On false, rec keeps what the caller had in it, so test the result before reading the record. The
// two lookups below behave the same way.
bool KLGetActivity(const QString &activityNr, TKLActivityRec &rec)
{
    return cachedRecord(&TKLCaches::Activities, activityNr, rec);
}

bool KLGetWorkarea(const QString &workareaNr, TKLWorkareaRec &rec)
{
    return cachedRecord(&TKLCaches::Workareas, workareaNr, rec);
}

bool KLGetWorkprocess(const QString &workprocessNr, TKLWorkprocessRec &rec)
{
    return cachedRecord(&TKLCaches::Workprocesses, workprocessNr, rec);
}

// Works on the record passed in and reads no cache, so the text is only as current as that record.
QString KLGetActivityText(const TKLActivityRec &rec, bool emptyWhenNone)
{
    return recordText(rec.activity_nr, rec.activityname, emptyWhenNone,
                                      QStringLiteral("Ohne Tätigkeit"));
}

QString KLGetWorkareaRecText(const TKLWorkareaRec &rec, bool emptyWhenNone)
{
    return recordText(rec.workarea_nr, rec.workareaname, emptyWhenNone,
                                      QStringLiteral("Ohne Arbeitsbereich"));
}

QString KLGetWorkprocessRecText(const TKLWorkprocessRec &rec, bool emptyWhenNone)
{
    return recordText(rec.workprocess_nr, rec.workprocessname, emptyWhenNone,
                                         QStringLiteral("Ohne Arbeitsgang"));
}

QString KLGetWorkareaText(const QString &workareaNr, bool emptyWhenNone)
{
    // An empty or uncached number gives empty text even with emptyWhenNone false. The "< Ohne
    // Arbeitsbereich >" text needs a cached record whose own key is empty.
    TKLWorkareaRec rec;
    if (workareaNr.isEmpty() || !KLGetWorkarea(workareaNr, rec))
        return QString();
    return KLGetWorkareaRecText(rec, emptyWhenNone);
}

QString KLGetWorkprocessText(const QString &workprocessNr, bool emptyWhenNone)
{
    TKLWorkprocessRec rec;
    if (workprocessNr.isEmpty() || !KLGetWorkprocess(workprocessNr, rec))
        return QString();
    return KLGetWorkprocessRecText(rec, emptyWhenNone);
}

// ---- tasks, projects, invoices and quotes

QString KLTodoGetClient_Nr(const QString &todoNr, TKLADConnection *adc)
{
    // The client is that of the task's project; a task without a matching project yields no row
    // and therefore empty text.
    return textForValidKey(QStringLiteral("select p.client_nr from todo td, projects p where td.project_nr = "
                                          "p.project_nr and td.todo_nr = :p_key "),
                           todoNr, adc);
}

QString KLTodoGetProject_Nr(const QString &todoNr, TKLADConnection *adc)
{
    return textForValidKey(QStringLiteral("select project_nr from todo where todo_nr = :p_key "), todoNr, adc);
}

QString KLGetClientNrFromProject(const QString &projectNr, TKLADConnection *adc)
{
    return textForValidKey(QStringLiteral("select client_nr from projects where project_nr = :p_key "), projectNr,
                           adc);
}

QString KLProjectGetParent_Nr(const QString &projectNr, TKLADConnection *adc)
{
    // One level up only. KLProjectGetMainContact_Nr walks the whole chain itself because it reads
    // contact, parent and client in the same query.
    return textForValidKey(QStringLiteral("select parent_project_nr from projects where project_nr = :p_key "),
                           projectNr, adc);
}

QString KLProjectGetProjectnumber(const QString &projectNr, TKLADConnection *adc)
{
    // Gives the number as stored; KLGetProjectnumber trims it and can add brackets.
    return textForValidKey(QStringLiteral("select projectnumber from projects where project_nr = :p_key "),
                           projectNr, adc);
}

QString KLGetInvoicenumber(const QString &invoiceNr, TKLADConnection *adc)
{
    return textForValidKey(QStringLiteral("select invoicenumber from invoices iv where invoice_nr = :p_key"),
                           invoiceNr, adc);
}

QString KLInvoiceitemGetInvoice_Nr(const QString &invoiceitemNr, TKLADConnection *adc)
{
    return textForValidKey(QStringLiteral("select invoice_nr from invoiceitems where invoiceitem_nr = :p_key "),
                           invoiceitemNr, adc);
}

QString KLInvoiceGetClient_Nr(const QString &invoiceNr, TKLADConnection *adc)
{
    return textForValidKey(QStringLiteral("select client_nr from invoices where invoice_nr = :p_key "), invoiceNr,
                           adc);
}

QString KLInvoiceGetProject_Nr(const QString &invoiceNr, TKLADConnection *adc)
{
    return textForValidKey(QStringLiteral("select project_nr from invoices where invoice_nr = :p_key "), invoiceNr,
                           adc);
}

QString KLQuoteGetClient_Nr(const QString &quoteNr, TKLADConnection *adc)
{
    return textForValidKey(QStringLiteral("select client_nr from quotes where quote_nr = :p_key "), quoteNr, adc);
}

QString KLQuoteGetProject_Nr(const QString &quoteNr, TKLADConnection *adc)
{
    return textForValidKey(QStringLiteral("select project_nr from quotes where quote_nr = :p_key "), quoteNr, adc);
}

int KLCountInvoiceTimes(const QString &invoiceNr, TKLADConnection *adc)
{
    if (!KLIsValidLookupKey(invoiceNr))
        return 0;
    // The condition helper receives the alias and the placeholder as text, so its part of the
    // statement must refer to the same t and :p_key. Rows with storniert set are not counted.
    auto q = openByKey(QStringLiteral("SELECT count(*)  FROM times t  WHERE t.storniert is null and ")
                           + KLTimesOfInvoiceCondition(QStringLiteral("t"), QStringLiteral(":p_key")),
                       invoiceNr, adc);
    // 0 stands for an invoice without times as well as for a query that did not open.
    return hasRow(q) && !q->Fields(0).IsNull() ? q->Fields(0).AsInteger() : 0;
}

int KLGetInvoiceOutputType(const QString &invoiceNr)
{
    // Print is the answer for an unusable key, a missing invoice and a NULL column alike; a stored
    // number is returned without a check against the known types.
    if (invoiceNr.isEmpty() || !KLIsValidLookupKey(invoiceNr))
        return kliotPrint;
    auto q = openByKey(QStringLiteral("select invoiceoutputtype from invoices where invoice_nr = :p_key "),
                       invoiceNr);
    return hasRow(q) && !q->Fields(0).IsNull() ? q->Fields(0).AsInteger() : int(kliotPrint);
}

// ---- clients, contacts, projects and note categories

QString KLClientGetMainContact_Nr(const QString &clientNr)
{
    return textForSetKey(QStringLiteral("select maincontact_nr from clients where client_nr = :p_key "), clientNr);
}

QString KLClientGetContactOfType_Nr(const QString &clientNr, int contactType)
{
    if (!IsGUIDSet(clientNr) || !KLIsValidLookupKey(clientNr))
        return QString();
    // Two values are bound, so openByKey does not fit. The statement sets no order: if several
    // active contacts share the type, the database decides which comes first.
    auto q = KLDBOpenSQLParams(QStringLiteral("select contact_nr  from contacts where client_nr = :p_key and "
                                              "contacttype = :p_type and storniert is null and active = 1"),
                               {{kKeyParam, clientNr}, {QStringLiteral("p_type"), contactType}});
    return hasRow(q) ? q->Fields(0).AsString() : QString();
}

QString KLContactGetClient_Nr(const QString &contactNr)
{
    return textForSetKey(QStringLiteral("select client_nr from contacts where contact_nr = :p_key "), contactNr);
}

QString KLGetProjectnumber(const QString &projectNr, bool brackets)
{
    const QString number =
        Trim(textForSetKey(QStringLiteral("select projectnumber from projects where project_nr = :p_key "),
                           projectNr));
    // " 4711 " becomes "[4711]" with brackets and "4711" without; a blank number stays empty
    // instead of turning into "[]".
    return brackets && !number.isEmpty() ? u'[' + number + u']' : number;
}

QString KLGetNotecategoryName(const QString &notecategoryNr)
{
    if (notecategoryNr.isEmpty() || !KLIsValidLookupKey(notecategoryNr))
        return QString();
    return firstText(QStringLiteral("select categoryname from notecategory where notecategory_nr = :p_key "),
                     notecategoryNr);
}

// 0 is returned when there is no usable category or colour. A negative number passes through
// quint32 first, so -1 reaches TColor as 4294967295 and not as a sign-extended value.
TColor KLGetNotecategoryColor(const QString &notecategoryNr)
{
    if (notecategoryNr.isEmpty() || !KLIsValidLookupKey(notecategoryNr))
        return 0;
    auto q = openByKey(QStringLiteral("select color from notecategory where notecategory_nr = :p_key "),
                       notecategoryNr);
    // Colours are stored as signed 32-bit numbers (system colours are negative).
    return hasRow(q) && !q->Fields(0).IsNull() ? TColor(quint32(q->Fields(0).AsInteger())) : 0;
}

QString KLProjectGetMainContact_Nr(const QString &projectNr)
{
    // Walks up the parents until a main contact turns up; then, from the
    // deepest project back to the first, a still missing result is taken from
    // that project's client - the order a recursive walk would take.
    struct Step {
        QString clientNr;
    };
    // Holds the client of each project visited, starting project first; the second loop needs them
    // only if no project has a main contact.
    QList<Step> walked;
    QSet<QString> seen;
    QString result;
    QString current = projectNr;
    // The set of seen keys ends the walk on circular parents: with A below B and B below A, the
    // third round meets A again and stops.
    while (IsGUIDSet(current) && KLIsValidLookupKey(current) && !seen.contains(current)) {
        seen.insert(current);
        auto q = openByKey(QStringLiteral("select maincontact_nr,parent_project_nr,client_nr from projects where "
                                          "project_nr = :p_key "),
                           current);
        // A parent that no longer exists ends the climb, but the clients gathered so far are still
        // asked.
        if (!hasRow(q))
            break;
        walked.append({textOf(*q, QStringLiteral("client_nr"))});
        result = textOf(*q, QStringLiteral("maincontact_nr"));
        if (IsGUIDSet(result))
            break;
        const QString parent = textOf(*q, QStringLiteral("parent_project_nr"));
        if (parent == current)
            break;
        current = parent;
    }
    // For C below B below A without any main contact, the list holds the clients of C, B, A, and
    // A's client is asked first. The signed index lets an empty list start at -1 and skip the
    // loop.
    for (qsizetype i = walked.size() - 1; i >= 0 && !IsGUIDSet(result); --i) {
        if (IsGUIDSet(walked.at(i).clientNr))
            result = KLClientGetMainContact_Nr(walked.at(i).clientNr);
    }
    // With nothing found this can be the unset key as it was stored, so test it with IsGUIDSet.
    return result;
}

// ---- system values

QString KLGetCompanyQRIBAN()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    return sys ? sys->company_qriban : QString();
}

QString KLGetCompanyIBAN()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    return sys ? sys->company_iban : QString();
}

bool KLIsPatchlevelAbove93()
{
    TKLADConnection *main = KLDBMainConnection();
    // Patch level 93 itself gives false, and so does a missing or closed main connection; false
    // does not prove an old database.
    return main && main->Connected() && main->Patchlevel() > 93;
}

// ---- currencies

KL_DEFINE_SLOT(KLPricetableLookupHooks)

int KLGetClientCurrencyLcid(const QString &clientNr, TKLADConnection *adc)
{
    // The system currency is the answer only for the cases tested next. Once the client is looked
    // up, a missing row or an empty currency gives 0.
    int result = systemCurrency();
    if (!KLIsValidLookupKey(clientNr) || clientNr == kNoneGuid || !clientsModuleOn())
        return result;
    auto q = openByKey(
        QStringLiteral("select c.currency_lcid ,c.pricetable_id_nr from clients c where c.client_nr = :p_key"),
        clientNr, adc);
    if (!hasRow(q))
        return 0;
    const QString pricetableNr = textOf(*q, QStringLiteral("pricetable_id_nr"));
    // A set price table overrules the client's own currency column, but only while the price table
    // module is on.
    if (IsGUIDSet(pricetableNr) && pricetablesModuleOn())
        result = pricetableCurrency(pricetableNr);
    else
        result = wholeOf(*q, QStringLiteral("currency_lcid"));
    return result;
}

int KLGetProjectCurrencyLcid(const QString &projectNr, TKLADConnection *adc)
{
    if (!KLIsValidLookupKey(projectNr))
        return systemCurrency();
    // The join needs a matching client: a project without one yields no row and so 0, not the
    // system currency.
    auto q = openByKey(QStringLiteral("select c.currency_lcid,p.getpricefrom  from clients c,projects p where "
                                      "p.client_nr = c.client_nr and p.project_nr = :p_key"),
                       projectNr, adc);
    if (!hasRow(q))
        return 0;
    const int clientCurrency = wholeOf(*q, QStringLiteral("currency_lcid"));
    // Only a project that takes its prices from a price table asks the hook. Otherwise, or when no
    // table is found, the client's currency column is used directly, without regard to a price
    // table of the client.
    if (wholeOf(*q, QStringLiteral("getpricefrom")) == gpmPricetable && pricetablesModuleOn()) {
        const QString pricetableNr = pricetableNrOfProject(projectNr);
        if (IsGUIDSet(pricetableNr))
            return pricetableCurrency(pricetableNr);
    }
    return clientCurrency;
}

int KLGetInvoiceCurrencyLcid(const QString &invoiceNr, TKLADConnection *adc)
{
    // The joined client must exist, or there is no row and the result is 0 even if the invoice has
    // its own currency. An invoice with currency 0 and a set project gets the project's answer.
    return documentCurrency(
        QStringLiteral("select iv.currency_lcid,c.currency_lcid as client_currency_lcid,iv.client_nr,iv.project_nr "
                       "from clients c,invoices iv where iv.client_nr = c.client_nr and iv.invoice_nr = :p_key"),
        invoiceNr, adc);
}

int KLGetQuoteCurrencyLcid(const QString &quoteNr, TKLADConnection *adc)
{
    // The column names must match those of the invoice statement, because documentCurrency reads
    // both results by name.
    return documentCurrency(
        QStringLiteral("select q.currency_lcid,c.currency_lcid as client_currency_lcid,q.client_nr,q.project_nr "
                       "from clients c,quotes q where q.client_nr = c.client_nr and q.quote_nr = :p_key"),
        quoteNr, adc);
}

} // namespace kl
