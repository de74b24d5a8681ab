#pragma once
// The cards of a client's contact details without widgets: the group a row
// falls into, the contact's record with its display text and composed name,
// the detail lines below it (only those with a value), and the texts built
// from a contact's record (address, phones, e-mails, the plain-text card, the
// name the delete question shows).

#include "contactdetailsquery.h"
#include "treerecords_clients.h"

#include <QString>

#include <optional>
#include <vector>

namespace kl {

// The caption of the group a row falls into (empty without grouping).
QString KLContactDetailsGroupCaption(const TKLContactDetailsRow &row, TqvKLTreeContactsGroupBy groupBy);
// The record of a group node with the caption.
TContactRec KLContactDetailsGroupRec(const QString &caption, TqvKLTreeContactsGroupBy groupBy);

// The contact node of a row and its detail lines.
struct TKLContactDetailsCard {
    TContactRec contact;
    std::vector<TContactRec> details;
};
// The card of a row; none when the row has no detail value at all.
std::optional<TKLContactDetailsCard> KLContactDetailsCardOf(const TKLContactDetailsRow &row,
                                                            TqvKLTreeContactsGroupBy groupBy);

// What one read adds, in order: a new group node (when the caption changes)
// and the card below it.
struct TKLContactDetailsStep {
    std::optional<TContactRec> group;
    TKLContactDetailsCard card;
};
std::vector<TKLContactDetailsStep> KLContactDetailsSteps(const std::vector<TKLContactDetailsRow> &rows,
                                                         TqvKLTreeContactsGroupBy groupBy);

// ---- texts of a contact record (empty for none)

// The first of phone1, phone2, mobile that is not blank, trimmed.
QString KLContactDetailsPhone(const TContactRec *rec);
// The first of email1, email2 that is not blank, trimmed.
QString KLContactDetailsEmail(const TContactRec *rec);
QString KLContactDetailsWebsite(const TContactRec *rec);
// phone1, " / " phone2, " / (M) " mobile.
QString KLContactDetailsPhoneText(const TContactRec *rec);
// email1, " / " email2.
QString KLContactDetailsEmailText(const TContactRec *rec);
// The address parts joined by the separator: the client's address name, the
// person, street lines, zip and city on one line, state and country; a set
// textual address instead, its line breaks turned into the separator.
QString KLContactDetailsAddressText(const TContactRec *rec, bool addClientname, bool addContactname,
                                    const QString &separator);
// The plain-text card of the contact; `shortDate` formats the creation date.
QString KLContactDetailsContactText(const TContactRec *rec);
// The name the delete question shows: salutation and composed name, else the
// description, else "unbekannt".
QString KLContactDetailsDeleteName(const TContactRec &rec);
// "Wollen Sie die Adresse ... wirklich löschen?" for the name.
QString KLContactDetailsDeleteQuestion(const QString &name);

} // namespace kl
