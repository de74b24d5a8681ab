#pragma once
// The quote-template picker: one quote template chosen from the quote list
// restricted to templates, with a search text (digits: a part of the quote
// number; any other text: a part of the subject or the whole number), the
// count line and OK, Cancel and Help (hidden). Its rules are the headless
// ones of quotetemplatepickerrules.h; the frame (header, search field,
// buttons, keys, position) is that of the other picker dialogs.

#include "kl_pickerdialogs.h"
#include "quotetemplatepickerrules.h"

namespace kl {

class TqvKLTreeQuotes;

class TFrmQVKLPickerQuoteTemplate : public TFrmQVKLPickerBase {
public:
    explicit TFrmQVKLPickerQuoteTemplate(QWidget *owner);
    ~TFrmQVKLPickerQuoteTemplate() override;

    // Header, preset key and search text.
    void Preset(const TKLQuoteTemplatePickerArgs &args);
    // The focused template's key after OK.
    void TakeResult(TKLQuoteTemplatePickerArgs &args) const;

    TqvKLTreeQuotes *vtvQuotes = nullptr;

protected:
    TqvKLCustomTree *Tree() const override;
    // All nodes of the list, groups included.
    int CountedRows() const override;
    QString CountText(int count) const override;
    bool ChoiceMade() const override;
    void BeforeRead() override;
    void FirstRead() override;
};

// The opener: the owner (the active form when none is given); with the
// invoice module off a message and false; else the dialog preset, read and
// run modally; on OK the chosen key written back and true. Cancel leaves
// the key as it was.
bool ShowQuoteTemplatePicker(QWidget *owner, QString &quote_nr, const QString &headerText = QString(),
                             const QString &title = QString(), const QString &searchText = QString());
bool ShowQuoteTemplatePicker(TKLQuoteTemplatePickerArgs &args);

} // namespace kl
