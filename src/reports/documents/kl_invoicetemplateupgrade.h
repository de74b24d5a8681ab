#pragma once
// Invoice templates made for older program versions, brought up to date each
// time a print loads one: the objects of the oldest generation get the names
// the print and the column removal rely on, the item procedures are attached
// (the program's own handlers, which treat partial payments like items), and
// the page tag of Page1 (the template version, now 10) is raised with the
// changes of versions 8 and 10. Only the loaded report changes; the file
// only when the designer saves it.

#include "kl_reportengine.h"
#include "kl_reportmodel.h"

#include <QString>

namespace kl::report {

inline constexpr int KLInvoiceTemplateVersion = 10;

// How RenameTemplateObject dresses a renamed object: 0 header values and
// labels (no frame lines), 1 column headers (bottom line, fill F1F1F1, the
// page's font), 2 item cells (bottom line, zeros hidden), 3 totals and
// 4 fillers (bottom line), 5 the name only. Every style but 5 makes the
// frame colour silver.
enum TKLTemplateObjectStyle { ktsHeader = 0, ktsColumnHeader, ktsItem, ktsTotal, ktsFiller, ktsNameOnly };

// Gives the object the new name and the style's look; nothing when there is
// no object of the old name or one of the new name exists already.
void RenameTemplateObject(TKLReport &report, const QString &oldName, const QString &newName, int style);

// The program's item procedures under the names the upgrade attaches:
// "ddInvoiceitemsOnBeforePrint" (the running position on the band's tag,
// which cells show for which item kind, kinds 0 and 6 alike),
// "Page1OnBeforePrint" (the position count starts again) and
// "ChildCommentOnBeforePrint" (the comment band of items with a comment).
// A template procedure of the same name wins.
void KLRegisterInvoiceItemHandlers(TKLReportEngine &engine);

// Upgrades the report loaded from templateFile into the engine. The version
// questions ("Die verwendete Vorlage muss auf die Version %d aktualisiert
// werden. ...") are asked in developer mode only; a "no" leaves that step
// (and, for version 10, the rest) out for this print.
void UpgradeInvoiceTemplate(void *owner, TKLReportEngine &engine, const QString &templateFile);

// The question of a version step.
QString KLInvoiceTemplateVersionQuestion(int version);
inline constexpr char16_t KLInvoiceTemplateVersionCaption[] = u"Vorlage aktualisieren";

} // namespace kl::report
