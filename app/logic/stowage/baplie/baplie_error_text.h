#pragma once

#include <QUnhandledException>
#include <exception>
#include <string>

// The message of a failure that came back through a future; the worker wraps exceptions of other
// types than QException, so the original is unwrapped first.
inline std::string baplieErrorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const QUnhandledException& wrapped) {
        if (wrapped.exception())
            return baplieErrorText(wrapped.exception());
        return "Unknown error";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}
