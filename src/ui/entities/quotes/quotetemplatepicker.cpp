// The quote-template picker over the quote list.
#include "quotetemplatepicker.h"

#include "quotelisttree.h"

namespace kl {

TFrmQVKLPickerQuoteTemplate::TFrmQVKLPickerQuoteTemplate(QWidget *owner) : TFrmQVKLPickerBase(owner, klpdQuoteTemplate)
{
}
TFrmQVKLPickerQuoteTemplate::~TFrmQVKLPickerQuoteTemplate() = default;
void TFrmQVKLPickerQuoteTemplate::Preset(const TKLQuoteTemplatePickerArgs &) {}
void TFrmQVKLPickerQuoteTemplate::TakeResult(TKLQuoteTemplatePickerArgs &) const {}
TqvKLCustomTree *TFrmQVKLPickerQuoteTemplate::Tree() const { return vtvQuotes; }
int TFrmQVKLPickerQuoteTemplate::CountedRows() const { return 0; }
QString TFrmQVKLPickerQuoteTemplate::CountText(int count) const { return KLQuoteTemplatePickerCountText(count); }
bool TFrmQVKLPickerQuoteTemplate::ChoiceMade() const { return false; }
void TFrmQVKLPickerQuoteTemplate::BeforeRead() {}
void TFrmQVKLPickerQuoteTemplate::FirstRead() {}

bool ShowQuoteTemplatePicker(QWidget *owner, QString &quote_nr, const QString &headerText, const QString &title,
                             const QString &searchText)
{
    TKLQuoteTemplatePickerArgs args{owner, quote_nr, headerText, title, searchText};
    if (!ShowQuoteTemplatePicker(args))
        return false;
    quote_nr = args.quote_nr;
    return true;
}

bool ShowQuoteTemplatePicker(TKLQuoteTemplatePickerArgs &) { return false; }

} // namespace kl
