// The lookup of a phone number among the contacts.

#include "phonelookup.h"

#include "contactcti.h"
#include "dbparams.h"
#include "guidkeys.h"
#include "kladquery.h"
#include "sqlbuilders.h"
#include "textformat.h"

namespace kl {

namespace {

const QString kPhoneLookupStart = QStringLiteral(
    "select contact_nr from contacts, clients where contacts.storniert is null and clients.storniert is null and "
    "contacts.client_nr = clients.client_nr and cti_active = 1 and ");

// Up to this length a value is compared for equality, beyond it looked for as contained text.
constexpr qsizetype kPhoneLookupShortLength = 4;

// The five stored forms a number is looked for in cti_phone, each between bars.
QStringList phoneLookupCandidates(const QString &n, const QString &c, const QString &a)
{
    const QString forms[] = {n, PhoneToInternational(n, c, a), PhoneAddAreaCode(n, a), PhoneStripAreaCode(n, a),
                             PhoneStripCountryCode(n, c)};
    QStringList result;
    for (const QString &form : forms)
        result << u'|' + form + u'|';
    return result;
}

} // namespace

QString SQLPhoneColumnExpr(const QString &column)
{
    QString expr = KLDBIfNullSQL(column, QString());
    for (const char *removed : {"/", "(", ")", " ", "-"})
        expr = QStringLiteral("REPLACE(%1, '%2', '')").arg(expr, QLatin1String(removed));
    return expr;
}

QList<TPhoneLookupStatement> PhoneLookupStatements(const QString &number, const QString &countryCode,
                                                   const QString &areaCode, int databaseType)
{
    const QString n = NormalizePhoneNumber(number, false);
    if (n.isEmpty())
        return {};
    const QString phoneColumns[] = {QStringLiteral("phone1"), QStringLiteral("phone2"), QStringLiteral("mobile")};
    const QStringList candidates = phoneLookupCandidates(n, countryCode, areaCode);
    auto containsPattern = [](const QString &value) -> QString { return u'%' + value + u'%'; };

    if (databaseType == kldbtMSAccess) {
        // One read a value: the three columns with the number, then cti_phone with each candidate.
        QList<QPair<QString, QString>> reads;
        for (const QString &column : phoneColumns)
            reads.append({column, n});
        for (const QString &candidate : candidates)
            reads.append({QStringLiteral("cti_phone"), candidate});
        QList<TPhoneLookupStatement> result;
        for (const auto &[column, value] : reads) {
            const bool contained = value.size() > kPhoneLookupShortLength;
            result.append({kPhoneLookupStart + u'(' + SQLPhoneColumnExpr(column)
                               + (contained ? QStringLiteral(" like :ctivalue)") : QStringLiteral(" = :ctivalue)")),
                           {{QStringLiteral("ctivalue"), contained ? containsPattern(value) : value}}});
        }
        return result;
    }

    TPhoneLookupStatement statement;
    QStringList conditions;
    const bool contained = n.size() > kPhoneLookupShortLength;
    int p = 0;
    for (const QString &column : phoneColumns) {
        const QString name = QStringLiteral("ctinumber%1").arg(++p);
        // An empty column never matches a number that has digits: the guard spares the server the cleaning of
        // every empty column, which is most of a full read's cost.
        conditions << u'(' + column + QStringLiteral(" is not null and ") + SQLPhoneColumnExpr(column)
                          + (contained ? QStringLiteral(" like :") : QStringLiteral(" = :")) + name + u')';
        statement.values.append({name, contained ? containsPattern(n) : n});
    }
    if (contained) {
        // A form that repeats an earlier one (a number with its area code already in front, say) adds no row.
        QStringList distinct = candidates;
        distinct.removeDuplicates();
        for (const QString &candidate : distinct) {
            const QString name = QStringLiteral("ctinumber%1").arg(++p);
            conditions << QStringLiteral("cti_phone like :") + name;
            statement.values.append({name, containsPattern(candidate)});
        }
    }
    statement.sql = kPhoneLookupStart + u'(' + conditions.join(QStringLiteral(" or ")) + u')';
    return {statement};
}

QString FindContactByPhone(const QString &number, const QString &countryCode, const QString &areaCode,
                           TKLADConnection *adc)
{
    // Nothing dialable: no read at all.
    if (NormalizePhoneNumber(number, false).isEmpty())
        return QString();
    const auto statements = PhoneLookupStatements(number, countryCode, areaCode, KLDBGetDatabasetype(adc));
    for (const TPhoneLookupStatement &statement : statements) {
        const auto q = KLDBOpenSQLParams(statement.sql, statement.values, false, adc);
        if (!q->Eof())
            return q->Fields(0).AsString();
    }
    return QString();
}

QString FindContactByPhone(const QString &number, TKLADConnection *adc)
{
    return FindContactByPhone(number, GetOwnCountryCode(), GetOwnAreaCode(), adc);
}

QString GetClientOfContact(const QString &contactKey, TKLADConnection *adc)
{
    if (!KLIsGuidKeyText(contactKey))
        return QString();
    const auto q = KLDBOpenSQLParams(QStringLiteral("select client_nr from contacts where contact_nr = :ctcontact"),
                                     {{QStringLiteral("ctcontact"), contactKey}}, false, adc);
    return q->Eof() ? QString() : q->Fields(0).AsString();
}

QString FindClientByPhone(const QString &number, const QString &countryCode, const QString &areaCode,
                          TKLADConnection *adc)
{
    const QString contact = FindContactByPhone(number, countryCode, areaCode, adc);
    return contact.isEmpty() ? QString() : GetClientOfContact(contact, adc);
}

QString FindClientByPhone(const QString &number, TKLADConnection *adc)
{
    return FindClientByPhone(number, GetOwnCountryCode(), GetOwnAreaCode(), adc);
}

} // namespace kl
