#pragma once
// Evaluating report expressions that read no data, for the tests of the
// report functions.
#include "kl_reportexpr.h"

#include <gtest/gtest.h>

namespace kl::report::fntest {

// Expressions of these tests read no fields, variables, properties or totals.
class NoDataContext : public TKLExprContext {
public:
    bool FieldValue(const QString &, const QString &field, TVariant &, QString *error) override
    {
        return none(QStringLiteral("kein Feld \"%1\"").arg(field), error);
    }
    bool VariableValue(const QString &name, TVariant &, QString *error) override
    {
        return none(QStringLiteral("keine Variable \"%1\"").arg(name), error);
    }
    bool PropertyValue(const QString &object, const QString &, TVariant &, QString *error) override
    {
        return none(QStringLiteral("kein Objekt \"%1\"").arg(object), error);
    }
    bool AggregateValue(const TKLAggregate &, TVariant &, QString *error) override
    {
        return none(QStringLiteral("keine Summe"), error);
    }

private:
    static bool none(const QString &why, QString *error)
    {
        *error = why;
        return false;
    }
};

// The expression's value, or a failure naming the error of compile or evaluation.
inline ::testing::AssertionResult EvaluateExpression(const QString &text, TVariant &value)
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

// The value shown as a memo shows it; a failure is reported and gives "<error>".
inline QString ExpressionText(const QString &text)
{
    TVariant value;
    const auto result = EvaluateExpression(text, value);
    EXPECT_TRUE(result) << text.toStdString();
    return result ? KLReportValueText(value) : QStringLiteral("<error>");
}

} // namespace kl::report::fntest
