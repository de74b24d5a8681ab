#pragma once
// The keys of a settings text as one table: every key with its section, its
// spelling, the field it fills, the form of its value, its default and the
// rules around it. Reading and writing walk the same table, so each key is
// spelled once and the order of the table is the order of writing.
//
// The table of a settings object TOwner, whose computed defaults may look at a
// reading context TContext:
//
//   using Keys = TKLSettingKeys<TOwner, TContext, settingform::EnumChecked>;
//   static const Keys::Table table{
//       Keys::Field(kConfig, "UseLocations", &TOwner::UseLocations, true),
//       Keys::Field(kConfig, "ReminderInterval", &TOwner::ReminderInterval, 60)
//           .AfterReading([](TOwner &o, const TContext &) { o.ReminderInterval = qMin(o.ReminderInterval, 99); }),
//       Keys::Key(kConfig, "Language").Writes([](const TOwner &, TKLSettingKeyAccess &key) { key.WriteInteger(7); }),
//   };
//   table.Read(owner, ini, context, [](const Keys::Key &) { return true; });
//   table.Write(owner, ini, [](const Keys::Key &) { return true; });
//
// The form of a value follows the field's type (bool, int, quint32, quint8,
// double, Currency, QString, TDateTime, an enumeration); a form object given
// to the field stores it otherwise (hexadecimal text, date text, time text).

#include "conversions.h"
#include "enumset.h"
#include "kl_datetime.h"
#include "kl_sysutils.h"
#include "qvmeminifile.h"
#include "textformat.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

namespace kl {

// The two sections the per-user and the system settings texts share: the
// general settings and those of the work-time module.
inline const QString kConfig = QStringLiteral("Config");
inline const QString kConfigWT = QStringLiteral("ConfigWT");

// One key of one section of a settings text. Reading uses the spelling older
// clients read it with, writing the table's spelling (the text compares keys
// without regard to case). The kind of the default decides how the stored text
// is read; writing removes the key and appends it at the end of its section.
class TKLSettingKeyAccess {
public:
    TKLSettingKeyAccess(TqvMemIniFile &ini, const QString &section, const QString &key, const QString &readKey)
        : m_ini(ini), m_section(section), m_key(key), m_readKey(readKey)
    {
    }

    bool ReadBool(bool def) const { return read(TVariant::fromBoolean(def)).toBool(); }
    int ReadInteger(int def) const { return read(TVariant::fromInteger(def)).toInt(); }
    quint32 ReadCardinal(quint32 def) const { return quint32(read(TVariant::fromLongWord(def)).toInt()); }
    double ReadFloat(double def) const { return read(TVariant::fromDouble(def)).toDouble(); }
    Currency ReadCurrency(Currency def) const
    {
        return CurrencyFromDouble(read(TVariant::fromCurrencyInt(def)).toDouble());
    }
    QString ReadText(const QString &def) const { return read(TVariant::fromUnicodeString(def)).toString(); }
    TDateTime ReadDateTime(TDateTime def) const { return read(TVariant::fromDateTime(def)).toDateTime(); }

    void WriteBool(bool value) { write(TVariant::fromBoolean(value)); }
    void WriteInteger(int value) { write(TVariant::fromInteger(value)); }
    void WriteCardinal(quint32 value) { write(TVariant::fromLongWord(value)); }
    void WriteFloat(double value) { write(TVariant::fromDouble(value)); }
    void WriteCurrency(Currency value) { write(TVariant::fromCurrencyInt(value)); }
    void WriteText(const QString &value) { write(TVariant::fromUnicodeString(value)); }
    void WriteDateTime(TDateTime value) { write(TVariant::fromDateTime(value)); }

    // Another key of the same section (for rules that rewrite a key they depend on).
    TKLSettingKeyAccess OtherKey(const QString &key) const { return {m_ini, m_section, key, key}; }

private:
    TVariant read(const TVariant &def) const { return m_ini.ReadUserParam(m_section, m_readKey, def); }
    void write(const TVariant &value) { m_ini.WriteUserParam(m_section, m_key, value); }

    TqvMemIniFile &m_ini;
    QString m_section;
    QString m_key;
    QString m_readKey;
};

// ---- the forms of a value in the text: Read(key, default, current value), Write(key, value)

namespace settingform {

// A value stored in the kind of its type, read and written as it is.
template <class T, auto read, auto write>
struct Plain {
    T Read(const TKLSettingKeyAccess &k, const T &def, const T &) const { return (k.*read)(def); }
    void Write(TKLSettingKeyAccess &k, const T &v) const { (k.*write)(v); }
};
using Bool = Plain<bool, &TKLSettingKeyAccess::ReadBool, &TKLSettingKeyAccess::WriteBool>;
using Integer = Plain<int, &TKLSettingKeyAccess::ReadInteger, &TKLSettingKeyAccess::WriteInteger>;
// An unsigned 32-bit value (also a colour), stored as the signed integer of its bits.
using Cardinal = Plain<quint32, &TKLSettingKeyAccess::ReadCardinal, &TKLSettingKeyAccess::WriteCardinal>;
// A decimal value, written with the current decimal separator, read with either.
using Float = Plain<double, &TKLSettingKeyAccess::ReadFloat, &TKLSettingKeyAccess::WriteFloat>;
using CurrencyAmount = Plain<Currency, &TKLSettingKeyAccess::ReadCurrency, &TKLSettingKeyAccess::WriteCurrency>;
using Text = Plain<QString, &TKLSettingKeyAccess::ReadText, &TKLSettingKeyAccess::WriteText>;
// The date and time text of the current format settings.
using DateTime = Plain<TDateTime, &TKLSettingKeyAccess::ReadDateTime, &TKLSettingKeyAccess::WriteDateTime>;
// A byte; a stored value outside 0..255 gives the default.
struct Byte {
    quint8 Read(const TKLSettingKeyAccess &k, quint8 def, quint8) const
    {
        const int value = k.ReadInteger(def);
        return value >= 0 && value <= 255 ? quint8(value) : def;
    }
    void Write(TKLSettingKeyAccess &k, quint8 v) const { k.WriteInteger(v); }
};
// A text kept as hexadecimal digits; the default is given in clear.
struct HexText {
    QString Read(const TKLSettingKeyAccess &k, const QString &def, const QString &) const
    {
        return HexToText(k.ReadText(TextToHex(def)));
    }
    void Write(TKLSettingKeyAccess &k, const QString &v) const { k.WriteText(TextToHex(v)); }
};
// The short date text; a text that is no date gives 0, or with keepOnBadText
// leaves the field as it was.
struct DateText {
    bool keepOnBadText = false;
    TDateTime Read(const TKLSettingKeyAccess &k, TDateTime def, TDateTime current) const
    {
        TDateTime value;
        if (TryStrToDate(k.ReadText(DateToStr(def)), value))
            return value;
        return keepOnBadText ? current : TDateTime(0);
    }
    void Write(TKLSettingKeyAccess &k, TDateTime v) const { k.WriteText(DateToStr(v)); }
};
// The long time text; a text that is no time gives midnight, or with
// defaultOnBadText the default.
struct TimeText {
    bool defaultOnBadText = false;
    TDateTime Read(const TKLSettingKeyAccess &k, TDateTime def, TDateTime) const
    {
        TDateTime value;
        if (TryStrToTime(k.ReadText(TimeToStr(def)), value))
            return value;
        return defaultOnBadText ? def : TDateTime(0);
    }
    void Write(TKLSettingKeyAccess &k, TDateTime v) const { k.WriteText(TimeToStr(v)); }
};
// An enumeration stored as its ordinal; the field takes the low byte of the stored value.
template <class E>
struct EnumLowByte {
    E Read(const TKLSettingKeyAccess &k, E def, E) const { return E(quint8(k.ReadInteger(int(def)))); }
    void Write(TKLSettingKeyAccess &k, E v) const { k.WriteInteger(int(v)); }
};
// An enumeration stored as its ordinal; an ordinal that names no member gives the default.
template <class E>
struct EnumChecked {
    E Read(const TKLSettingKeyAccess &k, E def, E) const
    {
        const int ordinal = k.ReadInteger(int(def));
        return EnumInRange<E>(ordinal) ? E(ordinal) : def;
    }
    void Write(TKLSettingKeyAccess &k, E v) const { k.WriteInteger(int(v)); }
};

// The form of a field type; enumerations take the owner's enumeration form.
template <class T, template <class> class EnumForm>
auto ByType()
{
    if constexpr (std::is_enum_v<T>)
        return EnumForm<T>{};
    else if constexpr (std::is_same_v<T, bool>)
        return Bool{};
    else if constexpr (std::is_same_v<T, int>)
        return Integer{};
    else if constexpr (std::is_same_v<T, quint32>)
        return Cardinal{};
    else if constexpr (std::is_same_v<T, quint8>)
        return Byte{};
    else if constexpr (std::is_same_v<T, double>)
        return Float{};
    else if constexpr (std::is_same_v<T, Currency>)
        return CurrencyAmount{};
    else if constexpr (std::is_same_v<T, QString>)
        return Text{};
    else if constexpr (std::is_same_v<T, TDateTime>)
        return DateTime{};
    else
        static_assert(sizeof(T) == 0, "field type has no form in the settings text");
}

} // namespace settingform

// ---- one key of the table

template <class Owner, class Context>
struct TKLSettingKey {
    using Reader = std::function<void(Owner &, TKLSettingKeyAccess &, const Context &)>;
    using Writer = std::function<void(const Owner &, TKLSettingKeyAccess &)>;

    TKLSettingKey(const QString &section, const QString &key) : section(section), key(key) {}

    // The spelling older clients read the key with.
    TKLSettingKey &ReadAs(const QString &spelling)
    {
        readKey = spelling;
        return *this;
    }
    // The reading pass the key belongs to (the owner numbers its passes; 0 by default).
    TKLSettingKey &InPass(int number)
    {
        pass = number;
        return *this;
    }
    TKLSettingKey &Reads(Reader reader)
    {
        read = std::move(reader);
        return *this;
    }
    TKLSettingKey &Writes(Writer writer)
    {
        write = std::move(writer);
        return *this;
    }

    QString section;
    QString key;        // as written
    QString readKey;    // as read; empty: as written
    int pass = 0;
    Reader read;        // empty: the key is only written
    Writer write;       // empty: the key is only read
};

// ---- a key bound to a field

template <class Owner, class Context, class T, class Form>
class TKLSettingField {
public:
    using Key = TKLSettingKey<Owner, Context>;
    // The default, computed from the fields read before the key and the context.
    using Default = std::function<T(const Owner &, const Context &)>;
    using Condition = std::function<bool()>;
    using ReadCondition = std::function<bool(const Owner &, const Context &)>;
    using WriteCondition = std::function<bool(const Owner &)>;
    using Correction = std::function<void(Owner &, const Context &)>;

    TKLSettingField(const QString &section, const QString &key, T Owner::*member, Default def, Form form)
        : m_key(section, key), m_member(member), m_default(std::move(def)), m_form(std::move(form))
    {
    }

    TKLSettingField &ReadAs(const QString &spelling)
    {
        m_key.ReadAs(spelling);
        return *this;
    }
    TKLSettingField &InPass(int number)
    {
        m_key.InPass(number);
        return *this;
    }
    // Read and written only while the condition holds; otherwise the field keeps its value.
    TKLSettingField &OnlyWhen(Condition condition)
    {
        m_readIf = [condition](const Owner &, const Context &) { return condition(); };
        m_writeIf = [condition](const Owner &) { return condition(); };
        return *this;
    }
    // Read only while the condition holds; otherwise the field becomes `otherwise` without reading.
    TKLSettingField &ReadOnlyWhen(ReadCondition condition, T otherwise)
    {
        m_readIf = std::move(condition);
        m_otherwise = std::move(otherwise);
        m_hasOtherwise = true;
        return *this;
    }
    TKLSettingField &WrittenOnlyWhen(WriteCondition condition)
    {
        m_writeIf = std::move(condition);
        return *this;
    }
    TKLSettingField &NotWritten()
    {
        m_written = false;
        return *this;
    }
    // Runs right after the key is read (corrections, values that follow from it).
    TKLSettingField &AfterReading(Correction correction)
    {
        m_after = std::move(correction);
        return *this;
    }
    // The value written instead of the field.
    TKLSettingField &Writing(std::function<T(const Owner &)> value)
    {
        m_writeValue = std::move(value);
        return *this;
    }

    operator Key() const
    {
        Key key = m_key;
        key.read = [member = m_member, def = m_default, form = m_form, readIf = m_readIf, otherwise = m_otherwise,
                    hasOtherwise = m_hasOtherwise, after = m_after](Owner &owner, TKLSettingKeyAccess &access,
                                                                    const Context &context) {
            if (readIf && !readIf(owner, context)) {
                if (hasOtherwise)
                    owner.*member = otherwise;
                return;
            }
            owner.*member = form.Read(access, def(owner, context), owner.*member);
            if (after)
                after(owner, context);
        };
        if (m_written) {
            key.write = [member = m_member, form = m_form, writeIf = m_writeIf,
                         value = m_writeValue](const Owner &owner, TKLSettingKeyAccess &access) {
                if (writeIf && !writeIf(owner))
                    return;
                form.Write(access, value ? value(owner) : owner.*member);
            };
        }
        return key;
    }

private:
    Key m_key;
    T Owner::*m_member;
    Default m_default;
    Form m_form;
    ReadCondition m_readIf;
    T m_otherwise{};
    bool m_hasOtherwise = false;
    WriteCondition m_writeIf;
    bool m_written = true;
    Correction m_after;
    std::function<T(const Owner &)> m_writeValue;
};

// ---- the table

template <class Owner, class Context>
class TKLSettingKeyTable {
public:
    using Key = TKLSettingKey<Owner, Context>;

    TKLSettingKeyTable(std::initializer_list<Key> keys) : m_keys(keys) {}

    // Reads, in the table's order, the keys `which` accepts into the owner's fields.
    template <class Which>
    void Read(Owner &owner, TqvMemIniFile &ini, const Context &context, Which which) const
    {
        for (const Key &key : m_keys) {
            if (!key.read || !which(key))
                continue;
            TKLSettingKeyAccess access(ini, key.section, key.key, key.readKey.isEmpty() ? key.key : key.readKey);
            key.read(owner, access, context);
        }
    }
    // Writes, in the table's order, the keys `which` accepts from the owner's fields.
    template <class Which>
    void Write(const Owner &owner, TqvMemIniFile &ini, Which which) const
    {
        for (const Key &key : m_keys) {
            if (!key.write || !which(key))
                continue;
            TKLSettingKeyAccess access(ini, key.section, key.key, key.key);
            key.write(owner, access);
        }
    }

    const std::vector<Key> &Keys() const { return m_keys; }

private:
    std::vector<Key> m_keys;
};

// ---- the keys of one settings object

// The table of a settings object Owner, whose computed defaults look at a
// reading context Context, with its enumerations stored in EnumForm.
template <class Owner, class Context, template <class> class EnumForm>
struct TKLSettingKeys {
    using Key = TKLSettingKey<Owner, Context>;
    using Table = TKLSettingKeyTable<Owner, Context>;

    // A key bound to a field; `def` is a value of the field's type or a
    // function of the owner and the context, `form` the form of the value
    // (by default that of the field's type).
    template <class T, class D, class Form = decltype(settingform::ByType<T, EnumForm>())>
    static TKLSettingField<Owner, Context, T, Form> Field(const QString &section, const QString &key,
                                                        T Owner::*member, D def, Form form = {})
    {
        using Field = TKLSettingField<Owner, Context, T, Form>;
        typename Field::Default computed;
        if constexpr (std::is_invocable_r_v<T, D, const Owner &, const Context &>) {
            // A text default must be a finished text: an expression that still refers
            // to the function's temporaries would outlive them.
            using Result = std::invoke_result_t<D, const Owner &, const Context &>;
            static_assert(std::is_same_v<std::remove_cvref_t<Result>, T> || std::is_arithmetic_v<Result>,
                          "a computed default returns the field's type");
            computed = std::move(def);
        } else {
            computed = [value = T(def)](const Owner &, const Context &) { return value; };
        }
        return Field(section, key, member, std::move(computed), std::move(form));
    }
};

} // namespace kl
