#pragma once
// The dial dialog ("Anruf vornehmen"): a client, one of its contacts and one
// of the contact's numbers, dialled on the line; the state of the call, the
// keypad for tone digits and hanging up. What the buttons allow comes from
// ctidialogrules.h.

#include "kl_baseforms.h"
#include "telephonyline.h"

#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTimer;

namespace kl {

class TKLContactPickerCombobox;
class TKLPickClient;

class TfrmCTIMakeCall : public TfrmKLBaseDialog {
    Q_OBJECT
public:
    explicit TfrmCTIMakeCall(QWidget *owner);
    ~TfrmCTIMakeCall() override;

    QGroupBox *gbNumber = nullptr;                 // "Zu wählende Telefonnummer"
    TKLPickClient *cbClient = nullptr;
    QPushButton *btnClientEdit = nullptr;          // "Kunde öffnen"
    TKLContactPickerCombobox *cbContact = nullptr;
    QPushButton *btnContactEdit = nullptr;         // "Kontakt öffnen"
    QComboBox *cbPhonenumber = nullptr;
    QCheckBox *chkbxCTIPredialZero = nullptr;      // "\"0\" vorwählen"
    QPushButton *btnShowKeypad = nullptr;          // "Wählblock öffnen"
    QGroupBox *gbKeypad = nullptr;                 // "Wählblock"
    QList<QPushButton *> keypadButtons;            // 1 .. 9, *, 0, #
    QGroupBox *gbCallstate = nullptr;              // "Anrufstatus"
    QLineEdit *edCallstate = nullptr;
    QCheckBox *chkbxCTICloseWhenConnected = nullptr;
    QPushButton *btnCallMonitor = nullptr;         // "CTI-Logger öffnen"
    QPushButton *btnDial = nullptr;                // "&Anruf beginnen"
    QPushButton *btnHangUp = nullptr;              // "Anruf &beenden"
    QTimer *TimerCheck = nullptr;
    QTimer *TimerAutoDial = nullptr;

    // The opening: the contact (with its client and numbers) or the client,
    // the given number; with auto-dial and a number the auto-dial timer starts.
    void Prepare(const QString &clientNr, const QString &contactNr, bool autoDial, const QString &number);

    QString Client_Nr() const;
    QString Contact_Nr() const;
    // The numbers offered for the chosen contact, in their order.
    QStringList OfferedNumbers() const;

    // A line event or a tick of the check timer: the state of the call.
    void OnCallStateItemChanged(TelephonyLine *line, const TelephonyCall *call);

    void btnDialClick();
    void btnHangUpClick();
    // Sends the key's digit on the active call.
    void KeypadClick(const QString &digit);
    void btnShowKeypadClick();
    void btnClientEditClick();
    void btnContactEditClick();
    void btnCallMonitorClick();

    // The dial dialogs now open (the line's events reach each).
    static const QList<TfrmCTIMakeCall *> &Running();

protected:
    void Displaystatus() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void buildControls();
    void clientChanged();
    void contactChanged();
    void loadNumbers();
    void checkTimerTick();
    void autoDialTimerTick();
    void storeCloseWhenConnected();

    bool m_noEvents = false;
};

// Opens the dial dialog modally for the client, contact and number; true
// when it was closed with OK (the call got connected while "Fenster
// schliessen wenn verbunden" was ticked).
bool ShowCTIMakeCallDialog(QWidget *owner, const QString &clientNr, const QString &contactNr, bool autoDial,
                           const QString &number);

} // namespace kl
