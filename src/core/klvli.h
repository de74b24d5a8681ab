#pragma once
// TVLI: a signed whole number of any length. The invoice printing computes the
// MOD 97-10 check digits of IBANs and creditor references with it (the digit
// string is divided by 97); everything else is general purpose.
//
// The magnitude is held in 32-bit limbs, least significant first; products and
// quotients are computed in 64 bits. Every operation leaves its result in
// normal form: no leading zero limbs, at least one limb, and zero is never
// negative (so "-0" equals 0 and Compare ranks it with 0).
//
// Operations with an X and a Y argument store X op Y in the object itself; those
// with Y alone store self op Y. X, Y and the object may be the same.

#include "kl_exceptions.h"

#include <QString>

#include <vector>

namespace kl {

// Assign with no source.
class EAssignError : public Exception {
public:
    EAssignError() : Exception(QStringLiteral("Can't assign nil")) {}
};

class TVLI {
public:
    TVLI() = default;
    // A decimal text as AsString reads it (not a number: zero).
    explicit TVLI(const QString &decimal);
    explicit TVLI(qint64 value);
    explicit TVLI(qint32 value);

    // Copies sign and limbs. EAssignError "Can't assign nil" without a source.
    void Assign(const TVLI *source);
    void Clear();
    void Abs();
    void Negate();   // flips the sign unless the value is zero

    void Add(qint64 y);
    void Add(qint32 y);
    void Add(const TVLI &x, const TVLI &y);
    void Add(const TVLI &y);
    void Subtract(qint64 y);
    void Subtract(qint32 y);
    void Subtract(const TVLI &x, const TVLI &y);
    void Subtract(const TVLI &y);
    void Multiply(qint64 y);
    void Multiply(qint32 y);
    void Multiply(const TVLI &x, const TVLI &y);
    void Multiply(const TVLI &y);
    void Inc();
    void Dec();

    // Truncating division: self = X div Y, remainder = X mod Y with the sign of
    // X. 0 div anything is 0; EDivByZero "Divide by 0" for Y = 0, raised before
    // anything is changed.
    void Divide(const TVLI &x, const TVLI &y, TVLI &remainder);
    void Divide(const TVLI &y, TVLI &remainder);
    void Divide(qint64 y, qint64 &remainder);
    // The remainder cut to its low 32 bits.
    void Divide(qint32 y, qint32 &remainder);

    // -1, 0 or 1 for self below, equal to or above X (CompareAbs: the magnitudes).
    int Compare(const TVLI &x) const;
    int CompareAbs(const TVLI &x) const;
    bool Equal(const TVLI &x) const;

    // Euclid's algorithm; the sign follows the last non-zero remainder.
    void GCD(const TVLI &x, const TVLI &y);
    void GCD(const TVLI &y);
    // Repeated squaring; exponent 0 gives 1.
    void Power(const TVLI &x, quint32 exponent);
    void Power(quint32 exponent);
    void Sqr(const TVLI &x);
    void Sqr();
    // The magnitude shifted by N bits, the sign kept. ShiftRight by N <= 0
    // leaves the value; by the bit length or more gives 0.
    void ShiftLeft(const TVLI &x, quint32 n);
    void ShiftLeft(quint32 n);
    void ShiftRight(const TVLI &x, qint32 n);
    void ShiftRight(qint32 n);

    int Sign() const;
    bool Odd() const;
    bool IsZero() const;

    // The value as a float (exact up to 2^53).
    double AsFloat() const;
    // Rounded to the nearest whole number, ties to even. EIntOverflow for NaN
    // and magnitudes of 2^63 or more.
    void SetAsFloat(double value);
    // "$" and upper-case hexadecimal digits of the magnitude; zero is "$0".
    QString AsHex() const;
    // Blanks around and a leading "$" are ignored; anything else that is not
    // hexadecimal gives zero. The value is positive.
    void SetAsHex(const QString &hex);
    // EIntOverflow for a magnitude of 2^63 or more.
    qint64 AsInt64() const;
    void SetAsInt64(qint64 value);
    // The low 32 bits of AsInt64.
    qint32 AsInteger() const;
    void SetAsInteger(qint32 value);
    // Decimal digits, "-" in front of negative values.
    QString AsString() const;
    // Blanks around and one leading "+" or "-" are allowed; anything else that
    // is not a decimal digit gives zero; empty text gives zero.
    void SetAsString(const QString &decimal);

    // The limbs, least significant first (always at least one).
    const std::vector<quint32> &Limbs() const { return m_limbs; }

private:
    using Limbs_t = std::vector<quint32>;

    void normalize();
    static int compareMagnitudes(const Limbs_t &a, const Limbs_t &b);
    static Limbs_t addMagnitudes(const Limbs_t &a, const Limbs_t &b);
    static Limbs_t subtractMagnitudes(const Limbs_t &larger, const Limbs_t &smaller);
    static void multiplyInPlace(Limbs_t &limbs, quint32 factor);
    static quint32 divideInPlace(Limbs_t &limbs, quint32 divisor);
    static void trim(Limbs_t &limbs);
    void addSigned(const TVLI &x, const TVLI &y, bool negateY);

    Limbs_t m_limbs{0};
    bool m_minus = false;
};

} // namespace kl
