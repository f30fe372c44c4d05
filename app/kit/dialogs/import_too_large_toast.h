#pragma once

#include <exception>

// Shows the refusal in the toast when `error` is an ImportFileTooLarge, for imports whose other read
// failures stay silent; true when it was one.
bool showImportFileTooLarge(const std::exception& error);
