// Every view and dialog of kl-viewhost, one line each. A new entity view adds
// its line here: registry.addView("name", "Beschreibung", &CreateItsView);
#include "viewhost_listreport.h"
#include "viewhost_telephony.h"
#include "viewhost_calllog.h"
#include "viewhost_reporting.h"
#include "viewhost_documents.h"
#include "viewhost_notes.h"
#include "viewhost_historylist.h"
#include "viewhost_historyedit.h"
#include "viewhost_catalog.h"
#include "viewhost_absences.h"
#include "viewhost_vacationrequests.h"
#include "viewhost_charts.h"
#include "viewhost_times.h"
#include "viewhost_colorpalette.h"
#include "viewhost_contactdetails.h"
#include "viewhost_configdialogs.h"
#include "viewhost_dbconnection.h"
#include "viewhost_dbdialogs.h"
#include "viewhost_demousers.h"
#include "viewhost_dialogs.h"
#include "viewhost_exportoptions.h"
#include "viewhost_pickerdialogs.h"
#include "viewhost_pickercombos.h"
#include "viewhost_pickers_base.h"
#include "viewhost_pickers_persons.h"
#include "viewhost_pickers_projects.h"
#include "viewhost_quickentry.h"
#include "viewhost_progress.h"
#include "viewhost_projectprogress.h"
#include "viewhost_printdialog.h"
#include "viewhost_punchclock.h"
#include "viewhost_registry.h"
#include "viewhost_emailreport.h"
#include "viewhost_reportoptions.h"
#include "viewhost_reminder.h"
#include "viewhost_invoicereport.h"
#include "viewhost_reportpreview.h"
#include "viewhost_reportdesigner.h"
#include "viewhost_richtextpreview.h"
#include "viewhost_richviewedit.h"
#include "viewhost_runningentry.h"
#include "viewhost_sites.h"
#include "viewhost_sqlconsole.h"
#include "viewhost_worktimestamppairs.h"
#include "viewhost_wttotaldialog.h"
#include "viewhost_ruledialogs.h"
#include "viewhost_worktimetotals.h"
#include "viewhost_wtdaymodel.h"
#include "viewhost_workmodels.h"
#include "viewhost_rulelists.h"
#include "viewhost_workplaces.h"
#include "viewhost_departments.h"
#include "viewhost_usergroups.h"
#include "viewhost_workgroups.h"
#include "viewhost_syncclients.h"
#include "viewhost_projectassign.h"
#include "viewhost_userprojects.h"
#include "projectsassigntree.h"
#include "viewhost_wtdialogs.h"
#include "viewhost_useredit.h"
#include "viewhost_attendance.h"
#include "viewhost_workgroupedit.h"
#include "viewhost_absencetypes.h"
#include "viewhost_wtconfigwindow.h"
#include "viewhost_stampcards.h"
#include "viewhost_holidaycalendars.h"
#include "viewhost_users.h"
#include "viewhost_projects.h"
#include "viewhost_tasks.h"
#include "viewhost_clients.h"
#include "viewhost_contacts.h"
#include "viewhost_invoices.h"
#include "viewhost_projectitems.h"
#include "viewhost_projecteditdialog.h"
#include "viewhost_taskedit.h"
#include "viewhost_projectitemdialog.h"
#include "viewhost_invoiceitems.h"
#include "viewhost_invoiceitemlist.h"
#include "viewhost_catalogitem.h"
#include "viewhost_overview.h"
#include "viewhost_invoiceedit.h"
#include "viewhost_quote.h"
#include "viewhost_clientedit.h"
#include "viewhost_contactnote.h"
#include "viewhost_documentedit.h"
#include "viewhost_invoicereminder.h"
#include "viewhost_pricetable.h"
#include "viewhost_projectpicker.h"
#include "viewhost_quotes.h"
#include "viewhost_invoicetemplatepicker.h"
#include "viewhost_userpicker.h"
#include "viewhost_overtime.h"
#include "viewhost_vacationaccounts.h"
#include "viewhost_employments.h"
#include "viewhost_absenceplan.h"
#include "viewhost_mailimport.h"
#include "viewhost_taskimport.h"
#include "viewhost_clientimport.h"
#include "viewhost_taskprint.h"
#include "viewhost_textphrases.h"

namespace kl::viewhost {

void RegisterViewhostEntries(TViewhostRegistry &registry)
{
    registry.addView(QStringLiteral("demo-users"), QStringLiteral("Mitarbeiter (SQL, alle Symbolleisten)"), &CreateDemoUsersView);
    registry.addView(QStringLiteral("worktimestamp-pairs"), QStringLiteral("Arbeitszeitstempel als Paare eines Mitarbeiters (--key), nach Tag"), &CreateWorktimestampPairsView);
    registry.addView(QStringLiteral("worktimetotals"), QStringLiteral("Tagessummen eines Mitarbeiters (--key) für einen Monat (--month), nach Monatsabschluss"), &CreateWorktimetotalsView);
    registry.addView(QStringLiteral("overtimerules"), QStringLiteral("Überstundenregelungen mit Verwendungsmarken"), &CreateOvertimeRulesView);
    registry.addView(QStringLiteral("breaktimerules"), QStringLiteral("Pausenregelungen mit Verwendungsmarken"), &CreateBreaktimeRulesView);
    registry.addView(QStringLiteral("companysites"), QStringLiteral("Standorte mit Zeitraum und Feiertagskalender"), &CreateCompanysitesView);
    registry.addView(QStringLiteral("departments"), QStringLiteral("Abteilungen nach Standort mit ihren Mitarbeitern"), &CreateDepartmentsView);
    registry.addView(QStringLiteral("usergroups"), QStringLiteral("Rechtegruppen mit ihren Rechten nach Kategorie"), &CreateUsergroupsView);
    registry.addView(QStringLiteral("workgroups"), QStringLiteral("Arbeitsgruppen mit ihren Mitarbeitern"), &CreateWorkgroupsView);
    registry.addView(QStringLiteral("workgroups-projects"), QStringLiteral("Arbeitsgruppen mit ihren Projekten"), &CreateWorkgroupProjectsView);
    registry.addView(QStringLiteral("workgroups-projecttypes"), QStringLiteral("Arbeitsgruppen mit ihren Projekttypen"), &CreateWorkgroupProjecttypesView);
    registry.addView(QStringLiteral("project-workgroups"), QStringLiteral("Arbeitsgruppen zum Ankreuzen für das Projekt (--key)"), &CreateProjectWorkgroupsView);
    registry.addView(QStringLiteral("sync-clients"), QStringLiteral("Synchronisationskonten mit ihren letzten Läufen (--key: ein Mitarbeiter)"), &CreateSyncClientsView);
    registry.addView(QStringLiteral("user-projects"), QStringLiteral("Mitarbeiter eines Projekts (--key) mit Schätzung und Fortschritt"), &CreateUserProjectsView);
    registry.addView(QStringLiteral("project-assign"), QStringLiteral("Projekte zum Ankreuzen, dem Mitarbeiter (--key) zugeordnet"), &CreateProjectAssignView);
    registry.addView(QStringLiteral("absencetypes"), QStringLiteral("Abwesenheitsarten nach Kategorie, mit Farben"), &CreateAbsencetypesView);
    registry.addView(QStringLiteral("stampcards"), QStringLiteral("Stempelkarten, in den Zellen bearbeitet, mit Import"), &CreateStampcardsView);
    registry.addView(QStringLiteral("users"), QStringLiteral("Mitarbeiter nach Arbeitsgruppe, mit Administratormenü"), &CreateUsersView);
    // the overviews of recorded times of the employee dialog's "Reports" (--key: the employee, --month)
    registry.addView(QStringLiteral("attendance-overview"), QStringLiteral("Übersicht Kommt/Geht und Monatsübersicht eines Mitarbeiters (--key, --month)"), &CreateAttendanceOverviewView);
    registry.addView(QStringLiteral("holidaycalendars"), QStringLiteral("Feiertagskalender mit den Feiertagen des Jahres zum Ankreuzen"), &CreateHolidayCalendarsView);
    registry.addView(QStringLiteral("textphrases"), QStringLiteral("Textbausteine aller Gruppen, in den Zellen bearbeitet (--key wählt einen)"), &CreateTextphrasesView);
    registry.addDialog(QStringLiteral("textphrase-picker"), QStringLiteral("Textbausteinauswahl über alle Gruppen, mit \"Neu\""), &OpenTextphrasePickerDialog);
    registry.addDialog(QStringLiteral("user-picker"), QStringLiteral("Mitarbeiterauswahl mit Mehrfachauswahl (--key vorgewählt)"), &OpenUserPickerDialog);
    registry.addDialog(QStringLiteral("network-users"), QStringLiteral("Netzwerkbenutzer eines Demo-Verzeichnisses zum Ankreuzen"), &OpenNetworkUsersDialog);
    registry.addDialog(QStringLiteral("taskdialog"), QStringLiteral("Aufgabendialog mit Kontrollkästchen und Fußzeile"), &OpenTaskDialog);
    registry.addDialog(QStringLiteral("taskdialog-commandlinks"), QStringLiteral("Aufgabendialog mit Befehlsverknüpfungen"), &OpenCommandLinksDialog);
    registry.addDialog(QStringLiteral("taskdialog-input"), QStringLiteral("Aufgabendialog mit Eingabefeld"), &OpenInputTaskDialog);
    registry.addDialog(QStringLiteral("messagebox"), QStringLiteral("Meldung des Notifiers"), &OpenMessageBox);
    registry.addDialog(QStringLiteral("question"), QStringLiteral("Ja/Nein-Frage des Notifiers"), &OpenQuestion);
    registry.addDialog(QStringLiteral("input-text"), QStringLiteral("Texteingabe"), &OpenInputText);
    registry.addDialog(QStringLiteral("input-password"), QStringLiteral("Passworteingabe"), &OpenInputPassword);
    registry.addDialog(QStringLiteral("input-number"), QStringLiteral("Zahleneingabe"), &OpenInputNumber);
    registry.addDialog(QStringLiteral("input-currency"), QStringLiteral("Betragseingabe"), &OpenInputCurrency);
    registry.addDialog(QStringLiteral("input-memo"), QStringLiteral("Mehrzeilige Eingabe mit Sortieren"), &OpenInputMemo);
    registry.addDialog(QStringLiteral("text"), QStringLiteral("Textanzeige"), &OpenTextDialog);
    registry.addDialog(QStringLiteral("hint"), QStringLiteral("Hinweisnotiz"), &OpenHintWindow);
    registry.addDialog(QStringLiteral("desktopalert"), QStringLiteral("Desktop-Benachrichtigung"), &OpenDesktopAlert);
    // search field and employee picker
    registry.addDialog(QStringLiteral("picker-user"), QStringLiteral("Suchfeld und Mitarbeiterauswahl"), &OpenPickerUserForm);
    // Person pickers: client, contact, work group.
    registry.addView(QStringLiteral("picker-client"), QStringLiteral("Kundenauswahlfeld"), &CreateClientPickerView);
    registry.addView(QStringLiteral("picker-contact"), QStringLiteral("Kontaktauswahlfeld"), &CreateContactPickerView);
    registry.addView(QStringLiteral("picker-workgroup"), QStringLiteral("Arbeitsgruppenauswahlfeld"), &CreateWorkgroupPickerView);
    // pickers of projects, tasks, task templates, invoices and catalog items
    registry.addDialog(QStringLiteral("picker-project"), QStringLiteral("Projektauswahlfeld"), &OpenPickerProjectForm);
    registry.addDialog(QStringLiteral("picker-todo"), QStringLiteral("Aufgabenauswahlfeld"), &OpenPickerTodoForm);
    registry.addDialog(QStringLiteral("picker-todotemplate"), QStringLiteral("Auswahlfeld für Aufgabenvorlagen"), &OpenPickerTodoTemplateForm);
    registry.addDialog(QStringLiteral("picker-invoice"), QStringLiteral("Rechnungsauswahlfeld"), &OpenPickerInvoiceForm);
    // the catalog manager with its list print, and the catalog item picker
    registry.addView(QStringLiteral("catalog"), QStringLiteral("Leistungsvorlagen (Katalogverwaltung, Druck als PDF)"), &CreateCatalogView);
    registry.addDialog(QStringLiteral("catalog-select"), QStringLiteral("Auswahl von Leistungsvorlagen mit Kontrollkästchen (--key vorgewählt)"), &OpenCatalogSelectDialog);
    registry.addDialog(QStringLiteral("picker-catalogitem"), QStringLiteral("Auswahlfeld für Leistungsvorlagen"), &OpenPickerCatalogItemForm);
    // picker dialogs of work groups, contacts, tasks and invoices
    registry.addDialog(QStringLiteral("pickerdialog-workgroup"), QStringLiteral("Auswahldialog Arbeitsgruppe"), &OpenWorkgroupPickerDialog);
    registry.addDialog(QStringLiteral("pickerdialog-contact"), QStringLiteral("Auswahldialog Kontakt"), &OpenContactPickerDialog);
    registry.addDialog(QStringLiteral("pickerdialog-todo"), QStringLiteral("Auswahldialog Aufgabe"), &OpenTodoPickerDialog);
    registry.addDialog(QStringLiteral("pickerdialog-todotemplate"), QStringLiteral("Auswahldialog Aufgabenvorlage (Aufgabenpakete wählbar; --key voreingestellt)"), &OpenTodoTemplatePickerDialog);
    registry.addDialog(QStringLiteral("pickerdialog-client"), QStringLiteral("Auswahldialog Kunde (--key voreingestellt)"), &OpenClientPickerDialog);
    registry.addDialog(QStringLiteral("pickerdialog-invoice"), QStringLiteral("Auswahldialog Rechnung"), &OpenInvoicePickerDialog);
    // the project picker dialog, also to restore a deleted project (--key preset)
    registry.addDialog(QStringLiteral("pickerdialog-project"), QStringLiteral("Auswahldialog Projekt"), &OpenProjectPickerDialog);
    registry.addDialog(QStringLiteral("pickerdialog-project-restore"), QStringLiteral("Gelöschtes Projekt wiederherstellen"), &OpenProjectRestorePickerDialog);
    // quick-entry fields
    registry.addDialog(QStringLiteral("quickentry"), QStringLiteral("Schnellerfassung (Aufgabe, Projekt, Historie, Notiz, Leistung)"), &OpenQuickEntryForm);
    registry.addDialog(QStringLiteral("progress"), QStringLiteral("Fortschrittsfenster mit Pause, Abbruch und Details"), &OpenProgressWindow);
    // picker combo boxes and the price-group input dialog
    registry.addView(QStringLiteral("picker-combos"), QStringLiteral("Auswahllisten (Ansprechpartner, Arbeitsgruppe, Preise, Tätigkeit, Arbeitsbereich, Arbeitsgang)"), &CreatePickerCombosView);
    registry.addDialog(QStringLiteral("input-pricegroup"), QStringLiteral("Preisgruppeneingabe"), &OpenInputPricegroup);
    // colour picker with its palette; list and tree views with data items
    registry.addView(QStringLiteral("colorpalette"), QStringLiteral("Farbauswahl mit Farbpalette"), &CreateColorPaletteView);
    // the chart controls with sample values
    registry.addView(QStringLiteral("charts"), QStringLiteral("Diagramme: Kuchendiagramm mit \"Weitere\", Balken und Fläche"), &CreateChartsView);
    registry.addView(QStringLiteral("project-charts"), QStringLiteral("Diagramme eines Projekts: Stunden pro Monat und pro Mitarbeiter, Fortschrittsverlauf"), &CreateProjectChartsView);
    // the time-entry list and its window (--key an invoice, project or client)
    registry.addView(QStringLiteral("times"), QStringLiteral("Zeitstempel nach Projekt mit Summenzeile und Kuchendiagramm"), &CreateTimesView);
    registry.addView(QStringLiteral("times-list"), QStringLiteral("Zeitstempelliste einer Rechnung, eines Projekts oder Kunden (--key)"), &CreateTimesListView);
    registry.addDialog(QStringLiteral("time-add"), QStringLiteral("Zeitnachtrag (--key: das Projekt)"), &OpenTimeAddDialog);
    registry.addDialog(QStringLiteral("time-split"), QStringLiteral("Zeitstempel splitten (--key: der Zeitstempel, sonst der neueste)"), &OpenTimeSplitDialog);
    registry.addDialog(QStringLiteral("time-edit"), QStringLiteral("Zeitstempel bearbeiten (--key: der Zeitstempel, sonst der neueste)"), &OpenTimeEditDialog);
    // the project tree with its header (rows once a reader is installed)
    registry.addView(QStringLiteral("projects"), QStringLiteral("Projekte nach Kunde mit Haupt- und Unterprojekten"), &CreateProjectsView);
    // the client list with its toolbars and search field (--key selects a client)
    registry.addView(QStringLiteral("clients"), QStringLiteral("Kunden mit Suche, Filtern, Gruppierung und Kundenauswahl (--key wählt einen)"), &CreateClientsView);
    // the contacts of one client as cards (--key the client); --print-pdf writes its list
    registry.addView(QStringLiteral("contact-details"), QStringLiteral("Kontakte / Adressen eines Kunden (--key der Kunde; --print-pdf schreibt die Liste)"), &CreateContactDetailsView);
    // the contacts of all clients, grouped by client (--key selects one); --print-pdf writes the list
    registry.addView(QStringLiteral("contacts"), QStringLiteral("Kontakte aller Kunden, nach Kunde gruppiert (--key wählt einen; --print-pdf druckt die Liste)"), &CreateContactsView);
    // the invoice list by client with the group sums and the footer (--key selects an invoice)
    registry.addView(QStringLiteral("invoices"), QStringLiteral("Rechnungen nach Kunde mit Gruppensummen und Summenzeile (--key wählt eine)"), &CreateInvoicesView);
    registry.addDialog(QStringLiteral("invoice-template-picker"), QStringLiteral("Rechnungsvorlage wählen (--key vorgewählt)"), &OpenInvoiceTemplatePickerDialog);
    // the quote list by state with the group sums and the footer (--key selects a quote)
    registry.addView(QStringLiteral("quotes"), QStringLiteral("Angebote nach Status mit Gruppensummen und Summenzeile (--key wählt eines)"), &CreateQuotesView);
    registry.addDialog(QStringLiteral("quote-template-picker"), QStringLiteral("Angebotsvorlage wählen (--key vorgewählt)"), &OpenQuoteTemplatePickerDialog);
    // the task tree: every task the user may see, by project with the sums (--key selects one)
    registry.addView(QStringLiteral("tasks"), QStringLiteral("Aufgaben nach Projekt mit Summenzeile (--key wählt eine)"), &CreateTasksView);
    registry.addView(QStringLiteral("task-templates"), QStringLiteral("Aufgabenvorlagen nach Aufgabenpaket"), &CreateTaskTemplatesView);
    // the print of one task (--key) in the preview; --print-pdf writes it
    registry.addView(QStringLiteral("task-print"), QStringLiteral("Druck einer Aufgabe in der Vorschau (--key; --print-pdf schreibt ihn)"), &CreateTaskPrintView);
    // the notes of a client, project or task (--key) by day and category; --print-pdf writes the list
    registry.addView(QStringLiteral("notes"), QStringLiteral("Notizen nach Tag und Kategorie (--key ein Kunde, Projekt oder eine Aufgabe; --print-pdf druckt die Liste)"), &CreateNotesView);
    // the activity history of a client or project (--key) by day and project; --print-pdf writes the list
    registry.addView(QStringLiteral("history"), QStringLiteral("Historie nach Tag und Projekt (--key ein Kunde oder Projekt; --print-pdf druckt die Tätigkeitshistorie)"), &CreateHistoryListView);
    // the evaluation "Summierungen" by client over the user's settings, with its toolbars and filter line
    registry.addView(QStringLiteral("reporting"), QStringLiteral("Summierungen: Zeiten nach Kunde mit Symbolleisten und Filterzeile"), &CreateReportingView);
    registry.addView(QStringLiteral("reporting-analytics"), QStringLiteral("Gewinn/Verlust: Projekte nach Kunde mit Gewinn, Schätzung und Fortschritt"), &CreateReportingAnalyticsView);
    // the documents of a client, project or task (--key; without: all by client) with the preview; --print-pdf writes the list
    registry.addView(QStringLiteral("documents"), QStringLiteral("Dokumente nach Ablagekategorie mit Vorschau (--key ein Kunde, Projekt oder eine Aufgabe, ohne: alle nach Kunde; --print-pdf druckt die Liste)"), &CreateDocumentsView);
    // the call log grouped by client with the pie of the durations (--key a client); --print-pdf writes the list
    registry.addView(QStringLiteral("call-log"), QStringLiteral("Anrufe nach Kunde mit Kuchendiagramm der Dauer (--key ein Kunde; --print-pdf druckt die Liste)"), &CreateCallLogView);
    // the items of a project or client (--key), grouped, with the open times and the footer
    registry.addView(QStringLiteral("project-items"), QStringLiteral("Projektleistungen eines Projekts oder Kunden (--key)"), &CreateProjectItemsView);
    // the item dialog (--key: the item, or a project for a new item of it)
    registry.addDialog(QStringLiteral("project-edit"), QStringLiteral("Projekteigenschaften (--key: das Projekt; ohne --key oder mit einem Kunden ein neues; --page N die Seite)"), &OpenProjectEditDialog);
    registry.addDialog(QStringLiteral("task-edit"), QStringLiteral("Aufgabe (--key: die Aufgabe; ohne --key oder mit einem Projekt eine neue; --page N die Seite)"), &OpenTaskEditDialog);
    registry.addDialog(QStringLiteral("project-item"), QStringLiteral("Leistung bearbeiten (--key: die Leistung, oder ein Projekt für eine neue)"), &OpenProjectItemDialog);
    // the sources of invoice items: open project items, a billing period
    registry.addDialog(QStringLiteral("project-items-select"), QStringLiteral("Auswahl offener Leistungsposten (--key: das Projekt oder der Kunde)"), &OpenProjectItemsSelectDialog);
    // the item list of an invoice (--key) with its subtotals and summary lines
    registry.addView(QStringLiteral("invoice-items"), QStringLiteral("Rechnungsposten einer Rechnung mit Zwischensummen und Summenzeilen (--key die Rechnung)"), &CreateInvoiceItemsView);
    registry.addDialog(QStringLiteral("date-range-item"), QStringLiteral("Abrechnungszeitraum für März 2026 (--key: das Projekt)"), &OpenDateRangeItemDialog);
    registry.addDialog(QStringLiteral("catalog-item"), QStringLiteral("Leistungsvorlage (--key: die Vorlage; ohne --key eine neue)"), &OpenCatalogItemDialog);
    // the quote dialog (--key: the quote; without it a new quote for the first live client)
    registry.addDialog(QStringLiteral("quote"), QStringLiteral("Angebot (--key: das Angebot; ohne --key ein neues für den ersten Kunden)"), &OpenQuoteDialog);
    // the invoice dialog (--key: the invoice; without it a new invoice for the first live client)
    registry.addDialog(QStringLiteral("invoice-edit"), QStringLiteral("Rechnung (--key: die Rechnung; ohne --key eine neue für den ersten Kunden)"), &OpenInvoiceEditDialog);
    // the overview page of a client or project alone, every section chosen
    registry.addDialog(QStringLiteral("client-overview"), QStringLiteral("Übersicht eines Kunden (--key: der Kunde)"), &OpenClientOverviewDialog);
    registry.addDialog(QStringLiteral("project-overview"), QStringLiteral("Übersicht eines Projekts (--key: das Projekt)"), &OpenProjectOverviewDialog);
    registry.addDialog(QStringLiteral("client"), QStringLiteral("Kunde (--key: der Kunde; ohne --key ein neuer)"), &OpenClientEditDialog);
    registry.addDialog(QStringLiteral("contact"), QStringLiteral("Kontakt (--key: der Kontakt, oder ein Kunde für einen neuen; ohne --key ein neuer Kunde mit Kontakt)"), &OpenContactDialog);
    registry.addDialog(QStringLiteral("note"), QStringLiteral("Notiz (--key: die Notiz, oder ein Kunde für eine neue; ohne --key eine neue ohne Besitzer)"), &OpenNoteDialog);
    registry.addDialog(QStringLiteral("document-edit"), QStringLiteral("Dokument (--key: das Dokument, oder ein Kunde, Projekt oder eine Aufgabe für ein neues; --file: die Datei)"), &OpenDocumentEditDialog);
    registry.addDialog(QStringLiteral("history-edit"), QStringLiteral("Historieneintrag (--key: der Eintrag, oder ein Projekt für einen neuen bei Projektstart; ohne --key ein neuer ohne Projekt)"), &OpenHistoryEditDialog);
    registry.addDialog(QStringLiteral("invoice-reminder"), QStringLiteral("Zahlungserinnerung (--key: die Zahlungserinnerung, oder eine Rechnung für eine neue; ohne --key eine neue ohne Rechnung)"), &OpenInvoiceReminderDialog);
    registry.addDialog(QStringLiteral("pricetable"), QStringLiteral("Preisliste (--key: die Preisliste; ohne --key eine neue; --page N die Seite)"), &OpenPricetableDialog);
    registry.addView(QStringLiteral("datalists"), QStringLiteral("Liste und Baum mit Datenelementen"), &CreateDataListsView);
    // report options and user-defined fields
    registry.addDialog(QStringLiteral("reportoptions"), QStringLiteral("Reportoptionen einer Liste"), &OpenReportOptions);
    registry.addDialog(QStringLiteral("report-designer"), QStringLiteral("Berichtsdesigner mit der Druckvorlage KLBASE.klr"), &OpenReportDesigner);
    registry.addDialog(QStringLiteral("reportoptions-invoice"), QStringLiteral("Ausgabeoptionen einer Rechnung"), &OpenInvoiceReportOptions);
    // print and output dialog
    registry.addDialog(QStringLiteral("print"), QStringLiteral("Drucken: Ausgabe eines Berichts auf den Drucker"), &OpenPrintDialog);
    registry.addDialog(QStringLiteral("print-email"), QStringLiteral("Drucken: Ausgabe eines Berichts per E-Mail an einen Empfänger"), &OpenPrintDialogEmail);
    registry.addDialog(QStringLiteral("email-report"), QStringLiteral("E-Mailreport senden (Bericht als Anhang)"), &OpenEmailReport);
    registry.addDialog(QStringLiteral("email-text"), QStringLiteral("E-Mailtext bearbeiten (Text einer Benachrichtigung)"), &OpenEmailTextEdit);
    registry.addView(QStringLiteral("userdefinedfields"), QStringLiteral("Benutzerdefinierte Felder (Kunden)"), &CreateUserdefinedFieldsView);
    // reminder dialog, reminder and security-level buttons
    registry.addDialog(QStringLiteral("reminder"), QStringLiteral("Erinnerung bearbeiten oder anlegen"), &OpenReminderDialog);
    registry.addDialog(QStringLiteral("reminder-buttons"), QStringLiteral("Erinnerungs- und Sicherheitsstufen-Schaltflächen"), &OpenReminderButtonsForm);
    registry.addDialog(QStringLiteral("export-options"), QStringLiteral("Exportoptionen einer Zeitenliste mit gespeicherten Konfigurationen"), &OpenExportOptions);
    // mail and FTP settings
    registry.addDialog(QStringLiteral("config-email-smtp"), QStringLiteral("E-Mail-Einstellungen (SMTP)"), &OpenConfigEmailSmtp);
    registry.addDialog(QStringLiteral("config-email-mapi"), QStringLiteral("E-Mail-Einstellungen (MAPI)"), &OpenConfigEmailMapi);
    registry.addDialog(QStringLiteral("config-ftp"), QStringLiteral("FTP-Einstellungen"), &OpenConfigFtp);
    // the connection dialog with new databases and database users
    registry.addDialog(QStringLiteral("db-connection"), QStringLiteral("Datenbankverbindung herstellen"), &OpenDBConnectionDialog);
    registry.addDialog(QStringLiteral("sql-console"), QStringLiteral("SQL-Konsole mit Abfrage der Mitarbeiter"), &OpenSQLConsole);
    // patch progress, database login and reconnect dialogs
    registry.addDialog(QStringLiteral("patch-progress"), QStringLiteral("Fortschritt der Datenbankerstellung (Patchlevel)"), &OpenPatchProgressWindow);
    registry.addDialog(QStringLiteral("db-login"), QStringLiteral("Datenbank-Login"), &OpenDBLoginDialog);
    registry.addDialog(QStringLiteral("db-reconnect"), QStringLiteral("Datenbankverbindung unterbrochen (Wiederverbinden)"), &OpenDBReconnectDialog);
    registry.addDialog(QStringLiteral("project-progress"), QStringLiteral("Automatische Projektfortschrittsabfrage"), &OpenProjectProgressDialog);
    registry.addView(QStringLiteral("punchclock"), QStringLiteral("Stempeluhr des angemeldeten Mitarbeiters (Kommt, Geht, Pause)"), &CreatePunchClockView);
    registry.addView(QStringLiteral("running-entry"), QStringLiteral("Laufende Zeitmessung des angemeldeten Mitarbeiters (Start, Pause, Stop)"), &CreateRunningEntryView);
    // the rich-text field's print preview and picture crop dialog
    registry.addDialog(QStringLiteral("richtext-printpreview"), QStringLiteral("Druckvorschau einer Notiz (drei Seiten)"), &OpenRichTextPrintPreview);
    registry.addDialog(QStringLiteral("picture-crop"), QStringLiteral("Bild zuschneiden"), &OpenPictureCrop);
    registry.addView(QStringLiteral("richviewedit"), QStringLiteral("Kommentarfeld mit Formaten, Link und Bild"), &CreateRichViewEditView);
    registry.addView(QStringLiteral("richviewedit-menu"), QStringLiteral("Kommentarfeld mit seinem Kontextmenü"), &CreateRichViewEditMenuView);
    registry.addView(QStringLiteral("richviewedit-spelling"), QStringLiteral("Kommentarfeld mit dem Menü eines falsch geschriebenen Worts"), &CreateRichViewEditSpellingView);
    // the report preview on prepared reports
    registry.addView(QStringLiteral("report-preview"), QStringLiteral("Berichtsvorschau einer Liste mit 50 Zeilen (drei Seiten)"), &CreateReportPreviewView);
    registry.addView(QStringLiteral("demo-users-report"), QStringLiteral("Mitarbeiter als gruppierte Liste in der Berichtsvorschau"), &CreateDemoUsersReportView);
    registry.addView(QStringLiteral("report-preview-richtext"), QStringLiteral("Berichtsvorschau einer Seite mit Rich-Text, Bild und QR-Code"), &CreateReportPreviewRichTextView);
    // the built-in invoice (with the payment section of its output type) and quote layouts (--key, --page)
    registry.addView(QStringLiteral("invoice-report"), QStringLiteral("Rechnung im eingebauten Layout (--key: die Rechnung)"), &CreateInvoiceReportView);
    registry.addView(QStringLiteral("quote-report"), QStringLiteral("Angebot im eingebauten Layout (--key: das Angebot)"), &CreateQuoteReportView);
    // the letters from their templates as their prints prepare them (--key; --print-pdf writes the PDF)
    registry.addView(QStringLiteral("quote-letter"), QStringLiteral("Angebot aus seiner Vorlage, wie der Druck es aufbereitet (--key: das Angebot)"), &CreateQuoteLetterView);
    registry.addView(QStringLiteral("orderconfirmation-letter"), QStringLiteral("Auftragsbestätigung aus ihrer Vorlage (--key: das Angebot)"), &CreateOrderConfirmationLetterView);
    registry.addView(QStringLiteral("reminder-letter"), QStringLiteral("Zahlungserinnerung aus ihrer Vorlage (--key: die Erinnerung)"), &CreateReminderLetterView);
    // the stamp entry dialogs (--key: the come stamp of the pair, the employee of the day)
    registry.addDialog(QStringLiteral("worktimestamp-edit-pair"), QStringLiteral("Kommt/Geht-Paar bearbeiten"), &OpenWorktimestampEditPair);
    registry.addDialog(QStringLiteral("worktimestamp-add-full"), QStringLiteral("Nachtrag eines ganzen Arbeitstags"), &OpenWorktimestampAddFull);
    // the day-total dialog (--key: the day total, else the newest)
    registry.addDialog(QStringLiteral("worktimetotal-edit"), QStringLiteral("Tagessumme bearbeiten"), &OpenWorktimetotalEdit);
    // the day work-model dialog (--key: the day model, else the first by name)
    registry.addDialog(QStringLiteral("workmodelday"), QStringLiteral("Tagesmodell bearbeiten"), &OpenWorkmodelDayEdit);
    // the work models: week models with their weekdays above the day models; the week-model dialog (--key)
    registry.addView(QStringLiteral("workmodels"), QStringLiteral("Wochen- und Tagesmodelle der Arbeitszeit"), &CreateWorkmodelsView);
    registry.addDialog(QStringLiteral("workmodelweek"), QStringLiteral("Wochenmodell bearbeiten"), &OpenWorkmodelWeekEdit);
    // the rule dialogs (--key: the rule, else the first by name, else a new one)
    registry.addDialog(QStringLiteral("overtimerule"), QStringLiteral("Überstundenregelung bearbeiten"), &OpenOvertimeruleDialog);
    registry.addDialog(QStringLiteral("breaktimerule"), QStringLiteral("Gesetzliche Pausenregelung bearbeiten"), &OpenBreaktimeruleDialog);
    // the workplaces grouped by department; the workplace dialog (--key: the workplace, else the first by name)
    registry.addView(QStringLiteral("workplaces"), QStringLiteral("Arbeitsplätze nach Abteilung"), &CreateWorkplacesView);
    registry.addDialog(QStringLiteral("workplace"), QStringLiteral("Arbeitsplatz bearbeiten"), &OpenWorkplaceDialog);
    registry.addDialog(QStringLiteral("companysite"), QStringLiteral("Standort bearbeiten, mit seinen Abteilungen"), &OpenCompanysiteDialog);
    registry.addDialog(QStringLiteral("department"), QStringLiteral("Abteilung bearbeiten, mit ihren Mitarbeitern"), &OpenDepartmentDialog);
    registry.addDialog(QStringLiteral("wtconfig"), QStringLiteral("Konfiguration Arbeitszeiterfassung (--page: die Seite)"), &OpenWTConfigDialog);
    // the overtime accounts by employee, the bookings by year with sums; their dialogs (--key, else the first)
    registry.addView(QStringLiteral("overtime-accounts"), QStringLiteral("Überstundenkonten nach Mitarbeiter"), &CreateOvertimeAccountsView);
    registry.addView(QStringLiteral("overtimes"), QStringLiteral("Überstundeneinträge (des Kontos --key) nach Jahr, mit Summen"), &CreateOvertimesView);
    registry.addDialog(QStringLiteral("overtimeaccount-edit"), QStringLiteral("Überstundenkonto bearbeiten, mit seinen Buchungen"), &OpenOvertimeaccountEdit);
    registry.addDialog(QStringLiteral("overtime-edit"), QStringLiteral("Überstundeneintrag bearbeiten"), &OpenOvertimeEdit);
    // the employee dialog (--key: the employee, else a new one)
    registry.addDialog(QStringLiteral("user-edit"), QStringLiteral("Mitarbeiterdaten (ohne --key: neuer Mitarbeiter)"), &OpenUserEditDialog);
    registry.addDialog(QStringLiteral("workgroup-edit"), QStringLiteral("Arbeitsgruppe (ohne --key: neue Arbeitsgruppe)"), &OpenWorkgroupEditDialog);
    // the vacation accounts by employee; the vacation-account dialog (--key: the account, else the newest)
    registry.addView(QStringLiteral("vacation-accounts"), QStringLiteral("Urlaubskonten nach Mitarbeiter"), &CreateVacationAccountsView);
    registry.addDialog(QStringLiteral("vacationaccount-edit"), QStringLiteral("Urlaubskonto bearbeiten"), &OpenVacationAccountDialog);
    // the absence days of everyone by employee (--key: one employee); the absence dialog (--key: the block)
    registry.addView(QStringLiteral("absences"), QStringLiteral("Abwesenheitstage nach Mitarbeiter"), &CreateAbsencesView);
    registry.addDialog(QStringLiteral("absence-edit"), QStringLiteral("Abwesenheit bearbeiten (ohne --key: die erste, sonst eine neue)"), &OpenAbsenceEditDialog);
    // the employments of everyone by department; the employment dialog (--key: the employment, else the first)
    registry.addView(QStringLiteral("employments"), QStringLiteral("Beschäftigungen nach Abteilung"), &CreateEmploymentsView);
    registry.addDialog(QStringLiteral("employment-edit"), QStringLiteral("Beschäftigung bearbeiten"), &OpenEmploymentDialog);
    // the vacation requests of everyone (--key: one employee); the request dialog (--key: the request)
    registry.addView(QStringLiteral("vacation-requests"), QStringLiteral("Urlaubsanträge mit ihrem Genehmigungsstatus"), &CreateVacationRequestsView);
    registry.addDialog(QStringLiteral("vacationrequest-edit"), QStringLiteral("Urlaubsantrag bearbeiten (ohne --key: der erste, sonst ein neuer)"), &OpenVacationRequestEditDialog);
    // the team absence plan of everyone employed, month view (--month YYYY-MM, else March 2026)
    registry.addView(QStringLiteral("absence-plan"), QStringLiteral("Abwesenheitsplan des Teams (Monatsansicht)"), &CreateAbsencePlanView);
    // the task import from a calendar file (--file: the .ics, worked on as a copy; --key: the target project)
    registry.addDialog(QStringLiteral("mail-folder-picker"), QStringLiteral("Mailordner wählen (--file: ein Maildir-Ordner als weitere Quelle)"), &OpenMailFolderPickerDialog);
    registry.addDialog(QStringLiteral("mail-import"), QStringLiteral("E-Mail-Import (--file: ein Maildir-Ordner als erste Quelle, --key: Projekt, --page 1: als Dokumente)"), &OpenMailImportDialog);
    registry.addDialog(QStringLiteral("mail-sources"), QStringLiteral("E-Mail-Quellen (die Quellen des Mailimports)"), &OpenMailSourcesDialog);
    registry.addDialog(QStringLiteral("task-import"), QStringLiteral("Aufgabenimport aus einer Kalenderdatei (--file: die .ics-Datei)"), &OpenTaskImportDialog);
    registry.addDialog(QStringLiteral("clients-import-csv"), QStringLiteral("Kundenimport aus einer Textdatei (--file: die CSV-Datei)"), &OpenClientImportCsvDialog);
    // the telephony: the call dialog of the script's connected call, the logger of the line
    registry.addDialog(QStringLiteral("call"), QStringLiteral("Anrufdialog für den verbundenen Anruf (--telephony-script FILE)"), &OpenCallDialog);
    registry.addDialog(QStringLiteral("make-call"), QStringLiteral("Anruf vornehmen: Kunde, Ansprechpartner und Nummer (--key: der Kunde)"), &OpenMakeCallDialog);
    registry.addDialog(QStringLiteral("telephony-logger"), QStringLiteral("CTI-Logger der Telefonleitung (mit --telephony-script FILE ihre Ereignisse)"), &OpenTelephonyLogger);
    registry.addDialog(QStringLiteral("clients-import-contacts"), QStringLiteral("Kundenimport aus den Kontakten (--file: ein vCard-Ordner oder eine .vcf-Datei)"), &OpenClientImportContactsDialog);
}

} // namespace kl::viewhost
