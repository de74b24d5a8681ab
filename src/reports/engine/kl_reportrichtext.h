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
// an empty document.
bool KLReportRichTextLoad(QTextDocument &document, const QByteArray &data, QString *error = nullptr);

// Replaces every delimited expression of the document's text, in body text
// and table cells: the span from the opening through the closing delimiter
// becomes evaluate(expression). Delimiters "[,]" (split at the comma; fewer
// than two parts replace nothing); an opening delimiter without a closing one
// leaves the rest of that paragraph unchanged. Returns the number replaced.
using TKLRichTextEvaluator = std::function<QString(const QString &expression)>;
int KLReportRichTextReplace(QTextDocument &document, const QString &delimiters, const TKLRichTextEvaluator &evaluate);

// The parts of a document laid out in the width: the first at most
// firstSpace high, each further one at most pageSpace; breaks fall between
// lines. Each part is (top, height) in document pixels; a document that fits
// gives one part of exactly its height.
struct TKLRichTextPart {
    double top = 0;
    double height = 0;
    bool operator==(const TKLRichTextPart &) const = default;
};
QList<TKLRichTextPart> KLReportRichTextParts(QTextDocument &document, double width, double firstSpace,
                                             double pageSpace);

} // namespace kl::report
