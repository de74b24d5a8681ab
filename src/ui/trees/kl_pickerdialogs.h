#pragma once
// The picker dialogs the work-group, contact, task and invoice pickers open
// when a typed search does not give exactly one row: a header band, a search
// field, the kind's extra filters and the kind's data tree (from the factories
// of kl_pickertrees.h), the count line and OK, Cancel, Help (and "Neu" for
// contacts and tasks).
//
// KLRegisterTreePickerDialogs() puts the four openers into their slots of
// kl_pickerregistry.h (desktop start-up). An opener whose tree factory is
// empty opens nothing and answers false. The invoice opener answers false with
// a message while the invoice module is off.
//
// An opener: the dialog is created, Preset with the arguments, Prepare reads
// the tree, it runs modally, and on OK TakeResult writes the choice back.

#include "kl_formplacement.h"
#include "kl_pickerdialogrules.h"
#include "kl_pickerregistry.h"
#include "kl_pickertrees.h"
#include "kl_treevisibility.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QLabel;
class QPushButton;
class QCheckBox;
class QGridLayout;

namespace kl {

class TqvWizardheader;
class TKLSearchEdit;
class TKLPickClient;
class TKLPickProject;
class TqvKLSQLComboBox;
class TqvKLToolbarVisibility;
class TqvKLCustomTree;

// The frame the four dialogs share, and the project dialog of the project
// list (projectpicker.h).
class TFrmQVKLPickerBase : public QDialog {
public:
    TFrmQVKLPickerBase(QWidget *owner, TKLPickerDialogKind kind);
    ~TFrmQVKLPickerBase() override;

    TKLPickerDialogKind Kind() const { return m_kind; }
    // A non-empty title replaces the header's title, a non-empty text its lines.
    void SetHeader(const QString &title, const QString &text);
    // Reads the tree the first time (what showing the dialog does, once).
    void Prepare();
    // The tree, read again keeping its selection (unless NoEvents).
    void Reread();
    // The count line and the OK button after a read or a selection change.
    void UpdateCountAndOk();

    TqvWizardheader *dialogheader = nullptr;
    QWidget *paContainer = nullptr;
    QLabel *lbSearch = nullptr;
    TKLSearchEdit *edSearch = nullptr;
    QWidget *paButtons = nullptr;
    QLabel *lbCount = nullptr;
    QPushButton *btnHelp = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnNew = nullptr;   // contacts and tasks only
    // While set, changes of the filters do not read the tree.
    bool NoEvents = false;

protected:
    bool m_okAndHelpKeys = false;   // the contact and invoice dialogs

protected:
    // The kind's tree (created by the factory in the kind's constructor).
    virtual TqvKLCustomTree *Tree() const = 0;
    // Rows counted for the count line.
    virtual int CountedRows() const;
    // The count line for that many rows (the base: the kind's text).
    virtual QString CountText(int count) const;
    // The help topic of "Hilfe" (the base: the kind's).
    virtual QString HelpPage() const;
    // OK is allowed (a row chosen).
    virtual bool ChoiceMade() const = 0;
    // The filters go to the tree before each read.
    virtual void BeforeRead() = 0;
    // The first read and what comes before it.
    virtual void FirstRead() = 0;
    // The selection changed (the base: count line and OK).
    virtual void SelectionChanged() { UpdateCountAndOk(); }
    virtual void NewClicked() {}
    // Enter in the tree chooses (not in the contact dialog).
    virtual bool EnterInTreeChooses() const { return true; }

    // Places the tree and wires its read and selection events.
    void SetUpTree(TqvKLCustomTree *tree);
    // A labelled row above the tree (the label's buddy is the control).
    QLabel *AddFilterRow(const QString &label, QWidget *control);
    // A control without label above the tree (a toolbar).
    void AddFilterWidget(QWidget *control);
    // The row "&Kunde" with a client picker that offers no "Neu" (its label
    // through `label`); a change of the client runs onChange.
    TKLPickClient *AddClientFilterRow(QLabel **label, std::function<void()> onChange);
    // The visibility bar without label above the tree: its settings key, the
    // kind of its records and the five buttons own, workgroup, all, in charge
    // of project and of workgroup; a click on a button runs onClick.
    TqvKLToolbarVisibility *AddVisibilityBar(const QString &settingsGuid, TqvKLObjectType objectType,
                                             std::function<void()> onClick);
    void ShowNewButton(bool visible);

    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    // Ctrl+Enter clicks OK (when enabled) and F1 Help, where m_okAndHelpKeys is set.
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void okClicked();

    TKLPickerDialogKind m_kind;
    QPointer<TqvKLCustomTree> m_tree;
    QGridLayout *m_filters = nullptr;
    int m_filterRows = 0;
    bool m_prepared = false;
    bool m_placed = false;
};

class TFrmQVKLPickerWorkgroup : public TFrmQVKLPickerBase {
public:
    explicit TFrmQVKLPickerWorkgroup(QWidget *owner);
    void Preset(const TKLWorkgroupPickerArgs &args);
    void TakeResult(TKLWorkgroupPickerArgs &args) const;
    TKLWorkgroupsTreeIntf *tvData() const { return m_tree; }

    QString MyWorkgroup_nr;

protected:
    TqvKLCustomTree *Tree() const override;
    bool ChoiceMade() const override;
    void BeforeRead() override;
    void FirstRead() override;
    void SelectionChanged() override;

private:
    TKLWorkgroupsTreeIntf *m_tree = nullptr;
};

class TFrmQVKLPickerContact : public TFrmQVKLPickerBase {
public:
    explicit TFrmQVKLPickerContact(QWidget *owner);
    void Preset(const TKLContactPickerArgs &args);
    // The contact, and the chosen contact's own client (the client passed in
    // when the contact has none).
    void TakeResult(TKLContactPickerArgs &args) const;
    TKLContactListTreeIntf *tvData() const { return m_tree; }

    TKLPickClient *cbFilterClient = nullptr;
    QLabel *lbFilterClient = nullptr;
    TqvKLToolbarVisibility *tbVisibility = nullptr;
    QString mycontact_nr;
    QString myclient_nr;
    QString myfiltersql;   // kept from the opener
    TKLPickerContactDisplayOptions myDisplayOptions;

protected:
    TqvKLCustomTree *Tree() const override;
    bool ChoiceMade() const override;
    void BeforeRead() override;
    void FirstRead() override;
    void SelectionChanged() override;
    void NewClicked() override;
    bool EnterInTreeChooses() const override { return false; }

private:
    TKLContactListTreeIntf *m_tree = nullptr;
};

class TFrmQVKLPickerTodo : public TFrmQVKLPickerBase {
public:
    explicit TFrmQVKLPickerTodo(QWidget *owner);
    ~TFrmQVKLPickerTodo() override;
    void Preset(const TKLTodoPickerArgs &args);
    void TakeResult(TKLTodoPickerArgs &args) const;
    TKLTodoTreeIntf *tvData() const { return m_tree; }

    TKLPickProject *cbProject = nullptr;
    QLabel *lbProject = nullptr;
    TqvKLSQLComboBox *cbCategory = nullptr;
    TqvKLToolbarVisibility *tbVisibility = nullptr;
    QString mytodo_nr;
    QString MyUser_nr;   // kept from the opener
    QString myproject_nr;

protected:
    TqvKLCustomTree *Tree() const override;
    bool ChoiceMade() const override;
    // The tasks listed (the task list's group and sum rows are no tasks).
    int CountedRows() const override;
    void BeforeRead() override;
    void FirstRead() override;
    void SelectionChanged() override;
    void NewClicked() override;

private:
    TKLTodoTreeIntf *m_tree = nullptr;
};

class TFrmQVKLPickerInvoice : public TFrmQVKLPickerBase {
public:
    explicit TFrmQVKLPickerInvoice(QWidget *owner);
    ~TFrmQVKLPickerInvoice() override;
    void Preset(const TKLInvoicePickerArgs &args);
    void TakeResult(TKLInvoicePickerArgs &args) const;
    TKLInvoicesTreeIntf *tvData() const { return m_tree; }

    TKLPickClient *cbFilterClient = nullptr;
    QCheckBox *chkbxNurOffene = nullptr;

protected:
    TqvKLCustomTree *Tree() const override;
    int CountedRows() const override;
    bool ChoiceMade() const override;
    void BeforeRead() override;
    void FirstRead() override;

private:
    TKLInvoicesTreeIntf *m_tree = nullptr;
};

// ---- what every picker dialog shares

// The button row of a picker dialog: the hidden count on the left, then
// "Hilfe", "Neu" (only with a caption; hidden until the dialog allows it),
// "&Ok" (disabled until something is chosen) and "Abbruch".
struct TKLPickerButtonBar {
    QWidget *bar = nullptr;
    QLabel *lbCount = nullptr;
    QPushButton *btnHelp = nullptr;
    QPushButton *btnNew = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
TKLPickerButtonBar KLCreatePickerButtonBar(QWidget *parent, const QString &newCaption, const QString &newHint);

// The dialog's owner: the given form, else the active one; the form that holds it.
QWidget *KLPickerOwnerForm(QWidget *owner);
// The invoice module is on; else the information "Die Rechnungsverwaltung ist
// auf dieser Konfiguration nicht aktiv." ("Rechtesystem") and false. The
// pickers of invoices and of invoice and quote templates ask it first.
bool KLPickerInvoiceModuleActive(QWidget *owner);
// Return and the keypad's Enter.
bool KLPickerIsEnterKey(const QKeyEvent *key);
// The file name of the running program (the "Neu" buttons show only in the desktop program).
QString KLPickerRunningProgram();

// Presets the dialog with the arguments, places it, reads its tree, runs it
// modally and takes the choice on OK (what every opener does).
template <typename Dialog, typename Args>
bool KLRunPickerDialog(QWidget *owner, Args &args)
{
    Dialog dialog(owner);
    dialog.Preset(args);
    PlaceFormOnOwner(static_cast<QWidget *>(&dialog));
    dialog.Prepare();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.TakeResult(args);
    return true;
}

// ---- the openers (what the slots hold)
bool KLShowWorkgroupPickerDialog(TKLWorkgroupPickerArgs &args);
bool KLShowContactPickerDialog(TKLContactPickerArgs &args);
bool KLShowTodoPickerDialog(TKLTodoPickerArgs &args);
bool KLShowInvoicePickerDialog(TKLInvoicePickerArgs &args);

// Fills the slots ShowWorkgroupPicker, ShowContactPicker, ShowTodoPicker and
// ShowInvoicePicker with the openers above.
void KLRegisterTreePickerDialogs();

} // namespace kl
