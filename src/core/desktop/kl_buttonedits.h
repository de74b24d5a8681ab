#pragma once
// The edits with a button of the dialogs: file-name and folder edits whose
// button opens the file or folder dialog, and the date edit with its calendar
// drop-down. Form styling gives the buttons the pictures of the GUI icon list.

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QPixmap>

namespace kl {

// A file name (or, as TKLDirectoryEdit, a folder); the button at its right
// edge opens the open dialog (the folder browser) starting at the text, and
// the choice becomes the text. Without a picture the button shows "…".
class TKLFileNameEdit : public QLineEdit {
public:
    explicit TKLFileNameEdit(QWidget *parent = nullptr);

    QString DialogTitle;
    QString Filter;   // "Beschreibung|*.ext|..." as the file dialogs take it

    bool IsDirectory() const { return m_directory; }
    void SetButtonGlyph(const QPixmap &glyph);
    QPixmap ButtonGlyph() const { return m_glyph; }
    QAction *ButtonAction() const { return m_button; }
    // Opens the dialog; true when a file or folder was chosen (now the text).
    bool DoClick();

protected:
    TKLFileNameEdit(QWidget *parent, bool directory);

private:
    bool m_directory;
    QPixmap m_glyph;
    QAction *m_button;
};

class TKLDirectoryEdit : public TKLFileNameEdit {
public:
    explicit TKLDirectoryEdit(QWidget *parent = nullptr) : TKLFileNameEdit(parent, true) {}
};

// A date in "dd.MM.yyyy" with a calendar drop-down; a button picture, when
// given, is drawn on the drop-down button in place of its arrow. Like every
// date edit it cannot keep an impossible date: leaving it checks the text.
class TKLDateEdit : public QDateEdit {
public:
    explicit TKLDateEdit(QWidget *parent = nullptr);

    void SetButtonGlyph(const QPixmap &glyph);
    QPixmap ButtonGlyph() const { return m_glyph; }
    // The drop-down button's area.
    QRect ButtonRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_glyph;
};

} // namespace kl
