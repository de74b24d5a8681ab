#pragma once
// The stamp entry dialogs of kl-viewhost: the pair edit dialog and the
// whole-day entry.

#include "viewhost_registry.h"

#include <QPointer>

namespace kl {
class TqvWTCustomList;
}

namespace kl::viewhost {

// The print of a work-time list as a PDF file: the list's report options as
// the list sets them (the dialog answers OK), the output into the file.
std::function<bool(const QString &file, QString *error)> WorktimeListPrintPdf(QPointer<TqvWTCustomList> list);

// The work-time lists and caches the work-time views read (rule lists,
// absence types, workplaces), for an installation with both modules.
void LoadWorktimeLists();

// The key the dialog opens: --key when given, else the first key the SELECT
// reads (empty when it reads none).
QString GivenOrFirstKey(const QString &key, const QString &sql);

QWidget *OpenWorktimestampEditPair(const TViewhostContext &context, QWidget *owner);
QWidget *OpenWorktimestampAddFull(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
