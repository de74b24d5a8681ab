#pragma once
// The page "Weiteres" of the project dialog with its inner pages:
// "Benachrichtigungen" (who gets an e-mail on a change of progress, on a
// change of state and with the quick status, the recipients picked from the
// employees, and the three message texts), "Benutzerdefinierte Felder" (the
// ten user fields of the project) and "Telefonie" (the phone numbers the
// project answers to, and an area for the call log that a later view
// registers).

#include "projecteditsection.h"

#include <QString>

#include <array>

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

namespace kl {

struct TKLProjectEditPageStates;
class TqvKLMRUComboBox;
class TqvKLUserdefinedFields;

// The inner pages of `pcDetails`, in page order (the setting "pcDetails").
enum TKLProjectDetailsPage { klpdpNotifications, klpdpUserdefined, klpdpTelephony };

class TKLProjectEditMore : public TKLProjectEditSection {
    Q_OBJECT
public:
    explicit TKLProjectEditMore(QWidget *parent = nullptr);

    // The three notifications with their recipients and texts, the user
    // fields 1..10 and cti_phonenumber.
    void DisplayProject(const TKLProjectEditView &view) override;
    void ControlsToProject(TKLProjectData &rec) const override;
    void RefreshControls(const TKLProjectEditFieldStates &states) override;

    // Shows and enables the inner pages as the page rules decide (the
    // dialog calls it with every refresh of its pages); a hidden current
    // page gives way to the first one shown.
    void ApplyPageStates(const TKLProjectEditPageStates &states);

    // The add button of notification n (0 progress, 1 state, 2 quick
    // status): the employee picker "Empfänger wählen"; every chosen user's
    // address is appended to the recipients unless listed already, a user
    // without address is reported by name and the others are still added.
    void AddRecipients(int n);
    // The text button of notification n: the e-mail text editor on
    // NotifyOnProgressText, NotifyOnStateChangeText or NotifyOnQuickReportText.
    void EditEmailText(int n);
    // The area below the phone numbers that the call log may fill; hidden
    // while it is empty.
    QWidget *CallLogArea() const { return paCallLog; }
    void SetCallLogVisible(bool visible);

    QTabWidget *pcDetails = nullptr;
    // "Benachrichtigungen"
    QGroupBox *gbEmailNotification = nullptr;   // "E-Mail-Benachrichtigung"
    QCheckBox *chkbxNotifyProgress = nullptr;   // "Bei Fortschrittsänderung"
    QCheckBox *chkbxNotifyState = nullptr;      // "Bei Projektstatusänderung"
    QCheckBox *chkbxNotifyQuickReport = nullptr;  // "Schnellstatus per E-Mail verschicken"
    TqvKLMRUComboBox *cbNotifyEmail1 = nullptr;
    TqvKLMRUComboBox *cbNotifyEmail2 = nullptr;
    TqvKLMRUComboBox *cbNotifyEmail3 = nullptr;
    QToolButton *btnAddUser2 = nullptr;
    QToolButton *btnAddUser3 = nullptr;
    QToolButton *btnAddUser4 = nullptr;
    QToolButton *btnEmailtext2 = nullptr;
    QToolButton *btnEmailtext3 = nullptr;
    QToolButton *btnEmailtext4 = nullptr;
    QGroupBox *gbNotifications = nullptr;       // "Benachrichtigungen" (stays hidden)
    // "Benutzerdefinierte Felder"
    TqvKLUserdefinedFields *Userdefs = nullptr;
    // "Telefonie"
    QPlainTextEdit *memCTI_Phonenumbers = nullptr;
    QWidget *paCallLog = nullptr;

    // The three texts as edited (they have no control of their own).
    const std::array<QString, 3> &EmailTexts() const { return m_texts; }

private:
    void buildControls();
    void buildNotifications(QWidget *page);

    bool NoEvents = false;
    bool m_readOnly = false;
    std::array<QString, 3> m_texts;
};

// Creates the page "Weiteres" (the dialog places it on page 13).
TKLProjectEditMore *KLCreateProjectEditMore(QWidget *parent);

} // namespace kl
