#pragma once
// The report folder as every template-based print sees it: how a template
// name becomes a file (report folder, else the program's copy), what happens
// when that folder cannot be written (single-user installations may copy the
// templates into the documents folder), the question after a template was
// changed in design mode, and switching off an
// optional document column before a template is prepared.

#include "kl_reportmodel.h"

#include <QString>
#include <QStringList>

namespace kl::report {

// The templates a copy of the report folder takes along.
QStringList KLReportFolderTemplateFiles();

// "einfach" and "simple" (any case): print without a template file.
bool KLIsSimpleTemplateName(const QString &templateName);

// The template file of a name: an empty name takes defaultName, the extension
// becomes ".klr", the folder is the given one (empty: the report folder).
// When the file is missing there, the program's own copy (its "Reports"
// folder, then the program folder) is used. Empty when none exists.
QString ReportFindTemplate(const QString &templateName, const QString &defaultName,
                           const QString &folder = QString());

// (The right to edit templates: KLCheckEditReportTemplatesRight.)

// The write check on a found template: when its folder cannot be written in a
// single-user installation, the user is offered to copy the report folder into
// the program's documents folder. On yes the templates are copied (existing
// files are never overwritten), `ReportPath` points there and is written, and
// templateFile names the copy. Multi-user installations are never asked.
// True when the template now lies in a writable folder.
bool ReportCheckTemplateWriteAccess(void *owner, QString &templateFile);

// The question after a design session changed the report: true for Yes.
bool ReportAskSaveChanges(void *owner, const QString &fileName, const QString &dontAskAgainKey);
// After a design session: when the report was modified and the user says yes,
// it is written to its file. False when nothing was saved; *error then says
// why a save failed (empty after a no or without changes).
bool ReportSaveChangedTemplate(void *owner, const TKLReport &report, const QString &fileName, bool modified,
                               const QString &dontAskAgainKey, QString *error = nullptr);

// The sender line and address block every template may show: "addressline"
// (the setting, with a hint where to change it while it is still the
// factory sample) and "addressblock".
void ReportSetAddressVariables(TKLReport &report);

// Switches the optional column X off unless the variable "mem<X>Col_Visible"
// says otherwise: the objects mem<X>, mem<X>Col and memFiller<X> go and every
// script line using one of them is turned into a comment.
void RemoveHiddenReportColumn(TKLReport &report, const QString &column);

} // namespace kl::report
