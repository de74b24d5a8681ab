#pragma once
// Report scripts. There is no general interpreter: the program's own
// procedures are C++ handlers registered under their names, and a template
// may carry a small script of its own, one statement per line:
//   var Name: Boolean|Integer|Currency|String = literal
//   procedure Name            ... end
//   Target := Expr
//   if Expr then Target := Expr
//   Name(args)
//   // comment
// Targets are object properties (Visible, Left, Top, Width, Height, Text,
// Tag, Color, Font.Color, Font.Style, GapX) or script variables. No loops.
// A template procedure replaces a handler of the same name.

#include "kl_reportexpr.h"

#include <QList>
#include <QHash>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace kl::report {

struct TKLScriptStatement {
    enum Kind { Assign, IfAssign, Call };
    Kind kind = Assign;
    int line = 0;                                       // line in the script text (1-based)
    QString target;                                     // "memPrice.Visible" or a variable
    std::shared_ptr<const TKLExpression> condition;     // IfAssign
    std::shared_ptr<const TKLExpression> value;         // Assign, IfAssign
    QString callName;                                   // Call
    QList<std::shared_ptr<const TKLExpression>> arguments;
};

struct TKLScriptProcedure {
    QString name;
    QList<TKLScriptStatement> statements;
};

struct TKLScriptVariable {
    QString name;
    QString type;      // "Boolean", "Integer", "Currency", "String"
    TVariant initial;
};

class TKLScript {
public:
    // Parses the script text; false with *error naming the line ("Zeile 3: ...").
    static bool Parse(const QString &text, TKLScript &script, QString *error = nullptr);
    QList<TKLScriptVariable> variables;
    QList<TKLScriptProcedure> procedures;
    const TKLScriptProcedure *Find(const QString &name) const;
};

// What running a script statement changes: the engine implements it.
class TKLScriptTarget {
public:
    virtual ~TKLScriptTarget() = default;
    // Sets "Object.Property" or a script variable; false with *error.
    virtual bool Assign(const QString &target, const TVariant &value, QString *error) = 0;
    // Calls a procedure (template or handler) or a function by name.
    virtual bool Call(const QString &name, const QList<TVariant> &arguments, QString *error) = 0;
};

// Runs the statements of a procedure in order; stops at the first error
// (*error names procedure and line).
bool KLRunScriptProcedure(const TKLScriptProcedure &procedure, TKLExprContext &context, TKLScriptTarget &target,
                          QString *error = nullptr);

// Runs a report's template script: "Object.Property" targets set the
// report's objects, bands and pages; other targets the script variables
// (converted to their declared type). A call goes to the template procedure
// of that name, else to the program's handler registered under it, else to a
// function of the registry.
class TKLReportScriptRunner : public TKLScriptTarget {
public:
    using THandler = std::function<bool(const QList<TVariant> &arguments, QString *error)>;

    explicit TKLReportScriptRunner(TKLReport &report);
    // Parses the report's script and sets its variables to their initial values.
    bool Load(QString *error = nullptr);
    // The program's own procedure; a template procedure of the same name wins.
    void RegisterHandler(const QString &name, THandler handler);
    bool HasProcedure(const QString &name) const;
    // Runs the procedure (template or handler) of that name; false with *error.
    bool RunProcedure(const QString &name, TKLExprContext &context, QString *error = nullptr);
    // A script variable's value, for expression contexts.
    bool VariableValue(const QString &name, TVariant &value) const;
    const TKLScript &Script() const { return m_script; }

    bool Assign(const QString &target, const TVariant &value, QString *error) override;
    bool Call(const QString &name, const QList<TVariant> &arguments, QString *error) override;

private:
    TKLReport &m_report;
    TKLScript m_script;
    // By name without regard to case (looked up for every row of a report).
    QHash<TKLReportNameKey, TVariant> m_variables;
    QHash<TKLReportNameKey, THandler> m_handlers;
    // The handlers called lately, by their names as written: the events of
    // a row call the same few handlers row after row.
    struct TRecentHandler {
        QString name;
        const THandler *handler = nullptr;
    };
    std::vector<TRecentHandler> m_recentHandlers;
    TKLExprContext *m_context = nullptr;   // while a procedure runs
    int m_depth = 0;
};

} // namespace kl::report
