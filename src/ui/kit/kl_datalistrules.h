#pragma once
// The rules of the list view with data items that need no window: the
// natural order of texts, the sort direction a column click gives, and the
// HTML table a list is exported as.

#include "kl_formatsettings.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kl {

// Natural order of two texts: negative when x comes first, 0 when equal.
// Identical texts are equal; two date texts (regional settings) compare by
// their day difference, rounded; otherwise the texts are walked in chunks of
// digits and of other characters: digit chunks compare by value (of any
// length), other chunks by the German collation, case-sensitive. The first
// unequal chunk decides; a text that ends where the other goes on is equal.
int NaturalCompareText(const QString &x, const QString &y, const TFormatSettings &fs = FormatSettings());

// Two texts as date-times (0 when a text is none): the day difference a - b,
// truncated, so two times on the same day are equal.
int CompareDateTexts(const QString &a, const QString &b, const TFormatSettings &fs = FormatSettings());

// Two rows of a sorted column: by date or naturally; equal texts let the image
// indexes decide (a - b). Direction 1 (descending) negates the result.
int CompareListTexts(const QString &a, const QString &b, int imageA, int imageB, bool textAsDate, int direction,
                     const TFormatSettings &fs = FormatSettings());

// The direction a click on a column gives it (1 descending, 0 ascending): a
// click on the sorted column that is descending makes it ascending, every
// other click descending.
int ColumnClickDirection(int clickedColumn, int sortColumn, int columnDirection);

// The text with the characters HTML gives a meaning (&, <, >, ") as entities.
QString HtmlEscapeText(const QString &text);

// The export's file name: the given one with the extension ".html".
QString ListHtmlFileName(const QString &fileName);

// The HTML lines of a list: a titled page ("HTML-Ansicht: " and the list's
// name) with a table of the column captions (bold, centred when asked) and one
// row per entry (first text, then the sub-item cells; an empty sub-item "-").
// Every text is escaped; the page declares UTF-8.
QStringList ListHtmlLines(const QString &listName, const QStringList &columns, const QList<QStringList> &rows,
                          bool center);

// Writes the lines as UTF-8 text (CR LF) into the file, creating its folder;
// false when the folder or the file cannot be made or written.
bool WriteListHtmlFile(const QString &fileName, const QStringList &lines);

} // namespace kl
