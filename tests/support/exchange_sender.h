#pragma once

#include "models/login_user_detail.h"

// The officer who sends a readings exchange workbook in the exchange tests.
inline LoginUserDetail exchangeSender()
{
    LoginUserDetail user;
    user.userId = "u-42";
    user.email = "second@ship.example";
    user.name = "Second Officer";
    user.company = "Line";
    user.designation = "2/O";
    user.registrationTime = "1709600000000";
    return user;
}
