#pragma once

#include "ui/info/legal_text.h"

#include <QWidget>

// The privacy policy, read-only.
class PrivacyPolicyScreen : public QWidget {
    Q_OBJECT
public:
    explicit PrivacyPolicyScreen(QWidget* parent = nullptr);

    // The text, the support mailbox (a setting) ending it as plain text; without one the text ends before
    // "CONTACT US".
    static std::vector<LegalBlock> blocks(const QString& supportMailbox);
};
