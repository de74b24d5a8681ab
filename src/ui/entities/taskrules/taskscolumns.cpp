/*
 * Combines a fixed table of column looks with the installation and the user's rights, and so
 * decides which task columns a list has, shows and lets the user choose. One of the two offer
 * functions gives the starting set of members. KLNarrowTodoColumns takes members out of such a set
 * again, and KLTodoHeaderColumns joins set, table and rights into the finished header. The
 * header's visible flag and the column chooser share one rule, so they cannot disagree on what is
 * forbidden. Apart from KLCurrentTodosEnv, which asks for the signed-in user's rights, the
 * functions work on their arguments and the constant table alone.
 */
#include "taskscolumns.h"

#include "klcurrentuser.h"
#include "rights.h"
#include "runningentry.h"
#include "userfieldcaptions.h"

namespace kl {

namespace {

constexpr Qt::Alignment kTodoLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kTodoRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kTodoCentre = Qt::AlignHCenter | Qt::AlignVCenter;

// One column as made: caption, width, minimum, maximum (-1: none),
// alignment, header picture (-1: none).
struct TTodoColumnDef {
    // Read with fromUtf8, so the umlauts in the table must reach the program as UTF-8.
    const char *caption;
    int width, minWidth, maxWidth;
    Qt::Alignment alignment;
    int imageIndex;
};

// By position; the user-field columns 22..26 take their captions from the fields.
const TTodoColumnDef kTodoColumns[KLTodoHeaderColumnCount] = {
    {"Kategorie", 100, 0, -1, kTodoLeft, -1},
    {"ID", 60, 40, -1, kTodoLeft, -1},
    {"Erledigt am", 120, 20, -1, kTodoLeft, -1},
    {"Fällig am", 90, 20, -1, kTodoLeft, -1},
    {"Erledigen ab", 90, 20, -1, kTodoLeft, -1},
    {"Erstellt am", 90, 20, -1, kTodoLeft, -1},
    {"Bearbeiter", 100, 50, 300, kTodoLeft, -1},
    {"Ersteller", 100, 50, 300, kTodoLeft, -1},
    {"Status", 24, 24, -1, kTodoLeft, 2},
    {"Bemerkung", 150, 20, -1, kTodoLeft, -1},
    {"Fortschritt", 70, 20, -1, kTodoLeft, -1},
    {"Priorität", 20, 20, -1, kTodoLeft, 105},
    {"Betreff", 200, 100, 800, kTodoLeft, -1},
    {"Geschätzt", 65, 20, 100, kTodoRight, -1},
    {"Benötigt", 60, 20, 100, kTodoRight, -1},
    {"Verbleibend", 70, 20, 100, kTodoRight, -1},
    {"Text", 800, 100, -1, kTodoLeft, -1},
    {"Projektname", 200, 100, 800, kTodoLeft, -1},
    {"Aufgabenpaket", 200, 20, -1, kTodoLeft, -1},
    {"Letzte Änderung", 120, 20, -1, kTodoLeft, -1},
    {"Notizen", 24, 20, -1, kTodoCentre, 42},
    {"Anhänge", 24, 20, -1, kTodoCentre, 239},
    {"", 120, 50, -1, kTodoLeft, -1},
    {"", 120, 50, -1, kTodoLeft, -1},
    {"", 120, 50, -1, kTodoLeft, -1},
    {"", 120, 50, -1, kTodoLeft, -1},
    {"", 120, 50, -1, kTodoLeft, -1},
    {"Format", 24, 100, -1, kTodoLeft, -1},
    {"Verantwortlicher", 100, 50, 300, kTodoLeft, -1},
    {"Aufgabentyp", 24, 100, -1, kTodoLeft, -1},
    {"Start/Stopp", 24, 24, -1, kTodoLeft, 278},
};

// Relies on the five user-field positions being consecutive.
bool isTodoUserdefColumn(int position)
{
    return position >= todocol::vtcUserdefined1 && position <= todocol::vtcUserdefined5;
}

// The columns the template list offers.
bool offeredInTemplateList(int position)
{
    // Wider than the set KLTodoTemplateColumnsAvailable starts with: created date, text and
    // start/stop pass here too. A new position is kept out of template lists until it is named
    // here.
    switch (position) {
    case todocol::vtcCategory:
    case todocol::vtcDateCreated:
    case todocol::vtcUser:
    case todocol::vtcCreator:
    case todocol::vtcPriority:
    case todocol::vtcSubject:
    case todocol::vtcMinutesEstimated:
    case todocol::vtcText:
    case todocol::vtcTodoGroup:
    case todocol::vtcInCharge:
    case todocol::vtcActions: return true;
    default: return false;
    }
}

// The right alone is not enough, since a list can switch starting off by its option. Narrowing and
// chooser both ask here, which keeps them in step.
bool startStopAllowed(const TqvKLTreeTodoOptionsExt &options, const TKLTodosEnv &env)
{
    return env.startTasks && !options.contains(kloeDisableTodoStart);
}

} // namespace

TKLTodosEnv KLCurrentTodosEnv()
{
    TKLTodosEnv env;
    env.singleUser = KLIsSingleUser();
    const auto hasAny = [](const char16_t *right) { return KLHasAnyRight({QString::fromUtf16(right)}); };
    env.startTasks = hasAny(KLRightTaskStart);
    env.viewEstimates = KLHasRight(QString::fromUtf16(KLRightTodoEstimatesView));
    env.durationsVisible = hasAny(KLRightTodoDurationsVisible);
    env.userfieldCaptions = KLUserfieldCaptionList(TKLUserfieldKind::Todos);
    return env;
}

TqvKLTreeTodoColumns KLTodoDefaultColumnsAvailable(const TKLTodosEnv &env)
{
    // Members missing from this set, such as the minutes, the text and the user fields, stay
    // invisible in KLTodoHeaderColumns until the caller includes them.
    TqvKLTreeTodoColumns columns{kltcCategory, kltcTodoNumber, kltcDoneDate, kltcDueDate,
                                 kltcDate,     kltcPriority,   kltcSubject,  kltcProjectname};
    if (!env.singleUser)
        for (TqvKLTreeTodoColumn c : {kltcUser, kltcCreator, kltcTaskstate, kltcProgress, kltcInCharge})
            columns.include(c);
    columns.include(kltcTextformat);
    columns.exclude(kltcTodotype);
    if (env.startTasks)
        columns.include(kltcActions);
    else
        columns.exclude(kltcActions);
    return columns;
}

TqvKLTreeTodoColumns KLTodoTemplateColumnsAvailable(const TKLTodosEnv &env)
{
    // The estimate is included without looking at viewEstimates; that right is applied later, by
    // KLNarrowTodoColumns or KLTodoColumnMayShow.
    TqvKLTreeTodoColumns columns{kltcCategory, kltcPriority, kltcSubject, kltcMinutesEstimated, kltcTodoGroup};
    if (!env.singleUser)
        for (TqvKLTreeTodoColumn c : {kltcUser, kltcCreator, kltcInCharge})
            columns.include(c);
    return columns;
}

TKLTodoUserfield KLTodoUserfield(const QStringList &captions, int n)
{
    TKLTodoUserfield field;
    // The fallback is set first and stays when the list is too short: with two caption lines, n =
    // 3 gives "Benutzerdefiniert 3" and shown = false. Only the upper bound is tested, so n must
    // start at 1.
    field.caption = QStringLiteral("Benutzerdefiniert %1").arg(n);
    if (n <= captions.size())
        KLGetUserfieldCaptionEx(captions, n, field.caption, field.shown);
    return field;
}

QList<TKLTodoHeaderColumn> KLTodoHeaderColumns(const TqvKLTreeTodoColumns &available,
                                               const TqvKLTreeTodoOptionsExt &options, bool templateList,
                                               const TKLTodosEnv &env)
{
    QList<TKLTodoHeaderColumn> columns;
    columns.reserve(KLTodoHeaderColumnCount);
    // Every position is appended, hidden ones too, so the index in the result equals the column
    // position.
    for (int pos = 0; pos < KLTodoHeaderColumnCount; ++pos) {
        const TTodoColumnDef &d = kTodoColumns[pos];
        TKLTodoHeaderColumn c;
        c.position = TqvKLTreeTodoHeaderColumn(pos);
        c.caption = QString::fromUtf8(d.caption);
        // The raised width matters for "Format" and "Aufgabentyp": both are listed with width 24
        // and minimum 100 and so come out 100 wide.
        c.minWidth = d.minWidth;
        c.maxWidth = d.maxWidth;
        // a minimum above the width raises the width
        c.width = qMax(d.width, d.minWidth);
        c.alignment = d.alignment;
        c.imageIndex = d.imageIndex;
        c.allowFocus = pos == todocol::vtcSubject || pos == todocol::vtcText;
        // Stays true for columns without a rule of their own, which then depend on the set and the
        // chooser rule alone.
        bool extra = true;
        if (isTodoUserdefColumn(pos)) {
            // Turns the position into the 1-based field number: position 24 gives 24 - 22 + 1 = 3.
            const TKLTodoUserfield field = KLTodoUserfield(env.userfieldCaptions, pos - todocol::vtcUserdefined1 + 1);
            // Must be set before the visibility test below, because the table's caption is empty
            // here and the chooser rule hides a column with an empty caption.
            c.caption = field.caption;
            extra = field.shown;
        } else if (pos == todocol::vtcMinutesNeeded || pos == todocol::vtcMinutesLeft) {
            extra = env.durationsVisible;
        } else if (pos == todocol::vtcTodoGroup) {
            extra = templateList;
        }
        // All three conditions must hold. The estimate right is not part of `extra`; it takes
        // effect through KLTodoColumnMayShow, as does the single-user rule.
        c.visible = available.contains(KLTodoColumnOfHeader(c.position)) && extra
                    && KLTodoColumnMayShow(pos, c.caption, options, templateList, env);
        columns.append(c);
    }
    return columns;
}

TqvKLTreeTodoHeaderColumns KLNarrowTodoColumns(TqvKLTreeTodoColumns &available, const TqvKLTreeTodoOptionsExt &options,
                                               const TKLTodosEnv &env)
{
    TqvKLTreeTodoHeaderColumns hidden;
    // Drops the members from the caller's set and notes their header columns. A column is noted
    // even when `available` did not hold it, so the caller is told to hide it in any case.
    const auto narrow = [&](bool condition, std::initializer_list<TqvKLTreeTodoColumn> members) {
        if (!condition)
            return;
        for (TqvKLTreeTodoColumn m : members) {
            available.exclude(m);
            hidden.include(KLTodoHeaderColumnOf(m));
        }
    };
    // State, progress and the person in charge are not dropped here for a single user, although
    // KLTodoDefaultColumnsAvailable does not offer them to one.
    narrow(env.singleUser, {kltcUser, kltcCreator});
    // The remaining minutes appear in this call and the next, so they need both rights. With
    // viewEstimates on and durationsVisible off, the estimate stays while needed and remaining
    // minutes go.
    narrow(!env.viewEstimates, {kltcMinutesEstimated, kltcMinutesLeft});
    narrow(!env.durationsVisible, {kltcMinutesNeeded, kltcMinutesLeft});
    narrow(!startStopAllowed(options, env), {kltcActions});
    return hidden;
}

TKLTodoChooserItem KLTodoColumnChooserItem(int position, const QString &caption,
                                           const TqvKLTreeTodoOptionsExt &options, bool templateList,
                                           const TKLTodosEnv &env)
{
    // Tested before all the hiding rules, so the subject can never be hidden, not even by an empty
    // caption.
    if (position == todocol::vtcSubject)
        return kltciDisabled;
    if ((position == todocol::vtcUser || position == todocol::vtcCreator) && env.singleUser)
        return kltciHidden;
    if (position == todocol::vtcTodoGroup && !templateList)
        return kltciHidden;
    // Applies on top of the rules below: a column offered to templates can still be hidden for a
    // missing right.
    if (templateList && !offeredInTemplateList(position))
        return kltciHidden;
    if (position == todocol::vtcActions && !startStopAllowed(options, env))
        return kltciHidden;
    if ((position == todocol::vtcMinutesEstimated || position == todocol::vtcMinutesLeft) && !env.viewEstimates)
        return kltciHidden;
    if ((position == todocol::vtcMinutesNeeded || position == todocol::vtcMinutesLeft) && !env.durationsVisible)
        return kltciHidden;
    // Reached only when no rule above has decided; a column without a title would be a blank entry
    // in the chooser.
    return caption.isEmpty() ? kltciHidden : kltciNormal;
}

bool KLTodoColumnMayShow(int position, const QString &caption, const TqvKLTreeTodoOptionsExt &options,
                         bool templateList, const TKLTodosEnv &env)
{
    // A disabled entry counts as showable, which is what keeps the subject column visible.
    return KLTodoColumnChooserItem(position, caption, options, templateList, env) != kltciHidden;
}

TKLTodoColumnChangeReaction KLTodoColumnChangeReaction(int position)
{
    if (position == todocol::vtcText)
        return kltccReread;
    if (position == todocol::vtcActions)
        return kltccDisplayStatus;
    // Any position not named above ends here, so the function needs no list of the minutes
    // columns.
    return kltccRecalcSums;
}

} // namespace kl
