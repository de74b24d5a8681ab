#pragma once
// The dialog "E-Mailreport senden": the user checks recipient (typed, a
// client contact or employees), subject and text of a document mail before
// it goes out. Opened by ShowEmailReportDialog (kl_emailreport.h).

#include "kl_baseforms.h"
#include "printoptions.h"

class QCheckBox;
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

    TKLPrintOptions MyPrintOptions;
    QString FileName;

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
    QLabel *lbAttachment = nullptr;
    QWidget *paAttachment = nullptr;
    QPushButton *btnShow = nullptr;          // "Bericht &anzeigen"
};

} // namespace kl
