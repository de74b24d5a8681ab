/*
 * Plugs projects, tasks, task templates, invoices and catalog items into the picker protocol of
 * TKLCustomPicker by supplying the captions, the shown text for a key, the search query and the
 * selection dialog. The dialog overrides copy the current key and search settings into an argument
 * struct, call the registry's opener and write the key back only when the opener answers true. The
 * project picker keeps more state: showing a project also takes over that project's client, which
 * later searches and dialogs then receive as their filter.
 */
#include "kl_pickproject.h"

#include "guidkeys.h"
#include "kl_pickericons.h"

namespace kl {

// ---- project --------------------------------------------------------------

TKLPickProject::TKLPickProject(QWidget *parent)
    : TKLCustomPicker(parent),
      m_displayOptions{dopShowClientname, dopShowParentProjectname, dopShowProjectnumber, dopFilterByClient}
{
    InitializeKind(kpiProject);
}

TKLPickerKindTexts TKLPickProject::KindTexts() const
{
    if (m_displayOptions.contains(dopMainprojectsOnly))
        return {QStringLiteral("Projekt auswählen"), QStringLiteral("< kein Projekt gewählt >"),
                QStringLiteral("Filter auf Hauptprojekt"),
                QStringLiteral("Bitte wählen Sie ein Hauptprojekt nach dem Sie filtern möchten.")};
    return {QStringLiteral("Projekt auswählen"), QStringLiteral("< kein Projekt gewählt >"),
            QStringLiteral("Filter auf Projekt"),
            QStringLiteral("Bitte wählen Sie ein Projekt nach dem Sie filtern möchten.")};
}

void TKLPickProject::SetDisplayOptions(TKLPickerProjectDisplayOptions options)
{
    // Both sets are compared before the next line overwrites the old one; afterwards the two would
    // be equal and a change could not be seen.
    const bool mainChanged = options.contains(dopMainprojectsOnly) != m_displayOptions.contains(dopMainprojectsOnly);
    m_displayOptions = options;
    SetDropTakesMainProject(options.contains(dopMainprojectsOnly));
    // The filter captions follow the main-projects-only option.
    if (mainChanged && TitleUseAsFilter())
        SetTitleUseAsFilter(true);
    update();
}

void TKLPickProject::setClient_nr(const QString &value)
{
    // The client of a shown project is already in m_client_nr, put there by GetDisplayText, so
    // setting that same client again keeps the project.
    if (value == m_client_nr)
        return;
    m_client_nr = value;
    if (!value.isEmpty())
        setProject_nr(QString());
}

void TKLPickProject::setUser_nr(const QString &value)
{
    if (value == m_user_nr)
        return;
    m_user_nr = value;
    ShowText(GetDisplayText(Key()));
}

QString TKLPickProject::projectnameonly() const
{
    return KLProjectPickerNameOnly(m_names, m_displayOptions);
}

// Has side effects: it replaces m_names, which the name getters read, and for a found project also
// m_client_nr. Without a key, or with one that names no project, the names are emptied but the
// client filter stays as it was. OpenSelectionDialog calls it merely to compare texts and so
// causes a fresh read too.
QString TKLPickProject::GetDisplayText(const QString &key)
{
    TKLProjectPickerNames names;
    switch (KLReadProjectPickerNames(key, names)) {
    case TKLPickerLookup::NoKey:
        m_names = {};
        return QString();
    case TKLPickerLookup::Missing:
        m_names = {};
        return QStringLiteral("< ungültiges Projekt >");
    case TKLPickerLookup::Found:
        break;
    }
    m_names = names;
    // Written straight to the field: setClient_nr would answer a different client by clearing the
    // project that is being shown.
    m_client_nr = names.client_nr;
    return KLProjectPickerCaption(key, names, m_displayOptions);
}

TKLPickerSearch TKLPickProject::BuildSearch(const QString &searchText)
{
    return KLProjectPickerSearch(searchText, {FilterSQL(), m_user_nr, m_client_nr, m_displayOptions});
}

bool TKLPickProject::OpenSelectionDialog(const QString &searchText, QString &key)
{
    TKLProjectPickerArgs args;
    args.owner = DialogOwner();
    args.project_nr = key;
    args.user_nr = m_user_nr;
    args.client_nr = m_client_nr;
    args.text = TitletextAsText();
    args.title = Title();
    args.filterSQL = FilterSQL();
    args.displayOptions = m_displayOptions;
    // The shown project's own text is no search.
    if (!searchText.isEmpty() && searchText != KLRemoveSearchForbiddenChars(GetDisplayText(Key())))
        args.searchText = searchText;
    if (!ShowProjectPicker(args))
        return false;
    key = args.project_nr;
    // The signature hands back only the key, so client and user wait in these fields until
    // TakeDialogChoice applies them; a cancelled dialog leaves them untouched.
    m_chosenClient_nr = args.client_nr;
    m_chosenUser_nr = args.user_nr;
    return true;
}

void TKLPickProject::TakeDialogChoice(const QString &key)
{
    // The project comes last because setClient_nr clears it when the client changes to another
    // non-empty one. Set first, a project chosen under a new client would be lost at once.
    setClient_nr(m_chosenClient_nr);
    setUser_nr(m_chosenUser_nr);
    setProject_nr(key);
}

// ---- task and task template -------------------------------------------------

TKLPickTodoBase::TKLPickTodoBase(QWidget *parent) : TKLCustomPicker(parent) {}

// One body serves both dialogs: Args is deduced from the opener passed in, so each argument struct
// must have the six members filled here. When the opener answers false, key keeps the caller's
// value.
template <typename Args>
bool TKLPickTodoBase::openTodoDialog(bool (*opener)(Args &), const QString &searchText, QString &key)
{
    Args args;
    args.owner = DialogOwner();
    args.todo_nr = key;
    args.searchText = searchText;
    args.todocategory_nr = m_filterTodoCategory_Nr;
    args.user_nr = m_user_nr;
    args.project_nr = m_project_nr;
    if (!opener(args))
        return false;
    key = args.todo_nr;
    return true;
}

TKLPickerKindTexts TKLPickTodoBase::todoTexts(const QString &selectHint) const
{
    return {selectHint, QStringLiteral("< keine Aufgabe gewählt >"), QStringLiteral("Filter auf Aufgabe"),
            QStringLiteral("Bitte wählen Sie eine Aufgabe nach der Sie filtern möchten.")};
}

TKLPickTodo::TKLPickTodo(QWidget *parent) : TKLPickTodoBase(parent)
{
    InitializeKind(kpiTask);
}

TKLPickerKindTexts TKLPickTodo::KindTexts() const
{
    return todoTexts(QStringLiteral("Aufgabe auswählen"));
}

QString TKLPickTodo::GetDisplayText(const QString &key)
{
    return KLTodoPickerDisplayText(key);
}

TKLPickerSearch TKLPickTodo::BuildSearch(const QString &searchText)
{
    // Only FilterSQL is passed to the typed search; the project, user and category filters of the
    // base class go to the dialog alone.
    return KLTodoPickerSearch(searchText, FilterSQL());
}

bool TKLPickTodo::OpenSelectionDialog(const QString &searchText, QString &key)
{
    return openTodoDialog(&ShowTodoPicker, searchText, key);
}

TKLPickTodoTemplate::TKLPickTodoTemplate(QWidget *parent) : TKLPickTodoBase(parent)
{
    InitializeKind(kpiTask);
}

TKLPickerKindTexts TKLPickTodoTemplate::KindTexts() const
{
    return todoTexts(QStringLiteral("Aufgabenvorlage auswählen"));
}

QString TKLPickTodoTemplate::GetDisplayText(const QString &key)
{
    return KLTodoTemplatePickerDisplayText(key);
}

// The call names TKLCustomSearchPicker, so whatever TKLCustomPicker does on leaving the field is
// bypassed. Calling the direct base instead would bring the search and the refreshed text back.
void TKLPickTodoTemplate::DoExit()
{
    // Only the placeholder: no search and no refreshed text.
    TKLCustomSearchPicker::DoExit();
}

TKLPickerSearch TKLPickTodoTemplate::BuildSearch(const QString &searchText)
{
    return KLTodoTemplatePickerSearch(searchText, FilterSQL());
}

bool TKLPickTodoTemplate::OpenSelectionDialog(const QString &searchText, QString &key)
{
    return openTodoDialog(&ShowTodoTemplatePicker, searchText, key);
}

// ---- invoice ----------------------------------------------------------------

int KLInvoicePickerDialogOptions(TKLPickerInvoiceDisplayOptions options)
{
    // Builds a bit mask: open invoices only gives 1, templates only gives 2, both together give 3
    // and an empty set gives 0.
    return (options.contains(doivShowOnlyOpenInvoices) ? 1 : 0) | (options.contains(doivShowOnlyTemplates) ? 2 : 0);
}

TKLPickInvoice::TKLPickInvoice(QWidget *parent) : TKLCustomPicker(parent)
{
    InitializeKind(kpiInvoice);
}

TKLPickerKindTexts TKLPickInvoice::KindTexts() const
{
    return {QStringLiteral("Rechnung auswählen"), QStringLiteral("< Keine Rechnung gewählt >"),
            QStringLiteral("Filter auf Rechnung"), QStringLiteral("Bitte wählen Sie eine Rechnung.")};
}

QString TKLPickInvoice::GetDisplayText(const QString &key)
{
    return KLInvoicePickerDisplayText(key, TitleUseAsFilter());
}

TKLPickerSearch TKLPickInvoice::BuildSearch(const QString &searchText)
{
    return KLInvoicePickerSearch(searchText, FilterSQL());
}

bool TKLPickInvoice::OpenSelectionDialog(const QString &searchText, QString &key)
{
    TKLInvoicePickerArgs args;
    args.owner = DialogOwner();
    args.invoice_nr = key;
    args.options = KLInvoicePickerDialogOptions(m_displayOptions);
    args.text = TitletextAsText();
    args.title = Title();
    args.searchText = searchText;
    if (!ShowInvoicePicker(args))
        return false;
    key = args.invoice_nr;
    return true;
}

// ---- catalog item -----------------------------------------------------------

TKLPickCatalogItem::TKLPickCatalogItem(QWidget *parent) : TKLCustomPicker(parent)
{
    InitializeKind(kpiCatalogItem);
}

TKLPickerKindTexts TKLPickCatalogItem::KindTexts() const
{
    return {QStringLiteral("Leistungsvorlage auswählen"), QStringLiteral("< keine Leistungsvorlage gewählt >"),
            QStringLiteral("Filter auf Leistungsvorlage"),
            QStringLiteral("Bitte wählen Sie eine Leistungsvorlage nach der Sie filtern möchten.")};
}

QString TKLPickCatalogItem::GetDisplayText(const QString &key)
{
    return KLCatalogItemPickerDisplayText(key, TitleUseAsFilter());
}

TKLPickerSearch TKLPickCatalogItem::BuildSearch(const QString &searchText)
{
    return KLCatalogItemPickerSearch(searchText, FilterSQL());
}

bool TKLPickCatalogItem::OpenSelectionDialog(const QString &searchText, QString &key)
{
    TKLCatalogItemsSelectArgs args;
    args.owner = DialogOwner();
    args.catalogitem_nr = key;
    args.searchText = searchText;
    // The protocol takes back a single key, so the dialog is held to one selected item.
    args.multiSelect = false;
    if (!ShowCatalogItemsSelect(args))
        return false;
    key = args.catalogitem_nr;
    return true;
}

} // namespace kl
