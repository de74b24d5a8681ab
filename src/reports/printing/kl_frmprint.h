#pragma once
// The print and output dialog "Drucken": every prepared report leaves the
// program through it, on a printer (directly, with the printer dialog or
// through the preview), as a PDF or RTF file, by e-mail or by FTP upload. It
// remembers the user's choices and can be skipped ("Dialog nicht mehr
// anzeigen"; Shift on opening shows it again). The rules behind it are in
// kl_printrules.h; the form only wires its controls to them.

#include "kl_baseforms.h"
#include "kl_printrules.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kl::report {
class TKLReportEngine;
}

namespace kl {

class TKLPickContact;
class TKLPickUser;
class TqvKLMRUComboBox;
class TqvWizardheader;

class TFrmPrint : public TfrmKLBaseDialog {
    Q_OBJECT
public:
    // The report is the caller's; the dialog never owns it.
    TFrmPrint(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options);
    ~TFrmPrint() override;

    // "&Ausgeben": saves the choices, checks the file name and runs the
    // output; closes with OK on success, else stays open with the button
    // enabled again. The result of the output.
    bool btnPrintClick();
    // A click on the header: the designer, only with the template right.
    void HeaderClick();
    // Re-applies the layout of the chosen mode.
    void UpdateLayout();
    // The chosen output mode (TKLPrintMode).
    int Mode() const;
    // The addresses of the chosen recipient kind ("Kunde": the contact's,
    // "Mitarbeiter": the users'), with the information texts of the Part
    // of a contact or user without address.
    void RefreshRecipients();
    // Closing stores "Dialog nicht mehr anzeigen" into DirectPrint.
    void done(int result) override;

    QString PrintFileName() const { return m_printFileName; }
    QString ReportTitle() const { return m_reportTitle; }
    QString Extension() const { return m_extension; }
    TKLPrintResult LastResult() const { return m_lastResult; }

    // The base's dialogheader ("Drucken", a click: HeaderClick), btnOk
    // ("&Ausgeben"), btnCancel ("Schließen") and btnHelp serve.
    QGroupBox *rgOutput = nullptr;            // "Ausgabe"
    QButtonGroup *bgOutput = nullptr;         // ids 0..3 = TKLPrintMode
    QGroupBox *gbPrinter = nullptr;           // "Gewählter Drucker"
    QLabel *lbPrinter = nullptr;
    QPushButton *btnPrinterProperties = nullptr;
    QComboBox *cbPrintOptions = nullptr;
    QGroupBox *gbEmail = nullptr;             // "E-Mail"
    QRadioButton *rbUser = nullptr, *rbClient = nullptr;
    TKLPickUser *pickUser = nullptr;
    TKLPickContact *pickContact = nullptr;
    TqvKLMRUComboBox *cbEmail = nullptr, *cbSubject = nullptr;
    QPlainTextEdit *memEmailtext = nullptr;
    QLineEdit *edAttachment = nullptr;        // "Dateiname"
    QLabel *lbEmailChannel = nullptr;
    QPushButton *btnEmailProperties = nullptr;
    QGroupBox *gbFile = nullptr;              // "Datei&name"
    QLineEdit *edFilename = nullptr;
    QToolButton *btnBrowse = nullptr, *btnDesktop = nullptr;
    QGroupBox *gbFtp = nullptr;               // "FTP-Upload"
    QLabel *lbFtpServer = nullptr;
    QLineEdit *edFtpFolder = nullptr;         // "Zielverzeichnis"
    QPushButton *btnFtpProperties = nullptr;
    QGroupBox *gbOptions = nullptr;           // "Optionen"
    QCheckBox *chkbxShowFile = nullptr, *chkbxEmbedFonts = nullptr, *chkbxOptimized = nullptr,
              *chkbxCompressed = nullptr;
    QRadioButton *rbPdf = nullptr, *rbRtf = nullptr;
    QCheckBox *chkbxDontShow = nullptr;

protected:
    // The stored placement; the height follows the groups of the mode.
    void ReadSettings() override;

private:
    report::TKLReportEngine &m_engine;
    TKLPrintOptions m_options;
    QString m_printFileName;
    QString m_reportTitle;
    QString m_extension{QStringLiteral(".pdf")};
    QString m_printer;   // the chosen printer's name, empty: none
    bool m_emailRecipientGiven = false;

    void setExtension(const QString &extension);
    void choosePrinter();
    void showFileNameHint(const QString &text);
    TKLPrintResult m_lastResult;
};

// Shows the dialog for the report (or, when it is set to be skipped and
// Shift is not held, outputs at once in the saved mode). True when the
// chosen output succeeded. A given recipient selects the e-mail mode.
bool ShowPrintDialog(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options);
// Packs the values into a TKLPrintOptions and calls ShowPrintDialog.
bool ShowPrintDialogFor(QWidget *owner, report::TKLReportEngine &engine, const QString &title,
                        const QString &fileName, const QString &emailRecipient, const QString &clientNr,
                        const QString &projectNr, const QString &contactNr);

} // namespace kl
