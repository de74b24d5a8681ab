#pragma once
// The stamp entry dialogs of kl-viewhost: the pair edit dialog and the
// whole-day entry.

#include "viewhost_registry.h"

#include <QPointer>

#include <memory>

namespace kl {
class TqvKLCustomTree;
class TqvWTCommandList;
class TqvWTCustomList;
}

namespace kl::viewhost {

// The print of a work-time list as a PDF file: the list's report options as
// the list sets them (the dialog answers OK), the output into the file.
std::function<bool(const QString &file, QString *error)> WorktimeListPrintPdf(QPointer<TqvWTCustomList> list);
std::function<bool(const QString &file, QString *error)> WorktimeListPrintPdf(QPointer<TqvWTCommandList> list);
// The tree window of a work-time list whose --print-pdf writes the list's print.
TViewhostView WorktimeListView(std::unique_ptr<TqvWTCommandList> list, const TViewhostContext &context);

// The work-time lists and caches the work-time views read (rule lists,
// absence types, workplaces), for an installation with both modules.
void LoadWorktimeLists();

// The key the dialog opens: --key when given, else the first key the SELECT
// reads (empty when it reads none).
QString GivenOrFirstKey(const QString &key, const QString &sql);

QWidget *OpenWorktimestampEditPair(const TViewhostContext &context, QWidget *owner);
QWidget *OpenWorktimestampAddFull(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
