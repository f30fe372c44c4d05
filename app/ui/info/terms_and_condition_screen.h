#pragma once

#include "ui/info/legal_text.h"

#include <QWidget>

// The terms of use, read-only.
class TermsAndConditionScreen : public QWidget {
    Q_OBJECT
public:
    explicit TermsAndConditionScreen(QWidget* parent = nullptr);

    static std::vector<LegalBlock> blocks();
};
