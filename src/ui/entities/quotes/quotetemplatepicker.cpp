// The quote-template picker over the quote list.
#include "quotetemplatepicker.h"

#include "quotelisttree.h"

#include "kl_searchpicker.h"

#include <QLabel>
#include <QPushButton>

namespace kl {

// Runs a dialog around a read-only quote list that is held to templates, and hands the chosen key
// back through the picker arguments. The constructor sets up the tree, Preset puts in the caller's
// key and search text, FirstRead fills the list, and TakeResult copies the selected key out. The
// template filter is set in the constructor, in Preset and again in BeforeRead, since stored view
// settings may carry another one.
TFrmQVKLPickerQuoteTemplate::TFrmQVKLPickerQuoteTemplate(QWidget *owner) : TFrmQVKLPickerBase(owner, klpdQuoteTemplate)
{
    resize(595, 444);
    setMinimumSize(400, 300);
    m_okAndHelpKeys = true;
    btnHelp->setVisible(false);
    lbSearch->setStyleSheet(QStringLiteral("font-weight: bold;"));

    // The template list with the picker's own settings key, columns and options.
    vtvQuotes = new TqvKLTreeQuotes(paContainer);
    vtvQuotes->setObjectName(QStringLiteral("vtvQuotes"));
    vtvQuotes->SetTreeGUID(QString::fromUtf16(KLQuoteTemplatePickerTreeGuid));
    vtvQuotes->SetObjectname(QString::fromUtf16(KLQuoteTemplatePickerObjectName));
    vtvQuotes->SetOptions(TqvKLTreeOptions{klopCreateHeaderPopupmenu, klopCreatePopupmenu,
                                           klopCreatePopupmenuToolbarConfig, klopCreateToolbar,
                                           klopUseContextPopupmenu, klopActionDisabledNew, klopActionDisabledEdit,
                                           klopActionDisabledDelete, klopActionDisabledPrint,
                                           klopActionDisabledExport, klopAlternatingColors,
                                           klopAutoSizeSingleColumn, klopCanBlinkIcon});
    // The columns, filter and read-only state are set before SetUpTree gets the tree.
    vtvQuotes->SetColumnsAvailable(KLQuoteTemplatePickerColumns());
    vtvQuotes->SetReadOnly(true);
    vtvQuotes->SetDisplayDataWithoutMaster(true);
    vtvQuotes->SetFilterTemplate(klftOnlytemplates);
    SetUpTree(vtvQuotes);

    // the search field's button searches; Enter there chooses (when allowed)
    edSearch->SetShowButton(true);
    edSearch->OnButtonClick = [this](QObject *) { Reread(); };
}

TFrmQVKLPickerQuoteTemplate::~TFrmQVKLPickerQuoteTemplate() = default;

void TFrmQVKLPickerQuoteTemplate::Preset(const TKLQuoteTemplatePickerArgs &args)
{
    const TKLQuoteTemplatePickerHeader header = KLQuoteTemplatePickerHeader(args.title, args.headerText);
    SetHeader(header.title, header.text);
    NoEvents = true;
    // The key may be set before the list has rows: the tree keeps a key it cannot find, and the
    // next read without a key selects it.
    if (!args.quote_nr.isEmpty())
        vtvQuotes->SetSelectedQuote_Nr(args.quote_nr);
    vtvQuotes->SetFilterTemplate(klftOnlytemplates);
    if (!args.searchText.isEmpty())
        edSearch->SetSearchtext(args.searchText);
    NoEvents = false;
}

void TFrmQVKLPickerQuoteTemplate::TakeResult(TKLQuoteTemplatePickerArgs &args) const
{
    // The key comes back empty when a group row is focused.
    args.quote_nr = vtvQuotes->SelectedQuote_Nr();
}

TqvKLCustomTree *TFrmQVKLPickerQuoteTemplate::Tree() const { return vtvQuotes; }

// Counts all nodes, so group and footer rows are included, unlike the tree's Count().
int TFrmQVKLPickerQuoteTemplate::CountedRows() const { return vtvQuotes->NodeCount(); }

QString TFrmQVKLPickerQuoteTemplate::CountText(int count) const { return KLQuoteTemplatePickerCountText(count); }

bool TFrmQVKLPickerQuoteTemplate::ChoiceMade() const
{
    return KLQuoteTemplatePickerChoiceMade(vtvQuotes->SelectedData());
}

// Writes straight into the tree's View, so the search text is taken as it stands at the time of
// the read.
void TFrmQVKLPickerQuoteTemplate::BeforeRead()
{
    // templates only, whatever the list's stored settings say
    KLApplyQuoteTemplatePickerFilters(vtvQuotes->View, edSearch->Searchtext());
}

void TFrmQVKLPickerQuoteTemplate::FirstRead()
{
    // Initialize comes before the read, so that the list is read with its settings in place.
    vtvQuotes->Initialize(0);
    // With events held back during the read, the count and the OK button have to be brought up to
    // date by hand afterwards.
    NoEvents = true;
    vtvQuotes->Read();
    NoEvents = false;
    UpdateCountAndOk();
    edSearch->setFocus();
}

bool ShowQuoteTemplatePicker(QWidget *owner, QString &quote_nr, const QString &headerText, const QString &title,
                             const QString &searchText)
{
    // The values are matched by position, so their order must follow the fields of
    // TKLQuoteTemplatePickerArgs.
    TKLQuoteTemplatePickerArgs args{owner, quote_nr, headerText, title, searchText};
    if (!ShowQuoteTemplatePicker(args))
        return false;
    // Reached only after a confirmed choice; on false the caller's quote_nr keeps its old value.
    quote_nr = args.quote_nr;
    return true;
}

bool ShowQuoteTemplatePicker(TKLQuoteTemplatePickerArgs &args)
{
    // Checked before the dialog is built, so without the active invoice module no window appears
    // and args stays unchanged.
    if (!KLPickerInvoiceModuleActive(KLPickerOwnerForm(args.owner)))
        return false;
    return KLRunPickerDialog<TFrmQVKLPickerQuoteTemplate>(KLPickerOwnerForm(args.owner), args);
}

} // namespace kl
