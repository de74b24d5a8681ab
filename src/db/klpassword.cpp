#include "klpassword.h"

#include "kl_exceptions.h"
#include "waiting.h"

#include <QByteArray>
#include <QRegularExpression>

#include <crypt.h>
#include <string.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>

namespace kl {

namespace {

// bcrypt reads at most this many bytes of its input; longer inputs give the same
// hash, so the input is cut here (the crypt library refuses very long phrases).
constexpr qsizetype kBcryptMaxInputBytes = 72;

// Holds the UTF-8 salted input and wipes it when it goes.
class SecretBytes {
public:
    explicit SecretBytes(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    ~SecretBytes() { ZeroBuffer(m_bytes.data(), size_t(m_bytes.size())); }
    SecretBytes(const SecretBytes &) = delete;
    SecretBytes &operator=(const SecretBytes &) = delete;
    const char *constData() const { return m_bytes.constData(); }

private:
    QByteArray m_bytes;
};

// The crypt library's work area (about 32 KB), wiped and freed after use.
struct CryptArea {
    CryptArea() : data(std::make_unique<crypt_data>()) { ZeroBuffer(data.get(), sizeof(crypt_data)); }
    ~CryptArea() { ZeroBuffer(data.get(), sizeof(crypt_data)); }
    std::unique_ptr<crypt_data> data;
};

bool containsNul(const QString &text)
{
    return text.contains(QChar(u'\0'));
}

// Upper-cased key + password + upper-cased key as UTF-8, cut to bcrypt's 72 bytes.
QByteArray saltedInput(const QString &password, const QString &userKey)
{
    const QString key = userKey.toUpper();
    QString text;
    text.reserve(password.size() + 2 * key.size());
    text += key;
    text += password;
    text += key;
    QByteArray bytes = text.toUtf8();
    ZeroBuffer(text.data(), size_t(text.size()) * sizeof(QChar));
    if (bytes.size() > kBcryptMaxInputBytes) {
        ZeroBuffer(bytes.data() + kBcryptMaxInputBytes, size_t(bytes.size() - kBcryptMaxInputBytes));
        bytes.truncate(kBcryptMaxInputBytes);
    }
    return bytes;
}

// A crypt() result that is no hash: NULL or the failure tokens "*0" / "*1".
bool isCryptFailure(const char *result)
{
    return result == nullptr || result[0] == '*';
}

// The cost whose hash is timed to find the machine's cost: cheap, and long
// enough (2^8 rounds) that the fixed part of a hash does not count.
constexpr int kProbeCost = 8;

std::atomic<int> g_pinnedCost{0};
std::atomic<int> g_testCost{0};

// A bcrypt setting ("$2a$<cost>$<salt>") with a fresh random salt.
QByteArray bcryptSetting(int cost)
{
    // NULL entropy: the library draws the salt from the system's secure random source.
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    if (!crypt_gensalt_rn("$2a$", cost, nullptr, 0, setting, int(sizeof setting)))
        throw Exception(QStringLiteral("bcrypt-Salt konnte nicht erzeugt werden (Fehler %1)").arg(errno));
    return QByteArray(setting);
}

// Milliseconds of one hash at the probe cost; the faster of two runs, so a
// pause of the process does not lower the cost.
double probeMilliseconds()
{
    const QByteArray setting = bcryptSetting(kProbeCost);
    double best = 0;
    for (int run = 0; run < 2; ++run) {
        const CryptArea area;
        const auto start = std::chrono::steady_clock::now();
        if (isCryptFailure(crypt_r("probe", setting.constData(), area.data.get())))
            return HUGE_VAL;   // cannot be timed: the minimum cost
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        best = run == 0 ? ms : std::min(best, ms);
    }
    return best;
}

bool inRange(char16_t c, char16_t from, char16_t to)
{
    return c >= from && c <= to;
}

bool isLetter(char16_t c)
{
    return inRange(c, u'A', u'Z') || inRange(c, u'a', u'z') || c == u' ' || c == 0x00C4 || c == 0x00D6
           || c == 0x00DC || c == 0x00DF || c == 0x00E4 || c == 0x00F6 || c == 0x00FC;
}

bool isDigit(char16_t c)
{
    return inRange(c, u'0', u'9');
}

bool isLower(char16_t c)
{
    return inRange(c, u'a', u'z') || c == 0x00E4 || c == 0x00F6 || c == 0x00FC;
}

bool isUpper(char16_t c)
{
    return inRange(c, u'A', u'Z') || c == 0x00C4 || c == 0x00D6 || c == 0x00DC;
}

bool isSpecial(char16_t c)
{
    return inRange(c, 33, 47) || inRange(c, 58, 64) || inRange(c, 91, 96) || inRange(c, 123, 126);
}

template <typename Pred>
bool hasAny(const QString &text, Pred pred)
{
    for (const QChar ch : text) {
        if (pred(ch.unicode()))
            return true;
    }
    return false;
}

} // namespace

int KLChoosePasswordHashCost(int probeCost, double probeMs, double targetMs)
{
    int cost = KLPasswordHashMinimumCost;
    while (cost < KLPasswordHashMaximumCost && probeMs * std::exp2(cost + 1 - probeCost) < targetMs)
        ++cost;
    return cost;
}

int KLPasswordHashCost()
{
    if (const int pinned = g_pinnedCost.load(); pinned > 0)
        return pinned;
    if (const int test = g_testCost.load(); test > 0)
        return test;
    static const int measured = KLChoosePasswordHashCost(kProbeCost, probeMilliseconds());
    return measured;
}

void KLSetPasswordHashCost(int cost)
{
    g_pinnedCost.store(cost <= 0 ? 0 : std::clamp(cost, KLPasswordHashMinimumCost, KLPasswordHashMaximumCost));
}

void KLSetPasswordHashCostForTests(int cost)
{
    g_testCost.store(cost <= 0 ? 0 : std::clamp(cost, KLPasswordHashLowestCost, KLPasswordHashMaximumCost));
}

QString HashUserPassword(const QString &password, const QString &userKey)
{
    if (containsNul(password) || containsNul(userKey))
        throw EInvalidArgument(QStringLiteral("Passwort oder Schlüssel enthält ein NUL-Zeichen"));

    const QByteArray setting = bcryptSetting(KLPasswordHashCost());
    const SecretBytes input(saltedInput(password, userKey));
    CryptArea area;
    const char *result = crypt_r(input.constData(), setting.constData(), area.data.get());
    if (isCryptFailure(result))
        throw Exception(QStringLiteral("bcrypt-Hash konnte nicht berechnet werden (Fehler %1)").arg(errno));
    const QString hash = QString::fromLatin1(result);
    if (!IsBcryptPasswordHash(hash))
        throw Exception(QStringLiteral("bcrypt-Hash hat eine unerwartete Form"));
    return hash;
}

void HashUserPassword(const QString &password, const QString &userKey, QString &hash)
{
    hash = HashUserPassword(password, userKey);
}

bool VerifyUserPassword(const QString &password, const QString &userKey, const QString &storedHash)
{
    if (!IsBcryptPasswordHash(storedHash) || containsNul(password) || containsNul(userKey))
        return false;
    const QByteArray stored = storedHash.toLatin1();
    const SecretBytes input(saltedInput(password, userKey));
    CryptArea area;
    const char *result = crypt_r(input.constData(), stored.constData(), area.data.get());
    if (isCryptFailure(result) || strlen(result) != size_t(stored.size()))
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < stored.size(); ++i)
        diff |= static_cast<unsigned char>(result[i] ^ stored[i]);
    return diff == 0;
}

bool IsBcryptPasswordHash(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\$2[aby]?\\$[0-9]{1,2}\\$[./A-Za-z0-9]{53}$"));
    return text.size() == 60 && pattern.match(text).hasMatch();
}

bool IsLegacyPasswordHash(const QString &text)
{
    if (text.size() != 32)
        return false;
    return !hasAny(text, [](char16_t c) {
        return !(isDigit(c) || inRange(c, u'a', u'f') || c == u'$');
    });
}

bool IsPasswordHash(const QString &text)
{
    return IsLegacyPasswordHash(text) || IsBcryptPasswordHash(text);
}

bool PasswordHasLetter(const QString &text)
{
    return hasAny(text, isLetter);
}

bool PasswordHasDigit(const QString &text)
{
    return hasAny(text, isDigit);
}

bool PasswordHasLowerCase(const QString &text)
{
    return hasAny(text, isLower);
}

bool PasswordHasUpperCase(const QString &text)
{
    return hasAny(text, isUpper);
}

bool PasswordHasSpecialChar(const QString &text)
{
    return hasAny(text, isSpecial);
}

QString CheckPasswordComplexity(const QString &password, int complexity, int minimumLength)
{
    const bool letter = PasswordHasLetter(password);
    const bool digit = PasswordHasDigit(password);
    QString result;
    switch (complexity) {
    case 1:
        if (!letter || !digit)
            result = QStringLiteral("Das Passwort muss Buchstaben und Ziffern beinhalten");
        break;
    case 2:
        if (!letter || !digit || !PasswordHasSpecialChar(password))
            result = QStringLiteral("Das Passwort muss Buchstaben, Ziffern und Sonderzeichen beinhalten");
        break;
    case 3:
        if (!letter || !digit || !PasswordHasSpecialChar(password) || !PasswordHasLowerCase(password)
            || !PasswordHasUpperCase(password))
            result = QStringLiteral("Das Passwort muss Buchstaben, Ziffern, Sonderzeichen und Groß-/Klein beinhalten");
        break;
    default:
        break;
    }

    if (minimumLength != 0 && password.size() < minimumLength) {
        const QString lengthPart = QStringLiteral("mind. %1 Zeichen lang sein").arg(minimumLength);
        if (!result.isEmpty())
            result += QStringLiteral(" und ") + lengthPart;
        else
            result = QStringLiteral("Das Passwort muss ") + lengthPart;
    }

    if (!result.isEmpty())
        result += u'.';
    return result;
}

} // namespace kl
