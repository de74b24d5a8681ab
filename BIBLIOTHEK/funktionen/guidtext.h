#pragma once
// GUID key texts, the process-wide nesting wait cursor and small text helpers
// (number and date tests, random digit codes, word wrapping, caption escaping).

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace kl {

// --- GUID key texts ("{" 8-4-4-4-12 hexadecimal digits "}", 38 characters)

// The zero key: a set key of its own meaning.
inline constexpr QStringView kZeroGuid = u"{00000000-0000-0000-0000-000000000000}";
// The none key: stored where a reference points to nothing.
inline constexpr QStringView kNoneGuid = u"{11111111-1111-1111-1111-111111111111}";

// A new random GUID text: upper-case digits, braces.
QString NewGuidString();
// True when the part before the first ';' is a GUID text (either case), after
// CompleteGUIDText when `complete` is set; false for an empty text. Never throws.
bool IsValidGUID(const QString &text, bool complete);
// The text without "{", "}" and "-".
QString StripGUIDText(const QString &text);
// 32 digits get their dashes and braces, 36 characters get their braces.
QString CompleteGUIDText(const QString &text);
// The zero key with every '0' replaced by the decimal digits of n when n > 0
// (1 gives the none key; 0 and negative n the zero key).
QString IdToGuidString(int n);

// --- nesting wait cursor (user-interface thread only)

// Shows the hour-glass and counts one level.
void PushWaitCursor();
// Removes one level; at level 0 the cursor saved by the first push comes back.
void PopWaitCursor();
// Drops all levels and shows the default cursor.
void ResetWaitCursor();
// Current nesting level (0 when no wait cursor is pushed).
int WaitCursorLevel();

// --- text helpers

// True when the text converts to an integer or, with the regional settings, to a number.
bool IsNumericText(const QString &text);
// True when the text converts to a date-time with the regional settings.
bool IsDateTimeText(const QString &text);
// The same test as IsDateTimeText (used for time columns).
bool IsTimeText(const QString &text);
// True when the text contains "@".
bool ContainsAtSign(const QString &text);
// n random digits '1'..'9' (never '0') from the system's cryptographic
// random source; empty for n <= 0.
QString RandomDigitString(int n);
// The text broken into lines of at most `width` characters joined by CR LF.
// Lines after the first (all lines with `indentFirst`) get `indent` blanks
// and width - indent characters; every line starts with `prefix`.
void WrapText(const QString &text, int width, int indent, bool indentFirst, const QString &prefix,
              QString &result);
// Every "&" doubled, so a caption shows it instead of an accelerator.
QString EscapeAmpersands(const QString &text);
// 0 for an empty text, else 1 plus the number of occurrences of `c`.
int CountLinesByChar(const QString &text, QChar c);
// Appends the text at the end of the list.
void AppendToStringArray(QStringList &list, const QString &text);

} // namespace kl
