#pragma once
// Member counts of the suite's one-byte enumerations and the ordinal-set
// template every set of the suite is built on.

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <array>
#include <initializer_list>
#include <type_traits>

namespace kl {

// Number of members of an enumeration; every enumeration of the declaration
// units specialises it, so sets and range checks never hard-code a size.
template <typename E>
inline constexpr int EnumCount = 0;

// Ties the count to the last member, so appending a member cannot leave a
// stale count behind.
#define KL_DECLARE_ENUM_COUNT(Type, LastMember) \
    template <> inline constexpr int EnumCount<Type> = static_cast<int>(LastMember) + 1;

// True when an ordinal read from a setting or a column names a member of E.
// What to do with any other value is the reader's decision.
template <typename E>
constexpr bool EnumInRange(int ordinal) noexcept
{
    static_assert(EnumCount<E> > 0, "EnumCount is not declared for this type");
    return ordinal >= 0 && ordinal < EnumCount<E>;
}

// A set of ordinals 0..N-1 of E (an enumeration or a small unsigned code type),
// one bit per ordinal, laid out byte by byte with ordinal 0 in bit 0 of the
// first byte, as the stored forms of these sets expect. Values outside 0..N-1
// are never members: include and exclude ignore them (and say so by their
// result), contains answers false.
template <typename E, int N = EnumCount<E>>
class TEnumSet {
    static_assert(N > 0 && N <= 256, "a set holds 1 to 256 ordinals");

public:
    using value_type = E;
    static constexpr int Size = N;
    static constexpr int ByteCount = (N + 7) / 8;

    constexpr TEnumSet() noexcept = default;
    // The set of the given members; values outside the range are dropped.
    constexpr TEnumSet(std::initializer_list<E> members) noexcept
    {
        for (E m : members)
            include(m);
    }

    // Every ordinal 0..N-1.
    static constexpr TEnumSet all() noexcept
    {
        TEnumSet s;
        for (int i = 0; i < N; ++i)
            s.setBit(i, true);
        return s;
    }

    // True when value is an ordinal the set can hold.
    static constexpr bool inRange(E value) noexcept { return inRangeOrdinal(ordinal(value)); }

    // Adds value; false (set unchanged) when it lies outside the range.
    constexpr bool include(E value) noexcept
    {
        const int i = ordinal(value);
        if (!inRangeOrdinal(i))
            return false;
        setBit(i, true);
        return true;
    }
    // Removes value; false (set unchanged) when it lies outside the range.
    constexpr bool exclude(E value) noexcept
    {
        const int i = ordinal(value);
        if (!inRangeOrdinal(i))
            return false;
        setBit(i, false);
        return true;
    }
    // True when value is a member; never for values outside the range.
    constexpr bool contains(E value) const noexcept
    {
        const int i = ordinal(value);
        return inRangeOrdinal(i) && (m_bytes[i / 8] & (1u << (i % 8))) != 0;
    }

    constexpr bool empty() const noexcept
    {
        for (quint8 b : m_bytes)
            if (b != 0)
                return false;
        return true;
    }
    // Number of members.
    constexpr int count() const noexcept
    {
        int n = 0;
        for (quint8 b : m_bytes)
            for (quint8 v = b; v != 0; v &= quint8(v - 1))
                ++n;
        return n;
    }
    constexpr void clear() noexcept { m_bytes = {}; }

    // The members in ascending order.
    QList<E> members() const
    {
        QList<E> result;
        for (int i = 0; i < N; ++i)
            if (m_bytes[i / 8] & (1u << (i % 8)))
                result.append(static_cast<E>(i));
        return result;
    }

    // Union, intersection and difference, as the suite's set arithmetic.
    friend constexpr TEnumSet operator+(TEnumSet a, const TEnumSet &b) noexcept { return a += b; }
    friend constexpr TEnumSet operator*(TEnumSet a, const TEnumSet &b) noexcept { return a *= b; }
    friend constexpr TEnumSet operator-(TEnumSet a, const TEnumSet &b) noexcept { return a -= b; }
    constexpr TEnumSet &operator+=(const TEnumSet &o) noexcept
    {
        for (int i = 0; i < ByteCount; ++i)
            m_bytes[i] |= o.m_bytes[i];
        return *this;
    }
    constexpr TEnumSet &operator*=(const TEnumSet &o) noexcept
    {
        for (int i = 0; i < ByteCount; ++i)
            m_bytes[i] &= o.m_bytes[i];
        return *this;
    }
    constexpr TEnumSet &operator-=(const TEnumSet &o) noexcept
    {
        for (int i = 0; i < ByteCount; ++i)
            m_bytes[i] &= quint8(~o.m_bytes[i]);
        return *this;
    }
    // True when every member of this set is in o.
    constexpr bool isSubsetOf(const TEnumSet &o) const noexcept { return (*this - o).empty(); }

    friend constexpr bool operator==(const TEnumSet &, const TEnumSet &) noexcept = default;

    // The stored form: ByteCount bytes, ordinal 0 in bit 0 of the first byte.
    QByteArray toBytes() const
    {
        return QByteArray(reinterpret_cast<const char *>(m_bytes.data()), ByteCount);
    }
    // Reads the stored form; missing bytes count as empty, surplus bytes and
    // bits beyond the range are ignored.
    static TEnumSet fromBytes(const QByteArray &bytes)
    {
        TEnumSet s;
        const int n = qMin<int>(ByteCount, int(bytes.size()));
        for (int i = 0; i < n; ++i)
            s.m_bytes[i] = quint8(bytes.at(i));
        s.maskTail();
        return s;
    }

    // The set as a bit mask (bit i = ordinal i); only for sets of up to 64 ordinals.
    constexpr quint64 toUInt64() const noexcept
        requires(N <= 64)
    {
        quint64 v = 0;
        for (int i = 0; i < ByteCount; ++i)
            v |= quint64(m_bytes[i]) << (8 * i);
        return v;
    }
    // The set of a bit mask; bits beyond the range are ignored.
    static constexpr TEnumSet fromUInt64(quint64 mask) noexcept
        requires(N <= 64)
    {
        TEnumSet s;
        for (int i = 0; i < ByteCount; ++i)
            s.m_bytes[i] = quint8(mask >> (8 * i));
        s.maskTail();
        return s;
    }

private:
    static constexpr int ordinal(E value) noexcept
    {
        if constexpr (std::is_enum_v<E>)
            return static_cast<int>(static_cast<std::underlying_type_t<E>>(value));
        else
            return static_cast<int>(value);
    }
    static constexpr bool inRangeOrdinal(int i) noexcept { return i >= 0 && i < N; }
    constexpr void setBit(int i, bool on) noexcept
    {
        const quint8 bit = quint8(1u << (i % 8));
        if (on)
            m_bytes[i / 8] |= bit;
        else
            m_bytes[i / 8] &= quint8(~bit);
    }
    constexpr void maskTail() noexcept
    {
        if constexpr (N % 8 != 0)
            m_bytes[ByteCount - 1] &= quint8((1u << (N % 8)) - 1);
    }

    std::array<quint8, ByteCount> m_bytes{};
};

} // namespace kl
