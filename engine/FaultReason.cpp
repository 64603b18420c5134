/*
 * Turns a captured exception into reason text: out of memory, the exception's own what(), or a
 * fallback.
 */
#include "engine/FaultReason.h"

#include <new>

std::string ReasonOf(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return "Out of memory";
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Unexpected error";
    }
}
