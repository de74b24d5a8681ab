/*
 * Ties the picker's group box, list filter and new phrases together through one number, the
 * group's position in the filled caption list, with kTextphraseAllGroups (100) standing for every
 * group.
 */
#include "textphrasepickerrules.h"

#include "clientrecords.h"

namespace kl {

QList<TKLTextphrasePickerGroup> KLTextphrasePickerGroups()
{
    QList<TKLTextphrasePickerGroup> groups{{QStringLiteral("< Alle >"), kTextphraseAllGroups}};
    QStringList captions;
    KLFillTextphraseGroupList(captions);
    for (int i = 0; i < captions.size(); ++i)
        groups.append({captions.at(i), i});
    return groups;
}

TKLTextphraseListFilter KLTextphrasePickerFilter(const QString &text, int groupValue, bool globalOnly)
{
    TKLTextphraseListFilter filter = KLTextphraseListFilterOfSignedInUser();
    filter.text = text;
    filter.byGroup = true;
    filter.groupId = groupValue;
    filter.globalOnly = globalOnly;
    return filter;
}

int KLTextphrasePickerNewGroup(int groupValue)
{
    // Group 3 stays 3; 100 and numbers outside the range, such as -1, give group 0.
    return groupValue >= 0 && groupValue < kTextphraseAllGroups ? groupValue : 0;
}

QString KLTextphrasePickerCountText(int count)
{
    return QStringLiteral("Gefundene Textbausteine: %1").arg(count);
}

} // namespace kl
