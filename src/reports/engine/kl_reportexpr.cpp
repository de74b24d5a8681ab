// Expressions of reports: a small Pascal-like language compiled into a tree
// once and evaluated per row against a context that answers fields,
// variables, object properties and aggregates.
//
// Precedence, lowest first: or xor | and | not | = <> < <= > >= | + - |
// * / div mod | unary - +. Comparisons bind tighter than and/or so that
// `<a> = 1 and <b> = 2` reads as it is meant.
#include "kl_reportexpr.h"
#include "kl_reportexpr_p.h"

#include "kl_exceptions.h"
#include "kl_sysutils.h"

#include <atomic>

namespace kl::report {

namespace {

// Numbers aggregates across the whole process, starting at 1. Being atomic, it gives distinct ids
// even when expressions are compiled on several threads. An id is drawn as soon as an aggregate
// call is entered, so a failed compile leaves a gap in the sequence.
std::atomic<int> g_nextAggregateId{1};

// Expects the name already in upper case; parseName() passes name.toUpper(), which is what makes
// `Sum(` and `SUM(` equal.
bool isAggregateName(const QString &upper)
{
    return upper == u"SUM" || upper == u"COUNT" || upper == u"MIN" || upper == u"MAX" || upper == u"AVG";
}

// Keywords such as and, div or true have no kind of their own: they arrive as Ident and the parser
// tells them apart by text. Symbol covers operators as well as brackets, dot and comma.
enum class Tok { End, Number, String, Ident, Field, VarRef, QuotedName, Symbol };

struct Token {
    Tok kind = Tok::End;
    QString text;     // identifier, symbol, string value, number text, data set / variable
    QString second;   // field of a Field token
    int pos = 0;      // 1-based position in the expression
};

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Hands out one token per next() call and moves m_i past it; there is no way back, so the parser
// works with a single token of lookahead. The caller has to say what it expects, because `<` alone
// does not tell whether a reference or a comparison starts.
class Lexer {
public:
    explicit Lexer(const QString &text) : m_s(text) {}

    // operandExpected: a '<' there opens <ds."field"> or <variable>.
    bool next(bool operandExpected, Token &t, QString &error)
    {
        while (m_i < m_s.size() && m_s[m_i].isSpace())
            ++m_i;
        t = Token();
        // Set before the end check, so even the End token has a position: for `1 +` it is 4, one
        // past the last character, and a "missing operand" message points there.
        t.pos = int(m_i) + 1;
        if (m_i >= m_s.size())
            return true;
        const QChar c = m_s[m_i];
        if (c == u'\'' || c == u'#')
            return stringLiteral(t, error);
        // A `$` without a hex digit behind it is not a number and falls through to the "unexpected
        // character" error below.
        if (c.isDigit() || (c == u'$' && m_i + 1 < m_s.size() && isHex(m_s[m_i + 1])))
            return number(t, error);
        if (isIdentStart(c)) {
            const qsizetype start = m_i;
            while (m_i < m_s.size() && isIdentChar(m_s[m_i]))
                ++m_i;
            // "Page#", "TotalPages#", "Line#"
            if (m_i < m_s.size() && m_s[m_i] == u'#')
                ++m_i;
            t.kind = Tok::Ident;
            t.text = m_s.mid(start, m_i - start);
            return true;
        }
        // reference() changes neither m_i nor t when it returns false, so the same `<` can still
        // be read as a symbol further down.
        if (c == u'<' && operandExpected && reference(t))
            return true;
        if (c == u'"') {
            // "field name" after a data set: sqlquery."shortcut"
            const qsizetype close = m_s.indexOf(u'"', m_i + 1);
            if (close < 0) {
                error = QStringLiteral("Name ohne schließendes Anführungszeichen");
                return false;
            }
            t.kind = Tok::QuotedName;
            t.text = m_s.mid(m_i + 1, close - m_i - 1);
            m_i = close + 1;
            return true;
        }
        static const QStringList two = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
        // Two-character operators are tried before single ones; otherwise `<=` would come out as
        // `<` and `=`. At the last character mid() yields one character, which matches none of the
        // three.
        const QString pair = m_s.mid(m_i, 2);
        if (two.contains(pair)) {
            t.kind = Tok::Symbol;
            t.text = pair;
            m_i += 2;
            return true;
        }
        if (QStringLiteral("+-*/()=<>,.[]").contains(c)) {
            t.kind = Tok::Symbol;
            t.text = QString(c);
            ++m_i;
            return true;
        }
        error = QStringLiteral("unerwartetes Zeichen \"%1\"").arg(c);
        return false;
    }

private:
    static bool isHex(QChar c) { return HexDigitValue(c) >= 0; }

    // 'text' with doubled quotes, joined with #13 style character codes.
    bool stringLiteral(Token &t, QString &error)
    {
        t.kind = Tok::String;
        // Each round takes one quoted or one `#` part, and parts join only when they touch:
        // `'a'#13'b'` becomes a, character 13, b. A blank between them ends the literal.
        while (m_i < m_s.size()) {
            if (m_s[m_i] == u'\'') {
                ++m_i;
                for (;;) {
                    if (m_i >= m_s.size()) {
                        error = QStringLiteral("Text ohne schließendes Hochkomma");
                        return false;
                    }
                    if (m_s[m_i] == u'\'') {
                        // A doubled quote stands for one quote and keeps the text open: `'it''s'`
                        // yields it's. A single quote ends this part.
                        if (m_i + 1 < m_s.size() && m_s[m_i + 1] == u'\'') {
                            t.text += u'\'';
                            m_i += 2;
                            continue;
                        }
                        ++m_i;
                        break;
                    }
                    t.text += m_s[m_i++];
                }
            } else if (m_s[m_i] == u'#') {
                ++m_i;
                const qsizetype start = m_i;
                while (m_i < m_s.size() && m_s[m_i].isDigit())
                    ++m_i;
                bool ok = false;
                const uint code = m_s.mid(start, m_i - start).toUInt(&ok);
                // toUInt() fails on an empty digit run, so a bare `#` is an error too. The limit
                // is one UTF-16 unit: #65535 passes, #65536 does not.
                if (!ok || code > 0xFFFF) {
                    error = QStringLiteral("ungültiger Zeichencode nach \"#\"");
                    return false;
                }
                t.text += QChar(char16_t(code));
            } else {
                break;
            }
        }
        return true;
    }

    // Checks only the shape and keeps the text; numberLiteral() in the parser picks the value
    // type. Accepted are `$FF`, `12`, `12.5` and `2e-3`.
    bool number(Token &t, QString &error)
    {
        const qsizetype start = m_i;
        t.kind = Tok::Number;
        if (m_s[m_i] == u'$') {
            ++m_i;
            while (m_i < m_s.size() && isHex(m_s[m_i]))
                ++m_i;
        } else {
            while (m_i < m_s.size() && m_s[m_i].isDigit())
                ++m_i;
            // The dot is taken only with a digit behind it, so in `1.` the dot stays behind as a
            // separate symbol.
            if (m_i + 1 < m_s.size() && m_s[m_i] == u'.' && m_s[m_i + 1].isDigit()) {
                ++m_i;
                while (m_i < m_s.size() && m_s[m_i].isDigit())
                    ++m_i;
            }
            if (m_i < m_s.size() && (m_s[m_i] == u'e' || m_s[m_i] == u'E')) {
                // j looks ahead without moving m_i. Only when a digit follows the optional sign is
                // the exponent taken; in `2e+` the scan stays before the e, and the check below
                // then rejects the number.
                qsizetype j = m_i + 1;
                if (j < m_s.size() && (m_s[j] == u'+' || m_s[j] == u'-'))
                    ++j;
                if (j < m_s.size() && m_s[j].isDigit()) {
                    m_i = j;
                    while (m_i < m_s.size() && m_s[m_i].isDigit())
                        ++m_i;
                }
            }
        }
        // A letter or underscore touching the number is an error rather than the start of a new
        // token: `12abc` and `2and` are refused, `2 and` is fine.
        if (m_i < m_s.size() && isIdentStart(m_s[m_i])) {
            error = QStringLiteral("ungültige Zahl");
            return false;
        }
        t.text = m_s.mid(start, m_i - start);
        return true;
    }

    // <ds."field">, <ds.field> or <variable>; false leaves '<' to be an operator.
    bool reference(Token &t)
    {
        qsizetype j = m_i + 1;
        const qsizetype nameStart = j;
        // Blanks do not stop the scan, so a name may contain them: `<Total sum>` is the variable
        // "Total sum". Another `<`, a quote or a line break ends it and, being neither `>` nor a
        // dot, makes this no reference.
        while (j < m_s.size() && m_s[j] != u'.' && m_s[j] != u'>' && m_s[j] != u'<' && m_s[j] != u'"'
               && m_s[j] != u'\'' && m_s[j] != u'\n')
            ++j;
        if (j >= m_s.size())
            return false;
        const QString name = m_s.mid(nameStart, j - nameStart).trimmed();
        // The name has to begin with a letter or underscore, so something like `<5` is left to the
        // operator branch.
        if (name.isEmpty() || !isIdentStart(name[0]))
            return false;
        if (m_s[j] == u'>') {
            t.kind = Tok::VarRef;
            t.text = name;
            m_i = j + 1;
            return true;
        }
        if (m_s[j] != u'.')
            return false;
        ++j;
        QString field;
        // A quoted field runs to the next quote and may hold dots, blanks or `>`. An unquoted one
        // runs to the next `>` and is trimmed, so `<ds.a.b>` means field "a.b" of ds.
        if (j < m_s.size() && m_s[j] == u'"') {
            const qsizetype close = m_s.indexOf(u'"', j + 1);
            if (close < 0)
                return false;
            field = m_s.mid(j + 1, close - j - 1);
            j = close + 1;
        } else {
            const qsizetype close = m_s.indexOf(u'>', j);
            if (close < 0)
                return false;
            field = m_s.mid(j, close - j).trimmed();
            j = close;
        }
        // After a quoted field the `>` must follow at once; a blank in between makes the whole
        // thing no reference.
        if (j >= m_s.size() || m_s[j] != u'>' || field.isEmpty())
            return false;
        t.kind = Tok::Field;
        t.text = name;
        t.second = field;
        m_i = j + 1;
        return true;
    }

    // Held by reference: the string must outlive the lexer. Compile() ensures this by passing the
    // text stored in the expression itself.
    const QString &m_s;
    qsizetype m_i = 0;
};

} // namespace

using Node = TKLExpression::Node;

// ---- parser

class TKLExprParser {
public:
    // Aggregates found while parsing go straight into the caller's list, not into the tree. If
    // parsing fails, that list may already hold some; Compile() drops it together with the
    // expression.
    TKLExprParser(const QString &text, std::vector<std::unique_ptr<TKLAggregate>> &aggregates)
        : m_text(text), m_lexer(text), m_aggregates(aggregates)
    {
    }

    // Returns the tree, or null with `error` filled with the text, the 1-based position and the
    // reason.
    std::unique_ptr<Node> parseAll(QString &error)
    {
        std::unique_ptr<Node> root;
        if (advance(true)) {
            if (m_tok.kind == Tok::End)
                fail(QStringLiteral("leerer Ausdruck"));
            else
                root = parseOr();
        }
        // A complete expression must use up the text. In `1 2` the tree for 1 is ready, but the
        // leftover 2 makes it an error.
        if (m_error.isEmpty() && m_tok.kind != Tok::End)
            fail(QStringLiteral("unerwartet \"%1\"").arg(tokenText()));
        // The recorded error decides, not the root: functions that step past an operand ignore the
        // result of advance(). For `1 ?` the literal node exists, yet the lexer failed on the
        // second token, so the tree has to be discarded.
        if (!m_error.isEmpty()) {
            error = QStringLiteral("Syntaxfehler im Ausdruck \"%1\" an Position %2: %3")
                        .arg(m_text)
                        .arg(m_errorPos)
                        .arg(m_error);
            return nullptr;
        }
        return root;
    }

private:
    QString tokenText() const
    {
        switch (m_tok.kind) {
        case Tok::End: return QStringLiteral("Ende");
        case Tok::String: return QLatin1Char('\'') + m_tok.text + QLatin1Char('\'');
        case Tok::Field: return QStringLiteral("<%1.\"%2\">").arg(m_tok.text, m_tok.second);
        case Tok::VarRef: return QLatin1Char('<') + m_tok.text + QLatin1Char('>');
        case Tok::QuotedName: return QLatin1Char('"') + m_tok.text + QLatin1Char('"');
        default: return m_tok.text;
        }
    }

    // Keeps the first message and its position, since later ones are mere consequences of it while
    // the recursion unwinds. It returns nullptr so that node-building functions can write `return
    // fail(...)`.
    std::nullptr_t fail(const QString &message)
    {
        if (m_error.isEmpty()) {
            m_error = message;
            m_errorPos = m_tok.pos;
        }
        return nullptr;
    }

    // On a lexer error the token is turned into End. Loops waiting for an operator, comma or dot
    // then stop by themselves, which is why callers may ignore the result.
    bool advance(bool operandExpected)
    {
        QString error;
        if (!m_lexer.next(operandExpected, m_tok, error)) {
            fail(error);
            m_tok.kind = Tok::End;
            return false;
        }
        return true;
    }

    // After an operand an operator follows; after an operator an operand.
    bool advanceAfterOperand() { return advance(false); }
    // In `<a> < <b>` the first and third `<` are read in this mode and open references; the second
    // is read after an operand and is the comparison.
    bool advanceAfterOperator() { return advance(true); }

    bool isSymbol(const char *s) const { return m_tok.kind == Tok::Symbol && m_tok.text == QLatin1String(s); }
    bool isKeyword(const char *s) const
    {
        return m_tok.kind == Tok::Ident && m_tok.text.compare(QLatin1String(s), Qt::CaseInsensitive) == 0;
    }

    // `pos` is the position of the operator, not of the left operand.
    static std::unique_ptr<Node> binary(TKLExprOp op, std::unique_ptr<Node> l, std::unique_ptr<Node> r, int pos)
    {
        auto n = std::make_unique<Node>();
        n->kind = Node::Binary;
        n->op = op;
        n->pos = pos;
        n->children.push_back(std::move(l));
        n->children.push_back(std::move(r));
        return n;
    }

    // Binary operators by level, lowest first: or xor | and | comparisons |
    // + - | * / div mod. `not` sits between and and the comparisons.
    bool operatorAt(int level, TKLExprOp &op) const
    {
        struct Entry {
            int level;
            const char *text;
            bool keyword;
            TKLExprOp op;
        };
        static const Entry operators[] = {
            {0, "or", true, TKLExprOp::Or},    {0, "xor", true, TKLExprOp::Xor},  {1, "and", true, TKLExprOp::And},
            {2, "=", false, TKLExprOp::Eq},    {2, "<>", false, TKLExprOp::Ne},   {2, "<", false, TKLExprOp::Lt},
            {2, "<=", false, TKLExprOp::Le},   {2, ">", false, TKLExprOp::Gt},    {2, ">=", false, TKLExprOp::Ge},
            {3, "+", false, TKLExprOp::Add},   {3, "-", false, TKLExprOp::Sub},   {4, "*", false, TKLExprOp::Mul},
            {4, "/", false, TKLExprOp::Div},   {4, "div", true, TKLExprOp::IntDiv}, {4, "mod", true, TKLExprOp::Mod},
        };
        // `op` is written only on a match, so callers may read it only after a true result. Words
        // are compared without regard to case, symbols exactly.
        for (const Entry &e : operators)
            if (e.level == level && (e.keyword ? isKeyword(e.text) : isSymbol(e.text))) {
                op = e.op;
                return true;
            }
        return false;
    }

    // Gives the next tighter level, with two detours: operands of `and` go through parseNot(),
    // which continues at level 2, and operands of `*` and `/` go through parseUnary(). Without the
    // first detour `not` would have no place between `and` and the comparisons.
    std::unique_ptr<Node> parseOperandOf(int level)
    {
        if (level == 1)
            return parseNot();
        if (level == 4)
            return parseUnary();
        return parseLevel(level + 1);
    }

    // Climbs to the tighter levels for the operands and then collects operators of its own level
    // in a loop, which makes them left-associative: `10 - 4 - 3` becomes (10 - 4) - 3 = 3. In `1 +
    // 2 * 3` the right operand is fetched from level 4 and is already 2 * 3.
    std::unique_ptr<Node> parseLevel(int level)
    {
        auto left = parseOperandOf(level);
        TKLExprOp op;
        while (left && operatorAt(level, op)) {
            // Taken before advancing, because the next token overwrites m_tok.
            const int pos = m_tok.pos;
            advanceAfterOperator();
            auto right = parseOperandOf(level);
            if (!right)
                return nullptr;
            left = binary(op, std::move(left), std::move(right), pos);
        }
        return left;
    }

    std::unique_ptr<Node> parseOr() { return parseLevel(0); }

    // `not a = b` means not (a = b), since the operand continues at the comparison level. The
    // function calls itself, so `not not x` nests two nodes.
    std::unique_ptr<Node> parseNot()
    {
        if (isKeyword("not")) {
            auto n = std::make_unique<Node>();
            n->kind = Node::Unary;
            n->op = TKLExprOp::Not;
            n->pos = m_tok.pos;
            advanceAfterOperator();
            auto operand = parseNot();
            if (!operand)
                return nullptr;
            n->children.push_back(std::move(operand));
            return n;
        }
        return parseLevel(2);
    }

    // A sign binds tighter than `*`, so `-2 * 3` is (-2) * 3, and `2 * -3` needs no brackets.
    // Signs may be repeated.
    std::unique_ptr<Node> parseUnary()
    {
        if (isSymbol("-") || isSymbol("+")) {
            const bool negate = isSymbol("-");
            const int pos = m_tok.pos;
            advanceAfterOperator();
            auto operand = parseUnary();
            if (!operand)
                return nullptr;
            // Unary plus leaves no node in the tree, so no trace of it reaches the evaluation.
            if (!negate)
                return operand;
            auto n = std::make_unique<Node>();
            n->kind = Node::Unary;
            n->op = TKLExprOp::Neg;
            n->pos = pos;
            n->children.push_back(std::move(operand));
            return n;
        }
        // Reached when `not` stands behind a tighter operator. It still takes a whole comparison
        // as its operand: `1 + not a = 2` is read as 1 + (not (a = 2)).
        if (isKeyword("not"))
            return parseNot();
        return parsePrimary();
    }

    // The value must already be built from the current token when this is called; the function
    // then notes the position and steps to the next token.
    std::unique_ptr<Node> literal(const TVariant &value)
    {
        auto n = std::make_unique<Node>();
        n->kind = Node::Literal;
        n->value = value;
        n->pos = m_tok.pos;
        advanceAfterOperand();
        return n;
    }

    // Chooses the type from the notation: Integer when the value fits into int, Int64 when it fits
    // into 64 bits, Currency for short decimals and Double for the rest.
    std::unique_ptr<Node> numberLiteral()
    {
        const QString t = m_tok.text;
        if (t.startsWith(u'$')) {
            bool ok = false;
            // The digits are read as a positive number, not as a bit pattern: `$FFFFFFFF` is
            // 4294967295 and becomes Int64, not -1. Above `$7FFFFFFFFFFFFFFF` the conversion fails
            // and is reported.
            const qint64 v = t.mid(1).toLongLong(&ok, 16);
            if (!ok)
                return fail(QStringLiteral("ungültige Zahl"));
            return literal(v >= INT_MIN && v <= INT_MAX ? TVariant::fromInteger(int(v)) : TVariant::fromInt64(v));
        }
        const qsizetype dot = t.indexOf(u'.');
        const bool exponent = t.contains(u'e', Qt::CaseInsensitive);
        if (dot < 0 && !exponent) {
            bool ok = false;
            const qint64 v = t.toLongLong(&ok);
            // An integer too large for 64 bits is not an error; it goes on to the Double
            // conversion below, at the price of exact digits.
            if (ok)
                return literal(v >= INT_MIN && v <= INT_MAX ? TVariant::fromInteger(int(v)) : TVariant::fromInt64(v));
        }
        bool ok = false;
        const double d = t.toDouble(&ok);   // the language writes a decimal point
        if (!ok)
            return fail(QStringLiteral("ungültige Zahl"));
        // Up to four decimals is an amount: kept exact as money.
        if (!exponent && dot >= 0 && t.size() - dot - 1 <= 4 && qAbs(d) < 9e14)
            return literal(TVariant::fromCurrency(d));
        // So `12.50` is Currency, while `1.23456` with its five decimals, `1e3` with its exponent
        // and amounts from 9e14 upwards are Double.
        return literal(TVariant::fromDouble(d));
    }

    std::unique_ptr<Node> parsePrimary()
    {
        switch (m_tok.kind) {
        case Tok::End: return fail(QStringLiteral("Ausdruck erwartet"));
        // A quoted name has a meaning only after a dot, where parseName() consumes it.
        case Tok::QuotedName: return fail(QStringLiteral("unerwartet %1").arg(tokenText()));
        case Tok::Number: return numberLiteral();
        case Tok::String: return literal(TVariant::fromUnicodeString(m_tok.text));
        case Tok::Field: {
            auto n = std::make_unique<Node>();
            n->kind = Node::Field;
            n->first = m_tok.text;
            n->second = m_tok.second;
            n->pos = m_tok.pos;
            advanceAfterOperand();
            return n;
        }
        case Tok::VarRef: {
            auto n = std::make_unique<Node>();
            n->kind = Node::Variable;
            n->first = m_tok.text;
            n->pos = m_tok.pos;
            advanceAfterOperand();
            return n;
        }
        case Tok::Symbol:
            if (isSymbol("(")) {
                advanceAfterOperator();
                // Brackets restart at the lowest level and add no node of their own: `(x)` gives
                // the same tree as `x`.
                auto inner = parseOr();
                if (!inner)
                    return nullptr;
                if (!isSymbol(")"))
                    return fail(QStringLiteral("\")\" erwartet"));
                advanceAfterOperand();
                return inner;
            }
            if (isSymbol("[")) {
                auto n = std::make_unique<Node>();
                n->kind = Node::Array;
                n->pos = m_tok.pos;
                advanceAfterOperator();
                // An empty `[]` is accepted and gives an Array node without children.
                if (!parseList(n->children, "]"))
                    return nullptr;
                return n;
            }
            return fail(QStringLiteral("unerwartet \"%1\"").arg(m_tok.text));
        case Tok::Ident: return parseName();
        }
        return fail(QStringLiteral("Ausdruck erwartet"));
    }

    // Comma-separated expressions up to the closing symbol (consumed).
    bool parseList(std::vector<std::unique_ptr<Node>> &items, const char *close)
    {
        // The opening symbol is already consumed here. Only a list that is empty from the start
        // may close at once; after a comma an expression is required, so `f(1,)` fails.
        if (isSymbol(close)) {
            advanceAfterOperand();
            return true;
        }
        for (;;) {
            auto item = parseOr();
            if (!item)
                return false;
            items.push_back(std::move(item));
            if (isSymbol(close)) {
                advanceAfterOperand();
                return true;
            }
            if (!isSymbol(",")) {
                fail(QStringLiteral("\"%1\" oder \",\" erwartet").arg(QLatin1String(close)));
                return false;
            }
            advanceAfterOperator();
        }
    }

    std::unique_ptr<Node> parseName()
    {
        const QString name = m_tok.text;
        const int pos = m_tok.pos;
        if (isKeyword("nil") || isKeyword("null"))
            return literal(TVariant());
        if (isKeyword("true"))
            return literal(TVariant::fromBoolean(true));
        if (isKeyword("false"))
            return literal(TVariant::fromBoolean(false));
        // These words are operators and cannot name a variable or function. They get here when an
        // operand is missing, as in `1 + and`.
        static const char *const reserved[] = {"and", "or", "xor", "not", "div", "mod"};
        for (const char *r : reserved)
            if (isKeyword(r))
                return fail(QStringLiteral("unerwartet \"%1\"").arg(name));
        advanceAfterOperand();

        if (isSymbol("(")) {
            // Tested before the registry, so a registered function of the same name is not reached
            // through a call with brackets.
            if (isAggregateName(name.toUpper()))
                return parseAggregate(name.toUpper(), pos);
            auto n = std::make_unique<Node>();
            n->kind = Node::Call;
            n->first = name;
            n->pos = pos;
            advanceAfterOperator();
            if (!parseList(n->children, ")"))
                return nullptr;
            // The argument count is checked at compile time for registered functions only; a call
            // to an unknown name still becomes a Call node. An array among the arguments switches
            // the check off.
            if (const auto *entry = TKLFunctionRegistry::Global().Find(name)) {
                const int count = int(n->children.size());
                bool hasArray = false;
                for (const auto &c : n->children)
                    hasArray = hasArray || c->kind == Node::Array;
                if (!hasArray && (count < entry->minArgs || (entry->maxArgs >= 0 && count > entry->maxArgs))) {
                    // The token is by now the one after the closing bracket. Setting its position
                    // back makes the message point at the function name.
                    m_tok.pos = pos;
                    return fail(QStringLiteral("falsche Zahl von Argumenten für %1").arg(entry->Signature()));
                }
            }
            return n;
        }
        if (isSymbol(".")) {
            // Object.Property[.Sub...], or a field written without brackets: ds."field"
            QStringList path;
            while (isSymbol(".")) {
                advanceAfterOperator();
                // Only the first step after the name may be quoted. `ds."field"` then becomes the
                // same kind of node as `<ds."field">`.
                if (path.isEmpty() && m_tok.kind == Tok::QuotedName) {
                    auto n = std::make_unique<Node>();
                    n->kind = Node::Field;
                    n->first = name;
                    n->second = m_tok.text;
                    n->pos = pos;
                    advanceAfterOperand();
                    return n;
                }
                if (m_tok.kind != Tok::Ident)
                    return fail(QStringLiteral("Eigenschaftsname erwartet"));
                path << m_tok.text;
                advanceAfterOperand();
            }
            auto n = std::make_unique<Node>();
            n->kind = Node::Property;
            n->first = name;
            // `A.B.C` is stored as first = "A" and second = "B.C"; the rest of the path stays one
            // string.
            n->second = path.join(u'.');
            n->pos = pos;
            return n;
        }
        auto n = std::make_unique<Node>();
        n->pos = pos;
        n->first = name;
        const auto *entry = TKLFunctionRegistry::Global().Find(name);
        // A bare name is a call without arguments if a registered function can do without them, as
        // in Pascal. System variables are excluded, so `Date` stays a Variable even when such a
        // function exists. Unknown names become variables without an error here.
        n->kind = (!KLReportIsSystemVariable(name) && entry && entry->minArgs == 0) ? Node::Call : Node::Variable;
        return n;
    }

    // SUM(expr[, band[, flags]]); COUNT(band[, flags]) or COUNT(expr, band[, flags]).
    std::unique_ptr<Node> parseAggregate(const QString &function, int pos)
    {
        auto n = std::make_unique<Node>();
        n->kind = Node::Aggregate;
        n->first = function;
        n->pos = pos;
        auto aggregate = std::make_unique<TKLAggregate>();
        aggregate->id = g_nextAggregateId++;
        aggregate->function = function;
        advanceAfterOperator();

        // The argument keeps its own text so that it can be compiled and shown alone.
        const int argStart = m_tok.pos - 1;
        std::unique_ptr<Node> argument;
        if (isSymbol(")"))
            return fail(QStringLiteral("Argument erwartet"));
        argument = parseOr();
        if (!argument)
            return nullptr;
        const int argEnd = m_tok.pos - 1;

        // Serves mainly as a counter: with no entry the band name is next, with one the flags,
        // with two nothing more is allowed.
        QStringList rest;   // band name, flags
        while (isSymbol(",")) {
            advanceAfterOperator();
            if (rest.isEmpty()) {
                if (m_tok.kind != Tok::Ident && m_tok.kind != Tok::String)
                    return fail(QStringLiteral("Bandname erwartet"));
                aggregate->bandName = m_tok.text;
                rest << m_tok.text;
            } else if (rest.size() == 1) {
                bool ok = false;
                aggregate->flags = m_tok.text.toInt(&ok);
                // The kind is tested too, since the text of a string such as '3' would also
                // convert. `1.5`, `$10` and `-1` are refused; plain decimal digits are expected.
                if (m_tok.kind != Tok::Number || !ok)
                    return fail(QStringLiteral("ganze Zahl erwartet"));
                rest << m_tok.text;
            } else {
                return fail(QStringLiteral("\")\" erwartet"));
            }
            advanceAfterOperand();
        }
        if (!isSymbol(")"))
            return fail(QStringLiteral("\")\" erwartet"));
        advanceAfterOperand();

        // COUNT(MasterData1): the only argument names the band.
        if (function == u"COUNT" && rest.isEmpty() && argument->kind == Node::Variable) {
            aggregate->bandName = argument->first;
            argument.reset();
        }
        if (argument) {
            std::unique_ptr<TKLExpression> sub =
                Node::makeExpression(m_text.mid(argStart, argEnd - argStart).trimmed(), std::move(argument));
            // The node takes over the sub-expression, while the aggregate keeps a plain pointer to
            // it. The aggregate in turn belongs to the expression's list and the node only points
            // at it, so tree and list must live and die together.
            aggregate->argument = sub.get();
            n->argument = std::move(sub);
        }
        n->aggregate = aggregate.get();
        // The list holds pointers, so growing it does not move the aggregate that the node points
        // to. With nested calls the inner aggregate is finished, and therefore listed, first.
        m_aggregates.push_back(std::move(aggregate));
        return n;
    }

    const QString &m_text;
    Lexer m_lexer;
    std::vector<std::unique_ptr<TKLAggregate>> &m_aggregates;
    Token m_tok;
    QString m_error;
    // 1-based like Token::pos; meaningful only while m_error is not empty.
    int m_errorPos = 0;
};

// ---- TKLExpression

// Answered by the context as variables even where a function of the same name
// is registered.
bool KLReportIsSystemVariable(const QString &name)
{
    // The forms with and without `#` are separate entries because the lexer keeps the `#` as part
    // of the name.
    static const QStringList names = {QStringLiteral("Date"),        QStringLiteral("Time"),
                                      QStringLiteral("Page"),        QStringLiteral("Page#"),
                                      QStringLiteral("TotalPages#"), QStringLiteral("Line"),
                                      QStringLiteral("Line#")};
    return names.contains(name, Qt::CaseInsensitive);
}

TKLExpression::TKLExpression() = default;
TKLExpression::~TKLExpression() = default;

// Returns null on a syntax error and writes `*error` only then. A returned expression has a root,
// which the other methods rely on without checking.
std::unique_ptr<TKLExpression> TKLExpression::Compile(const QString &text, QString *error)
{
    std::unique_ptr<TKLExpression> expression(new TKLExpression);
    // Stored before the parser is created: parser and lexer keep references to this string, not to
    // the caller's.
    expression->m_text = text;
    QString message;
    TKLExprParser parser(expression->m_text, expression->m_aggregates);
    expression->m_root = parser.parseAll(message);
    if (!expression->m_root) {
        if (error)
            *error = message;
        return nullptr;
    }
    return expression;
}

QString TKLExpression::Text() const { return m_text; }

// On failure the result is cleared, so no half-computed value is left in it, and `*error` gets the
// message together with the expression text. On success `*error` is not touched.
bool TKLExpression::Evaluate(TKLExprContext &context, TVariant &result, QString *error) const
{
    QString message;
    bool ok = false;
    try {
        // A kl::Exception from the evaluation becomes an ordinary false with its message. Other
        // exception types pass through to the caller.
        ok = KLEvaluateExprNode(*m_root, context, result, message);
    } catch (const kl::Exception &e) {
        message = e.message();
        ok = false;
    }
    if (!ok) {
        result = TVariant();
        if (error)
            *error = QStringLiteral("Fehler im Ausdruck \"%1\": %2").arg(m_text, message);
    }
    return ok;
}

// Not empty only if the whole expression is one variable. As brackets leave no node, `(x)` counts
// too, while `x + 1` does not.
QString TKLExpression::VariableName() const
{
    return m_root->kind == Node::Variable ? m_root->first : QString();
}

// The pointers belong to this expression and are valid only as long as it exists.
QList<const TKLAggregate *> TKLExpression::Aggregates() const
{
    QList<const TKLAggregate *> list;
    for (const auto &a : m_aggregates)
        list << a.get();
    return list;
}

namespace {
// Walks the tree from the top down and keeps the first spelling of each reference. `SUM(<a>, B) +
// <A>` gives the variable a and the band B; the later A is dropped as a duplicate.
void collectReferences(const Node &n, QList<TKLExprReference> &refs)
{
    auto add = [&refs](TKLExprReference::Kind kind, const QString &first, const QString &second) {
        TKLExprReference r{kind, first, second};
        for (const auto &existing : refs)
            if (existing.kind == r.kind && existing.first.compare(r.first, Qt::CaseInsensitive) == 0
                && existing.second.compare(r.second, Qt::CaseInsensitive) == 0)
                return;
        refs << r;
    };
    switch (n.kind) {
    case Node::Field: add(TKLExprReference::Field, n.first, n.second); break;
    case Node::Variable: add(TKLExprReference::Variable, n.first, QString()); break;
    case Node::Property: add(TKLExprReference::Property, n.first, n.second); break;
    case Node::Call: add(TKLExprReference::Function, n.first, QString()); break;
    case Node::Aggregate:
        // The argument of an aggregate lives in its own expression and not among the children, so
        // the loop at the end would miss it. `COUNT(Band)` has none.
        if (n.argument)
            collectReferences(Node::rootOf(*n.argument), refs);
        if (!n.aggregate->bandName.isEmpty())
            add(TKLExprReference::Band, n.aggregate->bandName, QString());
        break;
    default: break;
    }
    for (const auto &c : n.children)
        collectReferences(*c, refs);
}
} // namespace

QList<TKLExprReference> TKLExpression::References() const
{
    QList<TKLExprReference> refs;
    collectReferences(*m_root, refs);
    return refs;
}

// ---- memo texts

QString KLReportQuotedText(const QString &value)
{
    // Doubling the quotes matches what the lexer undoes: it's becomes `'it''s'` and is read back
    // as the same value.
    QString quoted = value;
    quoted.replace(u'\'', QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// Cuts a text into plain parts and compiled expressions, in order. With delimiters "[,]" the text
// `Total: [<x>]!` gives plain "Total: ", the expression `<x>` and plain "!". Concatenated plain
// pieces and sources leave out the delimiters of expressions.
bool KLSplitReportText(const QString &text, const QString &delimiters, QList<TKLTextPart> &parts, QString *error)
{
    parts.clear();
    // Without a comma the same string opens and closes; with one, the part before the first comma
    // opens and the remainder closes.
    QString open = delimiters, close = delimiters;
    const qsizetype comma = delimiters.indexOf(u',');
    if (comma >= 0) {
        open = delimiters.left(comma);
        close = delimiters.mid(comma + 1);
    }
    // Skips empty pieces and appends to a preceding plain part, so two plain parts do not stand
    // side by side in the result.
    auto addPlain = [&parts](const QString &plain) {
        if (plain.isEmpty())
            return;
        if (!parts.isEmpty() && !parts.last().isExpression)
            parts.last().text += plain;
        else
            parts.append(TKLTextPart{false, plain, nullptr});
    };
    // An empty delimiter would be found at every position, so the text is then taken as plain as a
    // whole.
    if (open.isEmpty() || close.isEmpty()) {
        addPlain(text);
        return true;
    }
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype start = text.indexOf(open, i);
        if (start < 0) {
            addPlain(text.mid(i));
            break;
        }
        addPlain(text.mid(i, start - i));
        // The matching close: quotes hide delimiters, and with distinct open and
        // close delimiters brackets nest ("[Format('%d', [<n>])]").
        qsizetype j = start + open.size();
        int depth = 1;
        QChar quote;
        qsizetype end = -1;
        while (j < text.size()) {
            const QChar c = text[j];
            // Inside quotes only the same quote character counts. A doubled quote closes and
            // reopens at once, so `'it''s'` comes out right without special treatment. Quotes in
            // the plain text outside the delimiters have no effect.
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                ++j;
                continue;
            }
            if (c == u'\'' || c == u'"') {
                quote = c;
                ++j;
                continue;
            }
            // In the example above, the inner `[` raises depth to 2, the first `]` lowers it to 1
            // and the last one to 0. With equal delimiters nothing can nest: the next occurrence
            // is the close.
            if (open != close && text.mid(j, open.size()) == open) {
                ++depth;
                j += open.size();
                continue;
            }
            if (text.mid(j, close.size()) == close) {
                if (--depth == 0) {
                    end = j;
                    break;
                }
                j += close.size();
                continue;
            }
            ++j;
        }
        // A quote left open inside the expression also leads here, because it hides the closing
        // delimiter.
        if (end < 0) {
            // No closing delimiter: the rest is plain text.
            addPlain(text.mid(start));
            break;
        }
        const QString source = text.mid(start + open.size(), end - start - open.size());
        // An empty pair such as `[]` or `[ ]` stays in the text, delimiters included, instead of
        // failing as an empty expression.
        if (source.trimmed().isEmpty()) {
            addPlain(text.mid(start, end + close.size() - start));
        } else {
            QString message;
            // The source is passed untrimmed, so a position in the message counts from the first
            // character after the opening delimiter.
            std::shared_ptr<const TKLExpression> expression = TKLExpression::Compile(source, &message);
            if (!expression) {
                // One faulty expression fails the whole text; parts already collected are
                // discarded so that the caller does not get half a result.
                parts.clear();
                if (error)
                    *error = message;
                return false;
            }
            parts.append(TKLTextPart{true, source, expression});
        }
        i = end + close.size();
    }
    return true;
}

} // namespace kl::report
