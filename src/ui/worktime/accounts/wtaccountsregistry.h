#pragma once
// The desktop start-up call of the work-time account views: hands the absence
// dialog and the absence list to the views that open or host them (the
// vacation-account list and dialog).

namespace kl {

void KLRegisterWTAccountDialogs();

} // namespace kl
