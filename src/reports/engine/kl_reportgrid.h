#pragma once
// The texts of a prepared report laid out as a table, for the exports that
// keep only the data (a sheet, a text file): each line of texts on a page is
// a row, each left edge a column; the page headers and footers are left out.

#include "kl_reportmodel.h"
#include "kl_reportprepared.h"

#include <QList>
#include <QStringList>

namespace kl::report {

// The rows top to bottom, page after page; a row holds one cell per column
// of the whole report (empty where the line has no text there). Texts whose
// tops lie within 2 pixels form one line; left edges within 4 pixels one
// column. The bands of the model name which texts belong to page headers
// and footers.
QList<QStringList> KLPreparedTextGrid(const TKLReport &model, const TKLPreparedReport &prepared);
// The rows as lines of text, the cells separated by tabs and the empty cells
// at a line's end left out.
QString KLPreparedTextGridText(const QList<QStringList> &rows);

} // namespace kl::report
