#pragma once
// The default and cancel buttons the task dialog form chooses from the common
// buttons and the DefaultButton value (the cancel button as a form with
// cancellation allowed marks it); checked as a rule and in built forms.

#include "qvtaskdialog.h"

#include <vector>

namespace kl::test {

struct ButtonChoiceCase {
    TCommonButtons buttons;
    int defaultButton;
    const char *expectedDefault;   // object name of the button, "-" for none
    const char *expectedCancel;
};

inline const std::vector<ButtonChoiceCase> &buttonChoiceCases()
{
    static const std::vector<ButtonChoiceCase> cases = {
        {{cbYes, cbNo, cbCancel}, 0, "Ja", "Abbruch"}, {{cbRetry, cbCancel}, 0, "Wiederholen", "Abbruch"},
        {{cbOK, cbRetry}, 4, "OK", "-"},                {{cbYes, cbNo}, 7, "Nein", "-"},
        {{cbYes, cbNo}, 0, "Ja", "Nein"},               {{cbOK}, 0, "OK", "OK"},
        {{cbCancel}, 0, "-", "Abbruch"},                {{cbOK, cbYes}, 1, "OK", "-"},
        {{cbNo, cbCancel}, 2, "Abbruch", "Abbruch"},    {{cbYes, cbNo}, 2, "Nein", "-"},
        {{cbOK, cbYes}, 6, "Ja", "-"},                  {{cbOK, cbClose}, 8, "Beenden", "-"},
        {{cbOK, cbYes}, 99, "OK", "-"},
    };
    return cases;
}

} // namespace kl::test
