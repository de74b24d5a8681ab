// The dialable forms of contact phone numbers and their column contacts.cti_phone.

#include "contactcti.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "kl_registry.h"
#include "kladquery.h"
#include "textformat.h"

namespace kl {

namespace {

const QString kLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Telephony\\Locations\\Location1");

// A text or number value of the telephony location; empty when missing or unreadable.
QString locationValue(const QString &name)
{
    try {
        const auto store = CurrentRegistryStore();
        if (!store)
            return QString();
        const auto value = store->readValue(HKEY_LOCAL_MACHINE, kLocationKey, name);
        if (!value)
            return QString();
        switch (value->type) {
        case TRegDataType::rdString:
        case TRegDataType::rdExpandString: return value->text.trimmed();
        case TRegDataType::rdInteger: return QString::number(value->dword);
        default: return QString();
        }
    } catch (const std::exception &) {
        return QString();
    }
}

// "|n|" followed by every other form of n that differs from it, each closed by "|".
QString contactCtiFormsOfNumber(const QString &number, const QString &c, const QString &a)
{
    const QString n = NormalizePhoneNumber(number, false);
    if (n.isEmpty())
        return QString();
    QString result = u'|' + n + u'|';
    auto add = [&](const QString &form) {
        if (form != n)
            result += form + u'|';
    };
    add(PhoneAddAreaCode(n, a));
    add(PhoneToInternational(n, c, a));
    add(PhoneStripAreaCode(n, a));
    const QString noCountry = PhoneStripCountryCode(n, c);
    add(noCountry == n ? PhoneStripCountryAndAreaCode(n, c, a) : noCountry);
    return result;
}

} // namespace

QString GetOwnCountryCode()
{
    return locationValue(QStringLiteral("Country"));
}

QString GetOwnAreaCode()
{
    return locationValue(QStringLiteral("AreaCode"));
}

QString PhoneAddAreaCode(const QString &n, const QString &a)
{
    if (!a.isEmpty() && !n.startsWith(u'0') && !n.startsWith(u'+'))
        return a + n;
    return n;
}

QString PhoneToInternational(const QString &n, const QString &c, const QString &a)
{
    if (c.isEmpty() || n.startsWith(u'+'))
        return n;
    const QString rest = PhoneAddAreaCode(n, a);
    qsizetype zeros = 0;
    while (zeros < rest.size() && rest.at(zeros) == u'0')
        ++zeros;
    return u'+' + c + rest.mid(zeros);
}

bool PhoneHasOwnCountryCode(const QString &n, const QString &c)
{
    return !c.isEmpty() && (n.startsWith(u'+' + c) || n.startsWith(QStringLiteral("00") + c));
}

QString PhoneStripCountryCode(const QString &n, const QString &c)
{
    if (!PhoneHasOwnCountryCode(n, c))
        return n;
    const QString rest = n.mid(n.startsWith(u'+') ? c.size() + 1 : c.size() + 2);
    return rest.startsWith(u'0') ? rest : u'0' + rest;
}

QString PhoneStripAreaCode(const QString &n, const QString &a)
{
    if (!a.isEmpty() && n.startsWith(a))
        return n.mid(a.size());
    return n;
}

QString PhoneStripCountryAndAreaCode(const QString &n, const QString &c, const QString &a)
{
    return PhoneStripAreaCode(PhoneStripCountryCode(n, c), a);
}

QString InternationalPrefixToPlus(const QString &n)
{
    if (n.startsWith(QStringLiteral("00")))
        return u'+' + n.mid(2);
    return n;
}

QString BuildContactCTIPhones(const QString &phone1, const QString &phone2, const QString &mobile,
                              const QString &countryCode, const QString &areaCode)
{
    QString result = contactCtiFormsOfNumber(phone1, countryCode, areaCode)
                     + contactCtiFormsOfNumber(phone2, countryCode, areaCode)
                     + contactCtiFormsOfNumber(mobile, countryCode, areaCode);
    // An empty form leaves "||"; every run of bars becomes one.
    while (result.contains(QStringLiteral("||")))
        result.replace(QStringLiteral("||"), QStringLiteral("|"));
    return result;
}

QString BuildContactCTIPhones(const QString &phone1, const QString &phone2, const QString &mobile)
{
    return BuildContactCTIPhones(phone1, phone2, mobile, GetOwnCountryCode(), GetOwnAreaCode());
}

bool RebuildContactCTIPhones(TKLADConnection *adc)
{
    std::unique_ptr<TKLADQuery> q;
    try {
        q = KLDBOpenSQL(QStringLiteral("select * from contacts where storniert is null and (phone1 is not null or "
                                       "phone2 is not null or mobile is not null)"),
                        false, adc);
    } catch (const std::exception &) {
        return true;
    }
    TKLField *cti = q->FindField(QStringLiteral("cti_phone"));
    TKLField *key = q->FindField(QStringLiteral("contact_nr"));
    TKLField *phone1 = q->FindField(QStringLiteral("phone1"));
    TKLField *phone2 = q->FindField(QStringLiteral("phone2"));
    TKLField *mobile = q->FindField(QStringLiteral("mobile"));
    if (!cti || !key || !phone1 || !phone2 || !mobile)
        return true;

    const QString country = GetOwnCountryCode();
    const QString area = GetOwnAreaCode();
    for (q->First(); !q->Eof(); q->Next()) {
        const QString contactNr = key->AsString();
        if (!KLIsGuidKeyText(contactNr))
            continue;
        const QString phones =
            BuildContactCTIPhones(phone1->AsString(), phone2->AsString(), mobile->AsString(), country, area);
        if (phones == cti->AsString())
            continue;
        KLDBExecSQLValues(QStringLiteral("update contacts set cti_phone = ?, lastchange = :utcnow where contact_nr = ?"),
                          {phones, contactNr}, false, nullptr, adc);
    }
    return true;
}

bool FillContactCtiPhones(TKLADConnection *adc)
{
    return RebuildContactCTIPhones(adc);
}

} // namespace kl
