#pragma once

#include "kit/widgets/text_input_formatter.h"

// Upper-cases every edit (full Unicode case mapping); the caret stays where the edit left it.
class UpperCaseTextFormatter final : public TextInputFormatter {
public:
    void formatEditUpdate(const QString& oldText, QString& newText, int& cursor) const override;
};
