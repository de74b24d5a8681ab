#pragma once
// The terminals' lists (employees, balances, stamp modes) as the bytes the
// terminal library takes, and the text form the terminals can show.
//
// A list is its records one after the other, without separator; each field
// is its Windows-1252 text padded with NUL bytes to the field's width and
// closed by one more NUL. An entry whose text does not fit its field is left
// out whole (the terminal reads fixed offsets, so a longer field would shift
// every record behind it); the list tells which entries it left out and why.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kl {

// The list numbers on the terminal.
inline constexpr int kKLListUsers = 0;
inline constexpr int kKLListTotals = 1;
inline constexpr int kKLListStampmodes = 2;

// Field widths (before each field's closing NUL).
inline constexpr int kKLListCardnumberWidth = 20;
inline constexpr int kKLListUsernameWidth = 40;
inline constexpr int kKLListUserKeyWidth = 38;
inline constexpr int kKLListTotalsNameWidth = 20;
inline constexpr int kKLListTotalsBalanceWidth = 38;
inline constexpr int kKLListStampmodeCodeWidth = 1;
inline constexpr int kKLListStampmodeTextWidth = 20;

// The text with the umlauts and the sharp s spelled out (ä ae, ö oe, ü ue,
// Ä Ae, Ö Oe, Ü Ue, ß ss); every other character is kept, so letters the
// terminal's code page has (á, š, Ž, ...) reach it unchanged.
QString TerminalText(const QString &text);

// Appends one field: the text as Windows-1252, NUL-padded to `width`, then a
// NUL. False, and nothing appended, when the encoded text is longer than
// `width`.
bool KLAppendTerminalListField(QByteArray &record, const QString &text, int width);

// A built list, ready for the library's list buffer.
struct TKLTerminalList {
    int number = 0;
    int recordCount = 0;
    QByteArray data;
    QStringList skipped;   // one reason per entry left out
};

// An employee as the lists 0 and 1 carry him.
struct TKLTerminalListEmployee {
    QString cardnumber;
    QString name;          // display name; spelled out with TerminalText by the builders
    QString user_nr;
    double balance = 0;    // overtime account, hours (list 1 only)
};

// List 0: card number, name, employee key. Employees without card number are left out silently.
TKLTerminalList KLBuildUserList(const QList<TKLTerminalListEmployee> &employees);
// List 1: card number, name, card number, balance as "12,50 h", card number.
TKLTerminalList KLBuildTotalsList(const QList<TKLTerminalListEmployee> &employees);
// List 2: "0" "Arbeitszeit", "1" "Pause", "2" "Dienstgang".
TKLTerminalList KLBuildStampmodeList();

} // namespace kl
