/*
 * Filters a caught import error by its type, showing its own text and leaving others to the
 * caller.
 */
#include "kit/dialogs/import_too_large_toast.h"
#include "kit/dialogs/toast.h"
#include "platform/workbooks/import_file_read.h"

bool showImportFileTooLarge(const std::exception& error)
{
    if (!dynamic_cast<const ImportFileTooLarge*>(&error))
        return false;
    Toast::show(QString::fromUtf8(error.what()));
    return true;
}
