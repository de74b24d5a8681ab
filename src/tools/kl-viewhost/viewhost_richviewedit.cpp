// The rich-text field of kl-viewhost with sample content.
#include "viewhost_richviewedit.h"

#include "configuration.h"
#include "kl_richlinks.h"
#include "kl_richtextpictures.h"
#include "qvKLRichViewEdit.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QMenu>
#include <QLinearGradient>
#include <QPainter>
#include <QTextCursor>
#include <QVBoxLayout>

#include <functional>

namespace kl::viewhost {

namespace {

// Returns the picture as PNG bytes, the form in which it is handed to KLInsertPicture().
QByteArray samplePicture()
{
    QImage image(120, 80, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 120, 80);
    g.setColorAt(0, QColor(30, 90, 180));
    g.setColorAt(1, QColor(240, 200, 60));
    p.fillRect(image.rect(), g);
    p.setPen(Qt::white);
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Bild"));
    // Painting is ended explicitly, so the image is complete and no longer held by the painter
    // when it is encoded.
    p.end();
    return KLEncodePng(image);
}

} // namespace

namespace {

// The misspelled word of the sample.
const QString kMisspelled = QStringLiteral("Rechnnung");

// Builds the field that all three views share. The layout takes it in, and the window is its
// parent and owns it. The caret placers below depend on the order and wording of this content.
TqvKLRichViewEdit *addSampleField(QWidget *window, QBoxLayout *layout)
{
    // Live spelling with the German dictionary, whatever the user's settings say.
    if (TConfiguration *config = KLConfiguration()) {
        // These values go into the shared configuration object, and before the field is created
        // and its spell checker initialised.
        config->UseSpellChecker = true;
        config->SpellCheckerDictionary = QStringLiteral("de_DE");
    }
    auto *edit = new TqvKLRichViewEdit(window);
    edit->TextphraseVariables = true;
    edit->UseDetectUrls = true;
    edit->SetSpellCheckerActive(true);
    edit->SpellCheckerInitialize();
    layout->addWidget(edit);
    QTextCursor c(edit->document());
    // Passed along after each formatted piece, because text inserted without a format continues
    // the one before the cursor, here bold, italic or the link.
    const QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("Grüße aus dem Büro: "));
    c.insertText(QStringLiteral("fett"), bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    c.insertText(QStringLiteral(", "), plain);
    c.insertText(QStringLiteral("kursiv"), italic);
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    c.insertText(QStringLiteral(" und "), plain);
    c.insertText(QStringLiteral("unterstrichen"), underline);
    c.insertBlock(QTextBlockFormat(), plain);
    c.insertText(QStringLiteral("Link:\t"), plain);
    c.insertText(QStringLiteral("Beispiel"), KLLinkCharFormat(QStringLiteral("https://example.org")));
    c.insertText(QStringLiteral(" (€ 12,50), Adresse: https://example.org/preise"), plain);
    c.insertBlock(QTextBlockFormat(), plain);
    // The word comes from the constant that the spelling view searches for, so the two cannot
    // drift apart.
    c.insertText(QStringLiteral("Die ") + kMisspelled + QStringLiteral(" folgt morgen."), plain);
    c.insertBlock();
    // The picture has to stay the last thing in the document: the menu view finds it by stepping
    // back one character from the end.
    KLInsertPicture(c, samplePicture(), QStringLiteral("bild.png"));
    edit->ScanURLs();
    // Comes last, since every insertion above marks the document as modified.
    edit->document()->setModified(false);
    return edit;
}

// The window with the field and, beside it, the menu as it opens at the caret
// the placer puts (shown as a widget, so a picture of the window holds it).
TViewhostView fieldWithMenu(const TViewhostContext &context, const QString &title,
                            const std::function<void(TqvKLRichViewEdit *)> &placeCaret)
{
    // The order matters: the field is filled first so the placer finds its content, and the caret
    // is placed before the menu is built for it.
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(title);
    auto *layout = new QHBoxLayout(window.get());
    TqvKLRichViewEdit *edit = addSampleField(window.get(), layout);
    placeCaret(edit);
    auto *menu = new QMenu(window.get());
    edit->RebuildPopupMenu(menu);
    // A QMenu is a popup window of its own by default. As a plain widget it can take its place in
    // the layout beside the field.
    menu->setWindowFlags(Qt::Widget);
    layout->addWidget(menu, 0, Qt::AlignTop);
    window->resize(context.size.isValid() ? context.size : QSize(820, 520));
    return {std::move(window), {}};
}

} // namespace

TViewhostView CreateRichViewEditView(const TViewhostContext &context)
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Kommentarfeld"));
    addSampleField(window.get(), new QVBoxLayout(window.get()));
    window->resize(context.size.isValid() ? context.size : QSize(520, 260));
    return {std::move(window), {}};
}

TViewhostView CreateRichViewEditMenuView(const TViewhostContext &context)
{
    return fieldWithMenu(context, QStringLiteral("Kommentarfeld mit Kontextmenü"), [](TqvKLRichViewEdit *edit) {
        QTextCursor onPicture(edit->document());
        onPicture.movePosition(QTextCursor::End);
        // A picture counts as one character, so one step back from the end puts the caret directly
        // before it.
        onPicture.movePosition(QTextCursor::PreviousCharacter);
        edit->setTextCursor(onPicture);
    });
}

TViewhostView CreateRichViewEditSpellingView(const TViewhostContext &context)
{
    return fieldWithMenu(context, QStringLiteral("Kommentarfeld: Rechtschreibung"), [](TqvKLRichViewEdit *edit) {
        QTextCursor onWord(edit->document());
        // Three characters in, the caret stands inside the word, after "Rec", and not at its edge.
        // Each paragraph break counts as one position in the plain text and in the document, so
        // the index can be used directly.
        onWord.setPosition(int(edit->toPlainText().indexOf(kMisspelled)) + 3);
        edit->setTextCursor(onWord);
    });
}

} // namespace kl::viewhost
