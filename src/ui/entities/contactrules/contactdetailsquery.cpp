/*
 * Turns a contact filter into one select text with bound parameters, and turns the opened query
 * back into plain rows. KLBuildContactDetailsSQL collects the conditions in a TKLListSqlBuild, and
 * DetailsSearch gives every search term a parameter name of its own. Once the statement is open,
 * KLReadContactDetailsRows looks up the columns a single time and walks to the end. The delete
 * stamps the storniert column, and the select's own condition on that column then keeps the
 * contact out.
 */
#include "contactdetailsquery.h"

#include "contactcti.h"
#include "dbexec.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "listrows.h"
#include "listsqlbuild.h"
#include "phonelookup.h"
#include "sqlbuilders.h"

namespace kl {

namespace {

// The inner join leaves out a contact whose client_nr has no row in clients. The text already has
// its where clause, so later conditions can only narrow it.
const QString kDetailsSelect = QStringLiteral(
    "select ct.*, c.clientname, c.info, c.clientid from contacts ct, clients c "
    "where ct.storniert is null and c.client_nr = ct.client_nr ");

// The search conditions with numbered parameters.
class DetailsSearch {
public:
    DetailsSearch(TKLListSqlBuild &b, int type) : m_b(b), m_type(type) {}
    // The counter goes up before use, so the first term is cd_s1 and the next cd_s2. The same name
    // must go into the parameter list and the condition, and both helpers need the same database
    // type so that the pattern's escaping fits the condition.
    QString contains(const QString &column, const QString &text)
    {
        const QString name = QStringLiteral("cd_s%1").arg(++m_n);
        m_b.params.append({name, KLDBLikeContainsPattern(text, m_type)});
        return u'(' + KLDBLikeCondition(column, name, m_type) + u')';
    }
    // Binds the text once per column: two columns give ((first with cd_s1) or (second with
    // cd_s2)). The outer parentheses keep the "or" from pulling in conditions joined with "and"
    // around it.
    QString any(const QStringList &columns, const QString &text)
    {
        QStringList terms;
        for (const QString &c : columns)
            terms << contains(c, text);
        return u'(' + terms.join(QStringLiteral(" or ")) + u')';
    }
    QString value(const QVariant &v) { return m_b.bind(QStringLiteral("cd_v%1").arg(++m_n), v); }

private:
    TKLListSqlBuild &m_b;
    int m_type;
    int m_n = 0;
};

void detailsAddSearch(TKLListSqlBuild &b, const TKLContactDetailsFilter &f, const TKLClientsSession &s, int type)
{
    const QString &text = f.FilterText;
    DetailsSearch q(b, type);
    // There is no default branch: a search field without a case adds no condition, and the list
    // stays unfiltered by the text.
    switch (f.FilterSearchField) {
    case klsfctClientname:
        b.where(q.any({QStringLiteral("c.clientname"), QStringLiteral("ct.clientnameaddress")}, text));
        break;
    case klsfctContactname: b.where(q.contains(QStringLiteral("ct.name"), text)); break;
    case klsfctStreet: b.where(q.any({QStringLiteral("ct.address1"), QStringLiteral("ct.address2")}, text)); break;
    case klsfctCity: b.where(q.contains(QStringLiteral("ct.city"), text)); break;
    case klsfctZip: b.where(q.contains(QStringLiteral("ct.zip"), text)); break;
    case klsfctState: b.where(q.contains(QStringLiteral("ct.state"), text)); break;
    case klsfctCountry: b.where(q.contains(QStringLiteral("ct.country"), text)); break;
    // Eight alternatives joined by "or": the typed text in three number columns, then five
    // spellings of the number in cti_phone.
    case klsfctPhone: {
        QStringList tests;
        for (const char *column : {"ct.phone1", "ct.phone2", "ct.mobile"})
            tests << q.contains(SQLPhoneColumnExpr(QString::fromLatin1(column)), text);
        const QString forms[] = {text, PhoneToInternational(text, s.countryCode, s.areaCode),
                                 PhoneAddAreaCode(text, s.areaCode), PhoneStripAreaCode(text, s.areaCode),
                                 PhoneStripCountryCode(text, s.countryCode)};
        // The bars make a form match a whole entry between bars and not a part of a longer one:
        // 123 is searched as |123|, which |1234| does not contain. Two equal forms do no harm,
        // they repeat a condition with another parameter.
        for (const QString &form : forms)
            tests << q.contains(QStringLiteral("{id ct.cti_phone}"), QStringLiteral("|%1|").arg(form));
        b.where(u'(' + tests.join(QStringLiteral(" or ")) + u')');
        break;
    }
    case klsfctEmail: b.where(q.any({QStringLiteral("ct.email1"), QStringLiteral("ct.email2")}, text)); break;
    case klsfctUserdef: {
        QStringList columns;
        for (int n = 1; n <= 10; ++n)
            columns << QStringLiteral("ct.userdefined%1").arg(n);
        b.where(q.any(columns, text));
        break;
    }
    case klsfctClientId: b.where(q.any({QStringLiteral("ct.name"), QStringLiteral("ct.firstname")}, text)); break;
    }
}

// An empty result means no restriction; the caller tests for it and adds no condition.
QString detailsStateCondition(TqvKLTreeContactsFilterState state)
{
    switch (state) {
    case klfsctBirthdayCard: return QStringLiteral("ct.send_card_birthday = 1 and ct.birthday is not null");
    case klfsctChristmasCard: return QStringLiteral("ct.send_card_christmas = 1");
    case klfsctChristmasGift: return QStringLiteral("ct.send_gift_christmas = 1");
    case klfsctAll: break;
    }
    return QString();
}

} // namespace

// Uses the same trimmed key test as KLBuildContactDetailsSQL. Where this returns false, the
// statement built from the same filter carries "1 = 0" and finds nothing.
bool KLContactDetailsCanRead(const TKLContactDetailsFilter &filter)
{
    return KLIsGuidKeyText(filter.MasterClient_Nr.trimmed()) || filter.DisplayDataWithoutMaster;
}

// The client key leads in each variant so that one client's contacts stay together; the creation
// date comes last and decides between otherwise equal rows.
QString KLContactDetailsSortOrder(TqvKLTreeContactsGroupBy groupBy)
{
    switch (groupBy) {
    case TqvKLTreeContactsGroupBy::klgbctDescription:
        return QStringLiteral("ct.client_nr, ct.description, ct.name, ct.firstname, ct.date_created");
    case TqvKLTreeContactsGroupBy::klgbctContactType:
        return QStringLiteral("ct.client_nr, ct.contacttype, ct.name, ct.firstname, ct.date_created");
    case TqvKLTreeContactsGroupBy::klgbctNone: break;
    }
    return QStringLiteral("ct.client_nr, ct.name, ct.firstname, ct.description, ct.contacttype, ct.date_created");
}

TKLClientsStatement KLBuildContactDetailsSQL(const TKLContactDetailsFilter &filter, const TKLClientsSession &session,
                                             const QString &contact_nr, bool forPrint)
{
    TKLListSqlBuild b;
    b.sql = kDetailsSelect;
    const int type = session.databaseType == kldbtUnknown ? KLDBGetDatabasetype() : session.databaseType;
    const QString master = filter.MasterClient_Nr.trimmed();
    // A valid key wins over DisplayDataWithoutMaster, which counts only when the key fails the
    // test.
    if (KLIsGuidKeyText(master))
        b.where(QStringLiteral("c.client_nr = %1").arg(b.bind(QStringLiteral("cd_master"), master)));
    else if (!filter.DisplayDataWithoutMaster)
        b.where(QStringLiteral("1 = 0"));
    const QString order = KLContactDetailsSortOrder(filter.GroupBy);
    // Conditions are still added after this point, so the builder has to place them ahead of the
    // ORDER BY.
    b.sql = KLDBSetOrderBy(b.sql, forPrint ? QStringLiteral("c.clientname, ") + order : order);
    const QString clientId = filter.FilterClientId.trimmed();
    // A client number or reference switches the text search off. "4711" is compared as number 4711
    // and as reference "4711"; "K-12" is no integer, so the number parameter becomes 0 while the
    // reference is still compared as typed.
    if (!clientId.isEmpty()) {
        bool ok = false;
        const int number = clientId.toInt(&ok);
        const QString n = b.bind(QStringLiteral("cd_clientid"), ok ? number : 0);
        const QString ref = b.bind(QStringLiteral("cd_clientref"), clientId);
        b.where(QStringLiteral("(c.clientid = %1) or (c.clientreference = %2)").arg(n, ref));
    } else if (!filter.FilterText.isEmpty()) {
        detailsAddSearch(b, filter, session, type);
    }
    if (const QString state = detailsStateCondition(filter.FilterState); !state.isEmpty())
        b.where(state);
    // Tests for null, not for empty: the default argument means the whole list, while an empty but
    // non-null key still counts as a key and goes through oneKey.
    if (!contact_nr.isNull())
        b.oneKey(QStringLiteral("ct.contact_nr = %1"), contact_nr, QStringLiteral("cd_contact"));
    return {b.sql, b.params, false};
}

// ---- rows

namespace {

// Resolves the column positions in the constructor so that read() does no lookup by name for each
// row. It keeps a reference to the query, which must outlive it.
class DetailsRowReader {
public:
    explicit DetailsRowReader(TKLADQuery &query) : m_query(query), m_bound(query)
    {
        using R = TContactRec;
        auto &b = m_bound;
        b.text("contact_nr", &R::contact_nr, true);
        b.text("client_nr", &R::client_Nr);
        b.text("firstname", &R::firstname);
        b.text("name", &R::lastname);
        m_hasClientnameaddress = b.text("clientnameaddress", &R::clientnameaddress);
        b.text("clientname", &R::clientname);
        b.text("description", &R::description);
        b.text("phone1", &R::phone1);
        b.text("phone2", &R::phone2);
        b.text("fax", &R::fax);
        b.text("mobile", &R::mobile);
        b.text("email1", &R::email1);
        b.text("email2", &R::email2);
        b.text("address1", &R::address1);
        b.text("address2", &R::address2);
        b.text("zip", &R::zip);
        b.text("country", &R::country);
        b.text("city", &R::city);
        m_hasState = b.text("state", &R::state);
        b.text("website", &R::website);
        b.text("textualaddress", &R::textualaddress);
        b.text("title", &R::title);
        b.number("salutation", &R::iSalutation);
        b.flag("active", &R::Active);
        b.moment("date_created", &R::itemdate);
        b.moment("birthday", &R::birthday);
        b.flag("send_card_birthday", &R::send_card_birthday);
        b.flag("send_card_christmas", &R::send_card_christmas);
        m_hasGift = b.flag("send_gift_christmas", &R::send_gift_christmas);
        // The contact type is left out of the bound columns because read() limits its range first.
        // Columns such as zip are bound above and looked up again here, since their null flags
        // need the position.
        m_contacttype = b.indexOf("contacttype");
        m_comment = b.indexOf("comment");
        m_zip = b.indexOf("zip");
        m_country = b.indexOf("country");
        m_email1 = b.indexOf("email1");
        m_email2 = b.indexOf("email2");
        m_textual = b.indexOf("textualaddress");
        m_clientid = b.indexOf("clientid");
        m_info = b.indexOf("info");
    }

    void read(TKLContactDetailsRow &row) const
    {
        m_bound.read(row.rec);
        // A negative position, the sign of a column the query lacks, counts as null and reads as
        // empty text.
        const auto isNull = [this](int i) { return i < 0 || m_query.Fields(i).IsNull(); };
        const auto text = [this](int i) { return i < 0 ? QString() : m_query.Fields(i).AsString(); };
        const int type = m_contacttype < 0 ? 0 : m_query.Fields(m_contacttype).AsInteger();
        // Values outside a byte become 255 before the cast: 300 gives 255, where a bare cast would
        // give 44, a different type. A missing column gives 0.
        row.rec.contacttype = quint8(type < 0 || type > 255 ? 255 : type);
        row.comment = text(m_comment);
        row.zipNull = isNull(m_zip);
        row.countryNull = isNull(m_country);
        row.email1Null = isNull(m_email1);
        row.email2Null = isNull(m_email2);
        row.textualNull = isNull(m_textual);
        row.hasClientnameaddress = m_hasClientnameaddress;
        row.hasState = m_hasState;
        row.hasGift = m_hasGift;
        row.clientid = m_clientid < 0 || isNull(m_clientid) ? 0 : m_query.Fields(m_clientid).AsInteger();
        row.clientinfo = text(m_info);
        // The record's info takes the contact's comment; the client's remark from c.info is kept
        // apart in clientinfo.
        row.rec.info = row.comment;
        // Needs iSalutation, which m_bound.read has filled at the top of this method.
        row.rec.salutation = KLGetSalutationText(row.rec.iSalutation);
    }

private:
    TKLADQuery &m_query;
    TKLListRowColumns<TContactRec> m_bound;
    bool m_hasClientnameaddress = false, m_hasState = false, m_hasGift = false;
    int m_contacttype = -1, m_comment = -1, m_zip = -1, m_country = -1, m_email1 = -1, m_email2 = -1, m_textual = -1,
        m_clientid = -1, m_info = -1;
};

} // namespace

std::vector<TKLContactDetailsRow> KLReadContactDetailsRows(TKLADQuery &query,
                                                           const std::function<bool(int rowsRead)> &progress)
{
    std::vector<TKLContactDetailsRow> rows;
    const DetailsRowReader reader(query);
    while (!query.Eof()) {
        reader.read(rows.emplace_back());
        // The count includes the row just read. A stop leaves before Next(), so that row is in the
        // result and the query still stands on it.
        if (progress && !progress(int(rows.size())))
            break;
        query.Next();
    }
    return rows;
}

bool KLContactDetailsDeleteInDB(const QString &contact_nr)
{
    if (!KLIsGuidKeyText(contact_nr))
        return false;
    // The two question marks take the values in order, user first and then contact. The test on
    // storniert keeps a second delete from overwriting the first one's time and user.
    return KLDBExecSQLValues(
        QStringLiteral("update contacts set storniert = :now, lastchange = :utcnow, storniertvon_nr = ? "
                       "where contact_nr = ? and storniert is null"),
        {KLCurrentUserNr(), contact_nr});
}


} // namespace kl
