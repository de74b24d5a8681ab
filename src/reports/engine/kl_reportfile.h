#pragma once
// The template file of our report engine: XML (UTF-8), root element
// "klreport" with a format number, extension ".klr". Saving is stable: a
// loaded file saved again gives the same bytes. Loading checks every name,
// property and expression; errors name the file, the line, the object and
// the expression. Files of other report engines are refused with an error
// that names them.

#include "kl_reportmodel.h"

#include <QByteArray>
#include <QString>

namespace kl::report {

inline constexpr int KLReportFileFormat = 1;
inline constexpr char16_t KLReportFileExtension[] = u".klr";
// A style file: a template file of the same format whose styles are what counts.
inline constexpr char16_t KLReportStyleFileExtension[] = u".kls";

QByteArray KLReportToXml(const TKLReport &report);
bool KLReportSaveToFile(const TKLReport &report, const QString &fileName, QString *error = nullptr);
// Replaces the report's content by the file's; on error the report is left empty.
bool KLReportLoadFromXml(TKLReport &report, const QByteArray &xml, const QString &sourceName,
                         QString *error = nullptr);
bool KLReportLoadFromFile(TKLReport &report, const QString &fileName, QString *error = nullptr);
// Loads the styles of a style file into the report: a style of the same name
// is replaced, the others are added; the report's own other styles stay.
// False with *error when the file does not load (the report is unchanged).
bool KLReportLoadStyleFile(TKLReport &report, const QString &fileName, QString *error = nullptr);
// Checks what loading checks (names unique, every expression and script
// compiles and names known data sets, declared fields, variables and objects).
bool KLReportCheck(const TKLReport &report, QString *error = nullptr);

} // namespace kl::report
