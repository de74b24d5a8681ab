/*
 * Does signed arithmetic of any length by splitting the work between magnitudes and signs. The
 * static helpers add, subtract, compare and scale bare limb vectors and know nothing of signs;
 * addSigned, Multiply and Divide choose the helper or loop, work out the sign and end in
 * normalize. Sums, products, quotients and shifts are built in separate vectors before they
 * replace the object's limbs, which is what lets an argument be the object itself. Decimal text
 * passes through multiplyInPlace and divideInPlace in groups of nine digits, hexadecimal text maps
 * eight digits to one limb.
 */
#include "klvli.h"

#include "kl_sysutils.h"

#include <cmath>

namespace kl {

namespace {

// One more than the largest limb, so it needs the 64-bit type.
constexpr quint64 LimbBase = quint64(1) << 32;
// The largest power of ten that fits in a 32-bit limb, so one single-limb multiplication or
// division handles a whole group of digits.
constexpr quint32 DecimalChunk = 1'000'000'000;   // nine decimal digits per step

quint32 lo32(quint64 v) { return quint32(v & 0xFFFFFFFFu); }
quint32 hi32(quint64 v) { return quint32(v >> 32); }

} // namespace

// ------------------------------------------------------------------ limbs

void TVLI::trim(Limbs_t &limbs)
{
    // Stops at one limb, so zero stays {0} and code that reads back() or m_limbs[0] has something
    // to read.
    while (limbs.size() > 1 && limbs.back() == 0)
        limbs.pop_back();
    if (limbs.empty())
        limbs.push_back(0);
}

// Has to run after the sign is set, because it clears the sign of a zero result: -5 + 5 must not
// end as a negative zero, which Equal would tell apart from 0.
void TVLI::normalize()
{
    trim(m_limbs);
    if (m_limbs.size() == 1 && m_limbs[0] == 0)
        m_minus = false;
}

// Both vectors must be trimmed, since the longer one counts as larger without a look at its limbs.
// With equal lengths, the highest limb that differs decides.
int TVLI::compareMagnitudes(const Limbs_t &a, const Limbs_t &b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

TVLI::Limbs_t TVLI::addMagnitudes(const Limbs_t &a, const Limbs_t &b)
{
    const Limbs_t &longer = a.size() >= b.size() ? a : b;
    const Limbs_t &shorter = a.size() >= b.size() ? b : a;
    // One limb more than the longer operand, for the last carry: {0xFFFFFFFF} + {1} gives {0, 1}.
    // Without a carry, trim removes it.
    Limbs_t sum(longer.size() + 1, 0);
    quint64 carry = 0;
    for (size_t i = 0; i < longer.size(); ++i) {
        const quint64 t = quint64(longer[i]) + (i < shorter.size() ? shorter[i] : 0) + carry;
        sum[i] = lo32(t);
        carry = t >> 32;
    }
    sum[longer.size()] = quint32(carry);
    trim(sum);
    return sum;
}

// Needs larger >= smaller, because a borrow left after the top limb is dropped. addSigned compares
// the magnitudes first to ensure this.
TVLI::Limbs_t TVLI::subtractMagnitudes(const Limbs_t &larger, const Limbs_t &smaller)
{
    Limbs_t diff(larger.size(), 0);
    qint64 borrow = 0;
    for (size_t i = 0; i < larger.size(); ++i) {
        // Computed signed, so that a negative difference shows the borrow. For {0, 1} - {1} the
        // low limb gives -1, becomes 0xFFFFFFFF and borrows 1 from the next limb, which turns 0
        // and is trimmed.
        qint64 t = qint64(larger[i]) - (i < smaller.size() ? qint64(smaller[i]) : 0) - borrow;
        borrow = t < 0 ? 1 : 0;
        if (t < 0)
            t += qint64(LimbBase);
        diff[i] = quint32(t);
    }
    trim(diff);
    return diff;
}

void TVLI::multiplyInPlace(Limbs_t &limbs, quint32 factor)
{
    quint64 carry = 0;
    for (quint32 &limb : limbs) {
        // Cannot overflow: the largest limb times the largest factor plus the largest carry still
        // stays below 2^64.
        const quint64 t = quint64(limb) * factor + carry;
        limb = lo32(t);
        carry = t >> 32;
    }
    if (carry)
        limbs.push_back(quint32(carry));
}

// Schoolbook division from the top limb down; leaves the quotient in the limbs and returns the
// remainder. The divisor must not be 0.
quint32 TVLI::divideInPlace(Limbs_t &limbs, quint32 divisor)
{
    quint64 rest = 0;
    for (size_t i = limbs.size(); i-- > 0;) {
        // The rest is below the divisor, so each quotient fits in one limb. 2^32 / 10: the top
        // limb 1 gives 0, rest 1; the next step divides 2^32 and gives 429496729, rest 6.
        const quint64 t = (rest << 32) | limbs[i];
        limbs[i] = quint32(t / divisor);
        rest = t % divisor;
    }
    trim(limbs);
    return quint32(rest);
}

// ------------------------------------------------------------------ construction

TVLI::TVLI(const QString &decimal) { SetAsString(decimal); }
TVLI::TVLI(qint64 value) { SetAsInt64(value); }
TVLI::TVLI(qint32 value) { SetAsInt64(value); }

void TVLI::Assign(const TVLI *source)
{
    if (!source)
        throw EAssignError();
    if (source != this) {
        m_limbs = source->m_limbs;
        m_minus = source->m_minus;
    }
}

void TVLI::Clear()
{
    m_limbs.assign(1, 0);
    m_minus = false;
}

void TVLI::Abs() { m_minus = false; }

void TVLI::Negate()
{
    if (!IsZero())
        m_minus = !m_minus;
}

// ------------------------------------------------------------------ sums and products

void TVLI::addSigned(const TVLI &x, const TVLI &y, bool negateY)
{
    // Subtraction is addition with the sign of Y turned. The sign is read before anything is
    // stored, as Y may be this object.
    const bool yMinus = negateY ? !y.m_minus : y.m_minus;
    if (x.m_minus == yMinus) {
        m_limbs = addMagnitudes(x.m_limbs, y.m_limbs);
        // Equal signs add the magnitudes and keep the sign. Otherwise the smaller magnitude is
        // taken from the larger, whose sign wins: 3 + (-5) subtracts 3 from 5 and takes the minus
        // of -5.
        m_minus = x.m_minus;
    } else if (compareMagnitudes(x.m_limbs, y.m_limbs) >= 0) {
        m_limbs = subtractMagnitudes(x.m_limbs, y.m_limbs);
        m_minus = x.m_minus;
    } else {
        m_limbs = subtractMagnitudes(y.m_limbs, x.m_limbs);
        m_minus = yMinus;
    }
    normalize();
}

void TVLI::Add(qint64 y) { Add(*this, TVLI(y)); }
void TVLI::Add(qint32 y) { Add(*this, TVLI(y)); }
void TVLI::Add(const TVLI &x, const TVLI &y) { addSigned(x, y, false); }
void TVLI::Add(const TVLI &y) { Add(*this, y); }
void TVLI::Subtract(qint64 y) { Subtract(*this, TVLI(y)); }
void TVLI::Subtract(qint32 y) { Subtract(*this, TVLI(y)); }
void TVLI::Subtract(const TVLI &x, const TVLI &y) { addSigned(x, y, true); }
void TVLI::Subtract(const TVLI &y) { Subtract(*this, y); }
void TVLI::Inc() { Add(qint32(1)); }
void TVLI::Dec() { Subtract(qint32(1)); }

void TVLI::Multiply(qint64 y) { Multiply(*this, TVLI(y)); }
void TVLI::Multiply(qint32 y) { Multiply(*this, TVLI(y)); }
void TVLI::Multiply(const TVLI &y) { Multiply(*this, y); }

void TVLI::Multiply(const TVLI &x, const TVLI &y)
{
    // A product never has more limbs than both factors together, so the carry loop below ends
    // inside this vector.
    Limbs_t product(x.m_limbs.size() + y.m_limbs.size(), 0);
    for (size_t i = 0; i < x.m_limbs.size(); ++i) {
        if (x.m_limbs[i] == 0)
            continue;
        for (size_t j = 0; j < y.m_limbs.size(); ++j) {
            if (y.m_limbs[j] == 0)
                continue;
            quint64 carry = quint64(x.m_limbs[i]) * y.m_limbs[j];
            // Adds the 64-bit partial product at position i + j, low half first, and carries on
            // upwards until nothing is left to add.
            for (size_t k = i + j; carry != 0; ++k) {
                const quint64 t = quint64(product[k]) + lo32(carry);
                product[k] = lo32(t);
                carry = (carry >> 32) + (t >> 32);
            }
        }
    }
    // Read before the members change, since X or Y may be this object.
    const bool minus = x.m_minus != y.m_minus;
    m_limbs = std::move(product);
    m_minus = minus;
    normalize();
}

void TVLI::Power(const TVLI &x, quint32 exponent)
{
    TVLI result(qint32(1));
    TVLI base = x;
    // Goes through the exponent's bits from the lowest, with base holding the matching power. For
    // 3^5 (binary 101) the result becomes 3, base goes 9, 81, and the last bit gives 3 * 81 = 243.
    for (quint32 e = exponent; e != 0; e >>= 1) {
        if (e & 1)
            result.Multiply(base);
        // After the last bit the square would not be used, and it would be the largest
        // multiplication of all.
        if (e > 1)
            base.Sqr();
    }
    *this = std::move(result);
}

void TVLI::Power(quint32 exponent) { Power(*this, exponent); }
void TVLI::Sqr(const TVLI &x) { Multiply(x, x); }
void TVLI::Sqr() { Multiply(*this, *this); }

// ------------------------------------------------------------------ division

void TVLI::Divide(const TVLI &x, const TVLI &y, TVLI &remainder)
{
    // Tested before the divisor, so 0 divided by 0 gives 0 and raises nothing.
    if (x.IsZero()) {
        Clear();
        remainder.Clear();
        return;
    }
    if (y.IsZero())
        throw EDivByZero();
    const bool quotientMinus = x.m_minus != y.m_minus;
    const int order = compareMagnitudes(x.m_limbs, y.m_limbs);
    if (order < 0) {
        // The remainder is copied before Clear, because X may be this object. 5 divided by 7 gives
        // 0, remainder 5.
        remainder = TVLI(x);
        Clear();
        return;
    }
    if (order == 0) {
        remainder.Clear();
        m_limbs.assign(1, 1);
        m_minus = quotientMinus;
        return;
    }

    // Saved now because the remainder may be the same object as X. With truncation it takes the
    // sign of X: -7 divided by 2 gives -3, remainder -1.
    const bool remainderMinus = x.m_minus;
    const size_t n = y.m_limbs.size();
    const size_t m = x.m_limbs.size() - n;
    Limbs_t q(m + 1, 0);

    if (n == 1) {
        Limbs_t u = x.m_limbs;
        const quint32 r = divideInPlace(u, y.m_limbs[0]);
        q = std::move(u);
        remainder.m_limbs.assign(1, r);
    } else {
        // Knuth, algorithm D: scale both so that the divisor's top limb is at
        // least half the base, then estimate each quotient limb from the top two.
        const quint32 d = quint32(LimbBase / (quint64(y.m_limbs[n - 1]) + 1));
        Limbs_t u = x.m_limbs;
        Limbs_t v = y.m_limbs;
        if (d > 1) {
            multiplyInPlace(u, d);
            multiplyInPlace(v, d);
        }
        // The estimate for the highest quotient limb reads one limb above X, which exists only if
        // the scaling carried out; otherwise it is filled with 0.
        u.resize(x.m_limbs.size() + 1, 0);
        v.resize(n);
        const quint64 d1 = v[n - 1];
        const quint64 d2 = v[n - 2];

        for (size_t j = m + 1; j-- > 0;) {
            const quint64 top = (quint64(u[j + n]) << 32) | u[j + n - 1];
            quint64 qhat = top / d1;
            quint64 rhat = top % d1;
            // A quotient limb must stay below the base, so the estimate is capped and its rest
            // recomputed to match.
            if (qhat >= LimbBase) {
                qhat = LimbBase - 1;
                rhat = top - qhat * d1;
            }
            // Checks the estimate against the divisor's second limb, which removes nearly every
            // estimate that is too large. Once rhat reaches the base the test can no longer
            // succeed, and the shift would overflow.
            while (rhat < LimbBase && qhat * d2 > ((rhat << 32) | u[j + n - 2])) {
                --qhat;
                rhat += d1;
            }
            // u[j..j+n] -= qhat * v
            qint64 borrow = 0;
            for (size_t i = 0; i < n; ++i) {
                const quint64 p = qhat * v[i];
                const qint64 t = qint64(u[i + j]) - borrow - qint64(lo32(p));
                u[i + j] = lo32(quint64(t));
                // The shift keeps the sign, so a negative t adds to the borrow for the next limb.
                borrow = qint64(hi32(p)) - (t >> 32);
            }
            const qint64 t = qint64(u[j + n]) - borrow;
            u[j + n] = lo32(quint64(t));
            if (t < 0) {
                // The estimate was one too large: add the divisor back.
                --qhat;
                quint64 carry = 0;
                for (size_t i = 0; i < n; ++i) {
                    const quint64 s = quint64(u[i + j]) + v[i] + carry;
                    u[i + j] = lo32(s);
                    carry = s >> 32;
                }
                // The carry out of this limb is cut off on purpose: it cancels the borrow that
                // made t negative.
                u[j + n] = lo32(quint64(u[j + n]) + carry);
            }
            q[j] = quint32(qhat);
        }
        // What is left in the low n limbs is the remainder times d, so the scaling is divided out
        // again. The quotient is not affected, as both operands were scaled alike.
        u.resize(n);
        if (d > 1)
            divideInPlace(u, d);
        remainder.m_limbs = std::move(u);
    }
    remainder.m_minus = remainderMinus;
    remainder.normalize();
    m_limbs = std::move(q);
    m_minus = quotientMinus;
    normalize();
}

void TVLI::Divide(const TVLI &y, TVLI &remainder) { Divide(*this, y, remainder); }

void TVLI::Divide(qint64 y, qint64 &remainder)
{
    TVLI rest;
    Divide(*this, TVLI(y), rest);
    // Cannot overflow: the remainder's magnitude is below that of y, which is at most 2^63.
    remainder = rest.AsInt64();
}

void TVLI::Divide(qint32 y, qint32 &remainder)
{
    qint64 rest = 0;
    Divide(qint64(y), rest);
    remainder = qint32(quint32(quint64(rest)));
}

// ------------------------------------------------------------------ comparison

int TVLI::Compare(const TVLI &x) const
{
    // Different signs settle the order, which relies on zero never being negative. For two
    // negative values the larger magnitude is the smaller number.
    if (m_minus != x.m_minus)
        return m_minus ? -1 : 1;
    const int order = compareMagnitudes(m_limbs, x.m_limbs);
    return m_minus ? -order : order;
}

int TVLI::CompareAbs(const TVLI &x) const { return compareMagnitudes(m_limbs, x.m_limbs); }

bool TVLI::Equal(const TVLI &x) const { return m_minus == x.m_minus && m_limbs == x.m_limbs; }

void TVLI::GCD(const TVLI &x, const TVLI &y)
{
    TVLI a = x;
    TVLI b = y;
    TVLI quotient;
    TVLI rest;
    // For 12 and 18 the pair goes (12, 18), (18, 12), (12, 6), (6, 0), result 6. If Y is 0, the
    // result is X with its sign.
    while (!b.IsZero()) {
        quotient.Divide(a, b, rest);
        a = std::move(b);
        b = std::move(rest);
        // A moved-from vector may have no limbs; a new value restores the one limb every TVLI must
        // have.
        rest = TVLI();
    }
    *this = std::move(a);
}

void TVLI::GCD(const TVLI &y) { GCD(*this, y); }

// ------------------------------------------------------------------ shifts

void TVLI::ShiftLeft(const TVLI &x, quint32 n)
{
    const size_t limbShift = n / 32;
    const unsigned bitShift = n % 32;
    Limbs_t out(x.m_limbs.size() + limbShift + (bitShift ? 1 : 0), 0);
    for (size_t i = 0; i < x.m_limbs.size(); ++i) {
        const quint64 moved = quint64(x.m_limbs[i]) << bitShift;
        out[i + limbShift] |= lo32(moved);
        // Without a bit shift there is no extra limb, so for the top limb this index would lie
        // past the end.
        if (bitShift)
            out[i + limbShift + 1] |= hi32(moved);
    }
    const bool minus = x.m_minus;
    m_limbs = std::move(out);
    m_minus = minus;
    normalize();
}

void TVLI::ShiftLeft(quint32 n) { ShiftLeft(*this, n); }

void TVLI::ShiftRight(const TVLI &x, qint32 n)
{
    // Also keeps negative counts away from the unsigned conversions below.
    if (n <= 0) {
        *this = TVLI(x);
        return;
    }
    const size_t limbShift = size_t(n) / 32;
    const unsigned bitShift = unsigned(n) % 32;
    const bool minus = x.m_minus;
    if (limbShift >= x.m_limbs.size()) {
        Clear();
        return;
    }
    Limbs_t out(x.m_limbs.size() - limbShift, 0);
    for (size_t i = 0; i < out.size(); ++i) {
        // Joins each limb with the one above, whose low bits move in from the top. As the
        // magnitude is shifted, negative values round towards zero: -5 by 1 gives -2, and -1 by 1
        // gives 0.
        quint64 pair = x.m_limbs[i + limbShift];
        if (i + limbShift + 1 < x.m_limbs.size())
            pair |= quint64(x.m_limbs[i + limbShift + 1]) << 32;
        out[i] = lo32(pair >> bitShift);
    }
    m_limbs = std::move(out);
    m_minus = minus;
    normalize();
}

void TVLI::ShiftRight(qint32 n) { ShiftRight(*this, n); }

// ------------------------------------------------------------------ small queries

int TVLI::Sign() const
{
    if (IsZero())
        return 0;
    return m_minus ? -1 : 1;
}

bool TVLI::Odd() const { return (m_limbs[0] & 1u) != 0; }

bool TVLI::IsZero() const { return m_limbs.size() == 1 && m_limbs[0] == 0; }

// ------------------------------------------------------------------ conversions

double TVLI::AsFloat() const
{
    double value = 0.0;
    for (size_t i = m_limbs.size(); i-- > 0;)
        value = value * double(LimbBase) + double(m_limbs[i]);
    return m_minus ? -value : value;
}

void TVLI::SetAsFloat(double value)
{
    constexpr double TwoTo63 = 9223372036854775808.0;
    const double magnitude = std::nearbyint(std::fabs(value));
    // NaN needs its own test, because every comparison with it is false; infinity is caught by the
    // bound. Both raise before the value changes.
    if (std::isnan(value) || magnitude >= TwoTo63)
        throw EIntOverflow();
    const quint64 whole = quint64(magnitude);
    m_limbs = {lo32(whole), hi32(whole)};
    // -0.4 rounds to 0 with the minus set; normalize then clears it.
    m_minus = value < 0;
    normalize();
}

QString TVLI::AsHex() const
{
    QString text = QStringLiteral("$") + QString::number(m_limbs.back(), 16).toUpper();
    // Limbs below the top one keep their leading zeros, or digits would be lost: 2^32 is {0, 1}
    // and gives "$100000000".
    for (size_t i = m_limbs.size() - 1; i-- > 0;)
        text += QStringLiteral("%1").arg(m_limbs[i], 8, 16, QLatin1Char('0')).toUpper();
    return text;
}

void TVLI::SetAsHex(const QString &hex)
{
    Clear();
    QString digits = Trim(hex);
    if (digits.startsWith(u'$'))
        digits.remove(0, 1);
    if (digits.isEmpty())
        return;
    // Rounds the length up to whole groups of eight, one per limb: 9 digits are padded to 16 and
    // give two limbs.
    const qsizetype padded = (digits.size() + 7) / 8 * 8;
    digits = QString(padded - digits.size(), u'0') + digits;
    Limbs_t limbs(size_t(padded / 8), 0);
    for (qsizetype group = 0; group < padded / 8; ++group) {
        quint32 limb = 0;
        for (qsizetype k = 0; k < 8; ++k) {
            const int value = HexDigitValue(digits.at(group * 8 + k));
            // The object was cleared at the start and the digits go into a local vector, so
            // leaving here gives zero, not half a number.
            if (value < 0)
                return;
            limb = (limb << 4) | quint32(value);
        }
        limbs[limbs.size() - 1 - size_t(group)] = limb;
    }
    m_limbs = std::move(limbs);
    normalize();
}

qint64 TVLI::AsInt64() const
{
    quint64 magnitude = 0;
    for (size_t i = m_limbs.size(); i-- > 0;) {
        // Tested before the shift, which would otherwise push high bits out of the 64 bits
        // unnoticed.
        if (magnitude > (quint64(INT64_MAX) >> 32))
            throw EIntOverflow();
        magnitude = (magnitude << 32) | m_limbs[i];
        // The bound is the same for both signs, so -2^63 raises too.
        if (magnitude > quint64(INT64_MAX))
            throw EIntOverflow();
    }
    const qint64 value = qint64(magnitude);
    return m_minus ? -value : value;
}

void TVLI::SetAsInt64(qint64 value)
{
    // Negated as unsigned, because -value would overflow for the smallest qint64; this way its
    // magnitude comes out as 2^63.
    const quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    m_limbs = {lo32(magnitude), hi32(magnitude)};
    m_minus = value < 0;
    normalize();
}

qint32 TVLI::AsInteger() const { return qint32(lo32(quint64(AsInt64()))); }

void TVLI::SetAsInteger(qint32 value) { SetAsInt64(value); }

QString TVLI::AsString() const
{
    if (IsZero())
        return QStringLiteral("0");
    Limbs_t rest = m_limbs;
    QString text;
    while (!(rest.size() == 1 && rest[0] == 0)) {
        const quint32 chunk = divideInPlace(rest, DecimalChunk);
        const bool last = rest.size() == 1 && rest[0] == 0;
        // Groups come out lowest first, so each goes in front. All but the highest are padded to
        // nine digits: 1000000005 gives "000000005", then "1".
        text.prepend(last ? QString::number(chunk) : QStringLiteral("%1").arg(chunk, 9, 10, QLatin1Char('0')));
    }
    if (m_minus)
        text.prepend(u'-');
    return text;
}

void TVLI::SetAsString(const QString &decimal)
{
    Clear();
    QString digits = Trim(decimal);
    bool minus = false;
    if (digits.startsWith(u'+') || digits.startsWith(u'-')) {
        minus = digits.at(0) == u'-';
        digits.remove(0, 1);
    }
    // Zeros in front make whole groups of nine: 10 digits are padded to 18. The sign had to come
    // off first, or it would stand behind the zeros and count as a bad character.
    const qsizetype padded = (digits.size() + 8) / 9 * 9;
    digits = QString(padded - digits.size(), u'0') + digits;
    Limbs_t limbs{0};
    for (qsizetype group = 0; group < padded / 9; ++group) {
        quint32 chunk = 0;
        for (qsizetype k = 0; k < 9; ++k) {
            const QChar c = digits.at(group * 9 + k);
            if (c < u'0' || c > u'9')
                return;
            chunk = chunk * 10 + quint32(c.unicode() - u'0');
        }
        // Shifts the number read so far by nine decimal places and adds the next group, highest
        // group first.
        multiplyInPlace(limbs, DecimalChunk);
        Limbs_t sum = addMagnitudes(limbs, Limbs_t{chunk});
        limbs = std::move(sum);
    }
    m_limbs = std::move(limbs);
    m_minus = minus;
    // Also turns "-0" into plain 0.
    normalize();
}

} // namespace kl
