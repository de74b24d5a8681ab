/*
 * Builds display texts from rows of contacts and clients. The routines that take a key open the
 * row through openByKey and read it directly or hand the query to the query-based routines, which
 * fetch single fields and join them with appendPart, so that an empty value adds no separator.
 * GetLetterRecipient goes further: it tries the document's contact first, then the client's
 * company contacts and last the client's main contact, and the first one with a postal address
 * decides the result. The value-based routines at the end share composeAddress and phonesText with
 * the query-based ones, so a change in these helpers shows in both.
 */
#include "contacttexts.h"

#include "enumcaptions.h"
#include "guidkeys.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "objectnames.h"
#include "sysconfiguration.h"
#include "textformat.h"
#include "tokens.h"

#include <QStringList>

#include <memory>

namespace kl {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// Opens the text with the key bound to :p_key; none for an empty key, one that
// is no GUID key (no query runs) or a key without a row.
std::unique_ptr<TKLADQuery> openByKey(const QString &sql, const QString &key)
{
    if (IsGUIDEmpty(key) || !KLIsGuidKeyText(key))
        return nullptr;
    auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("p_key"), key}});
    if (!q || !q->Active() || q->Eof())
        return nullptr;
    // A non-null result stands on its first row, so callers read fields without testing Eof again.
    // The caller owns the query, which lives as long as the pointer.
    return q;
}

// Report expressions take a double quote only behind a slash.
QString escapeQuotes(const QString &text)
{
    QString result = text;
    result.replace(u'"', QStringLiteral("/\""));
    return result;
}

// Adds the value behind the separator (none in front of the first value).
void appendPart(QString &result, const QString &value, const QString &separator)
{
    if (value.isEmpty())
        return;
    if (!result.isEmpty())
        result += separator;
    result += value;
}

// Street lines, zip and city on one line, state, country; appended to `result`.
void composeAddress(QString &result, const QString &address1, const QString &address2, const QString &zip,
                    const QString &city, const QString &state, const QString &country, const QString &separator)
{
    appendPart(result, address1, separator);
    appendPart(result, address2, separator);
    appendPart(result, zip, separator);
    // The city continues the line that the zip has begun, which is why a separator is added here
    // only when the zip is empty: zip "12345" and city "Ulm" give "12345 Ulm" on one line.
    if (!city.isEmpty()) {
        if (!result.isEmpty() && zip.isEmpty())
            result += separator;
        result += u' ' + city;
    }
    appendPart(result, state, separator);
    appendPart(result, country, separator);
}

QString phonesText(const QString &phone1, const QString &phone2, const QString &mobile)
{
    QString result = JoinWithSlash(phone1, phone2);
    // The test has to come before the join: the "(M) " prefix makes the value non-empty, so
    // JoinWithSlash could no longer drop a blank mobile number. For example "030 1", "" and "0170
    // 2" give "030 1 / (M) 0170 2".
    if (!Trim(mobile).isEmpty())
        result = JoinWithSlash(result, QStringLiteral("(M) ") + mobile);
    return result;
}

// Fills every placeholder (any case) with the value.
QString fillPlaceholder(const QString &text, const QString &placeholder, const QString &value)
{
    return ReplaceAllNoCase(text, placeholder, value);
}

} // namespace

// ---- from an open query

QString GetEmailsText(TKLADQuery *query, bool firstOnly)
{
    if (!query)
        return QString();
    QString result = KLFieldText(*query, QStringLiteral("email1"));
    const QString email2 = KLFieldText(*query, QStringLiteral("email2"));
    // With firstOnly, email2 serves only as a substitute for an empty email1; result is empty
    // then, so appendPart adds it without the " ; ".
    if (!email2.isEmpty() && (!firstOnly || result.isEmpty()))
        appendPart(result, email2, QStringLiteral(" ; "));
    return result;
}

QString GetPhonesText(TKLADQuery *query)
{
    if (!query)
        return QString();
    return phonesText(KLFieldText(*query, QStringLiteral("phone1")), KLFieldText(*query, QStringLiteral("phone2")),
                      KLFieldText(*query, QStringLiteral("mobile")));
}

// A stored textualaddress wins over all single fields: withName and the separator have no effect
// on it, and its own line breaks stay, whereas KLBuildAddressText replaces them. Quotes are
// escaped last, so both kinds of address go through the same step.
QString GetContactAddressText(TKLADQuery *query, const QString &separator, bool escape, bool withName)
{
    if (!query)
        return QString();
    QString result = KLFieldText(*query, QStringLiteral("textualaddress"));
    if (result.isEmpty()) {
        if (withName) {
            QString nameLine = KLFieldText(*query, QStringLiteral("clientnameaddress"));
            // The address name kept with the contact comes first; the client's name is looked up
            // only when that is empty, over the connection the query already uses.
            if (nameLine.isEmpty())
                nameLine = KLGetClientname(KLFieldText(*query, QStringLiteral("client_nr")), false,
                                           query->Connection());
            appendPart(result, nameLine, separator);
            appendPart(result,
                       KLBuildContactname(KLFieldText(*query, QStringLiteral("firstname")),
                                          KLFieldText(*query, QStringLiteral("name")),
                                          KLFieldInt(*query, QStringLiteral("salutation")),
                                          KLFieldText(*query, QStringLiteral("title"))),
                       separator);
        }
        composeAddress(result, KLFieldText(*query, QStringLiteral("address1")),
                       KLFieldText(*query, QStringLiteral("address2")), KLFieldText(*query, QStringLiteral("zip")),
                       KLFieldText(*query, QStringLiteral("city")), KLFieldText(*query, QStringLiteral("state")),
                       KLFieldText(*query, QStringLiteral("country")), separator);
    }
    return escape ? escapeQuotes(result) : result;
}

// ---- from a key

QString GetContactEmails(const QString &contactNr)
{
    // Only the columns GetEmailsText reads are selected; a field added there must be added here
    // too. The same holds for GetContactPhones and GetPhonesText.
    auto q = openByKey(QStringLiteral("select email1,email2 from contacts where contact_nr = :p_key "), contactNr);
    return q ? GetEmailsText(q.get(), false) : QString();
}

QString GetContactPhones(const QString &contactNr)
{
    auto q = openByKey(QStringLiteral("select phone1,phone2,mobile from contacts where contact_nr = :p_key "),
                       contactNr);
    return q ? GetPhonesText(q.get()) : QString();
}

QString GetContactAddress(const QString &contactNr, const QString &separator, bool escape, bool withName)
{
    // All columns are read because the address block takes its values from many fields, with or
    // without the name lines.
    auto q = openByKey(QStringLiteral("select * from contacts where contact_nr = :p_key "), contactNr);
    return q ? GetContactAddressText(q.get(), separator, escape, withName) : QString();
}

int GetContactType(const QString &contactNr)
{
    auto q = openByKey(QStringLiteral("select contacttype from contacts where contact_nr = :p_key "), contactNr);
    if (!q)
        return 255;
    // The cast wraps a stored -1 to 255, the same number a missing row gives, so callers cannot
    // tell these two apart by the result.
    return quint8(KLFieldInt(*q, QStringLiteral("contacttype")));
}

QString GetClientVatId(const QString &clientNr)
{
    auto q = openByKey(QStringLiteral("select vatid from clients where client_nr = :p_key "), clientNr);
    return q ? KLFieldText(*q, QStringLiteral("vatid")) : QString();
}

QString GetClientLeitwegId(const QString &clientNr)
{
    auto q = openByKey(QStringLiteral("select leitwegid from clients where client_nr = :p_key "), clientNr);
    return q ? KLFieldText(*q, QStringLiteral("leitwegid")) : QString();
}

// The client is asked only when the contact's own number is empty. GetClientVatId checks the key
// itself, so a contact without a client simply gives an empty text.
QString GetContactVatId(const QString &contactNr)
{
    auto q = openByKey(QStringLiteral("select vatid,client_nr from contacts where contact_nr = :p_key "), contactNr);
    if (!q)
        return QString();
    const QString vatid = KLFieldText(*q, QStringLiteral("vatid"));
    if (!vatid.isEmpty())
        return vatid;
    return GetClientVatId(KLFieldText(*q, QStringLiteral("client_nr")));
}

QString GetContactSalutationText(const QString &contactNr)
{
    auto q = openByKey(QStringLiteral("select * from contacts where contact_nr = :p_key "), contactNr);
    if (!q)
        return QString();
    // The contact's own pattern has priority. Without system configuration the pattern stays empty
    // and so does the result; salutationOf relies on this to fall back to the neutral greeting.
    QString pattern = KLFieldText(*q, QStringLiteral("salutation_individual"));
    if (pattern.isEmpty()) {
        const TSysConfiguration *sys = KLSysConfiguration();
        pattern = sys ? sys->salutation : QString();
    }
    const QString firstname = KLFieldText(*q, QStringLiteral("firstname"));
    const QString name = KLFieldText(*q, QStringLiteral("name"));
    const int salutation = KLFieldInt(*q, QStringLiteral("salutation"));
    const QString title = KLFieldText(*q, QStringLiteral("title"));
    // The three placeholders do not disturb each other: "%%name%%" does not occur inside
    // "%%firstname%%" or "%%lastname%%", because in those no percent sign stands directly before
    // "name". The last-name form is built with an empty first name but still passes on salutation
    // and title.
    QString result = fillPlaceholder(pattern, QStringLiteral("%%firstname%%"), firstname);
    result = fillPlaceholder(result, QStringLiteral("%%lastname%%"),
                             KLBuildContactname(QString(), name, salutation, title));
    result = fillPlaceholder(result, QStringLiteral("%%name%%"),
                             KLBuildContactname(firstname, name, salutation, title));
    return result;
}

QString GetContactInfoText(const QString &contactNr)
{
    auto q = openByKey(QStringLiteral("select * from contacts where contact_nr = :p_key "), contactNr);
    if (!q)
        return QString();
    const QString paragraph = kCRLF + kCRLF;
    QString result;
    // Negative types pass this test too, but KLGetContacttypeText gives an empty text below 0, so
    // only type 0 can put a caption at the top of the sheet.
    if (KLFieldInt(*q, QStringLiteral("contacttype")) <= 0) {
        const QString caption = KLGetContacttypeText(KLFieldInt(*q, QStringLiteral("contacttype")));
        if (!caption.isEmpty())
            result += caption + paragraph;
    }
    const QString description = KLFieldText(*q, QStringLiteral("description"));
    if (!description.isEmpty())
        result += QStringLiteral("Bezeichnung: ") + description + paragraph;
    // The address is fetched without names and without escaping, since this text is for reading.
    // Each "; " inside it then becomes a line break, so a block stored on one line is spread over
    // several.
    QString address = GetContactAddressText(q.get(), kCRLF, false, false);
    address.replace(QStringLiteral("; "), kCRLF);
    if (!address.isEmpty())
        result += address + paragraph;
    const QString phones = GetPhonesText(q.get());
    if (!phones.isEmpty())
        result += QStringLiteral("Telefon: ") + phones + paragraph;
    const QString fax = KLFieldText(*q, QStringLiteral("Fax"));
    // Fax ends with a single line break while the other parts end with a blank line, so the e-mail
    // line follows directly below the fax number.
    if (!fax.isEmpty())
        result += QStringLiteral("Fax: ") + fax + kCRLF;
    const QString emails = GetEmailsText(q.get(), false);
    if (!emails.isEmpty())
        result += QStringLiteral("E-Mail: ") + emails + paragraph;
    const QString website = KLFieldText(*q, QStringLiteral("website"));
    if (!website.isEmpty())
        result += QStringLiteral("Web: ") + website + paragraph;
    // Each part brings its own trailing breaks, whichever part happens to be the last; they are
    // cut off once here.
    return TrimTrailingLineBreaks(result);
}

// ---- the recipient of a letter

namespace {

const QString kNoOneInParticular = QStringLiteral("Sehr geehrte Damen und Herren,");

// A postal address: the stored block, or a street line and the town.
bool hasPostalAddress(TKLADQuery &contact)
{
    if (!KLFieldText(contact, QStringLiteral("textualaddress")).trimmed().isEmpty())
        return true;
    const bool street = !KLFieldText(contact, QStringLiteral("address1")).trimmed().isEmpty()
                        || !KLFieldText(contact, QStringLiteral("address2")).trimmed().isEmpty();
    return street && !KLFieldText(contact, QStringLiteral("city")).trimmed().isEmpty();
}

// "Straße und Ort", "Straße", "Ort": what the contact's postal address lacks.
QString lacking(TKLADQuery &contact)
{
    QStringList parts;
    if (KLFieldText(contact, QStringLiteral("address1")).trimmed().isEmpty()
        && KLFieldText(contact, QStringLiteral("address2")).trimmed().isEmpty())
        parts << QStringLiteral("Straße");
    if (KLFieldText(contact, QStringLiteral("city")).trimmed().isEmpty())
        parts << QStringLiteral("Ort");
    return parts.join(QStringLiteral(" und "));
}

QString personOf(TKLADQuery &contact)
{
    return KLBuildContactname(KLFieldText(contact, QStringLiteral("firstname")),
                              KLFieldText(contact, QStringLiteral("name")),
                              KLFieldInt(contact, QStringLiteral("salutation")),
                              KLFieldText(contact, QStringLiteral("title")))
        .trimmed();
}

// Without a last name no personal greeting is attempted, whatever pattern the contact has. The
// query and the key must belong to the same contact, because GetContactSalutationText reads the
// row again by its key.
QString salutationOf(TKLADQuery &contact, const QString &contactNr)
{
    if (KLFieldText(contact, QStringLiteral("name")).trimmed().isEmpty())
        return kNoOneInParticular;
    const QString text = GetContactSalutationText(contactNr).trimmed();
    return text.isEmpty() ? kNoOneInParticular : text;
}

} // namespace

TKLLetterRecipient GetLetterRecipient(const QString &contactNr, const QString &clientNr, const QString &separator)
{
    TKLLetterRecipient r;
    // Set before any lookup, so the result carries a greeting even when no contact row is found or
    // no address turns up.
    r.salutation = kNoOneInParticular;
    QString person, client = clientNr, contactMissing;
    // The contact's query ends with this block. Everything needed further down (person, client and
    // contactMissing) is therefore copied into the variables declared above it.
    if (auto contact = openByKey(QStringLiteral("select * from contacts where contact_nr = :p_key "), contactNr)) {
        r.salutation = salutationOf(*contact, contactNr);
        if (hasPostalAddress(*contact)) {
            r.address = GetContactAddressText(contact.get(), separator, false, true);
            return r;
        }
        person = personOf(*contact);
        // The contact's client steps in only when the given key is empty or no GUID key. A
        // well-formed key without a client row is kept and ends in the message about the missing
        // client.
        if (IsGUIDEmpty(client) || !KLIsGuidKeyText(client))
            client = KLFieldText(*contact, QStringLiteral("client_nr"));
        const QString shown = person.isEmpty() ? KLFieldText(*contact, QStringLiteral("clientnameaddress")) : person;
        // Both values go into one arg call, which replaces %1 and %2 in a single pass; a "%2" that
        // is part of a name is not taken for a placeholder.
        contactMissing = QStringLiteral("Beim Kontakt „%1“ fehlt %2.").arg(shown.trimmed(), lacking(*contact));
    } else {
        contactMissing = QStringLiteral("Es ist kein Kontakt angegeben.");
    }

    auto clientRow = openByKey(QStringLiteral("select clientname, maincontact_nr from clients where client_nr = :p_key "),
                               client);
    if (!clientRow) {
        r.missing = contactMissing + QStringLiteral(" Es ist kein Kunde angegeben.");
        return r;
    }
    const QString clientname = KLFieldText(*clientRow, QStringLiteral("clientname")).trimmed();
    QStringList candidates;
    {
        // Ordering by contact_nr makes the choice repeatable when a client has several company
        // contacts: the first one with a postal address is used on each call.
        auto q = KLDBOpenSQLParams(QStringLiteral("select contact_nr from contacts where client_nr = :p_key and "
                                                  "contacttype = 0 and storniert is null order by contact_nr"),
                                   {{QStringLiteral("p_key"), client}});
        for (; q && !q->Eof(); q->Next())
            candidates << q->Fields(0).AsString();
    }
    // The main contact goes last, so it counts only when no company contact has an address. It may
    // be empty or already in the list; an empty key opens no row, and a repeated one is turned
    // down for the same reason as before.
    candidates << KLFieldText(*clientRow, QStringLiteral("maincontact_nr"));
    for (const QString &candidate : candidates) {
        // The document's own contact has already been found without a postal address or without a
        // row, so it is not read again.
        if (candidate.compare(contactNr, Qt::CaseInsensitive) == 0)
            continue;
        auto company = openByKey(QStringLiteral("select * from contacts where contact_nr = :p_key "), candidate);
        // The query above filters cancelled contacts, but the main contact did not pass through
        // it, so storniert is tested for each candidate here.
        if (!company || !company->FieldByName(QStringLiteral("storniert")).IsNull() || !hasPostalAddress(*company))
            continue;
        const QString stored = KLFieldText(*company, QStringLiteral("textualaddress"));
        // A stored block is taken whole, without adding the client's name or the person. Its line
        // breaks become the separator, and the empty values passed along are ignored.
        if (!stored.trimmed().isEmpty()) {
            r.address = KLBuildAddressText(stored, {}, {}, {}, {}, {}, {}, separator);
            return r;
        }
        QString nameLine = KLFieldText(*company, QStringLiteral("clientnameaddress")).trimmed();
        if (nameLine.isEmpty())
            nameLine = clientname;
        appendPart(r.address, nameLine, separator);
        // When the person equals the name line, ignoring case, the line is written once. An empty
        // person adds nothing, as appendPart skips it.
        if (person.compare(nameLine, Qt::CaseInsensitive) != 0)
            appendPart(r.address, person, separator);
        composeAddress(r.address, KLFieldText(*company, QStringLiteral("address1")),
                       KLFieldText(*company, QStringLiteral("address2")), KLFieldText(*company, QStringLiteral("zip")),
                       KLFieldText(*company, QStringLiteral("city")), KLFieldText(*company, QStringLiteral("state")),
                       KLFieldText(*company, QStringLiteral("country")), separator);
        return r;
    }
    // Reached when no candidate fits. The address is still empty here, and the message joins what
    // the contact lacks with the client's part.
    r.missing = contactMissing
                + QStringLiteral(" Der Kunde „%1“ hat keine Firmenanschrift mit Straße und Ort.").arg(clientname);
    return r;
}

// ---- from values

QString KLBuildAddressText(const QString &textualaddress, const QString &address1, const QString &address2,
                           const QString &zip, const QString &city, const QString &country, const QString &state,
                           const QString &Seperator, bool replacequotes)
{
    QString result;
    // Only full CR LF pairs are replaced in a stored block; a lone line feed stays. With ", " as
    // separator "A\r\nB" becomes "A, B".
    if (!textualaddress.isEmpty()) {
        result = textualaddress;
        result.replace(kCRLF, Seperator);
    } else {
        // The two parameter lists differ: this routine takes country before state, composeAddress
        // takes state before country. All are QString, so the compiler does not notice a swap.
        composeAddress(result, address1, address2, zip, city, state, country, Seperator);
    }
    return replacequotes ? escapeQuotes(result) : result;
}

QString JoinWithSlash(const QString &a, const QString &b)
{
    QString result = a;
    appendPart(result, b, QStringLiteral(" / "));
    return result;
}

QString FormatPhoneNumbers(const QString &phone1, const QString &phone2, const QString &mobile)
{
    return phonesText(phone1, phone2, mobile);
}

} // namespace kl
