#pragma once
// The text phrase picker without widgets: the entries of its group box, the
// filter of its list, where a phrase made in it goes, its count line and the
// user settings it keeps.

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

// "Gefundene Textbausteine: n"; shown only above 0.
QString KLTextphrasePickerCountText(int count);

// The user-parameter section of the picker's filters.
inline const QString kTextphrasePickerSection = QStringLiteral("dialog_TFrmQVKLPickerTextphrase");

} // namespace kl
