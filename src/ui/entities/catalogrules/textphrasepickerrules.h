#pragma once
// The text phrase picker without widgets: the entries of its group box, the
// filter of its list, where a phrase made in it goes and the user settings it
// keeps (its fixed texts and count line are the picker kind's,
// kl_pickerdialogrules.h).

#include "textphraselist.h"

#include <QList>
#include <QString>

namespace kl {

struct TKLTextphrasePickerGroup {
    QString caption;
    int value = 0;
};
// "< Alle >" (every group), then the 16 group captions with their numbers.
QList<TKLTextphrasePickerGroup> KLTextphrasePickerGroups();

// The list's filter for the search text, the group box's value and "Nur
// Öffentliche", for the signed-in user.
TKLTextphraseListFilter KLTextphrasePickerFilter(const QString &text, int groupValue, bool globalOnly);

// The group of a phrase made in the picker: the chosen group, the general
// group while every group is listed.
int KLTextphrasePickerNewGroup(int groupValue);

// The keys of the picker's filters in its user-parameter section
// ("dialog_FrmQVKLPickerTextphrase", KLPickerDialogSection).
inline const QString kTextphrasePickerGlobalOnlyKey = QStringLiteral("Filter_GlobalOnly");
inline const QString kTextphrasePickerGroupKey = QStringLiteral("Filter_GroupId");
// The picker's list: read-only, its own settings key and object name.
inline const QString kTextphrasePickerTreeGuid = QStringLiteral("{2FA69BC4-E726-4A59-9120-8A2C916D0504}");

} // namespace kl
