/*
 * Holds the picker's fixed German texts and its decisions as functions without state or widgets:
 * the form passes in what it knows and applies the answer.
 */
#include "userpickerrules.h"

#include "kl_pickerdialogrules.h"

namespace kl {

TKLUserPickerTexts KLUserPickerTexts()
{
    TKLUserPickerTexts t;
    t.caption = QStringLiteral("Auswahl");
    t.title = QStringLiteral("Mitarbeiter wählen");
    t.text = QStringLiteral("Bitte wählen Sie einen Mitarbeiter aus.");
    t.searchLabel = QStringLiteral("&Name");
    t.searchEmptyText = QStringLiteral("Suche nach Nr./Name/Vorname");
    t.projectLabel = QStringLiteral("&Projekt");
    t.projectEmptyText = QStringLiteral("Suchen");
    t.workgroupLabel = QStringLiteral("&Arbeitsgruppe");
    t.workgroupHint = QStringLiteral("Filter auf Arbeitsgruppe");
    t.workgroupEmptyText = QStringLiteral("< Alle >");
    t.treeObjectName = QStringLiteral("Mitarbeiter");
    t.newCaption = QStringLiteral("Neu");
    t.newHint = QStringLiteral("Neuen Mitarbeiter anlegen");
    t.helpPage = QStringLiteral("selector_user.htm");
    return t;
}

QString KLUserPickerSection()
{
    return QStringLiteral("dialog_") + QString::fromUtf16(KLUserPickerFormName);
}

QString KLUserPickerWorkgroupValueName()
{
    return QStringLiteral("Filter_Workgroup");
}

// At most one of the two filters is filled. "4711" gives number 4711 and no text, "Meier" gives 0
// and "Meier". A numeric text that is no int, such as 3000000000, gives 0 and no text, so it is
// not searched as a name.
TKLUserPickerSearch KLUserPickerSearch(const QString &searchText)
{
    if (KLIsNumericText(searchText)) {
        bool whole = false;
        const int number = searchText.trimmed().toInt(&whole);
        return {whole ? number : 0, QString()};
    }
    return {0, searchText};
}

QString KLUserPickerCountText(int count)
{
    return QStringLiteral("Gefundene Mitarbeiter: %1").arg(count);
}

bool KLUserPickerNewButtonVisible(bool hasCreateRight, const QString &runningProgram, bool anonymised, bool allowNew)
{
    return KLPickerNewButtonVisible(hasCreateRight, runningProgram) && !anonymised && allowNew;
}

// Example: in mode klvmWorkgroup the panel shows with klwmMultiWorkgroup and stays hidden with
// klwmOff; in mode klvmAll it shows with either.
bool KLUserPickerWorkgroupPanelVisible(bool singleUser, bool toolbarVisible, TqvKLVisibilityMode mode,
                                       TKLWorkgroupMode workgroupMode)
{
    if (singleUser || !toolbarVisible)
        return false;
    return mode == klvmAll || (mode == klvmWorkgroup && workgroupMode == klwmMultiWorkgroup);
}

// The combo keeps its value while hidden, so that value has to be left out here.
QString KLUserPickerWorkgroupFilter(bool panelVisible, const QString &comboWorkgroup_nr)
{
    return panelVisible ? comboWorkgroup_nr : QString();
}

} // namespace kl
