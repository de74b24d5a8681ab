// The reporting trees' status after every read, command or option change:
// the root lines, the chart pane, the tool buttons and their faces.
#include "reportingtree.h"

#include "chartcontrols.h"
#include "reportingstatus.h"

#include "kl_iconlists.h"
#include "kl_toolbuttons.h"
#include "kl_treetoolbars.h"

#include <QToolBar>

#include <type_traits>

namespace kl {

namespace {

// Only what the face carries is changed: without a caption the text stays, without an image the
// icon stays. A null bar or one without a button of that tag is passed over, so one list of faces
// can serve bars with different buttons.
void applyFace(QToolBar *bar, const TKLReportingButtonFace &face)
{
    TToolbuttonExtended *button = bar ? GetToolbuttonByTag(bar, face.tag) : nullptr;
    if (!button)
        return;
    if (face.caption) {
        button->setText(*face.caption);
        button->setToolTip(face.hint.value_or(*face.caption));
    } else if (face.hint) {
        button->setToolTip(*face.hint);
    }
    if (face.image && button->ImageIndex != *face.image) {
        button->ImageIndex = *face.image;
        if (TKLImageList *images = GetGuiIconList(false))
            button->setIcon(images->icon(*face.image));
    }
}

} // namespace

template <typename T>
void TqvKLReportingTree<T>::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    bool rootWithChildren = false;
    for (const auto &node : Model()->root()->children)
        rootWithChildren = rootWithChildren || node->hasChildren();
    setRootIsDecorated(rootWithChildren);
    if (TqvKLChart3D *chart = Chart())
        chart->setVisible(View.ChartMode != klcmNone);
    if constexpr (std::is_same_v<Rec, TReportItemAnalyticsRec>) {
        if (!IsInitialized())
            return;
        // the estimate column says which estimates it shows
        const QString estimated = QStringLiteral("Zeit geschätzt");
        // Matched by the start, since an earlier pass has already added a suffix. Rebuilding from
        // the bare text turns "Zeit geschätzt (Projekte)" into "Zeit geschätzt (Aufgaben)" instead
        // of appending a second suffix.
        for (int c = 0; c < ColumnCount(); ++c)
            if (ColumnCaption(c).startsWith(estimated))
                SetColumnCaption(c, estimated + (View.UseEstimateOfTasks() ? QStringLiteral(" (Aufgaben)")
                                                                       : QStringLiteral(" (Projekte)")));
    }
    if (!Toolbar())
        return;
    RefreshToolbuttons();
    TKLReportingMenuLook look;
    KLReportingTakeChoices(look, View);
    look.userfieldCaptions = UserfieldCaptions();
    QToolBar *filter = GetToolbarFilter(false);
    // Applied after RefreshToolbuttons, so the captions and images set here have the last word.
    // The filter bar can be the main bar itself and is then not done twice.
    for (const TKLReportingButtonFace &face : KLReportingButtonFaces(look)) {
        applyFace(Toolbar(), face);
        if (filter && filter != Toolbar())
            applyFace(filter, face);
    }
}

// The template's body is visible only in this source, so both trees need their instantiation here;
// the class instantiations in reportingtree.cpp cannot produce this member.
template void TqvKLReportingTree<TKLReportingTreeTraits>::DisplayStatus();
template void TqvKLReportingTree<TKLReportingAnalyticsTreeTraits>::DisplayStatus();

} // namespace kl
