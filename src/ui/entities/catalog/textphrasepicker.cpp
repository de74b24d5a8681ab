// The text phrase picker over the phrase list.
#include "textphrasepicker.h"

#include "textphrasetree.h"

#include "clientrecords.h"
#include "kl_inputdialogs.h"
#include "kl_pickerdialogrules.h"
#include "kluserparams.h"
#include "qvKLRichViewEdit.h"
#include "rights.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace kl {

namespace {

// Lets the user choose one text phrase and returns its text through the picker hook. A changed
// filter starts a new read, for which BeforeRead copies the filter controls into the tree. After
// the read, SelectionChanged takes over the focused phrase's text, and that text decides whether
// "&Ok" is enabled. Preset has to run before FirstRead, because the group, the search text and the
// permission for "Neu" are used there.
QString textphrasePickerSection()
{
    return KLPickerDialogSection(klpdTextphrase);
}

} // namespace

TFrmQVKLPickerTextphrase::TFrmQVKLPickerTextphrase(QWidget *owner) : TFrmQVKLPickerBase(owner, klpdTextphrase)
{
    resize(720, 480);
    edSearch->SetShowButton(false);

    cbGroup = new QComboBox(paContainer);
    cbGroup->setObjectName(QStringLiteral("cbGroup"));
    cbGroup->setToolTip(QStringLiteral("Filter auf Gruppe"));
    cbGroup->setMaxVisibleItems(30);
    for (const TKLTextphrasePickerGroup &group : KLTextphrasePickerGroups())
        cbGroup->addItem(group.caption, group.value);
    AddFilterRow(QStringLiteral("&Gruppe"), cbGroup)->setObjectName(QStringLiteral("lbGroup"));

    chkbxGlobalOnly = new QCheckBox(QStringLiteral("Nur Öffentliche"), paContainer);
    chkbxGlobalOnly->setObjectName(QStringLiteral("chkbxGlobalOnly"));
    chkbxGlobalOnly->setChecked(
        KLReadUserParam(textphrasePickerSection(), kTextphrasePickerGlobalOnlyKey, TVariant(false)).toBool());
    AddFilterWidget(chkbxGlobalOnly);

    vtvTextphrases = new TqvKLTreeTextphrases(paContainer);
    vtvTextphrases->setObjectName(QStringLiteral("vtvTextphrases"));
    // Replaces the identifier the list gave itself in its constructor by the picker's own.
    vtvTextphrases->SetTreeGUID(kTextphrasePickerTreeGuid);
    vtvTextphrases->SetObjectname(QStringLiteral("Textbausteine"));
    for (TqvKLTreeOption option : {klopActionDisabledNew, klopActionDisabledEdit, klopActionDisabledDelete,
                                   klopActionDisabledPrint})
        vtvTextphrases->SetOption(option, true);
    vtvTextphrases->SetReadOnly(true);
    // the tree's edit and delete do nothing here
    vtvTextphrases->OnActionEditClicked = [](QObject *, QString &, bool &) {};
    vtvTextphrases->OnActionDeleteClicked = [](QObject *, QString &, bool &) {};
    SetUpTree(vtvTextphrases);
    // after every read the chosen text is the focused phrase's
    connect(vtvTextphrases, &TqvKLCustomTree::OnAfterRead, this, [this] { SelectionChanged(); });
    ShowNewButton(false);

    edSearch->OnChange = [this](QObject *) { Reread(); };
    // Enter in the search field: "&Ok", which closes only when enabled.
    edSearch->OnButtonClick = [this](QObject *) { btnOk->click(); };
    // activated and clicked report the user's actions only, so setting the group in Preset does
    // not start a read through this connection.
    connect(cbGroup, &QComboBox::activated, this, [this] { Reread(); });
    connect(chkbxGlobalOnly, &QCheckBox::clicked, this, [this] { Reread(); });

    // Only a default: a host may put another function here after construction, and NewClicked does
    // nothing when it is empty.
    NewTextOpener = [](QWidget *parent, QString &text) {
        return desktop::InputMemoDialog(parent, QStringLiteral("Textbaustein anlegen"), QStringLiteral("Text"), text);
    };
}

TFrmQVKLPickerTextphrase::~TFrmQVKLPickerTextphrase()
{
    // Saving in the destructor covers every way the dialog can end, OK or cancel. The controls
    // still exist here, since Qt deletes child widgets later, in the base class's destructor.
    KLWriteUserParam(textphrasePickerSection(), kTextphrasePickerGroupKey, TVariant(GroupValue()));
    KLWriteUserParam(textphrasePickerSection(), kTextphrasePickerGlobalOnlyKey, TVariant(chkbxGlobalOnly->isChecked()));
}

int TFrmQVKLPickerTextphrase::GroupValue() const
{
    return cbGroup->currentData().toInt();
}

void TFrmQVKLPickerTextphrase::Preset(const TKLTextphrasePickerArgs &args)
{
    NoEvents = true;
    // the group always comes from the caller
    const int index = cbGroup->findData(args.group);
    // findData returns -1 for a group the box does not offer; the second entry is shown then.
    cbGroup->setCurrentIndex(index >= 0 ? index : 1);
    if (!args.searchText.isEmpty())
        edSearch->SetSearchtext(args.searchText);
    m_allowNew = args.allowNew;
    NoEvents = false;
}

void TFrmQVKLPickerTextphrase::TakeResult(TKLTextphrasePickerArgs &args) const
{
    args.text = m_chosenText;
}

TqvKLCustomTree *TFrmQVKLPickerTextphrase::Tree() const { return vtvTextphrases; }

void TFrmQVKLPickerTextphrase::BeforeRead()
{
    // The group filter is switched on for every read. The choice of all groups is therefore passed
    // on as a group value too, not by switching the filter off.
    vtvTextphrases->FilterText = edSearch->Searchtext();
    vtvTextphrases->FilterByGroupId = true;
    vtvTextphrases->FilterGroupId = GroupValue();
    vtvTextphrases->FilterGlobalOnly = chkbxGlobalOnly->isChecked();
}

void TFrmQVKLPickerTextphrase::FirstRead()
{
    // The constructor hid the button; it is decided here because the caller's permission is known
    // only after Preset.
    ShowNewButton(KLPickerNewButtonVisible(KLHasRight(QString::fromUtf16(textphraserights::Create)) && m_allowNew,
                                           KLPickerRunningProgram()));
    vtvTextphrases->Initialize(0);
    vtvTextphrases->Read();
    // Settles the chosen text and "&Ok" for the first display, also when the list came back empty.
    SelectionChanged();
    edSearch->setFocus();
}

void TFrmQVKLPickerTextphrase::SelectionChanged()
{
    // The text must be stored before the buttons are updated, because ChoiceMade looks at this
    // field. A focused phrase with an empty text thus counts as no choice.
    m_chosenText = vtvTextphrases->SelectedText();
    UpdateCountAndOk();
}

void TFrmQVKLPickerTextphrase::NewClicked()
{
    // the right may have gone while the dialog was open
    if (!btnNew || btnNew->isHidden() || !KLHasRight(QString::fromUtf16(textphraserights::Create)) || !NewTextOpener)
        return;
    QString text;
    if (!NewTextOpener(this, text))
        return;
    // The new phrase follows the filters on screen: its group is derived from the group box, and
    // the check box decides whether it becomes public.
    const QString key =
        KLAddTextphrase(text, KLTextphrasePickerNewGroup(GroupValue()), chkbxGlobalOnly->isChecked());
    if (key.isEmpty())
        return;
    // Reading with the new key lets the list focus the fresh phrase, whose text then becomes the
    // choice.
    vtvTextphrases->Read(key);
    SelectionChanged();
}

bool KLShowTextphrasePickerDialog(TKLTextphrasePickerArgs &args)
{
    return KLRunPickerDialog<TFrmQVKLPickerTextphrase>(KLPickerOwnerForm(args.owner), args);
}

void KLRegisterTextphraseDialogs()
{
    KLTextphrasePickerHook().set(
        [](QWidget *owner, KLTextphraseGroupID group, QString &text, bool allowNew, const QString &searchText) {
            TKLTextphrasePickerArgs args;
            args.owner = owner;
            args.group = int(group);
            args.allowNew = allowNew;
            args.searchText = searchText;
            // On cancel the caller's text stays as it was; it is overwritten only after OK.
            if (!KLShowTextphrasePickerDialog(args))
                return false;
            text = args.text;
            return true;
        });
}

} // namespace kl
