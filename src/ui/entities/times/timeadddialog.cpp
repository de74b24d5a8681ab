// The after-the-fact entry dialog.

#include "timeadddialog.h"

#include "timeentrywidgets.h"

#include "datefunc.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_formatsettings.h"
#include "kl_formplacement.h"
#include "klhelp.h"
#include "kl_colors.h"
#include "kl_datetimeedit.h"
#include "kl_durationedit.h"
#include "kl_label.h"
#include "kl_mrucombobox.h"
#include "kl_notifier.h"
#include "kl_pickclient.h"
#include "kl_pickercombos.h"
#include "kl_pickproject.h"
#include "kl_pickuser.h"
#include "kl_wizardheader.h"
#include "klcurrentuser.h"
#include "klfuncs_misc.h"
#include "klrunningentry.h"
#include "kluserparams.h"
#include "modelsql.h"
#include "pricetables.h"
#include "qvKLRichViewEdit.h"
#include "rights.h"
#include "smallservices.h"
#include "sysconfiguration.h"
#include "tasksfrom.h"
#include "timestampops.h"
#include "timestampsplit.h"
#include "timestampstree.h"
#include "timestampstreeext.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kl {

namespace {

using namespace timeentrywidgets;

// Section of the dialog's user parameters. Reading and writing must use the same section and key,
// or a saved setting does not come back.
const QString kTimeAddSection = QStringLiteral("frmTimeAdd");
const QString kTimeAddTreeGuid = QStringLiteral("{B81218B8-52E5-4F79-AB83-1504AFA5B1C0}");
const QString kTimeAddHelpTopic = QStringLiteral("timestamp_add.htm");
constexpr char16_t kTimeAddRightClients[] = u"{8E8B55ED-2E21-4C03-923D-ADF737765737}";
// Viewing activities and work areas.
constexpr char16_t kTimeAddRightActivities[] = u"{ABC06B2B-D45E-420B-9919-D3029262D38E}";
constexpr char16_t kTimeAddRightWorkareas[] = u"{DD2C7928-2028-44C0-AA43-04E6F803DEAA}";
constexpr char16_t kTimeAddRightBilling[] = u"{D2F41ADE-2EB6-43DD-98CD-6C33819B192D}";
constexpr char16_t kTimeAddRightTasks[] = u"{E5573A42-083E-4E4E-9ACA-2C1F97982384}";
constexpr char16_t kTimeAddRightTextphrase[] = u"{6C7E6063-1121-4B96-8FA7-A18B8718C12B}";

// Fills the caller's array, which needs room for every item; at least one item is required,
// because button 0 is checked at the end. The position of a caption is the value of the choice:
// checkedIndex returns it, the entry modes index rbArt with it and storeSettings saves it, so
// captions must not change places.
QGroupBox *radioGroup(QWidget *parent, const char *name, const QString &title, const QStringList &items,
                      QRadioButton **buttons)
{
    auto *box = addNamed(new QGroupBox(title, parent), name);
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(6, 2, 6, 2);
    l->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        buttons[i] = new QRadioButton(items[i], box);
        buttons[i]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        buttons[i]->setFocusPolicy(Qt::ClickFocus);   // no tab stops
        l->addWidget(buttons[i]);
    }
    buttons[0]->setChecked(true);
    return box;
}

// Returns 0 when no button is checked, so the result can be used as an index without a test.
int checkedIndex(QRadioButton *const *buttons, int count)
{
    for (int i = 0; i < count; ++i)
        if (buttons[i]->isChecked())
            return i;
    return 0;
}

// Minutes since midnight of a time edit; -1 when empty.
int minuteOfEdit(const TqvKLDateTimeEdit *edit)
{
    // The text decides, not the value, so that an empty field (-1) and midnight (0) stay apart.
    if (edit->text().trimmed().isEmpty())
        return -1;
    const double t = edit->Time().days();
    // Drops the date part and rounds, because a time of day is rarely exact as a fraction: 0.34722
    // of a day is 499.997 minutes and has to become 500 (08:20). The modulo turns a value rounded
    // up to 1440 back into 0.
    return int(std::llround((t - std::floor(t)) * 24 * 60)) % (24 * 60);
}

// The way back from minuteOfEdit: 540 becomes 0.375, which is 09:00. The -1 of an empty field is
// not handled here, so callers test for it first.
TDateTime timeOfMinute(int minute) { return TDateTime(double(minute) / (24.0 * 60.0)); }

// Colours only the text. Without a warning the colour of the application's default palette is put
// back, so the call can be repeated with either state.
void paintWarning(QWidget *control, bool warning)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Text, warning ? KLColorFromStored(4474077) : QPalette().color(QPalette::Text));
    control->setPalette(palette);
}

// The order matters: RefreshControls reaches entries 0 and 6 by position, and buildControls
// inserts the client filter before the last entry. The key is both the action's object name and
// the name of its user parameter, so a renamed key loses the saved state and is no longer found by
// menuChecked. The captions are UTF-8 and are read with fromUtf8.
const struct {
    const char *key;
    const char *caption;
} kTimeAddViewItems[] = {{"miShowMitarbeiter", "Mitarbeiter"},   {"miShowWorkarea", "Arbeitsbereich"},
                  {"miShowActivity", "Tätigkeit"},        {"miShowPricegroup", "Abrechnungssatz"},
                  {"miShowErfassungsart", "Erfassungsart"}, {"miShowErfassungsmodus", "Erfassungsmodus"},
                  {"miShowAbrechnungsart", "Abrechnungsart"}, {"miShowErbringungsort", "Ort"},
                  {"miShowTimestamps", "Zeitstempelliste"}};

// A picker combo that is made ready just before its list drops down (the
// price group's table, time and employee; the work process's work area).
template <typename Combo>
class TPreparedOnDropDown : public Combo {
public:
    using Combo::Combo;
    // Optional. Runs at each drop-down, so the list is prepared from the other fields as they are
    // at that moment and those fields need not report their changes to the combo.
    std::function<void()> beforeDropDown;
    void showPopup() override
    {
        // Has to run before the base class shows the list, or the list would drop down with the
        // old settings.
        if (beforeDropDown)
            beforeDropDown();
        Combo::showPopup();
    }
};

} // namespace

// Builds the controls, then fills them from the preset and the saved settings while NoEvents holds
// the handlers back. Fields that others depend on come first: client, project, task, employee, day
// and time, and last the price group, which is looked up from them. The list of entries is not
// read here; showEvent starts that.
TfrmTimeAdd::TfrmTimeAdd(QWidget *owner, const TKLTimeAddPreset &preset) : QDialog(owner), m_preset(preset)
{
    setObjectName(QStringLiteral("frmTimeAdd"));
    setWindowTitle(QStringLiteral("Nachtrag"));
    // Without this, setting the client would run its handler, which empties project and task.
    // RefreshControls returns at once as well while the flag is set.
    NoEvents = true;
    buildControls();

    const int width = KLReadUserParam(kTimeAddSection, QStringLiteral("width"), 900).toInt();
    const int height = KLReadUserParam(kTimeAddSection, QStringLiteral("height"), 720).toInt();
    // Lower limits only; a stored width of 500 becomes 640. showEvent fits the dialog to the
    // screen.
    resize(std::max(width, 640), std::max(height, 520));

    // The preset (the opener's values), without reacting to each field.
    QString project = preset.project_nr;
    // The preset may hold several keys separated by semicolons; the first one is used, so "A;B"
    // gives A.
    QString client = preset.client_nr.section(u';', 0, 0);
    const QString me = KLCurrentUserNr();
    const QString running = KLRunningEntry().ActiveTimes_nr;
    // The project of the running entry is proposed only if the preset names no project and the
    // entry is meant for the current user or for nobody in particular.
    if (!IsGUIDSet(project) && KLIsGuidKeyText(running) && (preset.user_nr.isEmpty() || KLIsCurrentUser(preset.user_nr)))
        project = KLModelFirstValue(nullptr, QStringLiteral("select project_nr from times where times_nr = :t"),
                                    {{QStringLiteral("t"), running}});
    // A day of 0 or less means that none was given, and today is taken.
    edItemDate->setDate(preset.itemDate.days() > 0 ? DateOf(preset.itemDate) : DateOf(Now()));
    // Only the time of day is kept: 45000.375 becomes 0.375, which is 09:00. A value of 0 leaves
    // the field empty for now; the current time is filled in further down.
    if (preset.fromTime.days() > 0)
        edTimeFrom->setTime(TDateTime(preset.fromTime.days() - std::floor(preset.fromTime.days())));
    // A given end only makes sense with a start and an end to enter, so it selects that mode;
    // otherwise the mode last used is restored.
    if (preset.tillTime.days() > 0) {
        edTimeTill->setTime(TDateTime(preset.tillTime.days() - std::floor(preset.tillTime.days())));
        rbArt[klteFromTill]->setChecked(true);
    } else {
        SetEntryMode(KLReadUserParam(kTimeAddSection, QStringLiteral("Erfassungsart"), 0).toInt());
    }
    // A given task outranks the other values: project and client are replaced by those the task
    // belongs to, even if the preset named different ones.
    if (IsGUIDSet(preset.todo_nr) && KLIsGuidKeyText(preset.todo_nr)) {
        project = KLModelFirstValue(nullptr, QStringLiteral("select project_nr from todo where todo_nr = :t"),
                                    {{QStringLiteral("t"), preset.todo_nr}});
        client = KLModelFirstValue(nullptr, QStringLiteral("select client_nr from projects where project_nr = :p"),
                                   {{QStringLiteral("p"), project}});
    }
    // Has to be read before applyProjectClientFilter, which asks clientPanelWanted whether the
    // filter counts. The filter in turn is set before the project key.
    m_clientFilterActive = KLReadUserParam(kTimeAddSection, QStringLiteral("ClientfilterActive"), false).toBool();
    cbClient->SetKey(client);
    applyProjectClientFilter();
    cbProject->SetKey(project);
    cbTodo->setProject_nr(project);
    cbTodo->SetKey(preset.todo_nr);
    // Without the right to edit the entries of others, an employee given by the preset is ignored
    // and the current user is entered.
    const bool mayOthers = KLHasRight(QString::fromUtf16(KLRightEditForeignTimestamps));
    cbUser->SetKey(IsGUIDSet(preset.user_nr) && mayOthers ? preset.user_nr : me);
    cbProject->setUser_nr(cbUser->Key());
    cbTodo->setUser_nr(cbUser->Key());
    myctilog_nr = preset.ctilog_nr;
    SetDayMode(KLReadUserParam(kTimeAddSection, QStringLiteral("Erfassungsmodus"), 0).toInt());
    // Only a start that is still empty gets the current time, so one from the preset stays.
    if (edTimeFrom->text().trimmed().isEmpty()) {
        const TDateTime now = Now();
        edTimeFrom->setTime(timeOfMinute(HourOfTime(now) * 60 + MinuteOfTime(now)));
    }
    // The date handler is held back by NoEvents, so year, week and weekday have to be brought in
    // line by hand.
    showWeekOf(edItemDate->Date());
    cbActivity->Open();
    cbActivity->SetActivity_Nr(KLCurrentUser().defaultActivityNr);
    // A saved "off" toggles the box, and its handler starts the read timer in spite of NoEvents.
    // That has no effect before the dialog is shown, because ReadTree returns while the group is
    // not visible.
    chkbxAllProjects->setChecked(KLReadUserParam(kTimeAddSection, QStringLiteral("chkbxAllProjects"), true).toBool());
    // Without a project the entry counts as accountable; with one, the project's account mode has
    // to be 2. The flag decides whether the billing choice is offered.
    IsAccountable = !IsGUIDSet(project) || KLTimeAddReadFacts(Input()).accountMode == 2;
    // Comes after project, day, start and employee, because the price groups are looked up with
    // all four.
    presetPricegroup();
    NoEvents = false;
}

TfrmTimeAdd::~TfrmTimeAdd() = default;

// Creates the header, a splitter with the scrolling form above the list of entries, and the button
// row, and connects the handlers at the end, when all the controls they use exist. Called once,
// from the constructor. Which panels show is not decided here but in RefreshControls, with few
// exceptions.
void TfrmTimeAdd::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    dialogheader = addNamed(new TqvWizardheader(this), "dialogheader");
    dialogheader->setFixedHeight(59);
    dialogheader->SetTitel(QStringLiteral("Projektzeitnachtrag"));
    dialogheader->SetText(
        {QStringLiteral("Bitte geben Sie nun die Zeiten ein, die Sie für ein Projekt nachtragen möchten.")});
    dialogheader->SetGlyphShow(false);
    layout->addWidget(dialogheader);

    auto *split = addNamed(new QSplitter(Qt::Vertical, this), "splitter");
    layout->addWidget(split, 1);
    auto *scroll = new QScrollArea(split);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Created without a parent; setWidget hands it to the scroll area, which deletes it.
    auto *top = addNamed(new QWidget, "paTop");
    scroll->setWidget(top);
    auto *form = new QVBoxLayout(top);
    form->setContentsMargins(8, 4, 8, 4);
    form->setSpacing(4);

    lbMessageProject = addNamed(new TqvKLLabelMessage(top), "lbMessageProject");
    lbMessageProject->SetMessageType(kllbmtWarning);
    lbMessageProject->setWordWrap(true);
    lbMessageProject->hide();
    form->addWidget(lbMessageProject);

    cbClient = addNamed(new TKLPickClient(top), "cbClient");
    cbClient->setToolTip(QStringLiteral("Kundenfilter für Projektauswahl"));
    paClient = captionRow(top, "paClient", QStringLiteral("&Kunde"), {cbClient});
    form->addWidget(paClient);
    cbProject = addNamed(new TKLPickProject(top), "cbProject");
    cbProject->SetTitle(QStringLiteral("Projekt auswählen"));
    cbProject->SetTitletext(
        {QStringLiteral("Bitte wählen Sie das Projekt aus für das Sie einen Nachtrag erstellen möchten.")});
    cbProject->SetDisplayOptions({dopShowClientname, dopShowParentProjectname, dopShowProjectnumber,
                                  dopFilterByClient, dopAllowTimeAccountsOnly});
    btnUseRunningProject = toolButton(top, "btnUseRunningProject", QStringLiteral("▶"),
                                      QStringLiteral("Laufendes Projekt übernehmen"));
    paProjekt = captionRow(top, "paProjekt", QStringLiteral("&Projekt / Nr."), {cbProject, btnUseRunningProject});
    form->addWidget(paProjekt);
    // the filter menu of the project row: the client filter of the project picker
    pmFilter = new QMenu(paProjekt);
    miCLientfilter = pmFilter->addAction(QStringLiteral("Kundenfilter für Projekt"));
    miCLientfilter->setObjectName(QStringLiteral("miCLientfilter"));
    miCLientfilter->setCheckable(true);
    paProjekt->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(paProjekt, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmFilter->popup(paProjekt->mapToGlobal(at)); });

    paPanel = addNamed(new QWidget(top), "paPanel");
    auto *panel = new QHBoxLayout(paPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    // Puts a caption above a control and returns the pair as a named panel, so that
    // RefreshControls can hide both together. The buddy makes the caption's shortcut letter lead
    // to the control, and the stretch keeps the pair at the top.
    const auto stacked = [this](const char *name, const QString &caption, QWidget *control) {
        auto *w = addNamed(new QWidget(paPanel), name);
        auto *l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        auto *label = new QLabel(caption, w);
        label->setBuddy(control);
        l->addWidget(label);
        l->addWidget(control);
        l->addStretch();
        return w;
    };
    cbUser = addNamed(new TKLPickUser(paPanel), "cbUser");
    cbUser->setToolTip(QStringLiteral("Mitarbeiter für den Sie einen Nachtrag vornehmen möchten"));
    cbUser->setMinimumWidth(170);
    paMitarbeiter = stacked("paMitarbeiter", QStringLiteral("&Mitarbeiter"), cbUser);
    cbActivity = addNamed(new TKLActivityPickerCombobox(paPanel), "cbActivity");
    cbActivity->setMinimumWidth(140);
    paActivity = stacked("paActivity", QStringLiteral("&Tätigkeit"), cbActivity);
    // The member has the type of the base class, but showPopup is virtual, so the callback still
    // runs. It uses cbPricegroup, which is assigned in the next statements, long before a list can
    // drop down.
    auto *pricegroups = new TPreparedOnDropDown<TKLPricegroupPickerCombobox>(paPanel);
    pricegroups->beforeDropDown = [this] { preparePricegroupList(); };
    cbPricegroup = addNamed(static_cast<TKLPricegroupPickerCombobox *>(pricegroups), "cbPricegroup");
    cbPricegroup->setMinimumWidth(140);
    paPricegroup = stacked("paPricegroup", QStringLiteral("Ab&rechnungssatz"), cbPricegroup);
    rgArt = radioGroup(paPanel, "rgArt", QStringLiteral("Erfassungsart"),
                       {QStringLiteral("Von/Bis"), QStringLiteral("Stunden"), QStringLiteral("Rückwirkend")}, rbArt);
    rgErfassungsmodus = radioGroup(paPanel, "rgErfassungsmodus", QStringLiteral("Erfassungsmodus"),
                                   {QStringLiteral("Datum"), QStringLiteral("Woche")}, rbErfassungsmodus);
    rgAbrechnung = radioGroup(paPanel, "rgAbrechnung", QStringLiteral("Verrechenbar"),
                              {QStringLiteral("Ja"), QStringLiteral("Nein")}, rbAbrechnung);
    // The casts give the braced list a single element type; without them the group boxes would not
    // match the plain widgets and the loop would not compile.
    for (QWidget *w : {paMitarbeiter, paActivity, paPricegroup, static_cast<QWidget *>(rgArt),
                       static_cast<QWidget *>(rgErfassungsmodus), static_cast<QWidget *>(rgAbrechnung)})
        panel->addWidget(w, 0, Qt::AlignTop);
    panel->addStretch();
    form->addWidget(paPanel);

    cbTodo = addNamed(new TKLPickTodo(top), "cbTodo");
    btnEditTodo = toolButton(top, "btnEditTodo", QStringLiteral("…"), QStringLiteral("Aufgabe öffnen"));
    paTodo = captionRow(top, "paTodo", QStringLiteral("&Aufgabe"), {cbTodo, btnEditTodo});
    form->addWidget(paTodo);
    cbLocation = addNamed(new TqvKLMRUComboBox(top), "cbLocation");
    cbLocation->SetSection(QStringLiteral("MRULocations"));
    cbLocation->SetMaxItemCount(100);
    cbLocation->SetHandleKLUserparams(false);
    cbLocation->lineEdit()->setMaxLength(160);
    btnShowOnMap = toolButton(top, "btnShowOnMap", QStringLiteral("Karte"), QStringLiteral("Auf Karte anzeigen"));
    btnEditLocations = toolButton(top, "btnEditLocations", QStringLiteral("…"), QStringLiteral("Orte bearbeiten"));
    paLocation = captionRow(top, "paLocation", QStringLiteral("&Ort"), {cbLocation, btnShowOnMap, btnEditLocations});
    form->addWidget(paLocation);
    edTicketnumber = addNamed(new QLineEdit(top), "edTicketnumber");
    edTicketnumber->setMaxLength(20);
    btnOpenTicket = toolButton(top, "btnOpenTicket", QStringLiteral("Öffnen"), QStringLiteral("Ticket öffnen"));
    paTicketnumber = captionRow(top, "paTicketnumber", QStringLiteral("Ticket&nummer"), {edTicketnumber, btnOpenTicket});
    form->addWidget(paTicketnumber);
    cbWorkarea = addNamed(new TKLWorkareaPickerCombobox(top), "cbWorkarea");
    auto *processes = new TPreparedOnDropDown<TKLWorkprocessPickerCombobox>(top);
    // the processes of the chosen work area only
    processes->beforeDropDown = [this] { cbWorkprocess->SetMasterWorkarea_Nr(cbWorkarea->Workarea_Nr()); };
    cbWorkprocess = addNamed(static_cast<TKLWorkprocessPickerCombobox *>(processes), "cbWorkprocess");
    paWorkarea = addNamed(new QWidget(top), "paWorkarea");
    {
        auto *l = new QHBoxLayout(paWorkarea);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(captionRow(paWorkarea, "paWorkareaCaption", QStringLiteral("Arbeits&bereich"), {cbWorkarea}), 1);
        l->addWidget(captionRow(paWorkarea, "paWorkprocess", QStringLiteral("Arbeits&gang"), {cbWorkprocess}, 80), 1);
    }
    form->addWidget(paWorkarea);

    // The day, as a date or as year, week and weekday.
    auto *dayRow = addNamed(new QWidget(top), "paDay");
    auto *day = new QHBoxLayout(dayRow);
    day->setContentsMargins(0, 0, 0, 0);
    edItemDate = addNamed(new TqvKLDateTimeEdit(dayRow), "edItemDate");
    edItemDate->setDataType(dtDate);
    edItemDate->setToolTip(QStringLiteral("Datum des Tages für den Sie einen Nachtrag vornehmen möchten"));
    edItemDate->setFixedWidth(100);
    btnTagZurueck = toolButton(dayRow, "btnTagZurueck", QStringLiteral("◀"), QStringLiteral("Vorheriger Tag (Strg+Links)"));
    btnTagWeiter = toolButton(dayRow, "btnTagWeiter", QStringLiteral("▶"), QStringLiteral("Nächster Tag (Strg+Rechts)"));
    paMultiDatum = captionRow(dayRow, "paMultiDatum", QStringLiteral("&Datum"), {edItemDate, btnTagZurueck, btnTagWeiter});
    edCWYear = addNamed(new QSpinBox(dayRow), "edCWYear");
    edCWYear->setRange(1900, 2999);
    edCWYear->setToolTip(QStringLiteral("Jahr"));
    edCWWeek = addNamed(new QSpinBox(dayRow), "edCWWeek");
    // An ISO year has 52 or 53 weeks. After a change setDay shows the week of the resulting day,
    // so the fields follow the date and not the number typed.
    edCWWeek->setRange(1, 53);
    edCWWeek->setToolTip(QStringLiteral("Kalenderwoche"));
    cbCWDay = addNamed(new QComboBox(dayRow), "cbCWDay");
    // Monday comes first, so the index plus 1 is the ISO weekday: 0 becomes 1 for Monday, 6
    // becomes 7 for Sunday. The handlers and showWeekOf convert with this offset.
    cbCWDay->addItems({QStringLiteral("Montag"), QStringLiteral("Dienstag"), QStringLiteral("Mittwoch"),
                       QStringLiteral("Donnerstag"), QStringLiteral("Freitag"), QStringLiteral("Samstag"),
                       QStringLiteral("Sonntag")});
    cbCWDay->setToolTip(QStringLiteral("Wochentag"));
    btnKWTagZurueck = toolButton(dayRow, "btnKWTagZurueck", QStringLiteral("◀"), QStringLiteral("Vorheriger Tag (Strg+Links)"));
    btnKWTagWeiter = toolButton(dayRow, "btnKWTagWeiter", QStringLiteral("▶"), QStringLiteral("Nächster Tag (Strg+Rechts)"));
    paMultiKW = addNamed(new QWidget(dayRow), "paMultiKW");
    {
        auto *l = new QHBoxLayout(paMultiKW);
        l->setContentsMargins(0, 0, 0, 0);
        auto *cap = new QLabel(QStringLiteral("Jahr"), paMultiKW);
        cap->setMinimumWidth(110);
        l->addWidget(cap);
        l->addWidget(edCWYear);
        l->addWidget(new QLabel(QStringLiteral("KW"), paMultiKW));
        l->addWidget(edCWWeek);
        l->addWidget(cbCWDay);
        l->addWidget(btnKWTagZurueck);
        l->addWidget(btnKWTagWeiter);
    }
    day->addWidget(paMultiDatum);
    day->addWidget(paMultiKW);
    day->addStretch();
    form->addWidget(dayRow);

    // The times of the three entry modes.
    auto *timesRow = addNamed(new QWidget(top), "paTimes");
    auto *times = new QHBoxLayout(timesRow);
    times->setContentsMargins(0, 0, 0, 0);
    // The modes with a start share these two edits, while the retroactive mode has a pair of its
    // own in its panel. All three panels are built, and RefreshControls shows the one that fits
    // the mode.
    edTimeFrom = timeEdit(timesRow, "edTimeFrom");
    edTimeFrom->setToolTip(QStringLiteral("Uhrzeit unter der der Zeitstempel nachgetragen werden soll"));
    edTimeTill = timeEdit(timesRow, "edTimeTill");
    edTimeTill->setToolTip(edTimeFrom->toolTip());
    lbTimeFrom = new QLabel(QStringLiteral("&Von"), timesRow);
    lbTimeFrom->setMinimumWidth(110);
    lbTimeFrom->setBuddy(edTimeFrom);
    lbTimeTill = new QLabel(QStringLiteral("&Bis"), timesRow);
    lbTimeTill->setBuddy(edTimeTill);
    edMinutesPause = durationEdit(timesRow, "edMinutesPause", klddmTextualMinutes);
    edTotalHours = durationEdit(timesRow, "edTotalHours", klddmTextualLong);
    // Only shows a result: RefreshControls writes the computed length into it.
    edTotalHours->setEnabled(false);
    edTotalHours->setShowEmptyStringWhenZero(false);
    paEntrymodeFromTill = captionRow(timesRow, "paEntrymodeFromTill", QStringLiteral("inkl. Pa&use"),
                                     {edMinutesPause, new QLabel(QStringLiteral("=")), edTotalHours}, 60);
    edTotalHoursEntry = durationEdit(timesRow, "edTotalHoursEntry", klddmTextualHours);
    edTotalHoursEntry->setToolTip(QStringLiteral("Anzahl Stunden z.B. \"1.5\" , \"8h 20m\" oder \"2:25\""));
    edMinutesPauseEntry = durationEdit(timesRow, "edMinutesPauseEntry", klddmTextualMinutes);
    paEntrymodeFromHours = captionRow(timesRow, "paEntrymodeFromHours", QStringLiteral("St&unden"),
                                      {edTotalHoursEntry, new QLabel(QStringLiteral("zzgl. P&ause")), edMinutesPauseEntry},
                                      60);
    edTotalHoursEntryRetro = durationEdit(timesRow, "edTotalHoursEntryRetro", klddmTextualHours);
    edMinutesPauseRetro = durationEdit(timesRow, "edMinutesPauseRetro", klddmTextualMinutes);
    edTimeTillRetro = timeEdit(timesRow, "edTimeTillRetro");
    edTimeFromRetro = timeEdit(timesRow, "edTimeFromRetro");
    // Also a result: the start computed from end, hours and pause.
    edTimeFromRetro->setEnabled(false);
    paEntrymodeHoursRetroactivly =
        captionRow(timesRow, "paEntrymodeHoursRetroactivly", QStringLiteral("Uhr&zeit"),
                   {edTimeTillRetro, new QLabel(QStringLiteral("- St&unden")), edTotalHoursEntryRetro,
                    new QLabel(QStringLiteral("inkl. P&ause")), edMinutesPauseRetro,
                    new QLabel(QStringLiteral(" = Anfangszeit")), edTimeFromRetro},
                   110);
    times->addWidget(lbTimeFrom);
    times->addWidget(edTimeFrom);
    times->addWidget(lbTimeTill);
    times->addWidget(edTimeTill);
    times->addWidget(paEntrymodeFromTill);
    times->addWidget(paEntrymodeFromHours);
    times->addWidget(paEntrymodeHoursRetroactivly);
    times->addStretch();
    form->addWidget(timesRow);

    edRichViewText = addNamed(new TqvKLRichViewEdit(top), "edRichViewText");
    edRichViewText->SetTextphrasesGroupID(kltpTimestamp);
    edRichViewText->SetSettingsGUID(QStringLiteral("{53414DEB-23E2-46C0-91CC-D9E29B871E6B}"));
    edRichViewText->setMinimumHeight(66);
    chkbxAddTextphrase = addNamed(new QCheckBox(QStringLiteral("Als Textbaustein aufnehmen"), top), "chkbxAddTextphrase");
    auto *commentCaption = new QLabel(QStringLiteral("&Kommentar"), top);
    commentCaption->setBuddy(edRichViewText);
    form->addWidget(commentCaption);
    form->addWidget(edRichViewText, 1);
    form->addWidget(chkbxAddTextphrase);

    gbTimestamps = addNamed(new QGroupBox(QStringLiteral("Bereits erfasste Zeiten"), split), "gbTimestamps");
    auto *list = new QVBoxLayout(gbTimestamps);
    list->setContentsMargins(4, 4, 4, 4);
    chkbxAllProjects = addNamed(new QCheckBox(QStringLiteral("Alle Projekte"), gbTimestamps), "chkbxAllProjects");
    chkbxAllProjects->setToolTip(QStringLiteral("Zeitstempel aller Projekte anzeigen"));
    chkbxAllProjects->setChecked(true);
    auto *listBar = addNamed(new QWidget(gbTimestamps), "paListBar");
    auto *lb = new QHBoxLayout(listBar);
    lb->setContentsMargins(0, 0, 0, 0);
    tbTimes = addNamed(new QToolBar(listBar), "tbTimes");
    tbTimes->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    lb->addWidget(tbTimes, 1);
    lb->addWidget(chkbxAllProjects);
    list->addWidget(listBar);
    // the list the windows place: its entries open their project, task, item, invoice, client and employee
    vtvTimes = addNamed(new TqvKLTreeTimestampsExt(gbTimestamps), "vtvTimes");
    vtvTimes->SetTreeGUID(kTimeAddTreeGuid);
    vtvTimes->SetObjectname(QStringLiteral("Zeitstempel"));
    vtvTimes->SetDisplayDataWithoutMaster(true);
    vtvTimes->SetSortDirection(Qt::DescendingOrder);
    // entries are added through the dialog itself, not the list's "Nachtrag"
    vtvTimes->SetOptions({klopCreateHeaderPopupmenu, klopCreatePopupmenu, klopCreatePopupmenuToolbarConfig,
                          klopUseContextPopupmenu, klopActionDisabledNew, klopAlternatingColors, klopCanBlinkIcon,
                          klopShowProgressCircle, klopShowButtonRefresh, klopShowFilterVisibility});
    vtvTimes->SetColumnsAvailable({kltsFrom, kltsMinutes, kltsMinutesPause, kltsNachtrag, kltsComment,
                                   kltsProjectname, kltsActions});
    vtvTimes->Filter().OptionsExt = {kltsShowFooter, kltsMultiline, kltsShowFilterAccountMode, kltsShowFilterDate};
    vtvTimes->SetToolbar(tbTimes);
    list->addWidget(vtvTimes, 1);
    lbMessagePerformance = addNamed(new TqvKLLabelMessage(gbTimestamps), "lbMessagePerformance");
    lbMessagePerformance->SetMessageType(kllbmtHint);
    lbMessagePerformance->setWordWrap(true);
    lbMessagePerformance->setText(KLTimeAddPerformanceHintText());
    lbMessagePerformance->hide();
    list->addWidget(lbMessagePerformance);

    // Called when GUID, options, columns, filter and toolbar are set, so that they are in place
    // when it runs.
    vtvTimes->Loaded();
    // Adding both in this order fixes the form above and the list below; the stretch factors 3 and
    // 2 go by these positions.
    split->addWidget(scroll);
    split->addWidget(gbTimestamps);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    auto *buttons = addNamed(new QWidget(this), "paButtons");
    auto *bl = new QHBoxLayout(buttons);
    bl->setContentsMargins(6, 4, 6, 4);
    btnOptionen = toolButton(buttons, "btnOptionen", QStringLiteral("Anzeige"), QString());
    btnOptionen->setPopupMode(QToolButton::InstantPopup);
    pmOptionen = new QMenu(btnOptionen);
    for (const auto &item : kTimeAddViewItems) {
        QAction *a = pmOptionen->addAction(QString::fromUtf8(item.caption));
        a->setObjectName(QLatin1String(item.key));
        a->setCheckable(true);
        // An item that was never saved counts as checked. The state is set before the handler is
        // connected, because that handler starts TimerReadTree, which is only created further
        // down.
        a->setChecked(KLReadUserParam(kTimeAddSection, QLatin1String(item.key), true).toBool());
        connect(a, &QAction::toggled, this, [this] {
            RefreshControls();
            TimerReadTree->start();
        });
        m_menuItems << a;
    }
    miShowKundenfilter = new QAction(QStringLiteral("Kundenfilter"), pmOptionen);
    miShowKundenfilter->setObjectName(QStringLiteral("miShowKundenfilter"));
    miShowKundenfilter->setCheckable(true);
    // Goes before the last entry. It is kept out of m_menuItems, so storeSettings does not save
    // it; its state follows the client panel, and SetClientFilterActive writes the setting.
    pmOptionen->insertAction(m_menuItems.back(), miShowKundenfilter);
    btnOptionen->setMenu(pmOptionen);
    // both client items say whether the client panel shows, and switch it
    for (QAction *a : {miShowKundenfilter, miCLientfilter})
        connect(a, &QAction::triggered, this, [this](bool on) { SetClientFilterActive(on); });
    // Both items take their check mark from the panel just before a menu opens. setChecked does
    // not emit triggered, so this update does not switch the filter.
    for (QMenu *m : {pmOptionen, pmFilter})
        connect(m, &QMenu::aboutToShow, this, [this] {
            for (QAction *a : {miShowKundenfilter, miCLientfilter})
                a->setChecked(paClient->isVisibleTo(this));
        });
    btnHelp = addNamed(new QPushButton(QStringLiteral("Hilfe"), buttons), "btnHelp");
    connect(btnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(KLHelpSystem().get(), kTimeAddHelpTopic); });
    btnSave = addNamed(new QPushButton(QStringLiteral("Speichern && &Neu"), buttons), "btnSave");
    btnSave->setToolTip(QStringLiteral("Nachtrag speichern und neuen Erfassen (Strg+S)"));
    btnSaveAndClose = addNamed(new QPushButton(QStringLiteral("&Speichern und Schließen"), buttons), "btnSaveAndClose");
    btnSaveAndClose->setToolTip(QStringLiteral("Nachtrag speichern und Dialog Schließen (Strg+Eingabe)"));
    btnCancel = addNamed(new QPushButton(QStringLiteral("Schließen"), buttons), "btnCancel");
    bl->addWidget(btnOptionen);
    bl->addWidget(btnHelp);
    bl->addStretch();
    bl->addWidget(btnSave);
    bl->addWidget(btnSaveAndClose);
    bl->addWidget(btnCancel);
    layout->addWidget(buttons);

    // Gathers requests to read the list: a start while the timer runs begins the 10 ms anew, so
    // several changes in a row cause one read. It runs from the event loop, after the handler that
    // asked for it has returned.
    TimerReadTree = new QTimer(this);
    TimerReadTree->setSingleShot(true);
    TimerReadTree->setInterval(10);
    connect(TimerReadTree, &QTimer::timeout, this, &TfrmTimeAdd::ReadTree);

    // ---- the handlers
    const auto refresh = [this] { RefreshControls(); };
    // Passes the project on to the task picker and works out IsAccountable before RefreshControls,
    // which shows or hides the billing choice by it. The list depends on the project only while it
    // is not showing all projects, so it is read again just in that case.
    cbProject->OnSelectionChanged = [this](QObject *) {
        if (NoEvents)
            return;
        cbTodo->setProject_nr(cbProject->Key());
        IsAccountable = !IsGUIDSet(cbProject->Key()) || KLTimeAddReadFacts(Input()).accountMode == 2;
        if (!chkbxAllProjects->isChecked())
            TimerReadTree->start();
        CheckProjectMessage();
        RefreshControls();
    };
    // A change of task needs the same steps, because both the project facts and the project
    // message are worked out with the task key.
    cbTodo->OnSelectionChanged = cbProject->OnSelectionChanged;
    // Sets the filter again right before the selection opens, because switching the client panel
    // on or off does not touch the picker.
    cbProject->OnBeforeSelectionDialog = [this](QObject *) { applyProjectClientFilter(); };
    // The chosen project and task may belong to another client, so both are emptied once the new
    // filter is set.
    cbClient->OnSelectionChanged = [this](QObject *) {
        if (NoEvents)
            return;
        applyProjectClientFilter();
        cbProject->SetKey(QString());
        cbTodo->SetKey(QString());
    };
    // The employee decides on the price group, on the list of entries and on the project message,
    // and both pickers work with this key, so all of them are renewed.
    cbUser->OnSelectionChanged = [this](QObject *) {
        if (NoEvents)
            return;
        cbProject->setUser_nr(cbUser->Key());
        cbTodo->setUser_nr(cbUser->Key());
        presetPricegroup();
        TimerReadTree->start();
        CheckProjectMessage();
        RefreshControls();
    };
    for (int i = 0; i < 3; ++i)
        connect(rbArt[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // A change of mode toggles two buttons, the one switched off and the one switched on;
            // only the latter counts.
            if (!on || NoEvents)
                return;
            // Each switch to this mode proposes the current time as the end and puts the cursor
            // into the hours, the value still missing.
            if (i == klteRetroactive) {
                const TDateTime now = Now();
                edTimeTillRetro->setTime(timeOfMinute(HourOfTime(now) * 60 + MinuteOfTime(now)));
                edTotalHoursEntryRetro->setFocus();
            }
            RefreshControls();
        });
    for (QRadioButton *b : {rbErfassungsmodus[0], rbErfassungsmodus[1], rbAbrechnung[0], rbAbrechnung[1]})
        connect(b, &QRadioButton::toggled, this, refresh);
    for (TqvKLDateTimeEdit *e : {edTimeFrom, edTimeTill, edTimeTillRetro, edItemDate})
        e->OnDatetimeChange = [this](TqvKLDateTimeEdit *edit) {
            if (NoEvents)
                return;
            // Keeps year, week and weekday on the same day as the date, so the day survives a
            // change between date and week entry.
            if (edit == edItemDate)
                showWeekOf(edItemDate->Date());
            RefreshControls();
        };
    for (TqvKLEditDuration *e : {edMinutesPause, edTotalHoursEntry, edMinutesPauseEntry, edTotalHoursEntryRetro,
                                 edMinutesPauseRetro})
        connect(e, &QComboBox::currentTextChanged, this, refresh);
    for (QSpinBox *s : {edCWYear, edCWWeek})
        connect(s, &QSpinBox::valueChanged, this, [this] {
            // Only the three fields together give a day. The test is needed because showWeekOf
            // sets them one after the other: a half-changed combination would otherwise be taken
            // for a day the user chose.
            if (!NoEvents)
                setDay(DateFromIsoWeek(edCWYear->value(), edCWWeek->value(), cbCWDay->currentIndex() + 1));
        });
    connect(cbCWDay, &QComboBox::currentIndexChanged, this, [this] {
        if (!NoEvents)
            setDay(DateFromIsoWeek(edCWYear->value(), edCWWeek->value(), cbCWDay->currentIndex() + 1));
    });
    connect(btnTagWeiter, &QToolButton::clicked, this, [this] { StepDay(+1); });
    connect(btnKWTagWeiter, &QToolButton::clicked, this, [this] { StepDay(+1); });
    connect(btnTagZurueck, &QToolButton::clicked, this, [this] { StepDay(-1); });
    connect(btnKWTagZurueck, &QToolButton::clicked, this, [this] { StepDay(-1); });
    connect(cbLocation, &QComboBox::currentTextChanged, this, refresh);
    connect(edTicketnumber, &QLineEdit::textChanged, this, refresh);
    connect(chkbxAllProjects, &QCheckBox::toggled, this, [this] { TimerReadTree->start(); });
    connect(btnUseRunningProject, &QToolButton::clicked, this, [this] {
        const QString running = KLRunningEntry().ActiveTimes_nr;
        // Without a running entry there is no key to look up, and the chosen project stays.
        if (KLIsGuidKeyText(running))
            cbProject->SetKey(KLModelFirstValue(nullptr,
                                                QStringLiteral("select project_nr from times where times_nr = :t"),
                                                {{QStringLiteral("t"), running}}));
    });
    connect(btnEditTodo, &QToolButton::clicked, this, [this] {
        if (const TKLShowTodoEditByNr open = KLShowTodoEditByNrHook().get())
            open(this, cbTodo->Key(), 0);
    });
    connect(btnOpenTicket, &QToolButton::clicked, this,
            [this] { KLOpenExternalTicket(nullptr, edTicketnumber->text().trimmed()); });
    connect(btnEditLocations, &QToolButton::clicked, this, [this] { cbLocation->EditList(QStringLiteral("Orte"), true); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnSaveAndClose, &QPushButton::clicked, this, &TfrmTimeAdd::btnSaveAndCloseClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmTimeAdd::reject);
}

// A key that no item has counts as checked, so the panel asked about is not hidden by the menu.
bool TfrmTimeAdd::menuChecked(const char *key) const
{
    for (const QAction *a : m_menuItems)
        if (a->objectName() == QLatin1String(key))
            return a->isChecked();
    return true;
}

// Collects the form into one value, on which the computed times, the missing marks and the saving
// are all based. Optional fields go by the visibility of their panel: what the user cannot see is
// passed as empty, even if the control still holds a value. The result therefore depends on
// RefreshControls having set the panels before.
TKLTimeAddInput TfrmTimeAdd::Input() const
{
    TKLTimeAddInput in;
    in.entryMode = checkedIndex(rbArt, 3);
    // an emptied day field keeps its last date inside: empty is no day
    in.day = edItemDate->text().trimmed().isEmpty() ? TDateTime(0) : edItemDate->Date();
    // In the retroactive mode this edit is hidden and holds the start RefreshControls last
    // computed; the end comes from an edit of its own.
    in.fromMinute = minuteOfEdit(edTimeFrom);
    in.tillMinute = in.entryMode == klteRetroactive ? minuteOfEdit(edTimeTillRetro) : minuteOfEdit(edTimeTill);
    // With start and end given, the length follows from the two times, so hoursMinutes is left as
    // it is and only the pause is read.
    switch (in.entryMode) {
    case klteHours:
        in.hoursMinutes = edTotalHoursEntry->MinutesTotal();
        in.pauseMinutes = edMinutesPauseEntry->MinutesTotal();
        break;
    case klteRetroactive:
        in.hoursMinutes = edTotalHoursEntryRetro->MinutesTotal();
        in.pauseMinutes = edMinutesPauseRetro->MinutesTotal();
        break;
    default:
        in.pauseMinutes = edMinutesPause->MinutesTotal();
        break;
    }
    in.projectNr = cbProject->Key();
    in.todoNr = cbTodo->Key();
    in.userNr = cbUser->Key();
    // Not billable only if the choice is visible and "Nein" is checked; hidden, it counts as "Ja"
    // whichever button is set.
    in.billableChoice = !(rgAbrechnung->isVisible() && rbAbrechnung[1]->isChecked());
    in.pricegroupRequired = paPricegroup->isVisible();
    // A visible price group is also a required one. Hidden, its key is dropped, so a group chosen
    // for an earlier project is not passed along.
    in.pricegroupNr = in.pricegroupRequired ? cbPricegroup->Pricegroup_Nr() : QString();
    in.comment = edRichViewText->IsEmpty() ? QString() : edRichViewText->ToRTFString();
    in.location = cbLocation->currentText().trimmed();
    in.activityNr = paActivity->isVisible() ? cbActivity->Activity_Nr() : QString();
    in.workareaNr = paWorkarea->isVisible() ? cbWorkarea->Workarea_Nr() : QString();
    in.workprocessNr = paWorkarea->isVisible() ? cbWorkprocess->Workprocess_Nr() : QString();
    in.ctilogNr = myctilog_nr;
    return in;
}

// Brings the whole form in line with its input, in this order: panels, computed times, marks for
// missing values, save buttons. The panels come first because Input leaves out hidden fields. It
// does nothing before the dialog is visible, since isVisible is false for every control until
// then; showEvent makes the first effective call.
void TfrmTimeAdd::RefreshControls()
{
    if (NoEvents || !isVisible())
        return;
    // The times set below would call this method again through their handlers. The flag is cleared
    // at the end, so a return added in between would leave all handlers switched off.
    NoEvents = true;
    const TSysConfiguration *sys = KLSysConfiguration();
    const bool single = KLIsSingleUser();
    const bool othersTimes = KLHasRightTimesOfOthers();
    // Entries 0 and 6 of kTimeAddViewItems, employee and billing. An item is offered only when its
    // panel could show at all.
    m_menuItems[0]->setVisible(!single && othersTimes);
    m_menuItems[6]->setVisible(IsAccountable);
    paMitarbeiter->setVisible(!single && menuChecked("miShowMitarbeiter") && othersTimes);
    paMitarbeiter->setEnabled(KLHasRight(QString::fromUtf16(KLRightEditForeignTimestamps)));
    paActivity->setVisible(menuChecked("miShowActivity") && KLHasRight(QString::fromUtf16(kTimeAddRightActivities)));
    paWorkarea->setVisible(menuChecked("miShowWorkarea") && sys && sys->ModuleActiveWorkareas &&
                           KLHasRight(QString::fromUtf16(kTimeAddRightWorkareas)));
    // Asks the database at each refresh. The menu item and the module are tested first, so the
    // query is not run when either already hides the panel. Only the value 4 shows the price
    // groups.
    paPricegroup->setVisible(menuChecked("miShowPricegroup") && sys && sys->ModuleActivePricetables &&
                             KLModelFirstNumber(nullptr,
                                                QStringLiteral("select getpricefrom from projects where project_nr = :p"),
                                                {{QStringLiteral("p"), cbProject->Key()}}, 0) == 4);
    rgArt->setVisible(menuChecked("miShowErfassungsart"));
    rgErfassungsmodus->setVisible(menuChecked("miShowErfassungsmodus"));
    rgAbrechnung->setVisible(menuChecked("miShowAbrechnungsart") && IsAccountable &&
                             KLHasRight(QString::fromUtf16(kTimeAddRightBilling)));
    paPanel->setVisible(paMitarbeiter->isVisibleTo(this) || paActivity->isVisibleTo(this) ||
                        paPricegroup->isVisibleTo(this) || rgArt->isVisibleTo(this) ||
                        rgErfassungsmodus->isVisibleTo(this) || rgAbrechnung->isVisibleTo(this));
    paLocation->setVisible(menuChecked("miShowErbringungsort"));
    gbTimestamps->setVisible(menuChecked("miShowTimestamps"));
    paTodo->setVisible((!sys || sys->ModuleActiveTodo) && KLHasRight(QString::fromUtf16(kTimeAddRightTasks)));
    miShowKundenfilter->setVisible(sys && sys->ModuleActiveClients &&
                                   KLHasRight(QString::fromUtf16(kTimeAddRightClients)));
    paClient->setVisible(clientPanelWanted());
    btnHelp->setVisible(KLHelpSystem() != nullptr);
    paTicketnumber->setVisible(sys && sys->UseExternalTicketsystem);
    btnOpenTicket->setEnabled(!edTicketnumber->text().trimmed().isEmpty());
    // The map search has no address setting yet: its button stays hidden.
    btnShowOnMap->setVisible(false);
    // The task dialog is a slot filled by the task views; hidden while empty.
    btnEditTodo->setVisible(bool(KLShowTodoEditByNrHook().get()));
    btnEditTodo->setEnabled(IsGUIDSet(cbTodo->Key()) && KLHasRight(QString::fromUtf16(kTimeAddRightTasks)));
    btnUseRunningProject->setEnabled(KLIsGuidKeyText(KLRunningEntry().ActiveTimes_nr));

    // Taken only now, after the panels above are set, because the price group, activity and work
    // area are passed only while visible.
    const TKLTimeAddInput in = Input();
    const bool week = checkedIndex(rbErfassungsmodus, 2) == 1;
    paMultiDatum->setVisible(!week);
    paMultiKW->setVisible(week);
    paEntrymodeFromTill->setVisible(in.entryMode == klteFromTill);
    paEntrymodeFromHours->setVisible(in.entryMode == klteHours);
    paEntrymodeHoursRetroactivly->setVisible(in.entryMode == klteRetroactive);
    edTimeFrom->setVisible(in.entryMode != klteRetroactive);
    lbTimeFrom->setVisible(in.entryMode != klteRetroactive);
    edTimeTill->setVisible(in.entryMode != klteRetroactive);
    lbTimeTill->setVisible(in.entryMode != klteRetroactive);
    // With hours entered, the end is a result and is shown but not editable.
    edTimeTill->setEnabled(in.entryMode == klteFromTill);

    // Each mode enters two of start, end and length and shows the third: the length for start and
    // end, the end for hours, the start for the retroactive mode.
    const TKLTimeAddSpan span = KLTimeAddComputeSpan(in);
    if (in.entryMode == klteFromTill) {
        edTotalHours->setMinutesTotal(span.minutes);
        paintWarning(edTotalHours, span.negative);
    } else if (in.entryMode == klteHours) {
        // A till of 0 means there is no end yet. Otherwise only the time of day is shown, so an
        // end after midnight loses its date here: 45001.0625 is shown as 01:30.
        edTimeTill->setTime(span.till.days() == 0 ? TDateTime(0)
                                                  : TDateTime(span.till.days() - std::floor(span.till.days())));
        paintWarning(edTotalHoursEntry, span.negative);
    } else {
        // A negative minute means no start could be computed. A valid one also goes into the
        // hidden start edit, where the next Input finds it and where it stays when the user
        // changes to another mode.
        edTimeFromRetro->setTime(span.retroFromMinute < 0 ? TDateTime(0) : timeOfMinute(span.retroFromMinute));
        if (span.retroFromMinute >= 0)
            edTimeFrom->setTime(timeOfMinute(span.retroFromMinute));
        paintWarning(edTotalHoursEntryRetro, span.negative);
    }
    // Only marks the fields; whether the entry can be saved is decided by span.complete below.
    const TKLTimeAddMissing missing = KLTimeAddMissingInputs(in);
    paintMissing(cbProject, missing.project);
    paintMissing(cbUser, missing.user);
    paintMissing(edItemDate, missing.day);
    paintMissing(edTimeFrom, missing.fromTime);
    paintMissing(edTimeTillRetro, missing.retroTill);
    paintMissing(edTotalHoursEntry, missing.hours);
    // the price group's caption is painted, not its combo
    if (auto *caption = paPricegroup->findChild<QLabel *>()) {
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText,
                         KLColorFromStored(KLGetStyleColor(!missing.pricegroup, clWindowText, 0)));
        caption->setPalette(palette);
        // Holds the same state as the colour, so it can be asked for without comparing colours.
        caption->setProperty("klMissing", missing.pricegroup);
    }
    // These two states are the dialog's test for a complete entry: btnSaveClick, the keyboard
    // shortcuts and the question in reject all ask the buttons instead of checking the input
    // again.
    btnSave->setEnabled(span.complete);
    btnSaveAndClose->setEnabled(span.complete);
    gbTimestamps->setTitle(QStringLiteral("Bereits erfasste Zeiten") +
                           (chkbxAllProjects->isChecked() ? QStringLiteral(": Alle Projekte") : QString()));
    NoEvents = false;
}

// Kept apart from the visibility of paClient, because the constructor needs the answer before
// anything is visible.
bool TfrmTimeAdd::clientPanelWanted() const
{
    const TSysConfiguration *sys = KLSysConfiguration();
    return KLTimeAddClientPanelVisible(sys && sys->ModuleActiveClients,
                                       KLHasRight(QString::fromUtf16(kTimeAddRightClients)), m_clientFilterActive);
}

// Passes the client on together with whether its panel is wanted, so a client left in a hidden
// panel can be told from one the user sees.
void TfrmTimeAdd::applyProjectClientFilter()
{
    cbProject->setClient_nr(KLTimeAddProjectClientFilter(clientPanelWanted(), cbClient->Key()));
}

// Saves the setting at once, while the other view settings wait for storeSettings. The refresh
// shows or hides the panel; the project picker gets the changed filter the next time
// applyProjectClientFilter runs, at the latest before its selection opens.
void TfrmTimeAdd::SetClientFilterActive(bool on)
{
    m_clientFilterActive = on;
    KLWriteUserParam(kTimeAddSection, QStringLiteral("ClientfilterActive"), on);
    RefreshControls();
}

// Gives the combo the project's price table, the moment of the entry and the employee. It only
// sets them; reading the entries is left to Open or to the drop-down.
void TfrmTimeAdd::preparePricegroupList()
{
    QString pricetable;
    GetPricetableNrOfProject(cbProject->Key(), true, pricetable);
    cbPricegroup->SetPricetable_id_Nr(pricetable);
    // An empty start (-1) counts as midnight. With day 45000 and a start of 540 minutes the moment
    // is 45000.375.
    const int from = std::max(minuteOfEdit(edTimeFrom), 0);
    cbPricegroup->SetItemdatetime(TDateTime(edItemDate->Date().days() + from / (24.0 * 60.0)));
    cbPricegroup->SetUser_Nr(cbUser->Key());
}

// Proposes a price group for the chosen employee and project. The list has to be opened first,
// because the proposal is made with the keys it really offers.
void TfrmTimeAdd::presetPricegroup()
{
    preparePricegroupList();
    try {
        cbPricegroup->Open();
    } catch (const std::exception &) {
        // the read's error has been shown; the list stays empty
    }
    // After a failed read there are no entries, so the proposal is made with an empty list of
    // keys.
    QStringList listed;
    for (const TGUIDRec &entry : cbPricegroup->Entries())
        listed << entry.GUID_NR;
    cbPricegroup->SetPricegroup_Nr(KLTimeAddPresetPricegroup(cbUser->Key(), cbProject->Key(), listed));
}

// The text alone decides: an empty one hides the label. Called when project, task or employee
// changes and when the dialog is shown.
void TfrmTimeAdd::CheckProjectMessage()
{
    const QString message = KLTimeAddProjectMessage(cbProject->Key(), cbTodo->Key(), cbUser->Key());
    lbMessageProject->setText(message);
    lbMessageProject->setVisible(!message.isEmpty());
}

// Saves the entry and prepares the form for the next one; the dialog stays open. True means the
// entry was written. On false the form keeps its input, so the user can correct it and try again.
// The test of the button covers Ctrl+S, which comes here without a click.
bool TfrmTimeAdd::btnSaveClick()
{
    if (!btnSave->isEnabled())
        return false;
    // Taken once and used to the end: location and next start are still needed after the fields
    // have been reset.
    const TKLTimeAddInput in = Input();
    if (!KLTimeAddSave(this, in, KLUserHoursPerDay(KLCurrentUserNr()), m_lastSaved))
        return false;
    // One save can give several keys. m_lastSaved holds those of this save, m_allSaved those of
    // all saves since the dialog was opened.
    m_allSaved << m_lastSaved;
    for (const QString &key : m_lastSaved)
        vtvTimes->AddTimeStamp(key, true, true, true);
    if (!in.location.isEmpty())
        cbLocation->SaveTextToMRU(true);
    if (chkbxAddTextphrase->isVisible() && chkbxAddTextphrase->isChecked())
        edRichViewText->AddTextphrase();
    // The next entry: continue where this one ended (or at 08:00).
    NoEvents = true;
    // Worked out from the saved input before the edits change. The flag set above keeps the form
    // from refreshing with half of the old and half of the new values.
    const int next = KLTimeAddNextStartMinute(in, KLTimeAddComputeSpan(in), KLUserHoursPerDay(KLCurrentUserNr()));
    if (in.entryMode != klteRetroactive) {
        edTimeFrom->setTime(timeOfMinute(next));
        // Setting 0 alone would leave midnight as the end; clearing the text makes minuteOfEdit
        // return -1, no end entered.
        edTimeTill->setTime(0);
        edTimeTill->clear();
    }
    for (TqvKLEditDuration *e : {edMinutesPause, edTotalHoursEntry, edMinutesPauseEntry, edTotalHoursEntryRetro,
                                 edMinutesPauseRetro})
        e->setMinutesTotal(0);
    // Has to be off before RefreshControls, which would otherwise return at once and leave the
    // save buttons as they were for the entry just saved.
    NoEvents = false;
    if (in.entryMode != klteRetroactive)
        edTimeFrom->setFocus();
    RefreshControls();
    return true;
}

void TfrmTimeAdd::btnSaveAndCloseClick()
{
    if (btnSaveClick())
        accept();
}

// Runs for the close button, for Escape and for the window's close box, which QDialog also leads
// here. Enabled save buttons mean a complete entry is waiting, so the user is asked first: cancel
// keeps the dialog open, no drops the entry, yes saves it. An incomplete entry is dropped without
// a question.
void TfrmTimeAdd::reject()
{
    if (btnSaveAndClose->isEnabled()) {
        TNotification q;
        q.owner = this;
        q.caption = QStringLiteral("Änderungen speichern");
        q.text = QStringLiteral("Wollen Sie den aktuellen Nachtrag noch speichern?");
        q.type = TMsgDlgType::mtConfirmation;
        q.buttons = {mrYes, mrNo, mrCancel};
        q.defaultResult = mrCancel;
        const int answer = Notify(q);
        if (answer == mrCancel)
            return;
        // If saving fails, the dialog stays open, so the input is not lost.
        if (answer == mrYes && !btnSaveClick())
            return;
    }
    storeSettings();
    QDialog::reject();
}

// Writes the values under the names with which the constructor and buildControls read them. For
// the menu items the object name is the key.
void TfrmTimeAdd::storeSettings()
{
    KLWriteUserParam(kTimeAddSection, QStringLiteral("Erfassungsart"), checkedIndex(rbArt, 3));
    KLWriteUserParam(kTimeAddSection, QStringLiteral("Erfassungsmodus"), checkedIndex(rbErfassungsmodus, 2));
    for (const QAction *a : m_menuItems)
        KLWriteUserParam(kTimeAddSection, a->objectName(), a->isChecked());
    KLWriteUserParam(kTimeAddSection, QStringLiteral("chkbxAllProjects"), chkbxAllProjects->isChecked());
    KLWriteUserParam(kTimeAddSection, QStringLiteral("width"), width());
    KLWriteUserParam(kTimeAddSection, QStringLiteral("height"), height());
}

// Sets the day from code: the date first, with its handler held back, then the week fields, then
// one refresh for all. NoEvents is cleared and not restored, so this must not be called while a
// caller relies on the flag; the spin box and weekday handlers test it first.
void TfrmTimeAdd::setDay(TDateTime day)
{
    NoEvents = true;
    edItemDate->setDate(day);
    NoEvents = false;
    showWeekOf(day);
    RefreshControls();
}

// Shows the day as ISO year, week and weekday. The ISO year can differ from the calendar year: the
// last days of December may belong to week 1 of the next year. The flag is restored instead of
// cleared, because the constructor and setDay's callers differ in its state.
void TfrmTimeAdd::showWeekOf(TDateTime day)
{
    const bool saved = NoEvents;
    NoEvents = true;
    const TKLIsoWeekDay w = KLIsoWeekDayOf(day);
    edCWYear->setValue(w.year);
    edCWWeek->setValue(w.week);
    cbCWDay->setCurrentIndex(w.weekday - 1);
    NoEvents = saved;
}

// Moves the day by one, direction being +1 or -1. In week mode it starts from the week fields,
// otherwise from the date; both ways end in setDay, so the two views stay together.
void TfrmTimeAdd::StepDay(int direction)
{
    if (checkedIndex(rbErfassungsmodus, 2) == 1) {
        const TKLIsoWeekDay w =
            KLIsoWeekStep({edCWYear->value(), edCWWeek->value(), cbCWDay->currentIndex() + 1}, direction);
        setDay(DateFromIsoWeek(w.year, w.week, w.weekday));
    } else {
        // TDateTime counts days, so adding 1 also crosses the end of a month or year correctly.
        setDay(TDateTime(edItemDate->Date().days() + direction));
    }
    // The start is usually typed next; with its text selected, typing replaces it.
    edTimeFrom->setFocus();
    edTimeFrom->selectAll();
}

// The clamp keeps a saved number from reaching past the array: 7 becomes 2, -1 becomes 0. In the
// constructor the refresh has no effect, since NoEvents is set.
void TfrmTimeAdd::SetEntryMode(int mode)
{
    rbArt[std::clamp(mode, 0, 2)]->setChecked(true);
    RefreshControls();
}

// Limited like the entry mode, here to 0 (date) or 1 (week).
void TfrmTimeAdd::SetDayMode(int mode)
{
    rbErfassungsmodus[std::clamp(mode, 0, 1)]->setChecked(true);
    RefreshControls();
}

// Runs from TimerReadTree. A hidden list is not read; showing it through the menu starts the timer
// again, so it is filled then. The filter is set right before the read, from the employee and
// project chosen by now.
void TfrmTimeAdd::ReadTree()
{
    if (!gbTimestamps->isVisible())
        return;
    TKLTimestampsFilter &f = vtvTimes->Filter();
    f.FilterUser_Nr = cbUser->Key();
    // An empty key lists all projects. With the box off and no project chosen, a fixed key is set
    // instead, because an empty one would show the entries of every project.
    f.MasterProject_Nr = chkbxAllProjects->isChecked() ? QString()
                         : IsGUIDSet(cbProject->Key()) ? cbProject->Key()
                                                       : QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    const TDateTime started = Now();
    vtvTimes->Read();
    // Whole seconds of the read. Around day 45000 a double is exact to about 0.6 microseconds, so
    // 3 seconds may come out as 2.9999995; the small addition makes that 3 and not 2.
    const qint64 seconds = qint64(std::floor((Now().days() - started.days()) * 86400.0 + 1e-6));
    lbMessagePerformance->setVisible(KLTimeAddPerformanceHintVisible(seconds, vtvTimes->Filter().FilterDate));
    RefreshControls();
}

// The first point at which RefreshControls has an effect, because the dialog is visible from here
// on. The list is read through the timer, so that the read starts only after this handler is done.
void TfrmTimeAdd::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The stored size, but never more than the screen offers.
    FitFormIntoWorkArea(this);
    NoEvents = true;
    chkbxAddTextphrase->setVisible(KLHasRight(QString::fromUtf16(kTimeAddRightTextphrase)));
    // The width goes by the AM text of the format settings, since times written with it need more
    // room.
    for (TqvKLDateTimeEdit *e : {edTimeFrom, edTimeTill})
        e->setFixedWidth(KLTimeAddTimeEditWidth(FormatSettings().TimeAMString));
    NoEvents = false;
    CheckProjectMessage();
    RefreshControls();
    TimerReadTree->start();
    cbProject->setFocus();
}

// Gets the keys the focused control did not use itself. The order counts: Ctrl+Enter is tested
// before plain Enter, because the later test does not look at the modifiers and would catch it
// too.
void TfrmTimeAdd::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        if (btnHelp->isVisible())
            btnHelp->click();
        return;
    }
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (btnSaveAndClose->isEnabled())
            btnSaveAndCloseClick();
        return;
    }
    if (ctrl && event->key() == Qt::Key_S) {
        btnSaveClick();
        return;
    }
    // In the comment editor Ctrl with an arrow key moves the cursor by words, so the day is not
    // stepped while it has the focus.
    if (ctrl && !edRichViewText->hasFocus() && (event->key() == Qt::Key_Right || event->key() == Qt::Key_Left)) {
        StepDay(event->key() == Qt::Key_Right ? +1 : -1);
        return;
    }
    // Enter in a time field saves and goes on to the next entry. Elsewhere it is swallowed on
    // purpose: QDialog would otherwise press its default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget *f = focusWidget();
        if ((f == edTimeFrom || f == edTimeTill || f == edTimeTillRetro) && btnSave->isEnabled())
            btnSaveClick();
        return;
    }
    // The rest goes to QDialog, which among other things turns Escape into reject.
    QDialog::keyPressEvent(event);
}

// False means the right to add entries is missing; written is then left untouched. True only says
// that the dialog was shown, so the caller has to look at written, which may be empty, to learn
// whether anything was saved.
bool ShowTimeAdd(QWidget *owner, const TKLTimeAddPreset &preset, QStringList *written)
{
    if (!KLHasRight(QString::fromUtf16(KLRightAddTimestamp)))
        return false;
    TfrmTimeAdd form(owner, preset);
    // The result is not used: after earlier saves the dialog may still be left through reject, so
    // only the collected keys tell what was written.
    form.exec();
    if (written)
        *written = form.AllSaved();
    return true;
}

} // namespace kl
