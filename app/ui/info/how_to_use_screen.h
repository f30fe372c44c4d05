#pragma once

#include "ui/info/how_to_use_guides.h"

#include <QFuture>
#include <QWidget>

class CollapsibleSection;
class QVBoxLayout;

// The built-in user guide: the container and reefer guide and the patrol guide, each in a section that
// opens and closes on its own. Its only actions are the support mail link and the documentation link.
class HowToUseScreen : public QWidget {
    Q_OBJECT
public:
    explicit HowToUseScreen(QWidget* parent = nullptr);

    CollapsibleSection* containerSection() const { return container_; }
    CollapsibleSection* nfcSection() const { return nfc_; }

    // The support mail link, subject "Vantrel"; empty when no mailbox is set.
    static std::string supportMailLink();
    static QFuture<bool> open(const std::string& link);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fill(QVBoxLayout* layout, const std::vector<GuideItem>& items);
    void applyBodyColour();

    CollapsibleSection* container_;
    CollapsibleSection* nfc_;
};
