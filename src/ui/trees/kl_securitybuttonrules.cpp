#include "kl_securitybuttonrules.h"

#include "enumcaptions.h"

#include <QtGlobal>

namespace kl {

int KLSecuritylevelBound(int userLevel, bool isAdmin)
{
    return isAdmin ? 5 : qBound(0, userLevel, 5);
}

QStringList KLSecuritylevelDropDownLines(int current, int userLevel, bool isAdmin)
{
    QStringList lines;
    const int bound = KLSecuritylevelBound(userLevel, isAdmin);
    for (int level = 0; level <= bound; ++level) {
        const bool set = level == current;
        lines << QStringLiteral("%1;%2;%3;%4;%5")
                     .arg(KLGetSecuritytext(level))
                     .arg(level)
                     .arg(set ? 0 : 1)
                     .arg(level)
                     .arg(set ? 1 : 0);
    }
    return lines;
}

int KLSecuritylevelFromValue(const QString &value)
{
    bool ok = false;
    const int level = value.trimmed().toInt(&ok);
    return ok ? level : 0;
}

QString KLSecuritylevelHint(int level)
{
    return QStringLiteral("Sicherheitsstufe") + QStringLiteral(": ") + KLGetSecuritytext(level);
}

bool KLSecuritylevelLocksButton(int level, int userLevel, bool isAdmin)
{
    return !isAdmin && userLevel < level;
}

} // namespace kl
