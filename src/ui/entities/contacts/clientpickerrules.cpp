/*
 * Holds the client picker's decisions as plain functions of their arguments, so that the dialog
 * only passes in its state and applies the answer.
 */
#include "clientpickerrules.h"

#include "kl_pickerdialogrules.h"

namespace kl {

TKLClientPickerSearch KLClientPickerSearchOf(const QString &searchText)
{
    const QString text = searchText.trimmed();
    if (text.isEmpty())
        return {};
    // "4711 " gives the client number "4711" without the blank, while any other text is passed on
    // untrimmed.
    if (KLIsNumericText(text))
        return {text, QString()};
    return {QString(), searchText};
}

TqvKLVisibilityMode KLClientPickerVisibility(TqvKLVisibilityMode barMode, TKLWorkgroupMode workgroupMode,
                                             bool maySeeAllClients)
{
    // Overrides the bar whatever it shows; in every other case the bar's mode passes through
    // unchanged.
    if (workgroupMode == klwmSingleworkgroup && !maySeeAllClients)
        return klvmWorkgroup;
    return barMode;
}

bool KLClientPickerNewVisible(bool hasRight, const QString &runningProgram, TKLPickerClientDisplayOptions options)
{
    return KLPickerNewButtonVisible(hasRight, runningProgram) && !options.contains(docHideButtonNew);
}

QString KLClientPickerCountText(int count)
{
    return QStringLiteral("Gefundene Kunden: %1").arg(count);
}

} // namespace kl
