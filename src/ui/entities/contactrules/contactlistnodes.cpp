#include "contactlistnodes.h"

#include "contacttexts.h"
#include "enumcaptions.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "objectnames.h"
#include "textformat.h"
#include "userfieldcaptions.h"

#include <array>

namespace kl {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

// ---- rows

struct TKLContactListRowReader::Columns {
    int contact_nr = -1, client_nr = -1, clientname = -1, clientid = -1, firstname = -1, name = -1,
        clientnameaddress = -1, description = -1, comment = -1, phone1 = -1, phone2 = -1, fax = -1, mobile = -1,
        email1 = -1, email2 = -1, address1 = -1, address2 = -1, zip = -1, country = -1, city = -1, state = -1,
        website = -1, textualaddress = -1, salutation = -1, title = -1, active = -1, date_created = -1,
        contacttype = -1, birthday = -1, gift = -1, cardBirthday = -1, cardChristmas = -1, clientcolor = -1,
        creatorname = -1, creator_nr = -1;
    std::array<int, 10> userdefined{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

TKLContactListRowReader::TKLContactListRowReader(TKLADQuery &query) : m_query(query), m_columns(new Columns)
{
    Columns &c = *m_columns;
    const auto at = [&query](const char *name) {
        const TKLField *f = query.FindField(QString::fromLatin1(name));
        return f ? f->Index() : -1;
    };
    c.contact_nr = at("contact_nr");
    c.client_nr = at("client_nr");
    c.clientname = at("clientname");
    c.clientid = at("clientid");
    c.firstname = at("firstname");
    c.name = at("name");
    c.clientnameaddress = at("clientnameaddress");
    c.description = at("description");
    c.comment = at("comment");
    c.phone1 = at("phone1");
    c.phone2 = at("phone2");
    c.fax = at("fax");
    c.mobile = at("mobile");
    c.email1 = at("email1");
    c.email2 = at("email2");
    c.address1 = at("address1");
    c.address2 = at("address2");
    c.zip = at("zip");
    c.country = at("country");
    c.city = at("city");
    c.state = at("state");
    c.website = at("website");
    c.textualaddress = at("textualaddress");
    c.salutation = at("salutation");
    c.title = at("title");
    c.active = at("active");
    c.date_created = at("date_created");
    c.contacttype = at("contacttype");
    c.birthday = at("birthday");
    c.gift = at("send_gift_christmas");
    c.cardBirthday = at("send_card_birthday");
    c.cardChristmas = at("send_card_christmas");
    c.clientcolor = at("clientcolor");
    c.creatorname = at("creatorname");
    c.creator_nr = at("creator_nr");
    for (int n = 0; n < 10; ++n)
        c.userdefined[size_t(n)] = at(QStringLiteral("userdefined%1").arg(n + 1).toLatin1().constData());
}

TKLContactListRowReader::~TKLContactListRowReader() = default;

TContactListRec TKLContactListRowReader::read() const
{
    const Columns &c = *m_columns;
    const auto text = [this](int i) { return i >= 0 ? m_query.Fields(i).AsString() : QString(); };
    const auto number = [this](int i) { return i >= 0 ? m_query.Fields(i).AsInteger() : 0; };
    const auto moment = [this](int i) -> TDateTime {
        return i >= 0 && !m_query.Fields(i).IsNull() ? m_query.Fields(i).AsDateTime() : TDateTime(0);
    };
    TContactListRec r;
    r.Nodetype = ntctContact;
    r.contact_nr = text(c.contact_nr);
    r.client_Nr = text(c.client_nr);
    r.clientname = text(c.clientname);
    r.clientid = number(c.clientid);
    r.firstname = text(c.firstname);
    r.lastname = text(c.name);
    r.clientnameaddress = text(c.clientnameaddress);
    r.description = text(c.description);
    r.comment = text(c.comment);
    r.phone1 = text(c.phone1);
    r.phone2 = text(c.phone2);
    r.fax = text(c.fax);
    r.mobile = text(c.mobile);
    r.email1 = text(c.email1);
    r.email2 = text(c.email2);
    r.address1 = text(c.address1).trimmed();
    r.address2 = text(c.address2).trimmed();
    r.zip = text(c.zip);
    r.country = text(c.country).trimmed();
    r.city = text(c.city).trimmed();
    r.state = text(c.state).trimmed();
    r.website = text(c.website);
    r.textualaddress = text(c.textualaddress);
    r.iSalutation = number(c.salutation);
    r.salutation = KLGetSalutationText(r.iSalutation);
    r.title = text(c.title);
    r.Active = number(c.active) != 0;
    r.itemdate = moment(c.date_created);
    r.date_created = r.itemdate;
    r.contacttype = quint8(number(c.contacttype));
    r.birthday = moment(c.birthday);
    r.send_gift_christmas = number(c.gift) == 1;
    r.send_card_birthday = number(c.cardBirthday) == 1;
    r.send_card_christmas = number(c.cardChristmas) == 1;
    r.Color = TKLNodeColor(c.clientcolor >= 0 ? m_query.Fields(c.clientcolor).AsLargeInt() : 0);
    r.creatorname = TrimLeadingChar(text(c.creatorname), u'.');
    r.creator_nr = text(c.creator_nr);
    QString *const fields[] = {&r.userdef1, &r.userdef2, &r.userdef3, &r.userdef4, &r.userdef5,
                               &r.userdef6, &r.userdef7, &r.userdef8, &r.userdef9, &r.userdef10};
    for (int n = 0; n < 10; ++n)
        *fields[n] = text(c.userdefined[size_t(n)]);
    r.contactname = KLContactListContactName(r);
    r.nodetext = r.contactname;
    r.address = KLContactListAddressText(r, false, false, kCrLf);
    r.email = KLContactListEmailText(r);
    r.phone = KLContactListPhoneText(r);
    return r;
}

std::vector<TContactListRec> KLReadContactListRows(TKLADQuery &query, const std::function<bool(int rowsRead)> &progress)
{
    std::vector<TContactListRec> rows;
    TKLContactListRowReader reader(query);
    for (; !query.Eof(); query.Next()) {
        rows.push_back(reader.read());
        if (progress && !progress(int(rows.size())))
            break;
    }
    return rows;
}

// ---- texts

QString KLContactListAddressText(const TContactListRec &rec, bool withClient, bool withContact,
                                 const QString &separator, bool replaceQuotes)
{
    QString text;
    const auto add = [&](const QString &part) {
        if (part.isEmpty())
            return;
        if (!text.isEmpty())
            text += separator;
        text += part;
    };
    if (withClient)
        text = rec.clientnameaddress.isEmpty() ? rec.clientname : rec.clientnameaddress;
    if (withContact && !rec.lastname.isEmpty()) {
        QString person;
        if (!rec.salutation.isEmpty())
            person += rec.salutation + u' ';
        if (!rec.firstname.isEmpty())
            person += rec.firstname + u' ';
        person += rec.lastname;
        add(person);
    }
    add(rec.address1);
    add(rec.address2);
    add(rec.zip);
    if (!rec.city.isEmpty()) {
        if (!text.isEmpty() && rec.zip.isEmpty())
            text += separator;
        text += u' ' + rec.city;
    }
    add(rec.state);
    add(rec.country);
    if (!rec.textualaddress.isEmpty()) {
        text = rec.textualaddress;
        text.replace(kCrLf, separator);
    }
    if (replaceQuotes)
        text.replace(u'"', QStringLiteral("/\""));
    return text;
}

QString KLContactListEmailText(const TContactListRec &rec)
{
    return JoinWithSlash(rec.email1, rec.email2);
}

QString KLContactListPhoneText(const TContactListRec &rec)
{
    QString text = rec.phone1;
    if (!rec.phone2.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(" / ")) + rec.phone2;
    if (!rec.mobile.trimmed().isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(" / ")) + QStringLiteral("(M) ") + rec.mobile;
    return text;
}

QString KLContactListPhoneToCall(const TContactListRec &rec)
{
    for (const QString *n : {&rec.phone1, &rec.phone2, &rec.mobile})
        if (!n->trimmed().isEmpty())
            return n->trimmed();
    return QString();
}

QString KLContactListEmailToWrite(const TContactListRec &rec)
{
    return rec.email1.trimmed().isEmpty() ? rec.email2.trimmed() : rec.email1.trimmed();
}

QString KLContactListContactName(const TContactListRec &rec)
{
    return KLBuildContactname(rec.firstname, rec.lastname, rec.iSalutation, rec.title);
}

QString KLContactListContactText(const TContactListRec &rec)
{
    const QString twice = kCrLf + kCrLf;
    QString t = QStringLiteral("Erfasst: ") + (rec.itemdate > 0 ? DateToStr(rec.itemdate) : QString()) + twice;
    t += KLGetContacttypeText(rec.contacttype) + twice;
    if (!rec.clientnameaddress.isEmpty())
        t += QStringLiteral("Kunde: ") + rec.clientnameaddress + twice;
    t += rec.description + kCrLf;
    t += rec.contactname + twice;
    if (!rec.address.isEmpty()) {
        QString address = KLContactListAddressText(rec, false, false, kCrLf);
        address.replace(QStringLiteral("; "), kCrLf);
        t += address + twice;
    }
    if (!rec.phone.isEmpty())
        t += QStringLiteral("Telefon: ") + rec.phone + twice;
    if (!rec.fax.isEmpty())
        t += QStringLiteral("Fax: ") + rec.fax + kCrLf;
    if (!rec.email.isEmpty())
        t += QStringLiteral("E-Mail: ") + rec.email + twice;
    if (!rec.website.isEmpty())
        t += QStringLiteral("Web: ") + rec.website + twice;
    return t;
}

// ---- captions

QString KLContactListGroupByText(TqvKLTreeContactListGroupBy groupBy, const QStringList &userfieldCaptions)
{
    if (const int n = KLContactGroupByUserfield(groupBy)) {
        QString caption;
        bool shown = true;
        KLGetUserfieldCaptionEx(userfieldCaptions, n, caption, shown);
        return caption;
    }
    switch (groupBy) {
    case klgbctClient: return QStringLiteral("Kunde");
    case klgbctCity: return QStringLiteral("Ort");
    case klgbctCountry: return QStringLiteral("Land");
    case klgbctDuplicates: return QStringLiteral("Dublettenprüfung");
    default: return QString();
    }
}

QString KLContactListDuplicatesText(const TqvKLTreeContactListDuplicates &criteria)
{
    const TqvKLTreeContactListDuplicates d = criteria.empty() ? KLContactDefaultDuplicates : criteria;
    static const char16_t *const captions[] = {u"Kunde", u"Name", u"Telefon", u"E-Mail", u"Adresse"};
    QStringList parts;
    for (TqvKLTreeContactListDuplicate c : d.members())
        parts << QString::fromUtf16(captions[int(c)]);
    return parts.join(QStringLiteral(", "));
}

int KLContactListDuplicatesBits(const TqvKLTreeContactListDuplicates &criteria)
{
    return int(criteria.toUInt64() & 0x1F);
}

TqvKLTreeContactListDuplicates KLContactListDuplicatesOfBits(int bits)
{
    return TqvKLTreeContactListDuplicates::fromUInt64(quint64(bits) & 0x1F);
}

// ---- groups

QString KLContactListDuplicateKey(const TContactListRec &rec, const TqvKLTreeContactListDuplicates &criteria)
{
    const TqvKLTreeContactListDuplicates d = criteria.empty() ? KLContactDefaultDuplicates : criteria;
    QStringList parts;
    if (d.contains(kldpctClient))
        parts << rec.clientname;
    if (d.contains(kldpctName))
        parts << KLBuildContactname(rec.lastname, rec.firstname, rec.iSalutation, QString());
    if (d.contains(kldpctPhone))
        parts << FormatPhoneNumbers(rec.phone1, rec.phone2, rec.mobile);
    if (d.contains(kldpctEmail))
        parts << JoinWithSlash(rec.email1, rec.email2);
    if (d.contains(kldpctAddress))
        parts << KLBuildAddressText(rec.textualaddress, rec.address1, rec.address2, rec.zip, rec.city, rec.country,
                                    rec.state, QStringLiteral(";"), true);
    return parts.join(QStringLiteral(", "));
}

std::optional<TKLContactListGroup> KLContactListGroupOf(const TContactListRec &rec, const TKLContactListFilter &f,
                                                        const QStringList &userfieldCaptions)
{
    const auto orNone = [](const QString &value, const char16_t *none) {
        return value.trimmed().isEmpty() ? QString::fromUtf16(none) : value;
    };
    if (const int n = KLContactGroupByUserfield(f.GroupBy)) {
        const QString *const fields[] = {&rec.userdef1, &rec.userdef2, &rec.userdef3, &rec.userdef4, &rec.userdef5,
                                         &rec.userdef6, &rec.userdef7, &rec.userdef8, &rec.userdef9, &rec.userdef10};
        const QString key = orNone(*fields[n - 1], u"< ohne Inhalt >");
        return TKLContactListGroup{key, KLGetUserfieldCaption(userfieldCaptions, n) + QStringLiteral(": ") + key};
    }
    switch (f.GroupBy) {
    case klgbctClient: return TKLContactListGroup{rec.client_Nr, rec.clientname};
    case klgbctCity: {
        const QString key = orNone(rec.city, u"< ohne Ort >");
        return TKLContactListGroup{key, key};
    }
    case klgbctCountry: {
        const QString key = orNone(rec.country, u"< ohne Land >");
        return TKLContactListGroup{key, key};
    }
    case klgbctDuplicates: {
        const QString key = KLContactListDuplicateKey(rec, f.DuplicatesCriterias);
        return TKLContactListGroup{key, key};
    }
    default: return std::nullopt;
    }
}

TContactListRec KLContactListGroupRec(const TKLContactListGroup &group, const TContactListRec &row,
                                      TqvKLTreeContactListGroupBy groupBy)
{
    TContactListRec g;
    g.nodeimageindex = -1;
    g.groupby = group.key;
    g.groupbytext = group.caption;
    g.Nodetype = ntctMasterGroup;
    switch (groupBy) {
    case klgbctClient:
        g.Nodetype = ntctClient;
        g.clientname = row.clientname;
        g.clientid = row.clientid;
        g.client_Nr = row.client_Nr;
        g.nodecolor = row.Color;
        break;
    case klgbctCity: g.city = row.city; break;
    case klgbctCountry: g.country = row.country; break;
    default: break;
    }
    return g;
}

std::vector<TKLContactListBlock> KLContactListBlocks(std::vector<TContactListRec> rows, const TKLContactListFilter &f,
                                                     const QStringList &userfieldCaptions)
{
    std::vector<TKLContactListBlock> blocks;
    QString carried;
    for (TContactListRec &row : rows) {
        const std::optional<TKLContactListGroup> group = KLContactListGroupOf(row, f, userfieldCaptions);
        if (group && (blocks.empty() || group->key != carried) && !(blocks.empty() && group->key.isEmpty())) {
            carried = group->key;
            blocks.push_back({KLContactListGroupRec(*group, row, f.GroupBy), {}});
        } else if (blocks.empty()) {
            blocks.push_back({});
        }
        blocks.back().contacts.push_back(std::move(row));
    }
    if (f.GroupBy == klgbctDuplicates)
        std::erase_if(blocks, [](const TKLContactListBlock &b) { return !b.group || b.contacts.size() < 2; });
    return blocks;
}

} // namespace kl
