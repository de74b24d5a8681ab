#pragma once
// The pickers of a project, a task, a task template, an invoice and a catalog
// item (a "Leistungsvorlage" in the user texts). Each follows the entity-picker
// protocol of TKLCustomPicker: Enter or F3 searches (see
// kl_projectpickerqueries.h), one hit is taken, otherwise the kind's picker
// dialog opens through its opener in kl_pickerregistry.h.
//
// The project picker also carries a client and a user filter, display options,
// and the names of the project it shows, which other code reads back.

#include "kl_pickerregistry.h"
#include "kl_projectpickerqueries.h"
#include "kl_searchpicker.h"

namespace kl {

// ---- project --------------------------------------------------------------

class TKLPickProject : public TKLCustomPicker {
public:
    explicit TKLPickProject(QWidget *parent = nullptr);

    // The project: the key writer of the protocol.
    QString project_nr() const { return Key(); }
    void setProject_nr(const QString &value) { SetKey(value); }
    // A new non-empty client clears the chosen project (OnSelectionChanged
    // fires when one was chosen); an empty client keeps it.
    QString client_nr() const { return m_client_nr; }
    void setClient_nr(const QString &value);
    // A new user refreshes the shown project.
    QString user_nr() const { return m_user_nr; }
    void setUser_nr(const QString &value);

    // The names of the project last shown.
    QString parent_project_nr() const { return m_names.parent_project_nr; }
    QString clientname() const { return m_names.clientname; }
    QString projectname() const { return m_names.projectname; }
    QString parent_projectname() const { return m_names.parent_projectname; }
    QString projectnumber() const { return m_names.projectnumber; }
    // "Umbau » [P-10.2] Planung": parent and number as the options ask.
    QString projectnameonly() const;

    // Default: client name, parent project, project number, filter by client.
    TKLPickerProjectDisplayOptions DisplayOptions() const { return m_displayOptions; }
    void SetDisplayOptions(TKLPickerProjectDisplayOptions options);

    QString GetDisplayText(const QString &key) override;

protected:
    TKLPickerKindTexts KindTexts() const override;
    TKLPickerSearch BuildSearch(const QString &searchText) override;
    bool OpenSelectionDialog(const QString &searchText, QString &key) override;
    void TakeDialogChoice(const QString &key) override;
    std::optional<TKLPickerDropKind> DropKind() const override { return klpdkProject; }

private:
    QString m_client_nr;
    QString m_user_nr;
    TKLProjectPickerNames m_names;
    TKLPickerProjectDisplayOptions m_displayOptions;
    // The client and user of the last dialog choice, written before the project.
    QString m_chosenClient_nr;
    QString m_chosenUser_nr;
};

// ---- task and task template -------------------------------------------------

enum TKLPickerTodoDisplayOption : quint8 { dotdNone };
KL_DECLARE_ENUM_COUNT(TKLPickerTodoDisplayOption, dotdNone)
using TKLPickerTodoDisplayOptions = TEnumSet<TKLPickerTodoDisplayOption>;

// What the task and the task-template picker share: the filters they hand to
// their dialogs.
class TKLPickTodoBase : public TKLCustomPicker {
public:
    QString todo_nr() const { return Key(); }
    void setTodo_nr(const QString &value) { SetKey(value); }
    QString project_nr() const { return m_project_nr; }
    void setProject_nr(const QString &value) { m_project_nr = value; }
    QString user_nr() const { return m_user_nr; }
    void setUser_nr(const QString &value) { m_user_nr = value; }
    QString FilterTodoCategory_Nr() const { return m_filterTodoCategory_Nr; }
    void setFilterTodoCategory_Nr(const QString &value) { m_filterTodoCategory_Nr = value; }
    TKLPickerTodoDisplayOptions DisplayOptions() const { return m_displayOptions; }
    void SetDisplayOptions(TKLPickerTodoDisplayOptions options) { m_displayOptions = options; }

protected:
    explicit TKLPickTodoBase(QWidget *parent);
    TKLPickerKindTexts todoTexts(const QString &selectHint) const;
    // Opens the task or template dialog with the key, the search text and the
    // filters (its texts stay empty); true with the chosen key.
    template <typename Args>
    bool openTodoDialog(bool (*opener)(Args &), const QString &searchText, QString &key);

private:
    QString m_project_nr;
    QString m_user_nr;
    QString m_filterTodoCategory_Nr;
    TKLPickerTodoDisplayOptions m_displayOptions{dotdNone};
};

// An open task that is no template.
class TKLPickTodo : public TKLPickTodoBase {
public:
    explicit TKLPickTodo(QWidget *parent = nullptr);
    QString GetDisplayText(const QString &key) override;

protected:
    TKLPickerKindTexts KindTexts() const override;
    TKLPickerSearch BuildSearch(const QString &searchText) override;
    bool OpenSelectionDialog(const QString &searchText, QString &key) override;
};

// A task template. Its search fires no OnBeforeSelectionDialog, and leaving
// the field neither searches nor refreshes the text.
class TKLPickTodoTemplate : public TKLPickTodoBase {
public:
    explicit TKLPickTodoTemplate(QWidget *parent = nullptr);
    QString GetDisplayText(const QString &key) override;
    void DoExit() override;

protected:
    TKLPickerKindTexts KindTexts() const override;
    TKLPickerSearch BuildSearch(const QString &searchText) override;
    bool OpenSelectionDialog(const QString &searchText, QString &key) override;
    bool FiresBeforeSelectionDialog() const override { return false; }
};

// ---- invoice ----------------------------------------------------------------

class TKLPickInvoice : public TKLCustomPicker {
public:
    explicit TKLPickInvoice(QWidget *parent = nullptr);

    QString invoice_nr() const { return Key(); }
    void setInvoice_nr(const QString &value) { SetKey(value); }
    // Default: only open invoices. Handed to the dialog.
    TKLPickerInvoiceDisplayOptions DisplayOptions() const { return m_displayOptions; }
    void SetDisplayOptions(TKLPickerInvoiceDisplayOptions options) { m_displayOptions = options; }

    QString GetDisplayText(const QString &key) override;

protected:
    TKLPickerKindTexts KindTexts() const override;
    TKLPickerSearch BuildSearch(const QString &searchText) override;
    bool OpenSelectionDialog(const QString &searchText, QString &key) override;

private:
    TKLPickerInvoiceDisplayOptions m_displayOptions{doivShowOnlyOpenInvoices};
};

// The options as the invoice dialog takes them (bit value 2: templates only).
int KLInvoicePickerDialogOptions(TKLPickerInvoiceDisplayOptions options);

// ---- catalog item -----------------------------------------------------------

enum TKLPickerCatalogItemDisplayOption : quint8 { kldociShowClientname };
KL_DECLARE_ENUM_COUNT(TKLPickerCatalogItemDisplayOption, kldociShowClientname)
using TKLPickerCatalogItemDisplayOptions = TEnumSet<TKLPickerCatalogItemDisplayOption>;

// An active catalog item. Its search fires no OnBeforeSelectionDialog.
class TKLPickCatalogItem : public TKLCustomPicker {
public:
    explicit TKLPickCatalogItem(QWidget *parent = nullptr);

    QString Catalogitem_nr() const { return Key(); }
    void setCatalogitem_nr(const QString &value) { SetKey(value); }
    TKLPickerCatalogItemDisplayOptions DisplayOptions() const { return m_displayOptions; }
    void SetDisplayOptions(TKLPickerCatalogItemDisplayOptions options) { m_displayOptions = options; }

    QString GetDisplayText(const QString &key) override;

protected:
    TKLPickerKindTexts KindTexts() const override;
    TKLPickerSearch BuildSearch(const QString &searchText) override;
    bool OpenSelectionDialog(const QString &searchText, QString &key) override;
    bool FiresBeforeSelectionDialog() const override { return false; }

private:
    TKLPickerCatalogItemDisplayOptions m_displayOptions{kldociShowClientname};
};

} // namespace kl
