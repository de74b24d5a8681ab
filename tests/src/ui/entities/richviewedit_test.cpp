// The rich-text field as a widget: loading and saving through it, damaged RTF,
// the text format switch, pictures and pasting, the editing keys and the
// context menu without a database.
#include "qvKLRichViewEdit.h"

#include "kl_inputevents.h"
#include "kl_qstringprint.h"
#include "kl_richlinks.h"
#include "kl_richtextpictures.h"
#include "kl_testsupport.h"
#include "kl_clock.h"
#include "guidkeys.h"
#include "klcurrentuser.h"
#include "klrtftext.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "textformat.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>

using namespace kl;
using namespace kl::test;

namespace {

// The picture is one flat colour, so tests tell pictures apart by pixel size and by the first
// bytes of their data, not by content.
QByteArray pngBytes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // A QImage of a given size starts with undefined pixels; without the fill the encoded bytes
    // could differ from call to call.
    image.fill(QColor(10, 120, 200));
    return KLEncodePng(image);
}

class RichViewEditTest : public ::testing::Test {
protected:
    // Flattens the context menu into strings, so one comparison covers entries, order, separators
    // and enabled state: a disabled "Einfügen" becomes "Einfügen (aus)". The menu is filled anew
    // on each call and is never shown, so it reflects the field's state at that moment.
    QStringList menuTexts()
    {
        QMenu menu;
        edit.RebuildPopupMenu(&menu);
        QStringList texts;
        for (QAction *a : menu.actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isEnabled() ? "" : " (aus)"));
        return texts;
    }

    // Declared before `scoped`, which is built from it. Members are destroyed in reverse order, so
    // `edit` goes first, while both notifier members still exist.
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped{notifier};
    TqvKLRichViewEdit edit;
};

TEST_F(RichViewEditTest, AnEmptyValueGivesAnEmptyFieldAndAnEmptyFieldStoresNothing)
{
    for (TqvKLRichViewEditTextFormat format : {klrvtfRVF, klrvtfRTF, klrvtfText}) {
        TqvKLRichViewEdit field;
        field.SetTextformat(format);
        // Some content goes in first, so that the empty value has to clear the field; a fresh
        // field would pass without doing anything.
        field.FromStringAnsi(QStringLiteral("vorher"));
        field.FromStringAnsi(QString());
        EXPECT_TRUE(field.IsEmpty());
        EXPECT_EQ(field.ToRTFStringAnsi(), QString());
        // Not only a null string counts as empty: a value of nothing but blanks and line breaks
        // does too.
        field.FromStringAnsi(QStringLiteral("\r\n  \r\n"));
        EXPECT_TRUE(field.IsEmpty());
    }
}

TEST_F(RichViewEditTest, ATextFieldsValueLoadsIntoAnRtfFieldAsParagraphs)
{
    TqvKLRichViewEdit text;
    text.SetTextformat(klrvtfText);
    // Trailing line breaks are gone already after loading, so both the shown and the saved text
    // are "Text".
    text.FromStringAnsi(QStringLiteral("Text\r\n\r\n"));
    EXPECT_EQ(text.toPlainText(), QStringLiteral("Text"));
    EXPECT_EQ(text.ToRTFStringAnsi(), QStringLiteral("Text"));

    text.FromStringAnsi(QStringLiteral("Zeile 1\r\nZeile 2"));
    // The value carries no RTF header, so `edit` has to recognise plain text and turn its line
    // break into a second block.
    edit.FromStringAnsi(text.ToRTFStringAnsi());
    EXPECT_EQ(edit.document()->blockCount(), 2);
    const QString saved = edit.ToRTFStringAnsi();
    EXPECT_TRUE(KLIsRtfText(saved));
    EXPECT_FALSE(saved.endsWith(u'\n') || saved.endsWith(u'\r'));
    // The plain text has "\n" as line end, while the value loaded had "\r\n"; it is converted
    // before the two are compared.
    QString plain = KLRtfToPlainText(saved);
    plain.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    EXPECT_EQ(TrimTrailingLineBreaks(plain), QStringLiteral("Zeile 1\r\nZeile 2"));
}

TEST_F(RichViewEditTest, DamagedRtfWarnsShowsWhatWasReadAndIsStoredUnchangedUntilEdited)
{
    // The readable part is followed by 10 * 1024 * 1024 = 10,485,760 groups that are never closed.
    // A reader that called itself for each group would run out of stack here. The blanks after
    // \ansi and \b only end the control words, so the text reads "Teil fett".
    const QString damaged = QStringLiteral("{\\rtf1\\ansi Teil {\\b fett} ") + QString(10 * 1024 * 1024, u'{');
    edit.FromStringAnsi(damaged);
    // Must stop the test on failure, because the next lines read message 0.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).type, TMsgDlgType::mtWarning);
    EXPECT_FALSE(notifier->messages.at(0).text.isEmpty());
    EXPECT_TRUE(edit.toPlainText().startsWith(QStringLiteral("Teil fett"))) << edit.toPlainText().toStdString();
    // Without an edit, saving has to hand back the loaded string itself; writing the document out
    // again would lose the part that could not be read.
    EXPECT_EQ(edit.ToRTFStringAnsi(), damaged);
    // Typing at the end keeps "Teil fett" in one piece for the last check.
    edit.moveCursor(QTextCursor::End);
    keyClick(&edit, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("x"));
    EXPECT_NE(edit.ToRTFStringAnsi(), damaged);
    EXPECT_TRUE(KLRtfToPlainText(edit.ToRTFStringAnsi()).contains(QStringLiteral("Teil fett")));
}

TEST_F(RichViewEditTest, TheTextFormatDropsPicturesAndFormattingButKeepsLinks)
{
    QTextCursor c(edit.document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("fett "), bold);
    c.insertText(QStringLiteral("Beispiel"), KLLinkCharFormat(QStringLiteral("https://example.org")));
    KLInsertPicture(c, pngBytes({2, 2}), QStringLiteral("p.png"));
    // The switch has to convert what is already in the document: "fett " at 0 to 4, "Beispiel" at
    // 5 to 12 and the picture at 13.
    edit.SetTextformat(klrvtfText);
    EXPECT_EQ(KLPictureCount(*edit.document()), 0);
    QTextCursor probe(edit.document());
    // charFormat() describes the character before the position: 2 asks about the "e" of "fett",
    // and 8 further down about a letter inside "Beispiel".
    probe.setPosition(2);
    EXPECT_NE(probe.charFormat().fontWeight(), QFont::Bold);
    probe.setPosition(8);
    EXPECT_EQ(probe.charFormat().anchorHref(), QStringLiteral("https://example.org"));
    EXPECT_EQ(edit.ToRTFStringAnsi(), QStringLiteral("fett Beispiel"));
}

TEST_F(RichViewEditTest, AnRtfFieldKeepsThePicturesOfItsValue)
{
    TqvKLRichViewEdit rich;
    QTextCursor c(rich.document());
    c.insertText(QStringLiteral("Bild "));
    KLInsertPicture(c, pngBytes({2, 2}), QStringLiteral("p.png"));
    const QString value = rich.ToRTFStringAnsi();
    // Set before loading, so that the load itself runs in this format; set afterwards, the test
    // would check the switch instead.
    edit.SetTextformat(klrvtfRTF);
    edit.FromStringAnsi(value);
    EXPECT_EQ(KLPictureCount(*edit.document()), 1);
    EXPECT_EQ(edit.ToRTFStringAnsi(), value);
}

TEST_F(RichViewEditTest, ASinglePictureIsNotEmptyAndSurvivesSaveAndLoad)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("klein.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pngBytes({40, 30}));
    // Closing flushes the buffered bytes; before that the field could read an incomplete picture
    // from the path.
    file.close();
    ASSERT_TRUE(edit.InsertImageFile(path));
    EXPECT_FALSE(edit.IsEmpty());
    // A second field knows nothing but the saved string, so picture and size must come from there.
    TqvKLRichViewEdit again;
    again.FromStringAnsi(edit.ToRTFStringAnsi());
    ASSERT_EQ(KLPictureCount(*again.document()), 1);
    EXPECT_EQ(KLPictureAt(*again.document(), 0).image.size(), QSize(40, 30));
}

TEST_F(RichViewEditTest, ShrinkingThePictureAtTheCaretMakesAJpeg)
{
    QTextCursor c(edit.document());
    KLInsertPicture(c, pngBytes({333, 333}), QStringLiteral("p.png"));
    edit.moveCursor(QTextCursor::Start);
    // The answer to the size question, in percent: 333 * 50 / 100 = 166.5, and the result is cut
    // to 166, not rounded up.
    notifier->numbers = {50};
    ASSERT_TRUE(edit.ResizeCurrentPicture());
    EXPECT_EQ(KLPictureAt(*edit.document(), 0).image.size(), QSize(166, 166));
    // FF D8 opens JPEG data. The source was a PNG, so the bytes must have been encoded anew.
    EXPECT_TRUE(KLPictureAt(*edit.document(), 0).data.startsWith("\xFF\xD8"));
}

TEST_F(RichViewEditTest, CustomPasteByTextFormat)
{
    QMimeData rich;
    // Offers bold text and a picture beside the plain text, so a paste that took the HTML would
    // show in the checks below.
    rich.setHtml(QStringLiteral("<b>fett</b> <img src=\"x.png\">"));
    rich.setText(QStringLiteral("fett"));
    QMimeData picture;
    QImage screenshot(800, 600, QImage::Format_RGB32);
    screenshot.fill(Qt::darkGreen);
    picture.setImageData(screenshot);

    edit.UseCustomPaste = true;
    edit.SetTextformat(klrvtfText);
    // Text format: only the text.
    edit.PasteMimeData(&rich);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("fett"));
    EXPECT_EQ(KLPictureCount(*edit.document()), 0);
    QTextCursor probe(edit.document());
    probe.setPosition(2);
    EXPECT_NE(probe.charFormat().fontWeight(), QFont::Bold);
    edit.PasteMimeData(&picture);
    EXPECT_EQ(KLPictureCount(*edit.document()), 0);

    // Full rich text: a picture without text asks and becomes a JPEG.
    TqvKLRichViewEdit rvf;
    rvf.UseCustomPaste = true;
    // At 50 percent the screenshot of 800 x 600 must arrive as 400 x 300.
    notifier->numbers = {50};
    rvf.PasteMimeData(&picture);
    ASSERT_EQ(KLPictureCount(*rvf.document()), 1);
    EXPECT_EQ(KLPictureAt(*rvf.document(), 0).image.size(), QSize(400, 300));
    EXPECT_TRUE(KLPictureAt(*rvf.document(), 0).data.startsWith("\xFF\xD8"));
    notifier->numbers = {};   // cancel: nothing
    rvf.PasteMimeData(&picture);
    EXPECT_EQ(KLPictureCount(*rvf.document()), 1);
}

TEST_F(RichViewEditTest, TheFieldsOwnKeysReactOnlyToCtrlAlone)
{
    edit.setPlainText(QStringLiteral("abc"));
    edit.selectAll();
    keyClick(&edit, Qt::Key_B, Qt::ControlModifier);
    QTextCursor probe(edit.document());
    probe.setPosition(1);
    EXPECT_EQ(probe.charFormat().fontWeight(), QFont::Bold);
    // The text is bold by now. If Ctrl+Shift+B were taken for Ctrl+B, it would switch bold off
    // again and the next check would fail.
    edit.selectAll();
    keyClick(&edit, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    probe.setPosition(1);
    EXPECT_EQ(probe.charFormat().fontWeight(), QFont::Bold);   // unchanged: the base ignores it
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("abc"));
    keyClick(&edit, Qt::Key_I, Qt::ControlModifier);
    probe.setPosition(1);
    EXPECT_TRUE(probe.charFormat().fontItalic());
}

TEST_F(RichViewEditTest, TheMenuOfAReadOnlyFieldOffersNoPhrasesPicturesOrVariables)
{
    edit.TextphraseVariables = true;
    edit.TextphrasesActive = false;   // no database here: phrases are tested on the servers
    EXPECT_EQ(menuTexts(),
              (QStringList{"Kopieren", "Ausschneiden", "Einfügen", "Alles auswählen", "-", "Bild einfügen ...", "-",
                           "Datum", "Uhrzeit", "-", "-", "Automatischer Zeilenumbruch", "-", "Drucken"}));
    // Cut and paste stay in the menu but disabled, while picture, date and time disappear together
    // with their separators.
    edit.setReadOnly(true);
    EXPECT_EQ(menuTexts(), (QStringList{"Kopieren", "Ausschneiden (aus)", "Einfügen (aus)", "Alles auswählen", "-",
                                        "Automatischer Zeilenumbruch", "-", "Drucken"}));
}

TEST_F(RichViewEditTest, DateAndTimeComeFromTheClockInGermanFormat)
{
    // Month, hour, minute and second have one digit each, so the leading zeros are checked as
    // well. The commands add no separator, hence "10.03.2025" runs straight into "09:05:07".
    auto clock = std::make_shared<FixedClock>(QDateTime(QDate(2025, 3, 10), QTime(9, 5, 7)));
    ScopedClock scopedClock(clock);
    edit.ExecuteCommand(klrvcDate);
    edit.ExecuteCommand(klrvcTime);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("10.03.202509:05:07"));
}

} // namespace

namespace {

TEST_F(RichViewEditTest, SettingsAreReadOnLoadAndTheMenuWritesThem)
{
    // Declared before `scopedStore`, which holds its address, so the store is destroyed after it.
    TqvMemIniFile store;
    ScopedKLUserParams scopedStore(&store);
    KLSetCurrentUser({QStringLiteral("{00000900-0000-4000-8000-000000000000}"), QStringLiteral("Eva Muster"),
                      QStringLiteral("Eva"), QStringLiteral("eva"), false, 0, QString(), QString()});
    const QString section = QStringLiteral("{0000AAAA-0000-4000-8000-000000000000}");
    store.WriteUserParam(section, QStringLiteral("WordWrap"), TVariant(false));
    store.WriteUserParam(section, QStringLiteral("FontSize"), TVariant(14));
    // Auto-correction is kept in the shared section "Textphrases", not in the field's own.
    store.WriteUserParam(QStringLiteral("Textphrases"), QStringLiteral("AutoCorrect"), TVariant(true));

    TqvKLRichViewEdit field;
    // Has to precede Loaded(), which reads the settings from the section named here.
    field.SetSettingsGUID(section);
    field.Loaded();
    EXPECT_EQ(field.lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_EQ(field.document()->defaultFont().pointSize(), 14);
    // Without a phrase right (no database here) phrases are off.
    EXPECT_FALSE(field.TextphrasesActive);
    // The stored value is true, but with phrases off the field must not take it over.
    EXPECT_FALSE(field.TextphrasesAutoCorrect);

    field.ExecuteCommand(klrvcWordWrap);
    EXPECT_EQ(field.lineWrapMode(), QTextEdit::WidgetWidth);
    // The fallback is false, so true can only come from what the command wrote.
    EXPECT_TRUE(store.ReadUserParam(section, QStringLiteral("WordWrap"), TVariant(false)).toBool());
    field.ExecuteCommand(klrvcAutoCorrect);
    // The setting was true before the command although the field showed false; it must still read
    // true afterwards.
    EXPECT_TRUE(store.ReadUserParam(QStringLiteral("Textphrases"), QStringLiteral("AutoCorrect"), TVariant(false))
                    .toBool());
    field.ExecuteCommand(klrvcUserName);
    EXPECT_EQ(field.toPlainText(), QStringLiteral("Eva Muster"));

    TqvKLRichViewEdit generated;
    // A blank is no usable section name; the field must replace it with a key of its own.
    generated.SetSettingsGUID(QStringLiteral(" "));
    EXPECT_TRUE(KLIsGuidKeyText(generated.SettingsGUID()));
    // The current user is not tied to a scope, so it is cleared by hand. The checks above are all
    // EXPECT and reach this line even when they fail; an ASSERT would skip it and leave the user
    // set for later tests.
    KLClearCurrentUser();
}

} // namespace
