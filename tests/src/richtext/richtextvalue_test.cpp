// Loading a stored value into a document and the value stored back, by text
// format; damaged RTF stored back unchanged until the user edits.
#include "kl_richtextvalue.h"

#include "kl_richlinks.h"
#include "kl_richtextpictures.h"
#include "klrtftext.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace kl;

namespace {

// Passes a value through two documents: it is loaded and saved as from, and that saved text is
// then loaded and saved as to. shown and blocks are read from the second document, so they tell
// what outlived the first save. The second load is given to for a text saved as from: with
// klrvtfText and klrvtfRTF, plain text arrives under the RTF format and has to be taken as it is.
QString stored(const QString &value, TqvKLRichViewEditTextFormat from, TqvKLRichViewEditTextFormat to,
               QString *shown = nullptr, int *blocks = nullptr)
{
    QTextDocument doc;
    TKLRichTextValue v(doc);
    v.Load(value, from);
    QTextDocument doc2;
    TKLRichTextValue v2(doc2);
    v2.Load(v.Save(from), to);
    if (shown)
        *shown = doc2.toPlainText();
    if (blocks)
        *blocks = doc2.blockCount();
    return v2.Save(to);
}

} // namespace

TEST(RichTextValue, LoadAndSaveByTextFormat)
{
    // shown has \n between lines as toPlainText gives it, plainOfSaved has \r\n; blocks is 1 even
    // for an empty value, since a QTextDocument keeps one block.
    struct Case {
        const char *value;
        TqvKLRichViewEditTextFormat from, to;
        const char *shown;
        int blocks;
        const char *plainOfSaved;
    };
    // Line ends and blanks at the end of a text are dropped: "Text \r\n \r\n" comes out as "Text"
    // in one block. A line end between two lines stays and makes two blocks.
    const Case cases[] = {
        {"", klrvtfRVF, klrvtfRVF, "", 1, ""},
        {"", klrvtfText, klrvtfText, "", 1, ""},
        {"Text\r\n\r\n", klrvtfText, klrvtfText, "Text", 1, "Text"},
        {"Text \r\n \r\n", klrvtfText, klrvtfText, "Text", 1, "Text"},
        {"Zeile 1\r\nZeile 2", klrvtfText, klrvtfRTF, "Zeile 1\nZeile 2", 2, "Zeile 1\r\nZeile 2"},
        {"Zeile 1\r\nZeile 2", klrvtfText, klrvtfRVF, "Zeile 1\nZeile 2", 2, "Zeile 1\r\nZeile 2"},
        {"Grüße € č\r\n", klrvtfText, klrvtfRVF, "Grüße € č", 1, "Grüße € č"},
    };
    for (const Case &c : cases) {
        QString shown;
        int blocks = 0;
        const QString saved = stored(QString::fromUtf8(c.value), c.from, c.to, &shown, &blocks);
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.value;
        EXPECT_EQ(blocks, c.blocks) << c.value;
        // Brings both kinds of line end to \r\n before comparing. The first replace turns \n into
        // \r\n but also an existing \r\n into \r\r\n, which the second one folds back.
        EXPECT_EQ(KLRtfToPlainText(saved).replace(QStringLiteral("\n"), QStringLiteral("\r\n"))
                      .replace(QStringLiteral("\r\r\n"), QStringLiteral("\r\n")),
                  QString::fromUtf8(c.plainOfSaved))
            << c.value;
        EXPECT_FALSE(saved.endsWith(u'\n') || saved.endsWith(u'\r')) << c.value;
        EXPECT_EQ(saved.isEmpty(), QString::fromUtf8(c.plainOfSaved).isEmpty()) << c.value;
        if (c.to != klrvtfText && !saved.isEmpty()) {
            EXPECT_TRUE(KLIsRtfText(saved)) << c.value;
        }
    }
}

TEST(RichTextValue, EmptyIsOneLineWithoutCharacters)
{
    // A new document already has its one empty block, so emptiness can't be told from the block
    // count being zero.
    QTextDocument doc;
    EXPECT_TRUE(KLRichTextIsEmpty(doc));
    doc.setPlainText(QStringLiteral("\n"));
    EXPECT_FALSE(KLRichTextIsEmpty(doc));   // two lines
    doc.setPlainText(QString());
    EXPECT_TRUE(KLRichTextIsEmpty(doc));
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QByteArray png = KLEncodePng(image);
    // The picture is a character in the single block, which is enough to make the document count
    // as filled although it shows no letters.
    QTextCursor c(&doc);
    KLInsertPicture(c, png, QStringLiteral("p.png"));
    EXPECT_FALSE(KLRichTextIsEmpty(doc));
    TKLRichTextValue v(doc);
    EXPECT_TRUE(KLIsRtfText(v.Save(klrvtfRVF)));
    EXPECT_EQ(v.Save(klrvtfText), QString());   // text keeps no picture
}

TEST(RichTextValue, TextFormatKeepsLinkTextAndTabsAndDropsPictures)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("a\tb "));
    c.insertText(QStringLiteral("https://example.org"), KLLinkCharFormat(QStringLiteral("https://example.org")));
    // The line separator breaks the line inside the block, and the text format writes it as \r\n.
    c.insertText(QString(QChar::LineSeparator) + QStringLiteral("c"));
    TKLRichTextValue v(doc);
    EXPECT_EQ(v.Save(klrvtfText), QStringLiteral("a\tb https://example.org\r\nc"));
}

TEST(RichTextValue, DamagedRtfIsShownAsFarAsReadAndStoredBackUnchangedUntilEdited)
{
    // Three kinds of damage: an outer group that is never closed, picture data that breaks off,
    // and 100000 opened groups, which the reader must get through without failing on the depth.
    const QStringList damaged{
        QStringLiteral("{\\rtf1\\ansi Anfang {\\b fett} und weiter"),
        QStringLiteral("{\\rtf1\\ansi Bild {\\pict\\pngblip 89504e470d0a1a0a0000"),
        QStringLiteral("{\\rtf1\\ansi Tief ") + QString(100000, u'{'),
    };
    for (const QString &value : damaged) {
        QTextDocument doc;
        TKLRichTextValue v(doc);
        QString warning;
        EXPECT_FALSE(v.Load(value, klrvtfRVF, true, &warning)) << value.left(40).toStdString();
        EXPECT_FALSE(warning.isEmpty());
        // The header "{\rtf1\ansi " is 12 characters long, so mid(12, 4) is the start of the text
        // proper: "Anfa", "Bild" or "Tief".
        EXPECT_TRUE(doc.toPlainText().startsWith(value.mid(12, 4))) << doc.toPlainText().toStdString();
        EXPECT_TRUE(v.KeepsDamagedValue());
        EXPECT_EQ(v.Save(klrvtfRVF), value);
        QTextCursor c(&doc);
        c.movePosition(QTextCursor::End);
        // The edit goes straight to the document and v is not told, so v has to notice the change
        // through the document before it gives up the kept value.
        c.insertText(QStringLiteral(" neu"));
        EXPECT_FALSE(v.KeepsDamagedValue());
        const QString saved = v.Save(klrvtfRVF);
        EXPECT_NE(saved, value);
        EXPECT_TRUE(KLRtfToPlainText(saved).endsWith(QStringLiteral(" neu")));
    }
}

TEST(RichTextValue, WithoutClearingAValueIsAddedAtTheEnd)
{
    QTextDocument doc;
    TKLRichTextValue v(doc);
    v.Load(QStringLiteral("Erste"), klrvtfRVF);
    v.Load(QStringLiteral(" und zweite"), klrvtfRVF, false);
    // The first blank after \ansi ends the control word and the second is text, hence the single
    // space before "und" in the result. The same format takes the two plain values before it.
    v.Load(QStringLiteral("{\\rtf1\\ansi  und {\\b dritte}}"), klrvtfRVF, false);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Erste und zweite und dritte"));
    // Adding an empty value leaves the text as it is; clearing first is what a load without the
    // third argument does, as "neu" shows.
    v.Load(QString(), klrvtfRVF, false);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Erste und zweite und dritte"));
    v.Load(QStringLiteral("neu"), klrvtfRVF);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("neu"));
}
