#pragma once
// The expression language of reports. An expression is compiled once (at
// load) and evaluated per row:
//   <ds."field">  <variable>  Object.Property  'text' (quote doubled)
//   numbers  nil  true false  + - * / div mod  = <> < <= > >=  and or not
//   function calls: iif, Format, FormatDateTime, FormatFloat, Copy, Length,
//   UpperCase, LowerCase, Trim, IntToStr, StrToInt, FloatToStr, Round, ...
//   SUM(expr, band[, flags]) and COUNT/MIN/MAX/AVG: flags 1 also counts
//   invisible rows, 2 keeps a running total
//   system variables: Date, Time, Page#, TotalPages#, Line#
// Money is fixed-point with four decimals (TVariant currency); texts and
// numbers are shown with the pinned German settings.

#include "kl_reportmodel.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace kl::report {

class TKLExpression;

// An aggregate call inside an expression; the engine accumulates it over the
// rows of its band and answers AggregateValue with the total.
struct TKLAggregate {
    int id = 0;                      // unique in the process
    QString function;                // "SUM", "COUNT", "MIN", "MAX", "AVG" (upper case)
    const TKLExpression *argument = nullptr;
    QString bandName;                // the data band whose rows count
    int flags = 0;                   // 1: invisible rows count too; 2: running
};

// What an expression reaches while it is evaluated. Each lookup returns false
// with *error naming what is missing.
class TKLExprContext {
public:
    virtual ~TKLExprContext() = default;
    virtual bool FieldValue(const QString &dataSet, const QString &field, TVariant &value, QString *error) = 0;
    // A report variable, script variable or system variable ("Date", "Page#").
    virtual bool VariableValue(const QString &name, TVariant &value, QString *error) = 0;
    // Object.Property: report objects, bands, pages ("Page1.PaperWidth" in
    // mm), "Engine.FinalPass".
    virtual bool PropertyValue(const QString &object, const QString &property, TVariant &value, QString *error) = 0;
    virtual bool AggregateValue(const TKLAggregate &aggregate, TVariant &value, QString *error) = 0;
    // A value of a memo text in its display format (KLFormatReportValue); a
    // context may remember what it has shown.
    virtual QString FormattedValue(const TVariant &value, const TKLDisplayFormat &format);
};

// What an expression names, for checks at load.
struct TKLExprReference {
    // Band: the band an aggregate names (first), e.g. "MasterData1".
    enum Kind { Field, Variable, Property, Function, Band };
    Kind kind = Variable;
    QString first;    // data set, variable, object or function name
    QString second;   // field or property
    bool operator==(const TKLExprReference &) const = default;
};

class TKLExpression {
public:
    ~TKLExpression();
    // Null with *error ("Syntaxfehler ..." with the position) when the text is no expression.
    static std::unique_ptr<TKLExpression> Compile(const QString &text, QString *error = nullptr);
    QString Text() const;
    // False with *error when a name is missing or a value does not fit.
    bool Evaluate(TKLExprContext &context, TVariant &result, QString *error = nullptr) const;
    QList<const TKLAggregate *> Aggregates() const;
    QList<TKLExprReference> References() const;
    // The variable the whole expression is ("TotalPages#" for "TotalPages#"
    // or "<TotalPages#>"); empty when it is anything more.
    QString VariableName() const;

    struct Node;
private:
    TKLExpression();
    QString m_text;
    std::unique_ptr<Node> m_root;
    std::vector<std::unique_ptr<TKLAggregate>> m_aggregates;
};

// True for the names the engine answers itself: Date, Time, Page, Page#,
// TotalPages#, Line, Line# (without regard to case).
bool KLReportIsSystemVariable(const QString &name);

// ---- functions

// A function callable from expressions and scripts (names without regard to case).
using TKLReportFunction = std::function<bool(const QList<TVariant> &args, TVariant &result, QString *error)>;

// One parameter of a declared function: "persnr: integer = 0".
struct TKLFunctionParam {
    QString name;
    QString type;              // as written: "string", "integer", "Boolean", "TDateTime", ...
    bool hasDefault = false;
    TVariant defaultValue;     // "#13#10" is CR LF, 'x' a text, true/false, numbers
};

class TKLFunctionRegistry {
public:
    // The process's registry, holding the built-ins. Functions are registered
    // at start-up, before reports are compiled; a name registered again
    // replaces the earlier function. minArgs/maxArgs are checked when an
    // expression compiles (maxArgs -1: any number).
    static TKLFunctionRegistry &Global();
    void Register(const QString &name, int minArgs, int maxArgs, TKLReportFunction function,
                  const QString &category = QString());
    // Registers a function by its declaration, e.g.
    //   "function KLBuildClientname(clientname: string;clientid: integer = 0):string".
    // Name, argument count and defaults come from the declaration; the
    // function gets every argument, missing trailing ones filled with their
    // defaults. False with *error when the declaration does not parse.
    bool RegisterDeclared(const QString &declaration, const QString &category, const QString &description,
                          TKLReportFunction function, QString *error = nullptr);
    struct Entry {
        QString name;
        int minArgs = 0;
        int maxArgs = 0;
        TKLReportFunction function;
        QString category;
        QString declaration{};           // empty for functions registered by name
        QString description{};
        QList<TKLFunctionParam> params{}; // from the declaration
        // The declaration, or the name when there is none: what messages name.
        QString Signature() const { return declaration.isEmpty() ? name : declaration; }
    };
    // The entry of that name, or null. Valid until the next Register.
    const Entry *Find(const QString &name) const;
    // Changes with every Register: an entry found before stays valid as long
    // as this stays the same (never 0).
    quint64 Generation() const { return m_generation; }
    QStringList Names() const;
    // The entries of one category in the order of their registration.
    QList<const Entry *> EntriesOf(const QString &category) const;

private:
    QList<Entry> m_entries;
    QHash<TKLReportNameKey, qsizetype> m_index;   // name (without regard to case) -> entry
    quint64 m_generation = 1;
};

// Parses "function Name(a, b: string; c: integer = 0): string" into the name,
// the parameters and the result type. False with *error naming the fault.
bool KLParseFunctionDeclaration(const QString &declaration, QString &name, QList<TKLFunctionParam> &params,
                                QString &resultType, QString *error = nullptr);

// ---- memo texts

// A memo text split at its delimiters ("[,]"): plain parts and compiled
// expressions. False with *error naming the expression that does not compile.
struct TKLTextPart {
    bool isExpression = false;
    QString text;                                  // the plain text or the expression's text
    std::shared_ptr<const TKLExpression> expression;
    // The expression is the total page count and nothing else (the engine
    // marks it: it may fill that number in once the pages are counted).
    bool totalPages = false;
};
bool KLSplitReportText(const QString &text, const QString &delimiters, QList<TKLTextPart> &parts,
                       QString *error = nullptr);
// The text of split parts with every expression evaluated and shown in the
// display format; with hideZeros a value that is zero shows as "". False with
// *error naming the expression that fails. With totalPagesCuts the parts
// marked totalPages are left out: the text is cut there, *totalPagesCuts
// holding the positions in text (empty when no part is marked).
bool KLEvaluateReportText(const QList<TKLTextPart> &parts, TKLExprContext &context, QString &text,
                          const TKLDisplayFormat &format = {}, bool hideZeros = false, QString *error = nullptr,
                          QList<qsizetype> *totalPagesCuts = nullptr);
// A text as a literal of the expression language: 'O''Neil' for O'Neil.
QString KLReportQuotedText(const QString &value);

// ---- values as text

// A value as a memo shows it without display format (German settings; money
// and floats without trailing zeros, dates "dd.mm.yyyy", booleans "True"/"False").
QString KLReportValueText(const TVariant &value);
// A value in the display format: Numeric "%2.2f" → "1234,50", "%2.2n" →
// "1.234,50", "#,##0.00" patterns, "%d"; DateTime as FormatDateTime; Boolean
// "Ja,Nein". An empty value gives "".
QString KLFormatReportValue(const TVariant &value, const TKLDisplayFormat &format);
// Delphi's Format for one value ("%2.2f", "%d", "%s", "%n", "%m").
QString KLReportFormat(const QString &format, const QList<TVariant> &args, QString *error = nullptr);
// True for values a memo with "hide zeros" leaves empty.
bool KLReportIsZero(const TVariant &value);

// Values shown in their display formats, each value and format made into
// text once: a list shows the same hours, times and amounts row after row.
// Only for as long as the regional settings stay (one preparation).
class TKLShownValues {
public:
    // KLFormatReportValue of the value.
    QString Text(const TVariant &value, const TKLDisplayFormat &format);
    void Clear() { m_formats.clear(); }

private:
    struct TKey {
        int formatKind = 0;
        int valueKind = 0;
        quint64 bits = 0;    // the stored value: whole kinds, money, Booleans; floats and dates bit by bit
        bool operator==(const TKey &) const = default;
    };
    friend size_t qHash(const TKey &key, size_t seed);
    // The texts of one format text (a report has a few, one per column).
    struct TFormatTexts {
        QString format;
        QHash<TKey, QString> texts;
        // A date format of the time of day alone ("hh:nn"): dates are told
        // apart by their time, every day's 08:00 one text.
        bool timeOfDay = false;
    };
    std::vector<TFormatTexts> m_formats;
};

// ---- values compared and used as conditions, as the expression operators do

// order < 0, 0, > 0 as "a < b", "a = b", "a > b" would decide (group changes,
// repeated values). False when the two cannot be compared (a Boolean and a number).
bool KLReportCompareValues(const TVariant &a, const TVariant &b, int &order);
// A value as a condition (highlight, script "if", iif): Booleans, numbers
// (non-zero), nil (false), the texts "True"/"False". False with *error otherwise.
bool KLReportConditionValue(const TVariant &value, bool &condition, QString *error = nullptr);

} // namespace kl::report
