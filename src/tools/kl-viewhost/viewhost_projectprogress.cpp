// The project progress question of kl-viewhost.
#include "viewhost_projectprogress.h"

#include "guidkeys.h"
#include "kl_checkprojectprogress.h"
#include "kladquery.h"

#include <exception>

namespace kl::viewhost {

QWidget *OpenProjectProgressDialog(const TViewhostContext &context, QWidget *owner)
{
    QString key = context.key;
    if (!KLIsGuidKeyText(key)) {
        try {
            auto q = KLDBOpenSQLParams(
                QStringLiteral("select project_nr from projects where storniert is null order by projectname"), {},
                false);
            if (q && !q->Eof())
                key = q->Fields(0).AsString();
        } catch (const std::exception &) {
        }
    }
    ShowCheckProjectProgress(owner, key);
    return nullptr;
}

} // namespace kl::viewhost
