#pragma once
// The nodes of the contact list without a tree control: each row of the
// list's statement becomes a contact record (TContactListRec), under a group
// record whenever the grouping's key differs from the row before; grouping by
// duplicates keeps only the groups of two or more contacts. Also the texts a
// contact shows and hands out (address, phones, e-mails, the text card, the
// number to dial, the address to write to), the captions of the grouping and
// the criteria, so everything here is tested without a window.

#include "contactlisttypes.h"
#include "treerecords_clients.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kl {

class TKLADQuery;

// ---- rows

// Reads the current row of an open query into a contact record; the
// columns are looked up once, by name in any case, and a column the result
// lacks leaves its field empty.
class TKLContactListRowReader {
public:
    explicit TKLContactListRowReader(TKLADQuery &query);
    ~TKLContactListRowReader();
    TContactListRec read() const;

private:
    struct Columns;
    TKLADQuery &m_query;
    std::unique_ptr<Columns> m_columns;
};

// Every row from the query's current one to its end; `progress` is told
// the rows read (false stops there, keeping the rows read so far).
std::vector<TContactListRec> KLReadContactListRows(TKLADQuery &query,
                                                   const std::function<bool(int rowsRead)> &progress = {});

// ---- texts of a contact

// The address: with `withClient` the address's client name (or the client's
// name), with `withContact` and a last name the salutation, first and last
// name, then the street lines, zip, the city after a blank, state and country,
// each after the separator; a textual address replaces all of it (its line
// breaks turned into the separator). `replaceQuotes` puts "/" before every
// double quote.
QString KLContactListAddressText(const TContactListRec &rec, bool withClient, bool withContact,
                                 const QString &separator, bool replaceQuotes = false);
// email1, then " / " and email2 when both are set.
QString KLContactListEmailText(const TContactListRec &rec);
// phone1, " / " phone2, then " / " "(M) " and the mobile number when it is not blank.
QString KLContactListPhoneText(const TContactListRec &rec);
// The first of phone1, phone2 and mobile that is set, trimmed.
QString KLContactListPhoneToCall(const TContactListRec &rec);
// email1, else email2, trimmed.
QString KLContactListEmailToWrite(const TContactListRec &rec);
// The composed name: salutation word, title, first name and last name.
QString KLContactListContactName(const TContactListRec &rec);
// The plain-text card ("Erfasst: ...", type, client name, position, name,
// address, "Telefon: ", "Fax: ", "E-Mail: ", "Web: ").
QString KLContactListContactText(const TContactListRec &rec);

// ---- captions

// "Kunde", "Ort", "Land", the user field's caption, "Dublettenprüfung"; empty without grouping.
QString KLContactListGroupByText(TqvKLTreeContactListGroupBy groupBy, const QStringList &userfieldCaptions);
// "Kunde", "Name", "Telefon", "E-Mail", "Adresse" of the criteria joined by
// ", " (none: "Kunde, Name").
QString KLContactListDuplicatesText(const TqvKLTreeContactListDuplicates &criteria);
// The criteria as stored (bits 0..4) and back.
int KLContactListDuplicatesBits(const TqvKLTreeContactListDuplicates &criteria);
TqvKLTreeContactListDuplicates KLContactListDuplicatesOfBits(int bits);

// ---- groups

struct TKLContactListGroup {
    QString key;
    QString caption;
};
// The key a row of the duplicate grouping is grouped by: the criteria's parts
// joined by ", " (none chosen: client and name).
QString KLContactListDuplicateKey(const TContactListRec &rec, const TqvKLTreeContactListDuplicates &criteria);
// The group of a row; none without grouping.
std::optional<TKLContactListGroup> KLContactListGroupOf(const TContactListRec &rec, const TKLContactListFilter &filter,
                                                        const QStringList &userfieldCaptions);
// The group record of a group (the client grouping carries the client's key,
// name, number and colour; the city and country groupings their value).
TContactListRec KLContactListGroupRec(const TKLContactListGroup &group, const TContactListRec &row,
                                      TqvKLTreeContactListGroupBy groupBy);

// One group of a read in tree order: its group record (none: the contacts lie at the root).
struct TKLContactListBlock {
    std::optional<TContactListRec> group;
    std::vector<TContactListRec> contacts;
};
// The blocks of a read: a new group whenever the row's key differs from the
// one before (the client grouping: the client key); with the duplicate
// grouping only groups of two or more contacts remain, and contacts outside
// any group go.
std::vector<TKLContactListBlock> KLContactListBlocks(std::vector<TContactListRec> rows,
                                                     const TKLContactListFilter &filter,
                                                     const QStringList &userfieldCaptions);

} // namespace kl
