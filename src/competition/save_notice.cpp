/*
 * Shows a one-button dialog, so the pressed index is ignored, and then runs the caller's function;
 * an empty one is skipped, since calling it would throw.
 */
#include "competition/save_notice.h"

#include <utility>

#include "platform/services/alert_dialog.h"
#include "platform/ui/localization.h"

namespace kelpa {

void ShowSaveFailed(std::function<void()> then) {
  AlertDialog::Show(Localization::Get("save_failed_title"), Localization::Get("save_failed_message"),
                    {Localization::Get("save_failed_ok")}, [then = std::move(then)](int) {
                      if (then) then();
                    });
}

}  // namespace kelpa
