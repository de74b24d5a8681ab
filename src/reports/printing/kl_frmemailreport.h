#pragma once
// The dialog "E-Mailreport senden": the user checks recipient (typed, a
// client contact or employees), subject and text of a document mail before
// it goes out. Opened by ShowEmailReportDialog (kl_emailreport.h).

#include "kl_baseforms.h"
#include "printoptions.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kl {

class TKLPickContact;
class TKLPickUser;
class TqvKLMRUComboBox;
class TqvWizardheader;

class TFrmEmailReport : public TfrmKLBaseDialog {
    Q_OBJECT
public:
    explicit TFrmEmailReport(QWidget *owner);

    // Takes over the record and the attachment before showing.
    void Setup(const TKLPrintOptions &options, const QString &fileName);
    // "DisplayStatus": OK only with address and subject, the show button with
    // an existing file, the picker of the chosen recipient kind.
    void DisplayStatus();
    // OK: text phrase, stored text, "%CONTACTNAME%" filled; closes.
    void btnOkClick();
    // The chosen contact's addresses become the recipient ("Kunde" only); a
    // contact without address gives an information instead.
    void ContactSelected();
    // The addresses of the employees in UserKeys become the recipient
    // ("Mitarbeiter" only); employees without address are named.
    void UsersSelected();
    // What the dialog does when it opens: MRU lists, the stored text when none
    // is given, the focus, the attachment and the invoice captions.
    void FormShow();
    // Opens the text in the e-mail text editor; takes it on OK.
    void EditText();

    TKLPrintOptions MyPrintOptions;
    QString FileName;
    // The employees of "Mitarbeiter" (';'-separated keys).
    QString UserKeys;

    // The base's dialogheader ("E-Mailtext bearbeiten"), btnOk ("&Ok"),
    // btnCancel ("Abbruch") and btnHelp ("Hilfe") serve.
    QRadioButton *rbUser = nullptr;          // "&Mitarbeiter"
    QRadioButton *rbClient = nullptr;        // "&Kunde"
    TKLPickUser *pickUser = nullptr;
    TKLPickContact *pickContact = nullptr;
    TqvKLMRUComboBox *cbEmail = nullptr;     // "&E-Mail-Adresse"
    TqvKLMRUComboBox *cbSubject = nullptr;   // "&Betreff"
    QPlainTextEdit *memText = nullptr;       // "&Text", read-only; a click edits
    QCheckBox *chkbxAddTextphrase = nullptr; // "Als Textbaustein aufnehmen"
    QLabel *lbText = nullptr;
    QLabel *lbAttachment = nullptr;
    QWidget *paAttachment = nullptr;
    QFrame *bvAttachment = nullptr;          // the line above the attachment
    QPushButton *btnShow = nullptr;          // "Bericht &anzeigen"
    QWidget *paRecepient = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    // A click into the read-only text opens the editor.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_shown = false;
};

} // namespace kl
