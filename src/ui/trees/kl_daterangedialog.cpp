// The date-range input dialog.
#include "kl_daterangedialog.h"

#include "kl_inputdialogs.h"
#include "kl_pickdate.h"
#include "kl_rangedialogs.h"

#include <array>
#include <memory>

namespace kl::desktop {

bool InputDateRangeDialog(QWidget *owner, const QString &caption, const QString &prompt,
                          const QString &secondLabel, TDateTime &first, TDateTime &second)
{
    // The smart pointer frees the dialog when setDate below raises for a caller's date out of
    // range.
    std::unique_ptr<TFrmKLBaseInputDialog> dialog(CreateInputDialog(owner, false));
    dialog->setWindowTitle(caption);
    const auto fields = std::array{new TKLPickDate(dialog.get()), new TKLPickDate(dialog.get())};
    const std::array values{first, second};
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i]->setDate(values[i]);   // raises for a date out of range
    KLLayOutRangeDialog(dialog.get(), QStringLiteral("Date"), prompt, fields[0], secondLabel, fields[1]);
    // The fields go away with the dialog, so the accepted handler copies their dates out while
    // they still exist. On cancel it does not run, and the caller's dates stay as they were.
    std::array entered = values;
    QObject::connect(dialog.get(), &QDialog::accepted, dialog.get(), [&entered, fields] {
        for (size_t i = 0; i < fields.size(); ++i) {
            fields[i]->CheckValidDate();
            entered[i] = fields[i]->Date();
        }
    });
    // release() gives up ownership because this call frees the dialog itself. The caller's
    // variables are written only after OK.
    if (!KLExecAndFreeDialog(dialog.release()))
        return false;
    first = entered[0];
    second = entered[1];
    return true;
}

} // namespace kl::desktop
