// The rich-text field of kl-viewhost with sample content.
#include "viewhost_richviewedit.h"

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

namespace kl::viewhost {

namespace {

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
    p.end();
    return KLEncodePng(image);
}

} // namespace

namespace {

TqvKLRichViewEdit *addSampleField(QWidget *window, QBoxLayout *layout)
{
    auto *edit = new TqvKLRichViewEdit(window);
    edit->TextphraseVariables = true;
    layout->addWidget(edit);
    QTextCursor c(edit->document());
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
    c.insertText(QStringLiteral(" (€ 12,50)"), plain);
    c.insertBlock();
    KLInsertPicture(c, samplePicture(), QStringLiteral("bild.png"));
    edit->document()->setModified(false);
    return edit;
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
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Kommentarfeld mit Kontextmenü"));
    auto *layout = new QHBoxLayout(window.get());
    TqvKLRichViewEdit *edit = addSampleField(window.get(), layout);
    // The menu as it opens over the picture, shown beside the field so a
    // picture of the window holds it.
    QTextCursor onPicture(edit->document());
    onPicture.movePosition(QTextCursor::End);
    onPicture.movePosition(QTextCursor::PreviousCharacter);
    edit->setTextCursor(onPicture);
    auto *menu = new QMenu(window.get());
    edit->RebuildPopupMenu(menu);
    menu->setWindowFlags(Qt::Widget);
    layout->addWidget(menu, 0, Qt::AlignTop);
    window->resize(context.size.isValid() ? context.size : QSize(760, 420));
    return {std::move(window), {}};
}

} // namespace kl::viewhost
