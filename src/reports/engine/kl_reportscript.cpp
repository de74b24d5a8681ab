/*
 * Parses report scripts line by line into procedures of assignments, conditional assignments and
 * calls, with their expressions compiled in advance, and runs them against a report. Loading comes
 * first: it parses the text and gives the declared variables their initial values. A run then
 * lends the runner an expression context, and each statement hands its evaluated values back to
 * the runner, which sets a variable or property or makes the call. Since a call can lead to
 * another script procedure, runs nest, sharing the context, the variables and a depth counter. The
 * first failure ends the run, and its message gains the procedure and line at each level on the
 * way out.
 */
#include "kl_reportscript.h"

#include "kl_exceptions.h"
#include "kl_reportproperties.h"

#include <QRegularExpression>

namespace kl::report {

namespace {

const QRegularExpression &identifierPattern()
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re;
}

// A target: a variable or Object.Property (the property may be dotted: Font.Color).
const QRegularExpression &targetPattern()
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)*$"));
    return re;
}

bool isIdentifier(const QString &text)
{
    return identifierPattern().match(text).hasMatch();
}

// Wider than the identifier pattern, which is ASCII only: any Unicode letter or digit counts, so a
// keyword followed by "ä" is not taken for the keyword.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Calls f for every position outside quotes ('text' with doubled quotes and
// "field" names) with the bracket depth there; f returns true to stop.
template <class F> int scanOutsideQuotes(const QString &text, F f)
{
    bool inSingle = false, inDouble = false;
    int depth = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inSingle) {
            if (c == u'\'')
                inSingle = false;   // a doubled quote reopens at once
            continue;
        }
        if (inDouble) {
            if (c == u'"')
                inDouble = false;
            continue;
        }
        if (c == u'\'') {
            inSingle = true;
            continue;
        }
        if (c == u'"') {
            inDouble = true;
            continue;
        }
        // f sees a bracket before it is counted. In "f(a,b)" the "(" is reported with depth 0, the
        // comma and the ")" with depth 1. Quote characters never reach f.
        if (f(i, depth))
            return i;
        if (c == u'(' || c == u'[')
            ++depth;
        else if (c == u')' || c == u']')
            --depth;
    }
    // Also the result when a quote is left open, as everything behind it then counts as quoted.
    return -1;
}

// Cuts at the first "//" outside quotes, so the text 'a//b' keeps its slashes.
QString withoutComment(const QString &line)
{
    const int at = scanOutsideQuotes(line, [&line](int i, int) {
        return line.at(i) == u'/' && i + 1 < line.size() && line.at(i + 1) == u'/';
    });
    return at < 0 ? line : line.left(at);
}

// The position of a whole word outside quotes and brackets, or -1.
int findWord(const QString &text, const QString &word)
{
    return scanOutsideQuotes(text, [&](int i, int depth) {
        if (depth != 0 || text.mid(i, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        // Both neighbours must be no word characters: "Authenticate" contains "then" but is not a
        // match.
        const bool startOk = i == 0 || !isWordChar(text.at(i - 1));
        const int end = i + int(word.size());
        return startOk && (end >= text.size() || !isWordChar(text.at(end)));
    });
}

// Gives the position of the colon, so the value starts two characters further on. Brackets do not
// matter here, quotes do: ":=" within a text is not an assignment.
int findAssign(const QString &text)
{
    return scanOutsideQuotes(text, [&text](int i, int) {
        return text.at(i) == u':' && i + 1 < text.size() && text.at(i + 1) == u'=';
    });
}

// Splits at commas outside quotes and brackets: "1, Max(2, 3), 'a,b'" gives "1", "Max(2, 3)" and
// "'a,b'". Empty parts are kept and later refused by Compile. An empty text gives one empty part,
// so the caller has to deal with "no arguments" first.
QStringList splitArguments(const QString &text)
{
    QStringList parts;
    int start = 0;
    scanOutsideQuotes(text, [&](int i, int depth) {
        if (depth == 0 && text.at(i) == u',') {
            parts.append(text.mid(start, i - start).trimmed());
            start = i + 1;
        }
        // Never stops the scan, since every comma up to the end is wanted.
        return false;
    });
    parts.append(text.mid(start).trimmed());
    return parts;
}

// The word must end there: "variable := 1" does not start with "var", but "if(" does start with
// "if".
bool startsWithWord(const QString &text, const QString &word)
{
    return text.startsWith(word, Qt::CaseInsensitive) && (text.size() == word.size() || !isWordChar(text.at(word.size())));
}

// Each line is parsed on its own, so a statement cannot run over two lines. The only state carried
// from line to line is the procedure that is open.
class Parser {
public:
    Parser(TKLScript &script, QString *error) : m_script(script), m_error(error) {}

    bool Run(const QString &text)
    {
        const QStringList lines = text.split(u'\n');
        for (int n = 0; n < lines.size(); ++n) {
            // Counts blank and comment lines too, so the number in a message matches the script as
            // written.
            m_line = n + 1;
            // The comment has to go first, or the semicolon before it would not be at the end: "x
            // := 1; // note" becomes "x := 1". Trimming also drops the "\r" of scripts with "\r\n"
            // line ends.
            QString line = withoutComment(lines.at(n)).trimmed();
            while (line.endsWith(u';'))
                line.chop(1);
            line = line.trimmed();
            if (line.isEmpty())
                continue;
            if (!ParseLine(line))
                return false;
        }
        // The text ended inside a procedure; the message names the last line.
        if (m_current)
            return Fail(QStringLiteral("Der Prozedur \"%1\" fehlt das \"end\"").arg(m_current->name));
        return true;
    }

private:
    // Always returns false, so that callers can write "return Fail(...)". The message is dropped
    // when no error string was given.
    bool Fail(const QString &what)
    {
        // The free text is filled in last, so a "%1" quoted from the script is not taken for a
        // placeholder.
        if (m_error)
            *m_error = QStringLiteral("Zeile %1: %2").arg(m_line).arg(what);
        return false;
    }

    bool ParseLine(const QString &line)
    {
        if (startsWithWord(line, QStringLiteral("var")))
            return m_current ? Fail(QStringLiteral("Variablen werden außerhalb der Prozeduren vereinbart"))
                             : ParseVar(line.mid(3).trimmed());
        if (startsWithWord(line, QStringLiteral("procedure")))
            return ParseProcedure(line.mid(9).trimmed());
        // "begin" opens a procedure's body or the empty main block; "end." ends that block.
        if (line.compare(QLatin1String("begin"), Qt::CaseInsensitive) == 0
            || line.compare(QLatin1String("end."), Qt::CaseInsensitive) == 0)
            return true;
        // Only a line that is exactly "end" closes the procedure (a trailing semicolon is already
        // gone). "begin" and "end." were passed over above without changing m_current.
        if (line.compare(QLatin1String("end"), Qt::CaseInsensitive) == 0) {
            if (!m_current)
                return Fail(QStringLiteral("\"end\" ohne \"procedure\""));
            m_current = nullptr;
            return true;
        }
        if (!m_current)
            return Fail(QStringLiteral("Anweisung außerhalb einer Prozedur: %1").arg(line));
        TKLScriptStatement statement;
        // Kept for the run, where a failing statement reports the line it came from.
        statement.line = m_line;
        if (!ParseStatement(line, statement))
            return false;
        m_current->statements.append(statement);
        return true;
    }

    // Takes one variable per line, with an optional initial value: "Total: Currency = 1.50" gives
    // the name, the type and the literal "1.50".
    bool ParseVar(const QString &text)
    {
        static const QRegularExpression re(
            QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s*:\\s*([A-Za-z]+)\\s*(?:=\\s*(.*))?$"));
        const QRegularExpressionMatch m = re.match(text);
        if (!m.hasMatch())
            return Fail(QStringLiteral("Ungültige Vereinbarung \"var %1\"").arg(text));
        TKLScriptVariable variable;
        variable.name = m.captured(1);
        for (const TKLScriptVariable &v : m_script.variables)
            if (KLReportSameName(v.name, variable.name))
                return Fail(QStringLiteral("Die Variable \"%1\" ist schon vereinbart").arg(variable.name));
        static const QStringList types{"Boolean", "Integer", "Currency", "String"};
        // Stores the spelling of the list, not that of the script, because ParseLiteral and the
        // runner's Assign compare the type name exactly.
        for (const QString &t : types)
            if (KLReportSameName(t, m.captured(2)))
                variable.type = t;
        if (variable.type.isEmpty())
            return Fail(QStringLiteral("Unbekannter Typ \"%1\"").arg(m.captured(2)));
        const QString literal = m.captured(3).trimmed();
        if (!ParseLiteral(variable.type, literal, variable.initial))
            return Fail(QStringLiteral("Der Anfangswert \"%1\" passt nicht zum Typ %2").arg(literal, variable.type));
        m_script.variables.append(variable);
        return true;
    }

    // A missing literal gives the type's zero value: false, 0 or an empty text. The result may be
    // set even when the literal is refused, so value counts only when this returns true.
    static bool ParseLiteral(const QString &type, const QString &literal, TVariant &value)
    {
        bool ok = true;
        if (type == QLatin1String("Boolean")) {
            if (literal.isEmpty() || literal.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                value = TVariant(false);
            else if (literal.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                value = TVariant(true);
            else
                ok = false;
        } else if (type == QLatin1String("Integer")) {
            value = TVariant(literal.isEmpty() ? 0 : literal.toInt(&ok));
        } else if (type == QLatin1String("Currency")) {
            // Script literals write the decimal point, whatever the user's settings.
            const double amount = literal.isEmpty() ? 0 : literal.toDouble(&ok);
            value = TVariant::fromCurrency(amount);
        } else {
            // A text needs its quotes, and a quote inside it must be doubled: 'it''s' gives it's.
            // Without a literal there is no match, and the empty capture gives the empty text.
            static const QRegularExpression re(QStringLiteral("^'((?:[^']|'')*)'$"));
            const QRegularExpressionMatch m = re.match(literal);
            ok = literal.isEmpty() || m.hasMatch();
            value = TVariant(m.captured(1).replace(QStringLiteral("''"), QStringLiteral("'")));
        }
        return ok;
    }

    bool ParseProcedure(QString head)
    {
        // Procedures do not nest: a new head before the "end" of the previous one is reported
        // against the open procedure.
        if (m_current)
            return Fail(QStringLiteral("Der Prozedur \"%1\" fehlt das \"end\"").arg(m_current->name));
        // A parameter list ("(Sender: TObject)") is allowed and carries nothing.
        if (const int paren = head.indexOf(u'('); paren >= 0) {
            if (!head.endsWith(u')'))
                return Fail(QStringLiteral("Ungültiger Prozedurkopf \"%1\"").arg(head));
            head = head.left(paren).trimmed();
        }
        if (!isIdentifier(head))
            return Fail(QStringLiteral("Ungültiger Prozedurname \"%1\"").arg(head));
        // Names have to be unique because Find returns the first match; a second procedure of the
        // same name could never be called.
        if (m_script.Find(head))
            return Fail(QStringLiteral("Die Prozedur \"%1\" gibt es schon").arg(head));
        m_script.procedures.append(TKLScriptProcedure{head, {}});
        // Points into the list, which a further append could move. That cannot hurt, since
        // procedures are appended only here and only while none is open.
        m_current = &m_script.procedures.last();
        return true;
    }

    // Sets expression only on success. The shared pointer matters because statements are copied
    // into the procedure: the copies share one compiled expression.
    bool Compile(const QString &text, std::shared_ptr<const TKLExpression> &expression)
    {
        if (text.isEmpty())
            return Fail(QStringLiteral("Ausdruck fehlt"));
        QString why;
        std::unique_ptr<TKLExpression> compiled = TKLExpression::Compile(text, &why);
        if (!compiled)
            return Fail(QStringLiteral("Ausdruck \"%1\": %2").arg(text, why));
        expression = std::move(compiled);
        return true;
    }

    // Splits at the first ":=": "Memo1.Font.Color := 255" gives the target "Memo1.Font.Color" and
    // the value "255". Whether the target exists shows only at run time. The kind is left to the
    // caller, as both forms of assignment come through here.
    bool ParseAssign(const QString &text, TKLScriptStatement &statement)
    {
        const int at = findAssign(text);
        if (at < 0)
            return Fail(QStringLiteral("Zuweisung \":=\" erwartet: %1").arg(text));
        statement.target = text.left(at).trimmed();
        if (!targetPattern().match(statement.target).hasMatch())
            return Fail(QStringLiteral("Ungültiges Ziel \"%1\"").arg(statement.target));
        return Compile(text.mid(at + 2).trimmed(), statement.value);
    }

    bool ParseStatement(const QString &line, TKLScriptStatement &statement)
    {
        // Must be tested before the plain assignment, since an "if" line contains ":=" as well.
        // "if Total > 100 then Memo1.Visible := False" splits into the condition "Total > 100" and
        // the assignment behind "then"; a "then" in quotes or brackets does not split.
        if (startsWithWord(line, QStringLiteral("if"))) {
            statement.kind = TKLScriptStatement::IfAssign;
            const QString rest = line.mid(2);
            const int then = findWord(rest, QStringLiteral("then"));
            if (then < 0)
                return Fail(QStringLiteral("\"then\" fehlt: %1").arg(line));
            const QString action = rest.mid(then + 4).trimmed();
            if (findAssign(action) < 0)
                return Fail(QStringLiteral("Nach \"then\" steht eine Zuweisung: %1").arg(line));
            return Compile(rest.left(then).trimmed(), statement.condition) && ParseAssign(action, statement);
        }
        // Refused by name, as these lines would otherwise be read as assignments or calls and give
        // a misleading message. The words are thereby reserved: "case := 1" is an error too.
        for (const char *word : {"while", "for", "repeat", "else", "case", "with"})
            if (startsWithWord(line, QString::fromLatin1(word)))
                return Fail(QStringLiteral("\"%1\" gibt es in Berichtsskripten nicht").arg(QString::fromLatin1(word)));
        if (findAssign(line) >= 0) {
            statement.kind = TKLScriptStatement::Assign;
            return ParseAssign(line, statement);
        }
        statement.kind = TKLScriptStatement::Call;
        QString name = line;
        QString args;
        // The arguments lie between the first "(" and the ")" that must end the line: "Show(1, 2)"
        // has 10 characters with the bracket at 4, so 10 - 4 - 2 = 4 characters, "1, 2", remain. A
        // name without brackets is a call without arguments.
        if (const int paren = line.indexOf(u'('); paren >= 0) {
            if (!line.endsWith(u')'))
                return Fail(QStringLiteral("Ungültiger Aufruf: %1").arg(line));
            name = line.left(paren).trimmed();
            args = line.mid(paren + 1, line.size() - paren - 2).trimmed();
        }
        if (!isIdentifier(name))
            return Fail(QStringLiteral("Unbekannte Anweisung: %1").arg(line));
        statement.callName = name;
        // "Show()" skips the split, whose single empty part Compile would refuse.
        if (!args.isEmpty())
            for (const QString &arg : splitArguments(args)) {
                std::shared_ptr<const TKLExpression> expression;
                if (!Compile(arg, expression))
                    return false;
                statement.arguments.append(expression);
            }
        return true;
    }

    TKLScript &m_script;
    QString *m_error;
    TKLScriptProcedure *m_current = nullptr;
    int m_line = 0;
};

} // namespace

// Clears script before parsing and again after a failure, so a caller gets either the whole script
// or an empty one, never the lines before the error.
bool TKLScript::Parse(const QString &text, TKLScript &script, QString *error)
{
    script = TKLScript();
    Parser parser(script, error);
    if (parser.Run(text))
        return true;
    script = TKLScript();
    return false;
}

// The pointer leads into procedures and holds only as long as that list is unchanged. Null means
// there is no such procedure.
const TKLScriptProcedure *TKLScript::Find(const QString &name) const
{
    for (const TKLScriptProcedure &p : procedures)
        if (KLReportSameName(p.name, name))
            return &p;
    return nullptr;
}

// Runs the statements in order and stops at the first failure. What earlier statements have
// assigned or called stays done; nothing is rolled back.
bool KLRunScriptProcedure(const TKLScriptProcedure &procedure, TKLExprContext &context, TKLScriptTarget &target,
                          QString *error)
{
    QString why;
    for (const TKLScriptStatement &s : procedure.statements) {
        bool ok = true;
        try {
            switch (s.kind) {
            case TKLScriptStatement::IfAssign: {
                TVariant condition;
                ok = s.condition->Evaluate(context, condition, &why);
                // Two ways out share this break: a failed evaluation leaves ok false and is
                // reported below, while a false condition leaves ok true and the run goes on with
                // the next statement.
                if (!ok || !condition.toBool())
                    break;
                // A true condition continues as a plain assignment, as both kinds fill target and
                // value alike.
                [[fallthrough]];
            }
            case TKLScriptStatement::Assign: {
                TVariant value;
                ok = s.value->Evaluate(context, value, &why) && target.Assign(s.target, value, &why);
                break;
            }
            case TKLScriptStatement::Call: {
                QList<TVariant> arguments;
                // Evaluates from left to right, all before the call. The break leaves only this
                // loop; ok then keeps the call from being made with an incomplete list.
                for (const auto &expression : s.arguments) {
                    TVariant value;
                    ok = expression->Evaluate(context, value, &why);
                    if (!ok)
                        break;
                    arguments.append(value);
                }
                ok = ok && target.Call(s.callName, arguments, &why);
                break;
            }
            }
        } catch (const Exception &e) {
            // A conversion that throws, such as toBool on an unsuitable value, is reported like
            // any other failure, with its procedure and line.
            ok = false;
            why = e.message();
        }
        if (!ok) {
            // When procedures call each other the messages nest, outermost first: Prozedur "A",
            // Zeile 3: Prozedur "B", Zeile 9: and then the cause.
            if (error)
                *error = QStringLiteral("Prozedur \"%1\", Zeile %2: %3").arg(procedure.name).arg(s.line).arg(why);
            return false;
        }
    }
    return true;
}

} // namespace kl::report

namespace kl::report {

namespace {

// Procedures calling each other stop here rather than run the stack dry.
inline constexpr int KLScriptMaxDepth = 32;

} // namespace

TKLReportScriptRunner::TKLReportScriptRunner(TKLReport &report) : m_report(report) {}

// Loading again resets every variable to its initial value. After a failure both script and
// variables are empty, while registered handlers stay in place.
bool TKLReportScriptRunner::Load(QString *error)
{
    m_variables.clear();
    if (!TKLScript::Parse(m_report.script, m_script, error))
        return false;
    for (const TKLScriptVariable &v : m_script.variables)
        m_variables.insert({v.name}, v.initial);
    return true;
}

void TKLReportScriptRunner::RegisterHandler(const QString &name, THandler handler)
{
    // The recent list holds pointers to the handlers stored in m_handlers. The insert below may
    // move or replace them, so the list has to be emptied first.
    m_recentHandlers.clear();
    m_handlers.insert({name}, std::move(handler));
}

// Covers script procedures and registered handlers. Global functions are not asked, so a name can
// give false here and still be run by Call.
bool TKLReportScriptRunner::HasProcedure(const QString &name) const
{
    return m_script.Find(name) || m_handlers.contains({name});
}

// The context is borrowed for this run only. The previous one is put back afterwards, so a handler
// may start another procedure in the middle of a run and the outer one continues with its own
// context.
bool TKLReportScriptRunner::RunProcedure(const QString &name, TKLExprContext &context, QString *error)
{
    TKLExprContext *saved = m_context;
    m_context = &context;
    const bool ok = Call(name, {}, error);
    m_context = saved;
    return ok;
}

// Leaves value untouched when no variable has the name.
bool TKLReportScriptRunner::VariableValue(const QString &name, TVariant &value) const
{
    const auto it = m_variables.constFind({name});
    if (it == m_variables.cend())
        return false;
    value = *it;
    return true;
}

bool TKLReportScriptRunner::Assign(const QString &target, const TVariant &value, QString *error)
{
    // The first dot decides: "Total" is a variable, and "Memo1.Font.Color" is the thing "Memo1"
    // with the property "Font.Color".
    const int dot = target.indexOf(u'.');
    if (dot < 0) {
        const TKLReportNameKey key{target};
        const TKLScriptVariable *declared = nullptr;
        for (const TKLScriptVariable &v : m_script.variables)
            if (KLReportSameName(v.name, target))
                declared = &v;
        // Assigning does not create variables; the name must have been declared with "var".
        if (!declared) {
            if (error)
                *error = QStringLiteral("Unbekannte Variable \"%1\"").arg(target);
            return false;
        }
        // The value is converted to the declared type, so a variable keeps its type whatever is
        // assigned. A conversion that throws is reported, and the run stops there.
        try {
            if (declared->type == QLatin1String("Boolean"))
                m_variables[key] = TVariant(value.toBool());
            else if (declared->type == QLatin1String("Integer"))
                m_variables[key] = TVariant(value.toInt());
            else if (declared->type == QLatin1String("Currency"))
                m_variables[key] = TVariant::fromCurrencyInt(value.toCurrency());
            else
                m_variables[key] = TVariant(value.toString());
        } catch (const Exception &) {
            if (error)
                *error = QStringLiteral("Der Wert \"%1\" passt nicht zur Variablen \"%2\" (%3)")
                             .arg(value.toString(), target, declared->type);
            return false;
        }
        return true;
    }
    const QString thing = target.left(dot);
    const QString property = target.mid(dot + 1);
    // Objects are searched first, then bands, then pages. If names coincide, the first one found
    // takes the property.
    if (TKLReportObject *o = m_report.FindObject(thing))
        return KLReportSetProperty(*o, property, value, error);
    if (TKLBand *b = m_report.FindBand(thing))
        return KLReportSetBandProperty(*b, property, value, error);
    if (TKLPage *p = m_report.FindPage(thing))
        return KLReportSetPageProperty(*p, property, value, error);
    if (error)
        *error = QStringLiteral("Unbekanntes Objekt \"%1\"").arg(thing);
    return false;
}

// Looks for the name among script procedures, then registered handlers, then global functions. A
// script procedure therefore hides a handler or function of the same name.
bool TKLReportScriptRunner::Call(const QString &name, const QList<TVariant> &arguments, QString *error)
{
    if (const TKLScriptProcedure *procedure = m_script.Find(name)) {
        // The context is null unless RunProcedure is active, and script expressions need one. The
        // depth counts the procedures still running, through handlers as well: with the limit at
        // 32, the 33rd nested call is refused.
        if (!m_context || m_depth >= KLScriptMaxDepth) {
            if (error)
                *error = m_context ? QStringLiteral("Die Prozedur \"%1\" ruft sich endlos auf").arg(name)
                                   : QStringLiteral("Die Prozedur \"%1\" läuft ohne Bericht").arg(name);
            return false;
        }
        ++m_depth;
        // The arguments are not passed on, as script procedures have no parameters.
        const bool ok = KLRunScriptProcedure(*procedure, *m_context, *this, error);
        --m_depth;
        return ok;
    }
    // A short list of handlers already found, compared by the name as written. A hit saves
    // building the key and searching m_handlers; another spelling simply takes the search below.
    for (const TRecentHandler &recent : m_recentHandlers)
        if (recent.name == name)
            return (*recent.handler)(arguments, error);
    if (const auto it = m_handlers.constFind({name}); it != m_handlers.cend()) {
        // Holds at most eight entries. The one added first makes room, however often it was used.
        if (m_recentHandlers.size() >= 8)
            m_recentHandlers.erase(m_recentHandlers.begin());
        m_recentHandlers.push_back({name, &*it});
        return (*it)(arguments, error);
    }
    if (const TKLFunctionRegistry::Entry *f = TKLFunctionRegistry::Global().Find(name)) {
        // A negative maxArgs means no upper limit. The count is checked here because the function
        // is called directly with the list.
        if (arguments.size() < f->minArgs || (f->maxArgs >= 0 && arguments.size() > f->maxArgs)) {
            if (error)
                *error = QStringLiteral("Falsche Zahl von Argumenten für \"%1\"").arg(f->Signature());
            return false;
        }
        // As a statement, a function runs for its effect alone; its result is dropped.
        TVariant ignored;
        return f->function(arguments, ignored, error);
    }
    if (error)
        *error = QStringLiteral("Unbekannte Prozedur \"%1\"").arg(name);
    return false;
}

} // namespace kl::report
