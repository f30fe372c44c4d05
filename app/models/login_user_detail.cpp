/*
 * Defines the JSON conversions that LoginUserDetail declares, in a single source.
 */
#include "models/login_user_detail.h"

#include "models/record_json.h"

DEFINE_RECORD_CONVERSIONS(LoginUserDetail)
