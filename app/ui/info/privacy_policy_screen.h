#pragma once

#include "ui/info/legal_text.h"

#include <QWidget>

// The privacy policy, read-only.
class PrivacyPolicyScreen : public QWidget {
    Q_OBJECT
public:
    explicit PrivacyPolicyScreen(QWidget* parent = nullptr);

    // The text, the support mailbox (a setting) ending it as plain text.
    static std::vector<LegalBlock> blocks(const QString& supportMailbox);
};
