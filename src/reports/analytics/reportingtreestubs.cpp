// First plain forms of the trees' toolbar, menus and commands: the framework's
// toolbar and menus, every command enabled and shown, a command only stores
// the settings and reports itself done.
#include "reportingtree.h"

namespace kl {

namespace {

// Runs a menu command for either tree in two steps: WriteUserparams stores the settings, then
// OnAfterExecuteCommand reports the command as an int together with guid_nr. It is a template
// because the two trees have different command enums; each type that casts to int fits.
template <typename Tree, typename Command>
void plainCommand(Tree &tree, Command command, const QString &guid_nr)
{
    // Stored before the signal goes out, so slots connected to it, such as the filter line of the
    // pane, run after WriteUserparams has returned.
    tree.WriteUserparams(QString(), 0);
    Q_EMIT tree.OnAfterExecuteCommand(int(command), guid_nr);
}

} // namespace

// ---- the time-entry evaluation

void TqvKLTreeReporting::Initialize(int settingsid) { TqvKLCustomTree::Initialize(settingsid); }

// The unnamed string parameters are ignored, so the caller's non-const string comes back
// unchanged, and each command takes the same path whatever its value.
void TqvKLTreeReporting::ExecutePopupmenuCommand(TqvKLTreeReportingPopupmenuCommand command, const QString &guid_nr,
                                                 QString &, const QString &)
{
    plainCommand(*this, command, guid_nr);
}

// Neither the command nor the key is looked at, so an empty or unknown key gets the same answer as
// a real one.
bool TqvKLTreeReporting::CheckEnabled(TqvKLTreeReportingPopupmenuCommand, const QString &) const { return true; }
bool TqvKLTreeReporting::CheckVisible(TqvKLTreeReportingPopupmenuCommand, const QString &) const { return true; }
// The qualified base call matters in these overrides: an unqualified one would call the override
// itself again without end.
void TqvKLTreeReporting::CreateToolbar() { TqvKLCustomTree::CreateToolbar(); }
void TqvKLTreeReporting::ClearMenu(QMenu *menu) { TqvKLCustomTree::ClearMenu(menu); }
void TqvKLTreeReporting::PopupmenuPopup(QObject *Sender) { TqvKLCustomTree::PopupmenuPopup(Sender); }
void TqvKLTreeReporting::PopupmenuClick(QObject *Sender) { TqvKLCustomTree::PopupmenuClick(Sender); }
void TqvKLTreeReporting::ToolbuttonClick(QObject *Sender) { TqvKLCustomTree::ToolbuttonClick(Sender); }
// The ExecuteAction overrides return false without calling the base class, and the non-const
// string here is left as it came.
bool TqvKLTreeReporting::ExecuteActionNew(QString &) { return false; }
bool TqvKLTreeReporting::ExecuteActionEdit(const QString &) { return false; }
bool TqvKLTreeReporting::ExecuteActionPrint(const QString &, const QString &) { return false; }
bool TqvKLTreeReporting::ExecuteActionDelete(const QString &) { return false; }

// ---- the project analysis

void TqvKLTreeReportingAnalytics::Initialize(int settingsid) { TqvKLCustomTree::Initialize(settingsid); }

// The emitted int comes from this tree's own enum, so the same number can mean a different command
// in the other tree; a shared slot has to know its sender.
void TqvKLTreeReportingAnalytics::ExecutePopupmenuCommand(TqvKLTreeReportingAnalysisPopupmenuCommand command,
                                                          const QString &guid_nr, QString &, const QString &)
{
    plainCommand(*this, command, guid_nr);
}

bool TqvKLTreeReportingAnalytics::CheckEnabled(TqvKLTreeReportingAnalysisPopupmenuCommand, const QString &) const
{
    return true;
}
bool TqvKLTreeReportingAnalytics::CheckVisible(TqvKLTreeReportingAnalysisPopupmenuCommand, const QString &) const
{
    return true;
}
void TqvKLTreeReportingAnalytics::CreateToolbar() { TqvKLCustomTree::CreateToolbar(); }
void TqvKLTreeReportingAnalytics::ClearMenu(QMenu *menu) { TqvKLCustomTree::ClearMenu(menu); }
void TqvKLTreeReportingAnalytics::PopupmenuPopup(QObject *Sender) { TqvKLCustomTree::PopupmenuPopup(Sender); }
void TqvKLTreeReportingAnalytics::PopupmenuClick(QObject *Sender) { TqvKLCustomTree::PopupmenuClick(Sender); }
void TqvKLTreeReportingAnalytics::ToolbuttonClick(QObject *Sender) { TqvKLCustomTree::ToolbuttonClick(Sender); }
bool TqvKLTreeReportingAnalytics::ExecuteActionNew(QString &) { return false; }
bool TqvKLTreeReportingAnalytics::ExecuteActionEdit(const QString &) { return false; }
bool TqvKLTreeReportingAnalytics::ExecuteActionPrint(const QString &, const QString &) { return false; }
bool TqvKLTreeReportingAnalytics::ExecuteActionDelete(const QString &) { return false; }

} // namespace kl
