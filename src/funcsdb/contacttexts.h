#pragma once
// Contacts (addresses and persons of a client, table "contacts") in text form
// for invoices, quotes, letters, e-mails, the client views and report scripts:
// the address block, the phone and e-mail lines, the letter salutation, VAT
// numbers and the routing number of electronic invoices. The texts come from
// a contact key (the row is read here), from an open query positioned on a
// contact row, or from single values.
//
// Routines that take a key give an empty result for an empty key, the none key
// or a text that is no GUID key (no query runs) and for a key without a row.
// Database errors show "Datenbankfehler" and raise.

#include <QString>

namespace kl {

class TKLADQuery;

// ---- from an open query on a contact row

// email1; then " ; " (when something precedes) and email2 when email2 is set
// and firstOnly is off or email1 is empty.
QString GetEmailsText(TKLADQuery *query, bool firstOnly);
// phone1, phone2 and "(M) " + mobile, joined by " / ".
QString GetPhonesText(TKLADQuery *query);
// The address block: textualaddress as stored when set; otherwise (with the
// name: the client's address name and the person) street lines, zip and city
// on one line, state (when the column exists) and country, joined by the
// separator. escapeQuotes puts "/" before every double quote.
QString GetContactAddressText(TKLADQuery *query, const QString &separator, bool escapeQuotes, bool withName);

// ---- from a key

QString GetContactEmails(const QString &contactNr);
QString GetContactPhones(const QString &contactNr);
QString GetContactAddress(const QString &contactNr, const QString &separator = QStringLiteral("\r\n"),
                          bool escapeQuotes = false, bool withName = false);
// The contact type 0..255; 255 for an empty or invalid key and for a missing row.
int GetContactType(const QString &contactNr);
QString GetClientVatId(const QString &clientNr);
// The routing number of electronic invoices of the client.
QString GetClientLeitwegId(const QString &clientNr);
// The contact's VAT number; when it has none, its client's.
QString GetContactVatId(const QString &contactNr);
// The letter salutation: the contact's own pattern or the installation's
// default, with "%%firstname%%", "%%lastname%%" and "%%name%%" (any case) filled in.
QString GetContactSalutationText(const QString &contactNr);
// The multi-line contact sheet: company-address caption, description, address,
// phones, fax, e-mails and web site.
QString GetContactInfoText(const QString &contactNr);

// ---- the recipient of a letter

// Whom a document is addressed to, and how the letter greets.
struct TKLLetterRecipient {
    QString address;     // the address block; empty when there is no postal address
    QString salutation;  // the contact's letter salutation, else "Sehr geehrte Damen und Herren,"
    QString missing;     // with an empty address: what lacks it, for the message that refuses the letter
};
// The document's contact when it has a postal address (its stored
// textualaddress, or a street line and the town): its address block with the
// client's address name and the person. Otherwise the client's company
// address (its contact of type "Firmenanschrift", else its main contact)
// under the client's name and the document's person. The client is the given
// one, else the contact's. Neither: no address, and `missing` names the
// contact and the client without one.
TKLLetterRecipient GetLetterRecipient(const QString &contactNr, const QString &clientNr,
                                      const QString &separator = QStringLiteral("\r\n"));

// ---- from values (also offered to report scripts)

// The address block from its values; a set textualaddress instead, with each
// CR LF replaced by the separator. replacequotes puts "/" before every double quote.
QString KLBuildAddressText(const QString &textualaddress, const QString &address1, const QString &address2,
                           const QString &zip, const QString &city, const QString &country, const QString &state,
                           const QString &Seperator = QStringLiteral("\r\n"), bool replacequotes = false);
// A; then " / " (when A is not empty) and B when B is not empty.
QString JoinWithSlash(const QString &a, const QString &b);
// As GetPhonesText from the three values.
QString FormatPhoneNumbers(const QString &phone1, const QString &phone2, const QString &mobile);

} // namespace kl
