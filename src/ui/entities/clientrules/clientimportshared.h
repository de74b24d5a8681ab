#pragma once
// What the client imports (text file and contact source) share: the live
// clients held in hash maps for the matching, the widths of the text columns
// a value is cut to, the contact row an import writes, and the text of a
// failure while a line was written.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <exception>

namespace kl {

class TKLADConnection;

// The rights both imports check when it runs.
inline constexpr char16_t KLClientImportRightImport[] = u"{A02E7A1D-7590-4A87-9337-46B4EB130E87}";   // "Daten importieren"
inline constexpr char16_t KLClientImportRightCreate[] = u"{A894C07D-2741-4709-9FBE-A256DFC8F11E}";   // "Kunde anlegen"
inline constexpr char16_t KLClientImportRightEdit[] = u"{5FF26B89-8EB9-4C30-BB62-4F83A2D18EB7}";     // "Kunde bearbeiten"


// One live client as the matching sees it.
struct TKLImportClient {
    QString client_nr;      // upper-cased
    QString reference;      // clientreference
    int clientId = 0;       // clientid; 0 for NULL
    QString name;           // clientname
    bool fromThisRun = false;
};

// The live clients of the table, by key, reference, number and name. A name
// or reference that several clients share finds the first read.
class TKLImportClientIndex {
public:
    // Reads every live client; raises when the read fails.
    void load(TKLADConnection &adc);

    // The client with the key (case ignored); null when none.
    const TKLImportClient *byKey(const QString &clientNr) const;
    // The client with the reference: case ignored, or exactly.
    const TKLImportClient *byReference(const QString &reference, bool exact) const;
    // The client with the number; with `readOnly` only a client that was
    // there before the run (a number this run handed out never matches).
    const TKLImportClient *byNumber(int clientId, bool readOnly) const;
    // The client with the name, case and surrounding blanks ignored.
    const TKLImportClient *byName(const QString &name) const;

    // The highest number read or given + 1; 1 for an empty table.
    int nextNumber() const { return m_highest + 1; }
    // Whether a live client carries the number.
    bool numberInUse(int clientId) const { return m_byNumber.contains(clientId); }
    // The first number from `from` on that no client carries.
    int freeNumberFrom(int from) const;

    // A client written by this run (after its line was committed).
    void add(TKLImportClient client);
    // A client of the index whose name this run changed.
    void rename(const QString &clientNr, const QString &name);
    int size() const { return int(m_clients.size()); }

private:
    void index(int i);
    QList<TKLImportClient> m_clients;
    QHash<QString, int> m_byKey;
    QHash<QString, int> m_byReferenceNoCase;
    QHash<QString, int> m_byReference;
    QHash<int, int> m_byNumber;
    QHash<QString, int> m_byName;
    int m_highest = 0;
};

// The live contacts of the table by client, so a line finds the contact it
// updates and the imported ones it cancels without a search of the table.
class TKLImportContactIndex {
public:
    // Reads every live contact; raises when the read fails.
    void load(TKLADConnection &adc);
    // The keys of the client's live imported contacts.
    QStringList importedOf(const QString &clientNr) const;
    // The client's live contact with one of the non-empty names (the first
    // by key), leaving out the keys of `skip`; empty when none.
    QString byName(const QString &clientNr, const QStringList &names, const QStringList &skip = {}) const;
    // After a line was committed: the client's imported contacts were
    // cancelled; a contact was written (new or renamed).
    void cancelImported(const QString &clientNr);
    void put(const QString &clientNr, const QString &contactNr, const QString &name, bool imported);

private:
    struct Contact {
        QString contactNr;
        QString name;
        bool imported = false;
    };
    QHash<QString, QList<Contact>> m_byClient;   // upper-cased client key
};

// The widths of the text columns of the table (lower-case names); a column
// the table lacks is absent, one without a width maps to 0.
QHash<QString, int> KLImportColumnWidths(TKLADConnection &adc, const QString &table);
// A text value as the import writes it: NULL when empty, else cut to the
// column's width.
QVariant KLImportTextValue(const QHash<QString, int> &widths, const QString &column, const QString &text);

// The columns of a contact row to write, in order: name and value.
using TKLImportColumns = QList<QPair<QString, QVariant>>;
// Writes the contact: with a contact key an update of the columns, else a new
// imported contact of the client ("Anschrift", type 0, active, created today)
// with the columns and a new key, which is returned. Columns the table lacks
// are left out. Raises when the statement fails.
QString KLImportWriteContact(TKLADConnection &adc, const QHash<QString, int> &widths, const QString &clientNr,
                             const QString &contactNr, const TKLImportColumns &columns);

// The text of a failure while an import wrote a line.
QString KLImportFailureText(const std::exception &e);

// "Die Datensätze wurden importiert.\r\rNeu: %d\rGeändert: %d".
QString KLImportDoneText(int added, int changed);

// What the signed-in user may do to the clients of an import, read once per
// run and checked for every line when it is written.
struct TKLImportRights {
    bool mayCreate = false;
    bool mayEdit = false;
    QString creatorNr;     // the user's key, else the none key
    QString workgroupNr;   // the user's main workgroup, else the none key
    static TKLImportRights current();
    // Raises with the reason when the line may not change the matched client
    // (right, security level) or may not add one (no match).
    void check(const TKLImportClient *match) const;
};

} // namespace kl
