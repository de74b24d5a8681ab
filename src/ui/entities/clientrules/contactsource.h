#pragma once
// The contact import without widgets: a contact source (an address book the
// program reads entries from and writes the customer number back into), its
// vCard backend (a folder of .vcf files or one file), the list the dialog
// shows (text and creation-date filters, newest first) and the import of the
// checked entries as clients with one imported contact each.
//
// Matching: an entry with a customer number matches only the live client
// with exactly that reference; one without matches the client of its name,
// case ignored (clients added earlier in the same run too). A matched client
// keeps its key and its imported contacts are cancelled (not deleted: an
// invoice or quote may name them), contacts made by hand stay. A new client
// gets the next number (never one in use) and, with write-back, that number
// goes into the entry as its customer number. Each entry is written in one
// transaction; a failing entry is rolled back, named and the run goes on.

#include "dateranges.h"
#include "kl_datetime.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace kl {

// One entry of the source as the import keeps it.
struct TKLContact {
    QString Firstname;
    QString Lastname;
    QString CompanyName;
    QString JobTitle;
    QString Department;
    QString CustomerID;
    QString Title;          // the salutation: "Herr", "Frau", "Firma", ...
    QString CreationTime;   // as text; empty when the entry has none
    QString Phone1;         // business phone
    QString Phone2;         // primary phone
    QString Mobile;
    QString Fax;            // business fax
    QString Website;
    QString Email1;
    QString Email2;
    QString Street;
    QString Street2;        // not filled
    QString Street3;        // not filled
    QString City;
    QString Country;
    QString ZIP;
    int IndexToOutlookItem = 0;   // 1-based position in the source's read list
    TDateTime created = 0;        // the creation time; 0 when there is none
};

// How reading one entry went.
enum class TKLContactRead : quint8 {
    Ok,
    NoLastName,   // the entry has no last name (a list, not a person): skipped
    Failed,       // it cannot be read: the error names it, reading goes on
};

// An address book the import reads. Positions are 1-based within the list of
// the last read(), which is restricted to the creation times and sorted
// newest first.
class IContactSource {
public:
    virtual ~IContactSource() = default;
    // The text of the folder field: the parent's name, " » " and the name.
    virtual QString caption() const = 0;
    // Reads the entries created at or after `from` and before `before` (0:
    // no bound), newest first. False with the reason when the source cannot
    // be reached or read (then it holds no entries).
    virtual bool read(TDateTime from, TDateTime before, QString &error) = 0;
    virtual int count() const = 0;
    // The entry at the position.
    virtual TKLContactRead item(int index, TKLContact &contact, QString &error) = 0;
    // Stores the customer number in the entry at the position; false with why.
    virtual bool setCustomerId(int index, const QString &customerId, QString &error) = 0;
};

// The entries of a vCard folder (every *.vcf file in it, by name) or of one
// .vcf file, the first card of each file. A file that cannot be read or
// parsed fails with its name. The creation time is the card's REV (a card
// without one counts as never created: it stays only while no upper bound is
// set). The customer number is X-KL-CUSTOMERID, written back by replacing
// the file atomically.
class TKLVCardContactSource : public IContactSource {
public:
    explicit TKLVCardContactSource(QString path);
    QString caption() const override;
    bool read(TDateTime from, TDateTime before, QString &error) override;
    int count() const override { return int(m_files.size()); }
    TKLContactRead item(int index, TKLContact &contact, QString &error) override;
    bool setCustomerId(int index, const QString &customerId, QString &error) override;
    const QString &path() const { return m_path; }

private:
    QString m_path;
    QStringList m_files;   // the read list, newest first
};

// The configured source (the user's "ContactSourcePath": a vCard folder or
// file); null when none is set or it does not exist.
std::unique_ptr<IContactSource> KLConfiguredContactSource();
QString KLContactSourcePath();
void KLSetContactSourcePath(const QString &path);
// "Die Kontaktquelle ist nicht erreichbar." and why: no source configured, or
// the configured folder or file does not exist.
QString KLContactSourceUnreachableText(const QString &path);

// ---- the list

struct TKLContactImportFilter {
    QString text;                                   // "*text*" in company, first or last name
    TqvKLTreeFilterDate range = klfdDateThisMonth;  // the creation-date range
    TDateTime from = 0;                             // the days of the free range
    TDateTime till = 0;
};

// One row of the list.
struct TKLContactImportRow {
    TKLContact contact;
    QString caption;        // "Lastname, Firstname" (", " only when both are set)
    QStringList columns;    // "Erstellt", "Firma", "Kundennr.", "Ort", "Telefon", "E-Mail"
    bool checked = false;
};

struct TKLContactImportList {
    bool read = false;          // false: the source could not be read (error says why)
    QString error;
    QList<TKLContactImportRow> rows;
    QStringList itemErrors;     // the entries that could not be read, with their names
};

// The bounds of the filter's range: at or after `from` (0:00 of the first
// day), before `before` (0:00 of the day after the last); 0 when unbounded.
void KLContactImportBounds(const TKLContactImportFilter &filter, TDateTime today, TDateTime &from,
                           TDateTime &before);
// Reads the source with the filter's bounds and keeps the entries the text
// matches; entries without a last name are skipped.
TKLContactImportList KLReadContactImportList(IContactSource &source, const TKLContactImportFilter &filter,
                                             TDateTime today);
// "Kontakte (%d)".
QString KLContactImportListCaption(int count);

// ---- the import

// The client name of an entry: the company, else "Lastname, Firstname".
QString KLContactImportClientName(const TKLContact &contact);
// Whether the entry writes a contact: a street, country, city, zip, e-mail,
// phone, fax, web page or mobile is set.
bool KLContactImportHasContactData(const TKLContact &contact);

struct TKLContactImportResult {
    bool ran = false;          // false: refused (no right) or the clients could not be read
    int added = 0;
    int changed = 0;
    bool cancelled = false;
    QStringList failures;      // entries not imported, each with its name and why
    QStringList writeBackErrors;   // customer numbers that could not be stored in the source
    QString error;
};

// Called before each entry (index from 0, total, client name); false stops.
using TKLContactImportProgress = std::function<bool(int index, int total, const QString &name)>;

// Imports the entries in their order on the main connection; with
// `writeBack` a new client's number goes into the source entry.
TKLContactImportResult KLImportContacts(IContactSource &source, const QList<TKLContact> &contacts, bool writeBack,
                                        const TKLContactImportProgress &progress = {});

// "Die Datensätze wurden importiert.\r\rNeu: %d\rGeändert: %d", then the
// entries not imported and the numbers not written back.
QString KLContactImportResultText(const TKLContactImportResult &result);

// The import button: asks "Wollen Sie wirklich %d Datensätze in die
// Datenbank importieren?" (no: nothing), imports and shows the result.
TKLContactImportResult KLRunContactImport(void *owner, IContactSource &source, const QList<TKLContact> &contacts,
                                          bool writeBack, const TKLContactImportProgress &progress = {});

} // namespace kl
