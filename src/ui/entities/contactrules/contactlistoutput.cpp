/*
 * Turns the contact list's header columns and grouping into report expressions over the data set
 * "sqlquery", prepares the export of the listed contacts, and runs the two updates on a contact.
 * The export goes in steps: the list's statement is run for its keys, a second statement selects
 * the full records of those keys, and its text goes into the Excel options with the column set.
 * The functions share no state, so what one step yields has to be handed to the next. The updates
 * test their keys before a statement runs.
 */
#include "contactlistoutput.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "internet.h"
#include "kl_exportoptions.h"
#include "kladquery.h"
#include "uservisibility.h"

#include <QSet>
#include <algorithm>
#include <QUrl>

namespace kl {

namespace {

// The angle-bracket form is for a field inside a larger expression: field("city") gives
// <sqlquery."city">, which is then put into a call or an iif. A column printed on its own is
// written directly in square brackets instead.
QString field(const char *name)
{
    return QStringLiteral("<sqlquery.\"%1\">").arg(QLatin1String(name));
}

} // namespace

// ---- the printed list

QList<TKLContactListPrintColumn> KLContactListPrintColumns(const QList<int> &columns, const QStringList &captions)
{
    QList<TKLContactListPrintColumn> out;
    for (const int c : columns) {
        TKLContactListPrintColumn p;
        p.column = c;
        // An index outside the captions leaves the caption empty rather than reading past the
        // list.
        p.caption = c >= 0 && c < captions.size() ? captions[c] : QString();
        // This width stands unless a case below replaces it; the client name, the contact name and
        // the two dates do.
        p.widthCm = 3;
        switch (c) {
        case vtcctClientname:
            p.expression = QStringLiteral("[sqlquery.\"clientname\"]");
            p.widthCm = 5;
            break;
        case vtcctContacttype: p.expression = QStringLiteral("[KLGetContacttypeText(%1)]").arg(field("contacttype")); break;
        // The report calls KLBuildContactname for each printed row, so the order of the fields
        // here is the order of that function's arguments; the fifth is passed as an empty text.
        case vtcctName:
            p.expression = QStringLiteral("[KLBuildContactname(%1,%2,%3,%4,'')]")
                               .arg(field("firstname"), field("name"), field("salutation"), field("title"));
            p.widthCm = 4;
            break;
        case vtcctBirthday:
            p.expression = QStringLiteral("[sqlquery.\"birthday\"]");
            p.widthCm = 2.4;
            p.shortDate = true;
            break;
        case vtcctDateCreated:
            p.expression = QStringLiteral("[sqlquery.\"date_created\"]");
            p.widthCm = 2.4;
            p.shortDate = true;
            break;
        case vtcctCreatedBy: p.expression = QStringLiteral("[sqlquery.\"creatorname\"]"); break;
        // The textual address goes first and the country before the state; swapping two fields
        // would still give a valid expression but a wrong address.
        case vtcctAddress:
            p.expression = QStringLiteral("[KLBuildAddressText(%1,%2,%3,%4,%5,%6,%7)]")
                               .arg(field("textualaddress"), field("address1"), field("address2"), field("zip"),
                                    field("city"), field("country"), field("state"));
            break;
        case vtcctEmail:
            p.expression = QStringLiteral("[KLBuildEmailText(%1,%2)]").arg(field("email1"), field("email2"));
            break;
        case vtcctPhone:
            p.expression = QStringLiteral("[KLBuildPhoneText(%1,%2,%3)]")
                               .arg(field("phone1"), field("phone2"), field("mobile"));
            break;
        case vtcctCity: p.expression = QStringLiteral("[sqlquery.\"city\"]"); break;
        case vtcctState: p.expression = QStringLiteral("[sqlquery.\"state\"]"); break;
        case vtcctCountry: p.expression = QStringLiteral("[sqlquery.\"country\"]"); break;
        case vtcctDescription: p.expression = QStringLiteral("[sqlquery.\"description\"]"); break;
        case vtcctWebsite: p.expression = QStringLiteral("[sqlquery.\"website\"]"); break;
        case vtcctFax: p.expression = QStringLiteral("[sqlquery.\"fax\"]"); break;
        case vtcctComment: p.expression = QStringLiteral("[sqlquery.\"comment\"]"); break;
        default:
            // The user fields follow the fixed columns, so the offset turns the column index into
            // the field number: column 16 reads userdefined1, column 25 userdefined10.
            if (c >= int(vtcctUserdefined1) && c < KLContactListColumnCount)
                p.expression = QStringLiteral("[sqlquery.\"userdefined%1\"]").arg(c - 15);
            break;
        }
        // An index without an expression is dropped, so the result can be shorter than the input.
        // Position in the result is therefore no header index; p.column keeps that.
        if (!p.expression.isEmpty())
            out.append(p);
    }
    return out;
}

TKLContactListPrintGroup KLContactListPrintGroupOf(TqvKLTreeContactListGroupBy groupBy, bool showClientNumbers)
{
    // User field groupings are handled before the switch, since they differ only in their number.
    // With n = 3 the condition is <sqlquery."userdefined3"> and the caption shows that value, or
    // "< ohne Inhalt >" when it is empty.
    if (const int n = KLContactGroupByUserfield(groupBy)) {
        const QString column = QStringLiteral("userdefined%1").arg(n);
        const QString f = QStringLiteral("<sqlquery.\"%1\">").arg(column);
        return {f, QStringLiteral("[iif(%1='','< ohne Inhalt >',%1)]").arg(f)};
    }
    switch (groupBy) {
    // The condition is the client's key and not the name, so two clients of the same name get
    // separate headers. The placeholder key gives "< ohne Kunde >"; without client numbers the
    // literal 0 takes the place of the clientid argument.
    case klgbctClient:
        return {field("client_nr"),
                QStringLiteral("[iif(%1='%2','< ohne Kunde >',KLBuildClientname(%3,%4))]")
                    .arg(field("client_nr"), QString::fromUtf16(KLClientNoneKey), field("clientname"),
                         showClientNumbers ? field("clientid") : QStringLiteral("0"))};
    case klgbctCity: return {field("city"), QStringLiteral("[iif(%1='','< ohne Ort >',%1)]").arg(field("city"))};
    case klgbctCountry:
        return {field("country"), QStringLiteral("[iif(%1='','< ohne Land >',%1)]").arg(field("country"))};
    // the print is not offered while grouping by duplicates; should it run, the last name heads each group
    case klgbctDuplicates: return {field("name"), QStringLiteral("[sqlquery.\"name\"]")};
    // A constant condition has the same value on each row, so it never starts a new group.
    default: return {QStringLiteral("1=1"), QString()};
    }
}

QStringList KLContactListPrintFields()
{
    // Keep this list in step with the field names in KLContactListPrintColumns and
    // KLContactListPrintGroupOf: a name newly used in an expression there belongs here too.
    QStringList f{QStringLiteral("contact_nr"), QStringLiteral("client_nr"),   QStringLiteral("clientname"),
                  QStringLiteral("clientid"),   QStringLiteral("contacttype"), QStringLiteral("firstname"),
                  QStringLiteral("name"),       QStringLiteral("salutation"),  QStringLiteral("title"),
                  QStringLiteral("birthday"),   QStringLiteral("date_created"), QStringLiteral("creatorname"),
                  QStringLiteral("textualaddress"), QStringLiteral("address1"), QStringLiteral("address2"),
                  QStringLiteral("zip"),        QStringLiteral("city"),        QStringLiteral("country"),
                  QStringLiteral("state"),      QStringLiteral("email1"),      QStringLiteral("email2"),
                  QStringLiteral("phone1"),     QStringLiteral("phone2"),      QStringLiteral("mobile"),
                  QStringLiteral("description"), QStringLiteral("website"),    QStringLiteral("fax"),
                  QStringLiteral("comment")};
    for (int n = 1; n <= 10; ++n)
        f << QStringLiteral("userdefined%1").arg(n);
    return f;
}

QString KLContactListPrintFileName(const QString &headerClient)
{
    // Blanks are trimmed twice because cutting the underscores can uncover one: "Nord __" becomes
    // "Nord " and then "Nord". A text of nothing but underscores ends up empty.
    QString name = headerClient.trimmed();
    while (name.endsWith(u'_'))
        name.chop(1);
    return name.trimmed();
}

// ---- the export

QStringList KLContactListKeysOfStatement(const QString &sql, const TKLBoundValues &params)
{
    QStringList keys;
    // An empty statement, one that throws a standard exception on opening and one without a
    // contact_nr column all end in an empty list, the same result as a statement without rows.
    if (sql.trimmed().isEmpty())
        return keys;
    std::unique_ptr<TKLADQuery> q;
    try {
        q = KLDBOpenSQLForward(sql, params, true);
    } catch (const std::exception &) {
        return keys;
    }
    const TKLField *f = q->FindField(QStringLiteral("contact_nr"));
    if (!f)
        return keys;
    // The position is taken once, so the loop reads the field by index and does not search for its
    // name on each row.
    const int index = f->Index();
    QSet<QString> seen;
    for (q->First(); !q->Eof(); q->Next()) {
        const QString key = q->Fields(index).AsString().trimmed();
        // Duplicates are recognised in upper case, so the same GUID in two spellings counts once;
        // the list keeps the spelling met first. A set does the lookup because the list alone
        // would be searched again for each row.
        if (KLIsGuidKeyText(key) && !seen.contains(key.toUpper())) {
            seen.insert(key.toUpper());
            keys << key;
        }
    }
    return keys;
}

TKLContactListExportStatement KLContactListExportStatement(const QStringList &keys)
{
    // The condition and its bound values belong together: the names in the condition are filled
    // from listed.params, so both have to be carried into the result.
    const TKLSQLCondition listed = KLKeyListCondition(QStringLiteral("ct.Contact_Nr"), keys, QStringLiteral("ct_exp"));
    TKLContactListExportStatement st;
    // The key condition stands in parentheses so that an "or" between several IN lists cannot
    // bypass the join and the two storniert tests. Through the join, a contact whose client is
    // cancelled is left out even when its key is listed.
    st.sql = QStringLiteral("SELECT ct.*,c.clientid as clientnumber, c.clientname  FROM contacts ct, clients c  WHERE "
                            "ct.storniert is null and c.storniert is null    and c.client_nr = ct.client_nr  and (")
             + listed.condition + u')';
    st.params = listed.params;
    return st;
}

void KLContactListExcelOptions(TKLExportOptions &options, const QString &treeGuid, const QString &sql)
{
    // Only the statement's text is stored here. The bound values that KLContactListExportStatement
    // returns beside it are no argument of this function and have to reach the query by another
    // way.
    options.sqlselect = sql;
    options.SettingsGUID = treeGuid;
    options.exporttitle = QStringLiteral("Kontakte");
    options.exportobject = kleoContacts;
    options.exporttype = kletExcel;
    options.exportfilename = QStringLiteral("Kontakte");
    // The helper puts its arguments into the order AddColumn takes and fixes the fourth one to
    // false; columns are shown unless the last argument says otherwise.
    const auto col = [&options](const QString &name, const QString &caption, TKLEXFieldtype type, int width,
                                bool shown = true) { options.AddColumn(name, caption, shown, false, width, type); };
    col(QStringLiteral("CLIENTNAME"), QStringLiteral("Kunde"), klftString, 20);
    // This name matches the alias "clientnumber" of the export statement, where the client's
    // clientid is selected; renaming one requires renaming the other.
    col(QStringLiteral("CLIENTNUMBER"), QStringLiteral("Kundennummer"), klftString, 10);
    col(QStringLiteral("CLIENTNAMEADDRESS"), QStringLiteral("Kundenname für Adresse"), klftString, 20);
    col(QStringLiteral("NAME"), QStringLiteral("Nachname"), klftString, 20);
    col(QStringLiteral("FIRSTNAME"), QStringLiteral("Vorname"), klftString, 20);
    col(QStringLiteral("TITLE"), QStringLiteral("Titel"), klftString, 10);
    col(QStringLiteral("SALUTATION"), QStringLiteral("Anrede"), klftInteger, 10);
    col(QStringLiteral("DESCRIPTION"), QStringLiteral("Pos./Abteilung"), klftString, 10);
    col(QStringLiteral("ADDRESS1"), QStringLiteral("Adresse1"), klftString, 20);
    col(QStringLiteral("ADDRESS2"), QStringLiteral("Adresse2"), klftString, 20);
    col(QStringLiteral("ZIP"), QStringLiteral("PLZ"), klftString, 10);
    col(QStringLiteral("CITY"), QStringLiteral("Ort"), klftString, 20);
    col(QStringLiteral("STATE"), QStringLiteral("Bundesland"), klftString, 20);
    col(QStringLiteral("COUNTRY"), QStringLiteral("Land"), klftString, 20);
    col(QStringLiteral("TEXTUALADDRESS"), QStringLiteral("Anschrift"), klftString, 20);
    col(QStringLiteral("EMAIL1"), QStringLiteral("E-Mail1"), klftString, 20);
    col(QStringLiteral("EMAIL2"), QStringLiteral("E-Mail2"), klftString, 20);
    col(QStringLiteral("PHONE1"), QStringLiteral("Telefon1"), klftString, 20);
    col(QStringLiteral("PHONE2"), QStringLiteral("Telefon2"), klftString, 20);
    col(QStringLiteral("MOBILE"), QStringLiteral("Mobil"), klftString, 20);
    col(QStringLiteral("FAX"), QStringLiteral("Fax"), klftString, 20);
    col(QStringLiteral("WEBSITE"), QStringLiteral("Web"), klftString, 20);
    col(QStringLiteral("COMMENT"), QStringLiteral("Kommentar"), klftString, 20);
    col(QStringLiteral("BIRTHDAY"), QStringLiteral("Geburtstag"), klftDate, 10);
    col(QStringLiteral("DATE_CREATED"), QStringLiteral("Erfasst"), klftDate, 10);
    col(QStringLiteral("send_gift_christmas"), QStringLiteral("Weihnachtsgeschenk"), klftBoolean, 10);
    col(QStringLiteral("send_card_christmas"), QStringLiteral("Weihnachtskarte"), klftBoolean, 10);
    col(QStringLiteral("send_card_birthday"), QStringLiteral("Geburtstagskarte"), klftBoolean, 10);
    // The user fields are added with shown = false, under numbered captions instead of the
    // captions users may have given them.
    for (int n = 1; n <= 10; ++n)
        col(QStringLiteral("USERDEFINED%1").arg(n), QStringLiteral("Benutzerdefiniert%1").arg(n), klftString, 20, false);
}

// ---- writes

bool KLContactListCancelContact(const QString &contact_nr)
{
    // The trimmed key is both tested and bound, so blanks around a valid key do no harm.
    const QString key = contact_nr.trimmed();
    if (!KLIsGuidKeyText(key))
        return false;
    // The test for storniert in the where clause keeps the time and user of an earlier
    // cancellation: a second call matches no row. The key fills the question mark; the named
    // values are not passed from here.
    return KLDBExecSQLValues(QStringLiteral("update contacts set storniert = :now , LastChange = :utcnow , "
                                            "storniertvon_nr = :kluser_nr where Contact_Nr = ? and storniert is null"),
                             {key}, true);
}

bool KLContactListMoveContact(const QString &contact_nr, const QString &client_nr)
{
    const QString key = contact_nr.trimmed();
    const QString client = client_nr.trimmed();
    // Both keys have to pass before the update runs, so a malformed client key cannot end up in
    // the contact's client_nr.
    if (!KLIsGuidKeyText(key) || !KLIsGuidKeyText(client))
        return false;
    // The values fill the question marks by position: the new client first, for the set clause,
    // then the contact for the where clause.
    return KLDBExecSQLValues(
        QStringLiteral("update contacts set client_nr = ?, LastChange = :utcnow where Contact_Nr = ? "), {client, key},
        true);
}

// ---- addresses for the shell


} // namespace kl
