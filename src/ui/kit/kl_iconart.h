#pragma once
// The artwork of the icon lists, drawn at run time: simple symbols on a
// transparent square, in the look of a GUI mode. Symbols without a picture of
// their own are told apart by outline, inner mark and hue.

#include <QImage>

namespace kl {

enum class TKLIconLook {
    Classic,  // coloured with a dark outline
    Modern,   // muted colours, thin strokes
    Colored,  // saturated colours
    Black,    // black only (time-panel icons on light ground)
    White,    // white only (time-panel icons on dark ground)
};

enum class TKLGlyph {
    Generic,
    Plus, Cross, Pencil, Printer, CheckBox, TextDocument, Scanner, Page, Mail, FindText, SaveInto, Tick, Error,
    SaveAs, Play, Binoculars, Calendar, Calculator,
    Person, Client, Project, Magnifier, Group, Task, PlayStopMessage, AddStamp, RegisterMagnifier, IdCard,
    BoxesMagnifier, SmallCross,
    Warning, Info, Bulb, Stop, Forbidden,
    Home, Cashier, Box, Woman, Desk, User, Folder, Document,
    Clock, Stopwatch, Money, Sum, Shield, ArrowUp, ArrowDown, ArrowLeft, ArrowRight, Flag, Paste, Copy, Cut, Selection,
    Download, ReleaseNotes, OpenRecord, FindRecord, NewRecord, Browse, UpdateError,
    // the day icons of the work-time lists: a smaller symbol with the day's
    // blue leaf in the lower right corner
    DayOK, DayWarning, DayError, DayHoliday, DaySick, DayVacation, DaySpecialLeave, DayTraining,
};

// A size x size picture of the glyph. For Generic, `variant` picks the
// outline, mark and hue (distinct for every variant below 360).
QImage KLDrawGlyph(TKLGlyph glyph, int size, TKLIconLook look, int variant = 0);

// The glyph of index `index` of a list whose known rows are `known` (the rest
// are Generic with the index as variant).
QImage KLDrawListGlyph(const TKLGlyph *known, int knownCount, int index, int size, TKLIconLook look);

} // namespace kl
