#pragma once
// The import of a stamp-card list from a CSV file, without any window: the
// file's text (a byte-order mark decides the encoding; without one, valid
// UTF-8 is UTF-8 and anything else Windows-1252), its lines, the fields of a
// line, and the import of the parsed lines on a connection. The import
// creates the cards the table lacks and gives the active employees with the
// line's personnel number the card number the card-reader service matches.
//
// The import runs in one transaction with a savepoint per line: a line that
// fails is rolled back to its savepoint and skipped, the others are kept, and
// the result names every skipped line. A number another active employee
// already carries is not given to a second one.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace kl {

class TKLADConnection;

// The widest card number the users' table holds; a longer number is skipped.
inline constexpr int kWTCardNumberMaxLength = 30;
// The widest card name the table holds; a longer name is cut.
inline constexpr int kWTCardNameMaxLength = 40;

// Reads the file's lines; false when the file cannot be read.
bool WTReadCardFile(const QString &fileName, QStringList &lines);

// The n-th field (from 1) of a line: ";" separates, as do CR, LF and NUL; a
// field that begins with '"' is not split until its closing '"', and a field
// enclosed in '"' loses them; no trimming; a missing field is empty.
QString WTCardField(const QString &line, int n);

// One line of the file as the import reads it.
struct TWTCardLine {
    int lineNo = 0;        // 1 for the file's first line
    bool header = false;   // field 1 is "ID" in any letter case
    int cardid = 0;        // field 1; 0 when it is no integer
    QString cardnumber;    // field 2
    QString cardname;      // field 3
    int persnr = 0;        // field 4; 0 (no employee) when it is no integer
};
TWTCardLine WTParseCardLine(const QString &line, int lineNo);
std::vector<TWTCardLine> WTParseCardLines(const QStringList &lines);

// Why a line was not imported: its card number is empty, or too long or
// holds control characters.
enum class TWTCardLineUse { Import, SkipHeader, SkipEmptyNumber, SkipUnusable };
TWTCardLineUse WTCardLineUse(const TWTCardLine &line);

struct TWTCardImportResult {
    bool ran = false;            // false: refused (no right) or the transaction failed
    int cardsCreated = 0;
    int employeesAssigned = 0;   // employee rows that got the number
    QList<int> skippedLines;     // lines not imported (header lines not counted)
    QList<int> numberHeldLines;  // lines whose number another active employee carries: no employee changed
    QString error;               // the database's text when the transaction failed
};
// Imports the lines in file order on the connection (none: the main one), in
// one transaction, a savepoint per line. Needs the stamp-card create right,
// asked now. Per line: header lines and lines that are unusable are skipped;
// a card is inserted (new key, the ID, number, name cut to its width, active)
// unless a live card has exactly the number; then, with a personnel number
// above 0, the active, live employees with it get the number, unless an
// active, live employee with another (or no) personnel number carries it.
// A line whose statements fail is rolled back to its savepoint and skipped.
TWTCardImportResult WTImportCards(const std::vector<TWTCardLine> &lines, TKLADConnection *adc = nullptr);

// The summary shown after the import: cards created, employees assigned, the
// skipped lines and the lines whose number another employee carries.
QString WTCardImportSummary(const TWTCardImportResult &result);
// "Wollen Sie wirklich %d Stempelkarten importieren?"
QString WTCardImportQuestion(int lines);
inline const QString kWTCardImportCaption = QStringLiteral("Stempelkartenimport");
inline const QString kWTCardImportDontAskKey = QStringLiteral("{9F1720C4-BAF0-487F-8C08-4C45DC86E468}");

} // namespace kl
