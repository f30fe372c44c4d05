/*
 * QTemporaryDir creates the folder here and deletes it with the object.
 */
#include "support/temp_folder.h"

TempFolder::TempFolder() = default;
