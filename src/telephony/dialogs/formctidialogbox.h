#pragma once
// The call dialog ("Telefonie"): shown for a connected call, it tells who
// calls (or is called) with contact, client and call project, and offers
// what to do with the caller in one of two lists, for an unknown and for a
// known number. At most one call dialog is open; the end of the call closes
// it. What it shows and offers comes from ctidialogrules.h.

#include "ctidialogrules.h"
#include "kl_baseforms.h"
#include "telephonyline.h"

class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QTimer;

namespace kl {

class TfrmCTIDialogBox : public TfrmKLBaseDialog {
    Q_OBJECT
public:
    TfrmCTIDialogBox(QWidget *owner, const TelephonyCall &call);
    ~TfrmCTIDialogBox() override;

    QLabel *lbOwnCaption = nullptr;      // "Für Anschluss:" / "Von Anschluss:"
    QLabel *lbOwnNumber = nullptr;
    QLabel *lbPartyCaption = nullptr;    // "Anrufer:" / "Gesprächs-\npartner:"
    QLabel *lbPartyNumber = nullptr;
    QLabel *lbContact = nullptr;         // a click opens the client
    QFrame *paProject = nullptr;
    QLabel *lbProject = nullptr;         // a click opens the call project
    QListWidget *lvUnknownNumber = nullptr;
    QListWidget *lvKnownNumber = nullptr;
    QTimer *TimerCheck = nullptr;

    const TKLCTICallInfo &Info() const { return m_info; }
    const TelephonyCall &Call() const { return m_call; }
    // The keys the dialog ends with (a created contact and its client).
    QString contact_nr, client_nr;

    // The list shown and its items in order.
    QListWidget *ShownList() const;
    QList<TKLCTIDialogItem> ShownItems() const;
    // Runs the item; an item that is done closes the dialog with OK.
    void RunItem(TKLCTIDialogItem item);
    void lbContactClick();
    void lbProjectClick();
    // The check timer's tick: the dialog cancels itself once its call went
    // idle or the line holds no call; a lost line leaves it open.
    void CheckCall();

    // The open call dialog; nullptr when none.
    static TfrmCTIDialogBox *Current();
    // How many call dialogs were made in this run.
    static int Opened();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildControls();
    void fillList(QListWidget *list, const QList<TKLCTIDialogItem> &items);

    TelephonyCall m_call;
    TKLCTICallInfo m_info;
};

// Shows the call dialog for the call modally; the open one is closed first.
// False without line. The out keys are the dialog's contact and client;
// *madeContact tells whether the dialog made that contact.
bool ShowCTIDialogBoxFor(QWidget *owner, TelephonyLine *line, const TelephonyCall &call, QString &contactNr,
                         QString &clientNr, bool *madeContact = nullptr);
// Closes the open call dialog; true when there was one.
bool CloseCTIDialogBoxForm();

// The creation steps of the call dialog, also run as unknown-number actions.
// A contact for the number, at a new or an existing client (the three-way
// question, asked again after a cancelled picker or contact dialog); its
// client opens afterwards. True with the keys when a contact was made.
bool AddContactForCallDialogs(QWidget *owner, const QString &number, QString &clientNr, QString &contactNr);
// A contact for the number; its client gets the call project "Telefon" of the
// direction, which starts. True with the keys when a contact was made.
bool AddContactAndCallProjectDialogs(QWidget *owner, const QString &number, bool incoming, QString &clientNr,
                                     QString &contactNr, QString &projectNr);

} // namespace kl
