#pragma once
// What the file outputs that are not pictures of the page read of a prepared
// page: its lines of texts (RTF, OpenDocument, text, xlsx) and the part of a
// rich text it shows (RTF, OpenDocument, HTML).

#include "kl_reportprepared.h"

#include <QList>
#include <QString>

class QTextCursor;

namespace kl::report {

// Texts whose tops lie within a few pixels of each other, left to right.
struct TKLReportTextLine {
    double top = 0;
    QList<const TKLPreparedItem *> items;
};

// The page's texts in lines, top to bottom.
QList<TKLReportTextLine> KLReportTextLines(const TKLPreparedPage &page);
// The text as shown, without the format tags of an html text; line breaks
// as "\n".
QString KLReportPlainText(const TKLPreparedItem &item);
// The left edge of the leftmost thing on the page (0 on an empty page).
double KLReportPageLeft(const TKLPreparedPage &page);
// The blocks of a rich text item's document that its page shows, selected;
// false when it shows none.
bool KLReportRichTextShown(const TKLPreparedItem &item, QTextCursor &selection);

} // namespace kl::report
