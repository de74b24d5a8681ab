// The suite's report functions called through real report expressions: the
// list and its order, defaults from the declarations, any letter case, the
// argument count checked at compile, and the results of the routines behind.
#include "kl_reportfunctionlibrary.h"

#include "kl_reportexpr.h"
#include "reportfunctiontesting.h"

#include "configuration.h"
#include "kl_datetime.h"
#include "kl_reportmodel.h"
#include "kl_reportscript.h"
#include "kl_testenv.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::report;

namespace {

// Expressions here go the full way: compile against the global registry, evaluate without data,
// then turn the value into text. Tests that need a configuration create it themselves.
class ReportFunctionLibrary : public ::testing::Test {
protected:
    // Once for the suite is enough, since the registry is global to the process and the tests
    // leave the entries in place.
    static void SetUpTestSuite() { KLRegisterReportFunctions(); }

    // Hands back the failure instead of reporting it, for the tests that expect a call to fail and
    // look at its message.
    static ::testing::AssertionResult Evaluate(const QString &text, TVariant &value)
    {
        return fntest::EvaluateExpression(text, value);
    }
    // For calls that must succeed: an error is reported at once and the text becomes "<error>".
    static QString TextOf(const QString &expression) { return fntest::ExpressionText(expression); }
};

TEST_F(ReportFunctionLibrary, RegistersTheFunctionsInListOrderWithDeclarationAndDescription)
{
    const QList<TKLReportFunctionInfo> list = KLReportFunctionList();
    // The entries must come back in the order of registration, because the loop below compares
    // them with the list index by index.
    const QList<const TKLFunctionRegistry::Entry *> entries =
        TKLFunctionRegistry::Global().EntriesOf(QStringLiteral("KLFuncs"));
    // The number also stands in the next check and in the one after the second registration; a new
    // function changes all three. Both checks are ASSERTs, since the loop would otherwise read
    // past the shorter list.
    ASSERT_EQ(list.size(), 75);
    ASSERT_EQ(entries.size(), 75);
    for (int i = 0; i < list.size(); ++i) {
        EXPECT_EQ(entries[i]->declaration, list[i].declaration) << i;
        EXPECT_EQ(entries[i]->description, list[i].description) << i;
        EXPECT_EQ(entries[i]->category, QStringLiteral("KLFuncs"));
    }
    EXPECT_EQ(entries.first()->name, QStringLiteral("KLStripSpaces"));
    // A fixed point in the middle of the list: a function inserted or removed before index 53
    // shows here, even if the total stays the same.
    EXPECT_EQ(entries[53]->name, QStringLiteral("KLBuildAddressText"));
    EXPECT_EQ(entries.last()->name, QStringLiteral("WTVacationrequestGetApprovementstatename"));
    EXPECT_EQ(entries.last()->description, QStringLiteral("Build Approvementstatename"));

    // Registering again replaces, it does not add.
    KLRegisterReportFunctions();
    EXPECT_EQ(TKLFunctionRegistry::Global().EntriesOf(QStringLiteral("KLFuncs")).size(), 75);
}

TEST_F(ReportFunctionLibrary, ArgumentCountComesFromTheDeclaration)
{
    // The lookup ignores letter case, so the lower-case name finds KLBuildAddressText.
    const auto *address = TKLFunctionRegistry::Global().Find(QStringLiteral("klbuildaddresstext"));
    ASSERT_NE(address, nullptr);
    // The minimum counts the parameters without default: nine parameters, the last two with one,
    // so seven to nine arguments are allowed.
    EXPECT_EQ(address->minArgs, 7);
    EXPECT_EQ(address->maxArgs, 9);
    ASSERT_EQ(address->params.size(), 9);
    EXPECT_EQ(address->params[7].name, QStringLiteral("Seperator"));
    // The default is kept as a parsed value, here the two characters CR and LF, not as the source
    // text of the declaration.
    EXPECT_EQ(address->params[7].defaultValue.toString(), QStringLiteral("\r\n"));
    EXPECT_EQ(address->params[8].defaultValue.toBool(), false);

    struct Case {
        const char *expression;
        const char *declaration;
    };
    // KLBuildClientname takes one or two arguments, so both none and three are refused. The
    // message shows the declaration as registered, also when the call was written "klweekno".
    const Case cases[] = {
        {"KLBuildClientname()", "function KLBuildClientname(clientname: string;clientid: integer = 0):string"},
        {"KLBuildClientname('a', 1, 2)", "function KLBuildClientname(clientname: string;clientid: integer = 0):string"},
        {"klweekno()", "function KLWeekNo(itemdate: TDateTime):integer"},
        {"KLShortenString('abc')", "function KLShortenString(s: string;count: integer): string"},
    };
    for (const Case &c : cases) {
        QString error;
        // A wrong count is found without evaluating: Compile gives null and fills the error.
        const auto expression = TKLExpression::Compile(QString::fromUtf8(c.expression), &error);
        EXPECT_EQ(expression, nullptr) << c.expression;
        EXPECT_TRUE(error.contains(QStringLiteral("falsche Zahl von Argumenten für ") + QString::fromUtf8(c.declaration)))
            << c.expression << ": " << error.toStdString();
    }
}

// One table for many routines: the expected text is what a report would show, so it covers the
// conversion of numbers, dates and booleans as well.
TEST_F(ReportFunctionLibrary, ExpressionsCallTheRoutines)
{
    struct Case {
        const char *expression;
        const char *expected;
    };
    // Some results worked out: 10 March 2024 is a Sunday and closes week 10, whose Monday is 4
    // March. Shortening to 10 keeps 7 characters and adds three dots. Swiss amounts go to the
    // nearest 0.05, so 1234.57 becomes 1 234.55 and 0.03 becomes 0.05. Darkening white by 16 takes
    // 16 from each colour part: 255 to 239, 0xEFEFEF or 15724527. Lightening black gives 0x101010,
    // which is 1052688.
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
        {"KLFormatCurrency(1234.5, 1031)", "1.234,50 €"},
        {"KLFormatCurrency(1234.5, 0)", "1.234,50 €"},
        {"KLFormatCurrency(1234.5, -1)", "Untersch.Währungen"},
        {"KLFormatCurrency(1234.5, 2055)", "1.234,50 CHF"},   // a franc amount in German figures too
        {"KLFormatCurrency(-180, 2057)", "-180,00 £"},
        {"KLFormatCurrencyQRCode(850, 1031)", "EUR850.00"},
        {"KLFormatCurrencyQRCode(12.3, 2055)", "CHF12.30"},
        {"KLGetCurrencyText(1031)", "EUR"},
        {"KLFormatQRIBAN('CH44 31999 1230008 89012')", "CH44 3199 9123 0008 8901 2"},
        {"KLRoundCurrencySwiss(1.02)", "1"},
        {"KLRoundCurrencySwiss(1.03) * 100", "105"},
        {"KLBuildPhoneText('030 1', '', '0171 2')", "030 1 / (M) 0171 2"},
        {"KLBuildPhoneText('', '', '   ')", ""},
        {"KLGetAnonymousUsername('', 0)", "Mitarbeiter A"},
        {"KLGetSecuritytext(3)", "Hoch"},
        {"KLGetSecuritytext(0)", "keine"},
        {"KLGetSecuritytext(0, true)", ""},
        {"WTVacationrequestGetApprovementstatename(1)", "Genehmigt"},
        {"KLTimeToMinutes(StrToTime('01:30'))", "90"},
        {"KLTimeToMinutes(0)", "0"},
        {"KLDarkenColor(16777215, 16)", "15724527"},
        {"KLLightenColor(0, 16)", "1052688"},
        {"KLBuildAddressText('Postfach 1' + Chr(13) + Chr(10) + 'Berlin', '', '', '', '', '', '', ' | ')", "Postfach 1 | Berlin"},
        {"KLMinutesToTimeStringDecimal(90, 1)", "1,5"},
        {"KLMinutesToTimeStringDecimal(0, 2)", ""},
    };
    // The expression is streamed on failure, since the loop reports the same source line for every
    // case.
    for (const Case &c : cases)
        EXPECT_EQ(TextOf(QString::fromUtf8(c.expression)), QString::fromUtf8(c.expected)) << c.expression;
}

TEST_F(ReportFunctionLibrary, DurationsFollowTheUsersDecimalSetting)
{
    // Declared first, so it still exists when KLConfigurationFree runs at the end of the test.
    test::TestHome home;
    KLConfigurationCreate();
    struct Case {
        bool decimal;
        const char *expression;
        const char *expected;
    };
    // 90 minutes are 1.5 hours, which with two digits reads "1,50". Zero stays empty in decimal
    // form too, and the last two functions ignore the setting.
    const Case cases[] = {
        {false, "KLMinutesToTimeString(90)", "1:30"},
        {true, "KLMinutesToTimeString(90)", "1,50"},
        {true, "klminutestotimestring(0)", ""},
        {true, "KLMinutesToTimeStringNotDecimal(90)", "1:30"},   // never decimal
        {true, "WTHoursToTimeString(1.5)", "1:30"},
    };
    for (const Case &c : cases) {
        // Set before the expression is evaluated, because the function reads the process-wide
        // configuration when it is called.
        KLConfiguration()->TimesDecimal = c.decimal;
        KLConfiguration()->TimesDecimalDigits = 2;
        EXPECT_EQ(TextOf(QString::fromUtf8(c.expression)), QString::fromUtf8(c.expected))
            << c.expression << " decimal " << c.decimal;
    }
    // Takes the global configuration away again, so that later tests do not meet these settings.
    KLConfigurationFree();
}

TEST_F(ReportFunctionLibrary, SwissReferenceTakesTheCompanyCustomerId)
{
    ScopedKLConfig config;
    // The customer id comes from the system configuration and not from the expression. Its blank
    // does not count as a digit: "21 0000" supplies the six digits 210000.
    KLSysConfiguration()->company_besr = QStringLiteral("21 0000");
    // Six digits of the customer id, five zeros and the fifteen digits of the number make 26; the
    // check digit 7 is the 27th. Grouping starts with two digits and goes on in fives.
    EXPECT_EQ(TextOf(QStringLiteral("KLFormatQRReferenceESR('313947143000901', true, true)")),
              QStringLiteral("21 00000 00003 13947 14300 09017"));
    EXPECT_EQ(TextOf(QStringLiteral("KLStripSpaces(KLFormatQRReferenceESR('313947143000901', true, false))")),
              QStringLiteral("210000000003139471430009017"));
    // With the first flag false no check digit is added, and the reference ends after 26 digits:
    // six, sixteen zeros, then 4711.
    EXPECT_EQ(TextOf(QStringLiteral("KLFormatQRReferenceESR('4711', false, false)")),
              QStringLiteral("21000000000000000000004711"));

    // 26 digits or more: the call fails and names customer id and number.
    TVariant value;
    // The number has 20 digits and the customer id 6, together exactly 26, the smallest length
    // that is refused.
    const auto failed = Evaluate(QStringLiteral("KLFormatQRReferenceESR('31394714300090112345', true, true)"), value);
    ASSERT_FALSE(failed);
    // The message is the text EvaluateExpression put together, with "evaluate: " in front of the
    // function's own error.
    const std::string message = failed.message();
    EXPECT_NE(message.find("KLFormatQRReferenceESR"), std::string::npos) << message;
    EXPECT_NE(message.find("\"21 0000\""), std::string::npos) << message;
    EXPECT_NE(message.find("31394714300090112345"), std::string::npos) << message;
}

TEST_F(ReportFunctionLibrary, SwissPayloadSplitsPostcodeAndTown)
{
    const QString payload = TextOf(QStringLiteral(
        "KLBuildQRRechnungSchweiz(199.95, 'CHF', 'CH93 0076 2011 6238 5295 7', 'Muster AG', 'Bahnhofstrasse 12', "
        "'8001 Zürich', 'CH', 'Hans Beispiel', 'Dorfweg 3', '3000 Bern', 'CH', 'Rechnung 4711')"));
    // The payload is read by position, one value per line, so empty values must keep their lines.
    // A dropped line would shift everything after it, which is why the count is checked first.
    const QStringList lines = payload.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 31) << payload.toStdString();
    // "8001 Zürich" arrives as one argument and leaves as two lines. The empty line after the
    // street is the place of the house number, which stays part of the street here.
    EXPECT_EQ(lines.mid(4, 7), (QStringList{"S", "Muster AG", "Bahnhofstrasse 12", "", "8001",
                                            QString::fromUtf8("Zürich"), "CH"}));
    EXPECT_EQ(lines.mid(18, 2), (QStringList{"199.95", "CHF"}));
    // The debtor's block has the same seven lines as the creditor's, with "3000 Bern" split in the
    // same way.
    EXPECT_EQ(lines.mid(20, 7), (QStringList{"S", "Hans Beispiel", "Dorfweg 3", "", "3000", "Bern", "CH"}));
    EXPECT_EQ(lines.at(29), QStringLiteral("Rechnung 4711"));

    // A creditor without town breaks the standard: the call fails with the routine's message.
    TVariant value;
    // "8001" has a postcode but nothing after it. The error has to name the missing field, so that
    // the user knows which entry to fill in.
    const auto failed = Evaluate(QStringLiteral(
        "KLBuildQRRechnungSchweiz(1, 'CHF', 'CH9300762011623852957', 'Muster AG', 'Weg 1', '8001', 'CH', "
        "'', '', '', '', '')"), value);
    ASSERT_FALSE(failed);
    EXPECT_NE(std::string(failed.message()).find("EmpfaengerOrt"), std::string::npos) << failed.message();
}

TEST_F(ReportFunctionLibrary, ScriptsCallTheFunctions)
{
    TKLReport report;
    // KLWEEKNO in capitals shows that scripts find functions in any letter case too. WrongCount
    // carries its mistake in a plain call statement, not in an assignment.
    report.script = QStringLiteral("var Text1: String = ''\n"
                                   "procedure Ok\n"
                                   "  Text1 := KLBuildClientname('Muster AG', 17) + ' ' + IntToStr(KLWEEKNO(EncodeDate(2024, 3, 10)))\n"
                                   "end\n"
                                   "procedure WrongCount\n"
                                   "  KLWeekNo(EncodeDate(2024, 3, 10), 2)\n"
                                   "end\n");
    TKLReportScriptRunner runner(report);
    QString error;
    // Loading succeeds although WrongCount passes two arguments: the count of a call statement is
    // checked only when it runs.
    ASSERT_TRUE(runner.Load(&error)) << error.toStdString();
    // The script uses only its own variable and functions; an attempt to read report data would
    // fail with this context.
    fntest::NoDataContext context;
    ASSERT_TRUE(runner.RunProcedure(QStringLiteral("Ok"), context, &error)) << error.toStdString();
    TVariant result;
    // The variable keeps its value after the procedure has ended and is read from the runner by
    // name.
    ASSERT_TRUE(runner.VariableValue(QStringLiteral("Text1"), result));
    EXPECT_EQ(KLReportValueText(result), QStringLiteral("Muster AG [17] 10"));

    // Same runner as before: the failure belongs to the procedure that is run, not to the whole
    // script.
    EXPECT_FALSE(runner.RunProcedure(QStringLiteral("WrongCount"), context, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("function KLWeekNo(itemdate: TDateTime):integer"))) << error.toStdString();

    // An assignment with a wrong count does not even load: the line and the declaration are named.
    TKLReport bad;
    // Here the call is the right side of an assignment, so the error already comes from Load. It
    // stands on the second line of the script, hence "Zeile 2" in the message.
    bad.script = QStringLiteral("procedure P\n  Memo1.Text := KLShortenString('abc')\nend\n");
    TKLReportScriptRunner badRunner(bad);
    EXPECT_FALSE(badRunner.Load(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("Zeile 2"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("function KLShortenString(s: string;count: integer): string")))
        << error.toStdString();
}

TEST(ReportFunctionDeclaration, ParsesNamesTypesAndDefaults)
{
    QString name, type, error;
    QList<TKLFunctionParam> params;
    // One declaration with the special cases: "a,b" share a type and count as two parameters,
    // #13#10 stands for CR LF, a doubled quote inside a text is one quote, and a blank may stand
    // before the result type. That gives six parameters.
    ASSERT_TRUE(KLParseFunctionDeclaration(
        QStringLiteral("function F(a,b: string;n: integer = 0;s: string = #13#10;t: string = 'x''y';ok: Boolean = True) : string"),
        name, params, type, &error)) << error.toStdString();
    EXPECT_EQ(name, QStringLiteral("F"));
    EXPECT_EQ(type, QStringLiteral("string"));
    ASSERT_EQ(params.size(), 6);
    EXPECT_EQ(params[1].name, QStringLiteral("b"));
    EXPECT_EQ(params[1].type, QStringLiteral("string"));
    // Whether there is a default is kept apart from its value, because 0 or an empty text can be a
    // default as well.
    EXPECT_FALSE(params[1].hasDefault);
    EXPECT_EQ(params[2].defaultValue.toInt(), 0);
    EXPECT_EQ(params[3].defaultValue.toString(), QStringLiteral("\r\n"));
    EXPECT_EQ(params[4].defaultValue.toString(), QStringLiteral("x'y"));
    EXPECT_TRUE(params[5].defaultValue.toBool());

    // Each text breaks one rule; the last has a default that is no value.
    const char *bad[] = {
        "procedure F(a: string)",          // no function
        "function (a: string): string",    // no name
        "function F(a): string",           // no type
        "function F(a: string)",           // no result type
        "function F(a: string = ?): string",
    };
    for (const char *text : bad) {
        EXPECT_FALSE(KLParseFunctionDeclaration(QString::fromUtf8(text), name, params, type, &error)) << text;
        // The message quotes the whole declaration, so a mistake in a long list of functions can
        // be found.
        EXPECT_TRUE(error.contains(QString::fromUtf8(text))) << error.toStdString();
    }
    // A parameter without default after one with a default cannot be registered.
    TKLFunctionRegistry registry;
    EXPECT_FALSE(registry.RegisterDeclared(QStringLiteral("function G(a: integer = 1; b: integer): integer"),
                                           QString(), QString(), {}, &error));
    // A refused declaration leaves no half-made entry behind.
    EXPECT_EQ(registry.Find(QStringLiteral("G")), nullptr);
}

} // namespace
