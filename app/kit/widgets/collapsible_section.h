#pragma once

#include <QWidget>

class QLabel;
class QToolButton;
class QVBoxLayout;

// A titled section that opens and closes with a click on its header, closed at first. The content is
// built into contentLayout(); it takes no space while the section is closed.
class CollapsibleSection : public QWidget {
    Q_OBJECT
public:
    explicit CollapsibleSection(const QString& title, QWidget* parent = nullptr);

    QVBoxLayout* contentLayout() const { return contentLayout_; }
    QWidget* content() const { return content_; }
    QToolButton* header() const { return header_; }
    bool isExpanded() const;
    void setExpanded(bool expanded);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyStyle();

    QToolButton* header_;
    QWidget* content_;
    QVBoxLayout* contentLayout_;
};
