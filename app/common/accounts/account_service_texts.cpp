/*
 * Builds two fixed sets of screen texts and picks one by asking AccountService whether the
 * embedded service is in use. Each set is a function-local static, built on first use and then
 * shared, so the returned references stay valid until the program's static objects are destroyed.
 */
#include "common/accounts/account_service_texts.h"

#include "common/accounts/account_service.h"

const AccountServiceTexts& AccountServiceTexts::hosted()
{
    // The empty passwordResetTitle selects a toast instead of a dialog, and namesMailFolder stays
    // false because these mails go to a real inbox.
    static const AccountServiceTexts texts {
        .verificationNotice
        = "We’ve sent a verification link to your email.\nPlease click it to activate your account.",
        .mailDialogTitle = "Check Your Email",
        .mailDialogText = "The verification email may appear in spam folder.\n\nPlease check the Spam section if you "
                          "don’t see it in your inbox.",
        .verificationSent = "Verification link sent successfully to your email.",
        .verificationResent = "Verification email sent!",
        .passwordResetTitle = "",
        .passwordResetSent = "Password sent to the provided email",
        .logoutQuestion = "If you logout, you will require internet access to login again.\nYou should save any "
                          "ongoing report.\nDo you want to logout?",
        .namesMailFolder = false,
    };
    return texts;
}

const AccountServiceTexts& AccountServiceTexts::embedded()
{
    // Declared before the texts because their initializer copies it into both verificationSent and
    // verificationResent.
    static const std::string mailSaved
        = "Verification mail saved in the mail folder. Its link works while Vantrel is running.";
    // The filled passwordResetTitle turns the reset notice into a dialog, which has room to name
    // the folder its text calls "below".
    static const AccountServiceTexts texts {
        .verificationNotice = "We’ve saved a verification mail in the mail folder below.\nIts link works while "
                              "Vantrel is running.",
        .mailDialogTitle = "Find Your Email",
        .mailDialogText = "This copy of Vantrel keeps its accounts on this computer and sends no mail: the "
                          "verification mail was saved as a file in the mail folder below.\n\nOpen it with a mail "
                          "program or a text editor; its link works while Vantrel is running.",
        .verificationSent = mailSaved,
        .verificationResent = mailSaved,
        .passwordResetTitle = "Password Reset Mail Saved",
        .passwordResetSent = "The password reset mail was saved in the mail folder below. Its link works while "
                             "Vantrel is running.",
        .logoutQuestion = "You should save any ongoing report.\nDo you want to logout?",
        .namesMailFolder = true,
    };
    return texts;
}

const AccountServiceTexts& AccountServiceTexts::current()
{
    // The choice is made again on each call, not cached here.
    return AccountService::isEmbedded() ? embedded() : hosted();
}
