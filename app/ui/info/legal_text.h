#pragma once

#include <QString>
#include <vector>

class QVBoxLayout;

// One block of a legal text: a heading, a paragraph, or both (a heading without a paragraph introduces
// the headings after it). Line breaks and numbered lines are part of the paragraph's text.
struct LegalBlock {
    QString heading;
    QString body;
};

struct LegalHeaderLine {
    QString text;
    bool medium = false;
};

// Lays a legal text into `layout`: the centred header lines, then every block in order, left-aligned.
void addLegalText(
    QVBoxLayout* layout, const std::vector<LegalHeaderLine>& header, const std::vector<LegalBlock>& blocks);
