#pragma once
// The dialogs the reporting trees' commands open that live in other views:
// the host fills these hooks at start (the desktop and the view host); while
// one is empty its command does nothing and reports false. The employee
// dialog (ShowUserEdit) and the task dialog (ShowTodoEditByNr) are reached
// directly.

#include "kl_hook.h"
#include "reportingmenus.h"

#include <QString>

#include <functional>

class QWidget;

namespace kl {

struct TKLTimeAddPreset;
class TqvKLTreeReporting;
class TqvKLTreeReportingAnalytics;

// The client, project and workgroup dialogs of a key (ShowClientEdit,
// OpenProjectEdit, ShowWorkgroupEdit).
using TKLReportingOpenHook = std::function<bool(QWidget *owner, const QString &key)>;
THookSlot<TKLReportingOpenHook> &KLReportingOpenClientHook();
THookSlot<TKLReportingOpenHook> &KLReportingOpenProjectHook();
THookSlot<TKLReportingOpenHook> &KLReportingOpenWorkgroupHook();
// A new invoice of the client, with the project when given (ShowInvoiceEdit).
using TKLReportingInvoiceHook =
    std::function<bool(QWidget *owner, const QString &client_nr, const QString &project_nr)>;
THookSlot<TKLReportingInvoiceHook> &KLReportingNewInvoiceHook();
// The after-the-fact time-entry dialog (ShowTimeAdd); true when it saved an entry.
using TKLReportingTimeAddHook = std::function<bool(QWidget *owner, const TKLTimeAddPreset &preset)>;
THookSlot<TKLReportingTimeAddHook> &KLReportingTimeAddHook();

// The look of the tree now: the session's rights and modules, its state,
// toolbars, rows and the focused row (the row of `guid_nr` when given).
TKLReportingMenuLook KLReportingMenuLookOf(const TqvKLTreeReporting &tree, const QString &guid_nr = QString());
TKLReportingMenuLook KLReportingMenuLookOf(const TqvKLTreeReportingAnalytics &tree, const QString &guid_nr = QString());

} // namespace kl
