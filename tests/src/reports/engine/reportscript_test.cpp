// Report scripts: one statement a line, parsed with errors naming the line,
// and run against a report: properties of objects, bands and pages, typed
// script variables, template procedures before the program's handlers.
#include "kl_reportscript.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::report;

namespace {

// Fields of one row and the report's objects, variables and the script's own.
class RowContext : public TKLExprContext {
public:
    // Keeps references, not copies, so the report and the runner must outlive the context, and
    // what a script changes in either shows in the next lookup.
    RowContext(TKLReport &report, TKLReportScriptRunner &runner) : m_report(report), m_runner(runner) {}
    // Lookups lower the name before they search, so a key stored as "Price" would never be found.
    QMap<QString, TVariant> fields;   // lower-case field name of "sqlquery"

    // The data set's name is ignored: <sqlquery."price"> reads whatever is stored under "price",
    // whichever data set the expression names. A missing field fails with a message, so a mistyped
    // name cannot pass for an empty value.
    bool FieldValue(const QString &, const QString &field, TVariant &value, QString *error) override
    {
        if (!fields.contains(field.toLower())) {
            *error = QStringLiteral("Feld \"%1\" fehlt").arg(field);
            return false;
        }
        value = fields.value(field.toLower());
        return true;
    }
    // The runner is asked first, so a script variable hides a report variable of the same name.
    // The report's variables are the fallback, and only when both lack the name does the lookup
    // fail.
    bool VariableValue(const QString &name, TVariant &value, QString *error) override
    {
        if (m_runner.VariableValue(name, value))
            return true;
        if (const TKLReportVariable *v = m_report.FindVariable(name)) {
            value = TVariant(v->value);
            return true;
        }
        *error = QStringLiteral("Variable \"%1\" fehlt").arg(name);
        return false;
    }
    // Only reads come through here; the context has no counterpart for writing, so assignments
    // reach the report without it. Objects are searched before bands, so an object hides a band of
    // the same name. Pages are not searched, so a script run with this context can set
    // Page1.Orientation but not read it back.
    bool PropertyValue(const QString &object, const QString &property, TVariant &value, QString *error) override
    {
        if (const TKLReportObject *o = m_report.FindObject(object))
            return KLReportGetProperty(*o, property, value, error);
        if (const TKLBand *b = m_report.FindBand(object))
            return KLReportGetBandProperty(*b, property, value, error);
        *error = QStringLiteral("Objekt \"%1\" fehlt").arg(object);
        return false;
    }
    // Refuses every aggregate, because the context knows a single row and has nothing to sum over.
    // The scripts below add up in variables instead.
    bool AggregateValue(const TKLAggregate &, TVariant &, QString *error) override
    {
        *error = QStringLiteral("keine Summen");
        return false;
    }

private:
    TKLReport &m_report;
    TKLReportScriptRunner &m_runner;
};

TEST(ReportScript, StatementsOfEachKindAreParsedWithTheirLines)
{
    const QString text = QStringLiteral(
        "// list report script\n"
        "var IsColumnHeaderTooWide: Boolean = false\n"
        "var Total: Currency = 12.5;\n"
        "var Caption: string = 'O''Neil // kein Kommentar'\n"
        "var Count: Integer\n"
        "\n"
        "procedure GroupHeaderOnBeforePrint(Sender: TfrxComponent);\n"
        "begin\n"
        "  MasterData.Tag := 0;   // reset\n"
        "end;\n"
        "procedure MasterDataOnBeforePrint\n"
        "  MasterData.Tag := not MasterData.Tag\n"
        "  if <sqlquery.\"price\"> = 0 then memPrice.Visible := false\n"
        "  if Caption <> 'x, then y' then memPrice.Font.Color := 255\n"
        "  ShowTotal(Total, 'a, b', Copy('abc', 1, 2))\n"
        "  Refresh\n"
        "end\n"
        "begin\n"
        "end.\n");
    TKLScript script;
    QString error;
    ASSERT_TRUE(TKLScript::Parse(text, script, &error)) << error.toStdString();

    ASSERT_EQ(script.variables.size(), 4);
    EXPECT_EQ(script.variables[0].type, QStringLiteral("Boolean"));
    EXPECT_EQ(script.variables[0].initial, TVariant(false));
    // The type of the variable decides the type of its value: 12.5 has to arrive as currency, not
    // as a floating-point number.
    EXPECT_EQ(script.variables[1].initial, TVariant::fromCurrency(12.5));
    // The script writes "string" in lower case; the parsed type has the one spelling "String", so
    // code that compares types need not care about case.
    EXPECT_EQ(script.variables[2].type, QStringLiteral("String"));
    // Two quotes inside a string stand for one, and "//" there is text. Cutting comments before
    // looking at quotes would end this value after the name.
    EXPECT_EQ(script.variables[2].initial, TVariant("O'Neil // kein Kommentar"));
    // Count has no initial value in the script and starts as the integer 0, not as an empty value.
    EXPECT_EQ(script.variables[3].initial, TVariant(0));

    ASSERT_EQ(script.procedures.size(), 2);
    // Procedures are found regardless of case, here by an all lower-case name.
    ASSERT_TRUE(script.Find(QStringLiteral("groupheaderonbeforeprint")));
    const TKLScriptProcedure *master = script.Find(QStringLiteral("MasterDataOnBeforePrint"));
    ASSERT_TRUE(master);
    // Stops the test when the number is wrong, since the fixed indexes below would otherwise reach
    // past the end of the list.
    ASSERT_EQ(master->statements.size(), 5);
    const TKLScriptStatement &toggle = master->statements[0];
    EXPECT_EQ(toggle.kind, TKLScriptStatement::Assign);
    EXPECT_EQ(toggle.line, 12);
    EXPECT_EQ(toggle.target, QStringLiteral("MasterData.Tag"));
    EXPECT_EQ(toggle.value->Text(), QStringLiteral("not MasterData.Tag"));
    const TKLScriptStatement &hide = master->statements[1];
    EXPECT_EQ(hide.kind, TKLScriptStatement::IfAssign);
    EXPECT_EQ(hide.condition->Text(), QStringLiteral("<sqlquery.\"price\"> = 0"));
    EXPECT_EQ(hide.target, QStringLiteral("memPrice.Visible"));
    // The condition holds the word "then" inside quotes. A split at the first "then" would cut it
    // to "Caption <> 'x," and leave a broken target.
    EXPECT_EQ(master->statements[2].condition->Text(), QStringLiteral("Caption <> 'x, then y'"));
    // Everything before the last dot is not the object's name here: the target keeps the nested
    // property Font.Color as one text.
    EXPECT_EQ(master->statements[2].target, QStringLiteral("memPrice.Font.Color"));
    const TKLScriptStatement &call = master->statements[3];
    EXPECT_EQ(call.kind, TKLScriptStatement::Call);
    EXPECT_EQ(call.callName, QStringLiteral("ShowTotal"));
    // Of the five commas in the call only two separate arguments; one stands inside a string and
    // two inside the brackets of Copy.
    ASSERT_EQ(call.arguments.size(), 3);
    EXPECT_EQ(call.arguments[1]->Text(), QStringLiteral("'a, b'"));
    EXPECT_EQ(call.arguments[2]->Text(), QStringLiteral("Copy('abc', 1, 2)"));
    // A name alone on its line is a call too, with an empty argument list and no brackets needed.
    EXPECT_EQ(master->statements[4].callName, QStringLiteral("Refresh"));
    EXPECT_TRUE(master->statements[4].arguments.isEmpty());
}

TEST(ReportScript, FaultsNameTheirLine)
{
    const struct {
        const char *text;
        const char *error;
    } cases[] = {
        {"procedure P\n  memPrice.Visible = false\nend", "Zeile 2: "},
        {"procedure P\n  memPrice.Visible := \nend", "Zeile 2: Ausdruck fehlt"},
        {"procedure P\n  memPrice.Visible := (1 +\nend", "Zeile 2: Ausdruck \"(1 +\""},
        {"procedure P\n  if x > 1 memPrice.Visible := false\nend", "Zeile 2: \"then\" fehlt"},
        {"procedure P\n  if x > 1 then Refresh\nend", "Zeile 2: Nach \"then\""},
        {"procedure P\n  while true do x := 1\nend", "Zeile 2: \"while\""},
        {"procedure P\n\n  for i := 1 to 3 do x := 1\nend", "Zeile 3: \"for\""},
        {"procedure P\n  memPrice.Visible := false\n", "Zeile 3: Der Prozedur \"P\" fehlt das \"end\""},
        {"memPrice.Visible := false", "Zeile 1: Anweisung außerhalb"},
        {"end", "Zeile 1: \"end\" ohne"},
        {"var X: Real = 1", "Zeile 1: Unbekannter Typ \"Real\""},
        {"var X: Integer = 'eins'", "Zeile 1: Der Anfangswert"},
        {"var X: Boolean = 1", "Zeile 1: Der Anfangswert"},
        {"var X: Integer\nvar x: String", "Zeile 2: Die Variable \"x\""},
        {"procedure P\nend\nprocedure p\nend", "Zeile 3: Die Prozedur \"p\" gibt es schon"},
        {"procedure P\n  var X: Integer\nend", "Zeile 2: Variablen"},
        {"procedure P\n  procedure Q\nend", "Zeile 2: Der Prozedur \"P\" fehlt"},
        {"procedure P\n  7 := 1\nend", "Zeile 2: Ungültiges Ziel \"7\""},
        {"procedure P\n  Show(1, \nend", "Zeile 2: Ungültiger Aufruf"},
        {"procedure 1P\nend", "Zeile 1: Ungültiger Prozedurname"},
    };
    for (const auto &c : cases) {
        TKLScript script;
        QString error;
        // The literals hold umlauts, so both text and expected message are converted from UTF-8
        // before they are used.
        EXPECT_FALSE(TKLScript::Parse(QString::fromUtf8(c.text), script, &error)) << c.text;
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.error))) << c.text << " -> " << error.toStdString();
        // A failed parse hands out nothing, not even what was read before the fault: in the case
        // with X declared twice, the first declaration is valid and still must not be left in the
        // script.
        EXPECT_TRUE(script.procedures.isEmpty() && script.variables.isEmpty()) << c.text;
    }
}

// Gives each test a report with one page, one master data band and one memo, a runner on that
// report and a context for its expressions. A test loads a script with load(), fills row.fields if
// the script reads fields, calls RunProcedure and then looks at the report's objects or the
// runner's variables.
class ReportScriptRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        TKLPage *page = report.addPage(QStringLiteral("Page1"));
        master = page->addBand(TKLBandType::MasterData, QStringLiteral("MasterData"));
        price = master->add<TKLMemo>();
        // Scripts address the memo by this name, so it has to match the one they write.
        price->name = QStringLiteral("memPrice");
        price->text = QStringLiteral("[price]");
    }

    // Can be called again within a test; the runner then works with the new script. The failure is
    // recorded here with its message, and the result lets the caller stop with ASSERT_TRUE before
    // it runs a script that did not load.
    bool load(const QString &script)
    {
        report.script = script;
        QString error;
        const bool ok = runner.Load(&error);
        EXPECT_TRUE(ok) << error.toStdString();
        return ok;
    }

    // The order of these members matters: they are constructed from top to bottom, and the runner
    // needs the report, the context both of them.
    TKLReport report;
    TKLBand *master = nullptr;
    TKLMemo *price = nullptr;
    TKLReportScriptRunner runner{report};
    RowContext row{report, runner};
};

TEST_F(ReportScriptRun, AssignmentsSetPropertiesAndVariables)
{
    // Hiding the memo first makes each row start from the same state; without that line, a cheap
    // row after a dear one would stay visible. Rows and Sum build on their own last value, which
    // shows that variables live on between two runs of the procedure.
    ASSERT_TRUE(load(QStringLiteral("var Rows: Integer = 0\n"
                                    "var Sum: Currency = 0\n"
                                    "var Wide: Boolean\n"
                                    "procedure MasterDataOnBeforePrint\n"
                                    "  memPrice.Visible := false\n"
                                    "  if <sqlquery.\"price\"> > 100 then memPrice.Visible := true\n"
                                    "  if <sqlquery.\"price\"> > 100 then memPrice.Font.Color := 255\n"
                                    "  MasterData.Tag := MasterData.Tag + 1\n"
                                    "  Rows := Rows + 1\n"
                                    "  Sum := Sum + <sqlquery.\"price\">\n"
                                    "  Wide := Rows > 1\n"
                                    "  Page1.Orientation := 'Landscape'\n"
                                    "end\n")));
    const struct {
        double price;
        bool visible;
        // The tag counts the runs: it starts at 0 and each run reads it through the context and
        // writes it back increased by one.
        int tag;
    } rows[] = {{50.25, false, 1}, {150, true, 2}};
    for (const auto &r : rows) {
        row.fields[QStringLiteral("price")] = TVariant::fromCurrency(r.price);
        QString error;
        ASSERT_TRUE(runner.RunProcedure(QStringLiteral("masterdataonbeforeprint"), row, &error)) << error.toStdString();
        EXPECT_EQ(price->visible, r.visible) << r.price;
        EXPECT_EQ(master->tag, r.tag);
    }
    // The script writes the number 255 and gets red, so the lowest byte is the red part, unlike in
    // QRgb, where 255 would be blue. Only the second row, with 150, reaches that assignment.
    EXPECT_EQ(price->font.color, QColor(Qt::red));
    EXPECT_EQ(report.FindPage(QStringLiteral("Page1"))->orientation, TKLOrientation::Landscape);
    TVariant value;
    ASSERT_TRUE(runner.VariableValue(QStringLiteral("ROWS"), value));
    EXPECT_EQ(value, TVariant(2));
    ASSERT_TRUE(runner.VariableValue(QStringLiteral("Sum"), value));
    // 50.25 from the first row plus 150 from the second.
    EXPECT_EQ(value, TVariant::fromCurrency(200.25)) << "money stays exact";
    ASSERT_TRUE(runner.VariableValue(QStringLiteral("Wide"), value));
    // The first run computes 1 > 1 and stores false, the second 2 > 1 and stores true, as Rows is
    // raised before Wide is set.
    EXPECT_EQ(value, TVariant(true));
}

TEST_F(ReportScriptRun, TemplateProceduresReplaceHandlersOfTheSameName)
{
    // The handlers hold a reference to this list, so it must exist for as long as procedures are
    // run.
    QStringList calls;
    runner.RegisterHandler(QStringLiteral("MemoOnBeforePrint"), [&calls](const QList<TVariant> &, QString *) {
        calls << QStringLiteral("handler");
        return true;
    });
    // Reading arguments with value() gives an empty variant when one is missing, where an index
    // would be out of range.
    runner.RegisterHandler(QStringLiteral("Log"), [&calls](const QList<TVariant> &args, QString *) {
        calls << args.value(0).toString() + u'/' + args.value(1).toString();
        return true;
    });
    // MemoOnBeforePrint is no procedure of this script, so the call goes to the registered
    // handler. Log receives evaluated arguments: 1 + 1 arrives as 2.
    ASSERT_TRUE(load(QStringLiteral("procedure Page1OnBeforePrint\n"
                                    "  MemoOnBeforePrint\n"
                                    "  Log('Seite', 1 + 1)\n"
                                    "end\n")));
    // Handlers count as procedures as well, and their names ignore case like those of the script.
    EXPECT_TRUE(runner.HasProcedure(QStringLiteral("memoonbeforeprint")));
    EXPECT_TRUE(runner.HasProcedure(QStringLiteral("Page1OnBeforePrint")));
    EXPECT_FALSE(runner.HasProcedure(QStringLiteral("Fehlt")));
    QString error;
    ASSERT_TRUE(runner.RunProcedure(QStringLiteral("Page1OnBeforePrint"), row, &error)) << error.toStdString();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("handler"), QStringLiteral("Seite/2")}));

    // The template's own procedure of that name wins over the program's.
    calls.clear();
    ASSERT_TRUE(load(QStringLiteral("procedure MemoOnBeforePrint\n"
                                    "  memPrice.Text := 'aus der Vorlage'\n"
                                    "end\n")));
    ASSERT_TRUE(runner.RunProcedure(QStringLiteral("MemoOnBeforePrint"), row, &error)) << error.toStdString();
    // The handler is still registered from above, so an empty list shows it was passed over and
    // not called in addition.
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(price->text, QStringLiteral("aus der Vorlage"));
}

TEST_F(ReportScriptRun, RunFaultsNameProcedureAndLineAndStopThere)
{
    const struct {
        const char *script;
        const char *error;
    } cases[] = {
        {"procedure P\n  memPrice.Visible := false\n  memFehlt.Visible := false\n  memPrice.Tag := 5\nend",
         "Prozedur \"P\", Zeile 3: Unbekanntes Objekt \"memFehlt\""},
        {"procedure P\n  memPrice.Visible := false\n  memPrice.Farbe := 1\n  memPrice.Tag := 5\nend",
         "Prozedur \"P\", Zeile 3: \"memPrice\" hat keine Eigenschaft \"Farbe\""},
        {"procedure P\n  memPrice.Visible := false\n  Nirgends := 1\n  memPrice.Tag := 5\nend",
         "Prozedur \"P\", Zeile 3: Unbekannte Variable \"Nirgends\""},
        {"var N: Integer\nprocedure P\n  memPrice.Visible := false\n  N := 'viele'\n  memPrice.Tag := 5\nend",
         "Prozedur \"P\", Zeile 4: Der Wert \"viele\""},
        {"procedure P\n  memPrice.Visible := false\n  Fehlt(1)\n  memPrice.Tag := 5\nend",
         "Prozedur \"P\", Zeile 3: Unbekannte Prozedur \"Fehlt\""},
        {"procedure P\n  memPrice.Visible := false\n  P\n  memPrice.Tag := 5\nend", "ruft sich endlos auf"},
    };
    for (const auto &c : cases) {
        // All cases work on the same memo, so both properties are put back before each script;
        // otherwise the memo hidden by one case would satisfy the check of the next.
        price->visible = true;
        price->tag = 0;
        ASSERT_TRUE(load(QString::fromUtf8(c.script)));
        QString error;
        EXPECT_FALSE(runner.RunProcedure(QStringLiteral("P"), row, &error)) << c.script;
        // Searches within the message, as the endless call is expected by a part of its text only.
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << c.script << " -> " << error.toStdString();
        EXPECT_FALSE(price->visible) << "statements before the fault ran";
        // For the procedure that calls itself this also means that no outer call goes on after the
        // inner one has failed.
        EXPECT_EQ(price->tag, 0) << "statements after the fault did not";
    }
}

} // namespace
