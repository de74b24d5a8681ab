#include "projecteditfieldrules.h"

#include "configuration.h"
#include "currencies.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "kl_sysutils.h"
#include "klcurrentuser.h"
#include "klfuncs_misc.h"
#include "klincludes.h"
#include "rights.h"
#include "rightsfilters.h"
#include "runningentry.h"
#include "sysconfiguration.h"
#include "timetexts.h"
#include "workgroupmode.h"

#include <algorithm>
#include <cmath>

namespace kl {

namespace {

// 480 minutes count as one working day in the day label.
constexpr int kProjectEditMinutesPerDay = 480;

bool projectEditHasRight(const char16_t *key)
{
    return KLHasRight(QString::fromUtf16(key));
}

// States whose progress the user may still change: active, paused and the
// user-defined ones.
bool projectEditProgressState(int state)
{
    return state == 0 || state == 1 || (state >= 100 && state <= 109);
}

} // namespace

// ---- the fixed item lists

QStringList KLProjectPriorityItems()
{
    return KLPriorityTexts();
}

QStringList KLProjectEscalationstateItems()
{
    return {QStringLiteral("unbekannt"), QStringLiteral("Im Plan"), QStringLiteral("Außer Plan"),
            QStringLiteral("Kritisch"), QStringLiteral("Eskalation wird bearbeitet")};
}

QStringList KLProjectProgressmodeItems()
{
    return {QStringLiteral("Aus"), QStringLiteral("bei Stoppen der Zeitmessung"), QStringLiteral("bei Programmende")};
}

QStringList KLProjectAutoCommentItems()
{
    return {QStringLiteral("Nie"),
            QStringLiteral("Bei Projektstart Kommentar eingeben"),
            QStringLiteral("Bei Projektstopp Kommentar eingeben"),
            QStringLiteral("Bei Projektstart und Stopp Kommentar eingeben"),
            QStringLiteral("Bei Projektstart festen Text eintragen"),
            QStringLiteral("Bei Projektstopp festen Text eintragen"),
            QStringLiteral("Aus Konfigurationseinstellung (Benutzer)")};
}

QStringList KLProjectFulltimestampModeItems()
{
    return {QStringLiteral("Aus"),           QStringLiteral("Volle Abrechnungseinheit"),
            QStringLiteral("Volle 5 Min."),  QStringLiteral("Volle 10 Min."),
            QStringLiteral("Volle 15 Min."), QStringLiteral("Volle 30 Min."),
            QStringLiteral("Volle 45 Min."), QStringLiteral("Volle 60 Min."),
            QStringLiteral("Volle 6 Min.")};
}

QStringList KLProjectFulltimestampModeItemsMainProject()
{
    return KLProjectFulltimestampModeItems().mid(0, 8);
}

QStringList KLProjectTeamItems()
{
    return {QStringLiteral("Einzelner Mitarbeiter"), QStringLiteral("Team")};
}

QStringList KLProjectAccountModeItems()
{
    return {QStringLiteral("Nicht verrechnen"), QStringLiteral("nur interne Kalkulation"),
            QStringLiteral("Verrechnen")};
}

// ---- the current user's rights and settings

TKLProjectEditRights KLCurrentProjectEditRights()
{
    namespace r = projecteditrights;
    TKLProjectEditRights rights;
    rights.projectEdit = projectEditHasRight(r::ProjectEdit);
    rights.projectView = projectEditHasRight(r::ProjectView);
    rights.projectNew = projectEditHasRight(r::ProjectNew);
    rights.projectNewMain = projectEditHasRight(r::ProjectNewMain);
    rights.projectNewSub = projectEditHasRight(r::ProjectNewSub);
    rights.assignWorkgroups = projectEditHasRight(r::AssignWorkgroups);
    rights.clientView = projectEditHasRight(r::ClientView);
    rights.clientNew = projectEditHasRight(r::ClientNew);
    rights.contactNew = projectEditHasRight(r::ContactNew);
    rights.contactEdit = projectEditHasRight(r::ContactEdit);
    rights.todoView = projectEditHasRight(r::TodoView);
    rights.stateChange = projectEditHasRight(r::StateChange);
    rights.progressChange = projectEditHasRight(r::ProgressChange);
    rights.reminderNew = projectEditHasRight(r::ReminderNew);
    rights.projectStart = projectEditHasRight(r::ProjectStart);
    rights.estimatesView = projectEditHasRight(r::EstimatesView);
    rights.durationsVisible = projectEditHasRight(r::DurationsVisible);
    rights.inChargeAssign = projectEditHasRight(r::InChargeAssign);
    rights.pricetableView = projectEditHasRight(r::PricetableView);
    rights.pricesVisible = projectEditHasRight(r::PricesVisible);
    return rights;
}

TKLProjectEditSettings KLCurrentProjectEditSettings()
{
    TKLProjectEditSettings s;
    s.singleUser = KLIsSingleUser();
    s.workgroupModeActive = IsWorkgroupModeActive();
    s.pricetablesModule = IsPricetablesActive();
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        s.clientsModule = sys->ModuleActiveClients;
        s.tasksModule = sys->ModuleActiveTodo;
        s.historyModule = sys->ModuleActiveHistory;
        s.remindersModule = sys->ModuleActiveReminders;
        s.workgroupModeSetting = int(sys->WorkgroupMode);
        s.projectsAutoIncNumber = sys->ProjectsAutoIncNumber;
    }
    if (const TConfiguration *cfg = KLConfiguration()) {
        s.useIdlePause = cfg->UseIdlePause;
        s.progressReminder = cfg->ProgressReminder;
        s.useBarcodeScanner = cfg->UseBarcodeScanner;
        s.currencyformatSetting = int(cfg->CurrencyformatSetting);
        s.userCurrencyLcid = cfg->currency_lcid;
    }
    s.currentUserNr = KLCurrentUserNr();
    s.runningProjectNr = s.currentUserNr.isEmpty() ? QString() : GetRunningProject_nr(s.currentUserNr);
    return s;
}

// ---- the pieces

QString KLProjectDayLabel(int minutes)
{
    if (minutes / kProjectEditMinutesPerDay < 1)
        return QString();
    return QStringLiteral("(~ ") + FormatFixed(double(minutes) / kProjectEditMinutesPerDay, 1)
           + QStringLiteral(" Tage") + QStringLiteral(")");
}

int KLProjectTimeUsedPercent(int minutes, int estimate)
{
    if (estimate < 1 || minutes < 1)
        return 0;
    // std::nearbyint rounds halves to the even neighbour in the default mode.
    return int(std::nearbyint(double(minutes) * 100.0 / double(estimate)));
}

TKLProjectBarColors KLProjectTimeUsedBarColors(int progress, int timeUsed)
{
    TKLProjectBarColors colors;
    if (progress + 10 < timeUsed) {
        colors.kind = TKLProjectBarColorKind::Red;
        colors.color = RGBToColor(211, 41, 49);
        colors.startColor = ColorAdjustLuma(colors.color, 70);
    } else if (progress < timeUsed) {
        colors.kind = TKLProjectBarColorKind::Yellow;
        colors.color = RGBToColor(204, 204, 0);
        colors.startColor = ColorAdjustLuma(colors.color, 40);
    }
    return colors;
}

QString KLProjectEstimateLabel(bool hasSubprojects)
{
    QString text = QStringLiteral("Geschätzte Stunden");
    if (hasSubprojects)
        text += QStringLiteral(" ") + QStringLiteral("aller Unterprojekte");
    return text;
}

TKLProjectRatePage KLProjectRatePageShown(int getpricefrom, int getPriceFromMP)
{
    if (getpricefrom == gpmUser || (getpricefrom == gpmMainProject && getPriceFromMP == gpmUser))
        return TKLProjectRatePage::User;
    if (getpricefrom == gpmPricetable)
        return TKLProjectRatePage::Pricetable;
    if (getpricefrom == gpmProject)
        return TKLProjectRatePage::Project;
    if (getpricefrom == gpmMainProject)
        return TKLProjectRatePage::MainProject;
    // A source the buttons do not offer: the own rate is what ControlsToProject would store.
    return TKLProjectRatePage::Project;
}

QString KLProjectUserRateInactiveText(const QString &projectSymbol, const QString &systemSymbol)
{
    return QStringLiteral("(Inaktiv weil Projektwährung %1 und Firmenwährung %2 unterschiedlich)")
        .arg(projectSymbol, systemSymbol);
}

QString KLProjectParentPricelistText(const QString &pricelistName)
{
    return QStringLiteral("Verwendete Preisliste:") + QStringLiteral(" %1").arg(pricelistName);
}

int KLProjectCurrencyLcid(const TKLProjectCurrencyInput &in)
{
    const bool fromPricelist = in.getpricefrom == gpmPricetable;
    if (fromPricelist && in.hasOwnPricelist)
        return in.ownPricelistLcid;
    if (fromPricelist && in.hasParentPricelist)
        return in.parentPricelistLcid;
    if (in.hasClient)
        return in.clientLcid;
    if (in.currencyformatSetting == cfUserdefined)
        return -1;
    return in.userCurrencyLcid;
}

QString KLProjectFlatrateProfitText(Currency flatratePrice, Currency internalTotal, Currency itemsTotal)
{
    const auto money = [](Currency amount) { return FormatCurrencyLCID(0, 2, true, amount); };
    QString costs = money(internalTotal);
    // The items' total lowers the costs; written in brackets so that the line
    // reads as the sum it shows.
    if (itemsTotal > 0)
        costs = QStringLiteral("(") + costs + QStringLiteral(" - ") + money(itemsTotal) + QStringLiteral(")");
    else if (itemsTotal < 0)
        costs = QStringLiteral("(") + costs + QStringLiteral(" + ") + money(-itemsTotal) + QStringLiteral(")");
    return QStringLiteral("G/V") + QStringLiteral(": %1 - %2 = %3")
                                       .arg(money(flatratePrice), costs,
                                            money(flatratePrice - internalTotal + itemsTotal));
}

// ---- the small handlers

bool KLProjectClientChangeClearsMainProject(const QString &chosenClient_nr, const QString &projectClient_nr)
{
    // Both unset (empty or the none key) count as the same "no client".
    if (IsGUIDEmpty(chosenClient_nr) && IsGUIDEmpty(projectClient_nr))
        return false;
    return !KLSameKey(chosenClient_nr, projectClient_nr);
}

QString KLProjectAutoCommentTextAfterChoice(int index, const QString &text, const QString &projectname)
{
    if ((index == KLProjectAutoCommentFixedTextStart || index == KLProjectAutoCommentFixedTextStop) && text.isEmpty())
        return projectname;
    return text;
}

TKLProjectBillingKindAction KLProjectBillingKindClick(bool senderIsBillingKind, bool hourlyChecked,
                                                      Currency flatrateprice)
{
    if (!senderIsBillingKind)
        return TKLProjectBillingKindAction::Refresh;
    if (hourlyChecked)
        return flatrateprice != 0 ? TKLProjectBillingKindAction::AskDeleteFlatPrice
                                  : TKLProjectBillingKindAction::Refresh;
    return TKLProjectBillingKindAction::CheckOwnRate;
}

QString KLProjectFlatPriceQuestionTitle()
{
    return QStringLiteral("Pauschalpreis nicht möglich");
}

QString KLProjectFlatPriceQuestionText()
{
    return QStringLiteral("Wenn die Abrechnungsart \"Auf Stundenbasis\" gewählt ist, darf kein Pauschalpreis "
                          "hinterlegt sein.\r\n\r\nWollen Sie den Pauschalpreis nun löschen?");
}

void KLProjectApplyFinishedState(TKLProjectData &rec, TDateTime today)
{
    if (rec.state != 3)
        return;
    if (rec.datefinished == 0)
        rec.datefinished = today;
    rec.progress = 100;
}

QString KLProjectEstimateFromTasksNoneTitle()
{
    return QStringLiteral("Keine Aufgaben abgeschätzt");
}

QString KLProjectEstimateFromTasksNoneText()
{
    return QStringLiteral("Es sind bisher keine Aufgabenschätzungen eingegeben worden.");
}

QString KLProjectEstimateFromTasksQuestionTitle()
{
    return QStringLiteral("Aufwandsabschätzung ändern");
}

QString KLProjectEstimateFromTasksQuestion(int sumMinutes, int unestimatedCount)
{
    QString text = QStringLiteral("Wollen Sie die Schätzung für das gewählte Projekt auf die Summe der einzelnen "
                                  "Aufgabenschätzungen von %1 setzen?")
                       .arg(KLMinutesToHoursText(sumMinutes));
    if (unestimatedCount > 0)
        text += QStringLiteral("\r\n\r\n")
                + QStringLiteral("(%1 Aufgaben wurden noch nicht abgeschätzt.)").arg(unestimatedCount);
    return text;
}

QString KLProjectBarcodeText(const QString &projectnumber, const QString &project_nr)
{
    return QStringLiteral("P ") + (projectnumber.isEmpty() ? project_nr : projectnumber);
}

// ---- caption and save buttons

QString KLProjectEditCaption(const TKLProjectCaptionInput &in)
{
    QString caption = QStringLiteral("Projekteigenschaften:") + QStringLiteral(" ");
    if (!in.clientText.isEmpty())
        caption += in.clientText + QStringLiteral(" » ");
    if (!in.mainProjectText.isEmpty() && in.mainProjectText != in.projectname && in.mainProjectPanelVisible)
        caption += in.mainProjectText + QStringLiteral(" - ");
    caption += in.projectname;
    if (in.changed && in.rightProjectEdit)
        caption += QStringLiteral(" (*)");
    if (in.state != 0)
        caption += QStringLiteral(" [%1]").arg(in.stateText);
    return caption;
}

QString KLProjectEditCancelCaption(bool changed)
{
    return changed ? QStringLiteral("Abbruch") : QStringLiteral("Schließen");
}

bool KLProjectEditSaveEnabled(const TKLProjectEditRights &rights, const QString &projectname, bool isReadOnly,
                              bool changed, bool isNew)
{
    return (rights.projectEdit || rights.projectNewMain || rights.projectNewSub) && !projectname.trimmed().isEmpty()
           && !isReadOnly && (changed || isNew);
}

// ---- one refresh

TKLProjectEditFieldStates KLProjectEditFieldRules(const TKLProjectEditFieldInput &in)
{
    const TKLProjectEditRights &r = in.rights;
    const TKLProjectEditSettings &s = in.settings;
    const TKLProjectData &p = in.rec;
    const bool ro = in.isReadOnly;
    const bool timeAccount = p.hastimeaccount;
    const bool hasClient = IsGUIDSet(p.client_nr);
    const bool hasMainProject = IsGUIDSet(p.parent_project_nr) && !KLSameKey(p.parent_project_nr, p.project_nr);
    const bool hasSubprojects = in.subProjectCount > 0;
    const bool mayCreateMain = r.projectNew || r.projectNewMain;
    TKLProjectEditFieldStates st;

    // ---- general page
    st.paClient.visible = s.clientsModule && (IsGUIDSet(in.loaded.client_nr) || in.isNew);
    st.paParentProject.visible = !in.isMainproject || !mayCreateMain;

    TKLProjectCaptionInput caption;
    caption.clientText = hasClient ? in.clientText : QString();
    caption.mainProjectText = in.mainProjectText;
    caption.mainProjectPanelVisible = st.paParentProject.visible;
    caption.projectname = p.projectname;
    caption.changed = in.changed;
    caption.rightProjectEdit = r.projectEdit;
    caption.state = p.state;
    caption.stateText = in.stateText;
    st.caption = KLProjectEditCaption(caption);
    st.cancelCaption = KLProjectEditCancelCaption(in.changed);
    st.btnOk.enabled = KLProjectEditSaveEnabled(r, p.projectname, ro, in.changed, in.isNew);
    st.btnSave.enabled = st.btnOk.enabled;

    st.lbMessageNewSubProject.visible = in.isNew && hasMainProject;
    st.lbMessageNewSubProject.text =
        QStringLiteral("Neues Unterprojekt zu") + QStringLiteral(" \"%1\"").arg(in.mainProjectText);

    st.gbWorkgroup.visible = p.teamproject && s.workgroupModeActive;
    st.gbWorkgroup.enabled = r.assignWorkgroups;
    st.cbCreatedWorkgroup.enabled = r.assignWorkgroups;

    st.gbZuordnung.visible = st.paClient.visible || st.paParentProject.visible;
    st.gbZuordnung.enabled = !ro;

    st.btnClientEdit.enabled = hasClient && r.clientView;
    st.btnMainProjectEdit.enabled = hasMainProject && r.projectView;
    st.btnClientAdd.visible = !hasClient && r.clientNew;

    st.gbMainContact.visible = hasClient;
    st.btnEditContact.enabled = IsGUIDSet(p.maincontact_nr) && r.contactEdit;
    st.btnContactAdd.enabled = r.contactNew;

    st.gbAutoProgress.visible = s.progressReminder;
    st.gbAutoProgress.enabled = timeAccount && !ro && s.progressReminder;
    if (!s.progressReminder)
        st.gbAutoProgress.text = QStringLiteral(" ") + QStringLiteral("(Deaktiviert)");

    st.edRichViewText.readOnly = ro;
    st.cbProjecttype.enabled = !ro;
    st.lbProjecttype.enabled = !ro;
    st.gbOptions.enabled = !ro;

    st.chkbxIdlePause.visible = s.useIdlePause && timeAccount;
    st.chkbxIsInterrupt.visible = timeAccount;
    st.chkbxBlinking.visible = timeAccount;
    st.chkbxSubmenu.visible = in.isMainProjectWithSubprojects;
    st.chkbxSubmenu.enabled = in.isMainProjectWithSubprojects;
    st.chkbxIsTasksOnly.visible = s.tasksModule && r.todoView;

    st.cbSecuritylevel.visible = !s.singleUser;
    st.lbSecuritylevel.visible = !s.singleUser;

    st.rgTeam.visible = !s.singleUser && !ro;
    st.rgTeam.enabled = !s.singleUser && (in.isMainproject || in.mainProjectIsTeamproject);
    st.rgTeamForceSingle = !st.rgTeam.enabled;

    const bool autoCommentEnabled = !ro && timeAccount && !in.isMainProjectWithSubprojects;
    st.paAutoCommentHistory.visible = s.historyModule;
    st.paAutoCommentHistory.enabled = autoCommentEnabled;
    st.paAutoCommentTimes.enabled = autoCommentEnabled;

    st.cbState.enabled = r.stateChange && !ro;

    const bool reminders = r.reminderNew && s.remindersModule;
    st.btnReminderStart.visible = reminders;
    st.btnReminderStart.enabled = p.datebegin > 0;
    st.btnReminderEnd.visible = reminders;
    st.btnReminderEnd.enabled = p.dateend > 0;

    st.btnShowBarcode.visible = s.useBarcodeScanner;

    const bool noOtherModal = s.modalLevel < 2;
    const bool inCharge = !s.currentUserNr.isEmpty()
                          && (KLSameSetKey(s.currentUserNr, p.incharge_nr)
                              || KLSameSetKey(s.currentUserNr, p.secondincharge_nr));
    const bool isRunning = KLSameSetKey(s.runningProjectNr, p.project_nr);
    st.btnStartProject.visible = r.projectStart && noOtherModal;
    st.btnStartProject.enabled = timeAccount && noOtherModal && !s.runsAsLibrary && inCharge && !isRunning
                                 && r.projectStart && in.isSaved;

    st.edDateStarted.readOnly = true;
    st.edDateFinished.readOnly = true;

    st.edProjectnameMandatory = p.projectname.trimmed().isEmpty();
    st.cbMainprojectMandatory = !hasMainProject && !mayCreateMain;
    st.cbCreatedWorkgroupMandatory = !IsGUIDSet(p.created_workgroup_nr) && s.workgroupModeSetting != 0;

    // ---- estimates and progress
    st.edMinutesEstimated.visible = r.estimatesView;
    st.lbMinutesEstimated.visible = r.estimatesView;
    st.btnCalcEstimateFromTodos.visible = r.estimatesView;
    st.lbMinutesEstimated.text = KLProjectEstimateLabel(hasSubprojects);
    st.lbMinutesEstimated.hint = st.lbMinutesEstimated.text;
    st.edMinutesEstimated.text = KLMinutesToTimeString(in.minutesEstimatedTotal);

    st.edMinutesNeeded.visible = r.durationsVisible;
    st.lbMinutesNeeded.visible = r.durationsVisible;
    st.lbMinutesNeededDays.visible = r.durationsVisible;
    st.btnRecalcTotal.visible = r.durationsVisible;
    st.edMinutesNeeded.readOnly = true;
    st.edMinutesNeeded.text = KLMinutesToTimeString(in.gesamtMinuten);
    st.lbMinutesNeededDays.text = KLProjectDayLabel(in.gesamtMinuten);

    st.edProgress.enabled = projectEditProgressState(p.state) && r.progressChange;
    st.edMinutesEstimated.enabled = st.edProgress.enabled && timeAccount && !hasSubprojects;
    st.btnCalcEstimateFromTodos.enabled = st.edMinutesEstimated.enabled;

    const int timeUsed = KLProjectTimeUsedPercent(in.gesamtMinuten, in.minutesEstimatedTotal);
    const bool timeUsedShown =
        in.minutesEstimatedTotal > 0 && st.edMinutesEstimated.visible && st.edMinutesNeeded.visible;
    st.edFortschrittSoll.readOnly = true;
    st.edFortschrittSoll.text = QString::number(timeUsed);
    st.edFortschrittSoll.visible = timeUsedShown;
    st.lbFortschrittSoll.visible = timeUsedShown;
    st.pbFortschrittSoll.visible = timeUsedShown;
    st.pbFortschrittSollPosition = std::clamp(timeUsed, 0, 100);
    st.pbFortschrittSollColors = KLProjectTimeUsedBarColors(p.progress, timeUsed);
    st.pbProgressPosition = std::clamp(p.progress, 0, 100);
    st.pbProgress.visible = st.pbProgressPosition > 0 || timeUsedShown;

    // ---- billing page
    const bool billed = p.accountmode == klamInternalAndExternal;
    st.lbMessageProjectNotAccountable.visible = !billed;
    st.rgAbrechnung.enabled = timeAccount && !ro;
    st.gbAbrechnungsart.enabled = billed;
    st.gbFlatrate.enabled = billed;
    st.gbAbrechnungssatz.enabled = billed;
    st.gbAbrechnungssatz.visible = !in.flatrateKindChecked;
    st.gbFlatrate.visible = in.flatrateKindChecked;

    const bool rateEnabled = st.gbAbrechnungssatz.enabled;
    st.rbKostenProjekt.enabled = rateEnabled;
    st.rbKostenPreistabelle.enabled = rateEnabled;
    st.rbKostenPreistabelle.visible = s.pricetablesModule;
    st.rbKostenHauptprojekt.enabled = rateEnabled && !in.isMainproject;
    st.rbKostenBenutzer.enabled =
        rateEnabled && (in.projectCurrencySymbol == in.systemCurrencySymbol || p.getpricefrom == gpmPricetable);
    st.rbKostenBenutzer.text = s.singleUser ? QStringLiteral("Aus Benutzer") : QStringLiteral("Von Mitarbeiter");
    st.lbKostenBenutzerMessage.enabled = false;
    st.lbKostenBenutzerMessage.visible = rateEnabled && !st.rbKostenBenutzer.enabled;
    st.lbKostenBenutzerMessage.text =
        KLProjectUserRateInactiveText(in.projectCurrencySymbol, in.systemCurrencySymbol);

    st.ratePage = KLProjectRatePageShown(p.getpricefrom, in.getPriceFromMP);
    st.paKosten.enabled = p.getpricefrom == gpmProject;
    st.edFulltimestampThreshold.visible = p.fulltimestampmode > 0;
    st.lbFulltimestampThreshold.visible = p.fulltimestampmode > 0;
    st.edFulltimestampThresholdHP.visible = in.mainProjectFulltimestampMode > 0;
    st.lbFulltimestampThresholdHP.visible = in.mainProjectFulltimestampMode > 0;

    st.lbMessagePricelistFromMainProject.visible =
        !in.isMainproject && p.getpricefrom == gpmMainProject && in.getPriceFromMP == gpmPricetable;
    const bool ownPricelist = IsGUIDSet(p.pricetable_id_nr);
    st.lbParentPricelist.visible = !ownPricelist;
    st.lbParentPricelist.text = KLProjectParentPricelistText(in.parentPricelistName);
    st.btnPricetableEdit.visible = r.pricetableView && r.pricesVisible;
    st.btnPricetableEdit.enabled = ownPricelist;

    const TKLProjectData &was = in.loaded;
    st.lbMessageSaveForFlatrate.visible = in.flatrateKindChecked && !(p.flatrateprice == was.flatrateprice);
    st.lbMessageSaveForAbrechnungssatz.visible =
        !in.flatrateKindChecked
        && (p.getpricefrom != was.getpricefrom || !(p.priceperbillingunit == was.priceperbillingunit)
            || !KLSameKey(p.pricetable_id_nr, was.pricetable_id_nr) || p.billingunit != was.billingunit);

    // ---- persons in charge and notifications
    const bool usersPage = in.mitarbeiterPageEnabled;
    st.gbInCharge1.visible = !s.singleUser;
    st.gbInCharge2.visible = !s.singleUser;
    st.gbInCharge1.enabled = usersPage;
    st.gbInCharge2.enabled = usersPage;
    st.cbInCharge1.enabled = r.inChargeAssign && usersPage;
    st.cbInCharge2.enabled = r.inChargeAssign && usersPage;
    st.gbUserProjects.enabled = usersPage;
    st.gbEmailNotification.enabled = usersPage;

    const struct {
        bool on;
        TKLCtl *list, *add, *text;
    } notify[] = {{p.NotifyOnProgress, &st.cbNotifyEmail1, &st.btnAddUser2, &st.btnEmailtext2},
                  {p.NotifyOnStateChange, &st.cbNotifyEmail2, &st.btnAddUser3, &st.btnEmailtext3},
                  {p.NotifyOnQuickReport, &st.cbNotifyEmail3, &st.btnAddUser4, &st.btnEmailtext4}};
    for (const auto &n : notify) {
        n.list->enabled = n.on;
        n.add->enabled = n.on;
        n.add->visible = !s.singleUser;
        n.text->enabled = n.on;
    }
    st.gbNotifyEstimate.visible = false;
    return st;
}

} // namespace kl
