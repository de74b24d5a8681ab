// The functions registry of report expressions and its built-in functions:
// texts, numbers, dates and formatting, with the pinned German settings and
// every "now" from the program's clock.
#include "kl_reportexpr_p.h"

#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kl_sysutils.h"

#include <QRegularExpression>

#include <cmath>

namespace kl::report {

// Adds a function or replaces the one already stored under the same key. No check is made on the
// argument range or the callable here; callers supply a valid pair.
void TKLFunctionRegistry::Register(const QString &name, int minArgs, int maxArgs, TKLReportFunction function,
                                   const QString &category)
{
    // Counts replacements as well as additions, so a holder of an older number can tell that the
    // set of functions has changed, even when the number of entries stays the same.
    ++m_generation;
    const TKLReportNameKey key{name};
    // Only these five fields are filled. The declaration, description and parameters stay empty,
    // so registering a declared function again through this method drops those details.
    Entry entry{name, minArgs, maxArgs, std::move(function), category};
    // A replacement keeps its slot in m_entries. The positions held in m_index therefore stay
    // valid, and the order seen by Names and EntriesOf does not change.
    if (const auto it = m_index.constFind(key); it != m_index.constEnd()) {
        m_entries[*it] = std::move(entry);
        return;
    }
    // The size before the append is the position the new entry will get: with 10 entries stored,
    // the index notes 10 and the append fills slot 10. Swapping the two lines would make every new
    // index one too high.
    m_index.insert(key, m_entries.size());
    m_entries.append(std::move(entry));
}

// Gives null for an unknown name. Otherwise the pointer leads into m_entries, so use it before the
// next registration: an append can move the entries, and a replacement overwrites the entry in
// place.
const TKLFunctionRegistry::Entry *TKLFunctionRegistry::Find(const QString &name) const
{
    const auto it = m_index.constFind({name});
    return it == m_index.constEnd() ? nullptr : &m_entries[*it];
}

// Builds on Register: the declaration supplies the name and the argument range, and a wrapper
// supplies default values. Parsing and the check of the defaults come first, so a refused
// declaration leaves the registry and its generation untouched.
bool TKLFunctionRegistry::RegisterDeclared(const QString &declaration, const QString &category,
                                           const QString &description, TKLReportFunction function, QString *error)
{
    QString name, resultType;
    QList<TKLFunctionParam> params;
    if (!KLParseFunctionDeclaration(declaration, name, params, resultType, error))
        return false;
    // Starting at the full count means "no default seen yet". The first parameter with a default
    // lowers it to its own position: for (a: Integer; b: Integer = 2; c: Integer = 3) it goes from
    // 3 to 1, and c leaves it there. A parameter without a default after that point is an error,
    // because arguments are matched by position.
    int minArgs = int(params.size());
    for (int i = 0; i < params.size(); ++i) {
        if (params[i].hasDefault && minArgs == params.size())
            minArgs = i;
        else if (!params[i].hasDefault && minArgs < params.size()) {
            if (error)
                *error = QStringLiteral("Parameter \"%1\" ohne Vorgabewert nach einem mit Vorgabewert in \"%2\"")
                             .arg(params[i].name, declaration);
            return false;
        }
    }
    // Holds one value per parameter, also for those without a default, so that a position in this
    // list equals the argument position. The wrapper below relies on that.
    QList<TVariant> defaults;
    for (const TKLFunctionParam &p : params)
        defaults << p.defaultValue;
    Register(name, minArgs, int(params.size()),
             [defaults, function = std::move(function)](const QList<TVariant> &args, TVariant &result,
                                                        QString *message) {
                 if (args.size() >= defaults.size())
                     return function(args, result, message);
                 // Fills up from the first missing position. With the defaults (none, 2, 3) and
                 // the single argument 7, the size is 1, so defaults[1] and then defaults[2] are
                 // appended and the function receives 7, 2, 3. The function body can thus count on
                 // a full argument list.
                 QList<TVariant> all = args;
                 while (all.size() < defaults.size())
                     all << defaults[all.size()];
                 return function(all, result, message);
             },
             category);
    // Has to come after Register, which stores a fresh entry without these details. The name was
    // stored a moment ago, so the lookup finds it.
    Entry &entry = m_entries[m_index.value({name})];
    entry.declaration = declaration;
    entry.description = description;
    entry.params = params;
    return true;
}

// Returns the entries in registration order, comparing the category without regard to case. The
// pointers lead into m_entries and are subject to the same limits as the one from Find.
QList<const TKLFunctionRegistry::Entry *> TKLFunctionRegistry::EntriesOf(const QString &category) const
{
    QList<const Entry *> entries;
    for (const Entry &e : m_entries)
        if (e.category.compare(category, Qt::CaseInsensitive) == 0)
            entries << &e;
    return entries;
}

namespace {

// A default value as a declaration writes it: #13#10, 'text', true, 12, 1.5.
bool parseDefault(const QString &text, TVariant &value)
{
    // The forms are tried in a fixed order: character codes, quoted text, truth values, whole
    // numbers, other numbers. On failure value is left as it was, and an empty text is refused
    // rather than taken as an empty string.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    if (t.startsWith(u'#')) {
        QString chars;
        // The leading # is cut off before the split, so #13#10 yields the parts 13 and 10 and two
        // characters. A part that is empty or not a number, as in #13##10, refuses the whole
        // value, as does a code that does not fit one UTF-16 unit.
        for (const QString &code : t.mid(1).split(u'#')) {
            bool ok = false;
            const int c = code.trimmed().toInt(&ok);
            if (!ok || c < 0 || c > 0xFFFF)
                return false;
            chars += QChar(char16_t(c));
        }
        value = TVariant::fromUnicodeString(chars);
        return true;
    }
    if (t.size() >= 2 && t.startsWith(u'\'') && t.endsWith(u'\'')) {
        // Drops the outer quotes and turns each doubled quote into one: 'it''s' becomes it's, and
        // '' becomes an empty text.
        value = TVariant::fromUnicodeString(t.mid(1, t.size() - 2).replace(QLatin1String("''"), QLatin1String("'")));
        return true;
    }
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        value = TVariant::fromBoolean(t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
        return true;
    }
    // Whole numbers go first so that 12 stays an integer. 1.5, or a number too large for an int
    // such as 3000000000, falls through to the double. Both conversions use the C locale, so the
    // decimal sign is a point whatever the German settings say.
    bool ok = false;
    const int i = t.toInt(&ok);
    if (ok) {
        value = TVariant::fromInteger(i);
        return true;
    }
    const double d = t.toDouble(&ok);
    if (ok)
        value = TVariant::fromDouble(d);
    return ok;
}

} // namespace

// Takes a declaration apart from the outside in: keyword, name, result type, then the parameter
// groups. The output arguments are written along the way, so after a false result they may hold
// partial content and should not be used.
bool KLParseFunctionDeclaration(const QString &declaration, QString &name, QList<TKLFunctionParam> &params,
                                QString &resultType, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("Ungültige Deklaration \"%1\": %2").arg(declaration, why);
        return false;
    };
    params.clear();
    QString text = declaration.trimmed();
    // The keyword must be followed by white space, which keeps a word like "functional" from
    // passing. The size test comes before the index access because the trimmed text may end right
    // after the keyword.
    static const QLatin1String function("function");
    if (!text.startsWith(function, Qt::CaseInsensitive) || text.size() == function.size()
        || !text[function.size()].isSpace())
        return fail(QStringLiteral("\"function\" erwartet"));
    text = text.mid(function.size()).trimmed();
    const qsizetype open = text.indexOf(u'(');
    // The last closing bracket ends the list, so a bracket inside a quoted default such as ')'
    // does not cut it short.
    const qsizetype close = text.lastIndexOf(u')');
    // An opening bracket at position 0 would mean that there is no name before it.
    if (open <= 0 || close < open)
        return fail(QStringLiteral("Parameterliste erwartet"));
    name = text.left(open).trimmed();
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!ident.match(name).hasMatch())
        return fail(QStringLiteral("Funktionsname erwartet"));
    const QString after = text.mid(close + 1).trimmed();
    if (!after.startsWith(u':') || after.mid(1).trimmed().isEmpty())
        return fail(QStringLiteral("Ergebnistyp erwartet"));
    resultType = after.mid(1).trimmed();
    const QString list = text.mid(open + 1, close - open - 1).trimmed();
    // An empty list is valid: params was cleared above, so the function simply takes no arguments.
    if (list.isEmpty())
        return true;
    for (const QString &group : list.split(u';')) {
        // The first colon separates names from type, which leaves a colon inside a default value,
        // as in s: String = ':', with the default.
        const qsizetype colon = group.indexOf(u':');
        if (colon < 0)
            return fail(QStringLiteral("Typ fehlt in \"%1\"").arg(group.trimmed()));
        QString type = group.mid(colon + 1);
        TKLFunctionParam proto;
        // The default is cut off before the type is checked, since the type has to be a plain
        // identifier.
        if (const qsizetype eq = type.indexOf(u'='); eq >= 0) {
            if (!parseDefault(type.mid(eq + 1), proto.defaultValue))
                return fail(QStringLiteral("Vorgabewert in \"%1\" unbekannt").arg(group.trimmed()));
            proto.hasDefault = true;
            type = type.left(eq);
        }
        proto.type = type.trimmed();
        if (!ident.match(proto.type).hasMatch())
            return fail(QStringLiteral("Typ fehlt in \"%1\"").arg(group.trimmed()));
        // All names of a group share its type and default: "a, b: Integer = 5" gives two
        // parameters, each with the default 5. A modifier such as "const a" is refused, because a
        // name may not contain a space.
        for (const QString &n : group.left(colon).split(u',')) {
            TKLFunctionParam p = proto;
            p.name = n.trimmed();
            if (!ident.match(p.name).hasMatch())
                return fail(QStringLiteral("Parametername erwartet in \"%1\"").arg(group.trimmed()));
            params << p;
        }
    }
    return true;
}

QStringList TKLFunctionRegistry::Names() const
{
    QStringList names;
    for (const Entry &e : m_entries)
        names << e.name;
    return names;
}

namespace {

QString textOf(const TVariant &v) { return KLReportValueText(v); }

// Round half to even, as the run-time's Round does.
qint64 bankersRound(double v)
{
    // NaN, infinities and values near the limits of qint64 (about 9.22e18) are refused before the
    // cast, whose result would be undefined for them.
    if (!std::isfinite(v) || std::abs(v) >= 9.2e18)
        throw ERangeError(QStringLiteral("Wert außerhalb des Wertebereichs"));
    // Under the default rounding mode nearbyint takes ties to the even neighbour: 2.5 gives 2 and
    // 3.5 gives 4.
    return qint64(std::nearbyint(v));
}

using Args = QList<TVariant>;

// Registers a function whose result cannot fail except by a conversion error.
void add(TKLFunctionRegistry &r, const char *name, int minArgs, int maxArgs, const char *category,
         std::function<TVariant(const Args &)> body)
{
    // Bridges two ways of reporting errors: a body just returns its value or throws, and the
    // wrapper turns a kl::Exception into a false result with the message. Exceptions of other
    // types pass through to the caller.
    r.Register(QLatin1String(name), minArgs, maxArgs,
               [body = std::move(body)](const Args &args, TVariant &result, QString *error) {
                   try {
                       result = body(args);
                       return true;
                   } catch (const kl::Exception &e) {
                       if (error)
                           *error = e.message();
                       return false;
                   }
               },
               QLatin1String(category));
}

void registerBuiltins(TKLFunctionRegistry &r)
{
    // Conditions (iif evaluates only its chosen branch when called in an expression).
    add(r, "iif", 3, 3, "Sonstiges", [](const Args &a) { return a[0].toBool() ? a[1] : a[2]; });

    // Texts
    r.Register(QStringLiteral("Format"), 1, -1,
               [](const Args &a, TVariant &result, QString *error) {
                   QString message;
                   const QString text = KLReportFormat(a[0].toString(), a.mid(1), &message);
                   // An empty message is the sign of success; the result is set only then.
                   if (!message.isEmpty()) {
                       if (error)
                           *error = message;
                       return false;
                   }
                   result = TVariant::fromUnicodeString(text);
                   return true;
               },
               QStringLiteral("Formatierung"));
    add(r, "Copy", 2, 3, "Text", [](const Args &a) {
        const QString s = textOf(a[0]);
        // Positions count from 1, and a smaller start is raised to 1 without shortening the count:
        // Copy('Hallo', 0, 2) gives "Ha". Without a count the full length is used, and mid stops
        // at the end of the text.
        const qint64 index = qMax<qint64>(a[1].toInt64(), 1);
        const qint64 count = a.size() > 2 ? a[2].toInt64() : s.size();
        if (count <= 0 || index > s.size())
            return TVariant::fromUnicodeString(QString());
        return TVariant::fromUnicodeString(s.mid(index - 1, count));
    });
    add(r, "Length", 1, 1, "Text", [](const Args &a) { return KLReportWholeNumber(textOf(a[0]).size()); });
    // The text sought is the first argument, the text searched the second. indexOf counts from 0
    // and gives -1 for no match, so adding 1 yields positions from 1 and 0 for "not found".
    add(r, "Pos", 2, 2, "Text", [](const Args &a) { return KLReportWholeNumber(textOf(a[1]).indexOf(textOf(a[0])) + 1); });
    add(r, "UpperCase", 1, 1, "Text", [](const Args &a) { return TVariant::fromUnicodeString(AnsiUpperCase(textOf(a[0]))); });
    add(r, "LowerCase", 1, 1, "Text", [](const Args &a) { return TVariant::fromUnicodeString(AnsiLowerCase(textOf(a[0]))); });
    add(r, "Trim", 1, 1, "Text", [](const Args &a) { return TVariant::fromUnicodeString(Trim(textOf(a[0]))); });
    add(r, "TrimLeft", 1, 1, "Text", [](const Args &a) { return TVariant::fromUnicodeString(TrimLeft(textOf(a[0]))); });
    add(r, "TrimRight", 1, 1, "Text", [](const Args &a) { return TVariant::fromUnicodeString(TrimRight(textOf(a[0]))); });
    // Replaces every occurrence and respects case; there is no argument to change either.
    add(r, "StringReplace", 3, 3, "Text", [](const Args &a) {
        QString s = textOf(a[0]);
        return TVariant::fromUnicodeString(s.replace(textOf(a[1]), textOf(a[2])));
    });
    add(r, "Chr", 1, 1, "Text", [](const Args &a) { return TVariant::fromUnicodeString(QString(QChar(char16_t(a[0].toInt())))); });
    add(r, "Ord", 1, 1, "Text", [](const Args &a) {
        const QString s = textOf(a[0]);
        return KLReportWholeNumber(s.isEmpty() ? 0 : s[0].unicode());
    });
    add(r, "VarToStr", 1, 1, "Text", [](const Args &a) { return TVariant::fromUnicodeString(textOf(a[0])); });

    // Numbers
    add(r, "IntToStr", 1, 1, "Umwandlung", [](const Args &a) { return TVariant::fromUnicodeString(QString::number(a[0].toInt64())); });
    // The throw reaches the caller as an error message through the wrapper in add.
    add(r, "StrToInt", 1, 1, "Umwandlung", [](const Args &a) {
        qint64 v = 0;
        if (!TryStrToInt64(textOf(a[0]), v))
            throw EConvertError(QStringLiteral("'%1' ist kein gültiger ganzzahliger Wert").arg(textOf(a[0])));
        return KLReportWholeNumber(v);
    });
    add(r, "FloatToStr", 1, 1, "Umwandlung", [](const Args &a) { return TVariant::fromUnicodeString(FloatToStr(a[0].toDouble())); });
    add(r, "StrToFloat", 1, 1, "Umwandlung", [](const Args &a) { return TVariant::fromDouble(StrToFloat(textOf(a[0]))); });
    add(r, "CurrToStr", 1, 1, "Umwandlung", [](const Args &a) { return TVariant::fromUnicodeString(FloatToStr(a[0].toDouble())); });
    add(r, "Round", 1, 1, "Mathematik", [](const Args &a) { return KLReportWholeNumber(bankersRound(a[0].toDouble())); });
    // Cuts towards zero, so -2.7 gives -2, and needs the same range check as bankersRound before
    // its cast.
    add(r, "Trunc", 1, 1, "Mathematik", [](const Args &a) {
        const double v = a[0].toDouble();
        if (!std::isfinite(v) || std::abs(v) >= 9.2e18)
            throw ERangeError(QStringLiteral("Wert außerhalb des Wertebereichs"));
        return KLReportWholeNumber(qint64(std::trunc(v)));
    });
    // Unlike Trunc, the result stays a double, so no range check is needed.
    add(r, "Int", 1, 1, "Mathematik", [](const Args &a) { return TVariant::fromDouble(std::trunc(a[0].toDouble())); });
    // The sign is kept: Frac(-2.25) is -0.25, so Int and Frac of a value add up to it again.
    add(r, "Frac", 1, 1, "Mathematik", [](const Args &a) {
        const double v = a[0].toDouble();
        return TVariant::fromDouble(v - std::trunc(v));
    });
    // Keeps the kind of number where it matters: integers and currency amounts are handled without
    // a detour through double, which could lose digits.
    add(r, "Abs", 1, 1, "Mathematik", [](const Args &a) {
        const TVariant &v = a[0];
        if (v.isIntegerKind())
            return KLReportWholeNumber(qAbs(v.toInt64()));
        if (v.kind() == TVarKind::Currency)
            return TVariant::fromCurrencyInt(qAbs(v.toCurrency()));
        return TVariant::fromDouble(std::abs(v.toDouble()));
    });
    add(r, "FormatFloat", 2, 2, "Formatierung", [](const Args &a) {
        return TVariant::fromUnicodeString(FormatFloat(a[0].toString(), a[1].toDouble()));
    });
    add(r, "FormatCurr", 2, 2, "Formatierung", [](const Args &a) {
        return TVariant::fromUnicodeString(FormatFloat(a[0].toString(), a[1].toDouble()));
    });

    // Dates: "now" always from the program's clock.
    add(r, "Now", 0, 0, "Datum", [](const Args &) { return TVariant::fromDateTime(Now()); });
    // Date and Time written bare are the report's system variables; called as
    // Date() and Time() they give the same from the clock.
    add(r, "Date", 0, 0, "Datum", [](const Args &) { return TVariant::fromDateTime(Today()); });
    add(r, "Time", 0, 0, "Datum", [](const Args &) { return TVariant::fromDateTime(TimeOf(Now())); });
    add(r, "FormatDateTime", 2, 2, "Formatierung", [](const Args &a) {
        return TVariant::fromUnicodeString(FormatDateTime(a[0].toString(), a[1].toDateTime()));
    });
    add(r, "DateToStr", 1, 1, "Datum", [](const Args &a) { return TVariant::fromUnicodeString(DateToStr(a[0].toDateTime())); });
    add(r, "TimeToStr", 1, 1, "Datum", [](const Args &a) { return TVariant::fromUnicodeString(TimeToStr(a[0].toDateTime())); });
    add(r, "DateTimeToStr", 1, 1, "Datum", [](const Args &a) { return TVariant::fromUnicodeString(DateTimeToStr(a[0].toDateTime())); });
    add(r, "StrToDate", 1, 1, "Datum", [](const Args &a) { return TVariant::fromDateTime(StrToDate(textOf(a[0]))); });
    add(r, "StrToTime", 1, 1, "Datum", [](const Args &a) { return TVariant::fromDateTime(StrToTime(textOf(a[0]))); });
    add(r, "StrToDateTime", 1, 1, "Datum", [](const Args &a) { return TVariant::fromDateTime(StrToDateTime(textOf(a[0]))); });
    add(r, "EncodeDate", 3, 3, "Datum", [](const Args &a) {
        return TVariant::fromDateTime(EncodeDate(a[0].toInt(), a[1].toInt(), a[2].toInt()));
    });
    add(r, "EncodeTime", 4, 4, "Datum", [](const Args &a) {
        return TVariant::fromDateTime(EncodeTime(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt()));
    });
    add(r, "YearOf", 1, 1, "Datum", [](const Args &a) { return KLReportWholeNumber(DecodeDate(a[0].toDateTime()).year); });
    add(r, "MonthOf", 1, 1, "Datum", [](const Args &a) { return KLReportWholeNumber(DecodeDate(a[0].toDateTime()).month); });
    add(r, "DayOf", 1, 1, "Datum", [](const Args &a) { return KLReportWholeNumber(DecodeDate(a[0].toDateTime()).day); });
    // 1 = Sunday .. 7 = Saturday
    add(r, "DayOfWeek", 1, 1, "Datum", [](const Args &a) {
        // Qt counts Monday as 1 to Sunday as 7. The remainder turns Sunday into 0 and the added 1
        // shifts all days: Sunday 7 gives 1, Monday 1 gives 2, Saturday 6 gives 7.
        return KLReportWholeNumber(a[0].toDateTime().toQDate().dayOfWeek() % 7 + 1);
    });
    add(r, "IncDay", 2, 2, "Datum", [](const Args &a) {
        return TVariant::fromDateTime(TDateTime(a[0].toDateTime().days() + a[1].toInt()));
    });

    // Checks
    add(r, "IsNull", 1, 1, "Sonstiges", [](const Args &a) { return TVariant::fromBoolean(a[0].isEmpty()); });
    // Uses the same conversion as StrToInt, so a text accepted here also converts there. The
    // parsed value itself is dropped.
    add(r, "ValidInt", 1, 1, "Sonstiges", [](const Args &a) {
        qint64 v = 0;
        return TVariant::fromBoolean(TryStrToInt64(textOf(a[0]), v));
    });
    add(r, "ValidFloat", 1, 1, "Sonstiges", [](const Args &a) {
        double v = 0;
        return TVariant::fromBoolean(TryStrToFloat(textOf(a[0]), v));
    });
    add(r, "ValidDate", 1, 1, "Sonstiges", [](const Args &a) {
        TDateTime v;
        return TVariant::fromBoolean(TryStrToDate(textOf(a[0]), v));
    });
}

} // namespace

TKLFunctionRegistry &TKLFunctionRegistry::Global()
{
    // Built on the first call, with the language guaranteeing a single initialisation even across
    // threads. The object is never deleted, so it can still be used while other static objects are
    // being destroyed at program end.
    static TKLFunctionRegistry *registry = [] {
        auto *r = new TKLFunctionRegistry;
        registerBuiltins(*r);
        return r;
    }();
    return *registry;
}

} // namespace kl::report
