// The employee picker.
#include "kl_pickuser.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_pickericons.h"
#include "kl_pickerregistry.h"
#include "klcurrentuser.h"
#include "sqlbuilders.h"
#include "usernames.h"

namespace kl {

TKLPickerSearch KLUserPickerSearch(const QString &searchText, const QString &filterSQL,
                                   const QString &filterWorkgroup_Nr)
{
    // The parenthesis left open here is closed by each branch below, so the conditions appended
    // later bind to the whole chain of alternatives and not just to its last "or" term.
    const QString base = QStringLiteral("select user_nr from users u where storniert is null and (");
    TKLPickerSearch search;
    if (KLPickerIsNumberSearch(searchText)) {
        search.sql = base + QStringLiteral("persnr = :persnr)");
        // "#17" takes this branch and matches only personnel number 17; a plain "17" takes the
        // other one, where it matches that number or any name containing 17.
        search.values = {{QStringLiteral("persnr"), KLPickerSearchNumber(searchText)}};
    } else {
        const QString pattern = KLDBLikeContainsPattern(searchText);
        search.sql = base + u'(' + KLDBLikeCondition(QStringLiteral("firstname"), QStringLiteral("p_first"))
                     + QStringLiteral(") or (") + KLDBLikeCondition(QStringLiteral("lastname"), QStringLiteral("p_last"))
                     + QStringLiteral(") or (persnr = :persnr) or ")
                     + KLDBLikeCondition(QStringLiteral("u.nickname"), QStringLiteral("p_nick")) + u')';
        search.values = {{QStringLiteral("p_first"), pattern},
                         {QStringLiteral("p_last"), pattern},
                         {QStringLiteral("persnr"), KLPickerTextAsNumber(searchText)},
                         {QStringLiteral("p_nick"), pattern}};
    }
    search.addCondition(filterSQL);
    if (!filterWorkgroup_Nr.isEmpty()) {
        // A workgroup key that cannot be bound leaves the statement without its group condition,
        // so valid is cleared; run as it stands, it could find users outside the group.
        if (!KLBindKey(search.values, QStringLiteral("p_workgroup"), filterWorkgroup_Nr, u"Mitarbeiterauswahl")) {
            search.valid = false;
            return search;
        }
        // Inside the subquery the bare user_nr and storniert belong to workgroupusers, the inner
        // table, while u.user_nr reaches out to the user row being tested.
        search.addCondition(QStringLiteral("exists (select user_nr from workgroupusers where user_nr = u.user_nr "
                                           "and storniert is null and workgroup_nr = :p_workgroup)"));
    }
    return search;
}

QString KLUserPickerDisplayText(const QString &user_nr, const QString &emptyUserText, bool showSystem)
{
    // Tested before the key is looked at, so hidden names are not even read here, and empty, none
    // and unknown keys all get the same answer.
    if (KLHideUsernames())
        return KLGetAnonymousUsername();
    QString name;
    if (IsGUIDSet(user_nr) && KLKeyUsable(user_nr, u"Mitarbeiterauswahl")) {
        const QString sql = QStringLiteral("select ")
                            + KLDBSQLPersonName(QStringLiteral("firstname"), QStringLiteral("lastname"),
                                                QStringLiteral("title"), QStringLiteral("nickname"), false)
                            + QStringLiteral(" as username from users where user_nr = :p_user");
        const auto query = KLDBOpenSQLParams(sql, {{QStringLiteral("p_user"), user_nr}});
        if (!query->Eof())
            name = query->FieldByName(QStringLiteral("username")).AsString().trimmed();
        if (name == QStringLiteral("[unbekannt]"))
            name.clear();
    }
    // An empty string and a set key without a name both give an empty text; only the none key gets
    // a substitute. With emptyUserText empty and showSystem true it shows SYSTEM; a non-empty
    // emptyUserText wins over that.
    if (name.isEmpty() && !user_nr.isEmpty() && IsGUIDEmpty(user_nr)) {
        if (!emptyUserText.isEmpty())
            return emptyUserText;
        if (showSystem)
            return QStringLiteral("SYSTEM");
    }
    return name;
}

TKLPickUser::TKLPickUser(QWidget *parent) : TKLCustomPicker(parent)
{
    InitializeKind(kpiEmployee);
}

QString TKLPickUser::GetDisplayText(const QString &key)
{
    // An empty argument stands for the picker's own key; if that is empty too, the result is an
    // empty text unless user names are hidden.
    return KLUserPickerDisplayText(key.isEmpty() ? user_nr() : key, m_emptyUserText, m_showSYSTEMOnEmptyUser);
}

TKLPickerKindTexts TKLPickUser::KindTexts() const
{
    return {QStringLiteral("Mitarbeiter auswählen"), QStringLiteral("< kein Mitarbeiter gewählt >"),
            QStringLiteral("Filter auf Mitarbeiter"),
            QStringLiteral("Bitte wählen Sie einen Mitarbeiter nach dem Sie filtern möchten.")};
}

TKLPickerSearch TKLPickUser::BuildSearch(const QString &searchText)
{
    return KLUserPickerSearch(searchText, FilterSQL(), m_filterWorkgroup_Nr);
}

bool TKLPickUser::OpenSelectionDialog(const QString &searchText, QString &key)
{
    TKLUserPickerArgs args;
    args.owner = DialogOwner();
    args.user_nr = key;
    args.filterSQL = FilterSQL();
    args.allowNew = true;
    args.multiSelect = false;
    args.filterWorkgroup_Nr = m_filterWorkgroup_Nr;
    args.text = TitletextAsText();
    args.title = Title();
    // The project reaches only the dialog; BuildSearch does not pass it on, while the workgroup
    // above limits both.
    args.project_nr = m_project_nr;
    args.searchText = searchText;
    if (!ShowUserPicker(args))
        return false;
    key = args.user_nr;
    return true;
}

} // namespace kl
