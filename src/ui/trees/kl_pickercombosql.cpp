/*
 * Turns keys and modes from the picker combos into statements with bound values, and turns records
 * into entry texts and hints. Each list function fills a TKLPickerSearch: the text in sql, the
 * keys in values, and valid set to false when a key or a switched-off module rules the list out.
 * An invalid result can still carry statement text, so valid has to be looked at before sql.
 * Single records take another path: comboRecord asks a cache first and then the table through
 * readRecord, and the Displaytext functions format what it finds. Nothing is kept between calls
 * here.
 */
#include "kl_pickercombosql.h"

#include "enumcaptions.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "lookups.h"
#include "contacttexts.h"
#include "objectnames.h"
#include "pricetables.h"
#include "rightsfilters.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"
#include "textformat.h"
#include "workgroupmode.h"

namespace kl {

namespace {

// Stands for no choice in the activity, work-area, work-process and price-table texts, so they all
// read alike.
const QString kWithout = QStringLiteral("< Ohne >");

// True when the key may reach a statement: set and a GUID key text.
bool usableKey(const QString &key)
{
    // An unset key and a malformed one get the same answer. Callers that must tell them apart,
    // such as KLPricegroupComboSQL, ask IsGUIDSet first and let KLBindKey judge the shape.
    return IsGUIDSet(key) && KLIsGuidKeyText(key);
}

// "select * from <table> where storniert is null and (active = 1 or <key> = :<key>)",
// the chosen key's part only for a usable key.
TKLPickerSearch activeOrChosen(const QString &table, const QString &keyColumn, const QString &nameColumn,
                               const QString &key, const QString &extraCondition = QString())
{
    // With a usable key for activities the where part reads "storniert is null and (active = 1 or
    // activity_nr = :chosen_nr)"; with any other key the brackets hold just "active = 1" and
    // nothing is bound. The brackets matter: SQL binds "and" tighter than "or", so without them a
    // chosen row would get past the storniert test.
    TKLPickerSearch search;
    QString chosen;
    if (usableKey(key)) {
        // Placeholder and value are added together; one without the other would leave the
        // statement and its values out of step.
        chosen = QStringLiteral(" or %1 = :chosen_nr").arg(keyColumn);
        search.values.append({QStringLiteral("chosen_nr"), key});
    }
    // The table, the column names and extraCondition go in as plain text, so they must be
    // constants of the program and not input. extraCondition has to start with "and " and end with
    // a blank, because "order by" follows it directly.
    search.sql = QStringLiteral("select * from %1 where storniert is null and (active = 1%2) %3order by %4")
                     .arg(table, chosen, extraCondition, nameColumn);
    return search;
}

// The record's columns as the combos need them.
struct TComboRecord {
    QString key;
    QString name;
    QString shortcut;
    TColor color = 0;
    bool active = false;
};

// The row of the key from its table; false for no row.
bool readRecord(const QString &table, const QString &keyColumn, const QString &nameColumn, const QString &key,
                TComboRecord &rec)
{
    if (!usableKey(key))
        return false;
    // The order of the columns here is the order of the Fields(0) to Fields(4) reads below; change
    // both together.
    auto q = KLDBOpenSQLParams(QStringLiteral("select %1, %2, shortcut, color, active from %3 where %1 = :record_nr")
                                   .arg(keyColumn, nameColumn, table),
                               {{QStringLiteral("record_nr"), key}});
    if (!q->Active() || q->Eof())
        return false;
    rec.key = q->Fields(0).AsString();
    rec.name = q->Fields(1).AsString();
    rec.shortcut = q->Fields(2).AsString();
    rec.color = TColor(q->Fields(3).AsInteger());
    rec.active = q->Fields(4).AsInteger() != 0;
    // Ignores case, so a key stored in other letter case than the one asked for still counts as
    // found. By then rec is already filled, so a caller must not use it after false.
    return rec.key.compare(key, Qt::CaseInsensitive) == 0;
}

} // namespace

// ---- the lists

TKLPickerSearch KLContactComboSQL(const QString &client_nr, TKLContactComboOrder order)
{
    TKLPickerSearch search;
    // Only ByName asks for active contacts; ByType leaves that condition out and sorts by
    // contacttype first.
    search.sql = order == TKLContactComboOrder::ByType
                     ? QStringLiteral("select contacttype as icon,description, name,firstname,contact_nr,salutation,"
                                      "title,contacttype from contacts where storniert is null "
                                      "order by contacttype,name,firstname")
                     : QStringLiteral("select contacttype as icon,description, name,firstname,contact_nr,salutation,"
                                      "title,contacttype from contacts where storniert is null and active <> 0 "
                                      "order by name,firstname,contacttype");
    // The text above has no client condition yet, so reading it in spite of valid being false
    // would list the contacts of every client.
    if (!usableKey(client_nr)) {
        search.valid = false;
        return search;
    }
    search.addKeyCondition(QStringLiteral("client_nr"), QStringLiteral("client_nr"), client_nr);
    return search;
}

TKLPickerSearch KLWorkgroupComboSQL(TqvKLVisibilityMode mode, const QString &user_nr)
{
    TKLPickerSearch search;
    search.sql = QStringLiteral(
        "select groupname, workgroup_nr,4 as icon from workgroups where storniert is null order by groupname");
    // With the workgroup mode off neither mode nor user_nr is looked at, so the full list comes
    // back valid even for a malformed user key.
    if (!IsWorkgroupModeActive())
        return search;
    const QString user = user_nr.isEmpty() ? KLCurrentUserNr() : user_nr;
    switch (mode) {
    case klvmWorkgroup:
        // This mode binds the user as a value, so KLBindKey does the key check.
        if (!KLBindKey(search.values, QStringLiteral("member_nr"), user, u"Arbeitsgruppenliste")) {
            search.valid = false;
            return search;
        }
        search.addCondition(QStringLiteral("workgroup_nr in (select workgroup_nr from workgroupusers where "
                                           "user_nr = :member_nr and storniert is null)"));
        break;
    case klvmOwn:
    case klvmInChargeOfWorkgroup:
    case klvmInChargeOfProject:
        // The three sub-select builders below take the user as an argument and hand back text
        // only, with no value to bind, so the key's shape is tested before they are called.
        if (!KLIsGuidKeyText(user)) {
            search.valid = false;
            return search;
        }
        // The builder's text follows "in " directly and so has to bring its own brackets.
        search.addCondition(QStringLiteral("workgroup_nr in ")
                            + (mode == klvmOwn                   ? GetWorkgroupsOfAssignedProjectsSQL(user)
                               : mode == klvmInChargeOfWorkgroup ? GetWorkgroupsInChargeSQL(user)
                                                                 : GetWorkgroupsOfLedProjectsSQL(user)));
        break;
    default:
        break;
    }
    return search;
}

TKLPickerSearch KLPricegroupComboSQL(const QString &pricetable_id_nr, const QString &user_nr)
{
    TKLPickerSearch search;
    if (!IsPricetablesActive()) {
        search.valid = false;
        return search;
    }
    // The price engine's list without a table; the table's condition follows bound.
    BuildPricegroupSQL(QString(), user_nr, search.sql);
    // Unset and malformed differ: without a table key the whole list is valid, while a set key
    // that can't be bound makes the list invalid instead of silently dropping the restriction.
    if (!IsGUIDSet(pricetable_id_nr))
        return search;
    if (!KLBindKey(search.values, QStringLiteral("pricetable_id"), pricetable_id_nr, u"Preisgruppenliste")) {
        search.valid = false;
        return search;
    }
    // The bound key is compared with pricetable_id_nr, while the rates join their table through
    // pricetable_nr; the two columns are not interchangeable. A cancelled rate or a cancelled
    // table does not bring its price group into the list.
    search.addCondition(QStringLiteral(
        "pricegroup_nr in (select pgr.pricegroup_nr from pricegrouprates pgr, pricetables pt where "
        "pt.pricetable_nr = pgr.pricetable_nr and pt.pricetable_id_nr = :pricetable_id and pt.storniert is null "
        "and pgr.storniert is null and pgr.pricegroup_nr is not null)"));
    return search;
}

TKLPickerSearch KLPricetableComboSQL(TDateTime itemdate)
{
    TKLPickerSearch search;
    if (!IsPricetablesActive()) {
        search.valid = false;
        return search;
    }
    BuildPricetableSQL(search.sql, itemdate);
    return search;
}

TKLPickerSearch KLActivityComboSQL(const QString &activity_nr)
{
    return activeOrChosen(QStringLiteral("activities"), QStringLiteral("activity_nr"), QStringLiteral("activityname"),
                          activity_nr);
}

TKLPickerSearch KLWorkareaComboSQL(const QString &workarea_nr)
{
    return activeOrChosen(QStringLiteral("workareas"), QStringLiteral("workarea_nr"), QStringLiteral("workareaname"),
                          workarea_nr);
}

TKLPickerSearch KLWorkprocessComboSQL(const QString &workprocess_nr, const QString &masterWorkarea_nr)
{
    QString area;
    TKLBoundValues areaValue;
    // No master area means no restriction. Its value waits in areaValue because the search it
    // belongs to is only created further down by activeOrChosen.
    if (IsGUIDSet(masterWorkarea_nr)) {
        if (!KLBindKey(areaValue, QStringLiteral("master_area_nr"), masterWorkarea_nr, u"Arbeitsgangliste")) {
            TKLPickerSearch invalid;
            invalid.valid = false;
            return invalid;
        }
        // Keeps to the form activeOrChosen expects of an extra condition, with a leading "and" and
        // a trailing blank.
        area = QStringLiteral("and ((workprocess_nr = :Emptyguid) or workprocess_nr in (select workprocess_nr from "
                              "workareaprocesses where (workarea_nr = :master_area_nr) and storniert is null)) ");
    }
    TKLPickerSearch search =
        activeOrChosen(QStringLiteral("workprocesses"), QStringLiteral("workprocess_nr"),
                       QStringLiteral("workprocessname"), workprocess_nr, area);
    // Brings the value for :master_area_nr, which the area text has already put into the
    // statement; without a master area this appends nothing.
    search.values.append(areaValue);
    return search;
}

// ---- entry texts

QString BuildContactDisplayText(int contacttype, const QString &description, const QString &name,
                                const QString &title, int salutation, const QString &firstname)
{
    // Trimming makes a description of blanks count as empty, so it can't keep the contact type's
    // text from showing. The argument order differs from this function's own, and as most are
    // strings the compiler would not notice a swap.
    const QString text = KLBuildContactname(firstname, name, salutation, title, description.trimmed());
    return text.isEmpty() ? KLGetContacttypeText(contacttype) : text;
}

QString KLActivityComboText(const QString &activity_nr, const QString &name, const QString &shortcut)
{
    if (IsGUIDEmpty(activity_nr) || name.isEmpty())
        return kWithout;
    if (shortcut.isEmpty())
        return name;
    // Both arguments go into one arg call, which replaces them in a single pass: a name such as
    // "Rabatt %2" keeps its "%2" instead of having the shortcut put there.
    return QStringLiteral("%1 (%2)").arg(name, shortcut);
}

QString KLWorkComboText(const QString &name)
{
    return name.isEmpty() ? kWithout : name;
}

QString KLPricetableComboEmptyText(bool showSystemPricelistWhenEmpty)
{
    const TSysConfiguration *sys = KLSysConfiguration();
    // The settings can be null, which counts like a system without a default table.
    if (!showSystemPricelistWhenEmpty || !sys || !IsGUIDSet(sys->pricetable_id_nr))
        return kWithout;
    QString name;
    GetPricetableName(sys->pricetable_id_nr, true, name, Today());
    return QStringLiteral("[") + QStringLiteral("Standardpreisliste") + QStringLiteral("] ") + name;
}

// ---- hints

QString KLContactComboHint(const QString &contact_nr)
{
    if (!usableKey(contact_nr))
        return QString();
    // The parts are fetched with "; " between them and split afterwards: "Musterweg 3; 10115
    // Berlin" becomes two lines. A "; " inside a part breaks the line too.
    QString hint = GetContactAddress(contact_nr, QStringLiteral("; ")).replace(QStringLiteral("; "), QStringLiteral("\n"));
    if (!hint.isEmpty())
        hint += QStringLiteral("\n\n");
    // Each block ends with two line breaks, which puts an empty line before the next one whichever
    // blocks are there. An address and phones but no e-mails leave two breaks at the end, and the
    // last step trims them.
    const QString phones = GetContactPhones(contact_nr);
    if (!phones.isEmpty())
        hint += QStringLiteral("Telefon") + QStringLiteral(": ") + phones + QStringLiteral("\n\n");
    const QString emails = GetContactEmails(contact_nr);
    if (!emails.isEmpty())
        hint += QStringLiteral("E-Mail") + QStringLiteral(": ") + emails + QStringLiteral("\n\n");
    return TrimTrailingLineBreaks(hint);
}

QString KLPricegroupComboHint(const QString &hint, const QString &pricetable_id_nr, TDateTime itemdatetime)
{
    // The given hint is used only without a price table; otherwise it is replaced, not extended.
    if (!IsGUIDSet(pricetable_id_nr))
        return hint;
    QString name;
    GetPricetableName(pricetable_id_nr, true, name, itemdatetime);
    QString day;
    GetPricetableDayInfo(pricetable_id_nr, day, itemdatetime);
    if (day.isEmpty())
        day = QStringLiteral("< nicht gefunden >");
    // Name "Standard" and day "1,5" give "Standard", a line break and "Faktor: 1,5"; without a
    // name the text starts at "Faktor".
    return (name.isEmpty() ? QString() : name + u'\n') + QStringLiteral("Faktor") + QStringLiteral(":")
           + QStringLiteral(" %1").arg(day);
}

// ---- records kept visible

namespace {

// The record of the key: the cached one when the cache holds it, else the row
// of its table. The three caches hold records of one shape.
template <typename Rec>
bool comboRecord(const QString &key, Rec &rec, bool (*fromCache)(const QString &, Rec &), QString Rec::*keyField,
                 QString Rec::*nameField, const QString &table, const QString &keyColumn, const QString &nameColumn)
{
    if (!usableKey(key))
        return false;
    // The cache writes into a local record, so a failed lookup leaves the caller's rec untouched.
    // The member pointers let one template serve three record types whose key and name fields are
    // named differently.
    Rec cached;
    // The cached key must match exactly. One in other letter case falls through to the table,
    // where readRecord ignores case.
    if (fromCache(key, cached) && cached.*keyField == key) {
        rec = cached;
        return true;
    }
    TComboRecord row;
    if (!readRecord(table, keyColumn, nameColumn, key, row))
        return false;
    // Clears what the caller had in rec, since the table row fills only the five fields below.
    rec = Rec{};
    rec.*keyField = row.key;
    rec.*nameField = row.name;
    rec.shortcut = row.shortcut;
    rec.color = row.color;
    rec.Active = row.active;
    return true;
}

} // namespace

bool KLPickerComboActivity(const QString &activity_nr, TKLActivityRec &rec)
{
    return comboRecord(activity_nr, rec, &KLGetActivity, &TKLActivityRec::activity_nr, &TKLActivityRec::activityname,
                       QStringLiteral("activities"), QStringLiteral("activity_nr"), QStringLiteral("activityname"));
}

bool KLPickerComboWorkarea(const QString &workarea_nr, TKLWorkareaRec &rec)
{
    return comboRecord(workarea_nr, rec, &KLGetWorkarea, &TKLWorkareaRec::workarea_nr, &TKLWorkareaRec::workareaname,
                       QStringLiteral("workareas"), QStringLiteral("workarea_nr"), QStringLiteral("workareaname"));
}

bool KLPickerComboWorkprocess(const QString &workprocess_nr, TKLWorkprocessRec &rec)
{
    return comboRecord(workprocess_nr, rec, &KLGetWorkprocess, &TKLWorkprocessRec::workprocess_nr,
                       &TKLWorkprocessRec::workprocessname, QStringLiteral("workprocesses"),
                       QStringLiteral("workprocess_nr"), QStringLiteral("workprocessname"));
}

QString KLActivityComboDisplaytext(const QString &activity_nr)
{
    // No record gives an empty text, while a record with an empty name gives "< Ohne >", so a
    // caller can tell the two apart.
    TKLActivityRec rec;
    if (!KLPickerComboActivity(activity_nr, rec))
        return QString();
    return KLActivityComboText(rec.activity_nr, rec.activityname, rec.shortcut);
}

QString KLWorkareaComboDisplaytext(const QString &workarea_nr)
{
    TKLWorkareaRec rec;
    return KLPickerComboWorkarea(workarea_nr, rec) ? KLWorkComboText(rec.workareaname) : QString();
}

QString KLWorkprocessComboDisplaytext(const QString &workprocess_nr)
{
    TKLWorkprocessRec rec;
    return KLPickerComboWorkprocess(workprocess_nr, rec) ? KLWorkComboText(rec.workprocessname) : QString();
}

} // namespace kl
