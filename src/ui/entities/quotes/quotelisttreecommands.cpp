// The command entry points of the quote list as they stand before the
// commands are built: each does nothing (the commands' own file replaces
// this one).
#include "quotelisttree.h"

namespace kl {

// Answers the command side of the quote list in two ways. The entry points that query or act on
// quotes return false and leave their arguments untouched, so callers find no command enabled or
// visible and no action done. Toolbar, menu, status, key and read-only handling passes straight to
// TqvKLCustomTree, which keeps the base behaviour in force.
bool TqvKLTreeQuotes::CheckEnabled(TqvKLTreeQuotePopupmenuCommand, const QString &) const { return false; }
bool TqvKLTreeQuotes::CheckVisible(TqvKLTreeQuotePopupmenuCommand, const QString &) const { return false; }
// The result text is not written, so after false it still holds what the caller put in.
bool TqvKLTreeQuotes::ExecutePopupmenuCommand(TqvKLTreeQuotePopupmenuCommand, const QString &, QString &,
                                              const QString &)
{
    return false;
}
void TqvKLTreeQuotes::CreateToolbar() { TqvKLCustomTree::CreateToolbar(); }
void TqvKLTreeQuotes::DisplayStatus() { TqvKLCustomTree::DisplayStatus(); }
void TqvKLTreeQuotes::ToolbuttonClick(QObject *Sender) { TqvKLCustomTree::ToolbuttonClick(Sender); }
void TqvKLTreeQuotes::PopupmenuPopup(QObject *Sender) { TqvKLCustomTree::PopupmenuPopup(Sender); }
void TqvKLTreeQuotes::PopupmenuClick(QObject *Sender) { TqvKLCustomTree::PopupmenuClick(Sender); }
void TqvKLTreeQuotes::ClearMenu(QMenu *menu) { TqvKLCustomTree::ClearMenu(menu); }
bool TqvKLTreeQuotes::ExecuteActionNew(QString &) { return false; }
// The double click on a quote row ends here and ignores the result, so false does not send the
// click on to the base.
bool TqvKLTreeQuotes::ExecuteActionEdit(const QString &) { return false; }
bool TqvKLTreeQuotes::ExecuteActionDelete(const QString &) { return false; }
bool TqvKLTreeQuotes::ExecuteActionPrint(const QString &, const QString &) { return false; }
bool TqvKLTreeQuotes::DeleteByNrInDB(const QString &) { return false; }
bool TqvKLTreeQuotes::DeleteByNr(const QString &, bool) { return false; }
bool TqvKLTreeQuotes::DeleteSelected(bool) { return false; }
bool TqvKLTreeQuotes::PrintSelectedQuotes() { return false; }
bool TqvKLTreeQuotes::GetReadOnly() const { return TqvKLCustomTree::GetReadOnly(); }
bool TqvKLTreeQuotes::Print(const QString &, bool) { return false; }
// A false return leaves fileName as it was passed in.
bool TqvKLTreeQuotes::ExportToFile(TKLExportmode, QString &) { return false; }
void TqvKLTreeQuotes::keyReleaseEvent(QKeyEvent *event) { TqvKLCustomTree::keyReleaseEvent(event); }

} // namespace kl
