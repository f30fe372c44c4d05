#pragma once

#include "models/record_fields.h"

// The user account: a document of the hosted collection "UserData", a row of user_data, and the
// "loginUserData" entry of the all-data document. It never holds a password.
struct LoginUserDetail {
    using Text = std::optional<std::string>;

    std::optional<int64_t> id;
    Text userId;
    Text email;
    Text name;
    Text company;
    Text designation;
    Text registrationTime;
    Text createAccountDate;
    Text versionName;
    Text versionCode;

    static constexpr auto fields()
    {
        using L = LoginUserDetail;
        return std::tuple { field("id", &L::id), field("userId", &L::userId), field("email", &L::email),
            field("name", &L::name), field("company", &L::company), field("designation", &L::designation),
            field("registrationTime", &L::registrationTime), field("createAccountDate", &L::createAccountDate),
            field("versionName", &L::versionName), field("versionCode", &L::versionCode) };
    }
    RECORD_CONVERSIONS(LoginUserDetail)
};
