#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// What the container screen and its forms share: the page with its bar, captioned fields, the
// label-over-value element, the foot button and the message dialogs.
class ContainerFormParts {
public:
    // The labelled fields space themselves by the window's height; the forms use one fixed figure.
    static constexpr int fieldSpacingHeight = 800;
    // A stowage position is six digits: bay, row and tier.
    static constexpr int positionLength = 6;

    // The blue bar with `title` and a scrolling column at most 600 wide below it; the column's layout.
    static QVBoxLayout* page(QWidget* screen, const QString& title, QLabel** titleLabel = nullptr);
    // `caption` in the form's label style above `field`, as one widget.
    static QWidget* captioned(const QString& caption, QWidget* field);
    // The label-over-value element: a small caption, the value in grey (absent: empty).
    static QWidget* commonText(const QString& caption, const std::optional<std::string>& value);
    // The full-width button at a form's foot.
    static QPushButton* footButton(const QString& text);
    // A tap on `editor` runs `onTap` (the read-only date and time fields).
    static void onTap(QWidget* editor, std::function<void()> onTap);

    // A dialog closed by its buttons (and, when `dismissible`, by Escape or a tap beside it): a title, one
    // line per entry of `lines` and the buttons left to right, each finishing the dialog with its value.
    using Button = std::pair<QString, QVariant>;
    static QFuture<QVariant> messageDialog(QWidget* parent, const QString& objectName, const QString& title,
        const QStringList& lines, const std::vector<Button>& buttons, bool dismissible = false);
};
