/*
 * Builds the template lists a print offers, either by searching the folder on each call or from
 * the process-wide cache, and opens a template in the designer. The cached path has two steps:
 * KLCachedReportTemplates yields plain names, then KLFilterReportTemplates narrows them and may
 * put "Einfach" in front. KLReportTemplateNameOfEntry turns that entry back into an empty name.
 * The designer is reached through a hook, and only after the rights check.
 */
#include "reporttemplates.h"

#include "cachereload.h"
#include "internet.h"
#include "kl_notifier.h"
#include "rights.h"
#include "tokens.h"
#include "klfuncs_startup.h"
#include "usercache.h"

#include <QFileInfo>

#include <algorithm>

namespace kl {

QStringList KLReportTemplateEntries(const QString &folder, bool withSimpleEntry, const QString &excludeMask,
                                    const QString &masks)
{
    QStringList files;
    FindFilesRecursive(folder.isEmpty() ? GetReportPath() : folder, masks, excludeMask, false, TDateTime(), files);
    QStringList names;
    for (const QString &file : files)
        names << QFileInfo(file).completeBaseName();
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    // Added after sorting, so that it stays first and does not fall among the names.
    if (withSimpleEntry)
        names.prepend(QString::fromUtf16(KLReportSimpleTemplate));
    return names;
}

int KLReportTemplateIndex(const QStringList &entries, const QString &name)
{
    if (entries.isEmpty())
        return -1;
    if (!name.isEmpty())
        for (int i = 0; i < entries.size(); ++i)
            if (entries.at(i).compare(name, Qt::CaseInsensitive) == 0)
                return i;
    return 0;
}

QStringList KLCachedReportTemplates(const QString &folder, bool reload)
{
    bool empty = true;
    // A false result means that there are no caches, so nothing is loaded either.
    if (!KLReadLookupCaches([&](const TKLCaches &caches) { empty = caches.ReportTemplates.isEmpty(); }))
        return {};
    // The refill runs between the two reads, not inside a callback; the second read then fetches
    // the new names.
    if (reload || empty)
        KLReadReportTemplates(folder);
    QStringList names;
    KLReadLookupCaches([&](const TKLCaches &caches) {
        for (const QString &name : caches.ReportTemplates)
            names << name;
    });
    return names;
}

QStringList KLFilterReportTemplates(const QStringList &names, const QString &filter, bool withSimpleEntry)
{
    QStringList entries;
    if (withSimpleEntry)
        entries << QString::fromUtf16(KLReportSimpleTemplate);
    const bool everyName = filter.trimmed().isEmpty();
    for (const QString &name : names)
        if (everyName || MatchesAnyWildcard(name, filter))
            entries << name;
    return entries;
}

QString KLReportTemplateNameOfEntry(const QString &entry)
{
    // The comparison is exact, unlike KLReportTemplateIndex: "einfach" stays an ordinary name.
    return entry == QString::fromUtf16(KLReportSimpleTemplate) ? QString() : entry;
}

QString KLReportTemplateFileName(const QString &templateName)
{
    if (templateName.isEmpty())
        return QStringLiteral("KLBASE.klr");
    const QFileInfo info(templateName);
    const QString suffix = info.suffix();
    // Only the part after the last dot is cut: "a.b.xyz" has 7 characters, less 3 and the dot
    // leaves "a.b", which gives "a.b.klr". A folder in the name is kept.
    const QString base = suffix.isEmpty() ? templateName : templateName.left(templateName.size() - suffix.size() - 1);
    return base + QStringLiteral(".klr");
}

KL_DEFINE_SLOT(KLReportDesignerHook)

KL_DEFINE_SLOT(KLProjectReportPrintHook)

bool KLCheckEditReportTemplatesRight(void *owner)
{
    if (KLHasRight(QString::fromUtf16(KLRightEditReportTemplates)))
        return true;
    ShowMessageOwner(owner, QStringLiteral("Sie haben keine Rechte um die Druckvorlagen zu bearbeiten."),
                     QStringLiteral("Rechtesystem"), TMsgDlgType::mtInformation, QStringLiteral("icoShield"));
    return false;
}

bool EditReportTemplate(void *owner, const QString &templateName)
{
    if (!KLCheckEditReportTemplatesRight(owner))
        return false;
    const QString file = KLReportTemplateFileName(templateName);
    // The slot is read once, so the test and the call use the same designer.
    if (const TKLReportDesigner designer = KLReportDesignerHook().get())
        return designer(owner, file);
    ShowMessageOwner(owner,
                     QStringLiteral("Der Designer für Druckvorlagen steht in dieser Version nicht zur Verfügung (%1).")
                         .arg(file),
                     QStringLiteral("Druckvorlage bearbeiten"), TMsgDlgType::mtInformation);
    return false;
}

} // namespace kl
