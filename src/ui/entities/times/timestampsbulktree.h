#pragma once
// The bulk changes, the clipboard text and the export of the time-entry list
// run on the tree: its selection goes in, and what the change says is read
// again (the whole list, or single entries) afterwards. The commands reach
// them through the executor; the drops of the tree run the moves.

#include "timestampsexport.h"
#include "timestampsbulk.h"

#include "klincludes.h"

#include <QString>

#include <memory>

namespace kl {

class TqvKLTreeTimestamps;

// The bulk change over the tree's selected rows and focused row, its
// progress window over the tree's form.
std::unique_ptr<TKLTimestampsBulk> KLTimestampsBulkOf(TqvKLTreeTimestamps &tree);

bool KLTimestampsDeleteSelected(TqvKLTreeTimestamps &tree, bool ask);
bool KLTimestampsMoveSelectedToProject(TqvKLTreeTimestamps &tree, const QString &project_nr, const QString &todo_nr,
                                       TKLProjectRefreshMode refresh);
bool KLTimestampsMoveSelectedToLocation(TqvKLTreeTimestamps &tree, const QString &location);
bool KLTimestampsCopySelectedToUser(TqvKLTreeTimestamps &tree, const QString &user_nr,
                                    TKLProjectRefreshMode refresh);
int KLTimestampsSetLocationOfSelected(TqvKLTreeTimestamps &tree, const QString &location);
int KLTimestampsSetPricegroupOfSelected(TqvKLTreeTimestamps &tree, const QString &pricegroup_nr);
int KLTimestampsSetActivityOfSelected(TqvKLTreeTimestamps &tree, const QString &activity_nr);

// The clipboard text of the selected rows in tree order (the columns the
// tree hides left out); the number of rows copied.
QString KLTimestampsClipboardTextOf(const TqvKLTreeTimestamps &tree, int *count = nullptr);
int KLTimestampsCopyToClipboard(const TqvKLTreeTimestamps &tree);

// Installs the tree's copy hook (Ctrl+C): the lines of the selected entries
// go to the clipboard. The program calls it at start.
void KLInstallTimestampsClipboardHook();

// The export data set of the tree (CreateTimestampsDataset).
std::unique_ptr<TKLExportRows> KLTimestampsDatasetOf(const TqvKLTreeTimestamps &tree);
// Writes the tree's rows to a file (ExportToFile); nothing before the tree
// was read or without rows. The options dialog defaults to ShowExportOptions.
bool KLTimestampsExportTreeToFile(TqvKLTreeTimestamps &tree, TKLExportmode mode, QString &fileName, bool ExportGUIDS,
                                  bool Silent, const TKLTimestampsExportOptionsOpener &optionsOpener = {});

} // namespace kl
