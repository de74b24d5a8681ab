#pragma once
// The rich-text object of reports: RTF (our reader) from a data field, a
// file or its own content, with embedded expressions replaced, laid out in
// the object's width and split over as many pages as it needs.

#include <QList>
#include <QString>

#include <functional>

class QTextDocument;

namespace kl::report {

// Loads RTF into the document; RVF and other formats give a clear error and
// an empty document. Empty data (or only blanks) is an empty document and no
// error. Damaged RTF gives false with the reader's sentence in *error; the
// document keeps what could be read. A picture that cannot be shown is left
// out: the result stays true and *error says so.
bool KLReportRichTextLoad(QTextDocument &document, const QByteArray &data, QString *error = nullptr);
// The same for RTF kept in a text column (characters above 127 taken as they are).
bool KLReportRichTextLoadText(QTextDocument &document, const QString &text, QString *error = nullptr);

// Replaces every delimited expression of the document's text, in body text
// and table cells: the span from the opening through the closing delimiter
// becomes evaluate(expression). Delimiters "[,]" (split at the comma; fewer
// than two parts replace nothing); an opening delimiter without a closing one
// leaves the rest of that paragraph unchanged. The value takes the character
// format of the opening delimiter, its line ends become line breaks in the
// paragraph, and the search goes on after it (a value is never evaluated
// again). An expression never spans a picture. Returns the number replaced.
using TKLRichTextEvaluator = std::function<QString(const QString &expression)>;
int KLReportRichTextReplace(QTextDocument &document, const QString &delimiters, const TKLRichTextEvaluator &evaluate);

// Text that comes from a data field is data, not part of the template: in it
// only a bare name is replaced, "Name" or "<Name>" for a report variable and
// "<DataSet."Field">" for a data-set field, and only when lookup knows it
// (dataSet is empty for a variable). Every other delimited text, "[1+2]" or
// "[Total * 2]", stays as written, delimiters included. Same delimiter rules
// as KLReportRichTextReplace; returns the number replaced.
using TKLRichTextNameLookup = std::function<bool(const QString &dataSet, const QString &name, QString *value)>;
int KLReportRichTextReplaceNames(QTextDocument &document, const QString &delimiters,
                                 const TKLRichTextNameLookup &lookup);

// The parts of a document laid out in the width: the first at most
// firstSpace high, each further one at most pageSpace; breaks fall between
// lines. Each part is (top, height) in document pixels; a document that fits
// gives one part of exactly its height. The parts follow each other without
// gap or overlap. When not even the first line fits in firstSpace the first
// part is empty (height 0) and the text starts on the next page; a line
// higher than pageSpace (a tall picture) is cut at pageSpace. A pageSpace of
// 0 or less puts all that did not fit first into one further part.
// Lays the document out for the report as drawn: in the width, without a
// margin of its own, fonts at 96 dpi.
struct TKLRichTextPart {
    double top = 0;
    double height = 0;
    bool operator==(const TKLRichTextPart &) const = default;
};
QList<TKLRichTextPart> KLReportRichTextParts(QTextDocument &document, double width, double firstSpace,
                                             double pageSpace);

} // namespace kl::report
