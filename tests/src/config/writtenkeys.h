#pragma once
// The whole written text of a settings object, key by key: a table of the
// keys in their order with the text of each after reading an empty text and
// after a change of its field, the INI text the table stands for, and the
// comparison of the fields of two objects.

#include "kl_datetime.h"

#include <QString>

#include <functional>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

namespace kl::test {

// A field's value as text, for comparing two objects (date-times to the millisecond).
template <class T>
QString fieldText(const T &value)
{
    if constexpr (std::is_same_v<T, QString>)
        return value;
    else if constexpr (std::is_same_v<T, TDateTime>)
        return QString::number(qRound64(value.days() * 86400000.0));
    else if constexpr (std::is_same_v<T, double>)
        return QString::number(value, 'g', 15);
    else
        return QString::number(qint64(value));
}

// One written key: its section and spelling, the text it is written with after
// reading an empty text, a changed value of its field and the text of that value.
template <class Owner>
struct WrittenKey {
    const char *section;
    const char *key;
    QString defaultText;
    QString changedText;
    std::function<void(Owner &)> change;                 // empty: nothing to change
    std::function<QString(const Owner &)> field;         // empty: reading does not give it back
};

// A key of the field `member`.
#define KL_WRITTEN_KEY(Owner, section, key, member, defaultText, changedValue, changedText)                        \
    ::kl::test::WrittenKey<Owner>{section, key, defaultText, changedText,                                         \
                                  [](Owner &o) { o.member = changedValue; },                                      \
                                  [](const Owner &o) { return ::kl::test::fieldText(o.member); }}

// The INI text of the keys in their order, with the default or the changed values.
template <class Owner>
QString writtenText(const std::vector<WrittenKey<Owner>> &keys, bool changed)
{
    QString text;
    QString section;
    for (const WrittenKey<Owner> &k : keys) {
        if (section != QLatin1String(k.section)) {
            section = QLatin1String(k.section);
            text += u'[' + section + QStringLiteral("]\r\n");
        }
        text += QLatin1String(k.key) + u'=' + (changed ? k.changedText : k.defaultText) + QStringLiteral("\r\n");
    }
    return text;
}

template <class Owner>
void changeEveryField(const std::vector<WrittenKey<Owner>> &keys, Owner &owner)
{
    for (const WrittenKey<Owner> &k : keys) {
        if (k.change)
            k.change(owner);
    }
}

// Every field the keys give back holds the same value in both objects.
template <class Owner>
void expectSameFields(const std::vector<WrittenKey<Owner>> &keys, const Owner &read, const Owner &written)
{
    for (const WrittenKey<Owner> &k : keys) {
        if (k.field) {
            EXPECT_EQ(k.field(read), k.field(written)) << k.key;
        }
    }
}

} // namespace kl::test
