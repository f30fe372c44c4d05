#pragma once

#include <string>

// What the account screens say where the two account services differ. The hosted service mails the
// user and needs the network to sign in again; the embedded one saves its mails as files, so its
// texts point to the mail folder, which the screens show beside them with a button that opens it.
struct AccountServiceTexts {
    // The verification screen: its text under the heading, the dialog it opens with, the toast after
    // a mail.
    std::string verificationNotice;
    std::string mailDialogTitle;
    std::string mailDialogText;
    std::string verificationSent;
    // The sign-in screen's toast after "Resend Email".
    std::string verificationResent;
    // After a password-reset mail: a toast, or with a title a dialog naming the mail folder.
    std::string passwordResetTitle;
    std::string passwordResetSent;
    std::string logoutQuestion;
    bool namesMailFolder = false;

    static const AccountServiceTexts& hosted();
    static const AccountServiceTexts& embedded();
    // Those of the service this run uses.
    static const AccountServiceTexts& current();
};
