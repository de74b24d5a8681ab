#pragma once
// TqvKLTreeContactDetails: the contacts and addresses of one client as
// expandable cards (a contact row and below it one line per filled detail),
// flat or under groups by position/department or contact type, with its
// toolbar, popup menu, dialling, e-mail, web site and map, the address on the
// clipboard, duplicating and deleting a contact and the printed list. The
// client dialog hosts it and sets MasterClient_Nr. What it reads, what its
// cards hold and which commands it offers are the headless rules of
// contactrules (contactdetailsquery.h, contactdetailsnodes.h,
// contactdetailscommands.h, contactdetailsprint.h).
//
// Implemented in two files:
//   contactdetailstree.cpp          construction, filters, reading, single
//                                   refresh, selection, broadcast, display
//   contactdetailstreecommands.cpp  toolbar, menus, status, commands, actions,
//                                   keys, the print

#include "contactdetailscommands.h"
#include "contactdetailsnodes.h"
#include "contactdetailsquery.h"

#include "klcustomtree.h"
#include "kl_reportengine.h"
#include "printoptions.h"
#include "reportoptions.h"

#include <functional>

namespace kl {

class TqvKLTreeContactDetails : public TqvKLCustomTree {
    Q_OBJECT
public:
    explicit TqvKLTreeContactDetails(QWidget *parent = nullptr);
    ~TqvKLTreeContactDetails() override;

    QString ClassName() const override { return QStringLiteral("TqvKLTreeContactDetails"); }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // ---- filters (they take effect at the next Read)
    QString MasterClient_Nr() const { return View.MasterClient_Nr; }
    // A changed key is stored and, with RereadOnMasterChanged, read keeping the selection.
    void SetMasterClient_Nr(const QString &client_nr);
    QString FilterText() const { return View.FilterText; }
    void SetFilterText(const QString &text) { View.FilterText = text; }
    TqvKLTreeContactsSearchfield FilterSearchField() const { return View.FilterSearchField; }
    void SetFilterSearchField(TqvKLTreeContactsSearchfield field) { View.FilterSearchField = field; }
    QString FilterClientId() const { return View.FilterClientId; }
    void SetFilterClientId(const QString &text) { View.FilterClientId = text; }
    TqvKLTreeContactsFilterState FilterState() const { return View.FilterState; }
    void SetFilterState(TqvKLTreeContactsFilterState state) { View.FilterState = state; }
    TqvKLTreeContactsGroupBy GroupBy() const { return View.GroupBy; }
    void SetGroupBy(TqvKLTreeContactsGroupBy groupBy) { View.GroupBy = groupBy; }
    bool MasterKeySet() const override;

    // ---- what the tree hands out
    // Nodes carrying a contact key (contact rows and their detail lines).
    int Count() const;
    QString SelectedContact_Nr() const;
    void SetSelectedContact_Nr(const QString &contact_nr);
    // The record of the focused contact (of the contact row of a detail line).
    const TContactRec *SelectedData() const;
    QString SelectedClient_Nr() const override;
    static const TContactRec *Rec(const TVirtualNode *node);
    // The first record in tree order of the kind and key.
    const TContactRec *FindByNr(const QString &contact_nr, TKLContactNodeType nt) const;
    PVirtualNode FindNodeByNr(const QString &contact_nr, TKLContactNodeType nt) const;
    bool DeleteNodeByNr(const QString &contact_nr);

    // ---- the texts of a contact (TContactRec: the focused one when none given)
    QString BuildAddressText(const TContactRec *data, bool AddClientname, bool AddContactname,
                             const QString &Seperator) const;
    QString BuildContactText(const QString &contact_nr) const;

    // ---- reading
    TKLContactDetailsFilter StatementFilter() const;
    bool Read(const QString &contact_nr = QString()) override;
    // Reads the contact again and adds, moves or removes its card.
    void ReadSingleContact(const QString &contact_nr, bool ReSort, bool selectitem, bool clearSelection);
    const TKLClientsStatement &LastStatement() const { return m_lastStatement; }
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                     const QString &Data, const TKLItemChangedReceiver *SelfControl) override;

    // ---- settings, toolbar, menus, commands (contactdetailstreecommands.cpp)
    void Initialize(int settingsid = 0) override;
    void CreateHeader() override;
    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;
    TKLContactDetailsLook Look() const;
    // The rights of the look (default: the signed-in user's).
    std::function<void(TKLContactDetailsLook &look)> RightsFiller;
    TqvKLTreeContactsPopupmenuCommands AvailableToolbarCommands() const { return FAvailableToolbarCommands; }
    bool CheckEnabled(TqvKLTreeContactsPopupmenuCommand command, const QString &guid_nr = QString()) const;
    void CreateToolbar() override;
    void DisplayStatus() override;
    void PopupmenuPopup(QObject *Sender) override;
    void PopupmenuClick(QObject *Sender) override;
    void ToolbuttonClick(QObject *Sender) override;
    void ClearMenu(QMenu *menu) override;
    // Runs the command on the focused contact; the key of a kept duplicate, else empty.
    QString ExecutePopupmenuCommand(TqvKLTreeContactsPopupmenuCommand command, const QString &guid_nr = QString(),
                                    const QString &data = QString());
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    bool DeleteByNr(const QString &contact_nr, bool ask);
    bool DeleteByNrInDB(const QString &guid_nr) override;
    bool DeleteSelected(bool ask);
    bool Print(const QString &guid_nr, bool Preview) override;

    // The contact dialog (default ShowContactEdit): owner, key in and out, the
    // client of a new contact; true when saved.
    std::function<bool(QWidget *owner, QString &contact_nr, const QString &client_nr)> ContactEditOpener;
    // The report options and the print dialog (default: the dialogs).
    std::function<bool(QWidget *owner, const QString &reportname, TKLReportOptions &options)> ReportOptionsOpener;
    std::function<bool(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options)>
        PrintDialogOpener;
    // The dialling (default CTIMakeCall): owner, client, contact, number.
    std::function<void(QWidget *owner, const QString &client_nr, const QString &contact_nr, const QString &number)>
        Dialer;

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    friend class TContactDetailsDelegate;
    PVirtualNode AddRecordNode(PVirtualNode parent, TContactRec rec);
    PVirtualNode AddCard(PVirtualNode parent, const TKLContactDetailsCard &card);
    PVirtualNode FindGroupNode(const QString &caption) const;
    QString CopyContact();
    bool OpenContactDialog(QString &contact_nr, const QString &client_nr);
    void FillMenuFromData(QMenu *menu, const TKLTreeMenu &items);

    TKLContactDetailsFilter View;
    TKLClientsStatement m_lastStatement;
    TqvKLTreeContactsPopupmenuCommands FAvailableToolbarCommands;
};

// Registers the contact list as the list of the client dialog's page
// "Kontakte": the client's contacts, searched by the page's text.
void KLInstallClientPageContacts();

} // namespace kl
