#include "kl_treecolumnsettings.h"

#include "configuration.h"
#include "kl_inifile.h"
#include "klcurrentuser.h"

#include <QStringList>

namespace kl {

int KLConvertTreeColumnKeys(TMemIniFile &ini)
{
    QStringList sections;
    ini.ReadSections(sections);
    int converted = 0;
    for (const QString &section : sections) {
        if (!section.contains(QLatin1String("TreeOptions_"))
            || ini.ReadInteger(section, QStringLiteral("ColWidth0"), -1) == -1)
            continue;
        for (int n = 0;; ++n) {
            const QString suffix = QString::number(n);
            const QString widthKey = QStringLiteral("ColWidth") + suffix;
            const QString visibleKey = QStringLiteral("ColVisible") + suffix;
            const QString positionKey = QStringLiteral("ColPos") + suffix;
            const int width = ini.ReadInteger(section, widthKey, -1);
            if (width == -1)
                break;
            const int visible = ini.ReadInteger(section, visibleKey, -1);
            const int position = ini.ReadInteger(section, positionKey, -1);
            QString value = QString::number(visible) + u';' + QString::number(width);
            if (position >= 0)
                value += u';' + QString::number(position);
            ini.WriteString(section, QStringLiteral("Col") + suffix, value);
            ini.DeleteKey(section, widthKey);
            ini.DeleteKey(section, visibleKey);
            ini.DeleteKey(section, positionKey);
            ++converted;
        }
    }
    return converted;
}

bool KLConvertTreeColumnSettings()
{
    const QString user = KLCurrentUserNr();
    TConfiguration *config = KLConfiguration();
    if (user.isEmpty() || !config)
        return false;
    KLConvertTreeColumnKeys(config->userparamsini());
    return config->WriteUserParamsToDB(user);
}

} // namespace kl
