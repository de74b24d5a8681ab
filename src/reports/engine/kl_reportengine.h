#pragma once
// Preparing a report: the bands of each page are laid out row by row over
// their data sets into prepared pages, in one pass or, with double pass, two
// (the first counts the pages for [TotalPages#]; Engine.FinalPass is false
// only then). Memos are evaluated, grow and shift, groups break on their
// condition, aggregates sum their band's rows, page headers, footers and
// column headers repeat, and script handlers run at the band and object
// events.

#include "kl_reportdata.h"
#include "kl_reportexpr.h"
#include "kl_reportmodel.h"
#include "kl_reportprepared.h"
#include "kl_reportscript.h"

#include <functional>
#include <memory>

namespace kl {
class TKLADConnection;
}

namespace kl::report {

class TKLReportEngine;

// A program procedure registered under a script procedure name. The sender
// is the object, band or page whose event runs it.
using TKLScriptHandler = std::function<bool(TKLReportEngine &engine, const QString &sender, QString *error)>;

class TKLReportEngine {
public:
    explicit TKLReportEngine(TKLReport &report);
    ~TKLReportEngine();
    TKLReportEngine(const TKLReportEngine &) = delete;
    TKLReportEngine &operator=(const TKLReportEngine &) = delete;

    TKLReport &Report() { return m_report; }

    // A data set filled by code, under its name (replaces one of that name).
    void BindDataSet(std::shared_ptr<TKLReportDataSet> dataSet);
    TKLReportDataSet *DataSet(const QString &name) const;
    // The connection the report's queries run on (the main one when none).
    void SetConnection(TKLADConnection *connection);

    // A program procedure; a template procedure of the same name wins.
    void RegisterHandler(const QString &procedure, TKLScriptHandler handler);

    // Prepares the pages; false with *error naming the object, expression or
    // data set at fault (nothing prepared then).
    bool Prepare(QString *error = nullptr);
    const TKLPreparedReport &Prepared() const;

    // While preparing (for handlers): the pass and page.
    bool FinalPass() const;
    int PageNo() const;
    int TotalPages() const;
    // Evaluates an expression text in the current state (handlers, rich text).
    bool Evaluate(const QString &expression, TVariant &result, QString *error = nullptr);
    // Sets a script variable or an object property as a script would.
    bool Assign(const QString &target, const TVariant &value, QString *error = nullptr);

    struct Impl;
private:
    TKLReport &m_report;
    std::unique_ptr<Impl> d;
};

} // namespace kl::report
