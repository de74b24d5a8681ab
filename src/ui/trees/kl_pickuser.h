#pragma once
// The employee picker: a typed name, nickname or personnel number ("#17")
// chooses a user; one hit is taken, otherwise the user picker dialog opens
// (the registry's ShowUserPicker). The search and the shown name are headless
// functions below.

#include "kl_searchpicker.h"

namespace kl {

// ---- headless

// The search for a typed text: "#n" finds the live user with personnel number
// n; any other text the live users whose first name, last name or nickname
// contains it (case-blind, bound) or whose personnel number is the text.
// FilterSQL is added as a condition; a workgroup key limits the users to the
// group's live members (a key that fails the GUID test finds nobody).
TKLPickerSearch KLUserPickerSearch(const QString &searchText, const QString &filterSQL,
                                   const QString &filterWorkgroup_Nr);

// The name shown for a user key: anonymous while user names are hidden; the
// person's name for a set key ("[unbekannt]" counts as empty; a key that
// fails the GUID test or names no row gives ""); for the none key, when the
// name is empty, emptyUserText when set, else "SYSTEM" with showSystem.
QString KLUserPickerDisplayText(const QString &user_nr, const QString &emptyUserText, bool showSystem);

// ---- the control

class TKLPickUser : public TKLCustomPicker {
public:
    explicit TKLPickUser(QWidget *parent = nullptr);

    QString user_nr() const { return Key(); }
    void setUser_nr(const QString &value) { SetKey(value); }
    // Handed to the dialog (project filter).
    QString project_nr() const { return m_project_nr; }
    void setProject_nr(const QString &value) { m_project_nr = value; }
    // Limits the search and the dialog to one workgroup's members.
    QString FilterWorkgroup_Nr() const { return m_filterWorkgroup_Nr; }
    void setFilterWorkgroup_Nr(const QString &value) { m_filterWorkgroup_Nr = value; }
    // Shown for the none key instead of "SYSTEM".
    QString EmptyUserText() const { return m_emptyUserText; }
    void setEmptyUserText(const QString &value) { m_emptyUserText = value; }
    bool ShowSYSTEMOnEmptyUser() const { return m_showSYSTEMOnEmptyUser; }
    void setShowSYSTEMOnEmptyUser(bool on) { m_showSYSTEMOnEmptyUser = on; }

    QString GetDisplayText(const QString &key) override;

protected:
    TKLPickerKindTexts KindTexts() const override;
    TKLPickerSearch BuildSearch(const QString &searchText) override;
    bool OpenSelectionDialog(const QString &searchText, QString &key) override;
    std::optional<TKLPickerDropKind> DropKind() const override { return klpdkUser; }

private:
    QString m_project_nr;
    QString m_filterWorkgroup_Nr;
    QString m_emptyUserText;
    bool m_showSYSTEMOnEmptyUser = true;
};

} // namespace kl
