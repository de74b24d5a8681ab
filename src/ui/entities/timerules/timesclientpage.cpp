/*
 * Keeps two per-user dialog settings in the user parameter store; the default passed to each read
 * stands for "nothing stored".
 */
#include "timesclientpage.h"

#include "kluserparams.h"

#include <QtGlobal>

namespace kl {

bool KLClientTimesGroupByProject(const QString &treeSection)
{
    return KLReadUserParam(treeSection, QStringLiteral("GroupBy"), TVariant(-1)).toInt() < 0;
}

int KLClientTimesChartHeight(int pageHeight)
{
    const int stored =
        KLReadUserParam(QString::fromLatin1(KLClientDialogSettingsSection), QStringLiteral("ctTimesHeight"), TVariant(0))
            .toInt();
    if (stored <= 0)
        return 0;
    // A stored 400 on a page of 600 gives 300; without a usable page height the 400 comes back
    // uncapped.
    return pageHeight > 0 ? qMin(stored, pageHeight / 2) : stored;
}

void KLKeepClientTimesChartHeight(int height)
{
    if (height > 0)
        KLWriteUserParam(QString::fromLatin1(KLClientDialogSettingsSection), QStringLiteral("ctTimesHeight"),
                         TVariant(height));
}

} // namespace kl
