#pragma once
// The contact dialog ("Kontakt"): one contact of a client with its phone
// numbers, e-mail and web addresses, postal and free letter address, letter
// salutation, card flags and user-defined fields; opened without a client it
// asks for a client name and creates that client with the contact. The
// dialog only draws and wires: presets, address texts, the state of the
// controls and the save live in ../clienteditrules/contactdialogrules.h.

#include "contactdialogrules.h"
#include "kl_baseforms.h"
#include "kl_hook.h"

#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace kl {

class TKLPickDate;
class TqvKLMemo;
class TqvKLMRUComboBox;
class TqvKLUserdefinedFields;

// Dials a number of the contact (the telephony's dial function fills it);
// while it is empty the dial buttons stay hidden.
using TKLContactMakeCall = std::function<void(const QString &contact_nr, const QString &number)>;
THookSlot<TKLContactMakeCall> &KLContactMakeCallHook();

// Hands an address to the desktop (default: QDesktopServices::openUrl);
// only addresses KLContactShellUrlAllowed lets through get here.
using TKLContactOpenUrl = std::function<bool(const QUrl &url)>;
TTestHookSlot<TKLContactOpenUrl> &KLContactOpenUrlHook();

class TfrmContactEdit : public TfrmKLBaseDBObject {
    Q_OBJECT
public:
    explicit TfrmContactEdit(QWidget *owner);
    ~TfrmContactEdit() override;

    bool IsNew = false;
    QString client_nr;   // the client given to the opener (Save and New)

    QTabWidget *pc = nullptr;
    QCheckBox *chkbxActive = nullptr;
    QLabel *lbClientname = nullptr;
    QLineEdit *edClientname = nullptr;
    QPushButton *btnClientEdit = nullptr;     // "Kunde öffnen"
    TqvKLMRUComboBox *cbCountry = nullptr;
    QComboBox *cbAnrede = nullptr;
    TqvKLMRUComboBox *cbTitle = nullptr;
    QLineEdit *edLastname = nullptr;
    QLineEdit *edFirstname = nullptr;
    TqvKLMRUComboBox *edBezeichnung = nullptr;
    TqvKLMRUComboBox *cbState = nullptr;
    QLineEdit *edPLZ = nullptr;
    TqvKLMRUComboBox *cbOrt = nullptr;
    QLineEdit *edAdresse1 = nullptr;
    QLineEdit *edAdresse2 = nullptr;
    QLineEdit *edClientnameAddress = nullptr;
    QComboBox *cbAdressart = nullptr;
    TqvKLMRUComboBox *edSalutation = nullptr;
    QLineEdit *edPhone1 = nullptr;
    QLineEdit *edPhone2 = nullptr;
    QLineEdit *edFax = nullptr;
    QLineEdit *edMobile = nullptr;
    QToolButton *btnPhone1 = nullptr;
    QToolButton *btnPhone2 = nullptr;
    QToolButton *btnPhone3 = nullptr;
    QLineEdit *edEmail1 = nullptr;
    QLineEdit *edEmail2 = nullptr;
    QToolButton *btnEmail1 = nullptr;
    QToolButton *btnEmail2 = nullptr;
    QLineEdit *edWeb = nullptr;
    QToolButton *btnWebsite = nullptr;
    QPushButton *btnShowInMap = nullptr;
    TKLPickDate *edBirthDate = nullptr;
    QLineEdit *edVATId = nullptr;
    QCheckBox *chkbxCTI_Active = nullptr;
    QCheckBox *chkbxSendCardBirthday = nullptr;
    QCheckBox *chkbxSendCardChristmas = nullptr;
    QCheckBox *chkbxSendGiftChristmas = nullptr;
    TqvKLMemo *memComment = nullptr;
    QPlainTextEdit *memTextualAddress = nullptr;
    TqvKLUserdefinedFields *Userdefs = nullptr;

    TKLObjectContactDB &Contact() { return *static_cast<TKLObjectContactDB *>(Object()); }
    const TKLContactEditState &State() const { return m_state; }
    const TKLContactSaveResult &LastSave() const { return m_lastSave; }

    // The opener's steps: a stored contact (false when it cannot be read),
    // or a new one under the key for the client (may be empty) and phone.
    bool LoadContact(const QString &contact_nr);
    void NewContact(const QString &contact_nr, const QString &client, const QString &phone);

    bool SaveObject() override;
    void RefreshModifiedState() override;

    // "Anschrift aus Eingabefeldern übernehmen".
    void TakeAddressFromFields();
    void btnEmail1Click();
    void btnEmail2Click();
    void btnWebsiteClick();
    void btnShowInMapClick();
    void btnClientEditClick();

protected:
    void DisplayData() override;
    void PrepareNewObject() override;
    bool ControlsToObject() override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void setHeader(const QString &title);
    void openUrl(const QUrl &url);
    void dial(const QString &number);
    QString clientnameOfContact() const;

    TKLContactEditState m_state;
    TKLContactSaveResult m_lastSave;
    bool m_noEvents = true;
    bool m_shown = false;
};

// Opens the contact dialog. An empty key asks for a new contact: a fresh key
// is written into `contact_nr` before the dialog shows. Modal for a new
// contact, with the user setting UseModalDialogs or `forceModal`; only a
// modal dialog closed by "&Speichern" answers true, a modeless one answers
// false at once and frees itself when closed. False without a message
// without "Kontakt bearbeiten" or the clients module, and when the key
// cannot be read.
bool ShowContactEdit(QWidget *owner, QString &contact_nr, const QString &client, const QString &phone,
                     bool forceModal = false);
// ShowContactEdit with a copy of the key, no client, no phone, not forced.
bool OpenContactEdit(QWidget *owner, const QString &contact_nr);

// Makes the dialog the one the e-mail report and the other views open
// (KLShowContactEditHook, modal), and the client dialog's new contact
// (KLClientDialogContactAddHook), unless one is set already. The desktop
// start-up and the view host call it once.
void KLInstallContactEditDialog();

} // namespace kl
