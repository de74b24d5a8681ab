#pragma once
// Preparing a report: the bands of each page are laid out row by row over
// their data sets into prepared pages, in one pass or, with double pass, two
// (the first counts the pages for [TotalPages#]; Engine.FinalPass is false
// only then). A report of double pass that shows the total only as memo
// texts of the number alone ("[Page#] / [TotalPages#]"), never asks for the
// pass and runs no handler that relies on the counting pass is prepared in
// one pass all the same, the number filled in at its end. Memos are evaluated, grow and shift, groups break on their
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

// Whether a handler may rely on the pass that counts the pages (it keeps
// what it saw from one pass to the next, say): a report of double pass whose
// handlers do not is prepared in one pass when nothing else asks for the
// pass or the total. A handler that relies on it makes the pass it first
// runs in the counting one.
enum class TKLHandlerPasses { MayNeedCountingPass, AnyPass };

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
    void RegisterHandler(const QString &procedure, TKLScriptHandler handler,
                         TKLHandlerPasses passes = TKLHandlerPasses::MayNeedCountingPass);

    // Prepares the pages; false with *error naming the object, expression or
    // data set at fault (nothing prepared then).
    bool Prepare(QString *error = nullptr);
    const TKLPreparedReport &Prepared() const;

    // While a handler runs for an object's event: that object (else null),
    // the sender without looking it up by name.
    TKLReportObject *SenderObject() const;
    // While preparing (for handlers): the pass and page. Asking for the pass
    // or the total makes a report of double pass prepare in two.
    bool FinalPass() const;
    // True in the first pass of a preparation (the only one, or the one that
    // counts the pages); asking for it changes nothing.
    bool FirstPass() const;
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
