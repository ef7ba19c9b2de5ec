#include "Common.h"

namespace Common {

void internalError(const std::string& module, const std::string& function,
                   const std::string& message) {
    throw RuntimeError(module + "." + function + ": " + message);
}

}  // namespace Common
