#pragma once
// The compiled form of report expressions, shared by the parser and the
// evaluator. Not for use outside the expression files.

#include "kl_reportexpr.h"

#include <vector>

namespace kl::report {

enum class TKLExprOp { Add, Sub, Mul, Div, IntDiv, Mod, Eq, Ne, Lt, Le, Gt, Ge, And, Or, Xor, Neg, Not };

struct TKLExpression::Node {
    enum Kind { Literal, Field, Variable, Property, Unary, Binary, Call, Array, Aggregate };
    Kind kind = Literal;
    TKLExprOp op = TKLExprOp::Add;
    TVariant value;     // Literal
    QString first;      // data set, variable, object, function
    QString second;     // field, property
    int pos = 0;        // 1-based position in the text
    std::vector<std::unique_ptr<Node>> children;
    std::unique_ptr<TKLExpression> argument;   // Aggregate: its argument, compiled alone
    TKLAggregate *aggregate = nullptr;          // owned by the expression
    // Call: the function as found last, with the registry's generation then
    // (a call is evaluated row after row).
    mutable const TKLFunctionRegistry::Entry *function = nullptr;
    mutable quint64 functionGeneration = 0;

    // An expression made of a parsed tree (the argument of an aggregate).
    static std::unique_ptr<TKLExpression> makeExpression(const QString &text, std::unique_ptr<Node> root)
    {
        std::unique_ptr<TKLExpression> e(new TKLExpression);
        e->m_text = text;
        e->m_root = std::move(root);
        return e;
    }
    static const Node &rootOf(const TKLExpression &e) { return *e.m_root; }
};

// A whole number as Integer when it fits, else Int64.
TVariant KLReportWholeNumber(qint64 value);
// A text read as a number with the German settings (whole, else floating).
bool KLReportTextAsNumber(const TVariant &text, TVariant &number);

// Evaluates one node; false with message (without the expression's text).
bool KLEvaluateExprNode(const TKLExpression::Node &node, TKLExprContext &context, TVariant &result, QString &message);

} // namespace kl::report
