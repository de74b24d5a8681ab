/*
 * Answers the widget-free questions of the picker dialogs as plain functions of their arguments,
 * with no state kept between calls. KLPickerDialogTexts is the one table of captions, and the
 * settings section and the count line are derived from it by kind. The remaining functions take
 * options, keys and rights the dialogs have already looked up and return what to filter by, show
 * or enable.
 */
#include "kl_pickerdialogrules.h"

#include "guidkeys.h"
#include "guidtext.h"

#ifndef KL_DESKTOP_PROGRAM_NAME
// Used only when the build does not define the name. It is compared with the whole file name of
// the running program, so a build whose program file has an extension must include it.
#define KL_DESKTOP_PROGRAM_NAME "kl-viewhost"
#endif

namespace kl {

TKLPickerDialogTexts KLPickerDialogTexts(TKLPickerDialogKind kind)
{
    // The initialisers are positional and follow the field order of TKLPickerDialogTexts. All
    // fields are strings, so two swapped entries would still compile. An empty string in the
    // newCaption place means the dialog gets no "Neu" button at all.
    switch (kind) {
    case klpdWorkgroup:
        return {QStringLiteral("FrmQVKLPickerWorkgroup"), QStringLiteral("Arbeitsgruppe wählen"),
                QStringLiteral("Bitte wählen Sie eine Arbeitsgruppe aus."), QStringLiteral("&Name"),
                QStringLiteral("Suche nach Name"), QStringLiteral("Gefundene Arbeitsgruppen: %1"),
                QStringLiteral("selector_workgroup.htm"), QString(), QString()};
    case klpdContact:
        return {QStringLiteral("FrmQVKLPickerContact"), QStringLiteral("Kontakt wählen"),
                QStringLiteral("Bitte wählen Sie einen Kontakt eines Kunden aus."), QStringLiteral("Vor&name/Nachname"),
                QStringLiteral("Suchen"), QStringLiteral("Gefundene Kontakte: %1"),
                QStringLiteral("selector_contacts.htm"), QStringLiteral("Neu"), QStringLiteral("Neuen Kontakt anlegen")};
    case klpdTodo:
        return {QStringLiteral("FrmQVKLPickerTodo"), QStringLiteral("Aufgabe wählen"),
                QStringLiteral("Bitte wählen Sie eine Aufgabe aus."), QStringLiteral("&Betreff"),
                QStringLiteral("Suche nach Nr./Betreff/Text"), QStringLiteral("Gefundene Aufgaben: %1"),
                QStringLiteral("selector_todo.htm"), QStringLiteral("&Neu"), QStringLiteral("Neue Aufgabe anlegen")};
    case klpdProject:
        return {QStringLiteral("FrmQVKLPickerProject"), QStringLiteral("Projekt wählen"),
                QStringLiteral("Bitte wählen Sie ein Projekt aus."), QStringLiteral("Projekt&name / Nr."),
                QStringLiteral("Suchen"), QStringLiteral("Gefundene Projekte: %1"),
                QStringLiteral("selector_project.htm"), QStringLiteral("Neu"), QStringLiteral("Neues Projekt anlegen")};
    case klpdTodoTemplate:
        // no count line and no "Neu"
        return {QStringLiteral("FrmQVKLPickerTodoTemplate"), QStringLiteral("Aufgabenvorlage wählen"),
                QStringLiteral("Bitte wählen Sie eine Aufgabenvorlage aus."), QStringLiteral("&Betreff"),
                QStringLiteral("Suche nach Betreff/Text/Aufgabenpaket"), QString(),
                QStringLiteral("selector_todotemplates.htm"), QString(), QString()};
    case klpdTextphrase:
        return {QStringLiteral("FrmQVKLPickerTextphrase"), QStringLiteral("Textbaustein wählen"),
                QStringLiteral("Bitte wählen Sie einen Textbaustein aus."), QStringLiteral("&Text"),
                QStringLiteral("Suche nach Text"), QStringLiteral("Gefundene Textbausteine: %1"),
                QStringLiteral("selector_textphrase.htm"), QStringLiteral("Neu"),
                QStringLiteral("Neuen Textbaustein anlegen")};
    case klpdClient:
        return {QStringLiteral("FrmQVKLPickerClient"), QStringLiteral("Kunde wählen"),
                QStringLiteral("Bitte wählen Sie einen Kunden aus."), QStringLiteral("&Kundenname / Nr. / Ref. Nr."),
                QStringLiteral("Suchen"), QStringLiteral("Gefundene Kunden: %1"), QStringLiteral("selector_client.htm"),
                QStringLiteral("&Neu"), QStringLiteral("Neuen Kunden anlegen")};
    case klpdQuoteTemplate:
        // no "Neu"
        return {QStringLiteral("FrmQVKLPickerQuoteTemplate"), QStringLiteral("Angebotsvorlage wählen"),
                QStringLiteral("Bitte wählen Sie eine Angebotsvorlage aus der Sie ein neues Angebot erstellen wollen."),
                QStringLiteral("&Angebotsbetreff"), QStringLiteral("Suchen"),
                QStringLiteral("Gefundene Vorlagen: %1"), QStringLiteral("selector_quotetemplate.htm"), QString(),
                QString()};
    case klpdInvoiceTemplate:
        // no "Neu"
        return {QStringLiteral("FrmQVKLPickerInvoiceTemplate"), QStringLiteral("Rechnungsvorlage wählen"),
                QStringLiteral("Bitte wählen Sie eine Rechnungsvorlage aus der Sie eine neue Rechnung erstellen "
                               "wollen."),
                QStringLiteral("&Rechnungsbetreff"), QStringLiteral("Suchen"),
                QStringLiteral("Gefundene Vorlagen: %1"), QStringLiteral("selector_invoicetemplate.htm"), QString(),
                QString()};
    // Leaves the switch for the return below, which thereby also answers for a value outside the
    // enum. With no default label, a compiler that checks switches can still report a newly added
    // kind.
    case klpdInvoice:
        break;
    }
    return {QStringLiteral("FrmQVKLPickerInvoice"), QStringLiteral("Rechnung wählen"),
            QStringLiteral("Bitte wählen Sie eine Rechnung aus."), QStringLiteral("&Rechnungsbetreff / Rech.Nr. "),
            QStringLiteral("Suchen"), QStringLiteral("Gefundene Rechnungen: %1"), QStringLiteral("selector_invoice.htm"),
            QString(), QString()};
}

QString KLPickerDialogSection(TKLPickerDialogKind kind)
{
    // klpdInvoice gives "dialog_FrmQVKLPickerInvoice". Stored filters are read and written under
    // this name, so changing a formName cuts users off from their saved values.
    return QStringLiteral("dialog_") + KLPickerDialogTexts(kind).formName;
}

QString KLPickerDialogCountText(TKLPickerDialogKind kind, int count)
{
    // klpdContact with 3 gives "Gefundene Kontakte: 3"; klpdTodoTemplate has an empty format, so
    // its text stays empty for any count.
    return KLPickerDialogTexts(kind).countFormat.arg(count);
}

bool KLIsNumericText(const QString &text)
{
    return IsNumericText(text.trimmed());
}

TKLInvoiceSearchFilters KLInvoiceSearchFilters(const QString &searchText)
{
    // Blank text has to be sorted out first, so that it ends in neither filter.
    if (searchText.trimmed().isEmpty())
        return {};
    // At most one of the two filters is filled. " 1024 " becomes the invoice number "1024" without
    // its blanks, while any other text is passed on as typed, blanks included.
    if (KLIsNumericText(searchText))
        return {searchText.trimmed(), QString()};
    return {QString(), searchText};
}

TqvKLTreeFilterTemplate KLInvoicePickerTemplateFilter(int options)
{
    // Tests one bit and ignores the others: options 2 and 3 give templates only, 0 and 1 give no
    // templates.
    return (options & 2) != 0 ? klftOnlytemplates : klftNoTemplates;
}

bool KLContactPickerClientFilterVisible(TKLPickerContactDisplayOptions options, const QString &client_nr,
                                        bool clientsModuleActive)
{
    // The passed client alone is enough to show the filter, but not to enable it: without
    // doctFilterByClient the user sees the client and can't change it.
    return (options.contains(doctFilterByClient) || IsGUIDSet(client_nr)) && clientsModuleActive;
}

bool KLContactPickerClientFilterEnabled(TKLPickerContactDisplayOptions options, bool mayShowClients)
{
    return mayShowClients && options.contains(doctFilterByClient);
}

QString KLDesktopProgramName()
{
    return QStringLiteral(KL_DESKTOP_PROGRAM_NAME);
}

bool KLPickerNewButtonVisible(bool hasRight, const QString &runningProgram)
{
    // Both sides are lowered, so the letter case of neither the build setting nor the program file
    // matters.
    return hasRight && runningProgram.toLower() == KLDesktopProgramName().toLower();
}

bool KLTodoPickerTakesOwner(const QString &ownerClassName)
{
    // Compares the exact class name, letter case included.
    return ownerClassName != QLatin1String("TfrmTimepanel");
}

QString KLContactPickerChosenClient(const QString &contactClient_nr, const QString &passedClient_nr)
{
    return IsGUIDSet(contactClient_nr) ? contactClient_nr : passedClient_nr;
}

} // namespace kl
