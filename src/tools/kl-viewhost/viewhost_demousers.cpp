// The view "demo-users" of kl-viewhost.
#include "viewhost_demousers.h"

#include "kl_toolbuttons.h"
#include "kladquery.h"
#include "viewhost_treeform.h"

namespace kl::viewhost {

TqvKLDemoUsersTree::TqvKLDemoUsersTree(QWidget *parent) : TqvKLCustomTree(parent)
{
    SetTreeGUID(QStringLiteral("{6F1D3B52-8A47-4C2E-9B1D-5E7A0C3F2D84}"));
    SetObjectname(QStringLiteral("Mitarbeiter"));
    SetDisplayDataWithoutMaster(true);
    // These numbers are the tags CreateToolbar gives its buttons; the two places have to agree.
    SetOption(klopShowButtonRefresh, true);
    // the buttons of the main toolbar the user may show or hide
    for (int tag : {1, 2, 3, 4})
        VisibleButtons[tag] = true;
}

void TqvKLDemoUsersTree::CreateHeader()
{
    // The base header comes first, then the four columns. Their order is the order in which
    // AddNodeFromQuery lists its texts, so a column moved here has to move there too.
    TqvKLCustomTree::CreateHeader();
    AddColumn(QStringLiteral("Name"), 220, 50, -1, true);
    AddColumn(QStringLiteral("Kürzel"), 90, 30, -1, true);
    AddColumn(QStringLiteral("Pers.-Nr."), 70, 30, -1, true, Qt::AlignRight | Qt::AlignVCenter);
    AddColumn(QStringLiteral("E-Mail"), 250, 50, -1, true);
}

void TqvKLDemoUsersTree::CreateToolbar()
{
    // The base frees the toolbars' old buttons first.
    TqvKLCustomTree::CreateToolbar();
    // Without a main toolbar no buttons are made, and the tree works without them.
    if (QToolBar *toolbar = Toolbar()) {
        KLAddToolbutton(toolbar, QStringLiteral("Neu"), 1, -1, QStringLiteral("Neuer Mitarbeiter"), true, {});
        KLAddToolbutton(toolbar, QStringLiteral("Bearbeiten"), 2, -1, QStringLiteral("Mitarbeiter bearbeiten"), true, {});
        KLAddToolbutton(toolbar, QStringLiteral("Löschen"), 3, -1, QStringLiteral("Mitarbeiter löschen"), true, {});
        KLAddToolbarSeparator(toolbar, QStringLiteral("sepRefresh"), true);
        KLAddToolbutton(toolbar, QStringLiteral("Aktualisieren"), 4, -1, QStringLiteral("Liste neu lesen"), true,
                        [this](QObject *) { Read(); });
    }
    // Runs last, because it can act only on buttons that exist by now.
    ApplyVisibleButtons();
}

bool TqvKLDemoUsersTree::Read(const QString &Guid_Nr)
{
    // The cycle itself belongs to the base class; this class adds the statement and the conversion
    // of one row to a node.
    return RunReadCycle(Guid_Nr);
}

QString TqvKLDemoUsersTree::BuildSQL()
{
    // Rows with storniert set are left out. AddNodeFromQuery reads its fields by name, so every
    // name used there has to be in this select list, user_nr included, which becomes the key of
    // the node.
    return QStringLiteral("select user_nr, lastname, firstname, shortcut, persnr, email from users "
                          "where storniert is null order by lastname, firstname");
}

PVirtualNode TqvKLDemoUsersTree::AddNodeFromQuery(TKLADQuery &query)
{
    const QString lastname = query.FieldByName(QStringLiteral("lastname")).AsString();
    const QString firstname = query.FieldByName(QStringLiteral("firstname")).AsString();
    // Last name "A" and first name "B" give "A, B"; with an empty first name it is just "A",
    // without a dangling comma.
    const QString name = firstname.isEmpty() ? lastname : lastname + QStringLiteral(", ") + firstname;
    // A null personnel number becomes an empty cell.
    const QString persnr = query.FieldByName(QStringLiteral("persnr")).IsNull()
                               ? QString()
                               : query.FieldByName(QStringLiteral("persnr")).AsString();
    // No parent node is given, so the users form a flat list in the order of the query.
    return AddNode(nullptr, query.FieldByName(QStringLiteral("user_nr")).AsString(), 0,
                   {name, query.FieldByName(QStringLiteral("shortcut")).AsString(), persnr,
                    query.FieldByName(QStringLiteral("email")).AsString()});
}

TViewhostView CreateDemoUsersView(const TViewhostContext &context)
{
    // The tree is handed over with its ownership; nothing here keeps a pointer to it.
    return TreeView(std::make_unique<TqvKLDemoUsersTree>(), context);
}

} // namespace kl::viewhost
