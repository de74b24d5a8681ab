#pragma once
// The report options dialog: before a list or a document is printed the user
// picks title, template, orientation, font size, the header block and the
// report's own switches; the choices are remembered per report and the dialog
// may be skipped from then on (Shift shows it again).

#include "kl_baseforms.h"
#include "reportoptions.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QToolButton;

namespace kl {

class TqvKLMRUComboBox;

class TfrmReportOptions : public TfrmKLBaseDialog {
    Q_OBJECT
public:
    explicit TfrmReportOptions(QWidget *owner);

    // Shows the record (prepared by the caller: loaded, dialog type applied)
    // in the controls; the template list from the setup's masks.
    void Setup(const TKLReportOptions &options, const TKLReportTypeSetup &setup, bool dontshow);
    // The controls as the user left them.
    TKLReportOptionsChoices Choices() const;

    QLabel *lbReporttitle = nullptr;
    QFrame *paReporttitle = nullptr;
    TqvKLMRUComboBox *cbReporttitle = nullptr;
    QToolButton *btnEditReporttitles = nullptr;
    std::array<QCheckBox *, KLReportOptionalParameterCount> chkbxOptionalParameter{};
    QCheckBox *chkbxShowheader = nullptr;
    QFrame *paShowheader = nullptr;
    QCheckBox *chkbxShowHeaderUsername = nullptr;
    QCheckBox *chkbxShowHeaderClientname = nullptr;
    QCheckBox *chkbxShowHeaderProjectname = nullptr;
    QCheckBox *chkbxShowHeaderDaterange = nullptr;
    QCheckBox *chkbxShowSignatureField = nullptr;
    QGroupBox *rgPrintmode = nullptr;
    QGroupBox *rgDaterangeDisplaymode = nullptr;
    QGroupBox *rgFontsize = nullptr;
    QGroupBox *gbPrintTemplate = nullptr;
    QComboBox *cbTemplates = nullptr;
    QToolButton *btnEditTemplate = nullptr;
    QCheckBox *chkbxDontShow = nullptr;

protected:
    void Displaystatus() override;
    void showEvent(QShowEvent *event) override;

private:
    QString templatedefault;
    QString templatefilter;
    QString printobjectname;
};

// The item index of a radio group (-1: none chosen); setting clamps to the
// items as the group does, -1 and below choose none.
int KLRadioGroupIndex(const QGroupBox *group);
void KLSetRadioGroupIndex(QGroupBox *group, int index);

// Loads the report's remembered choices into the record and, unless they say
// to skip the dialog (and Shift is not held), shows the dialog. True when
// printing goes on: OK (the record holds the choices, which are remembered)
// or a skipped dialog; false on cancel.
bool ShowReportOptions(QWidget *Owner, const QString &ReportName, TKLReportOptions &Options);

} // namespace kl
