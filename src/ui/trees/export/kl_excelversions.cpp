// The installed Excel versions, found as the desktop of the suite's first
// platform found them: a registered COM class per version, the bitness from
// the Office keys of the machine hive or from the program file.

#include "kl_funcsexport.h"

#include "cmdline.h"
#include "inivalues.h"

#include <QDir>
#include <QFileInfo>

namespace kl {

namespace {

// A version without a listed year falls back to its own number, so 13 or 17 reads "Excel 13" or
// "Excel 17" in the result.
QString yearText(int version)
{
    switch (version) {
    case 9: return QStringLiteral("2000");
    case 10: return QStringLiteral("2002");
    case 11: return QStringLiteral("2003");
    case 12: return QStringLiteral("2007");
    case 14: return QStringLiteral("2010");
    case 15: return QStringLiteral("2013");
    case 16: return QStringLiteral("2016");
    default: return QString::number(version);
    }
}

QString machineString(const QString &path)
{
    return ReadRegString(HKEY_LOCAL_MACHINE, path);
}

// The first source that answers wins: Outlook's Bitness value, then the same value under
// Wow6432Node, and last the header of the Excel.exe in the InstallRoot folder, which is looked up
// in the same two places. An empty result means that none of them answered.
QString bitnessOf(int version)
{
    // Each arg() fills the lowest placeholder left, so the prefix has to come before the version:
    // an empty prefix and 16 give "Software\Microsoft\Office\16.0\".
    const QString office = QStringLiteral("Software\\%1Microsoft\\Office\\%2.0\\");
    QString bitness = machineString(office.arg(QString()).arg(version) + QStringLiteral("Outlook\\Bitness"));
    if (bitness.isEmpty())
        bitness = machineString(office.arg(QStringLiteral("Wow6432Node\\")).arg(version) + QStringLiteral("Outlook\\Bitness"));
    if (bitness.isEmpty()) {
        QString folder = machineString(office.arg(QString()).arg(version) + QStringLiteral("Excel\\InstallRoot\\Path"));
        if (folder.isEmpty())
            folder = machineString(office.arg(QStringLiteral("Wow6432Node\\")).arg(version)
                                   + QStringLiteral("Excel\\InstallRoot\\Path"));
        if (!folder.isEmpty()) {
            const QString exe = QDir(folder).filePath(QStringLiteral("Excel.exe"));
            if (QFileInfo::exists(exe))
                bitness = IsExe32Bit(exe) ? QStringLiteral("x86") : QStringLiteral("x64");
        }
    }
    if (bitness == u"x86")
        return QStringLiteral("32bit");
    if (bitness == u"x64")
        return QStringLiteral("64bit");
    // A registry text other than x86 or x64 is passed on unchanged, and an empty one makes the
    // caller leave out the parentheses.
    return bitness;
}

} // namespace

// The registration test is passed in, so the list can be built without asking the system for
// registered classes. Lines run from the lowest version to the highest, with CR LF only between
// them.
void GetInstalledExcelVersionsWith(const std::function<bool(const QString &progId)> &isRegistered, QString &versions)
{
    versions.clear();
    try {
        for (int v = 9; v <= 20; ++v) {
            if (!isRegistered(QStringLiteral("Excel.Application.%1").arg(v)))
                continue;
            const QString bitness = bitnessOf(v);
            if (!versions.isEmpty())
                versions += QStringLiteral("\r\n");
            versions += QStringLiteral("Excel %1").arg(yearText(v));
            if (!bitness.isEmpty())
                versions += QStringLiteral(" (%1)").arg(bitness);
        }
    } catch (const std::exception &) {
        // The lines found so far are the result.
    }
}

void GetInstalledExcelVersions(QString &versions)
{
    GetInstalledExcelVersionsWith([](const QString &progId) { return IsProgIdRegistered(progId); }, versions);
}

} // namespace kl
