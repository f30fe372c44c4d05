#pragma once

#include "models/login_user_detail.h"

#include <QFuture>
#include <QWidget>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

// Lets the user write a feedback message and hands it to the system's mail program as a new mail to
// the support mailbox; nothing is sent by the program itself and nothing is stored.
class ContactUsScreen : public QWidget {
    Q_OBJECT
public:
    // `user` fills the name and e-mail fields unless the screen is opened before sign-in (`fromLogin`).
    ContactUsScreen(std::optional<LoginUserDetail> user, bool fromLogin, QWidget* parent = nullptr);

    // The mail body: "UserName: ", "Email: " and "Message: " lines.
    static std::string mailBody(const QString& name, const QString& email, const QString& message);
    // Shown above the disabled "Send Message" when no support mailbox is set.
    static QString missingMailboxText();

    QLineEdit* nameController;
    QLineEdit* emailController;
    QPlainTextEdit* messageController;

    void onSubmit();
    static QFuture<bool> open(const std::string& link);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildInputField(QWidget* field, int icon, bool multiLine);
};
