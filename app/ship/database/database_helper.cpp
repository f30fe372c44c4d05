#include "ship/database/database_helper.h"

DatabaseHelper& DatabaseHelper::instance()
{
    static DatabaseHelper helper;
    return helper;
}
