#pragma once
// The suite's functions for report expressions and scripts, category
// "KLFuncs": each entry has its declaration (name, parameters, defaults), a
// description for the designer's function list and the call that converts its
// arguments and calls the program's routine. KLRegisterReportFunctions puts
// them, in the order of the list, into the engine's function registry; the
// program calls it once at start-up, before any report is compiled.

#include <QList>
#include <QString>

namespace kl::report {

// Category of the suite's functions in the registry and the designer.
inline constexpr char16_t KLReportFunctionCategory[] = u"KLFuncs";

struct TKLReportFunctionInfo {
    QString declaration;   // "function KLWeekNo(itemdate: TDateTime):integer"
    QString description;   // "Get week number from date"
};

// The declarations and descriptions in the order of registration.
QList<TKLReportFunctionInfo> KLReportFunctionList();

// Registers every function into TKLFunctionRegistry::Global(); calling it
// again registers them anew (same order, no duplicates).
void KLRegisterReportFunctions();

} // namespace kl::report

namespace kl {

// The text with "<br>", "/n" and "/r" each replaced by CR LF.
QString KLParseLinefeeds(const QString &text);

} // namespace kl
