/*
 * Moves a stored string into a document and back, choosing between RTF and plain text by the
 * field's format and the look of the value. Load records whether the RTF was read only in part,
 * and Save asks KeepsDamagedValue first, so the two are tied together by the document's modified
 * flag.
 */
#include "kl_richtextvalue.h"

#include "kl_rtf.h"
#include "klrtftext.h"
#include "textformat.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace kl {

bool KLRichTextIsEmpty(const QTextDocument &doc)
{
    // A picture counts as text here because it occupies an object replacement character in its
    // block.
    return doc.blockCount() == 0 || (doc.blockCount() == 1 && doc.begin().text().isEmpty());
}

QString KLRichTextPlainText(const QTextDocument &doc)
{
    QStringList lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString text = b.text();
        text.remove(QChar::ObjectReplacementCharacter);
        text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
        text.replace(QChar::Nbsp, u' ');
        lines.append(text);
    }
    return TrimTrailingLineBreaks(lines.join(QStringLiteral("\r\n")));
}

bool TKLRichTextValue::Load(const QString &stored, TqvKLRichViewEditTextFormat format, bool clearBefore,
                            QString *warning, const TKLRtfProgress &progress)
{
    m_damaged = false;
    m_damagedValue.clear();
    const QString value = TrimTrailingLineBreaks(stored);
    if (value.isEmpty()) {
        if (clearBefore)
            m_doc.clear();
        m_doc.setModified(false);
        return true;
    }
    if (format == klrvtfHtml)
        return true;
    if (clearBefore)
        m_doc.clear();
    // Without clearing, the value is added at the end of what the document holds.
    const bool append = !clearBefore && !KLRichTextIsEmpty(m_doc);
    QTextCursor end(&m_doc);
    end.movePosition(QTextCursor::End);
    bool complete = true;
    if (format != klrvtfText && KLIsRtfText(value)) {
        QString why;
        complete = append ? KLRtfInsert(value.toLatin1(), end, &why, progress) : KLRtfRead(value, m_doc, &why, progress);
        if (!complete) {
            // When appending, the stored value is only a part of the document, so giving it back
            // on Save would drop what was there before.
            m_damaged = !append;
            m_damagedValue = stored;
            if (warning)
                *warning = why;
        }
    } else {
        QString text = value;
        // Pairs are replaced before single CRs, so "a\r\nb\rc" becomes three lines; the other
        // order would turn the pair into two breaks.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        if (append)
            end.insertText(text);
        else
            m_doc.setPlainText(text);
    }
    // Filling the document is not an edit; left set, the flag would make KeepsDamagedValue false
    // at once.
    m_doc.setModified(false);
    return complete;
}

QString TKLRichTextValue::Save(TqvKLRichViewEditTextFormat format, const TKLRtfProgress &progress) const
{
    // Comes before the check for an empty document, so a value from which nothing could be shown
    // is still kept.
    if (KeepsDamagedValue())
        return m_damagedValue;
    if (format == klrvtfHtml || KLRichTextIsEmpty(m_doc))
        return QString();
    if (format == klrvtfText)
        return KLRichTextPlainText(m_doc);
    return TrimTrailingLineBreaks(KLRtfWriteString(m_doc, progress));
}

bool TKLRichTextValue::KeepsDamagedValue() const
{
    return m_damaged && !m_doc.isModified();
}

} // namespace kl
