/*
 * Adds a text box to an area's shared loading overlay. The overlay is switched first, and if one
 * comes back without a text, a label is made as its child; from then on the label places itself by
 * watching the overlay's events. The name "loadingText" holds this together: it marks that the
 * text exists and is the selector of its style.
 */
#include "ui/alarms_spares/loading_box.h"

#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/dialogs/loading_overlay.h"

#include <QEvent>
#include <QLabel>

namespace {

constexpr int boxWidth = 160;
constexpr int boxHeight = 44;
// Below the overlay's spinner, which is drawn in the centre.
constexpr int offsetBelowCentre = 40;

// Keeps the text centred below the overlay's spinner as the overlay follows its screen's size.
class LoadingText : public QLabel {
public:
    explicit LoadingText(LoadingOverlay* overlay)
        : QLabel("Loading....", overlay)
    {
        setObjectName("loadingText");
        setFont(FontConstStyle::referenceBodyStyle());
        setAlignment(Qt::AlignCenter);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        overlay->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            place();
        return QLabel::eventFilter(watched, event);
    }

private:
    void place()
    {
        const QWidget* overlay = parentWidget();
        // In an overlay of 400 by 300 the box starts at x = (400 - 160) / 2 = 120 and y = 150 + 40
        // = 190.
        setGeometry((overlay->width() - boxWidth) / 2, overlay->height() / 2 + offsetBelowCentre, boxWidth, boxHeight);
    }
};

} // namespace

void LoadingBox::setBusy(QWidget* area, bool busy)
{
    LoadingOverlay* overlay = LoadingOverlay::setBusy(area, busy);
    if (!overlay || overlay->findChild<QLabel*>("loadingText"))
        return;
    auto* text = new LoadingText(overlay);
    text->setStyleSheet(QString("QLabel#loadingText { background: %1; color: %2; border-radius: 8px; }")
                            .arg(ColorConst::cardColor(nullptr).name(), ColorConst::blackColor(nullptr).name()));
    // A child added to a parent already visible stays hidden until it is shown.
    text->show();
}
