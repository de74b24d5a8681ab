#pragma once
// Reading and writing the keys of a list's view settings in its section of
// the user parameters: numbers, switches stored as 1 and 0, enumerations as
// their ordinals (a stored value outside the enumeration reads as the
// default) and texts. The time-entry and the project list keep theirs so.

#include "enumset.h"
#include "kluserparams.h"

#include <QString>

#include <cstddef>

namespace kl {

inline int KLViewReadInt(const QString &section, const char *key, int fallback)
{
    return KLReadUserParam(section, QLatin1String(key), fallback).toInt();
}

// Switches are stored as 1 and 0; a key written as a boolean reads back so.
inline bool KLViewReadSwitch(const QString &section, const char *key, bool fallback)
{
    return KLViewReadInt(section, key, fallback ? 1 : 0) == 1;
}

template <typename E>
E KLViewReadOrdinal(const QString &section, const char *key, E fallback)
{
    const int v = KLViewReadInt(section, key, int(fallback));
    return EnumInRange<E>(v) ? E(v) : fallback;
}

inline QString KLViewReadText(const QString &section, const char *key)
{
    return KLReadUserParam(section, QLatin1String(key), QString()).toString();
}

template <typename Set, typename E>
void KLViewSetMember(Set &set, E member, bool on)
{
    if (on)
        set.include(member);
    else
        set.exclude(member);
}

// A set of state numbers stored as bits: bit i stands for the state
// statesOfBit[i]; members without a bit are not stored, other bits are
// ignored on reading.
template <typename Set, std::size_t N>
quint32 KLViewEncodeStateBits(const Set &states, const quint8 (&statesOfBit)[N])
{
    quint32 stored = 0;
    for (std::size_t bit = 0; bit < N; ++bit)
        if (states.contains(statesOfBit[bit]))
            stored |= 1u << bit;
    return stored;
}

template <typename Set, std::size_t N>
Set KLViewDecodeStateBits(qint64 stored, const quint8 (&statesOfBit)[N])
{
    Set states;
    for (std::size_t bit = 0; bit < N; ++bit)
        if (stored & (qint64(1) << bit))
            states.include(statesOfBit[bit]);
    return states;
}

// A set of an enumeration stored as bits: bit i stands for the member of
// ordinal i; higher bits are ignored on reading.
template <typename E>
quint32 KLViewEncodeMemberBits(const TEnumSet<E> &members)
{
    quint32 stored = 0;
    for (int bit = 0; bit < EnumCount<E>; ++bit)
        if (members.contains(E(bit)))
            stored |= 1u << bit;
    return stored;
}

template <typename E>
TEnumSet<E> KLViewDecodeMemberBits(qint64 stored)
{
    TEnumSet<E> members;
    for (int bit = 0; bit < EnumCount<E>; ++bit)
        if (stored & (qint64(1) << bit))
            members.include(E(bit));
    return members;
}

inline void KLViewWrite(const QString &section, const char *key, const TVariant &value)
{
    KLWriteUserParam(section, QLatin1String(key), value);
}

} // namespace kl
