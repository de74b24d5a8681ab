#pragma once
// The kit's line edit: it takes its own colour while it has the focus or while
// a required value is missing, can draw itself as an underline instead of a
// box, and (as the button edit) carries a small glyph button at its right edge
// whose click runs OnButtonClick; the tree's cell editors open dialogs with it.

#include <QColor>
#include <QLineEdit>

#include <functional>

class QToolButton;

namespace kl {

enum TEditStyle { esUnderline, esCtl2D, esCtl3D };
enum TBevelStyle { bsLowered, bsRaised };
enum TGlyphStyle {
    gsCustom,
    gsDefault,
    gsCheck,
    gsDate,
    gsDirectory,
    gsDropDown,
    gsEllipsis,
    gsFile,
    gsHelp,
    gsHome,
    gsMail,
    gsOpen,
    gsSave,
    gsSearch,
    gsTime
};
enum TKeySet { ksReturn = 1, ksEscape = 2 };
using TKeySets = int;   // an or-ed set of TKeySet

// The background a required edit gets while its text is empty, or none (an
// invalid colour) when the colour is to stay: after a text change (typing)
// and when the focus leaves.
QColor KLRequiredEditColor(bool required, const QString &text, const QColor &requiredColor,
                           const QColor &beforeFocusColor);

class TMFCustomEdit : public QLineEdit {
public:
    explicit TMFCustomEdit(QWidget *parent = nullptr);

    TEditStyle EditStyle() const { return m_editStyle; }
    void setEditStyle(TEditStyle style);
    TBevelStyle LineStyle() const { return m_lineStyle; }
    // Taken only in the underline style.
    void setLineStyle(TBevelStyle style);
    bool FirstCharUpperCase() const { return m_firstCharUpperCase; }
    void setFirstCharUpperCase(bool on) { m_firstCharUpperCase = on; }
    QColor FocusedColor() const { return m_focusedColor; }
    void setFocusedColor(const QColor &color);
    QColor RequiredColor() const { return m_requiredColor; }
    void setRequiredColor(const QColor &color);
    bool Required() const { return m_required; }
    void setRequired(bool on);
    TKeySets Keys() const { return m_keys; }
    void setKeys(TKeySets keys) { m_keys = keys; }

    // The background colour of the edit.
    QColor Color() const;
    void setColor(const QColor &color);
    // Clears the text and colours a required edit.
    void Clear();
    // The colouring of a required edit for its current text.
    void RequiredColorize();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyStyle();

    QColor m_beforeFocusColor;
    QColor m_focusedColor;
    QColor m_requiredColor{255, 255, 0};
    TEditStyle m_editStyle = esCtl3D;
    TBevelStyle m_lineStyle = bsRaised;
    bool m_firstCharUpperCase = false;
    bool m_required = false;
    TKeySets m_keys = 0;
};

class TMFCustomButtonEdit : public TMFCustomEdit {
public:
    explicit TMFCustomButtonEdit(QWidget *parent = nullptr);

    TGlyphStyle GlyphStyle() const { return m_glyphStyle; }
    void setGlyphStyle(TGlyphStyle style);
    // Runs on a click of the button; none leaves the button without action.
    void setOnButtonClick(std::function<void(TMFCustomButtonEdit *)> handler);
    QToolButton *Button() const { return m_button; }
    // True while OnButtonClick runs.
    bool DroppedDown() const { return m_droppedDown; }
    void setEditStyle(TEditStyle style);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buttonClicked();

    QToolButton *m_button = nullptr;
    TGlyphStyle m_glyphStyle = gsDefault;
    std::function<void(TMFCustomButtonEdit *)> m_onButtonClick;
    bool m_droppedDown = false;
};

class TMFButtonEdit : public TMFCustomButtonEdit {
public:
    using TMFCustomButtonEdit::TMFCustomButtonEdit;
};

} // namespace kl
