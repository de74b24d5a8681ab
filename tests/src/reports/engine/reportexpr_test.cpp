// The expression language of reports: fields, variables, properties,
// literals, operators, built-in functions, memo texts split at their
// delimiters, and values shown with the German settings.
#include "kl_reportexpr.h"

#include "kl_clock.h"
#include "kl_sysutils.h"

#include <gtest/gtest.h>

#include <QMap>

using namespace kl;
using namespace kl::report;

namespace {

// A small context: one row of data sets, report variables (Text variables as
// stored, Expression variables compiled), object properties and aggregate totals.
class TestContext : public TKLExprContext {
public:
    QMap<QString, TVariant> fields;      // "ds.field" in lower case
    QMap<QString, TVariant> variables;   // lower case
    // Each text is compiled again on every read and evaluated against this same context. An entry
    // must therefore not name itself, directly or through another entry, or the reads would
    // recurse without end.
    QMap<QString, QString> expressionVariables;
    QMap<QString, TVariant> properties;  // "object.property" in lower case
    // Keyed by TKLAggregate::id. The ids come from a compiled expression, so a test compiles first
    // and fills in its totals afterwards.
    QMap<int, TVariant> aggregates;
    int fieldReads = 0;

    // Lower-cases the joined key just as FieldValue does, so a field is found however the
    // expression spells it. A second call for the same field replaces its value, which lets a test
    // move on to another row.
    void setField(const QString &ds, const QString &field, const TVariant &v)
    {
        fields[(ds + u'.' + field).toLower()] = v;
    }

    // On a miss the error keeps the spelling the expression used, not the lower-case key, and
    // value stays untouched. error must point to a string in that case.
    bool FieldValue(const QString &dataSet, const QString &field, TVariant &value, QString *error) override
    {
        ++fieldReads;
        const auto it = fields.constFind((dataSet + u'.' + field).toLower());
        if (it == fields.constEnd()) {
            *error = QStringLiteral("Feld \"%1\" fehlt im Datensatz \"%2\"").arg(field, dataSet);
            return false;
        }
        value = *it;
        return true;
    }
    bool VariableValue(const QString &name, TVariant &value, QString *error) override
    {
        // Stored values are looked up first, so a name present in both maps gives the stored one
        // and its expression is not compiled.
        if (const auto it = variables.constFind(name.toLower()); it != variables.constEnd()) {
            value = *it;
            return true;
        }
        if (const auto it = expressionVariables.constFind(name.toLower()); it != expressionVariables.constEnd()) {
            // When Compile returns null, its own message is already in error and goes on to the
            // caller. For "total" the text "1+2" is compiled and evaluated, and value becomes 3.
            const auto expression = TKLExpression::Compile(*it, error);
            return expression && expression->Evaluate(*this, value, error);
        }
        *error = QStringLiteral("Variable \"%1\" fehlt").arg(name);
        return false;
    }
    bool PropertyValue(const QString &object, const QString &property, TVariant &value, QString *error) override
    {
        // The key joins both names with a dot again, so it doesn't matter where a longer path is
        // divided: memPrice.Font.Color ends up as "memprice.font.color" either way.
        const auto it = properties.constFind((object + u'.' + property).toLower());
        if (it == properties.constEnd()) {
            *error = QStringLiteral("Eigenschaft \"%1.%2\" fehlt").arg(object, property);
            return false;
        }
        value = *it;
        return true;
    }
    bool AggregateValue(const TKLAggregate &aggregate, TVariant &value, QString *error) override
    {
        // Nothing is summed here. The context only hands back the total a test has stored under
        // the id, so that total need not match any rows.
        const auto it = aggregates.constFind(aggregate.id);
        if (it == aggregates.constEnd()) {
            *error = QStringLiteral("keine Summe");
            return false;
        }
        value = *it;
        return true;
    }
};

// The text a memo shows for its text: plain parts and evaluated expressions.
QString memoText(const QString &text, TestContext &context, QString *error = nullptr)
{
    // The two steps are chained with ||, so evaluation runs only when splitting has succeeded. A
    // failure returns a null QString, which compares equal to an empty text; callers have to look
    // at error to tell a failure from a memo that shows nothing.
    QList<TKLTextPart> parts;
    QString shown;
    if (!KLSplitReportText(text, QStringLiteral("[,]"), parts, error)
        || !KLEvaluateReportText(parts, context, shown, {}, false, error))
        return QString();
    return shown;
}

// The two kinds of failure are reported differently. A text that doesn't compile fails the running
// test at once, while a failed evaluation only fills error, so a caller that cares must pass one
// and check it.
TVariant evaluate(const QString &text, TestContext &context, QString *error = nullptr)
{
    QString message;
    const auto expression = TKLExpression::Compile(text, &message);
    if (!expression) {
        if (error)
            *error = message;
        // ADD_FAILURE doesn't end the test, so a loop over many cases goes on with the next one
        // after this return.
        ADD_FAILURE() << text.toStdString() << ": " << message.toStdString();
        return {};
    }
    TVariant value;
    if (!expression->Evaluate(context, value, &message) && error)
        *error = message;
    return value;
}

// GoogleTest builds a new fixture for each test, so values a test changes in ctx don't reach the
// next one. The function registry is global and is not reset here.
class ReportExpr : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 14.03.2024 10:30 local time
        m_clock = std::make_unique<ScopedClock>(std::make_shared<FixedClock>(
            QDateTime(QDate(2024, 3, 14), QTime(10, 30), QTimeZone(QByteArrayLiteral("Europe/Berlin")))));
        // The fields and variables below are the row the cases refer to. Their kinds matter as
        // much as their values: a currency, an integer, an empty value and texts take different
        // paths through operators and formats.
        ctx.setField(QStringLiteral("sqlquery"), QStringLiteral("active"), TVariant(true));
        ctx.setField(QStringLiteral("sqlquery"), QStringLiteral("client"), TVariant("Müller"));
        // Currency counts in ten-thousandths, so 1234.5 is held as 12345000. The expected values
        // built with fromCurrencyInt use that scale.
        ctx.setField(QStringLiteral("sqlquery"), QStringLiteral("price"), TVariant::fromCurrency(1234.5));
        ctx.setField(QStringLiteral("sqlquery"), QStringLiteral("qty"), TVariant(3));
        // An empty value, not an empty text. The cases expect it to show as nothing, to equal both
        // nil and '', and to make a sum empty.
        ctx.setField(QStringLiteral("sqlquery"), QStringLiteral("note"), TVariant());
        // A name with a space can be reached only in its quoted form, <sqlquery."first name">.
        ctx.setField(QStringLiteral("sqlquery"), QStringLiteral("first name"), TVariant("Anna"));
        ctx.variables[QStringLiteral("company")] = TVariant("O'Neil & Co");
        // The key is lower case beyond ASCII too, so that [Währung] and [<währung>] both find it.
        ctx.variables[QStringLiteral("währung")] = TVariant("EUR");
        // Today() is read here, so the fixed clock has to be in place before this line; otherwise
        // the variable would hold the real date and each case expecting 14.03.2024 would fail.
        ctx.variables[QStringLiteral("date")] = TVariant::fromDateTime(Today());
        ctx.variables[QStringLiteral("page#")] = TVariant(2);
        ctx.variables[QStringLiteral("totalpages#")] = TVariant(3);
        // An expression variable: reading Total goes through compiling and evaluating "1+2" and
        // gives 3.
        ctx.expressionVariables[QStringLiteral("total")] = QStringLiteral("1+2");
        ctx.properties[QStringLiteral("engine.finalpass")] = TVariant(false);
        ctx.properties[QStringLiteral("page1.paperwidth")] = TVariant(210.0);
        ctx.properties[QStringLiteral("memprice.font.color")] = TVariant(255);
    }

    TestContext ctx;
    // Kept for the whole test, because Now and Time() are read when an expression is evaluated,
    // long after SetUp has returned.
    std::unique_ptr<ScopedClock> m_clock;
};

// Runs the whole path of a memo: split at the brackets, compile, evaluate against the row, then
// show the value as text with a decimal comma.
TEST_F(ReportExpr, MemoTextsShowTheirExpressionsWithGermanSettings)
{
    struct Case {
        const char *text;
        const char *shown;
    };
    // Some results follow from small rules. '%5.1f' of 2.25 rounds to 2,3 and pads to five
    // characters, hence the extra spaces after "Preis:". The span from 8:00 to 17:30 is 9.5 / 24
    // of a day, and times 1440 that is 570 minutes. A bracket within quotes doesn't end an
    // expression, so ['a]b' + '[c]'] is one expression. An opening bracket without an end, and an
    // empty pair, stay in the text as they are.
    const Case cases[] = {
        {"[iif(<sqlquery.\"active\">,'J','N')]", "J"},
        {"[iif(not <sqlquery.\"active\">,'J','N')]", "N"},
        {"Firma: [Company]", "Firma: O'Neil & Co"},
        {"[<Company>]", "O'Neil & Co"},
        {"['O''Neil']", "O'Neil"},
        {"[Format('%2.2f', [<sqlquery.\"price\">])]", "1234,50"},
        {"[Format('%2.2n', [<sqlquery.\"price\">])]", "1.234,50"},
        {"[Format('%d Stück', [<sqlquery.\"qty\">])]", "3 Stück"},
        {"[Format('%s: %5.1f', ['Preis', 2.25])]", "Preis:   2,3"},
        {"[Date]", "14.03.2024"},
        {"[Date()] [Time()]", "14.03.2024 10:30:00"},
        {"Seite [Page#] / [TotalPages#]", "Seite 2 / 3"},
        {"[Total]", "3"},
        {"[<sqlquery.\"price\"> * <sqlquery.\"qty\">]", "3703,5"},
        {"[<sqlquery.\"first name\">] [<sqlquery.\"client\">]", "Anna Müller"},
        {"[<währung>] [Währung]", "EUR EUR"},
        {"[FormatDateTime('dd.mm.yyyy hh:nn', Now)]", "14.03.2024 10:30"},
        {"[FormatDateTime('hh:nn', EncodeTime(8, 5, 0, 0))]", "08:05"},
        {"[Round((EncodeTime(17, 30, 0, 0) - EncodeTime(8, 0, 0, 0)) * 1440)]", "570"},
        {"[Copy(<sqlquery.\"client\">, 2, 3)] [Length('abc')] [UpperCase('müller')]", "üll 3 MÜLLER"},
        {"[Page1.PaperWidth] mm", "210 mm"},
        {"[iif(Engine.FinalPass, 'zweiter', 'erster')] Durchlauf", "erster Durchlauf"},
        {"Preis [<sqlquery.\"note\">]", "Preis "},
        {"['a]b' + '[c]']", "a]b[c]"},
        {"Text ohne Ausdruck", "Text ohne Ausdruck"},
        {"[sqlquery.\"client\"]", "Müller"},
        {"[iif(<sqlquery.\"note\"> = '', <sqlquery.\"client\">, <sqlquery.\"note\">)]", "Müller"},
        {"offen [ohne Ende", "offen [ohne Ende"},
        {"leer []", "leer []"},
    };
    // error is new for each case, so a message can't carry over. It is checked apart from the text
    // because a failure and an empty memo give equal strings.
    for (const Case &c : cases) {
        QString error;
        EXPECT_EQ(memoText(QString::fromUtf8(c.text), ctx, &error), QString::fromUtf8(c.shown))
            << c.text << " " << error.toStdString();
        EXPECT_TRUE(error.isEmpty()) << c.text << " " << error.toStdString();
    }
}

// The expected values also fix the kind of the result: whole numbers stay whole, and decimals with
// few places are reckoned as exact ten-thousandths.
TEST_F(ReportExpr, OperatorsFollowTheirPrecedenceAndKeepWholeNumbersAndMoneyExact)
{
    struct Case {
        const char *expression;
        TVariant value;
    };
    // Decimal literals count in ten-thousandths: 0.1 + 0.2 is 1000 + 2000 = 3000, so it equals 0.3
    // exactly, and 10.00 / 3 is cut to 33333. Dividing two whole numbers gives a floating-point
    // 3.5 instead. div drops the fraction towards zero, so -7 div 2 is -3. Round takes halves to
    // the even neighbour: 2 + 4 = 6, where rounding halves up would give 7. 'and' between integers
    // works on bits, 110 and 011 giving 010. A sum beyond 32 bits widens to 64.
    const Case cases[] = {
        {"1 + 2 * 3", TVariant(7)},
        {"(1 + 2) * 3", TVariant(9)},
        {"7 div 2", TVariant(3)},
        {"7 mod 2", TVariant(1)},
        {"-7 div 2", TVariant(-3)},
        {"7 / 2", TVariant(3.5)},
        {"0.1 + 0.2 = 0.3", TVariant(true)},
        {"0.1 + 0.2", TVariant::fromCurrencyInt(3000)},
        {"1.5 * 3", TVariant::fromCurrencyInt(45000)},
        {"10.00 / 3", TVariant::fromCurrencyInt(33333)},
        {"2147483647 + 1", TVariant::fromInt64(2147483648LL)},
        {"'a' + 'b'", TVariant("ab")},
        {"'Seite ' + 2", TVariant("Seite 2")},
        {"'Betrag ' + 1.5", TVariant("Betrag 1,5")},
        {"1 = 1 and 2 = 2", TVariant(true)},
        {"1 = 2 or 2 = 2", TVariant(true)},
        {"not 1 = 2", TVariant(true)},
        {"true xor true", TVariant(false)},
        {"6 and 3", TVariant(2)},
        {"'abc' < 'abd'", TVariant(true)},
        {"'Abc' = 'abc'", TVariant(false)},
        {"2 < 10", TVariant(true)},
        {"'10' > 9", TVariant(true)},
        {"1.5 = 1.5000", TVariant(true)},
        {"3 = 3.0", TVariant(true)},
        {"<sqlquery.\"price\"> > 1000", TVariant(true)},
        {"<sqlquery.\"note\"> = nil", TVariant(true)},
        {"<sqlquery.\"note\"> = ''", TVariant(true)},
        {"<sqlquery.\"note\"> + 1", TVariant()},
        {"nil", TVariant()},
        {"-<sqlquery.\"price\">", TVariant::fromCurrencyInt(-12345000)},
        {"StrToDate('15.03.2024') - StrToDate('14.03.2024')", TVariant(1.0)},
        {"StrToDate('14.03.2024') < Date", TVariant(false)},
        {"StrToDate('13.03.2024') < Date", TVariant(true)},
        {"$FF", TVariant(255)},
        {"'a' + #13#10 + 'b'", TVariant("a\r\nb")},
        {"Round(2.5) + Round(3.5)", TVariant(6)},
        {"StrToInt('42') + 1", TVariant(43)},
        {"IntToStr(7) + 'x'", TVariant("7x")},
        {"FormatFloat('#,##0.00', 1234.5)", TVariant("1.234,50")},
        {"Pos('ll', 'Müller')", TVariant(3)},
        {"Trim('  x ')", TVariant("x")},
        {"iif(1 > 2, 1 div 0, 'sicher')", TVariant("sicher")},
        {"memPrice.Font.Color", TVariant(255)},
        {"1 < <Page#>", TVariant(true)},
        {"Date = '14.03.2024'", TVariant(true)},
        {"'01.03.2024' < Date", TVariant(true)},
        {"Date > '01.04.2024'", TVariant(false)},
    };
    // Comparisons follow the kind of the other side. '10' > 9 holds because the text is read as a
    // number, and Date > '01.04.2024' is false because it is read as a date; compared as texts,
    // both would come out the other way round. In the iif case the branch not chosen holds 1 div
    // 0, so an empty error shows that it was never evaluated.
    for (const Case &c : cases) {
        QString error;
        const TVariant value = evaluate(QString::fromUtf8(c.expression), ctx, &error);
        EXPECT_TRUE(error.isEmpty()) << c.expression << " " << error.toStdString();
        EXPECT_EQ(value, c.value) << c.expression << " gave " << value.toString().toStdString() << " kind "
                                  << value.kindCode();
    }
}

// A compiled call finds its function once; a function registered anew under
// its name is the one it calls from then on.
TEST_F(ReportExpr, ACallEvaluatedAgainCallsTheFunctionRegisteredUnderItsNameNow)
{
    // The registry is shared by the whole process, so UpperCase must have its own function back
    // before the test ends, or later tests would get "neu".
    TKLFunctionRegistry &registry = TKLFunctionRegistry::Global();
    // Taken as a copy, not kept as the pointer Find returns, because the entry under this name is
    // about to be replaced and the copy is what restores it.
    const TKLFunctionRegistry::Entry original = *registry.Find(QStringLiteral("UpperCase"));
    // The call that puts the function back passes name, argument limits, function and category but
    // no declaration. An entry that had one would lose it, so the test goes on only if it is
    // empty.
    ASSERT_TRUE(original.declaration.isEmpty());
    QString error;
    const std::unique_ptr<TKLExpression> call = TKLExpression::Compile(QStringLiteral("UpperCase('abc')"), &error);
    ASSERT_NE(call, nullptr) << error.toStdString();
    TVariant value;
    ASSERT_TRUE(call->Evaluate(ctx, value, &error)) << error.toStdString();
    EXPECT_EQ(value.toString(), QStringLiteral("ABC"));
    // The call isn't compiled again after this. A function remembered from the first evaluation
    // without a check would still answer "ABC" below.
    registry.Register(QStringLiteral("UpperCase"), 1, 1, [](const QList<TVariant> &, TVariant &result, QString *) {
        result = TVariant(QStringLiteral("neu"));
        return true;
    });
    ASSERT_TRUE(call->Evaluate(ctx, value, &error)) << error.toStdString();
    EXPECT_EQ(value.toString(), QStringLiteral("neu"));
    // Restores the entry from the copy and serves as a second replacement: the same compiled call
    // has to switch back as well.
    registry.Register(original.name, original.minArgs, original.maxArgs, original.function, original.category);
    ASSERT_TRUE(call->Evaluate(ctx, value, &error)) << error.toStdString();
    EXPECT_EQ(value.toString(), QStringLiteral("ABC"));
}

// Positions count from 1. An error at the end of the text points one past its last character, so
// "1 +" with three characters reports 4. An unclosed quote is reported where it opens, and a wrong
// number of arguments at the name of the function.
TEST_F(ReportExpr, SyntaxErrorsNameTheExpressionAndThePosition)
{
    struct Case {
        const char *expression;
        const char *error;
    };
    // The name f in "f(1,)" is not registered, yet the error is about the missing argument:
    // unknown names don't stop compiling and come up only at evaluation. The argument count of a
    // known function such as Copy is checked here, while compiling.
    const Case cases[] = {
        {"1 +", "Syntaxfehler im Ausdruck \"1 +\" an Position 4: Ausdruck erwartet"},
        {"(1 + 2", "Syntaxfehler im Ausdruck \"(1 + 2\" an Position 7: \")\" erwartet"},
        {"'offen", "Syntaxfehler im Ausdruck \"'offen\" an Position 1: Text ohne schließendes Hochkomma"},
        {"1 2", "Syntaxfehler im Ausdruck \"1 2\" an Position 3: unerwartet \"2\""},
        {"Copy('a')", "Syntaxfehler im Ausdruck \"Copy('a')\" an Position 1: falsche Zahl von Argumenten für Copy"},
        {"a ? b", "Syntaxfehler im Ausdruck \"a ? b\" an Position 3: unerwartetes Zeichen \"?\""},
        {"", "Syntaxfehler im Ausdruck \"\" an Position 1: leerer Ausdruck"},
        {"\"price\" + 1", "Syntaxfehler im Ausdruck \"\"price\" + 1\" an Position 1: unerwartet \"price\""},
        {"ds.\"offen", "Syntaxfehler im Ausdruck \"ds.\"offen\" an Position 4: Name ohne schließendes Anführungszeichen"},
        {"1 + * 2", "Syntaxfehler im Ausdruck \"1 + * 2\" an Position 5: unerwartet \"*\""},
        {"f(1,)", "Syntaxfehler im Ausdruck \"f(1,)\" an Position 5: unerwartet \")\""},
        {"SUM(<x>, MasterData1, 'a')", "Syntaxfehler im Ausdruck \"SUM(<x>, MasterData1, 'a')\" an Position 23: ganze Zahl erwartet"},
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_EQ(TKLExpression::Compile(QString::fromUtf8(c.expression), &error), nullptr) << c.expression;
        EXPECT_EQ(error, QString::fromUtf8(c.error));
    }

    // In a memo text the error names the expression between the delimiters.
    QList<TKLTextPart> parts;
    QString error;
    // Splitting also compiles what stands between the delimiters, so the missing right side of *
    // is found here, before any row is evaluated. parts stays empty on failure, not holding the
    // plain "Preis: ".
    EXPECT_FALSE(KLSplitReportText(QStringLiteral("Preis: [<price> *]"), QStringLiteral("[,]"), parts, &error));
    EXPECT_TRUE(parts.isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("\"<price> *\""))) << error.toStdString();
}

// These texts are valid in form, so they have to compile. What is wrong with them depends on the
// context, the registry or the values and shows only in Evaluate, which puts the expression's text
// in front of the cause.
TEST_F(ReportExpr, EvaluationErrorsNameTheExpressionAndWhatIsMissing)
{
    struct Case {
        const char *expression;
        const char *error;
    };
    const Case cases[] = {
        {"<sqlquery.\"missing\"> + 1",
         "Fehler im Ausdruck \"<sqlquery.\"missing\"> + 1\": Feld \"missing\" fehlt im Datensatz \"sqlquery\""},
        {"<Unknown>", "Fehler im Ausdruck \"<Unknown>\": Variable \"Unknown\" fehlt"},
        {"1 div 0", "Fehler im Ausdruck \"1 div 0\": Division durch Null"},
        {"1 / 0", "Fehler im Ausdruck \"1 / 0\": Division durch Null"},
        {"'x' * 2", "Fehler im Ausdruck \"'x' * 2\": 'x' * 2 ist nicht möglich"},
        {"Gibtsnicht(1)", "Fehler im Ausdruck \"Gibtsnicht(1)\": unbekannte Funktion \"Gibtsnicht\""},
        {"StrToInt('x')", "Fehler im Ausdruck \"StrToInt('x')\": StrToInt: 'x' ist kein gültiger ganzzahliger Wert"},
        {"Format('%d', ['x'])",
         "Fehler im Ausdruck \"Format('%d', ['x'])\": Format: Format \"%d\" ungültig oder nicht passend zum Argument"},
        {"iif('vielleicht', 1, 2)", "Fehler im Ausdruck \"iif('vielleicht', 1, 2)\": 'vielleicht' ist kein Wahrheitswert"},
    };
    for (const Case &c : cases) {
        QString error;
        const auto expression = TKLExpression::Compile(QString::fromUtf8(c.expression), &error);
        // Fatal, since the pointer is used right after. The first failing case therefore ends the
        // loop.
        ASSERT_TRUE(expression) << c.expression << " " << error.toStdString();
        // Starts with 1 so that the check for an empty value below proves that a failed Evaluate
        // clears what the caller passed in.
        TVariant value(1);
        EXPECT_FALSE(expression->Evaluate(ctx, value, &error)) << c.expression;
        EXPECT_EQ(error, QString::fromUtf8(c.error));
        EXPECT_TRUE(value.isEmpty());
    }
}

// References come in the order of their first appearance and once each. <SQLQUERY."Active"> names
// the same field as <sqlquery."active"> and adds no second entry; the first spelling is the one
// kept.
TEST_F(ReportExpr, ReferencesListWhatTheExpressionNamesForChecksAtLoad)
{
    const auto expression = TKLExpression::Compile(QStringLiteral(
        "iif(<sqlquery.\"active\">, <Company>, Page1.PaperWidth) + Date + SUM(<sqlquery.\"price\"> * <Rate>, "
        "MasterData1) + <SQLQUERY.\"Active\">"));
    ASSERT_TRUE(expression);
    // SUM itself is not listed as a function, but the names within its argument are, followed by
    // its band. Date without brackets counts as a variable, and a dotted name without quotes as a
    // property.
    const QList<TKLExprReference> expected = {
        {TKLExprReference::Function, QStringLiteral("iif"), {}},
        {TKLExprReference::Field, QStringLiteral("sqlquery"), QStringLiteral("active")},
        {TKLExprReference::Variable, QStringLiteral("Company"), {}},
        {TKLExprReference::Property, QStringLiteral("Page1"), QStringLiteral("PaperWidth")},
        {TKLExprReference::Variable, QStringLiteral("Date"), {}},
        {TKLExprReference::Field, QStringLiteral("sqlquery"), QStringLiteral("price")},
        {TKLExprReference::Variable, QStringLiteral("Rate"), {}},
        {TKLExprReference::Band, QStringLiteral("MasterData1"), {}},
    };
    EXPECT_EQ(expression->References(), expected);

    EXPECT_TRUE(KLReportIsSystemVariable(QStringLiteral("totalpages#")));
    EXPECT_TRUE(KLReportIsSystemVariable(QStringLiteral("Date")));
    EXPECT_FALSE(KLReportIsSystemVariable(QStringLiteral("Rate")));
}

// Covers the three forms of a call: expression with band and flags, band alone, and expression
// alone.
TEST_F(ReportExpr, AggregatesAreParsedWithBandAndFlagsAndAskTheContextForTheirTotal)
{
    const auto expression = TKLExpression::Compile(
        QStringLiteral("SUM(<sqlquery.\"price\"> * 2, MasterData1, 3) + count(MasterData1) + Avg(<x>)"));
    ASSERT_TRUE(expression);
    // The list holds plain pointers, so expression has to stay alive while they are used.
    const QList<const TKLAggregate *> aggregates = expression->Aggregates();
    ASSERT_EQ(aggregates.size(), 3);
    // Function names come out in upper case however they were written: count and Avg are read back
    // as COUNT and AVG. Band names keep their spelling.
    EXPECT_EQ(aggregates[0]->function, QStringLiteral("SUM"));
    EXPECT_EQ(aggregates[0]->bandName, QStringLiteral("MasterData1"));
    EXPECT_EQ(aggregates[0]->flags, 3);
    ASSERT_TRUE(aggregates[0]->argument);
    EXPECT_EQ(aggregates[0]->argument->Text(), QStringLiteral("<sqlquery.\"price\"> * 2"));
    EXPECT_EQ(aggregates[1]->function, QStringLiteral("COUNT"));
    EXPECT_EQ(aggregates[1]->bandName, QStringLiteral("MasterData1"));
    // For COUNT a single argument is the band, so there is no expression to evaluate and the
    // pointer is null. Code that walks the aggregates must check for that. For AVG the single
    // argument is the expression, and the band stays empty.
    EXPECT_EQ(aggregates[1]->argument, nullptr);
    EXPECT_EQ(aggregates[2]->function, QStringLiteral("AVG"));
    EXPECT_TRUE(aggregates[2]->bandName.isEmpty());
    EXPECT_EQ(aggregates[2]->flags, 0);
    // Totals are stored under the id, so with equal ids the second would overwrite the first.
    EXPECT_NE(aggregates[0]->id, aggregates[1]->id);

    // The engine evaluates the argument per row and answers the total.
    TVariant row;
    // The argument is an expression of its own and can be evaluated without the aggregate around
    // it: 1234.5 * 2 = 2469 for this row.
    ASSERT_TRUE(aggregates[0]->argument->Evaluate(ctx, row));
    EXPECT_EQ(row, TVariant::fromCurrency(2469));
    // The totals are made up and add to 135 + 3 + 0.5 = 138.5. The outer Evaluate only asks for
    // them and doesn't evaluate the arguments: <x> is no known variable here, so trying it would
    // fail.
    ctx.aggregates[aggregates[0]->id] = TVariant::fromCurrency(135);
    ctx.aggregates[aggregates[1]->id] = TVariant(3);
    ctx.aggregates[aggregates[2]->id] = TVariant::fromCurrency(0.5);
    TVariant total;
    ASSERT_TRUE(expression->Evaluate(ctx, total));
    EXPECT_EQ(total, TVariant::fromCurrency(138.5));
}

TEST_F(ReportExpr, DisplayFormatsShowValuesWithGermanSettings)
{
    using K = TKLDisplayFormatKind;
    struct Case {
        TVariant value;
        K kind;
        const char *format;
        const char *shown;
    };
    // A numeric format may be written with a percent sign or as a picture such as #,##0.00. The
    // text "12,5" is read as a number and formatted, while "kein" can't be read as one and shows
    // unchanged. An empty value shows as nothing, not as 0,00. In a date format mm is the month
    // and nn the minute; in "Ja,Nein" the first word stands for true.
    const Case cases[] = {
        {TVariant(1234.5), K::Numeric, "%2.2f", "1234,50"},
        {TVariant(1234.5), K::Numeric, "%2.2n", "1.234,50"},
        {TVariant::fromCurrency(1234.5), K::Numeric, "%2.2n", "1.234,50"},
        {TVariant::fromCurrency(-1234.5), K::Numeric, "%2.2m", "-1.234,50 €"},
        {TVariant(1234.5), K::Numeric, "#,##0.00", "1.234,50"},
        {TVariant(7), K::Numeric, "%d", "7"},
        {TVariant("12,5"), K::Numeric, "%2.2f", "12,50"},
        {TVariant("kein"), K::Numeric, "%2.2f", "kein"},
        {TVariant::fromDateTime(EncodeDate(2024, 3, 14)), K::DateTime, "dd.mm.yyyy", "14.03.2024"},
        {TVariant::fromDateTime(EncodeDateTime(2024, 3, 14, 9, 5, 0)), K::DateTime, "d. mmmm yyyy hh:nn", "14. März 2024 09:05"},
        {TVariant(true), K::Boolean, "Ja,Nein", "Ja"},
        {TVariant(false), K::Boolean, "Ja,Nein", "Nein"},
        {TVariant(), K::Numeric, "%2.2f", ""},
        {TVariant(1.5), K::Text, "", "1,5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLFormatReportValue(c.value, TKLDisplayFormat{c.kind, QString::fromUtf8(c.format)}),
                  QString::fromUtf8(c.shown))
            << c.format;
}

TEST_F(ReportExpr, ValuesWithoutFormatShowAsAMemoShowsThem)
{
    struct Case {
        TVariant value;
        const char *shown;
    };
    // A date and time value shows only the parts it has: midnight drops the time, a value without
    // a day shows the time alone, and others show both. Currency drops trailing zeros, so 3
    // appears without decimals. Booleans show as the word True, not in German.
    const Case cases[] = {
        {TVariant(), ""},
        {TVariant(42), "42"},
        {TVariant::fromCurrency(1234.5), "1234,5"},
        {TVariant::fromCurrency(3), "3"},
        {TVariant(0.25), "0,25"},
        {TVariant(true), "True"},
        {TVariant::fromDateTime(EncodeDate(2024, 3, 14)), "14.03.2024"},
        {TVariant::fromDateTime(EncodeDateTime(2024, 3, 14, 10, 30, 0)), "14.03.2024 10:30:00"},
        {TVariant::fromDateTime(EncodeTime(10, 30, 0)), "10:30:00"},
        {TVariant("O'Neil & Co"), "O'Neil & Co"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLReportValueText(c.value), QString::fromUtf8(c.shown)) << c.shown;
}

TEST(ReportFormat, FollowsTheRunTimesFormatWithGermanSettings)
{
    struct Case {
        const char *format;
        QList<TVariant> args;
        const char *text;
    };
    // In %1:s the number before the colon picks the argument, counted from 0, which swaps A and B.
    // With %*d the width is itself an argument: 4 and 7 give three spaces and a 7. The precision
    // means different things: least digits for %d, most characters for %s, significant digits for
    // %e, so %.3e shows 1,23E+003. %f without one shows two decimals.
    const Case cases[] = {
        {"%d", {TVariant(-42)}, "-42"},
        {"%5d|%-5d|", {TVariant(42), TVariant(42)}, "   42|42   |"},
        {"%.4d", {TVariant(42)}, "0042"},
        {"%x", {TVariant(255)}, "FF"},
        {"%s und %s", {TVariant("A"), TVariant(1.5)}, "A und 1,5"},
        {"%.2s", {TVariant("Müller")}, "Mü"},
        {"%1:s %0:s", {TVariant("B"), TVariant("A")}, "A B"},
        {"%*d", {TVariant(4), TVariant(7)}, "   7"},
        {"%.3e", {TVariant(1234.5)}, "1,23E+003"},
        {"%g", {TVariant(0.5)}, "0,5"},
        {"100%%", {}, "100%"},
        {"%f", {TVariant(2)}, "2,00"},
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_EQ(KLReportFormat(QString::fromUtf8(c.format), c.args, &error), QString::fromUtf8(c.text)) << c.format;
        EXPECT_TRUE(error.isEmpty()) << c.format;
    }
    QString error;
    // The second %d has no argument left. The whole result is empty then, not just the part that
    // failed.
    EXPECT_EQ(KLReportFormat(QStringLiteral("%d %d"), {TVariant(1)}, &error), QString());
    EXPECT_EQ(error, QStringLiteral("Format \"%d\" ungültig oder nicht passend zum Argument"));
    // %d takes whole numbers only; 1.5 is refused, not rounded.
    EXPECT_EQ(KLReportFormat(QStringLiteral("%d"), {TVariant(1.5)}, &error), QString());
    EXPECT_EQ(KLReportFormat(QStringLiteral("%q"), {TVariant(1)}, &error), QString());
    // error still held a message about "%d" from the calls before, so finding "%q" in it proves
    // that a new failure replaces the old text.
    EXPECT_EQ(error, QStringLiteral("Format \"%q\" ungültig oder nicht passend zum Argument"));
}

TEST(ReportFormat, OnlyNumbersThatAreZeroCountAsZero)
{
    EXPECT_TRUE(KLReportIsZero(TVariant(0)));
    EXPECT_TRUE(KLReportIsZero(TVariant(0.0)));
    EXPECT_TRUE(KLReportIsZero(TVariant::fromCurrencyInt(0)));
    // One ten-thousandth is the smallest currency amount and already counts as not zero. The lines
    // below draw the other border: empty, the text "0" and False are no numbers, so they aren't
    // zero either.
    EXPECT_FALSE(KLReportIsZero(TVariant::fromCurrencyInt(1)));
    EXPECT_FALSE(KLReportIsZero(TVariant(0.001)));
    EXPECT_FALSE(KLReportIsZero(TVariant()));
    EXPECT_FALSE(KLReportIsZero(TVariant("0")));
    EXPECT_FALSE(KLReportIsZero(TVariant(false)));
}

TEST(ReportCompare, ValuesCompareAndServeAsConditionsAsTheOperatorsDo)
{
    struct Case {
        TVariant a, b;
        int order;
    };
    // An empty value equals an empty text but sorts before the number 0. Numbers compare by value
    // across kinds, so 2 comes before 10.5, though as texts "2" would come after "10,5". A text
    // next to a date is read as a date.
    const Case cases[] = {
        {TVariant("A"), TVariant("A"), 0},
        {TVariant("A"), TVariant("B"), -1},
        {TVariant(30), TVariant::fromCurrency(30), 0},
        {TVariant(2), TVariant(10.5), -1},
        {TVariant(), TVariant(), 0},
        {TVariant(), TVariant(""), 0},
        {TVariant(), TVariant(0), -1},
        {TVariant::fromDateTime(EncodeDate(2024, 3, 14)), TVariant("13.03.2024"), 1},
        {TVariant(true), TVariant(false), 1},
    };
    for (const Case &c : cases) {
        // 99 is no possible order, so a call that reports success without setting order is caught.
        int order = 99;
        ASSERT_TRUE(KLReportCompareValues(c.a, c.b, order)) << c.a.toString().toStdString();
        EXPECT_EQ(order, c.order) << c.a.toString().toStdString() << " / " << c.b.toString().toStdString();
    }
    int order = 0;
    // Some pairs have no order at all. True against 1 returns false instead of turning the boolean
    // into a number.
    EXPECT_FALSE(KLReportCompareValues(TVariant(true), TVariant(1), order));

    struct Truth {
        TVariant value;
        bool isTrue;
    };
    // Any number other than zero counts as true, negative ones and fractions included. An empty
    // value is false, and the words for true and false are accepted without regard to case.
    const Truth truths[] = {{TVariant(true), true}, {TVariant(0), false},           {TVariant(-1), true},
                            {TVariant(), false},    {TVariant("True"), true},       {TVariant("false"), false},
                            {TVariant(0.5), true},  {TVariant::fromCurrencyInt(0), false}};
    for (const Truth &t : truths) {
        // Starts as the opposite of what is expected, so a value left unset can't pass by chance.
        bool isTrue = !t.isTrue;
        ASSERT_TRUE(KLReportConditionValue(t.value, isTrue)) << t.value.toString().toStdString();
        EXPECT_EQ(isTrue, t.isTrue) << t.value.toString().toStdString();
    }
    bool isTrue = false;
    QString error;
    // "J" stands for yes on many reports but is no condition: the call fails with a message and
    // doesn't fall back to false.
    EXPECT_FALSE(KLReportConditionValue(TVariant("J"), isTrue, &error));
    EXPECT_EQ(error, QStringLiteral("'J' ist kein Wahrheitswert"));
}

TEST(ReportSplit, TextSplitsAtItsDelimitersWithQuotesAndNestedBrackets)
{
    QList<TKLTextPart> parts;
    // The first expression holds two traps: the ] within quotes doesn't count, and the ] of the
    // inner list closes only its own bracket. It ends at the third, giving Format('%d]', [<n>]).
    // The quoted '[' in the next one opens nothing. With [,] as delimiters, <%x%> is plain text.
    ASSERT_TRUE(KLSplitReportText(QStringLiteral("Summe: [Format('%d]', [<n>])] von ['['] <%x%>"),
                                  QStringLiteral("[,]"), parts));
    // Fatal, because the checks below index the list up to 4.
    ASSERT_EQ(parts.size(), 5);
    EXPECT_EQ(parts[0].text, QStringLiteral("Summe: "));
    EXPECT_FALSE(parts[0].isExpression);
    EXPECT_EQ(parts[1].text, QStringLiteral("Format('%d]', [<n>])"));
    EXPECT_TRUE(parts[1].isExpression);
    ASSERT_TRUE(parts[1].expression);
    EXPECT_EQ(parts[1].expression->Text(), parts[1].text);
    EXPECT_EQ(parts[2].text, QStringLiteral(" von "));
    EXPECT_EQ(parts[3].text, QStringLiteral("'['"));
    EXPECT_EQ(parts[4].text, QStringLiteral(" <%x%>"));

    // Other delimiters; a memo without expressions keeps the text whole.
    ASSERT_TRUE(KLSplitReportText(QStringLiteral("a <%1+1%> [b]"), QStringLiteral("<%,%>"), parts));
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[1].text, QStringLiteral("1+1"));
    EXPECT_EQ(parts[2].text, QStringLiteral(" [b]"));
    // A null delimiter text turns splitting off, so even [x] comes back as one plain part.
    ASSERT_TRUE(KLSplitReportText(QStringLiteral("[x]"), QString(), parts));
    ASSERT_EQ(parts.size(), 1);
    EXPECT_FALSE(parts[0].isExpression);
}

TEST(ReportFunctions, RegisteredFunctionsAreFoundWithoutRegardToCaseAndCalledFromExpressions)
{
    TKLFunctionRegistry &registry = TKLFunctionRegistry::Global();
    ASSERT_TRUE(registry.Find(QStringLiteral("IIF")));
    // Lookup ignores case, but the entry keeps the name as it was registered.
    EXPECT_EQ(registry.Find(QStringLiteral("IIF"))->name, QStringLiteral("iif"));
    EXPECT_EQ(registry.Find(QStringLiteral("KeineFunktion")), nullptr);
    EXPECT_TRUE(registry.Names().contains(QStringLiteral("FormatDateTime")));

    // Nothing takes this entry out again, so it stays for the rest of the process and its name
    // must not clash with a function other tests use. Both limits are 1, and the compiler refuses
    // other counts, as checked below, so args[0] exists when an expression calls it.
    registry.Register(QStringLiteral("TestDoppelt"), 1, 1, [](const QList<TVariant> &args, TVariant &result, QString *) {
        result = TVariant(args[0].toInt() * 2);
        return true;
    });
    TestContext ctx;
    const auto expression = TKLExpression::Compile(QStringLiteral("testdoppelt(21)"));
    ASSERT_TRUE(expression);
    TVariant value;
    ASSERT_TRUE(expression->Evaluate(ctx, value));
    EXPECT_EQ(value, TVariant(42));
    QString error;
    // The limits given to Register are checked while compiling, so two arguments yield no
    // expression at all.
    EXPECT_EQ(TKLExpression::Compile(QStringLiteral("TestDoppelt(1, 2)"), &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("falsche Zahl von Argumenten für TestDoppelt")));
}

TEST_F(ReportExpr, MemoTextsTakeTheirDisplayFormatAndHideZeros)
{
    // Adds a zero amount next to the price, so that one memo holds a value that must stay and one
    // that can be hidden.
    ctx.setField(QStringLiteral("sqlquery"), QStringLiteral("zero"), TVariant::fromCurrencyInt(0));
    QList<TKLTextPart> parts;
    ASSERT_TRUE(KLSplitReportText(QStringLiteral("Preis: [<sqlquery.\"price\">] / [<sqlquery.\"zero\">]"),
                                  QStringLiteral("[,]"), parts));
    const TKLDisplayFormat money{TKLDisplayFormatKind::Numeric, QStringLiteral("%2.2n")};
    QString text;
    // The same parts are evaluated twice with different settings; they needn't be split or
    // compiled again. Only the values take the format, the plain text between them doesn't.
    ASSERT_TRUE(KLEvaluateReportText(parts, ctx, text, money));
    EXPECT_EQ(text, QStringLiteral("Preis: 1.234,50 / 0,00"));
    // With the last argument true, the zero shows as nothing, not as 0,00, while the slash and the
    // spaces of the plain text remain.
    ASSERT_TRUE(KLEvaluateReportText(parts, ctx, text, money, true));
    EXPECT_EQ(text, QStringLiteral("Preis: 1.234,50 / "));

    QString error;
    ASSERT_TRUE(KLSplitReportText(QStringLiteral("[<sqlquery.\"gone\">]"), QStringLiteral("[,]"), parts));
    EXPECT_FALSE(KLEvaluateReportText(parts, ctx, text, {}, false, &error));
    // text held the result of the last memo before this call, so a failed evaluation clears it and
    // leaves no stale text behind.
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(error, QStringLiteral("Fehler im Ausdruck \"<sqlquery.\"gone\">\": Feld \"gone\" fehlt im Datensatz \"sqlquery\""));
}

TEST(ReportShownValues, EachValueShowsAsItsFormatMakesItAgainAndAgain)
{
    const TKLDisplayFormat none;
    const TKLDisplayFormat fixed{TKLDisplayFormatKind::Numeric, QStringLiteral("%.2f")};
    const TKLDisplayFormat grouped{TKLDisplayFormatKind::Numeric, QStringLiteral("%2.2n")};
    const TKLDisplayFormat day{TKLDisplayFormatKind::DateTime, QStringLiteral("ddd. dd.mm.yyyy")};
    const TKLDisplayFormat clock{TKLDisplayFormatKind::DateTime, QStringLiteral("hh:nn")};
    const TKLDisplayFormat seconds{TKLDisplayFormatKind::DateTime, QStringLiteral("hh:nn:ss.zzz")};
    const TKLDisplayFormat yesNo{TKLDisplayFormatKind::Boolean, QStringLiteral("Ja,Nein")};
    // A date and time is a count of days with the time as a fraction: 8 hours and 5 minutes
    // divided by 24 is added to 1 March 2024, a Friday, and when + 1 is the same time on Saturday.
    const TDateTime when = EncodeDate(2024, 3, 1) + (8.0 + 5.0 / 60) / 24;
    struct Case {
        TVariant value;
        TKLDisplayFormat format;
        const char *shown;
    };
    // The order mixes kinds and formats on purpose of the shared object below: 7.5 as a double, a
    // currency (75000) and a text must all show 7,50, and 1234.5 must change with its format.
    // -0.001 rounds to 0,00 without a minus sign. For days before day 0 the fraction still counts
    // forward as a time, so 1 March 1850 less 20.5 / 24 means 20:30 on that day, not 3:30 on the
    // day before.
    const Case cases[] = {
        {TVariant::fromDouble(7.5), fixed, "7,50"},
        {TVariant::fromDouble(7.5), grouped, "7,50"},
        {TVariant::fromDouble(1234.5), grouped, "1.234,50"},
        {TVariant::fromDouble(1234.5), none, "1234,5"},
        {TVariant::fromCurrencyInt(75000), fixed, "7,50"},
        {TVariant::fromInteger(7), fixed, "7,00"},
        {TVariant::fromInteger(7), none, "7"},
        {TVariant::fromDouble(-0.001), fixed, "0,00"},
        {TVariant::fromDateTime(when), day, "Fr. 01.03.2024"},
        {TVariant::fromDateTime(when), clock, "08:05"},
        {TVariant::fromDateTime(when + 1), day, "Sa. 02.03.2024"},
        // The time of day alone: every day's time one text, other times apart.
        {TVariant::fromDateTime(when + 1), clock, "08:05"},
        {TVariant::fromDateTime(when + 1 + 1.0 / 24), clock, "09:05"},
        // Before 1899 the time of day counts away from day 0.
        {TVariant::fromDateTime(EncodeDate(1850, 3, 1) - 20.5 / 24), clock, "20:30"},
        {TVariant::fromDateTime(when + 2.5 / 86400), seconds, "08:05:02.500"},
        {TVariant::fromDateTime(when + 3 + 2.5 / 86400), seconds, "08:05:02.500"},
        {TVariant::fromBoolean(true), yesNo, "Ja"},
        {TVariant::fromBoolean(false), yesNo, "Nein"},
        {TVariant(QStringLiteral("7,5")), fixed, "7,50"},
        {TVariant(), fixed, ""},
    };
    // One object serves all cases and both rounds, so a text it has kept for one value and format
    // would show up if it were given out for another.
    TKLShownValues shown;
    for (int round = 0; round < 2; ++round)
        for (const Case &c : cases) {
            // Checked against the direct formatting as well as the literal, so the two ways of
            // getting a text can't drift apart.
            EXPECT_EQ(shown.Text(c.value, c.format), KLFormatReportValue(c.value, c.format)) << c.shown;
            EXPECT_EQ(shown.Text(c.value, c.format), QString::fromUtf8(c.shown)) << c.shown << " round " << round;
        }
    // Equal values of other bits show apart where the format tells them apart.
    EXPECT_EQ(shown.Text(TVariant::fromDouble(0.0), none), KLFormatReportValue(TVariant::fromDouble(0.0), none));
    // 0.0 and -0.0 compare equal although their sign bits differ. Asking for one right after the
    // other catches a lookup that goes by equality and returns the first one's text.
    EXPECT_EQ(shown.Text(TVariant::fromDouble(-0.0), none), KLFormatReportValue(TVariant::fromDouble(-0.0), none));
}

TEST_F(ReportExpr, TextsQuotedAsLiteralsEvaluateToThemselves)
{
    // The values are the ones quoting could spoil: a quote inside, nothing at all, quotes only,
    // and characters that mean something in memos and expressions. Two quotes become six: each
    // doubled, plus the outer pair.
    for (const QString &value : {QStringLiteral("O'Neil & Co"), QString(), QStringLiteral("''"), QStringLiteral("[x] <y>")}) {
        const QString literal = KLReportQuotedText(value);
        EXPECT_EQ(evaluate(literal, ctx), TVariant(value)) << literal.toStdString();
    }
    EXPECT_EQ(KLReportQuotedText(QStringLiteral("O'Neil")), QStringLiteral("'O''Neil'"));
}

TEST_F(ReportExpr, ACompiledExpressionEvaluatesEveryRowAfresh)
{
    // Compiled once, outside the loop. Fields are read anew at each Evaluate, so the result must
    // follow qty: 1234.5 for the first row, 2469 for the second and 3703.5 for the third.
    const auto expression = TKLExpression::Compile(QStringLiteral("<sqlquery.\"qty\"> * <sqlquery.\"price\">"));
    ASSERT_TRUE(expression);
    for (int qty = 1; qty <= 3; ++qty) {
        ctx.setField(QStringLiteral("sqlquery"), QStringLiteral("qty"), TVariant(qty));
        TVariant value;
        ASSERT_TRUE(expression->Evaluate(ctx, value));
        EXPECT_EQ(value, TVariant::fromCurrencyInt(qint64(qty) * 12345000));
    }
}

} // namespace
