#pragma once
// The stored value of a rich-text field: loading a column's text into a
// document and the text to store back, by the field's text format. A value
// that could only be read in part is stored back unchanged until the user
// edits, so a damaged value never loses what the reader could not show.

#include "kl_rtf.h"

#include <QString>

class QTextDocument;

namespace kl {

// What a field accepts and how its value is kept.
enum TqvKLRichViewEditTextFormat {
    klrvtfRVF,    // full rich text with pictures; kept as RTF
    klrvtfRTF,    // formatted text without pictures; kept as RTF
    klrvtfText,   // plain text only; kept as text
    klrvtfHtml,   // nothing is loaded or saved
};

// True when the document has no line, or one line without any character (a
// single picture is not empty).
bool KLRichTextIsEmpty(const QTextDocument &doc);
// The document's text with CR LF between paragraphs and line breaks, tabs
// kept, pictures left out, trailing line breaks and blanks cut.
QString KLRichTextPlainText(const QTextDocument &doc);

// The loaded value of one document. Load replaces the document's content;
// Save gives the value to store.
class TKLRichTextValue {
public:
    explicit TKLRichTextValue(QTextDocument &doc) : m_doc(doc) {}

    // Loads the stored value: trailing line breaks and blanks are cut; empty
    // clears the document (when clearBefore); text format takes the value as
    // plain text; the RTF formats read RTF with our reader and take any other
    // value as plain text (values stored by a text-format field). False when
    // the RTF could only be read in part; *warning then says why.
    // An RTF value read reports its progress (kl_rtf.h).
    bool Load(const QString &stored, TqvKLRichViewEditTextFormat format, bool clearBefore = true,
              QString *warning = nullptr, const TKLRtfProgress &progress = {});
    // The value to store: empty when the document is empty; text format its
    // plain text; the RTF formats RTF; never ending with a line break. After a
    // partial read and before any edit, the value as it was loaded. Writing
    // RTF reports its progress.
    QString Save(TqvKLRichViewEditTextFormat format, const TKLRtfProgress &progress = {}) const;
    // True after a partial read, until the document is modified.
    bool KeepsDamagedValue() const;

private:
    QTextDocument &m_doc;
    QString m_damagedValue;   // the value a partial read came from
    bool m_damaged = false;
};

} // namespace kl
