#pragma once
// The building blocks of the HTML overview of a client or project: the table
// cells, headings and notes every section writes, the page that frames them,
// and the adapter that turns the linked cells into anchors for the viewer.
//
// The texts handed to these functions are markup already: every value read
// from the database is escaped (QString::toHtmlEscaped) where a section
// takes it, before it reaches a cell, so a stored subject or comment shows as
// the text it is. The functions translate the business terms of their texts
// (KLTranslateBusinessTerms) and add their own markup.

#include <QString>

namespace kl {

// One table cell: the text translated, "&nbsp;" when that is empty; the
// attributes in the order link (href="table;key", only with a table),
// class="alRight", style="color:..."; "<td " is written with a blank also
// without attributes.
QString HtmlOverviewCell(const QString &text, const QString &table, const QString &key, bool alignRight,
                         const QString &color);
// A right-aligned cell without colour.
QString HtmlOverviewCellRight(const QString &text, const QString &table, const QString &key);
// A cell whose text is shown only when the value is not 0 (else "&nbsp;").
QString HtmlOverviewValueCell(const QString &text, const QString &table, const QString &key, double value,
                              bool alignRight, const QString &color);
QString HtmlOverviewValueCellRight(const QString &text, const QString &table, const QString &key, double value,
                                   const QString &color);
// "<h1>caption</h1>" (translated), inside "<a>...</a>" when wrapped.
QString HtmlOverviewHeading(const QString &caption, bool wrapped);
// A small grey note line.
QString HtmlOverviewGreyNote(const QString &text);
// The link attribute of a row: href="table;key".
QString HtmlOverviewLinkAttribute(const QString &table, const QString &key);

// The page: the fixed template with its inline style sheet around the body.
QString HtmlOverviewPage(const QString &body);

// For viewers that follow only anchors: every cell carrying a link attribute
// (<td href="..." ...>text</td>) becomes <td ...><a href="...">text</a></td>, the
// anchor with the cell's colour style when it has one.
// Everything else stays as it is.
QString HtmlOverviewAnchorLinkedCells(const QString &page);

} // namespace kl
