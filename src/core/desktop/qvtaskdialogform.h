#pragma once
// Our own dialog form of the task dialog: built at run time from the dialog,
// it lays out icon, instruction, content, input field, progress bar, radio
// buttons, expandable text, command links or buttons, verification check box
// and footer, and closes with the pressed button's result. Content, expanded
// text and footer are painted by a QTextDocument (size and link under a point).

#include "qvtaskdialog.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QTextDocument>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QTimer;

namespace kl {

class TTaskDialogButton;

class TAdvMessageForm : public QDialog {
public:
    TAdvMessageForm(TCustomAdvTaskDialog &dialog, QWidget *owner);
    ~TAdvMessageForm() override;

    void BuildTaskDialog();
    void SetPositions();
    // Texts or footer icon changed while shown.
    void UpdateDialog();
    // The monitor's resolution may have changed (the form moved to another
    // monitor): the client width follows the new resolution and the layout is
    // made again at it.
    void MonitorDpiChanged();
    int dpi() const { return m_dpi; }
    // Another font for the body texts and buttons; the layout follows it.
    void SetBodyFont(const QFont &font);

    // The buttons, in creation order.
    const QList<QPushButton *> &commonButtons() const { return m_cmButtons; }
    const QList<QAbstractButton *> &customButtons() const { return m_csButtons; }
    const QList<QRadioButton *> &radioButtons() const { return m_radios; }
    QAbstractButton *defaultButton() const { return m_defaultButton; }
    QAbstractButton *cancelButton() const { return m_cancelButton; }
    QCheckBox *verificationCheck() const { return m_verification; }
    QWidget *inputWidget() const;
    // The content document (what is painted) and its text.
    const QTextDocument &contentDocument() const { return m_contentDoc; }
    QString shownContent() const { return m_shownContent; }
    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    // One step of the 100 ms timer.
    void tick();
    // The button the identifier names by position (ClickButton, EnableButton).
    QAbstractButton *buttonById(int id) const;
    // Reads the input field into the dialog.
    void readInputValue();
    // Closes with the result unless a close handler or the validation refuses.
    void tryClose(int result);

    void reject() override;

protected:
    bool event(QEvent *) override;
    void changeEvent(QEvent *) override;
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *) override;
    void closeEvent(QCloseEvent *) override;
    void showEvent(QShowEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createButtons();
    // Margins, spacing, button height and body font at the form's resolution.
    void computeMetrics();
    // Widths and heights of the push buttons and command links.
    void sizeButtons();
    // Icon, instruction, progress bar, radio buttons and check box at the form's resolution.
    void applyScaleToControls();
    // A size in 96-dpi pixels at the form's resolution.
    int scaled(double value) const;
    void createInput();
    void buttonClicked(QAbstractButton *button);
    bool validateInput(int result);
    void copyToClipboard();
    // F1: the dialog's help topic, when it has one.
    void showHelp();
    QString anchorAt(const QPoint &pos) const;
    QRect contentRect() const;
    QRect expandedRect() const;
    QRect footerRect() const;
    int textLeft() const;
    bool hasIcon() const;
    void setDocText(QTextDocument &doc, const QString &text, bool html);

    TCustomAdvTaskDialog &m_dialog;
    QLabel *m_instruction = nullptr;
    QLabel *m_icon = nullptr;
    QProgressBar *m_progress = nullptr;
    QTimer *m_timer = nullptr;
    QCheckBox *m_verification = nullptr;
    TTaskDialogButton *m_expandButton = nullptr;
    QList<QPushButton *> m_cmButtons;
    QList<QAbstractButton *> m_csButtons;
    QList<QRadioButton *> m_radios;
    QAbstractButton *m_defaultButton = nullptr;
    QAbstractButton *m_cancelButton = nullptr;
    QLineEdit *m_inputEdit = nullptr;
    QComboBox *m_inputCombo = nullptr;
    QDateTimeEdit *m_inputDate = nullptr;
    QPlainTextEdit *m_inputMemo = nullptr;
    QPointer<QWidget> m_oldParent;
    QTextDocument m_contentDoc, m_expandedDoc, m_footerDoc;
    QString m_shownContent;
    bool m_expanded = true;
    bool m_commandLinks = false;
    int m_hm = 0, m_vm = 0, m_hs = 0, m_vs = 0, m_gap = 0;
    int m_buttonHeight = 23;
    int m_dpi = 96;
    int m_clientWidth = 350;
    int m_contentTop = 0, m_expandedTop = 0, m_footerTop = 0;
    int m_whiteHeight = 0;
    int m_cmGroupWidth = 0, m_csGroupWidth = 0;
    QString m_anchor;
};

} // namespace kl
