#include "common/accounts/account_service.h"

#include "platform_base/backend_options.h"
#include "platform_base/local_mail_folder.h"
#include "platform_base/standard_folders.h"

// The backend plug-in chooses the service from the same options and the same folder.
bool AccountService::isEmbedded()
{
    return !BackendOptions::current().hostedConfigured();
}

std::string AccountService::mailFolder()
{
    return localMailFolder(StandardFolders::instance().applicationSupport());
}
