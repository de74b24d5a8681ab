#pragma once
// The report templates a print may use: the names offered in a template list
// (files of the report folder matching masks) and the way into the template
// designer.

#include "kl_hook.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

// The first entry of a template list that offers printing without a template.
inline constexpr char16_t KLReportSimpleTemplate[] = u"Einfach";
// Template files whose name holds HEADER are parts of other templates.
inline constexpr char16_t KLReportHeaderMask[] = u"*HEADER*.klr";
// "Druckvorlagen ändern": may open templates in the designer.
inline constexpr char16_t KLRightEditReportTemplates[] = u"{606FFA9D-525A-4CDD-BC11-E5B954DD1629}";

// The entries of a template list: "Einfach" first when asked, then the names
// without folder and extension of the files directly in the folder (empty:
// the report folder) that match one of the ";"-separated masks and not the
// exclude mask, case ignored, sorted by name without regard to case.
QStringList KLReportTemplateEntries(const QString &folder, bool withSimpleEntry, const QString &excludeMask,
                                    const QString &masks);
// The entry to select for the name: the entry equal to it (case ignored), else
// the first; -1 only for an empty list.
int KLReportTemplateIndex(const QStringList &entries, const QString &name);

// The filters of the print template combo: invoices, quotes and order
// confirmations, payment reminders and the base templates.
inline constexpr char16_t KLPrintTemplateFilterInvoice[] = u"*INVOICE*;*RECHNUNG*";
inline constexpr char16_t KLPrintTemplateFilterQuote[] = u"*QUOTE*;*ANGEBOT*";
inline constexpr char16_t KLPrintTemplateFilterReminder[] = u"*REMINDER*;*MAHNUNG*";
inline constexpr char16_t KLPrintTemplateFilterBase[] = u"KLBASE*";

// The names of the process-wide template cache (KLReadReportTemplates: the
// ".klr" files of one folder, without extension, in the order found). The
// cache is filled from the folder (empty: the report folder) first when
// `reload` is set or when it is empty, so later lists do not search the folder
// again. Empty while the caches do not exist.
QStringList KLCachedReportTemplates(const QString &folder, bool reload);
// The names that match one of the ";"-separated wildcard patterns of the
// filter (name and patterns trimmed, case ignored; an empty filter takes every
// name), in their order, "Einfach" first when asked.
QStringList KLFilterReportTemplates(const QStringList &names, const QString &filter, bool withSimpleEntry);
// The template name an entry of such a list stands for: "Einfach" stands for
// none (empty).
QString KLReportTemplateNameOfEntry(const QString &entry);

// The template file of a name: "KLBASE.klr" for an empty name, otherwise the
// name with its extension replaced by ".klr".
QString KLReportTemplateFileName(const QString &templateName);

// Opens the template file in the designer (owner: the calling form or none);
// true when the designer was opened.
using TKLReportDesigner = std::function<bool(void *owner, const QString &templateFile)>;
// The designer in force; the report layer installs it. While none is installed
// the user is told that the designer is not available.
THookSlot<TKLReportDesigner> &KLReportDesignerHook();

// Prints a user's report template for the projects tree's selection (the
// template file, the print dialog or not, user, client, main project and
// project keys, reference date (1.0: today), end date (0: none), done state
// and project state); the print's result code (0 printed, 1 the dialog
// cancelled, 2 no template, 3 to 6 a filter the template insists on is
// empty). The report layer installs it; the projects tree's "Reports"
// entries call it.
using TKLProjectReportPrinter =
    std::function<int(void *owner, const QString &templateFile, bool showPrintDialog, const QString &user_nr,
                      const QString &client_nr, const QString &parent_project_nr, const QString &project_nr,
                      double referenceDate, double endDate, int donestate, int projectstatus)>;
THookSlot<TKLProjectReportPrinter> &KLProjectReportPrintHook();

// Whether the user may edit templates: without "Druckvorlagen ändern" the
// message "Sie haben keine Rechte um die Druckvorlagen zu bearbeiten." (caption
// "Rechtesystem") and false.
bool KLCheckEditReportTemplatesRight(void *owner);

// Opens the template in the designer: without "Druckvorlagen ändern" the
// message "Sie haben keine Rechte um die Druckvorlagen zu bearbeiten." (caption
// "Rechtesystem") and false; otherwise the designer with the template file.
bool EditReportTemplate(void *owner, const QString &templateName);

} // namespace kl
