#pragma once

#include <string>

// The folder under its data folder (the application-support folder) where the embedded account
// service writes its mails; the screens name it to the user.
inline std::string localMailFolder(const std::string& dataFolder)
{
    return dataFolder + "/mail";
}
