#pragma once
// The employee picker without its window: its fixed texts, what a search text
// filters by, the count line, when "Neu" and the workgroup filter show, and
// where its workgroup filter is kept.

#include "klincludes.h"

#include <QString>

namespace kl {

// The form's component name; its stored values live in "dialog_" + this.
inline constexpr char16_t KLUserPickerFormName[] = u"FrmQVKLPickerUser";
// The settings GUID of its visibility toolbar.
inline constexpr char16_t KLUserPickerVisibilitySettings[] = u"{90C3C0FE-670E-47E5-A993-874884D8DBA6}";

struct TKLUserPickerTexts {
    QString caption;             // "Auswahl"
    QString title;               // header title
    QString text;                // header text
    QString searchLabel;
    QString searchEmptyText;
    QString projectLabel;
    QString projectEmptyText;
    QString workgroupLabel;
    QString workgroupHint;
    QString workgroupEmptyText;
    QString treeObjectName;
    QString newCaption;
    QString newHint;
    QString helpPage;
};
TKLUserPickerTexts KLUserPickerTexts();

// "dialog_FrmQVKLPickerUser" and the value the workgroup filter is kept under.
QString KLUserPickerSection();
QString KLUserPickerWorkgroupValueName();

// What the list filters by: a number text (whole or decimal) the personnel
// number (its whole value; a decimal gives 0, which filters nothing), any
// other text the names.
struct TKLUserPickerSearch {
    int persnr = 0;
    QString text;
    bool operator==(const TKLUserPickerSearch &) const = default;
};
TKLUserPickerSearch KLUserPickerSearch(const QString &searchText);

// "Gefundene Mitarbeiter: %d", shown above 0 only.
QString KLUserPickerCountText(int count);
inline bool KLUserPickerCountVisible(int count) { return count > 0; }

// "Neu": the right "Mitarbeiter anlegen", the desktop program, no
// anonymisation and the caller allows it.
bool KLUserPickerNewButtonVisible(bool hasCreateRight, const QString &runningProgram, bool anonymised,
                                  bool allowNew);

// The workgroup filter: outside a single-user installation, with the
// visibility toolbar shown and its mode "all", or "workgroup" in the
// several-workgroups mode.
bool KLUserPickerWorkgroupPanelVisible(bool singleUser, bool toolbarVisible, TqvKLVisibilityMode mode,
                                       TKLWorkgroupMode workgroupMode);
// The workgroup the list filters by: the combo's while its panel shows, else none.
QString KLUserPickerWorkgroupFilter(bool panelVisible, const QString &comboWorkgroup_nr);

} // namespace kl
