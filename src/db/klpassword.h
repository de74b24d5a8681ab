#pragma once
// User passwords: bcrypt hashes for the column users.password, recognition of
// stored hashes (bcrypt and the older 32-character digest) and the installation's
// password complexity rules with the messages shown to the user.

#include <QString>

namespace kl {

// ---- cost of new hashes (each step doubles the work)

// Never below this cost (2^11 rounds of the key schedule).
inline constexpr int KLPasswordHashMinimumCost = 11;
// bcrypt's lowest cost; only a test program's hashes go down to it.
inline constexpr int KLPasswordHashLowestCost = 4;
// The highest cost bcrypt knows.
inline constexpr int KLPasswordHashMaximumCost = 31;
// One hash at the machine's cost stays under this time (the usual target for
// an interactive log-in).
inline constexpr double KLPasswordHashTargetMs = 250;

// The cost of new hashes: the pinned cost when one is set (KLSetPasswordHashCost),
// else the machine's cost: timed once per process on first use (a hash at a low
// cost, scaled by KLChoosePasswordHashCost) and kept.
int KLPasswordHashCost();
// Pins the cost of new hashes for this process, raised to the minimum and
// lowered to the maximum; 0 (or less) returns to the machine's cost.
void KLSetPasswordHashCost(int cost);
// Test programs only: the cost that stands in for the machine's cost, down to
// KLPasswordHashLowestCost, so that the many databases a test run makes (each
// with its administrator) do not each pay a log-in's quarter second; 0 (or
// less) times the machine again. A pinned cost still goes first.
void KLSetPasswordHashCostForTests(int cost);
// The highest cost at which one hash stays under `targetMs`, when one hash at
// `probeCost` took `probeMs`; never below KLPasswordHashMinimumCost, never
// above KLPasswordHashMaximumCost.
int KLChoosePasswordHashCost(int probeCost, double probeMs, double targetMs = KLPasswordHashTargetMs);

// The bcrypt hash ("$2a$", KLPasswordHashCost, 22 salt and 31 hash characters; 60 in all) of the
// upper-cased user key, the password and the upper-cased key again; the password
// alone for an empty key. A fresh random salt every call. Only the first 72 UTF-8
// bytes of that text count (bcrypt's limit). A NUL character in the password or
// the key raises kl::EInvalidArgument; a failure of the system's crypt library
// raises kl::Exception. Neither message holds the password.
QString HashUserPassword(const QString &password, const QString &userKey);
// The same, delivered through the out argument.
void HashUserPassword(const QString &password, const QString &userKey, QString &hash);

// True when the password and the key give the stored bcrypt hash (any of the
// versions 2a, 2b, 2y). False for every other stored value, the older digest
// included: its scheme cannot be recomputed. Compares in constant time. Never raises.
bool VerifyUserPassword(const QString &password, const QString &userKey, const QString &storedHash);

// 60 characters matching ^\$2[aby]?\$\d{1,2}\$[./A-Za-z0-9]{53}$ (case-sensitive).
bool IsBcryptPasswordHash(const QString &text);
// 32 characters, each a lower-case hexadecimal digit or "$".
bool IsLegacyPasswordHash(const QString &text);
// IsLegacyPasswordHash or IsBcryptPasswordHash; false means a password still kept
// in the older reversible form.
bool IsPasswordHash(const QString &text);
// The same test under the name the database patch steps use.
inline bool KLIsPasswordHash(const QString &text) { return IsPasswordHash(text); }

// Character classes, tested on the UTF-16 code units; false for the empty text.
// Letter: A-Z, a-z, Ä Ö Ü ß ä ö ü and the blank.
bool PasswordHasLetter(const QString &text);
// Digit: 0-9.
bool PasswordHasDigit(const QString &text);
// Lower case: a-z, ä ö ü (not ß).
bool PasswordHasLowerCase(const QString &text);
// Upper case: A-Z, Ä Ö Ü.
bool PasswordHasUpperCase(const QString &text);
// Special: the printable 7-bit punctuation, codes 33-47, 58-64, 91-96, 123-126.
bool PasswordHasSpecialChar(const QString &text);

// Empty when the password meets the complexity (0 none, 1 letters and digits,
// 2 also special characters, 3 also upper and lower case; other values: none)
// and the minimum length (0: none); else the German message saying what is
// missing. An empty password gives the full description of the rules.
QString CheckPasswordComplexity(const QString &password, int complexity, int minimumLength);

} // namespace kl
