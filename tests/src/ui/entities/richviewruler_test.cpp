// The ruler above a rich-text field, offscreen: its marks follow the
// paragraph at the caret; dragging a mark with the mouse indents the selected
// paragraphs once released, in one step to undo; a read-only field is not
// changed; the indents reach the stored text.

#include "qvKLRichViewEdit.h"
#include "qvKLRichViewRuler.h"

#include "kl_inputevents.h"
#include "kl_rtf.h"
#include "kl_widgettest.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

class RichViewRuler : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.resize(600, 300);
        auto *column = new QVBoxLayout(&form);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(&ruler);
        column->addWidget(&editor, 1);
        ruler.SetEditor(&editor);
        editor.setPlainText(QStringLiteral("Erster Absatz mit etwas Text.\nZweiter Absatz.\nDritter Absatz."));
        form.show();
        QApplication::processEvents();
    }
    // The caret in the paragraph (0, 1, 2).
    void caretIn(int paragraph, int selectTo = -1)
    {
        QTextCursor c(editor.document()->findBlockByNumber(paragraph));
        if (selectTo >= 0)
            c.setPosition(editor.document()->findBlockByNumber(selectTo).position() + 1, QTextCursor::KeepAnchor);
        editor.setTextCursor(c);
    }
    QTextBlockFormat format(int paragraph) const { return editor.document()->findBlockByNumber(paragraph).blockFormat(); }
    // A drag of the ruler from x at the height y by dx.
    void drag(int x, int y, int dx)
    {
        sendMouse(&ruler, QEvent::MouseButtonPress, QPoint(x, y));
        sendMouse(&ruler, QEvent::MouseMove, QPoint(x + dx / 2, y), Qt::NoButton, Qt::LeftButton);
        sendMouse(&ruler, QEvent::MouseMove, QPoint(x + dx, y), Qt::NoButton, Qt::LeftButton);
        sendMouse(&ruler, QEvent::MouseButtonRelease, QPoint(x + dx, y));
    }
    int at(int rulesX) const { return rulesX + ruler.TextOrigin(); }

    QWidget form;
    TqvKLRichViewRuler ruler{&form};
    TqvKLRichViewEdit editor{&form};
};

TEST_F(RichViewRuler, DraggingTheMarksIndentsTheParagraphsAtTheCaret)
{
    const int lower = ruler.height() - 8, upper = 3, square = ruler.height() - 2;
    caretIn(0);
    int changes = 0;
    QObject::connect(&ruler, &TqvKLRichViewRuler::IndentsChanged, [&] { ++changes; });
    // the left mark: 40 pixels to the right, the first line stays
    drag(at(ruler.Marks().left), lower, 40);
    EXPECT_DOUBLE_EQ(format(0).leftMargin(), 40.0);
    EXPECT_DOUBLE_EQ(format(0).textIndent(), -40.0);
    EXPECT_EQ(changes, 1);
    // the first line's mark back onto the left indent and 20 further
    drag(at(ruler.Marks().firstLine), upper, 60);
    EXPECT_DOUBLE_EQ(format(0).textIndent(), 20.0);
    // the right mark 50 pixels inwards
    drag(at(ruler.Marks().right), lower, -50);
    EXPECT_DOUBLE_EQ(format(0).rightMargin(), 50.0);
    // the other paragraphs are not touched
    EXPECT_DOUBLE_EQ(format(1).leftMargin(), 0.0);
    // the marks follow the caret
    const TKLRulerMarks first = ruler.Marks();
    caretIn(1);
    EXPECT_EQ(ruler.Marks(), KLRulerMarks({}, ruler.Layout()));
    caretIn(0);
    EXPECT_EQ(ruler.Marks(), first);
    saveScreenshot(form, QStringLiteral("richtext-ruler"));
    // the square moves both for the selected paragraphs; one undo takes it back
    caretIn(1, 2);
    drag(at(ruler.Marks().left), square, 30);
    EXPECT_DOUBLE_EQ(format(1).leftMargin(), 30.0);
    EXPECT_DOUBLE_EQ(format(2).leftMargin(), 30.0);
    EXPECT_DOUBLE_EQ(format(1).textIndent(), 0.0);
    editor.undo();
    EXPECT_DOUBLE_EQ(format(1).leftMargin(), 0.0);
    EXPECT_DOUBLE_EQ(format(2).leftMargin(), 0.0);
    EXPECT_DOUBLE_EQ(format(0).leftMargin(), 40.0) << "the earlier drags stay";
    // a press beside the marks changes nothing
    changes = 0;
    drag(at(200), lower, 30);
    EXPECT_EQ(changes, 0);
    // the stored text keeps the indents
    QTextDocument back;
    ASSERT_TRUE(KLRtfRead(KLRtfWrite(*editor.document()), back));
    EXPECT_DOUBLE_EQ(back.firstBlock().blockFormat().leftMargin(), 40.0);
    EXPECT_DOUBLE_EQ(back.firstBlock().blockFormat().rightMargin(), 50.0);
}

TEST_F(RichViewRuler, AReadOnlyFieldIsNotIndented)
{
    editor.setReadOnly(true);
    caretIn(0);
    drag(at(ruler.Marks().left), ruler.height() - 8, 40);
    EXPECT_DOUBLE_EQ(format(0).leftMargin(), 0.0);
}

} // namespace
} // namespace kl::test
