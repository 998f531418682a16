#include "run/StepGuard.h"

#include <stdexcept>

namespace orvanel::run {

std::string describeError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

void StepGuard::report(int number, std::exception_ptr error) noexcept
{
    ++failures_;
    try {
        host_.reportError(describeError(error), location_, number);
    } catch (...) {
        // A report that cannot be shown must not end the procedure.
    }
}

}  // namespace orvanel::run
