#pragma once

#include "models/login_user_detail.h"
#include "platform/core/lifetime.h"

#include <QDateTime>
#include <QWidget>
#include <nlohmann/json.hpp>

class QLineEdit;
class QPushButton;
class QToolButton;
class QAction;

// Shows the signed-in user's record and lets the user change name, company and designation in the
// user's "UserData" document; a save leads to a fresh home screen.
class ProfileScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProfileScreen(LoginUserDetail user, QWidget* parent = nullptr);

    // The fields a save writes: the three texts as they stand, and the stamps the record lacks.
    static nlohmann::ordered_json updateFields(const LoginUserDetail& user, const QString& name, const QString& company,
        const QString& designation, const QDateTime& now);

    LoginUserDetail user;
    QLineEdit* nameController;
    QLineEdit* emailController;
    QLineEdit* companyController;
    QLineEdit* designationController;
    bool isEditing = false;
    bool isLoading = false;

    void setEditing(bool editing);
    void savePressed();
    void updateUserData();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();

    QToolButton* editButton_;
    QWidget* buttons_;
    QWidget* spinner_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
