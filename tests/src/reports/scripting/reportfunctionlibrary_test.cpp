// The suite's report functions called through real report expressions: the
// list and its order, defaults from the declarations, any letter case, the
// argument count checked at compile, and the results of the routines behind.
#include "kl_reportfunctionlibrary.h"

#include "kl_reportexpr.h"

#include "kl_datetime.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::report;

namespace {

// Expressions of these tests read no fields, variables or properties.
class NoDataContext : public TKLExprContext {
public:
    bool FieldValue(const QString &, const QString &field, TVariant &, QString *error) override
    {
        *error = QStringLiteral("kein Feld \"%1\"").arg(field);
        return false;
    }
    bool VariableValue(const QString &name, TVariant &, QString *error) override
    {
        *error = QStringLiteral("keine Variable \"%1\"").arg(name);
        return false;
    }
    bool PropertyValue(const QString &object, const QString &, TVariant &, QString *error) override
    {
        *error = QStringLiteral("kein Objekt \"%1\"").arg(object);
        return false;
    }
    bool AggregateValue(const TKLAggregate &, TVariant &, QString *error) override
    {
        *error = QStringLiteral("keine Summe");
        return false;
    }
};

class ReportFunctionLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite() { KLRegisterReportFunctions(); }

    // The expression's value, or a failure naming the error.
    static ::testing::AssertionResult Evaluate(const QString &text, TVariant &value)
    {
        QString error;
        const auto expression = TKLExpression::Compile(text, &error);
        if (!expression)
            return ::testing::AssertionFailure() << "compile: " << error.toStdString();
        NoDataContext context;
        if (!expression->Evaluate(context, value, &error))
            return ::testing::AssertionFailure() << "evaluate: " << error.toStdString();
        return ::testing::AssertionSuccess();
    }
    static QString TextOf(const QString &expression)
    {
        TVariant value;
        EXPECT_TRUE(Evaluate(expression, value)) << expression.toStdString();
        return KLReportValueText(value);
    }
};

TEST_F(ReportFunctionLibrary, RegistersTheFunctionsInListOrderWithDeclarationAndDescription)
{
    const QList<TKLReportFunctionInfo> list = KLReportFunctionList();
    const QList<const TKLFunctionRegistry::Entry *> entries =
        TKLFunctionRegistry::Global().EntriesOf(QStringLiteral("KLFuncs"));
    ASSERT_EQ(list.size(), 75);
    ASSERT_EQ(entries.size(), 75);
    for (int i = 0; i < list.size(); ++i) {
        EXPECT_EQ(entries[i]->declaration, list[i].declaration) << i;
        EXPECT_EQ(entries[i]->description, list[i].description) << i;
        EXPECT_EQ(entries[i]->category, QStringLiteral("KLFuncs"));
    }
    EXPECT_EQ(entries.first()->name, QStringLiteral("KLStripSpaces"));
    EXPECT_EQ(entries[53]->name, QStringLiteral("KLBuildAddressText"));
    EXPECT_EQ(entries.last()->name, QStringLiteral("WTVacationrequestGetApprovementstatename"));
    EXPECT_EQ(entries.last()->description, QStringLiteral("Build Approvementstatename"));

    // Registering again replaces, it does not add.
    KLRegisterReportFunctions();
    EXPECT_EQ(TKLFunctionRegistry::Global().EntriesOf(QStringLiteral("KLFuncs")).size(), 75);
}

TEST_F(ReportFunctionLibrary, ArgumentCountComesFromTheDeclaration)
{
    const auto *address = TKLFunctionRegistry::Global().Find(QStringLiteral("klbuildaddresstext"));
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->minArgs, 7);
    EXPECT_EQ(address->maxArgs, 9);
    ASSERT_EQ(address->params.size(), 9);
    EXPECT_EQ(address->params[7].name, QStringLiteral("Seperator"));
    EXPECT_EQ(address->params[7].defaultValue.toString(), QStringLiteral("\r\n"));
    EXPECT_EQ(address->params[8].defaultValue.toBool(), false);

    struct Case {
        const char *expression;
        const char *declaration;
    };
    const Case cases[] = {
        {"KLBuildClientname()", "function KLBuildClientname(clientname: string;clientid: integer = 0):string"},
        {"KLBuildClientname('a', 1, 2)", "function KLBuildClientname(clientname: string;clientid: integer = 0):string"},
        {"klweekno()", "function KLWeekNo(itemdate: TDateTime):integer"},
        {"KLShortenString('abc')", "function KLShortenString(s: string;count: integer): string"},
    };
    for (const Case &c : cases) {
        QString error;
        const auto expression = TKLExpression::Compile(QString::fromUtf8(c.expression), &error);
        EXPECT_EQ(expression, nullptr) << c.expression;
        EXPECT_TRUE(error.contains(QStringLiteral("falsche Zahl von Argumenten für ") + QString::fromUtf8(c.declaration)))
            << c.expression << ": " << error.toStdString();
    }
}

TEST_F(ReportFunctionLibrary, ExpressionsCallTheRoutines)
{
    struct Case {
        const char *expression;
        const char *expected;
    };
    const Case cases[] = {
        {"klminutestotimestring(0)", ""},
        {"KLMinutesToTimeStringNotDecimal(1)", "0:01"},
        {"KLMinutesToTimeStringNotDecimal(0)", ""},
        {"WTHoursToTimeString(1.5)", "1:30"},
        {"WTHoursToTimeString(0)", ""},
        {"KLWeekOf(EncodeDate(2024, 3, 10))", "10"},
        {"KLWeekNo(EncodeDate(2024, 3, 10))", "10"},
        {"KLWeekStart(EncodeDate(2024, 3, 10))", "04.03.2024"},
        {"KLBuildAddressText('', 'Hauptstr. 1', '', '12345', 'Berlin', 'DE', '', ', ')", "Hauptstr. 1, 12345 Berlin, DE"},
        {"KLShortenString('Rechnungsnummer', 10)", "Rechnun..."},
        {"KLBuildClientname('Muster AG')", "Muster AG"},
        {"KLBuildClientname('Muster AG', 17)", "Muster AG [17]"},
        {"KLStripSpaces(' a b  c ')", "abc"},
        {"KLParseLinefeeds('a<br>b/nc')", "a\r\nb\r\nc"},
        {"KLBuildEmailText('a@x.de', 'b@x.de')", "a@x.de / b@x.de"},
        {"KLCheckGuidEmpty('')", "True"},
        {"KLCheckGuidNotEmpty('{606FFA9D-525A-4CDD-BC11-E5B954DD1629}')", "True"},
        {"KLFormatQRReferenceISO11649('539007547034')", "RF18 5390 0754 7034"},
        {"KLFormatQRReferenceISO11649NoSpaces('539007547034')", "RF18539007547034"},
        {"KLFormatQRBetrag(1234.57)", "1 234.55"},
        {"KLFormatQRBetrag(0.03)", "0.05"},
        {"KLFormatIBAN('DE8937 040044 0532013000')", "DE89 3704 0044 0532 0130 00"},
        {"KLFormatCurrencyQRCode(850, 1031)", "EUR850.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextOf(QString::fromUtf8(c.expression)), QString::fromUtf8(c.expected)) << c.expression;
}

} // namespace
