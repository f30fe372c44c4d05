#pragma once

#include "models/login_user_detail.h"
#include "platform/core/lifetime.h"
#include "platform/nfc/nfc_tag.h"
#include "ship/models/check_point_data_list.h"

#include <QWidget>
#include <exception>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ship {

// Enters or edits one checkpoint and enrols its tag by scanning it.
class AddCheckPointScreen : public QWidget {
    Q_OBJECT
public:
    AddCheckPointScreen(CheckPointDataList checkPoint, std::optional<LoginUserDetail> user, QWidget* parent = nullptr);

    QString currentTag() const { return tag_; }
    bool isScanning() const { return scanning_; }
    QLineEdit* locationField() const { return location_; }
    QPushButton* scanButton() const { return scan_; }
    QPushButton* saveButton() const { return save_; }

private:
    void initPlatformState();
    void readNfcTag();
    void scanEnded(const std::exception& error, bool closeScanningDialog);
    void validation();
    void setTag(const QString& tag);

    CheckPointDataList checkPoint_;
    std::optional<LoginUserDetail> user_;
    QString tag_;
    std::string previousTag_;
    NfcAvailability availability_ = NfcAvailability::notSupported;
    // One poll at a time: a second "Scan Tag" while one runs is ignored.
    bool scanning_ = false;
    QLineEdit* location_;
    QLabel* tagBox_;
    QPushButton* scan_;
    QPushButton* save_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};

} // namespace ship
