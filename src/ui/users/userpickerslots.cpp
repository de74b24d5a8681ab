// The slots through which the desktop reaches the employee picker: the
// pickers' registry (and with it the desktop interaction's user pick) and the
// desktop notifier's employee question.
#include "userpicker.h"

#include "guidkeys.h"
#include "kl_desktopnotifier.h"
#include "kl_pickerregistry.h"
#include "usersettingstools.h"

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

// The multiple choice of the user-settings copy: everybody but the excluded
// keys (only keys that pass the GUID test reach the condition).
bool pickUsersForSettings(const QStringList &excluded, const QString &caption, const QString &prompt,
                          QString &chosen)
{
    QStringList keys;
    for (const QString &key : excluded)
        if (KLIsGuidKeyText(key))
            keys << QLatin1Char('\'') + key + QLatin1Char('\'');
    TKLUserPickerOptions options;
    if (!keys.isEmpty())
        options.FilterSQL = QStringLiteral("u.user_nr not in (%1)").arg(keys.join(QLatin1Char(',')));
    options.Title = caption;
    options.HeaderText = prompt;
    QString key;
    if (!ShowUserPickerEx(nullptr, key, options))
        return false;
    chosen = key;
    return !chosen.isEmpty();
}

} // namespace

void KLRegisterUserPicker()
{
    KLPickerDialogs().ShowUserPicker = &pickerFromRegistry;
    KLDesktopUserInputHook().set(&pickerFromNotifier);
    KLSetPickUsersHook(&pickUsersForSettings);
}

} // namespace kl
