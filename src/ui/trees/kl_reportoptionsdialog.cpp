/*
 * Builds the report options dialog, fills it from a report's options and hands the user's choices
 * back. ShowReportOptions drives it: it loads the options, returns early when no dialog is needed,
 * and otherwise runs Setup, shows the form, collects Choices on acceptance, and applies and stores
 * them. Displaystatus keeps dependent controls and the height in step; it runs at the end of
 * Setup, when the dialog is shown and when a control it is connected to changes. A radio group is
 * a group box owning a QButtonGroup whose ids are the item positions, so a choice travels as a
 * plain index.
 */
#include "kl_reportoptionsdialog.h"

#include "businessterms.h"
#include "kl_inputdialogs.h"
#include "kl_mrucombobox.h"
#include "kl_wizardheader.h"
#include "reporttemplates.h"
#include "waiting.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace kl {

namespace {

QCheckBox *makeCheck(QWidget *parent, const QString &name, const QString &caption, const QString &hint = QString())
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setToolTip(hint);
    return box;
}

QToolButton *makeToolButton(QWidget *parent, const QString &name, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setText(QStringLiteral("…"));
    button->setFixedSize(24, 24);
    return button;
}

// A radio group: a group box whose items are radio buttons in columns.
QGroupBox *makeRadioGroup(QWidget *parent, const QString &name, const QString &caption, const QStringList &items,
                          int columns, int designIndex)
{
    auto *group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    // The group box must be the direct parent, because buttonsOf searches only direct children.
    auto *buttons = new QButtonGroup(group);
    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(8, 4, 8, 4);
    // Rounds up, so a partly filled column still gets its row: 5 items in 3 columns give (5 + 2) /
    // 3 = 2 rows.
    const int rows = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = new QRadioButton(items.at(i), group);
        radio->setObjectName(name + QStringLiteral("_%1").arg(i));
        // The id is set explicitly to the position. Without it QButtonGroup would assign negative
        // ids, and the index functions below would no longer match the items.
        buttons->addButton(radio, i);
        // Fills column by column: with 2 rows, items 0 and 1 form the first column, 2 and 3 the
        // second, and 4 stands alone in the third.
        grid->addWidget(radio, i % rows, i / rows);
    }
    // Has to follow the loop, since the index is limited to the number of buttons already added.
    KLSetRadioGroupIndex(group, designIndex);
    return group;
}

QButtonGroup *buttonsOf(const QGroupBox *group)
{
    return group ? group->findChild<QButtonGroup *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

int KLRadioGroupIndex(const QGroupBox *group)
{
    const QButtonGroup *buttons = buttonsOf(group);
    // checkedId is also -1 when no button is checked, so a caller cannot tell an empty choice from
    // a missing group.
    return buttons ? buttons->checkedId() : -1;
}

void KLSetRadioGroupIndex(QGroupBox *group, int index)
{
    QButtonGroup *buttons = buttonsOf(group);
    if (!buttons)
        return;
    const int count = int(buttons->buttons().size());
    // An index past the end selects the last button: 7 in a group of two becomes 1. In a group
    // without buttons the result is -1, which leads into the clearing branch.
    index = std::min(index, count - 1);
    if (index < 0) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted while all buttons are cleared and then restored.
        buttons->setExclusive(false);
        for (QAbstractButton *b : buttons->buttons())
            b->setChecked(false);
        buttons->setExclusive(true);
        return;
    }
    // Relies on the ids running from 0 to count - 1, as makeRadioGroup assigns them; button()
    // returns null for an unknown id.
    buttons->button(index)->setChecked(true);
}

TfrmReportOptions::TfrmReportOptions(QWidget *owner) : TfrmKLBaseDialog(owner, QStringLiteral("frmReportOptions"))
{
    setWindowTitle(QStringLiteral("Reportoptionen"));
    dialogheader->SetTitel(QStringLiteral("Reportoptionen"));
    CenterOnOwner = true;

    auto *content = new QWidget(paMain);
    content->setObjectName(QStringLiteral("paContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(4);

    lbReporttitle = new QLabel(QStringLiteral("Report&titel"), content);
    lbReporttitle->setObjectName(QStringLiteral("lbReporttitle"));
    column->addWidget(lbReporttitle);
    paReporttitle = new QFrame(content);
    paReporttitle->setObjectName(QStringLiteral("paReporttitle"));
    auto *titleRow = new QHBoxLayout(paReporttitle);
    titleRow->setContentsMargins(0, 0, 0, 0);
    cbReporttitle = new TqvKLMRUComboBox(paReporttitle);
    cbReporttitle->setObjectName(QStringLiteral("cbReporttitle"));
    cbReporttitle->setEditable(true);
    // A starting section only; Setup replaces it with one that belongs to the report.
    cbReporttitle->SetSection(QStringLiteral("MRUReporttitles"));
    // The buddy makes the label's shortcut key move the focus to the combo box.
    lbReporttitle->setBuddy(cbReporttitle);
    btnEditReporttitles = makeToolButton(paReporttitle, QStringLiteral("btnEditReporttitles"),
                                         QStringLiteral("Reporttitel bearbeiten"));
    titleRow->addWidget(cbReporttitle, 1);
    titleRow->addWidget(btnEditReporttitles);
    column->addWidget(paReporttitle);

    // Object names and captions count from 1, the array from 0. The boxes stay hidden until Setup
    // decides from the parameter names which to show.
    for (int i = 0; i < KLReportOptionalParameterCount; ++i) {
        const QString n = QString::number(i + 1);
        chkbxOptionalParameter[size_t(i)] =
            makeCheck(content, QStringLiteral("chkbxOptionalParameter") + n, QStringLiteral("Parameter") + n);
        chkbxOptionalParameter[size_t(i)]->setVisible(false);
        column->addWidget(chkbxOptionalParameter[size_t(i)]);
    }

    auto *headerRow = new QHBoxLayout;
    chkbxShowheader = makeCheck(content, QStringLiteral("chkbxShowheader"), QStringLiteral("Erweiterten Report&kopf drucken"),
                                QStringLiteral("Druckt die aktiven Filtereinstellungen im Reportkopf z.B. Zeitraum oder Projekt"));
    headerRow->addWidget(chkbxShowheader, 0, Qt::AlignTop);
    // The four header boxes share one frame, so Displaystatus can hide them together while each
    // box keeps its own visibility from Setup.
    paShowheader = new QFrame(content);
    paShowheader->setObjectName(QStringLiteral("paShowheader"));
    auto *flow = new QHBoxLayout(paShowheader);
    flow->setContentsMargins(0, 1, 0, 0);
    chkbxShowHeaderUsername = makeCheck(paShowheader, QStringLiteral("chkbxShowHeaderUsername"), QStringLiteral("Mitarbeiter"));
    chkbxShowHeaderClientname = makeCheck(paShowheader, QStringLiteral("chkbxShowHeaderClientname"), QStringLiteral("Kunde"));
    chkbxShowHeaderProjectname = makeCheck(paShowheader, QStringLiteral("chkbxShowHeaderProjectname"), QStringLiteral("Projekt"));
    chkbxShowHeaderDaterange = makeCheck(paShowheader, QStringLiteral("chkbxShowHeaderDaterange"), QStringLiteral("Zeitraum"));
    for (QCheckBox *box : {chkbxShowHeaderUsername, chkbxShowHeaderClientname, chkbxShowHeaderProjectname,
                           chkbxShowHeaderDaterange})
        flow->addWidget(box);
    flow->addStretch(1);
    headerRow->addWidget(paShowheader, 1);
    column->addLayout(headerRow);
    chkbxShowSignatureField = makeCheck(content, QStringLiteral("chkbxShowSignatureField"),
                                        QStringLiteral("Feld \"Unterschrift\" in Reportkopf drucken"),
                                        QStringLiteral("Druckt ein extra Feld für die Unterschrift in den Reportkopf"));
    column->addWidget(chkbxShowSignatureField);

    rgPrintmode = makeRadioGroup(content, QStringLiteral("rgPrintmode"), QStringLiteral("O&rientierung"),
                                 {QStringLiteral("Hochformat"), QStringLiteral("Querformat")}, 2, 0);
    column->addWidget(rgPrintmode);
    rgDaterangeDisplaymode =
        makeRadioGroup(content, QStringLiteral("rgDaterangeDisplaymode"), QStringLiteral("&Datumsformat (Reportkopf)"),
                       {QStringLiteral("Standard"), QStringLiteral("Monat/Jahr"), QStringLiteral("Jahr"),
                        QStringLiteral("Wochentag"), QStringLiteral("Kalenderwoche")},
                       3, 0);
    column->addWidget(rgDaterangeDisplaymode);
    // Starts with the second item, unlike the other two groups; Setup then sets the index from the
    // options.
    rgFontsize = makeRadioGroup(content, QStringLiteral("rgFontsize"), QStringLiteral("&Zeichensatzgröße"),
                                {QStringLiteral("Normal"), QStringLiteral("Klein")}, 2, 1);
    column->addWidget(rgFontsize);

    gbPrintTemplate = new QGroupBox(QStringLiteral("Druck&vorlage"), content);
    gbPrintTemplate->setObjectName(QStringLiteral("gbPrintTemplate"));
    auto *templateRow = new QHBoxLayout(gbPrintTemplate);
    templateRow->setContentsMargins(8, 4, 8, 4);
    cbTemplates = new QComboBox(gbPrintTemplate);
    cbTemplates->setObjectName(QStringLiteral("cbTemplates"));
    btnEditTemplate = makeToolButton(gbPrintTemplate, QStringLiteral("btnEditTemplate"),
                                     QStringLiteral("Druckvorlage bearbeiten"));
    templateRow->addWidget(cbTemplates, 1);
    templateRow->addWidget(btnEditTemplate);
    column->addWidget(gbPrintTemplate);

    // The cast is unchecked, so the layout of paMain has to be a QVBoxLayout. Position 0 puts the
    // content above anything already in that layout.
    static_cast<QVBoxLayout *>(paMain->layout())->insertWidget(0, content);

    chkbxDontShow = makeCheck(paButtons, QStringLiteral("chkbxDontShow"), QStringLiteral("Dialog nicht mehr anzeigen"),
                              QStringLiteral("Diesen Dialog in Zukunft überspringen. Halten Sie beim öffnen die "
                                             "Umschalttaste (Shift) gedrückt um den Dialog wieder anzuzeigen."));
    // Here the layout has to be a QHBoxLayout; position 0 places the box to the left of the
    // buttons in a left-to-right layout.
    static_cast<QHBoxLayout *>(paButtons->layout())->insertWidget(0, chkbxDontShow);

    connect(btnEditReporttitles, &QToolButton::clicked, this,
            [this] { cbReporttitle->EditList(QStringLiteral("Reporttitel"), true); });
    // The template name is read at the moment of the click, so the button opens the one selected
    // then.
    connect(btnEditTemplate, &QToolButton::clicked, this,
            [this] { EditReportTemplate(this, cbTemplates->currentText()); });
    // This also fires while Setup clears and refills the list, so Displaystatus must cope with a
    // half-filled dialog and an index of -1.
    connect(cbTemplates, &QComboBox::currentIndexChanged, this, [this] { Displaystatus(); });
    connect(chkbxShowheader, &QCheckBox::toggled, this, [this] { Displaystatus(); });
    // idToggled reports the button going off as well as the one going on, so one click runs
    // Displaystatus twice.
    for (QGroupBox *group : {rgPrintmode, rgDaterangeDisplaymode, rgFontsize})
        connect(buttonsOf(group), &QButtonGroup::idToggled, this, [this] { Displaystatus(); });
    // The height follows the content: a document's options are a single template list.
    setMinimumSize(400, 0);
    // The height is only a starting value; showEvent replaces it with the one the visible content
    // needs.
    resize(520, 312);
}

// Only reads the options it is given; what the user changes gets out through Choices.
// ShowReportOptions applies the dialog type to the options first, so that the hide flags read here
// are the final ones.
void TfrmReportOptions::Setup(const TKLReportOptions &options, const TKLReportTypeSetup &setup, bool dontshow)
{
    templatedefault = setup.templatedefault;
    templatefilter = setup.templatefilter;
    printobjectname = setup.printobjectname;
    setWindowTitle(setup.caption);
    dialogheader->SetTitel(setup.caption);
    dialogheader->SetText({KLReportOptionsHeaderText(printobjectname)});

    // Without a report name the "do not show again" box and the template group are hidden, and the
    // orientation can be changed without asking KLReportOrientationCanChange.
    const bool named = !options.reportname.isEmpty();
    const TKLReportOptionsChoices c = KLReportOptionsInitialChoices(options, dontshow);
    chkbxDontShow->setVisible(named);
    chkbxDontShow->setChecked(c.dontshow);
    // The section must be set before Open so that the titles come from this report's list. The
    // text is set after both, so the field ends up with the report's own title.
    cbReporttitle->SetSection(KLReportOptionsSection(options.reportname) + QStringLiteral("_ReportTitles"));
    cbReporttitle->Open(true);
    cbReporttitle->setCurrentText(c.reporttitle);
    paReporttitle->setVisible(!options.hidereporttitle);
    lbReporttitle->setVisible(!options.hidereporttitle);
    rgPrintmode->setVisible(!options.hideprintmode);
    rgPrintmode->setEnabled(!named || KLReportOrientationCanChange(options));
    chkbxShowSignatureField->setChecked(c.showsignaturefield);
    chkbxShowheader->setVisible(!options.hideshowheader);
    chkbxShowheader->setChecked(c.showheader);
    const struct {
        QCheckBox *box;
        bool hidden;
        bool checked;
    } lines[] = {{chkbxShowHeaderUsername, options.hideshowheaderusername, c.showheaderusername},
                 {chkbxShowHeaderClientname, options.hideshowheaderclientname, c.showheaderclientname},
                 {chkbxShowHeaderProjectname, options.hideshowheaderprojectname, c.showheaderprojectname},
                 {chkbxShowHeaderDaterange, options.hideshowheaderdaterange, c.showheaderdaterange}};
    for (const auto &line : lines) {
        line.box->setVisible(!line.hidden);
        // A hidden box gets its value too. Choices reads it back regardless of visibility, so
        // hiding a choice does not change it.
        line.box->setChecked(line.checked);
    }

    // A template named in the options wins; the default of the report type only fills the gap.
    const QString wanted = options.templatename.isEmpty() ? templatedefault : options.templatename;
    const QStringList entries = KLReportTemplateEntries(QString(), true, QString::fromUtf16(KLReportHeaderMask),
                                                        templatefilter);
    // Clearing first keeps a second Setup from listing the templates twice.
    cbTemplates->clear();
    cbTemplates->addItems(entries);
    // Must follow addItems, which by itself selects the first entry of a list that was empty.
    cbTemplates->setCurrentIndex(KLReportTemplateIndex(entries, wanted));
    gbPrintTemplate->setVisible(named);

    // An index beyond the last item ends up on the last one, and a negative one leaves the group
    // without a selection, which Choices then reports as -1.
    KLSetRadioGroupIndex(rgPrintmode, c.orientation);
    rgDaterangeDisplaymode->setVisible(options.daterangedisplaymodecanchange);
    KLSetRadioGroupIndex(rgDaterangeDisplaymode, c.daterangedisplaymode);
    KLSetRadioGroupIndex(rgFontsize, c.fontsize);
    rgFontsize->setVisible(options.canchangefontsize);

    for (int i = 0; i < KLReportOptionalParameterCount; ++i) {
        const QString &name = options.arrOptionalParameter[size_t(i)];
        QCheckBox *box = chkbxOptionalParameter[size_t(i)];
        box->setVisible(KLReportOptionalParameterShown(name));
        // With an empty name the caption from the constructor remains.
        if (!name.isEmpty())
            box->setText(KLTranslateBusinessTerms(name));
        box->setChecked(c.parameters[size_t(i)]);
    }
    // Called explicitly because setting a control to the value it already has emits no signal, so
    // the connections alone would not guarantee an update.
    Displaystatus();
}

// Reads each control whether it is shown or not, so hidden ones return what Setup put into them.
// It has to run while the form still exists.
TKLReportOptionsChoices TfrmReportOptions::Choices() const
{
    TKLReportOptionsChoices c;
    c.reporttitle = cbReporttitle->currentText();
    c.templatename = cbTemplates->currentText();
    c.showheader = chkbxShowheader->isChecked();
    c.showheaderusername = chkbxShowHeaderUsername->isChecked();
    c.showheaderclientname = chkbxShowHeaderClientname->isChecked();
    c.showheaderprojectname = chkbxShowHeaderProjectname->isChecked();
    c.showheaderdaterange = chkbxShowHeaderDaterange->isChecked();
    c.showsignaturefield = chkbxShowSignatureField->isChecked();
    c.orientation = KLRadioGroupIndex(rgPrintmode);
    c.daterangedisplaymode = KLRadioGroupIndex(rgDaterangeDisplaymode);
    c.fontsize = KLRadioGroupIndex(rgFontsize);
    for (int i = 0; i < KLReportOptionalParameterCount; ++i)
        c.parameters[size_t(i)] = chkbxOptionalParameter[size_t(i)]->isChecked();
    c.dontshow = chkbxDontShow->isChecked();
    return c;
}

void TfrmReportOptions::Displaystatus()
{
    if (!chkbxShowheader)
        return;
    // Uses isHidden, not isVisible: before the dialog is shown isVisible is false for its
    // children, and Setup would then hide the header details even with the box checked. isHidden
    // is true only for a box that was itself hidden.
    const bool header = chkbxShowheader->isChecked() && !chkbxShowheader->isHidden();
    paShowheader->setVisible(header);
    // Hiding the signature box does not uncheck it, so its choice is back when the header is
    // switched on again.
    chkbxShowSignatureField->setVisible(header);
    // The button is off both for the first entry, index 0, and for no selection, index -1.
    btnEditTemplate->setEnabled(cbTemplates->currentIndex() > 0);
    // Rows that appear or vanish change the needed height, while the width stays as the user set
    // it. Before the dialog is visible this is left to showEvent.
    if (isVisible())
        resize(width(), sizeHint().height());
}

void TfrmReportOptions::showEvent(QShowEvent *event)
{
    TfrmKLBaseDialog::showEvent(event);
    Displaystatus();
    resize(width(), sizeHint().height());
}

// True means the report may go ahead, whether the dialog was accepted or not needed at all; false
// means the user left it without accepting.
bool ShowReportOptions(QWidget *Owner, const QString &ReportName, TKLReportOptions &Options)
{
    const TKLReportOptionsLoaded loaded = KLLoadReportOptions(ReportName, Options);
    // The state of the Shift key goes into the decision, which lets the user bring back a dialog
    // that was switched off.
    if (!KLReportOptionsDialogNeeded(ReportName, loaded, IsShiftDown()))
        return true;
    KLApplyReportDialogType(Options);
    auto *form = new TfrmReportOptions(Owner);
    form->Setup(Options, KLReportTypeSetup(Options.dialogtype), loaded.dontshow);
    // Lives outside the form because the form must not be used after KLExecAndFreeDialog. The
    // accepted handler fills it by reference while that call is still running.
    TKLReportOptionsChoices choices;
    QObject::connect(form, &QDialog::accepted, form, [form, &choices] {
        choices = form->Choices();
        // The title enters the list of recent titles only on acceptance, so a cancelled dialog
        // leaves no entry there.
        form->cbReporttitle->SaveTextToMRU(true);
    });
    if (!KLExecAndFreeDialog(form))
        return false;
    // The choices have to be in Options before the next call stores them. After a cancel neither
    // step runs, and nothing is stored.
    KLApplyReportOptionsChoices(choices, Options);
    KLStoreReportOptions(Options, loaded, choices.dontshow);
    return true;
}

} // namespace kl
