// Evaluation of compiled report expressions. Values follow the variant rules
// of the run-time where reports rely on them: whole numbers stay whole, money
// stays fixed-point with four decimals, dates are day numbers, nil (an empty
// field) propagates through arithmetic and reads as '' next to a text.
#include "kl_reportexpr_p.h"

#include "kl_exceptions.h"
#include "kl_sysutils.h"

#include <cmath>

namespace kl::report {

namespace {

using Node = TKLExpression::Node;

// The four classes arithmetic and comparison tell apart. The class of each operand decides whether
// a result is exact (Int, Currency), a day number (Date) or floating point.
enum class NumKind { Int, Currency, Double, Date };

// Tells whether a value can take part in arithmetic as it stands. Texts are no numbers here;
// callers first turn them into one with KLReportTextAsNumber.
bool isNumber(const TVariant &v)
{
    switch (v.kind()) {
    case TVarKind::Single:
    case TVarKind::Double:
    case TVarKind::Currency:
    case TVarKind::Date: return true;
    default: return v.isIntegerKind();
    }
}

// Whatever is neither whole, money nor date comes out as Double, even a value that is no number,
// so check isNumber before relying on the answer.
NumKind numKind(const TVariant &v)
{
    if (v.isIntegerKind())
        return NumKind::Int;
    if (v.kind() == TVarKind::Currency)
        return NumKind::Currency;
    if (v.kind() == TVarKind::Date)
        return NumKind::Date;
    return NumKind::Double;
}

// a * b / divisor rounded half to even, as money arithmetic rounds.
bool scaledMulDiv(qint64 a, qint64 b, qint64 divisor, qint64 &result)
{
    // The product needs 128 bits: 10,000,000.00 times itself is 10^11 * 10^11 = 10^22 in
    // ten-thousandths, beyond 64 bits, although the result after the division fits.
    const __int128 product = __int128(a) * b;
    __int128 q = product / divisor;
    const __int128 r = product % divisor;
    // Comparing twice the remainder with the divisor finds the half exactly, without fractions.
    const __int128 twice = (r < 0 ? -r : r) * 2;
    const __int128 d = divisor < 0 ? -__int128(divisor) : __int128(divisor);
    // The sign comes from the operands, not from q, because q may have been truncated to 0: -6000
    // / 10000 gives q = 0 and must still round to -1.
    const bool negative = (product < 0) != (divisor < 0);
    // A tie moves only an odd q: 5000 / 10000 stays 0, while 15000 / 10000 has q = 1 and becomes
    // 2.
    if (twice > d || (twice == d && (q % 2 != 0)))
        q += negative ? -1 : 1;
    if (q > std::numeric_limits<qint64>::max() || q < std::numeric_limits<qint64>::min())
        return false;
    result = qint64(q);
    return true;
}

// Shows a value for error messages. The quotes keep the text '5' apart from the number 5, and nil
// is spelled out because it would otherwise leave a gap.
QString describe(const TVariant &v)
{
    if (v.isEmpty())
        return QStringLiteral("nil");
    if (v.isTextKind())
        return QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
    return KLReportValueText(v);
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// an operator is added.
const char *opText(TKLExprOp op)
{
    switch (op) {
    case TKLExprOp::Add: return "+";
    case TKLExprOp::Sub: return "-";
    case TKLExprOp::Mul: return "*";
    case TKLExprOp::Div: return "/";
    case TKLExprOp::IntDiv: return "div";
    case TKLExprOp::Mod: return "mod";
    case TKLExprOp::Eq: return "=";
    case TKLExprOp::Ne: return "<>";
    case TKLExprOp::Lt: return "<";
    case TKLExprOp::Le: return "<=";
    case TKLExprOp::Gt: return ">";
    case TKLExprOp::Ge: return ">=";
    case TKLExprOp::And: return "and";
    case TKLExprOp::Or: return "or";
    case TKLExprOp::Xor: return "xor";
    case TKLExprOp::Neg: return "-";
    case TKLExprOp::Not: return "not";
    }
    return "?";
}

// Returns false in every case, so that callers can set the message and fail in one statement.
bool mismatch(TKLExprOp op, const TVariant &a, const TVariant &b, QString &message)
{
    // The three-argument arg() replaces all places in one pass; chained calls would also replace a
    // "%2" that happens to stand in a value's text.
    message = QStringLiteral("%1 %2 %3 ist nicht möglich").arg(describe(a), QLatin1String(opText(op)), describe(b));
    return false;
}

// The operands come by value because a text operand is replaced by its number below. The order of
// the checks matters: joining texts, then nil, then conversion to numbers.
bool arithmetic(TKLExprOp op, TVariant a, TVariant b, TVariant &result, QString &message)
{
    // Texts join with "+"; the other side shows as a memo would show it.
    if (op == TKLExprOp::Add && (a.isTextKind() || b.isTextKind())) {
        // "+" never reads a text as a number: '5' + 3 is '53', whereas '5' * 3 is 15. Coming
        // before the nil check, it also keeps nil + 'abc' from turning into nil.
        result = TVariant::fromUnicodeString(KLReportValueText(a) + KLReportValueText(b));
        return true;
    }
    // This precedes the checks for type and zero, so nil / 0 is nil and not an error.
    if (a.isEmpty() || b.isEmpty()) {
        result = TVariant();
        return true;
    }
    if (a.isTextKind() && !KLReportTextAsNumber(a, a))
        return mismatch(op, a, b, message);
    if (b.isTextKind() && !KLReportTextAsNumber(b, b))
        return mismatch(op, a, b, message);
    if (!isNumber(a) || !isNumber(b))
        return mismatch(op, a, b, message);

    const NumKind ka = numKind(a), kb = numKind(b);
    if (op == TKLExprOp::IntDiv || op == TKLExprOp::Mod) {
        // Only whole numbers are accepted, money and floats are not, even when their value happens
        // to be whole.
        if (ka != NumKind::Int || kb != NumKind::Int)
            return mismatch(op, a, b, message);
        if (b.toInt64() == 0) {
            message = QStringLiteral("Division durch Null");
            return false;
        }
        const qint64 x = a.toInt64(), y = b.toInt64();
        // The smallest Int64 divided by -1 has no Int64 result and is undefined in C++, for the
        // remainder as well.
        if (x == std::numeric_limits<qint64>::min() && y == -1)
            return mismatch(op, a, b, message);
        // Both follow C++ and truncate toward zero: -7 div 2 is -3 and -7 mod 2 is -1.
        result = KLReportWholeNumber(op == TKLExprOp::IntDiv ? x / y : x % y);
        return true;
    }
    const bool isDivision = op == TKLExprOp::Div;
    // Checked once for all kinds; the money branch below passes the divisor to an integer
    // division, which must not see zero.
    if (isDivision && b.toDouble() == 0) {
        message = QStringLiteral("Division durch Null");
        return false;
    }
    // Dates: date ± days is a date, date - date the days between.
    if (ka == NumKind::Date || kb == NumKind::Date) {
        // The fraction of a day is the time: 14:00 minus 08:00 on the same day is 0.25, a plain
        // number. Multiplying or dividing a date is refused.
        const double x = a.toDouble(), y = b.toDouble();
        if (op == TKLExprOp::Add)
            result = TVariant::fromDateTime(TDateTime(x + y));
        else if (op == TKLExprOp::Sub)
            result = (ka == NumKind::Date && kb == NumKind::Date) ? TVariant::fromDouble(x - y)
                                                                  : TVariant::fromDateTime(TDateTime(x - y));
        else
            return mismatch(op, a, b, message);
        return true;
    }
    // "/" is left out because whole numbers divide to a fraction: 7 / 2 goes on to the
    // floating-point part and gives 3.5.
    if (ka == NumKind::Int && kb == NumKind::Int && !isDivision) {
        const qint64 x = a.toInt64(), y = b.toInt64();
        qint64 r = 0;
        bool overflow = false;
        if (op == TKLExprOp::Add)
            overflow = __builtin_add_overflow(x, y, &r);
        else if (op == TKLExprOp::Sub)
            overflow = __builtin_sub_overflow(x, y, &r);
        else
            overflow = __builtin_mul_overflow(x, y, &r);
        // On overflow r holds the wrapped value, so the result is computed anew from the operands
        // as floating point, giving up exactness instead of failing.
        result = overflow ? TVariant::fromDouble(op == TKLExprOp::Add   ? double(x) + double(y)
                                                 : op == TKLExprOp::Sub ? double(x) - double(y)
                                                                        : double(x) * double(y))
                          : KLReportWholeNumber(r);
        return true;
    }
    // Money with money or whole numbers stays exact.
    if ((ka == NumKind::Currency || kb == NumKind::Currency) && ka != NumKind::Double && kb != NumKind::Double) {
        // Both sides are counted in ten-thousandths, whole numbers too. A product therefore
        // carries the factor twice and is divided by 10000, and a dividend is multiplied by it
        // first: 2.50 * 3 is 25000 * 30000 / 10000 = 75000 (7.50), and 10.00 / 3 is 100000 * 10000
        // / 30000 = 33333 (3.3333).
        const qint64 x = a.toCurrency(), y = b.toCurrency();
        qint64 r = 0;
        bool ok = true;
        switch (op) {
        case TKLExprOp::Add: ok = !__builtin_add_overflow(x, y, &r); break;
        case TKLExprOp::Sub: ok = !__builtin_sub_overflow(x, y, &r); break;
        case TKLExprOp::Mul: ok = scaledMulDiv(x, y, 10000, r); break;
        default: ok = scaledMulDiv(x, 10000, y, r); break;
        }
        // Unlike whole numbers, money does not fall back to floating point when it overflows; the
        // evaluation fails.
        if (!ok) {
            message = QStringLiteral("Betrag außerhalb des Wertebereichs");
            return false;
        }
        result = TVariant::fromCurrencyInt(r);
        return true;
    }
    // Left for this part are whole number / whole number and everything with a floating-point
    // operand. Money next to a float loses its fixed-point form here.
    const double x = a.toDouble(), y = b.toDouble();
    double r = 0;
    switch (op) {
    case TKLExprOp::Add: r = x + y; break;
    case TKLExprOp::Sub: r = x - y; break;
    case TKLExprOp::Mul: r = x * y; break;
    default: r = x / y; break;
    }
    result = TVariant::fromDouble(r);
    return true;
}

// <0, 0, >0; false when the two cannot be compared.
} // namespace

// Works through the pairs of kinds from special to general; each step relies on the ones before
// having returned. order is written only when the result is true.
bool KLReportCompareValues(const TVariant &a, const TVariant &b, int &order)
{
    auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    if (a.isEmpty() && b.isEmpty()) {
        order = 0;
        return true;
    }
    // nil next to a text is the empty text; next to anything else it sorts first.
    if (a.isEmpty() || b.isEmpty()) {
        const TVariant &other = a.isEmpty() ? b : a;
        if (other.isTextKind()) {
            order = a.isEmpty() ? (other.toString().isEmpty() ? 0 : -1) : (other.toString().isEmpty() ? 0 : 1);
            return true;
        }
        // nil sorts below negative numbers and below False. So nil = 0 and nil = False are both
        // false, although nil counts as false in a condition.
        order = a.isEmpty() ? -1 : 1;
        return true;
    }
    if (a.isTextKind() && b.isTextKind()) {
        // Two texts compare by character code and case, even when both hold digits: '10' < '9' is
        // true, whereas '10' next to the number 9 compares as 10 > 9.
        order = sign(a.toString().compare(b.toString()), 0);
        return true;
    }
    // A Boolean compares only with a Boolean (or nil, handled above); even the text 'True' next to
    // it is refused.
    if (a.kind() == TVarKind::Boolean || b.kind() == TVarKind::Boolean) {
        if (a.kind() != b.kind())
            return false;
        order = sign(a.toBool() ? 1 : 0, b.toBool() ? 1 : 0);
        return true;
    }
    // Conversions go into copies, because the text fallbacks below need the operands as they were.
    TVariant x = a, y = b;
    // A date next to a text: the text read as a date ("01.03.2024").
    TDateTime date;
    if (x.kind() == TVarKind::Date && y.isTextKind() && TryStrToDateTime(Trim(y.toString()), date))
        y = TVariant::fromDateTime(date);
    else if (y.kind() == TVarKind::Date && x.isTextKind() && TryStrToDateTime(Trim(x.toString()), date))
        x = TVariant::fromDateTime(date);
    // A text that is neither date nor number is no error: the other side is turned into its memo
    // text. 'abc' next to 5 compares 'abc' with '5'.
    if (x.isTextKind() && !KLReportTextAsNumber(x, x)) {
        order = sign(a.toString().compare(KLReportValueText(b)), 0);
        return true;
    }
    if (y.isTextKind() && !KLReportTextAsNumber(y, y)) {
        order = sign(KLReportValueText(a).compare(b.toString()), 0);
        return true;
    }
    if (!isNumber(x) || !isNumber(y))
        return false;
    const NumKind kx = numKind(x), ky = numKind(y);
    // Whole numbers and money compare as integers, since a double no longer separates neighbouring
    // values beyond 2^53. A date or float on either side makes it a comparison of doubles.
    if (kx == NumKind::Int && ky == NumKind::Int)
        order = sign(x.toInt64(), y.toInt64());
    else if ((kx == NumKind::Currency || ky == NumKind::Currency) && kx != NumKind::Double && ky != NumKind::Double
             && kx != NumKind::Date && ky != NumKind::Date)
        order = sign(x.toCurrency(), y.toCurrency());
    else
        order = sign(x.toDouble(), y.toDouble());
    return true;
}

namespace {

// The result is a Boolean even with nil operands, unlike arithmetic: nil = nil is True.
bool comparison(TKLExprOp op, const TVariant &a, const TVariant &b, TVariant &result, QString &message)
{
    int order = 0;
    if (!KLReportCompareValues(a, b, order))
        return mismatch(op, a, b, message);
    bool r = false;
    switch (op) {
    case TKLExprOp::Eq: r = order == 0; break;
    case TKLExprOp::Ne: r = order != 0; break;
    case TKLExprOp::Lt: r = order < 0; break;
    case TKLExprOp::Le: r = order <= 0; break;
    case TKLExprOp::Gt: r = order > 0; break;
    default: r = order >= 0; break;
    }
    result = TVariant::fromBoolean(r);
    return true;
}

// A condition: booleans, numbers (non-zero), nil (false), "True"/"False".
bool truth(const TVariant &v, bool &value, QString &message)
{
    if (v.isEmpty()) {
        value = false;
        return true;
    }
    try {
        // toBool throws for a value it cannot convert; the exception ends here and becomes a
        // message, since evaluation reports failure by its return value.
        value = v.toBool();
        return true;
    } catch (const kl::Exception &) {
        message = QStringLiteral("%1 ist kein Wahrheitswert").arg(describe(v));
        return false;
    }
}

bool condition(const Node &node, TKLExprContext &context, bool &value, QString &message)
{
    TVariant v;
    return KLEvaluateExprNode(node, context, v, message) && truth(v, value, message);
}

// The left value alone chooses the meaning: a whole number makes the operator bitwise, anything
// else makes it a condition. Thus 6 and 3 is 2, and 4 and 2 is 0, false as a condition although
// both sides are non-zero.
bool logical(const Node &node, TKLExprContext &context, TVariant &result, QString &message)
{
    TVariant a, b;
    if (!KLEvaluateExprNode(*node.children[0], context, a, message))
        return false;
    const bool bitwise = a.isIntegerKind();
    if (!bitwise) {
        bool x = false;
        if (!truth(a, x, message))
            return false;
        // Short circuit: a decided condition does not evaluate its right side.
        if (node.op == TKLExprOp::And && !x) {
            result = TVariant::fromBoolean(false);
            return true;
        }
        if (node.op == TKLExprOp::Or && x) {
            result = TVariant::fromBoolean(true);
            return true;
        }
        bool y = false;
        if (!condition(*node.children[1], context, y, message))
            return false;
        // Past the short circuit, "and" has a true left side and "or" a false one, so the right
        // side is the answer; only "xor" still needs both.
        result = TVariant::fromBoolean(node.op == TKLExprOp::Xor ? x != y : y);
        return true;
    }
    // Bitwise operators have no short circuit: the right side is evaluated even after 0 and ...,
    // and its errors count.
    if (!KLEvaluateExprNode(*node.children[1], context, b, message))
        return false;
    if (!b.isIntegerKind())
        return mismatch(node.op, a, b, message);
    const qint64 x = a.toInt64(), y = b.toInt64();
    result = KLReportWholeNumber(node.op == TKLExprOp::And ? (x & y) : node.op == TKLExprOp::Or ? (x | y) : (x ^ y));
    return true;
}

bool unary(const Node &node, TKLExprContext &context, TVariant &result, QString &message)
{
    TVariant v;
    if (!KLEvaluateExprNode(*node.children[0], context, v, message))
        return false;
    if (node.op == TKLExprOp::Not) {
        // Bitwise for whole numbers: not 0 is -1, but not 5 is -6, which is still true as a
        // condition.
        if (v.isIntegerKind()) {
            result = KLReportWholeNumber(~v.toInt64());
            return true;
        }
        bool x = false;
        if (!truth(v, x, message))
            return false;
        result = TVariant::fromBoolean(!x);
        return true;
    }
    if (v.isEmpty()) {
        result = v;
        return true;
    }
    if (v.isTextKind() && !KLReportTextAsNumber(v, v)) {
        message = QStringLiteral("-%1 ist nicht möglich").arg(describe(v));
        return false;
    }
    // A value that is no number is steered into the Double case, which rejects it.
    switch (isNumber(v) ? numKind(v) : NumKind::Double) {
    case NumKind::Int: result = KLReportWholeNumber(-v.toInt64()); break;
    case NumKind::Currency: result = TVariant::fromCurrencyInt(-v.toCurrency()); break;
    case NumKind::Date: result = TVariant::fromDateTime(TDateTime(-v.toDouble())); break;
    case NumKind::Double:
        if (!isNumber(v)) {
            message = QStringLiteral("-%1 ist nicht möglich").arg(describe(v));
            return false;
        }
        result = TVariant::fromDouble(-v.toDouble());
        break;
    }
    return true;
}

bool call(const Node &node, TKLExprContext &context, TVariant &result, QString &message)
{
    const TKLFunctionRegistry &registry = TKLFunctionRegistry::Global();
    // Entry pointers hold only until the next Register, so the function is looked up again when
    // the generation has moved. A node starts with 0, which the registry never has, so its first
    // call looks up too. A failed lookup is remembered in the same way. As this writes to a const
    // node, two threads must not evaluate one expression at the same time.
    if (node.functionGeneration != registry.Generation()) {
        node.function = registry.Find(node.first);
        node.functionGeneration = registry.Generation();
    }
    const TKLFunctionRegistry::Entry *entry = node.function;
    if (!entry) {
        message = QStringLiteral("unbekannte Funktion \"%1\"").arg(node.first);
        return false;
    }
    // iif evaluates only the branch it returns.
    if (entry->name.compare(QLatin1String("iif"), Qt::CaseInsensitive) == 0 && node.children.size() == 3) {
        bool x = false;
        if (!condition(*node.children[0], context, x, message))
            return false;
        return KLEvaluateExprNode(*node.children[x ? 1 : 2], context, result, message);
    }
    QList<TVariant> args;
    auto append = [&](const Node &n) {
        TVariant v;
        if (!KLEvaluateExprNode(n, context, v, message))
            return false;
        args << v;
        return true;
    };
    // Arguments are evaluated from left to right up to the first failure. Arrays are opened one
    // level deep: the Format example below hands over three arguments, while an array inside an
    // array reaches KLEvaluateExprNode and fails there.
    for (const auto &child : node.children) {
        // An array argument ("Format('%d %s', [1, 'a'])") passes its items.
        if (child->kind != Node::Array) {
            if (!append(*child))
                return false;
            continue;
        }
        for (const auto &item : child->children)
            if (!append(*item))
                return false;
    }
    // Counted after arrays are opened, so their items count one by one. The function may also have
    // been registered again with other limits since the expression was compiled.
    if (args.size() < entry->minArgs || (entry->maxArgs >= 0 && args.size() > entry->maxArgs)) {
        message = QStringLiteral("falsche Zahl von Argumenten für %1").arg(entry->Signature());
        return false;
    }
    QString error;
    if (!entry->function(args, result, &error)) {
        message = QStringLiteral("%1: %2").arg(entry->name, error);
        return false;
    }
    return true;
}

} // namespace

bool KLReportConditionValue(const TVariant &value, bool &isTrue, QString *error)
{
    QString message;
    // When the value is no condition, isTrue keeps what it held before the call.
    if (truth(value, isTrue, message))
        return true;
    if (error)
        *error = message;
    return false;
}

// The recursive centre of the evaluation: names and aggregates are answered by the context,
// operators and calls come back here for their children. Use result only after true; after false,
// message tells the reason.
bool KLEvaluateExprNode(const Node &node, TKLExprContext &context, TVariant &result, QString &message)
{
    switch (node.kind) {
    case Node::Literal: result = node.value; return true;
    case Node::Field: return context.FieldValue(node.first, node.second, result, &message);
    case Node::Variable: return context.VariableValue(node.first, result, &message);
    case Node::Property: return context.PropertyValue(node.first, node.second, result, &message);
    case Node::Aggregate: return context.AggregateValue(*node.aggregate, result, &message);
    case Node::Call: return call(node, context, result, message);
    case Node::Unary: return unary(node, context, result, message);
    // Only call() opens an array, as a direct argument; one met anywhere else ends up here.
    case Node::Array: message = QStringLiteral("eine Liste [...] ist nur als Argument möglich"); return false;
    case Node::Binary: break;
    }
    switch (node.op) {
    // Taken out before the operands are evaluated, because logical() decides itself whether the
    // right side runs.
    case TKLExprOp::And:
    case TKLExprOp::Or:
    case TKLExprOp::Xor: return logical(node, context, result, message);
    default: break;
    }
    TVariant a, b;
    // The right side is not evaluated once the left has failed, so message keeps the first error.
    if (!KLEvaluateExprNode(*node.children[0], context, a, message)
        || !KLEvaluateExprNode(*node.children[1], context, b, message))
        return false;
    switch (node.op) {
    case TKLExprOp::Eq:
    case TKLExprOp::Ne:
    case TKLExprOp::Lt:
    case TKLExprOp::Le:
    case TKLExprOp::Gt:
    case TKLExprOp::Ge: return comparison(node.op, a, b, result, message);
    default: return arithmetic(node.op, a, b, result, message);
    }
}

} // namespace kl::report
