#pragma once
// The client import from a delimited text file, without any window: the 33
// import fields, the stored mapping (section "ImportClients" of the per-user
// registry store), the file's lines and column names, the count of lines to
// import, and the import run itself.
//
// The run holds every live client in hash maps (key, reference, number and
// name) so each line's matching is a few look-ups. Each line (its client, the
// client's categories, the cancelling of its earlier imported contacts and
// its contact) is written in one transaction: a line that fails is rolled
// back whole, named with its number in the result, and the run goes on.
//
// A line without a client number never matches a client by a number this run
// handed out, and a new client never takes a number in use: the running
// number moves past it.

#include "clientimportshared.h"
#include "clientrecords.h"
#include "kl_notifier.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace kl {

// ---- the import fields

enum TKLClientImportField : quint8 {
    klcifClientId,      // "Kundennummer"
    klcifReference,     // "Referenznummer"
    klcifClientName,    // "Kundenname"
    klcifSalutation,    // "Anrede"
    klcifTitle,         // "Titel"
    klcifFirstname,     // "Vorname"
    klcifLastname,      // "Nachname"
    klcifVatId,         // "UStID"
    klcifAddress1,      // "Adresse 1"
    klcifAddress2,      // "Adresse 2"
    klcifZip,           // "Postleitzahl"
    klcifCity,          // "Ort"
    klcifState,         // "Bundesland"
    klcifCountry,       // "Land"
    klcifPhone,         // "Telefon"
    klcifFax,           // "Fax"
    klcifEmail,         // "E-Mail"
    klcifWebsite,       // "Webseite"
    klcifMobile,        // "Handy"
    klcifBirthday,      // "Geburtsdatum"
    klcifKeywords,      // "Stichwort"
    klcifComment,       // "Kommentar"
    klcifUser1,         // "Benutzerfeld1" .. "Benutzerfeld10"
    klcifUser10 = klcifUser1 + 9,
    klcifClientNr,      // "client_nr"
};
inline constexpr int kKLClientImportFieldCount = klcifClientNr + 1;

// The caption of the field in the field list.
QString KLClientImportFieldCaption(int field);
// The field's fixed GUID with its braces.
QString KLClientImportFieldGuid(int field);

// ---- the stored mapping

struct TKLClientImportMapping {
    bool fieldnamesIncluded = true;      // "FieldnamesIncluded"
    int delimiter = 0;                   // "Delimiter": 0 ";", 1 ",", 2 tab
    QString fileName;                    // "Filename"
    QString filterText;                  // "FilterText"
    int filterColumn = -1;               // "Filtername": the 0-based column, -1 none
    bool keepExistingContacts = false;   // "DontDeleteExistingContacts"
    std::array<int, kKLClientImportFieldCount> column{};        // "Field" + GUID: -1 unmapped
    std::array<QString, kKLClientImportFieldCount> function{};  // "FieldCommand" + GUID

    TKLClientImportMapping() { column.fill(-1); }
    QChar separator() const;
};

// The registry key of a field's column ("Field" + the GUID without "{", "}"
// and "-") and of its function ("FieldCommand" + the same).
QString KLClientImportColumnKey(int field);
QString KLClientImportFunctionKey(int field);
// The stored mapping (defaults where a key is missing).
TKLClientImportMapping KLReadClientImportMapping();
// Stores every key of the mapping.
void KLWriteClientImportMapping(const TKLClientImportMapping &mapping);
// Stores the column and function keys of one field at once.
void KLWriteClientImportFieldMapping(const TKLClientImportMapping &mapping, int field);

// ---- the file

struct TKLClientImportFile {
    bool read = false;      // false: the file is missing or cannot be read
    QStringList lines;      // every line of the file, the column-name line too
    QStringList columns;    // the column names
};
// The column names of the first line: with names, up to the first empty one;
// else "Spalte 01", "Spalte 02", ... for one more column than the line has
// separators, CR, LF and NUL characters.
QStringList KLClientImportColumnNames(const QString &firstLine, bool fieldnamesIncluded, QChar separator);
// Reads and decodes the file (byte-order mark, else UTF-8, else Windows-1252).
TKLClientImportFile KLReadClientImportFile(const QString &fileName, bool fieldnamesIncluded, QChar separator);
// The index of the first data line: 1 with a column-name line, else 0.
int KLClientImportFirstDataLine(const TKLClientImportMapping &mapping);

// The value of the field in the line: empty for an unmapped field; else the
// column's value cut from the line, then the field function applied.
QString KLClientImportFieldValue(const TKLClientImportMapping &mapping, int field, const QString &line);
// Whether the data line passes the filter: a filter text and a filter column
// set keep only lines whose value there equals the text, case ignored.
bool KLClientImportLinePasses(const TKLClientImportMapping &mapping, const QString &line);

// The non-empty data lines that pass the filter.
int CountImportLines(const TKLClientImportFile &file, const TKLClientImportMapping &mapping);
// The non-empty data lines, filter or not.
int KLClientImportDataLineCount(const TKLClientImportFile &file, const TKLClientImportMapping &mapping);
// "Datensätze: %d", or "Datensätze: %d / %d" when the filter leaves lines out.
QString KLClientImportCountText(const TKLClientImportFile &file, const TKLClientImportMapping &mapping);
// "Fehler: %s\r\rIn Spalte %d/%d": what failed while a field of the line was cut.
QString KLClientImportCutErrorText(const QString &error, int column, int columnCount);
// Whether the line's fields can be cut: a quote that opens a field and is
// never closed swallows the columns after it, so the line cannot be read.
// Empty when it can; else the cut error text (column of the quote, of the
// file's columns) followed by "\r\r" and the line.
QString KLClientImportLineError(const QString &line, QChar separator, int columnCount);

// ---- the client categories of the dialog

// A new live category with the name (at most 250 characters); its key, empty
// when the write failed or the name is empty.
QString KLInsertClientCategory(const QString &name);
// Renames the live category; false when the key is no key, the name is empty
// or the write failed.
bool KLRenameClientCategory(const QString &categoryNr, const QString &name);

// ---- the import

// A line that was not imported: its 1-based line number in the file and why.
struct TKLClientImportFailure {
    int lineNo = 0;
    QString text;
};

struct TKLClientImportResult {
    bool ran = false;        // false: refused (no right) or the clients could not be read
    int added = 0;           // "Neu"
    int changed = 0;         // "Geändert"
    bool cancelled = false;  // stopped by the progress after a line
    QList<TKLClientImportFailure> failures;
    QString error;           // why the run did not start
};

// Called before each line to import (index from 0, the total, the client
// name); false stops the run before that line.
using TKLClientImportProgress = std::function<bool(int index, int total, const QString &name)>;

// Imports the data lines of the file into the clients on the main
// connection. `categories` are the checked client categories every imported
// client gets (the unchecked ones are taken away from it). No question, no
// message; the caller shows the result.
TKLClientImportResult KLImportClientsCsv(const TKLClientImportFile &file, const TKLClientImportMapping &mapping,
                                         const QList<TKLClientCategoryItem> &categories,
                                         const TKLClientImportProgress &progress = {});

// "Die Datensätze wurden importiert.\r\rNeu: %d\rGeändert: %d", and for lines
// that failed "\r\rNicht importiert: %d" with a line each ("Zeile %d: ...").
QString KLClientImportResultText(const TKLClientImportResult &result);

// The whole run of the import button: asks "Wollen Sie wirklich %d
// Datensätze in die Datenbank importieren?" (no: nothing happens), stores
// the mapping, imports and shows the result (or why it did not run).
TKLClientImportResult KLRunClientsCsvImport(void *owner, const TKLClientImportFile &file,
                                            const TKLClientImportMapping &mapping,
                                            const QList<TKLClientCategoryItem> &categories,
                                            const TKLClientImportProgress &progress = {});

} // namespace kl
