#include "INChecksUI.h"

namespace INChecksUI {

// The validity checks come with their own module; until then every system passes.
void checkValidINOnSave(const InfoKind::Infos&, const State::State&,
                        const std::function<void()>& action) {
    action();
}

}  // namespace INChecksUI
