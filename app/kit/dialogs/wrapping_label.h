#pragma once

#include <QLabel>
#include <QStringList>

// A plain-text label that shows its whole text: lines break between words and, where one word (a
// path, a file name) is wider than the line, inside that word, so nothing is cut off at either end.
// text() stays the text as given; styles, alignment and margins are those of a label.
//
//   auto* text = new WrappingLabel("Cannot write report.xlsx in /home/officer/Downloads: ...");
class WrappingLabel : public QLabel {
    Q_OBJECT
public:
    explicit WrappingLabel(const QString& text = {}, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The lines as shown at the label's present width.
    QStringList shownLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList linesFor(int textWidth) const;
    // What the frame, the style's padding and the margins take from the label's width and height.
    QSize chrome() const;
    // The widest the label asks to be.
    int widestWidth() const;
};
