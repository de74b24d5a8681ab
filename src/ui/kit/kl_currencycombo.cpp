#include "kl_currencycombo.h"

#include "configuration.h"
#include "currencies.h"
#include "sysconfiguration.h"

#include <QSignalBlocker>

namespace kl {

int KLCurrencyComboLcid(const QList<int> &objects, int index, int companyLcid)
{
    if (index < 0 || index >= objects.size())
        return companyLcid;
    return objects.at(index) < 0 ? 0 : objects.at(index);
}

int KLCurrencyComboIndex(const QList<int> &objects, int lcid, int companyLcid)
{
    const int wanted = lcid <= 0 ? companyLcid : lcid;
    return int(objects.indexOf(wanted));
}

int KLCompanyCurrencyLcid()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    return sys ? sys->currency_lcid : 0;
}

TqvKLLabelCurrency::TqvKLLabelCurrency(QWidget *parent) : TqvLabelCurrency(parent)
{
    const TConfiguration *user = KLConfiguration();
    if (user && user->CurrencyformatSetting == cfUserdefined)
        Setcurrency_lcid(-1);
    else if (user)
        Setcurrency_lcid(user->currency_lcid);
}

TqvKLCurrencyCombo::TqvKLCurrencyCombo(QWidget *parent) : QComboBox(parent)
{
    setMaxVisibleItems(30);
    setEditable(false);
    TCurrencySelector selector;
    QString text;
    FillCurrencyList(&selector, KLCompanyCurrencyLcid(), true, text);
    const QSignalBlocker blocker(this);
    for (qsizetype i = 0; i < selector.items.size(); ++i)
        addItem(selector.items.at(i), selector.objects.at(i));
    setCurrentIndex(selector.itemIndex);
}

QList<int> TqvKLCurrencyCombo::objects() const
{
    QList<int> result;
    result.reserve(count());
    for (int i = 0; i < count(); ++i)
        result << itemData(i).toInt();
    return result;
}

int TqvKLCurrencyCombo::currency_lcid() const
{
    return KLCurrencyComboLcid(objects(), currentIndex(), KLCompanyCurrencyLcid());
}

void TqvKLCurrencyCombo::Setcurrency_lcid(int lcid)
{
    setCurrentIndex(KLCurrencyComboIndex(objects(), lcid, KLCompanyCurrencyLcid()));
}

} // namespace kl
