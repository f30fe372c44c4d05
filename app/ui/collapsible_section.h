#pragma once

#include <QWidget>

class QToolButton;
class QVBoxLayout;

// A titled section that opens and closes by a tap on its title; closed at first.
class CollapsibleSection : public QWidget {
    Q_OBJECT
public:
    explicit CollapsibleSection(const QString& title, QWidget* parent = nullptr);

    // The layout the section's content goes into.
    QVBoxLayout* contentLayout() const { return contentLayout_; }
    bool isOpen() const;
    void setOpen(bool open);
    QToolButton* titleButton() const { return title_; }

private:
    QToolButton* title_;
    QWidget* content_;
    QVBoxLayout* contentLayout_;
};
