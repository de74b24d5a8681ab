// The slots through which the desktop reaches the employee picker: the
// pickers' registry (and with it the desktop interaction's user pick) and the
// desktop notifier's employee question.
#include "userpicker.h"

#include "kl_desktopnotifier.h"
#include "kl_pickerregistry.h"

#include <QStringList>
#include <QWidget>

namespace kl {

namespace {

// The registry's further conditions joined to the first one.
QString joinConditions(const QStringList &conditions)
{
    QStringList parts;
    for (const QString &c : conditions)
        if (!c.trimmed().isEmpty())
            parts << c.trimmed();
    if (parts.size() <= 1)
        return parts.value(0);
    return QLatin1Char('(') + parts.join(QStringLiteral(") and (")) + QLatin1Char(')');
}

bool pickerFromRegistry(TKLUserPickerArgs &args)
{
    TKLUserPickerOptions options;
    options.FilterSQL = joinConditions({args.filterSQL, args.filter2, args.filter3});
    options.SearchText = args.searchText;
    options.Project_nr = args.project_nr;
    options.Title = args.title;
    options.HeaderText = args.text;
    options.Workgroup_nr = args.filterWorkgroup_Nr;
    options.MultiSelect = args.multiSelect;
    options.AllowNew = args.allowNew;
    return ShowUserPicker(args.owner, args.user_nr, options);
}

bool pickerFromNotifier(const TKeyQuery &query, QString &key)
{
    TKLUserPickerOptions options;
    options.FilterSQL = query.filter;
    options.Title = query.caption;
    options.HeaderText = query.prompt;
    return ShowUserPicker(static_cast<QWidget *>(query.owner), key, options);
}

} // namespace

void KLRegisterUserPicker()
{
    KLPickerDialogs().ShowUserPicker = &pickerFromRegistry;
    KLDesktopUserInputHook().set(&pickerFromNotifier);
}

} // namespace kl
